#include "mainwindow/ui/Tg_pgm_Catalogue.h"

#include <QLabel>
#include <QPixmap>
#include <cmath>

#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Tagli.h"
#include "printing/PrintingServices.h"

namespace talvem {

void BindCatalogueCommands(TForm1& form) {
  // "Anteprima", "Anteprima multipla" and the tool button of the plans: the
  // catalogue scales its thumbnails' texts by the diagonal of the plan picture.
  form.BindHandler("ToolButton77Click", [&form] {
    QSize size = form.Image1->size();
    const QPixmap picture = form.Image1->pixmap();
    if (!picture.isNull()) size = picture.size();
    const double diagonal = std::hypot(static_cast<double>(size.width()), static_cast<double>(size.height()));
    if (ShowPlanCatalogue(diagonal)) ShowCutPlanByIndex(form, true, gPrintingServices.CataloguePickedPlan);
  });
}

}  // namespace talvem
