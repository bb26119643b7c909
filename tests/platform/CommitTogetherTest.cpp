// Files written as one document: all of them replaced, or none, and nothing
// left behind by a group that could not be written.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/UnitState.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

const std::vector<std::string> kNames = {"piano.pdt", "piano.pdp", "piano.pdo"};

// Every entry of the folder: a file by its bytes, a folder as "<folder>".
std::map<std::string, std::string> Snapshot(const test::TempFolder& dir) {
  std::map<std::string, std::string> entries;
  for (const std::string& name : fs::ListFiles(dir.Path())) entries[name] = test::ReadBytes(dir.File(name));
  for (const std::string& name : fs::ListFolders(dir.Path())) entries[name] = "<folder>";
  return entries;
}

class CommitTogetherTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetAllUnits(); }
  // A new empty folder for the next case.
  void NewFolder() { folder_ = std::make_unique<test::TempFolder>(); }
  const test::TempFolder& Dir() const { return *folder_; }

  // Writers of the three files with the given text.
  int Commit(const std::string& text) {
    std::vector<std::unique_ptr<TextFileWriter>> owned;
    std::vector<TextFileWriter*> writers;
    for (const std::string& name : kNames) {
      owned.push_back(std::make_unique<TextFileWriter>(Dir().File(name)));
      owned.back()->Line(text + " " + name);
      writers.push_back(owned.back().get());
    }
    return CommitTogether(writers);
  }
  void WriteOld() {
    for (const std::string& name : kNames) test::WriteBytes(Dir().File(name), "old " + name);
  }

 private:
  std::unique_ptr<test::TempFolder> folder_ = std::make_unique<test::TempFolder>();
};

TEST_F(CommitTogetherTest, AllFilesAreReplacedAndNothingElseIsLeft) {
  WriteOld();
  ASSERT_EQ(::chmod(Dir().File(kNames[1]).c_str(), 0640), 0);
  EXPECT_EQ(Commit("new"), -1);
  std::map<std::string, std::string> want;
  for (const std::string& name : kNames) want[name] = "new " + name + "\r\n";
  EXPECT_EQ(Snapshot(Dir()), want);
  struct stat st;
  ASSERT_EQ(::stat(Dir().File(kNames[1]).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "a file replaced keeps its permissions";
}

// A target a new file cannot replace, whichever of the three it is, is found
// before any file is put in place: the old files stay, byte for byte, the
// files that were not there are not created, and no temporary file is left.
TEST_F(CommitTogetherTest, ATargetThatCannotBeReplacedFailsTheGroupBeforeAnyFileMoves) {
  for (const bool existed : {true, false}) {
    for (int blocked = 0; blocked < 3; ++blocked) {
      SCOPED_TRACE(testing::Message() << "existed " << existed << ", blocked " << kNames[blocked]);
      NewFolder();
      if (existed) WriteOld();
      // A folder where the file goes: not even the superuser replaces it with a file.
      fs::DeleteFile(Dir().File(kNames[blocked]));
      ASSERT_TRUE(fs::CreateDirectory(Dir().File(kNames[blocked])));
      const auto before = Snapshot(Dir());
      int renames = 0;
      gTextFileHooks.BeforeGroupRename = [&](const std::string&) { ++renames; };
      EXPECT_EQ(Commit("new"), blocked);
      EXPECT_EQ(renames, 0);
      EXPECT_EQ(Snapshot(Dir()), before);
      EXPECT_NE(LastFileError().find(kNames[blocked]), std::string::npos) << LastFileError();
    }
  }
}

// A file marked immutable is not replaced even by the superuser: it is found
// before any file moves as well.
TEST_F(CommitTogetherTest, AnImmutableTargetIsFoundBeforeAnyFileMoves) {
  WriteOld();
  const std::string locked = Dir().File(kNames[2]);
  const int fd = ::open(locked.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  int flags = 0;
  const bool marked = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                      (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (!marked) {
    ::close(fd);
    GTEST_SKIP() << "files cannot be marked immutable here";
  }
  const auto before = Snapshot(Dir());
  int renames = 0;
  gTextFileHooks.BeforeGroupRename = [&](const std::string&) { ++renames; };
  const int failed = Commit("new");
  flags &= ~FS_IMMUTABLE_FL;
  ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  ::close(fd);
  EXPECT_EQ(failed, 2);
  EXPECT_EQ(renames, 0);
  EXPECT_EQ(Snapshot(Dir()), before);
}

// A rename that still fails half-way (the target turned into a folder after
// the check) puts back what the earlier renames replaced: their old files,
// and no file where there was none.
TEST_F(CommitTogetherTest, ARenameFailingHalfWayPutsBackTheFilesAlreadyReplaced) {
  for (const bool existed : {true, false}) {
    for (int failing = 1; failing < 3; ++failing) {
      SCOPED_TRACE(testing::Message() << "existed " << existed << ", failing " << kNames[failing]);
      NewFolder();
      if (existed) WriteOld();
      std::map<std::string, std::string> want = Snapshot(Dir());
      want[kNames[failing]] = "<folder>";
      std::vector<std::string> renamed;
      gTextFileHooks.BeforeGroupRename = [&](const std::string& path) {
        renamed.push_back(path);
        if (path != Dir().File(kNames[failing])) return;
        fs::DeleteFile(path);
        fs::CreateDirectory(path);
      };
      EXPECT_EQ(Commit("new"), failing);
      EXPECT_EQ(renamed.size(), static_cast<std::size_t>(failing + 1));
      EXPECT_EQ(Snapshot(Dir()), want);
    }
  }
}

}  // namespace
}  // namespace talvem
