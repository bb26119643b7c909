#pragma once
// Cutting-plan files: a plan is saved as three files with one base name, the
// solution (".pdt" / ".Ldt"), the stock grid (".pdp" / ".Ldp") and the order
// grid (".pdo" / ".Ldo"); a bare name lies in the archive folder. Here are
// the plan commands of the main window (new, open, open from the history,
// save, save under a name), the question before unsaved work is replaced,
// the "Ultimo" plan written at close and the "PT_" history copy written after
// a run, the opening of several orders at once, and the showing of a solution
// after it was opened or computed.
//
// The file choice is the shared one of the list files (gPgmFilesHooks); the
// result views, the "Tagli" tab and the window come through the hooks below,
// so the commands run without windows. An unset hook is skipped.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/TgLibrer_OwnFiles.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgPlanFilesHooks {
  // --- Result views and totals
  // The Totali figures of the solution (with "Non considerare l'ultimo
  // pannello" as checked) and the result views filled again.
  std::function<void()> ShowResults;
  // The "Tagli" view and the "Totali" view chosen from LastPlanView and
  // LastResultView (each modulo its item count).
  std::function<void()> SelectResultViews;
  // The results header texts.
  std::function<void()> ShowResultHeaders;
  // The previous-result text: the current results caption kept as it
  // (clear false), or emptied (clear true); its label refreshed.
  std::function<void(bool clear)> SetPreviousResultText;

  // --- The "Tagli" tab
  std::function<void()> FillResultMaterialFilter;
  std::function<void(bool force, std::int64_t index)> ShowCutPlanByIndex;
  // The plan drawing back to 100 %.
  std::function<void()> ResetPlanZoom;
  // The list of improvements (the kind list of the results) to OtzKindList
  // before a save, and back from it after an open.
  std::function<void()> StoreImprovementList;
  std::function<void()> LoadImprovementList;

  // --- The window
  std::function<void(bool enabled)> EnableResultCommands;
  // Makes the "Tagli" tab active when it is visible; false when it is hidden.
  std::function<bool()> ActivateCutsTab;
  // The "Dati" tab made active when visible.
  std::function<void()> ActivateDataTab;
  std::function<void()> ApplyMainFormTexts;
  std::function<void()> ShowCutParamsStatus;
  std::function<void()> UpdateMenusFromSettings;
  // The six drawing check boxes ("Foto", "Colori", "Pezzi", "Resti",
  // "Scritte", "Tagli") to the drawing flags of gGlinou, and back.
  std::function<void()> StoreDrawingOptions;
  std::function<void()> RestoreDrawingOptions;
  // "Commesse di lavorazione...": several existing order files, in the order
  // chosen; empty when cancelled. The filter is in the program's form.
  std::function<std::vector<std::string>(const std::string& title, const std::string& filter,
                                         const std::string& folder)>
      ChooseSeveralFiles;
};
TALVEM_UNIT_STATE(TgPlanFilesHooks, gPlanFilesHooks);

struct TgPlanFilesState {
  // The stock-item words in force; the user's words (gSysParams) replace
  // them when they differ.
  std::string PanelWordSavedSg;
  std::string PanelWordSavedPl;
  // The plan file this run of the program opened or saved last. Any other
  // current name (the sample one of a new installation, one the last run
  // left) may hold another job: its "Salva" asks for the name.
  std::string SessionPlanFile;
  // The stock and order grids the solution in memory was made from (a run)
  // or read with (a plan), kept apart; none without a solution.
  bool SolutionGridsKept = false;
  GridData SolutionStock;
  GridData SolutionOrder;
};
TALVEM_UNIT_STATE(TgPlanFilesState, gPlanFiles);

inline constexpr const char* kLastPlanBaseName = kLastJobPlanName;
inline constexpr const char* kHistoryPlanPrefix = "PT_";

// --- Saving. Each is true when every file was written. The three files of a
// plan are written as one: each to a temporary file, put in place only when
// all three are written. A save that fails has shown its error and leaves the
// plan's files on disk as they were, no new file behind and the change flags
// set.

// The three files of the plan under the base name, which becomes the current
// plan (first among the recent ones) and names the current stock list and
// order. Nothing for a blank name. When another copy of the program has
// written any of the three since this one read or wrote them, the user is
// asked first: replace them, keep them (the plan on disk is opened again,
// the changes made here dropped; true; when that plan cannot be read, the
// changes stay, still unsaved, and the result is false), or save nothing
// (false).
bool SaveCutPlan(const FilePath& baseName);
// "Salva": under the current plan's name when this run opened or saved that
// file, else as "Salva con Nome" with that name proposed.
bool SaveCurrentCutPlan();
// Saves the plan under the name given; when it cannot be written, the plan
// keeps the name, caption and change flags it had.
bool SaveCutPlanUnderName(const FilePath& baseName);
// "Salva con Nome": a cancelled choice or a refused overwrite saves nothing.
bool SaveCutPlanAs();
// The quote saved by the costs window, with its plan: as "Salva" when the
// stock and order grids still hold the rows the solution was made from;
// otherwise the solution and its quote are written with those grids, so that
// the plan on disk never holds grids its solution was not made from, the
// grids on screen keep their changes unsaved, and the user is told so.
bool SaveQuoteWithCutPlan();
// The grids of the solution: kept after a run and when a plan is read,
// forgotten with the solution by a new plan.
void KeepSolutionGrids();
// True when there is no solution, or when the grids' rows are still those
// the solution was made from.
bool GridsMatchSolution();
// At close, with "Salvare i dati all'uscita del programma": the plan as
// "Ultimo" in the archive folder. False when the setting is off.
bool SaveLastPlanOnExit();
// After a run: a copy as "PT_" and a time stamp in the history folder; when
// a plan of that name is there already (a run ended in the same second) the
// copy takes the first free name with " (2)", " (3)" ... after it. The
// current plan, the recent plans and the change flags stay as they were.
bool SaveHistoryPlan();

// --- Before the plan is replaced

// With unsaved changes in the stock, the order or the solution, asks whether
// to save the plan. True when the command may go ahead: "No" (the three
// flags are cleared) or "Si" and every file was written. "Si" without a
// complete save (choice cancelled, a write failed) and a closed question keep
// the changes, and the command must stop.
bool AskSaveCutPlan();

// --- Opening

// Opens the plan: its solution replaces the lists, its two grid files the
// grids (missing grid files leave the grids empty). A solution file that
// cannot be read is reported and nothing is replaced. False when the plan
// was not opened (also when the save question stopped it).
bool LoadCutPlan(const FilePath& fileName);
// "Piano di Taglio da caricare" in the folder; false when nothing was opened.
bool ChooseAndLoadCutPlan(const std::string& folder);
bool OpenCutPlanFromArchive();
bool OpenCutPlanFromHistory();
// One of "Recenti ...": the plan named by the item (0 to 11).
bool OpenRecentCutPlan(int item);

// "Nuovo": an empty plan with the saved default parameters of the mode.
// False when the save question stopped it.
bool NewCutPlan();

// "Apri e carica più commesse": the first file replaces the order (with its
// order data), the others are appended. False when nothing was chosen.
bool OpenSeveralOrders();

// The solution in the window, after a run or an open.
void ShowOtzResults();

// The user's stock-item words, when they changed, become the words in force.
void ApplyCustomPanelWords();

void StoreDrawingOptions();
void RestoreDrawingOptions();

}  // namespace talvem
