/*
 * Tests the interface translation. Translate splits each text into a prefix, a core around its
 * letters and a suffix, then looks the core up in a '|'-separated dictionary file with one column
 * per language, by exact text or by a capital-letter key, and puts the prefix and suffix back. The
 * language comes from a one-line file in the Sys folder, or the Data folder when Sys has none, and
 * sets gInterp.LanguageIndex and the yes letter; with no stored language a dialog hook is asked.
 * The dictionary is read by the first translation after DictNeedsLoading is set, from Altri or
 * else Data, and collect mode appends missing texts to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Columns: Italian, English, Spanish, French, German, custom.
const std::vector<std::string> kDictionary = {
    "Pezzo 1|Piece|Pieza|Pi\xE8" "ce|St\xFC" "ck||",
    "salva|save||||",
    "Apri|Open|Abrir|Ouvrir|\xD6" "ffnen||",
    "Chiudi||Cerrar|",
    "Larghezza",
    "Citt\xE0|city|ciudad|",
    "  Nome  |  Name  |",
};

class Interp : public ::testing::Test {
 protected:
  // Every folder lies in the test's temporary folder; creating Sys also creates its parent Data,
  // so files can be written in all three.
  void SetUp() override {
    const std::string root = tmp_.Path();
    gFolders.DataFolder = root + "Dati/";
    gFolders.SysFolder = root + "Dati/Sys/";
    gFolders.AltriFolder = root + "Altri/";
    fs::CreateDirectories(gFolders.SysFolder);
    fs::CreateDirectories(gFolders.AltriFolder);
  }
  // The language dialog hook is global, and clearing it keeps one test's lambda, which captures
  // local state, from running in the next test.
  void TearDown() override { SetLanguageDialog(nullptr); }

  void WriteDictionary(const std::vector<std::string>& lines) {
    test::WriteBytes(gFolders.AltriFolder + "Dizionario.dat", test::CrLf(lines));
  }
  // The language as the start-up leaves it: stored in the language file and read.
  void UseLanguage(int language) {
    test::WriteBytes(gFolders.SysFolder + "Lingua.dat", test::CrLf({std::to_string(language)}));
    LoadLanguageSetting();
  }
  std::vector<std::string> DictionaryLines() const {
    // A missing file reads as no lines.
    return ReadTextLines(gFolders.AltriFolder + "Dizionario.dat").value_or(std::vector<std::string>{});
  }

  test::TempFolder tmp_;
};

TEST_F(Interp, ItalianShowsEveryTextAsWritten) {
  WriteDictionary(kDictionary);
  UseLanguage(kItalian);
  // In Italian every text, accelerator marks and repeated blanks included, comes back exactly as
  // written.
  for (const char* text : {"&Salva", "Apri", "Salva  &  Apri", "   ", "Pezzo 2"}) EXPECT_EQ(Translate(text), text);
  EXPECT_FALSE(IsTranslationActive());
  EXPECT_TRUE(gInterp.DictNeedsLoading) << "the Italian interface never reads the dictionary";
}

struct TranslateCase {
  const char* name;
  int language;
  std::string text;
  std::string expected;
};

TEST_F(Interp, TranslatesTheCoreAndKeepsPrefixAndSuffix) {
  // 'Pezzo 2' splits into core 'Pezzo' and suffix ' 2'. No entry reads 'Pezzo' exactly, but 'Pezzo
  // 1' has the same key PEZZO, so its column gives 'Piece' and the suffix follows.
  const TranslateCase cases[] = {
      {"accelerator mark dropped, found by key, capital raised", kEnglish, "&Salva", "Save"},
      {"exact entry in small letters", kEnglish, "salva", "save"},
      {"leading blank and trailing colon kept", kEnglish, " Apri: ", " Open: "},
      {"first entry with the same key", kEnglish, "Pezzo 2", "Piece 2"},
      {"small core keeps the capital of the entry", kEnglish, "apri", "Open"},
      {"empty English column gives the Italian core", kEnglish, "(Chiudi)", "(Chiudi)"},
      {"entry with the Italian column only", kEnglish, "Larghezza:", "Larghezza:"},
      {"accent kept in an exact match", kEnglish, "(citt\xE0)", "(city)"},
      {"key without the accent, capital raised", kEnglish, "Citta", "City"},
      {"fields are trimmed", kEnglish, "Nome", "Name"},
      {"no entry: the normalised text", kEnglish, "Salva  &  Apri", "Salva Apri"},
      {"digits only", kEnglish, "12345", "12345"},
      {"dashes only", kEnglish, "----", "----"},
      {"blanks only", kEnglish, "   ", ""},
      {"accelerator on a missing text", kEnglish, "&Esci", "Esci"},
      {"Spanish column", kSpanish, "Chiudi", "Cerrar"},
      {"empty Spanish column", kSpanish, "Salva", "Salva"},
      {"Spanish by key", kSpanish, "Pezzo 2", "Pieza 2"},
      {"German", kGerman, "&Apri ...", "\xD6" "ffnen ..."},
      {"a language with no column", 9, "Apri", "Apri"},
  };
  WriteDictionary(kDictionary);
  // DictNeedsLoading is raised before each case so the dictionary is read again after the language
  // changes.
  for (const auto& c : cases) {
    UseLanguage(c.language);
    gInterp.DictNeedsLoading = true;
    EXPECT_EQ(Translate(c.text), c.expected) << c.name;
  }
}

TEST_F(Interp, AnAbbreviationWrittenWithItsDotIsTranslatedWithTheDot) {
  const TranslateCase cases[] = {
      {"the dot belongs to the Italian word", kEnglish, " Pag.", " Page"},
      {"what follows the dot keeps a blank before it", kEnglish, "Etic. x pag.= ", "Labels per page = "},
      {"a colon follows the word at once", kEnglish, "Pag.:", "Page:"},
      {"a comma follows the word at once", kEnglish, "Pag., ", "Page, "},
      {"the end of a line follows the word at once", kEnglish, "Pag.\r\n", "Page\r\n"},
      {"an ellipsis is no abbreviation dot", kEnglish, "Cod...", "Code..."},
      {"the abbreviation in small letters loses its dot too", kEnglish, "pag.", "Page"},
      {"a number after the dot gets its blank", kEnglish, "Pag.2", "Page 2"},
      {"a translation written as an abbreviation keeps its own dot", kSpanish, "Pag.", "P\xE1g."},
      {"no translation in the column: the dot stays", kFrench, "Pag.", "Pag."},
      {"without the dot the entry is found by its key", kEnglish, "Pag", "Page"},
      {"a dot the entry does not hold stays", kEnglish, "Salva.", "Save."},
      {"Italian as written", kItalian, "Etic. x pag.= ", "Etic. x pag.= "},
  };
  WriteDictionary({"Pag.|Page|P\xE1g.||", "Etic. x pag.|Labels per page|", "Salva|Save|", "Cod.|Code|"});
  // The entry 'Pag.' holds the dot, so a dot after 'Pag' in the text goes with the word, and a
  // letter or digit after it needs a blank: 'Pag.2' gives 'Page 2'. The ellipsis of 'Cod...' and a
  // dot the entry lacks stay in the suffix.
  for (const auto& c : cases) {
    UseLanguage(c.language);
    gInterp.DictNeedsLoading = true;
    EXPECT_EQ(Translate(c.text), c.expected) << c.name;
  }
}

TEST_F(Interp, TheDictionaryIsLoadedByTheFirstActiveTranslation) {
  WriteDictionary(kDictionary);
  UseLanguage(kEnglish);
  EXPECT_TRUE(gInterp.DictNeedsLoading);
  // DictCount 7 counts every line of kDictionary, including the line with the Italian column only.
  EXPECT_EQ(Translate("Apri"), "Open");
  EXPECT_FALSE(gInterp.DictNeedsLoading);
  EXPECT_EQ(gInterp.DictCount, 7);
  // Read once: a change of the file shows only after the next load.
  WriteDictionary({"Apri|Open up|"});
  EXPECT_EQ(Translate("Apri"), "Open");
  // LoadDictionary(false) reads the file again at once.
  LoadDictionary(false);
  EXPECT_EQ(Translate("Apri"), "Open up");
}

TEST_F(Interp, DictionaryFromTheDataFolderWhenAltriHasNone) {
  test::WriteBytes(gFolders.DataFolder + "Dizionario.dat", test::CrLf({"Apri|Open (data)|"}));
  UseLanguage(kEnglish);
  // With false the path falls back to Data while Altri holds no file; with true it names the Altri
  // path even though no file is there.
  EXPECT_EQ(GetDictionaryPath(false), gFolders.DataFolder + "Dizionario.dat");
  EXPECT_EQ(GetDictionaryPath(true), gFolders.AltriFolder + "Dizionario.dat");
  EXPECT_EQ(Translate("Apri"), "Open (data)");

  WriteDictionary({"Apri|Open (altri)|"});
  // Once Altri has a file, that file wins over the one in Data.
  LoadDictionary(false);
  EXPECT_EQ(Translate("Apri"), "Open (altri)");
}

TEST_F(Interp, NoDictionaryShowsItalian) {
  UseLanguage(kEnglish);
  // With no file the accelerator mark is still dropped, and no entries are counted.
  EXPECT_EQ(Translate("&Apri:"), "Apri:");
  EXPECT_EQ(gInterp.DictCount, 0);
}

TEST_F(Interp, OnlyTheFirst4200LinesAreEntries) {
  // kDictCapacity filler lines fill the table, so 'Apri' on the next line never becomes an entry.
  std::vector<std::string> lines(kDictCapacity, "Riempitivo|Filler|");
  lines.push_back("Apri|Open|");
  WriteDictionary(lines);
  UseLanguage(kEnglish);
  EXPECT_EQ(Translate("Apri"), "Apri");
  EXPECT_EQ(gInterp.DictCount, kDictCapacity);
}

TEST_F(Interp, LoadForTheWindowKeepsTheSixColumns) {
  WriteDictionary({"Apri|Open|Abrir|Ouvrir|\xD6" "ffnen|Apri!|extra|", "Chiudi", "", "|Orphan|"});
  UseLanguage(kFrench);
  // With true each line is also kept as six columns: extra fields are cut, short and empty lines
  // are padded with empty strings, and every line counts, the empty one included.
  LoadDictionary(true);
  ASSERT_EQ(gInterp.DictWindowRows.size(), 4u);
  using Row = std::array<std::string, kLanguageColumns>;
  EXPECT_EQ(gInterp.DictWindowRows[0], (Row{"Apri", "Open", "Abrir", "Ouvrir", "\xD6" "ffnen", "Apri!"}));
  EXPECT_EQ(gInterp.DictWindowRows[1], (Row{"Chiudi", "", "", "", "", ""}));
  EXPECT_EQ(gInterp.DictWindowRows[2], Row{});
  EXPECT_EQ(gInterp.DictWindowRows[3], (Row{"", "Orphan", "", "", "", ""}));
  EXPECT_EQ(gInterp.DictCount, 4);
  EXPECT_EQ(Translate("Apri"), "Ouvrir");
  // An entry with no Italian text is never found.
  EXPECT_EQ(Translate("Orphan"), "Orphan");

  // The per-column rows exist only after a load for the window.
  LoadDictionary(false);
  EXPECT_TRUE(gInterp.DictWindowRows.empty());
}

TEST_F(Interp, DictionaryKeys) {
  // Keys keep letters only, in capitals: digits, blanks and signs are dropped, so both spellings
  // give PEZZITOTALE, and text with no letters gives an empty key.
  EXPECT_EQ(MakeDictionaryKey("Pezzi: 12 (totale)"), "PEZZITOTALE");
  EXPECT_EQ(MakeDictionaryKey("PEZZI TOTALE"), "PEZZITOTALE");
  EXPECT_EQ(MakeDictionaryKey("Citt\xE0 \xE8 \xE9 \xEC \xF2 \xF9"), "CITTAEEIOU");
  // Other accented letters are not letters of the key.
  EXPECT_EQ(MakeDictionaryKey("St\xFC" "ck \xC0"), "STCK");
  EXPECT_EQ(MakeDictionaryKey("123 -- ?"), "");
}

TEST_F(Interp, SplitIntoPrefixCoreAndSuffix) {
  struct Case {
    std::string text, prefix, core, suffix;
  } const cases[] = {
      {" Apri: ", " ", "Apri", ": "},
      {"1) Pezzi totali (n.)", "1) ", "Pezzi totali (n", ".)"},
      {"\xE8 ok", "", "\xE8 ok", ""},
      {"12345", "1234", "", "5"},
      {"-", "", "", "-"},
      {"", "", "", ""},
      {"a", "", "a", ""},
  };
  // The prefix runs up to the first letter and the suffix starts after the last letter. With no
  // letter at all, the last character alone is the suffix and the rest is the prefix, as in
  // '12345'.
  for (const auto& c : cases) {
    std::string prefix, core, suffix;
    SplitTextCore(c.text, prefix, core, suffix);
    EXPECT_EQ(prefix, c.prefix) << c.text;
    EXPECT_EQ(core, c.core) << c.text;
    EXPECT_EQ(suffix, c.suffix) << c.text;
  }
}

TEST_F(Interp, PaddedAndJoinedTranslations) {
  WriteDictionary(kDictionary);
  UseLanguage(kEnglish);
  // TranslatePadded adds one blank on each side, in Italian too, and gives an empty string for
  // blank text; TranslateJoin translates both parts and keeps the separator between them.
  EXPECT_EQ(TranslatePadded("Apri"), " Open ");
  EXPECT_EQ(TranslatePadded("  "), "");
  EXPECT_EQ(TranslateJoin("Apri", " / ", "salva"), "Open / save");
  UseLanguage(kItalian);
  EXPECT_EQ(TranslatePadded("Apri"), " Apri ");
}

TEST_F(Interp, LanguageFileSetsTheLanguageAndTheYesLetter) {
  const struct {
    const char* line;
    int language;
    const char* yes;
  } cases[] = {{"1", 1, "S"}, {"2", 2, "Y"}, {"3", 3, "S"}, {"4", 4, "O"}, {"5", 5, "J"}, {"6", 6, "S"}, {" 2 ", 2, "Y"},
               {"9", 9, "S"}};
  // Languages 2, 4 and 5 set 'Y', 'O' and 'J', and every other number read, 9 included, sets 'S'.
  // Blanks around the number are ignored.
  for (const auto& c : cases) {
    test::WriteBytes(gFolders.SysFolder + "Lingua.dat", test::CrLf({c.line}));
    LoadLanguageSetting();
    EXPECT_EQ(gInterp.LanguageIndex, c.language) << c.line;
    EXPECT_EQ(gText.YesLetter, c.yes) << c.line;
  }
}

TEST_F(Interp, LanguageFileFromTheDataFolderWhenSysHasNone) {
  // The copy in the Data folder is read only while Sys has no file.
  test::WriteBytes(gFolders.DataFolder + "Lingua.dat", test::CrLf({"5"}));
  LoadLanguageSetting();
  EXPECT_EQ(gInterp.LanguageIndex, 5);
  test::WriteBytes(gFolders.SysFolder + "Lingua.dat", test::CrLf({"4"}));
  LoadLanguageSetting();
  EXPECT_EQ(gInterp.LanguageIndex, 4);
}

TEST_F(Interp, WritingTheLanguageFileStoresOneLineInSys) {
  gInterp.LanguageIndex = 3;
  // The file holds the language number followed by CRLF.
  ASSERT_TRUE(WriteLanguageFile());
  EXPECT_EQ(test::ReadBytes(gFolders.SysFolder + "Lingua.dat"), "3\r\n");
  gInterp.LanguageIndex = 0;
  LoadLanguageSetting();
  EXPECT_EQ(gInterp.LanguageIndex, 3);
}

TEST_F(Interp, WritingTheLanguageFileIntoAMissingFolderIsReported) {
  gFolders.SysFolder = tmp_.Path() + "Manca/";
  gInterp.LanguageIndex = 2;
  // The failed write returns false and shows one message naming the save.
  EXPECT_FALSE(WriteLanguageFile());
  const auto boxes = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Salvataggio:"), std::string::npos);
}

TEST_F(Interp, WithNoStoredLanguageTheLanguageWindowIsAsked) {
  std::vector<bool> calls;
  SetLanguageDialog([&calls](bool customise) {
    calls.push_back(customise);
    gInterp.LanguageIndex = kEnglish;
    WriteLanguageFile();
    return true;
  });
  const char* const unset[] = {nullptr, "", "abc", "0", "-1"};
  // A missing file, an empty line, a non-number, 0 and −1 all count as no language. The dialog is
  // asked once, without customising, and its choice of kEnglish sets the yes letter 'Y'.
  for (const char* line : unset) {
    fs::DeleteFile(gFolders.SysFolder + "Lingua.dat");
    if (line) test::WriteBytes(gFolders.SysFolder + "Lingua.dat", test::CrLf({line}));
    calls.clear();
    LoadLanguageSetting();
    EXPECT_EQ(calls, std::vector<bool>{false}) << (line ? line : "no file");
    EXPECT_EQ(gInterp.LanguageIndex, kEnglish);
    EXPECT_EQ(gText.YesLetter, "Y");
  }
  // A stored language asks nothing.
  calls.clear();
  // The last pass left a file written by the dialog, so this load finds a language.
  LoadLanguageSetting();
  EXPECT_TRUE(calls.empty());
}

TEST_F(Interp, WithoutTheLanguageWindowTheInterfaceStaysItalian) {
  // No dialog hook is set, so the language stays −1, the yes letter stays 'S', and Translate
  // returns the text untouched, '&' included.
  LoadLanguageSetting();
  EXPECT_EQ(gInterp.LanguageIndex, -1);
  EXPECT_EQ(gText.YesLetter, "S");
  EXPECT_EQ(Translate("&Apri"), "&Apri");
}

TEST_F(Interp, CollectModeAddsMissingTextsToTheDictionary) {
  WriteDictionary({"Apri|Open|"});
  gInterp.DeveloperSwitch = true;
  // The developer switch with Italian turns on collect mode, and unlike plain Italian that counts
  // as active translation.
  UseLanguage(kItalian);
  EXPECT_TRUE(gInterp.CollectMode);
  EXPECT_TRUE(IsTranslationActive());

  // The core 'Nuova voce', without the accelerator, blanks and colon, is appended to the file as a
  // new line and counted.
  EXPECT_EQ(Translate(" Nuova &voce: "), " Nuova voce: ");
  EXPECT_EQ(gInterp.DictCount, 2);
  EXPECT_EQ(Translate("Nuova voce"), "Nuova voce");  // found now, not collected again
  EXPECT_EQ(Translate("Apri"), "Apri");               // the Italian column
  EXPECT_EQ(Translate("Button1"), "Button1");         // component names are not collected
  EXPECT_EQ(DictionaryLines(), (std::vector<std::string>{"Apri|Open|", "Nuova voce"}));
  EXPECT_EQ(gInterp.DictCount, 2);
}

TEST_F(Interp, CollectModeIsOffWithoutTheDeveloperSwitch) {
  // Without the switch a missing text is shown untranslated and the file is left as it was.
  WriteDictionary({"Apri|Open|"});
  UseLanguage(kEnglish);
  EXPECT_FALSE(gInterp.CollectMode);
  EXPECT_EQ(Translate("Nuova voce"), "Nuova voce");
  EXPECT_EQ(DictionaryLines(), std::vector<std::string>{"Apri|Open|"});
}

TEST_F(Interp, CollectableTexts) {
  // Names shaped like components (Label12, TabSheet_Dati, Bitbtn2, Editor, JvSpin, Stringgrid_pan)
  // are refused, and so is blank text. 'La lastra', which holds the singular panel word set here
  // apart from case, is refused too, while 'Le lastre' is kept with the plural set to a blank.
  gSysParams.PanelWordUserSg = "Lastra";
  gSysParams.PanelWordUserPl = " ";
  const struct {
    const char* text;
    bool collectable;
  } cases[] = {{"Nuova voce", true},   {"  ", false},          {"Label12", false}, {"TabSheet_Dati", false},
               {"Bitbtn2", false},     {"un pulsante", true},  {"Modifica", true}, {"Editor", false},
               {"La lastra", false}, {"Le lastre", true},   {"JvSpin", false},      {"Stringgrid_pan", false}};
  for (const auto& c : cases) EXPECT_EQ(IsCollectableText(c.text), c.collectable) << c.text;
}

TEST_F(Interp, ACollectedTextBeyondTheCapacityIsReportedAndStillAppended) {
  WriteDictionary(std::vector<std::string>(kDictCapacity, "Riempitivo"));
  gInterp.DeveloperSwitch = true;
  UseLanguage(kItalian);
  // With the table full, the text is still returned and written to the file but not counted, and
  // one error message is shown.
  EXPECT_EQ(Translate("Nuova voce"), "Nuova voce");
  EXPECT_EQ(gInterp.DictCount, kDictCapacity);
  const auto boxes = ui::Scripted().Texts(ui::Shown::kMessage);
  EXPECT_EQ(boxes, std::vector<std::string>{"ERRORE: Superata capienza Dizionario"});
  const auto lines = DictionaryLines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kDictCapacity) + 1);
  EXPECT_EQ(lines.back(), "Nuova voce");
}

}  // namespace
}  // namespace talvem
