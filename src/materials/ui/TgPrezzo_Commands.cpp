// The commands of the cost analysis window and its opening in the two modes.
#include <cerrno>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

#include "core/MainWindowState.h"
#include "core/TgDatiCommessa.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgMessag.h"
#include "core/TgPrezzo_Quote.h"
#include "core/ui/TgPosiz.h"
#include "core/ui/TgScFile.h"
#include "materials/ui/TgPrezzo.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "printing/TgModPdp.h"
#include "printing/TgModPdp_Render.h"
#include "printing/ui/TgLeggiPdp.h"
#include "settings/SettingsServices.h"

namespace talvem {

namespace {

constexpr TNumFormatCode kPctCode = 14;

// Leaving these boxes shows their number again in its format.
TNumFormatCode PriceBoxCode() { return gSysParams.PriceFormat == 12 ? 28 : 26; }

void Reformat(QLineEdit* e, TNumFormatCode code) {
  const std::string text = ReformatNumTextQuoted(FromQ(e->text()), code);
  e->setText(ToQ(text));
}

std::string MaterialParamsPath() { return GetMaterialCostParamsPath(gPrezzoForm.CostMaterialName); }

// The placed pieces above which the opening of a quote shows the wait window.
constexpr std::int64_t kCostWaitPieces = 3000;

// The wait window shown for the opening is closed however the opening ends.
class WaitClosed {
 public:
  explicit WaitClosed(bool shown) : shown_(shown) {}
  ~WaitClosed() {
    if (shown_) CloseWaitWindow();
  }
  WaitClosed(const WaitClosed&) = delete;
  WaitClosed& operator=(const WaitClosed&) = delete;

 private:
  bool shown_;
};

double TodayDayNumber() {
  const DateTime now = GetClock().Now();
  return static_cast<double>(DaysFromCivil(now.Year, now.Month, now.Day));
}

}  // namespace

template <class F>
void TFormPrezzo::Run(F&& fn) {
  ControlsToCost();
  fn();
  CostToControls();
  RefreshGrids();
}

void TFormPrezzo::ConnectCommands() {
  auto on = [this](QAction* a, auto fn) { connect(a, &QAction::triggered, this, fn); };
  auto click = [this](QAbstractButton* b, auto fn) { connect(b, &QAbstractButton::clicked, this, fn); };

  for (QAction* a : {AnteprimadiStampa1, ToolButton_Antp}) on(a, [this] { PreviewQuote(); });
  click(Button_Antp, [this] { PreviewQuote(); });
  for (QAction* a : {StampasuModulo1, ToolButton_StMd}) on(a, [this] { PrintQuote(false, false); });
  click(Button_StMd, [this] { PrintQuote(false, false); });
  for (QAction* a : {StampainPDF1, ToolButton3_PDF}) on(a, [this] { PrintQuoteToPdf(); });
  click(Button_Pdf, [this] { PrintQuoteToPdf(); });
  for (QAction* a : {StampaTabellare1, StampaTabellare_Pez, ToolButton_StTab}) on(a, [this] { PrintQuoteTable(); });
  on(StampaTabellare_Mat, [this] { PrintQuoteMaterials(); });
  for (QAction* a : {SalvaPreventivo1, ToolButton_SalvaPdT}) on(a, [this] { SaveClick(); });
  on(SalvaParametridiStampa1, [this] { PrintSettingsClick(); });
  click(Button_Def, [this] { PrintSettingsClick(); });
  for (QAction* a : {Esci1, ToolButton_Esci}) on(a, [this] { ExitClick(); });
  for (QAction* a : {AttivaModifica1, AttivaModifica_Pez}) on(a, [this] { ToggleEditMode(); });
  click(CheckBox2_Mod, [this] { ApplyQuoteEditMode(); });
  for (QAction* a : {ImportadaaltroMateriale1, ToolButton_ImpPar}) on(a, [this] { ImportOtherMaterial(); });
  for (QAction* a : {CopiaPreventivosu1, ToolButton_Copy}) on(a, [this] { CopyQuote(); });
  for (QAction* a : {IncollaPreventivoda1, ToolButton_Inc}) on(a, [this] { PasteQuote(); });
  on(SalvaConfigurazione1, [this] { SaveConfig(); });
  click(Button_Salva, [this] { SaveConfig(); });
  on(CaricaConfigurazione1, [this] { LoadConfig(); });
  click(Button_Carica, [this] { LoadConfig(); });
  for (QAction* a : {RicalcolaPreventivo1, Calcola_Pez, Calcola_Mat, ToolButton_Calcola}) on(a, [this] { Recalc(); });
  click(Button_Calcola, [this] { Recalc(); });
  on(AzzeraParametri1, [this] { ResetAll(); });
  click(Button_Azz1, [this] { ResetParams(); });
  click(Button_InzCst, [this] { OtherCostDefaults(); });
  click(Button_AzzCst, [this] { ResetOtherCosts(); });
  click(Button_SavCst, [this] { SaveOtherCosts(); });
  click(Button_Azz3, [this] { ResetClientData(); });
  on(ToolButton_Canc, [this] { DeleteClick(); });
  for (QAction* a : {Calcolatrice1, ToolButton_calc}) on(a, [] { ShowCalculator("", false); });
  on(CambiaModulodiStampa1, [this] { ChangeTemplate(); });
  click(Button_Sfoglia, [this] { ChangeTemplate(); });
  on(ModificaModulodiStampa1, [this] { EditTemplate(); });
  click(Button_ModMod, [this] { EditTemplate(); });
  for (QAction* a : {Visualizzafinoa1, Visualizzafinoa_Pez})
    on(a, [this] {
      SetShownColumn(gPrezzo.StringGrid_Pez.Col());
      StringGrid_Pez->Refresh();
    });
  on(Automatica1, [this] { ColumnWidths(StringGrid_Pez, 0); });
  on(BloccaeMemorizza1, [this] { ColumnWidths(StringGrid_Pez, 1); });
  on(Ripartiscisoloora1, [this] { ColumnWidths(StringGrid_Pez, 2); });
  on(Automatica_Pez, [this] { ColumnWidths(StringGrid_Pez, 0); });
  on(BloccaeMemorizza_Pez, [this] { ColumnWidths(StringGrid_Pez, 1); });
  on(Ripartiscisoloora_Pez, [this] { ColumnWidths(StringGrid_Pez, 2); });
  on(Automatica_Mat, [this] { ColumnWidths(StringGrid_Mat, 0); });
  on(BloccaeMemorizza_Mat, [this] { ColumnWidths(StringGrid_Mat, 1); });
  on(Ripartiscisoloora_Mat, [this] { ColumnWidths(StringGrid_Mat, 2); });
  click(Button_RidCol, [this] { FitAllColumns(); });

  // The parameters: every click runs the visibility rules.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           CheckBox_Mat, RadioButton_Mat_sno, RadioButton_Mat_spa, RadioButton_Mat_sca, CheckBox_Mat_InP,
           CheckBox_Tgl_sfr, CheckBox_Tgl, CheckBox_Tgl_pam, CheckBox_Tgl_pfs, CheckBox_Brd, CheckBox_Min,
           CheckBox_Ric, CheckBox_Iva})
    click(b, [this] { ParamClicked(); });

  // Number boxes shown again in their format when left.
  for (QLineEdit* e : {Edit_Tgl_pam, Edit_tgl_pfs, Edit_Brd, Edit_Min})
    connect(e, &QLineEdit::editingFinished, this, [e] { Reformat(e, PriceBoxCode()); });
  for (QLineEdit* e : {Edit_Mat_sfr, Edit_Ric1, Edit_Ric2, Edit_Iva})
    connect(e, &QLineEdit::editingFinished, this, [e] { Reformat(e, kPctCode); });
  // The other costs sum again whenever one of their boxes is left.
  for (int i = 0; i < kOtherCostLineCount; ++i) {
    const auto n = static_cast<std::size_t>(i);
    for (QLineEdit* e : {OtherQty[n], OtherUnit[n], OtherPrice[n], OtherAmount[n]})
      connect(e, &QLineEdit::editingFinished, this, [this] { Run([] { SumOtherCosts(); }); });
  }
  connect(Edit_Tot, &QLineEdit::editingFinished, this, [this] { Run([] { SumOtherCosts(); }); });
  // The totals: the discount boxes recompute them, the others are only shown again.
  connect(Edit_ScP, &QLineEdit::editingFinished, this, [this] { Run([] { QuoteDiscountPctExit(); }); });
  connect(Edit_ScV, &QLineEdit::editingFinished, this, [this] { Run([] { QuoteDiscountExit(); }); });
  connect(Edit_Pez, &QLineEdit::editingFinished, this, [this] { Reformat(Edit_Pez, 0); });
  for (QLineEdit* e : {Edit_Imp, Edit_Tax, Edit_Prv, Edit_Ntt})
    connect(e, &QLineEdit::editingFinished, this, [e] { Reformat(e, gSysParams.PriceFormat); });
  connect(Edit_Kg, &QLineEdit::editingFinished, this, [this] { Reformat(Edit_Kg, gSysParams.Qty2Format); });
  connect(Edit_Mc, &QLineEdit::editingFinished, this, [this] { Reformat(Edit_Mc, gSysParams.WeightFormat); });

  // Grouping.
  click(CheckBox_RgMt, [this] {
    if (CheckBox_RgMt->isChecked() != gPrezzo.QuoteGroupPanels) Run([] { FillQuoteMaterials(); });
  });
  click(CheckBox_RgPz, [this] {
    const bool on = CheckBox_RgPz->isChecked();
    if (on && on != gPrezzo.QuoteGroupPieces) {
      Run([] { GroupQuoteRows(); });
    } else if (!on && gPrezzo.QuoteGroupPieces) {
      Run([] { RecalcQuote(); });
    }
  });
}

void TFormPrezzo::ParamClicked() {
  if (!gPrezzo.CostControlsReady) return;
  UpdateCostControls();
  ControlsToCost();
}

// ---- Opening

void TFormPrezzo::InitMaterialMode() {
  TgPrezzoState& s = gPrezzo;
  s.QuoteTotalRow = 0;
  SetQuoteColumns();
  s.QuoteTotalLabel = Translate("T O T A L E");
  SetQuoteGridHeaders();
  LoadCostDefaults(true, 0);
  s.CostControlsReady = true;
  PageControl1->setCurrentIndex(0);
  CostToControls();
  UpdateCostControls();
  ControlsToCost();
  RefreshGrids();
}

void TFormPrezzo::InitQuoteMode() {
  TgPrezzoState& s = gPrezzo;
  s.QuoteTotalRow = 0;
  SetQuoteColumns();
  s.QuoteTotalLabel = Translate("T O T A L E");
  SetQuoteGridHeaders();
  FillQuotePieces(true);
  FillQuoteMaterials();
  PageControl1->setCurrentIndex(0);
  LoadCostDefaults(false, 0);
  CalcQuote();
  GroupQuoteRows(true);
  CostToControls();
  ApplyQuoteEditMode();
  RefreshGrids();
}

// ---- Save, delete, exit

void TFormPrezzo::SaveClick() {
  ControlsToCost();
  auto& f = gPrezzoForm;
  if (f.CostMaterialMode) {
    // A file that cannot be written is reported by the writer, one that is
    // the program's (the material's name is anybody's text) by the guard,
    // this window's extension allowed; the window stays so that nothing
    // typed is lost. The cost file under the material's name is the
    // program's own: written as itself, never through a link.
    const std::string path = MaterialParamsPath();
    if (RefusedAsProgramFile(path, kMaterialCostParamsExt) || !SaveCostFile(path, false)) return;
  } else {
    StoreCostParamsInSystem();
  }
  gQuote.QuoteState = 2;
  // The grids are rebuilt from the plan and the table at each opening: the
  // quote as saved is kept, for the next opening on this solution.
  if (!f.CostMaterialMode) KeepSavedQuote();
  f.CostSaved = true;
  accept();
}

void TFormPrezzo::DeleteClick() {
  auto& f = gPrezzoForm;
  if (!f.CostMaterialMode || IsBlank(f.CostMaterialFileBase)) return;
  if (!MayDeleteChosenFile(MaterialParamsPath(), kMaterialCostParamsExt)) return;
  if (!ConfirmYesTrDetail("Confermi la cancellazione dei parametri del materiale",
                          " \"" + f.CostMaterialName + "\"?"))
    return;
  if (!fs::DeleteFile(MaterialParamsPath()) && LastFileErrno() != ENOENT) {
    ShowErrorTrDetail("Cancellazione:", " " + MaterialParamsPath() + LinkRefusalNote());
    return;
  }
  // Nothing is left to save.
  QDialog::reject();
}

void TFormPrezzo::ExitClick() { reject(); }

void TFormPrezzo::NoteCostSaved() {
  ControlsToCost();
  savedWork_ = CostWindowWork();
}

void TFormPrezzo::reject() {
  // Comparing the whole window takes a while on a large solution.
  ui::BeginWork();
  ControlsToCost();
  if (CostWindowWork() != savedWork_) {
    // As the materials window: without confirmations the work is saved.
    int answer = ui::kYes;
    if (!gMessages.ConfirmationsOff)
      answer = AskQuestion("", Translate(gPrezzoForm.CostMaterialMode
                                             ? "Vuoi salvare le modifiche fatte ai parametri del materiale?"
                                             : "Vuoi salvare le modifiche fatte al preventivo?"),
                           false, true);
    if (answer == ui::kCancel) return;
    // A save that could not write keeps the window open with the work.
    if (answer == ui::kYes) return SaveClick();
  }
  QDialog::reject();
}

void TFormPrezzo::PrintSettingsClick() {
  ControlsToCost();
  StoreQuotePrintSettings();
}

void TFormPrezzo::ToggleEditMode() {
  CheckBox2_Mod->setChecked(!CheckBox2_Mod->isChecked());
  ApplyQuoteEditMode();
}

// ---- Parameter files

namespace {

// The chooser on the folder's files of the extension; the file read into the
// controls, and the quote priced again with them.
bool LoadCostParamsFromChooser(const std::string& title, const std::string& folder, const std::string& ext) {
  const std::string path = ChooseFileName(Translate(title), "", folder, false, false, "", "", ext);
  if (!LoadCostFile(ChosenPath(path), false)) return false;
  if (!gPrezzoForm.CostMaterialMode) RecalcQuote();
  return true;
}

}  // namespace

void TFormPrezzo::ImportOtherMaterial() {
  Run([] { LoadCostParamsFromChooser("Importa da altro Materiale", gFolders.ArchiveFolder, kMaterialCostParamsExt); });
}

void TFormPrezzo::LoadConfig() {
  Run([] { LoadCostParamsFromChooser("Carica Configurazione", gFolders.DataFolder, kCostConfigExt); });
}

void TFormPrezzo::SaveConfig() {
  Run([] {
    const std::string path =
        ChooseFileName(Translate("Salva Configurazione"), "", gFolders.DataFolder, false, true, "", "", kCostConfigExt);
    SaveCostFile(ChosenPath(path), false);
  });
}

void TFormPrezzo::CopyQuote() {
  Run([] {
    const std::string path = ChooseFileName(Translate("Salva Preventivo"), OrderTitleForFileName(),
                                            gFolders.ArchiveFolder, false, true, "", "", GetQuoteFileExt());
    SaveCostFile(ChosenPath(path), true);
  });
}

void TFormPrezzo::PasteQuote() {
  Run([] {
    const std::string path = ChooseFileName(Translate("Preventivo da Caricare"), "", gFolders.ArchiveFolder, true,
                                            false, "", "", GetQuoteFileExt());
    LoadCostFile(ChosenPath(path), true);
  });
}

// ---- Calculation and resets

void TFormPrezzo::Recalc() {
  Run([] { RecalcQuote(); });
}

void TFormPrezzo::ResetAll() {
  Run([] {
    LoadCostDefaults(true, 0);
    if (!gPrezzoForm.CostMaterialMode) RecalcQuote();
  });
}

void TFormPrezzo::ResetParams() {
  Run([] {
    LoadCostDefaults(true, 1);
    if (!gPrezzoForm.CostMaterialMode) RecalcQuote();
  });
}

void TFormPrezzo::OtherCostDefaults() {
  Run([] {
    LoadCostDefaults(false, 2);
    if (!gPrezzoForm.CostMaterialMode) RecalcQuote();
  });
}

void TFormPrezzo::ResetOtherCosts() {
  Run([] {
    LoadCostDefaults(true, 2);
    if (!gPrezzoForm.CostMaterialMode) RecalcQuote();
  });
}

void TFormPrezzo::SaveOtherCosts() {
  Run([] { SaveOtherCostsAsDefaults(); });
}

void TFormPrezzo::ResetClientData() {
  Run([] { LoadCostDefaults(true, 3); });
}

// ---- Templates

void TFormPrezzo::ChangeTemplate() {
  Run([] {
    SetDocumentDetailRows(gPrezzo.StringGrid_Pez);
    gPrezzo.Cost.Edit12 = SelectDocTemplate(true, gPrezzo.Cost.Edit12, "");
  });
}

void TFormPrezzo::EditTemplate() {
  ControlsToCost();
  EditDocTemplate(gPrezzo.Cost.Edit12, GetDocTemplateExt(), -1, -1);
}

// ---- The window

namespace {

// The quote of the plan priced and shown in the window's controls; a large
// plan's takes a moment, and the wait window says so meanwhile.
void PrepareQuote(TFormPrezzo& form) {
  const bool wait = CountNodes(gListe.PlacedPieceList) > kCostWaitPieces;
  if (wait) ShowWaitMessage(Translate("Elaboro") + " ... " + Translate("Analisi dei Costi"));
  const WaitClosed closed(wait);
  form.InitQuoteMode();
  form.TranslateCostWindow();
  TCostControls& k = gPrezzo.Cost;
  const int state = gQuote.QuoteState;
  if (state <= 1) {
    k.DateTimePicker1 = TodayDayNumber();
    k.Edit_Rif = GetFileBaseName(gCurrentFiles.OrderFileName);
  }
  if (state < 2 && !gPrezzo.QuoteFirstMaterial.empty()) {
    gPrezzo.CostControlsReady = false;
    // The material's cost file, the program's own.
    const bool read = LoadCostFile(GetMaterialCostParamsPath(gPrezzo.QuoteFirstMaterial), false);
    gPrezzo.CostControlsReady = true;
    if (read) RecalcQuote();
  }
  // A quote saved for this solution opens as it was saved.
  RestoreSavedQuote();
  form.CostToControls();
  form.UpdateCostControls();
  form.ControlsToCost();
  form.RefreshGrids();
}

}  // namespace

bool ShowCostAnalysis(const std::string& material, bool perMaterial) {
  auto& f = gPrezzoForm;
  f.CostMaterialName = material;
  f.CostMaterialFileBase = KeepFileNameChars(material);
  gPrezzo.QuoteFirstMaterial = f.CostMaterialFileBase;
  f.CostMaterialMode = perMaterial;
  if (perMaterial && IsBlank(f.CostMaterialFileBase)) return false;
  f.CostSaved = false;
  if (!CheckModuleAccess(4, true, true)) return false;

  // Building the window takes a while on a large solution: what the user
  // gives meanwhile reaches neither it nor the main window.
  ui::BeginWork();
  TFormPrezzo form(MainFormWidget());
  form.SetCostModeControls();
  if (perMaterial) {
    form.setWindowTitle(ToQ(Translate("Parametri del Materiale") + " \"" + material + "\""));
    form.InitMaterialMode();
    form.TranslateCostWindow();
    gPrezzo.CostControlsReady = false;
    LoadCostFile(MaterialParamsPath(), false);  // the program's own, read as itself
    gPrezzo.CostControlsReady = true;
    form.CostToControls();
    form.UpdateCostControls();
    form.ControlsToCost();
  } else {
    form.setWindowTitle(ToQ(Translate("Analisi dei Costi e sviluppo del Preventivo")));
    PrepareQuote(form);
  }
  form.NoteCostSaved();
  ShowFormModal(form, perMaterial ? std::string() : std::string("FormPrezzo"));
  return f.CostSaved;
}

}  // namespace talvem
