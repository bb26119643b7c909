/*
 * Tests the shared helpers declared in TgComuni: repeating a cutting plan on identical free
 * panels, turning plan lists, run messages and print options, EAN numbers, text and number
 * formatting, converting pictures to a temporary bitmap, checking work folders, and developer
 * logs. Plan tests build TPlanNode linked lists in gListe with AddNode, tie nodes to a plan
 * through PlanKey, and free them in TearDown with FreeSolutionLists(true). gOtzVal.PlanKeyCounter
 * supplies the keys of new plans. Messages and questions are checked through ui::Scripted(), which
 * records shown texts and returns queued answers. File tests use a test::TempFolder as the data
 * folder.
 */
#include "core/TgComuni.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "platform/base/Clock.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Kerf used by the plan fixtures. Each size given to AddNode is a net size plus one kerf, so the
// 1005 x 505 panel is 1000 x 500 net.
constexpr TDim k = 5;

// ---- Plan repetition ---------------------------------------------------------

// What a repeated plan must reproduce of a node.
using Shape = std::tuple<std::int64_t, TDim, TDim, TDim, TDim, std::int64_t>;  // item, X, Y, L, W, colour

// Sorts the tuples so that two plans compare equal whatever order their nodes lie in the list.
std::vector<Shape> ShapesOf(const TPlanNode* list, std::int64_t key) {
  std::vector<Shape> out;
  for (const TPlanNode* n = list; n; n = n->Next)
    if (n->PlanKey == key) out.emplace_back(n->ItemId, n->X, n->Y, n->L, n->W, n->Colour);
  std::sort(out.begin(), out.end());
  return out;
}

// Keeps list order, so tests can see where the nodes of new plans were put.
std::vector<std::int64_t> KeysOf(const TPlanNode* list) {
  std::vector<std::int64_t> keys;
  for (const TPlanNode* n = list; n; n = n->Next) keys.push_back(n->PlanKey);
  return keys;
}

// Plan 1 on a panel 1000 x 500 (net) of material 1: two pieces of item 7
// (300 x 200) side by side, one of item 8 (400 x 100) below them, a scrap
// piece on the right and two cuts. The panel unit it was cut from is used up.
class PlanRepeat : public ::testing::Test {
 protected:
  void SetUp() override {
    gSysParams.Kerf = k;
    gSysParams.RandomPanelUse = false;
    gSysParams.RandomPieceOrder = false;
    gOtzVal.PlanKeyCounter = 1;

    // The arguments of AddNode, as these calls use them: list, sort kind, L, W, item, quantity,
    // plan key, X, Y, material, two more values, colour. This node is the used unit of plan 1 and
    // is the one passed to RepeatPlanOnSamePanels.
    used_ = AddNode(gListe.UsedPanelList, kSortNone, 1005, 505, 40, 1, 1, 0, 0, 1, 0, 0, 0);
    // A free panel node of the same size and material as plan 1, but with quantity 0, so it offers
    // no unit.
    AddNode(gListe.FreePanelList, kSortPanels, 1005, 505, 40, 0, 1, 0, 0, 1, 0, 0, 0);
    AddNode(gListe.FreePanelList, kSortPanels, 1005, 505, 41, 9, 0, 0, 0, 2, 0, 0, 0);  // other material
    AddNode(gListe.FreePanelList, kSortPanels, 1005, 605, 42, 9, 0, 0, 0, 1, 0, 0, 0);  // other size

    AddNode(gListe.PlacedPieceList, kSortNone, 305, 205, 7, 1, 1, 0, 0, 1, 0, 0, 3);
    AddNode(gListe.PlacedPieceList, kSortNone, 305, 205, 7, 1, 1, 305, 0, 1, 0, 0, 3);
    AddNode(gListe.PlacedPieceList, kSortNone, 405, 105, 8, 1, 1, 0, 205, 1, 0, 0, 0);
    AddNode(gListe.ScrapList, kSortNone, 395, 505, 40, 1, 1, 610, 0, 1, 0, 0, 0);
    // As an engine places them: the node lies one kerf before the position.
    AddNode(gListe.CutList, kSortCut, 2 * k, 205, 40, 1, 1, 305, 0, 1, 0, 0, 3);
    AddNode(gListe.CutList, kSortCut, 610, 2 * k, 40, 1, 1, 0, 205, 1, 0, 0, 3);
  }
  void TearDown() override { FreeSolutionLists(true); }

  // Free units identical to plan 1's panel in size, item and material, with no plan key.
  TPlanNode* Stock(std::int64_t qty) {
    return AddNode(gListe.FreePanelList, kSortPanels, 1005, 505, 40, qty, 0, 0, 0, 1, 0, 0, 0);
  }
  // A piece still to produce. The material defaults to 1, that of plan 1.
  TPlanNode* Order(std::int64_t item, TDim l, TDim w, std::int64_t qty, std::int64_t mat = 1) {
    return AddNode(gListe.OrderPieceList, kSortPieces, l, w, item, qty, 0, 0, 0, mat, 0, 0, 0);
  }

  // Every plan of the keys is the same as plan 1.
  void ExpectCopiesOfPlan1(std::int64_t firstKey, std::int64_t lastKey) {
    // For each new key, the pieces, scraps and cuts must equal those of plan 1, and a used-panel
    // node with quantity 1 of the same 1005 x 505 panel 40 must exist. SCOPED_TRACE names the key
    // that failed.
    for (std::int64_t key = firstKey; key <= lastKey; ++key) {
      SCOPED_TRACE(key);
      EXPECT_EQ(ShapesOf(gListe.PlacedPieceList, key), ShapesOf(gListe.PlacedPieceList, 1));
      EXPECT_EQ(ShapesOf(gListe.ScrapList, key), ShapesOf(gListe.ScrapList, 1));
      EXPECT_EQ(ShapesOf(gListe.CutList, key), ShapesOf(gListe.CutList, 1));
      const TPlanNode* u = FindPlanNode(gListe.UsedPanelList, key);
      ASSERT_NE(u, nullptr);
      EXPECT_EQ(u->Qty, 1);
      EXPECT_EQ(u->L, 1005);
      EXPECT_EQ(u->W, 505);
      EXPECT_EQ(u->ItemId, 40);
    }
  }

  TPlanNode* used_ = nullptr;
};

// Plan 1 takes 2 of item 7 and 1 of item 8 per panel. Three free panels, 6 of item 7 (3 plans'
// worth) and 3 of item 8 allow exactly three repeats. Keys 2 to 4 come from the counter, and item
// 9 of material 2 is never touched.
TEST_F(PlanRepeat, EnoughPiecesForEveryIdenticalPanelGiveAPlanOnEach) {
  TPlanNode* stock = Stock(3);
  TPlanNode* seven = Order(7, 305, 205, 6);  // four times as many as placed, less plan 1
  TPlanNode* eight = Order(8, 405, 105, 3);
  TPlanNode* other = Order(9, 305, 205, 10, 2);
  RepeatPlanOnSamePanels(used_);

  // The new used-panel nodes come before plan 1 in the list.
  EXPECT_EQ(KeysOf(gListe.UsedPanelList), (std::vector<std::int64_t>{4, 3, 2, 1}));
  EXPECT_EQ(gOtzVal.PlanKeyCounter, 4);
  ExpectCopiesOfPlan1(2, 4);
  // Plan 1's cuts read one kerf before the positions given to AddNode: X 305 becomes 300 and Y 205
  // becomes 200, with widths 2k = 10.
  EXPECT_EQ(ShapesOf(gListe.CutList, 1), (std::vector<Shape>{{40, 0, 200, 610, 10, 3}, {40, 300, 0, 10, 205, 3}}));
  EXPECT_EQ(stock->Qty, 0);
  EXPECT_EQ(seven->Qty, 0);
  EXPECT_EQ(eight->Qty, 0);
  EXPECT_EQ(other->Qty, 10);
  // Three placed pieces per plan, four plans: 12 nodes.
  EXPECT_EQ(CountNodes(gListe.PlacedPieceList), 12);
}

// The limit is the smallest of 3 panels, 4 / 2 = 2 for item 7 and 3 / 1 = 3 for item 8. That gives
// two repeats, leaving 1 panel and 1 piece of item 8.
TEST_F(PlanRepeat, PiecesForTwoMorePlansOnlyGiveTwo) {
  TPlanNode* stock = Stock(3);
  TPlanNode* seven = Order(7, 305, 205, 4);
  TPlanNode* eight = Order(8, 405, 105, 3);
  RepeatPlanOnSamePanels(used_);
  EXPECT_EQ(CountNodes(gListe.UsedPanelList), 3);
  ExpectCopiesOfPlan1(2, 3);
  EXPECT_EQ(stock->Qty, 1);
  EXPECT_EQ(seven->Qty, 0);
  EXPECT_EQ(eight->Qty, 1);
}

// The free units of two stock nodes are added together: 1 + 1 gives two repeats and three used
// panels.
TEST_F(PlanRepeat, TheIdenticalPanelsMayLieInSeveralStockNodes) {
  TPlanNode* a = Stock(1);
  TPlanNode* b = Stock(1);
  Order(7, 305, 205, 100);
  Order(8, 405, 105, 100);
  RepeatPlanOnSamePanels(used_);
  EXPECT_EQ(CountNodes(gListe.UsedPanelList), 3);
  EXPECT_EQ(a->Qty, 0);
  EXPECT_EQ(b->Qty, 0);
}

// Each repeat takes 2 of item 7 from both the piece and its rotated twin. Two repeats bring both
// from 4 to 0, and the 5 panels and 10 of item 8 are not the limit.
TEST_F(PlanRepeat, ThePieceAndItsRotatedTwinBothCountDown) {
  Stock(5);
  TPlanNode* seven = Order(7, 305, 205, 4);
  TPlanNode* twin = Order(-7, 205, 305, 4);
  seven->TwinState = 1;
  seven->Twin = twin;
  twin->TwinState = 2;
  twin->Twin = seven;
  Order(8, 405, 105, 10);
  RepeatPlanOnSamePanels(used_);
  EXPECT_EQ(CountNodes(gListe.UsedPanelList), 3);
  EXPECT_EQ(seven->Qty, 0);
  EXPECT_EQ(twin->Qty, 0);
}

// The placed piece of item 8 now measures 105 x 405. Only the order of item -8 has those sizes,
// and it is a different item, so nothing is repeated and no key is used.
TEST_F(PlanRepeat, APlanWithARotatedPieceIsNotRepeated) {
  Stock(5);
  // The piece of item 8 was placed turned: no order node has its sizes.
  for (TPlanNode* p = gListe.PlacedPieceList; p; p = p->Next) {
    if (p->ItemId == 8) std::swap(p->L, p->W);
  }
  Order(7, 305, 205, 10);
  TPlanNode* eight = Order(8, 405, 105, 10);
  TPlanNode* eightTurned = Order(-8, 105, 405, 10);
  RepeatPlanOnSamePanels(used_);
  EXPECT_EQ(CountNodes(gListe.UsedPanelList), 1);
  EXPECT_EQ(eight->Qty, 10);
  EXPECT_EQ(eightTurned->Qty, 10);
  EXPECT_EQ(gOtzVal.PlanKeyCounter, 1);
}

TEST_F(PlanRepeat, NothingIsRepeatedWithoutAPanelOrWithoutPieces) {
  Order(7, 305, 205, 10);
  Order(8, 405, 105, 10);
  RepeatPlanOnSamePanels(used_);  // no free panel of the size
  EXPECT_EQ(CountNodes(gListe.UsedPanelList), 1);

  TPlanNode* stock = Stock(2);
  // A negative SortKey takes the stock node out of the search, as an absent panel would.
  stock->SortKey = -1;  // taken out of the search
  RepeatPlanOnSamePanels(used_);
  EXPECT_EQ(CountNodes(gListe.UsedPanelList), 1);

  // Plan key 9 has no placed pieces, so repeating it must add nothing even with panels free.
  TPlanNode* empty = AddNode(gListe.UsedPanelList, kSortNone, 1005, 505, 40, 1, 9, 0, 0, 1, 0, 0, 0);
  Stock(2);
  RepeatPlanOnSamePanels(empty);  // a plan with no pieces
  EXPECT_EQ(CountNodes(gListe.UsedPanelList), 2);
}

// The call copies every node of key 1 into the same list under key 5. Afterwards every cut node
// has SortKey -1, the originals included.
TEST_F(PlanRepeat, CopyPlanNodesCopiesInPlaceUnderTheNewKey) {
  const std::int64_t cutsBefore = CountNodes(gListe.CutList);
  CopyPlanNodes(gListe.CutList, 5, 1);
  EXPECT_EQ(CountNodes(gListe.CutList), 2 * cutsBefore);
  EXPECT_EQ(ShapesOf(gListe.CutList, 5), ShapesOf(gListe.CutList, 1));
  for (const TPlanNode* n = gListe.CutList; n; n = n->Next) EXPECT_EQ(n->SortKey, -1.0);
  // A source key with no nodes leaves the list unchanged at 3 nodes.
  CopyPlanNodes(gListe.PlacedPieceList, 5, 77);  // no node has that key
  EXPECT_EQ(CountNodes(gListe.PlacedPieceList), 3);
}

// ---- Transposition -----------------------------------------------------------

class Transpose : public ::testing::Test {
 protected:
  void SetUp() override {
    gSysParams.Kerf = k;
    for (TPlanNode** list : Lists()) {
      // One identical node in each list: X 10, Y 20, L 305, W 105.
      TPlanNode* n = AddNode(*list, kSortNone, 305, 105, 1, 1, 1, 10, 20, 1, 2, 1, 0);
      EXPECT_EQ(n->Aux1, 1);
    }
  }
  void TearDown() override { FreeSolutionLists(true); }

  static std::vector<TPlanNode**> Lists() {
    return {&gListe.FreePanelList, &gListe.LoadedPanelList, &gListe.PlacedPieceList, &gListe.UsedPanelList,
            &gListe.ScrapList,     &gListe.CutList,         &gListe.OrderPieceList};
  }
  // X, Y, L, W, NetL, NetW, Aux1, Aux2 of the node of each list.
  static std::vector<std::vector<std::int64_t>> State() {
    std::vector<std::vector<std::int64_t>> s;
    for (TPlanNode** list : Lists()) {
      const TPlanNode* n = *list;
      s.push_back({n->X, n->Y, n->L, n->W, n->NetL, n->NetW, n->Aux1, n->Aux2});
    }
    return s;
  }
};

TEST_F(Transpose, OneTurnsEveryPlanListAndASecondRestoresThem) {
  gSysParams.DrawVertical = true;
  const auto before = State();
  TransposePlans();
  // X and Y swap, L and W swap, and Aux1 and Aux2 swap. NetL and NetW become the swapped sizes
  // less one kerf: 105 - 5 = 100 and 305 - 5 = 300.
  const std::vector<std::int64_t> turned{20, 10, 105, 305, 100, 300, 2, 1};
  const auto after = State();
  // The first six lists of Lists() turn; index 6 is the order piece list.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(after[i], turned) << "list " << i;
  EXPECT_EQ(after[6], before[6]);  // the pieces to produce stay as they are
  TransposePlans();
  EXPECT_EQ(State(), before);
}

// Transposing needs DrawVertical on and panel mode; in bar mode it leaves every list as it was.
TEST_F(Transpose, NothingTurnsWithoutVerticalDrawingOrInBarMode) {
  const auto before = State();
  TransposePlans();
  EXPECT_EQ(State(), before);
  gSysParams.DrawVertical = true;
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  TransposePlans();
  EXPECT_EQ(State(), before);
}

// ---- Run messages and print options ------------------------------------------

class RunTexts : public ::testing::Test {
 protected:
  void SetUp() override { gFolders.DataFolder = tmp_.Path(); }
  void TearDown() override { FreeSolutionLists(true); }
  test::TempFolder tmp_;
};

TEST_F(RunTexts, StockShortageIsReportedOnlyInTheUnlimitedStockMode) {
  gColumns.PanelWordPlural = "Pannelli";
  AddNode(gListe.FreePanelList, kSortNone, 100, 100, 1, 3, 0, 0, 0, 1, 0, 0, 0);
  // A free panel node with a negative quantity stands for panels lacking from stock.
  TPlanNode* shortNode = AddNode(gListe.FreePanelList, kSortNone, 100, 100, 2, -2, 0, 0, 0, 1, 0, 0, 0);
  // Without PanelsNeededMode the shortage shows nothing.
  WarnStockShortage();
  EXPECT_TRUE(ui::Scripted().shown.empty());

  gSysParams.PanelsNeededMode = true;
  WarnStockShortage();
  // The notice uses gColumns.PanelWordPlural as its word for panels.
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kNotice),
            (std::vector<std::string>{
                "Attenzione: L’ottimizzazione selezionata calcola il numero di Pannelli occorrenti per evadere "
                "la commessa.\n\nIl risultato prevede un numero di Pannelli occorrenti MAGGIORE di quelli "
                "disponibili."_cp}));

  ui::Scripted().Clear();
  // With no negative quantity left, no notice is shown even in the unlimited mode.
  shortNode->Qty = 0;
  WarnStockShortage();
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

// SelectedOtzKind 5 names the choice kind. It adds "--> Elaborata" when RunOtzKind is 1, but not
// when it is 4.
TEST_F(RunTexts, TheTitleNamesTheKindThatRanAfterAChoice) {
  gSysParams.SelectedOtzKind = 4;
  EXPECT_EQ(GetOtzTitle(), "Ottimizzazione Combinata");
  gSysParams.SelectedOtzKind = 5;
  gOtzVal.RunOtzKind = 1;
  EXPECT_EQ(GetOtzTitle(), "Ottimizzazione A scelta --> Elaborata");
  gOtzVal.RunOtzKind = 4;
  EXPECT_EQ(GetOtzTitle(), "Ottimizzazione A scelta");
}

// The first call shows "ERRORE: " plus the text and sets NoResultFlag. Later calls are silent
// until the flag is cleared.
TEST_F(RunTexts, ARunShowsOnlyItsFirstSuchError) {
  ShowErrorOncePerRun("Primo");
  ShowErrorOncePerRun("Secondo");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), (std::vector<std::string>{"ERRORE: Primo"}));
  EXPECT_TRUE(gOtzVal.NoResultFlag);
  gOtzVal.NoResultFlag = false;  // as the next run's preparation does
  ShowErrorOncePerRun("Terzo");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).size(), 2u);
}

TEST_F(RunTexts, PrintOptionsComeFromTheSettingsOfOneOrOfAllPlans) {
  auto& s = gSysParams;
  s.PlanPrtBarcodeAll = true;
  s.PlanPrtCodesAll = false;
  s.PlanPrtNotesAll = true;
  s.PlanPrtRefsAll = false;
  s.PlanPrtOnlyPlanAll = true;
  s.PlanPrtSeparatorAll = false;
  s.PlanPrtBarcodeOne = false;
  s.PlanPrtCodesOne = true;
  s.PlanPrtNotesOne = false;
  s.PlanPrtRefsOne = true;
  s.PlanPrtOnlyPlanOne = false;
  s.PlanPrtSeparatorOne = true;
  s.PlansPerSheet = 3;
  s.GroupEqualPlansPrint = true;
  s.PrintPieceSummary = true;

  auto& g = gGlobal;
  g.PlanPrintPageNo = g.PlanPageOffsetY = g.PlansOnPage = g.PlanPageTopMargin = g.PlanPrintSeq = 9;
  // LoadRunOptions copies the "All" settings into gGlobal and resets PlanPrintPageNo to 0. It
  // leaves the other page counters, such as PlanPageOffsetY, as it found them.
  LoadRunOptions();
  EXPECT_TRUE(g.PlanPrtBarcode);
  EXPECT_FALSE(g.PlanPrtCodes);
  EXPECT_TRUE(g.PlanPrtNotes);
  EXPECT_FALSE(g.PlanPrtRefs);
  EXPECT_TRUE(g.PlanPrtOnlyPlan);
  EXPECT_FALSE(g.PlanPrtSeparator);
  EXPECT_EQ(g.PlanPrintPageNo, 0);
  EXPECT_EQ(g.PlansPerSheetNow, 3);
  EXPECT_EQ(g.PlanPageOffsetY, 9);  // the caller places the pages
  EXPECT_TRUE(g.GroupEqualPlansNow);
  EXPECT_TRUE(g.PrintPieceSummaryNow);

  // ResetRunOptions copies the "One" settings, sets every page counter to 0, and clears both "Now"
  // switches.
  ResetRunOptions();
  EXPECT_FALSE(g.PlanPrtBarcode);
  EXPECT_TRUE(g.PlanPrtCodes);
  EXPECT_FALSE(g.PlanPrtNotes);
  EXPECT_TRUE(g.PlanPrtRefs);
  EXPECT_FALSE(g.PlanPrtOnlyPlan);
  EXPECT_TRUE(g.PlanPrtSeparator);
  for (std::int64_t v : {g.PlanPrintPageNo, g.PlansPerSheetNow, g.PlanPageOffsetY, g.PlansOnPage,
                         g.PlanPageTopMargin, g.PlanPrintSeq})
    EXPECT_EQ(v, 0);
  EXPECT_FALSE(g.GroupEqualPlansNow);
  EXPECT_FALSE(g.PrintPieceSummaryNow);
}

// ---- EAN numbers -----------------------------------------------------------------

struct EanCase {
  double x;
  bool valid;
};

class EanValid : public ::testing::TestWithParam<EanCase> {};

// Only 8- and 13-digit numbers can pass, and their last digit must be the check digit. For
// 40000008, the weights 3,1,3,... on the first seven digits give 4 x 3 = 12, and 10 - 2 = 8. The
// value is rounded first, so 40000008.4 passes, while 0, negatives and 7-, 12- or 14-digit values
// fail.
TEST_P(EanValid, CheckDigitOfEan8AndEan13) {
  EXPECT_EQ(IsEanNumberValid(GetParam().x), GetParam().valid) << std::to_string(GetParam().x);
}

INSTANTIATE_TEST_SUITE_P(Numbers, EanValid,
                         ::testing::Values(EanCase{40000008, true}, EanCase{40000001, false},
                                           EanCase{96385074, true}, EanCase{96385075, false},
                                           EanCase{4006381333931, true}, EanCase{4006381333932, false},
                                           EanCase{40000008.4, true},  // read as the nearest whole number
                                           EanCase{9638507, false},    // seven digits
                                           EanCase{400638133393, false}, EanCase{-40000008, false},
                                           EanCase{1e13 + 1, false}, EanCase{0, false}));

struct AdvanceCase {
  double from;
  bool ok;
  double to;
};

class EanAdvance : public ::testing::TestWithParam<AdvanceCase> {};

// The call moves x to a later valid number within the 8- or 13-digit range, never to x itself, and
// returns true. When it returns false, x is unchanged, as for 99999990, 9999999999990, 0 or a 7-
// or 12-digit start. CanBeEanNumber gives the same answer without moving x.
TEST_P(EanAdvance, TheNextValidNumberWithinTheRanges) {
  double x = GetParam().from;
  EXPECT_EQ(AdvanceToValidEan(x), GetParam().ok);
  EXPECT_EQ(x, GetParam().to);
  EXPECT_EQ(CanBeEanNumber(GetParam().from), GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, EanAdvance,
    ::testing::Values(AdvanceCase{40000000, true, 40000008},
                      AdvanceCase{40000008, true, 40000015},  // never the number itself
                      AdvanceCase{10000000, true, 10000007}, AdvanceCase{99999989, true, 99999995},
                      AdvanceCase{99999990, false, 99999990}, AdvanceCase{9999999, false, 9999999},
                      AdvanceCase{1e12, true, 1000000000009}, AdvanceCase{4006381333925, true, 4006381333931},
                      AdvanceCase{9999999999990, false, 9999999999990}, AdvanceCase{0, false, 0},
                      AdvanceCase{999999999999, false, 999999999999}));

// From 50 no valid number is reached within 100 increments, so x stops at 150. From 40000000 the
// first valid number is found at once.
TEST(EanNumbers, NextValidEanGivesUpAfterAHundredSteps) {
  double x = 50;
  NextValidEan(x);
  EXPECT_EQ(x, 150);
  x = 40000000;
  NextValidEan(x);
  EXPECT_EQ(x, 40000008);
}

// ---- Small helpers ------------------------------------------------------------------

TEST(CommonHelpers, StarsMarkDeactivatedRows) {
  // AddStar adds a star only when there is none; RemoveStar removes a single leading star.
  EXPECT_EQ(AddStar("A12"), "*A12");
  EXPECT_EQ(AddStar("*A12"), "*A12");
  EXPECT_EQ(AddStar(""), "*");
  EXPECT_EQ(RemoveStar("*A12"), "A12");
  EXPECT_EQ(RemoveStar("**A12"), "*A12");
  EXPECT_EQ(RemoveStar("A12"), "A12");
}

// Both separators are recognized, and the folder and the extension are dropped unless
// ShowFullPaths is on.
TEST(CommonHelpers, DisplayNameIsThePathOnlyWhenAsked) {
  EXPECT_EQ(GetDisplayFileName("/home/u/Archivi/Cucina 3.pnl"), "Cucina 3");
  EXPECT_EQ(GetDisplayFileName("C:\\Lavori\\Armadio.ord"), "Armadio");
  gGlobal.ShowFullPaths = true;
  EXPECT_EQ(GetDisplayFileName("/home/u/Archivi/Cucina 3.pnl"), "/home/u/Archivi/Cucina 3.pnl");
}

struct TextCase {
  std::string a, b, expected;
};

TEST(CommonHelpers, TextTables) {
  // Only an arrow written with spaces around it cuts the text at its first occurrence, and the
  // kept part is trimmed. "A->B" and text without an arrow come back unchanged, blanks included.
  for (const auto& c : std::vector<TextCase>{{"MDF 18 -> Anta", "", "MDF 18"},
                                             {"  MDF  -> a -> b", "", "MDF"},
                                             {"  senza freccia ", "", "  senza freccia "},
                                             {"A->B", "", "A->B"}})
    EXPECT_EQ(StripArrowSuffix(c.a), c.expected) << c.a;
  // The two parts are joined with one space. A blank first part gives an empty result.
  for (const auto& c : std::vector<TextCase>{{"Tot.", "12", "Tot. 12"}, {"  ", "12", ""}, {"", "", ""}})
    EXPECT_EQ(JoinIfFirstNotBlank(c.a, c.b), c.expected) << c.a;
  // Only a blank second part empties the result; an empty first part still gives " x".
  for (const auto& c : std::vector<TextCase>{{"Tot.", "12", "Tot. 12"}, {"Tot.", " ", ""}, {"", "x", " x"}})
    EXPECT_EQ(JoinIfSecondNotBlank(c.a, c.b), c.expected) << c.b;
  // The item is trimmed and added between bars unless it is already a whole entry. "A" is not
  // found inside "|AB|".
  for (const auto& c : std::vector<TextCase>{{"|A|B|", "A", "|A|B|"},
                                             {"|A|B|", "C", "|A|B|C|"},
                                             {"", " X ", "|X|"},
                                             {"|AB|", "A", "|AB|A|"},
                                             {"|A|", "  A ", "|A|"}})
    EXPECT_EQ(AddToPipeList(c.a, c.b), c.expected) << c.a << " + " << c.b;

  std::string x = "uno", y = "due";
  SwapTexts(x, y);
  EXPECT_EQ(x + y, "dueuno");
  // 5000000000 does not fit in 32 bits, so the swap must keep all 64.
  std::int64_t i = 1, j = 5000000000;
  SwapInt64(i, j);
  EXPECT_EQ(i, 5000000000);
  EXPECT_EQ(j, 1);
}

TEST(CommonHelpers, NumberTables) {
  // Comma decimals and dot thousands, and zero gives an empty text.
  EXPECT_EQ(FormatNum26(1.5), "1,5");
  EXPECT_EQ(FormatNum26(1234.25), "1.234,25");
  EXPECT_EQ(FormatNum26(0), "");
  EXPECT_EQ(FormatPlainIntOrBlank(1234567), "1234567");
  EXPECT_EQ(FormatPlainIntOrBlank(-42), "-42");
  EXPECT_EQ(FormatPlainIntOrBlank(0), "");

  // 999 stores the value 0, so that a stored 0 can mean "not set". DecodeOptionalInt turns 999
  // back into 0 and 0 into the given default (30), and the round trip keeps 0, 5 and -1.
  EXPECT_EQ(EncodeOptionalInt(0), 999);
  EXPECT_EQ(EncodeOptionalInt(7), 7);
  EXPECT_EQ(DecodeOptionalInt(999, 30), 0);
  EXPECT_EQ(DecodeOptionalInt(0, 30), 30);
  EXPECT_EQ(DecodeOptionalInt(7, 30), 7);
  for (std::int64_t n : {0, 5, -1}) EXPECT_EQ(DecodeOptionalInt(EncodeOptionalInt(n), 30), n);

  // Indices outside 0 to 2 give an empty text.
  EXPECT_EQ(GetMinMedMax(0), "Min");
  EXPECT_EQ(GetMinMedMax(1), "Med");
  EXPECT_EQ(GetMinMedMax(2), "Max");
  EXPECT_EQ(GetMinMedMax(3), "");
  EXPECT_EQ(GetMinMedMax(-1), "");

  EXPECT_DOUBLE_EQ(Hypotenuse(3, 4), 5);
  EXPECT_DOUBLE_EQ(Hypotenuse(-5, 12), 13);
  EXPECT_DOUBLE_EQ(Hypotenuse(0, 0), 0);
}

struct PercentCase {
  bool withPercent;
  double value, reference;
  int separator;
  std::string expected;
};

TEST(CommonHelpers, PercentDifferences) {
  // The result is (value - reference) / |reference| x 100. For example, (150 - 200) / 200 gives
  // -25, and (150 + 200) / 200 gives 175. A zero reference gives 0, the result keeps one decimal
  // as -66,7, and the " %" suffix is optional.
  for (const auto& c : std::vector<PercentCase>{{false, 150, 200, 1, "-25"},
                                                {true, 150, 200, 1, "-25 %"},
                                                {false, 150, 0, 1, "0"},
                                                {true, 150, 0, 1, "0 %"},
                                                {false, 150, -200, 1, "175"},  // against |reference|
                                                {false, 1, 3, 1, "-66,7"},
                                                {false, 12000, 1000, 1, "1.100"},
                                                {true, 12000, 1000, 0, "1100 %"}}) {  // blanks removed
    // Separator 1 writes 1.100 with a dot; separator 0 gives 1100 and removes the blanks.
    gFormat.ThousandsSeparator = c.separator;
    EXPECT_EQ(FormatPercentDiff(c.withPercent, c.value, c.reference), c.expected) << c.value << "/" << c.reference;
  }
}

TEST(CommonHelpers, GreatestCommonDivisorOfAList) {
  // Blank and empty entries are skipped, and no number at all gives "". A 0, a negative number or
  // a non-number gives 0, unless the divisor has already reached 1, as in 3|4|0. The result is
  // formatted, so 1500 reads "1.500".
  for (const auto& c : std::vector<std::pair<std::string, std::string>>{{"12|18|30|", "6"},
                                                                         {"12|1|", "1"},
                                                                         {"", ""},
                                                                         {"|||", ""},
                                                                         {"| | 8 |12|", "4"},
                                                                         {"12||18|", "6"},
                                                                         {"7|", "7"},
                                                                         {"7", "7"},
                                                                         {"4|6|0|", "0"},
                                                                         {"3|4|0|", "1"},  // stops at 1
                                                                         {"-4|8|", "0"},
                                                                         {"1|8|", "1"},
                                                                         {"9|9|", "9"},
                                                                         {"3000|4500|", "1.500"},
                                                                         {"x|8|", "0"}})
    EXPECT_EQ(ComputeListGcd(c.first), c.second) << c.first;
}

TEST(CommonHelpers, WaitSecondsWaitsForTheClock) {
  Clock& clock = GetClock();
  const std::int64_t start = clock.MonotonicMs();
  // The wait is measured on the monotonic clock, so 0.03 s must take at least 30 ms. Zero and
  // negative waits must return at once.
  WaitSeconds(0.03);
  EXPECT_GE(clock.MonotonicMs() - start, 30);
  WaitSeconds(0);
  WaitSeconds(-1);
}

TEST(CommonHelpers, FileOutcomesOfTheLastTextFileOperation) {
  test::TempFolder tmp;
  // A missing file makes IsIoOk false, but it still counts as fine for IsIoOkOrNotFound.
  ASSERT_FALSE(ReadTextLines(tmp.File("missing.dat")));
  EXPECT_FALSE(IsIoOk());
  EXPECT_TRUE(IsIoOkOrNotFound());

  test::WriteBytes(tmp.File("plain"), "x");
  // Writing below a plain file fails in a way neither check accepts.
  EXPECT_FALSE(WriteTextLines(tmp.File("plain/inside.dat"), {"a"}));  // a file is no folder
  EXPECT_FALSE(IsIoOk());
  EXPECT_FALSE(IsIoOkOrNotFound());

  ASSERT_TRUE(WriteTextLines(tmp.File("ok.dat"), {"a"}));
  EXPECT_TRUE(IsIoOk());
  // Each operation replaces the outcome of the one before, so the later successful read makes both
  // checks true again.
  ASSERT_FALSE(ReadTextLines(tmp.File("missing.dat")));
  ASSERT_TRUE(ReadTextLines(tmp.File("ok.dat")));
  EXPECT_TRUE(IsIoOk());
  EXPECT_TRUE(IsIoOkOrNotFound());
}

// ---- Pictures and exchange files -------------------------------------------------

int gFakeReads = 0;

// Gives a 2 x 2 picture for any file that holds "good".
bool FakeReader(const std::string& bytes, const char* format, Bitmap& picture) {
  // Counts every call, so tests can see whether a picture was read again.
  ++gFakeReads;
  if (bytes.find("good") == std::string::npos) return false;
  picture.Width = 2;
  picture.Height = 2;
  // Top row: opaque red, blue at half alpha; bottom row: opaque white, black.
  picture.Pixels = {0xFFFF0000u, 0x800000FFu, 0xFFFFFFFFu, 0xFF000000u};
  // Fills the picture for any "good" bytes, but reports success only for the PNG and JPEG formats.
  return std::string(format) == "PNG" || std::string(format) == "JPEG";
}

// Reads four bytes at the given offset as a little-endian unsigned value, the form of the numeric
// fields in a BMP header.
std::uint32_t Le32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gFolders.TmpFolder = tmp_.Path() + "Tmp/";
    fs::CreateDirectory(gFolders.TmpFolder);
    // Installs the fake reader so no real image decoding runs. TearDown removes it again.
    SetImageReader(&FakeReader);
  }
  void TearDown() override { SetImageReader(nullptr); }
  test::TempFolder tmp_;
};

TEST_F(Pictures, JpegAndPngFilesBecomeTheTemporaryBitmap) {
  const std::string bmp = tmp_.Path() + "Tmp/Tmp.bmp";
  // The extension is matched whatever its case, and each picture is written to the same Tmp.bmp in
  // TmpFolder.
  for (const char* name : {"good.png", "good.JPG", "good.Jpeg"}) {
    test::WriteBytes(tmp_.File(name), "good");
    EXPECT_EQ(PrepareImageFile(tmp_.File(name)).Path(), bmp) << name;
  }
  // Any other file is used as it is, without being read.
  EXPECT_EQ(PrepareImageFile(tmp_.File("good.bmp")).Path(), tmp_.File("good.bmp"));
  EXPECT_EQ(PrepareImageFile(tmp_.File("bad.gif")).Path(), tmp_.File("bad.gif"));

  const std::string b = test::ReadBytes(bmp);
  // A 54-byte header, then 2 rows of 2 pixels x 3 bytes = 6 bytes, each padded to a multiple of 4,
  // which is 8. That totals 70, the file size read at offset 2.
  ASSERT_EQ(b.size(), 54u + 2 * 8);  // two rows of 6 bytes, padded to 8
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(Le32(b, 2), 70u);
  EXPECT_EQ(Le32(b, 10), 54u);
  EXPECT_EQ(Le32(b, 18), 2u);
  EXPECT_EQ(Le32(b, 22), 2u);
  // 24 bits per pixel: three bytes for each pixel and no alpha, so transparency must be blended
  // in.
  EXPECT_EQ(static_cast<unsigned char>(b[28]), 24);
  // Bottom row first, blue-green-red; the half-transparent blue lies on white.
  const std::string pixels(b.data() + 54, 16);
  EXPECT_EQ(pixels, std::string("\xFF\xFF\xFF\x00\x00\x00\0\0\x00\x00\xFF\xFF\x7F\x7F\0\0", 16));
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

TEST_F(Pictures, AnUnchangedPictureIsNotConvertedAgainWhileItsBitmapStands) {
  const std::string logo = tmp_.File("good-logo.png");
  const std::string bmp = tmp_.Path() + "Tmp/Tmp.bmp";
  test::WriteBytes(logo, "good first");
  gFakeReads = 0;
  // The first conversion reads the picture once.
  ASSERT_EQ(PrepareImageFile(logo).Path(), bmp);
  const std::string made = test::ReadBytes(bmp);
  EXPECT_EQ(PrepareImageFile(logo).Path(), bmp);
  EXPECT_EQ(gFakeReads, 1) << "the same file, unchanged: the bitmap serves again";

  const struct {
    const char* what;
    std::string path;
    std::string bytes;
  } changes[] = {{"the picture file changed", logo, "good second"},
                 {"the bitmap written over by another picture", bmp, "BM other"},
                 {"the bitmap removed", bmp, ""}};
  // Each change in turn must force a new read, and must rebuild the same bitmap bytes, since the
  // fake reader always gives the same picture.
  for (const auto& c : changes) {
    if (c.bytes.empty())
      fs::DeleteFile(c.path);
    else
      test::WriteBytes(c.path, c.bytes);
    const int before = gFakeReads;
    EXPECT_EQ(PrepareImageFile(logo).Path(), bmp) << c.what;
    EXPECT_EQ(gFakeReads, before + 1) << c.what;
    EXPECT_EQ(test::ReadBytes(bmp), made) << c.what;
  }
  // Another picture in between takes the bitmap's place.
  test::WriteBytes(tmp_.File("good.JPG"), "good other");
  // Converting another picture overwrites Tmp.bmp, so the logo must be read again afterwards.
  EXPECT_EQ(PrepareImageFile(tmp_.File("good.JPG")).Path(), bmp);
  const int before = gFakeReads;
  EXPECT_EQ(PrepareImageFile(logo).Path(), bmp);
  EXPECT_EQ(gFakeReads, before + 1);
}

TEST_F(Pictures, APictureThatCannotBeReadIsReportedAndGivesNoPath) {
  // An unreadable picture gives an empty path and an "ERRORE" message, and writes no bitmap.
  EXPECT_EQ(PrepareImageFile(tmp_.File("bad.png")).Path(), "");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"ERRORE: File immagine \"" + tmp_.File("bad.png") + "\" non leggibile"}));
  EXPECT_FALSE(fs::FileExists(tmp_.Path() + "Tmp/Tmp.bmp"));

  // With no reader installed, even a good picture gives an empty path.
  SetImageReader(nullptr);
  test::WriteBytes(tmp_.File("good.png"), "good");
  EXPECT_EQ(PrepareImageFile(tmp_.File("good.png")).Path(), "");
}

struct FitCase {
  int pw, ph;
  bool centreH, centreV;
  int left, right, top, bottom;
};

// The target is 100 x 50. A 40 x 10 picture fits as 100 x 25, centred vertically at 20 + 12 = 32
// down to 57. With centring off in both directions the whole rectangle comes back. A 3 x 1 picture
// becomes 100 x 33, with top 28 and bottom 61. A 0 width also leaves the rectangle whole.
TEST(PicturePlacement, FitRectKeepAspect) {
  // The rectangle is x 10..110, y 20..70 (100 x 50).
  for (const auto& c : std::vector<FitCase>{{40, 10, false, false, 10, 110, 20, 70},
                                            {40, 10, true, true, 10, 110, 32, 57},
                                            {40, 10, false, true, 10, 110, 32, 57},
                                            {40, 10, true, false, 10, 110, 20, 45},
                                            {10, 40, true, true, 54, 66, 20, 70},
                                            {10, 40, false, true, 10, 22, 20, 70},
                                            {200, 100, true, true, 10, 110, 20, 70},
                                            {3, 1, true, true, 10, 110, 28, 61},
                                            {0, 10, true, true, 10, 110, 20, 70}}) {
    int l = -1, r = -1, t = -1, b = -1;
    FitRectKeepAspect(l, r, t, b, 10, 110, 20, 70, c.pw, c.ph, c.centreH, c.centreV);
    EXPECT_EQ(std::vector<int>({l, r, t, b}), std::vector<int>({c.left, c.right, c.top, c.bottom}))
        << c.pw << "x" << c.ph << " " << c.centreH << c.centreV;
  }
}

TEST(ExchangeFiles, NamesOfTheBarcodeProgramAndItsFiles) {
  gFolders.TmpFolder = "/t/Tmp/";
  gFolders.ImageFolder = "/t/Archivi/Img/";
  // The path is TmpFolder, then "Note", then the letter, then "StGraf.tmp".
  EXPECT_EQ(GetPrintNotesTempPath('A'), "/t/Tmp/NoteAStGraf.tmp");
  EXPECT_EQ(GetTempPhotoPath(), "/t/Archivi/Img/FotoTemp.jpg");

  const std::string zint = GetBarcodeExePath();
  // The barcode program may be absent, so its name and file are checked only when a path is
  // returned.
  if (!zint.empty()) {
    EXPECT_EQ(GetFileNamePart(zint), "zint");
    EXPECT_TRUE(fs::FileExists(zint));
  }

  const std::vector<std::pair<std::string, std::string>> table{
      {"58", "QR-Code - Quick Response code"},
      {"71", "Data Matrix (ECC200)"},
      {"57", "Maxicode - UPS"},
      {"20", "Code 128 - GS1-128 - UCC/EAN-128"},
      {"9", "Code 39 - Alpha39 - Codice esteso 3 di 9"},
      {"23", "Codice 16K - Code 16K"},
      {"24", "Codice 49 - Code 49"},
      {"25", "Codice 93 - Code 93"},
      {"32", "Telepen Alpha"},
      {"55", "PDF417 - Codici stacked"},
      {"56", "PDF417 compatto"},
      {"60", "Codice 128 (sottoinsieme B)"},
      {"84", "MicroPDF417 - PDF"}};
  // Kinds 0 to 12 map to the symbology numbers in the table. Kinds outside that range, such as 13
  // and -1, fall back to kind 0.
  for (int kind = 0; kind <= 12; ++kind) {
    EXPECT_EQ(GetBarcodeSymbology(kind), table[kind].first) << kind;
    EXPECT_EQ(GetBarcodeKindName(kind), table[kind].second) << kind;
  }
  EXPECT_EQ(GetBarcodeSymbology(13), "58");
  EXPECT_EQ(GetBarcodeKindName(-1), "QR-Code - Quick Response code");
}

// ---- Folders and installation -------------------------------------------------------

class WorkFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& f = gFolders;
    f.DataFolder = tmp_.Path();
    f.AltriFolder = tmp_.Path() + "Altri/";
    // A leading "." makes a folder relative to DataFolder, and backslashes become slashes, so
    // ".Archivi\\Pdf" is checked as DataFolder + "Archivi/Pdf".
    f.ArchiveFolder = ".Archivi";
    f.PdfFolder = ".Archivi\\Pdf";
    // A blank folder is skipped without a question.
    f.DxfFolder = "  ";
    f.ExportFolder = ".Archivi\\Export";
    fs::CreateDirectory(tmp_.Path() + "Archivi");
  }
  std::vector<std::string> Questions() const { return ui::Scripted().Texts(ui::Shown::kQuestion); }
  test::TempFolder tmp_;
};

TEST_F(WorkFolders, EachMissingFolderIsAskedAboutAndANoStops) {
  ui::Scripted().QueueAnswer(ui::kYes);
  ui::Scripted().QueueAnswer(ui::kNo);
  // The first "yes" goes on to the next missing folder; the "no" ends the check with false.
  EXPECT_FALSE(CheckWorkFolders());
  EXPECT_EQ(Questions(),
            (std::vector<std::string>{"Cartella di lavoro non trovata [" + tmp_.Path() + "Archivi/Pdf] Continuo?",
                                      "Cartella di lavoro non trovata [" + tmp_.Path() + "Archivi/Export] Continuo?"}));
}

TEST_F(WorkFolders, ExistingAndBlankFoldersPassWithoutAQuestion) {
  fs::CreateDirectory(tmp_.Path() + "Archivi/Pdf");
  fs::CreateDirectory(tmp_.Path() + "Archivi/Export");
  EXPECT_TRUE(CheckWorkFolders());
  EXPECT_TRUE(Questions().empty());

  // A path without the leading "." is checked as written.
  gFolders.ExportFolder = tmp_.Path() + "altrove";  // a full path is taken as it is
  ui::Scripted().QueueAnswer(ui::kYes);
  EXPECT_TRUE(CheckWorkFolders());
  EXPECT_EQ(Questions(), (std::vector<std::string>{"Cartella di lavoro non trovata [" + tmp_.Path() +
                                                   "altrove] Continuo?"}));
}

TEST_F(WorkFolders, ImageAndHistoryFoldersLieInTheArchive) {
  // With false the folder names are only set, Img and Storico under the archive, and nothing is
  // created.
  SetImageAndHistoryFolders(false);
  EXPECT_EQ(gFolders.ImageFolder, tmp_.Path() + "Archivi/Img");
  EXPECT_EQ(gFolders.HistoryFolder, tmp_.Path() + "Archivi/Storico");
  EXPECT_FALSE(fs::DirectoryExists(gFolders.ImageFolder));
  SetImageAndHistoryFolders(true);
  EXPECT_TRUE(fs::DirectoryExists(tmp_.Path() + "Archivi/Img"));
  EXPECT_TRUE(fs::DirectoryExists(tmp_.Path() + "Archivi/Storico"));
  // A second call finds both folders and must show nothing.
  SetImageAndHistoryFolders(true);  // already there
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

TEST_F(WorkFolders, AMissingArchiveIsMadeBeforeItsSubfolders) {
  gFolders.ArchiveFolder = tmp_.Path() + "Nuovo/";
  // The archive folder is created first, so its subfolders can be made inside it without any
  // message.
  SetImageAndHistoryFolders(true);
  EXPECT_TRUE(fs::DirectoryExists(tmp_.Path() + "Nuovo/Img"));
  EXPECT_TRUE(fs::DirectoryExists(tmp_.Path() + "Nuovo/Storico"));
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

TEST_F(WorkFolders, TheStoreMarkerIsLookedUpOncePerRun) {
  // The first lookup of Altri/VersStore.txt is remembered, so a file added later is not seen.
  EXPECT_FALSE(IsStoreEdition());
  EXPECT_TRUE(IsNotStoreEdition());
  fs::CreateDirectory(gFolders.AltriFolder);
  test::WriteBytes(gFolders.AltriFolder + "VersStore.txt", "");
  EXPECT_FALSE(IsStoreEdition());  // remembered
  // A fresh TgComuniState clears the remembered answer, and the next call looks for the file
  // again.
  gComuni = TgComuniState{};
  EXPECT_TRUE(IsStoreEdition());
  EXPECT_FALSE(IsNotStoreEdition());
}

// ---- Developer logs ----------------------------------------------------------------

class DeveloperLogs : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    static FakeClock clock;
    // A fixed clock makes the time stamps in the log files predictable.
    clock.SetNow(DateTime{2026, 3, 7, 9, 5, 4, 0});
    SetClock(&clock);
  }
  test::TempFolder tmp_;
};

TEST_F(DeveloperLogs, WrittenOnlyWithTheDeveloperSwitch) {
  // Without DeveloperSwitch neither log file is created.
  WriteDebugLog("primo|secondo|");
  WriteTestLog("prova");
  EXPECT_FALSE(fs::FileExists(tmp_.File("MssDebug.dat")));
  EXPECT_FALSE(fs::FileExists(tmp_.File("Mss_Test.txt")));

  gInterp.DeveloperSwitch = true;
  // Each part between bars becomes its own CRLF line. Only the first line gets the time stamp and
  // " -> ".
  WriteDebugLog("primo|secondo|terzo|");
  WriteDebugLog("solo");
  EXPECT_EQ(test::ReadBytes(tmp_.File("MssDebug.dat")),
            test::CrLf({"07/03/2026 09:05:04 -> primo", "secondo", "terzo", "07/03/2026 09:05:04 -> solo"}));
  // The test log puts the time stamp after the text, separated by a bar.
  WriteTestLog("prova");
  EXPECT_EQ(test::ReadBytes(tmp_.File("Mss_Test.txt")), test::CrLf({"prova|07/03/2026 09:05:04"}));
  // With LinearMode on, the test log goes to the separate Mss_Test_L.txt file.
  gGlobal.LinearMode = true;
  WriteTestLog("barre");
  EXPECT_EQ(test::ReadBytes(tmp_.File("Mss_Test_L.txt")), test::CrLf({"barre|07/03/2026 09:05:04"}));
}

}  // namespace
}  // namespace talvem
