/*
 * Provides the Qt preview images, the program's single printer and the in-memory PDF documents
 * behind DrawTargets. A printer job runs StartJob, then painting, then FinishJob. A PDF file job
 * is sent to a temporary file beside the chosen file and checked for its %%EOF tail. The temporary
 * replaces the chosen name only when it is whole, and RestoreOutputFile then gives the printer
 * back its own name. PDF pages are started on the writer strictly in order as their canvases are
 * asked for, and the bytes stay in a QBuffer until SaveToFile writes them atomically.
 */
#include "platform/qt/QtDrawTargets.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QTextDocument>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/qt/FileDialogs.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"

namespace talvem {
namespace {

constexpr int kPdfResolution = 1200;  // dots per inch of the PDF writer
constexpr int kScreenDpi = 96;
constexpr qint64 kProbeBytes = 64 * 1024;  // written to find out why a job's file takes no more

// With zero margins the whole A4 sheet can be drawn on, and device coordinates start at the
// paper's corner.
QPageLayout A4Layout(bool landscape) {
  return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

}  // namespace

// --- Preview bitmap

QtImageSurface::QtImageSurface(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32), canvas_(painter_, kScreenDpi, kScreenDpi) {
  if (image_.isNull()) return;  // too large to allocate: stays empty, draws nothing
  image_.setDotsPerMeterX(3780);  // 96 dpi
  image_.setDotsPerMeterY(3780);
  image_.fill(Qt::white);
}

QtImageSurface::~QtImageSurface() {
  if (painter_.isActive()) painter_.end();
}

Canvas& QtImageSurface::GetCanvas() {
  // Painting begins again on each call after Image() has ended it, so drawing resumes on the same
  // picture; a null image never gets a painter.
  if (!painter_.isActive() && !image_.isNull()) painter_.begin(&image_);
  return canvas_;
}

const QImage& QtImageSurface::Image() {
  if (painter_.isActive()) painter_.end();
  return image_;
}

// --- Printer

QtPrinterDevice::~QtPrinterDevice() {
  // A job still painting when the device is destroyed is aborted, which also gives the printer
  // back its output file name.
  if (painter_.isActive()) Abort();
}

bool QtPrinterDevice::Landscape() const { return printer_.pageLayout().orientation() == QPageLayout::Landscape; }

void QtPrinterDevice::SetLandscape(bool landscape) {
  if (Printing()) return;
  printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool QtPrinterDevice::BeginDoc(const std::string& title) {
  // By this point StartJob has already swapped in the temporary file, so a painter that cannot
  // begin must also restore the chosen name.
  if (Printing() || !StartJob(title)) return false;
  if (!painter_.begin(&printer_)) {
    NoteFailure();
    RestoreOutputFile();
    return false;
  }
  canvas_ = std::make_unique<QtCanvas>(painter_, printer_.resolution(), printer_.resolution());
  return true;
}

bool QtPrinterDevice::PrintDocument(QTextDocument& document, const std::string& title) {
  if (Printing() || !StartJob(title)) return false;
  // QTextDocument::print reports nothing, so the job counts as ok unless FinishJob finds the
  // temporary file cut short.
  document.print(&printer_);
  return FinishJob(true);
}

bool QtPrinterDevice::StartJob(const std::string& title) {
  failure_.clear();
  if (PrintFileRefused(printer_)) {
    failure_ = FromQ(printer_.outputFileName());
    return false;
  }
  printer_.setDocName(ToQ(title));
  // Only a PDF job with a file name is redirected; a native printer job keeps its device, and no
  // temporary file is made.
  if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty()) {
    outputFile_ = printer_.outputFileName();
    // The print dialog's file: the person's choice.
    pending_ = std::make_unique<NewFileBeside>(ChosenPath(FromQ(outputFile_)));
    if (!pending_->Made()) {
      failure_ = FromQ(outputFile_) + " (" + Utf8ToCp1252(std::strerror(LastFileErrno())) + ")";
      pending_.reset();
      outputFile_.clear();
      return false;
    }
    tempFile_ = QString::fromUtf8(pending_->OpenName().c_str());
    printer_.setOutputFileName(tempFile_);
  }
  return true;
}

bool QtPrinterDevice::FinishJob(bool ok) {
  // A temporary file whose tail lacks %%EOF counts as failed even when the painter reported
  // success.
  if (ok && !tempFile_.isEmpty() && !FileComplete()) ok = false;
  if (!ok) NoteFailure();
  // Place runs only for a job that is still ok; if Place fails, the failure becomes the file name
  // with the system's errno text.
  if (pending_ && ok && !pending_->Place()) {
    ok = false;
    failure_ = FromQ(outputFile_) + " (" + Utf8ToCp1252(std::strerror(LastFileErrno())) + ")";
  }
  RestoreOutputFile();
  return ok;
}

void QtPrinterDevice::RestoreOutputFile() {
  if (outputFile_.isEmpty()) return;
  printer_.setOutputFileName(outputFile_);
  outputFile_.clear();
  tempFile_.clear();
  pending_.reset();  // a temporary not put in place goes
}

void QtPrinterDevice::NoteFailure() {
  // With no temporary file the job went to a printer, so the printer's name is the whole failure.
  if (tempFile_.isEmpty()) {
    failure_ = FromQ(printer_.printerName());
    return;
  }
  failure_ = FromQ(outputFile_);
  // The PDF writer does not say why its file failed: the system says it to
  // a write of our own into the same file.
  QFile probe(tempFile_);
  QString reason;
  // Appending keeps whatever the writer wrote. Writing 64 KiB of zeros and flushing makes a full
  // or unwritable file system report its error, while a probe that succeeds adds no reason.
  if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
    reason = probe.errorString();
  } else if (probe.write(QByteArray(kProbeBytes, '\0')) != kProbeBytes || !probe.flush()) {
    reason = probe.errorString();
  }
  if (!reason.isEmpty()) failure_ += " (" + FromQ(reason) + ")";
}

bool QtPrinterDevice::FileComplete() const {
  QFile file(tempFile_);
  // Reads the last 16 bytes, with whitespace after %%EOF trimmed; a file shorter than 16 bytes
  // counts as incomplete.
  if (!file.open(QIODevice::ReadOnly) || file.size() < 16 || !file.seek(file.size() - 16)) return false;
  return file.read(16).trimmed().endsWith("%%EOF");
}

bool QtPrinterDevice::NewPage() {
  if (!Printing()) return false;
  if (!printer_.newPage()) {
    NoteFailure();
    return false;
  }
  // A new page starts with the default pen, brush and font, as on the system's printer.
  canvas_ = std::make_unique<QtCanvas>(painter_, printer_.resolution(), printer_.resolution());
  return true;
}

bool QtPrinterDevice::EndDoc() {
  if (!Printing()) return false;
  const bool ok = painter_.end();
  canvas_.reset();
  return FinishJob(ok);
}

void QtPrinterDevice::Abort() {
  if (!Printing()) return;
  printer_.abort();
  painter_.end();
  canvas_.reset();
  RestoreOutputFile();
}

// --- PDF

Canvas& QtPdfPage::GetCanvas() {
  // Asking for a page's canvas first starts every earlier unstarted page, because the writer only
  // moves forward.
  doc_.StartPages(index_);
  return *canvas_;
}

QtPdfDocument::QtPdfDocument(double unitsPerPoint) : unitsPerPoint_(unitsPerPoint) {
  if (!buffer_.open(QIODevice::WriteOnly)) failed_ = true;
  writer_ = std::make_unique<QPdfWriter>(&buffer_);
  writer_->setResolution(kPdfResolution);
  writer_->setCreator(QStringLiteral("Talvem"));
  writer_->setPageLayout(A4Layout(false));
}

QtPdfDocument::~QtPdfDocument() {
  if (painter_.isActive()) painter_.end();
}

PdfPage* QtPdfDocument::AddPage() {
  if (finished_) return nullptr;
  pages_.push_back(std::make_unique<QtPdfPage>(*this, PageCount()));
  return pages_.back().get();
}

PdfPage* QtPdfDocument::Page(int index) {
  return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)].get() : nullptr;
}

void QtPdfDocument::StartPages(int index) {
  // For example, unitsPerPoint 20 gives a canvas dpi of 1440 and a painter scale of 1200 / 1440 ≈
  // 0.833. Twenty units then span 16.67 writer dots, which is one point.
  const int dpi = static_cast<int>(std::lround(72 * unitsPerPoint_));
  const double scale = kPdfResolution / (72 * unitsPerPoint_);
  for (; started_ <= index && !finished_; ++started_) {
    QtPdfPage& page = *pages_[static_cast<std::size_t>(started_)];
    // A layout set just before the page begins applies to that page.
    writer_->setPageLayout(A4Layout(page.landscape_));
    if (started_ == 0) {
      // The first page begins the painter on the writer, and later pages call newPage. The
      // previous page's canvas is then replaced by a RecordingCanvas, so drawing on that page no
      // longer reaches the painter.
      if (!painter_.begin(writer_.get())) failed_ = true;
    } else {
      if (!writer_->newPage()) failed_ = true;
      pages_[static_cast<std::size_t>(started_ - 1)]->canvas_ = std::make_unique<RecordingCanvas>();
    }
    painter_.resetTransform();
    painter_.scale(scale, scale);
    page.canvas_ = std::make_unique<QtCanvas>(painter_, dpi, dpi);
  }
}

bool QtPdfDocument::SaveToFile(const FilePath& path) {
  if (saved_ || pages_.empty()) return false;
  // Ended at the first save; a save whose write failed may be tried again.
  if (!finished_) {
    StartPages(PageCount() - 1);
    finished_ = true;
    if (!painter_.end()) failed_ = true;
    writer_.reset();
    buffer_.close();
  }
  if (failed_) return false;
  const QByteArray& bytes = buffer_.data();
  // A failed write leaves saved_ false, so the call may be repeated with the same buffered bytes.
  saved_ = WriteFileAtomic(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return saved_;
}

// --- The program's devices

std::unique_ptr<ImageSurface> QtDrawTargets::NewImage(int width, int height) {
  return std::make_unique<QtImageSurface>(width, height);
}

std::unique_ptr<PdfDocument> QtDrawTargets::NewPdfDocument(double unitsPerPoint) {
  return std::make_unique<QtPdfDocument>(unitsPerPoint);
}

PrinterDevice& QtDrawTargets::Printer() { return ProgramPrinter(); }

void InstallQtDrawTargets() {
  static QtDrawTargets targets;
  SetDrawTargets(&targets);
}

QtPrinterDevice& ProgramPrinter() {
  // Kept to the very end: a printer must not outlive the application's print support.
  static auto* printer = new QPrinter(QPrinter::HighResolution);
  static auto* device = new QtPrinterDevice(*printer);
  return *device;
}

bool PrintFileRefused(const QPrinter& printer) {
  const QString file = printer.outputFileName();
  if (file.isEmpty()) return false;
  // When no hook is installed, every file name is refused; an empty name means a printer and is
  // never refused.
  return !gPrintFileHooks.RefusesFile || gPrintFileHooks.RefusesFile(FromQ(file));
}

ProgramPrintDialog::ProgramPrintDialog(QWidget* parent)
    : QPrintDialog(&ProgramPrinter().Printer(), parent),
      format_(printer()->outputFormat()),
      printerName_(printer()->printerName()),
      fileName_(printer()->outputFileName()) {
  ui::UseProgramFileDialogForPrintFile(*this);
}

void ProgramPrintDialog::done(int result) {
  QPrinter& p = *printer();
  // A refused file keeps the dialog open by skipping QPrintDialog::done; a rejection or an allowed
  // file closes the dialog normally.
  if (result == QDialog::Accepted && PrintFileRefused(p)) {
    // The refused name leaves the printer: a print without the dialog does
    // not go there either.
    p.setOutputFileName(fileName_);
    if (p.outputFormat() != format_) p.setOutputFormat(format_);
    if (format_ == QPrinter::NativeFormat && !printerName_.isEmpty()) p.setPrinterName(printerName_);
    return;
  }
  QPrintDialog::done(result);
}

bool ChoosePrinter(QWidget* parent) {
  ProgramPrintDialog dialog(parent);
  return ui::ExecModal(dialog) == QDialog::Accepted;
}

QImage SurfaceImage(ImageSurface& surface) {
  // A Qt surface gives its image directly; any other kind is converted through its Bitmap copy.
  if (auto* qt = dynamic_cast<QtImageSurface*>(&surface)) return qt->Image();
  return ToQImage(surface.ToBitmap());
}

}  // namespace talvem
