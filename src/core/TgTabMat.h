#pragma once
// The materials table: the workshop's catalogue of materials and of the
// sheets or bars on hand, one row per material and size, kept in
// "Materiali.TdM" (bar mode "Materiali.TdB") in the archive folder. Its one
// copy in memory is the grid StringGrid1, which is at the same time the
// window's grid, the cache of every look-up and, for a few operations, a
// scratch grid; whoever uses it as scratch clears MatTableInGrid and the next
// look-up reads the file again.
//
// The table's window is materials/ui/TgTabMat, the cost analysis
// materials/ui/TgPrezzo.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/TgGlobal_Types.h"
#include "platform/base/FilePath.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TPlanNode;
// The table's window, made by the program entry and kept until the program
// ends, and the photo panel shown beside the grids (its LeggiFoto(file,
// centre) shows a material's photo when its check box is ticked).
class TFormTabMat;
class TFrameVsFt;

inline GridData MakeNamedGrid(const char* name, int tag, int colCount) {
  GridData grid(colCount, 2);
  grid.Name = name;
  grid.Tag = tag;
  return grid;
}

struct TgTabMatState {
  // Column of each field in the current mode, set before every load and
  // every fitting of the columns. Columns 0 to 4 are the same in both
  // modes: "N.", "Materiale" (the key), "Descrizione", "Numero" (the
  // sheets or bars on hand) and the first size. In bar mode MatColH is the
  // length column and MatColRot, which has no column of its own, is the
  // price column; every use of them is guarded by the mode.
  std::int32_t MatColH = 5;
  std::int32_t MatColPrice = 6;
  std::int32_t MatColRot = 7;
  std::int32_t MatColPrice2 = 8;
  std::int32_t MatColUnit2 = 9;
  std::int32_t MatColFactor = 10;
  std::int32_t MatColNote = 11;
  std::int32_t MatColPr = 12;
  std::int32_t MatColLimits = 13;
  std::int32_t MatColColour = 14;
  std::int32_t MatColCount = 15;

  // The table file of the current mode, set at every load.
  std::string MaterialsTablePath;
  // StringGrid1 holds the whole table as last loaded or saved.
  bool MatTableInGrid = false;
  // The last row with a material, taken whenever a look-up makes sure of the table.
  std::int32_t MatTableRowCount = 0;
  // The row found by the last GetMaterialField, -1 when none.
  std::int32_t MatLookupRow = -1;
  // Some row has remnant limits of its own; the building of stock items
  // then reads each panel's limits.
  bool MatHasLimits = false;
  // First and second size of the row last picked by PickRandomMaterial.
  std::int64_t RandomMatL = 0;
  std::int64_t RandomMatH = 0;
  // The quantities written back by the last ReturnRemnantsToMaterials.
  std::int64_t RemnantTotal = 0;

  GridData StringGrid1 = MakeNamedGrid("StringGrid1", 5, 15);
  // Hidden scratch grid of the window: the copy of the remaining panels
  // while they are written back.
  GridData StringGridAus = MakeNamedGrid("StringGridAus", 0, 5);

  // "|" followed by the material names each closed by "|": the materials
  // that the window offers for the order grid's choice; empty for all.
  std::string MatTableFilter;

  // The last choice made in the window, one "|"-closed field per chosen row:
  // material, description, rotation, colour or grain, second size, first
  // size, "Numero", "UM 2", "Prezzo 2", "Fattore", remnant limits, "Note"
  // and "Pr". A look-up of a panel's row (FindMaterialRowBySizes) sets the
  // last five of them to the one row found.
  std::string ChosenMatNames;
  std::string ChosenMatDescs;
  std::string ChosenMatRot;
  std::string ChosenMatColours;
  std::string ChosenMatH;
  std::string ChosenMatL;
  std::string ChosenMatQty;
  std::string ChosenMatUnit2;
  std::string ChosenMatPrice2;
  std::string ChosenMatFactor;
  std::string ChosenMatLimits;
  std::string ChosenMatNotes;
  std::string ChosenMatPr;

  // While a MaterialLookupBatch is open: the table is made sure of once and
  // each name's row is found in an index built on the first look-up.
  int LookupBatchDepth = 0;
  bool LookupBatchLoaded = false;
  bool LookupIndexBuilt = false;
  std::unordered_map<std::string, std::int32_t> LookupIndex;
};
TALVEM_UNIT_STATE(TgTabMatState, gTabMat);

// Many look-ups in a row (the totals of a grid, one per row) while nothing
// changes the materials table: the table is made sure of and scanned once for
// all of them. Batches may nest.
class MaterialLookupBatch {
 public:
  MaterialLookupBatch();
  ~MaterialLookupBatch();
  MaterialLookupBatch(const MaterialLookupBatch&) = delete;
  MaterialLookupBatch& operator=(const MaterialLookupBatch&) = delete;
};

// --- Colour and grain codes of the table ("1" to "14", "O", "V")

// 16 for "V", 15 for "O", else the number of the first two characters of
// the upper-cased, trimmed text; 0 for a negative one.
int ParseColourGrainCode(const std::string& text);
// Item of the "Venatura" choice: 1 "V" (vertical), 2 "O" (horizontal), else 0.
int GrainIndexFromCell(const std::string& text);
std::string GrainCellFromIndex(int index);

// --- Columns, file, load and save

// The column variables of the current mode.
void SetMaterialsTableColumns();
// Sets the columns and headers of the current mode and reads the table into
// StringGrid1: an empty name reads the table file of the mode, another name
// is read with the table's extension added when it has none. A missing file
// leaves an empty table. Cells are normalised as the table keeps them; a
// number cell that is no number is kept and reported.
void LoadMaterialsTable(const FilePath& fileName);
// The backups, then StringGrid1 written to the table file, materials
// upper-cased and rows equal but for "Numero" merged. Afterwards the grid no
// longer counts as the whole table. When another copy of the program has
// written the file since this one read it, the user is asked first (replace,
// keep theirs: the table is read again, or cancel); false when nothing was
// written. A failure is told once: the save's, naming the table and why, or,
// when the table was written but a backup was not, the backup's.
bool SaveMaterialsTable();
// "Numero" as the table keeps it: the number re-formatted with code 1 (a text
// that is no number kept and reported), a zero shown as "0" (a material the
// stock has run out of), an empty cell left empty.
std::string ReformatMaterialQuantity(const std::string& text);
// The table file copied to the extension "O_M" ("O_B" in bar mode) and to
// "Sm" ("Sb") followed by a random digit; nothing when the file is missing.
// Says nothing itself: returns the first file that could not be written (the
// table when it could not be read), with reason why (FileFailureReason), else
// empty.
std::string BackupMaterialsTable(std::string* reason = nullptr);
// Loads the table unless StringGrid1 holds it, and takes MatTableRowCount.
void EnsureMaterialsTableLoaded();

// --- Look-ups. Names are compared upper-cased and trimmed; each starts
// with EnsureMaterialsTableLoaded.

// Columns 3 and 4, the second size, the two prices and "Fattore".
bool IsMaterialNumericColumn(int col);
// The cell of the column in the material's first row with a positive
// "Numero", else in its first row; empty when the name is blank or absent.
// Sets MatLookupRow.
std::string GetMaterialField(int col, const std::string& material);
std::string GetMaterialDescription(const std::string& material);
// The "Rotazione" cell; empty in bar mode.
std::string GetMaterialRotation(const std::string& material);
// The colour value of the material's "C/V" cell as text; empty in bar mode.
std::string GetMaterialColourName(const std::string& material);
// The second unit "UM 2" of the material's row, "|", and the row's
// "Fattore" cell; empty when the material is not in the table.
std::string GetMaterialUnit2(const std::string& material);
// Description, material, "Numero", first and second size (the length twice
// in bar mode), each closed by "|", of every row of the material with a
// positive "Numero", or of all its rows when none has one.
std::string GetMaterialStockRows(const std::string& material);
// The price of the panel's row (its net sizes with the stock trims added),
// setting ChosenMatUnit2, ChosenMatPrice2, ChosenMatFactor, ChosenMatLimits
// and ChosenMatNotes; without a panel everything is emptied.
std::string LookupPanelMaterialData(const TPlanNode* node);
// The price cell of the material's first row with both sizes (panel mode
// only), else with the first size, else of its first row; the five
// ChosenMat values above take that row's cells ("|"-closed), or are emptied
// when the material has no row.
std::string FindMaterialRowBySizes(const std::string& material, const std::string& firstSize,
                                   const std::string& secondSize);
// MatHasLimits := some row has remnant limits of its own.
void DetectMaterialRemnantLimits();
// A random row for the automatic test: its material, with RandomMatL and
// RandomMatH set to its sizes; drawn again while the first size is not
// positive, at most 11 draws.
std::string PickRandomMaterial();

// --- Stock updates. Each saves the table once, when it changed it.

// A row of the stock grid as the table takes it: the texts of its cells.
struct TStockRowText {
  std::string Material, Description, Quantity, FirstSize, SecondSize;
};
// The rows of the materials that the table lacks go in: every row of such a
// material, so that the table holds what the stock holds of it (rows alike
// become one row at the save). A blank material adds nothing, nor does a row
// whose "Numero" or sizes do not read as numbers. Returns how many materials
// were added; with saved, whether the table was written (with nothing to add
// nothing is saved; a save that failed named why, and the table in memory is
// the file's again).
int AddMaterialIfMissing(const std::vector<TStockRowText>& rows, bool* saved = nullptr);
// Each row adds its quantity to the row of the same material and sizes (one
// added by an earlier row included), or becomes a row; counts each case.
// Rows as for AddMaterialIfMissing. False when the table was not written, as
// there.
bool UpdateMaterialStock(const std::vector<TStockRowText>& rows, int& addedCount, int& updatedCount);
// A stock row of a solution as the remnant write-back sees it: the material,
// the description ("{R}" marks an offcut row) and the sizes of the table row
// it was taken from, how many the solution's stock held of it and how many
// of them its plans used.
struct TStockRowUse {
  std::string Material, Description, FirstSize, SecondSize;
  std::int64_t Stock = 0;
  std::int64_t Used = 0;
};
// An offcut of the plans going into the table, at the sizes it goes back
// with (the caller has given the trims back).
struct TStockRowAdd {
  std::string Material, Description, FirstSize, SecondSize;
  std::int64_t Qty = 0;
};

// The remaining panels of a solution written into the table (read afresh
// from its file). Each row a stock row was taken from (same material and
// sizes either way round, "{R}" or not, the same description first, rows
// alike paired with the stock rows one to one in order) loses what the plans
// used; a row used up goes, but a material keeps its last row, with
// "Numero" 0. Each offcut is added to the row equal to it or becomes a row
// after its material's rows, with the other data of the material's first
// rows. Every other row stays as it is. When a row the stock was taken from
// is missing, or holds fewer than the stock had (an older solution, one
// written back already, a table changed since, stock the table never held:
// an offcut typed into the stock grid), the differences are named
// and the user is asked first; No changes nothing. Saved at once; true when
// the table was written, else the table in memory is the file's again.
bool ReturnRemnantsToMaterials(const std::vector<TStockRowUse>& uses, const std::vector<TStockRowAdd>& offcuts);
// Appends to the result grid, marked "-m-", the stock rows of materials that
// no plan and no result row used (deactivated rows always); true when any
// was appended.
bool AppendUnusedMaterialStockRows(const GridData& stockGrid, GridData& resultGrid);

// --- Photos

// The material's photo: its name in file-name characters + ".jpg" in the
// image folder.
std::string MaterialPhotoPath(const std::string& material);

}  // namespace talvem
