/*
 * Checks the plain conversions behind the system parameters window. It covers how stored values
 * map to list choices and back, and how scale texts, row heights, the blade, the PDF factor and
 * hint texts are read and limited. It also covers how lengths move between measuring units. Some
 * cases first set globals, such as the decimals, the applied unit scale and gSysParams, and then
 * call the function under check.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "settings/TgDatSys.h"

namespace talvem {
namespace {

TEST(ParamsConversions, TheDefaultKindIsShownAndStoredByItsChoice) {
  // Stored kinds fold onto five choices. Anything up to 0 shows as choice 0, and 1 and 2 both show
  // as 1. From 3 to 5 a kind moves down by one, and anything above 5 shows as 4, so 9 gives 4.
  const std::pair<std::int64_t, int> shown[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {9, 4}};
  for (const auto& [kind, choice] : shown) EXPECT_EQ(OtzKindToChoice(kind), choice) << kind;
  // Storing has no 1: choice 1 stores 2, so a stored 1 reads back as 2 after a round trip.
  const std::int64_t stored[] = {0, 2, 3, 4, 5};
  for (int choice = 0; choice < 5; ++choice) EXPECT_EQ(OtzKindFromChoice(choice), stored[choice]);
}

TEST(ParamsConversions, ScaleTextsReadAsTheirFirstWord) {
  // Only the leading number counts, so the percent sign, blanks and words after it are passed
  // over. A text with no leading number gives 0.
  EXPECT_EQ(ParseScalePercentText("120 %"), 120);
  EXPECT_EQ(ParseScalePercentText("100%  (scelta consigliata)"), 100);
  EXPECT_EQ(ParseScalePercentText("85%"), 85);
  EXPECT_EQ(ParseScalePercentText("molto"), 0);
  // 0 stands for the default and is written as 100% with the recommendation; other values print as
  // the bare percentage.
  EXPECT_EQ(ScalePercentText(0), "100%  (scelta consigliata)");
  EXPECT_EQ(ScalePercentText(125), "125%");
}

TEST(ParamsConversions, RowHeightFollowsTheFontIncreaseWhenZero) {
  // A zero height takes its value from the font increase: 3 gives 24, while 1 leaves 0. A typed
  // height is kept up to 50, so 70 is stored as 50.
  EXPECT_EQ(StoredGridRowHeight(0, 3), 24);
  EXPECT_EQ(StoredGridRowHeight(0, 1), 0);
  EXPECT_EQ(StoredGridRowHeight(20, 3), 20);
  EXPECT_EQ(StoredGridRowHeight(70, 0), 50);
}

TEST(ParamsConversions, TheKerfIsLimitedTo300InTheUnit) {
  // The limit is 300 in the unit, so with one decimal the stored ceiling becomes 3000; the
  // decimals go back to 0 before the unit factor checks.
  SetDecimals(0);
  EXPECT_EQ(ClampKerf(500), 300);
  EXPECT_EQ(ClampKerf(-1), 0);
  SetDecimals(1);
  EXPECT_EQ(ClampKerf(3500), 3000);
  SetDecimals(0);
  // A unit factor must be positive: zero and negative factors are refused.
  EXPECT_FALSE(IsValidUnitFactor(0));
  EXPECT_FALSE(IsValidUnitFactor(-1));
  EXPECT_TRUE(IsValidUnitFactor(0.5));
}

// A length in another unit rounds halves away from zero, as every number the
// program shows; whether the other unit holds it as it is is known apart.
TEST(ParamsConversions, ALengthInAnotherUnitRoundsHalvesAwayFromZero) {
  // The default-constructed scale is the source. cm stores whole hundredths of a metre, and cm1 is
  // the same unit with one decimal, so it stores tenths at 1000 per metre.
  TUnitScale mm, cm, cm1;
  cm.MeasureUnit = cm1.MeasureUnit = 1;
  cm.UnitsPerMetre = cm1.UnitsPerMetre = cm.PerMetre = 100;
  cm1.Decimals = 1;
  cm1.PerMetre = 1000;
  // Worked cases show halves going away from zero: 5 mm gives 1 and -25 gives -3, while 4 gives 0.
  // Only the multiples of 10 listed convert without loss.
  struct Case {
    TDim mm;
    TDim cm;
    bool exact;
  } cases[] = {{5, 1, false}, {25, 3, false}, {-25, -3, false}, {15, 2, false}, {4, 0, false}, {20, 2, true}, {0, 0, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertDimScale(c.mm, mm, cm), c.cm) << c.mm;
    EXPECT_EQ(ConvertsExactly(c.mm, mm, cm), c.exact) << c.mm;
    // With one decimal each millimetre is a whole tenth of a centimetre, so every case converts
    // exactly.
    EXPECT_TRUE(ConvertsExactly(c.mm, mm, cm1)) << c.mm;
  }
  // The exact text keeps the fraction with a decimal comma, 5 mm giving 0,5.
  EXPECT_EQ(ExactDimText(5, mm, cm), "0,5");
  // The last argument is the power of the length, so for an area the factor is squared, 100 mm²
  // per cm². 250 leaves a remainder, while 300 gives exactly 3.
  EXPECT_EQ(ExactDimText(250, mm, cm, 2), "2,5") << "an area: 250 mm\xB2 are 2,5 cm\xB2";
  EXPECT_FALSE(ConvertsExactly(250, mm, cm, 2));
  EXPECT_TRUE(ConvertsExactly(300, mm, cm, 2));
}

// The lengths a change of unit converts stay within the window's limits in
// the new unit, as typed ones are: the blade up to 300 of the unit, every
// other length up to the longest; each keeps its size where the unit holds it.
TEST(ParamsConversions, ConvertedLengthsStayWithinTheWindowsLimits) {
  // mm1 is millimetres with one decimal. tenths and inches store the units the case names give,
  // the latter at 100000 / 25.4, about 3937, per metre.
  TUnitScale mm, mm1, tenths, inches;
  mm1.Decimals = 1;
  mm1.PerMetre = 10000;
  tenths.MeasureUnit = 2;
  tenths.UnitsPerMetre = tenths.PerMetre = 10000;
  inches.MeasureUnit = 3;
  inches.UnitsPerMetreCustom = inches.UnitsPerMetre = inches.PerMetre = 100000 / 25.4;
  // Worked through, 300 mm is about 1181 in/100, but the blade stops at 300, while 1000 mm becomes
  // 3937. Back the other way, 300 in/100 is 76.2 mm, rounded to 76, and 3937 rounds to 1000. In
  // tenths, 30 mm becomes 300, 5 mm becomes 50, and 300 mm is held to 300.
  struct Case {
    const char* name;
    const TUnitScale& from;
    const TUnitScale& to;
    TDim kerf, width;  // before
    TDim kerfAfter, widthAfter;
  } cases[] = {
      {"300 mm in in/100", mm, inches, 300, 1000, 300, 3937},
      {"300 in/100 in mm", inches, mm, 300, 3937, 76, 1000},
      {"300 mm in mm/10", mm, tenths, 300, 0, 300, 0},
      {"30 mm in mm/10", mm, tenths, 30, 0, 300, 0},
      {"the longest width in mm/10", mm, tenths, 5, kLongestParamLength, 50, kLongestParamLength},
      {"300 mm with one decimal", mm, mm1, 300, 1000, 3000, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The target scale is applied before converting, so the limits met during the conversion are
    // those of the new unit.
    ApplyUnitScale(c.to);
    auto& p = gSysParams;
    p.Kerf = c.kerf;
    p.MaxCutWidth = c.width;
    ConvertSystemParamLengths(c.from, c.to);
    EXPECT_EQ(p.Kerf, c.kerfAfter);
    EXPECT_EQ(p.MaxCutWidth, c.widthAfter);
    // Given a negative length for this field, every target unit yields 0.
    EXPECT_EQ(ClampParamLength(&p.MaxCutWidth, -4, c.to), 0);
  }
}

TEST(ParamsPages, ChildPagesAreTitledWithTheirParent) {
  // A child page's title is its parent's name, an arrow and its own. The same first number gives
  // different titles for different second numbers.
  EXPECT_EQ(ParamsPageTitle(71, 1), "Ottimizzazione -> Parametri");
  EXPECT_EQ(ParamsPageTitle(31, 2), "Personalizza -> Interfaccia");
  EXPECT_EQ(ParamsPageTitle(40, 1), "Vari");
  EXPECT_EQ(ParamsPageTitle(40, 4), "Misure");
  EXPECT_EQ(ParamsPageTitle(10, 3), "Dati Utente");
  // Both 0 and 9 give an empty header line.
  EXPECT_EQ(CompanyHeaderLine(0), "");
  EXPECT_EQ(CompanyHeaderLine(9), "");
}

TEST(ParamsConversions, APdfFactorBelowOneHundredthIsTheDefault) {
  // Anything below one hundredth, zero and negatives included, is stored as 1.332; from 0.01 up
  // the typed factor is kept.
  const std::pair<double, double> cases[] = {{0, 1.332}, {0.0099, 1.332}, {-2, 1.332}, {0.01, 0.01}, {1.5, 1.5}};
  for (const auto& [typed, stored] : cases) EXPECT_DOUBLE_EQ(StoredPdfScaleFactor(typed), stored) << typed;
}

TEST(ParamsConversions, TheSummaryGoesOnANewPageAsItsBoxesSay) {
  struct Case {
    // In every case listed, the stored value is true exactly when summary and onlyShown are both
    // set.
    bool summary, ticked, shown, onlyShown, onlyTicked, stored;
  } cases[] = {
      {true, true, true, true, true, true},     {true, true, false, false, false, false},
      {true, false, false, true, false, true},  {false, true, true, true, false, false},
      {true, false, true, false, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StoredSummaryNewPage(c.summary, c.ticked, c.shown, c.onlyShown, c.onlyTicked), c.stored)
        << c.summary << c.ticked << c.shown << c.onlyShown << c.onlyTicked;
}

TEST(ParamsConversions, TheStockWordsAreClearedOnlyWhenBothAreBlank) {
  // A blank plural does not clear the singular, and the feminine flag is kept with it.
  StorePanelWords("Lastra", "", true);
  EXPECT_EQ(gSysParams.PanelWordUserSg, "Lastra");
  EXPECT_EQ(gSysParams.PanelWordUserPl, "");
  EXPECT_TRUE(gSysParams.PanelWordFeminine);
  // Texts of blanks alone count as blank. With both blank the words are cleared and the feminine
  // flag goes back to false.
  StorePanelWords(" ", "  ", true);
  EXPECT_EQ(gSysParams.PanelWordUserSg, "");
  EXPECT_FALSE(gSysParams.PanelWordFeminine);
}

TEST(ParamsConversions, OnlyALongHintNamesAHelpPage) {
  const std::string pad(70, '.');
  // A hint longer than 70 characters names a page with the marker byte and digits. Reading stops
  // at the first non-digit, so "12 segue" gives 12.
  EXPECT_EQ(HintHelpNumber(pad + "\xA7" "45"), 45);
  EXPECT_EQ(HintHelpNumber(pad + "\xA7" "12 segue"), 12);
  EXPECT_EQ(HintHelpNumber("breve \xA7" "45"), -1) << "70 characters or fewer";
  // Zero, letters after the marker or no marker give -1. At most ten characters are read, so
  // eleven digits give 1234567890.
  EXPECT_EQ(HintHelpNumber(pad + "\xA7" "0"), -1);
  EXPECT_EQ(HintHelpNumber(pad + "\xA7" "abc"), -1);
  EXPECT_EQ(HintHelpNumber(pad + "x45"), -1);
  EXPECT_EQ(HintHelpNumber(pad + "\xA7" "12345678901"), 1234567890) << "at most 10 characters";
}

}  // namespace
}  // namespace talvem
