// The request of an optimisation: the right, the preparation of the two input
// grids, the run with the commands disabled, and the after-run steps that the
// settings ask for.
#include <string>
#include <utility>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Checks.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Input.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "optimisation/TgSoluz.h"
#include "platform/base/FileSystem.h"
#include "settings/TgDatSys.h"

namespace talvem {
namespace {

// "Avvia Ottimizzazione" among the modules of the access control.
constexpr int kRunModule = 1;
constexpr TDim kRollDefaultLength = 100000000;

// The cells and the current cell of a grid, to give back unchanged.
void RestoreCells(GridData& grid, const GridData& from) {
  grid.SetSize(from.ColCount(), from.RowCount());
  for (int r = 0; r < from.RowCount(); ++r)
    for (int c = 0; c < from.ColCount(); ++c) grid.CellRef(c, r) = from.Cell(c, r);
  grid.SetCurrent(from.Col(), from.Row());
  grid.Changed();
}

// The parameter set of the order's first material, when it has one: its
// path, else empty (no material, or no set under its name).
std::string MaterialParamSetFound() {
  const std::string name = MaterialParamSetName();
  if (name.empty()) return {};
  const std::string path = MaterialParamSetPath(name);
  return fs::FileExists(path) ? path : std::string();
}

// The set judged as a run would take it: whole, and every value within the
// limits of the parameters window. One that is not is named with its line:
// in the log of a job nobody watches as a settings file damaged, to a person
// with the way to mend it.
bool MaterialParamSetWhole(const std::string& path) {
  const TSystemParamsCheck check = CheckSystemParamsFile(path, gGlobal.LinearMode);
  if (check.Readable()) return true;
  std::string named = path;
  if (check.BadLine > 0) named += ", " + Translate("riga") + " " + std::to_string(check.BadLine);
  if (gMessages.ToErrorLog)
    ShowError(Translate("Lavoro automatico non eseguito, file di impostazioni danneggiato:") + " " + named);
  else
    ShowErrorTrWrap("Ottimizzazione non eseguita: i parametri del materiale non si leggono o hanno un valore fuori "
                    "dai limiti: ",
                    named,
                    ". Correggere il file, oppure aprire Parametri, controllare i valori e premere \"Salva parametri "
                    "materiale\" (\"Cancella\" per ottimizzare con i parametri in uso)");
  return false;
}

// False when the material's set was refused: nothing of it was read, and
// the parameters in force stay.
bool ReadMaterialParamSet() {
  auto& d = gOtzDriver;
  d.MatParamsFile = MaterialParamSetName();
  const std::string path = MaterialParamSetFound();
  if (path.empty()) return true;
  if (!MaterialParamSetWhole(path)) return false;
  // The set under the material's name is the program's own: read as itself.
  // One refused at a link is named, and the parameters in force stay.
  SettingsSource source;
  auto lines = ReadSettingsFile(path, source);
  if (!lines) return true;
  ReadSystemParamsLines(std::move(lines), source);
  OtzHooks().ApplyCustomPanelWords();
  return true;
}

// The plan of the run as a "PT_" plan with a time stamp in the history folder,
// with the improvements that led to it; false when it was not written.
bool WriteHistoryPlan() {
  OtzHooks().StoreDrawingOptions();
  std::string improvements;
  for (const std::string& item : gOtzDriver.Improvements) improvements += MakeField(item);
  gOtzVal.OtzKindList = improvements;
  return SaveHistoryPlan();
}

// From the start of the run to the end of the request. However the request
// ends, also by an error, the commands and the user's kind and level come
// back and no temporary solution file is left.
class RequestScope {
 public:
  RequestScope(std::int64_t kind, std::int32_t level) : kind_(kind), level_(level) {
    gOtzDriver.RequestRunning = true;
    gOtzDriver.StopPending = false;
  }
  RequestScope(const RequestScope&) = delete;
  RequestScope& operator=(const RequestScope&) = delete;
  ~RequestScope() {
    gSysParams.SelectedOtzKind = kind_;
    gSysParams.CoverageLevel = level_;
    // The status line names the user's kind again, not the one a quick run
    // or a kind of the dialog ran.
    OtzHooks().ShowCutParamsStatus();
    if (controlsOff_) {
      CloseWaitWindow();
      SetOtzControlsEnabled(true);
    }
    DeleteTempSolutionFiles();
    gOtzDriver.RequestRunning = false;
  }
  void ControlsOff() {
    SetOtzControlsEnabled(false);
    controlsOff_ = true;
  }
  void ControlsOn() {
    SetOtzControlsEnabled(true);
    controlsOff_ = false;
  }

 private:
  std::int64_t kind_;
  std::int32_t level_;
  bool controlsOff_ = false;
};

}  // namespace

bool FillEmptyStockForRun() {
  OtzWindowHooks& hooks = OtzHooks();
  if (hooks.StockSearchAvailable() && IsGridEmptyUpTo(gMainGrids.StringGrid_pan, 3))
    return hooks.FillStockFromMaterials();
  return true;
}

bool MaterialParamSetUsable() {
  const std::string path = MaterialParamSetFound();
  return path.empty() || MaterialParamSetWhole(path);
}

bool SolutionPlacedPieces() { return gListe.PlacedPieceList != nullptr && gListe.UsedPanelList != nullptr; }

void RunOtzRequest(bool quick, std::int64_t kind) {
  auto& d = gOtzDriver;
  auto& p = gSysParams;
  OtzWindowHooks& hooks = OtzHooks();
  // A closing window starts nothing, and no request starts inside another.
  if (d.RequestRunning || d.ClosePending) return;
  d.OutputNotWritten = false;
  d.MatParamsRefused = false;
  if (!hooks.CheckModuleAccess(kRunModule, true, true)) return;

  GridData& stock = gMainGrids.StringGrid_pan;
  GridData& order = gMainGrids.StringGrid_ord;
  const GridData stockBefore = stock;
  const GridData orderBefore = order;
  // A run that does not start gives the grids back exactly as they were.
  const auto giveBackGrids = [&] {
    RestoreCells(stock, stockBefore);
    RestoreCells(order, orderBefore);
    hooks.RefreshGridTotals();
  };
  // Annulla to the question of a changed stock list: nothing runs.
  if (!FillEmptyStockForRun()) return;
  gEngineInput.RollDefaultLength = kRollDefaultLength;
  const bool checked = CheckOrderMaterials(stock, order);
  if (gDataChecks.OrderRowsSplit) hooks.RefreshGridTotals();
  d.OtzDataCheckFailed = !checked;
  if (!checked && !ConfirmOkTr("Vuoi effettuare lo stesso l'ottimizzazione?")) {
    giveBackGrids();
    return;
  }

  CompactGridRows(stock);
  CompactGridRows(order);
  // The stock's new materials go into the materials table as the run takes
  // them, once it has optimised something (below).
  const GridData runStock = stock;
  NumberUnlabelledGridRows(stock);
  NumberUnlabelledGridRows(order);
  d.UnreadableOrderRows = CollectUnreadableOrderRows(order);
  if (gGlobal.ReadMatParams && !ReadMaterialParamSet()) {
    d.MatParamsRefused = true;
    giveBackGrids();
    return;
  }

  ResetRemnantLimits();
  DetectMaterialRemnantLimits();
  CheckStockAvailability(false);
  hooks.AutoColourMaterials();

  const std::int64_t savedKind = static_cast<std::int32_t>(p.SelectedOtzKind);
  const std::int32_t savedLevel = p.CoverageLevel;
  d.OtzRunLevel = p.CoverageLevel;
  gOtzVal.OtzKindList.clear();
  p.SelectedOtzKind = kind;
  d.OtzQuickRun = quick;
  hooks.KeepPreviousResultText();

  {
    RequestScope scope(savedKind, savedLevel);
    scope.ControlsOff();
    hooks.ShowDataTab();

    const bool ok = RunOtzPerMaterial();
    // The lists now hold the solution of these grids.
    if (ok) KeepSolutionGrids();
    if (ok) hooks.ShowOtzTotals();
    // A run that optimised nothing (a check answered No, the kind window
    // cancelled, every piece left unproduced) has no file to write: those of
    // the last run stay.
    const bool optimised = ok && d.OtzEngineRan && SolutionPlacedPieces();
    // The materials table with the stock's new materials is a file of the run too.
    if (optimised && !AddNewMaterialsFromStock(runStock, false)) d.OutputNotWritten = true;

    scope.ControlsOn();
    p.SelectedOtzKind = savedKind;
    hooks.EnableResultCommands(true);

    // Every file asked for is tried; one not written is remembered.
    const auto written = [&d](bool done) {
      if (!done) d.OutputNotWritten = true;
    };
    if (optimised && gGlinou.ExportEveryRun) {
      const bool grouped = hooks.GroupRowsChecked();
      hooks.SetGroupRowsChecked(true);
      written(hooks.ExportAllResults());
      hooks.SetGroupRowsChecked(grouped);
      if (hooks.BarSawExportAvailable()) written(hooks.ExportXSmartFromResults(true));
    }
    if (ok) WarnStockShortage();
    if (optimised && gGlobal.AutoHistory && !quick) written(WriteHistoryPlan());
    p.CoverageLevel = savedLevel;
    p.SelectedOtzKind = savedKind;
    if (optimised && gGlinou.StockTableUpdate == 3) written(hooks.UpdateRemnantsInMaterialsTable());
    if (optimised && gGlobal.AutoPdf) written(hooks.ExportPlansToPdf(true, false, true));
  }
  if (d.ClosePending) hooks.CloseMainWindow();
}

}  // namespace talvem
