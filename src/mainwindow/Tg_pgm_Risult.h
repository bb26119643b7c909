#pragma once
// The result views of the main window: one plan-node list of the solution
// shown as a table (grouped, totalled and sorted) in the "Totali" grid
// StringGrid_RisTot or under the drawing of the "Tagli" tab in
// StringGrid_TgRis; the totals of the box " Riepilogo "; the material filter
// shared with the plan outputs and the summary; the remaining panels written
// back into the materials table.
//
// The window's controls are mirrored in gResultViews (and the totals in
// gTotalsTexts of MainWindowState.h): the form writes a control's state here
// before it calls in, and shows what the calls leave here afterwards.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/TgListe.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

inline constexpr int kResultViewCount = 6;
// The views, in the order of the radio groups RadioGroup2 and RadioGroup1.
enum TResultView : int {
  kViewRemainingPanels = 0,  // "Pannelli Rimanenti": FreePanelList
  kViewProducedPieces = 1,   // "Pezzi Prodotti": PlacedPieceList
  kViewUsedPanels = 2,       // "Pannelli Utilizzati": UsedPanelList
  kViewUnproducedPieces = 3, // "Pezzi NON Prodotti": OrderPieceList
  kViewScrap = 4,            // "Sfridi": ScrapList
  kViewCuts = 5,             // "Tagli": CutList
};

// Items of ComboBox2, the choice among the remaining panels.
enum TRemainingFilter : int { kRemainingAll = 0, kRemainingOffcuts = 1, kRemainingStock = 2 };

// The first item of RadioGroup_Mat.
inline constexpr const char* kAllMaterialsItem = "  - Tutti -";

// Commands of the "Totali" tab that follow the view shown.
struct TResultCommands {
  bool SaveTableEnabled = false;          // ToolButton32, Salvacome_RisTot
  bool LoadRemainingVisible = false;      // CaricaiPannellirimanenti1, CaricaeSalvaiPrimanenti1,
                                          // ToolButton87, Salvalerimanenze_RisTot
  bool LoadUnproducedVisible = false;     // Caricaipezzinonprodotti1
  bool ReturnToInputVisible = false;      // Riportalerimanenzeintabella_RisTot, ToolButton43
  std::string ReturnToInputHint;          // ToolButton43
  std::string ReturnToInputCaption;       // the menu item
  std::string SaveTableHint;              // ToolButton32
  std::string PrintTableHint;             // ToolButton37
  std::string PrintTableSummaryHint;      // ToolButton16
  std::string ExportCaption;              // Esporta1
};

struct TgResultViewsState {
  // RadioGroup2 " Tipologia da visualizzare in tabella " and its items as shown.
  int RadioGroup2Index = kViewProducedPieces;
  std::array<std::string, kResultViewCount> ViewCaptions = {
      "Pannelli Rimanenti", "Pezzi Prodotti", "Pannelli Utilizzati", "Pezzi NON Prodotti", "Sfridi", "Tagli"};
  bool GroupRows = true;            // CheckBox1_Raggr "Raggruppa"
  bool GroupPerPanel = false;       // CheckBox_RgxPan "x Pannello"
  bool GroupPerPanelVisible = false;
  int RemainingFilter = kRemainingStock;  // ComboBox2
  bool RemainingFilterVisible = false;

  // RadioGroup_Mat " Visualizza/Stampa ...  ": the first item names all
  // materials, each other one a material (the text before " -> ").
  std::vector<std::string> MaterialItems = {kAllMaterialsItem};
  int MaterialItemIndex = 0;
  bool MaterialItemsVisible = false;

  // The title of the "Totali" table (GroupBox4's base caption) and the
  // commands that follow the view. The totals line under the table (Label26)
  // is gSummary.TableTotals; the numbered cuts shown, gMainLook.ResultCutNumbering.
  std::string TableTitle;
  TResultCommands Commands;
  // False while UpdateRemnantsInMaterialsTable switches views; the show
  // handler of the "Totali" tab leaves the views alone then.
  bool ResultViewsIdle = true;

  // What ResultsShownAndIdle looks at: no run (the "Ottimizza" button is
  // enabled), the "Totali" tab visible, and a result on show.
  bool OtzButtonEnabled = true;
  bool TotaliTabVisible = false;
  bool ResultsShown = false;

  // The used panels, grouped, while the remnants are written back (the form's
  // hidden grid StringGrid_Riep).
  GridData StringGrid_Riep = GridData(3, 2);

  // Set by the window when it is made:
  // the column widths of a grid fitted to its texts unless the user fixed them;
  std::function<void(GridData& grid)> FitGridColumns;
  // the view state above changed: visibility, hints, the group box caption,
  // the highlighted cell of the grid cleared;
  std::function<void()> ViewChanged;
  // the totals above changed: their labels, the window's captions and the
  // one-line totals of the plan printout.
  std::function<void()> TotalsChanged;
};
TALVEM_UNIT_STATE(TgResultViewsState, gResultViews);

// --- Views

// The list a view shows.
TPlanNode* ResultViewList(int view);

// Fills a result grid from one list. view0, view1, view2 and cutsView are
// set for their view in the totals grid only; pieceView for views 1 and 3.
// With totalsLabel the totals line goes under the table (gSummary.TableTotals).
void FillResultGrid(GridData& grid, TPlanNode* list, bool allPlans, std::int64_t view, std::int64_t materialFilter,
                    bool totalsLabel, bool cutsView, bool group, bool view2, bool view1, bool view0,
                    bool pieceView);

// The last row of a filled result grid: the last with a code, a name, a
// material, a quantity or a first size. An order row the run could not read
// stands there without its quantity, and the exports write it as the window
// and the PDF show it.
int ResultGridLastRow(const GridData& grid);

// A piece view (produced or not produced) of every plan, for a printed
// document: its rows grouped as the totals grid groups them, and its totals
// line as the totals grid gives it, of the material of the results' filter;
// what the window shows stays as it is.
GridData PrintedPieceView(std::int64_t view, std::string& totalsLine);

// Shows a view in StringGrid_RisTot: a negative view keeps the current one;
// materialItem is the RadioGroup_Mat item to filter on (-1 none). Also the
// commands, hints and totals that follow.
void SwitchResultView(std::int64_t view, std::int64_t materialItem);

// The table under the drawing of the "Tagli" tab (StringGrid_TgRis): the
// view's list for the plan on screen (ShownPlanKey), or for every plan with
// allPlans; none of the totals grid's specials (no material filter, no
// offcut mark, no totals line), the stock sizes with the trims in view 2.
void FillPlanTableGrid(std::int64_t view, bool allPlans, bool group);

// The table's title and the hints and captions that name it.
void SetResultTableHints(const std::string& viewCaption);

// Inner steps of FillResultGrid, shared with the plan tab's table.
std::string ResultNameHeader(std::int64_t view);
bool PassesRemainingFilter(const TPlanNode& node);
// A number column of the result grids, or the plan column while the grid's
// first row holds a plain plan number there.
bool IsResultSortColumnNumeric(const GridData& grid, int col);

// --- Totals, filter and remnants

// The figures of the box " Riepilogo " into gTotalsTexts. With excludeLast
// and two plans or more the newest plan of each material is left out.
void ShowOtzTotals(bool excludeLast);
// The same figures as fixed-width lines, each closed by "|", for the
// printed summary.
std::string BuildResultSummaryText();
void SetPreviousResultText(const std::string& text);
void UpdatePreviousResultLabel();
// ResultMaterialFilter := the material of RadioGroup_Mat's item n, or 0 (all).
void SetResultMaterialFilter(std::int64_t itemIndex);
bool ResultsShownAndIdle();
// The solution written back into the materials table: the rows its stock
// was taken from lose what the plans used and, when offcuts go back as
// stock, the offcuts are added; every other row stays (see
// ReturnRemnantsToMaterials). False when the table was to be written and
// was not (declining the confirmation of " Si, con conferma" is no failure).
bool UpdateRemnantsInMaterialsTable();
// The remaining panels of the view (its filter and material) in the result
// grid's columns, grouped, each at the size that can be measured on it: a
// whole sheet or bar at its stock size; an offcut net, or with "Aggiungere il
// margine durante il Riporto" plus the trims of the sheet's edges it still
// has; unless only offcuts are listed, the stock rows of the materials no
// plan used follow as they are.
GridData RemainingPanelsToCarryBack();

}  // namespace talvem
