/*
 * Tests the plan drawing layer against recording bitmap, printer and PDF targets, checking the
 * canvas operations that were recorded rather than pixels. The fixture first resets the font
 * cache, then picks a target with SetPlanTarget, then creates its surface, and hands back the
 * canvas the plan calls draw on. Scale, offsets and the colour and marking options of each output
 * live in gGrafic, gGlobal and gSysParams, which the tests set before each call. The tests cover
 * coordinate rounding, font and colour rules, hatching, text fitting, cut end marks, PDF page
 * sizes, hit regions and bitmap stretching.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgListe.h"
#include "platform/base/DrawTargets.h"
#include "printing/TgGrafic.h"

namespace talvem {
namespace {

using Line = std::pair<std::pair<int, int>, std::pair<int, int>>;

// Builds two endpoints in the same pair-of-pairs shape that Lines makes from a recorded op, so
// expected and recorded lines compare directly.
Line L(int x1, int y1, int x2, int y2) { return {{x1, y1}, {x2, y2}}; }

// The plan layer on the recording devices, with plan units equal to device units.
class Grafic : public ::testing::Test {
 protected:
  // Runs before every test so no target or canvas left by an earlier test is reused.
  void SetUp() override { SetDrawTargets(nullptr); }

  // A recording bitmap of the given size as the target.
  // Each starts like a plan or a page: a fresh canvas and the font cache reset.
  RecordingCanvas& OnBitmap(int width = 500, int height = 300) {
    // The cache reset comes first because font setters skip values equal to the cached ones; a
    // stale cache would leave the new canvas with its default font.
    ResetPlanFontCache();
    // The first flag selects the bitmap; CreatePlanBitmap must follow so there is a surface, and
    // its width sets the hatch step tested below.
    SetPlanTarget(true, false);
    CreatePlanBitmap(width, height);
    return static_cast<RecordingImage&>(*gGrafic.PlanBitmap).canvas;
  }
  RecordingCanvas& OnPrinter() {
    ResetPlanFontCache();
    SetPlanTarget(false, false);
    // Starting a print job is what gives the printer its first page; without a job PlanCanvas is
    // null, as WithoutAnythingToDrawOnTheOperationsDoNothing shows.
    RecordingTargets().printer.BeginDoc("t");
    return *RecordingTargets().printer.pages.back();
  }
  RecordingCanvas& OnPdf() {
    ResetPlanFontCache();
    SetPlanTarget(false, true);
    // The new document already holds one page, whose canvas is returned; AddPlanPdfPage adds
    // further pages.
    CreatePlanPdfDoc();
    return static_cast<RecordingPdfPage&>(*gGrafic.PlanPdfPage).canvas;
  }

  static std::vector<Line> Lines(const RecordingCanvas& c) {
    std::vector<Line> r;
    // Only "Line" ops are kept, each reduced to its first two points; rectangles, polygons and
    // text are ignored.
    for (const auto* op : c.OfKind("Line")) r.push_back({op->Points[0], op->Points[1]});
    return r;
  }
};

TEST_F(Grafic, DeviceCoordinatesAddOffsetsPhotoStripAndPageOffsetThenRoundHalfToEven) {
  gGrafic.PlanScaleX = 0.5;
  gGrafic.PlanScaleY = 0.25;
  gGrafic.PlanOffsetX = 10;
  gGrafic.PlanOffsetY = 20;
  gGrafic.PhotoStripWidth = 100;
  gGlobal.PlanPageOffsetY = 7;
  // The photo strip width is added on X only, and halves go to the even neighbour, so 70.5 gives
  // 70 while 71.5 gives 72.
  EXPECT_EQ(PlanDevX(31), 70);  // (10 + 31 + 100) x 0.5 = 70.5
  EXPECT_EQ(PlanDevX(33), 72);  // 71.5
  // Y gets the page offset after rounding: 5.5 rounds to 6 and 7 is added; 6.5 also rounds to 6,
  // so both give 13.
  EXPECT_EQ(PlanDevY(2), 13);   // 22 x 0.25 = 5.5 -> 6, + 7
  EXPECT_EQ(PlanDevY(6), 13);   // 6.5 -> 6, + 7

  std::int64_t x1 = 33, y1 = 42, x2 = 31, y2 = 2;  // y 42: 62 x 0.25 = 15.5 -> 16, + 7
  // PlanDevRect converts the four values in place and puts them in order: x1 33 becomes 72 and x2
  // 31 becomes 70, so they swap to left 70, right 72; y1 42 gives 23 and y2 2 gives 13, swapped
  // likewise.
  PlanDevRect(x1, y1, x2, y2);
  EXPECT_EQ(std::vector<std::int64_t>({x1, y1, x2, y2}), std::vector<std::int64_t>({70, 13, 72, 23}));
}

TEST_F(Grafic, FontSizeFollowsTheRuleOfEachTarget) {
  struct Case {
    const char* target;
    double zoom, fontScale;
    std::int64_t delta, points;
    int expected;
  } cases[] = {
      {"bitmap", 1.5, 0.5, 9, 9, 7},   // 9 x 0.75 = 6.75
      {"bitmap", 1.5, 0.5, 9, 8, 6},   // 6.0
      {"bitmap", 0.5, 0.5, 9, 1, 1},   // 0.25 would be 0
      {"printer", 1, 1, 2, 8, 10},
      {"printer", 1, 1, -20, 8, 1},
      {"pdf", 1, 1, 3, 8, 9},          // half the delta, cut toward zero
      {"pdf", 1, 1, -3, 8, 7},
  };
  for (const auto& k : cases) {
    // Each case starts from reset units so the settings of the previous case do not leak into it.
    ResetAllUnits();
    gGlobal.PreviewZoom = k.zoom;
    gGlobal.PreviewFontScale = k.fontScale;
    gSysParams.PrinterFontDelta = k.delta;
    const std::string t = k.target;
    RecordingCanvas& c = t == "bitmap" ? OnBitmap() : t == "printer" ? OnPrinter() : OnPdf();
    SetPlanFontSize(k.points);
    EXPECT_EQ(c.Font.Size, k.expected) << t << " " << k.points << " points";
    // The requested point size is remembered, not the device size, on every target.
    EXPECT_EQ(gGrafic.PlanFontSizeNow, k.points);
  }
}

TEST_F(Grafic, FontSettersSkipTheCachedValueUntilTheCacheIsReset) {
  RecordingCanvas& c = OnBitmap();
  SetPlanFontSize(8);
  SetPlanFontStyle(3);
  SetPlanFontColour(0x0000FF);
  SetPlanFontName("Arial");
  EXPECT_TRUE(c.Font.Bold && c.Font.Italic && !c.Font.Underline);
  // A new page would start with the device's font; the cache still says 8, bold italic, red.
  c.Font = FontSpec{};
  c.Font.Name = "Courier New";
  c.Font.Size = 99;
  SetPlanFontSize(8);
  SetPlanFontStyle(3);
  SetPlanFontColour(0x0000FF);
  SetPlanFontName("Arial");
  // Every setter saw its cached value and skipped, so the canvas keeps the font written on it
  // directly.
  EXPECT_EQ(c.Font.Size, 99);
  EXPECT_FALSE(c.Font.Bold);
  EXPECT_EQ(c.Font.Color, clBlack);
  EXPECT_EQ(c.Font.Name, "Courier New");

  // After the reset every setter applies again, so the same four calls now reach the canvas.
  ResetPlanFontCache();
  SetPlanFontSize(8);
  SetPlanFontStyle(3);
  SetPlanFontColour(0x0000FF);
  SetPlanFontName("Arial");
  EXPECT_EQ(c.Font.Size, 8);
  EXPECT_TRUE(c.Font.Bold && c.Font.Italic);
  EXPECT_EQ(c.Font.Color, clRed);
  EXPECT_EQ(c.Font.Name, "Arial");

  SetPlanFontStyle(9);  // clamped to 4, underlined
  EXPECT_TRUE(c.Font.Underline && !c.Font.Bold && !c.Font.Italic);
  // A negative colour falls back to black.
  SetPlanFontColour(-5);
  EXPECT_EQ(c.Font.Color, clBlack);
}

// On the printer pen and fill colours become black until MarkColoursPrint is set; the PDF follows
// MarkColoursPdf only, and the bitmap keeps its colours with both options off.
TEST_F(Grafic, OnPaperColoursTurnBlackUnlessTheColourOptionOfThatOutputIsOn) {
  RecordingCanvas& printer = OnPrinter();
  SetPlanPenColour(0x00FF00);
  EXPECT_EQ(printer.Pen.Color, clBlack);
  // Fill and outline both turn black, so the rule covers FillPlanRect as well as the pen setter.
  FillPlanRect(0, false, 10, 10, 20, 20, 0x0000FF);  // a solid red cut
  EXPECT_EQ(printer.OfKind("Rectangle").back()->Brush.Color, clBlack);
  EXPECT_EQ(printer.OfKind("Rectangle").back()->Pen.Color, clBlack);
  gSysParams.MarkColoursPrint = true;
  SetPlanPenColour(0x00FF00);
  EXPECT_EQ(printer.Pen.Color, 0x00FF00u);

  RecordingCanvas& pdf = OnPdf();  // the PDF follows its own option
  SetPlanPenColour(0x00FF00);
  EXPECT_EQ(pdf.Pen.Color, clBlack);
  gSysParams.MarkColoursPdf = true;
  SetPlanPenColour(0x00FF00);
  EXPECT_EQ(pdf.Pen.Color, 0x00FF00u);

  RecordingCanvas& screen = OnBitmap();
  // Both options are cleared after the bitmap is chosen, and green still arrives, so neither
  // option applies to the screen.
  gSysParams.MarkColoursPrint = gSysParams.MarkColoursPdf = false;
  SetPlanPenColour(0x00FF00);
  EXPECT_EQ(screen.Pen.Color, 0x00FF00u);
  // Negative pen colours become black, and a zero pen width is raised to 1.
  SetPlanPenColour(-1);
  EXPECT_EQ(screen.Pen.Color, clBlack);
  SetPlanPenWidth(0);
  EXPECT_EQ(screen.Pen.Width, 1);
}

// Rectangle (12, 21)-(24, 31): W = 12, H = 10; a 500 wide bitmap gives a step of 5.
TEST_F(Grafic, HatchLinesOfEachPattern) {
  // The step is 500 / 100 = 5. Pattern 0 draws lines running down and to the left, starting at x
  // 17 and 22 on the top edge and then at y 24 and 29 on the right side; pattern 2 mirrors them,
  // and pattern 1 draws both sets, the downward ones first.
  const std::vector<Line> down = {L(17, 21, 12, 26), L(22, 21, 12, 31), L(23, 24, 17, 31), L(23, 29, 22, 31)};
  const std::vector<Line> up = {L(19, 21, 24, 26), L(14, 21, 24, 31), L(12, 24, 19, 31), L(12, 29, 14, 31)};
  std::vector<Line> both = down;
  both.insert(both.end(), up.begin(), up.end());
  const struct {
    int pattern;
    std::vector<Line> lines;
  } cases[] = {
      {0, down},
      {1, both},
      {2, up},
      {3, {L(12, 25, 24, 25), L(12, 30, 24, 30)}},  // on the target's grid of 5, not the rectangle's
      {4, {L(15, 21, 15, 31), L(20, 21, 20, 31)}},
      {5, {}},
      {-1, {}},
  };
  // A fresh bitmap for each case keeps the lines of the patterns apart; patterns 5 and -1 give no
  // lines at all.
  for (const auto& k : cases) {
    RecordingCanvas& c = OnBitmap(500);
    HatchPlanRect(12, 21, 24, 31, k.pattern);
    EXPECT_EQ(Lines(c), k.lines) << "pattern " << k.pattern;
  }
}

TEST_F(Grafic, HatchStepComesFromTheTargetWidthWithinThreeAndThreeHundred) {
  // The lines fall at 3, 6 and 9 inside the span 0 to 10.
  RecordingCanvas& narrow = OnBitmap(100);  // 1 -> 3
  HatchPlanRect(0, 1, 10, 5, 4);
  EXPECT_EQ(Lines(narrow), (std::vector<Line>{L(3, 1, 3, 5), L(6, 1, 6, 5), L(9, 1, 9, 5)}));
  // 40000 / 100 = 400 is cut to 300, leaving lines at 300 and 600 inside 0 to 700.
  RecordingCanvas& wide = OnBitmap(40000);  // 400 -> 300
  HatchPlanRect(0, 0, 700, 5, 4);
  EXPECT_EQ(Lines(wide), (std::vector<Line>{L(300, 0, 300, 5), L(600, 0, 600, 5)}));
}

TEST_F(Grafic, HatchInARectangleTwoUnitsWideOrHighDrawsNothing) {
  RecordingCanvas& c = OnBitmap();
  HatchPlanRect(0, 0, 2, 100, 1);
  HatchPlanRect(0, 0, 100, 2, 3);
  EXPECT_TRUE(c.ops.empty());
  // At 3 wide the horizontal pattern draws, while 2 wide or 2 high drew nothing for either
  // pattern.
  HatchPlanRect(0, 0, 3, 100, 3);
  EXPECT_FALSE(c.ops.empty());
}

// Kind 4 draws a white rectangle outlined in the colour and then pattern 0 lines in that colour;
// kind 6 fills with a cross brush of the colour and draws no lines. In both cases the canvas brush
// is given back afterwards.
TEST_F(Grafic, FillPlanRectHatchesByKindInWhiteAndFillsTheOthersWithTheColour) {
  RecordingCanvas& c = OnBitmap(500);
  c.Brush.Color = clYellow;
  FillPlanRect(4, false, 12, 21, 24, 31, clSilver);
  ASSERT_EQ(c.OfKind("Rectangle").size(), 1u);
  EXPECT_EQ(c.OfKind("Rectangle")[0]->Rect, (TRect{12, 21, 24, 31}));
  EXPECT_EQ(c.OfKind("Rectangle")[0]->Brush, (BrushSpec{clWhite, BrushStyle::Solid}));
  EXPECT_EQ(c.OfKind("Rectangle")[0]->Pen.Color, clSilver);
  EXPECT_EQ(Lines(c).size(), 4u);  // pattern 0 as in the hatch test
  EXPECT_EQ(c.OfKind("Line")[0]->Pen.Color, clSilver);
  EXPECT_EQ(c.Brush, (BrushSpec{clYellow, BrushStyle::Solid}));  // brush colour given back

  RecordingCanvas& d = OnBitmap(500);
  FillPlanRect(6, false, 12, 21, 24, 31, clBlue);
  EXPECT_EQ(d.OfKind("Rectangle")[0]->Brush, (BrushSpec{clBlue, BrushStyle::Cross}));
  EXPECT_TRUE(Lines(d).empty());
  EXPECT_EQ(d.Brush.Style, BrushStyle::Solid);
}

TEST_F(Grafic, ZeroWidthRectangleIsOneLineWithoutFillOrHatch) {
  for (int kind : {0, 4, 7}) {
    RecordingCanvas& c = OnBitmap();
    // Equal x edges make a single line in the colour for kinds 0, 4 and 7 alike; DrawPieceRect
    // does the same with equal y edges.
    FillPlanRect(kind, false, 30, 10, 30, 90, clBlue);
    ASSERT_EQ(c.ops.size(), 1u) << "kind " << kind;
    EXPECT_EQ(c.ops[0].Kind, "Line");
    EXPECT_EQ(c.ops[0].Points, (std::vector<std::pair<int, int>>{{30, 10}, {30, 90}}));
    EXPECT_EQ(c.ops[0].Pen.Color, clBlue);
  }
  RecordingCanvas& c = OnBitmap();
  DrawPieceRect(5, 40, 60, 40);
  ASSERT_EQ(c.ops.size(), 1u);
  EXPECT_EQ(c.ops[0].Kind, "Line");
}

// On the printer a non-piece fill is hatched only with the remnant option and a piece only with
// MarkPiecesPrint; the PDF has its own pair, so MarkRemnantsPdf hatches the non-piece fill but not
// the piece.
TEST_F(Grafic, OnPaperTheHatchFollowsTheMarkOptionsAndPdfRectanglesGrowByTwo) {
  RecordingCanvas& printer = OnPrinter();
  FillPlanRect(4, false, 0, 0, 100, 100, clSilver);  // remnant: "resti e sfridi" off
  FillPlanRect(5, true, 0, 0, 100, 100, clRed);      // piece: "i pezzi" off
  EXPECT_TRUE(Lines(printer).empty());
  gSysParams.MarkPiecesPrint = true;
  FillPlanRect(5, true, 0, 0, 100, 100, clRed);
  EXPECT_FALSE(Lines(printer).empty());
  EXPECT_EQ(printer.OfKind("Rectangle")[0]->Rect, (TRect{0, 0, 100, 100}));

  RecordingCanvas& pdf = OnPdf();
  gSysParams.MarkRemnantsPdf = true;
  FillPlanRect(7, true, 0, 0, 100, 100, clBlue);  // a piece: "i pezzi" of the PDF is off
  EXPECT_TRUE(Lines(pdf).empty());
  FillPlanRect(7, false, 0, 0, 100, 100, clBlue);
  EXPECT_FALSE(Lines(pdf).empty());
  // PDF rectangles grow by 2 on the right and bottom: 100 becomes 102 here, and DrawPieceRect's 20
  // and 30 become 22 and 32; the printer rectangle kept its size.
  EXPECT_EQ(pdf.OfKind("Rectangle")[0]->Rect, (TRect{0, 0, 102, 102}));
  DrawPieceRect(10, 10, 20, 30);
  EXPECT_EQ(pdf.OfKind("Rectangle").back()->Rect, (TRect{10, 10, 22, 32}));
}

TEST_F(Grafic, DrawPieceRectUsesTheBrushOnScreenAndASolidOneOnPaper) {
  RecordingCanvas& screen = OnBitmap();
  SetPlanBrush(clWhite, BrushStyle::Clear);
  // The corners are sorted, (10, 30)-(20, 10) giving top 10 and bottom 30; the screen keeps the
  // Clear brush set before it, the printer draws with a solid one.
  DrawPieceRect(10, 30, 20, 10);
  EXPECT_EQ(screen.OfKind("Rectangle")[0]->Rect, (TRect{10, 10, 20, 30}));
  EXPECT_EQ(screen.OfKind("Rectangle")[0]->Brush.Style, BrushStyle::Clear);
  RecordingCanvas& printer = OnPrinter();
  SetPlanBrush(clWhite, BrushStyle::Clear);
  DrawPieceRect(10, 30, 20, 10);
  EXPECT_EQ(printer.OfKind("Rectangle")[0]->Brush.Style, BrushStyle::Solid);
}

// Fixed metrics of the recording canvas: width = characters x size x 0.6, height = size x 1.5.
TEST_F(Grafic, DrawPlanTextPlacesTheLineByAlignmentAroundItsMiddle) {
  const struct {
    int alignment;
    int x;
  } cases[] = {{0, 7}, {1, 42}, {2, 25}};
  for (const auto& k : cases) {
    RecordingCanvas& c = OnBitmap();
    // Ten characters at 10 points are 60 x 15; the box runs from x 5 to 105, its top 50 - 7 = 43,
    // bottom 58. Alignment 0 starts 2 in (7), 1 ends 3 short of the right (105 - 60 - 3 = 42), and
    // 2 centres (5 + 40 / 2 = 25). Style 1 gives bold, and 0x0000FF arrives as clRed.
    DrawPlanText("ABCDEFGHIJ", k.alignment, "Arial", 0x0000FF, 10, 1, 5, 50, 100);  // 60 x 15
    ASSERT_EQ(c.ops.size(), 1u);
    const auto& op = c.ops[0];
    EXPECT_EQ(op.Kind, "TextRect");
    EXPECT_EQ(op.Rect, (TRect{5, 43, 105, 58}));
    EXPECT_EQ(op.Points, (std::vector<std::pair<int, int>>{{k.x, 43}})) << "alignment " << k.alignment;
    EXPECT_EQ(op.Font.Size, 10);
    EXPECT_TRUE(op.Font.Bold);
    EXPECT_EQ(op.Font.Color, clRed);
  }
}

TEST_F(Grafic, DrawPlanTextShrinksToFitDownToHalfItsSizeThenClipsFromTheLeft) {
  RecordingCanvas& c = OnBitmap();
  // At 6 points the text is 36 wide and fits the 40 box; centred it starts at 5 + (40 - 36) / 2 =
  // 7, with its top at 50 - 4 = 46.
  DrawPlanText("ABCDEFGHIJ", 2, "Arial", 0, 10, 0, 5, 50, 40);  // 6 points: 36 wide, 9 high
  EXPECT_EQ(c.ops[0].Font.Size, 6);
  EXPECT_EQ(c.ops[0].Rect, (TRect{5, 46, 45, 55}));
  EXPECT_EQ(c.ops[0].Points[0], (std::pair<int, int>{7, 46}));

  RecordingCanvas& d = OnBitmap();
  // Half of 10 is the floor: at 5 points the text is still 30 wide in a 20 box, so right alignment
  // gives way to the left edge x 5, and the box ends at 25.
  DrawPlanText("ABCDEFGHIJ", 1, "Arial", 0, 10, 0, 5, 50, 20);  // still 30 wide at 5 points
  EXPECT_EQ(d.ops[0].Font.Size, 5);
  EXPECT_EQ(d.ops[0].Rect.Right, 25);
  EXPECT_EQ(d.ops[0].Points[0].first, 5);
}

// A blank text, a width under 1 and a middle at y 0.9 each draw nothing.
TEST_F(Grafic, DrawPlanTextSkipsBlankTextsNarrowBoxesAndTheTopEdge) {
  RecordingCanvas& c = OnBitmap();
  DrawPlanText("   ", 0, "Arial", 0, 10, 0, 5, 50, 100);
  DrawPlanText("A", 0, "Arial", 0, 10, 0, 5, 50, 0.9);
  DrawPlanText("A", 0, "Arial", 0, 10, 0, 5, 0.9, 100);
  EXPECT_TRUE(c.ops.empty());
}

TEST_F(Grafic, FitTextInBoxWritesHorizontallyOrTurnedOnlyWhereItFits) {
  RecordingCanvas& c = OnBitmap();
  c.Font.Size = 10;  // "ABCD": 24 x 15
  bool placed = false;
  // Mode 2 allows flat or turned text. 24 x 15 fits the 30 x 20 box flat, centred at ((30 - 24) /
  // 2, (20 - 15) / 2) = (3, 2); the white background spans x 2 to 29 and y 1 to 18.
  FitTextInBox("ABCD", placed, 2, 1, 0, 0, 30, 20);
  EXPECT_TRUE(placed);
  ASSERT_EQ(c.OfKind("TextRect").size(), 1u);
  const auto* flat = c.OfKind("TextRect")[0];
  EXPECT_EQ(flat->Points[0], (std::pair<int, int>{3, 2}));
  EXPECT_EQ(flat->Font.Orientation, 0);
  EXPECT_EQ(flat->Brush, (BrushSpec{clWhite, BrushStyle::Solid}));  // opaque just around the text
  EXPECT_EQ(flat->Rect, (TRect{2, 1, 29, 18}));

  placed = false;
  FitTextInBox("ABCD", placed, 2, 0, 0, 0, 20, 30);  // too narrow flat, fits turned
  EXPECT_TRUE(placed);
  const auto* turned = c.OfKind("TextRect")[1];
  EXPECT_EQ(turned->Font.Orientation, 900);
  // Turned, the text is 15 wide and 24 high in the 20 x 30 box; it starts from its bottom, 3 + 24
  // = 27, and the canvas orientation is set back to 0 afterwards.
  EXPECT_EQ(turned->Points[0], (std::pair<int, int>{0, 27}));  // reads upwards from its bottom
  EXPECT_EQ(c.Font.Orientation, 0);

  FitTextInBox("ABCD", placed, 0, 0, 0, 0, 20, 30);  // horizontal only: does not fit
  EXPECT_EQ(c.OfKind("TextRect").size(), 2u);
  EXPECT_TRUE(placed);  // left as it was
  // A failed fit leaves placed untouched, so it must be cleared before each call.
  placed = false;
  FitTextInBox("ABCD", placed, 2, 0, 0, 0, 10, 10);
  EXPECT_FALSE(placed);
  EXPECT_EQ(c.OfKind("TextRect").size(), 2u);
}

TEST_F(Grafic, FitTextInBoxOnPdfPaintsTheTextRectangleWhiteFirst) {
  RecordingCanvas& c = OnPdf();
  c.Font.Size = 10;
  c.Pen.Color = clBlue;
  bool placed = false;
  // With 2 as the fourth argument the text sits on the box bottom, 20 - 15 = 5, centred at x 3; on
  // PDF a rectangle of the same box with a white pen is drawn first, and the blue pen is restored
  // after.
  FitTextInBox("ABCD", placed, 0, 2, 0, 0, 30, 20);  // its bottom at 20
  ASSERT_EQ(c.ops.size(), 2u);
  EXPECT_EQ(c.ops[0].Kind, "Rectangle");
  EXPECT_EQ(c.ops[0].Pen.Color, clWhite);
  EXPECT_EQ(c.ops[0].Rect, c.ops[1].Rect);
  EXPECT_EQ(c.ops[1].Points[0], (std::pair<int, int>{3, 5}));
  EXPECT_EQ(c.Pen.Color, clBlue);
}

TEST_F(Grafic, CutEndMarksAreWhiteTrianglesWithTheirEdgesInThePieceColour) {
  RecordingCanvas& c = OnBitmap();
  c.Brush.Color = clYellow;
  // The mark height comes from the y values. The first mark is a triangle at the left end, the
  // second at the right end; each gets a white fill and then two edges drawn as lines in the piece
  // colour, and the brush is given back afterwards.
  DrawCutEndMark(true, clGreen, 0, 10, 40, 0);  // h = 10
  DrawCutEndMark(false, clGreen, 0, 10, 40, 0);
  const auto polys = c.OfKind("Polygon");
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_EQ(polys[0]->Points, (std::vector<std::pair<int, int>>{{0, 0}, {10, 0}, {0, 10}}));
  EXPECT_EQ(polys[1]->Points, (std::vector<std::pair<int, int>>{{40, 10}, {40, 0}, {30, 0}}));
  EXPECT_EQ(polys[0]->Brush, (BrushSpec{clWhite, BrushStyle::Solid}));
  EXPECT_EQ(polys[0]->Pen.Color, clGreen);
  EXPECT_EQ(Lines(c), (std::vector<Line>{L(10, 0, 0, 10), L(0, 10, 0, 0), L(40, 10, 40, 0), L(30, 0, 40, 10)}));
  EXPECT_EQ(c.Brush, (BrushSpec{clYellow, BrushStyle::Solid}));

  RecordingCanvas& d = OnBitmap();
  // Equal y values give zero height and nothing is drawn.
  DrawCutEndMark(true, clGreen, 0, 10, 40, 10);
  EXPECT_TRUE(d.ops.empty());
}

TEST_F(Grafic, TargetSizesOfThePdfPageComeFromItsPointsTimesTheScaleFactor) {
  OnPdf();
  EXPECT_EQ(PdfPageWidthDev(), 793);    // 595 x 1.332 = 792.54
  EXPECT_EQ(PdfPageHeightDev(), 1122);  // 842 x 1.332 = 1121.544
  // The added page is landscape and becomes the target, so its width and height swap.
  AddPlanPdfPage(true);
  EXPECT_EQ(PlanTargetWidth(), 1122);
  EXPECT_EQ(PlanTargetHeight(), 793);
  gGlobal.PdfScaleFactor = 0.005;  // read as 1.332
  EXPECT_EQ(PdfPageWidthDev(), 1122);
  gGlobal.PdfScaleFactor = 2;
  // The width is taken from the current landscape page, 842 points: 842 x 1.332 = 1121.5 gives
  // 1122 and 842 x 2 gives 1684.
  EXPECT_EQ(PdfPageWidthDev(), 1684);
  // The page made with the document plus the added one.
  EXPECT_EQ(gGrafic.PlanPdfDoc->PageCount(), 2);
  EXPECT_TRUE(SavePlanPdfDoc("x.pdf"));
  FreePlanPdfDoc();
  // Once the document is freed the width is 0 and saving fails.
  EXPECT_EQ(PdfPageWidthDev(), 0);
  EXPECT_FALSE(SavePlanPdfDoc("x.pdf"));
}

TEST_F(Grafic, WithoutAnythingToDrawOnTheOperationsDoNothing) {
  SetPlanTarget(false, false);  // printer, no job
  // With the printer chosen but no job started there is no canvas; fills, text and fitting return
  // without drawing, and placed stays false.
  EXPECT_EQ(PlanCanvas(), nullptr);
  FillPlanRect(4, false, 0, 0, 100, 100, clRed);
  DrawPlanText("A", 0, "Arial", 0, 10, 0, 5, 50, 100);
  bool placed = false;
  FitTextInBox("A", placed, 2, 0, 0, 0, 100, 100);
  EXPECT_FALSE(placed);
  SetPlanFontSize(8);
  EXPECT_EQ(gGrafic.PlanFontSizeNow, 0);  // applies once there is a page
  SetPlanTarget(false, true);             // PDF, no document
  EXPECT_EQ(PlanCanvas(), nullptr);
  // Choosing a target never starts a print job by itself.
  EXPECT_TRUE(RecordingTargets().printer.pages.empty());
}

// Only the id and net sizes are set; every other field keeps the default of TPlanNode.
TPlanNode Node(std::int64_t itemId, TDim netL, TDim netW) {
  TPlanNode n;
  n.ItemId = itemId;
  n.NetL = netL;
  n.NetW = netW;
  return n;
}

TEST_F(Grafic, HitRegionsKeepThreeHundredItemsAndFindTheFirstUnderThePoint) {
  gGlobal.LabelPrintMode = 1;
  StartHitRegions();
  // 301 pieces side by side, 10 units wide, ids 1..301.
  for (int i = 0; i < 301; ++i) RecordHitRegion(Node(i + 1, 10, 5), i * 10, 0, i * 10 + 10, 5, kHitPiece);
  // All 301 calls are counted, though only the first 300 regions are kept for hit tests.
  EXPECT_EQ(gGrafic.PlanHitCount, 301);
  StopHitRegions();

  std::int64_t kind = 9, id1 = 9, id2 = 9;
  // x 2995 lies in 2990..3000, giving the piece kind, id 300 and 5, the NetW passed to Node.
  HitTestPlanItem(kind, id1, id2, 2995, 3);  // in the 300th
  EXPECT_EQ(std::vector<std::int64_t>({kind, id1, id2}), std::vector<std::int64_t>({kHitPiece, 300, 5}));
  HitTestPlanItem(kind, id1, id2, 3005, 3);  // in the 301st, which was not kept
  EXPECT_EQ(std::vector<std::int64_t>({kind, id1, id2}), std::vector<std::int64_t>({0, 0, 0}));
  // x 10 is the right edge of piece 1 and the left edge of piece 2, so edges count as inside and
  // the region recorded first wins.
  HitTestPlanItem(kind, id1, id2, 10, 3);  // on the common edge: the first wins
  EXPECT_EQ(id1, 1);
}

TEST_F(Grafic, HitRegionsOfRemnantsCarryTheirSizesAndANewRecordingForgetsTheOldItems) {
  gGlobal.LabelPrintMode = 2;
  gGrafic.PlanScaleX = gGrafic.PlanScaleY = 0.5;
  StartHitRegions();
  RecordHitRegion(Node(7, 10, 10), 0, 0, 10, 10, kHitPiece);
  RecordHitRegion(Node(-3, 800, 400), 100, 60, 20, 0, kHitRemnant);  // device (10, 0)-(50, 30)
  StopHitRegions();
  std::int64_t kind, id1, id2;
  // The point falls in the remnant, and the answer carries its NetL 800 and NetW 400 in place of
  // an id.
  HitTestPlanItem(kind, id1, id2, 30, 29);
  EXPECT_EQ(std::vector<std::int64_t>({kind, id1, id2}), std::vector<std::int64_t>({kHitRemnant, 800, 400}));

  StartHitRegions();
  RecordHitRegion(Node(7, 10, 10), 0, 0, 10, 10, kHitPiece);
  StopHitRegions();
  // The second recording replaced the first, so the remnant is gone and kind is 0.
  HitTestPlanItem(kind, id1, id2, 30, 29);
  EXPECT_EQ(kind, 0);

  gGlobal.LabelPrintMode = 0;  // preview mode: nothing is recorded or found
  HitTestPlanItem(kind, id1, id2, 2, 2);
  EXPECT_EQ(kind, 0);
  StartHitRegions();
  // In mode 0 StartHitRegions does not switch recording on, so the record after it is dropped.
  EXPECT_FALSE(gGrafic.HitRecording);
  RecordHitRegion(Node(8, 10, 10), 0, 0, 10, 10, kHitPiece);
  EXPECT_EQ(gGrafic.PlanHitCount, 0);
}

TEST_F(Grafic, PrintBitmapStretchesThePictureIntoTheRectangle) {
  RecordingCanvas c;
  Bitmap b;
  b.Width = 4;
  b.Height = 2;
  b.Pixels.assign(8, 0xFF000000u);
  // The 4 x 2 picture is drawn into the box starting at (10, 20) with size 40 x 30, ending at (50,
  // 50).
  PrintBitmap(c, 10, 20, 40, 30, b);
  ASSERT_EQ(c.OfKind("Bitmap").size(), 1u);
  EXPECT_EQ(c.OfKind("Bitmap")[0]->Rect, (TRect{10, 20, 50, 50}));
  // A default Bitmap has no size, so nothing more is drawn.
  PrintBitmap(c, 10, 20, 40, 30, Bitmap{});
  EXPECT_EQ(c.OfKind("Bitmap").size(), 1u);
}

}  // namespace
}  // namespace talvem
