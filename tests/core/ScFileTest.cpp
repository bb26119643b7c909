/*
 * Checks the file chooser's helpers. The chooser lists the files of one extension in a folder as
 * title-cased names paired with their names on disk, and it filters them by an upper-cased search
 * text. It maps a chosen name back to a path and cleans a typed save name. It deletes an entry
 * together with its companion files, but refuses the program's own files. It also bounds the font
 * size and the window height. The fixture makes a fresh temporary folder the data folder for each
 * test, and ChooserFolder resolves blank and dot-led folders against it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgScFile.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class FileChooserList : public ::testing::Test {
 protected:
  void SetUp() override { gFolders.DataFolder = tmp_.Path(); }
  void Touch(const std::string& name) { test::WriteBytes(tmp_.File(name), "x"); }
  // Names flattens each entry to "Name=FileName", so one vector comparison checks both the shown
  // name and the file on disk.
  std::vector<std::string> Names(const std::vector<TChooserEntry>& entries) {
    std::vector<std::string> out;
    for (const TChooserEntry& e : entries) out.push_back(e.Name + "=" + e.FileName);
    return out;
  }
  test::TempFolder tmp_;
};

TEST_F(FileChooserList, ShowsTitleCasedNamesOfTheExtensionAndKeepsTheNamesOnDisk) {
  // The list below leaves out "note.txt" (another extension), "pnl" (no dot before it) and the
  // folder "cartella". It orders the rest by shown name, and small words such as "del" stay lower
  // case.
  for (const char* f : {"CUCINA ROSSI.pnl", "armadio.PNL", "via del corso.pnl", "note.txt", "pnl"}) Touch(f);
  fs::CreateDirectory(tmp_.File("cartella"));
  const std::vector<std::string> all = {"Armadio=armadio.PNL", "Cucina Rossi=CUCINA ROSSI.pnl",
                                        "Via del Corso=via del corso.pnl"};
  EXPECT_EQ(Names(ListChooserEntries(tmp_.Path(), "pnl", "")), all);
  // The search looks in the whole upper-cased name, extension included.
  EXPECT_EQ(Names(ListChooserEntries(tmp_.Path(), "pnl", "ROSSI")), std::vector<std::string>{all[1]});
  // ".PNL" matches every entry because the searched name includes the extension.
  EXPECT_EQ(Names(ListChooserEntries(tmp_.Path(), "pnl", ".PNL")), all);
  EXPECT_TRUE(ListChooserEntries(tmp_.Path(), "pnl", "VERDI").empty());
  // A folder that does not exist gives an empty list rather than an error.
  EXPECT_TRUE(ListChooserEntries(tmp_.File("manca/"), "pnl", "").empty());
}

TEST_F(FileChooserList, ABlankFolderIsTheDataFolder) {
  EXPECT_EQ(ChooserFolder(""), tmp_.Path());
  // A folder starting with a dot lies under the data folder with the dot dropped, and an absolute
  // folder is kept as given.
  EXPECT_EQ(ChooserFolder(".Archivi"), tmp_.Path() + "Archivi");
  EXPECT_EQ(ChooserFolder("/lavori/"), "/lavori/");
}

TEST_F(FileChooserList, ANameIsMappedBackToItsFileOnDisk) {
  Touch("CUCINA ROSSI.pnl");
  Touch("Anta.pnl");
  Touch("ANTA.pnl");
  EXPECT_EQ(ChooserFilePath(tmp_.Path(), "Cucina Rossi", "pnl"), tmp_.File("CUCINA ROSSI.pnl"));
  // Both "Anta.pnl" and "ANTA.pnl" exist, and the exact match wins. A name with no file on disk
  // still gets the path it would have, with the extension appended.
  EXPECT_EQ(ChooserFilePath(tmp_.Path(), "Anta", "pnl"), tmp_.File("Anta.pnl"));  // the exact name first
  EXPECT_EQ(ChooserFilePath(tmp_.Path(), "Nuovo", "pnl"), tmp_.File("Nuovo.pnl"));
}

TEST(FileChooserName, ASavedNameKeepsFileNameCharactersTitleCased) {
  const struct {
    const char* typed;
    std::string expected;
  } cases[] = {
      {"via del corso 5/a!", "Via del Corso 5a"},
      {"Citt\xE0 NUOVA", "Citt Nuova"},
      {"a-b_c.d", "A-B_Cd"},
      {"///", ""},
  };
  // Across these cases, letters, digits, blanks, '-' and '_' survive. The dot, '/', '!' and the
  // accented byte are dropped, and a text of slashes only becomes empty.
  for (const auto& c : cases) EXPECT_EQ(ChooserSaveName(c.typed), c.expected) << c.typed;
}

// The list's own extension typed with the name, in any letter case, is no
// part of the name; any other stays in it as before.
TEST(FileChooserName, TheListsExtensionTypedWithTheNameIsLeftOut) {
  // Only one trailing extension is taken off: "a.poc.poc" keeps "a.poc" and then loses the dot,
  // giving "Apoc". A name that is only ".poc" keeps "Poc" as the name.
  const struct {
    const char* typed;
    const char* extension;
    std::string expected;
  } cases[] = {
      {"SETCM.POC", "poc", "Setcm"},     {"setcm.Poc", "poc", "Setcm"}, {"Cucina.pnl", "pnl", "Cucina"},
      {"Cucina.pnl", "poc", "Cucinapnl"}, {".poc", "poc", "Poc"},        {"a.poc.poc", "poc", "Apoc"},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooserSaveName(c.typed, c.extension), c.expected) << c.typed;
}

TEST_F(FileChooserList, DeletingAnEntryTakesItsCompanionsWhateverTheirCase) {
  for (const char* f : {"Cucina.pdt", "cucina.lrd", "CUCINA.LNL", "Cucina.txt", "Altro.lrd", "Altro.pdt"}) Touch(f);
  // The companion list holds '|'-separated extensions, matched in any letter case and with or
  // without a leading dot. "Manca" has no file, and "Cucina.txt" is not a companion, so it stays.
  DeleteChooserEntry(tmp_.Path(), {"Cucina", "Cucina.pdt"}, "pdt", "Lrd|.Lnl|Manca|");
  EXPECT_EQ(fs::ListFiles(tmp_.Path()), (std::vector<std::string>{"Altro.lrd", "Altro.pdt", "Cucina.txt"}));
  // An entry already gone is no error.
  DeleteChooserEntry(tmp_.Path(), {"Cucina", "Cucina.pdt"}, "pdt", "lrd|");
  EXPECT_EQ(fs::ListFiles(tmp_.Path()).size(), 3u);
}

// The list deletes the files of the kind it lists, not the program's own:
// the materials table in force among the tables, a link to the users file,
// an entry whose companion is a parameter set. Such an entry stays whole.
TEST_F(FileChooserList, AnEntryHoldingAProgramsFileIsKeptWithItsCompanions) {
  for (const char* f : {"Materiali.TdM", "Materiali.lnl", "Copia.TdM", "QelPkey.dat", "Cucina.pdt", "Cucina.poc"})
    Touch(f);
  // Utenti.TdM is made a symbolic link to QelPkey.dat; the refusal must hold for the link, and the
  // target's contents must stay "x".
  ASSERT_EQ(::symlink(tmp_.File("QelPkey.dat").c_str(), tmp_.File("Utenti.TdM").c_str()), 0);
  ui::Scripted().Clear();
  // Each refused call returns false and shows one message. For Cucina the message names the
  // companion Cucina.poc, while Cucina.pdt also survives, so nothing of the entry is deleted once
  // any part of it is refused.
  EXPECT_FALSE(DeleteChooserEntry(tmp_.Path(), {"Materiali", "Materiali.TdM"}, "TdM", "lnl|"));
  EXPECT_FALSE(DeleteChooserEntry(tmp_.Path(), {"Utenti", "Utenti.TdM"}, "TdM", ""));
  EXPECT_FALSE(DeleteChooserEntry(tmp_.Path(), {"Cucina", "Cucina.pdt"}, "pdt", "poc|"));
  // Copia.TdM is a table but not one of the program's own, so it goes and the call returns true.
  EXPECT_TRUE(DeleteChooserEntry(tmp_.Path(), {"Copia", "Copia.TdM"}, "TdM", ""));
  for (const char* kept : {"Cucina.pdt", "Cucina.poc", "Materiali.TdM", "Materiali.lnl", "QelPkey.dat", "Utenti.TdM"})
    EXPECT_TRUE(fs::FileExists(tmp_.File(kept))) << kept;
  EXPECT_FALSE(fs::FileExists(tmp_.File("Copia.TdM")));
  EXPECT_EQ(test::ReadBytes(tmp_.File("QelPkey.dat")), "x");
  const std::string refused = "ERRORE: File riservato al programma, non cancellato: ";
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{refused + tmp_.File("Materiali.TdM"), refused + tmp_.File("Utenti.TdM"),
                                      refused + tmp_.File("Cucina.poc")}));
}

TEST(FileChooserFont, SizesOutside6To32AreRefused) {
  gGlinou.FileChooserFontSize = 12;
  // Sizes from 6 to 32 inclusive are taken; a refused size leaves the stored one at 12.
  for (int refused : {-1, 5, 33}) {
    EXPECT_FALSE(SetChooserFontSize(refused));
    EXPECT_EQ(gGlinou.FileChooserFontSize, 12);
  }
  for (int taken : {6, 32}) {
    EXPECT_TRUE(SetChooserFontSize(taken));
    EXPECT_EQ(gGlinou.FileChooserFontSize, taken);
  }
  // A stored size outside that range falls back to 9.
  EXPECT_EQ(ChooserFontSizeOrDefault(0), 9);
  EXPECT_EQ(ChooserFontSizeOrDefault(33), 9);
  EXPECT_EQ(ChooserFontSizeOrDefault(6), 6);
}

TEST(FileChooserWindow, HeightFollowsTheEntriesWithinTheScreen) {
  const struct {
    int entries, current, top, expected;
  } cases[] = {
      {3, 400, 100, 270},   // 5 x 15 + 52 + 100 + 42 = 269, raised to the minimum
      {40, 400, 100, 824},  // 42 x 15 + 194
      {40, 824, 100, 824},  // unchanged
      {50, 400, 100, 740},  // 90 % = 900 reaches the bottom: 1000 - 200 - 60
      {40, 400, 400, 270},  // 1000 - 800 - 60 = 140, raised to the minimum
  };
  // With 14 and 52 passed, the case comments count the entries plus two rows of 15 each, then add
  // 194 (52 + 100 + 42). Where the height reaches the bottom, it is cut to the screen of 1000 less
  // twice the top and 60, and it never goes below 270.
  for (const auto& c : cases)
    EXPECT_EQ(ChooserWindowHeight(c.entries, 14, 52, 100, c.current, c.top, 1000), c.expected) << c.entries;
}

}  // namespace
}  // namespace talvem
