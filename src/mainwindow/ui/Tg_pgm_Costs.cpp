#include "mainwindow/ui/Tg_pgm_Costs.h"

#include "mainwindow/Tg_pgm_Plans.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "materials/ui/TgPrezzo.h"

namespace talvem {

void BindCostCommands(TForm1& form) {
  // The tool button " Costi ", the menu item and the totals' popup share the
  // handler; a saved quote goes to disk with its plan, and with the grids
  // its solution was made from.
  form.BindHandler("ToolButton15Click", [] {
    if (ShowCostAnalysis("", false)) SaveQuoteWithCutPlan();
  });
}

}  // namespace talvem
