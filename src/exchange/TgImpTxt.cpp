/*
 * Imports a text file, delimited or fixed-width, into the rows of an order or stock grid, and
 * keeps the import settings as parameter files. The settings are saved by ImportParamsLines and
 * read back by ReadImportParamsLines in the same line order. PrepareImportRun must run first: it
 * fills the shared gImpTxt state with the delimiter, the fields to read, the counters and the
 * flags. ImportTextRecords then reads records, and AppendImportRecord fills one grid row per
 * record through GetImportFieldValue, ExtractImportField and ScanField, then cleans the numbers
 * and drops zero rows. The preview walks the same path with questions turned off, so a bad
 * position is never asked about there.
 */
#include "exchange/TgImpTxt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgMessag.h"
#include "platform/base/Cp1252.h"
#include "platform/base/AccessFiles.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProgramHome.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

// The least number of rows GrownRowCount is asked to add when the grid runs out of room.
constexpr int kGridGrowth = 300;
// Tolerance below which a quantity-times-size product, or the size factor, counts as zero.
constexpr double kZero = 5e-5;
// The last four field rows of a banded order are the four sides. They fold into the reference and
// never become grid columns of their own.
constexpr int kBandingRows = 4;

// An unattended import has nobody to answer: what it would show goes to the
// error log instead.
void ImportError(const std::string& text) {
  if (gImpTxt.ImportUnattended)
    AppendErrorLog(text);
  else
    ShowError(text);
}

// Routed like ImportError, but as an information message rather than an error.
void ImportMessage(const std::string& text) {
  if (gImpTxt.ImportUnattended)
    AppendErrorLog(text);
  else
    ShowMsg(text);
}

// The OK / No question of a bad number; an unattended run logs it and takes No.
bool ContinueAfterBadNumber() {
  const std::string question = "Errore nei dati numerici, continuo?";
  if (gImpTxt.ImportUnattended) {
    // The log gets both the question and the answer taken, so it shows why the run stopped.
    AppendErrorLog(Translate(question) + " - " + Translate("No"));
    return false;
  }
  return ConfirmOkTr(question);
}

// Rotation and banding apply only here: an order in panel mode, never stock and never bar mode.
bool IsPanelOrder(bool stock) { return !stock && !gGlobal.LinearMode; }

// Stock and order keep their second size in different rows. Bar mode gives -1, so IsSizeRow never
// matches it and DropZeroImportRow skips it.
int SecondSizeRow(bool stock) {
  if (gGlobal.LinearMode) return -1;
  return stock ? gColumns.PanColH : gColumns.OrdColH;
}

bool IsSizeRow(bool stock, int row) { return row == kImpRowFirstSize || row == SecondSizeRow(stock); }

// The order's rotation field row, taken from the order grid's rotation column.
int RotRow() { return gColumns.OrdColRot; }

// The integer of a text, with bad set when it is none.
int IntOf(const std::string& text, bool& bad) {
  // bad is only ever set, never cleared, so a caller can gather several parses into one flag. The
  // clamp keeps a 64-bit result inside int: "99999999999" gives 1000000000.
  bool b = false;
  const std::int64_t v = ParseIntFlag(TrimText(text), b);
  if (b) {
    bad = true;
    return 0;
  }
  return static_cast<int>(std::clamp<std::int64_t>(v, -1000000000, 1000000000));
}

// n must be above zero. A stored index of -1 with 12 items gives ((-1 % 12) + 12) % 12 = 11, the
// last item.
int PositiveModulo(int value, int n) { return ((value % n) + n) % n; }

// At least two digits, zero-padded: 7 gives "07", 123 stays "123".
std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// Field k (from 1) of the current record, by the set's delimiter and text
// separators, whole.
std::string WholeField(const TImportParams& p, const std::string& record, int k) {
  // The delimiter comes from gImpTxt, set by PrepareImportRun. In the fixed layout it is empty, so
  // the whole record is field 1.
  return QuotedField(record, gImpTxt.ImportDelimiter, p.Qualifier, k);
}

// Qualifier 1 means apostrophe, 2 double quote, 3 either, and 0 none.
bool IsQualifierChar(char c, int qualifier) {
  return (c == '\'' && (qualifier == 1 || qualifier == 3)) || (c == '"' && (qualifier == 2 || qualifier == 3));
}

// The field of a delimited record that starts at from, appended to out when
// given; the start of the next field, or npos when this was the last.
std::size_t ScanField(const std::string& record, std::size_t from, const std::string& delimiter, int qualifier,
                      std::string* out) {
  // Example: in a,"b,""c""",d with delimiter "," and qualifier 2, the field from index 2 comes out
  // as b,"c" and the next field starts at index 12, on d.
  constexpr std::size_t npos = std::string::npos;
  // The text up to the next delimiter, as it stands.
  const auto plain = [&](std::size_t at) {
    // An empty delimiter makes the rest of the record one field.
    const std::size_t end = delimiter.empty() ? npos : record.find(delimiter, at);
    if (out) out->append(record, at, end == npos ? npos : end - at);
    return end == npos ? npos : end + delimiter.size();
  };
  // Blanks before an opening separator (some programs write one after each
  // delimiter) do not keep it from grouping the field.
  std::size_t open = from;
  // With a space delimiter the blanks are the delimiters themselves; skipping them would swallow
  // empty fields.
  if (delimiter != " ")
    while (open < record.size() && record[open] == ' ') ++open;
  // An unquoted field keeps its leading blanks, because it is read from from and not from open.
  if (open >= record.size() || !IsQualifierChar(record[open], qualifier)) return plain(from);
  const char q = record[open];
  std::size_t at = open + 1;
  while (true) {
    const std::size_t close = record.find(q, at);
    if (close == npos) {  // never closed: the rest of the record
      if (out) out->append(record, at, npos);
      return npos;
    }
    if (out) out->append(record, at, close - at);
    if (close + 1 < record.size() && record[close + 1] == q) {  // doubled: one separator
      if (out) *out += q;
      at = close + 2;
      continue;
    }
    // Text after the closing separator joins the field: "ab"cd, gives abcd.
    return plain(close + 1);  // what follows the closing separator stays with the field
  }
}

}  // namespace

// --- Field rows

int ImportFieldCount(bool stock) {
  // Bar mode has 6 fields and stock 7. An order has 8, or 12 when the four banding sides can be
  // read.
  if (gGlobal.LinearMode) return 6;
  if (stock) return 7;
  return ImportBandingPossible(stock) ? 12 : 8;
}

bool ImportBandingPossible(bool stock) { return IsPanelOrder(stock) && gSysParams.EdgeBanding; }

// Rows 1 to 4 share their names across modes. From row 5 on, the name depends on stock or order
// and on bar or panel mode, and a row out of range gets an empty name.
std::string ImportFieldName(bool stock, int row) {
  const bool bar = gGlobal.LinearMode;
  switch (row) {
    case 1: return Translate(stock ? "Descrizione" : "Riferimento");
    case 2: return Translate("Materiale");
    case 3: return Translate("Numero");
    case 4: return GetFirstDimCaptionTr();
    default: break;
  }
  if (stock) {
    if (bar) return row == 5 ? Translate("Pr.") : row == 6 ? Translate("Note") : "";
    return row == 5 ? GetSecondDimCaptionTr() : row == 6 ? Translate("Pr.") : row == 7 ? Translate("Note") : "";
  }
  if (bar) return row == 5 ? Translate("Note") : row == 6 ? Translate("Colore") : "";
  // Entries 0 to 5 are blank placeholders, so the field row number indexes the table directly.
  static const char* const names[] = {"",    "",    "",          "",          "",          "",   "Rot",
                                      "Note", "Colore", "Bordo/Sup", "Bordo/Inf", "Bordo/Dx", "Bordo/Sx"};
  if (row == 5) return GetSecondDimCaptionTr();
  if (row >= 6 && row <= 12) return Translate(names[row]);
  return {};
}

std::string ImportWindowCaption(bool stock) {
  return Translate("Importa dati") + " " + (stock ? gColumns.PanelWordPlural : Translate("commessa"));
}

// Row 0 is the header row; only the name column is rewritten, so positions and values stay.
void SetImportFieldNames(GridData& fields, bool stock) {
  for (int r = 1; r < fields.RowCount(); ++r) fields.SetCell(kImpColName, r, ImportFieldName(stock, r));
}

// Every field row starts with length 100, read set to yes and no position. PrepareImportRun reads
// no field until a position is typed in.
TImportParams DefaultImportParams(bool stock) {
  TImportParams p;
  const int n = ImportFieldCount(stock);
  p.Fields.SetSize(kImpFieldCols, n + 1);
  static const char* const headers[] = {"", "Nome campo", "Posiz.", "Lungh.", "Leggi S/N", "Iniz. S/N",
                                        "Valore da assegnare"};
  // Column 0 of the header stays blank; its cells below carry the row numbers.
  for (int c = 1; c < kImpFieldCols; ++c) p.Fields.SetCell(c, 0, Translate(headers[c]));
  for (int r = 1; r <= n; ++r) {
    p.Fields.SetCell(0, r, std::to_string(r));
    p.Fields.SetCell(kImpColLen, r, "100");
    p.Fields.SetCell(kImpColRead, r, gText.YesLetter);
  }
  SetImportFieldNames(p.Fields, stock);
  return p;
}

// --- Parameter files

std::string ImportParamsPath(const std::string& name) {
  // The extension follows the mode, so a bar set and a panel set of the same name are two files.
  return JoinPath(gFolders.DataFolder, SetFileExt(name, gGlobal.LinearMode ? "fpL" : "fpi"));
}

// Line order: version, row count, column count, the options in fixed order, a reserved block, the
// end marker, the field cells row by row from the position column to the last, then a second
// reserved block and marker. ReadImportParamsLines relies on this exact order.
std::vector<std::string> ImportParamsLines(const TImportParams& p) {
  // Control characters go and ends are trimmed, so each value takes exactly one line.
  const auto text = [](const std::string& s) { return TrimText(DropControlChars(s)); };
  const auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
  const int n = p.Fields.RowCount() - 1;
  const int m = kImpFieldCols - 1;
  std::vector<std::string> lines = {kImportParamsVersion,
                                    std::to_string(n),
                                    std::to_string(m),
                                    text(p.TextFile),
                                    std::to_string(p.Qualifier),
                                    std::to_string(p.Layout),
                                    std::to_string(p.Delimiter),
                                    std::to_string(p.SkipLines),
                                    std::to_string(p.LinesPerRecord),
                                    flag(p.ConfirmEach),
                                    flag(p.SkipFirst),
                                    flag(p.Preview),
                                    flag(p.NamesOnFirstLine),
                                    flag(p.AutoLoad),
                                    text(p.RtzText),
                                    flag(p.NonZeroOnly),
                                    text(p.DimFactor),
                                    flag(p.ThousandsDot),
                                    flag(p.NumbersOnly),
                                    text(p.BandingText)};
  // The reserved block of "0" lines sits before each end marker; the reader skips any length of
  // it.
  lines.insert(lines.end(), kImportReservedLines, "0");
  lines.push_back(kImportParamsEnd);
  for (int r = 1; r <= n; ++r)
    for (int c = kImpColPos; c <= m; ++c) lines.push_back(text(p.Fields.Cell(c, r)));
  lines.insert(lines.end(), kImportReservedLines, "0");
  lines.push_back(kImportParamsEnd);
  return lines;
}

bool SaveImportParams(const FilePath& path, const TImportParams& params) {
  // A path counted as one of the program's own files is not written, and false comes back.
  if (RefusedAsProgramFile(path.Path())) return false;
  ui::Current().SetBusyCursor(true);
  // The writer goes through a temporary file: a failed write keeps the old set.
  const bool ok = WriteTextLines(path, ImportParamsLines(params));
  ui::Current().SetBusyCursor(false);
  if (!ok) ImportError(Translate("Nel salvataggio dei parametri d'importazione") + " (" + path.Path() + ")" + LinkRefusalNote());
  return ok;
}

// Missing lines leave their targets as they were, and a line that is no number sets bad and also
// leaves its target. The size of Fields is never changed by the file.
void ReadImportParamsLines(const std::vector<std::string>& lines, TImportParams& p, bool& bad) {
  std::size_t i = 0;
  const auto has = [&] { return i < lines.size(); };
  const auto num = [&](int& target) {
    if (!has()) return;
    bool b = false;
    const int v = IntOf(lines[i++], b);
    if (b)
      bad = true;
    else
      target = v;
  };
  // A stored index wraps into 0 .. items-1: with 12 items, 13 becomes 1 and -1 becomes 11.
  const auto index = [&](int& target, int items) {
    int v = target;
    num(v);
    target = PositiveModulo(v, items);
  };
  // A number above zero is true, zero or below is false. A bad line keeps v at the old value, so
  // the flag stays as it was.
  const auto yes = [&](bool& target) {
    int v = target ? 1 : 0;
    const std::size_t before = i;
    num(v);
    if (i != before) target = v > 0;
  };
  const auto text = [&](std::string& target) {
    if (has()) target = lines[i++];
  };
  std::string version;
  text(version);  // read, not compared
  int n = 0, m = 0;
  num(n);
  num(m);
  text(p.TextFile);
  index(p.Qualifier, kQualifierItems);
  index(p.Layout, kLayoutItems);
  index(p.Delimiter, kDelimiterItems);
  num(p.SkipLines);
  num(p.LinesPerRecord);
  yes(p.ConfirmEach);
  yes(p.SkipFirst);
  yes(p.Preview);
  yes(p.NamesOnFirstLine);
  yes(p.AutoLoad);
  text(p.RtzText);
  yes(p.NonZeroOnly);
  text(p.DimFactor);
  yes(p.ThousandsDot);
  yes(p.NumbersOnly);
  text(p.BandingText);
  // The reserved block may be of any length: the marker ends it.
  while (has() && lines[i] != kImportParamsEnd) ++i;
  // Steps past the marker itself, so the field cells start on the next line.
  if (has()) ++i;
  GridData& f = p.Fields;
  // Cells the file does not reach are left blank rather than holding the previous set's values;
  // names stay.
  for (int r = 1; r < f.RowCount(); ++r)
    for (int c = kImpColPos; c < kImpFieldCols; ++c) f.SetCell(c, r, "");
  // The counts are the file's word only as far as its lines go: a row of no
  // columns reads nothing, and the rows end with the file.
  if (m < kImpColPos) return;
  for (int j = 1; j <= n && has(); ++j)
    for (int c = kImpColPos; c <= m; ++c) {
      if (!has()) return;
      const std::string& line = lines[i++];
      // Cells beyond the grid's columns or rows are still consumed, so the lines that follow stay
      // in step.
      if (c < kImpFieldCols && j < f.RowCount()) f.SetCell(c, j, line);
    }
}

// True whenever the file was read, even with bad numbers, which only bring a message. False when
// there was nothing to read.
bool LoadImportParams(const FilePath& path, TImportParams& params) {
  ui::Current().SetBusyCursor(true);
  const auto lines = ReadTextLines(path);
  ui::Current().SetBusyCursor(false);
  // Refused as a file access control alone reads: the read said so.
  if (!lines && LastReadRefusedAsAccessFile()) return false;
  // A link at the set's name (one the first start delivers, say) is named:
  // nothing is read through it.
  if (!lines && !LastRefusedLink().empty()) {
    const std::string note = LinkRefusalNote();  // before the translation, which may read
    ImportError(Translate("Nell'apertura del file: ") + path.Path() + note);
    return false;
  }
  if (!lines) {
    ImportMessage(Translate("Attenzione! Parametri d'importazione non trovati") + " (" + path.Path() + ")");
    return false;
  }
  bool bad = false;
  ReadImportParamsLines(*lines, params, bad);
  if (bad) ImportMessage(Translate("Dati numerici errati"));
  return true;
}

// Rewrites shipped sets whose yes cells hold "S" so they hold the current yes letter. Only copies
// byte-identical to the shipped file are touched, so a set the user changed keeps its text. False
// when any rewrite failed; nothing is done when the yes letter is "S" or empty.
bool LocaliseSeededImportSets(const std::string& shippedFolder, const std::string& programFolder) {
  const std::string yes = gText.YesLetter;
  if (yes.empty() || yes == "S") return true;
  const auto localised = [&yes](const std::string& text) { return text == "S" ? yes : text; };
  bool ok = true;
  for (const std::string& name : fs::ListFiles(shippedFolder)) {
    const std::string ext = UpperText(GetExtNoDot(name));
    if (ext != "FPI" && ext != "FPL") continue;
    const std::string path = JoinPath(ProgramDataFolder(programFolder), name);
    const auto delivered = ReadBinaryFile(JoinPath(shippedFolder, name));
    const auto kept = ReadBinaryFile(path);
    if (!delivered || !kept || *delivered != *kept) continue;
    const auto lines = ReadTextLines(path);
    if (!lines || lines->size() < 2) continue;
    bool bad = false;
    const int rows = std::clamp(IntOf(lines->at(1), bad), 1, 1000);
    TImportParams p;
    p.Fields.SetSize(kImpFieldCols, rows + 1);
    ReadImportParamsLines(*lines, p, bad);
    // A file this writer would not give back line for line is left alone.
    if (bad || ImportParamsLines(p) != *lines) continue;
    // Only a cell of exactly "S" changes: the rotation text and the read and initial columns of
    // each row.
    p.RtzText = localised(p.RtzText);
    for (int r = 1; r <= rows; ++r)
      for (int c : {kImpColRead, kImpColInit}) p.Fields.SetCell(c, r, localised(p.Fields.Cell(c, r)));
    if (!WriteTextLines(path, ImportParamsLines(p))) ok = false;
  }
  return ok;
}

// --- Records

std::string ImportDelimiterOf(int index) {
  static const char* const delimiters[] = {"", ",", "\t", ";", ":", " ", "$", "#", "@", "|", "*", "\t"};
  // An index outside the table gives no delimiter, which, like index 0, makes the record one
  // field.
  if (index < 0 || index >= kDelimiterItems) return {};
  return delimiters[index];
}

// Every separator character goes, wherever it stands: with qualifier 2, "ab"cd gives abcd, and a
// doubled separator vanishes entirely.
std::string RemoveImportQualifiers(const std::string& record, int qualifier) {
  std::string out;
  out.reserve(record.size());
  const bool apostrophe = qualifier == 1 || qualifier == 3;
  const bool quote = qualifier == 2 || qualifier == 3;
  for (char c : record)
    if (!(apostrophe && c == '\'') && !(quote && c == '"')) out += c;
  return out;
}

// Qualifier 0: quotes are ordinary characters here.
std::string DelimitedField(const std::string& record, const std::string& delimiter, int k) {
  return QuotedField(record, delimiter, 0, k);
}

// Fields 1 .. k-1 are skipped without copying. A k below 1 or past the last field gives empty:
// "a;b" with k 3 ends on npos at the second step.
std::string QuotedField(const std::string& record, const std::string& delimiter, int qualifier, int k) {
  if (k < 1) return {};
  std::size_t start = 0;
  for (int i = 1; i < k; ++i) {
    start = ScanField(record, start, delimiter, qualifier, nullptr);
    if (start == std::string::npos) return {};
  }
  std::string field;
  ScanField(record, start, delimiter, qualifier, &field);
  return field;
}

// At most maxFields fields, and none when maxFields is 0 or less. A trailing delimiter gives a
// last empty field: "a," gives "a" and "".
std::vector<std::string> SplitQuotedFields(const std::string& record, const std::string& delimiter, int qualifier,
                                           int maxFields) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (static_cast<int>(fields.size()) < maxFields) {
    fields.emplace_back();
    start = ScanField(record, start, delimiter, qualifier, &fields.back());
    if (start == std::string::npos) break;
  }
  return fields;
}

std::string ImportRecordOf(const std::string& text, const TImportParams& p) {
  // Fixed-width positions count the characters left once the separators are gone.
  return p.Layout == 1 ? RemoveImportQualifiers(text, p.Qualifier) : text;
}

int ImportLinesPerRecord(const TImportParams& p) {
  // A record of no lines would never reach the end of the file.
  return p.Layout == 0 && p.Delimiter == kDelimEnter ? std::max(1, p.LinesPerRecord) : 1;
}

// An estimate of the records: 101 lines, one skipped, two lines a record gives 50. Empty when
// there are none.
std::string RecordsToReadText(int lineCount, const TImportParams& p) {
  int r = lineCount - (p.SkipFirst ? p.SkipLines : 0);
  if (p.Layout == 0 && p.Delimiter == kDelimEnter) r = p.LinesPerRecord > 0 ? r / p.LinesPerRecord : 0;
  if (r <= 0) return {};
  return Translate("Pezzi da leggere") + " " + std::to_string(r);
}

std::vector<std::string> SplitImportLine(const std::string& line, const TImportParams& p, int maxFields) {
  return SplitQuotedFields(line, ImportDelimiterOf(p.Delimiter), p.Qualifier, maxFields);
}

// --- The run

void PrepareImportRun(const TImportParams& p) {
  // Must run before any field is extracted. It resets the counters and the stop, bad-number and
  // banding flags in gImpTxt, which the whole run shares.
  auto& s = gImpTxt;
  s.ImportDelimiter = p.Layout == 0 ? ImportDelimiterOf(p.Delimiter) : std::string();
  s.ImportLinesRead = 0;
  s.ImportRecordsTaken = 0;
  const GridData& f = p.Fields;
  const int n = f.RowCount() - 1;
  s.FieldRead.assign(n + 1, false);
  s.FieldDefault.assign(n + 1, false);
  bool bandingRead = false;
  for (int r = 1; r <= n; ++r) {
    // A field is read only when read is yes and both its position and its length are given.
    s.FieldRead[r] = IsYes(f.Cell(kImpColRead, r)) && IsNotBlank(f.Cell(kImpColPos, r)) &&
                     IsNotBlank(f.Cell(kImpColLen, r));
    s.FieldDefault[r] = IsYes(f.Cell(kImpColInit, r)) && IsNotBlank(f.Cell(kImpColValue, r));
    // Banding is on when any of the last four rows is read.
    if (r > n - kBandingRows && s.FieldRead[r]) bandingRead = true;
  }
  s.ImportBanding = ImportBandingPossible(s.ImportIntoStock) && n == ImportFieldCount(false) && bandingRead;
  s.ImportBadNumber = false;
  s.ImportStop = false;
  s.ImportNumbersBad = false;
  bool bad = false;
  s.ImportDimFactor = ParseNumFlag(p.DimFactor, bad, 26);
  s.ImportDimFactorBad = bad;
  // A factor that is no number, or close to zero, is off, and sizes stay as read.
  s.ImportDimFactorOn = !bad && std::fabs(s.ImportDimFactor) > kZero;
}

// The position cell may list several fields joined by '+'. In the fixed layout only the first
// position counts, as the starting character, and length chars are taken. Delimited with join,
// each field is cut to length and joined by the separator; without join, the first field is taken
// whole.
std::string ExtractImportField(const TImportParams& p, int row, bool join) {
  auto& s = gImpTxt;
  const GridData& f = p.Fields;
  std::string value;
  // A length of zero, or one that is no number, gives an empty value.
  const int length = IntOf(f.Cell(kImpColLen, row), s.ImportBadNumber);
  if (length > 0) {
    const std::string posCell = f.Cell(kImpColPos, row);
    const std::string given = f.Cell(kImpColValue, row);
    const bool spaced = posCell.find(" + ") != std::string::npos;
    // "2 + 5" with value x joins "AB" and "CD" as "AB x CD", and with no value as "AB CD". "2+5"
    // uses the value alone, so an empty value joins them straight: "ABCD".
    const std::string separator = spaced ? (given.empty() ? std::string(" ") : " " + given + " ") : given;
    std::vector<int> parts;
    std::string rest = posCell;
    while (true) {
      const std::size_t plus = rest.find('+');
      const std::string part = TrimText(rest.substr(0, plus));
      if (!part.empty()) {
        const int k = IntOf(part, s.ImportBadNumber);
        if (k > 0) parts.push_back(k);
      }
      if (plus == std::string::npos) break;
      rest = rest.substr(plus + 1);
    }
    const std::string& record = s.ImportRecord;
    if (!parts.empty()) {
      if (p.Layout == 1) {
        // Positions count from 1, so the substring starts at position minus one.
        const std::size_t from = static_cast<std::size_t>(parts.front() - 1);
        if (from < record.size()) value = record.substr(from, static_cast<std::size_t>(length));
      } else if (join) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
          value += WholeField(p, record, parts[i]).substr(0, static_cast<std::size_t>(length));
          if (i + 1 < parts.size() && (spaced || !given.empty())) value += separator;
        }
      } else {
        value = WholeField(p, record, parts.front());
      }
    }
  }
  value = TrimText(value);
  // OK clears the flag and the run goes on. No, or any unattended run, keeps it set, and
  // AppendImportRecord and ImportTextRecords stop on it.
  if (s.ImportBadNumber && ContinueAfterBadNumber()) s.ImportBadNumber = false;
  return value;
}

// The set's text anywhere in the value means yes, so text "SI" matches "SI 90". With an empty
// text, only the single yes letter counts.
bool IsImportRotationYes(const std::string& rtzText, const std::string& value) {
  if (!rtzText.empty() && value.find(rtzText) != std::string::npos) return true;
  // The letter the grid shows for yes never reads as no, whatever the set's
  // text: a file written with it would lose its rotations without a word.
  const std::string letter = TrimText(value);
  return letter.size() == 1 && IsYes(letter);
}

// A read rotation becomes the yes letter or a single space. The space is not empty, so a read "no"
// is never replaced by the default value.
std::string GetImportFieldValue(const TImportParams& p, int row) {
  auto& s = gImpTxt;
  std::string value;
  if (row < static_cast<int>(s.FieldRead.size()) && s.FieldRead[row]) {
    value = ExtractImportField(p, row, true);
    if (IsPanelOrder(s.ImportIntoStock) && row == RotRow())
      value = IsImportRotationYes(p.RtzText, value) ? gText.YesLetter : " ";
  }
  if (value.empty() && row < static_cast<int>(s.FieldDefault.size()) && s.FieldDefault[row])
    value = p.Fields.Cell(kImpColValue, row);
  return value;
}

// Letters in fixed order: L top, H right, l bottom, h left. Top and left banded give "REF #Lh".
// All four give the plain reference; none, or an empty banding text, gives " #N".
std::string MakeBandingReference(const std::string& reference, const std::string& top, const std::string& bottom,
                                 const std::string& bandingText, const std::string& left, const std::string& right) {
  const std::string base = StripHashCode(reference);
  const auto banded = [&](const std::string& v) {
    return !bandingText.empty() && v.find(bandingText) != std::string::npos;
  };
  std::string code;
  if (banded(top)) code += 'L';
  if (banded(right)) code += 'H';
  if (banded(bottom)) code += 'l';
  if (banded(left)) code += 'h';
  if (code.size() == 4) return base;
  if (code.empty()) return base + " #N";
  return base + " #" + code;
}

// Only the quantity and size rows change; the quantity stops after the dot and number-character
// steps. With the thousands dot, "1.250" becomes "1250". With a factor of 25.4, "10" becomes 254
// in the size format, and a non-number there sets ImportNumbersBad.
std::string CleanImportNumber(const TImportParams& p, int row, const std::string& text) {
  const bool stock = gImpTxt.ImportIntoStock;
  if (row != kImpRowCount && !IsSizeRow(stock, row)) return text;
  std::string value = text;
  if (p.ThousandsDot) value.erase(std::remove(value.begin(), value.end(), '.'), value.end());
  if (p.NumbersOnly) value = KeepNumberChars(value);
  if (!IsSizeRow(stock, row)) return value;
  const TNumFormatCode code = gUnits.DimFormat;
  if (gImpTxt.ImportDimFactorOn) {
    const double x = ParseNumFlag(value, gImpTxt.ImportNumbersBad, 26);
    value = FormatNum(code, true, x * gImpTxt.ImportDimFactor);
  }
  // The size the plans and the exports will use, written as a size typed
  // into the grid is written; a text that is no number stays as it is.
  double size = 0;
  if (TryParseNum(value, size, code)) value = FormatNum(code, true, size);
  return value;
}

// Grid column numbers are field row numbers, so the quantity sits in column kImpRowCount. A zero
// product of quantity and sizes blanks the row and returns true, so the caller reuses it.
bool DropZeroImportRow(const TImportParams& p, GridData& grid, int row) {
  if (!p.NonZeroOnly) return false;
  const bool stock = gImpTxt.ImportIntoStock;
  const TNumFormatCode code = gUnits.DimFormat;
  double q = ParseNumQuiet(grid.Cell(kImpRowCount, row), code) *
             ParseNumQuiet(grid.Cell(kImpRowFirstSize, row), code);
  if (SecondSizeRow(stock) > 0) q *= ParseNumQuiet(grid.Cell(SecondSizeRow(stock), row), code);
  if (std::fabs(q) > kZero) return false;
  for (int c = 1; c < grid.ColCount(); ++c) grid.SetCell(c, row, "");
  return true;
}

// row is the last filled row on entry and is advanced first. The grid grows once fewer than three
// rows are left after it.
void AppendImportRecord(const TImportParams& p, GridData& grid, int& row, const TImportRunView* view) {
  auto& s = gImpTxt;
  ++row;
  if (row >= grid.RowCount() - 3) {
    const int old = grid.RowCount();
    // The grid grows by half its size (at least kGridGrowth rows), so that a
    // long file costs time in step with its length.
    grid.SetRowCount(GrownRowCount(old, kGridGrowth));
    // New rows get their codes like the rest of the grid.
    for (int r = old; r < grid.RowCount(); ++r) grid.SetCell(0, r, std::to_string(r));
  }
  ++s.ImportRecordsTaken;
  const int n = p.Fields.RowCount() - 1;
  // With banding, the four side rows are not written as columns; they are folded into the
  // reference.
  const int last = s.ImportBanding ? n - kBandingRows : n;
  for (int c = 1; c <= last; ++c) {
    std::string value = GetImportFieldValue(p, c);
    if (s.ImportBadNumber || s.ImportStop) break;
    if (s.ImportBanding && c == kImpRowFirst) {
      // The four sides: rows n-3 .. n are top, bottom, right and left.
      const std::string top = GetImportFieldValue(p, n - 3);
      const std::string bottom = GetImportFieldValue(p, n - 2);
      const std::string right = GetImportFieldValue(p, n - 1);
      const std::string left = GetImportFieldValue(p, n);
      if (s.ImportBadNumber || s.ImportStop) break;
      value = MakeBandingReference(value, top, bottom, p.BandingText, left, right);
    } else {
      value = CleanImportNumber(p, c, value);
    }
    grid.SetCell(c, row, value);
  }
  // Lines read and records taken, at least two digits each, then the first two columns.
  if (view && view->Log)
    view->Log(TwoDigits(s.ImportLinesRead) + " - " + TwoDigits(s.ImportRecordsTaken) + ": " + grid.Cell(1, row) +
              " - " + grid.Cell(2, row));
  // A dropped row is stepped back over, so the next record overwrites it.
  if (DropZeroImportRow(p, grid, row)) --row;
}

namespace {

// Reads the next record (one line, or the lines of a record joined by TAB);
// false at the end of the file.
bool ReadImportRecord(const std::vector<std::string>& lines, std::size_t& next, const TImportParams& p,
                      std::string& record) {
  // Advances next. The lines of a record are trimmed and each one is followed by TAB: "a", "b",
  // "c" give "a\tb\tc\t". At the end of the file fewer lines may be joined.
  if (next >= lines.size()) return false;
  const int k = ImportLinesPerRecord(p);
  if (p.Layout == 0 && p.Delimiter == kDelimEnter) {
    record.clear();
    for (int i = 0; i < k && next < lines.size(); ++i) record += TrimText(lines[next++]) + "\t";
  } else {
    record = lines[next++];
  }
  return true;
}

// Confirmation of one record: 1 append, 2 skip, 0 stop.
int ConfirmImportRecord(const TImportParams& p) {
  auto& s = gImpTxt;
  const bool badBefore = s.ImportBadNumber;
  // The question shows the two first fields as they would be read, without
  // asking twice about a bad position.
  const bool unattended = s.ImportUnattended;
  s.ImportUnattended = true;
  const std::string a = s.FieldRead.size() > 1 && s.FieldRead[1] ? ExtractImportField(p, 1, true) : "";
  const std::string b = s.FieldRead.size() > 2 && s.FieldRead[2] ? ExtractImportField(p, 2, true) : "";
  s.ImportUnattended = unattended;
  s.ImportBadNumber = badBefore;
  const int answer = AskQuestion("", a + " - " + b + ", " + Translate("confermi?"), false, true);
  return answer == ui::kYes ? 1 : answer == ui::kNo ? 2 : 0;
}

// The lines of the file a run refused, each named by its line and its
// quantity; only the first few are listed.
constexpr std::size_t kRefusedLinesListed = 10;

// Count holds every refused line; Listed holds the report text.
struct TRefusedLines {
  int Count = 0;
  std::string Listed;
};

// A row whose quantity is there but is no number (a header line, say) is no
// piece: it is blanked, the next record takes its place, and its line of
// the file is kept for the report.
bool RefuseRowWithoutNumber(GridData& grid, int row, std::size_t fileLine, TRefusedLines& refused) {
  // A blank quantity is not refused: a default or the zero-row drop may still deal with it. "12"
  // passes, and a header's "Qty" is refused. fileLine counts from 1 and marks the record's first
  // line.
  const std::string quantity = grid.Cell(kImpRowCount, row);
  bool bad = false;
  if (IsBlank(quantity)) return false;
  ParseIntFlag(quantity, bad);
  if (!bad) return false;
  if (static_cast<std::size_t>(refused.Count) < kRefusedLinesListed)
    refused.Listed += "\n" + Translate("riga") + " " + std::to_string(fileLine) + ", " + Translate("colonna") +
                      " \"" + ImportFieldName(gImpTxt.ImportIntoStock, kImpRowCount) + "\" = \"" + quantity + "\"";
  else if (static_cast<std::size_t>(refused.Count) == kRefusedLinesListed)
    refused.Listed += "\n...";
  ++refused.Count;
  for (int c = 1; c < grid.ColCount(); ++c) grid.SetCell(c, row, "");
  return true;
}

// A file of more lines than this shows the progress of its import in the
// wait window, which is brought up to date every kProgressStep records.
constexpr std::size_t kProgressLines = 2000;
// Records between updates of the wait window.
constexpr int kProgressStep = 500;

std::string ProgressText(const std::string& caption, std::size_t linesDone, std::size_t lines) {
  return caption + "\n" + Translate("Lette N. di righe") + ": " + FormatNum(0, false, static_cast<double>(linesDone)) +
         " / " + FormatNum(0, false, static_cast<double>(lines));
}

// "Importato un articolo" / "Importati n articoli", and the lines refused.
std::string ImportEndText(int added, int refused) {
  // Three added and one refused give "Importati 3 articoli, scartata una riga", translated; zero
  // added gives "Importati 0 articoli".
  std::string text = added == 1 ? Translate("Importato un articolo")
                                : Translate("Importati") + " " + FormatNum(0, false, added) + " " +
                                      Translate("articoli");
  if (refused == 1) text += ", " + Translate("scartata una riga");
  if (refused > 1)
    text += ", " + Translate("scartate") + " " + FormatNum(0, false, refused) + " " + Translate("righe");
  return text;
}

}  // namespace

// Returns the number of rows added after the grid's last filled row. A name holding a backslash,
// slash or colon is taken as a path; any other name is looked for in the data folder.
int ImportTextRecords(GridData& grid, const TImportParams& p, const TImportRunView* view) {
  auto& s = gImpTxt;
  PrepareImportRun(p);
  if (IsBlank(p.TextFile)) return 0;
  const int start = GetGridLastFilledRowCol3(grid);
  int row = start;
  const std::string& name = p.TextFile;
  const bool hasFolder = name.find('\\') != std::string::npos || name.find(':') != std::string::npos ||
                         name.find('/') != std::string::npos;
  const std::string path = hasFolder ? name : JoinPath(gFolders.DataFolder, name);
  // A folder, or a file that holds no text, is no file to import; access
  // control's files are read by access control alone (the read says so).
  const auto lines = ReadForeignTextLines(ChosenPath(path));
  if (!lines) {
    if (!LastReadRefusedAsAccessFile()) ImportError(Translate("Nell'apertura del file ") + name);
    return 0;
  }
  const std::string caption = view ? view->Caption : ImportWindowCaption(s.ImportIntoStock);
  if (view && view->BeginResults) view->BeginResults();
  if (view && view->Log) view->Log(Translate("Inizio") + " - " + caption);
  std::size_t next = 0;
  // The skipped lines come first, then the range start: skip 1 and range 5..8 begin at index 5,
  // the file's sixth line.
  if (p.SkipFirst) next += static_cast<std::size_t>(std::max(0, p.SkipLines));
  if (p.RangeOn) next += static_cast<std::size_t>(std::max(0, p.RangeFrom - 1));
  // The range counts records read, blank ones included: 5..8 gives 4.
  const int rangeCount = p.RangeTo - p.RangeFrom + 1;
  const bool confirm = p.ConfirmEach && !s.ImportUnattended;
  const bool monitor = (p.Monitor || confirm) && !s.ImportUnattended;
  std::string record;
  TRefusedLines refused;
  std::size_t fileLine = next + 1;
  // A long file shows how far it is, and the windows stay drawn meanwhile.
  const std::size_t total = lines->size();
  // No wait window while confirming, as each record brings its own question.
  const bool progress = total > kProgressLines && !confirm;
  if (progress) ShowWaitWindow(ProgressText(caption, next, total), true);
  while (!s.ImportBadNumber && !s.ImportStop && ReadImportRecord(*lines, next, p, record)) {
    s.ImportRecord = ImportRecordOf(record, p);
    ++s.ImportLinesRead;
    if (monitor && view && view->Monitor) view->Monitor(s.ImportRecord, s.ImportLinesRead);
    // Blank records count as read but add no row.
    if (IsNotBlank(s.ImportRecord)) {
      const int answer = confirm ? ConfirmImportRecord(p) : 1;
      if (answer == 0) {
        s.ImportStop = true;
      } else if (answer == 1) {
        const int before = row;
        AppendImportRecord(p, grid, row, view);
        // row > before means the record was not dropped as zero; only then is the quantity
        // checked.
        if (row > before && RefuseRowWithoutNumber(grid, row, fileLine, refused)) --row;
      }
    }
    fileLine = next + 1;
    if (p.RangeOn && s.ImportLinesRead >= rangeCount) break;
    // Small files let events through after each record; long ones only update the wait window
    // every kProgressStep records.
    if (!progress)
      ui::ProcessEvents();
    else if (s.ImportLinesRead % kProgressStep == 0)
      UpdateWaitProgress(ProgressText(caption, next, total), static_cast<std::int64_t>(next),
                         static_cast<std::int64_t>(total));
  }
  NormalizeGridColumn(grid, kImpRowMaterial);
  if (view && view->Log) view->Log(Translate("Fine") + " - " + caption);
  if (view && view->EndResults) view->EndResults();
  // Up until the rows and the results are in place.
  if (progress) CloseWaitWindow();
  // Never negative, even when the run added nothing.
  const int added = std::max(0, row - start);
  // The faults first, then the count of what came in and what did not.
  if (refused.Count > 0) ImportError(Translate("Dati numerici errati") + ": " + name + refused.Listed);
  if (s.ImportDimFactorBad || s.ImportNumbersBad) ImportMessage(Translate("Dati numerici errati"));
  if (!s.ImportUnattended) ShowMsg(Translate("Operazione Terminata") + ". " + ImportEndText(added, refused.Count));
  CompactGridRows(grid);
  return added;
}

// --- Window helpers

void MapImportFieldsByName(GridData& fields, bool stock, const std::vector<std::string>& headerNames) {
  const int n = fields.RowCount() - 1;
  for (int r = 1; r <= n; ++r) fields.SetCell(kImpColPos, r, "");
  const std::string numero = UpperText(Translate("Numero"));
  for (std::size_t i = 0; i < headerNames.size(); ++i) {
    const std::string name = UpperText(TrimText(headerNames[i]));
    if (name.empty()) continue;
    int match = -1;
    if (name.find("QUANTIT") != std::string::npos || name.find("Q.T") != std::string::npos) {
      for (int r = 1; r <= n; ++r)
        if (UpperText(ImportFieldName(stock, r)) == numero) match = r;
    } else if (name.find("RIFERIMENT") != std::string::npos || name.find("DESCRIZ") != std::string::npos) {
      match = kImpRowFirst;
    } else {
      for (int r = 1; r <= n && match < 0; ++r)
        if (UpperText(ImportFieldName(stock, r)) == name) match = r;
    }
    if (match > 0) fields.SetCell(kImpColPos, match, std::to_string(i + 1));
  }
}

// Position "2+4" with headers Cod, Mat, Qta, Lung gives the name followed by " - <Mat> - <Lung>".
// Numbers outside the headers, and blank headers, add nothing.
std::string ImportFieldNameWithPositions(const GridData& fields, bool stock, int row,
                                         const std::vector<std::string>& headerNames) {
  std::string name = ImportFieldName(stock, row);
  std::string rest = fields.Cell(kImpColPos, row);
  while (!rest.empty()) {
    const std::size_t plus = rest.find('+');
    bool bad = false;
    const int k = IntOf(rest.substr(0, plus), bad);
    if (!bad && k >= 1 && k <= static_cast<int>(headerNames.size()) && IsNotBlank(headerNames[k - 1]))
      name += " - <" + TrimText(headerNames[k - 1]) + ">";
    if (plus == std::string::npos) break;
    rest = rest.substr(plus + 1);
  }
  return name;
}

// One column per field row, banding sides included, and one row per line after the skipped ones.
// Each line is one record here, whatever LinesPerRecord says. Titles come from the first line when
// it holds the names; otherwise a field with position and length shows its name, and any other
// shows "Cp-" and its number.
void BuildImportPreviewGrid(const std::vector<std::string>& lines, const TImportParams& p, bool stock,
                            GridData& out) {
  auto& s = gImpTxt;
  s.ImportIntoStock = stock;
  PrepareImportRun(p);
  const int n = p.Fields.RowCount() - 1;
  const int skip = p.SkipFirst ? std::max(0, p.SkipLines) : 0;
  // At least two rows, so the grid keeps one data row below its header even with no lines.
  const int rows = std::max(2, static_cast<int>(lines.size()) - skip + 1);
  out.ClearAll();
  out.SetSize(n + 1, rows);
  out.SetCell(0, 0, "N");
  const std::string header = lines.empty() ? std::string() : ImportRecordOf(lines.front(), p);
  for (int c = 1; c <= n; ++c) {
    std::string title;
    if (p.NamesOnFirstLine) {
      bool bad = false;
      // Only the first position, before any '+', picks the header field.
      const std::string first = p.Fields.Cell(kImpColPos, c).substr(0, p.Fields.Cell(kImpColPos, c).find('+'));
      const int k = IntOf(first, bad);
      title = bad ? "" : TrimText(QuotedField(header, s.ImportDelimiter, p.Qualifier, k));
    } else {
      bool b1 = false, b2 = false;
      const int pos = IntOf(p.Fields.Cell(kImpColPos, c).substr(0, p.Fields.Cell(kImpColPos, c).find('+')), b1);
      const int len = IntOf(p.Fields.Cell(kImpColLen, c), b2);
      title = !b1 && !b2 && pos > 0 && len > 0 ? ImportFieldName(stock, c) : "Cp-" + std::to_string(c);
    }
    out.SetCell(c, 0, title);
  }
  // Preview only: questions about bad positions are not asked here.
  const bool unattended = s.ImportUnattended;
  s.ImportUnattended = true;
  int row = 0;
  for (std::size_t i = static_cast<std::size_t>(skip); i < lines.size(); ++i) {
    ++row;
    s.ImportRecord = ImportRecordOf(lines[i], p);
    // Reset for each line, so one bad number does not affect the rest of the preview.
    s.ImportBadNumber = false;
    out.SetCell(0, row, std::to_string(row));
    for (int c = 1; c <= n; ++c) out.SetCell(c, row, CleanImportNumber(p, c, GetImportFieldValue(p, c)));
    if (DropZeroImportRow(p, out, row)) {
      out.SetCell(0, row, "");
      --row;
    }
  }
  // The caller's unattended state comes back, and no bad-number flag is left over for a run.
  s.ImportUnattended = unattended;
  s.ImportBadNumber = false;
}

}  // namespace talvem
