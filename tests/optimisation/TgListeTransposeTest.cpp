/*
 * Checks that TransposePlans swaps X with Y, L with W, NetL with NetW and Aux1 with Aux2 on the
 * head node of each plan list, but leaves the order list unchanged. SetUp puts one identical node
 * on each global list, and net sizes come out one kerf (5) smaller than the sizes. A second call
 * turns the lists back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/TgComuni.h"
#include "core/TgGlobal_Params.h"
#include "core/TgListe.h"

namespace talvem {
namespace {

using Fields = std::vector<std::int64_t>;

// Packs the eight fields in a fixed order, so one comparison checks them all.
Fields Of(const TPlanNode* n) { return {n->X, n->Y, n->L, n->W, n->NetL, n->NetW, n->Aux1, n->Aux2}; }

class Transpose : public ::testing::Test {
 protected:
  void SetUp() override {
    gSysParams.Kerf = 5;
    gSysParams.DrawVertical = true;
    // x 10, y 20, sizes 105 x 55 (net 100 x 50), aux2 7, aux1 8.
    for (TPlanNode** list : {&gListe.FreePanelList, &gListe.LoadedPanelList, &gListe.PlacedPieceList,
                             &gListe.UsedPanelList, &gListe.ScrapList, &gListe.CutList, &gListe.OrderPieceList})
      AddNode(*list, kSortNone, 105, 55, 1, 1, 1, 10, 20, 1, 7, 8, 0);
  }
  // Holds every list that SetUp filled except OrderPieceList.
  static std::vector<TPlanNode*> SolutionLists() {
    return {gListe.FreePanelList, gListe.LoadedPanelList, gListe.PlacedPieceList,
            gListe.UsedPanelList, gListe.ScrapList,       gListe.CutList};
  }
};

TEST_F(Transpose, TurnsEveryPlanListButThePiecesToMakeAndTurnsBackOnTheSecondCall) {
  TransposePlans();
  for (const TPlanNode* n : SolutionLists()) EXPECT_EQ(Of(n), (Fields{20, 10, 55, 105, 50, 100, 7, 8}));
  // The order node keeps its set-up values: Aux1 8, Aux2 7.
  EXPECT_EQ(Of(gListe.OrderPieceList), (Fields{10, 20, 105, 55, 100, 50, 8, 7}));
  TransposePlans();
  for (const TPlanNode* n : SolutionLists()) EXPECT_EQ(Of(n), (Fields{10, 20, 105, 55, 100, 50, 8, 7}));
}

// A call with DrawVertical off changes nothing, and neither does a call in linear mode with panel
// mode off.
TEST_F(Transpose, NothingWithoutVerticalDrawingOrInBarMode) {
  gSysParams.DrawVertical = false;
  TransposePlans();
  EXPECT_EQ(Of(gListe.PlacedPieceList), (Fields{10, 20, 105, 55, 100, 50, 8, 7}));
  gSysParams.DrawVertical = true;
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  TransposePlans();
  EXPECT_EQ(Of(gListe.PlacedPieceList), (Fields{10, 20, 105, 55, 100, 50, 8, 7}));
}

}  // namespace
}  // namespace talvem
