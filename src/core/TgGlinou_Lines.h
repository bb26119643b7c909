#pragma once
// Lines of the settings files. One pass over a file's layout serves both
// directions: reading takes each line by its encoding into the variable,
// writing puts the variable's line, so reader and writer cannot drift apart.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/FileWrite.h"

namespace talvem {

class SettingsLines {
 public:
  static SettingsLines Reader(std::vector<std::string> lines);
  static SettingsLines Writer();

  bool Reading() const { return reading_; }
  // Reading: no line is left. A line past the end gives nothing: the value
  // keeps the one it held (the default the reader set first).
  bool AtEnd() const { return reading_ && next_ >= lines_.size(); }
  // Some line was wanted past the end of the file.
  bool RanPastEnd() const { return ranPastEnd_; }
  // Some integer or real line did not read as a number; its value keeps the
  // one it held.
  bool Bad() const { return bad_; }
  // Reading: the line at index (from 0) was there but did not read.
  bool LineBad(std::size_t index) const;
  // The first line (from 0) that did not read; nullopt when every line read.
  std::optional<std::size_t> FirstBadLine() const;
  // Reading: the value the line at index gave is one the file may not hold
  // (outside the limits of its setting); the line counts as one that did not read.
  void MarkLineBad(std::size_t index);
  const std::vector<std::string>& Lines() const { return lines_; }

  // The whole line; written cleaned (CleanLine).
  void Text(std::string& value);
  // Yes letter or "N"; read true for "S" or the yes letter, any case.
  void YesNo(bool& value);
  // "1" / "0"; read true when above 0.
  void OneZero(bool& value);
  // "0" for true; read true when 0, so an empty line is true.
  void Inverted(bool& value);
  void Int(std::int64_t& value);
  // Read as a whole number and kept in 32 bits.
  void Int(std::int32_t& value);
  void Real(double& value);
  // 0 stored as 999; a stored 0 gives the default.
  void OptionalInt(std::int32_t& value, int defaultValue);

 private:
  // The next line; null past the end.
  const std::string* Next();
  void Put(std::string text) { lines_.push_back(std::move(text)); }
  // The line just read did not read.
  void MarkBad();

  bool reading_ = false;
  bool bad_ = false;
  bool ranPastEnd_ = false;
  std::vector<std::size_t> badLines_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// What a reader knows of a settings file besides its lines: its name, for
// the message, and whether its last line had no line end. Every version of
// the program ends every line it writes, so such a line is where a write
// stopped: it is left out, and its value keeps the default.
struct SettingsSource {
  std::string Name;
  bool CutInsideLine = false;
};

// The lines of a settings file as ReadTextLines gives them, less a last line
// without its line end (source tells); nullopt when it cannot be read. One
// refused at a link is reported, the link named.
std::optional<std::vector<std::string>> ReadSettingsFile(const FilePath& path, SettingsSource& source);

// The shortest file each layout may be: older versions wrote fewer lines,
// which a reading takes as far as they go. A file that stops before this, or
// inside a line, was cut short.
inline constexpr std::size_t kDirLavoroOldestLines = 3;      // folder, paths, mode
inline constexpr std::size_t kSystemParamsOldestLines = 100;
inline constexpr std::size_t kSessionStateOldestLines = 47;  // before the bar-mode label layout

// After a reading: one error naming the file when it was cut short (see
// above; also an empty file) or held a number that does not read. Every
// value it could not give has kept its default. True when it reported, and
// the file is then among the damaged settings of the start (gAutoImport).
bool ReportSettingsDamage(const SettingsLines& io, const SettingsSource& source, std::size_t oldestLines);

// The content of each settings file apart from the file itself: the Read
// routines of TgGlinou.h are these readers over the lines of the file
// (nullopt when it could not be read), the Write routines write these lines.
void ReadDirLavoroLines(std::optional<std::vector<std::string>> lines, const SettingsSource& source = {});
// The mode line holds linearMode when given, else the session's mode.
std::vector<std::string> WriteDirLavoroLines(std::optional<bool> linearMode = std::nullopt);
void ReadSystemParamsLines(std::optional<std::vector<std::string>> lines, const SettingsSource& source = {});
std::vector<std::string> WriteSystemParamsLines();
void ReadSessionStateLines(std::optional<std::vector<std::string>> lines, const SettingsSource& source = {});
std::vector<std::string> WriteSessionStateLines();

// A real as the settings files hold it: format code 26 (up to six decimals,
// decimal comma) without thousands grouping whatever the separator setting.
std::string FormatRealForFile(double x);
// FormatRealForFile writes x as a text that reads back as a number written
// the same (not so for a real of some sixteen digits or more).
bool IsWritableReal(double x);

// Reads one number line of a settings or solution file into value. A text
// that is no number sets bad (an integer becomes 0, a real takes what the
// reader made of it); a value the writer could not write back as it is sets
// bad and leaves the value held.
void ReadCheckedInt32(const std::string& text, std::int32_t& value, bool& bad);
void ReadCheckedReal(const std::string& text, double& value, bool& bad);

// Writes the lines through a temporary file; a failure is reported
// ("Salvataggio:", the name and why) and leaves the old file.
bool WriteSettingsFile(const FilePath& path, const std::vector<std::string>& lines);

// --- A settings file written line by line
//
// Another copy of the program on the same folder may write a settings file
// between this copy's reading and its next write. Such a write puts in only
// the lines this copy changed and keeps every other line as the file holds it
// now; a line the file does not hold (cut short, emptied) or cannot read is
// nobody's value, and this copy's is written there.

// The lines of a file on disk in the form the program writes them (read into
// the session by transfer, then written by it), and which of them the file
// really holds: one past its end or one that did not read holds nothing.
// The caller keeps its session around the call: transfer fills it.
struct DiskSettingsLines {
  std::vector<std::string> Lines;
  std::vector<bool> Held;
};
DiskSettingsLines ReadBackSettingsLines(std::vector<std::string> fileLines,
                                        const std::function<void(SettingsLines&)>& transfer);

// What a copy knows of a settings file, line by line ("\n" where it knows
// nothing): the lines its session would have written when it last read or
// wrote the file, and the lines the file then held.
struct SettingsFileBase {
  std::vector<std::string> Session;
  std::vector<std::string> File;
};
inline constexpr const char* kUnknownSettingsLine = "\n";

// Whether this copy changed line index of mine since it read or wrote it.
bool ChangedSince(const std::vector<std::string>& base, const std::vector<std::string>& mine, std::size_t index);
// Whether the file holds a line another than the one this copy last read or
// wrote there.
bool ChangedOnDisk(const DiskSettingsLines& disk, const std::vector<std::string>& known);

// The lines to write: mine where changedHere says so or the file does not
// hold the line, the file's own elsewhere; Mine tells which.
struct MergedSettingsLines {
  std::vector<std::string> Lines;
  std::vector<bool> Mine;
};
MergedSettingsLines MergeSettingsLines(const std::vector<std::string>& mine, const std::optional<DiskSettingsLines>& disk,
                                       const std::function<bool(std::size_t)>& changedHere);
// After the merged lines were written: the lines that came from this copy
// are known as written, the others stay as this copy knew them.
void TakeWrittenLines(SettingsFileBase& base, const std::vector<std::string>& mine, const MergedSettingsLines& written);

// A parameters file as a job takes it, read whole in the mode given (bars
// when linearMode) and in its own units: Whole when it could be read and is
// not cut short; BadLine the first line (from 1) that holds no number where
// one is wanted, or a value outside the limits the parameters window keeps
// (see ReadSystemParamsLines), 0 for none; KerfLimit the thickest blade in
// its units. Nothing of the program's own parameters changes, and nothing is
// shown.
struct TSystemParamsCheck {
  bool Whole = false;
  std::size_t BadLine = 0;
  std::int64_t KerfLimit = 0;
  bool Readable() const { return Whole && BadLine == 0; }
};
TSystemParamsCheck CheckSystemParamsFile(const FilePath& fileName, bool linearMode);
// The same in the mode its name tells, else the session's: whole, and every
// value within its limits.
bool IsReadableSystemParamsFile(const FilePath& fileName);

// The mode a parameter set is for, by its name: bars for ".poL" and
// "Tg_SysL.dat", panels for ".poc" and "Tg_Sys.dat" (any case); nullopt for
// any other name.
std::optional<bool> ParamSetIsForBars(const std::string& path);
// The parameters file of a mode where a reading looks for it.
std::string SystemParamsPathOfMode(bool linearMode);

}  // namespace talvem
