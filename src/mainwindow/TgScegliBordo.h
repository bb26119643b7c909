#pragma once
// The code word after " #" in an order piece's reference, as its two editors
// set it: in panel mode the edge-banded sides (letters "L", "H", "l", "h";
// "N" none; no code every side), in bar mode the 45-degree ends ("S" left,
// "D" right; no code straight ends). The editors work on the flags here.
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

struct TgScegliBordoState {
  // Banded sides: L1 and L2 along the first size, H1 and H2 along the second.
  bool L1 = false;
  bool H1 = false;
  bool L2 = false;
  bool H2 = false;
  // 45-degree ends of a bar piece.
  bool CutLeft = false;
  bool CutRight = false;
  // The last editor shown ended with OK.
  bool EditorOk = false;
};
TALVEM_UNIT_STATE(TgScegliBordoState, gScegliBordo);

// The side flags from the reference. Repeated letters are read as the two
// sides of a pair ("HH" is H1 and H2); a code of five or more letters, a
// third letter of a pair or any other letter is reported, keeping the flags
// set before it.
void DecodeEdgeBanding(const std::string& reference);
// The reference without its code, then " #" and the letters of the banded
// sides in the order L, H, l, h; nothing when every side is banded and " #N"
// when none is.
std::string EncodeEdgeBanding(const std::string& reference);
void SetAllEdgeSides(bool banded);

// The reference without the word that starts at its first "#", trimmed.
std::string StripCutCode(const std::string& reference);
// The 45-degree end flags from the reference (a bad code is reported).
void DecodeCutEnds(const std::string& reference);
// The reference without its code, then " #" + "S" (left) + "D" (right) when
// an end is cut.
std::string EncodeCutCode(const std::string& reference);

}  // namespace talvem
