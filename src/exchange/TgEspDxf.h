#pragma once
// DXF drawings of the cutting plans: one ASCII file per plan holding only an
// ENTITIES section of LINE and TEXT entities, in the user's unit of length,
// for CAD programs and cutting machines. The DXF options of the parameters
// window choose what goes in and whether each kind of entity has a layer of
// its own (layers exist only by name: there is no layer table).
//
// Coordinates run along the plan's length (x) and width (y) from the plan's
// origin, in the user's unit, and are kept inside the plan's outer rectangle
// (the stock with its trims).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "exchange/ExchangeServices.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TPlanNode;

struct TgEspDxfState {
  // Files written since the caller last reset it, and the name (without
  // folder) of the last one.
  std::int64_t DxfFileCount = 0;
  std::string DxfFileName;
  // The file that could not be written, with the system's reason; while it
  // is set no other plan is written: the caller stops its loop over the plans
  // and reports it once (then clears it).
  std::string DxfFailure;
};
TALVEM_UNIT_STATE(TgEspDxfState, gEspDxf);

// A drawing being built: the group-code lines and what the entity writers
// share.
struct TDxfDrawing {
  std::vector<std::string> Lines;
  std::string Layer = "0";  // layer of the entities written next
  double Scale = 1;         // DXF units per internal length unit
  // Every coordinate written is limited to this rectangle (DXF units).
  double ClipX1 = 0, ClipY1 = 0, ClipX2 = 0, ClipY2 = 0;
  std::int64_t TextHeight = 1;
};

// A rectangle in DXF units with X1 <= X2 and Y1 <= Y2.
struct TDxfRect {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// --- Names and numbers

// The plan title made safe for a file name: "/" and "\" become "-", so that
// a title such as "7/15" never names a folder.
std::string PlanTitleForFileName(const std::string& title);
// Material + "_" + stock size + "_" + plan title, reduced to file-name
// characters, with the extension "dxf"; no folder.
std::string DxfPlanFileName(const std::string& planName, const TPlanNode& stock);
// The file of the plan's drawing: DxfPlanFileName in the DXF folder.
std::string DxfPlanFilePath(const std::string& planName, const TPlanNode& stock);
// The drawings of an export of several plans (the title and the plan key of
// each, as ExportPlanDxf will be given them), judged before the first is
// written: the first that is the program's own is kept in DxfFailure, as
// ExportPlanDxf keeps it, so that no plan is written; false then.
bool JudgeDxfPlanFiles(const std::vector<std::pair<std::string, std::int64_t>>& plans);
// A coordinate as DXF wants it: up to six decimals, a decimal point and no
// grouping (1234.5).
std::string FormatDxfReal(double x);
// The text height of a plan: the absolute value of a negative DxfTextSize;
// otherwise a hundred-and-fiftieth of the plan's length in the user's unit
// (1 to 100), multiplied by Round(DxfTextSize / 100) when that is positive.
std::int64_t DxfPlanTextHeight(const TPlanNode& stock);

// --- Entity writers, on the drawing's current layer

// A plan rectangle (internal units) in DXF units, ordered.
TDxfRect ToDxfRect(const TDxfDrawing& d, double x1, double y1, double x2, double y2);
// Coordinates in DXF units, limited to the clip rectangle.
void WriteDxfLine(TDxfDrawing& d, double x1, double y1, double x2, double y2);
// One line between the two corners of a plan rectangle.
void WriteDxfSegment(TDxfDrawing& d, double x1, double y1, double x2, double y2);
// The four edges of a plan rectangle; one line when it has no width or height.
void WriteDxfRect(TDxfDrawing& d, double x1, double y1, double x2, double y2);
// The bottom and left edges of a plan rectangle only.
void WriteDxfCornerAxes(TDxfDrawing& d, double x1, double y1, double x2, double y2);
// Hatch lines inside a DXF rectangle: 0 lines x + y = c, 2 lines x - y = c,
// 1 both, 3 along the length, 4 across; nothing for a negative pattern or a
// rectangle less than 3 units wide or high.
void WriteDxfHatch(TDxfDrawing& d, int pattern, const TDxfRect& r);
// The edges of a plan rectangle, hatched when asked.
void WriteDxfItemRect(TDxfDrawing& d, int pattern, bool hatch, double x1, double y1, double x2, double y2);
// A cut node: its axis (running half a kerf past each end) or its two long edges.
void WriteDxfCut(TDxfDrawing& d, bool axis, const TPlanNode& cut);
// The cuts of the stock's trims, offset outwards and shortened at both ends
// (internal units).
void WriteDxfTrims(TDxfDrawing& d, const TPlanNode& stock, double shortening, double offset);
// A text in a DXF rectangle, smaller when it does not fit its width.
void WriteDxfText(TDxfDrawing& d, const std::string& text, const TDxfRect& r);

// --- The plan

// The whole drawing of the plan as the DXF options say, start and end lines included.
TDxfDrawing BuildPlanDxf(const TPlanNode& stock);

}  // namespace talvem
