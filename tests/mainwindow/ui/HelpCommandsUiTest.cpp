// The "Help" and "Assistenza" commands, "Anteprima singola" and the start-up's
// about box and news document, triggered by name with scripted dialogs.
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <string>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Text.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgOtzVal.h"
#include "core/TgTabMat.h"
#include "core/ui/TgApriDoc.h"
#include "core/ui/TgComuni_Qt.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/Tg_pgm_Update.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "mainwindow/ui/Tg_pgm_Help.h"
#include "mainwindow/ui/Tg_pgm_Update.h"
#include "mainwindow/ui/Tg_pgm_Utility.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/Shell.h"
#include "printing/PlanFixture.h"
#include "printing/PrintingServices.h"
#include "settings/SettingsServices.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Ready builds the main form, binds the help commands and replaces the automatic-test handler with
// a counter. It also clears the shell's last opened target, so each test sees only what it opened.
class HelpCommands : public test::MainFormTest {
 protected:
  TForm1& Ready() {
    TForm1& form = Make(false);
    BindHelpCommands(form);
    form.BindHandler("TestAutomatico1Click", [this] { ++autoTests_; });
    shell::ClearLastOpened();
    return form;
  }
  void Write(const std::string& name, const std::string& bytes) {
    // The folders of the path are created first; the test stops if they cannot be made.
    ASSERT_TRUE(fs::CreateDirectories(GetFileDir(tmp_.File(name))));
    test::WriteBytes(tmp_.File(name), bytes);
  }
  // Triggers the item; the dialog it opens is handed to fn. Returns the
  // object name of the dialog, empty when none opened.
  std::string Open(const char* item, std::function<void(QDialog&)> fn = {}) {
    // A dialog still visible after fn is rejected, so the modal call returns. When nothing opened,
    // the handler was never used and is removed so it cannot catch a dialog of a later step.
    std::string opened;
    test::OnNextDialog([&](QDialog& d) {
      opened = d.objectName().toStdString();
      if (fn) fn(d);
      if (d.isVisible()) d.reject();
    });
    // A disabled item would open nothing, so the item's name is printed with the failure.
    EXPECT_TRUE(Enabled(item)) << item;
    form_->Item(item)->trigger();
    if (opened.empty()) ui::ClearModalHandlers();
    return opened;
  }
  std::string Caption(QDialog& d) { return FromQ(d.windowTitle()); }
  // Each message gets a trailing "|", so a single message reads "text|".
  std::string Warnings() {
    std::string all;
    for (const auto& s : ui::Scripted().shown) all += s.text + "|";
    return all;
  }

  int autoTests_ = 0;
};

// With an introduction page written, both the Manuale1 item and the help tab's BitBtn_Man button
// open the FormHelpHtml viewer.
TEST_F(HelpCommands, ManualAndHelpTabButtonOpenTheHelpViewer) {
  Ready();
  Write("Manuale/Introduzione.html", "<html><body>Intro</body></html>");
  EXPECT_EQ(Open("Manuale1"), "FormHelpHtml");
  std::string opened;
  test::OnNextDialog([&](QDialog& d) {
    opened = d.objectName().toStdString();
    d.reject();
  });
  QTest::mouseClick(Form().BitBtn_Man, Qt::LeftButton);
  EXPECT_EQ(opened, "FormHelpHtml");
}

// The about box is opened twice. OKButton leaves the counter at 0; BitBtn_Test runs the bound
// TestAutomatico1Click handler once.
TEST_F(HelpCommands, VersionRunsTheAutomaticTestOnlyThroughTest) {
  Ready();
  EXPECT_EQ(Open("Versione1", [](QDialog& d) { QTest::mouseClick(test::Child<QPushButton>(&d, "OKButton"), Qt::LeftButton); }),
            "AboutBox");
  EXPECT_EQ(autoTests_, 0);
  EXPECT_EQ(Open("Versione1", [](QDialog& d) { QTest::mouseClick(test::Child<QPushButton>(&d, "BitBtn_Test"), Qt::LeftButton); }),
            "AboutBox");
  EXPECT_EQ(autoTests_, 1);
}

// Two documents open in FormVisMes: the assistance one with its link panel shown, the USB one
// without it. The uninstall document is never written, so its item gives a warning and no window.
TEST_F(HelpCommands, InformationDocumentsWithAndWithoutLinks) {
  Ready();
  Write("Help/InfoTalvem_Asst.rtf", "{\\rtf1\\ansi Assistenza\\par}");
  Write("Help/InfoTalvem_Portable.rtf", "{\\rtf1\\ansi Chiavetta\\par}");
  bool links = false;
  std::string caption;
  EXPECT_EQ(Open("Info1",
                 [&](QDialog& d) {
                   links = !test::Child<QWidget>(&d, "Panel_Link")->isHidden();
                   caption = Caption(d);
                 }),
            "FormVisMes");
  EXPECT_TRUE(links);
  EXPECT_EQ(caption, "Assistenza Telefonica") << "each document under its own title";
  EXPECT_EQ(Open("ComeutilizzarlosuunachiavettaUSB1",
                 [&](QDialog& d) {
                   links = !test::Child<QWidget>(&d, "Panel_Link")->isHidden();
                   caption = Caption(d);
                 }),
            "FormVisMes");
  EXPECT_FALSE(links);
  EXPECT_EQ(caption, "Come utilizzarlo su una chiavetta USB");
  EXPECT_EQ(Open("ComedisinstallareilProgramma1"), "") << "missing: a warning and no window";
  EXPECT_NE(Warnings().find("File \"Come disinstallare\" non trovato"), std::string::npos) << Warnings();
}

// TgAggior.rtf opens in FormVisMan and is read back as plain text. ListaErrori1 with no log file
// shows one message instead of a window; after AppendErrorLog the log opens in the same viewer.
TEST_F(HelpCommands, NewsAndErrorListOpenTheDocumentViewer) {
  Ready();
  Write("TgAggior.rtf", "{\\rtf1\\ansi Novit\\'e0\\par}");
  std::string caption, text;
  EXPECT_EQ(Open("Aggiornamenti1",
                 [&](QDialog& d) {
                   caption = Caption(d);
                   text = FromQ(test::Child<QTextBrowser>(&d, "RichEdit1")->toPlainText());
                 }),
            "FormVisMan");
  EXPECT_EQ(caption, "Aggiornamenti");
  EXPECT_EQ(text.substr(0, 6), "Novit\xE0");
  // No log yet: nothing went wrong, and that is what the command says.
  ASSERT_FALSE(fs::FileExists(GetErrorLogPath()));
  EXPECT_EQ(Open("ListaErrori1"), "");
  EXPECT_EQ(Warnings(), "Nessun errore registrato.|");
  ui::Scripted().Clear();
  AppendErrorLog("errore di prova");
  EXPECT_EQ(Open("ListaErrori1",
                 [&](QDialog& d) {
                   caption = Caption(d);
                   text = FromQ(test::Child<QTextBrowser>(&d, "RichEdit1")->toPlainText());
                 }),
            "FormVisMan");
  EXPECT_EQ(caption, "Lista Errori");
  EXPECT_NE(text.find("errore di prova"), std::string::npos);
}

TEST_F(HelpCommands, VideoCoursesAndFeaturesGoToTheShell) {
  Ready();
  // Neither item opens a dialog. The video courses go to a web address through the shell, and the
  // features PDF is handed to the shell by its full path.
  EXPECT_EQ(Open("VideoCorsisuYouTube1"), "");
  EXPECT_EQ(shell::LastOpened().rfind("https://www.youtube.com/", 0), 0u);
  Write("Help/CaratteristicheTalvem.pdf", "%PDF");
  Form().Item("Caratteristichedelprogramma1")->trigger();
  EXPECT_EQ(shell::LastOpened(), tmp_.File("Help/CaratteristicheTalvem.pdf"));
}

// A desktop that cannot open what it is asked (no browser, no program for
// the file or the folder): every command that opens a page, a document or a
// folder says so, with the address.
class NothingOpens {
 public:
  // The shell answers false for as long as the object lives, and true is put back when it is
  // destroyed, even if the test fails midway. Copying is deleted so that restore happens only
  // once.
  NothingOpens() { shell::SetRecordedAnswer(false); }
  ~NothingOpens() { shell::SetRecordedAnswer(true); }
  NothingOpens(const NothingOpens&) = delete;
  NothingOpens& operator=(const NothingOpens&) = delete;
};

// Every item must show exactly one message starting with the expected text, and the target the
// shell was asked for must appear in that message.
TEST_F(HelpCommands, ACommandWhoseTargetCannotBeOpenedSaysSoWithTheAddress) {
  TForm1& form = Ready();
  BindUtilityCommands(form);
  Write("Help/CaratteristicheTalvem.pdf", "%PDF");
  ASSERT_TRUE(fs::CreateDirectories(GetFileDir(GetManualPdfPath())));
  test::WriteBytes(GetManualPdfPath(), "%PDF");
  const std::string page = "ERRORE: Impossibile aprire la pagina: ";
  struct Case {
    const char* item;
    std::string shown;  // the address, after the text
  } cases[] = {
      {"AvviasoftwareperTeleassistenza1", page + "https://www.talvem.com/assistenza/teleassistenza"},
      {"AvviaTeleassistenza2", page + "https://www.talvem.com/assistenza/teleassistenza"},
      {"ScaricasoftwareperTeleassistenza1", page},
      {"VideoCorsisuYouTube1", page + "https://www.youtube.com/@talvem/playlists"},
      {"Aggiornamentionline1", page + OnlineUpdateAddress()},
      {"Caratteristichedelprogramma1",
       "ERRORE: Impossibile aprire il file: " + tmp_.File("Help/CaratteristicheTalvem.pdf")},
      {"ManualeinPDF1", "ERRORE: Impossibile aprire il file: " + GetManualPdfPath()},
      {"Programma1", "ERRORE: Impossibile aprire la cartella: " + tmp_.Path()},
  };
  // Alive through the loop and the button check below; true comes back when the test ends.
  const NothingOpens desktop;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ui::Scripted().Clear();
    gMessages = {};  // the same message again is shown again
    // Cleared so LastOpened holds only this item's target.
    shell::ClearLastOpened();
    form.Item(c.item)->trigger();
    ASSERT_EQ(ui::Scripted().shown.size(), 1u);
    const std::string& shown = ui::Scripted().shown[0].text;
    // rfind at position 0 checks that the message starts with the expected text.
    EXPECT_EQ(shown.rfind(c.shown, 0), 0u) << shown;
    EXPECT_FALSE(shell::LastOpened().empty());
    EXPECT_NE(shown.find(shell::LastOpened()), std::string::npos) << shown;
  }
  // The button of the help tab, as its menu item.
  ui::Scripted().Clear();
  gMessages = {};
  // The help tab's button must give the same message as the remote-assistance menu items.
  form.BitBtn_Tele->click();
  ASSERT_EQ(ui::Scripted().shown.size(), 1u);
  EXPECT_EQ(ui::Scripted().shown[0].text, page + "https://www.talvem.com/assistenza/teleassistenza");
}

// The helpers every window uses: opened, nothing said; not opened, the
// message with the address; a file or folder that is not there is named so.
TEST_F(HelpCommands, TheOpenHelpersSayWhatCouldNotBeOpened) {
  Ready();
  Write("Doc/a.pdf", "%PDF");
  const std::string file = tmp_.File("Doc/a.pdf");
  const std::string folder = tmp_.File("Doc");
  // opens is the shell's answer. For a missing file or folder the shell would open it, yet a
  // message is still expected, so each helper returns true only when nothing was shown.
  struct Case {
    const char* name;
    std::function<bool()> open;
    bool opens;
    std::string shown;  // empty: nothing
  } cases[] = {
      {"page", [] { return OpenWebPageOrSay("https://example.com/a"); }, true, ""},
      {"page, no browser", [] { return OpenWebPageOrSay("https://example.com/a"); }, false,
       "ERRORE: Impossibile aprire la pagina: https://example.com/a"},
      {"document", [&] { return OpenDocumentOrSay(file); }, true, ""},
      {"document, no program", [&] { return OpenDocumentOrSay(file); }, false,
       "ERRORE: Impossibile aprire il file: " + file},
      {"document missing", [&] { return OpenDocumentOrSay(file + "x"); }, true,
       "ERRORE: File non trovato: " + file + "x"},
      {"folder", [&] { return OpenFolderOrSay(folder); }, true, ""},
      {"folder, no program", [&] { return OpenFolderOrSay(folder); }, false,
       "ERRORE: Impossibile aprire la cartella: " + folder},
      {"folder missing", [&] { return OpenFolderOrSay(folder + "x"); }, true,
       "ERRORE: Cartella non trovata: " + folder + "x"},
      {"mail", [] { return OpenMailOrSay("mailto:info@talvem.it"); }, true, ""},
      {"mail, no program", [] { return OpenMailOrSay("mailto:info@talvem.it"); }, false,
       "ERRORE: Impossibile aprire il programma di posta: mailto:info@talvem.it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Scripted().Clear();
    gMessages = {};
    // Put back to true before the checks, because ASSERT_EQ below could leave the loop early.
    shell::SetRecordedAnswer(c.opens);
    const bool opened = c.open();
    shell::SetRecordedAnswer(true);
    EXPECT_EQ(opened, c.shown.empty());
    if (c.shown.empty()) {
      EXPECT_TRUE(ui::Scripted().shown.empty());
    } else {
      ASSERT_EQ(ui::Scripted().shown.size(), 1u);
      EXPECT_EQ(ui::Scripted().shown[0].text, c.shown);
    }
  }
}

// The locals start opposite to the check boxes, so the expectations pass only if the preview's
// VisualizzaPezzi1 and VisualizzaResti1 actions copied the form's settings.
TEST_F(HelpCommands, SinglePreviewShowsThePlanOnScreenWithTheDrawingOptions) {
  TForm1& form = Ready();
  test::PlanFixture plan;
  test::PlanFixture::Prepare();
  plan.BuildPanelPlan();
  gOtzVal.ShownPlanKey = plan.planKey;
  form.EnableResultCommands(true);
  form.CheckBox_VisPez->setChecked(false);
  form.CheckBox_VisRes->setChecked(true);
  bool pieces = true, remnants = false;
  EXPECT_EQ(Open("ToolButton71",
                 [&](QDialog& d) {
                   pieces = d.findChild<QAction*>("VisualizzaPezzi1")->isChecked();
                   remnants = d.findChild<QAction*>("VisualizzaResti1")->isChecked();
                 }),
            "FormAntpSt");
  EXPECT_FALSE(pieces);
  EXPECT_TRUE(remnants);
}

TEST_F(HelpCommands, StartUpShowsTheNewsOncePerProgramFileAndTheAboutBox) {
  // The hooks are emptied before InstallHelpStartHooks, so the ASSERTs show that it sets both of
  // them.
  gStartHooks = {};
  InstallHelpStartHooks();
  ASSERT_TRUE(gStartHooks.ShowAbout);
  ASSERT_TRUE(gStartHooks.ShowNews);
  // With no news file, nothing is shown and LastNewsVersion stays empty.
  gStartHooks.ShowNews();  // no news document: nothing
  EXPECT_EQ(gGlinou.LastNewsVersion, "");
  Write("TgAggior.rtf", "{\\rtf1\\ansi Novit\\'e0\\par}");
  std::string caption;
  test::OnNextDialog([&](QDialog& d) {
    caption = FromQ(d.windowTitle());
    d.reject();
  });
  gStartHooks.ShowNews();
  EXPECT_EQ(caption, "Ultimi aggiornamenti");
  // The program file's date is stored, so ShowNews compares against it on the next call.
  EXPECT_EQ(gGlinou.LastNewsVersion, ExeFileDate());
  gStartHooks.ShowNews();  // the same program file: not again

  test::OnNextDialog([](QDialog& d) { QTest::mouseClick(test::Child<QPushButton>(&d, "BitBtn_Test"), Qt::LeftButton); });
  // ShowAbout returns true when the about box is closed through BitBtn_Test.
  EXPECT_TRUE(gStartHooks.ShowAbout());
}

// The news document goes by language as the help does: an English user reads
// the English news, and no Italian news when there is none in English.
TEST_F(HelpCommands, TheNewsAreShownInTheLanguageOfTheUser) {
  gStartHooks = {};
  InstallHelpStartHooks();
  // English is chosen and only the Italian file exists, so no news window may open.
  gInterp.LanguageIndex = kEnglish;
  Write("Lingua.dat", "2\r\n");
  Write("TgAggior.rtf", "{\\rtf1\\ansi Novit\\'e0\\par}");
  bool shown = false;
  test::OnNextDialog([&](QDialog& d) {
    shown = true;
    d.reject();
  });
  gStartHooks.ShowNews();
  // The unused handler is removed so it cannot catch the English news dialog below.
  ui::ClearModalHandlers();
  EXPECT_FALSE(shown) << "Italian news in English";

  Write("TgAggior_en.rtf", "{\\rtf1\\ansi News\\par}");
  std::string text;
  test::OnNextDialog([&](QDialog& d) {
    text = FromQ(test::Child<QTextBrowser>(&d, "RichEdit1")->toPlainText());
    d.reject();
  });
  gStartHooks.ShowNews();
  // Once TgAggior_en.rtf exists it is the one shown.
  EXPECT_EQ(TrimText(text), "News");

  // An Italian user reads the Italian news.
  gGlinou.LastNewsVersion.clear();
  // LastNewsVersion was cleared above, so the news shows again, now from the Italian file.
  gInterp.LanguageIndex = kItalian;
  test::OnNextDialog([&](QDialog& d) {
    text = FromQ(test::Child<QTextBrowser>(&d, "RichEdit1")->toPlainText());
    d.reject();
  });
  gStartHooks.ShowNews();
  EXPECT_EQ(TrimText(text), "Novit\xE0");
}

TEST_F(HelpCommands, CalculatorHelpOpensItsPage) {
  Write("Manuale/vendite/calcolatrice.html", "<html><body>Calcolatrice</body></html>");
  std::string source;
  // The calculator's help button opens a second modal dialog, so its handler is set inside the
  // first one before the click. The viewer's source is compared as a local file path, and no
  // Arg_Help.dat may be left in the temporary folder.
  test::OnNextDialog([&](QDialog& calc) {
    test::OnNextDialog([&](QDialog& help) {
      source = fs::FromOsPath(
          test::Child<QTextBrowser>(&help, "WebBrowser1")->source().toLocalFile().toUtf8().toStdString());
      help.reject();
    });
    QTest::mouseClick(test::Child<QPushButton>(&calc, "BitBtn_Help"), Qt::LeftButton);
    calc.reject();
  });
  ShowCalculator("", false);
  EXPECT_EQ(source, tmp_.File("Manuale/vendite/calcolatrice.html"));
  EXPECT_FALSE(fs::FileExists(tmp_.File("Arg_Help.dat")));
}


// The pictures of docs/screenshots: with TALVEM_SCREENSHOT_DIR set, the help
// viewer on the delivered manual, the about box and the image preview of a
// plan with its material photo are written there.
TEST_F(HelpCommands, Screenshots) {
  const char* folder = std::getenv("TALVEM_SCREENSHOT_DIR");
  // Skipped unless the variable names a folder; a "/" is added so the names below become files
  // inside it.
  if (!folder || !*folder) GTEST_SKIP() << "TALVEM_SCREENSHOT_DIR not set";
  const std::string dir = std::string(folder) + "/";
  Ready();
  // Pointed at the source tree's share folder, so the help viewer and the about box read the
  // delivered files.
  gFolders.ProgramFolder = test::SourceDir() + "/share/";
  auto grab = [&](const std::string& name) {
    return [name, dir](QDialog& d) {
      // The about box keeps its natural size; the help viewer and the preview are grabbed at 1000
      // × 640.
      d.resize(name == "about.png" ? d.sizeHint() : QSize(1000, 640));
      test::PumpEvents(5);
      // Events are pumped before and after expanding the tree, so layout and expansion are painted
      // before the grab.
      if (auto* tree = d.findChild<QTreeWidget*>("TreeView1")) tree->expandAll();
      test::PumpEvents(3);
      EXPECT_TRUE(d.grab().save(QString::fromStdString(dir + name)));
      d.reject();
    };
  };
  test::OnNextDialog(grab("help.png"));
  ShowHelpIndex();
  test::OnNextDialog(grab("about.png"));
  ShowAboutBox();

  // The drawing targets and the image reader are installed only for the preview;
  // SetDrawTargets(nullptr) is called at the end.
  InstallQtDrawTargets();
  InstallImageReader();
  test::PlanFixture plan;
  test::PlanFixture::Prepare();
  plan.BuildKitchenPlan(0x80C0FF, 0x60A060);
  // The photo goes into a fresh Img folder under the temporary folder, at the path
  // MaterialPhotoPath gives for that material name.
  gFolders.ImageFolder = tmp_.Path() + "Img/";
  ASSERT_TRUE(fs::CreateDirectories(gFolders.ImageFolder));
  QImage photo(300, 200, QImage::Format_RGB32);
  QPainter p(&photo);
  // A wood-like sample: brown bands of grain.
  for (int y = 0; y < 200; ++y) {
    // As y runs, y * 7 mod 23 cycles, so v takes values from 0 to 66. For example y = 4 gives 28
    // mod 23 = 5, v = 15 and the colour (157, 105, 63).
    const int v = (y * 7 % 23) * 3;
    p.fillRect(0, y, 300, 1, QColor(150 + v / 2, 100 + v / 3, 60 + v / 4));
  }
  // The painter is ended before saving, so every band is in the image.
  p.end();
  ASSERT_TRUE(photo.save(ToQ(MaterialPhotoPath("NOBILITATO BIANCO")), "JPEG"));
  gGlobal.MaterialPhotos = true;
  test::OnNextDialog(grab("preview.png"));
  ShowImagePreview(true, false, "1/1", 1, 1, 1, 1, plan.planKey, true, true, true, true, true, true);
  // Called after the preview, so later tests start from reset units and no drawing targets.
  ResetAllUnits();
  SetDrawTargets(nullptr);
}

}  // namespace
}  // namespace talvem
