/*
 * Checks how a quote is priced. A quote is built from placed panels, pieces, cuts and scrap.
 * Pricing turns them into piece rows and materials rows, then into unit prices, amounts and totals
 * set by the cost controls. Each test first builds the plan through the QuotePlan fixture and
 * calls OpenQuote to fill the grids. It then sets controls through Cost() and runs CalcQuote,
 * RecalcQuote or CalcQuoteSingleFactor, reading results back through Cell, Pez() and Mat().
 * Results live in globals such as gPrezzo, gSysParams and gListe, so a test must keep that order:
 * plan data, opening, controls, calculation.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/TgLibrer_Format.h"
#include "materials/PrezzoTestSupport.h"

namespace talvem {
namespace {

using test::Rows;

// Adds nothing to QuotePlan; it only gives the pricing tests their own suite name.
class QuoteCalc : public test::QuotePlan {};

TEST_F(QuoteCalc, PieceRowsCarryTheItemSizesAndThePlanWithTheHeadOfThePlacedListLast) {
  SetTableRows({MatRow("MDF", "2.000", "1.000", "10")});
  AddPanel(50, "MDF", 2000, 1000, 1);
  AddPiece(1, "Anta", "MDF", 600, 400, 2, 1);
  AddPiece(2, "Fianco", "MDF", 700, 300, 1, 1);
  OpenQuote();
  const Rows expected = {
      {"1", "Anta", "MDF", "2", "600", "400", "Pz", "", "", "", "-1-", "22", ""},
      {"2", "Fianco", "MDF", "1", "700", "300", "Pz", "", "", "", "-1-", "22", ""},
  };
  for (int r = 1; r <= 2; ++r) {
    std::vector<std::string> cells = Pez().RowTexts(r);
    // Only the first 13 of the 28 panel-mode columns are compared; the rest hold prices that are
    // not calculated yet.
    cells.resize(13);
    EXPECT_EQ(cells, expected[static_cast<std::size_t>(r - 1)]) << r;
  }
  // Panel mode has 28 columns, one more than the 27 of bar mode in the test below.
  EXPECT_EQ(Pez().ColCount(), 28);
  // The materials row holds the panel id 50, its reference, the material, the sizes joined with
  // "x", the table price 10 and the plan tag "-1-".
  EXPECT_EQ(Mat().RowTexts(1), (std::vector<std::string>{"50", "Stock 50", "MDF", "2.000x1.000", "10", "", "", "-1-",
                                                          ""}));
}

// The unit of the piece rows is the dictionary's word for pieces, "Pz" in
// Italian and in the languages not translated.
TEST_F(QuoteCalc, ThePieceRowsShowTheUnitInTheLanguageOfTheProgram) {
  AddPanel(50, "MDF", 2000, 1000, 1);
  AddPiece(1, "Anta", "MDF", 600, 400, 2, 1);
  // Spanish is given an empty translation, so the expected unit stays the Italian "Pz"; English
  // takes its translated "Pcs".
  for (const auto& [language, unit] : {std::pair{kEnglish, "Pcs"}, std::pair{kSpanish, "Pz"}}) {
    // The dictionary is set up by hand with one entry, so the unit depends only on these four
    // fields.
    gInterp.LanguageIndex = language;
    gInterp.DictNeedsLoading = false;
    gInterp.DictItalian = {"Pz"};
    gInterp.DictKey = {"PZ"};
    gInterp.DictText = {language == kEnglish ? "Pcs" : ""};
    gInterp.DictCount = 1;
    // The quote is opened again for each language because the unit is written when the piece rows
    // are built.
    OpenQuote();
    EXPECT_EQ(Pez().Cell(gPrezzo.Col.Unit, 1), unit) << language;
  }
}

TEST_F(QuoteCalc, InBarModeABarIsOneMetreHighAndOnlyTheFixedCutPartIsCharged) {
  UseBarMode();
  // Bar mode: material, description, "Numero", length, price.
  SetTableRows({{"ALU", "Profilo", "5", "6.000", "3", "", "", "", "", "", "", ""}});
  AddPanel(50, "ALU", 6000, 0, 1);
  AddPiece(1, "Profilo", "ALU", 2000, 0, 1, 1);
  AddCut("ALU", 0, 1);
  OpenQuote();
  // Bar mode drops one column, and the price column moves to index 6, as checked at the end.
  EXPECT_EQ(Pez().ColCount(), 27);
  TCostControls& k = Cost();
  // The per-metre cut rate 5 and the edge rate 4 are both set, yet the expected 8,00 holds
  // neither: 3 x 2 x 1 = 6, plus 2 for one cut over one piece.
  k.CheckBox_Tgl = k.CheckBox_Tgl_pam = k.CheckBox_Tgl_pfs = true;
  k.Edit_Tgl_pam = "5";
  k.Edit_tgl_pfs = "2";
  k.CheckBox_Brd = true;
  k.Edit_Brd = "4";
  CalcQuote();
  // 3 per metre x 2 m x 1 m, plus the fixed part 2 x (1 cut / 1 piece).
  EXPECT_EQ(Cell("1", gPrezzo.Col.Price), "8,00");
  EXPECT_EQ(gPrezzo.Col.Price, 6);
}

// Piece 1000 x 500 mm, so its length plus width is 1,5 m and its perimeter is 3 m; the cut rate is
// 4 per metre and the edge rate is 2.
TEST_F(QuoteCalc, InPanelModeTheCutIsChargedByItsLengthAndTheEdgesByTheBandedLength) {
  struct Case {
    const char* name;
    TDim cutLength;
    bool edging;
    std::string price;
  };
  const Case cases[] = {
      // (1 + 0,5) m x 4 x (1500 / (1000 + 500)).
      {"cut as long as the pieces", 1500, false, "6,00"},
      // No cut: the ratio falls to its floor 0,01.
      {"no cut length", 0, false, "0,06"},
      // Plus the whole perimeter 3 m x 2 without an edge code.
      {"cut and edging", 1500, true, "12,00"},
  };
  SetTableRows({MatRow("MDF", "2.000", "1.000", "10")});
  AddPanel(50, "MDF", 2000, 1000, 1);
  AddPiece(1, "Anta", "MDF", 1000, 500, 1, 1);
  for (const Case& c : cases) {
    // Empties the cut list so each case prices only its own cut and none left from the case
    // before.
    FreeNodeList(gListe.CutList);
    AddCut("MDF", c.cutLength, 1);
    gSysParams.EdgeBanding = c.edging;
    OpenQuote();
    TCostControls& k = Cost();
    // Material is switched off, so the price holds only the cut and edge charges.
    k.CheckBox_Mat = false;
    k.CheckBox_Tgl = k.CheckBox_Tgl_pam = true;
    k.Edit_Tgl_pam = "4";
    k.CheckBox_Brd = true;
    k.Edit_Brd = "2";
    CalcQuote();
    EXPECT_EQ(Cell("1", gPrezzo.Col.Price), c.price) << c.name;
  }
}

// Material A: 1 m2 of pieces and 1 m2 of scrap; B: 1 m2 of pieces and 0.5 m2 of scrap.
class QuoteWaste : public QuoteCalc {
 protected:
  // Both materials get the same 2 x 1 m sheet at price 10, so only their scrap makes their factors
  // differ.
  void SetUp() override {
    QuoteCalc::SetUp();
    SetTableRows({MatRow("A", "2.000", "1.000", "10"), MatRow("B", "2.000", "1.000", "10")});
  }
  void AddMaterialA() {
    AddPanel(50, "A", 2000, 1000, 1);
    AddPiece(1, "PA", "A", 1000, 1000, 1, 1);
    // 1000 x 1000 mm of scrap, 1 m2, against 1 m2 of pieces: factor 2 under "tutto".
    AddScrap("A", 1000, 1000, 1);
  }
  void AddMaterialB() {
    AddPanel(51, "B", 2000, 1000, 2);
    AddPiece(2, "PB", "B", 1000, 1000, 1, 2);
    // 500 x 1000 mm of scrap, 0,5 m2, on plan 2: factor 1,5 under "tutto".
    AddScrap("B", 500, 1000, 2);
  }
};

// One piece of 1 m2 at 10: no waste gives 10, 15% gives 10 x 1,15 = 11,50, and all scrap gives (1
// + 1) / 1 = 2, so 20.
TEST_F(QuoteWaste, EveryWasteModeGivesItsFactor) {
  struct Case {
    const char* name;
    bool all, equal, whole;
    std::string pct;
    std::string price;
  };
  const Case cases[] = {
      {"nessuno", false, false, false, "", "10,00"},
      {"pari al 15", false, true, false, "15", "11,50"},
      {"tutto", true, false, false, "", "20,00"},
      // The whole panel: 2 m2 charged for 1 m2 of pieces, also over "tutto".
      {"intero", false, false, true, "", "20,00"},
      {"intero e tutto", true, false, true, "", "20,00"},
  };
  AddPanel(50, "A", 2000, 1000, 1);
  AddPiece(1, "PA", "A", 1000, 1000, 1, 1);
  AddScrap("A", 1000, 1000, 1);
  OpenQuote();
  for (const Case& c : cases) {
    TCostControls& k = Cost();
    k.RadioButton_Mat_sca = c.all;
    k.RadioButton_Mat_spa = c.equal;
    // The "none" radio is ticked whenever neither other radio is, so exactly one of the three is
    // on.
    k.RadioButton_Mat_sno = !c.all && !c.equal;
    k.CheckBox_Mat_InP = c.whole;
    k.Edit_Mat_sfr = c.pct;
    // Each case recalculates the same opened quote, so only the controls differ between cases.
    RecalcQuote();
    EXPECT_EQ(Cell("1", gPrezzo.Col.Price), c.price) << c.name;
  }
}

TEST_F(QuoteWaste, OneMaterialTakesTheSingleFactorTwoMaterialsOneFactorEach) {
  AddMaterialA();
  AddMaterialB();
  OpenQuote();
  Cost().RadioButton_Mat_sca = true;
  Cost().RadioButton_Mat_sno = false;
  CalcQuote();
  // Material A: (1 m2 pieces + 1 m2 scrap) / 1 m2 = 2, so 2 x 10.
  EXPECT_EQ(Cell("1", gPrezzo.Col.Price), "20,00");  // (1 + 1) / 1
  EXPECT_EQ(Cell("2", gPrezzo.Col.Price), "15,00");  // (1 + 0,5) / 1
  // One factor for both: (2 + 1,5) / 2.
  CalcQuoteSingleFactor();
  EXPECT_EQ(Cell("1", gPrezzo.Col.Price), "17,50");
  EXPECT_EQ(Cell("2", gPrezzo.Col.Price), "17,50");
}

TEST_F(QuoteWaste, APlanOfOneMaterialUsesTheSingleFactorWithTutto) {
  AddMaterialA();
  OpenQuote();
  Cost().RadioButton_Mat_sca = true;
  Cost().RadioButton_Mat_sno = false;
  CalcQuote();
  EXPECT_EQ(Cell("1", gPrezzo.Col.Price), "20,00");
  // The per-material calculation fills the stock panel's columns as well.
  EXPECT_EQ(Cell("1", gPrezzo.Col.MatDesc), "Stock 50");
}

TEST_F(QuoteCalc, MinimumMarkupAndIncludedVatShapeTheUnitPrice) {
  SetTableRows({MatRow("MDF", "2.000", "1.000", "10")});
  AddPanel(50, "MDF", 2000, 1000, 1);
  // 1 x 0,32 m2 at 10 is 3,20, below the minimum 5, so it is raised to 5,00, and 3 pieces make
  // 15,00.
  AddPiece(1, "Piccolo", "MDF", 1000, 320, 3, 1);  // 3,20
  AddPiece(2, "Grande", "MDF", 1000, 1000, 2, 1);  // 10
  OpenQuote();
  TCostControls& k = Cost();
  k.CheckBox_Min = true;
  k.Edit_Min = "5";
  CalcQuote();
  EXPECT_EQ(Cell("1", gPrezzo.Col.Price), "5,00");
  EXPECT_EQ(Cell("1", gPrezzo.Col.Amount), "15,00");
  EXPECT_EQ(Cell("2", gPrezzo.Col.Price), "10,00");

  // Minimum off, so piece 2 carries only the 20% mark-up and the included 22% VAT.
  k.CheckBox_Min = false;
  k.CheckBox_Ric = true;
  k.Edit_Ric1 = "20";
  k.CheckBox_Iva = k.CheckBox_IvaCompr = true;
  k.Edit_Iva = "22";
  CalcQuote();
  EXPECT_EQ(Cell("2", gPrezzo.Col.Price), "14,64");  // 10 x 1,2 x 1,22
  EXPECT_EQ(Cell("2", gPrezzo.Col.Amount), "29,28");
  // The raw-material price per area unit carries the same mark-up and VAT.
  EXPECT_EQ(Cell("2", gPrezzo.Col.PriceMpArea), "14,64");
}

// The piece costs 1 m2 x 10 = 10. Only the second mark-up of 10% is set, and it shows on the other
// cost: 7,50 x 1,1 = 8,25.
TEST_F(QuoteCalc, OtherCostsBecomeRowsAndAddToTheTotal) {
  SetTableRows({MatRow("MDF", "2.000", "1.000", "10")});
  AddPanel(50, "MDF", 2000, 1000, 1);
  AddPiece(1, "Anta", "MDF", 1000, 1000, 1, 1);
  OpenQuote();
  TCostControls& k = Cost();
  k.CheckBox_Ric = true;
  k.Edit_Ric2 = "10";
  k.OtherCosts[2] = {true, "Trasporto", "2", "viaggi", "7,50", ""};
  k.OtherCosts[4] = {true, "", "", "", "", ""};              // ticked but empty: no row
  k.OtherCosts[5] = {false, "Montaggio", "1", "", "30", ""};  // not ticked
  CalcQuote();
  // The box amount is quantity x price without the mark-up, 2 x 7,50, while the grid row carries
  // it.
  EXPECT_EQ(k.OtherCosts[2].Amount, "15,00");
  EXPECT_EQ(k.Edit_Tot, "15,00");
  // An other-cost row's code is "c" plus its 1-based position, so index 2 gives "c3".
  const int row = RowOf("c3");
  ASSERT_EQ(row, 2);
  EXPECT_EQ(Pez().Cell(gPrezzo.Col.Ref, row), "Trasporto");
  EXPECT_EQ(Pez().Cell(gPrezzo.Col.Qty, row), "2");
  EXPECT_EQ(Pez().Cell(gPrezzo.Col.Unit, row), "viaggi");
  EXPECT_EQ(Pez().Cell(gPrezzo.Col.Price, row), "8,25");
  EXPECT_EQ(Pez().Cell(gPrezzo.Col.Amount, row), "16,50");
  EXPECT_EQ(RowOf("c5"), -1);
  EXPECT_EQ(RowOf("c6"), -1);
  // The total row follows: 10 + 16,5.
  EXPECT_EQ(gPrezzo.QuoteTotalRow, 3);
  EXPECT_EQ(Pez().Cell(gPrezzo.Col.Ref, 3), "T O T A L E");
  EXPECT_EQ(Pez().Cell(gPrezzo.Col.Amount, 3), "26,50");
  EXPECT_EQ(Pez().Cell(gPrezzo.Col.Qty, 3), "1");
  EXPECT_EQ(k.Edit_Prv, "26,50");
  // Other costs have no sizes: their processing share is their whole price.
  EXPECT_EQ(Pez().Cell(gPrezzo.Col.PuL, row), "8,25");
  EXPECT_EQ(Pez().Cell(gPrezzo.Col.ImpL, row), "16,50");
}

TEST_F(QuoteCalc, GroupedPanelsShareOneMaterialsRowThatPricesEveryPlan) {
  SetTableRows({MatRow("MDF", "2.000", "1.000", "10")});
  AddPanel(50, "MDF", 2000, 1000, 1);
  AddPanel(50, "MDF", 2000, 1000, 2);
  AddPiece(1, "Anta", "MDF", 1000, 1000, 1, 1);
  AddPiece(2, "Fianco", "MDF", 1000, 500, 1, 2);
  // Both panels are stock 50 of MDF, so with grouping on they share the first materials row tagged
  // with both plans.
  Cost().CheckBox_RgMt = true;
  OpenQuote();
  EXPECT_EQ(Mat().Cell(quote_mat::kPlans, 1), "-1-2-");
  EXPECT_TRUE(Mat().Cell(quote_mat::kMat, 2).empty());
  CalcQuote();
  // Both pieces are priced by the shared row: 1 m2 x 10 and 0,5 m2 x 10.
  EXPECT_EQ(Cell("1", gPrezzo.Col.Price), "10,00");
  EXPECT_EQ(Cell("2", gPrezzo.Col.Price), "5,00");

  Cost().CheckBox_RgMt = false;
  // With grouping off, refilling gives each plan its own row.
  FillQuoteMaterials();
  EXPECT_EQ(Mat().Cell(quote_mat::kPlans, 1), "-1-");
  EXPECT_EQ(Mat().Cell(quote_mat::kPlans, 2), "-2-");
}

// A piece row takes the first materials row of its material (in any case,
// blanks around) whose plans hold its plan's tag, as FindQuoteMaterialRow
// finds it, also as the materials grid was edited by hand: a tag inside
// another number is not the plan's, and the search ends at the first row
// without a material, which a piece whose plan has no row before it takes.
TEST_F(QuoteCalc, EachPieceIsPricedByTheFirstMaterialsRowOfItsMaterialAndPlan) {
  // Plans 1 to 12 are MDF and plan 13 is ROVERE, so only the ROVERE piece can match row 6.
  for (std::int64_t plan = 1; plan <= 12; ++plan) AddPanel(50, "MDF", 2000, 1000, plan);
  AddPanel(60, "ROVERE", 2000, 1000, 13);
  const struct {
    std::int64_t plan;
    const char* material;
    const char* price;  // the row that prices it, by its price
  } pieces[] = {{1, "MDF", "1,00"},  {11, "MDF", "2,00"}, {2, "MDF", "3,00"},   {3, "MDF", "3,00"},
                {4, "MDF", "4,00"},  {5, "MDF", "7,00"},  {13, "ROVERE", "5,00"}, {12, "MDF", "7,00"}};
  std::int64_t id = 0;
  for (const auto& p : pieces) {
    ++id;
    AddPiece(id, "P" + std::to_string(id), p.material, 1000, 1000, 1, p.plan);
  }
  OpenQuote();
  // The rows as a person may have typed them.
  const std::vector<std::vector<std::string>> rows = {
      {"MDF", "-1-", "1"},       {"mdf ", "-11-", "2"}, {"MDF", "x-2-3-", "3"}, {"MDF", "-2-", "9"},
      {" MDF", "-4--", "4"},     {"ROVERE", "-1-13-", "5"}, {"MDF", "-5", "6"},  {"", "-12-", "7"},
      {"MDF", "-12-", "8"}};
  // Empties every materials row that opening filled, so only the typed rows below can match.
  for (int r = 1; r < Mat().RowCount(); ++r) Mat().SetRowTexts(r, {});
  for (std::size_t r = 0; r < rows.size(); ++r) {
    Mat().SetCell(quote_mat::kMat, static_cast<int>(r) + 1, rows[r][0]);
    Mat().SetCell(quote_mat::kPlans, static_cast<int>(r) + 1, rows[r][1]);
    Mat().SetCell(quote_mat::kPrice, static_cast<int>(r) + 1, rows[r][2]);
  }
  CalcQuote();
  id = 0;
  for (const auto& p : pieces) {
    const std::string code = std::to_string(++id);
    SCOPED_TRACE(code);
    EXPECT_EQ(Cell(code, gPrezzo.Col.Price), p.price);
    // The description must come from the same row that FindQuoteMaterialRow picks, blank-material
    // rows included.
    const int row = FindQuoteMaterialRow(p.material, "-" + std::to_string(p.plan) + "-");
    EXPECT_EQ(Cell(code, gPrezzo.Col.MatDesc), Mat().Cell(quote_mat::kRef, row));
  }
}

TEST_F(QuoteCalc, CalcolaUsesAPriceEditedInTheMaterialsGrid) {
  SetTableRows({MatRow("MDF", "2.000", "1.000", "10")});
  AddPanel(50, "MDF", 2000, 1000, 1);
  AddPiece(1, "Anta", "MDF", 1000, 1000, 2, 1);
  OpenQuote();
  CalcQuote();
  EXPECT_EQ(Cell("1", gPrezzo.Col.Price), "10,00");
  Mat().SetCell(quote_mat::kPrice, 1, "12,5");
  // The edited "12,5" is read as 12,50, and 2 pieces give 25,00.
  RecalcQuote();
  EXPECT_EQ(Cell("1", gPrezzo.Col.Price), "12,50");
  EXPECT_EQ(Cell("1", gPrezzo.Col.Amount), "25,00");
}

TEST_F(QuoteCalc, APieceWithoutAMaterialsRowCostsNothingAndABadPriceIsReportedOnce) {
  SetTableRows({MatRow("MDF", "2.000", "1.000", "10")});
  AddPanel(50, "MDF", 2000, 1000, 1);
  AddPiece(1, "Anta", "MDF", 1000, 1000, 1, 1);
  // Plan 7 has no panel and so no materials row; its piece gets 0,00.
  AddPiece(2, "Altro", "MDF", 1000, 1000, 1, 7);  // a plan without a panel row
  OpenQuote();
  // A price that is not a number leaves piece 1 at 0,00 too, and only one error is shown.
  Mat().SetCell(quote_mat::kPrice, 1, "dieci");
  CalcQuote();
  EXPECT_EQ(Cell("2", gPrezzo.Col.Price), "0,00");
  EXPECT_EQ(Cell("1", gPrezzo.Col.Price), "0,00");
  EXPECT_EQ(test::ShownMessages(), (std::vector<std::string>{"ERRORE: Dati numerici errati"}));
}

// A quantity typed beyond what a whole number holds: one error names the
// cell, and the calculation writes nothing (no amounts out of range).
TEST_F(QuoteCalc, AQuantityBeyondTheWholeNumbersIsReportedAndNothingIsWritten) {
  SetTableRows({MatRow("MDF", "2.000", "1.000", "10")});
  AddPanel(50, "MDF", 2000, 1000, 1);
  AddPiece(1, "Anta", "MDF", 1000, 1000, 2, 1);
  AddPiece(2, "Fianco", "MDF", 1000, 500, 1, 1);
  OpenQuote();
  // All three values lie outside a 64-bit integer; the last is one past its largest value.
  for (const char* quantity : {"1e300", "-1e300", "9223372036854775808"}) {
    SCOPED_TRACE(quantity);
    // A first calculation fills the grid, so the snapshot below holds priced rows to compare
    // against.
    CalcQuote();
    const int row = RowOf("2");
    Pez().SetCell(gPrezzo.Col.Qty, row, quantity);
    Cost().OtherCosts[0].Price = "7,5";
    std::vector<std::vector<std::string>> before;
    for (int r = 0; r < Pez().RowCount(); ++r) before.push_back(Pez().RowTexts(r));
    const std::string totalBefore = gPrezzo.QuoteTotalText;
    ui::Scripted().Clear();
    CalcQuote();
    EXPECT_EQ(test::ShownMessages(), (std::vector<std::string>{"ERRORE: Dati numerici errati: riga " +
                                                               std::to_string(row) + ", colonna \"Numero\" = \"" +
                                                               quantity + "\""}));
    for (int r = 0; r < Pez().RowCount(); ++r) EXPECT_EQ(Pez().RowTexts(r), before[static_cast<std::size_t>(r)]) << r;
    EXPECT_EQ(gPrezzo.QuoteTotalText, totalBefore);
    EXPECT_EQ(Cost().OtherCosts[0].Price, "7,5") << "the boxes are left alone too";
    // Refills the piece rows so the bad quantity does not carry into the next case.
    FillQuotePieces(false);
  }
  // The largest quantities that fit are priced; their count is no integer sum.
  Pez().SetCell(gPrezzo.Col.Qty, RowOf("1"), "9000000000000000000");
  Pez().SetCell(gPrezzo.Col.Qty, RowOf("2"), "9000000000000000000");
  ui::Scripted().Clear();
  CalcQuote();
  EXPECT_TRUE(test::ShownMessages().empty());
  EXPECT_EQ(gPrezzo.QuotePiecesText, FormatNum(0, false, 1.8e19));
}

TEST_F(QuoteCalc, ACommonSecondUnitNamesTheColumnsAndDifferentUnitsLeaveThemBare) {
  // "kg" and "KG " count as one unit, case and blanks aside, so the columns are named after "kg".
  SetTableRows({MatRow("MDF", "2.000", "1.000", "10", "kg", "12,5"), MatRow("LAM", "2.000", "1.000", "10", "KG ")});
  AddPanel(50, "MDF", 2000, 1000, 1);
  AddPanel(51, "LAM", 2000, 1000, 2);
  AddPiece(1, "Anta", "MDF", 1000, 1000, 1, 1);
  AddPiece(2, "Fianco", "LAM", 1000, 1000, 1, 2);
  OpenQuote();
  CalcQuote();
  EXPECT_EQ(gPrezzo.DocHdrUnit2, "kg");
  EXPECT_EQ(gPrezzo.QuoteUnit2Format, gSysParams.Qty2Format);
  EXPECT_EQ(Pez().Cell(gPrezzo.Col.Qty2U, 0), "Qt\xE0 U kg");
  EXPECT_EQ(Pez().Cell(gPrezzo.Col.PriceMp2, 0), "Prezzo MP/kg");

  // A different second unit on the other row makes the units differ, so the header is left bare
  // and the weight format is used.
  Mat().SetCell(quote_mat::kUnit2, 2, "mc");
  RecalcQuote();
  EXPECT_EQ(gPrezzo.DocHdrUnit2, "");
  EXPECT_EQ(gPrezzo.QuoteUnit2Format, gSysParams.WeightFormat);
  EXPECT_EQ(Pez().Cell(gPrezzo.Col.Qty2T, 0), "Qt\xE0 T");
}

TEST_F(QuoteCalc, TheMaterialsGridGrowsPastItsLargestSizeInsteadOfLosingPanels) {
  SetTableRows({MatRow("MDF", "2.000", "1.000", "10")});
  // More panels than the 10000 rows the grid opens with, and grouping is off, so each panel needs
  // its own row.
  const int panels = 10050;
  for (int i = 1; i <= panels; ++i) AddPanel(i, "MDF", 2000, 1000, i);
  Cost().CheckBox_RgMt = false;
  SetQuoteGridHeaders();
  EXPECT_EQ(Mat().RowCount(), 10000);
  FillQuoteMaterials();
  EXPECT_GT(Mat().RowCount(), panels);
  EXPECT_EQ(Mat().Cell(quote_mat::kPlans, 1), "-1-");
  EXPECT_EQ(Mat().Cell(quote_mat::kPlans, panels), "-" + std::to_string(panels) + "-");
}

}  // namespace
}  // namespace talvem
