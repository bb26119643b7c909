/*
 * Binds the plan-file commands of the main form and fills the plan files' hooks with the form's
 * side of them: tab switching, the drawing options kept in gGlinou, the improvements list kept in
 * gOtzVal.OtzKindList, the several-files dialog and the recent-plans menu. BindPlanCommands
 * installs the hooks, then binds the handlers, then runs UpdateRecentPlansMenu. Some hooks are set
 * only when empty, so one installed earlier stays; the rest are replaced on each call. The lambdas
 * hold the form by reference, so the form has to outlive the hooks.
 */
#include "mainwindow/ui/Tg_pgm_Plans.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QTabWidget>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOtzVal.h"
#include "core/TgSceltaFile.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Files.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/FileDialogs.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"

namespace talvem {

namespace {

// Count of recent-plan items, RCN1 to RCN12; the recent arrays of gCurrentFiles are read at
// indices 0 to 11, so they must hold at least this many entries.
constexpr int kRecentItems = 12;

// The path passed through fs::OsPath, handed to Qt as a UTF-8 QString.
QString OsQ(const std::string& path) { return QString::fromUtf8(fs::OsPath(path).c_str()); }

// OpenDialog1 with several existing files.
std::vector<std::string> ChooseSeveralExistingFiles(const std::string& title, const std::string& filter,
                                                    const std::string& folder) {
  // The title is translated and the filter turned into the dialog's form before the dialog is
  // built in its open-several-files mode.
  const auto dialog = ui::NewFileDialog(nullptr, ToQ(Translate(title)), OsQ(folder), ToQ(ToDialogFilter(filter)),
                                        ui::FileDialogMode::kOpenFiles);
  dialog->setObjectName("OpenDialog1");
  std::vector<std::string> files;
  // A cancelled dialog gives an empty list, the same as an accepted one with no file chosen.
  if (ui::ExecModal(*dialog) != QDialog::Accepted) return files;
  // Empty names are dropped; each other name is turned back from the system's form into the
  // program's path form.
  for (const QString& file : dialog->selectedFiles())
    if (!file.isEmpty()) files.push_back(fs::FromOsPath(file.toUtf8().toStdString()));
  return files;
}

// Copies the recent-plan texts of gCurrentFiles, and their shown flags, onto the RCN actions. A
// missing action is skipped and the rest are still updated. The Recenti1 submenu follows
// RecentPlansMenuShown.
void ShowRecentPlans(TForm1& form) {
  const auto& f = gCurrentFiles;
  for (int i = 0; i < kRecentItems; ++i) {
    QAction* item = form.Item("RCN" + std::to_string(i + 1));
    if (!item) continue;
    const QString name = ToQ(f.RecentPlanItems[static_cast<std::size_t>(i)]);
    item->setText(name);
    item->setToolTip(name);
    item->setVisible(f.RecentPlanItemShown[static_cast<std::size_t>(i)]);
  }
  if (QAction* menu = form.Item("Recenti1")) menu->setVisible(f.RecentPlansMenuShown);
}

// The index of the recent item that ran the command, or -1.
int TriggeredRecentItem(const TForm1& form) {
  // The handler learns which item ran only from the action that triggered it; with none, the
  // answer is -1.
  const QAction* item = form.TriggeredItem();
  if (!item) return -1;
  const std::string name = item->objectName().toStdString();
  // rfind at position 0 is a prefix test: names that do not start with RCN give -1.
  if (name.rfind("RCN", 0) != 0) return -1;
  // atoi reads the digits after RCN. RCN7 gives 7, so index 6. RCN0, RCN13, or a name with no
  // digits (atoi gives 0) falls outside 1..12 and gives -1.
  const int n = std::atoi(name.c_str() + 3);
  return n >= 1 && n <= kRecentItems ? n - 1 : -1;
}

// Fills gPlanFilesHooks and a few other hook tables with lambdas that act on this form.
void InstallWindowHooks(TForm1& form) {
  auto& h = gPlanFilesHooks;
  h.EnableResultCommands = [&form](bool enabled) { form.EnableResultCommands(enabled); };
  h.ActivateCutsTab = [&form] {
    // When the Tagli tab is hidden, the current tab stays and the answer is false; otherwise the
    // tab is selected and the answer is true.
    const int index = form.PageControl1->indexOf(form.TabSheet2_Tagl);
    if (!form.PageControl1->isTabVisible(index)) return false;
    form.PageControl1->setCurrentIndex(index);
    return true;
  };
  // Unlike ActivateCutsTab it returns nothing: a hidden data tab is simply not selected.
  h.ActivateDataTab = [&form] {
    const int index = form.PageControl1->indexOf(form.TabSheet1_Dat);
    if (form.PageControl1->isTabVisible(index)) form.PageControl1->setCurrentIndex(index);
  };
  h.ApplyMainFormTexts = [&form] { form.ApplyMainFormTexts(); };
  h.ShowCutParamsStatus = [&form] { form.ShowCutParamsStatus(); };
  h.UpdateMenusFromSettings = [&form] { form.UpdateMenusFromSettings(); };
  h.StoreDrawingOptions = [&form] {
    // Copies the six drawing check boxes into gGlinou; RestoreDrawingOptions below is its exact
    // reverse.
    auto& g = gGlinou;
    g.DrawPhoto = form.CheckBox_VisFto->isChecked();
    g.DrawColours = form.CheckBox_VisCol->isChecked();
    g.DrawPieces = form.CheckBox_VisPez->isChecked();
    g.DrawRemnants = form.CheckBox_VisRes->isChecked();
    g.DrawTexts = form.CheckBox_VisScr->isChecked();
    g.DrawCuts = form.CheckBox_VisTgl->isChecked();
  };
  h.RestoreDrawingOptions = [&form] {
    const auto& g = gGlinou;
    form.CheckBox_VisFto->setChecked(g.DrawPhoto);
    form.CheckBox_VisCol->setChecked(g.DrawColours);
    form.CheckBox_VisPez->setChecked(g.DrawPieces);
    form.CheckBox_VisRes->setChecked(g.DrawRemnants);
    form.CheckBox_VisScr->setChecked(g.DrawTexts);
    form.CheckBox_VisTgl->setChecked(g.DrawCuts);
    // Once all six boxes are set, the dependent state of the boxes is brought up to date in one
    // call.
    form.UpdateDrawOptionBoxes();
  };
  // The list of improvements travels with the plan in OtzKindList.
  if (!h.StoreImprovementList) {
    // Each combo item becomes one field through MakeField, and the fields are joined in combo
    // order, so reloading keeps that order.
    h.StoreImprovementList = [&form] {
      std::string list;
      for (int i = 0; i < form.ComboBox_Opt->count(); ++i) list += MakeField(FromQ(form.ComboBox_Opt->itemText(i)));
      gOtzVal.OtzKindList = list;
    };
  }
  if (!h.LoadImprovementList) {
    // The reverse of StoreImprovementList. The combo is cleared first. TakeField must shorten the
    // copy on each pass or the loop never ends, and an empty OtzKindList leaves the combo empty.
    h.LoadImprovementList = [&form] {
      form.ComboBox_Opt->clear();
      std::string list = gOtzVal.OtzKindList;
      while (!list.empty()) form.ComboBox_Opt->addItem(ToQ(TakeField(list)));
    };
  }
  // Set only when no chooser is installed yet, like the remaining hooks down to the end of this
  // function.
  if (!h.ChooseSeveralFiles) h.ChooseSeveralFiles = &ChooseSeveralExistingFiles;
  if (!gGridsView.FitAllGridColumns) gGridsView.FitAllGridColumns = [&form] { form.FitAllGridColumns(); };
  if (!gPgmFilesHooks.ChooseFile) InstallFileChoiceDialog();
  // ShowRecentPlans is reached through this hook only if no other recent-menu hook was installed
  // before.
  if (!gPgmFilesHooks.ShowRecentPlansMenu) gPgmFilesHooks.ShowRecentPlansMenu = [&form] { ShowRecentPlans(form); };
}

}  // namespace

// The hooks are installed before the handlers are bound, and the recent-plans menu is updated once
// at the end.
void BindPlanCommands(TForm1& form) {
  InstallWindowHooks(form);
  form.BindHandler("Nuovo2Click", [] { NewCutPlan(); });
  form.BindHandler("LeggiSoluzione1Click", [] { OpenCutPlanFromArchive(); });
  form.BindHandler("ApriStorico1Click", [] { OpenCutPlanFromHistory(); });
  form.BindHandler("SalvaSoluzione1Click", [] { SaveCurrentCutPlan(); });
  form.BindHandler("SalvaconNome1Click", [] { SaveCutPlanAs(); });
  // With no triggering action, or an item outside RCN1..RCN12, nothing is opened.
  form.BindHandler("RCN1Click", [&form] {
    const int item = TriggeredRecentItem(form);
    if (item >= 0) OpenRecentCutPlan(item);
  });
  form.BindHandler("Apriconselezionemultipla1Click", [] {
    // The orders are opened only when AskSaveOrderList returns true.
    if (AskSaveOrderList()) OpenSeveralOrders();
  });
  UpdateRecentPlansMenu();
}

}  // namespace talvem
