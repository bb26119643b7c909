/*
 * Prints templates through the Qt draw targets into real PDF files and checks them with external
 * tools: pdfinfo for the page count, pdftotext for the words on each page, pdftoppm and zbarimg
 * for the barcodes. PrintDocTemplate, with the second argument false and the last two true, writes
 * to the path set in gPrintingServices.LastPdfFile just before the call. SetUp gives the archive
 * folder a temporary path and sets the client name and reference the header prints; TearDown
 * resets all units and removes the draw targets.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "core/TgLibrer_Folders.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "printing/DocFixture.h"
#include "printing/PrintingServices.h"
#include "printing/TgModPdp.h"
#include "printing/TgModPdp_Render.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using test::RunTool;
using test::ToolRun;

// Documents drawn by the Qt devices and read back by the poppler and zbar tools.
class DocTemplatePdf : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallQtDrawTargets();
    gFolders.ArchiveFolder = tmp_.Path();
    gModPdpRender.DocHeaderValues.DocHdrClientName = "Rossi Srl";
    gModPdpRender.DocHeaderValues.DocHdrReference = "AB1";
  }
  void TearDown() override {
    ResetAllUnits();
    SetDrawTargets(nullptr);
  }
  // pdftotext of one page.
  QString PageText(const std::string& pdf, int page) {
    const QString p = QString::number(page);
    // -f and -l name the same page so only that one is extracted, -raw keeps the text in drawing
    // order, and - sends it to standard output.
    return RunTool("pdftotext", {"-f", p, "-l", p, "-raw", ToQ(pdf), "-"}).out;
  }
  test::TempFolder tmp_;
};

TEST_F(DocTemplatePdf, TwentyFiveRowsMakeThreePagesWithSegueAndPageCount) {
  TDocTemplate t = test::QuoteTemplate();
  // Empties the prefix of data field 35 (index 34) before saving, so that field prints bare; the
  // page-3 check expects a 3 alone on its line.
  t.DataFields[34].Prefisso.clear();
  test::SaveTemplateAs(t, "Offerta");
  test::SetQuoteRows(25);
  const std::string pdf = tmp_.File("Offerta.pdf");
  gPrintingServices.LastPdfFile = pdf;
  ASSERT_TRUE(PrintDocTemplate("Offerta", false, true, true));
  const ToolRun info = RunTool("pdfinfo", {ToQ(pdf)});
  ASSERT_EQ(info.exitCode, 0) << "pdfinfo missing?";
  EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Pages: +3\\b")))) << info.out.toStdString();
  // Pages 1 and 2 must each carry the continuation mark, and every page repeats the header's
  // client name.
  for (int page : {1, 2}) {
    const QString text = PageText(pdf, page);
    EXPECT_TRUE(text.contains(QStringLiteral("* * * SEGUE * * *"))) << page << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Rossi Srl")));
  }
  const QString last = PageText(pdf, 3);
  EXPECT_FALSE(last.contains(QStringLiteral("SEGUE")));
  // The last page has no continuation mark, shows 3 on a line of its own and holds row 25.
  EXPECT_TRUE(last.contains(QRegularExpression(QStringLiteral("(^|\\n)3\\n")))) << last.toStdString();
  EXPECT_TRUE(last.contains(QStringLiteral("Riga 25")));
}

TEST_F(DocTemplatePdf, BarcodesDecode) {
  TDocTemplate t = test::QuoteTemplate();
  // GS1-128 of the reference (data field 7).
  RecParDoc2& ref = t.DataFields[6];
  ref.hCodBar = 15;
  ref.sCodBar = 0.4;
  ref.xCodBar = 20;
  ref.yCodBar = 220;
  t.DetailBarcodeOn = true;
  t.DetailBarcodeDigits = true;
  t.DetailBarcodeX = 120;
  t.DetailBarcodeModule = 0.4;
  t.DetailBarcodeHeight = 25;
  t.DetailPitch = 40;
  t.DetailBottom = 200;
  test::SaveTemplateAs(t, "Codici");
  // Four by four: row 0 stays empty, rows 1 and 2 carry a code in column 0 and a label in column
  // 1, row 3 the total label. The first code has text after a space, yet only its 12 digits are
  // expected in the EAN-13.
  GridData g(4, 4);
  g.SetCell(0, 1, "036000291452 ante");
  g.SetCell(1, 1, "Anta");
  g.SetCell(0, 2, "9638507");
  g.SetCell(1, 2, "Fianco");
  g.SetCell(1, 3, "Totale");
  SetDocumentDetailRows(g);
  const std::string pdf = tmp_.File("Codici.pdf");
  gPrintingServices.LastPdfFile = pdf;
  ASSERT_TRUE(PrintDocTemplate("Codici", false, true, true));
  const QString prefix = ToQ(tmp_.File("codici"));
  // Renders page 1 alone at 200 dpi; pdftoppm adds its own page suffix to the prefix, hence the
  // pattern search for exactly one PNG.
  ASSERT_EQ(RunTool("pdftoppm", {"-r", "200", "-png", "-f", "1", "-l", "1", ToQ(pdf), prefix}).exitCode, 0);
  const QStringList images = QDir(ToQ(tmp_.Path())).entryList({QStringLiteral("codici*.png")});
  ASSERT_EQ(images.size(), 1);
  // Path() is joined to the file name directly, so it ends in a separator.
  const ToolRun scan = RunTool("zbarimg", {"--quiet", ToQ(tmp_.Path()) + images[0]});
  const std::string out = scan.out.toStdString();
  // GS1-128 "AB1" (check value 30), the 12-digit code as the body of an
  // EAN-13 with its computed check digit 2, and the 7-digit code with its
  // computed check digit 4.
  EXPECT_NE(out.find("CODE-128:AB1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("EAN-13:0360002914522"), std::string::npos) << out;
  EXPECT_NE(out.find("EAN-8:96385074"), std::string::npos) << out;
}

TEST_F(DocTemplatePdf, UnwritablePdfIsReported) {
  test::SaveTemplateAs(test::QuoteTemplate(), "Offerta");
  test::SetQuoteRows(2);
  // The folder does not exist, so the PDF cannot be created: the print must return false with one
  // message naming the file.
  gPrintingServices.LastPdfFile = tmp_.File("no/such/folder/x.pdf");
  EXPECT_FALSE(PrintDocTemplate("Offerta", false, true, true));
  const auto shown = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("x.pdf"), std::string::npos);
}

}  // namespace
}  // namespace talvem
