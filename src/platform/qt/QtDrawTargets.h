#pragma once
// The Qt devices behind DrawTargets: a QImage at 96 dpi for the preview
// bitmaps, the program's one QPrinter, and PDF documents made by QPdfWriter
// (A4, no margins) in memory and written out only when saved.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/DrawTargets.h"
#include "platform/base/FileWrite.h"
#include "platform/qt/QtCanvas.h"

class QTextDocument;
class QWidget;

namespace talvem {

// The check of the file a print is written to (the print dialog's "print to
// file", or a name set on the printer): true when the program may not write
// there, after a message naming the file. Every print to a file passes it
// before anything is drawn, and without it no print goes to a file. The
// program's start sets it (InstallGlobalWindowHooks); it is wiring, not
// program state, and no reset clears it.
struct TgPrintFileHooks {
  std::function<bool(const std::string& path)> RefusesFile;
};
inline TgPrintFileHooks gPrintFileHooks;

// True when the printer's output is a file and the check refuses it (or
// there is no check).
bool PrintFileRefused(const QPrinter& printer);

class QtImageSurface : public ImageSurface {
 public:
  QtImageSurface(int width, int height);
  ~QtImageSurface() override;
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  // Painting (re)starts here, with the canvas's pen, brush and font kept.
  Canvas& GetCanvas() override;
  Bitmap ToBitmap() override { return FromQImage(Image()); }
  // Ends painting and gives the picture.
  const QImage& Image();

 private:
  QImage image_;
  QPainter painter_;
  QtCanvas canvas_;
};

// A job printed to a file (the print dialog's PDF file) is written to a
// temporary file made new beside it by the platform's one way (NewFileBeside),
// which the printer reaches through its open file, never by a name of its
// own, and renamed onto the file the name reaches (through a link to an
// ordinary file, as for every name a person chose) when the job ends: an
// aborted or failed job leaves no half file and an older file of the name as
// it was.
// A file the check of gPrintFileHooks refuses gets no job: BeginDoc fails
// with the file as its failure and nothing is written.
class QtPrinterDevice : public PrinterDevice {
 public:
  explicit QtPrinterDevice(QPrinter& printer) : printer_(printer) {}
  ~QtPrinterDevice() override;
  bool Landscape() const override;
  void SetLandscape(bool landscape) override;
  bool BeginDoc(const std::string& title) override;
  bool NewPage() override;
  bool EndDoc() override;
  void Abort() override;
  bool Printing() const override { return painter_.isActive(); }
  int PageWidth() const override { return printer_.width(); }
  int PageHeight() const override { return printer_.height(); }
  Canvas* GetCanvas() override { return Printing() ? canvas_.get() : nullptr; }
  std::string Failure() const override { return failure_; }
  QPrinter& Printer() { return printer_; }
  // A text document as one job, printed by the document itself on the same
  // terms as a job of BeginDoc (the check, the temporary file); false, with
  // Failure() set, when it did not print.
  bool PrintDocument(QTextDocument& document, const std::string& title);

 private:
  // The job's start before anything is drawn: false when the check refuses
  // the printer's file; a job to a PDF file goes to the temporary file.
  bool StartJob(const std::string& title);
  // The job's end: a job to a file whole and ok replaces the file, any other
  // leaves it as it was. False when the job failed.
  bool FinishJob(bool ok);
  // Notes what the job failed on: its file and why the system will not write
  // it, or the printer.
  void NoteFailure();
  // The job's file holds the whole document (a file system that filled up
  // meanwhile leaves it cut short without a word from the PDF writer).
  bool FileComplete() const;
  // Gives the printer its own output file name back after a job to a file.
  void RestoreOutputFile();

  QPrinter& printer_;
  QPainter painter_;
  std::unique_ptr<QtCanvas> canvas_;
  QString outputFile_;  // the file of the job while it goes to the temporary one
  QString tempFile_;    // the printer's name of the temporary (its open file)
  std::unique_ptr<NewFileBeside> pending_;
  std::string failure_;
};

class QtPdfDocument;

class QtPdfPage : public PdfPage {
 public:
  QtPdfPage(QtPdfDocument& doc, int index) : doc_(doc), index_(index) {}
  int PageWidth() const override { return landscape_ ? kA4HeightPt : kA4WidthPt; }
  int PageHeight() const override { return landscape_ ? kA4WidthPt : kA4HeightPt; }
  bool Landscape() const override { return landscape_; }
  void SetLandscape(bool landscape) override {
    if (!canvas_) landscape_ = landscape;
  }
  Canvas& GetCanvas() override;

 private:
  friend class QtPdfDocument;
  QtPdfDocument& doc_;
  int index_;
  bool landscape_ = false;
  // Once the next page has begun, a canvas that draws nowhere.
  std::unique_ptr<Canvas> canvas_;
};

// The writer's resolution is a whole number of dots per inch, so a painter
// scale makes one device unit 1 / unitsPerPoint of a point.
class QtPdfDocument : public PdfDocument {
 public:
  explicit QtPdfDocument(double unitsPerPoint);
  ~QtPdfDocument() override;
  PdfPage* AddPage() override;
  int PageCount() const override { return static_cast<int>(pages_.size()); }
  PdfPage* Page(int index) override;
  bool SaveToFile(const FilePath& path) override;

 private:
  friend class QtPdfPage;
  // Starts every page up to index on the writer (those never drawn on stay blank).
  void StartPages(int index);

  double unitsPerPoint_;
  QBuffer buffer_;
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_;
  std::vector<std::unique_ptr<QtPdfPage>> pages_;
  int started_ = 0;
  bool finished_ = false;
  bool failed_ = false;
  bool saved_ = false;  // written once: no second file of it
};

class QtDrawTargets : public DrawTargets {
 public:
  std::unique_ptr<ImageSurface> NewImage(int width, int height) override;
  std::unique_ptr<PdfDocument> NewPdfDocument(double unitsPerPoint) override;
  PrinterDevice& Printer() override;
};

// Makes the Qt devices the program's (once a QApplication exists).
void InstallQtDrawTargets();
// The program's printer, made on first use.
QtPrinterDevice& ProgramPrinter();
// The system's print dialog on the program's printer. Confirmed with an output
// file the check of gPrintFileHooks refuses, it stays open for another choice
// and the printer keeps the output it had before the dialog.
class ProgramPrintDialog : public QPrintDialog {
 public:
  explicit ProgramPrintDialog(QWidget* parent);
  void done(int result) override;

 private:
  // The printer's output before the dialog.
  QPrinter::OutputFormat format_;
  QString printerName_;
  QString fileName_;
};

// The print dialog on the program's printer; true when the user confirmed it.
bool ChoosePrinter(QWidget* parent);
// The picture of a surface (of any kind) as a QImage.
QImage SurfaceImage(ImageSurface& surface);

}  // namespace talvem
