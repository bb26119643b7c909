#pragma once
// Checks any solution that an engine leaves in the plan-node lists against
// its order and stock, whatever the engine: the plans are sound rectangles
// tiled exactly, no ordered piece is lost or made twice, no stock unit is
// lost or used twice. What an engine may leave short of an exact tiling is
// allowed only where its test says so (LayoutAllowances). Also builds engine
// input the way the driver builds it from the grids.
#include <cstdint>
#include <string>
#include <vector>

#include "core/TgGlobal_Types.h"
#include "core/TgListe.h"

namespace talvem::test {

// One order row as entered: net sizes (without the kerf).
struct OrderedPiece {
  std::int64_t Id = 0;
  std::int64_t MatId = 1;
  TDim NetL = 0;
  TDim NetW = 0;
  std::int64_t Qty = 0;
  bool Rotatable = false;
};

// One stock row, its sizes already trimmed, without the kerf.
struct StockedPanel {
  std::int64_t Id = 0;
  std::int64_t MatId = 1;
  TDim NetL = 0;
  TDim NetW = 0;
  std::int64_t Qty = 0;
};

// The piece node of the row (sort by area, or at random as the settings say)
// with one kerf added to each size and, in panel mode, the rotated twin of a
// rotatable piece that is not square.
TPlanNode* AddOrderPiece(const OrderedPiece& piece, std::int64_t colour = 0);
// A stock row with its sizes already trimmed, one kerf added, sorted by size.
TPlanNode* AddStockPanel(std::int64_t id, std::int64_t matId, TDim netL, TDim netW, std::int64_t qty);

// What a plan may hold besides an exact tiling. None by default: the
// Standard engine tiles every plan exactly. The Elaborata engine replays its
// search patterns as they are and needs both (ElaborataAllowances); its cuts
// still tile exactly: each is recorded once, only as wide as what lies
// between its piece and the side of the piece's rectangle. Whatever is
// allowed, no two parts overlap, no part of the panel is left out and
// nothing lies outside its panel.
struct LayoutAllowances {
  // Scrap of no area (a net size of 0 or below) may be recorded where a piece
  // fills its rectangle; it must still lie within the panel's gross sizes
  // (one kerf beyond the net edge) and have no negative gross size. Offcuts
  // of no area are always allowed on these terms: an engine hands back every
  // remnant, also empty ones, and the clean-up after the run drops them.
  bool EmptyScrap = false;
  // A stock unit on which nothing could be placed may be scrapped whole: one
  // scrap of no plan with the unit's sizes and place, the unit itself left in
  // FreePanelList used up (quantity 0) with no plan key. Each such unit
  // counts as used stock.
  bool WholeUnitScrap = false;
};
LayoutAllowances ElaborataAllowances();

// Faults of the plans, one text each, none when sound. Every plan of
// UsedPanelList (a stock unit at (0, 0), quantity 1, a key of its own) is
// tiled exactly, net sizes, by its placed pieces, cuts, scrap and the free
// panels still held (quantity above 0) with its key: each lies inside the
// panel, none overlaps another and no part of the panel is left out, within
// the allowances. Pieces, cuts and scrap all belong to a used panel of their
// own material; cuts keep the cut list's key.
std::vector<std::string> CheckPlanLayout(const LayoutAllowances& allow = {});
// Every placed piece has the net sizes of its row (or turned, when the row
// may turn) and every ordered quantity is either placed or still open in
// OrderPieceList (rotated twins not counted).
std::vector<std::string> CheckOrderAccounted(const std::vector<OrderedPiece>& order);
// Every plan is cut from a unit of a stock row of its material and sizes, and
// every unit of a row is either still free, cut into a plan or, with the
// allowance, scrapped whole. Free panels left over from a plan are no stock.
std::vector<std::string> CheckStockAccounted(const std::vector<StockedPanel>& stock,
                                             const LayoutAllowances& allow = {});
// The layout and the order; with the stock, the stock as well.
std::vector<std::string> CheckSolution(const std::vector<OrderedPiece>& order, const LayoutAllowances& allow = {});
std::vector<std::string> CheckSolution(const std::vector<OrderedPiece>& order, const std::vector<StockedPanel>& stock,
                                       const LayoutAllowances& allow = {});

// One fault a line, for the message of a failed expectation.
std::string FaultText(const std::vector<std::string>& faults);

}  // namespace talvem::test
