#pragma once
// The summary of a solution: one row per cutting plan (or per group of equal
// plans) with its stock, pieces, scraps and remnants as measure lists, and,
// when the production tolerance is managed, the order recount that decides
// how many copies of each group are produced and what that gives for every
// order piece. The window (ui/TgStRiepUi) holds the two tables and the
// options; everything here works on plain grids.
#include <bitset>
#include <cstdint>
#include <string>

#include "exchange/TgExpTot.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

// Columns of the summary table.
inline constexpr int kSumColNum = 0;
inline constexpr int kSumColMaterial = 1;
inline constexpr int kSumColCount = 2;
inline constexpr int kSumColSize = 3;
inline constexpr int kSumColDesc = 4;
inline constexpr int kSumColPieces = 5;
inline constexpr int kSumColScraps = 6;
inline constexpr int kSumColRemnants = 7;
inline constexpr int kSumColPr = 8;
inline constexpr int kSumColText = 9;
inline constexpr int kSumColTags = 10;
inline constexpr int kSumColInitial = 11;  // only with the production tolerance

// Columns of the order table.
inline constexpr int kOrdColCode = 0;
inline constexpr int kOrdColRef = 1;
inline constexpr int kOrdColMaterial = 2;
inline constexpr int kOrdColInitial = 3;
inline constexpr int kOrdColTolerance = 4;
inline constexpr int kOrdColRemoved = 5;
inline constexpr int kOrdColProduced = 6;
inline constexpr int kOrdColDiff = 7;
inline constexpr int kOrdColPercent = 8;
inline constexpr int kOrdColNotes = 9;
inline constexpr int kOrdColFirstSize = 10;

// The options of the table, one set per mode.
struct TSummaryOptions {
  bool MergePieces = true;    // "Unisci misure": "Pezzi"
  bool MergeScraps = false;   // "Scarti"
  bool MergeRemnants = false; // "Resti"
  bool KeepOrder = false;     // "Mantenere lo stesso ordine del disegno"
  bool GroupPiecesOnly = false;
  bool ShowDesc = false;
  bool SortPiecesAsc = true;
  bool SortDiff = true;
  bool SortNum = true;
  bool AutoGroup = false;
  int PanelSizes = 0;  // 0 with trims, 1 as given, 2 both
  int PieceSizes = 0;  // 0 as given, 1 finished, 2 both
  int Separator = 0;   // 0 "+", 1 "|", 2 "-"

  bool AnyMerge() const { return MergePieces || MergeScraps || MergeRemnants; }
  // The drawing-order box shows only while no measure is merged.
  bool KeepOrderVisible() const { return !AnyMerge(); }
};

// The controls of the tab "Commessa".
struct TRecountOptions {
  int MinPlans = 0;
  std::string ExtraPlans;  // plan numbers separated by blanks
  std::int64_t ExtraCount = 1;
  bool Multiplier = false; // "Moltiplicatore"; otherwise "Multiplo"
  int Multiple = 0;
  int Rounding = 0;        // 0 normal, 1 up, 2 down
};

// The texts of the tab "Totali" (empty for 0).
struct TSummaryPlanTotals {
  std::string InitIncl, InitExcl, InitTot;
  std::string FinIncl, FinExcl, FinTot;
  std::string DiffIncl, DiffExcl, DiffTot;
  std::string Project, ProjectDiff, ProjectPercent;
};
struct TSummaryOrderTotals {
  std::string Initial, Total, Produced, Removed, Diff, Percent;
};

struct TgStRiepState {
  TSummaryOptions Options;
  TRecountOptions Recount;
  bool Grouping = false;  // rows of equal plans are grouped
  // The last recount's minimum, extra count and extra plans text.
  std::int64_t LastMinPlans = -33;
  std::int64_t LastExtraCount = -33;
  std::string LastExtraPlans;
  TSummaryPlanTotals PlanTotals;
  TSummaryOrderTotals OrderTotals;
};
TALVEM_UNIT_STATE(TgStRiepState, gStRiep);

// The option set of the current mode from the session settings, and back.
TSummaryOptions LoadSummaryOptions();
void StoreSummaryOptions(const TSummaryOptions& options);
// The minimum, multiple and rounding of the recount from the settings.
void LoadRecountSettings(TRecountOptions& recount);

// Headers and column count of the two tables (the measure columns go).
void SetupSummaryGrid(GridData& grid);
void SetupOrderGrid(GridData& grid);
// The first merged-measure column.
int FirstSummaryMeasureCol();
// The last row with a text in col (0 when none).
int LastSummaryRowWith(const GridData& grid, int col);

// Fills the summary table from the plan lists; messages only with the flag.
// The wait window has Stop: when it is pressed the table and the summary's
// state stay as they were and the result is false.
bool BuildPlanSummary(GridData& grid, bool messages);
// Counts equal measures of one cell and writes the counts into the measure columns.
void MergeSummaryMeasures(GridData& grid, int col, int row);
void GroupEqualSummaryRows(GridData& grid, bool messages);
void RenumberSummaryRows(GridData& grid, bool keepStars);
void ComputeSummaryPlanTotals(const GridData& grid);

// The order recount (with skipUnchanged nothing when the minimum, the extra
// count and the extra plans are those of the last run).
void AddPlanPieces(GridData& summary, const std::string& tags, std::int64_t factor);
void FillSummaryOrderGrid(GridData& summary, GridData& order, bool skipUnchanged);
void ComputeSummaryOrderTotals(const GridData& order);
// The order rows still missing pieces, in the order input's layout, into
// scratch; false (and the error) when there is none. lastRow is the last
// scratch row to copy.
bool CopyNegativeOrderRows(const GridData& order, GridData& scratch, int& lastRow);
void DeleteExcludedPlans(GridData& summary);

// ---- Printing and drawing

// The final notes of the summary print: "(" + the scraps header + ")" with
// every row's scraps, "[" + the remnants header + "]" with every row's
// remnants, and the title; one "|"-closed field a line.
std::string BuildSummaryPrintNotes(const GridData& summary, const std::string& title);
// The column sets of the two prints (alignment switch on).
struct TSummaryPrintColumns {
  std::bitset<256> left, right, centred;
};
TSummaryPrintColumns SummaryPrintColumns();
TSummaryPrintColumns OrderPrintColumns();

// How a cell of the two tables is drawn: background, text colour and
// alignment; (foundCol, foundRow) the cell of the last search (-1 none).
struct TSummaryCellLook {
  std::uint32_t Background = 0xFFFFFF;
  std::uint32_t Text = 0;
  bool Centre = false;
  bool Right = false;
};
TSummaryCellLook SummaryCellLook(const GridData& grid, int col, int row, int foundCol, int foundRow);
TSummaryCellLook OrderCellLook(const GridData& grid, int col, int row, int foundCol, int foundRow);

// The key of the stored column widths of the summary table, "_L" in bar mode.
std::string SummaryWidthsKey();

// ---- Export

// The export layout of the summary (slot 2 of the export layouts).
inline constexpr int kSummaryExportSlot = 2;
// The summary rows 0 .. the last with a summary text (at most 999 columns).
GridData CopySummaryForExport(const GridData& summary);
// The job of the stored layout and options: "Riepilogo Piano di Taglio." +
// the export extension in ExportFolder.
TTextExportJob MakeSummaryExportJob(const GridData& summary);
// The summary with the stored options written with the stored layout, no
// window: what "Esporta tutti i Risultati" writes. False when it was not
// written (Stop pressed while the summary was made: no file at all).
bool ExportPlanSummaryFile();

}  // namespace talvem
