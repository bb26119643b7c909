/*
 * Keeps the registered reset functions in one function-local list and calls them in registration
 * order on ResetAllUnits.
 */
#include "platform/base/UnitState.h"

#include <vector>

namespace talvem {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

void RegisterUnitReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetAllUnits() {
  for (auto& r : Resets()) r();
}

}  // namespace talvem
