#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanChecker.h"
#include "core/TgGlobal_Params.h"
#include "core/TgListe.h"

namespace talvem {
namespace {

using test::CheckOrderAccounted;
using test::CheckPlanLayout;
using test::CheckStockAccounted;
using test::ElaborataAllowances;
using test::LayoutAllowances;
using test::OrderedPiece;
using test::StockedPanel;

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

// ---- What an engine may leave short of an exact tiling --------------------
//
// Kerf 5; plan 1 on a unit of stock row 9, net 100 x 50 (gross 105 x 55).
// Nodes are placed by their net boxes.

class PlanAllowance : public ::testing::Test {
 protected:
  void SetUp() override {
    gSysParams.Kerf = 5;
    Panel();
  }
  void TearDown() override { FreeSolutionLists(true); }

  static void Panel() { AddNode(gListe.UsedPanelList, kSortNone, 105, 55, 9, 1, 1, 0, 0, 1, 0, 0, 0); }
  static TPlanNode* Put(TPlanNode*& list, std::int64_t mode, TDim x, TDim y, TDim netL, TDim netW,
                        std::int64_t plan = 1, std::int64_t item = 9) {
    TPlanNode* n = AddNode(list, mode, netL + 5, netW + 5, item, 1, plan, x, y, 1, 0, 0, 0);
    n->X = x;  // a cut as it lies, not where its kerf begins
    n->Y = y;
    return n;
  }
  static void Piece(TDim x, TDim y, TDim l, TDim w) { Put(gListe.PlacedPieceList, kSortNone, x, y, l, w, 1, 1); }
  static void Cut(TDim x, TDim y, TDim l, TDim w) { Put(gListe.CutList, kSortCut, x, y, l, w); }
  static void Scrap(TDim x, TDim y, TDim l, TDim w) { Put(gListe.ScrapList, kSortNone, x, y, l, w); }
  // The piece, its cross cut and the scrap beside them.
  static void SoundPlan() {
    Piece(0, 0, 60, 50);
    Cut(60, 0, 5, 50);
    Scrap(65, 0, 35, 50);
  }
  // A unit of stock row 8 on which nothing was placed: used up, of no plan,
  // and scrapped whole under a plan key given back.
  static void WholeUnitScrapped(TDim scrapNetL = 100, std::int64_t unitQty = 0) {
    AddNode(gListe.FreePanelList, kSortPanels, 105, 55, 8, unitQty, 0, 0, 0, 1, 0, 0, 0);
    Put(gListe.ScrapList, kSortNone, 0, 0, scrapNetL, 50, 2, 8);
  }
};

TEST_F(PlanAllowance, TheSoundPlanNeedsNone) {
  SoundPlan();
  EXPECT_TRUE(CheckPlanLayout().empty()) << test::FaultText(CheckPlanLayout());
}

// Each shape is sound with its allowance and a fault without it, the other
// allowances given.
TEST_F(PlanAllowance, EachElaborataShapeNeedsItsOwnAllowance) {
  struct Case {
    const char* name;
    void (*build)();
    bool LayoutAllowances::*needs;
  };
  const std::vector<Case> cases = {
      {"scrap of no area beyond a piece",
       [] {
         SoundPlan();
         Scrap(102, 0, -2, 50);  // gross 3 x 55, up to the gross edge
       },
       &LayoutAllowances::EmptyScrap},
      {"unit scrapped whole",
       [] {
         SoundPlan();
         WholeUnitScrapped();
       },
       &LayoutAllowances::WholeUnitScrap},
  };
  for (const Case& c : cases) {
    FreeSolutionLists(true);
    Panel();
    c.build();
    LayoutAllowances without = ElaborataAllowances();
    without.*c.needs = false;
    EXPECT_TRUE(CheckPlanLayout(ElaborataAllowances()).empty())
        << c.name << "\n" << test::FaultText(CheckPlanLayout(ElaborataAllowances()));
    EXPECT_FALSE(CheckPlanLayout(without).empty()) << c.name;
    EXPECT_FALSE(CheckPlanLayout().empty()) << c.name;
  }
}

// With every allowance given, real faults are still caught.
TEST_F(PlanAllowance, RealFaultsAreCaughtWithEveryAllowance) {
  struct Case {
    const char* name;
    void (*build)();
  };
  const std::vector<Case> cases = {
      {"pieces overlap",
       [] {
         Piece(0, 0, 60, 50);
         Piece(50, 0, 50, 50);
       }},
      {"cut across a piece",
       [] {
         SoundPlan();
         Cut(30, 0, 5, 50);
       }},
      {"cut across a cut",
       [] {
         Piece(0, 0, 60, 20);
         Cut(0, 20, 100, 5);
         Piece(0, 25, 60, 25);
         Cut(60, 0, 5, 50);
         Scrap(65, 0, 35, 20);
         Scrap(65, 25, 35, 25);
       }},
      {"gap of one kerf at the edge", [] { Piece(0, 0, 95, 50); }},
      // A cut counted twice, and a sliver that is no part: the parts of the
      // plan would not add up to its panel.
      {"cut made again on its line",
       [] {
         SoundPlan();
         Cut(60, 0, 5, 30);
       }},
      {"cut made again less than a kerf before the one that bounds it",
       [] {
         Piece(0, 0, 57, 50);
         Cut(57, 0, 5, 50);
         Cut(60, 0, 5, 50);
         Scrap(65, 0, 35, 50);
       }},
      {"sliver along the right side", [] { Piece(0, 0, 97, 50); }},
      {"sliver along the top", [] { Piece(0, 0, 100, 47); }},
      {"narrow gap inside the panel",
       [] {
         Piece(0, 0, 57, 50);
         Cut(60, 0, 5, 50);
         Scrap(65, 0, 35, 50);
       }},
      {"narrow gap short of the edge",
       [] {
         Piece(0, 0, 96, 50);
         Scrap(98, 0, 2, 50);
       }},
      {"scrap beyond the panel",
       [] {
         Piece(0, 0, 60, 50);
         Cut(60, 0, 5, 50);
         Scrap(65, 0, 38, 50);
       }},
      {"scrap of no area off the panel",
       [] {
         SoundPlan();
         Scrap(110, 0, -2, 50);
       }},
      {"scrap of negative gross size",
       [] {
         SoundPlan();
         Scrap(100, 0, -6, 50);
       }},
      {"piece of no size",
       [] {
         SoundPlan();
         Piece(10, 10, 0, 20);
       }},
      {"scrap of no plan nor unit", [] {
         SoundPlan();
         Put(gListe.ScrapList, kSortNone, 0, 0, 100, 50, 2, 8);
       }},
      {"unit scrapped whole in other sizes",
       [] {
         SoundPlan();
         WholeUnitScrapped(90);
       }},
      {"unit scrapped whole but still in stock",
       [] {
         SoundPlan();
         WholeUnitScrapped(100, 1);
       }},
      {"unit scrapped whole twice",
       [] {
         SoundPlan();
         WholeUnitScrapped();
         Put(gListe.ScrapList, kSortNone, 0, 0, 100, 50, 3, 8);
       }},
      {"used panel off the origin",
       [] {
         SoundPlan();
         gListe.UsedPanelList->X = 10;
       }},
  };
  for (const Case& c : cases) {
    FreeSolutionLists(true);
    Panel();
    c.build();
    EXPECT_FALSE(CheckPlanLayout(ElaborataAllowances()).empty()) << c.name;
  }
}

// Stock row 9 holds 2 units: one cut into plan 1 (its leftover offcut is no
// stock), one still free; row 8 holds 1, scrapped whole.
TEST_F(PlanAllowance, EveryStockUnitIsFreeCutOrScrappedWhole) {
  SoundPlan();
  AddNode(gListe.FreePanelList, kSortPanels, 105, 55, 9, 1, 0, 0, 0, 1, 0, 0, 0);
  AddNode(gListe.FreePanelList, kSortPanels, 40, 55, 9, 1, 1, 65, 0, 1, 0, 0, 0);
  WholeUnitScrapped();
  const std::vector<StockedPanel> stock = {{9, 1, 100, 50, 2}, {8, 1, 100, 50, 1}};
  EXPECT_TRUE(CheckStockAccounted(stock, ElaborataAllowances()).empty())
      << test::FaultText(CheckStockAccounted(stock, ElaborataAllowances()));

  EXPECT_FALSE(CheckStockAccounted(stock).empty()) << "a unit scrapped whole without leave";
  EXPECT_FALSE(CheckStockAccounted({{9, 1, 100, 50, 3}, {8, 1, 100, 50, 1}}, ElaborataAllowances()).empty())
      << "a unit lost";
  EXPECT_FALSE(CheckStockAccounted({{9, 1, 100, 50, 1}, {8, 1, 100, 50, 1}}, ElaborataAllowances()).empty())
      << "a unit made up";
  EXPECT_FALSE(CheckStockAccounted({{9, 1, 100, 40, 2}, {8, 1, 100, 50, 1}}, ElaborataAllowances()).empty())
      << "a plan in other sizes than its row";
  EXPECT_FALSE(CheckStockAccounted({{9, 2, 100, 50, 2}, {8, 1, 100, 50, 1}}, ElaborataAllowances()).empty())
      << "a plan of another material";
  EXPECT_FALSE(CheckStockAccounted({{8, 1, 100, 50, 1}}, ElaborataAllowances()).empty()) << "a plan of no row";
}

}  // namespace
}  // namespace talvem
