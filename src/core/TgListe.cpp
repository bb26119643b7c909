#include "core/TgListe.h"

#include <algorithm>
#include <cassert>

#include "core/TgGlobal_Params.h"
#include "core/TgOtzVal.h"
#include "platform/base/Random.h"

namespace talvem {
namespace {

constexpr std::int64_t kRandomKeyRange = 100000000;  // keys 0 .. 99,999,999

// The smaller the panel, the larger the key; a zero divisor gives 0.
double PanelSizeKey(TDim l, TDim w) {
  double k = 100000000.0;
  k = l != 0 ? k / static_cast<double>(l) : 0.0;
  k = w != 0 ? k / static_cast<double>(w) : 0.0;
  const TDim m = std::max(l, w);
  k = m != 0 ? k / static_cast<double>(m) : 0.0;
  return k;
}

double SortKeyOf(std::int64_t mode, TDim l, TDim w) {
  // Only the low 32 bits of the mode choose the key kind; -1 and the
  // priority keys are compared whole.
  switch (static_cast<std::int32_t>(mode)) {
    case 1:
      if (gOtzVal.RunRandomPieceOrder || gSysParams.RandomPieceOrder) {
        return static_cast<double>(Random(kRandomKeyRange));
      }
      return static_cast<double>(l * w);
    case 2:
      if (gSysParams.RandomPanelUse) return static_cast<double>(Random(kRandomKeyRange));
      return PanelSizeKey(l, w);
    default:
      return static_cast<double>(mode);
  }
}

// Frees one unlinked node. A twin left behind must not point at a record
// that the pool hands out again.
void ReleaseNode(TPlanNode* n) {
  if (n->Twin && n->Twin->Twin == n) n->Twin->Twin = nullptr;
  gListe.NodePool.Release(n);
}

// Set at the start of a scope, so that the first insertion makes the index.
constexpr std::int64_t kManyInsertions = 1 << 30;

// The list's index, if it has one, must be built again before its next use.
void TouchIndex(const TPlanNode* const& list) {
  if (&list == gListe.IndexedList) gListe.IndexValid = false;
}

void ForgetStockSearch() {
  gListe.LastStockSearch.Valid = false;
  gListe.PanelsAdded.clear();
}

// A node left the list or the list was relinked: the last stock search
// no longer tells where to start.
void NodesRemoved(const TPlanNode* const& list) {
  TouchIndex(list);
  if (&list == gListe.IndexedList) {
    ForgetStockSearch();
    gListe.IndexedLength = -1;
  }
}

// A short list is walked: making and keeping the index costs more than the
// walk until the list holds this many nodes. A walk also tells the stock
// search on which side of its start a new panel lies, which the index
// does not.
constexpr std::int64_t kIndexFromLength = 128;

bool IndexPays(const TPlanNode* list) {
  auto& g = gListe;
  if (g.IndexedLength < 0) {
    g.IndexedLength = 0;
    for (const TPlanNode* n = list; n; n = n->Next) ++g.IndexedLength;
  }
  return g.IndexedLength >= kIndexFromLength;
}

void RebuildIndex(TPlanNode* list) {
  auto& g = gListe;
  g.IndexChain.clear();
  g.IndexKeys.clear();
  g.IndexTail = nullptr;
  g.IndexValid = false;
  for (TPlanNode* n = list; n; n = n->Next) {
    if (n->SortKey != n->SortKey) return;  // a NaN key: the walk decides
    if (g.IndexChain.empty() || n->SortKey < g.IndexKeys.back()) {
      g.IndexChain.push_back(n);
      g.IndexKeys.push_back(n->SortKey);
    }
    g.IndexTail = n;
  }
  g.IndexValid = true;
}

// How many of the leading keys of a non-increasing run are above key: a
// binary search whose steps the processor need not guess.
std::size_t CountKeysAbove(const double* keys, std::size_t n, double key) {
  if (n == 0) return 0;
  const double* base = keys;
  while (n > 1) {
    const std::size_t half = n / 2;
    base = base[half] > key ? base + half : base;
    n -= half;
  }
  return static_cast<std::size_t>(base - keys) + (*base > key ? 1 : 0);
}

// The node after which a node of that key goes (none: at the head), found
// through the index; false when the index cannot tell.
bool IndexedPlace(TPlanNode* list, double key, TPlanNode*& after, std::size_t& chainPos) {
  auto& g = gListe;
  constexpr std::int64_t kFewInsertions = 4;
  constexpr std::int64_t kWalksInstead = 16;
  if (!g.IndexValid) {
    if (g.IndexWalksLeft > 0) {
      --g.IndexWalksLeft;
      return false;
    }
    if (g.IndexServed < kFewInsertions) g.IndexWalksLeft = kWalksInstead;
    g.IndexServed = 0;
    RebuildIndex(list);
  }
  if (!g.IndexValid || key != key) return false;
  ++g.IndexServed;
  chainPos = CountKeysAbove(g.IndexKeys.data(), g.IndexKeys.size(), key);
  if (chainPos == g.IndexChain.size()) {
    after = g.IndexTail;
    if (after && after->Next) return false;
  } else {
    TPlanNode* const at = g.IndexChain[chainPos];
    if (at == list) {
      after = nullptr;
    } else {
      after = at->Prev;
      if (!after || after->Next != at) return false;
    }
  }
  return true;
}

template <class Pred>
void PurgeIf(TPlanNode*& list, Pred doomed) {
  NodesRemoved(list);
  TPlanNode** link = &list;
  TPlanNode* before = nullptr;
  while (TPlanNode* n = *link) {
    if (doomed(*n)) {
      *link = n->Next;
      if (n->Next) n->Next->Prev = before;
      ReleaseNode(n);
    } else {
      n->Prev = before;
      before = n;
      link = &n->Next;
    }
  }
}

// n-th node from 1 at the head; n of 1 or below gives the head.
TPlanNode* NodeAt(TPlanNode* list, std::int64_t n) {
  TPlanNode* p = list;
  for (std::int64_t i = 1; p && i < n; ++i) p = p->Next;
  return p;
}

}  // namespace

TPlanNode* AddNode(TPlanNode*& list, std::int64_t mode, TDim l, TDim w, std::int64_t itemId, std::int64_t qty,
                   std::int64_t planKey, TDim x, TDim y, std::int64_t matId, std::int64_t aux2, std::int64_t aux1,
                   std::int64_t colour) {
  const double key = SortKeyOf(mode, l, w);
  const TDim kerf = gSysParams.Kerf;

  TPlanNode* n = gListe.NodePool.AcquireToFill();
  FillNode(*n, key, kerf, l, w, itemId, qty, planKey, x, y, matId, aux2, aux1, colour);

  const bool cut = mode == kSortCut;
  if (cut && colour >= 0) {
    // The engines give the position where the cut's kerf begins; the node,
    // two kerfs wide, starts one kerf before it.
    if (n->NetL <= kerf) {
      n->X -= kerf;
    } else if (n->NetW <= kerf) {
      n->Y -= kerf;
    }
  }

  // The node goes after p, or at the head without one.
  TPlanNode* p = nullptr;
  std::size_t chainPos = 0;
  const bool inIndexedList = &list == gListe.IndexedList;
  // Whether the walk passes the node where the last stock search ended (none
  // is never passed): TakeStockPanel then knows on which side of it the new
  // panel lies. A walk can pass it only when its key is above the new one;
  // else the new node goes before it, wherever it was placed from.
  const auto& search = gListe.LastStockSearch;
  const bool stockList = inIndexedList && &list == &gListe.FreePanelList;
  const TPlanNode* const start = stockList && search.Valid ? search.Start : nullptr;
  const bool mayPassStart = start && start->SortKey > key;
  bool passedStart = false;
  const bool indexed = !cut && inIndexedList && IndexPays(list) && IndexedPlace(list, key, p, chainPos);
  if (indexed) {
#ifndef NDEBUG
    TPlanNode* walked = nullptr;
    if (list && list->SortKey > key) {
      walked = list;
      while (walked->Next && walked->Next->SortKey > key) walked = walked->Next;
    }
    assert(walked == p);
#endif
  } else if (!list) {
  } else if (cut && colour < 0) {
    // A cut split off by the cut numbering goes just before the last node;
    // the numbering orders the whole cut list afterwards.
    if (list->Next) {
      p = list;
      while (p->Next->Next) p = p->Next;
    }
  } else if (list->SortKey > key) {
    p = list;
    if (mayPassStart) {
      passedStart = p == start;
      while (p->Next && p->Next->SortKey > key) {
        p = p->Next;
        passedStart |= p == start;
      }
    } else {
      while (p->Next && p->Next->SortKey > key) p = p->Next;
    }
  }
  TPlanNode*& link = p ? p->Next : list;
  n->Next = link;
  n->Prev = p;
  if (link) link->Prev = n;
  link = n;
  if (inIndexedList) {
    if (gListe.IndexedLength >= 0) ++gListe.IndexedLength;
    if (stockList) {
      using W = TgListeState::TAddedWhere;
      const W where = cut               ? W::kUnknown
                      : !mayPassStart   ? W::kBeforeStart
                      : indexed         ? W::kUnknown
                      : passedStart     ? W::kAfterStart
                                        : W::kBeforeStart;
      gListe.PanelsAdded.push_back({n, where});
    }
  }
  if (indexed) {
    gListe.IndexChain.insert(gListe.IndexChain.begin() + static_cast<std::ptrdiff_t>(chainPos), n);
    gListe.IndexKeys.insert(gListe.IndexKeys.begin() + static_cast<std::ptrdiff_t>(chainPos), key);
    if (!n->Next) gListe.IndexTail = n;
  } else {
    TouchIndex(list);
  }
  return n;
}

TSortedInsertScope::TSortedInsertScope(TPlanNode*& list) : previous_(gListe.IndexedList) {
  gListe.IndexedList = &list;
  gListe.IndexValid = false;
  gListe.IndexServed = kManyInsertions;
  gListe.IndexWalksLeft = 0;
  gListe.IndexedLength = -1;
  ForgetStockSearch();
}

TSortedInsertScope::~TSortedInsertScope() {
  gListe.IndexedList = previous_;
  gListe.IndexValid = false;
  gListe.IndexChain.clear();
  gListe.IndexKeys.clear();
  gListe.IndexTail = nullptr;
  gListe.IndexedLength = -1;
  ForgetStockSearch();
}

void ExcludeNode(TPlanNode*& list, TPlanNode* node) {
  if (!node) return;
  constexpr double kExcludedKey = -1.0;
  const double old = node->SortKey;
  node->SortKey = kExcludedKey;
  auto& g = gListe;
  if (&list != g.IndexedList || !g.IndexValid) return;
  if (old == kExcludedKey) return;
  if (!(old > kExcludedKey)) {
    // A key raised (or a NaN key): the index is made again.
    TouchIndex(list);
    return;
  }
  // The index entries above the old key all come before the node; the next
  // one is either the node itself or lies before it and bounds every key
  // between them from below.
  auto& keys = g.IndexKeys;
  auto& chain = g.IndexChain;
  const std::size_t pos = CountKeysAbove(keys.data(), keys.size(), old);
  if (pos == chain.size()) {
    TouchIndex(list);
    return;
  }
  if (chain[pos] != node) {
    // The node was hidden behind an entry before it; it stays hidden when
    // that entry's key is not above the new one, else the index is made again.
    if (keys[pos] > kExcludedKey) TouchIndex(list);
    return;
  }
  // The node keeps its entry with the new key; the entries after it whose
  // keys are not below the new one are no longer below every key before them.
  const std::size_t end = CountKeysAbove(keys.data(), keys.size(), kExcludedKey);
  std::size_t stop = end;
  while (stop < keys.size() && keys[stop] == kExcludedKey) ++stop;
  keys[pos] = kExcludedKey;
  if (stop > pos + 1) {
    keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(pos + 1), keys.begin() + static_cast<std::ptrdiff_t>(stop));
    chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(pos + 1), chain.begin() + static_cast<std::ptrdiff_t>(stop));
  }
}

TPlanNode* CopyNode(TPlanNode*& list, const TPlanNode* node, std::int64_t mode) {
  if (IsNilNode("CopyNode", node)) return nullptr;
  gListe.NodeRemnantMark = node->RemnantMark;
  return AddNodeNewestFirst(list, mode, gSysParams.Kerf, node->L, node->W, node->ItemId, node->Qty, node->PlanKey,
                            node->X, node->Y, node->MatId, node->Aux2, node->Aux1, node->Colour);
}

void DeleteNode(TPlanNode*& list, TPlanNode*& node) {
  if (!list || IsNilNode("DeleteNode", node)) return;
  NodesRemoved(list);
  TPlanNode* const victim = node;
  TPlanNode* p = nullptr;
  if (list == victim) {
    list = victim->Next;
  } else {
    p = victim->Prev;
    if (!p || p->Next != victim) {
      // The link back is stale (the list was relinked by hand): walk.
      p = list;
      while (p->Next && p->Next != victim) p = p->Next;
      if (!p->Next) {
        // Freeing it would leave a dangling link in the list that holds it.
        assert(!"DeleteNode: the node is not in this list");
        return;
      }
    }
    p->Next = victim->Next;
  }
  if (victim->Next) victim->Next->Prev = p;
  ReleaseNode(victim);
  // node may be the very link just rewritten (the head or a Next field): then
  // it already names the successor and must stay.
  if (node == victim) node = nullptr;
}

bool IsNilNode(std::string_view /*label*/, const TPlanNode* node) { return node == nullptr; }

TPlanNode* AppendBlankNode(TPlanNode*& list, TPlanNode* last) {
  NodesRemoved(list);
  if (!last && list) {
    last = list;
    while (last->Next) last = last->Next;
  }
  assert(!last || !last->Next);
  TPlanNode* n = gListe.NodePool.Acquire();
  n->Prev = last;
  if (last) {
    last->Next = n;
  } else {
    list = n;
  }
  return n;
}

rProdIniz* NewItemRecord() { return gListe.ItemPool.Acquire(); }

TMaterialEntry* NewMaterialEntry() { return gListe.MaterialPool.Acquire(); }

void FreeNodeList(TPlanNode*& list) {
  NodesRemoved(list);
  TPlanNode* const first = list;
  if (!first) return;
  list = nullptr;
  // The list, already linked through Next, goes to the pool whole; only the
  // twins left behind need a look at each node.
  TPlanNode* last = first;
  std::int64_t count = 1;
  for (;;) {
    if (last->Twin && last->Twin->Twin == last) last->Twin->Twin = nullptr;
    if (!last->Next) break;
    last = last->Next;
    ++count;
  }
  gListe.NodePool.ReleaseChain(first, last, count);
}

void FreeMaterialList() {
  TMaterialEntry* e = gListe.MaterialList;
  gListe.MaterialList = nullptr;
  while (e) {
    TMaterialEntry* next = e->Next;
    gListe.MaterialPool.Release(e);
    e = next;
  }
}

void FreeItemList(rProdIniz*& list) {
  rProdIniz* r = list;
  list = nullptr;
  while (r) {
    rProdIniz* next = r->pSucc;
    gListe.ItemPool.Release(r);
    r = next;
  }
}

void FreeSolutionLists(bool all) {
  FreeNodeList(gListe.FreePanelList);
  FreeNodeList(gListe.OrderPieceList);
  FreeNodeList(gListe.UsedPanelList);
  FreeNodeList(gListe.PlacedPieceList);
  FreeNodeList(gListe.ScrapList);
  FreeNodeList(gListe.CutList);
  if (all) {
    FreeNodeList(gListe.LoadedPanelList);
    FreeMaterialList();
    FreeItemList(gListe.PanelItemList);
    FreeItemList(gListe.PieceItemList);
  }
}

std::int64_t LivePlanNodes() { return gListe.NodePool.Live(); }
std::int64_t LiveItemRecords() { return gListe.ItemPool.Live(); }
std::int64_t LiveMaterialEntries() { return gListe.MaterialPool.Live(); }
std::int64_t PlanNodeBlocks() { return gListe.NodePool.Blocks(); }

TDim GetDoubleKerf() { return 2 * gSysParams.Kerf; }

void PurgeZeroSizeNodes(TPlanNode*& list, bool onlyWithKerf) {
  if (onlyWithKerf && gSysParams.Kerf <= 0) return;
  PurgeIf(list, [](const TPlanNode& n) { return n.NetL <= 0 || n.NetW <= 0; });
}

void PurgeZeroSizeOrQtyNodes(TPlanNode*& list) {
  PurgeIf(list, [](const TPlanNode& n) { return n.NetL <= 0 || n.NetW <= 0 || n.Qty <= 0; });
}

void PurgeRotatedTwins(TPlanNode*& list) {
  PurgeIf(list, [](const TPlanNode& n) { return n.TwinState == 2; });
}

void PurgeKerfOnlyNodes(TPlanNode*& list) {
  PurgeIf(list, [](const TPlanNode& n) { return n.Qty <= 0 || (n.NetL <= 0 && n.NetW <= 0); });
}

void FlipPlanNodes(TPlanNode* list, const TPlanNode* usedPanel, bool topToBottom) {
  if (!list || IsNilNode("FlipPlanNodes", usedPanel)) return;
  const std::int64_t key = usedPanel->PlanKey;
  for (TPlanNode* n = list; n; n = n->Next) {
    if (n->PlanKey != key) continue;
    if (topToBottom) {
      n->Y = usedPanel->NetW - n->NetW - n->Y;
    } else {
      n->X = usedPanel->NetL - n->NetL - n->X;
    }
  }
}

void FlipListPlans(TPlanNode* list, std::int32_t planIndex, bool topToBottom) {
  // UsedPanelList holds the plans newest first.
  const std::int64_t count = gOtzVal.PlanCount;
  if (planIndex <= 0) {
    for (std::int64_t n = 1; n <= count; ++n) {
      FlipPlanNodes(list, NodeAt(gListe.UsedPanelList, count - n + 1), topToBottom);
    }
  } else {
    FlipPlanNodes(list, NodeAt(gListe.UsedPanelList, count - planIndex + 1), topToBottom);
  }
}

void FlipPlanLayout(std::int32_t planIndex, bool topToBottom) {
  if (topToBottom && gGlobal.LinearMode) return;
  FlipListPlans(gListe.PlacedPieceList, planIndex, topToBottom);
  FlipListPlans(gListe.ScrapList, planIndex, topToBottom);
  FlipListPlans(gListe.CutList, planIndex, topToBottom);
  FlipListPlans(gListe.FreePanelList, planIndex, topToBottom);
}

}  // namespace talvem
