// Grid files (stock and order lists): what a reading gives is saved, and the
// saved file reads back into the same grid.
#include "FuzzHarness.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGrFile.h"
#include "platform/base/GridData.h"
#include "platform/base/TextFile.h"

namespace talvem::fuzz {

int GridFile(const std::uint8_t* data, std::size_t size) {
  if (size > 20000) return 0;
  const std::string path = PutInput("Lista.pnl", data, size);
  const std::string& folder = ProgramFolder();
  SetGridColumnLayout();
  GridData grid(8, 20);
  grid.Tag = 1;
  LoadGridFile(grid, path, false, 3, true);
  if (!SaveGridFile(grid, folder + "Una.pnl", 3) || ReadsAsUnicode(ReadBinaryFile(folder + "Una.pnl").value_or("")))
    return 0;
  GridData again(8, 20);
  again.Tag = 1;
  LoadGridFile(again, folder + "Una.pnl", false, 3, true);
  TALVEM_FUZZ_CHECK("grid_file", SaveGridFile(again, folder + "Due.pnl", 3), "the saved file cannot be saved again");
  TALVEM_FUZZ_CHECK("grid_file", ReadBinaryFile(folder + "Una.pnl") == ReadBinaryFile(folder + "Due.pnl"),
                    "save, load, save changes the file");
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(GridFile)
