#include "mainwindow/ui/Tg_pgm_OtzWindow.h"


#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOtzVal.h"
#include "exchange/ExchangeServices.h"
#include "exchange/TgExpTot.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Output.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Tagli.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Risult.h"
#include "mainwindow/ui/Tg_pgm_Tagli.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "printing/PrintingServices.h"
#include "printing/TgOutputRun.h"

namespace talvem {
namespace {

// The commands that could start a second run, or change what it works on.
const char* const kRunControls[] = {
    "ToolButton20_Otz", "ToolButton57", "ToolButton58", "ToolButton_Nuovo", "ToolButton_Apri", "ToolButton_Salva",
    "ToolButton_Disp", "ToolButton28", "ToolButton_Mat", "ToolButton_Utl", "ToolButton_Test3", "ToolButton_TestVexo", "File1", "Commessa1",
    "Pannelli1", "Pianoditaglio1", "Utilit1", "Help1", "Assistenza1", "TestAutomatico1", "AvviaOttimizzazione1", "Standard1",
    "Elaborata1", "Automatica1", "Combinata1", "Ascelta1", "Rapida2"};

const char* const kMainMenus[] = {"File1", "Ottimizza1", "Pianoditaglio1", "Utilit1"};

}  // namespace

TOtzWindow::TOtzWindow(TForm1& form) : QObject(&form), form_(&form) { SetOtzWindowHooks(this); }

TOtzWindow::~TOtzWindow() {
  if (gOtzDriver.Hooks == this) SetOtzWindowHooks(nullptr);
}

// ---- Before the run

bool TOtzWindow::StockSearchAvailable() {
  QAction* item = form_ ? form_->Item("RicercaPannellidisponibili1") : nullptr;
  return item && item->isVisible();
}

void TOtzWindow::ApplyCustomPanelWords() { talvem::ApplyCustomPanelWords(); }

void TOtzWindow::AutoColourMaterials() { talvem::AutoColourMaterials(); }

void TOtzWindow::KeepPreviousResultText() {
  SetPreviousResultText(gSummary.TotalB);
  if (form_) ShowTotalsWidgets(*form_);
}

void TOtzWindow::ShowDataTab() {
  if (!form_) return;
  const int index = form_->PageControl1->indexOf(form_->TabSheet1_Dat);
  if (form_->PageControl1->isTabVisible(index)) form_->PageControl1->setCurrentIndex(index);
}

// ---- During the run

void TOtzWindow::SetOtzControlsEnabled(bool enabled) {
  gResultViews.OtzButtonEnabled = enabled;
  if (!form_) return;
  form_->SetItemWanted("ToolButton_Stop", !enabled);
  form_->SetItemWanted("StopOttimizzazione1", !enabled);
  for (const char* name : kRunControls) form_->SetItemWanted(name, enabled);
  // The run reads the two input grids again at every iteration, and the
  // window handles its events in between: while it runs they take no typing,
  // pasting or row commands, so every iteration works on the same job.
  for (TStringGrid* grid : {form_->StringGrid_pan, form_->StringGrid_ord})
    if (grid) grid->setEnabled(enabled);
  // Nor do their own tool bars.
  for (QWidget* bar : {form_->ToolBar2, form_->ToolBar3})
    if (bar) bar->setEnabled(enabled);
}

void TOtzWindow::EnableMainMenus(bool enabled) {
  if (!form_) return;
  for (const char* name : kMainMenus) form_->SetItemWanted(name, enabled);
}

void TOtzWindow::EnableResultCommands(bool enabled) {
  if (form_) form_->EnableResultCommands(enabled);
}

void TOtzWindow::ShowCutParamsStatus() {
  if (form_) form_->ShowCutParamsStatus();
}

void TOtzWindow::MinimiseMainWindow() {
  if (form_) form_->showMinimized();
}

void TOtzWindow::RestoreMainWindow() {
  if (form_) form_->showNormal();
}

void TOtzWindow::ImprovementsChanged() {
  if (!form_) return;
  QComboBox* list = form_->ComboBox_Opt;
  list->clear();
  for (const std::string& item : gOtzDriver.Improvements) list->addItem(ToQ(item));
  if (list->count() > 0) list->setCurrentIndex(list->count() - 1);
}

// ---- End of the run

void TOtzWindow::ShowOtzResults() { talvem::ShowOtzResults(); }

void TOtzWindow::SelectResultView(int item) {
  if (!form_) return;
  ReadResultOptions(*form_);
  gResultViews.RadioGroup2Index = item;
  RefreshResultViews(*form_);
}

void TOtzWindow::ShowOtzTotals() {
  if (form_) RefreshResultViews(*form_);
}

int TOtzWindow::CurrentMainTab() { return form_ ? form_->PageControl1->currentIndex() : 0; }

void TOtzWindow::ShowHelpTab() {
  if (form_) form_->PageControl1->setCurrentWidget(form_->TabSheet4_Help);
}

void TOtzWindow::SetCurrentMainTab(int tab) {
  if (form_ && form_->PageControl1->isTabVisible(tab)) form_->PageControl1->setCurrentIndex(tab);
}

void TOtzWindow::CloseMainWindow() {
  QPointer<TForm1> form = form_;
  // After the request has returned, so that the close finds it ended.
  QMetaObject::invokeMethod(
      this,
      [form] {
        if (form) form->close();
      },
      Qt::QueuedConnection);
}

void TOtzWindow::LockMainWindow(bool locked) {
  if (form_) form_->SetLocked(locked);
}

// ---- After the run

bool TOtzWindow::GroupRowsChecked() { return form_ && form_->CheckBox1_Raggr->isChecked(); }

void TOtzWindow::SetGroupRowsChecked(bool checked) {
  if (form_) form_->CheckBox1_Raggr->setChecked(checked);
  gResultViews.GroupRows = checked;
}

// ---- The exports after a run and their commands

bool TOtzWindow::ExportResultView(int view, const std::string& titleSuffix) {
  SelectResultView(view);
  GridData& grid = gMainGrids.StringGrid_RisTot;
  const std::string title = TrimText(FromQ(form_->GroupBox4->title())) + titleSuffix;
  return ExportGridDialog(grid, grid.ColCount(), ResultGridLastRow(grid), true, 0, true, title, 0);
}

namespace {

// The file that the export of a result view writes, named by the view's
// title as the table shows it.
std::string ResultViewFileName(int view, const std::string& titleSuffix) {
  const auto& captions = gResultViews.ViewCaptions;
  const std::string caption = view >= 0 && static_cast<std::size_t>(view) < captions.size()
                                  ? captions[static_cast<std::size_t>(view)]
                                  : std::string();
  return ExportFileNameOfTitle(TrimText(" " + caption + gCurrentFiles.OrderCaptionSuffix) + titleSuffix);
}

}  // namespace

bool TOtzWindow::ExportAllResults() {
  if (!form_) return false;
  TForm1& f = *form_;
  QTabWidget* pages = f.PageControl1;
  const int totals = pages->indexOf(f.TabSheet3_Tot);
  const int page = pages->currentIndex();
  const bool totalsShown = pages->isTabVisible(totals);
  const int view = gResultViews.RadioGroup2Index;
  const bool perPanel = f.CheckBox_RgxPan->isChecked();
  // Each view, the pieces grouped by plan, then the plan summary: the wait
  // window counts the files from the start, and its Stop leaves the files
  // not yet written to be named at the end. The first file that cannot be
  // written ends the export, with one message.
  struct Step {
    int view;
    const char* suffix;
  };
  std::vector<Step> steps;
  for (int item = 0; item < kResultViewCount; ++item) steps.push_back({item, ""});
  steps.push_back({kViewProducedPieces, " Raggruppati x P"});
  const std::int64_t fileCount = static_cast<std::int64_t>(steps.size()) + 1;
  OutputRun run("Esporta tutti i Risultati", "File", fileCount);
  f.CheckBox_RgxPan->setChecked(false);
  pages->setTabVisible(totals, false);
  gExpTot.Failure.clear();
  bool written = true;
  int filesWritten = 0;
  std::size_t done = 0;
  for (; done < steps.size() && !run.Stopped() && gExpTot.Failure.empty(); ++done) {
    const Step& step = steps[done];
    if (*step.suffix) f.CheckBox_RgxPan->setChecked(true);
    const bool stepWritten = ExportResultView(step.view, step.suffix);
    filesWritten += stepWritten ? 1 : 0;
    written = stepWritten && written;
    run.Step();
  }
  f.CheckBox_RgxPan->setChecked(perPanel);
  pages->setTabVisible(totals, totalsShown);
  SelectResultView(view);
  if (totalsShown && page == totals) pages->setCurrentIndex(totals);
  if (gExpTot.Failure.empty() && run.Stopped()) {
    for (; done < steps.size(); ++done)
      gExpTot.FilesNotWritten.push_back(ResultViewFileName(steps[done].view, steps[done].suffix));
    gExpTot.FilesNotWritten.push_back("Riepilogo Piano di Taglio." + ExportExtensionText(gGlobal.ExpExtension));
    return false;
  }
  // The plan summary, with its stored export settings; it shows its own
  // progress, with its Stop.
  if (gExpTot.Failure.empty()) {
    if (ShowPlanSummary("", true)) return written;
    if (gExpTot.Failure.empty()) return false;
  }
  // The file that could not be written, the system's reason and what was
  // written before it, once the wait window is gone.
  run.Close();
  ShowError(gExpTot.Failure + "\n" + Translate("Esportazione dati interrotta: file scritti") + " " +
            std::to_string(filesWritten));
  return false;
}

bool TOtzWindow::BarSawExportAvailable() {
  QAction* button = form_ ? form_->Item("ToolButton98") : nullptr;
  return button && button->isVisible() && button->isEnabled();
}

bool TOtzWindow::ExportXSmartFromResults(bool batch) {
  if (!form_) return false;
  TForm1& f = *form_;
  const int view = gResultViews.RadioGroup2Index;
  const bool group = f.CheckBox1_Raggr->isChecked();
  const int remaining = f.ComboBox2->currentIndex();
  {
    const QSignalBlocker a(f.CheckBox1_Raggr), b(f.ComboBox2);
    f.CheckBox1_Raggr->setChecked(false);
    f.ComboBox2->setCurrentIndex(1);
  }
  SelectResultView(kViewProducedPieces);
  const bool written = ExportXSmart(gMainGrids.StringGrid_RisTot, batch);
  {
    const QSignalBlocker a(f.CheckBox1_Raggr), b(f.ComboBox2);
    f.CheckBox1_Raggr->setChecked(group);
    f.ComboBox2->setCurrentIndex(remaining);
  }
  SelectResultView(view);
  return written;
}

void TOtzWindow::StoreDrawingOptions() { talvem::StoreDrawingOptions(); }

bool TOtzWindow::UpdateRemnantsInMaterialsTable() {
  if (form_) ReadResultOptions(*form_);
  const bool written = talvem::UpdateRemnantsInMaterialsTable();
  if (form_) ShowResultViewWidgets(*form_);
  return written;
}

bool TOtzWindow::ExportPlansToPdf(bool allPlans, bool materialFilter, bool automatic) {
  if (!form_) return false;
  ReadDrawOptions(*form_);
  return talvem::ExportPlansToPdf(allPlans, materialFilter, automatic, FromQ(form_->Label3->text()));
}

void TOtzWindow::ShowPlanTableView(int item) {
  if (!form_) return;
  talvem::ShowPlanTableView(*form_, false, form_->CheckBox1_TgRis->isChecked(), item);
}

// ---- The window's side of showing a solution

std::string FormatRunTime(double days) {
  // A time read from a damaged solution file may be anything: no value past a
  // thousand years (or no number at all) reaches the integer conversion.
  constexpr double kMostSeconds = 1000.0 * 366 * 86400;
  const double shown = days > 0 ? std::min(days * 86400, kMostSeconds) : 0.0;
  const auto seconds = static_cast<long long>(std::nearbyint(shown));
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

void ShowResultLabels(TForm1& form) {
  const auto& v = gOtzVal;
  form.Label21->setText(ToQ(FormatTotalIterations()));
  form.Label23->setText(ToQ(FormatRunTime(v.RunStartTime)));
  form.Label29->setText(ToQ(Translate("Risultati dell'Ottimizzazione") + " " + v.OtzKindShort + " :"));
  const std::int32_t priority = gSysParams.CutPriority;
  if (priority == 1 || priority == 2) {
    form.Label27->setText(ToQ(Translate("Taglio ") + Translate(priority == 1 ? "Orizzontale" : "Verticale")));
    form.Label27->show();
  } else {
    form.Label27->hide();
  }
  form.ComboBox_Opt->setToolTip(ToQ(Translate("Ottimizzazioni che hanno migliorato il risultato finale")));
}

void ConnectResultWindow(TForm1& form) {
  new TOtzWindow(form);
  QPointer<TForm1> f(&form);
  auto& h = gPlanFilesHooks;
  h.ShowResults = [f] {
    if (f) RefreshResultViews(*f);
  };
  h.SelectResultViews = [f] {
    if (!f) return;
    const auto item = [](std::int64_t last) { return static_cast<int>(((last % kResultViewCount) + kResultViewCount) % kResultViewCount); };
    ShowPlanTableView(*f, false, f->CheckBox1_TgRis->isChecked(), item(gGlinou.LastPlanView));
    gResultViews.RadioGroup2Index = item(gGlinou.LastResultView);
    ShowResultViewWidgets(*f);
  };
  h.ShowResultHeaders = [f] {
    if (f) ShowResultLabels(*f);
  };
  h.SetPreviousResultText = [f](bool clear) {
    SetPreviousResultText(clear ? std::string() : gSummary.TotalB);
    if (f) ShowTotalsWidgets(*f);
  };
  h.FillResultMaterialFilter = [f] {
    if (f) ShowResultMaterialFilter(*f);
  };
  h.ShowCutPlanByIndex = [f](bool force, std::int64_t index) {
    if (f) ShowCutPlanByIndex(*f, force, index);
  };
  h.ResetPlanZoom = [f] {
    if (f) ResetZoom(*f);
  };
  gTagli.FillPlanTable = [](GridData&, TPlanNode*, bool allPlans, std::int64_t view, bool, bool group, bool, bool) {
    FillPlanTableGrid(view, allPlans, group);
  };
  ConnectResultWidgets(form);
}

}  // namespace talvem
