#include "optimisation/TgOtzMax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "AllocationCount.h"
#include "PlanChecker.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Random.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// ---- Fixture -------------------------------------------------------------------

// What the engine call's caller does before a search of the panel.
void PrepareSearch(const TPlanNode* panel) {
  InitElaborataOtz();
  InitPanelSearch(panel);
  GetMinSizesOfMaterial(gListe.OrderPieceList, gOtzMax.ElbMinL, gOtzMax.ElbMinW, gOtzMax.ElbMinArea, panel->MatId);
}

class Elaborata : public ::testing::Test {
 protected:
  void SetUp() override {
    gSysParams.RandomPieceOrder = false;
    gSysParams.RandomPanelUse = false;
    gSysParams.Kerf = 5;
    gSysParams.Coverage = 96;
    gSysParams.MaxMinutes = 300;
    gSysParams.MaxTrials = 3000;
    SetFixedRandomSeed(2024);
    SetClock(&clock_);
    ui::Scripted().onProcessEvents = [this] { clock_.Advance(pumpMs_); };
    PrepareOtzRun(1);
    AccumulateIterations();
    gOtzVal.IterationCounter = 0;
    gOtzVal.RunStartTime = RunClockDays();
    gOtzVal.RunOtzKind = 1;
  }
  void TearDown() override {
    FreeSolutionLists(true);
    ui::Scripted().onProcessEvents = nullptr;
    SetClock(nullptr);
  }
  // The fixture's clock and pump again, after a test ran on a clock of its own.
  void RestoreClock() {
    SetClock(&clock_);
    ui::Scripted().onProcessEvents = [this] { clock_.Advance(pumpMs_); };
  }

  // Sizes are given net of the kerf; the nodes carry one kerf more.
  static TPlanNode* Piece(std::int64_t id, TDim netL, TDim netW, std::int64_t qty, std::int64_t mat = 1) {
    const TDim k = gSysParams.Kerf;
    return AddNode(gListe.OrderPieceList, kSortPieces, netL + k, netW + k, id, qty, 0, 0, 0, mat, 0, 0, 0);
  }
  // A piece that may be rotated, with its twin, as the engine input gets it.
  static TPlanNode* RotatablePiece(std::int64_t id, TDim netL, TDim netW, std::int64_t qty, std::int64_t mat = 1) {
    TPlanNode* p = Piece(id, netL, netW, qty, mat);
    const TDim k = gSysParams.Kerf;
    TPlanNode* t = AddNode(gListe.OrderPieceList, kSortPieces, netW + k, netL + k, -id, qty, 0, 0, 0, mat, 0, 0, 0);
    p->TwinState = 1;
    p->Twin = t;
    t->TwinState = 2;
    t->Twin = p;
    return p;
  }
  static TPlanNode* Panel(std::int64_t id, TDim netL, TDim netW, std::int64_t qty, std::int64_t mat = 1,
                          std::int64_t mode = kSortPanels) {
    const TDim k = gSysParams.Kerf;
    return AddNode(gListe.FreePanelList, mode, netL + k, netW + k, id, qty, 0, 0, 0, mat, 0, 0, 0);
  }
  FakeClock clock_;
  std::int64_t pumpMs_ = 1000;
};

struct NodeView {
  TDim x, y, l, w;
  std::int64_t itemId, planKey;
  bool operator==(const NodeView&) const = default;
};
std::ostream& operator<<(std::ostream& os, const NodeView& v) {
  return os << "{(" << v.x << "," << v.y << ") " << v.l << "x" << v.w << " id " << v.itemId << " plan " << v.planKey
            << "}";
}

std::vector<NodeView> View(const TPlanNode* list) {
  std::vector<NodeView> r;
  for (const TPlanNode* n = list; n; n = n->Next) r.push_back({n->X, n->Y, n->L, n->W, n->ItemId, n->PlanKey});
  return r;
}

std::int64_t Count(const TPlanNode* list) {
  std::int64_t c = 0;
  for (; list; list = list->Next) ++c;
  return c;
}

// ---- Search of one panel, worked by hand ----------------------------------------
//
// Kerf 5, coverage 96 %. Panel net 1000 x 500 (L 1005, W 505), id 100. Piece 1
// net 400 x 300 (405 x 305), piece 2 net 300 x 200 (305 x 205), one each; piece 1
// stands first (larger area). Usable area 500000, target 480000, the material
// holds 180000: no random cut order. Smallest sizes 305, 205, area 62525.

class TwoPieces : public Elaborata {
 protected:
  void SetUp() override {
    Elaborata::SetUp();
    Piece(1, 400, 300, 1);
    Piece(2, 300, 200, 1);
    panel_ = Panel(100, 1000, 500, 1);
  }
  TPlanNode* panel_ = nullptr;
};

// No cut priority: the cross cut first. Root: piece 1, "v": its column above it,
// 405 x 200, is below the smallest width: a leaf at 120000 (improvement).
// Beside it 600 x 505: piece 1 is used, piece 2 goes in, "v": above it 305 x 300
// holds nothing left, a leaf at 180000 = all of the material: the panel stops.
// Every later pair returns at once; the nodes keep the latest values, and on a
// tie the long cut's (stale) pattern wins. Four nodes in all.
TEST_F(TwoPieces, CrossCutFirstWithoutPriority) {
  PrepareSearch(panel_);
  std::string out = "unchanged";
  bool report = true;
  const std::int64_t area = FillRectElb(out, "|", report, 1, 1005, 505, 0);
  EXPECT_EQ(gOtzMax.ElbBestArea, 180000);
  EXPECT_EQ(gOtzMax.ElbBestHistory, "|1|v|f|2|v|f|");
  EXPECT_TRUE(gOtzMax.StopPanel);
  EXPECT_EQ(gOtzVal.IterationCounter, 4);
  EXPECT_DOUBLE_EQ(gOtzMax.ElbLastImproveCount, 4);
  // The root ends with piece 2 in its corner, whose pairs both came back at
  // once with 60000; the tie keeps the long cut's pattern: the root's own.
  EXPECT_EQ(area, 60000);
  EXPECT_EQ(out, "|");
  EXPECT_FALSE(report);
}

// Priority to the long cut: piece 1, "o": the rest of its row 600 x 305 takes
// piece 2, "o": the rest of that row 295 x 205 is shorter than the smallest
// length, a leaf at 180000. Three nodes.
TEST_F(TwoPieces, LongCutFirstWithPriorityOne) {
  gSysParams.CutPriority = 1;
  PrepareSearch(panel_);
  std::string out;
  bool report = false;
  const std::int64_t area = FillRectElb(out, "|", report, 1, 1005, 505, 0);
  EXPECT_EQ(gOtzMax.ElbBestArea, 180000);
  EXPECT_EQ(gOtzMax.ElbBestHistory, "|1|o|2|o|f|");
  EXPECT_EQ(gOtzVal.IterationCounter, 3);
  EXPECT_EQ(area, 60000);
  EXPECT_EQ(out, "|1|o|2|o|f|");
}

// The same panel through the engine: positions, cuts (each two kerfs wide,
// placed one kerf before the coordinate given) and the free rectangles.
TEST_F(TwoPieces, EngineCutsThePanelCrossCutFirst) {
  RunElaborataOtz(300000);
  EXPECT_EQ(gOtzVal.IterationCounter, 4);
  EXPECT_EQ(gListe.OrderPieceList, nullptr);
  EXPECT_EQ(View(gListe.PlacedPieceList), (std::vector<NodeView>{{405, 0, 305, 205, 2, 1}, {0, 0, 405, 305, 1, 1}}));
  EXPECT_EQ(View(gListe.CutList), (std::vector<NodeView>{{405, 200, 305, 10, 100, 1},
                                                         {705, 0, 10, 505, 100, 1},
                                                         {0, 300, 405, 10, 100, 1},
                                                         {400, 0, 10, 505, 100, 1}}));
  EXPECT_EQ(View(gListe.ScrapList), (std::vector<NodeView>{{710, 0, 295, 505, 100, 1},
                                                           {405, 205, 305, 300, 100, 1},
                                                           {0, 305, 405, 200, 100, 1}}));
  EXPECT_EQ(View(gListe.UsedPanelList), (std::vector<NodeView>{{0, 0, 1005, 505, 100, 1}}));
  EXPECT_EQ(panel_->Qty, 0);
  EXPECT_EQ(gListe.FreePanelList, panel_);
  EXPECT_EQ(gOtzMax.ElbPanelCount, 1);
}

TEST_F(TwoPieces, EngineCutsThePanelLongCutFirst) {
  gSysParams.CutPriority = 1;
  RunElaborataOtz(300000);
  EXPECT_EQ(View(gListe.PlacedPieceList), (std::vector<NodeView>{{405, 0, 305, 205, 2, 1}, {0, 0, 405, 305, 1, 1}}));
  EXPECT_EQ(View(gListe.CutList), (std::vector<NodeView>{{405, 200, 600, 10, 100, 1},
                                                         {705, 0, 10, 205, 100, 1},
                                                         {0, 300, 1005, 10, 100, 1},
                                                         {400, 0, 10, 305, 100, 1}}));
  EXPECT_EQ(View(gListe.ScrapList), (std::vector<NodeView>{{0, 305, 1005, 200, 100, 1},
                                                           {405, 205, 600, 100, 100, 1},
                                                           {710, 0, 295, 205, 100, 1}}));
}

// ---- Search details ----------------------------------------------------------

TEST_F(Elaborata, OnePieceOnThePanelStopsAtItsFirstLeaf) {
  struct Case {
    std::int32_t priority;
    std::string history;
  };
  for (const Case& c : {Case{0, "|7|v|f|"}, Case{1, "|7|o|f|"}, Case{2, "|7|v|f|"}}) {
    FreeSolutionLists(true);
    gSysParams.CutPriority = c.priority;
    Piece(7, 300, 200, 1);
    TPlanNode* panel = Panel(1, 1000, 500, 1);
    PrepareSearch(panel);
    gOtzVal.IterationCounter = 0;
    std::string out;
    bool report = false;
    FillRectElb(out, "|", report, 1, panel->L, panel->W, 0);
    EXPECT_EQ(gOtzMax.ElbBestArea, 60000) << c.priority;
    EXPECT_EQ(gOtzMax.ElbBestHistory, c.history) << c.priority;
    EXPECT_EQ(gOtzVal.IterationCounter, 2) << c.priority;
  }
}

TEST_F(Elaborata, APieceAndItsRotatedCopyArePlacedAtMostAsOftenAsOrdered) {
  TPlanNode* p = RotatablePiece(4, 300, 200, 2);
  EXPECT_TRUE(IsPieceLeftInHistory(p, "|"));
  EXPECT_TRUE(IsPieceLeftInHistory(p, "|4|o|f|"));
  EXPECT_TRUE(IsPieceLeftInHistory(p->Twin, "|-4|v|f|"));
  EXPECT_FALSE(IsPieceLeftInHistory(p, "|4|o|-4|v|f|"));
  EXPECT_FALSE(IsPieceLeftInHistory(p->Twin, "|4|o|-4|v|f|"));
  EXPECT_FALSE(IsPieceLeftInHistory(p, "|-4|o|f|-4|v|"));
  // Other ids that merely contain the digits do not count.
  EXPECT_TRUE(IsPieceLeftInHistory(p, "|14|o|41|v|-44|o|f|"));

  // The search keeps to it: on a large panel the pair lies there twice.
  TPlanNode* panel = Panel(1, 3000, 3000, 1);
  PrepareSearch(panel);
  std::string out;
  bool report = false;
  FillRectElb(out, "|", report, 1, panel->L, panel->W, 0);
  EXPECT_EQ(gOtzMax.ElbBestArea, 120000);
  EXPECT_FALSE(IsPieceLeftInHistory(p, gOtzMax.ElbBestHistory));
}

TEST_F(Elaborata, AGivenHistoryCountsTheUsesAlreadyMade) {
  Piece(3, 100, 100, 2);
  TPlanNode* panel = Panel(1, 1000, 500, 1);
  PrepareSearch(panel);
  std::string out;
  bool report = false;
  // One of the two is used on the path already: one more fits.
  const std::int64_t area = FillRectElb(out, "|3|o|", report, 1, 305, 305, 10000);
  EXPECT_EQ(gOtzMax.ElbBestArea, 20000);
  EXPECT_EQ(gOtzMax.ElbBestHistory, "|3|o|3|v|f|");
  EXPECT_EQ(area, 20000);
  EXPECT_EQ(out, "|3|o|");
}

TEST_F(Elaborata, AStoppedSearchLeavesTheHistoryAlone) {
  Piece(3, 100, 100, 2);
  TPlanNode* panel = Panel(1, 1000, 500, 1);
  PrepareSearch(panel);
  gOtzMax.StopPanel = true;
  std::string out = "as before";
  bool report = false;
  EXPECT_EQ(FillRectElb(out, "|", report, 1, 5, 500, 77), 77);
  EXPECT_EQ(out, "as before");
  EXPECT_TRUE(report);  // no longer than one kerf
  EXPECT_EQ(gOtzVal.IterationCounter, 0);
}

TEST_F(Elaborata, KerfSizedRectanglesAreReported) {
  struct Case {
    TDim l, w;
    bool report;
  };
  gOtzMax.StopPanel = true;
  for (const Case& c : {Case{5, 100, true}, Case{6, 100, false}, Case{100, 5, false}, Case{100, 4, true}}) {
    std::string out;
    bool report = !c.report;
    FillRectElb(out, "|", report, 1, c.l, c.w, 0);
    EXPECT_EQ(report, c.report) << c.l << "x" << c.w;
  }
}

TEST_F(Elaborata, BothFirstCutsTooLongYieldNoPattern) {
  Piece(1, 300, 200, 1);
  TPlanNode* panel = Panel(9, 1000, 500, 1);
  gOtzVal.UsableMaxX = 900;
  gOtzVal.UsableMaxY = 400;
  RunElaborataOtz(1000);
  EXPECT_EQ(gListe.PlacedPieceList, nullptr);
  EXPECT_EQ(gListe.UsedPanelList, nullptr);
  EXPECT_EQ(View(gListe.ScrapList), (std::vector<NodeView>{{0, 0, 1005, 505, 9, 1}}));
  EXPECT_EQ(panel->Qty, 0);
  EXPECT_EQ(panel->PlanKey, 0);
  EXPECT_LT(panel->SortKey, 0);
  ASSERT_NE(gListe.OrderPieceList, nullptr);
  EXPECT_LT(gListe.OrderPieceList->SortKey, 0);  // no panel left for it
}

// With fixed trials and a budget of no nodes every rectangle is done after its
// first piece: in the two-piece panel the long cut is never tried, and the
// root keeps the pattern of its cross cut (180000) instead of the stale one.
TEST_F(TwoPieces, ABudgetOfNoNodesEndsEachRectangleAfterOnePiece) {
  gSysParams.FixMaxTrials = true;
  PrepareSearch(panel_);
  gOtzVal.EngineTrialLimit = 0;
  std::string out;
  bool report = false;
  const std::int64_t area = FillRectElb(out, "|", report, 1, 1005, 505, 0);
  EXPECT_EQ(area, 180000);
  EXPECT_EQ(out, "|1|v|f|2|v|f|");
  EXPECT_EQ(gOtzMax.ElbBestHistory, "|1|v|f|2|v|f|");
  EXPECT_EQ(gOtzVal.IterationCounter, 4);
  EXPECT_TRUE(report);
}

// Kerf 0, coverage 100, cross cut first by priority, cuts across at most 50
// long. Panel 100 x 100; pieces 2 (60 x 60), 1 (40 x 60) and 3 (30 x 40, three
// of them), in this order. Piece 2 goes in the corner with the long cut
// first; the rest of its row, 40 x 60, takes piece 1 exactly, which leaves no
// cut order: the row is a leaf (3600, kept). Above, 100 x 40 takes the three
// pieces 3 side by side, cross cut first each time: 7200. The branches of
// piece 1 and of piece 3 at the root find no more; the root's last pattern is
// the one of piece 3. 23 nodes.
TEST_F(Elaborata, ARectangleWhereNoPieceCanBeCutIsALeaf) {
  gSysParams.Kerf = 0;
  gSysParams.Coverage = 100;
  gSysParams.CutPriority = 2;
  gSysParams.MaxCutHeight = 50;
  PrepareOtzRun(1);
  Piece(1, 40, 60, 1);
  Piece(2, 60, 60, 1);
  Piece(3, 30, 40, 3);
  TPlanNode* panel = Panel(50, 100, 100, 1);
  PrepareSearch(panel);
  std::string out;
  bool report = false;
  EXPECT_EQ(FillRectElb(out, "|", report, 1, 100, 100, 0), 3600);
  EXPECT_EQ(out, "|3|o|3|v|f|3|v|f|f|f|");
  EXPECT_EQ(gOtzMax.ElbBestArea, 7200);
  EXPECT_EQ(gOtzMax.ElbBestHistory, "|2|o|f|3|v|f|3|v|f|3|v|f|");
  EXPECT_EQ(gOtzVal.IterationCounter, 23);
  EXPECT_DOUBLE_EQ(gOtzMax.ElbLastImproveCount, 8);

  // Replayed, every piece lies in the rectangle it was searched in.
  gOtzVal.IterationCounter = 0;
  RunElaborataOtz(300000);
  EXPECT_EQ(View(gListe.PlacedPieceList), (std::vector<NodeView>{{60, 60, 30, 40, 3, 1},
                                                                 {30, 60, 30, 40, 3, 1},
                                                                 {0, 60, 30, 40, 3, 1},
                                                                 {0, 0, 60, 60, 2, 1}}));
  EXPECT_EQ(View(gListe.ScrapList), (std::vector<NodeView>{{90, 60, 10, 40, 50, 1},
                                                           {60, 100, 30, 0, 50, 1},
                                                           {30, 100, 30, 0, 50, 1},
                                                           {0, 100, 30, 0, 50, 1},
                                                           {60, 0, 40, 60, 50, 1}}));
  // Five cuts: the three pieces 3 reach the panel's top (60 + 40), where
  // nothing is left to cut.
  EXPECT_EQ(Count(gListe.CutList), 5);
  ASSERT_NE(gListe.OrderPieceList, nullptr);
  EXPECT_EQ(gListe.OrderPieceList->ItemId, 1);
  EXPECT_EQ(gListe.OrderPieceList->Next, nullptr);
}

// ---- Decoding ------------------------------------------------------------------

TEST_F(Elaborata, TakeHistoryIntReadsIdsAndLeaves) {
  std::string h = "12|o|-7|v|f|";
  EXPECT_EQ(TakeHistoryInt(h), 12);
  EXPECT_EQ(h, "o|-7|v|f|");
  EXPECT_EQ(TakeHistoryInt(h), 0);
  EXPECT_EQ(TakeHistoryInt(h), -7);
  EXPECT_EQ(TakeHistoryInt(h), 0);
  EXPECT_EQ(TakeHistoryInt(h), 0);
  EXPECT_EQ(h, "");
  EXPECT_EQ(TakeHistoryInt(h), 0);
}

// One piece, the long cut first, two leaves, on a fresh panel.
TEST_F(Elaborata, AGivenHistoryIsDecodedAndBooked) {
  Piece(5, 300, 200, 2);
  TPlanNode* panel = Panel(8, 1000, 500, 1);
  EXPECT_TRUE(CutPanelElb(panel, "|5|o|f|f|"));
  EXPECT_EQ(View(gListe.PlacedPieceList), (std::vector<NodeView>{{0, 0, 305, 205, 5, 1}}));
  EXPECT_EQ(View(gListe.CutList),
            (std::vector<NodeView>{{0, 200, 1005, 10, 8, 1}, {300, 0, 10, 205, 8, 1}}));
  EXPECT_EQ(View(gListe.ScrapList),
            (std::vector<NodeView>{{0, 205, 1005, 300, 8, 1}, {305, 0, 700, 205, 8, 1}}));
  EXPECT_EQ(View(gListe.UsedPanelList), (std::vector<NodeView>{{0, 0, 1005, 505, 8, 1}}));
  EXPECT_EQ(gListe.OrderPieceList->Qty, 1);
  EXPECT_EQ(panel->Qty, 0);
}

// Cuts that would lie beyond the usable area are not recorded; a history that
// stops early leaves scrap; a rotated piece is placed under its row's id.
TEST_F(Elaborata, DecodingKeepsCutsInsideThePanel) {
  TPlanNode* p = RotatablePiece(6, 1000, 200, 1);
  TPlanNode* panel = Panel(8, 1000, 1000, 1);
  panel->PlanKey = 4;
  std::string h = "-6|v|";
  DecodeHistory(panel, h, panel->L, panel->W, 0, 0);
  // Rotated: 205 x 1005. Cross cut at 205, long cut at 1005 > net 1000: none.
  EXPECT_EQ(View(gListe.PlacedPieceList), (std::vector<NodeView>{{0, 0, 205, 1005, 6, 4}}));
  EXPECT_EQ(View(gListe.CutList), (std::vector<NodeView>{{200, 0, 10, 1005, 8, 4}}));
  EXPECT_EQ(View(gListe.ScrapList),
            (std::vector<NodeView>{{205, 0, 800, 1005, 8, 4}, {0, 1005, 205, 0, 8, 4}}));
  EXPECT_EQ(p->Qty, 0);
  EXPECT_EQ(p->Twin->Qty, 0);
  EXPECT_EQ(h, "");
}

// A cut along a far side of a piece takes only what lies between the piece
// and that side of its rectangle: a whole blade where there is room, less
// where less is left (the cut or edge beyond bounds it), nothing where the
// piece reaches the side, whose cut is already there. Kerf 5, panel net
// 1000 x 500. So the plan's parts tile it once: no cut over another, no
// sliver left out.
TEST_F(Elaborata, EachCutTakesOnlyWhatLiesBesideItsPiece) {
  struct Case {
    const char* name;
    TDim piece2W;  // net height of piece 2, in the 205 high row right of piece 1
    std::vector<NodeView> cuts;
  };
  const Case cases[] = {
      // Piece 2 stops 3 short of the row's side: its long cut is 3 thick,
      // up to piece 1's long cut.
      {"less than a blade left",
       197,
       {{305, 197, 700, 8, 8, 1}, {605, 0, 10, 202, 8, 1}, {0, 200, 1005, 10, 8, 1}, {300, 0, 10, 205, 8, 1}}},
      // Piece 2 fills the row's height: piece 1's long cut bounds it.
      {"piece reaches the side",
       200,
       {{605, 0, 10, 205, 8, 1}, {0, 200, 1005, 10, 8, 1}, {300, 0, 10, 205, 8, 1}}},
      {"whole blade", 150,
       {{305, 150, 700, 10, 8, 1}, {605, 0, 10, 155, 8, 1}, {0, 200, 1005, 10, 8, 1}, {300, 0, 10, 205, 8, 1}}},
  };
  for (const Case& c : cases) {
    FreeSolutionLists(true);
    gOtzVal.PlanKeyCounter = 0;
    Piece(1, 300, 200, 1);
    Piece(2, 300, c.piece2W, 1);
    TPlanNode* panel = Panel(8, 1000, 500, 1);
    EXPECT_TRUE(CutPanelElb(panel, "|1|o|2|o|f|f|f|")) << c.name;
    EXPECT_EQ(View(gListe.CutList), c.cuts) << c.name;
    test::LayoutAllowances allow;
    allow.EmptyScrap = true;
    EXPECT_EQ(test::FaultText(test::CheckPlanLayout(allow)), "") << c.name;
  }
}

// A piece less than a blade short of the panel's far end: the cut that frees
// it takes the sliver left, which is then neither lost nor a whole blade
// beyond the edge. As in a bar of 1000 whose pieces and cuts leave 3.
TEST_F(Elaborata, TheSliverAtThePanelsEndIsCut) {
  Piece(1, 997, 500, 1);
  TPlanNode* panel = Panel(8, 1000, 500, 1);
  EXPECT_TRUE(CutPanelElb(panel, "|1|v|f|f|"));
  EXPECT_EQ(View(gListe.CutList), (std::vector<NodeView>{{997, 0, 8, 505, 8, 1}}));
  test::LayoutAllowances allow;
  allow.EmptyScrap = true;
  EXPECT_EQ(test::FaultText(test::CheckPlanLayout(allow)), "");
  EXPECT_EQ(SumPlanArea(gListe.PlacedPieceList, 1) + SumPlanArea(gListe.CutList, 1), 1000 * 500);
}

TEST_F(Elaborata, AnUnknownTokenEndsTheRectangle) {
  Piece(5, 300, 200, 1);
  TPlanNode* panel = Panel(8, 1000, 500, 1);
  std::string h = "5|x|f|";
  DecodeHistory(panel, h, panel->L, panel->W, 0, 0);
  EXPECT_EQ(Count(gListe.PlacedPieceList), 1);
  EXPECT_EQ(gListe.CutList, nullptr);
  EXPECT_EQ(gListe.ScrapList, nullptr);
  EXPECT_EQ(h, "f|");
}

// ---- Panel choice ----------------------------------------------------------------

TEST_F(Elaborata, KindOneTakesTheFirstPanelThatFits) {
  Piece(1, 300, 200, 1);
  Panel(10, 2000, 1000, 1);
  TPlanNode* small = Panel(11, 500, 500, 1);
  Panel(12, 200, 200, 1);  // too small: the only other candidate is the large one
  std::string h = "x";
  EXPECT_EQ(ChoosePanelElb(h, 1, 305, 205), small);
  EXPECT_EQ(h, "");
}

class KindTwo : public Elaborata {
 protected:
  void SetUp() override {
    Elaborata::SetUp();
    gSysParams.Kerf = 0;
    gOtzVal.RunOtzKind = 2;
    Piece(1, 10, 10, 1);
    // Searched in the order of their keys; wastes 50, 30 and 30.
    Panel(21, 15, 10, 1, 1, 300);
    gListe.NodeRemnantMark = true;
    second_ = Panel(22, 13, 10, 5, 1, 200);
    gListe.NodeRemnantMark = false;
    Panel(23, 10, 13, 1, 1, 100);
  }
  TPlanNode* second_ = nullptr;
};

TEST_F(KindTwo, TheLeastWasteWinsAndOneUnitIsSplitOff) {
  InitElaborataOtz();
  std::string h;
  TPlanNode* chosen = ChoosePanelElb(h, 1, 10, 10);
  ASSERT_NE(chosen, nullptr);
  EXPECT_NE(chosen, second_);
  EXPECT_EQ(chosen->ItemId, 22);
  EXPECT_EQ(chosen->Qty, 1);
  EXPECT_TRUE(chosen->RemnantMark);
  EXPECT_EQ(second_->Qty, 4);
  EXPECT_EQ(h, "|1|v|f|");
  EXPECT_EQ(gOtzMax.ElbPanelCount, 3);

  EXPECT_TRUE(CutPanelElb(chosen, h));
  ASSERT_NE(gListe.UsedPanelList, nullptr);
  EXPECT_EQ(gListe.UsedPanelList->ItemId, 22);
  EXPECT_TRUE(gListe.UsedPanelList->RemnantMark);
}

TEST_F(KindTwo, ACandidateThatReachesTheTargetEndsTheWalk) {
  gSysParams.Coverage = 30;  // 15 x 10 x 0.3 = 45 <= 100 placed
  InitElaborataOtz();
  std::string h;
  TPlanNode* chosen = ChoosePanelElb(h, 1, 10, 10);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->ItemId, 21);
  EXPECT_EQ(gOtzMax.ElbPanelCount, 1);
}

// In fine units a panel's waste is far above 2147483647 square units.
TEST_F(Elaborata, LargePanelsInFineUnitsAreChosen) {
  gSysParams.Kerf = 500;
  gOtzVal.RunOtzKind = 2;
  PrepareOtzRun(1);
  Piece(1, 60000, 40000, 1);
  Panel(31, 300000, 207000, 1);
  Panel(30, 280000, 207000, 1);
  RunElaborataOtz(300000);
  ASSERT_NE(gListe.UsedPanelList, nullptr);
  EXPECT_EQ(gListe.UsedPanelList->ItemId, 30);
  EXPECT_EQ(Count(gListe.PlacedPieceList), 1);
  EXPECT_EQ(gListe.OrderPieceList, nullptr);
}

// ---- Engine loop ----------------------------------------------------------------

TEST_F(Elaborata, CoverageIsClampedAndTheTraceFileDeleted) {
  test::TempFolder folder;
  gFolders.DataFolder = folder.Path();
  WriteTextLines(folder.File("VisDebug.dat"), {"x"});
  for (const auto& [given, kept] : {std::pair{10.0, 30.0}, std::pair{120.0, 100.0}, std::pair{55.5, 55.5}}) {
    gSysParams.Coverage = given;
    InitElaborataOtz();
    EXPECT_EQ(gSysParams.Coverage, kept);
    EXPECT_DOUBLE_EQ(gOtzMax.ElbCoverageFactor, kept / 100);
  }
  EXPECT_FALSE(fs::FileExists(folder.File("VisDebug.dat")));
}

TEST_F(Elaborata, TheCallsTrialBudgetIsGivenBack) {
  gOtzVal.EngineTrialLimit = 1234;
  gOtzVal.StopRequested = true;
  Piece(1, 100, 100, 1);
  Panel(1, 1000, 1000, 1);
  RunElaborataOtz(99);
  EXPECT_EQ(gOtzVal.EngineTrialLimit, 1234);
  EXPECT_FALSE(gOtzVal.StopRequested);  // cleared when the engine starts
}

TEST_F(Elaborata, APieceWithoutPanelIsExcluded) {
  TPlanNode* big = Piece(1, 2000, 100, 1);
  Piece(2, 100, 100, 1);
  Panel(1, 1000, 1000, 1);
  RunElaborataOtz(1000);
  EXPECT_EQ(gListe.OrderPieceList, big);
  EXPECT_EQ(big->Next, nullptr);
  EXPECT_LT(big->SortKey, 0);
  EXPECT_EQ(Count(gListe.PlacedPieceList), 1);
}

// A piece of no size does not fit anywhere: it stays on order, unproduced, and
// costs no panel.
TEST_F(Elaborata, APieceWithoutSizeIsLeftUnproduced) {
  gSysParams.Kerf = 0;
  TPlanNode* none = Piece(1, 0, 100, 3);
  TPlanNode* flat = Piece(2, 100, -5, 1);
  Piece(3, 100, 100, 1);
  Panel(1, 1000, 1000, 2);
  RunElaborataOtz(1000);
  EXPECT_EQ(Count(gListe.PlacedPieceList), 1);
  EXPECT_EQ(gListe.PlacedPieceList->ItemId, 3);
  EXPECT_EQ(Count(gListe.UsedPanelList), 1);
  EXPECT_EQ(Count(gListe.OrderPieceList), 2);
  EXPECT_LT(none->SortKey, 0);
  EXPECT_EQ(none->Qty, 3);
  EXPECT_LT(flat->SortKey, 0);
}

// A piece not larger than one kerf either way is a real piece: it is placed or
// stays on order.
TEST_F(Elaborata, TinyPiecesStayOnOrderUntilPlaced) {
  TPlanNode* tiny = Piece(1, 4, 3, 50);
  Panel(1, 20, 20, 1);
  RunElaborataOtz(100000);
  const std::int64_t placed = Count(gListe.PlacedPieceList);
  EXPECT_GT(placed, 0);
  EXPECT_LT(placed, 50);
  ASSERT_EQ(gListe.OrderPieceList, tiny);
  EXPECT_EQ(tiny->Qty, 50 - placed);
}

TEST_F(Elaborata, EqualPlansAreRepeatedOnIdenticalPanels) {
  gSysParams.EqualPlansPriority = true;
  Piece(1, 495, 495, 6);
  TPlanNode* row = Panel(40, 1000, 500, 3);
  RunElaborataOtz(100000);
  ASSERT_EQ(Count(gListe.UsedPanelList), 3);
  std::vector<std::int64_t> keys;
  for (const TPlanNode* u = gListe.UsedPanelList; u; u = u->Next) keys.push_back(u->PlanKey);
  EXPECT_EQ(keys, (std::vector<std::int64_t>{3, 2, 1}));
  EXPECT_EQ(row->Qty, 0);
  std::map<std::int64_t, std::vector<std::tuple<TDim, TDim, TDim, TDim>>> byPlan;
  for (const TPlanNode* p = gListe.PlacedPieceList; p; p = p->Next) {
    byPlan[p->PlanKey].emplace_back(p->X, p->Y, p->L, p->W);
  }
  ASSERT_EQ(byPlan.size(), 3u);
  for (auto& [key, pieces] : byPlan) std::sort(pieces.begin(), pieces.end());
  EXPECT_EQ(byPlan[1].size(), 2u);
  EXPECT_EQ(byPlan[2], byPlan[1]);
  EXPECT_EQ(byPlan[3], byPlan[1]);
  EXPECT_EQ(Count(gListe.ScrapList) % 3, 0);
  EXPECT_EQ(Count(gListe.CutList) % 3, 0);
  EXPECT_EQ(gListe.OrderPieceList->Qty, 0);
}

// ---- Time limit, stop and progress -------------------------------------------------

// Enough small pieces that the search goes on for many nodes.
void ManyPieces() {
  for (std::int64_t id = 1; id <= 12; ++id) {
    AddNode(gListe.OrderPieceList, kSortPieces, 80 + 7 * id, 60 + 5 * id, id, 20, 0, 0, 0, 1, 0, 0, 0);
  }
  AddNode(gListe.FreePanelList, kSortPanels, 2805, 2075, 1, 10, 0, 0, 0, 1, 0, 0, 0);
}

TEST_F(Elaborata, TheTimeLimitEndsTheRunWithItsMessage) {
  gSysParams.MaxMinutes = 1;
  gSysParams.Coverage = 100;
  PrepareOtzRun(1);
  gOtzVal.RunStartTime = RunClockDays();
  pumpMs_ = 61000;
  ManyPieces();
  RunElaborataOtz(1e9);
  EXPECT_TRUE(gOtzVal.StopRequested);
  EXPECT_TRUE(gOtzVal.TimeLimitReached);
  EXPECT_GE(gOtzVal.IterationCounter, 100);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"Raggiunto il tempo massimo di elaborazione 00:01:00"}));
  // From then on the run's start holds the time elapsed.
  EXPECT_NEAR(gOtzVal.RunStartTime * 86400000, 61000, 1);
  // The panel being searched is still cut from what was found.
  EXPECT_EQ(Count(gListe.UsedPanelList), 1);
  EXPECT_GT(Count(gListe.PlacedPieceList), 0);
}

TEST_F(Elaborata, AStopRequestEndsTheRunQuietly) {
  gSysParams.Coverage = 100;
  ManyPieces();
  ui::Scripted().onProcessEvents = [this] {
    clock_.Advance(1000);
    gOtzVal.StopRequested = true;
  };
  RunElaborataOtz(1e9);
  EXPECT_TRUE(gOtzVal.StopRequested);
  EXPECT_FALSE(gOtzVal.TimeLimitReached);
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty());
  EXPECT_EQ(Count(gListe.UsedPanelList), 1);
  EXPECT_GT(Count(gListe.PlacedPieceList), 0);
  EXPECT_NE(gListe.OrderPieceList, nullptr);
}

// The progress report comes when the counter reaches the mark and sets the next
// one a measured second ahead.
TEST_F(Elaborata, ProgressIsReportedAboutOnceASecond) {
  gSysParams.Coverage = 100;
  gColumns.PanelWord = "Pannello";
  gOtzVal.OtzStatusLine = "LINE";
  ManyPieces();
  // Each report: the counter, and the mark the report before it had set.
  std::vector<std::int64_t> counters, marks;
  std::string firstText;
  ui::Scripted().onProcessEvents = [&] {
    // The report pumps, and so does the wait window: count each report once.
    if (!counters.empty() && counters.back() == gOtzVal.IterationCounter) return;
    if (counters.size() == 1) firstText = gMessag.Message;
    counters.push_back(gOtzVal.IterationCounter);
    marks.push_back(gOtzVal.NextProgressAt);
    clock_.Advance(500);
  };
  RunElaborataOtz(2000);
  ASSERT_GE(counters.size(), 3u);
  EXPECT_EQ(marks[0], 100);
  for (std::size_t i = 0; i < counters.size(); ++i) {
    EXPECT_GE(counters[i], marks[i]);
    // Report i came half a second after the one before: the rate is the
    // counter over the time elapsed since the start.
    if (i + 1 < counters.size()) {
      const double seconds = 0.5 * static_cast<double>(i + 1);
      EXPECT_EQ(marks[i + 1], counters[i] + std::llround(static_cast<double>(counters[i]) / seconds)) << i;
    }
  }
  EXPECT_EQ(firstText.substr(0, 29), "Elb: Pannello=1   Iterazione=");
  EXPECT_NE(firstText.find("   Tempo=00:00:00\r\rLINE\r"), std::string::npos) << firstText;
}

// Without an improvement for the call's budget of nodes the panel stops (it
// is tested at the progress reports, here every 100 nodes or so).
TEST_F(Elaborata, NoImprovementForTheBudgetStopsThePanel) {
  gSysParams.Coverage = 100;
  ManyPieces();
  const TPlanNode* panel = gListe.FreePanelList;
  for (const double budget : {1000.0, 5000.0}) {
    PrepareSearch(panel);
    gOtzVal.EngineTrialLimit = budget;
    std::string out;
    bool report = false;
    FillRectElb(out, "|", report, 1, panel->L, panel->W, 0);
    EXPECT_TRUE(gOtzMax.StopPanel);
    EXPECT_FALSE(gOtzVal.StopRequested);
    EXPECT_LT(gOtzMax.ElbBestArea, gOtzMax.ElbRemainingArea);
    const double idle = static_cast<double>(gOtzVal.IterationCounter) - gOtzMax.ElbLastImproveCount;
    EXPECT_GE(idle, budget);
    EXPECT_LT(idle, budget * 1.5);
  }
}

// ---- Invariants over random instances ---------------------------------------------

struct Instance {
  bool barMode = false;
  TDim kerf = 5;
  std::int64_t kind = 1;
};

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : rng_(seed) {}
  std::int64_t Int(std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(rng_() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool Chance(int percent) { return Int(0, 99) < percent; }

 private:
  std::mt19937_64 rng_;
};

struct Built {
  std::vector<test::OrderedPiece> order;
  std::vector<test::StockedPanel> stock;
};

// Builds the engine input as the driver would: sizes plus one kerf, stock less
// its trims, a rotated twin for rotatable pieces in panel mode, bars one metre
// wide in bar mode.
Built BuildInstance(Generator& g) {
  Built b;
  const bool bar = gGlobal.LinearMode;
  const TDim trimL = g.Chance(50) ? g.Int(0, 20) : 0;
  const TDim trimW = bar ? 0 : (g.Chance(50) ? g.Int(0, 20) : 0);
  const std::int64_t materials = g.Int(1, 3);
  std::int64_t id = 1;
  for (std::int64_t m = 1; m <= materials; ++m) {
    const std::int64_t rows = g.Int(1, 3);
    for (std::int64_t r = 0; r < rows; ++r) {
      test::StockedPanel s{100 + id++, m};
      s.Qty = g.Int(1, 4);
      s.NetL = g.Int(600, 3000) - 2 * trimL;
      s.NetW = bar ? 1000 : g.Int(400, 2100) - 2 * trimW;
      b.stock.push_back(s);
      gListe.NodeRemnantMark = g.Chance(20);
      test::AddStockPanel(s.Id, s.MatId, s.NetL, s.NetW, s.Qty);
      gListe.NodeRemnantMark = false;
    }
    const std::int64_t pieces = g.Int(1, 7);
    for (std::int64_t r = 0; r < pieces; ++r) {
      test::OrderedPiece o{id++, m};
      o.Qty = g.Int(1, 6);
      o.NetL = g.Int(20, 1400);
      o.NetW = bar ? 1000 : g.Int(20, 900);
      o.Rotatable = !bar && g.Chance(40);
      b.order.push_back(o);
      test::AddOrderPiece(o, g.Int(0, 16));
    }
  }
  return b;
}

std::string Dump() {
  std::ostringstream os;
  for (const TPlanNode* list : {gListe.OrderPieceList, gListe.FreePanelList, gListe.PlacedPieceList,
                                gListe.UsedPanelList, gListe.ScrapList, gListe.CutList}) {
    for (const TPlanNode* n = list; n; n = n->Next) {
      os << n->MatId << ' ' << n->L << ' ' << n->W << ' ' << n->ItemId << ' ' << n->X << ' ' << n->Y << ' '
         << n->PlanKey << ' ' << n->Qty << ' ' << n->SortKey << ' ' << n->Colour << ' ' << n->RemnantMark << '\n';
    }
    os << "--\n";
  }
  os << gOtzVal.IterationCounter;
  return os.str();
}

// One random run: settings and instance from the seed.
Built RandomRun(std::uint64_t seed) {
  Generator g(seed);
  gGlobal.LinearMode = g.Chance(30);
  gGlobal.PanelMode = !gGlobal.LinearMode;
  gSysParams.Kerf = g.Int(0, 2) * 3;
  gSysParams.RandomPieceOrder = g.Chance(50);
  gSysParams.RandomPanelUse = g.Chance(50);
  gSysParams.CutPriority = static_cast<std::int32_t>(g.Int(0, 2));
  gSysParams.FixMaxTrials = g.Chance(30);
  gSysParams.Coverage = static_cast<double>(g.Int(60, 100));
  gSysParams.EqualPlansPriority = g.Chance(30);
  gSysParams.MaxCutWidth = g.Chance(20) ? g.Int(500, 2500) : 0;
  gSysParams.MaxCutHeight = g.Chance(20) ? g.Int(300, 2000) : 0;
  gSysParams.TolEnabled = false;
  PrepareOtzRun(1);
  SetFixedRandomSeed(seed);
  AccumulateIterations();
  gOtzVal.RunStartTime = RunClockDays();
  gOtzVal.RunOtzKind = g.Int(1, 2);
  Built b = BuildInstance(g);
  RunElaborataOtz(static_cast<double>(g.Int(200, 3000)));
  return b;
}

TEST_F(Elaborata, RandomInstancesGiveSoundPlans) {
  std::int64_t plans = 0, pieces = 0;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    ResetSolutions(true);
    const Built b = RandomRun(seed);
    const std::vector<std::string> faults = test::CheckSolution(b.order, b.stock, test::ElaborataAllowances());
    EXPECT_TRUE(faults.empty()) << "seed " << seed << "\n" << test::FaultText(faults);
    plans += Count(gListe.UsedPanelList);
    pieces += Count(gListe.PlacedPieceList);
  }
  // The runs did real work.
  EXPECT_GT(plans, 300);
  EXPECT_GT(pieces, 1500);
}

TEST_F(Elaborata, TheSameSeedAndClockGiveTheSameLists) {
  // Each run starts from a fresh program with its own clock.
  auto run = [](std::uint64_t seed) {
    FreeSolutionLists(true);
    ResetAllUnits();
    FakeClock clock;
    SetClock(&clock);
    ui::Scripted().onProcessEvents = [&] { clock.Advance(700); };
    RandomRun(seed);
    std::string dump = Dump();
    ui::Scripted().onProcessEvents = nullptr;
    SetClock(nullptr);
    return dump;
  };
  for (std::uint64_t seed : {7u, 8u, 9u, 10u}) {
    const std::string first = run(seed);
    EXPECT_EQ(run(seed), first) << "seed " << seed;
  }
  SetClock(&clock_);
}

// ---- The search against its plain text form ------------------------------------
//
// The search as the plain text form has it: histories are texts copied down
// the recursion and every use of a piece is found in the text. The engine's
// search must give the same results for every node: areas, patterns,
// counters, flags and random draws.

std::int64_t PlainFillRect(std::string& out, const std::string& h, bool& report, std::int64_t matId, TDim l, TDim w,
                           std::int64_t a) {
  TgOtzMaxState& st = gOtzMax;
  TgOtzValState& ov = gOtzVal;
  const TDim k = gSysParams.Kerf;
  report = k >= l || k > w;
  if (st.StopPanel || ov.StopRequested) return a;
  const std::int64_t entry = ++ov.IterationCounter;
  bool done = false, anyPiece = false, anyPair = false, flag1 = false, flag2 = false;
  std::int64_t oArea = 0, vArea = 0, result = a;
  std::string oHist = h, vHist = h;
  if (l >= st.ElbMinL && w >= st.ElbMinW && l * w >= st.ElbMinArea) {
    const std::int64_t rectTarget =
        static_cast<std::int64_t>(std::nearbyint(static_cast<double>((l - k) * (w - k)) * st.ElbCoverageFactor));
    const auto trialLimitHit = [&] {
      if (!gSysParams.FixMaxTrials) return false;
      const double ratio =
          st.ElbTargetArea == 0 ? 0.0 : static_cast<double>(rectTarget) / static_cast<double>(st.ElbTargetArea);
      return static_cast<double>(ov.IterationCounter - entry) >= std::nearbyint(ratio * 1.22 * ov.EngineTrialLimit);
    };
    for (TPlanNode* p = gListe.OrderPieceList; p && !done; p = p->Next) {
      if (!PieceFitsRect(p, matId, l, w) || !IsPieceLeftInHistory(p, h)) continue;
      // Mended: a piece of no positive size never fits.
      if (p->L <= 0 || p->W <= 0 || p->NetL <= 0 || p->NetW <= 0) continue;
      const std::string token = std::to_string(p->ItemId) + "|";
      const TDim pL = p->L, pW = p->W;
      const std::int64_t pa = p->NetL * p->NetW;
      done = pa >= rectTarget || trialLimitHit();
      anyPiece = true;
      if (gGlobal.PanelMode && gSysParams.CutPriority >= 1) {
        st.ElbLengthCutFirst = gSysParams.CutPriority == 1;
      } else if (st.ElbBigPieces) {
        st.ElbLengthCutFirst = Random(30) >= 15;
        ov.ElbSingleIterFlag = false;
      }
      const bool oAllowed = ov.UsableMaxX >= l - k;
      const bool vAllowed = ov.UsableMaxY >= w - k;
      const auto pairO = [&] {
        anyPair = true;
        oArea = PlainFillRect(oHist, h + token + "o|", flag1, matId, l - pL, pW, a + pa);
        oArea = PlainFillRect(oHist, std::string(oHist), flag2, matId, l, w - pW, oArea);
        if (oArea - a >= rectTarget || (flag1 && flag2) || trialLimitHit()) done = true;
      };
      const auto pairV = [&] {
        anyPair = true;
        vArea = PlainFillRect(vHist, h + token + "v|", flag1, matId, pL, w - pW, a + pa);
        vArea = PlainFillRect(vHist, std::string(vHist), flag2, matId, l - pL, w, vArea);
        if (vArea - a >= rectTarget || (flag1 && flag2) || trialLimitHit()) done = true;
      };
      if (st.ElbLengthCutFirst) {
        if (oAllowed) pairO();
        if (vAllowed && (!done || !oAllowed) && pL < l && pW < w) pairV();
      } else {
        if (vAllowed) pairV();
        if (oAllowed && (!done || !vAllowed) && pW < w && pL < l) pairO();
      }
      if (done) report = true;
      if (oArea >= vArea) {
        result = oArea;
        out = oHist;
      } else {
        result = vArea;
        out = vHist;
      }
    }
  }
  // Mended: a rectangle where no piece could be cut is a leaf too.
  if (!anyPiece || !anyPair) {
    result = a;
    out = h + "f|";
    if (a > st.ElbBestArea) {
      st.ElbBestArea = a;
      st.ElbBestHistory = out;
      if (a >= st.ElbTargetArea || a >= st.ElbRemainingArea) st.StopPanel = true;
      st.ElbLastImproveCount = static_cast<double>(ov.IterationCounter);
    }
  }
  if (ov.IterationCounter >= ov.NextProgressAt && !ov.StopRequested) ReportElbProgress();
  return result;
}

struct SearchResult {
  std::int64_t area, bestArea, counter, next, nextRandom;
  std::string out, best;
  bool report, stopPanel, stopRequested, singleIter, lengthFirst;
  double lastImprove;
  bool operator==(const SearchResult&) const = default;
};
std::ostream& operator<<(std::ostream& os, const SearchResult& r) {
  return os << "area " << r.area << " best " << r.bestArea << " nodes " << r.counter << " next " << r.next
            << " random " << r.nextRandom << " out " << r.out << " best " << r.best << " report " << r.report
            << " stops " << r.stopPanel << r.stopRequested << " single " << r.singleIter << " o-first "
            << r.lengthFirst << " improved at " << r.lastImprove;
}

// What a search leaves besides its area and pattern; the next draw shows
// that both used the generator alike.
void TakeSearchState(SearchResult& r) {
  r.bestArea = gOtzMax.ElbBestArea;
  r.best = gOtzMax.ElbBestHistory;
  r.counter = gOtzVal.IterationCounter;
  r.next = gOtzVal.NextProgressAt;
  r.nextRandom = Random(1000000000);
  r.stopPanel = gOtzMax.StopPanel;
  r.stopRequested = gOtzVal.StopRequested;
  r.singleIter = gOtzVal.ElbSingleIterFlag;
  r.lengthFirst = gOtzMax.ElbLengthCutFirst;
  r.lastImprove = gOtzMax.ElbLastImproveCount;
}

// One search of an l x w rectangle of panel from the path start, by the
// engine's form or the plain one, on a clock of its own so that both measure
// the same times. The caller sets its own clock again afterwards.
SearchResult SearchOnOwnClock(bool plain, const TPlanNode* panel, const std::string& start, TDim l, TDim w,
                              std::uint64_t seed) {
  FakeClock clock;
  SetClock(&clock);
  ui::Scripted().onProcessEvents = [&] { clock.Advance(300); };
  ResetPumpGap();
  gMessag = TgMessagState{};
  gOtzVal.IterationCounter = 0;
  gOtzVal.NextProgressAt = 100;
  gOtzVal.RunStartTime = RunClockDays();
  gOtzVal.ElbSingleIterFlag = true;
  PrepareSearch(panel);
  gOtzVal.EngineTrialLimit = 20000;
  SetFixedRandomSeed(seed);
  SearchResult r{};
  r.area = plain ? PlainFillRect(r.out, start, r.report, 1, l, w, 0) : FillRectElb(r.out, start, r.report, 1, l, w, 0);
  TakeSearchState(r);
  ui::Scripted().onProcessEvents = nullptr;
  SetClock(nullptr);
  return r;
}

TEST_F(Elaborata, TheSearchGivesWhatThePlainTextFormGives) {
  int compared = 0;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    Generator g(seed * 7919);
    ResetSolutions(true);
    gGlobal.LinearMode = g.Chance(20);
    gGlobal.PanelMode = !gGlobal.LinearMode;
    gSysParams.Kerf = g.Int(0, 2) * 4;
    gSysParams.RandomPieceOrder = g.Chance(50);
    gSysParams.CutPriority = static_cast<std::int32_t>(g.Int(0, 3));
    gSysParams.FixMaxTrials = g.Chance(40);
    gSysParams.Coverage = g.Chance(50) ? 100.0 : static_cast<double>(g.Int(50, 99));
    gSysParams.MaxCutWidth = g.Chance(20) ? g.Int(300, 2000) : 0;
    gSysParams.MaxCutHeight = g.Chance(20) ? g.Int(300, 2000) : 0;
    gSysParams.TolEnabled = g.Chance(10);
    gSysParams.TolProduceMin = true;
    PrepareOtzRun(1);
    SetFixedRandomSeed(seed);
    const Built b = BuildInstance(g);
    // More pieces of the material searched, so that searches go some way.
    const TDim k = gSysParams.Kerf;
    for (std::int64_t r = g.Int(0, 8); r > 0; --r) {
      const TDim pl = g.Int(30, 700) + k, pw = gGlobal.LinearMode ? 1000 + k : g.Int(30, 500) + k;
      const std::int64_t id = 500 + r, qty = g.Int(1, 8);
      TPlanNode* p = AddNode(gListe.OrderPieceList, kSortPieces, pl, pw, id, qty, 0, 0, 0, 1, 0, 0, 0);
      if (!gGlobal.LinearMode && pl != pw && g.Chance(50)) {
        TPlanNode* t = AddNode(gListe.OrderPieceList, kSortPieces, pw, pl, -id, qty, 0, 0, 0, 1, 0, 0, 0);
        p->TwinState = 1;
        p->Twin = t;
        t->TwinState = 2;
        t->Twin = p;
      }
    }
    // Now and then a piece that the search must leave alone.
    if (g.Chance(15)) AddNode(gListe.OrderPieceList, kSortPieces, 0, 50, 999, 2, 0, 0, 0, 1, 0, 0, 0);
    const TPlanNode* panel = gListe.FreePanelList;
    while (panel && panel->MatId != 1) panel = panel->Next;
    ASSERT_NE(panel, nullptr);
    const double budget = static_cast<double>(g.Int(50, 2500));
    const std::uint64_t drawSeed = g.Int(1, 1000000);
    // The search may also start inside a pattern: a rectangle of the panel
    // with some uses already on its path.
    std::string start = "|";
    TDim l = panel->L, w = panel->W;
    std::int64_t area = 0;
    if (g.Chance(30) && gListe.OrderPieceList) {
      const TPlanNode* p = gListe.OrderPieceList;
      start = "|" + std::to_string(p->ItemId) + "|o|f|" + std::to_string(p->ItemId) + "|v|";
      l = std::max<TDim>(l - g.Int(0, l / 2), 1);
      w = std::max<TDim>(w - g.Int(0, w / 2), 1);
      area = g.Int(0, 100000);
    }

    const auto run = [&](bool plain) {
      FakeClock clock;
      SetClock(&clock);
      int pumps = 0;
      // Now and then the user stops the run in the middle of the search.
      const bool userStops = seed % 5 == 0;
      ui::Scripted().onProcessEvents = [&] {
        clock.Advance(300);
        if (userStops && ++pumps == 3) gOtzVal.StopRequested = true;
      };
      gMessag = TgMessagState{};
      gOtzVal.StopRequested = false;
      gOtzVal.TimeLimitReached = false;
      gOtzVal.IterationCounter = 0;
      gOtzVal.NextProgressAt = 100;
      gOtzVal.RunStartTime = RunClockDays();
      gOtzVal.ElbSingleIterFlag = true;
      InitElaborataOtz();
      InitPanelSearch(panel);
      GetMinSizesOfMaterial(gListe.OrderPieceList, gOtzMax.ElbMinL, gOtzMax.ElbMinW, gOtzMax.ElbMinArea, 1);
      gOtzVal.EngineTrialLimit = budget;
      SetFixedRandomSeed(drawSeed);
      SearchResult r{};
      r.out = "none";
      r.area = plain ? PlainFillRect(r.out, start, r.report, 1, l, w, area)
                     : FillRectElb(r.out, start, r.report, 1, l, w, area);
      TakeSearchState(r);
      ui::Scripted().onProcessEvents = nullptr;
      SetClock(nullptr);
      return r;
    };
    const SearchResult fast = run(false);
    const SearchResult plain = run(true);
    EXPECT_EQ(fast, plain) << "seed " << seed;
    compared += fast.counter > 1000;
  }
  EXPECT_GT(compared, 50);  // many searches went a long way
  SetClock(&clock_);
}

// Many small pieces on a large panel: patterns hundreds of entries deep, most
// sub-rectangles too small for what is left, pieces used up along the path.
TEST_F(Elaborata, DeepPatternsOfManySmallPiecesMatchThePlainTextForm) {
  for (std::uint64_t seed : {3u, 4u, 5u}) {
    Generator g(seed * 104729);
    FreeSolutionLists(true);
    gSysParams.FixMaxTrials = true;
    gSysParams.CutPriority = 0;
    gSysParams.Coverage = 100;
    // Seed 3 orders more than the panel holds: its cut orders are drawn.
    const std::int64_t kinds = seed == 3 ? 40 : 25;
    for (std::int64_t id = 1; id <= kinds; ++id) {
      const TDim pl = g.Int(40, 260), pw = g.Int(30, 180);
      const std::int64_t qty = seed == 3 ? g.Int(8, 20) : g.Int(2, 8);
      if (pl != pw && g.Chance(60)) {
        RotatablePiece(id, pl, pw, qty);
      } else {
        Piece(id, pl, pw, qty);
      }
    }
    const TPlanNode* panel = Panel(1, 2800, 2070, 1);
    const SearchResult fast = SearchOnOwnClock(false, panel, "|", panel->L, panel->W, seed);
    const SearchResult plain = SearchOnOwnClock(true, panel, "|", panel->L, panel->W, seed);
    RestoreClock();
    EXPECT_EQ(fast, plain) << "seed " << seed;
    // The best pattern went deep: well over a hundred path entries.
    EXPECT_GT(std::count(fast.best.begin(), fast.best.end(), 'o') + std::count(fast.best.begin(), fast.best.end(), 'v'),
              60)
        << "seed " << seed;
    EXPECT_EQ(fast.singleIter, seed != 3) << "seed " << seed;
  }
}

// Pieces ordered far beyond what the rectangle holds sit beside pieces that
// run out, some of them used on the given path already, and rotated copies
// that share their count: every case must still match the plain text form.
TEST_F(Elaborata, PiecesOrderedBeyondWhatTheRectangleHoldsMatchThePlainTextForm) {
  struct Case {
    bool fixTrials;
    std::int32_t priority;
    std::string start;
    TDim l, w;  // net of one kerf
    bool fewKinds;  // only the pieces that run out
  };
  const Case cases[] = {
      {false, 0, "|", 1500, 1200, false},
      {true, 0, "|", 1500, 1200, false},
      {false, 1, "|", 1500, 1200, false},
      // Two copies of piece 1 are used on the path: three are left, fewer
      // than the rectangle holds.
      {false, 0, "|1|o|f|1|o|", 1010, 1010, true},
      {true, 2, "|1|o|f|1|o|", 1010, 1010, true},
      {false, 0, "|1|o|f|1|o|", 1010, 1010, false},
      // The rotated copy's uses count for piece 2 as well.
      {false, 0, "|-2|v|f|2|o|", 1010, 820, true},
      {false, 0, "|-2|v|f|2|o|", 1010, 820, false},
  };
  for (const Case& c : cases) {
    FreeSolutionLists(true);
    gSysParams.FixMaxTrials = c.fixTrials;
    gSysParams.CutPriority = c.priority;
    gSysParams.Coverage = 100;
    Piece(1, 500, 500, 5);
    RotatablePiece(2, 500, 400, 3);
    if (!c.fewKinds) {
      Piece(3, 120, 90, 400);
      RotatablePiece(4, 260, 70, 300);
    }
    Piece(5, 700, 300, 1);
    const TPlanNode* panel = Panel(1, 1500, 1200, 1);
    const TDim k = gSysParams.Kerf;
    const SearchResult fast = SearchOnOwnClock(false, panel, c.start, c.l + k, c.w + k, 11);
    const SearchResult plain = SearchOnOwnClock(true, panel, c.start, c.l + k, c.w + k, 11);
    RestoreClock();
    EXPECT_EQ(fast, plain) << c.start << " " << c.l << "x" << c.w << " fixed " << c.fixTrials << " few "
                           << c.fewKinds;
    EXPECT_GT(fast.counter, 50) << c.start;
  }
}

// ---- Work of the search ---------------------------------------------------------

// A medium panel: twelve kinds of pieces, most of them several times.
TPlanNode* MediumInstance() {
  const TDim k = gSysParams.Kerf;
  const TDim sizes[][3] = {{600, 400, 4}, {450, 300, 6}, {800, 200, 3}, {350, 350, 5}, {500, 250, 4}, {720, 480, 2},
                           {300, 150, 10}, {260, 190, 8}, {900, 600, 2}, {410, 330, 3}, {150, 120, 12}, {640, 90, 6}};
  std::int64_t id = 1;
  for (const auto& s : sizes) {
    AddNode(gListe.OrderPieceList, kSortPieces, s[0] + k, s[1] + k, id++, s[2], 0, 0, 0, 1, 0, 0, 0);
  }
  return AddNode(gListe.FreePanelList, kSortPanels, 2800 + k, 2070 + k, 1, 1, 0, 0, 0, 1, 0, 0, 0);
}

TEST_F(Elaborata, ASearchAllocatesNothingOnceWarm) {
  gSysParams.Coverage = 100;
  gSysParams.FixMaxTrials = true;
  TPlanNode* panel = MediumInstance();
  std::string out;
  bool report = false;
  gOtzVal.NextProgressAt = INT64_MAX;  // the progress text is built about once a second
  auto prepare = [&] {
    SetFixedRandomSeed(77);
    PrepareSearch(panel);
    gOtzVal.IterationCounter = 0;
    gOtzVal.EngineTrialLimit = 20000;
  };
  prepare();
  const std::int64_t area = FillRectElb(out, "|", report, 1, panel->L, panel->W, 0);
  const std::int64_t nodes = gOtzVal.IterationCounter;
  const std::string best = gOtzMax.ElbBestHistory;
  ASSERT_GT(nodes, 10000);
  const std::int64_t live = LivePlanNodes();

  prepare();
  test::StartCountingAllocations();
  const std::int64_t again = FillRectElb(out, "|", report, 1, panel->L, panel->W, 0);
  EXPECT_EQ(test::StopCountingAllocations(), 0);
  EXPECT_EQ(again, area);
  EXPECT_EQ(gOtzVal.IterationCounter, nodes);
  EXPECT_EQ(gOtzMax.ElbBestHistory, best);
  EXPECT_EQ(LivePlanNodes(), live);  // the search makes no nodes
}

}  // namespace
}  // namespace talvem
