#pragma once
#include <string>

namespace talvem {

// The program folder, with a trailing "/": the folder named by TALVEM_HOME when
// set; else the folder of the program file when it is writable; else
// ~/.local/share/talvem, created when missing.
std::string ResolveProgramFolder();

}  // namespace talvem
