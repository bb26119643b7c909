#include "platform/base/DrawTargets.h"

#include <cmath>

#include "platform/base/UnitState.h"

namespace talvem {

void RecordingPrinter::SetLandscape(bool on) {
  // While a job runs the orientation stays as it is and no event is logged.
  if (printing) return;
  landscape = on;
  events.push_back(on ? "Landscape:1" : "Landscape:0");
}

bool RecordingPrinter::BeginDoc(const std::string& title) {
  if (printing) return false;
  // Cleared first, so Failure reports only this job; a refused job logs no event and leaves
  // printing false.
  failure.clear();
  if (failBegin) {
    failure = failureText;
    return false;
  }
  events.push_back("BeginDoc:" + title);
  printing = true;
  // Canvases of the previous job are dropped here, so a test must read them before starting
  // another job.
  pages.clear();
  pages.push_back(std::make_unique<RecordingCanvas>());
  pages.back()->dpiX = pages.back()->dpiY = dpi;
  return true;
}

bool RecordingPrinter::NewPage() {
  if (!printing) return false;
  events.push_back("NewPage");
  pages.push_back(std::make_unique<RecordingCanvas>());
  pages.back()->dpiX = pages.back()->dpiY = dpi;
  return true;
}

bool RecordingPrinter::EndDoc() {
  if (!printing) return false;
  events.push_back("EndDoc");
  printing = false;
  // The job ends and its pages stay readable even when failEnd makes the end fail.
  if (failEnd) failure = failureText;
  return !failEnd;
}

void RecordingPrinter::Abort() {
  events.push_back("Abort");
  printing = false;
}

RecordingPdfPage::RecordingPdfPage(double unitsPerPoint) {
  // Device units per inch: 72 points per inch times units per point, rounded, so 10 units per
  // point gives 720 dpi.
  canvas.dpiX = canvas.dpiY = static_cast<int>(std::nearbyint(72 * unitsPerPoint));
}

PdfPage* RecordingPdfDocument::AddPage() {
  pages.push_back(std::make_unique<RecordingPdfPage>(unitsPerPoint));
  return pages.back().get();
}

PdfPage* RecordingPdfDocument::Page(int index) {
  // An index outside 0..PageCount()-1 yields nullptr instead of failing.
  return index >= 0 && index < PageCount() ? pages[static_cast<std::size_t>(index)].get() : nullptr;
}

bool RecordingPdfDocument::SaveToFile(const FilePath& path) {
  savedAs = path.Path();
  savedAsChosen = path.Chosen();
  return saveResult;
}

std::unique_ptr<ImageSurface> RecordingDrawTargets::NewImage(int width, int height) {
  return std::make_unique<RecordingImage>(width, height);
}

std::unique_ptr<PdfDocument> RecordingDrawTargets::NewPdfDocument(double unitsPerPoint) {
  return std::make_unique<RecordingPdfDocument>(unitsPerPoint);
}

namespace {
DrawTargets* gTargets = nullptr;
// A unit reset replaces only the printer with a fresh default one, dropping its events, pages,
// failure flags and any sizes a test set.
const UnitResetRegistrar gRecordingReset{[] { RecordingTargets().printer = RecordingPrinter{}; }};
}  // namespace

void SetDrawTargets(DrawTargets* targets) { gTargets = targets; }

DrawTargets& CurrentDrawTargets() { return gTargets ? *gTargets : RecordingTargets(); }

RecordingDrawTargets& RecordingTargets() {
  static RecordingDrawTargets r;
  return r;
}

}  // namespace talvem
