// The materials table: what a loading gives is saved, loaded and saved the
// same.
#include "FuzzHarness.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "materials/TgTabMat.h"
#include "platform/base/TextFile.h"

namespace talvem::fuzz {

int Materials(const std::uint8_t* data, std::size_t size) {
  if (size > 20000) return 0;
  const bool bars = (size & 1) != 0;
  const std::string& folder = FreshProgram();
  gGlobal.LinearMode = bars;
  gGlobal.PanelMode = !bars;
  const std::string table = folder + (bars ? "Materiali.TdB" : "Materiali.TdM");
  if (!WriteFileAtomic(table, AsText(data, size))) Fail("materials", "cannot write the table");
  SetGridColumnLayout();
  LoadMaterialsTable({});
  SaveMaterialsTable();
  const auto once = ReadBinaryFile(table);
  if (!once || ReadsAsUtf8(*once)) return 0;
  LoadMaterialsTable({});
  SaveMaterialsTable();
  TALVEM_FUZZ_CHECK("materials", ReadBinaryFile(table) == once, "save, load, save changes the table");
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(Materials)
