#pragma once
// The plan-file commands of the main form: "Nuovo", "Apri", "Apri da
// Storico", "Recenti ...", "Salva", "Salva con Nome" of the cutting plan and
// "Apri e carica più commesse", with the window's side of their hooks.

namespace talvem {

class TForm1;

void BindPlanCommands(TForm1& form);

}  // namespace talvem
