/*
 * Turns the order and stock grids into the engines' linked node lists before each iteration, and
 * afterwards turns unlimited-stock counts and roll lengths back into the user's terms.
 * BuildPieceNodes must run first: it resets and fills RollDefaultLength and OrderPieceList, which
 * BuildPanelNodes then reads through RollLengthOrDefault and the minimum piece Aux values. Each
 * build sets the shared gListe.NodeRemnantMark before its AddNode calls, and adds item records
 * only on a material's first pass. After a pass, RemoveUnlimitedOffset and ReduceRollsToUsed
 * rewrite FreePanelList, LoadedPanelList and PanelItemList in place.
 */
#include "mainwindow/Tg_pgm_Input.h"

#include <algorithm>
#include <cmath>

#include "core/MainWindowState.h"
#include "core/TgElenchi.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "platform/base/Random.h"

namespace talvem {
namespace {

// Starting minimum for the Aux search; a result left at this value means no piece qualified and
// becomes 0.
constexpr std::int64_t kNoAux = 100000000;
// Sort key of a stock row of priority 1; higher priorities get smaller keys.
constexpr double kPriorityKeyBase = 100000000.0;

// The driver's last row, kept inside the grid.
int LastRowWithin(const GridData& grid, std::int64_t lastRow) {
  // E.g. with 50 rows, a driver's last row of 200 becomes 49, and a negative one becomes 0.
  return static_cast<int>(std::clamp<std::int64_t>(lastRow, 0, grid.RowCount() - 1));
}

// Only the digits of the code cell are parsed; a failure sets the caller's shared flag.
std::int64_t RowId(const std::string& code, bool& bad) { return ParseIntFlag(KeepDigits(code), bad); }

// The quantity with its tolerance, halves to the even neighbour; a product no
// count can hold is a bad number.
std::int64_t QtyWithTolerance(double factor, std::int64_t qty, bool& bad) {
  // nearbyint rounds halves to even: factor 1.5 × qty 3 = 4.5 gives 4, × 5 = 7.5 gives 8. A NaN
  // also fails the test and is bad.
  const double v = std::nearbyint(factor * static_cast<double>(qty));
  if (!(std::fabs(v) < 9.2e18)) {
    bad = true;
    return 0;
  }
  return static_cast<std::int64_t>(v);
}

bool HasRemnantMark(const std::string& description) { return description.find("{R}") != std::string::npos; }

// The records of a material's rows are made by its first pass only: the
// later passes over the same material (the other strategies of a combined
// run) find them in the list and keep it as it is.
bool HasMaterialRecords(const rProdIniz* list, const std::string& material) {
  for (const rProdIniz* r = list; r; r = r->pSucc)
    if (r->sMat == material) return true;
  return false;
}

// The member pointer lets one loop serve Aux1 and Aux2; only nodes of the material with pieces
// left and a positive value count.
std::int64_t MinPieceAux(std::int64_t materialId, std::int64_t TPlanNode::*aux) {
  std::int64_t least = kNoAux;
  for (const TPlanNode* n = gListe.OrderPieceList; n; n = n->Next) {
    if (n->MatId == materialId && n->Qty > 0 && n->*aux > 0 && n->*aux < least) least = n->*aux;
  }
  return least < kNoAux ? least : 0;
}

}  // namespace

// An unreadable text counts as not non-zero.
bool IsNonZeroInt(const std::string& text) {
  bool bad = false;
  const std::int64_t n = ParseIntFlag(text, bad);
  return !bad && n != 0;
}

bool IsZeroOrEmptyInt(const std::string& text) {
  if (IsBlank(text)) return true;
  bool bad = false;
  const std::int64_t n = ParseIntFlag(text, bad);
  return !bad && n == 0;
}

bool IsZeroQuantity(const std::string& text) { return IsNotBlank(text) && IsZeroOrEmptyInt(text); }

// Row 0 is the header; starred rows are not skipped here.
bool HasRowWithQuantity(const GridData& grid) {
  for (int r = 1; r < grid.RowCount(); ++r)
    if (!IsZeroOrEmptyInt(grid.Cell(3, r))) return true;
  return false;
}

// Only with computed roll lengths is a length of 0 or less replaced, by the total that
// BuildPieceNodes leaves in RollDefaultLength.
TDim RollLengthOrDefault(TDim length) {
  if (gSysParams.CalcRollLength && length <= 0) return gEngineInput.RollDefaultLength;
  return length;
}

// Uses the first "TP" and the first '%', which must come after it: "TP15%" gives 1.15. Other text
// between them, or no such pair, keeps the default. With TolProduceMin the percentage is replaced
// by Random(p).
double ExtraQtyFactor(const std::string& note, double defaultFactor) {
  if (!gSysParams.TolEnabled) return defaultFactor;
  const std::size_t percent = note.find('%');
  const std::size_t tp = note.find("TP");
  if (percent == std::string::npos || tp == std::string::npos || tp > percent) return defaultFactor;
  const std::string digits = note.substr(tp + 2, percent - tp - 2);
  if (!IsAllDigits(digits)) return defaultFactor;
  std::int64_t p = digits.empty() ? 0 : ParseIntQuiet(digits);
  if (gSysParams.TolProduceMin) p = Random(p);
  return static_cast<double>(p) / 100 + 1;
}

std::int64_t MinPieceAux1(std::int64_t materialId) { return MinPieceAux(materialId, &TPlanNode::Aux1); }

std::int64_t MinPieceAux2(std::int64_t materialId) { return MinPieceAux(materialId, &TPlanNode::Aux2); }

// RollDefaultLength and OrderQtyTotal restart at 0 and sum this build's rows. One bad flag gathers
// every row's parse errors and is reported once at the end.
void BuildPieceNodes(const GridData& grid, const std::string& material, bool first) {
  const auto& p = gSysParams;
  const auto& col = gColumns;
  const bool panelMode = !gGlobal.LinearMode;
  auto& in = gEngineInput;
  bool bad = false;
  in.RollDefaultLength = 0;
  in.OrderQtyTotal = 0;
  const bool addItems = material.empty() || (first && !HasMaterialRecords(gListe.PieceItemList, material));

  double factor = 1;
  // One factor for the whole build; with TolProduceMin the random draw is made once here, not per
  // row.
  if (p.TolEnabled) {
    const std::int64_t pct = p.TolProduceMin ? Random(p.TolPercent) : p.TolPercent;
    factor = static_cast<double>(pct) / 100 + 1;
  }

  const int last = LastRowWithin(grid, gOtzRun.OtzOrderLastRow);
  const TSortedInsertScope orderIndex(gListe.OrderPieceList);
  for (int r = 1; r <= last; ++r) {
    if (IsStarred(grid.Cell(0, r))) continue;
    // Rows whose quantity or length is blank, 0 or unreadable are left out, and in panel mode also
    // those lacking a height.
    if (!IsNonZeroInt(grid.Cell(3, r)) || !IsNonZeroInt(grid.Cell(4, r))) continue;
    if (panelMode && !IsNonZeroInt(grid.Cell(col.OrdColH, r))) continue;
    const std::string& rowMaterial = grid.Cell(2, r);
    if (!material.empty() && rowMaterial != material) continue;

    const std::string& reference = grid.Cell(1, r);
    const std::string& note = grid.Cell(col.OrdColNote, r);
    const std::string& rotation = grid.Cell(col.OrdColRot, r);
    const TDim l = ParseDimFlag(grid.Cell(4, r), bad);
    const TDim h = ParseDimFlag(GetSecondDimText(grid.Cell(col.OrdColH, r)), bad);
    // A piece without an area cannot be cut; the check before the run has
    // named its row.
    if (l <= 0 || (panelMode && h <= 0)) continue;
    const TDim edgeL = GetEdgeReductionL(reference);
    const TDim edgeH = GetEdgeReductionH(reference);
    const std::int64_t id = RowId(grid.Cell(0, r), bad);
    const std::int64_t qty = ParseIntFlag(grid.Cell(3, r), bad);
    const std::int64_t qtyTotal = QtyWithTolerance(ExtraQtyFactor(note, factor), qty, bad);
    const std::int64_t materialId = GetMaterialId(rowMaterial);
    const std::int64_t colour = ParseIntQuiet(grid.Cell(col.OrdColColour, r));

    // Edge reduction and one kerf are added, e.g. l 500 + edgeL 2 + kerf 4 = 506.
    const TDim lk = l + edgeL + p.Kerf;
    const TDim hk = h + edgeH + p.Kerf;
    in.RollDefaultLength += lk * qtyTotal;
    // Cleared before each piece node so that a piece never takes a panel's offcut mark.
    gListe.NodeRemnantMark = false;

    TPlanNode* piece = AddNode(gListe.OrderPieceList, kSortPieces, lk, hk, id, qtyTotal, 0, 0, 0, materialId, 0, 0,
                               colour);
    piece->QtyAsked = qty;
    piece->QtyTotal = qtyTotal;
    // The tolerance surplus, e.g. asked 5 with factor 1.5: total 8 (7.5 to even), extra 3.
    piece->ExtraQty = qtyTotal - qty;
    in.OrderQtyTotal += qtyTotal;

    if (addItems) {
      AddItemRecord(gListe.PieceItemList, reference, rowMaterial, rotation, "", note, hk, lk, qtyTotal, qty, id);
    }

    // A square piece turned is the same piece.
    if (panelMode && IsYes(rotation) && lk != hk) {
      TPlanNode* twin = AddNode(gListe.OrderPieceList, kSortPieces, hk, lk, -id, qtyTotal, 0, 0, 0, materialId, 0, 0,
                                colour);
      piece->TwinState = 1;
      piece->Twin = twin;
      twin->TwinState = 2;
      twin->Twin = piece;
      twin->QtyAsked = piece->QtyAsked;
      twin->QtyTotal = piece->QtyTotal;
      twin->ExtraQty = piece->ExtraQty;
    }
  }
  ReportBadNumbers(bad);
}

void BuildPanelNodes(const GridData& grid, const std::string& material, bool first) {
  const auto& p = gSysParams;
  const auto& col = gColumns;
  const bool panelMode = !gGlobal.LinearMode;
  bool bad = false;
  gElenchi.ItemLimitsFound = false;
  const bool addItems = material.empty() || (first && !HasMaterialRecords(gListe.PanelItemList, material));
  const int last = LastRowWithin(grid, gOtzRun.OtzStockLastRow);

  // Only the Elaborata kinds take the panels in the order of their priority.
  bool priorities = false;
  // Only run kinds 1 and 2 look for a positive priority, in any row up to last, starred rows
  // included.
  if (gOtzVal.RunOtzKind == 1 || gOtzVal.RunOtzKind == 2) {
    for (int r = 1; r <= last && !priorities; ++r) priorities = ParseIntQuiet(grid.Cell(col.PanColPr, r)) > 0;
  }
  // Without priorities every panel keeps kSortPanels; with them each row sets its own key below.
  std::int64_t sortKey = kSortPanels;

  for (int r = 1; r <= last; ++r) {
    if (IsStarred(grid.Cell(0, r))) continue;
    if (!p.PanelsNeededMode && !IsNonZeroInt(grid.Cell(3, r))) continue;
    if (!p.CalcRollLength && !IsNonZeroInt(grid.Cell(4, r))) continue;
    if (panelMode && !IsNonZeroInt(grid.Cell(col.PanColH, r))) continue;
    const std::string& rowMaterial = grid.Cell(2, r);
    if (!material.empty() && rowMaterial != material) continue;

    const std::string& description = grid.Cell(1, r);
    // Trims come off the length, and off the height only in panel mode; the kerf is added back
    // below.
    const TDim l = RollLengthOrDefault(ParseDimFlag(grid.Cell(4, r), bad)) - p.StockTrimLeft - p.StockTrimRight;
    TDim h = ParseDimFlag(GetSecondDimText(grid.Cell(col.PanColH, r)), bad);
    if (panelMode) h -= p.StockTrimTop + p.StockTrimBottom;
    const std::int64_t id = RowId(grid.Cell(0, r), bad);
    std::int64_t qty = ParseIntFlag(grid.Cell(3, r), bad);
    const bool remnant = HasRemnantMark(description);
    // Offcut rows keep their real count.
    if (p.PanelsNeededMode && !remnant) qty += kUnlimitedStockOffset;

    const std::int64_t materialId = GetMaterialId(rowMaterial);
    const std::int64_t aux1 = MinPieceAux1(materialId);
    const std::int64_t aux2 = MinPieceAux2(materialId);
    const TDim lk = l + p.Kerf;
    const TDim hk = h + p.Kerf;
    if (priorities) {
      const std::int64_t pr = ParseIntQuiet(grid.Cell(col.PanColPr, r));
      // Key = 1e8 / priority, rounded: priority 1 gives 100000000, priority 3 gives 33333333, so
      // higher priorities sort first; 0 or less falls back to kSortPanels.
      sortKey = pr > 0 ? static_cast<std::int64_t>(std::nearbyint(kPriorityKeyBase / static_cast<double>(pr)))
                       : kSortPanels;
    }
    // Set before this row's AddNode calls, and cleared after the loop so later builds do not
    // inherit it.
    gListe.NodeRemnantMark = remnant;

    // First pass: the loaded node gets the material lookup and the item record reads
    // ChosenMatLimits after it. Later passes do the lookup on the free node instead.
    if (addItems) {
      TPlanNode* loaded =
          AddNode(gListe.LoadedPanelList, sortKey, lk, hk, id, qty, 0, 0, 0, materialId, aux2, aux1, 0);
      LookupPanelMaterialData(loaded);
      AddItemRecord(gListe.PanelItemList, description, rowMaterial, grid.Cell(col.PanColPr, r),
                    GetFirstField(gTabMat.ChosenMatLimits), grid.Cell(col.PanColNote, r), hk, lk, qty, qty, id);
    }
    TPlanNode* panel = AddNode(gListe.FreePanelList, sortKey, lk, hk, id, qty, 0, 0, 0, materialId, aux2, aux1, 0);
    if (!addItems) LookupPanelMaterialData(panel);
  }
  ReportBadNumbers(bad);
  gListe.NodeRemnantMark = false;
}

void RemoveUnlimitedOffset() {
  for (TPlanNode* n = gListe.FreePanelList; n; n = n->Next) {
    // Counts above half the offset are taken to carry it: 100003 with 5 used is 99998, which
    // becomes −2. An offcut row's 7 stays 7.
    if (n->Qty > kUnlimitedStockOffset / 2) n->Qty -= kUnlimitedStockOffset;
  }
}

// A roll is a used panel whose length reaches RollDefaultLength; shorter panels are left
// untouched.
void ReduceRollsToUsed() {
  const TDim rollLength = gEngineInput.RollDefaultLength;
  for (TPlanNode* used = gListe.UsedPanelList; used; used = used->Next) {
    if (used->L < rollLength) continue;
    // The leftover at the end of the roll: the longest free piece of its plan
    // across the roll's whole width.
    TPlanNode* end = nullptr;
    // The leftover is the longest free node of the same plan and full roll width.
    for (TPlanNode* n = gListe.FreePanelList; n; n = n->Next) {
      if (n->PlanKey == used->PlanKey && n->W == used->W && (!end || n->L > end->L)) end = n;
    }
    if (!end) continue;
    // The leftover's net length is cut off the roll, and the leftover itself is zeroed.
    const TDim cut = end->NetL;
    end->L = 0;
    end->NetL = 0;
    if (cut <= 0) continue;
    used->L -= cut;
    used->NetL -= cut;
    // Loaded copies of the roll are matched by width, full length and item id; free copies by
    // width, full length and plan key.
    for (TPlanNode* n = gListe.LoadedPanelList; n; n = n->Next) {
      if (n->W == used->W && n->L >= rollLength && n->ItemId == used->ItemId) {
        n->L = used->L;
        n->NetL = used->NetL;
      }
    }
    for (TPlanNode* n = gListe.FreePanelList; n; n = n->Next) {
      if (n->W == used->W && n->L >= rollLength && n->PlanKey == used->PlanKey) {
        n->L = used->L;
        n->NetL = used->NetL;
      }
    }
    // The item record, found by the absolute id, takes the reduced length.
    if (rProdIniz* record = FindItemRecord(gListe.PanelItemList, AbsItemId(used->ItemId))) record->Larg = used->L;
  }
  // Rolls of no length that no plan used.
  for (TPlanNode* n = gListe.FreePanelList; n; n = n->Next) {
    // Any free roll still at full length was not used by a plan; size 0 lets the caller purge it.
    if (n->L >= rollLength) {
      n->L = 0;
      n->NetL = 0;
    }
  }
}

}  // namespace talvem
