#include "core/ui/TgMessag.h"

#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "core/TgInterp.h"
#include "core/TgMessag.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"

namespace talvem {
namespace {

constexpr int kClientWidth = 524;
constexpr int kClientHeight = 165;
constexpr int kBarHeight = 22;
constexpr int kMessageHeight = 91;
constexpr int kStopHeight = 36;  // the row of Stop under the bar
constexpr int kMapWaitMs = 300;  // the longest wait for a window just shown to be on the screen

bool IsExposed(const QWidget& form) {
  const QWindow* window = form.windowHandle();
  return window && window->isExposed();
}

class QtWaitWindowView : public WaitWindowView {
 public:
  void Create() override {
    if (!form_) form_ = new TFormMessaggio;
    // A box or question that the work shows meanwhile opens in front of it.
    ui::SetWorkWindow(form_);
  }
  void Free() override { delete form_.data(); }
  void SetCaption(const std::string& text) override {
    if (form_) form_->setWindowTitle(ToQ(text));
  }
  void SetStayOnTop(bool onTop) override {
    if (!form_ || form_->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    // Changing the flags hides a shown window.
    const bool visible = form_->isVisible();
    form_->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) form_->show();
  }
  void SetTitle(const std::string& text) override {
    if (form_) form_->LabelTitolo->setText(ToQ(text));
  }
  void SetMessage(const std::string& text) override {
    if (form_) form_->LabelMessaggio->setText(ToQ(text));
  }
  void SetBarVisible(bool visible) override {
    if (form_) form_->ProgressBar1->setVisible(visible);
  }
  void SetBarPosition(int position) override {
    if (form_) form_->ProgressBar1->setValue(position);
  }
  void Show() override {
    if (!form_) return;
    form_->show();
    justShown_ = true;
  }
  void Hide() override {
    if (form_) form_->hide();
  }
  void SetStopVisible(bool visible) override {
    if (!form_) return;
    const bool wasVisible = form_->isVisible();
    form_->SetStoppable(visible);
    // Shown again with its new modality: to be mapped before it is drawn.
    if (wasVisible) justShown_ = true;
  }
  void Repaint() override {
    if (!form_ || !form_->isVisible()) return;
    form_->repaint();
    // A window just shown is drawn only once the window system has mapped it;
    // user input waits for the next progress update. Only then: on X, a pass
    // that leaves the user's input aside before every update keeps it aside
    // for good, and Stop would never be pressed.
    if (!justShown_) return;
    justShown_ = false;
    // Waits (a little) for the window system to show it, so that it is on the
    // screen even when the next update is seconds away.
    QElapsedTimer waited;
    waited.start();
    do {
      ui::PumpWorkEvents(QEventLoop::ExcludeUserInputEvents, 20);
    } while (form_ && !IsExposed(*form_) && waited.elapsed() < kMapWaitMs);
    if (form_) form_->repaint();
  }

  TFormMessaggio* Form() const { return form_.data(); }

 private:
  QPointer<TFormMessaggio> form_;
  bool justShown_ = false;
};

QtWaitWindowView& View() {
  static QtWaitWindowView view;
  return view;
}

QLabel* MakeLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  return l;
}

}  // namespace

TFormMessaggio::TFormMessaggio(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setObjectName("FormMessaggio");
  setWindowTitle(QStringLiteral("Messaggio"));
  setFixedSize(kClientWidth, kClientHeight);
  setCursor(Qt::WaitCursor);

  LabelTitolo = MakeLabel(this, "LabelTitolo");
  LabelTitolo->setGeometry(3, 16, 473, 16);

  LabelMessaggio = MakeLabel(this, "LabelMessaggio");
  LabelMessaggio->setGeometry(0, kClientHeight - kBarHeight - kMessageHeight, kClientWidth, kMessageHeight);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setGeometry(0, kClientHeight - kBarHeight, kClientWidth, kBarHeight);
  ProgressBar1->setRange(0, kWaitBarMaximum);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  // Sky blue to navy.
  ProgressBar1->setStyleSheet(QStringLiteral(
      "QProgressBar { border: 1px solid gray; background: white; }"
      "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
      "stop:0 #A6CAF0, stop:1 #000080); }"));

  ButtonStop = new QPushButton(this);
  ButtonStop->setObjectName("ButtonStop");
  ButtonStop->setGeometry((kClientWidth - 90) / 2, kClientHeight + (kStopHeight - 26) / 2, 90, 26);
  ButtonStop->setCursor(Qt::ArrowCursor);
  ButtonStop->hide();
  connect(ButtonStop, &QPushButton::clicked, this, [this] {
    RequestWaitStop();
    ButtonStop->setEnabled(false);
    // A box that waits for its answer meanwhile gets the keyboard back.
    if (QDialog* box = ui::CurrentModal(); box && box->isVisible()) box->activateWindow();
  });
}

void TFormMessaggio::SetStoppable(bool stoppable) {
  ButtonStop->setEnabled(true);
  if (ButtonStop->isVisibleTo(this) == stoppable) return;
  // Modality and the window's buttons change only on a hidden window.
  const bool visible = isVisible();
  if (visible) hide();
  setWindowModality(stoppable ? Qt::ApplicationModal : Qt::NonModal);
  setWindowFlag(Qt::WindowCloseButtonHint, stoppable);
  setFixedSize(kClientWidth, kClientHeight + (stoppable ? kStopHeight : 0));
  ButtonStop->setText(ToQ(Translate("Stop")));
  ButtonStop->setVisible(stoppable);
  if (visible) show();
}

void TFormMessaggio::closeEvent(QCloseEvent* event) {
  // The work that opened the window closes it; the close box only asks it
  // to stop.
  if (ButtonStop->isVisibleTo(this) && ButtonStop->isEnabled()) ButtonStop->click();
  event->ignore();
}

void TFormMessaggio::showEvent(QShowEvent* event) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  QWidget::showEvent(event);
}

void InstallWaitWindow() { SetWaitWindowView(&View()); }

TFormMessaggio* WaitWindowForm() { return View().Form(); }

}  // namespace talvem
