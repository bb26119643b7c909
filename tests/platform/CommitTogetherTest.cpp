// Files written as one document: all of them replaced, or none, and nothing
// left behind by a group that could not be written.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// ---- A group stopped between its renames

// The targets of the group and the new files of a save (by their bytes).
std::map<std::string, std::string> Files(const std::string& text) {
  std::map<std::string, std::string> files;
  for (const std::string& name : kNames) files[name] = text + " " + name + "\r\n";
  return files;
}

class InterruptedGroupTest : public CommitTogetherTest {
 protected:
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const std::string& name : kNames) paths.push_back(Dir().File(name));
    return paths;
  }
  // The save of "new" in a process of its own, killed (as by kill -9: no
  // cleaning up) just before its rename number `placed` (0 = before the
  // first): the files it had put in place stay beside the old ones.
  void KillSaveAfter(int placed) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int renames = 0;
      gTextFileHooks.BeforeGroupRename = [&](const std::string&) {
        if (renames++ == placed) ::_exit(9);
      };
      Commit("new");
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9) << "the save was not stopped between its renames";
  }
  // The entries of the folder that are not the group's files.
  std::vector<std::string> LeftOver() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : Snapshot(Dir()))
      if (std::find(kNames.begin(), kNames.end(), name) == kNames.end()) names.push_back(name);
    return names;
  }
  // The left-over file of the target holding the bytes.
  std::string LeftFileHolding(const std::string& target, const std::string& bytes) const {
    for (const std::string& name : LeftOver())
      if (name.rfind(target + ".", 0) == 0 && test::ReadBytes(Dir().File(name)) == bytes) return Dir().File(name);
    ADD_FAILURE() << "no left-over file of " << target << " holds " << bytes;
    return {};
  }
  // Only the group's files.
  std::map<std::string, std::string> Targets() const {
    std::map<std::string, std::string> files;
    for (const auto& [name, bytes] : Snapshot(Dir()))
      if (std::find(kNames.begin(), kNames.end(), name) != kNames.end()) files[name] = bytes;
    return files;
  }
};

// Killed after any number of its renames, the save leaves the files of two
// saves side by side; the opening completes it from the new files it left,
// and nothing of it is left behind.
TEST_F(InterruptedGroupTest, ASaveKilledBetweenItsRenamesIsCompletedFromTheNewFilesItLeft) {
  for (const bool existed : {true, false}) {
    for (int placed = 0; placed < 3; ++placed) {
      SCOPED_TRACE(testing::Message() << "existed " << existed << ", placed " << placed);
      NewFolder();
      if (existed) WriteOld();
      KillSaveAfter(placed);
      if (placed == 1 && existed) {
        // What the opening found before: the new solution beside the old grids.
        EXPECT_EQ(test::ReadBytes(Dir().File(kNames[0])), Files("new")[kNames[0]]);
        EXPECT_EQ(test::ReadBytes(Dir().File(kNames[1])), "old " + kNames[1]);
      }
      EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kCompleted);
      EXPECT_EQ(Snapshot(Dir()), Files("new"));
      // Once whole, there is nothing more to finish.
      EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kNone);
    }
  }
}

// When a new file not yet in place is gone (a cleaning of the folder), the
// save cannot be completed: the old files go back in place, whole, and a file
// that was not there before the save goes aside.
TEST_F(InterruptedGroupTest, ASaveThatCannotBeCompletedGivesTheOldFilesBack) {
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(testing::Message() << "existed " << existed);
    NewFolder();
    if (existed) WriteOld();
    KillSaveAfter(1);
    fs::DeleteFile(LeftFileHolding(kNames[2], Files("new")[kNames[2]]));
    EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kOlderKept);
    std::map<std::string, std::string> old;
    if (existed)
      for (const std::string& name : kNames) old[name] = "old " + name;
    EXPECT_EQ(Targets(), old);
    EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kNone);
  }
}

// Neither the new files nor the old ones whole: the files stay exactly as
// they are, and every opening says so, until a save makes the group whole.
TEST_F(InterruptedGroupTest, AGroupThatCanBeMadeWholeNeitherWayIsNamedAndLeftAsItIs) {
  WriteOld();
  KillSaveAfter(1);
  fs::DeleteFile(LeftFileHolding(kNames[2], Files("new")[kNames[2]]));
  fs::DeleteFile(LeftFileHolding(kNames[0], "old " + kNames[0]));
  const auto before = Snapshot(Dir());
  EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kNotWhole);
  EXPECT_EQ(Snapshot(Dir()), before);
  EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kNotWhole);

  EXPECT_EQ(Commit("newer"), -1);
  EXPECT_EQ(Snapshot(Dir()), Files("newer")) << "the save removes what the killed one left";
  EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kNone);
}

// A save going on in another program is not finished by an opening here.
TEST_F(InterruptedGroupTest, ASaveStillGoingOnIsLeftToItsProgram) {
  WriteOld();
  int toChild[2], fromChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int renames = 0;
    gTextFileHooks.BeforeGroupRename = [&](const std::string&) {
      if (renames++ != 1) return;
      char c = 0;
      if (::write(fromChild[1], "x", 1) != 1 || ::read(toChild[0], &c, 1) != 1) ::_exit(2);
    };
    ::_exit(Commit("new") == -1 ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(::read(fromChild[0], &c, 1), 1);
  const auto during = Snapshot(Dir());
  EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kNone);
  EXPECT_EQ(Snapshot(Dir()), during);
  ASSERT_EQ(::write(toChild[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Snapshot(Dir()), Files("new"));
  for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
}

}  // namespace
}  // namespace talvem
