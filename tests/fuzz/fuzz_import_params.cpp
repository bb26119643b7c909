// Import parameter sets (".fpi", ".fpL") and the import run: the input is the
// set, then optionally a NUL byte and the text file it imports; the records
// go into an order (or stock) grid without questions, and into the preview
// grid of the import window.
#include "FuzzHarness.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "exchange/TgImpTxt.h"
#include "platform/base/GridData.h"
#include "platform/base/TextFile.h"

namespace talvem::fuzz {

int ImportParams(const std::uint8_t* data, std::size_t size) {
  if (size > 60000) return 0;
  const std::string& folder = FreshProgram();
  const bool bars = (size & 1) != 0;
  const bool stock = (size & 2) != 0;
  gGlobal.LinearMode = bars;
  gGlobal.PanelMode = !bars;
  SetGridColumnLayout();
  const std::vector<std::string> parts = InputParts(data, size, 2);
  const std::string path = ImportParamsPath("Importa");
  WriteInput(path, reinterpret_cast<const std::uint8_t*>(parts[0].data()), parts[0].size());
  gImpTxt.ImportIntoStock = stock;
  gImpTxt.ImportUnattended = true;
  TImportParams p = DefaultImportParams(stock);
  if (!LoadImportParams(path, p)) return 0;
  if (parts.size() < 2) return 0;
  WriteInput(folder + "Dati.txt", reinterpret_cast<const std::uint8_t*>(parts[1].data()), parts[1].size());
  p.TextFile = "Dati.txt";
  GridData grid(stock ? gColumns.PanColCount : gColumns.OrdColCount, 20);
  grid.Tag = stock ? 1 : 2;
  for (int r = 1; r < grid.RowCount(); ++r) grid.SetCell(0, r, std::to_string(r));
  ImportTextRecords(grid, p, nullptr);
  const auto lines = ReadTextLines(folder + "Dati.txt");
  GridData preview(2, 2);
  if (lines) BuildImportPreviewGrid(*lines, p, stock, preview);
  gImpTxt.ImportUnattended = false;
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(ImportParams)
