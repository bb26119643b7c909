/*
 * Supplies the Qt pages that the tabular print draws its preview into, and the two entry points
 * that hand those pages to the shared print routines. PrintPreviewPages wraps the program-wide
 * PrintPreviewBitmap. PageCanvas opens a QPainter on one page at a time at 96 dpi. Finish ends
 * that painter and packs the page. So asking for another page, creating new pages or destroying
 * the object closes the page that was open.
 */
#include "printing/ui/TgAStGrfUi.h"

#include "core/ui/TgApriDoc.h"
#include "core/ui/TgComuni_Qt.h"
#include "core/ui/TgPrintPreview.h"
#include "core/ui/TgSceltaFile.h"

namespace talvem {

namespace {
constexpr int kScreenDpi = 96;
}  // namespace

PrintPreviewPages::~PrintPreviewPages() { Finish(); }

void PrintPreviewPages::Create(int width, int pageHeight, int pageCount) {
  // Ends any open page first, so the painter is not left active on a page while the bitmap's pages
  // are created anew.
  Finish();
  PrintPreviewBitmap().Create(width, pageHeight, pageCount);
}

int PrintPreviewPages::PageCount() const { return PrintPreviewBitmap().PageCount(); }
int PrintPreviewPages::Width() const { return PrintPreviewBitmap().Width(); }
int PrintPreviewPages::PageHeight() const { return PrintPreviewBitmap().PageHeight(); }

Canvas* PrintPreviewPages::PageCanvas(int index) {
  if (index < 0 || index >= PageCount()) return nullptr;
  // The same canvas is reused while the same page stays open. A different page ends the current
  // painter first, because a QPainter paints on one device at a time.
  if (index != active_ || !painter_.isActive()) {
    Finish();
    if (!painter_.begin(&PrintPreviewBitmap().Page(index))) return nullptr;
    // A page starts with the default pen, brush and font, like a printer page.
    canvas_ = std::make_unique<QtCanvas>(painter_, kScreenDpi, kScreenDpi);
    active_ = index;
  }
  return canvas_.get();
}

void PrintPreviewPages::Finish() {
  // The canvas is dropped before the painter ends, since it was built on that painter.
  canvas_.reset();
  if (painter_.isActive()) painter_.end();
  // A page drawn is kept packed: a long preview holds little memory.
  if (active_ >= 0) PrintPreviewBitmap().Pack(active_);
  active_ = -1;
}

int PrintPreviewPages::ScreenWidth() const { return GetScreenWidthMax1024(); }

bool RunTabularPrint(TTabularDialog& dialog, TTabularAction action) {
  PrintPreviewPages pages;
  return RunTabularPrint(dialog, action, pages);
}

bool PrintTabularToPdf(TTabularDialog& dialog) {
  PrintPreviewPages pages;
  return PrintTabularToPdf(dialog, pages, &ChoosePdfFileName, &OfferToOpenCreatedFile);
}

}  // namespace talvem
