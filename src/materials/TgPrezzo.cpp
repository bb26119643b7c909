// The quote grids and the calculation of the unit prices and amounts.
#include "materials/TgPrezzo.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/TgElenchi.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgTabMat.h"

namespace talvem {

namespace {

// Format code used to parse every percentage box (mark-ups, VAT, waste).
constexpr TNumFormatCode kPctCode = 14;

// Both codes are read from the settings at each call, so a changed format applies to the next
// calculation.
TNumFormatCode PriceCode() { return gSysParams.PriceFormat; }
TNumFormatCode DimCode() { return static_cast<TNumFormatCode>(gUnits.DimFormat); }

// Key 7 gives "-7-"; the dashes on both sides keep "-1-" from matching inside a cell holding
// "-11-".
std::string PlanTag(std::int64_t planKey) { return "-" + std::to_string(planKey) + "-"; }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The grid grows by 100 rows whenever the row is at or past its end.
void EnsureRow(GridData& grid, int row) {
  // Example: row 30 in a 30-row grid makes the grid 130 rows.
  if (row >= grid.RowCount()) grid.SetRowCount(row + 100);
}

}  // namespace

// --- Grids

void SetQuoteColumns() {
  // Starts from the panel-mode defaults; in bar mode Second is made equal to First and every later
  // column moves one place left, so Count becomes 27.
  TQuoteColumns c;
  if (gGlobal.LinearMode) {
    c.Second = c.First;
    c.Unit = 5, c.Price = 6, c.Amount = 7, c.Unit2 = 8, c.Plan = 9, c.Vat = 10, c.Disc = 11;
    c.AreaU = 12, c.AreaT = 13, c.PriceMpArea = 14, c.PricePfArea = 15, c.Qty2U = 16, c.Qty2T = 17;
    c.PriceMp2 = 18, c.PricePf2 = 19, c.PuMp = 20, c.PuL = 21, c.ImpMp = 22, c.ImpL = 23;
    c.MatDesc = 24, c.MatSize = 25, c.Factor = 26, c.Count = 27;
  }
  gPrezzo.Col = c;
}

void SetQuoteGridHeaders() {
  // Column indices are set first, so every header below lands in the columns of the current mode.
  SetQuoteColumns();
  TgPrezzoState& s = gPrezzo;
  const TQuoteColumns& c = s.Col;
  const bool bar = gGlobal.LinearMode;
  s.QuoteTotalLabel = Translate("T O T A L E");

  GridData& pez = s.StringGrid_Pez;
  pez.SetColCount(c.Count);
  // Sized by the same count that FillQuotePieces checks, so a fill after this needs no growth.
  pez.SetRowCount(static_cast<int>(CountNodes(gListe.PlacedPieceList)) + 28);
  const std::string unit = GetAreaUnitName();
  auto head = [&pez](int col, const std::string& text) { pez.SetCell(col, 0, text); };
  head(c.Code, Translate("Cod."));
  head(c.Ref, Translate("Riferimento"));
  head(c.Mat, Translate("Materiale"));
  head(c.Qty, Translate("Numero"));
  head(c.First, GetFirstDimCaptionTr());
  // In bar mode Second is the first-size column, so writing it would replace that header.
  if (!bar) head(c.Second, GetSecondDimCaptionTr());
  head(c.Unit, Translate("UM"));
  head(c.Price, Translate("Prezzo U"));
  head(c.Amount, Translate("Importo"));
  head(c.Unit2, Translate("UM 2"));
  head(c.Plan, gColumns.PanelWordPlural);
  head(c.Vat, Translate("IVA"));
  head(c.Disc, Translate("Sc"));
  head(c.AreaU, Translate(bar ? "L U" : "LxH U") + " " + unit);
  head(c.AreaT, Translate(bar ? "L T" : "LxH T") + " " + unit);
  head(c.PriceMpArea, Translate("Prezzo MP/") + unit);
  head(c.PricePfArea, Translate("Prezzo PF/") + unit);
  head(c.Qty2U, Translate("Qt\xE0 U"));
  head(c.Qty2T, Translate("Qt\xE0 T"));
  head(c.PriceMp2, Translate("Prezzo MP"));
  head(c.PricePf2, Translate("Prezzo PF"));
  head(c.PuMp, Translate("P U MP"));
  head(c.PuL, Translate("P U L"));
  head(c.ImpMp, Translate("Imp.MP"));
  head(c.ImpL, Translate("Imp. L"));
  head(c.MatDesc, Translate("Descrizione Materiale"));
  head(c.MatSize, Translate("Dimensione ") + gColumns.PanelWord);
  head(c.Factor, Translate("Fattore"));

  GridData& mat = s.StringGrid_Mat;
  mat.SetColCount(quote_mat::kCount);
  // One row per used panel plus the header, kept between 30 and 10000: 5 panels give 30 rows, 50
  // give 51.
  mat.SetRowCount(std::clamp(static_cast<int>(CountNodes(gListe.UsedPanelList)) + 1, 30, 10000));
  mat.SetCell(quote_mat::kCode, 0, Translate("Cod."));
  mat.SetCell(quote_mat::kRef, 0, Translate("Riferimento"));
  mat.SetCell(quote_mat::kMat, 0, Translate("Materiale"));
  mat.SetCell(quote_mat::kSize, 0,
              bar ? GetFirstDimCaptionTr() : Translate(gGlobal.SwapLHColumns ? "H x L" : "L x H"));
  mat.SetCell(quote_mat::kPrice, 0, Translate("Prezzo a ") + unit);
  mat.SetCell(quote_mat::kUnit2, 0, Translate("UM 2"));
  mat.SetCell(quote_mat::kPrice2, 0, Translate("Prezzo 2"));
  mat.SetCell(quote_mat::kPlans, 0, gColumns.PanelWord);
  mat.SetCell(quote_mat::kFactor, 0, Translate("Fattore"));
}

void FillQuotePieces(bool firstFill) {
  TgPrezzoState& s = gPrezzo;
  const TQuoteColumns& c = s.Col;
  GridData& pez = s.StringGrid_Pez;
  ClearGrid(pez, 0);
  // Room for every piece, the other costs and the total row, also after a
  // loaded quote left the grid smaller.
  const int needed = static_cast<int>(CountNodes(gListe.PlacedPieceList)) + 28;
  if (pez.RowCount() < needed) pez.SetRowCount(needed);
  const std::string unit = Translate("Pz");
  // Every piece's item and material found once each, the cells written
  // without a notice each: the grid is told once at the end.
  const ItemRecordIndex items(gListe.PieceItemList);
  std::unordered_map<std::int64_t, std::string> materials;
  const TDim kerf = gSysParams.Kerf;
  int row = 0;
  const TPlanNode* last = nullptr;
  for (const TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next) {
    ++row;
    last = n;
    const rProdIniz* item = items.Find(n->ItemId);
    auto material = materials.find(n->MatId);
    // Each material name is fetched once and reused for every later piece of the same material.
    if (material == materials.end()) material = materials.emplace(n->MatId, GetMaterialName(n->MatId)).first;
    pez.CellRef(c.Code, row) = std::to_string(AbsItemId(n->ItemId));
    pez.CellRef(c.Ref, row) = item ? item->sRif3 : std::string();
    pez.CellRef(c.Mat, row) = material->second;
    pez.CellRef(c.Qty, row) = FormatInt(n->Qty);
    // Bar mode shows the piece's net length; panel mode shows the item's width and height less the
    // kerf, or 0 when the item is not found.
    if (gGlobal.LinearMode) {
      pez.CellRef(c.First, row) = FormatDimB(n->NetL);
    } else {
      pez.CellRef(c.First, row) = FormatDimB(item ? item->Larg - kerf : 0);
      pez.CellRef(c.Second, row) = FormatDimB(item ? item->Altz - kerf : 0);
    }
    pez.CellRef(c.Unit, row) = unit;
    pez.CellRef(c.Plan, row) = PlanTag(n->PlanKey);
    pez.CellRef(c.Vat, row) = s.Cost.Edit_Iva;
    pez.CellRef(c.Disc, row) = s.Cost.Edit_ScP;
  }
  // The current item as the look-up of every piece left it.
  if (last) GetItemInfo(gListe.PieceItemList, last->ItemId);
  // Only the first fill unticks the grouping, so a later recalculation keeps the user's choice.
  if (firstFill && row >= 300) s.Cost.CheckBox_RgPz = false;
  // The list is written from row 1 in list order and then reversed, which puts the first placed
  // piece last.
  ReverseGridRows(pez);
  pez.Changed();
}

// One field per node of the placed pieces, then a newline, then one field per used panel; two
// solutions with equal nodes in the same order give the same key.
std::string QuoteSolutionKey() {
  std::string key;
  const auto add = [&key](const TPlanNode* list, rProdIniz* items) {
    for (const TPlanNode* n = list; n; n = n->Next)
      key += MakeField(std::to_string(n->ItemId) + " " + GetItemInfo(items, n->ItemId) + " " +
                       GetMaterialName(n->MatId) + " " + std::to_string(n->Qty) + " " + std::to_string(n->NetL) +
                       " " + std::to_string(n->NetW) + " " + std::to_string(n->PlanKey));
    key += "\n";
  };
  add(gListe.PlacedPieceList, gListe.PieceItemList);
  add(gListe.UsedPanelList, gListe.PanelItemList);
  return key;
}

void FillQuoteMaterials() {
  TgPrezzoState& s = gPrezzo;
  GridData& mat = s.StringGrid_Mat;
  // Cleared first, so it stays empty when no used panel has a non-zero count.
  s.QuoteFirstMaterial.clear();
  mat.SetRowCount(std::clamp(static_cast<int>(CountNodes(gListe.UsedPanelList)) + 1, 30, 10000));
  ClearGrid(mat, 0);
  // The grouping choice is recorded at fill time, so later changes to the box do not change how
  // this grid was built.
  s.QuoteGroupPanels = s.Cost.CheckBox_RgMt;
  const TgSysParamsState& p = gSysParams;
  bool firstMaterial = true;
  int next = 0;
  for (const TPlanNode* n = gListe.UsedPanelList; n; n = n->Next) {
    // Panels with a zero count get no row and do not advance the ungrouped row counter.
    if (n->Qty == 0) continue;
    const std::string id = std::to_string(n->ItemId);
    const std::string material = GetMaterialName(n->MatId);
    if (firstMaterial) {
      s.QuoteFirstMaterial = KeepFileNameChars(TrimText(material));
      firstMaterial = false;
    }
    // The size shown is the gross panel: a net length of 2800 with trims of 10 left and right
    // shows 2820.
    const std::string size =
        FormatSize(n->NetL + p.StockTrimLeft + p.StockTrimRight, n->NetW + p.StockTrimTop + p.StockTrimBottom);
    const std::string price = LookupPanelMaterialData(n);
    const std::string tag = PlanTag(n->PlanKey);

    // With grouping: the first blank row or the row of the same panel;
    // when the grid is full of other panels it grows for this one.
    auto samePanel = [&](int r) {
      return mat.Cell(quote_mat::kCode, r) == id && mat.Cell(quote_mat::kMat, r) == material &&
             mat.Cell(quote_mat::kSize, r) == size && mat.Cell(quote_mat::kPrice, r) == price;
    };
    int row = 0;
    // The grouped search starts below the header and stops at the first blank row or at a row with
    // equal code, material, size and price.
    if (s.QuoteGroupPanels) {
      row = 1;
      while (row < mat.RowCount() && !IsBlank(mat.Cell(quote_mat::kMat, row)) && !samePanel(row)) ++row;
    } else {
      row = ++next;
    }
    // A search that ran past the last row lands on RowCount, which EnsureRow then grows into.
    EnsureRow(mat, row);
    if (s.QuoteGroupPanels && !IsBlank(mat.Cell(quote_mat::kMat, row))) {
      const std::string& plans = mat.Cell(quote_mat::kPlans, row);
      // The new tag goes in front and shares its dash with the existing ones: key 5 on "-3-" gives
      // "-5-3-", which still contains both "-5-" and "-3-".
      if (!Contains(plans, tag)) mat.SetCell(quote_mat::kPlans, row, "-" + std::to_string(n->PlanKey) + plans);
      continue;
    }
    const TgTabMatState& m = gTabMat;
    mat.SetCell(quote_mat::kCode, row, id);
    mat.SetCell(quote_mat::kRef, row, GetItemInfo(gListe.PanelItemList, n->ItemId));
    mat.SetCell(quote_mat::kMat, row, material);
    mat.SetCell(quote_mat::kSize, row, size);
    mat.SetCell(quote_mat::kPrice, row, price);
    mat.SetCell(quote_mat::kUnit2, row, GetFirstField(m.ChosenMatUnit2));
    mat.SetCell(quote_mat::kPrice2, row, GetFirstField(m.ChosenMatPrice2));
    mat.SetCell(quote_mat::kPlans, row, tag);
    mat.SetCell(quote_mat::kFactor, row, GetFirstField(m.ChosenMatFactor));
  }
  // Reversed as the pieces grid is; the grid is notified once, after all cells are written.
  ReverseGridRows(mat);
  mat.Changed();
}

int FindQuoteMaterialRow(const std::string& material, const std::string& planTag) {
  const GridData& mat = gPrezzo.StringGrid_Mat;
  // Names are compared upper-cased and trimmed, so case and surrounding spaces do not matter.
  const std::string name = UpperTrim(material);
  int row = 1;
  // The search stops at the first blank material cell or at row count - 2, and that stopping row
  // is returned when nothing matches.
  while (row < mat.RowCount() - 2 && !IsBlank(mat.Cell(quote_mat::kMat, row))) {
    if (UpperTrim(mat.Cell(quote_mat::kMat, row)) == name && Contains(mat.Cell(quote_mat::kPlans, row), planTag))
      return row;
    ++row;
  }
  return row;
}

namespace {

double QuoteMaterialRowPrice(int row) {
  const std::string& cell = gPrezzo.StringGrid_Mat.Cell(quote_mat::kPrice, row);
  // A blank price counts as 0 without raising QuoteBadNumbers.
  if (IsBlank(cell)) return 0;
  return ParseNumFlag(cell, gPrezzo.QuoteBadNumbers, PriceCode());
}

// The rows of the materials grid as FindQuoteMaterialRow finds them, looked
// up once for a whole calculation (which leaves that grid as it is): each
// material's first row whose plans hold a tag, by material and tag.
class QuoteMaterialRows {
 public:
  // Walks the same rows that FindQuoteMaterialRow walks and records the stopping row as end_, so a
  // miss returns what that function would.
  QuoteMaterialRows() {
    const GridData& mat = gPrezzo.StringGrid_Mat;
    int row = 1;
    for (; row < mat.RowCount() - 2 && !IsBlank(mat.Cell(quote_mat::kMat, row)); ++row) {
      const std::string name = UpperTrim(mat.Cell(quote_mat::kMat, row));
      const std::string& plans = mat.Cell(quote_mat::kPlans, row);
      // Each text between two dashes is a tag the plans hold.
      for (std::size_t from = plans.find('-'); from != std::string::npos;) {
        const std::size_t to = plans.find('-', from + 1);
        if (to == std::string::npos) break;
        // emplace keeps an existing entry, so the earliest row wins, as in the linear search.
        first_.emplace(name + '\n' + plans.substr(from, to - from + 1), row);
        from = to;
      }
    }
    end_ = row;
  }

  int Find(const std::string& material, const std::string& planTag) const {
    // A tag of one plan, as the pieces' rows have it; any other text is
    // looked for as FindQuoteMaterialRow does.
    if (planTag.size() < 2 || planTag.front() != '-' || planTag.back() != '-' ||
        planTag.find('-', 1) != planTag.size() - 1)
      return FindQuoteMaterialRow(material, planTag);
    const auto it = first_.find(UpperTrim(material) + '\n' + planTag);
    return it == first_.end() ? end_ : it->second;
  }

 private:
  std::unordered_map<std::string, int> first_;
  int end_ = 1;  // where the search of a material without a row ends
};

}  // namespace

// A material with no matching row takes the price of the stopping row, which is 0 when that cell
// is blank.
double GetQuoteMaterialPrice(const std::string& material, const std::string& planTag) {
  return QuoteMaterialRowPrice(FindQuoteMaterialRow(material, planTag));
}

double GridSizeToMetres(const std::string& text, bool& bad) {
  // Example: "1500" with 1000 units per metre gives 1.5.
  return SafeDiv(ParseNumFlag(text, bad, DimCode()), GetUnitsPerMetre());
}

namespace {

// Every line, ticked or not, has its quantity, price and amount parsed and written back formatted;
// only ticked lines add to the sum. Quantity 2 at price 15 writes 30 and, when ticked, adds 30.
double SumOtherCostsFlag(bool& bad) {
  TCostControls& k = gPrezzo.Cost;
  double sum = 0;
  for (TOtherCostLine& line : k.OtherCosts) {
    double qty = ParseNumFlag(line.Qty, bad, DimCode());
    line.Qty = RoundAndFormatNum(qty, true, DimCode());
    double price = ParseNumFlag(line.Price, bad, PriceCode());
    line.Price = RoundAndFormatNum(price, true, PriceCode());
    double amount = qty * price;
    line.Amount = RoundAndFormatNum(amount, true, PriceCode());
    if (line.Ticked) sum += amount;
  }
  k.Edit_Tot = RoundAndFormatNum(sum, true, PriceCode());
  return sum;
}

}  // namespace

double SumOtherCosts() {
  // This public form reports bad numbers itself; RunQuoteCalc uses the flag variant so that one
  // report covers the whole calculation.
  bool bad = false;
  const double sum = SumOtherCostsFlag(bad);
  ReportBadNumbers(bad);
  return sum;
}

bool IsVatIncluded() { return gPrezzo.Cost.CheckBox_Iva && gPrezzo.Cost.CheckBox_IvaCompr; }

std::string ApplyMarkupVatToPrice(const std::string& priceText) {
  const TCostControls& k = gPrezzo.Cost;
  std::string text = priceText;
  // Mark-up 1 is applied first, then VAT, each on the formatted result: 10 with 20% and 22% gives
  // 12, then 14.64, rounded by the price format.
  if (k.CheckBox_Ric)
    text = FormatNum(PriceCode(), true,
                     ParseNumQuiet(text, PriceCode()) * (1 + ParseNumQuiet(k.Edit_Ric1, kPctCode) / 100));
  if (IsVatIncluded())
    text = FormatNum(PriceCode(), true,
                     ParseNumQuiet(text, PriceCode()) * (1 + ParseNumQuiet(k.Edit_Iva, kPctCode) / 100));
  return text;
}

// --- Calculation

namespace {

// What every row of one calculation shares.
struct TQuoteRates {
  double CutPerM = 0;     // Ct
  double CutRatio = 1;    // R
  double CutFixed = 0;    // Cf, the share of one piece
  double EdgingPerM = 0;  // Cb
  double Minimum = 0;
  // Multipliers of 1 + percent / 100; they stay 1 when their box is off.
  double Markup1 = 1;
  double Markup2 = 1;
  double VatFactor = 1;
};

TQuoteRates ReadQuoteRates(bool& bad) {
  const TCostControls& k = gPrezzo.Cost;
  TQuoteRates q;
  if (k.CheckBox_Tgl) {
    if (k.CheckBox_Tgl_pam) {
      q.CutPerM = ParseNumFlag(k.Edit_Tgl_pam, bad, PriceCode());
      // R is the cuts' longer sides over the pieces' half perimeters, clamped to 0.01..99999: 12
      // over 8 gives 1.5.
      q.CutRatio = ClampFloat(
          SafeDiv(SumLongerSidesInUnits(gListe.CutList), SumHalfPerimetersInUnits(gListe.PlacedPieceList)), 0.01,
          99999);
    }
    if (k.CheckBox_Tgl_pfs) q.CutFixed = ParseNumFlag(k.Edit_tgl_pfs, bad, PriceCode());
  }
  if (k.CheckBox_Brd && IsEdgeBandingOn()) q.EdgingPerM = ParseNumFlag(k.Edit_Brd, bad, PriceCode());
  if (k.CheckBox_Min) q.Minimum = ParseNumFlag(k.Edit_Min, bad, PriceCode());
  if (k.CheckBox_Ric) {
    q.Markup1 = 1 + ParseNumFlag(k.Edit_Ric1, bad, kPctCode) / 100;
    q.Markup2 = 1 + ParseNumFlag(k.Edit_Ric2, bad, kPctCode) / 100;
  }
  if (IsVatIncluded()) q.VatFactor = 1 + ParseNumFlag(k.Edit_Iva, bad, kPctCode) / 100;
  // The fixed price per cut is spread over the pieces: 0.50 with 30 cuts and 20 pieces gives 0.75
  // per piece.
  q.CutFixed *= SafeDiv(static_cast<double>(CountNodes(gListe.CutList)),
                        static_cast<double>(CountNodes(gListe.PlacedPieceList)));
  return q;
}

// The waste factor F from the pieces, the whole panels, the scraps and the
// cuts (areas of one material, or of all).
double WasteFactor(double piecesArea, double grossArea, double scrapArea, double cutArea, bool& bad) {
  const TCostControls& k = gPrezzo.Cost;
  if (!k.CheckBox_Mat) return 1;
  // The whole-panel box takes precedence over "tutto"; its waste is the gross stock area less the
  // pieces.
  if (k.RadioButton_Mat_sca || k.CheckBox_Mat_InP) {
    double waste = 0;
    if (k.CheckBox_Mat_InP) {
      waste = grossArea - piecesArea;
    } else {
      waste = scrapArea;
      if (k.CheckBox_Tgl_sfr && k.CheckBox_Tgl_sfr_Visible) waste += cutArea;
    }
    // Pieces of 4 and waste of 1 give F = 5 / 4 = 1.25.
    return SafeDiv(piecesArea + waste, piecesArea);
  }
  // "pari al" 10 gives 1.1; "nessuno" falls through to 1.
  if (k.RadioButton_Mat_spa) return 1 + ParseNumFlag(k.Edit_Mat_sfr, bad, kPctCode) / 100;
  return 1;
}

// What the priced piece rows hold: their count, their area in square metres
// (metres of bar) and the weight and volume of their materials.
struct TQuotePieceSums {
  double Pieces = 0;
  double Area = 0;
  double Weight = 0;
  double Volume = 0;
};

// Prices one piece row and adds its count, area, weight, volume and amount to the running sums.
void PriceRow(int r, double factor, const TQuoteRates& q, const QuoteMaterialRows& rows, double& total,
              TQuotePieceSums& sums) {
  TgPrezzoState& s = gPrezzo;
  const TCostControls& k = s.Cost;
  const TQuoteColumns& c = s.Col;
  GridData& pez = s.StringGrid_Pez;
  bool& bad = s.QuoteBadNumbers;
  // Sizes are converted to metres, so l * w is square metres for the material price per area.
  const double l = GridSizeToMetres(pez.Cell(c.First, r), bad);
  const double w = GridSizeToMetres(GetSecondDimText(pez.Cell(c.Second, r)), bad);
  const double n = ParseNumFlag(pez.Cell(c.Qty, r), bad, 0);
  const std::string& material = pez.Cell(c.Mat, r);
  const int m = rows.Find(material, pez.Cell(c.Plan, r));

  double price = 0;
  // Example: price 20 per square metre, 2 x 0.5 and F 1.25 give 25; the cut part (2 + 0.5) * Ct 1
  // * R 1 adds 2.5; a mark-up of 10% then gives 30.25.
  if (k.CheckBox_Mat) price += QuoteMaterialRowPrice(m) * (l * w) * factor;
  if (k.CheckBox_Tgl) {
    // The per-metre cut part is left out in bar mode.
    if (k.CheckBox_Tgl_pam && !gGlobal.LinearMode) price += (l + w) * q.CutPerM * q.CutRatio;
    if (k.CheckBox_Tgl_pfs) price += q.CutFixed;
  }
  if (k.CheckBox_Brd && IsEdgeBandingOn()) price += SumEdgeBanding(pez.Cell(c.Ref, r), false, l, w, 1) * q.EdgingPerM;
  if (k.CheckBox_Ric) price *= q.Markup1;
  if (IsVatIncluded()) price *= q.VatFactor;
  // The minimum is compared after mark-up and VAT, so it is a floor on the final unit price.
  if (k.CheckBox_Min && q.Minimum > price) price = q.Minimum;
  // The cells are written without a notice each: the calculation tells the
  // grid once at its end.
  pez.CellRef(c.Price, r) = RoundAndFormatNum(price, false, PriceCode());
  // The amount uses the unrounded price, while the cell shows the rounded one.
  double amount = price * n;
  pez.CellRef(c.Amount, r) = RoundAndFormatNum(amount, false, PriceCode());
  sums.Pieces += n;
  sums.Area += l * w * n;
  // The metres are turned back into the grid's units times UnitsFactor for the weight and volume
  // look-up.
  const double perMetre = GetUnitsPerMetre() * static_cast<double>(gUnits.UnitsFactor);
  AddWeightOrVolume(material, sums.Weight, sums.Volume, l * perMetre, w * perMetre, n);
  total += amount;

  // The stock panel's data, also in the calculation by material, so that
  // the derived columns have them.
  const GridData& mat = s.StringGrid_Mat;
  // When no materials row matched, m is the stopping row, and these cells copy whatever that row
  // holds.
  pez.CellRef(c.Unit2, r) = mat.Cell(quote_mat::kUnit2, m);
  pez.CellRef(c.PriceMpArea, r) = ApplyMarkupVatToPrice(mat.Cell(quote_mat::kPrice, m));
  pez.CellRef(c.PriceMp2, r) = ApplyMarkupVatToPrice(mat.Cell(quote_mat::kPrice2, m));
  pez.CellRef(c.MatDesc, r) = mat.Cell(quote_mat::kRef, m);
  pez.CellRef(c.MatSize, r) = mat.Cell(quote_mat::kSize, m);
  pez.CellRef(c.Factor, r) = mat.Cell(quote_mat::kFactor, m);
}

std::string AdjustOtherCostText(const std::string& text, const TQuoteRates& q) {
  double v = ParseNumQuiet(text, PriceCode());
  // Other costs take mark-up 2, not the pieces' mark-up 1.
  if (gPrezzo.Cost.CheckBox_Ric) v *= q.Markup2;
  if (IsVatIncluded()) v *= q.VatFactor;
  return FormatNum(PriceCode(), true, v);
}

// The ticked other costs from the row on; the next free row.
int AddOtherCostRows(int row, const TQuoteRates& q, double& total) {
  TgPrezzoState& s = gPrezzo;
  const TQuoteColumns& c = s.Col;
  GridData& pez = s.StringGrid_Pez;
  const bool adjust = s.Cost.CheckBox_Ric || IsVatIncluded();
  for (int i = 0; i < kOtherCostLineCount; ++i) {
    const TOtherCostLine& line = s.Cost.OtherCosts[static_cast<std::size_t>(i)];
    // A ticked line with neither a description nor an amount adds no row.
    if (!line.Ticked || (IsBlank(line.Desc) && IsBlank(line.Amount))) continue;
    const std::string price = adjust ? AdjustOtherCostText(line.Price, q) : line.Price;
    const std::string amount = adjust ? AdjustOtherCostText(line.Amount, q) : line.Amount;
    // Growing to row + 1 keeps a free row after this one for the next line or the total.
    EnsureRow(pez, row + 1);
    // Codes follow the line index, c1 to c24, so skipped lines leave gaps.
    pez.SetCell(c.Code, row, "c" + std::to_string(i + 1));
    pez.SetCell(c.Ref, row, line.Desc);
    pez.SetCell(c.Qty, row, line.Qty);
    pez.SetCell(c.Unit, row, line.Unit);
    pez.SetCell(c.Price, row, price);
    pez.SetCell(c.Amount, row, amount);
    // The total adds the adjusted, formatted amount, so it matches what the row shows.
    total += ParseNumFlag(amount, s.QuoteBadNumbers, PriceCode());
    ++row;
  }
  return row;
}

// Every quantity of the piece rows is a whole number of pieces; the first one
// beyond the 64-bit range is reported, naming its cell.
bool QuoteQuantitiesFit(int last) {
  const TQuoteColumns& c = gPrezzo.Col;
  const GridData& pez = gPrezzo.StringGrid_Pez;
  for (int r = 1; r <= last; ++r) {
    bool bad = false;  // a text that is no number counts as 0 in the calculation
    const double n = ParseNumFlag(pez.Cell(c.Qty, r), bad, 0);
    std::int64_t whole = 0;
    // TryCellToInt64 reports the first quantity that does not fit, and the check stops there.
    if (!TryCellToInt64(n, whole, pez.Cell(c.Qty, 0), r, pez.Cell(c.Qty, r))) return false;
  }
  return true;
}

void RunQuoteCalc(bool byMaterial) {
  TgPrezzoState& s = gPrezzo;
  const TQuoteColumns& c = s.Col;
  GridData& pez = s.StringGrid_Pez;
  // Such a quantity would only give amounts no quote can hold: the grid and
  // the boxes stay as they are.
  if (!QuoteQuantitiesFit(GetGridLastFilledRow(pez, c.Code))) return;
  // Reset here so the flag reflects only the texts read by this calculation.
  s.QuoteBadNumbers = false;
  bool& bad = s.QuoteBadNumbers;
  // The other-cost lines are reformatted before AddOtherCostRows reads their amounts.
  SumOtherCostsFlag(bad);
  const TQuoteRates q = ReadQuoteRates(bad);
  const int last = GetGridLastFilledRow(pez, c.Code);
  double total = 0;
  TQuotePieceSums sums;
  const TgListeState& lists = gListe;
  // Built once before pricing; PriceRow never writes the materials grid, so the index stays valid.
  const QuoteMaterialRows rows;
  // Each row's weight and volume look the material up in the table.
  const MaterialLookupBatch lookups;

  if (!byMaterial) {
    const double factor =
        WasteFactor(SumAreaInUnits(lists.PlacedPieceList), SumGrossAreaInUnits(lists.UsedPanelList),
                    SumAreaInUnits(lists.ScrapList), SumAreaInUnits(lists.CutList), bad);
    // One factor, taken from all the lists, for every row.
    for (int r = 1; r <= last; ++r) PriceRow(r, factor, q, rows, total, sums);
  } else {
    // Distinct trimmed materials in first-seen order; rows with a blank material are not priced in
    // this mode.
    std::vector<std::string> materials;
    for (int r = 1; r <= last; ++r) {
      const std::string m = TrimText(pez.Cell(c.Mat, r));
      if (!m.empty() && std::find(materials.begin(), materials.end(), m) == materials.end()) materials.push_back(m);
    }
    for (const std::string& m : materials) {
      const std::int64_t id = GetMaterialId(m);
      const double factor = WasteFactor(
          SumMaterialAreaInUnits(lists.PlacedPieceList, id), SumMaterialGrossAreaInUnits(lists.UsedPanelList, id),
          SumMaterialAreaInUnits(lists.ScrapList, id), SumMaterialAreaInUnits(lists.CutList, id), bad);
      // Each material has its own F; its rows are priced by rescanning all rows for that name.
      for (int r = 1; r <= last; ++r)
        if (TrimText(pez.Cell(c.Mat, r)) == m) PriceRow(r, factor, q, rows, total, sums);
    }
  }

  // The other costs follow the last piece row, and the total row follows them.
  const int totalRow = AddOtherCostRows(last + 1, q, total);
  s.QuoteTotalText = RoundAndFormatNum(total, false, PriceCode());
  s.QuotePiecesText = FormatNum(0, false, sums.Pieces);
  // A zero area shows as plain "0" rather than in the area format.
  s.QuoteAreaText = sums.Area == 0 ? "0" : FormatNum(GetAreaFormatCode(), false, sums.Area);
  s.QuoteWeightText = FormatNum(gSysParams.Qty2Format, true, sums.Weight);
  s.QuoteVolumeText = FormatNum(gSysParams.WeightFormat, true, sums.Volume);
  s.QuoteTotalRow = totalRow;
  EnsureRow(pez, totalRow + 1);
  pez.SetCell(c.Ref, totalRow, s.QuoteTotalLabel);
  pez.SetCell(c.Qty, totalRow, s.QuotePiecesText);
  pez.SetCell(c.Amount, totalRow, s.QuoteTotalText);

  // Runs after pricing because SetQuoteUnit2Columns reads the Unit2 cells that PriceRow just
  // copied.
  SetQuoteUnit2Columns();
  // Clears rows left by an earlier, longer quote below the new total.
  ClearQuoteRowsFrom(totalRow + 1);
  ReportBadNumbers(bad);
  // Totals and derived columns run once the grid holds the new prices and total.
  CalcQuoteTotals(true);
  CalcQuoteDerivedColumns();
  pez.Changed();
}

}  // namespace

void CalcQuote() {
  const TCostControls& k = gPrezzo.Cost;
  // Per-material factors are used only where they can differ: a percentage waste is the same for
  // every material, and a single material needs only one factor.
  RunQuoteCalc(k.CheckBox_Mat && (k.RadioButton_Mat_sca || k.CheckBox_Mat_InP) &&
               HasSeveralMaterials(gListe.PlacedPieceList));
}

void CalcQuoteSingleFactor() { RunQuoteCalc(false); }

void CalcQuoteByMaterial() { RunQuoteCalc(true); }

void RecalcQuote() {
  // Refill, price, then group; true tells the grouping that the calculation has just run.
  FillQuotePieces(false);
  CalcQuote();
  GroupQuoteRows(true);
}

void SetQuoteUnit2Columns() {
  TgPrezzoState& s = gPrezzo;
  const TQuoteColumns& c = s.Col;
  GridData& pez = s.StringGrid_Pez;
  const int last = GetGridLastFilledRow(pez, c.Code);
  // The first non-blank unit is kept; any later unit that differs after trimming and upper-casing
  // clears it: "kg" and "KG " keep "kg", while "kg" and "m" give empty.
  bool found = false;
  s.DocHdrUnit2.clear();
  for (int r = 1; r <= last; ++r) {
    const std::string& unit = pez.Cell(c.Unit2, r);
    if (IsBlank(unit)) continue;
    if (!found) {
      s.DocHdrUnit2 = unit;
      found = true;
    } else if (UpperTrim(unit) != UpperTrim(s.DocHdrUnit2)) {
      s.DocHdrUnit2.clear();
      break;
    }
  }
  // "KG" in any case picks Qty2Format; anything else, empty included, picks WeightFormat.
  s.QuoteUnit2Format = UpperTrim(s.DocHdrUnit2) == "KG" ? gSysParams.Qty2Format : gSysParams.WeightFormat;
  const std::string& u = s.DocHdrUnit2;
  pez.SetCell(c.Qty2U, 0, Translate("Qt\xE0 U") + (u.empty() ? "" : " " + u));
  pez.SetCell(c.Qty2T, 0, Translate("Qt\xE0 T") + (u.empty() ? "" : " " + u));
  pez.SetCell(c.PriceMp2, 0, Translate("Prezzo MP") + (u.empty() ? "" : "/" + u));
  pez.SetCell(c.PricePf2, 0, Translate("Prezzo PF") + (u.empty() ? "" : "/" + u));
}

void ClearQuoteRowsFrom(int row) {
  GridData& pez = gPrezzo.StringGrid_Pez;
  // Starts at row 1 at the earliest, so the header row is never cleared.
  for (int r = std::max(row, 1); r < pez.RowCount(); ++r)
    for (int col = 0; col < pez.ColCount(); ++col) pez.CellRef(col, r).clear();
}

}  // namespace talvem
