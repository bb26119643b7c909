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

}  // namespace
}  // namespace talvem
