#pragma once
// Format codes in words: the short description of a code that the parameters
// window shows, and the choices of the rounding dialog ("Arrotondamento")
// turned into a code and back. The dialogs themselves are in core/ui/TgLegNum.
#include <string>
#include <vector>

#include "core/TgLibrer_Format.h"

namespace talvem {

// The items of the rounding dialog's integer choice and the number of decimals.
enum TArroScIntegerItem { kArroNoSeparators = 0, kArroUnits, kArroTens, kArroHundreds, kArroThousands, kArroOther };
enum TArroScDigitsItem { kArroOne = 0, kArroTwo, kArroThree, kArroFour, kArroSix, kArroEight };

// What the rounding dialog shows for a code.
struct TArroScChoice {
  bool Decimals = false;       // the "Decimali" page is the one in use
  int IntegerIndex = 0;        // TArroScIntegerItem
  bool TwoZeros = false;       // "Con due zeri (...,00)"
  std::string Multiple = "1";  // the N of "Altro", as typed
  int DigitsIndex = kArroTwo;  // TArroScDigitsItem
  int ModeIndex = 0;           // item of the display modes of those digits
};

// "Decimale/tre cifre/quante ne servono", "Intero/di 25", "Intero/Unità";
// empty for the codes 33 to 40. Each of its words is translated on its own.
std::string DescribeNumFormatCode(TNumFormatCode code);
// The word of code mod 9: "Senza punti migliaia", "Unità" ... "Migliaia,00".
std::string GetIntegerCodeWord(int n);
// "una cifra/" for group 0 up to "otto cifre/" for group 5.
std::string GetDecimalsWord(int group);
// 0 "se diverse da zero", 1 "quante ne servono", 2 "sempre", 4 "se serve",
// any other "minimo due".
std::string GetDecimalModeWord(int mode);
std::string BuildDecimalDescription(int group, int mode);

// The dialog's controls for a code (negative codes choose "Altro" with N).
TArroScChoice ArroScChoiceOfCode(TNumFormatCode code);
// The code of the controls; "Altro" reads N with ParseIntMsg (a bad number is
// reported and counts 0).
TNumFormatCode NumFormatCodeOfChoice(const TArroScChoice& choice);
// The display modes offered for a number of decimals, translated: one
// decimal "se serve", "sempre"; two "se diverse da zero", "quante ne
// servono", "sempre"; more those three and "minimo due".
std::vector<std::string> DecimalModeItems(int digitsIndex);

// The example number of the rounding dialog.
inline constexpr const char* kArroScExample = "1263,4264";

}  // namespace talvem
