#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "platform/base/Cp1252.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/Ui.h"
#include "printing/TgCode128.h"
#include "printing/TgGrafic.h"

namespace talvem {
namespace {

// Every character of the code page that a Code 128 reader gives back as
// written: set B for 32..127, SHIFT (98) and the set A value for a control
// character, FNC4 (100) before the value of code - 128 for a Latin-1 one.
// The Windows characters 128..159 have no Latin-1 code: no values at all.
TEST(Code128, ValuesOfEveryCharacterAReaderGivesBackAsWritten) {
  struct Case {
    std::string text;
    std::vector<int> values;
  };
  const Case cases[] = {
      {"ABC", {33, 34, 35}},
      {" ~\x7F", {0, 94, 95}},
      {"Citt\xE0", {35, 73, 84, 84, 100, 64}},  // à = 0xE0: FNC4, 0x60 - 32
      {"CITT\xC0", {35, 41, 52, 52, 100, 32}},  // À = 0xC0: FNC4, "@"
      {"\xA0\xFF", {100, 0, 100, 95}},
      {"a\tb", {65, 98, 73, 66}},  // tab: SHIFT, 9 + 64 in set A
      {"CITT\x80", {}},            // the euro sign
      {"\x85", {}},                // ellipsis
      {"caf\xE8 \x9A", {}},        // š, even after a letter that can be coded
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Code128Values(c.text), c.values);
    EXPECT_EQ(Code128CanCode(c.text), !c.values.empty() || c.text.empty());
  }
}

TEST(Code128, CheckValueWeighsEachCharacterFromTwoAfterStartAndFnc1) {
  EXPECT_EQ(Code128CheckValue({33, 34, 35}), 102);  // 206 + 66 + 102 + 140 = 514
  // "Pan-1": 206 + 48x2 + 65x3 + 78x4 + 13x5 + 17x6 = 976 = 9 x 103 + 49
  EXPECT_EQ(Code128CheckValue(Code128Values("Pan-1")), 49);
  EXPECT_EQ(Code128CheckValue({}), 0);  // 206 = 2 x 103
}

TEST(Code128, PatternsBecomeBarAndSpaceModules) {
  EXPECT_EQ(Code128PatternModules("211214"), "11010010000");
  EXPECT_EQ(Code128PatternModules("2331112"), "1100011101011");
}

TEST(Code128, SymbolOfAbcEndsWithTheFnc1PatternAsCheckBeforeStop) {
  const std::string start = "11010010000", fnc1 = "11110101110";
  const std::string a = "10100011000", b = "10001011000", c = "10001000110";  // 111323, 131123, 131321
  const std::string stop = "1100011101011";
  EXPECT_EQ(Code128Modules("ABC"), start + fnc1 + a + b + c + fnc1 + stop);
}

TEST(Code128, AnAccentedLetterIsShiftedByFnc4AndTheEuroSignGivesNoSymbol) {
  const std::string start = "11010010000", fnc1 = "11110101110", stop = "1100011101011";
  const std::string fnc4 = "10111101110";  // 114131, value 100
  const std::string modules = Code128Modules("\xC0");
  // START B, FNC1, FNC4, "@" (value 32), check (206 + 100x2 + 32x3) mod 103 = 90, STOP.
  const std::string at = "11000110110", check = "11011110110";  // 232121 (32) and 214121 (90)
  EXPECT_EQ(modules, start + fnc1 + fnc4 + at + check + stop);
  EXPECT_EQ(Code128Modules("CITT\x80"), "");
  EXPECT_EQ(Code128Modules(""), "");
}

TEST(Code128, EveryPatternIsElevenModulesStartingWithABarAndAllDiffer) {
  std::set<std::string> seen;
  for (const char* p : kCode128Patterns) {
    const std::string m = Code128PatternModules(p);
    EXPECT_EQ(m.size(), 11u) << p;
    EXPECT_EQ(m.front(), '1') << p;
    EXPECT_EQ(m.back(), '0') << p;
    seen.insert(m);
  }
  seen.insert(Code128PatternModules(kCode128StartB));
  EXPECT_EQ(seen.size(), 104u);
  EXPECT_EQ(std::string(kCode128Patterns[102]), kCode128Fnc1);
}

class Code128Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDrawTargets(nullptr);
    SetPlanTarget(true, false);
    CreatePlanBitmap(2000, 400);
  }
  RecordingCanvas& Canvas() { return static_cast<RecordingImage&>(*gGrafic.PlanBitmap).canvas; }
  std::vector<TRect> Bars() {
    std::vector<TRect> r;
    for (const auto* op : Canvas().OfKind("Polygon")) {
      const auto& p = op->Points;
      EXPECT_EQ(p.size(), 4u);
      r.push_back({p[0].first, p[0].second, p[2].first, p[2].second});
    }
    return r;
  }
};

TEST_F(Code128Drawing, BarsArePlacedInMillimetresFromTheIndentAndNarrowedForInk) {
  // Module 0.6 mm less 30 % of it, 10 units per mm across, 8 down.
  DrawCode128("ABC", 100, 50, 2, 0, 5, 0.6, 30, 10, 8);
  const auto bars = Bars();
  ASSERT_EQ(bars.size(), 22u);  // three bars per pattern, four in STOP
  EXPECT_EQ(bars[0], (TRect{120, 50, 129, 90}));  // 2 modules: 120 .. round(130.2) - 1
  EXPECT_EQ(bars[1], (TRect{138, 50, 141, 90}));  // after one space module: 1.8 mm
  EXPECT_EQ(bars[2], (TRect{156, 50, 159, 90}));  // after two more: 3.6 mm
  const auto* first = Canvas().OfKind("Polygon")[0];
  EXPECT_EQ(first->Brush, (BrushSpec{clBlack, BrushStyle::Solid}));
}

TEST_F(Code128Drawing, EveryBarLosesTheSameShareOfOneModule) {
  // 100 units per mm: a bar of n modules is 60n - 18 units wide, its place the sum before it.
  DrawCode128("Pan-1", 0, 0, 0, 0, 5, 0.6, 30, 100, 100);
  const std::string modules = Code128Modules("Pan-1");
  const auto bars = Bars();
  std::size_t bar = 0;
  for (std::size_t i = 0; i < modules.size();) {
    std::size_t n = 0;
    while (i + n < modules.size() && modules[i + n] == modules[i]) ++n;
    if (modules[i] == '1') {
      ASSERT_LT(bar, bars.size());
      EXPECT_EQ(bars[bar].Left, static_cast<int>(i) * 60) << "bar " << bar;
      EXPECT_EQ(bars[bar].Right + 1 - bars[bar].Left, static_cast<int>(n) * 60 - 18) << "bar " << bar;
      ++bar;
    }
    i += n;
  }
  EXPECT_EQ(bar, bars.size());
}

TEST_F(Code128Drawing, NothingForABlankTextOrNoModuleOrNoHeight) {
  EXPECT_TRUE(DrawCode128("   ", 0, 0, 0, 0, 5, 0.6, 0, 10, 10));
  EXPECT_TRUE(DrawCode128("A", 0, 0, 0, 0, 5, 0, 0, 10, 10));
  EXPECT_TRUE(DrawCode128("A", 0, 0, 0, 0, 0, 0.6, 0, 10, 10));
  EXPECT_TRUE(Canvas().ops.empty());
}

TEST_F(Code128Drawing, ATextNoCode128CanHoldDrawsNothingAndSaysSo) {
  EXPECT_FALSE(DrawCode128("\x80 10", 0, 0, 0, 0, 5, 0.6, 0, 10, 10));
  EXPECT_TRUE(Canvas().ops.empty());
  EXPECT_TRUE(DrawCode128("CITT\xC0", 0, 0, 0, 0, 5, 0.6, 0, 10, 10));
  EXPECT_FALSE(Canvas().ops.empty());
}

// The plan whose reference cannot be coded gets no barcode, keeps its room,
// and is named (once, with its title) in one warning at the document's end.
TEST_F(Code128Drawing, APlanReferenceThatCannotBeCodedIsNamedOnce) {
  ui::Scripted().Clear();
  gGrafic.UncodedPlanBarcodes.clear();
  gGrafic.RenderTitle = "Schema 2";
  DrawPlanBarcode("Anta \x80", 7, 9, 4, 4);
  DrawPlanBarcode("Anta \x80", 7, 9, 4, 4);
  EXPECT_TRUE(Canvas().OfKind("Polygon").empty());
  gGrafic.RenderTitle = "Schema 3";
  DrawPlanBarcode("Citt\xE0", 7, 9, 4, 4);
  EXPECT_FALSE(Canvas().OfKind("Polygon").empty());
  ASSERT_EQ(gGrafic.UncodedPlanBarcodes, std::vector<std::string>{"Schema 2: Anta \x80"});
  ReportUncodedPlanBarcodes();
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kNotice),
            std::vector<std::string>{"Attenzione: Codice a barre non creato per i piani di taglio:\nSchema 2: Anta \x80"});
  EXPECT_TRUE(gGrafic.UncodedPlanBarcodes.empty());
  ReportUncodedPlanBarcodes();
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kNotice).size(), 1u);
}

TEST_F(Code128Drawing, PlanBarcodeTakesItsHeightEvenForABlankReference) {
  gGlobal.PrintLeftMargin = 10;
  gGlobal.BarcodeInkReduction = 0;
  EXPECT_EQ(PlanBarcodeHeightDev(4), 120);      // 30 mm
  EXPECT_EQ(PlanBarcodeHeightDev(3.7795), 113);  // 113.385
  DrawPlanBarcode("", 7, 9, 4, 4);
  EXPECT_TRUE(Canvas().ops.empty());

  DrawPlanBarcode("R1", 7, 9, 4, 4);
  const auto bars = Bars();
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(bars[0], (TRect{47, 9, 51, 129}));  // 10 mm indent; 2 modules 1.2 mm: 47 .. round(51.8) - 1
  EXPECT_EQ(Canvas().OfKind("Polygon")[0]->Pen, (PenSpec{clBlack, 1, PenStyle::Solid}));

  gGlobal.BarcodeHeight = 1;
  EXPECT_EQ(PlanBarcodeHeightDev(4), 0);
  gGlobal.BarcodeHeight = 30;
  gGlobal.BarcodeModule = 0.01;
  EXPECT_EQ(PlanBarcodeHeightDev(4), 0);
}

}  // namespace
}  // namespace talvem
