/*
 * Tells which grid columns hold numbers, using the current column layout from gMatColumns.
 */
#include "materials/TgTabMat_Columns.h"

namespace talvem {

bool IsMaterialNumericColumn(int col) {
  const auto& c = gMatColumns;
  return col == 3 || col == 4 || col == c.MatColH || col == c.MatColPrice || col == c.MatColPrice2 ||
         col == c.MatColFactor;
}

}  // namespace talvem
