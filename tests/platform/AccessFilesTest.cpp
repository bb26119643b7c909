// The users file and the access log are read by access control alone: the
// one read refuses them to every name a person chose, however the name
// reaches them, and says so once; access control's own reads of them go on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/AccessFiles.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// A work folder holding the two access files, wired as the program wires it.
class AccessFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::CreateDirectories(Archive()));
    test::WriteBytes(Users(), "hash di MARIO\r\n");
    test::WriteBytes(Log(), "Inizio: MARIO\r\n");
    folders_ = SetAccessFilesFolders([this] { return std::vector<std::string>{Archive()}; });
    notice_ = SetAccessFileReadNotice([this](const std::string& path) { told_.push_back(path); });
  }
  void TearDown() override {
    SetAccessFilesFolders(std::move(folders_));
    SetAccessFileReadNotice(std::move(notice_));
  }
  std::string Archive() const { return home_.File("Archivi/"); }
  std::string Users() const { return Archive() + "QelPkey.dat"; }
  std::string Log() const { return Archive() + "QelLog.dat"; }

  test::TempFolder home_, elsewhere_;
  std::vector<std::string> told_;
  std::function<std::vector<std::string>()> folders_;
  std::function<void(const std::string&)> notice_;
};

struct Reader {
  const char* name;
  std::function<std::optional<std::string>(const FilePath& path)> read;
};

std::vector<Reader> Readers(const std::string& copy) {
  const auto joined = [](const std::optional<std::vector<std::string>>& lines) -> std::optional<std::string> {
    if (!lines) return std::nullopt;
    std::string all;
    for (const std::string& line : *lines) all += line;
    return all;
  };
  return {
      {"ReadBinaryFile", [](const FilePath& p) { return ReadBinaryFile(p); }},
      {"ReadTextFile", [](const FilePath& p) { return ReadTextFile(p); }},
      {"ReadTextLines", [joined](const FilePath& p) { return joined(ReadTextLines(p)); }},
      {"ReadForeignTextLines", [joined](const FilePath& p) { return joined(ReadForeignTextLines(p)); }},
      {"CopyFile's source",
       [copy](const FilePath& p) -> std::optional<std::string> {
         ::unlink(copy.c_str());
         if (!fs::CopyFile(p, copy)) return std::nullopt;
         return test::ReadBytes(copy);
       }},
  };
}

// Each way a chosen name reaches an access file, by each reader: nothing
// read or copied, the read says why (LastReadRefusedAsAccessFile) and the
// name is told once; the next chosen read of an ordinary file goes on.
TEST_F(AccessFiles, NoChosenNameReadsThemHoweverItReachesThem) {
  const std::string copy = elsewhere_.File("copia.tab");
  const std::string ordinary = elsewhere_.File("Tabella.tab");
  test::WriteBytes(ordinary, "ROSSI");
  struct Way {
    const char* what;
    std::function<std::string()> make;  // the name the person chose
  };
  const std::vector<Way> ways = {
      {"the users file by its name", [this] { return Users(); }},
      {"the log by its name", [this] { return Log(); }},
      {"the name in another case", [this] { return Archive() + "qelpkey.DAT"; }},
      {"an earlier installation's users file",
       [this] {
         test::WriteBytes(elsewhere_.File("QelPkey.dat"), "vecchio");
         return elsewhere_.File("QelPkey.dat");
       }},
      {"a symbolic link to the users file",
       [this] {
         EXPECT_EQ(::symlink(Users().c_str(), elsewhere_.File("Operatori.tab").c_str()), 0);
         return elsewhere_.File("Operatori.tab");
       }},
      {"a link to a link to the log",
       [this] {
         EXPECT_EQ(::symlink(Log().c_str(), elsewhere_.File("primo").c_str()), 0);
         EXPECT_EQ(::symlink(elsewhere_.File("primo").c_str(), elsewhere_.File("Righe.txt").c_str()), 0);
         return elsewhere_.File("Righe.txt");
       }},
      {"a hard link to the users file",
       [this] {
         EXPECT_EQ(::link(Users().c_str(), elsewhere_.File("Utenti.tab").c_str()), 0);
         return elsewhere_.File("Utenti.tab");
       }},
      {"a hard link to the log",
       [this] {
         EXPECT_EQ(::link(Log().c_str(), elsewhere_.File("Accessi.txt").c_str()), 0);
         return elsewhere_.File("Accessi.txt");
       }},
  };
  for (const Way& way : ways) {
    const std::string name = way.make();
    for (const Reader& r : Readers(copy)) {
      SCOPED_TRACE(std::string(way.what) + ", " + r.name);
      told_.clear();
      ::unlink(copy.c_str());
      EXPECT_EQ(r.read(ChosenPath(name)), std::nullopt);
      EXPECT_TRUE(LastReadRefusedAsAccessFile()) << LastFileError();
      EXPECT_EQ(told_, std::vector<std::string>{name});
      EXPECT_FALSE(fs::FileExists(copy)) << "nothing copied";
      EXPECT_EQ(r.read(ChosenPath(ordinary)), "ROSSI");
      EXPECT_FALSE(LastReadRefusedAsAccessFile());
    }
    for (const char* link : {"Operatori.tab", "primo", "Righe.txt", "Utenti.tab", "Accessi.txt"})
      ::unlink(elsewhere_.File(link).c_str());
  }
  EXPECT_EQ(test::ReadBytes(Users()), "hash di MARIO\r\n");
  EXPECT_EQ(test::ReadBytes(Log()), "Inizio: MARIO\r\n");
}

// Access control reads its files by the program's own names; the judgement
// of a path (as the guard of a window that asks first uses it) follows the
// same ways and knows nothing of an ordinary file.
TEST_F(AccessFiles, AccessControlStillReadsThemAndThePathIsJudgedAsTheReadJudgesIt) {
  EXPECT_EQ(ReadBinaryFile(Users()), "hash di MARIO\r\n");
  EXPECT_EQ(ReadTextLines(Log()), std::vector<std::string>{"Inizio: MARIO"});
  EXPECT_TRUE(told_.empty());
  ASSERT_EQ(::symlink(Users().c_str(), elsewhere_.File("nota.txt").c_str()), 0);
  ASSERT_EQ(::link(Log().c_str(), elsewhere_.File("copia.txt").c_str()), 0);
  test::WriteBytes(elsewhere_.File("Tabella.tab"), "ROSSI\r\n");
  const OwnName* users = AccessFileOf(elsewhere_.File("nota.txt"));
  const OwnName* log = AccessFileOf(elsewhere_.File("copia.txt"));
  ASSERT_NE(users, nullptr);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(users->Kind, TOwnFileKind::kUsers);
  EXPECT_EQ(log->Kind, TOwnFileKind::kAccessLog);
  EXPECT_EQ(AccessFileOf(elsewhere_.File("Tabella.tab")), nullptr);
  EXPECT_TRUE(told_.empty()) << "judging reads nothing and tells nothing";
}

}  // namespace
}  // namespace talvem
