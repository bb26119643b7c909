// A cell of the stock or the order grid still being typed when a command
// comes: the command takes it as Enter would, and only a text that changed
// the cell counts as a change of the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgSceltaFile.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/ui/TgGrids.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "platform/base/FileSystem.h"
#include "platform/base/UnitState.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "settings/SettingsServices.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// --- One grid widget, as the main form attaches it

class TypedCell : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gTabMat.StringGrid1.SetSize(gTabMat.MatColCount, 2);
    gTabMat.MatTableInGrid = true;  // an empty materials table, no file
    gGridsView.ShowStockTotals = [this](const std::string& t) { stockLine_ = t; };
    gGridsView.ShowOrderTotals = [this](const std::string& t) { orderLine_ = t; };
  }

  // Both grids anew in the mode, row 1 of each filled, the totals shown and
  // nothing changed; then a widget on the stock or the order grid.
  void Start(bool bar, bool order) {
    gGlobal.LinearMode = bar;
    gGlobal.PanelMode = !bar;
    SetGridColumnLayout();
    SetPanelWords();
    ResetInputGrids(false);
    for (GridData* g : {&gMainGrids.StringGrid_pan, &gMainGrids.StringGrid_ord}) {
      g->SetRowCount(10);
      RenumberGridRows(*g, true);
    }
    const std::vector<std::string> stock = {"Lastra", "MDF", "20", "2800", "2070"};
    const std::vector<std::string> piece = {"Anta", "MDF", "4", "600", "400"};
    for (int c = 1; c <= (bar ? 4 : 5); ++c) {
      gMainGrids.StringGrid_pan.SetCell(c, 1, stock[c - 1]);
      gMainGrids.StringGrid_ord.SetCell(c, 1, piece[c - 1]);
    }
    RefreshGridTotals();
    gCurrentFiles.StockModified = gCurrentFiles.OrderModified = false;

    grid_ = std::make_unique<TStringGrid>(nullptr, order ? "StringGrid_ord" : "StringGrid_pan");
    grid_->SetData(order ? gMainGrids.StringGrid_ord : gMainGrids.StringGrid_pan);
    if (order)
      AttachOrderGridHandlers(*grid_);
    else
      AttachStockGridHandlers(*grid_);
    grid_->resize(1000, 360);
    grid_->show();
    QApplication::setActiveWindow(grid_.get());
    grid_->setFocus();
    test::PumpEvents();
  }

  void Click(int col, int row) {
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, grid_->CellRect(col, row).center());
    test::PumpEvents();
  }

  // Types into the current cell, the first key opening its editor, and
  // leaves the editor open.
  void TypeWithoutEnter(const std::string& text) {
    QTest::keyClicks(grid_.get(), ToQ(text.substr(0, 1)));
    QWidget* editor = grid_->indexWidget(grid_->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, ToQ(text.substr(1)));
    ASSERT_TRUE(grid_->EditorMode());
  }

  void Take(bool order) {
    if (order)
      TakeTypedOrderCell(*grid_);
    else
      TakeTypedStockCell(*grid_);
    test::PumpEvents();
  }

  test::TempFolder tmp_;
  std::unique_ptr<TStringGrid> grid_;
  std::string stockLine_, orderLine_;
};

// Each text typed into a cell, once ended by Enter and once taken by a
// command with the editor still open: the cell and the grid's totals line end
// the same, and the cell no longer holds what was typed.
TEST_F(TypedCell, ACommandTakesTheCellBeingTypedAsEnterDoes) {
  struct Case {
    const char* name;
    bool bar;
    bool order;
    int col;
    std::string typed;
  } const cases[] = {
      {"stock material", false, false, 2, "mdf"},
      {"stock quantity", false, false, 3, "2.8"},
      {"stock quantity from above", false, false, 3, "+"},
      {"stock size sum", false, false, 4, "600-2*18"},
      {"order reference from above", false, true, 1, "+"},
      {"order material", false, true, 2, "mdf"},
      {"order quantity", false, true, 3, "2.8"},
      {"order second size sum", false, true, 5, "600-2*18"},
      {"bar stock material", true, false, 2, "alu"},
      {"bar stock length sum", true, false, 4, "6000/2"},
      {"bar order quantity from above", true, true, 3, "+"},
      {"bar order length sum", true, true, 4, "600-2*18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int row = 2;
    Start(c.bar, c.order);
    Click(c.col, row);
    test::TypeInCell(grid_.get(), c.typed, Qt::Key_Return);
    test::PumpEvents();
    const std::string byEnter = grid_->Data().Cell(c.col, row);
    const std::string enterLine = c.order ? orderLine_ : stockLine_;
    ASSERT_NE(byEnter, c.typed);

    Start(c.bar, c.order);
    Click(c.col, row);
    TypeWithoutEnter(c.typed);
    Take(c.order);
    EXPECT_FALSE(grid_->EditorMode());
    EXPECT_EQ(grid_->Data().Cell(c.col, row), byEnter);
    EXPECT_EQ(c.order ? orderLine_ : stockLine_, enterLine);
    EXPECT_EQ(grid_->Data().Col(), c.col) << "the command leaves the cursor where it is";
    EXPECT_TRUE(c.order ? gCurrentFiles.OrderModified : gCurrentFiles.StockModified);
  }
}

// The editor opened with F2 and closed by a command on the text it showed,
// or on the same text typed again, changes nothing; another text does.
TEST_F(TypedCell, OnlyATextThatChangesTheCellMarksTheList) {
  for (const bool order : {false, true}) {
    SCOPED_TRACE(order ? "order" : "stock");
    const bool& modified = order ? gCurrentFiles.OrderModified : gCurrentFiles.StockModified;
    Start(false, order);
    for (const int row : {1, 3}) {  // a filled cell, an empty one
      grid_->Data().SetCurrent(1, row);
      QTest::keyClick(grid_.get(), Qt::Key_F2);
      ASSERT_TRUE(grid_->EditorMode());
      Take(order);
      EXPECT_FALSE(modified) << row;
    }

    grid_->Data().SetCurrent(1, 1);
    TypeWithoutEnter(order ? "Anta" : "Lastra");
    Take(order);
    EXPECT_FALSE(modified);

    TypeWithoutEnter("Fianco");
    Take(order);
    EXPECT_TRUE(modified);
    EXPECT_EQ(grid_->Data().Cell(1, 1), "Fianco");
  }
}

// --- The whole main form

class TypedCellForm : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export"})
      ASSERT_TRUE(fs::CreateDirectories(home.File(sub)));
    test::WriteBytes(home.File("Lingua.dat"), "1\r\n");
    gStartHooks.AppendAccessLog = [](const std::string&) {};
    gStartHooks.ShowAbout = [] { return false; };
    gPgmFilesHooks.ChooseFile = [this](const std::string&, const std::string&, const std::string&, bool,
                                       const std::string&, const std::string&, const std::string&,
                                       const std::string&) {
      gSceltaFile.LastChosenFile = home.File("Archivi/Primo.pdt");
      return true;
    };
    form = CreateMainForm({});
    gGlinou.ShowAboutAtStart = false;
    gGlobal.SaveOnExit = false;
    form->show();
    test::PumpEvents();
  }
  void TearDown() override { form.reset(); }

  // The keys into the current cell of the grid; "\n" is Enter, and the text
  // after the last one stays in the open editor.
  void Type(TStringGrid* grid, const std::string& keys) {
    std::string cell;
    auto flush = [&](bool enter) {
      if (!cell.empty()) {
        grid->setFocus();
        QTest::keyClicks(grid, ToQ(cell.substr(0, 1)));
        QTest::keyClicks(QApplication::focusWidget(), ToQ(cell.substr(1)));
      }
      if (enter) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      cell.clear();
      test::PumpEvents();
    };
    for (const char ch : keys) {
      if (ch == '\n')
        flush(true);
      else
        cell += ch;
    }
    flush(false);
  }

  std::vector<std::string> Questions() { return ui::Scripted().Texts(ui::Shown::kQuestion); }

  test::ScopedHome home;
  std::unique_ptr<TForm1> form;
};

// "Salva" while a size and then a quantity are being typed: the file holds
// what Enter would have stored, the material upper-cased, and the totals
// line counts the quantity.
TEST_F(TypedCellForm, SalvaStoresTheCellBeingTypedAsEnterDoes) {
  TStringGrid* grid = form->StringGrid_ord;
  grid->Data().SetCurrent(1, 1);
  Type(grid, "Anta\nmdf\n20\n600-2*18");
  form->Item("ToolButton_Salva")->trigger();
  EXPECT_FALSE(grid->EditorMode());
  const GridData& g = gMainGrids.StringGrid_ord;
  EXPECT_EQ(g.Cell(4, 1).substr(0, 3), "564") << g.Cell(4, 1);
  GridData saved(gColumns.OrdColCount, 2);
  LoadGridFile(saved, home.File("Archivi/Primo.pdo"), false, 3, false);
  EXPECT_EQ(saved.Cell(2, 1), "MDF");
  EXPECT_EQ(saved.Cell(4, 1), g.Cell(4, 1));

  grid->Data().SetCurrent(3, 1);
  Type(grid, "25");
  form->Item("ToolButton_Salva")->trigger();
  EXPECT_NE(FromQ(form->Label_RpOrd->text()).find(" 25 "), std::string::npos) << FromQ(form->Label_RpOrd->text());
  LoadGridFile(saved, home.File("Archivi/Primo.pdo"), false, 3, false);
  EXPECT_EQ(saved.Cell(3, 1), "25");
}

// "600-2*18" left in its editor in the last cell of a typed order row, and
// the focus taken away by a click on the stock grid, by a click on another
// tab, by another window:
// each time the cell holds 564 and the totals count the row, as after
// Enter, and Salva stores 564 for every row.
TEST_F(TypedCellForm, AnEditorLeftByTheFocusTakesTheCellAsEnterDoes) {
  TStringGrid* grid = form->StringGrid_ord;
  QTabWidget* tabs = form->PageControl1;
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"click on the stock grid",
       [&] {
         TStringGrid* stock = form->StringGrid_pan;
         QTest::mouseClick(stock->viewport(), Qt::LeftButton, {}, stock->CellRect(2, 3).center());
       }},
      {"another tab",
       [&] {
         int other = -1;
         for (int i = 0; i < tabs->count() && other < 0; ++i)
           if (i != tabs->currentIndex() && tabs->isTabVisible(i)) other = i;
         ASSERT_GE(other, 0);
         QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(other).center());
       }},
      {"another window", [&] { QApplication::setActiveWindow(nullptr); }},
  };
  int row = 0;
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    ++row;
    tabs->setCurrentWidget(form->TabSheet1_Dat);
    QApplication::setActiveWindow(form.get());
    test::PumpEvents();
    grid->Data().SetCurrent(1, row);
    Type(grid, "Door\nmdf\n25\n400\n600-2*18");
    ASSERT_TRUE(grid->EditorMode());
    leave();
    test::PumpEvents();
    EXPECT_FALSE(grid->EditorMode());
    const GridData& g = gMainGrids.StringGrid_ord;
    EXPECT_EQ(g.Cell(5, row).substr(0, 3), "564") << g.Cell(5, row);
    EXPECT_EQ(gGrids.Totals.OrderTotalQty, 25 * row);
    bool bad = false;
    EXPECT_EQ(gGrids.Totals.OrderTotalArea, 25LL * ParseDimFlag("400", bad) * ParseDimFlag("564", bad) * row);
  }
  tabs->setCurrentWidget(form->TabSheet1_Dat);
  QApplication::setActiveWindow(form.get());
  form->Item("ToolButton_Salva")->trigger();
  GridData saved(gColumns.OrdColCount, 2);
  LoadGridFile(saved, home.File("Archivi/Primo.pdo"), false, 3, false);
  for (int r = 1; r <= row; ++r) EXPECT_EQ(saved.Cell(5, r), gMainGrids.StringGrid_ord.Cell(5, r)) << r;
}

// A new plan has as many empty rows to type on as a loaded one; a list typed
// row after row with Enter past the last of them keeps every row, and Salva
// stores them all.
TEST_F(TypedCellForm, RowsTypedWithEnterPastTheLastRowAreKept) {
  TStringGrid* grid = form->StringGrid_ord;
  const GridData& g = gMainGrids.StringGrid_ord;
  ASSERT_GE(g.RowCount(), 1 + kInputGridSpareRows);
  const int first = g.RowCount() - 3, last = first + 6;
  grid->Data().SetCurrent(1, first);
  std::string keys;
  for (int r = first; r <= last; ++r)
    keys += "P" + std::to_string(r) + "\nmdf\n1\n" + std::to_string(100 + r) + "\n50\n\nn" + std::to_string(r) + "\n";
  Type(grid, keys);
  EXPECT_GT(g.RowCount(), last + 1);
  EXPECT_EQ(g.Row(), last + 1);
  EXPECT_EQ(g.Col(), 1);
  for (int r = first; r <= last; ++r) {
    EXPECT_EQ(g.Cell(0, r), std::to_string(r));
    EXPECT_EQ(g.Cell(1, r), "P" + std::to_string(r));
    EXPECT_EQ(g.Cell(gColumns.OrdColNote, r), "n" + std::to_string(r));
  }
  EXPECT_EQ(g.Cell(0, g.RowCount() - 1), std::to_string(g.RowCount() - 1));
  EXPECT_EQ(gGrids.Totals.OrderTotalQty, last - first + 1);
  form->Item("ToolButton_Salva")->trigger();
  GridData saved(gColumns.OrdColCount, 2);
  LoadGridFile(saved, home.File("Archivi/Primo.pdo"), false, 3, false);
  // The list file keeps the rows with a quantity, one after the other.
  for (int r = first; r <= last; ++r) EXPECT_EQ(saved.Cell(gColumns.OrdColNote, r - first + 1), "n" + std::to_string(r)) << r;
}

// "Salva" while the order is being typed, a stock row without a quantity,
// "No" to the question naming it: the keys go to that row's quantity, and
// the order keeps what was typed.
TEST_F(TypedCellForm, NoToTheRowsWithoutAQuantityTakesTheKeysToTheFirstSuchRow) {
  QApplication::setActiveWindow(form.get());
  GridData& stock = gMainGrids.StringGrid_pan;
  stock.SetRowTexts(1, {"1", "Lastra", "MDF", "5", "2800", "2070", "", ""});
  stock.SetRowTexts(2, {"2", "Resto", "MDF", "", "1200", "800", "", ""});
  TStringGrid* order = form->StringGrid_ord;
  order->Data().SetCurrent(1, 1);
  Type(order, "Anta\nmdf\n4");
  ui::Scripted().QueueAnswer(ui::kNo);
  form->Item("ToolButton_Salva")->trigger();
  test::PumpEvents();
  ASSERT_EQ(Questions().size(), 1u);
  EXPECT_NE(Questions()[0].find(": 2\n"), std::string::npos) << Questions()[0];
  EXPECT_FALSE(fs::FileExists(home.File("Archivi/Primo.pdo")));
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), form->StringGrid_pan);
  QTest::keyClicks(QApplication::focusWidget(), "2");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  test::PumpEvents();
  EXPECT_EQ(stock.Cell(3, 2), "2");
  EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(3, 1), "4");
}

// F2 on a cell of either grid, then "Esci": nothing was typed, so the
// unchanged plan closes without a question.
TEST_F(TypedCellForm, F2ThenEsciOnAnUnchangedPlanAsksNothing) {
  for (const bool order : {false, true}) {
    SCOPED_TRACE(order ? "order" : "stock");
    TStringGrid* grid = order ? form->StringGrid_ord : form->StringGrid_pan;
    grid->Data().SetCurrent(1, 1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(grid->EditorMode());
    ui::Scripted().QueueAnswer(ui::kCancel);
    form->Item("Esci1")->trigger();
    test::PumpEvents();
    EXPECT_TRUE(Questions().empty());
    EXPECT_FALSE(form->isVisible());
    form.reset();
    ResetAllUnits();
    ui::Scripted().Clear();
    SetUp();
  }
}

}  // namespace
}  // namespace talvem
