/*
 * Checks the grid text export through its outputs. Most cases start from ResultJob's four-column
 * table, change options, checks, widths or positions, and compare BuildTextExport with a golden
 * file or a literal string. Other cases call WriteTextExportFile or ExportSummaryText against a
 * temporary folder, or round-trip a column layout through LoadExportLayout, ApplyExportLayout,
 * MakeExportLayout and StoreExportLayout. Messages and questions are read from the scripted UI,
 * and the tests clear the shared state they depend on (scripted UI, gExpTot, clock) before
 * checking it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Text.h"
#include "exchange/ExchangeServices.h"
#include "exchange/TgExpTot.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Output is compared byte for byte, so the golden files must keep the same "\r\n" line endings
// that BuildTextExport writes.
std::string Golden(const std::string& name) { return test::ReadBytes(test::DataDir() + "/exchange/" + name); }

// A result table of four columns; "Lungh" (column 2) is the length column.
TTextExportJob ResultJob() {
  // gColumns is global, so every job built here sets it again rather than relying on an earlier
  // test.
  gColumns.RisColH = 2;
  TTextExportJob job;
  // Four columns by three rows; row 0 holds the field names and is written only when FieldNames is
  // set.
  job.Data.SetSize(4, 3);
  job.Data.SetRowTexts(0, {"Cod", "Materiale", "Lungh", "Qta"});
  job.Data.SetRowTexts(1, {"1", "Rovere", "1.234,5", "2"});
  // The grouped numbers "1.234,5" and "12 345" are what the numeric-column test expects to be
  // rewritten.
  job.Data.SetRowTexts(2, {"2", "Noce chiaro", "800", "12 345"});
  job.TableKind = 3;
  job.Checked = {true, true, true, true};
  job.Widths = {"", "", "", ""};
  job.Positions = {"1", "2", "3", "4"};
  return job;
}

TEST(GridTextExport, DelimitedTabQuotedWithHeaderAndRunningNumber) {
  TTextExportJob job = ResultJob();
  // Delimiter code 2 gives a tab, as the summary test's "\t" shows; the other cases use 1 for ",",
  // 3 for ";" and 9 for "|".
  job.Options.Delimiter = 2;
  job.Options.Qualifier = 2;
  job.Options.FieldNames = true;
  job.Options.Progressive = true;
  job.Options.DecimalPoint = true;
  EXPECT_EQ(BuildTextExport(job), Golden("export_tab_quoted.txt"));
}

TEST(GridTextExport, FixedWidthFromBlankWidthCells) {
  TTextExportJob job = ResultJob();
  job.Options.FixedWidth = true;
  job.Options.Delimiter = 0;
  // Qta is unchecked, so only three columns reach the fixed-width file.
  job.Checked = {true, true, true, false};
  EXPECT_EQ(BuildTextExport(job), Golden("export_fixed_blank_widths.txt"));
}

TEST(GridTextExport, FixedWidthTakesTheWidthCellsAndKeepsTheDelimiter) {
  TTextExportJob job = ResultJob();
  job.Options.FixedWidth = true;
  job.Options.Delimiter = 9;
  job.Checked = {true, true, false, false};
  job.Widths = {"2", "4", "", ""};
  // Width 2 pads "1" to "1 " and width 4 cuts "Rovere" to "Rove", with the "|" delimiter still
  // following each field.
  EXPECT_EQ(BuildTextExport(job), "1 |Rove|\r\n2 |Noce|\r\n");
  EXPECT_TRUE(ui::Scripted().shown.empty());

  // A non-numeric width empties only its own field, so rows become "1 ||". The error is shown once
  // although two rows are written.
  job.Widths = {"2", "x", "", ""};
  EXPECT_EQ(BuildTextExport(job), "1 ||\r\n2 ||\r\n");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), std::vector<std::string>{"ERRORE: Dati numerici errati"});
}

TEST(GridTextExport, NewLineDelimiterPutsEveryFieldOnItsOwnLineWithoutRunningNumber) {
  TTextExportJob job = ResultJob();
  job.Options.Delimiter = kExpDelimiterNewLine;
  job.Options.FieldNames = true;
  job.Options.Progressive = true;
  job.Checked = {true, true, false, false};
  EXPECT_EQ(BuildTextExport(job), Golden("export_invio.txt"));
}

TEST(GridTextExport, ConstantsMissingPositionsAndTheExtraField) {
  TTextExportJob job = ResultJob();
  job.Options.Delimiter = 3;
  job.Options.FieldNames = true;
  job.Options.ExtraColumn = true;
  job.Options.ExtraText = "X1";
  job.Checked = {true, true, false, false};
  // Column 0 goes to position 1 and column 1 to position 4, and the constant claims position 2.
  // That leaves position 3 empty.
  job.Positions = {"1", "4", "", ""};
  job.Constants[1] = {"Ditta", "2", "ACME", ""};
  EXPECT_EQ(BuildTextExport(job), Golden("export_constants.txt"));
}

TEST(GridTextExport, PositionAboveTheLimitIsReportedAndTenPositionsAreWritten) {
  TTextExportJob job = ResultJob();
  job.Options.Delimiter = 1;
  job.Checked = {true, true, false, false};
  job.Positions = {"1500", "2", "", ""};
  // The 1500 position drops column 0 and is reported. Each row still has ten fields: an empty
  // first one, "Rovere" second, then eight empty ones, each followed by a comma.
  const std::string row = std::string(",Rovere,") + std::string(8, ',') + "\r\n";
  const std::string row2 = std::string(",Noce chiaro,") + std::string(8, ',') + "\r\n";
  EXPECT_EQ(BuildTextExport(job), row + row2);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), std::vector<std::string>{"ERRORE: Max Posizione troppo grande 1500"});
}

TEST(GridTextExport, NumericColumnsLoseTheirBlanksAndTakeThePointOnlyWhenAsked) {
  struct Case {
    int kind;
    bool point;
    std::string length, qty;
  } cases[] = {
      {3, true, "1234.5", "12345"},
      {3, false, "1.234,5", "12345"},
      {7, false, "1.234,5", "12 345"},  // a table of no known kind has no numeric column
  };
  // Kind 3 removes the blank grouping from numeric columns in every case, and rewrites "1.234,5"
  // as "1234.5" only with DecimalPoint. Kind 7 leaves both columns as typed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TTextExportJob job = ResultJob();
    job.TableKind = c.kind;
    job.Options.Delimiter = 3;
    job.Options.DecimalPoint = c.point;
    // No field names are written, and every field, the last included, is followed by ";".
    EXPECT_EQ(BuildTextExport(job), "1;Rovere;" + c.length + ";2;\r\n2;Noce chiaro;800;" + c.qty + ";\r\n");
  }
}

TEST(GridTextExport, FixedWidthPadsAtMost252Blanks) {
  TTextExportJob job = ResultJob();
  job.Options.FixedWidth = true;
  job.Options.Delimiter = 0;
  job.Checked = {false, true, false, false};
  job.Widths = {"", "400", "", ""};
  const std::string text = BuildTextExport(job);
  // The width of 400 is clipped: "Rovere" is followed by exactly 252 blanks, 258 characters in
  // all. Only the first line is compared.
  EXPECT_EQ(text.substr(0, text.find('\r')), "Rovere" + std::string(252, ' '));
}

TEST(GridTextExport, LayoutOfAFirstUseChecksElevenColumnsAndAnEmptySaveStartsOverTheSame) {
  // LinearMode picks the layout kept in the "L" fields of gGlinou, as ExpWidthsL below shows.
  gGlobal.LinearMode = true;
  TTextExportJob job;
  // A first-use layout checks columns 0 to 10 and numbers the positions from 1, so column 13 is at
  // "14".
  ApplyExportLayout(job, LoadExportLayout(0), 14);
  for (int c = 0; c < 14; ++c) EXPECT_EQ(job.Checked[static_cast<std::size_t>(c)], c <= 10) << c;
  EXPECT_EQ(job.Positions[13], "14");

  job.Checked.assign(14, false);
  job.Constants[3] = {"Lotto", "20", "L7", "5"};
  job.Widths[2] = "12";
  // Saving with nothing checked must come back as the first-use checks, while the widths and the
  // constant survive the save.
  StoreExportLayout(0, MakeExportLayout(job));
  // Widths are stored joined by "|", so "||12||" is columns 0 and 1 blank and column 2 "12".
  EXPECT_EQ(gGlinou.ExpWidthsL[0].substr(0, 6), "||12||");
  TTextExportJob again;
  ApplyExportLayout(again, LoadExportLayout(0), 14);
  for (int c = 0; c < 14; ++c) EXPECT_EQ(again.Checked[static_cast<std::size_t>(c)], c <= 10) << c;
  EXPECT_EQ(again.Widths[2], "12");
  EXPECT_EQ(again.Constants[3].Name, "Lotto");
  EXPECT_EQ(again.Constants[3].Position, "20");
  EXPECT_EQ(again.Constants[3].Length, "5");
  EXPECT_TRUE(gGlinou.ExpCheckedR[0].find('S') != std::string::npos);  // the other mode normalised, untouched
}

TEST(GridTextExport, FileGetsTheExtensionAndAFailedWriteIsReported) {
  test::TempFolder tmp;
  TTextExportJob job = ResultJob();
  job.Options.Delimiter = 3;
  job.FileName = "Pezzi Prodotti";
  job.Folder = tmp.Path();
  // Extension code 1 appends ".csv" to a name that has none.
  gGlobal.ExpExtension = 1;
  EXPECT_TRUE(WriteTextExportFile(job, true));
  EXPECT_TRUE(fs::FileExists(tmp.File("Pezzi Prodotti.csv")));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), std::vector<std::string>{"Esportazione dati terminata"});

  ui::Scripted().Clear();
  // A folder that does not exist makes the write fail. The one message names the file and is not
  // the completion message.
  job.Folder = tmp.File("missing/deeper");
  EXPECT_FALSE(WriteTextExportFile(job, true));
  const auto shown = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Pezzi Prodotti.csv"), std::string::npos) << shown[0];
  EXPECT_EQ(shown[0].find("terminata"), std::string::npos);
}

// A file that cannot be written, here under a file standing where the folder
// should be: the person's own export says so at once, with the system's
// reason; one file of an automatic export shows nothing and keeps the same
// text, for the export to end there and say it once.
TEST(GridTextExport, AFailedWriteGivesTheSystemsReasonAndAnAutomaticOneIsKeptForItsEnd) {
  test::TempFolder tmp;
  // A plain file takes the folder's name, so any path under it fails with the system's "Not a
  // directory".
  test::WriteBytes(tmp.File("Esportazioni"), "not a folder\r\n");
  TTextExportJob job = ResultJob();
  job.FileName = "Pezzi Prodotti.txt";
  job.Folder = tmp.File("Esportazioni");
  const std::string path = TextExportPath(job);
  const std::string failure = "Impossibile scrivere il file: " + path + " (Not a directory)";
  for (const bool typed : {true, false}) {
    SCOPED_TRACE(typed);
    ui::Scripted().Clear();
    // Clearing gExpTot on each pass keeps the typed run's FilesNotWritten out of the automatic
    // run's checks.
    gExpTot = TgExpTotState{};
    EXPECT_FALSE(WriteTextExportFile(job, typed));
    if (typed) {
      EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), std::vector<std::string>{"ERRORE: " + failure});
      EXPECT_EQ(gExpTot.FilesNotWritten, std::vector<std::string>{path});
      EXPECT_EQ(gExpTot.Failure, "");
    } else {
      EXPECT_TRUE(ui::Scripted().shown.empty()) << "no box for each file";
      EXPECT_EQ(gExpTot.Failure, failure);
      EXPECT_TRUE(gExpTot.FilesNotWritten.empty());
    }
    // The failed writes must leave the blocking file's bytes unchanged.
    EXPECT_EQ(test::ReadBytes(tmp.File("Esportazioni")), "not a folder\r\n");
  }
}

// The name is the person's: the program's own files are refused, typed or
// not, and left as they were; a typed name over an existing file asks, the
// fixed names of the automatic exports do not.
TEST(GridTextExport, AProgramsFileIsNeverWrittenAndATypedNameAsksBeforeReplacing) {
  test::TempFolder tmp;
  FakeClock clock;  // the same error is shown again only after a while
  SetClock(&clock);
  TTextExportJob job = ResultJob();
  job.Folder = tmp.Path();
  for (const char* name : {"QelPkey.dat", "Materiali.TdM", "DirLavoro.DAT"}) {
    test::WriteBytes(tmp.File(name), "own\r\n");
    job.FileName = name;
    for (bool typed : {true, false}) {
      // Advancing the fake clock before every try lets the same refusal be shown again on each
      // pass.
      clock.Advance(10000);
      ui::Scripted().Clear();
      gExpTot.FilesNotWritten.clear();
      EXPECT_FALSE(WriteTextExportFile(job, typed)) << name;
      EXPECT_EQ(test::ReadBytes(tmp.File(name)), "own\r\n") << name;
      EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
                std::vector<std::string>{"ERRORE: File riservato al programma, non scritto: " + tmp.File(name)});
      EXPECT_EQ(gExpTot.FilesNotWritten, std::vector<std::string>{tmp.File(name)}) << "named at the end of a batch";
    }
  }

  job.FileName = "Pezzi.txt";
  test::WriteBytes(tmp.File("Pezzi.txt"), "old\r\n");
  ui::Scripted().Clear();
  // Answering No to the overwrite question keeps the old bytes and makes the write return false.
  ui::Scripted().QueueAnswer(ui::kNo);
  EXPECT_FALSE(WriteTextExportFile(job, true));
  EXPECT_EQ(test::ReadBytes(tmp.File("Pezzi.txt")), "old\r\n");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion),
            std::vector<std::string>{"Confermi riscrittura " + tmp.File("Pezzi.txt") + "?"});
  ui::Scripted().QueueAnswer(ui::kYes);
  EXPECT_TRUE(WriteTextExportFile(job, true));
  EXPECT_NE(test::ReadBytes(tmp.File("Pezzi.txt")), "old\r\n");
  ui::Scripted().Clear();
  test::WriteBytes(tmp.File("Pezzi.txt"), "old\r\n");
  // With typed false the file is replaced with no question asked.
  EXPECT_TRUE(WriteTextExportFile(job, false));
  EXPECT_NE(test::ReadBytes(tmp.File("Pezzi.txt")), "old\r\n");
  EXPECT_TRUE(ui::Scripted().shown.empty()) << "the automatic export writes over its fixed name";
  // Restores the normal clock so later tests do not run on the fake one.
  SetClock(nullptr);
}

TEST(GridTextExport, SummaryWriterConvertsEveryFieldAndFillsUnclaimedPositions) {
  test::TempFolder tmp;
  TTextExportJob job;
  job.Data.SetSize(3, 2);
  job.Data.SetRowTexts(0, {"Piano", "Pezzi", "Resa"});
  job.Data.SetRowTexts(1, {"1", "A 1.200,5", "93,5"});
  job.Checked = {true, true, true};
  job.Positions = {"", "3", ""};  // positions 1 and 2 unclaimed: columns 0 and 1
  job.Options.Delimiter = 3;
  job.Options.DecimalPoint = true;
  job.Constants[1] = {"Ditta", "1", "ACME", ""};  // the summary has no constants
  job.FileName = "Riepilogo";
  job.Folder = tmp.Path();
  // Passing false is the automatic path, so a successful write shows no message.
  EXPECT_TRUE(ExportSummaryText(job, false));
  // Column 0 fills position 1 and column 1 fills positions 2 and 3. "1.200,5" becomes "1200.5" and
  // the "A " prefix stays.
  EXPECT_EQ(test::ReadBytes(tmp.File("Riepilogo.txt")), "1;A 1200.5;A 1200.5;\r\n");
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

// The summary's cells list a plan's measures apart: with the decimal point
// each number loses its grouping, by a point or a blank, and takes the point
// for its decimals, and the blanks between the measures stay.
TEST(GridTextExport, SummaryMeasuresStayApartWithTheDecimalPoint) {
  const struct {
    std::string cell, written;
  } cases[] = {
      {"5=790x230   4=320x780   1=1 200x2 070", "5=790x230   4=320x780   1=1200x2070"},
      {"1=530   3=1 810   2=12 345,5", "1=530   3=1810   2=12345.5"},
      {"1=530   3=1.810   2=12.345,5", "1=530   3=1810   2=12345.5"},
      {"790x230 + 320x780", "790x230 + 320x780"},
      {"2 800x2 070 ---> 790x230 | 320x780 (1 200x95) [2 800x1 560]",
       "2800x2070 ---> 790x230 | 320x780 (1200x95) [2800x1560]"},
      {" 1 234 567 ", "1234567"},
      {"Lastra 18 mm", "Lastra 18 mm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    TTextExportJob job;
    job.Data.SetSize(1, 2);
    job.Data.SetRowTexts(1, {c.cell});
    job.Checked = {true};
    job.Positions = {""};
    // Summary turns on the per-measure conversion of each cell that is checked in the cases below.
    job.Summary = true;
    job.Options.Delimiter = 2;
    job.Options.DecimalPoint = true;
    // Leading and trailing blanks are trimmed as well, as " 1 234 567 " gives "1234567". Words
    // such as "Lastra 18 mm" pass unchanged.
    EXPECT_EQ(BuildTextExport(job), c.written + "\t\r\n");
    job.Options.DecimalPoint = false;
    // Without DecimalPoint the cell is written exactly as typed, followed by the tab.
    EXPECT_EQ(BuildTextExport(job), c.cell + "\t\r\n");
  }
}

}  // namespace
}  // namespace talvem
