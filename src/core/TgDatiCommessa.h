#pragma once
// The order (job) being worked on: its title, operator, date and notes. Every
// grid file carries them, and plans, summaries and quotes print them in their
// headings. Older versions kept them in an order-data file (".dtc") beside
// the order file, which is read but never written. The dialog "Dati
// Commessa" is in mainwindow/ui/TgDatiCommessa.h.
#include <string>

#include "platform/base/FilePath.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgDatiCommessaState {
  std::string OrderTitle;
  std::string OrderOperator;
  // Date serial (days since 30/12/1899); 1000 or less counts as no date.
  double OrderDate = 0;
  // The note lines, each closed by "|".
  std::string OrderNotes;
};
TALVEM_UNIT_STATE(TgDatiCommessaState, gDatiCommessa);

// The value table of the operators' names offered by the dialog.
inline constexpr const char* kOperatorTableFile = "TabNomeOp.tab";
// The line that closes the skipped part and the notes of an order-data file.
inline constexpr const char* kOrderDataMarker = "Vx3Ukj";

// No title, date or notes; the operator is the logged-in user.
void ClearOrderData();
// The order-data file of the current order file: its name with the
// extension "dtc", a bare name in the archive folder.
std::string OrderDataFilePath();
// Clears the order data, then reads them from the order-data file: title,
// operator and date on the first three lines, then, after a line
// "Vx3Ukj", one note per line up to the next such line. A missing file
// leaves them cleared without a word; a bad date is reported.
void ReadOrderDataFile();
// Whether ReadOrderDataFile would read the file (a path as it stands)
// without a bad date; nothing held changes and nothing is shown.
bool IsReadableOrderDataFile(const FilePath& path);

// The order title, or else the base name of the order file.
std::string OrderTitleOrFileBase();
// The same with only letters, digits, blanks, "-" and "_", for file names.
std::string OrderTitleForFileName();
// " Commessa: " + title, " del " date, " Op. " operator, " * " notes, each
// only when its heading option is on and it is not blank, the first without
// its word; empty when none is.
std::string BuildOrderHeading();

}  // namespace talvem
