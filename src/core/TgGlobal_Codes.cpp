/*
 * Works out what the code after "#" in a piece reference means, and what follows from it. For
 * panel pieces that is the cutting allowance, the finished size shown, and the banding length. For
 * bar pieces it is the 45-degree end cuts. The same code also feeds the trims, colour and weight
 * helpers. FindPieceCode extracts the code that the banding, allowance and cut decoders all read,
 * and SumEdgeBanding with count set adds into the gCodes totals that the order summary resets.
 * Everything reads gGlobal and gSysParams, and only SyncTrimSettings and ResetRemnantLimits write
 * settings.
 */
#include "core/TgGlobal_Codes.h"

#include <cmath>
#include <utility>

#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"

namespace talvem {
namespace {

constexpr std::size_t kMaxCodeChars = 100;

// The unsigned cast keeps bytes from 128 up from counting as blank, so only control characters and
// the space end a code.
bool IsBlankChar(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool SubtractsBandThickness() {
  // Never true in bar mode, so bar allowances are the margins alone.
  return !gGlobal.LinearMode && gSysParams.EdgeBanding && gSysParams.SubtractEdgeThick;
}

// Band thickness of the sides named by the code: sideA for each letter a,
// sideB for each letter b; both for a reference without a code.
TDim BandThickness(const std::string& reference, char a, char b, TDim sideA, TDim sideB) {
  std::string code;
  // A reference with no "#" has all four sides banded, so both thicknesses count.
  if (!FindPieceCode(reference, code)) return sideA + sideB;
  // An empty code, as in "# x", also gives 0.
  if (IsNoBandingCode(code) || code.size() > kMaxEdgeLetters) return 0;
  TDim sum = 0;
  for (char c : code) {
    if (c == a) sum += sideA;
    if (c == b) sum += sideB;
  }
  return sum;
}

std::int64_t RoundedLength(double x) {
  const double r = std::nearbyint(x);
  // A NaN or a magnitude reaching 9.2e18, near the int64 limit, becomes 0 instead of overflowing
  // the cast.
  return std::fabs(r) < 9.2e18 ? static_cast<std::int64_t>(r) : 0;
}

void CountSide(std::int64_t& length, std::int64_t& sides, std::int64_t addLength, std::int64_t quantity) {
  length += addLength;
  sides += quantity;
  // Every counted side also adds to the overall count, so that total is the sum of the four side
  // counts.
  gCodes.EdgeBandCountTotal += quantity;
}

}  // namespace

bool FindPieceCode(const std::string& reference, std::string& code) {
  const std::size_t hash = reference.find('#');
  if (hash == std::string::npos) return false;
  // The code can come back empty, when "#" is followed by a blank or ends the text, and the result
  // is still true.
  code = reference.substr(hash + 1, kMaxCodeChars);
  for (std::size_t i = 0; i < code.size(); ++i)
    if (IsBlankChar(code[i])) {
      code.resize(i);
      break;
    }
  return true;
}

bool IsNoBandingCode(const std::string& code) { return code == "N" || code == "n"; }

bool IsStarred(const std::string& text) { return !text.empty() && text[0] == '*'; }

// --- Cutting allowance and sizes

TDim GetEdgeReductionL(const std::string& reference) {
  // Example: margin 2 with no band subtraction gives 4, so a 500 cutting length shows 496
  // finished. With margin 1 and code "#Hh" at thickness 1 on each side, the allowance is 2 - 2 =
  // 0.
  TDim r = 2 * gSysParams.ProductMarginL;
  if (SubtractsBandThickness())
    r -= BandThickness(reference, 'H', 'h', gSysParams.EdgeThickH1, gSysParams.EdgeThickH2);
  return r;
}

TDim GetEdgeReductionH(const std::string& reference) {
  TDim r = 2 * gSysParams.ProductMarginH;
  if (SubtractsBandThickness())
    r -= BandThickness(reference, 'L', 'l', gSysParams.EdgeThickL1, gSysParams.EdgeThickL2);
  return r;
}

bool HasNoEdgeBanding() {
  // In bar mode only the length margin matters.
  if (gGlobal.LinearMode) return gSysParams.ProductMarginL == 0;
  return gSysParams.ProductMarginL == 0 && gSysParams.ProductMarginH == 0 &&
         !(gSysParams.EdgeBanding && gSysParams.SubtractEdgeThick);
}

bool IsEdgeBandingOn() { return !gGlobal.LinearMode && gSysParams.EdgeBanding; }

std::string FormatSizeWithTrims(int mode, TDim first, TDim second) {
  const auto& p = gSysParams;
  const std::string trimmed =
      FormatSize(first + p.StockTrimLeft + p.StockTrimRight, second + p.StockTrimTop + p.StockTrimBottom);
  if (mode == 0) return trimmed;
  if (mode == 2) return trimmed + " (" + FormatSize(first, second) + ") ";
  // Any mode other than 0 and 2 gives the size as given.
  return FormatSize(first, second);
}

std::string FormatPieceSize(const std::string& reference, bool swapped, int mode, TDim first, TDim second) {
  const std::string given = FormatSize(first, second);
  if (HasNoEdgeBanding() || (mode != 1 && mode != 2)) return given;
  TDim allowFirst = GetEdgeReductionL(reference);
  TDim allowSecond = GetEdgeReductionH(reference);
  // A rotated piece takes its length allowance on its second size.
  if (swapped) std::swap(allowFirst, allowSecond);
  const std::string finished = FormatSize(first - allowFirst, second - allowSecond);
  return mode == 1 ? finished : given + " (" + finished + ") ";
}

std::string FormatPieceDim(const std::string& reference, bool swapped, bool isFirstSize, int mode, TDim value) {
  const std::string given = FormatDim(value);
  if (HasNoEdgeBanding() || (mode != 1 && mode != 2)) return given;
  // The length allowance applies to the first size of an unrotated piece or the second size of a
  // rotated one.
  const TDim allowance = isFirstSize != swapped ? GetEdgeReductionL(reference) : GetEdgeReductionH(reference);
  const std::string finished = FormatDim(value - allowance);
  return mode == 1 ? finished : given + " (" + finished + ")";
}

// --- Codes

double SumEdgeBanding(const std::string& reference, bool count, double lenL, double lenH, std::int64_t quantity) {
  const double q = static_cast<double>(quantity);
  const double a = q * lenL;
  const double b = q * lenH;
  const std::int64_t ra = RoundedLength(a);
  const std::int64_t rb = RoundedLength(b);
  auto& t = gCodes;

  std::string code;
  if (!FindPieceCode(reference, code)) {
    if (count) {
      CountSide(t.EdgeBandLenL1, t.EdgeBandCountL1, ra, quantity);
      CountSide(t.EdgeBandLenL2, t.EdgeBandCountL2, ra, quantity);
      CountSide(t.EdgeBandLenH1, t.EdgeBandCountH1, rb, quantity);
      CountSide(t.EdgeBandLenH2, t.EdgeBandCountH2, rb, quantity);
    }
    // With no code all four sides are banded. For example, lenL 600, lenH 400 and quantity 2
    // return 2 * (1200 + 800) = 4000.
    return 2 * (a + b);
  }
  if (IsNoBandingCode(code)) return 0;

  double sum = 0;
  // More than four letters is reported and returns 0, with nothing counted.
  bool error = code.size() > kMaxEdgeLetters;
  if (!error) {
    int lSides = 0, hSides = 0;
    for (char c : code) {
      const bool isL = c == 'L' || c == 'l';
      const bool isH = c == 'H' || c == 'h';
      // A letter that is neither L nor H, or a third of either pair, flags the error but is
      // skipped. The valid letters still add to the sum and the totals.
      if ((isL && lSides == 2) || (isH && hSides == 2) || (!isL && !isH)) {
        error = true;
        continue;
      }
      if (isL) {
        ++lSides;
        // Example: code "Lh" with a = 1200 and b = 800 returns 2000. It adds 1200 to the L1 length
        // and 800 to the H2 length, each with a count of 2. An uppercase letter always goes to
        // side 1, so "LL" puts both into L1.
        sum += a;
        if (count) {
          if (c == 'L')
            CountSide(t.EdgeBandLenL1, t.EdgeBandCountL1, ra, quantity);
          else
            CountSide(t.EdgeBandLenL2, t.EdgeBandCountL2, ra, quantity);
        }
      } else {
        ++hSides;
        sum += b;
        if (count) {
          if (c == 'H')
            CountSide(t.EdgeBandLenH1, t.EdgeBandCountH1, rb, quantity);
          else
            CountSide(t.EdgeBandLenH2, t.EdgeBandCountH2, rb, quantity);
        }
      }
    }
  }
  if (error) ShowErrorTrDetail("Nella decodifica della bordatura", " #" + code);
  return sum;
}

void DecodeCutCode(const std::string& reference, bool& left, bool& right) {
  left = false;
  right = false;
  std::string code;
  if (!FindPieceCode(reference, code)) return;
  // Case-insensitive: "sd" is read like "SD".
  code = UpperText(code);
  // Three or more letters are rejected outright. Repeats within two letters, such as "SS", are
  // accepted.
  bool error = code.size() >= 3;
  if (!error)
    for (char c : code) {
      if (c == 'S')
        left = true;
      else if (c == 'D')
        right = true;
      else
        error = true;
    }
  if (error) ShowErrorTrDetail("Nella decodifica dei Tagli #", code);
}

int GetCutCodeBits(const std::string& reference) {
  // Outside bar mode, or with the codes off, it never decodes or reports anything.
  if (!gGlobal.LinearMode || !gSysParams.EdgeBanding) return 0;
  bool left = false, right = false;
  DecodeCutCode(reference, left, right);
  // Example: "SD" gives 3 and "D" gives 2.
  return (left ? 1 : 0) + (right ? 2 : 0);
}

std::string StripHashCode(const std::string& text) {
  const std::size_t hash = text.find('#');
  if (hash == std::string::npos) return text;
  std::size_t end = hash;
  while (end < text.size() && !IsBlankChar(text[end])) ++end;
  return TrimText(ReplaceRepeatedly(text, text.substr(hash, end - hash), ""));
}

std::string AddRemnantMark(const std::string& reference) {
  // Checking first keeps a reference from getting the mark twice.
  if (reference.find("{R}") != std::string::npos) return reference;
  return reference + " " + "{R}";
}

// --- Trims and limits

void SyncTrimSettings() {
  auto& p = gSysParams;
  // This runs before the pair copy. In bar mode the bottom trim is already 0, so the top stays 0.
  if (gGlobal.LinearMode) {
    p.StockTrimTop = 0;
    p.StockTrimBottom = 0;
  }
  if (!p.FourSideTrims) {
    // With one trim per pair, the first side of each pair takes the value of the second.
    p.StockTrimLeft = p.StockTrimRight;
    p.StockTrimTop = p.StockTrimBottom;
  }
}

bool HasNoTrims() {
  const auto& p = gSysParams;
  const bool noEnds = p.StockTrimLeft == 0 && p.StockTrimRight == 0;
  if (gGlobal.LinearMode) return noEnds;
  return noEnds && p.StockTrimTop == 0 && p.StockTrimBottom == 0;
}

void ResetRemnantLimits() {
  // The engines work on these copies, so this runs before each use to drop limits changed for one
  // run.
  gOtzVal.CurRemnantMinW = gSysParams.RemnantMinW;
  gOtzVal.CurRemnantMinH = gSysParams.RemnantMinH;
  gOtzVal.CurRemnantMinArea = gSysParams.RemnantMinArea;
  gOtzVal.CurRemnantMinSide = gSysParams.RemnantMinSide;
  gOtzVal.CurRemnantAreaRule = gSysParams.RemnantAreaRule;
}

bool IsCutNumbering() { return !gGlobal.LinearMode && gGlobal.CutSequenceMode > 0; }

// --- Colours

int GetColourRGB(TColourCode code) {
  switch (code) {
    case 1: return MakeColour(155, 0, 0);
    case 2: return MakeColour(255, 100, 100);
    case 3: return MakeColour(138, 21, 255);
    case 4: return MakeColour(128, 128, 64);
    case 5: return MakeColour(23, 255, 139);
    case 6: return MakeColour(128, 255, 255);
    case 7: return MakeColour(0, 72, 145);
    case 8: return MakeColour(151, 75, 0);
    case 9: return MakeColour(255, 128, 64);
    case 10: return MakeColour(255, 23, 255);
    case 11: return MakeColour(0, 147, 0);
    case 12: return MakeColour(255, 255, 128);
    case 13: return MakeColour(17, 136, 255);
    case 14: return MakeColour(37, 37, 37);
    // Codes 15 and 16 are the grain marks, not user colours. Any other code gives 0.
    case 15: return MakeColour(96, 96, 96);  // horizontal grain
    case 16: return MakeColour(90, 90, 90);  // vertical grain
    default: return 0;
  }
}

std::string GetColourValueText(TColourCode code) { return FormatNum(0, true, GetColourRGB(code)); }

// Only 1 to 15 pass, so a grain-only code 16 or an out-of-range value becomes 0.
int ClampColourIndex(int n) { return n >= 1 && n <= 15 ? n : 0; }

int GetLowNibble(int byte) { return byte & 0x0F; }

int GetPlanColour(std::int64_t planNumber) {
  const std::int64_t rest = planNumber % 10;
  // Only the last digit counts, and its sign is dropped. Example: plan 23 and plan -13 are both
  // navy, and 10 or 0 is red.
  switch (rest < 0 ? -rest : rest) {
    case 1: return MakeColour(0, 255, 255);    // aqua
    case 2: return MakeColour(128, 128, 0);    // olive
    case 3: return MakeColour(0, 0, 128);      // navy
    case 4: return MakeColour(128, 0, 0);      // maroon
    case 5: return MakeColour(0, 128, 0);      // green
    case 6: return MakeColour(128, 0, 128);    // purple
    case 7: return MakeColour(128, 128, 128);  // grey
    case 8: return MakeColour(255, 0, 255);    // fuchsia
    case 9: return MakeColour(0, 0, 255);      // blue
    default: return MakeColour(255, 0, 0);     // red
  }
}

// --- Material quantities

void AddWeightOrVolume(const std::string& material, double& weight, double& volume, double first, double second,
                       double quantity) {
  std::string record = GetMaterialUnit2(material);
  const std::string unit = UpperTrim(TakeField(record));
  // An unparsable or zero factor skips the material, as does any unit other than the three listed.
  const double factor = ParseNumQuiet(record, 26);
  if ((unit != "KG" && unit != "MC" && unit != "M3") || factor == 0) return;
  const double perMetre = GetUnitsPerMetre() * static_cast<double>(gUnits.UnitsFactor);
  // This guard avoids a division by zero.
  if (perMetre == 0) return;
  double amount = first / perMetre;
  if (!gGlobal.LinearMode) amount *= second / perMetre;
  // Example: 2000 x 1000 at 1000 per metre gives 2. With quantity 3 and factor 18, that adds 108.
  amount *= quantity * factor;
  (unit == "KG" ? weight : volume) += amount;
}

}  // namespace talvem
