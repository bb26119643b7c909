/*
 * Tests how the core fills the shared column, word and caption state from the mode flags and
 * parameters in gGlobal, gSysParams and gInterp. Each test sets the flags first, then calls a
 * setter such as SetGridColumnLayout or SetPanelWords, and reads the results back from gColumns.
 * Tests that never call SetBarMode assume panel mode is in effect when they start. The
 * parameterized suites compare whole vectors whose order follows the field lists written in each
 * case struct.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"

namespace talvem {
namespace {

// Sets both mode flags together, so that exactly one of LinearMode and PanelMode is true. Every
// test here relies on that pairing.
void SetBarMode(bool bar) {
  gGlobal.LinearMode = bar;
  gGlobal.PanelMode = !bar;
}

// One expected layout for each pair of mode and extra-columns switch. Each vector is compared
// whole, so its length and order must match the field list above it.
struct LayoutCase {
  bool bar;
  bool extra;
  // PanColH, PanColPr, PanColNote, PanColCount
  std::vector<int> stock;
  // OrdColH, OrdColRot, OrdColNote, OrdColColour, OrdColCount
  std::vector<int> order;
  // RisColH, RisColMisure, RisColPanel, RisColPanelDesc, RisColNote, RisColCount
  std::vector<int> result;
};

// gtest calls this overload to name a failing parameter, for example "bar mode with extra
// columns".
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << (c.bar ? "bar mode" : "panel mode") << (c.extra ? " with extra columns" : "");
}

class ColumnLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ColumnLayout, SetsTheColumnsOfTheMode) {
  const LayoutCase& c = GetParam();
  SetBarMode(c.bar);
  gGlobal.ShowExtraColumns = c.extra;
  // The column indices are only recomputed by this call, so both switches must be set before it.
  SetGridColumnLayout();
  const auto& g = gColumns;
  EXPECT_EQ((std::vector<int>{g.PanColH, g.PanColPr, g.PanColNote, g.PanColCount}), c.stock);
  EXPECT_EQ((std::vector<int>{g.OrdColH, g.OrdColRot, g.OrdColNote, g.OrdColColour, g.OrdColCount}), c.order);
  EXPECT_EQ((std::vector<int>{g.RisColH, g.RisColMisure, g.RisColPanel, g.RisColPanelDesc, g.RisColNote,
                              g.RisColCount}),
            c.result);
}

// Panel mode starts the stock columns at 5 and bar mode at 4, one column earlier. The extra
// columns change only RisColCount: 10 becomes 14 in panel mode and 9 becomes 12 in bar mode. In
// bar mode OrdColRot is 6, the same as OrdColColour.
INSTANTIATE_TEST_SUITE_P(
    Modes, ColumnLayout,
    ::testing::Values(LayoutCase{false, false, {5, 6, 7, 8}, {5, 6, 7, 8, 9}, {5, 6, 7, 8, 9, 10}},
                      LayoutCase{false, true, {5, 6, 7, 8}, {5, 6, 7, 8, 9}, {5, 6, 7, 8, 9, 14}},
                      LayoutCase{true, false, {4, 5, 6, 7}, {4, 6, 5, 6, 7}, {4, 5, 6, 7, 8, 9}},
                      LayoutCase{true, true, {4, 5, 6, 7}, {4, 6, 5, 6, 7}, {4, 5, 6, 7, 8, 12}}));

// Panel mode puts the four extra result columns at 10 to 13, right after the 10 ordinary ones. Bar
// mode puts them at 9 to 11, with PlacedL and PlacedH sharing 11, so it adds only three.
TEST(Columns, ExtraResultColumnsOfBothModes) {
  gGlobal.ShowExtraColumns = true;
  SetGridColumnLayout();
  EXPECT_EQ(gColumns.RisColX, 10);
  EXPECT_EQ(gColumns.RisColY, 11);
  EXPECT_EQ(gColumns.RisColPlacedL, 12);
  EXPECT_EQ(gColumns.RisColPlacedH, 13);
  // Changing the mode flags alone does not move the indices; a second SetGridColumnLayout call is
  // needed.
  SetBarMode(true);
  SetGridColumnLayout();
  EXPECT_EQ(gColumns.RisColX, 9);
  EXPECT_EQ(gColumns.RisColY, 10);
  EXPECT_EQ(gColumns.RisColPlacedL, 11);
  EXPECT_EQ(gColumns.RisColPlacedH, 11);
}

TEST(Columns, BarModeAliasesShareAColumn) {
  SetBarMode(true);
  SetGridColumnLayout();
  // The second size is the length column; rotation names the colour column.
  EXPECT_EQ(gColumns.PanColH, 4);
  EXPECT_EQ(gColumns.OrdColH, 4);
  EXPECT_EQ(gColumns.RisColH, 4);
  // In bar mode both names give index 6, so writing either one writes the same grid column.
  EXPECT_EQ(gColumns.OrdColRot, gColumns.OrdColColour);
}

// The extras are computed in panel mode (X 10, PlacedH 13), then the layout is redone in bar mode
// without extras. The extras stay at 10 and 13, not the 9 and 11 of bar mode, so their values mean
// nothing unless ShowExtraColumns is on.
TEST(Columns, WithoutExtraColumnsTheirVariablesKeepTheLastLayoutThatHadThem) {
  gGlobal.ShowExtraColumns = true;
  SetGridColumnLayout();
  gGlobal.ShowExtraColumns = false;
  SetBarMode(true);
  SetGridColumnLayout();
  EXPECT_EQ(gColumns.RisColCount, 9);
  EXPECT_EQ(gColumns.RisColX, 10);
  EXPECT_EQ(gColumns.RisColPlacedH, 13);
}

// --- Stock words

struct WordsCase {
  const char* name;
  bool bar;
  // LanguageIndex 1 is the only index under which the cases below get feminine articles or put
  // user words into the first four fields.
  int language;
  const char* userSg;
  const char* userPl;
  bool feminine;
  // PanelWordSg, PanelWordPl, PanelWordPlArt, PanelWordPlOf, PanelWord,
  // PanelWordPlural, PanelWordArt, PanelWordPluralArt, PanelWordPluralOf
  std::vector<std::string> words;
};

void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

class StockWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(StockWords, ComposesTheWordsWithTheirArticles) {
  const WordsCase& c = GetParam();
  SetBarMode(c.bar);
  gInterp.LanguageIndex = c.language;
  gSysParams.PanelWordUserSg = c.userSg;
  gSysParams.PanelWordUserPl = c.userPl;
  gSysParams.PanelWordFeminine = c.feminine;
  // With feminine "Lastra"/"Lastre" in language 1, the articles become "della", "le" and "delle".
  // In language 2 the same words take "del", "i" and "dei", and PanelWordSg to PanelWordPlOf keep
  // the stock "Pannello" forms. Blank user words count as none. A singular without a plural keeps
  // the stock plural and its masculine articles, while the singular still takes "della".
  SetPanelWords();
  const auto& w = gColumns;
  EXPECT_EQ((std::vector<std::string>{w.PanelWordSg, w.PanelWordPl, w.PanelWordPlArt, w.PanelWordPlOf, w.PanelWord,
                                      w.PanelWordPlural, w.PanelWordArt, w.PanelWordPluralArt,
                                      w.PanelWordPluralOf}),
            c.words);
}

// Until a dictionary is loaded every language shows the Italian texts, so the
// "translated" articles below read as the Italian ones.
INSTANTIATE_TEST_SUITE_P(
    Words, StockWords,
    ::testing::Values(
        WordsCase{"panel mode",
                  false, 1, "", "", false,
                  {"Pannello", "Pannelli", "i Pannelli", "dei Pannelli", "Pannello", "Pannelli", "del Pannello",
                   "i Pannelli", "dei Pannelli"}},
        WordsCase{"bar mode",
                  true, 1, "", "", false,
                  {"Profilo", "Profili", "i Profili", "dei Profili", "Profilo", "Profili", "del Profilo",
                   "i Profili", "dei Profili"}},
        WordsCase{"feminine user words in Italian",
                  false, 1, "Lastra", "Lastre", true,
                  {"Lastra", "Lastre", "le Lastre", "delle Lastre", "Lastra", "Lastre", "della Lastra",
                   "le Lastre", "delle Lastre"}},
        WordsCase{"feminine user words in another language",
                  false, 2, "Lastra", "Lastre", true,
                  {"Pannello", "Pannelli", "i Pannelli", "dei Pannelli", "Lastra", "Lastre", "del Lastra",
                   "i Lastre", "dei Lastre"}},
        WordsCase{"masculine user words in bar mode",
                  true, 1, "Tubo", "Tubi", false,
                  {"Tubo", "Tubi", "i Tubi", "dei Tubi", "Tubo", "Tubi", "del Tubo", "i Tubi", "dei Tubi"}},
        WordsCase{"words of blanks only count as none",
                  false, 1, "   ", " ", true,
                  {"Pannello", "Pannelli", "i Pannelli", "dei Pannelli", "Pannello", "Pannelli", "del Pannello",
                   "i Pannelli", "dei Pannelli"}},
        WordsCase{"a feminine singular without a plural",
                  false, 1, "Lastra", "", true,
                  {"Lastra", "Pannelli", "i Pannelli", "dei Pannelli", "Lastra", "Pannelli", "della Lastra",
                   "i Pannelli", "dei Pannelli"}}));

// The feminine singular article needs language 1, a user singular word and the feminine flag all
// at once; dropping either the flag or the language gives "del ". The plural article also needs a
// plural word.
TEST(Columns, TheArticleChoiceNeedsTheWordTheLanguageAndTheGender) {
  gInterp.LanguageIndex = 1;
  gSysParams.PanelWordUserSg = "Lastra";
  gSysParams.PanelWordFeminine = true;
  EXPECT_EQ(ChooseSingularArticle("del ", "della "), "della ");
  EXPECT_EQ(ChoosePluralArticle("i ", "le "), "i ");  // no plural word
  gSysParams.PanelWordFeminine = false;
  EXPECT_EQ(ChooseSingularArticle("del ", "della "), "del ");
  gSysParams.PanelWordFeminine = true;
  gInterp.LanguageIndex = 3;
  EXPECT_EQ(ChooseSingularArticle("del ", "della "), "del ");
}

// --- Captions and numeric columns

struct CaptionCase {
  bool bar;
  bool swap;
  bool grain;
  const char* first;
  const char* second;
};

class SizeCaptions : public ::testing::TestWithParam<CaptionCase> {};

// SwapLHColumns exchanges the width and height captions. GrainOnWidth marks whichever caption
// comes first ("Largh.(V)" or "Altezza (V)"). Bar mode always gives "Lunghezza" and an empty
// second caption.
TEST_P(SizeCaptions, FollowModeSwapAndGrain) {
  const CaptionCase& c = GetParam();
  SetBarMode(c.bar);
  gGlobal.SwapLHColumns = c.swap;
  gSysParams.GrainOnWidth = c.grain;
  EXPECT_EQ(GetFirstDimCaption(), c.first);
  EXPECT_EQ(GetSecondDimCaption(), c.second);
  // The translated getters must give the same texts here, since no dictionary is loaded.
  EXPECT_EQ(GetFirstDimCaptionTr(), c.first);
  EXPECT_EQ(GetSecondDimCaptionTr(), c.second);
}

INSTANTIATE_TEST_SUITE_P(Captions, SizeCaptions,
                         ::testing::Values(CaptionCase{false, false, false, "Larghezza", "Altezza"},
                                           CaptionCase{false, true, false, "Altezza", "Larghezza"},
                                           CaptionCase{false, false, true, "Largh.(V)", "Altezza"},
                                           CaptionCase{false, true, true, "Altezza (V)", "Larghezza"},
                                           CaptionCase{true, false, false, "Lunghezza", ""},
                                           CaptionCase{true, true, true, "Lunghezza", ""}));

// In panel mode column 3 and the two size columns 4 and 5 count as numeric in all three grids.
// Negative and out-of-range columns count as not numeric.
TEST(Columns, NumericColumnsAreQuantityAndSizes) {
  SetGridColumnLayout();
  for (int col : {3, 4, 5}) {
    EXPECT_TRUE(IsPanNumericColumn(col)) << col;
    EXPECT_TRUE(IsOrdNumericColumn(col)) << col;
    EXPECT_TRUE(IsResultNumericColumn(col)) << col;
  }
  for (int col : {-1, 0, 1, 2, 6, 8, 256}) {
    EXPECT_FALSE(IsPanNumericColumn(col)) << col;
    EXPECT_FALSE(IsOrdNumericColumn(col)) << col;
    EXPECT_FALSE(IsResultNumericColumn(col)) << col;
  }
  // Bar mode has one size column fewer, so column 5 stops being numeric.
  SetBarMode(true);
  SetGridColumnLayout();
  EXPECT_TRUE(IsPanNumericColumn(4));
  EXPECT_FALSE(IsPanNumericColumn(5));  // "Pr." in bar mode
  EXPECT_FALSE(IsOrdNumericColumn(5));  // "Note" in bar mode
}

// The width includes the trailing dot. "Descrizione" at width 5 keeps four letters plus ".", width
// 1 leaves only ".", and "Numero" fits in 6 unchanged.
TEST(Columns, SortCaptionsShortenLongNames) {
  EXPECT_EQ(GetSortMenuCaption("Descrizione", 5), "Ordina x Desc.");
  EXPECT_EQ(GetSortMenuCaption("Numero", 6), "Ordina x Numero");
  EXPECT_EQ(GetSortMenuCaption("Note", 1), "Ordina x .");
  EXPECT_EQ(GetSortHint("Materiale"), "Ordina rispetto alla colonna \"Materiale\"");
}

}  // namespace
}  // namespace talvem
