#pragma once
// The Qt side of the tabular print: preview pages drawn into the program's
// PrintPreviewBitmap, and the outputs as the dialog starts them.
#include <QPainter>
#include <memory>

#include "platform/qt/QtCanvas.h"
#include "printing/TgAStGrf.h"

namespace talvem {

// The pages of PrintPreviewBitmap, painted one at a time at 96 dpi.
class PrintPreviewPages : public TabularPreviewPages {
 public:
  ~PrintPreviewPages() override;
  void Create(int width, int pageHeight, int pageCount) override;
  int PageCount() const override;
  int Width() const override;
  int PageHeight() const override;
  Canvas* PageCanvas(int index) override;
  void Finish() override;
  int ScreenWidth() const override;

 private:
  QPainter painter_;
  std::unique_ptr<QtCanvas> canvas_;
  int active_ = -1;
};

// The output on PrintPreviewBitmap (a preview), the printer or LastPdfFile.
bool RunTabularPrint(TTabularDialog& dialog, TTabularAction action);
// Asks for the PDF name, writes it and offers to open it.
bool PrintTabularToPdf(TTabularDialog& dialog);

}  // namespace talvem
