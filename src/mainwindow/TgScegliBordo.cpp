/*
 * Converts between the code word of a piece reference and the flags in gScegliBordo: edge letters
 * in panel mode and 45-degree ends in bar mode. Each Decode sets the flags from a reference, and
 * each Encode strips the old code and writes the flags back as a new code.
 */
#include "mainwindow/TgScegliBordo.h"

#include "core/TgGlobal_Codes.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"

namespace talvem {
namespace {

// The letters of a pair may be typed twice alike: the second is the other side.
std::string NormaliseEdgeCode(const std::string& code) {
  std::string s = ReplaceRepeatedly(code, "HH", "Hh");
  s = ReplaceRepeatedly(s, "LL", "Ll");
  s = ReplaceRepeatedly(s, "HLH", "HLh");
  // Example: "HH" becomes "Hh" and "HLH" becomes "HLh", so the repeated letter reads as the second
  // side.
  return ReplaceRepeatedly(s, "LHL", "LHl");
}

}  // namespace

void SetAllEdgeSides(bool banded) {
  auto& s = gScegliBordo;
  s.L1 = s.H1 = s.L2 = s.H2 = banded;
}

void DecodeEdgeBanding(const std::string& reference) {
  std::string code;
  // A reference with no code means every side is banded.
  if (!FindPieceCode(reference, code)) {
    SetAllEdgeSides(true);
    return;
  }
  SetAllEdgeSides(false);
  if (IsNoBandingCode(code)) return;
  // A code longer than kMaxEdgeLetters is reported without being read, so every side stays
  // unbanded.
  bool error = code.size() > kMaxEdgeLetters;
  if (!error) {
    auto& s = gScegliBordo;
    int lSides = 0, hSides = 0;
    for (char c : NormaliseEdgeCode(code)) {
      const bool isL = c == 'L' || c == 'l';
      const bool isH = c == 'H' || c == 'h';
      // A third letter of a pair or any other letter stops the reading; the flags set before it
      // are kept.
      if ((!isL && !isH) || (isL && lSides == 2) || (isH && hSides == 2)) {
        error = true;
        break;
      }
      (isL ? lSides : hSides)++;
      if (c == 'L') s.L1 = true;
      if (c == 'H') s.H1 = true;
      if (c == 'l') s.L2 = true;
      if (c == 'h') s.H2 = true;
    }
  }
  if (error) ShowErrorTrDetail("Nella decodifica della bordatura #", code);
}

std::string EncodeEdgeBanding(const std::string& reference) {
  const auto& s = gScegliBordo;
  const std::string text = StripHashCode(reference);
  // All four sides banded is written as no code at all.
  if (s.L1 && s.H1 && s.L2 && s.H2) return text;
  std::string letters;
  if (s.L1) letters += 'L';
  if (s.H1) letters += 'H';
  if (s.L2) letters += 'l';
  if (s.H2) letters += 'h';
  return text + " #" + (letters.empty() ? std::string("N") : letters);
}

std::string StripCutCode(const std::string& reference) { return StripHashCode(reference); }

void DecodeCutEnds(const std::string& reference) {
  DecodeCutCode(reference, gScegliBordo.CutLeft, gScegliBordo.CutRight);
}

std::string EncodeCutCode(const std::string& reference) {
  const auto& s = gScegliBordo;
  std::string text = StripCutCode(reference);
  // Example: "Rif" with both ends cut becomes "Rif #SD"; with no cut end, no code is added.
  if (s.CutLeft || s.CutRight) text += std::string(" #") + (s.CutLeft ? "S" : "") + (s.CutRight ? "D" : "");
  return text;
}

}  // namespace talvem
