/*
 * Checks the working values of the optimisation-kind dialog in gScOttz. ComputeScOttzBars derives
 * step sizes and bar positions from the working minutes, coverage and trials. The bar and button
 * handlers turn moves and clicks back into values within their limits, and BuildPrevOtzChoiceText
 * summarises a choice. The rest covers the one-value-per-line configuration file read by
 * LoadOtzKindConfigFile and written by SaveOtzKindConfigFile, including short, bad, blank and
 * unwritable cases. Bar moves rely on the steps stored by the last ComputeScOttzBars call.
 */
#include "optimisation/TgScOttz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class KindDialogValues : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    SetPanelWords();
  }
  static void Work(double minutes, double coverage, double trials) {
    gScOttz.ScOttzWorkMinutes = minutes;
    gScOttz.ScOttzWorkCoverage = coverage;
    gScOttz.ScOttzWorkTrials = trials;
  }
  std::vector<std::string> Errors() const { return ui::Scripted().Texts(ui::Shown::kMessage); }

  test::TempFolder tmp_;
};

// ---- Track bars --------------------------------------------------------------

TEST_F(KindDialogValues, BarsStandForTheWorkingValues) {
  struct Case {
    double minutes, coverage, trials;
    double minutesStep, trialsStep;
    int minutesBar, coverageBar, trialsBar;
  };
  // The minutes step is minutes / 15, so 12 gives 0,8. Below 3000 trials the step is 100 and the
  // bar is trials / 100 rounded, so 1000 gives 10; from 3000 on the step is trials / 30 and the
  // bar is 30. Coverage is rounded and held within 70 .. 100, so 50 gives 70 and 120 gives 100.
  const Case cases[] = {
      // The minutes bar stands in its middle: its step is a fifteenth.
      {12, 96, 1000, 0.8, 100, 15, 96, 10},
      {300, 70, 3000, 20, 100, 15, 70, 30},
      // From 3000 trials on the bar stands in its middle too.
      {1, 100, 300000, 1.0 / 15, 10000, 15, 100, 30},
      {1, 95.5, 250, 1.0 / 15, 100, 15, 96, 2},  // halves to the even neighbour
      {1, 96.5, 50, 1.0 / 15, 100, 15, 96, 1},   // 0,5 gives 0, kept within 1 .. 60
      // Nothing to divide: the bars go to their lowest step.
      {0, 50, 0, 0, 100, 1, 70, 1},
      {1, 120, 5900, 1.0 / 15, 5900.0 / 30, 15, 100, 30},
  };
  for (const Case& c : cases) {
    Work(c.minutes, c.coverage, c.trials);
    const TScOttzBarPositions bars = ComputeScOttzBars();
    EXPECT_DOUBLE_EQ(gScOttz.ScOttzMinutesStep, c.minutesStep) << c.minutes;
    EXPECT_DOUBLE_EQ(gScOttz.ScOttzTrialsStep, c.trialsStep) << c.trials;
    EXPECT_EQ(bars.Minutes, c.minutesBar) << c.minutes;
    EXPECT_EQ(bars.Coverage, c.coverageBar) << c.coverage;
    EXPECT_EQ(bars.Trials, c.trialsBar) << c.trials;
  }
}

TEST_F(KindDialogValues, MovingABarSetsItsValueInWholeSteps) {
  Work(12, 96, 1000);
  ComputeScOttzBars();
  // Each move multiplies the bar by the step stored by ComputeScOttzBars, so 30 × 0,8 = 24 minutes
  // and 60 × 100 = 6000 trials; coverage takes the bar value itself.
  MinutesBarMoved(30);
  EXPECT_DOUBLE_EQ(gScOttz.ScOttzWorkMinutes, 24);
  MinutesBarMoved(8);  // 6,4 minutes: whole minutes only
  EXPECT_DOUBLE_EQ(gScOttz.ScOttzWorkMinutes, 6);
  TrialsBarMoved(60);
  EXPECT_DOUBLE_EQ(gScOttz.ScOttzWorkTrials, 6000);
  CoverageBarMoved(85);
  EXPECT_DOUBLE_EQ(gScOttz.ScOttzWorkCoverage, 85);

  Work(12, 96, 300000);
  ComputeScOttzBars();
  TrialsBarMoved(45);
  // With 300000 trials the step is 10000, so a bar of 45 gives 450000.
  EXPECT_DOUBLE_EQ(gScOttz.ScOttzWorkTrials, 450000);
}

// ---- Halve and double buttons ------------------------------------------------

TEST_F(KindDialogValues, HalveAndDoubleKeepTheirLimits) {
  struct Case {
    void (*button)();
    double before, after;
  };
  // Halving trials below 100 gives 0, so 150 becomes 0 while 200 becomes 100; doubling gives at
  // least 100, so 40 and 0 both become 100.
  const Case trials[] = {
      {HalveScOttzTrials, 150, 0},   {HalveScOttzTrials, 250, 125}, {HalveScOttzTrials, 200, 100},
      {DoubleScOttzTrials, 40, 100}, {DoubleScOttzTrials, 0, 100},  {DoubleScOttzTrials, 60, 120},
  };
  for (const Case& c : trials) {
    Work(1, 90, c.before);
    c.button();
    EXPECT_DOUBLE_EQ(gScOttz.ScOttzWorkTrials, c.after) << c.before;
  }
  // Halved minutes stop at 0,1, so 0,15 becomes 0,1.
  const Case minutes[] = {
      {HalveScOttzMinutes, 0.15, 0.1}, {HalveScOttzMinutes, 0.2, 0.1},  {HalveScOttzMinutes, 12, 6},
      {DoubleScOttzMinutes, 12, 24},   {DoubleScOttzMinutes, 0.1, 0.2},
  };
  for (const Case& c : minutes) {
    Work(c.before, 90, 1000);
    c.button();
    EXPECT_DOUBLE_EQ(gScOttz.ScOttzWorkMinutes, c.after) << c.before;
  }
  // Coverage moves by one within 70 .. 100.
  const Case coverage[] = {
      {LowerScOttzCoverage, 71, 70},  {LowerScOttzCoverage, 70, 70},  {LowerScOttzCoverage, 96, 95},
      {RaiseScOttzCoverage, 99, 100}, {RaiseScOttzCoverage, 100, 100},
  };
  for (const Case& c : coverage) {
    Work(1, c.before, 1000);
    c.button();
    EXPECT_DOUBLE_EQ(gScOttz.ScOttzWorkCoverage, c.after) << c.before;
  }
}

// ---- Summary of the choice ---------------------------------------------------

TEST_F(KindDialogValues, SummaryOfTheLastChoice) {
  // Without simple parameters the text gives the time, coverage and trials, and empty values leave
  // their labels bare as C=% and N=; with simple parameters it gives the level, and kind 2 adds
  // the plural panel word.
  EXPECT_EQ(BuildPrevOtzChoiceText(4, false, 1, "12:00", "95", "300.000"),
            "Scelta precedente:  Combinata - T=12:00 C=95% - N=300.000");
  EXPECT_EQ(BuildPrevOtzChoiceText(3, true, 0, "12:00", "95", "300.000"), "Scelta precedente:  Automatica - Min");
  EXPECT_EQ(BuildPrevOtzChoiceText(2, true, 2, "", "", ""), "Scelta precedente:  Elaborata + Pannelli - Max");
  EXPECT_EQ(BuildPrevOtzChoiceText(0, false, 1, "00:30", "", ""), "Scelta precedente:  Standard - T=00:30 C=% - N=");
}

// ---- Configuration files -----------------------------------------------------

TOtzKindConfig SampleConfig() {
  TOtzKindConfig c;
  c.FixMaxTrials = true;
  c.RandomPieceOrder = true;
  c.MinimiseWhileRunning = true;
  c.PauseAfterRun = true;
  c.CoverageText = "95";
  c.MinutesText = "12:00";
  c.TrialsText = "300.000";
  c.MinutesBar = 15;
  c.CoverageBar = 95;
  c.TrialsBar = 30;
  c.SimpleParams = false;
  c.CoverageLevel = 2;
  return c;
}

TEST_F(KindDialogValues, ConfigurationFileBytesAndReadingBack) {
  const std::string path = tmp_.File("Veloce.~02");
  // The file holds one value per CRLF line, with flags written as 0 or 1, and ends with ten empty
  // lines and a fixed closing line.
  ASSERT_TRUE(SaveOtzKindConfigFile(path, SampleConfig()));
  const std::string expected =
      "1\r\n0\r\n1\r\n0\r\n"      // CheckBox1, CheckBox11, CheckBox2, CheckBox20
      "0\r\n0\r\n"                // reserved
      "1\r\n0\r\n1\r\n"           // CheckBox5, CheckBox6, CheckBox7
      "95\r\n12:00\r\n300.000\r\n"  // the three edits
      "15\r\n95\r\n30\r\n"        // the three bars
      "0\r\n2\r\n"                // simple parameters, coverage level
      "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
      "ScNfilVx9Ukj\r\n";
  EXPECT_EQ(test::ReadBytes(path), expected);

  TOtzKindConfig read;
  ASSERT_TRUE(LoadOtzKindConfigFile(path, read));
  EXPECT_EQ(read, SampleConfig());
  EXPECT_TRUE(Errors().empty());

  TOtzKindConfig other;
  other.EqualPlansPriority = other.PanelsNeededMode = other.RandomPanelUse = other.SimpleParams = true;
  other.CoverageText = "9\t7 ";  // written cleaned
  ASSERT_TRUE(SaveOtzKindConfigFile(path, other));
  // The tab and the space are dropped, so the tenth line holds 97.
  const std::string start = "0\r\n1\r\n0\r\n1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n97\r\n\r\n\r\n0\r\n0\r\n";
  EXPECT_EQ(test::ReadBytes(path).substr(0, start.size()), start);
  ASSERT_TRUE(LoadOtzKindConfigFile(path, read));
  other.CoverageText = "97";
  EXPECT_EQ(read, other);
}

TEST_F(KindDialogValues, ShortFileReadsTheMissingLinesAsEmpty) {
  // With only ten values, the remaining fields read as empty and come out equal to a default
  // TOtzKindConfig, replacing every value SampleConfig had put in c.
  test::WriteBytes(tmp_.File("Corto.~02"), test::CrLf({"1", "1", "0", "5", "7", "x", "0", "-1", "1", "88"}));
  TOtzKindConfig c = SampleConfig();
  ASSERT_TRUE(LoadOtzKindConfigFile(tmp_.File("Corto.~02"), c));
  // The −1 on the eighth line leaves its flag false, since only values above 0 count.
  TOtzKindConfig expected;
  expected.FixMaxTrials = true;
  expected.EqualPlansPriority = true;
  expected.PanelsNeededMode = true;  // any number above 0
  expected.PauseAfterRun = true;
  expected.CoverageText = "88";
  EXPECT_EQ(c, expected);
  // The reserved lines are not read as numbers.
  EXPECT_TRUE(Errors().empty());
}

TEST_F(KindDialogValues, BadNumbersAreReportedOnceAfterReading) {
  // Seventeen lines: si on the first, tanti on the thirteenth (the minutes bar) and 1 on the last
  // (the coverage level).
  std::vector<std::string> lines(17, "0");
  lines[0] = "si";
  lines[12] = "tanti";
  lines[16] = "1";
  test::WriteBytes(tmp_.File("Errato.~02"), test::CrLf(lines));
  TOtzKindConfig c;
  ASSERT_TRUE(LoadOtzKindConfigFile(tmp_.File("Errato.~02"), c));
  // Each unreadable value counts as 0 and the file still loads, with one message for both.
  EXPECT_FALSE(c.FixMaxTrials);
  EXPECT_EQ(c.MinutesBar, 0);
  EXPECT_EQ(c.CoverageLevel, 1);
  EXPECT_EQ(Errors(), std::vector<std::string>{"ERRORE: Dati numerici errati"});
}

TEST_F(KindDialogValues, BlankOrMissingFilesAreSkippedQuietly) {
  TOtzKindConfig c = SampleConfig();
  // A blank or missing path returns false and leaves c unchanged; a blank save path fails without
  // any message.
  EXPECT_FALSE(LoadOtzKindConfigFile("", c));
  EXPECT_FALSE(LoadOtzKindConfigFile(tmp_.File("Manca.~02"), c));
  EXPECT_EQ(c, SampleConfig());
  EXPECT_FALSE(SaveOtzKindConfigFile("  ", c));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(KindDialogValues, AFailedSaveIsReportedAndLeavesNoFile) {
  // The folder Manca does not exist, so the save fails with one message naming the path and the
  // system reason, and no file is left behind.
  const std::string path = tmp_.File("Manca") + "/Veloce.~02";
  EXPECT_FALSE(SaveOtzKindConfigFile(path, SampleConfig()));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "ERRORE: Salvataggio: " + path + " (No such file or directory)");
  EXPECT_FALSE(fs::FileExists(path));
}

// No dialog window exists here, so ShowScOttzForm returns false.
TEST_F(KindDialogValues, WithoutItsWindowTheDialogChoosesNothing) { EXPECT_FALSE(ShowScOttzForm()); }

}  // namespace
}  // namespace talvem
