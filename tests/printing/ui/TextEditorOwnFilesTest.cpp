// The text print's editor ("Testo -> Word") and the program's own files, in a
// program folder with and without "Dati": "Apri" does not open the users
// file or the access log; "Salva" and the close question write none of the
// program's files and keep no refused name; its "Stampa" to one of them
// prints nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/Clock.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "printing/ui/TgAnteprimaSt.h"
#include "support/ProgramFolders.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

// The standard file dialog answered with the path, typed in full.
void ChooseInFileDialog(const std::string& path) {
  test::OnNextDialog([path](QDialog& d) {
    auto* files = qobject_cast<QFileDialog*>(&d);
    ASSERT_NE(files, nullptr);
    files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromUtf8(fs::OsPath(path).c_str()));
    d.accept();
  });
}

// Salva of a document without a name asks for one in the file dialog
// (cancelled here); the file at path keeps the bytes it had.
void ExpectSalvaAsksForAName(TFormAnteprimaSt& editor, const std::string& path, const std::string& before) {
  bool asked = false;
  test::OnNextDialog([&](QDialog& d) {
    asked = qobject_cast<QFileDialog*>(&d) != nullptr;
    d.reject();
  });
  editor.Save1->trigger();
  EXPECT_TRUE(asked);
  EXPECT_EQ(test::ReadBytes(path), before);
}

class TextEditorOwnFiles : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    SetDrawTargets(nullptr);
    test::LayOutProgramFolder(tmp_.Path(), GetParam());
    gFolders.ArchiveFolder = tmp_.File("Archivi/");
    ASSERT_TRUE(fs::CreateDirectories(gFolders.ArchiveFolder));
    gGlobal.UseWindowsFileDialogs = true;
    SetClock(&clock_);
  }
  void TearDown() override {
    ProgramPrinter().Printer().setOutputFileName(QString());
    SetClock(nullptr);
    ResetAllUnits();
  }
  // A file of the program with its bytes on disk.
  std::string Own(const std::string& path) {
    test::WriteBytes(path, "contenuto di " + path + "\r\n");
    return path;
  }
  std::vector<std::string> ProgramsFiles() {
    const auto& f = gFolders;
    std::vector<std::string> files = {Own(f.SysFolder + "Lingua.dat"),    Own(f.SysFolder + "Tg_Sys.dat"),
                                      Own(f.SysFolder + "DirLavoro.DAT"), Own(f.SysFolder + "TgUltima.dat"),
                                      Own(f.DataFolder + "Materiali.TdM"), Own(f.DataFolder + "Dizionario.dat"),
                                      Own(f.DataFolder + "Dizionario.Sv5")};
    // With "Dati", any file of the settings folder.
    if (GetParam()) files.push_back(Own(f.SysFolder + "Appunti.rtf"));
    return files;
  }
  RecordingPrinter& Printer() { return RecordingTargets().printer; }

  FakeClock clock_;
  test::TempFolder tmp_;
};

TEST_P(TextEditorOwnFiles, ApriRefusesTheUsersFileAndTheAccessLog) {
  TFormAnteprimaSt editor;
  editor.SetLines({"Stampa di prova"}, 10);
  for (const char* name : {"QelPkey.dat", "QelLog.dat"}) {
    SCOPED_TRACE(name);
    const std::string path = Own(gFolders.ArchiveFolder + name);
    ui::Scripted().Clear();
    ChooseInFileDialog(path);
    editor.Open1->trigger();
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: File riservato al programma, non aperto: " + path});
    EXPECT_EQ(editor.Editor->toPlainText(), QStringLiteral("Stampa di prova"));
    EXPECT_EQ(gAnteprimaSt.TextPrintDocument, "");
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Anteprima di stampa - SenzaNome"));
  }
}

// A hard link is the file itself under another name, in any folder, and a
// symbolic link leads to it: the editor judges the file, not the name, and
// opens neither of the two.
TEST_P(TextEditorOwnFiles, ApriRefusesAHardLinkToTheUsersFileOrTheAccessLog) {
  const test::TempFolder elsewhere;
  TFormAnteprimaSt editor;
  editor.SetLines({"Stampa di prova"}, 10);
  for (const char* name : {"QelPkey.dat", "QelLog.dat"}) {
    for (const std::string& link : {elsewhere.File("hard.rtf"), gFolders.ArchiveFolder + "hard.rtf",
                                    elsewhere.File("soft.rtf"), gFolders.ArchiveFolder + "soft.rtf"}) {
      SCOPED_TRACE(link + " -> " + name);
      const std::string own = Own(gFolders.ArchiveFolder + name);
      const bool hard = link.ends_with("hard.rtf");
      ASSERT_EQ(hard ? ::link(own.c_str(), link.c_str()) : ::symlink(own.c_str(), link.c_str()), 0);
      ui::Scripted().Clear();
      ChooseInFileDialog(link);
      editor.Open1->trigger();
      EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: File riservato al programma, non aperto: " + link});
      EXPECT_EQ(editor.Editor->toPlainText(), QStringLiteral("Stampa di prova"));
      EXPECT_EQ(gAnteprimaSt.TextPrintDocument, "");
      ::unlink(link.c_str());
    }
  }
}

// A new text print is a document of its own: the file the editor opened or
// saved before is not its target, and its Salva asks for a name, leaving
// that file as it was.
TEST_P(TextEditorOwnFiles, ANewTextPrintStartsWithoutTheEditorsFile) {
  const std::string notes = tmp_.File("Archivi/Appunti.rtf");
  for (bool opened : {true, false}) {
    SCOPED_TRACE(opened ? "opened" : "saved under a name");
    TFormAnteprimaSt editor;
    if (!opened) {
      ::unlink(notes.c_str());
      editor.SetLines({"Primo riepilogo"}, 10);
      ChooseInFileDialog(notes);
      editor.Saveas1->trigger();
    } else {
      test::WriteBytes(notes, "{\\rtf1 Appunti}");
      ChooseInFileDialog(notes);
      editor.Open1->trigger();
    }
    ASSERT_EQ(gAnteprimaSt.TextPrintDocument, notes);
    const std::string kept = test::ReadBytes(notes);
    editor.SetLines({"Riepilogo"}, 10);
    EXPECT_EQ(gAnteprimaSt.TextPrintDocument, "");
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Anteprima di stampa - SenzaNome"));
    ExpectSalvaAsksForAName(editor, notes, kept);
    clock_.Advance(10000);
  }
}

TEST_P(TextEditorOwnFiles, SalvaOfAnOpenedProgramsFileWritesNothingAndForgetsTheName) {
  for (const std::string& path : ProgramsFiles()) {
    SCOPED_TRACE(path);
    const std::string before = test::ReadBytes(path);
    TFormAnteprimaSt editor;
    ChooseInFileDialog(path);
    editor.Open1->trigger();
    ASSERT_EQ(gAnteprimaSt.TextPrintDocument, path);
    editor.Editor->append(QStringLiteral("Pezzi prodotti"));
    ui::Scripted().Clear();
    editor.Save1->trigger();
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: File riservato al programma, non scritto: " + path});
    EXPECT_EQ(test::ReadBytes(path), before);
    EXPECT_EQ(gAnteprimaSt.TextPrintDocument, "");
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Anteprima di stampa - SenzaNome"));
    // The next Salva asks for a name.
    ExpectSalvaAsksForAName(editor, path, before);
    clock_.Advance(10000);
  }
}

TEST_P(TextEditorOwnFiles, TheCloseQuestionsSiWritesNoProgramsFileAndKeepsTheWindowAndItsText) {
  for (const std::string& path : ProgramsFiles()) {
    SCOPED_TRACE(path);
    const std::string before = test::ReadBytes(path);
    TFormAnteprimaSt editor;
    ChooseInFileDialog(path);
    editor.Open1->trigger();
    editor.Editor->append(QStringLiteral("Pezzi prodotti"));
    editor.show();
    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(ui::kYes);
    editor.Exit1->trigger();
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion), std::vector<std::string>{"Salvare le modifiche " + path + "?"});
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: File riservato al programma, non scritto: " + path});
    EXPECT_EQ(test::ReadBytes(path), before);
    EXPECT_TRUE(editor.isVisible()) << "a save that did not happen keeps the window";
    EXPECT_TRUE(editor.Editor->toPlainText().contains(QStringLiteral("Pezzi prodotti")));
    EXPECT_EQ(gAnteprimaSt.TextPrintDocument, "");
    clock_.Advance(10000);
  }
}

TEST_P(TextEditorOwnFiles, StampaToAProgramsFilePrintsNothingAndAnOrdinaryNamePrints) {
  TFormAnteprimaSt editor;
  editor.SetLines({"Stampa di prova"}, 10);
  for (const std::string& path : ProgramsFiles()) {
    SCOPED_TRACE(path);
    const std::string before = test::ReadBytes(path);
    ui::Scripted().Clear();
    test::OnNextDialog([&](QDialog& d) {
      dynamic_cast<QPrintDialog&>(d).printer()->setOutputFileName(ToQ(path));
      d.done(QDialog::Accepted);
    });
    editor.BitBtn_Stampa->click();
    EXPECT_TRUE(Printer().events.empty());
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: File riservato al programma, non scritto: " + path});
    EXPECT_EQ(test::ReadBytes(path), before);
    EXPECT_TRUE(ProgramPrinter().Printer().outputFileName().isEmpty()) << "the printer keeps no refused name";
  }
  const std::string pdf = tmp_.File("Stampa.pdf");
  test::OnNextDialog([&](QDialog& d) {
    dynamic_cast<QPrintDialog&>(d).printer()->setOutputFileName(ToQ(pdf));
    d.done(QDialog::Accepted);
  });
  editor.BitBtn_Stampa->click();
  EXPECT_EQ(Printer().events, (std::vector<std::string>{"BeginDoc:SenzaNome", "EndDoc"}));
}

INSTANTIATE_TEST_SUITE_P(ProgramFolder, TextEditorOwnFiles, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithDati" : "WithoutDati";
                         });

}  // namespace
}  // namespace talvem
