#include "platform/base/AccessFiles.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "platform/base/FileSystem.h"
#include "platform/base/FileWrite.h"
#include "platform/base/FileWriteInternal.h"

namespace talvem {
namespace {

// Wiring, not state: installed as the program loads, kept by every reset.
std::function<std::vector<std::string>()>& FoldersSource() {
  static std::function<std::vector<std::string>()> source;
  return source;
}

std::function<void(const std::string&)>& Notice() {
  static std::function<void(const std::string&)> notice;
  return notice;
}

// The error text of the last read refused as an access file.
std::string& RefusalText() {
  static std::string text;
  return text;
}

// The entry of a name (the last part of the path) that only access control reads.
const OwnName* ByName(std::string_view path) {
  const OwnName* own = OwnNameAnywhere(path);
  return own && own->Typed == TypedOwnName::kRefusedToRead ? own : nullptr;
}

// The entry of the access file of the program's folders that is this file.
const OwnName* ByIdentity(const fs::FileIdentity& file) {
  const auto& source = FoldersSource();
  if (!source) return nullptr;
  for (const std::string& folder : source()) {
    if (folder.empty()) continue;
    const bool ends = fs::IsSeparator(folder.back());
    for (const OwnName& own : OwnNames()) {
      if (own.Typed != TypedOwnName::kRefusedToRead || own.Place != OwnNamePlace::kAnyFolder) continue;
      const std::optional<fs::FileIdentity> found = fs::IdentityOf(folder + (ends ? "" : "/") + own.Mask);
      if (found && found->SameFileAs(file)) return &own;
    }
  }
  return nullptr;
}

}  // namespace

std::function<std::vector<std::string>()> SetAccessFilesFolders(std::function<std::vector<std::string>()> folders) {
  return std::exchange(FoldersSource(), std::move(folders));
}

std::function<void(const std::string&)> SetAccessFileReadNotice(std::function<void(const std::string&)> notice) {
  return std::exchange(Notice(), std::move(notice));
}

const OwnName* AccessFileOf(std::string_view path) {
  if (path.empty()) return nullptr;
  if (const OwnName* own = ByName(path)) return own;
  if (const OwnName* own = ByName(WrittenFilePath(path))) return own;
  const std::optional<fs::FileIdentity> file = fs::IdentityOf(path);
  return file ? ByIdentity(*file) : nullptr;
}

bool LastReadRefusedAsAccessFile() {
  return LastFileErrno() != 0 && !RefusalText().empty() && LastFileError() == RefusalText();
}

namespace file_detail {

bool RefusedAsAccessFile(const FilePath& path, const std::string& reached, std::uint64_t device,
                         std::uint64_t inode, std::uint64_t names) {
  const OwnName* own = ByName(path.Path());
  if (!own) own = ByName(fs::FromOsPath(reached));
  if (!own) own = ByIdentity(fs::FileIdentity{device, inode, names});
  if (!own) return false;
  if (!ThroughLinkAtName(path) && names > 1) {
    SetLinkRefused("Impossibile leggere", path.Path(), reached, true, true);
  } else {
    errno = EACCES;
    SetError("Impossibile leggere", path.Path());
    ErrorText() += std::string(" (") + own->Mask + ")";  // which of them it is
  }
  RefusalText() = ErrorText();
  if (const auto& notice = Notice()) {
    // What the notice reads on its way (the dictionary) leaves the refusal.
    const KeptFileError kept;
    notice(path.Path());
  }
  return true;
}

}  // namespace file_detail

}  // namespace talvem
