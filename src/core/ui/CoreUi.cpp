/*
 * Routes the platform's question and notice calls to the program's own TFormDomand dialog, and
 * installs the other core dialogs at start-up.
 */
#include "core/ui/CoreUi.h"

#include <QApplication>

#include "core/ui/TgComuni_Qt.h"
#include "core/ui/TgDomand.h"
#include "core/ui/TgInterp.h"
#include "core/ui/TgLegTxt.h"
#include "core/ui/TgMessag.h"
#include "core/ui/TgModCol.h"

namespace talvem {

bool CoreUiBackend::ConfirmOk(const std::string& text) {
  // The caption is empty, so the dialog shows the application's name; the result is true only for
  // an answer equal to ui::kYes.
  TFormDomand form(QApplication::activeWindow());
  form.PrepareQuestion("", text, false, false);
  ui::ExecModal(form);
  return form.Answer() == ui::kYes;
}

int CoreUiBackend::Question(const std::string& caption, const std::string& text, bool showAll, bool showCancel) {
  TFormDomand form(QApplication::activeWindow());
  form.PrepareQuestion(caption, text, showAll, showCancel);
  ui::ExecModal(form);
  // Returns the raw button number: 1 Si, 2 No, 3 Tutti, and 0 for Annulla or a window closed
  // without pressing a button.
  return form.Answer();
}

void CoreUiBackend::Notice(const std::string& caption, const std::string& text) {
  TFormDomand form(QApplication::activeWindow());
  form.PrepareNotice(caption, text);
  ui::ExecModal(form);
}

void InstallCoreUi() {
  // The backend is static, so the pointer given to SetBackend stays valid for the program's
  // lifetime.
  static CoreUiBackend backend;
  ui::SetBackend(&backend);
  InstallWaitWindow();
  InstallAskTextDialog();
  InstallQuickEditDialog();
  InstallImageReader();
  InstallLanguageDialog();
}

}  // namespace talvem
