#pragma once
// The code after " #" in a piece's reference: the edge banding of a panel
// piece (which of its four sides are banded) or the 45-degree ends of a bar
// piece; the allowance they give between finished and cutting sizes, the
// banding lengths of the order summary, the stock trims and remnant limits,
// the colours of colour codes and of plans, and the weight or volume of a
// material.
//
// Panel code: up to four letters, "L" and "l" the two sides along the length
// (L1, L2), "H" and "h" the two along the height (H1, H2), at most two of
// each pair; "N" or "n" alone no banding; no "#" at all every side banded.
// Bar code: "S" a 45-degree cut at the left end, "D" at the right end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/TgGlobal_Types.h"
#include "platform/base/UnitState.h"

namespace talvem {

// 1 to 14 colours, 15 horizontal grain ("O"), 16 vertical grain ("V"), 0 none.
using TColourCode = int;

struct TgCodesState {
  // Banding totals of the order summary, which resets them.
  std::int64_t EdgeBandLenL1 = 0;
  std::int64_t EdgeBandCountL1 = 0;
  std::int64_t EdgeBandLenH1 = 0;
  std::int64_t EdgeBandCountH1 = 0;
  std::int64_t EdgeBandLenL2 = 0;
  std::int64_t EdgeBandCountL2 = 0;
  std::int64_t EdgeBandLenH2 = 0;
  std::int64_t EdgeBandCountH2 = 0;
  std::int64_t EdgeBandCountTotal = 0;
};
TALVEM_UNIT_STATE(TgCodesState, gCodes);

// A deactivated row's code starts with "*".
bool IsStarred(const std::string& text);

// --- Cutting allowance and sizes

// What is added to the finished length (L) to get the cutting length: both
// margins, less the band of the sides at the ends of L when the band
// thickness is subtracted.
TDim GetEdgeReductionL(const std::string& reference);
TDim GetEdgeReductionH(const std::string& reference);
// When true sizes are shown as given.
bool HasNoEdgeBanding();
bool IsEdgeBandingOn();
// mode 0 the stock size with its trims, 1 as given, 2 both: "trimmed (given) ".
std::string FormatSizeWithTrims(int mode, TDim first, TDim second);
// mode 0 the cutting size, 1 the finished size, 2 both: "cutting (finished) ".
// A swapped piece is rotated on the plan.
std::string FormatPieceSize(const std::string& reference, bool swapped, int mode, TDim first, TDim second);
std::string FormatPieceDim(const std::string& reference, bool swapped, bool isFirstSize, int mode, TDim value);

// --- Codes

// Banding length of a row of q pieces with sides of lenL and lenH; with count
// the banding totals grow. A bad code is reported.
double SumEdgeBanding(const std::string& reference, bool count, double lenL, double lenH, std::int64_t quantity);
// The 45-degree ends of a bar piece; a bad code is reported.
void DecodeCutCode(const std::string& reference, bool& left, bool& right);
// In bar mode with the codes on: 1 for a left cut plus 2 for a right cut.
int GetCutCodeBits(const std::string& reference);
// The word after the first "#" of the reference (at most 100 characters
// looked at); false when the reference has no "#".
bool FindPieceCode(const std::string& reference, std::string& code);
// "N" (either case): no side banded.
bool IsNoBandingCode(const std::string& code);
// A banding code names at most the four sides.
inline constexpr std::size_t kMaxEdgeLetters = 4;
// The text without its "#" word, trimmed.
std::string StripHashCode(const std::string& text);
// The mark of a stock row that is an offcut.
std::string AddRemnantMark(const std::string& reference);

// --- Trims and limits

// Bar stock has no top and bottom trims; unless the four sides differ, each
// pair takes its second trim.
void SyncTrimSettings();
bool HasNoTrims();
void ResetRemnantLimits();
bool IsCutNumbering();

// --- Colours (Windows colour values: red in the low byte)

int GetColourRGB(TColourCode code);
// The colour as a whole number (format code 0); empty for black.
std::string GetColourValueText(TColourCode code);
int ClampColourIndex(int n);
int GetLowNibble(int byte);
int GetPlanColour(std::int64_t planNumber);

// --- Material quantities

// Adds the piece's weight ("KG") or volume ("MC", "M3") by the material's
// second unit and factor in the materials table.
void AddWeightOrVolume(const std::string& material, double& weight, double& volume, double first, double second,
                       double quantity);

}  // namespace talvem
