/*
 * Checks the main window's look helpers: the settings key for grid widths, the default and fitted
 * column widths of the stock, order and result grids, the field help file prefixes, the photo
 * panel width, where the help buttons sit, and spaced side captions. Most tests first call
 * SetMode, which sets the global mode flags and then rebuilds the column layout and panel words,
 * so each result depends on that global state. Grid makes a 5 x 31 test grid with a chosen client
 * width, and Widths reads back every column width. The width setters change the column count
 * themselves, giving 8 or 7 columns as the mode needs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGriglie_Look.h"
#include "core/TgLibrer_Folders.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Keeps LinearMode and PanelMode opposite. The layout is rebuilt after the flags change because
// the column counts depend on the mode: the stock grid has 8 columns in panel mode and 7 in bar
// mode.
void SetMode(bool bar) {
  gGlobal.LinearMode = bar;
  gGlobal.PanelMode = !bar;
  SetGridColumnLayout();
  SetPanelWords();
}

std::vector<int> Widths(const GridData& g) {
  std::vector<int> w;
  for (int c = 0; c < g.ColCount(); ++c) w.push_back(g.ColWidth(c));
  return w;
}

GridData Grid(int clientWidth) {
  GridData g(5, 31);
  g.ClientWidth = clientWidth;
  return g;
}

TEST(MainLook, WidthKeysNameTheFormTheGridAndTheMode) {
  SetMode(false);
  EXPECT_EQ(GridWidthsKey("StringGrid_pan"), "Form1_StringGrid_pan");
  SetMode(true);
  EXPECT_EQ(GridWidthsKey("StringGrid_pan"), "Form1_StringGrid_pan_L");
}

// Each share of 1000 pixels rounded, one pixel of grid line each, and 2 to
// start with; column 1 takes what is left.
TEST(MainLook, StockDefaultWidthsAreSharesOfTheClientWidth) {
  SetMode(false);
  GridData g = Grid(1000);
  SetStockGridDefaultWidths(g);
  // 1000 - 2 - (71 + 211 + 91 + 91 + 91 + 46 + 121) = 276
  EXPECT_EQ(Widths(g), (std::vector<int>{70, 276, 210, 90, 90, 90, 45, 120}));
  SetMode(true);
  // Starts again from a fresh 5-column grid, so nothing of the panel layout carries into the
  // bar-mode widths.
  g = Grid(1000);
  SetStockGridDefaultWidths(g);
  // 1000 - 2 - (71 + 211 + 91 + 91 + 51 + 121) = 362
  EXPECT_EQ(Widths(g), (std::vector<int>{70, 362, 210, 90, 90, 50, 120}));
}

TEST(MainLook, OrderDefaultWidthsGiveTheColourColumnRoomOnlyWithColours) {
  SetMode(false);
  GridData g = Grid(1000);
  gMainLook.HasColourData = false;
  SetOrderGridDefaultWidths(g);
  // 1000 - 2 - (71 + 151 + 91 + 91 + 91 + 46 + 121) = 336
  EXPECT_EQ(Widths(g), (std::vector<int>{70, 336, 150, 90, 90, 90, 45, 120, 1}));
  // The same grid is reused. With colour data the colour column grows from 1 to 9 and column 1
  // shrinks from 336 to 326, so the total stays at the client width.
  gMainLook.HasColourData = true;
  SetOrderGridDefaultWidths(g);
  EXPECT_EQ(Widths(g), (std::vector<int>{70, 326, 150, 90, 90, 90, 45, 120, 9}));
  SetMode(true);
  g = Grid(1000);
  gMainLook.HasColourData = false;
  // Bar mode has 7 order columns, and without colours the last one stays 1 pixel wide.
  SetOrderGridDefaultWidths(g);
  // 1000 - 2 - (71 + 151 + 91 + 91 + 121) = 473
  EXPECT_EQ(Widths(g), (std::vector<int>{70, 473, 150, 90, 90, 120, 1}));
}

TEST(MainLook, ResultColumnsAfterTheNameComeOnTopOfTheClientWidth) {
  SetMode(false);
  GridData g = Grid(1000);
  SetRisTotDefaultWidths(g);
  // 1000 - 2 - (51 + 121 + 61 + 91 + 91 + 121 + 91) = 371
  EXPECT_EQ(Widths(g), (std::vector<int>{50, 371, 120, 60, 90, 90, 120, 90, 120, 120}));
  // The layout must be rebuilt after ShowExtraColumns changes. The four extra columns (60, 60, 90,
  // 90) are added after the first ten, whose widths stay as they were.
  gGlobal.ShowExtraColumns = true;
  SetGridColumnLayout();
  SetTgRisDefaultWidths(g);
  EXPECT_EQ(Widths(g), (std::vector<int>{50, 371, 120, 60, 90, 90, 120, 90, 120, 120, 60, 60, 90, 90}));
}

TEST(MainLook, FittingLeavesFixedWidthsAloneAndGivesAnEmptyGridTheDefaults) {
  SetMode(false);
  // Measures text at 7 pixels per character, so fitting gives the same widths without any real
  // font.
  const TextWidthFn sevenPerChar = [](const std::string& text) { return static_cast<int>(text.size()) * 7; };
  GridData g = Grid(1000);
  g.SetColCount(gColumns.PanColCount);
  for (int c = 0; c < g.ColCount(); ++c) g.SetColWidth(c, 33);
  g.HelpContext = 1;  // widths fixed by the user
  FitStockGridColumns(g, sevenPerChar);
  EXPECT_EQ(Widths(g), std::vector<int>(8, 33));
  // With HelpContext at 0 and every cell empty, fitting gives the same widths as
  // SetStockGridDefaultWidths at 1000 pixels.
  g.HelpContext = 0;
  FitStockGridColumns(g, sevenPerChar);
  EXPECT_EQ(Widths(g), (std::vector<int>{70, 276, 210, 90, 90, 90, 45, 120}));
}

TEST(MainLook, OrderFittingNotesColoursAndNarrowsTheColourColumn) {
  SetMode(false);
  const TextWidthFn sevenPerChar = [](const std::string& text) { return static_cast<int>(text.size()) * 7; };
  GridData g = Grid(1000);
  g.SetColCount(gColumns.OrdColCount);
  // A single order row. The non-empty colour cell is what makes the fit set HasColourData and give
  // the colour column its 9 pixels.
  g.SetCell(1, 1, "Fianco");
  g.SetCell(3, 1, "2");
  g.SetCell(gColumns.OrdColColour, 1, "255");
  FitOrderGridColumns(g, sevenPerChar);
  EXPECT_TRUE(gMainLook.HasColourData);
  EXPECT_EQ(g.ColWidth(gColumns.OrdColColour), 9);
  // Once the only colour cell is emptied, the next fit clears the flag again.
  g.SetCell(gColumns.OrdColColour, 1, "");
  FitOrderGridColumns(g, sevenPerChar);
  EXPECT_FALSE(gMainLook.HasColourData);
}

TEST(MainLook, FieldHelpFilesFollowModeColumnAndSettings) {
  struct Case {
    bool bar, grain, banding;
    int col;
    const char* stock;
    const char* order;
  };
  // Panel mode: grain on width adds "V" at column 4 but not at column 1, and edge banding only
  // changes the order prefix, to "Form_ordB". Bar mode: the stock prefix is "Form_panL" in every
  // case; the order prefix is "Form_ordT" with banding at column 1, and "Form_ordL" at columns 4
  // and 5 whatever the grain.
  const Case cases[] = {
      {false, false, false, 1, "Form_pan", "Form_ord"},  {false, true, false, 4, "Form_panV", "Form_ordV"},
      {false, false, false, 4, "Form_pan", "Form_ord"},  {false, false, true, 1, "Form_pan", "Form_ordB"},
      {true, false, true, 1, "Form_panL", "Form_ordT"},  {true, false, false, 1, "Form_panL", "Form_ord"},
      {true, false, false, 4, "Form_panL", "Form_ordL"}, {true, true, false, 5, "Form_panL", "Form_ordL"},
  };
  for (const Case& c : cases) {
    SetMode(c.bar);
    gSysParams.GrainOnWidth = c.grain;
    gSysParams.EdgeBanding = c.banding;
    // The streamed flags and column name the failing case.
    EXPECT_EQ(StockFieldHelpPrefix(c.col), c.stock) << c.bar << c.grain << c.banding << c.col;
    EXPECT_EQ(OrderFieldHelpPrefix(c.col), c.order) << c.bar << c.grain << c.banding << c.col;
  }
  SetMode(false);
  EXPECT_TRUE(StockFieldHelpShowsUnit(5));
  EXPECT_FALSE(StockFieldHelpShowsUnit(3));
  SetMode(true);
  EXPECT_TRUE(OrderFieldHelpShowsUnit(4));
  EXPECT_FALSE(OrderFieldHelpShowsUnit(5));
}

TEST(MainLook, PhotoPanelWidthIsTheStoredOneWithinLimitsOrTheDefault) {
  // Panel 600 x 100: default max(Round(133.3), 180) = 180; at most Round(450).
  EXPECT_EQ(PhotoPanelWidth(0, 600, 100), 180);
  // A stored width of 59 counts as none and gives the default. A stored 61 is taken but comes out
  // as 63, and 500 is cut down to the 450 maximum.
  EXPECT_EQ(PhotoPanelWidth(59, 600, 100), 180);
  EXPECT_EQ(PhotoPanelWidth(0, 150, 120), 160);
  EXPECT_EQ(PhotoPanelWidth(61, 600, 100), 63);
  EXPECT_EQ(PhotoPanelWidth(300, 600, 100), 300);
  EXPECT_EQ(PhotoPanelWidth(500, 600, 100), 450);
}

TEST(MainLook, HelpButtonsSitNearTheBottomOfTheHelpPanel) {
  // 400 - max(41, ((400 - 500) / 2 + 38) / 2 = -6) = 359
  EXPECT_EQ(HelpButtonsTop(400, 38), 359);
  // 900 - max(41, (200 + 38) / 2 = 119) = 781
  EXPECT_EQ(HelpButtonsTop(900, 38), 781);
}

TEST(MainLook, SideCaptionsSpaceTheirLetters) {
  // Two leading spaces, then each letter followed by one space, so an empty caption gives just the
  // two spaces.
  EXPECT_EQ(SpacedCaption("Pannelli"), "  P a n n e l l i ");
  EXPECT_EQ(SpacedCaption(""), "  ");
}

}  // namespace
}  // namespace talvem
