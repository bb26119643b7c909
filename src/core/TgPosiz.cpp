/*
 * Works out where a form window opens from its saved placement file, the screens and the main
 * window, and saves the place again when it changes. ReadFormPosFile loads four integer lines
 * (width, height, top, left) into a TFormPlace. PlaceForm chooses a place by the placement mode
 * and then keeps the title bar reachable. RestoreFormPlacement joins these with the gPosiz and
 * gGlobal settings. SaveFormPlacement writes only when the place differs from the restored one,
 * scaling the size by the factors while form scaling is on.
 */
#include "core/TgPosiz.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

int RoundToInt(double x) { return static_cast<int>(std::nearbyint(x)); }

// max(low, min(value, high)): a low bound above the high one wins.
int Keep(int value, int low, int high) { return std::max(low, std::min(value, high)); }

bool MainOnPrimaryScreen(const TFormPlace& m, const TPlacementScene& s) {
  // The corner must leave at least 30% of the main window on the screen; on a 1920-wide screen
  // with a 1000-wide main window, Left must be 0 .. 1619.
  return m.Top >= 0 && m.Top < RoundToInt(s.ScreenHeight - 0.3 * m.Height) && m.Left >= 0 &&
         m.Left < RoundToInt(s.ScreenWidth - 0.3 * m.Width);
}

// The whole window inside the main one, a little inset.
TFormPlace InsideMain(const TFormPlace& m) { return {m.Width - 30, m.Height - 30, m.Top + 24, m.Left + 24}; }

// Whatever the rule, the title bar stays within the desktop of all screens:
// not above its top, not below its bottom, and at least a good grip of it
// left or right of the edges, so that the window can be moved back.
constexpr int kTitleBarHeight = 30;
constexpr int kTitleBarGrip = 100;

TFormPlace KeepTitleBarOnDesktop(TFormPlace p, const TPlacementScene& s) {
  // Without a known desktop size the place is kept as it is.
  if (s.DesktopWidth <= 0 || s.DesktopHeight <= 0) return p;
  p.Top = std::max(s.DesktopTop, std::min(p.Top, s.DesktopTop + s.DesktopHeight - kTitleBarHeight));
  // On a desktop running from 0 to 1920 with an 800-wide window, Left is kept within -700 .. 1820,
  // which leaves 100 pixels of the bar showing on either side.
  p.Left = std::max(s.DesktopLeft - p.Width + kTitleBarGrip,
                    std::min(p.Left, s.DesktopLeft + s.DesktopWidth - kTitleBarGrip));
  return p;
}

// A decimal integer line; anything else is 0.
int ParsePlacementLine(const std::string& line) {
  const std::string t = TrimText(line);
  std::size_t i = 0;
  const bool negative = i < t.size() && t[i] == '-';
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  // An empty line or a lone sign reads as 0.
  if (i >= t.size()) return 0;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return 0;
    v = v * 10 + (t[i] - '0');
    // Values above 1000000000 read as 0 before they can overflow an int.
    if (v > 1000000000) return 0;
  }
  return static_cast<int>(negative ? -v : v);
}

void WritePlacementLines(const std::string& formName, int width, int height, int top, int left) {
  // A placement that cannot be kept costs only the next opening's position.
  WriteTextLines(GetSysFilePath(FormPlacementFile(formName)),
                 {std::to_string(width), std::to_string(height), std::to_string(top), std::to_string(left)});
}

}  // namespace

// A 1280-wide screen gives 1267; a 1920-wide screen is capped at 1024.
int DefaultFormWidth(int screenWidth) { return std::min(RoundToInt(screenWidth * 0.99), 1024); }
int DefaultFormHeight(int screenHeight) { return std::min(RoundToInt(screenHeight * 0.87), 768); }

namespace {

TFormPlace PlaceByRule(const TFormPlace& stored, bool& read, const TPlacementScene& scene, int mode,
                       bool restoringMainForm) {
  const TFormPlace& m = scene.Main;
  int w = stored.Width, h = stored.Height, t = stored.Top, l = stored.Left;
  // A mode out of range falls back to the primary screen.
  if (mode < kPlaceOnPrimaryScreen || mode > kPlaceAtMainWindow) mode = kPlaceOnPrimaryScreen;
  // Only when both width and height are below the minimums does the stored place count as absent;
  // a missing file, which leaves stored at zero, counts this way.
  const bool noPlacement = w < kMinFormWidth && h < kMinFormHeight;

  if (restoringMainForm) {
    // The main window cannot be placed inside itself.
    if (mode == kPlaceInMainWindow) mode = kPlaceFree;
    if (noPlacement) {
      w = m.Width;
      h = m.Height;
      // Centred on the work area at the main window's size.
      t = (scene.WorkAreaHeight - h) / 2;
      l = (scene.WorkAreaWidth - w) / 2;
    }
  } else {
    if (mode == kPlaceOnScreens && MainOnPrimaryScreen(m, scene)) mode = kPlaceOnPrimaryScreen;
    if (noPlacement) {
      if (mode == kPlaceInMainWindow) {
        w = m.Width - 30;
        h = m.Height - 30;
        t = m.Top + 8;
        l = m.Left + 8;
      } else {
        w = DefaultFormWidth(scene.ScreenWidth);
        h = DefaultFormHeight(scene.ScreenHeight);
        t = (scene.ScreenHeight - h) / 2;
        l = (scene.ScreenWidth - w) / 2;
      }
    }
  }

  const bool mainIsLarge = m.Width >= 640 && m.Height >= 480;
  // The form fits inside the main window: its size is kept between the minimums and the main
  // window's size, and it is recentred only along an axis where it sticks out. With main Top 100
  // and Height 800, r.Height 600 and r.Top 50, Top becomes 100 + 100 = 200.
  if (mode == kPlaceInMainWindow && m.Width >= w && m.Height >= h) {
    TFormPlace r{Keep(w, kMinFormWidth, m.Width), Keep(h, kMinFormHeight, m.Height), t, l};
    if (m.Top > r.Top || m.Top + m.Height < r.Top + r.Height) r.Top = m.Top + (m.Height - r.Height) / 2;
    if (m.Left > r.Left || m.Left + m.Width < r.Left + r.Width) r.Left = m.Left + (m.Width - r.Width) / 2;
    return r;
  }
  if (mode == kPlaceInMainWindow && mainIsLarge) {
    // This sets read, so RestoreFormPlacement returns true here even when no file was read.
    read = true;
    return InsideMain(m);
  }
  // The stored width is below the minimum even though the height may not be.
  if (w < kMinFormWidth) {
    if (mainIsLarge) return InsideMain(m);
    return {DefaultFormWidth(scene.ScreenWidth), DefaultFormHeight(scene.ScreenHeight), m.Top + 8, m.Left + 8};
  }
  // The free mode keeps the stored place, changed only by the title-bar rule in PlaceForm.
  if (mode == kPlaceFree) return {w, h, t, l};

  if (mode == kPlaceOnPrimaryScreen) {
    // The primary-screen mode also caps the size at the screen; the other modes only raise it to
    // the minimums.
    w = Keep(w, kMinFormWidth, scene.ScreenWidth);
    h = Keep(h, kMinFormHeight, scene.ScreenHeight);
  } else {
    w = std::max(w, kMinFormWidth);
    h = std::max(h, kMinFormHeight);
  }
  // The main window's corner means nothing while the main window places itself.
  if (mode == kPlaceOnScreens) {
    if (!(scene.DesktopTop <= t && t <= scene.DesktopTop + scene.DesktopHeight) && !restoringMainForm) t = m.Top + 8;
    if (!(scene.DesktopLeft <= l && l <= scene.DesktopLeft + scene.DesktopWidth) && !restoringMainForm)
      l = m.Left + 8;
  } else if (mode == kPlaceAtMainWindow) {
    if (!restoringMainForm) {
      t = m.Top + 8;
      l = m.Left + 8;
    }
  } else {
    // Keep lets the low bound win: on a screen 1080 high with h = 1060 the high bound is -10, so t
    // becomes 1.
    t = Keep(t, 1, scene.ScreenHeight - 30 - h);
    l = Keep(l, 1, scene.ScreenWidth - w);
  }
  return {w, h, t, l};
}

}  // namespace

TFormPlace PlaceForm(const TFormPlace& stored, bool& read, const TPlacementScene& scene, int mode,
                     bool restoringMainForm) {
  // The title-bar rule is applied after every mode, the free one included.
  return KeepTitleBarOnDesktop(PlaceByRule(stored, read, scene, mode, restoringMainForm), scene);
}

std::string FormPlacementFile(const std::string& formName) {
  return formName + (gPosiz.SecondScreenLayout ? "-2s.pos" : ".pos");
}

bool ReadFormPosFile(const std::string& formName, TFormPlace& stored) {
  stored = {};
  const std::string name = FormPlacementFile(formName);
  const auto lines = ReadTextLines(ChooseExistingFile(GetSysFilePath(name), GetDataFilePath(name)));
  // Lines that are missing read as 0 through the lambda below.
  if (!lines) return false;
  auto line = [&](std::size_t i) { return i < lines->size() ? ParsePlacementLine((*lines)[i]) : 0; };
  stored.Width = line(0);
  stored.Height = line(1);
  stored.Top = line(2);
  stored.Left = line(3);
  return true;
}

bool RestoreFormPlacement(const std::string& formName, const TPlacementScene& scene, int& width, int& height,
                          int& left, int& top) {
  TFormPlace stored;
  bool read = ReadFormPosFile(formName, stored);
  // PlacementResetArg forces the primary-screen mode whatever the saved setting.
  const int mode = gPosiz.PlacementResetArg ? kPlaceOnPrimaryScreen : gGlobal.WindowPlacementMode;
  const TFormPlace p = PlaceForm(stored, read, scene, mode, gPosiz.RestoringMainForm);
  width = p.Width;
  height = p.Height;
  left = p.Left;
  top = p.Top;
  return read;
}

bool RestoreFormPlacementB(const std::string& formName, const TPlacementScene& scene, int& width, int& height,
                           int& left, int& top) {
  return RestoreFormPlacement(formName, scene, width, height, left, top);
}

void SaveFormPlacement(const std::string& formName, int width, int height, double heightFactor, double widthFactor,
                       int restoredLeft, int restoredTop, int restoredHeight, int restoredWidth, int left, int top) {
  if (IsFormScaling()) {
    width = RoundToInt(width * widthFactor);
    height = RoundToInt(height * heightFactor);
  }
  // Nothing is written when the restored size was below the minimums, or when size and corner are
  // unchanged.
  if (restoredWidth < kMinFormWidth || restoredHeight < kMinFormHeight) return;
  if (width == restoredWidth && height == restoredHeight && top == restoredTop && left == restoredLeft) return;
  WritePlacementLines(formName, width, height, top, left);
}

void WriteFormPosFile(const std::string& formName, int width, int height, double heightFactor, double widthFactor,
                      int left, int top) {
  if (IsFormScaling()) {
    width = RoundToInt(width * widthFactor);
    height = RoundToInt(height * heightFactor);
  }
  WritePlacementLines(formName, width, height, top, left);
}

bool IsFormScaling() {
  const int p = gGlobal.FormScalePercent;
  // Scaling counts only when it is switched on and the percent is strictly between 50 and 600 and
  // is not 100.
  return gGlobal.FormScaleOn && p > 50 && p < 600 && p != 100;
}

}  // namespace talvem
