/*
 * Tests the lookups in the materials table held in gTabMat.StringGrid1: description and fields by
 * material code, rotation, colour and second unit, the rows in stock, the row found by sizes, the
 * data copied from a panel's row into the ChosenMat fields, remnant limits, numeric columns per
 * mode, colour and grain codes, and the random material draw. The shown lookups trim and
 * upper-case the code, so " lam18 " finds LAM18. Fixtures fill the grid through SetTableRows, and
 * bar mode (UseBarMode or gGlobal.LinearMode) changes which columns the lookups read. The random
 * tests seed the shared generator, record its draws and seed it again, so that PickRandomMaterial
 * meets the same sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TgElenchi.h"
#include "core/TgListe.h"
#include "materials/TabMatTestSupport.h"
#include "platform/base/Random.h"

namespace talvem {
namespace {

using test::Rows;

// Columns 1 to 14: material, description, "Numero", the two sizes, price,
// "Rotazione", "Prezzo 2", "UM 2", "Fattore", "Note", "Pr", "L H", "C/V".
const Rows kTable = {
    {"LAM18", "Laminato", "", "2.800", "2.070", "10,00", "", "", "KG", "0,5", "", "2", "", "V"},
    {"MDF10", "MDF", "", "2.440", "1.220", "7,00", "", "", "", "", "", "", "400 300", "3"},
    {"LAM18", "Laminato bianco", "4", "1.830", "2.500", "12,00", "S", "2,00", "MC", "0,018", "nota", "1", "500", "O"},
    {"LAM18", "Laminato 3", "2", "2.800", "1.000", "11,00", "", "", "", "", "", "", "", ""},
    {"TRU18", "Truciolare", "", "2.800", "2.070", "8,00", "", "", "", "", "", "", "", ""},
};

// Each lookup test starts from kTable. It holds three LAM18 rows, of which only rows 3 and 4 have
// a quantity in "Numero".
class MaterialsLookup : public test::MaterialsTable {
 protected:
  void SetUp() override {
    test::MaterialsTable::SetUp();
    SetTableRows(kTable);
  }
};

TEST_F(MaterialsLookup, AMaterialIsReadFromItsFirstRowInStockElseItsFirstRow) {
  struct Case {
    std::string material;
    std::string description;
    int row;
  };
  // Unknown and blank codes give an empty description and leave MatLookupRow at -1.
  const Case cases[] = {
      {" lam18 ", "Laminato bianco", 3},  // row 1 has no stock, row 3 has 4
      {"TRU18", "Truciolare", 5},         // no row in stock: the first row
      {"XYZ", "", -1},
      {"  ", "", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetMaterialDescription(c.material), c.description) << c.material;
    EXPECT_EQ(gTabMat.MatLookupRow, c.row) << c.material;
  }
  // The field lookup makes the same row choice, so LAM18's note comes from row 3 and not from row
  // 1.
  EXPECT_EQ(GetMaterialField(gTabMat.MatColNote, "lam18"), "nota");
}

TEST_F(MaterialsLookup, RotationColourAndSecondUnitOfAMaterial) {
  // The rotation comes from the chosen row: "S" on row 3. MDF10 has an empty cell.
  EXPECT_EQ(GetMaterialRotation("lam18"), "S");
  EXPECT_EQ(GetMaterialRotation("MDF10"), "");
  // "O" is horizontal grain (96, 96, 96); colour 3 is (138, 21, 255).
  EXPECT_EQ(GetMaterialColourName("LAM18"), "6.316.128");
  EXPECT_EQ(GetMaterialColourName("mdf10"), "16.717.194");
  EXPECT_EQ(GetMaterialColourName("TRU18"), "");
  EXPECT_EQ(GetMaterialColourName("XYZ"), "");
  // The second unit joins "UM 2" and "Fattore" of the chosen row with "|": "MC" and "0,018" for
  // row 3. A known material with both cells empty gives just "|", and an unknown one gives an
  // empty string.
  EXPECT_EQ(GetMaterialUnit2("lam18"), "MC|0,018");
  EXPECT_EQ(GetMaterialUnit2("TRU18"), "|");
  EXPECT_EQ(GetMaterialUnit2("XYZ"), "");
}

TEST_F(MaterialsLookup, BarModeHasNoRotationNorColour) {
  // Setting the mode flag alone, without reloading the table, is enough for rotation and colour to
  // come back empty, though the rows hold both.
  gGlobal.LinearMode = true;
  EXPECT_EQ(GetMaterialRotation("LAM18"), "");
  EXPECT_EQ(GetMaterialColourName("LAM18"), "");
}

TEST_F(MaterialsLookup, StockRowsOfAMaterial) {
  // Every row in stock of the material is listed as description, code, quantity, first size and
  // second size, each followed by "|". LAM18's row 1 has no quantity and is left out. TRU18 has no
  // row in stock and falls back to its single row, with an empty quantity.
  EXPECT_EQ(GetMaterialStockRows("LAM18"), "Laminato bianco|LAM18|4|1.830|2.500|Laminato 3|LAM18|2|2.800|1.000|");
  EXPECT_EQ(GetMaterialStockRows(" tru18"), "Truciolare|TRU18||2.800|2.070|");
  EXPECT_EQ(GetMaterialStockRows("XYZ"), "");
  EXPECT_EQ(GetMaterialStockRows(""), "");
}

TEST_F(MaterialsLookup, BarModeStockRowsGiveTheLengthTwice) {
  UseBarMode();
  SetTableRows({{"PROF40", "Profilo", "3", "6.000", "4,50", "", "", "", "", "", "", ""},
                {"PROF40", "Profilo corto", "", "3.000", "5,00", "", "", "", "", "", "", ""}});
  // In bar mode each listed row gives its length twice. Only the profile with a quantity is
  // listed.
  EXPECT_EQ(GetMaterialStockRows("prof40"), "Profilo|PROF40|3|6.000|6.000|");
}

TEST_F(MaterialsLookup, ARowIsFoundByBothSizesThenTheFirstSizeThenTheMaterial) {
  struct Case {
    std::string material, first, second, price;
  };
  const Case cases[] = {
      {"lam18", "2.800", "1.000", "11,00"},  // row 4: both sizes
      {"LAM18", "2.800", "999", "10,00"},    // row 1: the first size
      {"LAM18", "1.830", "9", "12,00"},      // row 3: the first size
      {"LAM18", "5", "5", "10,00"},          // row 1: the material
      {"XYZ", "2.800", "2.070", ""},
      {"", "2.800", "2.070", ""},
  };
  // The result is the price cell of the row found. An unknown or empty code gives an empty string.
  for (const Case& c : cases)
    EXPECT_EQ(FindMaterialRowBySizes(c.material, c.first, c.second), c.price) << c.material << " " << c.first;
}

TEST_F(MaterialsLookup, TheOtherDataOfThePanelRowAreTakenAndNeverCarriedToAnotherMaterial) {
  // The net sizes plus the trims make 1810 + 5 + 15 = 1830 and 2490 + 4 + 6 = 2500, the sizes of
  // LAM18's row 3, whose price is 12,00.
  TPlanNode panel;
  panel.MatId = GetMaterialId("LAM18");
  panel.NetL = 1810;
  panel.NetW = 2490;
  gSysParams.StockTrimLeft = 5;
  gSysParams.StockTrimRight = 15;
  gSysParams.StockTrimTop = 4;
  gSysParams.StockTrimBottom = 6;
  EXPECT_EQ(LookupPanelMaterialData(&panel), "12,00");
  const TgTabMatState& m = gTabMat;
  // Each ChosenMat field holds that row's cell followed by "|".
  EXPECT_EQ((std::vector<std::string>{m.ChosenMatUnit2, m.ChosenMatPrice2, m.ChosenMatFactor, m.ChosenMatLimits,
                                      m.ChosenMatNotes}),
            (std::vector<std::string>{"MC|", "2,00|", "0,018|", "500|", "nota|"}));

  // A panel of a material the table lacks keeps nothing of the one before.
  panel.MatId = GetMaterialId("ABETE");
  EXPECT_EQ(LookupPanelMaterialData(&panel), "");
  EXPECT_EQ(m.ChosenMatLimits, "");
  EXPECT_EQ(m.ChosenMatUnit2, "");

  // The search by sizes also fills the ChosenMat fields, here with MDF10's limits. A null panel
  // clears them again.
  FindMaterialRowBySizes("mdf10", "2.440", "1.220");
  EXPECT_EQ(m.ChosenMatLimits, "400 300|");
  EXPECT_EQ(LookupPanelMaterialData(nullptr), "");
  EXPECT_EQ(m.ChosenMatLimits, "");
}

TEST_F(MaterialsLookup, BarModeFindsTheRowWithTheSameLength) {
  UseBarMode();
  SetTableRows({{"PROF40", "Profilo", "3", "6.000", "4,50", "", "", "", "", "", "", ""},
                {"PROF40", "Profilo corto", "", "3.000", "5,00", "", "", "", "", "", "", ""}});
  // Bar mode matches the length alone: 3.000 finds the short profile. 1.000 matches no row and
  // falls back to the material's first row, priced 4,50.
  EXPECT_EQ(FindMaterialRowBySizes("PROF40", "3.000", "3.000"), "5,00");
  EXPECT_EQ(FindMaterialRowBySizes("PROF40", "1.000", "3.000"), "4,50");
}

TEST_F(MaterialsLookup, RemnantLimitsOfTheirOwn) {
  // kTable has limits cells ("500" and "400 300"), so limits are found. A table whose only limits
  // cell holds blanks counts as having none.
  DetectMaterialRemnantLimits();
  EXPECT_TRUE(gTabMat.MatHasLimits);
  SetTableRows({{"PINO", "Pino", "1", "100", "50", "", "", "", "", "", "", "", "  ", ""}});
  DetectMaterialRemnantLimits();
  EXPECT_FALSE(gTabMat.MatHasLimits);
}

TEST_F(MaterialsLookup, NumericColumnsPerMode) {
  struct Case {
    bool bars;
    std::vector<int> numeric;
    int count;
  };
  // With "N." at column 0, the numeric columns in panel mode are "Numero", both sizes, the price,
  // "Prezzo 2" and "Fattore". Bar mode drops the second size.
  const Case cases[] = {{false, {3, 4, 5, 6, 8, 10}, 15}, {true, {3, 4, 5, 6, 8}, 13}};
  for (const Case& c : cases) {
    gGlobal.LinearMode = c.bars;
    SetMaterialsTableColumns();
    std::vector<int> numeric;
    // The loop runs two columns past the column count, so columns beyond the table must not count
    // as numeric either.
    for (int col = 0; col < c.count + 2; ++col)
      if (IsMaterialNumericColumn(col)) numeric.push_back(col);
    EXPECT_EQ(numeric, c.numeric) << "bars " << c.bars;
  }
}

TEST_F(MaterialsLookup, AGridUsedForSomethingElseIsReadAgainFromTheFile) {
  test::WriteBytes(TablePath(), test::CrLf({"21", "1", "15", "", "", "0", "", "1", "ABETE", "Abete", "1", "100", "50",
                                            "", "", "", "", "", "", "", "", ""}));
  // The grid still counts as the table.
  EXPECT_EQ(GetMaterialDescription("LAM18"), "Laminato bianco");
  EXPECT_EQ(GetMaterialDescription("ABETE"), "");
  // Clearing the flag makes the next lookup read the grid again from the table file. That sets the
  // flag back and takes the file's single row as the row count.
  gTabMat.MatTableInGrid = false;
  EXPECT_EQ(GetMaterialDescription("LAM18"), "");
  EXPECT_EQ(GetMaterialDescription("abete"), "Abete");
  EXPECT_TRUE(gTabMat.MatTableInGrid);
  EXPECT_EQ(gTabMat.MatTableRowCount, 1);
}

TEST(MaterialCodes, ColourAndGrainCodes) {
  struct Case {
    std::string text;
    int code;
    int grainIndex;
  };
  // "V" and "O" in any case, trimmed, give codes 16 and 15 and grains 1 and 2. Digits are read
  // from the front ("12x" gives 12). Negative or non-numeric text gives 0. The words VERDE and ORO
  // give the grains but code 0.
  const Case cases[] = {
      {"v", 16, 1},     {" o ", 15, 2},   {"7", 7, 0},      {"-3", 0, 0},    {"14", 14, 0},
      {"", 0, 0},       {"VERDE", 0, 1},  {"ORO", 0, 2},    {"12x", 12, 0},  {"x", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseColourGrainCode(c.text), c.code) << '"' << c.text << '"';
    EXPECT_EQ(GrainIndexFromCell(c.text), c.grainIndex) << '"' << c.text << '"';
  }
  // Only indexes 1 and 2 map back to a grain letter; any other index gives an empty cell.
  EXPECT_EQ(GrainCellFromIndex(1), "V");
  EXPECT_EQ(GrainCellFromIndex(2), "O");
  EXPECT_EQ(GrainCellFromIndex(0), "");
  EXPECT_EQ(GrainCellFromIndex(3), "");
}

// --- Random material of the automatic test

class RandomMaterial : public test::MaterialsTable {
 protected:
  // The rows the draws of the seed give, as the automatic test picks them:
  // a draw below the row count, raised to row 1.
  std::vector<int> RowsDrawn(std::uint64_t seed, int rowCount, int draws) {
    SetFixedRandomSeed(seed);
    std::vector<int> rows;
    // Random(rowCount) stays below the row count, and a draw of 0 is raised to row 1.
    for (int i = 0; i < draws; ++i) rows.push_back(std::max<int>(1, static_cast<int>(Random(rowCount))));
    SetFixedRandomSeed(seed);
    return rows;
  }
};

TEST_F(RandomMaterial, DrawsUntilARowHasAFirstSize) {
  // Row 1 has no first size; the last row is never drawn (the draw stops one
  // short of the row count).
  SetTableRows({{"A", "", "", "", "", "", "", "", "", "", "", "", "", ""},
                {"B", "", "1", "1.200", "600", "", "", "", "", "", "", "", "", ""},
                {"C", "", "1", "2.000", "900", "", "", "", "", "", "", "", "", ""}});
  // Random(3) yields only rows 1 and 2, and only B has a first size. The expected material is B if
  // row 2 comes up within the first 11 draws, otherwise A, with sizes of 0.
  for (std::uint64_t seed : {1u, 2u, 3u, 42u, 1234u}) {
    const std::vector<int> rows = RowsDrawn(seed, 3, 12);
    int picks = 0;
    bool found = false;
    while (picks < 11 && !found) found = rows[picks++] == 2;
    const std::string material = PickRandomMaterial();
    EXPECT_EQ(material, found ? "B" : "A") << seed;
    EXPECT_EQ(gTabMat.RandomMatL, found ? 1200 : 0) << seed;
    EXPECT_EQ(gTabMat.RandomMatH, found ? 600 : 0) << seed;
    // Exactly `picks` draws were used: the next one is the draw after them.
    EXPECT_EQ(std::max<int>(1, static_cast<int>(Random(3))), rows[picks]) << seed;
  }
}

TEST_F(RandomMaterial, StopsAfterElevenDrawsWhenNoRowHasAFirstSize) {
  SetTableRows({{"A", "", "", "", "", "", "", "", "", "", "", "", "", ""},
                {"B", "", "", "", "", "", "", "", "", "", "", "", "", ""},
                {"C", "", "", "", "", "", "", "", "", "", "", "", "", ""},
                {"D", "", "", "0", "", "", "", "", "", "", "", "", "", ""}});
  // Row D's first size of 0 counts as none. After eleven draws the material is the one the
  // eleventh draw gave, and the twelfth draw stays unused for the next caller.
  const std::vector<int> rows = RowsDrawn(99, 4, 12);
  const std::string material = PickRandomMaterial();
  EXPECT_EQ(material, std::string(1, static_cast<char>('A' + rows[10] - 1)));
  EXPECT_EQ(gTabMat.RandomMatL, 0);
  EXPECT_EQ(std::max<int>(1, static_cast<int>(Random(4))), rows[11]);
}

TEST_F(RandomMaterial, AnEmptyTableGivesNoMaterial) {
  // An empty table gives no material and a size of 0.
  SetTableRows({});
  EXPECT_EQ(PickRandomMaterial(), "");
  EXPECT_EQ(gTabMat.RandomMatL, 0);
}

}  // namespace
}  // namespace talvem
