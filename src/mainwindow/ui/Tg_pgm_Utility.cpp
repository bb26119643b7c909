/*
 * Binds the main form's utility and mode-switch commands to named handlers, and watches the form's
 * close and resize events. BindUtilityCommands registers each command through BindHandler, then
 * creates a FormEvents filter parented to the form, so Qt deletes it along with the form. The
 * filter records a close in gStart.MainFormClosing before the form handles it, and that flag stops
 * later resizes from redrawing the cut plan. BindModeCommands always installs the gPgmModeHooks
 * callbacks, but binds the mode command only when CanSwitchWorkMode allows it.
 */
#include "mainwindow/ui/Tg_pgm_Utility.h"

#include <QEvent>
#include <QObject>
#include <QTabWidget>
#include <string>

#include <QAction>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgListe.h"
#include "core/ui/TgApriDoc.h"
#include "mainwindow/Tg_pgm_Checks.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Mode.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/Tg_pgm_Update.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Mode.h"
#include "mainwindow/ui/Tg_pgm_Risult.h"
#include "mainwindow/ui/Tg_pgm_Update.h"
#include "settings/SettingsServices.h"

namespace talvem {
namespace {

bool IsTabShown(const TForm1& form, QWidget* page) {
  return form.PageControl1->isTabVisible(form.PageControl1->indexOf(page));
}

// The form's close and resize, seen before the form's own handlers.
class FormEvents : public QObject {
 public:
  // Parenting to the form hands ownership to Qt, so the bare new in BindUtilityCommands needs no
  // delete.
  explicit FormEvents(TForm1& form) : QObject(&form), form_(form) { form.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning false on every path lets each event still reach the form; the filter only
    // observes.
    if (watched != &form_) return false;
    if (event->type() == QEvent::Close) gStart.MainFormClosing = true;
    // The plan is redrawn only while its tab is visible and a redraw callback has been set.
    if (event->type() == QEvent::Resize && !gMessages.ConfirmationsOff && !gStart.MainFormClosing &&
        IsTabShown(form_, form_.TabSheet2_Tagl) && form_.OnRefreshCutPlan)
      form_.OnRefreshCutPlan();
    return false;
  }

 private:
  TForm1& form_;
};

}  // namespace

void BindUtilityCommands(TForm1& form) {
  form.BindHandler("ManualeinPDF1Click", [] {
    const std::string path = GetManualPdfPath();
    OpenDocumentOrSay(path);
  });
  // The language: the words and texts of the window again once one is confirmed.
  form.BindHandler("Lingua1Click", [&form] {
    if (!ShowLanguageDialog(false)) return;
    SetPanelWords();
    form.ApplyMainFormTexts();
    ResetInputGrids(true);
    RefreshShownResults(form);
    // The plan on screen and the lines under it in the language chosen.
    if (gListe.UsedPanelList && form.OnRefreshCutPlan) form.OnRefreshCutPlan();
    form.ShowCutParamsStatus();
  });
  form.BindHandler("PersonalizzaLingua1Click", [&form] {
    if (ShowLanguageDialog(true)) form.ApplyMainFormTexts();
  });
  form.BindHandler("ControlloAccessi1Click", [&form] {
    EditAccessControl();
    form.ShowPauseItem();
  });
  form.BindHandler("MettiinPausa1Click", [] { LockProgram(); });
  form.BindHandler("Aggiornamentionline1Click", [] {
    OpenOnlineUpdatePage();
  });
  form.BindHandler("Disponibilit1Click", [] { CheckStockAvailability(true); });
  new FormEvents(form);
}

void BindModeCommands(TForm1& form) {
  // The hooks capture the form by reference, so they are valid only while the form lives; they are
  // set even when the mode command stays unbound.
  gPgmModeHooks.ApplyMainFormTexts = [&form] { form.ApplyMainFormTexts(); };
  gPgmModeHooks.RefreshModeViews = [&form] {
    form.UpdateModeIndicator();
    form.UpdateMenusFromSettings();
  };
  if (!CanSwitchWorkMode()) return;
  form.BindHandler("OttLineareRettangolare1Click", [&form] {
    // Not while a run is going on: the run disables the parameters button.
    if (!form.ItemWanted("ToolButton28")) return;
    if (ChooseWorkMode()) SwitchWorkMode();
  });
}

}  // namespace talvem
