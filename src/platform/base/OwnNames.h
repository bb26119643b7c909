#pragma once
// The names the program gives its own files, in one list: every fixed name
// and name pattern it makes, and how a name a person typed or picked is taken
// when it is one of them. The write layer (FilePath, FileWrite) and the guard
// on typed names (core/TgLibrer_OwnFiles.h) both read it.
#include <span>
#include <string_view>

#include "platform/base/FilePath.h"

namespace talvem {

enum class TOwnFileKind {
  kNone,        // anybody's: a list, a plan, an export, a document
  kUsers,       // the users file of access control
  kAccessLog,   // the access log
  kSettings,    // the work folders file, the session file, the language file and
                // the dictionary, the system parameters, and every file of a
                // settings folder of its own
  kParameters,  // the parameter sets and the company heading of the documents
  kMaterials,   // the materials tables, their backups and the price files
  kRunControl,  // the unattended route's files, the lock file and the error log
};

// How a name a person typed or picked is taken when the registry holds it.
enum class TypedOwnName {
  // Neither written nor read: access control alone reads the file.
  kRefusedToRead,
  // Not written (the window that owns the file writes it); read as itself.
  kRefused,
  // Written and read as itself; a typed name asks before it replaces the
  // file, as any typed name does.
  kAsked,
};

// Where a name is the program's.
enum class OwnNamePlace {
  kAnyFolder,  // the name (a mask: "?" one character, "*" any) in any folder
  kExtension,  // any name with this extension, in any folder
  kSettings,   // in the settings folder "Dati/Sys", when it is one of its own
  kArchive,    // in the work folder "Archivi"
  kHistory,    // in the folder of the history copies "Storico"
  kPictures,   // in the materials' pictures folder "Img"
  kScratch,    // in the scratch folder "Altri/Tmp" and the folders in it
  kData,       // in the data folder "Dati" (the program folder without one)
  // The name, in any folder, of a file the first start delivers (an import
  // set, a label layout, a template, a pick list, a document): the person's
  // to change, and read and written as itself however it is named.
  kDelivered,
};

struct OwnName {
  const char* Mask;  // the name, or the extension for kExtension
  OwnNamePlace Place;
  TOwnFileKind Kind;
  TypedOwnName Typed;
  // Written and read as itself however the name is reached: built by the
  // program, typed in a window or kept in the settings. Else a name a person
  // chose of this pattern is written through a link at it, as any chosen
  // name; the program's own making of it is always written as itself.
  bool AsItselfHoweverNamed;
};

// Every entry, those of a fixed name first.
std::span<const OwnName> OwnNames();

// The entry of the file name (the last part of a path; "/" and "\" both
// separate; any letter case) among those held in any folder (kAnyFolder,
// then kExtension, then kDelivered), or nullptr.
const OwnName* OwnNameAnywhere(std::string_view path);

// Whether the entry holds the file name (the last part of the path) at its
// place, the folder left to the caller.
bool OwnNameMatches(const OwnName& entry, std::string_view path);

// The name, however reached, is the program's own file: written and read as
// itself, never through a link.
bool WrittenAsItselfByName(std::string_view path);

// Whether a write or read of the path goes through a link at its name: a
// name a person chose (FilePath.h), unless the registry holds it as the
// program's own however it is reached (a material's parameter set and cost
// file, the dictionary, the settings, the files the first start delivers
// under their delivered names). The writers and readers of the write layer
// ask this, not the form alone.
inline bool ThroughLinkAtName(const FilePath& path) {
  return path.Chosen() && !WrittenAsItselfByName(path.Path());
}

}  // namespace talvem
