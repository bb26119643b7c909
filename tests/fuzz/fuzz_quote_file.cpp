// Quote and cost files: read with and without the quote part.
#include "FuzzHarness.h"
#include "core/TgGlobal_Params.h"
#include "materials/TgPrezzo.h"

namespace talvem::fuzz {

int QuoteFile(const std::uint8_t* data, std::size_t size) {
  if (size > 60000) return 0;
  FreshProgram();
  const bool bars = (size & 1) != 0;
  gGlobal.LinearMode = bars;
  gGlobal.PanelMode = !bars;
  const std::string path = PutInput("Preventivo." + GetQuoteFileExt(), data, size);
  LoadCostFile(path, (size & 2) != 0);
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(QuoteFile)
