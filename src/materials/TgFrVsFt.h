#pragma once
// Where a material photo goes: in the small photo panel beside a grid
// (fitted only when larger than the panel) and in the photo window (fitted to
// the window both ways). The frame and the window are materials/ui/TgFrVsFt
// and materials/ui/TgCatImg; MaterialPhotoPath is declared in core/TgTabMat.h.
namespace talvem {

struct TPhotoPlace {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Stretched = false;  // drawn at other than its own size
  friend bool operator==(const TPhotoPlace&, const TPhotoPlace&) = default;
};

// A picture of w x h in a panel of pw x ph: when it exceeds the panel, the
// side exceeding it by more pixels decides the scale ((pw - 4) / w or
// (ph - 4) / h); never enlarged; centred.
TPhotoPlace FitPhotoInPanel(int pw, int ph, int w, int h);
// The photo window: with fit, the smaller of (ww - 4) / w and (wh - 4) / h;
// without, the picture's own size; centred.
TPhotoPlace FitPhotoInWindow(int ww, int wh, int w, int h, bool fit);

}  // namespace talvem
