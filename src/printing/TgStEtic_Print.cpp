// The label print run: copies per row, labels placed cell by cell from the
// first free cell of a partly used sheet, new pages, pauses to load paper,
// the page outline and the cut lines; and the counter of labels and pages.
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/Ui.h"
#include "printing/TgAStGrf.h"
#include "printing/TgOutputRun.h"
#include "printing/TgStEtic.h"

namespace talvem {
namespace {

// The sheet's height: at most 1 mm means the A4 proportion of its width.
double PageHeightOf(const TLabelLayout& t) {
  return t.PageHeight <= 1 ? RoundToIntSaturated(t.PageWidth * 297 / 210) : t.PageHeight;
}

bool GuidesApply() { return gStEtic.LabelPreviewMode || gStEtic.Options.GuidesOnPrinter; }

// The window's label font on the target, and the cache that goes with it.
void SetRunFont() {
  auto& s = gStEtic;
  Canvas* c = s.Target;
  if (!c) return;
  c->Font.Name = kLabelWindowFontName;
  c->Font.Size = kLabelWindowFontSize;
  c->Font.Bold = c->Font.Italic = c->Font.Underline = false;
  c->Font.Color = clBlack;
  s.CacheFontName = kLabelWindowFontName;
  s.CacheFontSize = kLabelWindowFontSize;
  s.CacheFontStyle = 0;
  s.CacheFontColour = clBlack;
  c->Brush = BrushSpec{clWhite, BrushStyle::Clear};
}

void FontBlack() {
  if (gStEtic.Target) gStEtic.Target->Font.Color = clBlack;
  gStEtic.CacheFontColour = clBlack;
}

struct BusyCursor {
  BusyCursor() { ui::Current().SetBusyCursor(true); }
  ~BusyCursor() { ui::Current().SetBusyCursor(false); }
};

bool GroupBeforeCounting() {
  const TLabelLayout& t = gStEtic.Layout;
  return t.SkipDuplicates && t.CopiesPerPiece && !gStEtic.LabelDataGrouped;
}

// The labels a sheet holds; a sheet without columns has one.
long long LabelsPerPage(const TLabelLayout& t) { return static_cast<long long>(std::max(t.LabelColumns, 1)) * t.LabelRows; }

// The cells along one side of the sheet (at most kLabelMaxPerSide, as the
// guides) whose label lies off the page: it starts past the page's end, or
// ends before the page's start. Numbered from 1, runs written "a-b".
std::string CellsOffThePage(int count, double offset, double pitch, double firstMargin, double nextMargin,
                            double extent) {
  std::string text;
  int runStart = 0, runEnd = 0;
  const auto close = [&] {
    if (runStart == 0) return;
    if (!text.empty()) text += ", ";
    text += std::to_string(runStart);
    if (runEnd > runStart) text += "-" + std::to_string(runEnd);
    runStart = 0;
  };
  for (int i = 0; i < std::min(count, kLabelMaxPerSide); ++i) {
    const double margin = i == 0 ? firstMargin : nextMargin;
    const double start = offset + (i == 0 ? 0 : i * pitch) + margin;
    const double end = start - margin + pitch;
    const bool off = !std::isfinite(start) || !std::isfinite(end) || start >= extent || (start < 0 && end <= 0);
    if (off && runStart != 0 && runEnd == i) {
      runEnd = i + 1;
    } else if (off) {
      close();
      runStart = runEnd = i + 1;
    }
  }
  close();
  return text;
}

// What keeps the layout from placing its labels on the sheet, or nothing.
std::string LabelLayoutProblem() {
  const TLabelLayout& t = gStEtic.Layout;
  if (t.LabelRows < 1) return Translate("Nessuna etichetta sulla pagina: indicare almeno una riga di etichette");
  const std::string cols = CellsOffThePage(std::max(t.LabelColumns, 1), t.PageLeftOffset, t.LabelWidth,
                                           t.FirstLeftMargin, t.NextLeftMargin, t.PageWidth);
  const std::string rows = CellsOffThePage(t.LabelRows, t.PageTopOffset, t.LabelHeight, t.FirstTopMargin,
                                           t.NextTopMargin, PageHeightOf(t));
  if (cols.empty() && rows.empty()) return {};
  std::string text = Translate("Etichette fuori dalla pagina, per margini o misure maggiori della pagina") + ":";
  if (!cols.empty()) text += "\n" + Translate("Colonne") + " " + cols;
  if (!rows.empty()) text += "\n" + Translate("Righe") + " " + rows;
  return text;
}

// The sheets a run takes: the first one holds what the used labels leave.
int LabelRunPages() {
  auto& s = gStEtic;
  const TLabelLayout& t = s.Layout;
  if (GroupBeforeCounting()) GroupEqualSizes();
  const int copies = DivideLabelCopies(std::clamp(t.CopyCount, -kLabelMaxCopies, kLabelMaxCopies));
  long long labels = 0;
  for (int row = 1; row < s.StringGrid3.RowCount(); ++row) labels += std::max(LabelCopiesOfRow(row, copies), 0);
  const long long perPage = std::max(LabelsPerPage(t), 1LL);
  const long long used = s.Options.FirstSheetPartUsed && s.Options.UsedLabels > 0 ? s.Options.UsedLabels : 0;
  const long long room = std::max(perPage - used, 0LL);
  long long pages = 1;
  if (labels > room) pages += (labels - room + perPage - 1) / perPage;
  return static_cast<int>(std::min<long long>(pages, std::numeric_limits<int>::max()));
}

// The next page of the run: on the printer, or the next picture of the
// preview. False when there is none.
bool StartNextLabelPage(int& previewPage) {
  auto& s = gStEtic;
  // The page before is done; a Stop ends the run before the next one.
  if (!StepOutputRun()) return false;
  if (s.LabelPreviewMode) {
    Canvas* next = s.Preview ? s.Preview->PageCanvas(++previewPage) : nullptr;
    if (!next) return false;
    s.Target = next;
  } else {
    PrinterDevice& printer = CurrentDrawTargets().Printer();
    if (!printer.NewPage() || !printer.GetCanvas()) return false;
    s.Target = printer.GetCanvas();
  }
  // A new page starts with the default font and brush.
  SetRunFont();
  s.CacheFontStyle = 0;
  s.CacheFontColour = INT64_MIN;
  if (s.LabelPreviewMode) {
    DrawLabelGuides();
    FontBlack();
    return true;
  }
  ++s.PrintedSheets;
  if (s.Options.PauseOn && s.PrintedSheets >= s.Options.PauseSheets) {
    ShowMsgTr("Pausa inserimento fogli");
    s.PrintedSheets = 0;
    // Stop pressed during the pause ends the run before this page is drawn.
    if (!OutputRunGoesOn()) return false;
  }
  if (s.Options.GuidesOnPrinter && (s.Options.ShowLabelCuts || s.Options.ShowPageSize)) {
    DrawLabelGuides();
    FontBlack();
  }
  return true;
}

}  // namespace

int DivideLabelCopies(int n) {
  const TLabelLayout& t = gStEtic.Layout;
  if (!t.DivideCopies) return n;
  if (t.DivideOnlyIfGreater && n < RoundToIntSaturated(t.CopyDivisor)) return n;
  if (t.CopyDivisor == 0) return 0;
  const double q = n / t.CopyDivisor;
  // A tiny divisor would ask for more copies than any run prints.
  return static_cast<int>(ClampToInt64(t.DivideRoundUp ? q + 0.49999 : q, -kLabelMaxCopies, kLabelMaxCopies));
}

int LabelCopiesOfRow(int row, int copies) {
  const auto& s = gStEtic;
  if (!s.Layout.CopiesPerPiece) return copies;
  const GridData& g = s.StringGrid3;
  const std::int64_t n = row >= 0 && row < g.RowCount() ? ParseIntQuiet(g.Cell(kLabelColPieces, row)) : 0;
  if (s.Layout.SkipDuplicates) return DivideLabelCopies(n >= 1 ? 1 : 0);
  return DivideLabelCopies(static_cast<int>(std::clamp<std::int64_t>(n, -kLabelMaxCopies, kLabelMaxCopies)));
}

void DrawLabelGuides() {
  auto& s = gStEtic;
  const TLabelLayout& t = s.Layout;
  Canvas* c = s.Target;
  if (c && s.Options.ShowPageSize && GuidesApply()) {
    const int w = LabelLengthX(t.PageWidth), h = LabelLengthY(PageHeightOf(t));
    c->Pen = PenSpec{clGray, 1};
    c->Brush = BrushSpec{clWhite, BrushStyle::Clear};
    c->Rectangle(TRect{0, 0, w, h});
    if (s.LabelPreviewMode) {
      c->Brush = BrushSpec{clBlack, BrushStyle::Solid};
      c->FillRect(TRect{w, 6, w + 6, h + 6});
      c->FillRect(TRect{6, h, w + 6, h + 6});
      c->Brush = BrushSpec{clWhite, BrushStyle::Clear};
    }
  }
  s.DrawErrorMark = true;
  if (c && s.Options.ShowLabelCuts && GuidesApply()) {
    const long long a = LabelLengthX(t.PageLeftOffset), b = LabelLengthY(t.PageTopOffset);
    const long long w = LabelLengthX(t.LabelWidth), h = LabelLengthY(t.LabelHeight);
    const long long pageW = LabelLengthX(t.PageWidth), pageH = LabelLengthY(PageHeightOf(t));
    // The lines stop with the first one past the page (it closes the labels
    // that stick out, on the page's edge), whatever the counts and sizes:
    // nothing is drawn past the page.
    const auto within = [](long long origin, long long pitch, int count, long long extent) {
      int n = 0;
      while (n < std::min(count, kLabelMaxPerSide)) {
        const long long at = origin + n * pitch;
        if (at < 0 || at > extent) break;
        ++n;
      }
      return n;
    };
    const int cols = within(a, w, t.LabelColumns, pageW), rows = within(b, h, t.LabelRows, pageH);
    const bool onPage = a >= 0 && a <= pageW && b >= 0 && b <= pageH;
    const auto x = [&](long long v) { return static_cast<int>(std::clamp<long long>(v, 0, pageW)); };
    const auto y = [&](long long v) { return static_cast<int>(std::clamp<long long>(v, 0, pageH)); };
    c->Pen = PenSpec{clGreen, 1};
    for (int col = 0; onPage && col <= cols; ++col) {
      c->MoveTo(x(a + col * w), y(b));
      c->LineTo(x(a + col * w), y(b + rows * h));
    }
    for (int row = 0; onPage && row <= rows; ++row) {
      c->MoveTo(x(a), y(b + row * h));
      c->LineTo(x(a + cols * w), y(b + row * h));
    }
  }
  if (c) c->Pen = PenSpec{clBlack, 1};
}

void PrepareLabelPreviewBitmap() {
  auto& s = gStEtic;
  if (!s.Preview) return;
  const int pages = std::min(LabelRunPages(), kLabelMaxPreviewPages);
  const TLabelLayout& t = s.Layout;
  const int screen = std::min(s.Preview->ScreenWidth() > 0 ? s.Preview->ScreenWidth() : 1024, 1024);
  int b = RoundToIntSaturated(screen * 0.92 * t.PageWidth / 210);
  int h = t.PageHeight <= 1 ? RoundToIntSaturated(b * 297.0 / 210)
                            : RoundToIntSaturated(SafeDiv(b * t.PageHeight, t.PageWidth));
  if (h == 0) h = b;
  // A sheet many times the screen is previewed smaller (the scale follows
  // the picture's width), so that its picture stays of a size one can make.
  const double side = std::max(std::fabs(static_cast<double>(b)), std::fabs(static_cast<double>(h)));
  const double most = std::floor(kMaxPreviewSide / 1.02);  // the picture is 2 % larger
  if (side > most) {
    b = static_cast<int>(std::floor(b * most / side));
    h = static_cast<int>(std::floor(h * most / side));
  }
  s.Preview->Create(std::max(1, RoundToIntSaturated(b * 1.02)), std::max(1, RoundToIntSaturated(h * 1.02)), pages);
}

bool PrintLabelPages() {
  auto& s = gStEtic;
  TLabelLayout& t = s.Layout;
  s.PreviewStopped = false;
  s.PrintedSheets = 0;
  s.UncodedLabels.clear();
  s.LastUncodedRow = 0;
  s.UncodedRowStart = 0;
  const BusyCursor busy;
  try {
    int position = s.Options.FirstSheetPartUsed && s.Options.UsedLabels > 0 ? s.Options.UsedLabels : 0;
    const int copies = DivideLabelCopies(std::clamp(t.CopyCount, -kLabelMaxCopies, kLabelMaxCopies));
    SetLabelScale();
    SetRunFont();
    DrawLabelGuides();
    FontBlack();
    if (GroupBeforeCounting()) GroupEqualSizes();
    const long long perPage = LabelsPerPage(t);
    const int lastRow = s.StringGrid3.RowCount() - 1;
    // The generated barcodes of the labels the run draws, made at once.
    const long long drawn = s.LabelPreviewMode && s.Preview
                                ? static_cast<long long>(s.Preview->PageCount()) * std::max(perPage, 1LL)
                                : std::numeric_limits<long long>::max();
    PrepareGeneratedBarcodes(copies, drawn);
    const struct FreeBarcodes {
      ~FreeBarcodes() { FreeGeneratedBarcodes(); }
    } freeBarcodes;
    int previewPage = 0;
    for (int row = 1; row <= lastRow && !s.PreviewStopped; ++row) {
      const int rowCopies = LabelCopiesOfRow(row, copies);
      s.LabelRowCopies = rowCopies;
      for (int j = 1; j <= rowCopies && !s.PreviewStopped; ++j) {
        s.LabelCopyNumber = j;
        if (position < perPage) {
          ++position;
        } else if (!StartNextLabelPage(previewPage)) {
          if (!s.LabelPreviewMode || OutputRunStopped()) return false;
          // The preview has no page for the rest.
          s.PreviewStopped = true;
          break;
        } else {
          position = 1;
        }
        SetLabelOrigin(position);
        DrawLabel(row, j);
      }
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool PrintLabels(bool preview) {
  auto& s = gStEtic;
  s.LabelPreviewMode = preview;
  // A layout that leaves labels out is named before anything is drawn.
  const std::string problem = LabelLayoutProblem();
  if (!problem.empty()) {
    ShowError(problem);
    return false;
  }
  if (preview) {
    if (!s.Preview) return false;
    PrepareLabelPreviewBitmap();
    s.Target = s.Preview->PageCanvas(0);
    if (!s.Target) return false;
    OutputRun run("Anteprima", "Pag.", s.Preview->PageCount());
    const bool ok = PrintLabelPages();
    s.Target = nullptr;
    s.Preview->Finish();
    run.Close();
    // A stopped preview is not shown.
    if (run.Stopped()) {
      ReportOutputStopped(TOutputKind::Preview);
      return false;
    }
    ReportUncodedLabels();
    const int runPages = LabelRunPages();
    if (ok && runPages > kLabelMaxPreviewPages)
      ShowWarning(Translate("L'anteprima mostra solo le prime pagine") + ": " + std::to_string(kLabelMaxPreviewPages) +
                  " / " + std::to_string(runPages));
    return ok;
  }
  if (s.ChoosePrinter && !s.ChoosePrinter()) return false;
  PrinterDevice& printer = CurrentDrawTargets().Printer();
  OutputRun run("Stampa Etichette", "Pag.", LabelRunPages());
  bool ok = printer.BeginDoc("Stampa Etichetta") && printer.GetCanvas();
  if (ok) {
    s.Target = printer.GetCanvas();
    ok = PrintLabelPages();
    s.Target = nullptr;
    if (ok) ok = printer.EndDoc();
  }
  if (!ok && printer.Printing()) printer.Abort();
  run.Close();
  if (run.Stopped()) {
    ReportOutputStopped(TOutputKind::Print);
    return false;
  }
  if (!ok) ReportOutputFailed("Errore durante la stampa 2", &printer);
  ReportUncodedLabels();
  return ok;
}

void UpdateLabelCounter() {
  auto& s = gStEtic;
  const TLabelLayout& t = s.Layout;
  UpdateLabelTotals();
  if (GroupBeforeCounting()) GroupEqualSizes();
  const int copies = DivideLabelCopies(std::clamp(t.CopyCount, -kLabelMaxCopies, kLabelMaxCopies));
  long long labels = 0;
  for (int row = 1; row < s.StringGrid3.RowCount(); ++row) labels += LabelCopiesOfRow(row, copies);
  // A sheet holds at least one label, so that the page count stays finite.
  const long long perPage = std::max(1LL, static_cast<long long>(std::max(t.LabelColumns, 1)) * t.LabelRows);
  const long long pages = static_cast<long long>(std::nearbyint(static_cast<double>(labels) / perPage + 0.499));
  if (perPage > 1)
    s.CounterText = Translate("Pagine ") + std::to_string(pages) + "    (" + Translate("Etichette = ") +
                    std::to_string(labels) + "  /  " + Translate("Etic. x pag.= ") + std::to_string(perPage) + ")";
  else
    s.CounterText = Translate("Etichette ") + std::to_string(labels);
}

}  // namespace talvem
