#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgSceltaFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "support/ProgramFolders.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// A program folder with or without its "Dati" folder, the archive inside.
class OwnFiles : public ::testing::Test {
 protected:
  void LayOut(bool withDati) {
    test::LayOutProgramFolder(tmp_.Path(), withDati);
    fs::CreateDirectories(gFolders.SysFolder);
    fs::CreateDirectories(gFolders.DataFolder + "Archivi/Export");
    gFolders.ArchiveFolder = ".Archivi";
  }
  std::vector<std::string> Errors() const { return ui::Scripted().Texts(ui::Shown::kMessage); }

  test::TempFolder tmp_;
};

struct OwnCase {
  std::string Name;  // in the archive folder, unless it holds a separator
  TOwnFileKind Kind;
};

TEST_F(OwnFiles, TheProgramsFilesAreKnownByNameInAnyCaseAndFolderAndOrdinaryNamesAreNot) {
  using K = TOwnFileKind;
  const std::vector<OwnCase> cases = {
      {"QelPkey.dat", K::kUsers},
      {"QELPKEY.DAT", K::kUsers},
      {"qellog.dat", K::kAccessLog},
      {"DirLavoro.DAT", K::kSettings},
      {"dirlavoro.dat", K::kSettings},
      {"TgUltima.dat", K::kSettings},
      {"Lingua.dat", K::kSettings},
      {"Tg_Sys.Dat", K::kSettings},
      {"Tg_SysL.dat", K::kSettings},
      {"RigheInd.dat", K::kParameters},
      {"Laminati.poc", K::kParameters},
      {"Profili.POL", K::kParameters},
      {"Materiali.TdM", K::kMaterials},
      {"Listino.tdb", K::kMaterials},
      {"Materiali.Dat", K::kMaterials},
      {"Materiali.Sm3", K::kMaterials},
      {"Materiali.Sb0", K::kMaterials},
      {"Costi.~03", K::kMaterials},
      {"MDF 18.~04", K::kMaterials},
      {"AutoImport.dat", K::kRunControl},
      {"ParamAuto.dat", K::kRunControl},
      {"StopAuto.txt", K::kRunControl},
      {"Talvem.lck", K::kRunControl},
      {"ErrorNumGlobal.tmp", K::kRunControl},
      // Either separator, any folder: the name decides.
      {"/tmp/somewhere/QelPkey.dat", K::kUsers},
      {"..\\Sys\\TgUltima.dat", K::kSettings},
      {"C:\\Talvem\\Archivi\\Materiali.TdM", K::kMaterials},
      // Ordinary exports and documents.
      {"Pezzi Prodotti.txt", K::kNone},
      {"Tagli.csv", K::kNone},
      {"PT.pdf", K::kNone},
      {"Piano 1.dxf", K::kNone},
      {"Ordine.dat", K::kNone},
      {"Utenti.txt", K::kNone},
      {"QelPkey.dat.txt", K::kNone},
      {"QelPkey", K::kNone},
      {"Materiali.txt", K::kNone},
      {"Materiali.Sm12", K::kNone},
      {"Titoli_St.tab", K::kNone},
      {"Cucina.pdt", K::kNone},
      {"Ante.etc", K::kNone},
      {"Import.fpi", K::kNone},
      {"", K::kNone},
  };
  for (bool withDati : {false, true}) {
    LayOut(withDati);
    for (const OwnCase& c : cases) {
      const bool bare = c.Name.find_first_of("/\\") == std::string::npos;
      const std::string path = bare ? GetArchiveFilePath(c.Name) : c.Name;
      EXPECT_EQ(ProgramOwnFileKind(path), c.Kind) << path << (withDati ? " with Dati" : " without Dati");
    }
  }
}

// "Dati/Sys" holds only settings, whatever their names; without a "Dati"
// folder the settings lie among anybody's files, and only their names count.
TEST_F(OwnFiles, EveryFileOfTheSettingsFolderIsTheProgramsWhenThatFolderIsItsOwn) {
  LayOut(true);
  EXPECT_EQ(ProgramOwnFileKind(gFolders.SysFolder + "Pezzi.txt"), TOwnFileKind::kSettings);
  EXPECT_EQ(ProgramOwnFileKind(tmp_.Path() + "Dati\\Sys\\Pezzi.txt"), TOwnFileKind::kSettings);
  EXPECT_EQ(ProgramOwnFileKind(tmp_.Path() + "Dati/Sys/../Pezzi.txt"), TOwnFileKind::kNone);
  EXPECT_EQ(ProgramOwnFileKind(gFolders.DataFolder + "Pezzi.txt"), TOwnFileKind::kNone);
  LayOut(false);
  EXPECT_EQ(ProgramOwnFileKind(gFolders.SysFolder + "Pezzi.txt"), TOwnFileKind::kNone);
  EXPECT_EQ(ProgramOwnFileKind(gFolders.SysFolder + "Tg_Sys.dat"), TOwnFileKind::kSettings);
}

TEST_F(OwnFiles, TheGuardRefusesAProgramsFileByNameAndLeavesItAsItWas) {
  LayOut(false);
  const std::string users = GetArchiveFilePath("QelPkey.dat");
  const std::string table = GetArchiveFilePath("materiali.tdm");
  test::WriteBytes(users, "users");
  test::WriteBytes(table, "table");
  EXPECT_TRUE(RefusedAsProgramFile(users));
  EXPECT_FALSE(MayWriteChosenFile(table, true));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"ERRORE: File riservato al programma, non scritto: " + users,
                                                "ERRORE: File riservato al programma, non scritto: " + table}));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion), std::vector<std::string>{}) << "refused, not asked";
  EXPECT_EQ(test::ReadBytes(users), "users");
  EXPECT_EQ(test::ReadBytes(table), "table");
}

// The window that owns a kind saves it: the parameters window a parameter
// set, the materials window a table, the cost window its configurations.
// Its extension never opens the program's named files.
TEST_F(OwnFiles, TheWindowOwningAnExtensionWritesItsFilesButNoneOfTheNamedOnes) {
  LayOut(false);
  EXPECT_FALSE(RefusedAsProgramFile(GetArchiveFilePath("Laminati.poc"), "poc"));
  EXPECT_FALSE(RefusedAsProgramFile(GetArchiveFilePath("Materiali.TdM"), "TdM"));
  EXPECT_FALSE(RefusedAsProgramFile(gFolders.DataFolder + "Costi.~03", "~03"));
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(RefusedAsProgramFile(GetArchiveFilePath("Materiali.TdM"), "poc"));
  EXPECT_TRUE(RefusedAsProgramFile(GetArchiveFilePath("QelPkey.dat"), "dat"));
  EXPECT_TRUE(RefusedAsProgramFile(GetArchiveFilePath("Materiali.Dat"), "Dat"));
  LayOut(true);
  EXPECT_TRUE(RefusedAsProgramFile(gFolders.SysFolder + "Laminati.poc", "poc"));
  EXPECT_TRUE(RefusedAsProgramFile(gFolders.SysFolder + "Cucina.pnl", "pnl"));
  EXPECT_EQ(Errors().size(), 5u);
}

TEST_F(OwnFiles, ATypedNameOverAnExistingFileAsksOnceAndOnlyWhenAskedTo) {
  LayOut(false);
  const std::string file = GetArchiveFilePath("Export/Pezzi.txt");
  EXPECT_TRUE(MayWriteChosenFile(file, true)) << "a new file";
  test::WriteBytes(file, "old");
  EXPECT_TRUE(MayWriteChosenFile(file, false)) << "a fixed name of the automatic exports";
  EXPECT_TRUE(ui::Scripted().shown.empty());
  ui::Scripted().QueueAnswer(ui::kNo);
  EXPECT_FALSE(MayWriteChosenFile(file, true));
  ui::Scripted().QueueAnswer(ui::kYes);
  EXPECT_TRUE(MayWriteChosenFile(file, true));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 2u);

  // Asked by the file window that named it, spelt otherwise there.
  ui::Scripted().Clear();
  gSceltaFile.ReplaceConfirmed = gFolders.DataFolder + "Archivi//Export/Pezzi.txt";
  EXPECT_TRUE(MayWriteChosenFile(file, true));
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

}  // namespace
}  // namespace talvem
