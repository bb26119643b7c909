#include "materials/TgTabMat.h"

namespace talvem {

// replaced by the materials window
bool ShowMaterialsTable(const std::string&, bool, bool) { return false; }

}  // namespace talvem
