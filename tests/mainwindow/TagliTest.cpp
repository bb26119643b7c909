#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Format.h"
#include "core/TgListe.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Tagli.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "printing/PlanFixture.h"
#include "printing/TgGrafic.h"
#include "printing/TgOutputRun.h"

namespace talvem {
namespace {

// Pieces of the hand-made plans (net sizes; the lists keep one kerf of 5 more).
struct PieceSpec {
  std::int64_t id;
  TDim l, w, x, y;
};
constexpr PieceSpec kA{1, 1000, 600, 0, 0};
constexpr PieceSpec kB{2, 1000, 600, 1005, 0};
constexpr PieceSpec kBAbove{2, 1000, 600, 0, 605};
constexpr PieceSpec kC{3, 500, 600, 1005, 0};
constexpr PieceSpec kD{4, 1000, 600, 1005, 0};  // the size of B, another reference
constexpr PieceSpec kE{5, 1000, 600, 1005, 0};  // B's size and reference, another order row

struct DrawCall {
  std::string title;
  std::int64_t planKey, copies;
  bool first, last, toDxf;
};

class Tagli : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDrawTargets(nullptr);
    test::PlanFixture::Prepare();
    gFormat.ThousandsSeparator = 2;
    gGlobal.GroupEqualPlansNow = true;
  }

  // Plan key k (k = its number) on a 3000 x 1500 panel of the material.
  void AddPlan(const std::vector<PieceSpec>& pieces, const std::string& material = "LAMINATO",
               std::int64_t stockId = 1) {
    const std::int64_t key = gOtzVal.PlanCount + 1;
    f_.AddPanel(3005, 1505, material, key, stockId);
    const char* names[] = {"", "Anta", "Fianco", "Cassetto", "Schiena", "Fianco"};
    for (const PieceSpec& p : pieces) {
      if (!FindItemRecord(gListe.PieceItemList, p.id)) f_.AddItem(p.id, names[p.id], p.l + 5, p.w + 5, 9);
      test::PlanFixture::Node(gListe.PlacedPieceList, p.l + 5, p.w + 5, p.id, key, p.x, p.y, f_.mat);
    }
  }

  // Five plans, 1, 3 and 4 alike.
  void FivePlans() {
    AddPlan({kA, kB});
    AddPlan({kA});
    AddPlan({kA, kB});
    AddPlan({kB, kA});
    AddPlan({kA, kC});
  }

  std::vector<DrawCall> Output(bool toDxf = false, bool filter = false) {
    std::vector<DrawCall> calls;
    OutputAllPlansWith(
        [&calls](const std::string& title, bool, bool, std::int64_t key, std::int64_t copies, bool first, bool last,
                 bool dxf) { calls.push_back({title, key, copies, first, last, dxf}); },
        true, toDxf, filter);
    return calls;
  }

  test::PlanFixture f_;
};

TEST_F(Tagli, PlanNumbersCountFromTheOldestPlan) {
  FivePlans();
  for (std::int64_t i = 1; i <= 5; ++i) EXPECT_EQ(PlanKeyFromEnd(i), i);
}

TEST_F(Tagli, EqualPlansAreGroupedUnderTheFirstAndNumberedByIt) {
  FivePlans();
  gOtzVal.ShownPlanKey = 2;
  const auto calls = Output();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].title, "1/5");
  EXPECT_EQ(calls[0].planKey, 1);
  EXPECT_EQ(calls[0].copies, 3);
  EXPECT_EQ(calls[1].title, "4/5");
  EXPECT_EQ(calls[1].planKey, 2);
  EXPECT_EQ(calls[1].copies, 1);
  EXPECT_EQ(calls[2].title, "5/5");
  EXPECT_EQ(calls[2].planKey, 5);
  // Only the first drawing opens the document, only the last closes it.
  EXPECT_TRUE(calls[0].first);
  EXPECT_FALSE(calls[1].first || calls[2].first);
  EXPECT_FALSE(calls[0].last || calls[1].last);
  EXPECT_TRUE(calls[2].last);
  EXPECT_EQ(gOtzVal.ShownPlanKey, 2);
}

// The output of all plans counts its drawings on the wait window; a Stop ends
// it after the drawing of that update: a print job is abandoned, a PDF is
// left unsaved (its caller is told), and the user is told.
TEST_F(Tagli, TheOutputOfAllPlansCountsItsPlansAndStopsWhereAsked) {
  FivePlans();
  gOtzVal.ShownPlanKey = 2;
  struct Case {
    bool toPdf;
    int stopAt;
    std::size_t drawings;
    std::vector<std::string> messages;
  };
  // A Stop with the last plan drawn comes when all is done: it stops nothing.
  const Case cases[] = {{true, 0, 3, {}},
                        {true, 2, 2, {"Creazione del PDF interrotta: nessun file scritto"}},
                        {false, 1, 1, {"Stampa interrotta"}},
                        {true, 3, 3, {}},
                        {false, 3, 3, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopAt);
    RecordingPrinter& printer = RecordingTargets().printer;
    printer = RecordingPrinter{};
    ui::Scripted().shown.clear();
    gMessag.StopAtUpdate = c.stopAt;
    std::vector<std::string> progress;
    std::vector<DrawCall> calls;
    OutputAllPlansWith(
        [&](const std::string& title, bool, bool, std::int64_t key, std::int64_t copies, bool first, bool last,
            bool dxf) {
          if (first && !c.toPdf) printer.BeginDoc("Piani");
          progress.push_back(gMessag.Message);
          calls.push_back({title, key, copies, first, last, dxf});
        },
        c.toPdf, false, false);
    ASSERT_EQ(calls.size(), c.drawings);
    EXPECT_EQ(progress[0], c.toPdf ? "Crea PDF\nPiano di taglio 0 / 3" : "Stampa Piano di Taglio\nPiano di taglio 0 / 3");
    if (calls.size() > 1) {
      EXPECT_EQ(progress[1], c.toPdf ? "Crea PDF\nPiano di taglio 1 / 3" : "Stampa Piano di Taglio\nPiano di taglio 1 / 3");
    }
    const bool stopped = c.drawings < 3;
    EXPECT_EQ(OutputRunWasStopped(), stopped);
    if (!c.toPdf) {
      EXPECT_EQ(printer.events, (stopped ? std::vector<std::string>{"BeginDoc:Piani", "Abort"}
                                         : std::vector<std::string>{"BeginDoc:Piani"}));
    }
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), c.messages);
    EXPECT_FALSE(gMessag.Shown);
    EXPECT_EQ(gOtzVal.ShownPlanKey, 2);
  }
}

TEST_F(Tagli, WithoutGroupingEveryPlanIsDrawnOnce) {
  FivePlans();
  struct Case {
    bool groupNow, toDxf, groupDxf;
    std::size_t drawings;
  } cases[] = {{false, false, false, 5}, {true, true, false, 5}, {true, true, true, 3}, {true, false, false, 3}};
  for (const Case& c : cases) {
    gGlobal.GroupEqualPlansNow = c.groupNow;
    gSysParams.GroupEqualPlansDxf = c.groupDxf;
    const auto calls = Output(c.toDxf);
    ASSERT_EQ(calls.size(), c.drawings) << c.groupNow << c.toDxf << c.groupDxf;
    EXPECT_EQ(calls.back().title, "5/5");
    if (c.drawings == 5) {
      EXPECT_EQ(calls[3].title, "4/5");
    }
  }
}

TEST_F(Tagli, PlansOnPanelsOfAnotherSizeAreNotGrouped) {
  AddPlan({kA, kB});
  f_.AddPanel(3005, 2005, "LAMINATO", 2, 7);
  test::PlanFixture::Node(gListe.PlacedPieceList, 1005, 605, 1, 2, 0, 0, f_.mat);
  test::PlanFixture::Node(gListe.PlacedPieceList, 1005, 605, 2, 2, 1005, 0, f_.mat);
  EXPECT_TRUE(PlansAreEqual(1, 2));
  EXPECT_EQ(Output().size(), 2u);
}

TEST_F(Tagli, PlansAreEqualByPiecesThenByPositionAndReferenceWhenAsked) {
  AddPlan({kA, kB});       // 1
  AddPlan({kA, kBAbove});  // 2: the same pieces elsewhere
  AddPlan({kA, kD});       // 3: B's size, another reference
  AddPlan({kA});           // 4: one piece less
  AddPlan({kA, kB}, "ROVERE");  // 5: another material
  struct Case {
    std::int64_t a, b;
    bool byPosition, byReference, equal;
  } cases[] = {
      {1, 1, false, false, false}, {1, 2, false, false, true}, {1, 2, true, false, false},
      {1, 3, false, false, true},  {1, 3, false, true, false}, {2, 3, true, true, false},
      {1, 4, false, false, false}, {4, 1, false, false, false}, {1, 5, false, false, false},
  };
  for (const Case& c : cases) {
    gSysParams.GroupByPosition = c.byPosition;
    gSysParams.GroupByReference = c.byReference;
    EXPECT_EQ(PlansAreEqual(c.a, c.b), c.equal) << c.a << " " << c.b << " " << c.byPosition << c.byReference;
  }
}

// What the printed pages of all plans list: for each "N" and reference of a
// piece table, the pieces its rows stand for ("2" or "2x3=6" before the
// ordered count), over every page.
std::map<std::string, std::int64_t> ListedOnPages(const RecordingPrinter& printer) {
  static const std::regex kPieces(R"(^(\d+)(x\d+=(\d+))?/\d+$)"), kNumber(R"(^\d+$)");
  std::map<std::string, std::int64_t> listed;
  for (const auto& page : printer.pages) {
    std::vector<std::string> texts;
    for (const auto* op : page->OfKind("TextRect")) texts.push_back(op->Text);
    // A row's cells come in their order: N, reference, material, pieces.
    for (std::size_t i = 3; i < texts.size(); ++i) {
      std::smatch m;
      if (!std::regex_match(texts[i - 3], kNumber) || !std::regex_match(texts[i], m, kPieces)) continue;
      listed[texts[i - 3] + " " + texts[i - 2]] += std::stoll(m[3].matched ? m[3].str() : m[1].str());
    }
  }
  return listed;
}

// Equal plans share a page only when they hold the same order rows, so that
// each page lists what its plans hold. A bar of Q05 x2 and Q08 x1 beside one
// of Q08 x3 (all of one length) printed "Q05 2x2=4/4" and "Q08 1x2=2/5"; a
// third order row under the reference Q05 was counted as the first. Bars and
// panels, with and without "considerando anche il riferimento": every piece
// is listed once, and plans that are alike row by row still share a page.
TEST_F(Tagli, EachPageListsThePiecesOfThePlansItStandsFor) {
  struct Plan {
    std::vector<std::int64_t> items;
  };
  const struct {
    bool bars, byReference;
  } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
  // Items 1 "Q05", 2 "Q08" and 3 "Q05" again (another row), all of one size.
  const std::vector<Plan> plans = {{{1, 1, 2}}, {{2, 2, 2}}, {{1, 1, 2}}, {{3, 3, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bars ? "bars" : "panels") + (c.byReference ? ", by reference" : ""));
    ResetAllUnits();
    SetUp();
    gGlobal.LinearMode = c.bars;
    gGlobal.PanelMode = !c.bars;
    SetPanelWords();
    gSysParams.GroupByReference = c.byReference;
    gTagli.ViewWidth = 800;  // the drawing's room, as the tab gives it
    gTagli.ViewHeight = 600;
    std::map<std::string, std::int64_t> placed;
    for (const Plan& plan : plans) {
      const std::int64_t key = gOtzVal.PlanCount + 1;
      if (c.bars) {
        f_.AddPanel(6005, 105, "ALLUMINIO", key);
      } else {
        f_.AddPanel(3005, 1505, "LAMINATO", key);
      }
      TDim x = 0;
      for (const std::int64_t id : plan.items) {
        const std::string reference = id == 2 ? "Q08" : "Q05";
        if (!FindItemRecord(gListe.PieceItemList, id)) f_.AddItem(id, reference, 1005, 105, 9);
        test::PlanFixture::Node(gListe.PlacedPieceList, 1005, 105, id, key, x, 0, f_.mat);
        x += 1005;
        ++placed[std::to_string(id) + " " + reference];
      }
    }
    RecordingPrinter& printer = RecordingTargets().printer;
    OutputAllPlans(false, false, false);
    EXPECT_EQ(ListedOnPages(printer), placed);
    // Plans 1 and 3 hold the same rows: one drawing stands for both.
    std::size_t drawings = 0, pairs = 0;
    for (const auto& page : printer.pages)
      for (const auto* op : page->OfKind("TextRect")) {
        drawings += op->Text.find(" con lo stesso piano di taglio") != std::string::npos;
        pairs += op->Text.rfind("N. 2 ", 0) == 0;
      }
    EXPECT_EQ(drawings, 3u);
    EXPECT_EQ(pairs, 1u);
  }
  // A DXF that writes the pieces' references groups as the pages do; one
  // without them groups the plans by their cuts alone.
  gSysParams.GroupEqualPlansDxf = true;
  gSysParams.GroupByReference = false;
  for (const auto& [references, files] : {std::pair{true, 3u}, std::pair{false, 1u}}) {
    gSysParams.DxfReferences = references;
    std::size_t written = 0;
    OutputAllPlansWith([&written](const std::string&, bool, bool, std::int64_t, std::int64_t, bool, bool,
                                  bool) { ++written; },
                       true, true, false);
    EXPECT_EQ(written, files) << references;
  }
}

TEST_F(Tagli, NextAndPreviousDifferentSkipEqualPlans) {
  FivePlans();
  gOtzVal.PlanCount = 5;
  EXPECT_EQ(NextDifferentPlan(1), 2);
  EXPECT_EQ(NextDifferentPlan(2), 3);
  EXPECT_EQ(NextDifferentPlan(3), 5);  // 4 is 3 again
  EXPECT_EQ(NextDifferentPlan(5), 5);
  EXPECT_EQ(PreviousDifferentPlan(4), 2);  // 3 is 4 again
  EXPECT_EQ(PreviousDifferentPlan(2), 1);
  EXPECT_EQ(gOtzVal.ShownPlanKey, 2);
}

TEST_F(Tagli, ShownPlanIsClampedAndChangesOnlyWhenForcedOrDifferent) {
  FivePlans();
  EXPECT_TRUE(SelectShownPlan(false, 3));
  EXPECT_EQ(gOtzVal.ShownPlanKey, 3);
  gGlobal.PlansOnPage = 2;
  EXPECT_FALSE(SelectShownPlan(false, 3));
  EXPECT_EQ(gGlobal.PlansOnPage, 0);  // the print options start again anyway
  gGlobal.PlansOnPage = 2;
  EXPECT_TRUE(SelectShownPlan(true, 3));
  EXPECT_EQ(gGlobal.PlansOnPage, 0);
  EXPECT_TRUE(SelectShownPlan(false, 0));
  EXPECT_EQ(gOtzVal.ShownPlanIndex, 1);
  EXPECT_TRUE(SelectShownPlan(false, 99));
  EXPECT_EQ(gOtzVal.ShownPlanIndex, 5);
  EXPECT_EQ(gOtzVal.ShownPlanKey, 5);
}

TEST_F(Tagli, NavigationStateFollowsTheShownPlan) {
  FivePlans();
  struct Case {
    std::int64_t index;
    bool first, last;
    const char* counter;
  } cases[] = {{1, false, true, "1/5"}, {3, true, true, "3/5"}, {5, true, false, "5/5"}};
  for (const Case& c : cases) {
    SelectShownPlan(true, c.index);
    const TPlanNavigation nav = PlanNavigationState();
    EXPECT_EQ(nav.first, c.first) << c.index;
    EXPECT_EQ(nav.last, c.last) << c.index;
    EXPECT_TRUE(nav.allOutputs);
    EXPECT_EQ(nav.counter, c.counter);
  }
}

TEST_F(Tagli, OnePlanAllowsNoMovesAndNoOutputOfAllPlans) {
  AddPlan({kA});
  SelectShownPlan(true, 1);
  const TPlanNavigation nav = PlanNavigationState();
  EXPECT_FALSE(nav.first || nav.last || nav.allOutputs);
  EXPECT_EQ(nav.counter, "1/1");
}

TEST_F(Tagli, StepsForwardReachEveryPlanOnce) {
  FivePlans();
  SelectShownPlan(true, 1);
  std::vector<std::int64_t> seen{gOtzVal.ShownPlanKey};
  while (PlanNavigationState().last) {
    SelectShownPlan(false, gOtzVal.ShownPlanIndex + 1);
    seen.push_back(gOtzVal.ShownPlanKey);
  }
  EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
}

// The plan on the screen: an area of 605 x 400 after the 6-pixel border.
TEST_F(Tagli, ShownPlanIsDrawnWithItsOwnPiecesAndStatusTexts) {
  AddPlan({kA, kB});
  AddPlan({kA, kC});
  gTagli.ViewWidth = 611;
  gTagli.ViewHeight = 406;
  auto texts = [] {
    std::vector<std::string> t;
    for (const auto* op : static_cast<RecordingImage&>(*gGrafic.PlanBitmap).canvas.OfKind("TextRect"))
      t.push_back(op->Text);
    return t;
  };
  auto has = [](const std::vector<std::string>& t, const std::string& s) {
    return std::find(t.begin(), t.end(), s) != t.end();
  };
  DrawCutPlan("2/2", true, false, 2, 0, true, true, false);
  ASSERT_TRUE(gGrafic.PlanBitmap);
  EXPECT_EQ(gGrafic.PlanBitmap->Width(), 606);  // 3025 x 0.2 + 1
  EXPECT_TRUE(has(texts(), "Cassetto"));
  EXPECT_FALSE(has(texts(), "Fianco"));
  EXPECT_EQ(gTagli.PlanStatusText, "Pannello Truciolare 1 - 3000x1500 - LAMINATO");

  gTagli.DrawPieces = false;
  DrawCutPlan("1/2", true, false, 1, 0, true, true, false);
  EXPECT_FALSE(has(texts(), "Fianco"));
  EXPECT_FALSE(has(texts(), "Anta"));
}

TEST_F(Tagli, StatusTextGivesTheSharesOfCutsRemnantsAndScrap) {
  f_.BuildPanelPlan(1);
  gTagli.ViewWidth = 611;
  gTagli.ViewHeight = 406;
  DrawCutPlan("1/1", true, false, 1, 0, true, true, false);
  // Of 3000 x 1500: cuts 3000 x 5 + 2 x 5 x 600 = 0.4667 %, remnant 3000 x 895
  // = 59.667 %, scrap 990 x 600 = 13.2 %, each rounded to two decimals; the
  // total adds the rounded shares.
  const std::string& s = gTagli.PlanPartsText;
  EXPECT_EQ(s.rfind("Tagli ", 0), 0u) << s;
  EXPECT_NE(s.find("0,47%   Resti "), std::string::npos) << s;
  EXPECT_NE(s.find("59,67%   Sfridi "), std::string::npos) << s;
  EXPECT_NE(s.find("13,20%   Totale 73,34%"), std::string::npos) << s;
}

// A bar's cuts are waste as a panel's are: the window gives them, and its
// total counts them, as the printed plan does.
TEST_F(Tagli, StatusTextOfABarGivesItsCutsToo) {
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  f_.BuildPanelPlan(1);
  gTagli.ViewWidth = 611;
  gTagli.ViewHeight = 406;
  DrawCutPlan("1/1", true, false, 1, 0, true, true, false);
  const std::string& s = gTagli.PlanPartsText;
  EXPECT_EQ(s.rfind("Tagli ", 0), 0u) << s;
  EXPECT_NE(s.find("13,20%   Totale 73,34%"), std::string::npos) << s;
}

TEST_F(Tagli, PlanWithoutStockDrawsNothing) {
  AddPlan({kA});
  gTagli.ViewWidth = 611;
  gTagli.ViewHeight = 406;
  DrawCutPlan("9/9", true, false, 9, 0, true, true, false);
  EXPECT_FALSE(gGrafic.PlanBitmap);
  EXPECT_TRUE(gTagli.PlanStatusText.empty());
}

TEST_F(Tagli, ZoomOutsideItsRangeIsClampedBeforeUse) {
  gTagli.ViewWidth = 106;
  gGlobal.PreviewZoom = 20;
  EXPECT_EQ(PlanImageWidth(), 1000);
  gGlobal.PreviewZoom = 0.1;
  EXPECT_EQ(PlanImageWidth(), 50);
  gGlobal.PreviewFontScale = 9;
  ClampPreviewScales();
  EXPECT_EQ(gGlobal.PreviewFontScale, 6);
}

TEST_F(Tagli, MaterialFilterListsEachMaterialOnceAndFiltersThePlans) {
  gGlobal.GroupEqualPlansNow = false;
  AddPlan({kA}, "LAMINATO", 1);
  AddPlan({kA}, "ROVERE", 2);
  AddPlan({kA}, "LAMINATO", 3);
  FillResultMaterialFilter("  - Tutti -", 100);
  // UsedPanelList runs from the newest plan.
  EXPECT_EQ(gResultViews.MaterialItems,
            (std::vector<std::string>{"  - Tutti -", "LAMINATO -> Truciolare 3", "ROVERE -> Truciolare 2"}));
  EXPECT_TRUE(gResultViews.MaterialItemsVisible);
  gResultViews.MaterialItemIndex = 2;
  auto calls = Output(false, true);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].planKey, 2);
  EXPECT_TRUE(calls[0].first && calls[0].last);
  EXPECT_EQ(Output(false, false).size(), 3u);
  gResultViews.MaterialItemIndex = 0;
  EXPECT_EQ(Output(false, true).size(), 3u);
}

TEST_F(Tagli, MaterialFilterStaysHiddenForOneMaterialOrNoRoom) {
  AddPlan({kA});
  AddPlan({kA});
  FillResultMaterialFilter("  - Tutti -", 100);
  EXPECT_EQ(gResultViews.MaterialItems.size(), 2u);
  EXPECT_FALSE(gResultViews.MaterialItemsVisible);
  SetResultMaterialFilter(1);
  EXPECT_EQ(gOtzVal.ResultMaterialFilter, 0);
  AddPlan({kA}, "ROVERE", 2);
  FillResultMaterialFilter("  - Tutti -", 29);
  EXPECT_FALSE(gResultViews.MaterialItemsVisible);
}

// A table of the shown plan as the result views fill it (panel mode columns).
GridData PlanTable() {
  SetGridColumnLayout();
  GridData t(12, 6);
  const auto& c = gColumns;
  auto row = [&](int r, const char* code, const char* name, const char* qty, const char* l, const char* h,
                 const char* note) {
    t.SetCell(0, r, code);
    t.SetCell(1, r, name);
    t.SetCell(2, r, "LAMINATO");
    t.SetCell(3, r, qty);
    t.SetCell(4, r, l);
    if (gGlobal.PanelMode) t.SetCell(c.RisColH, r, h);
    t.SetCell(c.RisColNote, r, note);
  };
  row(1, "1", "Anta", "2", "1000", "600", "bordo");
  row(2, "3", "Cassetto", "", "500", "600", "");
  row(3, "2", "Fianco", "1", "990", "600", "");
  return t;
}

TEST_F(Tagli, PiecesWithAQuantityGoToTheClipboardGridWithTheirRotation) {
  GridData table = PlanTable();
  gGlinou.LastPlanView = 1;
  GridData& order = gMainGrids.StringGrid_ord;
  order.SetSize(10, 4);
  order.SetCell(gColumns.OrdColRot, 1, "S");
  order.SetCell(gColumns.OrdColRot, 2, "N");
  GridData aux;
  EXPECT_EQ(BuildPlanPiecesGrid(table, aux), 3);
  EXPECT_EQ(aux.ColCount(), 7);
  EXPECT_EQ(aux.RowCount(), 4);
  EXPECT_EQ(aux.RowTexts(1), (std::vector<std::string>{"Anta", "LAMINATO", "2", "1000", "600", "S", "bordo"}));
  EXPECT_EQ(aux.RowTexts(2), (std::vector<std::string>{"Fianco", "LAMINATO", "1", "990", "600", "N", ""}));
  EXPECT_EQ(aux.Cell(0, 3), "");

  gGlinou.LastPlanView = 4;  // no rotation outside the produced pieces
  BuildPlanPiecesGrid(table, aux);
  EXPECT_EQ(aux.Cell(5, 1), "");
}

TEST_F(Tagli, ClipboardGridInBarModeHasFiveColumnsAndNoneWithoutQuantities) {
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  GridData table = PlanTable();
  GridData aux;
  EXPECT_EQ(BuildPlanPiecesGrid(table, aux), 3);
  EXPECT_EQ(aux.ColCount(), 5);
  EXPECT_EQ(aux.Cell(4, 1), table.Cell(gColumns.RisColNote, 1));
  for (int r = 1; r <= 3; ++r) table.SetCell(3, r, " ");
  EXPECT_EQ(BuildPlanPiecesGrid(table, aux), 0);
}

TEST_F(Tagli, ClickedItemsFindTheirTableRow) {
  const GridData table = PlanTable();
  struct Case {
    std::int64_t kind, v1, v2;
    int row;
  } cases[] = {{kHitPiece, 2, 0, 3},   {kHitPiece, 7, 0, 0},     {kHitRemnant, 500, 600, 2},
               {kHitScrap, 990, 600, 3}, {kHitScrap, 990, 500, 0}, {0, 1, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(FindPlanItemRow(table, c.kind, c.v1, c.v2), c.row) << c.kind << c.v1;
  EXPECT_EQ(ViewOfPlanItem(kHitPiece), 1);
  EXPECT_EQ(ViewOfPlanItem(kHitRemnant), 0);
  EXPECT_EQ(ViewOfPlanItem(kHitScrap), 4);
}

// Many plans drawn from a few pieces, so that many are alike in one respect
// and not another: the grouping matches the plain pairwise comparison of
// every plan with every later one, under each grouping setting.
TEST_F(Tagli, GroupingMatchesThePairwiseComparisonOfPlans) {
  const PieceSpec kinds[] = {kA, kB, kBAbove, kC, kD, kE};
  std::uint64_t seed = 12345;
  const auto draw = [&seed](std::uint64_t n) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>((seed >> 33) % n);
  };
  for (int plan = 0; plan < 60; ++plan) {
    std::vector<PieceSpec> pieces;
    const std::size_t count = 1 + draw(2);
    for (std::size_t i = 0; i < count; ++i) pieces.push_back(kinds[draw(6)]);
    if (draw(7) == 0) {
      // Now and then a panel of another size.
      const std::int64_t key = gOtzVal.PlanCount + 1;
      f_.AddPanel(3005, 2005, "LAMINATO", key, 7);
      for (const PieceSpec& p : pieces)
        test::PlanFixture::Node(gListe.PlacedPieceList, p.l + 5, p.w + 5, p.id, key, p.x, p.y, f_.mat);
    } else {
      AddPlan(pieces);
    }
  }
  const std::int64_t n = gOtzVal.PlanCount;
  for (int setting = 0; setting < 8; ++setting) {
    gSysParams.GroupByPosition = setting & 1;
    gSysParams.GroupByReference = setting & 2;
    const bool sameItems = setting & 4;
    std::vector<std::int64_t> expected(static_cast<std::size_t>(n) + 1, 1);
    expected[0] = 0;
    for (std::int64_t i = 1; i < n; ++i) {
      if (expected[i] != 1) continue;
      for (std::int64_t j = i + 1; j <= n; ++j) {
        if (expected[j] == 1 && SamePanelSize(i, j) &&
            PlansAreEqual(PlanKeyFromEnd(i), PlanKeyFromEnd(j), sameItems)) {
          ++expected[i];
          expected[j] = 0;
        }
      }
    }
    EXPECT_EQ(GroupEqualPlans(false, sameItems), expected) << "setting " << setting;
  }
}

TEST_F(Tagli, LabelModeDecidesWhichItemsGetALabel) {
  const bool expected[4][3] = {{false, false, false}, {true, false, false}, {true, true, false}, {true, true, true}};
  for (int mode = 0; mode <= 3; ++mode) {
    gGlobal.LabelPrintMode = mode;
    for (int kind = 1; kind <= 3; ++kind) EXPECT_EQ(LabelKindEnabled(kind), expected[mode][kind - 1]) << mode << kind;
  }
}

}  // namespace
}  // namespace talvem
