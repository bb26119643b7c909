#pragma once
// Reading numbers typed by the user or stored in the program's files: a comma
// or a point as decimal sign, a blank or a point between thousands, a trailing
// "+" for each "000", "%" for hundredths and times of day; the value is
// rounded to the precision of a format code.
#include <cstdint>
#include <string>

#include "core/TgLibrer_Format.h"

namespace talvem {

// True when the text is a plain number; an empty or blank text is 0.
// Expressions are left to the evaluator, which is not wired in here yet.
bool TryParseNum(const std::string& text, double& value, TNumFormatCode code);
// The value, or 0 with bad set (never cleared) on failure.
double ParseNumFlag(const std::string& text, bool& bad, TNumFormatCode code);
double ParseNumQuiet(const std::string& text, TNumFormatCode code);
// Code 0, then the nearest whole number (halves to even). A value outside the
// 64-bit range is a failure.
std::int64_t ParseIntFlag(const std::string& text, bool& bad);
std::int64_t ParseIntQuiet(const std::string& text);
// h:m:s as seconds; 0 for a text without exactly two ":".
std::int64_t ParseHmsSeconds(const std::string& text);

// The steps of the reader.
// Keeps the characters from 32 to 128 (by their Unicode value: the euro sign goes).
std::string KeepPrintableAscii(const std::string& text);
// "8:00-12:30" becomes "12,50-8,00" (the span in hours); "1:2:3" becomes "3723" (seconds).
std::string ConvertTimeExpr(const std::string& text);
// "15%" becomes "15/100" when the text holds no other operator.
std::string PercentToDiv(const std::string& text);
// With "." as thousands separator: the "." that is a decimal sign becomes ","
// and the others go.
std::string NormalizeDecimalPoint(const std::string& text);

}  // namespace talvem
