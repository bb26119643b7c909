/*
 * Draws the tabular print's basic operations on the output chosen by gAStGrf.Target: boxes, lines,
 * the preview sheet outline, texts with style tags that shrink or wrap to fit a box, and the logo.
 * SetTabularPageMetrics fixes the sheet and device sizes, then StartTabularPass derives the units
 * per millimetre and the usable area that every later position goes through. TabularCanvas picks
 * the canvas each call draws on: a preview page by PageNumber, the first page for a dry run, the
 * printer, or the current PDF page. The font setters keep the last values in gAStGrf and skip the
 * canvas when a value repeats.
 */
#include "printing/TgAStGrf.h"

#include <algorithm>
#include <cmath>

#include "core/TgComuni.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/FileSystem.h"
#include "printing/TgGrafic.h"

namespace talvem {
namespace {

// Rounds to the nearest integer; in the default rounding mode halves go to even, so 2.5 gives 2.
// The clamp to ±1e9 keeps the int cast in range.
int Round(double x) {
  const double r = std::nearbyint(x);
  return static_cast<int>(std::clamp(r, -1.0e9, 1.0e9));
}

// A dry run is excluded, so boxes, lines and the logo draw nothing while a pass only measures.
bool Drawing() {
  const int t = gAStGrf.Target;
  return t == kTabPreview || t == kTabPrinter || t == kTabPdf;
}

// Only these two targets add FontDelta to the canvas font size.
bool OnPaper() { return gAStGrf.Target == kTabPrinter || gAStGrf.Target == kTabPdf; }

// A negative colour means black; otherwise only the low 24 bits are kept.
TColor ColourOrBlack(int colour) { return colour < 0 ? clBlack : static_cast<TColor>(colour) & 0xFFFFFF; }

// Removes every occurrence of the tag; true when there was one.
bool RemoveTag(std::string& text, const std::string& tag) {
  bool found = false;
  // Each search restarts from the beginning, so a tag formed by an erase is removed too:
  // "<Bo<Bold>ld>" ends empty.
  for (auto pos = text.find(tag); pos != std::string::npos; pos = text.find(tag)) {
    text.erase(pos, tag.size());
    found = true;
  }
  return found;
}

}  // namespace

// ---- Recording preview pages

void RecordingPreviewPages::Create(int width, int pageHeight, int pageCount) {
  // The count grows on every call, including calls that make no page. The old pages are dropped
  // first, so a size of zero or less leaves no pages.
  ++creates;
  pages.clear();
  width_ = width;
  pageHeight_ = pageHeight;
  if (width <= 0 || pageHeight <= 0) return;
  for (int i = 0; i < pageCount; ++i) pages.push_back(std::make_unique<RecordingCanvas>());
}

Canvas* RecordingPreviewPages::PageCanvas(int index) {
  // An index outside the pages gives null, and every caller checks for it.
  return index >= 0 && index < PageCount() ? pages[static_cast<std::size_t>(index)].get() : nullptr;
}

// ---- Page model

int TabularPreviewWidth() {
  // Falls back to 1024 without preview pages; the zoom is clamped to 0..10. For example, 1024 at
  // zoom 5 gives 1024 × 0.92 × 1.5 = 1413.12, so 1413.
  const int screen = gAStGrf.Preview ? gAStGrf.Preview->ScreenWidth() : 1024;
  const int zoom = gAStGrf.Dialog ? std::clamp(gAStGrf.Dialog->PreviewZoom, 0, 10) : 0;
  return Round(screen * 0.92 * (1 + zoom / 10.0));
}

void SetTabularPageMetrics() {
  auto& s = gAStGrf;
  // Orientation 1 is landscape (297 × 210 mm); any other value is portrait.
  s.SheetWidth = s.Orientation == 1 ? 297 : 210;
  s.SheetHeight = s.Orientation == 1 ? 210 : 297;
  if (s.Target == kTabPrinter) {
    PrinterDevice& printer = CurrentDrawTargets().Printer();
    s.DeviceWidth = printer.PageWidth();
    s.DeviceHeight = printer.PageHeight();
  } else if (s.Target == kTabPdf) {
    // A factor below 0.01 is replaced by 1.332 and stored in the global, so later passes keep it.
    if (gGlobal.PdfScaleFactor < 0.01) gGlobal.PdfScaleFactor = 1.332;
    // Without a current PDF page the device size is 0, and StartTabularPass then gives 0 units per
    // mm.
    s.DeviceWidth = s.PdfPageNow ? Round(s.PdfPageNow->PageWidth() * gGlobal.PdfScaleFactor) : 0;
    s.DeviceHeight = s.PdfPageNow ? Round(s.PdfPageNow->PageHeight() * gGlobal.PdfScaleFactor) : 0;
  } else {
    s.DeviceWidth = TabularPreviewWidth();
    // Keeps the sheet's proportion: a width of 942 in portrait gives 942 × 297 / 210 = 1332.3, so
    // 1332.
    s.DeviceHeight = Round(static_cast<double>(s.DeviceWidth) * s.SheetHeight / s.SheetWidth);
    if (s.DeviceHeight == 0) s.DeviceHeight = s.DeviceWidth;
  }
}

void CreatePrintPreviewBitmap(int pageCount) {
  auto& s = gAStGrf;
  // The error is reported, but the pages are still made.
  if (OnPaper()) ShowErrorTr("Anteprima su video");
  if (!s.Preview) return;
  // Same geometry as the preview branch of SetTabularPageMetrics, but nothing is stored in
  // gAStGrf.
  const int sheetW = s.Orientation == 1 ? 297 : 210, sheetH = s.Orientation == 1 ? 210 : 297;
  const int width = TabularPreviewWidth();
  int height = Round(static_cast<double>(width) * sheetH / sheetW);
  if (height == 0) height = width;
  // Each page is its own picture; together they stack like one tall bitmap.
  s.Preview->Create(Round(1.02 * width), Round(1.02 * height), std::max(pageCount, 1));
}

// The values -1 and empty are ones no setter produces, so the next name, colour, style and size
// calls all reach the canvas.
void ClearTabularFontState() {
  gAStGrf.FontName.clear();
  gAStGrf.FontColour = -1;
  gAStGrf.FontStyle = -1;
  gAStGrf.FontSize = 0;
}

void StartTabularPass() {
  auto& s = gAStGrf;
  // For example, a preview 942 units wide on 210 mm gives about 4.486 units per mm.
  s.UnitsPerMmX = s.SheetWidth > 0 ? static_cast<double>(s.DeviceWidth) / s.SheetWidth : 0;
  s.UnitsPerMmY = s.SheetHeight > 0 ? static_cast<double>(s.DeviceHeight) / s.SheetHeight : 0;
  s.FontName.clear();
  // Unlike ClearTabularFontState, colour 0 and style 0 count as already set here, so a following
  // black or plain setter leaves the canvas as it is.
  s.FontColour = s.FontStyle = s.FontSize = 0;
  s.CurrentLine = 0;
  // Portrait with the default margins gives 210 − 7 − 7 − 1 = 195 mm wide and 297 − 7 − 9 − 10 =
  // 271 mm high.
  s.UsableWidth = s.SheetWidth - s.LeftMargin - s.RightMargin - 1;
  s.UsableHeight = s.SheetHeight - s.TopMargin - s.BottomMargin - 10;
  SetTabularPenColour(s.LineColour);
  if (Canvas* c = TabularCanvas()) c->Pen.Style = PenStyle::Solid;
  // The second heading rule is off only when SeparatorRow is -3 and grid lines are off.
  s.SecondHeadingRule = !(s.Dialog && s.Dialog->SeparatorRow == -3 && !s.Dialog->PrintGridLines);
}

// A zero scale gives 0 instead of dividing by zero.
double TabularPxToMm(double units) { return gAStGrf.UnitsPerMmX == 0 ? 0 : units / gAStGrf.UnitsPerMmX; }

// Every preview page is a picture of its own, so a page's positions start
// at its top whatever its place in the stacked preview.
int TabularDevX(double xMm) { return Round((gAStGrf.LeftMargin + xMm) * gAStGrf.UnitsPerMmX); }
// For example, TopMargin 7, y 10 and 4.486 units/mm give 76.26, so 76.
int TabularDevY(double yMm) { return Round((gAStGrf.TopMargin + yMm) * gAStGrf.UnitsPerMmY); }

Canvas* TabularCanvas() {
  auto& s = gAStGrf;
  switch (s.Target) {
    // PageNumber counts from 1; a dry run always measures on page 0, so the preview pages must
    // exist first.
    case kTabPreview: return s.Preview ? s.Preview->PageCanvas(s.PageNumber - 1) : nullptr;
    case kTabDryRun: return s.Preview ? s.Preview->PageCanvas(0) : nullptr;
    case kTabPrinter: return CurrentDrawTargets().Printer().GetCanvas();
    case kTabPdf: return s.PdfPageNow ? &s.PdfPageNow->GetCanvas() : nullptr;
    default: return nullptr;
  }
}

void SetTabularPenColour(int colour) {
  if (Canvas* c = TabularCanvas()) c->Pen.Color = ColourOrBlack(colour);
}

void DrawTabularBox(double x1, double y1, double x2, double y2) {
  if (!Drawing()) return;
  Canvas* c = TabularCanvas();
  if (!c) return;
  TRect r{TabularDevX(x1), TabularDevY(y1), TabularDevX(x2), TabularDevY(y2)};
  // A box on a PDF page is made 2 units larger to the right and at the bottom.
  if (gAStGrf.Target == kTabPdf) {
    r.Right += 2;
    r.Bottom += 2;
  }
  // A clear brush draws only the outline, leaving whatever is inside untouched.
  c->Pen.Style = PenStyle::Solid;
  c->Brush.Style = BrushStyle::Clear;
  c->Rectangle(r);
}

void DrawTabularLine(double x1, double y1, double x2, double y2) {
  if (!Drawing()) return;
  Canvas* c = TabularCanvas();
  if (!c) return;
  c->MoveTo(TabularDevX(x1), TabularDevY(y1));
  c->LineTo(TabularDevX(x2), TabularDevY(y2));
}

void DrawPreviewPageSheet() {
  auto& s = gAStGrf;
  if (s.Target != kTabPreview) return;
  Canvas* c = TabularCanvas();
  if (!c) return;
  // x1 works out to 1 mm and x2 to the full sheet width. The six one-unit lines below the outline
  // form a shadow on the right and bottom edges, 6 units beyond the sheet.
  const int x1 = TabularDevX(1 - s.LeftMargin), y1 = TabularDevY(1 - s.TopMargin);
  const int x2 = TabularDevX(s.UsableWidth + s.RightMargin + 1), y2 = TabularDevY(s.UsableHeight + s.BottomMargin + 1);
  c->Pen.Style = PenStyle::Solid;
  c->Pen.Color = clGray;
  c->Brush.Style = BrushStyle::Clear;
  c->Rectangle(TRect{x1, y1, x2, y2});
  c->Pen.Color = clBlack;
  for (int i = 1; i <= 6; ++i) {
    c->MoveTo(x2 + i, y1 + 6);
    c->LineTo(x2 + i, y2 + i);
    c->MoveTo(x1 + 6, y2 + i);
    c->LineTo(x2 + i, y2 + i);
  }
  // The pen was set to gray and then black above, so the print's line colour is set again.
  SetTabularPenColour(s.LineColour);
}

double TabularTextHeightMm(const std::string& text) {
  Canvas* c = TabularCanvas();
  if (!c || gAStGrf.UnitsPerMmY == 0) return 0;
  // An empty text is measured as "QWjgp", so it gives the height of a line with both tall and
  // descending letters.
  return c->TextHeight(text.empty() ? "QWjgp" : text) / gAStGrf.UnitsPerMmY;
}

int TabularTextWidth(const std::string& text) {
  Canvas* c = TabularCanvas();
  return c ? c->TextWidth(text) : 0;
}

// ---- Font state: a setter that repeats the value set last does nothing.

void SetTabularFontName(const std::string& name) {
  // The default name is substituted before the comparison, so an empty name and "Arial" count as
  // the same.
  const std::string n = name.empty() ? "Arial" : name;
  if (n == gAStGrf.FontName) return;
  gAStGrf.FontName = n;
  if (Canvas* c = TabularCanvas()) c->Font.Name = n;
}

void SetTabularFontSize(int size) {
  // The cache holds the nominal size. On paper the canvas gets the size plus FontDelta, at least
  // 1: size 8 with delta -10 gives 1.
  const int s = size <= 0 ? 8 : size;
  if (s == gAStGrf.FontSize) return;
  gAStGrf.FontSize = s;
  if (Canvas* c = TabularCanvas()) c->Font.Size = std::max(1, s + (OnPaper() ? gAStGrf.FontDelta : 0));
}

void SetTabularFontColour(int colour) {
  // A negative colour becomes 0, and the high byte is dropped.
  const int v = colour < 0 ? 0 : colour & 0xFFFFFF;
  if (v == gAStGrf.FontColour) return;
  gAStGrf.FontColour = v;
  if (Canvas* c = TabularCanvas()) c->Font.Color = static_cast<TColor>(v);
}

void SetTabularFontStyle(int style) {
  // Only the four style bits are kept.
  const int v = std::clamp(style, 0, 15);
  if (v == gAStGrf.FontStyle) return;
  gAStGrf.FontStyle = v;
  if (Canvas* c = TabularCanvas()) {
    c->Font.Bold = (v & 1) != 0;
    c->Font.Italic = (v & 2) != 0;
    c->Font.Underline = (v & 4) != 0;
    c->Font.StrikeOut = (v & 8) != 0;
  }
}

void SetTabularFont(const TTabularFont& font) {
  SetTabularFontName(font.Name);
  SetTabularFontStyle(font.Style);
  SetTabularFontSize(font.Size);
  SetTabularFontColour(font.Colour);
}

// ---- Texts

void DrawTaggedText(const std::string& text, int alignment, const std::string& fontName, int colour, int size,
                    int style, double boxWidthMm, double yMm, double xMm) {
  auto& s = gAStGrf;
  // A dry run draws no text.
  if (s.Target == kTabDryRun) return;
  // Nothing is drawn for a blank text, for a box narrower than 0.1 mm, or for a centre line less
  // than 0.1 mm from the top margin.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos || boxWidthMm < 0.1 || yMm < 0.1) return;
  Canvas* c = TabularCanvas();
  if (!c) return;

  std::string t = text;
  std::string name = fontName;
  int st = style, sz = size, col = colour;
  // Tags only raise the given values. Size tags add to the given size, or to the current size when
  // none is given; "<Size3>" and "<Size6>" together add 9.
  if (RemoveTag(t, "<Bold>")) st = std::max(st, 0) | 1;
  if (RemoveTag(t, "<Size3>")) sz = (sz > 0 ? sz : s.FontSize) + 3;
  if (RemoveTag(t, "<Size6>")) sz = (sz > 0 ? sz : s.FontSize) + 6;
  const bool red = RemoveTag(t, "<ColRed>");
  const bool blue = RemoveTag(t, "<ColBlue>");
  // Red wins when both colour tags are present.
  if (red)
    col = 255;
  else if (blue)
    col = 0xFF0000;
  if (RemoveTag(t, "<CarArial>")) name = "Arial";

  // Only values that were given or set by a tag are applied; the rest keep the current font.
  if (st >= 0) SetTabularFontStyle(st);
  if (sz > 0) SetTabularFontSize(sz);
  if (col >= 0) SetTabularFontColour(col);
  if (!name.empty()) SetTabularFontName(name);

  const int left = TabularDevX(xMm);
  const int right = left + Round(boxWidthMm * s.UnitsPerMmX);
  const int boxWidth = right - left;
  int w = TabularTextWidth(t);

  const bool truncate = s.Dialog && s.Dialog->TruncateData;
  // Unless the dialog cuts texts, the font shrinks one point at a time to half its size, but not
  // below 3. For example, 10 stops at 5 even if the text is still too wide.
  if (!truncate && w > boxWidth) {
    int now = s.FontSize;
    const int smallest = std::max(3, Round(now / 2.0));
    do {
      --now;
      SetTabularFontSize(now);
      w = TabularTextWidth(t);
    } while (w > boxWidth && now > smallest);
  }

  const int height = c->TextHeight(t.empty() ? "QWjgp" : t);
  // yMm is the centre line, so the text box starts half a text height above it.
  const int top = TabularDevY(yMm) - height / 2;
  const int bottom = top + height;
  const int d = boxWidth - w;
  int x;
  // Right alignment leaves a gap of up to 3 units before the right edge. Centring splits the spare
  // width. Any other case leaves up to 2 units on the left, and none when the text overflows.
  if (w < boxWidth && alignment == 1)
    x = right - w - std::min(d, 3);
  else if (w < boxWidth && alignment == 2)
    x = left + d / 2;
  else
    x = left + std::max(0, std::min(d, 2));
  c->Brush.Style = BrushStyle::Clear;
  // TextRect clips to the box, which is how "Tronca dati" cuts a text.
  c->TextRect(TRect{left, top, right, bottom}, x, top, t);

  // Only the values the caller gave are put back, so a given size also undoes the shrinking above.
  if (style >= 0) SetTabularFontStyle(style);
  if (size > 0) SetTabularFontSize(size);
  if (colour >= 0) SetTabularFontColour(colour);
  if (!fontName.empty()) SetTabularFontName(fontName);
}

std::vector<std::string> TaggedTextLines(const std::string& text, const std::string& fontName, int size, int style,
                                         double boxWidthMm) {
  auto& s = gAStGrf;
  Canvas* c = TabularCanvas();
  const bool truncate = s.Dialog && s.Dialog->TruncateData;
  // In each of these cases the text is returned unchanged as its single line.
  if (!c || truncate || boxWidthMm < 0.1 || text.find_first_not_of(" \t\r\n") == std::string::npos) return {text};

  // The tags go with every line; they set the font the text is measured in.
  std::string t = text, tags;
  int st = style, sz = size;
  std::string name = fontName;
  // Tags are collected in a fixed order. The colour tags are only passed on, since colour does not
  // change widths.
  for (const char* tag : {"<ColRed>", "<ColBlue>", "<Bold>", "<Size3>", "<Size6>", "<CarArial>"})
    if (RemoveTag(t, tag)) tags += tag;
  if (tags.find("<Bold>") != std::string::npos) st = std::max(st, 0) | 1;
  if (tags.find("<Size3>") != std::string::npos) sz = (sz > 0 ? sz : s.FontSize) + 3;
  if (tags.find("<Size6>") != std::string::npos) sz = (sz > 0 ? sz : s.FontSize) + 6;
  if (tags.find("<CarArial>") != std::string::npos) name = "Arial";
  // The font in effect before this call, put back at the end.
  const std::string oldName = s.FontName;
  const int oldStyle = s.FontStyle, oldSize = s.FontSize;
  if (st >= 0) SetTabularFontStyle(st);
  if (sz > 0) SetTabularFontSize(sz);
  if (!name.empty()) SetTabularFontName(name);
  const int full = s.FontSize;
  // A unit short of the box, whatever the rounding of its edges.
  const int boxWidth = Round(boxWidthMm * s.UnitsPerMmX) - 1;

  // What fits, also shrunk as DrawTaggedText shrinks it, stays one line.
  bool fits = TabularTextWidth(t) <= boxWidth;
  // Same shrink rule as DrawTaggedText. For example, size 9 stops at 4, because 4.5 rounds to
  // even.
  for (int now = full, smallest = std::max(3, Round(full / 2.0)); !fits && now > smallest;) {
    SetTabularFontSize(--now);
    fits = TabularTextWidth(t) <= boxWidth;
  }
  // When the text does not fit, its lines are wrapped at full size, not at the shrunk size.
  SetTabularFontSize(full);
  std::vector<std::string> lines;
  if (fits) {
    // A text that fits stays as given, tags in their places.
    lines.push_back(text);
  } else {
    // Its words on as many lines as they need at its own size; a word longer
    // than a line is cut where the line is full. A figure is one word, its
    // thousands' blanks included, and goes on whole when it can.
    std::string line;
    const auto flush = [&] {
      if (!line.empty()) lines.push_back(tags + line);
      line.clear();
    };
    std::size_t at = 0;
    while (at < t.size()) {
      // Blanks inside a figure do not end a word.
      std::size_t blank = t.find(' ', at);
      while (blank != std::string::npos && IsFigureBlank(t, blank)) blank = t.find(' ', blank + 1);
      const std::string word = t.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
      at = blank == std::string::npos ? t.size() : blank + 1;
      // Consecutive blanks give empty words, which are skipped.
      if (word.empty()) continue;
      if (!line.empty() && TabularTextWidth(line + " " + word) <= boxWidth) {
        line += " " + word;
        continue;
      }
      flush();
      // A word that does not fit beside the line starts a new one and is added one character at a
      // time, breaking wherever the line would overflow.
      for (std::size_t i = 0; i < word.size(); ++i) {
        if (!line.empty() && TabularTextWidth(line + word[i]) > boxWidth) {
          // The line holds word[start, i); a figure longer than a line is cut.
          const std::size_t start = i - line.size();
          const std::size_t figure = FigureCut(word, i);
          // The break falls at FigureCut's position only when that lies inside the current line;
          // otherwise the line breaks at the current character.
          const std::size_t cut = figure > start ? figure - start : line.size();
          std::string rest = line.substr(cut);
          line.resize(cut);
          flush();
          line = std::move(rest);
        }
        line += word[i];
      }
    }
    flush();
    if (lines.empty()) lines.push_back(text);
  }
  // A style of -1 or an empty name left by ClearTabularFontState is not put back.
  if (oldStyle >= 0) SetTabularFontStyle(oldStyle);
  if (oldSize > 0) SetTabularFontSize(oldSize);
  if (!oldName.empty()) SetTabularFontName(oldName);
  return lines;
}

// ---- Logo

void DrawTabularLogo(double xOffsetMm, double yOffsetMm) {
  auto& s = gAStGrf;
  if (!Drawing() || !s.Dialog) return;
  TTabularDialog& d = *s.Dialog;
  // The same message is used for a missing file and for an unreadable picture.
  const std::string notFound = Translate("File immagine") + " \"" + d.LogoFile + "\" " + Translate("non trovato");
  const std::string path = ResolveArchiveFilePath(d.LogoFile);
  if (IsBlank(d.LogoFile) || !fs::FileExists(path)) {
    ShowError(notFound);
    return;
  }
  // The logo the person named.
  const FilePath prepared = PrepareImageFile(ChosenPath(path));
  if (prepared.Path().empty()) return;  // reported by PrepareImageFile
  Bitmap picture;
  // A picture without pixels has no proportions to keep: it is no logo.
  if (!ReadImageFile(prepared, nullptr, picture) || picture.Width <= 0 || picture.Height <= 0) {
    ShowError(notFound);
    return;
  }
  int x1 = d.LogoX1, x2 = d.LogoX2, y1 = d.LogoY1, y2 = d.LogoY2;
  // With both ends automatic, the logo is 15 mm high, and this height is written back to the
  // dialog.
  if (x2 < 1 && y2 < 1) {
    y2 = y1 + 15;
    d.LogoY2 = y2;
  }
  // A missing end follows the picture's proportion. For example, a 300 × 100 picture 15 mm high
  // gets x2 = x1 + 45.
  if (x2 < 1) x2 = x1 + Round(static_cast<double>(picture.Width) * (y2 - y1) / picture.Height);
  if (y2 < 1) y2 = y1 + Round(static_cast<double>(picture.Height) * (x2 - x1) / picture.Width);
  int l, r, t, b;
  FitRectKeepAspect(l, r, t, b, x1, x2, y1, y2, picture.Width, picture.Height, d.LogoCentreX, d.LogoCentreY);
  Canvas* c = TabularCanvas();
  if (!c) return;
  // The offsets shift the logo; the margins are added by TabularDevX and TabularDevY.
  const int dx1 = TabularDevX(l + xOffsetMm), dy1 = TabularDevY(t + yOffsetMm);
  const int dx2 = TabularDevX(r + xOffsetMm), dy2 = TabularDevY(b + yOffsetMm);
  // On the printer the picture goes through PrintBitmap; other canvases draw it directly.
  if (s.Target == kTabPrinter)
    PrintBitmap(*c, dx1, dy1, dx2 - dx1, dy2 - dy1, picture);
  else
    c->DrawBitmap(TRect{dx1, dy1, dx2, dy2}, picture);
}

}  // namespace talvem
