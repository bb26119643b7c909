#pragma once
// What the core, the optimisation and the main window use of plans, printing
// and labels. Each is defined with its own unit: RecountOrderProduction with
// the logic, the others with their windows (printing/ui). The drawing layer
// of the plans (targets, document start and end, the PDF failure flag, the
// clickable items StartHitRegions, StopHitRegions and HitTestPlanItem) is in
// TgGrafic.h.
#include <bitset>
#include <cstdint>
#include <string>

#include "core/WindowHooks.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TPlanNode;
// The text-print and document-template windows, each made on its first use
// and kept until the program ends.
class TFormAnteprimaSt;
class TFormModPdP;

struct TgPrintingServicesState {
  // Full name of the PDF file that the last PDF run wrote (plans, tables,
  // documents); offered to the user by OfferToOpenCreatedFile.
  std::string LastPdfFile;
  // The plan (1 .. PlanCount) the user clicked in the plan catalogue.
  std::int64_t CataloguePickedPlan = 0;
};
TALVEM_UNIT_STATE(TgPrintingServicesState, gPrintingServices);

// Every grid printout: the tabular print or the text print, in the style
// last used for the print kind (PrintModeChars), switching between the two
// for as long as the user does. columnChoice holds one yes/no letter per
// column and comes back as the user left it. The text print lays out
// columns firstCol..lastCol when the choice is empty and measures from
// firstRow; lastRow 0 or less lets the tabular print find the last row.
// separatorRow: a rule below that row (0 none; -3 none, and the heading rule
// follows "Stampa griglia"). Alignment: switch off, leftCols left and the
// rest right; on, rightCols right, centredCols centred, the rest left. The
// final notes are a "|"-closed record, one field per line.
void PrintGrid(GridData& grid, int printKind, int firstCol, int lastCol, int firstRow, int lastRow, int separatorRow,
               const TColumnSet& leftCols, const TColumnSet& rightCols, const TColumnSet& centredCols,
               bool alignSwitch, std::string& columnChoice, const std::string& title, const std::string& notes);

// The order mode of the result summary: after the minimum of equal plans and
// the multiple, the produced quantity of every piece item is counted again
// from the summary table (TgStRiep.h); with skipUnchanged nothing happens
// when the choices are those of the last recount.
void RecountOrderProduction(GridData& summary, bool skipUnchanged);

// The image preview "Anteprima di Stampa": in plan mode the plan of planKey
// drawn with the six view options; otherwise the stacked pages of
// PrintPreviewBitmap (nothing when it is empty), with showPosition the
// pointer's position in millimetres as the hint (device units per millimetre
// scaleX and scaleY, the origin originX, originY).
void ShowImagePreview(bool planMode, bool showPosition, const std::string& title, double scaleX, double scaleY,
                      double originX, double originY, std::int64_t planKey, bool remnants, bool pieces, bool cuts,
                      bool texts, bool colours, bool photo);

// The modal label window "Stampa Etichette" on the rows of the grid.
void ShowLabelPrinting(GridData& grid, bool fromResults);

// The modal window "Elenco Piani di Taglio"; true when the user clicked a
// plan, whose index is then in CataloguePickedPlan.
bool ShowPlanCatalogue(double scale);

// The modal summary window "Riepilogo" of the current solution (an empty
// title: none); in batch mode the summary is exported without the window,
// false when its file was not written (the error names it) or Stop was
// pressed while the summary was made; otherwise false only when Stop came
// before the window opened.
bool ShowPlanSummary(const std::string& title, bool batch);

}  // namespace talvem
