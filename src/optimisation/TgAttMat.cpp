/*
 * Builds the material choice list and sizes its window. The all-materials entry is copied in as
 * the first entry, so SetAllMaterialsItem must run before MaterialChoiceEntries. Each distinct
 * material of the order grid then follows with its description.
 */
#include "optimisation/TgAttMat.h"

#include <algorithm>

#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgTabMat.h"
#include "platform/base/Cp1252.h"

namespace talvem {

void SetAllMaterialsItem() { gAttMat.AllMaterialsItem = "  - " + Translate("Tutti i materiali") + " -"; }

std::vector<std::string> MaterialChoiceEntries(const GridData& orderGrid) {
  std::vector<std::string> materials;
  std::vector<std::string> seen;  // upper-cased
  const int last = GetGridLastFilledRowCol3(orderGrid);
  for (int r = 1; r <= last; ++r) {
    const std::string& material = orderGrid.Cell(2, r);
    const std::string key = UpperText(material);
    // Duplicates are found case-blind, and the first spelling is kept: "rovere" after "ROVERE"
    // shares the key "ROVERE" and is skipped.
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    materials.push_back(material);
  }

  std::vector<std::string> entries{gAttMat.AllMaterialsItem};
  for (const std::string& material : materials)
    entries.push_back(material + kMaterialChoiceArrow + GetMaterialDescription(material));
  return entries;
}

int AttMatGroupHeight(int entryCount) { return entryCount * 21 + 17; }

int AttMatWindowHeight(int groupHeight, int panelHeight, bool& scrolls) {
  const int h = groupHeight + panelHeight + 40;
  scrolls = h > kAttMatMaxHeight;
  // Example: group 80 (three entries, 3×21+17) plus panel 50 plus 40 gives 170, which is kept as
  // it is; a total of 1000 sets scrolls and returns 900.
  return std::clamp(h, kAttMatMinHeight, kAttMatMaxHeight);
}

}  // namespace talvem
