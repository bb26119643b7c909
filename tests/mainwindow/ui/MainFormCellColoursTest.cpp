// Colours and alignment of the main window's grids, read from what the grids'
// paint hook draws.
#include <QCheckBox>

#include "core/MainWindowState.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "platform/base/Canvas.h"
#include "platform/qt/StringGrid.h"

namespace talvem {
namespace {

using MainForm = test::MainFormTest;

// The brush colour, font colour and text x position that one paint of a cell leaves; all zero when
// nothing was drawn.
struct Painted {
  TColor back = 0, font = 0;
  int textX = 0;
};

// A fixed cell 100 px wide and 24 px high starting at x = 100, so the alignment test can compare
// the text's x with Left and Right.
const TRect kCell{100, 0, 200, 24};

// Paints one cell through the grid's OnDrawCell hook onto a recording canvas and reads back the
// only TextRect call. Zero or several such calls fail the test; with none it returns zeros, so the
// caller's own checks fail too.
Painted Paint(TStringGrid* grid, int col, int row) {
  RecordingCanvas canvas;
  grid->OnDrawCell(canvas, col, row, kCell, GridCellState{});
  const auto texts = canvas.OfKind("TextRect");
  EXPECT_EQ(texts.size(), 1u);
  if (texts.empty()) return {};
  return {texts[0]->Brush.Color, texts[0]->Font.Color, texts[0]->Points.at(0).first};
}

class CellColours : public MainForm {
 protected:
  void SetUp() override {
    MainForm::SetUp();
    // Every test starts from a panel-mode form; tests needing another mode or setting call Make
    // again.
    Make(false);
    // The current row has colours of its own: keep it away from the rows looked at.
    for (GridData* g : {&gMainGrids.StringGrid_pan, &gMainGrids.StringGrid_ord, &gMainGrids.StringGrid_TgRis,
                        &gMainGrids.StringGrid_RisTot})
      g->SetCurrent(1, 30);
  }
};

// Rows 3 and 2 show the alternating white and light-yellow stock rows; "*4" in column 0 of row 4
// turns that row light red in each column looked at.
TEST_F(CellColours, StockRowsAreWhiteLightYellowOrLightRedWhenInactive) {
  GridData& g = gMainGrids.StringGrid_pan;
  g.SetCell(0, 4, "*4");
  for (int col : {1, 3, 7}) {
    EXPECT_EQ(Paint(Form().StringGrid_pan, col, 3).back, clWhite) << col;
    EXPECT_EQ(Paint(Form().StringGrid_pan, col, 2).back, RGBColor(255, 255, 222)) << col;
    EXPECT_EQ(Paint(Form().StringGrid_pan, col, 4).back, RGBColor(255, 164, 164)) << col;
  }
}

TEST_F(CellColours, FoundCellIsGreenAndItsRowLightGreenEvenWhenInactive) {
  GridData& g = gMainGrids.StringGrid_pan;
  g.SetCell(0, 4, "*4");
  // The highlight wins over the inactive colour: cell (2,4) is bright green, the rest of row 4
  // light green, and row 5 keeps its white.
  Form().SetStockHighlight(2, 4);
  EXPECT_EQ(Paint(Form().StringGrid_pan, 2, 4).back, RGBColor(0, 242, 0));
  EXPECT_EQ(Paint(Form().StringGrid_pan, 5, 4).back, RGBColor(166, 255, 166));
  EXPECT_EQ(Paint(Form().StringGrid_pan, 5, 5).back, clWhite);
  Form().SetOrderHighlight(3, 6);
  EXPECT_EQ(Paint(Form().StringGrid_ord, 3, 6).back, RGBColor(0, 242, 0));
  Form().SetRisTotHighlight(1, 2);
  // For the totals grid the highlight set at column 1 colours column 4 of row 2 light green, so it
  // lights the whole row.
  EXPECT_EQ(Paint(Form().StringGrid_RisTot, 4, 2).back, RGBColor(166, 255, 166));
}

TEST_F(CellColours, QuantityAndSizeColumnsHaveTheirFontColours) {
  struct Case {
    TStringGrid* grid;
    int col;
    TColor font;
  };
  TForm1& f = Form();
  const Case cases[] = {
      {f.StringGrid_pan, 1, clBlack},    {f.StringGrid_pan, 3, clRed},     {f.StringGrid_pan, 4, clNavy},
      {f.StringGrid_pan, 5, clMaroon},   {f.StringGrid_pan, 6, clRed},     {f.StringGrid_ord, 3, clRed},
      {f.StringGrid_ord, 4, clNavy},     {f.StringGrid_ord, 5, clMaroon},  {f.StringGrid_ord, 6, clRed},
      {f.StringGrid_ord, 7, clBlack},    {f.StringGrid_TgRis, 3, clRed},   {f.StringGrid_TgRis, 4, clNavy},
      {f.StringGrid_TgRis, 5, clBlack},  {f.StringGrid_RisTot, 3, clRed},  {f.StringGrid_RisTot, 4, clNavy},
      {f.StringGrid_RisTot, 5, clMaroon}, {f.StringGrid_RisTot, 6, clRed}, {f.StringGrid_RisTot, 7, clBlack},
  };
  // Each case paints row 3; the failure message names the grid and the column.
  for (const Case& c : cases) EXPECT_EQ(Paint(c.grid, c.col, 3).font, c.font) << c.grid->Data().Name << " " << c.col;
  // In bar mode the only size column stays navy.
  Make(true);
  EXPECT_EQ(Paint(Form().StringGrid_pan, 4, 3).font, clNavy);
  EXPECT_EQ(Paint(Form().StringGrid_pan, 5, 3).font, clRed);  // "Pr."
}

TEST_F(CellColours, OrderColourColumnShowsTheRowsColourInEveryRow) {
  GridData& g = gMainGrids.StringGrid_ord;
  const int colour = gColumns.OrdColColour;
  g.SetCell(colour, 3, "255");  // red
  g.SetCell(0, 3, "*3");
  // The current row otherwise has colours of its own; making row 3 current shows the swatch still
  // takes the row's colour there.
  g.SetCurrent(1, 3);  // the swatch shows in the current row too
  const Painted swatch = Paint(Form().StringGrid_ord, colour, 3);
  EXPECT_EQ(swatch.back, clRed);
  EXPECT_EQ(swatch.font, clRed);  // the number does not show on its swatch
  g.SetCurrent(1, 30);
  // Row 3 is inactive because of "*3", so its other columns are light red while the swatch column
  // keeps its red.
  EXPECT_EQ(Paint(Form().StringGrid_ord, 1, 3).back, RGBColor(255, 164, 164));
  EXPECT_EQ(Paint(Form().StringGrid_ord, colour, 4).back, RGBColor(235, 235, 241));  // no colour, even row
  EXPECT_EQ(Paint(Form().StringGrid_ord, colour, 5).back, clWhite);
  // A value of 7 leaves the cell with odd row 5's white, like an empty one.
  g.SetCell(colour, 5, "7");  // not a colour
  EXPECT_EQ(Paint(Form().StringGrid_ord, colour, 5).back, clWhite);
}

TEST_F(CellColours, ResultGridsHaveTheirEvenRowColours) {
  EXPECT_EQ(Paint(Form().StringGrid_TgRis, 1, 2).back, RGBColor(222, 236, 250));
  EXPECT_EQ(Paint(Form().StringGrid_TgRis, 1, 3).back, clWhite);
  EXPECT_EQ(Paint(Form().StringGrid_RisTot, 1, 2).back, RGBColor(248, 248, 231));
  // "*2" in column 0 of the cut grid leaves row 2 at its even-row blue, unlike the stock grid's
  // inactive red.
  gMainGrids.StringGrid_TgRis.SetCell(0, 2, "*2");  // the cut grid has no inactive rows
  EXPECT_EQ(Paint(Form().StringGrid_TgRis, 1, 2).back, RGBColor(222, 236, 250));
}

TEST_F(CellColours, CutsInOrderTakeThePlanColoursWhenNumbersAndColoursAreDrawn) {
  gGlobal.CutSequenceMode = 1;
  // Make is called after the mode is set, and the current row is moved off rows 2 and 3 again for
  // the new form.
  Make(false);
  gMainGrids.StringGrid_TgRis.SetCurrent(1, 30);
  GridData& g = gMainGrids.StringGrid_TgRis;
  g.SetCell(1, 2, "Taglio N.3");
  // Row 2's note column holds cut number 3; row 3 is marked with "<<<" instead, which paints lime
  // below.
  g.SetCell(gColumns.RisColNote, 2, "3");
  g.SetCell(1, 3, "Taglio N.4 <<<");
  gMainLook.ResultCutNumbering = true;
  ASSERT_FALSE(Form().CheckBox_NumVisTgl->isHidden());
  EXPECT_EQ(Paint(Form().StringGrid_TgRis, 1, 2).font, RGBColor(0, 0, 128));  // plan colour of 3: navy
  EXPECT_EQ(Paint(Form().StringGrid_TgRis, 1, 3).font, clLime);
  // With the colour box unchecked the numbered row falls back to black.
  Form().CheckBox_VisCol->setChecked(false);
  EXPECT_EQ(Paint(Form().StringGrid_TgRis, 1, 2).font, clBlack);
  Form().CheckBox_VisCol->setChecked(true);
  // With cut numbering off, the "<<<" row is black too.
  gMainLook.ResultCutNumbering = false;
  EXPECT_EQ(Paint(Form().StringGrid_TgRis, 1, 3).font, clBlack);
}

TEST_F(CellColours, NumbersAreRightAlignedAndCodesCentred) {
  GridData& g = gMainGrids.StringGrid_pan;
  // The same text "12" goes into columns 3, 1 and 2 so only the column decides where it is drawn.
  g.SetCell(3, 2, "12");
  g.SetCell(1, 2, "12");
  g.SetCell(2, 2, "12");
  const int right = Paint(Form().StringGrid_pan, 3, 2).textX;
  const int left = Paint(Form().StringGrid_pan, 1, 2).textX;
  const int centre = Paint(Form().StringGrid_pan, 2, 2).textX;
  EXPECT_GT(right, centre);
  EXPECT_GT(centre, left);
  // With kCell the left text must start before x = 110 and the right text after x = 170.
  EXPECT_LT(left, kCell.Left + 10);
  EXPECT_GT(right, kCell.Right - 30);
  // The header of a number column is centred.
  EXPECT_LT(Paint(Form().StringGrid_pan, 3, 0).textX, kCell.Right - 30);
}

}  // namespace
}  // namespace talvem
