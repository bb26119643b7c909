/*
 * Turns a grid into a text export, either delimited fields or fixed-width fields. It also saves
 * and restores the export options and the per-slot column layouts in gGlinou, choosing the panel
 * or bar arrays by gGlobal.LinearMode. The usual path is: StoredExportOptions and
 * LoadExportLayout, then ApplyExportLayout fills a TTextExportJob, then WriteTextExportFile calls
 * BuildTextExport. BuildTextExport lays out one record per row by position, using
 * ComputeExportWidths and RecordWriter. Paths that could not be written, and a failure of an
 * automatic export, are collected in gExpTot for the caller.
 */
#include "exchange/TgExpTot.h"

#include <algorithm>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "exchange/ExchangeServices.h"
#include "platform/base/Cp1252.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"

namespace talvem {

// The labels follow the order of the texts in ExpDelimiterText, so a choice index means the same
// delimiter in both; the last one, "invio", is the new-line delimiter.
const std::array<const char*, kExpDelimiterCount> kExpDelimiterItems = {
    "niente",        ", virgola",    "  tabulazione", "; punto e virgola", ": due punti", "  spazio",
    "$ dollaro",     "# cancelletto", "@ chiocciola", "|  barra",          "* asterisco", "invio"};

namespace {

constexpr const char* kCrLf = "\r\n";
// In fixed mode a field is the trimmed text plus this many blanks, cut to its width, so no field
// is ever longer than its text plus 252 blanks.
constexpr int kMaxPadding = 252;
// Width for constants with no length and for empty positions; being above text plus 252, such a
// field keeps its text and all 252 blanks.
constexpr int kFreeWidth = 999;

// Checked columns count when there is no yes letter anywhere.
constexpr int kDefaultCheckedColumns = 11;

// slot must be 0, 1 or 2, since it indexes the three-entry arrays directly.
std::string& Slot(std::array<std::string, 3>& panel, std::array<std::string, 3>& bar, int slot) {
  return gGlobal.LinearMode ? bar[static_cast<std::size_t>(slot)] : panel[static_cast<std::size_t>(slot)];
}

// The loop ends only because each TakeField call shortens record; an empty record gives no fields.
std::vector<std::string> SplitFields(std::string record) {
  std::vector<std::string> fields;
  while (!record.empty()) fields.push_back(TakeField(record));
  return fields;
}

std::string JoinFields(const std::vector<std::string>& fields) {
  std::string record;
  for (const std::string& f : fields) record += MakeField(f);
  return record;
}

// The parts of an order text split at the part separator.
std::vector<std::string> SplitOrderParts(const std::string& text) {
  // There is always at least one part: text without the separator gives one part holding it all,
  // and a trailing separator gives a trailing empty part.
  std::vector<std::string> parts;
  const std::string sep = kExpOrderPartSep;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + sep.size();
  }
  return parts;
}

// A reference to a static empty string stands for negative or out-of-range indexes, so layouts
// shorter than the table read as blanks.
const std::string& At(const std::vector<std::string>& v, int i) {
  static const std::string empty;
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : empty;
}

// Columns beyond the stored flags count as unchecked.
bool IsChecked(const TTextExportJob& job, int col) {
  return col >= 0 && col < static_cast<int>(job.Checked.size()) && job.Checked[static_cast<std::size_t>(col)];
}

// A cell read as a whole number; blank is 0 and not an error.
std::int64_t CellInt(const std::string& text, bool& bad) {
  // Text with no digit, or that fails to parse, sets bad and gives 0. The flag is never cleared,
  // so a single flag collects a whole pass.
  if (IsBlank(text)) return 0;
  bool wrong = !HasDigit(text);
  const std::int64_t n = wrong ? 0 : ParseIntFlag(TrimText(text), wrong);
  if (wrong) bad = true;
  return n;
}

std::int64_t CellIntQuiet(const std::string& text) {
  bool bad = false;
  return CellInt(text, bad);
}

// Appends fields to a string it holds by reference, so it must not outlive that string. Every
// field, in both modes, is followed by the delimiter; the qualifier wraps fields only in delimited
// mode.
class RecordWriter {
 public:
  RecordWriter(const TTextExportOptions& o, std::string& out)
      : fixed_(o.FixedWidth), newLine_(o.Delimiter == kExpDelimiterNewLine), qualifier_(ExpQualifierText(o.Qualifier)),
        delimiter_(ExpDelimiterText(o.Delimiter)), out_(out) {}

  void Field(const std::string& text, int width) {
    if (fixed_) {
      std::string padded = TrimText(text) + std::string(kMaxPadding, ' ');
      // For example, " ab " with width 5 becomes "ab   ". A negative width gives an empty field.
      if (width < static_cast<int>(padded.size())) padded.resize(static_cast<std::size_t>(std::max(width, 0)));
      out_ += padded;
    } else {
      out_ += qualifier_ + text + qualifier_;
    }
    out_ += delimiter_;
  }
  void EndRecord() {
    // With the new-line delimiter the last field's delimiter has already ended the line.
    if (!newLine_) out_ += kCrLf;
  }

 private:
  bool fixed_;
  bool newLine_;
  std::string qualifier_;
  std::string delimiter_;
  std::string& out_;
};

}  // namespace

std::string ExpDelimiterText(int choice) {
  static const char* const texts[kExpDelimiterCount] = {"", ",", "\t", ";", ":", " ", "$", "#", "@", "|", "*", "\r\n"};
  // Out-of-range choices give no delimiter, the same as "niente".
  return choice >= 0 && choice < kExpDelimiterCount ? texts[choice] : "";
}

std::string ExpQualifierText(int choice) {
  switch (choice) {
    case 1: return "'";
    case 2: return "\"";
    default: return "";
  }
}

TTextExportOptions StoredExportOptions() {
  const auto& s = gGlinou;
  TTextExportOptions o;
  o.FixedWidth = s.ExpFixedWidth;
  o.FieldNames = s.ExpFieldNames;
  o.Progressive = s.ExpProgressive;
  o.DecimalPoint = s.ExpDecimalPoint;
  // The clamps keep a bad stored value from indexing past the delimiter table or the three
  // qualifiers.
  o.Delimiter = static_cast<int>(std::clamp<std::int64_t>(s.ExpDelimiter, 0, kExpDelimiterCount - 1));
  o.Qualifier = static_cast<int>(std::clamp<std::int64_t>(s.ExpQualifier, 0, 2));
  o.ExtraColumn = s.ExportExtraColumn;
  o.ExtraText = s.ExportExtraText;
  return o;
}

void StoreExportOptions(const TTextExportOptions& o) {
  auto& s = gGlinou;
  s.ExpFixedWidth = o.FixedWidth;
  s.ExpFieldNames = o.FieldNames;
  s.ExpProgressive = o.Progressive;
  s.ExpDecimalPoint = o.DecimalPoint;
  s.ExpDelimiter = o.Delimiter;
  s.ExpQualifier = o.Qualifier;
  s.ExportExtraColumn = o.ExtraColumn;
  s.ExportExtraText = o.ExtraText;
}

TExpLayoutTexts LoadExportLayout(int slot) {
  auto& s = gGlinou;
  // The flags of both arrays are defaulted before either is read, whatever the mode.
  const auto i = static_cast<std::size_t>(std::clamp(slot, 0, 2));
  DefaultYesFlags(s.ExpCheckedR[i], kDefaultCheckedColumns);
  DefaultYesFlags(s.ExpCheckedL[i], kDefaultCheckedColumns);
  return {Slot(s.ExpCheckedR, s.ExpCheckedL, slot), Slot(s.ExpWidthsR, s.ExpWidthsL, slot),
          Slot(s.ExpOrderR, s.ExpOrderL, slot)};
}

void StoreExportLayout(int slot, const TExpLayoutTexts& layout) {
  auto& s = gGlinou;
  Slot(s.ExpCheckedR, s.ExpCheckedL, slot) = layout.Checked;
  Slot(s.ExpWidthsR, s.ExpWidthsL, slot) = layout.Widths;
  Slot(s.ExpOrderR, s.ExpOrderL, slot) = layout.Order;
}

// The Order text holds the column positions in its first part, then four parts giving the names,
// positions, values and lengths of the constants. Constants use indexes 1..kExpConstCount. If no
// position is filled in, the columns are numbered 1, 2, 3… in table order.
void ApplyExportLayout(TTextExportJob& job, const TExpLayoutTexts& layout, int colCount) {
  const auto n = static_cast<std::size_t>(std::max(colCount, 0));
  job.Checked.assign(n, false);
  job.Widths.assign(n, "");
  job.Positions.assign(n, "");
  const std::vector<std::string> widths = SplitFields(layout.Widths);
  const std::vector<std::string> parts = SplitOrderParts(layout.Order);
  const std::vector<std::string> positions = SplitFields(parts.empty() ? std::string() : parts[0]);
  const bool numbered = std::any_of(positions.begin(), positions.end(), IsNotBlank);
  for (int c = 0; c < colCount; ++c) {
    const auto i = static_cast<std::size_t>(c);
    job.Checked[i] = IsYesCharAtStrict(layout.Checked, c);
    job.Widths[i] = At(widths, c);
    job.Positions[i] = numbered ? At(positions, c) : std::to_string(c + 1);
  }
  std::array<std::vector<std::string>, 4> constParts;
  for (std::size_t p = 0; p < constParts.size(); ++p)
    if (p + 1 < parts.size()) constParts[p] = SplitFields(parts[p + 1]);
  for (int k = 1; k <= kExpConstCount; ++k) {
    TExpConstant& c = job.Constants[static_cast<std::size_t>(k)];
    c.Name = At(constParts[0], k - 1);
    c.Position = At(constParts[1], k - 1);
    c.Value = At(constParts[2], k - 1);
    c.Length = At(constParts[3], k - 1);
  }
}

TExpLayoutTexts MakeExportLayout(const TTextExportJob& job) {
  TExpLayoutTexts layout;
  const int n = static_cast<int>(job.Checked.size());
  // One letter per column, gText.YesLetter or "N", so the string has exactly as many letters as
  // there are columns.
  for (int c = 0; c < n; ++c) layout.Checked += IsChecked(job, c) ? gText.YesLetter : std::string("N");
  layout.Widths = JoinFields(job.Widths);
  layout.Order = JoinFields(job.Positions);
  // A summary's layout stores only the column positions, without the constant parts.
  if (!job.Summary) {
    std::array<std::vector<std::string>, 4> parts;
    for (int k = 1; k <= kExpConstCount; ++k) {
      const TExpConstant& c = job.Constants[static_cast<std::size_t>(k)];
      parts[0].push_back(c.Name);
      parts[1].push_back(c.Position);
      parts[2].push_back(c.Value);
      parts[3].push_back(c.Length);
    }
    for (const auto& part : parts) layout.Order += kExpOrderPartSep + JoinFields(part);
  }
  return layout;
}

bool IsExportNumericColumn(int tableKind, int col) {
  if (tableKind < 1 || tableKind > 4) return false;
  // Columns 0, 3 and 4 are numeric in every kind; kinds 3 and 4 share the result-table check.
  if (col == 0 || col == 3 || col == 4) return true;
  const auto& c = gColumns;
  switch (tableKind) {
    case 1: return col == c.PanColH;
    case 2: return col == c.OrdColH;
    default: return col == c.RisColH || col == c.RisColPanel || col == c.RisColMisure;
  }
}

std::string ConvertExportNumber(const std::string& text, bool decimalPoint) {
  std::string s = text;
  // For example, "1.234,5" becomes "1 234,5", then "1 234.5", and after removing blanks "1234.5".
  // Without the decimal point only trimming and blank removal happen.
  if (decimalPoint) s = ReplaceChar(ReplaceChar(s, '.', ' '), ',', '.');
  return RemoveBlanks(TrimText(s));
}

// In running text, a "." or blank between digits is dropped when exactly three digits follow; a
// comma between digits becomes ".". For example, "1.234,5 m" gives "1234.5 m", and "3 120=" stays
// unchanged.
std::string ConvertExportTextNumbers(const std::string& text) {
  const std::size_t n = text.size();
  const auto digit = [&text, n](std::size_t i) { return i < n && text[i] >= '0' && text[i] <= '9'; };
  std::string out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    const bool inNumber = i > 0 && digit(i - 1) && digit(i + 1);
    // A group of three digits that ends the number (a count before "=" is
    // the next number, not a group).
    const bool group = inNumber && digit(i + 2) && digit(i + 3) && !digit(i + 4) && !(i + 4 < n && text[i + 4] == '=');
    if ((c == '.' || c == ' ') && group) continue;
    out += c == ',' && inNumber ? '.' : c;
  }
  return TrimText(out);
}

// When no checked column has a width, each checked column gets the longest exported cell, at least
// 3; for cells "ab" and "12345" that is 5. Otherwise every checked width is read from Widths, with
// blank meaning 0, and kept within 0..100000. Unchecked columns stay 0.
std::vector<int> ComputeExportWidths(const TTextExportJob& job, bool& badNumber) {
  const int n = job.Data.ColCount();
  std::vector<int> widths(static_cast<std::size_t>(std::max(n, 0)), 0);
  bool allBlank = true;
  for (int c = 0; c < n; ++c)
    if (IsChecked(job, c) && IsNotBlank(At(job.Widths, c))) allBlank = false;
  const int firstRow = job.Options.FieldNames ? 0 : 1;
  for (int c = 0; c < n; ++c) {
    if (!IsChecked(job, c)) continue;
    int& w = widths[static_cast<std::size_t>(c)];
    if (allBlank) {
      w = 3;
      for (int r = firstRow; r < job.Data.RowCount(); ++r)
        w = std::max(w, static_cast<int>(job.Data.Cell(c, r).size()));
    } else {
      w = static_cast<int>(std::clamp<std::int64_t>(CellInt(At(job.Widths, c), badNumber), 0, 100000));
    }
  }
  return widths;
}

std::string BuildTextExport(const TTextExportJob& job) {
  const TTextExportOptions& o = job.Options;
  const GridData& data = job.Data;
  const int cols = data.ColCount();
  bool bad = false;
  const std::vector<int> widths = job.Options.FixedWidth ? ComputeExportWidths(job, bad)
                                                         : std::vector<int>(static_cast<std::size_t>(cols), 0);
  // Bad widths are reported once, after all columns have been read.
  ReportBadNumbers(bad);

  // Positions: each column's number, or for the summary's writer each column in turn.
  std::vector<std::int64_t> colPos(static_cast<std::size_t>(cols), 0);
  std::int64_t positions = 0;
  for (int c = 0; c < cols; ++c) {
    colPos[static_cast<std::size_t>(c)] = CellIntQuiet(At(job.Positions, c));
    positions = std::max(positions, colPos[static_cast<std::size_t>(c)]);
  }
  std::array<std::int64_t, kExpConstCount + 1> constPos{};
  if (job.Summary) {
    positions = cols;
  } else {
    for (int k = 1; k <= kExpConstCount; ++k) {
      constPos[static_cast<std::size_t>(k)] = CellIntQuiet(job.Constants[static_cast<std::size_t>(k)].Position);
      positions = std::max(positions, constPos[static_cast<std::size_t>(k)]);
    }
    // Only positions from the layout are checked; a summary's count is its column count.
    if (positions > kExpMaxPositions) {
      ShowError(Translate("Max Posizione troppo grande ") + std::to_string(positions));
      positions = 10;
    }
  }

  const bool newLine = o.Delimiter == kExpDelimiterNewLine;
  std::string out;
  RecordWriter w(o, out);
  int number = 0;
  // Row 0, the header, is written only when field names are asked for.
  for (int r = o.FieldNames ? 0 : 1; r < data.RowCount(); ++r) {
    const bool header = r == 0;
    // The counter field is left out with the new-line delimiter.
    if (o.Progressive && !newLine) w.Field(header ? std::string("N.") : std::to_string(++number), 6);
    const auto cellText = [&](int c) {
      const std::string& text = data.Cell(c, r);
      if (job.Summary) return o.DecimalPoint ? ConvertExportTextNumbers(text) : text;
      return IsExportNumericColumn(job.TableKind, c) ? ConvertExportNumber(text, o.DecimalPoint) : text;
    };
    for (std::int64_t k = 1; k <= positions; ++k) {
      int col = -1;
      // When two columns share a position, only the first is ever written. An unchecked column
      // still takes its position and writes nothing.
      for (int c = 0; c < cols && col < 0; ++c)
        if (colPos[static_cast<std::size_t>(c)] == k) col = c;
      // A summary without positions writes position k from column k-1.
      if (col < 0 && job.Summary) col = static_cast<int>(k - 1);
      if (col >= 0) {
        if (IsChecked(job, col)) w.Field(cellText(col), widths[static_cast<std::size_t>(col)]);
        continue;
      }
      int constant = 0;
      for (int i = 1; i <= kExpConstCount && constant == 0; ++i)
        if (constPos[static_cast<std::size_t>(i)] == k) constant = i;
      if (constant > 0) {
        const TExpConstant& c = job.Constants[static_cast<std::size_t>(constant)];
        // A blank length means the free width; a negative length gives 0, which is an empty field
        // in fixed mode.
        const int width = IsBlank(c.Length) ? kFreeWidth : static_cast<int>(std::max<std::int64_t>(CellIntQuiet(c.Length), 0));
        w.Field(header ? c.Name : c.Value, width);
      } else {
        // A position held by neither a column nor a constant still writes a field: empty in data
        // rows, "n." plus its number in the header.
        w.Field(header ? "n." + std::to_string(k) : std::string(), kFreeWidth);
      }
    }
    if (o.ExtraColumn && !job.Summary) w.Field(header ? std::string("Info") : o.ExtraText, header ? 99 : kFreeWidth);
    w.EndRecord();
  }
  return out;
}

// Choice 1 gives "csv"; any other value gives "txt".
std::string ExportExtensionText(std::int64_t choice) { return choice == 1 ? "csv" : "txt"; }

std::string ExportFileNameOfTitle(const std::string& title) {
  return KeepFileNameChars(title) + "." + ExportExtensionText(gGlobal.ExpExtension);
}

std::string TextExportPath(const TTextExportJob& job) {
  if (IsBlank(job.FileName)) return {};
  std::string name = TrimText(job.FileName);
  // Any dot keeps the typed extension: "lista" becomes "lista.txt", while "lista.dat" stays as it
  // is.
  if (name.find('.') == std::string::npos) name += "." + ExportExtensionText(gGlobal.ExpExtension);
  return JoinPath(job.Folder, name);
}

// showMessage marks a name typed in the window: errors and the end message are shown here. Without
// it, a write failure is left in gExpTot.Failure for the caller to report once. A blank path is
// added to gExpTot.FilesNotWritten.
bool WriteTextExportFile(const TTextExportJob& job, bool showMessage) {
  const std::string path = TextExportPath(job);
  if (IsBlank(path)) {
    gExpTot.FilesNotWritten.push_back(TrimText(job.FileName));
    return false;
  }
  // A name typed by the person in front (the export's own message is then
  // shown) asks before replacing a file; the fixed names of the automatic
  // exports do not.
  if (!MayWriteChosenFile(path, showMessage)) {
    // A refused path is recorded only when it is one of the program's own files.
    if (IsProgramOwnFile(path)) gExpTot.FilesNotWritten.push_back(path);
    return false;
  }
  ui::Current().SetBusyCursor(true);
  const std::string text = BuildTextExport(job);
  // The fixed names are the program's own: never written through a link.
  const bool ok = WriteFileAtomic(showMessage ? FilePath(ChosenPath(path)) : FilePath(path), text);
  ui::Current().SetBusyCursor(false);
  if (!ok) {
    std::string failure = Translate("Impossibile scrivere il file") + ": " + path;
    if (const std::string why = FileFailureReason(); !why.empty()) failure += " (" + why + ")";
    if (!showMessage) {
      // One of several files: the export ends here and says so once.
      gExpTot.Failure = std::move(failure);
      return false;
    }
    ShowError(failure);
    gExpTot.FilesNotWritten.push_back(path);
    return false;
  }
  if (showMessage) ShowMsgTr("Esportazione dati terminata");
  return true;
}

// ---- The summary's writer (its window holds the table and the options)

// The job comes by value: a summary's table may be large, and is not copied again.
bool ExportSummaryText(TTextExportJob job, bool fromButton) {
  // Summary makes the positions follow the columns and leaves out the constants and the extra
  // column.
  job.Summary = true;
  return WriteTextExportFile(job, fromButton);
}

}  // namespace talvem
