#pragma once
// What the core, the optimisation and the main window use of plans, printing
// and labels. Until a service here is built, the commands that need it stay
// disabled. The drawing layer of the plans (targets, document start and end,
// the PDF failure flag, the clickable items StartHitRegions, StopHitRegions
// and HitTestPlanItem) is in TgGrafic.h.
#include <bitset>
#include <cstdint>
#include <string>

#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TPlanNode;
// The text-print and document-template windows, made by the program entry
// after the main form and kept until the program ends.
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

using TColumnSet = std::bitset<256>;

// Every grid printout. columnChoice holds one yes/no letter per column and
// comes back as the user left it in the print dialog.
void PrintGrid(GridData& grid, int printKind, int flags, const std::string& title, int printOption,
               std::string& columnChoice, int totalsRow, const TColumnSet& columnsA, const TColumnSet& columnsB,
               const TColumnSet& columnsC, int firstRow, int lastRow, int firstCol, int lastCol);

// The order mode of the result summary: after the minimum of equal plans and
// the multiple, the produced quantity of every piece item is counted again
// from the summary table (TgStRiep.h); with skipUnchanged nothing happens
// when the choices are those of the last recount.
void RecountOrderProduction(GridData& summary, bool skipUnchanged);

// Draws one cutting plan on the current target (the screen bitmap, the
// printer page, or the current page of the open PDF document).
void RenderCutPlan(const std::string& title, const TPlanNode& stockNode, bool onScreen, std::int64_t imageWidth,
                   std::int64_t imageHeight, bool toPdf, bool drawRemnants, bool drawPieces, bool drawCuts,
                   bool drawTexts, bool drawColours, bool drawPhoto, std::int64_t material1, std::int64_t material2,
                   std::int64_t material3, std::int64_t material4, std::int64_t material5, std::int64_t copies);

// The image preview "Anteprima di Stampa" of one cutting plan.
void ShowImagePreview(const std::string& title, bool photo, bool colours, bool texts, bool cuts, bool pieces,
                      bool remnants, std::int64_t planKey, double scale, double zoom1, double zoom2, double zoom3,
                      double zoom4);

// The modal label window "Stampa Etichette" on the rows of the grid.
void ShowLabelPrinting(GridData& grid, bool fromResults);

// The modal window "Elenco Piani di Taglio"; true when the user clicked a
// plan, whose index is then in CataloguePickedPlan.
bool ShowPlanCatalogue(double scale);

// The modal summary window "Riepilogo" of the current solution (an empty
// title: none); in batch mode the summary is exported without the window.
void ShowPlanSummary(const std::string& title, bool batch);

}  // namespace talvem
