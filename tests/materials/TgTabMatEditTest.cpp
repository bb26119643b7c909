// The materials window's work on its grid: what an opening shows, the choice
// it hands back, and the editing commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "materials/TabMatTestSupport.h"
#include "materials/TgTabMat_Edit.h"
#include "platform/base/FileSystem.h"

namespace talvem {
namespace {

using test::Rows;
using test::ShownMessages;

// Panel-mode columns of the table.
enum Col { kMat = 1, kDesc, kQty, kL, kH, kPrice, kRot, kPrice2, kUnit2, kFactor, kNote, kPr, kLimits, kColour };

// Builds a fourteen-cell panel-mode row; the enum starts at 1, so each column's cell sits at index
// column minus 1, and every cell not passed stays empty.
std::vector<std::string> Row(const std::string& material, const std::string& description = "",
                             const std::string& price = "") {
  std::vector<std::string> cells(14);
  cells[kMat - 1] = material;
  cells[kDesc - 1] = description;
  cells[kPrice - 1] = price;
  return cells;
}

// The grid holds the materials table, addressed column first. Row 1 is the first table row, and
// column 0 holds the row codes.
const GridData& G() { return gTabMat.StringGrid1; }
std::string Cell(int col, int row) { return G().Cell(col, row); }

// Each test takes SetTableRows, WriteTable and tmp_ from test::MaterialsTable.
class MaterialsEditing : public test::MaterialsTable {};

TEST_F(MaterialsEditing, PrioritiesNumberEachMaterialFromTheCheapest) {
  // Priorities rank each material's rows by price, cheapest first, with ties kept in row order.
  // The three LAM spellings become one material: row 3 (10,00) gets 1, row 4 (10,00) gets 2 and
  // row 1 (12,00) gets 3. MDF stands alone and gets 1 even with no price.
  SetTableRows({Row("lam", "", "12,00"), Row("MDF", "", ""), Row("LAM", "", "10,00"), Row(" LAM ", "", "10,00")});
  AssignMaterialPriorities();
  EXPECT_EQ(Cell(kPr, 1), "3");
  EXPECT_EQ(Cell(kPr, 2), "1");
  EXPECT_EQ(Cell(kPr, 3), "1") << "equal prices: the earlier row first";
  EXPECT_EQ(Cell(kPr, 4), "2") << "the table's last row is numbered too";
  EXPECT_EQ(Cell(kMat, 1), "LAM");
  EXPECT_EQ(Cell(kMat, 4), "LAM");
}

TEST_F(MaterialsEditing, EnterOnTheFactorComputesThePriceFromPrice2) {
  SetTableRows({Row("MDF")});
  gTabMat.StringGrid1.SetCell(kPrice2, 1, "2,5");
  gTabMat.StringGrid1.SetCell(kFactor, 1, "4");
  // FinishMaterialCell acts as Enter on the given cell. Here Enter on the factor gives 2,5 x 4 =
  // 10, written with a decimal comma and two decimals.
  FinishMaterialCell(kFactor, 1);
  EXPECT_EQ(Cell(kPrice, 1), "10,00");
  // Without "Fattore" the price is "Prezzo 2" itself; a zero "Prezzo 2" leaves it.
  gTabMat.StringGrid1.SetCell(kFactor, 1, "");
  FinishMaterialCell(kPrice2, 1);
  EXPECT_EQ(Cell(kPrice, 1), "2,50");
  // With both "Prezzo 2" and the factor empty, Enter on the price only reformats the typed 7 as
  // 7,00.
  gTabMat.StringGrid1.SetCell(kPrice2, 1, "");
  gTabMat.StringGrid1.SetCell(kPrice, 1, "7");
  FinishMaterialCell(kPrice, 1);
  EXPECT_EQ(Cell(kPrice, 1), "7,00");
  EXPECT_TRUE(ShownMessages().empty());
  // A bad number is reported and changes nothing.
  gTabMat.StringGrid1.SetCell(kPrice2, 1, "n.d.");
  // ComputePriceFromPrice2 returns false on a cell that is not a number, and the message is shown
  // once.
  EXPECT_FALSE(ComputePriceFromPrice2(1));
  EXPECT_EQ(Cell(kPrice, 1), "7,00");
  EXPECT_EQ(ShownMessages(), std::vector<std::string>{"ERRORE: Dati numerici errati"});
}

TEST_F(MaterialsEditing, EnterCellKeysTakeTheCellAboveAndUpperCase) {
  SetTableRows({Row("MDF", "Medium"), Row("", "")});
  // A lone "+" copies the cell above, so row 2 takes "Medium" from row 1.
  gTabMat.StringGrid1.SetCell(kDesc, 2, "+");
  FinishMaterialCell(kDesc, 2);
  EXPECT_EQ(Cell(kDesc, 2), "Medium");
  // The material is trimmed and upper-cased on Enter.
  gTabMat.StringGrid1.SetCell(kMat, 2, " mdf 2 ");
  FinishMaterialCell(kMat, 2);
  EXPECT_EQ(Cell(kMat, 2), "MDF 2");
  // With full rows, entry walks right up to the factor column and then wraps to column 1 of the
  // next row. Starting one left of kFactor, the first step reaches kFactor and the second reaches
  // column 1 of row 2.
  gTabMatWin.MatFullRows = true;
  int col = kFactor - 1, row = 1;
  NextMaterialEntryCell(col, row);
  EXPECT_EQ(col, kFactor);
  NextMaterialEntryCell(col, row);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 2);
  // Without full rows, the step from column 2 goes straight to column 1 of the next row, so row 2
  // becomes row 3.
  gTabMatWin.MatFullRows = false;
  col = 2;
  NextMaterialEntryCell(col, row);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 3);
}

TEST_F(MaterialsEditing, SearchTriesMaterialsThenDescriptions) {
  SetTableRows({Row("MDF", "Laminato bianco"), Row("TRU", "Truciolare"), Row("LAM18", "Laminato"),
                Row("LAM20", "")});
  // The match ignores case, and the materials column is tried before descriptions. "lam" therefore
  // stops at LAM18 in row 3, not at row 1, whose description holds "Laminato". SearchCol records
  // that the material column matched.
  EXPECT_TRUE(SearchMaterials("lam", 1, true));
  EXPECT_EQ(G().Row(), 3);
  EXPECT_EQ(gTabMatWin.SearchCol, 1);
  // Starting at row 4 finds row 4 itself, so the start row is searched too.
  EXPECT_TRUE(SearchMaterials("LAM", 4, true));
  EXPECT_EQ(G().Row(), 4);
  // No material holds "truc", so the description column is searched and SearchCol becomes 2.
  EXPECT_TRUE(SearchMaterials("truc", 1, true));
  EXPECT_EQ(G().Row(), 2);
  EXPECT_EQ(gTabMatWin.SearchCol, 2);
  EXPECT_FALSE(SearchMaterials("ROVERE", 1, true));
  EXPECT_EQ(G().Row(), 2) << "nothing found: the row stays";
}

TEST_F(MaterialsEditing, SixteenMaterialsGoRoundTheFourteenColours) {
  Rows rows;
  for (int i = 1; i <= 16; ++i) rows.push_back(Row("M" + std::to_string(i)));
  // Row 17 repeats M3, so there are 16 distinct materials over 17 rows.
  rows.push_back(Row("M3"));
  SetTableRows(rows);
  // The letter put in row 1's colour cell is replaced by a number, as the loop below checks.
  gTabMat.StringGrid1.SetCell(kColour, 1, "V");
  DifferentiateMaterialColours();
  // The k-th distinct material gets ((k - 1) mod 14) + 1: M15 wraps to 1, M16 to 2, and the second
  // M3 reuses 3.
  for (int i = 1; i <= 14; ++i) EXPECT_EQ(Cell(kColour, i), std::to_string(i));
  EXPECT_EQ(Cell(kColour, 15), "1");
  EXPECT_EQ(Cell(kColour, 16), "2");
  EXPECT_EQ(Cell(kColour, 17), "3") << "a material's later row takes its colour";
  ClearMaterialColours();
  EXPECT_EQ(Cell(kColour, 5), "");
}

TEST_F(MaterialsEditing, CopyToAllGivesEachMaterialsFirstRowToTheOthers) {
  // Material A has rows 1, 3 and 4, so row 1 is its first row and the source of the copy; B in row
  // 2 has no other rows.
  Rows rows = {Row("A", "uno", "10,00"), Row("B", "b", "5,00"), Row("A", "due", ""), Row("A", "tre", "12,00")};
  rows[0][kNote - 1] = "nota A";
  rows[0][kColour - 1] = "3";
  // The 7 in row 3's priority cell is cleared because row 1's empty priority is copied over it.
  rows[2][kPr - 1] = "7";
  SetTableRows(rows);
  CopyOtherDataToAllMaterials();
  for (int r : {1, 3, 4}) {
    EXPECT_EQ(Cell(kPrice, r), "10,00") << r;
    EXPECT_EQ(Cell(kNote, r), "nota A") << r;
    EXPECT_EQ(Cell(kColour, r), "3") << r;
    EXPECT_EQ(Cell(kPr, r), "") << r;
    EXPECT_EQ(Cell(kMat, r), "A") << "no mark is left";
  }
  EXPECT_EQ(Cell(kDesc, 3), "due") << "the columns before the price stay";
  EXPECT_EQ(Cell(kPrice, 2), "5,00");
}

TEST_F(MaterialsEditing, CopyFromOneRowReachesOnlyTheRowsBelow) {
  SetTableRows({Row("A", "", "1,00"), Row("A", "", "2,00"), Row("A", "", "3,00")});
  // Copying from row 2 writes only into rows after it: row 3 takes 2,00 and row 1 keeps 1,00.
  CopyOtherDataToSameMaterial(2);
  EXPECT_EQ(Cell(kPrice, 1), "1,00");
  EXPECT_EQ(Cell(kPrice, 3), "2,00");
  // The caption names the material of the source row in brackets.
  EXPECT_EQ(CopyDataCaption(2), "di (A)");
}

TEST_F(MaterialsEditing, TheLastDescriptionCanLieAboveTheLastMaterial) {
  SetTableRows({Row("A", "uno"), Row("B", "due"), Row("C", ""), Row("D", "")});
  // The last described row (2) and the last row with a material (4) are counted apart, because C
  // and D have no description.
  EXPECT_EQ(LastMaterialDescriptionRow(), 2);
  EXPECT_EQ(LastMaterialRow(), 4);
}

TEST_F(MaterialsEditing, MovingARowSwapsItWithItsNeighbour) {
  SetTableRows({Row("A", "uno"), Row("B", "due")});
  // Row 1 has no row above it, so moving it up fails and leaves the grid as it was.
  EXPECT_FALSE(MoveMaterialRow(1, -1));
  EXPECT_TRUE(MoveMaterialRow(1, 1));
  EXPECT_EQ(Cell(kMat, 1), "B");
  EXPECT_EQ(Cell(kMat, 2), "A");
  // Only the data columns swap; column 0 keeps each row's code, and the current row follows the
  // moved row to 2.
  EXPECT_EQ(Cell(0, 1), "1") << "the row codes stay";
  EXPECT_EQ(G().Row(), 2);
}

TEST_F(MaterialsEditing, ShowingARowWritesNothingWritingFlagsReplacesAColour) {
  Rows rows = {Row("A"), Row("B")};
  rows[0][kRot - 1] = "S";
  rows[0][kColour - 1] = "V";
  rows[1][kColour - 1] = "5";
  SetTableRows(rows);
  // In row 1, "S" in the rotation column reads as Rotation true, and "V" in the colour column
  // reads as Grain 1.
  const TMaterialRowFlags first = ReadMaterialRowFlags(1);
  EXPECT_TRUE(first.Rotation);
  EXPECT_EQ(first.Grain, 1);
  const TMaterialRowFlags second = ReadMaterialRowFlags(2);
  EXPECT_FALSE(second.Rotation);
  EXPECT_EQ(second.Grain, 0);
  // A numeric colour reads as Grain 0, and reading writes nothing back.
  EXPECT_EQ(Cell(kColour, 2), "5");
  // Writing Grain 2 puts "O" in the colour cell in place of the 5, and Rotation true writes "S".
  WriteMaterialRowFlags(2, {true, 2});
  EXPECT_EQ(Cell(kRot, 2), "S");
  EXPECT_EQ(Cell(kColour, 2), "O");
}

TEST_F(MaterialsEditing, TheOrderGridChoiceOffersOneRowOfEachStockMaterial) {
  SetTableRows({Row("A", "a1"), Row("C", "c"), Row("A", "a2"), Row("B", "b1"), Row("A", "a3"), Row("B", "b2"),
                Row("A", "a4"), Row("A", "a5")});
  gTabMatWin.MatFullRows = false;
  // Without full rows, the filter keeps the first row of each listed material in the filter's
  // order, A then B, and drops C.
  gTabMat.MatTableFilter = "|A|B|";
  ApplyMaterialsFilter();
  EXPECT_EQ(LastMaterialRow(), 2);
  EXPECT_EQ(Cell(kDesc, 1), "a1");
  EXPECT_EQ(Cell(kDesc, 2), "b1");
  EXPECT_FALSE(gTabMat.MatTableInGrid) << "the grid no longer holds the table";
  // Full rows show everything whatever the filter.
  SetTableRows({Row("A"), Row("C")});
  // With full rows the same filter still set is ignored, and both A and C stay.
  gTabMatWin.MatFullRows = true;
  ApplyMaterialsFilter();
  EXPECT_EQ(LastMaterialRow(), 2);
}

TEST_F(MaterialsEditing, TheChoiceListsTakeTheRowOrEveryRow) {
  Rows rows = {Row("A", "uno"), Row("", ""), Row("B", "due")};
  rows[0][kQty - 1] = "3";
  rows[0][kL - 1] = "2.800";
  rows[0][kH - 1] = "2.070";
  rows[0][kRot - 1] = "S";
  rows[0][kPr - 1] = "1";
  SetTableRows(rows);
  // With false only the given row is stored. Each list ends every entry with "|", and each call
  // rebuilds the lists rather than appending, as the next call shows.
  StoreMaterialChoice(false, 1);
  EXPECT_EQ(gTabMat.ChosenMatNames, "A|");
  EXPECT_EQ(gTabMat.ChosenMatQty, "3|");
  EXPECT_EQ(gTabMat.ChosenMatL, "2.800|");
  EXPECT_EQ(gTabMat.ChosenMatH, "2.070|");
  EXPECT_EQ(gTabMat.ChosenMatRot, "S|");
  EXPECT_EQ(gTabMat.ChosenMatPr, "1|");
  // With true every row that has a material is stored, so the empty row 2 is skipped.
  StoreMaterialChoice(true, 1);
  EXPECT_EQ(gTabMat.ChosenMatNames, "A|B|");
  EXPECT_EQ(gTabMat.ChosenMatDescs, "uno|due|");
  StoreMaterialChoice(false, 2);
  EXPECT_EQ(gTabMat.ChosenMatNames, "") << "a row without a material adds nothing";
}

// The grid with its prices blanked is no longer the table: a stock update
// that follows reads the file and keeps its prices.
TEST_F(MaterialsEditing, BlankedPricesNeverReachTheFile) {
  WriteTable({"21", "1", "15", "", "", "", "", "1", "MDF", "Medium", "2", "2800", "2070", "12,5", "", "", "", "", "",
              "", "", ""});
  // With this flag false, loading blanks the price column and marks the grid as no longer the
  // table.
  gTabMatWin.MatPriceRight = false;
  ReloadMaterialsTable({});
  EXPECT_EQ(Cell(kPrice, 1), "");
  EXPECT_FALSE(gTabMat.MatTableInGrid);
  // AddMaterialIfMissing returns 1 for the one row added. Because the grid is not the table, it
  // works from the file, and reloading shows the file's price again as 12,50 with TRU appended.
  ASSERT_EQ(AddMaterialIfMissing({{"TRU", "Truciolare", "1", "2000", "1000"}}), 1);
  LoadMaterialsTable({});
  EXPECT_EQ(Cell(kPrice, 1), "12,50");
  EXPECT_EQ(Cell(kMat, 2), "TRU");
}

// Edits left with "Esci" are not the table: the next look-up reads the file.
TEST_F(MaterialsEditing, AbandonedEditsAreNotReadByLookUps) {
  SetTableRows({Row("MDF", "Medium")});
  // Saving and then reloading makes the grid the table again (MatTableInGrid true).
  SaveMaterialsTable();
  ReloadMaterialsTable({});
  EXPECT_TRUE(gTabMat.MatTableInGrid);
  gTabMat.StringGrid1.SetCell(kDesc, 1, "edited");
  // After the edits are dropped, the look-up returns the saved "Medium", not the edited
  // description.
  DropUnsavedMaterialEdits();
  EXPECT_EQ(GetMaterialDescription("MDF"), "Medium");
}

TEST_F(MaterialsEditing, CaptionsFollowTheCurrentCell) {
  SetTableRows({Row("A")});
  // Past the last column the caption is clamped to the last one, "C/V".
  EXPECT_EQ(ShownColumnsCaption(0), "Visualizza fino a \"Descrizione\"");
  EXPECT_EQ(ShownColumnsCaption(99), "Visualizza fino a \"C/V\"");
  EXPECT_EQ(QuickEditCaption(3), "Modifica rapida (Numero)");
  // In full-row mode, no chosen shown-column count stretches the price column, and a count of 4
  // stretches column 4. Without full rows, column 2 stretches whatever the count.
  gGlinou.MatFormShownCols = 0;
  gTabMatWin.MatFullRows = true;
  EXPECT_EQ(MaterialsStretchColumn(), kPrice);
  gGlinou.MatFormShownCols = 4;
  EXPECT_EQ(MaterialsStretchColumn(), 4);
  gTabMatWin.MatFullRows = false;
  EXPECT_EQ(MaterialsStretchColumn(), 2);
}

TEST_F(MaterialsEditing, WindowHeightFollowsTheRowsWithinTheScreen) {
  // (5 + 3) x 19 + 60 + 74 = 286, then at least 330.
  EXPECT_EQ(MaterialsWindowHeight(5, 18, 60, 100, 1000, 500), 330);
  // (20 + 3) x 19 + 60 + 74 = 571, which is above the 330 floor.
  EXPECT_EQ(MaterialsWindowHeight(20, 18, 60, 100, 1000, 500), 571);
  // Raising the fourth argument from 100 to 150 scales 571 by 1.5, and 856.5 is kept as 856.
  EXPECT_EQ(MaterialsWindowHeight(20, 18, 60, 150, 1000, 500), 856);
  // 200 rows would far exceed the 800 screen, so the height is held at 0.9 x 800 = 720.
  EXPECT_EQ(MaterialsWindowHeight(200, 18, 60, 100, 800, 500), 720) << "at most 0.9 of the screen";
  EXPECT_EQ(MaterialsWindowHeight(20, 18, 60, 100, 1000, 571), 571);
}

TEST_F(MaterialsEditing, PhotoNamesMatchWhateverTheirCase) {
  gFolders.ImageFolder = tmp_.File("Img/");
  ASSERT_TRUE(fs::CreateDirectories(gFolders.ImageFolder));
  // With no file present, the path is still built in the image folder: the slash is dropped from
  // the name and ".jpg" is appended.
  EXPECT_EQ(FindMaterialPhotoFile("MDF 18/2"), gFolders.ImageFolder + "MDF 182.jpg");
  // A file whose name differs only in case is then found, and its bytes prove it is that file.
  test::WriteBytes(gFolders.ImageFolder + "mdf 182.JPG", "x");
  EXPECT_TRUE(fs::FileExists(FindMaterialPhotoFile("MDF 18/2")));
  EXPECT_EQ(test::ReadBytes(FindMaterialPhotoFile("MDF 18/2")), "x");
}

}  // namespace
}  // namespace talvem
