// The totals panel of the quote, the derived columns of the pieces grid and
// the grouping of like rows.
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "materials/TgPrezzo.h"

namespace talvem {

namespace {

// Works out the quote's totals panel from the priced pieces, the VAT and a discount. It fills the
// derived per-row columns of the pieces grid and merges pieces rows that are alike. The two
// discount exits reformat the box just left, clear the other box so that CalcQuoteTotals derives
// it, and bring back the earlier discount when a percentage falls outside 0 to 100. GroupQuoteRows
// merges only when grouping of pieces is ticked. It then recalculates the derived columns when
// rows moved or no calculation came just before.
constexpr TNumFormatCode kPctCode = 14;

TNumFormatCode PriceCode() { return gSysParams.PriceFormat; }

}  // namespace

// With firstCall the calculation's texts are copied into the boxes first. VAT 22% included on 122
// gives 100 taxable and 22 tax. VAT not included on 100 gives 22 tax and a total box of 122. The
// discount is then taken from the total including VAT.
void CalcQuoteTotals(bool firstCall) {
  TgPrezzoState& s = gPrezzo;
  TCostControls& k = s.Cost;
  // The figures of the pieces priced: those produced, not those ordered.
  if (firstCall) {
    k.Edit_Pez = s.QuotePiecesText;
    k.Edit_Prv = s.QuoteTotalText;
    k.Edit_Kg = s.QuoteWeightText;
    k.Edit_Mc = s.QuoteVolumeText;
    k.Edit_Mq = s.QuoteAreaText;
  }
  double total = ParseNumQuiet(k.Edit_Prv, PriceCode());
  if (k.CheckBox_Iva) {
    const double v = ParseNumQuiet(k.Edit_Iva, kPctCode) / 100;
    double taxable = 0;
    double tax = 0;
    if (k.CheckBox_IvaCompr) {
      taxable = SafeDiv(total, 1 + v);
      tax = total - taxable;
    } else {
      // The total box already holds the VAT after the first totals of a
      // calculation: a later entry starts again from the taxable amount, so
      // the VAT is added once.
      if (!firstCall && !IsBlank(k.Edit_Imp)) total = ParseNumQuiet(k.Edit_Imp, PriceCode());
      tax = total * v;
      k.Edit_Prv = FormatNum(PriceCode(), false, total + tax);
      taxable = total;
      total += tax;
    }
    // The taxable amount and the tax are formatted with true as FormatNum's second argument, while
    // the total box uses false.
    k.Edit_Imp = FormatNum(PriceCode(), true, taxable);
    k.Edit_Tax = FormatNum(PriceCode(), true, tax);
  } else {
    k.Edit_Imp.clear();
    k.Edit_Tax.clear();
  }
  double discount = 0;
  // A percentage takes precedence over an amount. 10% of 122 gives 12.2 and a net of 109.8. With
  // only an amount of 12.2 the percentage shown comes out as 10.
  if (!k.Edit_ScP.empty()) {
    discount = total * ParseNumQuiet(k.Edit_ScP, kPctCode) / 100;
    k.Edit_ScV = FormatNum(PriceCode(), true, discount);
  } else {
    discount = ParseNumQuiet(k.Edit_ScV, PriceCode());
    k.Edit_ScP = FormatNum(kPctCode, true, SafeDiv(discount * 100, total));
  }
  k.Edit_Ntt = FormatNum(PriceCode(), false, total - discount);
}

namespace {

// A discount takes from 0 to 100% of the total. One outside is refused with
// a message, and the discount given before stands: its other box still
// holds it.
bool DiscountPctAccepted(double pct) {
  if (pct >= 0 && pct <= 100) return true;
  ShowErrorTr("Lo sconto deve essere compreso fra 0 e 100%");
  return false;
}

}  // namespace

void QuoteDiscountPctExit() {
  TCostControls& k = gPrezzo.Cost;
  k.Edit_ScP = ReformatNumTextQuoted(k.Edit_ScP, kPctCode);
  if (!DiscountPctAccepted(ParseNumQuiet(k.Edit_ScP, kPctCode))) {
    // The percentage is cleared, so the totals recompute it from the amount box, which still holds
    // the earlier discount.
    k.Edit_ScP.clear();
    CalcQuoteTotals(false);
    return;
  }
  // The amount is cleared so that the accepted percentage drives it.
  k.Edit_ScV.clear();
  CalcQuoteTotals(false);
}

void QuoteDiscountExit() {
  TCostControls& k = gPrezzo.Cost;
  const std::string before = k.Edit_ScP;
  k.Edit_ScV = ReformatNumTextQuoted(k.Edit_ScV, PriceCode());
  // The percentage is cleared so the totals derive it from the amount just entered.
  k.Edit_ScP.clear();
  CalcQuoteTotals(false);
  if (DiscountPctAccepted(ParseNumQuiet(k.Edit_ScP, kPctCode))) return;
  // An amount of 150 on a total of 100 gives 150% and is refused. The earlier percentage, or 0 if
  // it was blank, is brought back and recomputes the amount.
  k.Edit_ScP = IsBlank(before) ? FormatNum(kPctCode, true, 0) : before;
  CalcQuoteTotals(false);
}

// Only rows with a code are filled, up to the last row with one. In panel mode, with u = 1000, l
// 2000, w 1000, factor 1.5 and 4 pieces, this gives a unit area of 2, a total area of 8, a unit
// quantity of 3 and a total of 12. Unparsable cells are collected and reported once.
void CalcQuoteDerivedColumns() {
  const TgPrezzoState& s = gPrezzo;
  const TQuoteColumns& c = s.Col;
  GridData& pez = gPrezzo.StringGrid_Pez;
  const bool bar = gGlobal.LinearMode;
  const TNumFormatCode dimCode = static_cast<TNumFormatCode>(gUnits.DimFormat);
  const TNumFormatCode areaCode = GetAreaFormatCode();
  const TNumFormatCode qtyCode = s.QuoteUnit2Format;
  const double u = GetUnitsPerMetre();
  bool bad = false;
  const int last = GetGridLastFilledRow(pez, c.Code);
  // The cells are written without a notice each: the grid is told once at
  // the end.
  for (int r = 1; r <= last; ++r) {
    if (pez.Cell(c.Code, r).empty()) continue;
    const double l = ParseNumFlag(pez.Cell(c.First, r), bad, dimCode);
    const double w = bar ? 1 : ParseNumFlag(pez.Cell(c.Second, r), bad, dimCode);
    const double n = static_cast<double>(ParseIntFlag(pez.Cell(c.Qty, r), bad));
    const double factor = ParseNumFlag(pez.Cell(c.Factor, r), bad, 26);
    const double unitPrice = ParseNumFlag(pez.Cell(c.Price, r), bad, PriceCode());

    // In linear mode w is 1 and the area is just the length divided by u.
    double a = bar ? SafeDiv(l, u) : SafeDiv(l, u) * SafeDiv(w, u);
    double q = a * factor;
    pez.CellRef(c.AreaU, r) = RoundAndFormatNum(a, true, areaCode);
    double areaRow = a * n;
    pez.CellRef(c.AreaT, r) = RoundAndFormatNum(areaRow, true, areaCode);
    pez.CellRef(c.Qty2U, r) = RoundAndFormatNum(q, true, qtyCode);
    double qtyRow = q * n;
    pez.CellRef(c.Qty2T, r) = RoundAndFormatNum(qtyRow, true, qtyCode);
    pez.CellRef(c.PricePfArea, r) = FormatNum(PriceCode(), true, SafeDiv(unitPrice, a));
    pez.CellRef(c.PricePf2, r) = FormatNum(PriceCode(), true, SafeDiv(unitPrice, q));

    const double rawPrice = ParseNumFlag(pez.Cell(c.PriceMpArea, r), bad, PriceCode());
    const double amount = ParseNumFlag(pez.Cell(c.Amount, r), bad, PriceCode());
    double rawUnit = a * rawPrice;
    pez.CellRef(c.PuMp, r) = RoundAndFormatNum(rawUnit, true, PriceCode());
    // The unit price minus the material part a × price per area.
    pez.CellRef(c.PuL, r) = FormatNum(PriceCode(), true, unitPrice - rawUnit);
    double rawAmount = a * n * rawPrice;
    pez.CellRef(c.ImpMp, r) = RoundAndFormatNum(rawAmount, true, PriceCode());
    pez.CellRef(c.ImpL, r) = FormatNum(PriceCode(), true, amount - rawAmount);
  }
  ReportBadNumbers(bad);
  pez.Changed();
}

void GroupQuoteRows(bool calculated) {
  TgPrezzoState& s = gPrezzo;
  s.QuoteGroupPieces = s.Cost.CheckBox_RgPz;
  bool merged = false;
  if (s.QuoteGroupPieces) {
    const TQuoteColumns& c = s.Col;
    GridData& pez = s.StringGrid_Pez;
    // The second dimension is compared only in panel mode.
    std::vector<int> compared = {c.Mat, c.First, c.Price, c.MatDesc, c.MatSize, c.Factor};
    if (!gGlobal.LinearMode) compared.push_back(c.Second);
    const int last = GetGridLastFilledRow(pez, c.Code);
    // Each later row that matches every compared column is folded into row i. Quantities and
    // amounts are added, plans appended, and refs appended after a "-". A ref already contained in
    // row i is not appended, so "A" with "B" gives "A-B" but a second "A" leaves it unchanged. The
    // folded row's code is blanked.
    for (int i = 1; i < last; ++i) {
      if (pez.Cell(c.Code, i).empty()) continue;
      std::string plans = pez.Cell(c.Plan, i);
      for (int j = i + 1; j <= last; ++j) {
        if (pez.Cell(c.Code, j).empty()) continue;
        bool alike = true;
        for (int col : compared) alike = alike && pez.Cell(col, i) == pez.Cell(col, j);
        if (!alike) continue;
        pez.SetCell(c.Qty, i, FormatInt(ParseIntQuiet(pez.Cell(c.Qty, i)) + ParseIntQuiet(pez.Cell(c.Qty, j))));
        plans += pez.Cell(c.Plan, j);
        pez.SetCell(c.Amount, i, AddNumTexts(pez.Cell(c.Amount, i), pez.Cell(c.Amount, j), PriceCode()));
        pez.SetCell(c.Code, j, "");
        const std::string& refJ = pez.Cell(c.Ref, j);
        if (pez.Cell(c.Ref, i).find(refJ) == std::string::npos)
          pez.SetCell(c.Ref, i, pez.Cell(c.Ref, i) + "-" + refJ);
        merged = true;
      }
      // Doubled "-" left by appended plans is collapsed to one.
      pez.SetCell(c.Plan, i, ReplaceRepeatedly(plans, "--", "-"));
    }
    if (merged) {
      // Merged rows leave; the total row follows the last remaining row.
      int next = 1;
      int totalRow = s.QuoteTotalRow;
      for (int j = 1; j < pez.RowCount(); ++j) {
        const bool keep = !pez.Cell(c.Code, j).empty() || j == s.QuoteTotalRow;
        if (keep) {
          if (j == s.QuoteTotalRow) totalRow = next;
          if (j != next) {
            for (int col = 0; col < pez.ColCount(); ++col) {
              pez.CellRef(col, next) = pez.Cell(col, j);
              pez.CellRef(col, j).clear();
            }
          }
          ++next;
        } else {
          for (int col = 0; col < pez.ColCount(); ++col) pez.CellRef(col, j).clear();
        }
      }
      s.QuoteTotalRow = totalRow;
      pez.Changed();
    }
  }
  // A calculation has just made them for the rows as they stand.
  if (merged || !calculated) CalcQuoteDerivedColumns();
}

}  // namespace talvem
