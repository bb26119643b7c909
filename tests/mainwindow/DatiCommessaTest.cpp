/*
 * Tests reading an order's data file (title, operator, date and notes) into the global
 * gDatiCommessa, along with the helpers that clear that data, locate the file and build a title
 * usable in file names. Each fixture test points the data folder at a temporary folder that has an
 * archive subfolder and logs a user in. It also fills the globals with old values, so a field the
 * read leaves alone would show up in the results. Files are written with CRLF line ends, and
 * gCurrentFiles.OrderFileName is set before reading because the data file path is derived from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgDatiCommessa.h"
#include "core/TgGrFile.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/FileSystem.h"
#include "platform/base/GridData.h"
#include "platform/base/Ui.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatPwo.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Collects the message texts shown through the scripted UI, so tests can check that a read stayed
// silent or reported exactly one error.
std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

// As after Luca's login from the first slot of access control.
void LogInLuca() {
  gDatPwo.Users[0].UserName = "Luca";
  gAccess.CurrentUserName = "Luca";
  // The name goes into Users[0] while the index is set to 1; both are set so that clearing the
  // data can take its operator from the logged-in user.
  gAccess.CurrentUserIndex = 1;
}

class OrderDataFile : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = ".Archivi";
    fs::CreateDirectory(tmp_.File("Archivi"));
    LogInLuca();
    // Every field holds an old value, so a field the read skips would still show this value.
    gDatiCommessa = {"Vecchio titolo", "Vecchio", 44000, "vecchia nota|"};
  }
  void WriteOrderData(const std::vector<std::string>& lines) {
    // A bare order name maps to the same base name with a .dtc extension in the archive folder.
    test::WriteBytes(tmp_.File("Archivi/Cucina.dtc"), test::CrLf(lines));
    gCurrentFiles.OrderFileName = "Cucina.ord";
  }
  test::TempFolder tmp_;
};

TEST_F(OrderDataFile, AnOlderVersionsFileGivesTitleOperatorDateAndNotes) {
  fs::CopyFile(test::DataDir() + "mainwindow/Cucina.dtc", tmp_.File("Archivi/Cucina.dtc"));
  gCurrentFiles.OrderFileName = "Cucina.ord";  // a bare name lies in the archive folder
  ReadOrderDataFile();
  EXPECT_EQ(gDatiCommessa.OrderTitle, "Cucina Rossi");
  EXPECT_EQ(gDatiCommessa.OrderOperator, "Mario");
  EXPECT_DOUBLE_EQ(gDatiCommessa.OrderDate, 45000.5);
  // Notes from the first marker to the next, a "|" inside a line made a blank.
  EXPECT_EQ(gDatiCommessa.OrderNotes, "Ante in ciliegio|Consegna a Citt\xE0   alta|");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(OrderDataFile, TheFileLiesBesideAnOrderFileWithAFolder) {
  gCurrentFiles.OrderFileName = tmp_.File("Lavori/Armadio.ord");
  EXPECT_EQ(OrderDataFilePath(), tmp_.File("Lavori/Armadio.dtc"));
  gCurrentFiles.OrderFileName = "Armadio.ord";
  // Without a folder, the name resolves into DataFolder plus the archive folder.
  EXPECT_EQ(OrderDataFilePath(), tmp_.File("Archivi/Armadio.dtc"));
}

TEST_F(OrderDataFile, WithoutMarkerThereAreNoNotes) {
  // After the title, operator and date lines, lines are not notes unless a marker comes first.
  WriteOrderData({"Titolo", "Anna", "4.500050000E+04", "nota senza segno", "altra"});
  ReadOrderDataFile();
  EXPECT_EQ(gDatiCommessa.OrderTitle, "Titolo");
  EXPECT_EQ(gDatiCommessa.OrderOperator, "Anna");
  EXPECT_DOUBLE_EQ(gDatiCommessa.OrderDate, 45000.5);  // written with an exponent
  EXPECT_EQ(gDatiCommessa.OrderNotes, "");
}

TEST_F(OrderDataFile, TheMarkerIsSoughtIn1001LinesAtMost) {
  std::vector<std::string> lines = {"T", "O", "45000"};
  // With 1000 fillers, the marker is the 1001st line searched, so it is still found and the line
  // after it becomes the notes.
  lines.insert(lines.end(), 1000, "x");
  lines.insert(lines.end(), {"Vx3Ukj", "nota"});
  WriteOrderData(lines);
  ReadOrderDataFile();
  EXPECT_EQ(gDatiCommessa.OrderNotes, "nota|");

  // After 1001 lines without the marker the notes begin.
  lines = {"T", "O", "45000"};
  lines.insert(lines.end(), 1001, "x");
  // Here the search gives up after 1001 fillers, so "nota" starts the notes, the later marker ends
  // them, and "oltre" is left out.
  lines.insert(lines.end(), {"nota", "Vx3Ukj", "oltre"});
  WriteOrderData(lines);
  ReadOrderDataFile();
  EXPECT_EQ(gDatiCommessa.OrderNotes, "nota|");
}

TEST_F(OrderDataFile, AMissingFileLeavesTheDataClearedWithoutAWord) {
  gCurrentFiles.OrderFileName = "Manca.ord";
  ReadOrderDataFile();
  EXPECT_EQ(gDatiCommessa.OrderTitle, "");
  EXPECT_EQ(gDatiCommessa.OrderOperator, "Luca");  // the logged-in user
  EXPECT_EQ(gDatiCommessa.OrderDate, 0);
  EXPECT_EQ(gDatiCommessa.OrderNotes, "");
  EXPECT_TRUE(Messages().empty());

  gDatiCommessa.OrderTitle = "x";
  // An empty order name also clears the data, undoing the title set just before.
  gCurrentFiles.OrderFileName.clear();
  ReadOrderDataFile();
  EXPECT_EQ(gDatiCommessa.OrderTitle, "");
}

TEST_F(OrderDataFile, ABadDateIsReportedAfterReading) {
  WriteOrderData({"Titolo", "Anna", "ieri", "Vx3Ukj", "nota"});
  ReadOrderDataFile();
  EXPECT_EQ(gDatiCommessa.OrderTitle, "Titolo");
  EXPECT_EQ(gDatiCommessa.OrderOperator, "Anna");
  EXPECT_EQ(gDatiCommessa.OrderNotes, "nota|");
  // Reading carries on past the bad date, and the error names the full data file path.
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"ERRORE: Dati numerici errati in: " + tmp_.File("Archivi/Cucina.dtc")});
}

TEST_F(OrderDataFile, AGridFileOfTheOlderLayoutTakesTheOrderDataFromIt) {
  WriteOrderData({"Dal file dtc", "Anna", "45000"});
  test::WriteBytes(tmp_.File("Archivi/Cucina.ord"), test::CrLf({"20", "0", "8"}));
  GridData grid(8, 5);
  // Loading this grid file fills the order data from the .dtc file with the same base name.
  LoadGridFile(grid, "Cucina.ord", false, 1, true);
  EXPECT_EQ(gDatiCommessa.OrderTitle, "Dal file dtc");
  EXPECT_EQ(gDatiCommessa.OrderOperator, "Anna");
}

// Runs without the fixture, so it sets the globals itself.
TEST(OrderData, ClearingKeepsOnlyTheLoggedInUser) {
  gDatiCommessa = {"Titolo", "Anna", 45000, "nota|"};
  LogInLuca();
  ClearOrderData();
  EXPECT_EQ(gDatiCommessa.OrderTitle, "");
  EXPECT_EQ(gDatiCommessa.OrderOperator, "Luca");
  EXPECT_EQ(gDatiCommessa.OrderDate, 0);
  EXPECT_EQ(gDatiCommessa.OrderNotes, "");
}

TEST(OrderData, TheTitleForFileNamesKeepsFileNameCharacters) {
  gCurrentFiles.OrderFileName = "/lavori/Arm.adio 2.ord";
  // The base name keeps its dot, while the file-name form drops it but keeps the space.
  EXPECT_EQ(OrderTitleOrFileBase(), "Arm.adio 2");
  EXPECT_EQ(OrderTitleForFileName(), "Armadio 2");
  gDatiCommessa.OrderTitle = "Cucina 7/15";
  // A set title is used instead of the file's base name, and its slash is dropped.
  EXPECT_EQ(OrderTitleForFileName(), "Cucina 715");
}

}  // namespace
}  // namespace talvem
