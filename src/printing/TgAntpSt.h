#pragma once
// The state of the image preview "Anteprima di Stampa" (printing/ui/TgAntpSt):
// its mode and the plan it shows, set for the life of one window, the limits
// of its zoom and font scale, and the last picture file saved.
#include <cstdint>
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

struct TgAntpStState {
  bool PreviewPlanMode = false;
  bool PreviewShowPosition = false;
  std::int64_t PreviewPlanKey = 0;
  std::string PreviewTitle;
  // Device units per millimetre and the origin in millimetres (position hint).
  double PreviewScaleX = 1, PreviewScaleY = 1, PreviewOriginX = 0, PreviewOriginY = 0;
};
TALVEM_UNIT_STATE(TgAntpStState, gAntpSt);

// The last picture saved, offered again by the next save; kept for the run.
std::string& LastPictureFile();

// The position hint: x / scale x - origin x and y / scale y - origin y, whole
// millimetres, separated by ",".
std::string PreviewPositionHint(int x, int y);
// " (150%)": the value as a percentage for the hints and captions.
std::string PreviewPercentText(double value);

}  // namespace talvem
