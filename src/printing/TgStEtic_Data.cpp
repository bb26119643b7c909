// The label data table: built from a result grid, then grouped, filtered,
// cleared of rows without pieces, restored and sorted. A row is taken out of
// the print by emptying its count ("N.pz").
#include <algorithm>
#include <array>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOrdina.h"
#include "platform/base/Cp1252.h"
#include "printing/TgStEtic.h"

namespace talvem {
namespace {

// The working data table; StringGrid_Iniz holds the copy that it is restored from.
GridData& Table() { return gStEtic.StringGrid3; }

// A row takes part in grouping, compaction and printing only while its count cell is not blank.
bool HasCount(const GridData& g, int row) { return !IsBlank(g.Cell(kLabelColPieces, row)); }

// Rows after grouping: the keys of two rows compared as exact texts.
template <typename Keys>
void GroupRows(Keys keys) {
  GridData& g = Table();
  // Row 0 holds the headers, so pairs start at row 1. The last row has no later row to merge into
  // it, so i stops before it.
  const int last = g.RowCount() - 1;
  for (int i = 1; i < last; ++i) {
    if (!HasCount(g, i)) continue;
    for (int j = i + 1; j <= last; ++j) {
      // A row that has been merged away has an empty count, so it is never compared again or
      // counted twice.
      if (!HasCount(g, j) || keys(g, i) != keys(g, j)) continue;
      g.CellRef(kLabelColPieces, i) = AddNumTexts(g.Cell(kLabelColPieces, i), g.Cell(kLabelColPieces, j), 1);
      g.CellRef(kLabelColPieces, j).clear();
    }
  }
  g.Changed();
  gStEtic.LabelDataGrouped = true;
  UpdateLabelTotals();
}

// The note split at every "##" into four parts; what follows a fourth "##"
// stays in the last part, so no text of the note is lost.
std::array<std::string, 4> SplitNote(const std::string& note) {
  std::array<std::string, 4> parts;
  std::string rest = note;
  for (int k = 0; k < 3; ++k) parts[k] = TakeToken(rest, "##");
  parts[3] = rest;
  return parts;
}

}  // namespace

void FillLabelDataGrid(const GridData& source) {
  auto& s = gStEtic;
  const int n = std::max(source.ColCount(), 1);
  const int r = GetGridLastFilledRow(source, kLabelColMaterial);
  GridData& g = s.StringGrid3;
  // Column 0 takes the row number and source columns 0..n-2 move one column to the right. The
  // note, the last source column, fills four columns from n, and n + 4 holds the row's image file.
  // E.g. 6 source columns give 11 columns, with the note in 6 to 9 and the image in 10.
  g.SetSize(n + 5, r + 1);
  g.ClearAll();
  s.LabelNoteCol = n;
  s.LabelImageCol = n + 4;
  for (int row = 0; row <= r; ++row) {
    for (int c = 0; c + 1 < n; ++c) g.CellRef(c + 1, row) = source.Cell(c, row);
    const std::string& note = source.Cell(n - 1, row);
    if (row == 0) {
      for (int k = 0; k < 4; ++k) g.CellRef(n + k, 0) = note + "-" + std::to_string(k + 1);
    } else {
      const auto parts = SplitNote(note);
      for (int k = 0; k < 4; ++k) g.CellRef(n + k, row) = parts[k];
    }
  }
  g.CellRef(0, 0) = "N.";
  g.CellRef(n + 4, 0) = Translate("Immagine 4");
  RenumberGridRows(g, true);
  // The freshly built table is kept as the starting point that TryLabelActions and
  // RestoreLabelData copy back.
  CopyGridCells(g, s.StringGrid_Iniz);
  s.LabelDataGrouped = false;
  UpdateLabelTotals();
}

void UpdateLabelTotals() {
  auto& s = gStEtic;
  if (s.Layout.ActDeleteNull) DeleteNullLabelRows();
  const GridData& g = Table();
  s.LabelTotalPieces = 0;
  s.LabelDistinctRows = 0;
  // Only rows with a non-empty count are summed: their parsed counts give the pieces, and how many
  // such rows there are gives the distinct rows.
  for (int r = 1; r < g.RowCount(); ++r) {
    if (g.Cell(kLabelColPieces, r).empty()) continue;
    s.LabelTotalPieces += ParseIntQuiet(g.Cell(kLabelColPieces, r));
    ++s.LabelDistinctRows;
  }
  s.TotalsText = Translate("Totale Pezzi ") + std::to_string(s.LabelTotalPieces) + Translate(" - Distinti ") +
                 std::to_string(s.LabelDistinctRows);
}

void DeleteNullLabelRows() {
  GridData& g = Table();
  const int cols = g.ColCount();
  int kept = 0;
  // Rows with a count move up in order over rows without one, while column 0 keeps its numbers.
  // E.g. with counts in rows 1, 3 and 4, rows 3 and 4 go to 2 and 3, and row 4 onward is emptied.
  // The row count never changes.
  for (int r = 1; r < g.RowCount(); ++r) {
    if (!HasCount(g, r)) continue;
    ++kept;
    if (kept == r) continue;
    for (int c = 1; c < cols; ++c) g.CellRef(c, kept) = g.Cell(c, r);
    g.CellRef(kLabelColPieces, r).clear();
  }
  for (int r = kept + 1; r < g.RowCount(); ++r)
    for (int c = 1; c < cols; ++c) g.CellRef(c, r).clear();
  g.Changed();
}

void GroupEqualSizes() {
  // Linear mode has a single size, so the first size is used twice and rows group on size and
  // material alone.
  const int second = gGlobal.LinearMode ? kLabelColSize1 : kLabelColSize2;
  GroupRows([second](const GridData& g, int r) {
    return std::array<std::string, 3>{g.Cell(kLabelColSize1, r), g.Cell(second, r), g.Cell(kLabelColMaterial, r)};
  });
}

void GroupEqualCodes() {
  GroupRows([](const GridData& g, int r) {
    return std::array<std::string, 2>{g.Cell(kLabelColCode, r), g.Cell(kLabelColMaterial, r)};
  });
}

void FilterLabelRows() {
  // Matching ignores case and the spaces around both the filter and the cells. A blank filter
  // leaves the table and the totals untouched.
  const std::string text = UpperText(TrimText(gStEtic.Layout.FilterText));
  if (text.empty()) return;
  const bool deleteMatching = gStEtic.Layout.FilterDelete;
  GridData& g = Table();
  for (int r = 1; r < g.RowCount(); ++r) {
    if (g.Cell(kLabelColPieces, r).empty()) continue;
    bool found = false;
    for (int c = 0; c < g.ColCount() && !found; ++c)
      found = UpperText(TrimText(g.Cell(c, r))).find(text) != std::string::npos;
    // With FilterDelete set, the rows that match are emptied; with it unset, the rows that don't
    // match are emptied instead.
    if (found == deleteMatching) g.CellRef(kLabelColPieces, r).clear();
  }
  g.Changed();
  UpdateLabelTotals();
}

void ApplyLabelActions() {
  TLabelLayout& t = gStEtic.Layout;
  const bool deleteNull = t.ActDeleteNull;
  // Compaction is held off while the filter and grouping run, because each of them updates the
  // totals. It is done once at the end.
  t.ActDeleteNull = false;
  if (t.ActFilter) FilterLabelRows();
  if (t.ActGroupSizes) GroupEqualSizes();
  if (t.ActGroupCodes) GroupEqualCodes();
  t.ActDeleteNull = deleteNull;
  if (deleteNull) DeleteNullLabelRows();
}

void TryLabelActions() {
  // Starting again from the kept table stops a new try from adding to the results of earlier ones.
  CopyGridCells(gStEtic.StringGrid_Iniz, gStEtic.StringGrid3);
  gStEtic.LabelDataGrouped = false;
  ApplyLabelActions();
}

void RestoreLabelData() {
  CopyGridCells(gStEtic.StringGrid_Iniz, gStEtic.StringGrid3);
  gStEtic.LabelDataGrouped = false;
  UpdateLabelTotals();
}

void SortLabelsByPanel() {
  GridData& g = Table();
  // One is added because column 0 of the data table holds the row number, ahead of the result
  // columns.
  const int key = gColumns.RisColPanel + 1;
  SortGridRows(g, key, 1, true, true, kLabelColReference, 1);
}

bool CopyLabelCellAbove(int col, int row) {
  GridData& g = Table();
  // Row 0 is the header and row 1 has no data row above it, so a copy needs row 2 or later.
  if (row < 2 || row >= g.RowCount() || col < 0 || col >= g.ColCount()) return false;
  if (TrimText(g.Cell(col, row)) != "+") return false;
  g.SetCell(col, row, g.Cell(col, row - 1));
  return true;
}

}  // namespace talvem
