#include "core/TgComuni.h"
#include "core/TgGlinou_Lines.h"

#include "core/TgGlinou.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/TextFile.h"

namespace talvem {

SettingsLines SettingsLines::Reader(std::vector<std::string> lines) {
  SettingsLines s;
  s.reading_ = true;
  s.lines_ = std::move(lines);
  return s;
}

SettingsLines SettingsLines::Writer() { return SettingsLines(); }

std::string SettingsLines::Next() { return next_ < lines_.size() ? lines_[next_++] : std::string(); }

void SettingsLines::Text(std::string& value) {
  if (reading_)
    value = Next();
  else
    Put(CleanLine(value));
}

void SettingsLines::YesNo(bool& value) {
  if (reading_)
    value = IsYes(Next());
  else
    Put(BoolToYesNo(value));
}

void SettingsLines::OneZero(bool& value) {
  if (reading_)
    value = ParseIntFlag(Next(), bad_) > 0;
  else
    Put(value ? "1" : "0");
}

void SettingsLines::Inverted(bool& value) {
  if (reading_)
    value = ParseIntFlag(Next(), bad_) == 0;
  else
    Put(value ? "0" : "1");
}

void SettingsLines::Int(std::int64_t& value) {
  if (reading_)
    value = ParseIntFlag(Next(), bad_);
  else
    Put(std::to_string(value));
}

void SettingsLines::Int(std::int32_t& value) {
  if (reading_)
    value = static_cast<std::int32_t>(ParseIntFlag(Next(), bad_));
  else
    Put(std::to_string(value));
}

void SettingsLines::Real(double& value) {
  if (reading_)
    value = ParseNumSciFlag(Next(), bad_);
  else
    Put(FormatRealForFile(value));
}

void SettingsLines::OptionalInt(std::int32_t& value, int defaultValue) {
  if (reading_) {
    value = DecodeOptionalInt(static_cast<std::int32_t>(ParseIntFlag(Next(), bad_)), defaultValue);
  } else {
    Put(std::to_string(EncodeOptionalInt(value)));
  }
}

std::string FormatRealForFile(double x) {
  // Grouped digits would read back differently under another separator
  // setting ("3.000" is 3 with a blank separator).
  const int kept = gFormat.ThousandsSeparator;
  gFormat.ThousandsSeparator = 2;
  std::string text = FormatNum(26, false, x);
  gFormat.ThousandsSeparator = kept;
  return text;
}

bool WriteSettingsFile(const std::string& path, const std::vector<std::string>& lines) {
  if (WriteTextLines(path, lines)) return true;
  ShowErrorTrDetail("Salvataggio:", path);
  return false;
}

}  // namespace talvem
