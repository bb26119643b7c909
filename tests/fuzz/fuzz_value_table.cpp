// Value tables: loaded, sorted, saved, and the saved table loads and saves the
// same.
#include "FuzzHarness.h"
#include "core/TgTabell2.h"
#include "platform/base/GridData.h"
#include "platform/base/TextFile.h"

namespace talvem::fuzz {

int ValueTable(const std::uint8_t* data, std::size_t size) {
  if (size > 100000) return 0;
  const std::string path = PutInput("Tabella.tab", data, size);
  // Both grids have two columns and kValueTableSpareRows + 1 rows, so the reload gets the same
  // room as the first load.
  GridData grid(2, kValueTableSpareRows + 1);
  // An odd input size passes true, an even one false, so both settings are fuzzed by one input.
  LoadValueTable(grid, path, (size & 1) != 0);
  // The table is saved after sorting, so the reload of Una.tab must give a table that saves to the
  // same bytes.
  SortValueTable(grid, 0, true);
  SortValueTable(grid, 1, false);
  // SaveValueTable writes to gTabell2.ValueTableFilePath, so the path is set before each save:
  // Una.tab first, then Due.tab, which are compared byte for byte.
  gTabell2.ValueTableFilePath = ProgramFolder() + "Una.tab";
  if (!SaveValueTable(grid) || ReadsAsUnicode(ReadBinaryFile(gTabell2.ValueTableFilePath).value_or(""))) return 0;
  GridData again(2, kValueTableSpareRows + 1);
  LoadValueTable(again, gTabell2.ValueTableFilePath, false);
  gTabell2.ValueTableFilePath = ProgramFolder() + "Due.tab";
  TALVEM_FUZZ_CHECK("value_table", SaveValueTable(again), "a saved table cannot be saved again");
  TALVEM_FUZZ_CHECK("value_table", ReadBinaryFile(ProgramFolder() + "Una.tab") == ReadBinaryFile(ProgramFolder() + "Due.tab"),
                    "save, load, save changes the table");
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(ValueTable)
