#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgSceltaFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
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
      {"Dizionario.dat", K::kSettings},
      {"DIZIONARIO.DAT", K::kSettings},
      {"Dizionario.Sv0", K::kSettings},
      {"dizionario.sv9", K::kSettings},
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
      {"Dizionario2.dat", K::kNone},
      {"Dizionario.Sv10", K::kNone},
      {"Dizionario.txt", K::kNone},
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

// The settings folder counts before the extension: a parameter set or a
// table written there is a setting, however the folder is named.
TEST_F(OwnFiles, AParameterSetOrTableInTheSettingsFolderIsASettingHoweverTheFolderIsWritten) {
  LayOut(true);
  const std::string root = tmp_.Path();
  ASSERT_EQ(::symlink((root + "Dati/Sys").c_str(), (root + "Dati/Impostazioni").c_str()), 0);
  for (const std::string& path :
       {gFolders.SysFolder + "Old.poc", root + "Dati/Archivi/../Sys/Old.poc", root + "Dati\\Sys\\Old.POL",
        root + "dati/SYS/Old.poc", root + "Dati/Impostazioni/Old.poc", root + "Dati/Impostazioni/Copia.TdM",
        root + "Dati/Impostazioni/RigheInd.dat", root + "Dati/Sys/Materiali.Sm1"})
    EXPECT_EQ(ProgramOwnFileKind(path), TOwnFileKind::kSettings) << path;
  // The users file and the unattended route's files keep their own kind there.
  EXPECT_EQ(ProgramOwnFileKind(root + "Dati/Impostazioni/QelPkey.dat"), TOwnFileKind::kUsers);
  EXPECT_EQ(ProgramOwnFileKind(root + "Dati/Sys/AutoImport.dat"), TOwnFileKind::kRunControl);
}

// A write follows a symbolic link to the file it points at: the guard judges
// that file and its folder as well as the name given. Links that lead
// elsewhere (an export folder on another disk, a name for an ordinary file)
// are anybody's.
TEST_F(OwnFiles, ALinkIsJudgedByTheFileAWriteThroughItReaches) {
  using K = TOwnFileKind;
  struct LinkCase {
    std::string Link;    // under the program folder
    std::string Target;  // what it points at: under the program folder, or "/" + absolute
    K WithDati, WithoutDati;
  };
  const test::TempFolder elsewhere;  // another disk
  fs::CreateDirectories(elsewhere.File("Chiavetta"));
  test::WriteBytes(elsewhere.File("elenco.txt"), "rows");
  const std::vector<LinkCase> cases = {
      // To a file of the program, by its name.
      {"Archivi/notes.txt", "Archivi/QelPkey.dat", K::kUsers, K::kUsers},
      {"Archivi/notes.TdM", "Archivi/QelPkey.dat", K::kUsers, K::kUsers},
      {"Archivi/Export/Pezzi.txt", "Archivi/qellog.DAT", K::kAccessLog, K::kAccessLog},
      {"Archivi/lingua.txt", "SYS/Lingua.dat", K::kSettings, K::kSettings},
      {"Archivi/Tabella.txt", "Archivi/Materiali.TdM", K::kMaterials, K::kMaterials},
      // Relative, and through a chain of links.
      {"Archivi/rel.txt", "../TgUltima.dat", K::kSettings, K::kSettings},
      {"Archivi/relsys.txt", "../Sys/Nota.txt", K::kSettings, K::kNone},
      {"Archivi/chain.txt", "Archivi/notes.txt", K::kUsers, K::kUsers},
      // Dangling: the write would make the file.
      {"Archivi/nuovo.txt", "Archivi/Manca/QelPkey.dat", K::kUsers, K::kUsers},
      {"Archivi/nota.txt", "SYS/Nota.txt", K::kSettings, K::kNone},
      // To a folder: what is written in it lands there.
      {"Archivi/Impostazioni", "SYS", K::kSettings, K::kNone},
      // Ordinary links.
      {"Archivi/Export/Chiavetta", "/Chiavetta", K::kNone, K::kNone},
      {"Archivi/Export/lista.txt", "/elenco.txt", K::kNone, K::kNone},
      {"Archivi/Export/nuova.txt", "/nuova.txt", K::kNone, K::kNone},
      {"Archivi/Export/Copia.txt", "Archivi/Export/Pezzi.csv", K::kNone, K::kNone},
  };
  // What is judged: the link itself, or a file in it when it is a folder.
  const auto judged = [](const LinkCase& c) {
    return c.Link.ends_with("Impostazioni") || c.Link.ends_with("Chiavetta") ? c.Link + "/Pezzi.txt" : c.Link;
  };
  for (bool withDati : {false, true}) {
    LayOut(withDati);
    const std::string data = gFolders.DataFolder;
    const auto place = [&](const std::string& name) {
      if (name.starts_with("../")) return name;  // relative, as written
      if (name.starts_with("/")) return elsewhere.File(name.substr(1));
      if (name == "SYS") return gFolders.SysFolder;
      if (name.starts_with("SYS/")) return gFolders.SysFolder + name.substr(4);
      return data + name;
    };
    test::WriteBytes(data + "Archivi/QelPkey.dat", "users");
    for (const LinkCase& c : cases)
      ASSERT_EQ(::symlink(place(c.Target).c_str(), (data + c.Link).c_str()), 0) << c.Link;
    for (const LinkCase& c : cases) {
      const std::string path = data + judged(c);
      EXPECT_EQ(ProgramOwnFileKind(path), withDati ? c.WithDati : c.WithoutDati)
          << path << (withDati ? " with Dati" : " without Dati");
    }
    for (const LinkCase& c : cases) ::unlink((data + c.Link).c_str());
  }
}

// A hard link is the file itself under another name: it is judged by the
// names the file has in the program's folders, wherever the link lies and
// whatever it is called, and so is a symbolic link to it.
TEST_F(OwnFiles, AHardLinkIsJudgedAsTheProgramsFileItIs) {
  using K = TOwnFileKind;
  struct HardCase {
    std::string Own;  // "ARC/", "SYS/" or "DATA/" + name
    K Kind;
    K KindWithoutDati;  // the settings folder's own rule holds with "Dati" only
  };
  const std::vector<HardCase> cases = {
      {"ARC/QelPkey.dat", K::kUsers, K::kUsers},
      {"ARC/QelLog.dat", K::kAccessLog, K::kAccessLog},
      {"SYS/Tg_Sys.dat", K::kSettings, K::kSettings},
      {"SYS/DirLavoro.DAT", K::kSettings, K::kSettings},
      {"SYS/TgUltima.dat", K::kSettings, K::kSettings},
      {"SYS/Lingua.dat", K::kSettings, K::kSettings},
      {"SYS/Appunti.txt", K::kSettings, K::kNone},
      {"ARC/Materiali.TdM", K::kMaterials, K::kMaterials},
      {"ARC/Laminati.poc", K::kParameters, K::kParameters},
      {"DATA/ParamAuto.dat", K::kRunControl, K::kRunControl},
      // An ordinary file with two names is anybody's.
      {"ARC/Cucina.pnl", K::kNone, K::kNone},
  };
  const test::TempFolder elsewhere;  // the same disk, outside the program folder
  for (bool withDati : {false, true}) {
    LayOut(withDati);
    const auto place = [](const std::string& own) {
      if (own.starts_with("SYS/")) return gFolders.SysFolder + own.substr(4);
      if (own.starts_with("DATA/")) return gFolders.DataFolder + own.substr(5);
      return GetArchiveFilePath(own.substr(4));
    };
    for (const HardCase& c : cases) {
      const std::string own = place(c.Own);
      test::WriteBytes(own, "proprio");
      const std::string hard = elsewhere.File("hard.rtf");
      const std::string inArchive = GetArchiveFilePath("Export/hard.txt");
      const std::string soft = elsewhere.File("soft.rtf");
      ASSERT_EQ(::link(own.c_str(), hard.c_str()), 0) << own;
      ASSERT_EQ(::link(own.c_str(), inArchive.c_str()), 0) << own;
      ASSERT_EQ(::symlink(hard.c_str(), soft.c_str()), 0);
      const K expected = withDati ? c.Kind : c.KindWithoutDati;
      for (const std::string& path : {hard, inArchive, soft}) {
        SCOPED_TRACE(path + " -> " + own + (withDati ? " with Dati" : " without Dati"));
        EXPECT_EQ(ProgramOwnFileKind(path), expected);
        ui::Scripted().Clear();
        gMessages.HasLastError = false;
        EXPECT_EQ(RefusedAsProgramFile(path), expected != K::kNone);
        EXPECT_EQ(Errors().size(), expected != K::kNone ? 1u : 0u);
      }
      EXPECT_EQ(test::ReadBytes(own), "proprio");
      for (const std::string& l : {hard, inArchive, soft, own}) ::unlink(l.c_str());
    }
  }
  // The window owning the extension writes a hard link of one of its files.
  LayOut(false);
  const std::string set = GetArchiveFilePath("Laminati.poc");
  const std::string copy = GetArchiveFilePath("Copia.poc");
  test::WriteBytes(set, "set");
  ASSERT_EQ(::link(set.c_str(), copy.c_str()), 0);
  EXPECT_FALSE(RefusedAsProgramFile(copy, "poc"));
  EXPECT_TRUE(RefusedAsProgramFile(copy, "TdM"));
}

TEST_F(OwnFiles, AWriteThroughALinkToAProgramsFileIsRefusedAndThroughAnOrdinaryLinkGoesOn) {
  for (bool withDati : {false, true}) {
    LayOut(withDati);
    const std::string users = GetArchiveFilePath("QelPkey.dat");
    const std::string params = gFolders.SysFolder + "Tg_Sys.dat";
    test::WriteBytes(users, "users");
    test::WriteBytes(params, "params");
    const std::string notes = GetArchiveFilePath("Export/notes.txt");
    const std::string table = GetArchiveFilePath("Export/notes.TdM");
    const std::string sys = GetArchiveFilePath("Export/Sys.poc");
    ASSERT_EQ(::symlink(users.c_str(), notes.c_str()), 0);
    ASSERT_EQ(::symlink(users.c_str(), table.c_str()), 0);
    ASSERT_EQ(::symlink(params.c_str(), sys.c_str()), 0);
    ui::Scripted().Clear();
    EXPECT_FALSE(MayWriteChosenFile(notes, true));
    EXPECT_TRUE(RefusedAsProgramFile(table, "TdM")) << "the materials window's extension opens no other kind";
    EXPECT_TRUE(RefusedAsProgramFile(sys, "poc"));
    EXPECT_EQ(Errors().size(), 3u);
    EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty()) << "refused, not asked";
    EXPECT_EQ(test::ReadBytes(users), "users");
    EXPECT_EQ(test::ReadBytes(params), "params");

    // A link to an ordinary file is asked about, as the file is, and written through.
    const std::string list = GetArchiveFilePath("Export/elenco.txt");
    const std::string link = GetArchiveFilePath("Export/lista.txt");
    test::WriteBytes(list, "old");
    ASSERT_EQ(::symlink(list.c_str(), link.c_str()), 0);
    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(ui::kYes);
    ASSERT_TRUE(MayWriteChosenFile(link, true));
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u);
    ASSERT_TRUE(WriteTextLines(ChosenPath(link), {"new"}));
    EXPECT_EQ(test::ReadBytes(list), "new\r\n");
    for (const std::string& l : {notes, table, sys, link}) ::unlink(l.c_str());
  }
}

// A delete asks the same guard, with the asking window's extension as for a
// write; the materials tables in force are deleted by no list.
TEST_F(OwnFiles, ADeleteOfAProgramsFileIsRefusedAndTheOwningWindowsKindGoes) {
  struct DeleteCase {
    std::string Name;  // in the archive folder, or "SYS/" + name in the settings folder
    std::string OwnedExtension;
    bool Allowed;
  };
  const std::vector<DeleteCase> cases = {
      {"Cucina.pnl", "pnl", true},         {"Cucina.pnl", "", true},
      {"Copia.TdM", "TdM", true},          {"Laminati.poc", "poc", true},
      {"Materiali.TdM", "TdM", false},     {"materiali.tdb", "TdB", false},
      {"Copia.TdM", "", false},            {"Copia.TdM", "pnl", false},
      {"QelPkey.dat", "dat", false},       {"Materiali.Sm1", "Sm1", false},
      {"SYS/Laminati.poc", "poc", false},  {"SYS/Cucina.pnl", "pnl", false},
      {"notes.pnl", "pnl", false},  // a link to the users file
  };
  LayOut(true);
  test::WriteBytes(GetArchiveFilePath("QelPkey.dat"), "users");
  ASSERT_EQ(::symlink(GetArchiveFilePath("QelPkey.dat").c_str(), GetArchiveFilePath("notes.pnl").c_str()), 0);
  for (const DeleteCase& c : cases) {
    const std::string path =
        c.Name.starts_with("SYS/") ? gFolders.SysFolder + c.Name.substr(4) : GetArchiveFilePath(c.Name);
    ui::Scripted().Clear();
    gMessages.HasLastError = false;  // the same error again is shown again
    EXPECT_EQ(MayDeleteChosenFile(path, c.OwnedExtension), c.Allowed) << path << " " << c.OwnedExtension;
    EXPECT_EQ(Errors(), c.Allowed ? std::vector<std::string>{}
                                  : std::vector<std::string>{"ERRORE: File riservato al programma, non cancellato: " +
                                                             path})
        << path;
  }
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

// Every name the registry holds in any folder is refused to a typed name for
// a write, and access control's files for a read too, each with its word:
// as named, through a symbolic link to it and as a second name of it. The
// file keeps its bytes.
TEST_F(OwnFiles, EveryRegisteredNameIsRefusedToATypedNameAsItsEntrySays) {
  struct Entry {
    std::string Name;
    bool ReadRefused;
  };
  std::vector<Entry> entries;
  for (const OwnName& own : OwnNames()) {
    if (own.Place == OwnNamePlace::kExtension) {
      entries.push_back({std::string("MDF.") + own.Mask, own.Typed == TypedOwnName::kRefusedToRead});
    } else if (own.Place == OwnNamePlace::kAnyFolder) {
      std::string name = own.Mask;
      for (char& c : name)
        if (c == '?') c = '7';
      entries.push_back({name, own.Typed == TypedOwnName::kRefusedToRead});
    }
  }
  ASSERT_GE(entries.size(), 20u);
  const test::TempFolder elsewhere;
  const std::string written = "ERRORE: File riservato al programma, non scritto: ";
  const std::string read = "ERRORE: File riservato al programma, non aperto: ";
  for (bool withDati : {false, true}) {
    LayOut(withDati);
    for (const Entry& e : entries) {
      const std::string own = GetArchiveFilePath(e.Name);
      test::WriteBytes(own, "proprio");
      const std::string soft = elsewhere.File("nota.rtf");
      const std::string hard = elsewhere.File("copia.rtf");
      ASSERT_EQ(::symlink(own.c_str(), soft.c_str()), 0);
      ASSERT_EQ(::link(own.c_str(), hard.c_str()), 0);
      for (const std::string& path : {own, soft, hard}) {
        SCOPED_TRACE(path + " -> " + e.Name + (withDati ? " with Dati" : " without Dati"));
        ui::Scripted().Clear();
        gMessages.HasLastError = false;
        EXPECT_FALSE(MayWriteChosenFile(path, true));
        gMessages.HasLastError = false;
        EXPECT_EQ(RefusedToRead(path), e.ReadRefused);
        std::vector<std::string> expected = {written + path};
        if (e.ReadRefused) expected.push_back(read + path);
        EXPECT_EQ(Errors(), expected);
        EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty()) << "refused, not asked";
      }
      EXPECT_EQ(test::ReadBytes(own), "proprio");
      for (const std::string& l : {soft, hard, own}) ::unlink(l.c_str());
    }
  }
  // An ordinary name is read, and its link too.
  LayOut(false);
  const std::string list = GetArchiveFilePath("Ordine.txt");
  test::WriteBytes(list, "righe");
  ASSERT_EQ(::symlink(list.c_str(), elsewhere.File("ordine.csv").c_str()), 0);
  ui::Scripted().Clear();
  EXPECT_FALSE(RefusedToRead(list));
  EXPECT_FALSE(RefusedToRead(elsewhere.File("ordine.csv")));
  EXPECT_TRUE(Errors().empty());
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
