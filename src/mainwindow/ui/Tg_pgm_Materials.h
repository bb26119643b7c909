#pragma once
// The main window's commands on the materials table: "Materiali" edits it;
// "Seleziona Materiale" of the stock and of the order grid choose from it.
// The table's window is made here, with the main form as its owner.
namespace talvem {

class TForm1;

void BindMaterialsCommands(TForm1& form);

}  // namespace talvem
