#pragma once
// The main form of the program.
#include <QMainWindow>

namespace talvem {

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;
};

}  // namespace talvem
