// Program entry: the application object, the user-interface backend and the
// main form.
#include <QApplication>

#include "core/TgGlinou.h"
#include "core/ui/CoreUi.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtDrawTargets.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Talvem");
  talvem::InstallCoreUi();
  talvem::InstallQtDrawTargets();
  // The settings the main form is built from: folders, language, mode,
  // parameters and the state of the last use.
  talvem::LoadStartupSettings(argc > 1 ? argv[1] : "");
  talvem::TForm1 form;
  form.show();
  const int rc = QApplication::exec();
  talvem::ui::SetBackend(nullptr);
  return rc;
}
