#pragma once
// Queries over the plan-node lists: sums, counts, extremes, searches, the
// choice of the next piece and of the next stock panel, the plan keys and the
// names of the optimisation kinds. Each is one walk from the head; apart from
// TakeStockPanel, FindStockOfPlan, NextPlanKey and MarkDuplicatePieces none
// changes a list. "Of one plan" means PlanKey equal to the key, every node
// for a key of 0 or below; a rotated twin has TwinState 2.
#include <cstdint>
#include <string>

#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Types.h"
#include "core/TgListe.h"

namespace talvem {

// ---- Sums and counts (areas in internal units squared unless "InUnits")

std::int64_t SumNetArea(const TPlanNode* list);
std::int64_t SumPlanArea(const TPlanNode* list, std::int64_t planKey);
// As SumPlanArea, but a piece whose reference reads as a size ("600X400")
// counts with that size.
std::int64_t SumPlanAreaByRef(const TPlanNode* list, std::int64_t planKey);
std::int64_t SumMaterialArea(const TPlanNode* list, std::int64_t matId);
std::int64_t SumQuantityExceptTwins(const TPlanNode* list);
// The area of the stock as it was used: the net area with the stock trims
// (the used area of the totals).
std::int64_t SumGrossArea(const TPlanNode* list);
double SumAreaInUnits(const TPlanNode* list);
double SumMaterialAreaInUnits(const TPlanNode* list, std::int64_t matId);
// With the stock trims added back.
double SumGrossAreaInUnits(const TPlanNode* list);
double SumMaterialGrossAreaInUnits(const TPlanNode* list, std::int64_t matId);
double SumLongerSidesInUnits(const TPlanNode* list);
double SumHalfPerimetersInUnits(const TPlanNode* list);
std::int64_t CountNodes(const TPlanNode* list);
// Nodes of the plan that MarkDuplicatePieces left at 1.
double CountDistinctPieces(const TPlanNode* list, std::int64_t planKey);

// ---- Extremes

std::int64_t MaxExtentOfMaterial(const TPlanNode* list, std::int64_t matId);
std::int64_t MaxItemId(const TPlanNode* list);
// Smallest L, W and L x W (kerf included) of the material's nodes still in
// play; 2147483647 each when there is none.
void GetMinSizesOfMaterial(const TPlanNode* list, TDim& minL, TDim& minW, std::int64_t& minArea,
                           std::int64_t matId);
// The largest net area among the nodes of exactly that plan key (with rolls,
// only those at least minWidth wide) and its sizes; 0 when none.
std::int64_t FindLargestFree(const TPlanNode* list, TDim& netW, TDim& netL, std::int64_t planKey, TDim minWidth);
bool HasDuplicateMaterial(const TPlanNode* list);
bool HasSeveralMaterials(const TPlanNode* list);

// ---- Searches

TPlanNode* FindPlanNode(TPlanNode* list, std::int64_t planKey);
TPlanNode* FindNodeByItem(TPlanNode* list, std::int64_t itemId);
// The n-th node counted from 1; n of 1 or below gives the head.
TPlanNode* GetNodeAt(TPlanNode* list, std::int64_t n);
std::int64_t GetPlanKeyAt(TPlanNode* list, std::int64_t n);
TPlanNode* GetNodeSizeAt(TPlanNode* list, TDim& netL, TDim& netW, std::int64_t n);
// The loaded stock row the plan was cut from, marked with the plan key.
// Without a used panel stock is left untouched; without a stock row it is none.
bool FindStockOfPlan(TPlanNode*& stock, std::int64_t planKey);

// ---- Stock and piece choice

// The first free panel of the material at least that large (the width only
// in panel mode); of several, one is split off as a node of its own.
TPlanNode* TakeStockPanel(std::int64_t matId, TDim minL, TDim minW);
// Asked for every piece at every step of the engines: inline.
inline bool IsTolProduceMin() { return gSysParams.TolEnabled && gSysParams.TolProduceMin; }
bool IsPieceWithinTolerance(const TPlanNode* piece);
inline bool IsPieceStillNeeded(const TPlanNode* piece) {
  if (!piece) return false;
  return IsTolProduceMin() ? piece->Qty > piece->ExtraQty : piece->Qty > 0;
}
TPlanNode* GetNextPieceToPlace();
bool PieceFitsRect(const TPlanNode* piece, std::int64_t matId, TDim l, TDim w);
double ProductionToleranceFactor();

// ---- Plans

std::int64_t NextPlanKey();
// Work of the placed pieces: 1 on the first piece of each plan and net
// length, 0 on its later equals (the width is not compared).
void MarkDuplicatePieces();

// ---- Names of the optimisation kinds and strategies

std::string GetOtzKindName(std::int64_t kind);
std::string GetOtzKindShortName(std::int64_t kind);
std::string GetOtzKindCode(std::int64_t kind);
std::string GetOtzStrategyCode(std::int64_t strategy);

}  // namespace talvem
