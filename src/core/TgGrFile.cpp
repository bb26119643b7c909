#include "core/TgGrFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/TgDatiCommessa.h"
#include "core/TgGlinou_Lines.h"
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
#include "core/TgTabMat.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

constexpr int kSpareRows = 300;
// The rows of an imported file that could not be read named in its message;
// the others are counted out with "...".
constexpr std::size_t kNamedUnreadRows = 50;

// Lines of a file read one after the other; past the end they read as empty.
class LineReader {
 public:
  explicit LineReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  // The next line; ok is cleared when there was none.
  std::string Next(bool& ok) {
    if (pos_ >= lines_.size()) {
      ok = false;
      return {};
    }
    return lines_[pos_++];
  }
  std::size_t Left() const { return lines_.size() - pos_; }
  bool AtEnd() const { return pos_ >= lines_.size(); }

 private:
  std::vector<std::string> lines_;
  std::size_t pos_ = 0;
};

// The quantity of an order row given by another program: a whole number, read
// as ParseIntFlag reads it. An empty text is no quantity, and neither is a
// number with a fraction ("2.5"), which is not rounded: 0 with bad set.
std::int64_t ParseOrderQuantity(const std::string& text, bool& bad) {
  bool wrong = IsBlank(text);
  // Read once to six decimals, so that a fraction is seen before rounding.
  const double exact = ParseNumFlag(text, wrong, 26);
  const std::int64_t count = ParseIntFlag(text, wrong);
  if (!wrong && exact == static_cast<double>(count)) return count;
  bad = true;
  return 0;
}

// A number as the grids show it, taken apart: an optional "-", the digits of
// the whole part and the decimals with their ",". Ungrouped digits, or, with a
// separator, groups of three after a first group of one to three digits.
struct TNumberText {
  bool negative = false;
  std::string digits;
  std::string decimals;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<TNumberText> SplitNumberText(const std::string& text, char separator) {
  TNumberText n;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    n.negative = true;
    ++i;
  }
  std::size_t group = 0;
  bool grouped = false;
  for (; i < text.size() && text[i] != ','; ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      n.digits += c;
      ++group;
      if (grouped && group > 3) return std::nullopt;
      if (!grouped && separator != '\0' && group > 3) return std::nullopt;
    } else if (separator != '\0' && c == separator && group > 0 && (!grouped || group == 3)) {
      grouped = true;
      group = 0;
    } else {
      return std::nullopt;
    }
  }
  if (n.digits.empty() || (grouped && group != 3) || (separator != '\0' && !grouped)) return std::nullopt;
  if (i < text.size()) {
    n.decimals = text.substr(i);
    if (n.decimals.size() < 2 || !std::all_of(n.decimals.begin() + 1, n.decimals.end(), IsDigit)) return std::nullopt;
  }
  return n;
}

// Ungrouped, or grouped by a point or a blank: the forms of a number that
// this and earlier versions wrote, under any separator setting.
std::optional<TNumberText> SplitStoredNumberText(const std::string& text) {
  for (const char separator : {'\0', '.', ' '})
    if (auto n = SplitNumberText(text, separator)) return n;
  return std::nullopt;
}

// The digits grouped as the formatter groups them: a text that reaches 24
// characters loses its separators.
std::string JoinNumberText(const TNumberText& n, const std::string& separator) {
  std::string text = n.decimals;
  bool grouping = !separator.empty();
  int count = 0;
  for (std::size_t i = n.digits.size(); i-- > 0;) {
    if (grouping && text.size() == 24) {
      std::erase(text, separator[0]);
      grouping = false;
    }
    text.insert(text.begin(), n.digits[i]);
    if (grouping && ++count == 3) {
      count = 0;
      if (i > 0) text.insert(0, separator);
    }
  }
  return (n.negative ? "-" : "") + text;
}

// The columns of a grid that hold numbers: the quantity and the sizes of the
// stock, order and result grids; the quantity, sizes, prices, factor and
// priority of the materials table.
bool IsGridFileNumberColumn(const GridData& grid, int col) {
  switch (grid.Tag) {
    case 1: return IsPanNumericColumn(col);
    case 2: return IsOrdNumericColumn(col);
    case 3:
    case 4: return IsResultNumericColumn(col);
    case 5: return IsMaterialNumericColumn(col) || col == gTabMat.MatColPr;
    default: return false;
  }
}

}  // namespace

std::string NumberCellForFile(const std::string& cell) {
  if (SplitNumberText(cell, '\0')) return cell;
  // The grouping of the setting in force, and the blank, which every setting
  // reads as grouping.
  const std::string shown = ThousandsSeparatorText();
  for (const char separator : {shown.empty() ? ' ' : shown[0], ' '})
    if (auto n = SplitNumberText(cell, separator)) return JoinNumberText(*n, {});
  // Any other number with a point means what it reads as now, which another
  // setting would read otherwise ("2.800" is 2,8 under the blank separator):
  // its value goes to the file.
  const std::size_t first = !cell.empty() && cell[0] == '-' ? 1 : 0;
  const bool plain = cell.find('.') != std::string::npos &&
                     std::all_of(cell.begin() + static_cast<std::ptrdiff_t>(first), cell.end(),
                                 [](char c) { return IsDigit(c) || c == '.' || c == ','; });
  double value = 0;
  if (plain && TryParseNum(cell, value, 26) && IsWritableReal(value)) return FormatRealForFile(value);
  return cell;
}

std::string NumberCellFromFile(const std::string& cell) {
  const std::optional<TNumberText> n = SplitStoredNumberText(cell);
  return n ? JoinNumberText(*n, ThousandsSeparatorText()) : cell;
}

void WriteGridFileTo(TextFileWriter& out, const GridData& grid, int keyCol) {
  const int last = GetGridLastFilledRow(grid, keyCol);
  int kept = 0;
  for (int r = 1; r <= last; ++r)
    if (IsNotBlank(grid.Cell(keyCol, r))) ++kept;

  out.Line("21");
  out.Line(std::to_string(kept));
  out.Line(std::to_string(grid.ColCount()));
  out.Line(CleanLine(gDatiCommessa.OrderTitle));
  out.Line(CleanLine(gDatiCommessa.OrderOperator));
  out.Line(FormatRealForFile(gDatiCommessa.OrderDate));
  out.Line(CleanLine(gDatiCommessa.OrderNotes));
  for (int r = 1; r <= last; ++r) {
    if (IsBlank(grid.Cell(keyCol, r))) continue;
    for (int c = 0; c < grid.ColCount(); ++c) {
      const std::string cell = CleanLine(grid.Cell(c, r));
      out.Line(IsGridFileNumberColumn(grid, c) ? NumberCellForFile(cell) : cell);
    }
  }
}

void ReportGridFileNotSaved(const std::string& fileName) { ShowNotSaved(fileName); }

bool SaveGridFile(const GridData& grid, const FilePath& fileName, int keyCol) {
  TextFileWriter out(fileName.With(ResolveArchiveFilePath(fileName.Path())));
  WriteGridFileTo(out, grid, keyCol);
  if (out.Commit()) return true;
  ReportGridFileNotSaved(fileName.Path());
  return false;
}

namespace {

// The lines of the file at the path, and whether it is there; when it could
// not be read, what is said of why beside its name (a link refused).
using GridFileReader =
    std::function<std::optional<std::vector<std::string>>(const FilePath& path, bool& exists, std::string& note)>;

bool LoadGridFileFrom(GridData& grid, const FilePath& fileName, const GridFileReader& read, bool append,
                      int keyCol, bool withOrderData) {
  if (!append) {
    ClearGrid(grid, 0);
    // Nothing loaded still leaves the rows to type in that an empty file
    // gives: a new list is typed in before it is ever saved.
    grid.SetRowCount(1 + kSpareRows);
  }
  if (IsBlank(fileName.Path())) return true;
  const std::string path = ResolveArchiveFilePath(fileName.Path());
  bool exists = true;
  std::string note;
  std::optional<std::vector<std::string>> lines = read(fileName.With(path), exists, note);
  if (!lines) {
    if (!exists) return true;
    ShowErrorTrDetail("Nell'apertura del file: ", path + note);
    return false;
  }
  LineReader in(std::move(*lines));

  // Every missing line of the head is a bad number too: a file cut short
  // must not load as an empty list without a word.
  bool bad = false;
  bool whole = true;
  const std::string version = in.Next(whole);
  const std::int64_t rows = ParseIntFlag(in.Next(whole), bad);
  const std::int64_t cols = ParseIntFlag(in.Next(whole), bad);
  if (version == "21") {
    std::string title = CleanLine(in.Next(whole));
    std::string op = CleanLine(in.Next(whole));
    const double date = ParseNumSciFlag(in.Next(whole), bad);
    // A date the writer could not write back is refused: the one held stays.
    const bool dateKept = !IsWritableReal(date);
    if (dateKept) bad = true;
    std::string notes = CleanLine(in.Next(whole));
    if (withOrderData) {
      gDatiCommessa.OrderTitle = std::move(title);
      gDatiCommessa.OrderOperator = std::move(op);
      if (!dateKept) gDatiCommessa.OrderDate = date;
      gDatiCommessa.OrderNotes = std::move(notes);
    }
  } else if (withOrderData) {
    ReadOrderDataFile();
  }
  if (!whole) bad = true;

  // Counts no grid can have: nothing is loaded, and nothing allocated on
  // their word.
  if (rows < 0 || cols < 0 || rows > kGridFileMaxRows || cols > kGridFileMaxCols || (rows > 0 && cols == 0)) {
    ReportBadNumbersIn(true, path);
    return false;
  }

  // A file shorter than it announces loads the rows it holds (the last one
  // perhaps in part).
  const std::int64_t rowsHeld = cols > 0 ? (static_cast<std::int64_t>(in.Left()) + cols - 1) / cols : 0;
  const std::int64_t rowsRead = std::min(rows, rowsHeld);
  if (rowsRead < rows || (rowsRead > 0 && static_cast<std::int64_t>(in.Left()) < rowsRead * cols)) bad = true;

  const int firstRow = append ? GetGridLastFilledRow(grid, keyCol) + 1 : 1;
  grid.SetRowCount(static_cast<int>(firstRow + rowsRead + kSpareRows));
  const int gridCols = grid.ColCount();
  for (std::int64_t i = 0; i < rowsRead; ++i) {
    const int row = static_cast<int>(firstRow + i);
    for (std::int64_t c = 0; c < cols; ++c) {
      bool ok = true;
      // Read as the writer writes it, so that a loaded grid saves and loads
      // the same.
      std::string text = CleanLine(in.Next(ok));
      if (c >= gridCols) continue;
      if (IsGridFileNumberColumn(grid, static_cast<int>(c))) text = NumberCellFromFile(text);
      grid.CellRef(static_cast<int>(c), row) = std::move(text);
    }
    // Columns the file lacks stay empty.
    for (int c = static_cast<int>(std::min<std::int64_t>(cols, gridCols)); c < gridCols; ++c)
      grid.CellRef(c, row).clear();
  }

  // Old order files kept the colour where the notes are now.
  if (version == "6" && grid.Tag == 2 && cols < gridCols) {
    for (std::int64_t i = 0; i < rowsRead; ++i) {
      const int row = static_cast<int>(firstRow + i);
      grid.CellRef(gColumns.OrdColColour, row) = grid.Cell(gColumns.OrdColNote, row);
      grid.CellRef(gColumns.OrdColNote, row).clear();
    }
  }
  grid.Changed();
  // The file is named: a list cut short must be found and mended.
  ReportBadNumbersIn(bad, path);
  return !bad;
}

}  // namespace

GridData GridCopyApart(const GridData& grid) {
  GridData copy = grid;
  copy.OnLayoutChanged = nullptr;
  copy.OnCellChanged = nullptr;
  copy.OnCurrentChanged = nullptr;
  return copy;
}

void PutGridCells(GridData& grid, const GridData& from) {
  grid.SetSize(from.ColCount(), from.RowCount());
  for (int r = 0; r < from.RowCount(); ++r)
    for (int c = 0; c < from.ColCount(); ++c) grid.CellRef(c, r) = from.Cell(c, r);
  grid.Changed();
  grid.SetCurrent(from.Col(), from.Row());
}

bool LoadGridFile(GridData& grid, const FilePath& fileName, bool append, int keyCol, bool withOrderData) {
  const auto read = [](const FilePath& path, bool& exists, std::string& note) {
    std::optional<std::vector<std::string>> lines = ReadTextLines(path);
    // A link refused is named, even one that leads nowhere.
    exists = lines || !LastRefusedLink().empty() || fs::FileExists(path.Path());
    if (!lines) note = LinkRefusalNote();
    return lines;
  };
  return LoadGridFileFrom(grid, fileName, read, append, keyCol, withOrderData);
}

bool LoadGridFileBytes(GridData& grid, const FilePath& fileName, const TGroupFileRead& file, bool append, int keyCol,
                       bool withOrderData) {
  const auto read = [&](const FilePath&, bool& there, std::string& note) {
    there = file.Exists;
    if (!file.Bytes) note = RefusedLinkNote(file.RefusedLink, file.SeveralNames);
    return file.Bytes ? std::optional<std::vector<std::string>>(TextLinesOf(*file.Bytes)) : std::nullopt;
  };
  return LoadGridFileFrom(grid, fileName, read, append, keyCol, withOrderData);
}

bool LoadGridFileWhole(GridData& grid, const FilePath& fileName, bool append, int keyCol, bool withOrderData) {
  GridData read = GridCopyApart(grid);
  const TgDatiCommessaState orderData = gDatiCommessa;
  if (!LoadGridFile(read, fileName, append, keyCol, withOrderData)) {
    gDatiCommessa = orderData;
    return false;
  }
  PutGridCells(grid, read);
  return true;
}

bool ImportGridFromText(GridData& grid, const FilePath& fileName, bool isOrderGrid) {
  grid.SetRowCount(kSpareRows);
  ClearGrid(grid, 0);
  auto& unread = gGrFile.UnreadImportRows;
  auto& unreadLines = gGrFile.UnreadImportLines;
  unread.clear();
  unreadLines.clear();
  if (IsBlank(fileName.Path())) return false;
  // Access control's files are read by access control alone.
  if (RefusedToRead(fileName.Path())) return false;
  // A folder is what a job file's empty name line gives.
  std::optional<std::vector<std::string>> lines;
  if (!fs::DirectoryExists(fileName.Path())) lines = ReadTextLines(fileName);
  if (!lines) {
    // Another program named it: an empty grid without a word would leave
    // nobody knowing why the job did not run.
    ShowErrorTrDetail("Nell'apertura del file: ", fileName.Path() + LinkRefusalNote());
    return false;
  }

  const bool panel = !gGlobal.LinearMode;
  const int colH = !panel ? -1 : isOrderGrid ? gColumns.OrdColH : gColumns.PanColH;
  const int col6 = isOrderGrid ? gColumns.OrdColRot : gColumns.PanColPr;
  const int col7 = isOrderGrid ? gColumns.OrdColColour : -1;
  const int col8 = isOrderGrid ? gColumns.OrdColNote : gColumns.PanColNote;
  const int fieldCols[8] = {1, 2, 3, 4, colH, col6, col7, col8};

  // The grid grows by 300 rows whenever a row reaches its end; worked out
  // first, so that it grows once.
  const int count = static_cast<int>(std::min<std::size_t>(lines->size(), kGridFileMaxRows));
  int rowCount = kSpareRows;
  for (int row = 1; row <= count; ++row)
    if (row >= rowCount) rowCount = row + kSpareRows;
  grid.SetRowCount(rowCount);

  // A number field (the quantity, a size) that is no number keeps the text
  // the file gave: the row stays whole in the grid and in every copy saved of
  // it, and the file and the row are named. Whether such a row may be used
  // is not for the reader to say. The quantity of an order row must be a
  // whole number: one left empty gets kMissingQuantity, so that the row is
  // kept by every save (rows are saved by their quantity) and read by nobody
  // as a count; one with a fraction keeps its text, never rounded.
  // Blank lines are skipped wherever they are: the rows of the grid follow
  // one another, and a row is named by its line in the file.
  // A quantity of 0 is a row of no pieces and shows as such: a blank cell
  // would be a count nobody gave. A stock row without a quantity stays blank.
  const auto QuantityCell = [](std::int64_t count) { return FormatNum(1, false, static_cast<double>(count)); };
  std::string named;
  const double metresToUnits = GetUnitsPerMetre() * static_cast<double>(gUnits.UnitsFactor);
  int row = 0;
  for (int lineNo = 1; lineNo <= count; ++lineNo) {
    // Taking the first field keeps at most 3000 characters of the rest.
    std::string line = (*lines)[lineNo - 1];
    if (IsBlank(line)) continue;
    ++row;
    std::string badTexts;
    for (int f = 0; f < 8; ++f) {
      std::string field = TakeTokenChar(line, '\t');
      const int col = fieldCols[f];
      if (col < 0) continue;
      bool bad = false;
      std::string read;
      if (f == 2 && isOrderGrid) {
        read = QuantityCell(ParseOrderQuantity(field, bad));
      } else if (f == 2) {
        const std::int64_t count = ParseIntFlag(field, bad);
        if (IsNotBlank(field)) read = QuantityCell(count);
      } else if (f == 3 || f == 4) {
        const double units = std::nearbyint(ParseNumSciFlag(field, bad) * metresToUnits);
        if (!(std::fabs(units) < 9.2e18)) bad = true;
        if (!bad) read = FormatDim(static_cast<TDim>(units));
      } else {
        read = std::move(field);
      }
      if (bad) {
        badTexts += (badTexts.empty() ? "" : ", ") + ("\"" + field + "\"");
        read = f == 2 && IsBlank(field) ? std::string(kMissingQuantity) : std::move(field);
      }
      grid.CellRef(col, row) = std::move(read);
    }
    if (badTexts.empty()) continue;
    unread.push_back(row);
    unreadLines.push_back(lineNo);
    if (unread.size() <= kNamedUnreadRows)
      named += "; " + Translate("riga") + " " + std::to_string(lineNo) + ": " + badTexts;
  }
  grid.Changed();
  if (!unread.empty()) {
    if (unread.size() > kNamedUnreadRows) named += "; ...";
    ShowError(Translate("Dati numerici errati in") + ": " + fileName.Path() + named);
  }
  return true;
}

std::string GetJobNotesText() {
  if (!gSysParams.HeadNotes) return {};
  std::string notes = gDatiCommessa.OrderNotes;
  std::string text;
  for (int n = 0; n < 1001 && !notes.empty(); ++n) text += TakeField(notes) + "\r\n";
  return text;
}

}  // namespace talvem
