#pragma once
// The grid files of the stock lists, the orders, the two grids of a saved
// cutting plan and the materials table: a version line ("21"), the number of
// rows and of cells per row, the four lines of the order data, then every
// cell of every kept row, one cell per line. Older files (version "6") have
// no order-data lines. Also the reader of the TAB-separated files that
// another program leaves for the unattended import, with sizes in metres.
#include <optional>
#include <string>
#include <vector>

#include "platform/base/FilePath.h"
#include "platform/base/GroupSave.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

class TextFileWriter;

// More than any grid of the program holds: a count beyond these is a broken file.
inline constexpr long long kGridFileMaxRows = 100'000'000;
inline constexpr long long kGridFileMaxCols = 10'000;

// Writes rows 1 .. the last row whose key cell is not blank, leaving out the
// rows whose key cell is blank; every text cleaned to one line, the numbers
// of the quantity, size and price columns without thousands grouping. A name without
// a folder is taken in the archive folder. False, after the error
// "Salvataggio:" + name, when the file could not be written (the old file,
// if any, is kept).
bool SaveGridFile(const GridData& grid, const FilePath& fileName, int keyCol);
// The same text, for a file committed together with others.
void WriteGridFileTo(TextFileWriter& out, const GridData& grid, int keyCol);
// The error of a grid file that could not be written: "Salvataggio:" + name.
void ReportGridFileNotSaved(const std::string& fileName);

// The number columns are those of the grid's kind (its Tag): stock, order,
// result grids and the materials table. A number cell as a file keeps it, so
// that it reads back the same under every separator setting: without grouping
// ("2.800" under the point, "2 800" under the blank, become "2800"); any other
// plain number with a point, which another setting would read otherwise, as
// its value now ("2.800" under the blank separator is 2,8). Any other text as
// it is.
std::string NumberCellForFile(const std::string& cell);
// A number cell of a file as the grids show it under the separator setting in
// force: a number ungrouped, or grouped by a point or a blank as earlier
// versions wrote it under their setting ("2.800", "2 800", "1.234,5"), is
// grouped again; any other text stays.
std::string NumberCellFromFile(const std::string& cell);

// Reads a grid file into the grid: without append the grid is cleared first
// (also when the name is blank or the file missing) and the rows go from row
// 1; with append they go after the last row whose key cell is not blank. The
// grid keeps 300 spare rows after them. With withOrderData the file's order
// data become the current ones (an older file's come from the order-data
// file). Bad numbers, counts a grid cannot have and a file shorter than it
// announces give "Dati numerici errati" once; what the file holds is loaded,
// its number cells shown under the separator setting in force. A file that is
// there but cannot be read is named ("Nell'apertura del file: "). False when
// the file was there and could not be read whole; a blank name or a missing
// file is an empty list.
bool LoadGridFile(GridData& grid, const FilePath& fileName, bool append, int keyCol, bool withOrderData);
// LoadGridFile of a file read beforehand (with the other files of its
// document, as one save left them): an empty list when it was not there, and
// named as LoadGridFile names it when it could not be read.
bool LoadGridFileBytes(GridData& grid, const FilePath& fileName, const TGroupFileRead& file, bool append, int keyCol,
                       bool withOrderData);
// A copy of a grid's cells, size and current cell, without the window that
// shows the grid: a list read or kept apart. PutGridCells puts such a copy
// back into the grid itself, which keeps its window.
GridData GridCopyApart(const GridData& grid);
void PutGridCells(GridData& grid, const GridData& from);
// LoadGridFile for a list the user works on: the file is read apart first,
// and only one read whole takes the grid's place (or joins its rows); a file
// that does not read whole is named as LoadGridFile names it and changes
// nothing, neither the grid nor the order data. The same result.
bool LoadGridFileWhole(GridData& grid, const FilePath& fileName, bool append, int keyCol, bool withOrderData);

// Replaces the stock or order grid with the rows of a TAB-separated file:
// description or reference, material, quantity, the two sizes in metres,
// priority or rotation, colour (order only) and notes. A blank name, or a
// file that cannot be read, leaves the grid empty and gives false; the
// unreadable file is reported by name ("Nell'apertura del file: "). The rows
// of the grid are the lines of the file that are not blank, in their order.
// A quantity or a size that is no number keeps the file's text in its cell;
// so does an order quantity with a fraction, and one left empty becomes
// kMissingQuantity. Such rows are listed in gGrFile.UnreadImportRows and
// named, by their line in the file and with the texts, in one message
// "Dati numerici errati in: " + the file.
bool ImportGridFromText(GridData& grid, const FilePath& fileName, bool isOrderGrid);

// The quantity cell of an imported order row whose file gave none.
inline constexpr const char* kMissingQuantity = "?";

struct TgGrFileState {
  // The rows of the last ImportGridFromText with a number it could not read,
  // and the line of the file each came from.
  std::vector<int> UnreadImportRows;
  std::vector<int> UnreadImportLines;
};
TALVEM_UNIT_STATE(TgGrFileState, gGrFile);

// The order notes, one line each followed by a line break ("\n"), at most
// 1001 lines; empty when the headings leave the notes out.
std::string GetJobNotesText();

}  // namespace talvem
