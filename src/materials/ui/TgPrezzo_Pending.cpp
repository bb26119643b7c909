#include "materials/TgTabMat.h"

namespace talvem {

// replaced by the cost window
bool ShowCostAnalysis(const std::string&, bool) { return false; }

}  // namespace talvem
