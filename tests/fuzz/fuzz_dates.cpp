// Dates typed or read from files, and a date value (days since 1899-12-30)
// shown in the order heading.
#include <cmath>

#include "FuzzHarness.h"
#include "core/TgDatiCommessa.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Parse.h"

namespace talvem::fuzz {

int Dates(const std::uint8_t* data, std::size_t size) {
  FreshProgram();
  const std::string text = Capped(data, size, 128);
  std::int64_t day = 0, month = 0, year = 0;
  if (TryParseDate(text, day, month, year)) DateToTextChecked(day, month, year);
  const TCompactDate compact = DateTextToCompact(text);
  CompactDateToText64(compact);
  DateTextToCompactText(text);
  CompactTextToDateText(text);
  ReplaceMonthName(text);
  bool bad = false;
  gDatiCommessa.OrderDate = ParseNumSciFlag(text, bad);
  gSysParams.HeadOrderDate = true;
  BuildOrderHeading();
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(Dates)
