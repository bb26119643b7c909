#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgLegTxt.h"
#include "platform/base/Cp1252.h"
#include "platform/base/GridData.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

struct Asked {
  std::string caption, label, value;
  bool allowHide;
};

// The grid of the searches: row 0 the captions, column 3 the quantity; the
// last row has none.
GridData SmallGrid() {
  GridData g(4, 6);
  g.SetRowTexts(0, {"Codice", "Descrizione", "Materiale", "Numero"});
  g.SetRowTexts(1, {"A1", "Anta cucina", "Rovere", "2"});
  g.SetRowTexts(2, {"B2", "Fianco", "Noce", "1"});
  g.SetRowTexts(3, {"C3", "Ripiano", "rovere", "4"});
  g.SetRowTexts(4, {"D4", "Anta bagno", "Citt\xE0", "3"});
  g.SetRowTexts(5, {"E5", "Anta", "[...]", ""});
  return g;
}

class LegTxt : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAskTextDialog(
        [this](const std::string& caption, const std::string& label, const std::string& value, bool allowHide) {
          asked_.push_back({caption, label, value, allowHide});
          if (answers_.empty()) return value;  // cancelled
          std::string a = answers_.front();
          answers_.erase(answers_.begin());
          return a;
        });
  }
  void TearDown() override {
    SetAskTextDialog(nullptr);
    EXPECT_EQ(ui::Scripted().busyDepth, 0) << "the hourglass is always given back";
  }

  std::vector<std::string> answers_;
  std::vector<Asked> asked_;
};

TEST(AskText, WithoutItsWindowItAnswersAsCancelled) { EXPECT_EQ(AskText("Leggi", "Nome", "abc", true), "abc"); }

TEST_F(LegTxt, RowSearchGoesOnBelowTheCurrentRow) {
  GridData g = SmallGrid();
  answers_ = {"rovere"};
  EXPECT_TRUE(FindGridPhraseByRow(g, true));
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].caption, "Ricerca frase");
  EXPECT_EQ(asked_[0].label, "Frase da ricercare");
  EXPECT_EQ(asked_[0].value, "");
  EXPECT_FALSE(asked_[0].allowHide);
  EXPECT_EQ(gLegTxt.LastGridFindText, "ROVERE");
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.Row(), 1);

  EXPECT_TRUE(FindGridPhraseByRow(g, false));
  EXPECT_EQ(asked_.size(), 1u) << "find next asks nothing";
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.Row(), 3);

  // Nothing below: the cursor goes under the last row with a quantity.
  EXPECT_FALSE(FindGridPhraseByRow(g, false));
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 5);
}

TEST_F(LegTxt, RowSearchStopsAtTheLastRowWithAQuantity) {
  GridData g = SmallGrid();
  answers_ = {"anta"};
  EXPECT_TRUE(FindGridPhraseByRow(g, true));
  EXPECT_EQ(g.Row(), 1);
  EXPECT_TRUE(FindGridPhraseByRow(g, false));
  EXPECT_EQ(g.Row(), 4);
  EXPECT_FALSE(FindGridPhraseByRow(g, false)) << "row 5 has no quantity";
  EXPECT_EQ(g.Row(), 5);

  // With the quantity in the grid's last row the cursor stays on that row.
  g.SetCell(3, 5, "1");
  g.SetCurrent(1, 5);
  EXPECT_FALSE(FindGridPhraseByRow(g, false));
  EXPECT_EQ(g.Row(), 5);
  EXPECT_EQ(g.Col(), 1);
}

TEST_F(LegTxt, RowSearchIsCaseBlindAlsoForAccents) {
  GridData g = SmallGrid();
  answers_ = {"CITT\xC0"};  // capital A grave
  EXPECT_TRUE(FindGridPhraseByRow(g, true));
  EXPECT_EQ(g.Row(), 4);
  EXPECT_EQ(g.Col(), 2);
  answers_ = {"citt\xE0"};
  g.SetCurrent(1, 1);
  EXPECT_TRUE(FindGridPhraseByRow(g, true));
  EXPECT_EQ(g.Row(), 4);
}

TEST_F(LegTxt, CellSearchGoesOnCellByCell) {
  GridData g = SmallGrid();
  int repaints = 0;
  g.OnLayoutChanged = [&repaints] { ++repaints; };
  answers_ = {"anta"};
  EXPECT_TRUE(FindGridPhraseByCell(true, g, 1, 0));
  EXPECT_EQ(gLegTxt.CellFindText, "ANTA");
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(gLegTxt.LastFindCol, 1);
  EXPECT_EQ(gLegTxt.LastFindRow, 1);
  EXPECT_FALSE(gLegTxt.FoundInHeaderRow);
  EXPECT_EQ(repaints, 1);

  // On in the same row from the next column, then in the rows below; the
  // whole grid is searched, the row without a quantity too.
  EXPECT_TRUE(FindGridPhraseByCell(false, g, 1, 0));
  EXPECT_EQ(g.Row(), 4);
  EXPECT_TRUE(FindGridPhraseByCell(false, g, 1, 0));
  EXPECT_EQ(g.Row(), 5);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_EQ(repaints, 3);

  // Past the grid's last row: nothing, the cursor stays on that row.
  EXPECT_FALSE(FindGridPhraseByCell(false, g, 1, 0));
  EXPECT_EQ(g.Row(), 5);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(gLegTxt.LastFindCol, -1);
  EXPECT_EQ(gLegTxt.LastFindRow, -1);
  EXPECT_EQ(repaints, 4);
  // Nothing again: the marked cell does not change, no repaint.
  EXPECT_FALSE(FindGridPhraseByCell(false, g, 1, 0));
  EXPECT_EQ(repaints, 4);
}

TEST_F(LegTxt, CellSearchAtTheLastColumnOrWithRowSelectGoesToTheNextRow) {
  GridData g = SmallGrid();
  answers_ = {"o"};
  EXPECT_TRUE(FindGridPhraseByCell(true, g, 1, 0));
  EXPECT_EQ(g.Col(), 2);  // "Rovere"
  EXPECT_EQ(g.Row(), 1);
  g.RowSelect = true;
  EXPECT_TRUE(FindGridPhraseByCell(false, g, 1, 0));
  EXPECT_EQ(g.Col(), 1);  // "Fianco" of the next row, not "Noce" after it
  EXPECT_EQ(g.Row(), 2);
  g.RowSelect = false;
  g.SetCurrent(3, 2);
  EXPECT_TRUE(FindGridPhraseByCell(false, g, 1, 0));
  EXPECT_EQ(g.Col(), 1);  // "Ripiano"
  EXPECT_EQ(g.Row(), 3);
}

TEST_F(LegTxt, CellSearchWithinARangeOfRows) {
  GridData g = SmallGrid();
  answers_ = {"anta"};
  EXPECT_FALSE(FindGridPhraseByCell(true, g, 2, 3));
  // Not found within rows 2 to 3: the cursor goes to the row after the range.
  EXPECT_EQ(g.Row(), 4);
  EXPECT_EQ(g.Col(), 1);
}

TEST_F(LegTxt, CellSearchInTheCaptionRow) {
  GridData g = SmallGrid();
  answers_ = {"materiale"};
  EXPECT_TRUE(FindGridPhraseByCell(true, g, 0, 0));
  EXPECT_TRUE(gLegTxt.FoundInHeaderRow);
  EXPECT_EQ(gLegTxt.LastFindRow, 0);
  EXPECT_EQ(gLegTxt.LastFindCol, 2);
  EXPECT_EQ(g.Row(), 1) << "the current row stays below the caption row";
  EXPECT_EQ(g.Col(), 2);
  // Going on after a find in the caption row looks further in that row...
  gLegTxt.CellFindText = "NUMERO";
  EXPECT_TRUE(FindGridPhraseByCell(false, g, 0, 0));
  EXPECT_EQ(gLegTxt.LastFindCol, 3);
  EXPECT_EQ(gLegTxt.LastFindRow, 0);
  EXPECT_EQ(g.Row(), 1);
  // ... and from its last column goes on in row 1, not below the current row.
  gLegTxt.CellFindText = "A";
  EXPECT_TRUE(FindGridPhraseByCell(false, g, 0, 0));
  EXPECT_EQ(gLegTxt.LastFindRow, 1);
  EXPECT_EQ(gLegTxt.LastFindCol, 1);
  EXPECT_FALSE(gLegTxt.FoundInHeaderRow);
}

TEST_F(LegTxt, AnEmptyAnswerSearchesTheMarkerAndCancelKeepsThePhrase) {
  GridData g = SmallGrid();
  answers_ = {kHiddenValueMarker};
  EXPECT_TRUE(FindGridPhraseByCell(true, g, 1, 0));
  EXPECT_EQ(g.Row(), 5);
  EXPECT_EQ(g.Col(), 2);

  gLegTxt.CellFindText = "NOCE";
  EXPECT_TRUE(FindGridPhraseByCell(true, g, 1, 0));  // no answer queued: cancelled
  EXPECT_EQ(asked_.back().value, "NOCE");
  EXPECT_EQ(gLegTxt.CellFindText, "NOCE");
  EXPECT_EQ(g.Row(), 2);
}

}  // namespace
}  // namespace talvem
