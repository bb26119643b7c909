#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <cmath>

#include "core/TgLibrer_Folders.h"
#include "core/ui/TgComuni_Qt.h"
#include "core/ui/TgPrintPreview.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "printing/PrintingServices.h"
#include "printing/TgAStGrf.h"
#include "printing/ui/TgAStGrfUi.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using test::RunTool;
using test::ToolRun;

TTabularDialog FixtureDialog(int extraRows = 0) {
  TTabularDialog d;
  d.Grid = GridData(3, 5 + extraRows);
  const std::vector<std::vector<std::string>> rows = {
      {"0", "1", "2"}, {"N.", "Descrizione", "Importo"}, {"1", "Pannello", "1.234,50"}, {"2", "Fianco", "abc"},
      {"3", "Ripiano", ""}};
  for (int r = 0; r < 5; ++r) d.Grid.SetRowTexts(r, rows[static_cast<std::size_t>(r)]);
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

bool HasInk(const QImage& image) {
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

class TabularPrintUi : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallQtDrawTargets();
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = tmp_.Path();
  }
  void TearDown() override {
    ResetAllUnits();
    SetDrawTargets(nullptr);
  }
  test::TempFolder tmp_;
};

TEST_F(TabularPrintUi, LandscapePdfHoldsTitleHeadingsRowsAndTotals) {
  TTabularDialog d = FixtureDialog();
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
  for (const char* word : {"E l e n c o", "Pag. 1", "Descrizione", "Importo", "Pannello", "Fianco", "Ripiano", "Totali",
                           "1.234,5"})
    EXPECT_TRUE(out.contains(QString::fromUtf8(word))) << word << "\n" << out.toStdString();
  EXPECT_FALSE(out.contains(QStringLiteral("Pag. 1/"))) << out.toStdString();
  EXPECT_LT(out.indexOf(QStringLiteral("Descrizione")), out.indexOf(QStringLiteral("Pannello")));
  EXPECT_LT(out.indexOf(QStringLiteral("Ripiano")), out.indexOf(QStringLiteral("Totali")));
}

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

}  // namespace
}  // namespace talvem
