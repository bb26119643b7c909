#pragma once
// The commands of the "Utilità", "Help" and "Assistenza" menus that the main
// form does not run itself (the manual, the language and its customising,
// access control and the pause, the online update, the stock availability),
// the panel/bar mode command, and the window events of the form that redraw
// the cutting plan.
//
// The parameters and work-folder commands are bound in Tg_pgm_Params,
// "Materiali" in Tg_pgm_Materials, the viewers, the about box and the manual
// in Tg_pgm_Help.
//
// A resize of the form redraws the shown plan, except while the form closes
// (MainFormClosing of the start-up sequence).
namespace talvem {

class TForm1;

void BindUtilityCommands(TForm1& form);
// "Ott. Lineare/Rettangolare" and the double click on the mode indicator.
// The switch closes the plan through gPgmModeHooks.NewCutPlan, which the
// program's start-up sets before the commands are bound; a form built
// without it (tests) leaves the command unbound.
void BindModeCommands(TForm1& form);

}  // namespace talvem
