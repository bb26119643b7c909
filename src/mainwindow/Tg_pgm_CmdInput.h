#pragma once
// The commands of the stock and order grids that decide something themselves
// (the rest dispatch straight to their units): a new list, deleting a row,
// sorting, the calculator on a cell, the bar code into a reference, the text
// import with the order kept aside until it succeeds, the search, the colour
// commands and the material choice to optimise. Plain logic on gMainGrids;
// the window is reached through gPgmFilesHooks and the hooks below.
#include <functional>
#include <string>

#include "core/TgGlobal_Codes.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgCmdInputHooks {
  // The plan command "Nuovo" (plan files), set at start-up. A new list whose
  // other grid is empty starts the whole plan anew through it; unset (tests),
  // only the list itself is started anew. False when its save question was
  // cancelled: the command that called it stops.
  std::function<bool()> NewCutPlan;
  // Makes the "Dati" tab the current one when it is visible.
  std::function<void()> ShowDataTab;
};
TALVEM_UNIT_STATE(TgCmdInputHooks, gCmdInputHooks);

struct TgCmdInputState {
  // HasOrdColourData at the last refit that showed the colours; a single
  // piece's colour refits the order grid only when it changes that.
  bool OrderColourDataAtFit = false;
};
TALVEM_UNIT_STATE(TgCmdInputState, gCmdInput);

// The change flag of a list (gCurrentFiles), which the save questions read.
void MarkStockModified();
void MarkOrderModified();

// --- New lists

// "Nuovo" of the stock (order): with the other grid empty the whole plan
// starts anew; otherwise, after the save question, the grid is emptied and
// renumbered, the current file name cleared, the totals and photo refreshed,
// a new quote started and the "Dati" tab shown. Nothing when the question
// (the list's or the plan's) says to stop.
void NewStockList();
void NewOrderList();

// --- Rows

// The current row is deleted (the rows below move up from column 1), then
// every row from it down to one past the last row with a quantity loses its
// "*"; the list counts as changed and its totals are refreshed.
void DeleteStockRow();
void DeleteOrderRow();
void DeleteInputGridRow(GridData& grid);
// "Ordina" ascending or descending on the current column, over the rows down
// to the last one with a material; then every row with a quantity is active.
void SortStockGrid(bool ascending);
void SortOrderGrid(bool ascending);
// What follows every sort of an input grid: activation mode 2, changed flag.
void AfterInputGridSort(GridData& grid);
// "Vai alla prima riga" / "Vai all'ultima riga" (the last row with a material).
void GoToFirstRow(GridData& grid);
void GoToLastRow(GridData& grid);

// --- Cells

// The text the calculator starts from on the cell, and the cell's text after
// it returned result: from column 3 (quantity, sizes) the result replaces the
// value; before it the result follows the old text after a blank.
std::string CalculatorStartText(const GridData& grid);
std::string CalculatorCellText(const GridData& grid, const std::string& result);
// "Ins. Codice a Barre": with bar codes in the reference, the next valid EAN
// number goes before the current row's reference (the counter advances); the
// cursor leaves column 1 for column 2; the order counts as changed.
void InsertBarcodeInReference();

// --- Import from a text file

// The import itself (the grid, the import parameter set name, which may come
// back changed); true when it added rows to the grid.
using TGridImportFn = std::function<bool(GridData& grid, std::string& importParamsFile)>;

// "Comm.tmp" in the temporary folder: a copy on disk of the order while an
// "Importa" runs, for a program that ends before it is back; the import
// removes it once it is back, however it ended.
std::string OrderBackupFileName();
bool BackupOrderGrid();
// "Importa" (append false: the list is started anew first, and when the
// import adds nothing the list comes back as it was: every row and code, the
// order data and the unsaved changes; the file name stays cleared) and
// "Importa ed aggiungi". With the other grid empty "Importa" starts the
// whole plan anew instead, after its question; an import that adds nothing
// then leaves the plan as it was, its parameters and name included. True
// when the import added rows. The stock filled after an order's import asks
// its own question when it would replace a changed stock list; Annulla there
// keeps the import and leaves the stock as it was.
bool ImportStockList(const TGridImportFn& import, bool append);
bool ImportOrderList(const TGridImportFn& import, bool append);

// --- Pasting: the refreshes after the clipboard came into a grid

void AfterStockPaste();
// fillStock: the stock is searched again when that is set. When the stock's
// question is answered Annulla (or its save did not happen) the stock grid
// stays as it was; the paste stays all the same.
void AfterOrderPaste(bool fillStock);
// "Incolla da appunti", "Incolla ed aggiungi da appunti" and "Incolla nella
// colonna" of the order: paste puts the clipboard into the order grid, then
// AfterOrderPaste.
void PasteIntoOrder(const std::function<void(GridData&)>& paste, bool fillStock);

// --- Search

// "Trova" (askNew) and "Trova successivo": the found cell, or -1 / -1.
void FindInGrid(GridData& grid, bool askNew, int& col, int& row);

// --- Order colours

// After a colour command: the order columns fitted again, with tick also
// "Colori" shown; the order counts as changed.
void RefitOrderColours(bool tick);
// The colour of the current piece; refits when the order's having colours changed.
void SetPieceColourCommand(TColourCode code);

// --- Material to optimise

// The entry of the material choice ("material -> description", or empty for
// every material) applied to the order's activation.
void ActivateChosenMaterial(const std::string& choice);

}  // namespace talvem
