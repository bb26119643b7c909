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
  bool OpenPdfAfterCreate = false;     // "Visualizzare i documenti in Pdf dopo la loro creazione"
  bool UseWindowsFileDialogs = false;  // the system's file dialogs instead of the program's own chooser

  // State of the last use ("TgUltima.dat").
  std::int64_t ExpExtension = 0;  // export file extension: 1 "csv", else "txt"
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

  // Order headings of the printouts: "Annotazioni".
  bool HeadNotes = true;
};
TALVEM_UNIT_STATE(TgSysParamsState, gSysParams);

}  // namespace talvem
