/*
 * Support routines that every harness shares. One temporary folder per process holds all the files
 * a harness writes; it is made on first use and removed by a static destructor at normal exit.
 * FreshProgram resets the program's units, UI backend, scripted UI, clock and random seed, then
 * empties the folder, enters it, and points every gFolders folder at it. PutInput and WriteInput
 * put raw input bytes there. InputParts splits an input at NULs, Capped truncates it,
 * ReadsAsUnicode flags text a round trip skips, and Fail reports and aborts.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "FuzzHarness.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/Clock.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Random.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"

namespace talvem::fuzz {
namespace {

struct Folder {
  Folder() {
    path = fs::MakeTempDirectory("talvem-fuzz-");
    if (path.empty()) Fail("fuzz", "no temporary folder");
    // The trailing '/' lets callers append a file name directly, as in folder.path + "Una.dat".
    path += '/';
  }
  ~Folder() { fs::RemoveTree(path); }
  std::string path;
};

// As a function-local static, the folder is made only when a harness first asks for it.
Folder& TheFolder() {
  static Folder folder;
  return folder;
}

}  // namespace

const std::string& ProgramFolder() { return TheFolder().path; }

// Abort ends the run abnormally, so the input counts as failing; static destructors do not run, so
// the temporary folder stays behind.
void Fail(const char* harness, const std::string& what) {
  std::fprintf(stderr, "fuzz %s: %s\n", harness, what.c_str());
  std::fflush(stderr);
  std::abort();
}

const std::string& FreshProgram() {
  Folder& folder = TheFolder();
  ResetAllUnits();
  ui::SetBackend(nullptr);
  ui::Scripted().Clear();
  SetClock(nullptr);
  SetFixedRandomSeed(1);
  // Files and then subfolders are deleted, so each run starts from an empty folder whatever the
  // last input left there.
  for (const std::string& f : fs::ListFiles(folder.path)) fs::DeleteFile(folder.path + f);
  for (const std::string& f : fs::ListFolders(folder.path)) fs::RemoveTree(folder.path + f);
  // A relative name the input gives (a work folder, say) lands in the
  // harness's folder too, not where the program was started.
  if (!fs::SetCurrentDirectory(folder.path)) Fail("fuzz", "cannot enter " + folder.path);
  // Every folder of the program is the harness's own, temporary files and
  // the barcode program's work included.
  for (std::string* f : {&gFolders.ProgramFolder, &gFolders.RootFolder, &gFolders.DataFolder, &gFolders.SysFolder,
                         &gFolders.AltriFolder, &gFolders.TmpFolder, &gFolders.ArchiveFolder, &gFolders.PdfFolder,
                         &gFolders.DxfFolder, &gFolders.ExportFolder, &gFolders.ImageFolder, &gFolders.HistoryFolder})
    *f = folder.path;
  return folder.path;
}

bool ReadsAsUnicode(std::string_view bytes) {
  // "ï»¿", "ÿþ" and "þÿ" at the start are taken for byte-order marks.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF" || bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
    return true;
  // Without a byte-order mark, plain ASCII is not Unicode; a high byte makes it Unicode only if
  // the whole text is valid UTF-8. A lone "\xE9" gives false, while "\xC3\xA9" gives true.
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return IsValidUtf8(bytes);
  return false;
}

bool ReadsAsUnicode(const std::vector<std::string>& lines) {
  std::string all;
  // Lines are joined as a CRLF file would hold them: {"a","b"} becomes "a\r\nb\r\n".
  for (const std::string& l : lines) all += l + "\r\n";
  return ReadsAsUnicode(all);
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

std::string Capped(const std::uint8_t* data, std::size_t size, std::size_t max) {
  return std::string(AsText(data, size < max ? size : max));
}

// Gives at most count parts: only the first count-1 NULs split, and the last part keeps any later
// NULs. With count 2, "a\0b\0c" gives {"a","b\0c"}. There is always at least one part, so parts[0]
// exists even for empty input.
std::vector<std::string> InputParts(const std::uint8_t* data, std::size_t size, std::size_t count) {
  std::vector<std::string> parts;
  std::string_view rest = AsText(data, size);
  while (parts.size() + 1 < count) {
    const std::size_t nul = rest.find('\0');
    if (nul == std::string_view::npos) break;
    parts.emplace_back(rest.substr(0, nul));
    rest.remove_prefix(nul + 1);
  }
  parts.emplace_back(rest);
  return parts;
}

void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
  // Written plainly: the atomic save syncs the disk, too slow for each run.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out.flush()) Fail("fuzz", "cannot write " + path);
}

std::string PutInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
  // The reset empties the folder first, so the file is the only one there; the full path is
  // returned.
  const std::string path = FreshProgram() + name;
  WriteInput(path, data, size);
  return path;
}

}  // namespace talvem::fuzz
