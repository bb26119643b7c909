/*
 * Tests the wait window kept in the global gMessag: ShowWaitWindow, ShowWaitMessage and
 * ShowStoppableWaitWindow open it, UpdateWaitProgress moves the bar, CloseWaitWindow hides it and
 * FreeWaitWindow destroys the form. A RecordingView installed through SetWaitWindowView stands in
 * for the form, so the order of Create, Show, Hide and Free can be compared and the last value of
 * each setter read back. The scripted UI backend counts event pumps and the busy cursor depth. The
 * stop flag is set by RequestWaitStop or by StopAtUpdate, and it counts only while a stoppable
 * window is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgMessag.h"
#include "platform/base/Ui.h"

namespace talvem {
namespace {

// Records what the logic asks of the form.
class RecordingView : public WaitWindowView {
 public:
  void Create() override { calls.push_back("Create"); }
  void Free() override { calls.push_back("Free"); }
  void SetCaption(const std::string& text) override { caption = text; }
  void SetStayOnTop(bool onTop) override { stayOnTop = onTop; }
  void SetTitle(const std::string& text) override { title = text; }
  void SetMessage(const std::string& text) override { message = text; }
  void SetBarVisible(bool visible) override { barVisible = visible; }
  void SetBarPosition(int position) override { barPosition = position; }
  void Show() override { calls.push_back("Show"); }
  void Hide() override { calls.push_back("Hide"); }
  void Repaint() override { ++repaints; }
  void SetStopVisible(bool visible) override { stopVisible = visible ? 1 : 0; }

  // Create, Free, Show and Hide are appended in call order, so a test can check both the sequence
  // and that none is repeated.
  std::vector<std::string> calls;
  std::string caption, title, message;
  bool stayOnTop = false, barVisible = false;
  // A value of -1 means the setter was never called, which tells an untouched bar or Stop button
  // apart from one set to 0; stopVisible is an int for that reason.
  int barPosition = -1, repaints = 0, stopVisible = -1;
};

class Wait : public ::testing::Test {
 protected:
  // Views are locals of each test, so the global pointer is cleared here; otherwise the next test
  // would call into a destroyed object.
  void TearDown() override { SetWaitWindowView(nullptr); }
  ui::ScriptedBackend& Ui() { return ui::Scripted(); }
};

TEST_F(Wait, BarPositionIsTheShareOfTheTotal) {
  // The position is current*100/total, clamped to 0..100 and rounded half to even: 300/200 gives
  // 150, clamped to 100; 2/3 gives 66.67, so 67; 1/200 gives 0.5, so 0; 3/200 gives 1.5, so 2.
  const struct {
    std::int64_t current, total;
    int position;
  } cases[] = {{50, 200, 25}, {300, 200, 100}, {200, 200, 100}, {-5, 200, 0},
               {1, 3, 33},    {2, 3, 67},      {1, 200, 0},     {3, 200, 2} /* 1.5 rounds to even */};
  for (const auto& c : cases) {
    // The window is opened before each update because an update that opens the window leaves the
    // bar at 0.
    ShowWaitWindow("Lettura", true);
    UpdateWaitProgress("Lettura", c.current, c.total);
    EXPECT_EQ(gMessag.BarPosition, c.position) << c.current << "/" << c.total;
  }
}

TEST_F(Wait, ATotalOfZeroOnlyChangesTheMessage) {
  ShowWaitWindow("Inizio", true);
  UpdateWaitProgress("Meta", 1, 2);
  // With a total of 0 only the text changes: the bar keeps the 50 set by 1/2 and stays visible.
  UpdateWaitProgress("Altro", 7, 0);
  EXPECT_EQ(gMessag.Message, "Altro");
  EXPECT_EQ(gMessag.BarPosition, 50);
  EXPECT_TRUE(gMessag.BarVisible);
}

TEST_F(Wait, TheFirstUpdateOpensTheWindowAndDoesNothingMore) {
  RecordingView view;
  SetWaitWindowView(&view);
  // An update on a closed window opens it with its message; with a total of 0 the bar stays hidden
  // and no events are pumped.
  UpdateWaitProgress("Calcolo", 50, 0);
  EXPECT_TRUE(gMessag.Shown);
  EXPECT_FALSE(view.barVisible);
  EXPECT_EQ(view.message, "Calcolo");
  EXPECT_EQ(Ui().pumps, 0);

  CloseWaitWindow();
  UpdateWaitProgress("Calcolo", 50, 200);
  EXPECT_TRUE(view.barVisible);
  // Once the window is open, the same 50/200 update moves the bar to 25.
  EXPECT_EQ(view.barPosition, 0) << "the bar stays at 0 on the opening call";
  UpdateWaitProgress("Calcolo", 50, 200);
  EXPECT_EQ(view.barPosition, 25);
}

TEST_F(Wait, EveryUpdatePumpsTheEvents) {
  ShowWaitMessage("Attesa");
  EXPECT_EQ(Ui().pumps, 0);
  // ShowWaitMessage pumps nothing; each of the three updates pumps once, so the count is 3.
  for (int i = 1; i <= 3; ++i) UpdateWaitProgress("Attesa", i, 3);
  EXPECT_EQ(Ui().pumps, 3);
}

TEST_F(Wait, TheFormIsCreatedOnceAndShownAgainAfterAClose) {
  RecordingView view;
  SetWaitWindowView(&view);
  ShowWaitWindow("Uno", true);
  // A second show while the form is up makes no new Create or Show: it replaces the message and
  // sets the bar's visibility from its flag.
  ShowWaitWindow("Due", false);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"Create", "Show"}));
  EXPECT_EQ(view.message, "Due");
  EXPECT_FALSE(view.barVisible);
  EXPECT_EQ(view.title, "Attendere ...");
  EXPECT_EQ(view.caption, "Messaggio");

  // Only the first close hides the form; the second finds it hidden and does nothing.
  CloseWaitWindow();
  CloseWaitWindow();  // not shown: nothing
  ShowWaitMessage("Tre");
  EXPECT_EQ(view.calls, (std::vector<std::string>{"Create", "Show", "Hide", "Show"}));
  EXPECT_EQ(view.message, "Tre");

  // Freeing hides the form, frees it and clears Created and Shown, so the next show creates it
  // again.
  FreeWaitWindow();
  EXPECT_FALSE(gMessag.Created);
  EXPECT_FALSE(gMessag.Shown);
  ShowWaitMessage("Quattro");
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"Create", "Show", "Hide", "Show", "Hide", "Free", "Create", "Show"}));
}

TEST_F(Wait, TheBusyCursorIsSetOnceAndGivenBackByTheClose) {
  ShowWaitMessage("Uno");
  // Three opening calls in a row raise the busy depth only once.
  ShowWaitWindow("Due", true);
  UpdateWaitProgress("Tre", 1, 2);
  EXPECT_EQ(Ui().busyDepth, 1);
  CloseWaitWindow();
  EXPECT_EQ(Ui().busyDepth, 0);
  CloseWaitWindow();
  EXPECT_EQ(Ui().busyDepth, 0) << "a close of a hidden window leaves the cursor alone";
  ShowWaitMessage("Quattro");
  FreeWaitWindow();
  EXPECT_EQ(Ui().busyDepth, 0);
}

TEST_F(Wait, StaysOnTopUnlessTheProgramIsMinimisedWhileRunning) {
  RecordingView view;
  SetWaitWindowView(&view);
  ShowWaitMessage("Uno");
  EXPECT_TRUE(view.stayOnTop);
  // With MinimiseWhileRunning set, the next show turns stay-on-top off.
  gSysParams.MinimiseWhileRunning = true;
  ShowWaitMessage("Due");
  EXPECT_FALSE(view.stayOnTop);
}

TEST_F(Wait, StopCountsOnlyOnAWindowOpenedWithItAndUntilItIsOpenedAgain) {
  ShowWaitWindow("Riepilogo", true);
  RequestWaitStop();
  EXPECT_FALSE(WaitStopRequested()) << "a window without Stop cannot be stopped";

  ShowStoppableWaitWindow("Riepilogo", true);
  // A plain show while the stoppable window is up keeps CanStop, so the press still counts.
  ShowWaitMessage("Unisci Misure");  // a plain show while it is up keeps Stop
  RequestWaitStop();
  EXPECT_TRUE(WaitStopRequested());
  CloseWaitWindow();
  EXPECT_TRUE(WaitStopRequested()) << "the work reads the press after closing";

  // The close dropped CanStop, so this press is ignored; the next stoppable open also starts with
  // the flag cleared.
  ShowWaitWindow("Altro", false);
  RequestWaitStop();
  EXPECT_FALSE(gMessag.CanStop) << "Stop goes with the close";
  ShowStoppableWaitWindow("PDF", true);
  EXPECT_FALSE(WaitStopRequested()) << "a new stoppable window starts unpressed";
}

TEST_F(Wait, ATestCanPressStopAtAGivenUpdate) {
  RecordingView view;
  SetWaitWindowView(&view);
  // StopAtUpdate presses Stop on the third update after the window opens, which lets a test stop a
  // job without a real click.
  gMessag.StopAtUpdate = 3;
  ShowStoppableWaitWindow("Pagine", true);
  EXPECT_EQ(view.stopVisible, 1);
  UpdateWaitProgress("Pagina 1", 1, 10);
  UpdateWaitProgress("Pagina 2", 2, 10);
  EXPECT_FALSE(WaitStopRequested());
  UpdateWaitProgress("Pagina 3", 3, 10);
  EXPECT_TRUE(WaitStopRequested());
  CloseWaitWindow();
  EXPECT_EQ(view.stopVisible, 0);
}

}  // namespace
}  // namespace talvem
