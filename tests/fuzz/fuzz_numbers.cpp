// Numbers as every number line of a file reads them: any text gives a finite
// value or no number.
#include <cmath>

#include "FuzzHarness.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Parse.h"

namespace talvem::fuzz {

int Numbers(const std::uint8_t* data, std::size_t size) {
  FreshProgram();
  const std::string text = Capped(data, size, 256);
  for (TNumFormatCode code : {0, 1, 16, 20, 26, -5}) {
    double v = 0;
    if (TryParseNum(text, v, code)) TALVEM_FUZZ_CHECK("numbers", std::isfinite(v), "a value that is not finite");
  }
  bool bad = false;
  TALVEM_FUZZ_CHECK("numbers", std::isfinite(ParseNumSciFlag(text, bad)), "a real that is not finite");
  ParseIntFlag(text, bad);
  ParseDimFlag(text, bad);
  ConvertTimeExpr(text);
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(Numbers)
