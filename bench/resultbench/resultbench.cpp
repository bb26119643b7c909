// resultbench: each view of the "Totali" tab filled in the main window, as a
// click on the view does (the grid, its totals, its columns fitted and the
// window drawn), on a bar job of 16 000 order rows of one piece each and on
// one of 200 rows; grouped ("Raggruppa", as the program starts) and one row a
// node. Offscreen unless a platform is set.
//
//   resultbench [--benchmark_filter=...] [other Google Benchmark options]
//
// The arguments of each case: order rows, view (0 "Pannelli Rimanenti" ...
// 5 "Tagli"), grouped (1) or not (0).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <memory>
#include <string>

#include "../common/MainWindowBench.h"
#include "LargeJobs.h"
#include "core/MainWindowState.h"
#include "core/TgGriglie.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/ui/Tg_pgm_Risult.h"

namespace {

using namespace talvem;

TForm1* gForm = nullptr;
int gJobRows = 0;

// 200 lengths on bars of 6 000, one piece a row, as a design program
// exports one row per part.
void UseJob(int rows) {
  if (gJobRows == rows) return;
  bench::LargeJobSpec spec = bench::LargeBarSpec();
  spec.Rows = rows;
  spec.Pieces = rows;
  spec.MinL = 200;
  spec.Step = 5;
  spec.MaxL = spec.MinL + 199 * spec.Step;
  bench::BuildLargeJob(spec);
  gForm->EnableResultCommands(true);
  gJobRows = rows;
}

void FillView(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int view = static_cast<int>(state.range(1));
  const bool group = state.range(2) != 0;
  UseJob(rows);
  gForm->CheckBox1_Raggr->setChecked(group);
  for (auto _ : state) {
    gResultViews.RadioGroup2Index = view;
    RefreshResultViews(*gForm);
    QApplication::processEvents();
  }
  state.counters["rows shown"] = static_cast<double>(GetGridLastFilledRow(gMainGrids.StringGrid_RisTot, 3));
  state.counters["nodes"] = static_cast<double>(CountNodes(ResultViewList(view)));
}
BENCHMARK(FillView)
    ->ArgsProduct({{200, 16000}, {0, 1, 2, 3, 4, 5}, {1, 0}})
    ->ArgNames({"rows", "view", "grouped"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// "Esporta tutti i Risultati": a text file of each view, the pieces grouped
// by bar and the plan summary, into the bench's export folder.
void ExportAll(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  UseJob(rows);
  gForm->CheckBox1_Raggr->setChecked(true);
  gResultViews.RadioGroup2Index = kViewProducedPieces;
  RefreshResultViews(*gForm);
  bool written = true;
  for (auto _ : state) written = OtzHooks().ExportAllResults() && written;
  state.counters["written"] = written ? 1 : 0;
}
BENCHMARK(ExportAll)->Arg(200)->Arg(16000)->ArgName("rows")->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string home = bench::PrepareBenchHome("resultbench");
  QApplication app(argc, argv);
  std::unique_ptr<TForm1> form = bench::OpenBenchMainWindow(true);
  gForm = form.get();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  form.reset();
  fs::RemoveTree(home);
  return 0;
}
