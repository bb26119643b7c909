#pragma once
// Size and position of the main window and of the larger windows, kept from
// one run to the next in a placement file per window (form name + ".pos", or
// "-2s.pos" when started with the argument "2"), and the window-scale
// setting. The rule that corrects a stored placement is a pure function of
// the stored rectangle, the main window and the screens; the Qt side fills in
// the screens and applies the result to the window.
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

struct TgPosizState {
  bool PlacementResetArg = false;   // started with "0": the primary-screen rule whatever the setting
  bool SecondScreenLayout = false;  // started with "2": the "-2s.pos" files
  bool RestoringMainForm = false;   // set by the main window around its own restore
};
TALVEM_UNIT_STATE(TgPosizState, gPosiz);

// A window's outer size and position in pixels.
struct TFormPlace {
  int Width = 0, Height = 0, Top = 0, Left = 0;
  friend bool operator==(const TFormPlace&, const TFormPlace&) = default;
};

// What the rule looks at besides the stored placement. The primary screen
// starts at 0, 0; the desktop spans every screen.
struct TPlacementScene {
  TFormPlace Main;                  // the main window as it is now
  int ScreenWidth = 0, ScreenHeight = 0;
  int WorkAreaWidth = 0, WorkAreaHeight = 0;  // the primary screen less its panels
  int DesktopLeft = 0, DesktopTop = 0, DesktopWidth = 0, DesktopHeight = 0;
};

// The placement modes of WindowPlacementMode.
enum TPlacementMode : int {
  kPlaceOnPrimaryScreen = 0,  // " nello schermo principale "
  kPlaceInMainWindow = 1,     // " nella finestra principale"
  kPlaceFree = 2,             // " libera"
  kPlaceOnScreens = 3,        // " nel 1° e/o 2° schermo"
  kPlaceAtMainWindow = 4,     // " agganciate alla principale"
};

constexpr int kMinFormWidth = 300;
constexpr int kMinFormHeight = 240;

// Size of a window with no usable placement: 99 % of the screen width up to
// 1024, 87 % of its height up to 768.
int DefaultFormWidth(int screenWidth);
int DefaultFormHeight(int screenHeight);

// The placement rule: the stored placement (zeros when there is none)
// corrected for the mode and the scene. read says whether the file was read;
// one case (a window that cannot fit in the main window) sets it.
TFormPlace PlaceForm(const TFormPlace& stored, bool& read, const TPlacementScene& scene, int mode,
                     bool restoringMainForm);

// Name of a window's placement file (no folder).
std::string FormPlacementFile(const std::string& formName);
// The four values of the file (SysFolder, else DataFolder); a missing file
// or line or a bad number reads as 0. False when there is no file.
bool ReadFormPosFile(const std::string& formName, TFormPlace& stored);

// The placement to give the window: the file corrected by the rule of
// WindowPlacementMode (the primary-screen rule when started with "0").
bool RestoreFormPlacement(const std::string& formName, const TPlacementScene& scene, int& width, int& height,
                          int& left, int& top);
bool RestoreFormPlacementB(const std::string& formName, const TPlacementScene& scene, int& width, int& height,
                           int& left, int& top);
// Writes the placement on closing, unscaled, only when the window was moved
// or resized since it was restored (and was restored at a usable size).
void SaveFormPlacement(const std::string& formName, int width, int height, double heightFactor, double widthFactor,
                       int restoredLeft, int restoredTop, int restoredHeight, int restoredWidth, int left, int top);
// Writes the placement (unscaled) to SysFolder; a failure is passed over.
void WriteFormPosFile(const std::string& formName, int width, int height, double heightFactor, double widthFactor,
                      int left, int top);

// Window scaling is on with a percentage from 51 to 599 other than 100.
bool IsFormScaling();

}  // namespace talvem
