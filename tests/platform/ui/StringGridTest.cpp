#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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

}  // namespace
}  // namespace talvem
