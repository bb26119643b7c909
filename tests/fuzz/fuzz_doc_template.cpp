// Document templates: read as the template list reads them to preview a
// template, and drawn on the preview with a few detail rows.
#include "FuzzHarness.h"
#include "core/TgGlobal_Params.h"
#include "platform/base/GridData.h"
#include "printing/TgModPdp.h"
#include "printing/TgModPdp_Render.h"

namespace talvem::fuzz {

int DocTemplate(const std::uint8_t* data, std::size_t size) {
  if (size > 60000) return 0;
  FreshProgram();
  // Odd sizes are templates of the bar mode.
  const bool bars = (size & 1) != 0;
  gGlobal.LinearMode = bars;
  gGlobal.PanelMode = !bars;
  WriteInput(DocTemplateFile("Modello"), data, size);
  GridData rows(6, 5);
  for (int r = 1; r <= 3; ++r) {
    rows.SetCell(0, r, "A" + std::to_string(r));
    rows.SetCell(1, r, "Riga " + std::to_string(r));
    rows.SetCell(2, r, "1.234,5");
    rows.SetCell(3, r, "8001234567890");
  }
  SetDocumentDetailRows(rows);
  gModPdpRender.DocHeaderValues.DocHdrClientName = "Rossi";
  gModPdpRender.DocHeaderValues.DocHdrQuoteTotal = "1.234,50";
  gModPdpRender.PreviewScreenWidth = 1024;
  PrintDocTemplate("Modello", true, false, false);
  gModPdpRender.DocPreviewBitmap.reset();
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(DocTemplate)
