// Label layouts and the label window's configuration ("~01"): the input is
// the layout file, then optionally a NUL byte and the configuration, which
// names that layout; the labels of a small table are drawn on the preview
// and counted.
#include "FuzzHarness.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/TextFile.h"
#include "printing/TgAStGrf.h"
#include "printing/TgStEtic.h"

namespace talvem::fuzz {

int LabelLayout(const std::uint8_t* data, std::size_t size) {
  if (size > 60000) return 0;
  const std::string& folder = FreshProgram();
  const bool bars = (size & 1) != 0;
  gGlobal.LinearMode = bars;
  gGlobal.PanelMode = !bars;
  const std::vector<std::string> parts = InputParts(data, size, 2);
  WriteInput(folder + "Etichetta." + GetLabelLayoutExt(), reinterpret_cast<const std::uint8_t*>(parts[0].data()),
             parts[0].size());
  if (parts.size() > 1) {
    // The configuration's first line is the layout's name.
    std::string config = parts[1];
    const std::size_t eol = config.find('\n');
    config = "Etichetta\r\n" + (eol == std::string::npos ? std::string() : config.substr(eol + 1));
    const std::string path = folder + "Finestra." + kLabelWindowConfigExt;
    WriteInput(path, reinterpret_cast<const std::uint8_t*>(config.data()), config.size());
    LoadLabelWindowConfig(path);
  } else {
    LoadLabelLayout("Etichetta");
  }
  auto& s = gStEtic;
  s.StringGrid3 = GridData(12, 5);
  for (int r = 1; r <= 3; ++r) {
    s.StringGrid3.SetCell(kLabelColNumber, r, std::to_string(r));
    s.StringGrid3.SetCell(kLabelColCode, r, "80012345678" + std::to_string(r));
    s.StringGrid3.SetCell(kLabelColReference, r, "Fianco " + std::to_string(r));
    s.StringGrid3.SetCell(kLabelColMaterial, r, "Nobilitato");
    s.StringGrid3.SetCell(kLabelColPieces, r, std::to_string(r * 2));
    s.StringGrid3.SetCell(kLabelColSize1, r, "720");
    s.StringGrid3.SetCell(kLabelColSize2, r, "560");
  }
  RecordingPreviewPages pages;
  s.Preview = &pages;
  PrintLabels(true);
  UpdateLabelCounter();
  s.Preview = nullptr;
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(LabelLayout)
