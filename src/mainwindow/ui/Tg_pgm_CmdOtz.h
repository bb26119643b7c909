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
// A command whose service is unbound keeps its item disabled; every service
// is bound at start-up (the services' tests check it). The exports of the
// result tables and to the saws are bound by Tg_pgm_Export.

namespace talvem {

class TForm1;

void BindOtzCommands(TForm1& form);

// The controls of the "Totali" tab into the result model.
void ReadResultControls(TForm1& form);

}  // namespace talvem
