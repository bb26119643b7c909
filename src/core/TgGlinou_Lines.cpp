#include "core/TgComuni.h"
#include "core/TgGlinou_Lines.h"

#include <cstdint>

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
  // Read as it will be written: a line of blanks is an empty text at once.
  if (reading_)
    value = CleanLine(Next());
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
    ReadCheckedInt32(Next(), value, bad_);
  else
    Put(std::to_string(value));
}

void SettingsLines::Real(double& value) {
  if (reading_)
    ReadCheckedReal(Next(), value, bad_);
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

std::string FormatRealForFile(double x) { return FormatNumUngrouped(26, false, x); }

void ReadCheckedInt32(const std::string& text, std::int32_t& value, bool& bad) {
  bool badText = false;
  const std::int64_t v = ParseIntFlag(text, badText);
  if (badText) {
    bad = true;
    value = 0;
  } else if (v < INT32_MIN || v > INT32_MAX) {
    bad = true;  // would be written back as another number: the one held stays
  } else {
    value = static_cast<std::int32_t>(v);
  }
}

void ReadCheckedReal(const std::string& text, double& value, bool& bad) {
  bool badText = false;
  const double v = ParseNumSciFlag(text, badText);
  if (badText) {
    bad = true;
    value = v;
  } else if (!IsWritableReal(v)) {
    bad = true;  // the writer cannot write it back: the one held stays
  } else {
    value = v;
  }
}

bool IsWritableReal(double x) {
  // A negative one is written "-Errore...".
  const std::string text = FormatRealForFile(x);
  if (text.find(FormatErrorText()) != std::string::npos) return false;
  // Beyond some sixteen digits the text is not exact: it must at least read
  // back as a number that is written the same.
  bool bad = false;
  const double back = ParseNumSciFlag(text, bad);
  return !bad && FormatRealForFile(back) == text;
}

bool WriteSettingsFile(const std::string& path, const std::vector<std::string>& lines) {
  if (WriteTextLines(path, lines)) return true;
  ShowErrorTrDetail("Salvataggio:", path);
  return false;
}

}  // namespace talvem
