// One label on the current target: images, constants, the label barcode and
// the fields of a data-table row, each text fitted into its box; the scale
// and the label's place on the sheet.
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/TgComuni.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgTabMat.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/FileSystem.h"
#include "printing/TgAStGrf.h"
#include "printing/TgGrafic.h"
#include "printing/TgStEtic.h"

namespace talvem {
namespace {

// The cell of the data table, trimmed; empty outside the table.
std::string RowCell(int col, int row) {
  const GridData& g = gStEtic.StringGrid3;
  // Cells outside the table read as empty, so a field beyond the table's width draws nothing.
  if (col < 0 || row < 0 || col >= g.ColCount() || row >= g.RowCount()) return {};
  return TrimText(g.Cell(col, row));
}

std::string SizeLess(const std::string& cell, TDim reduction) {
  return FormatDimOrBlank(ParseDimQuiet(cell) - reduction);
}

void ApplyStyle(FontSpec& f, int style) {
  // 0 is plain, 1 bold, 2 italic, 3 bold italic and 4 underline. Values outside that range are
  // clamped, so 7 underlines and -1 is plain.
  style = std::clamp(style, 0, 4);
  f.Bold = style == 1 || style == 3;
  f.Italic = style == 2 || style == 3;
  f.Underline = style == 4;
}

bool GuidesApply() { return gStEtic.LabelPreviewMode || gStEtic.Options.GuidesOnPrinter; }

std::string ToPath(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

}  // namespace

// ---- Scale and place

void SetLabelScale() {
  auto& s = gStEtic;
  const TLabelLayout& t = s.Layout;
  if (s.LabelPreviewMode) {
    const int width = s.Preview ? s.Preview->Width() : 0;
    // The scale is device pixels per layout unit: 98% of the preview width over the page width.
    // E.g. 500 px and 210 give 490 / 210 ≈ 2.33, used for both axes.
    s.LabelScaleX = SafeDiv(width * 0.98, t.PageWidth);
    s.LabelScaleY = s.LabelScaleX;
    s.LabelPixelOffset = 3;
  } else {
    PrinterDevice& printer = CurrentDrawTargets().Printer();
    s.LabelScaleX = SafeDiv(printer.PageWidth(), t.PageWidth);
    // The vertical scale follows the printer's page height only when LabelRows is other than 1 and
    // the page height is above 1. Otherwise both axes share the horizontal scale.
    s.LabelScaleY = t.LabelRows != 1 && t.PageHeight > 1 ? SafeDiv(printer.PageHeight(), t.PageHeight) : s.LabelScaleX;
    s.LabelPixelOffset = 0;
  }
}

void SetLabelOrigin(int k) {
  auto& s = gStEtic;
  TLabelLayout& t = s.Layout;
  // The layout itself is corrected to at least one column, which the divisions by LabelColumns
  // below rely on.
  if (t.LabelColumns < 1) t.LabelColumns = 1;
  const long long cells = static_cast<long long>(t.LabelColumns) * t.LabelRows + 1;
  // k counts places from 1 and wraps at columns × rows + 1, and a result below 1 becomes place 1.
  // E.g. with 3 columns × 8 rows, k = 5 gives row 1, column 1, while k = 25 wraps to 0 and so to
  // place 1.
  long long kk = cells != 0 ? k % cells : k;
  if (kk < 1) kk = 1;
  const long long r = (kk - 1) / t.LabelColumns, c = (kk - 1) % t.LabelColumns;
  // The origin sits inside the label's margin. The first column and row use the first margins;
  // later ones add their label offset to the next margins.
  s.LabelOriginX = t.PageLeftOffset + (c == 0 ? t.FirstLeftMargin : c * t.LabelWidth + t.NextLeftMargin);
  s.LabelOriginY = t.PageTopOffset + (r == 0 ? t.FirstTopMargin : r * t.LabelHeight + t.NextTopMargin);
  const double left = c == 0 ? t.FirstLeftMargin : t.NextLeftMargin, top = r == 0 ? t.FirstTopMargin : t.NextTopMargin;
  // The edges are the label's own borders measured from that origin, so field coordinates stay the
  // same at every place.
  s.LabelLeftEdge = -left;
  s.LabelTopEdge = -top;
  s.LabelRightEdge = t.LabelWidth - left;
  s.LabelBottomEdge = t.LabelHeight - top;
}

namespace {

// Device units held within the canvas's range, so that a far point stays far
// without overflowing the sums of a box.
int LabelDevice(double units) {
  return static_cast<int>(ClampToInt64(units, -kCanvasCoordLimit, kCanvasCoordLimit));
}
}  // namespace

int LabelX(double mm) {
  return LabelDevice((mm + gStEtic.LabelOriginX) * gStEtic.LabelScaleX) + gStEtic.LabelPixelOffset;
}
int LabelY(double mm) {
  return LabelDevice((mm + gStEtic.LabelOriginY) * gStEtic.LabelScaleY) + gStEtic.LabelPixelOffset;
}
int LabelLengthX(double mm) { return LabelDevice(mm * gStEtic.LabelScaleX); }
int LabelLengthY(double mm) { return LabelDevice(mm * gStEtic.LabelScaleY); }

// ---- Texts

void ClearLabelFontCache() {
  // The cache mirrors the font last set on the target. It must be cleared whenever that font is
  // changed elsewhere or the target changes, or DrawLabelText would skip needed changes.
  auto& s = gStEtic;
  s.CacheFontName.clear();
  s.CacheFontSize = 0;
  s.CacheFontColour = INT64_MIN;  // no text has this colour
  s.CacheFontStyle = -1;
}

void DrawLabelText(const std::string& text, int alignment, const std::string& fontName, std::int64_t colour, int size,
                   int style, double length, double y, double x) {
  auto& s = gStEtic;
  Canvas* c = s.Target;
  // x is the left edge, length the box width and y the vertical centre of the text. Nothing is
  // drawn for blank text, a width below 1 or a y below 1.
  if (!c || IsBlank(text) || length < 1 || y < 1) return;
  const std::string name = IsBlank(fontName) ? std::string(kLabelWindowFontName) : fontName;
  if (style != s.CacheFontStyle) {
    ApplyStyle(c->Font, style);
    s.CacheFontStyle = style;
  }
  if (size != s.CacheFontSize) {
    c->Font.Size = std::max(size, 1);
    s.CacheFontSize = size;
  }
  if (colour != s.CacheFontColour) {
    // Negative colours draw black; any other colour keeps its low 24 bits.
    c->Font.Color = colour < 0 ? clBlack : static_cast<TColor>(colour & 0xFFFFFF);
    s.CacheFontColour = colour;
  }
  if (name != s.CacheFontName) {
    c->Font.Name = name;
    s.CacheFontName = name;
  }
  const int left = LabelX(x);
  const int right = left + LabelLengthX(length);
  const int centre = LabelY(y);
  const int w = right - left;
  int tw = c->TextWidth(text);
  // Without TruncateData, a text that is too wide shrinks one point at a time down to half its
  // size, but not below 5. E.g. size 12 tries 11, 10 and so on, and stops at 6 even if the text is
  // still too wide. The cache keeps the shrunk size, so the next text resets the font.
  if (!s.Options.TruncateData && tw > w) {
    const int floor = std::max(5, RoundToIntSaturated(size / 2.0));
    int fitted = size;
    do {
      --fitted;
      c->Font.Size = std::max(fitted, 1);
      tw = c->TextWidth(text);
    } while (tw > w && fitted > floor);
    s.CacheFontSize = fitted;
  }
  const int th = c->TextHeight(text);
  const int top = centre - th / 2, bottom = top + th;
  int tx;
  // Right alignment (3) leaves up to 3 px at the right, centred alignment (2) splits the spare
  // space, and any other value starts up to 2 px in. A text as wide as its box, or wider, starts
  // at the box's left edge.
  if (w > tw && alignment == 3)
    tx = right - tw - std::min(3, w - tw);
  else if (w > tw && alignment == 2)
    tx = left + (w - tw) / 2;
  else
    tx = std::max(left, left + std::min(2, w - tw));
  c->Brush.Style = BrushStyle::Clear;
  const TRect box{left, top, right, bottom};
  c->TextRect(box, tx, top, text);
  if (s.Options.ShowDataSpace && GuidesApply()) c->Rectangle(box);
}

std::string GetLabelFieldValue(int n) {
  const auto& s = gStEtic;
  const int row = s.LabelCurrentRow;
  const bool panel = !gGlobal.LinearMode;
  auto col = [row](int c) { return RowCell(c, row); };
  // Computed fields are handled first. The panel-only ones fall through in linear mode, and every
  // other number reads table column n - 1.
  switch (n) {
    case kLabelFieldSizes:
      if (panel) return col(kLabelColSize1) + " x " + col(kLabelColSize2);
      break;
    case kLabelFieldOrderWidth:
      return SizeLess(col(kLabelColSize1), GetEdgeReductionL(col(kLabelColReference)));
    case kLabelFieldOrderHeight:
      if (panel) return SizeLess(col(kLabelColSize2), GetEdgeReductionH(col(kLabelColReference)));
      break;
    case kLabelFieldOrderSizes:
      if (panel) return GetLabelFieldValue(kLabelFieldOrderWidth) + " x " + GetLabelFieldValue(kLabelFieldOrderHeight);
      break;
    case kLabelFieldMaterialDesc:
      return GetMaterialDescription(col(kLabelColMaterial));
    case kLabelFieldNetWidth:
      return SizeLess(col(kLabelColSize1), 2 * gSysParams.ProductMarginL);
    case kLabelFieldNetHeight:
      if (panel) return SizeLess(col(kLabelColSize2), 2 * gSysParams.ProductMarginH);
      break;
    case kLabelFieldNetSizes:
      if (panel) return GetLabelFieldValue(kLabelFieldNetWidth) + " x " + GetLabelFieldValue(kLabelFieldNetHeight);
      break;
    case kLabelColPieces + 1:
      // With copies per piece, each copy shows its number over the row's count, so the second of 5
      // reads "2/5".
      if (s.Layout.CopiesPerPiece && !s.Layout.SkipDuplicates)
        return std::to_string(s.LabelCopyNumber) + "/" + col(kLabelColPieces);
      break;
    default:
      break;
  }
  return col(n - 1);
}

namespace {

std::string AgValue(std::int64_t n) {
  const auto& s = gStEtic;
  // AG numbers give the run's counters: 1 the copy number, 2 the row's copies, 3 the distinct
  // rows, 4 the total pieces, 5 the divisor when copies are divided, and 6 the barcode kind. Any
  // other number gives nothing.
  switch (n) {
    case 1: return std::to_string(s.LabelCopyNumber);
    case 2: return std::to_string(s.LabelRowCopies);
    case 3: return std::to_string(s.LabelDistinctRows);
    case 4: return std::to_string(s.LabelTotalPieces);
    case 5: return s.Layout.DivideCopies ? FormatNum(26, false, s.Layout.CopyDivisor) : std::string();
    case 6:
      return s.Layout.BarcodeOther && LabelGeneratorPresent() ? GetBarcodeKindName(s.Layout.BarcodeKind)
                                                               : std::string("EAN 8 - EAN 13");
    default: return {};
  }
}

void ExpandTag(std::string& text, const std::string& tag) {
  // Each pass expands the first tag of this kind. A value may itself contain the tag again, so the
  // passes stop at 31, and a tag whose number is 0 or less ends the expansion.
  for (int i = 0; i < 31; ++i) {
    const std::int64_t n = GetBracketTagInt(tag, text);
    int start = 0, end = 0;
    if (n <= 0 || !FindBracketTag(start, end, tag, text)) return;
    const std::string value =
        TrimText(tag == "CP" ? GetLabelFieldValue(static_cast<int>(std::min<std::int64_t>(n, INT32_MAX))) : AgValue(n));
    text.replace(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start + 1), value);
  }
}

}  // namespace

std::string ExpandLabelPlaceholders(const std::string& text) {
  std::string t = TrimText(text);
  if (t.empty()) return t;
  // CP tags go first, so AG tags brought in by a field value are expanded too.
  ExpandTag(t, "CP");
  ExpandTag(t, "AG");
  return TrimText(t);
}

std::string ComposeLabelText(const std::string& value, const std::string& prefix, const std::string& suffix) {
  std::string t = TrimText(value);
  // Prefix and suffix are joined with a space only around a non-empty value, so "L=", "12" and
  // "mm" give "L= 12 mm". Tags expand afterwards, so a prefix or suffix may contain them.
  if (!t.empty()) {
    if (!IsBlank(prefix)) t = prefix + " " + t;
    if (!IsBlank(suffix)) t = t + " " + suffix;
  }
  return ExpandLabelPlaceholders(t);
}

void DrawLabelSlot(const RecParEtc2& slot, const std::string& text) {
  if (!slot.DisParamOk && slot.Lung1 >= 1)
    DrawLabelText(ComposeLabelText(text, slot.Prefisso, slot.Suffisso), slot.Alln1, slot.Cart1, slot.Colr1,
                  slot.Size1, slot.Styl1, slot.Lung1, slot.y1, slot.x1);
  // The Code128 call runs whether or not the text was drawn, and it receives the raw text rather
  // than the composed one.
  DrawSlotCode128(slot, text);
}

// ---- Images

std::string LabelPictogramName(const std::string& reference) {
  std::string name;
  // Linear mode picks a cut picture from the reference's sides: both sides give
  // Help\Taglio-SxDx.jpg, and neither gives Help\Taglio-.jpg.
  if (gGlobal.LinearMode) {
    bool left = false, right = false;
    DecodeCutCode(reference, left, right);
    name = "-";
    if (left) name += "Sx";
    if (right) name += "Dx";
    return "Help\\Taglio" + name + ".jpg";
  }
  const std::size_t hash = reference.find('#');
  if (hash == std::string::npos) {
    name = "0123";
  } else {
    std::string code = GetFirstWord(reference.substr(hash + 1));
    if (code == "N" || code == "n") {
      name = "Nes";
    } else if (code.size() <= 4) {
      // A repeated letter becomes lower case in its second place, so each letter and case maps to
      // its own digit (L 0, H 1, l 2, h 3). E.g. "#LLH" becomes "LlH" and so Bordo-012.jpg.
      code = ReplaceRepeatedly(code, "HH", "Hh");
      code = ReplaceRepeatedly(code, "LL", "Ll");
      code = ReplaceRepeatedly(code, "HLH", "HLh");
      code = ReplaceRepeatedly(code, "LHL", "LHl");
      const char sides[4] = {'L', 'H', 'l', 'h'};
      for (int k = 0; k < 4; ++k)
        if (code.find(sides[k]) != std::string::npos) name += static_cast<char>('0' + k);
    }
  }
  // A code longer than 4 letters, or one without any side letters, gives no picture.
  if (name.empty()) return {};
  return "Help\\Bordo-" + name + ".jpg";
}

FilePath LabelImageFile(int i, int row) {
  const auto& s = gStEtic;
  if (i < 1 || i > kLabelImageCount) return {};
  const TLabelImage& im = s.Layout.Images[static_cast<std::size_t>(i - 1)];
  const std::string material = RowCell(kLabelColMaterial, row);
  const bool photos = gGlobal.MaterialPhotos && !IsBlank(material);
  const auto resolved = [](const std::string& name) { return ToPath(ResolveArchiveFilePath(TrimText(name))); };
  std::string file;
  // Image 4 takes the row's image column first, then the material photo, then the layout's own
  // file.
  if (i == 4) {
    file = RowCell(s.LabelImageCol, row);
    if (IsBlank(file) && photos) return resolved(MaterialPhotoPath(material));
    if (IsBlank(file)) file = im.FileName;
  } else if (im.FromPhoto) {
    // The photo the program keeps under the material's name.
    return photos ? FilePath(resolved(MaterialPhotoPath(material))) : FilePath();
  } else if (im.FromEdgeCode) {
    const std::string reference = RowCell(kLabelColReference, row);
    if (gSysParams.EdgeBanding && !IsBlank(reference)) {
      const std::string name = LabelPictogramName(reference);
      // The program's own pictures.
      if (!name.empty())
        return resolved(ChooseExistingFile(ToPath(GetAltriFilePath(name)), ToPath(GetProgramFilePath(name))));
    }
  } else if (im.FromNote) {
    file = RowCell(s.LabelNoteCol, row);
  } else {
    file = im.FileName;
  }
  if (IsBlank(file)) return {};
  return KeptDocumentPath(resolved(file));
}

void ReportLabelDrawError(const std::string& text) {
  // Only the first error is shown until DrawErrorMark is set again, so a sheet of labels raises
  // one message, not one per label.
  if (!gStEtic.DrawErrorMark) return;
  gStEtic.DrawErrorMark = false;
  ShowError(text);
}

void DrawLabelImage(int i, int row) {
  auto& s = gStEtic;
  if (i < 1 || i > kLabelImageCount || !s.Target) return;
  const TLabelImage& im = s.Layout.Images[static_cast<std::size_t>(i - 1)];
  if (!im.Insert) return;
  const FilePath image = LabelImageFile(i, row);
  const std::string& file = image.Path();
  if (file.empty()) return;
  if (!fs::FileExists(file)) {
    ReportLabelDrawError(Translate("File immagine") + " \"" + file + "\" " + Translate("non trovato"));
    return;
  }
  const FilePath prepared = PrepareImageFile(image);
  if (prepared.Path().empty()) return;  // reported by PrepareImageFile
  Bitmap picture;
  // A picture without pixels has no proportions: it is reported, not drawn.
  if (!ReadImageFile(prepared, nullptr, picture) || picture.Empty()) {
    ReportLabelDrawError(Translate("Attenzione immagine vuota"));
    return;
  }
  int y2 = im.Y2;
  // With no bottom given, the height follows the picture's proportions. E.g. 200 × 100 pixels
  // placed from X1 10 to X2 50 at Y1 5 give a bottom at 5 + 100 × 40 / 200 = 25.
  if (y2 < 1)
    y2 = static_cast<int>(ClampToInt64(im.Y1 + static_cast<double>(picture.Height) * (im.X2 - im.X1) / picture.Width,
                                       -kCanvasCoordLimit, kCanvasCoordLimit));
  const int l = LabelX(im.X1), t = LabelY(im.Y1), r = LabelX(im.X2), b = LabelY(y2);
  if (s.LabelPreviewMode)
    s.Target->DrawBitmap(TRect{l, t, r, b}, picture);
  else
    PrintBitmap(*s.Target, l, t, r - l, b - t, picture);
}

// ---- One label

void DrawLabel(int row, int copy) {
  auto& s = gStEtic;
  if (!s.Target) return;
  // The row and copy are stored first, because field values and AG tags read them.
  s.LabelCurrentRow = row;
  s.LabelCopyNumber = copy;
  // Images are drawn first, so texts and barcodes land over them.
  for (int i = 1; i <= kLabelImageCount; ++i) DrawLabelImage(i, row);
  for (int i = 0; i < kLabelSlotCount; ++i) {
    const RecParEtc2& slot = s.Layout.ConstantSlots[static_cast<std::size_t>(i)];
    if (slot.Lung1 > 0) DrawLabelSlot(slot, s.Layout.ConstantTexts[static_cast<std::size_t>(i)]);
  }
  if (s.Layout.BarcodeOn) {
    const std::string value = GetLabelBarcodeValue(row);
    if (s.Layout.BarcodeOther && LabelGeneratorPresent())
      DrawGeneratedBarcode(value);
    else
      DrawLabelEanBarcode(value);
    if (s.Target) s.Target->Brush = BrushSpec{clWhite, BrushStyle::Clear};
  }
  auto field = [&s](int n) {
    if (n >= 1 && n <= kLabelSlotCount)
      DrawLabelSlot(s.Layout.FieldSlots[static_cast<std::size_t>(n - 1)], GetLabelFieldValue(n));
  };
  // Plain fields run over as many table columns as there are slots. The computed fields follow,
  // with the panel-only ones drawn only outside linear mode.
  const int lastField = std::min(s.StringGrid3.ColCount() - 1, kLabelSlotCount);
  for (int n = 1; n <= lastField; ++n) field(n);
  if (!gGlobal.LinearMode)
    for (int n : {kLabelFieldSizes, kLabelFieldOrderHeight, kLabelFieldOrderSizes, kLabelFieldNetHeight,
                  kLabelFieldNetSizes})
      field(n);
  for (int n : {kLabelFieldOrderWidth, kLabelFieldNetWidth, kLabelFieldMaterialDesc}) field(n);
}

}  // namespace talvem
