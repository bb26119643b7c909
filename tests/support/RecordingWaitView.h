#pragma once
// The wait window as the logic drives it, for the tests of the work that
// shows it: every message and bar position, whether it is on the screen, how
// often it was shown and hidden, and its bar and Stop button.
#include <string>
#include <vector>

#include "core/TgMessag.h"

namespace talvem::test {

class RecordingWaitView : public WaitWindowView {
 public:
  void Create() override {}
  void Free() override {}
  void SetCaption(const std::string&) override {}
  void SetStayOnTop(bool) override {}
  void SetTitle(const std::string&) override {}
  void SetMessage(const std::string& text) override { messages.push_back(text); }
  void SetBarVisible(bool visible) override { barVisible = visible; }
  void SetBarPosition(int position) override { positions.push_back(position); }
  void Show() override {
    shown = true;
    ++shows;
  }
  void Hide() override {
    shown = false;
    ++hides;
  }
  void Repaint() override {}
  void SetStopVisible(bool visible) override { stopVisible = visible; }

  std::vector<std::string> messages;
  std::vector<int> positions;
  bool shown = false, barVisible = false, stopVisible = false;
  int shows = 0, hides = 0;
};

}  // namespace talvem::test
