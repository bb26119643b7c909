/*
 * Connects Qt windows to the placement rule. It reads the primary screen and the main window into
 * a TPlacementScene, restores a window's saved size and position, scales its size and font by
 * FormScalePercent, and writes the placement back after a modal run. ShowFormModal runs the steps
 * in order: restore (or only scale), ExecModal, then save. The TFormPlacementMemo carries the
 * restored unscaled placement and the undo factors from the first step to the last. The window's
 * font from before its first scaling is kept as a dynamic property on the window, so every later
 * scaling starts from that font.
 */
#include "core/ui/TgPosiz.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <cmath>

#include "core/TgGlobal_Params.h"
#include "platform/qt/QtUi.h"

namespace talvem {
namespace {

// Name of the dynamic property that holds the window's font from before its first scaling.
constexpr const char* kBaseFontProperty = "talvemUnscaledFont";

// TFormPlace takes width, height, top, left in that order, the same order used for the work area
// and the restored placement below.
TFormPlace PlaceOf(const QWidget& w) { return {w.width(), w.height(), w.y(), w.x()}; }

// Scales from the font the window had before its first scaling.
void ScaleFont(QWidget& window, double factor) {
  QVariant base = window.property(kBaseFontProperty);
  // With no stored base font and factor 1, nothing is stored or changed. Once a base is stored, a
  // later call with factor 1 puts that base font back.
  if (!base.isValid()) {
    if (factor == 1) return;
    base = QVariant::fromValue(window.font());
    window.setProperty(kBaseFontProperty, base);
  }
  // Always scales the stored base, so a 10 pt window at 125% becomes 12.5 pt each time it is
  // shown, never 15.6.
  QFont f = base.value<QFont>();
  // A font set in pixels has no point size, so the pixel size is scaled instead, rounded and kept
  // at least 1: 13 px at 1.25 becomes 16 px.
  if (f.pointSizeF() > 0)
    f.setPointSizeF(f.pointSizeF() * factor);
  else if (f.pixelSize() > 0)
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pixelSize() * factor))));
  window.setFont(f);
}

}  // namespace

QWidget* MainFormWidget() {
  // Linear search over the top-level widgets by object name.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("Form1")) return w;
  return nullptr;
}

TPlacementScene CurrentPlacementScene() {
  TPlacementScene s;
  // Without a primary screen, every field keeps its default value.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect g = screen->geometry(), work = screen->availableGeometry(), desk = screen->virtualGeometry();
    s.ScreenWidth = g.width();
    s.ScreenHeight = g.height();
    s.WorkAreaWidth = work.width();
    s.WorkAreaHeight = work.height();
    s.DesktopLeft = desk.left();
    s.DesktopTop = desk.top();
    s.DesktopWidth = desk.width();
    s.DesktopHeight = desk.height();
    // The work area stands in for the main window until one exists.
    s.Main = {work.width(), work.height(), work.top(), work.left()};
  }
  if (const QWidget* main = MainFormWidget()) s.Main = PlaceOf(*main);
  return s;
}

void ScaleForm(QWidget& window, double& widthFactor, double& heightFactor) {
  widthFactor = heightFactor = 1;
  // The factors are already 1, so the early return leaves nothing to undo; ScaleFont with 1 puts
  // back any base font stored earlier.
  if (!IsFormScaling()) {
    ScaleFont(window, 1);
    return;
  }
  const double scale = gGlobal.FormScalePercent / 100.0;
  // A window never sized by the program has its size from its layout.
  const QSize base = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
  // A 400x300 base at 125% becomes 500x375, giving factors of 400/500 = 0.8 for width and 300/375
  // = 0.8 for height.
  const int w = static_cast<int>(std::nearbyint(base.width() * scale));
  const int h = static_cast<int>(std::nearbyint(base.height() * scale));
  ScaleFont(window, scale);
  window.resize(w, h);
  // A scaled size that rounds to 0 keeps factor 1, so there is no division by zero.
  if (w > 0) widthFactor = static_cast<double>(base.width()) / w;
  if (h > 0) heightFactor = static_cast<double>(base.height()) / h;
}

bool RestoreWidgetPlacement(QWidget& window, const std::string& formName, TFormPlacementMemo& memo) {
  int width = 0, height = 0, left = 0, top = 0;
  // Only the read result is returned; the size and position it yields are applied either way.
  const bool read = RestoreFormPlacement(formName, CurrentPlacementScene(), width, height, left, top);
  // Reset so that no name or factors from an earlier use are left in the memo.
  memo = {};
  memo.FormName = formName;
  memo.Restored = {width, height, top, left};
  window.resize(width, height);
  window.move(left, top);
  // Scaling comes after resize, which marks the window as resized, so ScaleForm scales the
  // restored size and not the layout's size hint.
  ScaleForm(window, memo.WidthFactor, memo.HeightFactor);
  return read;
}

void SaveWidgetPlacement(const QWidget& window, const TFormPlacementMemo& memo) {
  // A memo without a form name comes from a window shown without a placement file, so nothing is
  // written.
  if (memo.FormName.empty()) return;
  const TFormPlace now = PlaceOf(window);
  const TFormPlace& r = memo.Restored;
  // Passes the current values, the restored values and the factors; SaveFormPlacement decides from
  // them what to write.
  SaveFormPlacement(memo.FormName, now.Width, now.Height, memo.HeightFactor, memo.WidthFactor, r.Left, r.Top,
                    r.Height, r.Width, now.Left, now.Top);
}

int ShowFormModal(QDialog& dialog, const std::string& formName) {
  TFormPlacementMemo memo;
  if (formName.empty())
    ScaleForm(dialog, memo.WidthFactor, memo.HeightFactor);
  else
    RestoreWidgetPlacement(dialog, formName, memo);
  const int result = ui::ExecModal(dialog);
  SaveWidgetPlacement(dialog, memo);
  return result;
}

}  // namespace talvem
