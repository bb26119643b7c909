// The program's main form as the program builds it, from a typed job to the
// plans on "Tagli", the results on "Totali", and the plan saved, cleared and
// opened again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "core/TgInterp.h"
#include "mainwindow/Tg_pgm_CmdOtz.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Mode.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Risult.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "optimisation/TgSoluz.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Random.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "printing/ui/TgGraficUi.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// A result row as the tests compare it: code, name, material, quantity, the
// two sizes, the stock panel's size and the plans.
using Row = std::vector<std::string>;
using Rows = std::multiset<Row>;

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export"})
      ASSERT_TRUE(fs::CreateDirectories(home.File(sub)));
    test::WriteBytes(home.File("Lingua.dat"), "1\r\n");
    Start();
    ASSERT_TRUE(gStart.JobLoaded);
  }
  void TearDown() override {
    form.reset();
    SetDrawTargets(nullptr);
  }
  // The about box of the first activation stays closed (a new home asks for it).
  static void NoAboutBoxAtStart() {
    gStartHooks.ShowAbout = [] { return false; };
  }
  void Start() {
    InstallQtDrawTargets();
    NoAboutBoxAtStart();
    form = CreateMainForm({});
    form->resize(1366, 768);
    form->show();
    test::PumpEvents(5);
  }
  // The program closed (form already closed) and started again on the same home.
  void StartAgain() {
    form.reset();
    ResetAllUnits();
    Start();
  }

  // The run's settings that the expected values rest on.
  void Settings() {
    auto& p = gSysParams;
    p.Kerf = 4;
    p.StockTrimLeft = p.StockTrimRight = p.StockTrimTop = p.StockTrimBottom = 0;
    p.SimpleParams = false;
    p.Coverage = 96;
    p.CutPriority = 0;
    p.AutoUpdateMaterials = false;
    p.EdgeBanding = false;
    p.RandomPieceOrder = false;
    p.RandomPanelUse = false;
    gGlobal.ShowExtraColumns = false;
    gGlobal.AutoHistory = false;
    gGlobal.AutoPdf = false;
    gFormat.ThousandsSeparator = 2;
    SetFixedRandomSeed(7);
  }

  // Rows of the two grids from row 1: the cells up to the first size, and the
  // second size (panels only).
  using InputRow = std::pair<Row, std::string>;
  static void Type(const std::vector<InputRow>& stock, const std::vector<InputRow>& order) {
    for (auto [grid, rows, colH] : {std::tuple{&gMainGrids.StringGrid_pan, &stock, gColumns.PanColH},
                                    std::tuple{&gMainGrids.StringGrid_ord, &order, gColumns.OrdColH}}) {
      for (int r = 1; r <= static_cast<int>(rows->size()); ++r) {
        const InputRow& row = (*rows)[static_cast<std::size_t>(r - 1)];
        for (int c = 0; c < static_cast<int>(row.first.size()); ++c)
          grid->SetCell(c, r, row.first[static_cast<std::size_t>(c)]);
        if (gGlobal.PanelMode) grid->SetCell(colH, r, row.second);
      }
    }
    RefreshGridTotals();
  }

  // Two stock sizes and four pieces in six order rows, one of them off.
  static void TypeJob() {
    Type({{{"1", "Pannello grande", "LAMINATO", "5", "2000"}, "1000"},
          {{"2", "Pannello piccolo", "LAMINATO", "3", "1000"}, "500"}},
         {{{"1", "Anta", "LAMINATO", "1", "998"}, "1000"},
          {{"2", "Fianco", "LAMINATO", "2", "2000"}, "496"},
          {{"3", "Ripiano", "LAMINATO", "1", "1000"}, "500"},
          {{"4", "Anta", "LAMINATO", "1", "998"}, "1000"},
          {{"5", "Ripiano", "LAMINATO", "1", "1000"}, "500"},
          {{"*6", "Cassetto", "LAMINATO", "2", "400"}, "300"}});
  }

  void Trigger(const char* item) {
    QAction* a = form->Item(item);
    ASSERT_NE(a, nullptr) << item;
    ASSERT_TRUE(a->isEnabled()) << item;
    a->trigger();
  }
  std::string Counter() const { return FromQ(form->Label3->text()); }

  // The rows of a result grid down to the first without a quantity.
  static Rows TableRows(const GridData& g) {
    const auto& c = gColumns;
    Rows rows;
    for (int r = 1; r < g.RowCount() && !g.Cell(3, r).empty(); ++r)
      rows.insert({g.Cell(0, r), g.Cell(1, r), g.Cell(2, r), g.Cell(3, r), g.Cell(4, r),
                   gGlobal.PanelMode ? g.Cell(c.RisColH, r) : std::string(), g.Cell(c.RisColMisure, r),
                   g.Cell(c.RisColPanel, r)});
    return rows;
  }
  // Every view of "Totali", grouped, the remaining stock without offcuts.
  std::vector<Rows> AllViews() {
    gResultViews.RemainingFilter = kRemainingStock;
    std::vector<Rows> views;
    for (int v = 0; v < kResultViewCount; ++v) {
      SwitchResultView(v, -1);
      views.push_back(TableRows(gMainGrids.StringGrid_RisTot));
    }
    return views;
  }
  // The drawing of every plan as "Tagli" shows it.
  std::vector<QImage> Drawings() {
    std::vector<QImage> images;
    for (std::int64_t i = 1; i <= gOtzVal.PlanCount; ++i) {
      form->RunHandler(i == 1 ? "ToolButton_InizClick" : "ToolButton_SuccClick");
      images.push_back(form->Image1->pixmap().toImage());
    }
    return images;
  }
  static std::vector<std::vector<std::string>> InputCells(const GridData& g) {
    std::vector<std::vector<std::string>> rows;
    for (int r = 1; r < g.RowCount() && !g.Cell(3, r).empty(); ++r) rows.push_back(g.RowTexts(r));
    return rows;
  }

  static std::string Dim(TDim d) { return FormatDim(d); }
  static std::string Size(TDim l, TDim w) { return FormatSize(l, w); }

  test::ScopedHome home;
  std::unique_ptr<TForm1> form;
};

// Kerf 4, no trims; every piece and panel counts one kerf more. The largest
// piece ("Anta", 1002 x 1004) takes a large panel (the small one is too
// narrow), on which the best strip is the two "Fianco" stacked across it
// (2 x 2004 x 500 against 1002 x 1004): plan 1, with a cut under each (496 +
// 4 + 496 + 4 = 1000). The next "Anta" takes another large panel, plan 2;
// the cross cut after it leaves exactly the room of the other "Anta". Each
// "Ripiano" fills a small panel: plans 3 and 4, the later row first (equal
// pieces are listed newest first). The "Cassetto" row is off.
TEST_F(EndToEnd, AJobIsOptimisedShownSavedAndOpenedAgain) {
  Settings();
  TypeJob();
  form->CheckBox_NoUltm->setChecked(false);

  // During the run only Stop is there to press, and the input grids, read
  // again at every iteration, take no edits.
  std::vector<bool> duringRun;
  gOtzDriver.Engine = [&](std::int64_t kind, double trials) {
    duringRun = {form->Item("ToolButton_Stop")->isEnabled(), form->ItemWanted("ToolButton20_Otz"),
                 form->Item("File1")->isEnabled(), form->StringGrid_pan->isEnabled(),
                 form->StringGrid_ord->isEnabled()};
    const OtzEngineCall self = gOtzDriver.Engine;
    gOtzDriver.Engine = nullptr;
    RunOtzEngine(kind, trials);
    gOtzDriver.Engine = self;
  };
  Trigger("Standard1");  // "Ottimizza" > "Standard"
  gOtzDriver.Engine = nullptr;
  EXPECT_EQ(duringRun, (std::vector<bool>{true, false, false, false, false}));
  EXPECT_TRUE(form->StringGrid_pan->isEnabled() && form->StringGrid_ord->isEnabled());
  EXPECT_FALSE(form->Item("ToolButton_Stop")->isEnabled());
  EXPECT_TRUE(form->ItemWanted("ToolButton20_Otz"));
  EXPECT_TRUE(form->Item("File1")->isEnabled());
  // No message, no question; the beep of the end of the run.
  EXPECT_TRUE(ui::Scripted().shown.empty());
  EXPECT_EQ(ui::Scripted().beeps, 1);

  // "Tagli" is shown on plan 1 of 4, and its moves reach every plan.
  ASSERT_EQ(gOtzVal.PlanCount, 4);
  EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2_Tagl);
  EXPECT_EQ(Counter(), "1/4");
  EXPECT_FALSE(form->Image1->pixmap().isNull());
  for (const char* expected : {"2/4", "3/4", "4/4"}) {
    Trigger("ToolButton_Succ");
    EXPECT_EQ(Counter(), expected);
  }
  EXPECT_FALSE(form->Item("ToolButton_Succ")->isEnabled());
  Trigger("ToolButton_Iniz");
  EXPECT_EQ(Counter(), "1/4");

  // Every plan is made of its pieces, offcuts, scrap and cuts.
  const TDim areas[5] = {0, 2000 * 1000, 2000 * 1000, 1000 * 500, 1000 * 500};
  for (std::int64_t key = 1; key <= 4; ++key) {
    const TPlanNode* panel = FindPlanNode(gListe.UsedPanelList, key);
    ASSERT_NE(panel, nullptr) << key;
    EXPECT_EQ(panel->NetL * panel->NetW, areas[key]) << key;
    EXPECT_EQ(SumPlanArea(gListe.PlacedPieceList, key) + SumPlanArea(gListe.FreePanelList, key) +
                  SumPlanArea(gListe.ScrapList, key) + SumPlanArea(gListe.CutList, key),
              areas[key])
        << key;
  }

  // The six views, grouped.
  const std::string big = Size(2000, 1000), small = Size(1000, 500);
  const std::vector<Rows> expected = {
      // Remaining stock: 5 - 2 large and 3 - 2 small panels, no plan.
      {{"1", "Pannello grande", "LAMINATO", "3", Dim(2000), Dim(1000), "", "-0-"},
       {"2", "Pannello piccolo", "LAMINATO", "1", Dim(1000), Dim(500), "", "-0-"}},
      // Produced pieces: equal rows stay apart, their codes differ.
      {{"1", "Anta", "LAMINATO", "1", Dim(998), Dim(1000), big, "-2-"},
       {"4", "Anta", "LAMINATO", "1", Dim(998), Dim(1000), big, "-2-"},
       {"2", "Fianco", "LAMINATO", "2", Dim(2000), Dim(496), big, "-1-"},
       {"3", "Ripiano", "LAMINATO", "1", Dim(1000), Dim(500), small, "-4-"},
       {"5", "Ripiano", "LAMINATO", "1", Dim(1000), Dim(500), small, "-3-"}},
      // Used panels, the newest plan listed first.
      {{"1", "Pannello grande", "LAMINATO", "2", Dim(2000), Dim(1000), big, "-1-2-"},
       {"2", "Pannello piccolo", "LAMINATO", "2", Dim(1000), Dim(500), small, "-3-4-"}},
      {},
      {},
      // Cuts one kerf wide (net): under each "Fianco", between the two "Anta";
      // those at a panel's edge are no cuts.
      {{"1", "Pannello grande", "LAMINATO", "2", Dim(2000), Dim(4), big, "-1-"},
       {"1", "Pannello grande", "LAMINATO", "1", Dim(4), Dim(1000), big, "-2-"}},
  };
  ASSERT_TRUE(form->CheckBox1_Raggr->isChecked());
  const std::vector<Rows> views = AllViews();
  for (int v = 0; v < kResultViewCount; ++v) EXPECT_EQ(views[v], expected[v]) << "view " << v;
  // The widgets follow the view chosen.
  SwitchResultView(kViewProducedPieces, -1);
  EXPECT_TRUE(form->RadioGroup2->findChild<QRadioButton*>("RadioGroup2_1")->isChecked());
  EXPECT_TRUE(form->ComboBox2->isHidden());
  EXPECT_EQ(FromQ(form->Label26->text()), gSummary.TableTotals);
  SwitchResultView(kViewRemainingPanels, -1);
  EXPECT_FALSE(form->ComboBox2->isHidden());

  // The totals: 5 m2 of stock (2 x 2000 x 1000 + 2 x 1000 x 500), 4.98 of
  // pieces, 20000 mm2 of cuts (2 x 2000 x 4 + 4 x 1000), no offcut or scrap.
  EXPECT_EQ(gSummary.UsedStock, FormatAreaWithUnit(5000000));
  EXPECT_EQ(gSummary.PiecesQty, FormatAreaWithUnit(4980000));
  EXPECT_EQ(gSummary.CutsA, FormatAreaWithUnit(20000));
  EXPECT_EQ(gSummary.RemnantsA, FormatAreaWithUnit(0));
  EXPECT_EQ(gSummary.ScrapA, FormatAreaWithUnit(0));
  EXPECT_EQ(gSummary.TotalA, FormatAreaWithUnit(20000));
  EXPECT_EQ(gSummary.CutsB, FormatNum(10, false, 0.4) + "%");
  EXPECT_EQ(gSummary.RemnantsB, FormatNum(10, false, 0) + "%");
  EXPECT_EQ(gSummary.TotalB, FormatNum(10, false, 0.4) + "%");
  EXPECT_EQ(gSummary.PiecesArea, FormatNum(10, false, 99.6) + "%");
  EXPECT_EQ(gTotalsTexts.UsedStockCountCaption, SummaryRowCaption(TSummaryRow::UsedStock) + " (4)");
  // ... as the "Totali" tab shows them.
  EXPECT_EQ(FromQ(form->Label5->text()), gSummary.UsedStock);
  EXPECT_EQ(FromQ(form->Label17t->text()), gSummary.CutsA);
  EXPECT_EQ(FromQ(form->Label12->text()), gSummary.TotalB);
  EXPECT_EQ(FromQ(form->Label9->text()), gSummary.PiecesArea);
  EXPECT_EQ(FromQ(form->Label4->text()), gTotalsTexts.UsedStockCountCaption);
  EXPECT_FALSE(form->CheckBox_NoUltm->isHidden());

  // "Non considerare l'ultimo pannello": plan 4, the newest of the material,
  // is left out: 4.5 m2 used, cuts 20000 / 4500000 = 0.44 %.
  form->CheckBox_NoUltm->click();
  EXPECT_EQ(FromQ(form->Label5->text()), FormatAreaWithUnit(4500000));
  EXPECT_EQ(FromQ(form->Label4->text()), SummaryRowCaption(TSummaryRow::UsedStock) + " (3, tranne l'ultimo)");
  EXPECT_EQ(FromQ(form->Label12->text()), FormatNum(10, false, 0.44) + "%");
  form->CheckBox_NoUltm->click();
  EXPECT_EQ(FromQ(form->Label5->text()), FormatAreaWithUnit(5000000));

  // Saved under a name, cleared, opened again: the same grids, views and drawings.
  const auto stockCells = InputCells(gMainGrids.StringGrid_pan);
  const auto orderCells = InputCells(gMainGrids.StringGrid_ord);
  const std::vector<QImage> drawings = Drawings();
  ASSERT_EQ(drawings.size(), 4u);
  EXPECT_FALSE(drawings[0] == drawings[1]);
  ASSERT_TRUE(SaveCutPlan("Cucina"));
  for (const char* file : {"Archivi/Cucina.pdt", "Archivi/Cucina.pdp", "Archivi/Cucina.pdo"})
    EXPECT_TRUE(fs::FileExists(home.File(file))) << file;
  EXPECT_EQ(GetCurrentCutPlanFile(), "Cucina.pdt");

  ASSERT_TRUE(NewCutPlan());
  EXPECT_TRUE(ui::Scripted().shown.empty()) << "nothing unsaved";
  EXPECT_EQ(gListe.UsedPanelList, nullptr);
  EXPECT_TRUE(InputCells(gMainGrids.StringGrid_ord).empty());
  EXPECT_FALSE(form->PageControl1->isTabVisible(form->PageControl1->indexOf(form->TabSheet2_Tagl)));

  ASSERT_TRUE(LoadCutPlan("Cucina"));
  EXPECT_EQ(InputCells(gMainGrids.StringGrid_pan), stockCells);
  EXPECT_EQ(InputCells(gMainGrids.StringGrid_ord), orderCells);
  EXPECT_EQ(Counter(), "1/4");
  EXPECT_EQ(AllViews(), views);
  const std::vector<QImage> reopened = Drawings();
  ASSERT_EQ(reopened.size(), drawings.size());
  for (std::size_t i = 0; i < drawings.size(); ++i) EXPECT_TRUE(reopened[i] == drawings[i]) << "plan " << i + 1;
  EXPECT_EQ(gSummary.UsedStock, FormatAreaWithUnit(5000000));
  EXPECT_EQ(gSummary.TotalB, FormatNum(10, false, 0.4) + "%");
}

// Bars, kerf 4, as the user switches to them: the two "Montante" (2998 + 4
// each) are the largest pieces and take the smallest bar that holds one, a
// 3 m bar; on it the best strip is two "Traverso" (2 x 1502 = 3004 against
// 3002): plans 1 and 2. The "Montante" then take a 6 m bar together, plan 3.
// Each plan has one cut between its two pieces; the end of a bar is no cut.
TEST_F(EndToEnd, ABarJobIsOptimisedAndShown) {
  gGlobal.ModeChoice = 0;
  SwitchWorkMode();
  ASSERT_TRUE(gGlobal.LinearMode);
  Settings();
  form->CheckBox_NoUltm->setChecked(false);
  Type({{{"1", "Barra 6 m", "ALU", "3", "6000"}, ""}, {{"2", "Barra 3 m", "ALU", "2", "3000"}, ""}},
       {{{"1", "Montante", "ALU", "2", "2998"}, ""}, {{"2", "Traverso", "ALU", "4", "1498"}, ""}});

  RunOtzRequest(false, 0);
  ASSERT_EQ(gOtzVal.PlanCount, 3);
  EXPECT_EQ(Counter(), "1/3");
  EXPECT_TRUE(ui::Scripted().shown.empty());
  const TDim lengths[4] = {0, 3000, 3000, 6000};
  for (std::int64_t key = 1; key <= 3; ++key) {
    const TPlanNode* bar = FindPlanNode(gListe.UsedPanelList, key);
    ASSERT_NE(bar, nullptr) << key;
    EXPECT_EQ(bar->NetL, lengths[key]) << key;
    EXPECT_EQ(SumPlanArea(gListe.PlacedPieceList, key) + SumPlanArea(gListe.FreePanelList, key) +
                  SumPlanArea(gListe.ScrapList, key) + SumPlanArea(gListe.CutList, key),
              bar->NetL * bar->NetW)
        << key;
  }

  // Bars have no second size.
  const std::string m3 = Size(3000, 0), m6 = Size(6000, 0);
  const std::vector<Rows> expected = {
      {{"1", "Barra 6 m", "ALU", "2", Dim(6000), "", "", "-0-"}},
      {{"1", "Montante", "ALU", "2", Dim(2998), "", m6, "-3-"},
       {"2", "Traverso", "ALU", "4", Dim(1498), "", m3, "-1-2-"}},
      {{"1", "Barra 6 m", "ALU", "1", Dim(6000), "", m6, "-3-"},
       {"2", "Barra 3 m", "ALU", "2", Dim(3000), "", m3, "-1-2-"}},
      {},
      {},
      {{"1", "Barra 6 m", "ALU", "1", Dim(4), "", m6, "-3-"}, {"2", "Barra 3 m", "ALU", "2", Dim(4), "", m3, "-1-2-"}},
  };
  const std::vector<Rows> views = AllViews();
  for (int v = 0; v < kResultViewCount; ++v) EXPECT_EQ(views[v], expected[v]) << "view " << v;

  // 12 m of bars, 11.988 m of pieces, three cuts of 4 mm: 0.1 %.
  const TDim metre = FindPlanNode(gListe.UsedPanelList, 1)->NetW;
  EXPECT_EQ(gSummary.UsedStock, FormatAreaWithUnit(12000 * metre));
  EXPECT_EQ(gSummary.PiecesQty, FormatAreaWithUnit(11988 * metre));
  EXPECT_EQ(gSummary.CutsA, FormatAreaWithUnit(12 * metre));
  EXPECT_EQ(gSummary.CutsB, FormatNum(10, false, 0.1) + "%");
  EXPECT_EQ(gSummary.TotalB, FormatNum(10, false, 0.1) + "%");
  EXPECT_EQ(FromQ(form->Label5->text()), gSummary.UsedStock);
}

// A bar plan with an offcut, opened again in a new run of the program whose
// "Profili Rimanenti" box was left on "tutti": the list shows the offcut
// with the bars left whole, as the box says, from the start.
TEST_F(EndToEnd, TheRemainingBarsOfAnOpenedPlanFollowTheirFilterFromTheStart) {
  gGlobal.ModeChoice = 0;
  SwitchWorkMode();
  ASSERT_TRUE(gGlobal.LinearMode);
  Settings();
  Type({{{"1", "Barra 6 m", "ALU", "3", "6000"}, ""}}, {{{"1", "Montante", "ALU", "1", "2000"}, ""}});
  RunOtzRequest(false, 0);
  ASSERT_EQ(gOtzVal.PlanCount, 1);
  ASSERT_TRUE(SaveCutPlan("Barre"));
  form->ComboBox2->setCurrentIndex(kRemainingAll);
  EXPECT_TRUE(form->close());
  StartAgain();
  ASSERT_TRUE(gGlobal.LinearMode);
  ASSERT_TRUE(LoadCutPlan("Barre"));
  test::PumpEvents(5);
  form->PageControl1->setCurrentWidget(form->TabSheet3_Tot);
  form->RadioGroup2->findChild<QRadioButton*>("RadioGroup2_0")->click();
  test::PumpEvents(5);
  EXPECT_EQ(form->ComboBox2->currentIndex(), kRemainingAll);
  const Rows shown = TableRows(gMainGrids.StringGrid_RisTot);
  form->ComboBox2->setCurrentIndex(kRemainingOffcuts);
  emit form->ComboBox2->activated(kRemainingOffcuts);
  form->ComboBox2->setCurrentIndex(kRemainingAll);
  emit form->ComboBox2->activated(kRemainingAll);
  const Rows all = TableRows(gMainGrids.StringGrid_RisTot);
  EXPECT_EQ(shown, all);
  EXPECT_EQ(all.size(), 2u);  // the two bars left whole and the offcut of the third
}

// Closed with "Salvare i dati all'uscita": the plan is kept as "Ultimo", the
// run's temporary files go, and the next start shows the same plans again.
TEST_F(EndToEnd, ClosedAndStartedAgainTheLastPlanIsBack) {
  Settings();
  TypeJob();
  form->CheckBox_NoUltm->setChecked(false);
  RunOtzRequest(false, 0);
  ASSERT_EQ(gOtzVal.PlanCount, 4);
  const std::vector<Rows> views = AllViews();
  const std::string leftOver = GetRunTempSolutionPath();
  test::WriteBytes(leftOver, "a pass stopped by the close");
  gGlobal.SaveOnExit = true;

  EXPECT_TRUE(form->close());
  for (const char* file : {"Archivi/Ultimo.pdt", "Archivi/Ultimo.pdp", "Archivi/Ultimo.pdo"})
    EXPECT_TRUE(fs::FileExists(home.File(file))) << file;
  EXPECT_FALSE(fs::FileExists(leftOver));

  // A new run of the program.
  StartAgain();
  EXPECT_EQ(GetCurrentCutPlanFile(), "Ultimo.pdt");
  ASSERT_EQ(gOtzVal.PlanCount, 4);
  EXPECT_EQ(Counter(), "1/4");
  EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 2), "Fianco");
  EXPECT_EQ(AllViews(), views);
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

// The options of "Tagli" and "Totali" come back with the program: a cleared
// "Tagli" box stays cleared, and the totals without the last panel show the
// same figures as before the close, in "Totali" and in the status line.
TEST_F(EndToEnd, ClosedAndStartedAgainTheOptionsAndTheirFiguresAreBack) {
  for (const bool saveOnExit : {true, false}) {
    SCOPED_TRACE(saveOnExit ? "with Ultimo" : "without a plan");
    Settings();
    if (saveOnExit) {
      TypeJob();
      RunOtzRequest(false, 0);
      ASSERT_EQ(gOtzVal.PlanCount, 4);
      form->CheckBox_NoUltm->setChecked(false);
      form->CheckBox_NoUltm->click();
      ASSERT_TRUE(form->CheckBox_NoUltm->isChecked());
    }
    form->CheckBox_VisTgl->setChecked(true);
    form->CheckBox_VisTgl->click();
    ASSERT_FALSE(form->CheckBox_VisTgl->isChecked());
    const std::string figures = gSummary.TotalB + " " + gSummary.PiecesArea;
    const QString label = form->Label12->text();
    const QString status = form->StatusPanel[1]->text();
    gGlobal.SaveOnExit = saveOnExit;
    EXPECT_TRUE(form->close());
    StartAgain();
    EXPECT_FALSE(form->CheckBox_VisTgl->isChecked());
    EXPECT_FALSE(gGlinou.DrawCuts);
    if (saveOnExit) {
      ASSERT_EQ(gOtzVal.PlanCount, 4);
      EXPECT_TRUE(form->CheckBox_NoUltm->isChecked());
      EXPECT_EQ(gSummary.TotalB + " " + gSummary.PiecesArea, figures);
      EXPECT_EQ(form->Label12->text(), label);
      EXPECT_EQ(form->StatusPanel[1]->text(), status);
    }
  }
}

// Going on after a failed check: the pieces that fit are cut, the one that
// fits no stock and the one without an area are left out, named, and both
// are listed among the pieces not produced.
TEST_F(EndToEnd, GoingOnAfterAFailedCheckCutsEveryPieceThatFits) {
  Settings();
  gGlobal.ShowExtraColumns = false;
  Type({{{"1", "Truciolare", "MDF", "5", "2800"}, "2070"}},
       {{{"1", "Top", "MDF", "1", "3000"}, "2500"},
        {{"2", "Anta", "MDF", "2", "500"}, "400"},
        {{"3", "Vuoto", "MDF", "1", "0"}, "400"}});
  // The two failed checks, each answered by going on; the stock area
  // question is answered too.
  for (int i = 0; i < 4; ++i) ui::Scripted().QueueAnswer(ui::kYes);
  RunOtzRequest(false, 0);
  const auto messages = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), "ERRORE: Il pezzo della commessa alla riga 3 ha dimensioni nulle o negative.");
  EXPECT_EQ(messages.back(), "Attenzione. Ci sono pezzi non prodotti");
  EXPECT_EQ(gOtzVal.PlanCount, 1);
  std::int64_t placed = 0;
  for (const TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next) placed += n->Qty;
  EXPECT_EQ(placed, 2) << "the two 500 x 400 pieces are cut";
  ASSERT_NE(gListe.OrderPieceList, nullptr);
  EXPECT_EQ(gListe.OrderPieceList->NetL, 3000);
  EXPECT_EQ(gListe.OrderPieceList->Next, nullptr);
  const Rows notProduced = AllViews()[3];
  ASSERT_EQ(notProduced.size(), 2u);
  std::multiset<std::string> references;
  for (const Row& row : notProduced) references.insert(row[1]);
  EXPECT_EQ(references, (std::multiset<std::string>{"Top", "Vuoto"}));
}

// After a piece was split, another one that fits no stock lets the run go
// on; it is the one piece not produced.
TEST_F(EndToEnd, AfterASplitAPieceThatFitsNoStockIsLeftUnproduced) {
  Settings();
  gSysParams.SplitBigPieces = 2;
  gSysParams.SplitOverlap = 10;
  Type({{{"1", "Rovere", "ROVERE", "5", "2500"}, "2070"}, {{"2", "Faggio", "FAGGIO", "5", "10"}, "2070"}},
       {{{"1", "Fianco", "ROVERE", "1", "3000"}, "400"}, {{"2", "Listello", "FAGGIO", "1", "300"}, "400"}});
  RunOtzRequest(false, 0);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"Attenzione. Ci sono pezzi non prodotti"}));
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kConfirm).empty()) << "nothing to go on after";
  std::int64_t placed = 0;
  for (const TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next) placed += n->Qty;
  EXPECT_EQ(placed, 2) << "both parts of the split piece";
  ASSERT_NE(gListe.OrderPieceList, nullptr);
  EXPECT_EQ(gListe.OrderPieceList->NetL, 300);
}

// The close box pressed while the run works (as the engine's message pumping
// delivers it): the run ends with what it found, then the window closes and
// keeps that solution as "Ultimo".
TEST_F(EndToEnd, ClosingDuringARunWaitsForItsSolution) {
  Settings();
  TypeJob();
  gGlobal.SaveOnExit = true;
  bool heldBack = false;
  gOtzDriver.Engine = [&](std::int64_t kind, double trials) {
    if (!heldBack) heldBack = !form->close();
    const OtzEngineCall self = gOtzDriver.Engine;
    gOtzDriver.Engine = nullptr;
    RunOtzEngine(kind, trials);
    gOtzDriver.Engine = self;
  };
  RunOtzRequest(false, 0);
  gOtzDriver.Engine = nullptr;
  EXPECT_TRUE(heldBack);
  EXPECT_EQ(gOtzVal.PlanCount, 4);
  test::PumpEvents(5);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(GetCurrentCutPlanFile(), "Ultimo.pdt");
  for (const char* file : {"Archivi/Ultimo.pdt", "Archivi/Ultimo.pdp", "Archivi/Ultimo.pdo"})
    EXPECT_TRUE(fs::FileExists(home.File(file))) << file;
  EXPECT_FALSE(fs::FileExists(GetRunTempSolutionPath()));
  FreeSolutionLists(true);
  ASSERT_TRUE(ReadSolutions(home.File("Archivi/Ultimo.pdt")));
  EXPECT_EQ(CountNodes(gListe.UsedPanelList), 4);
}

// The pictures of docs/screenshots: with TALVEM_SCREENSHOT_DIR set, the
// "Tagli" and "Totali" tabs of a run at 1366 x 768 are written there as
// tagli.png and totali.png.
// The parameters window and a language change set the window's texts anew;
// a result on show keeps the captions, headings and figures of its views.
TEST_F(EndToEnd, TheResultCaptionsStayAfterTheParametersAndTheLanguage) {
  gGlobal.ModeChoice = 0;
  SwitchWorkMode();
  Settings();
  Type({{{"1", "Barra 6 m", "ALU", "3", "6000"}, ""}}, {{{"1", "Montante", "ALU", "2", "2998"}, ""}});
  RunOtzRequest(false, 0);
  ASSERT_EQ(gOtzVal.PlanCount, 1);
  gResultViews.RadioGroup2Index = kViewRemainingPanels;
  RefreshResultViews(*form);
  const auto shown = [this] {
    return std::vector<std::string>{FromQ(form->GroupBox4->title()), FromQ(form->GroupBox_TgRis->title()),
                                    FromQ(form->Label4->text()), gMainGrids.StringGrid_RisTot.Cell(1, 0),
                                    gMainGrids.StringGrid_TgRis.Cell(1, 0), FromQ(form->Label5->text())};
  };
  const std::vector<std::string> before = shown();
  ASSERT_NE(before[2].find("(1)"), std::string::npos) << before[2];
  for (const char* button : {"BitBtn2", "Button_Sav"}) {
    test::OnNextDialog([button](QDialog& d) { test::Child<QAbstractButton>(&d, button)->click(); });
    Trigger("DatiSistema1");
    EXPECT_EQ(shown(), before) << button;
  }
  SetLanguageDialog([](bool) { return true; });
  Trigger("Lingua1");
  SetLanguageDialog(nullptr);
  EXPECT_EQ(shown(), before);
}

// "Rapida" runs a kind of its own; the status line names the user's kind
// again when it ends.
TEST_F(EndToEnd, AQuickRunLeavesTheStatusLineOnTheUsersKind) {
  Settings();
  TypeJob();
  gSysParams.SelectedOtzKind = kOtzKindCombinata;
  RunOtzRequest(true, kOtzKindStandard);
  ASSERT_GT(gOtzVal.PlanCount, 0);
  const std::string status = FromQ(form->StatusPanel[2]->text());
  EXPECT_EQ(status.rfind("Ottimizzazione " + GetOtzKindName(kOtzKindCombinata), 0), 0u) << status;
}

TEST_F(EndToEnd, Screenshots) {
  const char* folder = std::getenv("TALVEM_SCREENSHOT_DIR");
  if (!folder || !*folder) GTEST_SKIP() << "TALVEM_SCREENSHOT_DIR not set";
  Settings();
  gSysParams.FixMaxTrials = true;
  gSysParams.MaxTrials = 20;
  Type({{{"1", "Truciolare 18", "MDF", "10", "2800"}, "2070"}, {{"2", "Truciolare 18", "MDF", "4", "1400"}, "2070"}},
       {{{"1", "Fianco", "MDF", "8", "720"}, "560"},
        {{"2", "Ripiano", "MDF", "12", "764"}, "540"},
        {{"3", "Anta", "MDF", "6", "716"}, "397"},
        {{"4", "Schienale", "MDF", "4", "1200"}, "790"},
        {{"5", "Cassetto", "MDF", "10", "450"}, "150"},
        {{"6", "Top", "MDF", "2", "1800"}, "600"}});
  form->FitAllGridColumns();
  RunOtzRequest(false, 0);
  ASSERT_GT(gOtzVal.PlanCount, 0);
  test::PumpEvents(5);

  const std::string dir = std::string(folder) + "/";
  // The placement restored at the showing may have made the window smaller.
  form->resize(1366, 768);
  form->PageControl1->setCurrentWidget(form->TabSheet2_Tagl);
  test::PumpEvents(5);
  ASSERT_EQ(form->width(), 1366);
  // The table under the drawing lists the plan's pieces.
  form->RadioGroup1->findChild<QRadioButton*>("RadioGroup1_1")->click();
  test::PumpEvents(3);
  EXPECT_TRUE(form->grab().save(QString::fromStdString(dir + "tagli.png")));
  form->PageControl1->setCurrentWidget(form->TabSheet3_Tot);
  RefreshResultViews(*form);
  test::PumpEvents(5);
  EXPECT_TRUE(form->grab().save(QString::fromStdString(dir + "totali.png")));
}

}  // namespace
}  // namespace talvem
