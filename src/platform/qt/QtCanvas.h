#pragma once
// The canvas over a QPainter, for every Qt target: the preview bitmap, the
// printer and the PDF page. Device units are the target's own pixels, or with
// a painter scale 1 / scale of them (PDF).
#include <QFont>
#include <QImage>
#include <QPainter>

#include "platform/base/Canvas.h"

namespace talvem {

QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);
// Program font names to installed families: "Arial" -> Liberation Sans,
// "Courier New" -> Liberation Mono, "Small Fonts" -> a small sans.
QString MapFontFamily(const std::string& name);
QImage ToQImage(const Bitmap& bitmap);
Bitmap FromQImage(const QImage& image);

class QtCanvas : public Canvas {
 public:
  // The painter must outlive the canvas. logicalDpi is the resolution that font
  // point sizes are computed against (the target's own unless a scale applies).
  QtCanvas(QPainter& painter, int dpiX, int dpiY);

  int DpiX() const override { return dpiX_; }
  int DpiY() const override { return dpiY_; }
  void FillRect(const TRect& r) override;
  void Rectangle(const TRect& r) override;
  void Ellipse(const TRect& r) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polygon(const std::vector<std::pair<int, int>>& points) override;
  void Polyline(const std::vector<std::pair<int, int>>& points) override;
  void TextOut(int x, int y, const std::string& text) override;
  void TextRect(const TRect& r, int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  void DrawBitmap(const TRect& target, const Bitmap& bitmap) override;
  void SetClip(const TRect& r) override;
  void ClearClip() override;

  QPainter& Painter() { return painter_; }

 private:
  void ApplyPen();
  void ApplyBrush();
  QFont MakeFont() const;

  QPainter& painter_;
  int dpiX_, dpiY_;
};

// A preview bitmap at 96 dpi with its canvas.
class BitmapCanvas {
 public:
  BitmapCanvas(int width, int height, TColor background = clWhite);
  ~BitmapCanvas();
  QtCanvas& Canvas() { return *canvas_; }
  // Ends painting and gives the picture.
  QImage& Finish();

 private:
  QImage image_;
  QPainter* painter_;
  QtCanvas* canvas_;
};

}  // namespace talvem
