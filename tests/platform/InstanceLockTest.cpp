// The lock file of the program folder: which other copies of the program are
// at work on it, and which lines were left by copies that are gone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(InstanceLock, LinesReadBackAndAnythingElseIsIgnored) {
  const InstanceHolder h = Holder("officina", 4321);
  EXPECT_EQ(FormatInstanceLine(h), "officina|4321|boot-1|14/12/2026 08:00:00|");
  EXPECT_EQ(ParseInstanceLine(FormatInstanceLine(h)), h);
  for (const char* bad : {"", "officina", "officina|abc|boot|x|", "|12|boot|x|", "officina|12|boot"})
    EXPECT_FALSE(ParseInstanceLine(bad)) << bad;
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

}  // namespace
}  // namespace talvem
