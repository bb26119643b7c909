/*
 * Checks the online update command and the distributor logo. OpenOnlineUpdatePage must only open
 * the updates page in the shell, in both editions, with no message shown, confirmations left on
 * and nothing written to the temporary folder. LoadDistributorLogo must fill the label only when
 * ImgDistrib.png decodes as a picture.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <string>

#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "mainwindow/Tg_pgm_Update.h"
#include "mainwindow/ui/Tg_pgm_Update.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/Shell.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class OnlineUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::CreateDirectories(home_.File("Dati/Archivi"));
    SetupWorkFolders();
    // The scripted message list starts empty, so the later emptiness checks show that the code
    // under test showed nothing itself.
    ASSERT_TRUE(ui::Scripted().shown.empty());
  }
  test::ScopedHome home_;
};

TEST_F(OnlineUpdate, OpensTheUpdatesPageAndNothingElse) {
  for (const bool store : {false, true}) {
    // The second pass writes VersStore.txt and clears gComuni, and the assertion confirms that
    // IsStoreEdition then follows the file.
    if (store) test::WriteBytes(gFolders.AltriFolder + "VersStore.txt", "");
    gComuni = {};
    ASSERT_EQ(IsStoreEdition(), store);
    shell::OpenDocument(home_.Path());  // something else opened last
    ASSERT_NE(shell::LastOpened(), kUpdatesPageUrl);

    EXPECT_TRUE(OpenOnlineUpdatePage());
    EXPECT_EQ(shell::LastOpened(), kUpdatesPageUrl) << store;
    EXPECT_EQ(shell::LastOpened().rfind("https://", 0), 0u);
    // Nothing is asked, the program keeps running and no updater is prepared.
    EXPECT_TRUE(ui::Scripted().shown.empty());
    EXPECT_FALSE(gMessages.ConfirmationsOff);
    EXPECT_TRUE(fs::ListFiles(gFolders.TmpFolder).empty());
  }
}

TEST_F(OnlineUpdate, TheDistributorLogoIsShownWhenItIsAPicture) {
  QLabel image3;
  EXPECT_FALSE(LoadDistributorLogo(image3));
  EXPECT_TRUE(image3.pixmap().isNull());

  // Bytes that do not decode leave the label empty, just as a missing file does.
  test::WriteBytes(home_.File("ImgDistrib.png"), "not a picture");
  EXPECT_FALSE(LoadDistributorLogo(image3));
  EXPECT_TRUE(image3.pixmap().isNull());

  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  ASSERT_TRUE(logo.save(QString::fromStdString(home_.File("ImgDistrib.png")), "PNG"));
  EXPECT_TRUE(LoadDistributorLogo(image3));
  EXPECT_EQ(image3.pixmap().size(), QSize(40, 20));
}

}  // namespace
}  // namespace talvem
