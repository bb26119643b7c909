// The barcodes of a document: GS1-128 for the barcode part of a field and
// EAN-13 / EAN-8 of the article code in each detail row.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "printing/TgCode128.h"
#include "printing/TgModPdp_Render.h"

namespace talvem {
namespace {

// Digit patterns of 7 modules each, indexed by the digit; EanModules draws the left half from
// kEanL and kEanG and the right half from kEanR.
constexpr std::array<const char*, 10> kEanL = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                              "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr std::array<const char*, 10> kEanG = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                              "0111001", "0000101", "0010001", "0001001", "0010111"};
constexpr std::array<const char*, 10> kEanR = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                              "1001110", "1010000", "1000100", "1001000", "1110100"};
// Indexed by the first digit of an EAN-13: letter i picks kEanL ('A') or kEanG for left-half digit
// i+1, and the first digit itself gets no bars.
constexpr std::array<const char*, 10> kEanParity = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                   "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// Past the end of d this gives 0, so a short string is encoded as if it were padded with zeros.
int Digit(const std::string& d, std::size_t i) { return i < d.size() ? d[i] - '0' : 0; }

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Bar runs of the module string; guard runs (those ending inside a guard)
// reach guardExtra lower.
void DrawBars(const std::string& modules, int reductionPct, double m, double h, double top, double left, double d,
              double guardExtra, bool ean13) {
  Canvas* c = DocCanvas();
  if (!c) return;
  c->Brush = BrushSpec{clBlack, BrushStyle::Solid};
  // A one-unit outline makes each bar cover its left edge up to its right edge.
  const PenSpec pen = c->Pen;
  c->Pen = PenSpec{clBlack, 1};
  for (const TBarRun& r : BarRuns(modules, ean13)) {
    const bool guard = guardExtra > 0 && r.Guard;
    const int x1 = DocX(left + static_cast<double>(r.First) * m);
    // The right edge comes in by reductionPct of one module and then by one more pixel; for
    // example, m 0.3 at 10 % trims 0.03 of a unit from each bar.
    const int x2 = DocX(left + static_cast<double>(r.First + r.Count) * m - m * reductionPct / 100.0) - 1;
    const int y1 = DocY(top);
    // d keeps a strip under the bars free for the digits, and guard runs reach back down by
    // guardExtra into it. With h 10, d 2 and guardExtra 1, plain bars end at top+8 and guard bars
    // at top+9.
    const int y2 = DocY(top + h - d + (guard ? guardExtra : 0));
    c->Polygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
  }
  c->Pen = pen;
}

}  // namespace

// Each run of '1's becomes {first index, length}. A run counts as a guard when its last module
// (1-based) lies in 1–3, 46–50 or 93–95 for EAN-13, or in 1–3, 32–36 or 65–67 for EAN-8. For
// "101…", the first run {0, 1} ends at module 1 and is a guard.
std::vector<TBarRun> BarRuns(const std::string& modules, bool ean13) {
  std::vector<TBarRun> runs;
  std::size_t s = 0;
  while (s < modules.size()) {
    if (modules[s] != '1') {
      ++s;
      continue;
    }
    std::size_t n = 0;
    while (s + n < modules.size() && modules[s + n] == '1') ++n;
    const std::size_t end = s + n;  // 1-based number of the run's last module
    const bool guard = ean13 ? (end <= 3 || (end >= 46 && end <= 50) || (end >= 93 && end <= 95))
                             : (end <= 3 || (end >= 32 && end <= 36) || (end >= 65 && end <= 67));
    runs.push_back({s, n, guard});
    s = end;
  }
  return runs;
}

// Only 7, 8, 12 or 13 digits are taken. For 7 and 12 the check digit is appended; 8 and 13 come
// back unchanged when their last digit matches and empty otherwise.
std::string EanDigits(const std::string& code) {
  const std::size_t n = code.size();
  if (!(n == 7 || n == 8 || n == 12 || n == 13) || !AllDigits(code)) return {};
  // The check digit a scanner expects: from the right of the body, weights
  // 3, 1, 3 ...
  const std::size_t body = n == 8 || n == 13 ? n - 1 : n;
  int sum = 0;
  for (std::size_t i = 0; i < body; ++i) sum += (code[body - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
  // For "1234567" the sum is 7·3+6+5·3+4+3·3+2+1·3 = 60, so the check digit is (10−0)%10 = 0 and
  // the result is "12345670".
  const char check = static_cast<char>('0' + (10 - sum % 10) % 10);
  if (body < n) return code[body] == check ? code : std::string();
  return code + check;
}

std::string EanModules(const std::string& digits) {
  std::string m = "101";
  if (digits.size() > 8) {
    const char* parity = kEanParity[static_cast<std::size_t>(Digit(digits, 0))];
    for (std::size_t i = 1; i <= 6; ++i)
      m += parity[i - 1] == 'A' ? kEanL[Digit(digits, i)] : kEanG[Digit(digits, i)];
    m += "01010";
    for (std::size_t i = 7; i <= 12; ++i) m += kEanR[Digit(digits, i)];
  } else {
    for (std::size_t i = 0; i < 4; ++i) m += kEanL[Digit(digits, i)];
    m += "01010";
    for (std::size_t i = 4; i < 8; ++i) m += kEanR[Digit(digits, i)];
  }
  m += "101";
  // EAN-13 comes to 95 modules, so these zeros are cut off again; EAN-8 comes to 67 and keeps
  // them, reaching 80, and zeros draw no bars.
  m += std::string(13, '0');
  if (m.size() > 95) m.resize(95);
  return m;
}

void DrawDocCode128(const std::string& text, int reductionPct, double module, double height, double top,
                    double left) {
  if (height <= 0 || module <= 0 || IsBlank(text)) return;
  const std::string modules = Code128Modules(text);
  // A text that gives no modules is listed for the report instead of drawn.
  if (modules.empty()) return NoteUncodedDocValue(text);
  DrawBars(modules, reductionPct, module, height, top, left, 0, 0, false);
}

void DrawDocEanBarcode(const std::string& code, bool withDigits, int reductionPct, double module, double height,
                       double top, double left) {
  if (height <= 0 || module <= 0 || IsBlank(code)) return;
  Canvas* c = DocCanvas();
  if (!c) return;
  const std::string digits = EanDigits(code);
  if (digits.empty()) return NoteUncodedDocValue(code);
  const bool ean13 = digits.size() > 8;
  double dh = 0;
  std::string fontName = "Arial";
  int size = 8;
  if (withDigits) {
    // Steps the font down from 15 until one '8' fits within 5 modules across and 40 % of the bar
    // height, stopping at 2; if Arial reaches 2, Small Fonts is fitted the same way.
    auto fit = [&](const std::string& name) {
      int s = 15;
      DocSetFont(name, s, 0, 0);
      while (s > 2 && (DocTextWidth("8") > DocW(5 * module) || DocTextHeight("8") > DocH(0.4 * height))) {
        --s;
        DocSetFont(name, s, 0, 0);
      }
      return s;
    };
    size = fit("Arial");
    if (size <= 2) {
      fontName = "Small Fonts";
      size = fit(fontName);
    }
    // This is the digit height converted back to document units, i.e. the strip DrawBars leaves
    // under the bars; a zero scale leaves it at 0.
    dh = gModPdpRender.DocScaleY > 0 ? DocTextHeight("8") / gModPdpRender.DocScaleY : 0;
  }
  const std::string modules = EanModules(digits);
  DrawBars(modules, reductionPct, module, height, top, left, dh, withDigits ? dh / 2 : 0, ean13);
  if (!withDigits) return;
  const int inset = DocW(0.1 * module);
  auto drawDigit = [&](char digit, int a, int b) {
    DocSetFont(fontName, size, 0, 0);
    c->Brush.Style = BrushStyle::Clear;
    const int l = DocX(left + a * module) + inset, r = DocX(left + b * module) + inset;
    const int t = DocY(top + height - dh), bt = DocY(top + height);
    const std::string s(1, digit);
    // Each digit is centred in the span from module a to module b, shifted right by a tenth of a
    // module; the brush then goes back to solid black.
    c->TextRect(TRect{l, t, r, bt}, l + (r - l - DocTextWidth(s) + 1) / 2, t, s);
    if (gModPdpRender.DocShowFieldBoxes) {
      c->Pen = PenSpec{clBlack, 1};
      c->Rectangle(TRect{l, t, r, bt});
    }
    c->Brush = BrushSpec{clBlack, BrushStyle::Solid};
  };
  // The zero padding keeps every index below in range. EAN-13 puts its first digit outside the
  // bars at modules −7..0 and the left digits at 3+7k (k 0: modules 3..10).
  const std::string shown = digits + std::string(13, '0');
  if (ean13) {
    drawDigit(shown[0], -7, 0);
    for (int k = 0; k < 6; ++k) drawDigit(shown[static_cast<std::size_t>(1 + k)], 3 + 7 * k, 10 + 7 * k);
    for (int k = 0; k < 6; ++k) drawDigit(shown[static_cast<std::size_t>(7 + k)], 50 + 7 * k, 57 + 7 * k);
  } else {
    for (int k = 0; k < 4; ++k) drawDigit(shown[static_cast<std::size_t>(k)], 3 + 7 * k, 10 + 7 * k);
    for (int k = 0; k < 4; ++k) drawDigit(shown[static_cast<std::size_t>(4 + k)], 36 + 7 * k, 43 + 7 * k);
  }
  DocSetFont("Arial", 8, 0, 0);
}

void NoteUncodedDocValue(const std::string& line) {
  auto& list = gModPdpRender.UncodedValues;
  // A value drawn twice (a double print, a second copy) is named once.
  if (std::find(list.begin(), list.end(), line) == list.end()) list.push_back(line);
}

void ReportUncodedDocValues() {
  ReportUncodedList(gModPdpRender.UncodedValues, "Codice a barre non creato per i valori", "altri valori");
}

void DrawDetailEanBarcode(int row, double xOffset, double yOffset, double baseY) {
  const TDocTemplate& t = gModPdp.Template;
  if (!t.DetailBarcodeOn || row <= 0) return;
  // The code is detail field 1 of the row, cut at its first blank.
  std::string code = DocDetailFieldValue(1, row);
  const auto blank = code.find(' ');
  if (blank != std::string::npos) code.resize(blank);
  double top = yOffset + t.DetailBarcodeAbove + baseY + 1;
  // Without its own height, the barcode fills the pitch below its offset: pitch 8 with offset 1.5
  // gives 6.5. An offset under 1 moves it down by half a unit and shortens it by the same amount.
  double height = t.DetailBarcodeHeight > 0 ? t.DetailBarcodeHeight : t.DetailPitch - t.DetailBarcodeAbove;
  if (t.DetailBarcodeAbove < 1) {
    top += 0.5;
    height -= 0.5;
  }
  // A module of 0.01 or less counts as unset and falls back to the template default.
  const double module = t.DetailBarcodeModule > 0.01 ? t.DetailBarcodeModule : t.DefaultModule;
  // A non-blank code that fails EanDigits, with a usable height and module, is listed with its row
  // number. Every other code goes to the drawing function, which returns at once for a blank code
  // or a zero size.
  if (EanDigits(code).empty() && !IsBlank(code) && height > 0 && module > 0)
    NoteUncodedDocValue(Translate("riga") + " " + std::to_string(row) + ": " + code);
  else
    DrawDocEanBarcode(code, t.DetailBarcodeDigits, t.BarcodeReductionPct, module, height, top,
                      xOffset + t.DetailBarcodeX);
  if (Canvas* c = DocCanvas()) c->Brush.Style = BrushStyle::Clear;
  DocForgetFont();
}

}  // namespace talvem
