/*
 * Asks the user for a line of text through a dialog installed from outside, and searches grids for
 * a phrase compared in upper case. Each search keeps its phrase in gLegTxt. Calling it again
 * without askNew continues the search after the current cell or row. The cell search also
 * remembers whether its last hit was in the heading row and which cell it was. A BusyCursor shows
 * the hourglass for the duration of each scan.
 */
#include "core/TgLegTxt.h"

#include <algorithm>

#include "core/TgInterp.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

AskTextDialog gDialog;

// The hourglass for the length of a search, also when it ends by an exception.
class BusyCursor {
 public:
  BusyCursor() { ui::Current().SetBusyCursor(true); }
  ~BusyCursor() { ui::Current().SetBusyCursor(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// The phrase is stored already passed through UpperText by AskPhrase, and the cell goes through
// the same function here, so letter case never decides a match.
bool CellHolds(const GridData& grid, int col, int row, const std::string& phrase) {
  return UpperText(grid.Cell(col, row)).find(phrase) != std::string::npos;
}

std::string AskPhrase(const std::string& remembered) {
  return UpperText(AskText(Translate("Ricerca frase"), Translate("Frase da ricercare"), remembered, false));
}

// The last row whose quantity cell (column 3) is not blank; 0 when none is.
int LastRowWithQuantity(const GridData& grid) {
  for (int row = grid.RowCount() - 1; row >= 1; --row)
    if (!IsBlank(grid.Cell(3, row))) return row;
  return 0;
}

}  // namespace

std::string AskText(const std::string& caption, const std::string& label, const std::string& value, bool allowHide) {
  // With no dialog installed, the value is returned unchanged, just as a cancelled question would
  // leave it.
  if (!gDialog) return value;
  return gDialog(caption, label, value, allowHide);
}

void SetAskTextDialog(AskTextDialog dialog) { gDialog = std::move(dialog); }

bool FindGridPhraseByCell(bool askNew, GridData& grid, int firstRow, int lastRow) {
  auto& g = gLegTxt;
  const int lastCol = grid.ColCount() - 1;
  if (lastRow < 1) lastRow = grid.RowCount() - 1;

  int startRow = firstRow;
  int startCol = grid.FixedCols;
  if (askNew || IsBlank(g.CellFindText)) {
    g.CellFindText = AskPhrase(g.CellFindText);
  } else if (grid.RowSelect || grid.Col() >= lastCol) {
    startRow = g.FoundInHeaderRow ? 1 : grid.Row() + 1;
  } else {
    // Otherwise it moves to the next column of the same row. That row is 0 again when the last hit
    // was in the heading row, because that hit was never made current.
    startCol = grid.Col() + 1;
    startRow = g.FoundInHeaderRow ? 0 : grid.Row();
  }

  int foundCol = -1;
  int foundRow = -1;
  {
    BusyCursor busy;
    for (int row = std::max(startRow, 0); row <= lastRow && foundRow < 0; ++row) {
      // Only the first row scanned starts at startCol. Every later row starts at the first
      // non-fixed column.
      for (int col = row == startRow ? startCol : grid.FixedCols; col <= lastCol; ++col) {
        if (CellHolds(grid, col, row, g.CellFindText)) {
          foundCol = col;
          foundRow = row;
          break;
        }
      }
    }
  }

  if (foundRow >= 0) {
    g.FoundInHeaderRow = foundRow == 0;
    // A hit in a fixed row cannot be made current. For example, with FixedRows 1, a hit in row 0
    // makes row 1 current, and FoundInHeaderRow records where the phrase really was.
    grid.SetCurrent(foundCol, std::clamp(foundRow, grid.FixedRows, std::max(lastRow, grid.FixedRows)));
  } else {
    // When nothing is found, the current row moves one past the range. If the range ends at the
    // grid's last row, it stays on that row, and never goes above row 1.
    const int row = lastRow == grid.RowCount() - 1 ? std::max(lastRow, 1) : lastRow + 1;
    grid.SetCurrent(grid.FixedCols, row);
  }
  // The grid is repainted only when the hit differs from the previous one, including a change from
  // a hit to no hit.
  if (foundCol != g.LastFindCol || foundRow != g.LastFindRow) {
    g.LastFindCol = foundCol;
    g.LastFindRow = foundRow;
    grid.Changed();  // the callers' cell painting marks the found cell
  }
  return foundRow >= 0;
}

bool FindGridPhraseByRow(GridData& grid, bool askNew) {
  auto& g = gLegTxt;
  int start = 0;
  if (askNew || IsBlank(g.LastGridFindText))
    g.LastGridFindText = AskPhrase(g.LastGridFindText);
  else
    start = grid.Row();

  BusyCursor busy;
  const int last = LastRowWithQuantity(grid);
  // With a new phrase, start is 0, so the scan begins at row 1. Otherwise it begins on the row
  // below the current one.
  for (int row = start + 1; row <= last; ++row) {
    for (int col = 1; col < grid.ColCount(); ++col) {
      if (CellHolds(grid, col, row, g.LastGridFindText)) {
        grid.SetCurrent(col, row);
        return true;
      }
    }
  }
  // When nothing is found, the row after the last one with a quantity becomes current, or that row
  // itself when it is the grid's end. With no quantities at all, row 1 becomes current.
  grid.SetCurrent(1, last == grid.RowCount() - 1 ? last : last + 1);
  return false;
}

}  // namespace talvem
