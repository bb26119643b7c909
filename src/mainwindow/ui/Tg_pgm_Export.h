#pragma once
// The export commands of the "Totali" tab and of the "Esporta ..." menu: the
// result table to a text file, every result view at once, the export
// settings, and the programs of the profile saw and of the bar saw.
namespace talvem {

class TForm1;

void BindExportCommands(TForm1& form);

}  // namespace talvem
