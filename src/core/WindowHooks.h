#pragma once
// Windows that units of the lower libraries open but that live in the window
// libraries above them: the grid printout, the calculator and the materials
// table. The program's start sets these hooks (InstallGlobalWindowHooks,
// mainwindow/ui/Tg_pgm_Start.h) before any window opens; they are wiring, not
// program state, and no reset clears them.
#include <bitset>
#include <functional>
#include <string>

#include "platform/base/GridData.h"

namespace talvem {

// One yes/no per grid column.
using TColumnSet = std::bitset<256>;

struct TgWindowHooks {
  // PrintGrid (printing/PrintingServices.h): every grid printout.
  std::function<void(GridData& grid, int printKind, int firstCol, int lastCol, int firstRow, int lastRow,
                     int separatorRow, const TColumnSet& leftCols, const TColumnSet& rightCols,
                     const TColumnSet& centredCols, bool alignSwitch, std::string& columnChoice,
                     const std::string& title, const std::string& notes)>
      PrintGrid;
  // ShowCalculator (settings/SettingsServices.h): the calculator window.
  std::function<std::string(const std::string& startText, bool returnResult)> ShowCalculator;
  // ShowMaterialsTable (materials/ui/TgTabMat.h): the materials table's window.
  std::function<bool(const std::string& title, bool editMode, bool fullRows)> ShowMaterialsTable;
};
inline TgWindowHooks gWindowHooks;

}  // namespace talvem
