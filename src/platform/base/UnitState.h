#pragma once
// Unit-level variables live in one struct per unit with a global instance.
// Each such instance registers how to put it back to its start values, so a
// test can begin from the state of a fresh program with ResetAllUnits().
#include <functional>

namespace talvem {

void RegisterUnitReset(std::function<void()> reset);
void ResetAllUnits();

struct UnitResetRegistrar {
  explicit UnitResetRegistrar(std::function<void()> reset) { RegisterUnitReset(std::move(reset)); }
};

}  // namespace talvem

// Declares `inline Type var;` in a header and registers its reset.
#define TALVEM_UNIT_STATE(Type, var) \
  inline Type var;                   \
  inline ::talvem::UnitResetRegistrar var##ResetRegistrar_{[] { var = Type{}; }}
