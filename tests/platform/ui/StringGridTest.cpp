#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Cp1252.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/StringGrid.h"
#include "support/QtTestSupport.h"

namespace talvem {
namespace {

TEST(StringGrid, ShowsFixedRowAndColumnAsHeaders) {
  TStringGrid grid(nullptr, "StringGrid_ord");
  auto& d = grid.Data();
  d.SetSize(4, 3);
  d.SetCell(1, 0, "Riferimento");
  d.SetCell(0, 1, "1");
  d.SetCell(1, 1, "Città"_cp);
  EXPECT_EQ(grid.model()->rowCount(), 2);
  EXPECT_EQ(grid.model()->columnCount(), 3);
  EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), QString("Riferimento"));
  EXPECT_EQ(grid.model()->headerData(0, Qt::Vertical).toString(), QString("1"));
  EXPECT_EQ(grid.model()->data(grid.IndexOf(1, 1)).toString(), QString::fromUtf8("Città"));
  EXPECT_EQ(d.Name, "StringGrid_ord");
}

TEST(StringGrid, TypingEditsTheDataAndCallsTheHooks) {
  TStringGrid grid(nullptr, "g");
  grid.Data().SetSize(3, 4);
  std::string edited;
  grid.OnSetEditText = [&](int c, int r, const std::string& t) { edited = std::to_string(c) + "," + std::to_string(r) + "=" + t; };
  grid.OnKeyPress = [](char& ch) {
    if (ch == 'x') ch = 0;  // swallowed
  };
  grid.show();
  QApplication::setActiveWindow(&grid);
  grid.Data().SetCurrent(2, 2);
  grid.setFocus();
  QTest::keyClicks(&grid, "a");  // opens the editor with the first key
  auto* editor = grid.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "xb");
  QTest::keyClick(editor, Qt::Key_Return);
  test::PumpEvents();  // the editor commits through a queued call
  EXPECT_EQ(grid.Data().Cell(2, 2), "ab");
  EXPECT_EQ(edited, "2,2=ab");
}

TEST(StringGrid, CurrentCellFollowsDataAndView) {
  TStringGrid grid(nullptr, "g");
  grid.Data().SetSize(4, 5);
  grid.Data().SetCurrent(3, 4);
  EXPECT_EQ(grid.currentIndex(), grid.IndexOf(3, 4));
  grid.setCurrentIndex(grid.IndexOf(1, 2));
  EXPECT_EQ(grid.Data().Col(), 1);
  EXPECT_EQ(grid.Data().Row(), 2);
  grid.OnSelectCell = [](int, int row, bool& can) { can = row != 3; };
  grid.setCurrentIndex(grid.IndexOf(1, 3));
  EXPECT_EQ(grid.Data().Row(), 2);
}

TEST(StringGrid, PaintHookDrawsEveryVisibleCellAndCaption) {
  TStringGrid grid(nullptr, "g");
  grid.Data().SetSize(3, 3);
  grid.resize(300, 200);
  int cells = 0, fixed = 0;
  grid.OnDrawCell = [&](Canvas& c, int, int, const TRect& r, GridCellState st) {
    c.Brush.Color = clYellow;
    c.FillRect(r);
    (st.Fixed ? fixed : cells)++;
  };
  grid.show();
  QImage img(grid.size(), QImage::Format_RGB32);
  grid.render(&img);
  EXPECT_EQ(cells, 4);
  EXPECT_GE(fixed, 4);
}

TEST(StringGrid, ColumnWidthsComeFromTheData) {
  TStringGrid grid(nullptr, "g");
  grid.Data().SetSize(3, 3);
  grid.Data().SetColWidth(1, 120);
  grid.Data().SetColWidth(2, 0);
  EXPECT_EQ(grid.columnWidth(0), 120);
  EXPECT_TRUE(grid.isColumnHidden(1));
}

TEST(ExecModal, QueuedHandlerActsInPlaceOfTheUser) {
  QDialog dialog;
  auto* ok = new QPushButton("OK", &dialog);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  test::OnNextDialog([ok](QDialog&) { QTest::mouseClick(ok, Qt::LeftButton); });
  EXPECT_EQ(ui::ExecModal(dialog), QDialog::Accepted);
  test::OnNextDialog([](QDialog&) {});  // left open: rejected
  EXPECT_EQ(ui::ExecModal(dialog), QDialog::Rejected);
}

TEST(QtText, ConvertsAtTheBoundary) {
  EXPECT_EQ(FromQ(QString::fromUtf8("Città €")), "Citt\xE0 \x80");
  EXPECT_EQ(FromQ(QString::fromUtf8("✓")), "?");
  EXPECT_EQ(ToQ("\x80"), QString::fromUtf8("€"));
}

// Whether a text is kept exactly by FromQ, and capitals that never turn a
// character into "?".
TEST(QtText, TellsTheTextsTheCodePageHoldsAndCapitalisesOnlyThose) {
  struct Case {
    const char* utf8;
    bool fits;
    const char* upper;
  } cases[] = {
      {"perch\u00e9 \u20ac?", true, "PERCH\u00c9 \u20ac?"},
      {"\u0161\u0153\u00ff", true, "\u0160\u0152\u0178"},
      {"", true, ""},
      {"\u0436\u0416", false, "\u0436\u0416"},
      {"a\u03c9", false, "A\u03c9"},
      {"x\U0001F600", false, "X\U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const QString text = QString::fromUtf8(c.utf8);
    EXPECT_EQ(FitsCp1252(text), c.fits);
    EXPECT_EQ(UpperCp1252(text), QString::fromUtf8(c.upper));
    if (c.fits) EXPECT_EQ(ToQ(FromQ(text)), text);
  }
}

TEST(QtCanvas, BitmapTargetIs96DpiAndFills) {
  BitmapCanvas bc(20, 10);
  bc.Canvas().Brush.Color = clRed;
  bc.Canvas().FillRect({0, 0, 10, 10});
  QImage& img = bc.Finish();
  EXPECT_EQ(img.dotsPerMeterX(), 3780);
  EXPECT_EQ(img.pixelColor(9, 5), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(10, 5), QColor(255, 255, 255));  // right edge excluded
}

}  // namespace
}  // namespace talvem

namespace talvem {
namespace {

TEST(StringGrid, ShowsAModelKeptElsewhere) {
  GridData model(3, 3);
  model.SetCell(1, 1, "x");
  {
    TStringGrid grid(nullptr, "StringGrid1");
    grid.SetData(model);
    EXPECT_EQ(&grid.Data(), &model);
    EXPECT_EQ(model.Name, "StringGrid1");
    EXPECT_EQ(grid.model()->data(grid.IndexOf(1, 1)).toString(), QString("x"));
    model.SetRowCount(5);  // the view follows the model's changes
    EXPECT_EQ(grid.model()->rowCount(), 4);
  }
  model.SetRowCount(6);  // the widget is gone: no listener left behind
  EXPECT_FALSE(model.OnLayoutChanged);
}

// Two grids side by side in one window, with a line edit beside them; the
// first grid reports each editor that closed on its own.
class GridPair : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(900, 400);
    a_ = new TStringGrid(&window_, "a");
    b_ = new TStringGrid(&window_, "b");
    other_ = new QLineEdit(&window_);
    a_->setGeometry(0, 0, 400, 300);
    b_->setGeometry(420, 0, 400, 300);
    other_->setGeometry(0, 320, 200, 30);
    for (TStringGrid* g : {a_, b_}) g->Data().SetSize(4, 6);
    a_->OnEditorClosed = [this](int c, int r) { closed_.push_back(std::to_string(c) + "," + std::to_string(r) + "=" + a_->Data().Cell(c, r)); };
    window_.show();
    QApplication::setActiveWindow(&window_);
    test::PumpEvents();
  }

  // Opens the editor of grid a's cell (2, 2) with the first key and leaves it open.
  void TypeInA(const char* text) {
    a_->Data().SetCurrent(2, 2);
    a_->setFocus();
    QTest::keyClicks(a_, QString::fromLatin1(text).left(1));
    ASSERT_TRUE(a_->EditorMode());
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text).mid(1));
  }

  void ClickCurrentCell(TStringGrid* grid) {
    const GridData& d = grid->Data();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(d.Col(), d.Row()).center());
  }

  QWidget window_;
  TStringGrid* a_ = nullptr;
  TStringGrid* b_ = nullptr;
  QLineEdit* other_ = nullptr;
  std::vector<std::string> closed_;
};

// However the focus leaves a cell being typed, the text is in the cell and
// the grid's hook is told once, with that cell; the program's own close and
// Esc are not reported.
TEST_F(GridPair, AnEditorClosedByTheFocusGoingElsewhereIsReported) {
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"click on the other grid", [this] { ClickCurrentCell(b_); }},
      {"another widget", [this] { other_->setFocus(Qt::MouseFocusReason); }},
      {"the grid hidden", [this] { a_->hide(); }},
      {"the window left", [] { QApplication::setActiveWindow(nullptr); }},
  };
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    closed_.clear();
    a_->show();
    QApplication::setActiveWindow(&window_);
    TypeInA("600-2*18");
    leave();
    test::PumpEvents();
    EXPECT_FALSE(a_->EditorMode());
    EXPECT_EQ(closed_, std::vector<std::string>{"2,2=600-2*18"});
    a_->Data().SetCell(2, 2, "");
  }

  // Tab takes the cell and opens the next one's editor.
  closed_.clear();
  a_->show();
  QApplication::setActiveWindow(&window_);
  TypeInA("7");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  test::PumpEvents();
  EXPECT_EQ(closed_, std::vector<std::string>{"2,2=7"});
  EXPECT_EQ(a_->Data().Col(), 3);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

  closed_.clear();
  TypeInA("12");
  a_->SetEditorMode(false);
  EXPECT_EQ(a_->Data().Cell(2, 2), "12");
  TypeInA("34");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  test::PumpEvents();
  EXPECT_FALSE(a_->EditorMode());
  EXPECT_EQ(a_->Data().Cell(2, 2), "12");
  EXPECT_TRUE(closed_.empty());
}

// A click on the cell a grid already has as current, then keys at once: the
// keys open the cell's editor and all of them land in it.
TEST_F(GridPair, KeysTypedRightAfterAClickLandInTheCellClicked) {
  TypeInA("Pannello");
  b_->Data().SetCurrent(1, 1);
  ClickCurrentCell(b_);
  for (const char ch : std::string("Sheet")) QTest::keyClicks(QApplication::focusWidget(), QString(QChar(ch)));
  ASSERT_TRUE(b_->EditorMode());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  test::PumpEvents();
  EXPECT_EQ(b_->Data().Cell(1, 1), "Sheet");
  EXPECT_EQ(a_->Data().Cell(2, 2), "Pannello");
}

}  // namespace
}  // namespace talvem
