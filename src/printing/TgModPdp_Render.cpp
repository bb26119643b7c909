// The document renderer: page frame, detail band flowing over the pages,
// totals on the last page and the optional final page.
#include "printing/TgModPdp_Render.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "materials/TgPrezzo.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "printing/PrintingServices.h"
#include "printing/TgGrafic.h"
#include "printing/TgOutputRun.h"
#include "settings/TgDatSys.h"

namespace talvem {

namespace {

// Device units of a template value: rounded, offset and held within the
// canvas's range, so that a far point stays far without overflowing.
int DocDevice(double units) {
  // The clamp keeps a huge value within the canvas limit before the cast to int. Example: 1e12
  // becomes kCanvasCoordLimit instead of an overflowed int.
  return static_cast<int>(ClampToInt64(units, -kCanvasCoordLimit, kCanvasCoordLimit));
}

// PDF pages are drawn on a grid this many times finer than the PDF factor
// asks, so that barcode bars keep their proportions; pens are widened to match.
constexpr int kPdfFineGrid = 4;

// A negative colour means black; any other value is used as the colour itself.
TColor ColourOf(int c) { return c < 0 ? clBlack : static_cast<TColor>(c); }

bool OnPaper() { return gModPdpRender.Target != kDocPreview; }

void SetPen(int colour, int width) {
  Canvas* c = DocCanvas();
  if (!c) return;
  auto& s = gModPdpRender;
  // The width is at least 1. In the preview, wide lines add 2 unless field boxes are shown. On PDF
  // the width is multiplied by the fine grid: thickness 2 becomes 8.
  width = std::max(width, 1);
  if (s.Target == kDocPreview && s.DocWideLines && !s.DocShowFieldBoxes) width += 2;
  if (s.Target == kDocPdf) width *= kPdfFineGrid;
  c->Pen = PenSpec{ColourOf(colour), width, PenStyle::Solid};
}

void ClearBrush() {
  if (Canvas* c = DocCanvas()) c->Brush = BrushSpec{clWhite, BrushStyle::Clear};
}

// Rectangles and rounded rectangles: on a PDF page the right and bottom
// edges go 2 units further out and the corner radius is halved.
void DocRectangle(TRect r) {
  Canvas* c = DocCanvas();
  if (!c) return;
  if (gModPdpRender.Target == kDocPdf) {
    // The 2 units are in device units of the fine grid, so they count as 8 on the PDF canvas.
    r.Right += 2 * kPdfFineGrid;
    r.Bottom += 2 * kPdfFineGrid;
  }
  c->Rectangle(r);
}

void DocRoundRect(TRect r, int radius) {
  Canvas* c = DocCanvas();
  if (!c) return;
  if (gModPdpRender.Target == kDocPdf) {
    r.Right += 2 * kPdfFineGrid;
    r.Bottom += 2 * kPdfFineGrid;
    radius /= 2;
  }
  // The radius is held between 0 and half the width and height; a radius of 0 draws a plain
  // rectangle.
  radius = std::max(0, std::min({radius, r.Width() / 2, r.Height() / 2}));
  if (radius == 0) return c->Rectangle(r);
  std::vector<std::pair<int, int>> pts;
  const double pi = 3.14159265358979323846;
  // Each corner is 7 points over a quarter turn in steps of pi/12, with y subtracted because
  // device y grows downward. The four calls go top-right, top-left, bottom-left, bottom-right,
  // making a 28-point polygon.
  auto arc = [&](int cx, int cy, double from) {
    for (int k = 0; k <= 6; ++k) {
      const double a = from + k * pi / 12;
      pts.emplace_back(cx + RoundToIntSaturated(radius * std::cos(a)), cy - RoundToIntSaturated(radius * std::sin(a)));
    }
  };
  arc(r.Right - 1 - radius, r.Top + radius, 0);
  arc(r.Left + radius, r.Top + radius, pi / 2);
  arc(r.Left + radius, r.Bottom - 1 - radius, pi);
  arc(r.Right - 1 - radius, r.Bottom - 1 - radius, 3 * pi / 2);
  c->Polygon(pts);
}

std::string DateText(double serial) {
  using namespace std::chrono;
  // A serial day count from 30 December 1899 with the fraction dropped. Example: serial 2 gives 1
  // January 1900.
  const sys_days day = sys_days{year{1899} / December / 30} + days{static_cast<int>(std::floor(serial))};
  const year_month_day ymd{day};
  return DateToTextChecked(static_cast<unsigned>(ymd.day()), static_cast<unsigned>(ymd.month()),
                           static_cast<int>(ymd.year()));
}

std::string Unit2Upper() { return UpperText(TrimText(gPrezzo.DocHdrUnit2)); }

int PageCountForTotals() {
  const auto& s = gModPdpRender;
  // The preview estimates its page count and holds it to 1 .. 9999. On paper the current page
  // number is used, which is the last page when the totals are drawn.
  if (s.Target == kDocPreview) return std::clamp(s.DocPreviewPages, 1, 9999);
  return s.PageNumber;
}

// Both coordinates of a field moved by the offsets (template units).
RecParDoc2 Moved(const RecParDoc2& f, double dx, double dy) {
  RecParDoc2 m = f;
  m.x1 += dx;
  m.x2 += dx;
  m.y1 += dy;
  m.y2 += dy;
  return m;
}

int FieldAlignment(int alln, int def) {
  // The last two digits of alln choose the alignment, which DrawTextBox reads as 0 left, 1 right
  // and 2 centred; other codes take the default. The hundreds digit is read separately in
  // DrawField. Example: 102 gives centred, with the field name in front.
  switch (alln % 100) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 1;
    default: return def;
  }
}

enum { kTextParts = 1, kBarcodePart = 2 };

void DrawField(const RecParDoc2& f, const std::string& value, const std::string& name, int def, int parts) {
  const TDocTemplate& t = gModPdp.Template;
  auto& s = gModPdpRender;
  // Text parts are drawn only when the field is not switched off and at least one part has a
  // length; a part with length 0 is dropped by DrawTextBox.
  if ((parts & kTextParts) && !f.DisParamOk && (f.Lung1 > 0 || f.Lung2 > 0)) {
    auto drawParts = [&](const RecParDoc2& r) {
      for (int p = 1; p <= 2; ++p) {
        const int alln = p == 1 ? r.Alln1 : r.Alln2;
        std::string text = value;
        // With alln 100 or above the field name goes before the value. An empty value gives empty
        // text, so the name never shows alone.
        if (alln >= 100 && !IsBlank(name)) text = IsBlank(value) ? std::string() : name + " " + value;
        text = TrimText(text);
        if (!text.empty()) {
          // Prefix and suffix are added only around non-empty text, and placeholders are replaced
          // afterwards, so a prefix may itself contain [TS..] or [DT..].
          if (!IsBlank(r.Prefisso)) text = r.Prefisso + " " + text;
          if (!IsBlank(r.Suffisso)) text += " " + r.Suffisso;
        }
        text = ReplaceDocPlaceholders(text);
        if (p == 1)
          DrawTextBox(text, FieldAlignment(alln, def), r.Cart1, r.Colr1, r.Size1, r.Styl1t, r.Lung1, r.y1, r.x1);
        else
          DrawTextBox(text, FieldAlignment(alln, def), r.Cart2, r.Colr2, r.Size2, r.Styl2t, r.Lung2, r.y2, r.x2);
      }
    };
    drawParts(f);
    // The doubled copies of the field are drawn half a sheet lower or half a sheet to the right.
    if (t.DoubleVertical) drawParts(Moved(f, 0, s.HalfHeight));
    if (t.DoubleHorizontal) drawParts(Moved(f, s.HalfWidth, 0));
  }
  if ((parts & kBarcodePart) && !f.DisCodBarOk && f.hCodBar > 0) {
    // The field's own module is used when it is above 0.01, otherwise the template default; with
    // neither above 0 no barcode is drawn.
    const double module = f.sCodBar > 0.01 ? f.sCodBar : t.DefaultModule;
    if (module > 0) {
      std::string text = ReplaceDocPlaceholders(value);
      // Example: with BarcodeMaxChars = 10, a 14-character value encodes only its first 10
      // characters.
      if (t.BarcodeMaxChars > 0 && static_cast<int>(text.size()) > t.BarcodeMaxChars)
        text.resize(static_cast<std::size_t>(t.BarcodeMaxChars));
      DrawDocCode128(text, t.BarcodeReductionPct, module, f.hCodBar, f.yCodBar, f.xCodBar);
      ClearBrush();
      // Clearing the cached font makes the next DocSetFont set every attribute again rather than
      // trust the cache.
      DocForgetFont();
    }
  }
}

// Data fields 1 .. 20 default to left alignment and the rest to right; in the detail, fields 1, 2,
// 6 and 9 are left.
int DataDefaultAlignment(int n) { return n <= 20 ? 0 : 1; }
int DetailDefaultAlignment(int i) { return (i == 1 || i == 2 || i == 6 || i == 9) ? 0 : 1; }

void DrawConstants(int first, int last, double rowY) {
  const TDocTemplate& t = gModPdp.Template;
  for (int k = first; k <= last; ++k) {
    RecParDoc2 rec = t.ConstantFields[static_cast<std::size_t>(k - 1)];
    // A row y above 1 places the constant on that detail row (constants 101 .. 110); 0 keeps the
    // template position.
    if (rowY > 1) rec.y1 = rec.y2 = rowY;
    // Company header tags are replaced here, before DrawField replaces the [TS]/[DT] placeholders.
    DrawField(rec, ReplaceCompanyHeaderTags(t.ConstantTexts[static_cast<std::size_t>(k - 1)]), "", 0,
              kTextParts | kBarcodePart);
  }
}

void DrawShape(const TSchemaShape& sh, double dx, double dy) {
  Canvas* c = DocCanvas();
  if (!c) return;
  SetPen(sh.LineColour, sh.Thickness);
  int x1 = DocX(sh.X1 + dx), x2 = DocX(sh.X2 + dx), y1 = DocY(sh.Y1 + dy), y2 = DocY(sh.Y2 + dy);
  // A line (kind 2) joins the two points as given; the other kinds first order the corners.
  if (sh.Kind == 2) {
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
    return;
  }
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const TRect r{x1, y1, x2, y2};
  // The corner radius is a quarter of the shorter side.
  const int radius = std::min(RoundToIntSaturated((x2 - x1) / 4.0), RoundToIntSaturated((y2 - y1) / 4.0));
  // Kinds 5 and 6 are filled rectangles and filled rounded rectangles; 1, 3 and 4 are outlines;
  // any other kind draws nothing.
  if (sh.Kind == 5 || sh.Kind == 6) c->Brush = BrushSpec{ColourOf(sh.FillColour), BrushStyle::Solid};
  switch (sh.Kind) {
    case 1:
    case 5: DocRectangle(r); break;
    case 3:
    case 6: DocRoundRect(r, radius); break;
    case 4: c->Ellipse(r); break;
    default: break;
  }
  ClearBrush();
}

void DrawShapes() {
  const TDocTemplate& t = gModPdp.Template;
  const auto& s = gModPdpRender;
  for (const auto& sh : t.Shapes) {
    // A shape is drawn only when Kind, X2, Y2 and Thickness are all above 0.
    if (sh.Kind <= 0 || sh.X2 <= 0 || sh.Y2 <= 0 || sh.Thickness <= 0) continue;
    DrawShape(sh, 0, 0);
    if (t.DoubleVertical) DrawShape(sh, 0, s.HalfHeight);
    if (t.DoubleHorizontal) DrawShape(sh, s.HalfWidth, 0);
  }
  SetPen(0, 1);
}

void DrawTemplateImage(int i, double dx, double dy, bool allowImage4) {
  const TTemplateImage& im = gModPdp.Template.Images[static_cast<std::size_t>(i - 1)];
  // DrawPageFrame allows image 4 only without a final page, so that image is kept for the final
  // page.
  if (!im.Insert || IsBlank(im.FileName) || (i == 4 && !allowImage4)) return;
  Canvas* c = DocCanvas();
  if (!c) return;
  const std::string notFound = Translate("File immagine") + " \"" + im.FileName + "\" " + Translate("non trovato");
  const std::string path = ResolveArchiveFilePath(im.FileName);
  // A missing file is reported and skipped; since the frame is drawn on every page, the message
  // repeats on each page.
  if (!fs::FileExists(path)) return ShowError(notFound);
  // A picture the person put in the template.
  const FilePath prepared = PrepareImageFile(ChosenPath(path));
  if (prepared.Path().empty()) return;
  Bitmap picture;
  if (!ReadImageFile(prepared, nullptr, picture) || picture.Width <= 0 || picture.Height <= 0)
    return ShowError(notFound);
  int x1 = im.X1, x2 = im.X2, y1 = im.Y1, y2 = im.Y2;
  // With neither X2 nor Y2 set, the height is taken as 15 and the width follows the picture's
  // proportions. Example: a 300×100 picture at X1 = 10, Y1 = 20 gets Y2 = 35 and X2 = 10 +
  // 300·15/100 = 55.
  if (x2 < 1 && y2 < 1) y2 = y1 + 15;
  // A picture of extreme proportions gives a far edge, held within the canvas's range.
  if (x2 < 1) x2 = DocDevice(x1 + SafeDiv(static_cast<double>(picture.Width) * (y2 - y1), picture.Height));
  if (y2 < 1) y2 = DocDevice(y1 + SafeDiv(static_cast<double>(picture.Height) * (x2 - x1), picture.Width));
  int l = x1, r = x2, t = y1, b = y2;
  if (im.CentreX || im.CentreY)
    FitRectKeepAspect(l, r, t, b, x1, x2, y1, y2, picture.Width, picture.Height, im.CentreX, im.CentreY);
  const TRect dev{DocX(l + dx), DocY(t + dy), DocX(r + dx), DocY(b + dy)};
  // The printer uses PrintBitmap unless StretchDraw is set; the other targets stretch the picture
  // to the rectangle.
  if (gModPdpRender.Target == kDocPrinter && !gModPdp.Template.StretchDraw)
    PrintBitmap(*c, dev.Left, dev.Top, dev.Width(), dev.Height(), picture);
  else
    c->DrawBitmap(dev, picture);
  // The box outlines the template rectangle, not the fitted one.
  if (gModPdpRender.DocShowFieldBoxes) {
    SetPen(0, 1);
    ClearBrush();
    c->Rectangle(TRect{DocX(x1 + dx), DocY(y1 + dy), DocX(x2 + dx), DocY(y2 + dy)});
  }
}

// The frame of every page; gives the first detail y.
double DrawPageFrame() {
  const TDocTemplate& t = gModPdp.Template;
  auto& s = gModPdpRender;
  // Images are drawn first, so shapes and fields lie over them.
  for (int i = 1; i <= 4; ++i) {
    DrawTemplateImage(i, 0, 0, !t.FinalPage);
    if (t.DoubleVertical) DrawTemplateImage(i, 0, s.HalfHeight, !t.FinalPage);
    if (t.DoubleHorizontal) DrawTemplateImage(i, s.HalfWidth, 0, !t.FinalPage);
  }
  // Row 0 makes any [DT..] placeholder in frame fields empty its whole text.
  s.CurrentRow = 0;
  DrawShapes();
  for (int n = 1; n <= kDocDataFieldCount; ++n) {
    // Fields 21 .. 39 are totals, drawn once by RenderDocument after the detail band.
    if (n >= 21 && n <= 39) continue;
    DrawField(t.DataFields[static_cast<std::size_t>(n - 1)], DocDataFieldValue(n), DocDataFieldName(n),
              DataDefaultAlignment(n), n == 14 ? kBarcodePart : kTextParts | kBarcodePart);
  }
  DrawConstants(1, 100, 0);
  // The first detail y is 3 below DetailTop; DrawDetailRow subtracts the 3 again for the barcode
  // and the separator.
  return t.DetailTop + 3;
}

void DrawSeparator(double ys, double dx, double dy) {
  const TDocTemplate& t = gModPdp.Template;
  Canvas* c = DocCanvas();
  if (!c) return;
  SetPen(t.SeparatorColour, 1);
  c->MoveTo(DocX(t.SeparatorX1 + dx), DocY(ys + dy));
  c->LineTo(DocX(t.SeparatorX2 + dx), DocY(ys + dy));
}

void DrawDetailRow(int r, double y) {
  const TDocTemplate& t = gModPdp.Template;
  auto& s = gModPdpRender;
  if (r <= 0) return;
  s.CurrentRow = r;
  DrawConstants(101, 110, y);
  for (int i = 1; i <= kDocDetailFieldCount; ++i) {
    std::string value = DocDetailFieldValue(i, r);
    if (IsBlank(value)) continue;
    if (i == 2) value = ReplaceDocPlaceholders(value);
    DrawField(Moved(t.DetailFields[static_cast<std::size_t>(i - 1)], 0, y), value, DocDetailFieldName(i),
              DetailDefaultAlignment(i), kTextParts | kBarcodePart);
  }
  if (t.DetailBarcodeOn) {
    DrawDetailEanBarcode(r, 0, 0, y - 3);
    if (t.DoubleVertical) DrawDetailEanBarcode(r, 0, s.HalfHeight, y - 3);
    if (t.DoubleHorizontal) DrawDetailEanBarcode(r, s.HalfWidth, 0, y - 3);
  }
  if (t.SeparatorOn) {
    // With SeparatorOnlyWithAmount, field 8 of this row (SeparatorAfter) or of the next row must
    // be non-blank. Example: when row 5 has an empty field 8 and SeparatorAfter is off, the line
    // after row 4 is skipped.
    const int amountRow = t.SeparatorAfter ? r : r + 1;
    if (!t.SeparatorOnlyWithAmount || !IsBlank(DocDetailFieldValue(8, amountRow))) {
      // The separator lies one pitch below the row, plus SeparatorSpace.
      const double ys = y - 3 + t.DetailPitch + t.SeparatorSpace;
      DrawSeparator(ys, 0, 0);
      if (t.DoubleVertical) DrawSeparator(ys, 0, s.HalfHeight);
      if (t.DoubleHorizontal) DrawSeparator(ys, s.HalfWidth, 0);
      SetPen(0, 1);
    }
  }
}

// Rows whose description (column 1) is wider than the box of detail field 2
// become several rows.
void SplitLongDescriptions() {
  const TDocTemplate& t = gModPdp.Template;
  auto& s = gModPdpRender;
  const RecParDoc2& f = t.DetailFields[1];
  // The split needs the flag, detail field 2 switched on and a length. Widths are measured in the
  // font of field 2's first part against its Lung1.
  if (!t.SplitLongDescriptions || f.DisParamOk || (f.Lung1 <= 0 && f.Lung2 <= 0)) return;
  DocSetFont(f.Cart1, f.Size1, f.Colr1, f.Styl1t);
  const int box = DocDevice(f.Lung1 * s.DocScaleX);
  GridData& g = s.DetailGrid;
  std::vector<std::vector<std::string>> rows;
  bool cut = false;
  for (int r = 0; r < g.RowCount(); ++r) {
    std::vector<std::string> row = g.RowTexts(r);
    // The caption row, and every row of a grid with fewer than two columns, are copied unchanged.
    if (r == 0 || g.ColCount() < 2) {
      rows.push_back(row);
      continue;
    }
    std::string text = row[1];
    bool first = true;
    while (true) {
      std::size_t len = text.size();
      while (len > 0 && DocTextWidth(text.substr(0, len)) > box) --len;
      // The loop ends when the whole text fits, or when not even one character fits; in that case
      // the remaining text goes unsplit into the last row.
      if (len == text.size() || len == 0) break;
      std::size_t at = len;
      // The cut goes after the last space or punctuation inside the fitting part; with none, it
      // falls at the fitting length.
      for (std::size_t k = len; k > 0; --k) {
        if (std::string(" !,-.:;?").find(text[k - 1]) != std::string::npos) {
          at = k;
          break;
        }
      }
      // The first piece keeps the row's other columns; later pieces carry only the description,
      // with every other cell blank.
      std::vector<std::string> piece = first ? row : std::vector<std::string>(row.size());
      piece[1] = TrimText(text.substr(0, at));
      rows.push_back(piece);
      text = TrimText(text.substr(at));
      first = false;
      cut = true;
    }
    std::vector<std::string> last = first ? row : std::vector<std::string>(row.size());
    last[1] = first ? row[1] : text;
    rows.push_back(last);
  }
  // The grid is rewritten only when some row was cut.
  if (!cut) return;
  g.SetRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < g.RowCount(); ++r) g.SetRowTexts(r, rows[static_cast<std::size_t>(r)]);
}

bool NewPage() {
  auto& s = gModPdpRender;
  // The page before is done; a Stop ends the document before the next one.
  if (!StepOutputRun()) return false;
  // The preview never gets a new page and returns false. A PDF page is set to landscape when the
  // template doubles horizontally.
  if (s.Target == kDocPrinter) return CurrentDrawTargets().Printer().NewPage();
  if (s.Target == kDocPdf && s.Pdf) {
    s.PdfPageNow = s.Pdf->AddPage();
    if (s.PdfPageNow) s.PdfPageNow->SetLandscape(gModPdp.Template.DoubleHorizontal);
    return s.PdfPageNow != nullptr;
  }
  return false;
}

// FontSizeDelta applies only to the printer and the PDF, never to the preview.
int FontSizeOnTarget(int size) { return OnPaper() ? size + gModPdp.Template.FontSizeDelta : size; }

struct BusyCursor {
  BusyCursor() { ui::Current().SetBusyCursor(true); }
  ~BusyCursor() { ui::Current().SetBusyCursor(false); }
};

// The sheet height is not required; the drawing falls back to A4 proportions when it is missing.
bool ValidSheet() {
  const TDocTemplate& t = gModPdp.Template;
  return t.SheetWidth > 0 && t.DetailTop > 0 && t.DetailBottom > 0 && t.DetailPitch > 0;
}

// The folder and the last extension are removed; a name whose only dot is the first character
// keeps it.
std::string BaseName(const std::string& name) {
  std::string b = name;
  const auto sep = b.find_last_of("/\\");
  if (sep != std::string::npos) b = b.substr(sep + 1);
  const auto dot = b.find_last_of('.');
  if (dot != std::string::npos && dot > 0) b.resize(dot);
  return b;
}

// The archive file of that name in any letter case; empty when there is none.
std::string FindArchiveFileNoCase(const std::string& fileName) {
  const std::string exact = ResolveArchiveFilePath(fileName);
  if (fs::FileExists(exact)) return exact;
  const std::string folder = GetArchiveFolder();
  // A name matching the mask is accepted when it is equal apart from letter case.
  for (const auto& name : fs::ListFiles(folder))
    if (fs::MatchesMask(name, fileName) && UpperText(name) == UpperText(fileName)) return ResolveArchiveFilePath(name);
  return {};
}

std::string TemplatePath(const std::string& name) {
  const auto sep = name.find_last_of("/\\");
  const std::string file = sep == std::string::npos ? name : name.substr(sep + 1);
  // An extension is added only when the file part has no dot. A name that includes a folder is
  // returned without any lookup.
  const std::string withExt = file.find('.') != std::string::npos ? name : name + "." + GetDocTemplateExt();
  if (sep != std::string::npos) return withExt;
  // The shown names of the list are capitalised: the file may differ in case.
  const std::string found = FindArchiveFileNoCase(withExt);
  return found.empty() ? ResolveArchiveFilePath(withExt) : found;
}

}  // namespace

// ---- Targets and metrics

Canvas* DocCanvas() {
  auto& s = gModPdpRender;
  switch (s.Target) {
    // Without a preview bitmap or a PDF page, the canvas is null and the drawing helpers do
    // nothing.
    case kDocPreview: return s.DocPreviewBitmap ? &s.DocPreviewBitmap->GetCanvas() : nullptr;
    case kDocPrinter: return CurrentDrawTargets().Printer().GetCanvas();
    default: return s.PdfPageNow ? &s.PdfPageNow->GetCanvas() : nullptr;
  }
}

void DocSetFont(const std::string& name, int size, int colour, int style) {
  Canvas* c = DocCanvas();
  if (!c) return;
  auto& s = gModPdpRender;
  // Style bits: 1 bold, 2 italic, 4 underline, 8 strike-out; values outside 0 .. 15 become 0. Only
  // attributes that changed since the cached state are set on the canvas, except the colour, which
  // is set every time.
  if (style < 0 || style > 15) style = 0;
  if (style != s.FontStyle) {
    c->Font.Bold = style & 1;
    c->Font.Italic = style & 2;
    c->Font.Underline = style & 4;
    c->Font.StrikeOut = style & 8;
    s.FontStyle = style;
  }
  const int sz = std::max(1, FontSizeOnTarget(size));
  if (sz != s.FontSize) {
    c->Font.Size = sz;
    s.FontSize = sz;
  }
  c->Font.Color = ColourOf(colour);
  s.FontColour = colour;
  // "Small Fonts" is drawn as "Sans Serif" and a blank name as Arial.
  const std::string n = name == "Small Fonts" ? "Sans Serif" : (IsBlank(name) ? "Arial" : name);
  if (n != s.FontName) {
    c->Font.Name = n;
    s.FontName = n;
  }
}

void DocForgetFont() {
  auto& s = gModPdpRender;
  s.FontName.clear();
  s.FontSize = -1;
  s.FontStyle = -1;
  s.FontColour = 0;
  if (Canvas* c = DocCanvas()) c->Font.Color = clBlack;
}

int DocTextWidth(const std::string& text) {
  Canvas* c = DocCanvas();
  if (!c) return 0;
  const int w = c->TextWidth(text);
  // Text on PDF is measured 8 % wider than the canvas reports.
  return gModPdpRender.Target == kDocPdf ? RoundToIntSaturated(w * 1.08) : w;
}

int DocTextHeight(const std::string& text) {
  Canvas* c = DocCanvas();
  return c ? c->TextHeight(text) : 0;
}


// The origin offset (a few pixels) is added after the rounding.
int DocX(double x) {
  const auto& s = gModPdpRender;
  // The offset is added before scaling and the origin after it. Example: scale 4, left offset 5
  // and x = 10 give 60 plus the origin offset.
  return DocDevice((gModPdp.DocLeftOffset + x) * s.DocScaleX) + s.DocOriginOffset;
}
int DocY(double y) {
  const auto& s = gModPdpRender;
  return DocDevice((gModPdp.DocTopOffset + y) * s.DocScaleY) + s.DocOriginOffset;
}
// Widths and heights also carry the origin offset.
int DocW(double w) { return DocDevice(w * gModPdpRender.DocScaleX) + gModPdpRender.DocOriginOffset; }
int DocH(double h) { return DocDevice(h * gModPdpRender.DocScaleY) + gModPdpRender.DocOriginOffset; }

// ---- Values

std::string DocDataFieldValue(int n) {
  const auto& h = gModPdpRender.DocHeaderValues;
  switch (n) {
    case 1: return h.DocHdrClientName;
    case 2: return h.DocHdrAddress;
    case 3: return h.DocHdrCity;
    case 4: return h.DocHdrNote1;
    case 5: return h.DocHdrNote2;
    case 6: return h.DocHdrNote3;
    case 7: return h.DocHdrReference;
    // A date serial of 1000 or less means no date.
    case 8: return h.DocHdrDate > 1000 ? DateText(h.DocHdrDate) : std::string();
    case 9: {
      if (h.DocHdrDate <= 1000) return {};
      char buf[24];
      // This shows today's year from gDates, not the year of DocHdrDate, with at least two digits;
      // the header date only decides whether it shows.
      std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(gDates.TodayYear));
      return buf;
    }
    case 13: return std::to_string(gModPdpRender.PageNumber);
    case 14: return Translate("* * * SEGUE * * *");
    // Fields 15 and 16 share the second unit text: 16 shows it when the unit is KG, 15 otherwise.
    case 15: return Unit2Upper() != "KG" ? gPrezzo.DocHdrUnit2 : std::string();
    case 16: return Unit2Upper() == "KG" ? gPrezzo.DocHdrUnit2 : std::string();
    case 21: return h.DocHdrTotalPieces;
    case 22: return h.DocHdrTaxable;
    case 23: return h.DocHdrTax;
    case 24: return h.DocHdrQuoteTotal;
    case 25: return h.DocHdrVatRate;
    case 26: return h.DocHdrDiscountPct;
    case 27: return h.DocHdrDiscount;
    case 28: return h.DocHdrNet;
    case 29: return h.DocHdrEdgeCostM;
    case 30: return h.DocHdrCutCostM;
    case 31: return h.DocHdrCutFixed;
    case 32: return h.DocHdrAreaLength;
    case 33: return h.DocHdrWeight;
    case 34: return h.DocHdrVolume;
    case 35: return std::to_string(PageCountForTotals());
    default: return {};
  }
}

std::string DocDataFieldName(int n) {
  switch (n) {
    case 1: return Translate("Nome Cliente");
    case 2: return Translate("Indirizzo Cliente");
    case 3: return Translate("Citt\xE0 Cliente");
    case 4: return Translate("Annotazione 1");
    case 5: return Translate("Annotazione 2");
    case 6: return Translate("Annotazione 3");
    case 7: return Translate("Riferimento");
    case 8: return Translate("Data");
    case 9: return Translate("Anno");
    case 13: return Translate("Numero Pagina");
    case 14: return Translate("Scritta * * * SEGUE * * *");
    case 15: return Translate("Scritta") + " ...Kg";
    case 16: return Translate("Scritta") + " ...mc";
    case 21: return Translate("Pezzi totali");
    case 22: return Translate("Totale Imponibile");
    case 23: return Translate("Totale Imposta");
    case 24: return Translate("Totale Preventivo");
    case 25: return Translate("Aliquota IVA");
    case 26: return Translate("Sconto in %");
    case 27: return Translate("Importo Sconto");
    case 28: return Translate("Netto da Pagare");
    case 29: return Translate("Costo  della Bordatura al") + GetLengthUnitSuffix();
    case 30: return Translate("Costo del Taglio: ") + Translate("parte a") + GetLengthUnitSuffix();
    case 31: return Translate("Costo del Taglio: ") + Translate("parte fissa");
    case 32: return Translate(gGlobal.LinearMode ? "Lunghezza" : "Superficie") + " " + GetAreaUnitName();
    case 33: return Translate("Peso in Kg");
    case 34: return Translate("Volume in mc");
    default: return "-";
  }
}

std::string DocDetailFieldValue(int field, int row) {
  const GridData& g = gModPdpRender.DetailGrid;
  int col = field - 1;
  // In linear mode, fields 5 and 6 both read column 4, and every later field reads one column to
  // the left.
  if (gGlobal.LinearMode && field > 5) --col;
  // Outside the grid the result is empty; row 0 is the caption row.
  if (row < 0 || row >= g.RowCount() || col < 0 || col >= g.ColCount()) return {};
  return TrimText(g.Cell(col, row));
}

std::string DocDetailFieldName(int field) {
  const std::string area = GetAreaUnitName();
  const std::string u2 = gPrezzo.DocHdrUnit2;
  switch (field) {
    case 1: return Translate("Articolo");
    case 2: return Translate("Riferimento");
    case 3: return Translate("Codice Materiale");
    case 4: return Translate("N. Pezzi");
    case 5: return GetFirstDimCaptionTr();
    case 6: return GetSecondDimCaptionTr();
    case 7: return Translate("UM") + " 1";
    case 8: return Translate("Prezzo Unitario");
    case 9: return Translate("Importo");
    case 10: return Translate("UM") + " 2";
    case 11: return gColumns.PanelWord;
    case 12: return Translate("IVA");
    case 13: return Translate("Sconto %");
    case 14: return Translate("Quantit\xE0 Unitaria ") + area;
    case 15: return Translate("Quantit\xE0 Totale ") + area;
    case 16: return Translate("Prezzo Materia Prima / ") + area;
    case 17: return Translate("Prezzo Prodotto Finito / ") + area;
    case 18: return Translate("Quantit\xE0 Unitaria ") + u2;
    case 19: return Translate("Quantit\xE0 Totale ") + u2;
    case 20: return Translate("Prezzo Materia Prima / ") + u2;
    case 21: return Translate("Prezzo Prodotto Finito / ") + u2;
    case 22: return Translate("Prezzo Unitario Materia Prima");
    case 23: return Translate("Prezzo Unitario Lavorazioni");
    case 24: return Translate("Importo solo Materia Prima");
    case 25: return Translate("Importo solo Lavorazioni");
    case 26: return Translate("Descrizione Materiale");
    case 27: return Translate("Dimensione ") + gColumns.PanelWord;
    case 28: return Translate("Fattore");
    default: return {};
  }
}

namespace {
// One pass over the placeholders of one tag; false when a DT placeholder
// has no row to read (the whole text then becomes empty).
bool ReplaceTag(std::string& text, const std::string& tag) {
  // At most 31 replacements per tag and call. Each round finds the first "[TAG" in an upper-cased
  // copy, so the tag is matched in any case, and the digits must follow it directly.
  for (int times = 0; times < 31; ++times) {
    const std::string upper = UpperText(text);
    const auto open = upper.find("[" + tag);
    if (open == std::string::npos) return true;
    std::size_t p = open + 1 + tag.size();
    std::size_t q = p;
    while (q < text.size() && text[q] >= '0' && text[q] <= '9') ++q;
    // One to five digits are read; anything longer gives 0.
    const int n = q > p && q - p < 6 ? std::stoi(text.substr(p, q - p)) : 0;
    const auto close = text.find(']', q);
    // A tag with no number above 0 or no closing bracket stops the pass, leaving it and any later
    // tags as written.
    if (n <= 0 || close == std::string::npos || close - open - 1 <= 2) return true;
    std::string value;
    if (tag == "TS") {
      // Only header fields 1 .. 9 and 13 .. 16 can be placed in a text; other numbers become
      // empty.
      value = ((n >= 1 && n <= 9) || (n >= 13 && n <= 16)) ? DocDataFieldValue(n) : std::string();
    } else {
      // A [DT..] tag outside a detail row returns false, and the caller then empties the whole
      // text.
      if (gModPdpRender.CurrentRow <= 0) return false;
      value = n <= kDocDetailFieldCount ? DocDetailFieldValue(n, gModPdpRender.CurrentRow) : std::string();
    }
    // The trimmed value replaces everything from "[" to "]". Example: on row 3, "Rif. [DT2]"
    // becomes "Rif. " followed by detail field 2 of row 3.
    text = text.substr(0, open) + TrimText(value) + text.substr(close + 1);
  }
  return true;
}
}  // namespace

std::string ReplaceDocPlaceholders(const std::string& text) {
  if (text.find('[') == std::string::npos) return text;
  std::string t = text;
  ReplaceTag(t, "TS");
  // [TS] tags are resolved first; a failed [DT] pass discards the text entirely.
  if (!ReplaceTag(t, "DT")) return {};
  return TrimText(t);
}

std::string ReplaceCompanyHeaderTags(const std::string& text) {
  if (text.find("[RigaInd") == std::string::npos) return text;
  const auto& lines = gCompanyHeader.CompanyHeaderLines;
  std::string t = text;
  // Only the first occurrence of each of [RigaInd1] .. [RigaInd8] is replaced, and the match is
  // case-sensitive.
  for (int i = 1; i <= 8; ++i) {
    const std::string tag = "[RigaInd" + std::to_string(i) + "]";
    const auto at = t.find(tag);
    if (at != std::string::npos) t.replace(at, tag.size(), lines[static_cast<std::size_t>(i - 1)]);
  }
  return t;
}

// ---- Drawing

void DrawTextBox(const std::string& text0, int a, const std::string& fontName, int colour, int size, int style,
                 double boxWidth, double y, double x) {
  auto& s = gModPdpRender;
  std::string text = TrimText(text0);
  // With field boxes shown, an empty field is drawn as "..." so that its box is still visible.
  if (s.DocShowFieldBoxes && text.empty()) text = "...";
  // Nothing is drawn for blank text, a width below 1 or a y below 1.
  if (IsBlank(text) || boxWidth < 1 || y < 1) return;
  Canvas* c = DocCanvas();
  if (!c) return;
  DocSetFont(fontName, size, colour, style);
  const int left = DocX(x);
  const int w = DocDevice(boxWidth * s.DocScaleX);
  const int right = left + w;
  int tw = DocTextWidth(text);
  if (gModPdp.Template.AutoShrink) {
    int sz = size;
    // The size drops one point at a time until the text fits or reaches 3.
    while (tw > w && sz > 3) {
      --sz;
      DocSetFont(fontName, sz, colour, style);
      tw = DocTextWidth(text);
    }
  }
  const int th = DocTextHeight(text);
  // The template y is the text's vertical centre.
  const int top = DocY(y) - th / 2;
  const int bottom = top + th;
  int start;
  // Example: box width 100 and text width 40. Right alignment (1) starts at right − 40 − 3, and
  // centring at left + 30. Left alignment, or text at least as wide as the box, starts at most 2
  // in from the left.
  if (tw < w && a != 0)
    start = a == 1 ? right - tw - std::min(w - tw, 3) : left + (w - tw) / 2;
  else
    start = left + std::max(0, std::min(w - tw, 2));
  c->Brush.Style = BrushStyle::Clear;
  // TextRect clips the text to the box.
  c->TextRect(TRect{left, top, right, bottom}, start, top, text);
  if (s.DocShowFieldBoxes) {
    c->Font.Color = clBlack;
    SetPen(0, 1);
    c->Rectangle(TRect{left, top, right, bottom});
  }
}

void DrawTemplateField(const RecParDoc2& field, const std::string& value, const std::string& name,
                       int defaultAlignment) {
  DrawField(field, value, name, defaultAlignment, kTextParts | kBarcodePart);
}

// ---- Document

void SetDocumentDetailRows(const GridData& source) {
  int last = 0;
  // last is the index of the last row with something in column 1 or 2. The copy gets last rows, 0
  // to last − 1: with rows 1 .. 4 filled it has 4 rows.
  for (int r = 0; r < source.RowCount(); ++r)
    if (!IsBlank(source.Cell(1, r)) || !IsBlank(source.Cell(2, r))) last = r;
  GridData& g = gModPdpRender.DetailGrid;
  g.SetSize(source.ColCount(), last);
  for (int r = 0; r < last; ++r) g.SetRowTexts(r, source.RowTexts(r));
}

void CreateDocPreviewBitmap() {
  auto& s = gModPdpRender;
  const TDocTemplate& t = gModPdp.Template;
  // The screen width is taken as 1024 when unknown and is capped at 1024.
  const int screen = std::min(s.PreviewScreenWidth > 0 ? s.PreviewScreenWidth : 1024, 1024);
  // A 210-unit sheet is 92 % of the screen wide. Example: screen 1000 and height 297 give 920 ×
  // 1301.
  int w = RoundToIntSaturated(screen * 0.92 * t.SheetWidth / 210.0);
  const double hh = t.SheetHeight < 2 ? 297 : t.SheetHeight, ww = t.SheetHeight < 2 ? 210 : t.SheetWidth;
  int h = RoundToIntSaturated(SafeDiv(static_cast<double>(w) * hh, ww));
  // A sheet many times the screen is previewed smaller (the scale follows
  // the picture's width), so that its picture stays of a size one can make.
  const double side = std::max(std::fabs(static_cast<double>(w)), std::fabs(static_cast<double>(h)));
  const double most = std::floor(kMaxPreviewSide / 1.02);  // the picture is 2 % larger
  if (side > most) {
    w = static_cast<int>(std::floor(w * most / side));
    h = static_cast<int>(std::floor(h * most / side));
  }
  s.DocPreviewBitmap.reset();
  // The bitmap is 2 % larger than the sheet; a height of 0 uses the width.
  s.DocPreviewBitmap = CurrentDrawTargets().NewImage(std::max(1, RoundToIntSaturated(w * 1.02)),
                                                     std::max(1, RoundToIntSaturated((h ? h : w) * 1.02)));
}

void SetupDocumentScale() {
  auto& s = gModPdpRender;
  const TDocTemplate& t = gModPdp.Template;
  if (s.Target == kDocPreview) {
    const int bw = s.DocPreviewBitmap ? s.DocPreviewBitmap->Width() : 0;
    // Both axes use one scale: 98 % of the bitmap width over the sheet width.
    s.DocScaleX = s.DocScaleY = SafeDiv(0.98 * bw, t.SheetWidth);
    s.DocOriginOffset = 3;
  } else {
    double pw = 0, ph = 0;
    if (s.Target == kDocPrinter) {
      pw = CurrentDrawTargets().Printer().PageWidth();
      ph = CurrentDrawTargets().Printer().PageHeight();
    } else if (s.PdfPageNow) {
      // A PDF factor below 0.01 is replaced by 1.332 and stored back in gGlobal.
      if (gGlobal.PdfScaleFactor < 0.01) gGlobal.PdfScaleFactor = 1.332;
      pw = s.PdfPageNow->PageWidth() * gGlobal.PdfScaleFactor * kPdfFineGrid;
      ph = s.PdfPageNow->PageHeight() * gGlobal.PdfScaleFactor * kPdfFineGrid;
    }
    s.DocScaleX = SafeDiv(pw, t.SheetWidth);
    // Without a sheet height, Y uses the X scale.
    s.DocScaleY = t.SheetHeight > 1 ? SafeDiv(ph, t.SheetHeight) : s.DocScaleX;
    s.DocOriginOffset = 0;
  }
  // Without a height, A4 proportions are used: a width of 210 gives 297.
  s.UsedHeight = t.SheetHeight > 1 ? t.SheetHeight : RoundToIntSaturated(t.SheetWidth * 297.0 / 210.0);
  s.HalfHeight = s.UsedHeight / 2;
  s.HalfWidth = t.SheetWidth / 2;
}

bool RenderDocument() {
  auto& s = gModPdpRender;
  const TDocTemplate& t = gModPdp.Template;
  PrinterDevice& printer = CurrentDrawTargets().Printer();
  const int baseOffset = gModPdp.DocLeftOffset;
  try {
    // Columns are used only with a count above 1 and a width above 1.
    const bool multi = t.MultiColumn && t.ColumnCount > 1 && t.ColumnWidth > 1;
    int columnOffset = baseOffset;
    s.DocPreviewPages = 0;
    int count = 0;
    // Every failure throws, so the catch block is the only cleanup path.
    if (s.Target == kDocPrinter && !printer.BeginDoc("Stampa Documento")) throw std::runtime_error("printer");
    s.PageNumber = 1;
    SetupDocumentScale();
    Canvas* c = DocCanvas();
    if (!c) throw std::runtime_error("canvas");
    // The font cache is cleared so the first DocSetFont sets every attribute.
    s.FontName.clear();
    s.FontSize = s.FontStyle = -1;
    DocSetFont("Arial", 10, 0, 0);
    ClearBrush();
    // The preview draws a gray sheet outline and a 3-pixel shadow along the right and bottom
    // edges.
    if (s.Target == kDocPreview) {
      c->Pen = PenSpec{clGray, 1};
      const int o = s.DocOriginOffset;
      const TRect sheet{o, o, DocDevice(o + t.SheetWidth * s.DocScaleX), DocDevice(o + s.UsedHeight * s.DocScaleY)};
      c->Rectangle(sheet);
      c->Pen = PenSpec{clBlack, 1};
      for (int i = 0; i < 3; ++i) {
        c->MoveTo(sheet.Right + i, sheet.Top + 3);
        c->LineTo(sheet.Right + i, sheet.Bottom + i);
        c->MoveTo(sheet.Left + 3, sheet.Bottom + i);
        c->LineTo(sheet.Right + i, sheet.Bottom + i);
      }
    }
    DocForgetFont();
    SetPen(0, 1);
    double y = DrawPageFrame();
    // The detail band is drawn only when DetailTop lies above DetailBottom.
    if (t.DetailTop < t.DetailBottom) {
      SplitLongDescriptions();
      const int rows = s.DetailGrid.RowCount() - 1;
      for (int r = 1; r <= rows; ++r) {
        // A row that would not fit within 90 % of the pitch before DetailBottom starts a new page.
        if (y + 0.9 * t.DetailPitch > t.DetailBottom) {
          s.CurrentRow = 0;
          // Row 0 first, then the "segue" text on the page being closed.
          DrawField(t.DataFields[13], DocDataFieldValue(14), DocDataFieldName(14), 0, kTextParts);
          if (s.Target == kDocPreview) {
            // The preview stops at its first page and estimates the total. Example: 50 rows with
            // 20 drawn gives 50 / 20 + 1 = 3 pages.
            s.DocPreviewPages = SafeIntDiv(rows, count) + 1;
            break;
          }
          if (!NewPage()) throw std::runtime_error("page");
          ++s.PageNumber;
          y = DrawPageFrame();
          // The style and colour cache is reset after the page change.
          s.FontStyle = -1;
          s.FontColour = 0;
        }
        // Rows fill the columns from left to right, and y advances after each full line. Example:
        // 3 columns 60 wide put rows at offsets 0, 60 and 120, then move down one pitch.
        if (multi) gModPdp.DocLeftOffset = columnOffset;
        DrawDetailRow(r, y);
        ++count;
        if (multi) {
          // The base offset is restored after each row, so frames and totals stay at the template
          // position.
          gModPdp.DocLeftOffset = baseOffset;
          const int col = count % t.ColumnCount;
          if (col == 0) {
            y += t.DetailPitch;
            columnOffset = baseOffset;
          } else {
            columnOffset = RoundToIntSaturated(baseOffset + col * t.ColumnWidth);
          }
        } else {
          y += t.DetailPitch;
        }
      }
    }
    s.CurrentRow = 0;
    // Constants 111 .. 120 and the totals are drawn on the last page only.
    DrawConstants(111, 120, 0);
    for (int n = 21; n <= 39; ++n) {
      if (n == 35) continue;  // below, with the page count
      DrawField(t.DataFields[static_cast<std::size_t>(n - 1)], DocDataFieldValue(n), DocDataFieldName(n),
                DataDefaultAlignment(n), kTextParts | kBarcodePart);
    }
    // Field 35 is drawn right-aligned by default, with the page count from PageCountForTotals.
    DrawField(t.DataFields[34], std::to_string(PageCountForTotals()), DocDataFieldName(35), 1,
              kTextParts | kBarcodePart);
    const TTemplateImage& im4 = t.Images[3];
    // The final page is added only on paper and only with image 4 set.
    if (t.FinalPage && s.Target != kDocPreview && im4.Insert && !IsBlank(im4.FileName)) {
      if (!NewPage()) throw std::runtime_error("page");
      ++s.PageNumber;
      DrawTemplateImage(4, 0, 0, true);
    }
    if (s.Target == kDocPrinter && !printer.EndDoc()) throw std::runtime_error("end");
    return true;
  } catch (const std::exception&) {
    // The left offset is restored, an unfinished print job is aborted, and the failure is reported
    // unless the run was stopped.
    gModPdp.DocLeftOffset = baseOffset;
    if (s.Target == kDocPrinter && printer.Printing()) printer.Abort();
    if (!OutputRunStopped()) ReportOutputFailed("Durante la stampa", s.Target == kDocPrinter ? &printer : nullptr);
    return false;
  }
}

bool PrintDocTemplate(const std::string& templateName, bool preview, bool pdf, bool messages) {
  auto& s = gModPdpRender;
  if (IsBlank(templateName)) {
    if (messages) ShowErrorTr("File parametri documento non definito");
    return false;
  }
  s.Target = preview ? kDocPreview : pdf ? kDocPdf : kDocPrinter;
  bool loaded = false;
  if (s.Target == kDocPdf) {
    const std::string base = BaseName(templateName);
    // For PDF, "<base>_PDF" and then "<base>PDF" are tried; the first twin with a valid sheet is
    // used, otherwise the normal template.
    for (const std::string& twin : {base + "_PDF", base + "PDF"}) {
      // The twin's name is matched regardless of letter case.
      const std::string found = FindArchiveFileNoCase(twin + "." + GetDocTemplateExt());
      if (found.empty()) continue;
      LoadDocTemplate(ChosenPath(found));
      if (ValidSheet()) {
        loaded = true;
        break;
      }
    }
  }
  // The template the settings name: the person's.
  if (!loaded) LoadDocTemplate(ChosenPath(TemplatePath(templateName)));
  if (!ValidSheet()) {
    if (messages) ShowErrorTrDetail("Parametri foglio non definiti", " (" + templateName + ")");
    return false;
  }
  BusyCursor busy;
  // The preview draws one page; the printer and the PDF as many as the rows need.
  std::optional<OutputRun> run;
  // Only the printer and the PDF get an output run, which NewPage steps and can stop.
  if (s.Target != kDocPreview) run.emplace(s.Target == kDocPdf ? "Crea PDF" : "Stampa", "Pag.", 0);
  bool ok = false;
  s.UncodedValues.clear();
  if (s.Target == kDocPreview) {
    CreateDocPreviewBitmap();
    ok = RenderDocument();
  } else if (s.Target == kDocPrinter) {
    // At least one copy is printed and at most kDocMaxCopies; printing ends at the first failure.
    if (gGlinou.QuoteCopies <= 0) gGlinou.QuoteCopies = 1;
    for (int k = 0; k < std::min(gGlinou.QuoteCopies, kDocMaxCopies); ++k) {
      ok = RenderDocument();
      if (!ok) break;
    }
  } else {
    if (gGlobal.PdfScaleFactor < 0.01) gGlobal.PdfScaleFactor = 1.332;
    // The first PDF page is added here, and NewPage adds the later ones.
    s.Pdf = CurrentDrawTargets().NewPdfDocument(gGlobal.PdfScaleFactor * kPdfFineGrid);
    s.PdfPageNow = s.Pdf->AddPage();
    if (s.PdfPageNow) s.PdfPageNow->SetLandscape(gModPdp.Template.DoubleHorizontal);
    ok = RenderDocument();
    if (ok) {
      // The file the person chose for this document.
      ok = s.Pdf->SaveToFile(ChosenPath(gPrintingServices.LastPdfFile));
      if (!ok) ShowErrorTrDetail("Nella scrittura del file: ", gPrintingServices.LastPdfFile);
    }
    // The page pointer is cleared before the document that owns it is released.
    s.PdfPageNow = nullptr;
    s.Pdf.reset();
  }
  if (run) {
    run->Close();
    // A stopped run is reported and returns false, without the report of uncoded values.
    if (run->Stopped()) {
      ReportOutputStopped(s.Target == kDocPdf ? TOutputKind::Pdf : TOutputKind::Print);
      s.UncodedValues.clear();
      return false;
    }
  }
  if (messages) ReportUncodedDocValues();
  s.UncodedValues.clear();
  return ok;
}

std::string GetPreviewPagesCaption() {
  const int n = gModPdpRender.DocPreviewPages;
  // No caption is shown for a single-page preview.
  if (n < 2) return {};
  return Translate("Anteprima di Stampa (Totale Pagine") + " " + std::to_string(n) + ")";
}

int DocPreviewPointX(int px, int origin, int leftOffset, double scaleX) {
  if (origin > 1) origin -= 2;
  // Turns a preview point back into template units. Example: px 300, scale 3, left offset 5 and
  // origin 3 (taken as 1) give 100 − 5 − 1 = 94.
  return RoundToIntSaturated(SafeDiv(px, scaleX) - leftOffset - origin);
}

int DocPreviewPointY(int py, int origin, int topOffset, double scaleY) {
  if (origin > 1) origin -= 2;
  return RoundToIntSaturated(SafeDiv(py, scaleY) - topOffset - origin);
}

std::string DocTemplateShownName(const std::string& fileName) {
  // The shown name is lower case with a capital first letter; TemplatePath finds the file again in
  // any case.
  return CapitalizeFirst(LowerText(BaseName(fileName)));
}

std::vector<std::string> ListDocTemplates() {
  std::vector<std::string> names;
  const std::string ext = "." + UpperText(GetDocTemplateExt());
  for (const auto& f : fs::ListFiles(GetArchiveFolder())) {
    const std::string u = UpperText(f);
    // The extension is matched in any case, and the name must be longer than the extension.
    if (u.size() <= ext.size() || u.compare(u.size() - ext.size(), ext.size(), ext) != 0) continue;
    const std::string shown = DocTemplateShownName(f);
    if (!IsBlank(shown) && !fs::DirectoryExists(ResolveArchiveFilePath(f))) names.push_back(shown);
  }
  std::sort(names.begin(), names.end());
  // Files whose names differ only in letter case are listed once.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// The PDF file sits in the archive folder under the given name.
std::string DocumentPdfFile(const std::string& name) { return ResolveArchiveFilePath(name + ".pdf"); }

}  // namespace talvem
