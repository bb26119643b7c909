#pragma once
// Settings that every subsystem reads: the work mode and the system
// parameters. The settings files fill them at start-up; until they are read
// they hold the program's defaults.
#include <string>

#include "core/TgGlobal_Types.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgGlobalState {
  bool LinearMode = false;  // bar mode
  bool PanelMode = true;    // always the negation of LinearMode
};
TALVEM_UNIT_STATE(TgGlobalState, gGlobal);

struct TgSysParamsState {
  TDim Kerf = 5;                  // "Spessore"
  bool RandomPieceOrder = true;   // "Ordinamento casuale dei pezzi da produrre"
  bool RandomPanelUse = true;     // "Utilizzo casuale dei pannelli disponibili"
  // "Ridurre il programma ad icona durante l'elaborazione"
  bool MinimiseWhileRunning = false;
  std::string PanelWordUserSg;  // the user's own word for a stock item
  std::string PanelWordUserPl;  // and its plural
};
TALVEM_UNIT_STATE(TgSysParamsState, gSysParams);

}  // namespace talvem
