#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

#include "core/TgGlobal_Params.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "printing/TgCode128.h"
#include "printing/TgGrafic.h"
#include "printing/ui/TgGraficUi.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using test::RunTool;
using test::ToolRun;

bool OnPath(const char* program) { return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty(); }

class PlanTargets : public ::testing::Test {
 protected:
  void SetUp() override { InstallQtDrawTargets(); }
  void TearDown() override {
    ResetAllUnits();  // frees the bitmap and the PDF document while Qt is up
    SetDrawTargets(nullptr);
  }
  test::TempFolder tmp_;
};

// Page sizes in points that pdfinfo reports, one pair per page.
std::vector<std::pair<double, double>> PageSizes(const std::string& pdf) {
  const ToolRun r = RunTool("pdfinfo", {"-f", "1", "-l", "99", ToQ(pdf)});
  std::vector<std::pair<double, double>> sizes;
  static const QRegularExpression re(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"));
  for (auto it = re.globalMatch(r.out); it.hasNext();) {
    const auto m = it.next();
    sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
  }
  return sizes;
}

TEST_F(PlanTargets, PdfOfTwoPagesTheSecondLandscapeHoldsItsTexts) {
  SetPlanTarget(false, true);
  CreatePlanPdfDoc();
  ResetPlanFontCache();
  DrawPlanText("Piano di taglio 1", 0, "Arial", 0, 12, 1, 60, 100, 400);
  FillPlanRect(4, false, 100, 200, 600, 500, clSilver);
  AddPlanPdfPage(true);
  ResetPlanFontCache();
  // Beyond the width of a portrait page: only a landscape page shows it.
  DrawPlanText("Citt\xE0 orizzontale", 0, "Arial", 0, 12, 0, 900, 100, 200);
  const std::string pdf = tmp_.File("Piani.pdf");
  ASSERT_TRUE(SavePlanPdfDoc(pdf));

  const ToolRun info = RunTool("pdfinfo", {ToQ(pdf)});
  ASSERT_TRUE(info.started) << "pdfinfo missing";
  EXPECT_EQ(info.exitCode, 0);
  EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Pages: +2\\n")))) << info.out.toStdString();
  const auto sizes = PageSizes(pdf);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0], (std::pair<double, double>{595, 842}));  // A4 in whole points, no margins
  EXPECT_EQ(sizes[1], (std::pair<double, double>{842, 595}));

  const ToolRun text = RunTool("pdftotext", {"-raw", ToQ(pdf), "-"});
  ASSERT_EQ(text.exitCode, 0);
  EXPECT_TRUE(text.out.contains(QStringLiteral("Piano di taglio 1"))) << text.out.toStdString();
  EXPECT_TRUE(text.out.contains(QString::fromUtf8("Città orizzontale"))) << text.out.toStdString();
  EXPECT_LT(text.out.indexOf(QStringLiteral("Piano di taglio 1")), text.out.indexOf(QStringLiteral("orizzontale")));
}

TEST_F(PlanTargets, OneDeviceUnitOfThePdfIsOneOverTheScaleFactorOfAPoint) {
  gGlobal.PdfScaleFactor = 2;
  SetPlanTarget(false, true);
  CreatePlanPdfDoc();
  ResetPlanFontCache();
  // Written from x = 400 + 2 units: 201 points from the left; 10 points high at 20 points less 2.
  DrawPlanText("MMMM", 0, "Arial", 0, 20, 0, 400, 800, 600);
  const std::string pdf = tmp_.File("Scala.pdf");
  ASSERT_TRUE(SavePlanPdfDoc(pdf));
  const ToolRun r = RunTool("pdftotext", {"-bbox", ToQ(pdf), "-"});
  ASSERT_EQ(r.exitCode, 0);
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">MMMM"));
  const auto m = word.match(r.out);
  ASSERT_TRUE(m.hasMatch()) << r.out.toStdString();
  EXPECT_NEAR(m.captured(1).toDouble(), 201, 2);
  // The line's middle at 800 units, 400 points down.
  EXPECT_NEAR((m.captured(2).toDouble() + m.captured(4).toDouble()) / 2, 400, 4);
}

TEST_F(PlanTargets, ADocumentNotSavedOrFailingToSaveLeavesNoFile) {
  SetPlanTarget(false, true);
  CreatePlanPdfDoc();
  DrawPlanText("Annullato", 0, "Arial", 0, 12, 0, 60, 100, 400);
  AddPlanPdfPage(false);
  FreePlanPdfDoc();
  EXPECT_TRUE(fs::ListFiles(tmp_.Path()).empty());

  CreatePlanPdfDoc();
  DrawPlanText("Fallito", 0, "Arial", 0, 12, 0, 60, 100, 400);
  EXPECT_FALSE(SavePlanPdfDoc(tmp_.File("manca/Piani.pdf")));
  FreePlanPdfDoc();
  EXPECT_TRUE(fs::ListFiles(tmp_.Path()).empty());
  EXPECT_TRUE(fs::ListFolders(tmp_.Path()).empty());

  // A save whose write failed may be tried again, under another name (a
  // name taken meanwhile): the whole document there. Written once, it is
  // saved no more.
  CreatePlanPdfDoc();
  DrawPlanText("Riprovato", 0, "Arial", 0, 12, 0, 60, 100, 400);
  EXPECT_FALSE(SavePlanPdfDoc(tmp_.File("manca/Piani.pdf")));
  EXPECT_TRUE(SavePlanPdfDoc(tmp_.File("Piani.pdf")));
  EXPECT_FALSE(SavePlanPdfDoc(tmp_.File("Ancora.pdf")));  // a document is saved once only
  FreePlanPdfDoc();
  EXPECT_EQ(fs::ListFiles(tmp_.Path()), std::vector<std::string>{"Piani.pdf"});
  EXPECT_TRUE(fs::ListFolders(tmp_.Path()).empty());
  const ToolRun text = RunTool("pdftotext", {ToQ(tmp_.File("Piani.pdf")), "-"});
  if (!text.started) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(text.out.contains(QStringLiteral("Riprovato"))) << text.out.toStdString();
}

TEST_F(PlanTargets, PagesNeverDrawnOnStayInTheDocumentAsBlankPages) {
  SetPlanTarget(false, true);
  CreatePlanPdfDoc();
  AddPlanPdfPage(true);
  AddPlanPdfPage(false);
  DrawPlanText("Terza", 0, "Arial", 0, 12, 0, 60, 100, 400);
  gGrafic.PlanPdfDoc->Page(0)->GetCanvas().TextOut(60, 200, "Fuori");  // a page already passed
  const std::string pdf = tmp_.File("Tre.pdf");
  ASSERT_TRUE(SavePlanPdfDoc(pdf));
  const auto sizes = PageSizes(pdf);
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_GT(sizes[1].first, sizes[1].second);
  EXPECT_LT(sizes[2].first, sizes[2].second);
  const ToolRun text = RunTool("pdftotext", {"-raw", ToQ(pdf), "-"});
  EXPECT_TRUE(text.out.contains(QStringLiteral("Terza")));
  EXPECT_FALSE(text.out.contains(QStringLiteral("Fuori")));
}

TEST_F(PlanTargets, PreviewBitmapIsAWhite96DpiImageOfThePlan) {
  SetPlanTarget(true, false);
  CreatePlanBitmap(200, 100);
  SetPlanPenColour(clRed);
  FillPlanRect(0, false, 10, 10, 60, 40, clRed);
  DrawPlanText("Pannello", 0, "Arial", 0, 8, 0, 100, 60, 90);
  const QImage img = PlanBitmapImage();
  ASSERT_EQ(img.size(), QSize(200, 100));
  EXPECT_EQ(img.dotsPerMeterX(), 3780);
  EXPECT_EQ(img.pixelColor(30, 20), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(5, 5), QColor(255, 255, 255));
  EXPECT_EQ(img.pixelColor(190, 95), QColor(255, 255, 255));
  bool dark = false;  // some of the text's pixels
  for (int x = 100; x < 190 && !dark; ++x)
    for (int y = 52; y < 68 && !dark; ++y) dark = img.pixelColor(x, y).lightness() < 128;
  EXPECT_TRUE(dark);

  // Drawing goes on after the picture was taken.
  FillPlanRect(0, false, 100, 10, 150, 40, clBlue);
  EXPECT_EQ(PlanBitmapImage().pixelColor(120, 20), QColor(0, 0, 255));
  gGrafic.PlanBitmap.reset();
  EXPECT_TRUE(PlanBitmapImage().isNull());
}

TEST_F(PlanTargets, TurnedTextReadsUpwardsInsideItsBox) {
  SetPlanTarget(true, false);
  CreatePlanBitmap(100, 200);
  SetPlanFontSize(10);
  bool placed = false;
  FitTextInBox("WWWWWW", placed, 1, 1, 20, 20, 80, 180);
  ASSERT_TRUE(placed);
  const QImage img = PlanBitmapImage();
  int minX = 100, maxX = -1, minY = 200, maxY = -1;
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y < 200; ++y)
      if (img.pixelColor(x, y).lightness() < 128) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  ASSERT_GE(maxX, 0);
  EXPECT_GT(maxY - minY, 2 * (maxX - minX));  // taller than wide
  EXPECT_GE(minX, 20);
  EXPECT_LE(maxX, 80);
  EXPECT_GE(minY, 20);
  EXPECT_LE(maxY, 180);
}

// The plan barcode drawn on a preview bitmap, read back by a barcode reader.
class Code128Decode : public PlanTargets {
 protected:
  std::string Decode(const std::string& text, double reduction) {
    SetPlanTarget(true, false);
    CreatePlanBitmap(1400, 160);
    SetPlanPenColour(0);
    // 0.6 mm modules at 5 units per mm: 3 units each; 10 mm of quiet zone.
    DrawCode128(text, 0, 20, 10, 0, 20, 0.6, reduction, 5, 5);
    const std::string png = tmp_.File("code.png");
    EXPECT_TRUE(PlanBitmapImage().save(ToQ(png), "PNG"));
    const ToolRun r = RunTool("zbarimg", {"--raw", "-q", "-Sdisable", "-Scode128.enable", ToQ(png)});
    return FromQ(r.out.trimmed());
  }
};

TEST_F(Code128Decode, ReaderDecodesTheSymbol) {
  if (!OnPath("zbarimg")) GTEST_SKIP() << "zbarimg not on the PATH";
  std::vector<std::string> texts = {"ABC",
                                    "Pan-1",
                                    "R 2500x1250",
                                    "!\"#$%&'()*+,-./0123456789:;<=>?@",
                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`",
                                    "abcdefghijklmnopqrstuvwxyz{|}~"};
  // Two-character texts whose check values are 95 to 101, patterns no data character uses.
  for (int check = 95; check <= 101; ++check) {
    bool found = false;
    for (int a = 33; a < 127 && !found; ++a)
      for (int b = 33; b < 127 && !found; ++b)
        if ((206 + (a - 32) * 2 + (b - 32) * 3) % 103 == check) {
          texts.push_back(std::string{static_cast<char>(a), static_cast<char>(b)});
          found = true;
        }
  }
  for (const auto& t : texts) EXPECT_EQ(Decode(t, 0), t);
  // An accented letter goes as FNC4 and the letter less 128: the symbol
  // decodes, though zbar drops the FNC4 and gives "`" for "\xE0" where a
  // reader that keeps it gives the letter (UTF-8 from zbarimg).
  const std::string accented = Decode("Citt\xE0", 15);
  EXPECT_TRUE(accented == "Citt`" || accented == "Citt\xC3\xA0") << accented;
}

TEST_F(PlanTargets, PrinterJobOfTwoLandscapePages) {
  QPrinter qprinter(QPrinter::HighResolution);
  qprinter.setOutputFormat(QPrinter::PdfFormat);
  const std::string pdf = tmp_.File("Stampa.pdf");
  qprinter.setOutputFileName(ToQ(pdf));
  QtPrinterDevice printer(qprinter);
  printer.SetLandscape(true);
  EXPECT_TRUE(printer.Landscape());
  EXPECT_EQ(printer.GetCanvas(), nullptr);
  ASSERT_TRUE(printer.BeginDoc("Stampa Piano di Taglio"));
  EXPECT_GT(printer.PageWidth(), printer.PageHeight());
  ASSERT_NE(printer.GetCanvas(), nullptr);
  printer.GetCanvas()->Font.Size = 12;
  printer.GetCanvas()->TextOut(600, 600, "Prima pagina");
  printer.GetCanvas()->Pen.Width = 7;
  ASSERT_TRUE(printer.NewPage());
  EXPECT_EQ(printer.GetCanvas()->Pen.Width, 1);  // a new page starts from the defaults
  printer.GetCanvas()->TextOut(600, 600, "Seconda pagina");
  printer.SetLandscape(false);  // not while printing
  ASSERT_TRUE(printer.EndDoc());
  EXPECT_FALSE(printer.Printing());
  EXPECT_TRUE(printer.Landscape());

  const auto sizes = PageSizes(pdf);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_GT(sizes[1].first, sizes[1].second);
  const ToolRun text = RunTool("pdftotext", {"-raw", ToQ(pdf), "-"});
  EXPECT_TRUE(text.out.contains(QStringLiteral("Prima pagina")));
  EXPECT_TRUE(text.out.contains(QStringLiteral("Seconda pagina")));
}

TEST_F(PlanTargets, PlanLayerDrawsOnTheProgramPrinter) {
  QPrinter& qprinter = ProgramPrinter().Printer();
  qprinter.setOutputFormat(QPrinter::PdfFormat);
  const std::string pdf = tmp_.File("Programma.pdf");
  qprinter.setOutputFileName(ToQ(pdf));
  SetPlanTarget(false, false);
  ASSERT_TRUE(PlanPrinter().BeginDoc("Stampa Piano di Taglio"));
  EXPECT_EQ(PlanTargetWidth(), ProgramPrinter().PageWidth());
  DrawPlanText("Sulla stampante", 0, "Arial", 0, 12, 0, 300, 300, 3000);
  ASSERT_TRUE(PlanPrinter().EndDoc());
  const ToolRun text = RunTool("pdftotext", {"-raw", ToQ(pdf), "-"});
  EXPECT_TRUE(text.out.contains(QStringLiteral("Sulla stampante")));

  qprinter.setOutputFileName(ToQ(tmp_.File("Annullata.pdf")));
  ASSERT_TRUE(PlanPrinter().BeginDoc("Annullata"));
  PlanPrinter().Abort();
  EXPECT_FALSE(PlanPrinter().Printing());
  EXPECT_EQ(PlanCanvas(), nullptr);
  qprinter.setOutputFileName(QString());
}

// A job printed to a file goes through a temporary file beside it: an
// abandoned job leaves an older file of the name as it was and no other file,
// an ended one replaces it.
TEST_F(PlanTargets, AJobPrintedToAFileReplacesItOnlyWhenEnded) {
  QPrinter qprinter(QPrinter::HighResolution);
  qprinter.setOutputFormat(QPrinter::PdfFormat);
  const std::string pdf = tmp_.File("Etichette.pdf");
  test::WriteBytes(pdf, "%PDF-1.4 vecchio");
  qprinter.setOutputFileName(ToQ(pdf));
  QtPrinterDevice printer(qprinter);
  ASSERT_TRUE(printer.BeginDoc("Stampa Etichetta"));
  printer.GetCanvas()->TextOut(600, 600, "Prima pagina");
  ASSERT_TRUE(printer.NewPage());
  printer.Abort();
  EXPECT_EQ(test::ReadBytes(pdf), "%PDF-1.4 vecchio");
  EXPECT_EQ(fs::ListFiles(tmp_.Path()), std::vector<std::string>{"Etichette.pdf"});
  EXPECT_EQ(FromQ(qprinter.outputFileName()), pdf) << "the printer keeps the name the user gave";

  ASSERT_TRUE(printer.BeginDoc("Stampa Etichetta"));
  printer.GetCanvas()->TextOut(600, 600, "Intera");
  ASSERT_TRUE(printer.EndDoc());
  EXPECT_EQ(fs::ListFiles(tmp_.Path()), std::vector<std::string>{"Etichette.pdf"});
  EXPECT_EQ(FromQ(qprinter.outputFileName()), pdf);
  const ToolRun text = RunTool("pdftotext", {"-raw", ToQ(pdf), "-"});
  EXPECT_TRUE(text.out.contains(QStringLiteral("Intera"))) << text.out.toStdString();
}

// A job to a file that cannot be written fails and says which file and why:
// a folder that is not there refuses the job at once; a disk that fills up
// (here a limit on the size of the files the process writes) fails it on a
// later page or at its end. The older file of the name stays as it was.
TEST_F(PlanTargets, AJobToAFileThatCannotBeWrittenSaysWhichAndWhy) {
  QPrinter qprinter(QPrinter::HighResolution);
  qprinter.setOutputFormat(QPrinter::PdfFormat);
  const std::string missing = tmp_.File("manca") + "/Piani.pdf";
  qprinter.setOutputFileName(ToQ(missing));
  QtPrinterDevice printer(qprinter);
  EXPECT_FALSE(printer.BeginDoc("Stampa Piano di Taglio"));
  EXPECT_EQ(printer.Failure(), missing + " (" + std::strerror(ENOENT) + ")");

  const std::string pdf = tmp_.File("Piani.pdf");
  test::WriteBytes(pdf, "%PDF-1.4 vecchio");
  qprinter.setOutputFileName(ToQ(pdf));
  ASSERT_TRUE(printer.BeginDoc("Stampa Piano di Taglio"));
  EXPECT_EQ(printer.Failure(), "") << "a new job forgets the failure of the last one";
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 8000;
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool ended = true;
  for (int page = 0; page < 5 && ended; ++page) {
    for (int line = 0; line < 20; ++line)
      printer.GetCanvas()->TextOut(100, 100 + line * 100, "Piano di taglio " + std::to_string(page * 100 + line));
    ended = page < 4 ? printer.NewPage() : printer.EndDoc();
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(ended);
  if (printer.Printing()) printer.Abort();
  EXPECT_EQ(printer.Failure(), pdf + " (" + std::strerror(EFBIG) + ")");
  EXPECT_EQ(test::ReadBytes(pdf), "%PDF-1.4 vecchio");
  EXPECT_EQ(fs::ListFiles(tmp_.Path()), std::vector<std::string>{"Piani.pdf"});
}

// A picture drawn again (the copies of a label) is held once by the PDF; a
// picture that differs is held as its own.
TEST_F(PlanTargets, APictureDrawnAgainIsHeldOnceByThePdf) {
  const auto square = [](std::uint32_t colour) {
    Bitmap b;
    b.Width = b.Height = 40;
    b.Pixels.assign(1600, colour);
    return b;
  };
  std::unique_ptr<PdfDocument> doc = CurrentDrawTargets().NewPdfDocument(1.332);
  Canvas& page = doc->AddPage()->GetCanvas();
  page.DrawBitmap(TRect{10, 10, 50, 50}, square(0xFF000000));
  page.DrawBitmap(TRect{60, 10, 100, 50}, square(0xFF000000));
  page.DrawBitmap(TRect{110, 10, 150, 50}, square(0xFFFF0000));
  Canvas& second = doc->AddPage()->GetCanvas();
  second.DrawBitmap(TRect{10, 10, 50, 50}, square(0xFFFF0000));
  const std::string pdf = tmp_.File("Immagini.pdf");
  ASSERT_TRUE(doc->SaveToFile(pdf));
  const ToolRun list = RunTool("pdfimages", {"-list", ToQ(pdf)});
  if (!list.started) GTEST_SKIP() << "pdfimages is not installed";
  // Page, number, type, ..., object number: the objects the four drawings use.
  QStringList objects;
  for (const QString& line : list.out.split('\n').mid(2)) {
    const QStringList f = line.simplified().split(' ');
    if (f.size() > 10) objects << f[10];
  }
  ASSERT_EQ(objects.size(), 4) << list.out.toStdString();
  EXPECT_EQ(objects[0], objects[1]);
  EXPECT_NE(objects[1], objects[2]);
  EXPECT_EQ(objects[2], objects[3]);
}

TEST_F(PlanTargets, PrintDialogAnswersWhetherTheUserConfirmed) {
  test::OnNextDialog([](QDialog& d) { d.reject(); });
  EXPECT_FALSE(ChoosePrinter(nullptr));
  test::OnNextDialog([](QDialog& d) { d.done(QDialog::Accepted); });
  EXPECT_TRUE(ChoosePrinter(nullptr));
}

}  // namespace
}  // namespace talvem
