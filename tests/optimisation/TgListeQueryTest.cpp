/*
 * Checks the queries over plan-node lists (sums, extremes, searches), the choice of stock and of
 * the next piece under the production tolerance, plan keys, duplicate marks and the names of
 * optimisation kinds. Build turns net definitions into nodes of gross sizes (kerf 3) in the order
 * given and hands them back by index, so a test can change one node's SortKey, ExtraQty or marks
 * before the call. The cases mix in nodes with no quantity, a negative SortKey or a twin state
 * beside the nodes that count.
 */
#include "core/TgListe_Query.h"

#include <gtest/gtest.h>

#include "core/TgGlobal_Columns.h"

#include "core/TgGlobal_Units.h"

#include <string>
#include <vector>

#include "core/TgElenchi.h"
#include "core/TgGlobal_Params.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"

namespace talvem {
namespace {

// One node as the checks think of it: sizes net of the kerf.
struct NodeDef {
  // Fields in aggregate order, so {id, netL, netW, qty, mat, plan, twin} reads as in the lists
  // below; twin becomes TwinState, 2 being the rotated twin in these tests.
  std::int64_t id = 0;
  TDim netL = 0, netW = 0;
  std::int64_t qty = 1;
  std::int64_t mat = 1;
  std::int64_t plan = 0;
  std::int64_t twin = 0;
  TDim x = 0, y = 0;
};

class ListQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    gSysParams.Kerf = 3;
    gSysParams.RandomPieceOrder = false;
    gSysParams.RandomPanelUse = false;
  }
  void TearDown() override { FreeSolutionLists(true); }

  // Builds the list in the order given (mode 0 puts each new node first, so
  // the definitions are added from the last).
  static std::vector<TPlanNode*> Build(TPlanNode*& list, const std::vector<NodeDef>& defs) {
    std::vector<TPlanNode*> nodes(defs.size());
    const TDim k = gSysParams.Kerf;
    // Counting down with i-- > 0 keeps the unsigned index from wrapping; since each node is put
    // first, adding the last definition first leaves the list in definition order.
    for (std::size_t i = defs.size(); i-- > 0;) {
      const NodeDef& s = defs[i];
      // Sizes go in gross, one kerf added; TwinState is no AddNode argument and is set afterwards.
      nodes[i] = AddNode(list, kSortNone, s.netL + k, s.netW + k, s.id, s.qty, s.plan, s.x, s.y, s.mat, 0, 0, 0);
      nodes[i]->TwinState = s.twin;
    }
    return nodes;
  }

  static std::vector<std::int64_t> Ids(const TPlanNode* list) {
    std::vector<std::int64_t> ids;
    for (const TPlanNode* n = list; n; n = n->Next) ids.push_back(n->ItemId);
    return ids;
  }

  // A: 100 x 50 twice; B: 200 x 30; C: a rotated twin 40 x 40 three times;
  // D: 10 x 10 with no quantity.
  void Mixed(TPlanNode*& list) {
    // A and C are material 1 on plan 1, B material 2 on plan 2, D material 1 on plan 2.
    Build(list, {{1, 100, 50, 2, 1, 1, 0},
                 {2, 200, 30, 1, 2, 2, 0},
                 {3, 40, 40, 3, 1, 1, 2},
                 {4, 10, 10, 0, 1, 2, 0}});
  }
};

// ---- Sums and counts --------------------------------------------------------

TEST_F(ListQueries, EverySumOfAnEmptyListIsZero) {
  const TPlanNode* none = nullptr;
  EXPECT_EQ(SumNetArea(none), 0);
  EXPECT_EQ(SumPlanArea(none, 0), 0);
  EXPECT_EQ(SumPlanAreaByRef(none, 0), 0);
  EXPECT_EQ(SumMaterialArea(none, 1), 0);
  EXPECT_EQ(SumQuantityExceptTwins(none), 0);
  EXPECT_EQ(SumAreaInUnits(none), 0.0);
  EXPECT_EQ(SumMaterialAreaInUnits(none, 1), 0.0);
  EXPECT_EQ(SumGrossAreaInUnits(none), 0.0);
  EXPECT_EQ(SumMaterialGrossAreaInUnits(none, 1), 0.0);
  EXPECT_EQ(SumLongerSidesInUnits(none), 0.0);
  EXPECT_EQ(SumHalfPerimetersInUnits(none), 0.0);
  EXPECT_EQ(CountNodes(none), 0);
  EXPECT_EQ(CountDistinctPieces(none, 0), 0.0);
  EXPECT_EQ(GetNodeAt(nullptr, 1), nullptr);
}

TEST_F(ListQueries, IntegerSumsFollowTheirFilters) {
  Mixed(gListe.PlacedPieceList);
  const TPlanNode* l = gListe.PlacedPieceList;
  // Net area times quantity: 100 x 50 x 2 + 200 x 30 + 40 x 40 x 3, the twin counted and D adding
  // 0.
  EXPECT_EQ(SumNetArea(l), 10000 + 6000 + 4800);
  struct Case {
    std::int64_t key;
    std::int64_t area;
  };
  // Keys 0 and -1 take every plan; plan 1 is A and C (10000 + 4800), plan 2 only B since D has no
  // quantity, and an unknown key sums nothing.
  for (const Case& c : std::vector<Case>{{0, 20800}, {-1, 20800}, {1, 14800}, {2, 6000}, {9, 0}}) {
    EXPECT_EQ(SumPlanArea(l, c.key), c.area) << c.key;
  }
  EXPECT_EQ(SumMaterialArea(l, 1), 10000);  // neither the twin nor the empty node
  EXPECT_EQ(SumMaterialArea(l, 2), 6000);
  EXPECT_EQ(SumMaterialArea(l, 3), 0);
  // 2 + 1, the twin's 3 left out and D adding 0; CountNodes counts every node whatever its
  // quantity.
  EXPECT_EQ(SumQuantityExceptTwins(l), 3);
  EXPECT_EQ(CountNodes(l), 4);
}

TEST_F(ListQueries, UnitSumsDivideEachSizeByTheUnitsFactor) {
  gUnits.UnitsFactor = 10;
  // In the gross sums left plus right (5) is added to each length and top plus bottom (10) to each
  // width; the net sums ignore the trims.
  gSysParams.StockTrimLeft = 2;
  gSysParams.StockTrimRight = 3;
  gSysParams.StockTrimTop = 4;
  gSysParams.StockTrimBottom = 6;
  Mixed(gListe.FreePanelList);
  const TPlanNode* l = gListe.FreePanelList;
  // Each net size divided by 10 before multiplying: 10 x 5 x 2, 20 x 3, 4 x 4 x 3.
  EXPECT_DOUBLE_EQ(SumAreaInUnits(l), 100 + 60 + 48);
  EXPECT_DOUBLE_EQ(SumMaterialAreaInUnits(l, 1), 100 + 48);  // the twin counts here
  // (100 + 5) / 10 x (50 + 10) / 10 x 2, 20.5 x 4, 4.5 x 5 x 3.
  EXPECT_DOUBLE_EQ(SumGrossAreaInUnits(l), 126 + 82 + 67.5);
  EXPECT_DOUBLE_EQ(SumMaterialGrossAreaInUnits(l, 1), 126 + 67.5);
  // Longer side in units times quantity: 10 x 2, 20, 4 x 3; half perimeters (10 + 5) x 2, 20 + 3,
  // (4 + 4) x 3.
  EXPECT_DOUBLE_EQ(SumLongerSidesInUnits(l), 20 + 20 + 12);
  EXPECT_DOUBLE_EQ(SumHalfPerimetersInUnits(l), 30 + 23 + 24);
}

TEST_F(ListQueries, SumPlanAreaByRefReadsSizesFromTheReferences) {
  const TDim k = gSysParams.Kerf;
  // Only "600x400" gives sizes; the others, with a side missing, not a number or 0, leave their
  // pieces at the net 100 x 100.
  AddItemRecord(gListe.PieceItemList, "600x400", "M", "", "", "", 100 + k, 100 + k, 1, 1, 1);
  AddItemRecord(gListe.PieceItemList, "X400", "M", "", "", "", 100 + k, 100 + k, 1, 1, 2);
  AddItemRecord(gListe.PieceItemList, "600XABC", "M", "", "", "", 100 + k, 100 + k, 1, 1, 3);
  AddItemRecord(gListe.PieceItemList, "Anta", "M", "", "", "", 100 + k, 100 + k, 1, 1, 4);
  AddItemRecord(gListe.PieceItemList, "0x400", "M", "", "", "", 100 + k, 100 + k, 1, 1, 5);
  // Id -1 reaches row 1 too, so plan 1 counts 2 pieces at 600 x 400 and four at 10000; the last
  // node adds one more 240000 for plan 2.
  Build(gListe.PlacedPieceList, {{-1, 100, 100, 2, 1, 1},
                                 {2, 100, 100, 1, 1, 1},
                                 {3, 100, 100, 1, 1, 1},
                                 {4, 100, 100, 1, 1, 1},
                                 {5, 100, 100, 1, 1, 1},
                                 {1, 100, 100, 1, 1, 2}});
  const TPlanNode* l = gListe.PlacedPieceList;
  EXPECT_EQ(SumPlanAreaByRef(l, 1), 2 * 240000 + 4 * 10000);
  EXPECT_EQ(SumPlanAreaByRef(l, 0), 3 * 240000 + 4 * 10000);

  // In one-decimal units each size of the reference is scaled by 10, 600 x 400 becoming 6000 x
  // 4000.
  gUnits.Decimals = 1;
  gUnits.UnitsFactor = 10;
  gUnits.DimFormat = 21;
  EXPECT_EQ(SumPlanAreaByRef(l, 2), 6000 * 4000);

  gSysParams.DescMaxChars = 0;  // no references: every piece counts its net area
  EXPECT_EQ(SumPlanAreaByRef(l, 0), 7 * 10000);
}

// ---- Extremes ---------------------------------------------------------------

TEST_F(ListQueries, ExtremesTakeTheFirstOfEqualValues) {
  // Extent is x plus net length: for material 1, 100 + 200 = 300 beats 0 + 250, the twin (1000)
  // and the empty node (950) being passed over; material 2 reaches 1000 + 900.
  Build(gListe.PlacedPieceList, {{7, 200, 50, 1, 1, 1, 0, 100},
                                 {-20, 250, 50, 1, 1, 1, 0, 0},
                                 {3, 500, 50, 1, 1, 1, 2, 500},    // rotated twin
                                 {-5, 50, 50, 0, 1, 1, 0, 900},    // no quantity
                                 {2, 900, 50, 1, 2, 1, 0, 1000}}); // other material
  EXPECT_EQ(MaxExtentOfMaterial(gListe.PlacedPieceList, 1), 300);
  EXPECT_EQ(MaxExtentOfMaterial(gListe.PlacedPieceList, 2), 1900);
  EXPECT_EQ(MaxExtentOfMaterial(gListe.PlacedPieceList, 3), 0);
  EXPECT_EQ(MaxItemId(gListe.PlacedPieceList), 7);

  // With only negative ids the answer stays 0, as for no list.
  Build(gListe.ScrapList, {{-5, 1, 1}, {-2, 1, 1}});
  EXPECT_EQ(MaxItemId(gListe.ScrapList), 0);
  EXPECT_EQ(MaxItemId(nullptr), 0);
}

TEST_F(ListQueries, GetMinSizesOfMaterialSkipsNodesOutOfPlay) {
  auto nodes = Build(gListe.OrderPieceList, {{1, 500, 300, 1, 1},
                                             {2, 400, 600, 2, 1},
                                             {3, 10, 10, 1, 1},   // key made negative below
                                             {4, 20, 20, 0, 1},   // no quantity
                                             {5, 30, 30, 1, 2}}); // other material
  nodes[2]->SortKey = -1;
  TDim l = 0, w = 0;
  std::int64_t area = 0;
  // Minima are taken one by one over the material 1 nodes in play: length 403 and width 303 come
  // from different nodes and the least area is 503 x 303; nodes 3, 4 and 5 are passed over.
  GetMinSizesOfMaterial(gListe.OrderPieceList, l, w, area, 1);
  EXPECT_EQ(l, 403);
  EXPECT_EQ(w, 303);
  EXPECT_EQ(area, 503 * 303);
  // With nothing to measure all three stay at 2147483647.
  GetMinSizesOfMaterial(gListe.OrderPieceList, l, w, area, 9);
  EXPECT_EQ(l, 2147483647);
  EXPECT_EQ(w, 2147483647);
  EXPECT_EQ(area, 2147483647);
}

// Areas on plan 1 are 10000, 15000 and 15000; the first of the equal two, 50 long and 300 wide, is
// the answer, handed back width first.
TEST_F(ListQueries, FindLargestFreeLooksAtOnePlanAndOptionallyTheRollWidth) {
  Build(gListe.FreePanelList, {{1, 100, 100, 1, 1, 1},
                               {2, 50, 300, 1, 1, 1},
                               {3, 300, 50, 1, 1, 1},    // same area, found later
                               {4, 1000, 1000, 1, 1, 2},
                               {5, 2000, 2000, 1, 1, 0}});
  struct Case {
    bool rolls;
    std::int64_t key;
    TDim minWidth;
    std::int64_t area;
    TDim netW, netL;
  };
  // The minimum width counts only with rolls: 200 still admits the 300-wide panel, 400 admits none
  // and answers 0 with sizes 0; keys 2 and 3 look only at their own plan.
  const std::vector<Case> cases = {
      {false, 1, 0, 15000, 300, 50},  {false, 1, 500, 15000, 300, 50}, {true, 1, 200, 15000, 300, 50},
      {true, 1, 400, 0, 0, 0},        {true, 1, 0, 15000, 300, 50},    {false, 2, 0, 1000000, 1000, 1000},
      {false, 3, 0, 0, 0, 0},         {false, 0, 0, 4000000, 2000, 2000},
  };
  for (const Case& c : cases) {
    gSysParams.UseRolls = c.rolls;
    TDim w = -1, l = -1;
    EXPECT_EQ(FindLargestFree(gListe.FreePanelList, w, l, c.key, c.minWidth), c.area) << c.key << " " << c.minWidth;
    EXPECT_EQ(w, c.netW);
    EXPECT_EQ(l, c.netL);
  }
}

TEST_F(ListQueries, MaterialMixesOfAList) {
  struct Case {
    const char* what;
    std::vector<NodeDef> defs;
    bool duplicate, several;
  };
  // Nodes with no quantity and the twin are left out of both checks, so a material met again only
  // on them is no duplicate; an empty list has neither.
  const std::vector<Case> cases = {
      {"empty", {}, false, false},
      {"two materials", {{1, 1, 1, 1, 1}, {2, 1, 1, 1, 2}}, false, true},
      {"one repeated", {{1, 1, 1, 1, 1}, {2, 1, 1, 1, 2}, {3, 1, 1, 1, 1}}, true, true},
      {"with its twin", {{1, 1, 1, 1, 1}, {-1, 1, 1, 1, 1, 0, 2}}, false, false},
      {"with an empty node", {{1, 1, 1, 1, 1}, {2, 1, 1, 0, 1}, {3, 1, 1, 0, 2}}, false, false},
      {"one material", {{1, 1, 1, 1, 3}, {2, 1, 1, 4, 3}}, true, false},
  };
  for (const Case& c : cases) {
    // A local list, freed after each case so the next starts empty.
    TPlanNode* list = nullptr;
    Build(list, c.defs);
    EXPECT_EQ(HasDuplicateMaterial(list), c.duplicate) << c.what;
    EXPECT_EQ(HasSeveralMaterials(list), c.several) << c.what;
    FreeNodeList(list);
  }
}

// ---- Searches ---------------------------------------------------------------

TEST_F(ListQueries, GetNodeAtCountsFromOneAtTheHead) {
  // Positions count from 1 at the head, anything below 1 gives the head, and past the end gives
  // null, key 0 and sizes 0; sizes come back net (33 - 3 = 30).
  auto n = Build(gListe.UsedPanelList, {{3, 30, 31, 1, 1, 13}, {2, 20, 21, 1, 1, 12}, {1, 10, 11, 1, 1, 11}});
  struct Case {
    std::int64_t pos;
    TPlanNode* node;
    std::int64_t key;
    TDim netL, netW;
  };
  const std::vector<Case> cases = {
      {-5, n[0], 13, 30, 31}, {0, n[0], 13, 30, 31},  {1, n[0], 13, 30, 31},
      {2, n[1], 12, 20, 21},  {3, n[2], 11, 10, 11},  {4, nullptr, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetNodeAt(gListe.UsedPanelList, c.pos), c.node) << c.pos;
    EXPECT_EQ(GetPlanKeyAt(gListe.UsedPanelList, c.pos), c.key) << c.pos;
    TDim l = -1, w = -1;
    EXPECT_EQ(GetNodeSizeAt(gListe.UsedPanelList, l, w, c.pos), c.node);
    EXPECT_EQ(l, c.netL);
    EXPECT_EQ(w, c.netW);
  }
}

TEST_F(ListQueries, SearchesByPlanAndItemTakeTheFirstMatch) {
  // Both searches stop at the first match in list order; id 0 is never found even on a node that
  // has it, and -5 is not folded to 5 here.
  auto n = Build(gListe.PlacedPieceList, {{0, 1, 1, 1, 1, 2}, {5, 1, 1, 1, 1, 2}, {5, 1, 1, 1, 1, 3}});
  EXPECT_EQ(FindPlanNode(gListe.PlacedPieceList, 2), n[0]);
  EXPECT_EQ(FindPlanNode(gListe.PlacedPieceList, 3), n[2]);
  EXPECT_EQ(FindPlanNode(gListe.PlacedPieceList, 4), nullptr);
  EXPECT_EQ(FindNodeByItem(gListe.PlacedPieceList, 5), n[1]);
  EXPECT_EQ(FindNodeByItem(gListe.PlacedPieceList, 0), nullptr);  // even though a node has id 0
  EXPECT_EQ(FindNodeByItem(gListe.PlacedPieceList, -5), nullptr);
}

TEST_F(ListQueries, FindStockOfPlanFindsTheLoadedRowOfThePlansPanel) {
  Build(gListe.UsedPanelList, {{7, 1000, 500, 1, 1, 4}, {9, 1000, 500, 1, 1, 6}});
  auto loaded = Build(gListe.LoadedPanelList, {{6, 1000, 500, 3}, {7, 1000, 500, 2}});

  TPlanNode* stock = nullptr;
  // Plan 4 leads to used panel 7, then to loaded row 7, whose PlanKey is set to 4 on the way.
  EXPECT_TRUE(FindStockOfPlan(stock, 4));
  EXPECT_EQ(stock, loaded[1]);
  EXPECT_EQ(loaded[1]->PlanKey, 4);

  TPlanNode sentinel;
  stock = &sentinel;
  EXPECT_FALSE(FindStockOfPlan(stock, 5));  // no used panel: untouched
  EXPECT_EQ(stock, &sentinel);
  EXPECT_FALSE(FindStockOfPlan(stock, 6));  // no loaded row: none
  EXPECT_EQ(stock, nullptr);
}

// ---- Stock and piece choice -------------------------------------------------

TEST_F(ListQueries, TakeStockPanelSplitsOnePanelOffARowOfSeveral) {
  // From a row of 3 a new node of quantity 1 is split off, copying id, sizes, Aux1 and
  // RemnantMark, and the row keeps 2; a row of 1 is handed back itself and the list does not grow.
  auto n = Build(gListe.FreePanelList, {{1, 1000, 500, 3, 1}});
  n[0]->RemnantMark = true;
  n[0]->Aux1 = 7;
  TPlanNode* taken = TakeStockPanel(1, 0, 0);
  ASSERT_NE(taken, nullptr);
  EXPECT_NE(taken, n[0]);
  EXPECT_EQ(taken->Qty, 1);
  EXPECT_EQ(n[0]->Qty, 2);
  EXPECT_EQ(taken->ItemId, 1);
  EXPECT_EQ(taken->NetL, 1000);
  EXPECT_EQ(taken->NetW, 500);
  EXPECT_EQ(taken->Aux1, 7);
  EXPECT_TRUE(taken->RemnantMark);
  EXPECT_EQ(CountNodes(gListe.FreePanelList), 2);

  FreeNodeList(gListe.FreePanelList);
  auto one = Build(gListe.FreePanelList, {{2, 800, 400, 1, 1}});
  EXPECT_EQ(TakeStockPanel(1, 0, 0), one[0]);
  EXPECT_EQ(one[0]->Qty, 1);
  EXPECT_EQ(CountNodes(gListe.FreePanelList), 1);
}

TEST_F(ListQueries, TakeStockPanelTakesTheFirstPanelThatQualifies) {
  auto n = Build(gListe.FreePanelList, {{1, 900, 900, 1, 1},    // key made negative below
                                        {2, 900, 900, 0, 1},    // none left
                                        {3, 900, 900, 1, 2},    // other material
                                        {4, 500, 900, 1, 1},
                                        {5, 900, 300, 1, 1},
                                        {6, 900, 900, 1, 1}});
  n[0]->SortKey = -1;
  struct Case {
    bool panelMode;
    TDim minL, minW;
    std::int64_t id;
  };
  // Minimums are compared with gross sizes (503 x 903 passes 503 x 903 but not 504); the first
  // node in list order that passes wins, none passes 904, and in linear mode the width is not
  // checked, so 600 x 400 takes the 303-wide node 5.
  const std::vector<Case> cases = {
      {true, 0, 0, 4},      {true, -3, -3, 4},    {true, 600, 0, 5},   {true, 600, 400, 6},
      {true, 500 + 3, 903, 4}, {true, 504, 903, 6}, {true, 904, 0, 0},  {false, 600, 400, 5},
  };
  for (const Case& c : cases) {
    gGlobal.PanelMode = c.panelMode;
    gGlobal.LinearMode = !c.panelMode;
    const TPlanNode* t = TakeStockPanel(1, c.minL, c.minW);
    EXPECT_EQ(t ? t->ItemId : 0, c.id) << c.minL << " " << c.minW;
  }
}

TEST_F(ListQueries, TheProductionToleranceDecidesWhichPiecesAreStillNeeded) {
  auto n = Build(gListe.OrderPieceList, {{1, 500, 300, 2, 1}, {2, 400, 300, 3, 1}});
  // Quantities 2 and 3 against an ExtraQty of 2 each.
  n[0]->ExtraQty = 2;
  n[1]->ExtraQty = 2;

  EXPECT_EQ(GetNextPieceToPlace(), n[0]);
  EXPECT_TRUE(IsPieceStillNeeded(n[0]));
  EXPECT_FALSE(IsPieceWithinTolerance(n[0]));

  gSysParams.TolEnabled = true;
  EXPECT_FALSE(IsTolProduceMin());
  EXPECT_EQ(GetNextPieceToPlace(), n[0]);

  // With both settings on, n[0] (Qty 2, not above its ExtraQty 2) is within tolerance and passed
  // over while n[1] (Qty 3) is still needed; lowering n[1] to 2 leaves no piece.
  gSysParams.TolProduceMin = true;
  EXPECT_TRUE(IsTolProduceMin());
  EXPECT_TRUE(IsPieceWithinTolerance(n[0]));
  EXPECT_FALSE(IsPieceStillNeeded(n[0]));
  EXPECT_TRUE(IsPieceStillNeeded(n[1]));
  EXPECT_EQ(GetNextPieceToPlace(), n[1]);

  n[1]->Qty = 2;
  EXPECT_EQ(GetNextPieceToPlace(), nullptr);
  EXPECT_FALSE(IsPieceStillNeeded(nullptr));
  EXPECT_FALSE(IsPieceWithinTolerance(nullptr));
}

TEST_F(ListQueries, GetNextPieceToPlaceSkipsPiecesOutOfPlay) {
  // n[0] has a negative key and n[1] no quantity, so the third is next.
  auto n = Build(gListe.OrderPieceList, {{1, 500, 300, 1, 1}, {2, 500, 300, 0, 1}, {3, 500, 300, 1, 1}});
  n[0]->SortKey = -1;
  EXPECT_EQ(GetNextPieceToPlace(), n[2]);
}

TEST_F(ListQueries, PieceFitsRectWithoutRotation) {
  auto n = Build(gListe.OrderPieceList, {{1, 500, 300, 1, 1}});
  TPlanNode* p = n[0];
  // The gross 503 x 303 must fit as it stands: one short fails, the turned rectangle fails, and
  // other material, null, a negative key or no quantity all fail.
  EXPECT_TRUE(PieceFitsRect(p, 1, 503, 303));
  EXPECT_TRUE(PieceFitsRect(p, 1, 1000, 1000));
  EXPECT_FALSE(PieceFitsRect(p, 1, 502, 303));
  EXPECT_FALSE(PieceFitsRect(p, 1, 303, 503));
  EXPECT_FALSE(PieceFitsRect(p, 2, 1000, 1000));
  EXPECT_FALSE(PieceFitsRect(nullptr, 1, 1000, 1000));
  p->SortKey = -1;
  EXPECT_FALSE(PieceFitsRect(p, 1, 1000, 1000));
  p->SortKey = 0;
  p->Qty = 0;
  EXPECT_FALSE(PieceFitsRect(p, 1, 1000, 1000));
}

TEST_F(ListQueries, ProductionToleranceFactor) {
  gSysParams.TolPercent = 15;
  // Without the tolerance the factor is 1 whatever the percent; with it, 1 + 15 / 100.
  EXPECT_EQ(ProductionToleranceFactor(), 1.0);
  gSysParams.TolEnabled = true;
  EXPECT_DOUBLE_EQ(ProductionToleranceFactor(), 1.15);
}

// ---- Plans ------------------------------------------------------------------

TEST_F(ListQueries, PlanKeysCountFromOneAfterEachReset) {
  // Keys come from gOtzVal.PlanKeyCounter, raised before each is handed out; ResetSolutions(false)
  // sets it back.
  EXPECT_EQ(NextPlanKey(), 1);
  EXPECT_EQ(NextPlanKey(), 2);
  EXPECT_EQ(gOtzVal.PlanKeyCounter, 2);
  ResetSolutions(false);
  EXPECT_EQ(NextPlanKey(), 1);
}

TEST_F(ListQueries, MarkDuplicatePiecesKeepsTheFirstOfEachPlanAndLength) {
  auto n = Build(gListe.PlacedPieceList, {{1, 500, 300, 1, 1, 1},
                                          {2, 500, 200, 1, 1, 1},       // same length, other width
                                          {3, 700, 300, 1, 1, 1},
                                          {4, 500, 300, 1, 1, 2},       // other plan
                                          {5, 500, 300, 1, 1, 1, 2},    // rotated twin
                                          {6, 700, 300, 1, 1, 1}});
  n[0]->Work = 9;
  // Marks 1 on the first piece of each plan and length and 0 on later ones, writing over the 9 on
  // n[0]; width plays no part (n[1]), and the twin n[4] keeps 1 though a 500 piece of plan 1 comes
  // before it.
  MarkDuplicatePieces();
  std::vector<std::int64_t> work;
  for (const TPlanNode* p : n) work.push_back(p->Work);
  EXPECT_EQ(work, (std::vector<std::int64_t>{1, 0, 1, 1, 1, 0}));
  // The marks summed: plan 1 has n[0], n[2] and n[4]; key 0 takes all four.
  EXPECT_EQ(CountDistinctPieces(gListe.PlacedPieceList, 1), 3);
  EXPECT_EQ(CountDistinctPieces(gListe.PlacedPieceList, 2), 1);
  EXPECT_EQ(CountDistinctPieces(gListe.PlacedPieceList, 0), 4);
}

// ---- Names ------------------------------------------------------------------

TEST_F(ListQueries, NamesOfTheOptimisationKinds) {
  gColumns.PanelWordPlural = "Profili";
  struct Case {
    std::int64_t kind;
    std::string name, shortName, code;
  };
  const std::vector<Case> cases = {
      {0, "Standard", "Std", "STD"},          {1, "Elaborata", "Elb", "ELB"},
      {2, "Elaborata + Profili", "Elb+P", "E-P"}, {3, "Automatica", "Atm", ""},
      {4, "Combinata", "Cmb", ""},            {5, "A scelta", "A scelta", ""},
      {6, "?", "?", ""},                      {-1, "?", "?", ""},
      {0x100000000LL, "?", "?", ""},
  };
  // 2^32 would read as 0, Standard, if the kind were cut to 32 bits; it is expected to give "?"
  // like the other unknown kinds.
  for (const Case& c : cases) {
    EXPECT_EQ(GetOtzKindName(c.kind), c.name) << c.kind;
    EXPECT_EQ(GetOtzKindShortName(c.kind), c.shortName) << c.kind;
    EXPECT_EQ(GetOtzKindCode(c.kind), c.code) << c.kind;
  }
  // Strategy codes for 0 to 7; 0 and 7 have none.
  const std::vector<std::string> strategies = {"", "ELB", "ELB+", "STD", "STD+", "AUT", "AUT+", ""};
  for (std::int64_t s = 0; s < 8; ++s) EXPECT_EQ(GetOtzStrategyCode(s), strategies[static_cast<std::size_t>(s)]);
}

}  // namespace
}  // namespace talvem
