/*
 * Google Test checks for the plan-node lists: the order in which AddNode inserts by sort key, how
 * cuts are shifted, and how CopyNode, DeleteNode, the purges, plan mirroring, freeing and record
 * reuse behave. All of them work on shared globals: gSysParams for kerf and random flags, gListe
 * for the list heads and the remnant mark, gOtzVal for the plan count and run flags, and gGlobal
 * for the bar and panel modes. The PlanNodes fixture sets kerf 3 and turns random ordering off
 * before each test, so keys are deterministic. After each test it frees every list, so node counts
 * start from zero. The last tests replay seeded random sequences with and without the
 * sorted-insert index and require identical results.
 */
#include "core/TgListe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "platform/base/Random.h"

namespace talvem {
namespace {

// Gives the ItemIds from the head along Next, so a list's order can be compared as a plain vector;
// an empty list gives an empty vector.
std::vector<std::int64_t> Ids(const TPlanNode* list) {
  std::vector<std::int64_t> ids;
  for (const TPlanNode* n = list; n; n = n->Next) ids.push_back(n->ItemId);
  return ids;
}

using Ids_ = std::vector<std::int64_t>;

// Base fixture for every test here; the derived fixtures call its SetUp and TearDown so the global
// state stays the same.
class PlanNodes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kerf 3 is what the worked numbers below assume, for example a gross size of 1003 giving a
    // net size of 1000.
    gSysParams.Kerf = 3;
    gSysParams.RandomPieceOrder = false;
    gSysParams.RandomPanelUse = false;
  }
  // Frees every list, including the loaded stock, the item records and the materials (see
  // FreeingAllListsReturnsEveryRecord), so LivePlanNodes starts each test at zero.
  void TearDown() override { FreeSolutionLists(true); }

  // A node with the sizes given net of the kerf, as most checks think of them.
  TPlanNode* Net(TPlanNode*& list, std::int64_t mode, std::int64_t id, TDim netL, TDim netW, std::int64_t qty = 1,
                 std::int64_t planKey = 0, TDim x = 0, TDim y = 0, std::int64_t colour = 0) {
    // Gross size is net plus one kerf: with kerf 3, a net length of 100 is stored as L 103, and
    // AddNode takes the kerf back off to give NetL 100.
    const TDim k = gSysParams.Kerf;
    // The argument order is list, mode, L, W, id, qty, plan key, X, Y, material, Aux2, Aux1,
    // colour. Here the material is always 1 and Aux2 and Aux1 are 0.
    return AddNode(list, mode, netL + k, netW + k, id, qty, planKey, x, y, 1, 0, 0, colour);
  }
};

// ---- AddNode ----------------------------------------------------------------

TEST_F(PlanNodes, AddNodeFillsEveryFieldFromItsArguments) {
  // AddNode copies this global mark into the new node's RemnantMark.
  gListe.NodeRemnantMark = true;
  // Mode 7 is not an area, size or cut mode, so it becomes the SortKey as it stands (7.0). The net
  // sizes are 1003 and 503 less kerf 3.
  TPlanNode* n = AddNode(gListe.FreePanelList, 7, 1003, 503, 12, 4, 9, 30, 40, 2, 22, 11, 5);
  EXPECT_EQ(gListe.FreePanelList, n);
  EXPECT_EQ(n->L, 1003);
  EXPECT_EQ(n->W, 503);
  EXPECT_EQ(n->NetL, 1000);
  EXPECT_EQ(n->NetW, 500);
  EXPECT_EQ(n->ItemId, 12);
  EXPECT_EQ(n->Qty, 4);
  EXPECT_EQ(n->PlanKey, 9);
  EXPECT_EQ(n->X, 30);
  EXPECT_EQ(n->Y, 40);
  EXPECT_EQ(n->MatId, 2);
  EXPECT_EQ(n->Aux2, 22);
  EXPECT_EQ(n->Aux1, 11);
  EXPECT_EQ(n->Colour, 5);
  EXPECT_EQ(n->SortKey, 7.0);
  EXPECT_TRUE(n->RemnantMark);
  // QtyAsked and QtyTotal both start at the quantity asked for (4), and ExtraQty starts at 0.
  EXPECT_EQ(n->QtyAsked, 4);
  EXPECT_EQ(n->QtyTotal, 4);
  EXPECT_EQ(n->ExtraQty, 0);
  EXPECT_EQ(n->TwinState, 0);
  EXPECT_EQ(n->Twin, nullptr);
  EXPECT_EQ(n->Next, nullptr);
  EXPECT_EQ(n->Work, 0);
  EXPECT_EQ(n->Listed, 0);
  EXPECT_FALSE(n->Flag);
}

// One table row per sort mode: the nodes are added in order, each SortKey is checked, and then the
// resulting list order is checked.
struct OrderCase {
  const char* what;
  std::int64_t mode;
  std::vector<std::pair<TDim, TDim>> sizes;  // L, W of the nodes added, ids 1, 2, ...
  std::vector<double> keys;                  // SortKey of each, by hand
  Ids_ order;                                // ids from the head
};

// Combines the kerf and cleanup set-up of PlanNodes with gtest value parameters.
class AddNodeOrder : public PlanNodes, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(AddNodeOrder, KeepsDescendingKeysNewestFirstAmongEqual) {
  const OrderCase& c = GetParam();
  TPlanNode* list = nullptr;
  std::vector<TPlanNode*> made;
  for (std::size_t i = 0; i < c.sizes.size(); ++i) {
    // Ids run 1, 2, ... in the order the nodes are added, so a node's position in the vector
    // equals its id minus one.
    made.push_back(AddNode(list, c.mode, c.sizes[i].first, c.sizes[i].second, static_cast<std::int64_t>(i + 1), 1, 0,
                           0, 0, 1, 0, 0, 0));
  }
  // Each node must hold the key worked out by hand in the case before the order is checked.
  for (std::size_t i = 0; i < made.size(); ++i) EXPECT_DOUBLE_EQ(made[i]->SortKey, c.keys[i]) << c.what << " #" << i + 1;
  EXPECT_EQ(Ids(list), c.order) << c.what;
  FreeNodeList(list);
}

// Order rule: keys descending, and among equal keys the newest node first. Pieces: the two 5000
// keys put id 2 ahead of id 1. Panels: the two 0.2 keys put id 4 ahead of id 1, and the zero size
// goes last.
INSTANTIATE_TEST_SUITE_P(
    Modes, AddNodeOrder,
    ::testing::Values(
        // Pieces by area: 5000, 5000, 90000, 100.
        OrderCase{"pieces", 1, {{100, 50}, {200, 25}, {300, 300}, {10, 10}}, {5000, 5000, 90000, 100}, {3, 2, 1, 4}},
        // Panels: 1e8/1000/500/1000 = 0.2, 1e8/600/400/600 = 0.69444..., a zero
        // size gives 0, an equal panel goes in front of its twin size.
        OrderCase{"panels",
                  2,
                  {{1000, 500}, {600, 400}, {0, 700}, {1000, 500}},
                  {0.2, 100000000.0 / 600 / 400 / 600, 0, 0.2},
                  {2, 4, 1, 3}},
        OrderCase{"none", 0, {{10, 10}, {20, 20}, {30, 30}}, {0, 0, 0}, {3, 2, 1}},
        // A priority key is the mode itself.
        OrderCase{"priority", 50000000, {{10, 10}, {20, 20}}, {50000000, 50000000}, {2, 1}},
        // Only the low 32 bits of the mode choose the area and size keys.
        OrderCase{"high bits", (std::int64_t{1} << 32) + 1, {{10, 20}, {30, 40}}, {200, 1200}, {2, 1}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so spaces become underscores.
      std::string s = info.param.what;
      std::replace(s.begin(), s.end(), ' ', '_');
      return s;
    });

// Priority keys such as 1e8 and 33333333 are far above any size key of ordinary panels, so they
// come first, ordered among themselves by value.
TEST_F(PlanNodes, PriorityKeysGoBeforeThePanelsOrderedBySize) {
  TPlanNode* list = nullptr;
  AddNode(list, 2, 600, 400, 1, 1, 0, 0, 0, 1, 0, 0, 0);          // key 0.69...
  AddNode(list, 33333333, 2000, 1000, 2, 1, 0, 0, 0, 1, 0, 0, 0);  // priority 3
  AddNode(list, 100000000, 2000, 1000, 3, 1, 0, 0, 0, 1, 0, 0, 0); // priority 1
  AddNode(list, 2, 300, 200, 4, 1, 0, 0, 0, 1, 0, 0, 0);          // key 1e8/300/200/300 = 5.55...
  EXPECT_EQ(Ids(list), (Ids_{3, 2, 4, 1}));
  FreeNodeList(list);
}

// Sets which of the three random-order flags is on for one run, together with the mode it applies
// to.
struct RandomCase {
  const char* what;
  std::int64_t mode;
  bool runRandomPieces, randomPieces, randomPanels;
};

class AddNodeRandom : public PlanNodes, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(AddNodeRandom, DrawsItsKeysFromTheRunGenerator) {
  const RandomCase& c = GetParam();
  gOtzVal.RunRandomPieceOrder = c.runRandomPieces;
  gSysParams.RandomPieceOrder = c.randomPieces;
  gSysParams.RandomPanelUse = c.randomPanels;

  // The expected keys are drawn first from the same seed. Re-seeding before the AddNode calls
  // makes AddNode draw the same sequence, one draw per node.
  SetFixedRandomSeed(2024);
  std::vector<std::pair<double, std::int64_t>> expected;  // key, id
  // Each expected key is a draw below 1e8, which gives the range checked at 159 and 160.
  for (std::int64_t id = 1; id <= 8; ++id) expected.emplace_back(static_cast<double>(Random(100000000)), id);

  SetFixedRandomSeed(2024);
  TPlanNode* list = nullptr;
  for (std::int64_t id = 1; id <= 8; ++id) {
    // All the same size: any order other than by the drawn keys shows.
    TPlanNode* n = AddNode(list, c.mode, 500, 500, id, 1, 0, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(n->SortKey, expected[id - 1].first) << c.what;
    EXPECT_GE(n->SortKey, 0);
    EXPECT_LT(n->SortKey, 100000000);
  }
  // Descending key; among equal keys the newer (higher id) first.
  std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second > b.second;
  });
  Ids_ order;
  for (const auto& e : expected) order.push_back(e.second);
  EXPECT_EQ(Ids(list), order) << c.what;
  FreeNodeList(list);
}

INSTANTIATE_TEST_SUITE_P(Flags, AddNodeRandom,
                         ::testing::Values(RandomCase{"RandomPieceOrder", 1, false, true, false},
                                           RandomCase{"RunRandomPieceOrder", 1, true, false, false},
                                           RandomCase{"RandomPanelUse", 2, false, false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// The piece flags must not randomise a panel key (mode 2 keeps 1e8/1000/500/1000 = 0.2). The panel
// flag must not randomise a piece key (mode 1 keeps the area 100 x 50 = 5000).
TEST_F(PlanNodes, RandomFlagsOfTheOtherKindDoNotApply) {
  gSysParams.RandomPieceOrder = true;
  gOtzVal.RunRandomPieceOrder = true;
  TPlanNode* panels = nullptr;
  EXPECT_DOUBLE_EQ(AddNode(panels, 2, 1000, 500, 1, 1, 0, 0, 0, 1, 0, 0, 0)->SortKey, 0.2);
  gSysParams.RandomPieceOrder = false;
  gOtzVal.RunRandomPieceOrder = false;
  gSysParams.RandomPanelUse = true;
  TPlanNode* pieces = nullptr;
  EXPECT_EQ(AddNode(pieces, 1, 100, 50, 1, 1, 0, 0, 0, 1, 0, 0, 0)->SortKey, 5000.0);
  FreeNodeList(panels);
  FreeNodeList(pieces);
}

// ---- Cuts -------------------------------------------------------------------

struct CutShiftCase {
  const char* what;
  TDim l, w;
  std::int64_t colour;
  TDim x, y;  // expected, given 100, 200
};

class CutShift : public PlanNodes, public ::testing::WithParamInterface<CutShiftCase> {};

// Mode -1 marks a cut, and its SortKey is -1. Each case places the cut at 100, 200 and checks
// where it ends up.
TEST_P(CutShift, PlacesANumberedCutOneKerfBeforeItsPosition) {
  const CutShiftCase& c = GetParam();
  TPlanNode* cuts = nullptr;
  // Plan key 1, and the colour from the case decides whether the cut counts as numbered.
  TPlanNode* n = AddNode(cuts, -1, c.l, c.w, 0, 1, 1, 100, 200, 1, 0, 0, c.colour);
  EXPECT_EQ(n->X, c.x) << c.what;
  EXPECT_EQ(n->Y, c.y) << c.what;
  EXPECT_EQ(n->SortKey, -1.0);
  FreeNodeList(cuts);
}

// Kerf 3: a cut across X has L = 6, so NetL = 3 = Kerf.
INSTANTIATE_TEST_SUITE_P(Cuts, CutShift,
                         ::testing::Values(CutShiftCase{"across X", 6, 503, 5, 97, 200},
                                           CutShiftCase{"across Y", 503, 6, 0, 100, 197},
                                           CutShiftCase{"thin both ways", 6, 6, 5, 97, 200},
                                           CutShiftCase{"not thin", 7, 503, 5, 100, 200},
                                           CutShiftCase{"split-off cut", 6, 503, -1, 100, 200}),
                         [](const auto& info) {
                           // Hyphens are replaced as well as spaces, because "split-off cut" would
                           // otherwise give an invalid test name.
                           std::string s = info.param.what;
                           std::replace(s.begin(), s.end(), ' ', '_');
                           std::replace(s.begin(), s.end(), '-', '_');
                           return s;
                         });

TEST_F(PlanNodes, SplitOffCutGoesJustBeforeTheLastNode) {
  TPlanNode* cuts = nullptr;
  // Colour -1 marks a split-off cut. On an empty list it simply becomes the head.
  AddNode(cuts, -1, 6, 100, 99, 1, 1, 0, 0, 1, 0, 0, -1);
  EXPECT_EQ(Ids(cuts), (Ids_{99}));  // empty list: the head
  FreeNodeList(cuts);

  // A, B, C built newest first with numbered cuts (key -1, each the new head).
  for (std::int64_t id : {3, 2, 1}) AddNode(cuts, -1, 6, 100, id, 1, 1, 0, 0, 1, 0, 0, 1);
  ASSERT_EQ(Ids(cuts), (Ids_{1, 2, 3}));
  // Split-off cuts go in front of the last node (3), not at the head. Colour -5 at 238 is handled
  // the same way, so 8 lands after 9 and still before 3.
  AddNode(cuts, -1, 6, 100, 9, 1, 1, 0, 0, 1, 0, 0, -1);
  EXPECT_EQ(Ids(cuts), (Ids_{1, 2, 9, 3}));
  AddNode(cuts, -1, 6, 100, 8, 1, 1, 0, 0, 1, 0, 0, -5);
  EXPECT_EQ(Ids(cuts), (Ids_{1, 2, 9, 8, 3}));
  FreeNodeList(cuts);

  // With only one node there is no node before the last one, so the split-off cut 9 becomes the
  // head.
  AddNode(cuts, -1, 6, 100, 1, 1, 1, 0, 0, 1, 0, 0, 4);
  AddNode(cuts, -1, 6, 100, 9, 1, 1, 0, 0, 1, 0, 0, -1);
  EXPECT_EQ(Ids(cuts), (Ids_{9, 1}));  // one node: the new head
  FreeNodeList(cuts);
}

// The inline form for newest-first lists puts every node where AddNode puts
// it, with the same values; what it does not handle goes through AddNode.
TEST_F(PlanNodes, AddNodeNewestFirstPlacesAndFillsAsAddNodeDoes) {
  // One insertion to replay. Every other argument is fixed, so the two builds differ only in the
  // mode, the sizes and the colour.
  struct Op {
    std::int64_t mode;
    TDim l, w;
    std::int64_t colour;
  };
  const std::vector<Op> ops = {
      {kSortCut, 6, 503, 2},    {kSortCut, 503, 6, 0},     // thin cuts shift back one kerf
      {kSortCut, 7, 503, 1},                               // one not thin stays
      {kSortCut, 6, 503, -1},                              // a split-off cut: before the last node
      {kSortNone, 503, 203, 0}, {kSortNone, 303, 103, 7},  // a key not below the head's: the head
      {5, 103, 103, 0},                                    // a key of its own, above the head's
      {kSortNone, 53, 53, 0},                              // below the head's: walks
      {kSortPanels, 203, 203, 0}, {kSortPieces, 73, 73, 0}};
  // Builds the list once with AddNodeNewestFirst and once with AddNode, using the same ids,
  // quantities, positions and remnant marks, so any difference shows in the dump.
  const auto build = [&](TPlanNode*& list, bool inlineForm) {
    std::int64_t id = 0;
    for (const Op& op : ops) {
      ++id;
      // Marking every even id checks that both forms copy the global remnant mark.
      gListe.NodeRemnantMark = id % 2 == 0;
      if (inlineForm) {
        AddNodeNewestFirst(list, op.mode, gSysParams.Kerf, op.l, op.w, id, 2, 4, 100, 200, 1, 8, 9, op.colour);
      } else {
        AddNode(list, op.mode, op.l, op.w, id, 2, 4, 100, 200, 1, 8, 9, op.colour);
      }
    }
  };
  using Fields = std::vector<std::int64_t>;
  // Flattens each node into comparable numbers. The last number checks that Prev names the node
  // walked just before, so the back links must match the forward order.
  const auto dump = [](const TPlanNode* list) {
    std::vector<Fields> out;
    const TPlanNode* before = nullptr;
    for (const TPlanNode* n = list; n; before = n, n = n->Next) {
      out.push_back({n->ItemId, n->L, n->W, n->NetL, n->NetW, n->X, n->Y, n->Qty, n->QtyAsked, n->QtyTotal,
                     n->PlanKey, n->MatId, n->Aux1, n->Aux2, n->Colour, static_cast<std::int64_t>(n->SortKey),
                     n->RemnantMark ? 1 : 0, n->Prev == before ? 1 : 0});
    }
    return out;
  };
  TPlanNode* plain = nullptr;
  TPlanNode* fast = nullptr;
  build(plain, false);
  build(fast, true);
  EXPECT_EQ(dump(fast), dump(plain));
  FreeNodeList(plain);
  FreeNodeList(fast);

  // The list of a sorted-insert scope keeps its index through AddNode.
  {
    // The scope ends at the closing brace before the comparison, so the list is checked after the
    // index is gone.
    const TSortedInsertScope scope(gListe.OrderPieceList);
    build(gListe.OrderPieceList, true);
  }
  // plain was emptied by FreeNodeList just above, so this rebuild starts again from an empty list.
  build(plain, false);
  EXPECT_EQ(dump(gListe.OrderPieceList), dump(plain));
  FreeNodeList(plain);
}

TEST_F(PlanNodes, GetDoubleKerfIsTheWidthOfACut) {
  // A cut is two kerfs wide: 2 x 3 = 6, and with kerf 0 it is 0.
  EXPECT_EQ(GetDoubleKerf(), 6);
  gSysParams.Kerf = 0;
  EXPECT_EQ(GetDoubleKerf(), 0);
}

// ---- CopyNode ---------------------------------------------------------------

TEST_F(PlanNodes, CopyNodeMakesAFreshNodeWithTheSameValues) {
  // The source is a panel of mode 2 with gross size 1003 x 503. The fields set after it are given
  // values a fresh node never has, so the test can show which of them the copy resets.
  TPlanNode* src = AddNode(gListe.FreePanelList, 2, 1003, 503, 7, 3, 4, 10, 20, 5, 66, 55, 8);
  src->RemnantMark = true;
  src->TwinState = 1;
  src->Twin = src;
  src->Work = 9;
  src->Listed = 9;
  src->Flag = true;
  src->QtyAsked = 1;
  src->ExtraQty = 2;
  gSysParams.Kerf = 5;  // the copy's net sizes follow the current kerf

  // The copy takes mode 0, so its SortKey is 0. It becomes the new head of the used list.
  TPlanNode* c = CopyNode(gListe.UsedPanelList, src, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(gListe.UsedPanelList, c);
  EXPECT_EQ(c->L, 1003);
  EXPECT_EQ(c->W, 503);
  // The gross sizes are copied and the net sizes recomputed with the current kerf 5: 1003 - 5 =
  // 998 and 503 - 5 = 498.
  EXPECT_EQ(c->NetL, 998);
  EXPECT_EQ(c->NetW, 498);
  EXPECT_EQ(c->ItemId, 7);
  EXPECT_EQ(c->Qty, 3);
  EXPECT_EQ(c->PlanKey, 4);
  EXPECT_EQ(c->X, 10);
  EXPECT_EQ(c->Y, 20);
  EXPECT_EQ(c->MatId, 5);
  EXPECT_EQ(c->Aux2, 66);
  EXPECT_EQ(c->Aux1, 55);
  EXPECT_EQ(c->Colour, 8);
  EXPECT_EQ(c->SortKey, 0.0);
  EXPECT_TRUE(c->RemnantMark);
  EXPECT_TRUE(gListe.NodeRemnantMark);  // keeps the copied mark
  // QtyAsked goes back to Qty (3) rather than copying the source's 1, and ExtraQty, twin, work and
  // flag fields come back blank.
  EXPECT_EQ(c->QtyAsked, 3);
  EXPECT_EQ(c->QtyTotal, 3);
  EXPECT_EQ(c->ExtraQty, 0);
  EXPECT_EQ(c->TwinState, 0);
  EXPECT_EQ(c->Twin, nullptr);
  EXPECT_EQ(c->Work, 0);
  EXPECT_EQ(c->Listed, 0);
  EXPECT_FALSE(c->Flag);
  // Clears the self-link set above, so the source no longer names itself when TearDown frees the
  // lists.
  src->Twin = nullptr;

  // A null source gives null and adds nothing, so the used list still holds only the copy, id 7.
  EXPECT_EQ(CopyNode(gListe.UsedPanelList, nullptr, 0), nullptr);
  EXPECT_EQ(Ids(gListe.UsedPanelList), (Ids_{7}));
}

// ---- DeleteNode -------------------------------------------------------------

class DeleteNodeTest : public PlanNodes {
 protected:
  void SetUp() override {
    PlanNodes::SetUp();
    // Mode 0 gives every node key 0, so the newest goes first and adding 3, 2, 1 gives the order
    // 1, 2, 3. nodes is indexed by id, and index 0 is unused.
    for (std::int64_t id : {3, 2, 1}) nodes[id] = Net(list, 0, id, 100, 100);  // list 1, 2, 3
  }
  void TearDown() override {
    FreeNodeList(list);
    PlanNodes::TearDown();
  }
  TPlanNode* list = nullptr;
  TPlanNode* nodes[4] = {};
};

TEST_F(DeleteNodeTest, HeadMiddleAndLast) {
  TPlanNode* n = nodes[1];
  // DeleteNode takes the link by reference and sets it to null once the node is gone.
  DeleteNode(list, n);
  EXPECT_EQ(n, nullptr);
  EXPECT_EQ(Ids(list), (Ids_{2, 3}));
  n = nodes[3];
  DeleteNode(list, n);
  EXPECT_EQ(Ids(list), (Ids_{2}));
  n = nodes[2];
  DeleteNode(list, n);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(LivePlanNodes(), 0);
}

TEST_F(DeleteNodeTest, MiddleNode) {
  TPlanNode* n = nodes[2];
  DeleteNode(list, n);
  EXPECT_EQ(Ids(list), (Ids_{1, 3}));
  EXPECT_EQ(LivePlanNodes(), 2);
}

TEST_F(DeleteNodeTest, TheLinkPassedMayBeTheListItselfOrANextField) {
  // Passing the head variable itself deletes node 1 and moves the head to node 2.
  DeleteNode(list, list);  // deletes the head, the head moves on
  EXPECT_EQ(Ids(list), (Ids_{2, 3}));
  // list->Next is node 2's Next field, so node 3 is removed and node 2's link is rewritten.
  DeleteNode(list, list->Next);  // deletes node 3 through its predecessor's link
  EXPECT_EQ(Ids(list), (Ids_{2}));
  EXPECT_EQ(LivePlanNodes(), 1);
}

TEST_F(DeleteNodeTest, NoneOrEmptyChangesNothing) {
  TPlanNode* none = nullptr;
  // A null link leaves the list as it is. At 408, an empty list leaves both the list and the link
  // passed unchanged.
  DeleteNode(list, none);
  TPlanNode* empty = nullptr;
  TPlanNode* n = nodes[1];
  DeleteNode(empty, n);
  EXPECT_EQ(n, nodes[1]);
  EXPECT_EQ(Ids(list), (Ids_{1, 2, 3}));
  EXPECT_EQ(LivePlanNodes(), 3);
}

TEST_F(DeleteNodeTest, ANodeOfAnotherListIsLeftAlone) {
  TPlanNode* other = nullptr;
  TPlanNode* stranger = Net(other, 0, 9, 100, 100);
  TPlanNode* link = stranger;
  // In debug builds the call must stop with this message. gtest runs it in a child process, so the
  // checks below see the lists untouched in either build.
  EXPECT_DEBUG_DEATH(DeleteNode(list, link), "not in this list");
  EXPECT_EQ(link, stranger);
  EXPECT_EQ(Ids(list), (Ids_{1, 2, 3}));
  EXPECT_EQ(Ids(other), (Ids_{9}));
  EXPECT_EQ(LivePlanNodes(), 4);
  FreeNodeList(other);
}

TEST_F(DeleteNodeTest, AListRelinkedByHandStillLosesTheRightNode) {
  // 1, 3, 2 linked by hand: the links back still tell the old order 1, 2, 3.
  nodes[1]->Next = nodes[3];
  // Only the Next links are changed, so the Prev links still describe 1, 2, 3. Deleting 2 and then
  // 3 must still leave the list correct.
  nodes[3]->Next = nodes[2];
  nodes[2]->Next = nullptr;
  TPlanNode* n = nodes[2];
  DeleteNode(list, n);
  EXPECT_EQ(Ids(list), (Ids_{1, 3}));
  n = nodes[3];  // its link back names the record just freed
  DeleteNode(list, n);
  EXPECT_EQ(Ids(list), (Ids_{1}));
  EXPECT_EQ(LivePlanNodes(), 1);
}

TEST_F(DeleteNodeTest, DeletingOneOfATwinPairClearsTheOthersLink) {
  nodes[1]->TwinState = 1;
  nodes[1]->Twin = nodes[2];
  nodes[2]->TwinState = 2;
  nodes[2]->Twin = nodes[1];
  // The link passed is node 1's Twin field, so it names node 2. Afterwards node 1 has no twin link
  // but keeps TwinState 1.
  DeleteNode(list, nodes[1]->Twin);
  EXPECT_EQ(nodes[1]->Twin, nullptr);
  EXPECT_EQ(nodes[1]->TwinState, 1);
  EXPECT_EQ(Ids(list), (Ids_{1, 3}));
}

// ---- Purges -----------------------------------------------------------------

struct PurgeNode {
  // Net sizes before the kerf is added, the quantity, and the twin state to set after adding.
  TDim netL, netW;
  std::int64_t qty;
  std::int64_t twinState;
};

struct PurgeCase {
  const char* what;
  // Plain function pointer, so PurgeZeroSizeNodes, which needs an extra flag, goes through the
  // wrappers below.
  void (*purge)(TPlanNode*&);
  TDim kerf;
  std::vector<PurgeNode> nodes;  // ids 1, 2, ... from the head
  Ids_ kept;
};

class Purges : public PlanNodes, public ::testing::WithParamInterface<PurgeCase> {};

TEST_P(Purges, DeleteExactlyTheNodesTheyName) {
  const PurgeCase& c = GetParam();
  gSysParams.Kerf = c.kerf;
  TPlanNode* list = nullptr;
  // Adds from the last to the first, so with newest-first key-0 insertion id 1 ends up at the
  // head.
  for (std::size_t i = c.nodes.size(); i-- > 0;) {
    TPlanNode* n = Net(list, 0, static_cast<std::int64_t>(i + 1), c.nodes[i].netL, c.nodes[i].netW, c.nodes[i].qty);
    n->TwinState = c.nodes[i].twinState;
  }
  // Checks that the count starts from only the nodes of this case, so the count after the purge
  // shows exactly how many were freed.
  ASSERT_EQ(static_cast<std::size_t>(LivePlanNodes()), c.nodes.size());
  c.purge(list);
  EXPECT_EQ(Ids(list), c.kept) << c.what;
  EXPECT_EQ(LivePlanNodes(), static_cast<std::int64_t>(c.kept.size())) << c.what;
  FreeNodeList(list);
}

// With the flag true, zero-size nodes are purged only when there is a kerf: with kerf 0 the same
// two nodes both stay.
void ZeroSizeWithKerf(TPlanNode*& l) { PurgeZeroSizeNodes(l, true); }
void ZeroSizeAlways(TPlanNode*& l) { PurgeZeroSizeNodes(l, false); }

INSTANTIATE_TEST_SUITE_P(
    All, Purges,
    ::testing::Values(
        PurgeCase{"zero size", ZeroSizeAlways, 3,
                  {{0, 5, 1, 0}, {5, 5, 1, 0}, {5, -1, 1, 0}, {5, 5, 0, 0}, {0, 0, 1, 0}},
                  {2, 4}},
        PurgeCase{"zero size only with kerf, kerf 0", ZeroSizeWithKerf, 0,
                  {{0, 5, 1, 0}, {5, 5, 1, 0}}, {1, 2}},
        PurgeCase{"zero size only with kerf, kerf 3", ZeroSizeWithKerf, 3,
                  {{0, 5, 1, 0}, {5, 5, 1, 0}}, {2}},
        PurgeCase{"zero size or quantity", PurgeZeroSizeOrQtyNodes, 3,
                  {{5, 5, 0, 0}, {5, 5, 1, 0}, {5, 0, 1, 0}, {5, 5, -2, 0}, {7, 7, 2, 0}},
                  {2, 5}},
        PurgeCase{"rotated twins", PurgeRotatedTwins, 3,
                  {{5, 5, 1, 2}, {5, 5, 1, 1}, {5, 5, 1, 2}, {5, 5, 1, 2}, {5, 5, 1, 0}},
                  {2, 5}},
        // Kerf 3: used up, or of no extent either way. 3 x 3 and 2 x 1 are
        // parts of a plan (a cut across a piece narrower than the blade, a
        // small scrap): their area would be lost.
        PurgeCase{"kerf only", PurgeKerfOnlyNodes, 3,
                  {{3, 3, 1, 0}, {3, 500, 1, 0}, {500, 3, 1, 0}, {500, 500, 0, 0}, {2, 1, 1, 0}, {4, 2, 1, 0},
                   {0, 0, 1, 0}, {-3, 0, 1, 0}, {0, 7, 1, 0}},
                  {1, 2, 3, 5, 6, 9}},
        PurgeCase{"nothing to purge", PurgeKerfOnlyNodes, 3, {{10, 10, 1, 0}}, {1}},
        PurgeCase{"everything purged", PurgeZeroSizeOrQtyNodes, 3, {{10, 10, 0, 0}, {0, 10, 1, 0}}, {}}),
    [](const auto& info) {
      // Replaces every character that is not a letter or digit, for example the commas and spaces
      // in "kerf 0".
      std::string s = info.param.what;
      for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

TEST_F(PlanNodes, PurgingRotatedTwinsLeavesThePiecesWithoutALink) {
  // The twin, added second with id -1, is the head. Purging it must clear the piece's Twin link
  // and leave its TwinState 1.
  TPlanNode* piece = Net(gListe.OrderPieceList, 0, 1, 300, 200);
  TPlanNode* twin = Net(gListe.OrderPieceList, 0, -1, 200, 300);
  piece->TwinState = 1;
  piece->Twin = twin;
  twin->TwinState = 2;
  twin->Twin = piece;
  PurgeRotatedTwins(gListe.OrderPieceList);
  EXPECT_EQ(Ids(gListe.OrderPieceList), (Ids_{1}));
  EXPECT_EQ(piece->TwinState, 1);
  EXPECT_EQ(piece->Twin, nullptr);
}

TEST_F(PlanNodes, PurgesOfAnEmptyListDoNothing) {
  TPlanNode* list = nullptr;
  PurgeZeroSizeNodes(list, false);
  PurgeZeroSizeOrQtyNodes(list);
  PurgeRotatedTwins(list);
  PurgeKerfOnlyNodes(list);
  EXPECT_EQ(list, nullptr);
}

// ---- Mirroring --------------------------------------------------------------

// Two plans with kerf 3: plan key 1 on a panel of net 1000 x 500 made first,
// plan key 2 on a panel of net 800 x 400 made second.
class Mirror : public PlanNodes {
 protected:
  // Used panels are added newest first, so plan 2's panel (102) is the head. The panel for plan k
  // is found at position PlanCount - k + 1: with PlanCount 2, plan 2 is at position 1 and plan 1
  // at position 2.
  void SetUp() override {
    PlanNodes::SetUp();
    Net(gListe.UsedPanelList, 0, 101, 1000, 500, 1, 1);
    Net(gListe.UsedPanelList, 0, 102, 800, 400, 1, 2);
    gOtzVal.PlanCount = 2;
    a = Net(gListe.PlacedPieceList, 0, 1, 300, 200, 1, 1, 0, 0);
    b = Net(gListe.PlacedPieceList, 0, 2, 200, 100, 1, 1, 303, 50);
    c = Net(gListe.PlacedPieceList, 0, 3, 300, 200, 1, 2, 10, 20);
    s = Net(gListe.ScrapList, 0, 4, 97, 200, 1, 1, 903, 0);
    f = Net(gListe.FreePanelList, 2, 5, 1000, 297, 1, 1, 0, 203);
    // Plan key 0 belongs to no plan, so the mirroring tests expect this stock panel to stay where
    // it is.
    stock = Net(gListe.FreePanelList, 2, 6, 2000, 1000, 5, 0, 0, 0);
    // The cut is L 6, which is thin in X, and colour 1 is numbered, so its X of 303 is stored one
    // kerf earlier as 300, with NetL 3 and NetW 200.
    cut = AddNode(gListe.CutList, -1, 6, 203, 0, 1, 1, 303, 0, 1, 0, 0, 1);  // thin in X: X 300
  }
  TPlanNode *a, *b, *c, *s, *f, *stock, *cut;
};

TEST_F(Mirror, LeftToRightOfOnePlanByHand) {
  FlipPlanLayout(1, false);
  // New X = panel NetL - node NetL - old X, for the nodes of plan 1 only.
  EXPECT_EQ(a->X, 1000 - 300 - 0);
  EXPECT_EQ(b->X, 1000 - 200 - 303);
  EXPECT_EQ(s->X, 1000 - 97 - 903);
  EXPECT_EQ(f->X, 1000 - 1000 - 0);
  // The cut flips by its net length 3: 1000 - 3 - 300 = 697.
  EXPECT_EQ(cut->X, 1000 - 3 - 300);
  EXPECT_EQ(a->Y, 0);
  EXPECT_EQ(b->Y, 50);
  EXPECT_EQ(c->X, 10);  // plan 2
  EXPECT_EQ(stock->X, 0);
}

TEST_F(Mirror, TopToBottomOfThePlanMadeSecond) {
  FlipPlanLayout(2, true);
  EXPECT_EQ(c->Y, 400 - 200 - 20);
  EXPECT_EQ(c->X, 10);
  EXPECT_EQ(a->Y, 0);
  EXPECT_EQ(b->Y, 50);
}

TEST_F(Mirror, AllPlansAndTwiceGivesBackEveryPosition) {
  // Plan -3 flips every plan. Flipping twice with the vertical flag and twice with 0 and false
  // must bring back every X and Y set up.
  FlipPlanLayout(-3, true);
  EXPECT_EQ(a->Y, 500 - 200 - 0);
  EXPECT_EQ(b->Y, 500 - 100 - 50);
  EXPECT_EQ(c->Y, 400 - 200 - 20);
  EXPECT_EQ(f->Y, 500 - 297 - 203);
  // The cut's NetW is 203 - 3 = 200, so its Y becomes 500 - 200 - 0 = 300.
  EXPECT_EQ(cut->Y, 500 - 200 - 0);
  EXPECT_EQ(stock->Y, 0);
  FlipPlanLayout(-3, true);
  FlipPlanLayout(0, false);
  FlipPlanLayout(0, false);
  EXPECT_EQ(std::make_pair(a->X, a->Y), std::make_pair(TDim{0}, TDim{0}));
  EXPECT_EQ(std::make_pair(b->X, b->Y), std::make_pair(TDim{303}, TDim{50}));
  EXPECT_EQ(std::make_pair(c->X, c->Y), std::make_pair(TDim{10}, TDim{20}));
  EXPECT_EQ(std::make_pair(s->X, s->Y), std::make_pair(TDim{903}, TDim{0}));
  EXPECT_EQ(std::make_pair(f->X, f->Y), std::make_pair(TDim{0}, TDim{203}));
  EXPECT_EQ(std::make_pair(cut->X, cut->Y), std::make_pair(TDim{300}, TDim{0}));
}

TEST_F(Mirror, BarModeIgnoresTopToBottomButNotLeftToRight) {
  // In bar mode the vertical flip is skipped, while the horizontal one still gives a X 1000 - 300
  // - 0 = 700.
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  FlipPlanLayout(-3, true);
  EXPECT_EQ(a->Y, 0);
  EXPECT_EQ(c->Y, 20);
  FlipPlanLayout(-3, false);
  EXPECT_EQ(a->X, 700);
  EXPECT_EQ(c->X, 800 - 300 - 10);
}

TEST_F(Mirror, MissingUsedPanelOrListChangesNothing) {
  // A null used-panel list or a null node list must leave every position as it was.
  FlipPlanNodes(gListe.PlacedPieceList, nullptr, false);
  FlipPlanNodes(nullptr, gListe.UsedPanelList, false);
  gOtzVal.PlanCount = 5;  // plan 1 would be at position 5 - 1 + 1 = 5: none
  FlipListPlans(gListe.PlacedPieceList, 1, false);
  gOtzVal.PlanCount = 0;  // no plans to walk
  FlipPlanLayout(-3, false);
  EXPECT_EQ(a->X, 0);
  EXPECT_EQ(b->X, 303);
  EXPECT_EQ(c->X, 10);
}

// ---- Freeing and the pool ---------------------------------------------------

TEST_F(PlanNodes, FreeingAllListsReturnsEveryRecord) {
  // All seven node lists are filled with 300 nodes each, so the counts below are 7 x 300 = 2100.
  TPlanNode** heads[] = {&gListe.OrderPieceList, &gListe.FreePanelList,   &gListe.LoadedPanelList,
                         &gListe.PlacedPieceList, &gListe.UsedPanelList, &gListe.ScrapList,
                         &gListe.CutList};
  for (TPlanNode** h : heads) {
    for (int i = 0; i < 300; ++i) Net(*h, 0, i, 10, 10);
  }
  for (int i = 0; i < 3; ++i) {
    TMaterialEntry* m = NewMaterialEntry();
    m->Id = i + 1;
    m->Name = "ROVERE";
    m->Next = gListe.MaterialList;
    gListe.MaterialList = m;
  }
  for (rProdIniz** items : {&gListe.PanelItemList, &gListe.PieceItemList}) {
    for (int i = 0; i < 4; ++i) {
      rProdIniz* r = NewItemRecord();
      r->idP = i;
      // A 100-character string is longer than any short-string buffer, so freeing the record has
      // heap text to release.
      r->sRif3 = std::string(100, 'x');  // a text that lives on the heap
      r->pSucc = *items;
      *items = r;
    }
  }
  EXPECT_EQ(LivePlanNodes(), 7 * 300);
  EXPECT_EQ(LiveItemRecords(), 8);
  EXPECT_EQ(LiveMaterialEntries(), 3);

  // The false form frees the solution lists but keeps the loaded stock (300 nodes), the item
  // records and the materials.
  FreeSolutionLists(false);
  EXPECT_EQ(LivePlanNodes(), 300);  // the loaded stock stays
  EXPECT_NE(gListe.LoadedPanelList, nullptr);
  EXPECT_EQ(LiveItemRecords(), 8);
  EXPECT_EQ(LiveMaterialEntries(), 3);
  for (TPlanNode** h : heads) {
    if (h != &gListe.LoadedPanelList) {
      EXPECT_EQ(*h, nullptr);
    }
  }

  // The true form frees everything, including the loaded stock, the materials and the item
  // records.
  FreeSolutionLists(true);
  EXPECT_EQ(LivePlanNodes(), 0);
  EXPECT_EQ(LiveItemRecords(), 0);
  EXPECT_EQ(LiveMaterialEntries(), 0);
  EXPECT_EQ(gListe.LoadedPanelList, nullptr);
  EXPECT_EQ(gListe.MaterialList, nullptr);
  EXPECT_EQ(gListe.PanelItemList, nullptr);
  EXPECT_EQ(gListe.PieceItemList, nullptr);
}

TEST_F(PlanNodes, RebuiltListsReuseTheFreedNodes) {
  std::set<const TPlanNode*> first;
  // Sizes 10 + i differ, so each node gets its own area key. The set records every address handed
  // out.
  for (int i = 0; i < 1500; ++i) first.insert(Net(gListe.OrderPieceList, 1, i, 10 + i, 10));
  FreeSolutionLists(false);
  for (int i = 0; i < 1500; ++i) {
    TPlanNode* n = Net(gListe.FreePanelList, 2, i, 10 + i, 10);
    // Every node of the second build must be a freed record from the first, with stale twin and
    // work fields cleared.
    EXPECT_TRUE(first.count(n)) << i;
    EXPECT_EQ(n->Twin, nullptr);
    EXPECT_EQ(n->Work, 0);
  }
}

TEST_F(PlanNodes, AReusedNodeComesBackBlank) {
  // Every field set here, and the Twin link to a node of another list, must be gone once the
  // record is handed out again.
  TPlanNode* n = Net(gListe.ScrapList, 0, 7, 10, 10, 4, 9, 5, 6, 3);
  n->Work = 8;
  n->Listed = 2;
  n->Flag = true;
  n->ExtraQty = 1;
  TPlanNode* other = Net(gListe.CutList, 0, 8, 10, 10);
  n->Twin = other;
  FreeNodeList(gListe.ScrapList);
  // Only one record is free at this point, so the blank node must be that same record.
  TPlanNode* blank = AppendBlankNode(gListe.UsedPanelList, nullptr);
  ASSERT_EQ(blank, n) << "the freed record is handed out again";
  EXPECT_EQ(blank->ItemId, 0);
  EXPECT_EQ(blank->Qty, 0);
  EXPECT_EQ(blank->X, 0);
  EXPECT_EQ(blank->Work, 0);
  EXPECT_EQ(blank->Listed, 0);
  EXPECT_FALSE(blank->Flag);
  EXPECT_EQ(blank->ExtraQty, 0);
  EXPECT_EQ(blank->Twin, nullptr);
  EXPECT_EQ(blank->Next, nullptr);
  EXPECT_EQ(blank->Prev, nullptr);
}

// The same changes made with and without the sorted-insert index leave the
// list in the same order: keys equal, above and below the others, keys
// lowered in place, nodes deleted and purged, lists emptied and refilled.
// Without purges and emptying the list grows long enough for the index.
TEST_F(PlanNodes, TheSortedInsertIndexPlacesEveryNodeAsTheWalkDoes) {
  // Replays a seeded sequence of adds, excludes, deletes, purges and emptyings, and records the id
  // order after every step, so the indexed and plain runs can be compared step by step.
  const auto play = [](std::uint64_t seed, bool indexed, bool growing) {
    RandomGenerator g;
    g.Seed(seed);
    std::vector<std::vector<std::int64_t>> states;
    TPlanNode* list = nullptr;
    {
      std::optional<TSortedInsertScope> scope;
      if (indexed) scope.emplace(list);
      std::int64_t id = 0;
      for (int op = 0; op < (growing ? 900 : 400); ++op) {
        const std::int64_t what = g.Below(20);
        const std::int64_t count = CountNodes(list);
        // When growing, a draw of 18 or 19 adds instead of purging or emptying, so the list gets
        // long. An empty list also always adds.
        if (what < 12 || count == 0 || (growing && what >= 18)) {
          // Keys: the panel size key (0 for a zero size) or the mode itself.
          const bool bySize = g.Below(2) == 0;
          // Half the keys are panel size keys, and sizes of 0 to 4 give key 0 for zero lengths.
          // The rest are 0 or 3 to 14, so many keys are equal.
          const std::int64_t mode = bySize ? kSortPanels : g.Below(6) == 0 ? 0 : 3 + g.Below(12);
          AddNode(list, mode, g.Below(5), 1 + g.Below(3), ++id, 1 + g.Below(2), 0, 0, 0, 1, 0, 0, 0);
        } else if (what < 15) {
          // GetNodeAt counts from 1, so 1 + Below(count) picks any node from the head to the tail.
          ExcludeNode(list, GetNodeAt(list, 1 + g.Below(count)));
        } else if (what < 18) {
          TPlanNode* n = GetNodeAt(list, 1 + g.Below(count));
          DeleteNode(list, n);
        } else if (what < 19) {
          GetNodeAt(list, 1 + g.Below(count))->Qty = 0;
          PurgeZeroSizeOrQtyNodes(list);
        } else if (g.Below(4) == 0) {
          FreeNodeList(list);
        }
        states.push_back(Ids(list));
      }
    }
    FreeNodeList(list);
    return states;
  };
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    for (const bool growing : {false, true}) {
      // Each call re-seeds its own generator, so it makes no difference which of the two plays
      // runs first.
      ASSERT_EQ(play(seed, true, growing), play(seed, false, growing))
          << "seed " << seed << (growing ? ", growing" : "");
    }
  }
}

// A stock list as a run uses it: panels split off and sorted in, offcuts
// added, panels used up or left out of every search, and stock searches of
// every size, stronger and weaker than the last. With and without the index
// every search gives the same panel and the list ends in the same order. A
// list kept short (emptied when full) is walked; a long one has the index.
TEST_F(PlanNodes, AStockListWithTheIndexGivesTheSamePanelsAsTheWalk) {
  const auto play = [](std::uint64_t seed, bool indexed, bool randomKeys, std::int64_t maxNodes) {
    gSysParams.RandomPanelUse = randomKeys;
    // Rng is seeded for the random panel keys and g for the choice of steps, so both runs draw
    // identical sequences.
    Rng().Seed(seed);
    RandomGenerator g;
    g.Seed(seed);
    std::vector<std::int64_t> trace;
    TPlanNode*& list = gListe.FreePanelList;
    {
      std::optional<TSortedInsertScope> scope;
      if (indexed) scope.emplace(list);
      std::int64_t id = 0;
      for (int op = 0; op < 1500; ++op) {
        const std::int64_t what = g.Below(10);
        const std::int64_t count = CountNodes(list);
        // The cap empties the list each time it fills: 12 and 40 keep it short, and INT64_MAX lets
        // it grow.
        if (count >= maxNodes) {
          FreeNodeList(list);  // and start again
        } else if (what < 4 || count == 0) {
          // One add in four takes mode 2, 3 or 4 (Below(3) - 1 + 3); the rest take panel size
          // keys.
          const std::int64_t mode = g.Below(4) == 0 ? g.Below(3) - 1 + 3 : kSortPanels;
          AddNode(list, mode, 1 + g.Below(30), 1 + g.Below(30), ++id, 1 + g.Below(3), 0, 0, 0, 1 + g.Below(2), 0, 0,
                  0);
        } else if (what < 5) {
          ExcludeNode(list, GetNodeAt(list, 1 + g.Below(count)));
        } else if (what < 6) {
          TPlanNode* n = GetNodeAt(list, 1 + g.Below(count));
          // Used-up panels stay in the list with quantity 0, and the quantity never goes below 0.
          if (n->Qty > 0) --n->Qty;
        } else {
          const std::int64_t matId = 1 + g.Below(2);
          const TDim minL = g.Below(32);
          // A minimum width of 0 one time in six, and panel mode off one time in eight, vary the
          // search.
          const TDim minW = g.Below(6) == 0 ? 0 : g.Below(32);
          gGlobal.PanelMode = g.Below(8) != 0;
          TPlanNode* t = TakeStockPanel(matId, minL, minW);
          std::int64_t at = 0;
          for (const TPlanNode* n = list; n && n != t; n = n->Next) ++at;
          // Records the found panel's position from the head, or -1 when none is found, so both
          // runs must pick the same node.
          trace.push_back(t ? at : -1);
          // Half the time a found panel gives up one unit, which changes what later searches can
          // find.
          if (t && g.Below(2) == 0) --t->Qty;
        }
      }
    }
    for (const TPlanNode* n = list; n; n = n->Next) {
      trace.push_back(n->ItemId);
      trace.push_back(n->Qty);
    }
    FreeNodeList(list);
    // The lambda changes the global panel mode, so it is set back on before the next play.
    gGlobal.PanelMode = true;
    return trace;
  };
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    for (const bool randomKeys : {false, true}) {
      for (const std::int64_t maxNodes : {std::int64_t{12}, std::int64_t{40}, INT64_MAX}) {
        ASSERT_EQ(play(seed, true, randomKeys, maxNodes), play(seed, false, randomKeys, maxNodes))
            << "seed " << seed << (randomKeys ? ", random keys" : "") << ", at most " << maxNodes << " nodes";
      }
    }
  }
}

TEST_F(PlanNodes, ResetOfTheUnitEmptiesEveryList) {
  Net(gListe.CutList, 0, 1, 10, 10);
  gListe.NodeRemnantMark = true;
  // Resetting the unit must empty the lists and clear the global remnant mark as well.
  ResetAllUnits();
  EXPECT_EQ(gListe.CutList, nullptr);
  EXPECT_EQ(LivePlanNodes(), 0);
  EXPECT_FALSE(gListe.NodeRemnantMark);
}

// ---- Reading back in file order --------------------------------------------

TEST_F(PlanNodes, AppendBlankNodeKeepsTheOrderOfCreation) {
  const double keysAsRead[] = {5, 1, 3};
  TPlanNode* last = nullptr;
  for (std::int64_t id = 1; id <= 3; ++id) {
    // Each blank node goes after the last one and starts with key 0 and quantity 0. The keys are
    // then set by hand, out of order, as if read from a file.
    last = AppendBlankNode(gListe.ScrapList, last);
    EXPECT_EQ(last->SortKey, 0.0);
    EXPECT_EQ(last->Qty, 0);
    last->ItemId = id;
    last->SortKey = keysAsRead[id - 1];
  }
  // With no last node given, the tail is looked up, so node 4 still lands at the end.
  AppendBlankNode(gListe.ScrapList, nullptr)->ItemId = 4;  // tail looked up, key 0
  EXPECT_EQ(Ids(gListe.ScrapList), (Ids_{1, 2, 3, 4}));
  EXPECT_EQ(LivePlanNodes(), 4);
  // A later AddNode follows the rule against the keys as read: key 4 goes
  // before the first node whose key is not greater, the one of key 1.
  AddNode(gListe.ScrapList, 4, 0, 0, 9, 1, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Ids(gListe.ScrapList), (Ids_{1, 9, 2, 3, 4}));
}

TEST_F(PlanNodes, IsNilNodeTellsNone) {
  // Null counts as no node, and a real node does not.
  EXPECT_TRUE(IsNilNode("x", nullptr));
  TPlanNode* n = Net(gListe.ScrapList, 0, 1, 5, 5);
  EXPECT_FALSE(IsNilNode("x", n));
}

}  // namespace
}  // namespace talvem
