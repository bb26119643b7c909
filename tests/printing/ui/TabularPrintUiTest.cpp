/*
 * Drives the tabular print of a small fixture grid to a PDF and to the on-screen preview, and
 * checks its dialog. The PDF is checked from outside with pdfinfo and pdftotext: page count, page
 * size, and the order of the text. The preview is checked through the stacked pages of
 * PrintPreviewBitmap. The dialog tests build TFormAntStGrf on a TTabularDialog, call ShowValues to
 * fill the boxes, and for copies call ReadValues to write the boxes back, so the count is checked
 * both ways.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <cstdlib>

#include "core/TgLibrer_Folders.h"
#include "core/ui/TgComuni_Qt.h"
#include "core/ui/TgPrintPreview.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "printing/PrintingServices.h"
#include "printing/TgAStGrf.h"
#include "printing/ui/TgAStGrfUi.h"
#include "printing/ui/TgAntStGrfForm.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using test::RunTool;
using test::ToolRun;

// Builds a grid of 3 columns and 5 + extraRows rows. Row 0 holds column numbers, row 1 the
// headings, and rows 2 to 4 the items, whose amount column mixes a formatted number, a non-number
// and an empty cell. Extra items are appended from row 5 on. LastRow is 3 + extraRows, so with 150
// extra rows the grid has 155 rows and LastRow is 153.
TTabularDialog FixtureDialog(int extraRows = 0) {
  TTabularDialog d;
  d.Grid = GridData(3, 5 + extraRows);
  const std::vector<std::vector<std::string>> rows = {
      {"0", "1", "2"}, {"N.", "Descrizione", "Importo"}, {"1", "Pannello", "1.234,50"}, {"2", "Fianco", "abc"},
      {"3", "Ripiano", ""}};
  for (int r = 0; r < 5; ++r) d.Grid.SetRowTexts(r, rows[static_cast<std::size_t>(r)]);
  // With extraRows = 2, r runs 4 and 5 and fills rows 5 and 6, numbered "4" and "5".
  for (int r = 4; r <= 3 + extraRows; ++r) d.Grid.SetRowTexts(r + 1, {std::to_string(r), "Pezzo", "1"});
  d.LastRow = 3 + extraRows;
  d.Selection = "SSS";
  d.PrintTotals = true;
  d.TotalsFlags = "NNS";
  d.TotalsColumn = 1;
  d.RoundingCodes = "0|0|11|";
  d.LeftCols.set(1);
  d.Title = "Elenco";
  return d;
}

// Samples every other pixel in both directions, so it only shows that some mark reached the page.
// A one-pixel line lying wholly on odd coordinates would go unseen.
bool HasInk(const QImage& image) {
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

class TabularPrintUi : public ::testing::Test {
 protected:
  // Data and archive folders point at the fixture's temporary folder, so nothing the print writes
  // lands outside it.
  void SetUp() override {
    InstallQtDrawTargets();
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = tmp_.Path();
  }
  void TearDown() override {
    // Units are reset before the draw targets are cleared. This leaves no state from one test to
    // the next.
    ResetAllUnits();
    SetDrawTargets(nullptr);
  }
  test::TempFolder tmp_;
};

TEST_F(TabularPrintUi, LandscapePdfHoldsTitleHeadingsRowsAndTotals) {
  TTabularDialog d = FixtureDialog();
  // Orientation 1 gives landscape A4, 842 x 595 points, as the page-size check below expects.
  d.Orientation = 1;
  const std::string pdf = tmp_.File("Tabella.pdf");
  gPrintingServices.LastPdfFile = pdf;
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Pdf));

  const ToolRun info = RunTool("pdfinfo", {ToQ(pdf)});
  ASSERT_EQ(info.exitCode, 0) << info.out.toStdString();
  EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Pages: +1\\n")))) << info.out.toStdString();
  EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Page size: +842 x 595 pts"))))
      << info.out.toStdString();

  const ToolRun text = RunTool("pdftotext", {"-raw", ToQ(pdf), "-"});
  ASSERT_EQ(text.exitCode, 0);
  const QString out = text.out;
  // The title comes out of pdftotext with its letters spaced apart. "1.234,5" also matches the
  // cell's "1.234,50".
  for (const char* word : {"E l e n c o", "Pag. 1", "Descrizione", "Importo", "Pannello", "Fianco", "Ripiano", "Totali",
                           "1.234,5"})
    EXPECT_TRUE(out.contains(QString::fromUtf8(word))) << word << "\n" << out.toStdString();
  // The page number is printed without a page total.
  EXPECT_FALSE(out.contains(QStringLiteral("Pag. 1/"))) << out.toStdString();
  EXPECT_LT(out.indexOf(QStringLiteral("Descrizione")), out.indexOf(QStringLiteral("Pannello")));
  EXPECT_LT(out.indexOf(QStringLiteral("Ripiano")), out.indexOf(QStringLiteral("Totali")));
}

// Without Orientation set, the page is portrait A4, and 150 extra rows spill past the first page.
TEST_F(TabularPrintUi, PdfOfALongTableHasAPortraitPageForEachPart) {
  TTabularDialog d = FixtureDialog(150);
  const std::string pdf = tmp_.File("Lunga.pdf");
  gPrintingServices.LastPdfFile = pdf;
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Pdf));
  const ToolRun info = RunTool("pdfinfo", {ToQ(pdf)});
  static const QRegularExpression pages(QStringLiteral("Pages: +(\\d+)"));
  const auto m = pages.match(info.out);
  ASSERT_TRUE(m.hasMatch()) << info.out.toStdString();
  EXPECT_GE(m.captured(1).toInt(), 2);
  EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Page size: +595 x 842 pts"))));
  const ToolRun text = RunTool("pdftotext", {"-raw", ToQ(pdf), "-"});
  EXPECT_TRUE(text.out.contains(QStringLiteral("Pag. 2"))) << text.out.toStdString();
  EXPECT_FALSE(text.out.contains(QStringLiteral("Pag. 2/")));
}

TEST_F(TabularPrintUi, PreviewStacksItsPagesInThePreviewPicture) {
  TTabularDialog d = FixtureDialog(150);
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Preview));
  const TPrintPreviewPicture& picture = PrintPreviewBitmap();
  ASSERT_GE(picture.PageCount(), 2);
  // Worked example with a screen width of 1024: width is round(942.08) = 942. The picture is
  // round(960.84) = 961 wide. A page is round(1.02 × round(942 × 297 / 210)) = round(1.02 × 1332)
  // = 1359 high.
  const int width = static_cast<int>(std::nearbyint(GetScreenWidthMax1024() * 0.92));
  EXPECT_EQ(picture.Width(), static_cast<int>(std::nearbyint(1.02 * width)));
  EXPECT_EQ(picture.PageHeight(), static_cast<int>(std::nearbyint(1.02 * std::nearbyint(width * 297.0 / 210))));
  for (int p = 0; p < picture.PageCount(); ++p) EXPECT_TRUE(HasInk(picture.Page(p))) << p;
  EXPECT_EQ(picture.Page(0).dotsPerMeterX(), 3780);  // 96 dpi

  // A later preview of a short table starts the picture afresh.
  TTabularDialog shortTable = FixtureDialog();
  ASSERT_TRUE(RunTabularPrint(shortTable, TTabularAction::Preview));
  EXPECT_EQ(PrintPreviewBitmap().PageCount(), 1);
}

// ---- The dialog

// The caption beside a box: the label whose buddy it is.
std::string CaptionOf(const QWidget& form, const char* box) {
  // Returns a marker instead of failing when the box or its label is missing, so the mismatch
  // message names what was absent.
  const auto* w = form.findChild<QWidget*>(box);
  if (!w) return "<no box>";
  for (const QLabel* l : form.findChildren<QLabel*>())
    if (l->buddy() == w) return l->text().toStdString();
  return "<no caption>";
}

TEST_F(TabularPrintUi, EveryBoxCarriesItsOwnCaption) {
  TTabularDialog d = FixtureDialog();
  d.LogoInsert = true;
  TFormAntStGrf form(d);
  form.ShowValues();
  // Pictures are saved only when TALVEM_SCREENSHOTS is set. Page 2 of PageControl1 is grabbed as
  // well.
  if (const char* dir = std::getenv("TALVEM_SCREENSHOTS")) {
    form.show();
    test::PumpEvents();
    form.grab().save(QString::fromUtf8(dir) + "/TFormAntStGrf_Parametri.png");
    form.PageControl1->setCurrentIndex(2);
    test::PumpEvents();
    form.grab().save(QString::fromUtf8(dir) + "/TFormAntStGrf_Intestazione.png");
  }
  struct Caption {
    const char* box;
    const char* text;
  };
  const Caption expected[] = {
      {"SpinEdit_MSx", "Margine Sx"},
      {"SpinEdit_MDx", "Margine Dx"},
      {"SpinEdit_MSu", "Margine Superiore"},
      {"SpinEdit_MGiu", "Margine Inferiore"},
      {"SpinEdit_Copie", "N. copie"},
      {"SpinEdit_Blocchi", "Spazio fra i blocchi"},
      {"Panel6", "Colore delle linee"},
      {"SpinEdit_Font", "Aumento / Riduzione caratteri in stampa"},
      {"ComboBox_Interl", "Interlinea"},
      {"TrackBar1", "Ingrandimento anteprima"},
      {"SpinEdit_MaxCar", "Max car. colonna"},
      {"SpinEdit_ColTot", "sulla colonna"},
      {"SpinEdit_X1", "da X1"},
      {"SpinEdit_X2", "a X2 (=0 auto)"},
      {"SpinEdit_Y1", "da Y1"},
      {"SpinEdit_Y2", "a Y2 (=0 auto)"},
  };
  for (const Caption& c : expected) EXPECT_EQ(CaptionOf(form, c.box), c.text) << c.box;
}

TEST_F(TabularPrintUi, LogoCaptionsGoWithTheLogoBoxesAndTheSwatchShowsTheLineColour) {
  TTabularDialog d = FixtureDialog();
  d.LogoInsert = false;
  // The swatch's style sheet must read #ff0000 for this value, so the low byte is the red part.
  d.LineColour = 0x0000FF;  // red
  TFormAntStGrf form(d);
  form.ShowValues();
  auto* caption = form.findChild<QLabel*>("Label_SpinEdit_X2");
  ASSERT_NE(caption, nullptr);
  // With LogoInsert off, the logo captions start hidden; checking the logo box shows them.
  EXPECT_TRUE(caption->isHidden());
  form.CheckBox_Logo->click();
  EXPECT_FALSE(caption->isHidden());
  EXPECT_TRUE(form.Panel6->styleSheet().contains(QStringLiteral("#ff0000"))) << form.Panel6->styleSheet().toStdString();
}

// A copy is a printer job of its own: the count stays between 1 and the most
// any run needs, whatever the settings file or the user gave.
TEST_F(TabularPrintUi, CopiesStayWithinTheirRange) {
  struct Case {
    int given;
    int shown;
  };
  // Each case gives a stored count and the count the spin box must show and ReadValues must write
  // back. Zero and negatives become 1; anything above kTabularMaxCopies becomes kTabularMaxCopies.
  for (const Case c : {Case{2, 2}, Case{0, 1}, Case{-5, 1}, Case{kTabularMaxCopies, kTabularMaxCopies},
                       Case{kTabularMaxCopies + 1, kTabularMaxCopies}, Case{2000000000, kTabularMaxCopies}}) {
    TTabularDialog d = FixtureDialog();
    d.Copies = c.given;
    TFormAntStGrf form(d);
    form.ShowValues();
    EXPECT_EQ(form.SpinEdit_Copie->value(), c.shown) << c.given;
    form.ReadValues();
    EXPECT_EQ(d.Copies, c.shown) << c.given;
  }
  TTabularDialog d = FixtureDialog();
  TFormAntStGrf form(d);
  form.ShowValues();
  // The spin box itself caps a typed value, not only ShowValues.
  form.SpinEdit_Copie->setValue(100000);
  EXPECT_EQ(form.SpinEdit_Copie->value(), kTabularMaxCopies);
}

}  // namespace
}  // namespace talvem
