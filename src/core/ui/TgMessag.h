#pragma once
// The wait window's form: the title, the message, the progress bar and, for
// work that can be stopped, Stop. The
// logic of core/TgMessag drives it through the view installed by
// InstallWaitWindow.
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace talvem {

class TFormMessaggio : public QWidget {
  Q_OBJECT
 public:
  explicit TFormMessaggio(QWidget* parent = nullptr);

  QLabel* LabelTitolo;
  QLabel* LabelMessaggio;
  QProgressBar* ProgressBar1;
  QPushButton* ButtonStop;  // shown for work that can be stopped

  // Shows or hides Stop; with it the window blocks the other windows' input
  // and its close box presses Stop.
  void SetStoppable(bool stoppable);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

// Makes the form the wait window of the logic (InstallCoreUi calls it).
void InstallWaitWindow();
// The form while it exists (nullptr before the first use and after it is freed).
TFormMessaggio* WaitWindowForm();

}  // namespace talvem
