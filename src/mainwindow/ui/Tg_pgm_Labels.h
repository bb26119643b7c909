#pragma once
// The label commands of the main window: the labels of the produced pieces
// and of the remnants, of the pieces in the two result tables, of the shown
// plan's pieces and of the current table row.

namespace talvem {

class TForm1;

void BindLabelCommands(TForm1& form);

}  // namespace talvem
