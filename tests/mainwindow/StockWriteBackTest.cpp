// "Aggiorna Rimanenze nella Tabella Materiali": what the table holds beyond
// the solution's stock stays, and a table that no longer holds that stock is
// not changed without a question.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGriglie.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "mainwindow/ResultFixture.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem::test {
namespace {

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

  // Material, description, "Numero" and the sizes of each row (cells 1 on).
  static void InstallTable(const Rows& rows) {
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

  // The rows of the table file as InstallTable takes them (a "Numero" of 0
  // reads back empty).
  static Rows TableOnFile() {
    LoadMaterialsTable({});
    return TableInMemory();
  }
  static Rows TableInMemory() {
    const GridData& table = gTabMat.StringGrid1;
    const int cells = gGlobal.LinearMode ? 4 : 5;
    Rows rows;
    for (int r = 1; r <= GetGridLastFilledRow(table, 1); ++r) {
      const Row row = table.RowTexts(r);
      rows.push_back(Row(row.begin() + 1, row.begin() + 1 + cells));
    }
    return rows;
  }

  std::string TableBytes() const {
    return ReadBytes(tmp_.File(gGlobal.LinearMode ? "Materiali.TdB" : "Materiali.TdM"));
  }

  static std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }
  static std::vector<std::string> Questions() { return ui::Scripted().Texts(ui::Shown::kQuestion); }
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
       "MDF  Fibra  2.000 x 1.000: non \xE8 pi\xF9 nella tabella",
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
    EXPECT_EQ(Questions()[0],
              "La Tabella dei Materiali \xE8 cambiata da quando \xE8 stato calcolato il piano di taglio:\n" +
                  c.difference + "\n\nRiportare comunque le rimanenze nella Tabella dei Materiali?")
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
  BuildSolution();
  InstallTable({{"LAMINATO", "Truciolare", "4", "2.800", "2.070"}, {"MDF", "Fibra", "1", "2.000", "1.000"}});
  UpdateRemnantsInMaterialsTable();
  const std::string once = TableBytes();
  ui::Scripted().Clear();
  ui::Scripted().QueueAnswer(ui::kNo);
  UpdateRemnantsInMaterialsTable();
  ASSERT_EQ(Questions().size(), 1u);
  EXPECT_NE(Questions()[0].find("LAMINATO  Truciolare  2.800 x 2.070: nel piano 4, nella tabella 3"),
            std::string::npos);
  EXPECT_NE(Questions()[0].find("MDF  Fibra  2.000 x 1.000: nel piano 1, nella tabella 0"), std::string::npos);
  EXPECT_EQ(TableBytes(), once);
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

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    UpdateRemnantsInMaterialsTable();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    // The failure is told (the backups fail first), and nothing else.
    const std::vector<std::string> messages = Messages();
    ASSERT_FALSE(messages.empty()) << bars;
    EXPECT_EQ(messages.back().rfind("ERRORE: Salvataggio:", 0), 0u) << messages.back();
    for (const std::string& m : messages) EXPECT_EQ(m.rfind("ERRORE: ", 0), 0u) << m;
    EXPECT_EQ(TableBytes(), before) << bars;
    // What the program holds in memory is the file's.
    EXPECT_EQ(TableInMemory(), rowsBefore) << bars;
  }
}

}  // namespace
}  // namespace talvem::test
