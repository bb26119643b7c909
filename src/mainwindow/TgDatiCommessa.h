#pragma once
// The order (job) being worked on: its title, operator, date and notes. Every
// grid file carries them, and plans, summaries and quotes print them in their
// headings.
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

struct TgDatiCommessaState {
  std::string OrderTitle;
  std::string OrderOperator;
  // Date serial (days since 30/12/1899); 1000 or less counts as no date.
  double OrderDate = 0;
  // The note lines, each closed by "|".
  std::string OrderNotes;
};
TALVEM_UNIT_STATE(TgDatiCommessaState, gDatiCommessa);

// Reads the order-data file (".dtc") kept beside the current order file by
// older versions, whose grid files carry no order data.
void ReadOrderDataFile();

}  // namespace talvem
