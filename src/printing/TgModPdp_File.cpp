// The document template file: one value per line, read and written by one
// pass so that reader and writer follow the same lines.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/TgComuni.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/TextFile.h"
#include "printing/TgLinePass.h"
#include "printing/TgModPdp.h"

namespace talvem {
namespace {

// The constant-text fragment that ReplaceOldPrivacyText looks for in every constant text after
// each load.
constexpr const char* kOldPrivacyText =
    "I dati personali relativi al Cliente saranno trattati in base al D.Lgs. 196/2003 esclusivamente per gli "
    "adempimenti amministrativi e fiscali";
// The text that replaces the whole constant text holding the old fragment, not only the fragment
// itself.
constexpr const char* kNewPrivacyText =
    "I dati personali relativi al Cliente saranno trattati in base alle norme vigenti esclusivamente per gli "
    "adempimenti amministrativi e fiscali.";

// One pass object serves both directions: with no input lines its methods push one line each onto
// out_, and with input lines they take one line each with Next(). The same sequence of calls
// therefore writes a file and reads it back line for line. Numbers that fail to parse on reading
// set bad_.
class DocLines : public TLinePass {
 public:
  using TLinePass::TLinePass;
  void Text(std::string& v) {
    if (!Reading()) return out_.push_back(CleanLine(v));
    v = TrimText(Next());
  }
  void Int(int& v) {
    if (!Reading()) return out_.push_back(FormatPlainIntOrBlank(v));
    // The parsed value is clamped into int's range, so a number too large for int reads as
    // INT32_MAX (or INT32_MIN) instead of wrapping.
    v = static_cast<int>(std::clamp<std::int64_t>(ParseIntFlag(Next(), bad_), INT32_MIN, INT32_MAX));
  }
  void Real(double& v) {
    if (!Reading()) return out_.push_back(FormatNum(26, true, v));
    v = ParseNumSciFlag(Next(), bad_);
  }
  // A size, position or count: a value outside lo .. hi is a bad number and
  // the value held stays (the drawing's sums then stay within int).
  void IntIn(int& v, int lo, int hi) {
    // Writing a bounded value is the same single line as a plain Int or Real; the bounds apply
    // only on reading.
    if (!Reading()) return Int(v);
    int n = 0;
    // The line is read into a temporary so that TakeWithin can keep the held value when the number
    // falls outside lo .. hi.
    Int(n);
    TakeWithin(v, n, lo, hi);
  }
  void RealIn(double& v, double lo, double hi) {
    if (!Reading()) return Real(v);
    double x = 0;
    Real(x);
    TakeWithin(v, x, lo, hi);
  }
  void Length(int& v) { IntIn(v, -kDocMaxLength, kDocMaxLength); }
  void Length(double& v) { RealIn(v, -kDocMaxLength, kDocMaxLength); }
  void FontSize(int& v) { IntIn(v, -kDocMaxFontSize, kDocMaxFontSize); }
  void Flag(bool& v) {
    int n = v ? 1 : 0;
    // A true flag is written as "1" and a false one as an empty line; on reading, any number above
    // 0 counts as true.
    if (!Reading()) return out_.push_back(v ? "1" : "");
    Int(n);
    v = n > 0;
  }
  void Inverted(bool& v) {
    // Stored the other way round: true is written as an empty line and false as "1"; on reading
    // only 0 gives true, so "1" or "2" both read as false.
    if (!Reading()) return out_.push_back(v ? "" : "1");
    int n = 0;
    Int(n);
    v = n == 0;
  }
  // Keep the place of a line no longer used: writing emits false or 0, and reading consumes the
  // line and discards it.
  void ReservedFlag() {
    bool b = false;
    Flag(b);
  }
  void ReservedInt() {
    int n = 0;
    Int(n);
  }
};

// Nine lines per shape in a fixed order; the thickness is held within the font-size bounds rather
// than the length bounds.
void ShapePass(DocLines& L, TSchemaShape& s, std::string& note) {
  L.Int(s.Kind);
  L.Int(s.LineColour);
  L.FontSize(s.Thickness);
  L.Length(s.X1);
  L.Length(s.X2);
  L.Length(s.Y1);
  L.Length(s.Y2);
  L.Int(s.FillColour);
  L.Text(note);
}

// The count written is the index of the last shape with a nonzero Kind or Thickness, plus one.
// Trailing empty shapes are dropped, but gaps before it are kept. Example: only shapes 0 and 4 in
// use give n = 5, then five presence lines, two of them followed by nine lines each.
void ShapeBlock(DocLines& L, TDocTemplate& t) {
  int n = 0;
  if (!L.Reading()) {
    for (int i = 0; i < kDocShapeCount; ++i)
      if (t.Shapes[i].Kind != 0 || t.Shapes[i].Thickness != 0) n = i + 1;
  }
  L.Int(n);
  if (L.Reading()) {
    // Reading clears every slot first, so shapes not listed in the file come out empty instead of
    // keeping earlier values.
    t.Shapes.fill(TSchemaShape{});
    t.ShapeNotes.fill(std::string{});
  }
  // A count beyond the lines left ends with the file: every shape takes a line.
  for (int i = 0; i < std::max(n, 0) && !L.AtEnd(); ++i) {
    // Shapes past the capacity of a foreign file are read into a scratch
    // shape so that the lines after them stay in step.
    TSchemaShape scratch;
    std::string scratchNote;
    const bool kept = i < kDocShapeCount;
    TSchemaShape& s = kept ? t.Shapes[i] : scratch;
    std::string& note = kept ? t.ShapeNotes[i] : scratchNote;
    if (!L.Reading()) {
      const bool present = s.Kind > 0 || s.Thickness > 0;
      L.Out().push_back(present ? "1" : "");
      if (present) ShapePass(L, s, note);
      continue;
    }
    // A presence line other than "1" marks an empty slot; no further lines are consumed for it.
    if (TrimText(L.Next()) != "1") continue;
    ShapePass(L, s, note);
  }
}

// A bit mask of the parts a field record carries: 1 for the first text part, 2 for prefix, suffix
// or barcode, and 4 for the second text part. Example: Lung1 = 30, hCodBar = 8 and Lung2 = 0 give
// 1 + 2 = 3.
int KindCode(const RecParDoc2& r) {
  int k = 0;
  if (r.Lung1 > 0) k += 1;
  if (!r.Prefisso.empty() || !r.Suffisso.empty() || r.hCodBar > 0) k += 2;
  if (r.Lung2 > 0) k += 4;
  return k;
}

void RecordPass(DocLines& L, RecParDoc2& r) {
  int k = L.Reading() ? 0 : KindCode(r);
  L.Int(k);
  // A code outside 0 .. 7 is taken as 0, so no part lines are consumed for this record and the
  // lines after it are read as the next record.
  if (L.Reading() && (k < 0 || k > 7)) k = 0;
  if (k & 1) {
    L.Length(r.Lung1);
    L.Text(r.Cart1);
    L.Int(r.Styl1t);
    L.Int(r.Alln1);
    L.FontSize(r.Size1);
    L.Int(r.Colr1);
    L.Length(r.x1);
    L.Length(r.y1);
    L.Flag(r.DisParamOk);
  }
  if (k & 2) {
    L.Text(r.Prefisso);
    L.Text(r.Suffisso);
    L.Length(r.xCodBar);
    L.Length(r.yCodBar);
    L.Length(r.hCodBar);
    L.Length(r.sCodBar);
    L.Flag(r.DisCodBarOk);
  }
  if (k & 4) {
    L.Length(r.Lung2);
    L.Text(r.Cart2);
    L.Int(r.Styl2t);
    L.Int(r.Alln2);
    L.FontSize(r.Size2);
    L.Int(r.Colr2);
    L.Length(r.x2);
    L.Length(r.y2);
  }
}

template <std::size_t N>
void FieldBlock(DocLines& L, std::array<RecParDoc2, N>& block) {
  int n = 0;
  if (!L.Reading()) {
    for (std::size_t i = 0; i < N; ++i)
      if (KindCode(block[i]) != 0) n = static_cast<int>(i) + 1;
  }
  L.Int(n);
  if (L.Reading()) block.fill(RecParDoc2{});
  for (int i = 0; i < std::max(n, 0) && !L.AtEnd(); ++i) {
    RecParDoc2 scratch;
    RecParDoc2& r = i < static_cast<int>(N) ? block[i] : scratch;
    RecordPass(L, r);
    // A record whose parts read back all empty is reset to its defaults, which drops stray values
    // such as a font name read from its lines.
    if (L.Reading() && KindCode(r) == 0 && &r != &scratch) r = RecParDoc2{};
  }
}

// Same scheme as the other blocks: the count is the last non-blank cleaned text plus one, and
// texts beyond kDocConstantCount are read into a scratch string.
void ConstantTextBlock(DocLines& L, TDocTemplate& t) {
  int n = 0;
  if (!L.Reading()) {
    for (int i = 0; i < kDocConstantCount; ++i)
      if (!CleanLine(t.ConstantTexts[i]).empty()) n = i + 1;
  }
  L.Int(n);
  if (L.Reading()) t.ConstantTexts.fill(std::string{});
  for (int i = 0; i < std::max(n, 0) && !L.AtEnd(); ++i) {
    std::string scratch;
    L.Text(i < kDocConstantCount ? t.ConstantTexts[i] : scratch);
  }
}

// Eight lines per image with no count, written for every slot of t.Images.
void ImageBlock(DocLines& L, TTemplateImage& im) {
  L.Flag(im.Insert);
  L.Text(im.FileName);
  L.Length(im.X1);
  L.Length(im.X2);
  L.Length(im.Y1);
  L.Length(im.Y2);
  L.Flag(im.CentreX);
  L.Flag(im.CentreY);
}

// Everything after the magic line.
void TemplatePass(DocLines& L, TDocTemplate& t, TModPdpState& s) {
  // The order of these calls is the file's layout. Adding, removing or moving one changes reading
  // and writing together, so files written before the change then read out of step. The two
  // offsets come from the state, not from the template.
  L.Text(t.TemplateNotes);
  L.Length(t.SheetHeight);
  L.Length(t.SheetWidth);
  L.Length(t.DetailTop);
  L.Length(t.DetailBottom);
  L.Length(t.DetailPitch);
  L.Length(s.DocTopOffset);
  L.Length(s.DocLeftOffset);
  L.ReservedFlag();
  L.ReservedInt();
  L.ReservedInt();
  L.Flag(t.DoubleVertical);
  L.Flag(t.StretchDraw);
  L.Flag(t.DoubleHorizontal);
  L.Flag(t.SeparatorOn);
  L.Length(t.SeparatorX1);
  L.Length(t.SeparatorX2);
  L.Length(t.SeparatorSpace);
  L.Int(t.SeparatorColour);
  L.FontSize(t.FontSizeDelta);
  L.Flag(t.DetailBarcodeOn);
  L.Flag(t.DetailBarcodeDigits);
  L.Length(t.DetailBarcodeX);
  L.Length(t.DetailBarcodeAbove);
  L.Length(t.DetailBarcodeHeight);
  L.Length(t.DetailBarcodeModule);
  // The bounds reuse the font-size, length and column limits, so an out-of-range value in the file
  // keeps the default.
  L.IntIn(t.BarcodeReductionPct, -kDocMaxFontSize, kDocMaxFontSize);
  // AutoShrink and SplitLongDescriptions are stored inverted.
  L.Inverted(t.AutoShrink);
  L.Length(t.DefaultModule);
  L.IntIn(t.BarcodeMaxChars, -kDocMaxLength, kDocMaxLength);
  L.Flag(t.MultiColumn);
  L.IntIn(t.ColumnCount, -kDocMaxColumns, kDocMaxColumns);
  L.Length(t.ColumnWidth);
  L.Inverted(t.SplitLongDescriptions);
  L.ReservedFlag();
  ShapeBlock(L, t);
  FieldBlock(L, t.DetailFields);
  FieldBlock(L, t.DataFields);
  FieldBlock(L, t.ConstantFields);
  ConstantTextBlock(L, t);
  for (auto& im : t.Images) ImageBlock(L, im);
  L.Flag(t.SeparatorOnlyWithAmount);
  L.Flag(t.SeparatorAfter);
  L.Flag(t.FinalPage);
}

// Only the first constant text containing the old fragment is replaced, and it is replaced as a
// whole.
void ReplaceOldPrivacyText(TDocTemplate& t) {
  for (auto& text : t.ConstantTexts) {
    if (text.find(kOldPrivacyText) != std::string::npos) {
      text = kNewPrivacyText;
      return;
    }
  }
}

}  // namespace

void ResetDocTemplate() {
  gModPdp.Template = TDocTemplate{};
  gModPdp.DocTopOffset = 0;
  gModPdp.DocLeftOffset = 0;
}

std::vector<std::string> DocTemplateLines() {
  // A pass with no input lines is a writing pass; the magic line goes first, ahead of
  // TemplatePass.
  DocLines L(nullptr);
  L.Out().push_back(kDocTemplateMagic);
  // Copies are passed because TemplatePass takes non-const references; the globals are not touched
  // by writing.
  TDocTemplate t = gModPdp.Template;
  TModPdpState s = gModPdp;
  TemplatePass(L, t, s);
  return std::move(L.Out());
}

bool LoadDocTemplate(const FilePath& path) {
  // Resetting first means that a missing or rejected file leaves the default template, not the one
  // loaded before.
  ResetDocTemplate();
  auto lines = ReadTextLines(path);
  if (!lines) {
    // Missing, nothing is read; refused at a link, the link is named.
    ReportRefusedRead(path.Path());
    return false;
  }
  // A file without the magic line is reported but still returns true, leaving the reset template.
  if (lines->empty() || (*lines)[0] != kDocTemplateMagic) {
    ShowErrorTr("File parametri errato");
  } else {
    std::vector<std::string> rest(lines->begin() + 1, lines->end());
    DocLines L(&rest);
    TemplatePass(L, gModPdp.Template, gModPdp);
    ReportBadNumbers(L.Bad());
  }
  // Runs after every read, including the case of a wrong file.
  ReplaceOldPrivacyText(gModPdp.Template);
  return true;
}

// A trial read into a scratch template and a copy of the state, so gModPdp stays as it was. The
// result is true only with the magic line and no bad number.
bool IsReadableDocTemplateFile(const FilePath& path) {
  const auto lines = ReadTextLines(path);
  if (!lines || lines->empty() || (*lines)[0] != kDocTemplateMagic) return false;
  std::vector<std::string> rest(lines->begin() + 1, lines->end());
  DocLines L(&rest);
  TDocTemplate t;
  TModPdpState s = gModPdp;
  TemplatePass(L, t, s);
  return !L.Bad();
}

bool SaveDocTemplate(const FilePath& path) {
  // A path that RefusedAsProgramFile rejects is not written; false is returned.
  if (RefusedAsProgramFile(path.Path())) return false;
  if (WriteTextLines(path, DocTemplateLines())) return true;
  ShowNotSaved(path.Path());
  return false;
}

std::string DocTemplateFile(const std::string& name) {
  return ResolveArchiveFilePath(name + "." + GetDocTemplateExt());
}

}  // namespace talvem
