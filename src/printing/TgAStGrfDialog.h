#pragma once
// The data side of the tabular print dialog: the caller's grid copied into
// the dialog grid, the last row to print, sorting and row editing. The
// window (TFormAntStGrf) calls these on its TTabularDialog.
#include <functional>
#include <string>
#include <vector>

#include "printing/TgAStGrf.h"

namespace talvem {

// The last row from firstRow on that holds a non-empty cell in any column but
// the first; firstRow - 1 when there is none.
int TabularLastDataRow(const GridData& grid, int firstRow);
// The caller's grid into the dialog grid (row 0 the grid column shown, row 1
// the headings, then the data), in the kept column order when asked.
void CopyGridToTabularDialog(TTabularDialog& dialog, const GridData& grid);
// Sorts dialog rows 2 and on by a column; dates by day, numbers as numbers.
void SortTabularPrintRows(GridData& grid, int col, bool ascending);
// Row editing at the current row of the dialog grid (nothing above row 2).
void InsertTabularRow(TTabularDialog& dialog, bool renumber);
void DeleteTabularRow(TTabularDialog& dialog, bool renumber);
void RenumberTabularRows(GridData& grid);
// How a cell of the dialog grid is painted: the columns to print on light
// red (the data in dark red), the others on white and, every other row, on
// the tooltip colour; column 0 and the two heading rows a little darker.
struct TTabularCellLook {
  TColor Background = clWhite;
  TColor Font = clBlack;
  bool Centre = false;
  bool Right = false;
};
TTabularCellLook TabularDialogCellLook(const TTabularDialog& dialog, int col, int row, TColor tooltipColour);

// "Ins. Intestazione": the non-blank company heading lines put in order
// above the heading's lines, unless the first heading line is blank or the
// heading already holds it.
void InsertCompanyHeading(std::vector<std::string>& heading, const std::vector<std::string>& companyLines);

}  // namespace talvem

namespace talvem {

// Moves a column of the dialog grid (the user dragged it): the column keeps
// its grid column number in row 0, so its selection, totals and styles go with it.
void MoveTabularColumn(GridData& grid, int from, int to);

// The grid printout under way.
struct TgPrintGridState {
  int CurrentPrintKind = 0;
  bool PrintKindTabular = true;
  // The settings name of the tabular print under way ("Ds_NN").
  std::string SettingsName;
  // Tests: takes the tabular dialog's preview of PrintPreviewBitmap in place
  // of the image preview window (ShowImagePreview), which shows it when unset.
  std::function<void(const std::string& title)> ShowPreview;
};
TALVEM_UNIT_STATE(TgPrintGridState, gPrintGrid);

}  // namespace talvem
