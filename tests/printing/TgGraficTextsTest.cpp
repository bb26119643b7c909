#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/Ui.h"
#include "printing/PlanFixture.h"
#include "printing/TgGrafic.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using Points = std::vector<std::pair<int, int>>;

// Plans printed on the recording printer, whose page is 3000 x 2000 in
// landscape ("Orizzontale", the default sheet orientation). Page texts: left
// margin 180, width 2640, column gap 26, bottom limit Round(2000 x 0.999) =
// 1998; page top margin Round(2000 x 0.03) = 60. On paper the margin of the
// 3005 x 1505 plan is 3005 div 25 = 120 (total 3245 x 1745).
class PlanPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDrawTargets(nullptr);
    test::PlanFixture::Prepare();
    gFormat.ThousandsSeparator = 2;
    Printer().portraitWidth = 2000;
    Printer().portraitHeight = 3000;
  }

  static RecordingPrinter& Printer() { return RecordingTargets().printer; }
  static RecordingCanvas& Page(std::size_t i) { return *Printer().pages.at(i); }

  // The plans with these keys as one printed document.
  void Print(const std::vector<std::int64_t>& keys, std::int64_t repeat = 0) {
    const auto count = keys.size();
    for (std::size_t i = 0; i < count; ++i) {
      gGrafic.PlanDocFirst = i == 0;
      gGrafic.PlanDocLast = i + 1 == count;
      TPlanNode* stock = nullptr;
      ASSERT_TRUE(FindStockOfPlan(stock, keys[i]));
      RenderCutPlan(std::to_string(i + 1) + "/" + std::to_string(count), stock, false, 800, 600, false, true, true,
                    true, true, true, false, repeat);
    }
  }

  static const RecordingCanvas::Op* Text(const RecordingCanvas& c, const std::string& text, int nth = 0) {
    for (const auto* op : c.OfKind("TextRect"))
      if (op->Text == text && nth-- == 0) return op;
    return nullptr;
  }
  // A cell of a piece table, written at 8 + 2 points (the drawing's labels are smaller).
  static const RecordingCanvas::Op* Cell(const RecordingCanvas& c, const std::string& text, int nth = 0) {
    for (const auto* op : c.OfKind("TextRect"))
      if (op->Text == text && op->Font.Size == 10 && nth-- == 0) return op;
    return nullptr;
  }
  static std::vector<std::string> Texts(const RecordingCanvas& c) {
    std::vector<std::string> r;
    for (const auto* op : c.OfKind("TextRect")) r.push_back(op->Text);
    return r;
  }
  static bool HasTextStarting(const RecordingCanvas& c, const std::string& start) {
    for (const auto& t : Texts(c))
      if (t.rfind(start, 0) == 0) return true;
    return false;
  }
  // Recording metrics: a character is size x 0.6 wide, a line size x 1.5 high.
  static int Width(const std::string& text, int size) { return static_cast<int>(text.size()) * size * 60 / 100; }

  test::PlanFixture f_;
};

// The drawing takes 0.6 of the page height: scale min(3000 / 3245, 1200 / 1745);
// it is centred across the page (PlanOffsetX = Round(1500 / scale - 1502.5) = 679)
// and starts below the top margin. Its lower edge, where the texts begin:
// Round(1625 x scale) + 60 = 1177.
TEST_F(PlanPrint, PlanAloneOnItsPageWithHeadingPieceTableWasteSharesTotalsAndBarcode) {
  f_.BuildPanelPlan();
  gTotalsTexts.PlanPrintTotalsText = "Totali: 1 pannello";
  gGlobal.PlanPrtBarcode = true;
  Print({1});
  EXPECT_EQ(Printer().events, (std::vector<std::string>{"Landscape:1", "BeginDoc:Stampa Piano di Taglio", "EndDoc",
                                                         "Landscape:0"}));
  ASSERT_EQ(Printer().pages.size(), 1u);
  const RecordingCanvas& c = Page(0);
  EXPECT_EQ(c.OfKind("Rectangle").front()->Rect, (TRect{467, 146, 2530, 1177}));

  // Heading: 9 points + 2 on the printer (16 high), bold, centred, its middle 16 below 1177.
  const std::string heading = "1 -   (S=5) Pannello 1/1  -  Truciolare 1  -  3000x1500  -  LAMINATO";
  const auto* h = Text(c, heading);
  ASSERT_NE(h, nullptr) << testing::PrintToString(Texts(c));
  EXPECT_EQ(h->Rect, (TRect{180, 1185, 2820, 1201}));
  EXPECT_EQ(h->Points[0], std::make_pair(180 + (2640 - Width(heading, 11)) / 2, 1185));
  EXPECT_TRUE(h->Font.Bold);
  EXPECT_EQ(h->Font.Size, 11);

  // The rest at 8 + 2 points, 15 high. Title at y 1209, underlined.
  const auto* title = Text(c, "Pezzi prodotti (S=5) ");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Rect, (TRect{180, 1217, 2820, 1232}));
  EXPECT_TRUE(title->Font.Underline);
  // Header row at y 1239, bold italic; columns x 180, 338, 1077, 1499, 1710, 2000, 2290.
  const struct {
    const char* text;
    TRect rect;
    int x;
  } header[] = {
      {"N", {180, 1247, 312, 1262}, 182},
      {"Riferimento", {338, 1247, 1051, 1262}, 340},
      {"Materiale", {1077, 1247, 1473, 1262}, 1079},
      {"Pezzi", {1499, 1247, 1684, 1262}, 1684 - 30 - 3},
      {"Larghezza", {1710, 1247, 1974, 1262}, 1974 - 54 - 3},
      {"Altezza", {2000, 1247, 2264, 1262}, 2264 - 42 - 3},
      {"Note", {2290, 1247, 2818, 1262}, 2292},
  };
  for (const auto& k : header) {
    const auto* op = Text(c, k.text);
    ASSERT_NE(op, nullptr) << k.text;
    EXPECT_EQ(op->Rect, k.rect) << k.text;
    EXPECT_EQ(op->Points[0].first, k.x) << k.text;
    EXPECT_TRUE(op->Font.Bold && op->Font.Italic) << k.text;
  }
  // Rows in the order the pieces were placed (the list holds them newest first), at y 1257 and 1275.
  EXPECT_EQ(Cell(c, "Anta")->Points[0], std::make_pair(340, 1265));
  EXPECT_EQ(Cell(c, "1/4")->Points[0], std::make_pair(1684 - 18 - 3, 1265));
  EXPECT_EQ(Cell(c, "1000")->Points[0], std::make_pair(1974 - 24 - 3, 1265));
  EXPECT_EQ(Cell(c, "600")->Points[0], std::make_pair(2264 - 18 - 3, 1265));
  EXPECT_EQ(Cell(c, "bordo")->Points[0], std::make_pair(2292, 1265));
  EXPECT_EQ(Cell(c, "Fianco")->Points[0], std::make_pair(340, 1283));
  EXPECT_EQ(Cell(c, "1/2")->Points[0], std::make_pair(1684 - 18 - 3, 1283));
  EXPECT_FALSE(Cell(c, "Fianco")->Font.Bold);
  // Rules 1.5 lines below the header row and each row (separator on).
  std::vector<Points> rules;
  for (const auto* op : c.OfKind("Line"))
    if (op->Points[0].first == 180 && op->Points[1].first == 2820) rules.push_back(op->Points);
  EXPECT_EQ(rules, (std::vector<Points>{{{180, 1261}, {2820, 1261}}, {{180, 1279}, {2820, 1279}},
                                        {{180, 1297}, {2820, 1297}}}));
  // Spacer at y 1293, then the waste shares at y 1308: the total adds the rounded shares.
  EXPECT_EQ(Text(c, ".")->Points[0], std::make_pair(182, 1301));
  const auto* waste = Text(c,
                           "1 -   (S=5) Parziali: Tagli 0,021 mq   0,47%;   Resti 2,685 mq   59,67%;   "
                           "Sfridi 0,594 mq   13,20%;   Totale 73,34%");
  ASSERT_NE(waste, nullptr) << testing::PrintToString(Texts(c));
  EXPECT_EQ(waste->Rect.Top, 1316);
  // Totals at y 1330 (1.5 lines below); the barcode at y 1352, 30 mm of 2000 / 210 units.
  EXPECT_EQ(Text(c, "Totali: 1 pannello")->Rect.Top, 1338);
  const auto bars = c.OfKind("Polygon");
  ASSERT_FALSE(bars.empty());
  // START B begins with a bar of two 0.6 mm modules at 3000 / 297 units a millimetre.
  EXPECT_EQ(bars[0]->Points, (Points{{180, 1352}, {191, 1352}, {191, 1638}, {180, 1638}}));
  EXPECT_EQ(gGrafic.PanelReference, "Truciolare 1");
  EXPECT_EQ(gGrafic.PageTextY, 1638);

  // The page number at the top margin, centred across 0.96 of the page.
  const auto* number = Text(c, "- 1 -");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->Rect, (TRect{1, 54, 2881, 67}));
  EXPECT_EQ(gGlobal.PlanPrintSeq, 1);
  EXPECT_EQ(gGlobal.PlanPrintPageNo, 1);
}

// Three plans a page: slots of Round(2000 / 3) = 667 from the top margin, each
// drawing 0.28 of the page high (scale 560 / 1745), only its heading under it.
TEST_F(PlanPrint, SeveralPlansStackDownThePageAndTheFourthStartsANewOne) {
  for (std::int64_t key = 1; key <= 4; ++key) f_.BuildPanelPlan(key);
  gGlobal.PlansPerSheetNow = 2;
  gDatiCommessa.OrderTitle = "Cucina";
  Print({1, 2, 3, 4});
  EXPECT_EQ(Printer().events, (std::vector<std::string>{"Landscape:1", "BeginDoc:Stampa Piano di Taglio", "NewPage",
                                                         "EndDoc", "Landscape:0"}));
  ASSERT_EQ(Printer().pages.size(), 2u);
  // Stock from y 5 to 1505: Round(125 x scale) = 40 and Round(1625 x scale) = 521 below the slot's top.
  const auto stock = [](const RecordingCanvas& c) {
    std::vector<TRect> r;
    for (const auto* op : c.OfKind("Rectangle"))
      if (op->Rect.Height() == 481) r.push_back(op->Rect);
    return r;
  };
  EXPECT_EQ(stock(Page(0)), (std::vector<TRect>{{1018, 100, 1981, 581}, {1018, 767, 1981, 1248},
                                                {1018, 1434, 1981, 1915}}));
  EXPECT_EQ(stock(Page(1)), (std::vector<TRect>{{1018, 100, 1981, 581}}));
  // Headings at 7 + 2 points (13 high) with the order heading, nothing more.
  const std::string heading =
      "1 -  Commessa: Cucina  (S=5) Pannello 1/4  -  Truciolare 1  -  3000x1500  -  LAMINATO";
  const auto* h = Text(Page(0), heading);
  ASSERT_NE(h, nullptr) << testing::PrintToString(Texts(Page(0)));
  EXPECT_EQ(h->Rect, (TRect{180, 588, 2820, 601}));
  EXPECT_TRUE(HasTextStarting(Page(0), "3 -  Commessa: Cucina  (S=5) Pannello 3/4"));
  EXPECT_TRUE(HasTextStarting(Page(1), "4 -  Commessa: Cucina  (S=5) Pannello 4/4"));
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(HasTextStarting(Page(i), "Pezzi prodotti"));
    EXPECT_EQ(Cell(Page(i), "Anta"), nullptr);
  }
  EXPECT_NE(Text(Page(0), "- 1 -"), nullptr);
  EXPECT_NE(Text(Page(1), "- 2 -"), nullptr);
  EXPECT_EQ(gGlobal.PlanPrintSeq, 4);
}

TEST_F(PlanPrint, ATableTooLongForThePageGoesOnWithItsHeaderOnANewPage) {
  f_.BuildPanelPlan();
  for (std::int64_t id = 3; id <= 52; ++id) {
    f_.AddItem(id, "Ripiano " + std::to_string(id), 105, 105, 1);
    test::PlanFixture::Node(gListe.PlacedPieceList, 105, 105, id, 1, 100 * (id % 25), 700 + 100 * (id / 25), f_.mat);
  }
  Print({1});
  ASSERT_EQ(Printer().pages.size(), 2u);
  // Rows 18 apart from y 1257: the 40th (item 40) at y 1959 is the last with
  // room for two lines above 1998.
  EXPECT_EQ(Text(Page(0), "40")->Rect.Top, 1959 + 8);
  EXPECT_EQ(Text(Page(0), "41"), nullptr);
  EXPECT_NE(Text(Page(0), "- 1 -"), nullptr);
  // The new page starts 5 % down (Round(1998 x 0.05) = 100) with the title and the header row.
  EXPECT_EQ(Text(Page(1), "Pezzi prodotti (S=5) ")->Rect.Top, 108);
  EXPECT_EQ(Text(Page(1), "Riferimento")->Rect.Top, 138);
  EXPECT_EQ(Text(Page(1), "41")->Points[0], std::make_pair(182, 156));
  EXPECT_NE(Text(Page(1), "- 2 -"), nullptr);
}

TEST_F(PlanPrint, OnlyTheDrawingsLeaveTheTablesOutButNotTheSummary) {
  f_.BuildPanelPlan();
  gGlobal.PlanPrtOnlyPlan = true;
  gGlobal.PrintPieceSummaryNow = true;
  Print({1});
  ASSERT_EQ(Printer().pages.size(), 2u);  // the summary's own page
  // Under the plan only its heading, with the order heading when there is one.
  EXPECT_TRUE(HasTextStarting(Page(0), "1 -   (S=5) Pannello 1/1"));
  EXPECT_FALSE(HasTextStarting(Page(0), "Pezzi prodotti"));
  EXPECT_TRUE(HasTextStarting(Page(1), "Pezzi prodotti"));
}

TEST_F(PlanPrint, RepeatCountLineAndPiecesCellOfARepeatedPlan) {
  f_.BuildPanelPlan();
  // A second "Anta" on the plan: the two make one row.
  test::PlanFixture::Node(gListe.PlacedPieceList, 1005, 605, 1, 1, 0, 905, f_.mat);
  const struct {
    std::int64_t repeat;
    bool group;
    const char* line;  // empty: no line
    const char* anta;
    const char* fianco;
  } cases[] = {
      {3, false, "N. 3   Pannelli  con lo stesso piano di taglio ", "2x3=6/4", "1x3=3/2"},
      {1, true, "N. 1   Pannello  con lo stesso piano di taglio ", "2/4", "1/2"},
      {1, false, "", "2/4", "1/2"},
      {0, true, "", "2/4", "1/2"},
  };
  for (const auto& k : cases) {
    Printer() = RecordingPrinter{};
    Printer().portraitWidth = 2000;
    Printer().portraitHeight = 3000;
    gGlobal.GroupEqualPlansNow = k.group;
    Print({1}, k.repeat);
    const RecordingCanvas& c = Page(0);
    const std::string line = k.line;
    EXPECT_EQ(Text(c, line) != nullptr, !line.empty()) << k.repeat << " " << k.group;
    if (!line.empty()) {
      EXPECT_TRUE(Text(c, line)->Font.Bold);
    }
    // Rows: Fianco first (the last node in list order comes first), then Anta.
    ASSERT_NE(Text(c, k.anta), nullptr) << k.anta << testing::PrintToString(Texts(c));
    ASSERT_NE(Text(c, k.fianco), nullptr) << k.fianco;
    EXPECT_LT(Text(c, k.fianco)->Rect.Top, Text(c, k.anta)->Rect.Top);
  }
}

TEST_F(PlanPrint, TableColumnsFollowTheModeAndTheSizesShown) {
  const struct {
    bool bars;
    int sizesShown;
    std::vector<std::pair<const char*, TRect>> cells;  // header cells and their boxes at y 1247..1262
  } cases[] = {
      {false, 2,
       {{"Riferimento", {338, 1247, 1046, 1262}},
        {"Larghezza", {1705, 1247, 1974, 1262}},
        {"Altezza", {2000, 1247, 2269, 1262}},
        {"Note", {2295, 1247, 2818, 1262}}}},
      // Bars: no second size; the notes follow the length.
      {true, 0,
       {{"Riferimento", {338, 1247, 1130, 1262}},
        {"Materiale", {1156, 1247, 1605, 1262}},
        {"Lunghezza", {1868, 1247, 2158, 1262}},
        {"Note", {2184, 1247, 2791, 1262}}}},
  };
  for (const auto& k : cases) {
    ResetAllUnits();
    SetUp();
    gGlobal.LinearMode = k.bars;
    gGlobal.PanelMode = !k.bars;
    SetPanelWords();
    gSysParams.PieceSizesShown = k.sizesShown;
    if (k.bars) {
      // A 6000 bar drawn a fifteenth as high as long: the texts begin where the panel's do.
      f_.AddPanel(6005, 105, "ALLUMINIO");
      f_.AddItem(1, "Montante", 2005, 105, 2);
      test::PlanFixture::Node(gListe.PlacedPieceList, 2005, 105, 1, 1, 0, 0, f_.mat);
    } else {
      f_.BuildPanelPlan();
    }
    Print({1});
    const RecordingCanvas& c = Page(0);
    const int top = Text(c, "N")->Rect.Top;
    for (const auto& [text, rect] : k.cells) {
      const auto* op = Text(c, text);
      ASSERT_NE(op, nullptr) << text;
      EXPECT_EQ(op->Rect.Left, rect.Left) << text;
      EXPECT_EQ(op->Rect.Right, rect.Right) << text;
      EXPECT_EQ(op->Rect.Top, top) << text;
    }
    if (k.bars) {
      // A bar's waste line names its cuts as a panel's does (here none): its
      // total is every part of the bar but the pieces.
      bool cuts = false;
      for (const std::string& t : Texts(c)) cuts = cuts || t.find("Parziali: Tagli 0 m") != std::string::npos;
      EXPECT_TRUE(cuts) << testing::PrintToString(Texts(c));
    }
  }
}

TEST_F(PlanPrint, SummaryOfAllPiecesOnTheSamePageOrANewOne) {
  const struct {
    bool newPage, barcode;
    std::size_t pages;
    int titleTop;
  } cases[] = {
      // The plan's texts end at y 1330; the summary moves Round(1998 / 20) = 100 down.
      {false, false, 1, 1430 + 8},
      // With the barcode they end at 1616, below Round(1998 x 0.75): a new page.
      {false, true, 2, 100 + 8},
      {true, false, 2, 100 + 8},
  };
  for (const auto& k : cases) {
    ResetAllUnits();
    SetUp();
    f_.BuildPanelPlan();
    gGlobal.PrintPieceSummaryNow = true;
    gSysParams.SummaryNewPage = k.newPage;
    gGlobal.PlanPrtBarcode = k.barcode;
    gGridTotals.PlanPrintOrderText = "Commessa: 6 pezzi";
    gGrafic.ProducedTotalsText = "Totale: 2 Pz      1,200 mq";
    Print({1});
    ASSERT_EQ(Printer().pages.size(), k.pages) << k.newPage << k.barcode;
    const RecordingCanvas& c = Page(k.pages - 1);
    const auto* title = Text(c, "Pezzi prodotti (S=5) ", k.pages == 1 ? 1 : 0);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Rect.Top, k.titleTop);
    // Rows by item id, without the ordered quantities; then the totals of the
    // pieces listed (not those of the order) and the panels used.
    const auto* anta = Cell(c, "Anta", k.pages == 1 ? 1 : 0);
    const auto* fianco = Cell(c, "Fianco", k.pages == 1 ? 1 : 0);
    ASSERT_TRUE(anta && fianco);
    EXPECT_LT(anta->Rect.Top, fianco->Rect.Top);
    EXPECT_NE(Text(c, "Totale: 2 Pz      1,200 mq"), nullptr);
    EXPECT_EQ(Text(c, "Commessa: 6 pezzi"), nullptr);
    EXPECT_NE(Text(c, "Pannelli utilizzati: 1   -   4,500 mq"), nullptr) << testing::PrintToString(Texts(c));
    EXPECT_NE(Text(c, "- " + std::to_string(k.pages) + " -"), nullptr);
  }
}

// The pieces not produced, as the caller gives them, after the last plan
// (on paper as in the PDF), under their own title and with their totals.
TEST_F(PlanPrint, ThePiecesNotProducedFollowTheLastPlanWithTheirTotals) {
  f_.BuildPanelPlan();
  gGrafic.UnproducedRows = {{"7", "Zoccolo", "LAMINATO", "2", "2.800", "100", "urgente"}};
  gGrafic.UnproducedTotalsText = "Totale: 2 Pz      0,560 mq";
  Print({1});
  const RecordingCanvas& c = Page(Printer().pages.size() - 1);
  const auto* title = Text(c, "Pezzi NON Prodotti (S=5) ");
  ASSERT_NE(title, nullptr) << testing::PrintToString(Texts(c));
  EXPECT_TRUE(title->Font.Underline);
  // The header row: no panel, the material alone.
  const RecordingCanvas::Op* header = nullptr;
  for (const auto* op : c.OfKind("TextRect"))
    if (op->Rect.Top > title->Rect.Top && (op->Text == "Materiale" || op->Text == "Pannello : Materiale") && !header)
      header = op;
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->Text, "Materiale");
  const auto* zoccolo = Cell(c, "Zoccolo");
  ASSERT_NE(zoccolo, nullptr);
  EXPECT_GT(zoccolo->Rect.Top, header->Rect.Top);
  for (const char* cell : {"7", "2", "2.800", "100", "urgente"}) EXPECT_NE(Cell(c, cell), nullptr) << cell;
  const auto* totals = Text(c, "Totale: 2 Pz      0,560 mq");
  ASSERT_NE(totals, nullptr);
  EXPECT_GT(totals->Rect.Top, zoccolo->Rect.Top);
  // None: nothing more than before.
  Printer() = RecordingPrinter{};
  Printer().portraitWidth = 2000;
  Printer().portraitHeight = 3000;
  gGrafic.UnproducedRows.clear();
  Print({1});
  EXPECT_FALSE(HasTextStarting(Page(Printer().pages.size() - 1), "Pezzi NON Prodotti"));
}

// The stock used, as the totals of the screen give it: with its trims.
TEST_F(PlanPrint, TheSummaryCountsTheStockUsedWithItsTrims) {
  f_.BuildPanelPlan();
  gGlobal.PrintPieceSummaryNow = true;
  auto& p = gSysParams;
  p.StockTrimLeft = p.StockTrimRight = p.StockTrimTop = p.StockTrimBottom = 10;
  Print({1});
  const RecordingCanvas& c = Page(Printer().pages.size() - 1);
  // 3020 x 1520 where the net sheet is 3000 x 1500 (4,500 mq).
  EXPECT_NE(Text(c, "Pannelli utilizzati: 1   -   4,590 mq"), nullptr) << testing::PrintToString(Texts(c));
}

TEST_F(PlanPrint, APrinterThatRefusesTheJobReportsOnceAndDrawsNothingMore) {
  test::ScopedHome home;
  gFolders.DataFolder = home.Path();
  for (std::int64_t key = 1; key <= 2; ++key) f_.BuildPanelPlan(key);
  Printer().failBegin = true;
  Print({1, 2});
  // The printer that refused it is named.
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"ERRORE: Durante la stampa 1: " + Printer().failureText}));
  EXPECT_TRUE(Printer().pages.empty());
  // The orientation stays as the failed job left it.
  EXPECT_EQ(Printer().events, (std::vector<std::string>{"Landscape:1"}));
}

// The PDF pages: the first set landscape before it is drawn on, one more added per plan.
TEST_F(PlanPrint, PdfDocumentGetsALandscapePageForEachPlan) {
  for (std::int64_t key = 1; key <= 3; ++key) f_.BuildPanelPlan(key);
  CreatePlanPdfDoc();
  gGrafic.PlanPdfFailed = true;  // from an earlier document
  for (std::int64_t key = 1; key <= 3; ++key) {
    gGrafic.PlanDocFirst = key == 1;
    gGrafic.PlanDocLast = key == 3;
    TPlanNode* stock = nullptr;
    ASSERT_TRUE(FindStockOfPlan(stock, key));
    RenderCutPlan(std::to_string(key) + "/3", stock, false, 800, 600, true, true, true, true, true, true, false, 0);
  }
  EXPECT_FALSE(gGrafic.PlanPdfFailed);
  auto& doc = static_cast<RecordingPdfDocument&>(*gGrafic.PlanPdfDoc);
  ASSERT_EQ(doc.PageCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(doc.pages[static_cast<std::size_t>(i)]->landscape) << i;
    const RecordingCanvas& c = doc.pages[static_cast<std::size_t>(i)]->canvas;
    EXPECT_TRUE(HasTextStarting(c, std::to_string(i + 1) + " -   (S=5) Pannello")) << i;
    EXPECT_NE(Text(c, "- " + std::to_string(i + 1) + " -"), nullptr) << i;
  }
  // Labels start 2 points smaller on PDF pages: 5 + 1 (half the printer delta).
  EXPECT_EQ(Text(doc.pages[0]->canvas, "R")->Font.Size, 6);
}

}  // namespace
}  // namespace talvem
