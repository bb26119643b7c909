/*
 * Tests the helpers that read the "#" code in a piece reference, with the global settings they
 * depend on: reductions between finished and cutting sizes, formatted piece and stock sizes,
 * edge-band lengths and their totals in gCodes, the 45-degree bar ends, code-text helpers, trims
 * and remnant limits, and the colour tables. Each test sets the fields of gSysParams and gGlobal
 * it needs and expects the rest at their defaults. Errors are read back from the messages shown
 * through the scripted ui.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgOtzVal.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Bar mode and panel mode are set together, one on and the other off.
void SetBarMode(bool bar) {
  gGlobal.LinearMode = bar;
  gGlobal.PanelMode = !bar;
}

class Codes : public ::testing::Test {
 protected:
  void SetUp() override { gFolders.DataFolder = tmp_.Path(); }  // the error log
  // The texts of the messages shown through the scripted ui; the tests below expect exactly one
  // for each bad code.
  static std::vector<std::string> Errors() { return ui::Scripted().Texts(ui::Shown::kMessage); }
  test::TempFolder tmp_;
};

// --- Allowance between finished and cutting sizes

// Margins 20 and 30 on each end; band thickness L1 1, L2 2, H1 4, H2 8, so
// every sum of sides is distinct. The length loses the bands at its ends
// (the H sides), the height those of the L sides.
struct ReductionCase {
  const char* reference;
  // Expected reductions of the length and of the height.
  TDim l;
  TDim h;
};

// Lets gtest name each case by its reference in failure output.
void PrintTo(const ReductionCase& c, std::ostream* os) { *os << '"' << c.reference << '"'; }

class EdgeReduction : public ::testing::TestWithParam<ReductionCase> {
 protected:
  void SetUp() override {
    auto& p = gSysParams;
    p.ProductMarginL = 20;
    p.ProductMarginH = 30;
    p.EdgeThickL1 = 1;
    p.EdgeThickL2 = 2;
    p.EdgeThickH1 = 4;
    p.EdgeThickH2 = 8;
    p.EdgeBanding = true;
    p.SubtractEdgeThick = true;
  }
};

// For "Anta #H" the length loses H1 4 from its margins of 40, giving 36, and the height keeps 60;
// for "Anta #hL sinistra" the length loses H2 8 and the height L1 1.
TEST_P(EdgeReduction, SubtractsTheBandsOfTheCodedSides) {
  EXPECT_EQ(GetEdgeReductionL(GetParam().reference), GetParam().l);
  EXPECT_EQ(GetEdgeReductionH(GetParam().reference), GetParam().h);
}

// Without subtracting bands, with banding off or in bar mode, only the two margins remain: 2 × 20
// = 40 and 2 × 30 = 60.
TEST_P(EdgeReduction, KeepsOnlyTheMarginsWithoutSubtractionOrInBarMode) {
  gSysParams.SubtractEdgeThick = false;
  EXPECT_EQ(GetEdgeReductionL(GetParam().reference), 40);
  EXPECT_EQ(GetEdgeReductionH(GetParam().reference), 60);
  gSysParams.SubtractEdgeThick = true;
  gSysParams.EdgeBanding = false;
  EXPECT_EQ(GetEdgeReductionL(GetParam().reference), 40);
  gSysParams.EdgeBanding = true;
  SetBarMode(true);
  EXPECT_EQ(GetEdgeReductionL(GetParam().reference), 40);
  EXPECT_EQ(GetEdgeReductionH(GetParam().reference), 60);
}

// In "A#L #h" the code read is "L" alone, so the height loses L1 1 and the length keeps 40.
INSTANTIATE_TEST_SUITE_P(
    Codes, EdgeReduction,
    ::testing::Values(ReductionCase{"Anta", 40 - 12, 60 - 3},           // no code: all four sides
                      ReductionCase{"Anta #H", 40 - 4, 60},
                      ReductionCase{"Anta #hL sinistra", 40 - 8, 60 - 1},
                      ReductionCase{"Anta #LlHh", 40 - 12, 60 - 3},
                      ReductionCase{"Anta #HH", 40 - 8, 60},             // each letter counts
                      ReductionCase{"Anta #N", 40, 60}, ReductionCase{"Anta #n", 40, 60},
                      ReductionCase{"Anta #LlHhL", 40, 60},              // five letters: nothing
                      ReductionCase{"Anta #Xy", 40, 60},                 // unknown letters count nothing
                      ReductionCase{"Anta #", 40, 60},                   // empty code
                      ReductionCase{"A#L #h", 40, 60 - 1}));             // the first "#" counts

// A margin of 2 at each end gives 4; "#H" subtracts H1 1 to give 3, while "#N" bands nothing and
// keeps 4.
TEST(CodesAllowance, AHCodedPieceAddsTheMarginsLessOneBand) {
  gSysParams.ProductMarginL = 2;
  gSysParams.EdgeThickH1 = 1;
  gSysParams.SubtractEdgeThick = true;
  EXPECT_EQ(GetEdgeReductionL("Fianco #H"), 3);
  EXPECT_EQ(GetEdgeReductionL("Fianco #N"), 4);
  gSysParams.SubtractEdgeThick = false;
  EXPECT_EQ(GetEdgeReductionL("Fianco #H"), 4);
  EXPECT_EQ(GetEdgeReductionL("Fianco"), 4);
}

// True when no margin is set and bands are either not subtracted or banding is off; bar mode looks
// at ProductMarginL alone.
TEST(CodesAllowance, NoBandingWhenNothingIsAddedOrSubtracted) {
  EXPECT_TRUE(HasNoEdgeBanding());  // defaults: banding on, thickness not subtracted
  gSysParams.SubtractEdgeThick = true;
  EXPECT_FALSE(HasNoEdgeBanding());
  gSysParams.EdgeBanding = false;
  EXPECT_TRUE(HasNoEdgeBanding());
  gSysParams.ProductMarginH = 1;
  EXPECT_FALSE(HasNoEdgeBanding());
  SetBarMode(true);  // bar mode looks at the length margin only
  EXPECT_TRUE(HasNoEdgeBanding());
  gSysParams.ProductMarginL = 1;
  EXPECT_FALSE(HasNoEdgeBanding());
}

TEST(CodesAllowance, EdgeBandingIsAPanelModeSwitch) {
  EXPECT_TRUE(IsEdgeBandingOn());
  SetBarMode(true);
  EXPECT_FALSE(IsEdgeBandingOn());
  SetBarMode(false);
  gSysParams.EdgeBanding = false;
  EXPECT_FALSE(IsEdgeBandingOn());
}

// With "#H" the length allowance is 40 − 4 = 36 and the height's 60: mode 0 gives the finished
// size, 1 the cutting size 964x440, 2 both; with the second argument true the allowances swap,
// giving 940x464.
TEST(CodesAllowance, PieceSizesFinishedAndCutting) {
  auto& p = gSysParams;
  p.ProductMarginL = 20;
  p.ProductMarginH = 30;
  p.EdgeThickH1 = 4;
  p.SubtractEdgeThick = true;
  // "#H": allowance 36 on the length and 60 on the height.
  EXPECT_EQ(FormatPieceSize("Anta #H", false, 0, 1000, 500), "1.000x500");
  EXPECT_EQ(FormatPieceSize("Anta #H", false, 1, 1000, 500), "964x440");
  EXPECT_EQ(FormatPieceSize("Anta #H", false, 2, 1000, 500), "1.000x500 (964x440) ");
  EXPECT_EQ(FormatPieceSize("Anta #H", true, 1, 1000, 500), "940x464");
  EXPECT_EQ(FormatPieceDim("Anta #H", false, true, 2, 1000), "1.000 (964)");
  EXPECT_EQ(FormatPieceDim("Anta #H", false, false, 2, 500), "500 (440)");
  EXPECT_EQ(FormatPieceDim("Anta #H", true, true, 1, 1000), "940");
  EXPECT_EQ(FormatPieceDim("Anta #H", false, true, 0, 1000), "1.000");
  // With no allowance the cutting size equals the finished one, and mode 2 shows it once, without
  // brackets.
  p.ProductMarginL = p.ProductMarginH = 0;
  p.SubtractEdgeThick = false;
  EXPECT_EQ(FormatPieceSize("Anta #H", false, 1, 1000, 500), "1.000x500");
  EXPECT_EQ(FormatPieceDim("Anta #H", false, true, 2, 1000), "1.000");
}

TEST(CodesAllowance, StockSizesWithTrims) {
  auto& p = gSysParams;
  p.StockTrimLeft = 10;
  p.StockTrimRight = 20;
  p.StockTrimTop = 5;
  p.StockTrimBottom = 15;
  // In mode 0 the trims are added: 1000 + 10 + 20 = 1030 and 500 + 5 + 15 = 520.
  EXPECT_EQ(FormatSizeWithTrims(0, 1000, 500), "1.030x520");
  EXPECT_EQ(FormatSizeWithTrims(1, 1000, 500), "1.000x500");
  EXPECT_EQ(FormatSizeWithTrims(2, 1000, 500), "1.030x520 (1.000x500) ");
  SetBarMode(true);
  // In bar mode only the length and its end trims are written.
  EXPECT_EQ(FormatSizeWithTrims(2, 6000, 0), "6.030 (6.000) ");
}

// --- Edge-banding lengths and their totals

TEST_F(Codes, WithoutACodeAllFourSidesAreBanded) {
  // "Fianco" has no code, so all four sides of 3 pieces count: 2 × 3 × 0.7 + 2 × 3 × 0.4 = 6.6.
  EXPECT_NEAR(SumEdgeBanding("Fianco", true, 0.7, 0.4, 3), 6.6, 1e-9);
  const auto& t = gCodes;
  // 3 x 0,7 = 2,1 and 3 x 0,4 = 1,2, rounded into the totals.
  EXPECT_EQ((std::vector<std::int64_t>{t.EdgeBandLenL1, t.EdgeBandLenL2, t.EdgeBandLenH1, t.EdgeBandLenH2}),
            (std::vector<std::int64_t>{2, 2, 1, 1}));
  EXPECT_EQ((std::vector<std::int64_t>{t.EdgeBandCountL1, t.EdgeBandCountL2, t.EdgeBandCountH1,
                                       t.EdgeBandCountH2}),
            (std::vector<std::int64_t>{3, 3, 3, 3}));
  EXPECT_EQ(t.EdgeBandCountTotal, 12);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(Codes, TotalsTakeLengthsRoundedHalfToEven) {
  // With "#LH", 2.5 rounds to 2 and 3.5 to 4, the nearest even values.
  SumEdgeBanding("Fianco #LH", true, 2.5, 3.5, 1);
  EXPECT_EQ(gCodes.EdgeBandLenL1, 2);
  EXPECT_EQ(gCodes.EdgeBandLenH1, 4);
}

struct BandingCase {
  const char* reference;
  double length;  // with sides of 500 and 300 and two pieces: a = 1000, b = 600
  // L1, L2, H1, H2 lengths; then the total count
  std::vector<std::int64_t> lengths;
  std::int64_t total;
  const char* error;  // "" for none
};

void PrintTo(const BandingCase& c, std::ostream* os) { *os << '"' << c.reference << '"'; }

class EdgeBandingCodes : public Codes, public ::testing::WithParamInterface<BandingCase> {};

TEST_P(EdgeBandingCodes, SumLengthsCountSidesAndReportBadCodes) {
  const BandingCase& c = GetParam();
  EXPECT_DOUBLE_EQ(SumEdgeBanding(c.reference, true, 500, 300, 2), c.length);
  const auto& t = gCodes;
  EXPECT_EQ((std::vector<std::int64_t>{t.EdgeBandLenL1, t.EdgeBandLenL2, t.EdgeBandLenH1, t.EdgeBandLenH2}),
            c.lengths);
  EXPECT_EQ(t.EdgeBandCountTotal, c.total);
  // Each side counted once per piece.
  EXPECT_EQ(t.EdgeBandCountL1 * 500 + t.EdgeBandCountL2 * 500 + t.EdgeBandCountH1 * 300 + t.EdgeBandCountH2 * 300,
            t.EdgeBandLenL1 + t.EdgeBandLenL2 + t.EdgeBandLenH1 + t.EdgeBandLenH2);
  if (*c.error)
    EXPECT_EQ(Errors(), std::vector<std::string>{std::string("ERRORE: ") + c.error});
  else
    EXPECT_TRUE(Errors().empty());
}

// "#Lh" bands one L and one H side: L1 takes 2 × 500 = 1000, H2 2 × 300 = 600, and 4 sides are
// counted; a repeated letter as in "#LL" counts the same side again, into L1.
INSTANTIATE_TEST_SUITE_P(
    Codes, EdgeBandingCodes,
    ::testing::Values(
        BandingCase{"Anta #Lh", 1600, {1000, 0, 0, 600}, 4, ""},
        BandingCase{"Anta #LHlh", 3200, {1000, 1000, 600, 600}, 8, ""},
        BandingCase{"Anta #LL", 2000, {2000, 0, 0, 0}, 4, ""},
        BandingCase{"Anta #N", 0, {0, 0, 0, 0}, 0, ""},
        BandingCase{"Anta #n", 0, {0, 0, 0, 0}, 0, ""},
        BandingCase{"Anta #", 0, {0, 0, 0, 0}, 0, ""},
        // A third letter of a pair: the first two stay counted.
        BandingCase{"Anta #LLl", 2000, {2000, 0, 0, 0}, 4, "Nella decodifica della bordatura #LLl"},
        BandingCase{"Anta #hHh", 1200, {0, 0, 600, 600}, 4, "Nella decodifica della bordatura #hHh"},
        BandingCase{"Anta #LX", 1000, {1000, 0, 0, 0}, 2, "Nella decodifica della bordatura #LX"},
        // Five letters: wrong as a whole, nothing counted.
        BandingCase{"Anta #LlHhL", 0, {0, 0, 0, 0}, 0, "Nella decodifica della bordatura #LlHhL"}));

// With counting off the length is still returned but gCodes stays at zero; "Anta" without a code
// gives 2 × (2 × 500 + 2 × 300) = 3200.
TEST_F(Codes, WithoutCountingTheTotalsStay) {
  EXPECT_DOUBLE_EQ(SumEdgeBanding("Anta #LH", false, 500, 300, 2), 1600);
  EXPECT_DOUBLE_EQ(SumEdgeBanding("Anta", false, 500, 300, 2), 3200);
  EXPECT_EQ(gCodes.EdgeBandLenL1, 0);
  EXPECT_EQ(gCodes.EdgeBandCountTotal, 0);
}

// --- 45-degree ends of bars

struct CutCodeCase {
  const char* reference;
  bool left;
  bool right;
  const char* error;
};

void PrintTo(const CutCodeCase& c, std::ostream* os) { *os << '"' << c.reference << '"'; }

class CutCodes : public Codes, public ::testing::WithParamInterface<CutCodeCase> {};

TEST_P(CutCodes, DecodeTheEnds) {
  const CutCodeCase& c = GetParam();
  // Each output starts opposite to its expected value, so the test proves DecodeCutCode writes it,
  // false included.
  bool left = !c.left, right = !c.right;
  DecodeCutCode(c.reference, left, right);
  EXPECT_EQ(left, c.left);
  EXPECT_EQ(right, c.right);
  if (*c.error)
    EXPECT_EQ(Errors(), std::vector<std::string>{std::string("ERRORE: ") + c.error});
  else
    EXPECT_TRUE(Errors().empty());
}

// "#SX" keeps the S read before the bad letter; "#sds" sets neither end, and its error shows the
// code in capitals.
INSTANTIATE_TEST_SUITE_P(Codes, CutCodes,
                         ::testing::Values(CutCodeCase{"Traverso #sd", true, true, ""},
                                           CutCodeCase{"Traverso #S", true, false, ""},
                                           CutCodeCase{"Traverso #D fine", false, true, ""},
                                           CutCodeCase{"Traverso", false, false, ""},
                                           CutCodeCase{"Traverso #", false, false, ""},
                                           CutCodeCase{"Traverso #SX", true, false, "Nella decodifica dei Tagli #SX"},
                                           CutCodeCase{"Traverso #sds", false, false,
                                                       "Nella decodifica dei Tagli #SDS"}));

// The left end gives bit 1 and the right end bit 2; outside bar mode or with EdgeBanding off the
// result is 0.
TEST_F(Codes, CutCodeBitsOnlyInBarModeWithTheCodesOn) {
  EXPECT_EQ(GetCutCodeBits("Traverso #SD"), 0);
  SetBarMode(true);
  EXPECT_EQ(GetCutCodeBits("Traverso #SD"), 3);
  EXPECT_EQ(GetCutCodeBits("Traverso #s"), 1);
  EXPECT_EQ(GetCutCodeBits("Traverso #d"), 2);
  EXPECT_EQ(GetCutCodeBits("Traverso"), 0);
  gSysParams.EdgeBanding = false;
  EXPECT_EQ(GetCutCodeBits("Traverso #SD"), 0);
}

// --- Texts

TEST(CodesText, StripHashCodeRemovesTheCodeWordEverywhere) {
  // The code word is cut out but the blanks around it stay, leaving two; text with a code is also
  // trimmed at its ends, while text without one is returned unchanged.
  EXPECT_EQ(StripHashCode("Anta #LH sinistra"), "Anta  sinistra");
  EXPECT_EQ(StripHashCode("  Anta #LH"), "Anta");
  EXPECT_EQ(StripHashCode("#LH Anta #LH fine"), "Anta  fine");
  EXPECT_EQ(StripHashCode(" Anta "), " Anta ");  // no code: unchanged
}

TEST(CodesText, RemnantMarkIsAddedOnce) {
  // A text already holding the mark is returned as it is; an empty text becomes the mark with its
  // leading blank.
  EXPECT_EQ(AddRemnantMark("Fondo"), "Fondo {R}");
  EXPECT_EQ(AddRemnantMark("Fondo {R}"), "Fondo {R}");
  EXPECT_EQ(AddRemnantMark(""), " {R}");
}

TEST(CodesText, AStarredCodeStartsWithAStar) {
  // Only a star as the very first character counts; a leading blank prevents it.
  EXPECT_TRUE(IsStarred("*3"));
  EXPECT_TRUE(IsStarred("*"));
  EXPECT_FALSE(IsStarred("3*"));
  EXPECT_FALSE(IsStarred(" *3"));
  EXPECT_FALSE(IsStarred(""));
}

// --- Trims and limits

TEST(CodesTrims, UnlessTheFourSidesDifferEachPairTakesItsSecondTrim) {
  // Without FourSideTrims, the left trim takes the right one's value and the top trim the bottom
  // one's.
  auto& p = gSysParams;
  p.StockTrimLeft = 1;
  p.StockTrimRight = 10;
  p.StockTrimTop = 2;
  p.StockTrimBottom = 20;
  SyncTrimSettings();
  EXPECT_EQ(p.StockTrimLeft, 10);
  EXPECT_EQ(p.StockTrimTop, 20);

  p.FourSideTrims = true;
  p.StockTrimLeft = 1;
  p.StockTrimTop = 2;
  SyncTrimSettings();
  EXPECT_EQ(p.StockTrimLeft, 1);
  EXPECT_EQ(p.StockTrimTop, 2);
}

// In bar mode the top and bottom trims are zeroed even with FourSideTrims on.
TEST(CodesTrims, BarsHaveNoTopAndBottomTrims) {
  auto& p = gSysParams;
  SetBarMode(true);
  p.FourSideTrims = true;
  p.StockTrimLeft = 3;
  p.StockTrimRight = 4;
  p.StockTrimTop = 5;
  p.StockTrimBottom = 6;
  SyncTrimSettings();
  EXPECT_EQ(p.StockTrimTop, 0);
  EXPECT_EQ(p.StockTrimBottom, 0);
  EXPECT_EQ(p.StockTrimLeft, 3);
  EXPECT_EQ(p.StockTrimRight, 4);
}

// Bar mode ignores the top and bottom trims: with a top trim of 5 it still reports none until a
// right trim is set.
TEST(CodesTrims, HasNoTrimsLooksAtTheEndsOnlyInBarMode) {
  auto& p = gSysParams;
  EXPECT_TRUE(HasNoTrims());
  p.StockTrimTop = 5;
  EXPECT_FALSE(HasNoTrims());
  SetBarMode(true);
  EXPECT_TRUE(HasNoTrims());
  p.StockTrimRight = 1;
  EXPECT_FALSE(HasNoTrims());
}

// The saved limits in gSysParams are copied into the current ones in gOtzVal, overwriting the
// stale width of 1.
TEST(CodesTrims, ResetRemnantLimitsPutsTheSavedLimitsInForce) {
  auto& p = gSysParams;
  p.RemnantMinW = 300;
  p.RemnantMinH = 250;
  p.RemnantMinArea = 90000;
  p.RemnantMinSide = 120;
  p.RemnantAreaRule = true;
  gOtzVal.CurRemnantMinW = 1;
  ResetRemnantLimits();
  EXPECT_EQ(gOtzVal.CurRemnantMinW, 300);
  EXPECT_EQ(gOtzVal.CurRemnantMinH, 250);
  EXPECT_EQ(gOtzVal.CurRemnantMinArea, 90000);
  EXPECT_EQ(gOtzVal.CurRemnantMinSide, 120);
  EXPECT_TRUE(gOtzVal.CurRemnantAreaRule);
}

// With CutSequenceMode 2, cuts are numbered in panel mode but not in bar mode.
TEST(CodesTrims, CutsAreNumberedInPanelModeWithASequenceMode) {
  EXPECT_FALSE(IsCutNumbering());
  gGlobal.CutSequenceMode = 2;
  EXPECT_TRUE(IsCutNumbering());
  SetBarMode(true);
  EXPECT_FALSE(IsCutNumbering());
}

// --- Colours

struct ColourCase {
  TColourCode code;
  int colour;  // red + 256 x green + 65536 x blue
};

class ColourCodes : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourCodes, HaveTheirColour) { EXPECT_EQ(GetColourRGB(GetParam().code), GetParam().colour); }

// For code 15: 96 + 256 × 96 + 65536 × 96 = 6316128; codes 0, 17 and −1 give 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, ColourCodes,
    ::testing::Values(ColourCase{1, 155}, ColourCase{2, 6579455}, ColourCase{3, 16717194},
                      ColourCase{4, 4227200}, ColourCase{5, 9174807}, ColourCase{6, 16777088},
                      ColourCase{7, 9521152}, ColourCase{8, 19351}, ColourCase{9, 4227327},
                      ColourCase{10, 16717823}, ColourCase{11, 37632}, ColourCase{12, 8454143},
                      ColourCase{13, 16746513}, ColourCase{14, 2434341},
                      ColourCase{15, 6316128},  // horizontal grain 96, 96, 96
                      ColourCase{16, 5921370},  // vertical grain 90, 90, 90
                      ColourCase{0, 0}, ColourCase{17, 0}, ColourCase{-1, 0}));

TEST(CodesColour, TheValueTextIsTheColourNumberAndEmptyForBlack) {
  // The number is written with gFormat's thousands separator; code 0 and the unknown 99 give an
  // empty text, and with ThousandsSeparator 2 no dots are written.
  EXPECT_EQ(GetColourValueText(1), "155");
  EXPECT_EQ(GetColourValueText(6), "16.777.088");
  EXPECT_EQ(GetColourValueText(0), "");
  EXPECT_EQ(GetColourValueText(99), "");
  gFormat.ThousandsSeparator = 2;
  EXPECT_EQ(GetColourValueText(14), "2434341");
}

TEST(CodesColour, SmallHelpers) {
  // Indexes 0 to 15 pass and the others tested become 0; GetLowNibble keeps the low four bits, so
  // 0xAB gives 11.
  EXPECT_EQ(ClampColourIndex(0), 0);
  EXPECT_EQ(ClampColourIndex(1), 1);
  EXPECT_EQ(ClampColourIndex(15), 15);
  EXPECT_EQ(ClampColourIndex(16), 0);
  EXPECT_EQ(ClampColourIndex(-3), 0);
  EXPECT_EQ(GetLowNibble(0xAB), 11);
  EXPECT_EQ(GetLowNibble(0x10), 0);
}

TEST(CodesColour, PlanColoursRepeatEveryTenPlans) {
  // Plans 10 and 0 both give red, and INT64_MIN gives plan 8's colour without overflowing.
  EXPECT_EQ(GetPlanColour(1), 16776960);   // aqua 0, 255, 255
  EXPECT_EQ(GetPlanColour(22), 32896);     // olive 128, 128, 0
  EXPECT_EQ(GetPlanColour(-13), 8388608);  // navy 0, 0, 128
  EXPECT_EQ(GetPlanColour(7), 8421504);    // grey 128, 128, 128
  EXPECT_EQ(GetPlanColour(10), 255);       // red
  EXPECT_EQ(GetPlanColour(0), 255);
  EXPECT_EQ(GetPlanColour(INT64_MIN), GetPlanColour(8));  // fuchsia, no overflow
}

// --- Material quantities

TEST(CodesMaterial, AMaterialMissingFromTheTableAddsNoWeightOrVolume) {
  double weight = 1.5, volume = 2.5;
  // The weight and volume passed in are left as they were, not reset to zero.
  AddWeightOrVolume("MDF18", weight, volume, 2000, 1000, 4);
  EXPECT_DOUBLE_EQ(weight, 1.5);
  EXPECT_DOUBLE_EQ(volume, 2.5);
}

}  // namespace
}  // namespace talvem
