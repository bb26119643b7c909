/*
 * Answers questions about singly linked TPlanNode lists by walking from the given head through
 * Next. Most sums go through SumIf or SumIfReal, which pair a filter with a per-node value.
 * Integer results stay in internal units squared; the "InUnits" results divide each side by
 * gUnits.UnitsFactor before multiplying. The searches and TakeStockPanel read and write the shared
 * gListe state. TakeStockPanel also keeps a remembered start point in gListe.LastStockSearch,
 * which is valid only while gListe.IndexedList points at the free panel list.
 */
#include "core/TgListe_Query.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "core/TgElenchi.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgOtzVal.h"
#include "platform/base/Cp1252.h"

namespace talvem {
namespace {

// Starting value and "none found" answer of GetMinSizesOfMaterial; it is the largest 32-bit signed
// value, so any real size is smaller.
constexpr std::int64_t kNoSize = 2147483647;
// Characters of a reference read after its "X".
constexpr std::size_t kRefPartMax = 100;

bool OfPlan(const TPlanNode& n, std::int64_t planKey) { return planKey <= 0 || n.PlanKey == planKey; }
// Any TwinState of 2 or more counts as a twin, not only 2.
bool IsRotatedTwin(const TPlanNode& n) { return n.TwinState >= 2; }
std::int64_t NetArea(const TPlanNode& n) { return n.NetL * n.NetW; }
double Factor() { return static_cast<double>(gUnits.UnitsFactor); }
// For example, with a factor of 10 an internal 6000 gives 600.0.
double InUnits(TDim v) { return static_cast<double>(v) / Factor(); }

template <class Pred, class Value>
std::int64_t SumIf(const TPlanNode* list, Pred pass, Value value) {
  std::int64_t sum = 0;
  for (const TPlanNode* n = list; n; n = n->Next) {
    if (pass(*n)) sum += value(*n);
  }
  return sum;
}

template <class Pred, class Value>
double SumIfReal(const TPlanNode* list, Pred pass, Value value) {
  double sum = 0;
  for (const TPlanNode* n = list; n; n = n->Next) {
    if (pass(*n)) sum += value(*n);
  }
  return sum;
}

bool Every(const TPlanNode&) { return true; }

// Each side is widened by the trims at both of its ends before conversion. For example, with a
// factor of 1, NetL 1000 and trims of 10 left and right, the length is 1020.
double GrossAreaInUnits(const TPlanNode& n) {
  const TgSysParamsState& p = gSysParams;
  return InUnits(n.NetL + p.StockTrimLeft + p.StockTrimRight) * InUnits(n.NetW + p.StockTrimTop + p.StockTrimBottom) *
         static_cast<double>(n.Qty);
}


// The area that a reference such as "600X400" gives, or the node's net area.
std::int64_t AreaByReference(const TPlanNode& n) {
  // Upper-casing lets "600x400" split at the same place as "600X400".
  const std::string ref = UpperText(GetItemRefShort(gListe.PieceItemList, n.ItemId));
  const std::size_t x = ref.find('X');
  if (x != std::string::npos) {
    bool bad = false;
    const TDim a = ParseDimFlag(ref.substr(0, x), bad);
    // Both parts set the same flag, so a failure in either one falls back to the net area.
    const TDim b = ParseDimFlag(ref.substr(x + 1, kRefPartMax), bad);
    // The product must be positive, so a zero or a single negative part also falls back. "600X400"
    // gives the product of the two parsed values.
    if (!bad && a * b > 0) return a * b;
  }
  return NetArea(n);
}

}  // namespace

// ---- Sums and counts

std::int64_t SumNetArea(const TPlanNode* list) {
  return SumIf(list, Every, [](const TPlanNode& n) { return NetArea(n) * n.Qty; });
}

std::int64_t SumPlanArea(const TPlanNode* list, std::int64_t planKey) {
  return SumIf(list, [planKey](const TPlanNode& n) { return OfPlan(n, planKey); },
               [](const TPlanNode& n) { return NetArea(n) * n.Qty; });
}

std::int64_t SumPlanAreaByRef(const TPlanNode* list, std::int64_t planKey) {
  return SumIf(list, [planKey](const TPlanNode& n) { return OfPlan(n, planKey); },
               [](const TPlanNode& n) { return AreaByReference(n) * n.Qty; });
}

std::int64_t SumMaterialArea(const TPlanNode* list, std::int64_t matId) {
  // Unlike SumNetArea, twins and rows of no quantity are left out here.
  return SumIf(list, [matId](const TPlanNode& n) { return n.MatId == matId && !IsRotatedTwin(n) && n.Qty > 0; },
               [](const TPlanNode& n) { return NetArea(n) * n.Qty; });
}

std::int64_t SumQuantityExceptTwins(const TPlanNode* list) {
  return SumIf(list, [](const TPlanNode& n) { return !IsRotatedTwin(n); }, [](const TPlanNode& n) { return n.Qty; });
}

double SumAreaInUnits(const TPlanNode* list) {
  return SumIfReal(list, Every,
                   [](const TPlanNode& n) { return InUnits(n.NetL) * InUnits(n.NetW) * static_cast<double>(n.Qty); });
}

double SumMaterialAreaInUnits(const TPlanNode* list, std::int64_t matId) {
  // Unlike SumMaterialArea, rotated twins are counted here.
  return SumIfReal(list, [matId](const TPlanNode& n) { return n.MatId == matId && n.Qty > 0; },
                   [](const TPlanNode& n) { return InUnits(n.NetL) * InUnits(n.NetW) * static_cast<double>(n.Qty); });
}

std::int64_t SumGrossArea(const TPlanNode* list) {
  const TgSysParamsState& p = gSysParams;
  // When HasNoTrims reports none, each node counts its net area only. SumGrossAreaInUnits adds the
  // trims whatever HasNoTrims says.
  const bool trims = !HasNoTrims();
  return SumIf(list, Every, [&p, trims](const TPlanNode& n) {
    if (!trims) return NetArea(n) * n.Qty;
    return (n.NetL + p.StockTrimLeft + p.StockTrimRight) * (n.NetW + p.StockTrimTop + p.StockTrimBottom) * n.Qty;
  });
}

double SumGrossAreaInUnits(const TPlanNode* list) { return SumIfReal(list, Every, GrossAreaInUnits); }

double SumMaterialGrossAreaInUnits(const TPlanNode* list, std::int64_t matId) {
  return SumIfReal(list, [matId](const TPlanNode& n) { return n.MatId == matId && n.Qty > 0; }, GrossAreaInUnits);
}

double SumLongerSidesInUnits(const TPlanNode* list) {
  return SumIfReal(list, Every,
                   [](const TPlanNode& n) { return InUnits(std::max(n.NetL, n.NetW)) * static_cast<double>(n.Qty); });
}

double SumHalfPerimetersInUnits(const TPlanNode* list) {
  return SumIfReal(list, Every,
                   [](const TPlanNode& n) { return InUnits(n.NetL + n.NetW) * static_cast<double>(n.Qty); });
}

std::int64_t CountNodes(const TPlanNode* list) {
  return SumIf(list, Every, [](const TPlanNode&) { return std::int64_t{1}; });
}

// Counts nodes rather than quantities, and returns the count as a double.
double CountDistinctPieces(const TPlanNode* list, std::int64_t planKey) {
  return static_cast<double>(SumIf(list, [planKey](const TPlanNode& n) { return OfPlan(n, planKey) && n.Work == 1; },
                                   [](const TPlanNode&) { return std::int64_t{1}; }));
}

// ---- Extremes

std::int64_t MaxExtentOfMaterial(const TPlanNode* list, std::int64_t matId) {
  // The far end of a node is X + NetL; the result is 0 when no node qualifies.
  std::int64_t best = 0;
  for (const TPlanNode* n = list; n; n = n->Next) {
    if (n->MatId == matId && !IsRotatedTwin(*n) && n->Qty > 0 && n->X + n->NetL > best) best = n->X + n->NetL;
  }
  return best;
}

std::int64_t MaxItemId(const TPlanNode* list) {
  std::int64_t best = 0;
  for (const TPlanNode* n = list; n; n = n->Next) best = std::max(best, n->ItemId);
  return best;
}

void GetMinSizesOfMaterial(const TPlanNode* list, TDim& minL, TDim& minW, std::int64_t& minArea,
                           std::int64_t matId) {
  // Nodes with a negative SortKey or no quantity are skipped. The full L and W are compared, not
  // NetL and NetW.
  minL = minW = minArea = kNoSize;
  for (const TPlanNode* n = list; n; n = n->Next) {
    if (n->MatId != matId || n->SortKey < 0 || n->Qty <= 0) continue;
    minL = std::min(minL, n->L);
    minW = std::min(minW, n->W);
    minArea = std::min(minArea, n->L * n->W);
  }
}

std::int64_t FindLargestFree(const TPlanNode* list, TDim& netW, TDim& netL, std::int64_t planKey, TDim minWidth) {
  // The width filter applies only with rolls and a positive minWidth.
  const bool byWidth = gSysParams.UseRolls && minWidth > 0;
  std::int64_t best = 0;
  netW = netL = 0;
  for (const TPlanNode* n = list; n; n = n->Next) {
    // The key must match exactly: unlike OfPlan, a key of 0 is no wildcard here.
    if (n->PlanKey != planKey || (byWidth && n->W < minWidth)) continue;
    // The strict ">" keeps the first of several equal largest areas.
    if (NetArea(*n) > best) {
      best = NetArea(*n);
      netW = n->NetW;
      netL = n->NetL;
    }
  }
  return best;
}

bool HasDuplicateMaterial(const TPlanNode* list) {
  // Compares every pair, skipping twins and empty rows on both sides.
  for (const TPlanNode* a = list; a; a = a->Next) {
    if (IsRotatedTwin(*a) || a->Qty <= 0) continue;
    for (const TPlanNode* b = a->Next; b; b = b->Next) {
      if (!IsRotatedTwin(*b) && b->Qty > 0 && b->MatId == a->MatId) return true;
    }
  }
  return false;
}

bool HasSeveralMaterials(const TPlanNode* list) {
  // Compares each node with the first row that has a quantity; twins are not excluded here.
  const TPlanNode* first = nullptr;
  for (const TPlanNode* n = list; n; n = n->Next) {
    if (n->Qty <= 0) continue;
    if (!first) {
      first = n;
    } else if (n->MatId != first->MatId) {
      return true;
    }
  }
  return false;
}

// ---- Searches

TPlanNode* FindPlanNode(TPlanNode* list, std::int64_t planKey) {
  for (TPlanNode* n = list; n; n = n->Next) {
    if (n->PlanKey == planKey) return n;
  }
  return nullptr;
}

TPlanNode* FindNodeByItem(TPlanNode* list, std::int64_t itemId) {
  // An itemId of 0 never matches any node.
  if (itemId == 0) return nullptr;
  for (TPlanNode* n = list; n; n = n->Next) {
    if (n->ItemId == itemId) return n;
  }
  return nullptr;
}

TPlanNode* GetNodeAt(TPlanNode* list, std::int64_t n) {
  TPlanNode* p = list;
  // Counting from 1 means an n of 1 or less returns the head; an n past the end returns null.
  for (std::int64_t i = 1; p && i < n; ++i) p = p->Next;
  return p;
}

std::int64_t GetPlanKeyAt(TPlanNode* list, std::int64_t n) {
  const TPlanNode* p = GetNodeAt(list, n);
  return p ? p->PlanKey : 0;
}

TPlanNode* GetNodeSizeAt(TPlanNode* list, TDim& netL, TDim& netW, std::int64_t n) {
  TPlanNode* p = GetNodeAt(list, n);
  netL = p ? p->NetL : 0;
  netW = p ? p->NetW : 0;
  return p;
}

bool FindStockOfPlan(TPlanNode*& stock, std::int64_t planKey) {
  // The used panel of the plan supplies the ItemId that identifies the loaded stock row.
  const TPlanNode* used = FindPlanNode(gListe.UsedPanelList, planKey);
  if (!used) return false;
  stock = FindNodeByItem(gListe.LoadedPanelList, used->ItemId);
  if (!stock) return false;
  // Writes the plan key onto the loaded stock row itself.
  stock->PlanKey = planKey;
  return true;
}

// ---- Stock and piece choice

TPlanNode* TakeStockPanel(std::int64_t matId, TDim minL, TDim minW) {
  // The width is tested only in panel mode and only with a positive minW.
  const bool byWidth = gGlobal.PanelMode && minW > 0;
  // Every test is made, without branches: which one fails changes from
  // panel to panel, and a guess the processor gets wrong costs more than
  // the tests.
  const bool anyL = minL <= 0;
  const bool anyW = !byWidth;
  // A panel fits with SortKey >= 0, a quantity, the material, and sizes no smaller than those
  // asked.
  const auto fits = [&](const TPlanNode* n) {
    return static_cast<bool>((n->SortKey >= 0) & (n->Qty > 0) & (n->MatId == matId) & (anyL | (n->L >= minL)) &
                             (anyW | (n->W >= minW)));
  };
  TPlanNode* n = gListe.FreePanelList;
  // The same search again, while the list has its index: the nodes before
  // Start that were there at the search that set it still do not fit, so
  // only a panel added since can come before it.
  const bool remember = gListe.IndexedList == &gListe.FreePanelList;
  auto& last = gListe.LastStockSearch;
  // A search that asks at least as much as that one (same material, no
  // smaller sizes) may start there as well: what did not fit then does not
  // fit now.
  const bool asksAsMuch = last.MatId == matId && last.MinL <= minL &&
                          (!last.ByWidth || (byWidth && last.MinW <= minW));
  // Past this many added panels a walk from the head sets Start again.
  constexpr std::size_t kAddedMax = 32;
  bool keepStart = false;
  // The shortcut needs the free list indexed, a recorded search, a request at least as strict, and
  // at most kAddedMax added panels.
  if (remember && last.Valid && asksAsMuch && gListe.PanelsAdded.size() <= kAddedMax) {
    // One added panel that fits and lies before Start is the answer, and
    // Start stays; with more than one, or one whose place is not known, the
    // walk starts at the head; else at Start.
    using W = TgListeState::TAddedWhere;
    TPlanNode* before = nullptr;
    int beforeCount = 0;
    bool unknown = false;
    for (const TgListeState::TPanelAdded& a : gListe.PanelsAdded) {
      if (!fits(a.Node)) continue;
      // A single fitting panel of unknown place is enough to force the walk from the head.
      unknown |= a.Where == W::kUnknown;
      if (a.Where == W::kBeforeStart) {
        before = a.Node;
        ++beforeCount;
      }
    }
    if (!unknown && beforeCount == 1) {
      n = before;
      keepStart = true;
    } else if (!unknown && beforeCount == 0) {
      n = last.Start;
    }
  }
  while (n && !fits(n)) n = n->Next;
  // A fresh walk, from the head or from Start, records its result, even null, as the new Start and
  // empties the added list. When the single panel before Start was taken, both are kept.
  if (remember && !keepStart) {
    last = {true, matId, minL, minW, byWidth, n};
    gListe.PanelsAdded.clear();
  }
  // A null result, or a row of one panel, is returned as it is.
  if (!n || n->Qty <= 1) return n;
  // One panel of the row becomes a node of its own, sorted in by size.
  --n->Qty;
  gListe.NodeRemnantMark = n->RemnantMark;
  return AddNode(gListe.FreePanelList, kSortPanels, n->L, n->W, n->ItemId, 1, n->PlanKey, n->X, n->Y, n->MatId,
                 n->Aux2, n->Aux1, n->Colour);
}


bool IsPieceWithinTolerance(const TPlanNode* piece) {
  // Within tolerance means that, in produce-minimum mode, the extra quantity already covers the
  // quantity still asked.
  return piece && IsTolProduceMin() && piece->ExtraQty >= piece->Qty;
}


TPlanNode* GetNextPieceToPlace() {
  for (TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) {
    // Returns the first order piece that is active, still has a quantity and is not already
    // covered by tolerance.
    if (n->SortKey >= 0 && n->Qty > 0 && !IsPieceWithinTolerance(n)) return n;
  }
  return nullptr;
}

bool PieceFitsRect(const TPlanNode* piece, std::int64_t matId, TDim l, TDim w) {
  // L is compared with l and W with w only; the rotated fit is not tried.
  return piece && piece->MatId == matId && piece->SortKey >= 0 && IsPieceStillNeeded(piece) && piece->L <= l &&
         piece->W <= w;
}

double ProductionToleranceFactor() {
  // For example, TolPercent 5 gives 1.05; with tolerance off the factor is 1.
  return gSysParams.TolEnabled ? 1 + static_cast<double>(gSysParams.TolPercent) / 100 : 1;
}

// ---- Plans

std::int64_t NextPlanKey() { return ++gOtzVal.PlanKeyCounter; }

void MarkDuplicatePieces() {
  // The first piece of each plan and length keeps 1, the later ones 0; one
  // walk with the pairs seen (a large job places tens of thousands).
  std::set<std::pair<std::int64_t, TDim>> seen;
  for (TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next) {
    // Every node is reset first, so no mark from an earlier run survives.
    n->Work = 1;
    // Twins always keep 1 and are never recorded. emplace reports false when the plan and length
    // pair was already seen.
    if (!IsRotatedTwin(*n) && !seen.emplace(n->PlanKey, n->NetL).second) n->Work = 0;
  }
}

// ---- Names

std::string GetOtzKindName(std::int64_t kind) {
  switch (kind) {
    case 0: return Translate("Standard");
    case 1: return Translate("Elaborata");
    // Kind 2 appends the plural panel word taken from the column settings.
    case 2: return Translate("Elaborata + ") + gColumns.PanelWordPlural;
    case 3: return Translate("Automatica");
    case 4: return Translate("Combinata");
    case 5: return Translate("A scelta");
    default: return Translate("?");
  }
}

std::string GetOtzKindShortName(std::int64_t kind) {
  switch (kind) {
    case 0: return Translate("Std");
    case 1: return Translate("Elb");
    case 2: return Translate("Elb+P");
    case 3: return Translate("Atm");
    case 4: return Translate("Cmb");
    case 5: return Translate("A scelta");
    default: return Translate("?");
  }
}

std::string GetOtzKindCode(std::int64_t kind) {
  // Only kinds 0 to 2 have a code; any other kind gives an empty string.
  switch (kind) {
    case 0: return "STD";
    case 1: return "ELB";
    case 2: return "E-P";
    default: return {};
  }
}

std::string GetOtzStrategyCode(std::int64_t strategy) {
  // Strategies 1 to 6 have codes; 0 and any other value give an empty string.
  switch (strategy) {
    case 1: return "ELB";
    case 2: return "ELB+";
    case 3: return "STD";
    case 4: return "STD+";
    case 5: return "AUT";
    case 6: return "AUT+";
    default: return {};
  }
}

}  // namespace talvem
