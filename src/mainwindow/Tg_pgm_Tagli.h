#pragma once
// The "Tagli" tab without its widgets: which plan is shown and what that
// enables, the test of equal plans and the moves to the next or previous
// different one, the drawing of one plan (screen, printer, PDF page or DXF),
// the loop that outputs all plans with equal ones grouped, the material
// filter list of the results and the pieces of the shown plan for the
// clipboard.
//
// Plans are numbered 1 .. PlanCount in the order they were made; plan i is
// node PlanCount - i + 1 of UsedPanelList, which holds the newest first.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/TgListe.h"
#include "mainwindow/Tg_pgm_Output.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

// The table of the tab as the result views fill it (all plans or only the
// shown one, one of the six views, grouped or not); installed by the unit of
// the result views. Without it the table is left as it is.
using FillPlanTableFn = std::function<void(GridData& grid, TPlanNode* list, bool allPlans, std::int64_t view,
                                           bool cutsView, bool group, bool view2, bool pieceView)>;

struct TgTagliState {
  // How often the tab has been shown, counted up to 3: nothing is drawn
  // before it has been shown once.
  std::int64_t TagliShowCount = 0;
  // The visible area of the drawing in pixels, as the window last measured it.
  std::int64_t ViewWidth = 0;
  std::int64_t ViewHeight = 0;
  // The " Disegna " options as checked.
  bool DrawRemnants = true;
  bool DrawPieces = true;
  bool DrawCuts = true;
  bool DrawTexts = true;
  bool DrawColours = true;
  bool DrawPhoto = false;
  // The table shows only the plan on screen ("Pannello").
  bool TableOnlyShownPlan = true;
  // The status texts of the plan last drawn on the screen.
  std::string PlanStatusText;
  std::string PlanPartsText;
  // The height of the table panel before the drawing was enlarged; 0 never.
  int TablePanelHeightBefore = 0;
  // The first release on the plan image after start-up and after a plan
  // was opened only arms the click.
  bool ImageClickArmed = false;
  FillPlanTableFn FillPlanTable;
};
TALVEM_UNIT_STATE(TgTagliState, gTagli);

// --- Plans by number

std::int64_t PlanKeyFromEnd(std::int64_t i);
// Net sizes of the stock panel of plan i; false when there is no such plan.
bool PlanSizeFromEnd(std::int64_t i, TDim& netL, TDim& netW);
// The stock of plan j has the first size (in panel mode both sizes) of plan i's.
bool SamePanelSize(std::int64_t i, std::int64_t j);

// Two different plans carry the same pieces: same net sizes and material,
// with GroupByPosition the same place, with GroupByReference the same
// reference, in bar mode with 45-degree cuts the same cut codes; with
// sameItems also the same item (order row) whatever the settings.
bool PlansAreEqual(std::int64_t planKeyA, std::int64_t planKeyB, bool sameItems = false);
// The next / previous plan number after i that differs from plan i (which
// becomes ShownPlanKey); the last plan at most, the previous may give 0.
std::int64_t NextDifferentPlan(std::int64_t i);
std::int64_t PreviousDifferentPlan(std::int64_t i);

// How many drawings each plan stands for when equal plans are grouped: 1
// each without grouping, else the first of a group counts the group and the
// others 0. Index 0 is unused. Plans are equal as PlansAreEqual says (with
// sameItems for an output that lists the pieces' items).
std::vector<std::int64_t> GroupEqualPlans(bool toDxf, bool sameItems);

// --- The plan shown

// Makes plan index (clamped to 1 .. PlanCount) the shown one, the plan-page
// counters starting again; false when it was shown already and not forced.
bool SelectShownPlan(bool force, std::int64_t index);

// The commands that follow the shown plan.
struct TPlanNavigation {
  bool first = false;       // first and previous (and previous different)
  bool last = false;        // next, next different and last
  bool allOutputs = false;  // printing, PDF, DXF, labels and previews of all plans
  std::string counter;      // "i/PlanCount"
};
TPlanNavigation PlanNavigationState();

// --- Drawing

// PreviewZoom clamped to 0.5 .. 10 and PreviewFontScale to 0.05 .. 6.
void ClampPreviewScales();
// The drawing's size on the screen: the view less 6 pixels, times the zoom.
std::int64_t PlanImageWidth();
std::int64_t PlanImageHeight();
// Area share of a list in the plan: its area, the area unit and the percent
// of the stock panel's net area, which is added to total.
std::string PlanPartText(const TPlanNode* list, const TPlanNode& stock, std::int64_t planKey, double& total);
// One plan: on the screen bitmap (PlanBitmap, with PlanStatusText and
// PlanPartsText for the window), on the printer, the current PDF page or as
// DXF; copies is the number of identical plans it stands for.
void DrawCutPlan(const std::string& title, bool onScreen, bool toPdf, std::int64_t planKey, std::int64_t copies,
                 bool firstOfDocument, bool lastOfDocument, bool toDxf);
// Every plan of the material chosen (with the filter) with equal plans
// grouped as set, numbered by their first plan: "1/5", then "4/5" after a
// group of three. ShownPlanKey is kept.
void OutputAllPlans(bool toPdf, bool toDxf, bool materialFilter);
// The same loop with another drawing of one plan.
void OutputAllPlansWith(const DrawCutPlanFn& draw, bool toPdf, bool toDxf, bool materialFilter);
// The two above as the plan output of the PDF and DXF commands.
void InstallTagliPlanOutput();

// --- Results

// The material filter of the results (gResultViews: MaterialItems,
// MaterialItemIndex, MaterialItemsVisible) from the plans: the all-materials
// text, then one "material -> reference" per material; the group is shown
// with three items or more when the results area is at least 30 pixels high.
void FillResultMaterialFilter(const std::string& allMaterials, int resultsAreaHeight);
// With the filter, the plan's material is the one of the chosen item
// (SetResultMaterialFilter).
bool PlanPassesMaterialFilter(std::int64_t i, bool filter);

// The rotation text of the order row of a piece of the shown plan: only in
// the view of the produced pieces.
std::string GetShownPieceRotation(std::int64_t row);
// The pieces of the plan's table (rows with a quantity) as the auxiliary
// grid of the materials form: code, name, material, quantity, sizes,
// rotation and notes. The last row to copy, 0 when there was none.
int BuildPlanPiecesGrid(const GridData& table, GridData& aux);

// The table row of a clicked item of the drawing: a piece by its code, an
// offcut or a scrap by its two sizes; 0 when none.
int FindPlanItemRow(const GridData& table, std::int64_t kind, std::int64_t value1, std::int64_t value2);
// The table view for a clicked item kind: piece "Pezzi Prodotti", offcut
// "Pannelli Rimanenti", scrap "Sfridi"; -1 for none.
std::int64_t ViewOfPlanItem(std::int64_t kind);
// LabelKindEnabled (the kinds the label print mode prints) is the run
// controls' (Tg_pgm_Otz.h).

}  // namespace talvem
