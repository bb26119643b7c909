#pragma once
// The solution file (".pdt" in panel mode, ".Ldt" in bar mode): the run
// parameters under which a solution was made, the seven plan-node lists, the
// materials list and the two item lists, one value per line without keys.
// Saved plans, the "Ultimo" plan, the history copies and the temporary
// solutions of a run all use it.
//
// Every node, material and item block is padded with reserved empty lines and
// closed by a marker line, every list by a list-end line, so that later
// versions can add lines that this reader skips. Files of an older layout,
// without the "@2#" head and with the parameters after the lists, are read as
// well; they are never written.
#include <optional>
#include <string>

#include "platform/base/FilePath.h"

namespace talvem {

class TextFileWriter;

inline constexpr const char* kSolutionsHead = "@2#";
inline constexpr const char* kSolutionsBlockMarker = "@#\xA7";  // "@#" and the section sign
inline constexpr const char* kSolutionsListEnd = "[FineListaSoluz]";

// Lines of the layout: the head, 151 parameters and the parameter block end
// of 120 empty lines and the marker; then each node, material entry and item
// record with its block end.
inline constexpr int kSolutionsRunParams = 151;
inline constexpr int kSolutionsParamPadding = 120;
inline constexpr int kSolutionsNodeLines = 30;
inline constexpr int kSolutionsMaterialLines = 17;
inline constexpr int kSolutionsItemLines = 28;

// Writes the current solution and run parameters; a bare name goes into the
// archive folder. The old file is replaced only by a complete new one; a
// failure is reported ("Salvataggio Soluzioni:" and the name as given).
// A scratch file (the run's own temporary solutions, deleted before the run
// ends) is not flushed to the disk.
bool WriteSolutions(const FilePath& fileName, bool scratch = false);
// The same text, for a file committed together with others.
void WriteSolutionsTo(TextFileWriter& out);
// The error of a solution file that could not be written.
void ReportSolutionsNotSaved(const std::string& fileName);

// Replaces the seven node lists, the materials and item lists and the run
// parameters with the file's. A file that cannot be read, ends before its
// last list or breaks the layout is reported ("Lettura Soluzioni:" and the
// name as given) and leaves the lists and the parameters as they were.
bool ReadSolutions(const FilePath& fileName);
// ReadSolutions of a file read beforehand (with the other files of its
// plan, as one save left them): its text decoded (ReadTextFile), none when
// it could not be read; the note is said after the name when it is none.
bool ReadSolutionsText(const std::string& fileName, std::optional<std::string> text, const std::string& note);
// Whether ReadSolutions would take the file (a path as it stands) whole,
// without a bad number; nothing held changes and nothing is shown.
bool IsReadableSolutionsFile(const FilePath& path);

}  // namespace talvem
