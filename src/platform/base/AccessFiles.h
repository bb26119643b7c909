#pragma once
// The files access control alone reads: the users file and the access log,
// the registry's names read by no name a person chose (OwnNames.h,
// TypedOwnName::kRefusedToRead). A read of a name a person typed or picked
// (a ChosenPath) that reaches one of them is refused by the one read of the
// write layer (TextFile.h), whatever the name it was reached by: the name as
// typed, the name of the file its symbolic links lead to, and the file itself
// (its device and number, which every hard link of it shares) against the
// access files in the program's folders. Access control reads them by the
// program's own names, which this never refuses.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/FilePath.h"
#include "platform/base/OwnNames.h"

namespace talvem {

// The folders where the program keeps the access files (its work folder,
// where access control reads them, and the program's other folders). The unit
// that keeps the folders installs it as the program loads; without one only
// the names count. Gives the one it replaces.
std::function<std::vector<std::string>()> SetAccessFilesFolders(std::function<std::vector<std::string>()> folders);

// Told the name a person chose whenever a read of it is refused as an access
// file, to say so ("File riservato al programma, non aperto: "). The unit of
// the program's messages installs it. Gives the one it replaces.
std::function<void(const std::string&)> SetAccessFileReadNotice(std::function<void(const std::string&)> notice);

// The registry's entry of the access file the path is (its links followed),
// judged as the one read judges a chosen name; nullptr for any other file.
const OwnName* AccessFileOf(std::string_view path);

// Whether the last failed read was refused as an access file (its notice
// given): a reader says nothing more of it, such as "not found".
bool LastReadRefusedAsAccessFile();

namespace file_detail {

// The one read's judgement of a file opened for a name a person chose: true,
// with the error set and the notice given, when it is an access file. reached
// is the file the name reached (the operating system's path, its links
// followed); device, inode and names (its count of names) those of the file
// opened. A name read as itself that another name shares is refused as a
// link as well (LastRefusedLink()).
bool RefusedAsAccessFile(const FilePath& path, const std::string& reached, std::uint64_t device,
                         std::uint64_t inode, std::uint64_t names);

}  // namespace file_detail

}  // namespace talvem
