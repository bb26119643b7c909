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

  // The mode picked in the panel/bar dialog or by the unattended-import files:
  // 0 bars, 1 panels.
  int ModeChoice = 0;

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
  bool ShowFullPaths = false;          // "Visualizzare il percorso completo dei file"
  bool OpenPdfAfterCreate = false;     // "Visualizzare i documenti in Pdf dopo la loro creazione"
  bool UseWindowsFileDialogs = false;  // the system's file dialogs instead of the program's chooser
  bool ReadMatParams = false;          // a per-material parameter set is read at every run
  double PdfScaleFactor = 1.332;       // page factor of PDF output
  bool MaterialPhotos = true;          // "Gestire le foto dei materiali"
  bool WasteByProduced = false;        // waste also as a share of the pieces produced
  bool AutoHistory = true;             // every cutting plan saved in the history
  bool GlobalOption14 = true;          // stored and reloaded only
  bool RemnantsToMaterials = false;    // remnants written back as stock into the materials table
  bool SaveOnExit = false;             // "Salvare i dati all'uscita del programma"
  std::int32_t PrintLeftMargin = 0;
  std::int32_t BarcodeHeight = 30;
  std::int32_t BarcodeInkReduction = 0;  // % of the bar width taken off for ink spread
  double BarcodeModule = 0.6;
  // Look of the tables; colours are Windows colour values (red in the low byte).
  // "Crea PDF del Piano di Taglio ad ogni ottimizzazione in modo automatico"
  bool AutoPdf = false;
  bool PdfNameWithDate = false;        // "Aggiungere al nome file la data e l'ora di creazione"
  std::string AutoPdfName;
  // "Raggruppare le voci con dimensioni uguali nelle Tabelle"
  bool GroupEqualRows = true;
  // A click on the plan preview: 0 "Anteprima", above 0 a label print.
  std::int32_t LabelPrintMode = 0;

  // State of the last use ("TgUltima.dat").
  std::int64_t ExpExtension = 0;  // export file extension: 1 "csv", else "txt"
  // Work-folder settings (DirLavoro.DAT).
  // Zoom of the plan drawing and of its texts on the screen.
  double PreviewZoom = 1;
  double PreviewFontScale = 1;
  // Device offset of the plan being printed on its page.
  std::int64_t PlanPageOffsetY = 0;
  // Where windows open: 0 on the primary screen, 1 inside the main window,
  // 2 where they were left, 3 on the first or second screen, 4 next to the
  // main window's corner.
  int WindowPlacementMode = 0;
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
  bool ExpDecimalPoint = false;   // export: "Decimali con il punto"

  // The plan print in progress: its options (those of the print of all plans
  // or of a single plan), its counters and the place of the plans on the page.
};
TALVEM_UNIT_STATE(TgGlobalState, gGlobal);

// The longest length the parameters window takes, in internal units.
inline constexpr TDim kLongestParamLength = 2147483647;

// The system parameters file holds all of these; SetSystemParamsDefaults puts
// every field back to its value here, except Qty2Format and WeightFormat.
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

  // The rest of the system parameters file, in its order.
  bool ShowFieldHelp = true;            // "Visualizzare l'Help dei campi"
  std::string DefaultMaterial;          // material of new grid rows
  // 0 "Standard", 1 "Elaborata", 2 "Elaborata + " stock word, 3 "Automatica",
  // 4 "Combinata", 5 "A scelta"; the defaults give 2 in bar mode.
  std::int64_t SelectedOtzKind = 4;
  bool DefaultRotation = false;         // "Rotazione pezzi" of new order rows
  // "Aggiornare in modo automatico la lista dei materiali"
  bool AutoUpdateMaterials = true;
  bool GroupEqualPlansPrint = true;     // "Raggruppare i piani di tagli uguali nella stampa"
  std::int32_t PrintSheetOrientation = 1;  // 0 "Qualsiasi", 1 "Orizzontale", 2 "Verticale"
  bool GroupByPosition = false;         // equal plans also by the piece positions
  std::int64_t PlansPerSheet = 0;
  double ParamLine28 = 0.01;            // stored and reloaded only
  std::int64_t PlanFontSize = 7;
  // "Dare priorità ai piani di taglio uguali per pannello"
  bool EqualPlansPriority = false;
  // Cost analysis defaults.
  bool CostUseMaterial = true;
  bool CostUseMinimum = false;
  bool CostUseMarkup = false;
  bool CostUseCutPerM = false;
  bool CostUseCutFixed = false;
  bool CostAddCutArea = false;          // "+ area del taglio"
  bool CostUseCutCost = false;
  bool CostWasteAll = false;
  bool CostWasteEqual = false;
  std::string CostWastePct;             // the amounts as typed
  std::string CostCutFixed;
  std::string CostCutPerM;
  std::string CostMarkup1;
  std::string CostMinimum;
  std::int32_t PriceFormat = 24;        // format codes of prices, second quantities, weights
  std::int32_t Qty2Format = 10;         // (not reset with the other defaults)
  std::int32_t WeightFormat = 15;
  bool GroupByReference = false;        // equal plans also by the references
  bool BarcodeInReference = true;       // barcode numbers put into the order references
  // Order heading: "Titolo Commessa", "Data Commessa", "Nome Operatore", "Annotazioni".
  bool HeadOrderTitle = true;
  bool HeadOrderDate = true;
  bool HeadOperator = true;
  bool HeadNotes = true;
  bool PanelsNeededMode = false;        // "Calcolo pannelli occorrenti": stock unlimited
  bool CalcRollLength = false;
  std::int32_t CutPriority = 0;         // 0 none, 1 horizontal, 2 vertical
  bool PrintSizesOnSides = true;        // "Riportare le misure sui lati dei pezzi"
  // "Differenziare con colori diversi i materiali in modo automatico"
  bool AutoMaterialColours = true;
  bool StandardIfManyPieces = true;     // "Standard se sono molti pezzi"
  bool RemnantPriority = false;         // "Dare priorità ai resti rispetto agli sfridi"
  bool CostUseEdging = false;
  std::string CostEdgingPerM;
  // Highlights of printed and PDF plans.
  bool MarkRemnantsPdf = false;
  bool MarkPiecesPrint = false;
  bool MarkPiecesPdf = false;
  bool MarkColoursPrint = false;
  bool MarkColoursPdf = false;
  // The kind the user chose: 0 Standard .. 5 "A scelta"; 2 by default in bar mode.
  bool DrawVertical = false;            // "Disegno in Verticale"

  // Plan print options, for the print of all plans and of a single plan.
  bool PrintPieceSummary = true;        // "il riepilogo dei pezzi"
  bool PlanPrtBarcodeAll = false;       // "codice a barre"
  bool PlanPrtCodesAll = false;         // "codici"
  bool PlanPrtNotesAll = false;         // "note"
  bool PlanPrtRefsAll = true;           // "riferimenti"
  bool PlanPrtOnlyPlanAll = false;      // "solo il piano di taglio"
  bool PlanPrtSeparatorAll = true;      // "la linea separatrice"
  std::string CostOtherLines1;          // other-cost lines 1 to 10, "|"-closed
  // DXF output.
  bool DxfPanel = true;
  bool DxfPieces = false;
  bool DxfCutAxes = true;
  bool DxfCutEdges = false;
  bool DxfReferences = true;
  bool DxfMeasures = true;
  bool DxfLayers = true;
  bool DxfRemnants = false;
  bool DxfHatch = false;
  bool DxfAxesCorner = false;
  std::int32_t DxfTextSize = 0;         // below 0 a height, above 0 a percentage, 0 automatic
  bool GroupEqualPlansDxf = false;      // "raggruppare anche in DXF"
  bool MarginOnCarryBack = false;       // "Aggiungere il margine durante il Riporto"
  // "Invertire nella stampa le colonne Larghezza con Altezza"
  bool PrintSwapLH = false;
  double RemnantWeightPct = 0;          // "Peso in % dei Resti utilizzabili"
  bool CostUseVat = false;
  std::string CostVatPct;
  double ParamLine92 = 0;               // stored and reloaded only
  std::string CostOtherLines2;          // other-cost lines 11 to 24, "|"-closed
  bool CostWasteWholePanel = false;
  bool SummaryNewPage = true;           // ... "su una nuova pagina"
  bool QuoteVatIncluded = false;
  std::string CostMarkup2;
  TDim LastRemnantMinW = 0;
  TDim LastRemnantMinH = 0;
  std::int32_t PieceSizesShown = 0;     // 0 "con margini", 1 "senza margini", 2 "entrambi"
  bool SummaryCompact = true;           // piece summary "in formato sintetico"
  // Options of the printout of all plans and of a single plan.
  bool PlanPrtBarcodeOne = false;
  bool PlanPrtCodesOne = false;
  bool PlanPrtNotesOne = false;
  bool PlanPrtRefsOne = true;
  bool PlanPrtOnlyPlanOne = false;
  bool PlanPrtSeparatorOne = true;
  // Order headings of the printouts: "Annotazioni".
  std::int32_t SplitBigPieces = 0;      // 0 no, 1 with confirmation, 2 automatic
  TDim SplitOverlap = 0;
  // Summary: minimum of equal plans, multiple and its rounding; the current
  // values start from the defaults at every reading of the parameters.
  std::int32_t SumMinPlansDefault = 0;
  std::int32_t SumMultipleDefault = 0;
  std::int32_t SumRounding = 0;
  std::int32_t SumMinPlans = 0;
  std::int32_t SumMultiple = 0;
  bool TextPrintLandscape = false;      // printer orientation of the text print; not stored
  // Order heading: "Titolo Commessa", "Data Commessa", "Nome Operatore", "Annotazioni".
  // priority to equal plans: a finished plan is repeated on identical panels
};
TALVEM_UNIT_STATE(TgSysParamsState, gSysParams);

}  // namespace talvem
