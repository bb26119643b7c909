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
// values 0 to 102; value 102 is also FNC1, 100 FNC4 and 98 SHIFT in subset B.
extern const std::array<const char*, 103> kCode128Patterns;
inline constexpr const char* kCode128StartB = "211214";
inline constexpr const char* kCode128Fnc1 = "411131";
inline constexpr const char* kCode128Stop = "2331112";

inline constexpr int kCode128Shift = 98;
inline constexpr int kCode128Fnc4 = 100;

// The symbol values of a text (Windows-1252 bytes) in subset B, each
// character read back by a scanner as written: code - 32 for codes 32 to 127;
// a control character (0 to 31) as SHIFT and its subset A value; a Latin-1
// letter or sign (160 to 255) as FNC4 and the value of its code - 128, as
// Code 128 carries ISO 8859-1. Empty when the text holds a character that no
// Code 128 reads back (128 to 159: the euro sign, curly quotes and the other
// Windows-only characters), or is empty.
std::vector<int> Code128Values(const std::string& text);
// Whether every character of the text can be coded.
bool Code128CanCode(const std::string& text);
// (104 + 102 + sum of value x (i + 2)) mod 103, i counted from 0.
int Code128CheckValue(const std::vector<int>& values);
// A width pattern as modules: "1" for a bar module, "0" for a space module.
std::string Code128PatternModules(const std::string& pattern);
// The whole symbol: START B, FNC1, the characters, the check value, STOP;
// empty when the text cannot be coded or is empty.
std::string Code128Modules(const std::string& text);

// Draws the symbol of the text at device point (x0, y0): left indent, gap
// above, height and module in millimetres, each bar narrowed by reduction % of
// one module for ink spread. Nothing when the module or the height is not
// positive, the text is blank or cannot be coded (false for that, true else).
bool DrawCode128(const std::string& text, std::int64_t x0, std::int64_t y0, double indent, double gap, double height,
                 double module, double reduction, double pxPerMmX, double pxPerMmY);

// The plan barcode, from the barcode settings: its height in device units
// (0 when the settings ask for no barcode), and the drawing of the stock
// reference at (x0, y0) with a black pen. A blank reference draws nothing
// but still takes the height; so does one that cannot be coded, which is
// kept in UncodedPlanBarcodes with the plan's title.
std::int64_t PlanBarcodeHeightDev(double pxPerMmY);
void DrawPlanBarcode(const std::string& reference, std::int64_t x0, std::int64_t y0, double pxPerMmX,
                     double pxPerMmY);
// The plan barcode as the last line of the plan's texts: at the left margin
// and the current line, which then moves down by the barcode's height; on a
// new page first when this one has no room for it.
void WritePlanBarcode();
// The plans of this document whose reference could not be coded, one line
// each ("title: reference"); ReportUncodedPlanBarcodes shows them in one
// warning and empties the list.
void NoteUncodedPlanBarcode(const std::string& reference);
void ReportUncodedPlanBarcodes();
// Shows the values of a list that no barcode could hold, under its heading,
// in one warning (the first 20 and a count of the others), and empties it.
void ReportUncodedList(std::vector<std::string>& list, const char* heading, const char* others);

}  // namespace talvem
