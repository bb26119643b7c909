// The catalogue's options file: read, its paper page laid out, written, and
// the written file reads back into the same options.
#include "FuzzHarness.h"
#include "platform/base/TextFile.h"
#include "printing/TgCatMul.h"

namespace talvem::fuzz {

int Catalogue(const std::uint8_t* data, std::size_t size) {
  if (size > 20000) return 0;
  const bool bars = (size & 1) != 0;
  const std::string path = PutInput("FormCatMulti.dat", data, size);
  TCatalogueOptions options = DefaultCatalogueOptions(bars);
  bool bad = false;
  ReadCatalogueOptions(path, options, bad);
  const TCatalogueLayout layout = PaperCatalogueLayout(4960, 7016, options.PaperColumns, 40, bars);
  int x = 0, y = 0;
  CatalogueCellPosition(layout, layout.PageCells(), x, y);
  CatalogueFontSize(options.PaperFontSize);
  const std::string again = ProgramFolder() + "Una.dat";
  if (!WriteCatalogueOptions(again, options)) return 0;
  TCatalogueOptions back = DefaultCatalogueOptions(!bars);
  bool badAgain = false;
  ReadCatalogueOptions(again, back, badAgain);
  TALVEM_FUZZ_CHECK("catalogue", !badAgain && back == options, "write, read changes the options");
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(Catalogue)
