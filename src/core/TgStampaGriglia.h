#pragma once
// Printing a whole grid through the grid printout, with one column choice
// per mode: the choice of the current mode goes to the printout and comes
// back as the user left it.
//
// The grid printout (PrintGrid) is not built yet: these call it, so nothing
// may call them before it exists, and the print commands stay disabled.
#include <string>

#include "platform/base/GridData.h"
#include "printing/PrintingServices.h"

namespace talvem {

// Rows 0 to the last row whose key cell is not blank, all columns.
void PrintGridForMode(GridData& grid, int printOption, const std::string& heading, std::string& panelColumns,
                      std::string& barColumns, int printKind, int keyCol, int totalsRow, const TColumnSet& columnsA,
                      const TColumnSet& columnsB, const TColumnSet& columnsC);
// The same for columns 0 to lastCol.
void PrintGridColumnsForMode(GridData& grid, int printOption, const std::string& heading,
                             std::string& panelColumns, std::string& barColumns, int printKind, int keyCol,
                             int totalsRow, const TColumnSet& columnsA, const TColumnSet& columnsB,
                             const TColumnSet& columnsC, int lastCol);

}  // namespace talvem
