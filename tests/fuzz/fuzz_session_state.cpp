// The settings file read by ReadSessionStateLines.
#include "SettingsHarness.h"
#include "core/TgGlinou_Lines.h"

namespace talvem::fuzz {

int SessionState(const std::uint8_t* data, std::size_t size) {
  return SettingsRoundTrip("session_state", data, size, [](auto lines) { ReadSessionStateLines(std::move(lines)); },
                           [] { return WriteSessionStateLines(); });
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(SessionState)
