#include "core/TgInterp.h"

namespace talvem {

std::string Translate(const std::string& italianText) { return italianText; }

}  // namespace talvem
