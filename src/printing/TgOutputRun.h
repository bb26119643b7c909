#pragma once
// The wait window of an output that can run long: the print, the PDF and the
// preview of plans, labels, tables and documents open it with its Stop button
// when they start, count their pages (or plans) on it as they go, and close it
// when they end. A run that starts while another one is going on (a plan of
// the PDF of all plans, a table printed from a window opened meanwhile) shows
// nothing of its own: the outer run counts, and Stop ends both.
//
// After a Stop the output leaves nothing half done: a PDF is not written (an
// older file of the name stays as it was), a print job is abandoned, a preview
// is not shown; ReportStopped then says so in one short message. A Stop is
// taken at the first step after it is pressed, also one pressed while a box
// of the run waited for its answer; one that comes when every page (plan) of
// a run with a total is done stops nothing, and the output is made whole.
#include <cstdint>
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

class PrinterDevice;

enum class TOutputKind { Print, Pdf, Preview };

struct TgOutputRunState {
  int Depth = 0;            // runs open, the outermost first
  std::int64_t Done = 0;    // pages (plans) the outermost run has done
  std::int64_t Total = 0;   // of all; 0 while not known
  std::string Title;        // the first line of the window
  std::string Unit;         // what is counted ("Pag.", "Piano di taglio")
  bool Stopped = false;     // Stop was pressed during the outermost run
  bool LastStopped = false; // the last run that ended was stopped
};
TALVEM_UNIT_STATE(TgOutputRunState, gOutputRun);

class OutputRun {
 public:
  // title and unit in Italian (translated here); total 0 when not known yet.
  OutputRun(const std::string& title, const std::string& unit, std::int64_t total);
  // Closes the window (when this run opened it), as the end of the run does.
  ~OutputRun() { Close(); }
  void Close();
  OutputRun(const OutputRun&) = delete;
  OutputRun& operator=(const OutputRun&) = delete;

  // Counts again from 0 of total (a second pass over the pages, once the
  // first has counted them). The outermost run only.
  void Restart(std::int64_t total);
  // One page (plan) more done: the window shows done / total and takes the
  // pending events (when that changes what it shows: at most a hundred
  // times a run with a total). False once Stop has been pressed.
  bool Step();
  // Stop was pressed (in this run or in the one around it).
  bool Stopped() const;

 private:
  bool outer_;
  bool open_ = true;
};

// Step of the run going on, for the page loops inside it: as its Step when it
// is the only one, else only whether it was stopped; true when there is none.
bool StepOutputRun();
// Stop was pressed during the run going on.
bool OutputRunStopped();
// Takes a Stop pressed since the last step (while a box of the run waited for
// its answer, say) without counting a step: false once the run is stopped.
bool OutputRunGoesOn();
// The last run that ended was stopped (until the next one starts).
bool OutputRunWasStopped();
// The one message after a Stop: what was not made.
void ReportOutputStopped(TOutputKind kind);
// The error of an output that failed: the text (Italian, translated here) and,
// for a print job (printer not null), what the job failed on: its file and
// the system's reason, or the printer.
void ReportOutputFailed(const std::string& text, const PrinterDevice* printer);

}  // namespace talvem
