#pragma once
// The import commands of the main form: "Importa" and "Importa ed aggiungi"
// of the stock and of the order (with the order's tool button) through the
// text import, and "Importa Dati Versione Precedente" of the utilities.
namespace talvem {

class TForm1;

void BindImportCommands(TForm1& form);

}  // namespace talvem
