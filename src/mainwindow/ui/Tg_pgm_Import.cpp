/*
 * Binds the main form's import handlers by name. Four of them run the stock or order list import
 * through one shared callback. The previous-version import is followed by a refresh of the form's
 * words, texts, input grids, results and cut-parameter status.
 */
#include "mainwindow/ui/Tg_pgm_Import.h"

#include <string>

#include "core/TgGlobal_Columns.h"
#include "exchange/ExchangeServices.h"
#include "mainwindow/Tg_pgm_CmdInput.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Risult.h"

namespace talvem {
namespace {

bool ImportWithWindow(GridData& grid, std::string& importParamsFile) {
  return ImportFromTextFile(grid, importParamsFile, false);
}

}  // namespace

void BindImportCommands(TForm1& form) {
  // The second argument is false for the plain import and true for the "ed aggiungi" twins.
  form.BindHandler("Importa_pan1Click", [] { ImportStockList(&ImportWithWindow, false); });
  form.BindHandler("Importaeaggiungi_pan1Click", [] { ImportStockList(&ImportWithWindow, true); });
  form.BindHandler("Importa_ord1Click", [] { ImportOrderList(&ImportWithWindow, false); });
  form.BindHandler("Importaedaggiungi_ord1Click", [] { ImportOrderList(&ImportWithWindow, true); });
  // The parameters the import read again are shown at once, as after the
  // parameters window.
  form.BindHandler("ImportaDatidallaVersionePrecedente1Click", [&form] {
    ImportPreviousVersionData();
    SetPanelWords();
    form.ApplyMainFormTexts();
    RefreshInputGrids(true);
    RefreshShownResults(form);
    form.ShowCutParamsStatus();
  });
}

}  // namespace talvem
