/*
 * Computes where a material photo is drawn and at what size, always centred in its panel or
 * window.
 */
#include "materials/TgFrVsFt.h"

#include <algorithm>
#include <cmath>

namespace talvem {

TPhotoPlace FitPhotoInPanel(int pw, int ph, int w, int h) {
  TPhotoPlace p{0, 0, w, h, false};
  if (w > 0 && h > 0 && (w > pw || h > ph)) {
    // Example: panel 100 x 80 and picture 200 x 100; w exceeds by 100 and h by 20, so the scale
    // 96/200 gives 96 x 48 at left 2, top 16.
    const double scale = w - pw > h - ph ? static_cast<double>(pw - 4) / w : static_cast<double>(ph - 4) / h;
    p.Width = static_cast<int>(std::trunc(w * scale));
    p.Height = static_cast<int>(std::trunc(scale * h));
    p.Stretched = true;
  }
  p.Top = (ph - p.Height) / 2;
  p.Left = (pw - p.Width) / 2;
  return p;
}

TPhotoPlace FitPhotoInWindow(int ww, int wh, int w, int h, bool fit) {
  TPhotoPlace p{0, 0, w, h, false};
  if (fit && w > 0 && h > 0) {
    const double scale = std::min(static_cast<double>(ww - 4) / w, static_cast<double>(wh - 4) / h);
    p.Width = static_cast<int>(std::trunc(w * scale));
    p.Height = static_cast<int>(std::trunc(scale * h));
    p.Stretched = true;
  }
  p.Top = (wh - p.Height) / 2;
  p.Left = (ww - p.Width) / 2;
  return p;
}

}  // namespace talvem
