#pragma once
// The information documents of the help folder, by kind number.
#include <string>

namespace talvem {

// Kind 3 "InfoTalvem_Asst.rtf" (telephone assistance), 7
// "InfoDisinstallaSoftware.rtf" (how to uninstall), 8
// "InfoTalvem_Portable.rtf" (use from a USB stick), in the help folder of the
// language; empty for any other kind.
std::string InfoFilePath(int kind);

}  // namespace talvem
