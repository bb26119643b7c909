// The label layout and the print options in the controls of the label
// window, and back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "printing/TgStEtic.h"
#include "printing/ui/TgStEtic.h"

namespace talvem {
namespace {

// Every real of the layout is written by Real and read by ReadReal with this one format code, so a
// value written to a control reads back the same way.
constexpr TNumFormatCode kLabelNumCode = 11;

std::string Real(double x) { return FormatNum(kLabelNumCode, true, x); }

// The parse flag is dropped, so a text that does not parse gives whatever ParseNumFlag returns,
// with no message from here.
double ReadReal(const QLineEdit* e) {
  bool bad = false;
  return ParseNumFlag(FromQ(e->text()), bad, kLabelNumCode);
}

// A length typed beyond any sheet is a bad number named by its field; the
// layout keeps the length it had, so nothing is drawn from it.
void ReadLength(const QLineEdit* e, const char* caption, double& length) {
  // Both signs are checked against the limit, so a negative length beyond it is refused just as a
  // positive one is.
  const double v = ReadReal(e);
  if (std::fabs(v) <= kLabelMaxLength)
    length = v;
  else
    ReportBadNumbersIn(true, Translate(caption));
}

// The slot's values into row r of a slot grid, from column 2 on (the two
// grids share the columns from "Lung" to "Dis cb").
void SlotToRow(GridData& d, int r, const RecParEtc2& s, bool fields) {
  // Column 1 is left alone: in "Campi" it holds the field name, which FillFieldNames writes, and
  // in "Costanti" the text, which LayoutToControls writes after this call.
  d.SetCell(kFcLung, r, FormatIntOrBlank(s.Lung1));
  d.SetCell(kFcX, r, Real(s.x1));
  d.SetCell(kFcY, r, Real(s.y1));
  d.SetCell(kFcFont, r, s.Cart1);
  d.SetCell(kFcStyle, r, FormatIntOrBlank(s.Styl1));
  d.SetCell(kFcSize, r, FormatIntOrBlank(s.Size1));
  d.SetCell(kFcColour, r, FormatIntOrBlank(s.Colr1));
  d.SetCell(kFcAlign, r, FormatIntOrBlank(s.Alln1));
  d.SetCell(kFcOff, r, BoolToYesBlank(s.DisParamOk));
  d.SetCell(kFcHcb, r, Real(s.hCodBar));
  d.SetCell(kFcXcb, r, Real(s.xCodBar));
  d.SetCell(kFcYcb, r, Real(s.yCodBar));
  d.SetCell(kFcScb, r, Real(s.sCodBar));
  d.SetCell(kFcOffCb, r, BoolToYesBlank(s.DisCodBarOk));
  // Only the "Campi" grid has the prefix and suffix columns (18 columns against 16), so the
  // constants' rows must not write them.
  if (fields) {
    d.SetCell(kFcPrefix, r, s.Prefisso);
    d.SetCell(kFcSuffix, r, s.Suffisso);
  }
}

// A cell that is not a number reads 0, without a message.
void RowToSlot(const GridData& d, int r, RecParEtc2& s, bool fields) {
  bool bad = false;
  // Integers are parsed wide and clamped to the int range, so a typed 3000000000 is stored as
  // 2147483647 instead of wrapping.
  const auto integer = [&](int c) { return static_cast<int>(std::clamp<std::int64_t>(ParseIntFlag(d.Cell(c, r), bad), INT32_MIN, INT32_MAX)); };
  const auto real = [&](int c) { return ParseNumFlag(d.Cell(c, r), bad, kLabelNumCode); };
  s.Lung1 = integer(kFcLung);
  s.x1 = real(kFcX);
  s.y1 = real(kFcY);
  // The font name is trimmed, while the prefix and suffix below are kept exactly as typed, spaces
  // included.
  s.Cart1 = TrimText(d.Cell(kFcFont, r));
  s.Styl1 = integer(kFcStyle);
  s.Size1 = integer(kFcSize);
  s.Colr1 = integer(kFcColour);
  s.Alln1 = integer(kFcAlign);
  // The flag cells go through IsYes, the reading side of BoolToYesBlank in SlotToRow.
  s.DisParamOk = IsYes(d.Cell(kFcOff, r));
  s.hCodBar = real(kFcHcb);
  s.xCodBar = real(kFcXcb);
  s.yCodBar = real(kFcYcb);
  s.sCodBar = real(kFcScb);
  s.DisCodBarOk = IsYes(d.Cell(kFcOffCb, r));
  if (fields) {
    s.Prefisso = d.Cell(kFcPrefix, r);
    s.Suffisso = d.Cell(kFcSuffix, r);
  }
}

// The caption of field n in the "Campi" grid: the header of data column
// n - 1, or the name of a computed field.
std::string LabelFieldName(int n) {
  // The computed fields come first. The sizes and height fields count only for panels, so in
  // linear mode their numbers fall through to a data column header.
  const bool panels = !gGlobal.LinearMode;
  switch (n) {
    case kLabelFieldOrderWidth: return Translate("Larghezza da commessa");
    case kLabelFieldMaterialDesc: return Translate("Descrizione del Materiale");
    case kLabelFieldNetWidth: return Translate("Larghezza senza margini");
    default: break;
  }
  if (panels) {
    switch (n) {
      case kLabelFieldSizes: return Translate("Larghezza x Altezza");
      case kLabelFieldOrderHeight: return Translate("Altezza da commessa");
      case kLabelFieldOrderSizes: return Translate("L x A da commessa");
      case kLabelFieldNetHeight: return Translate("Altezza senza margini");
      case kLabelFieldNetSizes: return Translate("L x A senza margini");
      default: break;
    }
  }
  // For example, field 5 takes the caption cell (row 0) of table column 4.
  return gStEtic.StringGrid3.Cell(n - 1, 0);
}

}  // namespace

// Trimmed, so spaces around the typed name count neither in the file name nor in the name
// comparison of LayoutEdited.
std::string TFormStEtic::LayoutName() const { return TrimText(FromQ(Edit_NomeFile->text())); }

void TFormStEtic::FillFieldNames() {
  GridData& d = StringGrid_Campi->Data();
  // Rows 1 to 90 only; row 0 keeps the grid's captions.
  for (int n = 1; n < kLabelSlotRows; ++n) d.SetCell(kFcName, n, LabelFieldName(n));
}

void TFormStEtic::LayoutToControls() {
  // The change notices of the controls wait until every control is set.
  const bool wasLoading = loading_;
  loading_ = true;
  const TLabelLayout& L = gStEtic.Layout;
  Edit_AltPag->setText(ToQ(Real(L.PageHeight)));
  Edit_LarPag->setText(ToQ(Real(L.PageWidth)));
  Edit_SpazioIniz->setText(ToQ(Real(L.PageTopOffset)));
  Edit_SpazioSin->setText(ToQ(Real(L.PageLeftOffset)));
  SpinEdit_Col->setValue(L.LabelColumns);
  SpinEdit_Righe->setValue(L.LabelRows);
  Edit_LarEtic->setText(ToQ(Real(L.LabelWidth)));
  Edit_AltEtic->setText(ToQ(Real(L.LabelHeight)));
  Edit_MargSup1->setText(ToQ(Real(L.FirstTopMargin)));
  Edit_MargSupN->setText(ToQ(Real(L.NextTopMargin)));
  Edit_MargSin1->setText(ToQ(Real(L.FirstLeftMargin)));
  Edit_MargSinN->setText(ToQ(Real(L.NextLeftMargin)));

  SpinEdit_Copie->setValue(L.CopyCount);
  (L.CopiesPerPiece ? RadioButton_NPz : RadioButton_Esatt)->setChecked(true);
  CheckBox_NoDupl->setChecked(L.SkipDuplicates);
  CheckBox_Dividi->setChecked(L.DivideCopies);
  Edit_Divisore->setText(ToQ(Real(L.CopyDivisor)));
  CheckBox_Eccesso->setChecked(L.DivideRoundUp);
  CheckBox_SoloMagg->setChecked(L.DivideOnlyIfGreater);

  // The kind list holds the generator's kinds by name, in the user's language.
  {
    // The blocker keeps the clearing and refilling of the list from sending currentIndexChanged to
    // the visibility hook; it ends at the closing brace.
    const QSignalBlocker block(ComboBox_Tipo);
    ComboBox_Tipo->clear();
    // Thirteen kinds, indices 0 to 12; the list index is the stored kind.
    for (int k = 0; k <= 12; ++k) ComboBox_Tipo->addItem(ToQ(Translate(GetBarcodeKindName(k))));
    // A stored kind out of range, such as -1 or 13, shows kind 0, and the next ControlsToLayout
    // stores 0 in its place.
    const int kind = L.BarcodeKind >= 0 && L.BarcodeKind <= 12 ? static_cast<int>(L.BarcodeKind) : 0;
    ComboBox_Tipo->setCurrentIndex(kind);
  }
  CheckBox_CodBar->setChecked(L.BarcodeOn);
  (L.BarcodeFromFormula ? RadioButton_Formula : RadioButton_Rif)->setChecked(true);
  Edit_Formula->setText(ToQ(L.BarcodeFormula));
  SpinEdit_CbX->setValue(L.BarcodeBoxX);
  SpinEdit_CbY->setValue(L.BarcodeBoxY);
  SpinEdit_CbH->setValue(L.BarcodeBoxHeight);
  SpinEdit_CbW->setValue(L.BarcodeBoxWidth);
  Edit_Modulo->setText(ToQ(Real(L.LabelModule)));
  SpinEdit_Riduz->setValue(L.LabelInkReduction);
  CheckBox_Cifre->setChecked(L.BarcodeDigits);
  SpinEdit_MaxCar->setValue(L.BarcodeMaxChars);
  (L.BarcodeOther && GeneratorPresent ? RadioButton_Altro : RadioButton_Ean)->setChecked(true);

  // The action settings of a layout that has none leave the window's alone.
  if (L.ActionsStored) {
    CheckBox_ActMis->setChecked(L.ActGroupSizes);
    CheckBox_ActCod->setChecked(L.ActGroupCodes);
    CheckBox_ActFiltri->setChecked(L.ActFilter);
    CheckBox_ActNulle->setChecked(L.ActDeleteNull);
    (L.FilterDelete ? RadioButton_FiltroElim : RadioButton_FiltroSolo)->setChecked(true);
    Edit_Filtro->setText(ToQ(L.FilterText));
  }

  for (int i = 0; i < 4; ++i) {
    const TLabelImage& m = L.Images[static_cast<size_t>(i)];
    TLabelImageControls& c = Img[static_cast<size_t>(i)];
    c.Insert->setChecked(m.Insert);
    c.X1->setValue(m.X1);
    c.X2->setValue(m.X2);
    c.Y1->setValue(m.Y1);
    c.Y2->setValue(m.Y2);
    c.Name->setText(ToQ(m.FileName));
    // Image 4 (index 3) has no source buttons, so its source flags are neither shown here nor
    // taken back in ControlsToLayout.
    if (i < 3) {
      // A source is taken only where its choice is offered.
      const bool photo = m.Insert && gGlobal.MaterialPhotos && m.FromPhoto;
      const bool edge = m.Insert && gSysParams.EdgeBanding && m.FromEdgeCode;
      const bool note = m.Insert && m.FromNote;
      QRadioButton* chosen = c.FromFile;
      // The assignments run from lowest to highest priority, so the last true one wins: photo over
      // edge over note over file. An image that is not inserted always shows "file".
      if (note) chosen = c.FromNote;
      if (edge) chosen = c.FromEdge;
      if (photo) chosen = c.FromPhoto;
      chosen->setChecked(true);
    }
  }

  GridData& f = StringGrid_Campi->Data();
  GridData& k = StringGrid_Cost->Data();
  // Slot i goes to row i + 1, because row 0 holds the captions.
  for (int i = 0; i < kLabelSlotCount; ++i) {
    SlotToRow(f, i + 1, L.FieldSlots[static_cast<size_t>(i)], true);
    SlotToRow(k, i + 1, L.ConstantSlots[static_cast<size_t>(i)], false);
    k.SetCell(kCcText, i + 1, L.ConstantTexts[static_cast<size_t>(i)]);
  }
  // The names are written last because SlotToRow leaves column 1 alone, and the names depend on
  // the current mode and the data table's headers.
  FillFieldNames();
  loading_ = wasLoading;
}

void TFormStEtic::ControlsToLayout() {
  TLabelLayout& L = gStEtic.Layout;
  // Each length is read on its own: a bad one is reported and keeps its old value, while the other
  // fields are still taken.
  ReadLength(Edit_AltPag, "Altezza utile pagina", L.PageHeight);
  ReadLength(Edit_LarPag, "Larghezza utile pagina", L.PageWidth);
  ReadLength(Edit_SpazioIniz, "Spazio iniziale", L.PageTopOffset);
  ReadLength(Edit_SpazioSin, "Spazio a sinistra", L.PageLeftOffset);
  L.LabelColumns = SpinEdit_Col->value();
  L.LabelRows = SpinEdit_Righe->value();
  ReadLength(Edit_LarEtic, "Larghezza etichette", L.LabelWidth);
  ReadLength(Edit_AltEtic, "Altezza etichette", L.LabelHeight);
  ReadLength(Edit_MargSup1, "Margine superiore prima riga", L.FirstTopMargin);
  ReadLength(Edit_MargSupN, "Margine superiore successive righe", L.NextTopMargin);
  ReadLength(Edit_MargSin1, "Margine sinistro prima etichetta", L.FirstLeftMargin);
  ReadLength(Edit_MargSinN, "Margine sinistro successive etichette", L.NextLeftMargin);

  L.CopyCount = SpinEdit_Copie->value();
  L.CopiesPerPiece = RadioButton_NPz->isChecked();
  L.SkipDuplicates = CheckBox_NoDupl->isChecked();
  L.DivideCopies = CheckBox_Dividi->isChecked();
  // The divisor and the module get no range check and no message.
  L.CopyDivisor = ReadReal(Edit_Divisore);
  L.DivideRoundUp = CheckBox_Eccesso->isChecked();
  L.DivideOnlyIfGreater = CheckBox_SoloMagg->isChecked();

  // currentIndex is -1 on an empty list, which is stored as kind 0.
  L.BarcodeKind = std::max(0, ComboBox_Tipo->currentIndex());
  L.BarcodeOn = CheckBox_CodBar->isChecked();
  L.BarcodeFromFormula = RadioButton_Formula->isChecked();
  L.BarcodeFormula = FromQ(Edit_Formula->text());
  L.BarcodeBoxX = SpinEdit_CbX->value();
  L.BarcodeBoxY = SpinEdit_CbY->value();
  L.BarcodeBoxHeight = SpinEdit_CbH->value();
  L.BarcodeBoxWidth = SpinEdit_CbW->value();
  L.LabelModule = ReadReal(Edit_Modulo);
  L.LabelInkReduction = SpinEdit_Riduz->value();
  L.BarcodeDigits = CheckBox_Cifre->isChecked();
  L.BarcodeMaxChars = SpinEdit_MaxCar->value();
  L.BarcodeOther = RadioButton_Altro->isChecked();

  // The action settings are always taken, while LayoutToControls shows them only for a layout with
  // ActionsStored; this function does not set that flag.
  L.ActGroupSizes = CheckBox_ActMis->isChecked();
  L.ActGroupCodes = CheckBox_ActCod->isChecked();
  L.ActFilter = CheckBox_ActFiltri->isChecked();
  L.ActDeleteNull = CheckBox_ActNulle->isChecked();
  L.FilterDelete = RadioButton_FiltroElim->isChecked();
  L.FilterText = FromQ(Edit_Filtro->text());

  for (int i = 0; i < 4; ++i) {
    TLabelImage& m = L.Images[static_cast<size_t>(i)];
    const TLabelImageControls& c = Img[static_cast<size_t>(i)];
    m.Insert = c.Insert->isChecked();
    m.X1 = c.X1->value();
    m.X2 = c.X2->value();
    m.Y1 = c.Y1->value();
    m.Y2 = c.Y2->value();
    m.FileName = FromQ(c.Name->text());
    // Image 4's source flags keep the values they already had.
    if (i < 3) {
      m.FromPhoto = c.FromPhoto->isChecked();
      m.FromEdgeCode = c.FromEdge->isChecked();
      m.FromNote = c.FromNote->isChecked();
    }
  }

  const GridData& f = StringGrid_Campi->Data();
  const GridData& k = StringGrid_Cost->Data();
  for (int i = 0; i < kLabelSlotCount; ++i) {
    RowToSlot(f, i + 1, L.FieldSlots[static_cast<size_t>(i)], true);
    RowToSlot(k, i + 1, L.ConstantSlots[static_cast<size_t>(i)], false);
    // The constant's text is stored as typed, not trimmed.
    L.ConstantTexts[static_cast<size_t>(i)] = k.Cell(kCcText, i + 1);
  }
}

void TFormStEtic::OptionsToControls() {
  // The flag is saved and restored as in LayoutToControls, so when LoadConfig has already set
  // loading_, it stays set through this call.
  const bool wasLoading = loading_;
  loading_ = true;
  const TLabelPrintOptions& o = gStEtic.Options;
  CheckBox_PrimoFoglio->setChecked(o.FirstSheetPartUsed);
  CheckBox_Spazio->setChecked(o.ShowDataSpace);
  CheckBox_Taglio->setChecked(o.ShowLabelCuts);
  CheckBox_DimPag->setChecked(o.ShowPageSize);
  CheckBox_Pausa->setChecked(o.PauseOn);
  CheckBox_AncheSt->setChecked(o.GuidesOnPrinter);
  CheckBox_Chiudi->setChecked(o.CloseAfterPrint);
  SpinEdit_Usate->setValue(o.UsedLabels);
  SpinEdit_Fogli->setValue(o.PauseSheets);
  CheckBox_Tronca->setChecked(o.TruncateData);
  loading_ = wasLoading;
}

void TFormStEtic::ControlsToOptions() {
  TLabelPrintOptions& o = gStEtic.Options;
  // The options take the name field's name, so a saved window configuration names the layout
  // shown.
  o.LayoutName = LayoutName();
  o.FirstSheetPartUsed = CheckBox_PrimoFoglio->isChecked();
  o.ShowDataSpace = CheckBox_Spazio->isChecked();
  o.ShowLabelCuts = CheckBox_Taglio->isChecked();
  o.ShowPageSize = CheckBox_DimPag->isChecked();
  o.PauseOn = CheckBox_Pausa->isChecked();
  o.GuidesOnPrinter = CheckBox_AncheSt->isChecked();
  o.CloseAfterPrint = CheckBox_Chiudi->isChecked();
  o.UsedLabels = SpinEdit_Usate->value();
  o.PauseSheets = SpinEdit_Fogli->value();
  o.TruncateData = CheckBox_Tronca->isChecked();
}

// Every action and run works on gStEtic, so the window's controls go into it first. A bad length
// reported by ControlsToLayout does not stop the options from being taken.
void TFormStEtic::TakeControls() {
  ControlsToLayout();
  ControlsToOptions();
}

// The field names follow the table's headers, and the slot buttons follow the current row, so both
// are refreshed along with the table.
void TFormStEtic::RefreshDataGrid() {
  StringGrid3->Refresh();
  FillFieldNames();
  UpdateSlotButtons();
}

void TFormStEtic::RefreshTotals() { Label_Totali->setText(ToQ(gStEtic.TotalsText)); }

// The controls are taken first so that UpdateLabelCounter counts with the options shown. Each call
// therefore also reports any bad length again.
void TFormStEtic::RefreshCounter() {
  TakeControls();
  UpdateLabelCounter();
  RefreshDataGrid();
  Label_Contatore->setText(ToQ(gStEtic.CounterText));
  RefreshTotals();
}

void TFormStEtic::ShowLabelLayoutInEditor(const std::string& name) {
  // The layout of the name field, or one chosen to copy: the person's.
  LoadLabelLayout(ChosenPath(name));
  ShowLoadedLayoutInEditor();
}

void TFormStEtic::ShowLoadedLayoutInEditor() {
  // The controls are filled first, visibility then follows what they show, and the counter last
  // takes them back into the layout and counts.
  LayoutToControls();
  ApplyVisibility();
  RefreshCounter();
}

bool TFormStEtic::StoreLabelLayoutFromEditor() {
  // The controls are always taken into memory, even with no change. With the mark clear, nothing
  // is written and the result is true.
  TakeControls();
  if (!LayoutChanged) return true;
  const std::string name = LayoutName();
  // When the write fails, the mode's last layout keeps its previous name.
  if (!SaveLabelLayout(ChosenPath(name))) return false;
  (gGlobal.LinearMode ? gGlinou.LabelLayoutL : gGlinou.LabelLayoutR) = name;
  return true;
}

}  // namespace talvem
