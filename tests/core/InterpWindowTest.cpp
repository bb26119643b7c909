/*
 * Checks the dictionary window code of the interpreter against real files in a temporary folder.
 * It covers saving the grid to Dizionario.dat with a backup and a refusal of links, choosing the
 * interface language, the customise grid and its memo ranges, removing duplicates, merging a
 * second dictionary and sorting. Each test goes through the fixture, which points the global
 * gFolders at fresh folders first. The helpers fill a grid whose row 0 holds captions and whose
 * column 0 holds row numbers, with Italian in column 1 and the other languages after it. Results
 * are read back from files, grids, globals such as gInterpWindow and gText, and the texts recorded
 * by ui::Scripted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/TgInterp.h"
#include "core/TgInterp_Window.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Random.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class InterpWindow : public ::testing::Test {
 protected:
  // The paths end in "/" because the code under test builds file names by plain concatenation, as
  // DictionaryFile does with AltriFolder.
  void SetUp() override {
    const std::string root = tmp_.Path();
    gFolders.DataFolder = root + "Dati/";
    gFolders.SysFolder = root + "Dati/Sys/";
    gFolders.AltriFolder = root + "Altri/";
    fs::CreateDirectories(gFolders.SysFolder);
    fs::CreateDirectories(gFolders.AltriFolder);
  }
  // Clears the language dialog hook so that one test's dialog cannot answer in the next test.
  void TearDown() override { SetLanguageDialog(nullptr); }

  std::string DictionaryFile() const { return gFolders.AltriFolder + "Dizionario.dat"; }
  // The language goes through Lingua.dat and LoadLanguageSetting, so translations follow the
  // stored number rather than a value set in memory.
  void UseLanguage(int language) {
    test::WriteBytes(gFolders.SysFolder + "Lingua.dat", test::CrLf({std::to_string(language)}));
    LoadLanguageSetting();
  }
  // A prepared dictionary grid with these rows from row 1: Italian first,
  // then the other columns as far as given.
  static GridData Dictionary(const std::vector<std::vector<std::string>>& rows) {
    // Cells start at column 1 and row 1, leaving the caption row and the row number column as
    // PrepareDictionaryGrid made them.
    GridData g;
    PrepareDictionaryGrid(g);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        g.SetCell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
    return g;
  }
  // Both ends are inclusive, so Column(g, 2, 0, 2) yields three cells, caption row included.
  static std::vector<std::string> Column(const GridData& g, int col, int firstRow, int lastRow) {
    std::vector<std::string> texts;
    for (int r = firstRow; r <= lastRow; ++r) texts.push_back(g.Cell(col, r));
    return texts;
  }

  test::TempFolder tmp_;
};

TEST_F(InterpWindow, SavesTheRowsWithAnItalianTextInGridOrder) {
  GridData g = Dictionary({
      {"Salva", "Save", "Guardar"},
      {"", "orphan"},                               // no Italian text: left out
      {"Apri", "Open", "", "", "", "a|b"},          // a "|" inside a text becomes a blank
      {"  Citt\xE0  ", " city", "", "", "Stadt"},  // cells are written cleaned
  });
  // A translation in a row with no Italian text, past the last entry, must not produce a line.
  g.SetCell(2, 9, "beyond the last entry");
  ASSERT_TRUE(SaveDictionary(g, false));
  // Each line holds the six language texts, each ended by "|", then CRLF; texts are trimmed and
  // "a|b" becomes "a b", so a text can never add a field.
  EXPECT_EQ(test::ReadBytes(DictionaryFile()),
            "Salva|Save|Guardar||||\r\n"
            "Apri|Open||||a b|\r\n"
            "Citt\xE0|city|||Stadt||\r\n");
}

TEST_F(InterpWindow, SortedSaveComparesTheUpperCasedItalianTexts) {
  // Upper-cased, "albero" and "Albero" are equal and keep their grid order (rows 2 and 5), as do
  // "Zebra" and "zebra"; "  Ape" is compared trimmed, otherwise its leading blanks would sort it
  // first.
  const GridData g = Dictionary({{"Zebra", "1"}, {"albero", "2"}, {"  Ape", "3"}, {"zebra", "4"}, {"Albero", "5"}});
  ASSERT_TRUE(SaveDictionary(g, true));
  EXPECT_EQ(ReadTextLines(DictionaryFile()).value(),
            (std::vector<std::string>{"albero|2|||||", "Albero|5|||||", "Ape|3|||||", "Zebra|1|||||",
                                      "zebra|4|||||"}));
}

TEST_F(InterpWindow, SavingKeepsTheReplacedFileAsARotatingBackup) {
  test::WriteBytes(DictionaryFile(), "vecchio|old|\r\n");
  // The seed only makes the backup digit repeatable; the test accepts any digit from 0 to 9.
  SetFixedRandomSeed(7);
  ASSERT_TRUE(SaveDictionary(Dictionary({{"nuovo", "new"}}), false));
  std::vector<std::string> backups;
  for (const std::string& name : fs::ListFiles(gFolders.AltriFolder))
    if (fs::MatchesMask(name, "Dizionario.Sv?")) backups.push_back(name);
  // Exactly one backup: the old file is kept once, under a single Dizionario.Sv name.
  ASSERT_EQ(backups.size(), 1u);
  const char digit = backups[0].back();
  EXPECT_TRUE(digit >= '0' && digit <= '9');
  EXPECT_EQ(test::ReadBytes(gFolders.AltriFolder + backups[0]), "vecchio|old|\r\n");
  EXPECT_EQ(test::ReadBytes(DictionaryFile()), "nuovo|new|||||\r\n");
}

// The dictionary and its backups are the program's own: a link planted at
// the dictionary, or at every name a backup may take, leads the save to
// write or copy nothing of the file elsewhere, and the link is named.
TEST_F(InterpWindow, NoLinkAtTheDictionaryOrItsBackupsIsWrittenOrCopied) {
  // The victim lives outside Altri, so any change to it shows that the save went through a planted
  // link.
  test::TempFolder elsewhere;
  const std::string victim = elsewhere.File("segreto");
  struct Case {
    const char* what;
    std::vector<std::string> planted;  // names in the folder of the dictionary
    // hard selects link() for a second name of the same file; otherwise symlink() makes a symbolic
    // link.
    bool hard;
    bool saved;
  };
  std::vector<std::string> backups;
  // All ten backup names are planted, so whatever digit the save picks, it meets a link.
  for (int d = 0; d < 10; ++d) backups.push_back("Dizionario.Sv" + std::to_string(d));
  // A link at the dictionary makes the save fail; links only at the backups still let it succeed,
  // with no backup written through them.
  const Case cases[] = {{"a link at the dictionary", {"Dizionario.dat"}, false, false},
                        {"a second name of the dictionary", {"Dizionario.dat"}, true, false},
                        {"a link at every backup", backups, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Altri is emptied between cases so that files and links from the previous case cannot count
    // for this one.
    for (const std::string& name : fs::ListFiles(gFolders.AltriFolder)) ::unlink((gFolders.AltriFolder + name).c_str());
    test::WriteBytes(victim, "testo di qualcun altro");
    // In the backup case a real old dictionary is needed so that there is something to back up.
    if (c.planted.front() != "Dizionario.dat") test::WriteBytes(DictionaryFile(), "vecchio|old|\r\n");
    for (const std::string& name : c.planted) {
      const std::string at = gFolders.AltriFolder + name;
      ASSERT_EQ(c.hard ? ::link(victim.c_str(), at.c_str()) : ::symlink(victim.c_str(), at.c_str()), 0);
    }
    // Old texts are cleared so that the message checked below comes from this case's save.
    ui::Scripted().Clear();
    EXPECT_EQ(SaveDictionary(Dictionary({{"nuovo", "new"}}), false), c.saved);
    EXPECT_EQ(test::ReadBytes(victim), "testo di qualcun altro");
    // Any file the save itself made, the new dictionary or a backup, must hold none of the
    // victim's text.
    for (const std::string& name : fs::ListFiles(gFolders.AltriFolder)) {
      const std::string path = gFolders.AltriFolder + name;
      if (std::find(c.planted.begin(), c.planted.end(), name) == c.planted.end())
        EXPECT_EQ(test::ReadBytes(path).find("qualcun altro"), std::string::npos) << name;
    }
    const std::vector<std::string> messages = ui::Scripted().Texts(ui::Shown::kMessage);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.front().find(" un collegamento, e il programma non scrive n\xE9 legge i suoi file"),
              std::string::npos)
        << messages.front();
  }
}

TEST_F(InterpWindow, AFailedSaveIsReportedAndWritesNothing) {
  // Altri is pointed at a folder that does not exist, so the write fails.
  gFolders.AltriFolder = tmp_.Path() + "missing/";
  EXPECT_FALSE(SaveDictionary(Dictionary({{"Salva", "Save"}}), false));
  const auto messages = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(messages.size(), 1u);
  // rfind with position 0 only matches at the start, so this checks the message begins with the
  // error prefix.
  EXPECT_EQ(messages[0].rfind("ERRORE: Salvataggio:", 0), 0u) << messages[0];
  // The save does not create the missing folder or a partial file.
  EXPECT_FALSE(fs::FileExists(gFolders.AltriFolder + "Dizionario.dat"));
}

TEST_F(InterpWindow, ConfirmingALanguageStoresItAndTranslatesInIt) {
  // Lines hold Italian first, then English, then Spanish, each ended by "|".
  test::WriteBytes(DictionaryFile(), test::CrLf({"Salva|Save|Guardar|", "Apri|Open|"}));
  UseLanguage(kItalian);
  EXPECT_EQ(Translate("Salva"), "Salva");
  ConfirmLanguage(kEnglish);
  // English is stored as "2" and, further down, Italian as "1".
  EXPECT_EQ(test::ReadBytes(gFolders.SysFolder + "Lingua.dat"), "2\r\n");
  EXPECT_TRUE(gInterpWindow.LanguageConfirmed);
  // The "&" accelerator is dropped and the trailing ":" is kept while "Salva" is looked up, giving
  // "Save:".
  EXPECT_EQ(Translate("&Salva:"), "Save:");
  EXPECT_EQ(gText.YesLetter, "Y");
  // A number with no button falls back to Italian, which is then written to Lingua.dat.
  ConfirmLanguage(9);  // no such button: Italian
  EXPECT_EQ(test::ReadBytes(gFolders.SysFolder + "Lingua.dat"), "1\r\n");
  EXPECT_EQ(Translate("Salva"), "Salva");
}

TEST_F(InterpWindow, OnlyALanguageChangeAwayFromATranslationNeedsARestart) {
  struct Case {
    int before, after;
    bool confirmed, restart;
  };
  // A restart is expected only when the change is confirmed, the old language is a translation and
  // the new one differs; from Italian or from -1 no restart is needed.
  for (const Case& c : {Case{kItalian, kEnglish, true, false}, Case{-1, kEnglish, true, false},
                        Case{kEnglish, kGerman, true, true}, Case{kEnglish, kItalian, true, true},
                        Case{kEnglish, kEnglish, true, false}, Case{kEnglish, kGerman, false, false}})
    EXPECT_EQ(NeedsRestartAfterLanguageChange(c.before, c.after, c.confirmed), c.restart)
        << c.before << " -> " << c.after;
}

TEST_F(InterpWindow, TheCustomiseGridShowsTheColumnOfTheInterfaceLanguage) {
  test::WriteBytes(DictionaryFile(), test::CrLf({"Salva|Save|Guardar|", "Apri|Open|Abrir|Ouvrir|"}));
  struct Case {
    int language;
    std::vector<std::string> shown;
  };
  // Language 7 gives an empty caption and empty texts in the shown column.
  for (const Case& c : {Case{kSpanish, {"Spagnolo", "Guardar", "Abrir"}}, Case{kEnglish, {"Inglese", "Save", "Open"}},
                        Case{7, {"", "", ""}}}) {
    UseLanguage(c.language);
    LoadDictionary(true);
    GridData dict, custom;
    FillDictionaryGrid(dict);
    FillCustomiseGrid(dict, custom);
    // One caption row plus kDictCapacity entry rows, whatever the number of loaded entries.
    EXPECT_EQ(custom.RowCount(), kDictCapacity + 1);
    // Only three columns: row number, Italian and the interface language.
    EXPECT_EQ(custom.ColCount(), 3);
    EXPECT_EQ(Column(custom, 1, 1, 2), (std::vector<std::string>{"Salva", "Apri"}));
    EXPECT_EQ(Column(custom, 2, 0, 2), c.shown) << c.language;
    EXPECT_EQ(custom.Cell(0, 2), "2");
    // The counter shows the given row over the number of entries loaded from the file, two here.
    EXPECT_EQ(DictRowCounterText(7), "Riga 7 / 2");
  }
}

TEST_F(InterpWindow, CustomisedTextsGoBackIntoTheLanguageColumn) {
  UseLanguage(kFrench);
  GridData dict = Dictionary({{"Salva", "Save", "Guardar", "old"}, {"Apri"}});
  GridData custom;
  FillCustomiseGrid(dict, custom);
  custom.SetCell(2, 1, "Enregistrer");
  custom.SetCell(2, 2, "Ouvrir");
  // French is column 4 of the dictionary grid; only that column takes the edited texts.
  StoreCustomiseColumn(custom, dict);
  // "old" in the French column is overwritten, while Italian, English and Spanish keep their
  // texts.
  EXPECT_EQ(dict.RowTexts(1), (std::vector<std::string>{"1", "Salva", "Save", "Guardar", "Enregistrer", "", ""}));
  EXPECT_EQ(dict.Cell(4, 2), "Ouvrir");
  EXPECT_EQ(dict.Cell(4, 0), "Francese");
}

TEST_F(InterpWindow, ClearAndCopyOfTheRightColumnAskFirst) {
  UseLanguage(kEnglish);
  GridData dict = Dictionary({{"Salva", "Save"}, {"Apri", "Open"}});
  GridData custom;
  FillCustomiseGrid(dict, custom);
  ui::Scripted().QueueAnswer(ui::kNo);
  // Answering No leaves the column as it was and returns false.
  EXPECT_FALSE(ClearCustomiseColumn(custom));
  EXPECT_EQ(custom.Cell(2, 1), "Save");
  ui::Scripted().QueueAnswer(ui::kYes);
  EXPECT_TRUE(ClearCustomiseColumn(custom));
  // Clearing keeps the caption in row 0 and empties the entry rows.
  EXPECT_EQ(Column(custom, 2, 0, 2), (std::vector<std::string>{"Inglese", "", ""}));
  ui::Scripted().QueueAnswer(ui::kYes);
  EXPECT_TRUE(CopyItalianToCustomise(custom));
  EXPECT_EQ(Column(custom, 2, 0, 2), (std::vector<std::string>{"Inglese", "Salva", "Apri"}));
  const auto asked = ui::Scripted().Texts(ui::Shown::kQuestion);
  // The second question, asked for the clear that was confirmed, is not checked on its own.
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], "Confermi l’azzeramento di tutti i valori contenuti nella colonna di destra?"_cp);
  EXPECT_EQ(asked[2], "Confermi la copia della colonna di sinistra nella colonna di destra?");
}

TEST_F(InterpWindow, MemoRangesMoveByTheirOwnSize) {
  struct Case {
    bool forward;
    int from, to, newFrom, newTo;
  };
  // Each range moves by its own length to − from + 1: 10..12 has three rows, so forward gives
  // 13..15 and back 7..9; 1..100 forward gives 101..200; 5..5 back gives 4..4.
  for (const Case& c : {Case{true, 10, 12, 13, 15}, Case{false, 10, 12, 7, 9}, Case{true, 1, 100, 101, 200},
                        Case{false, 5, 5, 4, 4}}) {
    int from = c.from, to = c.to;
    if (c.forward)
      NextMemoRange(from, to);
    else
      PreviousMemoRange(from, to);
    EXPECT_EQ(from, c.newFrom) << c.from << ".." << c.to;
    EXPECT_EQ(to, c.newTo) << c.from << ".." << c.to;
  }
}

TEST_F(InterpWindow, MemoTextsComeFromAndGoBackToTheirRows) {
  // Three columns and 14 rows, so the last row is 13.
  GridData custom(3, 14);
  for (int r = 1; r < 14; ++r) custom.SetCell(1, r, "testo " + std::to_string(r));
  EXPECT_EQ(ImportMemoTexts(custom, 10, 12), (std::vector<std::string>{"testo 10", "testo 11", "testo 12"}));
  // A range that runs past the grid is cut at its last row: 12..20 gives rows 12 and 13 only.
  EXPECT_EQ(ImportMemoTexts(custom, 12, 20), (std::vector<std::string>{"testo 12", "testo 13"}));

  custom.SetCell(2, 12, "kept");
  // Two memo lines fill rows 10 and 11; row 12, with no line for it, keeps "kept" rather than
  // being cleared.
  ExportMemoTexts(MemoLines("text 10\r\ntext 11\r\n"), custom, 10, 12);
  EXPECT_EQ(Column(custom, 2, 9, 13), (std::vector<std::string>{"", "text 10", "text 11", "kept", ""}));
  // Lines beyond the range are dropped: "c" has no row in 12..13.
  ExportMemoTexts({"a", "b", "c"}, custom, 12, 13);
  EXPECT_EQ(Column(custom, 2, 12, 13), (std::vector<std::string>{"a", "b"}));
  ExportMemoTexts({"x", "y"}, custom, 13, 20);  // rows beyond the grid are skipped
  EXPECT_EQ(custom.Cell(2, 13), "x");
}

TEST_F(InterpWindow, MemoLinesCountAsAMemoShowsThem) {
  EXPECT_EQ(MemoLines(""), std::vector<std::string>{});
  EXPECT_EQ(MemoLines("a"), std::vector<std::string>{"a"});
  // A final line break does not add an empty line, but a blank line between two texts is kept.
  EXPECT_EQ(MemoLines("a\n"), std::vector<std::string>{"a"});
  EXPECT_EQ(MemoLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  // CRLF, LF and CR each end a line.
  EXPECT_EQ(MemoLines("a\r\nb\rc"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(MemoCaption(2, 3), " Testo 2 (3) ");
}

TEST_F(InterpWindow, DuplicatesGoSameKeysOnlyWhenTheUserSaysOk) {
  GridData g = Dictionary({{"Salva", "Save"},
                           {"Apri"},
                           {" Salva ", "dup"},       // the same text trimmed: deleted
                           {"salva", "asked, OK"},   // same key: deleted after OK
                           {"Sal-va", "asked, No"},  // same key: kept
                           {"Apri  file"},
                           {"Apri file", "dup"}});  // blanks collapsed: deleted
  ui::Scripted().QueueAnswer(ui::kYes);
  ui::Scripted().QueueAnswer(ui::kNo);
  // Three rows go: " Salva " and "Apri file", which equal earlier texts once trimmed and with
  // blanks collapsed, without asking; "salva", which shares the key of "Salva", after Yes.
  // "Sal-va" also shares the key but is kept after No.
  EXPECT_EQ(DeleteDuplicateEntries(g), 3);
  // The rows left move up to close the gaps, and the freed row 5 is empty.
  EXPECT_EQ(Column(g, 1, 1, 5), (std::vector<std::string>{"Salva", "Apri", "Sal-va", "Apri  file", ""}));
  // Row numbers are rewritten from 1 after the deletion.
  EXPECT_EQ(Column(g, 0, 1, 5), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  const auto asked = ui::Scripted().Texts(ui::Shown::kConfirm);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "Confermi cancellazione frase duplicata?\r\nSalva\r\nsalva");
  EXPECT_EQ(asked[1], "Confermi cancellazione frase duplicata?\r\nSalva\r\nSal-va");
}

TEST_F(InterpWindow, TheSecondDictionaryMergesWithTheFirst) {
  test::WriteBytes(gFolders.AltriFolder + "Diz2.dat",
                   test::CrLf({"  Salva   file |Save file|", "Apri|x|", "|orphan|", "Salva file|again|", "Chiudi"}));
  GridData second;
  // Three entries are read: the first line is cleaned to "Salva file", "|orphan|" has no Italian
  // text, the later "Salva file" repeats a cleaned text, and "Chiudi" counts even without a "|".
  EXPECT_EQ(ReadSecondDictionary("Diz2.dat", second), 3);
  EXPECT_EQ(Column(second, 1, 1, 4), (std::vector<std::string>{"Salva file", "Apri", "Chiudi", ""}));
  EXPECT_EQ(second.Cell(2, 1), "Save file");
  // A missing file yields 0 and leaves the grid empty.
  EXPECT_EQ(ReadSecondDictionary("none.dat", second), 0);
  EXPECT_EQ(second.Cell(1, 1), "");
  ReadSecondDictionary("Diz2.dat", second);

  GridData main = Dictionary({{"Apri", "Open", "Abrir"}, {"chiudi!", "Close"}, {"Nuovo", "New"}});
  // Each matching main row replaces the translations of the second's row, so "Apri" takes "Open"
  // and "Abrir" in place of "x"; "Nuovo" matches nothing and is not added.
  EXPECT_EQ(MergeMainIntoSecond(main, second), 2);  // "Apri" by its text, "Chiudi" by its key
  EXPECT_EQ(second.RowTexts(2), (std::vector<std::string>{"2", "Apri", "Open", "Abrir", "", "", ""}));
  EXPECT_EQ(second.Cell(2, 3), "Close");
  EXPECT_EQ(second.Cell(2, 1), "Save file");

  // Entries of the second grid are appended after main's last entry; "Chiudi" is added although
  // "chiudi!" shares its key, while "Apri", whose text is equal, is not.
  EXPECT_EQ(MergeSecondIntoMain(second, main), 2);  // "Salva file" and "Chiudi"
  EXPECT_EQ(Column(main, 1, 1, 6), (std::vector<std::string>{"Apri", "chiudi!", "Nuovo", "Salva file", "Chiudi", ""}));
  EXPECT_EQ(main.Cell(2, 4), "Save file");

  GridData gaps = Dictionary({{"A", "a"}, {""}, {"B", "b"}});
  // Main is refilled from the source grid's rows with an Italian text, closing the empty row, and
  // its remaining rows are cleared.
  EXPECT_EQ(CopySecondIntoMain(gaps, main), 2);
  EXPECT_EQ(Column(main, 1, 1, 4), (std::vector<std::string>{"A", "B", "", ""}));
  EXPECT_EQ(main.Cell(2, 2), "b");

  // The translations of main's row 2 are copied, while the target keeps its own Italian text
  // "Chiudi" and its row number 3.
  CopyDictionaryRow(main, 2, second, 3);
  EXPECT_EQ(second.RowTexts(3), (std::vector<std::string>{"3", "Chiudi", "b", "", "", "", ""}));
}

TEST_F(InterpWindow, SortingTheFileIgnoresCase) {
  test::WriteBytes(DictionaryFile(), test::CrLf({"zeta|z|", "Beta|b|", "alfa|a|", "Alfa|A|"}));
  // Lines are compared without case, and "alfa" and "Alfa" stay in their file order.
  ASSERT_TRUE(SortDictionaryFile());
  EXPECT_EQ(test::ReadBytes(DictionaryFile()), test::CrLf({"alfa|a|", "Alfa|A|", "Beta|b|", "zeta|z|"}));

  GridData g = Dictionary({{"uno", "one"}, {"due", "two"}, {"tre", "three"}});
  // Sorting by English ("one", "three", "two") reorders the grid in memory and returns false.
  EXPECT_FALSE(SortDictionaryByColumn(g, 2));
  EXPECT_EQ(Column(g, 1, 1, 3), (std::vector<std::string>{"uno", "tre", "due"}));
  EXPECT_EQ(Column(g, 0, 1, 3), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(SortDictionaryByColumn(g, 1));  // the file, then the window reloads
}

}  // namespace
}  // namespace talvem
