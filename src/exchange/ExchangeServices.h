#pragma once
// What the core, the optimisation and the main window use of the import and
// export subsystem: the text import into the input grids, the export of a
// grid, the DXF drawings of the plans and the two saw programs. Each is
// defined where its own window or unit is built; until then the commands
// that need one stay disabled, so nothing here is called before it exists.
#include <cstdint>
#include <string>

#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TPlanNode;

struct TgExchangeServicesState {
  // The DXF files of the last run of ExportPlanDxf calls: the name of the
  // last one written and how many were written, for the command's message.
  std::string LastDxfFile;
  std::int64_t DxfFilesWritten = 0;
};
TALVEM_UNIT_STATE(TgExchangeServicesState, gExchangeServices);

// The profile-saw export window for the current results, named after the
// order's base name.
void ExportCursal(const std::string& orderBaseName);

// The export window of a grid to a text file (columns 0 .. colCount - 1,
// rows firstRow .. lastRow); automatic exports without the window, with the
// layout last saved.
void ExportGridDialog(GridData& grid, int colCount, int lastRow, bool showData, int totalsFlag, bool automatic,
                      const std::string& title, int firstRow);

// One DXF file of the plan in DxfFolder, named after material, stock size
// and plan name; sets LastDxfFile and counts DxfFilesWritten.
void ExportPlanDxf(const std::string& planName, const TPlanNode& stockNode);

// The bar-saw files (one per stock bar) from the produced-pieces view of the
// grid; batch skips the window.
void ExportXSmart(GridData& grid, bool batch);

// Imports rows from a delimited or fixed-width text file into the stock or
// order grid with the named import parameters (the name may come back
// changed); true when rows were imported.
bool ImportFromTextFile(GridData& grid, std::string& importParamsFile, bool automatic);

// The window that copies the data files of an earlier version.
void ImportPreviousVersionData();

}  // namespace talvem
