/*
 * Checks the availability summary grid in gRiepil. InitRiepilGrid sizes the grid, and AddRiepilRow
 * merges stock and order rows by material without regard to case. ComputeRiepil or ShowRiepil then
 * fills the areas, the sheets needed, the coverage, the divisor column, the totals bar and the
 * shortage warning. The fixture points the data folder at a temporary one and sets the panel words
 * that the headings and the warning use; every test calls InitRiepilGrid before adding rows.
 * Separate tests cover the coverage text, the cell colours and the section widths.
 */
#include "optimisation/TgRiepil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// One input row as text; first and second are the two sizes in millimetres, and the second is left
// empty for bars.
struct InputRow {
  const char* material;
  const char* description;
  const char* count;
  const char* first;
  const char* second;
};

class Availability : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    SetPanelWords();
  }

  // The rows as the run's check adds them: the stock first, then the order.
  void Fill(const std::vector<InputRow>& stock, const std::vector<InputRow>& order) {
    InitRiepilGrid(static_cast<int>(stock.size() + order.size()));
    // Stock rows keep their description and pass true; order rows pass false with no description;
    // bad_ records any number that cannot be read.
    for (const InputRow& r : stock) AddRiepilRow(r.material, r.description, r.count, bad_, true, r.first, r.second);
    for (const InputRow& r : order) AddRiepilRow(r.material, "", r.count, bad_, false, r.first, r.second);
  }

  // The job worked out by hand (millimetres, areas in m2 with three decimals):
  // ROVERE: stock 10 x 2800 x 2070 (57,960) and 5 more (28,980) = 15 sheets,
  //   86,940, 5,796 a sheet; order 6 x 1 m2 + 9 x 2 m2 + 12 x 0,25 m2 = 27
  //   pieces, 27,000; 27 / 5,796 = 4,66 sheets: minimum 5, covered
  //   27 x 100 / 28,98 = 93,17 %; the quantities 6, 9, 12 have the divisor 3.
  // NOCE: stock 3 x 2500 x 2000 = 15,000, 5 a sheet; order 8 x 2 m2 = 16,000:
  //   3,2 sheets, minimum 4 of the 3 on hand, covered 16 x 100 / 20 = 80 %.
  void FillTwoMaterials() {
    Fill({{"ROVERE", "Rovere naturale", "10", "2800", "2070"},
          {"rovere", "Rovere tinto", "5", "2800", "2070"},
          {"Noce", "Noce", "3", "2500", "2000"}},
         {{"ROVERE", "", "6", "1000", "1000"},
          {"noce", "", "8", "2000", "1000"},
          {"Rovere", "", "9", "2000", "1000"},
          {"ROVERE", "", "12", "500", "500"}});
  }

  std::vector<std::string> Row(int r) const { return gRiepil.Grid.RowTexts(r); }
  std::vector<std::string> Errors() const { return ui::Scripted().Texts(ui::Shown::kMessage); }

  test::TempFolder tmp_;
  bool bad_ = false;
};

TEST_F(Availability, TwoMaterialsWorkedOutByHand) {
  FillTwoMaterials();
  ShowRiepil();

  const GridData& g = gRiepil.Grid;
  EXPECT_EQ(g.ColCount(), 10);
  // Seven input rows still give the minimum of 12 rows.
  EXPECT_EQ(g.RowCount(), 12);  // at least 12 rows
  EXPECT_EQ(Row(0), (std::vector<std::string>{"N.", "Materiale", "Descrizione", "Numero", "Q.tà mq"_cp, "Numero",
                                              "Q.ta mq", "Minimo", "Copertura", "MCD"}));
  // The two ROVERE stock descriptions differ, so the first gains the + ... mark; NOCE needs 4
  // sheets against 3 on hand, so its minimum is framed in >>> <<< and the warning shows.
  EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "ROVERE", "Rovere naturale + ...", "15", "86,940", "27", "27,000",
                                              "5", "93,17%", "3"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"2", "NOCE", "Noce", "3", "15,000", "8", "16,000", ">>>4<<<", "80%",
                                              "8"}));
  EXPECT_EQ(Row(3), (std::vector<std::string>{"3", "", "", "", "", "", "", "", "", ""}));
  // Rows past the last material stay blank except for their number in column 0.
  EXPECT_EQ(g.Cell(0, 11), "11");
  EXPECT_TRUE(gRiepil.WarningVisible);
  EXPECT_EQ(RiepilWarningText(), "Attenzione! Pannelli insufficienti");

  // 18 sheets, 101,940, 35 pieces, 43,000, 5 + 4 = 9 sheets covering
  // 28,98 + 20 = 48,98: 43 x 100 / 48,98 = 87,79 %.
  EXPECT_EQ(gRiepil.TotalSections,
            (std::array<std::string, kRiepilTotalSections>{"Totali:", "18", "101,940", "35", "43,000", "9",
                                                            "87,79%", ""}));
  EXPECT_EQ(gRiepil.HeadSections, (std::array<std::string, kRiepilHeadSections>{
                                      "", "Pannelli disponibili", "Pezzi della commessa", "Pannelli occorrenti", ""}));
  EXPECT_DOUBLE_EQ(gRiepil.RiepilTotalNeeded, 9);
  EXPECT_FALSE(bad_);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(Availability, PanelsNeededOfOneMaterialMatchTheNameExactly) {
  FillTwoMaterials();
  // Without a name every material counts, 5 + 4 = 9; a name must match the stored upper-case text
  // exactly.
  EXPECT_DOUBLE_EQ(CalcPanelsNeeded(), 9);
  EXPECT_DOUBLE_EQ(CalcPanelsNeeded("ROVERE"), 5);
  EXPECT_DOUBLE_EQ(CalcPanelsNeeded("NOCE"), 4);
  // No row is "rovere": the need is raised to one.
  EXPECT_DOUBLE_EQ(CalcPanelsNeeded("rovere"), 1);
  // The totals bar still counts every material.
  EXPECT_EQ(gRiepil.TotalSections[1], "18");
}

TEST_F(Availability, StockWithoutOrderAndOrderWithoutStockNeedNothing) {
  // FAGGIO: 2 sheets of 1 m2, no pieces. PINO: 4 pieces of 0,5 m2, no stock.
  Fill({{"FAGGIO", "Faggio", "2", "1000", "1000"}}, {{"PINO", "", "4", "1000", "500"}});
  ComputeRiepil();
  // Stock without pieces leaves the order, minimum and divisor cells blank; pieces without stock
  // leave the stock and minimum cells blank but still give a divisor; both show 0%.
  EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "FAGGIO", "Faggio", "2", "2,000", "", "", "", "0%", ""}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"2", "PINO", "", "", "", "4", "2,000", "", "0%", "4"}));
  EXPECT_FALSE(gRiepil.WarningVisible);
  EXPECT_DOUBLE_EQ(gRiepil.RiepilTotalNeeded, 0);
}

TEST_F(Availability, ExactNeedTakesNoExtraSheetAndFullCoverageIsMarked) {
  // 4 sheets of 2 m2; 3 x 2 m2 of pieces need exactly 3 sheets: 100 %.
  Fill({{"MDF", "Mdf", "4", "2000", "1000"}}, {{"MDF", "", "3", "1000", "2000"}});
  ComputeRiepil();
  // 6 m2 over 2 m2 sheets is exactly 3, so the minimum is 3, not 4, and 6 × 100 / 6 = 100 % gains
  // the >>> mark.
  EXPECT_EQ(gRiepil.Grid.Cell(7, 1), "3");
  EXPECT_EQ(gRiepil.Grid.Cell(8, 1), ">>> 100%");
  EXPECT_FALSE(gRiepil.WarningVisible);
}

TEST_F(Availability, SameDescriptionAddsNoMarkAndTheMarkIsAddedOnce) {
  Fill({{"ROVERE", "Rovere", "10", "2800", "2070"},
        {"ROVERE", "Rovere", "5", "2800", "2070"}},
       {});
  EXPECT_EQ(gRiepil.Grid.Cell(2, 1), "Rovere");
  bool bad = false;
  // A third description that differs from Rovere adds the mark, and a fourth finds it already
  // there; the count becomes 10 + 5 + 1 + 1 = 17.
  AddRiepilRow("ROVERE", "Altro", "1", bad, true, "1000", "1000");
  AddRiepilRow("ROVERE", "Altro ancora", "1", bad, true, "1000", "1000");
  EXPECT_EQ(gRiepil.Grid.Cell(2, 1), "Rovere + ...");
  EXPECT_EQ(gRiepil.Grid.Cell(3, 1), "17");
}

TEST_F(Availability, BarsCountOneMetreHigh) {
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  // SetPanelWords runs again so the headings switch to the linear words.
  SetPanelWords();
  // 4 bars of 6 m = 24 m; pieces 10 x 2,5 m = 25 m: 25 / 6 = 4,17 bars,
  // minimum 5 of 4, covered 25 x 100 / 30 = 83,33 %.
  Fill({{"ALU", "Profilo alluminio", "4", "6000", ""}}, {{"ALU", "", "10", "2500", ""}});
  ShowRiepil();
  EXPECT_EQ(Row(0)[4], "Q.tà m"_cp);
  EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "ALU", "Profilo alluminio", "4", "24,000", "10", "25,000",
                                              ">>>5<<<", "83,33%", "10"}));
  EXPECT_EQ(gRiepil.HeadSections[1], "Profili disponibili");
}

TEST_F(Availability, BadNumbersCountAsZeroAndAreReportedOnce) {
  Fill({{"ROVERE", "Rovere", "dieci", "2800", "2070"}}, {{"ROVERE", "", "2", "1000", "1000"}});
  EXPECT_TRUE(bad_);
  // dieci cannot be read, so bad_ is set and the stock count cell stays blank, while the order
  // count of 2 is kept.
  EXPECT_EQ(gRiepil.Grid.Cell(3, 1), "");
  EXPECT_EQ(gRiepil.Grid.Cell(5, 1), "2");

  gRiepil.Grid.SetCell(4, 1, "molti");
  gRiepil.Grid.SetCell(6, 1, "?");
  ComputeRiepil();
  // Two unreadable cells yield a single error message.
  EXPECT_EQ(Errors(), std::vector<std::string>{"ERRORE: Dati numerici errati"});
}

TEST_F(Availability, TheGridGrowsWithTheInputUpToTenThousandRows) {
  struct Case {
    int inputRows, rows;
    const char* lastNumber;
  };
  // Rows are input + 1, with a floor of 12 and a ceiling of 10000; the last row's number shows
  // with a thousands dot, as in 9.999.
  const Case cases[] = {{0, 12, "11"},       {11, 12, "11"},         {12, 13, "12"},
                        {500, 501, "500"}, {9999, 10000, "9.999"}, {20000, 10000, "9.999"}};
  for (const Case& c : cases) {
    InitRiepilGrid(c.inputRows);
    EXPECT_EQ(gRiepil.Grid.RowCount(), c.rows) << c.inputRows;
    EXPECT_EQ(gRiepil.Grid.Cell(0, c.rows - 1), c.lastNumber) << c.inputRows;
  }
}

TEST_F(Availability, AFullGridKeepsAddingToItsLastRow) {
  InitRiepilGrid(0);  // 12 rows: materials in rows 1 to 10, the rest in row 11
  bool bad = false;
  for (int i = 0; i < 13; ++i) AddRiepilRow("M" + std::to_string(i), "", "1", bad, true, "1000", "1000");
  EXPECT_EQ(gRiepil.Grid.Cell(1, 10), "M9");
  // Row 11 is taken by M10; M11 and M12 differ from it and each writes the row anew.
  EXPECT_EQ(gRiepil.Grid.Cell(1, 11), "M12");
  // The count is 1, not a sum, because each new material writes the row anew.
  EXPECT_EQ(gRiepil.Grid.Cell(3, 11), "1");
}

TEST_F(Availability, CoveragePercentages) {
  struct Case {
    double a, b;
    const char* text;
  };
  // The text is b × 100 / a: 3 and 1 give 33,33%, and 8 and 7,99 give 99,875, shown as 99,88%.
  // Whole values drop the decimals, an a of 0 gives 0%, and 100% or more gains >>>.
  const Case cases[] = {
      {0, 5, "0%"}, {3, 1, "33,33%"}, {4, 1, "25%"}, {10, 10, ">>> 100%"}, {10, 12.5, ">>> 125%"}, {8, 7.99, "99,88%"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatCoveragePct(c.a, c.b), c.text) << c.a << " " << c.b;
}

TEST_F(Availability, CellLook) {
  const TColor cream = 14938354;          // 242, 240, 227
  const TColor creamDark = RGBColor(227, 225, 212);
  const TColor whiteDark = RGBColor(240, 240, 240);
  struct Case {
    int col, row;
    bool centre, right;
    TColor background, font;
  };
  // Column 0 and row 0 are centred, and columns from 3 on are right-aligned. Even rows are cream
  // and odd rows white, each a shade darker in columns 3, 4, 7 and 8. The font is black up to
  // column 2, navy in 3 and 4, maroon in 5 and 6, and red from 7.
  const Case cases[] = {
      {0, 2, true, false, cream, clBlack},      {4, 0, true, false, creamDark, clNavy},
      {0, 3, true, false, clWhite, clBlack},    {1, 1, false, false, clWhite, clBlack},
      {2, 2, false, false, cream, clBlack},     {3, 1, false, true, whiteDark, clNavy},
      {4, 2, false, true, creamDark, clNavy},   {5, 1, false, true, clWhite, clMaroon},
      {6, 2, false, true, cream, clMaroon},     {7, 1, false, true, whiteDark, clRed},
      {8, 4, false, true, creamDark, clRed},    {9, 3, false, true, clWhite, clRed},
  };
  for (const Case& c : cases) {
    const TRiepilCellLook look = GetRiepilCellLook(c.col, c.row);
    EXPECT_EQ(look.Centre, c.centre) << c.col << "," << c.row;
    EXPECT_EQ(look.Right, c.right) << c.col << "," << c.row;
    EXPECT_EQ(look.Background, c.background) << c.col << "," << c.row;
    EXPECT_EQ(look.FontColour, c.font) << c.col << "," << c.row;
  }
}

TEST_F(Availability, SectionsFollowTheColumns) {
  GridData grid(10, 2);
  const int widths[10] = {20, 80, 120, 40, 60, 40, 60, 50, 70, 30};
  for (int c = 0; c < 10; ++c) grid.SetColWidth(c, widths[c]);
  // The first section spans columns 0 to 2, 20 + 80 + 120 = 220, and is 224 wide; the last head
  // section takes what is left, 700 − 224 − 102 − 102 − 121 = 151.
  EXPECT_EQ(RiepilHeadSectionWidths(grid, 700), (std::array<int, kRiepilHeadSections>{224, 102, 102, 121, 151}));
  // Each middle totals section is its column width plus one, as 40 becomes 41, and the last
  // section takes the rest, 150.
  EXPECT_EQ(RiepilTotalSectionWidths(grid, 700),
            (std::array<int, kRiepilTotalSections>{224, 41, 61, 41, 61, 51, 71, 150}));
  // No room left: the last section is empty.
  EXPECT_EQ(RiepilHeadSectionWidths(grid, 100)[4], 0);
}

}  // namespace
}  // namespace talvem
