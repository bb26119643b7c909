#pragma once
// The drawing layer of the cutting plans. Every plan is drawn through these
// operations on one of three targets: the preview bitmap PlanBitmap, the
// printer, or the current page PlanPdfPage of the PDF document of plans. They
// turn plan coordinates (internal length units) into device units of the
// target and hide what differs between the targets: font sizes, colours and
// the small corrections of PDF pages. The layer also keeps the clickable
// rectangles of the plan view in label mode.
//
// Plan coordinates are TDim values; device values are std::int64_t like the
// rest of the plan code; colours are Windows RGB values, a negative colour
// meaning black where the operation says so.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/TgGlobal_Types.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TPlanNode;

// Kinds of a clickable item.
inline constexpr std::uint8_t kHitPiece = 1, kHitRemnant = 2, kHitScrap = 3;
inline constexpr int kPlanHitRegionMax = 300;

struct PlanHitRegion {
  std::int64_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // device units of PlanBitmap, X1 <= X2, Y1 <= Y2
  std::int64_t Id1 = 0;  // item id of a piece; net length of a remnant or scrap
  std::int64_t Id2 = 0;  // net width
  std::uint8_t Kind = 0;  // kHitPiece, kHitRemnant, kHitScrap; 0 free entry
};

struct TgGraficState {
  // The target: PlanBitmap, the printer, or else the current PDF page.
  bool DrawToBitmap = false;
  bool DrawToPrinter = false;
  // Made anew at the size of each plan drawn on the screen; kept for the caller to show.
  std::unique_ptr<ImageSurface> PlanBitmap;
  // The PDF document of the plans: made and saved by the caller, pages added by the renderer.
  std::unique_ptr<PdfDocument> PlanPdfDoc;
  PdfPage* PlanPdfPage = nullptr;
  // Set by the caller around a series of plans: the plan is the first / last of the document.
  bool PlanDocFirst = false;
  bool PlanDocLast = false;
  // Set when drawing on the PDF failed; the caller then does not save.
  bool PlanPdfFailed = false;

  double PlanScaleX = 1;  // device units per internal length unit
  double PlanScaleY = 1;
  TDim PlanOffsetX = 0;  // margins of the plan in its area, internal units
  TDim PlanOffsetY = 0;
  TDim PhotoStripWidth = 0;  // strip left of the plan for the material photo, internal units
  std::int64_t PlanSlotWidth = 0;  // device area of one plan
  std::int64_t PlanSlotHeight = 0;

  // The font last set on the target; a setter that repeats it does nothing.
  std::string PlanFontName;
  std::int64_t PlanFontSizeNow = 0;
  std::int64_t PlanFontStyleNow = 0;
  std::int64_t PlanFontColourNow = -1;

  std::array<PlanHitRegion, kPlanHitRegionMax> PlanHitRegions{};
  std::int64_t PlanHitCount = 0;
  bool HitRecording = false;

  // The plan being drawn, as the renderer leaves it for the page texts and
  // the barcode (the node only while RenderCutPlan runs).
  const TPlanNode* RenderPlan = nullptr;
  std::string RenderTitle;
  std::int64_t RenderRepeatCount = 0;
  TDim DrawnL = 0;     // the length drawn, shorter than the plan's when it is cropped
  TDim DrawnNetL = 0;
  double PxPerMmX = 0;  // device units per millimetre of an A4 sheet on the target
  double PxPerMmY = 0;
  std::string PanelReference;  // reference of the plan's stock item
  // The plans of the document on paper whose barcode could not be made.
  std::vector<std::string> UncodedPlanBarcodes;
  bool CutColourByNumber = false;
  bool ShowCutNumbersNow = false;
  // The printer's orientation to put back when the print job ends: -1 none,
  // 0 portrait, 1 landscape.
  int PrinterOrientationBack = -1;

  // The texts under the plans: where the next line goes, where the page (or
  // the plan's slot) ends, which texts are being written.
  std::int64_t PageTextY = 0;
  std::int64_t PageBottomLimit = 0;
  bool PageSummaryMode = false;
  bool PageTextsDropped = false;  // only the drawings are printed and the page is full
  // The table header goes again on a new page once it has been written for
  // these texts, and never from inside its own writing.
  bool PageHeaderWritten = false;
  bool PageHeaderWriting = false;
  // The table being written is the one of the pieces not produced.
  bool PageUnproducedTable = false;

  // Set by the caller before a document of all the plans, as the result
  // views list them: the totals line of the pieces produced, printed under
  // the summary, and the pieces not produced (number, reference, material,
  // pieces, the two sizes, notes) with their totals line, printed after the
  // last plan whenever there are any.
  std::string ProducedTotalsText;
  std::vector<std::array<std::string, 7>> UnproducedRows;
  std::string UnproducedTotalsText;

  // While a PlanNodeIndex is open: the nodes of each plan in each list asked
  // for (by the list's first node), made on the first request.
  int PlanIndexDepth = 0;
  std::unordered_map<const TPlanNode*, std::unordered_map<std::int64_t, std::vector<TPlanNode*>>> PlanIndex;
};
TALVEM_UNIT_STATE(TgGraficState, gGrafic);

// --- The nodes of a plan

// The nodes of the plan in a list of gListe (pieces, cuts, remnants, scraps),
// in list order.
std::vector<TPlanNode*> PlanNodesOf(TPlanNode* list, std::int64_t planKey);
// An output of many plans holds one for its length: each list is then walked
// once for all the plans instead of once for each. The lists must not change
// meanwhile (the nodes' values may).
class PlanNodeIndex {
 public:
  PlanNodeIndex() { ++gGrafic.PlanIndexDepth; }
  ~PlanNodeIndex() {
    if (--gGrafic.PlanIndexDepth == 0) gGrafic.PlanIndex.clear();
  }
  PlanNodeIndex(const PlanNodeIndex&) = delete;
  PlanNodeIndex& operator=(const PlanNodeIndex&) = delete;
};

// --- Targets

// DrawToBitmap := toBitmap; DrawToPrinter := not toPdf.
void SetPlanTarget(bool toBitmap, bool toPdf);
// The program's printer (the installed devices' printer).
PrinterDevice& PlanPrinter();
// The canvas of the current target; none when the target has nothing to draw
// on (no bitmap, no print job, no PDF page). Every operation below then does nothing.
Canvas* PlanCanvas();
// Width and height of the whole target in device units: the bitmap, the
// printer's page, or the PDF page (PdfPageWidthDev / PdfPageHeightDev).
std::int64_t PlanTargetWidth();
std::int64_t PlanTargetHeight();
// Frees PlanBitmap and makes it anew, white, at that size.
void CreatePlanBitmap(std::int64_t width, std::int64_t height);

// PdfScaleFactor, or 1.332 when it is below 0.01.
double PdfUnitsPerPoint();
// Round(page size in points x PdfScaleFactor) of PlanPdfPage; 0 without a page.
std::int64_t PdfPageWidthDev();
std::int64_t PdfPageHeightDev();
// A new PlanPdfDoc with its first page as PlanPdfPage.
void CreatePlanPdfDoc();
// A page added at the end of PlanPdfDoc becomes PlanPdfPage, landscape when asked.
void AddPlanPdfPage(bool landscape);
// Saves PlanPdfDoc (temporary file, then renamed); false when there is none or the write failed.
bool SavePlanPdfDoc(const FilePath& path);
void FreePlanPdfDoc();

// --- Coordinates

std::int64_t PlanDevX(TDim x);
std::int64_t PlanDevY(TDim y);
// Converts the four values and orders them so that x1 <= x2 and y1 <= y2.
void PlanDevRect(std::int64_t& x1, std::int64_t& y1, std::int64_t& x2, std::int64_t& y2);

// --- Font, pen and brush

void SetPlanFontName(const std::string& name);
// Bitmap: max(1, Round(points x PreviewZoom x PreviewFontScale)); printer:
// max(1, points + PrinterFontDelta); PDF: max(1, points + PrinterFontDelta div 2).
void SetPlanFontSize(std::int64_t points);
// 0 plain, 1 bold, 2 italic, 3 bold italic, 4 underlined (clamped).
void SetPlanFontStyle(std::int64_t style);
void SetPlanFontColour(std::int64_t colour);
// After a page change, which starts with the device's font: the next setters all apply.
void ResetPlanFontCache();
std::int64_t PlanTextWidth(const std::string& text);
std::int64_t PlanTextHeight(const std::string& text);

// On the printer and on PDF pages through ColourOrBlack.
void SetPlanPenColour(std::int64_t colour);
void SetPlanPenWidth(std::int64_t width);
void SetPlanBrush(std::int64_t colour, BrushStyle style);
void SetPlanWhiteBrush();
// The colour itself when the colour option of the output is on
// (MarkColoursPrint on the printer, MarkColoursPdf otherwise), else black.
std::int64_t ColourOrBlack(std::int64_t colour);

// --- Drawing (device units unless the arguments are plan coordinates)

// One line of text with its middle at y, in a box from x of the given width,
// shrunk up to half its size to fit and clipped to the box. Alignment 0 left,
// 1 right, 2 centred.
void DrawPlanText(const std::string& text, int alignment, const std::string& fontName, std::int64_t colour,
                  std::int64_t size, std::int64_t style, double x, double y, double width);
void DrawPlanLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
// A rectangle in plan coordinates, filled, or white and hatched by its kind:
// 4 diagonals, 7 cross diagonals, 5 the other diagonals, 2 horizontal lines,
// 3 vertical lines; 0, 1 and 6 are brush styles (solid, clear, cross) without hatch.
void FillPlanRect(int kind, bool isPiece, TDim x1, TDim y1, TDim x2, TDim y2, std::int64_t colour);
// Hatch lines with the pen inside a device rectangle (x1 <= x2, y1 <= y2):
// pattern 0 one family of diagonals, 2 the other, 1 both, 3 horizontal, 4 vertical.
void HatchPlanRect(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int pattern);
// The rectangle of a placed piece (plan coordinates), with the current pen and a solid brush.
void DrawPieceRect(TDim x1, TDim y1, TDim x2, TDim y2);
using DevPoint = std::pair<std::int64_t, std::int64_t>;
// Filled polygons with the current pen; the brush colour comes back and its style becomes solid.
void DrawPlanTriangle(BrushStyle style, std::int64_t colour, const std::array<DevPoint, 3>& points);
void DrawPlanPolygon8(BrushStyle style, std::int64_t colour, const std::array<DevPoint, 8>& points);
// The 45-degree end of a bar piece at its left or right end (plan coordinates).
void DrawCutEndMark(bool leftEnd, std::int64_t colour, TDim x1, TDim y1, TDim x2, TDim y2);
// Writes the text in the device box when it fits with the current font:
// mode 0 horizontal, 1 turned by 90 degrees, 2 whichever fits (horizontal
// first); alignment 0 start, 1 centre, 2 end. Sets placed when written and
// leaves it alone otherwise, so that a caller can retry at a smaller size.
void FitTextInBox(const std::string& text, bool& placed, int mode, int alignment, std::int64_t x1, std::int64_t y1,
                  std::int64_t x2, std::int64_t y2);
// The bitmap stretched into the device rectangle.
void PrintBitmap(Canvas& canvas, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                 const Bitmap& bitmap);

// --- Clickable items of the plan view (label mode)

// Starts recording when LabelPrintMode is above 0, clearing the table.
void StartHitRegions();
// Stops recording; the table stays for the hit tests.
void StopHitRegions();
// Records the item's rectangle (plan coordinates) while recording; items past
// the 300th are counted but not kept.
void RecordHitRegion(const TPlanNode& node, TDim x1, TDim y1, TDim x2, TDim y2, std::uint8_t kind);
// The first recorded item under the device point of PlanBitmap: its kind and
// ids, all 0 when none or when LabelPrintMode is not above 0.
void HitTestPlanItem(std::int64_t& kind, std::int64_t& id1, std::int64_t& id2, std::int64_t x, std::int64_t y);

// --- Cutting plans

// Draws one cutting plan: plan is the stock node of the plan as
// FindStockOfPlan gives it (the node itself, which "Disegno in Verticale"
// turns with the lists). On PlanBitmap, made at the size the area needs (an
// area below 30 x 10 draws nothing), or on paper: the current PDF page when
// toPdf, else the printer. On paper the plan takes its place on the page
// (PlansPerSheetNow + 1 plans a page), its texts follow it, and the document
// begins with the plan marked PlanDocFirst and ends with PlanDocLast (the
// printer's job; on PDF the caller saves PlanPdfDoc unless PlanPdfFailed).
// The flags are the view options "Resti", "Pezzi", "Tagli", "Scritte",
// "Colori", "Foto"; repeatCount is how many identical plans it stands for.
void RenderCutPlan(const std::string& title, const TPlanNode* plan, bool toBitmap, std::int64_t areaWidth,
                   std::int64_t areaHeight, bool toPdf, bool remnants, bool pieces, bool cuts, bool texts,
                   bool colours, bool photo, std::int64_t repeatCount);

// --- Page texts (paper only)

// Under the plan being drawn (summary false): its heading, the number of
// identical plans and, with one plan a page, the table of its pieces, its
// waste shares, the totals and its barcode. After the last plan (summary
// true): the table of all pieces and the totals of the solution.
void WritePlanTexts(bool summary);
// After the last plan (and its summary): the table of the pieces not
// produced and their totals, when the caller gave any (UnproducedRows).
void WriteUnproducedPieces();
// "- n -" at the top of the page being finished.
void WritePageNumber();
// Makes room for height device units below the current line: when the page
// (or the plan's slot) has none, a new page begins, its texts starting near
// its top, with the table header again when asked. False when nothing more
// may be written for the plan: only the drawings are printed and the page is full.
bool EnsureRoomOnPage(bool repeatHeader, std::int64_t height);
// A new page of the document: the printer's next page, or a PDF page added
// (landscape with orientation "Orizzontale"); pen black, font cache reset.
void StartNewPlanPage();
// Layout of the page texts, device units of the page.
std::int64_t PageTextLeftMargin();
std::int64_t PageTextWidth();

}  // namespace talvem
