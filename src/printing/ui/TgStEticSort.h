#pragma once
// "Ordina" of the label data table: the grid sort dialog on the table, the
// current column as the key.
#include <string>

namespace talvem {

// Sorts the label data table (gStEtic.StringGrid3) through the sort dialog
// titled "Ordina " + the window caption; the numeric kind is proposed for the
// code, reference, material, count, second size and stock item columns.
// True when the table was sorted.
bool ShowLabelSortDialog(const std::string& windowCaption);

}  // namespace talvem
