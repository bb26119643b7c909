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
