// The settings file read by ReadSystemParamsLines.
#include "SettingsHarness.h"
#include "core/TgGlinou_Lines.h"

namespace talvem::fuzz {

int SysParams(const std::uint8_t* data, std::size_t size) {
  return SettingsRoundTrip("sys_params", data, size, [](auto lines) { ReadSystemParamsLines(std::move(lines)); },
                           [] { return WriteSystemParamsLines(); });
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(SysParams)
