#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGriglie.h"
#include "core/TgListe.h"
#include "materials/TabMatTestSupport.h"
#include "platform/base/FileSystem.h"

namespace talvem {
namespace {

using test::MaterialRows;
using test::Rows;
using test::ShownMessages;

const std::string kRemnantsMessage = "Le rimanenze sono state riportare nella Tabella dei Materiali (5)";

// The remaining-panels table of a solution: description, material, quantity
// and the two sizes.
GridData RemainingPanels(const Rows& rows) {
  GridData grid(gColumns.RisColCount, static_cast<int>(rows.size()) + 5);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    for (int c = 0; c < 4; ++c) grid.SetCell(c + 1, r, rows[i][c]);
    if (rows[i].size() > 4) grid.SetCell(gColumns.RisColH, r, rows[i][4]);
  }
  return grid;
}

class MaterialsStock : public test::MaterialsTable {
 protected:
  // The table file as the next load sees it.
  Rows TableOnFile(int lastRow) {
    LoadMaterialsTable({});
    return MaterialRows(1, lastRow);
  }
};

// --- Remaining panels written back

TEST_F(MaterialsStock, RemainingPanelsReplaceTheRowsOfTheirMaterials) {
  InstallTable("remnants.TdM");
  const GridData remaining = RemainingPanels({
      {"Resto", "lam18 ", "2", "1.200", "800"},
      {"Laminato bianco", "LAM18", "3", "2.800", "2.070"},
      {"Truciolare", "TRU18", "0", "2.800", "2.070"},
  });
  ReturnRemnantsToMaterials(remaining);

  // MDF10 had no remaining panels and keeps its row. LAM18's new rows take
  // every other value from the first of its old rows that had one: price,
  // rotation and "Pr" of the first row, the rest of the second. TRU18 was
  // used up and keeps one row with "Numero" 0.
  const Rows expected = {
      {"1", "MDF10", "MDF 10 mm", "6", "2.440", "1.220", "7,00", "", "", "", "", "", "", "", "3"},
      {"2", "LAM18", "Resto", "2", "1.200", "800", "10,00", "S", "3,00", "KG", "4", "scaffale B", "1", "300 200", "V"},
      {"3", "LAM18", "Laminato bianco", "3", "2.800", "2.070", "10,00", "S", "3,00", "KG", "4", "scaffale B", "1",
       "300 200", "V"},
      {"4", "TRU18", "Truciolare", "0", "2.800", "2.070", "8,00", "S", "", "", "", "Nota T", "", "", ""},
  };
  EXPECT_EQ(MaterialRows(1, 4), expected);
  EXPECT_EQ(GetGridLastFilledRow(gTabMat.StringGrid1, 1), 4);
  EXPECT_EQ(gTabMat.RemnantTotal, 5);
  EXPECT_EQ(ShownMessages(), (std::vector<std::string>{kRemnantsMessage}));
  EXPECT_TRUE(fs::FileExists(tmp_.File("Materiali.O_M")));

  // Saved: the next load shows the used-up material with its 0.
  EXPECT_EQ(TableOnFile(4), expected);
}

TEST_F(MaterialsStock, TheRemnantMessageFollowsTheSetting) {
  const struct {
    int setting;
    bool shown;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
  for (const auto& c : cases) {
    ui::Scripted().Clear();
    InstallTable("remnants.TdM");
    gGlinou.StockTableUpdate = c.setting;
    ReturnRemnantsToMaterials(RemainingPanels({{"Resto", "LAM18", "5", "1.200", "800"}}));
    EXPECT_EQ(ShownMessages(), c.shown ? std::vector<std::string>{kRemnantsMessage} : std::vector<std::string>{})
        << c.setting;
  }
}

// The rows carry the sizes to write (the caller gives the trims back where an
// offcut still has them): the margin option does not add to them again.
TEST_F(MaterialsStock, TheRowsGoBackAtTheSizesTheyCarryWhateverTheMarginOption) {
  for (const bool margin : {false, true}) {
    InstallTable("remnants.TdM");
    gSysParams.MarginOnCarryBack = margin;
    ReturnRemnantsToMaterials(RemainingPanels({{"Resto", "TRU18", "1", "500", "300"}}));
    EXPECT_EQ(MaterialRows(4, 4)[0][4], "500") << margin;
    EXPECT_EQ(MaterialRows(4, 4)[0][5], "300") << margin;
  }
}

TEST_F(MaterialsStock, BarModeWritesTheLengthAndTheCarriedValuesInItsOwnColumns) {
  UseBarMode();
  WriteTable({"21", "2", "13", "", "", "0", "", "1", "PROF40", "Profilo", "3", "6.000", "4,50", "", "", "", "",
              "", "", "", "2", "PROF40", "Profilo", "1", "3.000", "5,00", "", "", "", "n", "", "", ""});
  gSysParams.MarginOnCarryBack = true;
  ReturnRemnantsToMaterials(RemainingPanels({{"Spezzone", "PROF40", "2", "1.530"}}));
  EXPECT_EQ(MaterialRows(1, 2), (Rows{{"1", "PROF40", "Spezzone", "2", "1.530", "4,50", "", "", "", "n", "", "", ""},
                                      {"2", "", "", "", "", "", "", "", "", "", "", "", ""}}));
}

// --- Stock grid rows into the table

TEST_F(MaterialsStock, AStockRowAddsToTheRowOfTheSameMaterialAndSizes) {
  InstallTable("remnants.TdM");
  int added = 0;
  int updated = 0;
  UpdateMaterialStock(" lam18", "Laminato", "3", added, updated, "2.070", "2.800");
  EXPECT_EQ(added, 0);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(TableOnFile(1)[0][3], "7");

  // Another second size is another row.
  UpdateMaterialStock("LAM18", "Laminato alto", "2", added, updated, "2.100", "2.800");
  EXPECT_EQ(added, 1);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(TableOnFile(5)[4], (std::vector<std::string>{"5", "LAM18", "Laminato alto", "2", "2.800", "2.100", "",
                                                          "", "", "", "", "", "", "", ""}));

  // A sum of zero empties "Numero"; a blank material does nothing.
  UpdateMaterialStock("TRU18", "", "-5", added, updated, "2.070", "2.800");
  EXPECT_EQ(TableOnFile(4)[3][3], "");
  UpdateMaterialStock("  ", "x", "1", added, updated, "1", "1");
  EXPECT_EQ(added, 1);
  EXPECT_EQ(updated, 2);
}

TEST_F(MaterialsStock, EveryStockRowSavesTheTableAndItsBackup) {
  InstallTable("remnants.TdM");
  int added = 0;
  int updated = 0;
  UpdateMaterialStock("ABETE", "Abete", "1", added, updated, "500", "1.000");
  UpdateMaterialStock("ABETE", "Abete", "2", added, updated, "500", "1.000");
  const std::string beforeLast = test::ReadBytes(TablePath());
  UpdateMaterialStock("PINO", "Pino", "4", added, updated, "600", "1.200");
  EXPECT_EQ(test::ReadBytes(tmp_.File("Materiali.O_M")), beforeLast);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(TableOnFile(6)[4][3], "3");
}

TEST_F(MaterialsStock, BarModeComparesTheLengthOnly) {
  UseBarMode();
  WriteTable({"21", "1", "13", "", "", "0", "", "1", "PROF40", "Profilo", "3", "6.000", "", "", "", "", "", "",
              "", ""});
  int added = 0;
  int updated = 0;
  UpdateMaterialStock("prof40", "Profilo", "2", added, updated, "999", "6.000");
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(TableOnFile(1)[0][3], "5");
}

TEST_F(MaterialsStock, OnlyMissingMaterialsAreAdded) {
  InstallTable("remnants.TdM");
  EXPECT_FALSE(AddMaterialIfMissing(" lam18 ", "Altro", "9", "1", "1"));
  EXPECT_FALSE(AddMaterialIfMissing(" ", "Altro", "9", "1", "1"));
  // Nothing was saved, so nothing was backed up.
  EXPECT_FALSE(fs::FileExists(tmp_.File("Materiali.O_M")));

  EXPECT_TRUE(AddMaterialIfMissing("mdf 16", "MDF 16", "3", "1.220", "2.440"));
  EXPECT_EQ(TableOnFile(5)[4], (std::vector<std::string>{"5", "MDF 16", "MDF 16", "3", "2.440", "1.220", "", "",
                                                          "", "", "", "", "", "", ""}));
}

TEST_F(MaterialsStock, AMissingTableGetsItsFirstMaterial) {
  EXPECT_TRUE(AddMaterialIfMissing("Abete", "Abete", "2", "500", "1.000"));
  EXPECT_EQ(TableOnFile(1)[0], (std::vector<std::string>{"1", "ABETE", "Abete", "2", "1.000", "500", "", "", "", "",
                                                          "", "", "", "", ""}));
}

// --- Stock rows of materials no plan used

TEST_F(MaterialsStock, StockOfUnusedMaterialsIsListedWithTheRemainingPanels) {
  InstallTable("remnants.TdM");
  GridData stock(gColumns.PanColCount, 10);
  stock.SetRowTexts(1, {"1", "Laminato", "LAM18", "2", "2800", "2070", "", ""});
  stock.SetRowTexts(2, {"2", "MDF", "mdf10", "3", "2440", "1220", "1", "note"});
  stock.SetRowTexts(3, {"*3", "Lam vecchio", "lam18", "1", "1000", "500", "", ""});
  stock.SetRowTexts(4, {"4", "Truciolare", "TRU18", "5", "2800", "2070", "", ""});
  stock.SetRowTexts(5, {"5", "Senza materiale", "", "1", "100", "100", "", ""});
  GridData result(gColumns.RisColCount, 3);
  result.SetRowTexts(1, {"", "Resto", "tru18", "1", "1000", "500"});
  AddNode(gListe.UsedPanelList, kSortNone, 2800, 2070, 1, 1, 1, 0, 0, GetMaterialId("LAM18"), 0, 0, 0);

  EXPECT_TRUE(AppendUnusedMaterialStockRows(stock, result));
  // LAM18 went into a plan and TRU18 has remaining panels; the deactivated
  // LAM18 row is listed all the same. The stock grid's last column carries
  // the mark.
  ASSERT_GE(result.RowCount(), 4);
  EXPECT_EQ(result.RowTexts(2), (std::vector<std::string>{"2", "MDF", "mdf10", "3", "2440", "1220", "1", "-m-",
                                                           "", ""}));
  EXPECT_EQ(result.RowTexts(3), (std::vector<std::string>{"*3", "Lam vecchio", "lam18", "1", "1000", "500", "",
                                                           "-m-", "", ""}));
  EXPECT_EQ(result.Cell(2, 4), "");

  // The table grid served as scratch: the next look-up reads the file.
  EXPECT_EQ(GetMaterialDescription("TRU18"), "Truciolare");
}

TEST_F(MaterialsStock, NothingIsListedWhenEveryMaterialWasUsed) {
  GridData stock(gColumns.PanColCount, 5);
  stock.SetRowTexts(1, {"1", "Laminato", "LAM18", "2", "2800", "2070", "", ""});
  GridData result(gColumns.RisColCount, 5);
  AddNode(gListe.UsedPanelList, kSortNone, 2800, 2070, 1, 1, 1, 0, 0, GetMaterialId("LAM18"), 0, 0, 0);
  EXPECT_FALSE(AppendUnusedMaterialStockRows(stock, result));
  EXPECT_EQ(GetGridLastFilledRow(result, 2), 0);
}

}  // namespace
}  // namespace talvem
