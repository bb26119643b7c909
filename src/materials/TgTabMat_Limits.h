#pragma once
// Remnant limits of the materials table as the item lists read them.
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

struct TgTabMatLimitsState {
  // Some row of the materials table has remnant limits of its own.
  bool MatHasLimits = false;
  // The remnant-limit cell of the materials-table row of the panel looked up
  // last ("|"-closed fields).
  std::string ChosenMatLimits;
};
TALVEM_UNIT_STATE(TgTabMatLimitsState, gMatLimits);

}  // namespace talvem
