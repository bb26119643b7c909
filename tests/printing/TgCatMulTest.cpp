/*
 * Tests the multi-plan catalogue: saving and reading its option files, working out screen and
 * paper layouts, moving between pages, painting pages onto a recording canvas, hit-testing clicks
 * and printing. The file tests point the global data folder at a fresh temporary folder. The page
 * tests build seven panel plans and set gCatMul.Total from the plan count. Painting fills the
 * global gCatMul.Hits and Counter, so each hit test here paints a page before it clicks. Most
 * layout checks are worked numbers for a 900-wide window or an A4 page at 600 dpi.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgOtzVal.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "printing/PlanFixture.h"
#include "printing/TgCatMul.h"
#include "printing/TgGrafic.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Ends every line with CRLF, the last included, so {"3","6"} becomes "3\r\n6\r\n", the exact bytes
// the option files are compared with.
std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  return bytes;
}

// The options of a first use on panels, as the file holds them.
std::vector<std::string> DefaultPanelLines() {
  // Index 0 holds the screen columns, index 1 the screen font size, index 2 the screen row limit,
  // index 11 the paper columns and index 12 the paper font size. The other value lines are 0/1
  // flags.
  std::vector<std::string> l = {"3", "6", "2", "1", "1", "1", "1", "1", "1", "0", "1",
                                "3", "6", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"};
  // Twenty lines of one space come before the end mark, which makes 44 lines in all.
  l.insert(l.end(), 20, " ");
  l.push_back("#FineDati#");
  return l;
}

class CatalogueFiles : public ::testing::Test {
 protected:
  // Settings file names are built inside gFolders.DataFolder, so each test writes only into its
  // own temporary folder.
  void SetUp() override { gFolders.DataFolder = tmp_.Path(); }
  test::TempFolder tmp_;
};

TEST_F(CatalogueFiles, TheFirstUseWritesFortyFourLinesEndingWithTheMark) {
  // false names FormCatMulti.dat and true names FormCatMultiL.dat, both in the data folder.
  const std::string path = CatalogueSettingsFile(false);
  EXPECT_EQ(path, tmp_.File("FormCatMulti.dat"));
  EXPECT_EQ(CatalogueSettingsFile(true), tmp_.File("FormCatMultiL.dat"));
  ASSERT_TRUE(WriteCatalogueOptions(path, DefaultCatalogueOptions(false)));
  EXPECT_EQ(test::ReadBytes(path), Lines(DefaultPanelLines()));
  EXPECT_EQ(DefaultPanelLines().size(), 44u);
}

TEST_F(CatalogueFiles, EveryValueComesBackAndTheFileIsWrittenAgainByteForByte) {
  // The defaults for true differ from those for false, with one column and up to four rows.
  TCatalogueOptions o = DefaultCatalogueOptions(true);
  EXPECT_EQ(o.ScreenColumns, 1);
  EXPECT_EQ(o.ScreenMaxRows, 4);
  o.ScreenColumns = 4;
  o.ScreenFontSize = 11;
  // A row limit of zero is written as "0" and must survive the round trip.
  o.ScreenMaxRows = 0;
  o.PaperColumns = 2;
  o.PaperFontSize = 9;
  o.Screen = {false, true, false, true, false, true, true, false, false};
  o.Paper = {true, false, true, false, true, false, false, true, false};
  const std::string path = tmp_.File("Ufficio.~05");
  ASSERT_TRUE(WriteCatalogueOptions(path, o));
  const std::string bytes = test::ReadBytes(path);
  std::vector<std::string> lines = {"4", "11", "0", "0", "1", "0", "1", "0", "1", "1", "0", "2",
                                    "9", "1", "0", "1", "0", "1", "0", "0", "1", "0", "0"};
  lines.insert(lines.end(), 20, " ");
  lines.push_back("#FineDati#");
  EXPECT_EQ(bytes, Lines(lines));

  // The result starts from the defaults of the other kind, so every field that matches must have
  // come from the file.
  TCatalogueOptions back = DefaultCatalogueOptions(false);
  bool bad = false;
  ReadCatalogueOptions(path, back, bad);
  EXPECT_FALSE(bad);
  EXPECT_EQ(back, o);
  // Writing back what was read must give the same bytes again.
  ASSERT_TRUE(WriteCatalogueOptions(path, back));
  EXPECT_EQ(test::ReadBytes(path), bytes);
}

TEST_F(CatalogueFiles, AShortFileKeepsTheValuesItLacksAndABadNumberIsNoticed) {
  const std::string path = tmp_.File("FormCatMulti.dat");
  // There are only two LF-ended lines. "5" is read as the screen columns, and "sei" is not a
  // number, so bad is set.
  test::WriteBytes(path, "5\nsei\n");
  TCatalogueOptions o = DefaultCatalogueOptions(false);
  bool bad = false;
  ReadCatalogueOptions(path, o, bad);
  EXPECT_TRUE(bad);
  EXPECT_EQ(o.ScreenColumns, 5);
  // The third line is missing, so the row limit keeps its default of 2.
  EXPECT_EQ(o.ScreenMaxRows, 2);
  EXPECT_EQ(o.Paper, DefaultCatalogueOptions(false).Paper);

  // A missing file leaves every default.
  TCatalogueOptions none = DefaultCatalogueOptions(false);
  bad = false;
  // A missing file is not a bad number, so bad stays false.
  ReadCatalogueOptions(tmp_.File("nessuno.dat"), none, bad);
  EXPECT_FALSE(bad);
  EXPECT_EQ(none, DefaultCatalogueOptions(false));
}

TEST_F(CatalogueFiles, AFileThatCannotBeWrittenIsReported) {
  // A directory at the file's path makes the write fail.
  fs::CreateDirectory(tmp_.File("FormCatMulti.dat"));
  EXPECT_FALSE(WriteCatalogueOptions(tmp_.File("FormCatMulti.dat"), DefaultCatalogueOptions(false)));
  // The failure is shown as exactly one message that contains "Salvataggio:".
  const auto errors = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Salvataggio:"), std::string::npos);
}

// ---- Layout

TEST(CatalogueLayout, ScreenCellsFollowTheWindowWidth) {
  // 900 wide: 855 usable, cells of 855 div 3 - 4, the gaps share the rest.
  const TCatalogueLayout l = ScreenCatalogueLayout(900, 3, 0, 7, 12, false);
  // 855 div 3 is 285, minus 4 gives 281.
  EXPECT_EQ(l.CellWidth, 281);
  EXPECT_EQ(l.CellHeight, 211);
  // Each cell is 281 wide, so a step of 286 leaves 5 between cells.
  EXPECT_EQ(l.StepX, 286);
  // Each step down adds three caption lines of 12 below the cell.
  EXPECT_EQ(l.StepY, 3 * 12 + 211);
  // Seven plans in three columns need 3 rows. A limit of 1 caps this, and six plans fill exactly 2
  // rows.
  EXPECT_EQ(l.Rows, 3);  // 7 plans in 3 columns
  EXPECT_EQ(ScreenCatalogueLayout(900, 3, 1, 7, 12, false).Rows, 1);
  EXPECT_EQ(ScreenCatalogueLayout(900, 3, 0, 6, 12, false).Rows, 2);

  int x = 0, y = 0;
  // Cells are numbered from 1, and cell 1 sits at the origin (1,1).
  CatalogueCellPosition(l, 1, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(1, 1));
  // Cell 5 is row 2, column 2, one step right and one step down.
  CatalogueCellPosition(l, 5, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(1 + 286, 1 + 247));
  CatalogueCellPosition(l, 10, x, y);  // past the page's 9 cells: the first again
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(1, 1));

  // Bars: one column, cells ten times wider than high.
  const TCatalogueLayout bars = ScreenCatalogueLayout(900, 1, 4, 7, 12, true);
  // A bar is 851 wide, which is 855 minus 4, and 85 high. The row limit of 4 applies.
  EXPECT_EQ(bars.CellWidth, 851);
  EXPECT_EQ(bars.CellHeight, 85);
  EXPECT_EQ(bars.Rows, 4);
}

TEST(CatalogueLayout, PaperPagesHoldAtLeastOneRow) {
  // A4 at 600 dpi, 3 columns, caption lines of 60.
  const TCatalogueLayout l = PaperCatalogueLayout(4960, 7016, 3, 60, false);
  // The usable width is 4960 − 2×248 = 4464 and the usable height is 7016 − 2×281 = 6454. Three
  // captions of 60 add 180 to each row.
  EXPECT_EQ(l.OriginX, 248);
  EXPECT_EQ(l.OriginY, 281);
  EXPECT_EQ(l.CellWidth, 4464 / 3 - 3);
  EXPECT_EQ(l.Rows, 6454 / (180 + l.CellHeight));
  // StepY spreads the usable height over the rows, rounded to the nearest whole value.
  EXPECT_EQ(l.StepY, (6454 + l.Rows / 2) / l.Rows);
  // One column on a page lower than one cell: still one row a page.
  const TCatalogueLayout tall = PaperCatalogueLayout(4960, 1000, 1, 60, false);
  // Here a whole division would give 0 rows, so 1 is the floor.
  EXPECT_EQ(tall.Rows, 1);
  EXPECT_GT(tall.StepY, 0);
}

TEST(CatalogueLayout, PagesMoveByAWholePage) {
  const TCatalogueLayout l = ScreenCatalogueLayout(900, 3, 1, 7, 12, false);
  // With one row of three, each page moves the first plan shown by 3.
  EXPECT_EQ(NextCataloguePage(0, l, 7), 3);
  EXPECT_EQ(NextCataloguePage(3, l, 7), 6);
  // With 7 plans, moving on from 6 gives 7 − 3 = 4.
  EXPECT_EQ(NextCataloguePage(6, l, 7), 4);  // past the end: the last columns' worth
  EXPECT_EQ(PreviousCataloguePage(6, l), 3);
  // Moving back never goes below 0.
  EXPECT_EQ(PreviousCataloguePage(2, l), 0);
}

// ---- Pages of plans

class CataloguePages : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drawing goes to no target.
    SetDrawTargets(nullptr);
    test::PlanFixture::Prepare();
    // Plan keys 1 to 7 become the seven plans shown.
    for (std::int64_t key = 1; key <= 7; ++key) fx_.BuildPanelPlan(key);
    gCatMul.Total = gOtzVal.PlanCount;
  }

  // Paints the page from the first plan shown; the plans of its cells.
  std::vector<std::int64_t> Paint(int maxRows, bool& previous, bool& next) {
    // The layout is rebuilt on each paint from the current total, 900 wide with 3 columns.
    gCatMul.Screen = ScreenCatalogueLayout(900, 3, maxRows, gCatMul.Total, 12, false);
    canvas_ = RecordingCanvas();
    PaintCataloguePage(canvas_, DefaultCatalogueOptions(false).Screen, previous, next);
    std::vector<std::int64_t> plans;
    // Hits lists the plan of each painted cell in order.
    for (const TCatalogueHit& h : gCatMul.Hits) plans.push_back(h.Plan);
    return plans;
  }

  test::PlanFixture fx_;
  RecordingCanvas canvas_;
};

TEST_F(CataloguePages, SevenPlansInThreeColumnsWithoutARowLimitFitOnePage) {
  bool previous = true, next = true;
  EXPECT_EQ(Paint(0, previous, next), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(previous);
  EXPECT_FALSE(next);
  // The counter shows the last plan shown and the total.
  EXPECT_EQ(gCatMul.Counter, "7/7");
  // A frame and a picture a plan, the number under each.
  EXPECT_EQ(canvas_.OfKind("Rectangle").size(), 7u);
  EXPECT_EQ(canvas_.OfKind("Bitmap").size(), 7u);
  const auto texts = canvas_.OfKind("TextRect");
  // Each plan has two texts: its number, then its description.
  ASSERT_EQ(texts.size(), 14u);
  // The text reads plan number/total, then the plan key after the dash.
  EXPECT_EQ(texts[0]->Text, "1/7-1");
  EXPECT_EQ(texts[1]->Text, "Pannello - Truciolare 1 - 3.000x1.500 - LAMINATO");
  // The description sits on the second caption line, from 12 to 24 below the cell's bottom at 212.
  EXPECT_EQ(texts[1]->Rect, (TRect{1, 1 + 211 + 12, 1 + 281, 1 + 211 + 24}));
}

TEST_F(CataloguePages, OneRowAPageShowsThePlansThreeByThree) {
  bool previous = false, next = false;
  EXPECT_EQ(Paint(1, previous, next), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_FALSE(previous);
  EXPECT_TRUE(next);
  // FirstShown moves a whole page, from 0 to 3 and then to 6.
  gCatMul.FirstShown = NextCataloguePage(gCatMul.FirstShown, gCatMul.Screen, gCatMul.Total);
  EXPECT_EQ(Paint(1, previous, next), (std::vector<std::int64_t>{4, 5, 6}));
  EXPECT_TRUE(previous && next);
  gCatMul.FirstShown = NextCataloguePage(gCatMul.FirstShown, gCatMul.Screen, gCatMul.Total);
  EXPECT_EQ(Paint(1, previous, next), (std::vector<std::int64_t>{7}));
  EXPECT_TRUE(previous);
  EXPECT_FALSE(next);
  EXPECT_EQ(gCatMul.Counter, "7/7");
}

TEST_F(CataloguePages, AClickPicksTheCellUnderItAndNothingBetweenCells) {
  bool previous = false, next = false;
  Paint(0, previous, next);
  EXPECT_EQ(CatalogueHitTest(10, 10), 1);
  // The far corner counts as inside the cell.
  EXPECT_EQ(CatalogueHitTest(1 + 286 + 281, 1 + 247 + 211), 5);  // the far corner of cell 5
  // x = 284 lies past cell 1's right edge at 282 and before cell 2 starts at 287.
  EXPECT_EQ(CatalogueHitTest(284, 50), 0);                      // between cells 1 and 2
  // y = 217 lies below cell 1's bottom at 212, in its captions.
  EXPECT_EQ(CatalogueHitTest(50, 1 + 211 + 5), 0);              // on the captions of cell 1
  // The ninth cell is laid out but holds no plan.
  EXPECT_EQ(CatalogueHitTest(1 + 2 * 286 + 10, 1 + 2 * 247 + 10), 0);  // the empty ninth cell
}

TEST_F(CataloguePages, ManyPlansOnOnePageAreAllClickable) {
  // Plans with keys 8 to 400 are added, so 400 plans share 20 columns with no row limit.
  for (std::int64_t key = 8; key <= 400; ++key) fx_.AddPanel(1005, 505, "LAMINATO", key);
  gCatMul.Total = gOtzVal.PlanCount;
  bool previous = false, next = false;
  gCatMul.Screen = ScreenCatalogueLayout(900, 20, 0, gCatMul.Total, 12, false);
  PaintCataloguePage(canvas_, DefaultCatalogueOptions(false).Screen, previous, next);
  ASSERT_EQ(gCatMul.Hits.size(), 400u);
  int x = 0, y = 0;
  CatalogueCellPosition(gCatMul.Screen, 400, x, y);
  // The last cell must still answer a click.
  EXPECT_EQ(CatalogueHitTest(x + 1, y + 1), 400);
}

TEST_F(CataloguePages, PrintingPutsThePaperColumnsOnEachPage) {
  TCatalogueOptions o = DefaultCatalogueOptions(false);
  o.PaperColumns = 2;
  auto& printer = RecordingTargets().printer;
  ASSERT_TRUE(PrintCatalogue(printer, "Stampa Elenco Piani di Taglio", o, "Arial", 281, 211));
  // A4 at 600 dpi: cells of 2229 x 1672 with 3 caption lines make 3 rows.
  ASSERT_EQ(printer.pages.size(), 2u);
  EXPECT_EQ(printer.events.front(), "BeginDoc:Stampa Elenco Piani di Taglio");
  EXPECT_EQ(printer.events.back(), "EndDoc");
  EXPECT_EQ(printer.pages[0]->OfKind("Rectangle").size(), 6u);
  EXPECT_EQ(printer.pages[1]->OfKind("Rectangle").size(), 1u);
  const auto texts = printer.pages[1]->OfKind("TextRect");
  ASSERT_FALSE(texts.empty());
  // The paper font is 6, as at index 12 of the default panel lines.
  EXPECT_EQ(texts[0]->Text, "7/7");  // on paper without the plan key
  EXPECT_EQ(texts[0]->Font.Size, 6);
  const auto frames = printer.pages[0]->OfKind("Rectangle");
  // The frame starts one unit left of the page origin.
  EXPECT_EQ(frames[0]->Rect.Left, 248 - 1);
  // Each column step is the cell width plus the leftover 4464 − 2×2229 = 6.
  EXPECT_EQ(frames[1]->Rect.Left - frames[0]->Rect.Left, 2229 + (4464 - 2 * 2229));
  EXPECT_EQ(gCatMul.Counter, "Stampa effettuata");
  EXPECT_EQ(gCatMul.PrintedPages, 2);
}

TEST_F(CataloguePages, APrinterThatRefusesTheJobIsReported) {
  auto& printer = RecordingTargets().printer;
  // The recording printer refuses to begin the job.
  printer.failBegin = true;
  EXPECT_FALSE(PrintCatalogue(printer, "Stampa", DefaultCatalogueOptions(false), "Arial", 281, 211));
  const auto errors = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Errore durante la stampa 4"), std::string::npos);
}

TEST_F(CataloguePages, ThumbnailTextsScaleWithTheCellAgainstTheMainPicture) {
  const TCatalogueLayout l = ScreenCatalogueLayout(900, 3, 0, 7, 12, false);  // diagonal 351.2
  // Twice the diagonal halves the size from 8 to 4. A tenth of it gives 80, which is capped at 72,
  // and ten times it gives 0.8, which is raised to 3.
  EXPECT_EQ(CatalogueThumbnailFontSize(l, 702.4, 8), 4);
  EXPECT_EQ(CatalogueThumbnailFontSize(l, 351.2, 8), 8);
  EXPECT_EQ(CatalogueThumbnailFontSize(l, 35.12, 8), 72);
  EXPECT_EQ(CatalogueThumbnailFontSize(l, 3512, 8), 3);
}

// Columns and rows beyond any page are bad numbers and keep the values held;
// a page of the most columns counts its cells without overflowing.
TEST_F(CatalogueFiles, ColumnsAndRowsBeyondAnyPageAreBadNumbers) {
  for (const std::size_t line : {0u, 2u, 11u}) {
    SCOPED_TRACE(line);
    std::vector<std::string> l = DefaultPanelLines();
    l[line] = "2147483647";
    const std::string path = tmp_.File("FormCatMulti.dat");
    test::WriteBytes(path, Lines(l));
    TCatalogueOptions o = DefaultCatalogueOptions(false);
    bool bad = false;
    ReadCatalogueOptions(path, o, bad);
    EXPECT_TRUE(bad);
    // The too-large value is rejected, so the defaults hold.
    EXPECT_EQ(o, DefaultCatalogueOptions(false));
  }
  const TCatalogueLayout paper = PaperCatalogueLayout(2147483647, 2147483647, 2147483647, 1, false);
  // The columns are capped at kCatMaxColumns.
  EXPECT_EQ(paper.Columns, kCatMaxColumns);
  // PageCells multiplies in 64 bits, so the most columns times the rows cannot overflow.
  EXPECT_EQ(paper.PageCells(), static_cast<std::int64_t>(paper.Columns) * paper.Rows);
  const TCatalogueLayout screen = ScreenCatalogueLayout(2147483647, 2147483647, 0, INT64_MAX / 2, 1, true);
  // Without a row limit, screen rows stop at 1000000 here.
  EXPECT_EQ(screen.PageCells(), static_cast<std::int64_t>(kCatMaxColumns) * 1000000);
}

}  // namespace
}  // namespace talvem
