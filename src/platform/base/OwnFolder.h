#pragma once
// The one way to the program's own files in a folder that the program keeps
// working in: the folder reached once, as the write layer reaches the folder
// of every file of the program's own (FileWrite.h), and then its files made,
// checked, written, read and deleted through what was opened, never by a
// second lookup of a path checked before. fs::DeleteFile takes the same way
// for one file, as do the lock file and the logs.
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/FileWrite.h"

namespace talvem {

// A folder of the program's files, open: reached once the one way (the
// folders a person set followed as set, each folder the program makes below
// them as itself), so that a folder swapped for a link meanwhile leads
// nowhere. Each name in it is the program's own (FilePath.h): a link at it is
// neither written nor read through.
class OwnFolder {
 public:
  OwnFolder() = default;
  // The folder at the path, reached as the folder of a program's own file
  // is; not made. Ok() false, LastFileError saying why (LastRefusedLink()
  // naming a link on the way), when it cannot be reached.
  explicit OwnFolder(std::string_view path);
  ~OwnFolder();
  OwnFolder(OwnFolder&& other) noexcept;
  OwnFolder& operator=(OwnFolder&& other) noexcept;
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;

  bool Ok() const { return fd_ >= 0; }
  // The folder, open (O_PATH); -1 when not reached.
  int Fd() const { return fd_; }
  // Its path as reached, with no separator at its end.
  const std::string& Path() const { return path_; }
  // The path of a name in it, for messages.
  std::string PathOf(std::string_view name) const;

  // How a folder in this one is had: only when there, made when missing, or
  // made now (nothing may stand at its name yet).
  enum class Make { kNo, kWhenMissing, kNew };
  // The folder of that name in this one, as itself: a link there is refused
  // and named, nothing made through it. Followed as set only when asked (a
  // folder a person may set elsewhere, as the work folder).
  OwnFolder Sub(std::string_view name, Make make = Make::kNo, bool followedAsSet = false) const;

  // Anything stands at the name: a file, a folder, a link leading anywhere
  // or nowhere.
  bool Has(std::string_view name) const;
  // A link stands at the name: a symbolic one, or a file another name
  // shares (its saves' second names aside).
  bool LinkAt(std::string_view name) const;
  // The one write and read of WriteFileAtomic and ReadBinaryFile, in this
  // folder: a link at the name refused and named.
  bool Write(std::string_view name, std::string_view bytes,
             WriteDurability durability = WriteDurability::kDurable) const;
  std::optional<std::string> Read(std::string_view name) const;
  // Removes what stands at the name (a link itself, never what it leads
  // to); a folder is not removed. False, LastFileError saying why, when
  // nothing is there or it cannot be removed.
  bool Delete(std::string_view name) const;

 private:
  std::string path_;  // the program's text
  std::string os_;    // the operating system's
  int fd_ = -1;
};

namespace fs {
// A file just made, open on fd in the folder open on folderFd, as the program
// makes its files (the umask decides), then also readable and writable by each
// class of users (owner, group, others) that can write in that folder: a file
// that the copies of all the users sharing a folder write into (the lock file,
// the logs). The folder is not looked up again by its path; a failure leaves
// the file as it was made.
void ShareLikeTheFolder(int fd, int folderFd);
}  // namespace fs

}  // namespace talvem
