// The materials table: what a loading gives is saved, loaded and saved the
// same.
#include "FuzzHarness.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgTabMat.h"
#include "platform/base/GridData.h"
#include "platform/base/TextFile.h"

namespace talvem::fuzz {

int Materials(const std::uint8_t* data, std::size_t size) {
  if (size > 20000) return 0;
  const bool bars = (size & 1) != 0;
  const std::string& folder = FreshProgram();
  gGlobal.LinearMode = bars;
  gGlobal.PanelMode = !bars;
  const std::string table = folder + (bars ? "Materiali.TdB" : "Materiali.TdM");
  WriteInput(table, data, size);
  SetGridColumnLayout();
  LoadMaterialsTable({});
  SaveMaterialsTable();
  const auto once = ReadBinaryFile(table);
  if (!once || ReadsAsUnicode(*once)) return 0;
  // The row numbers ("N.") are given again at each loading: the grids, not the
  // files, are compared.
  LoadMaterialsTable({});
  const GridData loaded = gTabMat.StringGrid1;
  SaveMaterialsTable();
  LoadMaterialsTable({});
  const GridData& again = gTabMat.StringGrid1;
  bool same = loaded.RowCount() == again.RowCount();
  for (int r = 0; same && r < loaded.RowCount(); ++r) same = loaded.RowTexts(r) == again.RowTexts(r);
  TALVEM_FUZZ_CHECK("materials", same, "save, load, save changes the table");
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(Materials)
