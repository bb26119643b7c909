#include "materials/TgTabMat.h"

namespace talvem {

// The materials table itself is not built yet: no material is found in it.
std::string GetMaterialUnit2(const std::string& material) { return {}; }

}  // namespace talvem
