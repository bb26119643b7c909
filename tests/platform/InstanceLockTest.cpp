// The lock file of the program folder: which other copies of the program are
// at work on it, and which lines were left by copies that are gone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/base/InstanceLock.h"
#include "platform/base/TextFile.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

InstanceHolder Holder(const std::string& host, std::int64_t pid, const std::string& boot = "boot-1") {
  return {host, pid, boot, "14/12/2026 08:00:00"};
}

std::vector<std::string> Lines(const std::string& path) {
  const auto lines = ReadTextLines(path);
  return lines ? *lines : std::vector<std::string>{};
}

bool NoneAlive(std::int64_t) { return false; }
bool AllAlive(std::int64_t) { return true; }

TEST(InstanceLock, WhoMayStillBeAtWork) {
  const InstanceHolder self = Holder("officina", 100);
  struct Case {
    InstanceHolder holder;
    bool processRuns;
    bool mayBeAlive;
  };
  const Case cases[] = {
      {Holder("officina", 200), true, true},            // this machine, running
      {Holder("OFFICINA", 200), false, false},          // this machine (any case), gone
      {Holder("officina", 200, "boot-0"), true, false},  // written before the machine last started
      {Holder("officina", 200, ""), true, true},         // boot unknown: the process decides
      {Holder("ufficio", 200), false, true},            // another machine cannot be checked
  };
  for (const Case& c : cases) {
    const ProcessAliveFn alive = [&c](std::int64_t pid) { return pid == c.holder.Pid && c.processRuns; };
    EXPECT_EQ(HolderMayBeAlive(c.holder, self, alive), c.mayBeAlive) << FormatInstanceLine(c.holder);
  }
}

// A process number alone does not tell the copy: once it is gone the system
// gives the number to another process. When the line has the start of its
// process, a process of that number started at another time is not the copy.
TEST(InstanceLock, TheCopyIsTheProcessOfItsNumberThatStartedWhenItDid) {
  const InstanceHolder self = Holder("officina", 100);
  auto withStart = [](InstanceHolder h, std::int64_t ticks) {
    h.ProcessStart = ticks;
    return h;
  };
  struct Case {
    const char* what;
    InstanceHolder holder;
    std::optional<std::int64_t> startNow;  // of the process with that number
    bool numberRuns;
    bool mayBeAlive;
  };
  const Case cases[] = {
      {"the copy itself", withStart(Holder("officina", 200), 500), 500, true, true},
      {"its number given to another process", withStart(Holder("officina", 200), 500), 900, true, false},
      {"the system does not say when it started", withStart(Holder("officina", 200), 500), std::nullopt, true,
       true},
      {"nothing of that number", withStart(Holder("officina", 200), 500), std::nullopt, false, false},
      {"a line of an earlier version", Holder("officina", 200), 900, true, true},
      {"a start without the boot it counts from", withStart(Holder("officina", 200, ""), 500), 900, true, true},
      {"another machine", withStart(Holder("ufficio", 200), 500), 900, false, true},
  };
  for (const Case& c : cases) {
    const ProcessAliveFn alive = [&c](std::int64_t pid) { return pid == c.holder.Pid && c.numberRuns; };
    const ProcessStartFn startOf = [&c](std::int64_t pid) {
      return pid == c.holder.Pid ? c.startNow : std::nullopt;
    };
    EXPECT_EQ(HolderMayBeAlive(c.holder, self, alive, startOf), c.mayBeAlive) << c.what;
  }
}

TEST(InstanceLock, LinesReadBackAndAnythingElseIsIgnored) {
  const InstanceHolder h = Holder("officina", 4321);
  EXPECT_EQ(FormatInstanceLine(h), "officina|4321|boot-1|14/12/2026 08:00:00|");
  EXPECT_EQ(ParseInstanceLine(FormatInstanceLine(h)), h);
  InstanceHolder started = h;
  started.ProcessStart = 987654;
  EXPECT_EQ(FormatInstanceLine(started), "officina|4321|boot-1|14/12/2026 08:00:00|987654|");
  EXPECT_EQ(ParseInstanceLine(FormatInstanceLine(started)), started);
  // A start that is not a number is no start: the line still counts.
  EXPECT_EQ(ParseInstanceLine("officina|4321|boot-1|14/12/2026 08:00:00|x9|"), h);
  for (const char* bad : {"", "officina", "officina|abc|boot|x|", "|12|boot|x|", "officina|12|boot"})
    EXPECT_FALSE(ParseInstanceLine(bad)) << bad;
}

TEST(InstanceLock, ThisCopyKeepsWhenItsProcessStarted) {
  const InstanceHolder self = ThisInstance("now");
  ASSERT_FALSE(self.BootId.empty());
  ASSERT_TRUE(self.ProcessStart);
  EXPECT_EQ(self.ProcessStart, ProcessStartTicks(getpid()));
  EXPECT_EQ(ProcessStartTicks(0), std::nullopt);
}

TEST(InstanceLock, EachCopySeesTheOthersAndTakesOutOnlyItself) {
  test::TempFolder tmp;
  const std::string path = tmp.File("Talvem.lck");
  const InstanceHolder first = Holder("officina", 10);
  const InstanceHolder second = Holder("officina", 20);

  EXPECT_EQ(JoinInstanceLock(path, first, AllAlive), std::vector<InstanceHolder>{});
  EXPECT_EQ(JoinInstanceLock(path, second, AllAlive), std::vector<InstanceHolder>{first});
  EXPECT_EQ(Lines(path), (std::vector<std::string>{FormatInstanceLine(first), FormatInstanceLine(second)}));
  EXPECT_EQ(test::ReadBytes(path).find("\r\n"), FormatInstanceLine(first).size()) << "CR LF lines";

  LeaveInstanceLock(path, first, AllAlive);
  EXPECT_EQ(Lines(path), std::vector<std::string>{FormatInstanceLine(second)});
  LeaveInstanceLock(path, second, AllAlive);
  EXPECT_FALSE(fs::FileExists(path)) << "nobody is left";
}

// A crash leaves its line behind: the next start drops it without a word,
// while a line of another machine stays and counts.
TEST(InstanceLock, LinesOfCopiesThatAreGoneAreDropped) {
  test::TempFolder tmp;
  const std::string path = tmp.File("Talvem.lck");
  const InstanceHolder crashed = Holder("officina", 30);
  const InstanceHolder elsewhere = Holder("ufficio", 30);
  test::WriteBytes(path, FormatInstanceLine(crashed) + "\r\nrubbish\r\n" + FormatInstanceLine(elsewhere) + "\r\n");
  const InstanceHolder self = Holder("officina", 40);

  EXPECT_EQ(JoinInstanceLock(path, self, NoneAlive), std::vector<InstanceHolder>{elsewhere});
  EXPECT_EQ(Lines(path), (std::vector<std::string>{FormatInstanceLine(elsewhere), FormatInstanceLine(self)}));
}

TEST(InstanceLock, AFolderWhereNothingCanBeWrittenJoinsNothing) {
  test::TempFolder tmp;
  EXPECT_FALSE(JoinInstanceLock(tmp.File("missing/Talvem.lck"), Holder("officina", 1), AllAlive));
  // The name taken by a folder: even root cannot write it.
  ASSERT_TRUE(fs::CreateDirectories(tmp.File("Talvem.lck")));
  EXPECT_FALSE(JoinInstanceLock(tmp.File("Talvem.lck"), Holder("officina", 1), AllAlive));
}

// The lock of the file kept by another process (a copy stopped while it held
// it, a backup tool): neither the start nor the close waits for it past the
// bound. The start does not enter the file and says so; the close leaves its
// line, which the next copy drops once this process is gone.
TEST(InstanceLock, AFileKeptLockedElsewhereIsGivenUpAfterTheWait) {
  test::TempFolder tmp;
  const std::string path = tmp.File("Talvem.lck");
  const InstanceHolder self = Holder("officina", 1);
  ASSERT_EQ(JoinInstanceLock(path, self, AllAlive), std::vector<InstanceHolder>{});
  const std::string before = test::ReadBytes(path);
  // An open file of its own: its lock shuts out every other open file, this
  // process's too.
  const int other = open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);

  bool keptLocked = false;
  EXPECT_FALSE(JoinInstanceLock(path, Holder("officina", 2), AllAlive, {}, 0, &keptLocked));
  EXPECT_TRUE(keptLocked);
  LeaveInstanceLock(path, self, AllAlive, {}, 0);
  EXPECT_EQ(test::ReadBytes(path), before);

  ASSERT_EQ(flock(other, LOCK_UN), 0);
  close(other);
  keptLocked = true;
  EXPECT_EQ(JoinInstanceLock(path, Holder("officina", 2), AllAlive, {}, 0, &keptLocked),
            std::vector<InstanceHolder>{self});
  EXPECT_FALSE(keptLocked);
  // A file that cannot be written is no file kept locked.
  EXPECT_FALSE(JoinInstanceLock(tmp.File("missing/Talvem.lck"), self, AllAlive, {}, 0, &keptLocked));
  EXPECT_FALSE(keptLocked);
}

// A new lock file is made as the program's other files are (the umask
// decides), and each class of users that can write in the folder can also
// write the file: the copies of all the users sharing the folder enter it.
TEST(InstanceLock, ANewLockFileCanBeWrittenByWhoeverCanWriteTheFolder) {
  struct Case {
    mode_t umask, folder, file;
  };
  const Case cases[] = {
      {022, 0755, 0644}, {022, 0775, 0664}, {022, 0777, 0666}, {002, 0755, 0664},
      {077, 0770, 0660}, {077, 0700, 0600}, {022, 0766, 0644},  // others may write but not enter the folder
  };
  for (const Case& c : cases) {
    test::TempFolder tmp;
    ASSERT_EQ(chmod(tmp.Path().c_str(), c.folder), 0);
    const mode_t old = umask(c.umask);
    const bool joined = JoinInstanceLock(tmp.File("Talvem.lck"), Holder("officina", 1), AllAlive).has_value();
    umask(old);
    ASSERT_TRUE(joined);
    struct stat st {};
    ASSERT_EQ(stat(tmp.File("Talvem.lck").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.file) << std::oct << "umask " << c.umask << ", folder " << c.folder;
    ASSERT_EQ(chmod(tmp.Path().c_str(), 0700), 0);
  }
}

// A damaged lock file is read no further than a lock file can hold: a line
// beyond that, or cut there, is not read, and the file is written back small.
TEST(InstanceLock, ADamagedHugeLockFileIsReadOnlyAsFarAsALockFileGoes) {
  test::TempFolder tmp;
  const std::string path = tmp.File("Talvem.lck");
  const InstanceHolder first = Holder("ufficio", 10);
  const std::string far = FormatInstanceLine(Holder("magazzino", 20)) + "\r\n";
  const std::string cut = FormatInstanceLine(Holder("officina-2", 30)) + "\r\n";
  {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const std::string start = FormatInstanceLine(first) + "\r\n";
    ASSERT_EQ(pwrite(fd, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    // Straddling the end of what is read, and far away (the file is sparse).
    const off_t cutAt = static_cast<off_t>(kInstanceLockMaxBytes - cut.size() / 2);
    ASSERT_EQ(pwrite(fd, cut.data(), cut.size(), cutAt), static_cast<ssize_t>(cut.size()));
    ASSERT_EQ(pwrite(fd, far.data(), far.size(), 300 * 1024 * 1024), static_cast<ssize_t>(far.size()));
    close(fd);
  }
  const InstanceHolder self = Holder("officina", 40);
  EXPECT_EQ(JoinInstanceLock(path, self, AllAlive), std::vector<InstanceHolder>{first});
  EXPECT_EQ(Lines(path), (std::vector<std::string>{FormatInstanceLine(first), FormatInstanceLine(self)}));
}

// Two real processes: a child entered in the file is seen by the parent
// while it runs, and is gone for the parent once it has ended without
// taking itself out.
TEST(InstanceLock, ARealProcessHoldsTheFolderOnlyWhileItRuns) {
  test::TempFolder tmp;
  const std::string path = tmp.File("Talvem.lck");
  int toChild[2], fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(toChild[1]);
    close(fromChild[0]);
    const bool joined = JoinInstanceLock(path, ThisInstance("child"), IsProcessAlive).has_value();
    const char done = joined ? 'y' : 'n';
    if (write(fromChild[1], &done, 1) != 1) _exit(2);
    char go;
    (void)!read(toChild[0], &go, 1);
    _exit(0);  // ends without leaving: as a crash would
  }
  close(toChild[0]);
  close(fromChild[1]);
  char joined = 0;
  ASSERT_EQ(read(fromChild[0], &joined, 1), 1);
  ASSERT_EQ(joined, 'y');

  const InstanceHolder self = ThisInstance("parent");
  const auto whileRunning = JoinInstanceLock(path, self, IsProcessAlive);
  ASSERT_TRUE(whileRunning);
  ASSERT_EQ(whileRunning->size(), 1u);
  EXPECT_EQ(whileRunning->front().Pid, child);
  EXPECT_EQ(whileRunning->front().Host, ThisHostName());

  ASSERT_EQ(write(toChild[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(toChild[1]);
  close(fromChild[0]);
  EXPECT_EQ(JoinInstanceLock(path, self, IsProcessAlive), std::vector<InstanceHolder>{});
  EXPECT_EQ(Lines(path), std::vector<std::string>{FormatInstanceLine(self)});
}

// A real process that got the number of a copy that is gone (a crash) does
// not hold the folder; the copy's own process, still running, does.
TEST(InstanceLock, ALineWhoseNumberAnotherProcessNowHasDoesNotHoldTheFolder) {
  test::TempFolder tmp;
  const std::string path = tmp.File("Talvem.lck");
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    pause();
    _exit(0);
  }
  const InstanceHolder self = ThisInstance("now");
  const std::optional<std::int64_t> otherStart = ProcessStartTicks(other);
  ASSERT_TRUE(otherStart);
  InstanceHolder line{self.Host, other, self.BootId, "14/12/2026 08:00:00"};
  struct Case {
    const char* what;
    std::int64_t start;
    bool counts;
  };
  const Case cases[] = {
      {"the copy that crashed, its number since given to another process", *otherStart - 1, false},
      {"the copy itself", *otherStart, true},
  };
  for (const Case& c : cases) {
    line.ProcessStart = c.start;
    test::WriteBytes(path, FormatInstanceLine(line) + "\r\n");
    const auto others = JoinInstanceLock(path, self, {});
    ASSERT_TRUE(others);
    EXPECT_EQ(*others, c.counts ? std::vector<InstanceHolder>{line} : std::vector<InstanceHolder>{}) << c.what;
    LeaveInstanceLock(path, self, {});
  }
  kill(other, SIGKILL);
  waitpid(other, nullptr, 0);
}

}  // namespace
}  // namespace talvem
