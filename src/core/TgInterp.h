#pragma once
// Translation of the user-interface texts. Every caption and message is
// written in Italian and passes through Translate before it is shown.
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

struct TgInterpState {
  // 1 Italiano, 2 Inglese, 3 Spagnolo, 4 Francese, 5 Tedesco,
  // 6 Personalizzata; -1 while no language has been stored.
  int LanguageIndex = -1;
};
TALVEM_UNIT_STATE(TgInterpState, gInterp);

// The text in the interface language. The Italian interface shows every text
// as written, and so do the others until a dictionary is loaded.
std::string Translate(const std::string& italianText);

}  // namespace talvem
