#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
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

// Bars of one description are numbered as a matter of course: nothing to
// say. Bars of different descriptions that give one name are said, in a
// short note of the end message.
TEST_F(XSmartExport, BarsOfTheSameNameGetNumberedFilesAndDifferentDescriptionsAreSaid) {
  Rows({{"1", "ALU", "1", "900", "1", "Tubo"}, {"2", "ALU", "1", "800", "2", "Tubo"}, {"3", "ALU", "1", "700", "3", "Tubo"}});
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, false));
  EXPECT_EQ(File("TUBO_3.CSV"), "700.00;1;\r\n");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione dati terminata"});
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kNotice).empty());

  ui::Scripted().Clear();
  Rows({{"1", "ALU", "1", "900", "1", "Tubo"}, {"2", "ALU", "1", "800", "2", "tubo"}, {"3", "ALU", "1", "700", "3", "TUBO"}});
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, false));
  EXPECT_EQ(File("TUBO.CSV"), "900.00;1;\r\n");
  EXPECT_EQ(File("TUBO_2.CSV"), "800.00;1;\r\n");
  EXPECT_EQ(File("TUBO_3.CSV"), "700.00;1;\r\n");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione dati terminata\n"
                                                 "Barre con lo stesso nome di file, scritte come: "
                                                 "TUBO_2.CSV, TUBO_3.CSV"});
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kNotice).empty());
}

// However many bars, the note stays a few short items: a box inside the
// screen.
TEST_F(XSmartExport, TheNoteOfManyBarsStaysShort) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= 120; ++i)
    rows.push_back({std::to_string(i), "ALU", "1", "900", std::to_string(i),
                    (i % 2 ? "Barra lunga di alluminio anodizzato 6000 mm " : "barra LUNGA di alluminio anodizzato 6000 mm ") +
                        std::to_string(i % 3)});
  Rows(rows);
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, false));
  const auto shown = Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_LT(shown[0].size(), 400u) << shown[0];
  EXPECT_NE(shown[0].find("\nBarre con lo stesso nome di file, scritte come: "
                          "BARRA LUNGA DI ALL...ATO 6000 MM 1_2.CSV, "),
            std::string::npos)
      << shown[0];
  EXPECT_NE(shown[0].find(" (60)"), std::string::npos) << shown[0];
}

// What the files need is checked before anything is written: a quantity or
// a length that is no number the machine takes, and a bar without a name,
// are named together; no file is written, the table stays, and the end
// message is not shown.
TEST_F(XSmartExport, ACellTheFilesCannotTakeIsNamedAndNothingIsWritten) {
  struct Case {
    std::string qty, length, description, named;
  } cases[] = {
      {"tre", "900", "Tubo", "Dati numerici errati: riga 2, colonna \"Numero\" = \"tre\""},
      {"0", "900", "Tubo", "Dati numerici errati: riga 2, colonna \"Numero\" = \"0\""},
      {"2,5", "900", "Tubo", "Dati numerici errati: riga 2, colonna \"Numero\" = \"2,5\""},
      {"1", "abc|", "Tubo", "Dati numerici errati: riga 2, colonna \"Lungh\" = \"abc|\""},
      {"1", "0", "Tubo", "Dati numerici errati: riga 2, colonna \"Lungh\" = \"0\""},
      {"1", "-900", "Tubo", "Dati numerici errati: riga 2, colonna \"Lungh\" = \"-900\""},
      {"1", "900", "***", "Nome file non valido per la barra: 2 ***"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    ui::Scripted().Clear();
    Rows({{"1", "ALU", "1", "950", "1", "Barra"}, {"2", "ALU", c.qty, c.length, "2", c.description}});
    EXPECT_FALSE(WriteXSmartFiles(grid_, options_, false));
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"ERRORE: Esportazione dati non eseguita, nessun file scritto:\n" + c.named});
    EXPECT_FALSE(fs::FileExists(tmp_.File("BARRA.CSV")));
    EXPECT_FALSE(fs::FileExists(tmp_.File("TUBO.CSV")));
    EXPECT_EQ(grid_.Cell(5, 1), "1");
    EXPECT_EQ(grid_.Cell(5, 2), "2");
  }
  // After the batch of a run alike.
  ui::Scripted().Clear();
  Rows({{"1", "ALU", "tre", "950", "1", "Barra"}});
  EXPECT_FALSE(WriteXSmartFiles(grid_, options_, true));
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_FALSE(fs::FileExists(tmp_.File("BARRA.CSV")));
}

// A second job of fewer bars leaves only its own files of that name: the
// numbered files the earlier job wrote go (and are said), every other file of
// the folder stays; one of the name that no export wrote is named.
TEST_F(XSmartExport, AnExportLeavesOnlyItsOwnFilesOfTheName) {
  std::vector<std::vector<std::string>> job;
  for (int i = 1; i <= 10; ++i) job.push_back({std::to_string(i), "ALU", "1", "900", std::to_string(i), "Bar"});
  Rows(job);
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, true));
  EXPECT_TRUE(fs::FileExists(tmp_.File("BAR_10.CSV")));
  const char* others[] = {"BARRA.CSV", "BAR_1.CSV", "BAR_02.CSV", "BAR_X.CSV", "BAR_3.TXT", "ALTRO.CSV", "BAR_3_2.CSV"};
  for (const char* name : others) test::WriteBytes(tmp_.File(name), "keep");
  test::WriteBytes(tmp_.File("bar_11.csv"), "old");

  Rows({{"1", "ALU", "2", "700", "1", "Bar"}, {"2", "ALU", "3", "600", "2", "Bar"}});
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, false));
  EXPECT_EQ(File("BAR.CSV"), "700.00;2;\r\n");
  EXPECT_EQ(File("BAR_2.CSV"), "600.00;3;\r\n");
  for (int i = 3; i <= 10; ++i) EXPECT_FALSE(fs::FileExists(tmp_.File("BAR_" + std::to_string(i) + ".CSV"))) << i;
  EXPECT_EQ(File("bar_11.csv"), "old");
  for (const char* name : others) EXPECT_EQ(File(name), "keep") << name;
  EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione dati terminata\n"
                                                 "Tolti i file di un'esportazione precedente: BAR_3.CSV, BAR_4.CSV, "
                                                 "BAR_5.CSV, BAR_6.CSV, BAR_7.CSV ... BAR_10.CSV (8)\n"
                                                 "Restano i file di un'esportazione precedente: bar_11.csv"});
}

// After a job of two bar types, a job of one: the other type's files stay
// (they may be a person's now: nothing the program cannot tell is its own is
// deleted) and the end names them, and so does every later export while
// they are there, a run's batch too. A person's file of another name is
// neither touched nor named.
TEST_F(XSmartExport, TheFilesOfAnotherBarTypeAreNamedAndKept) {
  Rows({{"1", "ALU", "1", "900", "1", "Barra ALU"},
        {"2", "PVC", "1", "800", "2", "Barra PVC"},
        {"3", "PVC", "1", "700", "3", "Barra PVC"}});
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, true));
  test::WriteBytes(tmp_.File("ORDINE.CSV"), "person");
  const std::string left = "Restano i file di un'esportazione precedente: BARRA PVC.CSV, BARRA PVC_2.CSV";

  Rows({{"1", "ALU", "2", "1200", "1", "Barra ALU"}});
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, false));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione dati terminata\n" + left});
  Rows({{"1", "ALU", "3", "1100", "1", "Barra ALU"}});
  ui::Scripted().Clear();
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, true));
  EXPECT_EQ(Messages(), std::vector<std::string>{left});
  EXPECT_EQ(File("BARRA ALU.CSV"), "1100.00;3;\r\n");
  EXPECT_EQ(File("BARRA PVC.CSV"), "800.00;1;\r\n");
  EXPECT_EQ(File("BARRA PVC_2.CSV"), "700.00;1;\r\n");
  EXPECT_EQ(File("ORDINE.CSV"), "person");

  // Once a person has taken them away, nothing is left to name.
  fs::DeleteFile(tmp_.File("BARRA PVC.CSV"));
  fs::DeleteFile(tmp_.File("BARRA PVC_2.CSV"));
  Rows({{"1", "ALU", "3", "1100", "1", "Barra ALU"}});
  ui::Scripted().Clear();
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, true));
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// The list of an earlier export is read as any file of the folder: a name it
// gives is taken as an export's only when it is a plain file of the folder.
// Everything else at a name of this export's is left as it was.
TEST_F(XSmartExport, TheListOfAnEarlierExportIsNotTrustedBeyondTheFolder) {
  test::TempFolder elsewhere;
  test::WriteBytes(elsewhere.File("TUBO_2.CSV"), "person");
  const struct {
    const char* listed;
    std::function<void(const std::string& at)> make;  // what stands at TUBO_2.CSV
    bool removed;
  } cases[] = {
      {"TUBO_2.CSV", [](const std::string& at) { test::WriteBytes(at, "old"); }, true},
      {"tubo_2.csv", [](const std::string& at) { test::WriteBytes(at, "old"); }, true},
      // The very file, named through the folder above.
      {"../{folder}/TUBO_2.CSV", [](const std::string& at) { test::WriteBytes(at, "old"); }, false},
      {"TUBO_2.CSV", [&](const std::string& at) { fs::CreateDirectory(at); }, false},
      {"TUBO_2.CSV",
       [&](const std::string& at) { ASSERT_EQ(::symlink(elsewhere.File("TUBO_2.CSV").c_str(), at.c_str()), 0); },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listed);
    test::TempFolder folder;
    options_.Folder = folder.Path();
    const std::string at = folder.File("TUBO_2.CSV");
    c.make(at);
    std::string listed = c.listed;
    if (const auto at = listed.find("{folder}"); at != std::string::npos)
      listed.replace(at, 8, std::filesystem::path(folder.Path()).parent_path().filename().string());
    test::WriteBytes(folder.File("Talvem XSMART.lst"), "TUBO.CSV\r\n" + listed + "\r\n");
    Rows({{"1", "ALU", "1", "900", "1", "Tubo"}});
    EXPECT_TRUE(WriteXSmartFiles(grid_, options_, true));
    EXPECT_EQ(fs::FileExists(at) || fs::DirectoryExists(at) || fs::IsSymbolicLink(at), !c.removed);
    EXPECT_EQ(test::ReadBytes(elsewhere.File("TUBO_2.CSV")), "person");
  }
  EXPECT_TRUE(fs::FileExists(elsewhere.File("TUBO_2.CSV")));

  // A list that is itself a link is not read.
  test::TempFolder folder;
  options_.Folder = folder.Path();
  test::WriteBytes(elsewhere.File("list"), "TUBO_2.CSV\r\n");
  ASSERT_EQ(::symlink(elsewhere.File("list").c_str(), folder.File("Talvem XSMART.lst").c_str()), 0);
  test::WriteBytes(folder.File("TUBO_2.CSV"), "old");
  Rows({{"1", "ALU", "1", "900", "1", "Tubo"}});
  EXPECT_FALSE(WriteXSmartFiles(grid_, options_, true)) << "nor written through";
  EXPECT_EQ(test::ReadBytes(folder.File("TUBO_2.CSV")), "old");
  EXPECT_EQ(test::ReadBytes(elsewhere.File("list")), "TUBO_2.CSV\r\n");
}

// A folder that cannot take the files: one error names the file, with the
// system's reason, and says that none was written; the end is not claimed.
TEST_F(XSmartExport, AFolderThatCannotBeWrittenGivesOneMessage) {
  Rows({{"1", "ALU", "1", "900", "1", "Tubo"}, {"2", "ALU", "1", "800", "2", "Tubo"}, {"3", "ALU", "1", "700", "3", "Asta"}});
  test::WriteBytes(tmp_.File("file"), "x");
  options_.Folder = tmp_.File("file");  // a file where the folder should be
  EXPECT_FALSE(WriteXSmartFiles(grid_, options_, false));
  auto shown = Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "ERRORE: Impossibile scrivere il file: " + tmp_.File("file/TUBO.CSV") +
                          " (Not a directory)\nEsportazione dati non eseguita, nessun file scritto");
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kNotice).empty());
  EXPECT_EQ(grid_.Cell(5, 1), "1") << "not written, not consumed";

  // A file that cannot be put in place (a folder of its name) half way
  // through: none of the job is written and the earlier files stay as they
  // were, the numbered ones this job would have removed included.
  ui::Scripted().Clear();
  options_.Folder = tmp_.Path();
  test::WriteBytes(tmp_.File("TUBO.CSV"), "old");
  test::WriteBytes(tmp_.File("TUBO_3.CSV"), "old");
  fs::CreateDirectory(tmp_.File("TUBO_2.CSV"));
  EXPECT_FALSE(WriteXSmartFiles(grid_, options_, false));
  shown = Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "ERRORE: Impossibile scrivere il file: " + tmp_.File("TUBO_2.CSV") +
                          " (Is a directory)\nEsportazione dati non eseguita, nessun file scritto");
  EXPECT_EQ(File("TUBO.CSV"), "old");
  EXPECT_EQ(File("TUBO_3.CSV"), "old");
  EXPECT_FALSE(fs::FileExists(tmp_.File("ASTA.CSV")));
  EXPECT_EQ(fs::ListFiles(tmp_.Path()), (std::vector<std::string>{"TUBO.CSV", "TUBO_3.CSV", "file"}));
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(grid_.Cell(5, r), std::to_string(r)) << "not consumed";
}

// A full disk: the earlier export's files are all left as they were (none
// removed, none half replaced) and the saw still has that whole job; the
// next export that writes all its files removes them.
TEST_F(XSmartExport, AFailedExportLeavesTheEarlierExportWhole) {
  Rows({{"1", "ALU", "1", "900", "1", "Tubo"}, {"2", "ALU", "1", "800", "2", "Tubo"}, {"3", "ALU", "1", "700", "3", "Tubo"}});
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, true));
  const std::vector<std::string> earlier = {"TUBO.CSV", "TUBO_2.CSV", "TUBO_3.CSV", "Talvem XSMART.lst"};
  ASSERT_EQ(fs::ListFiles(tmp_.Path()), earlier);

  // Two lengths a bar: more than the full disk takes.
  const auto secondJob = [this] {
    Rows({{"1", "ALU", "1", "1900", "1", "Tubo"}, {"2", "ALU", "1", "1800", "1", "Tubo"}});
  };
  secondJob();
  {
    const test::FullDisk full;
    EXPECT_FALSE(WriteXSmartFiles(grid_, options_, false));
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Impossibile scrivere il file: " + tmp_.File("TUBO.CSV") +
                                                 " (File too large)\nEsportazione dati non eseguita, nessun file scritto"});
  EXPECT_EQ(fs::ListFiles(tmp_.Path()), earlier);
  EXPECT_EQ(File("TUBO.CSV"), "900.00;1;\r\n");
  EXPECT_EQ(File("TUBO_2.CSV"), "800.00;1;\r\n");
  EXPECT_EQ(File("TUBO_3.CSV"), "700.00;1;\r\n");

  ui::Scripted().Clear();
  secondJob();
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, false));
  EXPECT_EQ(fs::ListFiles(tmp_.Path()), (std::vector<std::string>{"TUBO.CSV", "Talvem XSMART.lst"}));
  EXPECT_EQ(File("TUBO.CSV"), "1900.00;1;\r\n1800.00;1;\r\n");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione dati terminata\n"
                                                 "Tolti i file di un'esportazione precedente: TUBO_2.CSV, TUBO_3.CSV"});
}

// A Stop while the files are written leaves the earlier export whole, as a
// failure does: its files byte for byte, none removed and no new one; the
// wait window is over before the one message, and the table is not consumed.
TEST_F(XSmartExport, AStopLeavesTheEarlierExportWhole) {
  Rows({{"1", "ALU", "1", "900", "1", "Tubo"}, {"2", "ALU", "1", "800", "2", "Tubo"}, {"3", "ALU", "1", "700", "3", "Tubo"}});
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, true));
  const std::vector<std::string> earlier = {"TUBO.CSV", "TUBO_2.CSV", "TUBO_3.CSV", "Talvem XSMART.lst"};
  ASSERT_EQ(fs::ListFiles(tmp_.Path()), earlier);

  Rows({{"1", "ALU", "1", "1900", "1", "Tubo"}, {"2", "ALU", "1", "1800", "2", "Tubo"}, {"3", "ALU", "1", "1700", "3", "Asta"}});
  ASSERT_EQ(XSmartFileCount(grid_), 3u);
  for (int stopAt : {1, 2}) {
    SCOPED_TRACE(stopAt);
    ui::Scripted().Clear();
    int steps = 0;
    std::size_t shownAtDone = 99;
    const TExportProgress progress{[&] { return ++steps < stopAt; }, [&] { shownAtDone = ui::Scripted().shown.size(); }};
    EXPECT_FALSE(WriteXSmartFiles(grid_, options_, false, progress));
    EXPECT_EQ(steps, stopAt);
    EXPECT_EQ(shownAtDone, 0u);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione dati interrotta: nessun file scritto"});
    EXPECT_EQ(fs::ListFiles(tmp_.Path()), earlier);
    EXPECT_EQ(File("TUBO.CSV"), "900.00;1;\r\n");
    EXPECT_EQ(File("TUBO_3.CSV"), "700.00;1;\r\n");
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(grid_.Cell(5, r), std::to_string(r)) << "not consumed";
  }

  // Counted to the end, every file is in place.
  ui::Scripted().Clear();
  int steps = 0;
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, false, {[&] { return ++steps > 0; }, {}}));
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(fs::ListFiles(tmp_.Path()), (std::vector<std::string>{"ASTA.CSV", "TUBO.CSV", "TUBO_2.CSV", "Talvem XSMART.lst"}));
}

// The files the export would write in the settings folder are named with the
// cells, before the first file is written.
TEST_F(XSmartExport, AFileOfTheSettingsFolderIsRefusedWithTheCells) {
  gFolders.DataFolder = tmp_.Path();
  gFolders.SysFolder = tmp_.File("Sys/");
  fs::CreateDirectories(gFolders.SysFolder);
  test::WriteBytes(tmp_.File("Sys/TUBO.CSV"), "own");
  options_.Folder = gFolders.SysFolder;
  Rows({{"1", "ALU", "1", "900", "1", "Tubo"}, {"2", "ALU", "tre", "800", "2", "Tubo"}});
  EXPECT_FALSE(WriteXSmartFiles(grid_, options_, true));
  const std::string expected = "ERRORE: Esportazione dati non eseguita, nessun file scritto:\n"
                               "Dati numerici errati: riga 2, colonna \"Numero\" = \"tre\"\n"
                               "File riservato al programma, non scritto: " + tmp_.File("Sys/TUBO.CSV") + "\n"
                               "File riservato al programma, non scritto: " + tmp_.File("Sys/TUBO_2.CSV");
  EXPECT_EQ(Messages(), std::vector<std::string>{expected});
  EXPECT_EQ(fs::ListFiles(gFolders.SysFolder), std::vector<std::string>{"TUBO.CSV"});
  EXPECT_EQ(File("Sys/TUBO.CSV"), "own");
  options_.Folder = tmp_.Path();
  EXPECT_FALSE(CheckXSmartTable(grid_, options_)) << "the cell is still named";
  grid_.SetCell(3, 2, "3");
  EXPECT_TRUE(CheckXSmartTable(grid_, options_));

  // A table without bars writes no file there, nor the list of the files.
  ui::Scripted().Clear();
  options_.Folder = gFolders.SysFolder;
  Rows({});
  EXPECT_FALSE(WriteXSmartFiles(grid_, options_, true));
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Esportazione dati non eseguita, nessun file scritto:\n"
                                                 "File riservato al programma, non scritto: " +
                                                 tmp_.File("Sys/Talvem XSMART.lst")});
  EXPECT_EQ(fs::ListFiles(gFolders.SysFolder), std::vector<std::string>{"TUBO.CSV"});
}

// With no folder chosen the files go to the export folder.
TEST_F(XSmartExport, WithoutAFolderTheFilesGoToTheExportFolder) {
  test::TempFolder exports;
  gFolders.ExportFolder = exports.Path();
  options_.Folder = "";
  Rows({{"1", "ALU", "1", "950", "1", "Tubo"}});
  EXPECT_TRUE(WriteXSmartFiles(grid_, options_, true));
  EXPECT_EQ(test::ReadBytes(exports.File("TUBO.CSV")), "950.00;1;\r\n");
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
