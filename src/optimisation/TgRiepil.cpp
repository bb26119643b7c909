/*
 * Builds the material summary grid, where each material gets one row that merges its stock and
 * order counts and areas, and then derives from those rows how many stock items each material
 * needs, how much of the order they cover and a GCD of the order counts. InitRiepilGrid sizes the
 * grid and sets the headings, AddRiepilRow is called once per input row, and ComputeRiepil fills
 * the derived columns and the totals. All of this state lives in gRiepil. ShowRiepil recomputes
 * and then calls the display callback stored by SetRiepilWindow.
 */
#include "optimisation/TgRiepil.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/TgComuni.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"

namespace talvem {
namespace {

constexpr int kColMaterial = 1;
constexpr int kColDesc = 2;
constexpr int kColStockCount = 3;
constexpr int kColStockQty = 4;
constexpr int kColOrderCount = 5;
constexpr int kColOrderQty = 6;
constexpr int kColNeeded = 7;
constexpr int kColCoverage = 8;
constexpr int kColGcd = 9;

constexpr TNumFormatCode kCountFormat = 1;
constexpr TColor kCreamRow = 14938354;  // blue 227, green 240, red 242

const char* const kMoreDescriptions = " + ...";

// A function-local static holds the display callback; it stays empty until SetRiepilWindow is
// called, which is why ShowRiepil tests it before calling it.
RiepilWindow& Window() {
  static RiepilWindow window;
  return window;
}

// The summary row of the material: the first row whose material is blank or
// the same, up to the second-to-last row; else the last row.
int FindRiepilRow(const GridData& grid, const std::string& material) {
  // Only rows 1 to last-1 are searched, so a full grid merges every further material into the last
  // row; with 12 rows, rows 1 to 10 are scanned and row 11 is the fallback.
  const int last = grid.RowCount() - 1;
  for (int r = 1; r <= last - 1; ++r) {
    const std::string& cell = grid.Cell(kColMaterial, r);
    if (IsBlank(cell) || cell == material) return r;
  }
  return last;
}

std::string FormatCount(double n) { return FormatNum(kCountFormat, true, n); }
std::string FormatQuantity(double x) { return FormatNum(GetAreaFormatCode(), true, x); }

}  // namespace

void InitRiepilGrid(int inputRows) {
  GridData& grid = gRiepil.Grid;
  // Row 0 holds the headings, so one extra row is kept; 5 input rows still give 12 rows, and the
  // count is capped at 10000.
  const int rows = std::max(12, std::min(10000, inputRows + 1));
  grid.SetSize(kRiepilColCount, rows);

  const std::string unit = GetAreaUnitName();
  const std::string headings[kRiepilColCount] = {
      Translate("N."),        Translate("Materiale"),         Translate("Descrizione"), Translate("Numero"),
      Translate("Q.tà "_cp) + unit, Translate("Numero"),      Translate("Q.ta ") + unit, Translate("Minimo"),
      Translate("Copertura"), Translate("MCD"),
  };
  for (int c = 0; c < kRiepilColCount; ++c) grid.SetCell(c, 0, headings[c]);
  ClearGridFrom(grid, 1, 0);
  // Column 0 numbers the data rows from 1.
  for (int r = 1; r < rows; ++r) grid.SetCell(0, r, FormatInt(r));

  const std::string& plural = gColumns.PanelWordPlural;
  gRiepil.HeadSections = {std::string(), plural + Translate(" disponibili"), Translate("Pezzi della commessa"),
                          plural + Translate(" occorrenti"), std::string()};
  gRiepil.TotalSections = {};
  gRiepil.TotalSections[0] = Translate("Totali") + ":";
}

void AddRiepilRow(const std::string& material, const std::string& description, const std::string& countText,
                  bool& bad, bool stock, const std::string& firstSizeText, const std::string& secondSizeText) {
  GridData& grid = gRiepil.Grid;
  // Upper-casing makes material matching ignore case.
  const std::string name = UpperText(material);
  const int row = FindRiepilRow(grid, name);

  // Each parse may set bad; the flag is taken by reference, so it collects errors across all
  // calls.
  const std::int64_t count = ParseIntFlag(countText, bad);
  const TDim first = ParseDimFlag(firstSizeText, bad);
  const TDim second = ParseDimFlag(GetSecondDimText(secondSizeText), bad);
  const std::string countCell = FormatCount(static_cast<double>(count));
  // A zero area, such as a zero count, leaves the quantity cell blank rather than writing 0.
  const std::int64_t area = count * second * first;
  const std::string quantityCell = area == 0 ? std::string() : FormatArea(area);

  const int countCol = stock ? kColStockCount : kColOrderCount;
  const int qtyCol = stock ? kColStockQty : kColOrderQty;
  // A row found blank is claimed for this material; otherwise the values are added to what the row
  // already has.
  if (grid.Cell(kColMaterial, row) != name) {
    grid.SetCell(kColMaterial, row, name);
    grid.SetCell(kColDesc, row, description);
    grid.SetCell(countCol, row, countCell);
    grid.SetCell(qtyCol, row, quantityCell);
  } else {
    // Only stock rows mark a differing description, and they append the " + ..." suffix once at
    // most; order rows keep the first description.
    if (stock && description != grid.Cell(kColDesc, row)) {
      const std::string& desc = grid.Cell(kColDesc, row);
      if (desc.find(kMoreDescriptions) == std::string::npos) grid.SetCell(kColDesc, row, desc + kMoreDescriptions);
    }
    grid.SetCell(countCol, row, AddNumTexts(grid.Cell(countCol, row), countCell, kCountFormat));
    grid.SetCell(qtyCol, row, AddNumTexts(grid.Cell(qtyCol, row), quantityCell, GetAreaFormatCode()));
  }
  // Order counts pile up as a pipe-separated list in the GCD column, which ComputeRiepil later
  // replaces with their GCD.
  if (!stock) grid.SetCell(kColGcd, row, AddToPipeList(grid.Cell(kColGcd, row), FormatPlainIntOrBlank(count)));
}

std::string FormatCoveragePct(double a, double b) {
  // The percentage is b over a; an a of zero gives 0%, and 100% or more is prefixed with ">>> ".
  const double pct = a == 0 ? 0.0 : b * 100 / a;
  std::string text = FormatNum(10, false, pct) + "%";
  if (pct >= 100) text = ">>> " + text;
  return text;
}

void ComputeRiepil(const std::string& material) {
  GridData& grid = gRiepil.Grid;
  const TNumFormatCode qtyFormat = GetAreaFormatCode();
  bool bad = false;
  double sumB = 0, sumD = 0, sumE = 0, sumG = 0, sumCovered = 0;
  gRiepil.RiepilTotalNeeded = 0;

  const int last = GetGridLastFilledRow(grid, kColMaterial);
  for (int r = 1; r <= last; ++r) {
    const double b = ParseNumFlag(grid.Cell(kColStockCount, r), bad, kCountFormat);
    const double d = ParseNumFlag(grid.Cell(kColStockQty, r), bad, qtyFormat);
    const double e = ParseNumFlag(grid.Cell(kColOrderCount, r), bad, kCountFormat);
    const double g = ParseNumFlag(grid.Cell(kColOrderQty, r), bad, qtyFormat);

    // h is the mean area of one stock item. With d = 10 and b = 5, h = 2; an order area g = 6.2
    // gives 3.1 + 0.49999, which rounds to 4, while g = 6 gives 3.49999, which rounds to 3.
    const double h = b == 0 ? 0.0 : d / b;
    // Any fraction of a stock item counts as one more.
    const double k = std::nearbyint((h == 0 ? 0.0 : g / h) + 0.49999);
    // An empty material counts every row toward the total; otherwise only that material's rows
    // count.
    if (material.empty() || grid.Cell(kColMaterial, r) == material) gRiepil.RiepilTotalNeeded += k;

    std::string needed = FormatCount(k);
    // The warning flag is only ever set here; ShowRiepil clears it before recomputing.
    if (b < k) {
      needed = ">>>" + needed + "<<<";
      gRiepil.WarningVisible = true;
    }
    grid.SetCell(kColNeeded, r, needed);
    grid.SetCell(kColCoverage, r, FormatCoveragePct(k * h, g));
    grid.SetCell(kColGcd, r, ComputeListGcd(grid.Cell(kColGcd, r)));

    sumB += b;
    sumD += d;
    sumE += e;
    sumG += g;
    sumCovered += k * h;
  }

  // Total sections 1 to 6 follow columns 3 to 8; the GCD column has no total.
  auto& totals = gRiepil.TotalSections;
  totals[1] = FormatCount(sumB);
  totals[2] = FormatQuantity(sumD);
  totals[3] = FormatCount(sumE);
  totals[4] = FormatQuantity(sumG);
  totals[5] = FormatCount(gRiepil.RiepilTotalNeeded);
  // Overall coverage compares the stock area of the needed items with the whole order area.
  totals[6] = FormatCoveragePct(sumCovered, sumG);
  ReportBadNumbers(bad);
}

double CalcPanelsNeeded(const std::string& material) {
  ComputeRiepil(material);
  // The result never drops below 1, even when nothing is needed.
  if (gRiepil.RiepilTotalNeeded < 1) gRiepil.RiepilTotalNeeded = 1;
  return gRiepil.RiepilTotalNeeded;
}

std::string RiepilCaption() { return Translate("Disponibilità dei Materiali"_cp); }

std::string RiepilWarningText() {
  return Translate("Attenzione! ") + gColumns.PanelWordPlural + Translate(" insufficienti");
}

TRiepilCellLook GetRiepilCellLook(int col, int row) {
  TRiepilCellLook look;
  look.Centre = row == 0 || col == 0;
  look.Right = !look.Centre && col >= 3;
  // Odd rows are white and even rows cream; the stock columns and the needed and coverage columns
  // are shaded 15 darker.
  TColor background = row % 2 == 1 ? clWhite : kCreamRow;
  if (col == 3 || col == 4 || col == 7 || col == 8)
    background = static_cast<TColor>(AdjustColour(static_cast<int>(background), -15));
  look.Background = background;
  if (col == 3 || col == 4)
    look.FontColour = clNavy;
  else if (col == 5 || col == 6)
    look.FontColour = clMaroon;
  else if (col >= 7 && col <= 9)
    look.FontColour = clRed;
  else
    look.FontColour = clBlack;
  return look;
}

std::array<int, kRiepilHeadSections> RiepilHeadSectionWidths(const GridData& grid, int totalWidth) {
  auto w = [&grid](int c) { return grid.ColWidth(c); };
  // Head sections span columns 0–2, 3–4, 5–6 and 7–8, and the last section takes the rest of the
  // width, column 9 included.
  std::array<int, kRiepilHeadSections> widths = {
      w(0) + w(1) + w(2) + 4, w(3) + w(4) + 2, w(5) + w(6) + 2, w(7) + w(8) + 1, 0,
  };
  int used = 0;
  for (int i = 0; i + 1 < kRiepilHeadSections; ++i) used += widths[i];
  widths[kRiepilHeadSections - 1] = std::max(0, totalWidth - used);
  return widths;
}

std::array<int, kRiepilTotalSections> RiepilTotalSectionWidths(const GridData& grid, int totalWidth) {
  std::array<int, kRiepilTotalSections> widths{};
  widths[0] = grid.ColWidth(0) + grid.ColWidth(1) + grid.ColWidth(2) + 4;
  // Each of columns 3 to 8 gets its own total section, at index column minus 2.
  for (int c = 3; c <= 8; ++c) widths[c - 2] = grid.ColWidth(c) + 1;
  int used = 0;
  for (int i = 0; i + 1 < kRiepilTotalSections; ++i) used += widths[i];
  // The remainder is clamped at zero when the columns are wider than totalWidth.
  widths[kRiepilTotalSections - 1] = std::max(0, totalWidth - used);
  return widths;
}

void ShowRiepil() {
  // Clearing the flag first lets the warning reflect only this computation.
  gRiepil.WarningVisible = false;
  ComputeRiepil();
  if (Window()) Window()();
}

void SetRiepilWindow(RiepilWindow window) { Window() = std::move(window); }

}  // namespace talvem
