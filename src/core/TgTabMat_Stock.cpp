// Changes of the stock held in the materials table: new materials of the
// stock grid, the stock grid loaded into the table, the remaining panels of a
// solution written back, and the stock rows whose material no plan used.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgTabMat.h"

namespace talvem {
namespace {

// The row after the last one with a material, the grid grown when it has no
// such row.
int NextFreeMaterialRow(GridData& grid) {
  const int row = GetGridLastFilledRow(grid, 1) + 1;
  if (row >= grid.RowCount()) {
    grid.SetRowCount(row + 100);
    grid.CellRef(0, row) = std::to_string(row);
  }
  return row;
}

void WriteStockRow(GridData& grid, int row, const std::string& material, const std::string& description,
                   const std::string& quantity, const std::string& secondSize, const std::string& firstSize) {
  grid.CellRef(1, row) = material;
  grid.CellRef(2, row) = description;
  grid.CellRef(3, row) = quantity;
  grid.CellRef(4, row) = firstSize;
  if (!gGlobal.LinearMode) grid.CellRef(gTabMat.MatColH, row) = secondSize;
  grid.Changed();
}

// A stock row whose numbers read: "Numero" and the sizes blank or numbers.
// Another would put into the table a text that it cannot count (and reports
// whenever it is read).
bool StockRowReads(const TStockRowText& row) {
  bool bad = false;
  if (IsNotBlank(row.Quantity)) ParseIntFlag(row.Quantity, bad);
  if (IsNotBlank(row.FirstSize)) ParseDimFlag(row.FirstSize, bad);
  if (!gGlobal.LinearMode && IsNotBlank(row.SecondSize)) ParseDimFlag(row.SecondSize, bad);
  return !bad;
}

// The table saved after a change; when it was not (the save said why), the
// table in memory is the file's again.
bool SaveTableChange() {
  if (SaveMaterialsTable()) return true;
  LoadMaterialsTable({});
  gTabMat.MatTableInGrid = false;
  return false;
}

bool HasOffcutMark(const std::string& description) { return description.find("{R}") != std::string::npos; }

// The table row a stock row was taken from: a row of the material with the
// same sizes, either way round (a sheet stored turned is the same sheet), and
// the same "{R}" mark. Of those, one with the same description first; then
// one no earlier stock row was taken from, so that rows alike (two deliveries
// of one sheet at two prices) are paired with the stock rows one to one, in
// order; then the sizes the same way round. 0 when there is none.
int FindSourceRow(const GridData& table, int last, const TStockRowUse& use, const std::vector<int>& taken) {
  const std::string material = UpperTrim(use.Material);
  const bool offcut = HasOffcutMark(use.Description);
  const TDim first = ParseDimQuiet(use.FirstSize);
  const TDim second = ParseDimQuiet(use.SecondSize);
  const bool panel = !gGlobal.LinearMode;
  int found = 0;
  int foundRank = 0;
  for (int r = 1; r <= last; ++r) {
    if (table.Cell(1, r) != material || HasOffcutMark(table.Cell(2, r)) != offcut) continue;
    const TDim l = ParseDimQuiet(table.Cell(4, r));
    const TDim w = panel ? ParseDimQuiet(table.Cell(gTabMat.MatColH, r)) : 0;
    const bool same = l == first && (!panel || w == second);
    const bool turned = !same && panel && l == second && w == first;
    if (!same && !turned) continue;
    const bool otherDescription = TrimText(table.Cell(2, r)) != TrimText(use.Description);
    const bool takenBefore = std::find(taken.begin(), taken.end(), r) != taken.end();
    const int rank = (otherDescription ? 4 : 0) + (takenBefore ? 2 : 0) + (turned ? 1 : 0);
    if (found == 0 || rank < foundRank) {
      found = r;
      foundRank = rank;
    }
  }
  return found;
}

// The row an offcut is added to: same material, description and sizes.
int FindEqualRow(const GridData& table, int last, const TStockRowAdd& add) {
  const std::string material = UpperTrim(add.Material);
  const bool panel = !gGlobal.LinearMode;
  for (int r = 1; r <= last; ++r) {
    if (table.Cell(1, r) != material || TrimText(table.Cell(2, r)) != TrimText(add.Description)) continue;
    if (ParseDimQuiet(table.Cell(4, r)) != ParseDimQuiet(add.FirstSize)) continue;
    if (panel && ParseDimQuiet(table.Cell(gTabMat.MatColH, r)) != ParseDimQuiet(add.SecondSize)) continue;
    return r;
  }
  return 0;
}

std::string SizesText(const std::string& first, const std::string& second) {
  return gGlobal.LinearMode ? TrimText(first) : TrimText(first) + " x " + TrimText(second);
}

// The other data a new row of the material takes: in each column the first
// non-empty cell among its rows, looked at while one of the eight values
// other than "Rotazione" is still empty.
struct TCarried {
  static constexpr int kCount = 9;
  int Cols[kCount] = {};
  std::string Values[kCount];
  int Count = 0;
};

TCarried CarriedValues(const GridData& table, int last, const std::string& material) {
  const TgTabMatState& m = gTabMat;
  TCarried c;
  // "Rotazione" last, since it alone does not keep the scan going.
  const int cols[TCarried::kCount] = {m.MatColPrice, m.MatColPrice2, m.MatColUnit2,  m.MatColFactor, m.MatColNote,
                                      m.MatColPr,    m.MatColLimits, m.MatColColour, m.MatColRot};
  for (int i = 0; i < TCarried::kCount; ++i) c.Cols[i] = cols[i];
  c.Count = gGlobal.LinearMode ? 8 : 9;
  auto anyOfEightEmpty = [&] {
    for (int i = 0; i < 8; ++i)
      if (c.Values[i].empty()) return true;
    return false;
  };
  for (int r = 1; r <= last && anyOfEightEmpty(); ++r) {
    if (table.Cell(1, r) != material) continue;
    for (int i = 0; i < c.Count; ++i)
      if (c.Values[i].empty()) c.Values[i] = table.Cell(c.Cols[i], r);
  }
  return c;
}

// A table row the stock came from, with what the solution held and used of it.
struct TSourceRow {
  int Row = 0;
  std::int64_t Stock = 0;
  std::int64_t Used = 0;
  std::string Name;  // material, description and sizes, for the question
};

std::string RowName(const std::string& material, const std::string& description, const std::string& first,
                    const std::string& second) {
  return UpperTrim(material) + "  " + TrimText(description) + "  " + SizesText(first, second);
}

// The differences between the table and the stock of the solution, one line
// each; empty when the table still holds what the plans used.
std::string StockDifferences(const GridData& table, const std::vector<TSourceRow>& sources,
                             const std::vector<std::string>& missing) {
  std::string text;
  for (const std::string& name : missing) text += "\n" + name + ": " + Translate("non \xE8 nella tabella");
  for (const TSourceRow& s : sources) {
    const std::int64_t held = ParseIntQuiet(table.Cell(3, s.Row));
    if (s.Used <= 0 || held >= s.Stock) continue;
    text += "\n" + s.Name + ": " + Translate("nel piano") + " " + FormatInt(s.Stock) + ", " +
            Translate("nella tabella") + " " + FormatInt(held);
  }
  return text;
}

// Blanks the copy's active rows 1 .. last of the material.
void DropMaterialRows(GridData& copy, int last, const std::string& material) {
  const std::string name = UpperTrim(material);
  if (name.empty()) return;
  for (int r = 1; r <= last; ++r) {
    if (UpperTrim(copy.Cell(2, r)) != name || IsStarred(copy.Cell(0, r))) continue;
    for (int c = 1; c < copy.ColCount(); ++c) copy.CellRef(c, r).clear();
  }
}

}  // namespace

int AddMaterialIfMissing(const std::vector<TStockRowText>& rows, bool* saved) {
  if (saved) *saved = true;
  LoadMaterialsTable({});
  GridData& table = gTabMat.StringGrid1;
  // The materials the table held before any row goes in.
  std::vector<std::string> known;
  const int n = GetGridLastFilledRow(table, 1);
  for (int r = 1; r <= n; ++r) known.push_back(table.Cell(1, r));
  std::vector<std::string> added;
  for (const TStockRowText& row : rows) {
    const std::string name = UpperTrim(row.Material);
    if (name.empty() || !StockRowReads(row) || std::find(known.begin(), known.end(), name) != known.end()) continue;
    WriteStockRow(table, NextFreeMaterialRow(table), name, row.Description, row.Quantity, row.SecondSize,
                  row.FirstSize);
    if (std::find(added.begin(), added.end(), name) == added.end()) added.push_back(name);
  }
  if (added.empty()) return 0;
  const bool written = SaveTableChange();
  if (saved) *saved = written;
  return static_cast<int>(added.size());
}

bool UpdateMaterialStock(const std::vector<TStockRowText>& rows, int& addedCount, int& updatedCount) {
  LoadMaterialsTable({});
  GridData& table = gTabMat.StringGrid1;
  const bool panel = !gGlobal.LinearMode;
  bool changed = false;
  for (const TStockRowText& row : rows) {
    const std::string name = UpperTrim(row.Material);
    if (name.empty() || !StockRowReads(row)) continue;
    const int n = GetGridLastFilledRow(table, 1);
    int found = 0;
    for (int r = 1; r <= n && found == 0; ++r)
      if (table.Cell(1, r) == name && table.Cell(4, r) == row.FirstSize &&
          (!panel || table.Cell(gTabMat.MatColH, r) == row.SecondSize))
        found = r;
    if (found > 0) {
      ++updatedCount;
      table.SetCell(3, found, AddNumTexts(table.Cell(3, found), row.Quantity, 0));
    } else {
      ++addedCount;
      WriteStockRow(table, NextFreeMaterialRow(table), name, row.Description, row.Quantity, row.SecondSize,
                    row.FirstSize);
    }
    changed = true;
  }
  return !changed || SaveTableChange();
}

bool ReturnRemnantsToMaterials(const std::vector<TStockRowUse>& uses, const std::vector<TStockRowAdd>& offcuts) {
  gTabMat.MatTableInGrid = false;
  EnsureMaterialsTableLoaded();
  gTabMat.RemnantTotal = 0;
  GridData& table = gTabMat.StringGrid1;
  NormalizeGridColumn(table, 1);
  int last = GetGridLastFilledRow(table, 1);

  // The rows the stock came from, each once with all that was taken from it.
  std::vector<TSourceRow> sources;
  std::vector<std::string> missing;
  std::vector<int> taken;
  for (const TStockRowUse& use : uses) {
    if (IsBlank(use.Material)) continue;
    const int row = FindSourceRow(table, last, use, taken);
    if (row == 0) {
      if (use.Used > 0) missing.push_back(RowName(use.Material, use.Description, use.FirstSize, use.SecondSize));
      continue;
    }
    taken.push_back(row);
    auto it = std::find_if(sources.begin(), sources.end(), [row](const TSourceRow& s) { return s.Row == row; });
    if (it == sources.end()) {
      sources.push_back({row, 0, 0,
                         RowName(table.Cell(1, row), table.Cell(2, row), table.Cell(4, row),
                                 gGlobal.LinearMode ? std::string() : table.Cell(gTabMat.MatColH, row))});
      it = sources.end() - 1;
    }
    it->Stock += use.Stock;
    it->Used += std::max<std::int64_t>(use.Used, 0);
  }

  const std::string differences = StockDifferences(table, sources, missing);
  if (!differences.empty()) {
    // A table that no longer holds the stock may hold this plan's offcuts
    // already: they are added all the same, and the question says so.
    std::int64_t offcutCount = 0;
    for (const TStockRowAdd& add : offcuts)
      if (add.Qty > 0 && !IsBlank(add.Material)) offcutCount += add.Qty;
    const std::string offcutNote =
        offcutCount > 0 ? "\n\n" + Translate("Anche i resti del piano saranno aggiunti, pure se gi\xE0 riportati") +
                              " (" + FormatInt(offcutCount) + ")."
                        : std::string();
    const std::string question =
        Translate("La Tabella dei Materiali non contiene tutto lo stock su cui \xE8 stato calcolato il piano di "
                  "taglio") +
        ":" +
        differences + offcutNote + "\n\n" + Translate("Riportare comunque le rimanenze nella Tabella dei Materiali") +
        "?";
    if (!ConfirmYes(question)) return false;
  }

  // The other data of the new rows, taken before anything changes.
  std::vector<std::pair<std::string, TCarried>> carried;
  for (const TStockRowAdd& add : offcuts) {
    const std::string material = UpperTrim(add.Material);
    if (add.Qty <= 0 || material.empty()) continue;
    if (std::none_of(carried.begin(), carried.end(), [&](const auto& c) { return c.first == material; }))
      carried.emplace_back(material, CarriedValues(table, last, material));
  }

  // What the plans used comes off its rows.
  std::vector<int> usedUp;
  for (const TSourceRow& s : sources) {
    if (s.Used <= 0) continue;
    const std::int64_t left = std::max<std::int64_t>(ParseIntQuiet(table.Cell(3, s.Row)) - s.Used, 0);
    table.CellRef(3, s.Row) = FormatInt(left);
    if (left == 0) usedUp.push_back(s.Row);
  }
  for (const TSourceRow& s : sources) gTabMat.RemnantTotal += ParseIntQuiet(table.Cell(3, s.Row));

  // A row used up goes, unless its material would be left without a row:
  // then the first of them stays, with "Numero" 0.
  std::sort(usedUp.begin(), usedUp.end());
  auto isUsedUp = [&](int r) { return std::binary_search(usedUp.begin(), usedUp.end(), r); };
  std::vector<int> gone;
  for (const int row : usedUp) {
    const std::string& material = table.Cell(1, row);
    bool keepsARow = std::any_of(carried.begin(), carried.end(), [&](const auto& c) { return c.first == material; });
    for (int r = 1; r <= last && !keepsARow; ++r) {
      if (r == row || table.Cell(1, r) != material) continue;
      // Another row that stays: one not used up, or a used-up one before
      // this that stays itself.
      keepsARow = !isUsedUp(r) || (r < row && std::find(gone.begin(), gone.end(), r) == gone.end());
    }
    if (keepsARow) gone.push_back(row);
  }
  gGriglie.GridRowCleared = false;
  for (const int row : gone) DeleteGridRow(table, 1, row, false, 0);
  if (gGriglie.GridRowCleared) CompactGridRows(table);
  last = GetGridLastFilledRow(table, 1);

  // The offcuts of the plans.
  for (const TStockRowAdd& add : offcuts) {
    const std::string material = UpperTrim(add.Material);
    if (add.Qty <= 0 || material.empty()) continue;
    gTabMat.RemnantTotal += add.Qty;
    if (const int row = FindEqualRow(table, last, add); row > 0) {
      table.CellRef(3, row) = FormatInt(ParseIntQuiet(table.Cell(3, row)) + add.Qty);
      continue;
    }
    int row = last + 1;
    for (int r = last; r >= 1; --r)
      if (table.Cell(1, r) == material) {
        row = r + 1;
        break;
      }
    InsertGridRow(table, row);
    ++last;
    table.CellRef(1, row) = material;
    table.CellRef(2, row) = TrimText(add.Description);
    table.CellRef(3, row) = FormatInt(add.Qty);
    table.CellRef(4, row) = add.FirstSize;
    if (!gGlobal.LinearMode) table.CellRef(gTabMat.MatColH, row) = add.SecondSize;
    const auto c = std::find_if(carried.begin(), carried.end(), [&](const auto& e) { return e.first == material; });
    for (int i = 0; i < c->second.Count; ++i) table.CellRef(c->second.Cols[i], row) = c->second.Values[i];
  }
  table.Changed();

  if (!SaveTableChange()) {
    gTabMat.RemnantTotal = 0;
    return false;
  }

  const int mode = gGlinou.StockTableUpdate;
  if (mode == 1 || mode == 2)
    ShowMsgTrDetail("Le rimanenze sono state riportate nella Tabella dei Materiali (",
                    std::to_string(gTabMat.RemnantTotal) + ")");
  return true;
}

bool AppendUnusedMaterialStockRows(const GridData& stockGrid, GridData& resultGrid) {
  gTabMat.MatTableInGrid = false;
  GridData& copy = gTabMat.StringGrid1;
  copy.SetSize(stockGrid.ColCount(), stockGrid.RowCount());
  for (int r = 0; r < stockGrid.RowCount(); ++r)
    for (int c = 0; c < stockGrid.ColCount(); ++c) copy.CellRef(c, r) = stockGrid.Cell(c, r);
  copy.Changed();

  const int m = GetGridLastFilledRow(copy, 2);
  for (const TPlanNode* node = gListe.UsedPanelList; node; node = node->Next)
    DropMaterialRows(copy, m, GetMaterialName(node->MatId));
  for (int r = 1; r < resultGrid.RowCount(); ++r) DropMaterialRows(copy, m, resultGrid.Cell(2, r));

  const int markCol = copy.ColCount() - 1;
  int row = GetGridLastFilledRow(resultGrid, 2);
  bool appended = false;
  for (int r = 1; r <= m; ++r) {
    if (IsBlank(copy.Cell(2, r))) continue;
    ++row;
    if (row >= resultGrid.RowCount()) resultGrid.SetRowCount(row + 10);
    for (int c = 0; c < markCol; ++c) resultGrid.CellRef(c, row) = copy.Cell(c, r);
    resultGrid.CellRef(markCol, row) = "-m-";
    appended = true;
  }
  resultGrid.Changed();
  return appended;
}

}  // namespace talvem
