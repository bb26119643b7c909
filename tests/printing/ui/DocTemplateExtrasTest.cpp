/*
 * Checks how a document template prints its images, its double copies, the separator between
 * detail rows and the optional final page. It reads back the operations the recording devices
 * keep, not real pixels. Each test edits the fixture's template t_, saves it as "Offerta" and
 * prints it, either to the preview, whose canvas PreviewCanvas reaches, or to the recording
 * printer, whose pages are kept one by one. The helpers filter the recorded operations by kind:
 * text drawn as a given string, or lines spanning the separator's x range. SetUp points the
 * archive, data, system, temporary and PDF folders at one temporary folder, so the two red BMP
 * pictures it writes there are the ones the templates name.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>

#include "core/TgLibrer_Folders.h"
#include "core/ui/TgComuni_Qt.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "printing/DocFixture.h"
#include "printing/TgModPdp.h"
#include "printing/TgModPdp_Render.h"
#include "printing/ui/TgLeggiPdp.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

// Images, double prints, the row separator and the final page of the
// documents, drawn on the recording devices.
namespace talvem {
namespace {

using Op = RecordingCanvas::Op;

class DocTemplateExtras : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDrawTargets(nullptr);  // the recording devices
    InstallImageReader();
    auto& f = gFolders;
    f.ArchiveFolder = f.DataFolder = f.SysFolder = f.TmpFolder = f.PdfFolder = tmp_.Path();
    // A 40 by 20 picture, twice as wide as tall: the centred-image check relies on that 2:1 ratio,
    // and the Bitmap op's first point is expected to carry this size.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(ToQ(tmp_.File("Logo1.bmp")), "BMP"));
    ASSERT_TRUE(logo.save(ToQ(tmp_.File("Retro.bmp")), "BMP"));
    t_ = test::QuoteTemplate();
    // The header prints this client name, and the double-print test counts the copies by finding
    // it.
    gModPdpRender.DocHeaderValues.DocHdrClientName = "Rossi Srl";
    // Empties the scripted UI's record, so a test's message checks see only what that test showed.
    ui::Scripted().Clear();
  }
  void TearDown() override { ResetAllUnits(); }
  // Saves t_ under the name it then prints, so each print reads the template as edited just
  // before; the true second argument sends the print to the preview.
  bool Preview() {
    test::SaveTemplateAs(t_, "Offerta");
    return PrintDocTemplate("Offerta", true, false, false);
  }
  static RecordingCanvas& PreviewCanvas() {
    // Only meaningful after a preview; the cast relies on the recording targets making the preview
    // bitmap a RecordingImage.
    return static_cast<RecordingImage&>(*gModPdpRender.DocPreviewBitmap).canvas;
  }
  static std::vector<const Op*> TextsOf(const RecordingCanvas& c, const std::string& text) {
    std::vector<const Op*> out;
    for (const Op* op : c.OfKind("TextRect"))
      if (op->Text == text) out.push_back(op);
    return out;
  }
  // Horizontal lines from x1 to x2 (device units) on the canvas.
  static int SeparatorLines(const RecordingCanvas& c) {
    int n = 0;
    // Equality is exact, so a separator drawn one device unit off either end would not be counted,
    // and other frame lines are left out.
    for (const Op* op : c.OfKind("Line"))
      if (op->Points.size() == 2 && op->Points[0].second == op->Points[1].second &&
          op->Points[0].first == DocX(10) && op->Points[1].first == DocX(200))
        ++n;
    return n;
  }
  // Rows 1..n with an article and, where amount is true, an amount (field 8).
  static void SetRows(const std::vector<bool>& amount) {
    const int n = static_cast<int>(amount.size());
    // Ten columns so that column 7, field 8, exists; n + 2 rows leave row 0 empty and put the
    // total label in row n + 1. For {true, false, true}: rows 1 and 3 carry 12,50, row 2 none, row
    // 4 reads Totale.
    GridData g(10, n + 2);
    for (int k = 1; k <= n; ++k) {
      g.SetCell(0, k, "A" + std::to_string(k));
      g.SetCell(1, k, "Riga " + std::to_string(k));
      if (amount[static_cast<std::size_t>(k - 1)]) g.SetCell(7, k, "12,50");
    }
    g.SetCell(1, n + 1, "Totale");
    SetDocumentDetailRows(g);
  }
  test::TempFolder tmp_;
  TDocTemplate t_;
};

TEST_F(DocTemplateExtras, ImageIsDrawnInItsBoxAndAMissingOneIsReported) {
  t_.Images[0] = TTemplateImage{true, "Logo1.bmp", 10, 100, 1, 42, false, false};
  test::SetQuoteRows(2);
  ASSERT_TRUE(Preview());
  const auto bitmaps = PreviewCanvas().OfKind("Bitmap");
  ASSERT_EQ(bitmaps.size(), 1u);
  EXPECT_EQ(bitmaps[0]->Rect.Left, DocX(10));
  EXPECT_EQ(bitmaps[0]->Rect.Right, DocX(100));
  // The first point holds the source picture's size, 40 by 20 as written in SetUp, while the rect
  // spans the box from x 10 to 100.
  EXPECT_EQ(bitmaps[0]->Points.front(), (std::pair<int, int>{40, 20}));
  // Centred both ways the picture keeps its proportions inside the box.
  t_.Images[0].CentreX = t_.Images[0].CentreY = true;
  test::SetQuoteRows(2);
  ASSERT_TRUE(Preview());
  const Op* b = PreviewCanvas().OfKind("Bitmap").at(0);
  // 40 by 20 gives a ratio of 2, allowed 0.1 either side for rounding to device units.
  EXPECT_NEAR(static_cast<double>(b->Rect.Width()) / b->Rect.Height(), 2.0, 0.1);
  t_.Images[1] = TTemplateImage{true, "Manca.bmp", 10, 100, 50, 60, false, false};
  test::SetQuoteRows(2);
  ASSERT_TRUE(Preview());
  const auto msgs = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_FALSE(msgs.empty());
  // The message quotes the missing file's name, and the picture that exists is still drawn, so one
  // Bitmap remains.
  EXPECT_NE(msgs.back().find("\"Manca.bmp\""), std::string::npos);
  EXPECT_EQ(PreviewCanvas().OfKind("Bitmap").size(), 1u);
}

TEST_F(DocTemplateExtras, DoublePrintsRepeatTheFrameBelowOrBeside) {
  t_.Images[0] = TTemplateImage{true, "Logo1.bmp", 10, 100, 1, 42, false, false};
  t_.DoubleVertical = true;
  test::SetQuoteRows(2);
  ASSERT_TRUE(Preview());
  auto names = TextsOf(PreviewCanvas(), "Rossi Srl");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0]->Rect.Left, names[1]->Rect.Left);
  // 297 / 2 is integer division, 148 mm; the second copy's texts and picture are expected this far
  // below the first, give or take one unit.
  const int half = DocY(297 / 2) - DocY(0);
  EXPECT_NEAR(names[1]->Rect.Top - names[0]->Rect.Top, half, 1);
  auto bitmaps = PreviewCanvas().OfKind("Bitmap");
  ASSERT_EQ(bitmaps.size(), 2u);
  EXPECT_NEAR(bitmaps[1]->Rect.Top - bitmaps[0]->Rect.Top, half, 1);
  EXPECT_EQ(TextsOf(PreviewCanvas(), "A2").size(), 2u);  // the detail rows too

  t_.DoubleVertical = false;
  t_.DoubleHorizontal = true;
  test::SetQuoteRows(2);
  ASSERT_TRUE(Preview());
  names = TextsOf(PreviewCanvas(), "Rossi Srl");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0]->Rect.Top, names[1]->Rect.Top);
  // Beside: the copy moves right by 105 mm, half of 210, while the tops stay equal.
  EXPECT_NEAR(names[1]->Rect.Left - names[0]->Rect.Left, DocX(105) - DocX(0), 1);
  bitmaps = PreviewCanvas().OfKind("Bitmap");
  ASSERT_EQ(bitmaps.size(), 2u);
  EXPECT_NEAR(bitmaps[1]->Rect.Left - bitmaps[0]->Rect.Left, DocX(105) - DocX(0), 1);
}

TEST_F(DocTemplateExtras, SeparatorUnderEveryRowOrOnlyWithAnAmount) {
  test::SetQuoteRows(3);
  ASSERT_TRUE(Preview());
  // With the separator off, no line spans the x range.
  EXPECT_EQ(SeparatorLines(PreviewCanvas()), 0);
  t_.SeparatorOn = true;
  t_.SeparatorX1 = 10;
  t_.SeparatorX2 = 200;
  t_.SeparatorSpace = 1;
  SetRows({true, false, true});
  ASSERT_TRUE(Preview());
  // One line per row when every row gets one: three rows give 3.
  EXPECT_EQ(SeparatorLines(PreviewCanvas()), 3);
  // Only where an amount follows (the next row's), or, with "dopo", the row's own.
  t_.SeparatorOnlyWithAmount = true;
  SetRows({true, false, true});
  ASSERT_TRUE(Preview());
  EXPECT_EQ(SeparatorLines(PreviewCanvas()), 1);  // before row 3
  t_.SeparatorAfter = true;
  SetRows({true, false, true});
  ASSERT_TRUE(Preview());
  EXPECT_EQ(SeparatorLines(PreviewCanvas()), 2);  // after rows 1 and 3
}

TEST_F(DocTemplateExtras, FinalPagePrintsImageFourAloneOnAnExtraPage) {
  t_.Images[3] = TTemplateImage{true, "Retro.bmp", 1, 209, 1, 296, false, false};
  t_.FinalPage = true;
  test::SaveTemplateAs(t_, "Offerta");
  test::SetQuoteRows(4);
  ASSERT_TRUE(PrintDocTemplate("Offerta", false, false, false));
  const RecordingPrinter& p = RecordingTargets().printer;
  // Printed rather than previewed: the document page holds all four rows, and the final page adds
  // a second page with only image 4 on it.
  ASSERT_EQ(p.pages.size(), 2u);
  EXPECT_FALSE(TextsOf(*p.pages[0], "A4").empty());
  EXPECT_TRUE(p.pages[1]->OfKind("TextRect").empty());
  EXPECT_FALSE(p.pages[1]->ops.empty());  // the picture alone
  EXPECT_TRUE(p.pages[0]->OfKind("Bitmap").empty());  // image 4 stays off the document pages
  // The preview shows no final page.
  test::SetQuoteRows(4);
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, false));
  // At most one preview page shows the preview leaves the final page out.
  EXPECT_LE(gModPdpRender.DocPreviewPages, 1);
  // Without the final page image 4 is part of every page's frame.
  t_.FinalPage = false;
  test::SaveTemplateAs(t_, "Offerta");
  test::SetQuoteRows(4);
  ASSERT_TRUE(PrintDocTemplate("Offerta", false, false, false));
  EXPECT_EQ(RecordingTargets().printer.pages.size(), 1u);
}

}  // namespace
}  // namespace talvem
