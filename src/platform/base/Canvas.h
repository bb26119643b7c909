#pragma once
// One drawing surface with the semantics the drawing code was written for:
// integer device coordinates, rectangles that exclude their right and bottom
// edge, a current pen, brush and font, text placed by its top-left corner.
// Targets: the Qt painter (preview bitmap, printer, PDF page) in the platform's
// Qt layer, and the recording canvas below for tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talvem {

// Windows colour value: red in the low byte, then green, then blue.
using TColor = std::uint32_t;
constexpr TColor RGBColor(int r, int g, int b) {
  return static_cast<TColor>(r & 0xFF) | (static_cast<TColor>(g & 0xFF) << 8) | (static_cast<TColor>(b & 0xFF) << 16);
}
constexpr int RedOf(TColor c) { return c & 0xFF; }
constexpr int GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(TColor c) { return (c >> 16) & 0xFF; }
constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF, clRed = 0x0000FF, clGreen = 0x008000,
                 clBlue = 0xFF0000, clYellow = 0x00FFFF, clGray = 0x808080, clSilver = 0xC0C0C0,
                 clNavy = 0x800000, clMaroon = 0x000080, clLime = 0x00FF00, clAqua = 0xFFFF00,
                 clFuchsia = 0xFF00FF, clOlive = 0x008080, clPurple = 0x800080, clTeal = 0x808000,
                 clCream = 0xF0FBFF, clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6;

// The farthest a drawing puts a point from the origin, in device units: a
// coordinate computed from a file's values is held within it, so that the
// sums of a few coordinates (a box's right edge, a line's end) stay in int.
inline constexpr int kCanvasCoordLimit = 1 << 26;
// The longest side of a preview picture, in pixels.
inline constexpr int kMaxPreviewSide = 8000;

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
enum class BrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct PenSpec {
  TColor Color = clBlack;
  int Width = 1;
  PenStyle Style = PenStyle::Solid;
  friend bool operator==(const PenSpec&, const PenSpec&) = default;
};

struct BrushSpec {
  TColor Color = clWhite;
  BrushStyle Style = BrushStyle::Solid;
  friend bool operator==(const BrushSpec&, const BrushSpec&) = default;
};

struct FontSpec {
  std::string Name = "Arial";
  int Size = 9;  // points
  TColor Color = clBlack;
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
  int Orientation = 0;  // tenths of a degree, counter-clockwise
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// A picture in memory: 32-bit ARGB pixels, row by row.
struct Bitmap {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  PenSpec Pen;
  BrushSpec Brush;
  FontSpec Font;

  // Resolution of the target in dots per inch (96 for the screen bitmap).
  virtual int DpiX() const = 0;
  virtual int DpiY() const = 0;

  // Rectangle filled with the brush, no outline.
  virtual void FillRect(const TRect& r) = 0;
  // Outline with the pen, inside filled with the brush (GDI Rectangle).
  virtual void Rectangle(const TRect& r) = 0;
  virtual void Ellipse(const TRect& r) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void Polygon(const std::vector<std::pair<int, int>>& points) = 0;
  virtual void Polyline(const std::vector<std::pair<int, int>>& points) = 0;
  // Text with its top-left corner at (x, y); the background is left as it is.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // Text at (x, y) clipped to the rectangle, which is filled with the brush first
  // unless the brush is clear. A turned font turns the text about (x, y).
  virtual void TextRect(const TRect& r, int x, int y, const std::string& text) = 0;
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;
  virtual void DrawBitmap(const TRect& target, const Bitmap& bitmap) = 0;
  // Drawing limited to a rectangle until ClearClip().
  virtual void SetClip(const TRect& r) = 0;
  virtual void ClearClip() = 0;

  int PenX() const { return penX_; }
  int PenY() const { return penY_; }

 protected:
  int penX_ = 0, penY_ = 0;
};

// Records every operation as a line of text with the state it used; text
// metrics are fixed (each character Font.Size * charWidthPct / 100 pixels wide,
// Size * 3 / 2 high) so that fitting tests do not depend on installed fonts.
class RecordingCanvas : public Canvas {
 public:
  struct Op {
    std::string Kind;  // "FillRect", "Rectangle", "Line", "Text", ...
    TRect Rect;
    std::vector<std::pair<int, int>> Points;
    std::string Text;
    PenSpec Pen;
    BrushSpec Brush;
    FontSpec Font;
  };

  int dpiX = 96, dpiY = 96;
  int charWidthPct = 60;
  std::vector<Op> ops;

  int DpiX() const override { return dpiX; }
  int DpiY() const override { return dpiY; }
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

  std::vector<const Op*> OfKind(const std::string& kind) const;

 private:
  Op Make(const char* kind) const;
};

}  // namespace talvem
