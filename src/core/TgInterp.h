#pragma once
// Translation of the user-interface texts. Every caption and message is
// written in Italian and passes through Translate before it is shown; in any
// other interface language the text is looked up in the dictionary, whose
// entries hold the same text in six language columns.
//
// "Lingua.dat" holds the interface language (one line, 1 to 6); it is read
// from SysFolder, else from DataFolder, and written to SysFolder.
// "Dizionario.dat" holds one entry per line, the six columns each closed by
// "|" (Italian, English, Spanish, French, German, custom); it is read from
// AltriFolder, else from DataFolder, and written to AltriFolder.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/UnitState.h"

namespace talvem {

inline constexpr int kDictCapacity = 4200;
inline constexpr int kLanguageColumns = 6;
inline constexpr const char* kLanguageFileName = "Lingua.dat";
inline constexpr const char* kDictionaryFileName = "Dizionario.dat";

enum TLanguage { kItalian = 1, kEnglish = 2, kSpanish = 3, kFrench = 4, kGerman = 5, kCustomLanguage = 6 };

struct TgInterpState {
  // 1 Italiano, 2 Inglese, 3 Spagnolo, 4 Francese, 5 Tedesco,
  // 6 Personalizzata; -1 while no language has been stored. It is also the
  // dictionary column of the language.
  int LanguageIndex = -1;
  // What the first reading of the language file in this run of the program
  // gave, before any window asked for a language: the start's reading, which
  // tells whether this is the first start (0 or less: no language). Later
  // readings (the dictionary's) leave it; nullopt before the first.
  std::optional<int> LanguageIndexAtStart;
  // The developer switch, off in normal use: it turns on CollectMode and the
  // developer pages of the language window.
  bool DeveloperSwitch = false;
  // Texts missing from the dictionary are added to it (and to its file).
  bool CollectMode = false;

  // The dictionary: entry i holds the Italian text, its key and the text of
  // the interface language; DictCount entries are in use.
  std::vector<std::string> DictItalian;
  std::vector<std::string> DictKey;
  std::vector<std::string> DictText;
  int DictCount = 0;
  bool DictNeedsLoading = true;
  // The six columns of every entry, kept by a load for the language window.
  std::vector<std::array<std::string, kLanguageColumns>> DictWindowRows;

  // Set while the full-dictionary error is being reported, so that the texts
  // of that report are not collected in their turn.
  bool ReportingFull = false;
};
TALVEM_UNIT_STATE(TgInterpState, gInterp);

// --- Translation

// The text in the interface language; with Italian (and collect mode off) the
// text as written.
std::string Translate(const std::string& text);
// " " + Translate(text) + " ", or the empty text for a blank text (group captions).
std::string TranslatePadded(const std::string& text);
// Translate(a) + separator + Translate(b); the separator as given.
std::string TranslateJoin(const std::string& a, const std::string& separator, const std::string& b);
// True in collect mode or when the interface language is not Italian.
bool IsTranslationActive();

// The leading and trailing non-letters of a text and what lies between them.
// The prefix never takes the last character.
void SplitTextCore(const std::string& text, std::string& prefix, std::string& core, std::string& suffix);
// The text without accents, reduced to the letters A to Z and upper-cased
// ("Pezzi: 12 (totale)" gives "PEZZITOTALE").
std::string MakeDictionaryKey(const std::string& text);
// False for an empty text, a component name or a text holding the user's own
// stock word: such texts are not collected.
bool IsCollectableText(const std::string& text);

// --- Language

// "Y" for English, "O" for French, "J" for German, "S" for every other value.
std::string YesLetterOf(int languageIndex);
// Reads the language file; when no language is stored, asks for it through
// the language window. Sets CollectMode and the yes letter.
void LoadLanguageSetting();
// Writes LanguageIndex as the only line of the language file in SysFolder.
// False (after an error message) when the file could not be written.
bool WriteLanguageFile();
// The language file to read: SysFolder's when it exists, else DataFolder's.
std::string GetLanguageFilePath();

// The language window (choice of the language, or with customise the editing
// of the translations); true when the user confirmed it. The windows library
// installs it; without it no language can be chosen and false is returned.
bool ShowLanguageDialog(bool customise);
void SetLanguageDialog(std::function<bool(bool customise)> dialog);

// --- Dictionary

// AltriFolder's dictionary when it exists or when writing, else DataFolder's.
std::string GetDictionaryPath(bool forWriting);
// Reads the language, then the dictionary (its first 4200 lines). With
// toWindow the six columns of every entry are also kept in DictWindowRows.
void LoadDictionary(bool toWindow);
// Appends the text as one line to the dictionary file, creating it when missing.
void AppendDictionaryLine(const std::string& text);
// The text and every translation the dictionary file gives it, in whatever
// language and whatever the interface language (entries found as Translate
// finds them, by the text or its key).
std::vector<std::string> TranslationsInEveryLanguage(const std::string& italian);

}  // namespace talvem
