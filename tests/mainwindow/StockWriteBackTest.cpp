// "Aggiorna Rimanenze nella Tabella Materiali": what the table holds beyond
// the solution's stock stays, and a table that no longer holds that stock is
// not changed without a question.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "mainwindow/OtzFixture.h"
#include "mainwindow/ResultFixture.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem::test {
namespace {

// Material, description, "Numero" and the sizes of each row (cells 1 on).
void InstallTable(const Rows& rows) {
  LoadMaterialsTable({});
  GridData& table = gTabMat.StringGrid1;
  ClearGrid(table, 1);
  table.SetRowCount(static_cast<int>(rows.size()) + 10);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row cells = {std::to_string(i + 1)};
    cells.insert(cells.end(), rows[i].begin(), rows[i].end());
    table.SetRowTexts(static_cast<int>(i) + 1, cells);
  }
  ASSERT_TRUE(SaveMaterialsTable());
  ui::Scripted().Clear();
}

Rows TableInMemory() {
  const GridData& table = gTabMat.StringGrid1;
  const int cells = gGlobal.LinearMode ? 4 : 5;
  Rows rows;
  for (int r = 1; r <= GetGridLastFilledRow(table, 1); ++r) {
    const Row row = table.RowTexts(r);
    rows.push_back(Row(row.begin() + 1, row.begin() + 1 + cells));
  }
  return rows;
}

// The rows of the table file as InstallTable takes them (a "Numero" of 0
// reads back empty).
Rows TableOnFile() {
  LoadMaterialsTable({});
  return TableInMemory();
}

std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }
std::vector<std::string> Questions() { return ui::Scripted().Texts(ui::Shown::kQuestion); }

// Panel mode: the two plans of ResultSolution. LAMINATO: four sheets
// 2800 x 2070 in the stock, one cut (three left) with an offcut 2800 x 1560;
// MDF: its one sheet 2000 x 1000 cut.
// Bar mode: PVC, four bars of 6000 in the stock, one cut (three left) with an
// offcut of 3785.
class StockWriteBack : public ResultSolution {
 protected:
  void SetUp() override {
    ResultSolution::SetUp();
    gGlinou.StockTableUpdate = 1;
    gGlobal.RemnantsToMaterials = true;
    ui::Scripted().Clear();
  }

  // The solution of the mode, on a table of its mode.
  void Build(bool bars) {
    FreeSolutionLists(true);
    gOtzVal.PlanCount = 0;
    gGlobal.LinearMode = bars;
    gGlobal.PanelMode = !bars;
    SetGridColumnLayout();
    SetPanelWords();
    if (bars)
      BuildBarSolution();
    else
      BuildSolution();
  }

  void BuildBarSolution() {
    const std::int64_t pvc = GetMaterialId("PVC");
    AddItemRecord(gListe.PanelItemList, "Profilo", "PVC", "", "", "", 1005, 6005, 4, 4, 1);
    UsedPanel(1, 1, 6000, 1000, pvc);
    Node(gListe.FreePanelList, 6000, 1000, 1, 3, 0, 0, 0, pvc);
    Node(gListe.FreePanelList, 3785, 1000, 1, 1, 1, 2215, 0, pvc);
  }

  std::string TableBytes() const {
    return ReadBytes(tmp_.File(gGlobal.LinearMode ? "Materiali.TdB" : "Materiali.TdM"));
  }
};

const std::string kDone = "Le rimanenze sono state riportate nella Tabella dei Materiali";

TEST_F(StockWriteBack, RowsTheSolutionDidNotTakeStockFromStayAsTheyAre) {
  // A row typed into the materials window after the stock was loaded, and a
  // size the stock grid left out, are none of the solution's business.
  const struct {
    bool bars;
    Rows table, expected;
  } cases[] = {
      {false,
       {{"LAMINATO", "Truciolare", "4", "2.800", "2.070"},
        {"LAMINATO", "Truciolare grande consegna", "5", "3.050", "1.300"},
        {"MDF", "Fibra", "1", "2.000", "1.000"},
        {"MDF", "Fibra", "3", "2.440", "1.220"}},
       {{"LAMINATO", "Truciolare", "3", "2.800", "2.070"},
        {"LAMINATO", "Truciolare grande consegna", "5", "3.050", "1.300"},
        {"LAMINATO", "Truciolare {R}", "1", "2.800", "1.560"},
        {"MDF", "Fibra", "3", "2.440", "1.220"}}},
      {true,
       {{"PVC", "Profilo", "4", "6.000"}, {"PVC", "Profilo grande consegna", "5", "3.050"}},
       {{"PVC", "Profilo", "3", "6.000"},
        {"PVC", "Profilo grande consegna", "5", "3.050"},
        {"PVC", "Profilo {R}", "1", "3.785"}}},
  };
  for (const auto& c : cases) {
    Build(c.bars);
    InstallTable(c.table);
    UpdateRemnantsInMaterialsTable();
    EXPECT_EQ(TableOnFile(), c.expected) << c.bars;
    EXPECT_TRUE(Questions().empty()) << c.bars;
    EXPECT_EQ(Messages(), (std::vector<std::string>{kDone + " (4)"})) << c.bars;
  }
}

TEST_F(StockWriteBack, ATableThatNoLongerHoldsTheStockIsChangedOnlyAfterAYes) {
  // The solution's stock was four bars of 6000 (or sheets of LAMINATO);
  // another job has been written back since, or a row has gone.
  const struct {
    const char* what;
    bool bars;
    Rows table;
    std::string difference;
    Rows afterYes;
  } cases[] = {
      {"an older plan", true,
       {{"PVC", "Profilo {R}", "1", "3.785"}, {"PVC", "Profilo", "2", "6.000"}, {"PVC", "Profilo {R}", "1", "220"}},
       "PVC  Profilo  6.000: nel piano 4, nella tabella 2",
       {{"PVC", "Profilo {R}", "2", "3.785"}, {"PVC", "Profilo", "1", "6.000"}, {"PVC", "Profilo {R}", "1", "220"}}},
      {"a row gone", false,
       {{"LAMINATO", "Truciolare", "4", "2.800", "2.070"}, {"MDF", "Fibra", "3", "2.440", "1.220"}},
       "MDF  Fibra  2.000 x 1.000: non \xE8 nella tabella",
       {{"LAMINATO", "Truciolare", "3", "2.800", "2.070"},
        {"LAMINATO", "Truciolare {R}", "1", "2.800", "1.560"},
        {"MDF", "Fibra", "3", "2.440", "1.220"}}},
  };
  for (const auto& c : cases) {
    Build(c.bars);
    InstallTable(c.table);
    const std::string before = TableBytes();

    ui::Scripted().QueueAnswer(ui::kNo);
    UpdateRemnantsInMaterialsTable();
    ASSERT_EQ(Questions().size(), 1u) << c.what;
    // The plan's offcut goes in again with a Yes, and the question says so.
    EXPECT_EQ(Questions()[0],
              "La Tabella dei Materiali non contiene tutto lo stock su cui \xE8 stato calcolato il piano di "
              "taglio:\n" +
                  c.difference + "\n\nAnche i resti del piano saranno aggiunti, pure se gi\xE0 riportati (1)." +
                  "\n\nRiportare comunque le rimanenze nella Tabella dei Materiali?")
        << c.what;
    EXPECT_EQ(TableBytes(), before) << c.what;
    EXPECT_TRUE(Messages().empty()) << c.what;

    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(ui::kYes);
    UpdateRemnantsInMaterialsTable();
    EXPECT_EQ(TableOnFile(), c.afterYes) << c.what;
    ui::Scripted().Clear();
  }
}

TEST_F(StockWriteBack, TheSameSolutionWrittenBackTwiceAsksTheSecondTime) {
  // The question names the stock, and the plan's offcut when it goes into
  // the table again with a Yes.
  const std::string offcutNote = "\n\nAnche i resti del piano saranno aggiunti, pure se gi\xE0 riportati (1).";
  for (const bool offcuts : {true, false}) {
    gGlobal.RemnantsToMaterials = offcuts;
    Build(false);
    InstallTable({{"LAMINATO", "Truciolare", "4", "2.800", "2.070"}, {"MDF", "Fibra", "1", "2.000", "1.000"}});
    UpdateRemnantsInMaterialsTable();
    const std::string once = TableBytes();
    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(ui::kNo);
    UpdateRemnantsInMaterialsTable();
    ASSERT_EQ(Questions().size(), 1u) << offcuts;
    EXPECT_EQ(Questions()[0],
              "La Tabella dei Materiali non contiene tutto lo stock su cui \xE8 stato calcolato il piano di "
              "taglio:\n"
              "LAMINATO  Truciolare  2.800 x 2.070: nel piano 4, nella tabella 3\n"
              "MDF  Fibra  2.000 x 1.000: nel piano 1, nella tabella 0" +
                  (offcuts ? offcutNote : std::string()) +
                  "\n\nRiportare comunque le rimanenze nella Tabella dei Materiali?")
        << offcuts;
    EXPECT_EQ(TableBytes(), once) << offcuts;
    ui::Scripted().Clear();
  }
}

TEST_F(StockWriteBack, RowsAlikeAreEachTakenFromTheirOwnTableRow) {
  // Two deliveries of one sheet at two prices, both in the stock grid (four
  // sheets at 10,00 and three at 12,00); the plans used five: the four of the
  // first row and one of the second. A table row stored turned is the same
  // sheet.
  const struct {
    const char* what;
    Row second;
    Rows expected;
  } cases[] = {
      {"stored as the stock", {"LAMINATO", "Truciolare", "3", "2.800", "2.070", "12,00"},
       {{"LAMINATO", "Truciolare", "2", "2.800", "2.070"}}},
      {"stored turned", {"LAMINATO", "Truciolare", "3", "2.070", "2.800", "12,00"},
       {{"LAMINATO", "Truciolare", "2", "2.070", "2.800"}}},
  };
  for (const auto& c : cases) {
    FreeSolutionLists(true);
    gOtzVal.PlanCount = 0;
    const std::int64_t lam = GetMaterialId("LAMINATO");
    AddItemRecord(gListe.PanelItemList, "Truciolare", "LAMINATO", "", "", "", 2075, 2805, 4, 4, 1);
    AddItemRecord(gListe.PanelItemList, "Truciolare", "LAMINATO", "", "", "", 2075, 2805, 3, 3, 2);
    for (std::int64_t key = 1; key <= 5; ++key) UsedPanel(key, key <= 4 ? 1 : 2, 2800, 2070, lam);
    Node(gListe.FreePanelList, 2800, 2070, 2, 2, 0, 0, 0, lam);
    // The price is the cell after the sizes.
    InstallTable({{"LAMINATO", "Truciolare", "4", "2.800", "2.070", "10,00"}, c.second});
    ASSERT_EQ(gTabMat.MatColPrice, 6);
    ASSERT_EQ(TableOnFile().size(), 2u);

    UpdateRemnantsInMaterialsTable();
    EXPECT_TRUE(Questions().empty()) << c.what << ": " << testing::PrintToString(Questions());
    // The row of 10,00 is used up and goes; the one of 12,00 keeps its two.
    EXPECT_EQ(TableOnFile(), c.expected) << c.what;
    EXPECT_EQ(gTabMat.StringGrid1.Cell(gTabMat.MatColPrice, 1), "12,00") << c.what;
    EXPECT_EQ(Messages(), (std::vector<std::string>{kDone + " (2)"})) << c.what;
    ui::Scripted().Clear();
  }
}

// A save that fails (a file larger than the process may write) claims
// nothing, and the table in memory is the file's.
TEST_F(StockWriteBack, AFailedSaveClaimsNothing) {
  for (const bool bars : {false, true}) {
    Build(bars);
    if (bars) {
      InstallTable({{"PVC", "Profilo", "4", "6.000"}});
    } else {
      InstallTable({{"LAMINATO", "Truciolare", "4", "2.800", "2.070"}, {"MDF", "Fibra", "1", "2.000", "1.000"}});
    }
    const std::string before = TableBytes();
    const Rows rowsBefore = TableOnFile();
    ui::Scripted().Clear();

    gMessages = {};  // the same error again at once is not shown twice
    {
      const FullDisk full;
      UpdateRemnantsInMaterialsTable();
    }

    // The failure is told once (the backups fail first, without a word of
    // their own), and nothing else.
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
    EXPECT_EQ(messages[0].rfind("ERRORE: Salvataggio:", 0), 0u) << messages[0];
    EXPECT_EQ(TableBytes(), before) << bars;
    // What the program holds in memory is the file's.
    EXPECT_EQ(TableInMemory(), rowsBefore) << bars;
  }
}

// A run of the program's kinds on a kitchen of two materials, written back:
// each stock row counts once, whatever the number of passes of the run.
class StockWriteBackAfterARun : public OtzJob {
 protected:
  void SetUp() override {
    OtzJob::SetUp();
    auto& p = gSysParams;
    p.StockTrimLeft = p.StockTrimRight = p.StockTrimTop = p.StockTrimBottom = 10;
    p.PanelsNeededMode = false;
    gGlinou.StockTableUpdate = 1;
    gGlobal.RemnantsToMaterials = false;
    gMainGrids.StringGrid_ord.SetRowCount(40);
    // Ten pieces a sheet of their material, the sheets taken in order from
    // its stock rows; half of each sheet is scrap, so that no strategy of a
    // combined run is good enough to end it early.
    gOtzDriver.Engine = [](std::int64_t, double) {
      auto& l = gListe;
      std::map<std::int64_t, std::int64_t> pieces;
      for (TPlanNode* n = l.OrderPieceList; n; n = n->Next) {
        pieces[n->MatId] += n->Qty;
        n->Qty = 0;
      }
      for (TPlanNode* s = l.FreePanelList; s; s = s->Next) {
        std::int64_t& left = pieces[s->MatId];
        while (s->PlanKey == 0 && s->Qty > 0 && left > 0) {
          left -= 10;
          --s->Qty;
          const std::int64_t key = ++gOtzVal.PlanKeyCounter;
          AddNode(l.UsedPanelList, kSortNone, s->L, s->W, s->ItemId, 1, key, 0, 0, s->MatId, 0, 0, 0);
          AddNode(l.PlacedPieceList, kSortNone, s->L, s->W / 2, 1, 1, key, 0, 0, s->MatId, 0, 0, 0);
          AddNode(l.ScrapList, kSortNone, s->L, s->W - s->W / 2, 0, 1, key, 0, s->W / 2, s->MatId, 0, 0, 0);
        }
      }
      gOtzVal.IterationCounter += 5000;
    };
  }

  // Order rows of BIANCO, then of HDF3, two pieces each; a stock row of each.
  void Kitchen(int bianco, int hdf3) {
    int r = 0;
    for (int i = 0; i < bianco; ++i) OrderRow(++r, "BIANCO", "2", "500", "400");
    for (int i = 0; i < hdf3; ++i) OrderRow(++r, "HDF3", "2", "600", "300");
    StockRow(1, "BIANCO", "10", "2800", "2070");
    StockRow(2, "HDF3", "3", "2800", "2070");
    gGrids.Totals.OrderTotalPieces = 2 * r;
    gGrids.Totals.OrderRowFactor = 1;
  }

  static std::int64_t SheetsUsed(const std::string& material) {
    std::int64_t n = 0;
    for (const TPlanNode* u = gListe.UsedPanelList; u; u = u->Next)
      if (GetMaterialName(u->MatId) == material) ++n;
    return n;
  }
};

TEST_F(StockWriteBackAfterARun, EachStockRowCountsOnceWhateverTheKindAndTheNumberOfPasses) {
  const struct {
    const char* what;
    std::int64_t kind;
    int bianco, hdf3;
    std::int64_t usedBianco, usedHdf3;
  } cases[] = {
      {"Combinata, two materials", 4, 14, 4, 3, 1},
      {"Standard, two materials", 0, 14, 4, 3, 1},
      {"Combinata, one material", 4, 14, 0, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreeSolutionLists(true);
    ClearGrid(gMainGrids.StringGrid_ord, 0);
    gOtzRun.OtzOrderLastRow = 0;
    Kitchen(c.bianco, c.hdf3);
    gSysParams.SelectedOtzKind = c.kind;
    gSysParams.CoverageLevel = 1;
    gOtzDriver.OtzRunLevel = 1;
    gOtzDriver.OtzPanelsNeeded = 1;
    ASSERT_TRUE(RunOtzPerMaterial());
    ASSERT_EQ(gListe.OrderPieceList, nullptr);
    // The used-panels view: the sheets of each material.
    ASSERT_EQ(SheetsUsed("BIANCO"), c.usedBianco);
    ASSERT_EQ(SheetsUsed("HDF3"), c.usedHdf3);
    // Each row of the grids has one record.
    for (const rProdIniz* list : {gListe.PanelItemList, gListe.PieceItemList})
      for (const rProdIniz* a = list; a; a = a->pSucc)
        for (const rProdIniz* b = a->pSucc; b; b = b->pSucc) EXPECT_NE(a->idP, b->idP) << a->sRif3;

    InstallTable({{"BIANCO", "Pannello 1", "10", "2.800", "2.070"}, {"HDF3", "Pannello 2", "3", "2.800", "2.070"}});
    UpdateRemnantsInMaterialsTable();
    EXPECT_TRUE(Questions().empty()) << testing::PrintToString(Questions());
    const Rows table = TableOnFile();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0][2], std::to_string(10 - c.usedBianco));
    EXPECT_EQ(table[1][2], std::to_string(3 - c.usedHdf3));
    ui::Scripted().Clear();
  }
}

// A material the table does not know, in two alike stock rows (two
// deliveries): the run that adds it to the table adds what the stock holds of
// it, and the write-back then leaves what the plans did not use, without a
// question. Real engines, both modes.
class StockWriteBackOfANewMaterial : public OtzJob {
 protected:
  void SetUp() override {
    OtzJob::SetUp();
    RealEnginesOnASmallBudget();
    gSysParams.AutoUpdateMaterials = true;
    gGlinou.StockTableUpdate = 1;
    gGlobal.RemnantsToMaterials = false;
    ui::Scripted().Clear();
  }
};

TEST_F(StockWriteBackOfANewMaterial, TwoAlikeStockRowsLeaveWhatThePlansDidNotUse) {
  for (const bool bars : {false, true}) {
    SCOPED_TRACE(bars ? "bars" : "panels");
    FreeSolutionLists(true);
    if (bars) BarMode();
    for (GridData* grid : {&gMainGrids.StringGrid_ord, &gMainGrids.StringGrid_pan}) ClearGrid(*grid, 0);
    const std::string table = GetArchiveFilePath("Materiali." + GetMaterialsTableExt());
    fs::DeleteFile(table);
    // Three pieces, one a sheet (two a bar): three of the five are used.
    if (bars) {
      OrderRow(1, "ZZZ", "6", "2900");
      StockRow(1, "ZZZ", "3", "6000");
      StockRow(2, "ZZZ", "2", "6000");
    } else {
      OrderRow(1, "ZZZ", "3", "2000", "1500");
      StockRow(1, "ZZZ", "3", "2800", "2070");
      StockRow(2, "ZZZ", "2", "2800", "2070");
    }
    for (int r : {1, 2}) gMainGrids.StringGrid_pan.SetCell(1, r, "Barra ZZZ");
    gGrids.Totals.OrderTotalPieces = bars ? 6 : 3;
    gGrids.Totals.OrderRowFactor = 1;
    RunOtzRequest(false, 0);
    ASSERT_EQ(gListe.OrderPieceList, nullptr);
    ASSERT_EQ(CountNodes(gListe.UsedPanelList), 3);
    EXPECT_EQ(TableOnFile(), (Rows{bars ? Row{"ZZZ", "Barra ZZZ", "5", "6.000"}
                                        : Row{"ZZZ", "Barra ZZZ", "5", "2.800", "2.070"}}));

    ui::Scripted().Clear();
    EXPECT_TRUE(UpdateRemnantsInMaterialsTable());
    EXPECT_TRUE(Questions().empty()) << testing::PrintToString(Questions());
    EXPECT_EQ(TableOnFile(), (Rows{bars ? Row{"ZZZ", "Barra ZZZ", "2", "6.000"}
                                        : Row{"ZZZ", "Barra ZZZ", "2", "2.800", "2.070"}}));
  }
}

}  // namespace
}  // namespace talvem::test
