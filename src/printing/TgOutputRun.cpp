#include "printing/TgOutputRun.h"

#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgMessag.h"
#include "platform/base/DrawTargets.h"

namespace talvem {
namespace {

std::string ProgressText() {
  const auto& r = gOutputRun;
  std::string text = Translate(r.Title) + "\n" + Translate(r.Unit) + " " + std::to_string(r.Done);
  if (r.Total > 0) text += " / " + std::to_string(r.Total);
  return text;
}

// The window is brought up to date when its bar moves (a hundredth of the
// run), or without a total at every tenth page past the twentieth: a step
// that changes nothing on it costs no repaint and no pass over the events.
bool ShownChanges() {
  const auto& r = gOutputRun;
  if (r.Total <= 0) return r.Done <= 20 || r.Done % 10 == 0;
  const auto position = [&r](std::int64_t done) { return done * kWaitBarMaximum / r.Total; };
  return r.Done >= r.Total || position(r.Done) != position(r.Done - 1);
}

// Takes a Stop pressed on the window since the last look, whenever that was
// (between two updates, or while a box waited for its answer), unless every
// page of the run is done: then there is nothing left to stop.
void TakeStop() {
  auto& r = gOutputRun;
  if (r.Stopped || r.Depth == 0 || !WaitStopRequested()) return;
  if (r.Total > 0 && r.Done >= r.Total) return;
  r.Stopped = true;
}

// One step of the outermost run.
bool CountStep() {
  auto& r = gOutputRun;
  ++r.Done;
  if (ShownChanges()) UpdateWaitProgress(ProgressText(), r.Done, r.Total);
  TakeStop();
  return !r.Stopped;
}

}  // namespace

OutputRun::OutputRun(const std::string& title, const std::string& unit, std::int64_t total)
    : outer_(gOutputRun.Depth == 0) {
  auto& r = gOutputRun;
  ++r.Depth;
  if (!outer_) return;
  r.Done = 0;
  r.Total = total;
  r.Title = title;
  r.Unit = unit;
  r.Stopped = false;
  r.LastStopped = false;
  // Without a total the window counts, with no bar.
  ShowStoppableWaitWindow(ProgressText(), total > 0);
}

void OutputRun::Close() {
  if (!open_) return;
  open_ = false;
  auto& r = gOutputRun;
  --r.Depth;
  if (!outer_) return;
  r.LastStopped = r.Stopped;
  CloseWaitWindow();
}

void OutputRun::Restart(std::int64_t total) {
  if (!outer_) return;
  auto& r = gOutputRun;
  r.Done = 0;
  r.Total = total;
  // The bar now that there is a total; Stop stays as it was.
  if (total > 0 && !gMessag.BarVisible) ShowWaitWindow(ProgressText(), true);
}

bool OutputRun::Step() {
  auto& r = gOutputRun;
  if (r.Stopped || !outer_) return !r.Stopped;
  return CountStep();
}

bool OutputRun::Stopped() const { return gOutputRun.Stopped; }

bool StepOutputRun() {
  auto& r = gOutputRun;
  if (r.Depth == 0) return true;
  if (r.Stopped || r.Depth > 1) return !r.Stopped;
  return CountStep();
}

bool OutputRunStopped() { return gOutputRun.Depth > 0 && gOutputRun.Stopped; }

bool OutputRunGoesOn() {
  TakeStop();
  return !OutputRunStopped();
}

bool OutputRunWasStopped() { return gOutputRun.LastStopped; }

void ReportOutputStopped(TOutputKind kind) {
  switch (kind) {
    case TOutputKind::Print: ShowMsgTr("Stampa interrotta"); break;
    case TOutputKind::Pdf: ShowMsgTr("Creazione del PDF interrotta: nessun file scritto"); break;
    case TOutputKind::Preview: ShowMsgTr("Anteprima interrotta"); break;
  }
}

void ReportOutputFailed(const std::string& text, const PrinterDevice* printer) {
  const std::string failure = printer ? printer->Failure() : std::string();
  ShowErrorTrDetail(text, failure.empty() ? std::string() : ": " + failure);
}

}  // namespace talvem
