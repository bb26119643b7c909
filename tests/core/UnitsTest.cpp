#include <gtest/gtest.h>

#include <string>

#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgOtzVal.h"

namespace talvem {
namespace {

void SetBarMode(bool bar) {
  gGlobal.LinearMode = bar;
  gGlobal.PanelMode = !bar;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// --- Scale

struct ScaleCase {
  std::int64_t decimals;
  std::int64_t factor;
  std::int64_t format;
};

class SetDecimalsTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SetDecimalsTable, DerivesFactorAndFormatAndKeepsTheValueGiven) {
  const ScaleCase& c = GetParam();
  SetDecimals(c.decimals);
  EXPECT_EQ(gUnits.Decimals, c.decimals);
  EXPECT_EQ(gUnits.UnitsFactor, c.factor);
  EXPECT_EQ(gUnits.DimFormat, c.format);
}

INSTANTIATE_TEST_SUITE_P(Decimals, SetDecimalsTable,
                         ::testing::Values(ScaleCase{0, 1, 0}, ScaleCase{1, 10, 21}, ScaleCase{2, 100, 10},
                                           ScaleCase{5, 1, 0}, ScaleCase{-1, 1, 0}, ScaleCase{3, 1, 0}));

TEST(Units, UntilTheFirstReadTheScaleIsThatOfNoDecimalsInMillimetres) {
  EXPECT_EQ(gUnits.Decimals, 0);
  EXPECT_EQ(gUnits.UnitsFactor, 1);
  EXPECT_EQ(gUnits.DimFormat, 0);
  EXPECT_EQ(GetUnitName(), "mm");
  EXPECT_EQ(GetUnitsPerMetre(), 1000);
}

// --- Dimensions: text to TDim and back

struct DimCase {
  std::int64_t decimals;
  int separator;  // ThousandsSeparator: 0 blank, 1 ".", 2 none
  const char* text;
  TDim value;
  const char* shown;
};

void PrintTo(const DimCase& c, std::ostream* os) {
  *os << c.decimals << " decimals, separator " << c.separator << ", \"" << c.text << "\"";
}

class DimRoundTrip : public ::testing::TestWithParam<DimCase> {};

TEST_P(DimRoundTrip, ParsesScaledAndShowsInTheDimensionFormat) {
  const DimCase& c = GetParam();
  SetDecimals(c.decimals);
  gFormat.ThousandsSeparator = c.separator;
  bool bad = false;
  const TDim value = ParseDimFlag(c.text, bad);
  EXPECT_FALSE(bad);
  EXPECT_EQ(value, c.value);
  EXPECT_EQ(FormatDim(value), c.shown);
  // What is shown reads back as the same length.
  EXPECT_EQ(ParseDimQuiet(FormatDim(value)), value);
}

INSTANTIATE_TEST_SUITE_P(
    EachScaleAndSeparator, DimRoundTrip,
    ::testing::Values(
        // No decimals: the number is read under code 0, which rounds halves up,
        // so 12,5 gives 13 (not the even 12) and 13,5 gives 14.
        DimCase{0, 1, "1200", 1200, "1.200"}, DimCase{0, 1, "12,5", 13, "13"}, DimCase{0, 1, "13,5", 14, "14"},
        DimCase{0, 1, "2.600", 2600, "2.600"}, DimCase{0, 1, "12+", 12000, "12.000"},
        DimCase{0, 1, "-40", -40, "-40"}, DimCase{0, 1, "", 0, "0"}, DimCase{0, 0, "1 200", 1200, "1 200"},
        DimCase{0, 2, "1200", 1200, "1200"},
        // One decimal: tenths; decimals shown only when not zero.
        DimCase{1, 1, "12,5", 125, "12,5"}, DimCase{1, 1, "12,55", 126, "12,6"}, DimCase{1, 1, "600", 6000, "600"},
        DimCase{1, 1, "1234,5", 12345, "1.234,5"}, DimCase{1, 1, "1.234,5", 12345, "1.234,5"},
        DimCase{1, 1, "0,04", 0, "0"}, DimCase{1, 1, "0,05", 1, "0,1"}, DimCase{1, 0, "1.5", 15, "1,5"},
        DimCase{1, 0, "2 500,5", 25005, "2 500,5"},
        // Two decimals: hundredths, both digits shown when not zero.
        DimCase{2, 1, "12,5", 1250, "12,50"}, DimCase{2, 1, "3,14159", 314, "3,14"}, DimCase{2, 1, "7", 700, "7"},
        DimCase{2, 1, "-2,25", -225, "-2,25"}, DimCase{2, 1, "1.20", 120, "1,20"},
        DimCase{2, 2, "1.234", 123, "1,23"}, DimCase{2, 0, "1 000,01", 100001, "1 000,01"}));

TEST(Units, ABadDimensionIsZeroAndTheFlagStaysSet) {
  bool bad = false;
  EXPECT_EQ(ParseDimFlag("abc", bad), 0);
  EXPECT_TRUE(bad);
  EXPECT_EQ(ParseDimFlag("250", bad), 250);
  EXPECT_TRUE(bad);  // never set back
  EXPECT_EQ(ParseDimQuiet("12x"), 0);
}

TEST(Units, ADimensionNoLengthCanHoldIsABadNumber) {
  SetDecimals(2);
  bool bad = false;
  EXPECT_EQ(ParseDimFlag("999999999999999999999", bad), 0);
  EXPECT_TRUE(bad);
}

TEST(Units, ZeroShowsAsZeroOrBlank) {
  for (std::int64_t d : {0, 1, 2}) {
    SetDecimals(d);
    EXPECT_EQ(FormatDim(0), "0");
    EXPECT_EQ(FormatDimB(0), "0");
    EXPECT_EQ(FormatDimOrBlank(0), "");
    EXPECT_EQ(FormatArea(0), "0");
    EXPECT_EQ(FormatLength(0), "0");
  }
  SetDecimals(1);
  EXPECT_EQ(FormatDimOrBlank(125), "12,5");
}

TEST(Units, TheFormattersGuardAZeroFactor) {
  gUnits.UnitsFactor = 0;
  EXPECT_EQ(FormatDim(125), "0");
}

TEST(Units, SizesShowBothDimensionsOnlyInPanelMode) {
  EXPECT_EQ(FormatSize(1200, 600), "1.200x600");
  SetBarMode(true);
  EXPECT_EQ(FormatSize(3000, 600), "3.000");
}

TEST(Units, TheKerfIsShownInTheCurrentScale) {
  EXPECT_EQ(FormatKerf(), " (S=5) ");
  SetDecimals(1);
  gSysParams.Kerf = 35;
  EXPECT_EQ(FormatKerf(), " (S=3,5) ");
}

TEST(Units, ABarRowsSecondSizeIsOneMetre) {
  EXPECT_EQ(GetSecondDimText("600"), "600");
  SetBarMode(true);
  EXPECT_EQ(GetSecondDimText("600"), "1.000");
  gUnits.MeasureUnit = 1;
  EXPECT_EQ(GetSecondDimText("600"), "100");
  gUnits.MeasureUnit = 2;
  EXPECT_EQ(GetSecondDimText(""), "10.000");
  gUnits.MeasureUnit = 3;
  EXPECT_EQ(GetSecondDimText(""), "3.937");
}

TEST(Units, ClampingAppliesOnlyWhenTheRunHasACutLimit) {
  EXPECT_EQ(ClampToMaxWidth(5000), 5000);  // no run prepared: no limit
  gOtzVal.UsableMaxX = 2005;
  gOtzVal.UsableMaxY = 1005;
  EXPECT_EQ(ClampToMaxWidth(3000), 2005);
  EXPECT_EQ(ClampToMaxWidth(1000), 1000);
  EXPECT_EQ(ClampToMaxHeight(3000), 1005);
  gOtzVal.UsableMaxX = 5;  // not above the kerf
  EXPECT_EQ(ClampToMaxWidth(3000), 3000);
}

// --- Units of measure

struct UnitCase {
  TMeasureUnit unit;
  const char* name;
  double perMetre;
};

class MeasureUnitTable : public ::testing::TestWithParam<UnitCase> {};

TEST_P(MeasureUnitTable, NameAndUnitsPerMetre) {
  gUnits.MeasureUnit = GetParam().unit;
  EXPECT_EQ(GetUnitName(), GetParam().name);
  EXPECT_DOUBLE_EQ(GetUnitsPerMetre(), GetParam().perMetre);
}

INSTANTIATE_TEST_SUITE_P(Units, MeasureUnitTable,
                         ::testing::Values(UnitCase{0, "mm", 1000}, UnitCase{1, "cm", 100},
                                           UnitCase{2, "mm/10", 10000}, UnitCase{3, "in/100", 100000 / 25.4},
                                           UnitCase{7, "mm", 1000}, UnitCase{-1, "mm", 1000}));

TEST(Units, TheCustomUnitNames) {
  gUnits.MeasureUnit = 3;
  gUnits.UnitNameCustom = "  ";
  EXPECT_EQ(GetUnitName(), "in/100");
  gUnits.UnitNameCustom = "ft/10";
  gUnits.UnitNameArea = "sqft";
  gUnits.UnitNameLength = "ft";
  EXPECT_EQ(GetUnitName(), "ft/10");
  EXPECT_EQ(GetUnitSuffix(), "   (ft/10)");
  EXPECT_EQ(GetSquareUnitName(), "sqft");
  EXPECT_EQ(GetLengthUnitName(), "ft");
  EXPECT_EQ(GetAreaUnitName(), "sqft");
  EXPECT_EQ(GetLengthUnitSuffix(), " ft");
  gUnits.UnitNameLength = "";
  EXPECT_EQ(GetLengthUnitSuffix(), " m");
  SetBarMode(true);
  EXPECT_EQ(GetAreaUnitName(), "");

  gUnits.MeasureUnit = 1;  // the custom names apply only to the custom unit
  EXPECT_EQ(GetUnitSuffix(), "   (cm)");
  EXPECT_EQ(GetSquareUnitName(), "mq");
  EXPECT_EQ(GetAreaUnitName(), "m");
  EXPECT_EQ(GetLengthUnitSuffix(), " m");
}

TEST(Units, EnsureCustomUnitsFillsAllFourOnlyWhenTheAreaNameIsEmpty) {
  gUnits.UnitNameArea = "";
  gUnits.UnitNameLength = "ft";
  gUnits.UnitNameCustom = "ft/10";
  gUnits.UnitsPerMetreCustom = 32.8;
  EnsureCustomUnits();
  EXPECT_EQ(gUnits.UnitNameArea, "mq");
  EXPECT_EQ(gUnits.UnitNameLength, "m");
  EXPECT_EQ(gUnits.UnitNameCustom, "in/100");
  EXPECT_DOUBLE_EQ(gUnits.UnitsPerMetreCustom, 3937.0078740157483);

  gUnits.UnitNameArea = "sqft";
  gUnits.UnitNameLength = "";
  gUnits.UnitsPerMetreCustom = 32.8;
  EnsureCustomUnits();
  EXPECT_EQ(gUnits.UnitNameArea, "sqft");
  EXPECT_EQ(gUnits.UnitNameLength, "");
  EXPECT_DOUBLE_EQ(gUnits.UnitsPerMetreCustom, 32.8);
}

// --- Areas and lengths

TEST(Units, AreasAreSquareMetresInTheAreaFormat) {
  EXPECT_EQ(FormatArea(1200 * 600), "0,720");  // code 15: three decimals always
  EXPECT_EQ(FormatAreaWithUnit(2000 * 1500), "3,000 mq");
  SetDecimals(1);
  EXPECT_EQ(FormatArea(12000LL * 6000), "0,720");
  gUnits.AreaFormat = 10;
  EXPECT_EQ(FormatArea(12000LL * 6000), "0,72");
  gUnits.MeasureUnit = 1;  // cm, one decimal: 250,0 x 100,0 cm
  EXPECT_EQ(FormatArea(2500LL * 1000), "2,50");
}

// Rounded one by one, the figures of the parts of a whole need not add up to
// its figure: pieces 1,001 and waste 1,000 + 1,000 + 1,000 shown for a stock
// of 4,000 mq. Rounded as shown, the waste part that loses most by rounding
// down takes the step left over (the first of two equal ones).
TEST(Units, AreaPartsRoundedAsShownAddUpToTheWhole) {
  const std::int64_t used = 4000000, pieces = 1000600;
  std::int64_t cut = 999600, remnant = 999600, scrap = 1000200;
  EXPECT_EQ(FormatArea(pieces), "1,001");
  EXPECT_EQ(FormatArea(cut), "1,000");
  RoundAreaPartsAsShown(used, pieces, {&cut, &remnant, &scrap});
  EXPECT_EQ(FormatArea(cut), "1,000");
  EXPECT_EQ(FormatArea(remnant), "0,999");
  EXPECT_EQ(FormatArea(scrap), "1,000");
  EXPECT_EQ(cut + remnant + scrap, 2999000);
  // Parts that are not the rest of the whole are left as they are.
  std::int64_t a = 999600, b = 999600;
  RoundAreaPartsAsShown(used, pieces, {&a, &b});
  EXPECT_EQ(a, 999600);
  EXPECT_EQ(b, 999600);
  // Two decimals in centimetres: the step is 100 square centimetres.
  gUnits.MeasureUnit = 1;
  gUnits.AreaFormat = 12;
  // 1,01 + 0,49 + 0,49 of 2,00 one by one.
  std::int64_t c1 = 4940, c2 = 4940;
  RoundAreaPartsAsShown(20000, 10120, {&c1, &c2});
  EXPECT_EQ(FormatArea(10120) + " " + FormatArea(c1) + " " + FormatArea(c2), "1,01 0,50 0,49");
}

// The figure an area shows, in steps of its last digit: "91,235" is 91235.
std::int64_t ShownSteps(const std::string& text) {
  std::string digits;
  for (const char ch : text)
    if (ch >= '0' && ch <= '9') digits += ch;
  return digits.empty() ? 0 : std::stoll(digits);
}

// Sheets of 3 050 x 1 830 are 5,5815 mq each: an odd number of them is an
// exact half of the last digit shown, which shows rounded up (the formatter
// rounds halves up). Its parts must then make up the figure rounded up, in
// every scale and unit whose step is a whole number of internal units.
TEST(Units, AnAreaOfAnExactHalfStepAndItsPartsAddUpInEveryScale) {
  struct Scale {
    std::int64_t decimals;
    int unit;  // 0 mm, 1 cm, 2 mm/10
    std::int64_t perMetre;
  };
  for (const Scale& sc : {Scale{0, 0, 1000}, Scale{1, 0, 10000}, Scale{2, 0, 100000}, Scale{0, 2, 10000},
                          Scale{1, 2, 100000}, Scale{1, 1, 1000}}) {
    SetDecimals(sc.decimals);
    gUnits.MeasureUnit = sc.unit;
    gUnits.AreaFormat = 15;  // three decimals
    // Internal units in a square millimetre.
    const std::int64_t k = sc.perMetre / 1000 * (sc.perMetre / 1000);
    for (std::int64_t sheets = 1; sheets <= 17; sheets += 2) {
      SCOPED_TRACE("decimals " + std::to_string(sc.decimals) + ", unit " + std::to_string(sc.unit) + ", " +
                   std::to_string(sheets) + " sheets");
      const std::int64_t used = sheets * 5581500 * k;
      const std::int64_t pieces = (sheets * 5581500 * 9 / 10 + 123) * k;
      std::int64_t remnant = 303600 * k, cut = (12345 + 77 * sheets) * k;
      std::int64_t scrap = used - pieces - remnant - cut;
      const std::int64_t halfUp = (sheets * 5581500 + 500) / 1000;
      EXPECT_EQ(ShownSteps(FormatArea(used)), halfUp) << FormatArea(used);
      RoundAreaPartsAsShown(used, pieces, {&cut, &remnant, &scrap});
      EXPECT_EQ(ShownSteps(FormatArea(pieces)) + ShownSteps(FormatArea(cut)) + ShownSteps(FormatArea(remnant)) +
                    ShownSteps(FormatArea(scrap)),
                halfUp)
          << FormatArea(pieces) << " + " << FormatArea(cut) << " + " << FormatArea(remnant) << " + "
          << FormatArea(scrap) << " of " << FormatArea(used);
      // The sum of the parts shows the sum of their figures.
      EXPECT_EQ(ShownSteps(FormatArea(cut + remnant + scrap)),
                ShownSteps(FormatArea(cut)) + ShownSteps(FormatArea(remnant)) + ShownSteps(FormatArea(scrap)));
    }
  }
}

// A unit of the user's own has a step of no whole number of internal units:
// an area and its parts are still counted in the same steps.
TEST(Units, AreaPartsAddUpInAUnitOfTheUsersOwn) {
  gUnits.MeasureUnit = 3;
  gUnits.UnitsPerMetreCustom = 3937.007874;  // hundredths of an inch
  gUnits.AreaFormat = 18;                    // four decimals
  for (std::int64_t used = 155000000; used < 155000000 + 40000; used += 997) {
    const std::int64_t pieces = used * 7 / 10 + 31;
    std::int64_t a = (used - pieces) / 3, b = (used - pieces) / 5;
    std::int64_t c = used - pieces - a - b;
    RoundAreaPartsAsShown(used, pieces, {&a, &b, &c});
    EXPECT_EQ(ShownSteps(FormatArea(pieces)) + ShownSteps(FormatArea(a)) + ShownSteps(FormatArea(b)) +
                  ShownSteps(FormatArea(c)),
              ShownSteps(FormatArea(used)))
        << used;
  }
}

TEST(Units, BarModeAreasAreLengthsInTheLengthFormat) {
  SetBarMode(true);
  gUnits.AreaFormat = 10;  // not used in bar mode
  EXPECT_EQ(FormatAreaWithUnit(3000 * 1000), "3,000 m");
}

TEST(Units, LengthsAreMetresInTheLengthFormat) {
  EXPECT_EQ(FormatLength(3000), "3,000");
  gUnits.LengthFormat = 21;
  EXPECT_EQ(FormatLength(2550), "2,6");
  gUnits.LengthFormat = 15;
  gUnits.MeasureUnit = 1;
  EXPECT_EQ(FormatLength(250), "2,500");
  gUnits.MeasureUnit = 3;  // 3937 hundredths of an inch are 0,9999980 m
  EXPECT_EQ(FormatLength(3937), "1,000");
  SetDecimals(2);
  gUnits.MeasureUnit = 0;
  EXPECT_EQ(FormatLength(123456), "1,235");
}

// --- Names chosen by the mode

TEST(Units, ExtensionsFollowTheMode) {
  const auto all = [] {
    return GetStockListExt() + " " + GetOrderListExt() + " " + GetCutPlanExt() + " " + GetCutPlanStockExt() +
           " " + GetCutPlanOrderExt() + " " + GetMaterialsTableExt() + " " + GetLabelLayoutExt() + " " +
           GetDocTemplateExt();
  };
  EXPECT_EQ(all(), "pnl ord pdt pdp pdo TdM etc MsR");
  SetBarMode(true);
  EXPECT_EQ(all(), "Lnl Lrd Ldt Ldp Ldo TdB etL MsL");
}

TEST(Units, TheExportExtensionIsCsvOnlyForOne) {
  EXPECT_EQ(GetExportTextExt(), "txt");
  gGlobal.ExpExtension = 1;
  EXPECT_EQ(GetExportTextExt(), "csv");
  gGlobal.ExpExtension = 2;
  EXPECT_EQ(GetExportTextExt(), "txt");
}

TEST(Units, TheManualByModeAndLanguage) {
  gFolders.ProgramFolder = "/opt/talvem/";
  gFolders.AltriFolder = "/opt/talvem/Altri/";
  gInterp.LanguageIndex = 1;
  EXPECT_TRUE(EndsWith(GetManualPdfPath(), "/Manuale.pdf")) << GetManualPdfPath();
  SetBarMode(true);
  EXPECT_TRUE(EndsWith(GetManualPdfPath(), "/Manuale_L.pdf")) << GetManualPdfPath();
  gInterp.LanguageIndex = 2;
  EXPECT_TRUE(EndsWith(GetManualPdfPath(), "/Manuale_en_L.pdf")) << GetManualPdfPath();
  SetBarMode(false);
  EXPECT_TRUE(EndsWith(GetManualPdfPath(), "/Manuale_en.pdf")) << GetManualPdfPath();
}

// --- Current and recent plans

TEST(Units, EachModeHasItsOwnCurrentPlan) {
  SetCurrentCutPlanFile("Cucina.pdt");
  SetBarMode(true);
  SetCurrentCutPlanFile("Telai.Ldt");
  EXPECT_EQ(GetCurrentCutPlanFile(), "Telai.Ldt");
  EXPECT_EQ(gUnits.LastPlanFileR, "Cucina.pdt");
  EXPECT_EQ(gUnits.LastPlanFileL, "Telai.Ldt");
  SetBarMode(false);
  EXPECT_EQ(GetCurrentCutPlanFile(), "Cucina.pdt");
}

TEST(Units, ARecentPlanGoesToTheHeadWhateverItsCase) {
  AddRecentCutPlan("A.pdt");
  AddRecentCutPlan("B.pdt");
  AddRecentCutPlan("C.pdt");
  EXPECT_EQ(gUnits.RecentPlansR, "C.pdt|B.pdt|A.pdt|");
  AddRecentCutPlan("b.PDT");
  EXPECT_EQ(gUnits.RecentPlansR, "b.PDT|C.pdt|A.pdt|");
  EXPECT_EQ(gUnits.RecentPlansL, "");
}

TEST(Units, TheSixteenthRecentPlanPushesTheOldestOut) {
  for (int i = 1; i <= 16; ++i) AddRecentCutPlan("P" + std::to_string(i));
  std::string expected;
  for (int i = 16; i >= 2; --i) expected += "P" + std::to_string(i) + "|";
  EXPECT_EQ(gUnits.RecentPlansR, expected);
}

TEST(Units, TheRecentListKeepsEmptyFieldsAndDoesNotTrim) {
  SetBarMode(true);
  gUnits.RecentPlansL = "|X.Ldt |";
  AddRecentCutPlan("X.Ldt");
  EXPECT_EQ(gUnits.RecentPlansL, "X.Ldt||X.Ldt |");
  EXPECT_EQ(gUnits.RecentPlansR, "");
}

}  // namespace
}  // namespace talvem
