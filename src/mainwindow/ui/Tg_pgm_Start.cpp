#include "mainwindow/ui/Tg_pgm_Start.h"
#include "mainwindow/ui/Tg_pgm_Print.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGriglie_Look.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgOtzVal.h"
#include "core/WindowHooks.h"
#include "core/ui/CoreUi.h"
#include "core/ui/TgComuni_Qt.h"
#include "core/ui/TgGriglie_Look.h"
#include "core/ui/TgInterp.h"
#include "exchange/ExchangeServices.h"
#include "exchange/TgImpVpr.h"
#include "mainwindow/Tg_pgm_AutoTest.h"
#include "mainwindow/Tg_pgm_CmdInput.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "mainwindow/Tg_pgm_Mode.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/Tg_pgm_Tagli.h"
#include "mainwindow/Tg_pgm_Update.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Catalogue.h"
#include "mainwindow/ui/Tg_pgm_CmdInput.h"
#include "mainwindow/ui/Tg_pgm_CmdOtz.h"
#include "mainwindow/ui/Tg_pgm_Costs.h"
#include "mainwindow/ui/Tg_pgm_Export.h"
#include "mainwindow/ui/Tg_pgm_Files.h"
#include "mainwindow/ui/Tg_pgm_Help.h"
#include "mainwindow/ui/Tg_pgm_Import.h"
#include "mainwindow/ui/Tg_pgm_Labels.h"
#include "mainwindow/ui/Tg_pgm_Materials.h"
#include "mainwindow/ui/Tg_pgm_OtzWindow.h"
#include "mainwindow/ui/Tg_pgm_Output.h"
#include "mainwindow/ui/Tg_pgm_Params.h"
#include "mainwindow/ui/Tg_pgm_Plans.h"
#include "mainwindow/ui/Tg_pgm_Summary.h"
#include "mainwindow/ui/Tg_pgm_Tagli.h"
#include "mainwindow/ui/Tg_pgm_Update.h"
#include "mainwindow/ui/Tg_pgm_Utility.h"
#include "materials/ui/TgTabMat.h"
#include "optimisation/ui/TgRiepil.h"
#include "optimisation/ui/TgScOttz.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "printing/PrintingServices.h"
#include "printing/TgModPdp.h"
#include "printing/TgModPdp_Render.h"
#include "printing/TgStEtic.h"
#include "settings/SettingsServices.h"
#include "settings/ui/TgPasswo.h"

namespace talvem {
namespace {

// While a request runs the close waits; it is asked again this often.
constexpr int kCloseRetryMs = 200;

// The main form's close event.
class TStartEvents : public QObject {
 public:
  explicit TStartEvents(TForm1& form) : QObject(&form), form_(form) { form.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &form_) return false;
    switch (event->type()) {
      case QEvent::Close:
        if (closed_) break;
        if (!RequestFormClose()) {
          event->ignore();
          RetryCloseLater();
          return true;
        }
        form_.CommitGridEdits();
        if (!ConfirmFormClose()) {
          event->ignore();
          return true;
        }
        closed_ = true;
        if (!RunFormClose()) {
          // "Ultimo" was not saved: the person keeps the program; a paused
          // one asks for the login again.
          closed_ = false;
          event->ignore();
          if (gOtzDriver.Paused) QTimer::singleShot(0, &form_, [] { ResumeFromPause(); });
          return true;
        }
        break;
      default: break;
    }
    return false;
  }

 private:
  void RetryCloseLater() {
    if (retrying_) return;
    retrying_ = true;
    QTimer::singleShot(kCloseRetryMs, this, [this] {
      retrying_ = false;
      // Only while the close still waits: once the end of the run has asked
      // it, an answer that kept the window is not asked again.
      if (gOtzDriver.ClosePending) form_.close();
    });
  }

  TForm1& form_;
  bool closed_ = false;
  bool retrying_ = false;
};

void CloseLater(TForm1& form) {
  QPointer<TForm1> guard(&form);
  QMetaObject::invokeMethod(
      &form,
      [guard] {
        if (guard) guard->close();
      },
      Qt::QueuedConnection);
}

void EnableMainMenus(TForm1& form, bool enabled) {
  for (QAction* top : form.MainMenu1->actions()) top->setEnabled(enabled);
  // Given back once someone has logged in, with the pause that login allows.
  if (enabled) form.ShowPauseItem();
}

// The options of the totals as the last use left them. Set before the last
// plan is reopened too, so that its totals are figured as they were shown.
void ShowTotalsOptions(TForm1& form) {
  QSignalBlocker a(form.CheckBox_NoUltm), b(form.CheckBox_NoRst), c(form.CheckBox_ppp);
  form.CheckBox_NoUltm->setChecked(gGlinou.TotalsWithoutLast);
  form.CheckBox_NoRst->setChecked(true);
  form.CheckBox_ppp->setChecked(gGlinou.WastePctByProduced && gGlobal.WasteByProduced);
}

void ShowOptions(TForm1& form) {
  form.EnableResultCommands(true);
  form.ShowCutParamsStatus();
  {
    QSignalBlocker a(form.CheckBox_VisFto), b(form.CheckBox_VisCol), c(form.CheckBox_VisPez),
        d(form.CheckBox_VisRes), e(form.CheckBox_VisScr), f(form.CheckBox_VisTgl);
    RestoreDrawingOptions();
  }
  ShowTotalsOptions(form);
}

void ShowFinish(TForm1& form) {
  const int tab = ApplyDistributorLogo(LoadDistributorLogo(*form.Image3));
  QWidget* page = tab == kHelpTab ? form.TabSheet4_Help : form.TabSheet1_Dat;
  if (form.PageControl1->isTabVisible(form.PageControl1->indexOf(page))) form.PageControl1->setCurrentWidget(page);
  form.UpdateDrawOptionBoxes();
  form.CentreInputSplitter();
  RefreshGridTotals();
  form.ShowResultsPanelByHeight();
  form.ComboBox2->setCurrentIndex(std::clamp(gGlinou.RemainingFilter, 0, form.ComboBox2->count() - 1));
  // The list follows the box from the first plan shown on.
  gResultViews.RemainingFilter = form.ComboBox2->currentIndex();
  UpdateRecentPlansMenu();
  if (gPgmFilesHooks.ShowRecentPlansMenu) gPgmFilesHooks.ShowRecentPlansMenu();
  form.UpdateModeIndicator();
  // The first start's questions may have changed the mode, the unit and the
  // blade since the options were shown: the status bar shows those in use.
  form.ShowCutParamsStatus();
  // The widths the user fixed win over the fitting done while loading.
  for (TStringGrid* grid : {form.StringGrid_ord, form.StringGrid_pan, form.StringGrid_TgRis, form.StringGrid_RisTot})
    LoadGridColumnWidths(grid->Data(), GridWidthsKey(grid->Data().Name));
}

void KeepFormState(TForm1& form) {
  auto& g = gGlinou;
  {
    QSignalBlocker a(form.CheckBox_VisFto), b(form.CheckBox_VisCol), c(form.CheckBox_VisPez),
        d(form.CheckBox_VisRes), e(form.CheckBox_VisScr), f(form.CheckBox_VisTgl);
    StoreDrawingOptions();
  }
  g.TotalsWithoutLast = form.CheckBox_NoUltm->isChecked();
  g.WastePctByProduced = form.CheckBox_ppp->isChecked();
  g.RemainingFilter = std::max(form.ComboBox2->currentIndex(), 0);
  // A run nobody watches leaves the sizes and places of the windows as the
  // user last left them: its own were never seen.
  if (gStart.UnattendedClose) return;
  if (gGlobal.MaterialPhotos) {
    g.PhotoPanelWidthPan = form.Panel_FotoPan->width();
    g.PhotoPanelWidthOrd = form.Panel_FotoOrd->width();
  }
  g.DrawPanelHeight = form.Panel_Tg->height();
  form.SaveMainFormPlacement();
}

void EnableTestControls(TForm1& form, bool enabled) {
  for (const char* name : {"TestAutomatico1", "ToolButton_Test3", "ToolButton_TestVexo"})
    if (QAction* item = form.Item(name)) item->setEnabled(enabled);
}

// The file labels of the two grids and the result boxes' captions.
void ShowCurrentFiles(TForm1& form) {
  const auto& f = gCurrentFiles;
  form.StaticText_nf_pan->setText(ToQ(f.StockFileLabel));
  form.StaticText_nf_ord->setText(ToQ(f.OrderFileLabel));
  form.Label_nf_Ord->setText(ToQ(f.OrderFileLabel));
  form.UpdateResultBoxCaptions();
}

template <typename Hook, typename Fn>
void SetIfEmpty(Hook& hook, Fn fn) {
  if (!hook) hook = std::move(fn);
}

}  // namespace

void InstallGlobalWindowHooks() {
  gWindowHooks.PrintGrid = &PrintGrid;
  gWindowHooks.ShowCalculator = &ShowCalculator;
  gWindowHooks.ShowMaterialsTable = &ShowMaterialsTable;
  // The import of an earlier version reads the print units' files with their readers.
  gPrevVersionReaders.LabelLayout = &IsReadableLabelLayoutFile;
  gPrevVersionReaders.DocTemplate = &IsReadableDocTemplateFile;
  // Every print to a file passes the guard of the program's own files.
  gPrintFileHooks.RefusesFile = [](const std::string& path) { return RefusedAsProgramFile(path); };
}

void InstallStartHooks() {
  auto& h = gStartHooks;
  SetIfEmpty(h.OpenPlan, [](const std::string& fileName) { return LoadCutPlan(KeptDocumentPath(fileName)); });
  // "Ultimo" keeps the drawing options the window shows at the close.
  SetIfEmpty(h.SavePlan, [](const std::string& fileName) {
    StoreDrawingOptions();
    return SaveCutPlanUnderName(fileName);
  });
  SetIfEmpty(h.NewPlan, [] { return NewCutPlan(); });
  SetIfEmpty(h.AskSavePlan, [] { return AskSaveCutPlan(); });
  SetIfEmpty(h.ClearPlanModified, [] { gCurrentFiles.PlanModified = false; });
  SetIfEmpty(h.RunOptimise, [](bool quick, std::int64_t kind) { RunOtzRequest(quick, kind); });
  SetIfEmpty(h.RunInProgress, [] { return gOtzDriver.RequestRunning; });
  SetIfEmpty(h.StopForClose, [] { RequestOtzStop(true); });
  SetIfEmpty(h.Login, [] { return AccessLogin(false); });
  SetIfEmpty(h.AppendAccessLog, [](const std::string& text) { AppendAccessLog(text); });
  SetIfEmpty(h.ClearPreviousResult, [] { SetPreviousResultText(""); });
  // The unattended import at start-up: no window, no question.
  SetIfEmpty(h.ImportGrid,
             [](GridData& grid, std::string& params) { return ImportFromTextFile(grid, params, true); });
  // The about box and the news document.
  InstallHelpStartHooks();
  // The measuring units after the interface language became English.
  SetIfEmpty(h.ShowParameters, [](int page) { ShowParametersWindow(page); });
  SetIfEmpty(h.BindCommands, [](TForm1& form) { BindAllCommands(form); });

  // "Nuovo" of the plans is the new-plan step of the mode switch and of the lists.
  SetIfEmpty(gPgmModeHooks.NewCutPlan, [] { return NewCutPlan(); });
  SetIfEmpty(gCmdInputHooks.NewCutPlan, [] { return NewCutPlan(); });
}

void BindAllCommands(TForm1& form) {
  BindInputCommands(form);
  BindPlanCommands(form);
  BindTagliCommands(form);
  BindModeCommands(form);
  BindUtilityCommands(form);
  BindAutoTestCommands(form);
  BindOtzCommands(form);
  BindImportCommands(form);
  BindExportCommands(form);
  BindHelpCommands(form);
  BindParamsCommands(form);
  BindPrintCommands(form);
  BindSummaryCommands(form);
  BindLabelCommands(form);
  BindCatalogueCommands(form);
  BindCostCommands(form);
  BindMaterialsCommands(form);
}

void ConnectStartSequence(TForm1& form) {
  auto& steps = gStartForm;
  steps.ShowLayout = [&form] {
    form.FormShow();
    ResetInputGrids(false);
    ShowTotalsOptions(form);
  };
  steps.EnableMainMenus = [&form](bool enabled) { EnableMainMenus(form, enabled); };
  steps.ShowOptions = [&form] { ShowOptions(form); };
  steps.ShowFinish = [&form] { ShowFinish(form); };
  steps.KeepFormState = [&form] { KeepFormState(form); };
  steps.Close = [&form] { CloseLater(form); };

  steps.AskLanguage = [&form] {
    if (!form.RunHandler("Lingua1Click")) ShowLanguageDialog(false);
  };
  steps.AskMode = [&form] { form.RunHandler("OttLineareRettangolare1Click"); };
  steps.EnableTestControls = [&form](bool enabled) { EnableTestControls(form, enabled); };

  form.OnFormShow = [&form] {
    if (!RunFormShow()) return;
    // The unattended run starts once the window is up. Otherwise the about
    // box comes next, before any key can reach the grids: a window manager
    // may activate the window only seconds later, or at the first click
    // into a grid.
    QPointer<TForm1> guard(&form);
    QMetaObject::invokeMethod(
        &form,
        [guard] {
          if (guard && !RunUnattendedOptimise()) RunStartAbout();
        },
        Qt::QueuedConnection);
  };
  new TStartEvents(form);
}

void BindAutoTestCommands(TForm1& form) {
  if (!gStartHooks.RunOptimise) return;
  // A cell being typed counts as a change the test would replace.
  auto run = [&form](bool once) {
    form.CommitGridEdits();
    RunAutoTest(once);
  };
  form.BindHandler("TestAutomatico1Click", [run] { run(false); });
  form.BindHandler("ToolButton_TestVexoClick", [run] { run(true); });
}

std::unique_ptr<TForm1> CreateMainForm(const std::vector<std::string>& arguments) {
  StartFormCreate(arguments);
  InstallGlobalWindowHooks();
  InstallStartHooks();
  auto form = std::make_unique<TForm1>();
  QPointer<TForm1> f(form.get());
  gPgmFilesHooks.ShowCurrentFiles = [f] {
    if (f) ShowCurrentFiles(*f);
  };
  ConnectResultWindow(*form);
  if (gStartHooks.BindCommands) gStartHooks.BindCommands(*form);
  ConnectStartSequence(*form);
  ShowCurrentFiles(*form);
  return form;
}

int RunTalvem(const std::vector<std::string>& arguments) {
  QApplication::setApplicationName("Talvem");
  InstallCoreUi();
  InstallQtDrawTargets();
  InstallFileChoiceDialog();
  InstallAskLoginDialog();
  InstallPlanPdfDialogs();
  InstallScOttzDialog();
  InstallTagliPlanOutput();
  // Document previews are sized on this screen.
  gModPdpRender.PreviewScreenWidth = GetScreenWidthMax1024();
  int rc = 0;
  {
    std::unique_ptr<TForm1> form = CreateMainForm(arguments);
    ApplyQtTranslations();
    // The forms kept for the whole run.
    CreateFormRiepil(form.get());
    form->show();
    rc = QApplication::exec();
    // An unattended job that could not run tells its caller why.
    if (rc == 0) rc = gStart.ExitStatus;
    FreeFormRiepil();
  }
  ui::SetBackend(nullptr);
  return rc;
}

}  // namespace talvem
