/*
 * Keeps an optional dialog callback and a per-material summary of stock and order quantities.
 * AddRiepilRow sums each row into its material's entry after InitRiepilGrid has emptied the
 * summary, and CalcPanelsNeeded divides each material's order quantity by its average stock item
 * to estimate how many stock items the run needs.
 */
#include "mainwindow/Tg_pgm_OtzLinks.h"

#include <cmath>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"
#include "platform/base/UnitState.h"

namespace talvem {
namespace {

// Quantities are count times length times width, summed over every row of the material.
struct TAvailabilityRow {
  std::string Material;
  double StockItems = 0;
  double StockQty = 0;
  double OrderQty = 0;
};

struct TgOtzLinksState {
  ScOttzDialog Dialog;
  std::vector<TAvailabilityRow> Rows;
};
TALVEM_UNIT_STATE(TgOtzLinksState, gOtzLinks);

}  // namespace

// With no dialog installed, the form answers as cancelled.
bool ShowScOttzForm() { return gOtzLinks.Dialog ? gOtzLinks.Dialog() : false; }

void SetScOttzDialog(ScOttzDialog dialog) { gOtzLinks.Dialog = std::move(dialog); }

bool OtzPauseAfterRun() { return false; }

void InitRiepilGrid(int /*inputRows*/) { gOtzLinks.Rows.clear(); }

void AddRiepilRow(const std::string& material, const std::string& /*description*/, const std::string& countText,
                  bool& bad, bool stock, const std::string& firstSizeText, const std::string& secondSizeText) {
  const std::string name = UpperText(material);
  TAvailabilityRow* row = nullptr;
  for (TAvailabilityRow& r : gOtzLinks.Rows)
    if (r.Material == name) row = &r;
  if (!row) {
    // The row pointer is taken after push_back, since the push may move the vector's elements.
    gOtzLinks.Rows.push_back({name});
    row = &gOtzLinks.Rows.back();
  }
  const double count = static_cast<double>(ParseIntFlag(countText, bad));
  const double first = static_cast<double>(ParseDimFlag(firstSizeText, bad));
  // In linear mode only the length counts, so the second size is never parsed.
  const double second = gGlobal.LinearMode ? 1.0 : static_cast<double>(ParseDimFlag(secondSizeText, bad));
  if (stock) {
    row->StockItems += count;
    row->StockQty += count * first * second;
  } else {
    row->OrderQty += count * first * second;
  }
}

void ShowRiepil() {}

double CalcPanelsNeeded(const std::string& material) {
  double total = 0;
  for (const TAvailabilityRow& r : gOtzLinks.Rows) {
    if (!material.empty() && r.Material != material) continue;
    const double perItem = r.StockItems != 0 ? r.StockQty / r.StockItems : 0;
    const double share = perItem != 0 ? r.OrderQty / perItem : 0;
    // Example: stock of 2 items totalling 10000 gives 5000 each; an order of 12000 gives a share
    // of 2.4, and 2.4 + 0.49999 rounds to 3 items.
    total += std::nearbyint(share + 0.49999);
  }
  // An order with no known stock size still reports one item.
  return total < 1 ? 1 : total;
}

}  // namespace talvem
