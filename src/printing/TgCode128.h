#pragma once
// The Code 128 barcode printed under a plan: the reference of its stock item
// in subset B after an FNC1 (GS1-128 style), drawn bar by bar on the plan's
// target through the drawing layer, sized in millimetres.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace talvem {

// Bar and space widths in modules (bar, space, bar, space, bar, space) of the
// values 0 to 102; value 102 is also FNC1.
extern const std::array<const char*, 103> kCode128Patterns;
inline constexpr const char* kCode128StartB = "211214";
inline constexpr const char* kCode128Fnc1 = "411131";
inline constexpr const char* kCode128Stop = "2331112";

// The value of each character: code - 32 for codes 32 to 126, else 31 ("?").
std::vector<int> Code128Values(const std::string& text);
// (104 + 102 + sum of value x (i + 2)) mod 103, i counted from 0.
int Code128CheckValue(const std::vector<int>& values);
// A width pattern as modules: "1" for a bar module, "0" for a space module.
std::string Code128PatternModules(const std::string& pattern);
// The whole symbol: START B, FNC1, the characters, the check value, STOP.
std::string Code128Modules(const std::string& text);

// Draws the symbol of the text at device point (x0, y0): left indent, gap
// above, height and module in millimetres, each bar narrowed by reduction % of
// one module for ink spread. Nothing when the module or the height is not
// positive or the text is blank.
void DrawCode128(const std::string& text, std::int64_t x0, std::int64_t y0, double indent, double gap, double height,
                 double module, double reduction, double pxPerMmX, double pxPerMmY);

// The plan barcode, from the barcode settings: its height in device units
// (0 when the settings ask for no barcode), and the drawing of the stock
// reference at (x0, y0) with a black pen. A blank reference draws nothing
// but still takes the height.
std::int64_t PlanBarcodeHeightDev(double pxPerMmY);
void DrawPlanBarcode(const std::string& reference, std::int64_t x0, std::int64_t y0, double pxPerMmX,
                     double pxPerMmY);

}  // namespace talvem
