/*
 * Checks two marker files of an installation. A distributor logo in the program folder makes the
 * start go to the help tab and sets both optimisation kinds to 3. A StopAuto.txt in the data
 * folder blocks the unattended start. SetUp creates Dati/Archivi in a temporary home before
 * SetupWorkFolders picks Dati/ as the data folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgOtzVal.h"
#include "mainwindow/Tg_pgm_Update.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// An installation in a temporary program folder with its "Dati" folder.
class InstallationMarkers : public ::testing::Test {
 protected:
  // The asserts check that setting up the work folders showed no window and chose the Dati folder
  // of the temporary home.
  void SetUp() override {
    fs::CreateDirectories(home_.File("Dati/Archivi"));
    SetupWorkFolders();
    ASSERT_TRUE(ui::Scripted().shown.empty());
    ASSERT_EQ(gFolders.DataFolder, home_.File("Dati/"));
  }
  test::ScopedHome home_;
};

TEST_F(InstallationMarkers, ADistributorLogoStartsOnTheHelpTabWithTheAutomaticKind) {
  gSysParams.SelectedOtzKind = 4;
  gOtzVal.RunOtzKind = 1;
  // Only the program folder counts.
  test::WriteBytes(gFolders.DataFolder + "ImgDistrib.png", "png");
  EXPECT_FALSE(HasDistributorLogo());
  // Without a logo the data tab is chosen and both kinds stay at 4 and 1.
  EXPECT_EQ(ApplyDistributorLogo(HasDistributorLogo()), kDataTab);
  EXPECT_EQ(gSysParams.SelectedOtzKind, 4);
  EXPECT_EQ(gOtzVal.RunOtzKind, 1);

  test::WriteBytes(home_.File("imgdistrib.PNG"), "png");  // names are found whatever their case
  EXPECT_TRUE(HasDistributorLogo());
  // With a logo, the help tab is chosen and both kinds become 3.
  EXPECT_EQ(ApplyDistributorLogo(true), kHelpTab);
  EXPECT_EQ(gSysParams.SelectedOtzKind, 3);
  EXPECT_EQ(gOtzVal.RunOtzKind, 3);
}

TEST_F(InstallationMarkers, TheStopMarkerInTheDataFolderStopsTheUnattendedStart) {
  EXPECT_TRUE(AutoRunAllowed());
  test::WriteBytes(home_.File("StopAuto.txt"), "");  // beside the program: not the data folder
  EXPECT_TRUE(AutoRunAllowed());
  test::WriteBytes(gFolders.DataFolder + "StopAuto.txt", "");
  // Only the marker in the data folder blocks the start, and deleting it allows the start again on
  // the next call.
  EXPECT_FALSE(AutoRunAllowed());
  fs::DeleteFile(gFolders.DataFolder + "StopAuto.txt");
  EXPECT_TRUE(AutoRunAllowed()) << "looked for at each start-up step, not remembered";
}

}  // namespace
}  // namespace talvem
