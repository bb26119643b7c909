/*
 * Drives the utility and mode menu commands on the main form fixture after BindUtilityCommands:
 * the PDF manual, the language choice, pause and access control, online updates, which commands
 * are enabled, and the redraw on resize. Shell opens and shown messages are read back from the
 * scripted shell and ui layers. Each test checks what was opened and also that nothing unexpected
 * was asked.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <string>

#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "mainwindow/Tg_pgm_Look.h"
#include "mainwindow/Tg_pgm_Mode.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Update.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/ui/Tg_pgm_Utility.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Shell.h"
#include "settings/SettingsServices.h"
#include "MainFormFixture.h"

namespace talvem {
namespace {

using UtilityUi = test::MainFormTest;

TEST_F(UtilityUi, TheManualInPdfOfTheModeOpensInTheShell) {
  TForm1& form = Make(true);
  BindUtilityCommands(form);
  const std::string path = GetManualPdfPath();
  EXPECT_NE(path.find("Manuale_L.pdf"), std::string::npos);
  // The manual's folder and a file with a PDF header are created, so the command finds the manual
  // and opens it instead of reporting it missing.
  fs::CreateDirectory(path.substr(0, path.rfind('/')));
  test::WriteBytes(path, "%PDF-1.4\n");
  form.Item("ManualeinPDF1")->trigger();
  EXPECT_EQ(shell::LastOpened(), path);
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

TEST_F(UtilityUi, TheLanguageCommandsAskAndAConfirmedLanguageRenamesTheWindow) {
  TForm1& form = Make(false);
  BindUtilityCommands(form);
  std::vector<bool> asked;
  bool confirm = false;
  // The dialog set here records whether customisation was asked and answers with confirm, so the
  // first trigger is a cancel and the second a confirmation.
  SetLanguageDialog([&](bool customise) {
    asked.push_back(customise);
    return confirm;
  });
  QAction* item = form.Item("Lingua1");
  item->setText("x");
  item->trigger();
  EXPECT_EQ(FromQ(item->text()), "x") << "cancelled: nothing renamed";
  form.StatusPanel[0]->setText("x");
  form.StatusPanel[2]->setText("x");
  confirm = true;
  item->trigger();
  EXPECT_EQ(FromQ(item->text()), "Lingua");
  // The status line speaks the language chosen too.
  EXPECT_EQ(FromQ(form.StatusPanel[0]->text()), UnitStatusText());
  EXPECT_EQ(FromQ(form.StatusPanel[2]->text()), CutParamsStatusText());
  item->setText("x");
  form.Item("PersonalizzaLingua1")->trigger();
  EXPECT_EQ(FromQ(item->text()), "Lingua");
  // Lingua1 asks twice without customisation and PersonalizzaLingua1 asks once with it, giving
  // false, false, true.
  EXPECT_EQ(asked, (std::vector<bool>{false, false, true}));
  // The dialog captures locals by reference, so it is cleared before they go out of scope.
  SetLanguageDialog(nullptr);
}

TEST_F(UtilityUi, PauseAsksTheLoginAgainAndTheAccessWindowSetsItsItem) {
  TForm1& form = Make(false);
  BindUtilityCommands(form);
  struct Logins : OtzWindowHooks {
    std::vector<bool> pauses;
    bool AccessLogin(bool pause) override {
      pauses.push_back(pause);
      return true;
    }
  } logins;
  // MettiinPausa1 must call AccessLogin with pause true exactly once; the hooks are cleared
  // afterwards because logins is local.
  SetOtzWindowHooks(&logins);
  form.Item("MettiinPausa1")->trigger();
  EXPECT_EQ(logins.pauses, std::vector<bool>{true});
  SetOtzWindowHooks(nullptr);

  // Without the administrator's login the window does not open; the pause
  // follows the setting all the same.
  form.Item("MettiinPausa1")->setVisible(true);
  gAccess.AccessStartPolicy = false;
  form.Item("ControlloAccessi1")->trigger();
  ASSERT_FALSE(ui::Scripted().shown.empty());
  EXPECT_NE(ui::Scripted().shown.back().text.find("Amministratore"), std::string::npos);
  EXPECT_FALSE(form.Item("MettiinPausa1")->isVisible());
}

TEST_F(UtilityUi, OnlineUpdatesOpenTheirPage) {
  TForm1& form = Make(false);
  BindUtilityCommands(form);
  form.Item("Aggiornamentionline1")->trigger();
  EXPECT_EQ(shell::LastOpened(), OnlineUpdateAddress());
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

TEST_F(UtilityUi, AMissingManualIsReported) {
  TForm1& form = Make(false);
  BindUtilityCommands(form);
  form.Item("ManualeinPDF1")->trigger();
  ASSERT_EQ(ui::Scripted().shown.size(), 1u);
  EXPECT_NE(ui::Scripted().shown[0].text.find("Manuale.pdf"), std::string::npos);
}

TEST_F(UtilityUi, CommandsOfTheUtilityAndModeMenusAreEnabled) {
  // The manual in PDF is offered once it is there.
  const std::string manual = GetManualPdfPath();
  fs::CreateDirectory(manual.substr(0, manual.rfind('/')));
  test::WriteBytes(manual, "%PDF-1.4\n");
  Make(false);
  BindUtilityCommands(Form());
  gPgmModeHooks.NewCutPlan = [] { return true; };
  BindModeCommands(Form());
  for (const char* item : {"ManualeinPDF1", "OttLineareRettangolare1", "Calcolatrice1", "Programma1"})
    EXPECT_TRUE(Enabled(item)) << item;
}

TEST_F(UtilityUi, AResizeRedrawsTheShownPlanUnlessTheWindowIsClosing) {
  TForm1& form = Make(false);
  BindUtilityCommands(form);
  int redraws = 0;
  // Each redraw is counted: none while the plan tab is hidden, one after it is shown, none with
  // confirmations off, and none once closing has set MainFormClosing, even if the window is shown
  // and resized again.
  form.OnRefreshCutPlan = [&redraws] { ++redraws; };
  form.show();
  test::PumpEvents();
  form.resize(900, 650);
  EXPECT_EQ(redraws, 0) << "no plan tab yet";
  QTabWidget* tabs = form.PageControl1;
  tabs->setTabVisible(tabs->indexOf(form.TabSheet2_Tagl), true);
  form.resize(950, 660);
  EXPECT_EQ(redraws, 1);
  gMessages.ConfirmationsOff = true;
  form.resize(960, 670);
  EXPECT_EQ(redraws, 1) << "unattended runs resize without redrawing";
  gMessages.ConfirmationsOff = false;
  form.close();
  EXPECT_TRUE(gStart.MainFormClosing);
  form.show();  // a resize still arriving while the close goes on
  form.resize(970, 680);
  EXPECT_EQ(redraws, 1);
}

}  // namespace
}  // namespace talvem
