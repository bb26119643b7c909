#pragma once
// The commands of the "Ottimizza" and "Piano di taglio" menus and of the
// "Totali" tab that decide something themselves: the kind each run command
// asks for, the mirroring and cut numbering of the plans, and the return of
// a result view into the input grids (remaining panels into the stock, pieces
// not produced into the order). Plain logic over gMainGrids and the result
// model (gResultViews); the window redraws afterwards.
#include <cstdint>
#include <functional>

#include "platform/base/UnitState.h"

namespace talvem {

struct TgCmdOtzState {
  // The remaining panels were just returned into the stock grid, so
  // "Carica e Salva" goes on to save the stock list.
  bool RemainingPanelsReturned = false;
  // The request of the run commands; empty: RunOtzRequest.
  std::function<void(bool quick, std::int64_t kind)> RunRequest;
};
TALVEM_UNIT_STATE(TgCmdOtzState, gCmdOtz);

// --- Runs

// The kinds of the "Ottimizza" menu.
inline constexpr std::int64_t kOtzKindStandard = 0;
inline constexpr std::int64_t kOtzKindElaborata = 1;
inline constexpr std::int64_t kOtzKindElaborataPlus = 2;
inline constexpr std::int64_t kOtzKindAutomatica = 3;
inline constexpr std::int64_t kOtzKindCombinata = 4;
inline constexpr std::int64_t kOtzKindChoice = 5;

void RunOtzCommand(bool quick, std::int64_t kind);
// "Ottimizza": the kind chosen last (SelectedOtzKind), not quick.
void RunSelectedOtz();
// "Rapida": quick, Elaborata over the stock sizes in bar mode, Standard in panel mode.
std::int64_t QuickOtzKind();
void RunQuickOtz();

// --- Plans

// A solution is on show: at least one cutting plan.
bool ResultExists();
// "Capovolgi ...": the shown plan or every plan mirrored top to bottom or
// left to right. The caller draws the shown plan again.
void FlipPlans(bool allPlans, bool topToBottom);
// "Crea il Progressivo ...": the cuts of every plan or of the shown plan
// joined and numbered again. The caller draws the shown plan again.
void SequenceCuts(bool allPlans);

// --- Results back into the input grids

// "Riporta le rimanenze in tabella" on the view shown in StringGrid_RisTot
// (gResultViews): the pieces not produced into the order grid, or, on the
// remaining panels and once the user agrees to what the question says the
// view will carry (all of them, only the uncut stock, or only the offcuts),
// the remaining panels listed in place of the stock grid's rows, each at the
// size that can be measured on it (RemainingPanelsToCarryBack); with a
// material chosen under " Visualizza/Stampa ", in place of that material's
// rows only, the question naming it. A grid with unsaved changes asks its
// save question first, as every list replaced does; Annulla, or a save that
// did not happen, replaces nothing. True when the remaining panels were
// returned.
bool ReturnResultViewToInput();
// "Carica e Salva i P. rimanenti": the same, then the stock list saved when
// the remaining panels came back. True when it was saved.
bool ReturnRemainingPanelsAndSave();

}  // namespace talvem
