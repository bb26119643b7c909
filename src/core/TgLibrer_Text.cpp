/*
 * Implements the shared text helpers over Windows-1252 bytes. Records are consumed from the front:
 * TakeToken and its wrappers return the next piece and shorten the caller's string, while
 * FindNthFieldBounds locates a field by counting separators without consuming anything. Yes flags
 * compare the first letter with both "S" and gText.YesLetter. Line cutting consults
 * ThousandsSeparatorText so that blank-grouped figures stay whole. Numbers inside texts go through
 * the parser of TgLibrer_Parse.h, and sorting compares characters through Cp1252ToUnicode.
 */
#include "core/TgLibrer_Text.h"

#include <algorithm>
#include <cstdlib>

#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Parse.h"

namespace talvem {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }
// Any byte up to 32 counts as blank, so tabs and other control bytes are trimmed too; the unsigned
// cast keeps bytes from 128 up out of it.
bool IsBlankChar(char c) { return static_cast<unsigned char>(c) <= 32; }

template <typename Pred>
std::string KeepIf(const std::string& text, Pred keep) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (keep(c)) s += c;
  return s;
}

// The characters a typed number may hold here; "%", "E" and letters are not among them.
bool IsNumberChar(char c) { return IsDigit(c) || c == ' ' || c == '+' || c == ',' || c == '-' || c == '.'; }

}  // namespace

// --- Field records and tokens

std::string MakeField(const std::string& text) { return ReplaceChar(text, '|', ' ') + "|"; }

std::string TakeToken(std::string& text, const std::string& separator) {
  // An empty separator or empty text is treated as not found, so the whole text becomes the token
  // and text is emptied.
  const std::size_t p = separator.empty() || text.empty() ? std::string::npos : text.find(separator);
  std::string token;
  if (p == std::string::npos) {
    token = std::move(text);
    text.clear();
    return token;
  }
  token = text.substr(0, p);
  text = text.substr(p + separator.size(), 999999);
  return token;
}

std::string TakeTokenTrim(std::string& text, const std::string& separator) {
  return TrimText(TakeToken(text, separator));
}

std::string TakeTokenNoBlanks(std::string& text, const std::string& separator) {
  return RemoveBlanks(TakeToken(text, separator));
}

std::string TakeTokenBeforeItalic(std::string& text) { return TakeToken(text, "<i>"); }

std::string TakeTokenChar(std::string& text, char separator) {
  const std::size_t p = text.find(separator);
  std::string token;
  if (p == std::string::npos) {
    token = std::move(text);
    text.clear();
    return token;
  }
  token = text.substr(0, p);
  text = text.substr(p + 1, 3000);
  return token;
}

std::string TakeField(std::string& record) { return TakeToken(record, "|"); }

std::string TakeFieldTrim(std::string& record) { return TrimText(TakeField(record)); }

std::int64_t TakeFieldInt(std::string& record) { return ParseIntQuiet(TakeField(record)); }

// Works on a copy, so the caller's text is not consumed.
std::string GetFirstField(const std::string& text) {
  std::string copy = text;
  return TakeField(copy);
}

std::string GetFirstFieldB(const std::string& text) { return GetFirstField(text); }

std::string GetNthField(const std::string& text, int n) { return GetNthFieldSep(text, '|', n); }

std::string GetNthFieldSep(const std::string& text, char separator, int n) {
  int start = 0, end = 0;
  FindNthFieldBounds(text, separator, n, start, end);
  // Start 0 means field n does not exist; a start past the end means the field opens after a final
  // separator ("a|" field 1) and is empty.
  if (start == 0 || start > static_cast<int>(text.size())) return {};
  // Example "a|bc|", n = 1: start 3, end 5, so substr(2, 2) gives "bc".
  return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start));
}

void FindNthFieldBounds(const std::string& text, char separator, int n, int& start, int& end) {
  start = 0;
  end = 0;
  if (n < 0) return;
  const int len = static_cast<int>(text.size());
  int s = 1;
  // For n > 0, s becomes the 1-based position just after the n-th separator (0-based i + 2);
  // without n separators, start and end stay 0.
  if (n > 0) {
    s = 0;
    int count = 0;
    for (int i = 0; i < len; ++i) {
      if (text[static_cast<std::size_t>(i)] == separator && ++count == n) {
        s = i + 2;
        break;
      }
    }
    if (s == 0) return;
  }
  start = s;
  // end is the 1-based position of the closing separator, so end - start is the field's length.
  end = len + 1;
  for (int i = s - 1; i < len; ++i) {
    if (text[static_cast<std::size_t>(i)] == separator) {
      end = i + 1;
      break;
    }
  }
}

int CountChar(char c, const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

int CountSubstr(const std::string& pattern, const std::string& text) {
  // A pattern or text made only of bytes up to 32 gives 0.
  if (IsBlank(pattern) || IsBlank(text)) return 0;
  std::string s = text;
  int n = 0;
  // Each search restarts after a deletion, so matches formed by the joined pieces count as well:
  // "ab" in "aabb" counts 2.
  for (std::size_t p = s.find(pattern); p != std::string::npos; p = s.find(pattern)) {
    s.erase(p, pattern.size());
    ++n;
  }
  return n;
}

// --- Yes/no letters

bool IsYes(const std::string& text) {
  if (text.empty()) return false;
  // Only the first character decides, with a-z raised to upper case; "S" is yes in every language
  // besides the language's own letter.
  char c = text[0];
  if (IsLowerAscii(c)) c = static_cast<char>(c - 'a' + 'A');
  return c == 'S' || std::string(1, c) == gText.YesLetter;
}

bool IsYesOrBlank(const std::string& text) { return text.empty() || text[0] == ' ' || IsYes(text); }

bool ContainsYes(const std::string& text) {
  return text.find('S') != std::string::npos ||
         (!gText.YesLetter.empty() && text.find(gText.YesLetter) != std::string::npos);
}

bool IsYesCharAt(const std::string& flags, std::int64_t index) {
  // An empty flag text means every position is yes; an index outside a non-empty text is no.
  if (flags.empty()) return true;
  if (index < 0 || index >= static_cast<std::int64_t>(flags.size())) return false;
  return IsYes(flags.substr(static_cast<std::size_t>(index), 1));
}

bool IsYesCharAtStrict(const std::string& flags, int index) { return !flags.empty() && IsYesCharAt(flags, index); }

// No is written "N" in every language, yes with the language's letter.
std::string BoolToYesNo(bool flag) { return flag ? gText.YesLetter : "N"; }

std::string BoolToYesBlank(bool flag) { return flag ? gText.YesLetter : " "; }

std::string RepeatYesLetter(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += gText.YesLetter;
  return s;
}

void DefaultYesFlags(std::string& flags, int n) {
  // Upper-casing first lets a typed lower-case letter count as yes.
  flags = UpperText(flags);
  if (!ContainsYes(flags)) flags = RepeatYesLetter(n);
}

std::string NormalizeYesNo(const std::string& text) {
  const std::string t = UpperText(TrimText(text));
  if (t.empty()) return {};
  const std::string first = t.substr(0, 1);
  // An "S" stays "S" even when the language's yes letter differs; any first letter other than
  // these gives an empty text.
  if (first == "S") return "S";
  if (first == gText.YesLetter) return gText.YesLetter;
  if (first == "N") return "N";
  return {};
}

std::int64_t BoolToInt64(bool flag) { return flag ? 1 : 0; }

bool IsNonZeroInt64(std::int64_t n) { return n != 0; }

// --- Trimming, cleaning, filtering

std::string TrimText(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsBlankChar(text[b])) ++b;
  while (e > b && IsBlankChar(text[e - 1])) --e;
  return text.substr(b, e - b);
}

bool IsBlank(const std::string& text) {
  // An empty text counts as blank.
  return std::all_of(text.begin(), text.end(), IsBlankChar);
}

bool IsNotBlank(const std::string& text) { return !IsBlank(text); }

// Only "0" with blanks around counts; "0,0" or "00" does not.
bool IsEmptyOrZero(const std::string& text) { return text.empty() || TrimText(text) == "0"; }

std::string DropControlChars(const std::string& text) {
  // Bytes from 128 up are kept through the unsigned cast.
  return KeepIf(text, [](char c) { return static_cast<unsigned char>(c) >= 32; });
}

std::string CleanLine(const std::string& text) { return DropControlChars(TrimText(text)); }

std::string CleanLineB(const std::string& text) { return TrimText(DropControlChars(text)); }

std::string CollapseBlanks(const std::string& text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != ' ' || s.empty() || s.back() != ' ') s += c;
  return s;
}

std::string RemoveBlanks(const std::string& text) {
  // Both ends lose every byte up to 32, while inside only code 32 goes and tabs remain.
  return KeepIf(TrimText(text), [](char c) { return c != ' '; });
}

std::string RemoveDots(const std::string& text) {
  return KeepIf(text, [](char c) { return c != '.'; });
}

std::string KeepDigits(const std::string& text) { return KeepIf(text, IsDigit); }

std::string KeepNumberChars(const std::string& text) {
  return KeepIf(text, [](char c) { return IsDigit(c) || c == ',' || c == '.'; });
}

std::string KeepSignedNumberChars(const std::string& text) { return KeepIf(text, IsNumberChar); }

bool IsAllDigits(const std::string& text) { return std::all_of(text.begin(), text.end(), IsDigit); }

bool HasDigit(const std::string& text) { return std::any_of(text.begin(), text.end(), IsDigit); }

// An empty text passes.
bool IsNumberText(const std::string& text) { return std::all_of(text.begin(), text.end(), IsNumberChar); }

std::string ReplaceChar(const std::string& text, char from, char to) {
  std::string s = text;
  std::replace(s.begin(), s.end(), from, to);
  return s;
}

std::string ReplaceRepeatedly(const std::string& text, const std::string& pattern,
                              const std::string& replacement) {
  std::string s = text;
  if (pattern.empty()) return s;
  // A replacement holding the pattern would be found again for ever.
  const bool once = replacement.find(pattern) != std::string::npos;
  // Each round searches from the start again, so replacing "  " with " " turns "a    b" into "a b"
  // in three rounds.
  for (int i = 0; i < 30001; ++i) {
    const std::size_t p = s.find(pattern);
    if (p == std::string::npos) break;
    s.replace(p, pattern.size(), replacement);
    if (once) break;
  }
  return s;
}

// --- Case

std::string UpperTrim(const std::string& text) { return UpperText(TrimText(text)); }

std::string CapitalizeFirst(const std::string& text) {
  std::string s = LowerText(text);
  // Only a-z is raised; a first letter outside it stays as LowerText gave it.
  if (!s.empty() && IsLowerAscii(s[0])) s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

std::string TitleCaseItalian(const std::string& text) {
  if (text.empty()) return {};
  std::string s = LowerText(text);
  bool wordStart = true;
  // A letter is raised only right after the start or one of the separators; a digit or any other
  // character ends the chance, so "5a" stays "5a".
  for (char& c : s) {
    if (IsLowerAscii(c) && wordStart) {
      c = static_cast<char>(c - 'a' + 'A');
      wordStart = false;
    } else {
      wordStart = c == ' ' || c == ',' || c == '-' || c == '.' || c == '/' || c == '_';
    }
  }
  // The small words are lowered only when blanks stand on both sides, so the first and last word
  // keep their capital: "VIA DEL CORSO" becomes "Via del Corso".
  static const char* const kSmallWords[] = {"Il", "Lo", "La", "I",  "Gli", "Le", "Di",  "A",   "Da",
                                            "In", "Con", "Su", "Per", "Tra", "Fra", "Un", "Una", "Uno",
                                            "E",  "O",  "U",  "Dal", "Dai", "Del", "Dagli", "Degli"};
  for (const char* w : kSmallWords) {
    const std::string word = w;
    s = ReplaceRepeatedly(s, " " + word + " ", " " + LowerText(word) + " ");
  }
  return s;
}

std::string TitleCaseFileBase(const std::string& path) {
  if (path.empty()) return {};
  return TitleCaseItalian(GetFileBaseName(path));
}

std::string TitleCaseKeepRoman(const std::string& text) {
  const std::string s = UpperText(text);
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  // Each run of A-Z letters is one word; every other character is copied as upper-cased and ends
  // the run.
  while (i < s.size()) {
    if (!IsUpperAscii(s[i])) {
      out += s[i++];
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && IsUpperAscii(s[j])) ++j;
    const std::string run = s.substr(i, j - i);
    if (IsRomanNumeral(run))
      out += run;
    else
      out += run[0] + LowerText(run.substr(1));
    i = j;
  }
  return out;
}

bool IsRomanNumeral(const std::string& word) {
  // An empty word passes; only I, V and X count, so a single "I", "V" or "X" also stays
  // upper-case.
  return std::all_of(word.begin(), word.end(), [](char c) { return c == 'I' || c == 'V' || c == 'X'; });
}

// --- Words, lines, padding

std::string GetFirstWord(const std::string& text) {
  const std::string t = TrimText(text);
  // With no blank, npos as length keeps the whole trimmed text.
  return t.substr(0, t.find(' '));
}

std::string GetAfterFirstWord(const std::string& text) {
  const std::string t = TrimText(text);
  const std::size_t p = t.find(' ');
  return p == std::string::npos ? std::string() : TrimText(t.substr(p + 1));
}

std::string SplitAtMiddleBlank(std::string& text) {
  text = TrimText(text);
  // The size check keeps size / 2 - 1 from going below zero.
  if (text.size() <= 1) return {};
  // Example "ab cd ef": the search starts at 3 and finds the blank at 5, leaving "ab cd" and
  // returning "ef"; with no blank from there on, text stays trimmed and the result is empty.
  const std::size_t p = text.find(' ', text.size() / 2 - 1);
  if (p == std::string::npos) return {};
  std::string rest = TrimText(text.substr(p + 1));
  text = TrimText(text.substr(0, p));
  return rest;
}

namespace {

bool IsDigitAt(const std::string& text, std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; }

bool IsFigurePart(const std::string& text, std::size_t i) { return IsDigitAt(text, i) || IsFigureBlank(text, i); }

}  // namespace

bool IsFigureBlank(const std::string& text, std::size_t at) {
  if (at == 0 || at >= text.size() || text[at] != ' ' || ThousandsSeparatorText() != " ") return false;
  // Example "1 018 500": both blanks qualify, the first with one digit before it and the second
  // with three; "12345 678" does not.
  for (std::size_t k = 1; k <= 3; ++k)
    if (!IsDigitAt(text, at + k)) return false;
  if (IsDigitAt(text, at + 4)) return false;
  std::size_t digits = 0;
  while (digits < at && IsDigitAt(text, at - 1 - digits)) ++digits;
  return digits >= 1 && digits <= 3;
}

std::size_t FigureCut(const std::string& text, std::size_t cut) {
  // Nothing moves unless a figure part stands on both sides of the cut.
  if (cut == 0 || cut >= text.size() || !IsFigurePart(text, cut - 1) || !IsFigurePart(text, cut)) return cut;
  std::size_t start = cut - 1;
  while (start > 0 && IsFigurePart(text, start - 1)) --start;
  // A figure that starts the text cannot be moved back, so it is cut where asked.
  return start > 0 ? start : cut;
}

std::string TakeLine(std::string& text, std::int64_t width) {
  text = TrimText(text);
  std::string line;
  if (static_cast<std::int64_t>(text.size()) > width) {
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    // The last blank before index w makes the line, blank included, at most w characters long; a
    // width of 0 or less gives an empty line.
    std::size_t blank = w > 0 ? text.rfind(' ', w - 1) : std::string::npos;
    // Blanks that group thousands are skipped as break points.
    while (blank != std::string::npos && IsFigureBlank(text, blank))
      blank = blank > 0 ? text.rfind(' ', blank - 1) : std::string::npos;
    // With no usable blank, the hard cut at w is moved back to the start of the figure it would
    // split.
    const std::size_t cut = blank == std::string::npos ? FigureCut(text, w) : blank + 1;
    line = text.substr(0, cut);
    // The line keeps its trailing blank; the next call trims what remains.
    text.erase(0, cut);
  } else {
    line = std::move(text);
    text.clear();
  }
  return line;
}

std::string Ellipsize(const std::string& text, int n) {
  if (n <= 0) return {};
  const std::string t = TrimText(text);
  if (static_cast<int>(t.size()) <= n) return t;
  int cut = n;
  // Looks back from n to n / 2 for a blank and cuts after it; "uno due tre" with n = 6 gives "uno
  // ...", so the result can exceed n by the dots.
  for (int pos = n; pos >= n / 2 && pos >= 1; --pos) {
    if (t[static_cast<std::size_t>(pos - 1)] == ' ') {
      cut = pos;
      break;
    }
  }
  return t.substr(0, static_cast<std::size_t>(cut)) + "...";
}

std::string AlignLeft(const std::string& text, int width) {
  if (width <= 0) return {};
  std::string s = TrimText(text);
  // Padding is held to at most 252 blanks before the cut to width, so very wide fields come out
  // shorter than width.
  s.append(static_cast<std::size_t>(std::clamp(width - static_cast<int>(s.size()), 0, 252)), ' ');
  s.resize(std::min(s.size(), static_cast<std::size_t>(width)));
  return s;
}

std::string AlignRight(const std::string& text, std::int64_t width) {
  if (width <= 0) return {};
  std::string s = TrimText(text);
  // Cut to the first width characters, then padded on the left, again by at most 252 blanks.
  s.resize(std::min<std::size_t>(s.size(), static_cast<std::size_t>(width)));
  const std::int64_t missing = std::clamp<std::int64_t>(width - static_cast<std::int64_t>(s.size()), 0, 252);
  s.insert(0, static_cast<std::size_t>(missing), ' ');
  return s;
}

std::string AlignCenter(const std::string& text, int width) {
  if (width <= 0) return {};
  std::string s = TrimText(text);
  s.resize(std::min(s.size(), static_cast<std::size_t>(width)));
  const std::size_t missing = static_cast<std::size_t>(width) - s.size();
  // An odd blank goes to the right: "ab" in 5 gives " ab  ".
  const std::size_t left = missing / 2;
  return std::string(left, ' ') + s + std::string(missing - left, ' ');
}

std::string RepeatBlanks(int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

std::string JoinWithBlank(const std::string& a, const std::string& b) {
  if (b.empty()) return a;
  if (a.empty()) return b;
  return a + " " + b;
}

std::string JoinWithSep(const std::string& a, const std::string& separator, const std::string& b) {
  // Without a separator, a blank side is still concatenated as it is.
  return IsNotBlank(a) && IsNotBlank(b) ? a + separator + b : a + b;
}

// The separator follows every character, the last included: "ab" with "," gives "a,b,".
std::string InterleaveSep(const std::string& text, const std::string& separator) {
  std::string s;
  for (char c : text) {
    s += c;
    s += separator;
  }
  return s;
}

std::string DefaultIfBlank(const std::string& text, const std::string& defaultText) {
  return IsBlank(text) ? defaultText : text;
}

std::string PrefixIfNotBlank(const std::string& prefix, const std::string& text) {
  return IsNotBlank(text) ? prefix + text : std::string();
}

std::string SuffixIfNotBlank(const std::string& text, const std::string& suffix) {
  return IsNotBlank(text) ? text + suffix : std::string();
}

std::string PickText(const std::string& a, const std::string& b, bool flag) { return flag ? a : b; }

int PickInt(int a, int b, bool flag) { return flag ? a : b; }

// --- Numbers and colours

int ClampIndex(int a, int count) {
  // Any a below count, negatives included, comes back as it is; otherwise count - 1.
  if (a == 0) return 0;
  return a < count ? a : count - 1;
}

std::int64_t MaxInt64(std::int64_t a, std::int64_t b) { return a > b ? a : b; }
std::int64_t MaxInt64B(std::int64_t a, std::int64_t b) { return MaxInt64(a, b); }
std::int64_t MaxInt64C(std::int64_t a, std::int64_t b) { return MaxInt64(a, b); }
double MaxFloat(double a, double b) { return a > b ? a : b; }

std::int64_t ClampInt64(std::int64_t value, std::int64_t low, std::int64_t high) {
  // A range with high <= low yields low for every value.
  if (value <= low || high <= low) return low;
  return value > high ? high : value;
}

double ClampFloat(double value, double low, double high) {
  if (value <= low || high <= low) return low;
  return value > high ? high : value;
}

// The result never falls below 1, matching 1-based positions: start 1, outer 10, inner 4 gives 4.
int CenterOffset(int start, int outer, int inner) { return std::max(start + (outer - inner) / 2, 1); }

// MakeColour(255, 0, 0) is 255.
int MakeColour(int r, int g, int b) { return r + g * 256 + b * 65536; }

int AdjustColour(int colour, int delta) {
  // The absolute value is taken in 64 bits, where the lowest int also has a positive counterpart;
  // bits above the third byte are then ignored.
  const std::int64_t c = std::llabs(static_cast<std::int64_t>(colour));
  auto channel = [&](int shift) {
    // Each byte moves by delta and is held in 0 .. 255: delta +32 on red 48 gives 80, and delta
    // 300 on black gives white.
    return static_cast<int>(std::clamp<std::int64_t>(((c >> shift) & 0xFF) + delta, 0, 255));
  };
  return channel(0) + channel(8) * 256 + channel(16) * 65536;
}

// --- Tags and sorting

bool FindBracketTag(int& start, int& end, const std::string& tag, const std::string& text) {
  const std::string up = UpperText(text);
  const std::size_t open = up.find("[" + tag);
  // start is the 1-based position of "[" and end that of "]"; end - start - 1 is the count of
  // characters between them, so "x[NR12]" with tag "NR" gives 2, 7 and 4.
  start = open == std::string::npos ? 0 : static_cast<int>(open) + 1;
  end = 0;
  if (open == std::string::npos) return false;
  const std::size_t close = up.find(']', open + 1);
  if (close == std::string::npos) return false;
  end = static_cast<int>(close) + 1;
  return end - start - 1 > 2;
}

std::int64_t GetBracketTagInt(const std::string& tag, const std::string& text) {
  int start = 0, end = 0;
  if (!FindBracketTag(start, end, tag, text)) return 0;
  // start, 1-based, is also the 0-based index after "["; in "x[NR12]" from is 4, to is 6, and "12"
  // is read from the original text.
  const std::size_t from = static_cast<std::size_t>(start) + tag.size();  // just after the tag
  const std::size_t to = static_cast<std::size_t>(end) - 1;              // the "]"
  return from < to ? ParseIntQuiet(text.substr(from, to - from)) : 0;
}

bool IsCellTextBefore(bool numeric, bool ascending, const std::string& a, const std::string& b) {
  if (numeric) {
    double va = 0, vb = 0;
    // Code 26 sets the rounding; if either text fails to read, both are compared as texts.
    if (TryParseNum(a, va, 26) && TryParseNum(b, vb, 26)) return ascending ? va < vb : va > vb;
  }
  // Compared by the Unicode code point of each character.
  auto less = [](const std::string& x, const std::string& y) {
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
      return Cp1252ToUnicode(static_cast<unsigned char>(p)) < Cp1252ToUnicode(static_cast<unsigned char>(q));
    });
  };
  const std::string ua = UpperText(a), ub = UpperText(b);
  // Equal texts give false in either direction.
  return ascending ? less(ua, ub) : less(ub, ua);
}

}  // namespace talvem
