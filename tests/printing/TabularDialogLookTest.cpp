// The tabular print dialog's data side: the company heading inserted into the
// heading, and how the dialog grid paints its cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgLibrer_Text.h"
#include "printing/TgAStGrfDialog.h"

namespace talvem {
namespace {

TEST(CompanyHeading, TheNonBlankLinesGoOnTopOnlyWhenTheFirstIsGivenAndNew) {
  struct Case {
    std::vector<std::string> heading, company, expected;
  };
  const std::vector<Case> cases = {
      {{"mia"}, {"Ditta", "", "Via 1"}, {"Ditta", "Via 1", "mia"}},
      {{}, {"Ditta", "Via 1"}, {"Ditta", "Via 1"}},
      {{"mia"}, {"", "Via 1"}, {"mia"}},               // the first line is blank
      {{"x", "Ditta"}, {"Ditta", "Via 1"}, {"x", "Ditta"}},  // already there
      {{"mia"}, {"  ", "Via 1"}, {"mia"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> heading = c.heading;
    InsertCompanyHeading(heading, c.company);
    EXPECT_EQ(heading, c.expected);
  }
}

TEST(DialogCellLook, AlignmentFollowsTheColumnsPrintAlignment) {
  TTabularDialog d;
  d.Grid.SetSize(4, 5);
  // Displayed column k shows grid column 3 - k.
  for (int k = 0; k < 4; ++k) d.Grid.SetCell(k, 0, std::to_string(3 - k));
  d.Selection = "SSNN";
  d.LeftCols.set(2);
  const TColor tip = 0xE1FFFF;
  // Switch off: left-aligned only the left set, every other column right.
  EXPECT_FALSE(TabularDialogCellLook(d, 1, 3, tip).Right);  // grid column 2
  EXPECT_TRUE(TabularDialogCellLook(d, 2, 3, tip).Right);   // grid column 1
  EXPECT_TRUE(TabularDialogCellLook(d, 0, 3, tip).Centre);  // the row numbers
  // Switch on: right set right, centred set centred, the rest left.
  d.AlignSwitch = true;
  d.RightCols.set(1);
  d.CentredCols.set(0);
  EXPECT_TRUE(TabularDialogCellLook(d, 2, 3, tip).Right);
  EXPECT_TRUE(TabularDialogCellLook(d, 3, 3, tip).Centre);
  EXPECT_FALSE(TabularDialogCellLook(d, 1, 3, tip).Right);
  EXPECT_FALSE(TabularDialogCellLook(d, 1, 3, tip).Centre);
  // The selection goes by grid column: displayed column 3 shows grid column 0 (selected).
  EXPECT_EQ(TabularDialogCellLook(d, 3, 3, tip).Background, 0xF2F2FFu);
  EXPECT_EQ(TabularDialogCellLook(d, 1, 4, tip).Background, tip);
  // Column 0 is darker, its text stays black.
  const TTabularCellLook rowNumbers = TabularDialogCellLook(d, 0, 3, tip);
  EXPECT_EQ(rowNumbers.Background, static_cast<TColor>(AdjustColour(clWhite, -15)));
  EXPECT_EQ(rowNumbers.Font, clBlack);
}

}  // namespace
}  // namespace talvem
