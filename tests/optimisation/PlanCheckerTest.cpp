#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanChecker.h"
#include "core/TgGlobal_Params.h"
#include "optimisation/TgListe.h"

namespace talvem {
namespace {

using test::CheckOrderAccounted;
using test::CheckPlanLayout;
using test::OrderedPiece;

// The checker must catch the faults it is there for, or the engine tests
// that lean on it prove nothing. Kerf 0: net sizes as written.
class PlanCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    gSysParams.Kerf = 0;
    AddNode(gListe.UsedPanelList, kSortNone, 100, 100, 9, 1, 1, 0, 0, 1, 0, 0, 0);
  }
  void TearDown() override { FreeSolutionLists(true); }

  static void Piece(TDim x, TDim y, TDim l, TDim w, std::int64_t id = 1, std::int64_t plan = 1) {
    AddNode(gListe.PlacedPieceList, kSortNone, l, w, id, 1, plan, x, y, 1, 0, 0, 0);
  }
  static void Offcut(TDim x, TDim y, TDim l, TDim w, std::int64_t qty = 1) {
    AddNode(gListe.FreePanelList, kSortPanels, l, w, 9, qty, 1, x, y, 1, 0, 0, 0);
  }
};

TEST_F(PlanCheck, ASoundPlanHasNoFaults) {
  Piece(0, 0, 60, 100);
  AddNode(gListe.CutList, kSortCut, 0, 100, 9, 1, 1, 60, 0, 1, 0, 0, 0);  // no kerf: no area
  Offcut(60, 0, 40, 50);
  AddNode(gListe.ScrapList, kSortNone, 40, 50, 9, 1, 1, 60, 50, 1, 0, 0, 0);
  Offcut(0, 0, 100, 100, 0);  // the panel itself, used up
  EXPECT_TRUE(CheckPlanLayout().empty()) << test::FaultText(CheckPlanLayout());
}

TEST_F(PlanCheck, OverlapsGapsAndStrayPartsAreFaults) {
  struct Case {
    const char* name;
    void (*build)();
  };
  const std::vector<Case> cases = {
      {"overlap",
       [] {
         Piece(0, 0, 60, 100);
         Piece(50, 0, 50, 100);
       }},
      {"gap",
       [] {
         Piece(0, 0, 60, 100);
         Offcut(60, 0, 30, 100);
       }},
      {"outside",
       [] {
         Piece(0, 0, 60, 100);
         Offcut(60, 0, 50, 100);
       }},
      {"no used panel",
       [] {
         Piece(0, 0, 100, 100);
         Piece(0, 0, 10, 10, 1, 2);
       }},
      {"piece of no size",
       [] {
         Piece(0, 0, 100, 100);
         Piece(0, 0, 0, 10);
       }},
  };
  for (const Case& c : cases) {
    FreeNodeList(gListe.PlacedPieceList);
    FreeNodeList(gListe.FreePanelList);
    c.build();
    EXPECT_FALSE(CheckPlanLayout().empty()) << c.name;
  }
}

TEST_F(PlanCheck, EveryOrderedPieceIsPlacedOrOpen) {
  const std::vector<OrderedPiece> order = {{1, 1, 50, 100, 3, true}};
  Piece(0, 0, 50, 100);
  Piece(50, 0, 100, 50);  // turned
  AddNode(gListe.OrderPieceList, kSortPieces, 50, 100, 1, 1, 0, 0, 0, 1, 0, 0, 0);
  EXPECT_TRUE(CheckOrderAccounted(order).empty()) << test::FaultText(CheckOrderAccounted(order));

  EXPECT_FALSE(CheckOrderAccounted({{1, 1, 50, 100, 4, true}}).empty()) << "one lost";
  EXPECT_FALSE(CheckOrderAccounted({{1, 1, 50, 100, 3, false}}).empty()) << "turned without leave";
  Piece(0, 0, 50, 100, 2);
  EXPECT_FALSE(CheckOrderAccounted(order).empty()) << "a piece of no row";
}

}  // namespace
}  // namespace talvem
