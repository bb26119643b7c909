#pragma once
// The wait window: a small modeless window ("Attendere ...", a message and an
// optional progress bar) through which long operations tell the user that they
// are working. It is created on first use and kept until the program ends;
// every progress update repaints it and processes the pending window events,
// so the main window stays drawn (and its Stop button works) meanwhile.
//
// The logic here is plain C++ so that the engines can call it; the window
// itself is installed by the windows library (SetWaitWindowView). Without it
// the calls keep the marks, the texts and the bar position, pump the events
// and keep the busy cursor.
#include <cstdint>
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

// The progress bar runs from 0 to this.
inline constexpr int kWaitBarMaximum = 100;

struct TgMessagState {
  bool Created = false;     // the form exists
  bool Shown = false;       // the window is on screen
  bool BusyCursor = false;  // the hourglass set by the window is on
  bool StayOnTop = true;
  std::string Caption;
  std::string Title;
  std::string Message;
  bool BarVisible = false;
  int BarPosition = 0;
  bool CanStop = false;        // the window shows its Stop button
  bool StopRequested = false;  // Stop was pressed since the window was opened with it
  // Tests: the update with this number (1 = the first after the window was
  // opened with Stop) acts as a press of Stop; 0 never.
  int StopAtUpdate = 0;
  int UpdatesSinceStoppable = 0;
};
TALVEM_UNIT_STATE(TgMessagState, gMessag);

// What the window's form does for the logic.
class WaitWindowView {
 public:
  virtual ~WaitWindowView() = default;
  // Builds the form unless it exists already.
  virtual void Create() = 0;
  virtual void Free() = 0;
  virtual void SetCaption(const std::string& text) = 0;
  virtual void SetStayOnTop(bool onTop) = 0;
  virtual void SetTitle(const std::string& text) = 0;
  virtual void SetMessage(const std::string& text) = 0;
  virtual void SetBarVisible(bool visible) = 0;
  virtual void SetBarPosition(int position) = 0;
  // Modeless.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Repaint() = 0;
  // Shows or hides the Stop button; while it is shown the window blocks the
  // input of the other windows and its close box acts as Stop.
  virtual void SetStopVisible(bool /*visible*/) {}
};

// Installs the form (not owned); nullptr leaves the logic alone.
void SetWaitWindowView(WaitWindowView* view);

// Shows the window with the text (as given: callers translate their
// messages), the bar at 0 and visible only with showBar.
void ShowWaitWindow(const std::string& text, bool showBar);
void ShowWaitMessage(const std::string& text);
// As ShowWaitWindow, with a Stop button: the work that opened it looks at
// WaitStopRequested after each UpdateWaitProgress (which processes the
// press), stops, leaves nothing half done and closes the window. A plain
// ShowWaitWindow while the window is shown keeps the button.
void ShowStoppableWaitWindow(const std::string& text, bool showBar);
// Stop was pressed (or the close box used) on the window opened with
// ShowStoppableWaitWindow; stays true until the window is opened again.
bool WaitStopRequested();
// What Stop and the close box do: nothing unless the window shows Stop.
void RequestWaitStop();
// Sets the message and the bar to current / total of its length (total 0
// leaves the bar alone), then repaints and processes the pending events. The
// first call opens the window instead (with a bar when total is not 0).
void UpdateWaitProgress(const std::string& text, std::int64_t current, std::int64_t total);
// Hides the window (the form is kept) and gives the default cursor back;
// nothing when it is not shown.
void CloseWaitWindow();
void TranslateWaitCaption();
// Frees the form at program end.
void FreeWaitWindow();

}  // namespace talvem
