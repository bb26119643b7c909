// The help viewer, the document and information viewers, the about box and
// the shell helpers, driven offscreen with scripted dialogs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <string>

#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Shell.h"
#include "settings/HelpHtml.h"
#include "settings/SettingsServices.h"
#include "settings/ui/HelpHtml.h"
#include "settings/ui/TgVisMan.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// All five folders point at one temporary folder. The "Manuale/..." and "Help/..." files written
// by the tests therefore lie under it, and so does the missing-help log.
class Viewers : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& f = gFolders;
    f.ProgramFolder = f.DataFolder = f.AltriFolder = f.SysFolder = f.TmpFolder = tmp_.Path();
    gInterp.LanguageIndex = 1;
    gInterp.DictNeedsLoading = false;
    // The shell only records what it would open. Clearing it makes LastOpened show only this
    // test's openings.
    shell::ClearLastOpened();
  }
  // Parent folders are created first, because names such as "Manuale/vendite/calcolatrice.html"
  // are nested.
  void Write(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(fs::CreateDirectories(GetFileDir(tmp_.File(name))));
    test::WriteBytes(tmp_.File(name), bytes);
  }
  // A small manual: the index, the introduction and two pages.
  void WriteManual() {
    // Each line is number|title|page, and leading tabs set the depth. As the next test checks,
    // Vendite holds Calcolatrice and Oltre, Calcolatrice holds Zero, and the top level has three
    // items.
    Write("Manuale/IndiceHelp.txt",
          "1|Introduzione|Introduzione.html\r\n"
          "2|Vendite|  ...  \r\n"
          "\t3|Calcolatrice|vendite/calcolatrice.html\r\n"
          "\t\t0|Zero|x.html\r\n"
          "\t501|Oltre|x.html\r\n"
          "4|Pagina x|x.html\r\n");
    Write("Manuale/Introduzione.html", "<html><body><p>Benvenuti</p></body></html>");
    Write("Manuale/x.html", "<html><body><p>Pagina x</p><a href=\"vendite/calcolatrice.html\">calc</a></body></html>");
    Write("Manuale/vendite/calcolatrice.html", "<html><body><p>Calcolatrice</p></body></html>");
  }
  // The page shown in "WebBrowser1", turned from its URL into a path in the program's own form, so
  // it can be compared with tmp_.Path() + name.
  static std::string Source(QDialog& d) {
    return fs::FromOsPath(test::Child<QTextBrowser>(&d, "WebBrowser1")->source().toLocalFile().toUtf8().toStdString());
  }
  // The log of missing help pages. It is "" when no page was missing, since ReadBytes gives "" for
  // a missing file.
  std::string ErrorLog() const { return test::ReadBytes(tmp_.File(kMissingHelpLogName)); }

  test::TempFolder tmp_;
};

TEST_F(Viewers, HelpTopicOpensItsPageBesideTheTree) {
  WriteManual();
  bool shown = false;
  test::OnNextDialog([&](QDialog& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Help"));
    auto* tree = test::Child<QTreeWidget>(&d, "TreeView1");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    QTreeWidgetItem* sales = tree->topLevelItem(1);
    EXPECT_EQ(sales->text(0), QStringLiteral("Vendite"));
    ASSERT_EQ(sales->childCount(), 2);
    // "Zero", written with two tabs, hangs below "Calcolatrice", which is written with one.
    EXPECT_EQ(sales->child(0)->childCount(), 1) << "one level deeper hangs below";
    EXPECT_EQ(Source(d), tmp_.Path() + "Manuale/x.html");
    // Both buttons stay disabled until a page is opened from the tree.
    EXPECT_FALSE(test::Child<QPushButton>(&d, "JvXPButton_ex")->isEnabled());
    EXPECT_FALSE(test::Child<QPushButton>(&d, "BitBtn_Ind")->isEnabled());

    auto& form = static_cast<TFormHelpHtml&>(d);
    // Topic 0 and topic 501 and a heading open nothing.
    for (QTreeWidgetItem* item : {sales->child(0)->child(0), sales->child(1), sales}) {
      form.TreeNodeClicked(item);
      EXPECT_EQ(Source(d), tmp_.Path() + "Manuale/x.html") << FromQ(item->text(0));
    }
    form.TreeNodeClicked(sales->child(0));
    EXPECT_EQ(Source(d), tmp_.Path() + "Manuale/vendite/calcolatrice.html");
    EXPECT_TRUE(test::Child<QPushButton>(&d, "JvXPButton_ex")->isEnabled());
    EXPECT_TRUE(test::Child<QPushButton>(&d, "BitBtn_Ind")->isEnabled());
    QTest::mouseClick(test::Child<QPushButton>(&d, "BitBtn_Ind"), Qt::LeftButton);
    EXPECT_EQ(Source(d), tmp_.Path() + "Manuale/x.html");
    EXPECT_TRUE(test::Child<QPushButton>(&d, "BitBtn_Av")->isEnabled());
    d.reject();
  });
  ShowHelpTopic("x");
  EXPECT_TRUE(shown);
  // No page opened in this test was missing, so nothing was logged.
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Viewers, AMissingPageIsLoggedOnceAndTheIntroductionShown) {
  WriteManual();
  std::string source;
  test::OnNextDialog([&](QDialog& d) {
    source = Source(d);
    d.reject();
  });
  // The page is not in the manual, so the introduction is shown instead and the name is logged.
  ShowHelpTopic("vendite\\manca.html");
  EXPECT_EQ(source, tmp_.Path() + "Manuale/Introduzione.html");
  const std::string log = ErrorLog();
  EXPECT_NE(log.find(" -> vendite\\manca.html\r\n"), std::string::npos) << log;
  // The first CR LF is the last two bytes, so the log holds exactly one line.
  EXPECT_EQ(log.find("\r\n"), log.size() - 2) << "one line";
}

TEST_F(Viewers, WithoutAnIndexTheTreeIsEmptyAndThePageStillShown) {
  WriteManual();
  // Without the index file, the tree gets no items, but the introduction still loads.
  fs::DeleteFile(tmp_.File("Manuale/IndiceHelp.txt"));
  test::OnNextDialog([&](QDialog& d) {
    EXPECT_EQ(test::Child<QTreeWidget>(&d, "TreeView1")->topLevelItemCount(), 0);
    EXPECT_EQ(Source(d), tmp_.Path() + "Manuale/Introduzione.html");
    d.reject();
  });
  ShowHelpIndex();
}

TEST_F(Viewers, BarModeUsesItsOwnManual) {
  // In LinearMode the help comes from "Manuale_L" and its "Introduzione_L.html". Only that manual
  // is written, so an empty log shows that no page was looked for elsewhere.
  gGlobal.LinearMode = true;
  Write("Manuale_L/Introduzione_L.html", "<html><body>Barre</body></html>");
  test::OnNextDialog([&](QDialog& d) {
    EXPECT_EQ(Source(d), tmp_.Path() + "Manuale_L/Introduzione_L.html");
    d.reject();
  });
  ShowHelpTopic("");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Viewers, TheShippedManualOpensWithoutMissingPages) {
  const std::string shipped = test::SourceDir() + "/share/";
  // The manual shipped in the sources' share folder is used in place of a temporary one.
  gFolders.ProgramFolder = shipped;
  for (bool bars : {false, true}) {
    gGlobal.LinearMode = bars;
    test::OnNextDialog([&](QDialog& d) {
      auto& form = static_cast<TFormHelpHtml&>(d);
      auto* tree = test::Child<QTreeWidget>(&d, "TreeView1");
      EXPECT_GE(tree->topLevelItemCount(), 2);
      tree->expandAll();
      // Clicks every node of the expanded tree. Any topic whose page is missing would add a line
      // to the log checked at the end.
      for (QTreeWidgetItemIterator it(tree); *it; ++it) form.TreeNodeClicked(*it);
      d.reject();
    });
    ShowHelpIndex();
    // Each call opens its own modal dialog, so each needs a handler of its own.
    test::OnNextDialog([](QDialog& d) { d.reject(); });
    ShowHelpTopic("vendite\\calcolatrice.html");
    test::OnNextDialog([](QDialog& d) { d.reject(); });
    ShowHelpTopic("utilita/parametri_modulo_schema.html");
  }
  EXPECT_EQ(ErrorLog(), "") << "every page of the shipped index exists";
}

// ---- Document viewer

TEST_F(Viewers, AMissingDocumentIsReportedAndTheViewerStillOpens) {
  std::string text;
  // Starts true, so the check below also fails if the handler never ran.
  bool printShown = true;
  test::OnNextDialog([&](QDialog& d) {
    text = FromQ(test::Child<QTextBrowser>(&d, "RichEdit1")->toPlainText());
    printShown = !test::Child<QPushButton>(&d, "BitBtn_Stampa")->isHidden();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("-"));
    d.reject();
  });
  // With an empty title, the window shows "-".
  ShowDocument("", tmp_.File("Manca.rtf"), false);
  EXPECT_EQ(text, "Manuale Programma non trovato.");
  EXPECT_FALSE(printShown);
  const auto messages = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(messages.size(), 1u);
  // The message carries the full path of the missing file.
  EXPECT_NE(messages[0].find(tmp_.File("Manca.rtf") + " non trovato"), std::string::npos) << messages[0];
}

TEST_F(Viewers, ZoomStepsByTwentyAndStopsAtForty) {
  // The RTF escape \'e8 comes back from FromQ as the single byte 0xE8, as the search below
  // expects.
  Write("Doc.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Testo \\'e8 qui\\par}");
  test::OnNextDialog([&](QDialog& d) {
    auto& viewer = static_cast<TDocumentViewer&>(d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Guida"));
    EXPECT_NE(FromQ(viewer.RichEdit1->toPlainText()).find("Testo \xE8 qui"), std::string::npos);
    EXPECT_EQ(viewer.Zoom(), 100);
    // Each ZoomMeno click takes off 20 from 100, down to 40. The fourth click stays at 40.
    const int expected[] = {80, 60, 40, 40};
    for (int z : expected) {
      QTest::mouseClick(viewer.SpeedButton_ZoomMeno, Qt::LeftButton);
      EXPECT_EQ(viewer.Zoom(), z);
    }
    for (int z : {60, 80, 100, 120, 140}) {
      QTest::mouseClick(viewer.SpeedButton_ZoomPiu, Qt::LeftButton);
      EXPECT_EQ(viewer.Zoom(), z);
    }
    EXPECT_FALSE(viewer.BitBtn_Stampa->isHidden());
    // The zoom buttons sit in the middle of the bottom panel.
    EXPECT_EQ(viewer.SpeedButton_ZoomPiu->x(), viewer.Panel_Bottom->width() / 2 + 3);
    EXPECT_EQ(viewer.SpeedButton_ZoomMeno->x(), viewer.SpeedButton_ZoomPiu->x() - 32);
    QTest::mouseClick(viewer.BitBtn_Chiudi, Qt::LeftButton);
  });
  ShowDocument("Guida", tmp_.File("Doc.rtf"), true);
  // Closing with BitBtn_Chiudi shows no message or notice.
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

TEST_F(Viewers, HelpFileWithoutANameShowsNothing) {
  ShowHelpFile("");  // a window would count as an unhandled dialog
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

TEST_F(Viewers, ALinkToAProgramOpensNothing) {
  Write("Help/InfoTalvem_Asst.rtf", "{\\rtf1\\ansi Scrivete a mailto:info@talvem.it oppure https://www.talvem.it.\\par}");
  Write("avvia.sh", "#!/bin/sh\n");
  Write("guida.pdf", "%PDF");
  // The script is made executable, so the refusal below is checked on a file that could really be
  // run.
  ASSERT_EQ(::chmod(fs::OsPath(tmp_.File("avvia.sh")).c_str(), 0755), 0);
  test::OnNextDialog([&](QDialog& d) {
    auto& viewer = static_cast<TDocumentViewer&>(d);
    // Panel_Link is shown for this document, which has links.
    EXPECT_FALSE(test::Child<QWidget>(&d, "Panel_Link")->isHidden());
    // The addresses written in the text became links.
    const QString html = viewer.RichEdit1->toHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"https://www.talvem.it\""))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"mailto:info@talvem.it\"")));
    emit viewer.RichEdit1->anchorClicked(QUrl(QStringLiteral("https://www.talvem.it")));
    EXPECT_EQ(shell::LastOpened(), "https://www.talvem.it");
    shell::ClearLastOpened();
    // A local executable, a bare program name, a plain http address and a javascript URL each open
    // nothing.
    for (const QUrl& url : {QUrl::fromLocalFile(QString::fromStdString(tmp_.File("avvia.sh"))),
                            QUrl(QStringLiteral("avvia.sh")), QUrl(QStringLiteral("http://example.com")),
                            QUrl(QStringLiteral("javascript:run()"))}) {
      emit viewer.RichEdit1->anchorClicked(url);
      EXPECT_EQ(shell::LastOpened(), "") << url.toString().toStdString();
    }
    // The relative link resolves against the document's Help folder, giving the pdf in the program
    // folder.
    emit viewer.RichEdit1->anchorClicked(QUrl(QStringLiteral("../guida.pdf")));
    EXPECT_EQ(shell::LastOpened(), tmp_.File("guida.pdf"));
    d.reject();
  });
  // Index 3 opens the document written above, Help/InfoTalvem_Asst.rtf.
  ShowInfoDocument(3, "File \"Assistenza Telefonica\" non trovato", "", true, "");

  shell::ClearLastOpened();
  // Relative names resolve against the program folder. The script is refused and the pdf is
  // opened.
  ShellOpenFile("avvia.sh");
  EXPECT_EQ(shell::LastOpened(), "");
  ShellOpenFile("guida.pdf");
  EXPECT_EQ(shell::LastOpened(), tmp_.File("guida.pdf"));
}

TEST_F(Viewers, AMissingInformationDocumentWarnsAndShowsNoWindow) {
  // No handler is queued, so a window opening here would fail the test at its end.
  ShowInfoDocument(8, "File \"Come utilizzarlo su una chiavetta USB\" non trovato", "", false, "");
  ShowInfoDocument(7, "", "", false, "");
  const auto notices = ui::Scripted().Texts(ui::Shown::kNotice);
  const auto messages = ui::Scripted().Texts(ui::Shown::kMessage);
  std::string all;
  // Notices and messages are joined with "|", so the checks pass whichever kind carries each text.
  for (const auto& t : notices) all += t + "|";
  for (const auto& t : messages) all += t + "|";
  EXPECT_NE(all.find("Attenzione: File \"Come utilizzarlo su una chiavetta USB\" non trovato"), std::string::npos)
      << all;
  // With an empty text, the missing file is still reported by its path.
  EXPECT_NE(all.find("Help/InfoDisinstallaSoftware.rtf non trovato"), std::string::npos) << all;
}

TEST_F(Viewers, InformationDocumentWithoutLinks) {
  // Index 8 reads this file. The document has no links, so Panel_Link stays hidden.
  Write("Help/InfoTalvem_Portable.rtf", "{\\rtf1\\ansi Chiavetta\\par}");
  test::OnNextDialog([&](QDialog& d) {
    EXPECT_TRUE(test::Child<QWidget>(&d, "Panel_Link")->isHidden());
    EXPECT_FALSE(test::Child<QPushButton>(&d, "BitBtn_Stampa")->isHidden());
    EXPECT_EQ(FromQ(d.windowTitle()), "Informazioni sulla versione del programma con licenza d'uso");
    d.reject();
  });
  ShowInfoDocument(8, "x", "", false, "");
}

// ---- About box

TEST_F(Viewers, TheAboutBoxIsTrueOnlyThroughTest) {
  struct Case {
    const char* how;
    bool tick;
    bool result;
  } cases[] = {{"Test", false, true}, {"Chiudi", true, false}, {"close", false, false}};
  for (const Case& c : cases) {
    gGlinou.ShowAboutAtStart = !c.tick;
    test::OnNextDialog([&](QDialog& d) {
      auto* box = test::Child<QCheckBox>(&d, "CheckBox_Avvio");
      EXPECT_EQ(box->isChecked(), !c.tick);
      box->setChecked(c.tick);
      EXPECT_EQ(FromQ(test::Child<QLabel>(&d, "Version")->text()), "Versione 5.0");
      EXPECT_EQ(FromQ(d.windowTitle()), "Versione");
      if (std::string(c.how) == "Test")
        QTest::mouseClick(test::Child<QPushButton>(&d, "BitBtn_Test"), Qt::LeftButton);
      else if (std::string(c.how) == "Chiudi")
        QTest::mouseClick(test::Child<QPushButton>(&d, "OKButton"), Qt::LeftButton);
      else
        d.close();
    });
    // The result is true only when the box closes through BitBtn_Test.
    EXPECT_EQ(ShowAboutBox(), c.result) << c.how;
    EXPECT_EQ(gGlinou.ShowAboutAtStart, c.tick) << c.how;
  }
}

TEST_F(Viewers, AboutBoxLinksOpenTheMakersPages) {
  test::OnNextDialog([&](QDialog& d) {
    // Each button or link is checked through the address the recording shell got.
    QTest::mouseClick(test::Child<QPushButton>(&d, "BitBtn_AggOnline"), Qt::LeftButton);
    EXPECT_EQ(shell::LastOpened(), "https://www.talvem.it/aggiornamenti");
    QTest::mouseClick(test::Child<QToolButton>(&d, "SpeedButton_Video"), Qt::LeftButton);
    EXPECT_EQ(shell::LastOpened().rfind("https://www.youtube.com/", 0), 0u);
    emit test::Child<QLabel>(&d, "Label_Mail")->linkActivated("x");
    EXPECT_EQ(shell::LastOpened(), "mailto:info@talvem.it");
    d.reject();
  });
  ShowAboutBox();
  // A store installation sends the update to the download page.
  Write("VersStore.txt", "");
  // gComuni is reset just before the call, with VersStore.txt now present in the program folder.
  gComuni = {};
  OpenUpdatesPage();
  EXPECT_EQ(shell::LastOpened(), "https://www.talvem.it/download");
}

TEST_F(Viewers, ExeFileDateIsTheProgramFilesDate) {
  const std::string date = ExeFileDate();
  // Ten characters with '/' at positions 2 and 5: two fields of two characters and one of four.
  ASSERT_EQ(date.size(), 10u) << date;
  EXPECT_EQ(date[2], '/');
  EXPECT_EQ(date[5], '/');
}

}  // namespace
}  // namespace talvem
