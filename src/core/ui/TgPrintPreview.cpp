/*
 * Keeps the preview as a vector of page slots. Each slot holds a live image, packed bytes, or
 * nothing while the page is still white. The non-const Page gives a page to draw on and drops its
 * packed bytes. The const Page is used for painting and keeps the last two unpacked pages in
 * shown_. Pack compresses a live page. PaintPart and Joined map stacked coordinates to pages
 * through PageAt and PageTop. One program-wide instance is handed out by PrintPreviewBitmap and
 * emptied by ResetPrintPreviewBitmap.
 */
#include "core/ui/TgPrintPreview.h"

#include <QBuffer>
#include <algorithm>
#include <climits>

#include "platform/base/UnitState.h"

namespace talvem {

namespace {
// 96 dpi in dots per metre.
constexpr int kDotsPerMetre96 = 3780;

// Function-local static, made on first use and shared by every caller.
TPrintPreviewPicture& Picture() {
  static TPrintPreviewPicture picture;
  return picture;
}
// Hands UnitResetRegistrar a lambda that empties the one picture.
const UnitResetRegistrar gPreviewReset{[] { Picture().Clear(); }};
}  // namespace

void TPrintPreviewPicture::Create(int width, int pageHeight, int pageCount) {
  // Cleared first, so a size or count of 0 or less leaves the picture empty, not half made.
  Clear();
  if (width <= 0 || pageHeight <= 0 || pageCount <= 0) return;
  width_ = width;
  pageHeight_ = pageHeight;
  // The slots start empty, so no page memory is taken until a page is drawn on.
  pages_.resize(static_cast<size_t>(pageCount));
}

void TPrintPreviewPicture::Clear() {
  pages_.clear();
  width_ = 0;
  pageHeight_ = 0;
  // Also drops the cached unpacked pages, which belong to the old pages.
  shown_[0] = shown_[1] = Shown{};
}

QImage TPrintPreviewPicture::WhitePage() const {
  QImage page(width_, pageHeight_, QImage::Format_RGB32);
  page.setDotsPerMeterX(kDotsPerMetre96);
  page.setDotsPerMeterY(kDotsPerMetre96);
  page.fill(Qt::white);
  return page;
}

QImage& TPrintPreviewPicture::Page(int index) {
  // No bounds check: index must lie in 0 to PageCount() - 1.
  Slot& slot = pages_[static_cast<size_t>(index)];
  if (slot.image.isNull()) {
    // A packed page is decoded through the const overload, which may return the copy in shown_.
    // The packed bytes are then dropped, so the page stays live until it is packed again.
    slot.image = slot.packed.isEmpty() ? WhitePage() : static_cast<const TPrintPreviewPicture&>(*this).Page(index);
    slot.packed.clear();
    // The page is drawn on alone, not shared with the one shown.
    for (Shown& shown : shown_)
      if (shown.index == index) shown = Shown{};
  }
  return slot.image;
}

namespace {
// Pages not on show are kept packed in this image format.
constexpr char kPackedFormat[] = {'P', 'N', 'G', '\0'};
}  // namespace

QImage TPrintPreviewPicture::Page(int index) const {
  const Slot& slot = pages_[static_cast<size_t>(index)];
  if (!slot.image.isNull()) return slot.image;
  // An untouched page costs nothing until asked for; a new white page is made on each call.
  if (slot.packed.isEmpty()) return WhitePage();
  // A cache hit avoids decoding the same packed page again.
  for (const Shown& shown : shown_)
    if (shown.index == index) return shown.image;
  QImage page;
  page.loadFromData(slot.packed, kPackedFormat);
  // Brought to the same format and resolution as a white page, so drawn and unpacked pages match.
  page = page.convertToFormat(QImage::Format_RGB32);
  page.setDotsPerMeterX(kDotsPerMetre96);
  page.setDotsPerMeterY(kDotsPerMetre96);
  // The two pages last shown stay unpacked: a view across two pages paints both.
  shown_[1] = shown_[0];
  shown_[0] = Shown{index, page};
  return page;
}

void TPrintPreviewPicture::Pack(int index) {
  // An index out of range is ignored.
  if (index < 0 || index >= PageCount()) return;
  Slot& slot = pages_[static_cast<size_t>(index)];
  // A white page or an already packed page has nothing to pack.
  if (slot.image.isNull()) return;
  QByteArray packed;
  QBuffer buffer(&packed);
  // Little compression: the pages are mostly white and pack fast.
  if (!buffer.open(QIODevice::WriteOnly) || !slot.image.save(&buffer, kPackedFormat, 80) || packed.isEmpty()) return;
  slot.packed = std::move(packed);
  slot.image = QImage();
}

int TPrintPreviewPicture::PageAt(long long y) const {
  // When pages exist, Create has made pageHeight_ positive, so the division is sound. With pages
  // 1000 high and 3 pages, y = 2500 gives page 2, y = 5000 is clamped to page 2, and y <= 0 gives
  // page 0.
  if (pages_.empty() || y <= 0) return 0;
  const long long index = y / pageHeight_;
  return static_cast<int>(std::min<long long>(index, PageCount() - 1));
}

void TPrintPreviewPicture::PaintPart(QPainter& painter, long long y, long long h, double scale) const {
  if (pages_.empty() || h <= 0) return;
  const int first = PageAt(y);
  // The last row inside the rectangle decides the last page: y = 900 and h = 200 reach row 1099,
  // so pages 0 and 1 are drawn.
  const int last = PageAt(y + h - 1);
  painter.save();
  painter.scale(scale, scale);
  for (int i = first; i <= last; ++i) {
    // Page top relative to y: with y = 900, page 1 is drawn at 100 and page 0 at -900, so it is
    // clipped.
    const double top = static_cast<double>(PageTop(i) - y);
    painter.drawImage(QPointF(0, top), Page(i));
  }
  painter.restore();
}

QImage TPrintPreviewPicture::Joined() const {
  // RGB32 takes 4 bytes per pixel, so width * height * 4 must fit in an int; at width 1000 the
  // limit is 536870 rows.
  if (pages_.empty() || Height() > INT_MAX / 4 / std::max(1, width_)) return {};
  QImage all(width_, static_cast<int>(Height()), QImage::Format_RGB32);
  all.setDotsPerMeterX(kDotsPerMetre96);
  all.setDotsPerMeterY(kDotsPerMetre96);
  // A failed allocation gives a null image, which is returned as empty.
  if (all.isNull()) return {};
  QPainter painter(&all);
  // Uses the const Page, so packed pages are decoded one by one and pass through the shown_ cache.
  for (int i = 0; i < PageCount(); ++i) painter.drawImage(0, static_cast<int>(PageTop(i)), Page(i));
  return all;
}

TPrintPreviewPicture& PrintPreviewBitmap() { return Picture(); }
void ResetPrintPreviewBitmap() { Picture().Clear(); }

}  // namespace talvem
