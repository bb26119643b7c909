#pragma once
// The summary commands of the main window: the window "Riepilogo del Piano
// di Taglio" of the solution shown.
namespace talvem {

class TForm1;

void BindSummaryCommands(TForm1& form);

}  // namespace talvem
