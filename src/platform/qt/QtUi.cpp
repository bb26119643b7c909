#include "platform/qt/QtUi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <deque>
#include <vector>

#include "platform/qt/QtText.h"

namespace talvem::ui {
namespace {
std::deque<ModalHandler> gHandlers;
bool gTestMode = false;
int gUnhandled = 0;
std::vector<QDialog*> gOpen;
QPointer<QWidget> gWorkWindow;
int gOverWorkWindow = 0;  // dialogs shown now as the work window's own (0 or 1)

constexpr int kClearGap = 8;  // between a dialog and the work window it is moved clear of

// Moves a dialog shown over the work window above it (or else below it), so
// that the work window's progress and Stop stay in sight; where there is no
// room for it either way it stays where it is, in front.
void PlaceClearOf(QDialog& dialog, const QWidget& work) {
  const QRect w = work.frameGeometry();
  const QRect d = dialog.frameGeometry();
  if (!d.intersects(w)) return;
  const QScreen* screen = work.screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  int y = 0;
  if (w.top() - kClearGap - d.height() >= area.top())
    y = w.top() - kClearGap - d.height();
  else if (w.bottom() + kClearGap + d.height() <= area.bottom())
    y = w.bottom() + 1 + kClearGap;
  else
    return;
  const int x = std::clamp(w.center().x() - d.width() / 2, area.left(), std::max(area.left(), area.right() + 1 - d.width()));
  dialog.move(x, y);
}

// A dialog shown while the work window is on the screen: for that time the
// work window's child, so that it opens in front of it (a window manager
// keeps a child above the window it belongs to, even one that stays on top),
// and, when the work window holds the input of the others, without holding
// the work window's input itself, so that Stop stays pressable. The first
// dialog opened while the work window is up only, whatever windows were open
// before it (the work may have been started from one of them): one opened
// from that dialog stays modal over it.
class OverWorkWindow {
 public:
  explicit OverWorkWindow(QDialog& dialog) : dialog_(dialog) {
    QWidget* work = gWorkWindow.data();
    active_ = work && work->isVisible() && &dialog != work && gOverWorkWindow == 0 &&
              !dialog.testAttribute(Qt::WA_DeleteOnClose);
    if (!active_) return;
    ++gOverWorkWindow;
    parent_ = dialog.parentWidget();
    modality_ = dialog.windowModality();
    if (parent_ != work) dialog.setParent(work, dialog.windowFlags());
    dialog.setWindowModality(work->windowModality() == Qt::NonModal ? Qt::ApplicationModal : Qt::NonModal);
  }
  ~OverWorkWindow() {
    if (!active_) return;
    --gOverWorkWindow;
    dialog_.setWindowModality(modality_);
    if (dialog_.parentWidget() != parent_) dialog_.setParent(parent_, dialog_.windowFlags());
  }
  OverWorkWindow(const OverWorkWindow&) = delete;
  OverWorkWindow& operator=(const OverWorkWindow&) = delete;

  bool Active() const { return active_; }

  // Shows the dialog clear of the work window, in front, with the input.
  void Show() {
    dialog_.setResult(QDialog::Rejected);
    dialog_.show();
    if (QWidget* work = gWorkWindow.data()) PlaceClearOf(dialog_, *work);
    dialog_.raise();
    dialog_.activateWindow();
  }

  // Shows the dialog and waits until it is closed, however it is.
  int Run() {
    QEventLoop loop;
    QObject::connect(&dialog_, &QDialog::finished, &loop, &QEventLoop::quit);
    HideWatch watch(dialog_, loop);
    Show();
    if (dialog_.isVisible()) loop.exec(QEventLoop::DialogExec);
    return dialog_.result();
  }

 private:
  class HideWatch : public QObject {
   public:
    HideWatch(QDialog& dialog, QEventLoop& loop) : loop_(loop) { dialog.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Hide) loop_.quit();
      return false;
    }

   private:
    QEventLoop& loop_;
  };

  QDialog& dialog_;
  bool active_ = false;
  QWidget* parent_ = nullptr;
  Qt::WindowModality modality_ = Qt::NonModal;
};

QString AppTitle() {
  const QString n = QCoreApplication::applicationName();
  return n.isEmpty() ? QStringLiteral("Talvem") : n;
}
}  // namespace

void QueueModalHandler(ModalHandler handler) { gHandlers.push_back(std::move(handler)); }
void SetModalTestMode(bool on) { gTestMode = on; }
bool ModalTestMode() { return gTestMode; }
int UnhandledModalCount() { return gUnhandled; }
void ClearModalHandlers() {
  gHandlers.clear();
  gUnhandled = 0;
}
QDialog* CurrentModal() { return gOpen.empty() ? nullptr : gOpen.back(); }
void SetWorkWindow(QWidget* window) { gWorkWindow = window; }
QWidget* WorkWindow() { return gWorkWindow.data(); }

int ExecModal(QDialog& dialog) {
  gOpen.push_back(&dialog);
  struct Pop {
    ~Pop() { gOpen.pop_back(); }
  } pop;
  OverWorkWindow over(dialog);
  if (!gTestMode) return over.Active() ? over.Run() : dialog.exec();
  if (gHandlers.empty()) {
    ++gUnhandled;
    dialog.setResult(QDialog::Rejected);
    return QDialog::Rejected;
  }
  ModalHandler handler = std::move(gHandlers.front());
  gHandlers.pop_front();
  dialog.setResult(QDialog::Rejected);
  if (over.Active())
    over.Show();
  else
    dialog.show();
  QCoreApplication::processEvents();
  handler(dialog);
  if (dialog.isVisible()) dialog.reject();
  return dialog.result();
}

void QtBackend::MessageBox(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, AppTitle(), ToQ(text), QMessageBox::Ok, QApplication::activeWindow());
  ExecModal(box);
}

bool QtBackend::ConfirmOk(const std::string& text) {
  QMessageBox box(QMessageBox::Question, AppTitle(), ToQ(text), QMessageBox::Ok | QMessageBox::No,
                  QApplication::activeWindow());
  return ExecModal(box) == QMessageBox::Ok;
}

int QtBackend::Question(const std::string& caption, const std::string& text, bool showAll, bool showCancel) {
  QMessageBox box(QMessageBox::Question, caption.empty() ? AppTitle() : ToQ(caption), ToQ(text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  auto* yes = box.addButton(QStringLiteral("Si"), QMessageBox::YesRole);
  auto* no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
  QPushButton* all = showAll ? box.addButton(QStringLiteral("Tutti"), QMessageBox::YesRole) : nullptr;
  if (showCancel) box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
  ExecModal(box);
  auto* clicked = box.clickedButton();
  if (clicked == yes) return kYes;
  if (clicked == no) return kNo;
  if (all && clicked == all) return kAll;
  return kCancel;
}

void QtBackend::Notice(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, caption.empty() ? AppTitle() : ToQ(caption), ToQ(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  ExecModal(box);
}

void QtBackend::Beep() { QApplication::beep(); }

void QtBackend::ProcessEvents() { QCoreApplication::processEvents(); }

void QtBackend::SetBusyCursor(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
}

}  // namespace talvem::ui
