/*
 * Draws plans on one of three targets: a bitmap for the screen, the printer's page or a PDF page,
 * chosen by the two flags that SetPlanTarget sets. The bitmap flag wins in every getter, and with
 * neither flag set the PDF page is used. Each drawing call goes through PlanCanvas, does nothing
 * when it gives null, and turns plan coordinates into device units with the offsets and scales in
 * gGrafic. Font setters skip values equal to the cached ones, so ResetPlanFontCache must run
 * whenever the canvas changes. Hit regions recorded during drawing let a later click find the item
 * under it.
 */
#include "printing/TgGrafic.h"

#include <algorithm>
#include <cmath>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"

namespace talvem {
namespace {

constexpr std::int64_t kDevLimit = 1 << 30;

std::int64_t Round(double x) { return static_cast<std::int64_t>(std::llrint(x)); }

// Device values reach the canvas as int; anything beyond the limit is off every page anyway.
int Dev(std::int64_t v) { return static_cast<int>(std::clamp(v, -kDevLimit, kDevLimit)); }

TColor ToColor(std::int64_t colour) { return colour < 0 ? clBlack : static_cast<TColor>(colour & 0xFFFFFF); }

bool OnPdf() { return !gGrafic.DrawToBitmap && !gGrafic.DrawToPrinter; }
// The printer and the PDF page both count as paper here; only the bitmap is the screen.
bool OnPaper() { return !gGrafic.DrawToBitmap; }

TRect DevRect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  return TRect{Dev(x1), Dev(y1), Dev(x2), Dev(y2)};
}

// On the bitmap, 10 points at zoom 1.5 and font scale 1.2 give 18. The PDF takes half the
// printer's delta, truncated, so a delta of -3 gives -1.
std::int64_t DeviceFontSize(std::int64_t points) {
  if (gGrafic.DrawToBitmap)
    return std::max<std::int64_t>(1,
                                  Round(static_cast<double>(points) * gGlobal.PreviewZoom * gGlobal.PreviewFontScale));
  if (gGrafic.DrawToPrinter) return std::max<std::int64_t>(1, points + gSysParams.PrinterFontDelta);
  return std::max<std::int64_t>(1, points + gSysParams.PrinterFontDelta / 2);
}

void PolygonWithBrush(BrushStyle style, std::int64_t colour, const std::vector<std::pair<int, int>>& points) {
  Canvas* c = PlanCanvas();
  if (!c) return;
  const TColor previous = c->Brush.Color;
  SetPlanBrush(colour, style);
  c->Polygon(points);
  c->Brush.Color = previous;
  c->Brush.Style = BrushStyle::Solid;
}

}  // namespace

// --- Targets

void SetPlanTarget(bool toBitmap, bool toPdf) {
  // toPdf false means the printer; with toBitmap true the printer flag is kept but not read.
  gGrafic.DrawToBitmap = toBitmap;
  gGrafic.DrawToPrinter = !toPdf;
}

PrinterDevice& PlanPrinter() { return CurrentDrawTargets().Printer(); }

Canvas* PlanCanvas() {
  // This is null until the bitmap or the PDF page has been created, so the drawing calls do
  // nothing before then.
  if (gGrafic.DrawToBitmap) return gGrafic.PlanBitmap ? &gGrafic.PlanBitmap->GetCanvas() : nullptr;
  if (gGrafic.DrawToPrinter) return PlanPrinter().GetCanvas();
  return gGrafic.PlanPdfPage ? &gGrafic.PlanPdfPage->GetCanvas() : nullptr;
}

std::int64_t PlanTargetWidth() {
  if (gGrafic.DrawToBitmap) return gGrafic.PlanBitmap ? gGrafic.PlanBitmap->Width() : 0;
  if (gGrafic.DrawToPrinter) return PlanPrinter().PageWidth();
  return PdfPageWidthDev();
}

std::int64_t PlanTargetHeight() {
  if (gGrafic.DrawToBitmap) return gGrafic.PlanBitmap ? gGrafic.PlanBitmap->Height() : 0;
  if (gGrafic.DrawToPrinter) return PlanPrinter().PageHeight();
  return PdfPageHeightDev();
}

void CreatePlanBitmap(std::int64_t width, std::int64_t height) {
  gGrafic.PlanBitmap.reset();
  gGrafic.PlanBitmap = CurrentDrawTargets().NewImage(static_cast<int>(std::clamp<std::int64_t>(width, 1, kDevLimit)),
                                                     static_cast<int>(std::clamp<std::int64_t>(height, 1, kDevLimit)));
}

// A scale below 0.01 is taken as unset, and the fixed fallback is used.
double PdfUnitsPerPoint() { return gGlobal.PdfScaleFactor < 0.01 ? 1.332 : gGlobal.PdfScaleFactor; }

std::int64_t PdfPageWidthDev() {
  return gGrafic.PlanPdfPage ? Round(gGrafic.PlanPdfPage->PageWidth() * PdfUnitsPerPoint()) : 0;
}

std::int64_t PdfPageHeightDev() {
  return gGrafic.PlanPdfPage ? Round(gGrafic.PlanPdfPage->PageHeight() * PdfUnitsPerPoint()) : 0;
}

void CreatePlanPdfDoc() {
  FreePlanPdfDoc();
  gGrafic.PlanPdfDoc = CurrentDrawTargets().NewPdfDocument(PdfUnitsPerPoint());
  gGrafic.PlanPdfPage = gGrafic.PlanPdfDoc->AddPage();
}

void AddPlanPdfPage(bool landscape) {
  if (!gGrafic.PlanPdfDoc) return;
  gGrafic.PlanPdfPage = gGrafic.PlanPdfDoc->AddPage();
  gGrafic.PlanPdfPage->SetLandscape(landscape);
}

bool SavePlanPdfDoc(const FilePath& path) { return gGrafic.PlanPdfDoc && gGrafic.PlanPdfDoc->SaveToFile(path); }

void FreePlanPdfDoc() {
  gGrafic.PlanPdfPage = nullptr;
  gGrafic.PlanPdfDoc.reset();
}

// --- The nodes of a plan

std::vector<TPlanNode*> PlanNodesOf(TPlanNode* list, std::int64_t planKey) {
  // With PlanIndexDepth 0 the list is scanned on each call. Otherwise each list head gets a map
  // from plan key to its nodes on its first query, and later queries read only that map, so nodes
  // linked or changed after it was built are not seen through it.
  auto& g = gGrafic;
  if (g.PlanIndexDepth == 0) {
    std::vector<TPlanNode*> nodes;
    for (TPlanNode* n = list; n; n = n->Next)
      if (n->PlanKey == planKey) nodes.push_back(n);
    return nodes;
  }
  if (!list) return {};
  auto [it, fresh] = g.PlanIndex.try_emplace(list);
  if (fresh)
    for (TPlanNode* n = list; n; n = n->Next) it->second[n->PlanKey].push_back(n);
  const auto found = it->second.find(planKey);
  return found == it->second.end() ? std::vector<TPlanNode*>() : found->second;
}

// --- Coordinates

std::int64_t PlanDevX(TDim x) {
  // The photo strip width is added in plan units before scaling: offset 10, x 100, no strip and
  // scale 0.5 give 55.
  return Round(static_cast<double>(gGrafic.PlanOffsetX + x + gGrafic.PhotoStripWidth) * gGrafic.PlanScaleX);
}

std::int64_t PlanDevY(TDim y) {
  return Round(static_cast<double>(gGrafic.PlanOffsetY + y) * gGrafic.PlanScaleY) + gGlobal.PlanPageOffsetY;
}

void PlanDevRect(std::int64_t& x1, std::int64_t& y1, std::int64_t& x2, std::int64_t& y2) {
  x1 = PlanDevX(x1);
  x2 = PlanDevX(x2);
  y1 = PlanDevY(y1);
  y2 = PlanDevY(y2);
  // A negative scale can flip a rectangle; the swaps keep x1 <= x2 and y1 <= y2 for the fills and
  // hit tests.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
}

// --- Font, pen and brush
// The cache changes only when the font reached a canvas, so that a setter
// called while there is none still applies once there is one.

void SetPlanFontName(const std::string& name) {
  Canvas* c = PlanCanvas();
  if (!c || name == gGrafic.PlanFontName) return;
  c->Font.Name = name;
  gGrafic.PlanFontName = name;
}

void SetPlanFontSize(std::int64_t points) {
  Canvas* c = PlanCanvas();
  if (!c || points == gGrafic.PlanFontSizeNow) return;
  // The cache holds points, not the device size, which is capped at 10000.
  c->Font.Size = static_cast<int>(std::min<std::int64_t>(DeviceFontSize(points), 10000));
  gGrafic.PlanFontSizeNow = points;
}

void SetPlanFontStyle(std::int64_t style) {
  // The styles are 0 plain, 1 bold, 2 italic, 3 bold italic and 4 underlined; other values are
  // clamped into that range.
  style = std::clamp<std::int64_t>(style, 0, 4);
  Canvas* c = PlanCanvas();
  if (!c || style == gGrafic.PlanFontStyleNow) return;
  c->Font.Bold = style == 1 || style == 3;
  c->Font.Italic = style == 2 || style == 3;
  c->Font.Underline = style == 4;
  gGrafic.PlanFontStyleNow = style;
}

void SetPlanFontColour(std::int64_t colour) {
  if (colour < 0) colour = 0;
  Canvas* c = PlanCanvas();
  if (!c || colour == gGrafic.PlanFontColourNow) return;
  c->Font.Color = ToColor(colour);
  gGrafic.PlanFontColourNow = colour;
}

void ResetPlanFontCache() {
  gGrafic.PlanFontName.clear();
  gGrafic.PlanFontSizeNow = 0;
  gGrafic.PlanFontStyleNow = 0;
  // The colour -1 is below any colour that SetPlanFontColour keeps, so the next colour always
  // reaches the canvas; an empty name, size 0 and style 0 count as already applied.
  gGrafic.PlanFontColourNow = -1;
}

std::int64_t PlanTextWidth(const std::string& text) {
  Canvas* c = PlanCanvas();
  return c ? c->TextWidth(text) : 0;
}

std::int64_t PlanTextHeight(const std::string& text) {
  Canvas* c = PlanCanvas();
  return c ? c->TextHeight(text) : 0;
}

void SetPlanPenColour(std::int64_t colour) {
  Canvas* c = PlanCanvas();
  if (!c) return;
  if (colour < 0) colour = 0;
  if (OnPaper()) colour = ColourOrBlack(colour);
  c->Pen.Color = ToColor(colour);
}

void SetPlanPenWidth(std::int64_t width) {
  Canvas* c = PlanCanvas();
  if (c) c->Pen.Width = static_cast<int>(std::clamp<std::int64_t>(width, 1, 1000));
}

void SetPlanBrush(std::int64_t colour, BrushStyle style) {
  Canvas* c = PlanCanvas();
  if (!c) return;
  c->Brush.Color = ToColor(colour);
  c->Brush.Style = style;
}

void SetPlanWhiteBrush() { SetPlanBrush(clWhite, BrushStyle::Solid); }

std::int64_t ColourOrBlack(std::int64_t colour) {
  // Only the printer reads MarkColoursPrint, and the bitmap reads the PDF setting, but the callers
  // here ask only on paper.
  const bool onPrinter = !gGrafic.DrawToBitmap && gGrafic.DrawToPrinter;
  const bool colours = onPrinter ? gSysParams.MarkColoursPrint : gSysParams.MarkColoursPdf;
  return colours ? colour : 0;
}

// --- Drawing

void DrawPlanText(const std::string& text, int alignment, const std::string& fontName, std::int64_t colour,
                  std::int64_t size, std::int64_t style, double x, double y, double width) {
  Canvas* c = PlanCanvas();
  // y is the middle of the text line, not its top; a blank text, a width below 1 or a y below 1
  // draws nothing.
  if (!c || IsBlank(text) || width < 1 || y < 1) return;
  SetPlanFontStyle(style);
  SetPlanFontSize(size);
  SetPlanFontColour(colour);
  SetPlanFontName(fontName);
  const std::int64_t left = Round(x), y0 = Round(y), w = Round(width), right = left + w;
  // Shrinks to at most half the size; what still does not fit is clipped on the right.
  const std::int64_t lowest = std::max<std::int64_t>(1, std::min(size, Round(static_cast<double>(size) * 0.5)));
  std::int64_t tw = PlanTextWidth(text);
  while (tw > w && size > lowest) {
    SetPlanFontSize(--size);
    tw = PlanTextWidth(text);
  }
  const std::int64_t th = PlanTextHeight(text);
  const std::int64_t top = y0 - th / 2, bottom = top + th;
  const std::int64_t room = std::max<std::int64_t>(0, w - tw);
  // Left-aligned text sits 2 units in, right-aligned text (1) sits 3 from the right edge and
  // centred text (2) sits in the middle; text that does not fit starts at the left edge. Width
  // 100, text 40 and alignment 1 give left + 57.
  std::int64_t at = left + std::min<std::int64_t>(2, room);
  if (tw < w && alignment == 1)
    at = right - tw - std::min<std::int64_t>(3, room);
  else if (tw < w && alignment == 2)
    at = left + (w - tw) / 2;
  c->TextRect(DevRect(left, top, right, bottom), Dev(at), Dev(top), text);
}

void DrawPlanLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  Canvas* c = PlanCanvas();
  if (!c) return;
  c->MoveTo(Dev(x1), Dev(y1));
  c->LineTo(Dev(x2), Dev(y2));
}

void FillPlanRect(int kind, bool isPiece, TDim x1, TDim y1, TDim x2, TDim y2, std::int64_t colour) {
  Canvas* c = PlanCanvas();
  if (!c) return;
  std::int64_t l = x1, t = y1, r = x2, b = y2;
  PlanDevRect(l, t, r, b);
  SetPlanPenColour(colour);
  // A rectangle flattened to zero width or height on the device is drawn as a line in the pen
  // colour.
  if (l == r || t == b) {
    DrawPlanLine(l, t, r, b);
    return;
  }
  // Kinds 4, 7, 5, 2 and 3 get a white fill and are hatched by HatchPlanRect; any other kind is
  // filled with the brush style of its number, clamped to 0 .. 7.
  int pattern = -1;
  switch (kind) {
    case 4: pattern = 0; break;
    case 7: pattern = 1; break;
    case 5: pattern = 2; break;
    case 2: pattern = 3; break;
    case 3: pattern = 4; break;
    default: break;
  }
  const TColor previous = c->Brush.Color;
  if (pattern >= 0)
    SetPlanWhiteBrush();
  else
    SetPlanBrush(OnPaper() ? ColourOrBlack(colour) : colour, static_cast<BrushStyle>(std::clamp(kind, 0, 7)));
  // The PDF page's rectangles come out two units short on the right and bottom.
  const std::int64_t grow = OnPdf() ? 2 : 0;
  c->Rectangle(DevRect(l, t, r + grow, b + grow));
  c->Brush.Color = previous;
  c->Brush.Style = BrushStyle::Solid;
  if (pattern < 0) return;
  bool hatch = true;  // always on the screen
  if (OnPdf())
    hatch = isPiece ? gSysParams.MarkPiecesPdf : gSysParams.MarkRemnantsPdf;
  else if (OnPaper())
    hatch = isPiece ? gSysParams.MarkPiecesPrint : gSysParams.MarkRemnantsPrint;
  if (hatch) HatchPlanRect(l, t, r, b, pattern);
}

void HatchPlanRect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int pattern) {
  const std::int64_t w = x2 - x1, h = y2 - y1;
  if (pattern < 0 || w <= 2 || h <= 2) return;
  // The spacing follows the target width: a width of 2000 gives a line every 20, kept within 3 ..
  // 300.
  const std::int64_t s = std::clamp<std::int64_t>(Round(static_cast<double>(PlanTargetWidth()) / 100), 3, 300);
  if (pattern == 0 || pattern == 1) {  // x + y constant, from the top-left corner
    for (std::int64_t u = s; u < w + h; u += s)
      DrawPlanLine(u > w ? x2 - 1 : x1 + u, u > w ? y1 + u - w : y1, u > h ? x1 + u - h : x1, u > h ? y2 : y1 + u);
  }
  if (pattern == 1 || pattern == 2) {  // x - y constant, from the top-right corner
    for (std::int64_t u = s; u < w + h; u += s)
      DrawPlanLine(u > w ? x1 : x2 - u, u > w ? y1 + u - w : y1, u > h ? x2 + h - u : x2, u > h ? y2 : y1 + u);
  }
  // Parallel lines lie on a grid of the whole target, so neighbouring rectangles line up.
  if (pattern == 3) {
    // With y1 = 45 and s = 20, the first line falls at 60, the next multiple of s below the top
    // edge.
    for (std::int64_t y = (y1 / s) * s + s; y < y2; y += s) DrawPlanLine(x1, y, x2, y);
  }
  if (pattern == 4) {
    for (std::int64_t x = (x1 / s) * s + s; x < x2; x += s) DrawPlanLine(x, y1, x, y2);
  }
}

// This uses the pen and brush already set; on paper the brush style is forced to Solid and its
// colour is kept.
void DrawPieceRect(TDim x1, TDim y1, TDim x2, TDim y2) {
  Canvas* c = PlanCanvas();
  if (!c) return;
  std::int64_t l = x1, t = y1, r = x2, b = y2;
  PlanDevRect(l, t, r, b);
  if (l == r || t == b) {
    DrawPlanLine(l, t, r, b);
    return;
  }
  if (OnPaper()) c->Brush.Style = BrushStyle::Solid;
  const std::int64_t grow = OnPdf() ? 2 : 0;
  c->Rectangle(DevRect(l, t, r + grow, b + grow));
}

void DrawPlanTriangle(BrushStyle style, std::int64_t colour, const std::array<DevPoint, 3>& points) {
  std::vector<std::pair<int, int>> p;
  for (const auto& [x, y] : points) p.emplace_back(Dev(x), Dev(y));
  PolygonWithBrush(style, colour, p);
}

void DrawPlanPolygon8(BrushStyle style, std::int64_t colour, const std::array<DevPoint, 8>& points) {
  std::vector<std::pair<int, int>> p;
  for (const auto& [x, y] : points) p.emplace_back(Dev(x), Dev(y));
  PolygonWithBrush(style, colour, p);
}

void DrawCutEndMark(bool leftEnd, std::int64_t colour, TDim x1, TDim y1, TDim x2, TDim y2) {
  if (!PlanCanvas()) return;
  std::int64_t left = x1, top = y1, right = x2, bottom = y2;
  PlanDevRect(left, top, right, bottom);
  if (left == right || top == bottom) return;
  SetPlanPenColour(colour);
  const std::int64_t h = bottom - top;
  if (leftEnd) {
    // The slant is as wide as the mark is high and stops at the other side: left 100, right 130
    // and height 50 put it at 130.
    const std::int64_t slant = std::min(left + h, right);
    DrawPlanTriangle(BrushStyle::Solid, clWhite, {DevPoint{left, top}, {slant, top}, {left, bottom}});
    DrawPlanLine(slant, top, left, bottom);
    DrawPlanLine(left, bottom, left, top);
  } else {
    const std::int64_t slant = std::max(right - h, left);
    DrawPlanTriangle(BrushStyle::Solid, clWhite, {DevPoint{right, bottom}, {right, top}, {slant, top}});
    DrawPlanLine(right, bottom, right, top);
    DrawPlanLine(slant, top, right, bottom);
  }
}

void FitTextInBox(const std::string& text, bool& placed, int mode, int alignment, std::int64_t x1, std::int64_t y1,
                  std::int64_t x2, std::int64_t y2) {
  Canvas* c = PlanCanvas();
  if (!c) return;
  const std::int64_t bw = x2 - x1, bh = y2 - y1;
  const std::int64_t tw = PlanTextWidth(text), th = PlanTextHeight(text);
  // Mode 0 writes flat, mode 1 turned, and mode 2 flat unless only the turned text fits; when the
  // chosen way does not fit, nothing is drawn and placed keeps the caller's value.
  const bool flatFits = bw >= tw && bh >= th, turnedFits = bw >= th && bh >= tw;
  const bool turned = mode == 1 || (mode == 2 && !flatFits && turnedFits);
  if (turned ? !turnedFits : !flatFits) return;
  // The extent of the text on the device, and the point the text is written from.
  std::int64_t left, top, right, bottom, atX, atY;
  if (!turned) {
    left = x1 + (bw - tw) / 2;
    // Flat text is always centred across; alignment 1 centres it down, 2 sets it on the bottom and
    // any other value at the top. A 100 x 40 box with 60 x 20 text and alignment 1 puts it at x1 +
    // 20, y1 + 10.
    top = alignment == 1 ? y1 + (bh - th) / 2 : alignment == 2 ? y2 - th : y1;
    right = left + tw;
    bottom = top + th;
    atX = left;
    atY = top;
  } else {
    // Reading upwards: the text starts at the bottom and its top faces left.
    left = alignment == 1 ? x1 + (bw - th) / 2 : alignment == 2 ? x2 - th : x1;
    top = y1 + (bh - tw) / 2;
    right = left + th;
    bottom = top + tw;
    atX = left;
    atY = bottom;
  }
  placed = true;
  const TRect box =
      turned ? DevRect(left - 1, top - 2, right + 1, bottom + 1) : DevRect(left - 1, top - 1, right + 2, bottom + 1);
  SetPlanWhiteBrush();
  // On the PDF the box is first cleared by a white rectangle drawn with a white pen.
  if (OnPdf()) {
    const TColor pen = c->Pen.Color;
    c->Pen.Color = clWhite;
    c->Rectangle(box);
    c->Pen.Color = pen;
  }
  if (turned) c->Font.Orientation = 900;
  c->TextRect(box, Dev(atX), Dev(atY), text);
  c->Font.Orientation = 0;
}

void PrintBitmap(Canvas& canvas, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                 const Bitmap& bitmap) {
  if (bitmap.Empty()) return;
  canvas.DrawBitmap(DevRect(x, y, x + width, y + height), bitmap);
}

// --- Clickable items

void StartHitRegions() {
  gGrafic.PlanHitCount = 0;
  // Recording runs only when LabelPrintMode is positive; clearing every Kind marks the table
  // empty, since HitTestPlanItem stops at the first Kind 0.
  gGrafic.HitRecording = gGlobal.LabelPrintMode > 0;
  if (gGrafic.HitRecording)
    for (auto& e : gGrafic.PlanHitRegions) e.Kind = 0;
}

void StopHitRegions() {
  gGrafic.PlanHitCount = 0;
  gGrafic.HitRecording = false;
}

void RecordHitRegion(const TPlanNode& node, TDim x1, TDim y1, TDim x2, TDim y2, std::uint8_t kind) {
  if (!gGrafic.HitRecording) return;
  ++gGrafic.PlanHitCount;
  // PlanHitCount keeps counting past kPlanHitRegionMax, but regions beyond it are dropped.
  if (gGrafic.PlanHitCount > kPlanHitRegionMax) return;
  std::int64_t l = x1, t = y1, r = x2, b = y2;
  PlanDevRect(l, t, r, b);
  auto& e = gGrafic.PlanHitRegions[static_cast<std::size_t>(gGrafic.PlanHitCount - 1)];
  // Regions are stored in device units at the current scale, so a click must be tested in the same
  // units. A piece stores its ItemId and NetW, any other kind NetL and NetW; a kind of 0 would end
  // the search at this region.
  e = PlanHitRegion{l, t, r, b, kind == kHitPiece ? node.ItemId : node.NetL, node.NetW, kind};
}

void HitTestPlanItem(std::int64_t& kind, std::int64_t& id1, std::int64_t& id2, std::int64_t x, std::int64_t y) {
  kind = id1 = id2 = 0;
  if (gGlobal.LabelPrintMode <= 0) return;
  for (const auto& e : gGrafic.PlanHitRegions) {
    // The first region that holds the point, in recording order, wins; the edges count as inside.
    if (e.Kind == 0) return;
    if (e.X1 <= x && x <= e.X2 && e.Y1 <= y && y <= e.Y2) {
      kind = e.Kind;
      id1 = e.Id1;
      id2 = e.Id2;
      return;
    }
  }
}

}  // namespace talvem
