#include "platform/qt/QtUi.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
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

constexpr const char* kTakenDuringWork = "tgTakenDuringWork";
int gWorkPumps = 0;  // the pumps of long work under way, nested

bool Taken(const QObject* control) {
  return control && control->property(kTakenDuringWork).toBool();
}

bool TakenAction(const QAction* action) { return Taken(action) && action->isEnabled() && action->isVisible(); }

// A menu that holds an enabled control taken during work (at any depth).
bool HoldsTakenAction(const QMenu* menu) {
  if (!menu || !menu->isEnabled()) return false;
  for (const QAction* a : menu->actions()) {
    if (TakenAction(a) || (a->isEnabled() && HoldsTakenAction(a->menu()))) return true;
  }
  return false;
}

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
      return true;
    default:
      return false;
  }
}

QPoint EventPos(const QEvent* event) {
  if (event->isSinglePointEvent()) return static_cast<const QSinglePointEvent*>(event)->position().toPoint();
  return {};
}

// The keys that move through an open menu without choosing an item.
bool MenuNavigationKey(int key) {
  switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return true;
    default:
      return false;
  }
}

// The user's input while long work pumps the events: see TakeDuringWork.
class WorkInputFilter : public QObject {
 public:
  void Begin() {
    // The window in which the work was started (a dialog whose button
    // started it) takes nothing either; only what opens from now on does.
    startedIn_ = QApplication::activeModalWidget();
    before_.clear();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) before_.push_back(w);
    qApp->installEventFilter(this);
  }
  // The work is over: what the window system still holds reaches only the
  // controls taken during work, the work window and windows opened from now
  // on, not those the work opened.
  void Ending() {
    before_.clear();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) before_.push_back(w);
  }
  void End() {
    qApp->removeEventFilter(this);
    before_.clear();
  }

  bool eventFilter(QObject* target, QEvent* event) override {
    return IsUserInput(event->type()) && !Allowed(target, event);
  }

 private:
  bool Allowed(QObject* target, const QEvent* event) const {
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget) {
      // The window system's window hands the event on to a widget, which
      // is looked at then. A shortcut reaches its QAction or QShortcut: one
      // taken now, or one of a window that may take input now.
      if (event->type() != QEvent::Shortcut) return true;
      if (const auto* action = qobject_cast<const QAction*>(target); action && TakenAction(action)) return true;
      const auto* owner = qobject_cast<const QWidget*>(target->parent());
      return owner && InAllowedWindow(owner);
    }
    if (InAllowedWindow(widget)) return true;
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) return MenuBarAllows(*bar, event);
    if (const auto* menu = qobject_cast<const QMenu*>(widget); menu && menu->isWindow())
      return MenuAllows(*menu, event);
    return false;
  }

  // The widget is a control taken now, or lies in the work window or in a
  // window opened while the work runs (its own question or box, with their
  // popups).
  bool InAllowedWindow(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
      if (Taken(w)) return true;
      if (const auto* button = qobject_cast<const QToolButton*>(w);
          button && !button->menu() && TakenAction(button->defaultAction()))
        return true;
      if (!w->isWindow()) continue;
      if (w == WorkWindow()) return true;
      if (w != startedIn_ && (w->isModal() || IsOpenModal(w)) && !ShownBefore(w)) return true;
    }
    return false;
  }

  static bool IsOpenModal(const QWidget* w) {
    return std::any_of(gOpen.begin(), gOpen.end(), [w](const QDialog* d) { return d == w; });
  }

  bool ShownBefore(const QWidget* w) const { return std::find(before_.begin(), before_.end(), w) != before_.end(); }

  // The menu bar opens only a menu that holds a control taken now.
  static bool MenuBarAllows(const QMenuBar& bar, const QEvent* event) {
    if (!event->isSinglePointEvent() || event->type() == QEvent::Wheel) return false;
    const QAction* action = bar.actionAt(EventPos(event));
    return action && HoldsTakenAction(action->menu());
  }

  // An open menu (one that the menu bar opened, since nothing else opens
  // one now) chooses only a control taken now; it may be moved through.
  static bool MenuAllows(const QMenu& menu, const QEvent* event) {
    const QAction* action = nullptr;
    switch (event->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
        return true;
      case QEvent::MouseButtonRelease:
        action = menu.actionAt(EventPos(event));
        return !action || action->isSeparator() || TakenAction(action) || HoldsTakenAction(action->menu());
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (MenuNavigationKey(key)) return true;
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
        action = menu.activeAction();
        return action && (TakenAction(action) || HoldsTakenAction(action->menu()));
      }
      default:
        return false;
    }
  }

  QPointer<QWidget> startedIn_;
  std::vector<QWidget*> before_;
};

WorkInputFilter& Filter() {
  static auto* filter = new WorkInputFilter;
  return *filter;
}

// The span of long work: from its start (BeginWork, or its first pump) to
// the first pass over the window system's events outside it, by an event
// loop other than the work's pumps and the boxes it opened, or to a modal
// window that opens once the work's pumps and its window are gone. The
// filter is on for all of it, between the pumps too, and at the end what the
// user gave before then and is still queued is dropped.
class WorkSpan : public QObject {
 public:
  bool IsOpen() const { return open_; }

  void Begin() {
    if (open_ || !qApp) return;
    open_ = true;
    boxes_ = gOpen.size();
    Filter().Begin();
    PostCheck();
  }

  // The work is still on while one of its pumps runs or a box it opened waits.
  bool Inside() const { return gWorkPumps > 0 || gOpen.size() > boxes_; }

  // Asks the next pass over the events whether it runs outside the work: a
  // pump or a box of the work asks again when it ends.
  void PostCheck() {
    if (!open_ || checkPosted_) return;
    checkPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(CheckType()));
  }

  void End() {
    if (!open_ || ending_) return;
    ending_ = true;
    Filter().Ending();
    // The clocks of input events differ with the window system (the X
    // server's own time), so what came before the end is told by a round
    // trip instead: every key and click the window system holds from before
    // it is handled now, with the filter still on, and so is what is queued
    // in the program (the end may be found while the queue is being sent,
    // and a pass over the events does not send it again then).
    QCoreApplication::sendPostedEvents();
    QGuiApplication::sync();
    QCoreApplication::sendPostedEvents();
    Filter().End();
    open_ = false;
    ending_ = false;
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != CheckType()) return QObject::event(event);
    checkPosted_ = false;
    if (open_ && !Inside()) End();
    return true;
  }

 private:
  static QEvent::Type CheckType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  bool open_ = false;
  bool ending_ = false;
  bool checkPosted_ = false;
  std::size_t boxes_ = 0;  // the boxes open when the work started
};

WorkSpan& Span() {
  static auto* span = new WorkSpan;
  return *span;
}

// One pass of long work over the events: the work goes on through it.
class WorkPump {
 public:
  WorkPump() { ++gWorkPumps; }
  ~WorkPump() {
    if (--gWorkPumps == 0) Span().PostCheck();
  }
  WorkPump(const WorkPump&) = delete;
  WorkPump& operator=(const WorkPump&) = delete;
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
  // A window that opens once the work is done (no pump of it runs, its
  // window is gone and no box of it waits) is none of its boxes: the work
  // is over, and nothing given during it reaches the window.
  if (Span().IsOpen() && !Span().Inside()) {
    const QWidget* work = gWorkWindow.data();
    if (!work || !work->isVisible()) Span().End();
  }
  gOpen.push_back(&dialog);
  struct Pop {
    ~Pop() {
      gOpen.pop_back();
      Span().PostCheck();
    }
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

void TakeDuringWork(QObject* control) {
  if (control) control->setProperty(kTakenDuringWork, true);
}

bool WorkPumping() { return gWorkPumps > 0; }

bool InWork() { return Span().IsOpen(); }

void PumpWorkEvents(QEventLoop::ProcessEventsFlags flags, int maxTimeMs) {
  WorkPump pump;
  QCoreApplication::processEvents(flags, maxTimeMs);
}

void QtBackend::ProcessEvents() {
  Span().Begin();
  WorkPump pump;
  QCoreApplication::processEvents();
}

void QtBackend::BeginWork() { Span().Begin(); }

void QtBackend::SetBusyCursor(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
}

}  // namespace talvem::ui
