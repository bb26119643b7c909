#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/base/Canvas.h"
#include "platform/base/GridData.h"

namespace talvem {
namespace {

// A font size read from a file may be anything: the recording canvas's
// metrics stay within its range instead of overflowing.
TEST(RecordingCanvasMetrics, HugeFontSizesStayWithinTheCanvas) {
  RecordingCanvas c;
  const std::string text(1000, 'W');
  struct Case {
    int size;
    int width, height;
  } cases[] = {{10, 6000, 15},
               {INT_MAX, kCanvasCoordLimit, kCanvasCoordLimit},
               {INT_MIN, -kCanvasCoordLimit, -kCanvasCoordLimit},
               {2000000, kCanvasCoordLimit, 3000000}};
  for (const Case& k : cases) {
    c.Font.Size = k.size;
    EXPECT_EQ(c.TextWidth(text), k.width) << k.size;
    EXPECT_EQ(c.TextHeight(text), k.height) << k.size;
  }
  c.Font.Size = INT_MAX;
  c.TextOut(kCanvasCoordLimit, kCanvasCoordLimit, text);
  EXPECT_EQ(c.ops.back().Rect.Right, 2 * kCanvasCoordLimit);
}

// Rows added or dropped at the end keep every cell where it was, with or
// without a change of the columns.
TEST(GridDataRows, GrowingAndShrinkingKeepTheCells) {
  GridData g(3, 2);
  g.SetCell(2, 1, "b");
  g.SetCurrent(2, 1);
  int notices = 0;
  g.OnLayoutChanged = [&notices] { ++notices; };
  for (int rows = 3; rows <= 3000; rows += 300) {
    g.SetRowCount(rows);
    g.SetCell(1, rows - 1, std::to_string(rows));
  }
  EXPECT_EQ(g.RowCount(), 2703);
  EXPECT_EQ(g.Cell(2, 1), "b");
  EXPECT_EQ(g.Cell(1, 2702), "2703");
  EXPECT_EQ(g.Cell(1, 302), "303");
  EXPECT_EQ(notices, 10);
  g.SetRowCount(2);
  EXPECT_EQ(g.Row(), 1);
  g.SetRowCount(400);
  EXPECT_EQ(g.Cell(1, 302), "");  // dropped rows come back empty
  g.SetColCount(4);
  EXPECT_EQ(g.Cell(2, 1), "b");
  g.SetSize(2, 5);
  EXPECT_EQ(g.Cell(1, 1), "");
  EXPECT_EQ(g.Cell(2, 1), "");
  EXPECT_EQ(g.Col(), 1);
}

// A grid made apart replaces the cells of a shown one: the shown grid keeps
// its name, widths and listener, gets one notice, and its current cell moves
// in when it no longer fits.
TEST(GridDataRows, TakeCellsKeepsTheGridItself) {
  GridData shown(6, 10);
  shown.Name = "StringGrid1_Riep";
  shown.SetColWidth(1, 120);
  shown.SetCurrent(5, 9);
  int notices = 0;
  shown.OnLayoutChanged = [&notices] { ++notices; };
  GridData made(3, 4);
  made.SetCell(2, 3, "c");
  shown.TakeCells(made);
  EXPECT_EQ(shown.ColCount(), 3);
  EXPECT_EQ(shown.RowCount(), 4);
  EXPECT_EQ(shown.Cell(2, 3), "c");
  EXPECT_EQ(shown.Name, "StringGrid1_Riep");
  EXPECT_EQ(shown.ColWidth(1), 120);
  EXPECT_EQ(shown.Col(), 2);
  EXPECT_EQ(shown.Row(), 3);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(made.ColCount(), 0);
  EXPECT_EQ(made.RowCount(), 0);
  EXPECT_EQ(made.Cell(0, 0), "");
}

// Taken widened: every cell in its place, the new columns empty, the current
// cell kept as far as the wide grid holds it, one notice; a column count
// below the taken grid's cuts nothing.
TEST(GridDataRows, TakeCellsWidenedKeepsEveryCellInItsPlace) {
  GridData shown(8, 10);
  shown.SetCell(7, 9, "old");
  shown.SetCurrent(5, 9);
  int notices = 0;
  shown.OnLayoutChanged = [&notices] { ++notices; };
  GridData made(3, 4);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) made.SetCell(c, r, std::to_string(c) + "," + std::to_string(r));
  shown.TakeCells(made, 7);
  ASSERT_EQ(shown.ColCount(), 7);
  ASSERT_EQ(shown.RowCount(), 4);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(shown.Cell(c, r), c < 3 ? std::to_string(c) + "," + std::to_string(r) : "");
  EXPECT_EQ(shown.Col(), 5);
  EXPECT_EQ(shown.Row(), 3);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(made.ColCount(), 0);
  EXPECT_EQ(made.RowCount(), 0);

  GridData narrow(2, 2);
  narrow.SetCell(1, 1, "x");
  shown.TakeCells(narrow, 1);
  EXPECT_EQ(shown.ColCount(), 2);
  EXPECT_EQ(shown.Cell(1, 1), "x");
}

}  // namespace
}  // namespace talvem
