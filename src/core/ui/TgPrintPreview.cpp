#include "core/ui/TgPrintPreview.h"

#include <algorithm>
#include <climits>

#include "platform/base/UnitState.h"

namespace talvem {

namespace {
// 96 dpi in dots per metre.
constexpr int kDotsPerMetre96 = 3780;

TPrintPreviewPicture& Picture() {
  static TPrintPreviewPicture picture;
  return picture;
}
const UnitResetRegistrar gPreviewReset{[] { Picture().Clear(); }};
}  // namespace

void TPrintPreviewPicture::Create(int width, int pageHeight, int pageCount) {
  Clear();
  if (width <= 0 || pageHeight <= 0 || pageCount <= 0) return;
  width_ = width;
  pageHeight_ = pageHeight;
  pages_.reserve(static_cast<size_t>(pageCount));
  for (int i = 0; i < pageCount; ++i) {
    QImage page(width, pageHeight, QImage::Format_RGB32);
    page.setDotsPerMeterX(kDotsPerMetre96);
    page.setDotsPerMeterY(kDotsPerMetre96);
    page.fill(Qt::white);
    pages_.push_back(std::move(page));
  }
}

void TPrintPreviewPicture::Clear() {
  pages_.clear();
  width_ = 0;
  pageHeight_ = 0;
}

int TPrintPreviewPicture::PageAt(long long y) const {
  if (pages_.empty() || y <= 0) return 0;
  const long long index = y / pageHeight_;
  return static_cast<int>(std::min<long long>(index, PageCount() - 1));
}

void TPrintPreviewPicture::PaintPart(QPainter& painter, long long y, long long h, double scale) const {
  if (pages_.empty() || h <= 0) return;
  const int first = PageAt(y);
  const int last = PageAt(y + h - 1);
  painter.save();
  painter.scale(scale, scale);
  for (int i = first; i <= last; ++i) {
    const double top = static_cast<double>(PageTop(i) - y);
    painter.drawImage(QPointF(0, top), pages_[static_cast<size_t>(i)]);
  }
  painter.restore();
}

QImage TPrintPreviewPicture::Joined() const {
  if (pages_.empty() || Height() > INT_MAX / 4 / std::max(1, width_)) return {};
  QImage all(width_, static_cast<int>(Height()), QImage::Format_RGB32);
  all.setDotsPerMeterX(kDotsPerMetre96);
  all.setDotsPerMeterY(kDotsPerMetre96);
  if (all.isNull()) return {};
  QPainter painter(&all);
  for (int i = 0; i < PageCount(); ++i) painter.drawImage(0, static_cast<int>(PageTop(i)), pages_[static_cast<size_t>(i)]);
  return all;
}

TPrintPreviewPicture& PrintPreviewBitmap() { return Picture(); }
void ResetPrintPreviewBitmap() { Picture().Clear(); }

}  // namespace talvem
