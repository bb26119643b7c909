#pragma once
// The choice of the material to optimise: an entry for all materials and one
// for every material of the order grid, each with its description in the
// materials table ("ROVERE -> Rovere naturale").
#include <string>
#include <vector>

#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

inline constexpr const char* kMaterialChoiceArrow = " -> ";
// The window's height stays within these; a taller list scrolls.
inline constexpr int kAttMatMinHeight = 150;
inline constexpr int kAttMatMaxHeight = 900;

struct TgAttMatState {
  std::string AllMaterialsItem;  // "  - Tutti i materiali -", translated
  bool AttMatOk = false;         // OK was pressed
};
TALVEM_UNIT_STATE(TgAttMatState, gAttMat);

// Sets AllMaterialsItem in the interface language.
void SetAllMaterialsItem();
// AllMaterialsItem, then the materials of the order rows up to the last one
// with a quantity (starred rows too), each spelling met first standing for
// every case of it, as material + " -> " + its description.
std::vector<std::string> MaterialChoiceEntries(const GridData& orderGrid);
// Height of the list of choices.
int AttMatGroupHeight(int entryCount);
// Height of the window for a list and a button panel; scrolls is set when
// the list does not fit and needs room for the scroll bar.
int AttMatWindowHeight(int groupHeight, int panelHeight, bool& scrolls);

}  // namespace talvem
