// otzwindow: runs one optimisation request in the program's main window, as
// the menu "Ottimizza" starts it, offscreen, and reports how long the window
// went without handling its events: a timer of the event loop fires every few
// milliseconds, and the longest gap between two of its ticks during the run is
// the longest time the window could not answer (Stop, repaint, the wait
// window). The longest gap is also given in the main thread's processor time,
// which tells a busy machine from a long stretch of work. Then the PDF of all
// plans is written and timed. With --stop-after the run's Stop is pressed
// that many seconds into the run, and the time the run took to end after it
// is reported.
//
//   otzwindow [options] INSTANCE
//
// INSTANCE is a folder with stock.csv and pieces.csv as for otzbench.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../common/MainWindowBench.h"
#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "core/ui/CoreUi.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Mode.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Tagli.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Output.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Random.h"
#include "platform/base/TextFile.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/Shell.h"

namespace {

using namespace talvem;

struct Row {
  long long width = 0, height = 0, copies = 0;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

long long Int(std::string_view s) {
  s = Trim(s);
  long long v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// Rows of a CSV file with the header WIDTH,HEIGHT,COPIES in that order.
std::vector<Row> ReadRows(const std::string& path) {
  std::vector<Row> rows;
  const auto lines = ReadTextLines(path);
  if (!lines) {
    std::fprintf(stderr, "otzwindow: %s cannot be read\n", path.c_str());
    std::exit(2);
  }
  for (std::size_t i = 1; i < lines->size(); ++i) {
    const std::string_view l = (*lines)[i];
    const std::size_t a = l.find(','), b = l.find(',', a + 1);
    if (a == std::string_view::npos || b == std::string_view::npos) continue;
    rows.push_back({Int(l.substr(0, a)), Int(l.substr(a + 1, b - a - 1)), Int(l.substr(b + 1))});
  }
  return rows;
}

void FillGrids(const std::vector<Row>& stock, const std::vector<Row>& pieces, bool bar) {
  GridData& s = gMainGrids.StringGrid_pan;
  GridData& o = gMainGrids.StringGrid_ord;
  if (s.RowCount() < static_cast<int>(stock.size()) + 2) s.SetRowCount(static_cast<int>(stock.size()) + 2);
  if (o.RowCount() < static_cast<int>(pieces.size()) + 2) o.SetRowCount(static_cast<int>(pieces.size()) + 2);
  int r = 0;
  for (const Row& x : stock) {
    ++r;
    s.SetCell(0, r, std::to_string(r));
    s.SetCell(1, r, "Pannello");
    s.SetCell(2, r, "BENCH");
    s.SetCell(3, r, std::to_string(x.copies));
    s.SetCell(4, r, std::to_string(x.width));
    if (!bar) s.SetCell(gColumns.PanColH, r, std::to_string(x.height));
  }
  r = 0;
  for (const Row& x : pieces) {
    ++r;
    o.SetCell(0, r, std::to_string(r));
    o.SetCell(1, r, "Pezzo " + std::to_string(r));
    o.SetCell(2, r, "BENCH");
    o.SetCell(3, r, std::to_string(x.copies));
    o.SetCell(4, r, std::to_string(x.width));
    if (!bar) {
      o.SetCell(gColumns.OrdColH, r, std::to_string(x.height));
      o.SetCell(gColumns.OrdColRot, r, "S");
    }
  }
  RefreshGridTotals();
}

// Processor time of the calling thread.
qint64 ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void Usage() {
  std::fputs(
      "usage: otzwindow [options] INSTANCE\n"
      "  --mode panel|bar    panel mode (default) or bar mode\n"
      "  --kind N            0 Standard, 1 Elaborata, 3 Automatica, 4 Combinata (default 4)\n"
      "  --simple yes|no     the simple parameters (default yes); with no, --time applies\n"
      "  --time SECONDS      the engines' time limit without the simple parameters (default 20)\n"
      "  --seed N            fixed seed (default 1)\n"
      "  --pdf yes|no        write the PDF of all plans after the run and time it (default yes)\n"
      "  --gaps MS           list every gap of at least MS milliseconds: its start within the run and,\n"
      "                      for matching with a profiler, on the monotonic clock\n"
      "  --stop-after SECONDS press Stop that many seconds into the run; report how long the run took to end\n",
      stderr);
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  bool bar = false, simple = true, pdf = true;
  long long kind = 4, seed = 1;
  double seconds = 20;
  long long listGapsMs = 0;
  double stopAfter = 0;
  std::string instance;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--", 0) != 0) {
      instance = a;
      continue;
    }
    if (i + 1 >= argc) {
      Usage();
      return 2;
    }
    const std::string v = argv[++i];
    if (a == "--mode") {
      bar = v == "bar";
    } else if (a == "--kind") {
      kind = Int(v);
    } else if (a == "--simple") {
      simple = v == "yes";
    } else if (a == "--time") {
      seconds = std::atof(v.c_str());
    } else if (a == "--seed") {
      seed = Int(v);
    } else if (a == "--pdf") {
      pdf = v == "yes";
    } else if (a == "--gaps") {
      listGapsMs = Int(v);
    } else if (a == "--stop-after") {
      stopAfter = std::atof(v.c_str());
    } else {
      Usage();
      return 2;
    }
  }
  if (instance.empty()) {
    Usage();
    return 2;
  }
  const std::vector<Row> stock = ReadRows(instance + "/stock.csv");
  const std::vector<Row> pieces = ReadRows(instance + "/pieces.csv");

  const std::string home = bench::PrepareBenchHome("otzwindow");
  QApplication app(argc, argv);
  std::unique_ptr<TForm1> form = bench::OpenBenchMainWindow(bar);

  auto& p = gSysParams;
  p.Kerf = 4;
  p.StockTrimLeft = p.StockTrimRight = p.StockTrimTop = p.StockTrimBottom = 0;
  p.SimpleParams = simple;
  p.CoverageLevel = 1;
  p.MaxMinutes = seconds / 60;
  p.AutoUpdateMaterials = false;
  gGlobal.AutoHistory = false;
  gGlobal.AutoPdf = false;
  SetFixedRandomSeed(static_cast<std::uint64_t>(seed));
  FillGrids(stock, pieces, bar);

  // The event loop's own tick: the gaps between ticks during the run.
  QElapsedTimer clock;
  clock.start();
  qint64 last = -1, longest = 0;
  // The same gaps in the main thread's processor time: on a busy machine a
  // gap much longer than its processor time is time the thread waited for a
  // processor, not work that went without handling the events.
  qint64 lastCpu = 0, longestCpu = 0;
  int over100 = 0, ticks = 0;
  bool running = false;
  qint64 start = 0;
  qint64 stoppedAt = -1;
  // QElapsedTimer reads the monotonic clock: its start on that clock lines the
  // gaps up with a profiler's samples taken on it.
  const auto noteGap = [&](qint64 from, qint64 to) {
    if (listGapsMs <= 0 || to - from < listGapsMs) return;
    const double base = static_cast<double>(clock.msecsSinceReference()) / 1000.0;
    std::printf("gap %lld ms at %.3f s of the run (monotonic %.3f-%.3f)\n", static_cast<long long>(to - from),
                (from - start) / 1000.0, base + from / 1000.0, base + to / 1000.0);
  };
  QTimer tick;
  tick.setInterval(5);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (running && last >= 0) {
      longest = std::max(longest, now - last);
      longestCpu = std::max(longestCpu, ThreadCpuMs() - lastCpu);
      if (now - last > 100) ++over100;
      ++ticks;
      noteGap(last, now);
    }
    last = now;
    lastCpu = ThreadCpuMs();
    // Stop, as its tool button presses it.
    if (running && stopAfter > 0 && stoppedAt < 0 && now - start >= static_cast<qint64>(stopAfter * 1000)) {
      stoppedAt = now;
      if (QAction* stop = form->Item("ToolButton_Stop"); stop && stop->isEnabled()) stop->trigger();
    }
  });
  tick.start();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();

  const char* item = kind == 0 ? "Standard1" : kind == 1 ? "Elaborata1" : kind == 3 ? "Automatica1" : "Combinata1";
  QAction* action = form->Item(item);
  if (!action || !action->isEnabled()) {
    std::fprintf(stderr, "otzwindow: %s is not there to press\n", item);
    return 1;
  }
  ResetPumpGap();
  running = true;
  last = clock.elapsed();
  lastCpu = ThreadCpuMs();
  start = clock.elapsed();
  action->trigger();
  const qint64 end = clock.elapsed();
  const qint64 runMs = end - start;
  running = false;
  // The stretch from the last pass to the end of the request is a gap too.
  longest = std::max(longest, end - last);
  longestCpu = std::max(longestCpu, ThreadCpuMs() - lastCpu);
  if (end - last > 100) ++over100;
  noteGap(last, end);

  std::printf("instance %s, kind %lld, %s, seed %lld\n", instance.c_str(), kind,
              simple ? "simple parameters" : "time limit", seed);
  std::printf("run %.2f s, plans %lld, pieces open %lld\n", runMs / 1000.0,
              static_cast<long long>(CountNodes(gListe.UsedPanelList)),
              static_cast<long long>(SumQuantityExceptTwins(gListe.OrderPieceList)));
  std::printf("event passes %d, longest gap %lld ms, gaps over 100 ms %d (engines' own pumps: longest %lld ms)\n",
              ticks, static_cast<long long>(longest), over100, static_cast<long long>(LongestPumpGapMs()));
  std::printf("longest gap in processor time %lld ms\n", static_cast<long long>(longestCpu));
  if (stoppedAt >= 0)
    std::printf("Stop pressed at %.2f s of the run, the run ended %.2f s later\n", (stoppedAt - start) / 1000.0,
                (end - stoppedAt) / 1000.0);
  std::fflush(stdout);

  if (pdf) {
    gGlobal.AutoPdf = true;
    const qint64 pdfStart = clock.elapsed();
    OtzHooks().ExportPlansToPdf(true, false, true);
    std::printf("PDF of all plans %.2f s\n", (clock.elapsed() - pdfStart) / 1000.0);
  }
  form.reset();
  ui::SetBackend(nullptr);
  fs::RemoveTree(home);
  return 0;
}
