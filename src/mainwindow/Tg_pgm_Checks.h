#pragma once
// The checks that guard a run. Before anything is changed the two grids are
// checked (every active order row has a material, stock of that material and
// a stock row large enough; a piece too large may be split into two rows);
// after the first build of the lists inside a pass the lists are checked
// (pieces and stock exist, sizes are positive, they fit the maximum cut, the
// stock suffices, no quantity is zero; a blade wider than a piece is warned
// of). Also the default quantities of rolls
// and unlimited stock and the grid helpers that return results into the
// input grids.
#include <string>
#include <vector>

#include "core/TgGlobal_Types.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgDataChecksState {
  // The last CheckOrderMaterials split a piece into new order rows, so the
  // order grid's totals must be shown again.
  bool OrderRowsSplit = false;
  // The text of the last unreadable number named by a check, so that the
  // availability pass right after it does not name it a second time.
  std::string BadNumberReported;
  // The questions of the list check that the user answered "go on" during
  // this run: every later pass of the run (other strategies, other
  // materials) takes that answer without asking again.
  std::vector<std::string> ConfirmedInRun;
  // The warnings of the list check already given during this run.
  std::vector<std::string> WarnedInRun;
};
TALVEM_UNIT_STATE(TgDataChecksState, gDataChecks);

// Splits of one check at most: a mistyped size must not fill the grid.
inline constexpr int kMaxSplitsPerCheck = 1000;

// Checks the stock and order grids, which it changes for good: materials
// trimmed and upper-cased, default quantities, split pieces. True when every
// active piece has stock of its material large enough and every number read.
bool CheckOrderMaterials(GridData& stockGrid, GridData& orderGrid);
// The availability of the stock against the order, material by material:
// with show in its window (after a successful CheckOrderMaterials), without
// it only the stock items that the order needs, into OtzPanelsNeeded.
void CheckStockAvailability(bool show);
// The first quantity or size of the active rows of an input grid (stock: 1
// to its last active row with a quantity; order: to its last active row of
// a piece, CheckedRowCount) that is not blank and does not read as a number,
// or the empty quantity of an order row that has a reference, a material or
// a size; false when there is none.
bool FindBadNumberCell(const GridData& grid, bool order, int& col, int& row);
// "Dati numerici errati" naming the grid (the order, or the stock by its
// plural word), the row, the column's header and the text of the cell.
std::string BadNumberCellText(const GridData& grid, bool order, int col, int row);
// Every such cell, the order's then the stock's, one line each (the first
// cell of a row only); empty when every number reads.
std::string BadNumberCellsText(const GridData& orderGrid, const GridData& stockGrid);
// The rows of an input grid that the number checks look at: the stock's up
// to its last active row with a quantity; the order's also past it, up to
// its last active row with a material or a size (the row of a piece whose
// quantity was left out, the last row included). A row with only its
// reference is one still being typed.
int CheckedRowCount(const GridData& grid, bool order);
// The active order rows, up to CheckedRowCount, that ask for pieces
// the run cannot make: a quantity or size that does not read as a number, no
// quantity on the row of a piece, a size of zero or less or none. They are
// kept, cell by cell, to be listed with the pieces not produced. A quantity
// of 0 asks for no piece.
std::vector<std::vector<std::string>> CollectUnreadableOrderRows(const GridData& orderGrid);
// Checks the lists built for the first iteration of a pass; the first failure
// is reported (a question may let the run go on) and the run must not start.
// A question answered once holds for the rest of the run (ForgetRunAnswers).
bool CheckOtzInput();
// At the start of a run: the questions of the list check are asked again.
void ForgetRunAnswers();
// With computed roll lengths or unlimited stock, every stock row with a
// material and no quantity gets 1.
void DefaultStockQuantities(GridData& stockGrid);
// The rows of the result grid (StringGrid_RisTot) into the stock or order
// grid, renumbered; with "Aggiungere il margine durante il Riporto" the
// lengths given are added back to the sizes. They take the place of every row
// of the grid, or, with a material, only of its active rows: they go where its
// first row was (after the last row when it had none), and the other rows,
// deactivated ones of the material among them, stay in their order. The row
// the first result row went to.
int ReturnResultsToInput(const GridData& results, GridData& target, TDim addL1, TDim addH1, TDim addL2, TDim addH2,
                         const std::string& material = {});
// The pieces of a result view (those not produced) back into the order grid
// as ReturnResultsToInput puts them, with the material the view shows or
// none, each row with what its order row held besides: rotation, notes and
// colour or grain.
void ReturnUnproducedPiecesToOrder(const GridData& results, GridData& order, const std::string& material = {});
// After a row was deleted: the rows from row to one past the last with a
// quantity are active again.
void UnstarRowsFrom(GridData& grid, int row);

}  // namespace talvem
