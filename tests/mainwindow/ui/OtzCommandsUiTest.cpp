/*
 * Drives the main form's optimisation, Tagli, Totali, summary, catalogue and export commands over
 * a small solution built in memory, with run requests, file choices and dialogs answered by hooks.
 * Ready builds the form, fills the solution lists and counters, binds the command groups and shows
 * the window; each test then triggers a named menu item or tool button and checks the grids, the
 * global result views and what the scripted ui recorded. The hooks installed in SetUp write into
 * runs_ and chosen_, and pick_ decides whether the file chooser answers with a path.
 * OtzCommandsRun instead binds the run commands to a recording engine, to see the kind and quick
 * flag a real request reaches.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLegTxt.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgListe.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "core/TgSceltaFile.h"
#include "core/TgTabMat.h"
#include "mainwindow/OtzFixture.h"
#include "mainwindow/Tg_pgm_CmdOtz.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Tagli.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Catalogue.h"
#include "mainwindow/ui/Tg_pgm_CmdOtz.h"
#include "mainwindow/ui/Tg_pgm_Export.h"
#include "mainwindow/ui/Tg_pgm_OtzWindow.h"
#include "mainwindow/ui/Tg_pgm_Summary.h"
#include "mainwindow/ui/Tg_pgm_Tagli.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "printing/TgCatMul.h"
#include "printing/ui/TgCatMulUi.h"
#include "support/QtTestSupport.h"
#include "support/RecordingWaitView.h"

namespace talvem {
namespace {

// Short names for the global stock, order and totals grids the commands read and fill.
GridData& Stock() { return gMainGrids.StringGrid_pan; }
GridData& Order() { return gMainGrids.StringGrid_ord; }
GridData& Totals() { return gMainGrids.StringGrid_RisTot; }

// The main form with its Tagli and optimisation commands bound over a small
// hand-made solution (kerf 5, whole millimetres, net sizes):
//   plan 1: LAMINATO stock "Truciolare" 2800 x 2070, piece "Anta" 600 x 400
//           at (0, 0), offcut 2800 x 1600, scrap 2195 x 400, a full-width cut at y 400;
//   plan 2: the same stock, piece "Fianco" 700 x 500 at (0, 0), a full-width cut at y 500;
//   plan 3: MDF stock "Fibra" 2000 x 1000, piece "Ripiano" 900 x 300 at (0, 0);
//   two "Truciolare" untouched; two "Cassetto" 300 x 200 (MDF) not produced.
// The run requests are recorded, not run.
class OtzCommandsUi : public test::MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    fs::CreateDirectory(gFolders.ArchiveFolder);
    // Installed for every test and undone by SetDrawTargets(nullptr) in TearDown.
    InstallQtDrawTargets();
    // Kerf 5 matches the 5 that Node adds to each net size.
    gSysParams.Kerf = 5;
    gFormat.ThousandsSeparator = 2;
    // Run commands only record (quick, kind) here, so no engine runs in these tests.
    gCmdOtz.RunRequest = [this](bool quick, std::int64_t kind) { runs_.emplace_back(quick, kind); };
    // Records "title|extension" for each call; while pick_ is empty it answers false, as a
    // cancelled chooser, otherwise it hands back pick_ as the chosen file.
    gPgmFilesHooks.ChooseFile = [this](const std::string& title, const std::string&, const std::string&, bool,
                                       const std::string&, const std::string&, const std::string& extension,
                                       const std::string&) {
      chosen_.push_back(title + "|" + extension);
      if (pick_.empty()) return false;
      gSceltaFile.LastChosenFile = pick_;
      return true;
    };
  }
  // The base teardown runs first; then the solution lists, the draw targets and the ask-text hook
  // are cleared so that none of them carries into the next test.
  void TearDown() override {
    MainFormTest::TearDown();
    FreeSolutionLists(true);
    SetDrawTargets(nullptr);
    SetAskTextDialog({});
  }

  // Stores gross sizes, net + 5 for the kerf: net 600 x 400 becomes 605 x 405.
  static TPlanNode* Node(TPlanNode*& list, TDim netL, TDim netW, std::int64_t item, std::int64_t qty,
                         std::int64_t key, TDim x, TDim y, std::int64_t mat, std::int64_t colour = 0) {
    return AddNode(list, kSortNone, netL + 5, netW + 5, item, qty, key, x, y, mat, 0, 0, colour);
  }
  // Linear search of a list by PlanKey; returns nullptr when no node has the key.
  static TPlanNode* Find(TPlanNode* list, std::int64_t key) {
    for (TPlanNode* n = list; n; n = n->Next)
      if (n->PlanKey == key) return n;
    return nullptr;
  }

  // Fills the global lists with the solution described above the class; the item records list
  // sizes as 2075, 2805 for the 2800 x 2070 Truciolare stock, each net size plus 5.
  void BuildSolution() {
    auto& l = gListe;
    lam_ = GetMaterialId("LAMINATO");
    mdf_ = GetMaterialId("MDF");
    AddItemRecord(l.PanelItemList, "Truciolare", "LAMINATO", "", "", "", 2075, 2805, 4, 4, 1);
    AddItemRecord(l.PanelItemList, "Fibra", "MDF", "", "", "", 1005, 2005, 1, 1, 2);
    AddItemRecord(l.PieceItemList, "Anta", "LAMINATO", "", "", "", 405, 605, 1, 1, 1);
    AddItemRecord(l.PieceItemList, "Fianco", "LAMINATO", "", "", "", 505, 705, 1, 1, 2);
    AddItemRecord(l.PieceItemList, "Ripiano", "MDF", "", "", "", 305, 905, 1, 1, 3);
    AddItemRecord(l.PieceItemList, "Cassetto", "MDF", "", "", "urgente", 205, 305, 2, 2, 4);
    Node(l.UsedPanelList, 2800, 2070, 1, 1, 1, 0, 0, lam_);
    Node(l.UsedPanelList, 2800, 2070, 1, 1, 2, 0, 0, lam_);
    Node(l.UsedPanelList, 2000, 1000, 2, 1, 3, 0, 0, mdf_);
    Node(l.PlacedPieceList, 600, 400, 1, 1, 1, 0, 0, lam_);
    Node(l.PlacedPieceList, 700, 500, 2, 1, 2, 0, 0, lam_);
    Node(l.PlacedPieceList, 900, 300, 3, 1, 3, 0, 0, mdf_);
    // Key 0 with quantity 2 is the two untouched Truciolare; the next node is plan 1's 2800 x 1600
    // offcut.
    Node(l.FreePanelList, 2800, 2070, 1, 2, 0, 0, 0, lam_);
    Node(l.FreePanelList, 2800, 1600, 1, 1, 1, 0, 470, lam_);
    Node(l.ScrapList, 2195, 400, 0, 1, 1, 605, 0, lam_);
    Node(l.CutList, 2800, 5, 0, 1, 1, 0, 400, lam_);
    Node(l.CutList, 2800, 5, 0, 1, 2, 0, 500, lam_);
    // The two Cassetto pieces the solution left unplaced.
    Node(l.OrderPieceList, 300, 200, 4, 2, 0, 0, 0, mdf_);
    // Three plans with plan 1 shown, which is why the plan counter reads "1/3" until a command
    // moves it.
    auto& v = gOtzVal;
    v.PlanCount = 3;
    v.ShownPlanIndex = 1;
    v.ShownPlanKey = 1;
  }

  // The grids are sized and cleared before the solution is built and the commands bound, so each
  // test starts from empty input grids; the event pump lets the shown window lay out before the
  // result commands are enabled.
  TForm1& Ready(bool bar = false) {
    TForm1& form = Make(bar);
    Stock().SetSize(gColumns.PanColCount, 10);
    Order().SetSize(gColumns.OrdColCount, 10);
    ClearGrid(Stock(), 0);
    ClearGrid(Order(), 0);
    BuildSolution();
    BindTagliCommands(form);
    BindOtzCommands(form);
    form.resize(1100, 760);
    form.show();
    test::PumpEvents(5);
    form.EnableResultCommands(true);
    return form;
  }

  // The buttons of a group are looked up by the name "group_index"; a missing one fails the check
  // and the call returns nullptr.
  QRadioButton* Radio(QGroupBox* group, int i) {
    auto* b = group->findChild<QRadioButton*>(group->objectName() + "_" + QString::number(i));
    EXPECT_NE(b, nullptr) << FromQ(group->objectName()) << " " << i;
    return b;
  }
  void ShowView(int view) { Radio(Form().RadioGroup2, view)->click(); }
  // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
  // is emitted by hand to run the handler.
  void ChooseRemaining(int item) {
    Form().ComboBox2->setCurrentIndex(item);
    emit Form().ComboBox2->activated(item);
  }
  // The rows of the totals table as "name|material|quantity", up to the last material.
  static std::vector<std::string> TotalsRows() {
    // Stops at the first row with no material, so the empty rows of a larger table are not listed.
    std::vector<std::string> rows;
    for (int r = 1; r < Totals().RowCount() && !Totals().Cell(2, r).empty(); ++r)
      rows.push_back(Totals().Cell(1, r) + "|" + Totals().Cell(2, r) + "|" + Totals().Cell(3, r));
    return rows;
  }
  // Three rows typed straight into the totals table.
  static void TypedTotals() {
    // Quantities 2, 10 and 1 make a text sort and a number sort give different orders; row 0 names
    // column 2 "Materiale".
    GridData& g = Totals();
    g.SetSize(gColumns.RisColCount, 8);
    g.SetCell(2, 0, "Materiale");
    const char* rows[][4] = {{"1", "Anta", "LAMINATO", "2"}, {"2", "Fianco", "MDF", "10"}, {"3", "Anta bis", "MDF", "1"}};
    for (int r = 1; r <= 3; ++r)
      for (int c = 0; c < 4; ++c) g.SetCell(c, r, rows[r - 1][c]);
  }

  // Each run request as (quick, kind), in the order made.
  std::vector<std::pair<bool, std::int64_t>> runs_;
  // Each call of the file chooser as "title|extension".
  std::vector<std::string> chosen_;
  // The path the file chooser answers with; empty means the chooser is cancelled.
  std::string pick_;
  std::int64_t lam_ = 0;
  std::int64_t mdf_ = 0;
};

// ---- "Ottimizza"

struct RunCase {
  const char* item;
  bool bar;
  bool quick;
  std::int64_t kind;
};

TEST_F(OtzCommandsUi, EveryRunCommandAsksForItsKind) {
  const RunCase cases[] = {
      {"AvviaOttimizzazione1", false, false, 3},  // the kind chosen last (set to 3 below)
      {"ToolButton20_Otz", false, false, 3},
      {"Standard1", false, false, 0},
      {"Elaborata1", false, false, 1},
      {"Automatica1", false, false, 3},
      {"Combinata1", false, false, 4},
      {"Ascelta1", false, false, 5},
      {"ToolButton57", false, false, 5},
      {"Rapida2", false, true, 0},
      {"ToolButton58", false, true, 0},
      {"Rapida2", true, true, 2},
      {"ToolButton58", true, true, 2},
  };
  // Each case makes a fresh form of its mode and sets the last-chosen kind to 3, so commands that
  // use the kind chosen last must report 3 and the others their own kind.
  for (const RunCase& c : cases) {
    SCOPED_TRACE(std::string(c.item) + (c.bar ? " bar" : " panel"));
    Make(c.bar);
    BindOtzCommands(Form());
    gSysParams.SelectedOtzKind = 3;
    runs_.clear();
    Trigger(c.item);
    // Exactly one request per trigger: a command that asked twice, or not at all, fails here.
    ASSERT_EQ(runs_.size(), 1u);
    EXPECT_EQ(runs_[0].first, c.quick);
    EXPECT_EQ(runs_[0].second, c.kind);
  }
}

TEST_F(OtzCommandsUi, StopOutsideARunOnlyAsksToStop) {
  Ready();
  // RunHandler calls the slot by its name, as pressing Stop would; outside a request it only
  // raises StopRequested.
  ASSERT_TRUE(Form().RunHandler("ToolButton_StopClick"));
  EXPECT_TRUE(gOtzVal.StopRequested);
  EXPECT_TRUE(runs_.empty());
  EXPECT_FALSE(gOtzDriver.RequestRunning);
}

// During a request Stop holds until the request ends: an engine that starts
// after it clears the engines' flag, not this one.
TEST_F(OtzCommandsUi, StopDuringARunHoldsUntilTheRequestEnds) {
  Ready();
  gOtzDriver.RequestRunning = true;
  ASSERT_TRUE(Form().RunHandler("ToolButton_StopClick"));
  gOtzVal.StopRequested = false;  // as an engine does when it starts
  // OtzStopAsked still reports the stop although the engine's flag was cleared, because the
  // request is marked as running.
  EXPECT_TRUE(OtzStopAsked());
  // Cleared so the running mark does not reach later tests through the global.
  gOtzDriver.RequestRunning = false;
}

// ---- "Piano di taglio"

struct FlipCase {
  const char* item;
  bool bar;
  // Expected X, Y of the piece of plan 1 and of plan 2 afterwards.
  TDim x1, y1, x2, y2;
};

TEST_F(OtzCommandsUi, FlipsMirrorTheShownPlanOrEveryPlan) {
  // Inside the 2800 x 2070 panel: top to bottom Y = 2070 - h - y, left to right X = 2800 - l - x.
  const FlipCase cases[] = {
      {"SingoloPannello1", false, 0, 1670, 0, 0},
      {"uttiiPannelli2", false, 0, 1670, 0, 1570},
      {"SingoloPannello2", false, 2200, 0, 0, 0},
      {"uttiiPannelli1", false, 2200, 0, 2100, 0},
      {"uttiiPannelli2", true, 0, 0, 0, 0},  // no top and bottom for bars
  };
  for (const FlipCase& c : cases) {
    SCOPED_TRACE(c.item);
    // The solution is freed and rebuilt for each case, because a flip moves the pieces in place.
    FreeSolutionLists(true);
    Ready(c.bar);
    // SingoloPannello1 on panels mirrors only the shown plan 1 top to bottom: 2070 - 400 - 0 =
    // 1670, while plan 2's piece stays at 0, 0. uttiiPannelli1 also mirrors plan 2 left to right:
    // 2800 - 700 - 0 = 2100.
    Trigger(c.item);
    const TPlanNode* p1 = Find(gListe.PlacedPieceList, 1);
    const TPlanNode* p2 = Find(gListe.PlacedPieceList, 2);
    ASSERT_TRUE(p1 && p2);
    EXPECT_EQ(p1->X, c.x1);
    EXPECT_EQ(p1->Y, c.y1);
    EXPECT_EQ(p2->X, c.x2);
    EXPECT_EQ(p2->Y, c.y2);
    // The shown plan and its counter stay at 1 of 3 after any flip.
    EXPECT_EQ(gOtzVal.ShownPlanIndex, 1);
    EXPECT_EQ(FromQ(Form().Label3->text()), "1/3");
  }
}

TEST_F(OtzCommandsUi, CutNumberingOfEveryPlanOrOfTheShownOne) {
  gGlobal.CutSequenceMode = 1;
  Ready();
  Trigger("CreailProgressivoTaglidelPannelloattivo1");
  // The cut number is stored in each cut's Colour: the command for the active panel numbers plan
  // 1's cut only, and the command for every plan then numbers plan 2's cut too.
  EXPECT_EQ(Find(gListe.CutList, 1)->Colour, 1);
  EXPECT_EQ(Find(gListe.CutList, 2)->Colour, 0);
  Trigger("CreaProgressivoTagli1");
  EXPECT_EQ(Find(gListe.CutList, 1)->Colour, 1);
  EXPECT_EQ(Find(gListe.CutList, 2)->Colour, 1);
  // Neither numbering command shows a message.
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty());
}

TEST_F(OtzCommandsUi, RemnantsIntoTheMaterialsTableAskWhenSetSo) {
  Ready();
  // The table holds the rows the solution's stock was taken from.
  LoadMaterialsTable({});
  gTabMat.StringGrid1.SetRowTexts(1, {"1", "LAMINATO", "Truciolare", "4", "2800", "2070"});
  gTabMat.StringGrid1.SetRowTexts(2, {"2", "MDF", "Fibra", "1", "2000", "1000"});
  ASSERT_TRUE(SaveMaterialsTable());
  // StockTableUpdate 2 makes the command ask before it writes; the first answer, 0, refuses, and
  // RemnantTotal stays 0.
  gGlinou.StockTableUpdate = 2;
  ui::Scripted().QueueAnswer(0);
  Trigger("AggiornaRimanenzenellaTabellaMateriali1");
  ASSERT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm).size(), 1u);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm)[0],
            "Confermi il riporto delle rimanenze nella Tabella dei Materiali?");
  EXPECT_EQ(gTabMat.RemnantTotal, 0);
  ui::Scripted().QueueAnswer(1);
  // The same carry from the totals table's own command, answered 1 this time.
  Trigger("AggiornaTabelladeiMateriali_RisTot");
  // Without the offcuts among the remnants only the two untouched
  // LAMINATO panels go back (and MDF, used up, with none).
  EXPECT_EQ(gTabMat.RemnantTotal, 2);
  EXPECT_TRUE(fs::FileExists(gTabMat.MaterialsTablePath));
}

TEST_F(OtzCommandsUi, TheTotalsTableGoesToTheClipboard) {
  Ready();
  TypedTotals();
  QApplication::clipboard()->clear();
  // The copy puts tab-separated cells on the clipboard and tells the user with one message.
  Trigger("CopiatabellaTotaliinappunti2");
  const std::string text = FromQ(QApplication::clipboard()->text());
  EXPECT_NE(text.find("Fianco\tMDF\t10"), std::string::npos) << text;
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).size(), 1u);
}

// ---- "Tagli"

TEST_F(OtzCommandsUi, SaveAsOfTheCutsTableFollowsItsView) {
  Ready();
  GridData& t = gMainGrids.StringGrid_TgRis;
  t.SetSize(gColumns.RisColCount, 4);
  for (int c = 0; c < 5; ++c) t.SetCell(c, 1, std::vector<std::string>{"1", "Anta", "LAMINATO", "1", "600"}[c]);
  pick_ = tmp_.File("Tagli." + GetOrderListExt());
  Radio(Form().RadioGroup1, 1)->setChecked(true);  // "Pezzi Prodotti": an order
  // pick_ is set before each save so that the chooser answers a path in the test folder; the menu
  // item and the tool button reach the same save, and the view picked in RadioGroup1 decides its
  // title and extension.
  Trigger("Salvacome1");
  pick_ = tmp_.File("Tagli." + GetStockListExt());
  Radio(Form().RadioGroup1, 4)->setChecked(true);  // "Sfridi": a stock list
  Trigger("ToolButton25");
  ASSERT_EQ(chosen_.size(), 2u);
  EXPECT_EQ(chosen_[0], "Salva Commessa|" + GetOrderListExt());
  EXPECT_EQ(chosen_[1], "Salva Pannelli|" + GetStockListExt());
  EXPECT_TRUE(fs::FileExists(tmp_.File("Tagli." + GetOrderListExt())));
  EXPECT_TRUE(fs::FileExists(tmp_.File("Tagli." + GetStockListExt())));
}

TEST_F(OtzCommandsUi, PanelAndPlanBoxesActAsAPairAndNameTheFirstView) {
  TForm1& form = Ready();
  std::vector<bool> allPlans;
  // The table filler is replaced by a recorder of its "all plans" flag, so each click must refill
  // the table exactly once.
  gTagli.FillPlanTable = [&](GridData&, TPlanNode*, bool all, std::int64_t, bool, bool, bool, bool) {
    allPlans.push_back(all);
  };
  struct Step {
    QCheckBox* box;
    bool single;
    const char* firstView;
  };
  // From the start, and whenever the window's texts are set again (a plan
  // opened, the language or the mode changed), the first view is named
  // after the box that is ticked.
  const auto firstView = [this, &form] { return FromQ(Radio(form.RadioGroup1, 0)->text()); };
  ASSERT_TRUE(form.CheckBox_VisSing->isChecked());
  EXPECT_EQ(firstView(), "Resti utilizzabili");
  form.ApplyMainFormTexts();
  EXPECT_EQ(firstView(), "Resti utilizzabili");
  // Clicking the ticked box again leaves it ticked: the two boxes behave as one choice, like a
  // pair of radio buttons.
  const Step steps[] = {{form.CheckBox_VisPdT, false, "Pannelli Rimanenti"},
                        {form.CheckBox_VisPdT, false, "Pannelli Rimanenti"},  // clicked again: stays
                        {form.CheckBox_VisSing, true, "Resti utilizzabili"}};
  for (const Step& s : steps) {
    allPlans.clear();
    s.box->click();
    EXPECT_EQ(form.CheckBox_VisSing->isChecked(), s.single);
    EXPECT_EQ(form.CheckBox_VisPdT->isChecked(), !s.single);
    EXPECT_EQ(firstView(), s.firstView);
    // The table is filled again, for every plan unless only the panel's.
    ASSERT_EQ(allPlans.size(), 1u);
    EXPECT_EQ(allPlans[0], !s.single);
    EXPECT_EQ(gTagli.TableOnlyShownPlan, s.single);
    form.ApplyMainFormTexts();
    EXPECT_EQ(firstView(), s.firstView);
  }
}

// ---- "Totali": views and options

TEST_F(OtzCommandsUi, TheViewAndItsOptionsAreReadIntoTheResults) {
  TForm1& form = Ready();
  // The scrap view lists one LAMINATO scrap row, with no name.
  ShowView(kViewScrap);
  EXPECT_EQ(gResultViews.RadioGroup2Index, kViewScrap);
  EXPECT_EQ(TotalsRows(), std::vector<std::string>{"|LAMINATO|1"});

  ShowView(kViewProducedPieces);
  const int panel = gColumns.RisColPanel;
  EXPECT_EQ(Totals().Cell(panel, 1), "-1-");  // grouped: the plans between dashes
  // Ungrouped, each row is one piece with its plan number bare: Anta of plan 1 shows "1".
  form.CheckBox1_Raggr->click();
  EXPECT_FALSE(gResultViews.GroupRows);
  EXPECT_EQ(Totals().Cell(1, 1), "Anta");
  EXPECT_EQ(Totals().Cell(panel, 1), "1");
  form.CheckBox_RgxPan->click();
  EXPECT_TRUE(gResultViews.GroupPerPanel);

  ShowView(kViewRemainingPanels);
  // Offcuts alone gives the single offcut; all remaining gives it and the untouched Truciolare, 2
  // rows.
  ChooseRemaining(kRemainingOffcuts);
  EXPECT_EQ(gResultViews.RemainingFilter, kRemainingOffcuts);
  EXPECT_EQ(TotalsRows().size(), 1u);
  ChooseRemaining(kRemainingAll);
  EXPECT_EQ(TotalsRows().size(), 2u);
}

TEST_F(OtzCommandsUi, WithoutAResultTheViewIsOnlyRemembered) {
  Ready();
  // With no plans the new view is stored but the typed table is not refilled, so row 2 still holds
  // Fianco.
  gOtzVal.PlanCount = 0;
  TypedTotals();
  ShowView(kViewCuts);
  EXPECT_EQ(gResultViews.RadioGroup2Index, kViewCuts);
  EXPECT_EQ(Totals().Cell(1, 2), "Fianco");
}

TEST_F(OtzCommandsUi, TheMaterialFilterNarrowsTheTable) {
  TForm1& form = Ready();
  form.PageControl1->setCurrentWidget(form.TabSheet3_Tot);
  ShowView(kViewProducedPieces);
  // The material filter is shown and the events pumped so that its buttons exist and are laid out
  // before they are read.
  ShowResultMaterialFilter(form);
  test::PumpEvents(5);
  ASSERT_FALSE(form.RadioGroup_Mat->isHidden());
  int mdfItem = -1;
  // The order of the material buttons is not assumed; the one whose text starts with MDF is found.
  for (int i = 1; i <= 2; ++i)
    if (FromQ(Radio(form.RadioGroup_Mat, i)->text()).rfind("MDF", 0) == 0) mdfItem = i;
  ASSERT_GT(mdfItem, 0);
  Radio(form.RadioGroup_Mat, mdfItem)->click();
  EXPECT_EQ(gResultViews.MaterialItemIndex, mdfItem);
  EXPECT_EQ(gOtzVal.ResultMaterialFilter, mdf_);
  // Only the MDF piece, Ripiano, is left.
  EXPECT_EQ(TotalsRows(), std::vector<std::string>{"Ripiano|MDF|1"});
  // The view keeps the filter.
  ShowView(kViewUsedPanels);
  EXPECT_EQ(TotalsRows(), std::vector<std::string>{"Fibra|MDF|1"});
  // Button 0 drops the filter, material 0, and both used-stock rows come back.
  Radio(form.RadioGroup_Mat, 0)->click();
  EXPECT_EQ(gOtzVal.ResultMaterialFilter, 0);
  EXPECT_EQ(TotalsRows().size(), 2u);
}

TEST_F(OtzCommandsUi, LeavingTheLastPanelOutCountsTheTotalsAgain) {
  TForm1& form = Ready();
  // The newest plan of each material is left out: LAMINATO keeps plan 1 of plans 1 and 2, and
  // MDF's only plan 3 goes, so 1 of 3 is counted.
  form.CheckBox_NoUltm->click();
  EXPECT_TRUE(gSummary.NoLastChecked);
  // The newest plan of each material is left out, plans 2 and 3, and the
  // count says so.
  EXPECT_EQ(gTotalsTexts.UsedStockCountCaption, "Pannelli utilizzati (1, tranne l'ultimo di ogni materiale)");
  form.CheckBox_NoUltm->click();
  EXPECT_FALSE(gSummary.NoLastChecked);
  EXPECT_EQ(gTotalsTexts.UsedStockCountCaption, "Pannelli utilizzati (3)");
}

TEST_F(OtzCommandsUi, DoubleClickKeepsTheResultAsThePreviousOne) {
  TForm1& form = Ready();
  gSummary.TotalB = "7,5%";
  const QPoint at(2, 2);
  QMouseEvent click(QEvent::MouseButtonDblClick, at, form.Label12_Prec->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // The double-click, sent straight to the previous-result label with its global position mapped
  // from the local point, copies the current total into the previous result.
  QApplication::sendEvent(form.Label12_Prec, &click);
  EXPECT_EQ(gTotalsTexts.PrevResultText, "7,5%");
}

TEST_F(OtzCommandsUi, AClickInTheTotalsNamesTheSortColumn) {
  TForm1& form = Ready();
  TypedTotals();
  Totals().SetCol(2);
  // A find highlight is set first so the click can be seen clearing it; with column 2 current,
  // both sort buttons' tooltips then name its header, "Materiale".
  form.SetRisTotHighlight(1, 1);
  ASSERT_TRUE(form.StringGrid_RisTot->OnCellClick);
  form.StringGrid_RisTot->OnCellClick(2, 1);
  EXPECT_EQ(FromQ(form.Item("ToolButton85")->toolTip()), "Ordinamento crescente 1..9 (Materiale)");
  EXPECT_EQ(FromQ(form.Item("ToolButton86")->toolTip()), "Ordinamento decrescente 9..1 (Materiale)");
  EXPECT_EQ(gMainLook.RisTotHighlightCol, -1);
  EXPECT_EQ(gMainLook.RisTotHighlightRow, -1);
}

// ---- "Totali": the table

TEST_F(OtzCommandsUi, SaveAsOfTheTotalsTableFollowsItsView) {
  Ready();
  ShowView(kViewUnproducedPieces);
  pick_ = tmp_.File("NonProdotti." + GetOrderListExt());
  // The menu item and the tool button reach the same save: unproduced pieces save as an order,
  // remaining panels as a stock list.
  Trigger("ToolButton32");
  ShowView(kViewRemainingPanels);
  pick_ = tmp_.File("Rimanenti." + GetStockListExt());
  Trigger("Salvacome_RisTot");
  ASSERT_EQ(chosen_.size(), 2u);
  EXPECT_EQ(chosen_[0], "Salva Commessa|" + GetOrderListExt());
  EXPECT_EQ(chosen_[1], "Salva Pannelli|" + GetStockListExt());
  EXPECT_TRUE(fs::FileExists(tmp_.File("NonProdotti." + GetOrderListExt())));
  EXPECT_TRUE(fs::FileExists(tmp_.File("Rimanenti." + GetStockListExt())));
}

TEST_F(OtzCommandsUi, FindAndFindNextMarkTheFoundCell) {
  Ready();
  TypedTotals();
  // The find dialog always answers "anta": row 1 "Anta" is found first, then the next match skips
  // row 2 "Fianco" and lands on row 3 "Anta bis", so the match ignores case.
  SetAskTextDialog([](const std::string&, const std::string&, const std::string&, bool) { return "anta"; });
  Trigger("ToolButton75");
  EXPECT_EQ(gMainLook.RisTotHighlightCol, 1);
  EXPECT_EQ(gMainLook.RisTotHighlightRow, 1);
  Trigger("Trovasucc_RisTot");
  EXPECT_EQ(gMainLook.RisTotHighlightRow, 3);
  // ToolButton76 clears the highlight back to -1, -1.
  Trigger("ToolButton76");
  EXPECT_EQ(gMainLook.RisTotHighlightCol, -1);
  EXPECT_EQ(gMainLook.RisTotHighlightRow, -1);
}

TEST_F(OtzCommandsUi, SortsMoveWholeRowsByNumberOnNumberColumns) {
  Ready();
  struct SortCase {
    const char* item;
    std::vector<std::string> quantities, codes;
  };
  // Quantity column 3 sorted ascending by number gives 1, 2, 10 (a text sort would give 1, 10, 2);
  // the codes in column 0 move with their rows, 3, 1, 2.
  const SortCase cases[] = {{"ToolButton85", {"1", "2", "10"}, {"3", "1", "2"}},
                            {"Ordinadecrescente_RisTot", {"10", "2", "1"}, {"2", "1", "3"}}};
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.item);
    // The typed rows are restored before each case, since each sort reorders them.
    TypedTotals();
    Totals().SetCol(3);
    Trigger(c.item);
    for (int r = 1; r <= 3; ++r) {
      EXPECT_EQ(Totals().Cell(3, r), c.quantities[static_cast<std::size_t>(r - 1)]);
      EXPECT_EQ(Totals().Cell(0, r), c.codes[static_cast<std::size_t>(r - 1)]);
    }
  }
}

TEST_F(OtzCommandsUi, TheSortDialogIsTitledByTheTable) {
  TForm1& form = Ready();
  TypedTotals();
  // The dialog title is "Ordina" plus the group box's title without its outer spaces.
  form.GroupBox4->setTitle(" Pezzi Prodotti ");
  std::string title;
  test::OnNextDialog([&](QDialog& d) {
    title = FromQ(d.windowTitle());
    d.reject();
  });
  Trigger("ToolButton100");
  EXPECT_EQ(title, "Ordina Pezzi Prodotti");
  EXPECT_EQ(Totals().Cell(1, 1), "Anta");  // cancelled: nothing moved
}

TEST_F(OtzCommandsUi, FirstAndLastRowOfTheTotals) {
  Ready();
  TypedTotals();
  // Row 2 is current so that each of the two moves changes the row.
  Totals().SetRow(2);
  Trigger("Vaiallultimariga1_RisTot");
  EXPECT_EQ(Totals().Row(), 3);
  Trigger("Vaiallaprimariga1_RisTot");
  EXPECT_EQ(Totals().Row(), 1);
}

// ---- "Totali": results back into the input grids

TEST_F(OtzCommandsUi, PiecesNotProducedGoBackIntoTheOrderWithoutAQuestion) {
  Ready();
  ShowView(kViewUnproducedPieces);
  Trigger("ToolButton43");
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kConfirm).empty());
  EXPECT_EQ(Order().Cell(0, 1), "1");
  EXPECT_EQ(Order().Cell(1, 1), "Cassetto");
  EXPECT_EQ(Order().Cell(2, 1), "MDF");
  EXPECT_EQ(Order().Cell(3, 1), "2");
  // The length is copied from the totals row itself.
  EXPECT_EQ(Order().Cell(4, 1), Totals().Cell(4, 1));
  EXPECT_TRUE(gCurrentFiles.OrderModified);
  // Returning pieces into the order is not counted as returning remaining panels.
  EXPECT_FALSE(gCmdOtz.RemainingPanelsReturned);
}

// The remaining panels listed take the place of the stock grid's rows: each
// view asks first, saying what it carries and what it leaves out.
TEST_F(OtzCommandsUi, EachRemainingPanelsViewAsksWhatItWillCarry) {
  const std::string all = "Vuoi sostituire il contenuto della tabella dei Pannelli con tutte le rimanenze: "
                          "i Pannelli senza tagli e i Resti?";
  const std::string whole = "Vuoi sostituire il contenuto della tabella dei Pannelli con solo i Pannelli senza "
                            "tagli, lasciando fuori i Resti?";
  const std::string offcuts = "Vuoi sostituire il contenuto della tabella dei Pannelli con solo i Resti, "
                              "lasciando fuori i Pannelli senza tagli?";
  struct ReturnCase {
    int filter;
    bool bar;
    bool answer;
    std::string question;
    std::vector<std::string> rows;  // descriptions in the stock grid afterwards
  };
  const ReturnCase cases[] = {
      {kRemainingAll, false, false, all, {}},
      {kRemainingAll, false, true, all, {"Truciolare", "Truciolare {R}"}},
      {kRemainingStock, false, false, whole, {}},
      {kRemainingStock, false, true, whole, {"Truciolare"}},
      {kRemainingOffcuts, false, false, offcuts, {}},
      {kRemainingOffcuts, false, true, offcuts, {"Truciolare {R}"}},
      {kRemainingStock, true, true,
       "Vuoi sostituire il contenuto della tabella dei Profili con solo i Profili senza tagli, lasciando fuori i "
       "Resti?",
       {"Truciolare"}},
  };
  for (const ReturnCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.filter) + (c.bar ? " bars " : " panels ") + (c.answer ? "OK" : "No"));
    // Each case rebuilds the solution and clears the scripted answers and the modified mark, so
    // the question and the rows belong to this case alone.
    FreeSolutionLists(true);
    ui::Scripted().Clear();
    gCurrentFiles.StockModified = false;
    Ready(c.bar);
    ShowView(kViewRemainingPanels);
    ChooseRemaining(c.filter);
    ui::Scripted().QueueAnswer(c.answer ? 1 : 0);
    Trigger("Riportalerimanenzeintabella_RisTot");
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm), std::vector<std::string>{c.question});
    // Only rows with a material are listed, so the grid's empty rows are skipped.
    std::vector<std::string> rows;
    for (int r = 1; r < Stock().RowCount(); ++r)
      if (!Stock().Cell(2, r).empty()) rows.push_back(Stock().Cell(1, r));
    EXPECT_EQ(rows, c.rows);
    // The stock is marked modified, and the return recorded, only when rows were written; a No
    // answer leaves both false.
    EXPECT_EQ(gCurrentFiles.StockModified, !c.rows.empty());
    EXPECT_EQ(gCmdOtz.RemainingPanelsReturned, !c.rows.empty());
  }
}

// The offcut spans the sheet's width and reaches its top, not its bottom:
// it gets the left, right and top trims back.
TEST_F(OtzCommandsUi, ReturnedOffcutsGetTheTrimsOfTheEdgesTheyStillHave) {
  gSysParams.MarginOnCarryBack = true;
  gSysParams.StockTrimLeft = 10;
  gSysParams.StockTrimRight = 10;
  gSysParams.StockTrimTop = 5;
  gSysParams.StockTrimBottom = 5;
  Ready();
  ShowView(kViewRemainingPanels);
  ChooseRemaining(kRemainingOffcuts);
  ui::Scripted().QueueAnswer(1);
  // The same tool button used for unproduced pieces follows the view shown and carries the offcut
  // into the stock grid: 2800 + 10 + 10 = 2820 long and 1600 + 5 = 1605 high.
  Trigger("ToolButton43");
  EXPECT_EQ(Stock().Cell(2, 1), "LAMINATO");
  EXPECT_EQ(Stock().Cell(4, 1), "2820");
  EXPECT_EQ(Stock().Cell(gColumns.PanColH, 1), "1605");
}

TEST_F(OtzCommandsUi, LoadAndSaveSavesOnlyReturnedRemainingPanels) {
  Ready();
  const std::string stockFile = tmp_.File("Magazzino." + GetStockListExt());
  // The stock list's file name is set so the save needs no chooser.
  gCurrentFiles.StockFileName = stockFile;
  ShowView(kViewUnproducedPieces);
  // On the unproduced view the command only loads: the order gets Cassetto, and no stock file is
  // chosen or written.
  Trigger("CaricaeSalvaiPrimanenti1");
  EXPECT_EQ(Order().Cell(1, 1), "Cassetto");
  EXPECT_FALSE(fs::FileExists(stockFile));
  EXPECT_TRUE(chosen_.empty());
  EXPECT_EQ(Stock().Cell(2, 1), "");

  ShowView(kViewRemainingPanels);
  ChooseRemaining(kRemainingOffcuts);
  ui::Scripted().QueueAnswer(1);
  // On remaining panels, with Yes queued, it fills the stock grid and saves it to the set file,
  // which clears the modified mark.
  Trigger("ToolButton87");
  EXPECT_EQ(Stock().Cell(2, 1), "LAMINATO");
  EXPECT_TRUE(fs::FileExists(stockFile));
  EXPECT_FALSE(gCurrentFiles.StockModified);
}

// ---- The plan summary

TEST_F(OtzCommandsUi, SummaryCommandShowsTheRowsOfThePlans) {
  TForm1& form = Ready();
  BindSummaryCommands(form);
  // Two loaded panel records, one for each stock.
  AddNode(gListe.LoadedPanelList, kSortNone, 2805, 2075, 1, 4, 0, 0, 0, lam_, 0, 0, 0);
  AddNode(gListe.LoadedPanelList, kSortNone, 2005, 1005, 2, 1, 0, 0, 0, mdf_, 0, 0, 0);
  std::vector<std::string> materials, counter;
  // The summary dialog's grid is read from row 1, one row per plan: plans 1 and 2 of LAMINATO,
  // then plan 3 of MDF.
  ui::QueueModalHandler([&](QDialog& d) {
    auto* grid = d.findChild<TStringGrid*>("StringGrid1_Riep");
    ASSERT_NE(grid, nullptr);
    for (int r = 1; r <= 3; ++r) materials.push_back(grid->Data().Cell(1, r));
    d.accept();
  });
  Trigger("StampaRiepilogo1");
  EXPECT_EQ(materials, (std::vector<std::string>{"LAMINATO", "LAMINATO", "MDF"}));
  // Every modal dialog that opened had a queued handler.
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

// ---- The plan catalogue

TEST_F(OtzCommandsUi, CatalogueShowsThePlanPickedThere) {
  TForm1& form = Ready();
  BindCatalogueCommands(form);
  // The menu item and the tool button both open the catalogue.
  for (const char* item : {"Anteprimamultipla1", "ToolButton77"}) {
    SCOPED_TRACE(item);
    std::string counter;
    ui::QueueModalHandler([&](QDialog& d) {
      auto& catalogue = dynamic_cast<TFormCatMulti&>(d);
      counter = FromQ(catalogue.Label4->text());
      // The middle of the third thumbnail.
      const TCatalogueLayout& l = gCatMul.Screen;
      int x = 0, y = 0;
      // The top-left corner of cell 3 plus half a cell is the middle of the third thumbnail;
      // clicking there picks plan 3, so the counter reads 3/3.
      CatalogueCellPosition(l, 3, x, y);
      catalogue.PictureClicked(x + l.CellWidth / 2, y + l.CellHeight / 2);
    });
    Trigger(item);
    EXPECT_EQ(counter, "3/3");
    EXPECT_EQ(gOtzVal.ShownPlanIndex, 3);
    EXPECT_EQ(FromQ(form.Label3->text()), "3/3");
    // Plan 1 is shown again so the next item starts from the same state.
    ShowCutPlanByIndex(form, true, 1);
  }
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

// ---- Exports of the results

TEST_F(OtzCommandsUi, ExportCommandsWriteTheResultsAndTheSawFiles) {
  TForm1& form = Ready(true);
  ConnectResultWindow(form);
  BindExportCommands(form);
  // The export folder is resolved and created before any export writes into it.
  const std::string folder = ResolveFolder(gFolders.ExportFolder);
  fs::CreateDirectory(folder);
  const auto files = [&] {
    std::vector<std::string> names;
    for (const std::string& name : fs::ListFiles(folder)) names.push_back(name);
    return names;
  };
  ShowView(kViewProducedPieces);

  Trigger("EsportatuttiiRisultati1");
  EXPECT_EQ(files().size(), 8u);  // six views, the pieces per panel and the plan summary
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), std::vector<std::string>{"Esportazione dati terminata"});
  // The export of all results leaves the chosen view and the per-panel box as they were.
  EXPECT_EQ(gResultViews.RadioGroup2Index, kViewProducedPieces);
  EXPECT_FALSE(form.CheckBox_RgxPan->isChecked());

  ui::Scripted().Clear();
  int dialogs = 0;
  test::OnNextDialog([&](QDialog& d) {
    ++dialogs;
    d.findChild<QPushButton*>("BitBtn_exp")->click();
  });
  // The name in the box is a file of "Esporta tutti i Risultati": asked first.
  ui::Scripted().QueueAnswer(ui::kYes);
  Trigger("Esporta1");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u);
  test::OnNextDialog([&](QDialog& d) {
    ++dialogs;
    // The parameters dialog hides the export button and only saves.
    EXPECT_TRUE(d.findChild<QPushButton*>("BitBtn_exp")->isHidden());
    d.findChild<QPushButton*>("BitBtn_Salva")->click();
  });
  Trigger("ParametriEsporta1");
  test::OnNextDialog([&](QDialog& d) {
    ++dialogs;
    // The CURSAL dialog offers the order file's name without its extension: "Commessa 7" from
    // "Commessa 7.Ldo".
    EXPECT_EQ(FromQ(d.findChild<QLineEdit*>("Edit1")->text()), "Commessa 7");
    d.findChild<QPushButton*>("BitBtn_exp")->click();
  });
  gCurrentFiles.OrderFileName = "Commessa 7.Ldo";
  Trigger("EsportaperCURSAL1");
  test::OnNextDialog([&](QDialog& d) {
    ++dialogs;
    d.findChild<QPushButton*>("BitBtn_exp")->click();
  });
  // The XSMART export writes into the folder set here, one CSV per plan named after its stock,
  // with "_2" for the second Truciolare plan.
  gGlinou.XSmartFolder = folder;
  Trigger("EsportaperXSMART1");
  // Four dialogs: Esporta, its parameters, CURSAL and XSMART.
  EXPECT_EQ(dialogs, 4);
  for (const char* name : {"Commessa 7.UDF", "Pezzi Prodotti Raggruppati x P.txt", "Tagli.txt", "TRUCIOLARE.CSV",
                           "TRUCIOLARE_2.CSV", "FIBRA.CSV"})
    EXPECT_TRUE(fs::FileExists(JoinPath(folder, name))) << name;
  EXPECT_TRUE(fs::FileExists(JoinPath(folder, "Commessa 7.UDF")));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).size(), 3u);  // one end message per export
  EXPECT_TRUE(OtzHooks().BarSawExportAvailable());
}

// What a run made is not typed over: neither result table takes a key, a
// double click or F2, so "Esporta ..." writes the pieces as they were made.
TEST_F(OtzCommandsUi, TheResultTablesTakeNoTypingAndTheExportWritesWhatWasMade) {
  TForm1& form = Ready();
  ConnectResultWindow(form);
  BindExportCommands(form);
  const std::string folder = ResolveFolder(gFolders.ExportFolder);
  fs::CreateDirectory(folder);
  ShowView(kViewProducedPieces);
  GridData& plan = gMainGrids.StringGrid_TgRis;
  plan.SetSize(gColumns.RisColCount, 4);
  for (int c = 0; c < 5; ++c) plan.SetCell(c, 1, std::vector<std::string>{"1", "Anta", "LAMINATO", "1", "600"}[c]);
  // Both result grids get the same attempts: typing and Return, F2 then digits, and a double-click
  // then digits.
  for (TStringGrid* grid : {form.StringGrid_TgRis, form.StringGrid_RisTot}) {
    SCOPED_TRACE(FromQ(grid->objectName()));
    GridData& d = grid->Data();
    ASSERT_FALSE(d.Cell(1, 1).empty());
    const std::vector<std::string> before = d.RowTexts(1);
    grid->setFocus();
    d.SetCurrent(1, 1);
    QTest::keyClicks(grid, "Edited");
    QTest::keyClick(grid, Qt::Key_Return);
    d.SetCurrent(3, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(grid, "60");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(3, 1).center());
    QTest::keyClicks(grid, "60");
    EXPECT_FALSE(grid->EditorMode());
    // Moving focus to another grid would commit any open editor, so an unchanged row afterwards
    // shows that no edit got through.
    form.StringGrid_pan->setFocus();
    test::PumpEvents(2);
    EXPECT_EQ(d.RowTexts(1), before);
  }
  test::OnNextDialog([](QDialog& d) { d.findChild<QPushButton*>("BitBtn_exp")->click(); });
  Trigger("Esporta1");
  std::string written;
  for (const std::string& name : fs::ListFiles(folder)) {
    const auto lines = ReadTextLines(JoinPath(folder, name));
    if (lines)
      for (const std::string& line : *lines) written += line + "\n";
  }
  // The export holds the totals' first name and none of the typed text.
  EXPECT_NE(written.find(Totals().Cell(1, 1)), std::string::npos);
  EXPECT_EQ(written.find("Edited"), std::string::npos);
}

// A file that cannot be written ends the export there with one message: the
// file, the system's reason and how many files were written before it; none
// after it is written, the summary neither.
TEST_F(OtzCommandsUi, ExportOfAllResultsEndsAtTheFirstFileItCannotWriteWithOneMessage) {
  TForm1& form = Ready(true);
  ConnectResultWindow(form);
  BindExportCommands(form);
  std::string folder = ResolveFolder(gFolders.ExportFolder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::string pieces = JoinPath(folder, "Pezzi Prodotti.txt");  // the second view
  const std::string summary = JoinPath(folder, "Riepilogo Piano di Taglio.txt");  // the last file
  const struct {
    const char* name;
    bool fileAsFolder;         // a file stands in the folder's place
    const char* folderAsFile;  // a folder stands in this file's place
    std::string named;         // the file named (the start of its path)
    const char* reason;
    int written;
  } cases[] = {
      {"a file in the folder's place", true, nullptr, folder + "/", "(Not a directory)", 0},
      {"a folder in the place of the second file", false, "Pezzi Prodotti.txt", pieces, "(Is a directory)", 1},
      {"a folder in the summary's place", false, "Riepilogo Piano di Taglio.txt", summary, "(Is a directory)", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with the folder removed, then plants either a file in its place or a folder
    // at one file's name.
    std::filesystem::remove_all(folder);
    if (c.fileAsFolder) {
      // Only the parent is created, so the folder's own path can then be written as a file.
      std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
      test::WriteBytes(folder, "x");
    } else {
      ASSERT_TRUE(fs::CreateDirectories(JoinPath(folder, c.folderAsFile)));
    }
    ui::Scripted().Clear();
    Trigger("EsportatuttiiRisultati1");
    const std::vector<std::string> shown = ui::Scripted().Texts(ui::Shown::kMessage);
    ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
    const std::string& text = shown[0];
    // The message must start with the file named and end with the reason and the count written
    // before it: a folder at the summary's place gives 7, the summary being the last of 8 files.
    EXPECT_EQ(text.find("ERRORE: Impossibile scrivere il file: " + c.named), 0u) << text;
    const std::string end = std::string(c.reason) + "\nEsportazione dati interrotta: file scritti " +
                            std::to_string(c.written);
    EXPECT_TRUE(text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0) << text;
    std::size_t files = 0;
    // Counts the .txt files actually written; none when the folder is a file.
    if (fs::DirectoryExists(folder))
      for (const auto& entry : std::filesystem::directory_iterator(folder))
        files += entry.is_regular_file() && entry.path().extension() == ".txt" ? 1 : 0;
    EXPECT_EQ(files, static_cast<std::size_t>(c.written));
    EXPECT_FALSE(form.CheckBox_RgxPan->isChecked());
  }

  // Once the place is free, every file is written and the export ends as usual.
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(fs::CreateDirectories(folder));
  ui::Scripted().Clear();
  Trigger("EsportatuttiiRisultati1");
  EXPECT_EQ(fs::ListFiles(folder).size(), 8u);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), std::vector<std::string>{"Esportazione dati terminata"});
}

// The export of all results shows the wait window from its start, counting
// the files; Stop ends it, and its end names every file it did not write:
// those it wrote and those it names are the files of a whole export.
TEST_F(OtzCommandsUi, ExportOfAllResultsShowsItsProgressAndAStopNamesWhatWasNotWritten) {
  TForm1& form = Ready(true);
  ConnectResultWindow(form);
  BindExportCommands(form);
  const std::string folder = ResolveFolder(gFolders.ExportFolder);
  ASSERT_TRUE(fs::CreateDirectories(folder));
  // Only the .txt names, sorted, so they can be compared with the names a stopped export lists.
  const auto files = [&folder] {
    std::vector<std::string> names;
    for (const std::string& name : fs::ListFiles(folder))
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
  };
  test::RecordingWaitView view;
  // The recording view stands in for the wait window until it is set back to nullptr.
  SetWaitWindowView(&view);
  Trigger("EsportatuttiiRisultati1");
  const std::vector<std::string> all = files();
  ASSERT_EQ(all.size(), 8u) << ::testing::PrintToString(all);
  ASSERT_FALSE(view.messages.empty());
  EXPECT_NE(view.messages.front().find("Esporta tutti i Risultati"), std::string::npos) << view.messages.front();
  EXPECT_NE(view.messages.front().find("File 0 / 8"), std::string::npos) << view.messages.front();
  EXPECT_GE(view.positions.size(), 7u) << "the bar moves with every file";
  // The wait window is hidden again once the export ends.
  EXPECT_FALSE(view.shown);

  // The files are deleted so that the second run's writes can be told apart from the first run's.
  for (const std::string& name : all) fs::DeleteFile(JoinPath(folder, name));
  // A Stop leaves the view shown before as it was, its cells too.
  ShowView(kViewCuts);
  const auto cells = [] {
    const GridData& grid = gMainGrids.StringGrid_RisTot;
    std::vector<std::string> texts;
    for (int row = 0; row < grid.RowCount(); ++row)
      for (int col = 0; col < grid.ColCount(); ++col) texts.push_back(grid.Cell(col, row));
    return texts;
  };
  const std::vector<std::string> cutsShown = cells();
  ui::Scripted().Clear();
  // Makes the export stop partway, as a Stop press would; it is reset right after, so later
  // exports run to the end.
  gMessag.StopAtUpdate = 3;
  Trigger("EsportatuttiiRisultati1");
  gMessag.StopAtUpdate = 0;
  SetWaitWindowView(nullptr);
  EXPECT_EQ(gResultViews.RadioGroup2Index, kViewCuts);
  EXPECT_EQ(cells(), cutsShown);
  EXPECT_FALSE(form.CheckBox_RgxPan->isChecked());
  const std::vector<std::string> written = files();
  const std::vector<std::string> shown = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
  const std::string heading = "Esportazione dati incompleta, file non scritti: ";
  const std::size_t at = shown[0].find(heading);
  ASSERT_NE(at, std::string::npos) << shown[0];
  std::vector<std::string> named;
  // Splits the text after the heading at each ", "; the last name runs to the message's end, and
  // the loop ends once from passes that end.
  for (std::size_t from = at + heading.size(); from <= shown[0].size();) {
    const std::size_t comma = std::min(shown[0].find(", ", from), shown[0].size());
    named.push_back(shown[0].substr(from, comma - from));
    from = comma + 2;
  }
  // Fewer files than a whole export were written, and the written and named ones together, sorted,
  // are exactly the 8.
  EXPECT_LT(written.size(), all.size());
  std::vector<std::string> together = written;
  together.insert(together.end(), named.begin(), named.end());
  std::sort(together.begin(), together.end());
  EXPECT_EQ(together, all) << "written " << ::testing::PrintToString(written) << ", named " << shown[0];
}

// ---- The real request behind the run commands

class OtzCommandsRun : public test::OtzJob {
 protected:
  void SetUp() override {
    OtzJob::SetUp();
    gInterp.LanguageIndex = 1;
    gInterp.DictNeedsLoading = false;
    SmallJob();
    // The recording engine's script notes OtzQuickRun at each step and answers EngineStep{true,
    // 20000}.
    engine_.Install();
    engine_.script = [this](std::int64_t) {
      quick_.push_back(gOtzDriver.OtzQuickRun);
      return test::EngineStep{true, 20000};
    };
    // A bare form, never shown, with only the run commands bound.
    form_ = std::make_unique<TForm1>();
    BindOtzCommands(*form_);
  }
  void TearDown() override {
    // The form is destroyed before the job's own teardown.
    form_.reset();
    OtzJob::TearDown();
  }
  std::unique_ptr<TForm1> form_;
  std::vector<bool> quick_;
};

TEST_F(OtzCommandsRun, StandardAndRapidaReachTheStandardEngine) {
  form_->Item("Standard1")->trigger();
  ASSERT_FALSE(engine_.kinds.empty());
  for (std::int64_t kind : engine_.kinds) EXPECT_EQ(kind, 0);
  for (bool quick : quick_) EXPECT_FALSE(quick);
  // The recorded kinds and quick flags are cleared between the two commands.
  engine_.Clear();
  quick_.clear();
  // Rapida reaches the same engine kind 0 as Standard; only the quick flag differs.
  form_->Item("Rapida2")->trigger();
  ASSERT_FALSE(engine_.kinds.empty());
  for (std::int64_t kind : engine_.kinds) EXPECT_EQ(kind, 0);
  for (bool quick : quick_) EXPECT_TRUE(quick);
}

}  // namespace
}  // namespace talvem
