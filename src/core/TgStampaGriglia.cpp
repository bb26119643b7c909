/*
 * Sends a grid to gWindowHooks.PrintGrid with the column string of the current mode, bar or panel.
 * The string is passed by reference, so what the printout leaves in it stays with that mode and
 * the other mode's string is untouched.
 */
#include "core/TgStampaGriglia.h"

#include "core/TgGlobal_Params.h"
#include "core/TgGriglie.h"

namespace talvem {

void PrintGridColumnsForMode(GridData& grid, bool alignSwitch, const std::string& heading, const std::string& notes,
                             std::string& panelColumns, std::string& barColumns, int printKind, int keyCol,
                             int separatorRow, const TColumnSet& leftCols, const TColumnSet& rightCols,
                             const TColumnSet& centredCols, int lastCol) {
  std::string& columns = gGlobal.LinearMode ? barColumns : panelColumns;
  gWindowHooks.PrintGrid(grid, printKind, 0, lastCol, 0, GetGridLastFilledRow(grid, keyCol), separatorRow, leftCols, rightCols,
            centredCols, alignSwitch, columns, heading, notes);
}

void PrintGridForMode(GridData& grid, bool alignSwitch, const std::string& heading, const std::string& notes,
                      std::string& panelColumns, std::string& barColumns, int printKind, int keyCol,
                      int separatorRow, const TColumnSet& leftCols, const TColumnSet& rightCols,
                      const TColumnSet& centredCols) {
  // The whole grid is columns 0 to ColCount() - 1, so a 15-column grid prints columns 0 to 14.
  PrintGridColumnsForMode(grid, alignSwitch, heading, notes, panelColumns, barColumns, printKind, keyCol,
                          separatorRow, leftCols, rightCols, centredCols, grid.ColCount() - 1);
}

}  // namespace talvem
