#pragma once
// The template editor's logic, without windows: the four grids of the editor
// (data, detail and constant fields, schema shapes) filled from and read back
// into the template, the row commands and the row clipboard file, the font
// tools, the element under a point and the coordinate tool.
#include <string>
#include <vector>

#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"
#include "printing/TgModPdp.h"

namespace talvem {

// The editor's grids, numbered as their components.
enum TDocEditGrid { kEdNoGrid = 0, kEdDataGrid = 1, kEdDetailGrid = 3, kEdConstGrid = 6, kEdSchemaGrid = 7 };

// Columns of the field grids.
enum TDocFieldCol {
  kFcNum = 0, kFcName, kFcL1, kFcX1, kFcY1, kFcFont1, kFcStyle1, kFcSize1, kFcColour1, kFcAlign1, kFcOff,
  kFcL2, kFcX2, kFcY2, kFcFont2, kFcStyle2, kFcSize2, kFcColour2, kFcAlign2, kFcHcb, kFcXcb, kFcYcb, kFcScb,
  kFcOffCb, kFcPrefix, kFcSuffix, kFieldGridCols
};
// Columns of the schema grid.
enum TDocShapeCol { kScNum = 0, kScNote, kScKind, kScX1, kScY1, kScX2, kScY2, kScLine, kScThick, kScFill, kShapeGridCols };

// The smallest and largest X and Y of the visible elements.
struct TSchemaExtent {
  double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
};

struct TModPdpEditState {
  std::string TemplatePath;  // the file "OK" saves
  std::string TwinPath;      // the PDF twin of the template
  bool Ok = false;
  int CurrentGrid = kEdNoGrid;
  int CurrentRow = 0, CurrentCol = 0;
  TSchemaExtent Extent;
};
TALVEM_UNIT_STATE(TModPdpEditState, gModPdpEdit);

// The template path (name + "." + ext in the archive folder) and its PDF twin:
// name + "_Pdf", or the template itself when the name already ends in "_PDF"
// (any case).
void SetDocTemplatePaths(const std::string& name, const std::string& ext);
bool IsPdfTwinName(const std::string& name);

// Rows below the caption row of a grid (120, 30, 120 or 90).
int DocEditGridRows(int grid);
// Captions, numbers and size of an empty grid.
void PrepareDocEditGrid(GridData& g, int grid);
// The fields of a grid (data, detail or constants) shown and read back. Bad
// numbers read as 0 and set bad.
void FillFieldGrid(GridData& g, int grid, const TDocTemplate& t);
void ReadFieldGrid(const GridData& g, int grid, TDocTemplate& t, bool& bad);
void FillShapeGrid(GridData& g, const TDocTemplate& t);
void ReadShapeGrid(const GridData& g, TDocTemplate& t, bool& bad);
std::string ShapeKindText(int kind);

// The extent shown on "Dimensioni": switched-on text parts with a length and
// shapes with a thickness; it starts from (SheetWidth, 0, SheetHeight, 0).
TSchemaExtent ComputeSchemaExtent(const TDocTemplate& t);
// The extent of the shapes used by the image presets: shapes with a thickness
// and a coordinate above 0; without any 3, 3, SheetWidth - 6, SheetHeight - 6
// (MinX, MinY, MaxX, MaxY).
TSchemaExtent ComputeShapeExtent(const TDocTemplate& t);

// The element under a template point: the first hit among the data fields,
// the detail fields (on the first detail row), the constants and the shapes.
struct TDocEditHit {
  int Grid = kEdNoGrid;
  int Row = 0;  // grid row, from 1
};
TDocEditHit FindDocElementAt(const TDocTemplate& t, double px, double py);

// True when a grid row holds something from column 1 on.
bool IsGridRowFilled(const GridData& g, int row);
// "Duplica riga": data and detail grids copy the row's columns 2 and beyond
// onto the next row; constants and schema grids move the rows from it down by
// one, leaving a copy in its place. A move that would push a filled last row
// out of the grid is refused with a warning; false then, nothing changed.
bool DuplicateGridRow(GridData& g, int grid, int row);
// "Cancella riga": data and detail grids blank columns 2 and beyond; the
// others delete the row, move the later rows up and blank the last.
void DeleteGridRow(GridData& g, int grid, int row);

// The row clipboard: a file in the temporary folder, one line per row of the
// cells from column 1 on, each closed by "|".
std::string TemplateClipboardFile(int grid);
bool CopyRowToClipboard(const GridData& g, int grid, int row, bool append);
// Pastes the clipboard lines into consecutive rows from the row; false (and
// nothing changed) when there is nothing to paste or a move was refused.
bool PasteClipboardRows(GridData& g, int grid, int row);

// The cell after Tab or Enter: "+" below row 1 takes the cell above, other
// texts are cleaned, number columns re-formatted, yes/no columns normalised;
// in the schema grid Enter copies X1 to X2 on a "VERTICALE" line and Y1 to Y2
// on an "ORIZZONTALE" one.
void PostEditDocCell(GridData& g, int grid, int col, int row, bool enter);

// Every non-blank size of both parts of the field grids reduced or enlarged
// by pct %; false when pct is 0.
bool ResizeFieldFonts(const std::vector<GridData*>& grids, int pct, bool reduce);
// The font name into every non-blank font cell of the field grids.
void AssignFieldFont(const std::vector<GridData*>& grids, const std::string& fontName);

// The coordinate tool.
enum TCoordToolMode { kCoordMove = 0, kCoordScale = 1, kCoordClear = 2 };
struct TCoordTool {
  int Mode = kCoordMove;
  double FromX = 0, ToX = 0, FromY = 0, ToY = 0;
  double AmountX = 0, AmountY = 0;  // for "Riduci" AmountX is the %
  bool X = false, Y = false;
};
// Works on the template and offsets given; false (nothing changed) when the
// ranges or amounts are not consistent.
bool TransformTemplateCoords(TDocTemplate& t, int& topOffset, int& leftOffset, const TCoordTool& tool);

}  // namespace talvem
