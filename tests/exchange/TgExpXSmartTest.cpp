#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Units.h"
#include "exchange/TgExpXSmart.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class XSmartExport : public ::testing::Test {
 protected:
  void SetUp() override {
    gColumns.RisColPanel = 5;
    gColumns.RisColPanelDesc = 6;
    options_.Folder = tmp_.Path();
  }
  // Rows: label, material, quantity, length, stock bar, its description.
  void Rows(const std::vector<std::vector<std::string>>& rows) {
    grid_.SetSize(7, static_cast<int>(rows.size()) + 1);
    grid_.SetRowTexts(0, {"N.", "Rif", "Materiale", "Numero", "Lungh", "Barra", "Descrizione"});
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const auto& v = rows[r];
      grid_.SetRowTexts(static_cast<int>(r) + 1, {v[0], "", v[1], v[2], v[3], v[4], v[5]});
    }
  }
  std::string File(const std::string& name) { return test::ReadBytes(tmp_.File(name)); }
  std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

  test::TempFolder tmp_;
  GridData grid_;
  TXSmartOptions options_;
};

TEST_F(XSmartExport, OneFilePerBarWithTheSpeedLineAndMergedRows) {
  Rows({{"1", "ALU", "2", "1200", "1", "Barra 6000 alu"},
        {"2", "ALU", "2", "800", "1", "Barra 6000 alu"},
        {"3", "ALU", "2", "1200", "1", "Barra 6000 alu"},
        {"4", "ALU", "3", "1200", "2", "Barra/5000"}});
  MergeXSmartRows(grid_);
  EXPECT_EQ(grid_.Cell(3, 1), "4");
  EXPECT_EQ(grid_.Cell(3, 3), "");
  EXPECT_EQ(grid_.Cell(5, 3), "");
  EXPECT_EQ(grid_.Cell(3, 4), "3");  // same length on another bar stays apart
  options_.SpeedLine = true;
  options_.CarriageSpeed = 2.5;  // halves to even
  options_.BladeSpeed = 64.6;
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, false));
  EXPECT_EQ(File("BARRA 6000 ALU.CSV"), test::ReadBytes(test::DataDir() + "/exchange/xsmart_bar.csv"));
  EXPECT_EQ(File("BARRA5000.CSV"), "2;65;\r\n1200.00;3;\r\n");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione dati terminata"});
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(grid_.Cell(5, r), "") << r;
}

TEST_F(XSmartExport, WithoutTheSpeedLineAndInBatchNothingIsShown) {
  Rows({{"1", "ALU", "1", "950", "1", "Tubo"}});
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, true));
  EXPECT_EQ(File("TUBO.CSV"), "950.00;1;\r\n");
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

TEST_F(XSmartExport, RowsAfterTheLastActiveRowAreLeftOut) {
  Rows({{"*1", "ALU", "1", "950", "1", "Tubo"}, {"2", "ALU", "1", "700", "1", "Tubo"}, {"*3", "ALU", "5", "600", "1", "Tubo"}});
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, true));
  EXPECT_EQ(File("TUBO.CSV"), "950.00;1;\r\n700.00;1;\r\n");
  EXPECT_EQ(grid_.Cell(5, 3), "1");
}

TEST_F(XSmartExport, LengthsReachTheMachineInMillimetres) {
  struct Case {
    int unit;
    std::int64_t decimals;
    std::string cell, line;
  } cases[] = {{0, 0, "1200", "1200.00;1;"}, {1, 1, "120,5", "1205.00;1;"}, {0, 1, "1200,4", "1200.00;1;"},
               {2, 0, "12005", "1200.00;1;"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    gUnits.MeasureUnit = c.unit;
    SetDecimals(c.decimals);
    Rows({{"1", "ALU", "1", c.cell, "1", "Tubo"}});
    EXPECT_TRUE(WriteXSmartFiles(grid_, options_, true));
    EXPECT_EQ(File("TUBO.CSV"), c.line + "\r\n");
  }
}

TEST_F(XSmartExport, TwoBarsOfTheSameNameGetANumberedFileAndAWarning) {
  Rows({{"1", "ALU", "1", "900", "1", "Tubo"}, {"2", "ALU", "1", "800", "2", "tubo"}, {"3", "ALU", "1", "700", "3", "TUBO"}});
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, false));
  EXPECT_EQ(File("TUBO.CSV"), "900.00;1;\r\n");
  EXPECT_EQ(File("TUBO_2.CSV"), "800.00;1;\r\n");
  EXPECT_EQ(File("TUBO_3.CSV"), "700.00;1;\r\n");
  const auto warnings = ui::Scripted().Texts(ui::Shown::kNotice);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("TUBO_2.CSV, TUBO_3.CSV"), std::string::npos) << warnings[0];
  EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione dati terminata"});
}

TEST_F(XSmartExport, ABarWithoutANameOrAFileThatCannotBeWrittenIsReported) {
  Rows({{"1", "ALU", "1", "900", "1", "***"}, {"2", "ALU", "1", "800", "2", "Tubo"}});
  EXPECT_FALSE(WriteXSmartFiles(grid_, options_, false));
  EXPECT_EQ(grid_.Cell(5, 1), "1");  // not exported, kept
  EXPECT_EQ(File("TUBO.CSV"), "800.00;1;\r\n");
  auto shown = Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("***"), std::string::npos);

  ui::Scripted().Clear();
  Rows({{"1", "ALU", "1", "900", "1", "Tubo"}});
  options_.Folder = tmp_.File("none/deeper");
  EXPECT_FALSE(WriteXSmartFiles(grid_, options_, false));
  shown = Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("TUBO.CSV"), std::string::npos);
}

// The two saw windows keep apart what is typed in each: none of the profile
// saw's values (its folder, step order, profiles at once, ejector lengths)
// reaches the bar saw, and the bar saw's store leaves them alone.
TEST_F(XSmartExport, EachSawKeepsItsOwnSettings) {
  auto& s = gGlinou;
  s.SawExportFolder = "/profili";
  s.SawExportOption = 1;
  s.SawExportValue1 = 7;
  s.SawExportValue2 = 2000;
  s.SawExportValue3 = 1500;
  TXSmartOptions o = StoredXSmartOptions();
  EXPECT_EQ(o.Folder, "");
  EXPECT_FALSE(o.SpeedLine);
  EXPECT_EQ(o.CarriageSpeed, 0);
  EXPECT_EQ(o.BladeSpeed, 0);

  StoreXSmartOptions({"/barre", true, 2, 65});
  EXPECT_EQ(s.SawExportFolder, "/profili");
  EXPECT_EQ(s.SawExportOption, 1);
  EXPECT_EQ(s.SawExportValue1, 7);
  EXPECT_EQ(s.SawExportValue2, 2000);
  EXPECT_EQ(s.SawExportValue3, 1500);
  o = StoredXSmartOptions();
  EXPECT_EQ(o.Folder, "/barre");
  EXPECT_TRUE(o.SpeedLine);
  EXPECT_EQ(o.CarriageSpeed, 2);
  EXPECT_EQ(o.BladeSpeed, 65);
}

}  // namespace
}  // namespace talvem
