// The totals lines under the input grids, the order totals, the order summary
// and the activation items that follow the current row.
#include <cmath>
#include <optional>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Grids.h"

namespace talvem {
namespace {

// Longest reference or note text shown in an order activation caption; longer texts are shortened
// with Ellipsize.
constexpr int kCaptionChars = 30;

// These counters are zeroed only before the order grid is summed, so whatever the per-row banding
// call adds to them, and the count shown after the loop, cover this pass alone.
void ClearBandingCounters() {
  auto& c = gCodes;
  c.EdgeBandLenL1 = c.EdgeBandCountL1 = 0;
  c.EdgeBandLenH1 = c.EdgeBandCountH1 = 0;
  c.EdgeBandLenL2 = c.EdgeBandCountL2 = 0;
  c.EdgeBandLenH2 = c.EdgeBandCountH2 = 0;
  c.EdgeBandCountTotal = 0;
}

// Adds a row to the sums; false, leaving them alone, when a huge typed number
// would make them wrap.
bool AddRow(std::int64_t qty, std::int64_t first, std::int64_t second, std::int64_t& pieces, std::int64_t& area) {
  // A row's area is qty × first × second, e.g. 2 × 1000 × 500 = 1000000. Every product and sum is
  // checked before anything is written, so on overflow the sums keep their values.
  std::int64_t rowArea = 0, newPieces = 0, newArea = 0;
  if (__builtin_mul_overflow(qty, first, &rowArea) || __builtin_mul_overflow(rowArea, second, &rowArea) ||
      __builtin_add_overflow(pieces, qty, &newPieces) || __builtin_add_overflow(area, rowArea, &newArea))
    return false;
  pieces = newPieces;
  area = newArea;
  return true;
}

// Rounds to the nearest integer; a magnitude from 9.2e18 up, just under the int64 limit, or a NaN
// (the comparison is false) gives 0, so the cast is always defined.
std::int64_t RoundedBand(double x) {
  const double r = std::nearbyint(x);
  return std::fabs(r) < 9.2e18 ? static_cast<std::int64_t>(r) : 0;
}

// The leading space separates the value from the translated caption it follows.
std::string Quoted(const std::string& value) { return " \"" + value + "\""; }

// Both captions show the same text; the caller decides whether the item is visible.
TActivationItem MakeItem(bool visible, const std::string& shown) {
  TActivationItem item;
  item.Visible = visible;
  item.OnlyCaption = Translate("Attiva solo") + Quoted(shown);
  item.AlsoCaption = Translate("Attiva anche") + Quoted(shown);
  return item;
}

// One summary line: label, length with its unit suffix, and piece count.
std::string BandLine(const std::string& label, std::int64_t length, std::int64_t count) {
  return Translate(label) + Translate("  Lunghezza ") + FormatLength(length) + GetLengthUnitSuffix() +
         Translate("  Pezzi ") + std::to_string(count);
}

}  // namespace

// Slots 0 to 4 map to the same column number; slots 5 to 9 map to grid-specific columns. Slot 5 is
// the second size, read by ComputeGridTotals. The stock grid has no colour column, so its slot 8
// repeats the note column.
void SetTotalsColumnMap(bool stock) {
  const auto& c = gColumns;
  int* m = gGrids.TotalsColumnMap;
  for (int i = 0; i < 5; ++i) m[i] = i;
  if (stock) {
    m[5] = c.PanColH;
    m[6] = c.PanColPr;
    m[7] = c.PanColNote;
    m[8] = c.PanColNote;
    m[9] = c.PanColCount;
  } else {
    m[5] = c.OrdColH;
    m[6] = c.OrdColRot;
    m[7] = c.OrdColNote;
    m[8] = c.OrdColColour;
    m[9] = c.OrdColCount;
  }
}

// Tag 2 marks the order grid; any other tag is totalled as stock. Only the order pass resets and
// stores gGrids.Totals and uses edge banding.
std::string ComputeGridTotals(GridData& grid) {
  const bool order = grid.Tag == 2;
  SetTotalsColumnMap(!order);
  const bool banding = order && IsEdgeBandingOn();
  if (order) {
    gGrids.Totals = {};
    ClearBandingCounters();
  }

  // The first cell without a number is named, once until its text changes.
  int badCol = -1, badRow = -1;
  // Keeps only the first bad cell met, scanning row by row and, within a row, quantity, first
  // size, then second size.
  const auto flag = [&](bool cellBad, int col, int row) {
    if (cellBad && badCol < 0) {
      badCol = col;
      badRow = row;
    }
  };
  std::int64_t pieces = 0, area = 0, band = 0;
  double weight = 0, volume = 0;
  const int secondCol = gGrids.TotalsColumnMap[5];
  const int last = GetGridLastActiveRow(grid, 3);
  // The rows look their materials up one by one; this loop never touches the
  // materials table.
  std::optional<MaterialLookupBatch> lookups;
  // For any grid but the materials table's own, a lookup batch exists for the whole loop.
  if (&grid != &gTabMat.StringGrid1) lookups.emplace();
  for (int r = 1; r <= last; ++r) {
    // Starred rows are neither summed nor checked.
    if (IsStarred(grid.Cell(0, r))) continue;
    const std::string material = TrimText(grid.Cell(2, r));
    // The trimmed material is written back, so later reads of the cell see the same text as the
    // lookup.
    if (material != grid.Cell(2, r)) grid.SetCell(2, r, material);
    bool badQty = false, badFirst = false, badSecond = false;
    const std::int64_t qty = ParseIntFlag(grid.Cell(3, r), badQty);
    TDim first = ParseDimFlag(grid.Cell(4, r), badFirst);
    TDim second = ParseDimFlag(GetSecondDimText(grid.Cell(secondCol, r)), badSecond);
    // A size below 0 is no size: named, and left out as a text would be.
    if (first < 0) {
      badFirst = true;
      first = 0;
    }
    if (second < 0) {
      badSecond = true;
      second = 0;
    }
    flag(badQty, 3, r);
    flag(badFirst, 4, r);
    flag(badSecond, secondCol, r);
    // An overflowing row names its quantity cell and adds nothing, not even weight, volume or
    // banding.
    if (!AddRow(qty, first, second, pieces, area)) {
      flag(true, 3, r);
      continue;
    }
    AddWeightOrVolume(material, weight, volume, static_cast<double>(first), static_cast<double>(second),
                      static_cast<double>(qty));
    // Banding only for the order grid with edge banding on; each row's total is rounded before
    // summing.
    if (banding)
      band += RoundedBand(SumEdgeBanding(grid.Cell(1, r), true, static_cast<double>(first),
                                         static_cast<double>(second), qty));
  }

  if (order) {
    auto& t = gGrids.Totals;
    t.OrderTotalPieces = pieces;
    // The row count cubed, in 64 bits. E.g. last 4: cube 64 ≤ 100, so with over 30 pieces the
    // factor is 101 − 64 = 37; last 5: cube 125, factor 1.
    const std::int64_t cube = static_cast<std::int64_t>(last) * last * last;
    t.OrderRowFactor = cube <= 100 && pieces > 30 ? 101 - cube : 1;
  }

  std::string text = Translate("Totale") + ": " + FormatNum(1, false, static_cast<double>(pieces)) + Translate(" Pz      ") +
                     FormatArea(area) + " " + GetAreaUnitName();
  if (IsNonZeroFloat(weight)) text += "   " + FormatNum(gSysParams.Qty2Format, false, weight) + " Kg";
  if (IsNonZeroFloat(volume)) text += "   " + FormatNum(gSysParams.WeightFormat, false, volume) + " Mc";
  if (banding)
    text += "      " + Translate("Bordatura") + " " + FormatLength(band) + GetLengthUnitSuffix() + " " +
            std::to_string(gCodes.EdgeBandCountTotal) + Translate(" pz");

  if (order) {
    auto& t = gGrids.Totals;
    t.OrderTotalQty = pieces;
    t.OrderTotalArea = area;
    t.OrderTotalBandLength = band;
    t.OrderTotalWeight = weight;
    t.OrderTotalVolume = volume;
  }
  // With no bad cell the remembered report is cleared, so the same bad text typed again later is
  // reported again.
  if (badCol >= 0)
    ReportBadCell(grid, badCol, badRow);
  else
    (grid.Tag == 2 ? gGrids.OrderBadCell : gGrids.StockBadCell).clear();
  return text;
}

// The key is column|row|text, e.g. "4|7|abc"; when it equals the last report for this grid nothing
// is shown, so recomputing totals does not repeat the error. Row 0 supplies the column's caption.
void ReportBadCell(const GridData& grid, int col, int row) {
  std::string& reported = grid.Tag == 2 ? gGrids.OrderBadCell : gGrids.StockBadCell;
  const std::string& text = grid.Cell(col, row);
  const std::string key = std::to_string(col) + "|" + std::to_string(row) + "|" + text;
  if (key == reported) return;
  reported = key;
  ShowError(Translate("Dati numerici errati") + ": " + Translate("riga") + " " + std::to_string(row) + ", " +
            Translate("colonna") + " \"" + TrimText(grid.Cell(col, 0)) + "\" = \"" + text + "\"");
}

// Clears the memory only when it concerns this cell, whatever its text; the trailing separator
// keeps prefix "4|1|" from matching a report for row 12.
void ForgetBadCell(const GridData& grid, int col, int row) {
  std::string& reported = grid.Tag == 2 ? gGrids.OrderBadCell : gGrids.StockBadCell;
  const std::string prefix = std::to_string(col) + "|" + std::to_string(row) + "|";
  if (reported.rfind(prefix, 0) == 0) reported.clear();
}

// View callbacks are optional; each is tested before it is called.
void RefreshStockTotals() {
  const std::string text = ComputeGridTotals(gMainGrids.StringGrid_pan);
  if (gGridsView.ShowStockTotals) gGridsView.ShowStockTotals(text);
  UpdateStockActivationMenus();
  if (gGridsView.UpdateStockCommands) gGridsView.UpdateStockCommands(true);
}

// The order text is also kept for the printed plan.
void RefreshOrderTotals() {
  const std::string text = ComputeGridTotals(gMainGrids.StringGrid_ord);
  gGridTotals.PlanPrintOrderText = text;
  if (gGridsView.ShowOrderTotals) gGridsView.ShowOrderTotals(text);
  UpdateOrderActivationMenus();
  if (gGridsView.UpdateOrderCommands) gGridsView.UpdateOrderCommands(true);
}

// Photos are refreshed after both grids' totals and activation items.
void RefreshGridTotals() {
  RefreshStockTotals();
  RefreshOrderTotals();
  if (gGridsView.RefreshPhotos) gGridsView.RefreshPhotos();
}

// Reads the totals stored by the last order pass of ComputeGridTotals, so it reflects the grid
// only after RefreshOrderTotals. Empty strings separate sections, and one ends the list.
std::vector<std::string> BuildOrderSummaryLines() {
  const auto& t = gGrids.Totals;
  const auto& c = gCodes;
  std::vector<std::string> lines;
  lines.push_back(Translate("Riepilogo:"));
  lines.push_back(Translate("- Pezzi totali ") + std::to_string(t.OrderTotalQty));
  lines.push_back(Translate(gGlobal.LinearMode ? "- Lunghezza" : "- Superficie") + Translate(" totale ") +
                  FormatArea(t.OrderTotalArea) + " " + GetAreaUnitName());
  if (IsNonZeroFloat(t.OrderTotalWeight)) {
    lines.emplace_back();
    lines.push_back(Translate("- Peso ") + Translate("Kg ") +
                    FormatNum(gSysParams.Qty2Format, false, t.OrderTotalWeight));
  }
  if (IsNonZeroFloat(t.OrderTotalVolume)) {
    lines.emplace_back();
    lines.push_back(Translate("- Volume ") + Translate("mc ") +
                    FormatNum(gSysParams.WeightFormat, false, t.OrderTotalVolume));
  }
  // The banding section depends on the current banding setting, not on the one in force when the
  // totals were computed.
  if (IsEdgeBandingOn()) {
    lines.emplace_back();
    lines.push_back(Translate("- Bordatura "));
    lines.push_back(BandLine("  Totale", t.OrderTotalBandLength, c.EdgeBandCountTotal));
    lines.emplace_back();
    lines.push_back(BandLine("  Bordo sinistro", c.EdgeBandLenL1, c.EdgeBandCountL1));
    lines.push_back(BandLine("  Bordo superiore", c.EdgeBandLenH1, c.EdgeBandCountH1));
    lines.push_back(BandLine("  Bordo destro", c.EdgeBandLenL2, c.EdgeBandCountL2));
    lines.push_back(BandLine("  Bordo inferiore", c.EdgeBandLenH2, c.EdgeBandCountH2));
  }
  lines.emplace_back();
  return lines;
}

// Row 0 is the header, so only a data row fills the texts kept in gGrids; otherwise they are
// emptied and the item is hidden.
TActivationItems UpdateStockActivationMenus() {
  const GridData& g = gMainGrids.StringGrid_pan;
  const int row = g.Row();
  auto& s = gGrids;
  s.StockMaterial = row > 0 ? TrimText(g.Cell(2, row)) : std::string();
  s.StockDescription = row > 0 ? TrimText(g.Cell(1, row)) : std::string();
  s.StockNote = row > 0 ? TrimText(g.Cell(gColumns.PanColNote, row)) : std::string();

  TActivationItems items;
  items.Material = MakeItem(row > 0 && !s.StockMaterial.empty(), s.StockMaterial);
  items.MaterialButtonEnabled = items.Material.Visible;
  if (gGridsView.ShowStockActivation) gGridsView.ShowStockActivation(items);
  return items;
}

TActivationItems UpdateOrderActivationMenus() {
  const GridData& g = gMainGrids.StringGrid_ord;
  const int row = g.Row();
  auto& s = gGrids;
  s.OrderMaterial = row > 0 ? TrimText(g.Cell(2, row)) : std::string();
  s.OrderReference = row > 0 ? TrimText(g.Cell(1, row)) : std::string();
  s.OrderNote = row > 0 ? TrimText(g.Cell(gColumns.OrdColNote, row)) : std::string();

  TActivationItems items;
  items.Material = MakeItem(row > 0 && !s.OrderMaterial.empty(), s.OrderMaterial);
  // Only the captions are shortened; the full reference and note stay in gGrids.
  items.Reference = MakeItem(row > 0 && !s.OrderReference.empty(), Ellipsize(s.OrderReference, kCaptionChars));
  items.Note = MakeItem(row > 0 && !s.OrderNote.empty(), Ellipsize(s.OrderNote, kCaptionChars));
  items.MaterialButtonEnabled = items.Material.Visible;
  // Depends on row 1's material, not on the current row.
  items.FirstRowButtonEnabled = IsNotBlank(g.Cell(2, 1));
  if (gGridsView.ShowOrderActivation) gGridsView.ShowOrderActivation(items);
  return items;
}

}  // namespace talvem
