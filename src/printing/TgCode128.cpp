/*
 * Turns a stock reference into a Code 128 symbol and draws it under a plan. Code128Values maps
 * each byte to subset B values, Code128Modules wraps them with START B, FNC1, the check value and
 * STOP and spells every width as one character per module, and DrawCode128 walks that string on
 * PlanCanvas. The plan barcode functions read their sizes from gGlobal and their place from
 * gGrafic, and gather uncodable references in gGrafic.UncodedPlanBarcodes until
 * ReportUncodedPlanBarcodes shows them.
 */
#include "printing/TgCode128.h"

#include <algorithm>
#include <cmath>

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "printing/TgGrafic.h"

namespace talvem {

// Indexed by symbol value; every value that Code128Values and Code128CheckValue give lies below
// 103, so the index stays in range.
const std::array<const char*, 103> kCode128Patterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",  // 0
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",  // 10
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",  // 20
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",  // 30
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",  // 40
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",  // 50
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",  // 60
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  // 70
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",  // 80
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",  // 90
    "114131", "311141", "411131",                                                                        // 100
};

namespace {
std::int64_t Round(double x) { return static_cast<std::int64_t>(std::llrint(x)); }
int Dev(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 30), 1 << 30)); }
}  // namespace

std::vector<int> Code128Values(const std::string& text) {
  std::vector<int> values;
  values.reserve(text.size());
  for (unsigned char ch : text) {
    // A byte of 128 to 159 spoils the whole text: nothing partial is returned.
    if (ch >= 128 && ch < 160) return {};
    if (ch >= 160) {
      // FNC4 adds 128 to the next character; a single FNC4 shifts, so a run
      // of them takes one before each character.
      values.push_back(kCode128Fnc4);
      // After the shift a byte of 160 to 255 lies in 32 to 127, so it falls to the code - 32
      // branch below; byte 200 gives FNC4, then 72 - 32 = 40.
      ch = static_cast<unsigned char>(ch - 128);
    }
    if (ch < 32) {
      // A control byte such as 9 gives SHIFT, then 9 + 64 = 73, its subset A value.
      values.push_back(kCode128Shift);
      values.push_back(ch + 64);
    } else {
      values.push_back(ch - 32);
    }
  }
  return values;
}

bool Code128CanCode(const std::string& text) {
  // The same test as the early return of Code128Values; an empty text passes here, though it
  // yields no values.
  return std::none_of(text.begin(), text.end(), [](char ch) {
    const auto b = static_cast<unsigned char>(ch);
    return b >= 128 && b < 160;
  });
}

int Code128CheckValue(const std::vector<int>& values) {
  // START B (104) and FNC1 (102) each count with weight 1, so the characters start at weight 2;
  // values {33} give (206 + 66) mod 103 = 66.
  std::int64_t sum = 104 + 102;
  for (std::size_t i = 0; i < values.size(); ++i)
    sum += static_cast<std::int64_t>(values[i]) * static_cast<std::int64_t>(i + 2);
  return static_cast<int>(sum % 103);
}

std::string Code128PatternModules(const std::string& pattern) {
  std::string modules;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    modules.append(static_cast<std::size_t>(pattern[i] - '0'), i % 2 == 0 ? '1' : '0');
  return modules;
}

std::string Code128Modules(const std::string& text) {
  const std::vector<int> values = Code128Values(text);
  // With no values there is no symbol at all, not even the start and stop.
  if (values.empty()) return {};
  std::string modules = Code128PatternModules(kCode128StartB) + Code128PatternModules(kCode128Fnc1);
  for (int v : values) modules += Code128PatternModules(kCode128Patterns[static_cast<std::size_t>(v)]);
  modules += Code128PatternModules(kCode128Patterns[static_cast<std::size_t>(Code128CheckValue(values))]);
  modules += Code128PatternModules(kCode128Stop);
  return modules;
}

bool DrawCode128(const std::string& text, std::int64_t x0, std::int64_t y0, double indent, double gap, double height,
                 double module, double reduction, double pxPerMmX, double pxPerMmY) {
  Canvas* c = PlanCanvas();
  // Having nothing to draw counts as success; only an uncodable text gives false.
  if (!c || module <= 0 || height <= 0 || IsBlank(text)) return true;
  const std::string modules = Code128Modules(text);
  if (modules.empty()) return false;
  SetPlanBrush(clBlack, BrushStyle::Solid);
  const std::int64_t y1 = Round(gap * pxPerMmY + static_cast<double>(y0));
  const std::int64_t y2 = Round((gap + height) * pxPerMmY + static_cast<double>(y0));
  const double x = static_cast<double>(x0);
  double b = 0;  // mm from the indent
  for (std::size_t i = 0; i < modules.size();) {
    if (modules[i] == '0') {
      b += module;
      ++i;
      continue;
    }
    // A run of adjacent bar modules is one wide bar, drawn as one polygon.
    std::size_t n = 0;
    while (i + n < modules.size() && modules[i + n] == '1') ++n;
    const double a = static_cast<double>(n) * module;
    // Every bar loses the same share of one module, whatever its width.
    const std::int64_t x1 = Round((indent + b) * pxPerMmX + x);
    // The - 1 makes x2 the last device column of the bar. With a 0.33 mm module, 10 % reduction,
    // 10 px/mm and indent 0, a two-module bar at b = 0 gives x1 = 0 and x2 = Round(6.27) - 1 = 5.
    const std::int64_t x2 = Round((indent + b + a - module * reduction / 100) * pxPerMmX + x) - 1;
    c->Polygon({{Dev(x1), Dev(y1)}, {Dev(x2), Dev(y1)}, {Dev(x2), Dev(y2)}, {Dev(x1), Dev(y2)}});
    b += a;
    i += n;
  }
  return true;
}

std::int64_t PlanBarcodeHeightDev(double pxPerMmY) {
  // A height of 1 mm or less, or a module of 0.01 mm or less, turns the barcode off; callers read
  // 0 as none.
  if (gGlobal.BarcodeHeight <= 1 || gGlobal.BarcodeModule <= 0.01) return 0;
  constexpr double gap = 0;
  return Round(gap * pxPerMmY) + Round(gGlobal.BarcodeHeight * pxPerMmY);
}

void DrawPlanBarcode(const std::string& reference, std::int64_t x0, std::int64_t y0, double pxPerMmX, double pxPerMmY) {
  if (PlanBarcodeHeightDev(pxPerMmY) == 0) return;
  SetPlanPenColour(0);
  SetPlanPenWidth(1);
  if (!DrawCode128(reference, x0, y0, gGlobal.PrintLeftMargin, 0, gGlobal.BarcodeHeight, gGlobal.BarcodeModule,
                   gGlobal.BarcodeInkReduction, pxPerMmX, pxPerMmY))
    NoteUncodedPlanBarcode(reference);
  // The texts after it fill their boxes with the brush.
  SetPlanWhiteBrush();
}

void WritePlanBarcode() {
  if (gGlobal.BarcodeHeight <= 1 || gGlobal.BarcodeModule <= 0.01) return;
  const std::int64_t height = PlanBarcodeHeightDev(gGrafic.PxPerMmY);
  // When there is no room, nothing is drawn and PageTextY stays where it is.
  if (!EnsureRoomOnPage(true, height)) return;
  DrawPlanBarcode(gGrafic.PanelReference, PageTextLeftMargin(), gGrafic.PageTextY, gGrafic.PxPerMmX,
                  gGrafic.PxPerMmY);
  gGrafic.PageTextY += height;
}

void NoteUncodedPlanBarcode(const std::string& reference) {
  auto& list = gGrafic.UncodedPlanBarcodes;
  // The line also holds the plan's trimmed title, so one reference under two titles is kept twice.
  const std::string line = TrimText(gGrafic.RenderTitle) + ": " + reference;
  // A plan printed again (its repeats, a second copy) is one plan to mend.
  if (std::find(list.begin(), list.end(), line) == list.end()) list.push_back(line);
}

void ReportUncodedList(std::vector<std::string>& list, const char* heading, const char* others) {
  if (list.empty()) return;
  constexpr std::size_t kMostNamed = 20;
  std::string text = Translate(heading) + ":";
  for (std::size_t i = 0; i < list.size() && i < kMostNamed; ++i) text += "\n" + list[i];
  if (list.size() > kMostNamed) text += "\n+ " + std::to_string(list.size() - kMostNamed) + " " + Translate(others);
  // The list is emptied before the warning, so each warning holds only what was noted since the
  // last one; 23 entries give 20 lines and "+ 3".
  list.clear();
  ShowWarning(text);
}

void ReportUncodedPlanBarcodes() {
  ReportUncodedList(gGrafic.UncodedPlanBarcodes, "Codice a barre non creato per i piani di taglio",
                    "altri piani di taglio");
}

}  // namespace talvem
