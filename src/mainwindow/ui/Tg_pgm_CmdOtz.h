#pragma once
// The commands of the "Ottimizza" and "Piano di taglio" menus, of the run
// buttons of the main tool bar, and of the "Tagli" and "Totali" tabs that the
// "Tagli" unit does not bind: the runs of each kind, the mirrored plans, the
// cut numbering, the result tables saved, searched, sorted and returned into
// the input grids, and the events of the result views' controls and grids.
//
// The controls are read into the result model (gResultViews, gSummary,
// gTotalsTexts) before the logic runs; showing what the logic leaves there is
// the business of the results' callbacks.
//
// Commands whose service is not built stay unbound, so their items stay
// disabled: the plan summary, the catalogue and the single preview, the
// label printing, the cost analysis and the grid printouts. The exports of
// the result tables and to the saws are bound by Tg_pgm_Export.

namespace talvem {

class TForm1;

void BindOtzCommands(TForm1& form);

// The controls of the "Totali" tab into the result model.
void ReadResultControls(TForm1& form);

}  // namespace talvem
