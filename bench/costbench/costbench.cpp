// costbench: the cost analysis window (" Costi " of the main window) opened
// on a panel job of 16 000 placed pieces and closed at once with "Esci", as
// a person looks at a quote and leaves it; offscreen unless a platform is
// set.
//
//   costbench [--benchmark_filter=...] [other Google Benchmark options]
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <memory>
#include <string>

#include "../common/MainWindowBench.h"
#include "LargeJobs.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "materials/ui/TgPrezzo.h"
#include "platform/qt/QtUi.h"

namespace {

using namespace talvem;

TForm1* gForm = nullptr;

void OpenAndCloseCosts(benchmark::State& state) {
  QAction* costs = gForm->Item("ToolButton15");
  if (!costs || !costs->isEnabled()) {
    state.SkipWithError("no cost command");
    return;
  }
  bool shown = false;
  for (auto _ : state) {
    shown = false;
    ui::QueueModalHandler([&shown](QDialog& d) {
      auto* form = dynamic_cast<TFormPrezzo*>(&d);
      if (!form) return;
      shown = true;
      form->ToolButton_Esci->trigger();
    });
    costs->trigger();
    if (!shown) state.SkipWithError("the window did not open");
  }
  state.counters["pieces"] = static_cast<double>(CountNodes(gListe.PlacedPieceList));
}
BENCHMARK(OpenAndCloseCosts)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string home = bench::PrepareBenchHome("costbench");
  QApplication app(argc, argv);
  std::unique_ptr<TForm1> form = bench::OpenBenchMainWindow(false);
  gForm = form.get();
  bench::LargeJobSpec spec = bench::LargePanelSpec();
  spec.Rows = 3000;
  spec.Pieces = 16000;
  bench::BuildLargeJob(spec);
  form->EnableResultCommands(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  form.reset();
  fs::RemoveTree(home);
  return 0;
}
