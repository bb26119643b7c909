#pragma once
// The calculator's logic: the result text under the chosen decimals, the
// rule that puts a value into the expression, the function list and the tape
// of calculations kept in "RotoloCalcolatrice.txt" in the data folder. The
// window is settings/ui/TgCalcol.
#include <string>
#include <vector>

#include "core/TgLibrer_Eval.h"
#include "core/TgLibrer_Format.h"
#include "platform/base/UnitState.h"

namespace talvem {

inline constexpr const char* kCalculatorTapeName = "RotoloCalcolatrice.txt";
// The result text is cut to this many characters.
inline constexpr int kCalcResultMaxChars = 24;
// The decimals list: " nessuna", " 1 cifra" ... " 8 cifre".
inline constexpr int kCalcDecimalsCount = 7;

struct TgCalcolState {
  // The full keypad, and the index of the result decimals (0 when "decimali"
  // is off), kept from one use of the calculator to the next.
  bool CalcScientific = false;
  int CalcDecimalsIndex = 2;
};
TALVEM_UNIT_STATE(TgCalcolState, gCalcol);

// Code 1 for index 0 (and any index outside the list), then 21, 10, 13, 16,
// 25, 29 for 1, 2, 3, 4, 6, 8 decimals.
TNumFormatCode CalcResultFormatCode(int decimalsIndex);
// x under the code of the index, cut to 24 characters.
std::string FormatCalcValue(double x, int decimalsIndex);
// The value's text without its points and blanks, appended when the
// expression ends with one of ( * + - / [ ^ {, else in place of the expression.
std::string InsertCalcValue(const std::string& expression, const std::string& valueText);
// The translated items of the decimals list.
std::vector<std::string> CalcDecimalsItems();
// "ARR     valore arrotondato ..." and the others, in the
// list's order, the descriptions translated.
std::vector<std::string> CalcFunctionListItems();
// The tape lines of one calculation: expression + "=" + result text, and
// after a failed one ">>> Errore >>> " with the error's text.
std::vector<std::string> CalcTapeLines(const std::string& expression, const std::string& resultText, TExprError error);

std::string GetCalcTapePath();
// The tape's lines; none when there is no tape file.
std::vector<std::string> LoadCalcTape();
// Replaces the tape file; a failed write is reported and leaves the old file.
bool SaveCalcTape(const std::vector<std::string>& lines);

}  // namespace talvem
