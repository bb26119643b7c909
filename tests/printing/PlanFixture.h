#pragma once
// Small hand-made solutions for the plan drawing tests, built straight into
// the plan-node lists with AddNode (mode 0 keeps the newest node first).
//
// The panel plan: one 3000 x 1500 panel (net; kerf 5), material "LAMINATO".
//
//   y 1500 +--------------------------------------------+
//          |  R: remnant 3000 x 895 at (0, 605)         |
//   y 605  +============ cut 1, full length ============+  y 600..605
//          | A "Anta"     || B "Fianco"   || S: scrap   |
//          | 1000 x 600   || 1000 x 600   || 990 x 600  |
//   y 0    +--------------------------------------------+
//          x 0     cut 2: x 1000..1005   cut 3: x 2005..2010
#include <string>

#include "core/TgElenchi.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"

namespace talvem::test {

struct PlanFixture {
  std::int64_t mat = 0;
  std::int64_t planKey = 1;

  // A node of one of the plan lists; sizes with the kerf, as the engines keep them.
  static TPlanNode* Node(TPlanNode*& list, TDim l, TDim w, std::int64_t item, std::int64_t key, TDim x, TDim y,
                         std::int64_t mat, std::int64_t colour = 0) {
    return AddNode(list, kSortNone, l, w, item, 1, key, x, y, mat, 0, 0, colour);
  }

  // Stock item 1 and its plan key 1; the caller adds pieces and the rest.
  void AddPanel(TDim l, TDim w, const std::string& material, std::int64_t key = 1, std::int64_t stockId = 1) {
    mat = GetMaterialId(material);
    planKey = key;
    if (!FindItemRecord(gListe.PanelItemList, stockId)) {
      AddItemRecord(gListe.PanelItemList, "Truciolare " + std::to_string(stockId), material, "", "", "", w, l, 5, 5,
                    stockId);
      AddNode(gListe.LoadedPanelList, kSortNone, l, w, stockId, 5, 0, 0, 0, mat, 0, 0, 0);
    }
    Node(gListe.UsedPanelList, l, w, stockId, key, 0, 0, mat);
    ++gOtzVal.PlanCount;
  }

  void AddItem(std::int64_t id, const std::string& reference, TDim l, TDim w, std::int64_t ordered,
               const std::string& notes = "") {
    AddItemRecord(gListe.PieceItemList, reference, GetMaterialName(mat), "", "", notes, w, l, ordered, ordered, id);
  }

  // The plan of the drawing above.
  void BuildPanelPlan(std::int64_t key = 1) {
    AddPanel(3005, 1505, "LAMINATO", key);
    if (!FindItemRecord(gListe.PieceItemList, 1)) {
      AddItem(1, "Anta", 1005, 605, 4, "bordo");
      AddItem(2, "Fianco", 1005, 605, 2);
    }
    Node(gListe.PlacedPieceList, 1005, 605, 1, key, 0, 0, mat);
    Node(gListe.PlacedPieceList, 1005, 605, 2, key, 1005, 0, mat);
    Node(gListe.FreePanelList, 3005, 900, 0, key, 0, 605, mat);
    Node(gListe.ScrapList, 995, 605, 0, key, 2010, 0, mat);
    Node(gListe.CutList, 3005, 10, 0, key, 0, 600, mat, 1);
    Node(gListe.CutList, 10, 605, 0, key, 1000, 0, mat, 2);
    Node(gListe.CutList, 10, 605, 0, key, 2005, 0, mat, 3);
  }

  // A kitchen cabinet's panel, 2800 x 2070 net, in three strips: two sides and
  // a back (coloured); two doors, a shelf and scrap; a worktop with vertical
  // grain, scrap above it and a remnant beside it; nine numbered cuts.
  void BuildKitchenPlan(int backColour, int grainColour) {
    AddPanel(2805, 2075, "NOBILITATO BIANCO");
    const struct {
      std::int64_t id;
      const char* reference;
      TDim l, w, x, y;
      int colour;
    } pieces[] = {{1, "Fianco dx", 800, 720, 0, 0, 0},       {2, "Fianco sx", 800, 720, 805, 0, 0},
                  {3, "Schienale", 1190, 720, 1610, 0, backColour}, {4, "Anta", 595, 600, 0, 725, 0},
                  {4, "Anta", 595, 600, 600, 725, 0},         {5, "Ripiano", 900, 600, 1200, 725, 0},
                  {6, "Top cucina", 1500, 450, 0, 1330, grainColour}};
    for (const auto& p : pieces) {
      if (!FindItemRecord(gListe.PieceItemList, p.id)) AddItem(p.id, p.reference, p.l + 5, p.w + 5, p.id == 4 ? 2 : 1);
      Node(gListe.PlacedPieceList, p.l + 5, p.w + 5, p.id, planKey, p.x, p.y, mat, p.colour);
    }
    Node(gListe.ScrapList, 700, 605, 0, planKey, 2105, 725, mat);
    Node(gListe.ScrapList, 1505, 290, 0, planKey, 0, 1785, mat);
    Node(gListe.FreePanelList, 1300, 745, 0, planKey, 1505, 1330, mat);
    const struct {
      TDim l, w, x, y;
      std::int64_t number;
    } cuts[] = {{2805, 10, 0, 720, 1},   {2805, 10, 0, 1325, 2},  {10, 725, 800, 0, 3},
                {10, 725, 1605, 0, 4},   {10, 605, 595, 725, 5},  {10, 605, 1195, 725, 6},
                {10, 605, 2100, 725, 7}, {10, 745, 1500, 1330, 8}, {1505, 10, 0, 1780, 9}};
    for (const auto& c : cuts) Node(gListe.CutList, c.l, c.w, 0, planKey, c.x, c.y, mat, c.number);
  }

  TPlanNode* Stock() const {
    TPlanNode* stock = nullptr;
    FindStockOfPlan(stock, planKey);
    return stock;
  }

  // Settings of every plan test: panel mode, kerf 5, whole units, the stock words.
  static void Prepare() {
    gGlobal.LinearMode = false;
    gGlobal.PanelMode = true;
    gSysParams.Kerf = 5;
    SetPanelWords();
  }
};

}  // namespace talvem::test
