#include "core/TgComuni.h"
#include "core/TgGlinou_Lines.h"

#include <algorithm>
#include <cstdint>

#include "core/TgGlinou.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgInterp.h"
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

const std::string* SettingsLines::Next() {
  if (next_ < lines_.size()) return &lines_[next_++];
  ranPastEnd_ = true;
  return nullptr;
}

void SettingsLines::MarkBad() {
  bad_ = true;
  if (next_ > 0) badLines_.push_back(next_ - 1);
}

bool SettingsLines::LineBad(std::size_t index) const {
  return std::find(badLines_.begin(), badLines_.end(), index) != badLines_.end();
}

std::optional<std::size_t> SettingsLines::FirstBadLine() const {
  if (badLines_.empty()) return std::nullopt;
  return *std::min_element(badLines_.begin(), badLines_.end());
}

void SettingsLines::MarkLineBad(std::size_t index) {
  bad_ = true;
  if (!LineBad(index)) badLines_.push_back(index);
}

void SettingsLines::Text(std::string& value) {
  // Read as it will be written: a line of blanks is an empty text at once.
  if (!reading_)
    Put(CleanLine(value));
  else if (const std::string* line = Next())
    value = CleanLine(*line);
}

void SettingsLines::YesNo(bool& value) {
  if (!reading_)
    Put(BoolToYesNo(value));
  else if (const std::string* line = Next())
    value = IsYes(*line);
}

namespace {

// The whole number of a line; false when it does not read.
bool ReadIntLine(const std::string& line, std::int64_t& n) {
  bool badText = false;
  n = ParseIntFlag(line, badText);
  return !badText;
}

}  // namespace

void SettingsLines::OneZero(bool& value) {
  if (!reading_) {
    Put(value ? "1" : "0");
  } else if (const std::string* line = Next()) {
    std::int64_t n = 0;
    if (ReadIntLine(*line, n))
      value = n > 0;
    else
      MarkBad();
  }
}

void SettingsLines::Inverted(bool& value) {
  if (!reading_) {
    Put(value ? "0" : "1");
  } else if (const std::string* line = Next()) {
    std::int64_t n = 0;
    if (ReadIntLine(*line, n))
      value = n == 0;
    else
      MarkBad();
  }
}

void SettingsLines::Int(std::int64_t& value) {
  if (!reading_) {
    Put(std::to_string(value));
  } else if (const std::string* line = Next()) {
    std::int64_t n = 0;
    if (ReadIntLine(*line, n))
      value = n;
    else
      MarkBad();
  }
}

void SettingsLines::Int(std::int32_t& value) {
  if (!reading_) {
    Put(std::to_string(value));
  } else if (const std::string* line = Next()) {
    std::int32_t n = value;
    bool badLine = false;
    ReadCheckedInt32(*line, n, badLine);
    if (badLine)
      MarkBad();
    else
      value = n;
  }
}

void SettingsLines::Real(double& value) {
  if (!reading_) {
    Put(FormatRealForFile(value));
  } else if (const std::string* line = Next()) {
    double x = value;
    bool badLine = false;
    ReadCheckedReal(*line, x, badLine);
    if (badLine)
      MarkBad();
    else
      value = x;
  }
}

void SettingsLines::OptionalInt(std::int32_t& value, int defaultValue) {
  if (!reading_) {
    Put(std::to_string(EncodeOptionalInt(value)));
    return;
  }
  // A missing line, like a stored 0, gives the default; so does one that
  // does not read.
  std::int32_t n = 0;
  if (const std::string* line = Next()) {
    bool badLine = false;
    ReadCheckedInt32(*line, n, badLine);
    if (badLine) {
      MarkBad();
      n = 0;
    }
  }
  value = DecodeOptionalInt(n, defaultValue);
}

std::optional<std::vector<std::string>> ReadSettingsFile(const FilePath& path, SettingsSource& source) {
  source.Name = path.Path();
  source.CutInsideLine = false;
  const auto text = ReadTextFile(path);
  if (!text) {
    // Missing, the settings take their defaults; refused, the person is told.
    ReportRefusedRead(path.Path());
    return std::nullopt;
  }
  std::vector<std::string> lines;
  const std::string& t = *text;
  std::size_t start = 0;
  while (start < t.size()) {
    std::size_t end = t.find('\n', start);
    if (end == std::string::npos) {
      source.CutInsideLine = true;  // the write stopped inside this line
      break;
    }
    std::size_t stop = end;
    if (stop > start && t[stop - 1] == '\r') --stop;
    lines.emplace_back(t, start, stop - start);
    start = end + 1;
  }
  return lines;
}

bool ReportSettingsDamage(const SettingsLines& io, const SettingsSource& source, std::size_t oldestLines) {
  // A file of an older layout ends cleanly after its last line; one that
  // stops inside a line or before the oldest layout's end was cut short.
  const bool cut = io.RanPastEnd() && (source.CutInsideLine || io.Lines().size() < oldestLines);
  if (!cut && !io.Bad()) return false;
  if (cut)
    ShowError(Translate("File incompleto o danneggiato") + (source.Name.empty() ? "" : ": " + source.Name));
  else
    ReportBadNumbersIn(true, source.Name);
  // A job started by another program must not run on defaults nobody chose;
  // its log names the file, and the line that did not read.
  std::string named = source.Name;
  if (const auto line = io.FirstBadLine(); line && !cut)
    named += ", " + Translate("riga") + " " + std::to_string(*line + 1);
  auto& damaged = gAutoImport.DamagedSettingsFiles;
  if (std::find(damaged.begin(), damaged.end(), named) == damaged.end()) damaged.push_back(named);
  return true;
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

DiskSettingsLines ReadBackSettingsLines(std::vector<std::string> fileLines,
                                        const std::function<void(SettingsLines&)>& transfer) {
  const std::size_t held = fileLines.size();
  auto reader = SettingsLines::Reader(std::move(fileLines));
  transfer(reader);
  auto writer = SettingsLines::Writer();
  transfer(writer);
  DiskSettingsLines disk;
  disk.Lines = writer.Lines();
  for (std::size_t i = 0; i < disk.Lines.size(); ++i) disk.Held.push_back(i < held && !reader.LineBad(i));
  return disk;
}

bool ChangedSince(const std::vector<std::string>& base, const std::vector<std::string>& mine, std::size_t index) {
  return index >= base.size() || index >= mine.size() || mine[index] != base[index];
}

bool ChangedOnDisk(const DiskSettingsLines& disk, const std::vector<std::string>& known) {
  for (std::size_t i = 0; i < disk.Lines.size(); ++i)
    if (disk.Held[i] && ChangedSince(known, disk.Lines, i)) return true;
  return false;
}

MergedSettingsLines MergeSettingsLines(const std::vector<std::string>& mine, const std::optional<DiskSettingsLines>& disk,
                                       const std::function<bool(std::size_t)>& changedHere) {
  MergedSettingsLines merged;
  merged.Lines = mine;
  merged.Mine.assign(mine.size(), true);
  if (!disk) return merged;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (i >= disk->Lines.size() || !disk->Held[i] || changedHere(i)) continue;
    merged.Lines[i] = disk->Lines[i];
    merged.Mine[i] = false;
  }
  return merged;
}

void TakeWrittenLines(SettingsFileBase& base, const std::vector<std::string>& mine, const MergedSettingsLines& written) {
  for (std::vector<std::string>* known : {&base.Session, &base.File})
    if (known->size() < mine.size()) known->resize(mine.size(), kUnknownSettingsLine);
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (!written.Mine[i]) continue;
    base.Session[i] = mine[i];
    base.File[i] = written.Lines[i];
  }
}

bool WriteSettingsFile(const FilePath& path, const std::vector<std::string>& lines) {
  if (WriteTextLines(path, lines)) return true;
  ShowNotSaved(path.Path());
  return false;
}

}  // namespace talvem
