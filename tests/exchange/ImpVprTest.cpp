#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "core/TgTabMat.h"
#include "core/TgDatPwo_Users.h"
#include "exchange/TgImpTxt.h"
#include "exchange/TgImpVpr.h"
#include "optimisation/TgSoluz.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "printing/TgModPdp.h"
#include "printing/TgStEtic.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatPwo.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// A users file of the 503 lines, every slot empty and active, access
// control as given; the administrator's line empty (the default password).
std::string UsersFile(bool accessControl, const std::string& user = "", const std::string& rights = "") {
  std::vector<std::string> lines(503);
  for (int k = 1; k <= 100; ++k) lines[static_cast<std::size_t>(5 * k - 1)] = "Si Bool";
  if (!user.empty()) {
    lines[0] = rights;
    lines[2] = user;
  }
  lines[501] = accessControl ? "Si Bool" : "No Bool";
  lines[502] = "0";
  for (std::string& l : lines) l = ScrambleText(l);
  return test::CrLf(lines);
}

// A solution file as the program writes it, of the solution held (none).
std::string Solutions() {
  test::TempFolder tmp;
  const std::string path = tmp.File("S.pdt");
  EXPECT_TRUE(WriteSolutions(path));
  return test::ReadBytes(path);
}

// A file of the name as the program writes it, readable as its kind: grid
// files and other texts hold a grid of one row with the name in it.
std::string Readable(const std::string& name) {
  const std::string ext = UpperText(GetExtNoDot(name));
  if (UpperText(name) == "QELPKEY.DAT") return UsersFile(false);
  if (ext == "PDT" || ext == "LDT") return Solutions();
  if (ext == "ETC" || ext == "ETL") return test::CrLf(LabelLayoutLines(TLabelLayout{}));
  if (ext == "MSR" || ext == "MSL") return test::CrLf(DocTemplateLines());
  if (ext == "FPI" || ext == "FPL") return test::CrLf(ImportParamsLines(DefaultImportParams(false)));
  if (ext == "POC" || UpperText(name) == "TG_SYS.DAT") return test::CrLf(WriteSystemParamsLines());
  return "21\r\n1\r\n2\r\n\r\n\r\n0\r\n\r\n" + name + "\r\n1\r\n";
}

class ImpVpr : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::CreateDirectories(Src()));
    ASSERT_TRUE(fs::CreateDirectories(Dst()));
    ASSERT_TRUE(fs::CreateDirectories(Data()));
    gFolders.DataFolder = Data();
    gFolders.SysFolder = Data() + "Sys/";
    gFolders.ArchiveFolder = Dst();
    // As the program's start sets them.
    gPrevVersionReaders.LabelLayout = &IsReadableLabelLayoutFile;
    gPrevVersionReaders.DocTemplate = &IsReadableDocTemplateFile;
  }
  void TearDown() override { gPrevVersionReaders = {}; }
  std::string Src() const { return tmp_.File("Old/ARCHIVI/"); }
  std::string Dst() const { return tmp_.File("New/Archivi/"); }
  std::string Data() const { return tmp_.File("New/"); }
  void Put(const std::string& folder, const std::string& name) { test::WriteBytes(folder + name, Readable(name)); }
  // Access control on, and MARIO at work with the right of the parameters
  // alone.
  static void LogInMarioWithTheParametersRight() {
    gDatPwo.LowHashLimits = true;
    gAccess.AccessStartPolicy = true;
    TAccessUser& mario = gDatPwo.Users[0];
    mario.UserName = "MARIO";
    mario.Rights = "LLBB";
    mario.Password = *MakeStoredPassword("X");
    gAccess.CurrentUserName = "MARIO";
  }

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
  EXPECT_EQ(test::ReadBytes(Dst() + "Materiali.TdM"), Readable("Materiali.Dat"));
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
  EXPECT_EQ(test::ReadBytes(Dst() + "Materiali.TdB"), Readable("MATERIALI.TDB"));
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

// The folder that keeps the replaced files is made new and reached through
// what was made: swapped for a link to another user's folder as soon as it is
// made, it still takes every copy, and nothing lands where the link leads.
TEST_F(ImpVpr, TheFolderOfTheReplacedFilesSwappedForALinkTakesNothingOutside) {
  const test::TempFolder outside;
  test::WriteBytes(outside.File("A.pnl"), "dell'utente");
  const std::vector<std::string> names = {"A.pnl", "B.pnl", "C.pnl"};
  for (const std::string& name : names) {
    Put(Src(), name);
    test::WriteBytes(Dst() + name, "vecchio " + name);
  }
  TPrevVersionCopy c = Copy(4);
  c.Groups[kPrevStock] = true;
  const std::string kept = "I file sostituiti sono conservati in: ";
  std::string aside;
  TPrevVersionView view;
  view.Log = [&](const std::string& line) {
    if (line.rfind(kept, 0) != 0) return;
    aside = line.substr(kept.size());
    while (!aside.empty() && (aside.back() == '/' || aside.back() == '\\')) aside.pop_back();
    ASSERT_EQ(::rename(aside.c_str(), (Dst() + "spostata").c_str()), 0);
    ASSERT_EQ(::symlink(outside.Path().c_str(), aside.c_str()), 0);
  };
  const TPrevVersionResult r = CopyPreviousVersionFiles(c, view);
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(r.Imported, 3);
  EXPECT_EQ(fs::ListFiles(outside.Path()), std::vector<std::string>{"A.pnl"});
  EXPECT_EQ(test::ReadBytes(outside.File("A.pnl")), "dell'utente");
  for (const std::string& name : names) {
    EXPECT_EQ(test::ReadBytes(Dst() + "spostata/" + name), "vecchio " + name) << name;
    EXPECT_EQ(test::ReadBytes(Dst() + name), Readable(name)) << name;
  }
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

// Each kind is read with the program's own reader before it is copied: a file
// it cannot read is named and left out, whether a working copy is there (it
// stays byte for byte) or not (none is made); a readable one is copied, the
// document templates with the other files.
TEST_F(ImpVpr, EachKindIsReadByItsReaderBeforeItIsCopied) {
  const std::string root = tmp_.File("Old/");
  const struct {
    std::string folder, target, name, damaged;
  } kinds[] = {
      {Src(), Dst(), "Articoli.etc", "x"},
      {Src(), Dst(), "Mod_Offerta.MsR", "x"},
      {Src(), Dst(), "Mod_Barre.MsL", "File etichette per Ruv win\r\n"},
      {Src(), Dst(), "Costi.Poc", "x"},
      {Src(), Dst(), "TpFigura.tab", std::string("A\0B", 3)},
      {Src(), Dst(), "RigheInd.Dat", ""},
      {Src(), Dst(), "Prova.pnl", "21\r\n5\r\n"},
      {Src(), Dst(), "Prova.dtc", "Cucina\r\nMario\r\nieri\r\n"},
      {Src(), Dst(), "QelPkey.dat", UsersFile(false).substr(0, 1000)},
      {root, Data(), "Ord.fpi", "4\r\nx\r\n"},
      {root, Data(), "Tg_Sys.Dat", "x"},
  };
  TPrevVersionCopy c = Copy(4);
  c.Groups[kPrevStock] = c.Groups[kPrevOrders] = c.Groups[kPrevLabels] = c.Groups[kPrevOthers] = true;
  for (const auto& k : kinds) test::WriteBytes(k.folder + k.name, k.damaged);
  std::vector<std::string> log;
  TPrevVersionView view;
  view.Log = [&log](const std::string& line) { log.push_back(line); };

  // Into folders that have no working copy yet.
  TPrevVersionResult r = CopyPreviousVersionFiles(c, view);
  EXPECT_EQ(r.Imported, 0);
  EXPECT_EQ(r.NotImported, static_cast<int>(std::size(kinds)));
  for (const auto& k : kinds) {
    EXPECT_FALSE(fs::FileExists(k.target + k.name)) << k.name;
    EXPECT_NE(std::find(log.begin(), log.end(), "File non leggibile, non importato: " + k.folder + k.name), log.end())
        << k.name;
  }
  // Over working copies: each stays as it was.
  for (const auto& k : kinds) test::WriteBytes(k.target + k.name, Readable(k.name));
  r = CopyPreviousVersionFiles(c, {});
  EXPECT_EQ(r.Imported, 0);
  for (const auto& k : kinds) EXPECT_EQ(test::ReadBytes(k.target + k.name), Readable(k.name)) << k.name;
  // Readable files are copied, each counted.
  for (const auto& k : kinds) {
    fs::DeleteFile(k.target + k.name);
    test::WriteBytes(k.folder + k.name, Readable(k.name));
  }
  test::WriteBytes(Src() + "TpFigura.tab", "x");  // a one-value table
  r = CopyPreviousVersionFiles(c, {});
  EXPECT_EQ(r.Imported, static_cast<int>(std::size(kinds)));
  EXPECT_EQ(r.NotImported, 0);
  for (const auto& k : kinds) EXPECT_TRUE(fs::FileExists(k.target + k.name)) << k.name;
  EXPECT_EQ(test::ReadBytes(Dst() + "TpFigura.tab"), "x");
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

// A plan comes with all its files or not at all: a damaged solution (text,
// but no plan) beside a good order grid and a damaged stock grid leaves the
// working plan byte for byte and opening; a plan that reads whole replaces
// it, and a working grid the old plan lacks goes aside with the rest rather
// than stay beside a solution it was not made for.
TEST_F(ImpVpr, APlanComesWholeOrNotAtAll) {
  const std::string solution = Solutions();
  const std::string working[] = {solution, Readable("Vecchio.pdp"), Readable("Vecchio.pdo")};
  const char* const exts[] = {"pdt", "pdp", "pdo"};
  for (int i = 0; i < 3; ++i) test::WriteBytes(Dst() + "Vecchio." + exts[i], working[i]);
  test::WriteBytes(Src() + "Vecchio.pdt", "piano danneggiato\r\n");
  test::WriteBytes(Src() + "Vecchio.pdp", "21\r\n5\r\n");
  test::WriteBytes(Src() + "Vecchio.pdo", "21\r\n1\r\n2\r\n\r\n\r\n0\r\n\r\nNuovo\r\n1\r\n");
  TPrevVersionCopy c = Copy(4);
  c.Plans = {"Vecchio"};
  std::vector<std::string> log;
  TPrevVersionView view;
  view.Log = [&log](const std::string& line) { log.push_back(line); };
  TPrevVersionResult r = CopyPreviousVersionFiles(c, view);
  EXPECT_EQ(r.Imported, 0);
  EXPECT_EQ(r.NotImported, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(test::ReadBytes(Dst() + "Vecchio." + exts[i]), working[i]) << exts[i];
  EXPECT_EQ(fs::ListFiles(Dst()).size(), 3u) << "nothing left beside the plan";
  for (const std::string& line : {"File non leggibile, non importato: " + Src() + "Vecchio.pdt",
                                  "File non leggibile, non importato: " + Src() + "Vecchio.pdp",
                                  std::string("Piano di taglio non importato: Vecchio")})
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
  EXPECT_TRUE(ReadSolutions(Dst() + "Vecchio.pdt"));
  // An order-data file that does not read keeps the plan out too.
  test::WriteBytes(Src() + "Vecchio.pdt", solution);
  fs::DeleteFile(Src() + "Vecchio.pdp");
  test::WriteBytes(Src() + "Vecchio.dtc", "Cucina\r\nMario\r\nieri\r\n");
  r = CopyPreviousVersionFiles(c, {});
  EXPECT_EQ(r.NotImported, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(test::ReadBytes(Dst() + "Vecchio." + exts[i]), working[i]) << exts[i];

  // Whole: the solution and the order come, the working stock grid goes aside.
  fs::DeleteFile(Src() + "Vecchio.dtc");
  r = CopyPreviousVersionFiles(c, {});
  EXPECT_EQ(r.Imported, 2);
  EXPECT_EQ(r.NotImported, 0);
  EXPECT_EQ(test::ReadBytes(Dst() + "Vecchio.pdo"), test::ReadBytes(Src() + "Vecchio.pdo"));
  EXPECT_FALSE(fs::FileExists(Dst() + "Vecchio.pdp"));
  std::vector<std::string> aside;
  for (const auto& entry : std::filesystem::directory_iterator(Dst()))
    if (entry.is_directory()) aside.push_back(entry.path().filename().string());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(test::ReadBytes(Dst() + aside[0] + "/Vecchio.pdp"), working[1]);
  EXPECT_EQ(test::ReadBytes(Dst() + aside[0] + "/Vecchio.pdo"), working[2]);
  EXPECT_TRUE(ReadSolutions(Dst() + "Vecchio.pdt"));
  for (const std::string& name : fs::ListFiles(Dst())) EXPECT_EQ(name.find(".~"), std::string::npos) << name;
}

// What the import replaces asks the right that protects it, each right
// once: with access control on, a worker to whom the materials table and the
// prices are locked brings plans and parameters but neither the table nor
// another installation's users file (its own administrator's line empty, the
// worker with every right) nor its access log; each is named and counted.
// A worker with every right brings the table, still no access-control file;
// with access control off they come too.
TEST_F(ImpVpr, EachFileAsksTheRightThatProtectsIt) {
  gFolders.ArchiveFolder = Dst();
  gDatPwo.LowHashLimits = true;
  gAccess.AccessStartPolicy = true;
  for (int k : {0, 1}) {
    TAccessUser& user = gDatPwo.Users[static_cast<std::size_t>(k)];
    user.UserName = k == 0 ? "MARIO" : "ANNA";
    user.Rights = k == 0 ? "LLBB" : "LLLL";
    user.Password = *MakeStoredPassword("X");
  }
  ASSERT_TRUE(SaveAccessUsers());
  const std::string users = test::ReadBytes(Dst() + "QelPkey.dat");
  const std::string table = Readable("Materiali.TdM");
  test::WriteBytes(Dst() + "Materiali.TdM", table);
  test::WriteBytes(Dst() + "QelLog.dat", "15/01/2026 10:30:00 - Inizio: MARIO\r\n");
  test::WriteBytes(Src() + "QelPkey.dat", UsersFile(true, "MARIO", "LLLL"));
  test::WriteBytes(Src() + "QelLog.dat", "01/01/2020 08:00:00 - Inizio: MARIO\r\n");
  test::WriteBytes(Src() + "Materiali.TdM", "21\r\n1\r\n2\r\n\r\n\r\n0\r\n\r\nALTRO\r\n1\r\n");
  Put(Src(), "Costi.Poc");
  Put(Src(), "Cucina.pdt");
  TPrevVersionCopy c = Copy(4);
  c.Plans = {"Cucina"};
  for (bool& g : c.Groups) g = true;

  gAccess.CurrentUserName = "MARIO";
  std::vector<std::string> log;
  TPrevVersionView view;
  view.Log = [&log](const std::string& line) { log.push_back(line); };
  TPrevVersionResult r = CopyPreviousVersionFiles(c, view);
  EXPECT_EQ(test::ReadBytes(Dst() + "QelPkey.dat"), users);
  EXPECT_EQ(test::ReadBytes(Dst() + "Materiali.TdM"), table);
  EXPECT_EQ(test::ReadBytes(Dst() + "QelLog.dat"), "15/01/2026 10:30:00 - Inizio: MARIO\r\n");
  EXPECT_TRUE(fs::FileExists(Dst() + "Costi.Poc"));
  EXPECT_TRUE(fs::FileExists(Dst() + "Cucina.pdt"));
  EXPECT_EQ(r.Imported, 2);
  EXPECT_EQ(r.NotImported, 3);
  for (const std::string& line : {"Controllo accessi attivo, non importato: " + Src() + "QelPkey.dat",
                                  "Controllo accessi attivo, non importato: " + Src() + "QelLog.dat",
                                  "Utente non autorizzato, non importato: " + Src() + "Materiali.TdM"})
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
  EXPECT_TRUE(ui::Scripted().shown.empty()) << "refused in the log, without a box each";

  gAccess.CurrentUserName = "ANNA";
  r = CopyPreviousVersionFiles(c, {});
  EXPECT_EQ(r.NotImported, 2);
  EXPECT_EQ(test::ReadBytes(Dst() + "QelPkey.dat"), users);
  EXPECT_NE(test::ReadBytes(Dst() + "Materiali.TdM"), table);

  gAccess.AccessStartPolicy = false;
  r = CopyPreviousVersionFiles(c, {});
  EXPECT_EQ(r.NotImported, 0);
  EXPECT_EQ(test::ReadBytes(Dst() + "QelPkey.dat"), UsersFile(true, "MARIO", "LLLL"));
}

// A source is judged by what it is, not only by the name its copy gets: a
// "Utenti.tab" or an "Accessi.txt" that is a link to the live users file or
// access log, or another name of it, is refused as they are (with access
// control on, to MARIO, who holds the parameters' right alone), in the log,
// and nothing of it is copied. With access control off an earlier
// installation's users file comes, but never through a link or another name.
TEST_F(ImpVpr, ASourceThatIsTheUsersFileOrTheLogUnderAnotherNameIsJudgedAsThem) {
  const std::string users = Dst() + "QelPkey.dat";
  const std::string accessLog = Dst() + "QelLog.dat";
  test::WriteBytes(users, UsersFile(true, "MARIO", "BLBB"));
  test::WriteBytes(accessLog, "15/01/2026 10:30:00 - Inizio: MARIO\r\n");
  // The archive's table comes from the archive, the text from the folder above.
  const struct {
    std::string source, target, live;
  } files[] = {{Src() + "Utenti.tab", Dst() + "Utenti.tab", users},
               {tmp_.File("Old/Accessi.txt"), Data() + "Accessi.txt", accessLog}};
  const struct {
    const char* what;
    bool hard;
    bool accessControl;
  } cases[] = {{"symbolic links, access control on", false, true},
               {"hard links, access control on", true, true},
               {"symbolic links, access control off", false, false},
               {"hard links, access control off", true, false}};
  LogInMarioWithTheParametersRight();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gAccess.AccessStartPolicy = c.accessControl;
    for (const auto& f : files)
      ASSERT_EQ(c.hard ? ::link(f.live.c_str(), f.source.c_str()) : ::symlink(f.live.c_str(), f.source.c_str()), 0);
    ui::Scripted().Clear();
    TPrevVersionCopy copy = Copy(4);
    copy.Groups[kPrevOthers] = true;
    copy.ParametersRightAsked = true;
    std::vector<std::string> log;
    TPrevVersionView view;
    view.Log = [&log](const std::string& line) { log.push_back(line); };
    const TPrevVersionResult r = CopyPreviousVersionFiles(copy, view);
    EXPECT_EQ(r.Imported, 0);
    EXPECT_EQ(r.NotImported, 2);
    const std::string why =
        c.accessControl ? "Controllo accessi attivo, non importato: " : "File non leggibile, non importato: ";
    for (const auto& f : files) {
      EXPECT_FALSE(fs::NameTaken(f.target)) << f.target;
      EXPECT_NE(std::find(log.begin(), log.end(), why + f.source), log.end()) << f.source;
      ::unlink(f.source.c_str());
    }
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), std::vector<std::string>{}) << "refused in the log";
  }
  EXPECT_EQ(test::ReadBytes(users), UsersFile(true, "MARIO", "BLBB"));
  EXPECT_EQ(test::ReadBytes(accessLog), "15/01/2026 10:30:00 - Inizio: MARIO\r\n");
}

// An old folder may hold another installation's settings and the files of
// its unattended route. With access control on, the settings (the work
// folders file, the session file with the access setting, the language, the
// system parameters) come only with the administrator's login, asked once;
// the unattended route's files never, whatever the target: here the program
// folder itself, where the next start would read them.
TEST_F(ImpVpr, SettingsAskTheAdministratorAndTheUnattendedFilesNeverCome) {
  LogInMarioWithTheParametersRight();
  const std::string root = tmp_.File("Old/");
  for (const char* name : {"DirLavoro.DAT", "TgUltima.dat", "Lingua.dat", "AutoImport.dat", "ParamAuto.dat"})
    test::WriteBytes(Src() + name, "0\r\n");
  test::WriteBytes(root + "StopAuto.txt", "stop\r\n");
  Put(root, "Tg_Sys.Dat");
  Put(Src(), "Costi.Poc");
  test::WriteBytes(Data() + "TgUltima.dat", "mine\r\n");
  TPrevVersionCopy c = Copy(4);
  c.Target = Data();
  c.Groups[kPrevOthers] = true;

  int asked = 0;
  std::string password = "SBAGLIATA";
  SetAskLoginDialog([&](std::string& name, std::string& typed) {
    ++asked;
    name = "AMMINISTRATORE";
    typed = password;
    return true;
  });
  std::vector<std::string> log;
  TPrevVersionView view;
  view.Log = [&log](const std::string& line) { log.push_back(line); };
  TPrevVersionResult r = CopyPreviousVersionFiles(c, view);
  EXPECT_EQ(asked, 1) << "the administrator asked once for all the settings";
  EXPECT_EQ(r.Imported, 1) << "the parameter set, with the parameters right";
  EXPECT_EQ(r.NotImported, 7);
  EXPECT_TRUE(fs::FileExists(Data() + "Costi.Poc"));
  EXPECT_EQ(test::ReadBytes(Data() + "TgUltima.dat"), "mine\r\n");
  for (const char* name : {"DirLavoro.DAT", "Lingua.dat", "Tg_Sys.Dat", "AutoImport.dat", "ParamAuto.dat",
                           "StopAuto.txt"})
    EXPECT_FALSE(fs::FileExists(Data() + name)) << name;
  for (const std::string& line :
       {"Utente non autorizzato, non importato: " + Src() + "DirLavoro.DAT",
        "Utente non autorizzato, non importato: " + Src() + "TgUltima.dat",
        "Utente non autorizzato, non importato: " + Src() + "Lingua.dat",
        "Utente non autorizzato, non importato: " + root + "Tg_Sys.Dat",
        "File del programma, non importato: " + Src() + "AutoImport.dat",
        "File del programma, non importato: " + Src() + "ParamAuto.dat",
        "File del programma, non importato: " + root + "StopAuto.txt"})
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;

  // With the administrator's password the settings come; the route's files
  // still do not.
  password = "TORV PEL";
  asked = 0;
  r = CopyPreviousVersionFiles(c, {});
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(r.NotImported, 3);
  EXPECT_EQ(test::ReadBytes(Data() + "TgUltima.dat"), "0\r\n");
  EXPECT_TRUE(fs::FileExists(Data() + "DirLavoro.DAT"));
  EXPECT_TRUE(fs::FileExists(Data() + "Tg_Sys.Dat"));

  // Without access control nobody is asked, and the route's files stay out.
  gAccess.AccessStartPolicy = false;
  asked = 0;
  r = CopyPreviousVersionFiles(c, {});
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(r.NotImported, 3);
  for (const char* name : {"AutoImport.dat", "ParamAuto.dat", "StopAuto.txt"})
    EXPECT_FALSE(fs::FileExists(Data() + name)) << name;
  SetAskLoginDialog(nullptr);
}

// Any file into the settings folder needs the administrator, whatever its
// kind and however the target names that folder: a worker with the
// parameters right whose administrator's login is cancelled brings a
// parameter set into the archive, not into the settings folder.
TEST_F(ImpVpr, AnyFileIntoTheSettingsFolderNeedsTheAdministratorHoweverTheFolderIsWritten) {
  LogInMarioWithTheParametersRight();
  ASSERT_TRUE(fs::CreateDirectories(gFolders.SysFolder));
  ASSERT_EQ(::symlink(tmp_.File("New/Sys").c_str(), tmp_.File("New/Impostazioni").c_str()), 0);
  Put(Src(), "Old.poc");
  int asked = 0;
  SetAskLoginDialog([&asked](std::string&, std::string&) {
    ++asked;
    return false;
  });
  for (const std::string& target : {tmp_.File("New/Sys"), tmp_.File("New/Archivi/../Sys/"),
                                    tmp_.File("New\\Sys\\"), tmp_.File("New/sYS"), tmp_.File("New/Impostazioni")}) {
    TPrevVersionCopy c = Copy(4);
    c.Target = target;
    c.Groups[kPrevOthers] = true;
    asked = 0;
    const std::vector<std::string> log = Run(c);
    EXPECT_EQ(asked, 1) << target;
    EXPECT_EQ(fs::ListFiles(gFolders.SysFolder), std::vector<std::string>{}) << target;
    const std::string refused = "Utente non autorizzato, non importato: " + Src() + "Old.poc";
    EXPECT_NE(std::find(log.begin(), log.end(), refused), log.end()) << target;
  }
  TPrevVersionCopy c = Copy(4);
  c.Groups[kPrevOthers] = true;
  asked = 0;
  Run(c);
  EXPECT_EQ(asked, 0) << "the archive asks the parameters right alone";
  EXPECT_TRUE(fs::FileExists(Dst() + "Old.poc"));
  SetAskLoginDialog(nullptr);
}

// The copy is staged in a temporary the platform makes new beside its
// target, under no name of the import's own: links left under the name the
// staging copy once had ("<name>.~importa"), to the users file or to a file
// outside, take nothing; a link at the target's own name, or a second name
// of a file outside, is refused, and the file it points at keeps its bytes,
// none of them kept aside among the files the import replaced.
TEST_F(ImpVpr, NoLinkLeftBesideATargetOrAtItLeadsTheCopyOntoTheFileItPointsAt) {
  test::TempFolder outside;
  const std::string users = Dst() + "QelPkey.dat";
  const std::string ordinary = outside.File("Tesi.doc");
  const std::string diary = outside.File("Diario.txt");
  test::WriteBytes(users, "users");
  test::WriteBytes(ordinary, "tesi");
  test::WriteBytes(diary, "diario");
  ASSERT_EQ(::link(diary.c_str(), (Dst() + "Quarti.Poc").c_str()), 0);
  ASSERT_EQ(::symlink(users.c_str(), (Dst() + "Costi.Poc.~importa").c_str()), 0);
  ASSERT_EQ(::symlink(ordinary.c_str(), (Dst() + "Altri.Poc.~importa").c_str()), 0);
  ASSERT_EQ(::symlink(ordinary.c_str(), (Dst() + "Terzi.Poc").c_str()), 0);
  for (const char* name : {"Costi.Poc", "Altri.Poc", "Terzi.Poc", "Quarti.Poc"}) Put(Src(), name);
  TPrevVersionCopy c = Copy(4);
  c.Groups[kPrevOthers] = true;
  const std::vector<std::string> log = Run(c);
  EXPECT_EQ(test::ReadBytes(users), "users");
  EXPECT_EQ(test::ReadBytes(ordinary), "tesi");
  EXPECT_EQ(test::ReadBytes(diary), "diario");
  for (const char* name : {"Costi.Poc", "Altri.Poc"}) EXPECT_EQ(test::ReadBytes(Dst() + name), Readable(name)) << name;
  for (const char* name : {"Terzi.Poc", "Quarti.Poc"}) {
    const std::string refused = "Copia non riuscita: " + Src() + name;
    EXPECT_NE(std::find(log.begin(), log.end(), refused), log.end()) << name;
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Dst()))
    if (entry.is_regular_file() && entry.path().filename() != "Quarti.Poc")
      EXPECT_EQ(test::ReadBytes(entry.path().string()).find("diario"), std::string::npos) << entry.path();
  struct stat st;
  ASSERT_EQ(::lstat((Dst() + "Terzi.Poc").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// The parameters go to the file the program reads them from and, with the
// materials table, are read again at once: a parameters save afterwards
// writes the imported values.
TEST_F(ImpVpr, ImportedParametersAndTableAreInForceAtOnce) {
  gGlobal.PanelMode = true;
  gGlobal.LinearMode = false;
  ASSERT_TRUE(fs::CreateDirectories(gFolders.SysFolder));
  gSysParams.Coverage = 94;
  ASSERT_TRUE(WriteSystemParams(tmp_.File("Old/Tg_Sys.Dat")));
  gSysParams.Coverage = 95;
  ASSERT_TRUE(WriteSystemParams(GetSystemParamsPath(true)));
  test::WriteBytes(Dst() + "Materiali.TdM", "21\r\n1\r\n2\r\n\r\n\r\n0\r\n\r\n\r\nLAMINATO\r\n");
  test::WriteBytes(Src() + "Materiali.TdM", "21\r\n1\r\n2\r\n\r\n\r\n0\r\n\r\n\r\nMDF\r\n");
  LoadMaterialsTable({});
  ASSERT_EQ(gTabMat.StringGrid1.Cell(1, 1), "LAMINATO");

  TPrevVersionCopy c = Copy(4);
  c.SystemParamsFile = PreviousVersionParamsTarget();
  EXPECT_EQ(c.SystemParamsFile, GetSystemParamsPath(true)) << "the working file in the settings folder";
  c.Groups[kPrevMaterials] = c.Groups[kPrevOthers] = true;
  const TPrevVersionResult r = CopyPreviousVersionFiles(c, {});
  EXPECT_EQ(r.Imported, 2);
  EXPECT_TRUE(ReadImportedSettingsAgain(r));
  EXPECT_EQ(gSysParams.Coverage, 94);
  EXPECT_EQ(gTabMat.StringGrid1.Cell(1, 1), "MDF");

  ASSERT_TRUE(WriteSystemParams(GetSystemParamsPath(true)));
  ReadSystemParams(GetSystemParamsPath(false));
  EXPECT_EQ(gSysParams.Coverage, 94) << "a later save keeps the imported value";
  EXPECT_FALSE(fs::FileExists(Data() + "Tg_Sys.Dat")) << "no second copy that nobody reads";

  // In bar mode the panel-mode parameters are not the ones in force.
  gGlobal.PanelMode = false;
  gGlobal.LinearMode = true;
  gSysParams.Coverage = 90;
  EXPECT_FALSE(ReadImportedSettingsAgain(r));
  EXPECT_EQ(gSysParams.Coverage, 90);
}

}  // namespace
}  // namespace talvem
