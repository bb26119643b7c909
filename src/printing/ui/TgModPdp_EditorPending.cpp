#include "printing/TgModPdp.h"

namespace talvem {

// replaced by the editor window
bool EditDocTemplate(const std::string&, const std::string&, int, int) { return false; }

}  // namespace talvem
