// Every part of a plan is counted once: on many seeded random jobs, run as
// "Ottimizza" runs them (grids, driver, both engines, the clean-up after the
// run), the placed pieces, cuts, offcuts and scrap of every plan tile its
// panel exactly, no two of them overlap, and the totals of the solution add
// up to the stock it used, trims included.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PlanChecker.h"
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
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : rng_(seed) {}
  std::int64_t Int(std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(rng_() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool Chance(int percent) { return Int(0, 99) < percent; }
  template <class T>
  T Pick(std::initializer_list<T> values) {
    return values.begin()[Int(0, static_cast<std::int64_t>(values.size()) - 1)];
  }

 private:
  std::mt19937_64 rng_;
};

struct Row {
  std::string material;
  TDim length = 0;
  TDim width = 0;
  std::int64_t qty = 0;
  bool turns = false;
};

struct Job {
  bool bar = false;
  std::int64_t kind = 0;
  std::vector<Row> stock;
  std::vector<Row> order;
  std::string Describe() const {
    std::ostringstream s;
    s << (bar ? "bar" : "panel") << " kind " << kind << " blade " << gSysParams.Kerf << " trims "
      << gSysParams.StockTrimLeft << "/" << gSysParams.StockTrimRight << "/" << gSysParams.StockTrimTop << "/"
      << gSysParams.StockTrimBottom << " priority " << gSysParams.CutPriority << " numbering "
      << gGlobal.CutSequenceMode;
    return s.str();
  }
};

// The settings and grids of one job; the stock is always enough, so that no
// question stops the run.
Job MakeJob(std::uint64_t seed) {
  Generator g(seed);
  Job j;
  j.bar = g.Chance(35);
  ResetAllUnits();
  ui::Scripted().Clear();
  gGlobal.LinearMode = j.bar;
  gGlobal.PanelMode = !j.bar;
  auto& p = gSysParams;
  p.Kerf = g.Pick<TDim>({0, 3, 4, 5, 10, 50, 100});
  p.RandomPieceOrder = g.Chance(50);
  p.RandomPanelUse = g.Chance(30);
  p.MinimiseWhileRunning = true;
  p.MaxTrials = static_cast<double>(g.Int(2, 20));
  // A low target ends each pass at its first complete solution: many jobs
  // run in little time.
  p.Coverage = static_cast<double>(g.Int(30, 60));
  p.SimpleParams = false;
  p.CutPriority = j.bar ? 0 : static_cast<std::int32_t>(g.Int(0, 2));
  gGlobal.CutSequenceMode = j.bar ? 0 : static_cast<int>(g.Int(0, 2));
  p.EqualPlansPriority = g.Chance(30);
  p.RemnantMinW = g.Int(0, 600);
  p.RemnantMinH = g.Int(0, 600);
  p.MaxCutWidth = g.Chance(15) ? g.Int(800, 2500) : 0;
  p.MaxCutHeight = g.Chance(15) ? g.Int(500, 2000) : 0;
  if (g.Chance(50)) {
    p.StockTrimLeft = g.Int(0, 15);
    p.StockTrimRight = g.Int(0, 15);
    if (!j.bar) {
      p.StockTrimTop = g.Int(0, 15);
      p.StockTrimBottom = g.Int(0, 15);
    }
  }
  j.kind = j.bar ? g.Pick<std::int64_t>({0, 2, 3, 4}) : g.Pick<std::int64_t>({0, 1, 2, 3, 4});

  const std::int64_t materials = g.Int(1, 2);
  for (std::int64_t m = 0; m < materials; ++m) {
    const std::string name = m == 0 ? "MDF" : "PLY";
    const std::int64_t rows = g.Int(1, 2);
    for (std::int64_t r = 0; r < rows; ++r) {
      Row s{name, g.Int(1500, 3000), j.bar ? 0 : g.Int(900, 2100), 60, false};
      j.stock.push_back(s);
    }
    const std::int64_t pieces = g.Int(2, 10);
    for (std::int64_t r = 0; r < pieces; ++r) {
      // Now and then a piece that leaves less than a blade of the panel.
      const bool tight = g.Chance(15);
      const Row& s = j.stock.back();
      const TDim trimL = p.StockTrimLeft + p.StockTrimRight;
      const TDim trimW = p.StockTrimTop + p.StockTrimBottom;
      Row o{name, 0, 0, g.Int(1, 12), !j.bar && g.Chance(40)};
      o.length = tight ? std::max<TDim>(1, s.length - trimL - g.Int(0, p.Kerf)) : g.Int(1, 1400);
      if (!j.bar) o.width = tight && g.Chance(50) ? std::max<TDim>(1, s.width - trimW - g.Int(0, p.Kerf)) : g.Int(1, 900);
      if (tight) o.qty = g.Int(1, 3);
      j.order.push_back(o);
    }
  }
  return j;
}

void FillGrids(const Job& job) {
  SetGridColumnLayout();
  SetPanelWords();
  GridData& stock = gMainGrids.StringGrid_pan;
  GridData& order = gMainGrids.StringGrid_ord;
  stock.SetSize(gColumns.PanColCount, static_cast<int>(job.stock.size()) + 2);
  order.SetSize(gColumns.OrdColCount, static_cast<int>(job.order.size()) + 2);
  int r = 0;
  for (const Row& s : job.stock) {
    ++r;
    stock.SetCell(0, r, std::to_string(r));
    stock.SetCell(2, r, s.material);
    stock.SetCell(3, r, std::to_string(s.qty));
    stock.SetCell(4, r, std::to_string(s.length));
    if (!job.bar) stock.SetCell(gColumns.PanColH, r, std::to_string(s.width));
  }
  r = 0;
  for (const Row& o : job.order) {
    ++r;
    order.SetCell(0, r, std::to_string(r));
    order.SetCell(2, r, o.material);
    order.SetCell(3, r, std::to_string(o.qty));
    order.SetCell(4, r, std::to_string(o.length));
    if (!job.bar) {
      order.SetCell(gColumns.OrdColH, r, std::to_string(o.width));
      order.SetCell(gColumns.OrdColRot, r, o.turns ? "S" : "N");
    }
  }
  RefreshGridTotals();
}

void RunJob(const Job& job, const std::string& folder, std::uint64_t seed) {
  gFolders.DataFolder = folder;
  gFolders.ArchiveFolder = folder;
  gFolders.HistoryFolder = folder;
  gGlobal.AutoHistory = false;
  gGlobal.AutoPdf = false;
  gGlinou.ExportEveryRun = false;
  gSysParams.MaxMinutes = 4.0 / 60;  // 4 checks of the deterministic clock
  SetFixedRandomSeed(seed);
  SetDeterministicRun(true, 400);
  FillGrids(job);
  gOtzDriver.Engine = nullptr;
  RunOtzRequest(false, job.kind);
}

// The parts of each plan against its panel, in internal units.
std::vector<std::string> PlanSums() {
  std::vector<std::string> faults;
  for (const TPlanNode* u = gListe.UsedPanelList; u; u = u->Next) {
    const std::int64_t key = u->PlanKey;
    const std::int64_t parts = SumPlanArea(gListe.PlacedPieceList, key) + SumPlanArea(gListe.CutList, key) +
                               SumPlanArea(gListe.FreePanelList, key) + SumPlanArea(gListe.ScrapList, key);
    if (parts != u->NetL * u->NetW) {
      std::ostringstream s;
      s << "plan " << key << ": parts " << parts << " on a panel of " << u->NetL * u->NetW;
      faults.push_back(s.str());
    }
  }
  return faults;
}

// The digits of a figure shown: "91,235 mq" is 91235, "45,99%" is 4599.
std::int64_t Digits(const std::string& text) {
  std::string digits;
  for (const char ch : text)
    if (ch >= '0' && ch <= '9') digits += ch;
  return digits.empty() ? 0 : std::stoll(digits);
}

// The figures of the summary as shown: the stock used is the pieces and the
// waste, the waste its parts, and the shares make 100 %. The shares are
// compared at two decimals ("54%" is 54,00).
std::vector<std::string> ShownSums() {
  std::vector<std::string> faults;
  ShowOtzTotals(false);
  const auto& s = gSummary;
  const auto hundredths = [](const std::string& text) {
    const std::size_t comma = text.find(',');
    return Digits(text) * (comma == std::string::npos ? 100 : 1);
  };
  const std::int64_t waste = Digits(s.CutsA) + Digits(s.RemnantsA) + Digits(s.ScrapA) + Digits(s.TrimsA);
  if (Digits(s.PiecesQty) + Digits(s.TotalA) != Digits(s.UsedStock) || waste != Digits(s.TotalA))
    faults.push_back("areas shown: pieces " + s.PiecesQty + ", cuts " + s.CutsA + ", offcuts " + s.RemnantsA +
                     ", scrap " + s.ScrapA + ", trims " + s.TrimsA + ", waste " + s.TotalA + ", used " + s.UsedStock);
  const std::int64_t shares = hundredths(s.CutsB) + hundredths(s.RemnantsB) + hundredths(s.ScrapB) +
                              (s.TrimsB.empty() ? 0 : hundredths(s.TrimsB));
  // A job that used no stock has no shares.
  const bool used = Digits(s.UsedStock) > 0;
  if ((used && hundredths(s.PiecesArea) + hundredths(s.TotalB) != 10000) || shares != hundredths(s.TotalB))
    faults.push_back("shares shown: pieces " + s.PiecesArea + ", cuts " + s.CutsB + ", offcuts " + s.RemnantsB +
                     ", scrap " + s.ScrapB + ", trims " + s.TrimsB + ", waste " + s.TotalB);
  return faults;
}

TEST(PlanAccounting, RandomJobsAddUpToTheStockUsed) {
  test::TempFolder folder;
  FakeClock clock;
  std::int64_t plans = 0, pieces = 0;
  for (std::uint64_t seed = 1; seed <= 150; ++seed) {
    SetClock(&clock);
    const Job job = MakeJob(seed);
    RunJob(job, folder.Path(), seed);
    plans += CountNodes(gListe.UsedPanelList);
    pieces += CountNodes(gListe.PlacedPieceList);
    std::vector<std::string> faults = test::CheckPlanLayout();
    for (const std::string& f : PlanSums()) faults.push_back(f);
    const TSolutionTotals t = ComputeSolutionTotals(false, true);
    if (t.PieceArea + t.CutArea + t.RemnantArea + t.ScrapArea + t.TrimArea != t.UsedArea) {
      std::ostringstream s;
      s << "totals: pieces " << t.PieceArea << " + cuts " << t.CutArea << " + offcuts " << t.RemnantArea
        << " + scrap " << t.ScrapArea << " + trims " << t.TrimArea << " != used " << t.UsedArea;
      faults.push_back(s.str());
    }
    for (const std::string& f : ShownSums()) faults.push_back(f);
    EXPECT_TRUE(faults.empty()) << "seed " << seed << ": " << job.Describe() << "\n" << test::FaultText(faults);
    FreeSolutionLists(true);
    SetClock(nullptr);
  }
  // The jobs did real work.
  EXPECT_GT(plans, 1500);
  EXPECT_GT(pieces, 5000);
  ResetAllUnits();
}

}  // namespace
}  // namespace talvem
