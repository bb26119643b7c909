#pragma once
// Values shared by the optimisation driver and the engines around a run.
#include <cstdint>

#include "platform/base/UnitState.h"

namespace talvem {

struct TgOtzValState {
  bool RunRandomPieceOrder = false;  // per-iteration random piece order of the Standard engine
  std::int64_t PlanCount = 0;        // cutting plans of the solution shown
};
TALVEM_UNIT_STATE(TgOtzValState, gOtzVal);

}  // namespace talvem
