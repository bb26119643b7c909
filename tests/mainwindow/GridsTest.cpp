/*
 * Checks how the main window's stock and order grids behave in panel mode and in bar mode: their
 * captions, their totals lines, row activation, how a cell is corrected when it is left, Enter and
 * Tab moves, colours, size swaps and filling from the materials table. The grids, settings and
 * totals are globals, so each test sets them directly. It then reads the results back from the
 * grids, from view callbacks it has captured, or from the dialogs that ui::Scripted records. Every
 * test starts from the fixture, which points the data folder at a temporary folder, selects panel
 * mode, empties the materials table and sizes both grids to 20 rows. Tests that need bar mode call
 * Bar, which sizes the grids again for the bar column counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using Texts = std::vector<std::string>;

// Keeps the two mode flags opposite, then rebuilds the column layout and the panel words. The
// column counts in gColumns differ by mode (8 stock captions in panel mode, 7 in bar mode), so the
// grids must be sized again after this call, as Bar and EnterAndTabWalk do.
void SetMode(bool bar) {
  gGlobal.LinearMode = bar;
  gGlobal.PanelMode = !bar;
  SetGridColumnLayout();
  SetPanelWords();
}

// An empty materials table, so no look-up goes to a file.
void EmptyMaterialsTable() {
  // Uses the table's own column count, so that the later writes at MatColUnit2 and MatColFactor
  // fall inside the grid; row 0 is kept for captions and one row is left empty.
  gTabMat.StringGrid1.SetSize(gTabMat.MatColCount, 2);
  gTabMat.MatTableInGrid = true;
}

// Grows the grid when the row lies past its end but never shrinks it. It writes only the cells
// given, starting at column 0, and leaves later columns as they were; row 0 holds captions, so
// data rows start at 1.
void SetRow(GridData& grid, int row, const Texts& cells) {
  if (row >= grid.RowCount()) grid.SetRowCount(row + 1);
  for (int c = 0; c < static_cast<int>(cells.size()); ++c) grid.SetCell(c, row, cells[static_cast<std::size_t>(c)]);
}

// Reads every column of the row, so an expected row must also list its trailing empty cells, as
// the stock rows ending in two empty strings do.
Texts RowOf(const GridData& grid, int row) {
  Texts t;
  for (int c = 0; c < grid.ColCount(); ++c) t.push_back(grid.Cell(c, row));
  return t;
}

// Column 0 holds the row code, with a leading '*' on a deactivated row; only rows 1 to rows are
// collected.
Texts Codes(const GridData& grid, int rows) {
  Texts t;
  for (int r = 1; r <= rows; ++r) t.push_back(grid.Cell(0, r));
  return t;
}

class Grids : public ::testing::Test {
 protected:
  // The mode is set before sizing, so that gColumns already holds the panel column counts when the
  // grids are sized.
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    SetMode(false);
    EmptyMaterialsTable();
    Stock().SetSize(gColumns.PanColCount, 20);
    Order().SetSize(gColumns.OrdColCount, 20);
  }
  // Sizes both grids again after switching, because the bar column counts differ from the panel
  // ones.
  void Bar() {
    SetMode(true);
    Stock().SetSize(gColumns.PanColCount, 20);
    Order().SetSize(gColumns.OrdColCount, 20);
  }
  static GridData& Stock() { return gMainGrids.StringGrid_pan; }
  static GridData& Order() { return gMainGrids.StringGrid_ord; }
  // The temporary data folder lives as long as the test, so nothing written lands in a real
  // program folder.
  test::TempFolder tmp_;
};

// --- Columns and captions

TEST_F(Grids, CaptionsAndColumnsFollowTheMode) {
  // Records every call to ShowEdgeBandingItems, so both the number of calls and the last value can
  // be checked.
  std::vector<bool> banding;
  gGridsView.ShowEdgeBandingItems = [&](bool visible) { banding.push_back(visible); };
  ResetInputGrids(false);
  EXPECT_EQ(RowOf(Stock(), 0), (Texts{"Cod.", "Descrizione", "Materiale", "Numero", "Larghezza", "Altezza", "Pr.", "Note"}));
  EXPECT_EQ(RowOf(Order(), 0), (Texts{"Cod.", "Riferimento-bordatura", "Materiale", "Numero", "Larghezza", "Altezza",
                                      "Rot", "Note", ""}));
  EXPECT_EQ(RowOf(gMainGrids.StringGrid_RisTot, 0),
            (Texts{"Cod.", "Descrizione", "Materiale", "Numero", "Larghezza", "Altezza", "Misure", "Pannello",
                   "Descrizione", "Note"}));
  // A reset numbers the order rows from 1 in column 0.
  EXPECT_EQ(Codes(Order(), 3), (Texts{"1", "2", "3"}));
  EXPECT_EQ(banding, std::vector<bool>{true});

  // With edge banding off, the reference caption loses its banding suffix and the banding items
  // are hidden.
  gSysParams.EdgeBanding = false;
  SetReferenceColumnHeader();
  EXPECT_EQ(Order().Cell(1, 0), "Riferimento");
  EXPECT_EQ(banding.back(), false);

  gSysParams.EdgeBanding = true;
  // With extra columns on, the bar results grid is expected to end with the X, Y and L Prof...
  // columns.
  gGlobal.ShowExtraColumns = true;
  Bar();
  ResetInputGrids(false);
  EXPECT_EQ(RowOf(Stock(), 0), (Texts{"Cod.", "Descrizione", "Materiale", "Numero", "Lunghezza", "Pr.", "Note"}));
  EXPECT_EQ(RowOf(Order(), 0),
            (Texts{"Cod.", "Riferimento-Taglio a 45\xB0", "Materiale", "Numero", "Lunghezza", "Note", ""}));
  EXPECT_EQ(RowOf(gMainGrids.StringGrid_TgRis, 0),
            (Texts{"Cod.", "Descrizione", "Materiale", "Numero", "Lunghezza", "Misure", "Profilo", "Descrizione",
                   "Note", "X", "Y", "L Prof..."}));
}

// --- Totals

TEST_F(Grids, PanelJobTotalsLinesLeaveOutDeactivatedRows) {
  // 4 x 600 x 400 banded all round, 2 x 720 x 560 banded on L1 and H1; the
  // second row is deactivated.
  SetRow(Order(), 1, {"1", "Anta", "MDF", "4", "600", "400"});
  // The '*' makes this row inactive, so its 5 pieces of 500 x 300 add neither pieces nor area.
  SetRow(Order(), 2, {"*2", "Ripiano", "MDF", "5", "500", "300"});
  SetRow(Order(), 3, {"3", "Fianco #LH", "MDF", "2", "720", "560"});
  // Stock area: 3 x 2800 x 2070 = 17 388 000 mm2, shown as 17,388 mq.
  SetRow(Stock(), 1, {"1", "Pannello", "MDF", "3", "2800", "2070"});
  std::string stockLine, orderLine;
  gGridsView.ShowStockTotals = [&](const std::string& t) { stockLine = t; };
  gGridsView.ShowOrderTotals = [&](const std::string& t) { orderLine = t; };
  RefreshGridTotals();

  // 960000 + 806400 mm2; banding 2 x (2400 + 1600) + 1440 + 1120 mm on 16 + 4 sides.
  EXPECT_EQ(orderLine, "Totale: 6 Pz      1,766 mq      Bordatura 10,560 m 20 pz");
  EXPECT_EQ(gGridTotals.PlanPrintOrderText, orderLine);
  EXPECT_EQ(stockLine, "Totale: 3 Pz      17,388 mq");
  const TOrderTotals& t = gGrids.Totals;
  EXPECT_EQ(t.OrderTotalQty, 6);
  EXPECT_EQ(t.OrderTotalPieces, 6);
  EXPECT_EQ(t.OrderTotalArea, 1766400);
  EXPECT_EQ(t.OrderTotalBandLength, 10560);
  // Two active rows with 6 pieces stay within the 30 pieces at which the row factor stays 1 (see
  // RowFactorFavoursFewRowsWithManyPieces).
  EXPECT_EQ(t.OrderRowFactor, 1);
  EXPECT_EQ(gCodes.EdgeBandLenL1, 2400 + 1440);
  // Only the four pieces banded all round have an H2 side; the #LH row bands L1 and H1 only.
  EXPECT_EQ(gCodes.EdgeBandCountH2, 4);

  // A second pass starts from zero.
  RefreshOrderTotals();
  // Had the counters kept their previous values, this would read 40 sides instead of 20.
  EXPECT_EQ(gCodes.EdgeBandCountTotal, 20);
  EXPECT_EQ(gGrids.Totals.OrderTotalArea, 1766400);
}

// The area is computed as length times 1000 mm: (12 500 + 9 200) mm x 1000 = 21 700 000, shown as
// 21,700 m.
TEST_F(Grids, BarJobTotalsCountEachBarOneMetreHigh) {
  Bar();
  SetRow(Order(), 1, {"1", "Traverso #S", "ALU", "10", "1250"});
  SetRow(Order(), 2, {"2", "Montante", "ALU", "4", "2300"});
  // 10 x 1,25 m + 4 x 2,3 m; no banding in bar mode.
  EXPECT_EQ(ComputeGridTotals(Order()), "Totale: 14 Pz      21,700 m");
  EXPECT_EQ(gGrids.Totals.OrderTotalArea, 21700000);
}

TEST_F(Grids, WeightOfAMaterialSoldByTheKiloAndTheMaterialTrimmed) {
  gSysParams.EdgeBanding = false;
  GridData& m = gTabMat.StringGrid1;
  SetRow(m, 1, {"1", "MDF", "Medium density", "10", "2800", "2070"});
  // The KG unit and factor 12 make the totals line add a weight after the area.
  m.SetCell(gTabMat.MatColUnit2, 1, "KG");
  m.SetCell(gTabMat.MatColFactor, 1, "12");
  // The material with spaces around it still matches table row 1 and is written back trimmed, as
  // checked below.
  SetRow(Order(), 1, {"1", "Anta", " MDF ", "4", "600", "400"});
  // 0,6 x 0,4 m x 4 x 12 kg.
  EXPECT_EQ(ComputeGridTotals(Order()), "Totale: 4 Pz      0,960 mq   11,52 Kg");
  EXPECT_EQ(Order().Cell(2, 1), "MDF");
}

TEST_F(Grids, RowFactorFavoursFewRowsWithManyPieces) {
  gSysParams.EdgeBanding = false;
  struct Case {
    Texts qty;
    std::int64_t factor;
  };
  // The expected factors fit 101 - n³ for n active rows when there are more than 30 pieces, and 1
  // otherwise. That includes five rows, where 101 - 125 would fall below 1.
  const std::vector<Case> cases = {
      {{"10", "15", "15"}, 74},        // n = 3, 40 pieces: 101 - 27
      {{"10", "10", "10", "10"}, 37},  // n = 4: 101 - 64
      {{"10", "10", "10", "5", "5"}, 1},
      {{"10", "10", "10"}, 1},  // 30 pieces are not more than 30
  };
  for (const Case& c : cases) {
    Order().ClearAll();
    for (int r = 0; r < static_cast<int>(c.qty.size()); ++r)
      SetRow(Order(), r + 1, {std::to_string(r + 1), "P", "MDF", c.qty[static_cast<std::size_t>(r)], "100", "100"});
    ComputeGridTotals(Order());
    EXPECT_EQ(gGrids.Totals.OrderRowFactor, c.factor) << c.qty.size() << " rows";
  }
  // A deactivated last row does not count as a row, nor its pieces.
  Order().ClearAll();
  SetRow(Order(), 1, {"1", "P", "MDF", "10", "100", "100"});
  SetRow(Order(), 2, {"2", "P", "MDF", "15", "100", "100"});
  SetRow(Order(), 3, {"3", "P", "MDF", "15", "100", "100"});
  // This 100-piece row is inactive, so the totals are again 3 rows and 40 pieces, and the factor
  // is again 74.
  SetRow(Order(), 4, {"*4", "P", "MDF", "100", "100", "100"});
  ComputeGridTotals(Order());
  EXPECT_EQ(gGrids.Totals.OrderTotalPieces, 40);
  EXPECT_EQ(gGrids.Totals.OrderRowFactor, 74);
}

TEST_F(Grids, BadNumbersAreReportedOnceAndHugeOnesDoNotWrap) {
  gSysParams.EdgeBanding = false;
  SetRow(Order(), 1, {"1", "A", "MDF", "2", "abc", "100"});
  SetRow(Order(), 2, {"2", "B", "MDF", "x", "100", "100"});
  SetRow(Order(), 3, {"3", "C", "MDF", "1", "100", "100"});
  // These values do not fit the totals' integers; the row adds neither pieces nor area, rather
  // than a wrapped value.
  SetRow(Order(), 4, {"4", "D", "MDF", "9000000000", "9000000000", "9000000000"});
  const std::string line = ComputeGridTotals(Order());
  // Pieces 2 + 0 + 1: the quantity "x" counts no pieces, and the area is row 3's 100 x 100 mm
  // alone.
  EXPECT_EQ(line, "Totale: 3 Pz      0,010 mq");  // the unreadable size counts 0, the huge row nothing
  // Two unreadable cells give a single dialog.
  ASSERT_EQ(ui::Scripted().shown.size(), 1u);
  EXPECT_NE(ui::Scripted().shown[0].text.find("Dati numerici errati"), std::string::npos);
}

TEST_F(Grids, ActivationModes) {
  // Rows 2 and 4 start inactive. Row 2 has no quantity, and row 3 has a quantity of 0.
  const auto fill = [&] {
    SetRow(Stock(), 1, {"1", "", "MDF", "5"});
    SetRow(Stock(), 2, {"*2", "", "PINO", ""});
    SetRow(Stock(), 3, {"3", "", "MDF", "0"});
    SetRow(Stock(), 4, {"*4", "", "PINO", "2"});
    SetRow(Stock(), 5, {"5", "", "MDF", ""});  // past the last quantity: untouched
  };
  struct Case {
    int mode;
    std::string value;
    Texts codes;
  };
  // ActivateAll and ActivateOnly deactivate any row with a blank or 0 quantity up to the last
  // quantity. ActivateAlso only activates the rows that match, whatever their quantity, and leaves
  // every other row as it was.
  const std::vector<Case> cases = {
      {kActivateAll, "", {"1", "*2", "*3", "4", "5"}},
      {kDeactivateAll, "", {"*1", "*2", "*3", "*4", "5"}},
      {kActivateOnly, "MDF", {"1", "*2", "*3", "*4", "5"}},
      {kActivateOnly, "PINO", {"*1", "*2", "*3", "4", "5"}},
      {kActivateAlso, "PINO", {"1", "2", "3", "4", "5"}},
  };
  for (const Case& c : cases) {
    fill();
    // Columns 2 and 3 are where fill puts the material and the quantity.
    SetRowActivation(Stock(), c.value, c.mode, 2, 3);
    EXPECT_EQ(Codes(Stock(), 5), c.codes) << "mode " << c.mode << " " << c.value;
  }
  // "Attiva anche" after "Attiva solo" adds the second material, touching nothing else.
  fill();
  SetRowActivation(Stock(), "MDF", kActivateOnly, 2, 3);
  SetRowActivation(Stock(), "PINO", kActivateAlso, 2, 3);
  EXPECT_EQ(Codes(Stock(), 5), (Texts{"1", "2", "*3", "4", "5"}));

  // The toggle works on the current row (row 4 here) and flips the '*' in its code cell whichever
  // column is current.
  Stock().SetCurrent(1, 4);
  ToggleCurrentRowActivation(Stock());
  EXPECT_EQ(Stock().Cell(0, 4), "*4");
  ToggleCurrentRowActivation(Stock());
  EXPECT_EQ(Stock().Cell(0, 4), "4");
}

TEST_F(Grids, ActivationItemsNameTheCurrentRowAndRememberIt) {
  SetRow(Order(), 1, {"1", "Anta del mobile della cucina di sinistra", "MDF", "2", "", "", "", "da bordare"});
  Order().SetCurrent(3, 1);
  TActivationItems shown;
  gGridsView.ShowOrderActivation = [&](const TActivationItems& items) { shown = items; };
  UpdateOrderActivationMenus();
  EXPECT_TRUE(shown.Material.Visible);
  EXPECT_EQ(shown.Material.OnlyCaption, "Attiva solo \"MDF\"");
  EXPECT_EQ(shown.Material.AlsoCaption, "Attiva anche \"MDF\"");
  // A long reference is cut and ends in "..." in the captions, while gGrids.OrderReference keeps
  // the whole text.
  EXPECT_EQ(shown.Reference.OnlyCaption, "Attiva solo \"Anta del mobile della cucina ...\"");
  EXPECT_EQ(shown.Note.AlsoCaption, "Attiva anche \"da bordare\"");
  EXPECT_TRUE(shown.FirstRowButtonEnabled);
  EXPECT_EQ(gGrids.OrderReference, "Anta del mobile della cucina di sinistra");

  // Row 2 is empty, so the material items are hidden and the remembered material is cleared. The
  // same items also come back as the return value.
  Order().SetCurrent(3, 2);
  shown = UpdateOrderActivationMenus();
  EXPECT_FALSE(shown.Material.Visible);
  EXPECT_FALSE(shown.MaterialButtonEnabled);
  EXPECT_EQ(gGrids.OrderMaterial, "");
}

// --- Cells

TEST_F(Grids, LeavingAStockCellCorrectsIt) {
  SetRow(Stock(), 1, {"1", "Pannello", "MDF", "+", "2800", "+"});
  SetRow(Stock(), 4, {"4", "Pannello", "MDF", "12", "2800", "2070"});
  // Row 4 is the nearest filled row above row 5, so the "+" cells of row 5 take their values from
  // it. The text " mdf " is trimmed and upper-cased, and "2.800,4" is shown whole as "2.800".
  SetRow(Stock(), 5, {"5", "+", " mdf ", "+", "2.800,4", "12+"});
  for (int c = 1; c <= 5; ++c) {
    ValidateStockCell(c, 1);
    ValidateStockCell(c, 5);
  }
  // Row 1 copies nothing: a lone "+" reads as 0, which is written as nothing.
  EXPECT_EQ(RowOf(Stock(), 1), (Texts{"1", "Pannello", "MDF", "", "2.800", "", "", ""}));
  EXPECT_EQ(RowOf(Stock(), 5), (Texts{"5", "Pannello", "MDF", "12", "2.800", "12.000", "", ""}));

  // When the description is left, an empty material takes the default material.
  gSysParams.DefaultMaterial = "LAMINATO";
  SetRow(Stock(), 6, {"6", "Nuovo", ""});
  ValidateStockCell(1, 6);
  EXPECT_EQ(Stock().Cell(2, 6), "LAMINATO");
}

// A quantity of 0 typed stays: the row asks for no piece, and is kept by
// every save, unlike a quantity left blank. A size of 0 shows blank.
TEST_F(Grids, AQuantityOfZeroTypedStaysAndASizeOfZeroShowsBlank) {
  for (const bool order : {true, false}) {
    SCOPED_TRACE(order ? "order" : "stock");
    GridData& g = order ? Order() : Stock();
    SetRow(g, 1, {"1", "Anta", "MDF", "2", "1000", "500"});
    // "0,0" is read as zero and is expected to show as "0" in the quantity column, while a size of
    // 0 shows as nothing.
    SetRow(g, 2, {"2", "Zero", "MDF", "0,0", "0", "500"});
    for (const int c : {3, 4}) {
      if (order)
        ValidateOrderCell(c, 2);
      else
        ValidateStockCell(c, 2);
    }
    EXPECT_EQ(g.Cell(3, 2), "0");
    EXPECT_EQ(g.Cell(4, 2), "");
    // A blank quantity is not the same as 0: it is cleared to nothing, and no dialog is shown.
    g.SetCell(3, 2, " ");
    if (order)
      ValidateOrderCell(3, 2);
    else
      ValidateStockCell(3, 2);
    EXPECT_EQ(g.Cell(3, 2), "");
    EXPECT_TRUE(ui::Scripted().shown.empty());
  }
}

TEST_F(Grids, AnUnreadableNumberStaysAsTypedAndIsReported) {
  SetRow(Stock(), 1, {"1", "P", "MDF", "1,2#"});
  ValidateStockCell(3, 1);
  EXPECT_EQ(Stock().Cell(3, 1), "1,2#");
  ASSERT_EQ(ui::Scripted().shown.size(), 1u);
  EXPECT_NE(ui::Scripted().shown[0].text.find("riga 1, colonna"), std::string::npos);
  EXPECT_NE(ui::Scripted().shown[0].text.find("\"1,2#\""), std::string::npos);
  // Once: the same text is not reported again, a new one is.
  ValidateStockCell(3, 1);
  // The totals pass reads the same cell and is expected not to add a second dialog.
  RefreshStockTotals();
  EXPECT_EQ(ui::Scripted().shown.size(), 1u);
  Stock().SetCell(3, 1, "1,3#");
  ValidateStockCell(3, 1);
  EXPECT_EQ(ui::Scripted().shown.size(), 2u);
}

TEST_F(Grids, ASizeBelowZeroIsRefusedAsATextIsAndCountsNothing) {
  gSysParams.EdgeBanding = false;
  struct Case {
    bool order;
    int col;
    std::string typed;
  };
  const int orderH = gColumns.OrdColH, stockH = gColumns.PanColH;
  const std::vector<Case> cases = {
      {true, 4, "600-2*18150"}, {true, orderH, "-7"}, {false, 4, "10-2.800"}, {false, stockH, "-1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui::Scripted().Clear();
    GridData& g = c.order ? Order() : Stock();
    SetRow(g, 1, {"1", "Anta", "MDF", "2", "1000", "500"});
    SetRow(g, 2, {"2", "Fianco", "MDF", "1", "1000", "1000"});
    g.SetCell(c.col, 1, c.typed);
    if (c.order)
      ValidateOrderCell(c.col, 1);
    else
      ValidateStockCell(c.col, 1);
    // The refused text stays in the cell as typed.
    EXPECT_EQ(g.Cell(c.col, 1), c.typed);
    ASSERT_EQ(ui::Scripted().shown.size(), 1u);
    EXPECT_NE(ui::Scripted().shown[0].text.find("\"" + c.typed + "\""), std::string::npos);
    // The row adds its pieces and no area, as a size that is no number does.
    EXPECT_EQ(ComputeGridTotals(g), "Totale: 3 Pz      1,000 mq");
  }
  // With "." between thousands the numbers of an expression read as the cell's own.
  Order().SetCell(4, 1, "2.800-10");
  ValidateOrderCell(4, 1);
  // 2800 - 10 = 2790, shown with its thousands point.
  EXPECT_EQ(Order().Cell(4, 1), "2.790");
}

TEST_F(Grids, AnOrderRowWithoutMaterialTakesOne) {
  const auto& c = gColumns;
  SetRow(Stock(), 1, {"1", "Pannello", "PINO"});
  Order().SetCell(1, 1, "Anta");
  ValidateOrderCell(1, 1);  // row 1: the first stock material
  EXPECT_EQ(Order().Cell(2, 1), "PINO");

  Order().SetCell(c.OrdColRot, 1, "si");
  Order().SetCell(c.OrdColColour, 1, "255");
  ValidateOrderCell(c.OrdColRot, 1);
  // "si" is read as yes and written as the single letter S.
  EXPECT_EQ(Order().Cell(c.OrdColRot, 1), "S");
  Order().SetCell(3, 2, "4");
  ValidateOrderCell(3, 2);  // later rows: material, rotation and colour of the row above
  EXPECT_EQ(RowOf(Order(), 2), (Texts{"", "", "PINO", "4", "", "", "S", "", "255"}));

  // With a default material set, row 3 takes MDF instead of PINO from the row above. With default
  // rotation off, its rotation cell is expected to hold a single space.
  gSysParams.DefaultMaterial = "MDF";
  gSysParams.DefaultRotation = false;
  Order().SetCell(1, 3, "Fianco");
  ValidateOrderCell(4, 3);
  EXPECT_EQ(Order().Cell(2, 3), "MDF");
  EXPECT_EQ(Order().Cell(c.OrdColRot, 3), " ");

  // A rotation text that is not read as yes or no is cleared.
  Order().SetCell(c.OrdColRot, 3, "x");
  ValidateOrderCell(c.OrdColRot, 3);
  EXPECT_EQ(Order().Cell(c.OrdColRot, 3), "");
}

TEST_F(Grids, CbInAReferenceTakesTheNextBarcode) {
  gGlinou.BarcodeCounter = 21000001;
  // The lower-case "cb" is recognised, and the two spaces after it are expected to become one.
  SetRow(Order(), 1, {"1", "cb  anta", "MDF"});
  ValidateOrderCell(1, 1);
  // 2100000 weighs 2 x 3 + 1 = 7, so 21000003 is the next valid EAN-8.
  EXPECT_EQ(Order().Cell(1, 1), "21000003 anta");
  EXPECT_EQ(gGlinou.BarcodeCounter, 21000003);
  // With barcodes in references off, "CB" is left as typed.
  gSysParams.BarcodeInReference = false;
  Order().SetCell(1, 1, "CB anta");
  ValidateOrderCell(1, 1);
  EXPECT_EQ(Order().Cell(1, 1), "CB anta");
}

TEST_F(Grids, OnlyTheCellLeftIsChecked) {
  SetRow(Order(), 1, {"1", "A", "MDF", "2"});
  SetRow(Order(), 2, {"2", "B", "MDF", "+"});
  // The previous cell is what CheckOrderCellLeft compares against; the call at the same cell
  // leaves the "+" unchecked.
  gGrids.OrderPrevCol = 3;
  gGrids.OrderPrevRow = 2;
  CheckOrderCellLeft(3, 2);  // still there
  EXPECT_EQ(Order().Cell(3, 2), "+");
  // Moving to column 4 checks cell (3, 2), whose "+" takes 2 from row 1, and makes column 4 the
  // new previous column.
  CheckOrderCellLeft(4, 2);
  EXPECT_EQ(Order().Cell(3, 2), "2");
  EXPECT_EQ(gGrids.OrderPrevCol, 4);
}

TEST_F(Grids, EnterAndTabWalk) {
  struct Case {
    bool bar;
    bool order;
    bool tab;
    int col, row;
    int toCol, toRow;
    bool taken;
  };
  // Enter moves right until the last size column (stock) or the note (order), then to column 1 of
  // the next row. Tab is taken only in the last visible column. From row 19 the grid gains spare
  // numbered rows.
  const std::vector<Case> cases = {
      {false, false, false, 4, 1, 5, 1, true},    // stock: up to the second size
      {false, false, false, 5, 1, 1, 2, true},    // then the next row
      {false, false, false, 6, 3, 1, 4, true},    // from beyond it too
      {false, false, false, 5, 19, 1, 20, true},  // from the last row onto rows added
      {true, false, false, 4, 1, 1, 2, true},     // bar mode: the length is the last
      {false, true, false, 6, 1, 7, 1, true},     // order: up to the note
      {false, true, false, 7, 1, 1, 2, true},
      {true, true, false, 5, 2, 1, 3, true},
      {false, true, true, 7, 1, 1, 2, true},  // Tab in the last visible column
      {false, true, true, 3, 1, 3, 1, false},
      {false, true, true, 7, 19, 1, 20, true},
      {true, true, false, 5, 19, 1, 20, true},
      {false, false, true, 7, 1, 1, 2, true},  // stock: Tab in the note column
      {false, false, true, 3, 1, 3, 1, false},
      {true, false, true, 6, 19, 1, 20, true},
  };
  for (const Case& c : cases) {
    SetMode(c.bar);
    Stock().SetSize(gColumns.PanColCount, 20);
    Order().SetSize(gColumns.OrdColCount, 20);
    // Both flags are cleared first, so that the modified check below shows the effect of Enter
    // alone.
    gCurrentFiles.StockModified = gCurrentFiles.OrderModified = false;
    GridData& g = c.order ? Order() : Stock();
    g.SetCurrent(c.col, c.row);
    bool taken = false;
    if (c.tab)
      taken = c.order ? OrderGridTabKey() : StockGridTabKey();
    else
      taken = c.order ? OrderGridEnterKey() : StockGridEnterKey();
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(g.Col(), c.toCol) << c.col << "," << c.row;
    EXPECT_EQ(g.Row(), c.toRow) << c.col << "," << c.row;
    if (c.toRow == 20) {  // numbered rows to type on below
      EXPECT_GE(g.RowCount(), 20 + kInputGridSpareRows);
      EXPECT_EQ(g.Cell(0, 20), "20");
      // Every spare row is numbered, down to the last one.
      EXPECT_EQ(g.Cell(0, g.RowCount() - 1), std::to_string(g.RowCount() - 1));
    }
    if (!c.tab) {
      EXPECT_TRUE(c.order ? gCurrentFiles.OrderModified : gCurrentFiles.StockModified);
    }
  }
}

TEST_F(Grids, EnterChecksTheCellItLeaves) {
  SetRow(Stock(), 1, {"1", "P", "MDF", "7"});
  SetRow(Stock(), 2, {"2", "P", "MDF", "+"});
  Stock().SetCurrent(3, 2);
  gGrids.StockPrevCol = 3;
  gGrids.StockPrevRow = 2;
  std::string line;
  gGridsView.ShowStockTotals = [&](const std::string& t) { line = t; };
  // Leaving the "+" cell copies 7 from row 1 and refreshes the totals: 7 + 7 pieces and no sizes
  // give 0 mq.
  StockGridEnterKey();
  EXPECT_EQ(Stock().Cell(3, 2), "7");
  EXPECT_EQ(line, "Totale: 14 Pz      0 mq");
}

// --- Rows and colours

TEST_F(Grids, DifferentiateGivesEqualTextsOneColourAndCycles) {
  const auto colour = [](int k) { return GetColourValueText(k); };
  for (int r = 1; r <= 15; ++r) SetRow(Order(), r, {std::to_string(r), "", "M" + std::to_string(r), "1", "100"});
  SetRow(Order(), 16, {"16", "", "M1", "2", "100"});
  SetRow(Order(), 17, {"17", "", "NUOVO", "", "100"});  // no quantity: starts no colour
  Order().SetCell(gColumns.OrdColColour, 17, "999");
  // Column 2 is the material column. Fifteen different materials use the 14 colours and then start
  // again, so row 15 gets colour 1.
  DifferentiateByColumn(2);
  const int col = gColumns.OrdColColour;
  EXPECT_EQ(Order().Cell(col, 1), colour(1));
  EXPECT_EQ(Order().Cell(col, 14), colour(14));
  EXPECT_EQ(Order().Cell(col, 15), colour(1));
  // Row 16 repeats M1, so it gets row 1's colour rather than the next one.
  EXPECT_EQ(Order().Cell(col, 16), colour(1));
  // A row without a quantity gets no colour, and its 999 is cleared.
  EXPECT_EQ(Order().Cell(col, 17), "");
  EXPECT_NE(colour(1), colour(2));

  CycleColoursOnAllPieces();
  EXPECT_EQ(Order().Cell(col, 17), colour(3));
  SetColourOnAllPieces(GetColourValueText(16));
  EXPECT_EQ(Order().Cell(col, 9), GetColourValueText(16));
  ClearColourOnAllPieces();
  EXPECT_EQ(Order().Cell(col, 9), "");
  Order().SetCurrent(2, 5);
  SetCurrentPieceColour(4);
  EXPECT_EQ(Order().Cell(col, 5), colour(4));
}

TEST_F(Grids, RotatingSwapsTheSizes) {
  SetRow(Stock(), 1, {"1", "", "MDF", "1", "2800", "2070"});
  SetRow(Stock(), 2, {"2", "", "MDF", "1", "1200", "600"});
  // Columns 4 and 5 swap on every row, while SwapRowSizes below swaps them on one row only.
  SwapAllRowSizes(Stock());
  EXPECT_EQ(Stock().Cell(4, 1), "2070");
  EXPECT_EQ(Stock().Cell(5, 2), "1200");
  SetRow(Order(), 1, {"1", "", "MDF", "1", "700", "300"});
  SwapRowSizes(Order(), 1);
  EXPECT_EQ(Order().Cell(4, 1), "300");
  EXPECT_EQ(Order().Cell(5, 1), "700");
}

// --- Materials

TEST_F(Grids, ParameterSetOfTheFirstActiveMaterial) {
  // With no active row that has a material, the name is empty.
  EXPECT_EQ(MaterialParamSetName(), "");
  // Row 1 is inactive and row 2's material is blank, so row 3's " pino " is chosen, trimmed and
  // upper-cased.
  SetRow(Order(), 1, {"*1", "", "MDF"});
  SetRow(Order(), 2, {"2", "", "  "});
  SetRow(Order(), 3, {"3", "", " pino "});
  EXPECT_EQ(MaterialParamSetName(), "PINO");
}

TEST_F(Grids, StockFromTheMaterialsTable) {
  GridData& m = gTabMat.StringGrid1;
  SetRow(m, 1, {"1", "MDF", "Medium 18", "4", "2800", "2070"});
  SetRow(m, 2, {"2", "PINO", "Lamellare", "0", "3000", "1000"});
  SetRow(m, 3, {"3", "MDF", "Medium 18 corto", "0", "1400", "2070"});
  SetRow(m, 4, {"4", "ROVERE", "Massello", "2", "2500", "1200"});
  SetRow(Order(), 1, {"1", "", "mdf", "1"});
  SetRow(Order(), 2, {"2", "", "PINO", "1"});
  SetRow(Order(), 3, {"3", "", "MDF", "1"});
  SetRow(Stock(), 5, {"5", "vecchio", "X"});
  // Each order material gets one stock row, taken from its first table row. ROVERE is used by no
  // order row and gets none, the second MDF table row is not used, and the old row 5 is cleared.
  // The order's "mdf" is upper-cased.
  FillStockFromMaterials();
  EXPECT_EQ(RowOf(Stock(), 1), (Texts{"1", "Medium 18", "MDF", "4", "2800", "2070", "", ""}));
  EXPECT_EQ(RowOf(Stock(), 2), (Texts{"2", "Lamellare", "PINO", "0", "3000", "1000", "", ""}));
  EXPECT_EQ(Stock().Cell(2, 3), "");
  EXPECT_EQ(Stock().Cell(1, 5), "");
  EXPECT_EQ(Order().Cell(2, 1), "MDF");
}

TEST_F(Grids, AChoiceOfMaterialsFillsTheStockRows) {
  SetRow(Stock(), 1, {"1", "Primo", "MDF", "1", "100", "100"});
  Stock().SetCurrent(2, 3);
  auto& t = gTabMat;
  t.ChosenMatNames = "PINO|ROVERE|";
  t.ChosenMatDescs = "Lamellare|Massello|";
  t.ChosenMatNotes = "n1|n2|";
  t.ChosenMatPr = "1|2|";
  t.ChosenMatQty = "5||";
  t.ChosenMatL = "3000|2500|";
  t.ChosenMatH = "1000|1200|";
  Stock().SetCell(3, 3, "9");
  ApplyStockMaterialChoice();
  // Row 3 and the empty row above it: the choice starts at row 2.
  EXPECT_EQ(RowOf(Stock(), 2), (Texts{"", "Lamellare", "PINO", "5", "3000", "1000", "1", "n1"}));
  EXPECT_EQ(RowOf(Stock(), 3), (Texts{"", "Massello", "ROVERE", "9", "2500", "1200", "2", "n2"}));
  EXPECT_TRUE(gCurrentFiles.StockModified);

  Order().SetCurrent(1, 2);
  t.ChosenMatRot = "S|";
  t.ChosenMatColours = "V|";
  ApplyOrderMaterialChoice();
  EXPECT_EQ(Order().Cell(2, 2), "PINO");
  EXPECT_EQ(Order().Cell(gColumns.OrdColRot, 2), "S");
  // The colour choice V is expected to write the text of colour 16.
  EXPECT_EQ(Order().Cell(gColumns.OrdColColour, 2), GetColourValueText(16));
}

TEST_F(Grids, TheFilterOffersTheStockMaterials) {
  SetRow(Stock(), 1, {"1", "", "MDF", "1", "100"});
  SetRow(Stock(), 2, {"2", "", "PINO", "1", "100"});
  SetRow(Stock(), 3, {"3", "", "ROVERE", "1", ""});
  // ROVERE has no length, so it is left out of the filter.
  SetMatTableFilterFromStock();
  EXPECT_EQ(gTabMat.MatTableFilter, "|MDF|PINO|");
}

TEST_F(Grids, OrderSummaryOfTheHelpPanel) {
  SetRow(Order(), 1, {"1", "Anta #Lh", "MDF", "4", "600", "400"});
  // The summary reads the totals, so they must be computed first.
  ComputeGridTotals(Order());
  const std::vector<std::string> lines = BuildOrderSummaryLines();
  // "#Lh" bands the left and bottom sides: 4 x 600 = 2,400 m and 4 x 400 = 1,600 m, 8 pieces in
  // all, with an area of 4 x 0.24 = 0,960 mq.
  const std::vector<std::string> expected = {
      "Riepilogo:",
      "- Pezzi totali 4",
      "- Superficie totale 0,960 mq",
      "",
      "- Bordatura ",
      "  Totale  Lunghezza 4,000 m  Pezzi 8",
      "",
      "  Bordo sinistro  Lunghezza 2,400 m  Pezzi 4",
      "  Bordo superiore  Lunghezza 0 m  Pezzi 0",
      "  Bordo destro  Lunghezza 0 m  Pezzi 0",
      "  Bordo inferiore  Lunghezza 1,600 m  Pezzi 4",
      "",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace talvem
