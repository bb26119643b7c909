#pragma once
// The shared text routines: "|"-closed field records, yes/no letters,
// trimming and cleaning, case, word and line cutting, padding, small clamps,
// colour bytes, bracketed tags and the comparison of grid cells.
// Texts are Windows-1252 bytes, so every length and position counts characters;
// positions given out are 1-based, 0 meaning "not found".
#include <cstdint>
#include <string>

#include "platform/base/Cp1252.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgTextState {
  // Yes letter of the interface language: "S", or "Y", "O", "J".
  std::string YesLetter = "S";
};
TALVEM_UNIT_STATE(TgTextState, gText);

// --- Field records (each field closed by "|") and tokens

// The text with every "|" made a blank, followed by "|".
std::string MakeField(const std::string& text);
// The text before the first separator (all of it when absent); text keeps
// what follows (empty when the separator did not occur).
std::string TakeToken(std::string& text, const std::string& separator);
std::string TakeTokenTrim(std::string& text, const std::string& separator);
std::string TakeTokenNoBlanks(std::string& text, const std::string& separator);
std::string TakeTokenBeforeItalic(std::string& text);
std::string TakeTokenChar(std::string& text, char separator);
std::string TakeField(std::string& record);
std::string TakeFieldTrim(std::string& record);
std::int64_t TakeFieldInt(std::string& record);
std::string GetFirstField(const std::string& text);
std::string GetFirstFieldB(const std::string& text);
// Field n (from 0); empty for a missing field or a negative n.
std::string GetNthField(const std::string& text, int n);
std::string GetNthFieldSep(const std::string& text, char separator, int n);
// Start of field n and the position of its closing separator (one past the
// text when not closed); start 0 when the field does not exist.
void FindNthFieldBounds(const std::string& text, char separator, int n, int& start, int& end);
int CountChar(char c, const std::string& text);
// Deletes the first occurrence again and again; the count of deletions.
int CountSubstr(const std::string& pattern, const std::string& text);

// --- Yes/no letters

bool IsYes(const std::string& text);
bool IsYesOrBlank(const std::string& text);
bool ContainsYes(const std::string& text);
bool IsYesCharAt(const std::string& flags, std::int64_t index);
bool IsYesCharAtStrict(const std::string& flags, int index);
std::string BoolToYesNo(bool flag);
std::string BoolToYesBlank(bool flag);
std::string RepeatYesLetter(int n);
// A text with no yes at all means every position is yes.
void DefaultYesFlags(std::string& flags, int n);
std::string NormalizeYesNo(const std::string& text);
std::int64_t BoolToInt64(bool flag);
bool IsNonZeroInt64(std::int64_t n);

// --- Trimming, cleaning, filtering

// Removes the characters up to the blank (code 32 or less) at both ends.
std::string TrimText(const std::string& text);
bool IsBlank(const std::string& text);
bool IsNotBlank(const std::string& text);
bool IsEmptyOrZero(const std::string& text);
std::string DropControlChars(const std::string& text);
// What every line written to a settings or data file passes through.
std::string CleanLine(const std::string& text);
std::string CleanLineB(const std::string& text);
std::string CollapseBlanks(const std::string& text);
std::string RemoveBlanks(const std::string& text);
std::string RemoveDots(const std::string& text);
std::string KeepDigits(const std::string& text);
std::string KeepNumberChars(const std::string& text);
std::string KeepSignedNumberChars(const std::string& text);
bool IsAllDigits(const std::string& text);
bool HasDigit(const std::string& text);
bool IsNumberText(const std::string& text);
std::string ReplaceChar(const std::string& text, char from, char to);
// Replaces the first occurrence again and again (at most 30001 times; once
// when the replacement holds the pattern).
std::string ReplaceRepeatedly(const std::string& text, const std::string& pattern,
                              const std::string& replacement);

// --- Case (UpperText and LowerText come from Cp1252.h)

std::string UpperTrim(const std::string& text);
std::string CapitalizeFirst(const std::string& text);
// Every word capitalised, the Italian articles and prepositions inside the
// text kept small ("Via del Corso 5/A").
std::string TitleCaseItalian(const std::string& text);
std::string TitleCaseFileBase(const std::string& path);
// Title case that leaves Roman numerals upper-case ("Casa III A").
std::string TitleCaseKeepRoman(const std::string& text);
bool IsRomanNumeral(const std::string& word);

// --- Words, lines, padding

std::string GetFirstWord(const std::string& text);
std::string GetAfterFirstWord(const std::string& text);
// Splits at the first blank from the middle on; returns the second part.
std::string SplitAtMiddleBlank(std::string& text);
// The next line of at most width characters, broken after a blank; never
// inside a figure (see FigureCut).
std::string TakeLine(std::string& text, std::int64_t width);
// Whether the blank at `at` groups the thousands of a figure ("1 018"): the
// thousands separator is a blank, one to three digits stand before it and
// three digits, with no fourth, after it. No place to break a line.
bool IsFigureBlank(const std::string& text, std::size_t at);
// Where to cut text before `cut` so that no figure (digits and the blanks
// that group them) is broken: the start of the figure that the cut falls
// inside, or the cut itself when it falls inside none, or the figure starts
// the text.
std::size_t FigureCut(const std::string& text, std::size_t cut);
std::string Ellipsize(const std::string& text, int n);
std::string AlignLeft(const std::string& text, int width);
std::string AlignRight(const std::string& text, std::int64_t width);
std::string AlignCenter(const std::string& text, int width);
std::string RepeatBlanks(int n);
std::string JoinWithBlank(const std::string& a, const std::string& b);
std::string JoinWithSep(const std::string& a, const std::string& separator, const std::string& b);
std::string InterleaveSep(const std::string& text, const std::string& separator);
std::string DefaultIfBlank(const std::string& text, const std::string& defaultText);
std::string PrefixIfNotBlank(const std::string& prefix, const std::string& text);
std::string SuffixIfNotBlank(const std::string& text, const std::string& suffix);
std::string PickText(const std::string& a, const std::string& b, bool flag);
int PickInt(int a, int b, bool flag);

// --- Numbers and colours

int ClampIndex(int a, int count);
std::int64_t MaxInt64(std::int64_t a, std::int64_t b);
std::int64_t MaxInt64B(std::int64_t a, std::int64_t b);
std::int64_t MaxInt64C(std::int64_t a, std::int64_t b);
double MaxFloat(double a, double b);
// low when value <= low or high <= low; high when value > high.
std::int64_t ClampInt64(std::int64_t value, std::int64_t low, std::int64_t high);
double ClampFloat(double value, double low, double high);
int CenterOffset(int start, int outer, int inner);
// Windows colour value: red in the low byte.
int MakeColour(int r, int g, int b);
int AdjustColour(int colour, int delta);

// --- Tags and sorting

// "[" + tag (given in upper case) in the upper-cased text and the first "]"
// after it, with more than two characters between them.
bool FindBracketTag(int& start, int& end, const std::string& tag, const std::string& text);
// The number after "[" + tag up to "]"; 0 when absent.
std::int64_t GetBracketTagInt(const std::string& tag, const std::string& text);
// a sorts strictly before b: as numbers when numeric and both read, else as
// upper-cased texts (a prefix first); descending when not ascending.
bool IsCellTextBefore(bool numeric, bool ascending, const std::string& a, const std::string& b);

}  // namespace talvem
