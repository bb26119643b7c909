// Program entry: the application object, the user-interface backend and the
// main form.
#include <QApplication>

#include "mainwindow/ui/Tg_pgm.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtUi.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Talvem");
  talvem::ui::QtBackend backend;
  talvem::ui::SetBackend(&backend);
  talvem::TForm1 form;
  form.show();
  const int rc = QApplication::exec();
  talvem::ui::SetBackend(nullptr);
  return rc;
}
