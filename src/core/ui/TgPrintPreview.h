#pragma once
// The program-wide preview picture on which a print preview stacks its pages
// one under the other. The tabular print and the label print size it and
// draw on it; the image preview window shows it.
//
// The pages are kept as separate images of one size, drawn one under the
// other, so that a long preview never needs one picture taller than an image
// can be. A page is made when it is first drawn on, and a page drawn can be
// packed (kept compressed until it is drawn on again), so that a preview of
// hundreds of pages holds little memory.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <vector>

namespace talvem {

class TPrintPreviewPicture {
 public:
  // Frees the picture and makes it anew: pageCount pages of width x
  // pageHeight pixels, white, at 96 dpi. No page is made for a size or a
  // count of 0 or less, and the picture is then empty.
  void Create(int width, int pageHeight, int pageCount);
  void Clear();

  bool Empty() const { return pages_.empty(); }
  int Width() const { return width_; }
  int PageHeight() const { return pageHeight_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // The height of all the pages stacked.
  long long Height() const { return static_cast<long long>(pageHeight_) * PageCount(); }

  // The page to draw on, made white or unpacked first when it needs to be.
  QImage& Page(int index);
  // The picture of a page (white when nothing was drawn on it).
  QImage Page(int index) const;
  // Keeps a page compressed until it is drawn on or shown again.
  void Pack(int index);

  // The page that holds the stacked coordinate y (0 for y < 0, the last page
  // past the end), and y within that page.
  int PageAt(long long y) const;
  long long PageTop(int index) const { return static_cast<long long>(pageHeight_) * index; }

  // Paints the part of the stacked picture that lies in the rectangle
  // (x, y, w, h) of stacked coordinates onto painter at (0, 0), scaled by
  // scale. Only the pages that meet the rectangle are drawn.
  void PaintPart(QPainter& painter, long long y, long long h, double scale) const;

  // One image of all the pages (for copying and saving); empty when the
  // stacked height is past what an image can hold.
  QImage Joined() const;

 private:
  // A page: its image while it is drawn on, or its packed picture, or
  // neither while it is still white.
  struct Slot {
    QImage image;
    QByteArray packed;
  };
  QImage WhitePage() const;
  std::vector<Slot> pages_;
  int width_ = 0;
  int pageHeight_ = 0;
  // The packed pages last unpacked for showing.
  struct Shown {
    int index = -1;
    QImage image;
  };
  mutable Shown shown_[2];
};

// The one preview picture of the program.
TPrintPreviewPicture& PrintPreviewBitmap();
// Frees it (tests begin from an empty picture).
void ResetPrintPreviewBitmap();

}  // namespace talvem
