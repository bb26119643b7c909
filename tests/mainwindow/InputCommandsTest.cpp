#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgPrezzo_Quote.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_CmdInput.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using Texts = std::vector<std::string>;

GridData& Stock() { return gMainGrids.StringGrid_pan; }
GridData& Order() { return gMainGrids.StringGrid_ord; }

class InputCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = gFolders.TmpFolder = tmp_.Path();
    gFolders.ArchiveFolder = tmp_.Path();
    gTabMat.StringGrid1.SetSize(gTabMat.MatColCount, 2);
    gTabMat.MatTableInGrid = true;
    gGlinou.AutoFindStock = false;
    SetGridColumnLayout();
    SetPanelWords();
    Stock().SetSize(gColumns.PanColCount, 10);
    Order().SetSize(gColumns.OrdColCount, 10);
    Stock().SetRowTexts(1, {"1", "Truciolare", "TRU", "2", "2800", "2070", "", ""});
    Order().SetRowTexts(1, {"1", "Anta", "TRU", "4", "600", "400", "", "", ""});
    Order().SetRowTexts(2, {"*2", "Fianco", "MDF", "2", "700", "500", "", "", ""});
    gCurrentFiles.OrderFileName = tmp_.File("cucina.ord");
  }

  Texts Column(const GridData& g, int col, int rows) {
    Texts t;
    for (int r = 1; r <= rows; ++r) t.push_back(g.Cell(col, r));
    return t;
  }

  test::TempFolder tmp_;
};

// Every row of a grid, its code included.
std::vector<Texts> AllRows(const GridData& g) {
  std::vector<Texts> rows;
  for (int r = 0; r < g.RowCount(); ++r) rows.push_back(g.RowTexts(r));
  return rows;
}

// An "Importa" that adds nothing (window closed; file missing, empty or
// giving no row) gives the list back as it was after "No" to the save
// question: every row with its code (a deactivated one, one without a
// quantity yet, the empty rows below), the order data a new plan clears and
// the unsaved changes. The file name of a new list stays cleared.
TEST_F(InputCommands, AnImportThatAddsNothingGivesTheListBackWhole) {
  struct Case {
    const char* name;
    bool stock;
    bool otherEmpty;  // the plan's question instead of the list's
  } cases[] = {{"order", false, false}, {"stock", true, false}, {"order, no stock", false, true},
               {"stock, no order", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    GridData& list = c.stock ? Stock() : Order();
    GridData& other = c.stock ? Order() : Stock();
    list.SetRowTexts(2, {"*2", "Fianco", "MDF", "2", "700", "500"});
    list.SetRowTexts(3, {"3", "Cassetto", "MDF"});  // quantity not typed yet
    list.SetRowCount(12);
    list.SetCell(0, 11, "11");
    if (c.otherEmpty) ClearGrid(other, 1);
    gDatiCommessa.OrderTitle = "Cucina Rossi";
    gCurrentFiles.StockFileName = tmp_.File("lastre.pan");
    bool& modified = c.stock ? gCurrentFiles.StockModified : gCurrentFiles.OrderModified;
    modified = true;
    // What the plan command would do to the lists.
    gCmdInputHooks.NewCutPlan = [] {
      gCurrentFiles.StockModified = gCurrentFiles.OrderModified = false;
      gCurrentFiles.StockFileName.clear();
      gCurrentFiles.OrderFileName.clear();
      ClearGrid(Stock(), 1);
      ClearGrid(Order(), 1);
      gDatiCommessa.OrderTitle.clear();
      return true;
    };
    const std::vector<Texts> before = AllRows(list);
    ui::Scripted().QueueAnswer(ui::kNo);  // the list's question, or the plan's
    int calls = 0;
    const auto import = [&](GridData& grid, std::string&) {
      ++calls;
      EXPECT_EQ(grid.Tag, list.Tag);
      EXPECT_EQ(grid.Cell(1, 1), "");  // the import sees an empty list
      grid.SetCell(1, 1, "half read");
      return false;
    };
    EXPECT_FALSE(c.stock ? ImportStockList(import, false) : ImportOrderList(import, false));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AllRows(list), before);
    EXPECT_EQ(gDatiCommessa.OrderTitle, "Cucina Rossi");
    EXPECT_TRUE(modified) << "the changes are still unsaved";
    // A new list has no name; the plan, which was not started anew, keeps its names.
    const std::string& name = c.stock ? gCurrentFiles.StockFileName : gCurrentFiles.OrderFileName;
    EXPECT_EQ(name.empty(), !c.otherEmpty);
    EXPECT_FALSE(fs::FileExists(tmp_.File("Comm.tmp"))) << "the order's copy on disk stayed";
  }
}

// With the stock empty "Importa" of the order starts the whole plan anew,
// but only once the import brought rows: one that adds nothing leaves the
// plan as it was, the kerf loaded for the job and the plan's name and
// caption included.
TEST_F(InputCommands, AnImportThatAddsNothingGivesTheWholePlanBack) {
  for (const bool adds : {false, true}) {
    SCOPED_TRACE(adds ? "adds a row" : "adds nothing");
    SetUp();
    gCmdInputHooks.NewCutPlan = [] { return NewCutPlan(); };
    ClearGrid(Stock(), 1);
    SetCurrentPlanName(tmp_.File("Job2"));
    const std::string plan = GetCurrentCutPlanFile();
    const std::string caption = gCurrentFiles.StockFileLabel;
    gSysParams.Kerf = 7;  // the job's, the saved default being 5
    gCurrentFiles.OrderModified = true;
    const std::vector<Texts> before = AllRows(Order());
    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(ui::kNo);
    const auto import = [adds](GridData& grid, std::string&) {
      if (adds) grid.SetRowTexts(1, {"", "Nuovo", "LAM", "3", "100", "200", "", "", ""});
      return adds;
    };
    EXPECT_EQ(ImportOrderList(import, false), adds);
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1U) << "the plan's question, once";
    if (adds) {
      EXPECT_EQ(gSysParams.Kerf, 5);
      EXPECT_EQ(GetCurrentCutPlanFile(), "");
      EXPECT_EQ(Column(Order(), 1, 2), (Texts{"Nuovo", ""}));
    } else {
      EXPECT_EQ(gSysParams.Kerf, 7);
      EXPECT_EQ(GetCurrentCutPlanFile(), plan);
      EXPECT_EQ(gCurrentFiles.StockFileLabel, caption);
      EXPECT_EQ(AllRows(Order()), before);
    }
    EXPECT_TRUE(gCurrentFiles.OrderModified);
  }
}

// While the import runs (its window, its questions, its closing message) the
// list shows the rows and totals it had; the import reads into a list of its
// own, empty for "Importa", and the grid takes its rows only once they are
// all in.
TEST_F(InputCommands, TheListKeepsItsRowsAndTotalsWhileTheImportRuns) {
  struct Case {
    const char* name;
    bool stock;
    bool append;
    bool otherEmpty;  // "Importa" starts the whole plan anew
  } cases[] = {{"order", false, false, false},       {"stock", true, false, false},
               {"order, added", false, true, false}, {"stock, added", true, true, false},
               {"order, no stock", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    GridData& list = c.stock ? Stock() : Order();
    if (c.otherEmpty) ClearGrid(c.stock ? Order() : Stock(), 1);
    gCmdInputHooks.NewCutPlan = [] {
      ClearGrid(Stock(), 1);
      ClearGrid(Order(), 1);
      return true;
    };
    std::string shownTotals;
    auto& view = gGridsView;
    (c.stock ? view.ShowStockTotals : view.ShowOrderTotals) = [&](const std::string& t) { shownTotals = t; };
    RefreshGridTotals();
    const std::string totalsBefore = shownTotals;
    ASSERT_FALSE(totalsBefore.empty());
    const std::vector<Texts> before = AllRows(list);
    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(ui::kNo);  // the list's question, or the plan's
    const auto import = [&](GridData& grid, std::string&) {
      EXPECT_EQ(AllRows(list), before) << "the grid while the import runs";
      EXPECT_EQ(shownTotals, totalsBefore);
      EXPECT_EQ(grid.Tag, list.Tag);
      EXPECT_EQ(grid.Cell(1, 1), c.append ? list.Cell(1, 1) : "");
      const int row = GetGridLastFilledRowCol3(grid) + 1;
      grid.SetRowTexts(row, {"", "Nuovo", "LAM", "3", "100", "200"});
      ShowMsg("Operazione Terminata");
      EXPECT_EQ(AllRows(list), before) << "the grid while the closing message is up";
      return true;
    };
    EXPECT_TRUE(c.stock ? ImportStockList(import, c.append) : ImportOrderList(import, c.append));
    const int last = GetGridLastFilledRowCol3(list);
    EXPECT_EQ(list.Cell(1, last), "Nuovo");
    EXPECT_EQ(list.Cell(1, 1), c.append ? before[1][1] : "Nuovo");
    EXPECT_NE(shownTotals, totalsBefore) << "the totals of the imported rows";
    view.ShowStockTotals = view.ShowOrderTotals = nullptr;
  }
}

TEST_F(InputCommands, TheOrderCopyOnDiskHoldsTheOrder) {
  ASSERT_TRUE(BackupOrderGrid());
  GridData copy(gColumns.OrdColCount, 2);
  LoadGridFile(copy, OrderBackupFileName(), false, 3, false);
  EXPECT_EQ(Column(copy, 1, 3), (Texts{"Anta", "Fianco", ""}));
  EXPECT_EQ(Column(copy, 4, 2), (Texts{"600", "700"}));
}

// The copy of the order on disk ("Comm.tmp") serves while "Importa" is under
// way. Once the import is back, whichever way the choice went (Annulla at the
// order's save question, an import that brings nothing, one that brings
// rows), the copy is gone and the folder holds what it held before.
// "Importa ed aggiungi" makes no copy.
TEST_F(InputCommands, TheOrderCopyOnDiskGoesOnceTheImportIsBack) {
  struct Case {
    const char* name;
    bool append;
    int answer;  // to "Vuoi salvare le modifiche fatte sulla commessa?"
    bool brings;
  };
  const Case cases[] = {
      {"Annulla at the question", false, ui::kCancel, true},
      {"No, then nothing imported", false, ui::kNo, false},
      {"No, then rows imported", false, ui::kNo, true},
      {"added to the order", true, ui::kNo, true},
  };
  const auto folder = [this] {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : fs::ListFiles(tmp_.Path())) files.emplace_back(name, test::ReadBytes(tmp_.File(name)));
    return files;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    gCurrentFiles.OrderModified = true;
    test::WriteBytes(tmp_.File("cucina.ord"), "the order as saved");
    const auto before = folder();
    ui::Scripted().Clear();
    if (!c.append) ui::Scripted().QueueAnswer(c.answer);
    int calls = 0;
    bool copied = false;
    const auto import = [&](GridData& grid, std::string&) {
      ++calls;
      copied = fs::FileExists(OrderBackupFileName());
      if (c.brings) grid.SetRowTexts(GetGridLastFilledRowCol3(grid) + 1, {"", "Nuovo", "LAM", "3", "100", "200"});
      return c.brings;
    };
    const bool asked = !c.append;
    const bool cancelled = asked && c.answer == ui::kCancel;
    EXPECT_EQ(ImportOrderList(import, c.append), c.brings && !cancelled);
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), asked ? 1u : 0u);
    EXPECT_EQ(calls, cancelled ? 0 : 1);
    EXPECT_EQ(copied, !c.append && !cancelled) << "the copy while the import runs";
    EXPECT_EQ(folder(), before);
  }
}

// "Annulla" on the plan's save question (asked when the other grid is empty)
// stops "Nuovo" and "Importa" of either list: nothing is emptied, nothing
// imported, the file name and the changes stay.
TEST_F(InputCommands, CancelOnThePlanQuestionStopsTheCommand) {
  struct Case {
    const char* name;
    bool stock;
    bool import;
  } cases[] = {{"new order", false, false},
               {"new stock", true, false},
               {"import order", false, true},
               {"import stock", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    gCmdInputHooks.NewCutPlan = [] { return NewCutPlan(); };
    GridData& list = c.stock ? Stock() : Order();
    ClearGrid(c.stock ? Order() : Stock(), 1);
    gCurrentFiles.StockFileName = tmp_.File("lastre.pan");
    gCurrentFiles.StockModified = gCurrentFiles.OrderModified = true;
    const std::vector<Texts> before = AllRows(list);
    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(ui::kCancel);
    bool called = false;
    const auto import = [&](GridData&, std::string&) { return called = true; };
    if (c.import)
      c.stock ? ImportStockList(import, false) : ImportOrderList(import, false);
    else
      c.stock ? NewStockList() : NewOrderList();
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1U);
    EXPECT_FALSE(called);
    EXPECT_EQ(AllRows(list), before);
    EXPECT_EQ(gCurrentFiles.StockFileName, tmp_.File("lastre.pan"));
    EXPECT_EQ(gCurrentFiles.OrderFileName, tmp_.File("cucina.ord"));
    EXPECT_TRUE(gCurrentFiles.StockModified && gCurrentFiles.OrderModified);
  }
}

TEST_F(InputCommands, SuccessfulOrderImportNumbersTheRowsAndMarksTheOrder) {
  EXPECT_TRUE(ImportOrderList(
      [](GridData& grid, std::string&) {
        grid.SetRowTexts(1, {"", "Nuovo", "LAM", "3", "100", "200", "", "", ""});
        return true;
      },
      false));
  EXPECT_EQ(Order().Cell(0, 1), "1");
  EXPECT_EQ(Column(Order(), 1, 2), (Texts{"Nuovo", ""}));
  EXPECT_TRUE(gCurrentFiles.OrderModified);
  EXPECT_TRUE(gCurrentFiles.OrderModified);
}

TEST_F(InputCommands, ImportStopsWhenTheSaveQuestionIsCancelled) {
  gCurrentFiles.OrderModified = true;
  ui::Scripted().QueueAnswer(ui::kCancel);
  bool called = false;
  EXPECT_FALSE(ImportOrderList([&](GridData&, std::string&) { return called = true; }, false));
  EXPECT_FALSE(called);
  EXPECT_EQ(Order().Cell(1, 1), "Anta");
  EXPECT_EQ(gCurrentFiles.OrderFileName, tmp_.File("cucina.ord"));
}

TEST_F(InputCommands, AppendingImportKeepsTheRows) {
  EXPECT_TRUE(ImportOrderList(
      [](GridData& grid, std::string&) {
        grid.SetRowTexts(3, {"3", "Top", "MDF", "1", "900", "600", "", "", ""});
        return true;
      },
      true));
  EXPECT_EQ(Column(Order(), 1, 3), (Texts{"Anta", "Fianco", "Top"}));
  EXPECT_EQ(gCurrentFiles.OrderFileName, tmp_.File("cucina.ord"));
  EXPECT_TRUE(gCurrentFiles.OrderModified);
}

// With the stock search after an import on, an import or a paste of an
// order fills the stock from the materials table. The rows typed in the
// stock grid stay for every material the table has no stock for (before the
// table's rows, renumbered, a deactivated one still deactivated), and such a
// material takes no stockless rows from the table. The menu command empties
// the grid all the same. A fill that changed the grid counts as a change.
TEST_F(InputCommands, StockSearchAfterAnImportKeepsTheTypedStockTheTableHasNoneFor) {
  const Texts noRow{"", "", "", "", "", ""};
  const Texts lamStock{"1", "LAM", "Laminato 18", "3", "3050", "1830"};
  const Texts lamNoStock{"1", "LAM", "Laminato 18", "0", "3050", "1830"};
  const auto importLam = [] {
    ImportOrderList(
        [](GridData& grid, std::string&) {
          grid.SetRowTexts(3, {"3", "Top", "LAM", "1", "900", "600", "", "", ""});
          return true;
        },
        true);
  };
  struct Case {
    const char* name;
    Texts tableRow;
    std::function<void()> route;
    Texts codes, descriptions;
    bool changed;
  } cases[] = {
      {"import, no row in the table", noRow,
       [] {
         ImportOrderList(
             [](GridData& grid, std::string&) {
               grid.SetRowTexts(1, {"", "Anta", "LAM", "4", "600", "400", "", "", ""});
               return true;
             },
             false);
       },
       {"1", "*2", ""}, {"Truciolare", "Laminato vecchio", ""}, false},
      {"paste, no row in the table", noRow, [] { AfterOrderPaste(true); }, {"1", "*2", ""},
       {"Truciolare", "Laminato vecchio", ""}, false},
      {"paste, no stock of the typed material", lamNoStock, [] { AfterOrderPaste(true); }, {"1", "*2", ""},
       {"Truciolare", "Laminato vecchio", ""}, false},
      // An order of TRU and LAM, stock of LAM in the table only.
      {"import, stock of one material", lamStock, importLam, {"1", "2", "3"}, {"Truciolare", "Laminato 18", ""}, true},
      {"menu command, no row in the table", noRow, [] { FillStockFromMaterials(); }, {"1", "2", "3"},
       {"", "", ""}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    gGlinou.AutoFindStock = true;
    gCurrentFiles.OrderModified = gCurrentFiles.StockModified = false;
    Order().SetRowTexts(2, {"2", "Fianco", "LAM", "2", "700", "500", "", "", ""});
    Stock().SetRowTexts(2, {"*2", "Laminato vecchio", "lam ", "1", "3000", "1500", "", ""});
    gTabMat.StringGrid1.SetRowTexts(1, c.tableRow);
    c.route();
    EXPECT_EQ(Column(Stock(), 0, 3), c.codes);
    EXPECT_EQ(Column(Stock(), 1, 3), c.descriptions);
    EXPECT_EQ(gCurrentFiles.StockModified, c.changed);
  }
}

TEST_F(InputCommands, NewListWithTheOtherGridEmptyStartsTheWholePlan) {
  int plans = 0;
  gCmdInputHooks.NewCutPlan = [&] {
    ++plans;
    return true;
  };
  for (int r = 1; r < Stock().RowCount(); ++r)
    for (int c = 1; c < Stock().ColCount(); ++c) Stock().SetCell(c, r, "");
  NewOrderList();
  EXPECT_EQ(plans, 1);
  EXPECT_EQ(Order().Cell(1, 1), "Anta");  // the plan command decides
  // With stock present, only the order is started anew.
  Stock().SetCell(1, 1, "x");
  gQuote.QuoteState = 2;
  NewOrderList();
  EXPECT_EQ(plans, 1);
  EXPECT_EQ(Column(Order(), 1, 2), (Texts{"", ""}));
  EXPECT_EQ(Column(Order(), 0, 2), (Texts{"1", "2"}));
  EXPECT_EQ(gCurrentFiles.OrderFileName, "");
  EXPECT_EQ(gQuote.QuoteState, 1);
}

// "No" to the list's question gives the work up: "Nuovo" empties the list,
// which then has nothing to save.
TEST_F(InputCommands, ANewListAfterNoHasNothingUnsaved) {
  for (const bool stock : {true, false}) {
    SCOPED_TRACE(stock ? "stock" : "order");
    SetUp();
    ui::Scripted().Clear();
    bool& modified = stock ? gCurrentFiles.StockModified : gCurrentFiles.OrderModified;
    modified = true;
    ui::Scripted().QueueAnswer(ui::kNo);
    stock ? NewStockList() : NewOrderList();
    EXPECT_EQ(Column(stock ? Stock() : Order(), 1, 2), (Texts{"", ""}));
    EXPECT_FALSE(modified);
    EXPECT_TRUE(stock ? AskSaveStockList() : AskSaveOrderList());
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u);
  }
}

// The calculator's text: from the quantity on the result replaces the cell,
// before it the result follows the text after a blank.
TEST_F(InputCommands, CalculatorCellTexts) {
  struct Case {
    int col;
    std::string result, start, cell;
  } cases[] = {
      {4, "3000", "600", "3000"},  {3, "8", "4", "8"},           {3, "4", "4", "4"},
      {2, "12", "", "TRU 12"},     {1, "5", "", "Anta 5"},       {2, "", "", "TRU"},
  };
  for (const Case& c : cases) {
    Order().SetCurrent(c.col, 1);
    EXPECT_EQ(CalculatorStartText(Order()), c.start) << c.col;
    EXPECT_EQ(CalculatorCellText(Order(), c.result), c.cell) << c.col;
  }
}

}  // namespace
}  // namespace talvem
