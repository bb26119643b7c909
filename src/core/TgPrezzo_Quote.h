#pragma once
// The state of the quote that the other subsystems reset: every reading of
// the system parameters and every new list or plan starts a new quote.
#include <cstdint>
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

struct TgPrezzoQuoteState {
  std::string QuoteClientData;    // client data and totals, "|"-closed fields
  std::int32_t QuoteState = 1;    // 1 a new quote, 2 once saved in the cost analysis
};
TALVEM_UNIT_STATE(TgPrezzoQuoteState, gQuote);

}  // namespace talvem
