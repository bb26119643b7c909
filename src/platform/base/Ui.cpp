/*
 * Implements the scripted backend: each dialog call appends a Shown record, and questions and
 * confirmations take their answer from the front of the queue. Current hands out whichever backend
 * SetBackend installed, and falls back to one function-local scripted instance.
 */
#include "platform/base/Ui.h"

namespace talvem::ui {

void ScriptedBackend::MessageBox(const std::string& text) { shown.push_back({Shown::kMessage, {}, text, 0}); }

bool ScriptedBackend::ConfirmOk(const std::string& text) {
  // With the queue empty, the record keeps 0 (kCancel) and the confirmation returns false; a
  // queued kNo also returns false.
  int a = 0;
  if (answers.empty()) {
    ++unanswered;
  } else {
    a = answers.front();
    answers.pop_front();
  }
  shown.push_back({Shown::kConfirm, {}, text, a});
  return a == kYes;
}

int ScriptedBackend::Question(const std::string& caption, const std::string& text, bool, bool showCancel) {
  int a = kCancel;
  if (answers.empty()) {
    ++unanswered;
  } else {
    a = answers.front();
    answers.pop_front();
  }
  shown.push_back({Shown::kQuestion, caption, text, a, showCancel});
  return a;
}

void ScriptedBackend::Notice(const std::string& caption, const std::string& text) {
  shown.push_back({Shown::kNotice, caption, text, 0});
}

void ScriptedBackend::ProcessEvents() {
  ++pumps;
  if (onProcessEvents) onProcessEvents();
}

void ScriptedBackend::BeginWork() {
  if (onBeginWork) onBeginWork();
}

// Assigning a fresh instance resets every field, the answer queue and both test hooks included.
void ScriptedBackend::Clear() { *this = ScriptedBackend{}; }

std::vector<std::string> ScriptedBackend::Texts(Shown::Kind kind) const {
  std::vector<std::string> r;
  for (const auto& s : shown)
    if (s.kind == kind) r.push_back(s.text);
  return r;
}

namespace {
Backend* gBackend = nullptr;
}

ScriptedBackend& Scripted() {
  static ScriptedBackend s;
  return s;
}

Backend& Current() { return gBackend ? *gBackend : Scripted(); }

void SetBackend(Backend* backend) { gBackend = backend; }

}  // namespace talvem::ui
