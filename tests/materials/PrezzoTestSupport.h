#pragma once
// A small cutting plan for the cost analysis tests: pieces placed on stock
// panels, with scraps and cuts, and a materials table with their prices.
#include <gtest/gtest.h>

#include <string>

#include "core/TgElenchi.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgListe.h"
#include "materials/TabMatTestSupport.h"
#include "materials/TgPrezzo.h"

namespace talvem::test {

class QuotePlan : public MaterialsTable {
 protected:
  void SetUp() override {
    MaterialsTable::SetUp();
    gFolders.SysFolder = tmp_.Path();
    gSysParams.Kerf = 0;
    gInterp.LanguageIndex = 1;
  }

  // Columns 1 to 14 of a materials table row: material, description,
  // "Numero", first and second size, price, "Rotazione", "Prezzo 2", "UM 2",
  // "Fattore" and the rest empty.
  static std::vector<std::string> MatRow(const std::string& material, const std::string& first,
                                         const std::string& second, const std::string& price,
                                         const std::string& unit2 = "", const std::string& factor = "") {
    return {material, "Pannello " + material, "5", first, second, price, "", "", unit2, factor, "", "", "", ""};
  }

  // A piece of the order placed on the plan (sizes in mm, the unit).
  void AddPiece(std::int64_t id, const std::string& ref, const std::string& material, TDim l, TDim w,
                std::int64_t qty, std::int64_t plan) {
    AddItemRecord(gListe.PieceItemList, ref, material, "", "", "", w, l, qty, qty, id);
    AddNode(gListe.PlacedPieceList, kSortNone, l, w, id, qty, plan, 0, 0, GetMaterialId(material), 0, 0, 0);
  }
  // A stock panel cut as the plan.
  void AddPanel(std::int64_t id, const std::string& material, TDim l, TDim w, std::int64_t plan) {
    if (!FindItemRecord(gListe.PanelItemList, id))
      AddItemRecord(gListe.PanelItemList, "Stock " + std::to_string(id), material, "", "", "", w, l, 1, 1, id);
    AddNode(gListe.UsedPanelList, kSortNone, l, w, id, 1, plan, 0, 0, GetMaterialId(material), 0, 0, 0);
  }
  void AddScrap(const std::string& material, TDim l, TDim w, std::int64_t plan) {
    AddNode(gListe.ScrapList, kSortNone, l, w, 0, 1, plan, 0, 0, GetMaterialId(material), 0, 0, 0);
  }
  void AddCut(const std::string& material, TDim length, std::int64_t plan) {
    AddNode(gListe.CutList, kSortNone, length, 0, 0, 1, plan, 0, 0, GetMaterialId(material), 0, 0, 0);
  }

  // The window's opening: grids, pieces, materials.
  void OpenQuote() {
    SetQuoteGridHeaders();
    FillQuotePieces(true);
    FillQuoteMaterials();
  }

  static GridData& Pez() { return gPrezzo.StringGrid_Pez; }
  static GridData& Mat() { return gPrezzo.StringGrid_Mat; }
  static TCostControls& Cost() { return gPrezzo.Cost; }
  // The row of the pieces grid with the code; -1 when none.
  static int RowOf(const std::string& code) {
    for (int r = 1; r < Pez().RowCount(); ++r)
      if (Pez().Cell(0, r) == code) return r;
    return -1;
  }
  static std::string Cell(const std::string& code, int col) { return Pez().Cell(col, RowOf(code)); }
};

}  // namespace talvem::test
