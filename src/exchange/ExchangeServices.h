#pragma once
// What the core, the optimisation and the main window use of the import and
// export subsystem: the text import into the input grids, the export of a
// grid, the DXF drawings of the plans and the two saw programs. Each is
// defined with its own unit: ExportPlanDxf and ExportSummaryText with the
// logic, the others with their windows (exchange/ui), which only windows
// call, so a build without the windows needs none of them.
#include <string>

#include "platform/base/GridData.h"

namespace talvem {

struct TPlanNode;
struct TTextExportJob;

// The profile-saw export window for the current results, named after the
// order's base name.
void ExportCursal(const std::string& orderBaseName);

// The export window of a grid to a text file (columns 0 .. colCount - 1,
// rows firstRow .. lastRow); automatic exports without the window, with the
// layout last saved, and gives false when its file was not written (the
// error names it); with the window it gives true.
bool ExportGridDialog(GridData& grid, int colCount, int lastRow, bool showData, int totalsFlag, bool automatic,
                      const std::string& title, int firstRow);

// Writes the plan whose stock node (as FindStockOfPlan gives it) is given as
// one DXF drawing in DxfFolder, named after its material, its stock size and
// the plan name. The number of files written and the name of the last one
// are kept in gEspDxf (TgEspDxf.h) for the caller's message; so is the file
// that could not be written, after which no other plan is written.
void ExportPlanDxf(const std::string& planName, const TPlanNode& stockNode);

// The bar-saw files (one per stock bar) from the produced-pieces view of the
// grid; batch skips the window, and gives false when a bar's file was not
// written (the error names it); with the window it gives true.
bool ExportXSmart(GridData& grid, bool batch);

// The summary's own table written as text (its export tab): the layout of
// slot 3, positions 1 .. the column count, the decimal conversion on every
// field; the end message only when its "Esporta" button calls it. True when
// the file was written (TgExpTot.h holds the job).
bool ExportSummaryText(TTextExportJob job, bool fromButton);

// Imports rows from a delimited or fixed-width text file into the stock or
// order grid with the named import parameters (the name may come back
// changed); true when the run added rows to the grid (false when the window
// was closed, or the file was missing, empty or gave no row).
bool ImportFromTextFile(GridData& grid, std::string& importParamsFile, bool automatic);

// The window that copies the data files of an earlier version, the users
// file and the parameters among them; it asks the right to module 2 first.
void ImportPreviousVersionData();

}  // namespace talvem
