#pragma once
// The Qt side of the plan drawing layer: the picture of PlanBitmap that the
// plan views show.
#include <QImage>

namespace talvem {

// The last plan drawn on the screen; a null image when there is none.
QImage PlanBitmapImage();

}  // namespace talvem
