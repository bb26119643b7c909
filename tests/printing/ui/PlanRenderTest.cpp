/*
 * Tests that draw cut plans through the Qt draw targets, both as a preview bitmap and as a PDF
 * document. The preview is checked by the colours of chosen pixels and by counts of pixels in an
 * area. The PDF is read back with the pdfinfo, pdftotext and pdftoppm tools run by RunTool. Each
 * test builds its plans with PlanFixture, sets the globals that steer drawing, and calls
 * RenderCutPlan before reading PlanBitmapImage or saving the PDF.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Codes.h"
#include "core/TgLibrer_Format.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "printing/PlanFixture.h"
#include "printing/TgGrafic.h"
#include "printing/ui/TgGraficUi.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using test::RunTool;
using test::ToolRun;

// Plans drawn by the Qt devices: the preview image and PDF documents on A4.
class PlanRender : public ::testing::Test {
 protected:
  // Each test starts from the globals that PlanFixture::Prepare sets, with the Qt devices
  // installed.
  void SetUp() override {
    InstallQtDrawTargets();
    test::PlanFixture::Prepare();
  }
  void TearDown() override {
    ResetAllUnits();  // frees the bitmap and the PDF document while Qt is up
    SetDrawTargets(nullptr);
  }

  // Counts pixels of exactly the given colour; both edges are inclusive, so QRect(420, 190, 170,
  // 100) covers x 420..589 and y 190..289.
  static int CountPixels(const QImage& img, const QRect& area, const QColor& colour) {
    int n = 0;
    for (int x = area.left(); x <= area.right(); ++x)
      for (int y = area.top(); y <= area.bottom(); ++y) n += img.pixelColor(x, y) == colour;
    return n;
  }
  // Counts every pixel with a lightness under 100, to show a page is not blank.
  static int CountDark(const QImage& img) {
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
      for (int y = 0; y < img.height(); ++y) n += img.pixelColor(x, y).lightness() < 100;
    return n;
  }

  test::PlanFixture f_;
  test::TempFolder tmp_;
};

// The plan of PlanFixture.h at scale 0.2 (see the recording tests): full cut on
// row 182, partial cuts in columns 202 and 403, scrap from x 404, piece A in
// (2, 183)-(202, 303), remnant above row 182.
TEST_F(PlanRender, PreviewImageShowsCutsPiecesScrapAndRemnantInTheirColours) {
  f_.BuildPanelPlan();
  // A 605 x 400 area gives a 606 x 306 bitmap: the scale is fixed by the width, and one pixel is
  // added to each side.
  RenderCutPlan("1/1", f_.Stock(), true, 605, 400, false, true, true, true, true, true, false, 0);
  const std::string png = tmp_.File("piano.png");
  ASSERT_TRUE(PlanBitmapImage().save(ToQ(png), "PNG"));
  QImage img(ToQ(png));
  ASSERT_EQ(img.size(), QSize(606, 306));
  EXPECT_EQ(img.pixelColor(100, 182), QColor(0, 255, 0));
  EXPECT_EQ(img.pixelColor(500, 182), QColor(0, 255, 0));
  EXPECT_EQ(img.pixelColor(202, 290), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(403, 200), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(50, 230), QColor(255, 255, 255));  // inside piece A, away from its labels
  EXPECT_GT(CountPixels(img, QRect(420, 190, 170, 100), QColor(0, 0, 255)), 500);      // cross-hatched scrap
  EXPECT_GT(CountPixels(img, QRect(20, 20, 200, 100), QColor(192, 192, 192)), 300);    // hatched remnant
  EXPECT_EQ(CountPixels(img, QRect(20, 200, 150, 80), QColor(192, 192, 192)), 0);      // pieces are not
  // The label "Anta" along the top of piece A.
  int dark = 0;
  for (int x = 80; x < 115; ++x)
    for (int y = 184; y < 196; ++y) dark += img.pixelColor(x, y).lightness() < 128;
  EXPECT_GT(dark, 10);
}

TEST_F(PlanRender, KitchenPlanWithNumberedCutsAndColouredPieces) {
  f_.BuildKitchenPlan(GetColourRGB(7), GetColourRGB(16));
  gGlobal.CutSequenceMode = 1;
  gMainCaptions.ShowCutNumbers = true;
  gSysParams.PrintSizesOnSides = false;
  gGlobal.PreviewFontScale = 1.4;
  RenderCutPlan("1/1", f_.Stock(), true, 1100, 820, false, true, true, true, true, true, false, 0);
  const QImage img = PlanBitmapImage();
  ASSERT_FALSE(img.isNull());
  // Margin max(2805, 2075) div 300 = 9, total 2823 x 2093, scale min(1100 / 2823, 820 / 2093).
  const double s = 1100.0 / 2823;
  EXPECT_EQ(img.size(),
            QSize(static_cast<int>(std::llrint(2823 * s + 1)), static_cast<int>(std::llrint(2093 * s + 1))));
  // The back panel hatched in its colour, the worktop in vertical grain lines.
  EXPECT_GT(CountPixels(img, QRect(660, 560, 100, 100), QColor(0, 72, 145)), 100);
  EXPECT_GT(CountPixels(img, QRect(30, 230, 100, 40), QColor(90, 90, 90)), 50);
  const std::string png = tmp_.File("cucina.png");
  EXPECT_TRUE(img.save(ToQ(png), "PNG"));
}

// Page sizes in points that pdfinfo reports, one pair per page.
std::vector<std::pair<double, double>> PageSizes(const std::string& pdf) {
  // Asks for pages 1 to 99; if pdfinfo is missing or fails, no line matches and the list comes
  // back empty.
  const ToolRun r = RunTool("pdfinfo", {"-f", "1", "-l", "99", ToQ(pdf)});
  std::vector<std::pair<double, double>> sizes;
  static const QRegularExpression re(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"));
  for (auto it = re.globalMatch(r.out); it.hasNext();) {
    const auto m = it.next();
    sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
  }
  return sizes;
}

TEST_F(PlanRender, PdfOfThePlansReadsBackAndRenders) {
  // Three panel plans, keys 1 to 3, rendered in turn into one document.
  for (std::int64_t key = 1; key <= 3; ++key) f_.BuildPanelPlan(key);
  gDatiCommessa.OrderTitle = "Cucina Rossi";
  gTotalsTexts.PlanPrintTotalsText = "Totali della soluzione";
  const struct {
    std::int64_t perSheet;
    bool summary;
    std::size_t pages;
  } cases[] = {{0, true, 4}, {1, false, 2}};
  for (const auto& k : cases) {
    gGlobal.PlansPerSheetNow = k.perSheet;
    // The page counters are reset on each pass, so the second document numbers its pages from 1
    // again.
    gGlobal.PlansOnPage = gGlobal.PlanPageOffsetY = gGlobal.PlanPrintSeq = gGlobal.PlanPrintPageNo = 0;
    gGlobal.PrintPieceSummaryNow = k.summary;
    CreatePlanPdfDoc();
    for (std::int64_t key = 1; key <= 3; ++key) {
      // The first and last flags tell the renderer where the document starts and ends.
      gGrafic.PlanDocFirst = key == 1;
      gGrafic.PlanDocLast = key == 3;
      TPlanNode* stock = nullptr;
      ASSERT_TRUE(FindStockOfPlan(stock, key));
      RenderCutPlan(std::to_string(key) + "/3", stock, false, 800, 600, true, true, true, true, true, true, false, 0);
    }
    ASSERT_FALSE(gGrafic.PlanPdfFailed);
    const std::string pdf = tmp_.File("Piani" + std::to_string(k.perSheet) + ".pdf");
    ASSERT_TRUE(SavePlanPdfDoc(pdf));
    FreePlanPdfDoc();

    const auto sizes = PageSizes(pdf);
    ASSERT_EQ(sizes.size(), k.pages) << "pdfinfo missing or wrong page count";
    // 842 x 595 points is A4 in landscape.
    for (const auto& size : sizes) EXPECT_EQ(size, (std::pair<double, double>{842, 595}));  // "Orizzontale"

    const ToolRun text = RunTool("pdftotext", {"-raw", ToQ(pdf), "-"});
    ASSERT_EQ(text.exitCode, 0);
    for (const char* expected : {"Pannello 1/3", "Pannello 3/3", "Truciolare 1", "LAMINATO", "- 1 -"})
      EXPECT_TRUE(text.out.contains(QString::fromLatin1(expected))) << expected << "\n" << text.out.toStdString();
    // The footer of the last page carries the page count.
    const QString last = QStringLiteral("- %1 -").arg(k.pages);
    EXPECT_TRUE(text.out.contains(last)) << text.out.toStdString();
    if (k.perSheet == 0) {
      for (const char* expected : {"Pezzi prodotti", "Parziali:", "Totali della soluzione", "Pannelli utilizzati: 3"})
        EXPECT_TRUE(text.out.contains(QString::fromLatin1(expected))) << expected;
      EXPECT_LT(text.out.indexOf(QStringLiteral("Pannello 1/3")), text.out.indexOf(QStringLiteral("Pannello 2/3")));
    } else {
      EXPECT_TRUE(text.out.contains(QStringLiteral("Commessa: Cucina Rossi")));
      EXPECT_FALSE(text.out.contains(QStringLiteral("Pezzi prodotti")));
    }

    const QString prefix = ToQ(tmp_.File("pagina" + std::to_string(k.perSheet)));
    // Only page 1 is rendered, at 40 dpi, so exactly one PNG with this prefix must appear.
    const ToolRun ppm = RunTool("pdftoppm", {"-r", "40", "-png", "-f", "1", "-l", "1", ToQ(pdf), prefix});
    ASSERT_EQ(ppm.exitCode, 0);
    const QStringList images = QDir(ToQ(tmp_.Path())).entryList({QFileInfo(prefix).fileName() + "*.png"});
    ASSERT_EQ(images.size(), 1);
    const QImage page(ToQ(tmp_.Path()) + images[0]);
    // A landscape page is wider than it is tall and shows some dark drawing.
    EXPECT_GT(page.width(), page.height());
    EXPECT_GT(CountDark(page), 200);
  }
}

}  // namespace
}  // namespace talvem
