#pragma once
// Values shared by the optimisation driver and the engines around a run.
#include <cstdint>

#include "platform/base/UnitState.h"

namespace talvem {

struct TgOtzValState {
  bool RunRandomPieceOrder = false;  // per-iteration random piece order of the Standard engine
  std::int64_t PlanCount = 0;        // cutting plans of the solution shown

  // Longest cut along X and Y for the run; a value not above the kerf means
  // no limit.
  std::int64_t UsableMaxX = 0;
  std::int64_t UsableMaxY = 0;

  // Remnant limits in force: the saved limits, or a stock row's own.
  std::int64_t CurRemnantMinW = 200;
  std::int64_t CurRemnantMinH = 200;
  std::int64_t CurRemnantMinArea = 0;
  std::int64_t CurRemnantMinSide = 0;
  bool CurRemnantAreaRule = false;
};
TALVEM_UNIT_STATE(TgOtzValState, gOtzVal);

}  // namespace talvem
