#pragma once
// The files of the automatic bar saw (the XSMART machine): one small
// semicolon-separated file per stock bar of a solution, named after the
// bar's description with the extension ".CSV", with an optional first line of
// two machine speeds and then one line per piece length with its quantity.
// Lengths reach the machine in millimetres whatever the unit of measure.
//
// The table is a copy of the result grid's "Pezzi Prodotti" view (bar-mode
// layout): column 2 the material, 3 the quantity, 4 the length, RisColPanel
// the stock bar and RisColPanelDesc its description. The export consumes it:
// the stock cell of every row written is emptied.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/ExportFiles.h"
#include "platform/base/GridData.h"

namespace talvem {

struct TXSmartOptions {
  std::string Folder;
  bool SpeedLine = false;  // "Inserisci prima riga"
  double CarriageSpeed = 0;
  double BladeSpeed = 0;
};

// The bar saw's own settings: none of the profile saw's values reach it.
TXSmartOptions StoredXSmartOptions();
void StoreXSmartOptions(const TXSmartOptions& options);

// Rows of the same bar, material and length become one row with the summed
// quantity.
void MergeXSmartRows(GridData& grid);

// A length cell of the table in millimetres, rounded (half to even).
std::int64_t XSmartLengthMm(const std::string& text);

// The file name of a bar's description: upper case, file-name characters
// only, ".CSV"; empty when nothing is left.
std::string XSmartFileName(const std::string& description);

// The folder the files go to: the one chosen, else the export folder.
std::string XSmartFolder(const TXSmartOptions& options);

// The lines of one bar's file: rows first .. last whose stock cell equals
// the first row's.
std::vector<std::string> BuildXSmartBarLines(const GridData& grid, int first, int last, const TXSmartOptions& options);

// The number of files the table gives: one per bar.
std::size_t XSmartFileCount(const GridData& grid);

// Everything the files take, before anything is written: a length or a
// quantity that is no number the machine can take (a quantity a whole number
// from 1, a length from 1 mm), a bar whose description gives no file name
// and a file of the folder that is the program's own are named together in
// one error, and false returned.
bool CheckXSmartTable(const GridData& grid, const TXSmartOptions& options);

// Every bar's file in the folder, when the table passes CheckXSmartTable
// (checked here, its error shown after progress.Done). Bars with the same
// name give "_2", "_3" ... The files are put in place together: one that
// cannot be written leaves the folder as it was (the earlier export's files
// too), and one error names it and says that no file was written; so does a
// Stop of progress (the earlier export stays whole, and one message says
// that no file was written).
// The folder keeps the list of the files the exports wrote ("Talvem
// XSMART.lst"). Once this export's files are in place, those the list names
// under this export's names ("BARRA_7.CSV" after "BARRA.CSV") are removed;
// nothing else is, as the program cannot tell that a file is an export's:
// the listed files of other names (an earlier job's other bars) and the
// unlisted ones of this export's names stay, and are named. Interactive, the
// end says "Esportazione dati terminata", with the bars of different
// descriptions that took one name, the files removed and those left; batch
// shows only the files left. True when every file was written.
bool WriteXSmartFiles(GridData& grid, const TXSmartOptions& options, bool batch, const TExportProgress& progress = {});

}  // namespace talvem
