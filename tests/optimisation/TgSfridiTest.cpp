#include "optimisation/TgSfridi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "PlanChecker.h"
#include "core/TgElenchi.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

constexpr TDim k = 5;  // kerf of every test

// What a test checks of a leftover: plan, position and net sizes.
using Rect = std::tuple<std::int64_t, TDim, TDim, TDim, TDim>;  // key, X, Y, NetL, NetW
// Of a cut: plan, position, net sizes and sequence number.
using CutRow = std::tuple<std::int64_t, TDim, TDim, TDim, TDim, std::int64_t>;

std::vector<Rect> Rects(const TPlanNode* list) {
  std::vector<Rect> out;
  for (const TPlanNode* n = list; n; n = n->Next) out.emplace_back(n->PlanKey, n->X, n->Y, n->NetL, n->NetW);
  return out;
}

std::vector<CutRow> Cuts() {
  std::vector<CutRow> out;
  for (const TPlanNode* n = gListe.CutList; n; n = n->Next)
    out.emplace_back(n->PlanKey, n->X, n->Y, n->NetL, n->NetW, n->Colour);
  return out;
}

// The numbering moves node contents, so cuts are found by where they lie.
const TPlanNode* FindCut(TDim x, TDim y) {
  for (const TPlanNode* n = gListe.CutList; n; n = n->Next)
    if (n->X == x && n->Y == y) return n;
  ADD_FAILURE() << "no cut at " << x << "," << y;
  static const TPlanNode none;
  return &none;
}

std::int64_t ColourAt(TDim x, TDim y) { return FindCut(x, y)->Colour; }

std::vector<std::string> Notices() { return ui::Scripted().Texts(ui::Shown::kNotice); }

class FreeAreas : public ::testing::Test {
 protected:
  void SetUp() override {
    gSysParams.Kerf = k;
    gSysParams.RandomPanelUse = false;
    gSysParams.RandomPieceOrder = false;
  }
  void TearDown() override { FreeSolutionLists(true); }

  // Nodes are given by position and net sizes, as the plan is drawn.
  TPlanNode* Used(std::int64_t key, TDim netL, TDim netW, std::int64_t itemId = 50) {
    return AddNode(gListe.UsedPanelList, kSortNone, netL + k, netW + k, itemId, 1, key, 0, 0, 1, 0, 0, 0);
  }
  TPlanNode* Scrap(std::int64_t key, TDim x, TDim y, TDim netL, TDim netW) {
    return AddNode(gListe.ScrapList, kSortNone, netL + k, netW + k, 50, 1, key, x, y, 1, 0, 0, 0);
  }
  TPlanNode* Offcut(std::int64_t key, TDim x, TDim y, TDim netL, TDim netW, std::int64_t qty = 1) {
    return AddNode(gListe.FreePanelList, kSortPanels, netL + k, netW + k, 50, qty, key, x, y, 1, 0, 0, 0);
  }
  // A cut node where the cut's kerf begins: a horizontal cut at (x, y) with
  // net length len, or a vertical one with net height len.
  TPlanNode* HCut(std::int64_t key, TDim x, TDim y, TDim len) { return CutNode(key, x, y, len + k, 2 * k); }
  TPlanNode* VCut(std::int64_t key, TDim x, TDim y, TDim len) { return CutNode(key, x, y, 2 * k, len + k); }
  TPlanNode* CutNode(std::int64_t key, TDim x, TDim y, TDim l, TDim w) {
    TPlanNode* c = AddNode(gListe.CutList, kSortCut, l, w, 50, 1, key, x, y, 1, 0, 0, 0);
    c->X = x;  // AddNode moves an engine's cut back by a kerf; these are given as they lie
    c->Y = y;
    return c;
  }
};

// ---- The whole clean-up on a small plan ------------------------------------

// Plan 1 on a panel 1000 x 600 (net, kerf 5):
//   strip A (y 0..400): pieces 300 x 400 at x 0 and 305, cuts at x 300 and
//     605; right column from x 610: a piece 390 x 250, a cut at y 250, then
//     two offcuts 390 x 60 (y 255) and 390 x 80 (y 320) with a cut at y 315;
//   the full-width cut at y 400, given in two pieces that overlap by 5;
//   strip B (y 405..600, height 195): a piece 400 wide, a cut at x 400, then
//     three scrap pieces 250, 100 and 235 wide with cuts at x 655 and 760.
// Plan 2 on a panel 500 x 300: a full-height cut at x 200, two scrap pieces
//   145 x 300 touching at x 355 with no cut between them, and a short cut at
//   (350, 100) that no region reaches.
// Untouched stock: 100 x 100, two of them.
class FreeAreasFixture : public FreeAreas {
 protected:
  void SetUp() override {
    FreeAreas::SetUp();
    Used(1, 1000, 600);
    Used(2, 500, 300, 60);  // the newest plan stands first

    HCut(1, 0, 400, 600);    // first piece of the cut at y 400: x 0..605
    HCut(1, 600, 400, 400);  // second piece: x 600..1005
    VCut(1, 300, 0, 400);
    VCut(1, 605, 0, 400);
    HCut(1, 610, 250, 390);
    HCut(1, 610, 315, 390);
    VCut(1, 400, 405, 195);
    VCut(1, 655, 405, 195);
    VCut(1, 760, 405, 195);
    VCut(2, 200, 0, 300);
    VCut(2, 350, 100, 100);

    Scrap(1, 405, 405, 250, 195);
    Scrap(1, 660, 405, 100, 195);
    Scrap(1, 765, 405, 235, 195);
    Scrap(2, 205, 0, 145, 300);
    Scrap(2, 355, 0, 145, 300);

    Offcut(0, 0, 0, 100, 100, 2);
    Offcut(1, 610, 255, 390, 60);
    Offcut(1, 610, 320, 390, 80);

    gSysParams.RemnantMinW = 300;
    gSysParams.RemnantMinH = 150;
    ResetRemnantLimits();
  }
};

TEST_F(FreeAreasFixture, MergingAndSortingGiveTheOffcutsAndScrapWorkedOutByHand) {
  MergeAdjacentPlanNodes();
  EXPECT_EQ(gOtzVal.PlanCount, 2);
  // The three scrap pieces of strip B are one, across both cuts; the two
  // offcuts of the right column are one, across the cut at y 315; the pieces
  // of plan 2 have no cut between them and stay apart.
  EXPECT_EQ(Rects(gListe.ScrapList),
            (std::vector<Rect>{{2, 355, 0, 145, 300}, {2, 205, 0, 145, 300}, {1, 405, 405, 595, 195}}));
  EXPECT_EQ(Rects(gListe.FreePanelList),
            (std::vector<Rect>{{0, 0, 0, 100, 100}, {1, 610, 255, 390, 145}}));
  // The consumed cuts are gone, the two pieces of the long cut are one.
  EXPECT_EQ(Cuts(), (std::vector<CutRow>{{2, 350, 100, 5, 100, 0},
                                         {2, 200, 0, 5, 300, 0},
                                         {1, 400, 405, 5, 195, 0},
                                         {1, 610, 250, 390, 5, 0},
                                         {1, 605, 0, 5, 400, 0},
                                         {1, 300, 0, 5, 400, 0},
                                         {1, 0, 400, 1000, 5, 0}}));

  // 390 x 145 is below 300 x 150: scrap; 595 x 195 is kept. The stock of
  // plan key 0 stays whatever its size.
  ReclassifyRemnants(true);
  ReclassifyRemnants(false);
  EXPECT_EQ(Rects(gListe.FreePanelList),
            (std::vector<Rect>{{0, 0, 0, 100, 100}, {1, 405, 405, 595, 195}}));
  EXPECT_EQ(gListe.FreePanelList->Qty, 2);
  EXPECT_EQ(Rects(gListe.ScrapList),
            (std::vector<Rect>{{1, 610, 255, 390, 145}, {2, 355, 0, 145, 300}, {2, 205, 0, 145, 300}}));
}

// A job of many plans merges as each plan merged on its own, one after the
// other in the order of the used panels, with the purges after each: the
// later plans too, those a kerf wide and of no size among their nodes.
TEST_F(FreeAreas, ManyPlansMergeAsEachPlanOnItsOwn) {
  const auto build = [this] {
    FreeSolutionLists(true);
    for (std::int64_t key = 1; key <= 5; ++key) {
      Used(key, 1000, 600);
      HCut(key, 0, 400, 600);
      HCut(key, 600, 400, 400);
      VCut(key, 300, 0, 400);
      VCut(key, 605, 0, 400);
      HCut(key, 610, 250, 390);
      HCut(key, 610, 315, 390);
      VCut(key, 400, 405, 195);
      VCut(key, 655, 405, 195);
      VCut(key, 760, 405, 195);
      CutNode(key, 900, 100, k, k);  // only a kerf wide
      // The first plan merged (the newest) joins no scrap: the scrap of no
      // size at the end of the strip goes only once a later plan joins some.
      if (key < 5) {
        Scrap(key, 405, 405, 250, 195);
        Scrap(key, 660, 405, 100, 195);
        Scrap(key, 765, 405, 235, 195);
      }
      VCut(key, 1000, 405, 195);
      Scrap(key, 1005, 405, 0, 195);
      Offcut(key, 610, 255, 390, 60);
      Offcut(key, 610, 320, 390, 80);
    }
  };
  const auto lists = [] {
    return std::tuple{Rects(gListe.ScrapList), Rects(gListe.FreePanelList), Cuts()};
  };
  build();
  MergeAdjacentPlanNodes();
  const auto merged = lists();
  build();
  std::vector<std::int64_t> keys;
  for (const TPlanNode* n = gListe.UsedPanelList; n; n = n->Next) keys.push_back(n->PlanKey);
  for (const std::int64_t key : keys) {
    MergeOverlappingCuts(key);
    MergePlanRects(gListe.ScrapList, false, key);
    MergePlanRects(gListe.FreePanelList, false, key);
    MergePlanRects(gListe.CutList, true, key);
  }
  EXPECT_EQ(merged, lists());
  EXPECT_EQ(std::get<1>(merged).size(), 5u) << "each plan's two offcuts are one";
  EXPECT_EQ(std::get<0>(merged).size(), 4u) << "four plans' strip of scrap; the scrap of no size gone";
}

TEST_F(FreeAreasFixture, NumberingAllPlansOneCutAtATime) {
  MergeAdjacentPlanNodes();
  gGlobal.CutSequenceMode = 1;
  SequencePlanCuts(true, -1);
  // Plan 1: the cut at y 400 first, then the upper strip (x 300, x 605, and
  // the cut at y 250 of the right column), then the lower strip. Plan 2 counts
  // from 1 again; its short cut stays unnumbered and comes first.
  EXPECT_EQ(Cuts(), (std::vector<CutRow>{{2, 350, 100, 5, 100, -1},
                                         {2, 200, 0, 5, 300, 1},
                                         {1, 0, 400, 1000, 5, 1},
                                         {1, 300, 0, 5, 400, 2},
                                         {1, 605, 0, 5, 400, 3},
                                         {1, 610, 250, 390, 5, 4},
                                         {1, 400, 405, 5, 195, 5}}));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Attenzione: Vi sono dei tagli non ordinati (1)"}));
}

TEST_F(FreeAreasFixture, NumberingWhileMergingLeavesTheLeftoversAlone) {
  gGlobal.CutSequenceMode = 2;
  MergeAdjacentPlanNodes();
  // The offcuts and scrap stay as they were, and so do the cuts between them.
  EXPECT_EQ(CountNodes(gListe.ScrapList), 5);
  EXPECT_EQ(CountNodes(gListe.FreePanelList), 3);
  EXPECT_EQ(ColourAt(0, 400), 1);
  EXPECT_EQ(ColourAt(300, 0), 2);
  EXPECT_EQ(ColourAt(605, 0), 3);
  EXPECT_EQ(ColourAt(610, 250), 4);
  // The cut at y 315 lies in the right column below y 255 and is reached
  // there; in strip B the three cuts are parallel and numbered together.
  EXPECT_EQ(ColourAt(610, 315), 5);
  EXPECT_EQ(ColourAt(400, 405), 6);
  EXPECT_EQ(ColourAt(655, 405), 7);
  EXPECT_EQ(ColourAt(760, 405), 8);
  EXPECT_EQ(ColourAt(200, 0), 1);
  EXPECT_EQ(ColourAt(350, 100), -1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Attenzione: Vi sono dei tagli non ordinati (1)"}));
}

TEST_F(FreeAreasFixture, OnePlanIsChosenByItsNumberInOrderOfCreation) {
  MergeAdjacentPlanNodes();
  gGlobal.CutSequenceMode = 1;
  SequencePlanCuts(false, 1);  // plan 1, the last node of UsedPanelList
  EXPECT_EQ(Cuts(), (std::vector<CutRow>{{2, 350, 100, 5, 100, 0},
                                         {2, 200, 0, 5, 300, 0},
                                         {1, 0, 400, 1000, 5, 1},
                                         {1, 300, 0, 5, 400, 2},
                                         {1, 605, 0, 5, 400, 3},
                                         {1, 610, 250, 390, 5, 4},
                                         {1, 400, 405, 5, 195, 5}}));
  EXPECT_TRUE(Notices().empty());

  SequencePlanCuts(false, 2);  // the head; the numbers of plan 1 stay
  EXPECT_EQ(Cuts(), (std::vector<CutRow>{{2, 350, 100, 5, 100, -1},
                                         {2, 200, 0, 5, 300, 1},
                                         {1, 0, 400, 1000, 5, 1},
                                         {1, 300, 0, 5, 400, 2},
                                         {1, 605, 0, 5, 400, 3},
                                         {1, 610, 250, 390, 5, 4},
                                         {1, 400, 405, 5, 195, 5}}));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Attenzione: Vi sono dei tagli non ordinati (1)"}));
}

// ---- Joining leftovers and cuts -----------------------------------------------

TEST_F(FreeAreas, TwoScrapPiecesWithTheirWholeCutBetweenBecomeOne) {
  Used(1, 1000, 500);
  Scrap(1, 0, 0, 300, 200);
  Scrap(1, 300 + k, 0, 400, 200);
  VCut(1, 300, 0, 200);
  MergeAdjacentPlanNodes();
  EXPECT_EQ(Rects(gListe.ScrapList), (std::vector<Rect>{{1, 0, 0, 700 + k, 200}}));
  EXPECT_EQ(gListe.ScrapList->L, 700 + 2 * k);
  EXPECT_EQ(gListe.CutList, nullptr);
}

TEST_F(FreeAreas, ACutLongerThanTheJoinedPiecesKeepsItsRest) {
  Used(1, 1000, 800);
  Scrap(1, 0, 0, 300, 200);
  Scrap(1, 300 + k, 0, 400, 200);
  VCut(1, 300, 0, 200 + k + 500);
  MergeAdjacentPlanNodes();
  EXPECT_EQ(Rects(gListe.ScrapList), (std::vector<Rect>{{1, 0, 0, 700 + k, 200}}));
  EXPECT_EQ(Cuts(), (std::vector<CutRow>{{1, 300, 200 + k, 5, 500, 0}}));
  EXPECT_EQ(gListe.CutList->W, 500 + k);
}

TEST_F(FreeAreas, ACutEndingWithTheJoinedPiecesIsShortenedFromItsEnd) {
  Used(1, 1000, 800);
  Offcut(1, 0, 300, 300, 200);
  Offcut(1, 300 + k, 300, 400, 200);
  VCut(1, 300, 0, 500);  // y 0..500, the pieces lie along 300..500
  MergeAdjacentPlanNodes();
  EXPECT_EQ(Rects(gListe.FreePanelList), (std::vector<Rect>{{1, 0, 300, 700 + k, 200}}));
  EXPECT_EQ(Cuts(), (std::vector<CutRow>{{1, 300, 0, 5, 500 - 200 - k, 0}}));
}

TEST_F(FreeAreas, LeftoversOneAboveTheOtherJoinAcrossAHorizontalCut) {
  Used(1, 1000, 800);
  Scrap(1, 100, 0, 300, 200);
  Scrap(1, 100, 200 + k, 300, 250);
  HCut(1, 100, 200, 300);
  MergeAdjacentPlanNodes();
  EXPECT_EQ(Rects(gListe.ScrapList), (std::vector<Rect>{{1, 100, 0, 300, 450 + k}}));
  EXPECT_EQ(gListe.CutList, nullptr);
}

TEST_F(FreeAreas, LeftoversThatTouchWithoutACutStayApart) {
  Used(1, 1000, 500);
  Scrap(1, 0, 0, 300, 200);
  Scrap(1, 300 + k, 0, 400, 200);
  VCut(1, 300, 250, 100);  // on the line, but not along the pieces
  MergeAdjacentPlanNodes();
  EXPECT_EQ(CountNodes(gListe.ScrapList), 2);
  EXPECT_EQ(Cuts(), (std::vector<CutRow>{{1, 300, 250, 5, 100, 0}}));
}

TEST_F(FreeAreas, OnlyLeftoversOfTheSamePlanHeightAndQuantityJoin) {
  Used(1, 1000, 500);
  Used(2, 1000, 500);
  Scrap(1, 0, 0, 300, 200);
  Scrap(2, 300 + k, 0, 400, 200);  // another plan
  Scrap(1, 0, 300, 300, 100);
  Scrap(1, 300 + k, 300, 400, 150);  // another height
  VCut(1, 300, 0, 200);
  VCut(2, 300, 0, 200);
  VCut(1, 300, 300, 100);
  MergeAdjacentPlanNodes();
  EXPECT_EQ(CountNodes(gListe.ScrapList), 4);
  EXPECT_EQ(CountNodes(gListe.CutList), 3);
}

TEST_F(FreeAreas, ChainsJoinUntilNothingMoreJoins) {
  // Three pieces in a row, listed left, right, middle: the first pass joins
  // the left one with the middle one after it has passed the right one, so
  // only a second pass reaches it.
  Used(1, 1000, 500);
  Scrap(1, 200 + k, 0, 200, 100);
  Scrap(1, 400 + 2 * k, 0, 200, 100);
  Scrap(1, 0, 0, 200, 100);
  VCut(1, 200, 0, 100);
  VCut(1, 400 + k, 0, 100);
  MergeAdjacentPlanNodes();
  EXPECT_EQ(Rects(gListe.ScrapList), (std::vector<Rect>{{1, 0, 0, 600 + 2 * k, 100}}));
  EXPECT_EQ(gListe.CutList, nullptr);
}

TEST_F(FreeAreas, CutPiecesOnOneLineThatOverlapOrTouchBecomeOneCut) {
  Used(1, 1000, 500);
  HCut(1, 0, 100, 300);         // x 0..305
  HCut(1, 295, 100, 200);       // x 295..500: overlaps by 10
  VCut(1, 600, 0, 200);         // y 0..205
  VCut(1, 600, 205, 295);       // touches it
  HCut(1, 0, 300, 300);         // another line
  MergeOverlappingCuts(1);
  EXPECT_EQ(Cuts(), (std::vector<CutRow>{{1, 0, 300, 300, 5, 0},
                                         {1, 600, 0, 5, 500, 0},
                                         {1, 0, 100, 495, 5, 0}}));
}

// With a blade wider than a piece, the cuts on both sides of the piece are
// less than a blade apart; they stay two cuts and the piece stays visible.
// Here a bar 1000 long (kerf 5): a piece 3 long between the cuts at x 100
// and 108, one exactly a kerf long between those at x 300 and 310, and two
// parts of one cut line across a crossing cut, which still join.
TEST_F(FreeAreas, CutsWithAPieceShorterThanTheBladeBetweenThemStayApart) {
  Used(1, 1000, 100);
  AddNode(gListe.PlacedPieceList, kSortNone, 3 + k, 100 + k, 7, 1, 1, 105, 0, 1, 0, 0, 0);
  AddNode(gListe.PlacedPieceList, kSortNone, k + k, 100 + k, 8, 1, 1, 305, 0, 1, 0, 0, 0);
  VCut(1, 100, 0, 100);
  VCut(1, 108, 0, 100);
  VCut(1, 300, 0, 100);
  VCut(1, 310, 0, 100);
  HCut(1, 500, 50, 200);  // x 500..700, then the crossing cut's kerf
  HCut(1, 705, 50, 100);
  MergeAdjacentPlanNodes();
  std::vector<CutRow> cuts = Cuts();
  std::sort(cuts.begin(), cuts.end());
  EXPECT_EQ(cuts, (std::vector<CutRow>{{1, 100, 0, k, 100, 0},
                                       {1, 108, 0, k, 100, 0},
                                       {1, 300, 0, k, 100, 0},
                                       {1, 310, 0, k, 100, 0},
                                       {1, 500, 50, 305, k, 0}}));
}

// Two pieces of one cut line on either side of a cut that crosses it: joined
// they would cover the crossing cut's place, counted twice. They stay two.
TEST_F(FreeAreas, CutPiecesOnOneLineStayApartAcrossTheCutThatCrossesIt) {
  Used(1, 1000, 500);
  HCut(1, 0, 100, 300);    // x 0..300
  VCut(1, 300, 0, 500);    // x 300..305, the whole height
  HCut(1, 305, 100, 695);  // x 305..1000
  const auto before = Cuts();
  MergeAdjacentPlanNodes();
  EXPECT_EQ(Cuts(), before);
}

// A blade as wide as the pieces beside it: kerf 5, panel 115 x 195. Pieces
// 5 wide at x 0, vertical cuts at x 5 above and below the horizontal cut at
// y 95, scrap right of them. The scrap joins across the horizontal cut; the
// cut keeps the 5 left of the vertical cuts, which join over the rest. Every
// part of the plan is still there once.
TEST_F(FreeAreas, WhatIsLeftOfACutStaysWhileItHasAnyLength) {
  Used(1, 115, 195);
  AddNode(gListe.PlacedPieceList, kSortNone, 5 + k, 95 + k, 7, 1, 1, 0, 0, 1, 0, 0, 0);
  AddNode(gListe.PlacedPieceList, kSortNone, 5 + k, 95 + k, 7, 1, 1, 0, 100, 1, 0, 0, 0);
  VCut(1, 5, 0, 95);
  VCut(1, 5, 100, 95);
  HCut(1, 0, 95, 115);
  Scrap(1, 10, 0, 105, 95);
  Scrap(1, 10, 100, 105, 95);
  ASSERT_EQ(test::FaultText(test::CheckPlanLayout()), "");
  MergeAdjacentPlanNodes();
  EXPECT_EQ(Rects(gListe.ScrapList), (std::vector<Rect>{{1, 10, 0, 105, 195}}));
  std::vector<CutRow> cuts = Cuts();
  std::sort(cuts.begin(), cuts.end());
  EXPECT_EQ(cuts, (std::vector<CutRow>{{1, 0, 95, 5, 5, 0}, {1, 5, 0, 5, 195, 0}}));
  EXPECT_EQ(test::FaultText(test::CheckPlanLayout()), "");
}

// ---- Cut numbering ---------------------------------------------------------------

class CutNumbering : public FreeAreas {
 protected:
  // A panel 1000 x 400 with three full-width cuts at y 100, 200 and 300, a
  // vertical cut in the strip above the first and one in the next strip.
  void ThreeStrips() {
    Used(1, 1000, 400);
    HCut(1, 0, 100, 1000);
    HCut(1, 0, 200, 1000);
    HCut(1, 0, 300, 1000);
    VCut(1, 500, 0, 100);
    VCut(1, 300, 100 + k, 95);
  }
};

TEST_F(CutNumbering, OneAtATimeNumbersTheTopmostCutThenThePartsAboveAndBelow) {
  ThreeStrips();
  gGlobal.CutSequenceMode = 1;
  SequencePlanCuts(false, -1);
  EXPECT_EQ(ColourAt(0, 100), 1);
  EXPECT_EQ(ColourAt(500, 0), 2);
  EXPECT_EQ(ColourAt(0, 200), 3);
  EXPECT_EQ(ColourAt(300, 105), 4);
  EXPECT_EQ(ColourAt(0, 300), 5);
  EXPECT_TRUE(Notices().empty());
  // Ordered by sequence number.
  std::vector<std::int64_t> colours;
  for (const auto& c : Cuts()) colours.push_back(std::get<5>(c));
  EXPECT_EQ(colours, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
}

TEST_F(CutNumbering, GroupsNumberTheParallelCutsBeforeTheStripsBetweenThem) {
  ThreeStrips();
  gGlobal.CutSequenceMode = 2;
  SequencePlanCuts(false, -1);
  EXPECT_EQ(ColourAt(0, 100), 1);
  EXPECT_EQ(ColourAt(0, 200), 2);
  EXPECT_EQ(ColourAt(0, 300), 3);
  EXPECT_EQ(ColourAt(500, 0), 4);
  EXPECT_EQ(ColourAt(300, 105), 5);
}

TEST_F(CutNumbering, OnATieTheHorizontalCutGoesFirstAndTheCrossingCutIsSplit) {
  Used(1, 1000, 600);
  HCut(1, 0, 300, 1000);
  VCut(1, 500, 0, 600);
  gGlobal.CutSequenceMode = 1;
  SequencePlanCuts(false, -1);
  // The vertical cut is cut to the part above (300 high); its rest, from
  // y 305 and 295 high, is a cut of its own, numbered in the part below.
  EXPECT_EQ(Cuts(), (std::vector<CutRow>{{1, 0, 300, 1000, 5, 1},
                                         {1, 500, 0, 5, 300, 2},
                                         {1, 500, 300 + k, 5, 295, 3}}));
  EXPECT_TRUE(Notices().empty());
}

// A cut 3 wide along the panel's right side (what was left of it for the
// blade) and a horizontal cut up to it, which spans the region within a kerf:
// the horizontal cut is taken first. The side cut is split at it: its rest
// stays 3 wide, and the 5 where the horizontal cut does not reach stay on the
// part above, so that nothing of the side cut is lost or lies off the panel.
TEST_F(CutNumbering, ACutSplitAtARegionKeepsItsWidthAndWhatNoCutCovers) {
  Used(1, 1000, 500);
  CutNode(1, 997, 0, 3 + k, 500 + k);
  HCut(1, 0, 200, 997);
  gGlobal.CutSequenceMode = 1;
  SequencePlanCuts(false, -1);
  EXPECT_EQ(Cuts(), (std::vector<CutRow>{{1, 0, 200, 997, 5, 1}, {1, 997, 0, 3, 205, 2}, {1, 997, 205, 3, 295, 3}}));
  EXPECT_TRUE(Notices().empty());
}

struct SplitCase {
  const char* what;
  TDim beyond;         // net length past the region
  bool split;
};

class CutSplit : public CutNumbering, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(CutSplit, AHorizontalCutIsSplitOnlyWhenMoreThanTwoKerfsReachBeyond) {
  // A full-height cut at x 600 first; the horizontal cut at y 300 belongs to
  // the part left of it (600 wide) and runs on past it.
  const SplitCase& c = GetParam();
  Used(1, 1000, 600, 77);
  VCut(1, 600, 0, 600);
  HCut(1, 0, 300, 600 + c.beyond);
  gGlobal.CutSequenceMode = 1;
  SequencePlanCuts(false, -1);
  const TPlanNode* h = FindCut(0, 300);
  EXPECT_EQ(h->Colour, 2);
  if (c.split) {
    EXPECT_EQ(h->NetL, 600);
    EXPECT_EQ(h->L, 600 + k);
    EXPECT_EQ(CountNodes(gListe.CutList), 3);
    // The rest begins past the region and its kerf; it does not cross the
    // part on the right, so nothing numbers it.
    const TPlanNode* rest = FindCut(600 + k, 300);
    EXPECT_EQ(rest->Colour, -1);
    EXPECT_EQ(rest->L, c.beyond);
    EXPECT_EQ(rest->W, 2 * k);
    EXPECT_EQ(rest->Qty, 1);
    EXPECT_EQ(rest->PlanKey, 1);
    EXPECT_EQ(rest->ItemId, 77);
  } else {
    EXPECT_EQ(h->NetL, 600 + c.beyond);
    EXPECT_EQ(CountNodes(gListe.CutList), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Kerfs, CutSplit,
                         ::testing::Values(SplitCase{"three_kerfs", 3 * k, true},
                                           SplitCase{"two_kerfs", 2 * k, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CutNumbering, BarModeLeavesTheCutsAlone) {
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  Used(1, 1000, 100);
  VCut(1, 300, 0, 100);
  VCut(1, 300, 0, 100);  // a duplicate and a cut of no length stay as well
  CutNode(1, 600, 0, k, k);
  gGlobal.CutSequenceMode = 1;
  const auto before = Cuts();
  SequencePlanCuts(true, -1);
  EXPECT_EQ(Cuts(), before);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(CutNumbering, ModeZeroNumbersNothingAndReportsEveryCut) {
  Used(1, 1000, 400);
  HCut(1, 0, 100, 1000);
  HCut(1, 0, 200, 1000);
  gGlobal.CutSequenceMode = 0;
  SequencePlanCuts(false, -1);
  EXPECT_EQ(ColourAt(0, 100), -2);  // -1, -2 in list order (newest first), then sorted
  EXPECT_EQ(ColourAt(0, 200), -1);
  EXPECT_EQ(std::get<2>(Cuts().front()), 100);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Attenzione: Vi sono dei tagli non ordinati (2)"}));
}

TEST_F(CutNumbering, ResetMarksPositionsAndClearsTheCutsOfNoQuantity) {
  Used(1, 1000, 400);
  Used(2, 1000, 400);
  TPlanNode* a = HCut(1, 0, 100, 1000);
  TPlanNode* b = HCut(2, 0, 100, 1000);
  TPlanNode* c = HCut(1, 0, 200, 1000);
  a->Colour = b->Colour = c->Colour = 7;
  a->Qty = 0;
  ResetCutMarks(1);  // list: c, b, a
  EXPECT_EQ(c->Colour, -1);
  EXPECT_EQ(c->Listed, 1);
  EXPECT_EQ(a->Colour, 0);
  EXPECT_EQ(a->Listed, 2);
  EXPECT_EQ(b->Colour, 7);
  EXPECT_EQ(b->Listed, 0);
  ResetCutMarks(-1);
  EXPECT_EQ(b->Listed, 2);
  EXPECT_EQ(b->Colour, -1);
}

TEST_F(CutNumbering, SortingKeepsEqualNumbersInTheirOrderAndMovesContentsOnly) {
  Used(1, 1000, 400);
  const std::int64_t colours[] = {3, 1, -2, 1, 2};
  std::vector<TPlanNode*> nodes;
  for (int i = 0; i < 5; ++i) nodes.push_back(HCut(1, 0, 10 * (i + 1), 1000));
  // The list holds them newest first: 50, 40, 30, 20, 10.
  TPlanNode* n = gListe.CutList;
  for (std::int64_t col : colours) {
    n->Colour = col;
    n = n->Next;
  }
  TPlanNode* head = gListe.CutList;
  SortCutsBySequence();
  EXPECT_EQ(gListe.CutList, head);
  std::vector<std::pair<std::int64_t, TDim>> got;
  for (const TPlanNode* p = gListe.CutList; p; p = p->Next) got.emplace_back(p->Colour, p->Y);
  EXPECT_EQ(got, (std::vector<std::pair<std::int64_t, TDim>>{{-2, 30}, {1, 40}, {1, 20}, {2, 10}, {3, 50}}));
}

// ---- Remnant limits --------------------------------------------------------------

struct LimitCase {
  const char* what;
  bool barMode;
  bool areaRule;
  TDim netL, netW;
  bool below;
};

class RemnantLimits : public FreeAreas, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(RemnantLimits, ALeftoverIsScrapBelowTheLimits) {
  const LimitCase& c = GetParam();
  gGlobal.LinearMode = c.barMode;
  gGlobal.PanelMode = !c.barMode;
  gOtzVal.CurRemnantMinW = 300;
  gOtzVal.CurRemnantMinH = 300;
  gOtzVal.CurRemnantAreaRule = c.areaRule;
  gOtzVal.CurRemnantMinSide = 100;
  gOtzVal.CurRemnantMinArea = 60000;
  TPlanNode* n = Scrap(1, 0, 0, c.netL, c.netW);
  EXPECT_EQ(IsBelowRemnantLimits(n), c.below);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemnantLimits,
    ::testing::Values(LimitCase{"large_enough", false, false, 300, 300, false},
                      LimitCase{"too_narrow", false, false, 299, 1000, true},
                      LimitCase{"too_low", false, false, 1000, 299, true},
                      LimitCase{"narrow_but_large_with_area_rule", false, true, 250, 400, false},
                      LimitCase{"one_side_below_the_minimum_side", false, true, 250, 90, true},
                      LimitCase{"area_too_small", false, true, 250, 230, true},
                      LimitCase{"area_just_reached", false, true, 200, 300, false},
                      LimitCase{"bar_long_enough", true, false, 300, 10, false},
                      LimitCase{"bar_too_short", true, false, 299, 1000, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FreeAreas, AStockRowsOwnLimitsApplyToItsLeftovers) {
  rProdIniz* own = AddItemRecord(gListe.PanelItemList, "", "MDF", "", "", "", 600 + k, 1000 + k, 1, 1, 51);
  own->rmLarg = 500;
  own->rmAltz = 100;
  own->rmArea = 0;
  rProdIniz* none = AddItemRecord(gListe.PanelItemList, "", "MDF", "", "", "", 600 + k, 1000 + k, 1, 1, 52);
  none->rmLarg = 0;
  gSysParams.RemnantMinW = 200;
  gSysParams.RemnantMinH = 200;
  gElenchi.ItemLimitsFound = true;

  TPlanNode* a = AddNode(gListe.ScrapList, kSortNone, 450 + k, 150 + k, 51, 1, 1, 0, 0, 1, 0, 0, 0);
  TPlanNode* b = AddNode(gListe.ScrapList, kSortNone, 450 + k, 150 + k, 52, 1, 1, 0, 0, 1, 0, 0, 0);
  EXPECT_TRUE(IsBelowRemnantLimits(a));  // 450 < 500
  EXPECT_EQ(gOtzVal.CurRemnantMinW, 500);
  EXPECT_EQ(gOtzVal.CurRemnantMinH, 100);
  EXPECT_FALSE(gOtzVal.CurRemnantAreaRule);
  EXPECT_TRUE(IsBelowRemnantLimits(b));  // 150 < 200 by the saved limits
  EXPECT_EQ(gOtzVal.CurRemnantMinW, 200);

  own->rmArea = 40000;
  own->rmMinD = 100;
  LoadItemLimits(a);
  EXPECT_TRUE(gOtzVal.CurRemnantAreaRule);
  EXPECT_EQ(gOtzVal.CurRemnantMinArea, 40000);
  EXPECT_EQ(gOtzVal.CurRemnantMinSide, 100);
}

TEST_F(FreeAreas, ReclassifyingToScrapMovesOnlyThePlanOffcutsBelowTheLimits) {
  gOtzVal.CurRemnantMinW = 300;
  gOtzVal.CurRemnantMinH = 300;
  Offcut(0, 0, 0, 50, 50, 3);      // stock, however small
  Offcut(1, 0, 0, 100, 400);       // below
  Offcut(1, 100 + k, 0, 400, 400);  // kept
  Offcut(2, 0, 0, 0, 400);         // no size: purged
  ReclassifyRemnants(true);
  EXPECT_EQ(Rects(gListe.FreePanelList), (std::vector<Rect>{{0, 0, 0, 50, 50}, {1, 105, 0, 400, 400}}));
  EXPECT_EQ(Rects(gListe.ScrapList), (std::vector<Rect>{{1, 0, 0, 100, 400}}));
}

TEST_F(FreeAreas, ReclassifyingFromScrapMovesTheUsableOnesToTheOffcuts) {
  gOtzVal.CurRemnantMinW = 300;
  gOtzVal.CurRemnantMinH = 300;
  Offcut(0, 0, 0, 1000, 1000, 1);
  Scrap(1, 0, 0, 100, 400);
  Scrap(1, 100 + k, 0, 400, 300);
  ReclassifyRemnants(false);
  // The smaller panel stands first.
  EXPECT_EQ(Rects(gListe.FreePanelList), (std::vector<Rect>{{1, 105, 0, 400, 300}, {0, 0, 0, 1000, 1000}}));
  EXPECT_EQ(Rects(gListe.ScrapList), (std::vector<Rect>{{1, 0, 0, 100, 400}}));
}

// ---- Small helpers -------------------------------------------------------------

TEST(FreeAreaHelpers, InsertSortedCutPutsALaterEqualOneFirst) {
  TPlanNode a, b, c, d;
  a.Y = 200;
  b.Y = 100;
  c.Y = 200;
  d.X = 5;
  std::vector<TPlanNode*> refs;
  InsertSortedCut(refs, &a, true);
  InsertSortedCut(refs, &b, true);
  InsertSortedCut(refs, &c, true);
  EXPECT_EQ(refs, (std::vector<TPlanNode*>{&b, &c, &a}));
  std::vector<TPlanNode*> byX;
  InsertSortedCut(byX, &a, false);
  InsertSortedCut(byX, &d, false);
  EXPECT_EQ(byX, (std::vector<TPlanNode*>{&a, &d}));
}

TEST(FreeAreaHelpers, SwapNodeContentsKeepsTheLinks) {
  TPlanNode a, b, x, y;
  a.Next = &x;
  b.Next = &y;
  a.Colour = 1;
  a.X = 10;
  b.Colour = 2;
  b.Flag = true;
  SwapNodeContents(a, b);
  EXPECT_EQ(a.Next, &x);
  EXPECT_EQ(b.Next, &y);
  EXPECT_EQ(a.Colour, 2);
  EXPECT_TRUE(a.Flag);
  EXPECT_EQ(b.Colour, 1);
  EXPECT_EQ(b.X, 10);
  EXPECT_TRUE(IsNotGreater(3, 3));
  EXPECT_FALSE(IsNotGreater(4, 3));
  EXPECT_EQ(MinDim(-2, 5), -2);
  EXPECT_EQ(MaxDim(-2, 5), 5);
}

}  // namespace
}  // namespace talvem
