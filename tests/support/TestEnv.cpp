/*
 * Implements the shared test helpers: temporary folders that are removed with their contents,
 * TALVEM_HOME pointed at such a folder and then restored or unset, raw file reads and writes, CR
 * LF joining, source-folder lookup, and a lowered file-size limit that makes larger writes fail.
 */
#include "support/TestEnv.h"

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/base/FileSystem.h"

namespace talvem::test {

TempFolder::TempFolder() {
  path_ = fs::MakeTempDirectory("talvem-test-");
  // Creation failure throws, so Path() is never empty. The trailing '/' lets File(name) simply
  // append.
  if (path_.empty()) throw std::runtime_error("cannot create a temporary folder");
  path_ += '/';
}

TempFolder::~TempFolder() { fs::RemoveTree(path_); }

// Whether the variable existed is remembered, so the destructor restores the old value or removes
// the variable.
ScopedHome::ScopedHome() {
  if (const char* old = std::getenv("TALVEM_HOME")) {
    old_ = old;
    hadOld_ = true;
  }
  ::setenv("TALVEM_HOME", folder_.Path().c_str(), 1);
}

ScopedHome::~ScopedHome() {
  if (hadOld_)
    ::setenv("TALVEM_HOME", old_.c_str(), 1);
  else
    ::unsetenv("TALVEM_HOME");
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(fs::OsPath(path), std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(fs::OsPath(path), std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

std::string SourceDir() {
#ifdef TALVEM_SOURCE_DIR
  return TALVEM_SOURCE_DIR;
#else
  return ".";
#endif
}

std::string DataDir() { return SourceDir() + "/tests/data/"; }

FullDisk::FullDisk() {
  // Only the soft limit changes, to 16 bytes. SIGXFSZ is ignored, so a larger write fails with
  // EFBIG instead of ending the process.
  getrlimit(RLIMIT_FSIZE, &saved_);
  handler_ = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved_;
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
}

FullDisk::~FullDisk() {
  setrlimit(RLIMIT_FSIZE, &saved_);
  signal(SIGXFSZ, handler_);
}

}  // namespace talvem::test
