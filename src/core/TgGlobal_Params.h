#pragma once
// Settings that every subsystem reads: the work mode and the system
// parameters. The settings files fill them at start-up; until they are read
// they hold the program's defaults.
#include <cstdint>
#include <string>

#include "core/TgGlobal_Types.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgGlobalState {
  bool LinearMode = false;  // bar mode
  bool PanelMode = true;    // always the negation of LinearMode

  // Scale of the lengths: until a parameter file sets the decimals, 0
  // decimals, one internal unit per unit of measure, format code 0.
  std::int64_t Decimals = 0;
  std::int64_t UnitsFactor = 1;
  std::int64_t DimFormat = 0;

  // The stock words as shown (singular, plural); empty until they are set.
  std::string PanelWord;
  std::string PanelWordPlural;
};
TALVEM_UNIT_STATE(TgGlobalState, gGlobal);

struct TgSysParamsState {
  TDim StockTrimRight = 0;              // "dx"; in bar mode the tail trim
  TDim StockTrimBottom = 0;             // "sotto"
  TDim Kerf = 5;                        // "Spessore"
  TDim MaxCutHeight = 0;                // 0 = no limit
  TDim MaxCutWidth = 0;                 // 0 = no limit
  std::int64_t DescMaxChars = 12;       // characters of a reference on plans and labels
  double Coverage = 96;                 // "Copertura ottimale del pannello in %"
  double MaxMinutes = 300;              // maximum optimisation time
  double MaxTrials = 3000;
  bool FixMaxTrials = false;            // "Fissare il massimo numero di prove"
  bool RandomPieceOrder = true;         // "Ordinamento casuale dei pezzi da produrre"
  bool RandomPanelUse = true;           // "Utilizzo casuale dei pannelli disponibili"
  bool EdgeBanding = true;              // "Gestire il calcolo della bordatura dei pezzi"
  TDim StockTrimLeft = 0;               // "sx"; in bar mode the head trim
  TDim StockTrimTop = 0;                // "sopra"
  bool RotatedOriginalSizes = false;    // "Indicare Larghezza e Altezza originali nei pezzi ruotati"
  bool SimpleParams = true;             // "Utilizza parametri Semplici"
  std::int32_t CoverageLevel = 1;       // 0 "Minima", 1 "Media", 2 "Massima"
  bool UseRolls = false;                // stock used as rolls
  bool TolEnabled = false;              // "Gestire la tolleranza produttiva in %"
  std::int64_t TolPercent = 0;
  bool TolProduceMin = false;           // "produrre il minimo necessario"
  // "Ridurre il programma ad icona durante l'elaborazione"
  bool MinimiseWhileRunning = false;
  // priority to equal plans: a finished plan is repeated on identical panels
  bool EqualPlansPriority = false;
  std::int32_t CutPriority = 0;         // cut direction first: 0 none, 1 horizontal, 2 vertical (panel mode)
  std::string PanelWordUserSg;          // the user's own word for a stock item
  std::string PanelWordUserPl;          // and its plural
};
TALVEM_UNIT_STATE(TgSysParamsState, gSysParams);

}  // namespace talvem
