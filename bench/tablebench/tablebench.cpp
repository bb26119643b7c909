// tablebench [ENTRIES]: a value table of ENTRIES entries (50,000 unless said)
// written to a temporary folder, then loaded, sorted by each column and saved.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/TgTabell2.h"
#include "platform/base/GridData.h"
#include "platform/base/TextFile.h"

using namespace talvem;

namespace {

// Seconds since the given time point, on the steady clock, as a double.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  // A non-numeric argument makes atoi return 0, so no entries are written.
  const int entries = argc > 1 ? std::atoi(argv[1]) : 50000;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tablebench";
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "Tabella.tab").string();
  std::vector<std::string> lines;
  unsigned seed = 12345;
  // Each entry is a value line then a comment line. The fixed-seed linear congruential steps give
  // the same values, from 0 to 99999, on every run.
  for (int i = 0; i < entries; ++i) {
    seed = seed * 1103515245u + 12345u;
    lines.push_back("VALORE " + std::to_string(seed % 100000));
    lines.push_back("commento " + std::to_string(i));
  }
  if (!WriteTextLines(file, lines)) return 1;

  // Two columns, and kValueTableSpareRows + 1 rows.
  GridData grid(2, kValueTableSpareRows + 1);
  auto t = std::chrono::steady_clock::now();
  const int loaded = LoadValueTable(grid, file, false);
  std::printf("load   %d entries  %.3f s\n", loaded, Seconds(t));
  t = std::chrono::steady_clock::now();
  SortValueTable(grid, 0, true);
  std::printf("sort values        %.3f s\n", Seconds(t));
  t = std::chrono::steady_clock::now();
  SortValueTable(grid, 1, false);
  std::printf("sort comments      %.3f s\n", Seconds(t));
  // SaveValueTable writes to this path, so the save replaces the file just loaded.
  gTabell2.ValueTableFilePath = file;
  t = std::chrono::steady_clock::now();
  const bool saved = SaveValueTable(grid);
  std::printf("save               %.3f s\n", Seconds(t));
  // The folder goes before exit, and the exit code reports only the save.
  std::filesystem::remove_all(folder);
  return saved ? 0 : 1;
}
