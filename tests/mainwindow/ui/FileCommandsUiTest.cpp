/*
 * Checks that "save order as" asks for the file name through the shared file-choice dialog. A
 * scripted QFileDialog records its caption and starting folder, types a .txt name and accepts. The
 * test then expects the order written in the archive folder under the .ord extension, with the
 * modified flag cleared.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <string>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/ui/Tg_pgm_Files.h"
#include "platform/base/FileSystem.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

TEST(FileCommandsUi, TheCommandsAskThroughTheSharedFileChoice) {
  test::TempFolder tmp;
  gFolders.DataFolder = tmp.Path();
  gFolders.ArchiveFolder = ".Archivi";
  fs::CreateDirectory(tmp.File("Archivi"));
  gGlobal.UseWindowsFileDialogs = true;
  SetGridColumnLayout();
  SetPanelWords();
  gMainGrids.StringGrid_ord.SetSize(gColumns.OrdColCount, 5);
  gMainGrids.StringGrid_ord.SetRowTexts(1, {"1", "Anta", "ROVERE", "2", "700", "400"});
  // Set beforehand so the last check shows that the save itself clears it.
  gCurrentFiles.OrderModified = true;

  InstallFileChoiceDialog();
  QString title, directory;
  test::OnNextDialog([&](QDialog& d) {
    auto* fd = qobject_cast<QFileDialog*>(&d);
    ASSERT_NE(fd, nullptr);
    title = fd->windowTitle();
    directory = fd->directory().absolutePath();
    // The typed .txt extension is not kept: the order is expected under cucina.ord.
    fd->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(tmp.File("Archivi/cucina.txt")));
    d.accept();
  });
  EXPECT_TRUE(SaveOrderFileAs());
  EXPECT_EQ(title, QString("Salva Commessa di Lavorazione"));
  EXPECT_EQ(directory + "/", QString::fromStdString(tmp.File("Archivi/")));
  EXPECT_EQ(gCurrentFiles.OrderFileName, tmp.File("Archivi/cucina.ord"));
  EXPECT_TRUE(fs::FileExists(tmp.File("Archivi/cucina.ord")));
  EXPECT_FALSE(gCurrentFiles.OrderModified);
}

}  // namespace
}  // namespace talvem
