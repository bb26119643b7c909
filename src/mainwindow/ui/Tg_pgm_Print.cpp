/*
 * Binds the main window's print commands. Each one calls PrintGridForMode or
 * PrintGridColumnsForMode with a title, notes, two title flags from gGlinou, a mode number, the
 * quantity column and three column sets: centred, right-aligned and left-aligned. The sets mix
 * fixed indices with positions taken from gColumns, so one column may end up in more than one set.
 * The summary-figures button is enabled and connected here, and only when the form has it.
 */
#include "mainwindow/ui/Tg_pgm_Print.h"

#include <QPushButton>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgDatiCommessa.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGrFile.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Text.h"
#include "core/TgStampaGriglia.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "mainwindow/ui/Tg_pgm.h"

namespace talvem {

namespace {

// The three column sets of a main-window printout: the centred columns, the
// right-aligned columns and the left-aligned ones.
struct TColumnSets {
  TColumnSet centred, right, left;
};

// Builds a column set from a list of indices. Indices below 0 or from 256 up are dropped, so a
// gColumns position of -1 simply leaves that column out. For example, Set({1, 2, -1}) marks
// columns 1 and 2.
TColumnSet Set(std::initializer_list<int> cols) {
  TColumnSet s;
  for (int c : cols)
    if (c >= 0 && c < 256) s.set(static_cast<size_t>(c));
  return s;
}

// The quantity column of the stock, order and result grids.
constexpr int kQuantityCol = 3;

// The title joins the translated "Elenco ", the plural panel word, ": " and the shown name of the
// stock file; mode 3, with quantity column 3.
void PrintStock() {
  const auto& c = gColumns;
  const std::string title = Translate("Elenco ") + c.PanelWordPlural + ": " +
                            GetDisplayFileName(gCurrentFiles.StockFileName);
  PrintGridForMode(gMainGrids.StringGrid_pan, true, title, "", gGlinou.PrintTitleStockR, gGlinou.PrintTitleStockL, 3,
                   kQuantityCol, 0, Set({1, 2, c.PanColNote}), Set({3, 4, c.PanColH}), Set({0, 2, c.PanColPr}));
}

void PrintOrder() {
  const auto& c = gColumns;
  std::string title = BuildOrderHeading();
  // The text of BuildOrderHeading is used when it is not blank; only a blank heading falls back to
  // the order file's shown name.
  if (IsBlank(title))
    title = Translate("Commessa di lavorazione") + ": " + GetDisplayFileName(gCurrentFiles.OrderFileName);
  GridData& grid = gMainGrids.StringGrid_ord;
  // Unlike PrintStock, this passes the job notes and a column bound taken from the grid's current
  // column count less two.
  PrintGridColumnsForMode(grid, true, title, GetJobNotesText(), gGlinou.PrintTitleOrderR, gGlinou.PrintTitleOrderL, 4,
                          kQuantityCol, 0, Set({1, c.OrdColNote}), Set({3, 4, c.OrdColH}),
                          Set({0, 2, c.OrdColRot}), grid.ColCount() - 2);
}

void PrintCutsTable() {
  const auto& c = gColumns;
  // The title is the cuts box caption, trimmed. RisColPanel is in both the centred and the
  // right-aligned sets, and RisColMisure in both the centred and the left-aligned ones.
  PrintGridForMode(gMainGrids.StringGrid_TgRis, true, TrimText(gMainFrame.CutsBoxCaption), "",
                   gGlinou.PrintTitleResultsR, gGlinou.PrintTitleResultsL, 5, kQuantityCol, 0,
                   Set({1, c.RisColPanel, c.RisColMisure, c.RisColNote, c.RisColPanelDesc}),
                   Set({3, 4, c.RisColH, c.RisColPanel, c.RisColX, c.RisColY, c.RisColPlacedL, c.RisColPlacedH}),
                   Set({0, 2, c.RisColMisure}));
}

void PrintTotalsTable(bool withSummary) {
  const auto& c = gColumns;
  GridData& grid = gMainGrids.StringGrid_RisTot;
  const std::string title = TrimText(gMainFrame.TotalsBoxCaption);
  // The table on its own: the notes are the table totals text, mode 6, with a column bound of
  // ColCount() - 1.
  if (!withSummary) {
    PrintGridColumnsForMode(grid, true, title, gSummary.TableTotals, gGlinou.PrintTitleTotalsR,
                            gGlinou.PrintTitleTotalsL, 6, kQuantityCol, 0,
                            Set({0, 1, c.RisColNote, c.RisColPanelDesc}),
                            Set({3, 4, c.RisColH, c.RisColX, c.RisColY, c.RisColPlacedL, c.RisColPlacedH}),
                            Set({2, c.RisColMisure, c.RisColPanel}), grid.ColCount() - 1);
    return;
  }
  // With the summary: the notes come from BuildSummaryNotes, mode 7, no column bound, and only
  // column 2 left-aligned.
  PrintGridForMode(grid, true, title, BuildSummaryNotes(), gGlinou.PrintTitleTotalsR, gGlinou.PrintTitleTotalsL, 7,
                   kQuantityCol, 0, Set({0, 1, c.RisColPanel, c.RisColMisure, c.RisColNote, c.RisColPanelDesc}),
                   Set({3, 4, c.RisColH, c.RisColX, c.RisColY, c.RisColPlacedL, c.RisColPanel, c.RisColPlacedH}),
                   Set({2}));
}

void PrintSummaryFigures() {
  // A local grid, built with sizes 3 and 15 and filled by FillSummaryGrid; it lives only for this
  // printout.
  GridData grid(3, 15);
  FillSummaryGrid(grid);
  // Both title flags are the string from RepeatYesLetter(4).
  std::string panel = RepeatYesLetter(4), bar = RepeatYesLetter(4);
  // Passes false where the other printouts pass true, mode 9, quantity column 0, only column 0
  // centred, empty right and left sets, and a bound of ColCount() - 1.
  PrintGridColumnsForMode(grid, false, SummaryPrintTitle(), "", panel, bar, 9, 0, 0, Set({0}), {}, {},
                          grid.ColCount() - 1);
}

}  // namespace

// ToolButton37 and ToolButton16 print the same totals table, without and with the summary.
void BindPrintCommands(TForm1& form) {
  form.BindHandler("Stampa_pan1Click", [] { PrintStock(); });
  form.BindHandler("Stampa_ord1Click", [] { PrintOrder(); });
  form.BindHandler("ToolButton33Click", [] { PrintCutsTable(); });
  form.BindHandler("ToolButton37Click", [] { PrintTotalsTable(false); });
  form.BindHandler("ToolButton16Click", [] { PrintTotalsTable(true); });
  // Button1 may be absent. When it is there, it is enabled and its click prints the summary
  // figures; the connection's context is the button itself.
  if (form.Button1) {
    form.Button1->setEnabled(true);
    QObject::connect(form.Button1, &QPushButton::clicked, form.Button1, [] { PrintSummaryFigures(); });
  }
}

}  // namespace talvem
