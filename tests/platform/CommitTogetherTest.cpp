// Files written as one document: all of them replaced, or none, and nothing
// left behind by a group that could not be written.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <csignal>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/InstanceLock.h"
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

  // Writers of the three files with the given text, committed by commit.
  template <typename CommitFn>
  int WriteAll(const std::string& text, CommitFn commit) {
    std::vector<std::unique_ptr<TextFileWriter>> owned;
    std::vector<TextFileWriter*> writers;
    for (const std::string& name : kNames) {
      owned.push_back(std::make_unique<TextFileWriter>(Dir().File(name)));
      owned.back()->Line(text + " " + name);
      writers.push_back(owned.back().get());
    }
    return commit(writers);
  }
  int Commit(const std::string& text) {
    return WriteAll(text, [](const std::vector<TextFileWriter*>& w) { return CommitTogether(w); });
  }
  // The same as a new document, only under names where nothing stands.
  int CommitNew(const std::string& text) {
    return WriteAll(text, [](const std::vector<TextFileWriter*>& w) { return CommitAsNew(w); });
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
  // A temporary file left long ago by a save of this computer whose process is gone.
  const pid_t gone = ::fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  std::string host;
  for (const char c : ThisHostName().substr(0, 32))
    host += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
  const std::string left = Dir().File(kNames[1] + "." + host + "." + std::to_string(gone) + ".0123456789ab.tmp~");
  test::WriteBytes(left, "left");
  const struct timespec old[2] = {{std::time(nullptr) - 600, 0}, {std::time(nullptr) - 600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, left.c_str(), old, 0), 0);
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
  // The same files, as the program's own.
  std::vector<FilePath> OwnPaths() const {
    const std::vector<std::string> paths = Paths();
    return {paths.begin(), paths.end()};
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
  // The files are those of two saves at this moment: the opening says so.
  EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kBeingSaved);
  EXPECT_EQ(Snapshot(Dir()), during);
  ASSERT_EQ(::write(toChild[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Snapshot(Dir()), Files("new"));
  for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
}

// ---- What a journal is taken for

// The journal a killed save left, read and crafted by a test.
class JournalTest : public InterruptedGroupTest {
 public:
  std::string JournalPath() const { return Journal(); }
  std::string MakerOf() const { return Maker(); }
  std::vector<std::string> Lines() const { return JournalLines(); }
  void WriteLines(const std::vector<std::string>& lines) const { WriteJournalLines(lines); }

 protected:
  // The one journal beside the plan.
  std::string Journal() const {
    std::string found;
    for (const std::string& name : fs::ListFiles(Dir().Path()))
      if (name.size() > 5 && name.compare(name.size() - 5, 5, ".grp~") == 0) {
        EXPECT_TRUE(found.empty()) << "two journals";
        found = Dir().File(name);
      }
    EXPECT_FALSE(found.empty()) << "no journal";
    return found;
  }
  // "<computer>.<process>" of the save that wrote the journal.
  std::string Maker() const {
    const std::string name = Journal().substr(Dir().File(kNames[0]).size() + 1);
    return name.substr(0, name.find('.', name.find('.') + 1));
  }
  std::vector<std::string> JournalLines() const {
    std::vector<std::string> lines;
    std::string text = test::ReadBytes(Journal());
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    return lines;
  }
  void WriteJournalLines(const std::vector<std::string>& lines) const {
    test::WriteBytes(Journal(), test::CrLf(lines));
  }
  // The lines of a journal as earlier versions wrote them: without the
  // states of the files (nor the writer's line).
  static std::vector<std::string> EarlierForm(const std::vector<std::string>& lines) {
    std::vector<std::string> earlier(lines.begin(), lines.begin() + 2);
    for (std::size_t i = 2; i + 3 < lines.size(); i += 4)
      earlier.insert(earlier.end(), {lines[i], lines[i + 1], lines[i + 2]});
    return earlier;
  }
  // The save's files made by another process of this computer: the names
  // of every file it left and of the journal, and the writer's line.
  void MadeBy(pid_t pid, const std::optional<InstanceHolder>& writer) const {
    const std::string was = "." + Maker() + ".";
    const std::string now = "." + Maker().substr(0, Maker().find('.')) + "." + std::to_string(pid) + ".";
    const auto renamed = [&](std::string text) {
      for (std::size_t at; (at = text.find(was)) != std::string::npos;) text.replace(at, was.size(), now);
      return text;
    };
    std::vector<std::string> lines = JournalLines();
    lines.pop_back();
    for (std::string& line : lines) line = renamed(line);
    if (writer)
      lines.push_back(FormatInstanceLine(*writer));
    else
      lines = EarlierForm(lines);
    WriteJournalLines(lines);
    for (const std::string& name : fs::ListFiles(Dir().Path()))
      if (name.find(was) != std::string::npos) {
        ASSERT_EQ(::rename(Dir().File(name).c_str(), Dir().File(renamed(name)).c_str()), 0);
      }
  }
};

// The journal of a save names the plan's files and, beside each, the files
// that save made for it. One that names anything else, or names them in any
// other way, is not the save's record: nothing moves, in the folder or out
// of it, and the plan stays as it is; the files that save left beside it
// tell that it may be mixed: it is not whole.
TEST_F(JournalTest, AJournalNamingAnythingButThePlansFilesMovesNothing) {
  test::TempFolder outside;
  // The lines of a journal of the three files: "avanti", the count, then
  // target, new text, old file and their states of each, and the writer's line.
  using Lines = std::vector<std::string>;
  const auto target = [](int file) { return 2 + 4 * file; };
  const auto newText = [](int file) { return 3 + 4 * file; };
  const auto oldFile = [](int file) { return 4 + 4 * file; };
  const auto states = [](int file) { return 5 + 4 * file; };
  struct Case {
    const char* what;
    std::function<void(Lines&)> craft;
    TGroupRecovery outcome = TGroupRecovery::kNotWhole;
  };
  const std::string important = outside.File("important.txt");
  const std::string bashrc = outside.File("bashrc");
  const auto link = [](const std::string& name, const std::string& to) {
    ASSERT_EQ(::unlink(name.c_str()), 0);
    ASSERT_EQ(::symlink(to.c_str(), name.c_str()), 0);
  };
  const std::string outsideName = outside.Path().substr(outside.Path().rfind('/', outside.Path().size() - 2) + 1);
  const std::vector<Case> cases = {
      {"as the save wrote it", [](Lines&) {}, TGroupRecovery::kCompleted},
      {"an old file elsewhere", [&](Lines& l) { l[oldFile(0)] = important; }},
      {"a target elsewhere", [&](Lines& l) { l[target(1)] = bashrc; }},
      {"a target elsewhere fed by another file",
       [&](Lines& l) {
         test::WriteBytes(Dir().File("piano.pdt.note"), "note");
         l[target(1)] = bashrc;
         l[newText(1)] = "piano.pdt.note";
       }},
      {"an old file through ..",
       [&](Lines& l) { l[oldFile(0)] = Dir().Path() + "../" + outsideName + "/important.txt"; }},
      {"a target ..", [&](Lines& l) { l[target(2)] = ".."; }},
      {"another plan's files",
       [&](Lines& l) {
         test::WriteBytes(Dir().File("altro.pdt"), "altro");
         const std::string tmp = "altro.pdt" + l[newText(0)].substr(kNames[0].size());
         test::WriteBytes(Dir().File(tmp), "intruso");
         l[target(0)] = "altro.pdt";
         l[newText(0)] = tmp;
         l[oldFile(0)] = "";
         l[states(0)] = "- " + l[states(0)].substr(l[states(0)].find(' ') + 1);
       }},
      {"a new text that is a link elsewhere", [&](Lines& l) { link(Dir().File(l[newText(1)]), bashrc); }},
      {"an old file that is a link elsewhere", [&](Lines& l) { link(Dir().File(l[oldFile(0)]), important); }},
      {"a count that wraps", [](Lines& l) { l[1] = "6148914691236517207"; }},
      {"more files than the plan has",
       [&](Lines& l) {
         l[1] = "4";
         l.insert(l.end() - 1, {l[target(0)], l[newText(0)], l[oldFile(0)], l[states(0)]});
       }},
      {"one file twice", [&](Lines& l) { l[target(2)] = l[target(1)]; }},
      {"a CR inside a name", [&](Lines& l) { l[target(0)] += "\r"; }},
      {"a new text of another save",
       [&](Lines& l) {
         const std::string other = kNames[2] + "." + Maker().substr(0, Maker().find('.')) + ".1.0123456789ab.tmp~";
         ASSERT_EQ(::rename(Dir().File(l[newText(2)]).c_str(), Dir().File(other).c_str()), 0);
         l[newText(2)] = other;
       }},
      {"states that are not numbers", [&](Lines& l) { l[states(1)] = "a:b:c:d:e f:g:h:i:j"; }},
      {"one state only", [&](Lines& l) { l[states(1)] = l[states(1)].substr(0, l[states(1)].find(' ')); }},
      {"no state of an old file that is named",
       [&](Lines& l) { l[states(1)] = "- " + l[states(1)].substr(l[states(1)].find(' ') + 1); }},
      {"the states without the writer's line", [](Lines& l) { l.pop_back(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFolder();
    WriteOld();
    test::WriteBytes(important, "important");
    test::WriteBytes(bashrc, "bashrc");
    KillSaveAfter(1);
    Lines lines = JournalLines();
    c.craft(lines);
    WriteJournalLines(lines);
    const auto before = Snapshot(Dir());
    const auto elsewhere = Snapshot(outside);
    EXPECT_EQ(FinishInterruptedGroupSave(Paths()), c.outcome);
    EXPECT_EQ(Snapshot(outside), elsewhere);
    if (c.outcome == TGroupRecovery::kNotWhole) {
      EXPECT_EQ(Snapshot(Dir()), before);
    }
    for (const std::string& path : Paths()) {
      struct stat st;
      ASSERT_EQ(::lstat(path.c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode)) << path;
    }
  }
}

// A process that runs until the test ends.
class RunningProcess {
 public:
  RunningProcess() : pid_(::fork()) {
    if (pid_ == 0) {
      ::pause();
      ::_exit(0);
    }
  }
  ~RunningProcess() { End(); }
  pid_t Pid() const { return pid_; }
  void End() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_;
};

// The writer of a journal is judged as a copy of the program is in
// Talvem.lck: by its process and when that started. A journal whose number
// another process has since got is a save cut short: the opening finishes
// it, and a later save makes it past, with every file it names. One whose
// writer still runs is a save going on: the opening reads nothing as whole.
// A journal without its writer's line (of an earlier version) is judged by
// the number: held while it runs, and past once a later save is in place.
TEST_F(JournalTest, OnlyItsOwnWriterStillRunningHoldsAJournal) {
  struct Case {
    const char* what;
    std::optional<std::int64_t> startShift;  // none: a journal without the writer's line
    TGroupRecovery opened;
    bool laterSaveLeavesNothing;
  };
  const Case cases[] = {
      {"its number now another process's", -1, TGroupRecovery::kCompleted, true},
      {"its writer at work", 0, TGroupRecovery::kBeingSaved, false},
      {"an earlier version's, its number running", std::nullopt, TGroupRecovery::kBeingSaved, false},
  };
  for (const Case& c : cases) {
    for (const bool laterSave : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (laterSave ? ", then a later save" : ""));
      if (laterSave && c.opened == TGroupRecovery::kBeingSaved && c.startShift) continue;  // its own save goes on
      NewFolder();
      WriteOld();
      KillSaveAfter(1);
      RunningProcess other;
      ASSERT_GT(other.Pid(), 0);
      std::optional<InstanceHolder> writer;
      if (c.startShift) {
        const std::optional<std::int64_t> start = ProcessStartTicks(other.Pid());
        ASSERT_TRUE(start);
        const InstanceHolder self = ThisInstance("");
        writer = InstanceHolder{self.Host, other.Pid(), self.BootId, "", *start + *c.startShift};
      }
      MadeBy(other.Pid(), writer);
      if (!laterSave) {
        const auto before = Snapshot(Dir());
        EXPECT_EQ(FinishInterruptedGroupSave(Paths()), c.opened);
        if (c.opened == TGroupRecovery::kCompleted)
          EXPECT_EQ(Snapshot(Dir()), Files("new"));
        else
          EXPECT_EQ(Snapshot(Dir()), before);
        continue;
      }
      ASSERT_EQ(Commit("newer"), -1);
      if (c.laterSaveLeavesNothing) {
        EXPECT_EQ(Snapshot(Dir()), Files("newer")) << "with every file of the earlier save";
      }
      other.End();
      // Once that process is gone, nothing undoes the later save.
      EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kNone);
      EXPECT_EQ(Targets(), Files("newer"));
    }
  }
}

// Marks a folder so that nothing in it can be created, renamed or deleted,
// not even by the superuser (as a folder the user may not write, or a disk
// mounted read-only, is for the user); the mark goes with the object.
class FolderMarkedImmutable {
 public:
  explicit FolderMarkedImmutable(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY)) {
    marked_ = fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags_) == 0 &&
              (flags_ |= FS_IMMUTABLE_FL, ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_) == 0);
  }
  ~FolderMarkedImmutable() {
    if (marked_) {
      flags_ &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
    }
    if (fd_ >= 0) ::close(fd_);
  }
  bool Marked() const { return marked_; }

 private:
  int fd_;
  int flags_ = 0;
  bool marked_ = false;
};

// A save stopped in a folder where the opening can move nothing: stopped
// before its first rename, the old plan is whole and stays as it was; after
// it, the plan cannot be made whole and the folder and the system's reason
// are told. Either way nothing moves, and once the folder can be written the
// save is completed.
TEST_F(JournalTest, InAFolderWhereNothingCanMoveAWholeOldPlanOpensAsItWas) {
  struct Case {
    int placed;
    TGroupRecovery outcome;
  };
  for (const Case& c : {Case{0, TGroupRecovery::kOlderKept}, Case{1, TGroupRecovery::kNotWhole}}) {
    SCOPED_TRACE(testing::Message() << "placed " << c.placed);
    NewFolder();
    WriteOld();
    KillSaveAfter(c.placed);
    const auto before = Snapshot(Dir());
    {
      FolderMarkedImmutable fixed(Dir().Path());
      if (!fixed.Marked()) GTEST_SKIP() << "folders cannot be marked immutable here";
      EXPECT_EQ(FinishInterruptedGroupSave(Paths()), c.outcome);
      EXPECT_EQ(Snapshot(Dir()), before);
      if (c.placed == 0) {
        for (const std::string& name : kNames) EXPECT_EQ(test::ReadBytes(Dir().File(name)), "old " + name);
      }
      if (c.outcome == TGroupRecovery::kNotWhole) {
        EXPECT_EQ(LastFileErrno(), EPERM);
        const std::string folder = Dir().Path().substr(0, Dir().Path().size() - 1);
        EXPECT_EQ(LastFileError().rfind(folder + ": ", 0), 0u) << LastFileError();
      }
    }
    EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kCompleted);
    EXPECT_EQ(Snapshot(Dir()), Files("new"));
  }
}

// ---- A journal against the files as they are now

// The writer of the journal made another computer's (its whole name), its
// journal dated `shift` seconds from now: the names of every file the save
// left and of the journal, and the writer's line.
void MadeOn(JournalTest& t, const std::string& host, std::int64_t shift);

// A save stopped between its renames, then the plan written again by someone
// else, with the journal still there: the opening never moves the stopped
// save's files over what was written since. The journal is past, and goes
// with the files its save made; the plan opens as it was written.
TEST_F(JournalTest, APlanWrittenAgainAfterAStoppedSaveOpensAsItWasWritten) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path, const std::string& bytes)> write;
    std::vector<int> files;  // the files written again
    bool sameBytes = false;  // each with the bytes it holds
  };
  const auto copyInPlace = [](const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  };
  const auto staged = [](const std::string& path, const std::string& bytes) {
    test::WriteBytes(path + ".~importa", bytes);
    ASSERT_EQ(::rename((path + ".~importa").c_str(), path.c_str()), 0);
  };
  const auto savedAlone = [](const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
  };
  const Case cases[] = {
      {"copied back in place", copyInPlace, {0, 1, 2}},
      {"brought by a staging rename", staged, {0, 1, 2}},
      {"each file saved alone", savedAlone, {0, 1, 2}},
      {"the files the save had not replaced, copied back", copyInPlace, {1, 2}},
      {"copied back with the bytes the stopped save left", copyInPlace, {0, 1, 2}, true},
  };
  for (const Case& c : cases) {
    for (int placed = 0; placed < 3; ++placed) {
      SCOPED_TRACE(testing::Message() << c.what << ", stopped after " << placed << " renames");
      NewFolder();
      WriteOld();
      KillSaveAfter(placed);
      std::map<std::string, std::string> want = Targets();
      for (const int file : c.files) {
        const std::string bytes = c.sameBytes ? want[kNames[file]] : "put back " + kNames[file];
        c.write(Dir().File(kNames[file]), bytes);
        want[kNames[file]] = bytes;
      }
      EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kNone);
      EXPECT_EQ(Snapshot(Dir()), want) << "the journal goes with the files its save made, and nothing else moves";
      EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kNone);
    }
  }
}

// A journal of an earlier version does not say what its save left: it
// moves nothing. With the old files all in place it is past; otherwise the
// plan is named as not whole, as it is.
TEST_F(JournalTest, AJournalOfAnEarlierVersionMovesNothing) {
  for (const bool putBack : {false, true}) {
    SCOPED_TRACE(putBack ? "written again since" : "stopped before its first rename");
    NewFolder();
    WriteOld();
    KillSaveAfter(putBack ? 1 : 0);
    WriteJournalLines(EarlierForm(JournalLines()));
    if (putBack)
      for (const std::string& name : kNames) test::WriteBytes(Dir().File(name), "put back " + name);
    const auto targets = Targets();
    const auto before = Snapshot(Dir());
    if (putBack) {
      EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kNotWhole);
      EXPECT_EQ(Snapshot(Dir()), before);
    } else {
      EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kOlderKept);
      EXPECT_EQ(Snapshot(Dir()), targets);
    }
  }
}

// Two saves of the plan, the second one started while the first is held at
// each of its renames in turn, never leave the files of both, and never
// undo the later one. A first save whose copy still runs is waited for: the
// second saves nothing and says the plan is being saved. A first save taken
// for gone (its copy held too long on another computer) finds, at its next
// rename, the second save's files in place: it gives way, puts back only
// what is still its own, and says the plan was saved meanwhile.
TEST_F(InterruptedGroupTest, TwoSavesOfThePlanNeverMix) {
  for (const bool firstRuns : {true, false}) {
    for (int heldAt = 0; heldAt < 3; ++heldAt) {
      SCOPED_TRACE(testing::Message() << (firstRuns ? "the first save's copy runs" : "the first save taken for gone")
                                      << ", held before rename " << heldAt);
      NewFolder();
      WriteOld();
      if (firstRuns) {
        int toChild[2], fromChild[2];
        ASSERT_EQ(::pipe(toChild), 0);
        ASSERT_EQ(::pipe(fromChild), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          int renames = 0;
          gTextFileHooks.BeforeGroupRename = [&](const std::string&) {
            char c = 0;
            if (renames++ == heldAt && (::write(fromChild[1], "x", 1) != 1 || ::read(toChild[0], &c, 1) != 1))
              ::_exit(2);
          };
          ::_exit(Commit("first") == -1 ? 0 : 1);
        }
        char c = 0;
        ASSERT_EQ(::read(fromChild[0], &c, 1), 1);
        const auto during = Snapshot(Dir());
        EXPECT_EQ(Commit("second"), 0);
        EXPECT_EQ(LastFileErrno(), kSavedByAnotherCopy);
        EXPECT_EQ(Snapshot(Dir()), during);
        ASSERT_EQ(::write(toChild[1], "x", 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
        EXPECT_EQ(Snapshot(Dir()), Files("first"));
      } else {
        int renames = 0;
        int second = 0;
        gTextFileHooks.BeforeGroupRename = [&](const std::string&) {
          if (renames++ != heldAt) return;
          second = Commit("second");
        };
        EXPECT_EQ(Commit("first"), heldAt);
        EXPECT_EQ(LastFileErrno(), kSavedMeanwhile);
        EXPECT_EQ(second, -1);
        gTextFileHooks.BeforeGroupRename = nullptr;
        EXPECT_EQ(Snapshot(Dir()), Files("second"));
      }
      EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kNone);
      EXPECT_EQ(Targets(), firstRuns ? Files("first") : Files("second"));
    }
  }
}

// A new document is put only under names where nothing stands: a name
// taken before, or by another copy's save of a new document that picked the
// same names while this one was held before any of its renames, leaves the
// folder to what stands there, with nothing of this save, and says the name
// is taken; once this save has put its first file, the other finds the name
// taken instead.
TEST_F(CommitTogetherTest, ANewDocumentTakesOnlyNamesWhereNothingStands) {
  struct Case {
    const char* what;
    int taken;   // the file already there before the save, or -1
    int heldAt;  // the rename before which the other copy saves, or -1
    int result;
    const char* winner;
  };
  const Case cases[] = {
      {"free names", -1, -1, -1, "this"},
      {"the first name taken", 0, -1, 0, nullptr},
      {"the last name taken", 2, -1, 2, nullptr},
      {"the other copy first", -1, 0, 0, "other"},
      {"this copy's first file in place", -1, 1, -1, "this"},
      {"two files in place", -1, 2, -1, "this"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFolder();
    if (c.taken >= 0) test::WriteBytes(Dir().File(kNames[static_cast<std::size_t>(c.taken)]), "kept");
    const auto before = Snapshot(Dir());
    int renames = 0;
    int other = -1;
    gTextFileHooks.BeforeGroupRename = [&](const std::string&) {
      if (renames++ != c.heldAt) return;
      const pid_t child = ::fork();
      if (child == 0) ::_exit(CommitNew("other") == -1 ? 0 : LastFileErrno() == kNameTaken ? 1 : 2);
      int status = 0;
      if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) other = WEXITSTATUS(status);
    };
    EXPECT_EQ(CommitNew("this"), c.result);
    gTextFileHooks = {};
    if (c.result >= 0) EXPECT_EQ(LastFileErrno(), kNameTaken);
    if (c.heldAt >= 0) EXPECT_EQ(other, std::string(c.winner) == "other" ? 0 : 1);
    EXPECT_EQ(Snapshot(Dir()), c.winner ? Files(c.winner) : before);
  }
}

// This computer's time, moved by the seconds given, as the program's clock
// gives it (the disk dates files by it).
DateTime LocalTimeIn(std::int64_t seconds) {
  const std::time_t t = std::time(nullptr) + seconds;
  std::tm tm{};
  ::localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

// Another computer's save cannot be asked whether it runs: its journal keeps
// the plan closed, to the opening and to a save alike, for about a minute
// from when it was put in place, as the disk dates that, whatever it holds
// and whatever date its computer gave it; then no longer, also for a copy
// that meets it for the first time (a new process, as each unattended job
// is). A disk whose clock runs a little ahead holds it that much longer; one
// dated far ahead holds nothing. A file of that name beside nothing of its
// save holds nothing at all.
TEST_F(JournalTest, AnotherComputersJournalHoldsThePlanAboutAMinuteFromWhenItWasPutThere) {
  enum class Holds { kWritten, kNothing, kGarbage };
  struct Case {
    const char* what;
    Holds holds;
    bool saveLeft;           // the files of its save beside the plan (killed after a rename)
    std::int64_t dated;      // the date its computer gave it, from now, in seconds
    std::int64_t diskAhead;  // how far the disk's dates run ahead of this computer's clock
    std::int64_t heldFor;    // seconds of this computer's clock
    TGroupRecovery after;
  };
  const Case cases[] = {
      {"as written, dated three hours ahead", Holds::kWritten, true, 3 * 3600, 0, 60, TGroupRecovery::kCompleted},
      {"as written, dated ten minutes ago", Holds::kWritten, true, -600, 0, 60, TGroupRecovery::kCompleted},
      {"emptied, dated three hours ahead", Holds::kNothing, true, 3 * 3600, 0, 60, TGroupRecovery::kNotWhole},
      {"garbled, dated three hours ahead", Holds::kGarbage, true, 3 * 3600, 0, 60, TGroupRecovery::kNotWhole},
      {"as written, on a disk half a minute ahead", Holds::kWritten, true, 0, 30, 90, TGroupRecovery::kCompleted},
      {"as written, on a disk three hours ahead", Holds::kWritten, true, 0, 3 * 3600, 0, TGroupRecovery::kCompleted},
      {"an empty file alone, dated three hours ahead", Holds::kNothing, false, 3 * 3600, 0, 0, TGroupRecovery::kNone},
      {"a garbled file alone, dated now", Holds::kGarbage, false, 0, 0, 0, TGroupRecovery::kNone},
  };
  FakeClock clock;
  SetClock(&clock);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFolder();
    WriteOld();
    std::string journal = Dir().File(kNames[0] + ".altro-pc.4242.0123456789ab.grp~");
    if (c.saveLeft) {
      KillSaveAfter(1);
      MadeOn(*this, "altro-pc", 0);
      journal = JournalPath();
    }
    if (c.holds == Holds::kNothing) test::WriteBytes(journal, "");
    if (c.holds == Holds::kGarbage) test::WriteBytes(journal, std::string("\x01garbage\xFF\r\n", 11));
    const struct timespec date = {std::time(nullptr) + c.dated, 0};
    const struct timespec dates[2] = {date, date};
    ASSERT_EQ(::utimensat(AT_FDCWD, journal.c_str(), dates, 0), 0);
    const auto left = Snapshot(Dir());
    clock.SetNow(LocalTimeIn(-c.diskAhead));

    if (c.heldFor > 0) {
      for (const std::int64_t at : {std::int64_t{0}, c.heldFor - 5}) {
        clock.SetNow(LocalTimeIn(at - c.diskAhead));
        ResetAllUnits();  // a new process meets it
        EXPECT_EQ(FinishInterruptedGroupSave(Paths()), TGroupRecovery::kBeingSaved) << at << " s";
      }
      EXPECT_EQ(Commit("newer"), 0);
      EXPECT_EQ(LastFileErrno(), kSavedByAnotherCopy);
      EXPECT_EQ(Snapshot(Dir()), left);
    }
    clock.SetNow(LocalTimeIn(c.heldFor + 1 - c.diskAhead));
    ResetAllUnits();
    const TGroupRecovery opened = FinishInterruptedGroupSave(Paths());
    EXPECT_EQ(opened, c.after);
    if (opened == TGroupRecovery::kCompleted) {
      EXPECT_EQ(Snapshot(Dir()), Files("new"));
    } else {
      EXPECT_EQ(Snapshot(Dir()), left) << "nothing moves";
    }
    // A whole save ends it, with what its save left; a file alone goes once
    // its minute is past.
    clock.SetNow(LocalTimeIn(std::max<std::int64_t>(c.heldFor, 60) + 1 - c.diskAhead));
    ResetAllUnits();
    EXPECT_EQ(Commit("newer"), -1);
    EXPECT_EQ(Snapshot(Dir()), Files("newer"));
  }
  SetClock(nullptr);
}

void MadeOn(JournalTest& t, const std::string& host, std::int64_t shift) {
  const std::string journal = t.JournalPath();
  const std::string maker = t.MakerOf();
  const std::string pid = maker.substr(maker.find('.') + 1);
  const std::string was = "." + maker + ".";
  const std::string now = "." + host + "." + pid + ".";
  const auto renamed = [&](std::string text) {
    for (std::size_t at; (at = text.find(was)) != std::string::npos;) text.replace(at, was.size(), now);
    return text;
  };
  std::vector<std::string> lines = t.Lines();
  lines.pop_back();
  for (std::string& line : lines) line = renamed(line);
  lines.push_back(FormatInstanceLine(InstanceHolder{host, std::stoll(pid), "un-altro-avvio", "", 4242}));
  t.WriteLines(lines);
  const std::string folder = journal.substr(0, journal.rfind('/') + 1);
  for (const std::string& name : fs::ListFiles(folder))
    if (name.find(was) != std::string::npos) {
      ASSERT_EQ(::rename((folder + name).c_str(), (folder + renamed(name)).c_str()), 0);
    }
  const struct timespec date = {std::time(nullptr) + shift, 0};
  const struct timespec dates[2] = {date, date};
  ASSERT_EQ(::utimensat(AT_FDCWD, (folder + renamed(journal.substr(folder.size()))).c_str(), dates, 0), 0);
}

// A computer is told by its whole name: one whose name shares this one's
// first 32 characters (all that a file name keeps of it) is another, and its
// save is not taken for one of this computer's gone processes.
TEST_F(JournalTest, AComputerIsToldByItsWholeName) {
  const std::string self = "officina-taglio-reparto-nord-pc-01";
  struct Case {
    std::string writer;
    TGroupRecovery outcome;
  };
  // Another computer's save, met now, is at work; this computer's, whose
  // process is gone, is completed.
  for (const Case& c : {Case{"officina-taglio-reparto-nord-pc-02", TGroupRecovery::kBeingSaved},
                        Case{self, TGroupRecovery::kCompleted}}) {
    SCOPED_TRACE(c.writer);
    NewFolder();
    WriteOld();
    // In a process of its own, under a long name of this computer.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::unshare(CLONE_NEWUTS) != 0 || ::sethostname(self.c_str(), self.size()) != 0) ::_exit(77);
      KillSaveAfter(1);
      // The writer's line of the journal names the computer; its process is gone.
      std::vector<std::string> lines = Lines();
      std::optional<InstanceHolder> holder = ParseInstanceLine(lines.back());
      if (!holder) ::_exit(76);
      holder->Host = c.writer;
      lines.back() = FormatInstanceLine(*holder);
      WriteLines(lines);
      ::_exit(static_cast<int>(FinishInterruptedGroupSave(Paths())));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this computer's name cannot be set here";
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(c.outcome));
  }
}

// A file named as a journal that cannot be read, beside a plan whose files
// are whole (no file of its save left), does not keep the plan closed: the
// plan opens as it is, and the file is named. With files of its save beside
// the plan, the plan may be mixed and is named as not whole.
TEST_F(JournalTest, AJournalThatCannotBeReadIsNamedBesideAWholePlan) {
  struct Case {
    const char* what;
    bool saveFilesLeft;
    TGroupRecovery outcome;
  };
  for (const Case& c : {Case{"nothing of its save left", false, TGroupRecovery::kJournalUnread},
                        Case{"its new texts left", true, TGroupRecovery::kNotWhole}}) {
    SCOPED_TRACE(c.what);
    NewFolder();
    WriteOld();
    KillSaveAfter(1);
    const std::string journal = JournalPath();
    if (!c.saveFilesLeft) {
      // The save's files gone: the plan is whole (as a cleaning would leave it).
      for (const std::string& name : LeftOver())
        if (Dir().File(name) != journal) fs::DeleteFile(Dir().File(name));
      for (const std::string& name : kNames) test::WriteBytes(Dir().File(name), "whole " + name);
    }
    ASSERT_EQ(::chmod(journal.c_str(), 0), 0);
    ASSERT_EQ(::chmod(Dir().Path().c_str(), 0777), 0);
    const auto before = Snapshot(Dir());
    // Read by a user who may not read the journal (the superuser reads all).
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
      const TGroupRecovery outcome = FinishInterruptedGroupSave(Paths());
      const bool named = LastFileError().rfind(journal + ": ", 0) == 0;
      ::_exit(static_cast<int>(outcome) * 10 + (named ? 1 : 0));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no other user here";
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(c.outcome) * 10 + 1);
    ::chmod(journal.c_str(), 0644);
    for (const auto& [name, bytes] : before) EXPECT_EQ(test::ReadBytes(Dir().File(name)), bytes) << name;
  }
}

// A journal that cannot be read whole (cut short, emptied, garbled) beside
// what a save killed at any of its renames left is never passed over: the
// files may be those of two saves, so nothing moves and nothing is read, and
// each file is named with the files of that save beside it. A whole save of
// the group ends that state, with what the killed save left.
TEST_F(JournalTest, AJournalThatCannotBeReadWholeBesideAStoppedSaveIsNeverTakenForOneSave) {
  struct Damage {
    const char* what;
    std::function<std::string(const std::string&)> make;
  };
  const Damage damages[] = {
      {"cut short", [](const std::string& text) { return text.substr(0, 300); }},
      {"emptied", [](const std::string&) { return std::string(); }},
      {"garbled",
       [](std::string text) {
         for (char& ch : text) ch = static_cast<char>(~ch);
         return text;
       }},
  };
  for (const Damage& d : damages) {
    for (const bool existed : {true, false}) {
      for (int placed = 0; placed < 3; ++placed) {
        SCOPED_TRACE(testing::Message() << d.what << ", existed " << existed << ", killed before rename " << placed);
        NewFolder();
        if (existed) WriteOld();
        KillSaveAfter(placed);
        const std::string journal = JournalPath();
        test::WriteBytes(journal, d.make(test::ReadBytes(journal)));
        const auto before = Snapshot(Dir());

        const TGroupRead read = ReadGroupAsOne(OwnPaths());
        EXPECT_EQ(read.Recovery, TGroupRecovery::kNotWhole);
        EXPECT_TRUE(read.Files.empty());
        EXPECT_EQ(Snapshot(Dir()), before);
        EXPECT_EQ(LastFileError().rfind(journal + ": ", 0), 0u) << LastFileError();
        // Each file, and beside it every file the killed save left of it.
        ASSERT_EQ(read.Stopped.size(), kNames.size());
        for (std::size_t i = 0; i < kNames.size(); ++i) {
          EXPECT_EQ(read.Stopped[i].Target, Dir().File(kNames[i]));
          std::vector<std::string> beside, left;
          for (const auto& [file, version] : read.Stopped[i].Beside) beside.push_back(file);
          for (const std::string& name : LeftOver())
            if (name.rfind(kNames[i] + ".", 0) == 0 && Dir().File(name) != journal) left.push_back(Dir().File(name));
          std::sort(beside.begin(), beside.end());
          EXPECT_EQ(beside, left);
        }

        EXPECT_EQ(Commit("newer"), -1);
        EXPECT_EQ(Snapshot(Dir()), Files("newer"));
        const TGroupRead whole = ReadGroupAsOne(OwnPaths());
        EXPECT_EQ(whole.Recovery, TGroupRecovery::kNone);
        ASSERT_EQ(whole.Files.size(), kNames.size());
        for (std::size_t i = 0; i < kNames.size(); ++i)
          EXPECT_EQ(whole.Files[i].Bytes.value_or("<none>"), Files("newer")[kNames[i]]);
      }
    }
  }
}

// The bytes of the group as ReadGroupAsOne read them, by name.
std::map<std::string, std::string> BytesRead(const TGroupRead& read) {
  std::map<std::string, std::string> files;
  for (std::size_t i = 0; i < read.Files.size(); ++i)
    if (read.Files[i].Bytes) files[kNames[i]] = *read.Files[i].Bytes;
  return files;
}

// A group is read as one save left it: whatever another copy does to it
// between the reads of one file and the next (a whole save, a save killed
// between its renames, one file written again in place with as many bytes,
// a save still going on), the files taken are those of one save, as they
// are on disk once read, or none while a save goes on.
TEST_F(InterruptedGroupTest, AGroupIsReadAsOneSaveLeftItWhateverASaveDoesBetweenItsReads) {
  struct Case {
    const char* what;
    std::function<void()> meanwhile;  // run once, between two reads
    TGroupRecovery read;
    std::map<std::string, std::string> files;  // what is read
  };
  pid_t held = -1;
  int release[2] = {-1, -1};
  std::map<std::string, std::string> rewritten = Files("old");
  rewritten[kNames[1]] = "OLD piano.pdp\r\n";
  const std::vector<Case> cases = {
      {"a whole save", [&] { ASSERT_EQ(Commit("new"), -1); }, TGroupRecovery::kNone, Files("new")},
      {"a save killed between its renames", [&] { KillSaveAfter(2); }, TGroupRecovery::kCompleted, Files("new")},
      {"a file written again in place",
       [&] {
         const int fd = ::open(Dir().File(kNames[1]).c_str(), O_WRONLY | O_TRUNC);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::write(fd, "OLD piano.pdp\r\n", 15), 15);
         ::close(fd);
       },
       TGroupRecovery::kNone, rewritten},
      {"a save going on in another copy",
       [&] {
         int held_[2];
         ASSERT_EQ(::pipe(held_), 0);
         ASSERT_EQ(::pipe(release), 0);
         held = ::fork();
         ASSERT_GE(held, 0);
         if (held == 0) {
           gTextFileHooks = {};
           int renames = 0;
           gTextFileHooks.BeforeGroupRename = [&](const std::string&) {
             char c = 0;
             if (renames++ == 1 && (::write(held_[1], "x", 1) != 1 || ::read(release[0], &c, 1) != 1)) ::_exit(2);
           };
           ::_exit(Commit("new") == -1 ? 0 : 1);
         }
         char c = 0;
         ASSERT_EQ(::read(held_[0], &c, 1), 1);
         ::close(held_[0]);
         ::close(held_[1]);
       },
       TGroupRecovery::kBeingSaved, {}},
  };
  for (const Case& c : cases) {
    for (std::size_t after = 0; after < kNames.size(); ++after) {
      SCOPED_TRACE(testing::Message() << c.what << ", after the read of " << kNames[after]);
      NewFolder();
      for (const auto& [name, bytes] : Files("old")) test::WriteBytes(Dir().File(name), bytes);
      bool done = false;
      gTextFileHooks.AfterGroupFileRead = [&](const std::string& path) {
        if (done || path != Dir().File(kNames[after])) return;
        done = true;
        c.meanwhile();
      };
      const TGroupRead read = ReadGroupAsOne(OwnPaths());
      gTextFileHooks.AfterGroupFileRead = nullptr;
      EXPECT_TRUE(done);
      EXPECT_EQ(read.Recovery, c.read);
      EXPECT_EQ(BytesRead(read), c.files);
      if (held > 0) {
        // Once that save is done, the group is read as it left it.
        ASSERT_EQ(::write(release[1], "x", 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(held, &status, 0), held);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ::close(release[0]);
        ::close(release[1]);
        held = -1;
        EXPECT_EQ(BytesRead(ReadGroupAsOne(OwnPaths())), Files("new"));
      } else {
        EXPECT_EQ(BytesRead(read), Targets()) << "the files as they are on disk";
      }
    }
  }
}

// A link at the name of a program's own file of the group, one that leads
// somewhere or nowhere, is refused and named at once, never read through nor
// waited on as a save; a group a person chose is read through it.
TEST_F(InterruptedGroupTest, ALinkAtAProgramsOwnFileOfAGroupIsRefusedAndAChosenOneReadThrough) {
  const test::TempFolder outside;
  const std::string victim = outside.File("victim.txt");
  test::WriteBytes(victim, "not the program's");
  for (const bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "dangling" : "to a file");
    NewFolder();
    for (const auto& [name, bytes] : Files("save 1")) test::WriteBytes(Dir().File(name), bytes);
    const std::string link = Dir().File(kNames[1]);
    fs::DeleteFile(link);
    ASSERT_EQ(::symlink(dangling ? outside.File("none").c_str() : victim.c_str(), link.c_str()), 0);

    const TGroupRead own = ReadGroupAsOne(OwnPaths());
    ASSERT_EQ(own.Recovery, TGroupRecovery::kNone);
    ASSERT_EQ(own.Files.size(), kNames.size());
    EXPECT_TRUE(own.Files[1].Exists);
    EXPECT_FALSE(own.Files[1].Bytes);
    EXPECT_EQ(own.Files[1].RefusedLink, link);
    EXPECT_EQ(own.Files[0].Bytes, Files("save 1").at(kNames[0]));

    std::vector<FilePath> chosen;
    for (const std::string& path : Paths()) chosen.push_back(ChosenPath(path));
    const TGroupRead through = ReadGroupAsOne(chosen);
    ASSERT_EQ(through.Recovery, TGroupRecovery::kNone);
    EXPECT_TRUE(through.Files[1].RefusedLink.empty());
    EXPECT_EQ(through.Files[1].Exists, !dangling);
    EXPECT_EQ(through.Files[1].Bytes, dangling ? std::nullopt : std::optional<std::string>("not the program's"));
  }
}

// Another copy saving the group again and again while it is read: every set
// read is one save's, never the files of two.
TEST_F(InterruptedGroupTest, AGroupSavedAgainAndAgainIsNeverReadMixed) {
  for (const auto& [name, bytes] : Files("save 0")) test::WriteBytes(Dir().File(name), bytes);
  int stop[2];
  ASSERT_EQ(::pipe(stop), 0);
  const pid_t saver = ::fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    ::close(stop[1]);
    ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
    char c = 0;
    for (int n = 1; ::read(stop[0], &c, 1) < 0; ++n) Commit("save " + std::to_string(n));
    ::_exit(0);
  }
  ::close(stop[0]);
  int sets = 0;
  for (int i = 0; i < 300; ++i) {
    const TGroupRead read = ReadGroupAsOne(OwnPaths());
    if (read.Recovery == TGroupRecovery::kBeingSaved) continue;
    const std::map<std::string, std::string> files = BytesRead(read);
    ASSERT_EQ(files.size(), kNames.size());
    const std::string& solution = files.at(kNames[0]);
    const std::string save = solution.substr(0, solution.rfind(' '));
    EXPECT_EQ(files, Files(save)) << "read " << i;
    ++sets;
  }
  ASSERT_EQ(::write(stop[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(saver, &status, 0), saver);
  ::close(stop[1]);
  EXPECT_GT(sets, 0);
}

// What killed saves and runs left goes once their process is gone: the
// temporary of a journal being written, at the next save of its group; in a
// folder of history copies, the files of a save killed before it put any of
// its files in place; the scratch solutions of a run, with their
// temporaries. What a process still running left stays, and so does what
// another computer left, a file named otherwise, and the files of a save
// that put one in place (an opening may still finish it).
TEST_F(CommitTogetherTest, WhatAKilledSaveOrRunLeftGoesOnceItsProcessIsGone) {
  // Processes that are gone: one killed while it wrote a journal, one that
  // left the files of a save and of a run, one killed after a rename.
  const auto ended = [] {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
  };
  const pid_t goneWritingAJournal = ended();
  const pid_t gone = ended();
  const pid_t goneAfterARename = ended();
  ASSERT_GT(goneWritingAJournal, 0);
  ASSERT_GT(gone, 0);
  ASSERT_GT(goneAfterARename, 0);
  std::string host;
  for (const char c : ThisHostName().substr(0, 32))
    host += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
  const std::string deadWritingAJournal = "." + host + "." + std::to_string(goneWritingAJournal) + ".";
  const std::string dead = "." + host + "." + std::to_string(gone) + ".";
  const std::string deadAfterARename = "." + host + "." + std::to_string(goneAfterARename) + ".";
  const std::string live = "." + host + "." + std::to_string(::getpid()) + ".";
  const std::string other = ".altro-pc." + std::to_string(gone) + ".";
  const std::string deadTag = host + "." + std::to_string(gone) + "_";
  struct Case {
    std::string name;
    bool goes;
  };
  const Case cases[] = {
      // A journal's own temporary, beside the group's first file.
      {kNames[0] + deadWritingAJournal + "0123456789ab.grp~" + deadWritingAJournal + "0123456789ac.tmp~", true},
      {kNames[0] + live + "0123456789ab.grp~" + live + "0123456789ac.tmp~", false},
      {kNames[0] + other + "0123456789ab.grp~" + other + "0123456789ac.tmp~", false},
      // A history copy killed before its first rename, and one killed after.
      {"PT_1.pdt" + dead + "0123456789ab.tmp~", true},
      {"PT_1.pdp" + dead + "0123456789ac.tmp~", true},
      {"PT_1.pdt" + dead + "0123456789ad.grp~", true},
      {"PT_1.pdt" + dead + "0123456789ad.grp~" + dead + "0123456789ae.tmp~", true},
      {"PT_2.pdt", false},
      {"PT_2.pdt" + deadAfterARename + "0123456789af.grp~", false},
      {"PT_2.pdp" + deadAfterARename + "0123456789b0.tmp~", false},
      {"PT_3.pdt" + live + "0123456789b1.tmp~", false},
      {"PT_3.pdt" + other + "0123456789b2.grp~", false},
      {"Altro.pdt" + dead + "0123456789b3.tmp~", false},
      // A run's scratch solutions.
      {"Slz_7." + deadTag + "Tmp.pdt", true},
      {"Slz_7." + deadTag + "1.pdt", true},
      {"Slz_7." + deadTag + "1.pdt" + dead + "0123456789b4.tmp~", true},
      {"Slz_8." + host + "." + std::to_string(::getpid()) + "_Tmp.pdt", false},
      {"Slz_9.altro-pc." + std::to_string(gone) + "_Tmp.pdt", false},
      {"Slz_1_Tmp.pdt", false},
  };
  for (const Case& c : cases) test::WriteBytes(Dir().File(c.name), "left");
  EXPECT_EQ(Commit("new"), -1);
  RemoveStaleFilesIn(Dir().Path(), "PT_");
  RemoveStaleFilesIn(Dir().Path(), "Slz_");
  for (const Case& c : cases) EXPECT_EQ(fs::FileExists(Dir().File(c.name)), !c.goes) << c.name;
}

}  // namespace
}  // namespace talvem
