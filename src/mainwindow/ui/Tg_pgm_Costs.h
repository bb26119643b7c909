#pragma once
// The cost analysis of the main window: the quote of the plan shown, and the
// plan saved with it when the quote was saved.
namespace talvem {

class TForm1;

void BindCostCommands(TForm1& form);

}  // namespace talvem
