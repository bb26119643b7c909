/*
 * Implements the program's Canvas drawing calls on a QPainter, and converts colours, font names
 * and bitmaps between the program's types and Qt's. QtCanvas keeps no Qt pen or brush between
 * calls. Each shape method first applies the current Pen and Brush to the painter, and each text
 * method builds a QFont from Font, scaled by the canvas dpi. Bitmaps go through a single-entry
 * image cache. BitmapCanvas owns a white 96 dpi image, together with its own painter and canvas,
 * for previews.
 */
#include "platform/qt/QtCanvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPolygon>

#include "platform/base/Cp1252.h"
#include "platform/qt/QtText.h"

namespace talvem {

// Only the red, green and blue channels pass over; the QColor gets full opacity.
QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
TColor FromQColor(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }

QString MapFontFamily(const std::string& name) {
  // Matching ignores case because the name is upper-cased first; an unknown name such as "Verdana"
  // passes through unchanged.
  const std::string n = UpperText(name);
  if (n == "ARIAL" || n == "MS SANS SERIF" || n == "TAHOMA" || n == "SEGOE UI") return QStringLiteral("Liberation Sans");
  if (n == "COURIER NEW" || n == "COURIER") return QStringLiteral("Liberation Mono");
  if (n == "TIMES NEW ROMAN") return QStringLiteral("Liberation Serif");
  if (n == "SMALL FONTS") return QStringLiteral("DejaVu Sans");
  return ToQ(name);
}

// Copies the pixels row by row. Row y starts at Pixels[y * Width] and fills scanLine(y) with Width
// 32-bit ARGB values, so Pixels must hold Width * Height entries.
QImage ToQImage(const Bitmap& b) {
  if (b.Empty()) return {};
  QImage img(b.Width, b.Height, QImage::Format_ARGB32);
  for (int y = 0; y < b.Height; ++y)
    std::copy_n(b.Pixels.data() + static_cast<std::size_t>(y) * b.Width, b.Width,
                reinterpret_cast<std::uint32_t*>(img.scanLine(y)));
  return img;
}

Bitmap FromQImage(const QImage& image) {
  Bitmap b;
  if (image.isNull()) return b;
  const QImage img = image.convertToFormat(QImage::Format_ARGB32);
  b.Width = img.width();
  b.Height = img.height();
  b.Pixels.resize(static_cast<std::size_t>(b.Width) * b.Height);
  for (int y = 0; y < b.Height; ++y)
    std::copy_n(reinterpret_cast<const std::uint32_t*>(img.constScanLine(y)), b.Width,
                b.Pixels.data() + static_cast<std::size_t>(y) * b.Width);
  return b;
}

QtCanvas::QtCanvas(QPainter& painter, int dpiX, int dpiY) : painter_(painter), dpiX_(dpiX), dpiY_(dpiY) {}

void QtCanvas::ApplyPen() {
  if (Pen.Style == PenStyle::Clear) {
    painter_.setPen(Qt::NoPen);
    return;
  }
  QPen pen(ToQColor(Pen.Color));
  // A width of 0 or less draws 1 pixel wide instead of as Qt's zero-width cosmetic pen.
  pen.setWidth(std::max(Pen.Width, 1));
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  switch (Pen.Style) {
    case PenStyle::Dash: pen.setStyle(Qt::DashLine); break;
    case PenStyle::Dot: pen.setStyle(Qt::DotLine); break;
    case PenStyle::DashDot: pen.setStyle(Qt::DashDotLine); break;
    case PenStyle::DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  painter_.setPen(pen);
}

namespace {
QBrush MakeBrush(const BrushSpec& spec) {
  Qt::BrushStyle style = Qt::SolidPattern;
  switch (spec.Style) {
    case BrushStyle::Clear: return QBrush(Qt::NoBrush);
    case BrushStyle::Horizontal: style = Qt::HorPattern; break;
    case BrushStyle::Vertical: style = Qt::VerPattern; break;
    case BrushStyle::FDiagonal: style = Qt::FDiagPattern; break;
    case BrushStyle::BDiagonal: style = Qt::BDiagPattern; break;
    case BrushStyle::Cross: style = Qt::CrossPattern; break;
    case BrushStyle::DiagCross: style = Qt::DiagCrossPattern; break;
    default: break;
  }
  return QBrush(ToQColor(spec.Color), style);
}
}  // namespace

void QtCanvas::ApplyBrush() { painter_.setBrush(MakeBrush(Brush)); }

QFont QtCanvas::MakeFont() const {
  QFont f(MapFontFamily(Font.Name));
  // Point sizes against the canvas resolution, whatever the device reports.
  const int px = std::max(1, (Font.Size * dpiY_ + 36) / 72);
  f.setPixelSize(px);
  f.setBold(Font.Bold);
  f.setItalic(Font.Italic);
  f.setUnderline(Font.Underline);
  f.setStrikeOut(Font.StrikeOut);
  return f;
}

void QtCanvas::FillRect(const TRect& r) {
  // An empty or inverted rectangle, or a clear brush, draws nothing; no outline is drawn and the
  // pen is not touched.
  if (r.Width() <= 0 || r.Height() <= 0 || Brush.Style == BrushStyle::Clear) return;
  painter_.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), MakeBrush(Brush));
}

void QtCanvas::Rectangle(const TRect& r) {
  ApplyPen();
  ApplyBrush();
  // GDI's rectangle covers Left..Right-1 with its outline inside.
  const int w = std::max(r.Width() - 1, 0), h = std::max(r.Height() - 1, 0);
  painter_.drawRect(QRect(r.Left, r.Top, w, h));
}

void QtCanvas::Ellipse(const TRect& r) {
  ApplyPen();
  ApplyBrush();
  painter_.drawEllipse(QRect(r.Left, r.Top, std::max(r.Width() - 1, 0), std::max(r.Height() - 1, 0)));
}

// Only records the pen position; LineTo draws from it and then moves it to its own end point.
void QtCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void QtCanvas::LineTo(int x, int y) {
  ApplyPen();
  painter_.drawLine(penX_, penY_, x, y);
  penX_ = x;
  penY_ = y;
}

void QtCanvas::Polygon(const std::vector<std::pair<int, int>>& points) {
  ApplyPen();
  ApplyBrush();
  QPolygon poly;
  for (auto [x, y] : points) poly << QPoint(x, y);
  painter_.drawPolygon(poly);
}

void QtCanvas::Polyline(const std::vector<std::pair<int, int>>& points) {
  ApplyPen();
  QPolygon poly;
  for (auto [x, y] : points) poly << QPoint(x, y);
  painter_.drawPolyline(poly);
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  painter_.save();
  painter_.setFont(MakeFont());
  painter_.setPen(ToQColor(Font.Color));
  QFontMetrics fm(painter_.font());
  // Orientation is in tenths of a degree. Qt turns clockwise for positive angles, hence the minus
  // sign: 900 becomes -90 degrees, so the text runs upward from (x, y).
  if (Font.Orientation != 0) {
    painter_.translate(x, y);
    painter_.rotate(-Font.Orientation / 10.0);
    painter_.drawText(0, fm.ascent(), ToQ(text));
  } else {
    // Here (x, y) is the top-left of the text, while Qt draws from the baseline, so the ascent is
    // added.
    painter_.drawText(x, y + fm.ascent(), ToQ(text));
  }
  painter_.restore();
}

void QtCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
  painter_.save();
  // The background fills the whole rectangle, and the text is then clipped to it on top of any
  // clip already in force; restore undoes the clip.
  const QRect clip(r.Left, r.Top, r.Width(), r.Height());
  if (Brush.Style != BrushStyle::Clear) painter_.fillRect(clip, ToQColor(Brush.Color));
  painter_.setClipRect(clip, Qt::IntersectClip);
  painter_.setFont(MakeFont());
  painter_.setPen(ToQColor(Font.Color));
  QFontMetrics fm(painter_.font());
  if (Font.Orientation != 0) {
    painter_.translate(x, y);
    painter_.rotate(-Font.Orientation / 10.0);
    painter_.drawText(0, fm.ascent(), ToQ(text));
  } else {
    painter_.drawText(x, y + fm.ascent(), ToQ(text));
  }
  painter_.restore();
}

int QtCanvas::TextWidth(const std::string& text) {
  QFontMetrics fm(MakeFont());
  return fm.horizontalAdvance(ToQ(text));
}

int QtCanvas::TextHeight(const std::string&) {
  QFontMetrics fm(MakeFont());
  return fm.height();
}

namespace {

// The picture last drawn, with its image: drawn again (the copies of a label,
// a logo on every page), the same image goes to the device, which a PDF then
// holds once instead of once per drawing.
struct LastPicture {
  Bitmap bitmap;
  QImage image;
};

const QImage& ImageOf(const Bitmap& bitmap) {
  // A single cache shared by every canvas, compared by pixel content, so an equal bitmap from
  // another object reuses the image. The returned reference stays valid only until a call with a
  // different bitmap.
  static LastPicture last;
  if (bitmap.Width != last.bitmap.Width || bitmap.Height != last.bitmap.Height ||
      bitmap.Pixels != last.bitmap.Pixels) {
    last.bitmap = bitmap;
    last.image = ToQImage(bitmap);
  }
  return last.image;
}

}  // namespace

void QtCanvas::DrawBitmap(const TRect& target, const Bitmap& bitmap) {
  painter_.drawImage(QRect(target.Left, target.Top, target.Width(), target.Height()), ImageOf(bitmap));
}

void QtCanvas::SetClip(const TRect& r) { painter_.setClipRect(QRect(r.Left, r.Top, r.Width(), r.Height())); }

void QtCanvas::ClearClip() { painter_.setClipping(false); }

BitmapCanvas::BitmapCanvas(int width, int height, TColor background)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
  image_.setDotsPerMeterX(3780);  // 96 dpi
  image_.setDotsPerMeterY(3780);
  image_.fill(ToQColor(background));
  // The painter works on image_ and canvas_ borrows the painter, which is why the destructor
  // deletes canvas_ before painter_.
  painter_ = new QPainter(&image_);
  canvas_ = new QtCanvas(*painter_, 96, 96);
}

BitmapCanvas::~BitmapCanvas() {
  delete canvas_;
  delete painter_;
}

QImage& BitmapCanvas::Finish() {
  // Painting must end before the image is read; a second call finds the painter inactive and just
  // returns the image.
  if (painter_->isActive()) painter_->end();
  return image_;
}

}  // namespace talvem
