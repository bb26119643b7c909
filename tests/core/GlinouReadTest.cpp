// Reading the settings files: short and missing files, empty lines, bad
// numbers, inverted and optional lines, and what the readers repair.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GlinouTestSupport.h"
#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOtzVal.h"
#include "core/TgPrezzo_Quote.h"

namespace talvem {
namespace {

// Prefix of the single message a reader shows when one or more numeric lines of a file do not
// read; tests append the file's full path and compare against the whole list of shown boxes, so a
// second message for the same file would fail them.
const std::string kBadNumbersIn = "ERRORE: Dati numerici errati in: ";
// Prefix shown for a file that ends early or stops inside a line; when a file is both cut short
// and holds a bad number, only this message is expected (see the choice of message in the
// damaged-file tests).
const std::string kCutShort = "ERRORE: File incompleto o danneggiato: ";

// Fixture shared by every test here: it writes a settings file under home_'s folders, runs a
// reader and then checks the global settings objects the reader fills; looping tests call
// home_.Fresh() at the start of each case before touching any global.
class SettingsRead : public ::testing::Test {
 protected:
  // The Data/Archivi folder must exist beforehand: set files such as Archivi/Rovere.poc are
  // written into it, and a write into a missing folder fails, as the last test shows.
  void SetUp() override { fs::CreateDirectories(home_.Data("Archivi")); }

  // A file of the given lines, every other line as in the defaults file.
  std::vector<std::string> Golden(const std::string& name, std::vector<std::pair<int, std::string>> changes) const {
    auto lines = test::GoldenLines(name);
    for (const auto& [line, text] : changes) {
      if (lines.size() < static_cast<std::size_t>(line)) lines.resize(line);
      lines[line - 1] = text;
    }
    return lines;
  }
  void Put(const std::string& path, const std::vector<std::string>& lines) const {
    // Every line gets a CR LF end, so a file written here never stops inside a line.
    test::WriteBytes(path, test::CrLf(lines));
  }
  void ReadDirLavoroOf(const std::vector<std::string>& lines) const {
    // ReadDirLavoro takes no path: it looks in Sys first and falls back to Data, as the
    // Sys-else-Data test checks.
    Put(home_.Sys("DirLavoro.DAT"), lines);
    ReadDirLavoro();
  }
  void ReadSysOf(const std::vector<std::string>& lines) const {
    Put(home_.Sys("Tg_Sys.dat"), lines);
    // Unlike the other two readers, ReadSystemParams is handed the file to read, which may be any
    // parameter set.
    ReadSystemParams(home_.Sys("Tg_Sys.dat"));
  }
  void ReadSessionOf(const std::vector<std::string>& lines) const {
    Put(home_.Sys("TgUltima.dat"), lines);
    // ReadSessionState, like ReadDirLavoro, finds TgUltima.dat in the Sys folder by itself.
    ReadSessionState();
  }

  test::SettingsFolders home_;
};

// --- Work-folder settings

TEST_F(SettingsRead, WorkFolderFileOfThreeLinesTakesEveryFolderFromTheArchive) {
  // Only the archive folder is made here; the reader derives the Img and Storico folders under it,
  // and the Storico folder is checked to exist after the read.
  fs::CreateDirectories(home_.Root() + "Lavori");
  const std::string archive = home_.Root() + "Lavori";
  ReadDirLavoroOf({archive, "S", "S"});
  const auto& g = gGlobal;
  // With no PDF or DXF lines, both folders fall back to the archive folder.
  EXPECT_EQ(gFolders.PdfFolder, archive);
  EXPECT_EQ(gFolders.DxfFolder, archive);
  EXPECT_TRUE(g.LinearMode);
  EXPECT_FALSE(g.PanelMode);
  EXPECT_FALSE(g.ShowFullPaths) << "the system file dialogs are off";
  // Lines 8 to 38, which the oldest layout did not have, keep their defaults.
  EXPECT_TRUE(g.MaterialPhotos);
  EXPECT_FALSE(g.FormScaleOn);
  EXPECT_TRUE(g.AutoHistory);
  EXPECT_TRUE(g.GlobalOption14);
  EXPECT_TRUE(g.GridRowHighlight);
  EXPECT_TRUE(g.GroupEqualRows);
  EXPECT_EQ(g.BarcodeHeight, 30);
  EXPECT_EQ(g.BarcodeModule, 0.6);
  EXPECT_EQ(g.PdfScaleFactor, 1.332);
  EXPECT_EQ(g.GridCurCellColour, 11599871);
  EXPECT_EQ(g.GridCurRowColour, 14083070);
  EXPECT_EQ(g.GridHeaderColour, 16777215);
  EXPECT_EQ(gFolders.ImageFolder, archive + "/Img");
  EXPECT_TRUE(fs::DirectoryExists(archive + "/Storico"));
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

TEST_F(SettingsRead, WorkFolderFileThatEndsEarlyTakesTheDxfFolderFromThePdfFolder) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool fileDialogs;
  };
  const Case cases[] = {
      {"six lines", {".Archivi", "S", "N", "C:\\Pdf", "S", "S"}, true},
      {"five lines: line 6 reads empty", {".Archivi", "S", "N", "C:\\Pdf", "S"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    home_.Fresh();
    ReadDirLavoroOf(c.lines);
    EXPECT_EQ(gFolders.PdfFolder, "C:\\Pdf");
    EXPECT_EQ(gFolders.DxfFolder, "C:\\Pdf");
    EXPECT_TRUE(gGlobal.OpenPdfAfterCreate);
    EXPECT_EQ(gGlobal.UseWindowsFileDialogs, c.fileDialogs);
    EXPECT_EQ(gGlobal.ShowFullPaths, c.fileDialogs);
  }
}

TEST_F(SettingsRead, YesLetterLines) {
  struct Case {
    std::string line;
    std::string yesLetter;
    bool expected;
  };
  const Case cases[] = {
      {"S", "S", true},  {"s", "S", true},  {"Si", "S", true}, {"N", "S", false}, {"X", "S", false},
      {"", "S", false},  {" S", "S", false}, {"Y", "S", false}, {"Y", "Y", true},  {"y", "Y", true},
      {"S", "Y", true},  {"J", "O", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.line + "' with yes letter " + c.yesLetter);
    home_.Fresh();
    // The yes letter is set after Fresh and before the read, since the reader consults it while
    // parsing each line.
    gText.YesLetter = c.yesLetter;
    ReadDirLavoroOf(Golden("DirLavoro_panel.DAT", {{33, c.line}}));
    EXPECT_EQ(gGlobal.FormScaleOn, c.expected);
  }
}

TEST_F(SettingsRead, WorkFolderLinesWrittenInEnglishReadWithTheLetterOfTheLanguage) {
  // Reading with no file first fills every setting with its default, so the writer has a complete
  // state to save.
  ReadDirLavoro();
  gText.YesLetter = "Y";
  gGlobal.AutoPdf = true;
  ASSERT_TRUE(WriteDirLavoro());
  EXPECT_EQ(test::FileLines(home_.Sys("DirLavoro.DAT"))[33], "Y");
  home_.Fresh();
  ReadDirLavoro();
  EXPECT_FALSE(gGlobal.AutoPdf) << "Italian reads Y as no";
}

TEST_F(SettingsRead, WorkFolderColoursAndPdfFactorBelowTheirLimitsTakeTheDefaults) {
  ReadDirLavoroOf(Golden("DirLavoro_panel.DAT", {{10, "0,005"}, {28, "9"}, {29, "-4"}, {30, "10"}}));
  EXPECT_EQ(gGlobal.PdfScaleFactor, 1.332);
  EXPECT_EQ(gGlobal.GridCurCellColour, 11599871);
  EXPECT_EQ(gGlobal.GridCurRowColour, 14083070);
  EXPECT_EQ(gGlobal.GridHeaderColour, 10);
}

// Three different unreadable numeric lines in one file still give one message naming the file, and
// each of those values keeps its default rather than becoming 0.
TEST_F(SettingsRead, WorkFolderBadNumbersAreReportedOnce) {
  test::SteppingClock clock;
  SetClock(&clock);
  ReadDirLavoroOf(Golden("DirLavoro_panel.DAT", {{10, "uno"}, {19, "tanti"}, {28, "giallo"}}));
  SetClock(nullptr);
  EXPECT_EQ(test::ErrorBoxes(), std::vector<std::string>{kBadNumbersIn + home_.Sys("DirLavoro.DAT")});
  EXPECT_EQ(gGlobal.PdfScaleFactor, 1.332);
  EXPECT_EQ(gGlobal.BarcodeHeight, 30) << "an unreadable line keeps the default";
  EXPECT_EQ(gGlobal.GridCurCellColour, 11599871);
}

// The Data copy is read while Sys has none; once a Sys copy exists it is read instead, even though
// the Data copy still asks for bar mode.
TEST_F(SettingsRead, WorkFolderFileIsReadFromSysElseFromData) {
  Put(home_.Data("DirLavoro.DAT"), {".Archivi", "N", "S"});
  ReadDirLavoro();
  EXPECT_TRUE(gGlobal.LinearMode) << "the older place";
  Put(home_.Sys("DirLavoro.DAT"), {".Archivi", "N", "N"});
  ReadDirLavoro();
  EXPECT_FALSE(gGlobal.LinearMode);
}

// A missing file resets the mode to panels and the archive to the relative ".Archivi", which the
// image folder resolves against Data and creates; the file-dialogs choice made beforehand
// survives, and an absent file shows no message.
TEST_F(SettingsRead, MissingWorkFolderFileLeavesTheDefaultsButTheFileDialogsSetting) {
  gGlobal.UseWindowsFileDialogs = true;
  gGlobal.LinearMode = true;
  gFolders.ArchiveFolder = "X";
  ReadDirLavoro();
  EXPECT_TRUE(gGlobal.UseWindowsFileDialogs);
  EXPECT_FALSE(gGlobal.LinearMode);
  EXPECT_TRUE(gGlobal.PanelMode);
  EXPECT_EQ(gFolders.ArchiveFolder, ".Archivi");
  EXPECT_EQ(gFolders.ImageFolder, home_.Data("Archivi/Img"));
  EXPECT_TRUE(fs::DirectoryExists(home_.Data("Archivi/Img")));
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

TEST_F(SettingsRead, FullPathsAreNeverStoredWithoutTheSystemFileDialogs) {
  ReadDirLavoro();
  gGlobal.ShowFullPaths = true;
  ASSERT_TRUE(WriteDirLavoro());
  EXPECT_EQ(test::FileLines(home_.Sys("DirLavoro.DAT"))[1], "N");
  EXPECT_FALSE(gGlobal.ShowFullPaths);
}

// --- System parameters

// An older layout: the lines it lacks keep their defaults, without a message.
TEST_F(SettingsRead, SystemParametersFileOfOneHundredLines) {
  auto lines = Golden("Tg_Sys_panel.dat", {{9, "7"}, {49, "12"}});
  lines.resize(100);
  ReadSysOf(lines);
  const auto& p = gSysParams;
  EXPECT_EQ(p.Kerf, 7);
  EXPECT_EQ(p.PriceFormat, 12);
  // One hundred lines is an accepted older layout, so the values after it below are plain defaults
  // and no message is shown.
  EXPECT_TRUE(p.SimpleParams);
  EXPECT_EQ(p.CoverageLevel, 1);
  EXPECT_TRUE(p.PrintPieceSummary);
  EXPECT_FALSE(p.GroupEqualPlansDxf) << "an inverted line past the end keeps its default";
  EXPECT_EQ(p.Qty2Format, 10);
  EXPECT_EQ(p.WeightFormat, 15);
  EXPECT_EQ(gUnits.AreaFormat, 15);
  EXPECT_EQ(gUnits.LengthFormat, 15);
  EXPECT_EQ(gUnits.UnitNameArea, "mq");
  EXPECT_EQ(gUnits.UnitNameLength, "m");
  EXPECT_EQ(gUnits.UnitNameCustom, "in/100");
  EXPECT_EQ(gUnits.UnitsPerMetreCustom, kDefaultUnitsPerMetreCustom);
  EXPECT_EQ(p.LastRemnantMinW, 0);
  EXPECT_TRUE(p.ShowFieldHelp);
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

TEST_F(SettingsRead, InvertedAndOneZeroLines) {
  struct Case {
    std::string line;
    bool inverted;  // line 34
    bool oneZero;   // line 33
  };
  const Case cases[] = {
      {"0", true, false}, {"", true, false}, {"1", false, true}, {"5", false, true}, {"-1", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.line + "'");
    home_.Fresh();
    ReadSysOf(Golden("Tg_Sys_panel.dat", {{33, c.line}, {34, c.line}}));
    EXPECT_EQ(gSysParams.PlanPrtSeparatorAll, c.inverted);
    EXPECT_EQ(gSysParams.PlanPrtOnlyPlanAll, c.oneZero);
  }
}

TEST_F(SettingsRead, OptionalFormatsStoreZeroAs999) {
  struct Case {
    int line;
    std::string text;
    int expected;
  };
  const Case cases[] = {
      {49, "999", 0}, {49, "0", 24}, {49, "", 24}, {49, "7", 7},
      {111, "999", 0}, {111, "0", 10}, {112, "", 15}, {113, "0", 15}, {114, "23", 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + " '" + c.text + "'");
    home_.Fresh();
    ReadSysOf(Golden("Tg_Sys_panel.dat", {{c.line, c.text}}));
    const int values[] = {gSysParams.PriceFormat, gSysParams.Qty2Format, gSysParams.WeightFormat, gUnits.AreaFormat,
                          gUnits.LengthFormat};
    EXPECT_EQ(values[c.line == 49 ? 0 : c.line - 110], c.expected);
  }
}

TEST_F(SettingsRead, SystemParameterBadNumbersAreReportedOnce) {
  test::SteppingClock clock;
  SetClock(&clock);
  ReadSysOf(Golden("Tg_Sys_panel.dat", {{9, "cinque"}, {15, "nove"}, {30, "?"}, {52, "a"}, {124, "punto"}}));
  SetClock(nullptr);
  EXPECT_EQ(test::ErrorBoxes(), std::vector<std::string>{kBadNumbersIn + home_.Sys("Tg_Sys.dat")});
  EXPECT_EQ(gSysParams.Kerf, 5);
  EXPECT_EQ(gSysParams.Coverage, 96);
  EXPECT_EQ(gFormat.ThousandsSeparator, 0);
  EXPECT_TRUE(gSysParams.ShowFieldHelp);
}

// A set holds only what the parameters window could have saved: lengths from
// 0 to the longest a field takes, the blade up to 300 of the unit in the
// set's own decimals, each choice one of its items. A value outside makes the
// set damaged, as a number that does not read does: it is named, the value
// keeps its default, and the check a job makes finds its line. Values the
// window takes as typed, and those at the limits, read as written; a bar set
// reads the values the window fixes for bars.
TEST_F(SettingsRead, AValueOutsideTheWindowsLimitsMakesTheSetDamaged) {
  // badLine is the line both the check and the list of damaged files must name, 0 meaning none;
  // read, when given, runs extra checks after the read.
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> lines;
    std::size_t badLine;  // 0: the set reads whole
    bool bars = false;
    std::function<void()> read = {};
  };
  const Case cases[] = {
      {"a trim of -10 on the right", {{3, "-10"}}, 3},
      {"a trim of -10 at the bottom", {{4, "-10"}}, 4},
      {"a trim of -10 on the left, four sides", {{96, "1"}, {97, "-10"}}, 97},
      {"a trim of -10 at the top, four sides", {{96, "1"}, {98, "-10"}}, 98},
      {"the left trim of two sides is the right one's", {{97, "-10"}}, 0,
       false, [] { EXPECT_EQ(gSysParams.StockTrimLeft, 0); }},
      {"a product margin of -1", {{5, "-1"}}, 5},
      {"a remnant width of -1", {{7, "-1"}}, 7},
      {"a cut width past the longest", {{11, "2147483648"}}, 11},
      {"the longest cut width", {{11, "2147483647"}}, 0},
      {"a remnant area of -1", {{94, "-1"}}, 94},
      {"an edge thickness of -1", {{105, "-1"}}, 105},
      {"a last remnant height of -1", {{118, "-1"}}, 118},
      {"an overlap of -1", {{141, "-1"}}, 141},
      {"a blade of 400 mm", {{9, "400"}}, 9, false, [] { EXPECT_EQ(gSysParams.Kerf, 5) << "the default"; }},
      {"a blade of 100000", {{9, "100000"}}, 9},
      {"a blade of -5", {{9, "-5"}}, 9},
      {"a blade of 300 mm", {{9, "300"}}, 0, false, [] { EXPECT_EQ(gSysParams.Kerf, 300); }},
      {"a blade of 300,0 mm in tenths", {{23, "1"}, {9, "3000"}}, 0, false, [] { EXPECT_EQ(gSysParams.Kerf, 3000); }},
      {"a blade of 300,1 mm in tenths", {{23, "1"}, {9, "3001"}}, 9},
      {"three decimals", {{23, "3"}}, 23},
      {"kind 6", {{13, "6"}}, 13},
      {"kind 1, \"Elaborata\"", {{13, "1"}}, 0},
      {"sheet 3", {{25, "3"}}, 25},
      {"11 plans per sheet", {{27, "10"}}, 27},
      {"unit 4", {{57, "4"}}, 57},
      {"cut priority -1", {{61, "-1"}}, 61},
      {"coverage 3", {{108, "3"}}, 108},
      {"piece sizes 3", {{123, "3"}}, 123},
      {"thousands separator 3", {{124, "3"}}, 124},
      {"split 3", {{140, "3"}}, 140},
      {"the first of two lines outside", {{9, "400"}, {3, "-10"}}, 3},
      // Taken as typed by the window.
      {"a coverage of -7", {{15, "-7"}}, 0, false, [] { EXPECT_EQ(gSysParams.Coverage, -7); }},
      {"a font size of 500", {{29, "500"}}, 0},
      {"a bar trim of -30", {{3, "-30"}}, 3, true},
      {"a bar blade of 400", {{9, "400"}}, 9, true},
      {"a maximum cut height of -1", {{10, "-1"}}, 10},
      // The window gives these fixed values in bar mode: a bar set's own are
      // not judged, and read as the window gives them.
      {"a bar set's values only panels have",
       {{8, "-1"}, {4, "-10"}, {6, "-1"}, {10, "100"}, {61, "7"}, {94, "-1"}, {105, "-1"}}, 0, true, [] {
         EXPECT_EQ(gSysParams.RemnantMinH, 1);
         EXPECT_EQ(gSysParams.StockTrimBottom, 0);
         EXPECT_EQ(gSysParams.MaxCutHeight, 100000000);
         EXPECT_EQ(gSysParams.CutPriority, 0);
         EXPECT_EQ(gSysParams.RemnantMinArea, 1);
         EXPECT_EQ(gSysParams.EdgeThickH2, 0);
       }},
      {"a bar set's panel value that does not read", {{10, "cento"}}, 10, true,
       [] { EXPECT_EQ(gSysParams.MaxCutHeight, 100000000); }},
  };
  // Every file here is full length, so every case expects the check to find it whole.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    home_.Fresh();
    // Clears the boxes recorded by the scripted UI, so ErrorBoxes holds only this case's messages.
    ui::Scripted().Clear();
    // Both flags are set together so the globals describe one mode, matching the file name and
    // defaults file picked below.
    gGlobal.LinearMode = c.bars;
    gGlobal.PanelMode = !c.bars;
    const std::string path = home_.Sys(c.bars ? "Tg_SysL.dat" : "Tg_Sys.dat");
    Put(path, Golden(c.bars ? "Tg_Sys_bar.dat" : "Tg_Sys_panel.dat", c.lines));
    // The check runs before the read and must show nothing, only returning the first line outside
    // the limits.
    const TSystemParamsCheck check = CheckSystemParamsFile(path, c.bars);
    EXPECT_TRUE(check.Whole);
    EXPECT_EQ(check.BadLine, c.badLine);
    EXPECT_TRUE(test::ErrorBoxes().empty()) << "the check shows nothing";
    // The reader then both shows the message and records "path, riga N" in the auto-import list of
    // damaged files, with the same line the check gave.
    ReadSystemParams(path);
    if (c.badLine > 0) {
      EXPECT_EQ(test::ErrorBoxes(), std::vector<std::string>{kBadNumbersIn + path});
      EXPECT_EQ(gAutoImport.DamagedSettingsFiles,
                std::vector<std::string>{path + ", riga " + std::to_string(c.badLine)});
    } else {
      EXPECT_TRUE(test::ErrorBoxes().empty());
      EXPECT_TRUE(gAutoImport.DamagedSettingsFiles.empty());
    }
    if (c.read) c.read();
  }
}

// A bar set whose settings only panels have were changed (by hand, or a
// panel set renamed) runs as the program's own bar set: every reader of a
// set gives them the values the parameters window gives them in bar mode,
// and the check of a set judges it as the reader takes it.
TEST_F(SettingsRead, EveryReadingOfABarSetGivesItsPanelSettingsTheWindowsValues) {
  // The program's own bar set is the reference; the set under test lives in Archivi with the bar
  // extension.
  const std::string own = home_.Sys("Tg_SysL.dat");
  const std::string set = home_.Data("Archivi/Profili.poL");
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  Put(own, Golden("Tg_Sys_bar.dat", {{9, "3"}}));
  ReadSystemParams(own);
  // What the writer would store after reading the own bar set; every reader below must leave
  // exactly these lines.
  const std::vector<std::string> ownParams = WriteSystemParamsLines();
  // Trims and margins, remnant height, area and side, edge thicknesses, the
  // last remnant's height, the cut height, the cut priority, rolls.
  Put(set, Golden("Tg_Sys_bar.dat", {{9, "3"}, {4, "10"}, {6, "7"}, {8, "500"}, {10, "100"}, {60, "1"}, {61, "2"},
                                     {94, "5000"}, {95, "50"}, {98, "3"}, {102, "2"}, {105, "2"}, {118, "300"},
                                     {142, "1"}}));
  const struct {
    const char* reader;
    std::function<void()> read;
  } readers[] = {
      {"the start and the window", [&] { ReadSystemParams(set); }},
      {"ParamAuto.dat",
       [&] {
         // ParamAuto.dat names the set on its fifth line.
         Put(home_.Data("ParamAuto.dat"), {"4", "S", "", "", set, ""});
         ReadParamAuto();
       }},
      {"the material's set of a run", [&] { ReadSystemParamsLines(test::FileLines(set), {set, false}); }},
  };
  for (const auto& r : readers) {
    SCOPED_TRACE(r.reader);
    // Defaults are restored before each reader so one reader's results cannot make the next one
    // pass.
    SetSystemParamsDefaults();
    ui::Scripted().Clear();
    r.read();
    EXPECT_EQ(WriteSystemParamsLines(), ownParams);
    // No reader switches to panel mode or shows a message, since the replaced values are not
    // damage.
    EXPECT_TRUE(gGlobal.LinearMode);
    EXPECT_TRUE(test::ErrorBoxes().empty());
  }
  // The check and the readability test judge the set as the reader takes it, so its changed panel
  // lines do not make it damaged, and the job check on ParamAuto.dat passes too.
  EXPECT_TRUE(CheckSystemParamsFile(set, true).Readable());
  EXPECT_TRUE(IsReadableSystemParamsFile(set));
  EXPECT_TRUE(CheckParamAutoForJob());
}

// A set's mode is in its name, whatever the case: so is that of the mode's own files.
TEST_F(SettingsRead, ASetsModeIsInItsName) {
  // Only the file name decides: extension .poL or .poc in any case, or the mode's own file names;
  // a name that fits neither gives nullopt, even inside a folder ending in .poL.
  EXPECT_EQ(ParamSetIsForBars("/a/Lavoro.poL"), true);
  EXPECT_EQ(ParamSetIsForBars("/a/Lavoro.POL"), true);
  EXPECT_EQ(ParamSetIsForBars("/a/Lavoro.poc"), false);
  EXPECT_EQ(ParamSetIsForBars("/a/Lavoro.PoC"), false);
  EXPECT_EQ(ParamSetIsForBars("/a/Tg_SysL.dat"), true);
  EXPECT_EQ(ParamSetIsForBars("/a/tg_sys.DAT"), false);
  EXPECT_EQ(ParamSetIsForBars("/a.poL/Lavoro.txt"), std::nullopt);
}

// Each pair writes under one separator setting and reads under another; the file holds no
// thousands separators, only a comma decimal, so the values read back whatever the setting.
TEST_F(SettingsRead, RealsReadBackTheSameUnderAnyThousandsSeparator) {
  struct Case {
    int written;
    int read;
  };
  for (const Case& c : {Case{1, 0}, Case{0, 1}, Case{1, 2}, Case{2, 1}}) {
    SCOPED_TRACE("written under " + std::to_string(c.written) + ", read under " + std::to_string(c.read));
    home_.Fresh();
    SetSystemParamsDefaults();
    gFormat.ThousandsSeparator = c.written;
    gSysParams.MaxTrials = 3000;
    gSysParams.Coverage = 1234.5;
    gSysParams.MaxMinutes = 1234567.25;
    ASSERT_TRUE(WriteSystemParams(home_.Sys("Tg_Sys.dat")));
    auto lines = test::FileLines(home_.Sys("Tg_Sys.dat"));
    EXPECT_EQ(lines[17], "3000");
    EXPECT_EQ(lines[14], "1234,5");
    EXPECT_EQ(lines[15], "1234567,25");
    EXPECT_EQ(gFormat.ThousandsSeparator, c.written) << "the setting is kept";
    // The separator line read first decides how the reals after it read.
    lines[123] = std::to_string(c.read);
    home_.Fresh();
    // The global is set to the reading value too, so neither the file line nor the setting in
    // memory matches the written form.
    gFormat.ThousandsSeparator = c.read;
    ReadSysOf(lines);
    EXPECT_EQ(gSysParams.MaxTrials, 3000);
    EXPECT_EQ(gSysParams.Coverage, 1234.5);
    EXPECT_EQ(gSysParams.MaxMinutes, 1234567.25);
  }
}

// A value with six decimals survives a write and a read unchanged, so neither side rounds it to
// fewer.
TEST_F(SettingsRead, CustomUnitsPerMetreKeepSixDecimals) {
  SetSystemParamsDefaults();
  ASSERT_TRUE(WriteSystemParams(home_.Sys("Tg_Sys.dat")));
  home_.Fresh();
  ReadSystemParams(home_.Sys("Tg_Sys.dat"));
  EXPECT_EQ(gUnits.UnitsPerMetreCustom, 3937.007874);
}

TEST_F(SettingsRead, BarModeHasNoTopAndBottomTrims) {
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  ReadSysOf(Golden("Tg_Sys_bar.dat", {{3, "10"}, {4, "20"}, {96, "1"}, {97, "30"}, {98, "40"}}));
  EXPECT_EQ(gSysParams.StockTrimRight, 10);
  EXPECT_EQ(gSysParams.StockTrimLeft, 30);
  EXPECT_EQ(gSysParams.StockTrimBottom, 0);
  EXPECT_EQ(gSysParams.StockTrimTop, 0);
}

TEST_F(SettingsRead, PanelTrimsFollowTheFirstPairUnlessFourSidesDiffer) {
  ReadSysOf(Golden("Tg_Sys_panel.dat", {{3, "10"}, {4, "20"}, {97, "30"}, {98, "40"}}));
  EXPECT_EQ(gSysParams.StockTrimLeft, 10);
  EXPECT_EQ(gSysParams.StockTrimTop, 20);
}

TEST_F(SettingsRead, ReadingSetsTheDerivedValues) {
  ReadSysOf(Golden("Tg_Sys_panel.dat", {{7, "120"}, {8, "130"}, {23, "1"}, {146, "2"}, {148, "3"}}));
  EXPECT_EQ(gUnits.Decimals, 1);
  EXPECT_EQ(gUnits.UnitsFactor, 10);
  EXPECT_EQ(gOtzVal.CurRemnantMinW, 120);
  EXPECT_EQ(gOtzVal.CurRemnantMinH, 130);
  EXPECT_EQ(gSysParams.SumMinPlans, 2);
  EXPECT_EQ(gSysParams.SumMultiple, 3);
}

// In panel mode GetParamSetExt is "poc", so the read below opens the set just written with
// defaults.
TEST_F(SettingsRead, EveryReadingOfParametersStartsANewQuote) {
  SetSystemParamsDefaults();
  ASSERT_TRUE(WriteSystemParams(home_.Data("Archivi/Rovere." + GetParamSetExt())));
  // Values set before the read show what reading resets: the quote returns to state 1 with no
  // client data, and settings kept in the set take the file's default values.
  gQuote.QuoteState = 2;
  gQuote.QuoteClientData = "Rossi|";
  gSysParams.TextPrintLandscape = true;
  gSysParams.SumMinPlans = 5;
  ReadSystemParams(home_.Data("Archivi/Rovere.poc"));
  EXPECT_EQ(gQuote.QuoteState, 1);
  EXPECT_EQ(gQuote.QuoteClientData, "");
  EXPECT_FALSE(gSysParams.TextPrintLandscape);
  EXPECT_EQ(gSysParams.SumMinPlans, 0);
}

// A missing set gives the defaults of the current mode (kerf 5, kind 2 in bar mode) with no
// message; Qty2Format and AreaFormat are not among what is reset, and the separator is 0.
TEST_F(SettingsRead, MissingParametersFileGivesTheDefaultsOfTheMode) {
  gSysParams.Kerf = 9;
  gSysParams.Qty2Format = 0;
  gUnits.AreaFormat = 12;
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  ReadSystemParams(home_.Sys("Manca.poL"));
  EXPECT_EQ(gSysParams.Kerf, 5);
  EXPECT_EQ(gSysParams.SelectedOtzKind, 2);
  EXPECT_EQ(gSysParams.Qty2Format, 0) << "not reset with the defaults";
  EXPECT_EQ(gUnits.AreaFormat, 12);
  EXPECT_EQ(gFormat.ThousandsSeparator, 0);
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

// With true the Sys path is given; with false it is the Sys file only when one exists, else Data,
// and even an empty Sys file counts; bar mode switches both the file name and the set extension.
TEST_F(SettingsRead, FilesOfTheModeAndOfParameterSets) {
  EXPECT_EQ(GetSystemParamsPath(true), home_.Sys("Tg_Sys.dat"));
  EXPECT_EQ(GetSystemParamsPath(false), home_.Data("Tg_Sys.dat")) << "none in Sys: the older place";
  Put(home_.Sys("Tg_Sys.dat"), {});
  EXPECT_EQ(GetSystemParamsPath(false), home_.Sys("Tg_Sys.dat"));
  EXPECT_EQ(GetParamSetExt(), "poc");
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  EXPECT_EQ(GetSystemParamsPath(false), home_.Data("Tg_SysL.dat"));
  EXPECT_EQ(GetParamSetExt(), "poL");
}

// --- State of the last use

TEST_F(SettingsRead, StateFileShorterThanItsLabelLayoutLine) {
  auto lines = Golden("TgUltima_panel.dat", {{14, ""}, {10, "Pannelli.pnl"}});
  lines.resize(47);
  ReadSessionOf(lines);
  const auto& s = gGlinou;
  EXPECT_EQ(s.LabelLayoutL, "Articoli");
  EXPECT_EQ(s.LabelLayoutR, "");
  EXPECT_EQ(s.StockFileName, "Pannelli.pnl");
  // The lines past the end keep their defaults.
  EXPECT_TRUE(s.AutoFindStock);
  EXPECT_TRUE(s.SumSortPiecesR);
  EXPECT_FALSE(s.SumGroupPiecesR);
  EXPECT_EQ(s.QuoteCopies, 1);
  EXPECT_EQ(s.BarcodeCounter, 21000001);
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

// A file of the layout that ends with line 146 kept one set of values for
// both saw windows (lines 97 to 101). While its ejector-3 line is 0 the
// profile saw never stored there: the set is the bar saw's. Otherwise it may
// hold the profile saw's values, and the bar saw takes only the folder.
TEST_F(SettingsRead, AStateFileOfOneSetOfSawValuesGivesTheBarSawOnlyWhatIsSurelyItsOwn) {
  // speedLine, carriage and blade are what the bar saw should take; option, profilesAtOnce and
  // ejector2 what the saw export should take.
  struct Case {
    const char* name;
    const char* ejector3;
    bool speedLine;
    double carriage, blade;
    std::int32_t option;
    double profilesAtOnce, ejector2;
  };
  const Case cases[] = {
      {"stored by the bar saw alone", "0", true, 2, 65, 0, 0, 0},
      {"stored by the profile saw too", "2000", false, 0, 0, 1, 2, 65},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    home_.Fresh();
    auto lines = Golden("TgUltima_panel.dat", {{97, "/srv/sega"}, {98, "1"}, {99, "2"}, {100, c.ejector3}, {101, "65"}});
    // A 146-line file is the layout with one set of saw values; a longer file gives the bar saw
    // its own lines.
    lines.resize(146);
    ReadSessionOf(lines);
    const auto& s = gGlinou;
    EXPECT_EQ(s.XSmartFolder, "/srv/sega");
    EXPECT_EQ(s.XSmartSpeedLine, c.speedLine);
    EXPECT_EQ(s.XSmartCarriageSpeed, c.carriage);
    EXPECT_EQ(s.XSmartBladeSpeed, c.blade);
    EXPECT_EQ(s.SawExportFolder, "/srv/sega");
    EXPECT_EQ(s.SawExportOption, c.option);
    EXPECT_EQ(s.SawExportValue1, c.profilesAtOnce);
    EXPECT_EQ(s.SawExportValue3, c.ejector2);
    EXPECT_TRUE(test::ErrorBoxes().empty());
  }
  // A file with the bar saw's lines takes them as they are.
  home_.Fresh();
  ReadSessionOf(Golden("TgUltima_panel.dat", {{97, "/srv/sega"}, {98, "1"}, {99, "7"}, {101, "65"}}));
  EXPECT_EQ(gGlinou.XSmartFolder, "");
  EXPECT_FALSE(gGlinou.XSmartSpeedLine);
  EXPECT_EQ(gGlinou.SawExportValue1, 7);
}

TEST_F(SettingsRead, BarcodeCounterBelowOneStartsAgain) {
  struct Case {
    std::string line;
    double expected;
  };
  for (const Case& c : {Case{"0", 21000001}, Case{"-5", 21000001}, Case{"", 21000001}, Case{"1", 1},
                        Case{"40000008", 40000008}}) {
    SCOPED_TRACE("'" + c.line + "'");
    home_.Fresh();
    ReadSessionOf(Golden("TgUltima_panel.dat", {{110, c.line}}));
    EXPECT_EQ(gGlinou.BarcodeCounter, c.expected);
  }
}

TEST_F(SettingsRead, EmptyBarModeExportLayoutStartsAsThePanelModeOne) {
  ReadSessionOf(Golden("TgUltima_panel.dat", {{29, "SSN"}, {42, "10|20|"}, {66, "1|2|"}, {67, ""}, {68, "9|"},
                                               {69, "2|1|"}}));
  const auto& s = gGlinou;
  EXPECT_EQ(s.ExpCheckedL[0], "SSN");
  EXPECT_EQ(s.ExpWidthsL[0], "10|20|");
  EXPECT_EQ(s.ExpOrderL[0], "2|1|") << "the field order is taken as read";
}

TEST_F(SettingsRead, ColumnChoicesWithoutAYesLetterMeanEveryColumn) {
  ReadSessionOf(Golden("TgUltima_panel.dat", {{51, "nnsn"}, {58, ""}, {59, "NNN"}, {64, ""}, {106, "nn"}}));
  const auto& s = gGlinou;
  EXPECT_EQ(s.PrintTitleMaterialsL, "NNSN");
  EXPECT_EQ(s.PrintTitleOrderR, "SSSSSS");
  EXPECT_EQ(s.PrintTitleResultsL, "SSSSS");
  EXPECT_EQ(s.PrintTitleSummaryR, "") << "left as read";
  EXPECT_EQ(s.PrintTitleCostMatL, "nn");
  EXPECT_EQ(s.PrintTitleQuoteR, "SSSSSSSSS");
}

// No file gives the defaults, the export folder written with a backslash, and no message.
TEST_F(SettingsRead, NoStateFileGivesTheDefaults) {
  gFolders.ExportFolder = "X";
  gGlinou.QuoteCopies = 4;
  ReadSessionState();
  const auto& s = gGlinou;
  EXPECT_EQ(gFolders.ExportFolder, ".Archivi\\Export");
  EXPECT_EQ(s.ImportParamsStock, "ImpDtPan");
  EXPECT_EQ(s.ImportParamsOrder, "ImpDtOrd");
  EXPECT_EQ(s.QuoteCopies, 1);
  EXPECT_EQ(gUnits.LastPlanFileR, "Esempio.pdt");
  EXPECT_EQ(s.PrintTitleStockR, "SSSSSS") << "the panel stock list prints its heights";
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

// Bar-mode defaults clear only the bar plan file; the panel one set before is left as it was.
TEST_F(SettingsRead, BarModeDefaultsGiveNoSamplePlan) {
  gUnits.LastPlanFileR = "Cucina.pdt";
  gUnits.LastPlanFileL = "Telai.Ldt";
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  SetSessionStateDefaults();
  EXPECT_EQ(gUnits.LastPlanFileR, "Cucina.pdt");
  EXPECT_EQ(gUnits.LastPlanFileL, "");
}

// Four unreadable lines give one message; the line spacing and barcode counter keep their
// defaults.
TEST_F(SettingsRead, StateBadNumbersAreReportedOnce) {
  test::SteppingClock clock;
  SetClock(&clock);
  ReadSessionOf(Golden("TgUltima_panel.dat", {{1, "uno"}, {99, "x"}, {110, "y"}, {132, "csv"}}));
  SetClock(nullptr);
  EXPECT_EQ(test::ErrorBoxes(), std::vector<std::string>{kBadNumbersIn + home_.Sys("TgUltima.dat")});
  EXPECT_EQ(gGlinou.TxtPrintLineSpacing, 1);
  EXPECT_EQ(gGlinou.BarcodeCounter, 21000001);
}

// --- Damaged files

// A file cut short (empty, stopped inside a line, or ending before the oldest
// layout does) or holding a number that does not read: every value it could
// not give keeps its default, and one error names the file. An intact file or
// a file of an older layout is read without a message.
class DamagedSettings : public SettingsRead {
 protected:
  // The defaults file with the changes, its first `keep` lines ended, then
  // `partial` as a last line without its line end.
  std::string Bytes(const char* file, std::vector<std::pair<int, std::string>> changes, std::size_t keep,
                    const std::string& partial = "") const {
    auto lines = Golden(file, std::move(changes));
    // A keep above the file's length changes nothing, so 149, 150 or 38 give the whole file.
    lines.resize(std::min(keep, lines.size()));
    // partial follows the last line end with none of its own, making a file that stops inside a
    // line; an empty partial gives a file cut at a line end.
    return test::CrLf(lines) + partial;
  }
  // Reads the file of the bytes; the messages shown.
  std::vector<std::string> Read(const std::string& path, const std::string& bytes,
                                const std::function<void()>& read) const {
    // Clears earlier boxes so the returned list holds only this read's messages.
    ui::Scripted().Clear();
    test::WriteBytes(path, bytes);
    test::SteppingClock clock;
    SetClock(&clock);
    read();
    SetClock(nullptr);
    return test::ErrorBoxes();
  }
  static std::vector<std::string> None() { return {}; }
  static std::vector<std::string> One(const std::string& prefix, const std::string& path) { return {prefix + path}; }
};

TEST_F(DamagedSettings, SystemParametersFile) {
  // Values unlike the defaults before every cut show that those lines are read.
  const std::vector<std::pair<int, std::string>> set = {{3, "4"}, {9, "3"}, {15, "90"}, {16, "20"}, {130, "mm"}};
  auto with = [&](std::vector<std::pair<int, std::string>> more) {
    auto all = set;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  struct Case {
    const char* name;
    std::string bytes;
    bool cut;
    bool badNumber;
    std::int64_t trim, kerf;
    double coverage, minutes;
    const char* areaUnit;
  };
  const Case cases[] = {
      {"intact", Bytes("Tg_Sys_panel.dat", set, 149), false, false, 4, 3, 90, 20, "mm"},
      {"an older layout of 120 lines", Bytes("Tg_Sys_panel.dat", set, 120), false, false, 4, 3, 90, 20, "mq"},
      {"empty", "", true, false, 0, 5, 96, 300, "mq"},
      {"cut after line 8", Bytes("Tg_Sys_panel.dat", set, 8), true, false, 4, 5, 96, 300, "mq"},
      {"cut inside line 9", Bytes("Tg_Sys_panel.dat", set, 8, "3"), true, false, 4, 5, 96, 300, "mq"},
      {"cut inside line 130", Bytes("Tg_Sys_panel.dat", set, 129, "m"), true, false, 4, 3, 90, 20, "mq"},
      {"a kerf that does not read", Bytes("Tg_Sys_panel.dat", with({{9, "cinque"}}), 149), false, true, 4, 5, 90,
       20, "mm"},
      {"cut short with a trim that does not read", Bytes("Tg_Sys_panel.dat", with({{3, "x"}}), 8), true, true, 0,
       5, 96, 300, "mq"},
  };
  const std::string path = home_.Sys("Tg_Sys.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    home_.Fresh();
    const auto shown = Read(path, c.bytes, [&] { ReadSystemParams(path); });
    // Cut short is checked before bad numbers, so a file with both shows only kCutShort.
    EXPECT_EQ(shown, c.cut ? One(kCutShort, path) : c.badNumber ? One(kBadNumbersIn, path) : None());
    const auto& p = gSysParams;
    EXPECT_EQ(p.StockTrimRight, c.trim);
    EXPECT_EQ(p.Kerf, c.kerf);
    EXPECT_EQ(p.Coverage, c.coverage);
    EXPECT_EQ(p.MaxMinutes, c.minutes);
    EXPECT_EQ(p.MaxTrials, 3000);
    EXPECT_TRUE(p.SimpleParams);
    EXPECT_EQ(p.CoverageLevel, 1);
    EXPECT_TRUE(p.RandomPieceOrder);
    EXPECT_EQ(p.PriceFormat, 24);
    EXPECT_EQ(gUnits.UnitNameArea, c.areaUnit) << "never a part of a line";
    EXPECT_EQ(gUnits.UnitNameLength, "m");
  }
}

TEST_F(DamagedSettings, StateFile) {
  const std::vector<std::pair<int, std::string>> set = {{10, "Pannelli.pnl"}, {11, "Cucina.ord"}, {74, "3"}};
  struct Case {
    const char* name;
    std::string bytes;
    bool cut;
    bool badNumber;
    const char* stock;
    const char* order;
    std::int64_t copies;
  };
  auto spoiled = set;
  // Replaces the copies change, the set's last, with a word that does not read.
  spoiled.back() = {74, "due"};
  const Case cases[] = {
      {"intact", Bytes("TgUltima_panel.dat", set, 150), false, false, "Pannelli.pnl", "Cucina.ord", 3},
      {"an older layout of 80 lines", Bytes("TgUltima_panel.dat", set, 80), false, false, "Pannelli.pnl",
       "Cucina.ord", 3},
      {"empty", "", true, false, "", "", 1},
      {"cut inside the order name", Bytes("TgUltima_panel.dat", set, 10, "Cuc"), true, false, "Pannelli.pnl", "", 1},
      {"cut after line 11", Bytes("TgUltima_panel.dat", set, 11), true, false, "Pannelli.pnl", "Cucina.ord", 1},
      {"a copy count that does not read", Bytes("TgUltima_panel.dat", spoiled, 150), false, true, "Pannelli.pnl",
       "Cucina.ord", 1},
  };
  const std::string path = home_.Sys("TgUltima.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    home_.Fresh();
    const auto shown = Read(path, c.bytes, [] { ReadSessionState(); });
    EXPECT_EQ(shown, c.cut ? One(kCutShort, path) : c.badNumber ? One(kBadNumbersIn, path) : None());
    const auto& s = gGlinou;
    EXPECT_EQ(s.StockFileName, c.stock);
    EXPECT_EQ(s.OrderFileName, c.order) << "never a part of a line";
    EXPECT_EQ(s.QuoteCopies, c.copies);
    EXPECT_EQ(s.TxtPrintLineSpacing, 1);
    EXPECT_EQ(s.DrawPanelHeight, 126);
    EXPECT_TRUE(s.AutoFindStock);
    EXPECT_EQ(s.ImportParamsStock, "ImpDtPan");
    EXPECT_EQ(gFolders.ExportFolder, ".Archivi\\Export");
  }
}

TEST_F(DamagedSettings, WorkFolderFile) {
  const std::vector<std::pair<int, std::string>> set = {{3, "S"}, {19, "45"}};
  struct Case {
    const char* name;
    std::string bytes;
    bool cut;
    bool bars;
    std::int64_t barcodeHeight;
  };
  const Case cases[] = {
      {"intact", Bytes("DirLavoro_panel.DAT", set, 38), false, true, 45},
      {"the oldest layout of three lines", Bytes("DirLavoro_panel.DAT", set, 3), false, true, 30},
      {"empty", "", true, false, 30},
      {"cut after line 2", Bytes("DirLavoro_panel.DAT", set, 2), true, false, 30},
      {"cut inside the mode line", Bytes("DirLavoro_panel.DAT", set, 2, "S"), true, false, 30},
      {"cut inside line 19", Bytes("DirLavoro_panel.DAT", set, 18, "4"), true, true, 30},
  };
  const std::string path = home_.Sys("DirLavoro.DAT");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    home_.Fresh();
    const auto shown = Read(path, c.bytes, [] { ReadDirLavoro(); });
    // No case here holds a bad number, so only the cut message or none is expected.
    EXPECT_EQ(shown, c.cut ? One(kCutShort, path) : None());
    const auto& g = gGlobal;
    EXPECT_EQ(g.LinearMode, c.bars);
    EXPECT_EQ(g.BarcodeHeight, c.barcodeHeight);
    EXPECT_EQ(g.BarcodeModule, 0.6);
    EXPECT_EQ(g.PdfScaleFactor, 1.332);
    EXPECT_TRUE(g.MaterialPhotos);
    EXPECT_TRUE(g.GridRowHighlight);
    EXPECT_EQ(g.GridHeaderColour, 16777215);
  }
}

// --- Writing

TEST_F(SettingsRead, AFailedWriteIsReportedAndLeavesTheOldFile) {
  // A folder in the way of the file: the new file cannot take its place.
  fs::CreateDirectories(home_.Sys("TgUltima.dat"));
  // Writing fails because the path is a folder; the writer returns false and shows one message
  // with the system's reason in parentheses.
  EXPECT_FALSE(WriteSessionState());
  EXPECT_EQ(test::ErrorBoxes(),
            std::vector<std::string>{"ERRORE: Salvataggio: " + home_.Sys("TgUltima.dat") + " (Is a directory)"});
  // The folder in the way is left in place.
  EXPECT_TRUE(fs::DirectoryExists(home_.Sys("TgUltima.dat")));

  // Clears the first message so the second write's is checked alone.
  ui::Scripted().Clear();
  // The writer does not create a missing parent folder: it fails and reports it.
  EXPECT_FALSE(WriteSystemParams(home_.Root() + "Manca/Tg_Sys.dat"));
  EXPECT_EQ(test::ErrorBoxes(), std::vector<std::string>{"ERRORE: Salvataggio: " + home_.Root() + "Manca/Tg_Sys.dat" +
                                                         " (No such file or directory)"});
}

}  // namespace
}  // namespace talvem
