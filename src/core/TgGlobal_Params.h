#pragma once
// Settings that every subsystem reads: the work mode and the system
// parameters. The settings files fill them at start-up; until they are read
// they hold the program's defaults.
#include <cstdint>

#include "core/TgGlobal_Types.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgGlobalState {
  bool LinearMode = false;  // bar mode
  bool PanelMode = true;    // always the negation of LinearMode

  // Work-folder settings (DirLavoro.DAT).
  double PdfScaleFactor = 1.332;  // device units per point of a PDF page; below 0.01 read as 1.332
  std::int32_t PrintLeftMargin = 0;      // mm
  std::int32_t BarcodeHeight = 30;       // mm
  std::int32_t BarcodeInkReduction = 0;  // % of a module taken off each bar
  double BarcodeModule = 0.6;            // mm
  std::int32_t LabelPrintMode = 0;       // a click on the plan: 0 preview, above 0 the label of the item

  // Zoom of the plan drawing and of its texts on the screen.
  double PreviewZoom = 1;
  double PreviewFontScale = 1;
  // Device offset of the plan being printed on its page.
  std::int64_t PlanPageOffsetY = 0;
};
TALVEM_UNIT_STATE(TgGlobalState, gGlobal);

struct TgSysParamsState {
  TDim Kerf = 5;                  // "Spessore"
  bool RandomPieceOrder = true;   // "Ordinamento casuale dei pezzi da produrre"
  bool RandomPanelUse = true;     // "Utilizzo casuale dei pannelli disponibili"
  std::int64_t PrinterFontDelta = 2;  // points added to plan texts on the printer, half of it on PDF
  // What the printed and the PDF plans highlight: "resti e sfridi", "i pezzi", "i colori".
  bool MarkRemnantsPrint = false;
  bool MarkRemnantsPdf = false;
  bool MarkPiecesPrint = false;
  bool MarkPiecesPdf = false;
  bool MarkColoursPrint = false;
  bool MarkColoursPdf = false;
};
TALVEM_UNIT_STATE(TgSysParamsState, gSysParams);

}  // namespace talvem
