#pragma once
// The grid printouts of the main window: the stock and order lists, the two
// result tables and the summary figures.

namespace talvem {

class TForm1;

void BindPrintCommands(TForm1& form);

}  // namespace talvem
