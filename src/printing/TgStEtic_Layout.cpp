// The label layout file (one value per line, read and written by one pass so
// that reader and writer follow the same lines) and the label window's
// configuration files.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/AccessFiles.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "printing/TgLinePass.h"
#include "printing/TgStEtic.h"

namespace talvem {
namespace {

// One pass serves both directions. When reading, each method takes the next line into the field;
// when writing, it appends the field's text to out_. The order of calls in LayoutPass is therefore
// the file's format, and a mismatch between reader and writer cannot arise.
class LayoutLines : public TLinePass {
 public:
  using TLinePass::TLinePass;
  void Text(std::string& v) {
    // Writing passes the text through CleanLine before it becomes a line. Reading takes the next
    // line as it stands.
    if (!Reading()) return out_.push_back(CleanLine(v));
    v = Next();
  }
  void Int(int& v) {
    if (!Reading()) return out_.push_back(std::to_string(v));
    // The 64-bit parse is clamped before the cast, so "9999999999" reads as INT32_MAX instead of
    // wrapping round. ParseIntFlag gets bad_ as its flag.
    v = static_cast<int>(std::clamp<std::int64_t>(ParseIntFlag(Next(), bad_), INT32_MIN, INT32_MAX));
  }
  void Real(double& v) {
    // Reals are written ungrouped, and read back through ParseNumSciFlag.
    if (!Reading()) return out_.push_back(FormatNumUngrouped(26, false, v));
    v = ParseNumSciFlag(Next(), bad_);
  }
  void Flag(bool& v) {
    if (!Reading()) return out_.push_back(v ? "1" : "0");
    // Reading goes through Int, so an unparsable line reaches bad_. Any number above 0 is true:
    // "2" reads true, and "-1" or "0" reads false.
    int n = 0;
    Int(n);
    v = n > 0;
  }
  // A size, position or count: a value outside lo .. hi is a bad number and
  // the value held stays.
  void IntIn(int& v, int lo, int hi) {
    // When writing there is nothing to check: the value is written as it is held, even outside lo
    // .. hi.
    if (!Reading()) return Int(v);
    int n = 0;
    Int(n);
    // TakeWithin decides from n whether v changes.
    TakeWithin(v, n, lo, hi);
  }
  void RealIn(double& v, double lo, double hi) {
    if (!Reading()) return Real(v);
    double x = 0;
    Real(x);
    TakeWithin(v, x, lo, hi);
  }
  void Length(double& v) { RealIn(v, -kLabelMaxLength, kLabelMaxLength); }
  void Length(int& v) {
    // The cast truncates a fractional bound toward zero, so integer lengths share the real
    // lengths' range, rounded inward.
    const int m = static_cast<int>(kLabelMaxLength);
    IntIn(v, -m, m);
  }
  void FontSize(int& v) { IntIn(v, -kLabelMaxFontSize, kLabelMaxFontSize); }
  // Counts may not be negative, unlike sizes and positions.
  void Count(int& v, int hi) { IntIn(v, 0, hi); }
  // "0" when true; a missing or empty line reads true.
  void Inverted(bool& v) {
    // The inverse of Flag. On reading, "0" or any negative number gives true, and any positive
    // number gives false.
    if (!Reading()) return out_.push_back(v ? "0" : "1");
    int n = 0;
    Int(n);
    v = n <= 0;
  }
};

// The first part of a slot. LayoutPass calls it once for the field slot and once for the constant
// slot of each index; the slot's remaining fields come much later, through SlotSecondPass.
void SlotFirstPass(LayoutLines& L, RecParEtc2& s) {
  L.Length(s.Lung1);
  L.Text(s.Cart1);
  L.Int(s.Styl1);
  L.FontSize(s.Size1);
  L.Int(s.Colr1);
  L.Length(s.x1);
  L.Length(s.xCodBar);
  L.Length(s.y1);
  L.Length(s.yCodBar);
}

// The second part of each slot, written only after every image and the barcode digit settings.
void SlotSecondPass(LayoutLines& L, RecParEtc2& s) {
  L.Int(s.Alln1);
  L.Length(s.hCodBar);
  L.Length(s.sCodBar);
  L.Flag(s.DisCodBarOk);
  L.Flag(s.DisParamOk);
}

// Every line after the header, in file order.
void LayoutPass(LayoutLines& L, TLabelLayout& t) {
  // Each call is one line, so the position of a call is its line number after the header.
  // Inserting a call anywhere but at the end would misalign every later field when older files are
  // read.
  L.Length(t.PageHeight);
  L.Length(t.PageWidth);
  L.Length(t.PageTopOffset);
  L.Length(t.PageLeftOffset);
  L.IntIn(t.LabelColumns, -kLabelMaxPerSide, kLabelMaxPerSide);
  L.IntIn(t.LabelRows, -kLabelMaxPerSide, kLabelMaxPerSide);
  L.Length(t.LabelWidth);
  L.Length(t.LabelHeight);
  L.Length(t.FirstTopMargin);
  L.Length(t.NextTopMargin);
  L.Length(t.FirstLeftMargin);
  L.Length(t.NextLeftMargin);
  L.IntIn(t.CopyCount, -kLabelMaxCopies, kLabelMaxCopies);
  L.Int(t.BarcodeKind);
  L.Length(t.BarcodeBoxWidth);
  L.Flag(t.BarcodeOn);
  L.Flag(t.BarcodeFromFormula);
  L.Flag(t.CopiesPerPiece);
  L.Text(t.BarcodeFormula);
  L.Length(t.BarcodeBoxX);
  L.Length(t.BarcodeBoxY);
  L.Length(t.BarcodeBoxHeight);
  L.Length(t.LabelModule);
  L.IntIn(t.LabelInkReduction, -kLabelMaxFontSize, kLabelMaxFontSize);
  // Each slot index takes 19 lines: 9 for the field slot, 9 for the constant slot, then the
  // constant's text.
  for (int i = 0; i < kLabelSlotCount; ++i) {
    SlotFirstPass(L, t.FieldSlots[i]);
    SlotFirstPass(L, t.ConstantSlots[i]);
    L.Text(t.ConstantTexts[i]);
  }
  // Six lines for each image, images in array order.
  for (TLabelImage& im : t.Images) {
    L.Length(im.X1);
    L.Length(im.X2);
    L.Length(im.Y1);
    L.Length(im.Y2);
    L.Text(im.FileName);
    L.Flag(im.Insert);
  }
  // Stored inverted: true is written as "0".
  L.Inverted(t.BarcodeDigits);
  L.IntIn(t.BarcodeMaxChars, -100000, 100000);
  // These groups follow the first groups in the same slot order: field slot, then constant slot,
  // for each index.
  for (int i = 0; i < kLabelSlotCount; ++i) {
    SlotSecondPass(L, t.FieldSlots[i]);
    SlotSecondPass(L, t.ConstantSlots[i]);
  }
  // Only field slots carry a prefix and a suffix line.
  for (RecParEtc2& s : t.FieldSlots) {
    L.Text(s.Prefisso);
    L.Text(s.Suffisso);
  }
  L.Flag(t.SkipDuplicates);
  // The image flags come in two separate rounds, photo and edge code pairs for every image, then
  // one note flag per image, so they cannot be merged into the first image loop.
  for (TLabelImage& im : t.Images) {
    L.Flag(im.FromPhoto);
    L.Flag(im.FromEdgeCode);
  }
  for (TLabelImage& im : t.Images) L.Flag(im.FromNote);
  // Every written file records ActionsStored as 1. LabelLayoutLines passes a copy, so the caller's
  // layout is not touched by this assignment.
  if (!L.Reading()) t.ActionsStored = true;
  L.Flag(t.ActionsStored);
  L.Flag(t.ActGroupSizes);
  L.Flag(t.ActGroupCodes);
  L.Flag(t.ActFilter);
  L.Flag(t.ActDeleteNull);
  L.Flag(t.FilterDelete);
  L.Text(t.FilterText);
  L.Flag(t.DivideCopies);
  L.RealIn(t.CopyDivisor, -kLabelMaxCopies, kLabelMaxCopies);
  L.Flag(t.DivideRoundUp);
  L.Flag(t.DivideOnlyIfGreater);
  L.Flag(t.BarcodeOther);
}

// Configuration booleans: true unless the line is exactly "0".
bool ConfigFlag(const std::vector<std::string>& lines, std::size_t index) {
  // Only the exact text "0" is false. A missing line, "00", or " 0" reads true.
  return index >= lines.size() || lines[index] != "0";
}

int ConfigInt(const std::vector<std::string>& lines, std::size_t index, bool& bad) {
  // A line past the end is parsed as empty text.
  const std::string text = index < lines.size() ? lines[index] : std::string();
  return static_cast<int>(std::clamp<std::int64_t>(ParseIntFlag(text, bad), INT32_MIN, INT32_MAX));
}

// A count of the configuration: beyond lo .. hi a bad number, the value held stays.
bool ConfigCount(const std::vector<std::string>& lines, std::size_t index, int lo, int hi, int& value, bool& bad) {
  // Out of range sets bad and leaves value as it was. The false return lets a caller skip its own
  // assignment, as LoadLabelWindowConfig does for the divisor.
  const int n = ConfigInt(lines, index, bad);
  if (n < lo || n > hi) {
    bad = true;
    return false;
  }
  value = n;
  return true;
}

}  // namespace

void ResetLabelLayout() { gStEtic.Layout = TLabelLayout{}; }

std::vector<std::string> LabelLayoutLines(const TLabelLayout& layout) {
  // LayoutPass takes a non-const layout and sets ActionsStored while writing; working on a copy
  // keeps the caller's layout unchanged.
  TLabelLayout copy = layout;
  // With no lines to read, the pass writes.
  LayoutLines L(nullptr);
  // The header goes first; readers check it and strip it before ReadLabelLayoutLines.
  L.Out().push_back(kLabelLayoutHeader);
  LayoutPass(L, copy);
  return std::move(L.Out());
}

void ReadLabelLayoutLines(const std::vector<std::string>& lines, TLabelLayout& layout, bool& bad) {
  LayoutLines L(&lines);
  LayoutPass(L, layout);
  // An earlier bad stays set, so callers can gather several reads into one report.
  bad = bad || L.Bad();
}

// The file counts as readable only with the header first and every following line accepted. The
// layout read here is thrown away.
bool IsReadableLabelLayoutFile(const FilePath& path) {
  const auto lines = ReadTextLines(path);
  if (!lines || lines->empty() || (*lines)[0] != kLabelLayoutHeader) return false;
  const std::vector<std::string> rest(lines->begin() + 1, lines->end());
  TLabelLayout layout;
  bool bad = false;
  ReadLabelLayoutLines(rest, layout, bad);
  return !bad;
}

std::string LabelLayoutPath(const std::string& name) {
  return ResolveArchiveFilePath(SetFileExt(name, GetLabelLayoutExt()));
}

void NoteLabelLayoutMissing(const std::string& path, bool defaultsUsed) {
  std::string text = Translate("File parametri ") + path + Translate(" non trovato");
  if (defaultsUsed) text += "\n" + Translate("Si usano i valori predefiniti");
  ShowNotice("", text);
}

bool LoadLabelLayout(const FilePath& name) {
  // Reset first: every return below, a failure included, leaves the default layout in
  // gStEtic.Layout. A blank name loads the defaults and reports success.
  ResetLabelLayout();
  if (IsBlank(name.Path())) return true;
  const std::string path = LabelLayoutPath(name.Path());
  const auto lines = ReadTextLines(name.With(path));
  // Refused as a file access control alone reads: the read said so.
  if (!lines && LastReadRefusedAsAccessFile()) return false;
  // The file is plainly absent: not refused, and no link was turned down.
  if (!lines && LastRefusedLink().empty() && !fs::FileExists(path)) {
    // No fault (a work folder just made holds no layout), but named, the
    // default layout too: labels printed from the defaults carry no field.
    NoteLabelLayoutMissing(path, true);
    return false;
  }
  if (!lines && !LastRefusedLink().empty()) {
    // A link at the name: named, nothing read through it.
    ShowErrorTrDetail("Nell'apertura del file: ", path + LinkRefusalNote());
    return false;
  }
  if (!lines) {
    ShowErrorTrWrap("File parametri ", path + LinkRefusalNote(), " non trovato");
    return false;
  }
  // A wrong or missing header rejects the whole file, leaving the defaults.
  if (lines->empty() || (*lines)[0] != kLabelLayoutHeader) {
    ShowErrorTr("File parametri errato");
    return false;
  }
  const std::vector<std::string> rest(lines->begin() + 1, lines->end());
  bool bad = false;
  // Bad numbers are reported, but the load still succeeds. Each field with a rejected line keeps
  // its default from the reset.
  ReadLabelLayoutLines(rest, gStEtic.Layout, bad);
  ReportBadNumbers(bad);
  return true;
}

bool SaveLabelLayout(const FilePath& name) {
  // A blank name returns false without a message.
  if (IsBlank(name.Path())) return false;
  // The file the name is read back from: a name with a folder is written
  // there, or not at all (a folder that is not there is reported).
  const std::string path = LabelLayoutPath(name.Path());
  if (RefusedAsProgramFile(path)) return false;
  const std::vector<std::string> lines = LabelLayoutLines(gStEtic.Layout);
  if (!WriteTextLines(name.With(path), lines)) {
    ShowErrorTrDetail("Nella scrittura del file: ", path + LinkRefusalNote());
    return false;
  }
  // Set only once the file is written, to match the 1 that LayoutPass wrote into it.
  gStEtic.Layout.ActionsStored = true;
  return true;
}

bool SaveLabelWindowConfig(const FilePath& file) {
  if (IsBlank(file.Path())) return false;
  const TLabelPrintOptions& o = gStEtic.Options;
  const TLabelLayout& t = gStEtic.Layout;
  auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
  std::vector<std::string> lines = {
      CleanLine(o.LayoutName),
      flag(o.FirstSheetPartUsed),
      flag(o.ShowDataSpace),
      flag(o.ShowLabelCuts),
      flag(o.ShowPageSize),
      flag(o.PauseOn),
      flag(o.GuidesOnPrinter),
      flag(o.CloseAfterPrint),
      flag(!t.CopiesPerPiece),
      flag(t.CopiesPerPiece),
      std::to_string(t.CopyCount),
      std::to_string(o.UsedLabels),
      std::to_string(o.PauseSheets),
      flag(o.TruncateData),
      flag(t.DivideCopies),
      FormatRounded(t.CopyDivisor),
      flag(t.DivideRoundUp),
      flag(t.DivideOnlyIfGreater),
  };
  // resize pads with empty lines or cuts the list, so the marker is always the line at index
  // kLabelWindowConfigLineCount - 1.
  lines.resize(kLabelWindowConfigLineCount - 1);
  lines.push_back(kLabelWindowConfigMarker);
  // The extension is added only when the name has none, matching the load.
  const std::string path = AddExtIfMissing(file.Path(), kLabelWindowConfigExt);
  if (RefusedAsProgramFile(path)) return false;
  if (!WriteTextLines(file.With(path), lines)) {
    ShowErrorTrDetail("Nella scrittura del file: ", path + LinkRefusalNote());
    return false;
  }
  return true;
}

bool LoadLabelWindowConfig(const FilePath& file) {
  if (IsBlank(file.Path())) return false;
  const auto read = ReadTextLines(file.With(AddExtIfMissing(file.Path(), kLabelWindowConfigExt)));
  // An unreadable file changes nothing and returns false without a message.
  if (!read) return false;
  const std::vector<std::string>& lines = *read;
  TLabelPrintOptions& o = gStEtic.Options;
  o.LayoutName = lines.empty() ? std::string() : lines[0];
  // The layout the person named when the configuration was kept, as the
  // window's name field gives it.
  LoadLabelLayout(ChosenPath(TrimText(o.LayoutName)));
  // The window hook is optional and is called only when set.
  if (gStEtic.ShowLayoutInWindow) gStEtic.ShowLayoutInWindow();
  TLabelLayout& t = gStEtic.Layout;
  bool bad = false;
  o.FirstSheetPartUsed = ConfigFlag(lines, 1);
  o.ShowDataSpace = ConfigFlag(lines, 2);
  o.ShowLabelCuts = ConfigFlag(lines, 3);
  o.ShowPageSize = ConfigFlag(lines, 4);
  o.PauseOn = ConfigFlag(lines, 5);
  o.GuidesOnPrinter = ConfigFlag(lines, 6);
  o.CloseAfterPrint = ConfigFlag(lines, 7);
  // Missing flag lines read true, so both radio choices may be true; the tie is settled next.
  const bool exact = ConfigFlag(lines, 8);
  const bool perPiece = ConfigFlag(lines, 9);
  // The two copy choices are one radio group: "esattamente:" wins a tie.
  t.CopiesPerPiece = perPiece && !exact;
  // An out-of-range copy count keeps the value the layout file gave.
  ConfigCount(lines, 10, -kLabelMaxCopies, kLabelMaxCopies, t.CopyCount, bad);
  // Used labels are bounded by a full sheet of the largest grid, kLabelMaxPerSide squared.
  ConfigCount(lines, 11, -kLabelMaxPerSide * kLabelMaxPerSide, kLabelMaxPerSide * kLabelMaxPerSide, o.UsedLabels, bad);
  ConfigCount(lines, 12, -kLabelMaxCopies, kLabelMaxCopies, o.PauseSheets, bad);
  o.TruncateData = ConfigFlag(lines, 13);
  t.DivideCopies = ConfigFlag(lines, 14);
  int divisor = 0;
  // The divisor is read as an integer and stored only when it is within range, otherwise the
  // layout's divisor stays.
  if (ConfigCount(lines, 15, -kLabelMaxCopies, kLabelMaxCopies, divisor, bad)) t.CopyDivisor = divisor;
  t.DivideRoundUp = ConfigFlag(lines, 16);
  t.DivideOnlyIfGreater = ConfigFlag(lines, 17);
  // All rejected lines are reported together.
  ReportBadNumbers(bad);
  return true;
}

}  // namespace talvem
