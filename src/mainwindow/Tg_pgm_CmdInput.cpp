#include "mainwindow/Tg_pgm_CmdInput.h"

#include <algorithm>
#include <cmath>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGrFile.h"
#include "core/TgGriglie.h"
#include "core/TgLegTxt.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOrdina.h"
#include "core/TgPrezzo_Quote.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Plans.h"

namespace talvem {
namespace {

GridData& Stock() { return gMainGrids.StringGrid_pan; }
GridData& Order() { return gMainGrids.StringGrid_ord; }

void RefreshStock() {
  if (gPgmFilesHooks.RefreshStockTotalsAndPhoto)
    gPgmFilesHooks.RefreshStockTotalsAndPhoto();
  else
    RefreshStockTotals();
}

void RefreshOrder() {
  if (gPgmFilesHooks.RefreshOrderTotalsAndPhoto)
    gPgmFilesHooks.RefreshOrderTotalsAndPhoto();
  else
    RefreshOrderTotals();
}

bool IsStock(const GridData& grid) { return &grid == &Stock(); }

void MarkModified(const GridData& grid) {
  if (IsStock(grid))
    MarkStockModified();
  else
    MarkOrderModified();
}

void RefreshGrid(const GridData& grid) {
  if (IsStock(grid))
    RefreshStock();
  else
    RefreshOrder();
}

// What a new list is besides its empty rows: no file name, a new quote, the
// "Dati" tab in front.
void NameListAnew(void (*setName)(const std::string&)) {
  setName("");
  gQuote.QuoteState = 1;
  if (gCmdInputHooks.ShowDataTab) gCmdInputHooks.ShowDataTab();
}

// The part of a new list that follows the save question.
void StartListAnew(GridData& grid, void (*setName)(const std::string&)) {
  ClearGrid(grid, 1);
  RenumberGridRows(grid, true);
  // The work given up with "No" is gone only now.
  (IsStock(grid) ? gCurrentFiles.StockModified : gCurrentFiles.OrderModified) = false;
  NameListAnew(setName);
  RefreshGrid(grid);
}

// True when the list was started anew (or the whole plan).
bool NewList(GridData& grid, const GridData& other, bool (*askSave)(), void (*setName)(const std::string&)) {
  if (IsGridEmptyUpTo(other, 30) && gCmdInputHooks.NewCutPlan) return gCmdInputHooks.NewCutPlan();
  if (!askSave()) return false;
  StartListAnew(grid, setName);
  return true;
}

void SortInputGrid(GridData& grid, bool ascending) {
  const int col = grid.Col();
  const bool numeric = IsStock(grid) ? IsPanNumericColumn(col) : IsOrdNumericColumn(col);
  SortGridRows(grid, col, 1, ascending, numeric, 2, 1);
  AfterInputGridSort(grid);
}

}  // namespace

void MarkStockModified() {
  gCurrentFiles.StockModified = true;
}

void MarkOrderModified() {
  gCurrentFiles.OrderModified = true;
}

// ---- New lists

void NewStockList() { NewList(Stock(), Order(), &AskSaveStockList, &SetStockFileName); }

void NewOrderList() { NewList(Order(), Stock(), &AskSaveOrderList, &SetOrderFileName); }

// ---- Rows

void DeleteInputGridRow(GridData& grid) {
  const int row = grid.Row();
  if (row < 1) return;
  DeleteGridRow(grid, 1, row, true, 0);
  MarkModified(grid);
  // The rows that moved up come back active.
  const int last = std::min(GetGridLastFilledRowCol3(grid) + 1, grid.RowCount() - 1);
  for (int r = row; r <= last; ++r) {
    std::string& code = grid.CellRef(0, r);
    if (!code.empty() && code[0] == '*') code.erase(0, 1);
  }
  grid.Changed();
  RefreshGrid(grid);
}

void DeleteStockRow() { DeleteInputGridRow(Stock()); }
void DeleteOrderRow() { DeleteInputGridRow(Order()); }

void AfterInputGridSort(GridData& grid) {
  if (IsStock(grid))
    SetStockRowActivation("", kActivateAll, 2);
  else
    SetOrderRowActivation("", kActivateAll, 2);
  MarkModified(grid);
}

void SortStockGrid(bool ascending) { SortInputGrid(Stock(), ascending); }
void SortOrderGrid(bool ascending) { SortInputGrid(Order(), ascending); }

void GoToFirstRow(GridData& grid) {
  if (grid.RowCount() > 1) grid.SetRow(1);
}

void GoToLastRow(GridData& grid) {
  if (grid.RowCount() > 1) grid.SetRow(std::max(1, GetGridLastFilledRow(grid, 2)));
}

// ---- Cells

std::string CalculatorStartText(const GridData& grid) {
  return grid.Col() >= 3 ? grid.Cell(grid.Col(), grid.Row()) : std::string();
}

std::string CalculatorCellText(const GridData& grid, const std::string& result) {
  const std::string& old = grid.Cell(grid.Col(), grid.Row());
  if (grid.Col() >= 3) return result;
  // Left without a result: the text stays as it was.
  if (result.empty()) return old;
  return old + " " + result;
}

void InsertBarcodeInReference() {
  GridData& g = Order();
  const int row = g.Row();
  if (row < 1) return;
  if (gSysParams.BarcodeInReference && AdvanceToValidEan(gGlinou.BarcodeCounter)) {
    const auto number = static_cast<std::int64_t>(std::llround(gGlinou.BarcodeCounter));
    g.SetCell(1, row, std::to_string(number) + " " + g.Cell(1, row));
  }
  if (g.Col() == 1) g.SetCol(2);
  MarkOrderModified();
}

// ---- Import

std::string OrderBackupFileName() { return JoinPath(gFolders.TmpFolder, "Comm.tmp"); }

bool BackupOrderGrid() {
  // The program's own file: never written through a link at its name.
  TextFileWriter out(OrderBackupFileName(), WriteDurability::kDurable);
  WriteGridFileTo(out, Order(), 3);
  if (out.Commit()) return true;
  ReportGridFileNotSaved(OrderBackupFileName());
  return false;
}

namespace {

// A list as it stood before an "Importa": the whole grid (codes, rows without
// a quantity, its size and current cell), which a grid file would not keep,
// the order data a new plan clears, and the change flag the save question
// clears.
struct TListAside {
  GridData Grid;
  TgDatiCommessaState OrderData;
  bool Modified = false;
};

TListAside KeepListAside(const GridData& grid, bool modified) {
  return {GridCopyApart(grid), gDatiCommessa, modified};
}

void PutListBack(GridData& grid, const TListAside& aside) {
  PutGridCells(grid, aside.Grid);
  gDatiCommessa = aside.OrderData;
  if (aside.Modified) MarkModified(grid);
}

// "Importa" and "Importa ed aggiungi" of one list; after is what an import
// that added rows needs besides the numbering and the change flag. The import
// reads into a copy of the list: the grid shows its rows and totals while the
// import window and its messages are up, and takes the imported rows only
// once they are all in.
bool ImportList(GridData& grid, GridData& other, bool (*askSave)(), void (*setName)(const std::string&),
                const TGridImportFn& import, std::string& importParams, bool append, void (*after)()) {
  if (!import) return false;
  auto& f = gCurrentFiles;
  const bool planModified = f.PlanModified, stockModified = f.StockModified, orderModified = f.OrderModified;
  const TListAside aside = KeepListAside(grid, IsStock(grid) ? stockModified : orderModified);
  // With the other grid empty "Importa" starts the whole plan anew. Its
  // question comes first; the plan itself is started anew only once the
  // import brought rows, so that one that adds nothing leaves the plan as it
  // was: its parameters, its name, its results.
  const bool wholePlan = !append && IsGridEmptyUpTo(other, 30) && gCmdInputHooks.NewCutPlan;
  if (wholePlan) {
    if (!AskSaveCutPlan()) return false;
  } else if (!append) {
    if (!askSave()) return false;
    NameListAnew(setName);
  }
  TListAside read = KeepListAside(grid, false);
  if (!append) {
    ClearGrid(read.Grid, 1);
    RenumberGridRows(read.Grid, true);
  }
  bool imported = import(read.Grid, importParams);
  // The question was answered above: nothing is left unsaved for it.
  if (imported && wholePlan) imported = gCmdInputHooks.NewCutPlan();
  if (imported) {
    PutGridCells(grid, read.Grid);
    if (!append) NumberUnlabelledGridRows(grid);
    MarkModified(grid);
    if (after) after();
  } else {
    PutListBack(grid, aside);
    f.PlanModified = planModified;
    f.StockModified = stockModified;
    f.OrderModified = orderModified;
  }
  RefreshGrid(grid);
  return imported;
}

// The order came in whatever the stock's question is answered: "Annulla"
// there leaves the stock as it was, not the order.
void FillStockAfterOrderImport() {
  if (gGlinou.AutoFindStock) FillStockFromMaterialsAfterImport();
}

}  // namespace

bool ImportStockList(const TGridImportFn& import, bool append) {
  return ImportList(Stock(), Order(), &AskSaveStockList, &SetStockFileName, import, gGlinou.ImportParamsStock, append,
                    nullptr);
}

bool ImportOrderList(const TGridImportFn& import, bool append) {
  if (!import) return false;
  // The copy on disk: without it the import does not start. It serves only
  // while the import is under way: once it is back, whatever was chosen
  // (Annulla at a question, an import that brought nothing, the rows in),
  // the copy goes.
  const bool copied = !append && GetGridLastFilledRowCol3(Order()) > 0;
  if (copied && !BackupOrderGrid()) return false;
  struct TCopyRemoved {
    bool copied;
    ~TCopyRemoved() {
      if (copied) DeleteFileIfExists(OrderBackupFileName());
    }
  } removed{copied};
  return ImportList(Order(), Stock(), &AskSaveOrderList, &SetOrderFileName, import, gGlinou.ImportParamsOrder, append,
                    &FillStockAfterOrderImport);
}

// ---- Pasting

void AfterStockPaste() {
  MarkStockModified();
  RefreshStockTotals();
}

void AfterOrderPaste(bool fillStock) {
  MarkOrderModified();
  if (fillStock) FillStockAfterOrderImport();
  RefreshOrderTotals();
}

void PasteIntoOrder(const std::function<void(GridData&)>& paste, bool fillStock) {
  paste(Order());
  AfterOrderPaste(fillStock);
}

// ---- Search

void FindInGrid(GridData& grid, bool askNew, int& col, int& row) {
  if (FindGridPhraseByRow(grid, askNew)) {
    col = grid.Col();
    row = grid.Row();
  } else {
    col = row = -1;
  }
}

// ---- Colours

void RefitOrderColours(bool tick) {
  const auto& fit = tick ? gPgmFilesHooks.FitOrderGridAndShowColours : gPgmFilesHooks.FitOrderGridColumns;
  if (fit) fit();
  gCmdInput.OrderColourDataAtFit = HasOrdColourData(Order());
  MarkOrderModified();
}

void SetPieceColourCommand(TColourCode code) {
  if (Order().Row() < 1) return;
  SetCurrentPieceColour(code);
  MarkOrderModified();
  if (HasOrdColourData(Order()) != gCmdInput.OrderColourDataAtFit) RefitOrderColours(true);
}

// ---- Material to optimise

void ActivateChosenMaterial(const std::string& choice) {
  if (IsBlank(choice)) {
    SetOrderRowActivation("", kActivateAll, 2);
    return;
  }
  const std::size_t arrow = choice.find(" -> ");
  SetOrderRowActivation(TrimText(choice.substr(0, arrow)), kActivateOnly, 2);
}

}  // namespace talvem
