// A quantity set to 0 by a command of the order grid is a row of no pieces,
// as a 0 typed into the cell: the run reads it and asks nothing of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgModCol.h"
#include "mainwindow/Tg_pgm_Checks.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class ZeroQuantityCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points the data folder at a temporary folder, so the error log written by the checks stays
    // out of real folders.
    gFolders.DataFolder = tmp_.Path();  // the error log
    SetGridColumnLayout();
    SetPanelWords();
  }
  // Clears the dialog hook, so a later test does not get this test's scripted quick edit.
  void TearDown() override { SetQuickEditDialog(nullptr); }

  // Two rows of 2 and 3 pieces.
  static void FillOrder() {
    // Six rows with the "Numero" heading in column 3. The scripted messages are cleared, so the
    // final check sees only what the command showed.
    GridData& g = Order();
    g.SetSize(gColumns.OrdColCount, 6);
    g.Tag = 2;
    g.SetCell(3, 0, "Numero");
    Row(1, "Anta", "2");
    Row(2, "Fianco", "3");
    ui::Scripted().Clear();
  }

  static GridData& Order() { return gMainGrids.StringGrid_ord; }
  // Fills every cell the checks read: number, reference, material, quantity, 600 in column 4 and
  // 400 in the height column.
  static void Row(int r, const std::string& reference, const std::string& quantity) {
    GridData& g = Order();
    g.SetCell(0, r, std::to_string(r));
    g.SetCell(1, r, reference);
    g.SetCell(2, r, "MDF");
    g.SetCell(3, r, quantity);
    g.SetCell(4, r, "600");
    g.SetCell(gColumns.OrdColH, r, "400");
  }
  // "Modifica rapida dei dati" on "Numero" of row 2, as the dialog fills the request.
  static void QuickEditRow2(const std::function<void(TgModColState&)>& request) {
    // Stands in for the dialog: it resets gModCol, limits the edit to row 2, lets the case fill in
    // the kind, and returns true as the dialog does on OK.
    SetQuickEditDialog([request](const std::string&, const std::string&, int, int) {
      gModCol = TgModColState{};
      gModCol.QuickEditAllRows = false;
      gModCol.QuickEditFromRow = 2;
      gModCol.QuickEditToRow = 2;
      request(gModCol);
      return true;
    });
    // The current cell is column 3, row 2, so the edit applies to the quantity column.
    Order().SetCurrent(3, 2);
    ASSERT_TRUE(QuickEditGridColumn(Order(), OrderCellNumberFormat(3)));
  }

  test::TempFolder tmp_;
};

TEST_F(ZeroQuantityCommands, AQuantitySetToZeroIsARowOfNoPiecesThatTheRunReads) {
  struct Case {
    const char* what;
    std::function<void()> command;
  };
  // Each case brings row 2 from 3 to 0: from 3 to 0, any value to 0, times 0, or minus 3 (3-3=0).
  // The merge case first makes rows 2 and 3 both "Anta" with 0 pieces, and 0+0 leaves 0 in row 2.
  const Case cases[] = {
      {"Modifica da..a 3 -> 0", [] { QuickEditRow2([](TgModColState& m) {
         m.QuickEditKind = kQuickEditFromTo;
         m.QuickEditFromText = "3";
         m.QuickEditToText = "0";
       }); }},
      {"Modifica da..a qualsiasi -> 0", [] { QuickEditRow2([](TgModColState& m) {
         m.QuickEditKind = kQuickEditFromTo;
         m.QuickEditAnyValue = true;
         m.QuickEditToText = "0";
       }); }},
      {"Modifica x 0", [] { QuickEditRow2([](TgModColState& m) {
         m.QuickEditKind = kQuickEditArithmetic;
         m.QuickEditOperation = kQuickEditMultiply;
         m.QuickEditOperand = 0;
       }); }},
      {"Modifica - 3", [] { QuickEditRow2([](TgModColState& m) {
         m.QuickEditKind = kQuickEditArithmetic;
         m.QuickEditOperation = kQuickEditSubtract;
         m.QuickEditOperand = 3;
       }); }},
      {"Accorpa Pezzi uguali of two rows of 0", [] {
         Row(2, "Anta", "0");
         Row(3, "Anta", "0");
         Row(1, "Fianco", "2");
         MergeEqualOrderRows();
       }},
  };
  // FillOrder rebuilds the grid and clears the messages before each case, so no case sees
  // another's edits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillOrder();
    c.command();
    EXPECT_EQ(Order().Cell(3, 2), "0");
    int col = -1, row = -1;
    // On failure, the cell that was found bad is printed from the out parameters.
    EXPECT_FALSE(FindBadNumberCell(Order(), true, col, row)) << "column " << col << ", row " << row;
    EXPECT_TRUE(CollectUnreadableOrderRows(Order()).empty());
    EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty());
  }
}

}  // namespace
}  // namespace talvem
