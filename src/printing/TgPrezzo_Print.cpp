// The texts and values the quote's prints take from the cost analysis.
#include "printing/TgPrezzo_Print.h"

#include <cmath>
#include <initializer_list>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgDatiCommessa.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "materials/TgPrezzo.h"
#include "printing/TgModPdp_Render.h"

namespace talvem {

namespace {

// Builds a column set from column numbers, skipping any outside 0 to 255, so a column passed as -1
// is left out: Set({2, -1, 300}) holds only column 2.
TColumnSet Set(std::initializer_list<int> cols) {
  TColumnSet s;
  for (int c : cols)
    if (c >= 0 && c < 256) s.set(static_cast<std::size_t>(c));
  return s;
}

void AddLine(std::string& notes, const std::string& line) { notes += MakeField(line); }

}  // namespace

// Each caption is the translated Italian text; CutPerM and EdgingPer end with the current length
// unit suffix, and WholePanel ends with the stock word of the columns.
TQuoteNoteCaptions DefaultQuoteNoteCaptions() {
  TQuoteNoteCaptions c;
  c.Group = TranslatePadded(" Parametri per l'analisi dei Costi ");
  c.Mat = Translate("Costo del Materiale");
  c.WasteNone = Translate("nessuno");
  c.WasteAll = Translate("tutto");
  c.WholePanel = Translate("intero ") + gColumns.PanelWord;
  c.WasteEqual = Translate("pari al");
  c.Cut = Translate("Costo del Taglio");
  c.CutPerM = Translate("parte a ") + GetLengthUnitSuffix();
  c.CutArea = Translate("+ area del taglio");
  c.CutFixed = Translate("parte fissa");
  c.Edging = Translate("Costo della Bordatura");
  c.EdgingPer = Translate("costo al") + GetLengthUnitSuffix();
  c.Markup = Translate("Ricarico");
  c.Minimum = Translate("Minimo fatturabile");
  c.Vat = Translate("Aliquota IVA");
  return c;
}

std::string BuildQuoteParamNotes(const TQuoteNoteCaptions& cap, bool cutAreaShown) {
  const TCostControls& k = gPrezzo.Cost;
  std::string notes;
  // With the parameters box unticked the notes stay empty; otherwise an empty line comes first,
  // then the group caption between dashes, then one line for each ticked cost box.
  if (!k.CheckBox1_StPar) return notes;
  AddLine(notes, "");
  AddLine(notes, "-" + cap.Group + "-");
  if (k.CheckBox_Mat) {
    std::string waste;
    // The waste options are tested in a fixed order (none, all, whole panel), and the first one
    // set wins; with none of them set, the percentage from Edit_Mat_sfr is shown, e.g. "pari al
    // 5%".
    if (k.RadioButton_Mat_sno) {
      waste = cap.WasteNone;
    } else if (k.RadioButton_Mat_sca) {
      waste = cap.WasteAll;
    } else if (k.CheckBox_Mat_InP) {
      waste = cap.WholePanel;
    } else {
      waste = cap.WasteEqual + " " + k.Edit_Mat_sfr + "%";
    }
    AddLine(notes, cap.Mat + " (" + Translate("sfrido") + ": " + waste + ")");
  }
  if (k.CheckBox_Tgl) {
    AddLine(notes, cap.Cut);
    if (k.CheckBox_Tgl_pam) {
      std::string line = cap.CutPerM + " " + k.Edit_Tgl_pam;
      // The cut area caption is added only when the caller shows it and its box is ticked.
      if (cutAreaShown && k.CheckBox_Tgl_sfr) line += " " + cap.CutArea;
      AddLine(notes, line);
    }
    if (k.CheckBox_Tgl_pfs) AddLine(notes, cap.CutFixed + " " + k.Edit_tgl_pfs);
  }
  if (k.CheckBox_Brd) AddLine(notes, cap.Edging + ": " + cap.EdgingPer + " " + k.Edit_Brd);
  // Both markup fields are printed, each followed by "%", e.g. "Ricarico 10% 5%".
  if (k.CheckBox_Ric) AddLine(notes, cap.Markup + " " + k.Edit_Ric1 + "%" + " " + k.Edit_Ric2 + "%");
  if (k.CheckBox_Min) AddLine(notes, cap.Minimum + " " + k.Edit_Min);
  if (k.CheckBox_Iva) AddLine(notes, cap.Vat + " " + k.Edit_Iva + "%");
  return notes;
}

std::string QuoteTableTitle(const std::string& caption) {
  const std::string heading = BuildOrderHeading();
  // A non-blank heading follows the caption; with a blank heading the caption is dropped and the
  // order file's display name is used instead.
  if (!IsBlank(heading)) return caption + " " + heading;
  return Translate("Commessa") + ": " + GetDisplayFileName(gCurrentFiles.OrderFileName);
}

void QuoteTableColumnSets(TColumnSet& left, TColumnSet& right, TColumnSet& centred) {
  const TQuoteColumns& c = gPrezzo.Col;
  // In linear mode the Second column is passed as -1, so Set leaves it out of the right-aligned
  // columns.
  const bool bar = gGlobal.LinearMode;
  left = Set({c.Ref});
  right = Set({c.Qty, c.First, bar ? -1 : c.Second, c.Price, c.Amount, c.AreaU, c.AreaT, c.Qty2U, c.Qty2T,
               c.PricePfArea, c.PricePf2, c.PriceMpArea, c.PriceMp2, c.Factor, c.PuMp, c.PuL, c.ImpMp, c.ImpL});
  centred = Set({c.Mat, c.Vat, c.Disc, c.Unit, c.Unit2, c.MatSize});
}

void QuoteMaterialsColumnSets(TColumnSet& left, TColumnSet& right, TColumnSet& centred) {
  // Unlike the pieces grid, the materials table uses fixed column numbers that do not depend on
  // the mode.
  left = Set({0, 1, 7});
  right = Set({3, 4, 6, 8});
  centred = Set({2, 5, 7});
}

void FillQuoteDocHeader() {
  const TCostControls& k = gPrezzo.Cost;
  TDocHeaderValues& h = gModPdpRender.DocHeaderValues;
  h.DocHdrClientName = k.Edit_ClNom;
  h.DocHdrAddress = k.Edit_ClInd;
  h.DocHdrCity = k.Edit_ClCit;
  h.DocHdrNote1 = k.Edit_Ann1;
  h.DocHdrNote2 = k.Edit_Ann2;
  h.DocHdrNote3 = k.Edit_Ann3;
  h.DocHdrReference = k.Edit_Rif;
  h.DocHdrTotalPieces = k.Edit_Pez;
  h.DocHdrTaxable = k.Edit_Imp;
  h.DocHdrTax = k.Edit_Tax;
  h.DocHdrQuoteTotal = k.Edit_Prv;
  h.DocHdrDiscountPct = k.Edit_ScP;
  h.DocHdrDiscount = k.Edit_ScV;
  h.DocHdrNet = k.Edit_Ntt;
  h.DocHdrVatRate = k.Edit_Iva;
  h.DocHdrEdgeCostM = k.Edit_Brd;
  h.DocHdrCutCostM = k.Edit_Tgl_pam;
  h.DocHdrCutFixed = k.Edit_tgl_pfs;
  h.DocHdrWeight = k.Edit_Kg;
  h.DocHdrVolume = k.Edit_Mc;
  h.DocHdrAreaLength = k.Edit_Mq;
  // The date alone, as the date box shows it.
  h.DocHdrDate = std::floor(k.DateTimePicker1);
}

// The template is the file named in Edit12, with its extension replaced by the template extension
// of the mode.
std::string GetQuoteTemplatePath() { return SetFileExt(gPrezzo.Cost.Edit12, GetDocTemplateExt()); }

// The first name that is not blank is used: the order title, then the client name reduced by
// KeepFileNameChars, then "StPreventivo".
std::string QuotePdfDefaultName() {
  std::string name = OrderTitleForFileName();
  if (IsBlank(name)) name = KeepFileNameChars(gPrezzo.Cost.Edit_ClNom);
  if (IsBlank(name)) name = "StPreventivo";
  return name;
}

}  // namespace talvem
