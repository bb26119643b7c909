// What one user plants in a program folder shared with others (a symbolic
// link to a file outside it, there or not yet, or a hard link to it) never
// leads the program to write or delete that file: the program's own files
// (scratch files, seeded files, the lock, the logs, the folders it empties)
// are made and opened as themselves, and only a name a person chose is
// written through a link to the file it reaches.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/base/InstanceLock.h"
#include "platform/base/OwnNames.h"
#include "platform/base/ProgramHome.h"
#include "platform/base/TextFile.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

enum class Plant { kLink, kDanglingLink, kHardLink };

const char* Named(Plant p) {
  return p == Plant::kLink ? "link" : p == Plant::kDanglingLink ? "dangling link" : "hard link";
}

// Every name in a folder, links that lead nowhere too.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

constexpr Plant kPlants[] = {Plant::kLink, Plant::kDanglingLink, Plant::kHardLink};

// A folder shared by the users and, beside it, a file of one of them.
class PlantedLinks : public ::testing::Test {
 protected:
  std::string Outside() const { return outside_.File("Tg_Sys.dat"); }

  // Puts the plant at the name; the outside file holds "dell'utente" unless
  // the link dangles (then it is not there).
  void PlantAt(const std::string& name, Plant p) {
    ::unlink(Outside().c_str());
    if (p != Plant::kDanglingLink) test::WriteBytes(Outside(), "dell'utente");
    if (p == Plant::kHardLink)
      ASSERT_EQ(::link(Outside().c_str(), name.c_str()), 0);
    else
      ASSERT_EQ(::symlink(Outside().c_str(), name.c_str()), 0);
  }

  // The outside file as it was planted.
  void ExpectOutsideKept(Plant p) {
    if (p == Plant::kDanglingLink)
      EXPECT_FALSE(fs::FileExists(Outside())) << "made through the dangling link";
    else
      EXPECT_EQ(test::ReadBytes(Outside()), "dell'utente");
  }

  static bool IsLink(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  }

  test::TempFolder shared_, outside_;

 public:
  // For the checks shared by several tests.
  std::string Shared(const std::string& name) const { return shared_.File(name); }
  void WriteShared(const std::string& name, const std::string& bytes) { test::WriteBytes(Shared(name), bytes); }
  void PlantLink(const std::string& name, talvem::Plant p) { PlantAt(name, p); }
  void ExpectKept(talvem::Plant p) { ExpectOutsideKept(p); }
};

struct Writer {
  const char* name;
  std::function<bool(const FilePath& path)> write;
  std::string bytes;  // what a write that happened leaves in the file
};

std::vector<Writer> Writers(const std::string& source) {
  return {
      {"WriteFileAtomic", [](const FilePath& p) { return WriteFileAtomic(p, "nuovo", WriteDurability::kScratch); },
       "nuovo"},
      {"WriteTextLines", [](const FilePath& p) { return WriteTextLines(p, {"nuovo"}); }, "nuovo\r\n"},
      {"TextFileWriter",
       [](const FilePath& p) {
         TextFileWriter w(p, WriteDurability::kScratch);
         w.Line("nuovo");
         return w.Commit();
       },
       "nuovo\r\n"},
      {"CommitTogether",
       [](const FilePath& p) {
         TextFileWriter w(p, WriteDurability::kScratch);
         w.Line("nuovo");
         return CommitTogether({&w}) < 0;
       },
       "nuovo\r\n"},
      {"CopyFile", [source](const FilePath& p) { return fs::CopyFile(source, p); }, "consegnato"},
      {"NewFileBeside",
       [](const FilePath& p) {
         NewFileBeside file(p);
         return file.Made() && ::write(file.Fd(), "nuovo", 5) == 5 && file.Place();
       },
       "nuovo"},
  };
}

// A file of the program's own: a link at its name (symbolic, dangling, or a
// file another name shares) is refused and named, the file it points at kept
// and the name left as it was planted (a dangling one makes nothing).
TEST_F(PlantedLinks, TheProgramsOwnFilesAreNeverWrittenThroughALinkAtTheirName) {
  test::WriteBytes(shared_.File("consegnato"), "consegnato");
  for (const Writer& w : Writers(shared_.File("consegnato"))) {
    for (const Plant p : kPlants) {
      SCOPED_TRACE(std::string(w.name) + ", " + Named(p));
      const std::string name = shared_.File("Comm.tmp");
      PlantAt(name, p);
      EXPECT_FALSE(w.write(name));
      ExpectOutsideKept(p);
      EXPECT_EQ(LastRefusedLink(), name);
      EXPECT_EQ(LastFileErrno(), p == Plant::kHardLink ? EMLINK : ELOOP);
      EXPECT_NE(LastFileError().find(name), std::string::npos) << LastFileError();
      EXPECT_EQ(IsLink(name), p != Plant::kHardLink) << "the name stays as it was planted";
      EXPECT_EQ(Entries(shared_.Path()), (std::vector<std::string>{"Comm.tmp", "consegnato"})) << "no temporary left";
      ::unlink(name.c_str());
    }
  }
}

// A name a person chose is written through a link to the file it reaches,
// the link kept, as the README says; a hard link is a name of its own.
TEST_F(PlantedLinks, AChosenNameIsWrittenThroughItsLinkToTheFileItReaches) {
  test::WriteBytes(shared_.File("consegnato"), "consegnato");
  for (const Writer& w : Writers(shared_.File("consegnato"))) {
    for (const Plant p : kPlants) {
      SCOPED_TRACE(std::string(w.name) + ", " + Named(p));
      const std::string name = shared_.File("Scelto.pdf");
      PlantAt(name, p);
      ASSERT_TRUE(w.write(ChosenPath(name))) << LastFileError();
      if (p == Plant::kHardLink) {
        EXPECT_EQ(test::ReadBytes(Outside()), "dell'utente");
      } else {
        EXPECT_TRUE(IsLink(name));
        EXPECT_EQ(test::ReadBytes(Outside()), w.bytes);
      }
      EXPECT_EQ(test::ReadBytes(name), w.bytes);
      EXPECT_EQ(Entries(outside_.Path()), std::vector<std::string>{"Tg_Sys.dat"}) << "no temporary left";
      EXPECT_EQ(Entries(shared_.Path()), (std::vector<std::string>{"Scelto.pdf", "consegnato"}));
      ::unlink(name.c_str());
    }
  }
}

struct Reader {
  const char* name;
  std::function<std::optional<std::string>(const FilePath& path)> read;
};

// What each reader gives of a file holding one line.
std::vector<Reader> Readers(const std::string& copy) {
  const auto firstLine = [](const std::optional<std::vector<std::string>>& lines) -> std::optional<std::string> {
    if (!lines) return std::nullopt;
    return lines->empty() ? std::string() : lines->front();
  };
  return {
      {"ReadBinaryFile", [](const FilePath& p) { return ReadBinaryFile(p); }},
      {"ReadTextFile", [](const FilePath& p) { return ReadTextFile(p); }},
      {"ReadTextLines", [firstLine](const FilePath& p) { return firstLine(ReadTextLines(p)); }},
      {"ReadForeignTextLines", [firstLine](const FilePath& p) { return firstLine(ReadForeignTextLines(p)); }},
      {"CopyFile's source",
       [copy](const FilePath& p) -> std::optional<std::string> {
         ::unlink(copy.c_str());
         if (!fs::CopyFile(p, copy)) return std::nullopt;
         return test::ReadBytes(copy);
       }},
  };
}

// A file of the program's own is read as itself: a link at its name, or a
// file another name shares, gives nothing of the file elsewhere (a copy of
// it brings nothing into the folder) and is named; a name a person chose is
// read through its link.
TEST_F(PlantedLinks, TheProgramsOwnFilesAreReadAsThemselvesAndAChosenNameThroughItsLink) {
  const std::string copy = shared_.File("Materiali.O_M");
  for (const Reader& r : Readers(copy)) {
    for (const Plant p : kPlants) {
      SCOPED_TRACE(std::string(r.name) + ", " + Named(p));
      const std::string name = shared_.File("Materiali.TdM");
      PlantAt(name, p);
      EXPECT_EQ(r.read(name), std::nullopt);
      if (p == Plant::kDanglingLink) {
        EXPECT_EQ(LastRefusedLink(), name) << "refused as a link, not as a file that is missing";
      } else {
        EXPECT_EQ(LastRefusedLink(), name);
        EXPECT_EQ(LastFileErrno(), p == Plant::kHardLink ? EMLINK : ELOOP);
      }
      EXPECT_FALSE(fs::FileExists(copy)) << "no copy of the file elsewhere";
      const std::optional<std::string> chosen = r.read(ChosenPath(name));
      if (p == Plant::kDanglingLink)
        EXPECT_EQ(chosen, std::nullopt);
      else
        EXPECT_EQ(chosen, "dell'utente") << LastFileError();
      EXPECT_EQ(LastRefusedLink(), "");
      ExpectOutsideKept(p);
      ::unlink(name.c_str());
    }
  }
  EXPECT_EQ(TakeLinkRefusals().size(), 1u) << "a link refused again is kept once until it is said";
}

// A name the registry of the program's names holds as its own however it is
// reached (a material's parameter set and cost file, the dictionary and its
// backups, access control's files) is written and read as itself even when
// a person typed it: a link at it is refused and named, the file it leads
// to kept. A materials table a person names is his, read through its link.
// A link planted at the name (each kind): every writer and reader of a
// ChosenPath of it is refused at the link, the file it leads to kept and no
// copy of it made.
void ExpectChosenNameTakenAsItself(PlantedLinks& t, const std::string& own) {
  t.WriteShared("consegnato", "consegnato");
  const std::string copy = t.Shared("copia");
  EXPECT_TRUE(WrittenAsItselfByName(t.Shared(own))) << own;
  for (const Plant p : kPlants) {
    const std::string name = t.Shared(own);
    for (const Writer& w : Writers(t.Shared("consegnato"))) {
      SCOPED_TRACE(own + ", " + w.name + ", " + Named(p));
      t.PlantLink(name, p);
      EXPECT_FALSE(w.write(ChosenPath(name)));
      t.ExpectKept(p);
      EXPECT_EQ(LastRefusedLink(), name);
      ::unlink(name.c_str());
    }
    for (const Reader& r : Readers(copy)) {
      SCOPED_TRACE(own + ", " + r.name + ", " + Named(p));
      t.PlantLink(name, p);
      EXPECT_EQ(r.read(ChosenPath(name)), std::nullopt);
      EXPECT_EQ(LastRefusedLink(), name);
      EXPECT_FALSE(fs::FileExists(copy)) << "no copy of the file elsewhere";
      ::unlink(name.c_str());
    }
  }
}

TEST_F(PlantedLinks, AChosenNameTheRegistryHoldsAsTheProgramsIsWrittenAndReadAsItself) {
  for (const char* own : {"MDF.~04", "MDF.poc", "Profili.POL", "Dizionario.dat", "Dizionario.Sv3", "QelLog.dat"})
    ExpectChosenNameTakenAsItself(*this, own);
  TakeLinkRefusals();
  for (const char* anybodys : {"Materiali.TdM", "Costi.~03", "Pezzi Prodotti.txt", "Dizionario2.dat"})
    EXPECT_FALSE(WrittenAsItselfByName(shared_.File(anybodys))) << anybodys;
}

// What the first start delivers, under the names it delivers it by (the
// import sets, the label layouts, the templates and their pick lists, the
// documents), is written and read as itself even when a person names it in a
// window or a job reads it: a link another user planted at one of those
// names in a shared folder is refused and named, and nothing goes through
// it. The person's own set, layout or template of another name is his
// choice, read through its link.
TEST_F(PlantedLinks, WhatTheFirstStartDeliversIsWrittenAndReadAsItselfUnderItsName) {
  const std::string share = test::SourceDir() + "/share/";
  std::vector<std::string> delivered = fs::ListFiles(share);
  const std::vector<std::string>& ownFolders = DeliveredFolders();
  for (const std::string& folder : fs::ListFolders(share))
    if (std::find(ownFolders.begin(), ownFolders.end(), folder) == ownFolders.end())
      for (const std::string& name : fs::ListFiles(share + folder)) delivered.push_back(name);
  ASSERT_GE(delivered.size(), 15u) << "the import sets, the layouts, the templates and their lists";
  for (const std::string& name : delivered) ExpectChosenNameTakenAsItself(*this, name);
  TakeLinkRefusals();
  for (const char* persons : {"Mio.fpi", "Mio.fpL", "Scaffali.etc", "Offerta.MsR", "Voci.tab", "Leggimi2.txt"}) {
    SCOPED_TRACE(persons);
    EXPECT_FALSE(WrittenAsItselfByName(shared_.File(persons)));
    PlantAt(shared_.File(persons), Plant::kLink);
    EXPECT_EQ(ReadBinaryFile(ChosenPath(shared_.File(persons))), "dell'utente");
    ::unlink(shared_.File(persons).c_str());
  }
}

// The second names a save of the file gives it meanwhile (its old file kept
// while a group goes in place, or left by a save cut short) are no link; a
// name of another file among them still is.
TEST_F(PlantedLinks, ASavesOwnSecondNameIsNoLinkAndAnotherNameBesideItIs) {
  const std::string name = shared_.File("Ultimo.pdt");
  test::WriteBytes(name, "piano");
  ASSERT_EQ(::link(name.c_str(), (name + ".officina.4242.0123456789ab.tmp~").c_str()), 0);
  EXPECT_EQ(ReadBinaryFile(name), "piano") << LastFileError();
  EXPECT_TRUE(WriteFileAtomic(name, "nuovo")) << LastFileError();
  test::WriteBytes(Outside(), "dell'utente");
  ::unlink(name.c_str());
  ASSERT_EQ(::link(Outside().c_str(), name.c_str()), 0);
  ASSERT_EQ(::link(name.c_str(), (name + ".officina.4243.0123456789ac.tmp~").c_str()), 0);
  EXPECT_EQ(ReadBinaryFile(name), std::nullopt);
  EXPECT_EQ(LastRefusedLink(), name);
  EXPECT_FALSE(WriteFileAtomic(name, "nuovo"));
  ExpectOutsideKept(Plant::kHardLink);
}

// The folders on the way: a folder a person set (the program folder, the
// work folder) is followed as set, to another disk too; a folder the program
// makes below them (its history or scratch folder and those in it) is judged
// as its files are, and a link there is refused, named, and nothing is made
// or read through it.
TEST_F(PlantedLinks, AFolderThePersonSetIsFollowedAndOneTheProgramMakesIsNot) {
  const std::string root = shared_.Path();
  const auto previous = SetOwnFoldersSource([root] {
    return OwnFolders{{root, root + "Archivi"}, {root + "Archivi/Storico", root + "Altri", root + "Altri/Tmp"}};
  });
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name in the folder, and where it leads
    std::vector<std::string> folders;                        // made in the folder first
    std::string file;                                        // the program's own file written and read
    std::string refused;                                     // the link named; empty: written and read
  };
  const std::string away = outside_.Path();
  const Case cases[] = {
      {"the history folder a link", {{"Archivi/Storico", away}}, {"Archivi"}, "Archivi/Storico/PT_1.pdt",
       "Archivi/Storico"},
      {"a folder in the scratch folder a link", {{"Altri/Tmp/QrcBatch", away}}, {"Altri", "Altri/Tmp"},
       "Altri/Tmp/QrcBatch/Dati.txt", "Altri/Tmp/QrcBatch"},
      {"the folder that holds the scratch folder a link", {{"Altri", away}}, {}, "Altri/Tmp/Comm.tmp", "Altri"},
      {"the work folder a link to another disk", {{"Archivi", away}}, {}, "Archivi/Materiali.TdM", ""},
      {"the history folder in the work folder on another disk", {{"Archivi", away}}, {}, "Archivi/Storico/PT_1.pdt",
       ""},
      {"a folder of the person's in the work folder", {{"Archivi/Mie", away}}, {"Archivi"}, "Archivi/Mie/Lista.pdp",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::RemoveTree(root + "Archivi");
    fs::RemoveTree(root + "Altri");
    fs::RemoveTree(away + "Storico");
    fs::RemoveTree(away + "Tmp");
    for (const std::string& f : c.folders) ASSERT_TRUE(fs::CreateDirectory(root + f));
    for (const auto& [name, to] : c.links) ASSERT_EQ(::symlink(to.c_str(), (root + name).c_str()), 0);
    const std::string file = root + c.file;
    const std::string folder = file.substr(0, file.rfind('/'));
    const bool made = fs::CreateOwnDirectory(folder);
    if (c.refused.empty()) {
      ASSERT_TRUE(made) << LastFileError();
      EXPECT_TRUE(WriteFileAtomic(file, "nuovo")) << LastFileError();
      EXPECT_EQ(ReadBinaryFile(file), "nuovo") << LastFileError();
    } else {
      EXPECT_FALSE(made);
      EXPECT_EQ(LastRefusedLink(), root + c.refused);
      test::WriteBytes(away + "Dati.txt", "dell'utente");
      EXPECT_FALSE(WriteFileAtomic(file, "nuovo"));
      EXPECT_EQ(LastRefusedLink(), root + c.refused);
      EXPECT_EQ(ReadBinaryFile(root + c.refused + "/Dati.txt"), std::nullopt);
      EXPECT_EQ(LastRefusedLink(), root + c.refused);
      EXPECT_EQ(Entries(away), std::vector<std::string>{"Dati.txt"}) << "nothing made or changed through the link";
      EXPECT_EQ(test::ReadBytes(away + "Dati.txt"), "dell'utente");
      // A name a person chose goes through the link as set.
      EXPECT_TRUE(WriteFileAtomic(ChosenPath(root + c.refused + "/Scelto.txt"), "scelto")) << LastFileError();
      EXPECT_EQ(test::ReadBytes(away + "Scelto.txt"), "scelto");
      ::unlink((away + "Scelto.txt").c_str());
      ::unlink((away + "Dati.txt").c_str());
    }
    for (const auto& [name, to] : c.links) ::unlink((root + name).c_str());
    for (const std::string& f : Entries(away)) fs::RemoveTree(away + f);
  }
  SetOwnFoldersSource(previous);
}

// A folder the program makes swapped for a link to a folder of another
// user's while the program works in it: the delete, the lock, the log and the
// seeding reach it the one way (never by a second lookup of a path checked
// before), refuse the link and change nothing where it leads.
TEST_F(PlantedLinks, AFolderTheProgramMakesSwappedForALinkDuringTheWorkChangesNothingOutside) {
  const std::string root = shared_.Path();
  const std::string away = outside_.Path();
  const auto previous = SetOwnFoldersSource([root] {
    return OwnFolders{{root, root + "Dati"}, {root + "Dati/Sys", root + "Img", root + "Help"}};
  });
  test::TempFolder shipped;
  ASSERT_TRUE(fs::CreateDirectories(shipped.Path() + "Help"));
  test::WriteBytes(shipped.Path() + "Help/Guida.rtf", "consegnato");
  test::WriteBytes(shipped.Path() + "TgAggior.rtf", "consegnato");
  const InstanceHolder self{"officina", 1, "boot-1", ""};
  const auto gone = [](std::int64_t) { return false; };
  struct Case {
    const char* what;
    std::string folder;  // swapped for a link to `away`
    std::string file;    // a file of that name in `away`, which must stay as it is
    // The work, with the swap where it happens.
    std::function<void(const std::function<void()>& swap)> work;
  };
  const Case cases[] = {
      {"a photo deleted with the picture folder a link", "Img", "MDF.jpg",
       [&](const std::function<void()>& swap) {
         test::WriteBytes(root + "Img/MDF.jpg", "foto");
         swap();
         EXPECT_FALSE(fs::DeleteFile(root + "Img/MDF.jpg"));
         EXPECT_EQ(LastRefusedLink(), root + "Img");
       }},
      {"the lock left with the system folder swapped while the program ran", "Dati/Sys", "Talvem.lck",
       [&](const std::function<void()>& swap) {
         ASSERT_TRUE(JoinInstanceLock(root + "Dati/Sys/Talvem.lck", self, gone, {}, 100));
         swap();
         LeaveInstanceLock(root + "Dati/Sys/Talvem.lck", self, gone, {}, 100);
         EXPECT_FALSE(JoinInstanceLock(root + "Dati/Sys/Talvem.lck", self, gone, {}, 100));
         EXPECT_EQ(test::ReadBytes(root + "Dati/Sys.moved/Talvem.lck").find("officina|1|"), 0u)
             << "the line stays in the lock file it was written to";
       }},
      {"a log line with the system folder swapped between two lines", "Dati/Sys", "ErrorNumGlobal.tmp",
       [&](const std::function<void()>& swap) {
         ASSERT_TRUE(AppendTextLine(root + "Dati/Sys/ErrorNumGlobal.tmp", "prima"));
         swap();
         ::testing::internal::CaptureStderr();
         EXPECT_FALSE(AppendTextLine(root + "Dati/Sys/ErrorNumGlobal.tmp", "seconda"));
         EXPECT_NE(::testing::internal::GetCapturedStderr().find("seconda"), std::string::npos);
         EXPECT_EQ(LastRefusedLink(), root + "Dati/Sys");
       }},
      {"the first start's seeding with the help folder a link", "Help", "Guida.rtf",
       [&](const std::function<void()>& swap) {
         swap();
         EXPECT_FALSE(SeedProgramFolder(shipped.Path(), root));
         EXPECT_EQ(test::ReadBytes(root + "TgAggior.rtf"), "consegnato") << "the other files are put in place";
         EXPECT_EQ(LinksAtSeededNames(shipped.Path(), root), std::vector<std::string>{root + "Help"});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* f : {"Dati", "Img", "Help", "TgAggior.rtf"}) fs::RemoveTree(root + f);
    for (const std::string& f : Entries(away)) fs::RemoveTree(away + f);
    for (const char* f : {"Dati", "Dati/Sys", "Img", "Help"}) ASSERT_TRUE(fs::CreateDirectory(root + f));
    test::WriteBytes(away + c.file, "dell'utente");
    const std::string folder = root + c.folder;
    c.work([&] {
      ASSERT_EQ(::rename(folder.c_str(), (folder + ".moved").c_str()), 0);
      ASSERT_EQ(::symlink(away.c_str(), folder.c_str()), 0);
    });
    EXPECT_EQ(Entries(away), std::vector<std::string>{c.file}) << "nothing made or deleted through the link";
    EXPECT_EQ(test::ReadBytes(away + c.file), "dell'utente");
    EXPECT_TRUE(IsLink(folder)) << "the link stays as it was put";
    TakeLinkRefusals();
  }
  SetOwnFoldersSource(previous);
}

// The temporary of a file another library writes is made new: links put at
// every name a writer of its own once used for it lead nowhere, and a file
// dropped before it is put in place leaves nothing.
TEST_F(PlantedLinks, AFileWrittenThroughItsOpenTemporaryNeverOpensAPlantedName) {
  const std::string target = shared_.File("Stampa.pdf");
  test::WriteBytes(Outside(), "dell'utente");
  const std::string pid = std::to_string(::getpid());
  const std::vector<std::string> planted = {"Stampa.pdf." + pid + ".tmp~", "Stampa.pdf.tmp", "Stampa.pdf.tmp~"};
  for (const std::string& old : planted) ASSERT_EQ(::symlink(Outside().c_str(), shared_.File(old).c_str()), 0);
  {
    NewFileBeside dropped(target);
    ASSERT_TRUE(dropped.Made());
  }
  EXPECT_EQ(Entries(shared_.Path()), planted) << "the dropped temporary goes";
  NewFileBeside file(target);
  ASSERT_TRUE(file.Made());
  // The way a library that takes only a name reaches it.
  const int fd = ::open(file.OpenName().c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "%PDF", 4), 4);
  ::close(fd);
  ASSERT_TRUE(file.Place());
  EXPECT_EQ(test::ReadBytes(target), "%PDF");
  EXPECT_EQ(test::ReadBytes(Outside()), "dell'utente");
  std::vector<std::string> now = planted;
  now.insert(now.begin(), "Stampa.pdf");
  EXPECT_EQ(Entries(shared_.Path()), now);
}

// A log opened in place: a line for a log whose name is a link or another
// file's hard link goes to standard error, and the file outside keeps its
// bytes.
TEST_F(PlantedLinks, ALogWhoseNameIsALinkTakesNoLineAndStandardErrorDoes) {
  for (const Plant p : kPlants) {
    SCOPED_TRACE(Named(p));
    const std::string log = shared_.File("ErrorNumGlobal.tmp");
    PlantAt(log, p);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(AppendTextLine(log, "riga del registro"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(log), std::string::npos) << said;
    EXPECT_NE(said.find("riga del registro\n"), std::string::npos) << said;
    ExpectOutsideKept(p);
    ::unlink(log.c_str());
  }
  ASSERT_TRUE(AppendTextLine(shared_.File("ErrorNumGlobal.tmp"), "riga"));
  EXPECT_EQ(test::ReadBytes(shared_.File("ErrorNumGlobal.tmp")), "riga\r\n");
}

// The lock file: a link at its name is a lock file that cannot be written.
TEST_F(PlantedLinks, ALinkAtTheLockFileIsALockThatCannotBeWritten) {
  for (const Plant p : kPlants) {
    SCOPED_TRACE(Named(p));
    const std::string lock = shared_.File("Talvem.lck");
    PlantAt(lock, p);
    bool keptLocked = true;
    EXPECT_FALSE(JoinInstanceLock(lock, {"officina", 1, "boot-1", ""}, [](std::int64_t) { return true; }, {}, 100,
                                  &keptLocked));
    EXPECT_FALSE(keptLocked);
    LeaveInstanceLock(lock, {"officina", 1, "boot-1", ""}, [](std::int64_t) { return false; }, {}, 100);
    ExpectOutsideKept(p);
    EXPECT_TRUE(fs::FileExists(lock) || IsLink(lock)) << "the name stays as planted";
    ::unlink(lock.c_str());
  }
}

// A folder the program fills and empties: emptied as itself, a link there
// removed and what it points at kept, however the name is written.
TEST_F(PlantedLinks, AFolderTheProgramEmptiesIsNeverEmptiedThroughALink) {
  test::WriteBytes(outside_.File("foto.jpg"), "foto");
  for (const char* end : {"", "/"}) {
    SCOPED_TRACE(std::string("name ending in \"") + end + "\"");
    const std::string folder = shared_.File("QrcBatch");
    ASSERT_EQ(::symlink(outside_.Path().c_str(), folder.c_str()), 0);
    EXPECT_FALSE(fs::CreateNewDirectory(folder + end)) << "a link is no new folder";
    EXPECT_TRUE(fs::RemoveTree(folder + end));
    EXPECT_FALSE(IsLink(folder));
    EXPECT_EQ(test::ReadBytes(outside_.File("foto.jpg")), "foto");
    ASSERT_TRUE(fs::CreateNewDirectory(folder + end));
    test::WriteBytes(folder + "/Dati.txt", "x");
    EXPECT_TRUE(fs::RemoveTree(folder + end));
    EXPECT_FALSE(fs::DirectoryExists(folder));
  }
}

// The first start's seeding: a link at a name it fills (to a file, leading
// nowhere, or a hard link) is no file of the user's: nothing is written
// through it, the other files are put in place, and it is named; a real file
// there stays the user's, unnamed.
TEST_F(PlantedLinks, TheSeedingTakesNoLinkForTheUsersFileAndNamesIt) {
  test::TempFolder shipped;
  ASSERT_TRUE(fs::CreateDirectories(shipped.Path() + "Help"));
  const char* const seededNames[] = {"TgAggior.rtf", "Help/Guida.rtf", "Dizionario.dat"};
  for (const char* seeded : seededNames) test::WriteBytes(shipped.Path() + seeded, "consegnato");
  const struct {
    const char* what;
    bool planted;
    Plant plant;
  } cases[] = {{"link", true, Plant::kLink},
               {"dangling link", true, Plant::kDanglingLink},
               {"hard link", true, Plant::kHardLink},
               {"the user's file", false, Plant::kLink}};
  for (const auto& c : cases) {
    for (const char* seeded : seededNames) {
      SCOPED_TRACE(std::string(c.what) + " at " + seeded);
      test::TempFolder home;
      ASSERT_TRUE(fs::CreateDirectories(home.Path() + "Help"));
      const std::string at = home.Path() + seeded;
      if (c.planted)
        PlantAt(at, c.plant);
      else
        test::WriteBytes(at, "dell'utente");
      EXPECT_EQ(SeedProgramFolder(shipped.Path(), home.Path()), !c.planted);
      EXPECT_EQ(LinksAtSeededNames(shipped.Path(), home.Path()),
                c.planted ? std::vector<std::string>{at} : std::vector<std::string>{});
      if (c.planted) {
        ExpectOutsideKept(c.plant);
        EXPECT_EQ(c.plant == Plant::kHardLink, !IsLink(at)) << "the link stays as it was planted";
      } else {
        EXPECT_EQ(test::ReadBytes(at), "dell'utente");
      }
      for (const char* other : seededNames) {
        if (std::string(other) == seeded) continue;
        EXPECT_EQ(test::ReadBytes(home.Path() + other), "consegnato") << other;
      }
    }
  }
  // A file still the other language's shipped one is replaced, but not
  // through a link at its name.
  ASSERT_TRUE(fs::CreateDirectories(shipped.Path() + "Archivi"));
  ASSERT_TRUE(fs::CreateDirectories(shipped.Path() + "Archivi_en"));
  test::WriteBytes(shipped.Path() + "Archivi/Mod.MsR", "italiano");
  test::WriteBytes(shipped.Path() + "Archivi_en/Mod.MsR", "english");
  test::TempFolder home;
  ASSERT_TRUE(fs::CreateDirectories(home.Path() + "Archivi"));
  test::WriteBytes(Outside(), "italiano");
  ASSERT_EQ(::symlink(Outside().c_str(), (home.Path() + "Archivi/Mod.MsR").c_str()), 0);
  EXPECT_FALSE(SeedArchiveLanguage(shipped.Path(), home.Path(), true));
  EXPECT_EQ(test::ReadBytes(Outside()), "italiano");
}

}  // namespace
}  // namespace talvem
