#pragma once
// The commands of the "Utilità", "Help" and "Assistenza" menus that the main
// form does not run itself (the manual, the language and its customising,
// access control and the pause, the online update, the stock availability),
// the panel/bar mode command, and the window events of the form that redraw
// the cutting plan.
//
// The commands that open a window of another subsystem not built yet (the
// parameters and work-folder windows) are left unbound, so their items stay
// disabled; "Materiali" is bound in Tg_pgm_Materials. The viewers, the about
// box and the manual are bound in Tg_pgm_Help.
//
// A resize of the form redraws the shown plan, except while the form closes
// (MainFormClosing of the start-up sequence).
namespace talvem {

class TForm1;

void BindUtilityCommands(TForm1& form);
// "Ott. Lineare/Rettangolare" and the double click on the mode indicator.
// Needs the new-plan step (gPgmModeHooks.NewCutPlan) set first; without it
// the command stays disabled.
void BindModeCommands(TForm1& form);

}  // namespace talvem
