#include "platform/base/GroupSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/InstanceLock.h"
#include "platform/base/FileWriteInternal.h"

namespace talvem {

using namespace file_detail;

namespace {

// One file of a group being put in place.
struct GroupFile {
  std::string target;  // the file the path names, links followed
  std::string tmp;     // the new text, beside it
  std::string backup;  // a second name of the old file while the new one goes in place
  bool existed = false;
  bool placed = false;
};

// Whether a rename can put a new file where the target is. It cannot over a
// folder, over a file marked immutable or append-only, nor, in a folder with
// the sticky bit, over somebody else's file in somebody else's folder. errno
// tells why not.
bool CanReplace(const std::string& target, bool& exists) {
  struct stat st;
  exists = ::lstat(target.c_str(), &st) == 0;
  if (!exists) return true;
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (S_ISREG(st.st_mode)) {
    const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      int flags = 0;
      const bool fixed = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
      ::close(fd);
      if (fixed) {
        errno = EPERM;
        return false;
      }
    }
  }
  struct stat folder;
  const uid_t me = ::geteuid();
  if (me != 0 && ::stat(FolderOf(target).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
      st.st_uid != me && folder.st_uid != me) {
    errno = EPERM;
    return false;
  }
  return true;
}

// A second name for the old file under the temporary names of the target: a
// hard link, or a copy where the disk has no links. False when neither can
// be made.
bool KeepOldFile(const std::string& target, std::string& backup) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    backup = NextTempName(target);
    if (::link(target.c_str(), backup.c_str()) == 0) return true;
    if (errno != EEXIST) break;
  }
  std::ifstream in(target, std::ios::binary);
  if (!in) return false;
  std::ostringstream old;
  old << in.rdbuf();
  return WriteTemp(target, target, old.str(), WriteDurability::kScratch, backup);
}

// ---- The journal of a group being put in place
//
// Before its first rename a group writes a journal beside its first target,
// "<target>.<host>.<process>.<random>.grp~", naming for each file its target,
// its new text and the second name of its old file, and last the line of its
// writer as Talvem.lck keeps the copies (computer, process, boot and when the
// process started); the journal goes once the last rename is done. A journal
// left by a program that no longer runs is a save cut short between its
// renames: FinishInterruptedGroupSave completes it from the new files left,
// or puts the old files back, so that the files of two saves are never taken
// as one document.
//
// A journal is acted on only as the program's own record of the document
// being opened: each target one of the document's files, each new text and
// old file a plain file beside its target under the name the journal's writer
// gives them. Any other journal (damaged, from another program, made up) is
// void: nothing it names moves.

constexpr std::string_view kJournalSuffix = ".grp~";
constexpr std::string_view kJournalForward = "avanti";  // the renames go on
constexpr std::string_view kJournalBack = "indietro";   // the old files go back
// The most of a journal that is read: far more than the names of any group.
constexpr std::size_t kJournalMaxBytes = 64 * 1024;

struct GroupJournal {
  std::string path;
  SaveFileMaker maker;  // from the journal's name
  // The writer's line; none in the journals written before it was kept.
  std::optional<InstanceHolder> writer;
  bool back = false;
  std::vector<GroupFile> files;  // target, tmp and backup (empty: there was no old file)
};

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The error of a step of a recovery that could not be done in the folder:
// the folder and the system's reason (errno).
void SetFolderError(const std::string& folder) {
  LastErrno() = errno != 0 ? errno : EIO;
  ErrorText() = folder + ": " + Utf8ToCp1252(std::strerror(LastErrno()));
}

bool MoveFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  SetFolderError(FolderOf(to));
  return false;
}

// A name as the journal keeps it: bare when it lies in the journal's folder.
std::string JournalEntry(const std::string& folder, const std::string& path) {
  return FolderOf(path) == folder ? BaseOf(path) : path;
}

std::string FromJournalEntry(const std::string& folder, const std::string& entry) {
  if (entry.empty() || entry.find('/') != std::string::npos) return entry;
  return folder == "/" ? "/" + entry : folder + "/" + entry;
}

// Writes the journal whole (a temporary file renamed into place), flushed to
// the disk with its folder before any file of the group moves.
bool WriteJournal(const GroupJournal& j) {
  const std::string folder = FolderOf(j.path);
  std::string text = std::string(j.back ? kJournalBack : kJournalForward) + "\r\n" +
                     std::to_string(j.files.size()) + "\r\n";
  for (const GroupFile& f : j.files) {
    for (const std::string* name : {&f.target, &f.tmp, &f.backup}) {
      const std::string entry = JournalEntry(folder, *name);
      if (entry.find_first_of("\r\n") != std::string::npos) {
        errno = EINVAL;
        return false;
      }
      text += entry + "\r\n";
    }
  }
  text += FormatInstanceLine(ThisInstance("")) + "\r\n";
  std::string tmp;
  if (!WriteTemp(j.path, j.path, text, WriteDurability::kDurable, tmp)) return false;
  if (::rename(tmp.c_str(), j.path.c_str()) != 0) {
    const int code = errno;
    ::unlink(tmp.c_str());
    errno = code;
    return false;
  }
  SyncFolder(folder);
  return true;
}

// A journal file beside the first target of a group.
struct JournalFound {
  std::string path;
  SaveFileMaker maker;
  struct timespec written {};
};

// The journals beside the target, the newest first.
std::vector<JournalFound> LeftJournals(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string base = BaseOf(target);
  std::vector<JournalFound> found;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return {};
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    const std::optional<SaveFileMaker> maker = SaveFileMakerOf(name, base, kJournalSuffix);
    if (!maker) continue;
    const std::string path = FromJournalEntry(folder, name);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    found.push_back({path, *maker, st.st_mtim});
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(), [](const JournalFound& a, const JournalFound& b) {
    if (a.written.tv_sec != b.written.tv_sec) return a.written.tv_sec > b.written.tv_sec;
    if (a.written.tv_nsec != b.written.tv_nsec) return a.written.tv_nsec > b.written.tv_nsec;
    return a.path > b.path;
  });
  return found;
}

// Whether the path is a file the journal's writer made for the target: its
// name is the target's followed by the writer's computer, process and a
// random part, in the target's folder.
bool IsSaveFileOf(const std::string& path, const std::string& target, const SaveFileMaker& maker) {
  if (FolderOf(path) != FolderOf(target)) return false;
  const std::optional<SaveFileMaker> madeBy = SaveFileMakerOf(BaseOf(path), BaseOf(target), kTempSuffix);
  return madeBy && *madeBy == maker;
}

bool IsControlText(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

// How reading a journal went.
enum class JournalRead {
  kRead,        // the program's own record of a save of the targets
  kVoid,        // anything else: nothing it names may be touched
  kUnreadable,  // there, but the system does not let it be read (errno)
};

// Reads the journal of a save of the targets (their files, links followed).
JournalRead ReadJournal(const JournalFound& found, const std::vector<std::string>& targets, GroupJournal& j) {
  const int fd = ::open(found.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ELOOP ? JournalRead::kVoid : JournalRead::kUnreadable;
  std::string bytes(kJournalMaxBytes + 1, '\0');
  std::size_t got = 0;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  while (ok && got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int code = errno;
      ::close(fd);
      errno = code;
      return JournalRead::kUnreadable;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (!ok || got > kJournalMaxBytes) return JournalRead::kVoid;
  bytes.resize(got);
  const std::vector<std::string> lines = SplitLines(bytes);
  if (lines.size() < 2 || (lines[0] != kJournalForward && lines[0] != kJournalBack)) return JournalRead::kVoid;
  // One entry of three names for each file of the group, at most.
  const std::string& countText = lines[1];
  if (countText.empty() || countText.size() > 3 || countText.find_first_not_of("0123456789") != std::string::npos)
    return JournalRead::kVoid;
  const std::size_t count = std::stoul(countText);
  if (count == 0 || count > targets.size()) return JournalRead::kVoid;
  const std::size_t names = 2 + 3 * count;
  if (lines.size() != names && lines.size() != names + 1) return JournalRead::kVoid;
  if (std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return IsControlText(l); }))
    return JournalRead::kVoid;
  j = GroupJournal{};
  j.path = found.path;
  j.maker = found.maker;
  j.back = lines[0] == kJournalBack;
  if (lines.size() > names) {
    j.writer = ParseInstanceLine(lines.back());
    if (!j.writer || j.writer->Pid != j.maker.pid || HostTagOf(j.writer->Host) != j.maker.host)
      return JournalRead::kVoid;
  }
  const std::string folder = FolderOf(found.path);
  std::vector<std::string> seen;
  for (std::size_t i = 2; i < names; i += 3) {
    GroupFile f;
    f.target = FromJournalEntry(folder, lines[i]);
    f.tmp = FromJournalEntry(folder, lines[i + 1]);
    f.backup = FromJournalEntry(folder, lines[i + 2]);
    if (std::find(targets.begin(), targets.end(), f.target) == targets.end() ||
        std::find(seen.begin(), seen.end(), f.target) != seen.end() || !IsSaveFileOf(f.tmp, f.target, j.maker) ||
        (!f.backup.empty() && (f.backup == f.tmp || !IsSaveFileOf(f.backup, f.target, j.maker))))
      return JournalRead::kVoid;
    // A new text or an old file is a file of its own: a link put in its
    // place would carry the move or the deletion elsewhere.
    for (const std::string* name : {&f.tmp, &f.backup}) {
      struct stat named;
      if (!name->empty() && ::lstat(name->c_str(), &named) == 0 && !S_ISREG(named.st_mode))
        return JournalRead::kVoid;
    }
    seen.push_back(f.target);
    f.existed = !f.backup.empty();
    j.files.push_back(std::move(f));
  }
  return JournalRead::kRead;
}

// Whether the writer of a journal may still be putting its files in place,
// judged as the copies of Talvem.lck are.
enum class JournalWriter {
  kGone,
  kAtWork,       // its process runs (a journal of another computer: written less than a minute ago)
  kNumberInUse,  // a journal without its writer's line: a process of its number runs
};

JournalWriter JudgeWriter(const GroupJournal& j, const struct timespec& written) {
  // Another computer's processes cannot be asked: a save takes moments.
  if (j.maker.host != HostTag()) return std::time(nullptr) - written.tv_sec < 60 ? JournalWriter::kAtWork : JournalWriter::kGone;
  // A save of this very program is not going on while it opens a document.
  if (j.maker.pid == static_cast<long>(::getpid())) return JournalWriter::kGone;
  const InstanceHolder self = ThisInstance("");
  InstanceHolder holder = j.writer.value_or(InstanceHolder{});
  holder.Host = self.Host;
  holder.Pid = j.maker.pid;
  if (!HolderMayBeAlive(holder, self, {}, {})) return JournalWriter::kGone;
  return holder.ProcessStart ? JournalWriter::kAtWork : JournalWriter::kNumberInUse;
}

// Whether the two names hold the same file, or files of the same bytes.
bool SameFileBytes(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0 || !S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode))
    return false;
  if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
  if (sa.st_size != sb.st_size) return false;
  std::ifstream ia(a, std::ios::binary), ib(b, std::ios::binary);
  if (!ia || !ib) return false;
  return std::equal(std::istreambuf_iterator<char>(ia), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(ib), std::istreambuf_iterator<char>());
}

// Whether every target holds its file of before the save (and a file that
// was not there is not there): the document is whole as it was.
bool OldFilesInPlace(const GroupJournal& j) {
  return std::all_of(j.files.begin(), j.files.end(), [](const GroupFile& f) {
    return f.existed ? SameFileBytes(f.target, f.backup) : !Exists(f.target);
  });
}

// The journal goes with the new texts and old files it names: a later save,
// or the completion of a later one, made them past.
void RemovePastJournal(const GroupJournal& j) {
  for (const GroupFile& f : j.files) {
    ::unlink(f.tmp.c_str());
    if (!f.backup.empty()) ::unlink(f.backup.c_str());
  }
  ::unlink(j.path.c_str());
}

// Puts the old files of an interrupted group back. Going forward, a file
// whose new text is gone was put in place (or its new text was lost): its old
// file must be there to go back. Going back (the save itself was undoing its
// renames when it stopped), an old file no longer beside its target is in
// place already. A file that was not there before the save goes aside under
// a temporary name. Nothing moves when the old document cannot be made whole.
TGroupRecovery PutOldFilesBack(const GroupJournal& j) {
  for (const GroupFile& f : j.files)
    if (!j.back && f.existed && !Exists(f.backup) && !Exists(f.tmp)) return TGroupRecovery::kNotWhole;
  for (const GroupFile& f : j.files) {
    if (f.existed) {
      if (Exists(f.backup) && !MoveFile(f.backup, f.target)) return TGroupRecovery::kNotWhole;
    } else if (!Exists(f.tmp) && Exists(f.target)) {
      if (!MoveFile(f.target, NextTempName(f.target))) return TGroupRecovery::kNotWhole;
    }
  }
  SyncFolder(FolderOf(j.files.front().target));
  ::unlink(j.path.c_str());
  return TGroupRecovery::kOlderKept;
}

// Completes the renames of an interrupted group when the new texts of the
// files not yet in place are all there (the renames go in the group's order,
// so those are the last ones); else puts the old files back.
TGroupRecovery FinishGroup(const GroupJournal& j) {
  if (j.back) return PutOldFilesBack(j);
  std::size_t first = 0;
  while (first < j.files.size() && !Exists(j.files[first].tmp)) ++first;
  for (std::size_t i = first; i < j.files.size(); ++i)
    if (!Exists(j.files[i].tmp)) return PutOldFilesBack(j);
  for (std::size_t i = first; i < j.files.size(); ++i)
    if (!MoveFile(j.files[i].tmp, j.files[i].target)) return TGroupRecovery::kNotWhole;
  for (const GroupFile& f : j.files)
    if (!f.backup.empty()) ::unlink(f.backup.c_str());
  SyncFolder(FolderOf(j.files.front().target));
  ::unlink(j.path.c_str());
  return TGroupRecovery::kCompleted;
}

// Finishes the group of the journal. In a folder where the files cannot be
// moved (the user may not write it, the disk is read-only) nothing is tried:
// a save stopped before its first rename left the old document whole, and it
// stays as it is.
TGroupRecovery Recover(const GroupJournal& j) {
  std::vector<std::string> folders = {FolderOf(j.path)};
  for (const GroupFile& f : j.files)
    if (std::find(folders.begin(), folders.end(), FolderOf(f.target)) == folders.end())
      folders.push_back(FolderOf(f.target));
  for (const std::string& folder : folders) {
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0) continue;
    SetFolderError(folder);
    return OldFilesInPlace(j) ? TGroupRecovery::kOlderKept : TGroupRecovery::kNotWhole;
  }
  return FinishGroup(j);
}

// Once a group is in place whole, the journals of its files left by earlier
// saves are past: each goes with the files it names, unless its writer may
// still be at work on them. One without its writer's line whose process
// number runs goes alone (that process may be a save of an earlier version
// still renaming them; without the journal they are plain left-overs).
void RemovePastJournals(const std::vector<std::string>& targets) {
  for (const JournalFound& found : LeftJournals(targets.front())) {
    GroupJournal j;
    if (ReadJournal(found, targets, j) != JournalRead::kRead) {
      ::unlink(found.path.c_str());
      continue;
    }
    switch (JudgeWriter(j, found.written)) {
      case JournalWriter::kAtWork: break;
      case JournalWriter::kNumberInUse: ::unlink(found.path.c_str()); break;
      case JournalWriter::kGone: RemovePastJournal(j); break;
    }
  }
}

}  // namespace

int CommitTogether(const std::vector<TextFileWriter*>& writers, const std::function<bool()>& goOn) {
  std::vector<GroupFile> files(writers.size());
  GroupJournal journal;
  // Gives up at file i (whose error is set, or is set here from errno): every
  // target back as it was and no file of the save left behind.
  const auto fail = [&](std::size_t i, const char* what) {
    if (what) SetError(what, writers[i]->Path());
    const std::string error = ErrorText();
    const int code = LastErrno();
    // Stopped while the old files go back, the journal says so: the next
    // opening finishes putting them back rather than the new ones in place.
    if (!journal.path.empty() && std::any_of(files.begin(), files.end(), [](const GroupFile& f) { return f.placed; })) {
      journal.back = true;
      WriteJournal(journal);
    }
    for (GroupFile& f : files) {
      if (f.placed) {
        // A backup that cannot be put back stays beside its target: the old
        // file is not lost.
        if (f.existed)
          ::rename(f.backup.c_str(), f.target.c_str());
        else
          ::unlink(f.target.c_str());
      } else {
        if (!f.tmp.empty()) ::unlink(f.tmp.c_str());
        if (!f.backup.empty()) ::unlink(f.backup.c_str());
      }
    }
    if (!journal.path.empty()) ::unlink(journal.path.c_str());
    ErrorText() = error;
    LastErrno() = code;
    return static_cast<int>(i);
  };

  for (std::size_t i = 0; i < writers.size(); ++i) {
    const TextFileWriter& w = *writers[i];
    files[i].target = FinalTarget(fs::OsPath(w.path_));
    if (!WriteTemp(w.path_, files[i].target, w.buffer_, w.durability_, files[i].tmp)) {
      files[i].tmp.clear();
      return fail(i, nullptr);
    }
    if (goOn && !goOn()) {
      errno = ECANCELED;
      return fail(i, "Interrotto");
    }
  }
  // Every target is checked, and its old file kept, before any is replaced.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!CanReplace(files[i].target, files[i].existed)) return fail(i, "Impossibile sostituire");
    if (files[i].existed && !KeepOldFile(files[i].target, files[i].backup)) {
      files[i].backup.clear();
      return fail(i, "Impossibile sostituire");
    }
  }
  // The journal names every file before the first one moves.
  std::string anchor = NextTempName(files.front().target);
  journal.path = anchor.substr(0, anchor.size() - kTempSuffix.size()) + std::string(kJournalSuffix);
  journal.files = files;
  if (!WriteJournal(journal)) {
    journal.path.clear();
    return fail(0, "Impossibile sostituire");
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (gTextFileHooks.BeforeGroupRename) gTextFileHooks.BeforeGroupRename(writers[i]->Path());
    if (::rename(files[i].tmp.c_str(), files[i].target.c_str()) != 0) return fail(i, "Impossibile sostituire");
    files[i].placed = true;
  }

  std::vector<std::string> synced;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!files[i].backup.empty()) ::unlink(files[i].backup.c_str());
    writers[i]->committed_ = true;
    const std::string folder = FolderOf(files[i].target);
    if (writers[i]->durability_ != WriteDurability::kDurable ||
        std::find(synced.begin(), synced.end(), folder) != synced.end())
      continue;
    SyncFolder(folder);
    synced.push_back(folder);
  }
  ::unlink(journal.path.c_str());
  std::vector<std::string> targets;
  for (const GroupFile& f : files) targets.push_back(f.target);
  RemovePastJournals(targets);
  for (const GroupFile& f : files) RemoveStaleTemps(f.target);
  SetOk();
  return -1;
}

TGroupRecovery FinishInterruptedGroupSave(const std::vector<std::string>& paths) {
  SetOk();
  ErrorText().clear();
  if (paths.empty()) return TGroupRecovery::kNone;
  std::vector<std::string> targets;
  for (const std::string& path : paths) targets.push_back(FinalTarget(fs::OsPath(path)));
  // Every journal is read, and its writer judged, before anything moves.
  std::vector<GroupJournal> journals;  // the newest first
  for (const JournalFound& found : LeftJournals(targets.front())) {
    GroupJournal j;
    switch (ReadJournal(found, targets, j)) {
      case JournalRead::kVoid: continue;
      case JournalRead::kUnreadable: SetFolderError(found.path); return TGroupRecovery::kNotWhole;
      case JournalRead::kRead: break;
    }
    if (JudgeWriter(j, found.written) != JournalWriter::kGone) return TGroupRecovery::kBeingSaved;
    journals.push_back(std::move(j));
  }
  TGroupRecovery outcome = TGroupRecovery::kNone;
  // The newest save first: once one is complete, the older ones are past.
  for (std::size_t i = 0; i < journals.size(); ++i) {
    const TGroupRecovery done = Recover(journals[i]);
    outcome = std::max(outcome, done);
    // A save that cannot be finished stays as it is, with those before it.
    if (done == TGroupRecovery::kNotWhole) break;
    if (done != TGroupRecovery::kCompleted) continue;
    for (std::size_t k = i + 1; k < journals.size(); ++k) RemovePastJournal(journals[k]);
    break;
  }
  return outcome;
}

}  // namespace talvem
