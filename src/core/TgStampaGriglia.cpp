#include "core/TgStampaGriglia.h"

#include "core/TgGlobal_Params.h"
#include "core/TgGriglie.h"

namespace talvem {

void PrintGridColumnsForMode(GridData& grid, int printOption, const std::string& heading,
                             std::string& panelColumns, std::string& barColumns, int printKind, int keyCol,
                             int totalsRow, const TColumnSet& columnsA, const TColumnSet& columnsB,
                             const TColumnSet& columnsC, int lastCol) {
  std::string& columns = gGlobal.LinearMode ? barColumns : panelColumns;
  PrintGrid(grid, printKind, 0, heading, printOption, columns, totalsRow, columnsA, columnsB, columnsC, 0,
            GetGridLastFilledRow(grid, keyCol), 0, lastCol);
}

void PrintGridForMode(GridData& grid, int printOption, const std::string& heading, std::string& panelColumns,
                      std::string& barColumns, int printKind, int keyCol, int totalsRow, const TColumnSet& columnsA,
                      const TColumnSet& columnsB, const TColumnSet& columnsC) {
  PrintGridColumnsForMode(grid, printOption, heading, panelColumns, barColumns, printKind, keyCol, totalsRow,
                          columnsA, columnsB, columnsC, grid.ColCount() - 1);
}

}  // namespace talvem
