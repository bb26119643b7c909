// sawbench: the saws' exports of a bar job of about 4 000 bars, all 6 000
// long (LargeJobs.h, the bar job with more pieces): every plan is a candidate
// duplicate of every other, the worst case of the CURSAL window.
//
//   sawbench [--benchmark_filter=Cursal] [other Google Benchmark options]
//
// CursalPrograms is what the CURSAL window does before it shows: the programs
// and the UDF table.
// XSmartExport is "Esporta per Macchina Aut. XSMART" as a run's batch makes
// it: the produced pieces' table merged and checked, and one file per bar
// written, the old files replaced.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "LargeJobs.h"
#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgOtzVal.h"
#include "exchange/TgExpCursal.h"
#include "exchange/TgExpXSmart.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "platform/base/GridData.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"

namespace {

using namespace talvem;

std::string gFolder;

// The job, made once: about 4 000 bars.
void PrepareJob(benchmark::State& state) {
  static bool made = false;
  if (!made) {
    ResetAllUnits();
    ui::Scripted().Clear();
    auto& f = gFolders;
    f.ProgramFolder = f.RootFolder = f.DataFolder = f.SysFolder = f.AltriFolder = f.TmpFolder = gFolder;
    f.ExportFolder = gFolder;
    bench::LargeJobSpec spec = bench::LargeBarSpec();
    spec.Rows = 5500;
    spec.Pieces = 18400;
    bench::BuildLargeJob(spec);
    made = true;
  }
  state.counters["bars"] = static_cast<double>(gOtzVal.PlanCount);
}

void CursalPrograms(benchmark::State& state) {
  PrepareJob(state);
  GridData programs, udf, monitor;
  for (auto _ : state) {
    SetCursalHeaders(programs, udf, monitor);
    BuildCursalPrograms(programs, udf, false);
    benchmark::DoNotOptimize(udf.RowCount());
  }
  state.counters["programs"] = udf.RowCount() - 1;
}
BENCHMARK(CursalPrograms)->Unit(benchmark::kMillisecond);

void XSmartExport(benchmark::State& state) {
  PrepareJob(state);
  gResultViews.GroupRows = false;
  SwitchResultView(kViewProducedPieces, -1);
  const GridData produced = gMainGrids.StringGrid_RisTot;
  TXSmartOptions options;
  options.Folder = (std::filesystem::path(gFolder) / "xsmart").string() + "/";
  std::filesystem::create_directories(options.Folder);
  std::size_t files = 0;
  for (auto _ : state) {
    GridData grid = produced;
    MergeXSmartRows(grid);
    files = XSmartFileCount(grid);
    if (!WriteXSmartFiles(grid, options, true)) state.SkipWithError("XSMART files not written");
    ui::Scripted().Clear();
  }
  state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(XSmartExport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "sawbench";
  std::filesystem::create_directories(folder);
  gFolder = folder.string() + "/";
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
