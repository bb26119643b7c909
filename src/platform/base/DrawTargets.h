#pragma once
// The output devices that drawing code works on, as the logic sees them: a
// picture in memory (the preview bitmaps), the printer, and a PDF document of
// pages. The Qt layer provides the real ones (InstallQtDrawTargets); until the
// program installs them, and in the logic tests, recording devices stand in,
// whose canvases are RecordingCanvas, so a test can read back every operation.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Canvas.h"
#include "platform/base/FilePath.h"

namespace talvem {

// A picture in memory with its canvas; white when created.
class ImageSurface {
 public:
  virtual ~ImageSurface() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual Canvas& GetCanvas() = 0;
  // The pixels drawn so far (empty for a recording surface, which keeps none).
  virtual Bitmap ToBitmap() = 0;
};

// The printer, as one program-wide object like the system's printer: its
// orientation, the print job and its pages.
class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  virtual bool Landscape() const = 0;
  // Applies to the next print job; ignored while a job runs.
  virtual void SetLandscape(bool landscape) = 0;
  // Starts a job with its first page; false when the printer cannot start it.
  virtual bool BeginDoc(const std::string& title) = 0;
  virtual bool NewPage() = 0;
  virtual bool EndDoc() = 0;
  // Ends the job without printing what was drawn, where the device allows it.
  virtual void Abort() = 0;
  virtual bool Printing() const = 0;
  // The printable area in device units; the canvas's origin is its top-left corner.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  // The canvas of the current page while a job runs, else none. Every page
  // starts with the default pen, brush and font.
  virtual Canvas* GetCanvas() = 0;
  // What the last BeginDoc, NewPage or EndDoc that failed could not do: the
  // file or the printer of the job, with the system's reason when it gave
  // one; empty when the last job started has not failed.
  virtual std::string Failure() const = 0;
};

// One page of a PDF document: A4 without margins, in points (595 x 842,
// turned when landscape). Its canvas works in device units of 1 / units-per-point
// of a point, the factor the document was made with.
class PdfPage {
 public:
  virtual ~PdfPage() = default;
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  virtual bool Landscape() const = 0;
  // Takes effect only until the page's canvas is first used.
  virtual void SetLandscape(bool landscape) = 0;
  // Made on first use; pages before it that were never drawn on stay blank.
  virtual Canvas& GetCanvas() = 0;
};

class PdfDocument {
 public:
  virtual ~PdfDocument() = default;
  // A new portrait page at the end; the previous pages can no longer be drawn on.
  virtual PdfPage* AddPage() = 0;
  virtual int PageCount() const = 0;
  virtual PdfPage* Page(int index) = 0;
  // Ends the document and writes it to path through a temporary file in the
  // same folder, renamed over the target only when the whole write succeeded
  // (a new document's file, FilePath::AsNew, only where nothing stands). A
  // document never saved writes no file. No drawing afterwards. A document
  // is written once: a save whose write failed may be tried again, under
  // another name too, and once written it is not saved again.
  virtual bool SaveToFile(const FilePath& path) = 0;
};

class DrawTargets {
 public:
  virtual ~DrawTargets() = default;
  virtual std::unique_ptr<ImageSurface> NewImage(int width, int height) = 0;
  virtual std::unique_ptr<PdfDocument> NewPdfDocument(double unitsPerPoint) = 0;
  virtual PrinterDevice& Printer() = 0;
};

// A4 in whole points, as the PDF pages have it.
inline constexpr int kA4WidthPt = 595;
inline constexpr int kA4HeightPt = 842;

// --- Recording devices

class RecordingImage : public ImageSurface {
 public:
  RecordingImage(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  Canvas& GetCanvas() override { return canvas; }
  Bitmap ToBitmap() override { return {}; }

  RecordingCanvas canvas;

 private:
  int width_, height_;
};

// Records the job in events ("BeginDoc:title", "NewPage", "EndDoc", "Abort",
// "Landscape:1") and keeps one canvas per page. The page is A4 at 600 dpi
// unless a test sets other sizes.
class RecordingPrinter : public PrinterDevice {
 public:
  bool Landscape() const override { return landscape; }
  void SetLandscape(bool on) override;
  bool BeginDoc(const std::string& title) override;
  bool NewPage() override;
  bool EndDoc() override;
  void Abort() override;
  bool Printing() const override { return printing; }
  int PageWidth() const override { return landscape ? portraitHeight : portraitWidth; }
  int PageHeight() const override { return landscape ? portraitWidth : portraitHeight; }
  Canvas* GetCanvas() override { return printing && !pages.empty() ? pages.back().get() : nullptr; }
  std::string Failure() const override { return failure; }

  int portraitWidth = 4960, portraitHeight = 7016, dpi = 600;
  bool landscape = false;
  bool printing = false;
  bool failBegin = false;  // tests: the printer refuses the job
  bool failEnd = false;    // tests: the job cannot be ended (its file cannot be written)
  std::string failureText = "Stampante";  // tests: what Failure says of a refused or failed job
  std::string failure;
  std::vector<std::string> events;
  std::vector<std::unique_ptr<RecordingCanvas>> pages;
};

class RecordingPdfPage : public PdfPage {
 public:
  explicit RecordingPdfPage(double unitsPerPoint);
  int PageWidth() const override { return landscape ? kA4HeightPt : kA4WidthPt; }
  int PageHeight() const override { return landscape ? kA4WidthPt : kA4HeightPt; }
  bool Landscape() const override { return landscape; }
  void SetLandscape(bool on) override {
    if (!used) landscape = on;
  }
  Canvas& GetCanvas() override {
    used = true;
    return canvas;
  }

  RecordingCanvas canvas;
  bool landscape = false;
  bool used = false;
};

// SaveToFile writes nothing: it records the path and answers as told.
class RecordingPdfDocument : public PdfDocument {
 public:
  explicit RecordingPdfDocument(double unitsPerPoint) : unitsPerPoint(unitsPerPoint) {}
  PdfPage* AddPage() override;
  int PageCount() const override { return static_cast<int>(pages.size()); }
  PdfPage* Page(int index) override;
  bool SaveToFile(const FilePath& path) override;

  double unitsPerPoint;
  std::vector<std::unique_ptr<RecordingPdfPage>> pages;
  std::string savedAs;
  bool savedAsChosen = false;  // the name a person chose, else the program's own
  bool saveResult = true;
};

class RecordingDrawTargets : public DrawTargets {
 public:
  std::unique_ptr<ImageSurface> NewImage(int width, int height) override;
  std::unique_ptr<PdfDocument> NewPdfDocument(double unitsPerPoint) override;
  PrinterDevice& Printer() override { return printer; }

  RecordingPrinter printer;
};

// The installed devices (not owned); nullptr goes back to the recording ones.
void SetDrawTargets(DrawTargets* targets);
DrawTargets& CurrentDrawTargets();
// The built-in recording devices; their printer starts afresh with every unit reset.
RecordingDrawTargets& RecordingTargets();

}  // namespace talvem
