/*
 * Turns a numeric format code into words and maps it to and from the controls of the rounding
 * dialog. Codes 10 to 20 pack a digit group and a display mode as (code - 10) / 3 + 1 and (code -
 * 10) % 3. Codes 21 to 32 are set one by one, and 33 to 40 have no description. A negative code is
 * a multiple N. Any other code is read modulo 9. DescribeNumFormatCode, ArroScChoiceOfCode and
 * NumFormatCodeOfChoice each follow this same table, so a change to one of them must be made in
 * all three.
 */
#include "core/TgLegNum.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/TgInterp.h"
#include "core/TgLibrer_Parse.h"

namespace talvem {

std::string GetIntegerCodeWord(int n) {
  switch (n) {
    case 0: return "Senza punti migliaia";
    case 1: return "Unit\xE0";
    case 2: return "Decine";
    case 3: return "Centinaia";
    case 4: return "Migliaia";
    case 5: return "Unit\xE0,00";
    case 6: return "Decine,00";
    case 7: return "Centinaia,00";
    case 8: return "Migliaia,00";
    default: return {};
  }
}

// Group 4 is not listed, so it falls to "sei cifre/". The codes 19, 20 and 25 to 28 all produce
// group 4.
std::string GetDecimalsWord(int group) {
  switch (group) {
    case 0: return "una cifra/";
    case 1: return "due cifre/";
    case 2: return "tre cifre/";
    case 3: return "quattro cifre/";
    case 5: return "otto cifre/";
    default: return "sei cifre/";
  }
}

std::string GetDecimalModeWord(int mode) {
  switch (mode) {
    case 0: return "se diverse da zero";
    case 1: return "quante ne servono";
    case 2: return "sempre";
    case 4: return "se serve";
    default: return "minimo due";
  }
}

std::string BuildDecimalDescription(int group, int mode) {
  return Translate("Decimale/") + Translate(GetDecimalsWord(group)) + Translate(GetDecimalModeWord(mode));
}

std::string DescribeNumFormatCode(TNumFormatCode code) {
  // Example: code 14 gives group 4 / 3 + 1 = 2 ("tre cifre/") and mode 4 % 3 = 1 ("quante ne
  // servono"). Codes 10 to 12 are two digits, 13 to 15 three, 16 to 18 four, and 19 to 20 six.
  if (code >= 10 && code <= 20) return BuildDecimalDescription((code - 10) / 3 + 1, (code - 10) % 3);
  if (code == 21) return BuildDecimalDescription(0, 4);
  if (code == 22) return BuildDecimalDescription(0, 2);
  if (code == 23) return BuildDecimalDescription(2, 3);
  if (code == 24) return BuildDecimalDescription(3, 3);
  if (code >= 25 && code <= 28) return BuildDecimalDescription(4, code - 25);
  if (code >= 29 && code <= 32) return BuildDecimalDescription(5, code - 29);
  if (code >= 33 && code <= 40) return {};
  // The negation is done in 64 bits, so the most negative code still yields a positive N.
  if (code < 0) return Translate("Intero/") + Translate("di ") + FormatIntOrBlank(-static_cast<std::int64_t>(code));
  // Code 9 and codes above 40 wrap around, so 9 gives word 0 and 41 gives word 5 ("Unità,00").
  return Translate("Intero/") + Translate(GetIntegerCodeWord(code % 9));
}

TArroScChoice ArroScChoiceOfCode(TNumFormatCode code) {
  TArroScChoice c;
  // Codes 33 to 40 also turn on the decimals page, but no branch below sets their digits, so they
  // keep the default of two digits in mode 0.
  c.Decimals = code >= 10 && code <= 40;
  if (code < 0) {
    c.Multiple = FormatIntOrBlank(-static_cast<std::int64_t>(code));
    c.IntegerIndex = kArroOther;
    return c;
  }
  auto decimals = [&c](int digits, int mode) {
    c.DigitsIndex = digits;
    c.ModeIndex = mode;
  };
  if (code >= 10 && code <= 20)
    decimals((code - 10) / 3 + 1, (code - 10) % 3);
  else if (code == 21)
    decimals(kArroOne, 0);
  else if (code == 22)
    decimals(kArroOne, 1);
  else if (code == 23)
    decimals(kArroThree, 3);
  else if (code == 24)
    decimals(kArroFour, 3);
  else if (code >= 25 && code <= 28)
    decimals(kArroSix, code - 25);
  else if (code >= 29 && code <= 32)
    decimals(kArroEight, code - 29);
  else if (code >= 1 && code <= 8) {
    // Codes 1 to 4 are plain and codes 5 to 8 are the same items with two zeros. For example, 6
    // gives (5 % 4) + 1 = kArroTens with TwoZeros.
    c.IntegerIndex = (code - 1) % 4 + 1;
    c.TwoZeros = code >= 5;
  } else if (code == 0 || code == 9) {
    // Codes above 40 also end up here, through the default IntegerIndex of kArroNoSeparators.
    c.IntegerIndex = kArroNoSeparators;
  }
  return c;
}

TNumFormatCode NumFormatCodeOfChoice(const TArroScChoice& c) {
  if (c.Decimals) {
    const int m = c.ModeIndex;
    switch (c.DigitsIndex) {
      // A single digit offers only "se serve" (mode 0, code 21) and "sempre" (mode 1, code 22),
      // which are the two items of DecimalModeItems.
      case kArroOne: return m == 0 ? 21 : 22;
      case kArroTwo: return 10 + m;
      // Mode 3 ("minimo due") has codes of its own for three and four digits, 23 and 24. Modes 0
      // to 2 stay in the packed range 13 to 18.
      case kArroThree: return m == 3 ? 23 : 13 + m;
      case kArroFour: return m == 3 ? 24 : 16 + m;
      case kArroSix: return 25 + m;
      case kArroEight: return 29 + m;
      default: return 10;
    }
  }
  // This is the inverse of the split by (code - 1) % 4 + 1. For example, tens with two zeros is 2
  // + 4 = 6.
  if (c.IntegerIndex >= kArroUnits && c.IntegerIndex <= kArroThousands)
    return c.TwoZeros ? c.IntegerIndex + 4 : c.IntegerIndex;
  if (c.IntegerIndex == kArroOther) {
    // A multiple beyond the range of a code is kept at its edge, never wrapped.
    constexpr std::int64_t kMax = std::numeric_limits<TNumFormatCode>::max();
    // N is negated to form the code, so a typed 25 becomes -25. Because of the clamp to ±max,
    // negating the value can never overflow.
    return static_cast<TNumFormatCode>(-std::clamp<std::int64_t>(ParseIntMsg(c.Multiple), -kMax, kMax));
  }
  return 0;
}

std::vector<std::string> DecimalModeItems(int digitsIndex) {
  if (digitsIndex == kArroOne) return {Translate("se serve"), Translate("sempre")};
  std::vector<std::string> items = {Translate("se diverse da zero"), Translate("quante ne servono"),
                                    Translate("sempre")};
  // Two digits lack "minimo due" because their codes 10 to 12 pack only the modes 0 to 2.
  if (digitsIndex != kArroTwo) items.push_back(Translate("minimo due"));
  return items;
}

}  // namespace talvem
