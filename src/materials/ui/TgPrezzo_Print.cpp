// The prints of the quote: the tabular print of the two grids and the
// document print on the quote's template (printer, PDF, preview).
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Text.h"
#include "core/TgStampaGriglia.h"
#include "core/ui/TgApriDoc.h"
#include "core/ui/TgSceltaFile.h"
#include "materials/ui/TgPrezzo.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "printing/PrintingServices.h"
#include "printing/TgModPdp.h"
#include "printing/TgModPdp_Render.h"
#include "printing/TgPrezzo_Print.h"
#include "printing/ui/TgLeggiPdp.h"

namespace talvem {

// Copies the captions of the window's own controls into the note captions, so the printed notes
// use the same words the window shows. ControlsToCost runs first, so the printed grid matches the
// controls as they stand.
void TFormPrezzo::PrintQuoteTable() {
  ControlsToCost();
  TQuoteNoteCaptions cap = DefaultQuoteNoteCaptions();
  // The captions as the window shows them.
  cap.Group = FromQ(GroupBox_Par->title());
  cap.Mat = FromQ(CheckBox_Mat->text());
  cap.WasteNone = FromQ(RadioButton_Mat_sno->text());
  cap.WasteAll = FromQ(RadioButton_Mat_sca->text());
  cap.WholePanel = FromQ(CheckBox_Mat_InP->text());
  cap.WasteEqual = FromQ(RadioButton_Mat_spa->text());
  cap.Cut = FromQ(CheckBox_Tgl->text());
  cap.CutPerM = FromQ(CheckBox_Tgl_pam->text());
  cap.CutArea = FromQ(CheckBox_Tgl_sfr->text());
  cap.CutFixed = FromQ(CheckBox_Tgl_pfs->text());
  cap.Edging = FromQ(CheckBox_Brd->text());
  cap.EdgingPer = FromQ(Label_Brd->text());
  cap.Markup = FromQ(CheckBox_Ric->text());
  cap.Minimum = FromQ(CheckBox_Min->text());
  cap.Vat = FromQ(CheckBox_Iva->text());
  // The second argument tells the notes builder whether the cut-area check box is shown.
  const std::string notes = BuildQuoteParamNotes(cap, !CheckBox_Tgl_sfr->isHidden());
  TColumnSet left, right, centred;
  QuoteTableColumnSets(left, right, centred);
  PrintGridForMode(gPrezzo.StringGrid_Pez, true, QuoteTableTitle(FromQ(windowTitle())), notes,
                   gGlinou.PrintTitleQuoteR, gGlinou.PrintTitleQuoteL, 2, gPrezzo.Col.Ref, 0, left, right, centred);
}

void TFormPrezzo::PrintQuoteMaterials() {
  ControlsToCost();
  TColumnSet left, right, centred;
  QuoteMaterialsColumnSets(left, right, centred);
  PrintGridForMode(gPrezzo.StringGrid_Mat, false, FromQ(GroupBox_Mat->title()), "", gGlinou.PrintTitleCostMatR,
                   gGlinou.PrintTitleCostMatL, 10, quote_mat::kMat, 0, left, right, centred);
}

// A printer is chosen only for a real print; cancelling that choice returns false before the cost
// is refreshed. Otherwise the header and the detail rows from the piece grid are filled before the
// template print, and the call returns true whatever the print itself does.
bool TFormPrezzo::PrintQuote(bool preview, bool pdf) {
  if (!preview && !pdf && !ChoosePrinter(this)) return false;
  ControlsToCost();
  FillQuoteDocHeader();
  SetDocumentDetailRows(gPrezzo.StringGrid_Pez);
  PrintDocTemplate(GetQuoteTemplatePath(), preview, pdf, true);
  return true;
}

void TFormPrezzo::PrintQuoteToPdf() {
  ControlsToCost();
  auto& out = gPrintingServices;
  // The chosen name is kept in the shared printing services state before the PDF print runs.
  out.LastPdfFile = ChoosePdfFileName(QuotePdfDefaultName());
  // No name, no document: nothing is written and nothing offered.
  if (IsBlank(out.LastPdfFile)) return;
  // With pdf set, PrintQuote skips the printer choice.
  PrintQuote(false, true);
  OfferToOpenCreatedFile("");
}

void TFormPrezzo::PreviewQuote() {
  auto& r = gModPdpRender;
  // Wide lines are turned off in the render state before the preview pages are made.
  r.DocWideLines = false;
  PrintQuote(true, false);
  r.DocPreviewImageName = "Preventivo AntSt";
  ShowDocTemplatePreview(true, GetPreviewPagesCaption(), r.DocOriginOffset, gModPdp.DocTopOffset,
                         gModPdp.DocLeftOffset, r.DocScaleY, r.DocScaleX);
  // An edit request recorded by the preview opens the template editor at the point that was
  // clicked.
  if (r.DocPreviewEditRequest)
    EditDocTemplate(gPrezzo.Cost.Edit12, GetDocTemplateExt(), r.DocPreviewClickX, r.DocPreviewClickY);
}

}  // namespace talvem
