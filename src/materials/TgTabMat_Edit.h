#pragma once
// The work of the materials table's window on its grid StringGrid1: what an
// opening shows (prices hidden without the right, the order grid's filter),
// the choice handed back to the caller, and the editing commands (row flags,
// keys, search, priorities, colours, copying a row's other data, row moves,
// column captions). No Qt here: the window in materials/ui calls these.
#include <cstdint>
#include <string>

#include "platform/base/FilePath.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgTabMatWinState {
  // Edit mode: the grid is editable and "Salva" saves.
  bool MatEditMode = false;
  // Every row shown ("OK tutti", "Colonne", "Visualizza fino a", the switch
  // to edit mode offered); off, one row per material, filtered.
  bool MatFullRows = true;
  // The user may see prices (module 4), taken at each opening.
  bool MatPriceRight = true;
  // The window was closed with a choice or "Salva"; the choice was every row.
  bool MatChoiceOk = false;
  bool MatChoiceAll = false;
  // The help file last loaded into the help box.
  std::string MaterialsHelpPath;
  // The material whose photo the frame shows; the last picture file inserted.
  std::string LastPhotoMaterial;
  std::string LastPhotoFile;
  // The cell found by "Trova" (-1, -1 when none).
  int FoundCol = -1;
  int FoundRow = -1;
  // The column of the last hit of the search box: 1 material, 2 description.
  int SearchCol = 1;
  // How many times a photo file was read into the frame.
  int PhotoReads = 0;
  // Every cell of the grid as the table was when read, to tell an edit.
  std::string TableAsRead;
};
TALVEM_UNIT_STATE(TgTabMatWinState, gTabMatWin);

// The last row with a material; with a description.
int LastMaterialRow();
int LastMaterialDescriptionRow();

// --- Opening

// Without the price right the two price columns are emptied in every row;
// the grid then no longer holds the table, so no later look-up or stock
// update writes the blanked prices back.
void HidePricesWithoutRight();
// With the order grid's choice (full rows off) and a filter: only the
// filter's materials, one row each; a grid that lost rows no longer holds the
// table.
void ApplyMaterialsFilter();
// The refusal of an opening for editing when even prices may not be seen.
std::string MaterialsAccessRefusal();
// The right of the materials window's editing, for every command that
// changes the table, its prices or its photos: asked as the window asks it
// (prices, then the table), a refusal shown with the window's message.
bool CheckMaterialsTableRight();
// Whether the table may be changed without asking anybody (access control
// off, the administrator, or both rights free): the additions the program
// makes by itself are made only then.
bool MaterialsTableFree();
// The table loaded into the grid (empty name: the table file) and made ready
// to show: prices hidden without the right, the filter applied.
void ReloadMaterialsTable(const FilePath& fileName);
// The thirteen choice lists emptied and filled from every row (all) or from
// the row; a row without a material adds nothing.
void StoreMaterialChoice(bool all, int row);
// Edits dropped ("Esci" or the close box): the grid no longer counts as the
// table, so the next look-up reads the file.
void DropUnsavedMaterialEdits();
// The grid as it is now counts as the table read; whether it differs from
// it since (a cell typed, a row added, deleted, moved or sorted).
void NoteMaterialsTableRead();
bool MaterialsTableEdited();

// --- Row flags (panel mode)

struct TMaterialRowFlags {
  bool Rotation = false;
  int Grain = 0;  // 0 none, 1 vertical, 2 horizontal
};
TMaterialRowFlags ReadMaterialRowFlags(int row);
void WriteMaterialRowFlags(int row, const TMaterialRowFlags& flags);

// --- Keys in edit mode

// Enter or Tab on the cell: "+" takes the cell above, names and codes
// upper-cased, numbers re-formatted ("Numero" keeps a zero), the price
// computed from "Prezzo 2".
void FinishMaterialCell(int col, int row);
// The price from "Prezzo 2" times "Fattore" (times 1 when it is zero) when
// "Prezzo 2" is not zero; false, with a message, for bad numbers.
bool ComputePriceFromPrice2(int row);
// The cell Enter moves to from the cell (the next column of the entry order,
// then the first column of the next row); the same cell when there is none.
void NextMaterialEntryCell(int& col, int& row);
// The cell Tab moves to, as in the main grids: the next column shown, from
// the last one the first column shown of the next row; the same cell when
// there is none.
void NextMaterialTabCell(int& col, int& row);

// --- Saving

// The first row that holds something but no material, which the file could
// not keep; 0 when there is none. "Salva" names it instead of saving.
int FirstRowWithoutMaterial();
std::string RowWithoutMaterialMessage(int row);

// --- Search, priorities, colours, copies

// From startRow, the first row whose material (materialCol) or description
// contains the text, upper-cased; with the material column, the description
// column from row 1 when no material has it. Found: the row becomes current
// and SearchCol the column of the hit.
bool SearchMaterials(const std::string& text, int startRow, bool materialCol);
// Each material's rows numbered in "Pr" 1, 2, ... from the cheapest.
void AssignMaterialPriorities();
// At least two rows have a price.
bool HasTwoPricedRows();
// "1" .. "14", "O", "V" or empty into the current row's colour cell.
void SetMaterialColourCell(int row, const std::string& code);
void ClearMaterialColours();
// Each material its own colour, 1 to 14 and round again.
void DifferentiateMaterialColours();
// The row's cells from the price column on copied into every later row of
// its material; ...AllMaterials: each material's first row to its others.
void CopyOtherDataToSameMaterial(int row);
void CopyOtherDataToAllMaterials();

// --- Rows and columns

// Swaps the row with the one above (delta -1) or below (+1); the cursor follows.
bool MoveMaterialRow(int row, int delta);
// The column "Visualizza fino a" shows up to: the current column clamped to
// 2 .. last column.
int ClampShownColumn(int col);
// The stretch column of the fitting.
int MaterialsStretchColumn();
// The captions that follow the current cell.
std::string ShownColumnsCaption(int col);
std::string QuickEditCaption(int col);
std::string CopyDataCaption(int row);
// The window height for the rows with a material.
int MaterialsWindowHeight(int materialRows, int rowHeight, int helpHeight, int scalePercent, int screenHeight,
                          int currentHeight);
// "Form_Tab" (bar mode "Form_TabL").
std::string MaterialsHelpPrefix();
// The key of the saved column widths.
std::string MaterialsWidthsKey();

// --- Photos

// The material's photo: its file in the image folder, found whatever the
// case of its name on disk.
std::string FindMaterialPhotoFile(const std::string& material);

}  // namespace talvem
