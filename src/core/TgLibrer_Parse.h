#pragma once
// Reading numbers typed by the user or stored in the program's files: a comma
// or a point as decimal sign, a blank or a point between thousands, a trailing
// "+" for each "000", "%" for hundredths and times of day; the value is
// rounded to the precision of a format code. A text that is no plain number is
// handed to the expression evaluator. Also the reports of bad numbers, helpers
// that combine number texts, and the guarded divisions and zero tests.
#include <cstdint>
#include <string>

#include "core/TgLibrer_Format.h"

namespace talvem {

// True when the text is a plain number or a valid expression; an empty or
// blank text is 0. A plain number is rounded to the code, an expression's
// value is taken as the evaluator gives it. The value is left alone on failure.
bool TryParseNum(const std::string& text, double& value, TNumFormatCode code);
// The value, or 0 with bad set (never cleared) on failure.
double ParseNumFlag(const std::string& text, bool& bad, TNumFormatCode code);
double ParseNumQuiet(const std::string& text, TNumFormatCode code);
// The value, or 0 after the error "Valore numerico errato".
double ParseNumMsg(const std::string& text, TNumFormatCode code);
// Code 0, then the nearest whole number (halves to even). A value outside the
// 64-bit range is a failure.
std::int64_t ParseIntFlag(const std::string& text, bool& bad);
std::int64_t ParseIntQuiet(const std::string& text);
std::int64_t ParseIntMsg(const std::string& text);
// A real typed by the user or read from a file, as a whole number: the nearest
// one (halves to even). False, with out left alone, when it is not finite or
// lies outside lo .. hi (the 64-bit range unless narrower). Every conversion of
// such a value to an integer goes through here or through ClampToInt64.
bool TryRoundToInt64(double x, std::int64_t& out, std::int64_t lo = INT64_MIN, std::int64_t hi = INT64_MAX);
// The nearest whole number held within lo .. hi; NaN gives lo. For drawing,
// where a value off the page only has to stay off the page.
std::int64_t ClampToInt64(double x, std::int64_t lo, std::int64_t hi);
// TryRoundToInt64 for a number the user typed into a table: false, after the
// error "Dati numerici errati" naming the cell (ReportBadNumberCell), when it
// gives no whole number within lo .. hi.
bool TryCellToInt64(double x, std::int64_t& out, const std::string& header, int row, const std::string& text,
                    std::int64_t lo = INT64_MIN, std::int64_t hi = INT64_MAX);
// The same for a field of a window, named by its caption (translated).
bool TryFieldToInt64(double x, std::int64_t& out, const std::string& caption, std::int64_t lo = INT64_MIN,
                     std::int64_t hi = INT64_MAX);
// "Dati numerici errati: riga N, colonna "header" = "text"", the row, the
// column's header (blanks around dropped) and the text of the cell.
void ReportBadNumberCell(const std::string& header, int row, const std::string& text);
// A text with an "E" from its 11th character on is a number in exponent form
// written by another program ("." as decimal sign); any other text is read by
// ParseNumFlag with code 26. 0 with bad set on failure.
double ParseNumSciFlag(const std::string& text, bool& bad);
// A number with "." as decimal sign and an optional exponent ("-1.5E-3"),
// blanks around allowed; false for anything else and for a value out of range.
bool TryParseDecimalPoint(const std::string& text, double& value);

// "Dati numerici errati" when bad is set; the second adds " in: " + where
// (only the fixed part is translated).
void ReportBadNumbers(bool bad);
void ReportBadNumbersIn(bool bad, const std::string& where);

// The two numbers read quietly, added or multiplied, written under the code
// (empty for zero).
std::string AddNumTexts(const std::string& a, const std::string& b, TNumFormatCode code);
std::string MulNumTexts(const std::string& a, const std::string& b, TNumFormatCode code);
// The whole number of the text plus n, under code 0 (empty for zero).
std::string AddIntToNumText(const std::string& text, std::int64_t n);
// The number written again under the code; a bad number is reported
// ("Dati numerici errati") and its text returned unchanged.
std::string ReformatNumText(const std::string& text, bool blankIfZero, TNumFormatCode code);
// The same, empty for zero; a bad number is reported as Numero "text" errato,
// and so is a number too long to be written back as itself.
std::string ReformatNumTextQuoted(const std::string& text, TNumFormatCode code);

// dividend / divisor, 0 when the divisor is exactly 0.
double SafeDiv(double dividend, double divisor);
// Quotient truncated towards zero, 0 when b is 0; the one quotient that does
// not fit (the lowest value divided by -1) gives the highest value.
int SafeIntDiv(int a, int b);
// The program's test of zero for reals: -0.00005 <= x <= 0.00005.
bool IsZeroFloat(double x);
bool IsNonZeroFloat(double x);
// 10 multiplied n times; 1 for n <= 0.
double PowerOf10(int n);

// h:m:s as seconds; 0 for a text without exactly two ":" and for a time
// beyond the 64-bit range.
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
// The same for each number of an expression, so that its numbers read as a
// cell reads them ("2.800-10" becomes "2800-10"); the text is unchanged
// under the other separators.
std::string NormalizeExprNumbers(const std::string& text);

}  // namespace talvem
