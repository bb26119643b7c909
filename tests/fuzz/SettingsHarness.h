#pragma once
// The three settings files share one harness body: the file's lines read, the
// lines a writing then gives read again, and written the same.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FuzzHarness.h"
#include "core/TgGlobal_Params.h"
#include "platform/base/TextFile.h"

namespace talvem::fuzz {

inline int SettingsRoundTrip(const char* harness, const std::uint8_t* data, std::size_t size,
                             const std::function<void(std::optional<std::vector<std::string>>)>& read,
                             const std::function<std::vector<std::string>()>& write) {
  if (size > 20000) return 0;
  // The files differ between panels and bars: an odd size is read in bar mode.
  const bool bars = (size & 1) != 0;
  const std::string path = PutInput("Impostazioni.dat", data, size);
  gGlobal.LinearMode = bars;
  gGlobal.PanelMode = !bars;
  read(ReadTextLines(path));
  const std::vector<std::string> once = write();
  if (ReadsAsUnicode(once)) return 0;
  read(once);
  TALVEM_FUZZ_CHECK(harness, write() == once, "write, read, write changes the file");
  return 0;
}

}  // namespace talvem::fuzz
