#pragma once
// Lines of the settings files. One pass over a file's layout serves both
// directions: reading takes each line by its encoding into the variable,
// writing puts the variable's line, so reader and writer cannot drift apart.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talvem {

class SettingsLines {
 public:
  static SettingsLines Reader(std::vector<std::string> lines);
  static SettingsLines Writer();

  bool Reading() const { return reading_; }
  // Reading: no line is left. Lines past the end read as empty lines.
  bool AtEnd() const { return reading_ && next_ >= lines_.size(); }
  // Some integer or real line did not read as a number.
  bool Bad() const { return bad_; }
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
  std::string Next();
  void Put(std::string text) { lines_.push_back(std::move(text)); }

  bool reading_ = false;
  bool bad_ = false;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// The content of each settings file apart from the file itself: the Read
// routines of TgGlinou.h are these readers over the lines of the file
// (nullopt when it could not be read), the Write routines write these lines.
void ReadDirLavoroLines(std::optional<std::vector<std::string>> lines);
std::vector<std::string> WriteDirLavoroLines();
void ReadSystemParamsLines(std::optional<std::vector<std::string>> lines);
std::vector<std::string> WriteSystemParamsLines();
void ReadSessionStateLines(std::optional<std::vector<std::string>> lines);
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
// ("Salvataggio:" and the name) and leaves the old file.
bool WriteSettingsFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace talvem
