#pragma once
// The plan-node lists: every piece to cut, stock panel, placed piece, used
// panel, offcut, scrap piece and cut of the optimisation is one TPlanNode in
// one of seven singly linked lists, each kept in descending SortKey order.
// Nodes are made only by AddNode (and, for the solution reader, by
// AppendBlankNode) and freed only by the routines here. The item and material
// records of the input rows are kept and freed here as well.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/TgGlobal_Types.h"
#include "core/TgListe_Pool.h"
#include "platform/base/UnitState.h"

namespace talvem {

// The fields that the list walks and the engines' inner loops read come
// first, so that a step over a node touches one cache line.
struct alignas(64) TPlanNode {
  TPlanNode* Next = nullptr;
  double SortKey = 0;         // a negative key keeps the node out of every engine search
  std::int64_t MatId = 0;     // material id; a piece goes only on a panel of the same id
  TDim L = 0;                 // first size, one Kerf included
  TDim W = 0;                 // second size, one Kerf included
  std::int64_t Qty = 0;
  TDim X = 0;                 // origin inside its cutting plan
  TDim Y = 0;
  std::int64_t PlanKey = 0;   // cutting plan of the node, 0 = none
  TDim NetL = 0;              // L - Kerf
  TDim NetW = 0;              // W - Kerf
  std::int64_t ExtraQty = 0;  // QtyTotal - QtyAsked
  std::int64_t ItemId = 0;    // input row id; negated on the rotated twin of a piece
  std::int64_t TwinState = 0; // 0 no twin, 1 piece with a rotated twin, 2 the rotated twin
  TPlanNode* Twin = nullptr;
  std::int64_t Aux1 = 0;
  std::int64_t Aux2 = 0;
  std::int64_t Colour = 0;    // pieces: colour or grain code; cuts: sequence number or mark
  std::int64_t Work = 0;      // scratch of the routines that walk a list
  std::int64_t QtyAsked = 0;
  std::int64_t QtyTotal = 0;  // with the production tolerance
  std::int64_t Listed = 0;    // scratch of the summaries and of the cut numbering
  bool RemnantMark = false;   // from a stock row marked "{R}"
  bool Flag = false;          // scratch of the plan-repeat searches
  // The node before this one, kept by the routines here so that a node is
  // unlinked without a walk. Code that links nodes by hand may leave it
  // stale: it is used only after checking that its Next is this node.
  TPlanNode* Prev = nullptr;
};

// One input row (stock or order), looked up by the ItemId of its nodes.
struct rProdIniz {
  std::int64_t idP = 0;
  std::int64_t nPez3i = 0;  // quantity as entered
  std::int64_t nPez4t = 0;  // quantity with the production tolerance
  std::int64_t nPez5p = 0;  // quantity produced
  TDim Larg = 0;            // one Kerf included
  TDim Altz = 0;
  std::string sRif3;        // reference (order) or description (stock)
  std::string sMat;
  std::string sNote3;
  std::string sRotPr;       // rotation (order) or priority (stock)
  rProdIniz* pSucc = nullptr;
  TDim rmLarg = 0;          // the row's own remnant limits, 0 = none
  TDim rmAltz = 0;
  TDim rmArea = 0;
  TDim rmMinD = 0;
};

struct TMaterialEntry {
  std::int64_t Id = 0;
  std::string Name;  // upper case, at most 100 characters
  TMaterialEntry* Next = nullptr;
};

struct TgListeState {
  TPlanNode* OrderPieceList = nullptr;   // pieces to produce; after a run those not produced
  TPlanNode* FreePanelList = nullptr;    // stock available and usable offcuts
  TPlanNode* LoadedPanelList = nullptr;  // stock as loaded at the start of the run
  TPlanNode* PlacedPieceList = nullptr;
  TPlanNode* UsedPanelList = nullptr;    // one node per cutting plan, newest first
  TPlanNode* ScrapList = nullptr;
  TPlanNode* CutList = nullptr;

  TMaterialEntry* MaterialList = nullptr;
  rProdIniz* PanelItemList = nullptr;
  rProdIniz* PieceItemList = nullptr;

  // RemnantMark of the next node that AddNode makes.
  bool NodeRemnantMark = false;

  // The sorted-insert index of the one list named by a TSortedInsertScope:
  // the nodes, in list order, whose key is below every key before them. The
  // first node whose key is not greater than a given key is always one of
  // them, so AddNode finds its place by a binary search.
  TPlanNode** IndexedList = nullptr;
  bool IndexValid = false;
  std::vector<TPlanNode*> IndexChain;
  std::vector<double> IndexKeys;  // their keys, for the search
  // When the index is made again after only a few insertions (keys lowered
  // in place between them), a number of insertions walk instead.
  std::int64_t IndexServed = 0;
  std::int64_t IndexWalksLeft = 0;
  TPlanNode* IndexTail = nullptr;
  // Nodes in the indexed list, -1 when to be counted again.
  std::int64_t IndexedLength = -1;

  // While FreePanelList has the index: where the last of TakeStockPanel's
  // walks ended (Start), and the panels added since, each with where it
  // went: before Start (or anywhere when Start is none), after it, or not
  // known (placed through the index). Every other node before Start did not
  // fit that search, and nothing in the scope makes a panel fit that did not.
  struct TStockSearch {
    bool Valid = false;
    std::int64_t MatId = 0;
    TDim MinL = 0;
    TDim MinW = 0;
    bool ByWidth = false;
    TPlanNode* Start = nullptr;
  };
  TStockSearch LastStockSearch;
  enum class TAddedWhere : std::int8_t { kBeforeStart, kAfterStart, kUnknown };
  struct TPanelAdded {
    TPlanNode* Node = nullptr;
    TAddedWhere Where = TAddedWhere::kUnknown;
  };
  std::vector<TPanelAdded> PanelsAdded;

  TRecordPool<TPlanNode, &TPlanNode::Next> NodePool;
  TRecordPool<rProdIniz, &rProdIniz::pSucc> ItemPool;
  TRecordPool<TMaterialEntry, &TMaterialEntry::Next> MaterialPool;
};
TALVEM_UNIT_STATE(TgListeState, gListe);

// Ordering modes of AddNode.
inline constexpr std::int64_t kSortNone = 0;     // key 0: newest first
inline constexpr std::int64_t kSortPieces = 1;   // by area, or random
inline constexpr std::int64_t kSortPanels = 2;   // smallest panel first, or random
inline constexpr std::int64_t kSortCut = -1;     // cuts; see AddNode

// Makes a node from the values and links it in before the first node whose
// key is not greater than its own. Any mode other than 1, 2 and -1 is itself
// the key. Mode -1 with a colour of 0 or more shifts a thin cut back by one
// kerf; with a negative colour the node goes just before the last node.
TPlanNode* AddNode(TPlanNode*& list, std::int64_t mode, TDim l, TDim w, std::int64_t itemId, std::int64_t qty,
                   std::int64_t planKey, TDim x, TDim y, std::int64_t matId, std::int64_t aux2, std::int64_t aux1,
                   std::int64_t colour);

// The values of a node that AddNode makes, every other field at its default.
inline void FillNode(TPlanNode& n, double key, TDim kerf, TDim l, TDim w, std::int64_t itemId, std::int64_t qty,
                     std::int64_t planKey, TDim x, TDim y, std::int64_t matId, std::int64_t aux2, std::int64_t aux1,
                     std::int64_t colour) {
  n = TPlanNode{.SortKey = key,
                .MatId = matId,
                .L = l,
                .W = w,
                .Qty = qty,
                .X = x,
                .Y = y,
                .PlanKey = planKey,
                .NetL = l - kerf,
                .NetW = w - kerf,
                .ItemId = itemId,
                .Aux1 = aux1,
                .Aux2 = aux2,
                .Colour = colour,
                .QtyAsked = qty,
                .QtyTotal = qty,
                .RemnantMark = gListe.NodeRemnantMark};
}

// AddNode for the modes that are their own key (kSortNone, kSortCut with a
// colour of 0 or more), made inline for the engines' inner loops: a node
// whose key is not below the head's goes to the head, as AddNode puts it;
// anything else goes through AddNode.
inline TPlanNode* AddNodeNewestFirst(TPlanNode*& list, std::int64_t mode, TDim kerf, TDim l, TDim w,
                                     std::int64_t itemId, std::int64_t qty, std::int64_t planKey, TDim x, TDim y,
                                     std::int64_t matId, std::int64_t aux2, std::int64_t aux1, std::int64_t colour) {
  const auto kind = static_cast<std::int32_t>(mode);
  const bool cut = mode == kSortCut;
  const double key = static_cast<double>(mode);
  if (kind == kSortPieces || kind == kSortPanels || (cut && colour < 0) || &list == gListe.IndexedList ||
      (list && list->SortKey > key)) {
    return AddNode(list, mode, l, w, itemId, qty, planKey, x, y, matId, aux2, aux1, colour);
  }
  TPlanNode* n = gListe.NodePool.AcquireToFill();
  FillNode(*n, key, kerf, l, w, itemId, qty, planKey, x, y, matId, aux2, aux1, colour);
  if (cut) {
    // As AddNode: a thin cut starts one kerf before the position given.
    if (n->NetL <= kerf) {
      n->X -= kerf;
    } else if (n->NetW <= kerf) {
      n->Y -= kerf;
    }
  }
  n->Next = list;
  if (list) list->Prev = n;
  list = n;
  return n;
}

// While one is alive, AddNode puts the nodes of that list in place without
// walking it. Inside the scope every change of the list must come from the
// routines here; a key lowered in place must go through ExcludeNode.
class TSortedInsertScope {
 public:
  explicit TSortedInsertScope(TPlanNode*& list);
  ~TSortedInsertScope();
  TSortedInsertScope(const TSortedInsertScope&) = delete;
  TSortedInsertScope& operator=(const TSortedInsertScope&) = delete;

 private:
  TPlanNode** previous_;
};
// Gives node of list the key -1, which keeps it out of every engine search.
void ExcludeNode(TPlanNode*& list, TPlanNode* node);

// A fresh node with the values and remnant mark of node (NodeRemnantMark keeps
// that mark afterwards); none when node is none.
TPlanNode* CopyNode(TPlanNode*& list, const TPlanNode* node, std::int64_t mode);
// Unlinks and frees node and clears the caller's link; the node before it is
// found through its link back (a walk only when that link is stale). The node
// must be in the list: one found nowhere in it is left alone (it may be
// linked elsewhere), which debug builds assert.
void DeleteNode(TPlanNode*& list, TPlanNode*& node);
bool IsNilNode(std::string_view label, const TPlanNode* node);

// For the solution reader, which keeps the file's order: a node with every
// field zero linked at the tail. last is the list's last node, or none to
// have it looked up.
TPlanNode* AppendBlankNode(TPlanNode*& list, TPlanNode* last);
// Records for the item and material lists, every field empty and linked
// nowhere; the caller links them.
rProdIniz* NewItemRecord();
TMaterialEntry* NewMaterialEntry();

void FreeNodeList(TPlanNode*& list);
void FreeMaterialList();
void FreeItemList(rProdIniz*& list);
// The six solution lists; with all also the loaded stock, the materials and
// the item lists.
void FreeSolutionLists(bool all);

// Records in use, for checks that nothing is lost.
std::int64_t LivePlanNodes();
std::int64_t LiveItemRecords();
std::int64_t LiveMaterialEntries();
// Storage blocks of the plan nodes, for checks that a run allocates nothing.
std::int64_t PlanNodeBlocks();

TDim GetDoubleKerf();

void PurgeZeroSizeNodes(TPlanNode*& list, bool onlyWithKerf);
void PurgeZeroSizeOrQtyNodes(TPlanNode*& list);
void PurgeRotatedTwins(TPlanNode*& list);
// Deletes the nodes used up (quantity 0 or below) and those of no extent
// either way. A node no larger than one kerf both ways stays: a cut across a
// piece narrower than the blade, or a scrap that small, is part of its plan.
void PurgeKerfOnlyNodes(TPlanNode*& list);

// Mirrors the nodes of usedPanel's plan inside it.
void FlipPlanNodes(TPlanNode* list, const TPlanNode* usedPanel, bool topToBottom);
// planIndex counts plans in order of creation (1..PlanCount); 0 or below: all.
void FlipListPlans(TPlanNode* list, std::int32_t planIndex, bool topToBottom);
void FlipPlanLayout(std::int32_t planIndex, bool topToBottom);


}  // namespace talvem
