// The texts printed under the cutting plans: the heading of each plan, the
// table of its pieces with its waste shares and totals, the summary of all
// pieces after the last plan, the page numbers and the page breaks.
#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgElenchi.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "printing/TgCode128.h"
#include "printing/TgGrafic.h"

namespace talvem {
namespace {

// Rounds to the nearest integer in the current rounding mode, which by default sends halves to the
// even neighbour, so Round(2.5) is 2 and Round(3.5) is 4.
std::int64_t Round(double x) { return static_cast<std::int64_t>(std::llrint(x)); }

// Drawing to a bitmap takes precedence over the printer; whenever this is false, the page sizes
// below come from the PDF page instead.
bool OnPrinter() { return !gGrafic.DrawToBitmap && gGrafic.DrawToPrinter; }

// The width is in the device units of whichever target is active, so every horizontal measure
// derived from it is in those units too.
std::int64_t PageWidthDev() { return OnPrinter() ? PlanPrinter().PageWidth() : PdfPageWidthDev(); }

// Share of the page (or of a plan's slot) that the texts may fill.
double BottomFactor() { return OnPrinter() ? 0.999 : 0.9655172413793104; }

// On the printer the bottom is its page height times 0.999. For PDF it is the page height in
// points, converted to PDF units, times the PDF factor. With no PDF page the height counts as 0.
std::int64_t FullPageBottom() {
  if (OnPrinter()) return Round(static_cast<double>(PlanPrinter().PageHeight()) * BottomFactor());
  const double points = gGrafic.PlanPdfPage ? gGrafic.PlanPdfPage->PageHeight() : 0;
  return Round(points * PdfUnitsPerPoint() * BottomFactor());
}

// Any positive count of plans per sheet means several plans share a page, and each plan's texts
// then keep to its own slot.
bool SeveralPerPage() { return gGlobal.PlansPerSheetNow > 0; }

// --- Table layout

constexpr int kColumns = 7;  // N, reference, material, pieces, two sizes, notes
using RowCells = std::array<std::string, kColumns>;

// x is the column's left edge and width its share of the text width, both in device units.
struct Column {
  std::int64_t x = 0, width = 0;
  int alignment = 0;  // 0 left, 1 right
  bool shown = true;
};

// The shares fill the text width exactly. For panels, 0.05+0.27+0.15+0.07+0.1+0.1+0.2 = 0.94, plus
// six gaps of 0.01, gives 1.0. For bars, column 5 is hidden, so 0.94 plus five gaps also gives
// 1.0. When both piece sizes are shown, extra moves 5 units from the reference and notes columns
// into the size columns, with a net change of 0.
std::array<Column, kColumns> TableColumns() {
  const std::int64_t w = PageTextWidth();
  const double wd = static_cast<double>(w);
  const std::int64_t extra = gSysParams.PieceSizesShown == 2 ? 5 : 0;
  const bool bars = gGlobal.LinearMode;
  const std::array<std::int64_t, kColumns> widths = {
      Round(wd * 0.05),
      bars ? Round(wd * 0.3) : Round(wd * 0.27) - extra,
      bars ? Round(wd * 0.17) : Round(wd * 0.15),
      bars ? Round(wd * 0.08) : Round(wd * 0.07),
      (bars ? Round(wd * 0.11) : Round(wd * 0.1)) + extra,
      Round(wd * 0.1) + extra,
      (bars ? Round(wd * 0.23) : Round(wd * 0.2)) - extra};
  const std::int64_t gap = Round(wd * 0.01);
  std::array<Column, kColumns> columns;
  std::int64_t x = PageTextLeftMargin();
  for (int i = 0; i < kColumns; ++i) {
    auto& col = columns[static_cast<std::size_t>(i)];
    // The hidden column still gets an x, but x does not advance past it, so the next column starts
    // where it would have.
    col.shown = !(bars && i == 5);
    // The piece count and the two size columns are right aligned; the others are left aligned.
    col.alignment = i >= 3 && i <= 5 ? 1 : 0;
    col.width = widths[static_cast<std::size_t>(i)];
    col.x = x;
    if (col.shown) x += col.width + gap;
  }
  return columns;
}

// This same test is applied to the header, plan rows and unproduced rows, so each size heading
// stays above its own values.
bool SwapSizeColumns() { return gGlobal.PanelMode && (gSysParams.PrintSwapLH || gSysParams.DrawVertical); }

RowCells HeaderCells() {
  std::string material = Translate("Materiale");
  // The pieces not produced lie on no panel.
  if (!gSysParams.SummaryCompact && !gGrafic.PageUnproducedTable) material = gColumns.PanelWord + " : " + material;
  RowCells cells = {Translate("N"),     Translate("Riferimento"), material,         Translate("Pezzi"),
                    GetFirstDimCaptionTr(), GetSecondDimCaptionTr(),  Translate("Note")};
  if (SwapSizeColumns()) std::swap(cells[4], cells[5]);
  return cells;
}

// --- Lines

void BreakPage() {
  // The page number goes onto the page being left before the new one opens. The text restarts at
  // 1/28 of the bottom limit when the orientation is 2, otherwise at 5%; with a limit of 28000
  // that is 1000 or 1400.
  WritePageNumber();
  StartNewPlanPage();
  const double bottom = static_cast<double>(gGrafic.PageBottomLimit);
  gGrafic.PageTextY = gSysParams.PrintSheetOrientation == 2 ? Round(bottom / 28) : Round(bottom * 0.05);
}

// One line across the printable width with its middle one text height below
// the current line; false when the texts of the plan end here.
bool WriteTextLine(const std::string& text, int alignment, int style, std::int64_t size, double lineFactor) {
  // Once the plan's texts are dropped, every later write returns false at once, so callers stop at
  // their next check.
  if (gGrafic.PageTextsDropped) return false;
  SetPlanFontStyle(style);
  SetPlanFontSize(size);
  std::int64_t th = PlanTextHeight(text);
  // The room needed is two text heights, because the line's middle sits one height below
  // PageTextY.
  if (!EnsureRoomOnPage(true, 2 * th)) return false;
  // The font is set again because making room may start a new page, which clears the font cache,
  // and may write a table header in another style.
  SetPlanFontStyle(style);
  SetPlanFontSize(size);
  th = PlanTextHeight(text);
  DrawPlanText(text, alignment, "Arial", 0, size, style, static_cast<double>(PageTextLeftMargin()),
               static_cast<double>(gGrafic.PageTextY + th), static_cast<double>(PageTextWidth()));
  // lineFactor sets the spacing: 1 advances one text height, 2 leaves a blank line's worth below.
  gGrafic.PageTextY += Round(static_cast<double>(th) * lineFactor);
  return true;
}

bool WritePieceTableRow(const RowCells& cells, int style, bool rule) {
  if (gGrafic.PageTextsDropped) return false;
  SetPlanFontStyle(style);
  SetPlanFontSize(8);
  // Rows are measured on the letter N at size 8, so every row gets the same height whatever its
  // cells hold.
  if (!EnsureRoomOnPage(true, 2 * PlanTextHeight("N"))) return false;
  SetPlanFontStyle(style);
  SetPlanFontSize(8);
  const std::int64_t th = PlanTextHeight("N");
  const double middle = static_cast<double>(gGrafic.PageTextY + th);
  const auto columns = TableColumns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Column& col = columns[i];
    if (col.shown)
      DrawPlanText(cells[i], col.alignment, "Arial", 0, 8, style, static_cast<double>(col.x), middle,
                   static_cast<double>(col.width));
  }
  if (rule) {
    SetPlanPenColour(0);
    // The rule falls 1.5 text heights below the row's top, just under its text. The row itself
    // advances only 1.2 heights.
    const std::int64_t y = gGrafic.PageTextY + Round(static_cast<double>(th) * 1.5);
    DrawPlanLine(PageTextLeftMargin(), y, PageTextLeftMargin() + PageTextWidth(), y);
  }
  gGrafic.PageTextY += Round(static_cast<double>(th) * 1.2);
  return true;
}

bool WriteTableHeader() {
  // While this flag is set, a page break inside the header does not write another header. Once
  // PageHeaderWritten is set, later page breaks repeat the header.
  gGrafic.PageHeaderWriting = true;
  const std::string title = Translate(gGrafic.PageUnproducedTable ? "Pezzi NON Prodotti" : "Pezzi prodotti") +
                            BuildOrderHeading() + FormatKerf();
  const bool ok = WriteTextLine(title, 0, 4, 8, 2) && WritePieceTableRow(HeaderCells(), 3, true);
  gGrafic.PageHeaderWriting = false;
  gGrafic.PageHeaderWritten = true;
  return ok;
}

// --- Rows

bool PassesMaterialFilter(const TPlanNode& n) {
  // A filter of 0 lets every material through.
  return gOtzVal.ResultMaterialFilter == 0 || gOtzVal.ResultMaterialFilter == n.MatId;
}

// Equal pieces become one row: the first of them lists the quantity of all
// (Listed), the others are marked -1.
void GroupEqualPieces(bool summary, std::int64_t planKey) {
  // Only this plan's pieces are reset and grouped, and pieces of other plans keep their Listed
  // values. For example, three equal pieces with Qty 2, 3 and 1 give the first piece Listed 6 and
  // the other two -1. The comparison is quadratic in the plan's piece count.
  if (!summary) {
    // The plan's pieces among themselves (only they are listed).
    const std::vector<TPlanNode*> pieces = PlanNodesOf(gListe.PlacedPieceList, planKey);
    for (TPlanNode* n : pieces) n->Listed = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      TPlanNode* n = pieces[i];
      if (n->Listed != 0) continue;
      n->Listed = n->Qty;
      for (std::size_t j = i + 1; j < pieces.size(); ++j) {
        TPlanNode* m = pieces[j];
        if (m->Listed != 0 || m->L != n->L || m->W != n->W || m->ItemId != n->ItemId) continue;
        n->Listed += m->Qty;
        m->Listed = -1;
      }
    }
    return;
  }
  // The summary: the first piece of each size and item (and plan, unless
  // compact) takes the quantity of all.
  const bool samePlan = !gSysParams.SummaryCompact;
  // With a compact summary the plan part of the key is 0, so equal pieces of all plans merge into
  // one row. Every node in the list gets a Listed value, and the first in list order is the one
  // that keeps the total.
  std::map<std::array<std::int64_t, 4>, TPlanNode*> first;
  for (TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next) {
    const auto [it, fresh] = first.try_emplace({n->L, n->W, n->ItemId, samePlan ? n->PlanKey : 0}, n);
    if (fresh) {
      n->Listed = n->Qty;
    } else {
      it->second->Listed += n->Qty;
      n->Listed = -1;
    }
  }
}

RowCells PieceRowCells(const TPlanNode& n, bool summary) {
  RowCells cells;
  cells[0] = FormatInt(n.ItemId);
  cells[1] = GetItemInfo(gListe.PieceItemList, n.ItemId);
  // The notes and the ordered quantity come from gElenchi's current texts rather than from the
  // node.
  const std::string notes = gElenchi.ItemNotesText, ordered = gElenchi.ItemQtyText;
  cells[2] = gSysParams.SummaryCompact ? GetMaterialName(n.MatId)
                                       : FormatInt(n.PlanKey) + " : " + GetMaterialName(n.MatId);
  std::string quantity = FormatInt(n.Listed);
  if (!summary) {
    const std::int64_t count = gGrafic.RenderRepeatCount;
    // Repeated plans multiply the count: Listed 4 with three equal plans shows "4x3=12".
    if (count > 1) quantity += "x" + FormatInt(count) + "=" + FormatInt(n.Listed * count);
    quantity = JoinWithSep(quantity, "/", ordered);
  }
  cells[3] = quantity;
  const bool rotated = IsPieceRotated(&n);
  cells[4] = FormatPieceDim(cells[1], rotated, true, gSysParams.PieceSizesShown, n.NetL);
  cells[5] = FormatPieceDim(cells[1], rotated, false, gSysParams.PieceSizesShown, n.NetW);
  cells[6] = notes;
  if (SwapSizeColumns()) std::swap(cells[4], cells[5]);
  // This comes after the column swap, so a rotated piece's sizes are handled on top of that swap.
  SwapIfRotated(&n, cells[4], cells[5]);
  return cells;
}

// Plan mode: the plan's rows, last in list order first (they were packed as
// fields, each new row in front).
bool WritePlanRows(const TPlanNode& plan) {
  // Each row is prepended as fields, so the rows are unpacked in reverse list order. Only the rows
  // that head a group, those with Listed above 0, are packed.
  std::string packed;
  for (const TPlanNode* n : PlanNodesOf(gListe.PlacedPieceList, plan.PlanKey)) {
    if (n->Listed <= 0 || !PassesMaterialFilter(*n)) continue;
    std::string row;
    for (const auto& cell : PieceRowCells(*n, false)) row += MakeField(cell);
    packed = row + packed;
  }
  std::vector<RowCells> rows;
  // Every pass takes seven fields, one per column, until the packed text is used up.
  while (!packed.empty()) {
    RowCells cells;
    for (auto& cell : cells) cell = TakeField(packed);
    rows.push_back(cells);
  }
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!WritePieceTableRow(rows[i], 0, gGlobal.PlanPrtSeparator || i + 1 == rows.size())) return false;
  return true;
}

// Summary mode: the rows by item id; the rule closes the row of the last
// node in list order that lists pieces.
bool WriteSummaryRows() {
  // The last node is picked in list order before the sort below.
  const TPlanNode* last = nullptr;
  for (const TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next)
    if (n->Listed > 0 && PassesMaterialFilter(*n)) last = n;
  std::vector<const TPlanNode*> rows;
  for (const TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next)
    if (n->ItemId >= 1 && n->Listed > 0 && PassesMaterialFilter(*n)) rows.push_back(n);
  // A stable sort keeps list order among rows with the same item id.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TPlanNode* a, const TPlanNode* b) { return a->ItemId < b->ItemId; });
  for (const TPlanNode* n : rows)
    if (!WritePieceTableRow(PieceRowCells(*n, true), 0, gGlobal.PlanPrtSeparator || n == last)) return false;
  return true;
}

// --- The plan's own lines

std::string PlanPrefix() {
  std::string prefix = FormatInt(gGlobal.PlanPrintSeq) + " - ";
  // The order heading goes into the prefix only when several plans share a page or only the plan
  // is printed. Otherwise it appears in the table title instead.
  if (SeveralPerPage() || gGlobal.PlanPrtOnlyPlan) prefix += BuildOrderHeading();
  return prefix + " " + FormatKerf();
}

std::string MarginsText(const TPlanNode& plan) {
  // With no trims the heading gets no margins part at all.
  if (HasNoTrims()) return {};
  const auto& p = gSysParams;
  std::string text = " (" + Translate("Margini") + ":";
  // With trims on all four sides, each pair is shown as first|second, and only when either value
  // of the pair is above 0. Otherwise only the right and bottom trims are shown.
  if (p.FourSideTrims) {
    if (p.StockTrimLeft > 0 || p.StockTrimRight > 0)
      text += " L=" + FormatDim(p.StockTrimLeft) + "|" + FormatDim(p.StockTrimRight);
    if (p.StockTrimTop > 0 || p.StockTrimBottom > 0)
      text += " H=" + FormatDim(p.StockTrimTop) + "|" + FormatDim(p.StockTrimBottom);
  } else {
    if (p.StockTrimRight > 0) text += " L=" + FormatDim(p.StockTrimRight);
    if (p.StockTrimBottom > 0) text += " H=" + FormatDim(p.StockTrimBottom);
  }
  return text + TranslatePadded("dim. nette") + FormatSize(plan.NetL, plan.NetW) + ") ";
}

std::string PlanHeading(const TPlanNode& plan, const std::string& prefix) {
  const auto& p = gSysParams;
  // The printed panel size is the gross size: the net size plus the trims on both sides. A net
  // length of 2780 with trims of 10 and 10 prints as 2800.
  return prefix + gColumns.PanelWord + " " + gGrafic.RenderTitle + "  -  " + gGrafic.PanelReference + "  -  " +
         FormatSize(plan.NetL + p.StockTrimLeft + p.StockTrimRight, plan.NetW + p.StockTrimTop + p.StockTrimBottom) +
         MarginsText(plan) + "  -  " + GetMaterialName(plan.MatId);
}

// A list's area on the plan and its share of the panel, rounded; the share is
// added to the total.
std::string WasteShare(TPlanNode* list, const TPlanNode& plan, double& total) {
  // A key of 0 or less stands for every plan.
  std::int64_t area = plan.PlanKey <= 0 ? SumPlanArea(list, plan.PlanKey) : 0;
  // For a single plan the area is the sum of NetL times NetW times Qty over that plan's nodes in
  // the list.
  if (plan.PlanKey > 0)
    for (const TPlanNode* n : PlanNodesOf(list, plan.PlanKey)) area += n->NetL * n->NetW * n->Qty;
  const double panel = static_cast<double>(plan.NetL) * static_cast<double>(plan.NetW);
  // A panel area of 0 gives 0 percent instead of dividing. Otherwise, an area of 50000 on a
  // 1000000 panel gives 5.
  double percent = panel != 0 ? static_cast<double>(area) * 100 / panel : 0;
  const std::string text =
      FormatArea(area) + " " + GetAreaUnitName() + "   " + RoundAndFormatNum(percent, false, 10) + "%";
  // The total adds the unrounded share, so the printed total may differ slightly from the sum of
  // the printed shares.
  total += percent;
  return text;
}

std::string WasteLine(const TPlanNode& plan, const std::string& prefix) {
  double total = 0;
  std::string text = prefix + Translate("Parziali: ");
  // The cuts in both modes: the total is every part of the plan but its pieces.
  text += Translate("Tagli") + " " + WasteShare(gListe.CutList, plan, total) + ";   ";
  text += Translate("Resti") + " " + WasteShare(gListe.FreePanelList, plan, total) + ";   ";
  text += Translate("Sfridi") + " " + WasteShare(gListe.ScrapList, plan, total) + ";   ";
  return text + Translate("Totale") + " " + FormatNum(10, false, total) + "%";
}

bool WriteIfNotBlank(const std::string& text, double lineFactor) {
  // A blank text counts as written and lets the caller go on.
  return IsBlank(text) || WriteTextLine(text, 0, 0, 8, lineFactor);
}

}  // namespace

// The margin is 6% of the page width on each side, so a 10000-wide page has a margin of 600 and
// text 8800 wide.
std::int64_t PageTextLeftMargin() { return Round(static_cast<double>(PageWidthDev()) * 0.06); }

std::int64_t PageTextWidth() { return PageWidthDev() - 2 * PageTextLeftMargin(); }

void StartNewPlanPage() {
  if (OnPrinter()) {
    // A printer that refuses a new page ends the printing with an exception.
    if (!PlanPrinter().NewPage()) throw std::runtime_error("no new page");
  } else {
    // The PDF page is passed whether the orientation setting is 1.
    AddPlanPdfPage(gSysParams.PrintSheetOrientation == 1);
  }
  SetPlanPenColour(0);
  // A new page starts with pen colour 0 and an empty font cache, so fonts must be set again before
  // measuring.
  ResetPlanFontCache();
}

void WritePageNumber() {
  // Bitmaps get no page numbers, and there is nothing to draw on without a canvas.
  if (gGrafic.DrawToBitmap || !PlanCanvas()) return;
  ++gGlobal.PlanPrintPageNo;
  const std::string text = "- " + FormatInt(gGlobal.PlanPrintPageNo) + " -";
  SetPlanFontStyle(0);
  SetPlanFontSize(7);
  const std::int64_t th = PlanTextHeight(text);
  // When the top margin is smaller than the text, the number goes two text heights down so that it
  // stays on the page.
  const std::int64_t y = gGlobal.PlanPageTopMargin < th ? 2 * th : gGlobal.PlanPageTopMargin;
  DrawPlanText(text, 2, "Arial", 0, 7, 0, 1, static_cast<double>(y), static_cast<double>(gGrafic.PlanSlotWidth));
}

bool EnsureRoomOnPage(bool repeatHeader, std::int64_t height) {
  auto& g = gGrafic;
  if (g.PageTextsDropped) return false;
  // The test is against the bottom limit set by WritePlanTexts or WriteUnproducedPieces.
  if (g.PageTextY + height <= g.PageBottomLimit) return true;
  // When only the plan is printed, a plan's texts that do not fit are dropped rather than
  // continued on a new page. The flag makes every later write of this plan fail.
  if (!g.PageSummaryMode && gGlobal.PlanPrtOnlyPlan) {
    g.PageTextsDropped = true;
    return false;
  }
  BreakPage();
  // The header is repeated only after it has been written in full, and its result becomes this
  // call's result.
  if (repeatHeader && gGrafic.PageHeaderWritten && !gGrafic.PageHeaderWriting) return WriteTableHeader();
  return true;
}

void WritePlanTexts(bool summary) {
  auto& g = gGrafic;
  if (g.DrawToBitmap || !PlanCanvas()) return;
  g.PageSummaryMode = summary;
  // The per-plan flags are reset here because they carry over from the previous plan or summary.
  g.PageTextsDropped = false;
  g.PageHeaderWritten = g.PageHeaderWriting = false;
  g.PageUnproducedTable = false;
  const TPlanNode* plan = g.RenderPlan;
  std::string prefix;
  if (!summary) {
    if (!plan) return;
    const bool several = SeveralPerPage();
    // The texts start where the plan's drawing ends, at the device y of its width.
    g.PageTextY = PlanDevY(plan->W);
    // With several plans a page, the texts of a plan stay within its slot.
    g.PageBottomLimit = several
                            ? Round(static_cast<double>(g.PlanSlotHeight) * BottomFactor()) + gGlobal.PlanPageOffsetY
                            : FullPageBottom();
    // The sequence number advances before the prefix is built, so the prefix shows this plan's
    // number.
    ++gGlobal.PlanPrintSeq;
    prefix = PlanPrefix();
    // With several plans a page, the texts use size 7 with single spacing; otherwise size 9 with
    // double spacing.
    const std::int64_t size = several ? 7 : 9;
    const double factor = several ? 1 : 2;
    g.PanelReference = GetItemInfo(gListe.PanelItemList, plan->ItemId);
    if (!WriteTextLine(PlanHeading(*plan, prefix), 2, 1, size, factor)) return;
    const std::int64_t count = g.RenderRepeatCount;
    // The count line also appears for a single plan when equal plans are being grouped.
    if (count > 1 || (count == 1 && gGlobal.GroupEqualPlansNow)) {
      const std::string line = "N. " + FormatInt(count) + "   " +
                               (count > 1 ? gColumns.PanelWordPlural : gColumns.PanelWord) +
                               TranslatePadded(" con lo stesso piano di taglio");
      if (!WriteTextLine(line, 0, 1, size, factor)) return;
    }
    // A shared page or a plan-only print ends after the heading lines, with no table.
    if (several || gGlobal.PlanPrtOnlyPlan) return;
  } else {
    g.PageBottomLimit = FullPageBottom();
    const double limit = static_cast<double>(g.PageBottomLimit);
    // The summary moves down by 1/20 of the limit. With a limit of 20000 that is 1000, and it
    // breaks to a new page if the option is set or if y is already past 15000.
    g.PageTextY += Round(limit / 20);
    if (gSysParams.SummaryNewPage || Round(limit * 0.75) < g.PageTextY)
      BreakPage();
    else if (!EnsureRoomOnPage(false, Round(limit / 20)))
      return;
  }

  if (!WriteTableHeader()) return;
  // Key 0 is passed in summary mode, where the grouping ignores the key and covers the whole list.
  GroupEqualPieces(summary, plan && !summary ? plan->PlanKey : 0);
  if (!(summary ? WriteSummaryRows() : WritePlanRows(*plan))) return;
  if (!summary) {
    // A "." line in style 4 spaces the table from the waste line.
    if (!WriteTextLine(".", 0, 4, 8, 1)) return;
    if (!WriteTextLine(WasteLine(*plan, prefix), 0, 0, 8, 1.5)) return;
  }
  if (!WriteIfNotBlank(gTotalsTexts.PlanPrintTotalsText, 1.5)) return;
  if (summary) {
    // The totals of the pieces listed, not of those ordered.
    if (!WriteIfNotBlank(g.ProducedTotalsText, 2)) return;
    // The figures of the "Totali" tab, when it has some, with what they leave out.
    const std::string& shown = gTotalsTexts.PlanPrintUsedText;
    // PlanPrintUsedText is used when it is not empty; otherwise the line is built from the used
    // panel list.
    const std::string used = !shown.empty() ? shown
                                            : gColumns.PanelWordPlural + Translate(" utilizzati: ") +
                                                  FormatInt(SumQuantityExceptTwins(gListe.UsedPanelList)) +
                                                  "   -   " + FormatAreaWithUnit(SumGrossArea(gListe.UsedPanelList));
    if (!WriteTextLine(used, 0, 0, 8, 2)) return;
  }
  // The barcode follows only when every earlier line was written, since any failed write returns
  // first.
  if (!summary && gGlobal.PlanPrtBarcode) WritePlanBarcode();
}

void WriteUnproducedPieces() {
  auto& g = gGrafic;
  if (g.DrawToBitmap || !PlanCanvas() || g.UnproducedRows.empty()) return;
  // Summary mode makes a lack of room break the page instead of dropping the table.
  g.PageSummaryMode = true;
  g.PageTextsDropped = false;
  g.PageHeaderWritten = g.PageHeaderWriting = false;
  g.PageUnproducedTable = true;
  g.PageBottomLimit = FullPageBottom();
  const double limit = static_cast<double>(g.PageBottomLimit);
  g.PageTextY += Round(limit / 20);
  // Unlike the summary, this table has no new-page option, so only the 75% test forces the break.
  if (Round(limit * 0.75) < g.PageTextY)
    BreakPage();
  else if (!EnsureRoomOnPage(false, Round(limit / 20)))
    return;
  if (!WriteTableHeader()) return;
  for (std::size_t i = 0; i < g.UnproducedRows.size(); ++i) {
    // The stored row is copied so that swapping the size columns leaves UnproducedRows unchanged.
    RowCells cells = g.UnproducedRows[i];
    if (SwapSizeColumns()) std::swap(cells[4], cells[5]);
    if (!WritePieceTableRow(cells, 0, gGlobal.PlanPrtSeparator || i + 1 == g.UnproducedRows.size())) return;
  }
  WriteIfNotBlank(g.UnproducedTotalsText, 2);
}

}  // namespace talvem
