/*
 * Checks how cost configurations and quotes are saved to and loaded from text files, one value per
 * line, and how cost controls are stored in the system parameters. A configuration is a fixed
 * 295-line block whose last line is a marker. A quote file continues after that block with a row
 * count and the grid rows, each row followed by empty lines and the marker. The CostFiles fixture
 * gives the grids their headers before every test, and FillControls sets one control of each kind.
 * Tests compare single lines, whole bytes against a reference file, and values read back after a
 * save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgLibrer_Text.h"
#include "core/TgPrezzo_Quote.h"
#include "materials/PrezzoTestSupport.h"
#include "platform/base/Clock.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

class CostFiles : public test::QuotePlan {
 protected:
  void SetUp() override {
    QuotePlan::SetUp();
    // Loading writes into the grids, so they need their columns before any test runs.
    SetQuoteGridHeaders();
  }

  // A configuration touching every kind of line.
  static void FillControls() {
    TCostControls& k = Cost();
    k.CheckBox_Brd = true;
    k.Edit_Brd = "0,80";
    k.CheckBox_Min = true;
    k.Edit_Min = "5";
    k.CheckBox_Ric = true;
    k.Edit_Ric1 = "20";
    k.Edit_Ric2 = "10";
    k.CheckBox_Tgl = k.CheckBox_Tgl_pam = true;
    k.Edit_Tgl_pam = "0,50";
    k.Edit_tgl_pfs = "1";
    k.RadioButton_Mat_sno = false;
    k.RadioButton_Mat_spa = true;
    k.Edit_Mat_sfr = "15";
    k.CheckBox_Iva = true;
    k.Edit_Iva = "22";
    k.SpinEdit1 = 2;
    k.OtherCosts[0] = {true, "Trasporto", "2", "viaggi", "7,50", ""};
    k.OtherCosts[3] = {false, "Imballo", "3", "pz", "1,20", ""};
    k.OtherCosts[23] = {true, "Ultimo", "1", "", "9", ""};
  }

  static std::vector<std::string> Lines(const std::string& path) {
    // Returns an empty list when the file cannot be read, so a size assertion fails instead of an
    // index going out of range.
    return ReadTextLines(path).value_or(std::vector<std::string>{});
  }
};

TEST_F(CostFiles, TheParameterBlockKeepsEveryValueOnItsLine) {
  FillControls();
  const std::string path = tmp_.File("Prova.~03");
  ASSERT_TRUE(SaveCostFile(path, false));
  const std::vector<std::string> lines = Lines(path);
  ASSERT_EQ(lines.size(), 295u);
  struct Line {
    int number;
    std::string text;
  };
  // Not every other cost is laid out the same way: the first one's unit sits apart from its
  // description, quantity and price, while the fourth one's four fields are consecutive.
  const Line expected[] = {
      {1, "1"},          {2, "1"},      {3, "1"},      {4, "1"},         {5, "1"},          {6, "0"},
      {8, "1"},          {10, "0,80"},  {11, "15"},    {12, "5"},        {13, "20"},        {14, "0,50"},
      {15, "1"},         {16, "0"},     {17, "0"},     {18, "0"},        {19, "1"},         {20, "1"},
      {21, "Trasporto"}, {22, "2"},     {23, "7,50"},  {32, "1"},        {33, "22"},        {34, "viaggi"},
      {37, "Imballo"},   {38, "pz"},    {39, "3"},     {40, "1,20"},     {117, "Ultimo"},   {121, "0"},
      {141, "1"},        {142, "10"},   {143, "0"},    {144, "2"},       {145, ""},         {294, ""},
      {295, "ScNfilVx9Ukj"},
  };
  for (const Line& l : expected) EXPECT_EQ(lines[static_cast<std::size_t>(l.number - 1)], l.text) << l.number;
}

TEST_F(CostFiles, AConfigurationIsWrittenByteForByte) {
  FillControls();
  const std::string path = tmp_.File("Prova.~03");
  ASSERT_TRUE(SaveCostFile(path, false));
  // Compared byte for byte with a stored reference, so line ends and number formats are fixed as
  // well as values.
  EXPECT_EQ(test::ReadBytes(path), test::ReadBytes(test::DataDir() + "materials/cost-config.~03"));
}

TEST_F(CostFiles, ASavedConfigurationReadsBackTheSame) {
  FillControls();
  const TCostControls saved = Cost();
  const std::string path = tmp_.File("Prova.~03");
  ASSERT_TRUE(SaveCostFile(path, false));
  Cost() = TCostControls{};
  // Set after the reset and checked after loading, to show that loading leaves this field alone.
  Cost().Edit_Ann1 = "kept";
  ASSERT_TRUE(LoadCostFile(path, false));
  const TCostControls& k = Cost();
  EXPECT_TRUE(k.CheckBox_Min);
  EXPECT_EQ(k.Edit_Min, "5");
  EXPECT_EQ(k.Edit_Ric2, saved.Edit_Ric2);
  EXPECT_TRUE(k.RadioButton_Mat_spa);
  EXPECT_FALSE(k.RadioButton_Mat_sno);
  EXPECT_EQ(k.SpinEdit1, 2);
  for (int i = 0; i < kOtherCostLineCount; ++i) {
    const TOtherCostLine& a = k.OtherCosts[static_cast<std::size_t>(i)];
    const TOtherCostLine& b = saved.OtherCosts[static_cast<std::size_t>(i)];
    EXPECT_EQ(a.Ticked, b.Ticked) << i;
    EXPECT_EQ(a.Desc + "|" + a.Qty + "|" + a.Unit + "|" + a.Price, b.Desc + "|" + b.Qty + "|" + b.Unit + "|" + b.Price)
        << i;
  }
  EXPECT_EQ(k.Edit_Ann1, "kept");  // not part of a configuration
}

TEST_F(CostFiles, AFileCutShortReadsTheMissingBooleansTicked) {
  FillControls();
  const std::string path = tmp_.File("Corto.~04");
  ASSERT_TRUE(SaveCostFile(path, false));
  std::vector<std::string> lines = Lines(path);
  // Keeps the first 100 lines, enough for the fourth other cost but not for the later ticks, texts
  // and counters.
  lines.resize(100);
  // Rewrites the lines with CR LF endings, as the saver writes them.
  test::WriteBytes(path, test::CrLf(lines));
  Cost() = TCostControls{};
  ASSERT_TRUE(LoadCostFile(path, false));
  const TCostControls& k = Cost();
  EXPECT_EQ(k.OtherCosts[3].Desc, "Imballo");  // line 37, present
  // A tick missing from the file is read as ticked, while missing texts come back empty and the
  // counter comes back as 1.
  for (int i = 3; i < kOtherCostLineCount; ++i) EXPECT_TRUE(k.OtherCosts[static_cast<std::size_t>(i)].Ticked) << i;
  EXPECT_EQ(k.OtherCosts[23].Desc, "");
  EXPECT_EQ(k.Edit_Ric2, "");
  EXPECT_TRUE(k.CheckBox_IvaCompr);
  EXPECT_EQ(k.SpinEdit1, 1);
  EXPECT_TRUE(test::ShownMessages().empty());
}

TEST_F(CostFiles, ABlankPathOrAMissingFileLeavesTheControls) {
  Cost().Edit_Min = "3";
  EXPECT_FALSE(LoadCostFile("", true));
  EXPECT_FALSE(LoadCostFile(tmp_.File("nessuno.~03"), true));
  // A path of blanks counts as blank, and none of the three calls touches the controls.
  EXPECT_FALSE(SaveCostFile("  ", true));
  EXPECT_EQ(Cost().Edit_Min, "3");
}

TEST_F(CostFiles, AFileThatCannotBeWrittenIsReported) {
  // The folder does not exist, so the write fails and the single message must name the path.
  const std::string path = tmp_.File("manca/Prova.~03");
  EXPECT_FALSE(SaveCostFile(path, true));
  const std::vector<std::string> shown = test::ShownMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(path), std::string::npos);
}

TEST_F(CostFiles, AMaterialKeepsItsParametersInAFileNamedAfterIt) {
  // The '/' is dropped from the material name to form the file name inside the archive folder.
  EXPECT_EQ(GetMaterialCostParamsPath("MDF 18/2"), JoinPath(gFolders.ArchiveFolder, "MDF 182.~04"));
  ASSERT_TRUE(SaveCostFile(GetMaterialCostParamsPath("MDF 18/2"), false));
  EXPECT_TRUE(ReadTextLines(tmp_.File("MDF 182.~04")).has_value());
  EXPECT_EQ(GetQuoteFileExt(), "PvR");
  UseBarMode();
  EXPECT_EQ(GetQuoteFileExt(), "PvL");
}

class QuoteFiles : public CostFiles {
 protected:
  // 40 pieces, two other costs and the total row.
  void MakeQuote() {
    SetTableRows({MatRow("MDF", "2.000", "1.000", "10")});
    AddPanel(50, "MDF", 2000, 1000, 1);
    // Quantities run 2, 3, 1 by i % 3, and lengths differ, so no two rows are alike.
    for (int i = 1; i <= 40; ++i) AddPiece(i, "Pezzo " + std::to_string(i), "MDF", 100 + i, 200, 1 + i % 3, 1);
    OpenQuote();
    Cost().CheckBox_RgPz = false;
    Cost().OtherCosts[0] = {true, "Trasporto", "2", "viaggi", "7,50", ""};
    Cost().OtherCosts[5] = {true, "Montaggio", "1", "", "30", ""};
    Cost().Edit_ClNom = "Rossi";
    Cost().Edit_Ann3 = "consegna";
    Cost().DateTimePicker1 = 46036.75;
    RecalcQuote();
  }
};

TEST_F(QuoteFiles, AQuoteOfFortyPiecesReadsBackWithRoomToSpare) {
  MakeQuote();
  // 40 pieces, the two ticked other costs and the total row make 43.
  ASSERT_EQ(gPrezzo.QuoteTotalRow, 43);
  test::Rows pieces;
  for (int r = 1; r <= 43; ++r) pieces.push_back(Pez().RowTexts(r));
  const std::vector<std::string> panel = Mat().RowTexts(1);
  const std::string path = tmp_.File("Offerta.PvR");
  ASSERT_TRUE(SaveCostFile(path, true));

  const std::vector<std::string> lines = Lines(path);
  ASSERT_GT(lines.size(), 296u);
  // The row count follows right after the 295-line configuration block.
  EXPECT_EQ(lines[295], "43");
  // Every row: 28 cells, 18 empty lines and the marker.
  EXPECT_EQ(lines[296], "1");
  // The first row holds code "1", then its 28 cells and 18 empty lines, with the marker right
  // after them; the second row starts one line later.
  EXPECT_EQ(lines[296 + 28 + 18], "ScNfilVx9Ukj");
  EXPECT_EQ(lines[296 + 47], pieces[1][0]);

  const TCostControls saved = Cost();
  Cost() = TCostControls{};
  SetQuoteGridHeaders();
  // Shrinks the pieces grid so loading has to grow it; at least 141 rows come back.
  Pez().SetRowCount(10);
  ASSERT_TRUE(LoadCostFile(path, true));
  EXPECT_GE(Pez().RowCount(), 141);
  for (int r = 1; r <= 43; ++r) EXPECT_EQ(Pez().RowTexts(r), pieces[static_cast<std::size_t>(r - 1)]) << r;
  EXPECT_TRUE(Pez().Cell(1, 44).empty());
  EXPECT_EQ(Mat().RowTexts(1), panel);
  EXPECT_EQ(Cost().Edit_ClNom, "Rossi");
  EXPECT_EQ(Cost().Edit_Ann3, "consegna");
  EXPECT_EQ(Cost().Edit_Prv, saved.Edit_Prv);
  EXPECT_EQ(Cost().Edit_Pez, saved.Edit_Pez);
  // The time of day is kept in the quote file, unlike the settings below, which keep only the day.
  EXPECT_DOUBLE_EQ(Cost().DateTimePicker1, 46036.75);
  EXPECT_TRUE(test::ShownMessages().empty());
}

TEST_F(QuoteFiles, ABarModeReaderSkipsTheExtraColumnOfAPanelQuote) {
  MakeQuote();
  const std::string path = tmp_.File("Offerta.PvR");
  ASSERT_TRUE(SaveCostFile(path, true));
  const std::string secondCode = Pez().Cell(0, 2);
  UseBarMode();
  SetQuoteGridHeaders();
  Cost() = TCostControls{};
  // A 28-column panel file read into the 27-column bar grid: the reader skips the extra cell and
  // finds the next row by its marker.
  ASSERT_TRUE(LoadCostFile(path, true));
  EXPECT_EQ(Pez().ColCount(), 27);
  EXPECT_EQ(Pez().Cell(0, 2), secondCode);  // the markers keep the rows in step
  EXPECT_EQ(Cost().Edit_ClNom, "Rossi");
}

// A quote file whose materials block holds more rows than a grid can.
TEST_F(QuoteFiles, RowsBeyondTheGridAreSkippedInStepAndReported) {
  // Starts from a saved configuration, adds an empty pieces block, then 9999 materials rows of one
  // code and 8 cells each, and the client name at the end.
  ASSERT_TRUE(SaveCostFile(tmp_.File("base.PvR"), false));
  std::vector<std::string> lines = Lines(tmp_.File("base.PvR"));
  auto trailer = [&lines](int empty) {
    lines.insert(lines.end(), static_cast<std::size_t>(empty), "");
    lines.push_back(kCostFileMarker);
  };
  lines.push_back("0");
  trailer(50);
  const int rows = 9999;
  lines.push_back(std::to_string(rows));
  for (int r = 1; r <= rows; ++r) {
    lines.push_back(std::to_string(r));
    lines.insert(lines.end(), 8, "x");
    trailer(18);
  }
  trailer(50);
  lines.push_back("Bianchi");
  const std::string path = tmp_.File("grande.PvR");
  test::WriteBytes(path, test::CrLf(lines));
  ASSERT_TRUE(LoadCostFile(path, true));
  // The grid keeps 9999 rows with the header at row 0, so the file's last row is skipped, and the
  // notice reports one skipped row.
  EXPECT_EQ(Mat().RowCount(), 9999);
  EXPECT_EQ(Mat().Cell(0, 9998), "9998");
  EXPECT_EQ(Cost().Edit_ClNom, "Bianchi");
  const std::vector<std::string> shown = ui::Scripted().Texts(ui::Shown::kNotice);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(": 1 ("), std::string::npos) << shown[0];
}

TEST_F(QuoteFiles, ARowCountBeyondTheFileStopsAtItsEnd) {
  ASSERT_TRUE(SaveCostFile(tmp_.File("base.PvR"), false));
  std::vector<std::string> lines = Lines(tmp_.File("base.PvR"));
  // Claims two billion rows while only two lines follow; reading stops at the end of the file and
  // the grid stops at 9999 rows.
  lines.push_back("2000000000");
  lines.push_back("7");
  lines.push_back("Rif");
  const std::string path = tmp_.File("tronco.PvR");
  test::WriteBytes(path, test::CrLf(lines));
  ASSERT_TRUE(LoadCostFile(path, true));
  EXPECT_EQ(Pez().RowCount(), 9999);
  EXPECT_EQ(Pez().Cell(0, 1), "7");
  EXPECT_EQ(Pez().Cell(1, 1), "Rif");
}

// --- Defaults in the system parameters

TEST_F(CostFiles, ControlsStoredInTheSettingsComeBackWithTheClientAndTheDay) {
  FillControls();
  TCostControls& k = Cost();
  k.Edit_ClNom = "Rossi | figli";
  k.Edit_Ntt = "109,80";
  k.Edit_Mq = "2,500";
  k.DateTimePicker1 = 46036.75;  // the evening must not move the day
  k.CheckBox_Mat_InP = true;
  StoreCostParamsInSystem();
  // The other costs and client data are packed into '|'-separated strings with fixed counts of
  // separators.
  EXPECT_EQ(CountChar('|', gSysParams.CostOtherLines1), 50);
  EXPECT_EQ(CountChar('|', gSysParams.CostOtherLines2), 70);
  EXPECT_EQ(CountChar('|', gQuote.QuoteClientData), 18);
  const TCostControls saved = k;

  k = TCostControls{};
  LoadCostDefaults(false, 0);
  // The '|' typed in the client name would break the packing, so it comes back as a blank.
  EXPECT_EQ(k.Edit_ClNom, "Rossi   figli");
  EXPECT_EQ(k.Edit_Ntt, "109,80");
  EXPECT_EQ(k.Edit_Mq, "2,500");
  // Only the day number is stored, so the evening time 0,75 is dropped without moving to the next
  // day.
  EXPECT_DOUBLE_EQ(k.DateTimePicker1, 46036);
  EXPECT_TRUE(k.CheckBox_Min);
  EXPECT_EQ(k.Edit_Min, "5");
  EXPECT_TRUE(k.CheckBox_Mat_InP);
  EXPECT_FALSE(k.RadioButton_Mat_sno);
  EXPECT_EQ(k.Edit12, "Mod_001");
  for (int i = 0; i < kOtherCostLineCount; ++i) {
    const TOtherCostLine& a = k.OtherCosts[static_cast<std::size_t>(i)];
    const TOtherCostLine& b = saved.OtherCosts[static_cast<std::size_t>(i)];
    EXPECT_EQ(a.Ticked, b.Ticked) << i;
    EXPECT_EQ(a.Desc + "|" + a.Unit, b.Desc + "|" + b.Unit) << i;
  }
  EXPECT_EQ(k.OtherCosts[0].Price, "7,50");
  // Quantity and price are stored, and the amount is recomputed as 2 x 7,50; the total 24,00 adds
  // the last line's 1 x 9, since the unticked line counts nothing.
  EXPECT_EQ(k.OtherCosts[0].Amount, "15,00");  // recomputed
  EXPECT_EQ(k.Edit_Tot, "24,00");
}

TEST_F(CostFiles, AResetClearsTheParametersAndAnOldDateBecomesToday) {
  FakeClock clock;
  clock.SetNow({2026, 3, 4, 9, 0, 0, 0});
  // A fake clock fixes today, so the reset date can be checked against a known day number.
  SetClock(&clock);
  FillControls();
  StoreCostParamsInSystem();
  gQuote.QuoteClientData = "Rossi|||||||||||||||12|||";
  int updates = 0;
  // The refresh callback must run once, and only after the controls are marked ready.
  gPrezzo.UpdateCostControls = [&updates] {
    EXPECT_TRUE(gPrezzo.CostControlsReady);
    ++updates;
  };
  LoadCostDefaults(true, 0);
  const TCostControls& k = Cost();
  EXPECT_TRUE(k.CheckBox_Mat);
  EXPECT_FALSE(k.CheckBox_Min);
  EXPECT_EQ(k.Edit_Min, "");
  EXPECT_FALSE(k.OtherCosts[0].Ticked);
  EXPECT_EQ(k.Edit_ClNom, "");
  EXPECT_EQ(k.SpinEdit1, 1);
  EXPECT_DOUBLE_EQ(k.DateTimePicker1, static_cast<double>(DaysFromCivil(2026, 3, 4)));
  EXPECT_EQ(updates, 1);

  // Mode 3 loads only the client from the stored client data and leaves the cleared parameters
  // cleared.
  LoadCostDefaults(false, 3);  // the client alone
  EXPECT_EQ(k.Edit_ClNom, "Rossi");
  EXPECT_FALSE(k.CheckBox_Min);
  // Restores the real clock so later tests do not see the fixed date.
  SetClock(nullptr);
}

TEST_F(CostFiles, PrintSettingsGoToTheTemplateOfTheMode) {
  Cost().Edit12 = "Mod_007";
  Cost().SpinEdit1 = 3;
  Cost().CheckBox1_StPar = false;
  Cost().CheckBox_IvaCompr = true;
  StoreQuotePrintSettings();
  // Panel mode writes the model name only to the panel template, leaving the linear one empty.
  EXPECT_EQ(gGlinou.QuoteModelPanel, "Mod_007");
  EXPECT_EQ(gGlinou.QuoteModelLinear, "");
  EXPECT_EQ(gGlinou.QuoteCopies, 3);
  EXPECT_FALSE(gGlinou.QuotePrintSummary);
  EXPECT_TRUE(gSysParams.QuoteVatIncluded);
}

TEST_F(CostFiles, OtherCostsSavedAsDefaultsReplaceUnsavedParameters) {
  gSysParams.CostMinimum = "7";
  ASSERT_TRUE(WriteSystemParams(GetSystemParamsPath(true)));
  // Changed in memory only: saving the defaults reloads the saved parameters, so this value goes
  // back to 7.
  gSysParams.CostMinimum = "99";  // changed but not saved
  Cost().OtherCosts[0] = {true, "Trasporto", "2", "viaggi", "7,50", ""};
  ASSERT_TRUE(SaveOtherCostsAsDefaults());
  EXPECT_EQ(gSysParams.CostMinimum, "7");
  const std::string packed = gSysParams.CostOtherLines1;
  // A ticked line is packed as "S", then description, quantity and price, each followed by '|'.
  EXPECT_EQ(packed.substr(0, 19), "S|Trasporto|2|7,50|");
  gSysParams.CostOtherLines1.clear();
  // Clearing the packed string and reading the file back shows the defaults were written to disk.
  ReadSystemParams(GetSystemParamsPath(false));
  EXPECT_EQ(gSysParams.CostOtherLines1, packed);
}

}  // namespace
}  // namespace talvem
