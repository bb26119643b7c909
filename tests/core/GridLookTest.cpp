/*
 * Tests how grids are drawn and sized. DrawGridCell paints on a RecordingCanvas, and the one text
 * operation it records is checked for background, font and position. ApplyGridStyle is checked
 * against the row-height and font-delta settings. AutoSizeGridColumns and FitGridColumnsToText are
 * measured with a fake text width of 7 pixels a character. The column share helpers and the width
 * files written under gFolders.DataFolder come last. Most cases set fields of gGlobal,
 * gGriglieLook or gFolders before the call, because the code under test reads its settings from
 * these globals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgGriglie_Look.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Column widths in column order, so a whole sizing result compares as one vector.
std::vector<int> Widths(const GridData& g) {
  std::vector<int> w;
  for (int c = 0; c < g.ColCount(); ++c) w.push_back(g.ColWidth(c));
  return w;
}

// --- Cell painting. Font size 10 on the recording canvas: 6 pixels a
// character, 15 high.

class CellPainting : public ::testing::Test {
 protected:
  // DrawGridCell reads bold headers and both text margins from gGlobal, so they are fixed here;
  // the margins 4 and 5 enter every x in TextPlacement. The current cell (2, 2) makes row 2 the
  // current row for the colour cases.
  void SetUp() override {
    grid_.FontName = "Courier New";
    grid_.FontSize = 10;
    grid_.SetCurrent(2, 2);
    gGlobal.GridBoldHeaders = true;
    gGlobal.GridMarginLeft = 4;
    gGlobal.GridMarginRight = 5;
  }
  // The one text drawn.
  RecordingCanvas::Op Paint(int col, int row, TColor background, int fixedCols = -1, bool centre = false,
                            bool right = false, TRect rect = {100, 50, 161, 74}) {
    RecordingCanvas canvas;
    // This is set to the opposite of the expected header boldness, so a cell that comes out bold
    // or plain proves DrawGridCell set Bold itself.
    canvas.Font.Bold = !gGlobal.GridBoldHeaders;  // whatever the canvas had before
    DrawGridCell(canvas, grid_, col, row, centre, right, rect, background, 0x0000AA, fixedCols);
    // Every cell should paint with exactly one operation; when none was recorded an empty Op is
    // returned, so the caller's checks fail instead of indexing an empty vector.
    EXPECT_EQ(canvas.ops.size(), 1u);
    return canvas.ops.empty() ? RecordingCanvas::Op{} : canvas.ops[0];
  }
  // Four columns by five rows: column 0 and row 0 are the fixed caption cells unless fixedCols
  // says otherwise.
  GridData grid_{4, 5};
};

TEST_F(CellPainting, BackgroundByKindOfCell) {
  const TColor other = 0x123456;
  struct Case {
    const char* what;
    int col, row;
    TColor background;
    int fixedCols;
    bool highlight;
    TColor expected;
    bool bold;
  } cases[] = {
      {"caption", 1, 0, other, -1, true, 0xFFFFFF, true},
      {"row code", 0, 3, other, -1, true, 0xFFFFFF, true},
      {"row code of the current row", 0, 2, other, -1, true, 0xFFFFFF, true},
      {"two fixed columns asked", 1, 3, other, 2, true, 0xFFFFFF, true},
      {"plain cell", 1, 3, other, -1, true, other, false},
      {"current cell", 2, 2, kGridAlertColour, -1, true, 11599871, false},
      {"current row", 3, 2, other, -1, true, 14083070, false},
      {"alert colour in the current row, lightened", 3, 2, kGridAlertColour, -1, true, 0xB3B3FF, false},
      {"no highlight: current cell", 2, 2, other, -1, false, 11599871, false},
      {"no highlight: current row", 3, 2, other, -1, false, other, false},
      {"no highlight: alert colour", 3, 2, kGridAlertColour, -1, false, kGridAlertColour, false},
  };
  // Captions, row codes and columns inside fixedCols take white and bold whatever background is
  // passed. With highlight on, the current cell and the current row take their own colours, and
  // the alert colour in the current row is lightened rather than replaced. With highlight off only
  // the current cell changes.
  for (const Case& c : cases) {
    gGlobal.GridRowHighlight = c.highlight;
    const auto op = Paint(c.col, c.row, c.background, c.fixedCols);
    EXPECT_EQ(op.Brush.Color, c.expected) << c.what;
    EXPECT_EQ(op.Brush.Style, BrushStyle::Solid) << c.what;
    EXPECT_EQ(op.Font.Bold, c.bold) << c.what;
    EXPECT_EQ(op.Font.Color, 0x0000AAu) << c.what;
    EXPECT_EQ(op.Font.Name, "Courier New") << c.what;
    EXPECT_EQ(op.Font.Size, 10) << c.what;
  }
}

// Each colour comes from gGlobal: changing the settings moves the header, current cell and current
// row colours, and turning bold headers off makes the caption plain.
TEST_F(CellPainting, SettingsColoursAreUsed) {
  gGlobal.GridHeaderColour = 0x00C0C0;
  gGlobal.GridCurCellColour = 0x00FF00;
  gGlobal.GridCurRowColour = 0x0000FF;
  gGlobal.GridBoldHeaders = false;
  EXPECT_EQ(Paint(1, 0, clWhite).Brush.Color, 0x00C0C0u);
  EXPECT_FALSE(Paint(1, 0, clWhite).Font.Bold);
  EXPECT_EQ(Paint(2, 2, clWhite).Brush.Color, 0x00FF00u);
  EXPECT_EQ(Paint(1, 2, clWhite).Brush.Color, 0x0000FFu);
}

TEST_F(CellPainting, TextPlacement) {
  // Cell 61 x 24 at left 100, top 50; margins 4 and 5.
  struct Case {
    const char* what;
    std::string text;
    bool centre, right;
    int x;
  } cases[] = {
      {"left", "12345", false, false, 100 + 4 + 2},
      {"centred, free width halved", "12345", true, false, 100 + (61 - 30) / 2},
      {"right", "12345", false, true, 161 - 30 - 5 - 3},
      {"right wins over centre", "12345", true, true, 161 - 30 - 5 - 3},
      {"wider than the cell goes left", "12345678901", false, true, 106},
      {"wider than the cell, centred", "12345678901", true, false, 106},
  };
  // Five characters are 30 pixels wide. Left: 100 + margin 4 + 2 = 106. Centred: 100 + (61 − 30) /
  // 2 = 115. Right: 161 − 30 − margin 5 − 3 = 123. Eleven characters are 66 pixels, wider than 61,
  // so both right and centred fall back to 106. Vertically the text sits at 50 + (24 − 15) / 2 =
  // 54 in every case.
  for (const Case& c : cases) {
    grid_.SetCell(3, 3, c.text);
    const auto op = Paint(3, 3, clWhite, -1, c.centre, c.right);
    EXPECT_EQ(op.Kind, "TextRect") << c.what;
    EXPECT_EQ(op.Text, c.text) << c.what;
    EXPECT_EQ(op.Rect, (TRect{100, 50, 161, 74})) << c.what;
    ASSERT_EQ(op.Points.size(), 1u) << c.what;
    EXPECT_EQ(op.Points[0], std::make_pair(c.x, 50 + (24 - 15) / 2)) << c.what;
  }
}

// A cell 10 high is shorter than the 15-pixel text, so the vertical offset is not allowed to go
// negative: the text starts at the top, y 50, and x stays 106.
TEST_F(CellPainting, ShortCellKeepsTheTextAtTheTop) {
  grid_.SetCell(3, 3, "abc");
  const auto op = Paint(3, 3, clWhite, -1, false, false, {100, 50, 161, 60});
  EXPECT_EQ(op.Points[0], std::make_pair(106, 50));
}

// A negative column or row draws nothing at all, not even the background.
TEST_F(CellPainting, NothingOutsideTheGrid) {
  RecordingCanvas canvas;
  DrawGridCell(canvas, grid_, -1, 2, false, false, {0, 0, 10, 10}, clWhite, clBlack, -1);
  DrawGridCell(canvas, grid_, 2, -1, false, false, {0, 0, 10, 10}, clWhite, clBlack, -1);
  EXPECT_TRUE(canvas.ops.empty());
}

TEST(GridStyle, RowHeightAndFontOnlyInTheirRanges) {
  struct Case {
    int rowHeight, fontDelta;
    int expectedHeight, expectedSize;
    const char* expectedFont;
  } cases[] = {
      {0, 0, 24, 9, "Arial"},        {14, 20, 24, 9, "Arial"},      {15, 1, 15, 9, "Liberation Mono"},
      {50, 19, 50, 27, "Liberation Mono"}, {51, 3, 24, 11, "Liberation Mono"},
  };
  // Row heights from 15 to 50 are taken as given, and 0, 14 and 51 give 24. Font deltas 1, 3 and
  // 19 give size 8 plus the delta with the typeface from gGriglieLook, while deltas 0 and 20 keep
  // size 9 and Arial.
  for (const Case& c : cases) {
    gGlobal.GridRowHeight = c.rowHeight;
    gGlobal.GridFontDelta = c.fontDelta;
    gGriglieLook.GridFontName = "Liberation Mono";
    GridData g(3, 3);
    ApplyGridStyle(g);
    EXPECT_EQ(g.DefaultRowHeight, c.expectedHeight) << c.rowHeight;
    EXPECT_EQ(g.FontSize, c.expectedSize) << c.fontDelta;
    EXPECT_EQ(g.FontName, c.expectedFont) << c.fontDelta;
  }
}

// Delta 2 gives size 10 as above, while the font set on the grid itself, Courier New, survives
// ApplyGridStyle.
TEST(GridStyle, WithoutASharedTypefaceTheGridKeepsItsFont) {
  gGlobal.GridFontDelta = 2;
  GridData g(3, 3);
  g.FontName = "Courier New";
  ApplyGridStyle(g);
  EXPECT_EQ(g.FontName, "Courier New");
  EXPECT_EQ(g.FontSize, 10);
}

// --- Column sizing with 7 pixels a character.

int SevenPerChar(const std::string& text) { return static_cast<int>(text.size()) * 7; }

// Rows are filled from row 0, so the first inner vector is the caption row; rows past the given
// texts stay empty.
GridData GridOf(int cols, int rows, const std::vector<std::vector<std::string>>& texts, int clientWidth) {
  GridData g(cols, rows);
  for (std::size_t r = 0; r < texts.size(); ++r) g.SetRowTexts(static_cast<int>(r), texts[r]);
  g.ClientWidth = clientWidth;
  return g;
}

TEST(AutoSize, WidensToFillTheClientWidth) {
  GridData g = GridOf(4, 6, {{"Cod", "Descrizione", "Qta", "Note"}, {"1", "Tavolo", "2", ""}, {"2", "Sedia lunga", "10", ""}},
                      400);
  // Texts 7, 77, 14 and none: 17, 87, 24, 9; sum with lines 141; factor 400 / 145.
  AutoSizeGridColumns(g, SevenPerChar, 0, 3, false, 0, 3, -1, 1);
  // 17, 87 and 24 scaled by 400 / 145 round to 47, 240 and 66. The last column does not get its
  // own scaled 9 but what is left: 400 − 353 − 4 grid lines = 43.
  EXPECT_EQ(Widths(g), (std::vector<int>{47, 240, 66, 43}));
}

TEST(AutoSize, EmptyColumnLongTextAndCharacterLimit) {
  // Sum 73 leaves no room to widen in 70.
  GridData g = GridOf(3, 3, {{"", "", ""}, {"Codice", "", ""}}, 70);
  // Column 0 measures its data row, 'Codice' at 42 + 10 = 52, not the empty caption; the two empty
  // columns get 9 each.
  AutoSizeGridColumns(g, SevenPerChar, 0, 2, false, 0, 2, -1, 1);
  EXPECT_EQ(Widths(g), (std::vector<int>{52, 9, 9}));

  const std::string longText(50, 'x');
  GridData h = GridOf(2, 2, {{"", ""}, {"", longText}}, 200);
  AutoSizeGridColumns(h, SevenPerChar, 1, 1, false, 0, 1, -1, 1);
  EXPECT_EQ(h.ColWidth(1), 160);  // 0.8 of the client width
  // Cut to 5 characters (45), the column then takes the rest of the width.
  AutoSizeGridColumns(h, SevenPerChar, 1, 1, false, 5, 1, -1, 1);
  EXPECT_EQ(h.ColWidth(1), 200 - 65 - 1);
}

TEST(AutoSize, OnlyCaptionsAreMeasuredWhenNoRowHasData) {
  GridData g = GridOf(3, 4, {{"Codice", "Descrizione", "Qta"}}, 150);
  // With no data rows the captions are measured instead: 42, 77 and 21 plus 10 give 52, 87 and 31.
  // Their sum is over 150, so nothing widens.
  AutoSizeGridColumns(g, SevenPerChar, 0, 2, false, 0, 2, -1, 1);
  EXPECT_EQ(Widths(g), (std::vector<int>{52, 87, 31}));
}

TEST(AutoSize, LargeGridsAreSampled) {
  GridData g(2, 1000);
  for (int r = 0; r < 1000; ++r) g.SetRowTexts(r, {"xx", "x"});
  g.SetCell(1, 1, std::string(20, 'a'));  // rows 1 and 2 are not sampled (every third row)
  g.SetCell(1, 2, std::string(30, 'a'));
  g.SetCell(1, 999, std::string(10, 'a'));
  g.ClientWidth = 100;
  // Row 999 is a multiple of three and is sampled: ten characters give 70 + 10 = 80. Column 0's
  // 'xx' gives 14 + 10 = 24, and 104 is already over 100, so nothing widens.
  AutoSizeGridColumns(g, SevenPerChar, 0, 1, false, 0, 1, -1, 0);
  EXPECT_EQ(Widths(g), (std::vector<int>{24, 80}));
}

TEST(AutoSize, StretchNarrowsTheWidestColumn) {
  const std::vector<std::vector<std::string>> texts{{"", "", "", ""}, {"", std::string(20, 'a'), "bbbbb", "ccccc"}};
  // 150, 45, 45 and column 0 at 20: sum 264 over 200, less than half the widest.
  GridData g = GridOf(4, 2, texts, 200);
  g.SetColWidth(0, 20);
  // Column 0 lies outside columns 1 to 3 and keeps its 20 in every variant.
  AutoSizeGridColumns(g, SevenPerChar, 1, 3, true, 0, 3, -1, 1);
  EXPECT_EQ(Widths(g), (std::vector<int>{20, 85, 45, 45}));
  // Limited to 120 (sum 234 over 150): the widest is halved, then all scaled by 150 / 174.
  GridData h = GridOf(4, 2, texts, 150);
  h.SetColWidth(0, 20);
  AutoSizeGridColumns(h, SevenPerChar, 1, 3, true, 0, 3, -1, 1);
  // 60 × 150 / 174 rounds to 52, and 45 × 150 / 174 rounds to 39.
  EXPECT_EQ(Widths(h), (std::vector<int>{20, 52, 39, 39}));
  // Without stretching nothing is narrowed.
  GridData k = GridOf(4, 2, texts, 150);
  k.SetColWidth(0, 20);
  AutoSizeGridColumns(k, SevenPerChar, 1, 3, false, 0, 3, -1, 1);
  // Without stretch, column 1 is still capped at 120 (0.8 of 150), but the overflow is left as it
  // is.
  EXPECT_EQ(Widths(k), (std::vector<int>{20, 120, 45, 45}));
}

TEST(FitToText, WidthsFromTextsThenSpread) {
  GridData g = GridOf(3, 3, {{"", "", ""}, {"", "abc", ""}}, 200);
  g.SetColWidth(0, 20);
  // 30 and 10 (an empty column); sum 63, factor 200 / 65.
  FitGridColumnsToText(g, SevenPerChar, 1, 2, 0, -1, 1);
  // FitGridColumnsToText pads by 9 where AutoSizeGridColumns pads by 10: 'abc' gives 21 + 9 = 30,
  // and 30 × 200 / 65 rounds to 92.
  EXPECT_EQ(Widths(g), (std::vector<int>{20, 92, 86}));
  g.ClientWidth = 50;
  FitGridColumnsToText(g, SevenPerChar, 1, 2, 0, -1, 1);
  // At client width 50 the sum 63 is too wide to spread, so the measured widths stand.
  EXPECT_EQ(Widths(g), (std::vector<int>{20, 30, 10}));
  // Texts cut to 30 characters when no limit is given.
  g.SetCell(2, 2, std::string(40, 'z'));
  FitGridColumnsToText(g, SevenPerChar, 1, 2, 1, -1, 1);
  EXPECT_EQ(g.ColWidth(2), 30 * 7 + 9);
}

TEST(FitToText, AtMost301RowsAreMeasured) {
  GridData g(2, 400);
  g.SetCell(1, 301, "abc");
  g.SetCell(1, 302, std::string(10, 'z'));
  g.ClientWidth = 10;
  // Row 301 is measured and row 302 is not: the width is 'abc' at 21 + 9 rather than ten
  // characters. A client width of 10 leaves nothing to spread.
  FitGridColumnsToText(g, SevenPerChar, 1, 1, 0, -1, 1);
  EXPECT_EQ(g.ColWidth(1), 21 + 9);
}

TEST(ColumnShares, EachShareTakesItsGridLine) {
  // Begin starts the used width at 2. Each share takes the fraction of the total, rounded, plus 1
  // for its grid line: 2 + 50 + 1 = 53, then 53 + 62 + 1 = 116, which leaves 884.
  BeginColumnWidthShares(1000);
  EXPECT_EQ(gGriglieLook.PropGridUsedWidth, 2);
  EXPECT_EQ(TakeColumnWidthShare(0.05), 50);
  EXPECT_EQ(gGriglieLook.PropGridUsedWidth, 53);
  EXPECT_EQ(TakeColumnWidthShare(0.0625), 62);  // 62.5 rounds to even
  EXPECT_EQ(GetRemainingColumnWidth(), 1000 - 53 - 63);
}

// --- Fixed widths files

class WidthFiles : public ::testing::Test {
 protected:
  // Width files are written under gFolders.DataFolder, so each test points it at its own temporary
  // folder.
  void SetUp() override { gFolders.DataFolder = tmp_.Path(); }
  GridData Grid(std::vector<int> widths) const {
    // Per the cases below, the client width of 500 is the widest value a loaded width may take.
    GridData g(static_cast<int>(widths.size()), 3);
    g.ClientWidth = 500;
    for (std::size_t c = 0; c < widths.size(); ++c) g.SetColWidth(static_cast<int>(c), widths[c]);
    return g;
  }
  void WriteFile(const std::string& name, const std::vector<std::string>& lines) const {
    WriteTextLines(tmp_.File(name), lines);
  }
  test::TempFolder tmp_;
};

TEST_F(WidthFiles, SavedWidthsComeBack) {
  GridData g = Grid({80, 120, 45});
  // Saving writes one width per line with CRLF endings to 'LCR_' + name + '.dat' and sets
  // HelpContext to 1; a failed load puts it back to 0.
  SaveGridColumnWidths(g, "TForm1_StringGrid_pan");
  EXPECT_EQ(g.HelpContext, 1);
  EXPECT_EQ(test::ReadBytes(tmp_.File("LCR_TForm1_StringGrid_pan.dat")), test::CrLf({"80", "120", "45"}));

  GridData h = Grid({64, 64, 64});
  EXPECT_TRUE(LoadGridColumnWidths(h, "TForm1_StringGrid_pan"));
  EXPECT_EQ(Widths(h), (std::vector<int>{80, 120, 45}));
  EXPECT_TRUE(GridWidthsFixed(h));
}

TEST_F(WidthFiles, BarModeHasItsOwnFiles) {
  // In linear mode the prefix is 'LCL_', so an 'LCR_' file is not read: the load fails,
  // HelpContext drops to 0 and the widths stay.
  gGlobal.LinearMode = true;
  EXPECT_EQ(ColumnWidthsFile("TForm1_StringGrid_pan_L"), tmp_.File("LCL_TForm1_StringGrid_pan_L.dat"));
  WriteFile("LCR_K.dat", {"80", "90"});
  GridData g = Grid({64, 64});
  g.HelpContext = 1;
  EXPECT_FALSE(LoadGridColumnWidths(g, "K"));
  EXPECT_EQ(g.HelpContext, 0);
  EXPECT_EQ(Widths(g), (std::vector<int>{64, 64}));
}

TEST_F(WidthFiles, ABadLineGivesItsColumn30AndEndsTheReading) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<int> expected;
  } cases[] = {
      {"too narrow", {"80", "2", "90"}, {80, 30, 55}},
      {"not a number", {"80", "9O", "90"}, {80, 30, 55}},
      {"wider than the grid", {"80", "501", "90"}, {80, 30, 55}},
      {"short file", {"80", "90"}, {80, 90, 30}},
      {"empty file", {}, {30, 64, 55}},
  };
  // A line under 3, not a number, or over the client width 500 turns its column to 30 and stops
  // the reading. Earlier columns take the file's values and later ones keep their own. An empty
  // file turns column 0 to 30. Every case returns false and clears HelpContext.
  for (const Case& c : cases) {
    WriteFile("LCR_K.dat", c.lines);
    GridData g = Grid({64, 64, 55});
    g.HelpContext = 1;
    EXPECT_FALSE(LoadGridColumnWidths(g, "K")) << c.what;
    EXPECT_EQ(Widths(g), c.expected) << c.what;
    EXPECT_EQ(g.HelpContext, 0) << c.what;
  }
  // Extreme good values and extra lines.
  WriteFile("LCR_K.dat", {"3", "500", "7", "999"});
  GridData g = Grid({64, 64, 55});
  EXPECT_TRUE(LoadGridColumnWidths(g, "K"));
  EXPECT_EQ(Widths(g), (std::vector<int>{3, 500, 7}));
}

TEST_F(WidthFiles, ResetReturnsToAutomaticSizing) {
  GridData g = Grid({80, 120});
  SaveGridColumnWidths(g, "K");
  // Reset deletes the file and clears the fixed mark, so the next load fails and sizing is
  // automatic again.
  ResetGridColumnWidths(g, "K");
  EXPECT_FALSE(fs::FileExists(tmp_.File("LCR_K.dat")));
  EXPECT_FALSE(GridWidthsFixed(g));
  EXPECT_FALSE(LoadGridColumnWidths(g, "K"));
}

TEST_F(WidthFiles, FixedForTheRunEvenWhenTheFileCannotBeWritten) {
  // The folder does not exist, so the write fails; the grid is still marked fixed for the run and
  // no message box is shown.
  gFolders.DataFolder = tmp_.Path() + "missing/";
  GridData g = Grid({80, 120});
  SaveGridColumnWidths(g, "K");
  EXPECT_TRUE(GridWidthsFixed(g));
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

}  // namespace
}  // namespace talvem
