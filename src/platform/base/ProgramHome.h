#pragma once
#include <string>
#include <vector>

namespace talvem {

// The program folder, with a trailing "/": the folder named by TALVEM_HOME when
// set; else the folder of the program file when it is writable; else
// ~/.local/share/talvem, created when missing.
std::string ResolveProgramFolder();

// The documents the program is delivered with (help pages, information
// documents, the dictionary...), kept in the folder "share" beside the
// program file with the layout of a program folder.
std::string ShippedFilesFolder();

// The folder of the program folder's data (its archive, import sets and
// settings), with a trailing "/": its "Dati" subfolder when there is one,
// else the program folder itself.
std::string ProgramDataFolder(const std::string& programFolder);

// The folders delivered with the program that the seeding makes below the
// program folder (the help pages, the manuals, the English archive): the
// program's own, made and reached as themselves, never through a link.
const std::vector<std::string>& DeliveredFolders();

// Copies every file below shippedFolder that the program folder does not have
// yet into the place where the program reads it, making the folders it needs:
// the archive ("Archivi"), the import sets (".fpi", ".fpL") and the
// dictionary into the data folder (ProgramDataFolder), everything else into
// the same place below programFolder. A file the user already has is never
// replaced. A link at the name (symbolic, leading anywhere or nowhere, or a
// file with other names too) is no file of the user's: a folder shared by
// several users may hold one that another planted, and nothing is written
// through it (LinksAtSeededNames names it). The program folder, its data
// folder and the work folder "Archivi" are followed as set; every other
// delivered folder is made and reached as itself, a link there refused and
// named, nothing made or written through it. False when a copy failed or a
// link stood in its way.
bool SeedProgramFolder(const std::string& shippedFolder, const std::string& programFolder);

// The places below programFolder where SeedProgramFolder finds a link at the
// name of a delivered file or folder, and so puts nothing.
std::vector<std::string> LinksAtSeededNames(const std::string& shippedFolder, const std::string& programFolder);

// The seeded templates and pick lists that print text come in two languages:
// Italian in the shipped "Archivi", English under the same name in the shipped
// "Archivi_en". The data folder's "Archivi" gets the one of its language
// (english: the "Archivi_en" one) in place of a file that is still byte for
// byte the other language's shipped file. A file the user made or changed, and
// a missing one, are left alone, and a link at the name is not written
// through. False when a replacement failed.
bool SeedArchiveLanguage(const std::string& shippedFolder, const std::string& programFolder, bool english);

}  // namespace talvem
