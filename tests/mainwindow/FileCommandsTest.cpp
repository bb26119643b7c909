/*
 * Drives the main window's list-file commands (save, open, append, naming, recent plans, row
 * merging, import and material colours) through the globals they share: the two grids in
 * gMainGrids, the current names and change flags in gCurrentFiles, and the hooks in
 * gPgmFilesHooks. The fixture replaces the file dialog hook with a queue of scripted picks and
 * records each request as a Choice, while the scripted UI answers questions from its own queue and
 * keeps every message and question shown. Each test arranges grids and flags, queues picks and
 * answers, calls one command and then checks the grids, the written file lines, the names, flags
 * and dialogs. Tests that loop over cases call ResetAllUnits, clear the scripted UI and call SetUp
 * again, so no state from a previous case reaches the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgDatiCommessa.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgSceltaFile.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Texts the scripted UI has shown, split by kind, in the order they appeared; they gather until
// the scripted UI is cleared.
std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }
std::vector<std::string> Questions() { return ui::Scripted().Texts(ui::Shown::kQuestion); }

// The commands read and write these two global grids directly, so the tests fill and inspect the
// same objects.
GridData& Stock() { return gMainGrids.StringGrid_pan; }
GridData& Order() { return gMainGrids.StringGrid_ord; }

// Holds the arguments of one file dialog request, so tests can check its title, default name,
// filter, extension, folder and whether it was a save dialog.
struct Choice {
  std::string title, defaultName, filter, extension, folder;
  bool saveMode = false;
};

class FileCommands : public ::testing::Test {
 protected:
  // The archive folder setting is what the dialog receives as its folder (the first test expects
  // it verbatim), while the tests pass full paths under the temp "Archivi" directory. Material
  // table updates are off, so reads and saves write no table unless a test turns them on.
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = ".Archivi";
    fs::CreateDirectory(tmp_.File("Archivi"));
    gSysParams.AutoUpdateMaterials = false;
    Layout();
    // Stands in for the file dialog: it records every request, then takes the front pick. An empty
    // queue or an empty pick returns false as a cancel, and the empty pick is removed. Otherwise
    // the pick goes to gSceltaFile.LastChosenFile, where the commands read the chosen path.
    // Example: picks {"", "A.pnl"} make the first request cancel and the second return true with
    // "A.pnl".
    gPgmFilesHooks.ChooseFile = [this](const std::string& title, const std::string&, const std::string& defaultName,
                                       bool saveMode, const std::string&, const std::string& filter,
                                       const std::string& extension, const std::string& folder) {
      choices_.push_back({title, defaultName, filter, extension, folder, saveMode});
      if (picks_.empty() || picks_.front().empty()) {
        if (!picks_.empty()) picks_.pop_front();
        return false;
      }
      gSceltaFile.LastChosenFile = picks_.front();
      picks_.pop_front();
      return true;
    };
  }
  // Column counts depend on the mode, so this runs again after any mode change, before the grids
  // are sized to 10 rows.
  void Layout() {
    SetGridColumnLayout();
    SetPanelWords();
    Stock().SetSize(gColumns.PanColCount, 10);
    Order().SetSize(gColumns.OrdColCount, 10);
  }
  // Bar mode is linear mode with panel mode off; the layout must be rebuilt because the column set
  // differs.
  void BarMode() {
    gGlobal.LinearMode = true;
    gGlobal.PanelMode = false;
    Layout();
  }
  // Full path of a file in the temp archive directory.
  std::string Archive(const std::string& name) const { return tmp_.File("Archivi/" + name); }
  // The next file choice picks the name; an empty name cancels it.
  void Pick(const std::string& name) { picks_.push_back(name); }

  // Texts are placed from column 0: code, description, material, quantity, first and second size,
  // then two empty cells.
  static void StockRow(int r, const std::string& code, const std::string& desc, const std::string& material,
                       const std::string& qty, const std::string& l, const std::string& h) {
    Stock().SetRowTexts(r, {code, desc, material, qty, l, h, "", ""});
  }
  // The code cell gets the row number; note and colour follow the two sizes and an empty cell,
  // which places the note in gColumns.OrdColNote as the order test reads it back.
  static void OrderRow(int r, const std::string& ref, const std::string& material, const std::string& qty,
                       const std::string& l, const std::string& h, const std::string& note = "",
                       const std::string& colour = "") {
    Order().SetRowTexts(r, {std::to_string(r), ref, material, qty, l, h, "", note, colour});
  }
  static std::vector<std::string> Row(const GridData& g, int r) { return g.RowTexts(r); }
  // A file that cannot be read gives no lines, so size checks fail cleanly instead of the test
  // dereferencing an empty result.
  std::vector<std::string> FileLines(const std::string& path) const {
    auto lines = ReadTextLines(path);
    return lines ? *lines : std::vector<std::string>{};
  }

  // Temp folder that serves as the data folder of each test.
  test::TempFolder tmp_;
  // Names the dialog hook hands out, front first.
  std::deque<std::string> picks_;
  // Every dialog request, in order, recorded by the hook.
  std::vector<Choice> choices_;
};

// ---- Saving and reading back

TEST_F(FileCommands, SaveAsWritesTheStockGridAsAGridFileAndMakesItCurrent) {
  // Two rows with a quantity; the other eight rows of the grid are empty and are expected to stay
  // out of the file.
  StockRow(1, "1", "Fondo", "ROVERE", "2", "2800", "2070");
  StockRow(2, "2", "Ripiano", "NOCE", "5", "2440", "1220");
  gCurrentFiles.StockFileName = "Magazzino.pnl";
  gCurrentFiles.StockModified = true;
  gDatiCommessa.OrderTitle = "Cucina";
  Pick(Archive("Scorte.pnl"));

  // The current name is only the dialog's default; the pick decides where the file goes.
  EXPECT_TRUE(SaveStockFileAs());

  ASSERT_EQ(choices_.size(), 1u);
  const Choice& c = choices_[0];
  EXPECT_EQ(c.title, "Salva Pannelli");
  EXPECT_EQ(c.defaultName, "Magazzino.pnl");
  EXPECT_TRUE(c.saveMode);
  EXPECT_EQ(c.filter, "Pannelli |*.pnl");
  EXPECT_EQ(c.extension, "pnl");
  EXPECT_EQ(c.folder, ".Archivi");

  // Version, rows, columns, the four order-data lines, then the cells row by row.
  const std::vector<std::string> lines = FileLines(Archive("Scorte.pnl"));
  ASSERT_EQ(lines.size(), 7u + 2u * 8u);
  EXPECT_EQ(lines[0], "21");
  EXPECT_EQ(lines[1], "2");
  EXPECT_EQ(lines[2], "8");
  EXPECT_EQ(lines[3], "Cucina");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.begin() + 15),
            (std::vector<std::string>{"1", "Fondo", "ROVERE", "2", "2800", "2070", "", ""}));
  EXPECT_EQ(lines[15 + 1], "Ripiano");

  // After a save the chosen path becomes the name and the label, and the change flag is cleared.
  EXPECT_EQ(gCurrentFiles.StockFileName, Archive("Scorte.pnl"));
  EXPECT_EQ(gCurrentFiles.StockFileLabel, Archive("Scorte.pnl"));
  EXPECT_FALSE(gCurrentFiles.StockModified);
}

TEST_F(FileCommands, OpenReplacesAndAppendAddsAfterTheLastRowWithAQuantity) {
  // Sizes written with thousands dots check that they are read back exactly as written.
  StockRow(1, "1", "Fondo", "ROVERE", "2", "2.800", "2.070");
  StockRow(2, "*2", "Ripiano", "NOCE", "5", "2.440", "1.220");
  Pick(Archive("Scorte.pnl"));
  ASSERT_TRUE(SaveStockFileAs());

  // An unrelated row left in the grid, which "Apri" must replace rather than merge into.
  Stock().ClearAll();
  StockRow(1, "7", "Vecchio", "FAGGIO", "1", "100", "100");
  Pick(Archive("Scorte"));  // read with the extension of the list
  // Nothing is modified here, so no save question is asked before the dialog.
  OpenStockFile();
  EXPECT_EQ(Row(Stock(), 1), (std::vector<std::string>{"1", "Fondo", "ROVERE", "2", "2.800", "2.070", "", ""}));
  EXPECT_EQ(Stock().Cell(0, 2), "*2") << "a deactivated row keeps its code";
  EXPECT_EQ(Stock().Cell(1, 2), "Ripiano");
  // Only the two rows of the file remain after the open.
  EXPECT_TRUE(Stock().Cell(1, 3).empty());
  EXPECT_EQ(gCurrentFiles.StockFileName, Archive("Scorte.pnl"));
  EXPECT_FALSE(gCurrentFiles.StockModified);
  EXPECT_EQ(choices_.back().title, "Pannelli da utilizzare");
  EXPECT_FALSE(choices_.back().saveMode);
  // The open dialog offers the current list name as its default.
  EXPECT_EQ(choices_.back().defaultName, Archive("Scorte.pnl"));

  // Append places the file's rows after the last row with a quantity, here from row 3, renumbering
  // active codes ("1" becomes "3") while the starred row keeps "*2".
  Pick(Archive("Scorte.pnl"));
  AppendStockFile();
  EXPECT_EQ(Row(Stock(), 3), (std::vector<std::string>{"3", "Fondo", "ROVERE", "2", "2.800", "2.070", "", ""}));
  EXPECT_EQ(Stock().Cell(0, 4), "*2");
  EXPECT_EQ(Stock().Cell(1, 4), "Ripiano");
  EXPECT_TRUE(gCurrentFiles.StockModified) << "an appended list is unsaved work";
  EXPECT_EQ(gCurrentFiles.StockFileName, Archive("Scorte.pnl")) << "a later Salva writes the merged list there";
  // Append asks nothing, even though its rows leave the list changed.
  EXPECT_TRUE(Questions().empty());
}

// Expects the headers hook first, then the totals and photo refresh, then the column widths.
TEST_F(FileCommands, TheStockHeadersAreSetBeforeTheListIsReadAndTheWindowRefreshedAfter) {
  StockRow(1, "1", "Fondo", "ROVERE", "2", "2800", "2070");
  Stock().SetCell(gColumns.PanColNote, 1, "nota");
  Pick(Archive("Scorte.pnl"));
  ASSERT_TRUE(SaveStockFileAs());

  std::vector<std::string> calls;
  // With only five columns, the note column survives the read only because the headers hook widens
  // the grid before the cells are filled.
  Stock().SetSize(5, 10);  // narrower than the list
  gPgmFilesHooks.SetStockGridHeaders = [&] {
    calls.push_back("headers");
    Stock().SetColCount(gColumns.PanColCount);
  };
  gPgmFilesHooks.RefreshStockTotalsAndPhoto = [&] { calls.push_back("totals"); };
  gPgmFilesHooks.FitStockGridColumns = [&] { calls.push_back("widths"); };
  Pick(Archive("Scorte.pnl"));
  OpenStockFile();
  EXPECT_EQ(calls, (std::vector<std::string>{"headers", "totals", "widths"}));
  // The note sits past the fifth column, so it proves the headers were set before reading.
  EXPECT_EQ(Stock().Cell(gColumns.PanColNote, 1), "nota");
}

TEST_F(FileCommands, TheOrderDataComeWithOpenAndNotWithOpenAndAppend) {
  OrderRow(1, "Anta", "ROVERE", "2", "700", "400", "nota");
  // Order data in the order title, operator, date and notes.
  gDatiCommessa = {"Cucina Rossi", "Mario", 45000, "consegna|"};
  Pick(Archive("Cucina.ord"));
  ASSERT_TRUE(SaveOrderFileAs());
  // The caption uses the file's bare name even though the dialog returned a full path.
  EXPECT_EQ(gCurrentFiles.OrderCaptionSuffix, " [Cucina] ") << "the name, not the path the dialog gave";
  EXPECT_EQ(choices_[0].title, "Salva Commessa di Lavorazione");
  EXPECT_EQ(choices_[0].filter, "Commesse |*.ord");
  EXPECT_EQ(choices_[0].extension, "ord");

  // Different order data before the append, to see whether the append replaces them.
  gDatiCommessa = {"Altro lavoro", "Anna", 44000, "altro|"};
  Pick(Archive("Cucina.ord"));
  AppendOrderFile();
  // Append reads the rows but leaves the order data in memory alone.
  EXPECT_EQ(gDatiCommessa.OrderTitle, "Altro lavoro");
  EXPECT_EQ(gDatiCommessa.OrderOperator, "Anna");
  EXPECT_EQ(gDatiCommessa.OrderNotes, "altro|");
  EXPECT_EQ(Order().Cell(1, 2), "Anta");
  // The appended row lands at row 2 and its code is renumbered to match.
  EXPECT_EQ(Order().Cell(0, 2), "2");
  EXPECT_TRUE(gCurrentFiles.OrderModified);
  EXPECT_EQ(choices_.back().title, "Commessa di lavorazione");
  EXPECT_EQ(choices_.back().filter, "Commesse |*.ord");

  // The append left the order changed, so "Apri" asks first; "No" drops that work.
  ui::Scripted().QueueAnswer(ui::kNo);  // the appended rows are given up
  Pick(Archive("Cucina.ord"));
  OpenOrderFile();
  EXPECT_EQ(gDatiCommessa.OrderTitle, "Cucina Rossi");
  EXPECT_EQ(gDatiCommessa.OrderOperator, "Mario");
  EXPECT_DOUBLE_EQ(gDatiCommessa.OrderDate, 45000);
  EXPECT_EQ(gDatiCommessa.OrderNotes, "consegna|");
  // "Apri" replaces the rows: the appended row 2 is gone and the order data come from the file.
  EXPECT_TRUE(Order().Cell(1, 2).empty());
  EXPECT_EQ(Order().Cell(gColumns.OrdColNote, 1), "nota");
  EXPECT_FALSE(gCurrentFiles.OrderModified);
  EXPECT_EQ(gCurrentFiles.OrderFileName, Archive("Cucina.ord"));
  EXPECT_EQ(gCurrentFiles.OrderFileLabel, Archive("Cucina.ord"));
  // The result captions name the list as file names are shown: without its
  // folder and extension unless full paths are on.
  EXPECT_EQ(gCurrentFiles.OrderCaptionSuffix, " [Cucina] ");
  // With full paths shown, the caption carries the whole path.
  gGlobal.ShowFullPaths = true;
  SetOrderFileName(Archive("Cucina.ord"));
  EXPECT_EQ(gCurrentFiles.OrderCaptionSuffix, " [" + Archive("Cucina.ord") + "] ");
  gGlobal.ShowFullPaths = false;
}

// In bar mode both the words and the extensions differ from panel mode.
TEST_F(FileCommands, BarModeListsHaveTheirOwnExtensionsAndWords) {
  BarMode();
  StockRow(1, "1", "Barra", "ALLUMINIO", "4", "6000", "");
  Pick(Archive("Barre.Lnl"));
  ASSERT_TRUE(SaveStockFileAs());
  EXPECT_EQ(choices_[0].title, "Salva Profili");
  EXPECT_EQ(choices_[0].filter, "Profili |*.Lnl");
  // A bare name gets the bar-mode order extension.
  SetOrderFileName("Telai");
  EXPECT_EQ(gCurrentFiles.OrderFileName, "Telai.Lrd");
}

TEST_F(FileCommands, AFailedWriteKeepsTheChangeFlagAndShowsTheError) {
  StockRow(1, "1", "Fondo", "ROVERE", "2", "2800", "2070");
  OrderRow(1, "Anta", "ROVERE", "2", "700", "400");
  // The "Manca" folder does not exist, so both writes fail.
  gCurrentFiles.StockFileName = tmp_.File("Manca/Scorte.pnl");
  gCurrentFiles.OrderFileName = tmp_.File("Manca/Cucina.ord");
  gCurrentFiles.StockModified = gCurrentFiles.OrderModified = true;

  // A failed save returns false and keeps the change flag set.
  EXPECT_FALSE(SaveStockList());
  EXPECT_FALSE(SaveOrderList());
  EXPECT_TRUE(gCurrentFiles.StockModified);
  EXPECT_TRUE(gCurrentFiles.OrderModified);
  // The error text ends with the system's reason in parentheses.
  const std::string why = " (No such file or directory)";
  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Salvataggio: " + tmp_.File("Manca/Scorte.pnl") + why,
                                                  "ERRORE: Salvataggio: " + tmp_.File("Manca/Cucina.ord") + why}));
  // A list that already has a name is written without any dialog.
  EXPECT_TRUE(choices_.empty()) << "a list with a name is saved without a dialog";
}

// "Salva" to the current name of a list judges the file again: a name that
// has become a link (symbolic or hard) to a program's file since it was
// chosen writes nothing and keeps the work unsaved.
TEST_F(FileCommands, SaveToTheCurrentNameOfAListThatIsNowALinkToAProgramsFileWritesNothing) {
  // Both lists need rows to save; each case sets one of them as the current list.
  StockRow(1, "1", "Fondo", "ROVERE", "2", "2800", "2070");
  OrderRow(1, "Anta", "ROVERE", "2", "700", "400");
  // Two file names in the archive folder that the save treats as belonging to the program.
  const std::string users = Archive("QelPkey.dat");
  const std::string lang = Archive("Lingua.dat");
  struct Case {
    bool stock;
    std::string target;
    bool hard;
  };
  // Stock and order, symbolic and hard links, over both target names.
  const std::vector<Case> cases = {{true, users, false}, {true, users, true},  {false, users, false},
                                   {false, users, true}, {true, lang, false},  {false, lang, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target + (c.stock ? " stock" : " order") + (c.hard ? " hard" : " symbolic"));
    // Known contents, so the test can see the target was not overwritten.
    test::WriteBytes(c.target, "proprio");
    const std::string list = Archive(c.stock ? "Scorte.pnl" : "Cucina.ord");
    // A link named like the list, pointing at the program's file.
    ASSERT_EQ(c.hard ? ::link(c.target.c_str(), list.c_str()) : ::symlink(c.target.c_str(), list.c_str()), 0);
    (c.stock ? gCurrentFiles.StockFileName : gCurrentFiles.OrderFileName) = c.stock ? "Scorte.pnl" : "Cucina.ord";
    gCurrentFiles.StockModified = gCurrentFiles.OrderModified = true;
    ui::Scripted().Clear();
    gMessages.HasLastError = false;  // the same error again is shown again
    // The refused save returns false with no dialog and the work still unsaved.
    EXPECT_FALSE(c.stock ? SaveStockList() : SaveOrderList());
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: File riservato al programma, non scritto: " + list});
    EXPECT_EQ(test::ReadBytes(c.target), "proprio");
    EXPECT_TRUE(c.stock ? gCurrentFiles.StockModified : gCurrentFiles.OrderModified);
    EXPECT_TRUE(choices_.empty());
    ::unlink(list.c_str());
  }
  // An ordinary list of that name is written.
  ASSERT_TRUE(SaveStockList());
  EXPECT_EQ(FileLines(Archive("Scorte.pnl")).at(1), "1");
}

// Two ways to back out of "Salva con nome" without touching the current name, flag or file.
TEST_F(FileCommands, ACancelledChoiceOrARefusedOverwriteChangesNothing) {
  StockRow(1, "1", "Fondo", "ROVERE", "2", "2800", "2070");
  test::WriteBytes(Archive("Scorte.pnl"), "old");
  gCurrentFiles.StockFileName = "Magazzino.pnl";
  gCurrentFiles.StockModified = true;

  // An empty pick cancels the dialog.
  Pick("");
  EXPECT_FALSE(SaveStockFileAs());
  Pick(Archive("Scorte.pnl"));
  // The pick names an existing file; "No" to the overwrite question stops the save.
  ui::Scripted().QueueAnswer(ui::kNo);
  EXPECT_FALSE(SaveStockFileAs());
  EXPECT_EQ(Questions(), (std::vector<std::string>{"Confermi riscrittura " + Archive("Scorte.pnl") + "?"}));
  EXPECT_EQ(test::ReadBytes(Archive("Scorte.pnl")), "old");
  EXPECT_EQ(gCurrentFiles.StockFileName, "Magazzino.pnl");
  EXPECT_TRUE(gCurrentFiles.StockModified);

  Pick("");
  // A cancelled order choice returns false and leaves both grids unchanged.
  EXPECT_FALSE(ChooseAndLoadOrder(false));
  EXPECT_EQ(Stock().Cell(1, 1), "Fondo");
  EXPECT_FALSE(gCurrentFiles.OrderModified);
}

// Files that do not exist: the load reports the path and leaves grid, name and flag unchanged.
TEST_F(FileCommands, AnUnreadableChoiceIsReportedAndTheGridKept) {
  StockRow(1, "1", "Fondo", "ROVERE", "2", "2800", "2070");
  OrderRow(1, "Anta", "ROVERE", "2", "700", "400");
  gCurrentFiles.StockFileName = "Magazzino.pnl";
  Pick(Archive("Manca.pnl"));
  // Missing file: the load reports it and returns false.
  EXPECT_FALSE(ChooseAndLoadStockFile(true));
  Pick(Archive("Manca.ord"));
  EXPECT_FALSE(ChooseAndLoadOrder(false));

  EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Impossibile leggere " + Archive("Manca.pnl"),
                                                  "ERRORE: Impossibile leggere " + Archive("Manca.ord")}));
  EXPECT_EQ(Stock().Cell(1, 1), "Fondo");
  EXPECT_EQ(Order().Cell(1, 1), "Anta");
  EXPECT_EQ(gCurrentFiles.StockFileName, "Magazzino.pnl");
  // A failed load does not mark the list as changed.
  EXPECT_FALSE(gCurrentFiles.StockModified);
  EXPECT_TRUE(gCurrentFiles.OrderFileName.empty());
}

// A grid of result rows (gColumns.RisColCount columns) saved with no effect on the current list
// names.
TEST_F(FileCommands, AResultViewIsSavedAsAStockListOrAsAnOrderWithoutChangingTheCurrentNames) {
  GridData offcuts(gColumns.RisColCount, 5);
  offcuts.SetRowTexts(1, {"1", "Sfrido", "ROVERE", "1", "800", "600"});
  gCurrentFiles.StockFileName = "Magazzino.pnl";
  StockRow(1, "1", "Fondo", "ROVERE", "2", "2800", "2070");

  Pick(Archive("Sfridi.pnl"));
  // With 4 the dialog is the stock one, with 1 the order one, as the checks below expect.
  EXPECT_TRUE(SaveResultViewAs(offcuts, 4));
  EXPECT_EQ(choices_[0].title, "Salva Pannelli");
  EXPECT_EQ(choices_[0].filter, "Pannelli |*.pnl");
  // A result view has no name of its own to offer as the default.
  EXPECT_TRUE(choices_[0].defaultName.empty());
  EXPECT_EQ(gCurrentFiles.StockFileName, "Magazzino.pnl");

  // Read back with "Apri ed aggiungi" the offcuts join the stock.
  Pick(Archive("Sfridi.pnl"));
  // The offcut row joins the stock after row 1 and gets code "2".
  AppendStockFile();
  EXPECT_EQ(Stock().Cell(1, 1), "Fondo");
  EXPECT_EQ(Row(Stock(), 2), (std::vector<std::string>{"2", "Sfrido", "ROVERE", "1", "800", "600", "", ""}));

  Pick(Archive("Prodotti.ord"));
  EXPECT_TRUE(SaveResultViewAs(offcuts, 1));
  EXPECT_EQ(choices_.back().title, "Salva Commessa");
  EXPECT_EQ(choices_.back().filter, "Commesse |*.ord");
  EXPECT_TRUE(fs::FileExists(Archive("Prodotti.ord")));
  // Saving a view as an order sets no order name.
  EXPECT_TRUE(gCurrentFiles.OrderFileName.empty());
}

// ---- The question before the work of a list is replaced

struct AskCase {
  // Label shown by SCOPED_TRACE.
  const char* what;
  // Value of the stock change flag before "Apri".
  bool modified;
  std::string currentName;          // of the stock list
  std::vector<int> answers;         // the save question, then any overwrite question
  std::vector<std::string> picks;   // archive names; "" cancels
  bool opened;                      // the command went on and read the other list
  bool modifiedAfter;
  std::vector<std::string> titles;  // the file choices, in order
  std::string savedFile;            // the work written here, if anywhere
};

// "Apri" on a changed stock list asks to save; the list is read only when the work was saved or
// given up and the file was then chosen.
TEST_F(FileCommands, OpeningAStockListAsksFirstAndStopsUnlessTheWorkIsSavedOrGivenUp) {
  const std::string open = "Pannelli da utilizzare";
  const std::string saveAs = "Salva Pannelli";
  // The last case names a file in a missing folder, so the save fails, no dialog opens and the
  // work stays.
  const std::vector<AskCase> cases = {
      {"no changes", false, "", {}, {"Altro.pnl"}, true, false, {open}, ""},
      {"No", true, "Lavoro.pnl", {ui::kNo}, {"Altro.pnl"}, true, false, {open}, ""},
      // Given up for a list that was then not chosen: the work stays, unsaved.
      {"No, choice cancelled", true, "Lavoro.pnl", {ui::kNo}, {""}, false, true, {open}, ""},
      {"Si with a name", true, "Lavoro.pnl", {ui::kYes}, {"Altro.pnl"}, true, false, {open}, "Lavoro.pnl"},
      {"Si, name chosen", true, "", {ui::kYes}, {"Nuovo.pnl", "Altro.pnl"}, true, false, {saveAs, open},
       "Nuovo.pnl"},
      {"Si, dialog cancelled", true, "", {ui::kYes}, {""}, false, true, {saveAs}, ""},
      {"Si, overwrite refused", true, "", {ui::kYes, ui::kNo}, {"Altro.pnl"}, false, true, {saveAs}, ""},
      {"Annulla", true, "Lavoro.pnl", {ui::kCancel}, {}, false, true, {}, ""},
      {"Si, write failed", true, "Manca/Lavoro.pnl", {ui::kYes}, {}, false, true, {}, ""},
  };
  // Each case starts from reset units, an empty scripted UI and a fresh fixture, so no names,
  // flags, answers or picks carry over.
  for (const AskCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllUnits();
    ui::Scripted().Clear();
    SetUp();
    choices_.clear();
    picks_.clear();
    // The list to open, then the work in the grid.
    StockRow(1, "1", "Altro", "NOCE", "1", "500", "500");
    // Writes the file to open straight to disk, with no dialog, before the work in the grid
    // replaces that row.
    SaveGridFile(Stock(), Archive("Altro.pnl"), 3);
    Stock().ClearAll();
    StockRow(1, "1", "Lavoro", "ROVERE", "3", "2800", "2070");
    // An empty current name makes "Si" open "Salva con nome" first.
    gCurrentFiles.StockFileName = c.currentName.empty() ? "" : Archive(c.currentName);
    gCurrentFiles.StockModified = c.modified;
    for (int a : c.answers) ui::Scripted().QueueAnswer(a);
    for (const std::string& p : c.picks) Pick(p.empty() ? "" : Archive(p));

    OpenStockFile();

    // Only a changed list is asked about.
    if (c.modified)
      EXPECT_EQ(Questions().at(0), "Vuoi salvare le modifiche fatte alla tabella dei Pannelli?");
    else
      EXPECT_TRUE(Questions().empty());
    EXPECT_EQ(Stock().Cell(1, 1), c.opened ? "Altro" : "Lavoro");
    EXPECT_EQ(gCurrentFiles.StockModified, c.modifiedAfter);
    std::vector<std::string> titles;
    for (const Choice& ch : choices_) titles.push_back(ch.title);
    EXPECT_EQ(titles, c.titles);
    if (!c.savedFile.empty()) {
      const std::vector<std::string> lines = FileLines(Archive(c.savedFile));
      ASSERT_GT(lines.size(), 8u);
      EXPECT_EQ(lines[8], "Lavoro");
    }
    // Every queued answer was used: no question was skipped and none was left over.
    EXPECT_EQ(ui::Scripted().unanswered, 0);
  }
}

// A list cut short (its head announces 3 rows, it holds 1 and a part) is
// refused whole, naming the file, by "Apri" and "Apri ed aggiungi" of both
// lists: the grid, the list's name, its unsaved changes, the order data and
// the materials table stay as they were. The same list whole is read.
TEST_F(FileCommands, AListThatDoesNotReadWholeIsRefusedAndChangesNothing) {
  // Each combination of list kind, open or append, and whole or cut-short file.
  for (const bool stock : {true, false}) {
    for (const bool append : {false, true}) {
      for (const bool whole : {false, true}) {
        SCOPED_TRACE(std::string(stock ? "stock" : "order") + (append ? ", append" : ", open") +
                     (whole ? ", whole" : ", cut short"));
        ResetAllUnits();
        ui::Scripted().Clear();
        SetUp();
        // Table updates are on and the table deleted, so its presence after a read shows whether
        // materials were taken from the file.
        gSysParams.AutoUpdateMaterials = true;
        const std::string table = GetArchiveFilePath("Materiali." + GetMaterialsTableExt());
        fs::DeleteFile(table);
        const int cols = stock ? gColumns.PanColCount : gColumns.OrdColCount;
        const std::string file = Archive(stock ? "Corto.pnl" : "Corto.ord");
        // Head: version 21, three rows, the column count, title, operator, date "0" and empty
        // notes.
        std::string text = "21\r\n3\r\n" + std::to_string(cols) + "\r\nAltro lavoro\r\nAnna\r\n0\r\n\r\n";
        // Cut short holds one whole row and three cells of the next; whole holds all three rows.
        const int cells = whole ? 3 * cols : cols + 3;
        // In each row column 2 is the material "NUOVO", column 3 the quantity "1" and every other
        // cell "9".
        for (int i = 0; i < cells; ++i) text += (i % cols == 2 ? "NUOVO" : i % cols == 3 ? "1" : "9") + std::string("\r\n");
        test::WriteBytes(file, text);

        StockRow(1, "1", "Lavoro", "ROVERE", "3", "2800", "2070");
        OrderRow(1, "Anta", "ROVERE", "2", "700", "400");
        gCurrentFiles.StockFileName = Archive("Lavoro.pnl");
        gCurrentFiles.OrderFileName = Archive("Lavoro.ord");
        gCurrentFiles.StockModified = gCurrentFiles.OrderModified = true;
        gDatiCommessa = {"Cucina Rossi", "Mario", 45000, "consegna|"};
        GridData& grid = stock ? Stock() : Order();
        const std::vector<std::vector<std::string>> rowsBefore{Row(grid, 1), Row(grid, 2)};
        // "Apri" asks about the unsaved work first; "Apri ed aggiungi" asks nothing.
        if (!append) ui::Scripted().QueueAnswer(ui::kNo);  // the unsaved work given up for the file
        Pick(file);

        // The comma operator turns the void commands into a value ASSERT_TRUE can take.
        const bool read = stock ? (append ? (AppendStockFile(), true) : (OpenStockFile(), true))
                                : (append ? (AppendOrderFile(), true) : (OpenOrderFile(), true));
        ASSERT_TRUE(read);
        const std::string& name = stock ? gCurrentFiles.StockFileName : gCurrentFiles.OrderFileName;
        const bool modified = stock ? gCurrentFiles.StockModified : gCurrentFiles.OrderModified;
        // A whole file is read: "Apri" fills from row 1, append after the existing row, and only
        // append leaves the list marked as changed.
        if (whole) {
          EXPECT_TRUE(Messages().empty());
          EXPECT_EQ(grid.Cell(2, append ? 2 : 1), "NUOVO");
          EXPECT_EQ(name, file);
          EXPECT_EQ(modified, append);
          // Only the stock case checks the materials table here.
          if (stock) EXPECT_TRUE(fs::FileExists(table));
          continue;
        }
        // The refusal names the file, and every piece of earlier state is expected unchanged.
        EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Dati numerici errati in: " + file}));
        EXPECT_EQ((std::vector<std::vector<std::string>>{Row(grid, 1), Row(grid, 2)}), rowsBefore);
        EXPECT_EQ(name, Archive(stock ? "Lavoro.pnl" : "Lavoro.ord"));
        EXPECT_TRUE(modified) << "the work on screen is still unsaved";
        EXPECT_EQ(gDatiCommessa.OrderTitle, "Cucina Rossi");
        EXPECT_FALSE(fs::FileExists(table)) << "no material of the refused list goes into the table";
      }
    }
  }
}

// "Si" to the order question opens the save dialog; cancelling it stops "Apri".
TEST_F(FileCommands, OpeningAnOrderAsksAboutTheOrderAndStopsWhenTheSaveDialogIsCancelled) {
  OrderRow(1, "Lavoro", "ROVERE", "2", "700", "400");
  // The file to open, written without a dialog before the grid row is replaced by the work.
  SaveGridFile(Order(), Archive("Altro.ord"), 3);
  OrderRow(1, "Anta", "ROVERE", "2", "700", "400");
  gCurrentFiles.OrderModified = true;

  ui::Scripted().QueueAnswer(ui::kYes);
  Pick("");
  OpenOrderFile();
  EXPECT_EQ(Questions(), (std::vector<std::string>{"Vuoi salvare le modifiche fatte sulla commessa?"}));
  ASSERT_EQ(choices_.size(), 1u);
  EXPECT_EQ(choices_[0].title, "Salva Commessa di Lavorazione");
  EXPECT_EQ(Order().Cell(1, 1), "Anta");
  EXPECT_TRUE(gCurrentFiles.OrderModified);

  // With confirmations off the answer is "Si" without a question.
  gMessages.ConfirmationsOff = true;
  // The first pick names the save, the second the order to open.
  Pick(Archive("Anta.ord"));
  Pick(Archive("Altro.ord"));
  OpenOrderFile();
  EXPECT_EQ(Questions().size(), 1u);
  EXPECT_TRUE(fs::FileExists(Archive("Anta.ord")));
  EXPECT_EQ(Order().Cell(1, 1), "Lavoro");
  EXPECT_FALSE(gCurrentFiles.OrderModified);
}

// Rows typed with a reference, a material or a size but no quantity are not
// kept by the list files: every save names them first, and "No" goes back to
// the grid with nothing written; "Si" saves the rows with a quantity.
TEST_F(FileCommands, RowsWithoutAQuantityAreNamedBeforeEverySave) {
  // Panels, then bars; bar mode stays on for the stock and order cases after it.
  for (const bool bars : {false, true}) {
    if (bars) BarMode();
    for (const bool stock : {true, false}) {
      SCOPED_TRACE(std::string(bars ? "bars " : "panels ") + (stock ? "stock" : "order"));
      GridData& g = stock ? Stock() : Order();
      // The grid is emptied so rows from the previous pass do not stay behind.
      ClearGrid(g, 0);
      const std::string h = bars ? "" : "400";
      g.SetRowTexts(1, {"1", "Anta", "ROVERE", "2", "700", h});
      // Rows 2 to 4 have some content but no quantity.
      g.SetRowTexts(2, {"2", "Fianco", "", "", "", ""});
      g.SetRowTexts(3, {"3", "", "NOCE", "", "", ""});
      g.SetRowTexts(4, {"4", "", "", "", "650", ""});
      // Cursor elsewhere, so the jump to the first row without a quantity can be seen.
      g.SetCurrent(1, 1);
      const std::string ext = stock ? GetStockListExt() : GetOrderListExt();
      const std::string file = Archive("Lista." + ext);
      std::string& name = stock ? gCurrentFiles.StockFileName : gCurrentFiles.OrderFileName;
      bool& modified = stock ? gCurrentFiles.StockModified : gCurrentFiles.OrderModified;
      const std::string question = (stock ? gColumns.PanelWordPlural : std::string("Commessa")) +
                                   "\nRighe senza quantit\xE0, che il file non conserva: 2, 3, 4\n"
                                   "Con No si torna alla tabella. Salvare senza queste righe?";
      // The commands of the list under test, chosen by pointer so the same checks serve both
      // lists.
      const auto save = stock ? &SaveStockList : &SaveOrderList;
      const auto saveAs = stock ? &SaveStockFileAs : &SaveOrderFileAs;
      const auto open = stock ? &OpenStockFile : &OpenOrderFile;

      // "Salva" with a name, "Salva con nome", and "Si" to the question of "Apri".
      name = file;
      modified = true;
      // The same question must stop each path: "Salva" with a name, "Salva con nome" and "Apri"
      // answered "Si".
      const std::vector<std::pair<bool, std::function<bool()>>> paths = {
          {false, [&] { return save(); }},
          {false,
           [&] {
             // The pick is queued but the test expects the dialog never to be opened.
             Pick(file);
             return saveAs();
           }},
          {true,  // "Si": save the changes first
           [&] {
             // "Apri" has no result of its own; a cleared flag would mean the save went through.
             open();
             return !modified;
           }}};
      for (const auto& [asked, path] : paths) {
        ui::Scripted().Clear();
        picks_.clear();
        choices_.clear();
        // For "Apri" the first answer is "Si" to saving, then "No" to the question about the rows.
        if (asked) ui::Scripted().QueueAnswer(ui::kYes);
        ui::Scripted().QueueAnswer(ui::kNo);
        EXPECT_FALSE(path());
        EXPECT_FALSE(fs::FileExists(file));
        EXPECT_TRUE(modified);
        EXPECT_TRUE(choices_.empty()) << "neither a name nor a file to open is asked";
        ASSERT_FALSE(Questions().empty());
        EXPECT_EQ(Questions().back(), question);
        // "No" puts the cursor on the quantity cell of row 2.
        EXPECT_EQ(g.Row(), 2) << "back at the first row without a quantity";
        EXPECT_EQ(g.Col(), 3);
      }
      ui::Scripted().QueueAnswer(ui::kYes);
      EXPECT_TRUE(save());
      EXPECT_EQ(FileLines(file)[1], "1") << "said and accepted: the row with a quantity";
      EXPECT_FALSE(modified);
      // Deleted so the next pass can again check the file is not written.
      fs::DeleteFile(file);
    }
  }
}

// ---- Current names and recent plans

TEST_F(FileCommands, ListNamesTakeTheExtensionOfTheMode) {
  // Any extension is replaced by the mode's one.
  SetStockFileName("Magazzino.txt");
  EXPECT_EQ(gCurrentFiles.StockFileName, "Magazzino.pnl");
  SetOrderFileName("Cucina");
  EXPECT_EQ(gCurrentFiles.OrderFileName, "Cucina.ord");
  EXPECT_EQ(gCurrentFiles.OrderFileLabel, "Cucina.ord");
  EXPECT_EQ(gCurrentFiles.OrderCaptionSuffix, " [Cucina] ");
  // A blank or empty name clears name and label; the order caption keeps a single space.
  SetStockFileName("  ");
  SetOrderFileName("");
  EXPECT_TRUE(gCurrentFiles.StockFileName.empty());
  EXPECT_TRUE(gCurrentFiles.StockFileLabel.empty());
  EXPECT_TRUE(gCurrentFiles.OrderFileName.empty());
  EXPECT_EQ(gCurrentFiles.OrderCaptionSuffix, " ");
}

// Setting a plan names both lists after it, updates the recent list and calls the show hook.
TEST_F(FileCommands, APlanNamesTheStockListAndTheOrderAfterItself) {
  int shown = 0;
  gPgmFilesHooks.ShowCurrentFiles = [&] { ++shown; };
  // The plan file exists on disk, which the recent menu checks before showing an entry.
  test::WriteBytes(Archive("Lavoro1.pdt"), "x");
  // A name without an extension gets ".pdt".
  SetCurrentPlanName(Archive("Lavoro1"));

  EXPECT_EQ(gUnits.LastPlanFileR, Archive("Lavoro1.pdt"));
  EXPECT_EQ(GetNthField(gUnits.RecentPlansR, 0), Archive("Lavoro1.pdt"));
  // Without full paths the list names are bare, not in the plan's folder.
  EXPECT_EQ(gCurrentFiles.StockFileName, "Lavoro1.pnl");
  EXPECT_EQ(gCurrentFiles.OrderFileName, "Lavoro1.ord");
  EXPECT_EQ(gCurrentFiles.StockFileLabel, "Piano di Taglio: Lavoro1");
  EXPECT_EQ(gCurrentFiles.OrderFileLabel, "Piano di Taglio: Lavoro1");
  EXPECT_EQ(gCurrentFiles.OrderCaptionSuffix, " [Lavoro1] ");
  EXPECT_EQ(gCurrentFiles.RecentPlanItems[0], Archive("Lavoro1.pdt"));
  EXPECT_TRUE(gCurrentFiles.RecentPlanItemShown[0]);
  EXPECT_TRUE(gCurrentFiles.RecentPlansMenuShown);
  EXPECT_GT(shown, 0);

  // With full paths the lists lie beside the plan.
  gGlobal.ShowFullPaths = true;
  // The newer plan goes first in the recent list; the earlier one moves to index 1.
  SetCurrentPlanName(Archive("Lavoro2.pdt"));
  EXPECT_EQ(gCurrentFiles.StockFileName, Archive("Lavoro2.pnl"));
  EXPECT_EQ(gCurrentFiles.OrderFileName, Archive("Lavoro2.ord"));
  EXPECT_EQ(GetNthField(gUnits.RecentPlansR, 1), Archive("Lavoro1.pdt"));

  // A new plan has no names and no caption suffix; the recent list stays.
  SetCurrentPlanName("");
  EXPECT_TRUE(gUnits.LastPlanFileR.empty());
  EXPECT_TRUE(gCurrentFiles.StockFileName.empty());
  EXPECT_TRUE(gCurrentFiles.OrderFileName.empty());
  EXPECT_TRUE(gCurrentFiles.StockFileLabel.empty());
  EXPECT_TRUE(gCurrentFiles.OrderFileLabel.empty());
  EXPECT_TRUE(gCurrentFiles.OrderCaptionSuffix.empty());
  EXPECT_EQ(GetNthField(gUnits.RecentPlansR, 0), Archive("Lavoro2.pdt"));
}

// The menu takes the first twelve entries of the mode's list and shows those whose file exists.
TEST_F(FileCommands, TheRecentMenuShowsTheFirstTwelvePlansOfTheModeThatExist) {
  std::string list;
  // Fourteen entries, of which only P1, P3, P12 and P13 exist on disk.
  for (int i = 1; i <= 14; ++i) list += "P" + std::to_string(i) + ".pdt|";
  for (int i : {1, 3, 12, 13}) test::WriteBytes(Archive("P" + std::to_string(i) + ".pdt"), "x");
  gUnits.RecentPlansR = list;
  gUnits.RecentPlansL = "Barre.Ldt|";
  int menus = 0;
  gPgmFilesHooks.ShowRecentPlansMenu = [&] { ++menus; };

  UpdateRecentPlansMenu();
  const auto& f = gCurrentFiles;
  EXPECT_EQ(f.RecentPlanItems[0], "P1.pdt");
  EXPECT_EQ(f.RecentPlanItems[1], "P2.pdt") << "a missing file keeps its place, hidden";
  EXPECT_EQ(f.RecentPlanItems[11], "P12.pdt");
  // Only indexes 0, 2 and 11 are shown; P13 exists but lies beyond the twelfth entry.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f.RecentPlanItemShown[i], i == 0 || i == 2 || i == 11) << i;
  EXPECT_TRUE(f.RecentPlansMenuShown);
  EXPECT_EQ(menus, 1);

  // Bar mode has its own list, whose only plan is missing.
  gGlobal.LinearMode = true;
  UpdateRecentPlansMenu();
  EXPECT_EQ(f.RecentPlanItems[0], "Barre.Ldt");
  EXPECT_TRUE(f.RecentPlanItems[1].empty());
  for (bool s : f.RecentPlanItemShown) EXPECT_FALSE(s);
  EXPECT_FALSE(f.RecentPlansMenuShown);
}

// ---- Rows

TEST_F(FileCommands, MergingAddsTheQuantitiesOfRowsThatDifferOnlyInQuantity) {
  // Rows 1 and 2 differ in material case and spacing and in "700,0" against "700", yet are
  // expected to merge; row 3 has a different note and does not.
  OrderRow(1, "Anta", "rovere", "5", "700", "400", "lucida");
  OrderRow(2, "Anta", "ROVERE ", "3", "700,0", "400", "lucida");
  OrderRow(3, "Anta", "ROVERE", "2", "700", "400", "opaca");
  MergeEqualOrderRows();
  // The kept row's material reads "ROVERE": no lower case and no trailing space.
  EXPECT_EQ(Order().Cell(2, 1), "ROVERE");
  // 5 + 3 = 8 on the kept row; row 3 moves up to row 2 and row 3 is left empty.
  EXPECT_EQ(Order().Cell(3, 1), "8");
  EXPECT_EQ(Order().Cell(gColumns.OrdColNote, 2), "opaca");
  EXPECT_EQ(Order().Cell(3, 2), "2");
  EXPECT_TRUE(Order().Cell(1, 3).empty());

  StockRow(1, "1", "Fondo", "ROVERE", "2", "2800", "2070");
  StockRow(2, "2", "Fondo", "ROVERE", "4", "2800", "2070");
  MergeEqualStockRows();
  // 2 + 4 = 6; the code differs, yet the rows merge and row 2 empties.
  EXPECT_EQ(Stock().Cell(3, 1), "6");
  EXPECT_TRUE(Stock().Cell(2, 2).empty());
}

// "Accorpa Pezzi uguali" and "Accorpa Pannelli uguali", panels and bars: a
// deactivated row stays apart and keeps its mark where its row goes, a row
// whose quantity does not read stays to be mended, and the pieces add up to
// what they were.
TEST_F(FileCommands, MergingKeepsEachRowsActivationAndEveryPiece) {
  // Each of four combinations starts from reset units and a fresh fixture.
  for (const bool bars : {false, true}) {
    for (const bool stock : {false, true}) {
      SCOPED_TRACE(std::string(bars ? "bars" : "panels") + (stock ? ", stock" : ", order"));
      ResetAllUnits();
      ui::Scripted().Clear();
      SetUp();
      if (bars) BarMode();
      GridData& g = stock ? Stock() : Order();
      const int second = stock ? gColumns.PanColH : gColumns.OrdColH;
      // Writes cells by column index; the second size only in panel mode.
      const auto row = [&](int r, const std::string& code, const std::string& name, const std::string& qty,
                           const std::string& l) {
        g.SetCell(0, r, code);
        g.SetCell(1, r, name);
        g.SetCell(2, r, "mdf");
        g.SetCell(3, r, qty);
        g.SetCell(4, r, l);
        if (!bars) g.SetCell(second, r, "400");
      };
      // Only rows 1 and 6 are active, readable and equal, so they merge to 2 + 1 = 3.
      row(1, "1", "DoorA", "2", "700");
      row(2, "2", "Side", "5", "720");
      row(3, "*3", "DoorA", "4", "700");
      row(4, "4", "Top", "6", "800");
      row(5, "5", "DoorA", "due", "700");
      row(6, "6", "DoorA", "1", "700");
      // Sums the quantities of active or starred rows, so the totals before and after the merge
      // can be compared.
      const auto pieces = [&g](bool starred) {
        std::int64_t n = 0;
        for (int r = 1; r < g.RowCount(); ++r)
          if (IsStarred(g.Cell(0, r)) == starred) n += ParseIntQuiet(g.Cell(3, r));
        return n;
      };
      const std::int64_t active = pieces(false), inactive = pieces(true);

      if (stock)
        MergeEqualStockRows();
      else
        MergeEqualOrderRows();

      const auto shown = [&g](int r) { return g.Cell(0, r) + " " + g.Cell(1, r) + " " + g.Cell(3, r); };
      EXPECT_EQ(shown(1), "1 DoorA 3");
      EXPECT_EQ(shown(2), "2 Side 5");
      EXPECT_EQ(shown(3), "*3 DoorA 4");
      EXPECT_EQ(shown(4), "4 Top 6");
      EXPECT_EQ(shown(5), "5 DoorA due");
      // Row 6 counts as empty while its code "6" stays in column 0.
      EXPECT_TRUE(IsGridRowEmpty(g, 6));
      EXPECT_EQ(g.Cell(0, 6), "6");
      EXPECT_EQ(pieces(false), active);
      EXPECT_EQ(pieces(true), inactive);
      // The unreadable quantity "due" is reported once and its row left as it was.
      EXPECT_EQ(Messages(), (std::vector<std::string>{"ERRORE: Numero \"due\" errato"}));
    }
  }
}

// Tab-separated files, sizes in metres, read into both grids without dialogs.
TEST_F(FileCommands, TheUnattendedImportFillsBothGrids) {
  gAutoImport.AutoImportStockFile = tmp_.File("pan.txt");
  gAutoImport.AutoImportOrderFile = tmp_.File("ord.txt");
  test::WriteBytes(gAutoImport.AutoImportStockFile, test::CrLf({"Fondo\tROVERE\t2\t2.8\t2.07"}));
  test::WriteBytes(gAutoImport.AutoImportOrderFile, test::CrLf({"Anta\tNOCE\t4\t0.7\t0.4", "Fianco\tNOCE\t2\t0.5\t0.3"}));
  int refreshed = 0;
  gPgmFilesHooks.RefreshStockTotalsAndPhoto = [&] { ++refreshed; };
  gPgmFilesHooks.RefreshOrderTotalsAndPhoto = [&] { ++refreshed; };
  LoadAutoImportStock();
  LoadAutoImportOrder();
  // 2.8 m comes out as "2.800" and the code column is numbered by row.
  EXPECT_EQ(Row(Stock(), 1), (std::vector<std::string>{"1", "Fondo", "ROVERE", "2", "2.800", "2.070", "", ""}));
  EXPECT_EQ(Order().Cell(0, 2), "2");
  EXPECT_EQ(Order().Cell(1, 2), "Fianco");
  // 0.3 m becomes "300" in the second size column of row 2.
  EXPECT_EQ(Order().Cell(5, 2), "300");
  // Each import calls its own refresh hook once.
  EXPECT_EQ(refreshed, 2);
}

// ---- Automatic colours of the materials

struct ColourCase {
  // Label shown by SCOPED_TRACE.
  const char* what;
  // Value of gSysParams.AutoMaterialColours for the case.
  bool setting;
  // Material, quantity and colour code already set (0 none) of each row.
  std::vector<std::tuple<std::string, std::string, int>> rows;
  std::vector<int> expected;  // colour code of each row afterwards (0 none)
  bool shown;                 // "Colori" ticked
};

TEST_F(FileCommands, AnOrderOfSeveralMaterialsGetsOneColourPerMaterial) {
  // Colours are given only when the setting is on, the rows with a quantity hold more than one
  // material, and some of those rows are uncoloured; otherwise the colours stay as they are and
  // the hook is not called.
  const std::vector<ColourCase> cases = {
      // A row without a quantity starts no colour, but shares one already given.
      {"materials",
       true,
       {{"ROVERE", "2", 0}, {"NOCE", "1", 0}, {"ROVERE", "3", 0}, {"FAGGIO", "", 0}, {"NOCE", "4", 0}, {"FAGGIO", "1", 0},
        {"NOCE", "", 0}},
       {1, 2, 1, 0, 2, 3, 2},
       true},
      {"colours given before are replaced", true, {{"ROVERE", "2", 5}, {"NOCE", "1", 0}}, {1, 2}, true},
      {"setting off", false, {{"ROVERE", "2", 0}, {"NOCE", "1", 0}}, {0, 0}, false},
      {"one material", true, {{"ROVERE", "2", 0}, {"ROVERE", "1", 7}}, {0, 7}, false},
      {"every row coloured", true, {{"ROVERE", "2", 4}, {"NOCE", "1", 4}}, {4, 4}, false},
      {"uncoloured only without quantity", true, {{"ROVERE", "2", 4}, {"NOCE", "", 0}}, {4, 0}, false},
  };
  // The grid is cleared for each case and the hook resets the flag it reports.
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.what);
    Order().ClearAll();
    gSysParams.AutoMaterialColours = c.setting;
    bool shown = false;
    gPgmFilesHooks.FitOrderGridAndShowColours = [&] { shown = true; };
    for (int i = 0; i < static_cast<int>(c.rows.size()); ++i) {
      const auto& [material, qty, colour] = c.rows[i];
      // A colour code of 0 leaves the cell empty.
      OrderRow(i + 1, "P", material, qty, "700", "400", "", colour ? GetColourValueText(colour) : "");
    }
    AutoColourMaterials();
    for (int i = 0; i < static_cast<int>(c.expected.size()); ++i) {
      const int code = c.expected[i];
      EXPECT_EQ(Order().Cell(gColumns.OrdColColour, i + 1), code ? GetColourValueText(code) : "") << "row " << i + 1;
    }
    EXPECT_EQ(shown, c.shown);
  }
}

// With fifteen materials, the fourteenth gets colour 14 and the fifteenth starts again at colour
// 1.
TEST_F(FileCommands, TheFifteenthMaterialTakesTheFirstColourAgain) {
  Order().SetRowCount(20);
  for (int r = 1; r <= 15; ++r) OrderRow(r, "P", "M" + std::to_string(r), "1", "700", "400");
  AutoColourMaterials();
  EXPECT_EQ(Order().Cell(gColumns.OrdColColour, 14), GetColourValueText(14));
  EXPECT_EQ(Order().Cell(gColumns.OrdColColour, 15), GetColourValueText(1));
}

}  // namespace
}  // namespace talvem
