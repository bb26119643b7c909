// groupsavebench: CommitTogether of N files of a few lines in one folder, as
// the XSMART export of a large bar job writes them (one file a bar), timed on
// the clock of the wall (the work is the disk's): the files written beside
// their targets with the old ones kept (the part a Stop is taken in), and
// the rest, from the last file written to the last one in place.
//
//   groupsavebench [--files N] [--repeat R] [--folder FOLDER]
//
// Each repeat writes the group again over the files of the one before.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/TextFile.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace talvem;
  int files = 4080, repeat = 3;
  std::string folder;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--files")) files = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--repeat")) repeat = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--folder")) folder = argv[i + 1];
  }
  namespace stdfs = std::filesystem;
  const bool own = folder.empty();
  if (own) folder = (stdfs::temp_directory_path() / ("groupsavebench-" + std::to_string(::getpid()))).string();
  stdfs::create_directories(folder);
  std::printf("%d files in %s\n", files, folder.c_str());
  for (int r = 0; r < repeat; ++r) {
    std::vector<std::unique_ptr<TextFileWriter>> owned;
    std::vector<TextFileWriter*> group;
    for (int f = 0; f < files; ++f) {
      owned.push_back(std::make_unique<TextFileWriter>(folder + "/Barra_" + std::to_string(f) + ".txt"));
      for (int line = 0; line < 6; ++line)
        owned.back()->Line("1;" + std::to_string(f) + ";" + std::to_string(line) + ";6000;45;45;" + std::to_string(r));
      group.push_back(owned.back().get());
    }
    int written = 0;
    Clock::time_point lastWritten;
    const Clock::time_point start = Clock::now();
    const int failed = CommitTogether(group, [&] {
      if (++written == files) lastWritten = Clock::now();
      return true;
    });
    const Clock::time_point end = Clock::now();
    if (failed >= 0) {
      std::fprintf(stderr, "failed at %d: %s\n", failed, LastFileError().c_str());
      return 1;
    }
    std::printf("repeat %d: %.2f s written and kept (Stop taken), %.2f s after the last file written\n", r + 1,
                Seconds(start, lastWritten), Seconds(lastWritten, end));
  }
  if (own) stdfs::remove_all(folder);
  return 0;
}
