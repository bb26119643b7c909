#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

#include "core/TgLibrer_Folders.h"
#include "exchange/TgImpVpr.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class ImpVpr : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::CreateDirectories(Src()));
    ASSERT_TRUE(fs::CreateDirectories(Dst()));
    ASSERT_TRUE(fs::CreateDirectories(Data()));
    gFolders.DataFolder = Data();
  }
  std::string Src() const { return tmp_.File("Old/ARCHIVI/"); }
  std::string Dst() const { return tmp_.File("New/Archivi/"); }
  std::string Data() const { return tmp_.File("New/"); }
  void Put(const std::string& folder, const std::string& name) { test::WriteBytes(folder + name, name); }

  TPrevVersionCopy Copy(int version) const {
    TPrevVersionCopy c;
    c.Version = version;
    c.Source = Src();
    c.Target = Dst();
    c.DataFolder = Data();
    return c;
  }
  std::vector<std::string> Run(const TPrevVersionCopy& c, std::vector<int>* steps = nullptr) {
    std::vector<std::string> log;
    TPrevVersionView view;
    view.Log = [&log](const std::string& line) { log.push_back(line); };
    view.Step = [steps](int done, int total) {
      if (steps) steps->push_back(done * 100 + total);
    };
    CopyPreviousVersionFiles(c, view);
    return log;
  }

  test::TempFolder tmp_;
};

TEST_F(ImpVpr, VersionTwoMaterialsBecomeTheTdMTable) {
  for (const char* f : {"Materiali.Dat", "Materiali.TdB", "Prova.pnl"}) Put(Src(), f);
  TPrevVersionCopy c = Copy(2);
  c.Groups[kPrevMaterials] = true;
  const auto log = Run(c);
  EXPECT_EQ(test::ReadBytes(Dst() + "Materiali.TdM"), "Materiali.Dat");
  EXPECT_EQ(fs::ListFiles(Dst()), (std::vector<std::string>{"Materiali.TdM"}));
  EXPECT_EQ(log, (std::vector<std::string>{" > > > > > > Inizio Importazione", "- Importazione Piani di Taglio",
                                           "- Tabella Materiali", "1 - Materiali",
                                           " > > > > > >   F i n e   < < < < < <"}));
}

TEST_F(ImpVpr, VersionFourCopiesBothTables) {
  for (const char* f : {"Materiali.TdM", "MATERIALI.TDB", "Materiali.Dat"}) Put(Src(), f);
  TPrevVersionCopy c = Copy(4);
  c.Groups[kPrevMaterials] = true;
  Run(c);
  EXPECT_EQ(fs::ListFiles(Dst()), (std::vector<std::string>{"Materiali.TdB", "Materiali.TdM"}));
  EXPECT_EQ(test::ReadBytes(Dst() + "Materiali.TdB"), "MATERIALI.TDB");
}

TEST_F(ImpVpr, PlansAreListedInTitleCaseAndCopiedUnderThatName) {
  for (const char* f : {"PIANO IV.pdt", "PIANO IV.pdp", "PIANO IV.DTC", "cucina.pdt", "nota.txt"}) Put(Src(), f);
  EXPECT_EQ(ListPreviousVersionPlans(Src()), (std::vector<std::string>{"Cucina", "Piano IV"}));
  EXPECT_TRUE(ListPreviousVersionPlans(tmp_.File("none/")).empty());
  TPrevVersionCopy c = Copy(4);
  c.Plans = {"Piano IV"};
  const auto log = Run(c);
  EXPECT_EQ(fs::ListFiles(Dst()), (std::vector<std::string>{"Piano IV.dtc", "Piano IV.pdp", "Piano IV.pdt"}));
  EXPECT_EQ(log[2], "1 - Piano IV");
}

TEST_F(ImpVpr, ThreePlansAndTwoGroupsRunOverFiveSteps) {
  for (const char* f : {"A.pdt", "B.pdt", "C.pdt", "x.ord", "y.LRD", "e.etc", "s.pnl"}) Put(Src(), f);
  TPrevVersionCopy c = Copy(3);
  c.Plans = {"A", "B", "C"};
  c.Groups[kPrevOrders] = true;
  c.Groups[kPrevLabels] = true;
  EXPECT_EQ(PreviousVersionSteps(c), 5);
  std::vector<int> steps;
  Run(c, &steps);
  EXPECT_EQ(steps, (std::vector<int>{105, 205, 305, 405, 505}));
  EXPECT_TRUE(fs::FileExists(Dst() + "y.LRD"));
  EXPECT_TRUE(fs::FileExists(Dst() + "e.etc"));
  EXPECT_FALSE(fs::FileExists(Dst() + "s.pnl"));
}

TEST_F(ImpVpr, OthersTakeTheSettingsFilesBesideTheArchive) {
  Put(Src(), "Costi.Poc");
  Put(tmp_.File("Old/"), "Ord.fpi");
  Put(tmp_.File("Old/"), "Tg_Sys.Dat");
  Put(tmp_.File("Old/"), "Altro.Dat");
  TPrevVersionCopy c = Copy(4);
  c.Groups[kPrevOthers] = true;
  std::vector<std::string> shown;
  TPrevVersionView view;
  view.ShowFolders = [&shown](const std::string& a, const std::string& b) { shown.push_back(a + "|" + b); };
  CopyPreviousVersionFiles(c, view);
  EXPECT_TRUE(fs::FileExists(Dst() + "Costi.Poc"));
  EXPECT_TRUE(fs::FileExists(Data() + "Ord.fpi"));
  EXPECT_TRUE(fs::FileExists(Data() + "Tg_Sys.Dat"));
  EXPECT_FALSE(fs::FileExists(Data() + "Altro.Dat"));
  EXPECT_EQ(shown, (std::vector<std::string>{tmp_.File("Old") + "|" + Data(), "|"}));
}

TEST_F(ImpVpr, TheArchiviPartGoesWithEitherSeparator) {
  EXPECT_EQ(StripArchiviFolder("C:\\VEXO\\Talvem4\\Archivi"), "C:\\VEXO\\Talvem4");
  EXPECT_EQ(StripArchiviFolder("/home/u/Talvem4/archivi/"), "/home/u/Talvem4");
  EXPECT_EQ(StripArchiviFolder("/home/u/Talvem2"), "/home/u/Talvem2");
  EXPECT_EQ(StripArchiviFolder("/home/u/MyArchivi"), "/home/u/MyArchivi");
}

TEST_F(ImpVpr, MissingFilesAreSkippedSilently) {
  TPrevVersionCopy c = Copy(4);
  c.Plans = {"Manca"};
  for (bool& g : c.Groups) g = true;
  Run(c);
  EXPECT_TRUE(fs::ListFiles(Dst()).empty());
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

// A folder that is not there, or holds nothing to import, imports nothing
// and says so through the result; no folder is made in its place.
TEST_F(ImpVpr, AMissingOrEmptyFolderImportsNothing) {
  TPrevVersionCopy c = Copy(4);
  for (bool& g : c.Groups) g = true;
  c.Source = tmp_.File("Manca/");
  TPrevVersionResult r = CopyPreviousVersionFiles(c, {});
  EXPECT_TRUE(r.SourceMissing);
  EXPECT_FALSE(fs::DirectoryExists(c.Source));
  c.Source = Src();
  r = CopyPreviousVersionFiles(c, {});
  EXPECT_FALSE(r.SourceMissing);
  EXPECT_EQ(r.Imported + r.NotImported, 0);
}

// A working file is replaced only by one the program can read as its kind,
// and is kept aside first; what was not imported is counted and named.
TEST_F(ImpVpr, AWorkingFileIsReplacedOnlyByAReadableOneAndKeptAside) {
  const std::string table = "21\r\n1\r\n2\r\n\r\n\r\n0\r\n\r\nMDF\r\n10\r\n";
  test::WriteBytes(Dst() + "Materiali.TdM", table);
  test::WriteBytes(Dst() + "Cucina.ord", table);
  test::WriteBytes(Data() + "Tg_Sys.Dat", "1\r\n");
  test::WriteBytes(Src() + "Materiali.TdM", "x");
  test::WriteBytes(Src() + "Cucina.ord", "21\r\n1\r\n2\r\n\r\n\r\n0\r\n\r\nAnta\r\n2\r\n");
  test::WriteBytes(tmp_.File("Old/Tg_Sys.Dat"), "rubbish");
  TPrevVersionCopy c = Copy(4);
  c.Groups[kPrevMaterials] = c.Groups[kPrevOrders] = c.Groups[kPrevOthers] = true;
  std::vector<std::string> log;
  TPrevVersionView view;
  view.Log = [&log](const std::string& line) { log.push_back(line); };
  const TPrevVersionResult r = CopyPreviousVersionFiles(c, view);
  EXPECT_EQ(r.Imported, 1);
  EXPECT_EQ(r.NotImported, 2);
  EXPECT_EQ(test::ReadBytes(Dst() + "Materiali.TdM"), table) << "the working table stays";
  EXPECT_EQ(test::ReadBytes(Data() + "Tg_Sys.Dat"), "1\r\n");
  std::string all;
  for (const std::string& line : log) all += line + "\n";
  EXPECT_NE(all.find("File non leggibile, non importato: " + Src() + "Materiali.TdM"), std::string::npos) << all;
  EXPECT_NE(all.find("File non leggibile, non importato: " + tmp_.File("Old/Tg_Sys.Dat")), std::string::npos) << all;
  // The order replaced is in the folder the log names.
  EXPECT_NE(test::ReadBytes(Dst() + "Cucina.ord").find("Anta"), std::string::npos);
  std::vector<std::string> folders;
  for (const auto& entry : std::filesystem::directory_iterator(Dst())) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && name.rfind("Sostituiti ", 0) == 0) folders.push_back(name);
  }
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(test::ReadBytes(Dst() + folders[0] + "/Cucina.ord"), table);
  EXPECT_NE(all.find("I file sostituiti sono conservati in: " + Dst() + folders[0]), std::string::npos) << all;
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

// A copy that fails is counted and named (the error box names the file too).
TEST_F(ImpVpr, AFailedCopyIsCountedAndNamed) {
  Put(Src(), "Prova.pnl");
  ASSERT_TRUE(fs::CreateDirectories(Dst() + "Prova.pnl"));
  TPrevVersionCopy c = Copy(4);
  c.Groups[kPrevStock] = true;
  const auto log = Run(c);
  EXPECT_NE(std::find(log.begin(), log.end(), "Copia non riuscita: " + Src() + "Prova.pnl"), log.end());
  EXPECT_EQ(CopyPreviousVersionFiles(c, {}).NotImported, 1);
}

// A file whose name holds a backslash could not be found again once joined
// to its folder: it is neither listed nor counted as copied, so that every
// plan listed is one that the copy brings over.
TEST_F(ImpVpr, NamesWithABackslashAreLeftOutOfTheListAndTheCopy) {
  for (const char* f : {"Casa\\Nuova.pdt", "Cucina.pdt", "Casa\\Nuova.pnl", "Prova.pnl"}) Put(Src(), f);
  const std::vector<std::string> plans = ListPreviousVersionPlans(Src());
  EXPECT_EQ(plans, (std::vector<std::string>{"Cucina"}));
  EXPECT_EQ(FilesWithExtensions(Src(), {"pnl"}), (std::vector<std::string>{"Prova.pnl"}));
  TPrevVersionCopy c = Copy(4);
  c.Plans = plans;
  c.Groups[kPrevStock] = true;
  const auto log = Run(c);
  EXPECT_EQ(fs::ListFiles(Dst()), (std::vector<std::string>{"Cucina.pdt", "Prova.pnl"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "1 - Prova"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "2 - Casa\\Nuova"), 0);
}

}  // namespace
}  // namespace talvem
