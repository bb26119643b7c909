// Solution files: what a reading gives is written, and the written file reads
// back and is written the same.
#include "FuzzHarness.h"
#include "core/TgListe.h"
#include "optimisation/TgSoluz.h"
#include "platform/base/TextFile.h"

namespace talvem::fuzz {

int Solution(const std::uint8_t* data, std::size_t size) {
  if (size > 200000) return 0;
  const std::string path = PutInput("Piano.pdt", data, size);
  const std::string& folder = ProgramFolder();
  if (ReadSolutions(path) && WriteSolutions(folder + "Una.pdt") &&
      !ReadsAsUnicode(ReadBinaryFile(folder + "Una.pdt").value_or(""))) {
    FreeSolutionLists(true);
    TALVEM_FUZZ_CHECK("solution", ReadSolutions(folder + "Una.pdt"), "a written solution does not read back");
    TALVEM_FUZZ_CHECK("solution", WriteSolutions(folder + "Due.pdt"), "a solution read back cannot be written");
    TALVEM_FUZZ_CHECK("solution", ReadBinaryFile(folder + "Una.pdt") == ReadBinaryFile(folder + "Due.pdt"),
                      "write, read, write changes the file");
  }
  FreeSolutionLists(true);
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(Solution)
