#pragma once
// Printing a whole grid through the grid printout, with one column choice
// per mode: the choice of the current mode goes to the printout and comes
// back as the user left it.
#include <string>

#include "core/WindowHooks.h"
#include "platform/base/GridData.h"

namespace talvem {

// Rows 0 to the last row whose key cell is not blank, all columns; notes are
// the final notes ("|"-closed lines), separatorRow as PrintGrid takes it (gWindowHooks).
void PrintGridForMode(GridData& grid, bool alignSwitch, const std::string& heading, const std::string& notes,
                      std::string& panelColumns, std::string& barColumns, int printKind, int keyCol,
                      int separatorRow, const TColumnSet& leftCols, const TColumnSet& rightCols,
                      const TColumnSet& centredCols);
// The same for columns 0 to lastCol.
void PrintGridColumnsForMode(GridData& grid, bool alignSwitch, const std::string& heading, const std::string& notes,
                             std::string& panelColumns, std::string& barColumns, int printKind, int keyCol,
                             int separatorRow, const TColumnSet& leftCols, const TColumnSet& rightCols,
                             const TColumnSet& centredCols, int lastCol);

}  // namespace talvem
