#include "mainwindow/Tg_pgm_Files.h"

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Text.h"
#include "core/TgSceltaFile.h"
#include "mainwindow/Tg_pgm_Input.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"

namespace talvem {

namespace {

void RunHook(const std::function<void()>& hook) {
  if (hook) hook();
}

// The file choice in the archive folder; a choice without a name counts as none.
bool ChooseFile(const std::string& title, const std::string& defaultName, bool saveMode, const std::string& filter,
                const std::string& extension) {
  gSceltaFile.LastChosenFile.clear();
  const FileChoiceFn& choose = gPgmFilesHooks.ChooseFile;
  if (!choose) return false;
  return choose(title, "", defaultName, saveMode, "", filter, extension, gFolders.ArchiveFolder) &&
         !gSceltaFile.LastChosenFile.empty();
}

bool CheckFileReadable(const FilePath& fileName) {
  if (ReadBinaryFile(fileName.With(ResolveArchiveFilePath(fileName.Path())))) return true;
  ShowErrorTrDetail("Impossibile leggere", " " + fileName.Path() + LinkRefusalNote());
  return false;
}

std::string StockFilter() { return gColumns.PanelWordPlural + " |*." + GetStockListExt(); }
std::string OrderFilter() { return Translate("Commesse") + " |*." + GetOrderListExt(); }

// The stock or order list behind one question. "No" leaves the change flag
// to the command: the work is given up only once the command replaces it, and
// one that then replaces nothing (its file choice cancelled, say) leaves the
// work as unsaved as it was.
bool AskSaveList(bool modified, const std::string& question, bool (*save)()) {
  if (!modified) return true;
  switch (AskSaveChangesQuestion(question)) {
    case ui::kYes: return save();
    case ui::kNo: return true;
    default: return false;
  }
}

// "Differenzia" on one column of the order grid: rows with the same text
// there share a colour of the cycle 1 to 14; only a row with a quantity
// starts a new colour.
void ColourRowsByColumn(GridData& grid, int col) {
  const int colourCol = gColumns.OrdColColour;
  const int last = GetGridLastFilledRow(grid, 4);
  for (int r = 1; r <= last; ++r) grid.CellRef(colourCol, r).clear();
  TColourCode code = 0;
  for (int r = 1; r <= last; ++r) {
    if (!grid.Cell(colourCol, r).empty() || IsBlank(grid.Cell(3, r))) continue;
    code = code % 14 + 1;
    const std::string colour = GetColourValueText(code);
    const std::string key = grid.Cell(col, r);
    for (int k = r; k <= last; ++k)
      if (grid.Cell(colourCol, k).empty() && grid.Cell(col, k) == key) grid.CellRef(colourCol, k) = colour;
  }
  grid.Changed();
}

void MergeEqualRows(GridData& grid, int secondSizeCol) {
  NormalizeGridColumn(grid, 2);
  FormatGridNumberColumns(grid, 3, 4, secondSizeCol);
  MergeEqualGridRows(grid, 3, 2);
  CompactGridRows(grid);
}

}  // namespace

int AskSaveChangesQuestion(const std::string& text) {
  if (gMessages.ConfirmationsOff) return ui::kYes;
  return AskQuestion("", Translate(text), false, true);
}

// ---- Current names

void SetStockFileName(const std::string& name) {
  auto& f = gCurrentFiles;
  f.StockFileName = IsNotBlank(name) ? SetFileExt(name, GetStockListExt()) : std::string();
  f.StockFileLabel = f.StockFileName;
  RunHook(gPgmFilesHooks.ShowCurrentFiles);
}

void SetOrderFileName(const std::string& name) {
  auto& f = gCurrentFiles;
  f.OrderFileName = IsNotBlank(name) ? SetFileExt(name, GetOrderListExt()) : std::string();
  // The result captions name the list as every file name is shown, not by
  // the path a file dialog gave.
  SetOrderFileLabel(f.OrderFileName, IsNotBlank(name) ? GetDisplayFileName(name) : std::string());
}

void SetOrderFileLabel(const std::string& text, const std::string& tag) {
  auto& f = gCurrentFiles;
  f.OrderFileLabel = text;
  f.OrderCaptionSuffix = tag.empty() ? " " : " [" + tag + "] ";
  RunHook(gPgmFilesHooks.ShowCurrentFiles);
}

void SetCurrentPlanName(const std::string& name) {
  SetStockFileName("");
  SetOrderFileName("");
  if (IsBlank(name)) {
    SetCurrentCutPlanFile("");
    gCurrentFiles.OrderCaptionSuffix.clear();
    RunHook(gPgmFilesHooks.ShowCurrentFiles);
    return;
  }
  const std::string plan = SetFileExt(name, GetCutPlanExt());
  SetCurrentCutPlanFile(plan);
  AddRecentCutPlan(plan);
  UpdateRecentPlansMenu();

  // The plan's lists are named after it, in the archive folder unless full
  // paths are shown.
  const std::string shown = GetDisplayFileName(plan);
  SetStockFileName(shown);
  SetOrderFileName(shown);
  const std::string label = Translate("Piano di Taglio") + ": " + shown;
  gCurrentFiles.StockFileLabel = label;
  SetOrderFileLabel(label, shown);
}

void UpdateRecentPlansMenu() {
  auto& f = gCurrentFiles;
  const std::string& list = gGlobal.LinearMode ? gUnits.RecentPlansL : gUnits.RecentPlansR;
  f.RecentPlansMenuShown = false;
  for (int i = 0; i < static_cast<int>(f.RecentPlanItems.size()); ++i) {
    const std::string name = GetNthField(list, i);
    f.RecentPlanItems[i] = name;
    f.RecentPlanItemShown[i] = IsNotBlank(name) && fs::FileExists(ResolveArchiveFilePath(name));
    if (f.RecentPlanItemShown[i]) f.RecentPlansMenuShown = true;
  }
  RunHook(gPgmFilesHooks.ShowRecentPlansMenu);
}

// ---- Reading

bool LoadStockFile(const FilePath& fileName, bool append, bool refresh) {
  GridData& grid = gMainGrids.StringGrid_pan;
  // A list that does not read whole is refused: the grid, its name and the
  // materials table stay as they were. The name is taken once it is read.
  const std::string& given = fileName.Path();
  const std::string name = IsNotBlank(given) ? SetFileExt(given, GetStockListExt()) : std::string();
  RunHook(gPgmFilesHooks.SetStockGridHeaders);
  if (!LoadGridFileWhole(grid, fileName.With(name), append, 3, false)) return false;
  SetStockFileName(given);
  RenumberGridRows(grid, false);
  AddNewMaterialsFromStock(grid, false);
  if (refresh) RunHook(gPgmFilesHooks.RefreshStockTotalsAndPhoto);
  return true;
}

bool ChooseAndLoadStockFile(bool append) {
  if (!ChooseFile(gColumns.PanelWordPl + " da utilizzare", gCurrentFiles.StockFileName, false, StockFilter(),
                  GetStockListExt()))
    return false;
  // Tried first: a file that cannot be read must not empty the grid.
  const std::string chosen = gSceltaFile.LastChosenFile;
  if (RefusedToRead(ResolveArchiveFilePath(SetFileExt(chosen, GetStockListExt())))) return false;
  if (!CheckFileReadable(KeptDocumentPath(SetFileExt(chosen, GetStockListExt())))) return false;
  if (!LoadStockFile(KeptDocumentPath(chosen), append)) return false;
  gCurrentFiles.StockModified = append;
  RunHook(gPgmFilesHooks.FitStockGridColumns);
  return true;
}

bool LoadOrderFile(const FilePath& fileName, bool append, bool refresh) {
  GridData& grid = gMainGrids.StringGrid_ord;
  // The order data of an older file are read beside the file named here;
  // the name is shown once the order is read.
  const std::string& given = fileName.Path();
  const std::string name = gCurrentFiles.OrderFileName;
  gCurrentFiles.OrderFileName = IsNotBlank(given) ? SetFileExt(given, GetOrderListExt()) : std::string();
  if (!LoadGridFileWhole(grid, fileName.With(gCurrentFiles.OrderFileName), append, 3, !append)) {
    gCurrentFiles.OrderFileName = name;
    return false;
  }
  SetOrderFileName(given);
  RenumberGridRows(grid, false);
  if (refresh) RunHook(gPgmFilesHooks.RefreshOrderTotalsAndPhoto);
  return true;
}

bool ChooseAndLoadOrder(bool append) {
  if (!ChooseFile("Commessa di lavorazione", gCurrentFiles.OrderFileName, false, OrderFilter(), GetOrderListExt()))
    return false;
  const std::string chosen = gSceltaFile.LastChosenFile;
  if (RefusedToRead(ResolveArchiveFilePath(SetFileExt(chosen, GetOrderListExt())))) return false;
  if (!CheckFileReadable(KeptDocumentPath(SetFileExt(chosen, GetOrderListExt())))) return false;
  if (!LoadOrderFile(KeptDocumentPath(chosen), append)) return false;
  // An appended order counts as changed, a replaced one as saved.
  gCurrentFiles.OrderModified = append;
  RunHook(gPgmFilesHooks.FitOrderGridColumns);
  return true;
}

bool LoadAutoImportStock(bool addNewMaterials) {
  GridData& grid = gMainGrids.StringGrid_pan;
  RunHook(gPgmFilesHooks.SetStockGridHeaders);
  const bool read = ImportGridFromText(grid, ChosenPath(gAutoImport.AutoImportStockFile), false);
  RenumberGridRows(grid, true);
  if (addNewMaterials) AddNewMaterialsFromStock(grid, false);
  RunHook(gPgmFilesHooks.RefreshStockTotalsAndPhoto);
  return read;
}

bool LoadAutoImportOrder() {
  GridData& grid = gMainGrids.StringGrid_ord;
  const bool read = ImportGridFromText(grid, ChosenPath(gAutoImport.AutoImportOrderFile), true);
  RenumberGridRows(grid, true);
  RunHook(gPgmFilesHooks.RefreshOrderTotalsAndPhoto);
  return read;
}

// ---- Rows

void MergeEqualStockRows() { MergeEqualRows(gMainGrids.StringGrid_pan, gColumns.PanColH); }
void MergeEqualOrderRows() { MergeEqualRows(gMainGrids.StringGrid_ord, gColumns.OrdColH); }

void AutoColourMaterials() {
  if (!gSysParams.AutoMaterialColours) return;
  GridData& grid = gMainGrids.StringGrid_ord;
  const int colourCol = gColumns.OrdColColour;
  const int last = GetGridLastFilledRow(grid, 4);
  bool uncoloured = false;
  for (int r = 1; r <= last && !uncoloured; ++r)
    uncoloured = IsBlank(grid.Cell(colourCol, r)) && IsNotBlank(grid.Cell(3, r));
  if (!uncoloured) return;
  bool severalMaterials = false;
  for (int r = 2; r <= last && !severalMaterials; ++r) severalMaterials = grid.Cell(2, r) != grid.Cell(2, 1);
  if (!severalMaterials) return;
  ColourRowsByColumn(grid, 2);
  RunHook(gPgmFilesHooks.FitOrderGridAndShowColours);
}

// ---- Rows without a quantity

std::vector<int> RowsWithoutQuantity(const GridData& grid, int secondSizeCol) {
  std::vector<int> rows;
  for (int r = 1; r < grid.RowCount(); ++r) {
    if (IsNotBlank(grid.Cell(3, r))) continue;
    for (int col : {1, 2, 4, secondSizeCol})
      if (col < grid.ColCount() && IsNotBlank(grid.Cell(col, r))) {
        rows.push_back(r);
        break;
      }
  }
  return rows;
}

bool ConfirmRowsWithoutQuantity(GridData& grid, int secondSizeCol, const std::string& what) {
  const std::vector<int> rows = RowsWithoutQuantity(grid, secondSizeCol);
  if (rows.empty()) return true;
  constexpr std::size_t kNamed = 20;
  std::string list;
  for (std::size_t i = 0; i < rows.size() && i < kNamed; ++i) list += (i ? ", " : " ") + std::to_string(rows[i]);
  if (rows.size() > kNamed) list += ", ...";
  const std::string text = what + "\n" + Translate("Righe senza quantit\xE0, che il file non conserva:") + list +
                           "\n" + Translate("Con No si torna alla tabella. Salvare senza queste righe?");
  // Asked whatever the confirmation setting: the rows would go without a word.
  if (AskQuestion("", text, false, false) == ui::kYes) return true;
  grid.SetCurrent(3, rows.front());
  grid.Changed();
  // What is typed next is that quantity, not a cell of the other grid.
  if (gPgmFilesHooks.FocusGrid) gPgmFilesHooks.FocusGrid(grid);
  return false;
}

bool ConfirmStockRowsWithoutQuantity() {
  return ConfirmRowsWithoutQuantity(gMainGrids.StringGrid_pan, gColumns.PanColH, gColumns.PanelWordPlural);
}

bool ConfirmOrderRowsWithoutQuantity() {
  return ConfirmRowsWithoutQuantity(gMainGrids.StringGrid_ord, gColumns.OrdColH, Translate("Commessa"));
}

// ---- Saving

bool SaveStockFileAs() {
  if (!ConfirmStockRowsWithoutQuantity()) return false;
  if (!ChooseFile("Salva " + gColumns.PanelWordPl, gCurrentFiles.StockFileName, true, StockFilter(),
                  GetStockListExt()))
    return false;
  if (!ConfirmOverwrite(gSceltaFile.LastChosenFile)) return false;
  SetStockFileName(gSceltaFile.LastChosenFile);
  if (!SaveGridFile(gMainGrids.StringGrid_pan, KeptDocumentPath(gCurrentFiles.StockFileName), 3)) return false;
  gCurrentFiles.StockModified = false;
  return true;
}

bool SaveOrderFileAs() {
  if (!ConfirmOrderRowsWithoutQuantity()) return false;
  if (!ChooseFile("Salva Commessa di Lavorazione", gCurrentFiles.OrderFileName, true, OrderFilter(),
                  GetOrderListExt()))
    return false;
  if (!ConfirmOverwrite(gSceltaFile.LastChosenFile)) return false;
  SetOrderFileName(gSceltaFile.LastChosenFile);
  if (!SaveGridFile(gMainGrids.StringGrid_ord, KeptDocumentPath(gCurrentFiles.OrderFileName), 3)) return false;
  gCurrentFiles.OrderModified = false;
  return true;
}

namespace {

// The current name of a list is judged at every save as a name just chosen
// is: the file it names may have become a link to a program's file since.
bool CurrentListRefused(const std::string& fileName) {
  return RefusedAsProgramFile(ResolveArchiveFilePath(fileName));
}

}  // namespace

bool SaveStockList() {
  auto& f = gCurrentFiles;
  if (IsBlank(f.StockFileName)) return SaveStockFileAs();
  if (CurrentListRefused(f.StockFileName)) return false;
  if (!ConfirmStockRowsWithoutQuantity()) return false;
  if (!SaveGridFile(gMainGrids.StringGrid_pan, KeptDocumentPath(f.StockFileName), 3)) return false;
  f.StockModified = false;
  return true;
}

bool SaveOrderList() {
  auto& f = gCurrentFiles;
  if (IsBlank(f.OrderFileName)) return SaveOrderFileAs();
  if (CurrentListRefused(f.OrderFileName)) return false;
  if (!ConfirmOrderRowsWithoutQuantity()) return false;
  if (!SaveGridFile(gMainGrids.StringGrid_ord, KeptDocumentPath(f.OrderFileName), 3)) return false;
  f.OrderModified = false;
  return true;
}

bool SaveResultViewAs(const GridData& grid, int view) {
  const bool asStock = view == 0 || view == 2 || view == 4;
  const bool chosen = asStock ? ChooseFile("Salva " + gColumns.PanelWordPl, "", true, StockFilter(), GetStockListExt())
                              : ChooseFile("Salva Commessa", "", true, OrderFilter(), GetOrderListExt());
  if (!chosen || !ConfirmOverwrite(gSceltaFile.LastChosenFile)) return false;
  return SaveGridFile(grid, ChosenPath(gSceltaFile.LastChosenFile), 3);
}

// ---- Questions

bool AskSaveStockList() {
  return AskSaveList(gCurrentFiles.StockModified,
                     "Vuoi salvare le modifiche fatte alla tabella " + gColumns.PanelWordPlOf + "?", &SaveStockList);
}

bool AskSaveOrderList() {
  return AskSaveList(gCurrentFiles.OrderModified, "Vuoi salvare le modifiche fatte sulla commessa?", &SaveOrderList);
}

// ---- Commands

void OpenStockFile() {
  if (AskSaveStockList()) ChooseAndLoadStockFile(false);
}

void AppendStockFile() { ChooseAndLoadStockFile(true); }

void OpenOrderFile() {
  if (AskSaveOrderList()) ChooseAndLoadOrder(false);
}

void AppendOrderFile() { ChooseAndLoadOrder(true); }

}  // namespace talvem
