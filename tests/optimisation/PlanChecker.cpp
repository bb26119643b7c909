#include "PlanChecker.h"

#include <map>
#include <sstream>

#include "core/TgGlobal_Params.h"
#include "optimisation/TgElenchi.h"

namespace talvem::test {
namespace {

struct Rect {
  const char* kind;
  const TPlanNode* node;
  TDim x0, y0, x1, y1;
  std::int64_t Area() const { return (x1 - x0) * (y1 - y0); }
};

std::string Describe(const char* kind, const TPlanNode& n) {
  std::ostringstream s;
  s << kind << " item " << n.ItemId << " plan " << n.PlanKey << " at (" << n.X << "," << n.Y << ") net " << n.NetL
    << "x" << n.NetW;
  return s.str();
}

bool Overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

}  // namespace

TPlanNode* AddOrderPiece(const OrderedPiece& piece, std::int64_t colour) {
  const TDim k = gSysParams.Kerf;
  const TDim l = piece.NetL + k;
  const TDim w = piece.NetW + k;
  TPlanNode* n =
      AddNode(gListe.OrderPieceList, kSortPieces, l, w, piece.Id, piece.Qty, 0, 0, 0, piece.MatId, 0, 0, colour);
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

TPlanNode* AddStockPanel(std::int64_t id, std::int64_t matId, TDim netL, TDim netW, std::int64_t qty) {
  const TDim k = gSysParams.Kerf;
  return AddNode(gListe.FreePanelList, kSortPanels, netL + k, netW + k, id, qty, 0, 0, 0, matId, 0, 0, 0);
}

std::vector<std::string> CheckPlanLayout() {
  std::vector<std::string> faults;
  std::map<std::int64_t, const TPlanNode*> panels;
  for (const TPlanNode* u = gListe.UsedPanelList; u; u = u->Next) {
    if (u->PlanKey <= 0) faults.push_back(Describe("used panel without a plan key:", *u));
    if (!panels.emplace(u->PlanKey, u).second) faults.push_back(Describe("second used panel of a plan:", *u));
  }

  std::map<std::int64_t, std::vector<Rect>> parts;
  // Free panels carry the key of their plan only when they are left over
  // from it (a unit that took nothing keeps a key of its own).
  auto collect = [&](const TPlanNode* list, const char* kind, bool isPiece, bool isFree) {
    for (const TPlanNode* n = list; n; n = n->Next) {
      if (isFree && n->Qty <= 0) continue;
      const auto it = panels.find(n->PlanKey);
      if (it == panels.end()) {
        if (!isFree) faults.push_back(Describe(kind, *n) + ": no used panel");
        continue;
      }
      if (n->MatId != it->second->MatId) faults.push_back(Describe(kind, *n) + ": material of another panel");
      if (n->NetL <= 0 || n->NetW <= 0) {
        if (isPiece) faults.push_back(Describe(kind, *n) + ": piece of no size");
        continue;
      }
      parts[n->PlanKey].push_back({kind, n, n->X, n->Y, n->X + n->NetL, n->Y + n->NetW});
    }
  };
  collect(gListe.PlacedPieceList, "piece", true, false);
  collect(gListe.CutList, "cut", false, false);
  collect(gListe.ScrapList, "scrap", false, false);
  collect(gListe.FreePanelList, "offcut", false, true);

  for (const auto& [key, panel] : panels) {
    const std::vector<Rect>& rs = parts[key];
    const Rect whole{"panel", panel, panel->X, panel->Y, panel->X + panel->NetL, panel->Y + panel->NetW};
    std::int64_t area = 0;
    for (std::size_t i = 0; i < rs.size(); ++i) {
      const Rect& r = rs[i];
      area += r.Area();
      if (r.x0 < whole.x0 || r.y0 < whole.y0 || r.x1 > whole.x1 || r.y1 > whole.y1) {
        faults.push_back(Describe(r.kind, *r.node) + ": outside its panel " + Describe("", *panel));
      }
      for (std::size_t j = i + 1; j < rs.size(); ++j) {
        if (Overlap(r, rs[j]))
          faults.push_back(Describe(r.kind, *r.node) + " overlaps " + Describe(rs[j].kind, *rs[j].node));
      }
    }
    if (area != whole.Area()) {
      std::ostringstream s;
      s << "plan " << key << ": parts cover " << area << " of " << whole.Area();
      faults.push_back(s.str());
    }
  }
  return faults;
}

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

std::vector<std::string> CheckSolution(const std::vector<OrderedPiece>& order) {
  std::vector<std::string> faults = CheckPlanLayout();
  const std::vector<std::string> more = CheckOrderAccounted(order);
  faults.insert(faults.end(), more.begin(), more.end());
  return faults;
}

std::string FaultText(const std::vector<std::string>& faults) {
  std::string s;
  for (const std::string& f : faults) s += f + "\n";
  return s;
}

}  // namespace talvem::test
