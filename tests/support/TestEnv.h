#pragma once
// Helpers shared by the tests: a temporary folder that is removed afterwards,
// a temporary program folder (TALVEM_HOME), and file helpers.
#include <sys/resource.h>

#include <string>
#include <vector>

namespace talvem::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // The folder with a trailing "/".
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// Points TALVEM_HOME at a new temporary folder for its lifetime.
class ScopedHome {
 public:
  ScopedHome();
  ~ScopedHome();
  const std::string& Path() const { return folder_.Path(); }
  std::string File(const std::string& name) const { return folder_.File(name); }

 private:
  TempFolder folder_;
  std::string old_;
  bool hadOld_ = false;
};

// Raw bytes of a file ("" when missing) and writing raw bytes.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// Lines joined with CR LF after each, as the program writes them.
std::string CrLf(const std::vector<std::string>& lines);
// Folder of the test data shipped with the sources (tests/data).
std::string DataDir();
// Root folder of the sources (no trailing separator).
std::string SourceDir();

// A disk with room for no file of more than 16 bytes, while it lives: every
// larger write of the process fails with EFBIG ("File too large").
class FullDisk {
 public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit saved_{};
  void (*handler_)(int) = nullptr;
};

}  // namespace talvem::test
