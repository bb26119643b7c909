#pragma once
// The Qt side of the user-interface backend: message boxes, beeps, the busy
// cursor and the event pump, and ExecModal, through which every modal dialog
// of the program is shown. Tests queue handlers that act on a dialog in place
// of the user, so no test ever waits on one.
#include <QDialog>
#include <QEventLoop>
#include <functional>

#include "platform/base/Ui.h"

namespace talvem::ui {

// Shows the dialog modally and returns its result code (QDialog::Accepted,
// Rejected or the value passed to done()).
int ExecModal(QDialog& dialog);

// Tests: the next ExecModal shows the dialog without blocking, runs the handler
// (which clicks, types or calls accept()), and returns the dialog's result; a
// dialog still open after the handler is rejected.
using ModalHandler = std::function<void(QDialog&)>;
void QueueModalHandler(ModalHandler handler);
// Tests: with no queued handler a dialog is rejected at once and counted here,
// instead of blocking.
void SetModalTestMode(bool on);
bool ModalTestMode();
int UnhandledModalCount();
void ClearModalHandlers();
// The dialog currently shown through ExecModal, innermost first (nullptr when none).
QDialog* CurrentModal();

// The window that long work keeps on top of the others while it runs (the
// wait window); nullptr when none. The first dialog shown through ExecModal
// while it is on the screen (whatever dialogs were open before it, the one
// that started the work among them) opens as its child, in front of it and
// clear of it, and takes the input; when the window holds the input of the
// others (work that can be stopped) the dialog leaves it its input, so that
// its Stop is taken while the dialog waits for its answer. The dialog gets its
// own parent back when it ends; one opened from it stays modal over it.
void SetWorkWindow(QWidget* window);
QWidget* WorkWindow();

// From the start of long work (BeginWork, the wait window, its first pump)
// to its end, the user's input reaches only what may act during it: the work
// window and what it holds, the boxes and windows opened meanwhile (the
// work's questions, a box that a control allowed here opens), and the
// controls given here. A control is a QAction (its menu items, tool buttons
// and shortcut act while it is enabled) or a widget. Everything else, keys,
// shortcuts, menus, clicks and the wheel, is dropped: no command starts
// inside running work. The work ends at the first pass over the events
// outside its pumps and its boxes (the program's loop again, or the window
// that started it) or when a modal window opens after its pumps and its
// window are gone; then the input the window system still holds from before
// is dropped as well, but for these controls.
void TakeDuringWork(QObject* control);
// Tests: a pump of long work runs now; the work's span is open.
bool WorkPumping();
bool InWork();
// A pass over the events that long work makes for its own windows (the wait
// window drawing itself): the work goes on through it.
void PumpWorkEvents(QEventLoop::ProcessEventsFlags flags, int maxTimeMs);

class QtBackend : public Backend {
 public:
  void MessageBox(const std::string& text) override;
  bool ConfirmOk(const std::string& text) override;
  int Question(const std::string& caption, const std::string& text, bool showAll, bool showCancel) override;
  void Notice(const std::string& caption, const std::string& text) override;
  void Beep() override;
  void ProcessEvents() override;
  void BeginWork() override;
  void SetBusyCursor(bool busy) override;
};

}  // namespace talvem::ui
