#pragma once
// Availability of the materials: per material what the stock offers (items
// and area, or length in bar mode) against what the order needs, the least
// number of stock items of the material's average size that the order takes,
// and the coverage that minimum reaches. The summary is kept in a grid of its
// own, which the window "Disponibilita' dei Materiali" shows; the run reads
// the total minimum to size the Elaborata search.
//
// The window is installed by the windows library (SetRiepilWindow); without
// it ShowRiepil computes the summary and shows nothing.
#include <array>
#include <functional>
#include <string>

#include "platform/base/Canvas.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

inline constexpr int kRiepilColCount = 10;
// Sections of the bar of headings above the grid and of the totals bar below
// it; the last section of each takes the width that is left.
inline constexpr int kRiepilHeadSections = 5;
inline constexpr int kRiepilTotalSections = 8;

struct TgRiepilState {
  // The summary: row 0 the headings, one row per material (upper case).
  // Columns: 0 row number, 1 material, 2 description, 3 stock items,
  // 4 their quantity, 5 order pieces, 6 their quantity, 7 minimum of stock
  // items, 8 its coverage, 9 greatest common divisor of the order quantities
  // (while rows are added, the "|"-closed list of those quantities).
  GridData Grid{kRiepilColCount, 12};
  std::array<std::string, kRiepilHeadSections> HeadSections;
  std::array<std::string, kRiepilTotalSections> TotalSections;
  // "Attenzione! ... insufficienti": some material lacks stock.
  bool WarningVisible = false;
  // The total minimum of stock items of the last computation.
  double RiepilTotalNeeded = 0;
};
TALVEM_UNIT_STATE(TgRiepilState, gRiepil);

// Ten columns, max(12, min(10000, n + 1)) rows, the headings, every row from
// row 1 on emptied and numbered.
void InitRiepilGrid(int inputRows);
// Adds one stock row (stock true, with its description) or order row to the
// material's summary row. The quantity is count x second size x first size;
// in bar mode a row counts one metre high. A number that does not parse sets
// bad and counts as 0.
void AddRiepilRow(const std::string& material, const std::string& description, const std::string& countText,
                  bool& bad, bool stock, const std::string& firstSizeText, const std::string& secondSizeText);
// Columns 7 to 9 of every row and the totals. RiepilTotalNeeded sums the
// minimum of every row, or, with a material, of the rows of exactly that
// name. Reports "Dati numerici errati" once when a cell did not parse.
void ComputeRiepil(const std::string& material = {});
// b x 100 / a (0 when a is 0) with format code 10 and "%", ">>> " in front
// from 100 on.
std::string FormatCoveragePct(double a, double b);
// ComputeRiepil of the material (empty: all), at least 1.
double CalcPanelsNeeded(const std::string& material = {});

// The window's texts: the caption, the warning and the close button.
std::string RiepilCaption();
std::string RiepilWarningText();

// How a cell of the summary is painted: alignment, background and text colour.
struct TRiepilCellLook {
  bool Centre = false;
  bool Right = false;
  TColor Background = clWhite;
  TColor FontColour = clBlack;
};
TRiepilCellLook GetRiepilCellLook(int col, int row);

// Widths of the heading and totals sections from the widths of the grid's
// columns; the last section of each bar takes what is left of totalWidth.
std::array<int, kRiepilHeadSections> RiepilHeadSectionWidths(const GridData& grid, int totalWidth);
std::array<int, kRiepilTotalSections> RiepilTotalSectionWidths(const GridData& grid, int totalWidth);

// Hides the warning, computes the summary of all materials and shows the
// window modally.
void ShowRiepil();
using RiepilWindow = std::function<void()>;
void SetRiepilWindow(RiepilWindow window);

}  // namespace talvem
