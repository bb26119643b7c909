#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgElenchi.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Input.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

std::vector<const TPlanNode*> Nodes(const TPlanNode* list) {
  std::vector<const TPlanNode*> out;
  for (const TPlanNode* n = list; n; n = n->Next) out.push_back(n);
  return out;
}

std::vector<std::int64_t> ItemIds(const TPlanNode* list) {
  std::vector<std::int64_t> out;
  for (const TPlanNode* n = list; n; n = n->Next) out.push_back(n->ItemId);
  return out;
}

class EngineInput : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gSysParams.Kerf = 5;
    gSysParams.RandomPieceOrder = false;
    gSysParams.RandomPanelUse = false;
    SetGridColumnLayout();
    SetPanelWords();
    order_.SetSize(gColumns.OrdColCount, 10);
    stock_.SetSize(gColumns.PanColCount, 10);
  }
  void TearDown() override { FreeSolutionLists(true); }

  // code, reference, material, quantity, first size, second size (panel mode).
  void OrderRow(int r, const std::string& code, const std::string& qty, const std::string& l, const std::string& h,
                const std::string& rot = "", const std::string& note = "", const std::string& material = "ROVERE") {
    order_.SetCell(0, r, code);
    order_.SetCell(1, r, "Anta " + code);
    order_.SetCell(2, r, material);
    order_.SetCell(3, r, qty);
    order_.SetCell(4, r, l);
    if (!gGlobal.LinearMode) {
      order_.SetCell(gColumns.OrdColH, r, h);
      order_.SetCell(gColumns.OrdColRot, r, rot);
    }
    order_.SetCell(gColumns.OrdColNote, r, note);
    gOtzRun.OtzOrderLastRow = std::max<std::int64_t>(gOtzRun.OtzOrderLastRow, r);
  }
  void StockRow(int r, const std::string& code, const std::string& qty, const std::string& l, const std::string& h,
                const std::string& priority = "", const std::string& description = "Pannello") {
    stock_.SetCell(0, r, code);
    stock_.SetCell(1, r, description);
    stock_.SetCell(2, r, "ROVERE");
    stock_.SetCell(3, r, qty);
    stock_.SetCell(4, r, l);
    if (!gGlobal.LinearMode) stock_.SetCell(gColumns.PanColH, r, h);
    stock_.SetCell(gColumns.PanColPr, r, priority);
    gOtzRun.OtzStockLastRow = std::max<std::int64_t>(gOtzRun.OtzStockLastRow, r);
  }

  test::TempFolder tmp_;
  GridData order_;
  GridData stock_;
};

TEST_F(EngineInput, ARotatablePieceGetsATwinWithNegatedIdAndSwappedSizesASquareOneNone) {
  const struct {
    std::string l, h, rot;
    bool twin;
  } cases[] = {
      {"800", "400", "S", true},
      {"800", "400", "s", true},
      {"500", "500", "S", false},  // square: turned it is the same piece
      {"800", "400", "N", false},
      {"800", "400", "", false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.l + "x" + k.h + " rot " + k.rot);
    FreeSolutionLists(true);
    OrderRow(1, "7", "3", k.l, k.h, k.rot);
    BuildPieceNodes(order_, "", true);

    const auto nodes = Nodes(gListe.OrderPieceList);
    ASSERT_EQ(nodes.size(), k.twin ? 2u : 1u);
    const TPlanNode* piece = nodes[0]->ItemId > 0 ? nodes[0] : nodes[1];
    EXPECT_EQ(piece->ItemId, 7);
    // One kerf on each size.
    EXPECT_EQ(piece->L, std::stoll(k.l) + 5);
    EXPECT_EQ(piece->W, std::stoll(k.h) + 5);
    EXPECT_EQ(piece->NetL, std::stoll(k.l));
    EXPECT_EQ(piece->Qty, 3);
    if (!k.twin) {
      EXPECT_EQ(piece->TwinState, 0);
      continue;
    }
    const TPlanNode* twin = piece->Twin;
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(piece->TwinState, 1);
    EXPECT_EQ(twin->TwinState, 2);
    EXPECT_EQ(twin->Twin, piece);
    EXPECT_EQ(twin->ItemId, -7);
    EXPECT_EQ(twin->L, piece->W);
    EXPECT_EQ(twin->W, piece->L);
    EXPECT_EQ(twin->Qty, 3);
    EXPECT_EQ(twin->QtyAsked, 3);
    EXPECT_EQ(twin->MatId, piece->MatId);
  }
  // Only the row itself is an item; the twin is found by the absolute id.
  EXPECT_EQ(LiveItemRecords(), 1);
}

TEST_F(EngineInput, ProductionToleranceFromTheNotes) {
  const struct {
    bool enabled;
    std::int64_t percent;
    std::string note;
    std::int64_t qty, total;
  } cases[] = {
      {true, 0, "TP5%", 100, 105},
      {false, 0, "TP5%", 100, 100},     // tolerance off: the note does nothing
      {true, 10, "", 100, 110},         // the setting's percentage
      {true, 10, "bordo TP5% ok", 100, 105},
      {true, 10, "TP 5%", 100, 110},    // not all digits: the setting's
      {true, 10, "5% TP", 100, 110},    // no TP before the per-cent sign
      {true, 10, "TP%", 100, 100},      // no digits: 0 per cent
      {true, 0, "TP5%", 10, 10},        // 10.5: halves to the even neighbour
      {true, 0, "TP5%", 30, 32},        // 31.5
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.note + " with " + std::to_string(k.qty));
    FreeSolutionLists(true);
    gSysParams.TolEnabled = k.enabled;
    gSysParams.TolPercent = k.percent;
    OrderRow(1, "4", std::to_string(k.qty), "600", "300", "", k.note);
    BuildPieceNodes(order_, "", true);

    const TPlanNode* piece = gListe.OrderPieceList;
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Qty, k.total);
    EXPECT_EQ(piece->QtyTotal, k.total);
    EXPECT_EQ(piece->QtyAsked, k.qty);
    EXPECT_EQ(piece->ExtraQty, k.total - k.qty);
    EXPECT_EQ(gEngineInput.OrderQtyTotal, k.total);
    const rProdIniz* item = FindItemRecord(gListe.PieceItemList, 4);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->nPez4t, k.total);
    EXPECT_EQ(item->nPez3i, k.qty);
  }
}

TEST_F(EngineInput, PrioritiesBecomeSortKeysOfTheElaborataKindsOnly) {
  // Smallest panel last in the grid, so the size order is the reverse one.
  StockRow(1, "1", "1", "3000", "2000", "1");
  StockRow(2, "2", "1", "2000", "1000", "3");
  StockRow(3, "3", "1", "1000", "500", "");

  gOtzVal.RunOtzKind = 1;
  BuildPanelNodes(stock_, "", true);
  EXPECT_EQ(ItemIds(gListe.FreePanelList), (std::vector<std::int64_t>{1, 2, 3}));
  const auto nodes = Nodes(gListe.FreePanelList);
  EXPECT_EQ(nodes[0]->SortKey, 100000000.0);
  EXPECT_EQ(nodes[1]->SortKey, 33333333.0);  // Round(100000000 / 3)
  EXPECT_LT(nodes[2]->SortKey, 1.0);         // by size, after every priority
  EXPECT_EQ(ItemIds(gListe.LoadedPanelList), (std::vector<std::int64_t>{1, 2, 3}));

  for (std::int64_t kind : {0, 3, 4}) {
    SCOPED_TRACE(kind);
    FreeSolutionLists(true);
    gOtzVal.RunOtzKind = kind;
    BuildPanelNodes(stock_, "", true);
    EXPECT_EQ(ItemIds(gListe.FreePanelList), (std::vector<std::int64_t>{3, 2, 1}));  // smallest first
  }
}

TEST_F(EngineInput, KerfOnceEdgeMarginsOnPiecesTrimsOnStock) {
  gSysParams.ProductMarginL = 3;
  gSysParams.StockTrimLeft = 10;
  gSysParams.StockTrimRight = 10;
  gSysParams.StockTrimTop = 5;
  gSysParams.StockTrimBottom = 4;
  OrderRow(1, "A12", "2", "800", "400");
  StockRow(1, "P3", "4", "2800", "2070");
  BuildPieceNodes(order_, "", true);
  BuildPanelNodes(stock_, "", true);

  const TPlanNode* piece = gListe.OrderPieceList;
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->ItemId, 12);       // the digits of the code
  EXPECT_EQ(piece->L, 800 + 6 + 5);   // both margins and one kerf
  EXPECT_EQ(piece->W, 400 + 5);
  const TPlanNode* panel = gListe.FreePanelList;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->ItemId, 3);
  EXPECT_EQ(panel->L, 2800 - 20 + 5);
  EXPECT_EQ(panel->W, 2070 - 9 + 5);
  EXPECT_EQ(panel->Qty, 4);
  EXPECT_EQ(panel->MatId, piece->MatId);
  // The piece build sets the roll length from the pieces, kerf included.
  EXPECT_EQ(gEngineInput.RollDefaultLength, 811 * 2);
}

TEST_F(EngineInput, RowsLeftOutInactiveZeroOrNotNumbersOrOtherMaterial) {
  OrderRow(1, "1", "2", "800", "400");
  OrderRow(2, "*2", "2", "800", "400");          // deactivated
  OrderRow(3, "3", "", "800", "400");            // no quantity
  OrderRow(4, "4", "2", "0", "400");             // no size
  OrderRow(5, "5", "2", "800", "abc");           // not a number
  OrderRow(6, "6", "2", "800", "400", "", "", "FAGGIO");
  BuildPieceNodes(order_, "", true);
  EXPECT_EQ(ItemIds(gListe.OrderPieceList), (std::vector<std::int64_t>{6, 1}));
  EXPECT_TRUE(ui::Scripted().shown.empty());  // the checks report these, not the build

  // One material: only its rows, and no item records after the first build.
  FreeSolutionLists(true);
  BuildPieceNodes(order_, "ROVERE", false);
  EXPECT_EQ(ItemIds(gListe.OrderPieceList), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(LiveItemRecords(), 0);
  BuildPieceNodes(order_, "FAGGIO", true);
  EXPECT_EQ(LiveItemRecords(), 1);

  // The rows after the driver's last row are not read.
  FreeSolutionLists(true);
  gOtzRun.OtzOrderLastRow = 5;
  BuildPieceNodes(order_, "", true);
  EXPECT_EQ(ItemIds(gListe.OrderPieceList), (std::vector<std::int64_t>{1}));
}

TEST_F(EngineInput, UnlimitedStockAddsAnOffsetThatComesOffAfterThePass) {
  gSysParams.PanelsNeededMode = true;
  StockRow(1, "1", "3", "2800", "2070");
  StockRow(2, "2", "3", "1200", "600", "", "Resto {R}");
  StockRow(3, "3", "", "2500", "1800");  // no quantity: still offered
  BuildPanelNodes(stock_, "", true);

  TPlanNode* full = FindNodeByItem(gListe.FreePanelList, 1);
  TPlanNode* offcut = FindNodeByItem(gListe.FreePanelList, 2);
  TPlanNode* empty = FindNodeByItem(gListe.FreePanelList, 3);
  ASSERT_TRUE(full && offcut && empty);
  EXPECT_EQ(full->Qty, 100003);
  EXPECT_FALSE(full->RemnantMark);
  EXPECT_EQ(offcut->Qty, 3);  // an offcut row keeps its real count
  EXPECT_TRUE(offcut->RemnantMark);
  EXPECT_EQ(empty->Qty, 100000);
  EXPECT_FALSE(gListe.NodeRemnantMark);

  full->Qty -= 5;  // five used of three
  RemoveUnlimitedOffset();
  EXPECT_EQ(full->Qty, -2);
  EXPECT_EQ(offcut->Qty, 3);
  EXPECT_EQ(empty->Qty, 0);

  // Without the mode a row with no quantity is left out.
  gSysParams.PanelsNeededMode = false;
  FreeSolutionLists(true);
  BuildPanelNodes(stock_, "", true);
  EXPECT_EQ(FindNodeByItem(gListe.FreePanelList, 3), nullptr);
}

TEST_F(EngineInput, ARollWithoutLengthIsAsLongAsThePiecesAndEndsAsLongAsUsed) {
  gSysParams.CalcRollLength = true;
  OrderRow(1, "1", "2", "995", "300");
  StockRow(1, "9", "1", "", "1000");
  StockRow(2, "8", "1", "", "500");  // a roll that no plan uses
  BuildPieceNodes(order_, "", true);
  BuildPanelNodes(stock_, "", true);
  EXPECT_EQ(gEngineInput.RollDefaultLength, 2 * 1000);
  TPlanNode* roll = FindNodeByItem(gListe.FreePanelList, 9);
  ASSERT_NE(roll, nullptr);
  EXPECT_EQ(roll->L, 2000 + 5);

  // A plan on the roll whose leftover at the end is 700 long.
  TPlanNode* used = AddNode(gListe.UsedPanelList, kSortNone, 2005, 1005, 9, 1, 1, 0, 0, roll->MatId, 0, 0, 0);
  TPlanNode* rest = AddNode(gListe.FreePanelList, kSortNone, 705, 1005, 9, 1, 1, 1300, 0, roll->MatId, 0, 0, 0);
  TPlanNode* strip = AddNode(gListe.FreePanelList, kSortNone, 300, 1005, 9, 1, 1, 1000, 0, roll->MatId, 0, 0, 0);
  ReduceRollsToUsed();
  EXPECT_EQ(used->L, 1305);
  EXPECT_EQ(used->NetL, 1300);
  EXPECT_EQ(rest->L, 0);
  EXPECT_EQ(strip->L, 300);
  EXPECT_EQ(FindNodeByItem(gListe.LoadedPanelList, 9)->L, 1305);
  EXPECT_EQ(FindItemRecord(gListe.PanelItemList, 9)->Larg, 1305);
  // Rolls still at the default length were not used: no size left.
  EXPECT_EQ(FindNodeByItem(gListe.FreePanelList, 8)->L, 0);
  EXPECT_EQ(roll->L, 0);
}

TEST_F(EngineInput, BarModeTakesOneMetreAsSecondSizeAndNoTwin) {
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  gSysParams.StockTrimLeft = 10;
  gSysParams.StockTrimTop = 7;  // bars have no top and bottom trims
  SetGridColumnLayout();
  order_.SetSize(gColumns.OrdColCount, 10);
  stock_.SetSize(gColumns.PanColCount, 10);
  OrderRow(1, "1", "4", "1200", "");
  order_.SetCell(gColumns.OrdColRot, 1, "S");  // the colour column in bar mode
  StockRow(1, "2", "6", "6000", "");
  BuildPieceNodes(order_, "", true);
  BuildPanelNodes(stock_, "", true);

  ASSERT_EQ(Nodes(gListe.OrderPieceList).size(), 1u);
  EXPECT_EQ(gListe.OrderPieceList->L, 1205);
  EXPECT_EQ(gListe.OrderPieceList->W, 1005);
  EXPECT_EQ(gListe.FreePanelList->L, 6000 - 10 + 5);
  EXPECT_EQ(gListe.FreePanelList->W, 1005);
}

TEST_F(EngineInput, CellTests) {
  EXPECT_TRUE(IsNonZeroInt("3"));
  EXPECT_TRUE(IsNonZeroInt("-2"));
  EXPECT_FALSE(IsNonZeroInt("0"));
  EXPECT_FALSE(IsNonZeroInt(""));
  EXPECT_FALSE(IsNonZeroInt("abc"));
  EXPECT_TRUE(IsZeroOrEmptyInt(""));
  EXPECT_TRUE(IsZeroOrEmptyInt("  "));
  EXPECT_TRUE(IsZeroOrEmptyInt("0"));
  EXPECT_FALSE(IsZeroOrEmptyInt("2"));
  EXPECT_FALSE(IsZeroOrEmptyInt("abc"));  // a typing error is not an empty quantity
}

}  // namespace
}  // namespace talvem
