#pragma once
// What the core, the optimisation and the main window use of the import and
// export of data.
#include <string>

namespace talvem {

struct TPlanNode;

// Writes the plan whose stock node (as FindStockOfPlan gives it) is given as
// one DXF drawing in DxfFolder, named after its material, its stock size and
// the plan name. The number of files written and the name of the last one
// are kept in gEspDxf (TgEspDxf.h) for the caller's message.
void ExportPlanDxf(const std::string& planName, const TPlanNode& stockNode);

}  // namespace talvem
