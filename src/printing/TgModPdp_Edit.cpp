/*
 * Backs the template editor's grids, where row 0 holds the headings and column 0 the numbers, so
 * grid row r is element r−1. Fill*Grid writes a TDocTemplate's fields and shapes into these rows
 * as text, and Read*Grid parses them back, setting bad for any number it cannot take. Between the
 * two, row operations, a file-based clipboard and cell clean-up change only the grid text.
 * FindDocElementAt and the extent functions read the template itself, and TransformTemplateCoords
 * moves, scales or clears its coordinates in place.
 */
#include "printing/TgModPdp_Edit.h"

#include <algorithm>
#include <cmath>

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "printing/TgModPdp_Render.h"

namespace talvem {
namespace {

// Every numeric cell is written and read with this one format.
constexpr TNumFormatCode kCode = 11;

std::string NumText(double v) { return FormatNum(kCode, true, v); }
// A zero shows as an empty cell, so unset integers leave the grid blank.
std::string IntText(int v) { return v == 0 ? std::string() : std::to_string(v); }
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

double ReadNum(const std::string& s, bool& bad) { return ParseNumFlag(s, bad, kCode); }
int ReadInt(const std::string& s, bool& bad) {
  const std::int64_t v = ParseIntFlag(s, bad);
  // A value beyond ±2147483647 sets bad and gives 0, so −2147483648 is refused as well.
  if (v > 2147483647LL || v < -2147483647LL) {
    bad = true;
    return 0;
  }
  return static_cast<int>(v);
}

// The data and constant grids both hold 120 fields, so one array type serves both; any other grid
// gives nullptr.
std::array<RecParDoc2, kDocDataFieldCount>* FieldsOf(TDocTemplate& t, int grid) {
  if (grid == kEdDataGrid) return &t.DataFields;
  if (grid == kEdConstGrid) return &t.ConstantFields;
  return nullptr;
}

RecParDoc2* FieldAt(TDocTemplate& t, int grid, int i) {
  if (grid == kEdDetailGrid) return &t.DetailFields[static_cast<std::size_t>(i)];
  return &(*FieldsOf(t, grid))[static_cast<std::size_t>(i)];
}

bool IsFieldGrid(int grid) { return grid == kEdDataGrid || grid == kEdDetailGrid || grid == kEdConstGrid; }
// Constant and shape rows can be shifted up or down. Each data and detail row belongs to a fixed
// field, so only its layout cells change.
bool MovesRows(int grid) { return grid == kEdConstGrid || grid == kEdSchemaGrid; }

void CopyRowCells(GridData& g, int fromRow, int toRow, int firstCol) {
  for (int c = firstCol; c < g.ColCount(); ++c) g.CellRef(c, toRow) = g.Cell(c, fromRow);
}
void BlankRowCells(GridData& g, int row, int firstCol) {
  for (int c = firstCol; c < g.ColCount(); ++c) g.CellRef(c, row).clear();
}

// Moves the rows from `row` down by one (the last one is lost), keeping a copy
// of `row` in its place; refuses when the last row is filled.
bool ShiftRowsDown(GridData& g, int row) {
  const int last = g.RowCount() - 1;
  if (row < 1 || row > last) return false;
  // When row is the last row, nothing moves. Otherwise a filled last row would be overwritten, so
  // the shift is refused. Copying starts at column 1, so the row numbers stay.
  if (row < last && IsGridRowFilled(g, last)) return false;
  for (int r = last; r > row; --r) CopyRowCells(g, r - 1, r, 1);
  return true;
}

void WarnRowPushedOut() {
  ShowWarningTr("Operazione non eseguita: l'ultima riga della tabella non \xE8 vuota e andrebbe persa");
}

std::string CleanCellText(const std::string& text) {
  std::string out;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 32) out += c;
  return TrimText(out);
}

bool IsFieldNumCol(int c) {
  return (c >= kFcL1 && c <= kFcY1) || (c >= kFcStyle1 && c <= kFcAlign1) || (c >= kFcL2 && c <= kFcY2) ||
         (c >= kFcStyle2 && c <= kFcScb);
}

bool InRange(double v, double from, double to) { return v >= from && v <= to; }

bool TextPartHit(double x, double y, double len, int size, double px, double py) {
  // A part is hit inside its box width and within a fifth of its font size of its centre line;
  // size 10 allows ±2.
  return x <= px && px <= x + len && std::fabs(py - y) <= size / 5.0;
}

bool FieldHit(const RecParDoc2& f, double px, double py) {
  if (f.DisParamOk) return false;
  // The barcode area is taken as 30 units wide from xCodBar and hCodBar high from yCodBar. A field
  // with DisParamOk set is never hit, barcode area included.
  return TextPartHit(f.x1, f.y1, f.Lung1, f.Size1, px, py) || TextPartHit(f.x2, f.y2, f.Lung2, f.Size2, px, py) ||
         (f.xCodBar <= px && px <= f.xCodBar + 30 && f.yCodBar <= py && py <= f.yCodBar + f.hCodBar);
}

bool ShapeHit(const TSchemaShape& s, double px, double py) {
  if (s.Kind == 0) return false;
  const double l = std::min(s.X1, s.X2), r = std::max(s.X1, s.X2);
  const double t = std::min(s.Y1, s.Y2), b = std::max(s.Y1, s.Y2);
  const bool inX = px >= l - 1 && px <= r + 1;
  const bool inY = py >= t - 1 && py <= b + 1;
  // A line is hit anywhere in its bounding box widened by 1. Other shapes are hit only within 1 of
  // one of their four sides, so a click in the middle of a rectangle finds nothing.
  if (s.Kind == 2) return inX && inY;
  const bool nearV = std::fabs(px - s.X1) <= 1 || std::fabs(px - s.X2) <= 1;
  const bool nearH = std::fabs(py - s.Y1) <= 1 || std::fabs(py - s.Y2) <= 1;
  return (nearV && inY) || (nearH && inX);
}

void Widen(TSchemaExtent& e, double x1, double x2, double y) {
  e.MinX = std::min(e.MinX, x1);
  e.MaxX = std::max(e.MaxX, x2);
  e.MinY = std::min(e.MinY, y);
  e.MaxY = std::max(e.MaxY, y);
}

}  // namespace

bool IsPdfTwinName(const std::string& name) {
  // The test ignores case, so "X_pdf" and "X_PDF" both count.
  return name.size() >= 4 && UpperText(name.substr(name.size() - 4)) == "_PDF";
}

void SetDocTemplatePaths(const std::string& name, const std::string& ext) {
  auto& e = gModPdpEdit;
  const std::string folder = GetArchiveFolder();
  // A name differing in case from the file finds it all the same.
  e.TemplatePath = BuildFileInFolder(folder, name, ext);
  // A name that already ends in _Pdf is its own twin; any other name gets name + "_Pdf" in the
  // same folder.
  e.TwinPath = IsPdfTwinName(name) ? e.TemplatePath : BuildFileInFolder(folder, name + "_Pdf", ext);
}

int DocEditGridRows(int grid) {
  switch (grid) {
    case kEdDataGrid: return kDocDataFieldCount;
    case kEdDetailGrid: return kDocDetailFieldCount;
    case kEdConstGrid: return kDocConstantCount;
    case kEdSchemaGrid: return kDocShapeCount;
    default: return 0;
  }
}

void PrepareDocEditGrid(GridData& g, int grid) {
  // One row more than there are elements, to hold the headings.
  const int rows = DocEditGridRows(grid) + 1;
  if (grid == kEdSchemaGrid) {
    g.SetSize(kShapeGridCols, rows);
    const char* heads[] = {"N.", "Note", "Disegno", "X1", "Y1", "X2", "Y2", "Col.Linee", "Spessore", "Col.Sfondo."};
    for (int c = 0; c < kShapeGridCols; ++c) g.SetCell(c, 0, Translate(heads[c]));
    for (int r = 1; r < rows; ++r) g.SetCell(0, r, std::to_string(r));
    return;
  }
  g.SetSize(kFieldGridCols, rows);
  const bool detail = grid == kEdDetailGrid;
  const std::vector<std::string> heads = {
      "N.",        "Campo",       "L1",         "X1",       "Y1",      "Carattere-1", "Stile-1", "Dim-1", "Colore-1",
      "Allinea-1", "Disattiva",   "L2",         "X2",       "Y2",      "Carattere-2", "Stile-2", "Dim-2", "Colore-2",
      "Allinea-2", "H cb",        "X cb",       "Y cb",     "S cb",    "Dis cb",      "Prefisso", "Suffisso"};
  for (int c = 0; c < kFieldGridCols; ++c) g.SetCell(c, 0, Translate(heads[static_cast<std::size_t>(c)]));
  if (detail) {
    g.SetCell(kFcY1, 0, "S1");
    g.SetCell(kFcY2, 0, "S2");
  }
  for (int r = 1; r < rows; ++r) {
    std::string n = std::to_string(r);
    // Constant rows 101–110 are marked with one star, rows 111 and above with two.
    if (grid == kEdConstGrid && r >= 111) n = "**" + n;
    else if (grid == kEdConstGrid && r >= 101) n = "*" + n;
    g.SetCell(0, r, n);
  }
}

void FillFieldGrid(GridData& g, int grid, const TDocTemplate& tc) {
  // The template is copied because FieldAt needs a non-const template.
  TDocTemplate t = tc;
  PrepareDocEditGrid(g, grid);
  const int rows = DocEditGridRows(grid);
  for (int i = 0; i < rows; ++i) {
    const RecParDoc2& f = *FieldAt(t, grid, i);
    const int r = i + 1;
    std::string name;
    // Data and detail names come from the field lists and are never read back; only constant texts
    // can be edited as names.
    if (grid == kEdDataGrid) name = DocDataFieldName(r);
    else if (grid == kEdDetailGrid) name = DocDetailFieldName(r);
    else name = t.ConstantTexts[static_cast<std::size_t>(i)];
    std::vector<std::string> v(kFieldGridCols);
    v[kFcNum] = g.Cell(0, r);
    v[kFcName] = name;
    v[kFcL1] = NumText(f.Lung1);
    v[kFcX1] = NumText(f.x1);
    v[kFcY1] = NumText(f.y1);
    v[kFcFont1] = f.Cart1;
    v[kFcStyle1] = IntText(f.Styl1t);
    v[kFcSize1] = IntText(f.Size1);
    v[kFcColour1] = IntText(f.Colr1);
    v[kFcAlign1] = IntText(f.Alln1);
    v[kFcOff] = BoolToYesBlank(f.DisParamOk);
    v[kFcL2] = NumText(f.Lung2);
    v[kFcX2] = NumText(f.x2);
    v[kFcY2] = NumText(f.y2);
    v[kFcFont2] = f.Cart2;
    v[kFcStyle2] = IntText(f.Styl2t);
    v[kFcSize2] = IntText(f.Size2);
    v[kFcColour2] = IntText(f.Colr2);
    v[kFcAlign2] = IntText(f.Alln2);
    v[kFcHcb] = NumText(f.hCodBar);
    v[kFcXcb] = NumText(f.xCodBar);
    v[kFcYcb] = NumText(f.yCodBar);
    v[kFcScb] = NumText(f.sCodBar);
    v[kFcOffCb] = BoolToYesBlank(f.DisCodBarOk);
    v[kFcPrefix] = f.Prefisso;
    v[kFcSuffix] = f.Suffisso;
    g.SetRowTexts(r, v);
  }
  g.Changed();
}

// bad is only ever set here, never cleared, so the caller starts it at false and checks it once
// after all cells are read.
void ReadFieldGrid(const GridData& g, int grid, TDocTemplate& t, bool& bad) {
  const int rows = DocEditGridRows(grid);
  for (int i = 0; i < rows; ++i) {
    RecParDoc2& f = *FieldAt(t, grid, i);
    const int r = i + 1;
    auto cell = [&](int c) { return g.Cell(c, r); };
    if (grid == kEdConstGrid) t.ConstantTexts[static_cast<std::size_t>(i)] = cell(kFcName);
    f.Lung1 = ReadNum(cell(kFcL1), bad);
    f.x1 = ReadNum(cell(kFcX1), bad);
    f.y1 = ReadNum(cell(kFcY1), bad);
    f.Cart1 = cell(kFcFont1);
    f.Styl1t = ReadInt(cell(kFcStyle1), bad);
    f.Size1 = ReadInt(cell(kFcSize1), bad);
    f.Colr1 = ReadInt(cell(kFcColour1), bad);
    f.Alln1 = ReadInt(cell(kFcAlign1), bad);
    f.DisParamOk = IsYes(cell(kFcOff));
    f.Lung2 = ReadNum(cell(kFcL2), bad);
    f.x2 = ReadNum(cell(kFcX2), bad);
    f.y2 = ReadNum(cell(kFcY2), bad);
    f.Cart2 = cell(kFcFont2);
    f.Styl2t = ReadInt(cell(kFcStyle2), bad);
    f.Size2 = ReadInt(cell(kFcSize2), bad);
    f.Colr2 = ReadInt(cell(kFcColour2), bad);
    f.Alln2 = ReadInt(cell(kFcAlign2), bad);
    f.hCodBar = ReadNum(cell(kFcHcb), bad);
    f.xCodBar = ReadNum(cell(kFcXcb), bad);
    f.yCodBar = ReadNum(cell(kFcYcb), bad);
    f.sCodBar = ReadNum(cell(kFcScb), bad);
    f.DisCodBarOk = IsYes(cell(kFcOffCb));
    f.Prefisso = cell(kFcPrefix);
    f.Suffisso = cell(kFcSuffix);
  }
}

std::string ShapeKindText(int kind) {
  static const char* names[] = {"Rettangolo", "Linea", "Rettangolo arrotondato", "Ellisse", "Rettangolo pieno",
                                "Rettangolo arrotondato pieno"};
  // The text has the form "n-name", so 2 gives "2-" plus the translated name; kinds outside 1..6
  // give an empty cell.
  if (kind < 1 || kind > 6) return {};
  return std::to_string(kind) + "-" + Translate(names[kind - 1]);
}

void FillShapeGrid(GridData& g, const TDocTemplate& t) {
  PrepareDocEditGrid(g, kEdSchemaGrid);
  for (int i = 0; i < kDocShapeCount; ++i) {
    const auto& s = t.Shapes[static_cast<std::size_t>(i)];
    const auto& note = t.ShapeNotes[static_cast<std::size_t>(i)];
    const int r = i + 1;
    std::vector<std::string> v(kShapeGridCols);
    v[kScNum] = g.Cell(0, r);
    // An unused shape shows as an empty row.
    if (!(s == TSchemaShape{}) || !note.empty()) {
      v[kScNote] = note;
      v[kScKind] = ShapeKindText(s.Kind);
      v[kScX1] = NumText(s.X1);
      v[kScY1] = NumText(s.Y1);
      v[kScX2] = NumText(s.X2);
      v[kScY2] = NumText(s.Y2);
      v[kScLine] = IntText(s.LineColour);
      v[kScThick] = IntText(s.Thickness);
      v[kScFill] = IntText(s.FillColour);
    }
    g.SetRowTexts(r, v);
  }
  g.Changed();
}

void ReadShapeGrid(const GridData& g, TDocTemplate& t, bool& bad) {
  for (int i = 0; i < kDocShapeCount; ++i) {
    const int r = i + 1;
    auto& s = t.Shapes[static_cast<std::size_t>(i)];
    t.ShapeNotes[static_cast<std::size_t>(i)] = g.Cell(kScNote, r);
    // IsGridRowFilled skips column 0, so an empty row, note included, resets the shape to its
    // defaults.
    if (!IsGridRowFilled(g, r)) {
      s = TSchemaShape{};
      continue;
    }
    const std::string kind = TrimText(g.Cell(kScKind, r));
    // Only the first character counts, so the "n-name" text from ShapeKindText reads back as n. A
    // text starting with a non-digit sets bad and leaves Kind at 0.
    s.Kind = (!kind.empty() && kind[0] >= '0' && kind[0] <= '9') ? kind[0] - '0' : 0;
    if (!kind.empty() && s.Kind == 0 && kind[0] != '0') bad = true;
    s.X1 = ReadNum(g.Cell(kScX1, r), bad);
    s.Y1 = ReadNum(g.Cell(kScY1, r), bad);
    s.X2 = ReadNum(g.Cell(kScX2, r), bad);
    s.Y2 = ReadNum(g.Cell(kScY2, r), bad);
    s.LineColour = ReadInt(g.Cell(kScLine, r), bad);
    s.Thickness = ReadInt(g.Cell(kScThick, r), bad);
    s.FillColour = ReadInt(g.Cell(kScFill, r), bad);
  }
}

TSchemaExtent ComputeSchemaExtent(const TDocTemplate& t) {
  // The extent starts inverted (MinX at the sheet width, MaxX at 0, and the same for Y), so each
  // enabled text part or drawn shape pulls it outward. With none of them, it stays inverted. Text
  // parts widen it only at their centre line y.
  TSchemaExtent e{static_cast<double>(t.SheetWidth), 0, static_cast<double>(t.SheetHeight), 0};
  auto field = [&](const RecParDoc2& f) {
    if (f.DisParamOk) return;
    if (f.Lung1 > 0) Widen(e, f.x1, f.x1 + f.Lung1, f.y1);
    if (f.Lung2 > 0) Widen(e, f.x2, f.x2 + f.Lung2, f.y2);
  };
  for (const auto& f : t.DataFields) field(f);
  for (const auto& f : t.DetailFields) field(f);
  for (const auto& f : t.ConstantFields) field(f);
  for (const auto& s : t.Shapes) {
    if (s.Kind == 0 || s.Thickness <= 0) continue;
    Widen(e, std::min(s.X1, s.X2), std::max(s.X1, s.X2), s.Y1);
    Widen(e, std::min(s.X1, s.X2), std::max(s.X1, s.X2), s.Y2);
  }
  return e;
}

TSchemaExtent ComputeShapeExtent(const TDocTemplate& t) {
  bool any = false;
  TSchemaExtent e{1e9, -1e9, 1e9, -1e9};
  for (const auto& s : t.Shapes) {
    if (s.Kind == 0 || s.Thickness <= 0) continue;
    // Shapes with no positive coordinate are left out. The rest add X1/Y1 to the minimums and
    // X2/Y2 to the maximums as stored, without ordering the ends.
    if (!(s.X1 > 0 || s.X2 > 0 || s.Y1 > 0 || s.Y2 > 0)) continue;
    any = true;
    e.MinX = std::min(e.MinX, s.X1);
    e.MinY = std::min(e.MinY, s.Y1);
    e.MaxX = std::max(e.MaxX, s.X2);
    e.MaxY = std::max(e.MaxY, s.Y2);
  }
  // With no shape, the extent falls back to a frame 3 units in; a 210 × 297 sheet gives 3..204 by
  // 3..291.
  if (!any) e = TSchemaExtent{3, t.SheetWidth - 6.0, 3, t.SheetHeight - 6.0};
  return e;
}

// The search runs through data, detail, constants and then shapes, and the first hit wins; the row
// is 1-based like the grids, and an empty result means nothing was hit.
TDocEditHit FindDocElementAt(const TDocTemplate& t, double px, double py) {
  for (int i = 0; i < kDocDataFieldCount; ++i)
    if (FieldHit(t.DataFields[static_cast<std::size_t>(i)], px, py)) return {kEdDataGrid, i + 1};
  // Detail fields are tested on the centre line of the first detail row: top 100 with pitch 6
  // gives y 103.
  const double rowY = t.DetailTop + t.DetailPitch / 2.0;
  for (int i = 0; i < kDocDetailFieldCount; ++i) {
    RecParDoc2 f = t.DetailFields[static_cast<std::size_t>(i)];
    f.y1 = rowY;
    f.y2 = rowY;
    if (FieldHit(f, px, py)) return {kEdDetailGrid, i + 1};
  }
  for (int i = 0; i < kDocConstantCount; ++i)
    if (FieldHit(t.ConstantFields[static_cast<std::size_t>(i)], px, py)) return {kEdConstGrid, i + 1};
  for (int i = 0; i < kDocShapeCount; ++i)
    if (ShapeHit(t.Shapes[static_cast<std::size_t>(i)], px, py)) return {kEdSchemaGrid, i + 1};
  return {};
}

bool IsGridRowFilled(const GridData& g, int row) {
  for (int c = 1; c < g.ColCount(); ++c)
    if (!IsBlank(g.Cell(c, row))) return true;
  return false;
}

bool DuplicateGridRow(GridData& g, int grid, int row) {
  if (row < 1 || row >= g.RowCount()) return false;
  if (!MovesRows(grid)) {
    // A fixed-row grid copies the layout cells, from kFcL1 on, into the next row, keeping that
    // row's name; the last row has no next row and is refused.
    if (row + 1 >= g.RowCount()) return false;
    CopyRowCells(g, row, row + 1, kFcL1);
    g.Changed();
    return true;
  }
  if (!ShiftRowsDown(g, row)) {
    WarnRowPushedOut();
    return false;
  }
  g.Changed();
  return true;
}

void DeleteGridRow(GridData& g, int grid, int row) {
  if (row < 1 || row >= g.RowCount()) return;
  if (!MovesRows(grid)) {
    // Fixed rows keep their name and lose only their layout. Movable grids pull the rows below up
    // by one and blank the last row.
    BlankRowCells(g, row, kFcL1);
  } else {
    for (int r = row; r + 1 < g.RowCount(); ++r) CopyRowCells(g, r + 1, r, 1);
    BlankRowCells(g, g.RowCount() - 1, 1);
  }
  g.Changed();
}

std::string TemplateClipboardFile(int grid) {
  // Shapes and fields use separate files because their columns differ.
  return GetTmpFilePath(grid == kEdSchemaGrid ? "AppModPdpSch.tmp" : "AppModPdp.tmp");
}

bool CopyRowToClipboard(const GridData& g, int grid, int row, bool append) {
  if (row < 1 || row >= g.RowCount()) return false;
  std::string line;
  // One line per row holds every cell from column 1, joined by MakeField so TakeField can split it
  // again; without append, the file holds only this row.
  for (int c = 1; c < g.ColCount(); ++c) line += MakeField(g.Cell(c, row));
  const std::string file = TemplateClipboardFile(grid);
  std::vector<std::string> lines;
  if (append && fs::FileExists(file)) {
    if (auto old = ReadTextLines(file)) lines = *old;
  }
  lines.push_back(line);
  if (WriteTextLines(file, lines)) return true;
  ShowNotSaved(file);
  return false;
}

bool PasteClipboardRows(GridData& g, int grid, int row) {
  const auto lines = ReadTextLines(TemplateClipboardFile(grid));
  if (!lines || row < 1 || row >= g.RowCount()) return false;
  // The paste works on a copy with its change callbacks removed, so a paste refused halfway leaves
  // g untouched and fires nothing.
  GridData work = g;
  work.OnLayoutChanged = nullptr;
  work.OnCellChanged = nullptr;
  work.OnCurrentChanged = nullptr;
  int r = row;
  bool any = false;
  for (const auto& raw : *lines) {
    if (IsBlank(raw)) continue;
    // Lines beyond the last row are dropped.
    if (r >= work.RowCount()) break;
    std::string rest = raw;
    int col = 1;
    // Field grids paste only the layout cells and keep the target row's name. Movable grids make
    // room by shifting a filled target row down.
    if (!MovesRows(grid)) {
      TakeField(rest);  // the copied row's name
      col = kFcL1;
    } else if (IsGridRowFilled(work, r)) {
      if (!ShiftRowsDown(work, r)) {
        WarnRowPushedOut();
        return false;
      }
    }
    BlankRowCells(work, r, col);
    while (!rest.empty() && col < work.ColCount()) work.CellRef(col++, r) = TakeField(rest);
    any = true;
    ++r;
  }
  if (!any) return false;
  // Cells are copied back from column 1 only, so g keeps its own row numbers.
  for (int rr = 1; rr < g.RowCount(); ++rr)
    for (int c = 1; c < g.ColCount(); ++c) g.CellRef(c, rr) = work.Cell(c, rr);
  g.Changed();
  return true;
}

void PostEditDocCell(GridData& g, int grid, int col, int row, bool enter) {
  if (col < 1 || row < 1 || col >= g.ColCount() || row >= g.RowCount()) return;
  std::string& cell = g.CellRef(col, row);
  // A lone "+" repeats the cell above, and only from row 2, since row 1 has only the headings
  // above it.
  if (row >= 2 && cell == "+") {
    cell = g.Cell(col, row - 1);
  } else {
    cell = CleanCellText(cell);
    if (IsFieldGrid(grid)) {
      // Numeric layout cells are rewritten in the kCode format, and the two switch-off columns are
      // passed through NormalizeYesNo.
      if (IsFieldNumCol(col)) cell = ReformatNumTextQuoted(cell, kCode);
      else if (col == kFcOff || col == kFcOffCb) cell = NormalizeYesNo(cell);
    } else if (grid == kEdSchemaGrid && col >= kScX1 && col <= kScY2) {
      cell = ReformatNumTextQuoted(cell, kCode);
    }
  }
  if (grid == kEdSchemaGrid && enter) {
    const std::string note = UpperText(g.Cell(kScNote, row));
    // On Enter, a shape whose note contains VERTICALE (any case) gets X2 = X1, and one containing
    // ORIZZONTALE gets Y2 = Y1.
    if (col == kScX1 && note.find("VERTICALE") != std::string::npos) g.CellRef(kScX2, row) = g.Cell(kScX1, row);
    if (col == kScY1 && note.find("ORIZZONTALE") != std::string::npos) g.CellRef(kScY2, row) = g.Cell(kScY1, row);
  }
  g.Changed();
}

bool ResizeFieldFonts(const std::vector<GridData*>& grids, int pct, bool reduce) {
  if (pct == 0) return false;
  // Example: size 10 at pct 15 reduced gives 10·0.85 = 8.5, which rounds to 8; enlarged it gives
  // 11.5, which rounds to 12. Blank or unreadable sizes are left as they are.
  const double f = reduce ? 1 - pct / 100.0 : 1 + pct / 100.0;
  for (GridData* g : grids) {
    for (int r = 1; r < g->RowCount(); ++r) {
      for (int c : {static_cast<int>(kFcSize1), static_cast<int>(kFcSize2)}) {
        std::string& cell = g->CellRef(c, r);
        if (IsBlank(cell)) continue;
        bool bad = false;
        const double size = ParseNumFlag(cell, bad, kCode);
        if (bad) continue;
        cell = IntText(RoundHalfEven(size * f));
      }
    }
    g->Changed();
  }
  return true;
}

void AssignFieldFont(const std::vector<GridData*>& grids, const std::string& fontName) {
  for (GridData* g : grids) {
    for (int r = 1; r < g->RowCount(); ++r)
      for (int c : {static_cast<int>(kFcFont1), static_cast<int>(kFcFont2)})
        if (!IsBlank(g->Cell(c, r))) g->CellRef(c, r) = fontName;
    g->Changed();
  }
}

bool TransformTemplateCoords(TDocTemplate& t, int& topOffset, int& leftOffset, const TCoordTool& tool) {
  // The ranges must not be reversed and must end above 0. Moving or scaling also needs a non-zero
  // amount, while clearing needs none.
  const bool rangesOk = tool.ToX >= tool.FromX && tool.ToX > 0 && tool.ToY >= tool.FromY && tool.ToY > 0;
  const bool amountOk = tool.Mode == kCoordClear || tool.AmountX != 0 || tool.AmountY != 0;
  if (!rangesOk || !amountOk) {
    ShowErrorTr("Valori impostati non corretti");
    return false;
  }
  auto in = [&](double x, double y) { return InRange(x, tool.FromX, tool.ToX) && InRange(y, tool.FromY, tool.ToY); };
  // Scaling uses AmountX for both axes: 10 shrinks by a tenth (f 0.9) and −10 enlarges (f 1.1).
  const double f = 1 - tool.AmountX / 100.0;

  // One point: moved or scaled.
  auto point = [&](double& x, double& y) {
    if (!in(x, y)) return false;
    if (tool.Mode == kCoordMove) {
      // Coordinates equal to 0 are never moved or scaled, whether in range or not.
      if (tool.X && x != 0) x += tool.AmountX;
      if (tool.Y && y != 0) y += tool.AmountY;
    } else {
      if (tool.X && x != 0) x *= f;
      if (tool.Y && y != 0) y *= f;
    }
    return true;
  };
  auto textPart = [&](double& x, double& y, double& len, int& size) {
    // Length and size are scaled before point moves x, because in() tests the old position. The
    // size follows √f: f 0.81 turns size 10 into 9.
    if (tool.Mode == kCoordScale && in(x, y) && tool.X && x != 0) {
      len *= f;
      size = RoundHalfEven(size * std::sqrt(f));
    }
    point(x, y);
  };
  auto field = [&](RecParDoc2& r, std::string* text) {
    if (tool.Mode == kCoordClear) {
      // Clearing empties the whole field, together with its constant text, when either text part
      // lies in range; the barcode position is not tested.
      if (in(r.x1, r.y1) || in(r.x2, r.y2)) {
        r = RecParDoc2{};
        if (text) text->clear();
      }
      return;
    }
    textPart(r.x1, r.y1, r.Lung1, r.Size1);
    textPart(r.x2, r.y2, r.Lung2, r.Size2);
    point(r.xCodBar, r.yCodBar);
  };
  for (auto& r : t.DetailFields) field(r, nullptr);
  for (auto& r : t.DataFields) field(r, nullptr);
  for (int i = 0; i < kDocConstantCount; ++i)
    field(t.ConstantFields[static_cast<std::size_t>(i)], &t.ConstantTexts[static_cast<std::size_t>(i)]);
  for (auto& s : t.Shapes) {
    if (tool.Mode == kCoordClear) {
      if (in(s.X1, s.Y1) || in(s.X2, s.Y2)) s = TSchemaShape{};
      continue;
    }
    point(s.X1, s.Y1);
    point(s.X2, s.Y2);
  }
  if (tool.Mode == kCoordScale) {
    auto scale = [&](int& v) { v = RoundHalfEven(v * f); };
    // The sheet width, left offset and images change only when the range covers the whole width,
    // starting at 1 or less.
    if (tool.X && tool.FromX <= 1 && tool.ToX >= t.SheetWidth) {
      scale(t.SheetWidth);
      scale(leftOffset);
      for (auto& im : t.Images) scale(im.X1), scale(im.X2);
    }
    // A sheet height of 1 or less is taken as the A4 ratio of the width: 210 gives 297.
    const int usedHeight = t.SheetHeight > 1 ? t.SheetHeight : RoundHalfEven(t.SheetWidth * 297 / 210.0);
    if (tool.Y && tool.FromY <= 1 && tool.ToY >= usedHeight) {
      scale(t.SheetHeight);
      scale(topOffset);
      scale(t.DetailTop);
      scale(t.DetailBottom);
      scale(t.DetailPitch);
      for (auto& im : t.Images) scale(im.Y1), scale(im.Y2);
    }
  }
  ShowMsgTr("Operazione terminata");
  return true;
}

}  // namespace talvem
