#pragma once
// Grids to and from the clipboard as text: lines separated by line breaks,
// fields within a line by TAB characters. These build and take the text; the
// windows' side (core/ui/TgAppunti.h) moves it to and from the clipboard.
#include <string>
#include <vector>

#include "platform/base/GridData.h"

namespace talvem {

// The lines of a text: CR LF, LF and CR each end a line; a final line break
// makes no extra line, so an empty text has none.
std::vector<std::string> SplitTextLines(const std::string& text);
// The fields of a line, split at every TAB (an empty line has one empty field).
std::vector<std::string> SplitTabFields(const std::string& line);

// Pastes the lines into columns 1 and on: without append the grid is emptied
// first (the row codes stay); the rows go after the last row holding data in
// columns 1 to 4. The first line's field count f sets the columns written,
// 1 .. f + 1 (missing fields write empty cells), and one more empty line is
// written after the last, so the column and the row next to the pasted block
// are emptied too. False when there was nothing to paste.
bool PasteGridText(GridData& grid, const std::string& text, bool append);
// The first field of each line into the column, from the first row down.
bool PasteGridColumnText(GridData& grid, const std::string& text, int firstRow, int col);

// Every row from the captions to the last, the copied columns each followed
// by a TAB but the last column; each line followed by "\n". A column is
// copied when all columns are asked for or its entry of columnChecked is set.
// With numberMode above 0 a copied column (among the first 201) whose cells
// below the captions are all numbers, one at least with a digit, is copied
// without blanks and "."; numberMode 2 turns "," into ".".
std::string GridCopyText(const GridData& grid, const std::vector<bool>& columnChecked, int numberMode,
                         bool allColumns);
// Rows firstRow .. lastRow of columns firstCol .. lastCol, kept within the
// grid; lastRow <= 0 is the last row and lastCol <= 0 the last column.
std::string GridRangeCopyText(const GridData& grid, int firstCol, int lastCol, int lastRow, int firstRow);

}  // namespace talvem
