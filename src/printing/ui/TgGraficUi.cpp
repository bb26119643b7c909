/*
 * Converts the shared plan bitmap to a QImage, giving a null image when none exists.
 */
#include "printing/ui/TgGraficUi.h"

#include "platform/qt/QtDrawTargets.h"
#include "printing/TgGrafic.h"

namespace talvem {

QImage PlanBitmapImage() { return gGrafic.PlanBitmap ? SurfaceImage(*gGrafic.PlanBitmap) : QImage(); }

}  // namespace talvem
