// The look-ups with which the rest of the program reads the materials table.
#include <string>
#include <unordered_map>

#include "core/TgElenchi.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgTabMat.h"
#include "platform/base/Random.h"

namespace talvem {
namespace {

// Column comes first, then row; every look-up in this file scans data rows from 1 up to
// MatTableRowCount.
const std::string& MatCell(int col, int row) { return gTabMat.StringGrid1.Cell(col, row); }

// The cell is compared exactly, so callers pass the name through UpperTrim first.
bool IsMaterialRow(int row, const std::string& name) { return MatCell(1, row) == name; }

// Stock means a positive number in column 3; zero or a negative count is treated as none.
bool HasStock(int row) { return ParseIntQuiet(MatCell(3, row)) > 0; }

// Blanks the five chosen-row fields that FindMaterialRowBySizes fills, so a failed look-up leaves
// nothing from an earlier one.
void ClearChosenRowData() {
  TgTabMatState& m = gTabMat;
  m.ChosenMatUnit2.clear();
  m.ChosenMatPrice2.clear();
  m.ChosenMatFactor.clear();
  m.ChosenMatLimits.clear();
  m.ChosenMatNotes.clear();
}

}  // namespace

bool IsMaterialNumericColumn(int col) {
  const TgTabMatState& m = gTabMat;
  return col == 3 || col == 4 || col == m.MatColH || col == m.MatColPrice || col == m.MatColPrice2 ||
         col == m.MatColFactor;
}

std::string GetMaterialField(int col, const std::string& material) {
  // Set to -1 before any early return, so callers such as GetMaterialUnit2 can read it afterwards
  // to tell "no row" from "empty cell".
  gTabMat.MatLookupRow = -1;
  EnsureMaterialsTableLoaded();
  const std::string name = UpperTrim(material);
  if (name.empty()) return {};
  int first = -1;
  // While a batch is open, an index built once answers each name by hash look-up instead of a full
  // scan; it is rebuilt only while LookupIndexBuilt is false.
  if (gTabMat.LookupBatchDepth > 0) {
    TgTabMatState& m = gTabMat;
    if (!m.LookupIndexBuilt) {
      // Each name's row as the scan below finds it: the first with stock,
      // else the first.
      m.LookupIndex.clear();
      std::unordered_map<std::string, bool> stocked;
      for (int r = 1; r <= m.MatTableRowCount; ++r) {
        const std::string& cell = MatCell(1, r);
        // try_emplace keeps each name's first row, and a later stocked row replaces it only if no
        // stocked row was seen yet. Example: rows 2 (stock 0), 5 (stock 4) and 7 (stock 3) give 2,
        // then 5, and 5 stays.
        auto [it, fresh] = m.LookupIndex.try_emplace(cell, r);
        bool& hasStock = stocked[cell];
        if (!hasStock && HasStock(r)) {
          if (!fresh) it->second = r;
          hasStock = true;
        }
      }
      m.LookupIndexBuilt = true;
    }
    const auto it = m.LookupIndex.find(name);
    if (it != m.LookupIndex.end()) first = it->second;
  } else {
    // This is the same choice as the index, made by a linear scan: it stops at the first stocked
    // row, or else keeps the first matching row.
    for (int r = 1; r <= gTabMat.MatTableRowCount; ++r) {
      if (!IsMaterialRow(r, name)) continue;
      if (HasStock(r)) {
        first = r;
        break;
      }
      if (first < 0) first = r;
    }
  }
  gTabMat.MatLookupRow = first;
  // An empty result means either no row or an empty cell; MatLookupRow tells the two apart.
  return first < 0 ? std::string() : MatCell(col, first);
}

std::string GetMaterialDescription(const std::string& material) { return GetMaterialField(2, material); }

std::string MaterialPhotoPath(const std::string& material) {
  return GetImageFilePath(KeepFileNameChars(material) + ".jpg");
}

std::string GetMaterialRotation(const std::string& material) {
  // In linear mode there is no rotation or colour, so this returns empty without a look-up.
  if (gGlobal.LinearMode) return {};
  return GetMaterialField(gTabMat.MatColRot, material);
}

std::string GetMaterialColourName(const std::string& material) {
  if (gGlobal.LinearMode) return {};
  return GetColourValueText(ParseColourGrainCode(GetMaterialField(gTabMat.MatColColour, material)));
}

std::string GetMaterialUnit2(const std::string& material) {
  const std::string unit = GetMaterialField(gTabMat.MatColUnit2, material);
  // An unfound material gives an empty result, not a field with a blank unit. The factor is read
  // from the row the look-up just chose.
  if (gTabMat.MatLookupRow < 0) return {};
  return MakeField(unit) + MatCell(gTabMat.MatColFactor, gTabMat.MatLookupRow);
}

std::string GetMaterialStockRows(const std::string& material) {
  EnsureMaterialsTableLoaded();
  const std::string name = UpperTrim(material);
  if (name.empty()) return {};
  const int n = gTabMat.MatTableRowCount;
  bool anyStock = false;
  // This first pass only decides whether any row of the name has stock. If one does, the second
  // pass lists only stocked rows; otherwise it lists every row of the name.
  for (int r = 1; r <= n && !anyStock; ++r) anyStock = IsMaterialRow(r, name) && HasStock(r);

  std::string rows;
  for (int r = 1; r <= n; ++r) {
    if (!IsMaterialRow(r, name) || (anyStock && !HasStock(r))) continue;
    rows += MakeField(MatCell(2, r)) + MakeField(MatCell(1, r)) + MakeField(MatCell(3, r)) +
            MakeField(MatCell(4, r)) + MakeField(MatCell(gTabMat.MatColH, r));
  }
  return rows;
}

std::string LookupPanelMaterialData(const TPlanNode* node) {
  if (!node) {
    ClearChosenRowData();
    return {};
  }
  const TgSysParamsState& p = gSysParams;
  // The sizes sought are the net sizes plus both trims. For example, NetL 1000 with left and right
  // trims of 5 each gives 1010, formatted by FormatDim.
  const std::string first = FormatDim(node->NetL + p.StockTrimLeft + p.StockTrimRight);
  const std::string second = FormatDim(node->NetW + p.StockTrimTop + p.StockTrimBottom);
  return FindMaterialRowBySizes(GetMaterialName(node->MatId), first, second);
}

std::string FindMaterialRowBySizes(const std::string& material, const std::string& firstSize,
                                   const std::string& secondSize) {
  // A material without a row of its own takes nothing of the one looked up
  // before it: its panels fall back on the global remnant limits.
  ClearChosenRowData();
  const std::string name = UpperTrim(material);
  if (name.empty()) return {};
  EnsureMaterialsTableLoaded();
  const TgTabMatState& m = gTabMat;
  const int n = m.MatTableRowCount;

  int found = -1;
  // Three passes of falling precision: both sizes (panel mode only), then the first size alone,
  // then any row of the name. A pass runs only if the earlier ones found nothing.
  if (!gGlobal.LinearMode)
    for (int r = 1; r <= n && found < 0; ++r)
      if (IsMaterialRow(r, name) && MatCell(4, r) == firstSize && MatCell(m.MatColH, r) == secondSize) found = r;
  for (int r = 1; r <= n && found < 0; ++r)
    if (IsMaterialRow(r, name) && MatCell(4, r) == firstSize) found = r;
  for (int r = 1; r <= n && found < 0; ++r)
    if (IsMaterialRow(r, name)) found = r;
  if (found < 0) return {};

  TgTabMatState& out = gTabMat;
  // The chosen row's secondary data stays in the state for the caller, while its price is
  // returned.
  out.ChosenMatUnit2 = MakeField(MatCell(m.MatColUnit2, found));
  out.ChosenMatPrice2 = MakeField(MatCell(m.MatColPrice2, found));
  out.ChosenMatFactor = MakeField(MatCell(m.MatColFactor, found));
  out.ChosenMatLimits = MakeField(MatCell(m.MatColLimits, found));
  out.ChosenMatNotes = MakeField(MatCell(m.MatColNote, found));
  return MatCell(m.MatColPrice, found);
}

void DetectMaterialRemnantLimits() {
  EnsureMaterialsTableLoaded();
  bool any = false;
  // The scan stops at the first non-blank limits cell.
  for (int r = 1; r <= gTabMat.MatTableRowCount && !any; ++r) any = IsNotBlank(MatCell(gTabMat.MatColLimits, r));
  gTabMat.MatHasLimits = any;
}

std::string PickRandomMaterial() {
  EnsureMaterialsTableLoaded();
  TgTabMatState& m = gTabMat;
  const int n = m.MatTableRowCount;
  std::string material;
  // Up to 11 random rows are tried, with Random(n) clamped to 1..n. The first row with a positive
  // first size wins; otherwise the last one tried is kept.
  for (int pick = 0; pick < 11; ++pick) {
    const auto row = static_cast<int>(ClampInt64(Random(n), 1, n));
    material = MatCell(1, row);
    m.RandomMatL = ParseIntQuiet(MatCell(4, row));
    m.RandomMatH = ParseIntQuiet(MatCell(gTabMat.MatColH, row));
    if (m.RandomMatL > 0) break;
  }
  return material;
}

}  // namespace talvem
