// Reading the settings files: short and missing files, empty lines, bad
// numbers, inverted and optional lines, and what the readers repair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlinouTestSupport.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Text.h"
#include "materials/TgPrezzo_Quote.h"
#include "optimisation/TgOtzVal.h"

namespace talvem {
namespace {

const char* const kBadNumbers = "ERRORE: Dati numerici errati";

class SettingsRead : public ::testing::Test {
 protected:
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
    test::WriteBytes(path, test::CrLf(lines));
  }
  void ReadDirLavoroOf(const std::vector<std::string>& lines) const {
    Put(home_.Sys("DirLavoro.DAT"), lines);
    ReadDirLavoro();
  }
  void ReadSysOf(const std::vector<std::string>& lines) const {
    Put(home_.Sys("Tg_Sys.dat"), lines);
    ReadSystemParams(home_.Sys("Tg_Sys.dat"));
  }
  void ReadSessionOf(const std::vector<std::string>& lines) const {
    Put(home_.Sys("TgUltima.dat"), lines);
    ReadSessionState();
  }

  test::SettingsFolders home_;
};

// --- Work-folder settings

TEST_F(SettingsRead, WorkFolderFileOfThreeLinesTakesEveryFolderFromTheArchive) {
  fs::CreateDirectories(home_.Root() + "Lavori");
  const std::string archive = home_.Root() + "Lavori";
  ReadDirLavoroOf({archive, "S", "S"});
  const auto& g = gGlobal;
  EXPECT_EQ(gFolders.PdfFolder, archive);
  EXPECT_EQ(gFolders.DxfFolder, archive);
  EXPECT_TRUE(g.LinearMode);
  EXPECT_FALSE(g.PanelMode);
  EXPECT_FALSE(g.ShowFullPaths) << "the system file dialogs are off";
  // Lines 8 to 38 read as empty lines.
  EXPECT_FALSE(g.MaterialPhotos);
  EXPECT_FALSE(g.FormScaleOn);
  EXPECT_TRUE(g.AutoHistory);
  EXPECT_TRUE(g.GlobalOption14);
  EXPECT_TRUE(g.GridRowHighlight);
  EXPECT_TRUE(g.GroupEqualRows);
  EXPECT_EQ(g.BarcodeHeight, 0);
  EXPECT_EQ(g.BarcodeModule, 0);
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
    gText.YesLetter = c.yesLetter;
    ReadDirLavoroOf(Golden("DirLavoro_panel.DAT", {{33, c.line}}));
    EXPECT_EQ(gGlobal.FormScaleOn, c.expected);
  }
}

TEST_F(SettingsRead, WorkFolderLinesWrittenInEnglishReadWithTheLetterOfTheLanguage) {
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

TEST_F(SettingsRead, WorkFolderBadNumbersAreReportedOnce) {
  test::SteppingClock clock;
  SetClock(&clock);
  ReadDirLavoroOf(Golden("DirLavoro_panel.DAT", {{10, "uno"}, {19, "tanti"}, {28, "giallo"}}));
  SetClock(nullptr);
  EXPECT_EQ(test::ErrorBoxes(), std::vector<std::string>{kBadNumbers});
  EXPECT_EQ(gGlobal.PdfScaleFactor, 1.332);
  EXPECT_EQ(gGlobal.BarcodeHeight, 0);
  EXPECT_EQ(gGlobal.GridCurCellColour, 11599871);
}

TEST_F(SettingsRead, WorkFolderFileIsReadFromSysElseFromData) {
  Put(home_.Data("DirLavoro.DAT"), {".Archivi", "N", "S"});
  ReadDirLavoro();
  EXPECT_TRUE(gGlobal.LinearMode) << "the older place";
  Put(home_.Sys("DirLavoro.DAT"), {".Archivi", "N", "N"});
  ReadDirLavoro();
  EXPECT_FALSE(gGlobal.LinearMode);
}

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

TEST_F(SettingsRead, SystemParametersFileOfOneHundredLines) {
  auto lines = Golden("Tg_Sys_panel.dat", {{9, "7"}, {49, "12"}});
  lines.resize(100);
  ReadSysOf(lines);
  const auto& p = gSysParams;
  EXPECT_EQ(p.Kerf, 7);
  EXPECT_EQ(p.PriceFormat, 12);
  EXPECT_FALSE(p.SimpleParams);
  EXPECT_EQ(p.CoverageLevel, 0);
  EXPECT_TRUE(p.PrintPieceSummary);
  EXPECT_TRUE(p.GroupEqualPlansDxf) << "an inverted line past the end reads as true";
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
  ReadSysOf(Golden("Tg_Sys_panel.dat", {{9, "cinque"}, {15, "9x"}, {30, "?"}, {52, "a"}, {124, "punto"}}));
  SetClock(nullptr);
  EXPECT_EQ(test::ErrorBoxes(), std::vector<std::string>{kBadNumbers});
  EXPECT_EQ(gSysParams.Kerf, 0);
  EXPECT_EQ(gSysParams.Coverage, 0);
  EXPECT_EQ(gFormat.ThousandsSeparator, 0);
  EXPECT_TRUE(gSysParams.ShowFieldHelp);
}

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
    gFormat.ThousandsSeparator = c.read;
    ReadSysOf(lines);
    EXPECT_EQ(gSysParams.MaxTrials, 3000);
    EXPECT_EQ(gSysParams.Coverage, 1234.5);
    EXPECT_EQ(gSysParams.MaxMinutes, 1234567.25);
  }
}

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

TEST_F(SettingsRead, EveryReadingOfParametersStartsANewQuote) {
  SetSystemParamsDefaults();
  ASSERT_TRUE(WriteSystemParams(home_.Data("Archivi/Rovere." + GetParamSetExt())));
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
  EXPECT_FALSE(s.AutoFindStock) << "a 1/0 line past the end";
  EXPECT_TRUE(s.SumSortPiecesR) << "an inverted line past the end";
  EXPECT_TRUE(s.SumGroupPiecesR);
  EXPECT_EQ(s.QuoteCopies, 0);
  EXPECT_EQ(s.BarcodeCounter, 21000001);
  EXPECT_TRUE(test::ErrorBoxes().empty());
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
  EXPECT_EQ(s.PrintTitleStockR, "SSSSS");
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

TEST_F(SettingsRead, BarModeDefaultsGiveNoSamplePlan) {
  gUnits.LastPlanFileR = "Cucina.pdt";
  gUnits.LastPlanFileL = "Telai.Ldt";
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  SetSessionStateDefaults();
  EXPECT_EQ(gUnits.LastPlanFileR, "Cucina.pdt");
  EXPECT_EQ(gUnits.LastPlanFileL, "");
}

TEST_F(SettingsRead, StateBadNumbersAreReportedOnce) {
  test::SteppingClock clock;
  SetClock(&clock);
  ReadSessionOf(Golden("TgUltima_panel.dat", {{1, "uno"}, {99, "x"}, {110, "y"}, {132, "csv"}}));
  SetClock(nullptr);
  EXPECT_EQ(test::ErrorBoxes(), std::vector<std::string>{kBadNumbers});
  EXPECT_EQ(gGlinou.TxtPrintLineSpacing, 0);
  EXPECT_EQ(gGlinou.BarcodeCounter, 21000001);
}

// --- Writing

TEST_F(SettingsRead, AFailedWriteIsReportedAndLeavesTheOldFile) {
  // A folder in the way of the file: the new file cannot take its place.
  fs::CreateDirectories(home_.Sys("TgUltima.dat"));
  EXPECT_FALSE(WriteSessionState());
  EXPECT_EQ(test::ErrorBoxes(), std::vector<std::string>{"ERRORE: Salvataggio:" + home_.Sys("TgUltima.dat")});
  EXPECT_TRUE(fs::DirectoryExists(home_.Sys("TgUltima.dat")));

  ui::Scripted().Clear();
  EXPECT_FALSE(WriteSystemParams(home_.Root() + "Manca/Tg_Sys.dat"));
  EXPECT_EQ(test::ErrorBoxes(), std::vector<std::string>{"ERRORE: Salvataggio:" + home_.Root() + "Manca/Tg_Sys.dat"});
}

}  // namespace
}  // namespace talvem
