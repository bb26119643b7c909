#pragma once
// Text files of the program: Windows-1252 with CR LF line ends when written;
// when read, CR LF or LF, and UTF-8 (holding a non-ASCII byte) converted to
// Windows-1252. The writers are in FileWrite.h (one file) and GroupSave.h
// (the files of one document), included here for the callers. A program's
// own file (a plain path) is read as itself: a link at its name, or at a
// folder the program makes on its way, is refused as a write is
// (FilePath.h); a ChosenPath is read through its links. No ChosenPath reads
// the users file or the access log, however named (AccessFiles.h): the read
// fails, after the notice of it, and LastReadRefusedAsAccessFile() says so.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/AccessFiles.h"
#include "platform/base/FileWrite.h"
#include "platform/base/GroupSave.h"

namespace talvem {

// The lines of a file (without line ends); nullopt when it cannot be read.
// A final line end does not make an extra empty line.
std::optional<std::vector<std::string>> ReadTextLines(const FilePath& path);

// ReadTextLines for a text written by another program (a file to import):
// nullopt, with LastFileError saying why, also when what the file holds is
// no text (it holds a NUL byte, as programs, pictures and archives do).
std::optional<std::vector<std::string>> ReadForeignTextLines(const FilePath& path);

// The whole file decoded as above, line ends kept as they are. A file that
// starts with the byte-order mark of UTF-16 is read as UTF-16.
std::optional<std::string> ReadTextFile(const FilePath& path);

// Raw bytes of a file.
std::optional<std::string> ReadBinaryFile(const FilePath& path);

// The bytes of a file read beforehand, decoded as ReadTextFile decodes them;
// and their lines, as ReadTextLines gives them.
std::string DecodeTextBytes(std::string_view bytes);
std::vector<std::string> TextLinesOf(std::string_view bytes);

}  // namespace talvem
