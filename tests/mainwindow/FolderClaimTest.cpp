// The start entering its copy in the lock file of the program folder: what a
// person is asked and what an unattended job logs, in Italian and in
// English, when another copy is there and when the lock file cannot be
// written at all.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "mainwindow/Tg_pgm_Instance.h"
#include "platform/base/FileSystem.h"
#include "platform/base/InstanceLock.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class FolderClaim : public ::testing::Test {
 protected:
  // A program folder with the shipped dictionary, in the language given.
  void UseLanguage(int language) {
    ASSERT_TRUE(fs::CopyFile(test::SourceDir() + "/share/" + kDictionaryFileName, home.File(kDictionaryFileName)));
    gFolders.DataFolder = home.Path();
    gFolders.SysFolder = home.Path();
    gFolders.AltriFolder = home.Path();
    test::WriteBytes(home.File("Lingua.dat"), std::to_string(language) + "\r\n");
    LoadLanguageSetting();
    ASSERT_EQ(gInterp.LanguageIndex, language);
  }
  std::string LockPath() const { return GetSysFilePath(kInstanceLockName); }

  test::ScopedHome home;
};

struct Texts {
  int language;
  std::vector<std::string> cannotWrite;  // parts of the question, in order
  std::string cannotWriteLogged;
  std::string goOn;
};

const Texts kTexts[] = {
    {kItalian,
     {"Il file di blocco della cartella del programma non pu\xF2 essere scritto:\n",
      "Non si pu\xF2 sapere se un'altra copia del programma lavora sulla stessa cartella, n\xE9 questa copia sar\xE0 "
      "vista dalle altre.\n",
      "Due copie che lavorano sugli stessi dati possono perdere le modifiche l'una dell'altra.\n"},
     "Lavoro automatico non eseguito: il file di blocco della cartella del programma non pu\xF2 essere scritto: ",
     "Vuoi continuare lo stesso?"},
    {kEnglish,
     {"The lock file of the program folder cannot be written:\n",
      "There is no knowing whether another copy of the program works on the same folder, nor will the other copies "
      "see this one.\n",
      "Two copies working on the same data can lose each other's changes.\n"},
     "Automatic job not run: the lock file of the program folder cannot be written: ",
     "Do you want to go on anyway?"},
};

// A lock file that cannot be written (here its name is taken by a folder,
// which stops even root) cannot tell the other copies about this one: the
// person is told and chooses; an unattended job logs it and does not run.
TEST_F(FolderClaim, ALockFileThatCannotBeWrittenIsToldAndThePersonChooses) {
  for (const Texts& t : kTexts) {
    for (const bool goOn : {false, true}) {
      SCOPED_TRACE(t.language * 10 + goOn);
      ResetAllUnits();
      ui::Scripted().Clear();
      UseLanguage(t.language);
      ASSERT_TRUE(fs::CreateDirectories(LockPath()));
      ui::Scripted().QueueAnswer(goOn ? ui::kYes : ui::kNo);

      EXPECT_EQ(ClaimProgramFolder(false), goOn);
      ASSERT_EQ(ui::Scripted().shown.size(), 1u);
      const std::string& question = ui::Scripted().shown[0].text;
      std::size_t at = 0;
      for (const std::string& part : t.cannotWrite) {
        at = question.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << " in " << question;
      }
      EXPECT_NE(question.find(LockPath()), std::string::npos) << question;
      EXPECT_TRUE(question.ends_with("\n" + t.goOn)) << question;
      ReleaseProgramFolder();
      EXPECT_TRUE(fs::DirectoryExists(LockPath()));
    }
  }
}

// A link at the lock file's name, which another user sharing the folder may
// have put there (to a file of his victim, there or not, or a hard link to
// it), is a lock file that cannot be written: the file it leads to keeps
// its bytes, or is not made.
TEST_F(FolderClaim, AnUnattendedJobDoesNotRunWhereTheLockFileCannotBeWritten) {
  test::TempFolder outside;
  const std::string victim = outside.File("Tesi.doc");
  const struct {
    const char* what;
    std::function<void(const std::string& lock)> spoil;
  } spoils[] = {
      {"a folder", [](const std::string& lock) { ASSERT_TRUE(fs::CreateDirectories(lock)); }},
      {"a link to a file", [&](const std::string& lock) { ASSERT_EQ(::symlink(victim.c_str(), lock.c_str()), 0); }},
      {"a link to no file",
       [&](const std::string& lock) { ASSERT_EQ(::symlink(outside.File("Nuovo.doc").c_str(), lock.c_str()), 0); }},
      {"a hard link", [&](const std::string& lock) { ASSERT_EQ(::link(victim.c_str(), lock.c_str()), 0); }},
  };
  for (const auto& spoil : spoils) {
    for (const Texts& t : kTexts) {
      SCOPED_TRACE(std::string(spoil.what) + " " + std::to_string(t.language));
      ResetAllUnits();
      ui::Scripted().Clear();
      UseLanguage(t.language);
      test::WriteBytes(victim, "tesi");
      fs::RemoveTree(LockPath());
      spoil.spoil(LockPath());
      gMessages.ToErrorLog = true;
      fs::DeleteFile(GetErrorLogPath());

      EXPECT_FALSE(ClaimProgramFolder(true));
      EXPECT_TRUE(ui::Scripted().shown.empty()) << ui::Scripted().shown.front().text;
      const std::string errors = test::ReadBytes(GetErrorLogPath());
      EXPECT_NE(errors.find(t.cannotWriteLogged + LockPath() + "\r\n"), std::string::npos) << errors;
      ReleaseProgramFolder();
      EXPECT_EQ(test::ReadBytes(victim), "tesi");
      EXPECT_FALSE(fs::FileExists(outside.File("Nuovo.doc")));
    }
  }
}

// A lock file that another process keeps locked (a copy stopped while it
// held the lock, a backup tool) is waited for a few seconds only: an
// unattended job then logs it and does not run; a person is told and
// chooses, as for a lock file that cannot be written.
TEST_F(FolderClaim, ALockFileKeptLockedByAnotherProcessIsNotWaitedForever) {
  for (const bool unattended : {true, false}) {
    SCOPED_TRACE(unattended);
    ResetAllUnits();
    ui::Scripted().Clear();
    UseLanguage(kItalian);
    gInstance.LockWaitMs = 0;
    test::WriteBytes(LockPath(), "");
    const int holder = open(LockPath().c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    gMessages.ToErrorLog = unattended;
    fs::DeleteFile(GetErrorLogPath());
    if (!unattended) ui::Scripted().QueueAnswer(ui::kNo);

    EXPECT_FALSE(ClaimProgramFolder(unattended));
    const std::string kept = "il file di blocco della cartella del programma \xE8 tenuto bloccato da un altro processo";
    if (unattended) {
      EXPECT_TRUE(ui::Scripted().shown.empty()) << ui::Scripted().shown.front().text;
      const std::string errors = test::ReadBytes(GetErrorLogPath());
      EXPECT_NE(errors.find("Lavoro automatico non eseguito: " + kept + ": " + LockPath() + "\r\n"), std::string::npos)
          << errors;
    } else {
      ASSERT_EQ(ui::Scripted().shown.size(), 1u);
      const std::string& question = ui::Scripted().shown[0].text;
      EXPECT_EQ(question.rfind("I" + kept.substr(1) + ":\n" + LockPath() + "\n\n", 0), 0u) << question;
      EXPECT_TRUE(question.ends_with("\nVuoi continuare lo stesso?")) << question;
    }
    close(holder);
  }
}

// The question of another copy at work on the folder ends with its question
// mark, once, in either language.
TEST_F(FolderClaim, TheQuestionOfAnotherCopyIsAskedWithItsQuestionMark) {
  for (const Texts& t : kTexts) {
    SCOPED_TRACE(t.language);
    ResetAllUnits();
    ui::Scripted().Clear();
    UseLanguage(t.language);
    test::WriteBytes(LockPath(), FormatInstanceLine({"officina-2", 4321, "boot", "14/12/2026 08:00:00"}) + "\r\n");
    ui::Scripted().QueueAnswer(ui::kNo);

    EXPECT_FALSE(ClaimProgramFolder(false));
    ASSERT_EQ(ui::Scripted().shown.size(), 1u);
    EXPECT_TRUE(ui::Scripted().shown[0].text.ends_with("\n" + t.goOn)) << ui::Scripted().shown[0].text;
  }
}

}  // namespace
}  // namespace talvem
