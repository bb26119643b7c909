#pragma once
// A hand-made solution for the result views and totals, built straight into
// the plan-node lists (AddNode with key 0 puts each node first, so every list
// runs from the last node added to the first). Kerf 5, whole millimetres;
// sizes below are net (the nodes carry one kerf more).
//
// Plan 1: stock "Truciolare" (item 1, LAMINATO), 2800 x 2070 = 5,796 mq.
//   pieces: two "Anta" 600 x 400 (item 1, notes "bordo"), one "Fianco"
//   700 x 500 (item 2); offcut 2800 x 1560; scrap 1200 x 95 and 880 x 500;
//   cuts 2800 x 5 (no. 1), 5 x 500 (no. 2), 5 x 300 (no. 3).
// Plan 2: stock "Fibra" (item 2, MDF), 2000 x 1000 = 2 mq.
//   pieces: two "Ripiano" 900 x 300 (item 3, notes "ripiano"); scrap
//   2000 x 690; cuts 2000 x 5 (no. 1), 5 x 600 (no. 2).
// Not produced: two "Cassetto" 300 x 200 (item 4, MDF, notes "urgente").
// Stock left untouched: three "Truciolare" 2800 x 2070.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "support/TestEnv.h"

namespace talvem::test {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

class ResultSolution : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = tmp_.Path();
    gSysParams.Kerf = 5;
    SetGridColumnLayout();
    SetPanelWords();
  }
  void TearDown() override { FreeSolutionLists(true); }

  static TPlanNode* Node(TPlanNode*& list, TDim netL, TDim netW, std::int64_t item, std::int64_t qty,
                         std::int64_t key, TDim x, TDim y, std::int64_t mat, std::int64_t colour = 0) {
    return AddNode(list, kSortNone, netL + 5, netW + 5, item, qty, key, x, y, mat, 0, 0, colour);
  }
  void UsedPanel(std::int64_t key, std::int64_t item, TDim netL, TDim netW, std::int64_t mat) {
    Node(gListe.UsedPanelList, netL, netW, item, 1, key, 0, 0, mat);
    ++gOtzVal.PlanCount;
  }

  void BuildSolution() {
    auto& l = gListe;
    lam_ = GetMaterialId("LAMINATO");
    mdf_ = GetMaterialId("MDF");
    AddItemRecord(l.PanelItemList, "Truciolare", "LAMINATO", "", "", "scaffale A", 2075, 2805, 4, 4, 1);
    AddItemRecord(l.PanelItemList, "Fibra", "MDF", "", "", "", 1005, 2005, 1, 1, 2);
    AddItemRecord(l.PieceItemList, "Anta", "LAMINATO", "", "", "bordo", 405, 605, 2, 2, 1);
    AddItemRecord(l.PieceItemList, "Fianco", "LAMINATO", "", "", "", 505, 705, 1, 1, 2);
    AddItemRecord(l.PieceItemList, "Ripiano", "MDF", "", "", "ripiano", 305, 905, 2, 2, 3);
    AddItemRecord(l.PieceItemList, "Cassetto", "MDF", "", "", "urgente", 205, 305, 2, 2, 4);

    UsedPanel(1, 1, 2800, 2070, lam_);
    UsedPanel(2, 2, 2000, 1000, mdf_);

    Node(l.PlacedPieceList, 600, 400, 1, 1, 1, 0, 0, lam_);
    Node(l.PlacedPieceList, 600, 400, 1, 1, 1, 605, 0, lam_);
    Node(l.PlacedPieceList, 700, 500, 2, 1, 1, 1210, 0, lam_);
    Node(l.PlacedPieceList, 900, 300, 3, 1, 2, 0, 0, mdf_);
    Node(l.PlacedPieceList, 900, 300, 3, 1, 2, 905, 0, mdf_);

    Node(l.FreePanelList, 2800, 2070, 1, 3, 0, 0, 0, lam_);
    Node(l.FreePanelList, 2800, 1560, 1, 1, 1, 0, 510, lam_);

    Node(l.ScrapList, 1200, 95, 0, 1, 1, 0, 405, lam_);
    Node(l.ScrapList, 880, 500, 0, 1, 1, 1915, 0, lam_);
    Node(l.ScrapList, 2000, 690, 0, 1, 2, 0, 305, mdf_);

    Node(l.CutList, 2800, 5, 0, 1, 1, 0, 505, lam_, 1);
    Node(l.CutList, 5, 500, 0, 1, 1, 1910, 0, lam_, 2);
    Node(l.CutList, 5, 300, 0, 1, 1, 600, 0, lam_, 3);
    Node(l.CutList, 2000, 5, 0, 1, 2, 0, 300, mdf_, 1);
    Node(l.CutList, 5, 600, 0, 1, 2, 900, 0, mdf_, 2);

    Node(l.OrderPieceList, 300, 200, 4, 2, 0, 0, 0, mdf_);
  }

  // The material filter offering both materials.
  static void OfferMaterials() {
    gResultViews.MaterialItems = {kAllMaterialsItem, "LAMINATO -> Truciolare", "MDF -> Fibra"};
    gResultViews.MaterialItemsVisible = true;
  }

  // Rows 1 .. the last row with a material.
  static Rows Filled(const GridData& grid) {
    Rows rows;
    for (int r = 1; r < grid.RowCount() && !grid.Cell(2, r).empty(); ++r) rows.push_back(grid.RowTexts(r));
    return rows;
  }
  static Rows Shown() { return Filled(gMainGrids.StringGrid_RisTot); }

  std::int64_t lam_ = 0;
  std::int64_t mdf_ = 0;
  TempFolder tmp_;
};

}  // namespace talvem::test
