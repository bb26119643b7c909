#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgMessag.h"
#include "mainwindow/PlanOutputFixture.h"
#include "mainwindow/Tg_pgm_Output.h"
#include "mainwindow/Tg_pgm_Tagli.h"
#include "mainwindow/ui/Tg_pgm_Output.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Shell.h"
#include "printing/PlanFixture.h"
#include "printing/PrintingServices.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using test::RunTool;
using test::ToolRun;

// The page count pdfinfo reads; -1 when it does not read the file, -2 when
// pdfinfo is not installed.
int PdfPages(const std::string& pdf) {
  const ToolRun r = RunTool("pdfinfo", {ToQ(pdf)});
  if (!r.started) return -2;
  if (r.exitCode != 0) return -1;
  const auto m = QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(r.out);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The PDF of the plans of a solution written by the Qt devices, with the
// standard dialogs: two plans of PlanFixture.h of the order "Cucina Rossi".
class PlanPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallQtDrawTargets();
    InstallPlanPdfDialogs();
    test::PlanFixture::Prepare();
    gFolders.DataFolder = tmp_.Path();
    gFolders.PdfFolder = ".Archivi\\Pdf";
    ASSERT_TRUE(fs::CreateDirectories(tmp_.File("Archivi/Pdf")));
    gCurrentFiles.OrderFileName = tmp_.File("Cucina Rossi.ord");
    f_.BuildPanelPlan(1);
    f_.BuildPanelPlan(2);
    gOtzVal.ShownPlanKey = 2;
  }
  void TearDown() override {
    ResetAllUnits();  // frees the PDF document while Qt is up
    SetDrawTargets(nullptr);
  }

  test::TempFolder tmp_;
  test::PlanFixture f_;
  test::ScopedTestPlanOutput output_;
};

TEST_F(PlanPdf, AutomaticPdfOfAllPlansGoesToThePdfFolderUnderTheOrderName) {
  gGlobal.AutoPdf = true;
  ExportPlansToPdf(true, false, true, "");
  const std::string pdf = tmp_.File("Archivi/Pdf/Cucina Rossi.pdf");
  EXPECT_EQ(gPrintingServices.LastPdfFile, pdf);
  EXPECT_EQ(fs::ListFiles(tmp_.File("Archivi/Pdf")), std::vector<std::string>{"Cucina Rossi.pdf"});
  const int pages = PdfPages(pdf);
  if (pages == -2) GTEST_SKIP() << "pdfinfo is not installed";
  EXPECT_GE(pages, 2) << "a page for each plan";
  EXPECT_TRUE(ui::Scripted().shown.empty()) << "automatic: nothing asked";
}

// The program's output of all plans stopped at its first update, the first of
// its two plans drawn: an older
// file of the name stays as it was and nothing else is left in the folder.
TEST_F(PlanPdf, AStoppedPdfOfAllPlansLeavesTheOlderFileAsItWas) {
  SetPlanOutput([](bool toPdf, bool toDxf, bool filter) { OutputAllPlansWith(&test::DrawTestPlan, toPdf, toDxf, filter); },
                &test::DrawTestPlan);
  gGlobal.AutoPdf = true;
  const std::string pdf = tmp_.File("Archivi/Pdf/Cucina Rossi.pdf");
  test::WriteBytes(pdf, "%PDF-1.4 vecchio");
  // Each plan drawn on its own, so that the Stop comes before the last one (a
  // Stop with every plan drawn leaves the whole file).
  gSysParams.GroupEqualPlansPrint = false;
  gMessag.StopAtUpdate = 1;
  EXPECT_FALSE(ExportPlansToPdf(true, false, true, ""));
  EXPECT_EQ(test::ReadBytes(pdf), "%PDF-1.4 vecchio");
  EXPECT_EQ(fs::ListFiles(tmp_.File("Archivi/Pdf")), std::vector<std::string>{"Cucina Rossi.pdf"});
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            std::vector<std::string>{"Creazione del PDF interrotta: nessun file scritto"});

  // Not stopped, the same output replaces it.
  ui::Scripted().shown.clear();
  gMessag.StopAtUpdate = 0;
  EXPECT_TRUE(ExportPlansToPdf(true, false, true, ""));
  EXPECT_NE(test::ReadBytes(pdf), "%PDF-1.4 vecchio");
  EXPECT_EQ(fs::ListFiles(tmp_.File("Archivi/Pdf")), std::vector<std::string>{"Cucina Rossi.pdf"});
  if (PdfPages(pdf) == -2) GTEST_SKIP() << "pdfinfo is not installed";
  EXPECT_GE(PdfPages(pdf), 1);
}

// The PDF with the date whose name another run's file has taken while the
// plans were drawn: the document goes whole to the next free name, and the
// other run's file stays as it was.
TEST_F(PlanPdf, ADatedPdfWhoseNameIsTakenMeanwhileGoesWholeToTheNextFreeName) {
  FakeClock clock;
  clock.SetNow({2026, 1, 15, 10, 30, 0, 0});
  SetClock(&clock);
  gGlobal.AutoPdf = true;
  gGlobal.PdfNameWithDate = true;
  std::string picked;
  SetPlanOutput(
      [&picked](bool toPdf, bool toDxf, bool filter) {
        picked = gPrintingServices.LastPdfFile;
        test::WriteBytes(picked, "%PDF-1.4 dell'altra esecuzione");
        test::OutputTestPlans(toPdf, toDxf, filter);
      },
      &test::DrawTestPlan);
  EXPECT_TRUE(ExportPlansToPdf(true, false, true, ""));
  SetClock(nullptr);
  const std::string stamped = "Cucina Rossi_13050 del 15-01-2026 ore 10-30-00";
  EXPECT_EQ(picked, tmp_.File("Archivi/Pdf/" + stamped + ".pdf"));
  const std::string pdf = tmp_.File("Archivi/Pdf/" + stamped + " (2).pdf");
  EXPECT_EQ(gPrintingServices.LastPdfFile, pdf);
  EXPECT_EQ(test::ReadBytes(picked), "%PDF-1.4 dell'altra esecuzione");
  EXPECT_EQ(fs::ListFiles(tmp_.File("Archivi/Pdf")), (std::vector<std::string>{stamped + " (2).pdf", stamped + ".pdf"}));
  EXPECT_TRUE(ui::Scripted().shown.empty()) << "nothing said";
  const int pages = PdfPages(pdf);
  if (pages == -2) GTEST_SKIP() << "pdfinfo is not installed";
  EXPECT_GE(pages, 2) << "the whole document";
}

// The file dialog proposes the order and the title of the plan shown; the
// user takes it, and is offered to open the file.
TEST_F(PlanPdf, PdfOfTheShownPlanTitledWithASlashStaysInThePdfFolder) {
  QString proposed;
  test::OnNextDialog([&proposed](QDialog& d) {
    auto* fd = qobject_cast<QFileDialog*>(&d);
    ASSERT_NE(fd, nullptr);
    auto* edit = fd->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    proposed = edit->text();
    d.accept();
  });
  ui::Scripted().QueueAnswer(ui::kYes);
  ExportPlansToPdf(false, false, false, "7/15");
  EXPECT_EQ(FromQ(proposed), "Cucina Rossi 7-15");
  const std::string pdf = tmp_.File("Archivi/Pdf/Cucina Rossi 7-15.pdf");
  EXPECT_EQ(fs::ListFiles(tmp_.File("Archivi/Pdf")), std::vector<std::string>{"Cucina Rossi 7-15.pdf"});
  EXPECT_EQ(shell::LastOpened(), pdf);
  const int pages = PdfPages(pdf);
  if (pages == -2) GTEST_SKIP() << "pdfinfo is not installed";
  EXPECT_EQ(pages, 1);
}

}  // namespace
}  // namespace talvem
