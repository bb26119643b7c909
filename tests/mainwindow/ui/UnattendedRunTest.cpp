// "talvem AUTOIMPORT" with the unattended optimisation and the close after the
// run: the program as it starts, with every output of a run switched on, in
// both modes. Nobody is in front of the screen, so no message box, question or
// window may wait for an answer; what the run would show is in the error log.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtUi.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

struct Job {
  const char* name;
  const char* mode;  // line 2 of AutoImport.dat
  const char* stock;
  const char* order;
};

class UnattendedRun : public ::testing::TestWithParam<Job> {
 protected:
  void SetUp() override {
    for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export", "Sega"})
      ASSERT_TRUE(fs::CreateDirectories(home.File(sub)));
    test::WriteBytes(home.File("Lingua.dat"), "1\r\n");
    // The plans are drawn into the PDF as the program draws them.
    InstallQtDrawTargets();
  }
  void TearDown() override {
    form.reset();
    ResetAllUnits();  // frees the PDF document while Qt is up
    SetDrawTargets(nullptr);
  }

  static std::vector<std::string> Files(const std::string& folder) {
    return fs::DirectoryExists(folder) ? fs::ListFiles(folder) : std::vector<std::string>{};
  }

  test::ScopedHome home;
  std::unique_ptr<TForm1> form;
};

TEST_P(UnattendedRun, WritesEveryOutputAndClosesWithoutWaitingForAnyone) {
  const Job& job = GetParam();
  test::WriteBytes(home.File("AutoImport.dat"), test::CrLf({"Talvem", job.mode, "stock.txt", "order.txt"}));
  test::WriteBytes(home.File("stock.txt"), std::string(job.stock) + "\r\n");
  test::WriteBytes(home.File("order.txt"), std::string(job.order) + "\r\n");

  form = CreateMainForm({"AUTOIMPORT"});
  auto& g = gGlinou;
  g.AutoImportOrder = true;
  g.AutoOptimise = true;
  g.AutoCloseAfterRun = true;
  g.ShowAboutAtStart = false;
  g.ExportEveryRun = true;
  g.StockTableUpdate = 3;
  g.SawExportFolder = home.File("Sega");
  gGlobal.AutoPdf = true;
  gGlobal.AutoHistory = true;
  gGlobal.SaveOnExit = true;

  form->show();
  for (int i = 0; i < 1200 && form->isVisible(); ++i) QTest::qWait(50);
  EXPECT_FALSE(form->isVisible()) << "the program did not close by itself";
  EXPECT_EQ(ui::UnhandledModalCount(), 0) << "a window waited for an answer";
  for (const ui::Shown& s : ui::Scripted().shown) ADD_FAILURE() << "shown to nobody: " << s.text;

  // The outputs of the run.
  EXPECT_FALSE(Files(ResolveFolder(gFolders.PdfFolder)).empty()) << "PDF of the plans";
  EXPECT_FALSE(Files(ResolveFolder(gFolders.HistoryFolder)).empty()) << "history copy of the plan";
  EXPECT_FALSE(Files(ResolveFolder(gFolders.ExportFolder)).empty()) << "exports of the results";
  EXPECT_TRUE(fs::FileExists(ResolveArchiveFilePath(SetFileExt("Ultimo", GetCutPlanExt()))));
  if (std::string(job.mode) == "S") {
    // Three bars of one stock row: one file each, the later ones renamed,
    // and the notice of the renaming in the error log.
    const std::vector<std::string> saw = Files(home.File("Sega"));
    EXPECT_EQ(saw.size(), 3u);
    const std::string log = test::ReadBytes(GetErrorLogPath());
    EXPECT_NE(log.find("Barre con lo stesso nome di file"), std::string::npos) << log;
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothModes, UnattendedRun,
    ::testing::Values(Job{"Pannelli", "N", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t30\t0.7\t0.4"},
                      // Two pieces of 2500 a bar of 6000: five pieces need three bars.
                      Job{"Barre", "S", "Barra 6000\tALU\t5\t6", "Asta\tALU\t5\t2.5"}),
    [](const ::testing::TestParamInfo<Job>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvem
