#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <string>
#include <vector>

#include "MainFormFixture.h"
#include "core/MainWindowState.h"
#include "core/TgDatPwo_Users.h"
#include "core/TgElenchi.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgListe.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/ui/Tg_pgm_CmdInput.h"
#include "mainwindow/ui/Tg_pgm_Import.h"
#include "mainwindow/ui/Tg_pgm_Params.h"
#include "mainwindow/ui/Tg_pgm_Risult.h"
#include "mainwindow/ui/Tg_pgm_Utility.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"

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

// The users file lives in the work folder: a user whose only right is to
// optimise may neither point the work folder elsewhere nor copy an earlier
// version's files over it, as he may not open the parameters.
TEST_F(ParamsCommandsUi, ALimitedUserIsRefusedTheCommandsThatMoveOrReplaceTheUsersFile) {
  TForm1& form = Make(false);
  BindParamsCommands(form);
  BindImportCommands(form);
  TAccessUser& user = gDatPwo.Users[0];
  user.UserName = "MARIO";
  user.Rights = "LBBB";
  gAccess.AccessStartPolicy = true;
  gAccess.CurrentUserName = "MARIO";
  gFolders.ArchiveFolder = ".Archivi";
  for (const char* item : {"DatiSistema1", "CartelladiLavoro1", "ImportaDatidallaVersionePrecedente1"}) {
    SCOPED_TRACE(item);
    ui::Scripted().Clear();
    gMessages = {};
    const int unhandled = ui::UnhandledModalCount();
    ASSERT_TRUE(Enabled(item));
    form.Item(item)->trigger();
    EXPECT_EQ(ui::UnhandledModalCount(), unhandled) << "no window opened";
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
              (std::vector<std::string>{"Utente non autorizzato all'utilizzo del modulo \"Parametri del Programma\""}));
    EXPECT_EQ(gFolders.ArchiveFolder, ".Archivi");
  }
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

// A job of bars started by another program in a folder whose work-folder
// settings say panels: the session is in bars, and stays so with its grids
// through every window of the parameters and of the work folders, however
// each is closed; the settings keep the mode of the next start, and the
// parameters are those of bars.
TEST_F(ParamsCommandsUi, AJobOfTheOtherModeKeepsItsModeAndGridsThroughTheWindows) {
  gGlobal.LinearMode = false;
  gGlobal.PanelMode = true;
  ASSERT_TRUE(WriteDirLavoro());
  for (const std::string* folder : {&gFolders.ArchiveFolder, &gFolders.PdfFolder, &gFolders.DxfFolder,
                                    &gFolders.ExportFolder})
    fs::CreateDirectories(ExpandDotFolder(*folder));
  TForm1& form = Make(true);
  BindParamsCommands(form);
  GridData& order = gMainGrids.StringGrid_ord;
  order.SetCell(1, 1, "Traverso");
  order.SetCell(3, 1, "2");
  order.SetCell(4, 1, "6000");
  RefreshInputGrids(true);
  auto rows = [&order] {
    std::vector<std::vector<std::string>> texts;
    for (int r = 0; r <= 1; ++r) texts.push_back(order.RowTexts(r));
    return texts;
  };
  const auto before = rows();
  const int columns = order.ColCount();
  const struct {
    const char* item;
    const char* button;
  } cases[] = {{"DatiSistema1", "BitBtn2"},     {"Generali1", "BitBtn2"},       {"Generali1", "Button_Sav"},
               {"Utente1", "Button_Sav"},       {"DatiSistema1", "BitBtn4_Pt"}, {"DatiSistema1", "Button_def"},
               {"CartelladiLavoro1", "Button4_annulla"}, {"CartelladiLavoro1", "Button1_si"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.button);
    bool bars = false;
    test::OnNextDialog([&c, &bars](QDialog& d) {
      bars = gGlobal.LinearMode;
      test::Child<QAbstractButton>(&d, c.button)->click();
    });
    form.Item(c.item)->trigger();
    EXPECT_TRUE(bars) << "the window opened in bars";
    EXPECT_TRUE(gGlobal.LinearMode);
    EXPECT_FALSE(gGlobal.PanelMode);
    EXPECT_EQ(gColumns.PanelWordSg, "Profilo");
    EXPECT_EQ(order.ColCount(), columns);
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(ReadStoredLinearMode()) << "the next start is in panels still";
  }
  EXPECT_TRUE(fs::FileExists(GetSystemParamsPath(true)));
  EXPECT_EQ(GetSystemParamsPath(true), gFolders.SysFolder + kSystemParamsNameL);
  EXPECT_FALSE(fs::FileExists(gFolders.SysFolder + kSystemParamsName)) << "no panel parameters written";
}

// An order row switched off with "Attiva/Disattiva" stays off, and out of
// the totals, whatever refreshes and renumbers the grids: the parameters
// window's "Annulla", "Salva" of Generali with nothing changed, the import of
// an earlier version and a change of language.
TEST_F(ParamsCommandsUi, ASwitchedOffRowStaysOffThroughTheRefreshesOfTheGrids) {
  TForm1& form = Make(false);
  BindParamsCommands(form);
  BindImportCommands(form);
  BindUtilityCommands(form);
  fs::CreateDirectories(gFolders.ArchiveFolder);
  GridData& order = gMainGrids.StringGrid_ord;
  const struct {
    const char* item;
    const char* button;  // none: the language window, confirmed
  } cases[] = {{"DatiSistema1", "BitBtn2"},
               {"Generali1", "Button_Sav"},
               {"ImportaDatidallaVersionePrecedente1", "BitBtn3"},
               {"Lingua1", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    ClearGridFrom(order, 1, 1);
    RenumberGridRows(order, true);
    order.SetRowTexts(1, {"1", "Anta", "MDF", "3", "500", "300"});
    order.SetRowTexts(2, {"2", "Fianco", "MDF", "3", "700", "560"});
    order.SetRowTexts(3, {"3", "Ripiano", "MDF", "10", "600", "300"});
    order.SetCurrent(1, 2);
    ToggleCurrentRowActivation(order);
    RefreshGridTotals();
    ASSERT_EQ(order.Cell(0, 2), "*2");
    ASSERT_EQ(gGrids.Totals.OrderTotalPieces, 13);
    if (c.button) {
      test::OnNextDialog([&c](QDialog& d) { test::Child<QAbstractButton>(&d, c.button)->click(); });
    } else {
      SetLanguageDialog([](bool) { return true; });
    }
    Trigger(c.item);
    SetLanguageDialog(nullptr);
    EXPECT_EQ(order.Cell(0, 1), "1");
    EXPECT_EQ(order.Cell(0, 2), "*2");
    EXPECT_EQ(order.Cell(0, 3), "3");
    EXPECT_EQ(gGrids.Totals.OrderTotalPieces, 13);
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

// The parameters leave the plan as it was, and so the file labels that name
// it above the two grids, whether the window is left with "Annulla" or saved.
TEST_F(ParamsCommandsUi, TheFileLabelsStayWhileThePlanDoes) {
  TForm1& form = Make(false);
  BindInputCommands(form);
  BindParamsCommands(form);
  gPgmFilesHooks.ShowCurrentFiles = [&form] {
    form.StaticText_nf_pan->setText(ToQ(gCurrentFiles.StockFileLabel));
    form.StaticText_nf_ord->setText(ToQ(gCurrentFiles.OrderFileLabel));
    form.Label_nf_Ord->setText(ToQ(gCurrentFiles.OrderFileLabel));
  };
  SetStockFileName("Magazzino");
  SetOrderFileName("Armadio");
  const std::string stock = FromQ(form.StaticText_nf_pan->text());
  const std::string order = FromQ(form.StaticText_nf_ord->text());
  ASSERT_NE(stock.find("Magazzino"), std::string::npos);
  ASSERT_NE(order.find("Armadio"), std::string::npos);
  const struct {
    const char* item;
    const char* button;
  } cases[] = {{"DatiSistema1", "BitBtn2"}, {"DatiSistema1", "BitBtn4_Pt"}, {"Generali1", "BitBtn2"},
               {"Generali1", "Button_Sav"}, {"Utente1", "BitBtn2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.button);
    test::OnNextDialog([&c](QDialog& d) { test::Child<QAbstractButton>(&d, c.button)->click(); });
    form.Item(c.item)->trigger();
    EXPECT_EQ(FromQ(form.StaticText_nf_pan->text()), stock);
    EXPECT_EQ(FromQ(form.StaticText_nf_ord->text()), order);
    EXPECT_EQ(FromQ(form.Label_nf_Ord->text()), order);
  }
}

// The extra columns of the result tables come and go as soon as the option
// is saved: their captions, and every figure in its own column (the code
// stays in the first), without a restart.
TEST_F(ParamsCommandsUi, TheResultTablesTakeTheSavedExtraColumnsAtOnce) {
  gGlobal.ShowExtraColumns = false;
  TForm1& form = Make(false);
  BindParamsCommands(form);
  // One plan of a 2050 x 1000 sheet with two pieces of row 7 side by side.
  const std::int64_t mat = GetMaterialId("MDF");
  AddItemRecord(gListe.PanelItemList, "Lastra", "MDF", "", "", "", 1005, 2055, 1, 1, 1);
  AddItemRecord(gListe.PieceItemList, "Anta", "MDF", "", "", "", 405, 605, 2, 2, 7);
  AddNode(gListe.UsedPanelList, kSortNone, 2055, 1005, 1, 1, 1, 0, 0, mat, 0, 0, 0);
  AddNode(gListe.PlacedPieceList, kSortNone, 605, 405, 7, 1, 1, 0, 0, mat, 0, 0, 0);
  AddNode(gListe.PlacedPieceList, kSortNone, 605, 405, 7, 1, 1, 605, 0, mat, 0, 0, 0);
  gOtzVal.PlanCount = 1;
  gResultViews.RadioGroup2Index = kViewProducedPieces;
  form.CheckBox1_Raggr->setChecked(false);
  RefreshShownResults(form);
  const GridData& grid = form.StringGrid_RisTot->Data();
  ASSERT_EQ(grid.ColCount(), 10);

  for (const bool on : {true, false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    test::OnNextDialog([on](QDialog& d) {
      test::Child<QCheckBox>(&d, "CheckBox36")->setChecked(on);
      test::Child<QAbstractButton>(&d, "Button_Sav")->click();
    });
    form.Item("Generali1")->trigger();
    ASSERT_EQ(gGlobal.ShowExtraColumns, on);
    EXPECT_EQ(grid.ColCount(), on ? 14 : 10);
    std::vector<std::string> rows;
    for (int r = 1; r <= 2; ++r) rows.push_back(grid.Cell(0, r) + " " + grid.Cell(1, r) + " " + grid.Cell(4, r));
    EXPECT_EQ(rows, (std::vector<std::string>{"7 Anta 600", "7 Anta 600"}));
    if (!on) continue;
    EXPECT_EQ(grid.Cell(10, 0), "X");
    EXPECT_EQ(grid.Cell(11, 0), "Y");
    std::vector<std::string> extra;
    for (int r = 1; r <= 2; ++r)
      for (int c = 10; c <= 13; ++c) extra.push_back(grid.Cell(c, r));
    std::sort(extra.begin(), extra.end());
    EXPECT_EQ(extra, (std::vector<std::string>{"0", "0", "0", "1.000", "1.000", "2.050", "2.050", "605"}));
  }
}

}  // namespace
}  // namespace talvem
