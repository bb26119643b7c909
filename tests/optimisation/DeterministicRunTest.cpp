// Deterministic runs: with the engines' checks counted in work units, a seeded
// run gives the same plans every time. The plans, the counters and the list of
// improvements of a fixed set of small jobs (panel and bar, each engine and
// the driver's kinds) are kept in tests/data/optimisation/deterministic-runs.txt;
// any change to the engines' speed must leave them as they are. A change that
// means to alter the results rewrites the file with
// TALVEM_UPDATE_GOLDEN=1 and shows the difference in review.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "optimisation/TgOtzMax.h"
#include "optimisation/TgOtzMin.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// One stock or piece line. Bar jobs use a height of 1000 for every line.
struct Row {
  TDim width = 0;
  TDim height = 0;
  std::int64_t copies = 0;
};

struct Job {
  std::string name;
  bool bar = false;
  std::vector<Row> stock;
  std::vector<Row> pieces;
};

// A small generator of its own, so that the jobs never change.
struct Lcg {
  // 64-bit state; the unsigned arithmetic wraps modulo 2^64.
  std::uint64_t s;
  std::int64_t Next(std::int64_t lo, std::int64_t hi) {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 31 bits (s >> 33) are reduced to the range size. Next(1, 6) returns lo plus a value
    // from 0 to 5, so a result from 1 to 6.
    return lo + static_cast<std::int64_t>((s >> 33) % static_cast<std::uint64_t>(hi - lo + 1));
  }
};

// The three jobs come from fixed seeds 7, 11 and 3, so they are the same on every run.
std::vector<Job> Jobs() {
  std::vector<Job> jobs;
  {
    Job j{"panel-mixed", false, {{2800, 2070, 20}, {1830, 1220, 6}}, {}};
    Lcg g{7};
    for (int i = 0; i < 24; ++i) j.pieces.push_back({g.Next(150, 1400), g.Next(100, 900), g.Next(1, 6)});
    jobs.push_back(j);
  }
  {
    Job j{"panel-strips", false, {{2440, 1220, 30}}, {}};
    Lcg g{11};
    for (int i = 0; i < 12; ++i) j.pieces.push_back({g.Next(300, 2400), g.Next(60, 300), g.Next(2, 10)});
    jobs.push_back(j);
  }
  {
    // All bar pieces share the height 1000, so areas compare as lengths.
    Job j{"bar-assorted", true, {{6000, 1000, 40}, {4000, 1000, 10}}, {}};
    Lcg g{3};
    for (int i = 0; i < 20; ++i) j.pieces.push_back({g.Next(200, 2900), 1000, g.Next(1, 8)});
    jobs.push_back(j);
  }
  return jobs;
}

// The work units per clock check. The clock test shows that each check advances the run clock by
// one second.
constexpr std::int64_t kCheckUnits = 1500;
constexpr std::uint64_t kSeed = 1;

// The solution in the lists, one line per node.
void DumpLists(std::ostringstream& out) {
  // Each list gets a one-letter tag; every node is written on one line following Next until null.
  const struct {
    const char* tag;
    const TPlanNode* list;
  } lists[] = {{"U", gListe.UsedPanelList}, {"P", gListe.PlacedPieceList}, {"C", gListe.CutList},
               {"F", gListe.FreePanelList}, {"S", gListe.ScrapList},       {"O", gListe.OrderPieceList}};
  for (const auto& l : lists) {
    for (const TPlanNode* n = l.list; n; n = n->Next) {
      out << l.tag << ' ' << n->MatId << ' ' << n->L << 'x' << n->W << ' ' << n->ItemId << " @" << n->X << ','
          << n->Y << " k" << n->PlanKey << " q" << n->Qty << ' ' << n->Aux1 << ' ' << n->Aux2 << ' ' << n->Colour
          << '\n';
    }
  }
}

void Prepare(const Job& job) {
  // Every run starts from reset state, with a fixed seed and a counted clock, so one run cannot
  // leak into the next.
  ResetAllUnits();
  ui::Scripted().Clear();
  gGlobal.LinearMode = job.bar;
  gGlobal.PanelMode = !job.bar;
  gSysParams.Kerf = 4;
  gSysParams.RandomPieceOrder = true;
  gSysParams.RandomPanelUse = true;
  gSysParams.MinimiseWhileRunning = true;
  gSysParams.MaxTrials = 10;  // many panels searched within the time limit
  SetFixedRandomSeed(kSeed);
  SetDeterministicRun(true, kCheckUnits);
}

// The lists as the driver builds them from the grids.
void BuildLists(const Job& job) {
  // The kerf is added to each dimension: with a kerf of 4, a 150 by 100 piece becomes 154 by 104.
  const TDim k = gSysParams.Kerf;
  std::int64_t id = 0;
  for (const Row& p : job.pieces) {
    ++id;
    const TDim l = p.width + k;
    const TDim w = p.height + k;
    TPlanNode* n = AddNode(gListe.OrderPieceList, kSortPieces, l, w, id, p.copies, 0, 0, 0, 1, 0, 0, 0);
    // A panel piece that is not square gets a rotated twin with the negated id, linked both ways.
    // The original has TwinState 1 and the twin has 2.
    if (!job.bar && l != w) {
      TPlanNode* t = AddNode(gListe.OrderPieceList, kSortPieces, w, l, -id, p.copies, 0, 0, 0, 1, 0, 0, 0);
      n->TwinState = 1;
      n->Twin = t;
      t->TwinState = 2;
      t->Twin = n;
    }
  }
  id = 0;
  for (const Row& s : job.stock) {
    ++id;
    AddNode(gListe.FreePanelList, kSortPanels, s.width + k, s.height + k, id, s.copies, 0, 0, 0, 1, 0, 0, 0);
  }
}

// Pieces area over mean panel area, rounded up and at least 1. For example, 2.1 + 0.49999 gives
// 2.59999, which rounds to 3, while 2.0 stays 2.
double PanelsNeeded(const Job& job) {
  double stockArea = 0, stockUnits = 0, pieceArea = 0;
  for (const Row& s : job.stock) {
    stockArea += static_cast<double>(s.width) * static_cast<double>(s.height) * static_cast<double>(s.copies);
    stockUnits += static_cast<double>(s.copies);
  }
  for (const Row& p : job.pieces)
    pieceArea += static_cast<double>(p.width) * static_cast<double>(p.height) * static_cast<double>(p.copies);
  return std::max(std::nearbyint(pieceArea / (stockArea / stockUnits) + 0.49999), 1.0);
}

// Iterations of one engine as otzbench runs them: the lists anew each time.
std::string RunEngine(const Job& job, std::int64_t kind, int iterations) {
  Prepare(job);
  gSysParams.MaxMinutes = 60.0 / 60;  // 60 checks
  gOtzVal.RunOtzKind = kind;
  const double panels = PanelsNeeded(job);
  // The estimated panel count also sets the elaborate engine's trial limit below.
  PrepareOtzRun(panels);
  AccumulateIterations();
  gOtzVal.RunStartTime = RunClockDays();
  gOtzVal.ElbSingleIterFlag = true;
  std::ostringstream out;
  int stage = 1;
  // The loop ends early once a stop is requested.
  for (int i = 0; i < iterations && !gOtzVal.StopRequested; ++i) {
    // The lists are rebuilt from the job on every iteration.
    ResetSolutions(true);
    BuildLists(job);
    // Kind 0 runs the standard engine with a stage from 1 up to 5. The other kinds divide the
    // trial limit by 1.3 times the estimated panels.
    if (kind == 0) {
      SetStandardFlags(stage);
      RunStandardOtz();
    } else {
      RunElaborataOtz(gOtzVal.EngineTrialLimit / (1.3 * panels));
    }
    // Zero entries and rotated twins are removed before the open quantity is summed.
    PurgeZeroSizeOrQtyNodes(gListe.OrderPieceList);
    PurgeRotatedTwins(gListe.OrderPieceList);
    out << "iteration " << i << " work " << gOtzVal.IterationCounter << " plans " << CountNodes(gListe.UsedPanelList)
        << " open " << SumQuantityExceptTwins(gListe.OrderPieceList) << '\n';
    // The full lists are dumped only after the last iteration.
    if (i + 1 == iterations || gOtzVal.StopRequested) DumpLists(out);
    if (stage < 5) ++stage;
    // Kind 1 ends after one iteration while ElbSingleIterFlag is still set.
    if (kind == 1 && gOtzVal.ElbSingleIterFlag) break;
  }
  ResetSolutions(true);
  return out.str();
}

void FillGrids(const Job& job) {
  SetGridColumnLayout();
  SetPanelWords();
  GridData& stock = gMainGrids.StringGrid_pan;
  GridData& order = gMainGrids.StringGrid_ord;
  // Both grids get two rows beyond the job's lines. Column 0 takes the row number, 2 the material,
  // 3 the copies and 4 the width; height and rotation are set for panels only.
  stock.SetSize(gColumns.PanColCount, static_cast<int>(job.stock.size()) + 2);
  order.SetSize(gColumns.OrdColCount, static_cast<int>(job.pieces.size()) + 2);
  int r = 0;
  for (const Row& s : job.stock) {
    ++r;
    stock.SetCell(0, r, std::to_string(r));
    stock.SetCell(2, r, "MAT");
    stock.SetCell(3, r, std::to_string(s.copies));
    stock.SetCell(4, r, std::to_string(s.width));
    if (!job.bar) stock.SetCell(gColumns.PanColH, r, std::to_string(s.height));
  }
  r = 0;
  for (const Row& p : job.pieces) {
    ++r;
    order.SetCell(0, r, std::to_string(r));
    order.SetCell(2, r, "MAT");
    order.SetCell(3, r, std::to_string(p.copies));
    order.SetCell(4, r, std::to_string(p.width));
    if (!job.bar) {
      order.SetCell(gColumns.OrdColH, r, std::to_string(p.height));
      order.SetCell(gColumns.OrdColRot, r, "S");
    }
  }
  RefreshGridTotals();
}

// One request of the driver, as "Ottimizza" runs it.
std::string RunDriver(const Job& job, std::int64_t kind, bool simple, const std::string& folder) {
  Prepare(job);
  // All folders point at the temporary folder, and automatic history, PDF and export are turned
  // off.
  gFolders.DataFolder = folder;
  gFolders.ArchiveFolder = folder;
  gFolders.HistoryFolder = folder;
  gGlobal.AutoHistory = false;
  gGlobal.AutoPdf = false;
  gGlinou.ExportEveryRun = false;
  gSysParams.MaxMinutes = 40.0 / 60;  // 40 checks
  gSysParams.SimpleParams = simple;
  gSysParams.CoverageLevel = simple ? 0 : 1;
  FillGrids(job);
  std::int64_t calls = 0;
  // The engine is replaced by a counting wrapper that sends kind 0 to the standard engine and
  // every other kind to the elaborate one.
  gOtzDriver.Engine = [&calls](std::int64_t k, double trialLimit) {
    ++calls;
    if (k == 0) {
      RunStandardOtz();
    } else {
      RunElaborataOtz(trialLimit);
    }
  };
  RunOtzRequest(false, kind);
  std::ostringstream out;
  // The work is the total of earlier iterations plus the current counter.
  out << "calls " << calls << " work " << gOtzVal.IterationsTotal + gOtzVal.IterationCounter << " code "
      << gOtzVal.OtzKindShort << '\n';
  for (const std::string& s : gOtzDriver.Improvements) out << "improvement " << s << '\n';
  DumpLists(out);
  FreeSolutionLists(true);
  return out.str();
}

std::string AllRuns() {
  test::TempFolder folder;
  // A fake clock keeps wall time out of every run.
  FakeClock clock;
  SetClock(&clock);
  std::ostringstream out;
  for (const Job& job : Jobs()) {
    out << "== " << job.name << " standard\n" << RunEngine(job, 0, 8);
    if (!job.bar) {
      out << "== " << job.name << " elaborata 1\n" << RunEngine(job, 1, 3);
      out << "== " << job.name << " elaborata 2\n" << RunEngine(job, 2, 2);
    }
    for (const std::int64_t kind : {0, 1, 3, 4}) {
      // Kind 1 is skipped for the bar job, just as the elaborate engine runs are.
      if (job.bar && (kind == 1)) continue;
      out << "== " << job.name << " driver " << kind << '\n' << RunDriver(job, kind, false, folder.Path());
    }
    // The simple parameters bring a limit of days: on the small bar job only.
    if (job.bar) out << "== " << job.name << " driver 4 simple\n" << RunDriver(job, 4, true, folder.Path());
  }
  SetClock(nullptr);
  ResetAllUnits();
  return out.str();
}

TEST(DeterministicRun, SameSeedGivesTheRecordedPlans) {
  const std::string path = test::DataDir() + "/optimisation/deterministic-runs.txt";
  const std::string runs = AllRuns();
  // With the variable set, the file is rewritten before the comparison, so that run compares
  // against itself.
  if (std::getenv("TALVEM_UPDATE_GOLDEN")) test::WriteBytes(path, runs);
  const std::string recorded = test::ReadBytes(path);
  ASSERT_FALSE(recorded.empty()) << path << " is missing (TALVEM_UPDATE_GOLDEN=1 writes it)";
  // Line by line, so that a difference shows where it starts.
  std::istringstream a(runs), b(recorded);
  std::string la, lb, section;
  int line = 0;
  while (true) {
    // Both streams are read in step; a stream that ends first shows "<end>".
    const bool ha = static_cast<bool>(std::getline(a, la));
    const bool hb = static_cast<bool>(std::getline(b, lb));
    ++line;
    if (!ha && !hb) break;
    // The last "== " header is remembered so that a failure names its run.
    if (ha && la.rfind("== ", 0) == 0) section = la;
    // The ASSERT stops at the first line that differs.
    ASSERT_EQ(ha ? la : "<end>", hb ? lb : "<end>") << "line " << line << " in " << section;
  }
}

TEST(DeterministicRun, TheRunsClockCountsChecksNotTime) {
  ResetAllUnits();
  FakeClock clock;
  SetClock(&clock);
  SetDeterministicRun(true, 500);
  const double start = RunClockDays();
  // Advancing the fake clock by 60000 leaves the run clock where it was.
  clock.Advance(60000);
  EXPECT_EQ(RunClockDays(), start);
  // A request of 12345 units is capped at 500, and that check moves the run clock by exactly one
  // second, 1/86400 of a day.
  EXPECT_EQ(UnitsToNextCheck(12345), 500);
  EXPECT_DOUBLE_EQ((RunClockDays() - start) * 86400, 1.0);
  SetDeterministicRun(false, 0);
  // With deterministic runs off, the request comes back unchanged.
  EXPECT_EQ(UnitsToNextCheck(12345), 12345);
  SetClock(nullptr);
  ResetAllUnits();
}

}  // namespace
}  // namespace talvem
