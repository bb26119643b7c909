#pragma once
// The commands of the "Parametri" menu and the work-folder command: the
// parameters window in its pages and the dialog of the work folders.
namespace talvem {

class TForm1;

void BindParamsCommands(TForm1& form);

}  // namespace talvem
