#pragma once
// The main window's command of the plan catalogue.

namespace talvem {

class TForm1;

void BindCatalogueCommands(TForm1& form);

}  // namespace talvem
