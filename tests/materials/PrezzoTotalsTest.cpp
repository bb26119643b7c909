/*
 * Tests the quote window's money and size figures: VAT, discount and net price worked out from the
 * total box, the exit handlers of the two discount boxes, the first totals taken from the
 * calculation, the derived per-piece columns and the merging of like rows. Every test works on the
 * global quote state in gPrezzo and its Cost controls, reset by the QuotePlan fixture. Tests write
 * cells at the column indices held in gPrezzo.Col, call one calculation step and compare the
 * formatted strings it leaves in the boxes or in the pieces grid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgLibrer_Messages.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "materials/PrezzoTestSupport.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

class QuoteTotals : public test::QuotePlan {
 protected:
  void SetUp() override {
    QuotePlan::SetUp();
    // The headers are laid out before any test writes rows into the pieces grid. Tests that open a
    // full quote lay them out again, through OpenQuote or directly.
    SetQuoteGridHeaders();
  }
};

TEST_F(QuoteTotals, VatDiscountAndNetFromTheTotal) {
  // The inputs come first, then the contents expected in each output box after the calculation.
  struct Case {
    const char* name;
    std::string total;
    bool vat, included;
    std::string discountPct, discount;
    std::string taxable, tax, totalBox, discountPctBox, discountBox, net;
  };
  // IVA compresa: a total of 122 that includes 22 % VAT gives a taxable 122 / 1,22 = 100,00 and a
  // tax of 22,00, and the total box keeps its typed text. IVA aggiunta: the VAT is added to 100,
  // so the box is rewritten as 122,00. sconto 50: 50 of 200 shows as 25 % and leaves a net of
  // 150,00. With no total, a discount of 50 leaves a net of -50,00 and no percentage.
  const Case cases[] = {
      {"IVA compresa", "122", true, true, "", "", "100,00", "22,00", "122", "", "", "122,00"},
      {"IVA aggiunta", "100", true, false, "", "", "100,00", "22,00", "122,00", "", "", "122,00"},
      {"sconto 10 %", "200", false, false, "10", "", "", "", "200", "10", "20,00", "180,00"},
      {"sconto 50", "200", false, false, "", "50", "", "", "200", "25", "50", "150,00"},
      {"nessun totale", "", false, false, "", "50", "", "", "", "", "50", "-50,00"},
  };
  // The cases share one set of controls and never reset the taxable and tax boxes. The empty
  // expectations in the cases without VAT show that the calculation clears them after a case with
  // VAT.
  for (const Case& c : cases) {
    TCostControls& k = Cost();
    k.CheckBox_Iva = c.vat;
    k.CheckBox_IvaCompr = c.included;
    k.Edit_Iva = "22";
    k.Edit_Prv = c.total;
    k.Edit_ScP = c.discountPct;
    k.Edit_ScV = c.discount;
    // With false the figures come from the boxes as set here. The tests that pass true seed the
    // Quote...Text values of gPrezzo instead.
    CalcQuoteTotals(false);
    EXPECT_EQ(k.Edit_Imp, c.taxable) << c.name;
    EXPECT_EQ(k.Edit_Tax, c.tax) << c.name;
    EXPECT_EQ(k.Edit_Prv, c.totalBox) << c.name;
    EXPECT_EQ(k.Edit_ScP, c.discountPctBox) << c.name;
    EXPECT_EQ(k.Edit_ScV, c.discountBox) << c.name;
    EXPECT_EQ(k.Edit_Ntt, c.net) << c.name;
  }
}

// The percent box's exit works the amount out again as 10 % of 200 = 20,00 and overwrites the 80
// typed before. Then the amount box's exit turns 50 into 25 % and a net of 150,00.
TEST_F(QuoteTotals, TheDiscountBoxFilledLastDecides) {
  TCostControls& k = Cost();
  k.Edit_Prv = "200";
  k.Edit_ScP = "10";
  k.Edit_ScV = "80";
  QuoteDiscountPctExit();
  EXPECT_EQ(k.Edit_ScV, "20,00");
  EXPECT_EQ(k.Edit_Ntt, "180,00");
  k.Edit_ScV = "50";
  QuoteDiscountExit();
  EXPECT_EQ(k.Edit_ScV, "50,00");
  EXPECT_EQ(k.Edit_ScP, "25");
  EXPECT_EQ(k.Edit_Ntt, "150,00");
}

// With VAT added, 100 + 22 % gives a total of 122,00. Each 10 % entry takes 12,20 off, for 109,80.
// The loop checks that after three entries the taxable is still 100,00 and the total still 122,00,
// so the tax is not applied again to the total that already holds it.
TEST_F(QuoteTotals, RepeatedDiscountEntriesAddTheVatOnce) {
  TCostControls& k = Cost();
  k.CheckBox_Iva = true;
  k.Edit_Iva = "22";
  gPrezzo.QuoteTotalText = "100,00";
  gPrezzo.QuotePiecesText = "3";
  CalcQuoteTotals(true);
  EXPECT_EQ(k.Edit_Prv, "122,00");
  for (int entry = 0; entry < 3; ++entry) {
    k.Edit_ScP = "10";
    QuoteDiscountPctExit();
    EXPECT_EQ(k.Edit_Imp, "100,00") << entry;
    EXPECT_EQ(k.Edit_Tax, "22,00") << entry;
    EXPECT_EQ(k.Edit_Prv, "122,00") << entry;
    EXPECT_EQ(k.Edit_ScV, "12,20") << entry;
    EXPECT_EQ(k.Edit_Ntt, "109,80") << entry;
  }
}

// With true, the pieces, total, area and weight boxes take the quote's texts as they are. The
// empty volume text stays empty. With no discount the net equals the total, and the order's own
// area plays no part.
TEST_F(QuoteTotals, TheFirstTotalsTakeTheCalculation) {
  gPrezzo.QuoteTotalText = "1.234,50";
  gPrezzo.QuotePiecesText = "12";
  gPrezzo.QuoteAreaText = "2,500";
  gPrezzo.QuoteWeightText = "12,5";
  gPrezzo.QuoteVolumeText = "";
  gGrids.Totals.OrderTotalArea = 4700000;  // the order: not what the quote prices
  CalcQuoteTotals(true);
  const TCostControls& k = Cost();
  EXPECT_EQ(k.Edit_Pez, "12");
  EXPECT_EQ(k.Edit_Prv, "1.234,50");
  EXPECT_EQ(k.Edit_Kg, "12,5");
  EXPECT_EQ(k.Edit_Mc, "");
  EXPECT_EQ(k.Edit_Mq, "2,500");
  EXPECT_EQ(k.Edit_Ntt, "1.234,50");
}

// A piece of the order that was not produced (here 2,2 m2 more in the order's
// totals) counts in no figure of the quote: area, weight and pieces are those
// of the pieces produced, at the sizes of the pieces grid.
TEST_F(QuoteTotals, TheAreaAndWeightAreThoseOfThePiecesProduced) {
  // The factor is 12 with unit Kg. Four produced pieces of 1000 x 500 make 4 x 0,5 = 2 m2 and 2 x
  // 12 = 24 kg. The order totals below (4,2 m2 and 50,4 kg) give different figures, so they must
  // not be the ones shown.
  SetTableRows({MatRow("MDF", "2.000", "1.000", "10", "Kg", "12")});
  AddPanel(50, "MDF", 2000, 1000, 1);
  AddPiece(1, "Anta", "MDF", 1000, 500, 4, 1);
  gGrids.Totals.OrderTotalArea = 4200000;
  gGrids.Totals.OrderTotalWeight = 50.4;
  gGrids.Totals.OrderTotalVolume = 0;
  OpenQuote();
  CalcQuote();
  const TCostControls& k = Cost();
  EXPECT_EQ(k.Edit_Pez, "4");
  EXPECT_EQ(k.Edit_Mq, "2,000");
  // The expected weight goes through FormatNum with the second-quantity format, so the check
  // follows that format's decimals.
  EXPECT_EQ(k.Edit_Kg, FormatNum(gSysParams.Qty2Format, true, 24));
}

// A discount outside 0 to 100 % is refused with a message, from either box;
// the discount given before stands.
TEST_F(QuoteTotals, ADiscountOutsideNoneToAllIsRefused) {
  const std::string refused = "ERRORE: Lo sconto deve essere compreso fra 0 e 100%";
  const struct {
    const char* name;
    bool pctBox;
    const char* typed;
    bool accepted;
  } cases[] = {
      {"150 %", true, "150", false},      {"-5 %", true, "-5", false}, {"100 %", true, "100", true},
      {"250 of 200", false, "250", false}, {"-1", false, "-1", false}, {"200 of 200", false, "200", true},
  };
  // Each case first sets a 10 % discount on 200 as a known prior state: 20,00 off and a net of
  // 180,00. The ASSERT stops the case if that state was not reached.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Scripted().Clear();
    gMessages.HasLastError = false;  // the same error again, not a repeat
    TCostControls& k = Cost();
    k.Edit_Prv = "200";
    k.Edit_ScP = "10";
    k.Edit_ScV = "";
    QuoteDiscountPctExit();
    ASSERT_EQ(k.Edit_Ntt, "180,00");
    (c.pctBox ? k.Edit_ScP : k.Edit_ScV) = c.typed;
    if (c.pctBox)
      QuoteDiscountPctExit();
    else
      QuoteDiscountExit();
    const auto shown = ui::Scripted().Texts(ui::Shown::kMessage);
    // 100 %, or an amount of 200 out of 200, is the edge that is still accepted: no message and a
    // net of 0,00.
    if (c.accepted) {
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(k.Edit_Ntt, "0,00");
      continue;
    }
    // A refused entry shows the message exactly once, and both boxes and the net go back to the 10
    // % values.
    EXPECT_EQ(shown, std::vector<std::string>{refused});
    EXPECT_EQ(k.Edit_ScP, "10");
    EXPECT_EQ(k.Edit_ScV, "20,00");
    EXPECT_EQ(k.Edit_Ntt, "180,00");
  }
}

// One piece row as a calculation leaves it, in panel mode.
void PutPieceRow(int row, const std::string& code, const std::string& ref, const std::string& plan) {
  // The row stands for 4 pieces of 1000 x 500 at 20,00 each, for an amount of 80,00, with a
  // material price of 10,00 per area unit and a factor of 12,5. The derived-column tests trace
  // their expectations from these values.
  const TQuoteColumns& c = gPrezzo.Col;
  GridData& pez = gPrezzo.StringGrid_Pez;
  pez.SetCell(c.Code, row, code);
  pez.SetCell(c.Ref, row, ref);
  pez.SetCell(c.Mat, row, "MDF");
  pez.SetCell(c.Qty, row, "4");
  pez.SetCell(c.First, row, "1.000");
  pez.SetCell(c.Second, row, "500");
  pez.SetCell(c.Price, row, "20,00");
  pez.SetCell(c.Amount, row, "80,00");
  pez.SetCell(c.Plan, row, plan);
  pez.SetCell(c.PriceMpArea, row, "10,00");
  pez.SetCell(c.MatDesc, row, "Stock");
  pez.SetCell(c.MatSize, row, "2.000x1.000");
  pez.SetCell(c.Factor, row, "12,5");
}

TEST_F(QuoteTotals, DerivedColumnsSplitThePriceIntoMaterialAndProcessing) {
  PutPieceRow(1, "1", "A", "-1-");
  gPrezzo.QuoteUnit2Format = gSysParams.Qty2Format;
  // Traced: the unit area is 0,5 and the total area 2,0. The second quantity is 0,5 x 12,5 = 6,25,
  // times 4 = 25. The price per area is 80 / 2 = 40,00 and the price per second unit 80 / 25 =
  // 3,20. The material share of the unit price is 5,00, leaving 20 - 5 = 15,00 for processing. The
  // amounts are 4 x 5 = 20,00 and 80 - 20 = 60,00.
  CalcQuoteDerivedColumns();
  const TQuoteColumns& c = gPrezzo.Col;
  auto cell = [&c](int col) { return gPrezzo.StringGrid_Pez.Cell(col, 1); };
  EXPECT_EQ(cell(c.AreaU), "0,500");  // the area code gives three decimals
  EXPECT_EQ(cell(c.AreaT), "2,000");
  EXPECT_EQ(cell(c.Qty2U), "6,25");
  EXPECT_EQ(cell(c.Qty2T), "25");
  EXPECT_EQ(cell(c.PricePfArea), "40,00");
  EXPECT_EQ(cell(c.PricePf2), "3,20");
  EXPECT_EQ(cell(c.PuMp), "5,00");   // 0,5 x 10
  EXPECT_EQ(cell(c.PuL), "15,00");
  EXPECT_EQ(cell(c.ImpMp), "20,00");
  EXPECT_EQ(cell(c.ImpL), "60,00");
}

TEST_F(QuoteTotals, DerivedColumnsDoNotDependOnTheDecimalsOfTheMeasures) {
  // With one decimal on measures the sizes read "1.000,0" and "500,0". The area and the price per
  // area still match the whole-millimetre case, so reading the sizes does not depend on the
  // display decimals.
  SetDecimals(1);
  PutPieceRow(1, "1", "A", "-1-");
  gPrezzo.StringGrid_Pez.SetCell(gPrezzo.Col.First, 1, "1.000,0");
  gPrezzo.StringGrid_Pez.SetCell(gPrezzo.Col.Second, 1, "500,0");
  gPrezzo.QuoteUnit2Format = gSysParams.Qty2Format;
  CalcQuoteDerivedColumns();
  EXPECT_EQ(gPrezzo.StringGrid_Pez.Cell(gPrezzo.Col.AreaU, 1), "0,500");
  EXPECT_EQ(gPrezzo.StringGrid_Pez.Cell(gPrezzo.Col.PricePfArea, 1), "40,00");
}

// Rows 1 and 2 differ only in code, reference and plan, so they merge. The references are joined
// with "-", the quantities and amounts are summed (4 + 4 and 80 + 80) and the plans join as
// "-1-2-". Row 3 has another price, stays apart and moves up to row 2. The total row moves from
// row 4 to row 3 with its figures unchanged, QuoteTotalRow follows it, and row 4 is left empty.
TEST_F(QuoteTotals, LikeRowsMergeAndTheTotalRowMovesUpUnchanged) {
  PutPieceRow(1, "1", "A", "-1-");
  PutPieceRow(2, "2", "B", "-2-");
  PutPieceRow(3, "3", "C", "-3-");
  gPrezzo.StringGrid_Pez.SetCell(gPrezzo.Col.Price, 3, "21,00");  // not alike
  GridData& pez = gPrezzo.StringGrid_Pez;
  const TQuoteColumns& c = gPrezzo.Col;
  pez.SetCell(c.Ref, 4, "T O T A L E");
  pez.SetCell(c.Qty, 4, "12");
  pez.SetCell(c.Amount, 4, "240,00");
  gPrezzo.QuoteTotalRow = 4;
  Cost().CheckBox_RgPz = true;
  // Grouping reads the checkbox into QuoteGroupPieces, which is checked in both directions here
  // and in the next test.
  GroupQuoteRows();
  EXPECT_TRUE(gPrezzo.QuoteGroupPieces);
  EXPECT_EQ(pez.Cell(c.Code, 1), "1");
  EXPECT_EQ(pez.Cell(c.Ref, 1), "A-B");
  EXPECT_EQ(pez.Cell(c.Qty, 1), "8");
  EXPECT_EQ(pez.Cell(c.Amount, 1), "160,00");
  EXPECT_EQ(pez.Cell(c.Plan, 1), "-1-2-");
  EXPECT_EQ(pez.Cell(c.AreaT, 1), "4,000");  // derived columns of the merged row
  EXPECT_EQ(pez.Cell(c.Code, 2), "3");
  EXPECT_EQ(pez.Cell(c.Ref, 3), "T O T A L E");
  EXPECT_EQ(pez.Cell(c.Qty, 3), "12");
  EXPECT_EQ(pez.Cell(c.Amount, 3), "240,00");
  EXPECT_EQ(gPrezzo.QuoteTotalRow, 3);
  EXPECT_TRUE(pez.Cell(c.Ref, 4).empty());
}

TEST_F(QuoteTotals, WithGroupingOffRowsStayApart) {
  PutPieceRow(1, "1", "A", "-1-");
  PutPieceRow(2, "2", "B", "-2-");
  Cost().CheckBox_RgPz = false;
  GroupQuoteRows();
  EXPECT_FALSE(gPrezzo.QuoteGroupPieces);
  EXPECT_EQ(gPrezzo.StringGrid_Pez.Cell(0, 2), "2");
  // Without merging, the derived columns are still filled on every row, as the unit area of row 2
  // shows.
  EXPECT_EQ(gPrezzo.StringGrid_Pez.Cell(gPrezzo.Col.AreaU, 2), "0,500");
}

// These rows have no material or sizes. Rows with the same price still merge, and their amounts
// add up to 10 + 10.
TEST_F(QuoteTotals, OtherCostRowsWithTheSamePriceMergeLikePieces) {
  GridData& pez = gPrezzo.StringGrid_Pez;
  const TQuoteColumns& c = gPrezzo.Col;
  for (int r = 1; r <= 2; ++r) {
    pez.SetCell(c.Code, r, "c" + std::to_string(r));
    pez.SetCell(c.Ref, r, r == 1 ? "Trasporto" : "Imballo");
    pez.SetCell(c.Qty, r, "1");
    pez.SetCell(c.Price, r, "10,00");
    pez.SetCell(c.Amount, r, "10,00");
  }
  Cost().CheckBox_RgPz = true;
  GroupQuoteRows();
  EXPECT_EQ(pez.Cell(c.Ref, 1), "Trasporto-Imballo");
  EXPECT_EQ(pez.Cell(c.Amount, 1), "20,00");
  EXPECT_TRUE(pez.Cell(c.Code, 2).empty());
}

// FillQuotePieces(false) leaves the grouping box as it was. After the headers,
// FillQuotePieces(true) with 300 placed pieces leaves it unticked.
TEST_F(QuoteTotals, ThreeHundredPlacedPiecesOpenWithGroupingUnticked) {
  SetTableRows({MatRow("MDF", "2.000", "1.000", "10")});
  for (int i = 1; i <= 300; ++i) AddPiece(i, "P", "MDF", 100, 100, 1, 1);
  Cost().CheckBox_RgPz = true;
  FillQuotePieces(false);
  EXPECT_TRUE(Cost().CheckBox_RgPz);
  SetQuoteGridHeaders();
  FillQuotePieces(true);
  EXPECT_FALSE(Cost().CheckBox_RgPz);
}

}  // namespace
}  // namespace talvem
