#pragma once
// The optimisation driver. A request (RunOtzRequest) checks the user's right
// and the two input grids, runs the kind asked for over the order, one
// material after another when the order mixes them, and then performs the
// after-run steps that the settings ask for (totals, exports, the history
// copy of the plan, the remaining panels back into the materials table, the
// PDF of all plans).
//
// A kind runs as one pass, or, for "Combinata" (and "Automatica" in bar
// mode), as up to six strategies of which the best is kept. A pass is a loop
// of iterations: the engines' lists are built anew from the grids, one engine
// produces a solution, a solution that produces every piece is scored, and
// the best is kept in a temporary solution file until the pass ends by one of
// its stop rules.
//
// The driver is plain C++ over the grid models of the main form (gMainGrids).
// What it asks of the window and of the services above it goes through
// OtzWindowHooks, which the window installs; the default hooks change nothing
// visible, so the driver also runs headless.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/TgGlobal_Types.h"
#include "core/TgListe.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

// What the driver asks of the main window and of the services above it, in
// the order a request meets them. Every function has a default that changes
// nothing visible.
class OtzWindowHooks {
 public:
  virtual ~OtzWindowHooks() = default;

  // ---- Access control (module rights and login): by default those of the
  // settings' access control.
  virtual bool CheckModuleAccess(int module, bool editing, bool showMessage);
  virtual bool AccessLogin(bool pause);

  // ---- Before the run
  // The menu item "Ricerca Pannelli disponibili" is visible; the stock grid
  // filled from the materials table (by default the grids' own fill); false
  // when the question of a changed stock list was answered Annulla.
  virtual bool StockSearchAvailable() { return false; }
  virtual bool FillStockFromMaterials();
  // The footers of the two grids (and the order totals of the run) after
  // their rows changed (by default the grids' own refresh).
  virtual void RefreshGridTotals();
  // The stock words of a parameter set just read.
  virtual void ApplyCustomPanelWords() {}
  // Colours of the order's materials (when that option is on).
  virtual void AutoColourMaterials() {}
  // The caption of the results label kept as the previous result's text.
  virtual void KeepPreviousResultText() {}
  // The "Dati" tab made active when it is visible.
  virtual void ShowDataTab() {}

  // ---- During the run
  // Stop and the commands that could start a second run.
  virtual void SetOtzControlsEnabled(bool /*enabled*/) {}
  virtual void EnableMainMenus(bool /*enabled*/) {}
  virtual void EnableResultCommands(bool /*enabled*/) {}
  virtual void ShowCutParamsStatus() {}
  virtual void MinimiseMainWindow() {}
  virtual void RestoreMainWindow() {}
  // The list of improvements (gOtzDriver.Improvements) changed.
  virtual void ImprovementsChanged() {}

  // ---- End of the run
  // The solution in the lists into the result tabs, the first plan drawn.
  virtual void ShowOtzResults() {}
  // Item of the result views ("Pezzi NON Prodotti" is 3).
  virtual void SelectResultView(int /*item*/) {}
  // The Totali figures, with "Non considerare l'ultimo pannello" as checked.
  virtual void ShowOtzTotals() {}
  // The main page control: the current tab, the "Help" tab, a tab back.
  virtual int CurrentMainTab() { return 0; }
  virtual void ShowHelpTab() {}
  virtual void SetCurrentMainTab(int /*tab*/) {}
  // Closes the main window (a failed login, or a close that waited for the
  // request).
  virtual void CloseMainWindow() {}
  // The whole window out of use (grids, tool bars, menus and their keys)
  // while the program is paused, and back as it was.
  virtual void LockMainWindow(bool /*locked*/) {}

  // ---- After the run
  // "Raggruppa" of the result table.
  virtual bool GroupRowsChecked() { return false; }
  virtual void SetGroupRowsChecked(bool /*checked*/) {}
  // The files of the run: each false when a file was not written (its
  // writer has named it).
  // Every result view and the summary exported as text.
  virtual bool ExportAllResults() { return true; }
  // The bar-saw tool button is visible and enabled; its files written.
  virtual bool BarSawExportAvailable() { return false; }
  virtual bool ExportXSmartFromResults(bool /*batch*/) { return true; }
  // The drawing check boxes into the drawing flags kept with a plan.
  virtual void StoreDrawingOptions() {}
  // The remaining panels written back into the materials table.
  virtual bool UpdateRemnantsInMaterialsTable() { return true; }
  // The PDF of the plans.
  virtual bool ExportPlansToPdf(bool /*allPlans*/, bool /*materialFilter*/, bool /*automatic*/) { return true; }

  // ---- Labels of the results
  // The plan table (StringGrid_TgRis) filled with a view: 0 usable offcuts,
  // 1 "Pezzi Prodotti", 4 "Sfridi" (its first view captioned for single
  // panels).
  virtual void ShowPlanTableView(int /*item*/) {}
  // The label window on the rows of the grid.
  virtual void ShowLabelPrinting(GridData& /*grid*/, bool /*fromResults*/) {}
};

// One engine call: kind 0 the Standard engine, any other the Elaborata
// engine with the trial budget given.
using OtzEngineCall = std::function<void(std::int64_t kind, double trialLimit)>;

struct TgOtzDriverState {
  // ---- The request
  std::int32_t OtzRunLevel = 0;     // coverage level of this run
  bool OtzQuickRun = false;         // a "Rapida" run
  bool OtzDataCheckFailed = false;  // the grid check failed and the user went on
  // The input check of a pass refused the lists (or the user declined to go
  // on), and whether any engine had run in the run before: a run refused
  // before any engine ran tried nothing.
  bool OtzInputRefused = false;
  bool OtzEngineRan = false;
  // The run's clock starts when its first engine starts (StartRunClock): a
  // question asked before that, however long it stays open, counts neither
  // in the time the run took nor against its time limit.
  bool RunClockStarted = false;
  double RunClockStart = 0;  // RunClockDays() at that start
  // The order rows of the last request that made no piece though they ask
  // for some: a quantity or size that did not read, no quantity on a row of
  // a piece, a size of zero or less (CollectUnreadableOrderRows). Their
  // cells as typed are listed with the pieces not produced.
  std::vector<std::vector<std::string>> UnreadableOrderRows;
  // A file that the settings ask of the last request after its run could
  // not be written: the history plan, an export, the bar-saw files, the
  // materials table written back or the PDF (the writer named the file).
  bool OutputNotWritten = false;
  double OtzPanelsNeeded = 0;       // stock items the order needs, from the availability
  std::string MatParamsFile;        // parameter set of the order's first material
  // The last request did not run: the material's parameter set was refused.
  bool MatParamsRefused = false;

  // ---- Kinds and strategies
  std::int64_t OtzStrategy = 0;  // the strategy running (1 to 6) in a combined run, else 0
  std::int32_t RunKindAtStart = 0;
  std::int32_t RunLevelAtStart = 0;
  bool OtzSeveralMaterials = false;
  bool StockMaterialRepeated = false;  // the last StockHasRepeatedMaterial
  // Pass score and efficiency (100 - waste %, in ten-thousandths) of each
  // strategy of the last combined run (index 1 to 6; 0 when it did not run),
  // and the strategy kept.
  std::array<std::int64_t, 7> StrategyScore{};
  std::array<std::int64_t, 7> StrategyEfficiency{};
  std::int64_t BestStrategy = 0;
  // What RunOtzStrategies hands each of its strategies.
  std::string StrategyMaterial;
  bool StrategyFreeAll = true;

  // "Slz_" and the time of day, this computer and this process: the base of
  // this program run's temporary solution files, so that two copies of the
  // program keep theirs apart, and those of a copy gone are known as such.
  std::string SessionTag;
  // The improvements of the run, shown in the window's list ComboBox_Opt and
  // stored with the plan.
  std::vector<std::string> Improvements;

  // ---- Stop and close
  bool RequestRunning = false;
  // A stop or a close asked during the request. The engines clear
  // StopRequested when they start, so a stop that came between two engine
  // calls would be lost; this one is tested by every loop of the run and
  // holds until the next request.
  bool StopPending = false;
  // The main window waits to close until the request has ended.
  bool ClosePending = false;
  // The automatic test repeats requests until Stop: the run controls stay
  // off and Stop on also between its rounds, and a round's notice goes to the
  // error log, since a box would hold the test until someone answers it.
  bool AutoTestRunning = false;
  // The program is paused: nothing of it is used until someone logs in.
  bool Paused = false;
  // The tab of the main window shown when the pause began.
  int PausedTab = 0;

  // ---- Seams: the engine call (empty: the real engines) and the window.
  OtzEngineCall Engine;
  OtzWindowHooks* Hooks = nullptr;
};
TALVEM_UNIT_STATE(TgOtzDriverState, gOtzDriver);

// The window's hooks (not owned; nullptr goes back to the defaults).
void SetOtzWindowHooks(OtzWindowHooks* hooks);
OtzWindowHooks& OtzHooks();

// ---- The request

// The one entry of every optimisation: "Ottimizza", the kind items, "Scelta",
// "Rapida" (quick, kind 2 in bar mode and 0 in panel mode), the unattended
// optimise-at-start and the automatic test.
void RunOtzRequest(bool quick, std::int64_t kind);
// With "Leggere i parametri del materiale ad ogni ottimizzazione" on, a run
// takes the parameter set of the order's first material: whether it may. A
// material without a set of its own runs on the parameters in force; a set
// that does not read whole, or holds a value outside the limits of the
// parameters window, is named with its line (to a person with the way to
// mend it, to the log of a job nobody watches) and no run starts on it.
bool MaterialParamSetUsable();
// The solution held placed a piece on some stock. Only such a solution has
// result tabs and print and PDF commands, and only a run that leaves one
// writes the files of a run (its PDF, the history copy, the exports...),
// whether a person started it or it runs unattended: a run that produced
// nothing leaves those of the last run as they were.
bool SolutionPlacedPieces();
// When "Ricerca Pannelli disponibili" is available and the stock grid's first
// two rows are empty, the stock grid is filled from the materials table;
// false when the stock's save question stopped it.
bool FillEmptyStockForRun();
// The Stop command, and the close of the main window (closing): the run ends
// with its best solution and the after-run steps; then a pending close
// closes the window.
void RequestOtzStop(bool closing);
// A stop of any kind is asked: the stop flag of the engines or a pending one.
bool OtzStopAsked();
// Between two stages of a request (the lists and grids whole): the window's
// events are handled when they are due, so Stop and repaints answer during
// the long steps around the engines too. Nothing outside a request: the same
// steps also serve commands that must not be re-entered.
void PumpEventsBetweenStages();

// ---- Kinds and strategies

// The run of a request; false only when the kind dialog was cancelled.
bool RunOtzPerMaterial();
// One run of RunOtzKind for one material (empty: the whole order), as one
// pass or as strategies.
void RunOtzStrategies(const std::string& material);
// One strategy (1 to 6) as the sequence-th of a combined run.
void RunOtzStrategy(std::int64_t strategy, std::int64_t sequence);
// Coverage and MaxTrials of the quick settings for CoverageLevel.
void ApplyQuickSettings();
// The strategies of a combined run in the order they run, by mode.
const std::array<std::int64_t, 6>& GetStrategyOrder();
// How many strategies a combined run of the kind tries, by mode, simple
// parameters and level.
std::int64_t GetStrategyCount(std::int64_t kind);
std::string GetStrategyTag(std::int64_t strategy);
// " Min", " Med" or " Max" with the simple parameters, else empty.
std::string GetLevelSuffix();
// Tag and level suffix, followed by a blank when not empty.
std::string GetStrategyLabel(std::int64_t strategy);
std::string GetStrategyTempSolutionPath(std::int64_t strategy);
// The name of the temporary solution files of a run begins so.
inline constexpr const char* kTempSolutionPrefix = "Slz_";
// "Slz_" + Round(time of day x 9999999) + "." + computer + "." + process,
// made at start-up (and by the first run that finds none).
void MakeSessionTag();
const std::string& GetSessionTag();
// The six strategy files and the pass file, when they exist; and those that
// runs of copies of this computer that are gone (killed) left.
void DeleteTempSolutionFiles();
bool OrderHasSeveralMaterials();
bool StockHasRepeatedMaterial(const std::string& material);

// Per-material accumulation: the list's plans follow those already
// accumulated (plan keys moved on by offset) and the list goes in front.
void AppendMaterialList(TPlanNode*& accumulated, TPlanNode*& list, std::int64_t offset);
std::int64_t MaxPlanKeyOf(const TPlanNode* list);

// ---- Iterations, score and stop rules

// One pass; returns the best score (0 when no iteration was stored).
std::int64_t RunOtzIterations(const std::string& material, bool freeAll);
// The score of the solution in the lists, about a percentage.
double ScoreSolution(bool excludeLast);

struct TSolutionTotals {
  std::int64_t UsedArea = 0;
  std::int64_t RemnantArea = 0;
  std::int64_t ScrapArea = 0;
  std::int64_t PieceArea = 0;  // in display mode only
  std::int64_t CutArea = 0;
  std::int64_t TrimArea = 0;   // the stock trims of the plans: used area less net area
  std::int64_t PlanCount = 0;
  double LastPlanRating = 0;   // in scoring mode only
  // In display mode, what the figures leave out of the plans shown: the
  // plans (excludeLast), or the last offcuts taken for stock not used.
  std::int64_t PlansLeftOut = 0;
  std::int64_t RemnantsLeftOut = 0;
};
// Sums over the cutting plans; with excludeLast the newest plan of each
// material is left out (and rated).
TSolutionTotals ComputeSolutionTotals(bool excludeLast, bool display);
// value := part / whole x 100 rounded to two decimals in place; the text is
// that value and "%".
std::string ComputePercentText(double& value, std::int64_t part, std::int64_t whole);

// The random flags of the Standard engine for a stage of a pass (1 to 5):
// each stage adds one, stage 5 draws them.
void SetStandardFlags(std::int64_t stage);
// Remnants, scrap and cuts in % of the used stock.
double ComputeWastePct();
// With cut priority in panel mode: the pieces of one strip have one height
// (horizontal priority) or one width.
bool StripsConsistent();
void SetIterationBound(std::int64_t bound);
// 2 (every panel size searched) when the material has several stock rows.
std::int64_t DecideElaborataKind(const std::string& material);
std::string GetRunTempSolutionPath();
void AddImprovementItem(const std::string& text);
// The engine of the kind, or the seam when one is set.
void RunOtzEngine(std::int64_t kind, double trialLimit);
// Before every engine call: the first of the run starts the run's clock
// (RunStartTime := now).
void StartRunClock();
// When the run's clock started, or now when no engine has run yet.
double RunClockStartTime();

// ---- Run controls, end of run and lock

void SetOtzControlsEnabled(bool enabled);
void EnableMainMenus(bool enabled);
// The end of every run: results shown, beep, lock, unproduced pieces.
void FinishOtzRun();
// "Metti in Pausa" (and the lock after a run): the window locked and the
// pause logged, then ResumeFromPause.
void LockProgram();
// The login of a pause until someone logs in (the window back as it was,
// true) or the program closes: a login given up offers the unsaved work for
// saving, and closes the program once answered; "Annulla" asks the login
// again. The window stays locked while it closes.
bool ResumeFromPause();
// "Singola etichetta relativa alla riga attiva".
void PrintActiveResultRowLabel();
// The item kinds (1 piece, 2 usable offcut, 3 scrap) whose label a click on
// the drawing prints.
bool LabelKindEnabled(std::int64_t kind);
// A release on the plan drawing in label mode: the item under the point, when
// its kind prints, gets its view in the plan table, its row made current and
// its label printed.
void LabelPlanItemAt(std::int64_t x, std::int64_t y);

}  // namespace talvem
