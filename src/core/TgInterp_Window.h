#pragma once
// The work of the language and dictionary window "Interprete" on its grids:
// the choice of the interface language, the dictionary grid (a heading row
// and one row per entry, columns "N." and the six languages), the customising
// grid (row number, Italian text, text of the interface language), the memo
// exchange with an outside translator, the developer tools and the saving of
// the dictionary file. The window itself is core/ui/TgInterp.h.
#include <array>
#include <string>
#include <vector>

#include "core/TgInterp.h"
#include "platform/base/GridData.h"
#include "platform/base/FilePath.h"
#include "platform/base/UnitState.h"

namespace talvem {

// The dictionary grids: "N." and the six language columns, heading and 4200 entries.
inline constexpr int kDictGridCols = 1 + kLanguageColumns;
inline constexpr int kDictGridRows = kDictCapacity + 1;
inline constexpr int kCustomiseGridCols = 3;
// The second dictionary of the developer tools, in AltriFolder.
inline constexpr const char* kSecondDictionaryName = "Dizionario2.dat";

struct TgInterpWindowState {
  bool LanguageWindowCustomise = false;  // the flag of the call
  bool LanguageConfirmed = false;        // the window was closed with "OK"
  int LanguageAtOpening = -1;
};
TALVEM_UNIT_STATE(TgInterpWindowState, gInterpWindow);

// --- The language page

// What the window shows in one language: its caption, the page caption, the
// six languages, "OK" and the cancel button.
struct TLanguageCaptions {
  std::string Window;
  std::string Page;
  std::array<std::string, kLanguageColumns> Languages;
  std::string Ok;
  std::string Cancel;
};
// Captions in the language of a radio button (1 to 6); Italian for any
// other value and for the custom language.
TLanguageCaptions LanguageWindowCaptions(int language);
// The radio button checked for a language: itself for 2 to 6, else Italian.
int LanguageButtonOf(int languageIndex);
// "OK": stores the language (the language file), reloads the dictionary in
// it and marks the window confirmed.
void ConfirmLanguage(int language);
// After the window closed: a confirmed change away from a language other
// than Italian needs a restart, which the user is told.
bool NeedsRestartAfterLanguageChange(int languageAtOpening, int languageNow, bool confirmed);

// --- Grids

// The dictionary grid at its size with its headings, every entry empty.
void PrepareDictionaryGrid(GridData& grid);
// The dictionary as the last LoadDictionary(true) kept it (DictWindowRows)
// into a prepared grid: row r holds the number r and the six columns.
void FillDictionaryGrid(GridData& grid);
// As many rows as the dictionary grid: the number, the Italian text and the
// text in the column of the interface language (row 0 included).
void FillCustomiseGrid(const GridData& dictionary, GridData& customise);
// "Riga " + row + " / " + DictCount.
std::string DictRowCounterText(int row);
// " Testo 1 (" + lines + ") " and " Testo 2 (" + lines + ") ".
std::string MemoCaption(int memo, int lineCount);

// --- The customising page

// "Salva": the texts of the right-hand column back into the dictionary
// grid's column of the interface language.
void StoreCustomiseColumn(const GridData& customise, GridData& dictionary);
// "Azzera" and "Copy 1->2" (rows 1 onward), after the user confirmed.
bool ClearCustomiseColumn(GridData& customise);
bool CopyItalianToCustomise(GridData& customise);

// Writes the dictionary grid to the dictionary file (AltriFolder), keeping
// the file it replaces as "Dizionario.Sv" + a random digit: rows 1 to the
// last with an Italian text, those without one left out, in grid order or
// sorted by the Italian text upper-cased (equal texts in grid order); each
// row its six columns closed by "|". A file that cannot be written is
// reported and left as it was. The loaded dictionary is not touched.
bool SaveDictionary(const GridData& dictionary, bool sorted);

// --- The memo page

// The same block size moved forward or back.
void NextMemoRange(int& from, int& to);
void PreviousMemoRange(int& from, int& to);
// "Importa": the Italian texts of rows from .. to, rows outside the grid skipped.
std::vector<std::string> ImportMemoTexts(const GridData& customise, int from, int to);
// "Esporta": one line per row into the right-hand column, from row from on,
// while lines remain and rows up to to.
void ExportMemoTexts(const std::vector<std::string>& lines, GridData& customise, int from, int to);
// The lines of a memo's text; a final line break opens no further line.
std::vector<std::string> MemoLines(const std::string& text);

// --- The developer pages

// "Ordina": the dictionary file sorted by its lines without regard to case
// and written back; false after an error message when it cannot be written.
bool SortDictionaryFile();
// The last row whose Italian text is not blank (0 when none).
int LastDictionaryRow(const GridData& grid);
// Copies the Italian column into the custom column of every row.
void CopyItalianToCustomColumn(GridData& dictionary);
// "Duplicati": later rows with the same Italian text (trimmed, blanks
// collapsed) are deleted; later rows with only the same key after the user
// said OK. Returns how many were deleted.
int DeleteDuplicateEntries(GridData& dictionary);
// "Leggi Diz2": empties the second grid and reads the file (a bare name in
// AltriFolder) into it, each new Italian text once. Returns the rows read.
int ReadSecondDictionary(const FilePath& fileName, GridData& second);
// "Merge 1 in 2": the translations of the main grid's matching rows (same
// Italian text, else same key) copied into the second grid.
int MergeMainIntoSecond(const GridData& dictionary, GridData& second);
// "Merge 2 in 1": the entries of the second grid whose Italian text the main
// grid lacks, added after its last entry while there is room.
int MergeSecondIntoMain(const GridData& second, GridData& dictionary);
// "Copy 2 in 1": the main grid replaced by the second grid's entries, without gaps.
int CopySecondIntoMain(const GridData& second, GridData& dictionary);
// "DFT( Diz2 )": the English column of the second grid from Translate of its Italian texts.
void TranslateSecondDictionary(GridData& second);
// "Ordina Diz": as "Ordina" for a column of 1 or less (then true when the
// file was rewritten and the window must reload); otherwise the main grid
// sorted by that column.
bool SortDictionaryByColumn(GridData& dictionary, int column);
// Copies columns 2 onward of a main row into a row of the second grid.
void CopyDictionaryRow(const GridData& dictionary, int mainRow, GridData& second, int secondRow);

}  // namespace talvem
