#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgPrezzo_Quote.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_CmdInput.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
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

// A cancelled or failed import of an order reads the order kept aside back;
// the file name stays cleared, as for a new order, and its unsaved changes
// still count.
TEST_F(InputCommands, CancelledOrderImportRestoresTheOrderFromItsBackup) {
  gCurrentFiles.OrderModified = true;
  ui::Scripted().QueueAnswer(ui::kNo);  // do not save the changes
  int calls = 0;
  EXPECT_FALSE(ImportOrderList(
      [&](GridData& grid, std::string& params) {
        ++calls;
        EXPECT_EQ(&grid, &Order());
        EXPECT_EQ(params, "ImpDtOrd");
        EXPECT_EQ(grid.Cell(1, 1), "");  // the import sees an empty order
        grid.SetCell(1, 1, "half read");
        return false;
      },
      false));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(fs::FileExists(tmp_.File("Comm.tmp")));
  EXPECT_EQ(Column(Order(), 1, 3), (Texts{"Anta", "Fianco", ""}));
  EXPECT_EQ(Column(Order(), 3, 3), (Texts{"4", "2", ""}));
  EXPECT_EQ(gCurrentFiles.OrderFileName, "");
  EXPECT_TRUE(gCurrentFiles.OrderModified);
}

TEST_F(InputCommands, BackupAndRestoreOfTheOrderGrid) {
  ASSERT_TRUE(BackupOrderGrid());
  Order().SetRowTexts(1, {"1", "Altro", "X", "9", "1", "1", "", "", ""});
  Order().SetCell(1, 2, "");
  Order().SetCell(3, 2, "");
  RestoreOrderGrid();
  EXPECT_EQ(Column(Order(), 1, 3), (Texts{"Anta", "Fianco", ""}));
  EXPECT_EQ(Column(Order(), 4, 2), (Texts{"600", "700"}));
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

TEST_F(InputCommands, StockImportStartsTheListAnewWithoutBackup) {
  EXPECT_FALSE(ImportStockList([](GridData&, std::string&) { return false; }, false));
  EXPECT_EQ(Stock().Cell(1, 1), "");
  EXPECT_FALSE(fs::FileExists(tmp_.File("Comm.tmp")));
  EXPECT_FALSE(gCurrentFiles.StockModified);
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
// order fills the stock from the materials table; when the table has no stock
// for any of the order's materials the stock typed by hand stays. The menu
// command empties the grid all the same.
TEST_F(InputCommands, StockSearchAfterAnImportKeepsATypedStockWhenTheTableHasNone) {
  const Texts typed{"Truciolare", ""};
  const Texts fromTable{"Laminato 18", ""};
  struct Case {
    const char* name;
    bool tableHasStock;
    void (*route)();
    Texts stockDescriptions;
  } cases[] = {
      {"import, no stock", false,
       [] {
         ImportOrderList(
             [](GridData& grid, std::string&) {
               grid.SetRowTexts(1, {"", "Anta", "LAM", "4", "600", "400", "", "", ""});
               return true;
             },
             false);
       },
       typed},
      {"paste, no stock", false, [] { AfterOrderPaste(true); }, typed},
      {"import, stock", true,
       [] {
         ImportOrderList(
             [](GridData& grid, std::string&) {
               grid.SetRowTexts(3, {"3", "Top", "LAM", "1", "900", "600", "", "", ""});
               return true;
             },
             true);
       },
       fromTable},
      {"menu command, no stock", false, [] { FillStockFromMaterials(); }, Texts{"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    gGlinou.AutoFindStock = true;
    gCurrentFiles.OrderModified = false;
    Order().SetRowTexts(2, {"2", "Fianco", "LAM", "2", "700", "500", "", "", ""});
    gTabMat.StringGrid1.SetRowTexts(1, c.tableHasStock ? Texts{"1", "LAM", "Laminato 18", "3", "3050", "1830"}
                                                       : Texts{"", "", "", "", "", ""});
    c.route();
    EXPECT_EQ(Column(Stock(), 1, 2), c.stockDescriptions);
  }
}

TEST_F(InputCommands, NewListWithTheOtherGridEmptyStartsTheWholePlan) {
  int plans = 0;
  gCmdInputHooks.NewCutPlan = [&] { ++plans; };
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
