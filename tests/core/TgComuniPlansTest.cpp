/*
 * Checks RepeatPlanOnSamePanels, which copies a cutting plan onto further panels of the same stock
 * row while both stock and ordered pieces last. Each copy adds the used panel, placed pieces,
 * scrap and cuts to the gListe lists under a new plan key from gOtzVal.PlanKeyCounter. It also
 * takes one stock unit and one plan's worth of order pieces. The fixture builds plan 1 in the
 * global lists, and TearDown frees every solution list.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/TgComuni.h"
#include "core/TgGlobal_Params.h"
#include "optimisation/TgListe.h"
#include "optimisation/TgOtzVal.h"

namespace talvem {
namespace {

std::int64_t CountKey(const TPlanNode* list, std::int64_t key) {
  std::int64_t n = 0;
  // The key comparison adds 1 for each node of the chain that carries the key.
  for (; list; list = list->Next) n += list->PlanKey == key;
  return n;
}

// A plan 1 on a 1000 x 500 panel with two pieces of row 1 (100 x 100), one
// scrap and one cut; the stock row of the panel still holds three units.
class PlanRepeat : public ::testing::Test {
 protected:
  void SetUp() override {
    gSysParams.Kerf = 5;
    gSysParams.RandomPieceOrder = false;
    gSysParams.RandomPanelUse = false;
    // The counter starts at 1, the key of the fixture's plan, so copies receive keys 2, 3 and so
    // on.
    gOtzVal.PlanKeyCounter = 1;
    stock_ = AddNode(gListe.FreePanelList, kSortPanels, 1005, 505, 9, 3, 0, 0, 0, 1, 0, 0, 0);
    used_ = AddNode(gListe.UsedPanelList, kSortNone, 1005, 505, 9, 1, 1, 0, 0, 1, 0, 0, 0);
    AddNode(gListe.PlacedPieceList, kSortNone, 105, 105, 1, 1, 1, 0, 0, 1, 0, 0, 0);
    AddNode(gListe.PlacedPieceList, kSortNone, 105, 105, 1, 1, 1, 105, 0, 1, 0, 0, 0);
    AddNode(gListe.ScrapList, kSortNone, 795, 505, 9, 1, 1, 210, 0, 1, 0, 0, 0);
    AddNode(gListe.CutList, kSortCut, 10, 105, 9, 1, 1, 105, 0, 1, 0, 0, 0);
  }
  void TearDown() override { FreeSolutionLists(true); }
  TPlanNode* stock_ = nullptr;
  TPlanNode* used_ = nullptr;
};

TEST_F(PlanRepeat, RepeatsWhilePanelsAndPiecesLast) {
  struct Case {
    std::int64_t left, plans, stockLeft;
  };
  // Each copy needs two pieces and one stock unit. With 6 pieces left, 3 copies empty the stock of
  // 3. With 4 pieces, 2 copies leave 1 unit. One piece is too few for a copy, so all 3 units stay.
  for (const Case& c : {Case{6, 3, 0}, Case{4, 2, 1}, Case{1, 0, 3}}) {
    // The lists are rebuilt for every case because the repeat changes them.
    TearDown();
    SetUp();
    TPlanNode* piece = AddNode(gListe.OrderPieceList, kSortPieces, 105, 105, 1, c.left, 0, 0, 0, 1, 0, 0, 0);
    RepeatPlanOnSamePanels(used_);
    EXPECT_EQ(stock_->Qty, c.stockLeft) << c.left;
    EXPECT_EQ(piece->Qty, c.left - 2 * c.plans) << c.left;
    for (std::int64_t key = 2; key <= 1 + c.plans; ++key) {
      EXPECT_EQ(CountKey(gListe.UsedPanelList, key), 1) << key;
      EXPECT_EQ(CountKey(gListe.PlacedPieceList, key), 2) << key;
      EXPECT_EQ(CountKey(gListe.ScrapList, key), 1) << key;
      EXPECT_EQ(CountKey(gListe.CutList, key), 1) << key;
    }
    // No copy goes beyond the last expected key.
    EXPECT_EQ(CountKey(gListe.UsedPanelList, 2 + c.plans), 0);
  }
}

TEST_F(PlanRepeat, CopiesLieWhereTheOriginalsLie) {
  AddNode(gListe.OrderPieceList, kSortPieces, 105, 105, 1, 2, 0, 0, 0, 1, 0, 0, 0);
  RepeatPlanOnSamePanels(used_);
  // The copy sits at the head of each list: its PlanKey is 2, the original plan-1 cut follows, and
  // both lie at the same X and Y.
  const TPlanNode* cut = gListe.CutList;
  ASSERT_NE(cut, nullptr);
  ASSERT_NE(cut->Next, nullptr);
  EXPECT_EQ(cut->PlanKey, 2);
  EXPECT_EQ(cut->X, cut->Next->X);
  EXPECT_EQ(cut->Y, cut->Next->Y);
  EXPECT_EQ(cut->SortKey, -1.0);
  const TPlanNode* used = gListe.UsedPanelList;
  EXPECT_EQ(used->PlanKey, 2);
  EXPECT_EQ(used->Qty, 1);
  EXPECT_EQ(used->ItemId, 9);
}

TEST_F(PlanRepeat, APlanWithARotatedPieceIsNotRepeated) {
  // The order row is 100 x 200; the plan holds it turned.
  gListe.PlacedPieceList->L = 205;
  gListe.PlacedPieceList->W = 105;
  gListe.PlacedPieceList->Next->L = 205;
  gListe.PlacedPieceList->Next->W = 105;
  AddNode(gListe.OrderPieceList, kSortPieces, 105, 205, 1, 6, 0, 0, 0, 1, 0, 0, 0);
  RepeatPlanOnSamePanels(used_);
  EXPECT_EQ(stock_->Qty, 3);
  EXPECT_EQ(CountKey(gListe.UsedPanelList, 2), 0);
}

}  // namespace
}  // namespace talvem
