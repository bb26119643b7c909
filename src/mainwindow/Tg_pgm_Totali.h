#pragma once
// The summary of the current solution on the "Totali" tab (the box
// " Riepilogo ") turned into texts: the one-line totals of the plan printout,
// the grid of the summary printout and the notes printed under the totals
// table. Also the name of the first result view.
#include <cstdint>
#include <string>

#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

// The values of the summary box as the result totals give them; the window
// shows them in the labels named beside each.
struct TgSummaryState {
  std::string UsedStock;    // Label5
  std::string PiecesQty;    // Label8
  std::string PiecesArea;   // Label9
  std::string CutsA;        // Label17t
  std::string CutsB;        // Label18t
  std::string RemnantsA;    // Label14
  std::string RemnantsB;    // Label15
  std::string ScrapA;       // Label17
  std::string ScrapB;       // Label18
  std::string TrimsA;       // Label17r: the stock trims, a row shown only
  std::string TrimsB;       // Label18r  when the stock has trims
  bool TrimsVisible = false;
  std::string TotalA;       // Label11
  std::string TotalB;       // Label12
  std::string TableTotals;  // Label26, under the totals table
  std::string BoxCaption = " Riepilogo ";  // GroupBox2
  // "Non considerare l'ultimo pannello" (CheckBox_NoUltm).
  bool NoLastVisible = false;
  bool NoLastChecked = false;
  // What the figures leave out (ComputeSolutionTotals): with it the newest
  // plan of each material shown; with "Non considerare l'ultimo resto" the
  // last usable offcut of each, taken for stock not used.
  std::int64_t PlansLeftOut = 0;
  std::int64_t RemnantsLeftOut = 0;
};
TALVEM_UNIT_STATE(TgSummaryState, gSummary);

enum class TSummaryRow { UsedStock, Pieces, Cuts, Remnants, Scrap, Trims, Total };

// The caption of a row of the box (Label4, Label7, Label16t, Label13, Label16, Label16r, Label10).
std::string SummaryRowCaption(TSummaryRow row);
// The figures leave out the last stock item (of each material).
bool SummaryLeavesLastOut();
// "senza l'ultimo " + the stock word ("senza l'ultima " for a feminine word),
// and " di ogni materiale" when the last of several materials is left out.
std::string LastItemPhrase();
// What figures leave out: "tranne l'ultimo" (plans), else "tranne l'ultimo
// resto" (offcuts), each followed by " di ogni materiale" when it was left
// out of several materials, or nothing. Without arguments, the box's.
std::string LeftOutPhrase(std::int64_t plans, std::int64_t remnants);
std::string LeftOutPhrase();

// Empties the figures of the box (a new plan has none), so that nothing of
// the plan before, nor of the other mode, is shown over empty grids.
void ClearSummaryFigures();
// PlanPrintTotalsText, after every refresh of the result totals.
void BuildTotalsPrintText();
// Fills the three-column grid printed by the box's "Stampa" button.
void FillSummaryGrid(GridData& grid);
// Its title: the box caption and the order heading.
std::string SummaryPrintTitle();
// The notes of the totals table printout with the summary, one "|"-closed line each.
std::string BuildSummaryNotes();
// The first result view: "Resti utilizzabili" for single offcuts, else the
// stock word + " Rimanenti".
std::string RemnantsViewCaption(bool single);

}  // namespace talvem
