#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <string>

#include "MainFormFixture.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgTabMat.h"
#include "mainwindow/ui/Tg_pgm_Params.h"
#include "platform/base/FileSystem.h"
#include "platform/qt/QtText.h"

namespace talvem {
namespace {

using ParamsCommandsUi = test::MainFormTest;

TEST_F(ParamsCommandsUi, TheWorkFolderCommandReloadsTheMaterialsTableOnlyAfterAChange) {
  TForm1& form = Make(false);
  BindParamsCommands(form);
  ASSERT_TRUE(Enabled("CartelladiLavoro1"));
  gFolders.ArchiveFolder = ".Archivi";
  ASSERT_TRUE(WriteDirLavoro());
  gTabMat.MaterialsTablePath.clear();
  test::OnNextDialog([](QDialog& d) { test::Child<QAbstractButton>(&d, "Button1_si")->click(); });
  form.Item("CartelladiLavoro1")->trigger();
  EXPECT_TRUE(gTabMat.MaterialsTablePath.empty()) << "nothing changed, nothing reloaded";

  fs::CreateDirectory(gFolders.DataFolder + "Altro");
  test::OnNextDialog([](QDialog& d) {
    test::Child<QLineEdit>(&d, "Edit_DirServer")->setText(ToQ(".Altro"));
    test::Child<QAbstractButton>(&d, "Button1_si")->click();
  });
  form.Item("CartelladiLavoro1")->trigger();
  EXPECT_EQ(gFolders.ArchiveFolder, ".Altro");
  EXPECT_FALSE(gTabMat.MaterialsTablePath.empty()) << "the table of the new archive was loaded";
}

TEST_F(ParamsCommandsUi, TheParameterCommandsOpenTheWindowInTheirModes) {
  TForm1& form = Make(false);
  BindParamsCommands(form);
  const std::pair<const char*, std::string> cases[] = {{"DatiSistema1", "Parametri Programma"},
                                                       {"Generali1", "Parametri Generali"},
                                                       {"Utente1", "Parametri Utente"}};
  for (const auto& [item, caption] : cases) {
    ASSERT_TRUE(Enabled(item)) << item;
    std::string shown;
    test::OnNextDialog([&shown](QDialog& d) {
      shown = FromQ(d.windowTitle());
      d.reject();
    });
    form.Item(item)->trigger();
    EXPECT_EQ(shown, caption) << item;
  }
}

// The status line shows the kerf the parameters window has just saved, not
// the one of the last run.
TEST_F(ParamsCommandsUi, TheStatusLineShowsTheCutParametersSavedInTheWindow) {
  gSysParams.Kerf = 5;
  TForm1& form = Make(false);
  BindParamsCommands(form);
  ASSERT_NE(FromQ(form.StatusPanel[2]->text()).find("Taglio: (S=5)"), std::string::npos);
  test::OnNextDialog([](QDialog& d) {
    test::Child<QLineEdit>(&d, "Edit5")->setText(QStringLiteral("4"));
    test::Child<QAbstractButton>(&d, "Button_Sav")->click();
  });
  form.Item("DatiSistema1")->trigger();
  ASSERT_EQ(gSysParams.Kerf, 4);
  EXPECT_NE(FromQ(form.StatusPanel[2]->text()).find("Taglio: (S=4)"), std::string::npos)
      << FromQ(form.StatusPanel[2]->text());
}

}  // namespace
}  // namespace talvem
