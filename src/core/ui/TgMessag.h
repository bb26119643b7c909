#pragma once
// The wait window's form: the title, the message and the progress bar. The
// logic of core/TgMessag drives it through the view installed by
// InstallWaitWindow.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace talvem {

class TFormMessaggio : public QWidget {
  Q_OBJECT
 public:
  explicit TFormMessaggio(QWidget* parent = nullptr);

  QLabel* LabelTitolo;
  QLabel* LabelMessaggio;
  QProgressBar* ProgressBar1;

 protected:
  void showEvent(QShowEvent* event) override;
};

// Makes the form the wait window of the logic (InstallCoreUi calls it).
void InstallWaitWindow();
// The form while it exists (nullptr before the first use and after it is freed).
TFormMessaggio* WaitWindowForm();

}  // namespace talvem
