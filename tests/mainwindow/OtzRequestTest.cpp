#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgGriglie.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "mainwindow/OtzFixture.h"
#include "mainwindow/Tg_pgm_Checks.h"
#include "mainwindow/Tg_pgm_CmdOtz.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Output.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "optimisation/TgRiepil.h"
#include "optimisation/TgScOttz.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "printing/TgGrafic.h"
#include "settings/SettingsServices.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using test::EngineStep;
using Calls = std::vector<std::string>;

// Every cell of a grid, to compare byte for byte.
std::vector<std::string> Cells(const GridData& g) {
  std::vector<std::string> out{std::to_string(g.ColCount()) + "x" + std::to_string(g.RowCount())};
  for (int r = 0; r < g.RowCount(); ++r)
    for (int c = 0; c < g.ColCount(); ++c) out.push_back(g.Cell(c, r));
  return out;
}

const Calls kAfterRun = {"ShowOtzTotals",       "SetOtzControlsEnabled(1)",       "EnableResultCommands(1)",
                         "SetGroupRowsChecked(1)", "ExportAllResults",               "SetGroupRowsChecked(0)",
                         "ExportXSmartFromResults(1)", "StoreDrawingOptions",        "UpdateRemnantsInMaterialsTable",
                         "ExportPlansToPdf(1,0,1)", "CloseMainWindow"};

class OtzRequest : public test::OtzJob {
 protected:
  void SetUp() override {
    OtzJob::SetUp();
    SmallJob();
    engine_.Install();
    engine_.steps = {{true, 20000}};  // within the coverage: one iteration a pass
  }
  // Every setting that adds an after-run step.
  void AllAfterRunSteps() {
    gGlinou.ExportEveryRun = true;
    hooks_.barSaw = true;
    gGlobal.AutoHistory = true;
    gGlinou.StockTableUpdate = 3;
    gGlobal.AutoPdf = true;
  }
  std::vector<std::string> HistoryFiles() const { return fs::ListFiles(gFolders.HistoryFolder); }
};

TEST_F(OtzRequest, TheAfterRunStepsComeInTheirOrder) {
  AllAfterRunSteps();
  RunOtzRequest(false, 0);
  EXPECT_EQ(hooks_.Only(kAfterRun), Calls({"ShowOtzTotals", "SetOtzControlsEnabled(1)", "EnableResultCommands(1)",
                                           "SetGroupRowsChecked(1)", "ExportAllResults", "SetGroupRowsChecked(0)",
                                           "ExportXSmartFromResults(1)", "StoreDrawingOptions",
                                           "UpdateRemnantsInMaterialsTable", "ExportPlansToPdf(1,0,1)"}));
  // Before them: the right, the run with the commands off, its results.
  const Calls before = {"CheckModuleAccess(1,1,1)", "AutoColourMaterials", "KeepPreviousResultText",
                        "SetOtzControlsEnabled(0)", "ShowDataTab", "ShowCutParamsStatus", "EnableResultCommands(0)",
                        "ShowOtzResults", "ShowOtzTotals"};
  // ... and last, the status line on the user's kind again.
  Calls withStatus = before;
  withStatus.push_back("ShowCutParamsStatus");
  EXPECT_EQ(hooks_.Only(before), withStatus);
  // The history plan: solution, stock and order under one "PT_" name.
  const std::vector<std::string> files = HistoryFiles();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].rfind("PT_", 0), 0u);
  EXPECT_EQ(GetExtNoDot(files[0]) + GetExtNoDot(files[1]) + GetExtNoDot(files[2]), "pdopdppdt");
  EXPECT_EQ(StripFileExt(files[0]), StripFileExt(files[2]));
  EXPECT_EQ(gOtzVal.OtzKindList, gOtzDriver.Improvements.at(0) + "|");
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_FALSE(gOtzDriver.RequestRunning);
}

// Every file the settings ask of a run is tried, also after one failed, and
// a file not written is remembered for the status of the job.
TEST_F(OtzRequest, AFileOfTheRunThatIsNotWrittenIsRemembered) {
  for (const std::string& step : {std::string(), std::string("ExportAllResults"),
                                  std::string("ExportXSmartFromResults(1)"),
                                  std::string("UpdateRemnantsInMaterialsTable"), std::string("ExportPlansToPdf(1,0,1)")}) {
    SCOPED_TRACE(step.empty() ? "every file written" : step);
    hooks_.calls.clear();
    hooks_.notWritten = {step};
    AllAfterRunSteps();
    RunOtzRequest(false, 0);
    EXPECT_EQ(gOtzDriver.OutputNotWritten, !step.empty());
    EXPECT_TRUE(hooks_.Has("ExportPlansToPdf(1,0,1)"));
  }
  // The history plan, in a folder that cannot hold it.
  hooks_.notWritten.clear();
  gGlobal.AutoHistory = true;
  fs::RemoveTree(gFolders.HistoryFolder);
  test::WriteBytes(tmp_.File("Storico"), "a file where the folder should be");
  RunOtzRequest(false, 0);
  EXPECT_TRUE(gOtzDriver.OutputNotWritten);
  const std::vector<std::string> messages = ui::Scripted().Texts(ui::Shown::kMessage);
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                          [](const std::string& m) { return m.find("Storico/PT_") != std::string::npos; }));
  // The next request starts afresh.
  gGlobal.AutoHistory = false;
  RunOtzRequest(false, 0);
  EXPECT_FALSE(gOtzDriver.OutputNotWritten);
}

TEST_F(OtzRequest, WithoutTheSettingsOnlyTheTotalsAndTheCommandsFollowTheRun) {
  hooks_.grouped = true;
  RunOtzRequest(false, 0);
  EXPECT_EQ(hooks_.Only(kAfterRun), Calls({"ShowOtzTotals", "SetOtzControlsEnabled(1)", "EnableResultCommands(1)"}));
  EXPECT_TRUE(HistoryFiles().empty());
}

TEST_F(OtzRequest, TheBarSawFilesOnlyWhenItsButtonIsThere) {
  gGlinou.ExportEveryRun = true;
  hooks_.grouped = true;
  RunOtzRequest(false, 0);
  EXPECT_EQ(hooks_.Only(kAfterRun),
            Calls({"ShowOtzTotals", "SetOtzControlsEnabled(1)", "EnableResultCommands(1)", "SetGroupRowsChecked(1)",
                   "ExportAllResults", "SetGroupRowsChecked(1)"}));
}

TEST_F(OtzRequest, ACancelledKindDialogRunsNothingAndWritesNoFile) {
  AllAfterRunSteps();
  gSysParams.SelectedOtzKind = 4;
  gSysParams.CoverageLevel = 1;
  RunOtzRequest(false, 5);  // no dialog chooses: cancelled
  EXPECT_EQ(engine_.Calls(), 0u);
  EXPECT_EQ(hooks_.Only(kAfterRun), Calls({"SetOtzControlsEnabled(1)", "EnableResultCommands(1)"}));
  EXPECT_FALSE(hooks_.Has("ShowOtzResults"));
  EXPECT_TRUE(HistoryFiles().empty());
  EXPECT_EQ(gSysParams.SelectedOtzKind, 4);
  EXPECT_EQ(gSysParams.CoverageLevel, 1);
}

// A run that a check stopped optimised nothing: it writes none of the files
// of a run (history plan, exports, saw files, remnants, PDF, the materials
// table with the stock's new materials), and those of the last run stay as
// they were; an order of one material or of several.
TEST_F(OtzRequest, ARunRefusedByACheckWritesNoFileOfARun) {
  gSysParams.AutoUpdateMaterials = true;
  const std::string table = GetArchiveFilePath("Materiali." + GetMaterialsTableExt());
  for (const bool several : {false, true}) {
    SCOPED_TRACE(several ? "two materials" : "one material");
    hooks_.calls.clear();
    engine_.Clear();
    AllAfterRunSteps();
    OrderRow(1, "A", "50", "1000", "1000");  // 50 m2 for 20 panels of 2 m2 ...
    if (several) {
      OrderRow(2, "B", "1", "100", "100");
      StockRow(2, "B", "5", "2000", "1000");
    }
    ui::Scripted().QueueAnswer(ui::kNo);  // ... and No to going on
    RunOtzRequest(false, 0);
    EXPECT_EQ(engine_.Calls(), 0u);
    EXPECT_EQ(hooks_.Only(kAfterRun), Calls({"ShowOtzTotals", "SetOtzControlsEnabled(1)", "EnableResultCommands(1)"}));
    EXPECT_TRUE(HistoryFiles().empty());
    EXPECT_FALSE(fs::FileExists(table)) << "the stock's new materials were added to the table";
    EXPECT_FALSE(gOtzDriver.OutputNotWritten);
  }
}

// The stock's new materials go into the materials table at the run: a table
// that cannot be written is a file of the run not written.
TEST_F(OtzRequest, ANewMaterialThatTheTableCannotKeepIsAFileNotWritten) {
  gSysParams.AutoUpdateMaterials = true;
  const std::string table = GetArchiveFilePath("Materiali." + GetMaterialsTableExt());
  for (const bool writable : {true, false}) {
    SCOPED_TRACE(writable ? "table written" : "table not written");
    if (!writable) {
      fs::DeleteFile(table);
      fs::CreateDirectories(table);  // no file can take its place
    }
    ui::Scripted().Clear();
    engine_.Clear();
    RunOtzRequest(false, 0);
    EXPECT_GT(engine_.Calls(), 0u);
    EXPECT_EQ(fs::FileExists(table), writable);
    EXPECT_EQ(gOtzDriver.OutputNotWritten, !writable);
    const std::vector<std::string> messages = ui::Scripted().Texts(ui::Shown::kMessage);
    EXPECT_EQ(std::any_of(messages.begin(), messages.end(),
                          [&table](const std::string& m) { return m.find(table) != std::string::npos; }),
              !writable);
  }
}

TEST_F(OtzRequest, KindAndLevelAreTheUsersAgainAfterTheRequest) {
  gSysParams.SelectedOtzKind = 4;
  gSysParams.CoverageLevel = 1;
  std::int64_t kindDuringRun = -1;
  SetScOttzDialog([&kindDuringRun] {
    kindDuringRun = gSysParams.SelectedOtzKind;
    gOtzVal.RunOtzKind = 0;
    gSysParams.CoverageLevel = 2;
    return true;
  });
  RunOtzRequest(false, 5);
  EXPECT_EQ(kindDuringRun, 5);
  EXPECT_EQ(engine_.kinds.at(0), 0);
  EXPECT_EQ(gSysParams.SelectedOtzKind, 4);
  EXPECT_EQ(gSysParams.CoverageLevel, 1);
}

TEST_F(OtzRequest, AQuickRunTakesTheKindOfTheModeAndKeepsNoHistory) {
  gGlobal.AutoHistory = true;
  RunOtzRequest(true, 0);
  EXPECT_EQ(engine_.kinds, std::vector<std::int64_t>({0}));
  EXPECT_TRUE(HistoryFiles().empty());
  EXPECT_FALSE(hooks_.Has("StoreDrawingOptions"));
}

TEST_F(OtzRequest, ARefusedRightChangesNothing) {
  hooks_.grant = false;
  AllAfterRunSteps();
  gMainGrids.StringGrid_ord.SetCell(2, 1, " a ");  // a check would upper-case it
  const auto stock = Cells(gMainGrids.StringGrid_pan);
  const auto order = Cells(gMainGrids.StringGrid_ord);
  RunOtzRequest(false, 0);
  EXPECT_EQ(hooks_.calls, Calls({"CheckModuleAccess(1,1,1)"}));
  EXPECT_EQ(Cells(gMainGrids.StringGrid_pan), stock);
  EXPECT_EQ(Cells(gMainGrids.StringGrid_ord), order);
  EXPECT_EQ(engine_.Calls(), 0u);
  EXPECT_TRUE(fs::ListFiles(tmp_.Path()).empty());
}

TEST_F(OtzRequest, DecliningTheRunAfterAFailedCheckGivesTheGridsBackAsTheyWere) {
  AllAfterRunSteps();
  GridData& order = gMainGrids.StringGrid_ord;
  gSysParams.SplitBigPieces = 2;
  gSysParams.SplitOverlap = 10;
  gSysParams.PanelsNeededMode = true;  // stock rows without a quantity get 1
  // Lower-case materials with blanks, a piece the check splits, a row
  // without a number, a piece too large for the stock of its material that
  // cannot be split (left to the run) and a size that is no number.
  order.SetCell(2, 1, " a");
  OrderRow(2, "a", "1", "100", "100");
  OrderRow(3, "a ", "2", "3000", "100");
  OrderRow(4, "B", "1", "100", "100");
  order.SetCell(0, 4, "");
  StockRow(3, "A", "", "500", "500");
  StockRow(4, "B", "1", "abc", "5");
  const auto stock = Cells(gMainGrids.StringGrid_pan);
  const auto before = Cells(order);
  RunOtzRequest(false, 0);  // the question is answered No
  const auto shown = ui::Scripted().shown;
  ASSERT_GE(shown.size(), 2u);
  EXPECT_NE(shown[shown.size() - 2].text.find("Dati numerici errati"), std::string::npos);
  EXPECT_EQ(shown.back().text, "Vuoi effettuare lo stesso l'ottimizzazione?");
  EXPECT_TRUE(gDataChecks.OrderRowsSplit);
  EXPECT_TRUE(hooks_.Has("RefreshGridTotals"));
  EXPECT_EQ(Cells(gMainGrids.StringGrid_pan), stock);
  EXPECT_EQ(Cells(order), before);
  EXPECT_EQ(engine_.Calls(), 0u);
  EXPECT_FALSE(hooks_.Has("SetOtzControlsEnabled(0)"));
  EXPECT_FALSE(hooks_.Has("ExportPlansToPdf(1,0,1)"));
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(OtzRequest, GoingOnAfterAFailedCheckAllowsThirtyIncompleteIterations) {
  // No stock of ZZ: never produced, whether its row comes first or last.
  for (const int row : {2, 1}) {
    SCOPED_TRACE(row);
    engine_.Clear();
    hooks_.calls.clear();
    ui::Scripted().Clear();
    SmallJob();
    OrderRow(row, "ZZ", "1", "100", "100");
    if (row == 1) OrderRow(2, "A", "10", "100", "100");
    engine_.steps = {{false}};
    ui::Scripted().QueueAnswer(ui::kYes);
    RunOtzRequest(false, 0);
    EXPECT_TRUE(gOtzDriver.OtzDataCheckFailed);
    EXPECT_EQ(engine_.Calls(), 31u);
    // The run reports the pieces not produced on the view that lists them.
    EXPECT_TRUE(hooks_.Has("SelectResultView(3)"));
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).back(), "Attenzione. Ci sono pezzi non prodotti");
    bool zzListed = false;
    for (const TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) zzListed |= GetMaterialName(n->MatId) == "ZZ";
    EXPECT_TRUE(zzListed);
  }
}

TEST_F(OtzRequest, AnEmptyStockGridIsFilledFirstWhenTheSearchIsAvailable) {
  hooks_.stockSearch = true;
  gMainGrids.StringGrid_pan.SetCell(0, 1, "");  // a code alone does not count
  for (int c = 1; c < gMainGrids.StringGrid_pan.ColCount(); ++c) gMainGrids.StringGrid_pan.SetCell(c, 1, "");
  hooks_.onCall = [](const std::string& call) {
    if (call == "FillStockFromMaterials") {
      GridData& g = gMainGrids.StringGrid_pan;
      g.SetCell(2, 1, "A"), g.SetCell(3, 1, "20"), g.SetCell(4, 1, "2000"), g.SetCell(gColumns.PanColH, 1, "1000");
    }
  };
  RunOtzRequest(false, 0);
  EXPECT_EQ(hooks_.IndexOf("FillStockFromMaterials"), 1);
  EXPECT_EQ(engine_.Calls(), 1u);

  // Stock in row 2: nothing is filled.
  hooks_.calls.clear();
  GridData& g = gMainGrids.StringGrid_pan;
  for (int c = 0; c < g.ColCount(); ++c) g.SetCell(c, 2, g.Cell(c, 1)), g.SetCell(c, 1, "");
  RunOtzRequest(false, 0);
  EXPECT_FALSE(hooks_.Has("FillStockFromMaterials"));
}

TEST_F(OtzRequest, TheGridsAreCompactedAndNumberedAndTheAvailabilitySetsThePanelsNeeded) {
  GridData& order = gMainGrids.StringGrid_ord;
  OrderRow(3, "A", "40", "500", "500");
  order.SetCell(0, 3, "");
  // The empty row 2 fails the check ("non ha il codice materiale"): the
  // user goes on.
  ui::Scripted().QueueAnswer(ui::kYes);
  RunOtzRequest(false, 0);
  EXPECT_EQ(order.Cell(2, 2), "A");  // row 3 moved up over the empty row 2
  EXPECT_EQ(order.Cell(3, 2), "40");
  EXPECT_EQ(order.Cell(0, 2), "2");
  // 10 pieces of 0.01 m2 and 40 of 0.25 m2 on panels of 2 m2: 5.05, five
  // and one more.
  EXPECT_EQ(gOtzDriver.OtzPanelsNeeded, 6);
}

TEST_F(OtzRequest, TheAvailabilityWindowCountsTheActiveRowsAfterASuccessfulCheck) {
  OrderRow(2, "*2", "100", "500", "500");  // inactive: 25 m2 not asked for
  gMainGrids.StringGrid_ord.SetCell(0, 2, "*2");
  gMainGrids.StringGrid_ord.SetCell(2, 2, "A");
  int shown = 0;
  SetRiepilWindow([&shown] { ++shown; });
  CheckStockAvailability(true);
  EXPECT_EQ(shown, 1);
  // 10 pieces of 0.01 m2 on panels of 2 m2: one panel.
  EXPECT_EQ(gRiepil.RiepilTotalNeeded, 1);
  EXPECT_EQ(gOtzDriver.OtzPanelsNeeded, 0);  // only a run sets it

  // A piece of a material without stock: the check's message, no window.
  OrderRow(3, "Z", "1", "100", "100");
  CheckStockAvailability(true);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(ui::Scripted().shown.empty());
  SetRiepilWindow(nullptr);
}

TEST_F(OtzRequest, AStopOrCloseDuringTheRunEndsItWithItsAfterRunStepsThenTheWindowCloses) {
  AllAfterRunSteps();
  // The close arrives while an engine pumps the window's events.
  engine_.script = [](std::int64_t n) {
    if (n == 1) RequestOtzStop(true);
    return EngineStep{true, n == 0 ? 60000 : 50000};
  };
  RunOtzRequest(false, 0);
  EXPECT_EQ(engine_.Calls(), 2u);
  EXPECT_EQ(SumPlanArea(gListe.ScrapList, 1), 60000);  // the one finished after the stop is not kept
  EXPECT_EQ(hooks_.calls.back(), "CloseMainWindow");
  EXPECT_TRUE(hooks_.Has("ExportPlansToPdf(1,0,1)"));
  // A closing window starts no other request.
  hooks_.calls.clear();
  RunOtzRequest(false, 0);
  EXPECT_TRUE(hooks_.calls.empty());
}

// The long steps after the engines (here the result display, made to take a
// second) are followed by a pass of the window's events, so Stop and repaints
// answer there too; outside a request those steps never handle events, since
// the commands that use them must not be entered again.
TEST_F(OtzRequest, TheStepsAfterTheEnginesHandleEventsWhenDueAndOnlyInARequest) {
  ui::Scripted().onProcessEvents = [this] { hooks_.calls.push_back("events"); };
  hooks_.onCall = [this](const std::string& call) {
    if (call == "ShowOtzResults") clock_.Advance(1000);
  };
  RunOtzRequest(false, 0);
  const int shown = hooks_.IndexOf("ShowOtzResults");
  ASSERT_GE(shown, 0);
  ASSERT_LT(shown + 1, static_cast<int>(hooks_.calls.size()));
  EXPECT_EQ(hooks_.calls[static_cast<std::size_t>(shown) + 1], "events");

  hooks_.calls.clear();
  clock_.Advance(1000);
  PumpEventsBetweenStages();
  EXPECT_TRUE(hooks_.calls.empty());
  ui::Scripted().onProcessEvents = nullptr;
}

TEST_F(OtzRequest, AnErrorDuringTheRunLeavesNoTemporaryFileAndTheCommandsBack) {
  const double coverage = gSysParams.Coverage;
  gSysParams.SelectedOtzKind = 1;
  engine_.script = [](std::int64_t) {
    if (gOtzDriver.OtzStrategy == 6) throw std::runtime_error("disk full");
    return EngineStep{true, 60000};
  };
  EXPECT_THROW(RunOtzRequest(false, 4), std::runtime_error);
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_EQ(hooks_.calls.back(), "SetOtzControlsEnabled(1)");
  EXPECT_EQ(gSysParams.SelectedOtzKind, 1);
  EXPECT_EQ(gSysParams.Coverage, coverage);
  EXPECT_FALSE(gOtzDriver.RequestRunning);
  // The next request runs.
  engine_.script = nullptr;
  RunOtzRequest(false, 0);
  EXPECT_EQ(engine_.kinds.back(), 0);
}

TEST_F(OtzRequest, AParameterSetOfTheMaterialIsReadForTheRun) {
  gGlobal.ReadMatParams = true;
  gSysParams.Kerf = 7;
  ASSERT_TRUE(WriteSystemParams(GetArchiveFilePath("A.poc")));
  gSysParams.Kerf = 5;
  RunOtzRequest(false, 0);
  EXPECT_EQ(gOtzDriver.MatParamsFile, "A");
  EXPECT_TRUE(hooks_.Has("ApplyCustomPanelWords"));
  // The set stays in force after the run.
  EXPECT_EQ(gSysParams.Kerf, 7);
}

// With "Leggere i parametri del materiale ad ogni ottimizzazione" a run takes
// the material's own set whole and within the limits of the parameters
// window, or not at all: a set that does not read whole or holds a value
// outside those limits is named with its line, and no run starts, the grids
// and the parameters in force as they were. A person is told how to mend it,
// and once the set holds the parameters in force ("Salva parametri
// materiale") the run goes on them; a job nobody watches has the set and its
// line in its log.
TEST_F(OtzRequest, AMaterialsSetNotWholeOrOutsideTheLimitsStartsNoRun) {
  struct Case {
    const char* name;
    bool bars;
    std::size_t line;  // the line changed (from 1), 0 for none
    const char* text;
    std::size_t cutAfter;  // the set stops inside the line after these, 0: whole
    bool nobody;
  };
  const Case cases[] = {
      {"panels, a blade of 400", false, 9, "400", 0, false},
      {"bars, a blade of 400", true, 9, "400", 0, false},
      {"panels, a trim of -10", false, 3, "-10", 0, false},
      {"bars, a number that does not read", true, 11, "x", 0, false},
      {"panels, cut short", false, 0, "", 50, false},
      {"panels, a blade of 400, nobody in front", false, 9, "400", 0, true},
      {"bars, cut short, nobody in front", true, 0, "", 50, true},
  };
  gGlobal.ReadMatParams = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gGlobal.LinearMode = c.bars;
    gGlobal.PanelMode = !c.bars;
    ClearGrid(gMainGrids.StringGrid_ord, 0);
    ClearGrid(gMainGrids.StringGrid_pan, 0);
    Layout();
    OrderRow(1, "A", "10", "100", "100");
    StockRow(1, "A", "20", "2000", "1000");
    // The set as the parameters window saves one, then damaged.
    gSysParams.Kerf = 7;
    std::vector<std::string> lines = WriteSystemParamsLines();
    if (c.line > 0) lines[c.line - 1] = c.text;
    std::string text = test::CrLf(lines);
    if (c.cutAfter > 0) {
      lines.resize(c.cutAfter);
      text = test::CrLf(lines) + "1";
    }
    const std::string set = tmp_.File(c.bars ? "A.poL" : "A.poc");
    test::WriteBytes(set, text);
    gSysParams.Kerf = 51;  // the parameters in force
    fs::DeleteFile(GetErrorLogPath());
    ui::Scripted().Clear();
    hooks_.calls.clear();
    engine_.Clear();
    gMessages.ToErrorLog = c.nobody;
    const auto stock = Cells(gMainGrids.StringGrid_pan);
    const auto order = Cells(gMainGrids.StringGrid_ord);

    RunOtzRequest(false, 0);
    EXPECT_EQ(engine_.Calls(), 0u);
    EXPECT_TRUE(hooks_.Only(kAfterRun).empty());
    EXPECT_TRUE(gOtzDriver.MatParamsRefused);
    EXPECT_EQ(gOtzDriver.MatParamsFile, "A") << "the parameters window saves the material's set under it";
    EXPECT_EQ(gSysParams.Kerf, 51);
    EXPECT_EQ(Cells(gMainGrids.StringGrid_pan), stock);
    EXPECT_EQ(Cells(gMainGrids.StringGrid_ord), order);
    EXPECT_EQ(test::ReadBytes(set), text);
    const std::string named = set + (c.line > 0 ? ", riga " + std::to_string(c.line) : "");
    if (c.nobody) {
      EXPECT_TRUE(ui::Scripted().shown.empty()) << ui::Scripted().shown.front().text;
      const std::string logged = test::ReadBytes(GetErrorLogPath());
      EXPECT_NE(logged.find("Lavoro automatico non eseguito, file di impostazioni danneggiato: " + named + "\r\n"),
                std::string::npos)
          << logged;
      continue;
    }
    const std::vector<std::string> shown = ui::Scripted().Texts(ui::Shown::kMessage);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("ERRORE: Ottimizzazione non eseguita: i parametri del materiale ", 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find(": " + named + ". Correggere il file"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("\"Salva parametri materiale\""), std::string::npos) << shown[0];

    // Mended by the parameters window: the set holds the parameters in force.
    ASSERT_TRUE(WriteSystemParams(set));
    RunOtzRequest(false, 0);
    EXPECT_FALSE(gOtzDriver.MatParamsRefused);
    EXPECT_GT(engine_.Calls(), 0u);
    EXPECT_EQ(gSysParams.Kerf, 51);
  }
  gMessages.ToErrorLog = false;
}

// ---- End of the run

TEST_F(OtzRequest, TheLockAfterARunFollowsThePolicy) {
  gAccess.AccessAfterOptPolicy = 1;
  FinishOtzRun();
  EXPECT_EQ(hooks_.Only({"ShowHelpTab", "EnableMainMenus(0)", "AccessLogin(1)", "EnableMainMenus(1)",
                         "SetCurrentMainTab(2)"}),
            Calls({"ShowHelpTab", "EnableMainMenus(0)", "AccessLogin(1)", "EnableMainMenus(1)",
                   "SetCurrentMainTab(2)"}));
  hooks_.calls.clear();
  gAccess.AccessAfterOptPolicy = 2;  // the pause option of the kind dialog is off
  FinishOtzRun();
  EXPECT_FALSE(hooks_.Has("AccessLogin(1)"));
  EXPECT_EQ(ui::Scripted().beeps, 2);
}

TEST_F(OtzRequest, NoMessageOfUnproducedPiecesAfterARunWithoutAResult) {
  AddNode(gListe.OrderPieceList, kSortNone, 10, 10, 1, 1, 0, 0, 0, 1, 0, 0, 0);
  gOtzVal.NoResultFlag = true;
  FinishOtzRun();
  EXPECT_FALSE(hooks_.Has("SelectResultView(3)"));
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty());
}

// ---- Labels of the results

class ResultLabels : public test::OtzJob {
 protected:
  void SetUp() override {
    OtzJob::SetUp();
    GridData& t = gMainGrids.StringGrid_TgRis;
    t.SetSize(gColumns.RisColCount, 6);
    t.SetCell(0, 0, "Cod.");
    const char* rows[][3] = {{"3", "400", "300"}, {"7", "500", "300"}, {"9", "500", "200"}};
    for (int r = 1; r <= 3; ++r) {
      t.SetCell(0, r, rows[r - 1][0]);
      t.SetCell(4, r, FormatDimB(std::stoll(rows[r - 1][1])));
      t.SetCell(gColumns.RisColH, r, FormatDimB(std::stoll(rows[r - 1][2])));
    }
    t.SetRow(0);
  }
  static void HitRegion(std::uint8_t kind, std::int64_t id1, std::int64_t id2) {
    gGrafic.PlanHitRegions[0] = PlanHitRegion{0, 0, 100, 100, id1, id2, kind};
  }
};

TEST_F(ResultLabels, TheActiveRowLabelNeedsARow) {
  PrintActiveResultRowLabel();
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).back(), "ERRORE: Riga attiva tabella vuota");
  gMainGrids.StringGrid_TgRis.SetRow(2);
  PrintActiveResultRowLabel();
  ASSERT_TRUE(hooks_.Has("ShowLabelPrinting(1)"));
  EXPECT_EQ(hooks_.labelGrid.RowCount(), 2);
  EXPECT_EQ(hooks_.labelGrid.Cell(0, 0), "Cod.");
  EXPECT_EQ(hooks_.labelGrid.Cell(0, 1), "7");
}

TEST_F(ResultLabels, AClickOnThePlanPrintsTheLabelOfItsItemAsTheModeAllows) {
  struct Case {
    std::int32_t mode;
    std::uint8_t kind;
    std::int64_t id1, id2;
    int view;   // plan table view shown, -1 none
    int row;    // row printed, 0 none
  };
  const std::vector<Case> cases = {
      {1, kHitPiece, 9, 0, 1, 3},
      {1, kHitRemnant, 500, 300, -1, 0},  // mode 1: pieces only
      {2, kHitRemnant, 500, 300, 0, 2},   // the first row of the same two sizes
      {2, kHitScrap, 500, 200, -1, 0},
      {3, kHitScrap, 500, 200, 4, 3},
      {3, kHitScrap, 600, 200, 4, 0},     // no such row
      {1, kHitPiece, 8, 0, 1, 0},         // no such piece
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " kind " + std::to_string(c.kind) + " " + std::to_string(c.id1));
    hooks_.calls.clear();
    gMainGrids.StringGrid_TgRis.SetRow(0);
    gGlobal.LabelPrintMode = c.mode;
    HitRegion(c.kind, c.id1, c.id2);
    LabelPlanItemAt(50, 50);
    EXPECT_EQ(hooks_.Has("ShowPlanTableView(" + std::to_string(c.view) + ")"), c.view >= 0);
    EXPECT_EQ(hooks_.Has("ShowLabelPrinting(1)"), c.row > 0);
    if (c.row > 0) {
      EXPECT_EQ(gMainGrids.StringGrid_TgRis.Row(), c.row);
    }
  }
}

TEST_F(ResultLabels, LabelKindsByTheLabelMode) {
  const bool expected[4][4] = {
      // kind 0..3 for modes 0..3
      {false, false, false, false},
      {false, true, false, false},
      {false, true, true, false},
      {false, true, true, true},
  };
  for (int mode = 0; mode < 4; ++mode) {
    gGlobal.LabelPrintMode = mode;
    for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(LabelKindEnabled(kind), expected[mode][kind]) << mode << kind;
  }
}

// ---- The real engines on small jobs

class OtzRealRun : public test::OtzJob {
 protected:
  void SetUp() override {
    OtzJob::SetUp();
    RealEnginesOnASmallBudget();
    gGlobal.AutoHistory = true;
  }
  // Every piece placed once inside its plan's panel.
  void ExpectEveryPieceProduced(std::int64_t pieces) {
    EXPECT_EQ(gListe.OrderPieceList, nullptr);
    EXPECT_EQ(CountNodes(gListe.PlacedPieceList), pieces);
    for (const TPlanNode* p = gListe.PlacedPieceList; p; p = p->Next) {
      const TPlanNode* u = FindPlanNode(gListe.UsedPanelList, p->PlanKey);
      ASSERT_NE(u, nullptr);
      EXPECT_LE(p->X + p->NetL, u->NetL);
      EXPECT_LE(p->Y + p->NetW, u->NetW);
    }
    EXPECT_TRUE(TempFiles().empty());
    EXPECT_FALSE(ui::Scripted().Texts(ui::Shown::kMessage).size() > 0 &&
                 ui::Scripted().Texts(ui::Shown::kMessage).back() == "Attenzione. Ci sono pezzi non prodotti");
  }
};

// A run by hand whose every piece is left unproduced (the only panels of
// a negative quantity or too short, "Si" to every question) writes none of
// the files of a run, as an unattended run: no PDF, no history copy, no
// export; the end of the run says there are pieces not produced.
TEST_F(OtzRealRun, ARunThatProducedNoPieceWritesNoFileOfARun) {
  gGlinou.ExportEveryRun = true;
  gGlobal.AutoPdf = true;
  gGlinou.StockTableUpdate = 3;
  StockRow(1, "A", "-2", "2000", "1000");
  StockRow(2, "A", "1", "150", "100");
  StockRow(3, "A", "1", "100", "150");
  OrderRow(1, "A", "2", "600", "400");
  for (int i = 0; i < 6; ++i) ui::Scripted().QueueAnswer(ui::kYes);
  RunOtzRequest(false, 0);
  EXPECT_TRUE(gOtzDriver.OtzEngineRan);
  EXPECT_EQ(gListe.PlacedPieceList, nullptr);
  EXPECT_FALSE(SolutionPlacedPieces());
  for (const char* step : {"ExportPlansToPdf(1,0,1)", "ExportAllResults", "UpdateRemnantsInMaterialsTable"})
    EXPECT_FALSE(hooks_.Has(step)) << step;
  EXPECT_TRUE(fs::ListFiles(gFolders.HistoryFolder).empty());
  const std::vector<std::string> messages = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Attenzione. Ci sono pezzi non prodotti");

  // The same settings, a piece produced: the files are written.
  hooks_.calls.clear();
  ui::Scripted().Clear();
  StockRow(1, "A", "2", "2000", "1000");
  RunOtzRequest(false, 0);
  EXPECT_TRUE(SolutionPlacedPieces());
  EXPECT_TRUE(hooks_.Has("ExportPlansToPdf(1,0,1)"));
  EXPECT_TRUE(hooks_.Has("ExportAllResults"));
  EXPECT_EQ(fs::ListFiles(gFolders.HistoryFolder).size(), 3u);
}

TEST_F(OtzRealRun, ASmallPanelJobWithEveryKind) {
  OrderRow(1, "MDF", "8", "600", "400", "S");
  OrderRow(2, "MDF", "12", "300", "200", "S");
  OrderRow(3, "MDF", "4", "1000", "500");
  StockRow(1, "MDF", "10", "2800", "2070");
  gGrids.Totals.OrderTotalPieces = 24;
  for (std::int64_t kind : {0, 1, 3, 4}) {
    SCOPED_TRACE(kind);
    FreeSolutionLists(true);
    RunOtzRequest(false, kind);
    ExpectEveryPieceProduced(24);
    EXPECT_GE(CountNodes(gListe.UsedPanelList), 1);
  }
  // A "PT_" plan of three files per request (the stamps of one second may
  // coincide: the later one replaces the earlier).
  EXPECT_GE(fs::ListFiles(gFolders.HistoryFolder).size(), 3u);
}

TEST_F(OtzRealRun, ASmallBarJobWithEveryKind) {
  BarMode();
  OrderRow(1, "ALU", "10", "1200");
  OrderRow(2, "ALU", "15", "800");
  OrderRow(3, "ALU", "7", "450");
  StockRow(1, "ALU", "20", "6000");
  gGrids.Totals.OrderTotalPieces = 32;
  for (std::int64_t kind : {0, 2, 3, 4}) {
    SCOPED_TRACE(kind);
    FreeSolutionLists(true);
    RunOtzRequest(false, kind);
    ExpectEveryPieceProduced(32);
  }
  RunOtzRequest(true, 2);  // "Rapida" in bar mode
  ExpectEveryPieceProduced(32);
}

// A blade of 100 and two pieces of 80 on a bar of 6000 with three of 1500:
// the check warns of the blade, and the five cuts stay five (two of them
// were counted as one with the pieces between them): the totals add up to
// the bar, each cut counted once, and no cut lies on a piece.
TEST_F(OtzRealRun, ABladeWiderThanAPieceIsWarnedOfAndEachCutCountedOnce) {
  BarMode();
  gSysParams.Kerf = 100;
  OrderRow(1, "ALU", "2", "80");
  OrderRow(2, "ALU", "3", "1500");
  StockRow(1, "ALU", "5", "6000");
  gGrids.Totals.OrderTotalPieces = 5;
  RunOtzRequest(false, 0);
  ExpectEveryPieceProduced(5);
  const std::vector<std::string> notices = ui::Scripted().Texts(ui::Shown::kNotice);
  EXPECT_EQ(std::count(notices.begin(), notices.end(),
                       "Attenzione: La lama \xE8 pi\xF9 larga di un pezzo della commessa (riga 1)"),
            1);
  for (const TPlanNode* c = gListe.CutList; c; c = c->Next) {
    EXPECT_EQ(c->NetL, 100);
    for (const TPlanNode* p = gListe.PlacedPieceList; p; p = p->Next)
      EXPECT_FALSE(p->X < c->X + c->NetL && c->X < p->X + p->NetL) << "a cut at " << c->X << " on a piece at " << p->X;
  }
  ShowOtzTotals(false);
  EXPECT_EQ(gSummary.UsedStock, "6,000 m");
  EXPECT_EQ(gSummary.PiecesQty, "4,660 m");
  EXPECT_EQ(gSummary.CutsA, "0,500 m");
  EXPECT_EQ(gSummary.RemnantsA, "0,840 m");
  SwitchResultView(kViewCuts, -1);
  EXPECT_EQ(gSummary.TableTotals, "Totale: 5 Tagli     ");
}

// A 0 typed in a size cell shows blank. The check names the row before the
// run, in both modes; going on, the row is listed among the pieces not
// produced and its pieces count in that list's totals.
TEST_F(OtzRealRun, ASizeOfZeroTypedByHandIsNamedAndCountedAmongThePiecesNotProduced) {
  for (const bool bars : {false, true}) {
    SCOPED_TRACE(bars ? "bars" : "panels");
    FreeSolutionLists(true);
    ui::Scripted().Clear();
    gMessages.HasLastError = false;  // the same error again, not a repeat
    gMainGrids.StringGrid_ord = GridData();
    gMainGrids.StringGrid_pan = GridData();
    gOtzRun.OtzOrderLastRow = gOtzRun.OtzStockLastRow = 0;
    if (bars) {
      BarMode();
    } else {
      Layout();
    }
    OrderRow(1, "MDF", "4", "600", "400");
    OrderRow(2, "MDF", "2", bars ? "" : "400", "");
    StockRow(1, "MDF", "10", "2800", "2070");
    gGrids.Totals.OrderTotalPieces = 6;
    ui::Scripted().QueueAnswer(ui::kYes);
    RunOtzRequest(false, 0);
    const std::vector<std::string> messages = ui::Scripted().Texts(ui::Shown::kMessage);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "ERRORE: Il pezzo della commessa alla riga 2 ha dimensioni nulle o negative.");
    EXPECT_EQ(messages.back(), "Attenzione. Ci sono pezzi non prodotti");
    SwitchResultView(kViewUnproducedPieces, -1);
    const GridData& shown = gMainGrids.StringGrid_RisTot;
    EXPECT_EQ(shown.Cell(1, 1), "Rif 2");
    EXPECT_EQ(shown.Cell(3, 1), "2");
    EXPECT_EQ(gSummary.TableTotals, bars ? "Totale: 2 Pz      0 m" : "Totale: 2 Pz      0 mq");
  }
}

// Stock for part of a row: the pieces left over were cut from no panel, so
// their row among the pieces not produced names no panel, no size of one and
// no plan, whichever engine ran and whether grouped or not.
TEST_F(OtzRealRun, PiecesNotProducedNameNoPanelOrPlan) {
  struct Case {
    bool bars;
    std::int64_t kind;
  };
  for (const Case c : {Case{false, 0}, Case{false, 1}, Case{true, 0}, Case{true, 2}}) {
    SCOPED_TRACE((c.bars ? "bars, kind " : "panels, kind ") + std::to_string(c.kind));
    FreeSolutionLists(true);
    ui::Scripted().Clear();
    gMainGrids.StringGrid_ord = GridData();
    gMainGrids.StringGrid_pan = GridData();
    gOtzRun.OtzOrderLastRow = gOtzRun.OtzStockLastRow = 0;
    if (c.bars) {
      BarMode();
      OrderRow(1, "ALU", "20", "1000");
      StockRow(1, "ALU", "1", "3000");
    } else {
      Layout();
      OrderRow(1, "MDF", "5", "600", "600");
      StockRow(1, "MDF", "1", "1000", "1000");
    }
    gGrids.Totals.OrderTotalPieces = c.bars ? 20 : 5;
    ui::Scripted().QueueAnswer(ui::kYes);  // too little stock: go on
    RunOtzRequest(false, c.kind);
    ASSERT_NE(gListe.OrderPieceList, nullptr);
    ASSERT_NE(gListe.PlacedPieceList, nullptr);
    for (const bool group : {true, false}) {
      gResultViews.GroupRows = group;
      SwitchResultView(kViewUnproducedPieces, -1);
      const GridData& shown = gMainGrids.StringGrid_RisTot;
      EXPECT_EQ(shown.Cell(1, 1), "Rif 1");
      EXPECT_EQ(shown.Cell(gColumns.RisColMisure, 1), "") << group;
      EXPECT_EQ(shown.Cell(gColumns.RisColPanel, 1), group ? "-0-" : "0");
      EXPECT_EQ(shown.Cell(gColumns.RisColPanelDesc, 1), "") << group;
    }
    std::string totals;
    const GridData printed = PrintedPieceView(kViewUnproducedPieces, totals);
    EXPECT_EQ(printed.Cell(gColumns.RisColMisure, 1), "");
    EXPECT_EQ(printed.Cell(gColumns.RisColPanelDesc, 1), "");
  }
}

// "Carica i pezzi non prodotti": each row goes back to the order with what its
// order row held besides reference, material, quantity and sizes (rotation,
// notes, colour), a row the run could not read as it was; so a piece that may
// turn fits again the offcut it fits only turned.
TEST_F(OtzRealRun, PiecesNotProducedGoBackToTheOrderAsTheirRowsWere) {
  for (const bool bars : {false, true}) {
    SCOPED_TRACE(bars ? "bars" : "panels");
    FreeSolutionLists(true);
    ui::Scripted().Clear();
    gMainGrids.StringGrid_ord = GridData();
    gMainGrids.StringGrid_pan = GridData();
    gOtzRun.OtzOrderLastRow = gOtzRun.OtzStockLastRow = 0;
    GridData& order = gMainGrids.StringGrid_ord;
    const auto& col = gColumns;
    if (bars) {
      BarMode();
      OrderRow(1, "ALU", "5", "1000");
      OrderRow(2, "ALU", "2", "700");
      OrderRow(3, "ALU", "due", "500");
      StockRow(1, "ALU", "1", "3000");
    } else {
      Layout();
      OrderRow(1, "MDF", "4", "900", "450", "S");
      OrderRow(2, "MDF", "2", "800", "400");
      OrderRow(3, "MDF", "due", "500", "300", "S");
      StockRow(1, "MDF", "1", "1000", "1000");
    }
    const std::string notes[] = {"lucida", "opaca", "grezza"};
    const std::string colours[] = {"255", "", "65280"};
    for (int r = 1; r <= 3; ++r) {
      order.SetCell(col.OrdColNote, r, notes[r - 1]);
      order.SetCell(col.OrdColColour, r, colours[r - 1]);
    }
    gGrids.Totals.OrderTotalPieces = 6;
    for (int i = 0; i < 3; ++i) ui::Scripted().QueueAnswer(ui::kYes);  // the row not read, too little stock
    RunOtzRequest(false, 0);
    ASSERT_NE(gListe.OrderPieceList, nullptr);
    SwitchResultView(kViewUnproducedPieces, -1);
    const GridData listed = gMainGrids.StringGrid_RisTot;
    const int rows = GetGridLastFilledRow(listed, 3);
    ASSERT_GE(rows, 2);

    // The changed order is not saved before its rows give way.
    ui::Scripted().answers.clear();
    ui::Scripted().QueueAnswer(ui::kNo);
    ReturnResultViewToInput();

    int notRead = 0;
    for (int r = 1; r <= rows; ++r) {
      const std::string reference = order.Cell(1, r);
      notRead += reference == "Rif 3";
      SCOPED_TRACE(reference);
      const int from = reference == "Rif 1" ? 1 : reference == "Rif 2" ? 2 : 3;
      EXPECT_EQ(reference, listed.Cell(1, r));
      EXPECT_EQ(order.Cell(3, r), listed.Cell(3, r));
      EXPECT_EQ(order.Cell(col.OrdColNote, r), notes[from - 1]);
      EXPECT_EQ(order.Cell(col.OrdColColour, r), colours[from - 1]);
      if (!bars) {
        EXPECT_EQ(order.Cell(col.OrdColRot, r), from == 2 ? "" : "S");
      }
    }
    EXPECT_EQ(notRead, 1);
    EXPECT_TRUE(IsGridRowEmpty(order, rows + 1));
    if (bars) continue;
    // An offcut that holds the first piece only turned, and one for the second.
    GridData& stock = gMainGrids.StringGrid_pan;
    stock = GridData();
    Layout();
    StockRow(1, "MDF", "1", "500", "950");
    StockRow(2, "MDF", "1", "850", "450");
    for (int r = 1; r <= rows; ++r)
      if (order.Cell(1, r) == "Rif 3") order.SetCell(0, r, "*" + std::to_string(r));
    ui::Scripted().Clear();
    EXPECT_TRUE(CheckOrderMaterials(stock, order));
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), std::vector<std::string>{});
  }
}

// Answering No to the stock-area question stops the run before any engine:
// nothing was tried, so nothing is reported as not produced.
TEST_F(OtzRequest, NoToTooLittleStockEndsTheRunWithoutThePiecesNotProducedMessage) {
  StockRow(1, "A", "1", "200", "200");  // room for four of the ten pieces
  ui::Scripted().QueueAnswer(ui::kNo);
  RunOtzRequest(false, 0);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm),
            std::vector<std::string>{"I Pannelli a disposizione non sono sufficienti per evadere la commessa del "
                                     "materiale A. Continuo?"});
  EXPECT_EQ(engine_.Calls(), 0u);
  EXPECT_FALSE(hooks_.Has("SelectResultView(3)"));
  for (const std::string& text : ui::Scripted().Texts(ui::Shown::kMessage))
    EXPECT_NE(text, "Attenzione. Ci sono pezzi non prodotti");
}

// A quantity typed as letters: the check names the cell and asks; going on,
// the row, which no engine could make, is listed as typed with the pieces
// not produced, and the end of the run says there are some.
TEST_F(OtzRequest, AnUnreadableQuantityIsNamedAndListedAmongThePiecesNotProduced) {
  BarMode();
  SmallJob();
  OrderRow(2, "A", "abc", "300");
  gMainGrids.StringGrid_ord.SetCell(3, 0, "Numero");
  ui::Scripted().QueueAnswer(ui::kYes);
  RunOtzRequest(false, 0);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm),
            std::vector<std::string>{"Vuoi effettuare lo stesso l'ottimizzazione?"});
  EXPECT_GT(engine_.Calls(), 0u);
  const std::vector<std::string> messages = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_FALSE(messages.empty());
  // Named once, and never without its place.
  EXPECT_EQ(messages.front(), "ERRORE: Dati numerici errati: Commessa, riga 2, colonna \"Numero\" = \"abc\"");
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                          [](const std::string& t) { return t.find("Dati numerici errati") != std::string::npos; }),
            1);
  EXPECT_EQ(messages.back(), "Attenzione. Ci sono pezzi non prodotti");
  EXPECT_TRUE(hooks_.Has("SelectResultView(3)"));

  SwitchResultView(kViewUnproducedPieces, -1);
  const GridData& table = gMainGrids.StringGrid_RisTot;
  int row = 1;
  while (row < table.RowCount() && table.Cell(0, row) != "2") ++row;
  ASSERT_LT(row, table.RowCount()) << "row 2 is not among the pieces not produced";
  EXPECT_EQ(table.Cell(2, row), "A");
  EXPECT_EQ(table.Cell(3, row), "abc");
  EXPECT_EQ(table.Cell(4, row), "300");
}

// An order row whose quantity was left out or does not read, first, in the
// middle or last, and a stock row whose quantity does not read: each is
// named in the run's message; going on, each order row is listed with the
// pieces not produced in the window, the printed list of the PDF and the
// rows the export writes, in both modes.
TEST_F(OtzRequest, ARowWithoutAQuantityIsNamedWhereverItStands) {
  struct Case {
    const char* name;
    std::vector<int> blank;  // order rows without a quantity
    int due;                 // an order row of quantity "due", 0 for none
    bool stockDue;           // the stock's second row of quantity "due"
  } cases[] = {
      {"first", {1}, 0, false},
      {"middle", {3}, 0, false},
      {"last", {5}, 0, false},
      {"middle and last, one of text", {2, 5}, 4, false},
      {"first and last, and the stock", {1, 5}, 0, true},
  };
  for (const bool bars : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (bars ? ", bars" : ", panels"));
      FreeSolutionLists(true);
      ResetAllUnits();
      ui::Scripted().Clear();
      OtzJob::SetUp();
      engine_.Install();
      engine_.steps = {{true, 20000}};
      if (bars) BarMode();
      GridData& order = gMainGrids.StringGrid_ord;
      order.SetCell(3, 0, "Numero");
      gMainGrids.StringGrid_pan.SetCell(3, 0, "Numero");
      for (int r = 1; r <= 5; ++r) OrderRow(r, "A", "2", std::to_string(100 + r), "100");
      for (const int r : c.blank) order.SetCell(3, r, "");
      if (c.due) order.SetCell(3, c.due, "due");
      StockRow(1, "A", "20", "2000", "1000");
      if (c.stockDue) StockRow(2, "A", "due", "2000", "1000");
      std::vector<int> unread = c.blank;
      if (c.due) unread.push_back(c.due);
      std::sort(unread.begin(), unread.end());

      ui::Scripted().QueueAnswer(ui::kYes);
      RunOtzRequest(false, 0);
      const std::vector<std::string> messages = ui::Scripted().Texts(ui::Shown::kMessage);
      ASSERT_FALSE(messages.empty());
      std::string named = "ERRORE: ";
      for (const int r : unread)
        named += std::string(r == unread.front() ? "" : "\n") + "Dati numerici errati: Commessa, riga " +
                 std::to_string(r) + ", colonna \"Numero\" = \"" + (r == c.due ? "due" : "") + "\"";
      if (c.stockDue)
        named += std::string("\nDati numerici errati: ") + (bars ? "Profili" : "Pannelli") +
                 ", riga 2, colonna \"Numero\" = \"due\"";
      EXPECT_EQ(messages.front(), named);
      EXPECT_EQ(messages.back(), "Attenzione. Ci sono pezzi non prodotti");

      // The window.
      SwitchResultView(kViewUnproducedPieces, -1);
      const GridData& table = gMainGrids.StringGrid_RisTot;
      std::vector<int> listed;
      for (int r = 1; r <= ResultGridLastRow(table); ++r)
        if (table.Cell(3, r).empty() || table.Cell(3, r) == "due") listed.push_back(std::stoi(table.Cell(0, r)));
      std::sort(listed.begin(), listed.end());
      EXPECT_EQ(listed, unread) << "the window, and the rows the export writes";
      // The list printed in the PDF.
      PreparePrintedPieceLists(true);
      std::vector<int> printed;
      for (const auto& row : gGrafic.UnproducedRows) printed.push_back(std::stoi(row.at(0)));
      std::sort(printed.begin(), printed.end());
      EXPECT_EQ(printed, unread);
    }
  }
}

// A piece without an area, left out of the run by the check the person went
// on from, is among the pieces not produced, and the end of the run says so.
TEST_F(OtzRequest, APieceOfSizeZeroLeftOutByTheCheckIsAmongThePiecesNotProduced) {
  OrderRow(2, "A", "1", "0", "300");
  ui::Scripted().QueueAnswer(ui::kYes);
  RunOtzRequest(false, 0);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm),
            std::vector<std::string>{"Vuoi effettuare lo stesso l'ottimizzazione?"});
  EXPECT_GT(engine_.Calls(), 0u);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).back(), "Attenzione. Ci sono pezzi non prodotti");
  SwitchResultView(kViewUnproducedPieces, -1);
  const GridData& table = gMainGrids.StringGrid_RisTot;
  int row = 1;
  while (row < table.RowCount() && table.Cell(0, row) != "2") ++row;
  ASSERT_LT(row, table.RowCount()) << "row 2 is not among the pieces not produced";
  EXPECT_EQ(table.Cell(3, row), "1");
  EXPECT_EQ(table.Cell(4, row), "0");
}

}  // namespace
}  // namespace talvem
