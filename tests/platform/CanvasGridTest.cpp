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

}  // namespace
}  // namespace talvem
