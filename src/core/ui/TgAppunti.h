#pragma once
// Grids to and from the clipboard (TAB-separated lines).
#include <QListWidget>

#include "platform/base/GridData.h"

namespace talvem {

// The clipboard's lines into columns 1 and on, after the last row with data
// (the grid emptied first without append). An empty clipboard changes nothing.
void PasteGridFromClipboard(GridData& grid, bool append);
// The first field of each clipboard line into the column, from the first row down.
void PasteGridColumnFromClipboard(GridData& grid, int firstRow, int col);
// The columns checked in the list (item i stands for column i), or all of
// them; numberMode 1 takes the thousands separators and blanks out of numeric
// columns, 2 also writes their decimal comma as a point.
void CopyGridToClipboard(const GridData& grid, const QListWidget* columnList, int numberMode, bool allColumns);
// All columns, with the decimal point when the export asks for it.
void CopyGridSelectionToClipboard(const GridData& grid);
void CopyGridRangeToClipboard(const GridData& grid, int firstCol, int lastCol, int lastRow, int firstRow);

}  // namespace talvem
