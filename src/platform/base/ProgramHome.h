#pragma once
#include <string>

namespace talvem {

// The program folder, with a trailing "/": the folder named by TALVEM_HOME when
// set; else the folder of the program file when it is writable; else
// ~/.local/share/talvem, created when missing.
std::string ResolveProgramFolder();

// The documents the program is delivered with (help pages, information
// documents, the dictionary...), kept in the folder "share" beside the
// program file with the layout of a program folder.
std::string ShippedFilesFolder();

// Copies every file below shippedFolder that programFolder does not have yet
// into the same place below programFolder, making the folders it needs. A
// file the user already has is never replaced. False when a copy failed.
bool SeedProgramFolder(const std::string& shippedFolder, const std::string& programFolder);

}  // namespace talvem
