/*
 * Helpers for the image preview: the last picture file kept for the run, the position hint in
 * millimetres, and a percentage caption.
 */
#include "printing/TgAntpSt.h"

#include <algorithm>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Format.h"

namespace talvem {

std::string& LastPictureFile() {
  static std::string name;
  return name;
}

std::string PreviewPositionHint(int x, int y) {
  const auto& s = gAntpSt;
  // A zero scale gives 0 instead of dividing by zero.
  const double mx = s.PreviewScaleX != 0 ? x / s.PreviewScaleX : 0;
  const double my = s.PreviewScaleY != 0 ? y / s.PreviewScaleY : 0;
  return FormatNum(0, false, mx - s.PreviewOriginX) + "," + FormatNum(0, false, my - s.PreviewOriginY);
}

std::string PreviewPercentText(double value) { return " (" + FormatNum(0, false, value * 100) + "%)"; }

}  // namespace talvem
