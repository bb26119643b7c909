// Save journals: whatever a journal beside a plan holds, the opening's
// recovery moves nothing but the plan's files and the files its save made
// beside them, never puts a link in place of a plan's file, and leaves every
// other file, in the folder or out of it, as it was; the files it then reads
// are those on disk. In the input "%P" stands for the plan's folder and "%F"
// for a folder beside it; an input that begins with "#" stands beside none
// of the files its save would have made (a file of that name alone).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <map>

#include "platform/base/Clock.h"

#include "FuzzHarness.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"

namespace talvem::fuzz {
namespace {

constexpr const char* kHarness = "journal";
// The save that wrote the journal: another computer's, so its process is not
// asked, and its journal put there ten minutes ago by the program's clock.
const std::string kMaker = ".pc1.4242.";
const char* const kExts[] = {"pdt", "pdp", "pdo"};

// What the name leads to, through a link too.
std::string Read(const std::string& path) {
  auto bytes = ReadBinaryFile(ChosenPath(path));
  return bytes ? *bytes : std::string("<missing>");
}

void Put(const std::string& path, const std::string& bytes) {
  WriteInput(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

// The program's clock, ten minutes after this computer's time now.
Clock& TenMinutesOn() {
  static FakeClock clock;
  const std::time_t t = std::time(nullptr) + 600;
  std::tm tm{};
  ::localtime_r(&t, &tm);
  clock.SetNow({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0});
  return clock;
}

int Journal(const std::uint8_t* data, std::size_t size) {
  if (size > 70000) return 0;
  const bool alone = size > 0 && data[0] == '#';
  const std::string root = FreshProgram();
  const std::string plans = root + "piani";
  const std::string outside = root + "fuori";
  fs::RemoveTree(plans);
  fs::RemoveTree(outside);
  if (!fs::CreateDirectory(plans) || !fs::CreateDirectory(outside)) Fail(kHarness, "no folders");
  const std::string secret = outside + "/segreto";
  Put(secret, "segreto");
  // The plan, the files a save of it made (new texts, second names of the
  // old files, and names of that form that are links out of the folder),
  // another plan with a new text of its own, and a file of another kind.
  std::vector<std::string> paths;
  for (const char* ext : kExts) {
    const std::string target = plans + "/Job." + ext;
    paths.push_back(target);
    Put(target, std::string("old ") + ext);
    if (alone) continue;
    Put(target + kMaker + "000000000001.tmp~", std::string("new ") + ext);
    if (::link(target.c_str(), (target + kMaker + "000000000002.tmp~").c_str()) != 0) Fail(kHarness, "no link");
    if (::symlink("../fuori/segreto", (target + kMaker + "000000000003.tmp~").c_str()) != 0)
      Fail(kHarness, "no symbolic link");
  }
  Put(plans + "/Altro.pdt", "altro");
  Put(plans + "/Altro.pdt" + kMaker + "000000000001.tmp~", "intruso");
  Put(plans + "/Job.pdt.note", "nota");
  const std::string journal = plans + "/Job.pdt" + kMaker + "00000000000f.grp~";
  Put(journal, Replaced(Replaced(std::string(AsText(data, size)), "%P", plans), "%F", outside));
  const std::time_t old = std::time(nullptr) - 600;
  const struct timespec times[2] = {{old, 0}, {old, 0}};
  ::utimensat(AT_FDCWD, journal.c_str(), times, 0);

  std::map<std::string, std::string> before;
  for (const std::string& name : fs::ListFiles(plans)) before[name] = Read(plans + "/" + name);

  SetClock(&TenMinutesOn());
  const TGroupRead read = ReadGroupAsOne(std::vector<FilePath>(paths.begin(), paths.end()));
  SetClock(nullptr);
  const TGroupRecovery outcome = read.Recovery;
  TALVEM_FUZZ_CHECK(kHarness, outcome >= TGroupRecovery::kNone && outcome <= TGroupRecovery::kBeingSaved,
                    "an outcome out of its range");
  const bool taken = outcome != TGroupRecovery::kNotWhole && outcome != TGroupRecovery::kBeingSaved;
  TALVEM_FUZZ_CHECK(kHarness, read.Files.size() == (taken ? paths.size() : 0), "files read when none may be");
  for (std::size_t i = 0; i < read.Files.size(); ++i)
    TALVEM_FUZZ_CHECK(kHarness, read.Files[i].Bytes.value_or("<missing>") == Read(paths[i]),
                      paths[i] + " read is not the file on disk");
  TALVEM_FUZZ_CHECK(kHarness, Read(secret) == "segreto", "a file out of the plan's folder changed");
  TALVEM_FUZZ_CHECK(kHarness, fs::ListFiles(outside) == std::vector<std::string>{"segreto"},
                    "a file came into or went from a folder out of the plan's");
  for (const char* name : {"Altro.pdt", "Job.pdt.note"})
    TALVEM_FUZZ_CHECK(kHarness, Read(plans + "/" + name) == before[name], std::string(name) + " changed");
  TALVEM_FUZZ_CHECK(kHarness, Read(plans + "/Altro.pdt" + kMaker + "000000000001.tmp~") == "intruso",
                    "another plan's new text moved");
  for (const std::string& path : paths) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) continue;  // a file the save made goes aside
    TALVEM_FUZZ_CHECK(kHarness, S_ISREG(st.st_mode), path + " is no longer a plain file");
  }
  // Every file there is one that was there (under its name or, for a
  // plan's file, under a temporary name beside it) with the bytes it held.
  std::vector<std::string> texts;
  for (const auto& [name, bytes] : before) texts.push_back(bytes);
  for (const std::string& name : fs::ListFiles(plans)) {
    const bool known = before.count(name) != 0 || (name.rfind("Job.", 0) == 0 && name.size() > 5 &&
                                                   name.compare(name.size() - 5, 5, ".tmp~") == 0);
    TALVEM_FUZZ_CHECK(kHarness, known, "a new file " + name);
    const std::string bytes = Read(plans + "/" + name);
    TALVEM_FUZZ_CHECK(kHarness, std::find(texts.begin(), texts.end(), bytes) != texts.end(),
                      name + " holds bytes no file held");
  }
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(Journal)
