/*
 * Binds the materials commands. The table window is created once, owned by the main form, and
 * "Materiali" opens it for editing. Only when that call returns true are the order totals
 * recomputed and both photos reloaded from cleared names.
 */
#include "mainwindow/ui/Tg_pgm_Materials.h"

#include <QPointer>

#include "core/MainWindowState.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/ui/TgGrids.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "materials/ui/TgTabMat.h"

namespace talvem {

void BindMaterialsCommands(TForm1& form) {
  // Made once with the main form and kept: every opening reuses it.
  if (!TFormTabMat::Instance()) new TFormTabMat(&form);
  // With this guarded pointer, the handler stops before touching the form if the form is gone by
  // the time the table closes.
  QPointer<TForm1> f(&form);
  form.BindHandler("Materiali1Click", [f] {
    if (!ShowMaterialsTable("Modifica tabella Materiali", true, true)) return;
    RefreshOrderTotals();
    if (!f) return;
    gMainFrame.StockPhotoName.clear();
    gMainFrame.OrderPhotoName.clear();
    f->RefreshStockPhoto();
    f->RefreshOrderPhoto();
  });
  form.BindHandler("ToolButton_pmClick", [] { StockGridCellAction(true); });
  form.BindHandler("ToolButton_omClick", [] { OrderGridCellAction(true); });
}

}  // namespace talvem
