#include "core/TgDatiCommessa.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgDatPwo_Users.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGrFile.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Clock.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

// Lines looked through for the marker that opens the notes.
constexpr std::size_t kMaxSkippedLines = 1001;

std::string OrderDateText() {
  if (!(gDatiCommessa.OrderDate > 1000) || !std::isfinite(gDatiCommessa.OrderDate)) return {};
  int year = 0, month = 0, day = 0;
  if (!CivilFromSerial(gDatiCommessa.OrderDate, year, month, day)) return {};
  return DateToTextChecked(day, month, year);
}

// The note lines on one line, " - " between them: a heading is drawn as a
// single line, where line breaks would run the notes together.
std::string JobNotesOnOneLine() {
  std::string lines = GetJobNotesText();
  std::string text;
  while (!lines.empty()) {
    const std::string line = TrimText(TakeToken(lines, "\n"));
    if (!line.empty()) text += (text.empty() ? "" : " - ") + line;
  }
  return text;
}

// A part after the first goes after a blank, its word and a blank.
void AddPart(std::string& heading, bool on, const std::string& word, const std::string& value) {
  if (!on || IsBlank(value)) return;
  if (!heading.empty()) heading += " " + Translate(word) + " ";
  heading += value;
}

}  // namespace

void ClearOrderData() {
  gDatiCommessa.OrderTitle.clear();
  gDatiCommessa.OrderNotes.clear();
  gDatiCommessa.OrderDate = 0;
  gDatiCommessa.OrderOperator = UserNameByIndex(gAccess.CurrentUserIndex);
}

std::string OrderDataFilePath() { return ResolveArchiveFilePath(SetFileExt(gCurrentFiles.OrderFileName, "dtc")); }

namespace {

// The order data of the file's lines; bad tells of a date that does not read.
TgDatiCommessaState OrderDataOfLines(const std::vector<std::string>& l, bool& bad) {
  TgDatiCommessaState d;
  const auto line = [&l](std::size_t i) { return i < l.size() ? l[i] : std::string(); };
  d.OrderTitle = line(0);
  d.OrderOperator = line(1);
  d.OrderDate = ParseNumSciFlag(line(2), bad);
  // A date the grid files could not write back is no date.
  if (!IsWritableReal(d.OrderDate)) {
    bad = true;
    d.OrderDate = 0;
  }
  std::size_t i = 3;
  for (std::size_t skipped = 0; i < l.size() && skipped < kMaxSkippedLines; ++skipped)
    if (l[i++] == kOrderDataMarker) break;
  for (; i < l.size() && l[i] != kOrderDataMarker; ++i) d.OrderNotes += MakeField(l[i]);
  return d;
}

}  // namespace

void ReadOrderDataFile() {
  ClearOrderData();
  if (IsBlank(gCurrentFiles.OrderFileName)) return;
  // Beside the order, of the form its name has.
  const std::string path = OrderDataFilePath();
  const std::optional<std::vector<std::string>> lines =
      ReadTextLines(KeptDocumentPath(gCurrentFiles.OrderFileName).With(path));
  if (!lines) {
    ReportRefusedRead(path);
    return;
  }
  bool bad = false;
  const TgDatiCommessaState d = OrderDataOfLines(*lines, bad);
  gDatiCommessa.OrderTitle = d.OrderTitle;
  gDatiCommessa.OrderOperator = d.OrderOperator;
  gDatiCommessa.OrderDate = d.OrderDate;
  gDatiCommessa.OrderNotes = d.OrderNotes;
  ReportBadNumbersIn(bad, path);
}

bool IsReadableOrderDataFile(const FilePath& path) {
  const std::optional<std::vector<std::string>> lines = ReadTextLines(path);
  if (!lines) return false;
  bool bad = false;
  OrderDataOfLines(*lines, bad);
  return !bad;
}

std::string OrderTitleOrFileBase() {
  if (!IsBlank(gDatiCommessa.OrderTitle)) return gDatiCommessa.OrderTitle;
  return GetFileBaseName(gCurrentFiles.OrderFileName);
}

std::string OrderTitleForFileName() { return KeepFileNameChars(OrderTitleOrFileBase()); }

std::string BuildOrderHeading() {
  std::string heading;
  AddPart(heading, gSysParams.HeadOrderTitle, "", OrderTitleOrFileBase());
  AddPart(heading, gSysParams.HeadOrderDate, "del", OrderDateText());
  AddPart(heading, gSysParams.HeadOperator, "Op.", gDatiCommessa.OrderOperator);
  AddPart(heading, gSysParams.HeadNotes, "*", JobNotesOnOneLine());
  if (IsBlank(heading)) return {};
  return " " + Translate("Commessa") + ": " + heading;
}

}  // namespace talvem
