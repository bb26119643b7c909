#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "PlanChecker.h"
#include "core/TgGlobal_Params.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "optimisation/TgOtzMin.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

using test::AddOrderPiece;
using test::AddStockPanel;
using test::CheckSolution;
using test::FaultText;
using test::OrderedPiece;

// A node as the checks think of it: origin and net sizes.
struct Box {
  std::int64_t item = 0;
  std::int64_t plan = 0;
  TDim x = 0, y = 0, netL = 0, netW = 0;
  std::int64_t qty = 1;
  friend bool operator==(const Box&, const Box&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Box& b) {
    return o << "{item " << b.item << " plan " << b.plan << " at " << b.x << "," << b.y << " net " << b.netL << "x"
             << b.netW << " qty " << b.qty << "}";
  }
};

std::vector<Box> Boxes(const TPlanNode* list) {
  std::vector<Box> out;
  for (const TPlanNode* n = list; n; n = n->Next)
    out.push_back({n->ItemId, n->PlanKey, n->X, n->Y, n->NetL, n->NetW, n->Qty});
  return out;
}

// The nodes of one plan with an area (what the plan drawing shows).
std::vector<Box> PlanBoxes(const TPlanNode* list, std::int64_t plan) {
  std::vector<Box> out;
  for (const Box& b : Boxes(list)) {
    if (b.plan == plan && b.qty > 0 && b.netL > 0 && b.netW > 0) out.push_back(b);
  }
  return out;
}

// Every field of every node of the seven lists, for comparing two runs.
using NodeFields =
    std::tuple<std::int64_t, TDim, TDim, std::int64_t, TDim, TDim, std::int64_t, std::int64_t, double, std::int64_t,
               TDim, TDim, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, bool>;
std::vector<NodeFields> Dump() {
  std::vector<NodeFields> out;
  for (const TPlanNode* list : {gListe.OrderPieceList, gListe.FreePanelList, gListe.LoadedPanelList,
                                gListe.PlacedPieceList, gListe.UsedPanelList, gListe.ScrapList, gListe.CutList}) {
    for (const TPlanNode* n = list; n; n = n->Next) {
      out.emplace_back(n->MatId, n->L, n->W, n->ItemId, n->X, n->Y, n->PlanKey, n->Qty, n->SortKey, n->TwinState,
                       n->NetL, n->NetW, n->Aux1, n->Aux2, n->Colour, n->QtyAsked, n->QtyTotal, n->ExtraQty,
                       n->RemnantMark);
    }
    out.emplace_back();  // list end
  }
  return out;
}

class StandardEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock(&clock_);
    SetFixedRandomSeed(20240611);
    gSysParams.RandomPieceOrder = false;
    gSysParams.RandomPanelUse = false;
    gSysParams.MinimiseWhileRunning = true;
    Prepare(5);
  }
  void TearDown() override {
    FreeSolutionLists(true);
    ui::Scripted().onProcessEvents = nullptr;
    SetClock(nullptr);
  }

  // What the driver does before a pass with these settings.
  void Prepare(TDim kerf, TDim maxCutWidth = 0, TDim maxCutHeight = 0) {
    gSysParams.Kerf = kerf;
    gSysParams.MaxCutWidth = maxCutWidth;
    gSysParams.MaxCutHeight = maxCutHeight;
    PrepareOtzRun(1);
    AccumulateIterations();
    ResetSolutions(true);
    gOtzVal.RunStartTime = RunClockDays();
    gOtzVal.TimeLimitReached = false;
  }

  static void BarMode() {
    gGlobal.LinearMode = true;
    gGlobal.PanelMode = false;
  }

  // A piece with a key of its own, to fix the order of the list.
  static TPlanNode* PieceWithKey(std::int64_t key, std::int64_t id, TDim netL, TDim netW, std::int64_t qty,
                                 std::int64_t matId = 1) {
    const TDim k = gSysParams.Kerf;
    return AddNode(gListe.OrderPieceList, key, netL + k, netW + k, id, qty, 0, 0, 0, matId, 0, 0, 0);
  }

  FakeClock clock_;
};

// ---- Hand-worked plans ------------------------------------------------------

// Kerf 5; one panel 1000 x 500; row 1: three pieces 300 x 200, row 2: one
// piece 400 x 250. Step 1 (panel taken for row 2, the larger piece): row 1
// offers 3 along the length (1005 div 305) worth 3 x 305 x 205 = 187575, row 2
// only 405 x 255 = 103275, so row 1's strip is laid along the length; the
// panel has 505 - 205 = 300 left across and 1005 - 915 = 90 along, so the long
// cut comes first. Step 2 cuts row 2 from the remnant below the strip, where
// 300 - 255 <= 1005 - 405 puts the cross cut first.
TEST_F(StandardEngine, CutsAFewPiecesFromOnePanelWithKerf) {
  const std::vector<OrderedPiece> order = {{1, 1, 300, 200, 3, false}, {2, 1, 400, 250, 1, false}};
  for (const OrderedPiece& p : order) AddOrderPiece(p);
  AddStockPanel(9, 1, 1000, 500, 1);

  RunStandardOtz();

  EXPECT_EQ(gListe.OrderPieceList, nullptr);
  EXPECT_EQ(gOtzVal.IterationCounter, 6);
  EXPECT_EQ(gOtzVal.PlanKeyCounter, 1);
  EXPECT_EQ(Boxes(gListe.UsedPanelList), (std::vector<Box>{{9, 1, 0, 0, 1000, 500, 1}}));
  // Newest first.
  EXPECT_EQ(Boxes(gListe.PlacedPieceList), (std::vector<Box>{
                                               {2, 1, 0, 205, 400, 250, 1},
                                               {1, 1, 610, 0, 300, 200, 1},
                                               {1, 1, 305, 0, 300, 200, 1},
                                               {1, 1, 0, 0, 300, 200, 1},
                                           }));
  EXPECT_EQ(Boxes(gListe.CutList), (std::vector<Box>{
                                       {9, 1, 0, 455, 400, 5, 1},    // step 2, long cut under the piece
                                       {9, 1, 400, 205, 5, 295, 1},  // step 2, cross cut first
                                       {9, 1, 910, 0, 5, 200, 1},    // step 1, cross cut after the strip
                                       {9, 1, 0, 200, 1000, 5, 1},   // step 1, long cut first
                                       {9, 1, 605, 0, 5, 200, 1},    // between the strip's pieces
                                       {9, 1, 300, 0, 5, 200, 1},
                                   }));
  // Smallest first by 100000000 / L / W / max(L, W); the two panels cut have
  // no unit left.
  EXPECT_EQ(Boxes(gListe.FreePanelList), (std::vector<Box>{
                                             {9, 1, 915, 0, 85, 200, 1},     // 90 x 205: key 26.4
                                             {9, 1, 0, 460, 400, 40, 1},     // 405 x 45: key 13.5
                                             {9, 1, 405, 205, 595, 295, 1},  // 600 x 300: key 0.93
                                             {9, 1, 0, 205, 1000, 295, 0},   // 1005 x 300: key 0.33
                                             {9, 1, 0, 0, 1000, 500, 0},     // 1005 x 505: key 0.20
                                         }));
  EXPECT_EQ(gListe.ScrapList, nullptr);
  EXPECT_EQ(FaultText(CheckSolution(order)), "");
}

// A blade wider than the pieces: cut priority on the cross cut, kerf 50, one
// piece 7 x 100 on a panel 1000 x 500. The long cut under it is 7 long and 50
// thick, no longer than one kerf either way; it lies under the piece, where
// its blade begins, not one kerf to the left of the panel.
TEST_F(StandardEngine, ACutNoLongerThanTheBladeLiesOnItsOwnAxis) {
  Prepare(50);
  gSysParams.CutPriority = 2;
  const std::vector<OrderedPiece> order = {{1, 1, 7, 100, 1, false}};
  AddOrderPiece(order[0]);
  AddStockPanel(9, 1, 1000, 500, 1);
  RunStandardOtz();
  EXPECT_EQ(Boxes(gListe.CutList), (std::vector<Box>{
                                       {9, 1, 0, 100, 7, 50, 1},   // long cut under the piece
                                       {9, 1, 7, 0, 50, 500, 1},   // cross cut first, across the panel
                                   }));
  EXPECT_EQ(FaultText(CheckSolution(order)), "");
  gSysParams.CutPriority = 0;
}

// Kerf 0. Along the length: row 1 (200 x 300, five to make) and row 2
// (500 x 300, two) both fill the 1000 x 300 panel with a strip worth 300000;
// row 2 has fewer pieces in it and wins. Along the width: on a 300 x 1000
// panel row 1 (300 x 100, six) and row 2 (200 x 300, three) both offer
// 180000 across; row 2 is the shorter piece and wins. Either order of the list.
TEST_F(StandardEngine, TiesGoToTheShorterStripAlongAndTheShorterPieceAcross) {
  struct Case {
    const char* name;
    TDim panelL, panelW;
    OrderedPiece one, two;
    std::vector<Box> placed;  // newest first
  };
  const std::vector<Case> cases = {
      {"along the length",
       1000,
       300,
       {1, 1, 200, 300, 5},
       {2, 1, 500, 300, 2},
       {{2, 1, 500, 0, 500, 300, 1}, {2, 1, 0, 0, 500, 300, 1}}},
      {"along the width",
       300,
       1000,
       {1, 1, 300, 100, 6},
       {2, 1, 200, 300, 3},
       {{2, 1, 0, 600, 200, 300, 1}, {2, 1, 0, 300, 200, 300, 1}, {2, 1, 0, 0, 200, 300, 1}}},
  };
  for (const Case& c : cases) {
    for (const bool oneFirst : {true, false}) {
      Prepare(0);
      PieceWithKey(oneFirst ? 20 : 10, c.one.Id, c.one.NetL, c.one.NetW, c.one.Qty);
      PieceWithKey(oneFirst ? 10 : 20, c.two.Id, c.two.NetL, c.two.NetW, c.two.Qty);
      TPlanNode* panel = AddStockPanel(9, 1, c.panelL, c.panelW, 1);

      ASSERT_TRUE(CutPanelStd(panel)) << c.name;
      EXPECT_EQ(Boxes(gListe.PlacedPieceList), c.placed) << c.name << (oneFirst ? ", row 1 first" : ", row 2 first");
      ASSERT_NE(gListe.OrderPieceList, nullptr);
      EXPECT_EQ(gListe.OrderPieceList->ItemId, 1) << "row 2 is done and gone";
      EXPECT_EQ(gListe.OrderPieceList->Next, nullptr);
      EXPECT_EQ(FaultText(CheckSolution({c.one, c.two})), "") << c.name;
    }
  }
}

// Kerf 0; sizes beyond 32 bits, under cut limits larger still. On a panel
// 5e9 long, row 1 (1e9, three to make) offers three along the length, worth
// more than row 2's one piece; the 2e9 left along then takes row 2 when it
// is 1.5e9 long, and is too short for it when it is 2.5e9 long. Row 2 of
// 6e9 fits no panel and is offered no strip.
TEST_F(StandardEngine, SizesBeyond32BitsAreComparedWhole) {
  struct Case {
    TDim rowTwo;
    std::size_t placed;
    std::int64_t open;
  };
  for (const Case& c : {Case{1'500'000'000, 4, 0}, Case{2'500'000'000, 3, 1}, Case{6'000'000'000, 3, 1}}) {
    Prepare(0, 6'000'000'000, 6'000'000'000);
    const std::vector<OrderedPiece> order = {{1, 1, 1'000'000'000, 10, 3, false}, {2, 1, c.rowTwo, 10, 1, false}};
    for (const OrderedPiece& p : order) AddOrderPiece(p);
    AddStockPanel(9, 1, 5'000'000'000, 10, 1);

    RunStandardOtz();

    EXPECT_EQ(Boxes(gListe.PlacedPieceList).size(), c.placed) << c.rowTwo;
    EXPECT_EQ(SumQuantityExceptTwins(gListe.OrderPieceList), c.open) << c.rowTwo;
    EXPECT_EQ(FaultText(CheckSolution(order)), "") << c.rowTwo;
  }
}

// Kerf 3, head trim 10 and tail trim 15: bars of 6000 enter as 5975 (5978
// with the kerf), every bar and piece one metre (1000) wide. Step 1 takes a
// unit of the two bars for the longer pieces (2000, two) but the three of
// 1500 fill more (4509 x 1003 against 4006 x 1003): they go first, the cross
// cut first (nothing is left across), the long cut one kerf thick at the far
// edge. Step 2 cuts the two of 2000 from the second bar.
TEST_F(StandardEngine, CutsBarsWithTrims) {
  BarMode();
  Prepare(3);
  gSysParams.StockTrimLeft = 10;
  gSysParams.StockTrimRight = 15;
  const TDim trimmed = 6000 - gSysParams.StockTrimLeft - gSysParams.StockTrimRight;
  const std::vector<OrderedPiece> order = {{1, 1, 1500, 1000, 3, true}, {2, 1, 2000, 1000, 2, true}};
  for (const OrderedPiece& p : order) AddOrderPiece(p);
  AddStockPanel(4, 1, trimmed, 1000, 2);

  RunStandardOtz();

  EXPECT_EQ(gListe.OrderPieceList, nullptr);
  EXPECT_EQ(Boxes(gListe.UsedPanelList), (std::vector<Box>{{4, 2, 0, 0, 5975, 1000, 1}, {4, 1, 0, 0, 5975, 1000, 1}}));
  EXPECT_EQ(PlanBoxes(gListe.PlacedPieceList, 1), (std::vector<Box>{
                                                      {1, 1, 3006, 0, 1500, 1000, 1},
                                                      {1, 1, 1503, 0, 1500, 1000, 1},
                                                      {1, 1, 0, 0, 1500, 1000, 1},
                                                  }));
  EXPECT_EQ(PlanBoxes(gListe.PlacedPieceList, 2),
            (std::vector<Box>{{2, 2, 2003, 0, 2000, 1000, 1}, {2, 2, 0, 0, 2000, 1000, 1}}));
  // Cut nodes as recorded, the one along the bar with no area.
  const std::vector<Box> cuts = Boxes(gListe.CutList);
  EXPECT_EQ(cuts, (std::vector<Box>{
                      {4, 2, 0, 1000, 4003, 0, 1},
                      {4, 2, 4003, 0, 3, 1000, 1},
                      {4, 2, 2000, 0, 3, 1000, 1},
                      {4, 1, 0, 1000, 4506, 0, 1},
                      {4, 1, 4506, 0, 3, 1000, 1},
                      {4, 1, 3003, 0, 3, 1000, 1},
                      {4, 1, 1500, 0, 3, 1000, 1},
                  }));
  // What is left of each bar.
  EXPECT_EQ(PlanBoxes(gListe.FreePanelList, 1), (std::vector<Box>{{4, 1, 4509, 0, 1466, 1000, 1}}));
  EXPECT_EQ(PlanBoxes(gListe.FreePanelList, 2), (std::vector<Box>{{4, 2, 4006, 0, 1969, 1000, 1}}));
  EXPECT_EQ(FaultText(CheckSolution(order)), "");
}

// ---- One step ---------------------------------------------------------------

// The strip values a piece offers (a stop request before the choice leaves
// them on the piece and places nothing). Kerf 0, so sizes are as written.
TEST_F(StandardEngine, StripValuesFollowTheCountsAndTheDirection) {
  struct Case {
    const char* name;
    bool bar;
    std::int32_t priority;
    TDim maxCutWidth;
    TDim panelL, panelW, pieceL, pieceW;
    std::int64_t qty, pieceMat;
    std::int64_t x, y, count;
  };
  const std::vector<Case> cases = {
      {"one piece: both ways alike", false, 0, 0, 1000, 500, 200, 100, 1, 1, 20000, 20000, 1},
      {"7 where 5 go along and 2 across", false, 0, 0, 1000, 250, 200, 100, 7, 1, 100000, 0, 5},
      {"along, fewer than a strip, more than across", false, 0, 0, 1000, 250, 200, 100, 4, 1, 80000, 0, 4},
      {"along, fewer than both", false, 0, 0, 1000, 500, 200, 100, 3, 1, 60000, 60000, 3},
      {"across, more than a strip", false, 0, 0, 250, 1000, 100, 200, 7, 1, 0, 100000, 5},
      {"across, fewer than a strip, more than along", false, 0, 0, 250, 1000, 100, 200, 4, 1, 0, 80000, 4},
      {"across, fewer than both", false, 0, 0, 250, 1000, 100, 200, 2, 1, 40000, 40000, 2},
      {"priority 1 lays it along", false, 1, 0, 250, 1000, 100, 200, 7, 1, 40000, 0, 2},
      {"priority 2 lays it across", false, 2, 0, 1000, 250, 200, 100, 7, 1, 0, 40000, 2},
      {"bar mode has no priority", true, 2, 0, 1000, 1000, 200, 1000, 7, 1, 1000000, 0, 5},
      {"cut length limit", false, 0, 600, 1000, 500, 200, 100, 9, 1, 0, 100000, 5},
      {"too long", false, 0, 0, 1000, 500, 1200, 100, 3, 1, 0, 0, 0},
      {"too wide", false, 0, 0, 1000, 500, 100, 600, 3, 1, 0, 0, 0},
      {"another material", false, 0, 0, 1000, 500, 200, 100, 3, 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    gGlobal.LinearMode = c.bar;
    gGlobal.PanelMode = !c.bar;
    gSysParams.CutPriority = c.priority;
    Prepare(0, c.maxCutWidth);
    TPlanNode* piece = PieceWithKey(1, 1, c.pieceL, c.pieceW, c.qty, c.pieceMat);
    TPlanNode* panel = AddStockPanel(9, 1, c.panelL, c.panelW, 1);
    gOtzVal.StopRequested = true;

    EXPECT_FALSE(CutPanelStd(panel)) << c.name;
    EXPECT_EQ(piece->X, c.x) << c.name;
    EXPECT_EQ(piece->Y, c.y) << c.name;
    EXPECT_EQ(piece->PlanKey, c.count) << c.name;
    EXPECT_EQ(gListe.PlacedPieceList, nullptr) << c.name;
  }
}

// Kerf 5 unless said. Cuts in the order made (inner cuts first), each as its
// node lies (one kerf before the edge it cuts); remnants A and B as given
// back to the free panels.
TEST_F(StandardEngine, ClosingCutsAndRemnantsFollowTheGuillotineOrder) {
  struct Case {
    const char* name;
    TDim kerf;
    std::int32_t priority;
    TDim maxCutWidth;
    TDim panelL, panelW, pieceL, pieceW;
    std::int64_t qty;
    std::vector<Box> cuts;  // plan 1, item 9: x, y, net sizes
    Box remnantA, remnantB;
  };
  const auto cut = [](TDim x, TDim y, TDim l, TDim w) { return Box{9, 1, x, y, l, w, 1}; };
  const std::vector<Case> cases = {
      // Strip 410 x 105: 400 left across, 595 along: cross cut first.
      {"no priority",
       5,
       0,
       0,
       1000,
       500,
       200,
       100,
       2,
       {cut(200, 0, 5, 100), cut(405, 0, 5, 500), cut(0, 100, 405, 5)},
       cut(410, 0, 590, 500),
       cut(0, 105, 405, 395)},
      {"priority 1: long cut first",
       5,
       1,
       0,
       1000,
       500,
       200,
       100,
       2,
       {cut(200, 0, 5, 100), cut(0, 100, 1000, 5), cut(405, 0, 5, 100)},
       cut(410, 0, 590, 100),
       cut(0, 105, 1000, 395)},
      {"priority 2: cross cut first",
       5,
       2,
       0,
       1000,
       500,
       200,
       100,
       2,
       {cut(200, 0, 5, 100), cut(405, 0, 5, 500), cut(0, 100, 405, 5)},
       cut(410, 0, 590, 500),
       cut(0, 105, 405, 395)},
      // Three of 335 fill the 1005 exactly: no cross cut.
      {"strip to the far end",
       5,
       0,
       0,
       1000,
       300,
       330,
       100,
       3,
       {cut(330, 0, 5, 100), cut(665, 0, 5, 100), cut(0, 100, 1000, 5)},
       cut(1005, 0, -5, 100),
       cut(0, 105, 1000, 195)},
      // Three of 334 end at 1002, inside the last kerf: a cross cut 8 thick.
      {"strip into the last kerf",
       5,
       0,
       0,
       1000,
       300,
       329,
       100,
       3,
       {cut(329, 0, 5, 100), cut(663, 0, 5, 100), cut(0, 100, 1000, 5), cut(997, 0, 3, 100)},
       cut(1002, 0, -2, 100),
       cut(0, 105, 1000, 195)},
      // A strip that fills the width exactly still gets a long cut of one
      // kerf at the edge (no area).
      {"strip across the full width",
       5,
       0,
       0,
       1000,
       200,
       300,
       200,
       1,
       {cut(300, 0, 5, 200), cut(0, 200, 300, 0)},
       cut(305, 0, 695, 200),
       cut(0, 205, 300, -5)},
      // The cut limit lets the strip use 605 of the 1005; 900 left across
      // against 405 along would put the long cut first, the limit the cross.
      {"panel longer than the cut limit",
       5,
       0,
       600,
       1000,
       1000,
       195,
       100,
       3,
       {cut(195, 0, 5, 100), cut(395, 0, 5, 100), cut(595, 0, 5, 1000), cut(0, 100, 595, 5)},
       cut(600, 0, 400, 1000),
       cut(0, 105, 595, 895)},
      // Kerf 0: both closing cuts are recorded, 0 thick, also at the edge.
      {"no kerf",
       0,
       0,
       0,
       1000,
       300,
       500,
       300,
       2,
       {cut(500, 0, 0, 300), cut(1000, 0, 0, 300), cut(0, 300, 1000, 0)},
       cut(1000, 0, 0, 300),
       cut(0, 300, 1000, 0)},
  };
  for (const Case& c : cases) {
    gSysParams.CutPriority = c.priority;
    Prepare(c.kerf, c.maxCutWidth);
    const OrderedPiece piece{1, 1, c.pieceL, c.pieceW, c.qty};
    AddOrderPiece(piece);
    TPlanNode* panel = AddStockPanel(9, 1, c.panelL, c.panelW, 1);

    ASSERT_TRUE(CutPanelStd(panel)) << c.name;
    std::vector<Box> cuts = Boxes(gListe.CutList);
    std::reverse(cuts.begin(), cuts.end());
    EXPECT_EQ(cuts, c.cuts) << c.name;
    std::vector<Box> remnants;
    for (const Box& b : Boxes(gListe.FreePanelList)) {
      if (b.qty == 1) remnants.push_back(b);
    }
    std::sort(remnants.begin(), remnants.end(), [](const Box& a, const Box& b) { return a.x > b.x; });
    EXPECT_EQ(remnants, (std::vector<Box>{c.remnantA, c.remnantB})) << c.name;
    EXPECT_EQ(FaultText(CheckSolution({piece})), "") << c.name;
  }
}

TEST_F(StandardEngine, AStepOpensAPlanOnlyOnAFreshPanel) {
  Prepare(0);
  AddOrderPiece({1, 1, 100, 100, 15});
  TPlanNode* panel = AddStockPanel(9, 1, 1000, 1000, 1);
  ASSERT_TRUE(CutPanelStd(panel));  // a strip of 10
  EXPECT_EQ(panel->PlanKey, 1);
  EXPECT_EQ(panel->Qty, 0);
  EXPECT_EQ(CountNodes(gListe.UsedPanelList), 1);

  // A remnant keeps its plan and makes no new one.
  TPlanNode* remnant = TakeStockPanel(1, 100, 100);
  ASSERT_NE(remnant, nullptr);
  EXPECT_EQ(remnant->PlanKey, 1);
  ASSERT_TRUE(CutPanelStd(remnant));  // the other 5
  EXPECT_EQ(CountNodes(gListe.UsedPanelList), 1);
  EXPECT_EQ(gOtzVal.PlanKeyCounter, 1);

  EXPECT_FALSE(CutPanelStd(nullptr));
  EXPECT_EQ(gOtzVal.IterationCounter, 9);
}

// The row may turn: only its turned twin fits the 1000 x 200 panels. Every
// strip counts for both nodes and the pair goes when the row is done.
TEST_F(StandardEngine, ARotatedTwinIsCutForItsRow) {
  Prepare(0);
  const OrderedPiece row{1, 1, 200, 500, 5, true};
  TPlanNode* piece = AddOrderPiece(row);
  TPlanNode* twin = piece->Twin;
  TPlanNode* panel = AddStockPanel(9, 1, 1000, 200, 3);

  ASSERT_TRUE(CutPanelStd(TakeStockPanel(1, twin->L, twin->W)));
  EXPECT_EQ(Boxes(gListe.PlacedPieceList), (std::vector<Box>{{1, 1, 500, 0, 500, 200, 1}, {1, 1, 0, 0, 500, 200, 1}}));
  EXPECT_EQ(piece->Qty, 3);
  EXPECT_EQ(twin->Qty, 3);

  RunStandardOtz();
  EXPECT_EQ(gListe.OrderPieceList, nullptr);
  EXPECT_EQ(panel->Qty, 0);
  EXPECT_EQ(CountNodes(gListe.UsedPanelList), 3);
  EXPECT_EQ(FaultText(CheckSolution({row})), "");
}

// A row whose size is 0 or less fits nowhere: it stays open, out of the run,
// takes no panel, and the other rows are cut.
TEST_F(StandardEngine, APieceOfNoSizeIsLeftOpen) {
  struct Case {
    TDim kerf, netL, netW;
  };
  const std::vector<Case> cases = {{0, 0, 100}, {0, 100, 0}, {5, 0, 100}, {5, 100, -10}, {0, -100, -100}};
  for (const Case& c : cases) {
    Prepare(c.kerf);
    const std::vector<OrderedPiece> order = {{1, 1, c.netL, c.netW, 4}, {2, 1, 300, 200, 2}};
    PieceWithKey(1000000000, 1, c.netL, c.netW, 4);  // first in the list
    AddOrderPiece(order[1]);
    TPlanNode* stock = AddStockPanel(9, 1, 1000, 500, 2);

    RunStandardOtz();

    EXPECT_EQ(gOtzVal.IterationCounter, 3) << "one step, for row 2";
    EXPECT_EQ(stock->Qty, 1);
    EXPECT_EQ(stock->PlanKey, 0);

    ASSERT_NE(gListe.OrderPieceList, nullptr);
    EXPECT_EQ(gListe.OrderPieceList->ItemId, 1);
    EXPECT_EQ(gListe.OrderPieceList->Qty, 4);
    EXPECT_LT(gListe.OrderPieceList->SortKey, 0);
    EXPECT_EQ(gListe.OrderPieceList->Next, nullptr);
    EXPECT_EQ(CountNodes(gListe.PlacedPieceList), 2);
    EXPECT_EQ(FaultText(CheckSolution(order)), "") << c.netL << "x" << c.netW;
  }
}

// Row 1 is longer than every panel. Row 2 takes the small panel, then the
// large one, but with a cut height limit of 150 it fits the usable width of
// neither: both units are left out with the plan key each got, and row 2
// finally finds no panel either.
TEST_F(StandardEngine, APieceWithoutAPanelAndAPanelWithoutAStripAreLeftOut) {
  Prepare(0, 0, 150);
  const std::vector<OrderedPiece> order = {{1, 1, 2000, 100, 1}, {2, 1, 500, 200, 1}};
  TPlanNode* one = AddOrderPiece(order[0]);
  TPlanNode* two = AddOrderPiece(order[1]);
  TPlanNode* small = AddStockPanel(8, 1, 600, 400, 1);
  TPlanNode* large = AddStockPanel(9, 1, 1000, 1000, 1);

  RunStandardOtz();

  EXPECT_EQ(one->SortKey, -1.0);
  EXPECT_EQ(two->SortKey, -1.0);
  EXPECT_EQ(two->Qty, 1);
  EXPECT_EQ(small->SortKey, -1.0);
  EXPECT_EQ(small->Qty, 1);
  EXPECT_EQ(small->PlanKey, 1);
  EXPECT_EQ(large->SortKey, -1.0);
  EXPECT_EQ(large->Qty, 1);
  EXPECT_EQ(large->PlanKey, 2);
  EXPECT_EQ(gListe.UsedPanelList, nullptr);
  EXPECT_EQ(gListe.PlacedPieceList, nullptr);
  EXPECT_EQ(gOtzVal.IterationCounter, 6);
  EXPECT_EQ(FaultText(CheckSolution(order)), "");
}

// ---- Random choices ---------------------------------------------------------

TEST_F(StandardEngine, RandomizeCountDrawsFromOneAndAHalfTimesTheCount) {
  EXPECT_EQ(RandomizeCount(0), 0);
  EXPECT_EQ(RandomizeCount(1), 1);
  EXPECT_EQ(RandomizeCount(-3), -3);
  // Below 2 nothing is drawn: the generator is where a fresh seed left it.
  SetFixedRandomSeed(7);
  RandomizeCount(1);
  const std::int64_t next = Random(1000);
  SetFixedRandomSeed(7);
  EXPECT_EQ(Random(1000), next);

  // 5: draws 0..7 (7.5 rounds to 8): 0 and 1 give 1, 5 to 7 give 5.
  std::vector<int> seen(6, 0);
  for (int i = 0; i < 8000; ++i) {
    const std::int64_t n = RandomizeCount(5);
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 5);
    ++seen[static_cast<std::size_t>(n)];
  }
  EXPECT_NEAR(seen[1], 2000, 250);
  EXPECT_NEAR(seen[3], 1000, 200);
  EXPECT_NEAR(seen[5], 3000, 300);
  // 2: draws 0..2 (2 x 1.5 = 3).
  std::vector<int> two(3, 0);
  for (int i = 0; i < 3000; ++i) ++two[static_cast<std::size_t>(RandomizeCount(2))];
  EXPECT_NEAR(two[1], 2000, 200);
  EXPECT_NEAR(two[2], 1000, 200);
}

// With the random choice the first better strip is always taken; of the
// later better ones about 69 in 100, and equal ones never. Row 1 offers
// 10000, rows 2 and 3 offer 20000 each both ways: row 2 is taken on its
// first or second offer (1 - 0.31 x 0.31 = 0.904); row 3, equal to it, only
// when row 2 was refused twice (0.096 x 0.904 = 0.087); row 1 stays in the
// rest of the runs.
TEST_F(StandardEngine, TheRandomChoiceTakesABetterStripMostOfTheTime) {
  std::vector<int> taken(4, 0);
  const int runs = 2000;
  for (int i = 0; i < runs; ++i) {
    Prepare(0);
    gOtzVal.RunRandomBestPiece = true;
    SetFixedRandomSeed(static_cast<std::uint64_t>(i) + 1);
    PieceWithKey(20, 1, 100, 100, 1);  // 10000 both ways
    PieceWithKey(10, 2, 200, 100, 1);  // 20000 both ways
    PieceWithKey(5, 3, 100, 200, 1);   // 20000 both ways: never taken
    ASSERT_TRUE(CutPanelStd(AddStockPanel(9, 1, 1000, 1000, 1)));
    ASSERT_NE(gListe.PlacedPieceList, nullptr);
    ++taken[static_cast<std::size_t>(gListe.PlacedPieceList->ItemId)];
  }
  EXPECT_NEAR(taken[2], 0.904 * runs, 60);
  EXPECT_NEAR(taken[3], 0.087 * runs, 60);
  EXPECT_NEAR(taken[1], 0.009 * runs, 20);
}

// ---- Stop and time limit ----------------------------------------------------

// Many rows of one piece each, every one a step of its own.
std::vector<OrderedPiece> ManySmallRows(int rows) {
  std::vector<OrderedPiece> order;
  for (int i = 0; i < rows; ++i) order.push_back({i + 1, 1, 100 + (i * 37) % 400, 80 + (i * 53) % 300, 1});
  return order;
}

TEST_F(StandardEngine, ProgressComesAboutOnceAMeasuredSecond) {
  // Each report finds one more second gone: the rate is 102 units a second,
  // 34 steps.
  int reports = 0;
  ui::Scripted().onProcessEvents = [&] {
    ++reports;
    clock_.Advance(1000);
  };
  const std::vector<OrderedPiece> order = ManySmallRows(300);
  for (const OrderedPiece& p : order) AddOrderPiece(p);
  AddStockPanel(9, 1, 2000, 1000, 500);

  RunStandardOtz();

  // Every row is a strip of its own and the stock never runs out.
  const std::int64_t steps = gOtzVal.IterationCounter / 3;
  ASSERT_EQ(steps, 300);
  EXPECT_EQ(reports, steps / 34);
  EXPECT_EQ(gOtzVal.IterationsPerSecond, 102);
  EXPECT_FALSE(gOtzVal.StopRequested);
  EXPECT_FALSE(gMessag.Shown) << "no wait window while minimised";
  EXPECT_EQ(gListe.OrderPieceList, nullptr);
}

TEST_F(StandardEngine, TheWaitWindowShowsTheRunLines) {
  gSysParams.MinimiseWhileRunning = false;
  gOtzVal.OtzKindText = " (1 3-S ) ";
  gOtzVal.OtzImproveMsg = "M";
  gOtzVal.OtzStatusLine = "L";
  gOtzVal.OtzStatusExtra = "E";
  gOtzVal.OtzStatusKind = "K";
  gOtzVal.OtzStatusDebug = "D";
  gOtzVal.OtzProgressTotal = 204;
  ui::Scripted().onProcessEvents = [&] { clock_.Advance(1000); };
  for (const OrderedPiece& p : ManySmallRows(40)) AddOrderPiece(p);
  AddStockPanel(9, 1, 2000, 1000, 500);
  gOtzVal.MaxIterations = 123456;
  gSysParams.FixMaxTrials = true;

  RunStandardOtz();

  // One report, at 102 units (34 steps).
  EXPECT_TRUE(gMessag.Shown);
  EXPECT_EQ(gMessag.Message, "Std:  (1 3-S ) Iterazione=1/1.234   Tempo=00:00:01\rM\rLE\rKD");
  EXPECT_TRUE(gMessag.BarVisible);
}

TEST_F(StandardEngine, AStopRequestEndsTheRunAfterItsStep) {
  const std::vector<OrderedPiece> order = ManySmallRows(100);
  for (const OrderedPiece& p : order) AddOrderPiece(p);
  AddStockPanel(9, 1, 2000, 1000, 500);
  ui::Scripted().onProcessEvents = [] { gOtzVal.StopRequested = true; };

  RunStandardOtz();

  // The first report comes at step 34, which still places its strip.
  EXPECT_EQ(gOtzVal.IterationCounter, 102);
  EXPECT_TRUE(gOtzVal.StopRequested);
  EXPECT_FALSE(gOtzVal.TimeLimitReached);
  EXPECT_EQ(CountNodes(gListe.PlacedPieceList), 34);
  EXPECT_EQ(SumQuantityExceptTwins(gListe.OrderPieceList), 100 - 34);
  EXPECT_TRUE(ui::Scripted().shown.empty());
  EXPECT_EQ(FaultText(CheckSolution(order)), "");
}

TEST_F(StandardEngine, AStopBeforeTheChoiceLeavesThePanelEmpty) {
  AddOrderPiece({1, 1, 300, 200, 2});
  TPlanNode* panel = AddStockPanel(9, 1, 1000, 500, 1);
  gOtzVal.StopRequested = true;
  EXPECT_FALSE(CutPanelStd(panel));
  EXPECT_EQ(gListe.PlacedPieceList, nullptr);
  EXPECT_EQ(gListe.CutList, nullptr);
  EXPECT_EQ(panel->Qty, 1);
  EXPECT_EQ(gOtzVal.IterationCounter, 3);
}

TEST_F(StandardEngine, TheTimeLimitEndsTheRunWithItsMessage) {
  gSysParams.MaxMinutes = 1;
  PrepareOtzRun(1);
  gOtzVal.RunStartTime = RunClockDays();
  ui::Scripted().onProcessEvents = [&] { clock_.Advance(25000); };
  const std::vector<OrderedPiece> order = ManySmallRows(300);
  for (const OrderedPiece& p : order) AddOrderPiece(p);
  AddStockPanel(9, 1, 2000, 1000, 500);

  RunStandardOtz();

  // Every report finds 25 more seconds gone. At step 34 (102 units) the
  // rate is 4 a second, so the next comes at 106 (step 36, 50 s, rate 2),
  // then at 110 (step 37, 75 s): over the minute, that step still places
  // its strip and ends the run.
  EXPECT_TRUE(gOtzVal.StopRequested);
  EXPECT_TRUE(gOtzVal.TimeLimitReached);
  EXPECT_EQ(gOtzVal.IterationCounter, 111);
  EXPECT_NEAR(gOtzVal.RunStartTime, 75.0 / 86400, 1e-9);
  EXPECT_EQ(CountNodes(gListe.PlacedPieceList), 37);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"Raggiunto il tempo massimo di elaborazione 00:01:00"}));
  EXPECT_EQ(FaultText(CheckSolution(order)), "");
}

// ---- Whole runs -------------------------------------------------------------

struct Instance {
  std::vector<OrderedPiece> order;
  std::vector<test::StockedPanel> stock;
};

// A random order and stock: one to three materials, several stock sizes
// with trims taken off, pieces longer than the kerf. Drawn from a generator
// of its own: the engine's reseeds at every run.
Instance RandomInstance(RandomGenerator& g, bool bar, TDim kerf) {
  Instance in;
  const int materials = 1 + static_cast<int>(g.Below(3));
  const TDim trimL = g.Below(3) == 0 ? g.Below(20) : 0;
  const TDim trimR = g.Below(3) == 0 ? g.Below(20) : 0;
  const TDim trimT = g.Below(3) == 0 ? g.Below(20) : 0;
  const TDim trimB = g.Below(3) == 0 ? g.Below(20) : 0;
  std::int64_t id = 1;
  for (int m = 1; m <= materials; ++m) {
    const int sizes = 1 + static_cast<int>(g.Below(3));
    for (int s = 0; s < sizes; ++s) {
      const TDim l = 600 + g.Below(2400) - trimL - trimR;
      const TDim w = bar ? 1000 : 400 + g.Below(1400) - trimT - trimB;
      in.stock.push_back({id++, m, l, w, 1 + g.Below(4)});
    }
  }
  const int rows = 1 + static_cast<int>(g.Below(25));
  for (int r = 1; r <= rows; ++r) {
    const TDim l = kerf + 1 + g.Below(g.Below(4) == 0 ? 2000 : 700);
    const TDim w = bar ? 1000 : kerf + 1 + g.Below(g.Below(4) == 0 ? 1200 : 500);
    in.order.push_back({r, 1 + g.Below(materials), l, w, 1 + g.Below(g.Below(3) == 0 ? 30 : 6), g.Below(2) == 0});
  }
  return in;
}

void Load(const Instance& in) {
  for (const OrderedPiece& p : in.order) AddOrderPiece(p, p.Id % 3);
  for (const test::StockedPanel& s : in.stock) AddStockPanel(s.Id, s.MatId, s.NetL, s.NetW, s.Qty);
}

TEST_F(StandardEngine, RandomRunsGiveSoundPlans) {
  RandomGenerator g;
  int placedAny = 0;
  for (int i = 0; i < 600; ++i) {
    g.Seed(static_cast<std::uint64_t>(i));
    const bool bar = i % 3 == 2;
    gGlobal.LinearMode = bar;
    gGlobal.PanelMode = !bar;
    const TDim kerf = g.Below(4) == 0 ? 0 : g.Below(7);
    gSysParams.CutPriority = static_cast<std::int32_t>(g.Below(3));
    gSysParams.RandomPieceOrder = g.Below(2) == 0;
    gSysParams.RandomPanelUse = g.Below(2) == 0;
    const bool limited = g.Below(5) == 0;
    SetFixedRandomSeed(static_cast<std::uint64_t>(i) + 1);
    Prepare(kerf, limited ? 300 + g.Below(1500) : 0, limited ? 200 + g.Below(800) : 0);
    gOtzVal.RunRandomPieceOrder = g.Below(2) == 0;
    gOtzVal.RunRandomStripCounts = g.Below(2) == 0;
    gOtzVal.RunRandomBestPiece = g.Below(2) == 0;
    const Instance in = RandomInstance(g, bar, kerf);
    Load(in);

    RunStandardOtz();

    const std::vector<std::string> faults = CheckSolution(in.order, in.stock);
    ASSERT_TRUE(faults.empty()) << "instance " << i << "\n" << FaultText(faults);
    if (gListe.PlacedPieceList) ++placedAny;
  }
  EXPECT_GT(placedAny, 500);
}

TEST_F(StandardEngine, TheSameSeedGivesTheSameRun) {
  gSysParams.RandomPieceOrder = true;
  gSysParams.RandomPanelUse = true;
  RandomGenerator g;
  g.Seed(3);
  const Instance in = RandomInstance(g, false, 4);
  SetFixedRandomSeed(99);
  const auto run = [&] {
    Prepare(4);  // seeds the generator again
    gOtzVal.RunRandomStripCounts = true;
    gOtzVal.RunRandomBestPiece = true;
    Load(in);
    RunStandardOtz();
    return Dump();
  };
  const std::vector<NodeFields> first = run();
  EXPECT_GT(CountNodes(gListe.PlacedPieceList), 0);
  EXPECT_EQ(run(), first);

  // Another seed cuts differently.
  SetFixedRandomSeed(100);
  EXPECT_NE(run(), first);
}

// A run keeps the pieces in a table of its own and indexes the free panels;
// the steps made one at a time, each on the lists alone, must cut the very
// same plans, draw for draw.
TEST_F(StandardEngine, AWholeRunCutsAsItsStepsMadeOneByOne) {
  const auto hasSize = [](const TPlanNode& n) { return n.L > 0 && n.W > 0 && n.NetL > 0 && n.NetW > 0; };
  RandomGenerator g;
  for (int i = 0; i < 150; ++i) {
    g.Seed(static_cast<std::uint64_t>(i) + 7000);
    const bool bar = i % 4 == 3;
    gGlobal.LinearMode = bar;
    gGlobal.PanelMode = !bar;
    const TDim kerf = g.Below(6);
    gSysParams.CutPriority = static_cast<std::int32_t>(g.Below(3));
    gSysParams.RandomPieceOrder = g.Below(2) == 0;
    gSysParams.RandomPanelUse = g.Below(2) == 0;
    gSysParams.TolEnabled = g.Below(3) == 0;
    gSysParams.TolProduceMin = g.Below(2) == 0;
    const bool limited = g.Below(5) == 0;
    const TDim maxW = limited ? 300 + g.Below(1500) : 0;
    const TDim maxH = limited ? 200 + g.Below(800) : 0;
    const bool stripCounts = g.Below(4) != 0;
    const bool bestPiece = g.Below(4) != 0;
    const Instance in = RandomInstance(g, bar, kerf);
    const auto run = [&](bool whole) {
      SetFixedRandomSeed(static_cast<std::uint64_t>(i) + 1);
      Prepare(kerf, maxW, maxH);
      gOtzVal.RunRandomStripCounts = stripCounts;
      gOtzVal.RunRandomBestPiece = bestPiece;
      Load(in);
      for (TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) {
        n->ExtraQty = n->Qty / 3;
        n->X = 11;  // left from before the run: the first step clears them
        n->Y = 12;
        n->PlanKey = 13;
      }
      if (whole) {
        RunStandardOtz();
      } else {
        TPlanNode* piece = GetNextPieceToPlace();
        while (piece) {
          TPlanNode* panel = hasSize(*piece) ? TakeStockPanel(piece->MatId, piece->L, piece->W) : nullptr;
          if (!panel) {
            piece->SortKey = -1;
          } else if (!CutPanelStd(panel)) {
            panel->SortKey = -1;
          }
          piece = GetNextPieceToPlace();
        }
      }
      return std::make_pair(Dump(), Rng().Next());
    };
    const auto stepByStep = run(false);
    ASSERT_EQ(run(true), stepByStep) << "instance " << i;
  }
  gSysParams.TolEnabled = false;
}

// The counts made random draw from the nearest whole number to 1.5 n, a half
// going to the even one, as the rounding of the floating-point unit does.
TEST_F(StandardEngine, RandomizeCountRoundsOneAndAHalfTimesTheCountToEven) {
  std::vector<std::int64_t> counts;
  for (std::int64_t n = 2; n <= 3000; ++n) counts.push_back(n);
  for (const std::int64_t n : {std::int64_t{1} << 40, (std::int64_t{1} << 40) + 1, (std::int64_t{1} << 52) - 1,
                               std::int64_t{1} << 52, (std::int64_t{1} << 53) + 3})
    counts.push_back(n);
  for (const std::int64_t n : counts) {
    RandomGenerator expected = Rng();
    const auto range = static_cast<std::int64_t>(std::nearbyint(1.5 * static_cast<double>(n)));
    const std::int64_t draw = std::clamp<std::int64_t>(expected.Below(range), 1, n);
    ASSERT_EQ(RandomizeCount(n), draw) << n;
    ASSERT_EQ(Rng().Next(), expected.Next()) << "one draw per count, n " << n;
  }
}

// After one iteration the pool holds every node the next identical one needs:
// rebuilding the lists and running again allocates nothing.
TEST_F(StandardEngine, ARunInTheSteadyStateAllocatesNoNodes) {
  gSysParams.RandomPieceOrder = true;
  gSysParams.RandomPanelUse = true;
  SetFixedRandomSeed(5);
  Instance in;
  for (int r = 1; r <= 40; ++r) in.order.push_back({r, 1, 50 + r * 13 % 400, 40 + r * 29 % 300, 1 + r % 9, r % 2 == 0});
  in.stock.push_back({1, 1, 2800, 2070, 100});

  std::int64_t blocks = 0;
  std::int64_t live = 0;
  for (int iteration = 0; iteration < 3; ++iteration) {
    Prepare(3);
    gOtzVal.RunRandomStripCounts = true;
    Load(in);
    RunStandardOtz();
    if (iteration == 0) {
      blocks = PlanNodeBlocks();
      live = LivePlanNodes();
      EXPECT_GE(blocks, 2) << "enough nodes to need several blocks";
    } else {
      EXPECT_EQ(PlanNodeBlocks(), blocks);
      EXPECT_EQ(LivePlanNodes(), live);
    }
  }
  FreeSolutionLists(true);
  EXPECT_EQ(LivePlanNodes(), 0);
}

}  // namespace
}  // namespace talvem
