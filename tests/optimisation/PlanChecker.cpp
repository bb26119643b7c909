/*
 * Checks the solution lists in gListe after an optimisation run. Every used panel's plan must be
 * tiled by its placed pieces, cuts, scrap and offcuts, with no gap and no overlap. Every ordered
 * piece must be either placed or still open, and every stock unit must be free, cut or scrapped
 * whole. CheckPlanLayout groups nodes by plan key into net rectangles, checks their bounds and
 * pairwise overlaps, then CheckCovered measures the uncovered area. CheckSolution chains the
 * layout, order and stock checks into one list of fault strings, and FaultText joins those strings
 * one per line.
 */
#include "PlanChecker.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "core/TgElenchi.h"
#include "core/TgGlobal_Params.h"

namespace talvem::test {
namespace {

// The four sorts of plan part; KindName turns each into the word used in fault texts.
enum class Kind { kPiece, kCut, kScrap, kOffcut };

const char* KindName(Kind k) {
  switch (k) {
    case Kind::kPiece:
      return "piece";
    case Kind::kCut:
      return "cut";
    case Kind::kScrap:
      return "scrap";
    case Kind::kOffcut:
      return "offcut";
  }
  return "";
}

// A node of a plan with an area, as its net box.
struct Rect {
  // Each box is half-open, from (X,Y) to (X+NetL, Y+NetW); the node is kept only to describe
  // faults.
  Kind kind;
  const TPlanNode* node;
  TDim x0, y0, x1, y1;
};

std::string Describe(const char* kind, const TPlanNode& n) {
  std::ostringstream s;
  s << kind << " item " << n.ItemId << " plan " << n.PlanKey << " at (" << n.X << "," << n.Y << ") net " << n.NetL
    << "x" << n.NetW;
  return s.str();
}
std::string Describe(const Rect& r) { return Describe(KindName(r.kind), *r.node); }

// Strict comparisons mean boxes that only share an edge do not overlap, e.g. x ranges [0,600) and
// [600,1000).
bool Overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// Everything that identifies a stock unit's place and sizes.
using UnitShape = std::tuple<std::int64_t, std::int64_t, TDim, TDim, TDim, TDim>;
// Free-panel nodes with equal tuples are interchangeable when whole scrapped units are matched to
// them.
UnitShape ShapeOf(const TPlanNode& n) { return {n.ItemId, n.MatId, n.L, n.W, n.X, n.Y}; }

// The plan keys of all used panels; the stock check uses them to tell plan offcuts from untouched
// stock.
std::set<std::int64_t> PlanKeys() {
  std::set<std::int64_t> keys;
  for (const TPlanNode* u = gListe.UsedPanelList; u; u = u->Next) keys.insert(u->PlanKey);
  return keys;
}

// Parts of the panel's net box covered by no rectangle: each is a fault.
void CheckCovered(const TPlanNode& panel, const Rect& whole, const std::vector<Rect>& rects,
                  std::vector<std::string>& faults) {
  // Coordinate compression: the panel edges plus every part edge clamped into the panel cut the
  // box into a grid of cells, each either wholly covered by a part or wholly open.
  std::vector<TDim> xs{whole.x0, whole.x1}, ys{whole.y0, whole.y1};
  for (const Rect& r : rects) {
    xs.insert(xs.end(), {std::clamp(r.x0, whole.x0, whole.x1), std::clamp(r.x1, whole.x0, whole.x1)});
    ys.insert(ys.end(), {std::clamp(r.y0, whole.y0, whole.y1), std::clamp(r.y1, whole.y0, whole.y1)});
  }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  // Happens when the panel's net length or width is zero, so its two edges collapse into one
  // coordinate.
  if (xs.size() < 2 || ys.size() < 2) return;  // a panel of no area
  const std::size_t nx = xs.size() - 1, ny = ys.size() - 1;

  // Covering counts of the cells between the coordinates, by differences.
  std::vector<int> cover((nx + 1) * (ny + 1), 0);
  // Row-major storage with ny+1 columns; the extra row and column hold the closing marks of the
  // difference array.
  const auto at = [&](std::size_t i, std::size_t j) -> int& { return cover[i * (ny + 1) + j]; };
  // Every clamped edge was inserted into the vector above, so lower_bound lands on its exact
  // index.
  const auto index = [](const std::vector<TDim>& v, TDim c, TDim lo, TDim hi) {
    return static_cast<std::size_t>(std::lower_bound(v.begin(), v.end(), std::clamp(c, lo, hi)) - v.begin());
  };
  for (const Rect& r : rects) {
    const std::size_t i0 = index(xs, r.x0, whole.x0, whole.x1), i1 = index(xs, r.x1, whole.x0, whole.x1);
    const std::size_t j0 = index(ys, r.y0, whole.y0, whole.y1), j1 = index(ys, r.y1, whole.y0, whole.y1);
    // Parts lying wholly outside the panel, or flat after clamping, mark no cell.
    if (i0 >= i1 || j0 >= j1) continue;
    // Two-dimensional difference marks: +1 at the part's first cell, -1 just past it on each axis,
    // and +1 past both, so that the prefix sums add 1 exactly over the part's cells.
    ++at(i0, j0);
    --at(i1, j0);
    --at(i0, j1);
    ++at(i1, j1);
  }
  // Inclusion–exclusion prefix sums turn the marks into the number of parts covering each cell.
  for (std::size_t i = 0; i <= nx; ++i) {
    for (std::size_t j = 0; j <= ny; ++j) {
      if (i > 0) at(i, j) += at(i - 1, j);
      if (j > 0) at(i, j) += at(i, j - 1);
      if (i > 0 && j > 0) at(i, j) -= at(i - 1, j - 1);
    }
  }
  // Only zero counts matter here; counts above 1 are overlaps, which the pairwise test already
  // reports.
  const auto open = [&](std::size_t i, std::size_t j) { return at(i, j) == 0; };

  std::int64_t holeArea = 0;
  std::ostringstream first;
  // Example: a 1000x500 panel with one piece at 0..600 across its full width gives xs {0,600,1000}
  // and ys {0,500}; the cell (1,0) is open, so 400*500 = 200000 is reported.
  for (std::size_t i = 0; i < nx; ++i) {
    for (std::size_t j = 0; j < ny; ++j) {
      if (!open(i, j)) continue;
      // Only the first open cell is described, to keep the fault to one line.
      if (holeArea == 0) {
        first << " first at (" << xs[i] << "," << ys[j] << ") " << xs[i + 1] - xs[i] << "x" << ys[j + 1] - ys[j];
      }
      holeArea += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
    }
  }
  if (holeArea > 0) {
    std::ostringstream s;
    s << "plan " << panel.PlanKey << ": " << holeArea << " of its area covered by no part," << first.str();
    faults.push_back(s.str());
  }
}

}  // namespace

// Allows scrap nodes of no area and whole units scrapped without a plan; every other allowance
// keeps its default.
LayoutAllowances ElaborataAllowances() {
  LayoutAllowances a;
  a.EmptyScrap = true;
  a.WholeUnitScrap = true;
  return a;
}

// The stored sizes include one kerf on each axis.
TPlanNode* AddOrderPiece(const OrderedPiece& piece, std::int64_t colour) {
  const TDim k = gSysParams.Kerf;
  const TDim l = piece.NetL + k;
  const TDim w = piece.NetW + k;
  TPlanNode* n =
      AddNode(gListe.OrderPieceList, kSortPieces, l, w, piece.Id, piece.Qty, 0, 0, 0, piece.MatId, 0, 0, colour);
  // A rotatable piece in panel mode that is not square also gets a turned twin with swapped sizes
  // and a negated id. The original is marked TwinState 1 and the twin 2, and each points to the
  // other.
  if (gGlobal.PanelMode && piece.Rotatable && l != w) {
    TPlanNode* t =
        AddNode(gListe.OrderPieceList, kSortPieces, w, l, -piece.Id, piece.Qty, 0, 0, 0, piece.MatId, 0, 0, colour);
    n->TwinState = 1;
    n->Twin = t;
    t->TwinState = 2;
    t->Twin = n;
  }
  return n;
}

// The stored size is the net size plus one kerf, which is what CheckStockAccounted compares used
// panels against.
TPlanNode* AddStockPanel(std::int64_t id, std::int64_t matId, TDim netL, TDim netW, std::int64_t qty) {
  const TDim k = gSysParams.Kerf;
  return AddNode(gListe.FreePanelList, kSortPanels, netL + k, netW + k, id, qty, 0, 0, 0, matId, 0, 0, 0);
}

std::vector<std::string> CheckPlanLayout(const LayoutAllowances& allow) {
  std::vector<std::string> faults;
  std::map<std::int64_t, const TPlanNode*> panels;
  // A used panel needs a positive plan key that no other used panel has, and must be one unit at
  // (0,0); the map keeps the first panel for each key.
  for (const TPlanNode* u = gListe.UsedPanelList; u; u = u->Next) {
    if (u->PlanKey <= 0) faults.push_back(Describe("used panel without a plan key:", *u));
    if (!panels.emplace(u->PlanKey, u).second) faults.push_back(Describe("second used panel of a plan:", *u));
    if (u->X != 0 || u->Y != 0 || u->Qty != 1) {
      faults.push_back(Describe("used panel", *u) + ": not one unit at (0,0)");
    }
  }

  std::map<std::int64_t, std::vector<Rect>> parts;
  std::vector<const TPlanNode*> wholeUnits;
  // Free panels carry the key of their plan only when they are left over
  // from it (a unit that took nothing keeps a key of its own).
  auto collect = [&](const TPlanNode* list, Kind kind) {
    const char* name = KindName(kind);
    for (const TPlanNode* n = list; n; n = n->Next) {
      // Free panels with no quantity left are used-up stock rows, not parts of a plan.
      if (kind == Kind::kOffcut && n->Qty <= 0) continue;
      const auto it = panels.find(n->PlanKey);
      // With no used panel: scrap may be a whole unit when this is allowed, an offcut is untouched
      // stock, and any other part is a fault.
      if (it == panels.end()) {
        if (kind == Kind::kScrap && allow.WholeUnitScrap) {
          wholeUnits.push_back(n);
        } else if (kind != Kind::kOffcut) {
          faults.push_back(Describe(name, *n) + ": no used panel");
        }
        continue;
      }
      const TPlanNode& panel = *it->second;
      if (n->MatId != panel.MatId) faults.push_back(Describe(name, *n) + ": material of another panel");
      if (kind == Kind::kCut && n->SortKey != static_cast<double>(kSortCut)) {
        faults.push_back(Describe(name, *n) + ": not keyed as a cut");
      }
      // Only nodes with area on both axes take part in the overlap and coverage tests.
      if (n->NetL > 0 && n->NetW > 0) {
        parts[n->PlanKey].push_back({kind, n, n->X, n->Y, n->X + n->NetL, n->Y + n->NetW});
        continue;
      }
      // Nodes of no area: where each kind may stand.
      const TDim px1 = panel.X + panel.NetL, py1 = panel.Y + panel.NetW;
      switch (kind) {
        case Kind::kPiece:
          faults.push_back(Describe(name, *n) + ": piece of no size");
          break;
        case Kind::kCut:
          // A cut of no kerf, or one kerf thick at the panel's far edge.
          if (n->NetL < 0 || n->NetW < 0 || n->X < panel.X || n->Y < panel.Y || n->X + n->NetL > px1 ||
              n->Y + n->NetW > py1) {
            faults.push_back(Describe(name, *n) + ": cut of no area off its panel " + Describe("", panel));
          }
          break;
        case Kind::kScrap:
        case Kind::kOffcut:
          // Leftovers of no area are checked against the panel's gross box L x W rather than its
          // net one.
          if (kind == Kind::kScrap && !allow.EmptyScrap) {
            faults.push_back(Describe(name, *n) + ": scrap of no area");
          } else if (n->L < 0 || n->W < 0 || n->X < panel.X || n->Y < panel.Y || n->X + n->L > panel.X + panel.L ||
                     n->Y + n->W > panel.Y + panel.W) {
            faults.push_back(Describe(name, *n) + ": leftover of no area off its panel " + Describe("", panel));
          }
          break;
      }
    }
  };
  // Only scrap can fill wholeUnits, so the matching below runs after all four lists are collected.
  collect(gListe.PlacedPieceList, Kind::kPiece);
  collect(gListe.CutList, Kind::kCut);
  collect(gListe.ScrapList, Kind::kScrap);
  collect(gListe.FreePanelList, Kind::kOffcut);

  // A unit scrapped whole matches one unit of its stock row that was used up
  // and given no plan. (It is excluded too unless its pattern was found while
  // the panel was chosen.)
  if (!wholeUnits.empty()) {
    // A multiset, so two identical used-up units can excuse two scraps; each match is erased so
    // one unit never excuses two.
    std::multiset<UnitShape> failed;
    for (const TPlanNode* n = gListe.FreePanelList; n; n = n->Next) {
      if (n->Qty == 0 && n->PlanKey == 0) failed.insert(ShapeOf(*n));
    }
    for (const TPlanNode* s : wholeUnits) {
      const auto it = failed.find(ShapeOf(*s));
      if (s->Qty != 1 || it == failed.end()) {
        faults.push_back(Describe("scrap", *s) + ": no used panel, nor a stock unit that took nothing");
      } else {
        failed.erase(it);
      }
    }
  }

  // parts[key] creates an empty list for a plan with no parts, so such a panel reports its whole
  // area as uncovered.
  for (const auto& [key, panel] : panels) {
    const std::vector<Rect>& rs = parts[key];
    const Rect whole{Kind::kOffcut, panel, panel->X, panel->Y, panel->X + panel->NetL, panel->Y + panel->NetW};
    for (std::size_t i = 0; i < rs.size(); ++i) {
      const Rect& r = rs[i];
      if (r.x0 < whole.x0 || r.y0 < whole.y0 || r.x1 > whole.x1 || r.y1 > whole.y1) {
        faults.push_back(Describe(r) + ": outside its panel " + Describe("", *panel));
      }
      for (std::size_t j = i + 1; j < rs.size(); ++j) {
        const Rect& o = rs[j];
        if (Overlap(r, o)) faults.push_back(Describe(r) + " overlaps " + Describe(o));
      }
    }
    CheckCovered(*panel, whole, rs, faults);
  }
  return faults;
}

// Each placed piece must belong to an order row and have that row's size, or its turned size if
// the row is rotatable. Each row's placed count plus its open quantity must equal the quantity
// ordered; e.g. 5 ordered, 3 placed and 2 open pass.
std::vector<std::string> CheckOrderAccounted(const std::vector<OrderedPiece>& order) {
  std::vector<std::string> faults;
  std::map<std::int64_t, const OrderedPiece*> rows;
  std::map<std::int64_t, std::int64_t> placed;
  std::map<std::int64_t, std::int64_t> open;
  for (const OrderedPiece& p : order) rows[p.Id] = &p;

  for (const TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next) {
    const auto it = rows.find(AbsItemId(n->ItemId));
    if (it == rows.end()) {
      faults.push_back(Describe("piece", *n) + ": no such order row");
      continue;
    }
    const OrderedPiece& row = *it->second;
    const bool straight = n->NetL == row.NetL && n->NetW == row.NetW;
    const bool turned = row.Rotatable && n->NetL == row.NetW && n->NetW == row.NetL;
    if (!straight && !turned) faults.push_back(Describe("piece", *n) + ": not the size of its row");
    if (n->MatId != row.MatId) faults.push_back(Describe("piece", *n) + ": not the material of its row");
    if (n->Qty != 1) faults.push_back(Describe("piece", *n) + ": quantity other than 1");
    ++placed[row.Id];
  }
  for (const TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) {
    // Twins (TwinState 2) are skipped so that the open remainder of a rotatable row is counted
    // once.
    if (n->TwinState < 2) open[n->ItemId] += n->Qty;
  }
  for (const OrderedPiece& p : order) {
    if (placed[p.Id] + open[p.Id] != p.Qty || open[p.Id] < 0) {
      std::ostringstream s;
      s << "row " << p.Id << ": ordered " << p.Qty << ", placed " << placed[p.Id] << ", open " << open[p.Id];
      faults.push_back(s.str());
    }
  }
  return faults;
}

// For each stock row, the untouched free units, the used panels and the units scrapped whole must
// sum to the row's quantity. A used panel's sizes must be the row's net sizes plus one kerf.
std::vector<std::string> CheckStockAccounted(const std::vector<StockedPanel>& stock, const LayoutAllowances& allow) {
  const TDim k = gSysParams.Kerf;
  std::vector<std::string> faults;
  std::map<std::int64_t, const StockedPanel*> rows;
  std::map<std::int64_t, std::int64_t> free, plans, scrapped;
  for (const StockedPanel& s : stock) rows[s.Id] = &s;
  const std::set<std::int64_t> keys = PlanKeys();

  for (const TPlanNode* u = gListe.UsedPanelList; u; u = u->Next) {
    const auto it = rows.find(u->ItemId);
    if (it == rows.end()) {
      faults.push_back(Describe("used panel", *u) + ": no such stock row");
      continue;
    }
    const StockedPanel& row = *it->second;
    if (u->MatId != row.MatId || u->L != row.NetL + k || u->W != row.NetW + k) {
      faults.push_back(Describe("used panel", *u) + ": not the material or sizes of its stock row");
    }
    ++plans[row.Id];
  }
  for (const TPlanNode* n = gListe.FreePanelList; n; n = n->Next) {
    // Offcuts of a plan are not stock units, so they are left out of the sum.
    if (keys.count(n->PlanKey)) continue;  // left over from a plan
    if (n->Qty < 0 || (n->Qty > 0 && !rows.count(n->ItemId))) {
      faults.push_back(Describe("free panel", *n) + ": no such stock row, or a quantity below 0");
    }
    free[n->ItemId] += n->Qty;
  }
  if (allow.WholeUnitScrap) {
    for (const TPlanNode* n = gListe.ScrapList; n; n = n->Next) {
      // Scrap whose key belongs to no used panel counts as one whole unit of its row.
      if (!keys.count(n->PlanKey)) ++scrapped[n->ItemId];
    }
  }
  for (const StockedPanel& s : stock) {
    if (free[s.Id] + plans[s.Id] + scrapped[s.Id] != s.Qty) {
      std::ostringstream m;
      m << "stock row " << s.Id << ": " << s.Qty << " units, " << free[s.Id] << " free, " << plans[s.Id] << " cut, "
        << scrapped[s.Id] << " scrapped whole";
      faults.push_back(m.str());
    }
  }
  return faults;
}

// Layout faults come first, then order faults; stock is not checked in this overload.
std::vector<std::string> CheckSolution(const std::vector<OrderedPiece>& order, const LayoutAllowances& allow) {
  std::vector<std::string> faults = CheckPlanLayout(allow);
  const std::vector<std::string> more = CheckOrderAccounted(order);
  faults.insert(faults.end(), more.begin(), more.end());
  return faults;
}

// Adds the stock-row checks after those of the shorter overload.
std::vector<std::string> CheckSolution(const std::vector<OrderedPiece>& order, const std::vector<StockedPanel>& stock,
                                       const LayoutAllowances& allow) {
  std::vector<std::string> faults = CheckSolution(order, allow);
  const std::vector<std::string> more = CheckStockAccounted(stock, allow);
  faults.insert(faults.end(), more.begin(), more.end());
  return faults;
}

// Each fault ends with a newline, so an empty list gives an empty string.
std::string FaultText(const std::vector<std::string>& faults) {
  std::string s;
  for (const std::string& f : faults) s += f + "\n";
  return s;
}

}  // namespace talvem::test
