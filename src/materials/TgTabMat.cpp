#include "materials/TgTabMat.h"

#include "materials/TgTabMat_Limits.h"

namespace talvem {

// The materials table itself is not built yet: no material is found in it.
std::string GetMaterialUnit2(const std::string& material) { return {}; }

// No row is found, so nothing is taken from the table: the chosen data keep
// their values, as after a look-up of a material the table lacks.
std::string LookupPanelMaterialData(const TPlanNode* panel) {
  if (!panel) gMatLimits.ChosenMatLimits.clear();
  return {};
}

}  // namespace talvem
