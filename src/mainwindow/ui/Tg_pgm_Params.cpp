#include "mainwindow/ui/Tg_pgm_Params.h"

#include "core/TgGlobal_Columns.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Risult.h"
#include "settings/SettingsServices.h"

namespace talvem {
namespace {

// The parameters window in one of its modes; the stock words, the unit, the
// result columns and the captions it may have changed are taken into the
// grids afterwards, and the unit and the cut parameters into the status line.
// The plan stays, and with it the file labels above the grids.
void EditParameters(TForm1& form, int mode) {
  ShowParametersWindow(mode);
  SetPanelWords();
  SetGridColumnLayout();
  form.ApplyMainFormTexts();
  RefreshInputGrids(true);
  RefreshShownResults(form);
  form.ShowCutParamsStatus();
}

}  // namespace

void BindParamsCommands(TForm1& form) {
  // "Programma" of the menu and the "Parametri" tool button share the handler.
  form.BindHandler("DatiSistema1Click", [&form] { EditParameters(form, 1); });
  form.BindHandler("Generali1Click", [&form] { EditParameters(form, 2); });
  form.BindHandler("Utente1Click", [&form] { EditParameters(form, 3); });
  // New work folders bring the materials table of the new archive.
  form.BindHandler("CartelladiLavoro1Click", [] {
    if (ShowWorkFolders()) LoadMaterialsTable("");
  });
}

}  // namespace talvem
