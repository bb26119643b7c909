#pragma once
// One line of text asked of the user, and the search of a phrase in a grid:
// row by row (the main window's grids) or cell by cell (the dictionary and
// the summary windows), each remembering its phrase for "find next".
//
// The question's window is installed by the windows library
// (SetAskTextDialog); without it the question answers as if the user had
// cancelled it.
#include <functional>
#include <string>

#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

// The answer for a field the user chose not to show, and for an empty one.
inline constexpr const char* kHiddenValueMarker = "[...]";

struct TgLegTxtState {
  // The phrase of the cell search, upper-cased.
  std::string CellFindText;
  // The last phrase found by the cell search was in row 0.
  bool FoundInHeaderRow = false;
  // The cell last found by the cell search; -1 / -1 when it found nothing.
  int LastFindCol = -1;
  int LastFindRow = -1;
  // The phrase of the row search, upper-cased.
  std::string LastGridFindText;
};
TALVEM_UNIT_STATE(TgLegTxtState, gLegTxt);

using AskTextDialog = std::function<std::string(const std::string& caption, const std::string& label,
                                                const std::string& value, bool allowHide)>;

// The answer: after "OK" the typed text, or "[...]" when it is empty or
// "Non visualizzare il campo" is ticked (offered only with allowHide); after
// anything else value unchanged. Caption and label are shown as given.
std::string AskText(const std::string& caption, const std::string& label, const std::string& value, bool allowHide);
void SetAskTextDialog(AskTextDialog dialog);

// Searches the phrase cell by cell from firstRow to lastRow (below 1: the
// grid's last row), asking a new phrase when askNew or none is remembered,
// else going on after the current cell. The found cell becomes current;
// when nothing is found the current cell moves below the range. No message.
bool FindGridPhraseByCell(bool askNew, GridData& grid, int firstRow, int lastRow);
// Searches the phrase row by row from column 1, over the rows down to the
// last one with a quantity (column 3), asking a new phrase when askNew or none
// is remembered, else going on below the current row.
bool FindGridPhraseByRow(GridData& grid, bool askNew);

}  // namespace talvem
