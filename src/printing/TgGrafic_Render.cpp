// The cutting-plan renderer: one plan of the solution, with its stock,
// remnants, scrap, pieces and cuts and their labels, on the preview bitmap or
// on a printed or PDF page, where it also keeps the document and the place of
// each plan on its page.
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgElenchi.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "printing/TgCode128.h"
#include "printing/TgGrafic.h"
#include "printing/TgOutputRun.h"

namespace talvem {
namespace {

constexpr std::int64_t kRed = RGBColor(255, 0, 0);
constexpr std::int64_t kGreen = RGBColor(0, 255, 0);
constexpr std::int64_t kBlue = RGBColor(0, 0, 255);
constexpr std::int64_t kSilver = RGBColor(192, 192, 192);

std::int64_t Round(double x) { return static_cast<std::int64_t>(std::llrint(x)); }

// The low bound wins when the high one is below it.
std::int64_t ClampTo(std::int64_t v, std::int64_t low, std::int64_t high) { return std::max(low, std::min(v, high)); }

bool OnPdf() { return !gGrafic.DrawToBitmap && !gGrafic.DrawToPrinter; }
bool OnPrinter() { return !gGrafic.DrawToBitmap && gGrafic.DrawToPrinter; }

struct DevBox {
  std::int64_t l, t, r, b;
};

DevBox ToDev(TDim x1, TDim y1, TDim x2, TDim y2) {
  std::int64_t l = x1, t = y1, r = x2, b = y2;
  PlanDevRect(l, t, r, b);
  return {l, t, r, b};
}

// The plan lists are drawn turned with "Disegno in Verticale" and turned back
// however the drawing ends.
class TurnedPlans {
 public:
  TurnedPlans() { TransposePlans(); }
  ~TurnedPlans() { TransposePlans(); }
  TurnedPlans(const TurnedPlans&) = delete;
  TurnedPlans& operator=(const TurnedPlans&) = delete;
};

// The screen drawing never takes the page offset of a print run.
class ScreenOffset {
 public:
  explicit ScreenOffset(bool onScreen) : onScreen_(onScreen), saved_(gGlobal.PlanPageOffsetY) {
    if (onScreen_) gGlobal.PlanPageOffsetY = 0;
  }
  ~ScreenOffset() {
    if (onScreen_) gGlobal.PlanPageOffsetY = saved_;
    gGrafic.RenderPlan = nullptr;
  }
  ScreenOffset(const ScreenOffset&) = delete;
  ScreenOffset& operator=(const ScreenOffset&) = delete;

 private:
  bool onScreen_;
  std::int64_t saved_;
};

bool OfPlan(const TPlanNode& n, const TPlanNode& plan) { return n.PlanKey == plan.PlanKey; }

// --- Drawn length

void SetDrawnLength(const TPlanNode& plan) {
  auto& g = gGrafic;
  g.DrawnL = plan.L;
  g.DrawnNetL = plan.NetL;
  // A single, long and narrow panel mostly left over is drawn only as far as it is used.
  if (!gGlobal.PanelMode || gOtzVal.PlanCount != 1 || plan.NetL <= 0) return;
  const double planArea = static_cast<double>(plan.NetL) * static_cast<double>(plan.NetW);
  if (static_cast<double>(SumMaterialArea(gListe.OrderPieceList, plan.MatId)) >= 0.8 * planArea) return;
  const std::int64_t extent = std::max({MaxExtentOfMaterial(gListe.PlacedPieceList, plan.MatId),
                                        MaxExtentOfMaterial(gListe.CutList, plan.MatId),
                                        MaxExtentOfMaterial(gListe.ScrapList, plan.MatId)});
  const double netL = static_cast<double>(plan.NetL);
  if (static_cast<double>(extent) / netL >= 0.8 || static_cast<double>(plan.NetW) / netL >= 0.5) return;
  // Never longer than the panel itself.
  g.DrawnL = std::min(plan.L, extent + std::max(plan.W, Round(static_cast<double>(plan.L) * 0.1)));
  g.DrawnNetL = g.DrawnL - (plan.L - plan.NetL);
}

// --- Document and scale

void BeginPlanDocument() {
  auto& g = gGrafic;
  g.UncodedPlanBarcodes.clear();
  const int orientation = gSysParams.PrintSheetOrientation;
  if (OnPrinter()) {
    PrinterDevice& printer = PlanPrinter();
    g.PrinterOrientationBack = -1;
    if (orientation == 1 && !printer.Landscape()) {
      printer.SetLandscape(true);
      g.PrinterOrientationBack = 0;
    } else if (orientation == 2 && printer.Landscape()) {
      printer.SetLandscape(false);
      g.PrinterOrientationBack = 1;
    }
    if (!printer.BeginDoc(Translate("Stampa Piano di Taglio"))) throw std::runtime_error("print job refused");
    gGlobal.PlanPageTopMargin = Round(static_cast<double>(printer.PageHeight()) * 0.03);
  } else {
    g.PlanPdfFailed = false;
    if (orientation == 1 && g.PlanPdfPage) g.PlanPdfPage->SetLandscape(true);
    gGlobal.PlanPageTopMargin = Round(static_cast<double>(PdfPageHeightDev()) * 0.03);
  }
}

void SetPlanScale(double width, double usableHeight, double fullHeight, TDim tw, TDim th) {
  auto& g = gGrafic;
  const std::int64_t perSheet = gGlobal.PlansPerSheetNow;
  g.PlanScaleX = width / static_cast<double>(tw);
  if (gGlobal.LinearMode) {
    // A bar is drawn a fifteenth as high as it is long, whatever its section.
    g.PlanScaleY = (static_cast<double>(tw) * g.PlanScaleX + 1) / (15 * static_cast<double>(th));
    if (gSysParams.PrintSheetOrientation != 2 && perSheet > 5)
      g.PlanScaleY *= (10 - static_cast<double>(perSheet)) / 10 + 0.3;
  } else {
    g.PlanScaleY = usableHeight / static_cast<double>(th);
    if (perSheet > 2) g.PlanScaleY *= (10 - static_cast<double>(perSheet)) / 10 + 0.24;
    g.PlanScaleX = g.PlanScaleY = std::min(g.PlanScaleX, g.PlanScaleY);
  }
  if (width >= fullHeight) {
    g.PxPerMmX = width / 297;
    g.PxPerMmY = fullHeight / 210;
  } else {
    g.PxPerMmX = width / 210;
    g.PxPerMmY = fullHeight / 297;
  }
}

// Arial 8, black, on a clear white brush; the cache says so.
void SetStartFont() {
  Canvas* c = PlanCanvas();
  if (!c) return;
  std::int64_t size = 8;
  if (OnPrinter()) size = std::max<std::int64_t>(1, 8 + gSysParams.PrinterFontDelta);
  if (OnPdf()) size = std::max<std::int64_t>(1, 8 + gSysParams.PrinterFontDelta / 2);
  c->Font.Name = "Arial";
  c->Font.Size = static_cast<int>(std::min<std::int64_t>(size, 10000));
  c->Font.Bold = c->Font.Italic = c->Font.Underline = false;
  c->Font.Color = clBlack;
  c->Font.Orientation = 0;
  gGrafic.PlanFontName = "Arial";
  gGrafic.PlanFontSizeNow = 8;
  gGrafic.PlanFontStyleNow = 0;
  gGrafic.PlanFontColourNow = 0;
  SetPlanBrush(clWhite, BrushStyle::Clear);
  SetPlanPenWidth(1);
  SetPlanPenColour(0);
}

// --- Labels

std::int64_t LabelStartSize() { return gSysParams.PlanFontSize - (OnPdf() ? 2 : 0); }

// A blank text has nothing to show and counts as placed.
void FitLabel(const std::string& text, bool& placed, int mode, int alignment, std::int64_t x1, std::int64_t y1,
              std::int64_t x2, std::int64_t y2) {
  if (IsBlank(text)) {
    placed = true;
    return;
  }
  FitTextInBox(text, placed, mode, alignment, x1, y1, x2, y2);
}

struct SideLabels {
  bool all = false;
  bool someSize = false;
};

// The length along the bottom edge, the width turned along the right edge and
// the label along the top edge, each at the largest size that fits its band.
SideLabels DrawSideLabels(const TPlanNode& n, const std::string& reference, const std::string& label, DevBox box) {
  box.t += 1;
  box.r -= 1;
  box.b -= 1;
  const bool rotated = IsPieceRotated(&n);
  const int mode = gSysParams.PieceSizesShown;
  const std::string lengthText = FormatPieceDim(reference, rotated, true, mode, n.NetL);
  const std::string widthText = FormatPieceDim(reference, rotated, false, mode, n.NetW);
  const bool wide = n.NetW > n.NetL;
  const std::int64_t middle = (box.t + box.b) / 2;
  bool lengthDone = false, widthDone = false, labelDone = false;
  // A band keeps the thickness its text was placed at; the others follow the size being tried.
  std::int64_t lengthBand = -1, widthBand = -1, labelBand = -1;
  for (std::int64_t size = LabelStartSize(); size >= 1 && !(lengthDone && widthDone && labelDone); --size) {
    SetPlanFontSize(size);
    const std::int64_t th = PlanTextHeight("0");
    const std::int64_t lb = lengthBand >= 0 ? lengthBand : th;
    const std::int64_t wb = widthBand >= 0 ? widthBand : th;
    const std::int64_t tb = labelBand >= 0 ? labelBand : th;
    DevBox lengthBox, widthBox, labelBox;
    if (wide) {
      lengthBox = {box.l, box.b - lb, box.r, box.b};
      labelBox = {box.l, box.t, box.r, box.t + tb};
      widthBox = {box.r - wb, box.t + tb, box.r, box.b - lb};
    } else {
      widthBox = {box.r - wb, box.t, box.r, box.b};
      lengthBox = {box.l, box.b - lb, box.r - wb, box.b};
      labelBox = {box.l, box.t, box.r - wb, box.t + tb};
    }
    if (!lengthDone) {
      FitTextInBox(lengthText, lengthDone, 0, 1, lengthBox.l, lengthBox.t, lengthBox.r, lengthBox.b);
      if (lengthDone) lengthBand = th;
    }
    if (!widthDone) {
      FitTextInBox(widthText, widthDone, 1, 1, widthBox.l, widthBox.t, widthBox.r, widthBox.b);
      if (widthDone) widthBand = th;
    }
    // The label's band must end above the middle of the piece.
    if (!labelDone && labelBox.b < middle) {
      FitLabel(label, labelDone, 2, 1, labelBox.l, labelBox.t, labelBox.r, labelBox.b);
      if (labelDone) labelBand = th;
    }
  }
  return {lengthDone && widthDone && labelDone, lengthDone || widthDone};
}

// The label of the panel ("P"), a remnant ("R"), a scrap ("S") or a piece (its
// reference) with its sizes, at the largest size that fits the item's box.
void DrawItemLabel(const TPlanNode& n, const std::string& text, bool isPiece, TDim h, TDim length) {
  std::string label = text;
  std::string extra;
  if (isPiece) {
    if (gGlobal.PlanPrtCodes) extra = FormatInt(n.ItemId);
    if (gGlobal.PlanPrtNotes) extra = JoinWithBlank(extra, GetItemNotes(gListe.PieceItemList, n.ItemId));
    if (!gGlobal.PlanPrtRefs) label.clear();
  }
  const DevBox box = ToDev(n.X + 1, h - n.Y - 1, n.X + length - 1, h - n.Y - n.NetW + 1);
  SideLabels side;
  if (isPiece && gGlobal.PanelMode && gSysParams.PrintSizesOnSides) {
    side = DrawSideLabels(n, text, JoinWithSep(label, "-", extra), box);
    if (side.all) return;
  }
  SetPlanWhiteBrush();
  const std::string sizeText =
      isPiece ? FormatPieceSize(text, IsPieceRotated(&n), gSysParams.PieceSizesShown, n.NetL, n.NetW)
              : FormatSize(n.NetL, n.NetW);
  const std::string first = JoinWithSep(extra, "-", label);
  const std::string single = JoinWithSep(extra, " - ", sizeText);
  bool placed = false;
  for (std::int64_t size = LabelStartSize(); size >= 1 && !placed; --size) {
    SetPlanFontSize(size);
    const std::int64_t tw = std::max(PlanTextWidth(first), PlanTextWidth(sizeText));
    const std::int64_t th = PlanTextHeight(first) + PlanTextHeight(sizeText);
    if (!IsBlank(first) && box.b - box.t >= th && box.r - box.l >= tw) {
      const std::int64_t middle = (box.t + box.b) / 2;
      FitTextInBox(first, placed, 0, 2, box.l, box.t, box.r, middle);
      FitTextInBox(sizeText, placed, 0, 0, box.l, middle, box.r, box.b);
    } else {
      FitTextInBox(single, placed, 2, 1, box.l, box.t, box.r, box.b);
    }
    if (side.someSize) break;  // the sizes stand on the sides already: one try
  }
}

// Two red zig-zag lines with a white band between them across the right end
// of an item drawn shorter than it is.
void DrawBreakMark(const TPlanNode& n, TDim h, TDim length) {
  Canvas* c = PlanCanvas();
  if (!c || length >= n.NetL) return;
  const DevBox box = ToDev(n.X + 1, h - n.Y - 1, n.X + length - 1, h - n.Y - n.NetW + 1);
  const std::int64_t middle = (box.t + box.b) / 2;
  std::int64_t u = 0;
  for (int i = 7; i <= 20; ++i) {
    u = Round(static_cast<double>(box.r) / (10.0 * i));
    if (box.r - box.l < 5 * u) u = Round(static_cast<double>(box.r - box.l) / i);
    if (middle - 2 * u > box.t && middle + 2 * u < box.b) break;
  }
  const double ud = static_cast<double>(u);
  const auto zigzag = [&](std::int64_t shift) {
    const double r = static_cast<double>(box.r + shift);
    return std::array<DevPoint, 4>{DevPoint{Round(r - 2 * ud), box.t}, {Round(r - 3.5 * ud), middle - 2 * u},
                                   {Round(r - 2.5 * ud), middle + 2 * u}, {Round(r - 5 * ud), box.b}};
  };
  const auto left = zigzag(0), right = zigzag(u);
  const TColor pen = c->Pen.Color;
  c->Pen.Color = clWhite;
  DrawPlanPolygon8(BrushStyle::Solid, clWhite,
                   {left[0], left[1], left[2], left[3], right[3], right[2], right[1], right[0]});
  c->Pen.Color = pen;
  SetPlanPenColour(kRed);
  for (const auto* line : {&left, &right})
    for (std::size_t i = 0; i + 1 < line->size(); ++i)
      DrawPlanLine((*line)[i].first, (*line)[i].second, (*line)[i + 1].first, (*line)[i + 1].second);
  SetPlanPenColour(0);
}

// The sequence number of a cut beside it, measured from the plan's net width.
void DrawCutNumber(const TPlanNode& cut, const TPlanNode& plan) {
  const TDim netW = plan.NetW, drawnNetL = gGrafic.DrawnNetL;
  const std::int64_t a = Round(static_cast<double>(netW) * 0.03);
  const std::int64_t b = Round(static_cast<double>(drawnNetL) * 0.03);
  TDim x1, y1, x2, y2;
  if (cut.NetL > cut.NetW) {
    x1 = cut.X + 1;
    x2 = cut.X + cut.NetL - 1;
    y1 = ClampTo(netW + a - cut.Y, 1, netW);
    y2 = std::max<TDim>(1, y1 - 2 * a + 1);
  } else {
    x1 = std::max<TDim>(1, cut.X - b - 1);
    x2 = ClampTo(x1 + 2 * b, 1, drawnNetL);
    y1 = netW - cut.Y - 1;
    y2 = netW - cut.Y - cut.NetW + 1;
  }
  const DevBox box = ToDev(x1, y1, x2, y2);
  const std::string text = std::to_string(cut.Colour);
  bool placed = false;
  for (std::int64_t size = gSysParams.PlanFontSize + (OnPdf() ? 3 : 5); size >= 1 && !placed; --size) {
    SetPlanFontSize(size);
    FitTextInBox(text, placed, 0, 1, box.l, box.t, box.r, box.b);
  }
}

// --- The drawing

void DrawPlanItems(const TPlanNode& plan, bool remnants, bool pieces, bool cuts, bool texts, bool colours) {
  auto& g = gGrafic;
  const TDim h = plan.W;
  FillPlanRect(4, false, plan.X, h - plan.Y, plan.X + g.DrawnNetL, h - plan.Y - plan.NetW, kSilver);
  if (!remnants && !pieces && texts) DrawItemLabel(plan, "P", false, h, g.DrawnNetL);
  if (!remnants) DrawBreakMark(plan, h, g.DrawnNetL);

  if (remnants) {
    SetPlanPenColour(0);
    for (const TPlanNode* n : PlanNodesOf(gListe.FreePanelList, plan.PlanKey)) {
      if (!OfPlan(*n, plan) || n->X >= g.DrawnNetL) continue;
      const TDim length = std::min(n->NetL, g.DrawnNetL - n->X);
      FillPlanRect(4, false, n->X, h - n->Y, n->X + length, h - n->Y - n->NetW, kSilver);
      RecordHitRegion(*n, n->X, h - n->Y, n->X + length, h - n->Y - n->NetW, kHitRemnant);
      if (texts) DrawItemLabel(*n, "R", false, h, length);
      DrawBreakMark(*n, h, length);
    }
    SetPlanPenColour(0);
    for (const TPlanNode* n : PlanNodesOf(gListe.ScrapList, plan.PlanKey)) {
      if (!OfPlan(*n, plan)) continue;
      // Scrap reaching the end of the panel runs to its edge.
      const TDim length = n->X + n->L >= plan.NetL ? plan.NetL - n->X : n->NetL;
      const TDim width = n->Y + n->W >= plan.NetW ? plan.NetW - n->Y : n->NetW;
      FillPlanRect(7, false, n->X, h - n->Y, n->X + length, h - n->Y - width, kBlue);
      RecordHitRegion(*n, n->X, h - n->Y, n->X + length, h - n->Y - width, kHitScrap);
      if (texts) DrawItemLabel(*n, "S", false, h, n->NetL);
    }
  }

  if (pieces) {
    SetPlanPenColour(0);
    const bool cutEnds = gGlobal.LinearMode && gSysParams.EdgeBanding;
    for (const TPlanNode* n : PlanNodesOf(gListe.PlacedPieceList, plan.PlanKey)) {
      if (!OfPlan(*n, plan)) continue;
      const TDim x1 = n->X, y1 = h - n->Y, x2 = n->X + n->NetL, y2 = h - n->Y - n->NetW;
      SetPlanWhiteBrush();
      DrawPieceRect(x1, y1, x2, y2);
      RecordHitRegion(*n, x1, y1, x2, y2, kHitPiece);
      const bool coloured = n->Colour > 10;
      if (colours && coloured) {
        const int kind = n->Colour == GetColourRGB(15) ? 2 : n->Colour == GetColourRGB(16) ? 3 : 5;
        FillPlanRect(kind, true, x1, y1, x2, y2, n->Colour);
        SetPlanPenColour(0);
      }
      const std::string reference = GetPieceRefWithEdges(n);
      if (cutEnds) {
        bool left = false, right = false;
        DecodeCutCode(reference, left, right);
        const std::int64_t colour = coloured ? n->Colour : 0;
        if (left) DrawCutEndMark(true, colour, x1, y1, x2, y2);
        if (right) DrawCutEndMark(false, colour, x1, y1, x2, y2);
        SetPlanPenColour(0);
      }
      if (texts) DrawItemLabel(*n, reference, true, h, n->NetL);
    }
  }

  const bool numbering = IsCutNumbering() && gMainCaptions.ShowCutNumbers && cuts;
  g.CutColourByNumber = numbering && colours;
  g.ShowCutNumbersNow = numbering;
  if (!cuts) return;
  // Cuts across the whole panel go over the partial ones.
  for (int pass = 1; pass <= 2; ++pass) {
    for (const TPlanNode* n : PlanNodesOf(gListe.CutList, plan.PlanKey)) {
      if (!OfPlan(*n, plan)) continue;
      const bool partial = n->L < plan.NetL && n->W < plan.NetW;
      if (partial != (pass == 1)) continue;
      std::int64_t colour = gGlobal.PanelMode ? kGreen : kRed;
      if (partial) colour = g.CutColourByNumber ? GetPlanColour(n->Colour) : kRed;
      FillPlanRect(0, false, n->X, h - n->Y, n->X + n->NetL, h - n->Y - n->NetW, colour);
    }
  }
  SetPlanPenColour(0);
  if (g.ShowCutNumbersNow)
    for (const TPlanNode* n : PlanNodesOf(gListe.CutList, plan.PlanKey)) DrawCutNumber(*n, plan);
}

// The material's photo in the strip left of the plan, as large as fits with
// its proportions. A missing or unreadable photo is skipped silently.
void DrawMaterialPhoto(const TPlanNode& plan) {
  auto& g = gGrafic;
  const std::string material = GetMaterialName(plan.MatId);
  if (IsBlank(material) || g.PlanSlotHeight == 0) return;
  const std::string path = MaterialPhotoPath(material);
  if (!fs::FileExists(path)) return;
  Canvas* canvas = PlanCanvas();
  if (!canvas) return;
  Bitmap photo;
  const std::string ext = UpperText(GetExtNoDot(path));
  // The program's own file, named after the material in its pictures folder.
  if (!ReadImageFile(path, ext == "PNG" ? "PNG" : "JPEG", photo)) return;
  const TDim strip = g.PhotoStripWidth;
  struct RestoreStrip {
    TDim& width;
    TDim value;
    ~RestoreStrip() { width = value; }
  } restore{g.PhotoStripWidth, strip};
  g.PhotoStripWidth = 0;
  const TDim h = plan.W;
  std::int64_t x1 = 1, y1 = h - plan.Y - plan.NetW, x2 = strip + 1, y2 = h - plan.Y;
  PlanDevRect(x1, y1, x2, y2);
  const double bw = static_cast<double>(x2 - x1), bh = static_cast<double>(y2 - y1);
  const double factor = std::min((bw - 3) / photo.Width, (bh - 3) / photo.Height);
  if (factor <= 0) return;
  const auto w = static_cast<std::int64_t>(Round(photo.Width * factor));
  const auto ht = static_cast<std::int64_t>(Round(photo.Height * factor));
  const std::int64_t left = x1 + (x2 - x1 - w) / 2, top = y1 + (y2 - y1 - ht) / 2;
  PrintBitmap(*canvas, left, top, w, ht, photo);
}

// After the plan's texts: the next plan's place on this page or the next, or
// the end of the document.
void FinishPlanOnPaper() {
  auto& g = gGrafic;
  if (!g.PlanDocLast) {
    if (gGlobal.PlansPerSheetNow > 0 && gGlobal.PlansOnPage < gGlobal.PlansPerSheetNow) {
      ++gGlobal.PlansOnPage;
      gGlobal.PlanPageOffsetY += g.PlanSlotHeight;
    } else {
      WritePageNumber();
      StartNewPlanPage();
      gGlobal.PlansOnPage = 0;
      gGlobal.PlanPageOffsetY = gGlobal.PlanPageTopMargin;
    }
    return;
  }
  if (gGlobal.PrintPieceSummaryNow) WritePlanTexts(true);
  WriteUnproducedPieces();
  WritePageNumber();
  if (OnPrinter()) {
    if (!PlanPrinter().EndDoc()) throw std::runtime_error("print job not ended");
    if (g.PrinterOrientationBack >= 0) PlanPrinter().SetLandscape(g.PrinterOrientationBack == 1);
    g.PrinterOrientationBack = -1;
  }
  ReportUncodedPlanBarcodes();
}

}  // namespace

void RenderCutPlan(const std::string& title, const TPlanNode* plan, bool toBitmap, std::int64_t areaWidth,
                   std::int64_t areaHeight, bool toPdf, bool remnants, bool pieces, bool cuts, bool texts,
                   bool colours, bool photo, std::int64_t repeatCount) {
  TurnedPlans turned;
  SetPlanTarget(toBitmap, toPdf);
  if (areaWidth < 30 || areaHeight < 10 || !plan) return;
  auto& g = gGrafic;
  // Past the first plan of a document there is nothing to draw on once its
  // print job has ended (aborted after an error) or there is no PDF page.
  if (!toBitmap && !g.PlanDocFirst && !PlanCanvas()) return;
  if (!toBitmap && toPdf && !g.PlanPdfPage) return;
  ScreenOffset offset(toBitmap);
  if (gSysParams.PlanFontSize < 3) gSysParams.PlanFontSize = 6;
  g.RenderPlan = plan;
  g.RenderTitle = title;
  g.RenderRepeatCount = repeatCount;
  SetDrawnLength(*plan);

  try {
    if (!toBitmap && g.PlanDocFirst) BeginPlanDocument();
    if (gGlobal.PlanPageOffsetY == 0 && gGlobal.PlanPageTopMargin > 0 && !toBitmap)
      gGlobal.PlanPageOffsetY = gGlobal.PlanPageTopMargin;
    g.PhotoStripWidth = gGlobal.MaterialPhotos && photo ? g.DrawnL / 10 : 0;
    const TDim m = std::max(g.DrawnL / (toBitmap ? 300 : 25), plan->W / (toBitmap ? 300 : 25));
    g.PlanOffsetX = g.PlanOffsetY = m;
    const TDim tw = g.DrawnL + 2 * m + g.PhotoStripWidth;
    const TDim th = plan->W + 2 * m;
    if (tw <= 0 || th <= 0) return;  // a plan without size has nothing to show
    const std::int64_t perSheet = gGlobal.PlansPerSheetNow;
    if (toBitmap) {
      const double w = static_cast<double>(areaWidth), hgt = static_cast<double>(areaHeight);
      SetPlanScale(w, hgt, hgt, tw, th);
      CreatePlanBitmap(Round(static_cast<double>(tw) * g.PlanScaleX + 1),
                       Round(static_cast<double>(th) * g.PlanScaleY + 1));
      g.PlanSlotHeight = areaHeight;
      g.PlanSlotWidth = areaWidth;
    } else {
      const double pageW = static_cast<double>(PlanTargetWidth()), pageH = static_cast<double>(PlanTargetHeight());
      const double share = perSheet > 0 ? 0.84 / static_cast<double>(perSheet + 1)
                                        : (gGlobal.PlanPrtOnlyPlan ? 0.9 : 0.6);
      SetPlanScale(pageW, pageH * share, pageH, tw, th);
      g.PlanSlotHeight = perSheet > 0 ? Round(pageH / static_cast<double>(perSheet + 1)) : Round(pageH * 0.9);
      g.PlanSlotWidth = Round(pageW * 0.96);
      // Photo and plan centred across the page.
      g.PlanOffsetX = Round(((pageW - static_cast<double>(g.DrawnL + g.PhotoStripWidth) * g.PlanScaleX) / 2) /
                            g.PlanScaleX);
    }
    SetStartFont();
    if (gGlobal.MaterialPhotos && photo && g.PhotoStripWidth > 10) DrawMaterialPhoto(*plan);
    DrawPlanItems(*plan, remnants, pieces, cuts, texts, colours);
    if (toBitmap) return;
    WritePlanTexts(false);
    FinishPlanOnPaper();
  } catch (const std::exception&) {
    if (OnPrinter()) {
      if (PlanPrinter().Printing()) PlanPrinter().Abort();
      g.PrinterOrientationBack = -1;
    } else if (OnPdf()) {
      g.PlanPdfFailed = true;
    }
    ReportOutputFailed("Durante la stampa 1", OnPrinter() ? &PlanPrinter() : nullptr);
  }
}

}  // namespace talvem
