#pragma once
// "Modifica rapida dei dati": one column of a grid changed over a range of
// rows in one step (a value for another, arithmetic, find and replace, a
// prefix or suffix, a progressive number, one value for all, barcode numbers).
// The dialog TFormModCol (core/ui/TgModCol) fills the request below; the
// logic here checks it and applies it. The dialog is installed by the windows
// library (SetQuickEditDialog); without it every request counts as cancelled.
#include <cstdint>
#include <functional>
#include <string>

#include "core/TgLibrer_Format.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

// The operations, numbered as the dialog lists them.
enum TQuickEditKind {
  kQuickEditNone = 0,
  kQuickEditFromTo = 1,      // "Modifica da .. a"
  kQuickEditArithmetic = 2,  // "Modifica"
  kQuickEditReplace = 3,     // "Sostituisci ..."
  kQuickEditPrefix = 4,      // "Aggiungi un prefisso ..."
  kQuickEditSuffix = 5,      // "Aggiungi un suffisso ..."
  kQuickEditProgressive = 6, // "Progressivo"
  kQuickEditAssign = 7,      // "Assegna il valore  ..."
  kQuickEditBarcode = 8,     // "Codice a Barre"
};
inline constexpr int kQuickEditKindCount = 8;

// The arithmetic operations, in the order of the dialog's list.
enum TQuickEditOperation {
  kQuickEditPercent = 0,
  kQuickEditDivide = 1,
  kQuickEditMultiply = 2,
  kQuickEditAdd = 3,
  kQuickEditSubtract = 4,
};

// Kinds of a grid column for the dialog.
enum TGridColumnKind { kTextColumn = 1, kNumericColumn = 2 };

struct TgModColState {
  // The request; the last operation, "qualsiasi", the arithmetic operation,
  // the new value of "Modifica da .. a" and the typed number of "Modifica"
  // are what the dialog shows again at its next use.
  int QuickEditKind = kQuickEditNone;
  bool QuickEditAllRows = true;  // "Tutte le righe"
  int QuickEditFromRow = 1;      // "da riga"
  int QuickEditToRow = 0;        // "a riga"
  bool QuickEditAnyValue = false;  // "qualsiasi"
  // 1: old and new value; 3: text to find and its replacement; 4: the prefix
  // (in ToText); 5: the suffix; 7: the value; 6: the separator (in FromText).
  std::string QuickEditFromText;
  std::string QuickEditToText;
  std::string QuickEditNewValue;    // 1: the new value as typed
  std::string QuickEditNumberText;  // 2: the number as typed
  double QuickEditOperand = 0;      // 2: the number, 1 + p / 100 for a percentage
  int QuickEditOperation = kQuickEditPercent;
  int QuickEditRounding = 0;  // 0 "normale", 1 "per eccesso", 2 "per difetto"
  // 6: "N. iniziale", "Incremento", "Lunghezza min."
  std::int64_t QuickEditStart = 1;
  std::int64_t QuickEditStep = 1;
  std::int64_t QuickEditMinLength = 1;
  // 6: "Sostituisci", "Prefisso"; 8: "Sostituire", "Prefisso" (else "Suffisso").
  bool QuickEditReplace = false;
  bool QuickEditPrefix = false;
  bool QuickEditConfirmed = false;
};
TALVEM_UNIT_STATE(TgModColState, gModCol);

// The dialog: caption of the column, the current cell's value, the column's
// TGridColumnKind and the last row; true when the user confirmed a valid
// request, which it has put into gModCol.
using QuickEditDialog =
    std::function<bool(const std::string& caption, const std::string& value, int columnKind, int lastRow)>;
void SetQuickEditDialog(QuickEditDialog dialog);

// Text or numeric: the order grid (Tag 2) has text in columns 0, 1, 2, the
// rotation, colour and notes columns; the materials grid (Tag 5) in every
// column that IsMaterialNumericColumn does not call numeric; any other grid
// in columns 0, 1, 2, "Pr." and "Note".
int GetQuickEditColumnKind(const GridData& grid, int col);
// The format code of the materials grid's current column: 1 for "Numero" and
// "Pr", PriceFormat for the two prices, 26 for "Fattore", DimFormat otherwise.
TNumFormatCode GetMatGridColumnFormat(const GridData& grid);

// "Modifica" is offered only on numeric columns, "Codice a Barre" only while
// BarcodeCounter can lead to an EAN number; the others always.
bool IsQuickEditKindOffered(int kind, int columnKind);
// The operation used last when it is offered, else "Sostituisci ...".
int PreselectedQuickEditKind(int columnKind);

// Checks the number and operator of "Modifica" (the first character of the
// chosen list entry) and fills the operand and operation. Refuses with a
// message a bad number ("Valore % errato"), a division by zero and an unknown
// operator; a multiplication by zero goes on only when confirmed.
bool SetQuickEditArithmetic(const std::string& numberText, const std::string& listEntry);

// Shows the dialog (no dialog: false).
bool AskColumnQuickEdit(const std::string& caption, const std::string& value, int columnKind, int lastRow);
// Applies the request in gModCol to the column over rows firstRow .. lastRow;
// f is the format code of the column's numbers. A number that comes to 0 is
// written "0" in "Numero" (column 3, a row of no pieces) and blank in the
// other columns. False, with the grid
// unchanged, when the old or new value of "Modifica da .. a" does not read on
// a numeric column.
bool ApplyQuickEdit(GridData& grid, int col, int firstRow, int lastRow, TNumFormatCode f);
// The command on the grid's current column, over the rows up to the last one
// with a quantity or a material; true when a valid request was applied.
bool QuickEditGridColumn(GridData& grid, TNumFormatCode f);

}  // namespace talvem
