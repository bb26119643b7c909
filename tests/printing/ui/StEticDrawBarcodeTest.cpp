#include <gtest/gtest.h>

#include <QImage>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "core/TgLibrer_Folders.h"
#include "core/ui/TgComuni_Qt.h"
#include "core/ui/TgPrintPreview.h"
#include "platform/qt/QtText.h"
#include "printing/TgStEtic.h"
#include "printing/ui/TgAStGrfUi.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using test::RunTool;

bool OnPath(const char* program) { return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty(); }

// Labels drawn into the program's preview picture and read back by a barcode
// reader: one label of the row "036000291452" / "A12" on a sheet without guides.
class LabelPreviewBarcodes : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallImageReader();
    gFolders.ArchiveFolder = tmp_.Path();
    gFolders.TmpFolder = tmp_.Path();
    GridData source(8, 2);
    source.SetRowTexts(0, {"Codice", "Riferimento", "Materiale", "N.pz", "Largh.", "Alt.", "Pannello", "Note"});
    source.SetRowTexts(1, {"7", "036000291452", "MDF", "1", "100", "50", "1", ""});
    FillLabelDataGrid(source);
    TLabelLayout& t = gStEtic.Layout;
    t.LabelColumns = 1;
    t.LabelRows = 1;
    t.LabelWidth = 200;
    t.LabelHeight = 280;
    gStEtic.Options.ShowLabelCuts = false;
    gStEtic.Options.ShowPageSize = false;
    gStEtic.Preview = &pages_;
  }
  void TearDown() override {
    pages_.Finish();
    SetImageReader(nullptr);
    ResetPrintPreviewBitmap();
  }

  // zbarimg's "TYPE:data" lines for the preview page.
  QString Scan() {
    const QString png = ToQ(tmp_.File("anteprima.png"));
    EXPECT_TRUE(PrintPreviewBitmap().Page(0).save(png, "PNG"));
    return RunTool("zbarimg", {"-q", png}).out;
  }

  test::TempFolder tmp_;
  PrintPreviewPages pages_;
};

TEST_F(LabelPreviewBarcodes, SlotCode128AndTheEan13OfATwelveDigitReference) {
  if (!OnPath("zbarimg")) GTEST_SKIP() << "zbarimg not on the PATH";
  TLabelLayout& t = gStEtic.Layout;
  t.BarcodeOn = true;
  t.LabelModule = 1;
  t.BarcodeBoxX = 15;
  t.BarcodeBoxY = 5;
  t.BarcodeBoxHeight = 30;
  t.ConstantSlots[0] = {"Arial", 20, 0, 10, 0, 150, 120, 0, 20, 60, 20, 1, false, false, "", ""};
  t.ConstantTexts[0] = "A1";
  ASSERT_TRUE(PrintLabels(true));
  ASSERT_FALSE(PrintPreviewBitmap().Empty());
  const QString found = Scan();
  EXPECT_TRUE(found.contains(QStringLiteral("CODE-128:A1"))) << found.toStdString();
  EXPECT_TRUE(found.contains(QStringLiteral("EAN-13:0036000291452"))) << found.toStdString();
}

TEST_F(LabelPreviewBarcodes, QrCodeOfTheGeneratorFromAPlaceholderFormula) {
  if (!OnPath("zbarimg") || !LabelGeneratorPresent()) GTEST_SKIP() << "zbarimg or zint not on the PATH";
  TLabelLayout& t = gStEtic.Layout;
  t.BarcodeOn = true;
  t.BarcodeOther = true;
  t.BarcodeKind = 0;
  t.BarcodeFromFormula = true;
  t.BarcodeFormula = "[CP3]";
  t.BarcodeBoxX = 20;
  t.BarcodeBoxY = 20;
  t.BarcodeBoxHeight = 40;
  ASSERT_TRUE(PrintLabels(true));
  const QString found = Scan();
  EXPECT_TRUE(found.contains(QStringLiteral("QR-Code:036000291452"))) << found.toStdString();
  EXPECT_EQ(gStEtic.LastBarcodeValue, "036000291452");
}

}  // namespace
}  // namespace talvem
