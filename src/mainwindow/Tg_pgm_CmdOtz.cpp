#include "mainwindow/Tg_pgm_CmdOtz.h"

#include <string>

#include "core/MainWindowState.h"
#include "core/TgElenchi.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Checks.h"
#include "mainwindow/Tg_pgm_CmdInput.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "optimisation/TgSfridi.h"

namespace talvem {

// ---- Runs

void RunOtzCommand(bool quick, std::int64_t kind) {
  if (gCmdOtz.RunRequest) {
    gCmdOtz.RunRequest(quick, kind);
  } else {
    RunOtzRequest(quick, kind);
  }
}

void RunSelectedOtz() { RunOtzCommand(false, gSysParams.SelectedOtzKind); }

std::int64_t QuickOtzKind() { return gGlobal.LinearMode ? kOtzKindElaborataPlus : kOtzKindStandard; }

void RunQuickOtz() { RunOtzCommand(true, QuickOtzKind()); }

// ---- Plans

bool ResultExists() { return gOtzVal.PlanCount > 0 && gListe.UsedPanelList != nullptr; }

void FlipPlans(bool allPlans, bool topToBottom) {
  // Any index below 1 mirrors every plan.
  constexpr std::int32_t kAllPlans = -3;
  FlipPlanLayout(allPlans ? kAllPlans : static_cast<std::int32_t>(gOtzVal.ShownPlanIndex), topToBottom);
}

void SequenceCuts(bool allPlans) { SequencePlanCuts(true, allPlans ? -1 : gOtzVal.ShownPlanIndex); }

// ---- Results back into the input grids

namespace {

// The remaining panels take the place of everything in the stock grid, or,
// with a material chosen, of that material's rows: the question names the
// material and says which of the panels the view lists, and which stay out.
bool ConfirmCarryBack(int filter, const std::string& material) {
  const auto& w = gColumns;
  if (!material.empty()) {
    switch (filter) {
      case kRemainingOffcuts:
        return ConfirmOkTrWrap("Materiale ", material,
                               ": vuoi sostituire le sue righe nella tabella " + w.PanelWordPlOf +
                                   " con solo i Resti, lasciando fuori " + w.PanelWordPlArt + " senza tagli?");
      case kRemainingStock:
        return ConfirmOkTrWrap("Materiale ", material,
                               ": vuoi sostituire le sue righe nella tabella " + w.PanelWordPlOf + " con solo " +
                                   w.PanelWordPlArt + " senza tagli, lasciando fuori i Resti?");
      default:
        return ConfirmOkTrWrap("Materiale ", material,
                               ": vuoi sostituire le sue righe nella tabella " + w.PanelWordPlOf +
                                   " con tutte le sue rimanenze: " + w.PanelWordPlArt + " senza tagli e i Resti?");
    }
  }
  switch (filter) {
    case kRemainingOffcuts:
      return ConfirmOkTr("Vuoi sostituire il contenuto della tabella " + w.PanelWordPlOf +
                         " con solo i Resti, lasciando fuori " + w.PanelWordPlArt + " senza tagli?");
    case kRemainingStock:
      return ConfirmOkTr("Vuoi sostituire il contenuto della tabella " + w.PanelWordPlOf + " con solo " +
                         w.PanelWordPlArt + " senza tagli, lasciando fuori i Resti?");
    default:
      return ConfirmOkTr("Vuoi sostituire il contenuto della tabella " + w.PanelWordPlOf +
                         " con tutte le rimanenze: " + w.PanelWordPlArt + " senza tagli e i Resti?");
  }
}

}  // namespace

bool ReturnResultViewToInput() {
  auto& c = gCmdOtz;
  c.RemainingPanelsReturned = false;
  const auto& rv = gResultViews;
  // A view of one material lists that material's rows alone: only its rows
  // give way, the other materials' rows stay as they are.
  const std::int64_t materialFilter = gOtzVal.ResultMaterialFilter;
  const std::string material = materialFilter > 0 ? GetMaterialName(materialFilter) : std::string();
  if (rv.RadioGroup2Index != kViewRemainingPanels) {
    // The order gives way to the rows of the view: its unsaved changes are
    // asked about first, as for every list replaced.
    if (!AskSaveOrderList()) return false;
    ReturnUnproducedPiecesToOrder(gMainGrids.StringGrid_RisTot, gMainGrids.StringGrid_ord, material);
    RefreshOrderTotals();
    MarkOrderModified();
    return false;
  }
  if (!ConfirmCarryBack(rv.RemainingFilter, material) || !AskSaveStockList()) return false;
  // The rows come back at the sizes of the stock they are: the view shows
  // net sizes, and not every offcut still has every trimmed edge.
  ReturnResultsToInput(RemainingPanelsToCarryBack(), gMainGrids.StringGrid_pan, 0, 0, 0, 0, material);
  if (gPgmFilesHooks.RefreshStockTotalsAndPhoto) {
    gPgmFilesHooks.RefreshStockTotalsAndPhoto();
  } else {
    RefreshStockTotals();
  }
  MarkStockModified();
  c.RemainingPanelsReturned = true;
  return true;
}

bool ReturnRemainingPanelsAndSave() {
  ReturnResultViewToInput();
  return gCmdOtz.RemainingPanelsReturned && SaveStockList();
}

}  // namespace talvem
