#include <gtest/gtest.h>

#include "platform/base/FileSystem.h"
#include "platform/base/ProgramHome.h"
#include "platform/base/TextFile.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

TEST(ProgramHome, SeedingCopiesWhatIsMissingAndKeepsTheUsersFiles) {
  test::TempFolder shipped, home;
  ASSERT_TRUE(fs::CreateDirectories(shipped.Path() + "Help/Manuale"));
  ASSERT_TRUE(WriteTextLines(shipped.Path() + "Help/Manuale/Introduzione.html", {"nuovo"}));
  ASSERT_TRUE(WriteTextLines(shipped.Path() + "Dizionario.txt", {"consegnato"}));
  ASSERT_TRUE(WriteTextLines(home.Path() + "Dizionario.txt", {"dell'utente"}));

  EXPECT_TRUE(SeedProgramFolder(shipped.Path(), home.Path()));

  EXPECT_EQ(ReadTextLines(home.Path() + "Help/Manuale/Introduzione.html").value(), std::vector<std::string>{"nuovo"});
  EXPECT_EQ(ReadTextLines(home.Path() + "Dizionario.txt").value(), std::vector<std::string>{"dell'utente"});
  EXPECT_TRUE(SeedProgramFolder(home.Path() + "nessuna/", home.Path())) << "nothing shipped, nothing to do";
}

// A program folder with a "Dati" folder gets the archive, the import sets
// and the dictionary there, where the program reads them; the rest, and
// everything of a folder without "Dati", in the program folder.
TEST(ProgramHome, SeedingPutsTheDataIntoTheDataFolder) {
  test::TempFolder shipped;
  for (const char* folder : {"Archivi", "Archivi_en", "Help"}) ASSERT_TRUE(fs::CreateDirectory(shipped.Path() + folder));
  for (const char* file : {"Archivi/Mod_001.MsR", "Archivi_en/Mod_001.MsR", "Help/FormDatSys00.rtf", "ImpDtOrd.fpi",
                           "ImpDtOrd.fpL", "Dizionario.dat", "TgAggior.rtf"})
    test::WriteBytes(shipped.Path() + file, file);
  const struct {
    bool dati;
    const char* data;  // the data folder below the program folder
  } cases[] = {{false, ""}, {true, "Dati/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    test::TempFolder home;
    if (c.dati) {
      ASSERT_TRUE(fs::CreateDirectory(home.Path() + "Dati"));
    }
    EXPECT_EQ(ProgramDataFolder(home.Path()), home.Path() + c.data);
    ASSERT_TRUE(SeedProgramFolder(shipped.Path(), home.Path()));
    for (const char* file : {"Archivi/Mod_001.MsR", "ImpDtOrd.fpi", "ImpDtOrd.fpL", "Dizionario.dat"})
      EXPECT_EQ(test::ReadBytes(home.Path() + c.data + file), file) << file;
    for (const char* file : {"Archivi_en/Mod_001.MsR", "Help/FormDatSys00.rtf", "TgAggior.rtf"})
      EXPECT_EQ(test::ReadBytes(home.Path() + file), file) << file;
    if (c.dati) {
      EXPECT_FALSE(fs::DirectoryExists(home.Path() + "Archivi"));
      EXPECT_FALSE(fs::FileExists(home.Path() + "ImpDtOrd.fpi"));
    }
    // The English twins go to the archive the program reads.
    EXPECT_TRUE(SeedArchiveLanguage(shipped.Path(), home.Path(), true));
    EXPECT_EQ(test::ReadBytes(home.Path() + c.data + "Archivi/Mod_001.MsR"), "Archivi_en/Mod_001.MsR");
  }
}

// Each case: what the program folder's "Archivi" holds under the name before,
// and what it holds after the language step to English (then back to Italian).
TEST(ProgramHome, OnlyAnUntouchedSeededFileChangesLanguage) {
  test::TempFolder shipped, home;
  ASSERT_TRUE(fs::CreateDirectories(shipped.Path() + "Archivi"));
  ASSERT_TRUE(fs::CreateDirectories(shipped.Path() + "Archivi_en"));
  ASSERT_TRUE(fs::CreateDirectories(home.Path() + "Archivi"));
  struct Case {
    const char* name;
    const char* before;     // nullptr: missing
    const char* english;    // after the English step
    const char* italian;    // after going back to Italian
  };
  const Case cases[] = {
      {"seeded.tab", "PREVENTIVO\r\n", "QUOTATION\r\n", "PREVENTIVO\r\n"},
      {"changed.tab", "PREVENTIVO NOSTRO\r\n", "PREVENTIVO NOSTRO\r\n", "PREVENTIVO NOSTRO\r\n"},
      {"english.tab", "QUOTATION\r\n", "QUOTATION\r\n", "PREVENTIVO\r\n"},
      {"missing.tab", nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    test::WriteBytes(shipped.Path() + "Archivi/" + c.name, "PREVENTIVO\r\n");
    test::WriteBytes(shipped.Path() + "Archivi_en/" + c.name, "QUOTATION\r\n");
    if (c.before) test::WriteBytes(home.Path() + "Archivi/" + c.name, c.before);
  }
  // A file with no English twin is never touched.
  test::WriteBytes(shipped.Path() + "Archivi/alone.tab", "SOLO\r\n");
  test::WriteBytes(home.Path() + "Archivi/alone.tab", "SOLO\r\n");

  const auto expect = [&](const char* Case::*after) {
    for (const Case& c : cases) {
      const std::string path = home.Path() + "Archivi/" + c.name;
      EXPECT_EQ(fs::FileExists(path), c.*after != nullptr) << c.name;
      if (c.*after) EXPECT_EQ(test::ReadBytes(path), c.*after) << c.name;
    }
    EXPECT_EQ(test::ReadBytes(home.Path() + "Archivi/alone.tab"), "SOLO\r\n");
  };
  EXPECT_TRUE(SeedArchiveLanguage(shipped.Path(), home.Path(), true));
  expect(&Case::english);
  EXPECT_TRUE(SeedArchiveLanguage(shipped.Path(), home.Path(), false));
  expect(&Case::italian);
  EXPECT_TRUE(SeedArchiveLanguage(home.Path() + "nessuna/", home.Path(), true)) << "nothing shipped";
}

}  // namespace
}  // namespace talvem
