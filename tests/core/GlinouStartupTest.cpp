// Folder set-up, the loading at start-up, the unattended-import files and the
// checked file copy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GlinouTestSupport.h"
#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Text.h"

namespace talvem {
namespace {

std::string CrLfFile(const std::vector<std::string>& lines) { return test::CrLf(lines); }

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override { cwd_ = fs::CurrentDirectory(); }
  // The start-up makes the data folder current; the next tests need theirs back.
  void TearDown() override { fs::SetCurrentDirectory(cwd_); }

  std::string Home(const std::string& name = "") const { return home_.Path() + name; }
  void Put(const std::string& name, const std::vector<std::string>& lines) const {
    test::WriteBytes(Home(name), CrLfFile(lines));
  }
  // An installation with a "Dati" folder, its work folder and Italian chosen.
  void MakeDataInstallation() const {
    fs::CreateDirectories(Home("Dati/Sys"));
    fs::CreateDirectories(Home("Dati/Archivi"));
    Put("Dati/Sys/Lingua.dat", {"1"});
  }
  // A parameters file of the defaults with its own kerf.
  void PutParams(const std::string& name, const std::string& golden, int kerf) const {
    auto lines = test::GoldenLines(golden);
    lines.resize(std::max<std::size_t>(lines.size(), 9));
    lines[8] = std::to_string(kerf);
    Put(name, lines);
  }

  test::ScopedHome home_;
  std::string cwd_;
};

TEST_F(StartUp, WithoutADataFolderEverythingStaysInTheProgramFolder) {
  fs::CreateDirectories(Home("Archivi"));
  SetupWorkFolders();
  const auto& f = gFolders;
  EXPECT_EQ(f.ProgramFolder, Home());
  EXPECT_EQ(f.RootFolder, Home());
  EXPECT_EQ(f.DataFolder, Home());
  EXPECT_EQ(f.SysFolder, Home());
  EXPECT_EQ(f.AltriFolder, Home());
  EXPECT_EQ(f.TmpFolder, Home());
  EXPECT_EQ(f.ArchiveFolder, ".Archivi");
  EXPECT_EQ(f.PdfFolder, ".Archivi\\Pdf");
  EXPECT_EQ(f.DxfFolder, ".Archivi\\Dxf");
  EXPECT_EQ(f.ExportFolder, ".Archivi\\Export");
  EXPECT_EQ(f.ImageFolder, Home("Archivi/Img"));
  EXPECT_EQ(f.HistoryFolder, Home("Archivi/Storico"));
  for (const char* folder : {"Dati", "Sys", "Altri", "Tmp"}) EXPECT_FALSE(fs::DirectoryExists(Home(folder))) << folder;
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

TEST_F(StartUp, WithADataFolderTheFirstStartCreatesTheSystemOtherAndTemporaryFolders) {
  fs::CreateDirectories(Home("Dati/Archivi"));
  SetupWorkFolders();
  const auto& f = gFolders;
  EXPECT_EQ(f.DataFolder, Home("Dati/"));
  EXPECT_EQ(f.SysFolder, Home("Dati/Sys/"));
  EXPECT_EQ(f.AltriFolder, Home("Altri/"));
  EXPECT_EQ(f.TmpFolder, Home("Altri/Tmp/"));
  for (const char* folder : {"Dati/Sys", "Altri", "Altri/Tmp", "Dati/Archivi/Img", "Dati/Archivi/Storico"})
    EXPECT_TRUE(fs::DirectoryExists(Home(folder))) << folder;
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

TEST_F(StartUp, AutoImportTakesTheModeAndTheDataFilesAndLeavesItsFileUntilTheJobIsTaken) {
  MakeDataInstallation();
  Put("Dati/AutoImport.dat", {"Gestionale", "S", "pannelli.txt", "ordine.txt"});
  PutParams("Dati/Sys/Tg_Sys.dat", "Tg_Sys_panel.dat", 9);
  PutParams("Dati/Sys/Tg_SysL.dat", "Tg_Sys_bar.dat", 7);
  auto state = test::GoldenLines("TgUltima_bar.dat");
  state[0] = "3";
  Put("Dati/Sys/TgUltima.dat", state);
  LoadStartupSettings("autoImport");

  const auto& a = gAutoImport;
  EXPECT_TRUE(a.AutoImportStart);
  EXPECT_TRUE(gGlobal.LinearMode);
  EXPECT_FALSE(gGlobal.PanelMode);
  EXPECT_EQ(gGlobal.ModeChoice, 0);
  EXPECT_EQ(a.AutoImportStockFile, Home("Dati/pannelli.txt"));
  EXPECT_EQ(a.AutoImportOrderFile, Home("Dati/ordine.txt"));
  EXPECT_TRUE(fs::FileExists(Home("Dati/AutoImport.dat")));
  // The mode came before the words, the columns and the parameters file.
  EXPECT_EQ(gColumns.PanelWordSg, "Profilo");
  EXPECT_EQ(gColumns.PanColCount, 7);
  EXPECT_EQ(gSysParams.Kerf, 7);
  EXPECT_EQ(gSysParams.SelectedOtzKind, 2);
  EXPECT_EQ(gGlinou.TxtPrintLineSpacing, 3);
  EXPECT_EQ(gInterp.LanguageIndex, kItalian);
  EXPECT_NE(gDates.TodayCompactDate, 0);
  EXPECT_EQ(fs::CanonicalPath(fs::CurrentDirectory()), fs::CanonicalPath(Home("Dati")));
  EXPECT_TRUE(test::ErrorBoxes().empty());
  EXPECT_TRUE(TakeAutoImport());
  EXPECT_FALSE(fs::FileExists(Home("Dati/AutoImport.dat")));
  EXPECT_EQ(a.AutoImportOrderFile, Home("Dati/ordine.txt"));
}

TEST_F(StartUp, AnyOtherArgumentLeavesTheAutoImportFileAlone) {
  MakeDataInstallation();
  Put("Dati/AutoImport.dat", {"Gestionale", "S", "pannelli.txt", "ordine.txt"});
  Put("Dati/Sys/DirLavoro.DAT", {".Archivi", "N", "N"});
  LoadStartupSettings(" AUTOIMPORT");
  EXPECT_FALSE(gAutoImport.AutoImportStart);
  EXPECT_TRUE(gGlobal.PanelMode);
  EXPECT_EQ(gAutoImport.AutoImportStockFile, "");
  EXPECT_TRUE(fs::FileExists(Home("Dati/AutoImport.dat")));
  EXPECT_EQ(gColumns.PanelWordSg, "Pannello");
  EXPECT_EQ(gSysParams.SelectedOtzKind, 4);
}

TEST_F(StartUp, AutoImportFileOfTheProgramFolderNamesFilesThere) {
  MakeDataInstallation();
  Put("AutoImport.dat", {"", "N", "sub\\pannelli.txt", "ordine.txt"});
  LoadStartupSettings("AUTOIMPORT");
  EXPECT_TRUE(gGlobal.PanelMode);
  EXPECT_EQ(gGlobal.ModeChoice, 1);
  EXPECT_EQ(gAutoImport.AutoImportStockFile, Home("sub\\pannelli.txt"));
  EXPECT_EQ(gAutoImport.AutoImportOrderFile, Home("ordine.txt"));
  EXPECT_TRUE(TakeAutoImport());
  EXPECT_FALSE(fs::FileExists(Home("AutoImport.dat")));
}

// The job is taken only as the start read it: gone meanwhile (another copy
// ran it) or written anew (the next job), this start has none, and a new
// file stays for the next start. Without AutoImport.dat there is nothing to take.
TEST_F(StartUp, TheJobIsTakenOnlyAsTheStartReadIt) {
  struct Case {
    const char* name;
    std::function<void()> meanwhile;
    bool taken;
    bool stays;
  };
  const Case cases[] = {
      {"still as read", [] {}, true, false},
      {"gone", [this] { fs::DeleteFile(Home("Dati/AutoImport.dat")); }, false, false},
      {"written anew", [this] { Put("Dati/AutoImport.dat", {"Gestionale", "N", "altro.txt", "ordine.txt"}); }, false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAllUnits();
    MakeDataInstallation();
    Put("Dati/AutoImport.dat", {"Gestionale", "N", "pannelli.txt", "ordine.txt"});
    LoadStartupSettings("AUTOIMPORT");
    c.meanwhile();
    EXPECT_EQ(TakeAutoImport(), c.taken);
    EXPECT_EQ(fs::FileExists(Home("Dati/AutoImport.dat")), c.stays);
    EXPECT_EQ(gAutoImport.AutoImportStockFile, c.taken ? Home("Dati/pannelli.txt") : "");
    EXPECT_EQ(gAutoImport.AutoImportOrderFile, c.taken ? Home("Dati/ordine.txt") : "");
    EXPECT_FALSE(TakeAutoImport()) << "taken twice";
  }
  ResetAllUnits();
  fs::DeleteFile(Home("Dati/AutoImport.dat"));
  LoadStartupSettings("AUTOIMPORT");
  EXPECT_FALSE(TakeAutoImport());
}

TEST_F(StartUp, MissingAutoImportFileChangesNothing) {
  MakeDataInstallation();
  LoadStartupSettings("AUTOIMPORT");
  EXPECT_TRUE(gAutoImport.AutoImportStart);
  EXPECT_TRUE(gGlobal.PanelMode);
  EXPECT_EQ(gAutoImport.AutoImportStockFile, "");
  EXPECT_EQ(gAutoImport.AutoImportOrderFile, "");
}

TEST_F(StartUp, ShutdownWritesTheStateFile) {
  MakeDataInstallation();
  LoadStartupSettings("");
  gGlinou.OrderFileName = "Cucina.ord";
  SaveShutdownSettings();
  EXPECT_EQ(test::FileLines(Home("Dati/Sys/TgUltima.dat"))[10], "Cucina.ord");
}

// Two copies on one folder: the close writes the access-control setting only
// when this copy changed it since it read the file and the file still holds
// what it read; otherwise what the file holds stays (another copy's later
// save wins over this copy's change).
TEST_F(StartUp, TheCloseKeepsTheAccessSettingAnotherCopySaved) {
  MakeDataInstallation();
  const std::string state = Home("Dati/Sys/TgUltima.dat");
  const auto policyLine = [&state] { return test::FileLines(state).at(39); };
  struct Case {
    bool readAtStart, savedByOther, heldHere;
    std::string written;
  } cases[] = {
      {true, false, true, "0"},    // the other copy switched it off
      {false, true, false, "1"},   // the other copy switched it on
      {false, false, true, "1"},   // this copy switched it on
      {true, true, false, "0"},    // this copy switched it off
      {false, true, true, "1"},    // both switched it on
      {true, false, false, "0"},   // both switched it off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.readAtStart) + std::to_string(c.savedByOther) + std::to_string(c.heldHere));
    LoadStartupSettings("");
    gGlinou.AccessPolicyCopy = c.readAtStart;
    ASSERT_TRUE(WriteSessionState());
    LoadStartupSettings("");
    ASSERT_EQ(gGlinou.AccessPolicyCopy, c.readAtStart);
    // The other copy closes first.
    std::vector<std::string> other = test::FileLines(state);
    other.at(39) = c.savedByOther ? "1" : "0";
    Put("Dati/Sys/TgUltima.dat", other);
    gGlinou.AccessPolicyCopy = c.heldHere;
    gGlinou.OrderFileName = "Cucina.ord";
    SaveShutdownSettings();
    EXPECT_EQ(policyLine(), c.written);
    EXPECT_EQ(test::FileLines(state).at(10), "Cucina.ord") << "the rest is this copy's";
  }
}

// The access-control window's setting goes into its line of the state file
// at once, every other line as the file holds it; so a close of the other
// copy, and this copy's own, keep it. A folder without the state file gets
// it at the close.
TEST_F(StartUp, TheAccessWindowsSettingIsStoredAtOnceInItsLineAlone) {
  MakeDataInstallation();
  const std::string state = Home("Dati/Sys/TgUltima.dat");
  LoadStartupSettings("");
  ASSERT_TRUE(WriteSessionState());
  LoadStartupSettings("");
  std::vector<std::string> other = test::FileLines(state);
  other.at(10) = "Altra.ord";
  Put("Dati/Sys/TgUltima.dat", other);
  ASSERT_TRUE(StoreAccessPolicy(true));
  other.at(39) = "1";
  EXPECT_EQ(test::FileLines(state), other);
  // The other copy, started before, closes: it did not change the setting.
  gGlinou.AccessPolicyCopy = gGlinou.AccessPolicyRead = false;
  SaveShutdownSettings();
  EXPECT_EQ(test::FileLines(state).at(39), "1");

  fs::DeleteFile(state);
  LoadStartupSettings("");
  EXPECT_FALSE(StoreAccessPolicy(true));
  EXPECT_FALSE(fs::FileExists(state));
  SaveShutdownSettings();
  EXPECT_EQ(test::FileLines(state).at(39), "1");
}

// --- The unattended-import parameters

TEST_F(StartUp, AutoParamsFile) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool taken;      // line 1 accepted
    TDim kerf;       // after reading
  };
  const Case cases[] = {
      {"first line 4 with a blank", {"4 ", " S ", "ImpP", "ImpO", "", "12"}, true, 12},
      {"first line 04", {"04", "S", "ImpP", "ImpO", "", "12"}, false, 5},
      {"kerf with a decimal comma", {"4", "S", "", "", "", "3,5"}, true, 5},
      {"kerf with a sign", {"4", "S", "", "", "", "-3"}, true, 5},
      {"kerf of more digits than a whole number holds", {"4", "S", "", "", "", "99999999999999999999"}, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAllUnits();
    MakeDataInstallation();
    SetupWorkFolders();
    Put("Dati/ParamAuto.dat", c.lines);
    ReadParamAuto();
    EXPECT_EQ(gGlobal.LinearMode, c.taken);
    EXPECT_EQ(gGlinou.ImportParamsStock, c.taken && !c.lines[2].empty() ? "ImpP" : "ImpDtPan");
    EXPECT_EQ(gGlinou.ImportParamsOrder, c.taken && !c.lines[3].empty() ? "ImpO" : "ImpDtOrd");
    EXPECT_EQ(gSysParams.Kerf, c.kerf);
    EXPECT_TRUE(fs::FileExists(Home("Dati/ParamAuto.dat"))) << "the file is kept";
  }
}

TEST_F(StartUp, AutoParamsFileLoadsAParameterSetBeforeItsKerf) {
  MakeDataInstallation();
  SetupWorkFolders();
  auto set = test::GoldenLines("Tg_Sys_panel.dat");
  set.resize(std::max<std::size_t>(set.size(), 12));
  set[11] = "30";  // description characters
  set[8] = "6";
  Put("Dati/Archivi/Auto.poc", set);
  Put("ParamAuto.dat", {"4", "N", "", "", Home("Dati/Archivi/Auto.poc"), "8"});
  gAutoImport.AutoImportStockFile = "vecchio.txt";
  ReadParamAuto();
  EXPECT_EQ(gSysParams.DescMaxChars, 30);
  EXPECT_EQ(gSysParams.Kerf, 8);
  EXPECT_EQ(gAutoImport.AutoImportStockFile, "");
  Put("ParamAuto.dat", {"4", "N", "", "", Home("Dati/Archivi/Manca.poc"), ""});
  ReadParamAuto();
  EXPECT_EQ(gSysParams.DescMaxChars, 30) << "a set that does not exist is not read";
}

// --- Checked copy

class CopyChecked : public ::testing::Test {
 protected:
  void SetUp() override { gFolders.DataFolder = tmp_.Path(); }  // the error log
  std::string File(const std::string& name) const { return tmp_.Path() + name; }
  test::TempFolder tmp_;
};

TEST_F(CopyChecked, CopiesTheWholeContent) {
  for (std::size_t size : {std::size_t{0}, std::size_t{6}, std::size_t{1024}, std::size_t{1030}}) {
    SCOPED_TRACE(size);
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(i * 7 % 256);
    test::WriteBytes(File("a.bin"), bytes);
    test::WriteBytes(File("b.bin"), "old content, longer than some sources");
    EXPECT_TRUE(CopyFileChecked(File("a.bin"), File("b.bin")));
    EXPECT_EQ(test::ReadBytes(File("b.bin")), bytes);
  }
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

TEST_F(CopyChecked, NeverCopiesAFileOntoItself) {
  fs::CreateDirectories(File("sub"));
  test::WriteBytes(File("a.txt"), "dati");
  ::symlink(File("a.txt").c_str(), File("link.txt").c_str());
  const std::string spellings[] = {
      "  " + File("A.TXT") + " ",      // other case, blanks around
      File("sub/../a.txt"),             // another path to it
      File("./a.txt"),
      File("link.txt"),                 // a link to it
  };
  for (const std::string& target : spellings) {
    SCOPED_TRACE(target);
    EXPECT_FALSE(CopyFileChecked(File("a.txt"), target));
    EXPECT_EQ(test::ReadBytes(File("a.txt")), "dati");
  }
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

TEST_F(CopyChecked, MissingSourceIsNoCopyAndNoMessage) {
  EXPECT_FALSE(CopyFileChecked(File("manca.txt"), File("b.txt")));
  EXPECT_FALSE(fs::FileExists(File("b.txt")));
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

TEST_F(CopyChecked, TargetThatCannotBeWrittenIsReported) {
  test::WriteBytes(File("a.txt"), "dati");
  EXPECT_FALSE(CopyFileChecked(File("a.txt"), File("manca/b.txt")));
  EXPECT_EQ(test::ErrorBoxes(), std::vector<std::string>{"ERRORE: Nella copia sul file: " + File("manca/b.txt")});
}

TEST_F(CopyChecked, EmptyFileIsCreatedOrEmptied) {
  test::WriteBytes(File("a.txt"), "dati");
  CreateEmptyFile(File("a.txt"));
  CreateEmptyFile(File("b.txt"));
  EXPECT_EQ(fs::FileSize(File("a.txt")), 0);
  EXPECT_EQ(fs::FileSize(File("b.txt")), 0);
  CreateEmptyFile(File("manca/c.txt"));
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

TEST(OptionalInt, ZeroIsStoredAs999AndAStoredZeroGivesTheDefault) {
  EXPECT_EQ(EncodeOptionalInt(0), 999);
  EXPECT_EQ(EncodeOptionalInt(24), 24);
  EXPECT_EQ(EncodeOptionalInt(-2), -2);
  EXPECT_EQ(DecodeOptionalInt(999, 24), 0);
  EXPECT_EQ(DecodeOptionalInt(0, 24), 24);
  EXPECT_EQ(DecodeOptionalInt(-2, 24), -2);
}

}  // namespace
}  // namespace talvem
