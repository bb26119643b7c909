#pragma once
// The engines' input, built from the stock and order grids before every
// iteration of a run: one OrderPieceList node per active order row (and its
// rotated twin when the piece may turn), one FreePanelList node per active
// stock row, all sizes in internal units with one kerf added. After a pass the
// engines' view of unlimited stock and of rolls is turned back into the
// user's. Also the small cell tests of the data checks and the commands that
// carry the stock grid into the materials table.
#include <cstdint>
#include <string>

#include "core/TgGlobal_Types.h"
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

struct TgEngineInputState {
  // Pieces of the last piece build, production tolerance included.
  std::int64_t OrderQtyTotal = 0;
  // Length of a roll row that has no length: large at the start of a request,
  // then the total length of the pieces of the last piece build.
  TDim RollDefaultLength = 100000000;
};
TALVEM_UNIT_STATE(TgEngineInputState, gEngineInput);

// Unlimited stock ("Calcolo pannelli occorrenti") adds this to every stock
// row that is not an offcut.
inline constexpr std::int64_t kUnlimitedStockOffset = 100000;

// The order grid's rows 1 to OtzOrderLastRow into OrderPieceList; an empty
// material means every material. With first (or every material) the rows also
// go into PieceItemList.
void BuildPieceNodes(const GridData& orderGrid, const std::string& material, bool first);
// The stock grid's rows 1 to OtzStockLastRow into FreePanelList; with first
// (or every material) also into LoadedPanelList and PanelItemList. Runs after
// the piece build of the same iteration, whose lengths and pieces it reads.
void BuildPanelNodes(const GridData& stockGrid, const std::string& material, bool first);

// After a pass: the unlimited-stock offset comes off the panels, so a count
// can end negative when more panels were used than the row holds.
void RemoveUnlimitedOffset();
// After a pass with computed roll lengths: each roll is cut down to what its
// plan used; a roll not used at all gets size 0 (the caller purges it).
void ReduceRollsToUsed();

// The text is a whole number other than 0.
bool IsNonZeroInt(const std::string& text);
// The text is blank or a number that comes to 0.
bool IsZeroOrEmptyInt(const std::string& text);
// The quantity of a row of no pieces: a number that comes to 0, not a blank.
bool IsZeroQuantity(const std::string& text);
// Whether the grid has a row that asks for pieces or panels: a quantity that
// is neither blank nor 0 (one that does not read counts, for the checks to name).
bool HasRowWithQuantity(const GridData& grid);
TDim RollLengthOrDefault(TDim length);
// With the production tolerance on, a note "TP" + digits + "%" asks that many
// per cent more pieces; any other note takes the default factor.
double ExtraQtyFactor(const std::string& note, double defaultFactor);
// The smallest positive Aux1 (Aux2) of the pieces of the material still to
// produce; 0 when none.
std::int64_t MinPieceAux1(std::int64_t materialId);
std::int64_t MinPieceAux2(std::int64_t materialId);

// The stock grid's materials that the materials table lacks are added to it,
// each with all its stock rows, with the flag or when the automatic update
// is on; with the flag (the command) the right of the materials window is
// asked and the count reported; without it they are added only when the
// table is free to the login (MaterialsTableFree). False when the table with
// a material added could not be written: its save named the file and why,
// and no count is reported.
bool AddNewMaterialsFromStock(const GridData& stockGrid, bool withMessage);
// Every stock row with a quantity into the materials table (added or summed
// to the row of the same sizes), saved once, with a report of the counts;
// a table that could not be written is named by its save, and nothing is
// reported done. Its command asks the right of the materials window first
// (CheckMaterialsTableRight).
void LoadStockIntoMaterialsTable(const GridData& stockGrid);

}  // namespace talvem
