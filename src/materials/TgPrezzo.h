#pragma once
// The cost analysis: the pieces of the current cutting plan priced on two
// text grids (the pieces of the quote and the stock panels with their
// prices), the totals panel, the derived columns that split every price into
// raw material and processing, the grouping of like rows, and the files of
// the cost parameters and of whole quotes.
//
// The window shows the grids and the controls held here: it fills the plain
// value set TCostControls from its controls before a calculation and shows
// it again afterwards. Every number in the grids and in the controls is a
// formatted text; each calculation parses the texts again, so values typed
// by the user take part in the next one.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/FilePath.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

inline constexpr int kOtherCostLineCount = 24;
inline constexpr const char* kCostFileMarker = "ScNfilVx9Ukj";
// Extensions of the parameter configurations (in the data folder) and of the
// parameters of one material (in the archive folder), without the dot.
inline constexpr const char* kCostConfigExt = "~03";
inline constexpr const char* kMaterialCostParamsExt = "~04";

// One of the 24 "other cost" lines: tick box CheckBoxNc, description EditNd,
// quantity EditNq, unit EditNu, price EditNp and the read-only amount EditNi.
struct TOtherCostLine {
  bool Ticked = false;
  std::string Desc;
  std::string Qty;
  std::string Unit;
  std::string Price;
  std::string Amount;
};

// The controls of the cost analysis window, one member per control, named
// after it. Booleans are tick boxes and radio buttons, strings the texts of
// edit boxes as typed.
struct TCostControls {
  // "Costo del Materiale" and the waste: "nessuno", "pari al" Edit_Mat_sfr %,
  // "tutto", and the box "intero " + stock word.
  bool CheckBox_Mat = true;
  bool RadioButton_Mat_sno = true;
  bool RadioButton_Mat_spa = false;
  bool RadioButton_Mat_sca = false;
  std::string Edit_Mat_sfr;
  bool CheckBox_Mat_InP = false;
  // "+ area del taglio"; counts only while the window shows it.
  bool CheckBox_Tgl_sfr = false;
  bool CheckBox_Tgl_sfr_Visible = true;
  // "Costo del Taglio": "parte a m" Edit_Tgl_pam, "parte fissa" Edit_tgl_pfs.
  bool CheckBox_Tgl = false;
  bool CheckBox_Tgl_pam = false;
  bool CheckBox_Tgl_pfs = false;
  std::string Edit_Tgl_pam;
  std::string Edit_tgl_pfs;
  // "Costo della Bordatura" per metre.
  bool CheckBox_Brd = false;
  std::string Edit_Brd;
  // "Minimo fatturabile", a unit price per piece.
  bool CheckBox_Min = false;
  std::string Edit_Min;
  // "Ricarico": mark-up 1 on the pieces, mark-up 2 on the other costs, %.
  bool CheckBox_Ric = false;
  std::string Edit_Ric1;
  std::string Edit_Ric2;
  // "Aliquota IVA" % and "Indicare gli importi a video e in stampa IVA compresa".
  bool CheckBox_Iva = false;
  std::string Edit_Iva = "22";
  bool CheckBox_IvaCompr = false;
  // The other costs and their total "Altri Costi".
  std::array<TOtherCostLine, kOtherCostLineCount> OtherCosts;
  std::string Edit_Tot;
  // "Gli articoli simili nel preventivo", "I pannelli simili nella tabella dei materiali".
  bool CheckBox_RgPz = true;
  bool CheckBox_RgMt = true;
  // Print settings of the quote: summary, copies, template.
  bool CheckBox1_StPar = true;
  std::int32_t SpinEdit1 = 1;
  std::string Edit12;
  // Client data.
  std::string Edit_ClNom;
  std::string Edit_ClInd;
  std::string Edit_ClCit;
  std::string Edit_Rif;
  std::string Edit_Ann1;
  std::string Edit_Ann2;
  std::string Edit_Ann3;
  // Date of the quote as a day number (days since 30 December 1899, the
  // fraction the time of day), the numbering of the date values of Windows files.
  double DateTimePicker1 = 0;
  // Totals panel " Totali ".
  std::string Edit_Pez;
  std::string Edit_Mq;
  std::string Edit_Kg;
  std::string Edit_Mc;
  std::string Edit_Imp;
  std::string Edit_Tax;
  std::string Edit_Prv;
  std::string Edit_ScP;
  std::string Edit_ScV;
  std::string Edit_Ntt;
};

// Columns of the pieces grid; panel mode has the second size, bar mode does
// not and every later column is one place to the left.
struct TQuoteColumns {
  int Code = 0;        // "Cod."
  int Ref = 1;         // "Riferimento"
  int Mat = 2;         // "Materiale"
  int Qty = 3;         // "Numero"
  int First = 4;       // first size
  int Second = 5;      // second size (the first-size column in bar mode)
  int Unit = 6;        // "UM"
  int Price = 7;       // "Prezzo U"
  int Amount = 8;      // "Importo"
  int Unit2 = 9;       // "UM 2"
  int Plan = 10;       // plan tags "-key-"
  int Vat = 11;        // "IVA"
  int Disc = 12;       // "Sc"
  int AreaU = 13;      // "LxH U"
  int AreaT = 14;      // "LxH T"
  int PriceMpArea = 15;  // "Prezzo MP/" + unit
  int PricePfArea = 16;  // "Prezzo PF/" + unit
  int Qty2U = 17;      // "Qtà U"
  int Qty2T = 18;      // "Qtà T"
  int PriceMp2 = 19;   // "Prezzo MP"
  int PricePf2 = 20;   // "Prezzo PF"
  int PuMp = 21;       // "P U MP"
  int PuL = 22;        // "P U L"
  int ImpMp = 23;      // "Imp.MP"
  int ImpL = 24;       // "Imp. L"
  int MatDesc = 25;    // "Descrizione Materiale"
  int MatSize = 26;    // "Dimensione " + stock word
  int Factor = 27;     // "Fattore"
  int Count = 28;
};

// Columns of the materials grid.
namespace quote_mat {
inline constexpr int kCode = 0, kRef = 1, kMat = 2, kSize = 3, kPrice = 4, kUnit2 = 5, kPrice2 = 6, kPlans = 7,
                     kFactor = 8, kCount = 9;
}

inline GridData MakeQuoteGrid(const char* name, int colCount, int rowCount) {
  GridData grid(colCount, rowCount);
  grid.Name = name;
  return grid;
}

struct TgPrezzoState {
  TCostControls Cost;
  GridData StringGrid_Pez = MakeQuoteGrid("StringGrid_Pez", 28, 30);
  GridData StringGrid_Mat = MakeQuoteGrid("StringGrid_Mat", quote_mat::kCount, 30);
  TQuoteColumns Col;

  std::string QuoteTotalLabel;  // "T O T A L E" as shown
  std::string QuoteTotalText;   // the total and the pieces as the last calculation wrote them
  std::string QuotePiecesText;
  // The area, weight and volume of the pieces the last calculation priced.
  std::string QuoteAreaText;
  std::string QuoteWeightText;
  std::string QuoteVolumeText;
  std::int32_t QuoteTotalRow = 0;
  std::string QuoteFirstMaterial;  // material of the first stock panel, in file-name characters
  bool QuoteGroupPanels = false;   // "I pannelli simili ..." at the last fill of the materials grid
  bool QuoteGroupPieces = false;   // "Gli articoli simili ..." at the last grouping
  std::int32_t QuoteUnit2Format = 15;
  // The second unit common to every row that has one; empty when they differ.
  std::string DocHdrUnit2;
  // False while the controls are being loaded, so that their events do not
  // run the visibility rules.
  bool CostControlsReady = true;
  // Raised by every number of a calculation that could not be read.
  bool QuoteBadNumbers = false;
  // The window's visibility rules, run after the controls were loaded.
  std::function<void()> UpdateCostControls;
  // The quote as its last "Salva" left it (the lines of a quote file: the
  // parameters, both grids, the client data and totals), and the solution
  // it priced (QuoteSolutionKey); empty before any.
  std::vector<std::string> SavedQuoteLines;
  std::string SavedQuoteSolution;
  // How many times the window's whole work was taken (CostWindowWork): once
  // at its opening and once at each close, however large the quote.
  std::int64_t CostWorkTaken = 0;
};
TALVEM_UNIT_STATE(TgPrezzoState, gPrezzo);

// --- Grids

void SetQuoteColumns();
// Column and row counts and the headers of both grids; also the total label.
void SetQuoteGridHeaders();
// Rebuilds the piece rows from the placed pieces, first placed piece last.
// On the first fill 300 rows or more untick "Gli articoli simili".
void FillQuotePieces(bool firstFill);
// Rebuilds the materials grid from the used panels, their prices from the
// materials table; like panels share a row while CheckBox_RgMt is ticked.
void FillQuoteMaterials();
// The materials row of the material whose plan cell holds the tag; else
// the first blank row, or the row count - 2.
int FindQuoteMaterialRow(const std::string& material, const std::string& planTag);
double GetQuoteMaterialPrice(const std::string& material, const std::string& planTag);
// A size cell in metres; bad set when it is no number.
double GridSizeToMetres(const std::string& text, bool& bad);
// The amounts of the 24 other-cost lines shown again, their ticked sum shown
// in Edit_Tot and returned.
double SumOtherCosts();
// True when the VAT is ticked and the amounts include it.
bool IsVatIncluded();
// The price text with mark-up 1 and the included VAT applied when they are on.
std::string ApplyMarkupVatToPrice(const std::string& priceText);

// --- Calculation

// The single waste factor, or one factor per material when the waste is
// "tutto" or "intero" and the plan has several materials.
void CalcQuote();
void CalcQuoteSingleFactor();
void CalcQuoteByMaterial();
// "Calcola": the piece rows again, priced, grouped. The materials grid is
// kept, so prices edited there are used.
void RecalcQuote();
// DocHdrUnit2, QuoteUnit2Format and the four captions of the second unit.
void SetQuoteUnit2Columns();
void ClearQuoteRowsFrom(int row);

// --- Totals, derived columns, grouping

// The totals panel; firstCall first takes the calculated total and pieces
// and the totals of the order.
void CalcQuoteTotals(bool firstCall);
void CalcQuoteDerivedColumns();
// Like rows merged while "Gli articoli simili" is ticked; then the derived
// columns, which right after a calculation (calculated) only merged rows need.
void GroupQuoteRows(bool calculated = false);
// Leaving the discount boxes: the box filled last decides.
void QuoteDiscountPctExit();
void QuoteDiscountExit();

// --- Parameters and files

// "PvR" in panel mode, "PvL" in bar mode.
std::string GetQuoteFileExt();
// The material in file-name characters + ".~04", in the archive folder.
std::string GetMaterialCostParamsPath(const std::string& material);
// Parts: 0 all, 1 parameters, 2 other costs, 3 client data.
void LoadCostDefaults(bool reset, int part);
void StoreCostParamsInSystem();
void PackOtherCosts();
// "Salva Parametri di Stampa".
void StoreQuotePrintSettings();
// False and reported when the file cannot be written; nothing for a blank path.
bool SaveCostFile(const FilePath& path, bool withQuote);
// False for a blank path or an unreadable file (the controls stay as they are).
bool LoadCostFile(const FilePath& path, bool withQuote);
// The quote kept as "Salva" leaves it, for the solution now in the lists.
void KeepSavedQuote();
// The quote last kept, put back in the controls and both grids as a quote
// file is read, when the solution in the lists is the one it priced and the
// quote counts as saved (QuoteState 2); false when there was none to put back.
bool RestoreSavedQuote();
// What the quote prices of the solution in the lists: each placed piece and
// each used panel with its item, material, count, sizes and plan, as text.
std::string QuoteSolutionKey();
// Everything the window holds that a person types or a calculation gives:
// the parameters, the other costs, the client data and totals, the grouping
// boxes and the template as lines, and the rows of both grids that a quote
// file keeps, cell by cell (in one string, not as the lines of a file); two
// equal works are the same work. Counted in CostWorkTaken.
struct TCostWork {
  std::vector<std::string> Lines;
  std::string Cells;
  bool operator==(const TCostWork&) const = default;
};
TCostWork CostWindowWork();
// "Salva in default gli \"Altri Costi\"": the system parameters file read
// again, the 24 lines put into it and the file written back.
bool SaveOtherCostsAsDefaults();

}  // namespace talvem
