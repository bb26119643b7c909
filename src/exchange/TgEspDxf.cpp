/*
 * Builds the DXF drawing of one cutting plan as group-code lines and writes it to the DXF folder.
 * BuildPlanDxf sets the scale, the text height and the clip rectangle on a TDxfDrawing, then, for
 * each enabled option, sets the layer and calls the entity writers. Those writers turn plan
 * coordinates into DXF units through ToDxfRect and emit LINE or TEXT groups, clipped by
 * WriteDxfLine. ExportPlanDxf and JudgeDxfPlanFiles share gEspDxf: a non-empty DxfFailure blocks
 * every later write until the caller clears it, and only a committed file raises the count and
 * sets the name.
 */
#include "exchange/TgEspDxf.h"

#include <algorithm>
#include <cmath>

#include "core/TgElenchi.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

// std::nearbyint rounds in the current rounding mode: to nearest by default, with halves going to
// the even neighbour, so 2.5 gives 2.
std::int64_t Round(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

// The low bound wins when the high one is below it.
std::int64_t ClampInt(std::int64_t v, std::int64_t low, std::int64_t high) { return std::max(low, std::min(v, high)); }

// Both clip functions inherit ClampInt's rule: when the low bound exceeds the high one, the low
// bound is returned.
double ClipX(const TDxfDrawing& d, double x) { return std::max(d.ClipX1, std::min(x, d.ClipX2)); }
double ClipY(const TDxfDrawing& d, double y) { return std::max(d.ClipY1, std::min(y, d.ClipY2)); }

// Each DXF group is a code line followed by its value line, so the lines must be appended in pairs
// and in order.
void Put(TDxfDrawing& d, std::initializer_list<std::string> lines) {
  d.Lines.insert(d.Lines.end(), lines.begin(), lines.end());
}

// The node lists hold the nodes of every plan; a node belongs to this drawing only when its
// PlanKey matches the stock's.
bool OfPlan(const TPlanNode& n, const TPlanNode& stock) { return n.PlanKey == stock.PlanKey; }

// With DxfLayers off, every entity goes on layer "0" whatever name is asked for.
void SetLayer(TDxfDrawing& d, const std::string& name) { d.Layer = gSysParams.DxfLayers ? name : "0"; }

// Grain along the length is hatched along the length, grain across it across;
// any other colour with diagonals.
int PiecePattern(const TPlanNode& piece) {
  if (piece.Colour == GetColourRGB(15)) return 3;
  if (piece.Colour == GetColourRGB(16)) return 4;
  // Pattern 2 gives the x - y = c diagonals of WriteDxfHatch.
  return 2;
}

// With references on, the code and the notes are joined by a blank, then the short reference
// follows after "-". The net size is added last, through PrefixIfNotBlank with "-". Each part
// appears only when its print option is set.
std::string PieceText(const TPlanNode& piece) {
  std::string text;
  if (gSysParams.DxfReferences) {
    std::string extra;
    if (gGlobal.PlanPrtCodes) extra = FormatInt(piece.ItemId);
    if (gGlobal.PlanPrtNotes) extra = JoinWithBlank(extra, GetItemNotes(gListe.PieceItemList, piece.ItemId));
    const std::string reference =
        gGlobal.PlanPrtRefs ? GetItemRefShort(gListe.PieceItemList, piece.ItemId) : std::string();
    text = JoinWithSep(extra, "-", reference);
  }
  if (gSysParams.DxfMeasures) text += PrefixIfNotBlank("-", FormatSize(piece.NetL, piece.NetW));
  return text;
}

}  // namespace

// --- Names and numbers

std::string PlanTitleForFileName(const std::string& title) {
  std::string s = title;
  // Every character fs::IsSeparator accepts becomes '-', so no title can add a folder level to the
  // path.
  for (char& c : s)
    if (fs::IsSeparator(c)) c = '-';
  return s;
}

std::string DxfPlanFileName(const std::string& planName, const TPlanNode& stock) {
  const std::string name = GetMaterialName(stock.MatId) + "_" + FormatSize(stock.NetL, stock.NetW) + "_" +
                           PlanTitleForFileName(planName);
  // KeepFileNameChars filters the whole name, material and size included, not only the title.
  return KeepFileNameChars(name) + ".dxf";
}

std::string FormatDxfReal(double x) {
  std::string s;
  // The loop reads FormatNum's text as grouping with '.' or a blank and marking decimals with ','.
  // For example, "1.234,5" becomes "1234.5".
  for (char c : FormatNum(26, false, x)) {
    if (c == ' ' || c == '.') continue;
    s += c == ',' ? '.' : c;
  }
  // A value rounded to zero from below keeps no sign.
  return s == "-0" ? "0" : s;
}

std::int64_t DxfPlanTextHeight(const TPlanNode& stock) {
  const std::int64_t size = gSysParams.DxfTextSize;
  // A negative setting is an absolute height and skips the length-based value.
  if (size < 0) return -size;
  const std::int64_t factor = std::max<std::int64_t>(1, gUnits.UnitsFactor);
  // Integer division on the net length. For example, NetL 30000 with UnitsFactor 10 gives 30000 /
  // 1500 = 20, kept within 1..100; a DxfTextSize of 300 then multiplies it by 3, giving 60.
  std::int64_t h = ClampInt(stock.NetL / (150 * factor), 1, 100);
  if (size > 0) h *= Round(static_cast<double>(size) / 100);
  return h;
}

// --- Entity writers

TDxfRect ToDxfRect(const TDxfDrawing& d, double x1, double y1, double x2, double y2) {
  // All four values are scaled first; the corners are then sorted, so corners passed in any order
  // give X1 <= X2 and Y1 <= Y2.
  x1 *= d.Scale, y1 *= d.Scale, x2 *= d.Scale, y2 *= d.Scale;
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void WriteDxfLine(TDxfDrawing& d, double x1, double y1, double x2, double y2) {
  // The coordinates are already in DXF units and are only clipped here. Groups 10/20/30 are the
  // start point and 11/21/31 the end point, with z fixed at 0.
  Put(d, {"0", "LINE", "8", d.Layer, "10", FormatDxfReal(ClipX(d, x1)), "20", FormatDxfReal(ClipY(d, y1)), "30", "0",
          "11", FormatDxfReal(ClipX(d, x2)), "21", FormatDxfReal(ClipY(d, y2)), "31", "0"});
}

void WriteDxfSegment(TDxfDrawing& d, double x1, double y1, double x2, double y2) {
  // Because the corners are sorted, the segment always runs from the lower-left towards the
  // upper-right; callers pass axis-parallel segments only.
  const TDxfRect r = ToDxfRect(d, x1, y1, x2, y2);
  WriteDxfLine(d, r.X1, r.Y1, r.X2, r.Y2);
}

void WriteDxfRect(TDxfDrawing& d, double x1, double y1, double x2, double y2) {
  const TDxfRect r = ToDxfRect(d, x1, y1, x2, y2);
  // A rectangle with no width or height gets one line instead of four overlapping ones.
  if (r.X1 == r.X2 || r.Y1 == r.Y2) {
    WriteDxfLine(d, r.X1, r.Y1, r.X2, r.Y2);
    return;
  }
  // The edges go round anticlockwise from the lower-left corner.
  WriteDxfLine(d, r.X1, r.Y1, r.X2, r.Y1);
  WriteDxfLine(d, r.X2, r.Y1, r.X2, r.Y2);
  WriteDxfLine(d, r.X2, r.Y2, r.X1, r.Y2);
  WriteDxfLine(d, r.X1, r.Y2, r.X1, r.Y1);
}

void WriteDxfCornerAxes(TDxfDrawing& d, double x1, double y1, double x2, double y2) {
  const TDxfRect r = ToDxfRect(d, x1, y1, x2, y2);
  // The bottom edge, then the left edge, both meeting at the lower-left corner.
  WriteDxfLine(d, r.X1, r.Y1, r.X2, r.Y1);
  WriteDxfLine(d, r.X1, r.Y2, r.X1, r.Y1);
}

void WriteDxfHatch(TDxfDrawing& d, int pattern, const TDxfRect& r) {
  const double w = r.X2 - r.X1, h = r.Y2 - r.Y1;
  // Patterns outside 0..4 also draw nothing, because no branch below matches them.
  if (pattern < 0 || w < 3 || h < 3) return;
  // The spacing comes from the whole clip width, not this rectangle, so every hatched item of a
  // plan shares it. For example, a 2800-unit-wide plan gives 28, and a 150-unit-wide one is raised
  // to 3.
  const std::int64_t step = ClampInt(Round((d.ClipX2 - d.ClipX1) / 100), 3, 300);
  const double s = static_cast<double>(step);
  if (pattern == 0 || pattern == 1) {
    // The parameter u walks the bottom edge and then the right edge for one end of each line, and
    // the left edge and then the top edge for the other. Each line therefore joins (X1 + u, Y1) to
    // (X1, Y1 + u) while u is within both sides.
    for (double u = s; u < w + h; u += s) {
      const double ax = u > w ? r.X2 : r.X1 + u, ay = u > w ? r.Y1 + u - w : r.Y1;
      const double bx = u > h ? r.X1 + u - h : r.X1, by = u > h ? r.Y2 : r.Y1 + u;
      WriteDxfLine(d, ax, ay, bx, by);
    }
  }
  if (pattern == 1 || pattern == 2) {
    for (double u = s; u < w + h; u += s) {
      // This mirrors the loop above from the X2 side, giving lines that rise to the right.
      const double ax = u > w ? r.X1 : r.X2 - u, ay = u > w ? r.Y1 + u - w : r.Y1;
      const double bx = u > h ? r.X2 - (u - h) : r.X2, by = u > h ? r.Y2 : r.Y1 + u;
      WriteDxfLine(d, ax, ay, bx, by);
    }
  }
  if (pattern == 3) {
    // The first line starts at the multiple of the step just above the truncated Y1, so the lines
    // of neighbouring items fall on one grid. For example, Y1 47.5 with step 28 gives 47 / 28 * 28
    // + 28 = 56.
    const double start = static_cast<double>(static_cast<std::int64_t>(std::trunc(r.Y1)) / step * step + step);
    for (double y = start; y < r.Y2; y += s) WriteDxfLine(d, r.X1, y, r.X2, y);
  }
  if (pattern == 4) {
    const double start = static_cast<double>(static_cast<std::int64_t>(std::trunc(r.X1)) / step * step + step);
    for (double x = start; x < r.X2; x += s) WriteDxfLine(d, x, r.Y1, x, r.Y2);
  }
}

void WriteDxfItemRect(TDxfDrawing& d, int pattern, bool hatch, double x1, double y1, double x2, double y2) {
  WriteDxfRect(d, x1, y1, x2, y2);
  // The hatch needs the rectangle in DXF units, so it is converted again here.
  if (hatch) WriteDxfHatch(d, pattern, ToDxfRect(d, x1, y1, x2, y2));
}

void WriteDxfCut(TDxfDrawing& d, bool axis, const TPlanNode& cut) {
  const double kerf = static_cast<double>(gSysParams.Kerf);
  const double l = static_cast<double>(cut.NetL), w = static_cast<double>(cut.NetW);
  // With a kerf, a zero-sized cut node draws nothing; with no kerf, cuts have zero size and are
  // drawn as one line below.
  if (kerf > 0 && (IsZeroFloat(l) || IsZeroFloat(w))) return;
  const double x = static_cast<double>(cut.X), y = static_cast<double>(cut.Y);
  const TDxfRect r = ToDxfRect(d, x, y, x + l, y + w);
  const double width = r.X2 - r.X1, height = r.Y2 - r.Y1;
  if (width == 0 || height == 0) {
    WriteDxfLine(d, r.X1, r.Y1, r.X2, r.Y2);
    return;
  }
  if (axis) {
    // The saw's axis lies half a blade past the piece, which ends where the
    // cut starts. Where less than a blade is left before the next cut or the
    // sheet's edge the cut is narrower than the blade: the axis stays half a
    // blade past the piece, beyond the edge if it must, and only its length
    // is kept within the sheet.
    const double k = kerf * d.Scale / 2;
    // The longer side sets the cut's direction: a cut wider than high runs along x.
    if (width > height) {
      // For example, with kerf 4 at scale 1, k is 2. A cut 3 high starting at Y1 10 puts the axis
      // at 12, not at its middle 11.5.
      const double at = height < 2 * k ? r.Y1 + k : (r.Y1 + r.Y2) / 2;
      Put(d, {"0", "LINE", "8", d.Layer, "10", FormatDxfReal(ClipX(d, r.X1 - k)), "20", FormatDxfReal(at), "30", "0",
              "11", FormatDxfReal(ClipX(d, r.X2 + k)), "21", FormatDxfReal(at), "31", "0"});
    } else {
      const double at = width < 2 * k ? r.X1 + k : (r.X1 + r.X2) / 2;
      Put(d, {"0", "LINE", "8", d.Layer, "10", FormatDxfReal(at), "20", FormatDxfReal(ClipY(d, r.Y1 - k)), "30", "0",
              "11", FormatDxfReal(at), "21", FormatDxfReal(ClipY(d, r.Y2 + k)), "31", "0"});
    }
    return;
  }
  // Edge mode draws only the two long sides of the cut, not its short ends.
  if (width > height) {
    WriteDxfLine(d, r.X1, r.Y1, r.X2, r.Y1);
    WriteDxfLine(d, r.X1, r.Y2, r.X2, r.Y2);
  } else {
    WriteDxfLine(d, r.X1, r.Y1, r.X1, r.Y2);
    WriteDxfLine(d, r.X2, r.Y1, r.X2, r.Y2);
  }
}

void WriteDxfTrims(TDxfDrawing& d, const TPlanNode& stock, double shortening, double offset) {
  const auto& p = gSysParams;
  const double x = static_cast<double>(stock.X), y = static_cast<double>(stock.Y);
  const double l = static_cast<double>(stock.NetL), w = static_cast<double>(stock.NetW);
  const double left = static_cast<double>(p.StockTrimLeft), right = static_cast<double>(p.StockTrimRight);
  const double top = static_cast<double>(p.StockTrimTop), bottom = static_cast<double>(p.StockTrimBottom);
  double xa, xb, ya, yb;  // extent of the bottom and top lines, of the left and right lines
  // With CutPriority 1, the bottom and top lines span the full outer length. The left and right
  // lines lie between them, pulled in by the shortening at each end.
  if (p.CutPriority == 1) {
    // The lengthwise trim cuts come first and run the whole outer length.
    xa = x - left, xb = x + l + right;
    ya = y - offset + shortening, yb = y + w + offset - shortening;
  } else {
    ya = y - bottom, yb = y + w + top;
    xa = x - offset + shortening, xb = x + l + offset - shortening;
  }
  // Only sides with a positive trim get a line. Each line is placed offset units outside the stock
  // edge.
  if (p.StockTrimBottom > 0) WriteDxfSegment(d, xa, y - offset, xb, y - offset);
  if (p.StockTrimTop > 0) WriteDxfSegment(d, xa, y + w + offset, xb, y + w + offset);
  if (p.StockTrimLeft > 0) WriteDxfSegment(d, x - offset, ya, x - offset, yb);
  if (p.StockTrimRight > 0) WriteDxfSegment(d, x + l + offset, ya, x + l + offset, yb);
}

void WriteDxfText(TDxfDrawing& d, const std::string& text, const TDxfRect& r) {
  std::int64_t h = d.TextHeight;
  const auto length = static_cast<std::int64_t>(text.size());
  const double width = r.X2 - r.X1;
  // The text's width is estimated as its character count times its height. For example, 10
  // characters at height 20 need 200; in a rectangle 150 wide, the height becomes Round(15) = 15.
  // Empty text keeps the height and never divides by zero.
  if (static_cast<double>(length * h) > width) h = ClampInt(Round(width / static_cast<double>(length)), 1, 100);
  const double hd = static_cast<double>(h);
  // The insertion point is one height in from the left and two heights below the top. Group 40
  // carries the height and group 1 the string.
  Put(d, {"0", "TEXT", "8", d.Layer, "10", FormatDxfReal(ClipX(d, r.X1 + hd)), "20",
          FormatDxfReal(ClipY(d, r.Y2 - 2 * hd)), "30", "0", "40", std::to_string(h), "1", text});
}

// --- The plan

TDxfDrawing BuildPlanDxf(const TPlanNode& stock) {
  const auto& p = gSysParams;
  TDxfDrawing d;
  Put(d, {"0", "SECTION", "2", "ENTITIES"});
  // A scale of 1 / UnitsFactor turns internal lengths into the user's unit. A factor below 1
  // counts as 1.
  d.Scale = 1.0 / static_cast<double>(std::max<std::int64_t>(1, gUnits.UnitsFactor));
  d.TextHeight = DxfPlanTextHeight(stock);
  const double x = static_cast<double>(stock.X), y = static_cast<double>(stock.Y);
  const double netL = static_cast<double>(stock.NetL), netW = static_cast<double>(stock.NetW);
  const double ox1 = x - static_cast<double>(p.StockTrimLeft), oy1 = y - static_cast<double>(p.StockTrimBottom);
  const double ox2 = x + netL + static_cast<double>(p.StockTrimRight);
  const double oy2 = y + netW + static_cast<double>(p.StockTrimTop);
  const TDxfRect outer = ToDxfRect(d, ox1, oy1, ox2, oy2);
  // The clip must be set before any writer runs, since every coordinate written is limited to it.
  d.ClipX1 = outer.X1, d.ClipY1 = outer.Y1, d.ClipX2 = outer.X2, d.ClipY2 = outer.Y2;

  SetLayer(d, gColumns.PanelWord);
  if (p.DxfPanel) {
    WriteDxfRect(d, ox1, oy1, ox2, oy2);
  } else if (p.DxfAxesCorner) {
    WriteDxfCornerAxes(d, ox1, oy1, ox2, oy2);
  }

  if (p.DxfPieces) {
    SetLayer(d, Translate("Pezzi"));
    for (const TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next) {
      if (!OfPlan(*n, stock)) continue;
      const double px = static_cast<double>(n->X), py = static_cast<double>(n->Y);
      WriteDxfItemRect(d, PiecePattern(*n), p.DxfHatch && n->Colour >= 11, px, py,
                       px + static_cast<double>(n->NetL), py + static_cast<double>(n->NetW));
    }
  }

  if (p.DxfRemnants) {
    SetLayer(d, Translate("Resti e Scarti"));
    for (const TPlanNode* n = gListe.FreePanelList; n; n = n->Next) {
      if (!OfPlan(*n, stock)) continue;
      // A free panel running past the stock's net length is drawn only up to it.
      const TDim end = std::min(n->X + n->NetL, stock.NetL);
      WriteDxfItemRect(d, 0, p.DxfHatch, static_cast<double>(n->X), static_cast<double>(n->Y),
                       static_cast<double>(end), static_cast<double>(n->Y + n->NetW));
    }
    for (const TPlanNode* n = gListe.ScrapList; n; n = n->Next) {
      if (!OfPlan(*n, stock)) continue;
      // Scrap reaching the end of the panel runs to its edge.
      const TDim length = n->X + n->L >= stock.NetL ? stock.NetL - n->X : n->NetL;
      const TDim width = n->Y + n->W >= stock.NetW ? stock.NetW - n->Y : n->NetW;
      WriteDxfItemRect(d, 1, p.DxfHatch, static_cast<double>(n->X), static_cast<double>(n->Y),
                       static_cast<double>(n->X + length), static_cast<double>(n->Y + width));
    }
  }

  const double kerf = static_cast<double>(p.Kerf);
  if (p.DxfCutAxes) {
    SetLayer(d, Translate("Assi Tagli"));
    // On the axes layer, the trim axes lie half a kerf outside the stock, at the middle of each
    // trim cut.
    if (!HasNoTrims()) WriteDxfTrims(d, stock, 0, kerf / 2);
    for (const TPlanNode* n = gListe.CutList; n; n = n->Next)
      if (OfPlan(*n, stock)) WriteDxfCut(d, true, *n);
  }
  if (p.DxfCutEdges) {
    SetLayer(d, Translate("Bordi Tagli"));
    if (!HasNoTrims()) {
      // Each trim edge gets two lines: one a kerf outside the stock, shortened by a kerf at each
      // end, and one on the stock edge itself.
      WriteDxfTrims(d, stock, kerf, kerf);
      WriteDxfTrims(d, stock, 0, 0);
    }
    for (const TPlanNode* n = gListe.CutList; n; n = n->Next)
      if (OfPlan(*n, stock)) WriteDxfCut(d, false, *n);
  }

  // Texts come last, so they lie above every line in drawing order.
  if (p.DxfReferences || p.DxfMeasures) {
    SetLayer(d, Translate("Scritte"));
    for (const TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next) {
      if (!OfPlan(*n, stock)) continue;
      const double px = static_cast<double>(n->X), py = static_cast<double>(n->Y);
      WriteDxfText(d, PieceText(*n),
                   ToDxfRect(d, px, py, px + static_cast<double>(n->NetL), py + static_cast<double>(n->NetW)));
    }
  }
  // ENDSEC closes the ENTITIES section opened at the start; EOF ends the file.
  Put(d, {"0", "ENDSEC", "0", "EOF"});
  return d;
}

namespace {

// True, with the failure kept, when the file is the program's own.
bool RefusedDxfFile(const std::string& path) {
  // Setting DxfFailure here stops the caller's loop over the plans, just as a failed write does.
  if (!IsProgramOwnFile(path)) return false;
  gEspDxf.DxfFailure = Translate("File riservato al programma, non scritto") + ": " + path;
  return true;
}

}  // namespace

std::string DxfPlanFilePath(const std::string& planName, const TPlanNode& stock) {
  return BuildFileInFolder(gFolders.DxfFolder, DxfPlanFileName(planName, stock), "dxf");
}

bool JudgeDxfPlanFiles(const std::vector<std::pair<std::string, std::int64_t>>& plans) {
  // A failure already kept blocks the whole export before any path is judged.
  if (!gEspDxf.DxfFailure.empty()) return false;
  for (const auto& [title, planKey] : plans) {
    TPlanNode* stock = nullptr;
    // A plan key that FindStockOfPlan cannot resolve is passed over, not refused.
    if (FindStockOfPlan(stock, planKey) && stock && RefusedDxfFile(DxfPlanFilePath(title, *stock))) return false;
  }
  return true;
}

void ExportPlanDxf(const std::string& planName, const TPlanNode& stockNode) {
  if (!gEspDxf.DxfFailure.empty()) return;
  const std::string path = DxfPlanFilePath(planName, stockNode);
  if (RefusedDxfFile(path)) return;
  // The whole drawing is built in memory before the file is opened.
  const TDxfDrawing drawing = BuildPlanDxf(stockNode);
  TextFileWriter file(path);
  for (const std::string& line : drawing.Lines) file.Line(line);
  if (!file.Commit()) {
    // A missing folder too: the export ends here and its caller says so once.
    std::string failure = Translate("Impossibile scrivere il file") + ": " + path;
    if (const std::string why = FileFailureReason(); !why.empty()) failure += " (" + why + ")";
    gEspDxf.DxfFailure = failure;
    return;
  }
  // The count and the name change only after a successful commit, so they describe files that
  // exist.
  ++gEspDxf.DxfFileCount;
  gEspDxf.DxfFileName = GetFileNamePart(path);
}

}  // namespace talvem
