/*
 * Shows the cutting plans as a catalogue of thumbnails, on screen a page at a time and on paper
 * all of them. The options are read from and written to a settings file in one fixed line order.
 * The layout functions turn a width and a column count into cell size, steps and rows, and
 * CatalogueCellPosition turns a cell's number on the page into its corner. PaintCataloguePage
 * records each cell it draws in gCatMul.Hits, which CatalogueHitTest searches. PrintCatalogue
 * prints every plan page by page under an OutputRun that can stop it.
 */
#include "printing/TgCatMul.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/TgElenchi.h"
#include "core/TgGlobal_Columns.h"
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
#include "platform/base/TextFile.h"
#include "printing/TgGrafic.h"
#include "printing/TgOutputRun.h"

namespace talvem {
namespace {

constexpr int kReservedLines = 20;
constexpr const char* kEndMark = "#FineDati#";

// The clamp keeps the cast within int's range.
int RoundInt(double x) { return static_cast<int>(std::clamp(std::nearbyint(x), -2.0e9, 2.0e9)); }

// One line after another while the file has them; a line that is not there
// keeps the value held.
template <typename T>
void Field(SettingsLines& lines, T& value) {
  if (!lines.AtEnd()) lines.Int(value);
}
void Flag(SettingsLines& lines, bool& value) {
  if (!lines.AtEnd()) lines.OneZero(value);
}
// A count read outside lo .. hi is a bad number: the value held stays.
void Count(SettingsLines& lines, std::int32_t& value, std::int32_t lo, std::int32_t hi, bool& outOfRange) {
  std::int32_t v = value;
  Field(lines, v);
  if (v < lo || v > hi)
    outOfRange = true;
  else
    value = v;
}

// One line order serves both reading and writing: screen columns, font and rows, the screen views,
// paper columns and font, the paper views, then the two photo flags.
void OptionLines(SettingsLines& lines, TCatalogueOptions& o, bool& outOfRange) {
  Count(lines, o.ScreenColumns, -kCatMaxColumns, kCatMaxColumns, outOfRange);
  Field(lines, o.ScreenFontSize);
  Count(lines, o.ScreenMaxRows, -kCatMaxRows, kCatMaxRows, outOfRange);
  for (int v = kCatNumber; v <= kCatColours; ++v) Flag(lines, o.Screen[v]);
  Count(lines, o.PaperColumns, -kCatMaxColumns, kCatMaxColumns, outOfRange);
  Field(lines, o.PaperFontSize);
  for (int v = kCatNumber; v <= kCatColours; ++v) Flag(lines, o.Paper[v]);
  Flag(lines, o.Screen[kCatPhoto]);
  Flag(lines, o.Paper[kCatPhoto]);
}

// The cells across and their step, from the usable width.
void LayoutAcross(TCatalogueLayout& l, int columns, int margin, bool roundGap) {
  l.Columns = std::clamp(columns, 1, kCatMaxColumns);
  const int c = l.Columns;
  l.CellWidth = std::max(1, l.Width / c - margin);
  int gap = 0;
  if (c > 1) {
    const double share = static_cast<double>(l.Width - l.CellWidth * c) / (c - 1);
    gap = roundGap ? RoundInt(share) : static_cast<int>(std::trunc(share));
  }
  l.StepX = l.CellWidth + gap - (roundGap ? 0 : 1);
}

int CellHeightFor(int cellWidth, bool barMode) {
  // A cell is three quarters as tall as it is wide, or a tenth in bar mode, and at least 1.
  return std::max(1, RoundInt(cellWidth * (barMode ? 0.1 : 0.75)));
}

// Draws plan j in the cell at (x, y): the plan drawn at renderWidth x
// renderHeight, stretched into the cell keeping its proportions, the frame
// and the captions under the cell. False when the plan has no key.
bool DrawThumbnail(Canvas& canvas, std::int64_t j, std::int64_t total, int x, int y, const TCatalogueLayout& l,
                   const TCatalogueViews& views, bool withKey, int renderWidth, int renderHeight) {
  const std::int64_t key = CataloguePlanKey(j);
  if (key == 0) return false;
  TPlanNode* stock = nullptr;
  if (!FindStockOfPlan(stock, key) || !stock) return false;
  // The first caption is "j/total", with "-key" added on screen.
  std::string caption1 = std::to_string(j) + "/" + std::to_string(total);
  if (withKey) caption1 += "-" + std::to_string(key);
  const std::string caption2 = CataloguePanelCaption(*stock, views[kCatMaterial], views[kCatSizes]);

  gGlobal.PlanPrintSeq = 0;
  RenderCutPlan(caption1, stock, true, renderWidth, renderHeight, false, views[kCatRemnants], views[kCatPieces],
                views[kCatCuts], views[kCatTexts], views[kCatColours], views[kCatPhoto], 0);

  const int cw = l.CellWidth, ch = l.CellHeight, lh = l.LineHeight;
  canvas.Pen = PenSpec{};
  canvas.Brush = BrushSpec{clWhite, BrushStyle::Clear};
  canvas.Rectangle({x - 1, y - 1, x + cw + 2, y + ch});
  // The plan picture is scaled by the smaller of the two ratios and centred: a 200 x 100 picture
  // in a 100 x 75 cell is drawn 100 x 50, 12 down from the top.
  if (ImageSurface* picture = gGrafic.PlanBitmap.get(); picture && picture->Width() > 0 && picture->Height() > 0) {
    const double scale = std::min(static_cast<double>(cw) / picture->Width(),
                                  static_cast<double>(ch) / picture->Height());
    const int w = static_cast<int>(std::trunc(picture->Width() * scale));
    const int h = static_cast<int>(std::trunc(picture->Height() * scale));
    const int left = x + (cw - w) / 2;
    const int top = y + (ch - h) / 2;
    canvas.DrawBitmap({left, top, left + w, top + h}, picture->ToBitmap());
  }
  canvas.Brush = BrushSpec{clWhite, BrushStyle::Clear};
  // The captions take the two lines under the cell; the number line only when that view is on.
  if (views[kCatNumber]) canvas.TextRect({x, y + ch, x + cw, y + ch + lh}, x + 3, y + ch, caption1);
  if (IsNotBlank(caption2))
    canvas.TextRect({x, y + ch + lh, x + cw, y + ch + 2 * lh}, x + 3, y + ch + lh, caption2);
  return true;
}

}  // namespace

TCatalogueOptions DefaultCatalogueOptions(bool barMode) {
  TCatalogueOptions o;
  // Bar mode starts with 1 column and 4 rows, otherwise 3 columns and 2 rows.
  o.ScreenColumns = o.PaperColumns = barMode ? 1 : 3;
  o.ScreenMaxRows = barMode ? 4 : 2;
  return o;
}

void CatalogueOptionLines(SettingsLines& lines, TCatalogueOptions& o) {
  bool outOfRange = false;
  // The range flag is dropped; this serves the writer, whose values are already held.
  OptionLines(lines, o, outOfRange);
}

std::string CatalogueSettingsFile(bool barMode) {
  return GetDataFilePath(barMode ? "FormCatMultiL.dat" : "FormCatMulti.dat");
}

void ReadCatalogueOptions(const FilePath& path, TCatalogueOptions& options, bool& bad) {
  auto text = ReadTextLines(path);
  // An unreadable file is reported and leaves the options as they were.
  if (!text) {
    ReportRefusedRead(path.Path());
    return;
  }
  // The values end where the reserved lines begin; what follows up to the
  // end mark is not read.
  SettingsLines lines = SettingsLines::Reader(std::move(*text));
  bool outOfRange = false;
  OptionLines(lines, options, outOfRange);
  // The flag is only ever set here, never cleared, so a caller can collect it over several reads.
  bad = bad || lines.Bad() || outOfRange;
}

bool WriteCatalogueOptions(const FilePath& path, const TCatalogueOptions& options) {
  SettingsLines lines = SettingsLines::Writer();
  // OptionLines takes the options by reference, so a copy is written.
  TCatalogueOptions copy = options;
  CatalogueOptionLines(lines, copy);
  std::vector<std::string> out = lines.Lines();
  // The reserved blank lines and the end mark follow the values.
  out.insert(out.end(), kReservedLines, " ");
  out.emplace_back(kEndMark);
  return WriteSettingsFile(path, out);
}

// ---- Layout

TCatalogueLayout ScreenCatalogueLayout(int clientWidth, int columns, int maxRows, std::int64_t plans,
                                       int lineHeight, bool barMode) {
  TCatalogueLayout l;
  l.OriginX = l.OriginY = 1;
  l.Width = std::max(1, clientWidth - 45);
  LayoutAcross(l, columns, 4, false);
  l.CellHeight = CellHeightFor(l.CellWidth, barMode);
  l.LineHeight = lineHeight;
  // Adding 0.49 rounds a fraction up: 7 plans in 3 columns give 2.82, so 3 rows; 6 plans give
  // 2.49, so 2.
  std::int64_t rows = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(plans) / l.Columns + 0.49));
  if (maxRows > 0) rows = std::min<std::int64_t>(rows, maxRows);
  // A page of no rows has no cell to click; the window shows one empty row.
  l.Rows = static_cast<int>(std::clamp<std::int64_t>(rows, 1, 1000000));
  // A row steps over the cell and three line heights, two of which hold the captions.
  l.StepY = 3 * lineHeight + l.CellHeight;
  return l;
}

TCatalogueLayout PaperCatalogueLayout(int pageWidth, int pageHeight, int columns, int lineHeight, bool barMode) {
  TCatalogueLayout l;
  // The margins are 5% of the page width and 4% of its height on each side.
  l.OriginX = RoundInt(pageWidth * 0.05);
  l.OriginY = RoundInt(pageHeight * 0.04);
  l.Width = std::max(1, pageWidth - 2 * l.OriginX);
  const int usableHeight = std::max(1, pageHeight - 2 * l.OriginY);
  LayoutAcross(l, columns, 3, true);
  l.CellHeight = CellHeightFor(l.CellWidth, barMode);
  l.LineHeight = lineHeight;
  // A page holds at least one row, even when one cell is taller than the page.
  l.Rows = std::max(1, usableHeight / std::max(1, 3 * lineHeight + l.CellHeight));
  // The usable height is shared evenly among the rows.
  l.StepY = RoundInt(static_cast<double>(usableHeight) / l.Rows);
  return l;
}

void CatalogueCellPosition(const TCatalogueLayout& l, std::int64_t cell, int& x, int& y) {
  // Cells are numbered from 1 within the page; 0 and negatives become 1. Example with 3 columns:
  // cell 5 is column 1, row 1.
  cell %= static_cast<std::int64_t>(l.PageCells()) + 1;
  if (cell <= 0) cell = 1;
  const auto column = static_cast<int>((cell - 1) % l.Columns);
  const auto row = static_cast<int>((cell - 1) / l.Columns);
  x = column * l.StepX + l.OriginX;
  y = row * l.StepY + l.OriginY;
}

int CatalogueLineHeight(Canvas& canvas) { return RoundInt(canvas.TextHeight("W") * 1.1); }

int CatalogueFontSize(int size) { return std::clamp(size, 4, 30); }

std::int64_t NextCataloguePage(std::int64_t firstShown, const TCatalogueLayout& l, std::int64_t total) {
  std::int64_t first = firstShown + l.PageCells();
  // Past the end, the page backs up to show the last columns' worth of plans: total 10, page of 6,
  // 3 columns, first 6 gives 12, so 7.
  if (first >= total) first = total - l.Columns;
  return std::max<std::int64_t>(0, first);
}

std::int64_t PreviousCataloguePage(std::int64_t firstShown, const TCatalogueLayout& l) {
  return std::max<std::int64_t>(0, firstShown - l.PageCells());
}

// ---- Plans and captions

std::int64_t CataloguePlanKey(std::int64_t plan) {
  const std::int64_t count = gOtzVal.PlanCount;
  if (plan < 1 || plan > count) return 0;
  // Plan numbers run backwards through the list: plan 1 is entry count, plan count is entry 1.
  return GetPlanKeyAt(gListe.UsedPanelList, count - plan + 1);
}

std::string CataloguePanelCaption(const TPlanNode& stock, bool material, bool sizes) {
  std::string text;
  if (sizes || material) text = gColumns.PanelWord;
  if (material) text += PrefixIfNotBlank(" - ", GetItemRefShort(gListe.PanelItemList, stock.ItemId));
  if (sizes) {
    const auto& s = gSysParams;
    // The size shown adds the stock trims to the net length and width.
    text += " - " + FormatSize(stock.NetL + s.StockTrimLeft + s.StockTrimRight,
                               stock.NetW + s.StockTrimTop + s.StockTrimBottom);
  }
  if (material) text += " - " + GetMaterialName(stock.MatId);
  return text;
}

std::int64_t CatalogueThumbnailFontSize(const TCatalogueLayout& l, double referenceDiagonal, std::int64_t savedSize) {
  // Example: a 300 x 225 cell has diagonal 375; with reference 250 and saved size 10 the font
  // becomes 15, always within 3 .. 72.
  if (referenceDiagonal <= 0) return std::clamp<std::int64_t>(savedSize, 3, 72);
  const double diagonal = std::hypot(static_cast<double>(l.CellWidth), static_cast<double>(l.CellHeight));
  const double size = std::nearbyint(diagonal / referenceDiagonal * static_cast<double>(savedSize));
  return static_cast<std::int64_t>(std::clamp(size, 3.0, 72.0));
}

std::int64_t CatalogueHitTest(int x, int y) {
  const auto& l = gCatMul.Screen;
  // The first recorded cell holding the point wins, edges included; 0 means no cell.
  for (const TCatalogueHit& h : gCatMul.Hits)
    if (h.X <= x && x <= h.X + l.CellWidth && h.Y <= y && y <= h.Y + l.CellHeight) return h.Plan;
  return 0;
}

int CataloguePageWidth(const TCatalogueLayout& l) { return l.Width + 3; }

int CataloguePageHeight(const TCatalogueLayout& l) { return l.Rows * (3 * l.LineHeight + l.CellHeight); }

// ---- Pages

void PaintCataloguePage(Canvas& canvas, const TCatalogueViews& views, bool& previous, bool& next) {
  auto& s = gCatMul;
  const TCatalogueLayout& l = s.Screen;
  // The hits are rebuilt with each paint; a cell is recorded even when its plan drew nothing.
  s.Hits.clear();
  previous = s.FirstShown > 0;
  next = l.PageCells() + s.FirstShown < s.Total;
  std::int64_t cells = 0;
  for (std::int64_t j = s.FirstShown + 1; j <= s.Total && cells < l.PageCells(); ++j) {
    ++cells;
    int x = 0, y = 0;
    CatalogueCellPosition(l, cells, x, y);
    DrawThumbnail(canvas, j, s.Total, x, y, l, views, true, l.CellWidth, l.CellHeight);
    s.Hits.push_back({x, y, j});
    // The counter ends at the number of the last cell shown.
    s.Counter = FormatIntOrBlank(cells + s.FirstShown) + "/" + FormatIntOrBlank(s.Total);
  }
}

bool PrintCatalogue(PrinterDevice& printer, const std::string& title, const TCatalogueOptions& options,
                    const std::string& fontName, int screenCellWidth, int screenCellHeight) {
  auto& s = gCatMul;
  s.PrintedPages = 0;
  const auto setFont = [&](Canvas& canvas) {
    canvas.Font = FontSpec{};
    canvas.Font.Name = fontName;
    canvas.Font.Size = CatalogueFontSize(options.PaperFontSize);
    canvas.Font.Color = clBlack;
    canvas.Brush = BrushSpec{clWhite, BrushStyle::Clear};
  };
  // A document that cannot begin is reported and nothing is printed.
  if (!printer.BeginDoc(title)) {
    ReportOutputFailed("Errore durante la stampa 4", &printer);
    return false;
  }
  OutputRun run("Stampa", "Piano di taglio", gOtzVal.PlanCount);
  try {
    Canvas* canvas = printer.GetCanvas();
    if (!canvas) throw std::runtime_error("no page");
    setFont(*canvas);
    const TCatalogueLayout l = PaperCatalogueLayout(printer.PageWidth(), printer.PageHeight(), options.PaperColumns,
                                                    CatalogueLineHeight(*canvas), gGlobal.LinearMode);
    const std::int64_t total = gOtzVal.PlanCount;
    s.PrintedPages = 1;
    std::int64_t cells = 0;
    for (std::int64_t j = 1; j <= total; ++j) {
      // A new page starts only when the next plan would not fit, so no empty page follows the last
      // plan.
      if (cells == l.PageCells()) {
        if (!printer.NewPage() || !(canvas = printer.GetCanvas())) throw std::runtime_error("no page");
        setFont(*canvas);
        ++s.PrintedPages;
        cells = 0;
      }
      ++cells;
      int x = 0, y = 0;
      CatalogueCellPosition(l, cells, x, y);
      DrawThumbnail(*canvas, j, total, x, y, l, options.Paper, false, std::max(1, screenCellWidth),
                    std::max(1, screenCellHeight));
      // The font and brush are set again after each thumbnail, since drawing it changes the brush.
      setFont(*canvas);
      s.Counter = std::to_string(j) + "/" + std::to_string(total);
      // A stopped run ends the print through the same path as a failure.
      if (!run.Step()) throw std::runtime_error("stopped");
    }
    if (!printer.EndDoc()) throw std::runtime_error("end");
  } catch (const std::exception&) {
    // Any failure aborts the document if it is still printing, closes the run and reports either
    // the stop or the error.
    if (printer.Printing()) printer.Abort();
    run.Close();
    if (run.Stopped())
      ReportOutputStopped(TOutputKind::Print);
    else
      ReportOutputFailed("Errore durante la stampa 4", &printer);
    return false;
  }
  s.Counter = Translate("Stampa effettuata");
  return true;
}

}  // namespace talvem
