/*
 * Records drawing calls as Op entries in ops instead of drawing them, for tests to inspect
 * afterwards. Each method builds its entry with Make, which copies the current Pen, Brush and Font
 * at the moment of the call, then adds its own rectangle, points or text; text sizes come from
 * fixed metrics that depend only on the font size and charWidthPct.
 */
#include "platform/base/Canvas.h"

namespace talvem {

RecordingCanvas::Op RecordingCanvas::Make(const char* kind) const {
  Op op;
  op.Kind = kind;
  op.Pen = Pen;
  op.Brush = Brush;
  op.Font = Font;
  return op;
}

void RecordingCanvas::FillRect(const TRect& r) {
  auto op = Make("FillRect");
  op.Rect = r;
  ops.push_back(std::move(op));
}

void RecordingCanvas::Rectangle(const TRect& r) {
  auto op = Make("Rectangle");
  op.Rect = r;
  ops.push_back(std::move(op));
}

void RecordingCanvas::Ellipse(const TRect& r) {
  auto op = Make("Ellipse");
  op.Rect = r;
  ops.push_back(std::move(op));
}

// Only moves the pen; nothing is recorded until a LineTo uses the position.
void RecordingCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

// Records a segment from the current pen position, then moves the pen to its end, so MoveTo(0, 0),
// LineTo(5, 0), LineTo(5, 5) gives two Line entries that join.
void RecordingCanvas::LineTo(int x, int y) {
  auto op = Make("Line");
  op.Points = {{penX_, penY_}, {x, y}};
  ops.push_back(std::move(op));
  penX_ = x;
  penY_ = y;
}

void RecordingCanvas::Polygon(const std::vector<std::pair<int, int>>& points) {
  auto op = Make("Polygon");
  op.Points = points;
  ops.push_back(std::move(op));
}

void RecordingCanvas::Polyline(const std::vector<std::pair<int, int>>& points) {
  auto op = Make("Polyline");
  op.Points = points;
  ops.push_back(std::move(op));
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
  auto op = Make("Text");
  op.Rect = {x, y, x + TextWidth(text), y + TextHeight(text)};
  op.Text = text;
  ops.push_back(std::move(op));
}

void RecordingCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
  auto op = Make("TextRect");
  op.Rect = r;
  op.Points = {{x, y}};
  op.Text = text;
  ops.push_back(std::move(op));
}

namespace {

// A metric held within the canvas's range: a font size read from a file may
// be anything.
int CanvasMetric(long double units) {
  if (units > kCanvasCoordLimit) return kCanvasCoordLimit;
  if (units < -kCanvasCoordLimit) return -kCanvasCoordLimit;
  return static_cast<int>(units);
}

}  // namespace

int RecordingCanvas::TextWidth(const std::string& text) {
  // The product is taken in long double so it cannot overflow before it is clamped: 10 characters
  // at size 9 and 60 percent give 10 * 9 * 60 / 100 = 54.
  return CanvasMetric(static_cast<long double>(text.size()) * Font.Size * charWidthPct / 100);
}

int RecordingCanvas::TextHeight(const std::string&) { return CanvasMetric(static_cast<long double>(Font.Size) * 3 / 2); }

void RecordingCanvas::DrawBitmap(const TRect& target, const Bitmap& bitmap) {
  auto op = Make("Bitmap");
  op.Rect = target;
  // Only the bitmap's width and height are kept, as the single point; its pixels are not recorded.
  op.Points = {{bitmap.Width, bitmap.Height}};
  ops.push_back(std::move(op));
}

void RecordingCanvas::SetClip(const TRect& r) {
  auto op = Make("Clip");
  op.Rect = r;
  ops.push_back(std::move(op));
}

void RecordingCanvas::ClearClip() { ops.push_back(Make("ClearClip")); }

// The pointers point into ops and become invalid once ops grows or is cleared.
std::vector<const RecordingCanvas::Op*> RecordingCanvas::OfKind(const std::string& kind) const {
  std::vector<const Op*> r;
  for (const auto& op : ops)
    if (op.Kind == kind) r.push_back(&op);
  return r;
}

}  // namespace talvem
