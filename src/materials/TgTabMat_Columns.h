#pragma once
// The columns of the materials grid as the other subsystems read them. The
// materials table sets them for the current mode with its layout; until then
// they hold the panel-mode layout.
#include <cstdint>

#include "platform/base/UnitState.h"

namespace talvem {

struct TgTabMatColumnsState {
  std::int32_t MatColH = 5;  // the second size (the length in bar mode)
  std::int32_t MatColPrice = 6;
  std::int32_t MatColRot = 7;
  std::int32_t MatColPrice2 = 8;
  std::int32_t MatColUnit2 = 9;
  std::int32_t MatColFactor = 10;
  std::int32_t MatColNote = 11;
  std::int32_t MatColPr = 12;
  std::int32_t MatColLimits = 13;
  std::int32_t MatColColour = 14;
  std::int32_t MatColCount = 15;
};
TALVEM_UNIT_STATE(TgTabMatColumnsState, gMatColumns);

// Columns 3 and 4, the second size, the two prices and "Fattore".
bool IsMaterialNumericColumn(int col);

}  // namespace talvem
