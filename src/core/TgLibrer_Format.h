#pragma once
// Numbers as text: the one formatter of the program, driven by a format code,
// the rounding routines that follow the same codes, and small integer helpers.
// The decimal sign is always ","; the thousands separator is a setting.
#include <cstdint>
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

// 0, 1 integer; 2..4 rounded to tens, hundreds, thousands; 5..8 the same
// followed by ",00"; 10..18 and 21..32 decimals (only when not zero, as
// needed, always, at least two); 20 hours and minutes; -N a multiple of N;
// 9, 19 and codes above 32 as 1.
using TNumFormatCode = int;

struct TgFormatState {
  // 0 blank, 1 ".", 2 none; any other value acts as 1.
  int ThousandsSeparator = 1;
};
TALVEM_UNIT_STATE(TgFormatState, gFormat);

// The separator text the current setting puts between groups of three digits.
std::string ThousandsSeparatorText();
std::string ThousandsSeparatorText(int setting);

// x under the code; empty when blankIfZero and |x| <= 0.00005. A value that is
// not finite gives "Errore...".
std::string FormatNum(TNumFormatCode code, bool blankIfZero, double x);
// The same under the given separator setting instead of the current one.
std::string FormatNumWithSeparator(TNumFormatCode code, bool blankIfZero, double x, int thousandsSeparator);
// The same without thousands grouping: numbers written to files, which must
// read back the same under any separator setting ("1.200" written under "."
// would be 1,2 under the blank separator).
std::string FormatNumUngrouped(TNumFormatCode code, bool blankIfZero, double x);
// The text FormatNum gives for a number it cannot write ("Errore...").
const std::string& FormatErrorText();

// Whole number, halves upwards.
double RoundHalfUp(double x);
// Nearest int for drawing coordinates, held within the int range (NaN gives
// the lowest int).
int RoundToIntSaturated(double x);
double Int64ToFloat(std::int64_t n);
// x rounded to the precision of the code.
double RoundByFormat(TNumFormatCode code, double x);
// The step of the last digit that the code shows (0.001 for three decimals,
// 10 for tens): what RoundByFormat rounds to. 0 for a code that rounds
// nothing.
double RoundingStepOf(TNumFormatCode code);
// x rounded up (direction 1) or down (2) at the precision of the code; any
// other direction gives x. For the integer and multiple codes the result is a
// whole number, which the caller then formats under its code.
double RoundByFormatDir(TNumFormatCode code, int direction, double x);
// Fractional part of x, or 0 when it is above 0.9999999.
double FracOrZero(double x);
std::string StripTrailingZeros(const std::string& text);
// Keeps a "," and two digits.
std::string StripTrailingZerosKeep2(const std::string& text);
// Rounds x in place by the code, then formats it.
std::string RoundAndFormatNum(double& x, bool blankIfZero, TNumFormatCode code);

std::string FormatInt(std::int64_t n);
std::string FormatIntOrBlank(std::int64_t n);
// Code 1 with "." as separator whatever the setting.
std::string FormatIntDots(std::int64_t n);
// "07", "00", "12".
std::string FormatIntPad2(std::int64_t n);
// Plain digits, "0" in front for 1..9; "00" for zero and negative numbers.
std::string FormatPlainPad2(std::int64_t n);
// Zeros in front up to the width (at most 30), then cut to the width.
std::string PadLeftZeros(const std::string& text, int width);
// Nearest whole number (halves to even) as plain digits.
std::string FormatRounded(double x);

}  // namespace talvem
