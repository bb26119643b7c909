#pragma once
// What the logic asks of the user interface: message boxes, the question
// dialog, beeps, the busy cursor and the event pump. The program installs the
// Qt implementation at start; until then (and in tests) a scripted backend
// answers from a queue and records what would have been shown, so nothing
// ever waits on a dialog.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace talvem::ui {

// Answers of the question dialog.
enum Answer { kCancel = 0, kYes = 1, kNo = 2, kAll = 3 };

class Backend {
 public:
  virtual ~Backend() = default;
  // The platform's standard message box (texts are Windows-1252).
  virtual void MessageBox(const std::string& text) = 0;
  // Confirmation box with OK and No; true for OK.
  virtual bool ConfirmOk(const std::string& text) = 0;
  // The four-answer question dialog; returns an Answer.
  virtual int Question(const std::string& caption, const std::string& text, bool showAll, bool showCancel) = 0;
  // One-button notice.
  virtual void Notice(const std::string& caption, const std::string& text) = 0;
  virtual void Beep() = 0;
  // Pumps pending window events (long work calls it now and then).
  virtual void ProcessEvents() = 0;
  // Long work starts (a pump starts one as well): the user's input given
  // from now until the work is over acts on nothing but what may act during
  // it, and what is still queued when it ends is dropped. The work is over
  // once the window system's events are handled outside it again.
  virtual void BeginWork() {}
  virtual void SetBusyCursor(bool busy) = 0;
};

// What a scripted backend saw.
struct Shown {
  enum Kind { kMessage, kConfirm, kQuestion, kNotice } kind;
  std::string caption;
  std::string text;
  int answer = 0;
  bool cancelShown = false;  // a question with "Annulla" among its buttons
};

class ScriptedBackend : public Backend {
 public:
  void MessageBox(const std::string& text) override;
  bool ConfirmOk(const std::string& text) override;
  int Question(const std::string& caption, const std::string& text, bool showAll, bool showCancel) override;
  void Notice(const std::string& caption, const std::string& text) override;
  void Beep() override { ++beeps; }
  void ProcessEvents() override;
  void BeginWork() override;
  void SetBusyCursor(bool busy) override { busyDepth += busy ? 1 : -1; }

  // Answers for the next questions and confirmations, in order. When the queue
  // is empty a question answers kCancel and a confirmation false, and the
  // miss is counted in unanswered.
  void QueueAnswer(int answer) { answers.push_back(answer); }
  void Clear();
  std::vector<std::string> Texts(Shown::Kind kind) const;

  std::deque<int> answers;
  std::vector<Shown> shown;
  int beeps = 0;
  int unanswered = 0;
  int busyDepth = 0;
  int pumps = 0;
  std::function<void()> onProcessEvents;  // tests: runs on each pump
  std::function<void()> onBeginWork;      // tests: runs when long work starts
};

Backend& Current();
// Installs a backend (not owned); nullptr goes back to the built-in scripted one.
void SetBackend(Backend* backend);
// The built-in scripted backend, used until the program installs its own.
ScriptedBackend& Scripted();

// Shortcuts.
inline void ProcessEvents() { Current().ProcessEvents(); }
inline void BeginWork() { Current().BeginWork(); }

}  // namespace talvem::ui
