/*
 * Backs the pages of the language window: the captions and confirmation of the language page, the
 * dictionary and customising grids, the memo page, and developer tools that sort, deduplicate and
 * merge dictionaries. The dictionary grid keeps headings in row 0, row numbers in column 0 and the
 * six languages in columns 1 to 6, so a grid column equals a language index. The customising grid
 * holds the number, the Italian text and the interface language's text in columns 0 to 2.
 * FillDictionaryGrid needs LoadDictionary(true) to have filled gInterp.DictWindowRows first.
 * FillCustomiseGrid reads the filled dictionary grid, and StoreCustomiseColumn copies column 2
 * back before SaveDictionary writes the file.
 */
#include "core/TgInterp_Window.h"

#include <algorithm>
#include <numeric>

#include "core/TgGlinou.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOrdina.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Random.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

// Grid column numbers. They equal the language indices because column 0 holds the row numbers.
constexpr int kItalianCol = 1;
constexpr int kEnglishCol = 2;
constexpr int kCustomCol = kLanguageColumns;

// Row 0 captions, one per grid column with the number column first; they are set without
// Translate.
const char* const kDictHeadings[kDictGridCols] = {"N.",       "Italiano", "Inglese",       "Spagnolo",
                                                   "Francese", "Tedesco",  "Personalizzata"};

int LastGridRow(const GridData& grid) { return grid.RowCount() - 1; }

// The Italian text as the duplicate search compares it.
std::string PlainItalian(const std::string& text) { return CollapseBlanks(TrimText(text)); }

// The first row 1 .. last whose Italian text equals text, else whose key
// equals key; 0 when none.
int FindDictionaryRow(const GridData& grid, const std::string& text, const std::string& key, int last) {
  // The exact pass runs over every row before the key pass, so an exact "Pezzi" further down wins
  // over an earlier "pezzi:" that only shares the key.
  for (int r = 1; r <= last; ++r)
    if (grid.Cell(kItalianCol, r) == text) return r;
  for (int r = 1; r <= last; ++r)
    if (MakeDictionaryKey(grid.Cell(kItalianCol, r)) == key) return r;
  return 0;
}

}  // namespace

// --- The language page

TLanguageCaptions LanguageWindowCaptions(int language) {
  // The texts are fixed per language and do not pass through Translate. Any value but 2 to 5,
  // including Italian, 6 and -1, gives the Italian set.
  switch (language) {
    case kEnglish:
      return {"Personalize Program",
              "Language",
              {"Italian", "English", "Spanish", "French", "German", "Custom"},
              "OK",
              "Cancel"};
    case kSpanish:
      return {"Personaliza Programa",
              "Idioma",
              {"Italiano", "Inglés"_cp, "Español"_cp, "Francés"_cp, "Alemán"_cp, "Personalizado"},
              "OK",
              "Annula"};
    case kFrench:
      return {"Personnaliser Programme",
              "Langue",
              {"Italien", "Anglais", "Espagnol", "Français"_cp, "Allemand", "Personnalisé"_cp},
              "OK",
              "Annule"};
    case kGerman:
      return {"Passen Programm",
              "Sprache",
              {"Italienisch", "Englisch", "Spanisch", "Französisch"_cp, "Deutsch", "Benutzerdefinierte"},
              "OK",
              "Bricht"};
    default:
      return {"Personalizza Programma",
              "Lingua",
              {"Italiano", "Inglese", "Spagnolo", "Francese", "Tedesco", "Personalizzata"},
              "OK",
              "Annulla"};
  }
}

int LanguageButtonOf(int languageIndex) {
  // LanguageButtonOf(-1) and LanguageButtonOf(9) give 1; LanguageButtonOf(4) gives 4.
  return languageIndex >= kEnglish && languageIndex <= kCustomLanguage ? languageIndex : kItalian;
}

void ConfirmLanguage(int language) {
  // The file must be written before LoadDictionary, because the load reads the language again from
  // the files. If writing fails, the reload brings back whatever language the files still hold.
  gInterp.LanguageIndex = LanguageButtonOf(language);
  WriteLanguageFile();
  LoadDictionary(false);
  gInterpWindow.LanguageConfirmed = true;
}

// Opened in English (2) and confirmed in French, the result is true. Opened in Italian or with no
// language (-1), the result is never true.
bool NeedsRestartAfterLanguageChange(int languageAtOpening, int languageNow, bool confirmed) {
  // From Italian the texts the windows keep are still Italian and translate anew.
  return confirmed && languageAtOpening > kItalian && languageNow != languageAtOpening;
}

// --- Grids

void PrepareDictionaryGrid(GridData& grid) {
  grid.SetSize(kDictGridCols, kDictGridRows);
  // Clearing first leaves no text from an earlier fill. Row 0 then takes the headings, and column
  // 0 the numbers 1 up to the last row.
  grid.ClearAll();
  for (int c = 0; c < kDictGridCols; ++c) grid.SetCell(c, 0, kDictHeadings[c]);
  for (int r = 1; r < kDictGridRows; ++r) grid.CellRef(0, r) = std::to_string(r);
  grid.Changed();
}

void FillDictionaryGrid(GridData& grid) {
  PrepareDictionaryGrid(grid);
  const auto& rows = gInterp.DictWindowRows;
  // Entry i goes to row i + 1, and its column c to grid column c + 1, after the number column; at
  // most kDictCapacity entries are shown.
  const int n = std::min<int>(static_cast<int>(rows.size()), kDictCapacity);
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < kLanguageColumns; ++c) grid.CellRef(c + 1, i + 1) = rows[i][c];
  grid.Changed();
}

void FillCustomiseGrid(const GridData& dictionary, GridData& customise) {
  // Row 0 is copied too, so for a language of 1 to 6 the columns show the Italian heading and that
  // language's heading.
  customise.SetSize(kCustomiseGridCols, dictionary.RowCount());
  const int own = gInterp.LanguageIndex;
  for (int r = 0; r < dictionary.RowCount(); ++r) {
    customise.CellRef(0, r) = std::to_string(r);
    customise.CellRef(1, r) = dictionary.Cell(kItalianCol, r);
    // A language beyond the six columns has none: Cell gives an empty text.
    customise.CellRef(2, r) = dictionary.Cell(own >= kItalian ? own : kDictGridCols, r);
  }
  customise.Changed();
}

// Gives, for example, "Riga 12 / 1830": the total is the entries loaded, not the grid rows.
std::string DictRowCounterText(int row) {
  return "Riga " + std::to_string(row) + " / " + std::to_string(gInterp.DictCount);
}

// Memo 2 holding 40 lines gives " Testo 2 (40) ", with the blanks included.
std::string MemoCaption(int memo, int lineCount) {
  return " Testo " + std::to_string(memo) + " (" + std::to_string(lineCount) + ") ";
}

// --- The customising page

void StoreCustomiseColumn(const GridData& customise, GridData& dictionary) {
  const int own = gInterp.LanguageIndex;
  // Nothing is stored without an interface language of 1 to 6; row 0, the headings, is never
  // copied back.
  if (own < kItalian || own > kLanguageColumns) return;
  const int n = std::min(customise.RowCount(), dictionary.RowCount());
  for (int r = 1; r < n; ++r) dictionary.CellRef(own, r) = customise.Cell(2, r);
  dictionary.Changed();
}

bool ClearCustomiseColumn(GridData& customise) {
  // Declining leaves the grid as it was and returns false; the heading row is always kept.
  if (!ConfirmYesTr("Confermi l’azzeramento di tutti i valori contenuti nella colonna di destra?"_cp))
    return false;
  for (int r = 1; r < customise.RowCount(); ++r) customise.CellRef(2, r).clear();
  customise.Changed();
  return true;
}

bool CopyItalianToCustomise(GridData& customise) {
  // The same confirmation rule applies; each row's column 2 takes its Italian text.
  if (!ConfirmYesTr("Confermi la copia della colonna di sinistra nella colonna di destra?")) return false;
  for (int r = 1; r < customise.RowCount(); ++r) customise.CellRef(2, r) = customise.Cell(1, r);
  customise.Changed();
  return true;
}

bool SaveDictionary(const GridData& dictionary, bool sorted) {
  const std::string path = GetDictionaryPath(true);
  // Ten rotating backups.
  CopyFileChecked(path, SetFileExt(path, "Sv" + std::to_string(Random(10))));

  // Only rows up to the last non-blank Italian text are written, and blank Italian rows in between
  // are dropped, so saving packs the entries.
  std::vector<int> rows;
  const int last = LastDictionaryRow(dictionary);
  for (int r = 1; r <= last; ++r)
    if (IsNotBlank(dictionary.Cell(kItalianCol, r))) rows.push_back(r);
  if (sorted) {
    // keys is indexed by grid row, hence last + 1 slots. The stable sort keeps rows with the same
    // upper-cased Italian text in grid order.
    std::vector<std::string> keys(static_cast<std::size_t>(last) + 1);
    for (int r : rows) keys[r] = UpperText(TrimText(dictionary.Cell(kItalianCol, r)));
    std::stable_sort(rows.begin(), rows.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
  }

  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (int r : rows) {
    std::string line;
    // Columns 1 to 6 make the line; the row number in column 0 is not saved.
    for (int c = 1; c <= kLanguageColumns; ++c) line += MakeField(CleanLine(dictionary.Cell(c, r)));
    lines.push_back(std::move(line));
  }
  // When writing fails, ShowNotSaved reports the path and false is returned.
  if (WriteTextLines(path, lines)) return true;
  ShowNotSaved(path);
  return false;
}

// --- The memo page

void NextMemoRange(int& from, int& to) {
  // Moves the range forward by its own length: 1..50 becomes 51..100.
  const int oldFrom = from;
  from = to + 1;
  to = to + from - oldFrom;
}

void PreviousMemoRange(int& from, int& to) {
  // Moves the range back by its own length: 51..100 becomes 1..50. from can fall below 0, and
  // ImportMemoTexts clamps it.
  const int oldTo = to;
  to = from - 1;
  from = to + from - oldTo;
}

std::vector<std::string> ImportMemoTexts(const GridData& customise, int from, int to) {
  std::vector<std::string> lines;
  // Rows past the end of the grid are not read, so the list can be shorter than the range.
  for (int r = std::max(from, 0); r <= to && r < customise.RowCount(); ++r) lines.push_back(customise.Cell(1, r));
  return lines;
}

void ExportMemoTexts(const std::vector<std::string>& lines, GridData& customise, int from, int to) {
  std::size_t next = 0;
  // Line k goes to row from + k. A row outside the grid still uses up its line, so the lines stay
  // aligned with the rows.
  for (int r = from; r <= to && next < lines.size(); ++r, ++next)
    if (r >= 0 && r < customise.RowCount()) customise.CellRef(2, r) = lines[next];
  customise.Changed();
}

std::vector<std::string> MemoLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // CR, LF and CRLF each end a line. A final piece is kept only when it is not empty, so
    // "a\r\nb\r\n" gives two lines and "a\n\nb" gives three.
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// --- The developer pages

bool SortDictionaryFile() {
  // A missing file sorts as empty and is written as an empty file. Whole lines are compared
  // upper-cased, so the Italian column leads the order. The reading path and the writing path can
  // be different files.
  std::vector<std::string> lines = ReadTextLines(GetDictionaryPath(false)).value_or(std::vector<std::string>{});
  std::vector<std::string> keys(lines.size());
  std::transform(lines.begin(), lines.end(), keys.begin(), [](const std::string& s) { return UpperText(s); });
  std::vector<std::size_t> order(lines.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<std::string> sorted;
  sorted.reserve(lines.size());
  for (std::size_t i : order) sorted.push_back(std::move(lines[i]));
  const std::string path = GetDictionaryPath(true);
  if (WriteTextLines(path, sorted)) return true;
  ShowNotSaved(path);
  return false;
}

int LastDictionaryRow(const GridData& grid) {
  // Zero when every Italian cell below the headings is blank.
  for (int r = LastGridRow(grid); r >= 1; --r)
    if (IsNotBlank(grid.Cell(kItalianCol, r))) return r;
  return 0;
}

void CopyItalianToCustomColumn(GridData& dictionary) {
  // Every row but the headings is copied, blank ones too.
  for (int r = 1; r < dictionary.RowCount(); ++r) dictionary.CellRef(kCustomCol, r) = dictionary.Cell(kItalianCol, r);
  dictionary.Changed();
}

int DeleteDuplicateEntries(GridData& dictionary) {
  int last = LastDictionaryRow(dictionary);
  // The compared forms of every row, kept in step with the deletions.
  std::vector<std::string> plain(static_cast<std::size_t>(last) + 1), keys(plain.size());
  for (int r = 1; r <= last; ++r) {
    plain[r] = PlainItalian(dictionary.Cell(kItalianCol, r));
    keys[r] = MakeDictionaryKey(plain[r]);
  }
  // plain and keys are erased at the same index as the grid row, so index r keeps describing the
  // row that now sits at r.
  const auto remove = [&](int r) {
    DeleteGridRow(dictionary, 1, r, true, 0);
    plain.erase(plain.begin() + r);
    keys.erase(keys.begin() + r);
    --last;
  };

  int deleted = 0;
  for (int i = 1; i <= last; ++i) {
    if (plain[i].empty()) continue;
    // j only advances when nothing was removed, since the next row has moved up into j. Identical
    // trimmed texts are dropped without asking; texts that differ but share a key, such as
    // "Pezzi:" and "Pezzi", need the user's OK.
    for (int j = i + 1; j <= last;) {
      bool drop = false;
      if (plain[j] == plain[i]) {
        drop = true;
      } else if (!plain[j].empty() && keys[j] == keys[i]) {
        drop = ui::Current().ConfirmOk(Translate("Confermi cancellazione frase duplicata?") + "\r\n" +
                                       dictionary.Cell(kItalianCol, i) + "\r\n" + dictionary.Cell(kItalianCol, j));
      }
      if (drop) {
        remove(j);
        ++deleted;
      } else {
        ++j;
      }
    }
  }
  dictionary.Changed();
  return deleted;
}

int ReadSecondDictionary(const FilePath& fileName, GridData& second) {
  PrepareDictionaryGrid(second);
  // The trimmed name is resolved with GetAltriFilePath. Without a file the grid stays prepared and
  // empty, and 0 is returned.
  const auto lines = ReadTextLines(fileName.With(GetAltriFilePath(TrimText(fileName.Path()))));
  int count = 0;
  if (!lines) return count;
  for (const std::string& line : *lines) {
    if (count >= kDictCapacity) break;
    std::string rest = line;
    // Only the first row of each Italian text is kept: repeats and blank Italian fields are
    // skipped, reading stops after kDictCapacity texts, and fields past the sixth column are
    // dropped.
    const std::string text = CollapseBlanks(TrimText(TakeToken(rest, "|")));
    if (text.empty()) continue;
    bool known = false;
    for (int r = 1; r <= count && !known; ++r) known = second.Cell(kItalianCol, r) == text;
    if (known) continue;
    ++count;
    second.CellRef(kItalianCol, count) = text;
    for (int c = kItalianCol + 1; !rest.empty(); ++c) {
      std::string field = TrimText(TakeToken(rest, "|"));
      if (c <= kLanguageColumns) second.CellRef(c, count) = std::move(field);
    }
  }
  second.Changed();
  return count;
}

int MergeMainIntoSecond(const GridData& dictionary, GridData& second) {
  const int last = LastDictionaryRow(dictionary);
  int merged = 0;
  // Each row of the second dictionary whose Italian text is found in the main one, exactly or by
  // key, gets columns 2 to 6 from it, blank ones included; the count is of the rows matched.
  for (int r = 1; r < std::min(second.RowCount(), kDictCapacity); ++r) {
    const std::string& text = second.Cell(kItalianCol, r);
    if (text.empty()) continue;
    const int found = FindDictionaryRow(dictionary, text, MakeDictionaryKey(text), last);
    if (found == 0) continue;
    for (int c = kItalianCol + 1; c <= kLanguageColumns; ++c) second.CellRef(c, r) = dictionary.Cell(c, found);
    ++merged;
  }
  second.Changed();
  return merged;
}

int MergeSecondIntoMain(const GridData& second, GridData& dictionary) {
  // Appended rows raise last, so a text repeated in the second dictionary is added once. Matching
  // here is exact only, so a text that shares only its key is added as a new entry.
  int last = LastDictionaryRow(dictionary);
  int merged = 0;
  for (int r = 1; r < second.RowCount(); ++r) {
    const std::string& text = second.Cell(kItalianCol, r);
    if (text.empty()) continue;
    bool known = false;
    for (int m = 1; m <= last && !known; ++m) known = dictionary.Cell(kItalianCol, m) == text;
    if (known) continue;
    if (last + 1 >= dictionary.RowCount()) break;  // the dictionary is full
    ++last;
    for (int c = kItalianCol; c <= kLanguageColumns; ++c) dictionary.CellRef(c, last) = second.Cell(c, r);
    ++merged;
  }
  dictionary.Changed();
  return merged;
}

int CopySecondIntoMain(const GridData& second, GridData& dictionary) {
  // The main grid is cleared first; then the non-blank rows of the second dictionary are packed
  // from row 1 until the main grid's rows run out.
  ClearGridFrom(dictionary, 1, 1);
  int copied = 0;
  for (int r = 1; r < second.RowCount() && copied + 1 < dictionary.RowCount(); ++r) {
    if (IsBlank(second.Cell(kItalianCol, r))) continue;
    ++copied;
    for (int c = kItalianCol; c <= kLanguageColumns; ++c) dictionary.CellRef(c, copied) = second.Cell(c, r);
  }
  dictionary.Changed();
  return copied;
}

void TranslateSecondDictionary(GridData& second) {
  // Translate uses the loaded dictionary and the interface language, so column 2 takes that
  // language's text, not necessarily English. With Italian and collect mode off it gets the text
  // unchanged, and in collect mode missing texts are collected.
  for (int r = 1; r < second.RowCount(); ++r) {
    const std::string& text = second.Cell(kItalianCol, r);
    if (!text.empty()) second.CellRef(kEnglishCol, r) = Translate(text);
  }
  second.Changed();
}

bool SortDictionaryByColumn(GridData& dictionary, int column) {
  // Column 1 or below sorts the dictionary file, not the grid, and returns that result; any other
  // column sorts the grid rows and returns false.
  if (column <= kItalianCol) return SortDictionaryFile();
  SortGridRows(dictionary, column, 1, true, false, kItalianCol, 1);
  return false;
}

void CopyDictionaryRow(const GridData& dictionary, int mainRow, GridData& second, int secondRow) {
  // Out-of-range rows are ignored. The second dictionary's row keeps its Italian text and takes
  // columns 2 to 6.
  if (mainRow < 1 || mainRow >= dictionary.RowCount() || secondRow < 1 || secondRow >= second.RowCount()) return;
  for (int c = kItalianCol + 1; c <= kLanguageColumns; ++c) second.SetCell(c, secondRow, dictionary.Cell(c, mainRow));
}

}  // namespace talvem
