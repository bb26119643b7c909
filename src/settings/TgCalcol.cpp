/*
 * Turns calculator results into text, puts a value's text into the expression being typed, builds
 * the items of the decimals and function lists, and reads and writes the tape of past
 * calculations. FormatCalcValue gets its format code from CalcResultFormatCode. CalcTapeLines only
 * builds the lines of one calculation; the caller adds them to what LoadCalcTape read and hands
 * the whole list to SaveCalcTape, which rewrites the file.
 */
#include "settings/TgCalcol.h"

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

struct CalcFunction {
  const char* name;
  const char* description;
};

constexpr CalcFunction kFunctions[] = {
    {"ARR", "valore arrotondato all'intero pi\xF9 vicino"},
    {"ARS", "valore arrotondato all'intero successivo"},
    {"DCM", "restituisce solo i decimali"},
    {"POS", "restituisce il valore positivo o zero"},
    {"TRN", "restituisce solo il valore intero eliminando i decimali"},
    {"UZ", "restituisce 1 se il valore \xE8 positivo, 0 altrimenti"},
    {"SIN", "seno in radianti"},
    {"COS", "coseno in radianti"},
    {"SSIN", "seno in gradi sessagesimali"},
    {"SCOS", "coseno in gradi sessagesimali"},
    {"ARCTAN", "arcotangente in radianti"},
    {"ABS", "valore assoluto"},
    {"SQR", "elevazione al quadrato"},
    {"SQRT", "radice quadrata"},
    {"LOG", "logaritmo in base dieci"},
    {"LN", "logaritmo neperiano"},
    {"EXP", "esponenziale"},
    {"FATT", "fattoriale"},
};

// Wide enough for the longest name and a blank.
constexpr std::size_t kNameWidth = 8;

}  // namespace

TNumFormatCode CalcResultFormatCode(int decimalsIndex) {
  // The order follows the seven items of CalcDecimalsItems, so a list position is the index here.
  static constexpr TNumFormatCode kCodes[kCalcDecimalsCount] = {1, 21, 10, 13, 16, 25, 29};
  if (decimalsIndex < 0 || decimalsIndex >= kCalcDecimalsCount) return 1;
  return kCodes[decimalsIndex];
}

std::string FormatCalcValue(double x, int decimalsIndex) {
  std::string text = FormatNum(CalcResultFormatCode(decimalsIndex), false, x);
  // Only the first 24 characters are kept, so a longer text loses its trailing characters, digits
  // included.
  if (text.size() > static_cast<std::size_t>(kCalcResultMaxChars)) text.resize(kCalcResultMaxChars);
  return text;
}

std::string InsertCalcValue(const std::string& expression, const std::string& valueText) {
  std::string value;
  for (char c : valueText)
    if (c != '.' && c != ' ') value += c;
  // With "3*" and a value "1.000" the result is "3*1000"; with "3", or an empty expression, it is
  // just "1000".
  if (!expression.empty() && std::string("(*+-/[^{").find(expression.back()) != std::string::npos)
    return expression + value;
  return value;
}

std::vector<std::string> CalcDecimalsItems() {
  return {Translate(" nessuna"), Translate(" 1 cifra"), Translate(" 2 cifre"), Translate(" 3 cifre"),
          Translate(" 4 cifre"), Translate(" 6 cifre"), Translate(" 8 cifre")};
}

std::vector<std::string> CalcFunctionListItems() {
  std::vector<std::string> items;
  for (const CalcFunction& f : kFunctions) {
    std::string name = f.name;
    // Pads short names to 8 characters, so "SQR" gets five blanks and the descriptions line up in
    // the list.
    name.resize(kNameWidth, ' ');
    items.push_back(name + Translate(f.description));
  }
  return items;
}

std::vector<std::string> CalcTapeLines(const std::string& expression, const std::string& resultText, TExprError error) {
  std::vector<std::string> lines = {expression + "=" + resultText};
  // Only a positive error adds the second line; zero or below gives one line.
  if (error > 0) lines.push_back(Translate(">>> Errore >>> ") + GetExprErrorText(error));
  return lines;
}

std::string GetCalcTapePath() { return GetDataFilePath(kCalculatorTapeName); }

std::vector<std::string> LoadCalcTape() {
  const std::string path = GetCalcTapePath();
  if (!fs::FileExists(path)) return {};
  auto lines = ReadTextLines(path);
  // A file that exists but cannot be read also gives an empty tape, as a missing one does.
  return lines ? *lines : std::vector<std::string>{};
}

bool SaveCalcTape(const std::vector<std::string>& lines) {
  const std::string path = GetCalcTapePath();
  if (WriteTextLines(path, lines)) return true;
  ShowNotSaved(path);
  return false;
}

}  // namespace talvem
