// importbench [ROWS]: delimited text files of ROWS/16, ROWS/8, ... ROWS rows
// (1,000,000 unless said) imported into an empty order grid of the panel mode,
// with the time of each; the time per row stays about the same when the
// import is linear.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "exchange/TgImpTxt.h"
#include "platform/base/GridData.h"
#include "platform/base/TextFile.h"

using namespace talvem;

namespace {

// Wall time since the given point, from the steady clock, so changes to the system clock do not
// skew the figures.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int most = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "importbench";
  std::filesystem::create_directories(folder);
  gFolders.DataFolder = folder.string();
  gGlobal.LinearMode = false;
  gGlobal.PanelMode = true;
  SetGridColumnLayout();
  gImpTxt.ImportIntoStock = false;
  gImpTxt.ImportUnattended = true;
  TImportParams p = DefaultImportParams(false);
  p.Qualifier = 0;
  p.Delimiter = 3;  // ";"
  // Parameter rows 1 to 5 take positions 1 to 5, one for each of the five fields written per line
  // below; the remaining rows are cleared.
  for (int r = 1; r < p.Fields.RowCount(); ++r) p.Fields.SetCell(kImpColPos, r, r <= 5 ? std::to_string(r) : "");
  p.TextFile = "Ordine.csv";
  std::printf("%10s %10s %14s\n", "rows", "seconds", "us per row");
  // Sizes double from most/16: 100 gives 6, 12, 24, 48, 96; below 16 no size runs.
  for (int rows = most / 16; rows <= most && rows > 0; rows *= 2) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i)
      lines.push_back("Anta " + std::to_string(i) + ";NOCE;" + std::to_string(1 + i % 7) + ";" +
                      std::to_string(300 + i % 900) + ";" + std::to_string(200 + i % 500));
    // Each size overwrites the same Ordine.csv in the data folder.
    if (!WriteTextLines((folder / p.TextFile).string(), lines)) return 1;
    // A fresh grid for every size, so each import starts empty.
    GridData grid(gColumns.OrdColCount, 20);
    grid.Tag = 2;
    const auto t = std::chrono::steady_clock::now();
    const int added = ImportTextRecords(grid, p, nullptr);
    const double s = Seconds(t);
    // The divisor is at least 1, so an import that adds nothing still prints.
    std::printf("%10d %10.2f %14.2f\n", added, s, s * 1e6 / std::max(added, 1));
    // Any count other than the rows written ends the run with 1, leaving the folder in place.
    if (added != rows) return 1;
  }
  std::filesystem::remove_all(folder);
  return 0;
}
