#pragma once
// Value tables: small lists of ready-made values, each with a comment, that
// the user picks from instead of typing (operator names, titles, prefixes of
// document fields ...). A table file holds two lines per entry, the value and
// then its comment, with no header. The picker window "Tabella" is in
// core/ui/TgTabell2.h; here are the table's reading, writing, sorting and
// searching on the window's grid (column 0 values, column 1 comments, row 0
// the headings).
#include <string>

#include "platform/base/FilePath.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgTabell2State {
  // The file of the table shown.
  std::string ValueTableFilePath;
  // The last pick ended with a choice (read by other windows).
  bool TablePickOk = false;
  // The comment of the entry picked last.
  std::string LastPickedComment;
  // The last search looked in the values (else in the comments).
  bool LastSearchInValues = true;
  // A picker window is open.
  bool PickerOpen = false;
  // The table whose window was last sized in this run.
  std::string LastSizedTable;
  // The column choice of the table's printout, kept for the run.
  std::string PrintColumnChoice;
};
TALVEM_UNIT_STATE(TgTabell2State, gTabell2);

// Empty rows always kept below the last entry read.
inline constexpr int kValueTableSpareRows = 30;

// The file of a table name: a name with a folder stays as it is, any other
// is taken in the archive folder.
std::string ValueTablePath(const std::string& name);

// Empties the grid (two columns, headings "Valore" and "Commento") and reads
// the file into it, one entry per row from row 1, the values trimmed and
// upper-cased when upperValues; an odd last line gets an empty comment. A
// missing file leaves the table empty. Returns the last row filled (1 when
// none). A file the read refuses (one access control alone reads, a link at
// one of the program's names) is named and leaves the entries as they were:
// 0. Column widths are left to the window.
int LoadValueTable(GridData& grid, const FilePath& file, bool upperValues);

// Writes the rows whose value or comment is not blank to ValueTableFilePath,
// each text cleaned; blank rows are dropped. A file that cannot be written is
// reported and left as it was.
bool SaveValueTable(const GridData& grid);

// The last row whose value or comment is not blank; 0 when none.
int LastValueTableRow(const GridData& grid);

// Sorts rows 1 to the last filled row by the column's upper-cased texts,
// equal texts keeping their order; both columns move together. Nothing for a
// column outside the grid.
void SortValueTable(GridData& grid, int column, bool ascending);

// The first row from startRow whose value (inValues) or comment, upper-cased,
// holds searchText (given upper-cased); when the values hold it nowhere the
// comments are searched from row 1. foundInValues tells the column of the
// row found. 0 when none.
int FindValueTableRow(const GridData& grid, int startRow, bool inValues, const std::string& searchText,
                      bool& foundInValues);

// The text a choice returns: the value, or the comment when the value is
// blank or when the comment is asked for.
std::string ValueTableChoice(const std::string& value, const std::string& comment, bool returnComment);

// Row height of a table of loadedRows rows: 18 below 31 rows, else 16.
int ValueTableRowHeight(int loadedRows);
// The window height that shows the table, for a window whose top edge is top
// pixels below the screen's: at most 90 % of the screen, shortened when it
// would reach within 60 pixels of the bottom, within 223 .. screen - 50.
int ValueTableWindowHeight(int loadedRows, int top, int screenHeight);

}  // namespace talvem
