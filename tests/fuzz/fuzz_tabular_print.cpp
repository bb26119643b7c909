// Tabular print settings (".Dst") and configuration ("~16") files: the input
// is the settings file, then optionally a NUL byte and the configuration; a
// small table is previewed and printed on the recording printer.
#include "FuzzHarness.h"
#include "core/TgGlobal_Params.h"
#include "platform/base/DrawTargets.h"
#include "printing/TgAStGrf.h"

namespace talvem::fuzz {

int TabularPrint(const std::uint8_t* data, std::size_t size) {
  if (size > 60000) return 0;
  const std::string& folder = FreshProgram();
  const std::vector<std::string> parts = InputParts(data, size, 2);
  TTabularDialog d;
  d.Grid = GridData(3, 6);
  const std::vector<std::vector<std::string>> rows = {{"0", "1", "2"},
                                                      {"N.", "Descrizione", "Importo"},
                                                      {"1", "Pannello", "1.234,50"},
                                                      {"2", "Fianco con una descrizione lunga", "abc"},
                                                      {"3", "Ripiano", "-7"}};
  for (int r = 0; r < 5; ++r) d.Grid.SetRowTexts(r, rows[static_cast<std::size_t>(r)]);
  d.LastRow = 3;
  d.Selection = "SSS";
  d.Title = "Elenco";
  const std::string settings = folder + "Ds_01.Dst";
  WriteInput(settings, reinterpret_cast<const std::uint8_t*>(parts[0].data()), parts[0].size());
  LoadTabularPrintSettings(settings, d);
  if (parts.size() > 1) {
    const std::string config = folder + "Stampa.~16";
    WriteInput(config, reinterpret_cast<const std::uint8_t*>(parts[1].data()), parts[1].size());
    LoadTabularPrintConfig(config, d);
  }
  RecordingPreviewPages pages;
  RunTabularPrint(d, TTabularAction::Preview, pages);
  RecordingTargets().printer.pages.clear();
  RunTabularPrint(d, TTabularAction::Print, pages);
  RecordingTargets().printer.pages.clear();
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(TabularPrint)
