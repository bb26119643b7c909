/*
 * Tests switching between panel mode and bar mode through SwitchWorkMode, its dialog check and the
 * mode stored for the next start. The fixture points every folder at one temporary folder, sets
 * the language without loading a dictionary, and starts in panel mode with both input grids laid
 * out. Record installs hooks that log each step the switch hands out, tagged with the mode active
 * at that moment, so the tests can check the order of the steps. ModeChoice is 0 for bars and 1
 * for panels, and the file DirLavoro.DAT in the temporary folder shows whether the new mode was
 * stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Mode.h"
#include "platform/base/FileSystem.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class ModeSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& f = gFolders;
    // All folders share the temporary path, so the settings file the switch writes lands where the
    // tests look for DirLavoro.DAT.
    f.ProgramFolder = f.RootFolder = f.DataFolder = f.SysFolder = f.AltriFolder = f.TmpFolder = tmp_.Path();
    f.ArchiveFolder = ".Archivi";
    gInterp.LanguageIndex = 1;
    gInterp.DictNeedsLoading = false;
    StartIn(false);
  }
  // The program running in a mode, its grids laid out with some rows.
  void StartIn(bool bars) {
    gGlobal.LinearMode = bars;
    gGlobal.PanelMode = !bars;
    // ModeChoice matches the mode started in, so only a test that sets the other value asks for a
    // real switch.
    gGlobal.ModeChoice = bars ? 0 : 1;
    SetPanelWords();
    SetGridColumnLayout();
    // The grids start with one column; ResetInputGrids then gives them the columns of the mode,
    // for example 9 order columns in panel mode.
    gMainGrids.StringGrid_pan.SetSize(1, 31);
    gMainGrids.StringGrid_ord.SetSize(1, 31);
    ResetInputGrids(false);
  }
  // Every step the switch hands out, with the mode it ran in.
  void Record() {
    // Reads the flags when each hook runs, not when Record is called, so every step logs the mode
    // it actually ran in.
    auto mode = [] { return std::string(gGlobal.LinearMode ? "L" : "R"); };
    // Returning true lets the switch go on; the cancel test below returns false to stop it.
    gPgmModeHooks.NewCutPlan = [this, mode] {
      steps_.push_back("new " + mode());
      return true;
    };
    gPgmModeHooks.ApplyMainFormTexts = [this, mode] {
      // The texts come after the materials table of the new mode is read.
      steps_.push_back("texts " + mode() + " " + GetExtNoDot(gTabMat.MaterialsTablePath));
    };
    gPgmModeHooks.RefreshModeViews = [this, mode] { steps_.push_back("views " + mode()); };
    gPgmFilesHooks.ShowRecentPlansMenu = [this] { steps_.push_back("recent"); };
  }
  static std::vector<std::string> Headers(const GridData& g) {
    std::vector<std::string> h;
    for (int c = 0; c < g.ColCount(); ++c) h.push_back(g.Cell(c, 0));
    return h;
  }

  test::TempFolder tmp_;
  std::vector<std::string> steps_;
};

TEST_F(ModeSwitch, ToBarsClosesThePlanThenSetsUpTheNewModeInOrder) {
  Record();
  gGlobal.ModeChoice = 0;
  SwitchWorkMode();
  EXPECT_TRUE(gGlobal.LinearMode);
  EXPECT_FALSE(gGlobal.PanelMode);
  // The old panel plan is closed first, then the texts are set once the bar materials table
  // (extension TdB) is in place. After that comes a new plan in bar mode, then the views, then the
  // recent plans menu.
  const std::vector<std::string> expected = {"new R", "texts L TdB", "new L", "views L", "recent"};
  EXPECT_EQ(steps_, expected);
  EXPECT_EQ(gColumns.PanelWordPl, "Profili");
}

// A cancelled save question keeps the typed work in the mode it was typed in.
TEST_F(ModeSwitch, ACancelledPlanQuestionLeavesModeAndGridsAsTheyWere) {
  Record();
  gPgmModeHooks.NewCutPlan = [this] {
    steps_.push_back("asked");
    return false;
  };
  gMainGrids.StringGrid_ord.CellRef(2, 1) = "Anta";
  gGlobal.ModeChoice = 0;
  EXPECT_FALSE(SwitchWorkMode());
  // Only the question ran: none of the steps that set up the new mode.
  EXPECT_EQ(steps_, std::vector<std::string>{"asked"});
  EXPECT_TRUE(gGlobal.PanelMode);
  // ModeChoice is back at 1 even though 0 was picked.
  EXPECT_EQ(gGlobal.ModeChoice, 1);
  EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(2, 1), "Anta");
  EXPECT_FALSE(fs::FileExists(tmp_.File("DirLavoro.DAT")));
}

TEST_F(ModeSwitch, TheGridsTakeTheColumnsOfTheNewMode) {
  Record();
  // The reference header without edge banding is the same in both modes.
  gSysParams.EdgeBanding = false;
  ResetInputGrids(false);
  const std::vector<std::string> panelOrder = {"Cod.", "Riferimento", "Materiale", "Numero", "Larghezza",
                                               "Altezza", "Rot", "Note", ""};
  // These are asserts, so the later header checks only run from a known panel layout: 9 order
  // columns ending in an empty header, and 8 stock columns.
  ASSERT_EQ(Headers(gMainGrids.StringGrid_ord), panelOrder);
  ASSERT_EQ(gMainGrids.StringGrid_pan.ColCount(), 8);

  gGlobal.ModeChoice = 0;
  SwitchWorkMode();
  const std::vector<std::string> barOrder = {"Cod.", "Riferimento", "Materiale", "Numero", "Lunghezza", "Note", ""};
  EXPECT_EQ(Headers(gMainGrids.StringGrid_ord), barOrder);
  const std::vector<std::string> barStock = {"Cod.", "Descrizione", "Materiale", "Numero", "Lunghezza", "Pr.",
                                             "Note"};
  EXPECT_EQ(Headers(gMainGrids.StringGrid_pan), barStock);

  // And back to panels.
  gGlobal.ModeChoice = 1;
  SwitchWorkMode();
  EXPECT_EQ(Headers(gMainGrids.StringGrid_ord), panelOrder);
  EXPECT_EQ(gColumns.PanelWordPl, "Pannelli");
}

TEST_F(ModeSwitch, TheNewModeIsStoredForTheNextStart) {
  Record();
  gGlobal.ModeChoice = 0;
  SwitchWorkMode();
  ASSERT_TRUE(fs::FileExists(tmp_.File("DirLavoro.DAT")));

  // A new start: defaults, then the settings file.
  gGlobal = TgGlobalState{};
  ASSERT_FALSE(gGlobal.LinearMode);
  ReadDirLavoro();
  EXPECT_TRUE(gGlobal.LinearMode);
  EXPECT_FALSE(gGlobal.PanelMode);
  SetGridColumnLayout();
  ResetInputGrids(false);
  // "Rot" is an order header only in panel mode, so it must be absent after bar mode is read back.
  for (const std::string& h : Headers(gMainGrids.StringGrid_ord)) EXPECT_NE(h, "Rot");
}

TEST_F(ModeSwitch, WithoutTheNewPlanStepNothingSwitches) {
  // This test installs no hooks, and CanSwitchWorkMode reports false. The switch then leaves the
  // flags, the settings file and the 9 panel-mode order columns untouched.
  EXPECT_FALSE(CanSwitchWorkMode());
  gGlobal.ModeChoice = 0;
  SwitchWorkMode();
  EXPECT_FALSE(gGlobal.LinearMode);
  EXPECT_TRUE(gGlobal.PanelMode);
  EXPECT_FALSE(fs::FileExists(tmp_.File("DirLavoro.DAT")));
  EXPECT_EQ(gMainGrids.StringGrid_ord.ColCount(), 9);
}

TEST_F(ModeSwitch, TheDialogAnswerNeedsOkAndAnotherMode) {
  struct Case {
    bool bars;       // current mode
    int choice;      // picked in the dialog
    bool ok;         // OK pressed
    bool expected;
  };
  // A change is confirmed only when OK is pressed and the choice differs from the current mode (0
  // for bars, 1 for panels).
  for (const Case& c : {Case{false, 0, true, true}, Case{false, 1, true, false}, Case{false, 0, false, false},
                        Case{true, 1, true, true}, Case{true, 0, true, false}, Case{true, 1, false, false}}) {
    gGlobal.LinearMode = c.bars;
    gGlobal.PanelMode = !c.bars;
    gGlobal.ModeChoice = c.choice;
    EXPECT_EQ(IsModeChangeConfirmed(c.ok), c.expected) << c.bars << " " << c.choice << " " << c.ok;
  }
}

TEST_F(ModeSwitch, ApplyModeChoiceKeepsTheFlagsOpposite) {
  gGlobal.ModeChoice = 0;
  // ApplyModeChoice sets both flags from ModeChoice, and CurrentModeChoice reads the choice back
  // from the flags.
  ApplyModeChoice();
  EXPECT_TRUE(gGlobal.LinearMode && !gGlobal.PanelMode);
  EXPECT_EQ(CurrentModeChoice(), 0);
  gGlobal.ModeChoice = 1;
  ApplyModeChoice();
  EXPECT_TRUE(!gGlobal.LinearMode && gGlobal.PanelMode);
  EXPECT_EQ(CurrentModeChoice(), 1);
}

}  // namespace
}  // namespace talvem
