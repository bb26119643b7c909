// "Stampa" of the help and of the document viewer (the news) to a file: the
// program's own files stay as they were, with the guard's one message, and an
// ordinary name gets the page as a PDF; a print that fails is reported.
#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "settings/SettingsServices.h"
#include "support/ProgramFolders.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// The texts the scripted interface has recorded as messages since its last Clear, in order. Each
// print below clears first, so this holds only that print's messages.
std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

// The bool parameter goes to LayOutProgramFolder. The guard is checked both with SysFolder as its
// own "Dati/Sys/" folder and with every folder equal to the temporary root.
class ViewerPrintFile : public ::testing::TestWithParam<bool> {
 protected:
  // The archive folder has to exist so the program's files can be written there before each print.
  // The help page and the news document hold known words, which are searched for later in the
  // PDF's text.
  void SetUp() override {
    test::LayOutProgramFolder(tmp_.Path(), GetParam());
    gFolders.ArchiveFolder = tmp_.File("Archivi/");
    ASSERT_TRUE(fs::CreateDirectories(tmp_.File("Manuale")));
    ASSERT_TRUE(fs::CreateDirectories(gFolders.ArchiveFolder));
    gInterp.LanguageIndex = 1;
    gInterp.DictNeedsLoading = false;
    test::WriteBytes(tmp_.File("Manuale/Introduzione.html"), "<html><body><p>Pagina del manuale</p></body></html>");
    test::WriteBytes(tmp_.File("Novita.rtf"), "{\\rtf1 Novita della versione\\par}");
    SetClock(&clock_);
  }
  // The printer is shared by the program, so its output name is cleared here so that no later test
  // prints to this test's file. The clock pointer is dropped because clock_ dies with the fixture.
  void TearDown() override {
    ProgramPrinter().Printer().setOutputFileName(QString());
    SetClock(nullptr);
    ResetAllUnits();
  }
  // Opens the viewer, presses its "Stampa" and confirms the print dialog
  // with the file as its output.
  void PrintTo(const std::function<void()>& show, const char* button, const std::string& file) {
    // The inner handler is queued inside the outer one, just before the click. The print dialog
    // opens during the click, and a modal dialog with no handler queued fails the test.
    test::OnNextDialog([&](QDialog& viewer) {
      test::OnNextDialog([&](QDialog& d) {
        // The name is set on the dialog's own printer, so accepting sends the page to that file.
        dynamic_cast<QPrintDialog&>(d).printer()->setOutputFileName(ToQ(file));
        d.done(QDialog::Accepted);
      });
      test::Child<QPushButton>(&viewer, button)->click();
    });
    // Opens the viewer as a modal dialog, and this runs the outer handler queued above.
    show();
  }

  FakeClock clock_;
  test::TempFolder tmp_;
};

TEST_P(ViewerPrintFile, StampaToAProgramsFileWritesNothingAndToAnOrdinaryNameAPdf) {
  const struct {
    const char* viewer;
    std::function<void()> show;
    const char* button;
    const char* text;
  } viewers[] = {{"help", [] { ShowHelpIndex(); }, "JvXPButton_st", "Pagina del manuale"},
                 {"news", [this] { ShowHelpFile(tmp_.File("Novita.rtf")); }, "BitBtn_Stampa", "Novita della versione"}};
  const auto& f = gFolders;
  // Two files lie in the archive folder and two in SysFolder. Without Dati, SysFolder is the
  // temporary root itself.
  const std::vector<std::string> own = {f.ArchiveFolder + "QelPkey.dat", f.ArchiveFolder + "QelLog.dat",
                                        f.SysFolder + "Tg_Sys.dat", f.SysFolder + "Lingua.dat"};
  for (const auto& v : viewers) {
    for (const std::string& file : own) {
      SCOPED_TRACE(std::string(v.viewer) + " " + file);
      // The file is given known bytes, so that a later read shows whether the print changed it.
      test::WriteBytes(file, "contenuto\r\n");
      ui::Scripted().Clear();
      PrintTo(v.show, v.button, file);
      // Exactly one message, naming the refused file in full.
      EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: File riservato al programma, non scritto: " + file});
      EXPECT_EQ(test::ReadBytes(file), "contenuto\r\n");
      // Any file in the same folder whose name contains "tmp~" counts as a temporary file left
      // behind by a refused write.
      for (const std::string& name : fs::ListFiles(GetFileDir(file)))
        EXPECT_EQ(name.find("tmp~"), std::string::npos) << "a temporary file left: " << name;
      clock_.Advance(10000);
    }
    SCOPED_TRACE(v.viewer);
    const std::string pdf = tmp_.File("Stampa.pdf");
    ui::Scripted().Clear();
    PrintTo(v.show, v.button, pdf);
    // A print that succeeds shows no message.
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // With "-", pdftotext writes the text to its standard output. The assertion fails the test
    // when the tool is not installed, rather than skipping it.
    const test::ToolRun text = test::RunTool(QStringLiteral("pdftotext"), {ToQ(pdf), QStringLiteral("-")});
    ASSERT_TRUE(text.started) << "pdftotext missing";
    EXPECT_TRUE(text.out.contains(QString::fromLatin1(v.text))) << text.out.toStdString();
    // The PDF is deleted so that the next viewer's round reads its own PDF and not the one left
    // here.
    fs::DeleteFile(pdf);

    // A print that fails says so, with its file.
    const std::string missing = tmp_.File("manca/Stampa.pdf");
    ui::Scripted().Clear();
    PrintTo(v.show, v.button, missing);
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    // An rfind from position 0 that returns 0 is a prefix check: the message starts with this text
    // and may carry more after it.
    EXPECT_EQ(messages[0].rfind("ERRORE: Errore durante la stampa: " + missing, 0), 0u) << messages[0];
    clock_.Advance(10000);
  }
}

// The instances are named by the parameter: true gives "WithDati" and false gives "WithoutDati".
INSTANTIATE_TEST_SUITE_P(ProgramFolder, ViewerPrintFile, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithDati" : "WithoutDati";
                         });

}  // namespace
}  // namespace talvem
