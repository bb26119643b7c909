#pragma once
// Checks any solution that an engine leaves in the plan-node lists against
// its order, whatever the engine: the plans are sound rectangles tiled
// exactly, and no ordered piece is lost or made twice. Also builds engine
// input the way the driver builds it from the grids.
#include <cstdint>
#include <string>
#include <vector>

#include "core/TgGlobal_Types.h"
#include "optimisation/TgListe.h"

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

// The piece node of the row (sort by area, or at random as the settings say)
// with one kerf added to each size and, in panel mode, the rotated twin of a
// rotatable piece that is not square.
TPlanNode* AddOrderPiece(const OrderedPiece& piece, std::int64_t colour = 0);
// A stock row with its sizes already trimmed, one kerf added, sorted by size.
TPlanNode* AddStockPanel(std::int64_t id, std::int64_t matId, TDim netL, TDim netW, std::int64_t qty);

// Faults of the plans, one text each, none when sound. Every plan of
// UsedPanelList is tiled exactly (net sizes, empty rectangles left out) by
// its placed pieces, cuts, scrap and the free panels still held (quantity
// above 0) with its key: each lies inside the panel, none overlaps another,
// their areas add up to the panel's. Pieces, cuts and scrap all belong to a
// used panel of their own material.
std::vector<std::string> CheckPlanLayout();
// Every placed piece has the net sizes of its row (or turned, when the row
// may turn) and every ordered quantity is either placed or still open in
// OrderPieceList (rotated twins not counted).
std::vector<std::string> CheckOrderAccounted(const std::vector<OrderedPiece>& order);
std::vector<std::string> CheckSolution(const std::vector<OrderedPiece>& order);

// One fault a line, for the message of a failed expectation.
std::string FaultText(const std::vector<std::string>& faults);

}  // namespace talvem::test
