/*
 * Builds a fixed large job and its finished solution straight into the program's global lists and
 * grids, without running an optimiser. BuildLargeJob first frees the old solution and sets the
 * mode, then draws every row's sizes and copies from Generator, writes the order grid and the
 * piece item records, and then lays out each material's pieces with LayPanels or LayBars. Those
 * layouts open plans through NewPlan and add pieces, cuts, scraps and remnants, each helper also
 * raising its counter in the one LargeJobInfo that all materials share. Stock records, the stock
 * grid and gOtzVal.PlanCount are written only after each material's plan count is known.
 */
#include "LargeJobs.h"

#include <algorithm>

#include "core/MainWindowState.h"
#include "core/TgElenchi.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Grids.h"

namespace talvem::bench {
namespace {

// splitmix64: the same job on every machine and every run.
class Generator {
 public:
  // The state starts at the seed and only Next changes it, so the same seed always gives the same
  // sequence of numbers.
  explicit Generator(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A multiple of step in [lo, hi].
  TDim Size(TDim lo, TDim hi, TDim step) {
    // Picks one of (hi - lo) / step + 1 evenly spaced values: with lo 200, hi 1430 and step 5
    // there are 247 choices, from 200 to 1430.
    return lo + static_cast<TDim>(Next() % static_cast<std::uint64_t>((hi - lo) / step + 1)) * step;
  }
  // n must be positive, because it is used as the divisor of the modulo.
  std::int64_t Below(std::int64_t n) { return static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

struct Row {
  std::int64_t id = 0;
  int material = 0;
  TDim l = 0, w = 0;  // with the kerf
  std::int64_t copies = 0;
};

// One piece to place: its row.
struct Unit {
  // Points into BuildLargeJob's rows vector, which is sized once and not changed while units
  // exist.
  const Row* row;
};

// info is a reference, so the counts keep growing from one material to the next; mat is the
// material id, and stockId is the material's stock row.
struct Layout {
  LargeJobInfo& info;
  std::int64_t mat = 0;
  std::int64_t stockId = 0;
  TDim kerf = 5;
  TDim remnantMin = 0;
};

std::int64_t NewPlan(LargeJobInfo& info, TDim l, TDim w, std::int64_t stockId, std::int64_t mat) {
  // Keys run 1, 2, 3, and so on across all materials, and each plan gets one node in
  // UsedPanelList.
  const std::int64_t key = ++info.Plans;
  AddNode(gListe.UsedPanelList, kSortNone, l, w, stockId, 1, key, 0, 0, mat, 0, 0, 0);
  return key;
}

void AddCut(LargeJobInfo& info, std::int64_t key, std::int64_t& number, TDim l, TDim w, TDim x, TDim y, std::int64_t mat) {
  // number is the cut's serial within its plan, because each layout resets its counter to 0 for
  // every new plan.
  AddNode(gListe.CutList, kSortNone, l, w, 0, 1, key, x, y, mat, 0, 0, ++number);
  ++info.Cuts;
}

void AddScrap(LargeJobInfo& info, std::int64_t key, TDim l, TDim w, TDim x, TDim y, std::int64_t mat) {
  AddNode(gListe.ScrapList, kSortNone, l, w, 0, 1, key, x, y, mat, 0, 0, 0);
  ++info.Scraps;
}

void AddRemnant(LargeJobInfo& info, std::int64_t key, TDim l, TDim w, TDim x, TDim y, std::int64_t mat) {
  AddNode(gListe.FreePanelList, kSortNone, l, w, 0, 1, key, x, y, mat, 0, 0, 0);
  ++info.Remnants;
}

// Panels strip by strip; the pieces come highest first.
void LayPanels(Layout& lay, std::vector<Unit>& units, TDim sheetL, TDim sheetW) {
  // Widest first means no later piece can be wider than the strip the current piece opens; the
  // stable sort keeps rows of equal size in their order.
  std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
    return a.row->w != b.row->w ? a.row->w > b.row->w : a.row->l > b.row->l;
  });
  const TDim k = lay.kerf;
  std::size_t next = 0;
  while (next < units.size()) {
    const std::int64_t key = NewPlan(lay.info, sheetL, sheetW, lay.stockId, lay.mat);
    std::int64_t cut = 0;
    TDim y = 0;
    // The first piece of a strip sets the strip's height; when that piece no longer fits in the
    // height left, a new panel is started.
    while (next < units.size() && y + units[next].row->w <= sheetW) {
      const TDim strip = units[next].row->w;
      TDim x = 0;
      while (next < units.size() && x + units[next].row->l <= sheetL && units[next].row->w <= strip) {
        const Row& r = *units[next].row;
        AddNode(gListe.PlacedPieceList, kSortNone, r.l, r.w, r.id, 1, key, x, y, lay.mat, 0, 0, 0);
        ++lay.info.Pieces;
        x += r.l;
        // Row sizes already include the kerf, so this cut, 2*k wide, starts k before the piece's
        // end and straddles the line between it and the next piece.
        AddCut(lay.info, key, cut, 2 * k, strip, x - k, y, lay.mat);
        ++next;
      }
      // A strip's leftover length becomes scrap only when it is longer than one kerf.
      if (sheetL - x > k) AddScrap(lay.info, key, sheetL - x, strip, x, y, lay.mat);
      y += strip;
      AddCut(lay.info, key, cut, sheetL, 2 * k, 0, y - k, lay.mat);
    }
    const TDim rest = sheetW - y;
    // Example with k 5 and RemnantMin 300: with y at 1900 on a 2075 sheet, rest is 175; 170 is
    // below 300, so the 175 becomes scrap.
    if (rest - k >= lay.remnantMin)
      AddRemnant(lay.info, key, sheetL, rest, 0, y, lay.mat);
    else if (rest > k)
      AddScrap(lay.info, key, sheetL, rest, 0, y, lay.mat);
  }
}

// Bars first-fit, the longest pieces first.
void LayBars(Layout& lay, std::vector<Unit>& units, TDim barL, TDim barW) {
  std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.row->l > b.row->l; });
  std::vector<std::vector<const Row*>> bars;
  std::vector<TDim> used;
  std::size_t firstOpen = 0;  // bars before it have less room than the shortest piece
  // After the sort the last unit is the shortest, and bars with no room for it can take no later
  // piece.
  const TDim shortest = units.empty() ? 0 : units.back().row->l;
  for (const Unit& u : units) {
    std::size_t b = firstOpen;
    while (b < bars.size() && used[b] + u.row->l > barL) ++b;
    if (b == bars.size()) {
      bars.emplace_back();
      used.push_back(0);
    }
    bars[b].push_back(u.row);
    used[b] += u.row->l;
    while (firstOpen < bars.size() && used[firstOpen] + shortest > barL) ++firstOpen;
  }
  const TDim k = lay.kerf;
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const std::int64_t key = NewPlan(lay.info, barL, barW, lay.stockId, lay.mat);
    std::int64_t cut = 0;
    TDim x = 0;
    for (const Row* r : bars[b]) {
      AddNode(gListe.PlacedPieceList, kSortNone, r->l, r->w, r->id, 1, key, x, 0, lay.mat, 0, 0, 0);
      ++lay.info.Pieces;
      x += r->l;
      AddCut(lay.info, key, cut, 2 * k, barW, x - k, 0, lay.mat);
    }
    const TDim rest = barL - x;
    // Example with k 5 and RemnantMin 500: bars filled to 5200 of 6005 leave 805, and 800 >= 500
    // makes it a remnant.
    if (rest - k >= lay.remnantMin)
      AddRemnant(lay.info, key, rest, barW, x, 0, lay.mat);
    else if (rest > k)
      AddScrap(lay.info, key, rest, barW, x, 0, lay.mat);
  }
}

}  // namespace

// The defaults of LargeJobSpec are the panel job.
LargeJobSpec LargePanelSpec() { return {}; }

LargeJobSpec LargeBarSpec() {
  LargeJobSpec s;
  s.Bars = true;
  s.Rows = 5000;
  s.Pieces = 16584;
  s.Materials = {"ALLUMINIO 40X40", "ACCIAIO 30X20", "PVC BIANCO"};
  s.StockL = 6000;
  s.StockW = 1000;  // a bar counts one metre wide
  s.MinL = 300;
  s.MaxL = 2300;
  s.MinW = s.MaxW = 1000;
  s.Step = 1;  // lengths to the millimetre: many distinct measures
  s.RemnantMin = 500;
  return s;
}

LargeJobInfo BuildLargeJob(const LargeJobSpec& spec) {
  FreeSolutionLists(true);
  gGlobal.LinearMode = spec.Bars;
  gGlobal.PanelMode = !spec.Bars;
  gSysParams.Kerf = spec.Kerf;
  SetGridColumnLayout();
  SetPanelWords();
  const TDim k = spec.Kerf;
  const int materials = static_cast<int>(spec.Materials.size());

  // The rows: every row one copy, the rest spread at random.
  Generator gen(spec.Seed);
  std::vector<Row> rows(static_cast<std::size_t>(spec.Rows));
  for (int i = 0; i < spec.Rows; ++i) {
    Row& r = rows[static_cast<std::size_t>(i)];
    r.id = i + 1;
    // Gives each material a block of rows in a row: with 1500 rows and 3 materials, rows 0-499 get
    // material 0, 500-999 material 1, and the rest material 2.
    r.material = i * materials / spec.Rows;
    r.l = gen.Size(spec.MinL, spec.MaxL, spec.Step) + k;
    r.w = (spec.Bars ? spec.StockW : gen.Size(spec.MinW, spec.MaxW, spec.Step)) + k;
    r.copies = 1;
  }
  // Hands out the Pieces - Rows extra copies one at a time to random rows: 7000 of them for the
  // panel job.
  for (std::int64_t p = spec.Rows; p < spec.Pieces; ++p) ++rows[static_cast<std::size_t>(gen.Below(spec.Rows))].copies;

  // Grids of the main form, as the user typed them.
  GridData& stock = gMainGrids.StringGrid_pan;
  GridData& order = gMainGrids.StringGrid_ord;
  // Grid row g holds row id g or material m+1 here.
  stock.SetSize(gColumns.PanColCount, materials + 2);
  stock.ClearAll();
  order.SetSize(gColumns.OrdColCount, spec.Rows + 2);
  order.ClearAll();
  for (const Row& r : rows) {
    const int g = static_cast<int>(r.id);
    order.CellRef(0, g) = std::to_string(r.id);
    order.CellRef(1, g) = "Pezzo " + std::to_string(r.id);
    order.CellRef(2, g) = spec.Materials[static_cast<std::size_t>(r.material)];
    order.CellRef(3, g) = std::to_string(r.copies);
    // The grids get net sizes, so the kerf added above is taken off again.
    order.CellRef(4, g) = std::to_string(r.l - k);
    if (!spec.Bars) {
      order.CellRef(gColumns.OrdColH, g) = std::to_string(r.w - k);
      order.CellRef(gColumns.OrdColRot, g) = "N";
    }
  }
  order.Changed();

  // Item records, newest first as the driver links them.
  for (const Row& r : rows)
    AddItemRecord(gListe.PieceItemList, "Pezzo " + std::to_string(r.id), spec.Materials[static_cast<std::size_t>(r.material)],
                  spec.Bars ? "" : "N", "", "", r.w, r.l, r.copies, r.copies, r.id);

  LargeJobInfo info;
  info.Rows = spec.Rows;
  // PlanCount stays 0 while the layouts run and is set only at the end.
  gOtzVal.PlanCount = 0;
  for (int m = 0; m < materials; ++m) {
    const std::string& name = spec.Materials[static_cast<std::size_t>(m)];
    Layout lay{info, GetMaterialId(name), m + 1, k, spec.RemnantMin};
    std::vector<Unit> units;
    for (const Row& r : rows)
      if (r.material == m)
        for (std::int64_t c = 0; c < r.copies; ++c) units.push_back({&r});
    const std::int64_t plansBefore = info.Plans;
    if (spec.Bars)
      LayBars(lay, units, spec.StockL + k, spec.StockW + k);
    else
      LayPanels(lay, units, spec.StockL + k, spec.StockW + k);
    // The plans just made for this material are its stock quantity in the item record, the loaded
    // list and the grid.
    const std::int64_t used = info.Plans - plansBefore;
    const TDim stockW = spec.StockW + k;
    // The lists get stock sizes with the kerf, and the grid below gets the net StockL and StockW.
    AddItemRecord(gListe.PanelItemList, "Stock " + name, name, "", "", "", stockW, spec.StockL + k, used, used, m + 1);
    AddNode(gListe.LoadedPanelList, kSortNone, spec.StockL + k, stockW, m + 1, used, 0, 0, 0, lay.mat, 0, 0, 0);
    const int g = m + 1;
    stock.CellRef(0, g) = std::to_string(g);
    stock.CellRef(1, g) = "Stock " + name;
    stock.CellRef(2, g) = name;
    stock.CellRef(3, g) = std::to_string(used);
    stock.CellRef(4, g) = std::to_string(spec.StockL);
    if (!spec.Bars) stock.CellRef(gColumns.PanColH, g) = std::to_string(spec.StockW);
  }
  stock.Changed();
  gOtzVal.PlanCount = info.Plans;
  RefreshGridTotals();
  return info;
}

}  // namespace talvem::bench
