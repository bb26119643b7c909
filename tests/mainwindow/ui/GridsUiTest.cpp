/*
 * Drives the stock and order input grids through real key presses and mouse clicks on a
 * TStringGrid widget, then reads the shared grid data, the totals lines and the scripted messages.
 * Before each test the GridTyping fixture points the data folder at a temporary folder, loads an
 * empty materials table and routes both totals callbacks into its own fields. SetMode rebuilds the
 * column layout for panel or bar work. Show must come after any SetMode, because it binds a fresh
 * widget to the current global grid data and attaches the order or stock handlers.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgTabMat.h"
#include "mainwindow/TgScegliBordo.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/ui/TgGrids.h"
#include "mainwindow/ui/TgScegliBordo.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using Texts = std::vector<std::string>;

// Each test starts from ten rows in both grids, renumbered, in panel mode unless it calls
// SetMode(true).
class GridTyping : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gTabMat.StringGrid1.SetSize(gTabMat.MatColCount, 2);
    gTabMat.MatTableInGrid = true;  // an empty materials table, no file
    // The totals callbacks only store their text, so tests can compare the exact line the form
    // would show.
    gGridsView.ShowStockTotals = [this](const std::string& t) { stockLine_ = t; };
    gGridsView.ShowOrderTotals = [this](const std::string& t) { orderLine_ = t; };
    SetMode(false);
  }

  // The two mode flags are always set opposite. Layout and words are rebuilt before
  // ResetInputGrids, and the rows are renumbered after the count is set to ten.
  void SetMode(bool bar) {
    gGlobal.LinearMode = bar;
    gGlobal.PanelMode = !bar;
    SetGridColumnLayout();
    SetPanelWords();
    ResetInputGrids(false);
    for (GridData* g : {&gMainGrids.StringGrid_pan, &gMainGrids.StringGrid_ord}) {
      g->SetRowCount(10);
      RenumberGridRows(*g, true);
    }
  }

  // A widget on the stock or the order grid, as the main form makes it.
  void Show(bool order) {
    // Replaces any earlier widget, so one test can move from the order grid to the stock grid.
    grid_ = std::make_unique<TStringGrid>(nullptr, order ? "StringGrid_ord" : "StringGrid_pan");
    grid_->SetData(order ? gMainGrids.StringGrid_ord : gMainGrids.StringGrid_pan);
    if (order)
      AttachOrderGridHandlers(*grid_);
    else
      AttachStockGridHandlers(*grid_);
    grid_->resize(1000, 360);
    grid_->show();
    // Active window and focus are needed for QTest key clicks to reach the grid and then its
    // editor.
    QApplication::setActiveWindow(grid_.get());
    grid_->setFocus();
    test::PumpEvents();
  }

  GridData& Data() { return grid_->Data(); }

  // Types the text into the current cell (the first key opens the editor)
  // and presses Enter.
  void Type(const std::string& text) {
    // An empty text only presses Enter on the current cell, which is how tests step past a cell.
    // The editor exists only after the first key, so the rest goes to the index widget and Enter
    // is sent there to commit through the grid's own handling.
    QWidget* target = grid_.get();
    if (!text.empty()) {
      QTest::keyClicks(grid_.get(), ToQ(text.substr(0, 1)));
      QWidget* editor = grid_->indexWidget(grid_->currentIndex());
      ASSERT_NE(editor, nullptr);
      QTest::keyClicks(editor, ToQ(text.substr(1)));
      target = editor;
    }
    QTest::keyClick(target, Qt::Key_Return);
    test::PumpEvents();
  }

  void TypeRow(const Texts& cells) {
    // Each cell gets its own Enter, so the cursor advances as the grid's Enter handling decides,
    // including the jump to the next row.
    for (const std::string& c : cells) Type(c);
  }

  // Clicks go to the viewport, so the cell rectangle is used in viewport coordinates.
  QPoint CellCentre(int col, int row) { return grid_->CellRect(col, row).center(); }
  void Click(int col, int row) {
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, CellCentre(col, row));
    test::PumpEvents();
  }
  void DoubleClick(int col, int row) {
    // The single click first makes the cell current, so the double-click acts on that cell.
    Click(col, row);
    QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, CellCentre(col, row));
    test::PumpEvents();
  }

  // Reads columns 1..cols of a row; column 0, the row header, is left out.
  Texts Row(int row, int cols) {
    Texts t;
    for (int c = 1; c <= cols; ++c) t.push_back(Data().Cell(c, row));
    return t;
  }

  test::TempFolder tmp_;
  std::unique_ptr<TStringGrid> grid_;
  std::string stockLine_, orderLine_;
};

// A "+" copies the value of the cell above. In the first row there is none, so the "+" stays as
// text.
TEST_F(GridTyping, PlusCopiesTheCellAboveExceptInTheFirstRow) {
  gSysParams.EdgeBanding = false;
  Show(true);
  TypeRow({"Anta", "mdf", "4", "600", "400", "", ""});  // Enter from the note goes to the next row
  EXPECT_EQ(Data().Col(), 1);
  EXPECT_EQ(Data().Row(), 2);
  // Row 2: "+" in reference, quantity and length; material and width are left empty, and only the
  // width stays empty.
  TypeRow({"+", "", "+", "+", ""});
  EXPECT_EQ(Row(1, 5), (Texts{"Anta", "MDF", "4", "600", "400"}));
  // The material came from the row above when the reference was left.
  EXPECT_EQ(Row(2, 5), (Texts{"Anta", "MDF", "4", "600", ""}));
  EXPECT_TRUE(gCurrentFiles.OrderModified);

  // Column 7 of row 1 has no cell above, so the typed "+" is kept.
  Click(7, 1);
  Type("+");
  EXPECT_EQ(Data().Cell(7, 1), "+");
  Click(5, 2);
  // A key without Enter leaves the editor open. The next click to another cell commits it, turning
  // "+" into 400 from row 1.
  QTest::keyClick(grid_.get(), '+');
  Click(6, 3);  // leaving the cell by a click checks it too
  EXPECT_EQ(Data().Cell(5, 2), "400");
}

// Only active rows count in the totals line: 4 + 2 + 5 = 11 pieces. After the second row is
// deactivated it is 4 + 5 = 9. The plan print text follows the same line.
TEST_F(GridTyping, PanelJobTotalsLineAndADeactivatedRow) {
  Show(true);
  TypeRow({"Anta", "mdf", "4", "600", "400", "", ""});
  TypeRow({"Fianco #LH", "", "2", "720", "560", "", ""});
  TypeRow({"Ripiano", "", "5", "500", "300", "", ""});
  // 960000 + 806400 + 750000 mm2; banding 8000 + 2560 + 8000 mm on 16 + 4 + 20 sides.
  EXPECT_EQ(orderLine_, "Totale: 11 Pz      2,516 mq      Bordatura 18,560 m 40 pz");

  DoubleClick(3, 2);  // on the quantity: the row is deactivated
  // A deactivated row is marked by an asterisk before its number in the header column.
  EXPECT_EQ(Data().Cell(0, 2), "*2");
  // 960000 + 750000 mm2; banding 8000 + 8000 mm on 16 + 20 sides.
  EXPECT_EQ(orderLine_, "Totale: 9 Pz      1,710 mq      Bordatura 16,000 m 36 pz");
  EXPECT_EQ(gGridTotals.PlanPrintOrderText, orderLine_);
  DoubleClick(3, 2);
  EXPECT_EQ(Data().Cell(0, 2), "2");
  // Reactivated, the stored quantity total is back to 11.
  EXPECT_EQ(gGrids.Totals.OrderTotalQty, 11);
}

// A word typed as a number is named once, by its row and column, and not
// again at every move of the cursor; a new wrong text is named again.
TEST_F(GridTyping, ABadNumberIsReportedOnceNamingItsCellUntilItChanges) {
  Show(true);
  TypeRow({"Anta", "mdf", "4", "600", "400", "", ""});
  // Cleared after the valid row, so only the bad-number messages are counted.
  ui::Scripted().Clear();
  Click(3, 1);
  Type("abc");
  const std::string named = "ERRORE: Dati numerici errati: riga 1, colonna \"Numero\" = \"abc\"";
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), (Texts{named}));
  // Moving around, back into the bad cell and out of it, adds no second message for the same text.
  for (const auto& [col, row] : {std::pair{4, 1}, std::pair{3, 1}, std::pair{2, 2}, std::pair{3, 1}, std::pair{1, 1}})
    Click(col, row);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), (Texts{named}));

  Click(3, 1);
  Type("xyz");
  Click(4, 2);
  // A different wrong text in the same cell is named again, so the count goes from 1 to 2.
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).size(), 2u);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).back(),
            "ERRORE: Dati numerici errati: riga 1, colonna \"Numero\" = \"xyz\"");

  // Put right, and wrong again: named again.
  Click(3, 1);
  // The valid 3 clears the remembered text, so the old "abc" counts as new and the total becomes
  // 3.
  Type("3");
  Click(3, 1);
  Type("abc");
  Click(4, 2);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).size(), 3u);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).back(), named);
}

// A bar order row has five columns, so after two rows the cursor is on row 3. Length total: 10 ×
// 1250 + 4 × 2300 = 12500 + 9200 = 21700 mm, shown as 21,700 m with a decimal comma.
TEST_F(GridTyping, BarJobTotalsLines) {
  SetMode(true);
  Show(true);
  TypeRow({"Traverso", "alu", "10", "1250", ""});  // no second size and no rotation in bar mode
  TypeRow({"Montante #S", "", "4", "2300", ""});
  EXPECT_EQ(Data().Row(), 3);
  EXPECT_EQ(orderLine_, "Totale: 14 Pz      21,700 m");

  // Show rebinds to the stock grid, whose row ends at the length. 20 × 6000 mm = 120000 mm gives
  // 120,000 m, so the typed 6.000 counts as 6000 mm; the material is upper-cased to ALU.
  Show(false);
  TypeRow({"Barra", "alu", "20", "6.000"});  // Enter from the length goes to the next row
  EXPECT_EQ(Data().Row(), 2);
  EXPECT_EQ(Data().Cell(2, 1), "ALU");
  EXPECT_EQ(stockLine_, "Totale: 20 Pz      120,000 m");
}

// Rows 1 and 2 differ only in quantity and merge into 5 + 3 = 8. Row 3 has a note and stays apart.
// Totals: 10 × 600 × 400 mm = 2,400,000 mm2, shown as 2,400 mq.
TEST_F(GridTyping, MergingEqualPiecesJoinsOnlyEqualRows) {
  gSysParams.EdgeBanding = false;
  Show(true);
  TypeRow({"Anta", "mdf", "5", "600", "400", "", ""});
  TypeRow({"Anta", "", "3", "600", "400", "", ""});
  TypeRow({"Anta", "", "2", "600", "400", "", "vetro"});
  GridData& g = gMainGrids.StringGrid_ord;
  // "Accorpa Pezzi uguali" on the grid as typed.
  NormalizeGridColumn(g, 2);
  // The steps run in this order: normalize the material column, format the numeric columns, merge,
  // then compact away the emptied row. Totals are refreshed last.
  FormatGridNumberColumns(g, 3, 4, gColumns.OrdColH);
  MergeEqualGridRows(g, 3, 2);
  CompactGridRows(g);
  RefreshOrderTotals();
  EXPECT_EQ(Row(1, 7), (Texts{"Anta", "MDF", "8", "600", "400", "", ""}));
  EXPECT_EQ(Row(2, 7), (Texts{"Anta", "MDF", "2", "600", "400", "", "vetro"}));
  EXPECT_TRUE(IsGridRowEmpty(g, 3));
  EXPECT_EQ(orderLine_, "Totale: 10 Pz      2,400 mq");
}

// The grid has only three rows here. Tab from column 7 goes to column 1 of the next row. On the
// last row, Enter appends at least kInputGridSpareRows rows, and Tab does the same on the new last
// row.
TEST_F(GridTyping, EnterAndTabFromTheLastCellGoOnToTheNextRowAddedWhenNeeded) {
  gMainGrids.StringGrid_ord.SetRowCount(3);
  Show(true);
  Click(7, 1);
  QTest::keyClick(grid_.get(), Qt::Key_Tab);
  EXPECT_EQ(Data().Col(), 1);
  EXPECT_EQ(Data().Row(), 2);
  Click(7, 2);  // the last row: Enter adds rows to type on
  Type("");
  EXPECT_EQ(Data().Col(), 1);
  EXPECT_EQ(Data().Row(), 3);
  EXPECT_GE(Data().RowCount(), 3 + kInputGridSpareRows);
  const int last = Data().RowCount() - 1;
  // SetCurrent moves the cursor without a click, so the next Tab starts from the last cell of the
  // last row.
  Data().SetCurrent(7, last);
  QTest::keyClick(grid_.get(), Qt::Key_Tab);  // and so does Tab
  EXPECT_EQ(Data().Col(), 1);
  EXPECT_EQ(Data().Row(), last + 1);
  EXPECT_GT(Data().RowCount(), last + 1);
  Click(3, 1);
  QTest::keyClick(grid_.get(), Qt::Key_Tab);  // elsewhere the grid's own Tab
  // From column 3 the grid's ordinary Tab goes on to column 4.
  EXPECT_EQ(Data().Col(), 4);
}

// The reference's "#" suffix holds the banded sides: "#N" starts with no banding, 0 m. Clicking L1
// makes it "#L" and shows the panel red and sunken. TuttoBordato drops the suffix. SenzaBordatura
// followed by L1 gives "#L" again, which OK writes back. That is 2 pieces × one 600 mm side = 1200
// mm, shown as 1,200 m on 2 sides.
TEST_F(GridTyping, EdgeBandingEditorWritesTheClickedSideIntoTheReference) {
  Show(true);
  TypeRow({"Anta 3 #N", "mdf", "2", "600", "400", "", ""});
  EXPECT_EQ(orderLine_, "Totale: 2 Pz      0,480 mq      Bordatura 0 m 0 pz");
  // Cleared so the last checks show that the editor's OK marks the order modified.
  gCurrentFiles.OrderModified = false;
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Bordatura del pezzo");
    auto* rif = test::Child<QLabel>(&d, "Panel_Rif");
    auto* l1 = test::Child<TClickPanel>(&d, "Panel_L1");
    EXPECT_EQ(FromQ(rif->text()), "Anta 3 #N");
    EXPECT_EQ(FromQ(test::Child<QLabel>(&d, "Label_L")->text()), "600");
    EXPECT_EQ(FromQ(test::Child<QLabel>(&d, "Label_H")->text()), "400");
    EXPECT_EQ(l1->palette().color(QPalette::Window), QColor(255, 251, 240));
    QTest::mouseClick(l1, Qt::LeftButton);
    EXPECT_EQ(FromQ(rif->text()), "Anta 3 #L");
    EXPECT_EQ(l1->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(l1->frameShadow(), QFrame::Sunken);
    QTest::mouseClick(test::Child<QPushButton>(&d, "Button_TuttoBordato"), Qt::LeftButton);
    EXPECT_EQ(FromQ(rif->text()), "Anta 3");
    QTest::mouseClick(test::Child<QPushButton>(&d, "Button_SenzaBordatura"), Qt::LeftButton);
    QTest::mouseClick(l1, Qt::LeftButton);
    QTest::mouseClick(test::Child<QPushButton>(&d, "Button_OK"), Qt::LeftButton);
  });
  // The double-click on the reference opens the editor; the scripted handler runs inside that
  // modal call.
  DoubleClick(1, 1);
  EXPECT_EQ(Data().Cell(1, 1), "Anta 3 #L");
  EXPECT_TRUE(gCurrentFiles.OrderModified);
  EXPECT_EQ(orderLine_, "Totale: 2 Pz      0,480 mq      Bordatura 1,200 m 2 pz");
}

// In bar mode the suffix holds the 45-degree ends. Clicking the shown left-cut image drops S,
// Nessuno drops the rest, and OK writes "Profilo 7". The second dialog sets both ends but is
// cancelled, so the cell, EditorOk and the modified flag are left as they were.
TEST_F(GridTyping, CutEndEditorSetsAndCancels) {
  SetMode(true);
  Show(true);
  TypeRow({"Profilo 7 #SD", "alu", "2", "1200", ""});
  Click(1, 1);
  gCurrentFiles.OrderModified = false;
  test::OnNextDialog([](QDialog& d) {
    auto* rif = test::Child<QLabel>(&d, "Label_Rif");
    auto* leftCut = test::Child<TClickPanel>(&d, "Image_SxTg");
    EXPECT_EQ(FromQ(d.windowTitle()), "Taglio a 45\xB0 del pezzo");
    EXPECT_EQ(FromQ(test::Child<QGroupBox>(&d, "GroupBox1")->title()), " Taglio ... ");
    EXPECT_EQ(FromQ(rif->text()), "Profilo 7 #SD");
    EXPECT_EQ(FromQ(test::Child<QLabel>(&d, "Label_L")->text()), "1.200");
    EXPECT_TRUE(leftCut->isVisible());
    // With S in the suffix, the cut image of the left end is shown and the other left image is
    // hidden.
    EXPECT_FALSE(test::Child<TClickPanel>(&d, "Image_SxBr")->isVisible());
    QTest::mouseClick(leftCut, Qt::LeftButton);  // a 45-degree end clicked becomes straight
    EXPECT_EQ(FromQ(rif->text()), "Profilo 7 #D");
    EXPECT_FALSE(leftCut->isVisible());
    QTest::mouseClick(test::Child<QPushButton>(&d, "Button_Nessuno"), Qt::LeftButton);
    QTest::mouseClick(test::Child<QPushButton>(&d, "Button_OK"), Qt::LeftButton);
  });
  EditCurrentPieceCode();
  EXPECT_EQ(Data().Cell(1, 1), "Profilo 7");
  EXPECT_TRUE(gCurrentFiles.OrderModified);

  gCurrentFiles.OrderModified = false;
  // Set straight on the data, not typed, so the order is still unmodified when the editor opens.
  Data().SetCell(1, 1, "Profilo 7 #S");
  test::OnNextDialog([](QDialog& d) {
    QTest::mouseClick(test::Child<QPushButton>(&d, "Button_DestraSinistra"), Qt::LeftButton);
    EXPECT_EQ(FromQ(test::Child<QLabel>(&d, "Label_Rif")->text()), "Profilo 7 #SD");
    QTest::mouseClick(test::Child<QPushButton>(&d, "Button_Annulla"), Qt::LeftButton);
  });
  EditCurrentPieceCode();
  EXPECT_EQ(Data().Cell(1, 1), "Profilo 7 #S");
  EXPECT_FALSE(gScegliBordo.EditorOk);
  EXPECT_FALSE(gCurrentFiles.OrderModified);
}

}  // namespace
}  // namespace talvem
