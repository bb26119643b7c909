/*
 * Opens the grid sort dialog on the label data table, keyed on the table's current column, and
 * proposes the numeric kind from the source column behind it.
 */
#include "printing/ui/TgStEticSort.h"

#include "core/TgGlobal_Columns.h"
#include "core/TgInterp.h"
#include "core/ui/TgTabOrd.h"
#include "printing/TgStEtic.h"

namespace talvem {

bool ShowLabelSortDialog(const std::string& windowCaption) {
  GridData& g = gStEtic.StringGrid3;
  int col = g.Col();
  // A current column of 0 or past the last column falls back to column 1.
  if (col < 1 || col >= g.ColCount()) col = 1;
  // Table column c holds source column c - 1.
  const int source = col - 1;
  const bool numeric = (source >= 1 && source <= 4) || source == gColumns.RisColH || source == gColumns.RisColPanel;
  return ShowGridSortDialog(g, Translate("Ordina ") + windowCaption, "", col, 1, 1, kLabelColReference, numeric, true);
}

}  // namespace talvem
