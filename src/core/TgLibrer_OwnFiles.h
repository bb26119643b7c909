#pragma once
// The guard that every write or read of a file a person named passes
// through, by the one registry of the program's own names (OwnNames.h).
//
// The users file, the access log, the settings, the materials tables and
// prices, the parameter files and the files of the unattended route are
// written only by the windows that own them (access control, the parameters
// and work folders windows, the materials window...). An export, a document,
// a layout or the import of an earlier version names its file freely, and
// would otherwise write over any of them: each asks the guard first.
#include <string>

#include "platform/base/FilePath.h"
#include "platform/base/OwnNames.h"

namespace talvem {

// The plan the program keeps the last job in, in the archive folder.
inline constexpr const char* kLastJobPlanName = "Ultimo";

// A document's name chosen now or kept from an earlier choice (a plan or list
// picked in a dialog, the current plan and lists, a recent plan, the plan a
// start reopens, a picture a label names): a name a person chose, unless the
// registry holds it at its place as the program's own (the last job "Ultimo"
// in the archive folder, with any extension, a history copy, a material's
// photo, a scratch file), never written or read through a link.
FilePath KeptDocumentPath(const std::string& name);

// The kind of the file by its name (any case; "/" and "\" both separate) and
// by the folder it lands in (an access file also as the file it is,
// AccessFiles.h): the settings folder "Dati/Sys" holds nothing
// else (without a "Dati" folder the settings lie in the program folder, and
// only their names count). A name of the settings, the users file, the access
// log or the unattended route keeps its kind in any folder; any other file in
// the settings folder is a setting, whatever its extension. The folder is
// judged as it lies on disk, reached through links, ".." or another letter
// case. A write follows a symbolic link to the file it points at
// (WrittenFilePath): the path is judged both as named and as that file, even
// one that is not there yet, and the stricter kind counts. A file with
// several names (a hard link) is judged by each of its names in the
// program's folders as well: it is one file, whichever name it is reached by.
TOwnFileKind ProgramOwnFileKind(const std::string& path);
inline bool IsProgramOwnFile(const std::string& path) { return ProgramOwnFileKind(path) != TOwnFileKind::kNone; }

// True, after an error naming the file, when the file is the program's own:
// nothing is to be written there. ownedExtension is the extension of the
// files the asking window owns (the parameters window saving a set, the
// materials window a table): a file of that extension is not refused, unless
// it bears one of the program's own names or lies in the settings folder
// (as named or as the file its links lead to).
bool RefusedAsProgramFile(const std::string& path, const std::string& ownedExtension = {});

// The guard of a write to a file a person named: false when the file is the
// program's own (refused with an error naming it) or, with askReplace, when
// it exists and the person would not replace it (not asked again when the
// choice of the name asked already).
bool MayWriteChosenFile(const std::string& path, bool askReplace, const std::string& ownedExtension = {});

// The guard of a delete of a file a person chose (in a file list, a list of
// templates, an earlier export): false, after an error naming the file, when
// the file is the program's own, judged as for a write. ownedExtension opens
// the files of the asking window's kind as for a write, but never the
// materials tables in force ("Materiali.TdM", "Materiali.TdB"): the window
// that owns a table keeps it, and no list deletes it.
bool MayDeleteChosenFile(const std::string& path, const std::string& ownedExtension = {});

// The guard of a read of a file a person named, for a window that asks before
// it reads (the editor's "Apri", the text imports, the lists' "Apri"): true,
// after "File riservato al programma, non aperto: " and the file, when the
// file is one access control alone reads (the users file, the access log),
// judged as the one read of a chosen name judges it (AccessFiles.h): as
// named, as the file its links lead to, and as the file it is, whichever of
// its names. That read refuses such a file to every chosen name, with the
// same words, whether or not its window asked first.
bool RefusedToRead(const std::string& path);

}  // namespace talvem
