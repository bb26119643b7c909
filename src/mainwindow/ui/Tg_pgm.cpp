#include "mainwindow/ui/Tg_pgm.h"

#include "platform/qt/QtText.h"

namespace talvem {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Form1");
  setWindowTitle(ToQ("Talvem - Ottimizzazione del Taglio"));
  resize(1024, 700);
}

TForm1::~TForm1() = default;

}  // namespace talvem
