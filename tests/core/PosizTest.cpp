/*
 * Tests window placement in two layers: PlaceForm as a pure rule that corrects a stored placement
 * against a fixed TPlacementScene and a placement mode, and the .pos file layer that reads,
 * restores and saves four lines (width, height, top, left). The size and scaling helpers are
 * checked on their own. Each file test points the data and Sys folders at a fresh temporary
 * folder, then sets the placement mode or screen globals before calling the readers and writers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgPosiz.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "support/TestEnv.h"

namespace talvem {

// Lets gtest print a placement in failure messages; TFormPlace's aggregate order is width, height,
// top, left.
void PrintTo(const TFormPlace& p, std::ostream* os) {
  *os << p.Width << "x" << p.Height << " top " << p.Top << " left " << p.Left;
}

namespace {

// A 1920 x 1080 primary screen (40 pixels of panel), a second one to its
// right, and a 1200 x 800 main window at top 100, left 200.
TPlacementScene Scene() {
  // The work area is the screen less 40 pixels of panel in height, and the desktop is two
  // 1920-wide screens side by side.
  TPlacementScene s;
  s.Main = {1200, 800, 100, 200};
  s.ScreenWidth = 1920;
  s.ScreenHeight = 1080;
  s.WorkAreaWidth = 1920;
  s.WorkAreaHeight = 1040;
  s.DesktopWidth = 3840;
  s.DesktopHeight = 1080;
  return s;
}

// PlaceForm takes read by reference and may change it: in "1 larger than the main window" it goes
// in false and comes back true.
struct RuleCase {
  const char* what;
  int mode;
  bool restoringMain;
  TFormPlace main;
  TFormPlace stored;
  bool read;  // the file was read
  TFormPlace expected;
  bool expectedRead;
};

const TFormPlace kMain{1200, 800, 100, 200};
const TFormPlace kMainRight{1200, 800, 100, 2000};  // on the second screen
const TFormPlace kMainSmall{600, 400, 100, 200};
// An all-zero placement, used only in cases where no file was read.
const TFormPlace kNone{};

TEST(PlacementRule, EachModeCorrectsTheStoredPlacement) {
  // Worked numbers: "0 no file" centres 1024 x 768 on the full screen, top (1080-768)/2 = 156 and
  // left (1920-1024)/2 = 448; "main, no file" centres 1200 x 800 in the work area, top
  // (1040-800)/2 = 120; "0 kept on the screen" pulls left 1500 back to 1920-800 = 1120; "1 no
  // file" sits at the main window's corner plus 8 (108, 208).
  const RuleCase cases[] = {
      // " nello schermo principale "
      {"0 no file: default size centred", 0, false, kMain, kNone, false, {1024, 768, 156, 448}, false},
      {"0 kept on the screen", 0, false, kMain, {800, 600, 300, 1500}, true, {800, 600, 300, 1120}, true},
      {"0 larger than the screen", 0, false, kMain, {2500, 1200, -50, 1800}, true, {1920, 1080, 1, 1}, true},
      {"0 too narrow: inside a large main window", 0, false, kMain, {200, 500, 10, 20}, true,
       {1170, 770, 124, 224}, true},
      {"0 too narrow, small main window", 0, false, kMainSmall, {200, 500, 10, 20}, true, {1024, 768, 108, 208},
       true},
      {"unknown mode acts as 0", 7, false, kMain, {800, 600, 300, 1500}, true, {800, 600, 300, 1120}, true},
      // " nella finestra principale"
      {"1 no file: inside the main window", 1, false, kMain, kNone, false, {1170, 770, 108, 208}, false},
      {"1 fits, moved inside", 1, false, kMain, {800, 600, 50, 100}, true, {800, 600, 200, 400}, true},
      {"1 fits and already inside", 1, false, kMain, {800, 600, 150, 300}, true, {800, 600, 150, 300}, true},
      {"1 fits, raised to the least size", 1, false, kMain, {200, 500, 150, 300}, true, {300, 500, 150, 300}, true},
      {"1 larger than the main window", 1, false, kMain, {1500, 700, 10, 10}, false, {1170, 770, 124, 224}, true},
      {"1 small main window: kept on the screen", 1, false, kMainSmall, {800, 600, 50, 1500}, true,
       {800, 600, 50, 1120}, true},
      // " libera"
      {"2 exactly as stored", 2, false, kMain, {800, 600, 900, 3500}, true, {800, 600, 900, 3500}, true},
      {"2 off the desktop: the title bar back on it", 2, false, kMain, {800, 600, -500, 5000}, true,
       {800, 600, 0, 3740}, true},
      {"2 far left: a grip of the title bar on the desktop", 2, false, kMain, {800, 600, 1075, -2000}, true,
       {800, 600, 1050, -700}, true},
      {"2 too narrow", 2, false, kMain, {200, 500, 10, 20}, true, {1170, 770, 124, 224}, true},
      // " nel 1° e/o 2° schermo"
      {"3 main on the primary screen acts as 0", 3, false, kMain, {800, 600, 300, 2500}, true, {800, 600, 300, 1120},
       true},
      {"3 on the desktop", 3, false, kMainRight, {800, 600, 300, 2500}, true, {800, 600, 300, 2500}, true},
      {"3 off the desktop: at the main window", 3, false, kMainRight, {800, 200, 1200, -100}, true,
       {800, 240, 108, 2008}, true},
      // " agganciate alla principale"
      {"4 at the main window's corner", 4, false, kMain, {800, 600, 300, 500}, true, {800, 600, 108, 208}, true},
      {"4 no file", 4, false, kMain, kNone, false, {1024, 768, 108, 208}, false},
      // The main window placing itself.
      {"main, 1 acts as 2", 1, true, kMain, {1500, 900, 20, 3000}, true, {1500, 900, 20, 3000}, true},
      {"main closed maximised: the title bar comes down onto the screen", 1, true, kMain, {1366, 768, -19, -8},
       true, {1366, 768, 0, -8}, true},
      {"main, no file: its size centred in the work area", 0, true, kMain, kNone, false, {1200, 800, 120, 360},
       false},
      {"main, 4 keeps its position", 4, true, kMain, {1000, 700, 50, 60}, true, {1000, 700, 50, 60}, true},
      {"main, 3 keeps its position", 3, true, kMainRight, {1000, 700, 300, -300}, true, {1000, 700, 300, -300},
       true},
      {"main, 3 below the desktop: raised onto it", 3, true, kMainRight, {1000, 700, 1500, -300}, true,
       {1000, 700, 1050, -300}, true},
  };
  for (const RuleCase& c : cases) {
    // Every case starts from the same scene, with only the main window replaced.
    TPlacementScene scene = Scene();
    scene.Main = c.main;
    // Copied so the case's own flag stays as written and the changed value can be compared with
    // expectedRead.
    bool read = c.read;
    EXPECT_EQ(PlaceForm(c.stored, read, scene, c.mode, c.restoringMain), c.expected) << c.what;
    EXPECT_EQ(read, c.expectedRead) << c.what;
  }
}

TEST(PlacementRule, DefaultSizeFollowsTheScreenUpToALimit) {
  // The default is at most 1024 x 768; smaller screens give smaller sizes, 800 wide giving 792 and
  // 600 high giving 522.
  EXPECT_EQ(DefaultFormWidth(1920), 1024);
  EXPECT_EQ(DefaultFormHeight(1080), 768);
  EXPECT_EQ(DefaultFormWidth(800), 792);
  EXPECT_EQ(DefaultFormHeight(600), 522);
}

TEST(PlacementRule, ScalingNeedsAUsablePercentage) {
  struct {
    bool on;
    int percent;
    bool scaling;
  } cases[] = {{true, 100, false}, {true, 50, false}, {true, 600, false}, {true, 51, true},
               {true, 599, true},  {true, 120, true}, {false, 120, false}};
  for (const auto& c : cases) {
    gGlobal.FormScaleOn = c.on;
    gGlobal.FormScalePercent = c.percent;
    EXPECT_EQ(IsFormScaling(), c.scaling) << c.on << " " << c.percent;
  }
}

class PlacementFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gFolders.SysFolder = tmp_.Path() + "Sys/";
    fs::CreateDirectories(gFolders.SysFolder);
  }
  std::string Sys(const std::string& name) const { return gFolders.SysFolder + name; }
  std::string Data(const std::string& name) const { return gFolders.DataFolder + name; }
  // A file that cannot be read gives an empty list, so comparisons fail instead of throwing.
  std::vector<std::string> Lines(const std::string& path) const { return ReadTextLines(path).value_or(std::vector<std::string>{}); }
  TFormPlace Restore(const std::string& form, bool& read) const {
    TFormPlace p;
    // The call takes width, height, left, top, unlike TFormPlace's width, height, top, left; its
    // result becomes the read flag.
    read = RestoreFormPlacement(form, Scene(), p.Width, p.Height, p.Left, p.Top);
    return p;
  }
  test::TempFolder tmp_;
};

TEST_F(PlacementFiles, LinesAreWidthHeightTopLeft) {
  WriteTextLines(Sys("TFormTabMat.pos"), {"700", "500", "40", "30"});
  // Free mode returns the stored placement unchanged, so the expected value is just the four file
  // lines in order.
  gGlobal.WindowPlacementMode = kPlaceFree;
  bool read = false;
  EXPECT_EQ(Restore("TFormTabMat", read), (TFormPlace{700, 500, 40, 30}));
  EXPECT_TRUE(read);
}

TEST_F(PlacementFiles, SysFolderFirstThenTheDataFolder) {
  gGlobal.WindowPlacementMode = kPlaceFree;
  WriteTextLines(Data("TFormRiepil.pos"), {"700", "500", "40", "30"});
  bool read = false;
  EXPECT_EQ(Restore("TFormRiepil", read), (TFormPlace{700, 500, 40, 30}));
  // Written after the data folder file, the Sys copy is the one read.
  WriteTextLines(Sys("TFormRiepil.pos"), {"710", "510", "41", "31"});
  EXPECT_EQ(Restore("TFormRiepil", read), (TFormPlace{710, 510, 41, 31}));
}

TEST_F(PlacementFiles, MissingOrBadLinesReadAsZero) {
  gGlobal.WindowPlacementMode = kPlaceFree;
  TFormPlace stored;
  // "5x0" reads as 0 and the missing fourth line as 0, yet the file still counts as read.
  WriteTextLines(Sys("A.pos"), {"700", "5x0", "40"});
  EXPECT_TRUE(ReadFormPosFile("A", stored));
  EXPECT_EQ(stored, (TFormPlace{700, 0, 40, 0}));
  EXPECT_FALSE(ReadFormPosFile("Missing", stored));
  // A missing file resets the output to all zeros rather than leaving the previous values.
  EXPECT_EQ(stored, TFormPlace{});
  bool read = true;
  // With no file the fallback is the centred default size, as in the "0 no file" rule case.
  EXPECT_EQ(Restore("Missing", read), (TFormPlace{1024, 768, 156, 448}));
  EXPECT_FALSE(read);
}

TEST_F(PlacementFiles, ArgumentTwoUsesTheSecondScreenFiles) {
  gGlobal.WindowPlacementMode = kPlaceFree;
  WriteTextLines(Sys("Form1.pos"), {"700", "500", "40", "30"});
  // This switch makes reads and writes use Form1-2s.pos, so the existing Form1.pos is not found.
  gPosiz.SecondScreenLayout = true;
  bool read = true;
  EXPECT_EQ(Restore("Form1", read), (TFormPlace{1024, 768, 156, 448}));
  EXPECT_FALSE(read);
  WriteTextLines(Sys("Form1-2s.pos"), {"720", "520", "42", "32"});
  EXPECT_EQ(Restore("Form1", read), (TFormPlace{720, 520, 42, 32}));
  // After the two factors the arguments are left then top, so 33 and 43 appear as lines "43",
  // "33"; Form1.pos is left untouched.
  WriteFormPosFile("Form1", 730, 530, 1, 1, 33, 43);
  EXPECT_EQ(Lines(Sys("Form1-2s.pos")), (std::vector<std::string>{"730", "530", "43", "33"}));
  EXPECT_EQ(Lines(Sys("Form1.pos")), (std::vector<std::string>{"700", "500", "40", "30"}));
}

TEST_F(PlacementFiles, ArgumentZeroPlacesOnThePrimaryScreen) {
  WriteTextLines(Sys("A.pos"), {"800", "600", "-500", "5000"});
  gGlobal.WindowPlacementMode = kPlaceFree;
  // The reset argument brings the window onto the primary screen: top -500 becomes 1 and left 5000
  // becomes 1920-800 = 1120.
  gPosiz.PlacementResetArg = true;
  bool read = false;
  EXPECT_EQ(Restore("A", read), (TFormPlace{800, 600, 1, 1120}));
}

TEST_F(PlacementFiles, SavedOnlyWhenMovedOrResized) {
  // Restored at 800 x 600, top 40, left 30.
  SaveFormPlacement("A", 800, 600, 1, 1, 30, 40, 600, 800, 30, 40);
  // The arguments are current width and height, two factors, restored left and top, restored
  // height and width, then current left and top; nothing differs here, so no file is written.
  EXPECT_FALSE(fs::FileExists(Sys("A.pos")));
  SaveFormPlacement("A", 800, 600, 1, 1, 30, 40, 600, 800, 31, 40);
  EXPECT_EQ(Lines(Sys("A.pos")), (std::vector<std::string>{"800", "600", "40", "31"}));
  SaveFormPlacement("B", 820, 600, 1, 1, 30, 40, 600, 800, 30, 40);
  EXPECT_EQ(Lines(Sys("B.pos")), (std::vector<std::string>{"820", "600", "40", "30"}));
  // A window restored below the least size never writes.
  SaveFormPlacement("C", 820, 600, 1, 1, 30, 40, 600, 299, 30, 40);
  SaveFormPlacement("C", 820, 600, 1, 1, 30, 40, 239, 800, 30, 40);
  EXPECT_FALSE(fs::FileExists(Sys("C.pos")));
}

TEST_F(PlacementFiles, ScaledWindowsKeepUnscaledSizes) {
  gGlobal.FormScaleOn = true;
  gGlobal.FormScalePercent = 120;
  // Restored at 800 x 600 and shown at 960 x 720.
  const double wf = 800.0 / 960, hf = 600.0 / 720;
  SaveFormPlacement("A", 960, 720, hf, wf, 30, 40, 600, 800, 30, 40);
  // 960 x 720 scales back to 800 x 600, the restored size, so there is nothing to save.
  EXPECT_FALSE(fs::FileExists(Sys("A.pos")));
  SaveFormPlacement("A", 1200, 720, hf, wf, 30, 40, 600, 800, 30, 40);
  // 1200 x 800/960 = 1000 and 720 x 600/720 = 600 are the unscaled sizes written.
  EXPECT_EQ(Lines(Sys("A.pos")), (std::vector<std::string>{"1000", "600", "40", "30"}));
  WriteFormPosFile("B", 1200, 840, hf, wf, 5, 6);
  // 840 x 600/720 = 700; top 6 and left 5 are written as given.
  EXPECT_EQ(Lines(Sys("B.pos")), (std::vector<std::string>{"1000", "700", "6", "5"}));
  // Without scaling the factors are not applied.
  gGlobal.FormScaleOn = false;
  // With scaling off the same factors are ignored and 1200 x 840 is written as shown.
  WriteFormPosFile("B", 1200, 840, hf, wf, 5, 6);
  EXPECT_EQ(Lines(Sys("B.pos")), (std::vector<std::string>{"1200", "840", "6", "5"}));
}

}  // namespace
}  // namespace talvem
