// The result grids of two small jobs (panels and bars), every view with each
// of its options, against the texts kept in tests/data/mainwindow/
// ResultViews.golden: the rows, their order, every cell, the totals line and
// the current item the fill leaves. The jobs are laid out here, not optimised,
// so that a change in the engines does not move them; they hold what the views
// treat specially: pieces of one row on several plans and at several places,
// turned pieces and turned twins, offcuts and untouched stock, numbered cuts,
// items without a record, nodes of no pieces, rows the run could not read and
// stock of a material no plan used.
//
// Only a change meant to alter the grids writes the file again:
//   TALVEM_WRITE_GOLDEN=1 build-test/bin/test_mainwindow --gtest_filter='ResultGolden*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgElenchi.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "support/TestEnv.h"

namespace talvem::test {
namespace {

constexpr TDim kKerf = 5;

// A fixed sequence, so that the job is the same on every machine.
class Sequence {
 public:
  int Below(int n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
  }

 private:
  std::uint64_t state_ = 12345;
};

struct Item {
  std::int64_t id;
  const char* reference;
  int material;  // index in Materials()
  TDim l, w;     // net
  const char* notes;
};

const std::vector<std::string>& Materials() {
  static const std::vector<std::string> names = {"LAMINATO", "MDF", "ROVERE"};
  return names;
}

TPlanNode* Node(TPlanNode*& list, TDim netL, TDim netW, std::int64_t item, std::int64_t qty, std::int64_t key,
                TDim x, TDim y, std::int64_t mat, std::int64_t colour = 0) {
  return AddNode(list, kSortNone, netL + kKerf, netW + kKerf, item, qty, key, x, y, mat, 0, 0, colour);
}

void BuildJob(bool bars) {
  auto& l = gListe;
  gGlobal.LinearMode = bars;
  gGlobal.PanelMode = !bars;
  gSysParams.Kerf = kKerf;
  SetGridColumnLayout();
  SetPanelWords();
  std::vector<std::int64_t> mats;
  for (const std::string& m : Materials()) mats.push_back(GetMaterialId(m));

  // The stock: one description per material, a second one for the first.
  const TDim barW = 1000;
  const Item stock[] = {{1, "Truciolare", 0, 2800, bars ? barW : 2070, "scaffale A"},
                        {2, "Fibra", 1, 2000, bars ? barW : 1000, ""},
                        {3, "Rovere massello", 2, 3050, bars ? barW : 1250, "nodi"},
                        {4, "Truciolare corto", 0, 1800, bars ? barW : 2070, ""}};
  for (const Item& s : stock)
    AddItemRecord(l.PanelItemList, s.reference, Materials()[static_cast<std::size_t>(s.material)], "", "", s.notes,
                  s.w + kKerf, s.l + kKerf, 9, 9, s.id);

  // The pieces; item 13 is left without a record, and two items share a
  // reference.
  std::vector<Item> items;
  const char* refs[] = {"Anta #LH", "Fianco",      "Ripiano #LLHH", "Cassetto", "Zoccolo #L",
                        "Schienale", "Anta #LH",   "Mensola #HH",   "Top",      "Montante",
                        "Traverso", "Cornice #LhH", "Pannello",     "Base",     "Coperchio #N"};
  const char* notes[] = {"bordo", "", "ripiano", "", "urgente"};
  Sequence seq;
  for (std::int64_t id = 1; id <= 15; ++id) {
    const int material = static_cast<int>(id % 3);
    const TDim pieceL = 200 + 5 * seq.Below(160);
    const TDim pieceW = bars ? barW : 150 + 5 * seq.Below(100);
    items.push_back({id, refs[id - 1], material, pieceL, pieceW, notes[id % 5]});
    if (id != 13)
      AddItemRecord(l.PieceItemList, refs[id - 1], Materials()[static_cast<std::size_t>(material)],
                    bars ? "" : "S", "", notes[id % 5], pieceW + kKerf, pieceL + kKerf, 4, 4, id);
  }

  // Seven plans, the stock of each material in turn.
  const int planStock[] = {0, 1, 2, 0, 3, 1, 0};
  for (std::int64_t key = 1; key <= 7; ++key) {
    const Item& s = stock[planStock[key - 1]];
    const std::int64_t mat = mats[static_cast<std::size_t>(s.material)];
    Node(l.UsedPanelList, s.l, s.w, s.id, 1, key, 0, 0, mat);
    ++gOtzVal.PlanCount;
    // Pieces of the plan's material, some at the same place as others, some
    // turned, one of two pieces, one of none.
    const int count = 4 + seq.Below(4);
    for (int i = 0; i < count; ++i) {
      std::vector<const Item*> fit;
      for (const Item& it : items)
        if (it.material == s.material) fit.push_back(&it);
      const Item& it = *fit[static_cast<std::size_t>(seq.Below(static_cast<int>(fit.size())))];
      const bool turned = !bars && seq.Below(4) == 0;
      const TDim x = 5 * seq.Below(3) * 100;
      const TDim y = bars ? 0 : 5 * seq.Below(2) * 100;
      const std::int64_t qty = i == 2 ? 2 : (i == 5 ? 0 : 1);
      const std::int64_t id = (i == 3 && key == 4) ? -it.id : it.id;
      if (turned)
        Node(l.PlacedPieceList, it.w, it.l, id, qty, key, x, y, mat);
      else
        Node(l.PlacedPieceList, it.l, it.w, id, qty, key, x, y, mat);
    }
    // Scrap, an offcut, the cuts (numbered; the first through the panel).
    Node(l.ScrapList, 100 + 5 * seq.Below(40), bars ? barW : 95, 0, 1, key, 5 * seq.Below(200), 0, mat);
    Node(l.ScrapList, 300, bars ? barW : 50, 0, 1, key, 0, 0, mat);
    if (key % 2 == 1) Node(l.FreePanelList, s.l / 2, s.w, s.id, 1, key, s.l / 2, 0, mat);
    if (bars) {
      Node(l.CutList, kKerf, barW, 0, 1, key, 600, 0, mat, 1);
      Node(l.CutList, kKerf, barW, 0, 1, key, 1200, 0, mat, 2);
      Node(l.CutList, 2, barW, 0, 1, key, s.l - 2, 0, mat, 3);
      Node(l.CutList, 600, barW, 0, 1, key, 0, 0, mat, 4);  // along: not a cut across
    } else {
      Node(l.CutList, s.l, kKerf, 0, 1, key, 0, 505, mat, 1);
      Node(l.CutList, kKerf, 500, 0, 1, key, 600, 0, mat, 2);
      Node(l.CutList, kKerf, 300, 0, 1, key, 900, 0, mat, key == 2 ? 0 : 3);
      Node(l.CutList, kKerf, s.w, 0, 1, key, 1500, 0, mat, 4);
    }
  }
  // Untouched stock, and an item's offcut made twice.
  Node(l.FreePanelList, 2800, bars ? barW : 2070, 1, 3, 0, 0, 0, mats[0]);
  Node(l.FreePanelList, 2000, bars ? barW : 1000, 2, 2, 0, 0, 0, mats[1]);
  Node(l.FreePanelList, 1400, bars ? barW : 2070, 1, 1, 1, 0, 700, mats[0]);

  // Not produced: rows as ordered, a turned twin beside its row and one
  // alone, a row of no pieces.
  Node(l.OrderPieceList, items[3].l, items[3].w, 4, 2, 0, 0, 0, mats[1]);
  Node(l.OrderPieceList, items[3].w, items[3].l, -4, 2, 0, 0, 0, mats[1]);
  Node(l.OrderPieceList, items[8].w, items[8].l, -9, 1, 0, 0, 0, mats[0]);
  Node(l.OrderPieceList, items[10].l, items[10].w, 11, 0, 0, 0, 0, mats[2]);
  Node(l.OrderPieceList, items[12].l, items[12].w, 13, 3, 0, 0, 0, mats[1]);

  const auto& c = gColumns;
  std::vector<std::string> row(static_cast<std::size_t>(c.OrdColCount));
  row[0] = "20", row[1] = "Vuoto", row[2] = "MDF", row[3] = "2", row[4] = "400";
  gOtzDriver.UnreadableOrderRows = {row};
  row[0] = "21", row[1] = "Illeggibile", row[2] = "LAMINATO", row[3] = "due";
  gOtzDriver.UnreadableOrderRows.push_back(row);

  GridData& grid = gMainGrids.StringGrid_pan;
  grid.SetSize(c.PanColCount, 6);
  grid.SetRowTexts(1, {"1", "Compensato", "COMPENSATO", "2", "2.500", bars ? "" : "1.250"});
  grid.SetRowTexts(2, {"2", "Truciolare", "LAMINATO", "4", "2.800", bars ? "" : "2.070"});

  gResultViews.MaterialItems = {kAllMaterialsItem, "LAMINATO -> Truciolare", "MDF -> Fibra", "ROVERE -> Rovere"};
  gResultViews.MaterialItemsVisible = true;
}

// The grid's size, its rows up to the last one with a cell, then the totals
// line and the current item.
void Dump(std::ostringstream& out, const std::string& title, const GridData& grid, const std::string& totals) {
  int last = 0;
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int col = 0; col < grid.ColCount(); ++col)
      if (!grid.Cell(col, r).empty()) last = r;
  out << "## " << title << "\n" << grid.ColCount() << "x" << grid.RowCount() << "\n";
  for (int r = 0; r <= last; ++r) {
    for (int col = 0; col < grid.ColCount(); ++col) out << (col ? "|" : "") << grid.Cell(col, r);
    out << "\n";
  }
  const auto& e = gElenchi;
  out << "totals: " << totals << "\nitem: " << e.ItemQtyText << "|" << e.ItemNotesText << "|" << e.ItemNetL << "|"
      << e.ItemNetH << "\nnumbering: " << gMainLook.ResultCutNumbering << "\n";
}

struct Options {
  const char* name;
  bool group = true;
  bool perPanel = false;
  int remaining = kRemainingAll;
  int material = -1;  // the material filter's item
  bool extra = false;
  int numbering = 0;
  bool banding = true;
  int sizesShown = 0;
  bool originalSizes = false;
  TDim trim = 0;
};

void Apply(const Options& o) {
  auto& rv = gResultViews;
  rv.GroupRows = o.group;
  rv.GroupPerPanel = o.perPanel;
  rv.RemainingFilter = o.remaining;
  gGlobal.ShowExtraColumns = o.extra;
  gGlobal.CutSequenceMode = o.numbering;
  gSysParams.EdgeBanding = o.banding;
  gSysParams.PieceSizesShown = o.sizesShown;
  gSysParams.RotatedOriginalSizes = o.originalSizes;
  gSysParams.StockTrimLeft = o.trim;
  gSysParams.StockTrimRight = o.trim / 2;
  gSysParams.StockTrimTop = o.trim;
  gSysParams.StockTrimBottom = o.trim / 5;
  SetGridColumnLayout();
}

std::string AllViews(bool bars) {
  BuildJob(bars);
  std::ostringstream out;
  const Options options[] = {
      {"grouped"},
      {"one row a node", false},
      {"grouped per panel", true, true},
      {"offcuts", true, false, kRemainingOffcuts},
      {"stock", false, false, kRemainingStock},
      {"material 2", true, false, kRemainingAll, 2},
      {"material 1 ungrouped", false, false, kRemainingAll, 1},
      {"extra columns", true, false, kRemainingAll, -1, true},
      {"extra columns ungrouped", false, false, kRemainingAll, -1, true},
      {"extra columns per panel", true, true, kRemainingAll, -1, true},
      {"numbered cuts", false, false, kRemainingAll, -1, false, 1},
      {"numbered cuts grouped", true, false, kRemainingAll, -1, false, 1},
      {"no banding", true, false, kRemainingAll, -1, false, 0, false},
      {"finished sizes", true, false, kRemainingAll, -1, false, 0, true, 1, true},
      {"both sizes ungrouped", false, false, kRemainingAll, -1, false, 0, true, 2, true, 20},
  };
  for (const Options& o : options) {
    Apply(o);
    for (int view = 0; view < kResultViewCount; ++view) {
      SwitchResultView(view, o.material);
      Dump(out, std::string(o.name) + ", view " + std::to_string(view), gMainGrids.StringGrid_RisTot,
           gSummary.TableTotals);
    }
  }
  // The plan table: the shown plan, then every plan.
  for (const bool group : {true, false}) {
    Apply({"plan table", group, false, kRemainingAll, -1, true});
    for (int view = 0; view < kResultViewCount; ++view) {
      gOtzVal.ShownPlanKey = 3;
      FillPlanTableGrid(view, false, group);
      Dump(out, std::string("plan 3") + (group ? " grouped" : "") + ", view " + std::to_string(view),
           gMainGrids.StringGrid_TgRis, "");
      FillPlanTableGrid(view, true, group);
      Dump(out, std::string("all plans") + (group ? " grouped" : "") + ", view " + std::to_string(view),
           gMainGrids.StringGrid_TgRis, "");
    }
  }
  // The printed lists of the pieces.
  Apply({"printed"});
  for (const int view : {kViewProducedPieces, kViewUnproducedPieces}) {
    std::string totals;
    const GridData grid = PrintedPieceView(view, totals);
    Dump(out, "printed, view " + std::to_string(view), grid, totals);
  }
  FreeSolutionLists(true);
  return out.str();
}

class ResultGolden : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = tmp_.Path();
  }
  void TearDown() override { FreeSolutionLists(true); }
  TempFolder tmp_;
};

TEST_F(ResultGolden, EveryViewOfBothModesShowsTheKeptRows) {
  const std::string made = "# panels\n" + AllViews(false) + "# bars\n" + AllViews(true);
  const std::string path = DataDir() + "mainwindow/ResultViews.golden";
  const char* write = std::getenv("TALVEM_WRITE_GOLDEN");
  if (write && std::string(write) == "1") {
    WriteBytes(path, made);
    GTEST_SKIP() << "written " << path;
  }
  const std::string kept = ReadBytes(path);
  ASSERT_FALSE(kept.empty()) << path;
  if (made == kept) return;
  // The first line that differs, under the title of its grid.
  std::istringstream a(made), b(kept);
  std::string lineA, lineB, title;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA && !moreB) break;
    if (moreB && lineB.rfind("## ", 0) == 0) title = lineB;
    if (!moreA || !moreB || lineA != lineB) {
      ADD_FAILURE() << "line " << n << " of " << path << ", in " << title << "\nkept: " << (moreB ? lineB : "(end)")
                    << "\nmade: " << (moreA ? lineA : "(end)");
      break;
    }
  }
}

}  // namespace
}  // namespace talvem::test
