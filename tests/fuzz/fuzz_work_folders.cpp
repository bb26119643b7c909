// The settings file read by ReadDirLavoroLines.
#include "SettingsHarness.h"
#include "core/TgGlinou_Lines.h"

namespace talvem::fuzz {

int WorkFolders(const std::uint8_t* data, std::size_t size) {
  return SettingsRoundTrip("work_folders", data, size, [](auto lines) { ReadDirLavoroLines(std::move(lines)); },
                           [] { return WriteDirLavoroLines(); });
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(WorkFolders)
