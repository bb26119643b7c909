#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgTabMat.h"
#include "platform/base/DrawTargets.h"
#include "printing/PlanFixture.h"
#include "printing/TgGrafic.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using Points = std::vector<std::pair<int, int>>;

// The renderer on the recording devices, with the panel plan of PlanFixture.h.
// Lengths are whole units without thousands separator, so the size texts read "1000x600".
class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDrawTargets(nullptr);
    test::PlanFixture::Prepare();
    gFormat.ThousandsSeparator = 2;
  }

  // Draws the plan on a recording bitmap of that area; all view options on but the photo.
  RecordingCanvas& OnBitmap(std::int64_t width, std::int64_t height, bool remnants = true, bool texts = true) {
    RenderCutPlan("1/1", f_.Stock(), true, width, height, false, remnants, true, true, texts, true, false, 0);
    EXPECT_TRUE(gGrafic.PlanBitmap);
    return static_cast<RecordingImage&>(*gGrafic.PlanBitmap).canvas;
  }

  static std::vector<TRect> Rects(const RecordingCanvas& c, TColor pen) {
    std::vector<TRect> r;
    for (const auto* op : c.OfKind("Rectangle"))
      if (op->Pen.Color == pen) r.push_back(op->Rect);
    return r;
  }
  // Where each text was written (its top-left corner); (-1, -1) when it was not.
  static std::pair<int, int> TextAt(const RecordingCanvas& c, const std::string& text, int nth = 0) {
    for (const auto* op : c.OfKind("TextRect"))
      if (op->Text == text && nth-- == 0) return op->Points[0];
    return {-1, -1};
  }
  static const RecordingCanvas::Op* TextOp(const RecordingCanvas& c, const std::string& text) {
    for (const auto* op : c.OfKind("TextRect"))
      if (op->Text == text) return op;
    return nullptr;
  }

  test::PlanFixture f_;
};

// Area 605 x 400 for the 3005 x 1505 plan: margin max(3005, 1505) div 300 = 10,
// total 3025 x 1525, scale min(605 / 3025, 400 / 1525) = 0.2 both ways; so a plan
// point (x, y) is device (Round((10 + x) x 0.2), Round((10 + y) x 0.2)), y
// turned over from H = 1505.
TEST_F(Render, BitmapHoldsStockRemnantScrapPiecesAndCutsWhereThePlanPutsThem) {
  f_.BuildPanelPlan();
  gSysParams.PrintSizesOnSides = false;
  RecordingCanvas& c = OnBitmap(605, 400);
  EXPECT_EQ(gGrafic.PlanBitmap->Width(), 606);  // Round(3025 x 0.2 + 1)
  EXPECT_EQ(gGrafic.PlanBitmap->Height(), 306);
  EXPECT_DOUBLE_EQ(gGrafic.PlanScaleX, 0.2);
  EXPECT_DOUBLE_EQ(gGrafic.PlanScaleY, 0.2);

  // Stock (0, 1505)-(3000, 5) and remnant (0, 900)-(3000, 5), both silver and hatched.
  EXPECT_EQ(Rects(c, clSilver), (std::vector<TRect>{{2, 3, 602, 303}, {2, 3, 602, 182}}));
  // Scrap (2010, 1505)-(3000, 905), blue; it reaches the panel's end.
  EXPECT_EQ(Rects(c, RGBColor(0, 0, 255)), (std::vector<TRect>{{404, 183, 602, 303}}));
  // Pieces in list order (newest first), black on white: B at x 1005, A at x 0.
  const auto pieces = Rects(c, clBlack);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], (TRect{203, 183, 403, 303}));
  EXPECT_EQ(pieces[1], (TRect{2, 183, 202, 303}));
  for (const auto* op : c.OfKind("Rectangle")) {
    if (op->Pen.Color == clBlack) {
      EXPECT_EQ(op->Brush, (BrushSpec{clWhite, BrushStyle::Solid}));
    }
  }
  // Partial cuts red (list order: cut 3 then cut 2), then the full cut green over them.
  EXPECT_EQ(Rects(c, RGBColor(255, 0, 0)), (std::vector<TRect>{{403, 183, 404, 303}, {202, 183, 203, 303}}));
  EXPECT_EQ(Rects(c, RGBColor(0, 255, 0)), (std::vector<TRect>{{2, 182, 602, 183}}));
  const auto rects = c.OfKind("Rectangle");
  EXPECT_EQ(rects.back()->Rect, (TRect{2, 182, 602, 183}));
  EXPECT_EQ(rects.back()->Brush, (BrushSpec{RGBColor(0, 255, 0), BrushStyle::Solid}));

  // Labels at 7 points (10 high, 0.6 x 7 per character): a box one unit inside
  // the item; two lines meeting at its middle, each centred across it.
  // A: box (2, 183)-(202, 303), middle 243; "Anta" 16 wide, "1000x600" 33 wide.
  EXPECT_EQ(TextAt(c, "Anta"), std::make_pair(94, 233));
  EXPECT_EQ(TextAt(c, "1000x600", 1), std::make_pair(85, 243));  // B's comes first
  // B: box (203, 183)-(403, 303); "Fianco" 25 wide.
  EXPECT_EQ(TextAt(c, "Fianco"), std::make_pair(290, 233));
  EXPECT_EQ(TextAt(c, "1000x600", 0), std::make_pair(286, 243));
  // Remnant: box (2, 3)-(602, 182), middle 92.
  EXPECT_EQ(TextAt(c, "R"), std::make_pair(300, 82));
  EXPECT_EQ(TextAt(c, "3000x895"), std::make_pair(285, 92));
  // Scrap: box (404, 183)-(602, 303) over its own net length 990.
  EXPECT_EQ(TextAt(c, "S"), std::make_pair(501, 233));
  EXPECT_EQ(TextAt(c, "990x600"), std::make_pair(488, 243));
  EXPECT_EQ(TextOp(c, "Anta")->Font.Size, 7);
  EXPECT_EQ(TextOp(c, "Anta")->Brush, (BrushSpec{clWhite, BrushStyle::Solid}));  // written opaque
  // No cut numbers unless the cuts are numbered and "N." is checked.
  EXPECT_EQ(TextAt(c, "1"), std::make_pair(-1, -1));
}

TEST_F(Render, CutNumbersStandBesideTheirCutsMeasuredFromTheNetWidth) {
  f_.BuildPanelPlan();
  gSysParams.PrintSizesOnSides = false;
  gGlobal.CutSequenceMode = 1;
  gMainCaptions.ShowCutNumbers = true;
  RecordingCanvas& c = OnBitmap(605, 400);
  // a = Round(1500 x 0.03) = 45, b = Round(3000 x 0.03) = 90; numbers at 7 + 5 points: 18 high, 7 wide.
  // Cut 1 along the length at y 600: box x 1..2999, y 945..856 -> (2, 173)-(602, 191).
  EXPECT_EQ(TextAt(c, "1"), std::make_pair(298, 173));
  // Cut 2 at x 1000: box x 909..1089, y 1499..901 -> (184, 182)-(220, 302).
  EXPECT_EQ(TextAt(c, "2"), std::make_pair(198, 233));
  // Cut 3 at x 2005: box x 1914..2094 -> (385, 182)-(421, 302).
  EXPECT_EQ(TextAt(c, "3"), std::make_pair(399, 233));
  EXPECT_EQ(TextOp(c, "1")->Font.Size, 12);
  // With the colours on, partial cuts take the colour of their number: 2 olive, 3 navy.
  EXPECT_EQ(Rects(c, RGBColor(128, 128, 0)), (std::vector<TRect>{{202, 183, 203, 303}}));
  EXPECT_EQ(Rects(c, RGBColor(0, 0, 128)), (std::vector<TRect>{{403, 183, 404, 303}}));

  // Without "N." no numbers.
  gMainCaptions.ShowCutNumbers = false;
  RecordingCanvas& plain = OnBitmap(605, 400);
  EXPECT_EQ(TextAt(plain, "2"), std::make_pair(-1, -1));
}

TEST_F(Render, SizesOnTheSidesOfAPieceEachAtTheSizeThatFitsItsBand) {
  f_.BuildPanelPlan();
  RecordingCanvas& c = OnBitmap(605, 400);
  // A: box (2, 183)-(202, 303) shrunk to (2, 184)-(201, 302); at 7 points bands 10 thick:
  // width band (191, 184)-(201, 302), length band (2, 292)-(191, 302), label band (2, 184)-(191, 194).
  EXPECT_EQ(TextAt(c, "1000", 1), std::make_pair(88, 292));
  const auto* width = c.OfKind("TextRect")[0];
  for (const auto* op : c.OfKind("TextRect"))
    if (op->Text == "600" && op->Points[0].first < 202) width = op;
  EXPECT_EQ(width->Text, "600");
  EXPECT_EQ(width->Font.Orientation, 900);
  EXPECT_EQ(width->Points[0], std::make_pair(191, 249));  // turned: written from its lower end
  EXPECT_EQ(TextAt(c, "Anta"), std::make_pair(88, 184));
  // All three placed: no label in the middle.
  EXPECT_EQ(TextAt(c, "1000x600"), std::make_pair(-1, -1));
}

TEST_F(Render, PieceTooSmallForItsLabelAtOnePointShowsNone) {
  f_.AddPanel(3005, 1505, "LAMINATO");
  f_.AddItem(1, "Listello", 15, 15, 1);
  test::PlanFixture::Node(gListe.PlacedPieceList, 15, 15, 1, 1, 100, 100, f_.mat);
  RecordingCanvas& c = OnBitmap(605, 400, false);
  EXPECT_EQ(c.OfKind("Rectangle").size(), 2u);  // stock and piece
  EXPECT_TRUE(c.OfKind("TextRect").empty());
}

// One long narrow panel, its pieces in the first third, nothing left to make:
// drawn length 2000 + max(1205, Round(600.5)) = 3205, net 3200. Area 645 x 400:
// margin 10, total 3225 x 1225, scale 0.2.
class Cropped : public Render {
 protected:
  void SetUp() override {
    Render::SetUp();
    f_.AddPanel(6005, 1205, "MDF");
    f_.AddItem(1, "Zoccolo", 2005, 1205, 1);
    test::PlanFixture::Node(gListe.PlacedPieceList, 2005, 1205, 1, 1, 0, 0, f_.mat);
  }
  // The break mark of a box whose right edge is at 642: u = Round(642 / 70) = 9, middle 123.
  static Points Band() {
    return {{624, 3}, {610, 105}, {620, 141}, {597, 243}, {606, 243}, {628, 141}, {620, 105}, {633, 3}};
  }
};

TEST_F(Cropped, PanelIsCutBackToItsUseWithARedBreakMark) {
  RecordingCanvas& c = OnBitmap(645, 400, false);
  EXPECT_EQ(gGrafic.DrawnL, 3205);
  EXPECT_EQ(gGrafic.DrawnNetL, 3200);
  EXPECT_EQ(c.OfKind("Rectangle").front()->Rect, (TRect{2, 3, 642, 243}));
  const auto polygons = c.OfKind("Polygon");
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0]->Points, Band());
  EXPECT_EQ(polygons[0]->Brush, (BrushSpec{clWhite, BrushStyle::Solid}));
  std::vector<Points> red;
  for (const auto* op : c.OfKind("Line"))
    if (op->Pen.Color == RGBColor(255, 0, 0)) red.push_back(op->Points);
  EXPECT_EQ(red, (std::vector<Points>{{{624, 3}, {610, 105}},
                                      {{610, 105}, {620, 141}},
                                      {{620, 141}, {597, 243}},
                                      {{633, 3}, {620, 105}},
                                      {{620, 105}, {628, 141}},
                                      {{628, 141}, {606, 243}}}));
}

TEST_F(Cropped, ARemnantRunningPastTheCropIsCutBackAndCarriesTheMark) {
  test::PlanFixture::Node(gListe.FreePanelList, 4000, 1205, 0, 1, 2005, 0, f_.mat);
  RecordingCanvas& c = OnBitmap(645, 400, true);
  // Remnant (2005, 1205)-(3200, 5): length cut back to 3200 - 2005 = 1195.
  EXPECT_EQ(Rects(c, clSilver).back(), (TRect{403, 3, 642, 243}));
  const auto polygons = c.OfKind("Polygon");
  ASSERT_EQ(polygons.size(), 1u);  // the remnant's; the panel is not marked
  EXPECT_EQ(polygons[0]->Points, Band());
}

TEST_F(Cropped, NoCropWhenPiecesAreStillToBeMadeOrThereAreSeveralPlans) {
  // Still to make: 4900 x 1200, more than 0.8 of the panel's 6000 x 1200.
  TPlanNode* left = test::PlanFixture::Node(gListe.OrderPieceList, 4905, 1205, 2, 0, 0, 0, f_.mat);
  OnBitmap(645, 400, false);
  EXPECT_EQ(gGrafic.DrawnL, 6005);
  DeleteNode(gListe.OrderPieceList, left);
  gOtzVal.PlanCount = 2;
  OnBitmap(645, 400, false);
  EXPECT_EQ(gGrafic.DrawnL, 6005);
}

// "Disegno in Verticale": the plan turned, 1505 x 3005; area 305 x 605, scale 0.2.
TEST_F(Render, VerticalDrawingTurnsThePlanAndLeavesTheListsAsTheyWere) {
  f_.BuildPanelPlan();
  gSysParams.DrawVertical = true;
  const auto snapshot = [] {
    std::vector<std::vector<std::int64_t>> v;
    for (TPlanNode* list : {gListe.FreePanelList, gListe.LoadedPanelList, gListe.PlacedPieceList,
                            gListe.UsedPanelList, gListe.ScrapList, gListe.CutList})
      for (const TPlanNode* n = list; n; n = n->Next) v.push_back({n->X, n->Y, n->L, n->W, n->NetL, n->NetW});
    return v;
  };
  const auto before = snapshot();
  RecordingCanvas& c = OnBitmap(305, 605, true, false);
  EXPECT_EQ(gGrafic.PlanBitmap->Width(), 306);
  EXPECT_EQ(gGrafic.PlanBitmap->Height(), 606);
  EXPECT_EQ(Rects(c, clSilver).front(), (TRect{2, 3, 302, 603}));
  // A turned: x 0..600, y 0..1000 from the bottom; B above it from y 1005.
  EXPECT_EQ(Rects(c, clBlack), (std::vector<TRect>{{2, 202, 122, 402}, {2, 403, 122, 603}}));
  EXPECT_EQ(snapshot(), before);

  // Also when the view is too small to draw anything.
  gGrafic.PlanBitmap.reset();
  RenderCutPlan("1/1", f_.Stock(), true, 29, 605, false, true, true, true, true, true, false, 0);
  EXPECT_FALSE(gGrafic.PlanBitmap);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Render, AreaBelowThirtyByTenDrawsNothing) {
  f_.BuildPanelPlan();
  for (const auto& [w, h] : {std::pair{29, 400}, {605, 9}}) {
    RenderCutPlan("1/1", f_.Stock(), true, w, h, false, true, true, true, true, true, false, 0);
    EXPECT_FALSE(gGrafic.PlanBitmap) << w << " x " << h;
  }
  OnBitmap(30, 10);
  EXPECT_TRUE(gGrafic.PlanBitmap);
}

TEST_F(Render, ClickableItemsOfTheDrawnPlanInLabelMode) {
  f_.BuildPanelPlan();
  gGlobal.LabelPrintMode = 1;
  StartHitRegions();
  OnBitmap(605, 400);
  StopHitRegions();
  const struct {
    int x, y;
    std::int64_t kind, id1, id2;
  } cases[] = {
      {100, 250, kHitPiece, 1, 600},  {300, 250, kHitPiece, 2, 600},  {300, 100, kHitRemnant, 3000, 895},
      {500, 250, kHitScrap, 990, 600}, {700, 250, 0, 0, 0},
  };
  for (const auto& k : cases) {
    std::int64_t kind = -1, id1 = -1, id2 = -1;
    HitTestPlanItem(kind, id1, id2, k.x, k.y);
    EXPECT_EQ(std::vector<std::int64_t>({kind, id1, id2}), std::vector<std::int64_t>({k.kind, k.id1, k.id2}))
        << k.x << ", " << k.y;
  }
}

// A bar of 6000 (section 100): margin 20, total 6045 x 145; area 1209 wide gives
// 0.2 across and (6045 x 0.2 + 1) / (15 x 145) = 1210 / 2175 down.
TEST_F(Render, BarPieceWithBothEndsAt45DegreesAndEveryCutRed) {
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  SetPanelWords();
  f_.AddPanel(6005, 105, "ALLUMINIO");
  f_.AddItem(1, "Montante #SD", 2005, 105, 2);
  test::PlanFixture::Node(gListe.PlacedPieceList, 2005, 105, 1, 1, 0, 0, f_.mat);
  test::PlanFixture::Node(gListe.CutList, 10, 105, 0, 1, 2000, 0, f_.mat, 1);
  RecordingCanvas& c = OnBitmap(1209, 100, true, false);
  EXPECT_DOUBLE_EQ(gGrafic.PlanScaleY, 1210.0 / 2175);
  EXPECT_EQ(gGrafic.PlanBitmap->Height(), 82);  // Round(145 x 0.5563 + 1)
  // Piece (0, 105)-(2000, 5) -> (4, 14)-(404, 70), 56 high: white triangles over both ends.
  const auto polygons = c.OfKind("Polygon");
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0]->Points, (Points{{4, 14}, {60, 14}, {4, 70}}));
  EXPECT_EQ(polygons[1]->Points, (Points{{404, 70}, {404, 14}, {348, 14}}));
  EXPECT_EQ(polygons[0]->Brush.Color, clWhite);
  // A cut across the whole section is red in bar mode.
  EXPECT_EQ(c.OfKind("Rectangle").back()->Brush.Color, RGBColor(255, 0, 0));
}

}  // namespace
}  // namespace talvem

namespace talvem {
namespace {

bool FakePhotoReader(const std::string&, const char*, Bitmap& picture) {
  picture.Width = 40;
  picture.Height = 20;
  picture.Pixels.assign(800, 0xFF0000FFu);
  return true;
}

// The material's photo in a strip left of the plan, a tenth of its length.
TEST(RenderPhoto, ThePhotoLiesInTheStripLeftOfThePlanKeepingItsProportions) {
  SetDrawTargets(nullptr);
  test::PlanFixture::Prepare();
  test::TempFolder tmp;
  gFolders.ImageFolder = tmp.Path();
  SetImageReader(&FakePhotoReader);
  struct ReaderBack {
    ~ReaderBack() { SetImageReader(nullptr); }
  } readerBack;
  test::PlanFixture f;
  f.BuildPanelPlan();
  struct Case {
    bool managed, option, file;
    bool drawn;
  } cases[] = {{true, true, true, true}, {true, false, true, false}, {false, true, true, false},
               {true, true, false, false}};
  for (const Case& c : cases) {
    DeleteFileIfExists(MaterialPhotoPath("LAMINATO"));
    if (c.file) test::WriteBytes(MaterialPhotoPath("LAMINATO"), "jpeg");
    gGlobal.MaterialPhotos = c.managed;
    RenderCutPlan("1/1", f.Stock(), true, 660, 400, false, true, true, true, true, true, c.option, 0);
    const auto& canvas = static_cast<RecordingImage&>(*gGrafic.PlanBitmap).canvas;
    const auto bitmaps = canvas.OfKind("Bitmap");
    ASSERT_EQ(bitmaps.size(), c.drawn ? 1u : 0u) << c.managed << c.option << c.file;
    EXPECT_EQ(gGrafic.PhotoStripWidth, c.managed && c.option ? 300 : 0) << "DrawnL div 10, kept after drawing";
    if (!c.drawn) continue;
    const TRect r = bitmaps[0]->Rect;
    EXPECT_LE(r.Right, PlanDevX(0)) << "left of the plan";
    EXPECT_GT(r.Left, 0);
    EXPECT_NEAR(r.Width(), 2 * r.Height(), 2) << "the photo keeps its proportions";
  }
}

}  // namespace
}  // namespace talvem
