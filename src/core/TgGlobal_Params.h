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
  // Look of the tables; colours are Windows colour values.
  bool GridRowHighlight = true;   // "Evidenziare la riga attiva nelle tabelle"
  bool GridBoldHeaders = false;   // "Prima riga e colonna delle tabelle in Neretto"
  int GridRowHeight = 0;          // used when 15 to 50
  int GridMarginLeft = 0;         // text margins inside a cell, pixels
  int GridMarginRight = 0;
  int GridFontDelta = 0;          // points added to the grid font 8, used when 1 to 19
  int GridCurCellColour = 11599871;  // 0xB0FFFF
  int GridCurRowColour = 14083070;   // 0xD6E3FE
  int GridHeaderColour = 16777215;   // white
  // "Modifica la dimensione delle finestre" and its percentage.
  int FormScalePercent = 0;
  bool FormScaleOn = false;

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
  // Where windows open: 0 on the primary screen, 1 inside the main window,
  // 2 where they were left, 3 on the first or second screen, 4 next to the
  // main window's corner.
  int WindowPlacementMode = 0;
  bool ShowFullPaths = false;     // "Visualizzare il percorso completo dei file"
  // The plan print options in use, copied from the all-plans or the
  // single-plan settings before plans are printed or written.
  bool PlanPrtBarcode = false;
  bool PlanPrtCodes = false;
  bool PlanPrtNotes = false;
  bool PlanPrtRefs = true;
  bool PlanPrtOnlyPlan = false;
  bool PlanPrtSeparator = true;
  // State of the plan print run in progress.
  std::int64_t PlanPrintPageNo = 0;
  std::int64_t PlansPerSheetNow = 0;  // plans per page minus one
  std::int64_t PlansOnPage = 0;
  std::int64_t PlanPageTopMargin = 0;
  std::int64_t PlanPrintSeq = 0;
  bool GroupEqualPlansNow = false;
  bool PrintPieceSummaryNow = false;
  bool OpenPdfAfterCreate = false;     // "Visualizzare i documenti in Pdf dopo la loro creazione"
  bool UseWindowsFileDialogs = false;  // the system's file dialogs instead of the program's own chooser
  bool ExpDecimalPoint = false;   // export: "Decimali con il punto"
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
  // The kind the user chose: 0 Standard .. 5 "A scelta"; 2 by default in bar mode.
  std::int64_t SelectedOtzKind = 4;
  bool PanelsNeededMode = false;        // "Calcolo pannelli occorrenti": unlimited stock
  bool DrawVertical = false;            // "Disegno in Verticale"

  // Plan print options, for the print of all plans and of a single plan.
  bool GroupEqualPlansPrint = true;     // "Raggruppare i piani di tagli uguali nella stampa"
  std::int64_t PlansPerSheet = 0;
  bool PrintPieceSummary = true;        // "il riepilogo dei pezzi"
  bool PlanPrtBarcodeAll = false;       // "codice a barre"
  bool PlanPrtCodesAll = false;         // "codici"
  bool PlanPrtNotesAll = false;         // "note"
  bool PlanPrtRefsAll = true;           // "riferimenti"
  bool PlanPrtOnlyPlanAll = false;      // "solo il piano di taglio"
  bool PlanPrtSeparatorAll = true;      // "la linea separatrice"
  bool PlanPrtBarcodeOne = false;
  bool PlanPrtCodesOne = false;
  bool PlanPrtNotesOne = false;
  bool PlanPrtRefsOne = true;
  bool PlanPrtOnlyPlanOne = false;
  bool PlanPrtSeparatorOne = true;
  // Order headings of the printouts: "Annotazioni".
  bool HeadNotes = true;
  std::int32_t CutPriority = 0;         // cut direction first: 0 none, 1 horizontal, 2 vertical (panel mode)
  // priority to equal plans: a finished plan is repeated on identical panels
  bool EqualPlansPriority = false;
};
TALVEM_UNIT_STATE(TgSysParamsState, gSysParams);

}  // namespace talvem
