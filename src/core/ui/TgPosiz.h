#pragma once
// Window placement and scaling on Qt windows: the screens and the main
// window as the placement rule sees them, restoring and saving a window's
// placement file, and the one call that shows every modal dialog.
#include <string>

#include "core/TgPosiz.h"

class QDialog;
class QWidget;

namespace talvem {

// What a window got when it was shown, kept until it closes so that an
// unchanged window does not rewrite its file.
struct TFormPlacementMemo {
  std::string FormName;
  TFormPlace Restored;  // unscaled
  double WidthFactor = 1;   // restored width / scaled width
  double HeightFactor = 1;
};

// The main window: the top-level window named "Form1"; nullptr before it exists.
QWidget* MainFormWidget();
// The primary screen, the desktop of all screens and the main window (the
// primary screen's work area while there is no main window).
TPlacementScene CurrentPlacementScene();

// Scales a window's size and font by FormScalePercent when window scaling is
// on; the factors undo it (1 and 1 otherwise). The font is always scaled from
// the window's own, so a window shown again is not scaled twice.
void ScaleForm(QWidget& window, double& widthFactor, double& heightFactor);
// Gives the window the placement of its file, corrected by the placement
// rule, then scales it. True when the file was read.
bool RestoreWidgetPlacement(QWidget& window, const std::string& formName, TFormPlacementMemo& memo);
// Writes the window's placement when it was moved or resized since restored.
void SaveWidgetPlacement(const QWidget& window, const TFormPlacementMemo& memo);

// Shows a dialog modally (ui::ExecModal): with a form name it takes its
// placement first and keeps it afterwards; without one it is only scaled.
// Returns the dialog's result.
int ShowFormModal(QDialog& dialog, const std::string& formName = {});

}  // namespace talvem
