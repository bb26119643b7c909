// The folder of a document's files (the history folder of the plans) swapped
// for a link to a folder of another user's while a save or an opening works
// in it: the work goes on in the folder it reached, through that open
// folder, and nothing is made, written, moved or removed where the link
// leads.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/FileSystem.h"
#include "platform/base/FileWrite.h"
#include "platform/base/GroupSave.h"
#include "platform/base/TextFile.h"
#include "platform/base/UnitState.h"
#include "support/Processes.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

const std::vector<std::string> kNames = {"PT_1.pdt", "PT_1.pdp", "PT_1.pdo"};

// Every entry of a folder: a file by its bytes, a folder as "<folder>", a
// symbolic link as "-> " and where it leads.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return entries;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      char to[4096];
      const ssize_t n = ::readlink(path.c_str(), to, sizeof to);
      entries[name] = "-> " + std::string(to, n > 0 ? static_cast<std::size_t>(n) : 0);
    } else {
      entries[name] = S_ISDIR(st.st_mode) ? "<folder>" : test::ReadBytes(path);
    }
  }
  ::closedir(dir);
  return entries;
}

// The three files with their texts, by name.
std::map<std::string, std::string> Files(const std::string& text) {
  std::map<std::string, std::string> files;
  for (const std::string& name : kNames) files[name] = text + " " + name + "\r\n";
  return files;
}

// When, in a save, the history folder is swapped for the link.
enum class Swap {
  kBeforeTheSave,      // a link already: refused and named
  kAfterFirstReach,    // once the first file's folder is reached
  kAfterLastReach,     // once every file's is
  kBeforeTheJournal,   // every file written beside its target, its old file kept
  kBeforeFirstRename,  // the journal written
  kBeforeLastRename,   // two files in place
  kThenARenameFails,   // before the first rename, and the second then fails
};

// A program folder shared with another user, whose history folder is a
// folder the program makes; beside it, a folder of the other user's holding
// files of the plan's names.
class GroupFolderSwap : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string root = shared_.Path();
    previous_ = SetOwnFoldersSource([root] { return OwnFolders{{root, root + "Archivi"}, {root + "Archivi/Storico"}}; });
    ASSERT_TRUE(fs::CreateDirectories(History()));
    for (const std::string& name : kNames) test::WriteBytes(outside_.File(name), "dell'utente");
  }
  void TearDown() override {
    SetOwnFoldersSource(previous_);
    ResetAllUnits();
  }

  std::string History() const { return shared_.File("Archivi/Storico"); }
  std::string Moved() const { return History() + ".spostato"; }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const std::string& name : kNames) paths.push_back(History() + "/" + name);
    return paths;
  }
  // The history folder moved aside and a link to the other user's folder
  // put at its name, once.
  void SwapNow() {
    if (swapped_) return;
    swapped_ = true;
    ASSERT_EQ(::rename(History().c_str(), Moved().c_str()), 0);
    ASSERT_EQ(::symlink(outside_.Path().c_str(), History().c_str()), 0);
  }
  // The other user's folder and the link as they were put.
  void ExpectNothingThroughTheLink() {
    std::map<std::string, std::string> kept;
    for (const std::string& name : kNames) kept[name] = "dell'utente";
    EXPECT_EQ(Snapshot(outside_.Path()), kept) << "nothing made, written or removed through the link";
    struct stat st;
    EXPECT_TRUE(::lstat(History().c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << "the link stays as it was put";
  }

  // Commits the three files with the text, together or as a new document.
  int Commit(const std::string& text, bool asNew) {
    std::vector<std::unique_ptr<TextFileWriter>> owned;
    std::vector<TextFileWriter*> writers;
    for (const std::string& path : Paths()) {
      owned.push_back(std::make_unique<TextFileWriter>(path));
      owned.back()->Line(text + " " + BaseName(path));
      writers.push_back(owned.back().get());
    }
    return asNew ? CommitAsNew(writers) : CommitTogether(writers);
  }
  static std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

  test::TempFolder shared_, outside_;
  bool swapped_ = false;

 private:
  std::function<OwnFolders()> previous_;
};

// Swapped at any step of a save, over old files or as a new document: the
// save goes on in the folder it reached (moved aside), whole, and leaves
// nothing of its own there; through the link nothing. A rename that fails
// after the swap gives the old files back in that folder. A folder that is
// a link when the save begins gets nothing, the link named.
TEST_F(GroupFolderSwap, ASaveGoesOnInTheFolderItReachedAndNothingGoesThroughTheLink) {
  struct Case {
    Swap when;
    bool asNew;
    bool old;  // the plan's old files are there
    int result;
  };
  const Case cases[] = {
      {Swap::kBeforeTheSave, false, true, 0},      {Swap::kAfterFirstReach, false, true, -1},
      {Swap::kAfterLastReach, false, true, -1},    {Swap::kBeforeTheJournal, false, true, -1},
      {Swap::kBeforeFirstRename, false, true, -1}, {Swap::kBeforeLastRename, false, true, -1},
      {Swap::kThenARenameFails, false, true, 1},   {Swap::kAfterFirstReach, false, false, -1},
      {Swap::kBeforeLastRename, false, false, -1}, {Swap::kThenARenameFails, false, false, 1},
      {Swap::kBeforeTheSave, true, false, 0},      {Swap::kAfterFirstReach, true, false, -1},
      {Swap::kBeforeTheJournal, true, false, -1},  {Swap::kBeforeLastRename, true, false, -1},
      {Swap::kThenARenameFails, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "swap " << static_cast<int>(c.when) << (c.asNew ? ", new" : ", together")
                                    << (c.old ? ", over old files" : ""));
    fs::RemoveTree(History());
    fs::RemoveTree(Moved());
    ASSERT_TRUE(fs::CreateDirectory(History()));
    swapped_ = false;
    if (c.old)
      for (const std::string& path : Paths()) test::WriteBytes(path, "old " + BaseName(path));
    std::map<std::string, std::string> want = c.old ? Snapshot(History()) : std::map<std::string, std::string>{};
    if (c.result < 0) want = Files("new");
    if (c.when == Swap::kThenARenameFails) want[kNames[1]] = "<folder>";
    int reached = 0, renamed = 0;
    gTextFileHooks.AfterGroupReach = [&](const std::string&) {
      ++reached;
      if ((c.when == Swap::kAfterFirstReach && reached == 1) || (c.when == Swap::kAfterLastReach && reached == 3))
        SwapNow();
    };
    gTextFileHooks.BeforeGroupJournal = [&](const std::string&) {
      if (c.when == Swap::kBeforeTheJournal) SwapNow();
    };
    gTextFileHooks.BeforeGroupRename = [&](const std::string&) {
      ++renamed;
      if ((c.when == Swap::kBeforeFirstRename && renamed == 1) || (c.when == Swap::kBeforeLastRename && renamed == 3))
        SwapNow();
      if (c.when != Swap::kThenARenameFails) return;
      if (renamed == 1) SwapNow();
      if (renamed != 2) return;
      // The second target turned into a folder in the folder reached.
      const std::string second = Moved() + "/" + kNames[1];
      ::unlink(second.c_str());
      ASSERT_EQ(::mkdir(second.c_str(), 0777), 0);
    };
    if (c.when == Swap::kBeforeTheSave) SwapNow();
    EXPECT_EQ(Commit("new", c.asNew), c.result) << LastFileError();
    gTextFileHooks = {};
    ASSERT_TRUE(swapped_);
    ExpectNothingThroughTheLink();
    if (c.when == Swap::kBeforeTheSave) {
      EXPECT_EQ(LastRefusedLink(), History());
      EXPECT_EQ(Snapshot(Moved()), want) << "the folder moved aside as it was";
    } else {
      EXPECT_EQ(Snapshot(Moved()), want) << "the save whole in the folder it reached, nothing of it left beside";
    }
    TakeLinkRefusals();
  }
}

// A save stopped between its renames, and the folder swapped once the
// opening has reached it: the opening finishes that save in the folder it
// reached and reads the files there; through the link nothing moves.
TEST_F(GroupFolderSwap, AnOpeningFinishesAStoppedSaveInTheFolderItReached) {
  for (int placed = 0; placed < 3; ++placed) {
    SCOPED_TRACE(testing::Message() << "stopped after " << placed << " renames");
    fs::RemoveTree(History());
    fs::RemoveTree(Moved());
    ASSERT_TRUE(fs::CreateDirectory(History()));
    swapped_ = false;
    for (const std::string& path : Paths()) test::WriteBytes(path, "old " + BaseName(path));
    const std::vector<int> stopped = test::RunInProcesses(1, [&](int) {
      int renames = 0;
      gTextFileHooks.BeforeGroupRename = [&](const std::string&) {
        if (renames++ == placed) ::_exit(9);
      };
      Commit("new", false);
      return 0;
    });
    ASSERT_EQ(stopped, std::vector<int>{9}) << "the save was not stopped between its renames";
    // What the stopped save left, in the other user's folder too, under the
    // same names: a journal made up there names those.
    for (const auto& [name, bytes] : Snapshot(History()))
      if (name.find(".grp~") != std::string::npos || name.find(".tmp~") != std::string::npos)
        test::WriteBytes(outside_.File(name), bytes);
    const std::map<std::string, std::string> away = Snapshot(outside_.Path());
    gTextFileHooks.AfterGroupReach = [&](const std::string&) { SwapNow(); };
    const std::vector<std::string> paths = Paths();
    const TGroupRead read = ReadGroupAsOne(std::vector<FilePath>(paths.begin(), paths.end()));
    gTextFileHooks = {};
    ASSERT_TRUE(swapped_);
    EXPECT_EQ(read.Recovery, TGroupRecovery::kCompleted);
    ASSERT_EQ(read.Files.size(), kNames.size());
    for (std::size_t i = 0; i < kNames.size(); ++i)
      EXPECT_EQ(read.Files[i].Bytes.value_or("<none>"), Files("new")[kNames[i]]);
    EXPECT_EQ(Snapshot(Moved()), Files("new"));
    EXPECT_EQ(Snapshot(outside_.Path()), away) << "nothing moved or removed through the link";
    for (const auto& [name, bytes] : away)
      if (name.find('~') != std::string::npos) ::unlink(outside_.File(name).c_str());
  }
}

}  // namespace
}  // namespace talvem
