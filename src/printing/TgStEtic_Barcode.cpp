// The barcodes of a label: the Code 128 of a slot's text, the EAN-13 / EAN-8
// label barcode with its digits, and the label barcode of another symbology
// made by the external generator and drawn as a picture.
#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "core/TgComuni.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Process.h"
#include "platform/base/TextFile.h"
#include "printing/TgCode128.h"
#include "printing/TgGrafic.h"
#include "printing/TgModPdp_Render.h"
#include "printing/TgStEtic.h"

namespace talvem {
namespace {

// How long the generator may take before its picture is given up.
constexpr double kGeneratorWaitSeconds = 6.1;

bool GuidesApply() { return gStEtic.LabelPreviewMode || gStEtic.Options.GuidesOnPrinter; }

// Bars of a module string from x (mm); each run of dark modules is one filled
// polygon narrowed by reduction % of a module and one pixel. Runs whose last
// module (from 1) lies in a guard reach guardExtra lower.
void DrawModuleBars(const std::string& modules, double reductionPct, double module, double x, double y,
                    double height, double guardExtra, bool ean13) {
  Canvas* c = gStEtic.Target;
  if (!c) return;
  c->Brush = BrushSpec{clBlack, BrushStyle::Solid};
  const PenSpec pen = c->Pen;
  c->Pen = PenSpec{clBlack, 1};
  for (const TBarRun& r : BarRuns(modules, ean13)) {
    const bool guard = guardExtra > 0 && r.Guard;
    const double p = static_cast<double>(r.First) * module, w = static_cast<double>(r.Count) * module;
    const int x1 = LabelX(x + p);
    const int x2 = LabelX(x + p + w - module * reductionPct / 100.0) - 1;
    const int y1 = LabelY(y);
    const int y2 = LabelY(y + height + (guard ? guardExtra : 0));
    c->Polygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
  }
  c->Pen = pen;
}

// After a barcode: the brush in its saved colour and transparent, the font
// cache empty and the font colour black.
void AfterBarcode(TColor brushColour) {
  Canvas* c = gStEtic.Target;
  if (!c) return;
  c->Brush = BrushSpec{brushColour, BrushStyle::Clear};
  ClearLabelFontCache();
  c->Font.Color = clBlack;
  gStEtic.CacheFontColour = clBlack;
}

// The digit font: from 16 points down while the digit "8" is wider or higher
// than allowed, first in Arial, then in "Small Fonts".
void ChooseDigitFont(Canvas& c, int maxWidth, int maxHeight) {
  for (const char* name : {kLabelWindowFontName, "Small Fonts"}) {
    c.Font.Name = name;
    int size = 16;
    c.Font.Size = size;
    while ((c.TextWidth("8") > maxWidth || c.TextHeight("8") > maxHeight) && size > 2) c.Font.Size = --size;
    if (size > 2) return;
  }
}

}  // namespace

// ---- Code 128 of a slot

bool DrawLabelCode128(const std::string& text, double reductionPct, double module, double height, double y,
                      double x) {
  if (height <= 0 || module <= 0 || IsBlank(text)) return true;
  const std::string modules = Code128Modules(text);
  if (modules.empty()) return false;
  DrawModuleBars(modules, reductionPct, module, x, y, height, 0, false);
  return true;
}

namespace {

// A text cut to the length would scan as another reference, and a symbol
// past the label's edges would lie on the next label: neither is drawn.
void DrawOrNameSlotCode128(const RecParEtc2& slot, const std::string& text, double module) {
  const auto& s = gStEtic;
  const int most = s.Layout.BarcodeMaxChars;
  if (most > 0 && text.size() > static_cast<std::size_t>(most)) {
    NoteUncodedLabel(text, Translate("Lunghezza max in caratteri del codice a barre") + " " + std::to_string(most));
    return;
  }
  const std::string modules = Code128Modules(text);
  if (modules.empty()) {
    NoteUncodedLabel(text);
    return;
  }
  const double x = slot.xCodBar, y = slot.yCodBar, width = static_cast<double>(modules.size()) * module;
  constexpr double kEdge = 1e-6;
  if (x < s.LabelLeftEdge - kEdge || x + width > s.LabelRightEdge + kEdge || y < s.LabelTopEdge - kEdge ||
      y + slot.hCodBar > s.LabelBottomEdge + kEdge) {
    NoteUncodedLabel(text, Translate("non entra nell'etichetta"));
    return;
  }
  DrawModuleBars(modules, s.Layout.LabelInkReduction, module, x, y, slot.hCodBar, 0, false);
}

}  // namespace

void DrawSlotCode128(const RecParEtc2& slot, const std::string& text) {
  const auto& s = gStEtic;
  if (!s.Target || slot.DisCodBarOk || slot.hCodBar <= 0) return;
  const double module = slot.sCodBar > 0.01 ? slot.sCodBar : s.Layout.LabelModule;
  if (module <= 0) return;
  const TColor saved = s.Target->Brush.Color;
  if (!IsBlank(text)) DrawOrNameSlotCode128(slot, text, module);
  AfterBarcode(saved);
}

// ---- Label barcode

std::string GetLabelBarcodeValue(int row) {
  const auto& s = gStEtic;
  std::string value;
  if (s.Layout.BarcodeFromFormula) {
    value = s.Layout.BarcodeFormula;
  } else {
    const GridData& g = s.StringGrid3;
    if (row >= 0 && row < g.RowCount() && kLabelColReference < g.ColCount())
      value = GetFirstWord(TrimText(g.Cell(kLabelColReference, row)));
  }
  return ExpandLabelPlaceholders(value);
}

std::string LabelEanModules(const std::string& value) {
  // Only the lengths of a symbol, with the right check digit or none (then
  // it is computed): digits filled in or left out, or a wrong check digit,
  // would make a code that reads as another number or not at all.
  const std::string digits = EanDigits(value);
  if (digits.empty()) return {};
  std::string m = EanModules(digits);
  m.resize(digits.size() > 8 ? 95 : 67);
  return m;
}

void DrawLabelEanBarcode(const std::string& value) {
  auto& s = gStEtic;
  const TLabelLayout& t = s.Layout;
  Canvas* c = s.Target;
  if (!c || t.BarcodeBoxHeight <= 0 || t.LabelModule <= 0) return;
  const std::string modules = LabelEanModules(value);
  if (modules.empty()) {
    if (!IsBlank(value)) NoteUncodedLabel(value);
    return;
  }
  const bool ean13 = modules.size() == 95;
  const std::string digits = EanDigits(value);
  const double m = t.LabelModule;
  const TColor saved = c->Brush.Color;
  double h = 0;
  if (t.BarcodeDigits) {
    ChooseDigitFont(*c, LabelLengthX(5 * m), LabelLengthY(0.4 * t.BarcodeBoxHeight));
    c->Font.Bold = c->Font.Italic = c->Font.Underline = false;
    c->Font.Color = clBlack;
    h = s.LabelScaleY > 0 ? c->TextHeight("8") / s.LabelScaleY : 0;
  }
  const double x = t.BarcodeBoxX, y = t.BarcodeBoxY;
  DrawModuleBars(modules, t.LabelInkReduction, m, x, y, t.BarcodeBoxHeight - h, h / 2, ean13);
  if (t.BarcodeDigits) {
    const int shift = LabelLengthX(0.1 * m);
    const int top = LabelY(y + t.BarcodeBoxHeight - h);
    const int bottom = LabelY(y + t.BarcodeBoxHeight);
    c->Brush.Style = BrushStyle::Clear;
    const int count = ean13 ? 13 : 8;
    for (int k = 1; k <= count; ++k) {
      int a;
      if (ean13)
        a = k == 1 ? -7 : k <= 7 ? 3 + 7 * (k - 2) : 50 + 7 * (k - 8);
      else
        a = k <= 4 ? 3 + 7 * (k - 1) : 36 + 7 * (k - 5);
      const int left = LabelX(x + a * m) + shift, right = LabelX(x + (a + 7) * m) + shift;
      const std::string d(1, k - 1 < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(k - 1)] : '0');
      const int dx = left + (right + 1 - left - c->TextWidth(d)) / 2;
      c->TextOut(dx, top, d);
      if (s.Options.ShowDataSpace && GuidesApply()) c->Rectangle(TRect{left, top, right, bottom});
    }
  }
  AfterBarcode(saved);
}

// ---- Generated barcode

bool LabelGeneratorPresent() { return !GetBarcodeExePath().empty(); }

std::vector<std::string> LabelGeneratorArgs(TBarcodeKind kind, const std::string& data) {
  // The data file is UTF-8, which the generator turns into the symbology's
  // own characters or refuses. The two-dimensional kinds can carry UTF-8
  // itself when they say so (ECI 26): without that mark a scanner reads the
  // bytes of an accented letter as other letters.
  const std::string symbology = GetBarcodeSymbology(kind);
  std::vector<std::string> args = {"-o", "ImgQRC.bmp", "-b", symbology, "--scale=4"};
  static const char* const kWithEci[] = {"58", "71", "57", "55", "56", "84"};
  if (HasHighBytes(data) && std::find(std::begin(kWithEci), std::end(kWithEci), symbology) != std::end(kWithEci))
    args.push_back("--eci=26");
  args.insert(args.end(), {"-i", "./DatiQRC.txt"});
  return args;
}

void NoteUncodedLabel(const std::string& value, const std::string& why) {
  auto& s = gStEtic;
  const int row = s.LabelCurrentRow;
  if (s.UncodedLabels.empty() || s.LastUncodedRow != row) s.UncodedRowStart = s.UncodedLabels.size();
  s.LastUncodedRow = row;
  const GridData& g = s.StringGrid3;
  const std::string reference =
      row >= 0 && row < g.RowCount() && kLabelColReference < g.ColCount() ? TrimText(g.Cell(kLabelColReference, row)) : "";
  std::string line = Translate("riga") + " " + std::to_string(row);
  if (!reference.empty() && reference != value) line += " (" + reference + ")";
  line += ": " + value;
  if (!why.empty()) line += " (" + why + ")";
  // The copies of a row are one label to mend; each of its values that could
  // not be coded (the label barcode, a slot's Code 128) is named once.
  const auto from = s.UncodedLabels.begin() + static_cast<std::ptrdiff_t>(s.UncodedRowStart);
  if (std::find(from, s.UncodedLabels.end(), line) == s.UncodedLabels.end()) s.UncodedLabels.push_back(line);
}

void ReportUncodedLabels() {
  ReportUncodedList(gStEtic.UncodedLabels, "Codice a barre non creato per le etichette", "altre etichette");
}

namespace {

// What the generator is given for a value: its lines (split at the italic
// marks) with the placeholders expanded, joined by CR LF; empty when there
// is nothing to code (line breaks alone are no value).
std::string GeneratorData(const std::string& value) {
  std::vector<std::string> lines;
  std::string rest = value;
  bool blank = true;
  do {
    lines.push_back(ExpandLabelPlaceholders(TakeTokenBeforeItalic(rest)));
    blank = blank && IsBlank(lines.back());
  } while (!rest.empty());
  if (blank) return {};
  // The generator encodes the file byte for byte: a line end after the
  // last line would be read by a scanner as an extra Enter.
  std::string data;
  for (std::size_t i = 0; i < lines.size(); ++i) data += (i ? "\r\n" : "") + lines[i];
  return data;
}

ProcessResult RunGenerator(const std::string& exe, const std::vector<std::string>& args, const std::string& folder,
                           double seconds) {
  const auto& s = gStEtic;
  return s.RunProgram ? s.RunProgram(exe, args, folder, seconds) : RunProgramAndWait(exe, args, folder, seconds);
}

// The generator opens the files it is given by their names itself, after any
// check the program could make there: it works only in a folder made new for
// the call (mkdtemp: this user's alone) under the system's temporary folder,
// never in a folder that other users share. Empty, with the error shown,
// when none could be made.
std::string NewGeneratorFolder() {
  const std::string folder = fs::MakeTempDirectory("talvem-zint-");
  if (folder.empty())
    ReportLabelDrawError(Translate("Nella creazione della directory: ") + fs::TempDirectory() + " (" +
                         Utf8ToCp1252(std::strerror(errno)) + ")");
  return folder.empty() ? folder : folder + "/";
}

// What one call of the generator for one value gave.
struct TGeneratedPicture {
  bool Ran = false;      // the generator was started on the value
  bool Refused = false;  // it ended refusing the value
  bool Made = false;     // it left a picture
  Bitmap Picture;        // that picture as read; empty when it could not be
};

// The picture of one value, made in a folder of its own that goes once the
// picture is read.
TGeneratedPicture MakeGeneratedPicture(const std::string& exe, TBarcodeKind kind, const std::string& data) {
  TGeneratedPicture made;
  const std::string folder = NewGeneratorFolder();
  if (folder.empty()) return made;
  const std::string dataFile = folder + "DatiQRC.txt", picture = folder + "ImgQRC.bmp";
  if (!WriteFileAtomic(dataFile, Cp1252ToUtf8(data), WriteDurability::kScratch)) {
    ReportLabelDrawError(Translate("Nella scrittura del file: ") + dataFile);
  } else {
    // The exchange files are named relative to the generator's folder, which
    // is set for the child alone.
    const ProcessResult run = RunGenerator(exe, LabelGeneratorArgs(kind, data), folder, kGeneratorWaitSeconds);
    made.Ran = true;
    made.Refused = run.Finished && run.ExitCode != 0;
    made.Made = !made.Refused && fs::FileExists(picture);
    if (made.Made && !ReadImageFile(picture, nullptr, made.Picture)) made.Picture = {};
  }
  fs::RemoveTree(folder);
  return made;
}

// The batch pictures are numbered by the line of their value, six digits.
constexpr int kBatchDigits = 6;
constexpr std::size_t kBatchMaxValues = 999999;

}  // namespace

void PrepareGeneratedBarcodes(int copies, long long labels) {
  auto& s = gStEtic;
  const TLabelLayout& t = s.Layout;
  FreeGeneratedBarcodes();
  if (!t.BarcodeOn || !t.BarcodeOther) return;
  const std::string exe = GetBarcodeExePath();
  if (exe.empty()) return;
  // Each row's value as its first copy gives it (a value that changes with
  // the copy is made when its label is drawn).
  const int row0 = s.LabelCurrentRow, copy0 = s.LabelCopyNumber, copies0 = s.LabelRowCopies;
  std::vector<std::string> values;
  std::set<std::string> seen;
  long long counted = 0;
  for (int row = 1; row < s.StringGrid3.RowCount() && counted < labels && values.size() < kBatchMaxValues; ++row) {
    const int n = LabelCopiesOfRow(row, copies);
    if (n < 1) continue;
    counted += n;
    s.LabelCurrentRow = row;
    s.LabelCopyNumber = 1;
    s.LabelRowCopies = n;
    const std::string data = GeneratorData(GetLabelBarcodeValue(row));
    // One line each, and without the mark that other than ASCII may need.
    if (data.empty() || data.find_first_of("\r\n") != std::string::npos || HasHighBytes(data)) continue;
    if (seen.insert(data).second) values.push_back(data);
  }
  s.LabelCurrentRow = row0;
  s.LabelCopyNumber = copy0;
  s.LabelRowCopies = copies0;
  if (values.size() < 2) return;  // one value: the usual call

  // Its pictures are read from there while the run draws; the folder goes
  // at the end of the run.
  const std::string folder = NewGeneratorFolder();
  if (folder.empty()) return;
  s.BatchFolder = folder;
  std::string text;
  for (const std::string& v : values) text += v + "\n";
  if (!WriteFileAtomic(folder + "Dati.txt", text, WriteDurability::kScratch)) return;
  std::vector<std::string> args = LabelGeneratorArgs(t.BarcodeKind, values.front());
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "-o") args[i + 1] = "Q" + std::string(kBatchDigits, '~') + ".bmp";
    if (args[i] == "-i") args[i + 1] = "./Dati.txt";
  }
  args.insert(args.end() - 2, "--batch");
  // As long as the calls it saves would take at least.
  const double seconds = kGeneratorWaitSeconds + 0.05 * static_cast<double>(values.size());
  RunGenerator(exe, args, folder, seconds);
  for (std::size_t i = 0; i < values.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Q%0*zu.bmp", kBatchDigits, i + 1);
    // The generator goes on after a value it refuses: that one has no picture.
    if (fs::FileExists(folder + name)) s.BatchBarcodes.emplace(values[i], folder + name);
  }
  s.BatchKind = t.BarcodeKind;
}

void FreeGeneratedBarcodes() {
  auto& s = gStEtic;
  if (s.BatchFolder.empty()) return;
  // The last picture drawn goes with its folder.
  if (!s.LastBarcodeFile.empty()) {
    s.LastBarcodeValue.clear();
    s.LastBarcodeFile.clear();
    s.LastBarcodePicture = {};
  }
  fs::RemoveTree(s.BatchFolder);
  s.BatchFolder.clear();
  s.BatchBarcodes.clear();
  s.BatchKind = -1;
}

void DrawGeneratedBarcode(const std::string& value) {
  auto& s = gStEtic;
  TLabelLayout& t = s.Layout;
  if (!t.BarcodeOn || IsBlank(value) || (t.BarcodeBoxWidth <= 0 && t.BarcodeBoxHeight <= 0)) return;
  if (t.BarcodeBoxWidth <= 0) t.BarcodeBoxWidth = t.BarcodeBoxHeight;
  if (t.BarcodeBoxHeight <= 0) t.BarcodeBoxHeight = t.BarcodeBoxWidth;
  if (t.BarcodeKind == 0) t.BarcodeBoxWidth = t.BarcodeBoxHeight;
  const bool changed = value != s.LastBarcodeValue || t.BarcodeKind != s.LastBarcodeType;
  if (changed) {
    const std::string data = GeneratorData(value);
    if (data.empty()) return;
    const auto made = t.BarcodeKind == s.BatchKind ? s.BatchBarcodes.find(data) : s.BatchBarcodes.end();
    const std::string exe = made == s.BatchBarcodes.end() ? GetBarcodeExePath() : std::string();
    if (made == s.BatchBarcodes.end() && exe.empty()) return;
    s.LastBarcodeType = t.BarcodeKind;
    s.LastBarcodeFile.clear();
    s.LastBarcodePicture = {};
    if (made != s.BatchBarcodes.end()) {
      // Made with the others of the run.
      s.LastBarcodeValue = value;
      s.LastBarcodeRefused = false;
      s.LastBarcodeFile = made->second;
    } else {
      TGeneratedPicture picture = MakeGeneratedPicture(exe, t.BarcodeKind, data);
      // A value the generator refused is remembered as refused, so that its
      // copies do not run it again; a call that gave no picture otherwise (no
      // folder, not started, stopped) is not remembered: the next label tries
      // again.
      s.LastBarcodeRefused = picture.Refused;
      s.LastBarcodeValue = picture.Refused || picture.Made ? value : std::string();
      if (!picture.Made) {
        if (picture.Ran) NoteUncodedLabel(value);
        return;
      }
      if (picture.Picture.Empty()) {
        ShowErrorTr("Attenzione immagine QR Code vuota");
        return;
      }
      s.LastBarcodePicture = std::move(picture.Picture);
    }
  } else if (s.LastBarcodeRefused) {
    NoteUncodedLabel(value);
    return;
  }
  if (!s.Target) return;
  // The copies of a value draw the picture read for the first.
  if (s.LastBarcodePicture.Empty()) {
    if (s.LastBarcodeFile.empty() || !fs::FileExists(s.LastBarcodeFile)) return;
    Bitmap picture;
    if (!ReadImageFile(PrepareImageFile(s.LastBarcodeFile), nullptr, picture) || picture.Empty()) {
      ShowErrorTr("Attenzione immagine QR Code vuota");
      return;
    }
    s.LastBarcodePicture = std::move(picture);
  }
  const int l = LabelX(t.BarcodeBoxX), tp = LabelY(t.BarcodeBoxY);
  const int r = LabelX(t.BarcodeBoxX + t.BarcodeBoxWidth), b = LabelY(t.BarcodeBoxY + t.BarcodeBoxHeight);
  if (s.LabelPreviewMode)
    s.Target->DrawBitmap(TRect{l, tp, r, b}, s.LastBarcodePicture);
  else
    PrintBitmap(*s.Target, l, tp, r - l, b - tp, s.LastBarcodePicture);
}

}  // namespace talvem
