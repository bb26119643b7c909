/*
 * Drives the wait window through the shared gMessag state and an optional installed view, gView.
 * Each call updates the state first and then mirrors it onto the view when there is one. Opening
 * calls BeginWork and sets the busy cursor. UpdateWaitProgress then moves the bar, pumps events
 * and may turn a counted update into a Stop press. CloseWaitWindow hides the window and restores
 * the cursor, while FreeWaitWindow also frees the form.
 */
#include "core/TgMessag.h"

#include <algorithm>
#include <cmath>

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

// Not owned; while it is null the logic runs with no window.
WaitWindowView* gView = nullptr;

void EnsureCreated() {
  if (gMessag.Created) return;
  if (gView) gView->Create();
  gMessag.Created = true;
}

void SetBusy(bool busy) {
  // The cursor is touched only on a real change of state.
  if (gMessag.BusyCursor == busy) return;
  gMessag.BusyCursor = busy;
  ui::Current().SetBusyCursor(busy);
}

}  // namespace

void SetWaitWindowView(WaitWindowView* view) { gView = view; }

void ShowWaitWindow(const std::string& text, bool showBar) {
  auto& g = gMessag;
  // The window tells that long work runs: input is held off from now on.
  if (!g.Shown) ui::BeginWork();
  EnsureCreated();
  // One hourglass however many times the window is shown: one close gives
  // the default cursor back.
  SetBusy(true);
  g.Caption = Translate("Messaggio");
  g.StayOnTop = !gSysParams.MinimiseWhileRunning;
  g.Title = Translate("Attendere ...");
  g.Message = text;
  g.BarVisible = showBar;
  g.BarPosition = 0;
  if (gView) {
    gView->SetCaption(g.Caption);
    gView->SetStayOnTop(g.StayOnTop);
    gView->SetTitle(g.Title);
    gView->SetMessage(g.Message);
    gView->SetBarVisible(g.BarVisible);
    gView->SetBarPosition(0);
  }
  if (!g.Shown) {
    if (gView) gView->Show();
    g.Shown = true;
  }
  if (gView) gView->Repaint();
}

void ShowWaitMessage(const std::string& text) { ShowWaitWindow(text, false); }

void ShowStoppableWaitWindow(const std::string& text, bool showBar) {
  auto& g = gMessag;
  EnsureCreated();
  // Each stoppable opening clears an earlier request and restarts the update count used by tests.
  g.StopRequested = false;
  g.UpdatesSinceStoppable = 0;
  if (!g.CanStop) {
    g.CanStop = true;
    if (gView) gView->SetStopVisible(true);
  }
  ShowWaitWindow(text, showBar);
}

bool WaitStopRequested() { return gMessag.StopRequested; }

void RequestWaitStop() {
  auto& g = gMessag;
  if (!g.Shown || !g.CanStop) return;
  g.StopRequested = true;
}

void UpdateWaitProgress(const std::string& text, std::int64_t current, std::int64_t total) {
  auto& g = gMessag;
  if (!g.Shown) {
    ShowWaitWindow(text, total != 0);
    return;
  }
  g.Message = text;
  if (gView) gView->SetMessage(text);
  if (total != 0) {
    // For example, current 3 of total 8 gives 37.5, which rounds to 38. The clamp keeps
    // out-of-range values within 0 to 100.
    const double p = std::nearbyint(static_cast<double>(current) * kWaitBarMaximum / static_cast<double>(total));
    if (p != g.BarPosition) {
      g.BarPosition = static_cast<int>(std::clamp(p, 0.0, static_cast<double>(kWaitBarMaximum)));
      if (gView) gView->SetBarPosition(g.BarPosition);
    }
  }
  if (gView) gView->Repaint();
  ui::ProcessEvents();
  // Only updates made while Stop is shown are counted. With StopAtUpdate 3, the third such update
  // requests the stop.
  if (g.CanStop && g.StopAtUpdate > 0 && ++g.UpdatesSinceStoppable == g.StopAtUpdate) RequestWaitStop();
}

void CloseWaitWindow() {
  auto& g = gMessag;
  if (!g.Shown) return;
  if (gView) gView->Hide();
  SetBusy(false);
  g.Shown = false;
  // Hiding Stop here means the next plain ShowWaitWindow opens without it.
  if (g.CanStop) {
    g.CanStop = false;
    if (gView) gView->SetStopVisible(false);
  }
}

void TranslateWaitCaption() {
  gMessag.Caption = Translate("Messaggio");
  if (gView && gMessag.Created) gView->SetCaption(gMessag.Caption);
}

void FreeWaitWindow() {
  auto& g = gMessag;
  if (!g.Created) return;
  CloseWaitWindow();
  if (gView) gView->Free();
  g.Created = false;
}

}  // namespace talvem
