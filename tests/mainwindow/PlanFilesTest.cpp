// Plan files: a plan saved, replaced by a new one and opened again gives back
// the same grids and lists; the names of the three files, "Ultimo" and the
// "PT_" history copy; the recent plans; the change flags and the question
// before unsaved work is replaced.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/MainWindowState.h"
#include "core/SaveConflict.h"
#include "core/TgComuni.h"
#include "core/TgDatiCommessa.h"
#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "core/TgSceltaFile.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }
std::vector<std::string> Questions() { return ui::Scripted().Texts(ui::Shown::kQuestion); }

GridData& Stock() { return gMainGrids.StringGrid_pan; }
GridData& Order() { return gMainGrids.StringGrid_ord; }

using NodeKey = std::tuple<TDim, TDim, std::int64_t, std::int64_t, std::int64_t, TDim, TDim, std::int64_t>;

std::vector<NodeKey> Nodes(const TPlanNode* list) {
  std::vector<NodeKey> rows;
  for (const TPlanNode* n = list; n; n = n->Next)
    rows.emplace_back(n->L, n->W, n->ItemId, n->Qty, n->PlanKey, n->X, n->Y, n->MatId);
  return rows;
}

// The seven lists and the materials, as the solution shows them.
std::vector<std::vector<NodeKey>> Solution() {
  const auto& l = gListe;
  return {Nodes(l.OrderPieceList), Nodes(l.FreePanelList), Nodes(l.LoadedPanelList), Nodes(l.PlacedPieceList),
          Nodes(l.UsedPanelList),  Nodes(l.ScrapList),     Nodes(l.CutList)};
}

std::vector<std::string> Materials() {
  std::vector<std::string> names;
  for (const TMaterialEntry* m = gListe.MaterialList; m; m = m->Next) names.push_back(m->Name);
  return names;
}

std::vector<std::vector<std::string>> FilledRows(const GridData& g) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 1; r < g.RowCount(); ++r) {
    if (IsBlank(g.Cell(1, r)) && IsBlank(g.Cell(3, r))) break;
    rows.push_back(g.RowTexts(r));
  }
  return rows;
}

// Every entry of the folder: a file by its bytes, a folder as "<folder>".
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const std::string& name : fs::ListFiles(folder)) entries[name] = test::ReadBytes(folder + "/" + name);
  for (const std::string& name : fs::ListFolders(folder)) entries[name] = "<folder>";
  return entries;
}

class PlanFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = ".Archivi";
    fs::CreateDirectory(tmp_.File("Archivi"));
    SetImageAndHistoryFolders(true);
    gSysParams.AutoUpdateMaterials = false;
    SetGridColumnLayout();
    SetPanelWords();
    Stock().SetSize(gColumns.PanColCount, 10);
    Order().SetSize(gColumns.OrdColCount, 10);
    gPgmFilesHooks.ChooseFile = [this](const std::string& title, const std::string&, const std::string& defaultName,
                                       bool saveMode, const std::string& companions, const std::string& filter,
                                       const std::string& extension, const std::string& folder) {
      choices_.push_back({title, defaultName, companions, filter, extension, folder, saveMode});
      const std::string pick = picks_.empty() ? std::string() : picks_.front();
      if (!picks_.empty()) picks_.pop_front();
      if (pick.empty()) return false;
      gSceltaFile.LastChosenFile = pick;
      return true;
    };
    gPlanFilesHooks.ShowResults = [this] { ++resultsShown_; };
    gPlanFilesHooks.ActivateCutsTab = [] { return gListe.PlacedPieceList != nullptr; };
  }
  void TearDown() override {
    SetClock(nullptr);
    gTextFileHooks = {};
  }

  std::string Archive(const std::string& name) const { return tmp_.File("Archivi/" + name); }
  void Pick(const std::string& name) { picks_.push_back(name); }

  // Two plans of ROVERE with three pieces, a cut, a scrap and an offcut.
  static void MakeSolution() {
    auto& l = gListe;
    const std::int64_t rovere = GetMaterialId("ROVERE");
    const std::int64_t noce = GetMaterialId("NOCE");
    AddNode(l.UsedPanelList, kSortNone, 2804, 2074, 1, 1, 1, 0, 0, rovere, 0, 0, 0);
    AddNode(l.UsedPanelList, kSortNone, 2804, 2074, 1, 1, 2, 0, 0, rovere, 0, 0, 0);
    AddNode(l.LoadedPanelList, kSortNone, 2804, 2074, 1, 2, 0, 0, 0, rovere, 0, 0, 0);
    AddNode(l.PlacedPieceList, kSortNone, 704, 404, 1, 1, 1, 0, 0, rovere, 0, 0, 3);
    AddNode(l.PlacedPieceList, kSortNone, 704, 404, 1, 1, 1, 704, 0, rovere, 0, 0, 3);
    AddNode(l.PlacedPieceList, kSortNone, 1204, 604, 2, 1, 2, 0, 0, rovere, 0, 0, 0);
    AddNode(l.OrderPieceList, kSortNone, 504, 304, 3, 2, 0, 0, 0, noce, 0, 0, 0);
    AddNode(l.ScrapList, kSortNone, 100, 404, 0, 1, 1, 1408, 0, rovere, 0, 0, 0);
    AddNode(l.FreePanelList, kSortNone, 1600, 2074, 0, 1, 2, 1204, 0, rovere, 0, 0, 0);
    AddNode(l.CutList, kSortNone, 2074, 10, 0, 1, 1, 704, 0, rovere, 0, 0, 1);
  }
  // The grids as they show their numbers under the separator in force.
  static void FillGrids() {
    Stock().SetRowTexts(1, {"1", "Fondo", "ROVERE", "2", "2.800", "2.070", "", "scaffale"});
    Stock().SetRowTexts(2, {"*2", "Ripiano", "NOCE", "5", "2.440", "1.220", "", ""});
    Order().SetRowTexts(1, {"1", "Anta", "ROVERE", "2", "700", "400", "", "", ""});
    Order().SetRowTexts(2, {"2", "Fianco", "ROVERE", "1", "1.200", "600", "", "lucido", ""});
    Order().SetRowTexts(3, {"3", "Cassetto", "NOCE", "2", "500", "300", "", "", ""});
    gDatiCommessa.OrderTitle = "Cucina Rossi";
    gDatiCommessa.OrderOperator = "Marco";
  }
  static void SetAllFlags(bool on) {
    auto& f = gCurrentFiles;
    f.StockModified = f.OrderModified = f.PlanModified = on;
  }
  static std::vector<bool> Flags() {
    const auto& f = gCurrentFiles;
    return {f.StockModified, f.OrderModified, f.PlanModified};
  }

  // The plan saved in a fresh state, then a new save of it (a piece more
  // ordered, a cut moved) in a process of its own, killed (as by kill -9: no
  // cleaning up) just before it puts the file of the extension in place.
  void SaveThenKillTheNextSaveAt(const std::string& plan, const std::string& ext) {
    ResetAllUnits();
    SetUp();
    FillGrids();
    MakeSolution();
    ASSERT_TRUE(SaveCutPlan(Archive(plan)));
    Order().SetCell(3, 1, "3");
    gListe.CutList->X = 705;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      gTextFileHooks.BeforeGroupRename = [&](const std::string& path) {
        if (path == Archive(plan + "." + ext)) ::_exit(9);
      };
      SaveCutPlan(Archive(plan));
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
  }

  struct Choice {
    std::string title, defaultName, companions, filter, extension, folder;
    bool saveMode = false;
  };
  test::TempFolder tmp_;
  std::deque<std::string> picks_;
  std::vector<Choice> choices_;
  int resultsShown_ = 0;
};

TEST_F(PlanFiles, ASavedPlanComesBackAfterANewPlanWithTheSameGridsListsAndOrderData) {
  FillGrids();
  MakeSolution();
  SetAllFlags(true);
  const auto stock = FilledRows(Stock());
  const auto order = FilledRows(Order());
  const auto solution = Solution();
  const auto materials = Materials();

  ASSERT_TRUE(SaveCutPlan(Archive("Cucina")));
  EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false}));
  for (const char* ext : {"pdt", "pdp", "pdo"}) EXPECT_TRUE(fs::FileExists(Archive("Cucina.") + ext)) << ext;
  EXPECT_EQ(GetCurrentCutPlanFile(), Archive("Cucina.pdt"));
  // The plan names the current stock list and order, in the archive folder.
  EXPECT_EQ(gCurrentFiles.StockFileName, "Cucina.pnl");
  EXPECT_EQ(gCurrentFiles.OrderFileName, "Cucina.ord");
  EXPECT_EQ(gCurrentFiles.StockFileLabel, "Piano di Taglio: Cucina");

  ASSERT_TRUE(NewCutPlan());
  EXPECT_TRUE(Questions().empty()) << "nothing was unsaved";
  EXPECT_TRUE(FilledRows(Stock()).empty());
  EXPECT_TRUE(FilledRows(Order()).empty());
  EXPECT_EQ(gListe.UsedPanelList, nullptr);
  EXPECT_EQ(gListe.MaterialList, nullptr);
  EXPECT_EQ(GetCurrentCutPlanFile(), "");
  EXPECT_EQ(gCurrentFiles.StockFileName, "");
  EXPECT_EQ(gDatiCommessa.OrderTitle, "");

  ASSERT_TRUE(LoadCutPlan(Archive("Cucina.pdt")));
  EXPECT_EQ(FilledRows(Stock()), stock);
  EXPECT_EQ(FilledRows(Order()), order);
  EXPECT_EQ(Solution(), solution);
  EXPECT_EQ(Materials(), materials);
  EXPECT_EQ(gDatiCommessa.OrderTitle, "Cucina Rossi");
  EXPECT_EQ(gDatiCommessa.OrderOperator, "Marco");
  EXPECT_EQ(gOtzVal.PlanCount, 2);
  EXPECT_EQ(resultsShown_, 1) << "the result views are refreshed once";
  EXPECT_EQ(GetCurrentCutPlanFile(), Archive("Cucina.pdt"));
  EXPECT_EQ(gCurrentFiles.OrderFileName, "Cucina.ord");
  EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PlanFiles, TheThreeFilesTakeTheExtensionsOfTheMode) {
  struct Case {
    bool bar;
    std::vector<std::string> files;
  };
  for (const Case& c : {Case{false, {"P.pdo", "P.pdp", "P.pdt"}}, Case{true, {"P.Ldo", "P.Ldp", "P.Ldt"}}}) {
    gGlobal.LinearMode = c.bar;
    gGlobal.PanelMode = !c.bar;
    SetGridColumnLayout();
    const std::string folder = tmp_.File(c.bar ? "bar/" : "panel/");
    fs::CreateDirectory(folder);
    ASSERT_TRUE(SaveCutPlan(folder + "P.xyz"));
    EXPECT_EQ(fs::ListFiles(folder), c.files) << c.bar;
  }
}

TEST_F(PlanFiles, UltimoIsWrittenAtCloseOnlyWithTheSetting) {
  FillGrids();
  gGlobal.SaveOnExit = false;
  EXPECT_FALSE(SaveLastPlanOnExit());
  EXPECT_FALSE(fs::FileExists(Archive("Ultimo.pdt")));

  gGlobal.SaveOnExit = true;
  ASSERT_TRUE(SaveLastPlanOnExit());
  for (const char* ext : {"pdt", "pdp", "pdo"}) EXPECT_TRUE(fs::FileExists(Archive("Ultimo.") + ext)) << ext;
  // It is the plan reopened at the next start.
  EXPECT_EQ(GetCurrentCutPlanFile(), "Ultimo.pdt");
  EXPECT_EQ(GetNthField(gUnits.RecentPlansR, 0), "Ultimo.pdt");
}

TEST_F(PlanFiles, TheHistoryCopyIsStampedAndLeavesTheCurrentPlanAlone) {
  FakeClock clock;  // 15/01/2026 10:30:00
  SetClock(&clock);
  FillGrids();
  MakeSolution();
  gUnits.LastPlanFileR = "Cucina.pdt";
  gUnits.RecentPlansR = "Cucina.pdt|";
  gCurrentFiles.StockFileName = "Cucina.pnl";
  SetAllFlags(true);

  ASSERT_TRUE(SaveHistoryPlan());
  // 2026 x 500 + 1 x 35 + 15 = 1013050, written without its first two digits.
  const std::string base = "PT_13050 del 15-01-2026 ore 10-30-00";
  EXPECT_EQ(fs::ListFiles(gFolders.HistoryFolder),
            (std::vector<std::string>{base + ".pdo", base + ".pdp", base + ".pdt"}));
  EXPECT_EQ(GetCurrentCutPlanFile(), "Cucina.pdt");
  EXPECT_EQ(gUnits.RecentPlansR, "Cucina.pdt|");
  EXPECT_EQ(gCurrentFiles.StockFileName, "Cucina.pnl");
  EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true})) << "the plan itself is still unsaved";

  // The copy opens as any plan.
  SetAllFlags(false);
  const auto solution = Solution();
  ASSERT_TRUE(NewCutPlan());
  ASSERT_TRUE(LoadCutPlan(GetHistoryFilePath(base)));
  EXPECT_EQ(Solution(), solution);
}

// Runs that end in the same second each keep their copy; a name is taken
// when any file of a plan holds it.
TEST_F(PlanFiles, HistoryCopiesOfTheSameSecondEachKeepTheirPlan) {
  FakeClock clock;  // 15/01/2026 10:30:00
  SetClock(&clock);
  const std::string base = "PT_13050 del 15-01-2026 ore 10-30-00";
  // A plan of which only the order file is left still holds its name.
  ASSERT_TRUE(WriteTextLines(GetHistoryFilePath(base + " (2).pdo"), {"21", "0", "9", "", "", "0", ""}));
  const std::string kept = test::ReadBytes(GetHistoryFilePath(base + " (2).pdo"));
  const std::vector<std::string> references = {"Anta", "Fianco", "Cassetto"};
  for (const std::string& reference : references) {
    Order().SetRowTexts(1, {"1", reference, "ROVERE", "2", "700", "400", "", "", ""});
    ASSERT_TRUE(SaveHistoryPlan()) << reference;
  }
  EXPECT_EQ(fs::ListFiles(gFolders.HistoryFolder),
            (std::vector<std::string>{base + " (2).pdo", base + " (3).pdo", base + " (3).pdp", base + " (3).pdt",
                                      base + " (4).pdo", base + " (4).pdp", base + " (4).pdt", base + ".pdo",
                                      base + ".pdp", base + ".pdt"}));
  EXPECT_EQ(test::ReadBytes(GetHistoryFilePath(base + " (2).pdo")), kept);
  const std::string names[] = {base, base + " (3)", base + " (4)"};
  for (std::size_t i = 0; i < references.size(); ++i) {
    ASSERT_TRUE(LoadCutPlan(GetHistoryFilePath(names[i] + ".pdt"))) << names[i];
    EXPECT_EQ(Order().Cell(1, 1), references[i]) << names[i];
  }
  EXPECT_TRUE(Messages().empty());
}

// A link at the next stamped name, even one leading nowhere, takes the name
// as a file does: the copy goes under the next free name, in either mode and
// whichever of the plan's files the link stands for, and nothing is made
// where the link points.
TEST_F(PlanFiles, AHistoryNameALinkStandsAtIsNotFree) {
  FakeClock clock;
  SetClock(&clock);
  FillGrids();
  MakeSolution();
  test::TempFolder outside;
  for (const bool bars : {false, true}) {
    gGlobal.LinearMode = bars;
    for (const std::string& ext : {GetCutPlanExt(), GetCutPlanStockExt(), GetCutPlanOrderExt()}) {
      SCOPED_TRACE(ext);
      clock.Advance(1000);  // a stamp of its own
      const std::string base = GetHistoryFilePath(AddTimeStamp(kHistoryPlanPrefix));
      const std::string victim = outside.File("vittima." + ext);
      ASSERT_EQ(::symlink(victim.c_str(), (base + "." + ext).c_str()), 0);
      ASSERT_TRUE(SaveHistoryPlan());
      for (const std::string& written : {GetCutPlanExt(), GetCutPlanStockExt(), GetCutPlanOrderExt()}) {
        EXPECT_TRUE(fs::FileExists(base + " (2)." + written)) << written;
        EXPECT_EQ(fs::NameTaken(base + "." + written), written == ext) << written;
      }
      EXPECT_TRUE(fs::IsSymbolicLink(base + "." + ext));
      EXPECT_FALSE(fs::NameTaken(victim));
    }
  }
  gGlobal.LinearMode = false;
}

TEST_F(PlanFiles, RecentPlansHoldEachPlanOnceNewestFirstAndOpenFromTheMenu) {
  FillGrids();
  ASSERT_TRUE(SaveCutPlan(Archive("Alfa")));
  EXPECT_TRUE(gCurrentFiles.RecentPlanItemShown[0]) << "a plan saved for the first time is offered at once";
  ASSERT_TRUE(SaveCutPlan(Archive("Beta")));
  ASSERT_TRUE(SaveCutPlan(Archive("ALFA")));
  EXPECT_EQ(gUnits.RecentPlansR, Archive("ALFA.pdt") + "|" + Archive("Beta.pdt") + "|");
  EXPECT_EQ(gCurrentFiles.RecentPlanItems[1], Archive("Beta.pdt"));
  EXPECT_TRUE(gCurrentFiles.RecentPlanItemShown[1]);
  EXPECT_FALSE(gCurrentFiles.RecentPlanItemShown[2]);

  ASSERT_TRUE(OpenRecentCutPlan(1));
  EXPECT_EQ(GetCurrentCutPlanFile(), Archive("Beta.pdt"));
  EXPECT_EQ(gCurrentFiles.RecentPlanItems[0], Archive("Beta.pdt")) << "an opened plan becomes the newest";
  EXPECT_FALSE(OpenRecentCutPlan(5)) << "an empty item opens nothing";
}

TEST_F(PlanFiles, NoClearsTheThreeFlagsAndTheCommandGoesAhead) {
  FillGrids();
  SetAllFlags(true);
  ui::Scripted().QueueAnswer(ui::kNo);
  ASSERT_TRUE(NewCutPlan());
  EXPECT_EQ(Questions(), (std::vector<std::string>{"Vuoi salvare le modifiche fatte sul piano di taglio attivo?"}));
  EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(FilledRows(Stock()).empty());
  EXPECT_TRUE(choices_.empty());
}

// "Annulla" is a button of the question wherever it is asked, so that a
// person can stop the command and keep the work; it stops New.
TEST_F(PlanFiles, AnnullaIsOfferedAndKeepsTheWork) {
  FillGrids();
  SetAllFlags(true);
  const auto stock = FilledRows(Stock());
  ui::Scripted().QueueAnswer(ui::kCancel);
  EXPECT_FALSE(NewCutPlan());
  ASSERT_EQ(ui::Scripted().shown.size(), 1u);
  EXPECT_TRUE(ui::Scripted().shown[0].cancelShown);
  EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(FilledRows(Stock()), stock);
}

TEST_F(PlanFiles, SiSavesTheCurrentPlanBeforeItIsReplaced) {
  FillGrids();
  ASSERT_TRUE(SaveCutPlan(Archive("Cucina")));
  Stock().SetCell(1, 1, "Fondo nuovo");
  gCurrentFiles.StockModified = true;
  ui::Scripted().QueueAnswer(ui::kYes);
  ASSERT_TRUE(NewCutPlan());
  EXPECT_TRUE(choices_.empty()) << "saved under its own name";
  ASSERT_TRUE(LoadCutPlan(Archive("Cucina")));
  EXPECT_EQ(Stock().Cell(1, 1), "Fondo nuovo");
}

TEST_F(PlanFiles, SiThenACancelledChoiceKeepsTheWorkAndStopsTheCommand) {
  FillGrids();
  MakeSolution();
  SetAllFlags(true);
  const auto stock = FilledRows(Stock());
  ui::Scripted().QueueAnswer(ui::kYes);
  Pick("");  // "Salva Piano di Taglio Attivo" cancelled
  EXPECT_FALSE(NewCutPlan());
  ASSERT_EQ(choices_.size(), 1u);
  EXPECT_EQ(choices_[0].title, "Salva Piano di Taglio Attivo");
  EXPECT_EQ(FilledRows(Stock()), stock);
  EXPECT_NE(gListe.UsedPanelList, nullptr);
  EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(gDatiCommessa.OrderTitle, "Cucina Rossi");

  // Opening another plan stops the same way.
  gUnits.LastPlanFileR.clear();
  ui::Scripted().QueueAnswer(ui::kYes);
  Pick("");
  EXPECT_FALSE(LoadCutPlan(Archive("Altro.pdt")));
  EXPECT_EQ(FilledRows(Stock()), stock);
  EXPECT_EQ(GetCurrentCutPlanFile(), "");
}

// The plan's grids keep only rows with a quantity: "Salva", "Salva con nome"
// and "Si" to the question before a new plan name the rows without one
// first; "No" goes back to the grid with nothing written.
TEST_F(PlanFiles, RowsWithoutAQuantityAreNamedBeforeThePlanIsSaved) {
  FillGrids();
  ASSERT_TRUE(SaveCutPlan(Archive("Cucina")));
  const std::string orderFile = test::ReadBytes(Archive("Cucina.pdo"));
  Order().SetRowTexts(4, {"4", "Zoccolo", "NOCE", "", "900", "100", "", "", ""});
  SetAllFlags(true);
  const std::vector<std::pair<bool, std::function<bool()>>> saves = {
      {false, [] { return SaveCurrentCutPlan(); }},
      {false,
       [this] {
         Pick(Archive("Altro"));
         return SaveCutPlanAs();
       }},
      {true, [] { return NewCutPlan(); }}};  // "Si": save the work first
  for (const auto& [asked, save] : saves) {
    ui::Scripted().Clear();
    picks_.clear();
    choices_.clear();
    if (asked) ui::Scripted().QueueAnswer(ui::kYes);
    ui::Scripted().QueueAnswer(ui::kNo);
    EXPECT_FALSE(save());
    const auto questions = ui::Scripted().Texts(ui::Shown::kQuestion);
    ASSERT_FALSE(questions.empty());
    EXPECT_NE(questions.back().find("Commessa\nRighe senza quantit\xE0, che il file non conserva: 4\n"),
              std::string::npos)
        << questions.back();
    EXPECT_TRUE(choices_.empty());
    EXPECT_EQ(test::ReadBytes(Archive("Cucina.pdo")), orderFile);
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Order().Row(), 4);
  }
  ui::Scripted().QueueAnswer(ui::kYes);
  EXPECT_TRUE(SaveCurrentCutPlan());
  EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false}));
}

// A plan's three files are written as one. A save that cannot write one of
// them (a folder stands where it goes, which stops the superuser too) leaves
// the files of the plan exactly as the last save wrote them, and no new or
// temporary file: the plan on disk never holds an order without the
// solution made for it. It shows one error naming that file and keeps the
// three change flags, so the question before a new plan still stops it.
TEST_F(PlanFiles, ASaveThatCannotWriteOneFileLeavesThePlansFilesAsTheyWere) {
  struct Case {
    const char* ext;
    const char* error;
  };
  const Case cases[] = {{"pdt", "Salvataggio Soluzioni:"}, {"pdp", "Salvataggio:"}, {"pdo", "Salvataggio:"}};
  FillGrids();
  MakeSolution();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext);
    ui::Scripted().Clear();
    const std::string base = Archive(std::string("Cucina_") + c.ext);
    ASSERT_TRUE(SaveCutPlan(base));
    // Two more pieces, then a new run's solution.
    Order().SetRowTexts(4, {"4", "Zoccolo", "ROVERE", "2", "800", "100", "", "", ""});
    AddNode(gListe.PlacedPieceList, kSortNone, 804, 104, 4, 1, 2, 0, 604, GetMaterialId("ROVERE"), 0, 0, 0);
    SetAllFlags(true);
    const std::string blocked = base + "." + c.ext;
    ASSERT_TRUE(fs::DeleteFile(blocked));
    ASSERT_TRUE(fs::CreateDirectory(blocked));
    RememberFiles({blocked});  // seen here: no other copy's change to ask about
    const auto before = Snapshot(tmp_.File("Archivi"));

    EXPECT_FALSE(SaveCutPlan(base));
    EXPECT_EQ(Snapshot(tmp_.File("Archivi")), before);
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true}));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(c.error), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find(blocked), std::string::npos) << Messages()[0];

    // The question before a new plan: the failed save stops it.
    ui::Scripted().QueueAnswer(ui::kYes);
    EXPECT_FALSE(NewCutPlan());
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Order().Cell(1, 4), "Zoccolo");
    EXPECT_NE(gListe.UsedPanelList, nullptr);
    Order().SetRowTexts(4, {"", "", "", "", "", "", "", "", ""});
  }
}

// Should a file still fail to go in place after the others were replaced,
// those get their earlier files back.
TEST_F(PlanFiles, ASaveFailingHalfWayPutsBackTheFilesItReplaced) {
  FillGrids();
  MakeSolution();
  ASSERT_TRUE(SaveCutPlan(Archive("Cucina")));
  Order().SetCell(3, 1, "9");
  SetAllFlags(true);
  gTextFileHooks.BeforeGroupRename = [&](const std::string& path) {
    if (path != Archive("Cucina.pdo")) return;
    fs::DeleteFile(path);
    fs::CreateDirectory(path);
  };
  auto want = Snapshot(tmp_.File("Archivi"));
  want["Cucina.pdo"] = "<folder>";
  EXPECT_FALSE(SaveCutPlan(Archive("Cucina")));
  EXPECT_EQ(Snapshot(tmp_.File("Archivi")), want);
  EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true}));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find(Archive("Cucina.pdo")), std::string::npos) << Messages()[0];
}

// A save of the plan killed after its first file (the new solution in place
// beside the old grids) never opens as a mix of the two saves: the opening
// completes it from the new files left; without them it opens the plan as it
// was before that save and says so; with neither whole it names the plan and
// opens nothing.
TEST_F(PlanFiles, ASaveKilledBetweenItsFilesNeverOpensMixed) {
  struct Case {
    const char* name;
    bool newOrderLost, oldSolutionLost;
    bool opened;
    const char* quantity;  // of the order's first row once opened
    const char* message;
  };
  const std::vector<Case> cases = {{"complete", false, false, true, "3", nullptr},
                                   {"older", true, false, true, "2", "il piano \xE8 aperto com'era prima: "},
                                   {"not whole", true, true, false, "7", "Piano di taglio non integro"}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string plan = "Cucina" + std::to_string(i);
    ASSERT_NO_FATAL_FAILURE(SaveThenKillTheNextSaveAt(plan, "pdp"));
    // A left-over file of the plan's file whose bytes differ from the file's.
    const auto leftOther = [this](const std::string& file) {
      const std::string bytes = test::ReadBytes(Archive(file));
      for (const std::string& name : fs::ListFiles(tmp_.File("Archivi")))
        if (name.rfind(file + ".", 0) == 0 && name.size() > 5 && name.compare(name.size() - 5, 5, ".tmp~") == 0 &&
            test::ReadBytes(Archive(name)) != bytes)
          return Archive(name);
      ADD_FAILURE() << "nothing left of " << file;
      return std::string();
    };
    if (c.newOrderLost) fs::DeleteFile(leftOther(plan + ".pdo"));
    if (c.oldSolutionLost) fs::DeleteFile(leftOther(plan + ".pdt"));
    // Other work on screen meanwhile.
    Order().SetCell(3, 1, "7");
    ui::Scripted().Clear();

    // The error, or the warning of a plan opened as it was before.
    const auto told = [] {
      std::vector<std::string> texts = Messages();
      for (const std::string& t : ui::Scripted().Texts(ui::Shown::kNotice)) texts.push_back(t);
      return texts;
    };
    EXPECT_EQ(LoadCutPlan(Archive(plan + ".pdt")), c.opened);
    EXPECT_EQ(Order().Cell(3, 1), c.quantity);
    // The solution of the same save as the grids (the work on screen when nothing opened).
    ASSERT_NE(gListe.CutList, nullptr);
    EXPECT_EQ(gListe.CutList->X, std::string(c.quantity) == "2" ? 704 : 705);
    if (c.message) {
      ASSERT_EQ(told().size(), 1u);
      EXPECT_NE(told()[0].find(c.message), std::string::npos) << told()[0];
      EXPECT_NE(told()[0].find(Archive(plan + ".pdt")), std::string::npos) << told()[0];
    }
    if (!c.opened) {
      // Which save each file holds, the files of the stopped save beside
      // them, and what may be done.
      const std::string text = told().at(0);
      for (const auto& [file, version] : {std::pair{".pdt", "salvataggio interrotto"},
                                          std::pair{".pdp", "salvataggio precedente"},
                                          std::pair{".pdo", "salvataggio precedente"}})
        EXPECT_NE(text.find("\n" + plan + file + ": " + version + "\n"), std::string::npos) << text;
      for (const std::string& name : fs::ListFiles(tmp_.File("Archivi")))
        if (name.rfind(plan + ".pd", 0) == 0 && name.size() > 5 && name.compare(name.size() - 5, 5, ".tmp~") == 0)
          EXPECT_NE(text.find("\n    " + name + ": salvataggio "), std::string::npos) << name << text;
      EXPECT_NE(text.find("\n\nPer aprire il piano rinominare i file accanto"), std::string::npos) << text;
    } else if (!c.message) {
      EXPECT_TRUE(told().empty()) << told().front();
    }
    if (c.opened) {
      // Whole again: opened once more, it opens without a word.
      ui::Scripted().Clear();
      EXPECT_TRUE(LoadCutPlan(Archive(plan + ".pdt")));
      EXPECT_TRUE(told().empty()) << told().front();
    }
    TearDown();
  }
}

// A save stopped at its second file beside a journal cut short (a disk
// that lost its end): the plan is never opened as the mix it may be, the
// message names the files of the stopped save beside the plan's, and the
// work on screen stays. A save of the work under that name puts the three
// files in place, and the plan opens again without a word.
TEST_F(PlanFiles, ADamagedJournalBesideAStoppedSaveKeepsThePlanClosedUntilAWholeSave) {
  ASSERT_NO_FATAL_FAILURE(SaveThenKillTheNextSaveAt("Cucina", "pdo"));
  std::string journal;
  for (const std::string& name : fs::ListFiles(tmp_.File("Archivi")))
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".grp~") == 0) journal = Archive(name);
  ASSERT_FALSE(journal.empty());
  test::WriteBytes(journal, test::ReadBytes(journal).substr(0, 300));
  Order().SetCell(3, 1, "7");
  SetAllFlags(true);
  ui::Scripted().Clear();
  ui::Scripted().QueueAnswer(ui::kNo);  // the work here is not saved first

  EXPECT_FALSE(LoadCutPlan(Archive("Cucina.pdt")));
  EXPECT_EQ(Order().Cell(3, 1), "7");
  EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true}));
  ASSERT_EQ(Messages().size(), 1u);
  const std::string text = Messages()[0];
  EXPECT_NE(text.find("Piano di taglio non integro"), std::string::npos) << text;
  EXPECT_NE(text.find(journal + ": "), std::string::npos) << text;
  for (const char* ext : {".pdt", ".pdp", ".pdo"})
    EXPECT_NE(text.find("\nCucina" + std::string(ext) + ": salvataggio precedente o interrotto\n"), std::string::npos)
        << text;
  for (const std::string& name : fs::ListFiles(tmp_.File("Archivi")))
    if (name.compare(name.size() - 5, 5, ".tmp~") == 0)
      EXPECT_NE(text.find("\n    " + name + ": salvataggio precedente o interrotto"), std::string::npos)
          << name << text;

  // Asked whether to replace the files that save changed: yes.
  ui::Scripted().QueueAnswer(ui::kYes);
  ASSERT_TRUE(SaveCutPlan(Archive("Cucina")));
  EXPECT_EQ(fs::ListFiles(tmp_.File("Archivi")), (std::vector<std::string>{"Cucina.pdo", "Cucina.pdp", "Cucina.pdt"}))
      << "nothing of the stopped save is left";
  ui::Scripted().Clear();
  EXPECT_TRUE(LoadCutPlan(Archive("Cucina.pdt")));
  EXPECT_EQ(Order().Cell(3, 1), "7");
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// Another copy saves the plan while it is opened here. Between the reads of
// its files, the plan opened is that copy's save, whole; after them, the
// plan opened is the one read, and the files are known as read: the next
// save here asks before it replaces that copy's save.
TEST_F(PlanFiles, APlanSavedByAnotherCopyWhileItOpensOpensAsOneSaveKnownAsRead) {
  struct Case {
    const char* when;
    std::string afterRead;  // the file after whose read the other copy saves; "" once the three are read
    const char* opened;     // the order's first quantity opened
    TDim cut;               // and the cut of the solution opened
    bool asked;             // the next save here asks
  };
  const Case cases[] = {{"after the solution is read", "pdt", "3", 705, false},
                        {"after the stock is read", "pdp", "3", 705, false},
                        {"after the order is read", "pdo", "3", 705, false},
                        {"once the three are read", "", "2", 704, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    ResetAllUnits();
    SetUp();
    FillGrids();
    MakeSolution();
    const std::string base = Archive("Cucina");
    ASSERT_TRUE(SaveCutPlan(base));
    // The other copy's work: a piece more, a cut moved.
    Order().SetCell(3, 1, "3");
    gListe.CutList->X = 705;
    bool saved = false;
    const auto otherCopySaves = [&] {
      if (saved) return;
      saved = true;
      const pid_t other = ::fork();
      ASSERT_GE(other, 0);
      if (other == 0) {
        gTextFileHooks = {};
        ::_exit(SaveCutPlan(base) ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(other, &status, 0), other);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    if (c.afterRead.empty())
      gPlanFilesHooks.LoadImprovementList = otherCopySaves;
    else
      gTextFileHooks.AfterGroupFileRead = [&](const std::string& path) {
        if (path == base + "." + c.afterRead) otherCopySaves();
      };
    SetAllFlags(false);
    ui::Scripted().Clear();

    ASSERT_TRUE(LoadCutPlan(base + ".pdt"));
    EXPECT_TRUE(saved);
    EXPECT_EQ(Order().Cell(3, 1), c.opened);
    ASSERT_NE(gListe.CutList, nullptr);
    EXPECT_EQ(gListe.CutList->X, c.cut);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    const std::vector<std::string> changed = FilesChangedByOthers({base + ".pdt", base + ".pdp", base + ".pdo"});
    EXPECT_EQ(!changed.empty(), c.asked);
    gTextFileHooks = {};
    gPlanFilesHooks.LoadImprovementList = nullptr;
  }
}

// A history copy whose save was killed before it put its first file in
// place (no plan of that name, only the files of its save in the history
// folder) leaves nothing there once the next history copy is saved.
TEST_F(PlanFiles, AHistoryCopyKilledBeforeItsFirstFileLeavesNothingOnceTheNextIsSaved) {
  FakeClock clock;  // 15/01/2026 10:30:00
  SetClock(&clock);
  FillGrids();
  MakeSolution();
  const pid_t killed = ::fork();
  ASSERT_GE(killed, 0);
  if (killed == 0) {
    gTextFileHooks.BeforeGroupRename = [](const std::string&) { ::_exit(9); };
    SaveHistoryPlan();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
  ASSERT_EQ(fs::ListFiles(gFolders.HistoryFolder).size(), 4u) << "three new files and the journal";

  clock.Advance(1000);
  ASSERT_TRUE(SaveHistoryPlan());
  const std::string base = "PT_13050 del 15-01-2026 ore 10-30-01";
  EXPECT_EQ(fs::ListFiles(gFolders.HistoryFolder),
            (std::vector<std::string>{base + ".pdo", base + ".pdp", base + ".pdt"}));
}

// Another copy's save of a plan, run in a child process and held just
// before it renames the given file into place until Finish lets it go on.
class HeldSave {
 public:
  ~HeldSave() {
    for (int fd : {toChild_[0], toChild_[1], fromChild_[0], fromChild_[1]})
      if (fd >= 0) ::close(fd);
  }
  // True once the save stands held.
  bool Start(const std::string& plan, const std::string& heldAt) {
    return Start([plan] { return SaveCutPlan(plan); }, heldAt);
  }
  bool Start(const std::function<bool()>& save, const std::string& heldAt) {
    if (::pipe(toChild_) != 0 || ::pipe(fromChild_) != 0) return false;
    child_ = ::fork();
    if (child_ < 0) return false;
    if (child_ == 0) {
      gTextFileHooks.BeforeGroupRename = [&](const std::string& path) {
        char c = 0;
        if (path == heldAt && (::write(fromChild_[1], "x", 1) != 1 || ::read(toChild_[0], &c, 1) != 1)) ::_exit(2);
      };
      ::_exit(save() && ui::Scripted().shown.empty() ? 0 : 1);
    }
    // A save that ends without being held ends the wait too.
    ::close(fromChild_[1]);
    fromChild_[1] = -1;
    char c = 0;
    return ::read(fromChild_[0], &c, 1) == 1;
  }
  // Lets the save go on; true when it put the plan in place.
  bool Finish() {
    int status = 0;
    return ::write(toChild_[1], "x", 1) == 1 && ::waitpid(child_, &status, 0) == child_ && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
  }

 private:
  int toChild_[2] = {-1, -1}, fromChild_[2] = {-1, -1};
  pid_t child_ = -1;
};

// Two copies sharing the archive end runs in the same second: whichever
// copy puts its first file under the stamped name first has it, the other
// takes the next free name, also when both picked the same one. Each copy
// is whole under its own name, and neither says a word.
TEST_F(PlanFiles, HistoryCopiesOfTwoCopiesInTheSameSecondEachKeepTheirPlanUnderItsOwnName) {
  FakeClock clock;  // 15/01/2026 10:30:00
  SetClock(&clock);
  const std::string base = "PT_13050 del 15-01-2026 ore 10-30-00";
  MakeSolution();
  for (const char* heldAt : {"pdt", "pdp", "pdo"}) {
    SCOPED_TRACE(std::string("the other copy held before its .") + heldAt);
    for (const std::string& name : fs::ListFiles(gFolders.HistoryFolder)) fs::DeleteFile(GetHistoryFilePath(name));
    ui::Scripted().Clear();
    Order().SetRowTexts(1, {"1", "Anta", "ROVERE", "2", "700", "400", "", "", ""});
    HeldSave other;
    ASSERT_TRUE(other.Start([] { return SaveHistoryPlan(); }, GetHistoryFilePath(base + "." + heldAt)));
    Order().SetRowTexts(1, {"1", "Fianco", "ROVERE", "2", "700", "400", "", "", ""});
    EXPECT_TRUE(SaveHistoryPlan());
    EXPECT_TRUE(other.Finish()) << "the other copy's saved, without a message";
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(fs::ListFiles(gFolders.HistoryFolder),
              (std::vector<std::string>{base + " (2).pdo", base + " (2).pdp", base + " (2).pdt", base + ".pdo",
                                        base + ".pdp", base + ".pdt"}));
    // The other copy had the name once its first file was there.
    const bool otherFirst = std::string(heldAt) != "pdt";
    const std::string names[] = {base, base + " (2)"};
    const std::string refs[] = {otherFirst ? "Anta" : "Fianco", otherFirst ? "Fianco" : "Anta"};
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(LoadCutPlan(GetHistoryFilePath(names[i] + ".pdt"))) << names[i];
      EXPECT_EQ(Order().Cell(1, 1), refs[i]) << names[i];
    }
  }
}

// Another copy saves the plan ("Ultimo" of two copies sharing the archive)
// from start to end while this one writes it: this save meets a plan saved
// since it was read, and asks as it does for one found before it began. An
// unattended close answers "Si" as it answers every question (in the error
// log): its plan replaces the other's. The plan on disk is always one
// copy's whole, and nothing says it is being saved.
TEST_F(PlanFiles, APlanAnotherCopySavedWhileThisOneWroteItIsThePlanSavedSinceQuestion) {
  struct Case {
    const char* what;
    int answer;  // -1: a close nobody watches
    bool result;
    const char* onDisk;
    const char* onScreen;
    bool stillModified;
  };
  const Case cases[] = {
      {"Si", ui::kYes, true, "Anta", "Anta", false},
      {"No", ui::kNo, true, "Zoccolo", "Zoccolo", false},
      {"Annulla", ui::kCancel, false, "Zoccolo", "Anta", true},
      {"unattended", -1, true, "Anta", "Anta", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllUnits();
    SetUp();
    const std::string plan = Archive("Ultimo");
    FillGrids();
    MakeSolution();
    ASSERT_TRUE(SaveCutPlan(plan));
    Order().SetCell(1, 1, "Anta");
    gCurrentFiles.OrderModified = true;
    bool met = false;
    gTextFileHooks.BeforeGroupJournal = [&](const std::string&) {
      if (std::exchange(met, true)) return;
      const pid_t child = ::fork();
      if (child == 0) {
        Order().SetCell(1, 1, "Zoccolo");
        ::_exit(SaveCutPlan(plan) ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    };
    ui::Scripted().Clear();
    gMessages.ToErrorLog = c.answer < 0;
    if (c.answer >= 0) ui::Scripted().QueueAnswer(c.answer);
    EXPECT_EQ(SaveCutPlan(plan), c.result);
    gMessages.ToErrorLog = false;
    gTextFileHooks = {};
    EXPECT_TRUE(met);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    if (c.answer >= 0) {
      ASSERT_EQ(Questions().size(), 1u);
      EXPECT_NE(Questions()[0].find("modificato da un'altra copia del programma"), std::string::npos) << Questions()[0];
      EXPECT_NE(Questions()[0].find(plan + ".pdt"), std::string::npos) << Questions()[0];
    } else {
      EXPECT_TRUE(Questions().empty());
      const std::string log = test::ReadBytes(GetErrorLogPath());
      EXPECT_NE(log.find("modificato da un'altra copia del programma"), std::string::npos) << log;
      EXPECT_NE(log.find(" - Si"), std::string::npos) << log;
    }
    GridData onDisk(gColumns.OrdColCount, 2);
    LoadGridFile(onDisk, plan + ".pdo", false, 3, false);
    EXPECT_EQ(onDisk.Cell(1, 1), c.onDisk);
    EXPECT_EQ(Order().Cell(1, 1), c.onScreen);
    EXPECT_EQ(gCurrentFiles.OrderModified, c.stillModified);
    // The plan's three files are of one save (the work here given up first).
    SetAllFlags(false);
    ui::Scripted().Clear();
    ASSERT_TRUE(LoadCutPlan(plan + ".pdt"));
    EXPECT_EQ(Order().Cell(1, 1), c.onDisk);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
  }
}

// A stress run by hand (--gtest_also_run_disabled_tests): two copies on one
// archive end run after run in the same second, each keeping a history copy
// and "Ultimo" as a job nobody watches does. No save fails, and every run's
// history copy is whole under a name of its own.
TEST_F(PlanFiles, DISABLED_TwoCopiesEndingRunsInTheSameSecondOverAndOver) {
  FakeClock clock;  // the same second for every run
  SetClock(&clock);
  FillGrids();
  MakeSolution();
  constexpr int kRuns = 500;
  gMessages.ToErrorLog = true;
  pid_t copies[2];
  for (int copy = 0; copy < 2; ++copy) {
    copies[copy] = ::fork();
    ASSERT_GE(copies[copy], 0);
    if (copies[copy] != 0) continue;
    int failed = 0;
    for (int run = 0; run < kRuns; ++run) {
      Order().SetCell(1, 1, "Copia " + std::to_string(copy) + " " + std::to_string(run));
      gCurrentFiles.OrderModified = true;
      failed += SaveHistoryPlan() ? 0 : 1;
      failed += SaveCutPlan(Archive("Ultimo")) ? 0 : 1;
    }
    ::_exit(failed == 0 ? 0 : 1);
  }
  for (const pid_t copy : copies) {
    int status = 0;
    ASSERT_EQ(::waitpid(copy, &status, 0), copy);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  gMessages.ToErrorLog = false;
  const std::string log = test::ReadBytes(GetErrorLogPath());
  EXPECT_EQ(log.find("in salvataggio"), std::string::npos) << log;
  EXPECT_EQ(log.find("Salvataggio"), std::string::npos) << log;
  const std::vector<std::string> files = fs::ListFiles(gFolders.HistoryFolder);
  EXPECT_EQ(files.size(), 3u * 2 * kRuns);
  std::vector<std::string> runs;
  for (const std::string& name : files) {
    if (name.size() < 4 || name.substr(name.size() - 4) != ".pdt") continue;
    ASSERT_TRUE(LoadCutPlan(GetHistoryFilePath(name))) << name;
    runs.push_back(Order().Cell(1, 1));
  }
  std::sort(runs.begin(), runs.end());
  EXPECT_EQ(std::unique(runs.begin(), runs.end()) - runs.begin(), 2 * kRuns) << "each run's copy once";
  EXPECT_TRUE(LoadCutPlan(Archive("Ultimo.pdt")));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// A plan that another copy of the program is saving right now (its new
// files going in place) is not opened as it is, half of each save: the
// opening says so and the work on screen stays. Once that save is done, the
// plan opens whole.
TEST_F(PlanFiles, APlanAnotherCopyIsSavingIsNotOpenedMixed) {
  FillGrids();
  MakeSolution();
  ASSERT_TRUE(SaveCutPlan(Archive("Cucina")));
  Order().SetCell(3, 1, "3");
  HeldSave other;
  ASSERT_TRUE(other.Start(Archive("Cucina"), Archive("Cucina.pdp")));
  Order().SetCell(3, 1, "7");
  ui::Scripted().Clear();
  EXPECT_FALSE(LoadCutPlan(Archive("Cucina.pdt")));
  EXPECT_EQ(Order().Cell(3, 1), "7");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("in salvataggio da un'altra copia del programma"), std::string::npos) << Messages()[0];
  EXPECT_NE(Messages()[0].find(Archive("Cucina.pdt")), std::string::npos) << Messages()[0];

  EXPECT_TRUE(other.Finish());
  ui::Scripted().Clear();
  EXPECT_TRUE(LoadCutPlan(Archive("Cucina.pdt")));
  EXPECT_EQ(Order().Cell(3, 1), "3");
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// A save of the plan while another copy of the program is putting its files
// in place saves nothing, and says that the plan is being saved: the plan
// on disk becomes that copy's whole, and the work on screen stays unsaved.
// A journal beside the plan that cannot be read (another user's) is named,
// and the whole plan opens.
TEST_F(PlanFiles, ASaveOfAPlanAnotherCopyIsSavingSavesNothingAndAJournalNobodyCanReadIsOnlyNamed) {
  FillGrids();
  MakeSolution();
  ASSERT_TRUE(SaveCutPlan(Archive("Cucina")));
  Order().SetCell(3, 1, "3");
  HeldSave other;
  ASSERT_TRUE(other.Start(Archive("Cucina"), Archive("Cucina.pdp")));
  Order().SetCell(3, 1, "7");
  SetAllFlags(true);
  ui::Scripted().Clear();
  const auto during = Snapshot(tmp_.File("Archivi"));
  EXPECT_FALSE(SaveCutPlan(Archive("Cucina")));
  EXPECT_EQ(Snapshot(tmp_.File("Archivi")), during);
  EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true}));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("in salvataggio da un'altra copia del programma"), std::string::npos) << Messages()[0];
  EXPECT_NE(Messages()[0].find(Archive("Cucina.pdt")), std::string::npos) << Messages()[0];

  EXPECT_TRUE(other.Finish());
  int status = 0;

  // A journal-named file this user cannot read; opened by another user, the
  // superuser reading all.
  const std::string unread = Archive("Cucina.pdt.altro-pc.4242.0123456789ab.grp~");
  test::WriteBytes(unread, "avanti");
  ASSERT_EQ(::chmod(unread.c_str(), 0), 0);
  for (const std::string& folder : {tmp_.Path(), tmp_.File("Archivi")}) ::chmod(folder.c_str(), 0777);
  for (const char* ext : {"pdt", "pdp", "pdo"}) ::chmod(Archive(std::string("Cucina.") + ext).c_str(), 0644);
  SetAllFlags(false);
  ui::Scripted().Clear();
  const pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
    const bool opened = LoadCutPlan(Archive("Cucina.pdt")) && Order().Cell(3, 1) == "3";
    const std::vector<std::string> notices = ui::Scripted().Texts(ui::Shown::kNotice);
    const bool named = Messages().empty() && notices.size() == 1 && notices[0].find(unread + ": ") != std::string::npos;
    ::_exit((opened ? 10 : 0) + (named ? 1 : 0));
  }
  ASSERT_EQ(::waitpid(reader, &status, 0), reader);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no other user here";
  EXPECT_EQ(WEXITSTATUS(status), 11) << "opened whole, the journal named";
}

// A save of the plan killed in a folder where the opening can move nothing
// (marked immutable, which keeps out even the superuser as a folder the user
// may not write keeps him out): killed before its first file, the plan is
// whole as it was and opens so; killed between its files, it cannot be made
// whole, and the error names the folder and the system's reason.
TEST_F(PlanFiles, AnInterruptedSaveInAFolderThatCannotBeWrittenOpensOnlyAWholePlan) {
  struct Case {
    const char* killedAt;
    bool opened;
    const char* told;
  };
  const std::string folder = tmp_.File("Archivi");
  const Case cases[] = {{"pdt", true, "il piano \xE8 aperto com'era prima: "},
                        {"pdp", false, "Piano di taglio non integro"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.killedAt);
    const std::string plan = std::string("Cucina_") + c.killedAt;
    ASSERT_NO_FATAL_FAILURE(SaveThenKillTheNextSaveAt(plan, c.killedAt));
    Order().SetCell(3, 1, "7");
    ui::Scripted().Clear();
    const auto before = Snapshot(folder);

    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    const bool marked = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                        (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    const bool opened = marked && LoadCutPlan(Archive(plan + ".pdt"));
    if (marked) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
    if (!marked) GTEST_SKIP() << "folders cannot be marked immutable here";
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(Order().Cell(3, 1), c.opened ? "2" : "7");
    EXPECT_EQ(Snapshot(folder), before);
    std::vector<std::string> told = Messages();
    for (const std::string& t : ui::Scripted().Texts(ui::Shown::kNotice)) told.push_back(t);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(c.told), std::string::npos) << told[0];
    if (!c.opened) {
      EXPECT_NE(told[0].find("(" + folder + ": " + std::strerror(EPERM) + ")"), std::string::npos) << told[0];
    }
  }
}

// "Salva con Nome" that cannot write the plan under the new name leaves the
// plan named as it was: its file, the recent plans, the list names and the
// captions, and the change flags. A folder that is not there is one error
// naming it, before anything is written.
TEST_F(PlanFiles, AFailedSaveAsLeavesThePlansNameAndCaptionsAsTheyWere) {
  FillGrids();
  MakeSolution();
  SetAllFlags(true);
  Pick(Archive("Cucina.pdt"));
  ASSERT_TRUE(SaveCutPlanAs());
  SetAllFlags(true);
  const std::string recent = gUnits.RecentPlansR;
  const TgCurrentFilesState before = gCurrentFiles;
  const auto unchanged = [&] {
    EXPECT_EQ(GetCurrentCutPlanFile(), Archive("Cucina.pdt"));
    EXPECT_EQ(gUnits.RecentPlansR, recent);
    EXPECT_EQ(gCurrentFiles.StockFileName, before.StockFileName);
    EXPECT_EQ(gCurrentFiles.OrderFileName, before.OrderFileName);
    EXPECT_EQ(gCurrentFiles.StockFileLabel, before.StockFileLabel);
    EXPECT_EQ(gCurrentFiles.OrderFileLabel, before.OrderFileLabel);
    EXPECT_EQ(gCurrentFiles.OrderCaptionSuffix, before.OrderCaptionSuffix);
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true}));
  };

  const std::string missing = tmp_.File("nope");
  Pick(missing + "/Innope.pdt");
  EXPECT_FALSE(SaveCutPlanAs());
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Cartella non trovata: " + missing});
  unchanged();

  // The folder is there, one of the three files cannot be written: none of
  // them is left under the new name.
  for (const char* ext : {"pdt", "pdp", "pdo"}) {
    SCOPED_TRACE(ext);
    ui::Scripted().Clear();
    const std::string name = std::string("Altro_") + ext;
    ASSERT_TRUE(fs::CreateDirectory(Archive(name + "." + ext)));
    const auto files = Snapshot(tmp_.File("Archivi"));
    Pick(Archive(name + ".pdt"));
    EXPECT_FALSE(SaveCutPlanAs());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(name + "." + ext), std::string::npos) << Messages()[0];
    EXPECT_EQ(Snapshot(tmp_.File("Archivi")), files);
    unchanged();
    EXPECT_EQ(UpperText(gUnits.RecentPlansR).find("ALTRO"), std::string::npos);
  }

  // "Ultimo" at the close likewise.
  ui::Scripted().Clear();
  gGlobal.SaveOnExit = true;
  ASSERT_TRUE(fs::CreateDirectory(Archive("Ultimo.pdt")));
  const auto files = Snapshot(tmp_.File("Archivi"));
  EXPECT_FALSE(SaveLastPlanOnExit());
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Snapshot(tmp_.File("Archivi")), files);
  unchanged();
}

// Each of the plan's three files is judged as the file it reaches, by "Salva
// con nome" and by "Salva" to the current name alike: a symbolic or hard link
// planted at any of them to the users file stops the whole save, and nothing
// of the plan is written.
TEST_F(PlanFiles, ALinkAtAnyFileOfThePlanToAProgramsFileStopsTheSaveAndWritesNothing) {
  struct Case {
    std::string ext;
    bool hard;
    bool saveAs;  // else "Salva" to the current name
  };
  std::vector<Case> cases;
  for (const char* ext : {"pdt", "pdp", "pdo"})
    for (bool hard : {false, true})
      for (bool saveAs : {true, false}) cases.push_back({ext, hard, saveAs});
  const std::string users = Archive("QelPkey.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext + (c.hard ? " hard link" : " symbolic link") + (c.saveAs ? ", Salva con nome" : ", Salva"));
    ResetAllUnits();
    SetUp();
    FillGrids();
    MakeSolution();
    test::WriteBytes(users, "utenti");
    const std::string base = c.saveAs ? "Trap" : "Cucina";
    if (!c.saveAs) ASSERT_TRUE(SaveCutPlan(Archive("Cucina")));
    const std::string planted = Archive(base + "." + c.ext);
    ::unlink(planted.c_str());
    ASSERT_EQ(c.hard ? ::link(users.c_str(), planted.c_str()) : ::symlink(users.c_str(), planted.c_str()), 0);
    const auto files = Snapshot(tmp_.File("Archivi"));
    SetAllFlags(true);
    ui::Scripted().Clear();
    if (c.saveAs) {
      Pick(Archive("Trap.pdt"));
      // A solution file there is asked about (the choice asks in the program).
      if (c.ext == "pdt") ui::Scripted().QueueAnswer(ui::kYes);
      EXPECT_FALSE(SaveCutPlanAs());
    } else {
      EXPECT_FALSE(SaveCurrentCutPlan());
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: File riservato al programma, non scritto: " + planted});
    EXPECT_EQ(test::ReadBytes(users), "utenti");
    EXPECT_EQ(Snapshot(tmp_.File("Archivi")), files) << "no file of the plan written";
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(GetCurrentCutPlanFile(), c.saveAs ? "" : Archive("Cucina.pdt"));
    ::unlink(planted.c_str());
  }
}

// "Ultimo" and the history copies are the program's own plans: a link at
// any of their files (or at the history folder) to an ordinary file of
// somebody's leads the save nowhere and is named. A plan a person named is
// written through its link, now or saved again under its name.
TEST_F(PlanFiles, TheProgramsPlansAreNeverWrittenThroughALinkAndAPersonsPlanIs) {
  test::TempFolder elsewhere;
  const std::string other = elsewhere.File("altro.pdp");
  struct Case {
    const char* what;
    std::string planted;  // in the archive folder
    bool folder;          // a link to the folder elsewhere, else to its file
    std::function<bool()> save;
    bool through;  // written through the link
  };
  const Case cases[] = {
      {"Ultimo at the close", "Ultimo.pdp", false, [] { return SaveLastPlanOnExit(); }, false},
      {"Ultimo opened and saved again",
       "Ultimo.pdp",
       false,
       [this] {
         SetCurrentPlanName(Archive("Ultimo.pdt"));
         gPlanFiles.SessionPlanFile = GetCurrentCutPlanFile();
         return SaveCurrentCutPlan();
       },
       false},
      {"the history copy", "Storico", true, [] { return SaveHistoryPlan(); }, false},
      {"Ultimo picked in the save chooser",
       "Ultimo.pdp",
       false,
       [this] {
         Pick(Archive("Ultimo.pdt"));
         return SaveCutPlanAs();
       },
       false},
      {"a plan saved under a name a person chose",
       "Cucina.pdp",
       false,
       [this] {
         Pick(Archive("Cucina.pdt"));
         return SaveCutPlanAs();
       },
       true},
      {"a person's plan saved again",
       "Cucina.pdp",
       false,
       [this] {
         SetCurrentPlanName(Archive("Cucina.pdt"));
         gPlanFiles.SessionPlanFile = GetCurrentCutPlanFile();
         return SaveCurrentCutPlan();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllUnits();
    SetUp();
    gGlobal.SaveOnExit = true;
    FillGrids();
    MakeSolution();
    test::WriteBytes(other, "di qualcun altro");
    const std::string planted = Archive(c.planted);
    fs::RemoveTree(planted);
    ASSERT_EQ(::symlink(c.folder ? elsewhere.Path().c_str() : other.c_str(), planted.c_str()), 0);
    ui::Scripted().Clear();
    EXPECT_EQ(c.save(), c.through) << LastFileError();
    if (c.through) {
      EXPECT_EQ(test::ReadBytes(other), test::ReadBytes(Archive("Cucina.pdp")));
      EXPECT_NE(test::ReadBytes(other).find("Fondo"), std::string::npos) << "the stock grid, through the link";
      EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    } else {
      EXPECT_EQ(test::ReadBytes(other), "di qualcun altro");
      EXPECT_EQ(fs::ListFiles(elsewhere.Path()), std::vector<std::string>{"altro.pdp"});
      ASSERT_FALSE(Messages().empty());
      EXPECT_NE(Messages().front().find(planted + " \xE8 un collegamento"), std::string::npos) << Messages().front();
    }
    struct stat st;
    ASSERT_EQ(::lstat(planted.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays";
    fs::RemoveTree(planted);
  }
}

TEST_F(PlanFiles, SaveOfANeverSavedPlanAsksForANameAndACancelChangesNothing) {
  FillGrids();
  SetAllFlags(true);
  Pick("");
  EXPECT_FALSE(SaveCurrentCutPlan());
  ASSERT_EQ(choices_.size(), 1u);
  const Choice& c = choices_[0];
  EXPECT_EQ(c.title, "Salva Piano di Taglio Attivo");
  EXPECT_TRUE(c.saveMode);
  EXPECT_EQ(c.companions, "pdp|pdo");
  EXPECT_EQ(c.filter, "Piani di Taglio |*.pdt");
  EXPECT_EQ(c.extension, "pdt");
  EXPECT_EQ(c.folder, ".Archivi");
  EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true}));
  for (const std::string& name : fs::ListFiles(tmp_.File("Archivi/"))) EXPECT_FALSE(fs::MatchesMask(name, "*.pd?")) << name;

  Pick(Archive("Nuovo.pdt"));
  EXPECT_TRUE(SaveCurrentCutPlan());
  EXPECT_EQ(Flags(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(choices_[1].defaultName, "");
  // An existing plan is overwritten only when confirmed.
  gCurrentFiles.PlanModified = true;
  Pick(Archive("Nuovo.pdt"));
  ui::Scripted().QueueAnswer(ui::kNo);
  EXPECT_FALSE(SaveCutPlanAs());
  EXPECT_TRUE(gCurrentFiles.PlanModified);
  EXPECT_EQ(choices_[2].defaultName, Archive("Nuovo.pdt"));
}

// A program folder used twice: the first run saved its job as "Esempio", the
// sample name a new installation starts with. The next run's job, typed
// under that same current name, is not written over it by "Salva": the name
// is asked for, the sample one proposed, and an existing plan is replaced
// only when confirmed. Once saved, "Salva" writes to the file chosen.
TEST_F(PlanFiles, SaveOfAJobNoFileOfThisRunHoldsAsksForTheName) {
  FillGrids();
  SetSessionStateDefaults();
  SetAllFlags(true);
  Pick(Archive("Esempio.pdt"));
  ASSERT_TRUE(SaveCurrentCutPlan()) << "a missing file is written without a question";
  ASSERT_EQ(choices_.size(), 1u);
  EXPECT_EQ(choices_[0].defaultName, "Esempio.pdt");
  EXPECT_TRUE(Questions().empty());
  const std::string first = test::ReadBytes(Archive("Esempio.pdo"));
  ASSERT_NE(first.find("Anta"), std::string::npos);

  // The next run of the program.
  ResetAllUnits();
  ui::Scripted().Clear();
  choices_.clear();
  SetUp();
  SetSessionStateDefaults();
  ASSERT_EQ(GetCurrentCutPlanFile(), "Esempio.pdt");
  Order().SetRowTexts(1, {"1", "Cielo", "NOCE", "1", "900", "500", "", "", ""});
  gCurrentFiles.OrderModified = true;
  Pick(Archive("Esempio.pdt"));
  ui::Scripted().QueueAnswer(ui::kNo);  // "Confermi riscrittura"
  EXPECT_FALSE(SaveCurrentCutPlan());
  ASSERT_EQ(choices_.size(), 1u);
  EXPECT_EQ(choices_[0].defaultName, "Esempio.pdt");
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_EQ(test::ReadBytes(Archive("Esempio.pdo")), first);
  EXPECT_TRUE(gCurrentFiles.OrderModified);

  Pick(Archive("Secondo.pdt"));
  ASSERT_TRUE(SaveCurrentCutPlan());
  EXPECT_EQ(test::ReadBytes(Archive("Esempio.pdo")), first);
  Order().SetCell(1, 1, "Cielo alto");
  gCurrentFiles.OrderModified = true;
  ASSERT_TRUE(SaveCurrentCutPlan());
  EXPECT_EQ(choices_.size(), 2u) << "the plan saved in this run is saved under its name";
  EXPECT_NE(test::ReadBytes(Archive("Secondo.pdo")).find("Cielo alto"), std::string::npos);

  // A plan opened in this run is saved under its own name too.
  ASSERT_TRUE(LoadCutPlan(Archive("Esempio.pdt")));
  Order().SetCell(1, 1, "Anta nuova");
  gCurrentFiles.OrderModified = true;
  ASSERT_TRUE(SaveCurrentCutPlan());
  EXPECT_EQ(choices_.size(), 2u);
  EXPECT_NE(test::ReadBytes(Archive("Esempio.pdo")).find("Anta nuova"), std::string::npos);
}

TEST_F(PlanFiles, OpenAsksInTheArchiveOrInTheHistoryFolder) {
  Pick("");
  EXPECT_FALSE(OpenCutPlanFromArchive());
  Pick("");
  EXPECT_FALSE(OpenCutPlanFromHistory());
  ASSERT_EQ(choices_.size(), 2u);
  EXPECT_EQ(choices_[0].title, "Piano di Taglio da caricare");
  EXPECT_FALSE(choices_[0].saveMode);
  EXPECT_EQ(choices_[0].folder, ".Archivi");
  EXPECT_EQ(choices_[1].folder, gFolders.HistoryFolder);
  EXPECT_EQ(choices_[1].companions, "pdp|pdo");
}

TEST_F(PlanFiles, AnUnreadableSolutionOpensNothing) {
  FillGrids();
  MakeSolution();
  ASSERT_TRUE(SaveCutPlan(Archive("Cucina")));
  const auto stock = FilledRows(Stock());
  const auto solution = Solution();
  ASSERT_TRUE(WriteTextLines(Archive("Rotto.pdt"), {"@2#", "1"}));
  ASSERT_TRUE(SaveGridFile(Order(), Archive("Rotto.pdo"), 3));

  EXPECT_FALSE(LoadCutPlan(Archive("Rotto.pdt")));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Lettura Soluzioni:"), std::string::npos);
  EXPECT_EQ(GetCurrentCutPlanFile(), Archive("Cucina.pdt"));
  EXPECT_EQ(FilledRows(Stock()), stock);
  EXPECT_EQ(Solution(), solution);
  EXPECT_EQ(resultsShown_, 0);
}

// A plan whose stock or order file is cut short is refused as one whose solution cannot be read: the file is named
// and the plan on screen stays, with its grids, results and order data.
TEST_F(PlanFiles, APlanWithADamagedGridFileOpensNothing) {
  FillGrids();
  MakeSolution();
  ASSERT_TRUE(SaveCutPlan(Archive("Cucina")));
  Order().SetRowTexts(1, {"1", "Mensola", "NOCE", "4", "800", "250", "", "", ""});
  gDatiCommessa.OrderTitle = "Bagno Bianchi";
  ASSERT_TRUE(SaveCutPlan(Archive("Bagno")));
  ASSERT_TRUE(LoadCutPlan(Archive("Cucina.pdt")));
  const auto stock = FilledRows(Stock());
  const auto order = FilledRows(Order());
  const auto solution = Solution();
  const int shown = resultsShown_;

  for (const char* ext : {"pdo", "pdp"}) {
    SCOPED_TRACE(ext);
    ui::Scripted().Clear();
    for (const char* each : {"pdt", "pdp", "pdo"})
      ASSERT_TRUE(fs::CopyFile(Archive(std::string("Bagno.") + each), Archive(std::string("Rotto.") + each)));
    const std::string damaged = Archive(std::string("Rotto.") + ext);
    const std::string bytes = test::ReadBytes(damaged);
    test::WriteBytes(damaged, bytes.substr(0, bytes.size() / 2));

    EXPECT_FALSE(LoadCutPlan(Archive("Rotto.pdt")));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(damaged), std::string::npos) << Messages()[0];
    EXPECT_EQ(GetCurrentCutPlanFile(), Archive("Cucina.pdt"));
    EXPECT_EQ(FilledRows(Stock()), stock);
    EXPECT_EQ(FilledRows(Order()), order);
    EXPECT_EQ(Solution(), solution);
    EXPECT_EQ(gDatiCommessa.OrderTitle, "Cucina Rossi");
    EXPECT_EQ(resultsShown_, shown);
  }
}

// Work given up with "No" for a plan that then cannot be read stays on
// screen and stays unsaved: the next question (the close's) is asked again.
// Given up for a plan that is read, it is gone.
TEST_F(PlanFiles, WorkGivenUpForAPlanThatCannotBeReadIsStillUnsaved) {
  struct Case {
    const char* name;
    std::string bytes;  // of the plan's solution file; "-" for no file
    bool read;
  };
  const std::vector<Case> cases = {{"empty file", "", false}, {"missing file", "-", false}, {"plan", "plan", true}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string work = "Cucina" + std::to_string(i), other = "Altro" + std::to_string(i);
    ResetAllUnits();
    ui::Scripted().Clear();
    SetUp();
    FillGrids();
    MakeSolution();
    ASSERT_TRUE(SaveCutPlan(Archive(work)));
    if (c.bytes == "plan") {
      for (const char* ext : {"pdt", "pdp", "pdo"})
        ASSERT_TRUE(fs::CopyFile(Archive(work + "." + ext), Archive(other + "." + ext)));
    } else if (c.bytes != "-") {
      test::WriteBytes(Archive(other + ".pdt"), c.bytes);
    }
    Order().SetRowTexts(4, {"4", "Mensola", "NOCE", "3", "800", "250", "", "", ""});
    gCurrentFiles.StockModified = false;
    gCurrentFiles.OrderModified = true;
    gCurrentFiles.PlanModified = false;

    ui::Scripted().QueueAnswer(ui::kNo);
    EXPECT_EQ(LoadCutPlan(Archive(other + ".pdt")), c.read);
    EXPECT_EQ(Flags(), (std::vector<bool>{false, !c.read, false}));
    EXPECT_EQ(Order().Cell(1, 4), c.read ? "" : "Mensola");
    if (!c.read) ui::Scripted().QueueAnswer(ui::kCancel);
    EXPECT_EQ(AskSaveCutPlan(), c.read);
    EXPECT_EQ(Questions().size(), c.read ? 1u : 2u);
  }
}

TEST_F(PlanFiles, MissingGridFilesLeaveTheGridsEmptyWhileTheSolutionIsShown) {
  FillGrids();
  MakeSolution();
  ASSERT_TRUE(SaveCutPlan(Archive("Cucina")));
  fs::DeleteFile(Archive("Cucina.pdp"));
  fs::DeleteFile(Archive("Cucina.pdo"));
  ASSERT_TRUE(LoadCutPlan(Archive("Cucina.pdt")));
  EXPECT_TRUE(FilledRows(Stock()).empty());
  EXPECT_TRUE(FilledRows(Order()).empty());
  EXPECT_EQ(gOtzVal.PlanCount, 2);
}

TEST_F(PlanFiles, PlansWithNothingPlacedGiveTheErrorOncePerRun) {
  auto& l = gListe;
  AddNode(l.UsedPanelList, kSortNone, 2804, 2074, 1, 1, 1, 0, 0, 1, 0, 0, 0);
  ShowOtzResults();
  ShowOtzResults();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Non \xE8 possibile produrre i pezzi con i Pannelli disponibili"}));
  EXPECT_EQ(gOtzVal.PlanCount, 1);
}

TEST_F(PlanFiles, SeveralOrdersBringTheOrderDataOfTheFirstAndAppendTheOthers) {
  const std::vector<std::tuple<std::string, std::string, std::string>> files = {
      {"a.ord", "Prima", "Anta"}, {"b.ord", "Seconda", "Fianco"}, {"c.ord", "Terza", "Cielo"}};
  for (const auto& [name, title, ref] : files) {
    Order().ClearAll();
    Order().SetRowTexts(1, {"1", ref, "ROVERE", "1", "700", "400", "", "", ""});
    gDatiCommessa.OrderTitle = title;
    ASSERT_TRUE(SaveGridFile(Order(), Archive(name), 3));
  }
  Order().ClearAll();
  gDatiCommessa.OrderTitle.clear();
  std::string asked;
  gPlanFilesHooks.ChooseSeveralFiles = [&](const std::string& title, const std::string& filter,
                                           const std::string& folder) {
    asked = title + "|" + filter + "|" + folder;
    return std::vector<std::string>{Archive("a.ord"), Archive("b.ord"), Archive("c.ord")};
  };
  ASSERT_TRUE(OpenSeveralOrders());
  EXPECT_EQ(asked, "Commesse di lavorazione...|Commesse |*.ord|" + tmp_.File("Archivi"));
  EXPECT_EQ(Order().Cell(1, 1), "Anta");
  EXPECT_EQ(Order().Cell(1, 2), "Fianco");
  EXPECT_EQ(Order().Cell(1, 3), "Cielo");
  EXPECT_EQ(gDatiCommessa.OrderTitle, "Prima");
  EXPECT_TRUE(gCurrentFiles.OrderModified);
}

TEST_F(PlanFiles, TheUsersStockWordsReplaceTheWordsInForceOnlyWhenChanged) {
  int texts = 0;
  gPlanFilesHooks.ApplyMainFormTexts = [&] { ++texts; };
  gMainGrids.StringGrid_RisTot.SetSize(8, 2);
  ApplyCustomPanelWords();
  EXPECT_EQ(texts, 0);
  gSysParams.PanelWordUserSg = "Lastra";
  gSysParams.PanelWordUserPl = "Lastre";
  ApplyCustomPanelWords();
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(gColumns.PanelWord, "Lastra");
  ASSERT_GT(gColumns.RisColPanel, 0);
  EXPECT_EQ(gMainGrids.StringGrid_RisTot.Cell(gColumns.RisColPanel, 0), "Lastra");
  ApplyCustomPanelWords();
  EXPECT_EQ(texts, 1);
}

// Two copies of the program have the same plan open; the other one saved it
// with its own order first. This copy's save asks: "Si" replaces the other
// copy's files, "No" keeps them and opens the plan again from them,
// "Annulla" writes nothing and keeps the work here unsaved.
TEST_F(PlanFiles, APlanAnotherCopySavedMeanwhileIsReplacedOnlyWhenTheUserSaysSo) {
  struct Case {
    int answer;
    bool result;
    std::string fileRef, gridRef, gridQty;
    bool stillModified;
  };
  const Case cases[] = {
      {ui::kCancel, false, "Zoccolo", "Anta", "5", true},
      {ui::kNo, true, "Zoccolo", "Zoccolo", "2", false},
      {ui::kYes, true, "Anta", "Anta", "5", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string base = Archive("Cucina" + std::to_string(++n));
    ui::Scripted().Clear();
    FillGrids();
    ASSERT_TRUE(SaveCutPlan(base));
    GridData theirs = Order();
    theirs.SetCell(1, 1, "Zoccolo");
    ASSERT_TRUE(SaveGridFile(theirs, base + ".pdo", 3));
    Order().SetCell(3, 1, "5");
    gCurrentFiles.OrderModified = true;
    ui::Scripted().QueueAnswer(c.answer);

    EXPECT_EQ(SaveCutPlan(base), c.result);
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_NE(Questions()[0].find(base + ".pdo"), std::string::npos) << Questions()[0];
    EXPECT_EQ(Questions()[0].find(base + ".pdt"), std::string::npos) << "only the file that changed is named";
    GridData onDisk(gColumns.OrdColCount, 2);
    LoadGridFile(onDisk, base + ".pdo", false, 3, false);
    EXPECT_EQ(onDisk.Cell(1, 1), c.fileRef);
    EXPECT_EQ(Order().Cell(1, 1), c.gridRef);
    EXPECT_EQ(Order().Cell(3, 1), c.gridQty);
    EXPECT_EQ(gCurrentFiles.OrderModified, c.stillModified);
  }
}

// "No" to the other copy's plan drops the work here for their plan; when
// their solution cannot be read, nothing is dropped: the work stays, still
// unsaved, and the question before a new plan still comes.
TEST_F(PlanFiles, KeepingTheirPlanThatCannotBeReadKeepsTheWorkUnsaved) {
  FillGrids();
  MakeSolution();
  const std::string base = Archive("Cucina");
  ASSERT_TRUE(SaveCutPlan(base));
  ASSERT_TRUE(WriteTextLines(base + ".pdt", {"@2#", "1"}));  // the other copy's, cut short
  Order().SetCell(3, 1, "5");
  SetAllFlags(true);
  const auto order = FilledRows(Order());
  const auto solution = Solution();
  ui::Scripted().QueueAnswer(ui::kNo);

  EXPECT_FALSE(SaveCutPlan(base));
  ASSERT_EQ(Questions().size(), 1u);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Lettura Soluzioni:"), std::string::npos) << Messages()[0];
  EXPECT_EQ(Flags(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(FilledRows(Order()), order);
  EXPECT_EQ(Solution(), solution);

  ui::Scripted().QueueAnswer(ui::kCancel);
  EXPECT_FALSE(NewCutPlan());
  ASSERT_EQ(Questions().size(), 2u);
  EXPECT_EQ(Questions()[1], "Vuoi salvare le modifiche fatte sul piano di taglio attivo?");
  EXPECT_EQ(FilledRows(Order()), order);
}

}  // namespace
}  // namespace talvem
