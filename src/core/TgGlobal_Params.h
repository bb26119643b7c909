#pragma once
// Settings that every subsystem reads: the work mode, the general options of
// the work-folder settings and the system parameters. The settings files fill
// them at start-up; until they are read they hold the program's defaults.
#include <cstdint>
#include <string>

#include "core/TgGlobal_Types.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgGlobalState {
  bool LinearMode = false;  // bar mode
  bool PanelMode = true;    // always the negation of LinearMode

  // Work-folder settings ("DirLavoro.DAT").
  bool SwapLHColumns = false;     // the length and height columns are swapped
  bool ShowExtraColumns = false;  // result grids show the position and size columns
  int CutSequenceMode = 0;        // cut numbering: 0 none, 1 one cut at a time, 2 parallel cuts first

  // State of the last use ("TgUltima.dat").
  std::int64_t ExpExtension = 0;  // export file extension: 1 "csv", else "txt"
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

  // The plan print in progress: its options (those of the print of all plans
  // or of a single plan), its counters and the place of the plans on the page.
  bool PlanPrtBarcode = false;    // "codice a barre"
  bool PlanPrtCodes = false;      // "codici"
  bool PlanPrtNotes = false;      // "note"
  bool PlanPrtRefs = true;        // "riferimenti"
  bool PlanPrtOnlyPlan = false;   // "solo il piano di taglio"
  bool PlanPrtSeparator = true;   // "la linea separatrice"
  std::int64_t PlansPerSheetNow = 0;   // plans per page less one; 0 one plan per page
  std::int64_t PlansOnPage = 0;        // plans already on the current page
  std::int64_t PlanPageTopMargin = 0;  // device units, 3 % of the page height
  std::int64_t PlanPrintSeq = 0;       // running number of the printed plan
  std::int64_t PlanPrintPageNo = 0;
  bool GroupEqualPlansNow = false;
  bool PrintPieceSummaryNow = false;   // the summary of all pieces after the last plan
};
TALVEM_UNIT_STATE(TgGlobalState, gGlobal);

struct TgSysParamsState {
  TDim Kerf = 5;                  // "Spessore"
  bool RandomPieceOrder = true;   // "Ordinamento casuale dei pezzi da produrre"
  bool RandomPanelUse = true;     // "Utilizzo casuale dei pannelli disponibili"

  // Stock trims: start and end of the length ("sx", "dx"; head and tail of a
  // bar), top and bottom of a panel.
  TDim StockTrimLeft = 0;
  TDim StockTrimRight = 0;
  TDim StockTrimTop = 0;
  TDim StockTrimBottom = 0;
  bool FourSideTrims = false;     // "Differenziare i quattro lati"

  // Margin added on each end of every piece's length and height.
  TDim ProductMarginL = 0;
  TDim ProductMarginH = 0;
  bool EdgeBanding = true;        // "Gestire il calcolo della bordatura dei pezzi"
  bool SubtractEdgeThick = false; // "Sottrarre lo spessore della bordatura"
  TDim EdgeThickL1 = 0;
  TDim EdgeThickH1 = 0;
  TDim EdgeThickL2 = 0;
  TDim EdgeThickH2 = 0;

  // Saved remnant limits; the engines work on their copies in force.
  TDim RemnantMinW = 200;
  TDim RemnantMinH = 200;
  bool RemnantAreaRule = false;   // limits also by area and smaller side
  TDim RemnantMinArea = 0;
  TDim RemnantMinSide = 0;

  bool GrainOnWidth = false;      // grain shown on the width: "Largh.(V)"

  // The user's own word for a stock item, and its gender.
  std::string PanelWordUserSg;
  std::string PanelWordUserPl;
  bool PanelWordFeminine = false;

  // Optimisation parameters.
  TDim MaxCutHeight = 0;                // 0 = no limit
  TDim MaxCutWidth = 0;                 // 0 = no limit
  std::int64_t DescMaxChars = 12;       // characters of a reference on plans and labels
  double Coverage = 96;                 // "Copertura ottimale del pannello in %"
  double MaxMinutes = 300;              // maximum optimisation time
  double MaxTrials = 3000;
  bool FixMaxTrials = false;            // "Fissare il massimo numero di prove"
  bool RotatedOriginalSizes = false;    // "Indicare Larghezza e Altezza originali nei pezzi ruotati"
  bool SimpleParams = true;             // "Utilizza parametri Semplici"
  std::int32_t CoverageLevel = 1;       // 0 "Minima", 1 "Media", 2 "Massima"
  bool UseRolls = false;                // stock used as rolls
  bool TolEnabled = false;              // "Gestire la tolleranza produttiva in %"
  std::int64_t TolPercent = 0;
  bool TolProduceMin = false;           // "produrre il minimo necessario"
  // "Ridurre il programma ad icona durante l'elaborazione"
  bool MinimiseWhileRunning = false;
  std::int64_t PrinterFontDelta = 2;  // points added to plan texts on the printer, half of it on PDF
  // What the printed and the PDF plans highlight: "resti e sfridi", "i pezzi", "i colori".
  bool MarkRemnantsPrint = false;
  bool MarkRemnantsPdf = false;
  bool MarkPiecesPrint = false;
  bool MarkPiecesPdf = false;
  bool MarkColoursPrint = false;
  bool MarkColoursPdf = false;
  std::int32_t PrintSheetOrientation = 1;  // 0 "Qualsiasi", 1 "Orizzontale", 2 "Verticale"
  std::int64_t PlanFontSize = 7;
  bool PrintSizesOnSides = true;        // "Riportare le misure sui lati dei pezzi"
  // "Invertire nella stampa le colonne Larghezza con Altezza"
  bool PrintSwapLH = false;
  bool DrawVertical = false;            // "Disegno in Verticale"
  bool SummaryNewPage = true;           // ... "su una nuova pagina"
  std::int32_t PieceSizesShown = 0;     // 0 "con margini", 1 "senza margini", 2 "entrambi"
  bool SummaryCompact = true;           // piece summary "in formato sintetico"
  // Order heading: "Titolo Commessa", "Data Commessa", "Nome Operatore", "Annotazioni".
  bool HeadOrderTitle = true;
  bool HeadOrderDate = true;
  bool HeadOperator = true;
  bool HeadNotes = true;
};
TALVEM_UNIT_STATE(TgSysParamsState, gSysParams);

}  // namespace talvem
