/*
 * Drives the program's own file chooser and the standard QFileDialog through ChooseFileDialog and
 * ChooseFileName, in open and save modes, against files made in an Archivi folder under
 * DataFolder. Each test queues a handler with test::OnNextDialog that finds the chooser's widgets
 * by object name and clicks and types as a user would. The test then checks the returned path or
 * gSceltaFile.LastChosenFile, the questions and messages recorded by ui::Scripted(), and the files
 * left on disk. Answers are queued on ui::Scripted() before the click that asks for them. The
 * expected paths show that the folder argument ".Archivi" resolves to that Archivi folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgSceltaFile.h"
#include "core/ui/TgScFile.h"
#include "core/ui/TgSceltaFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

QListWidget* List(QDialog& d) { return test::Child<QListWidget>(&d, "ListBox1"); }
QPushButton* Button(QDialog& d, const char* name) { return test::Child<QPushButton>(&d, name); }
QCheckBox* Check(QDialog& d, const char* name) { return test::Child<QCheckBox>(&d, name); }
QLineEdit* Edit(QDialog& d, const char* name) { return test::Child<QLineEdit>(&d, name); }
std::string LabelText(QDialog& d) { return FromQ(test::Child<QLabel>(&d, "Label1")->text()); }

// Reads the entry texts in display order; the tests below expect them without extension and
// title-cased.
std::vector<std::string> Shown(QDialog& d) {
  std::vector<std::string> out;
  for (int i = 0; i < List(d)->count(); ++i) out.push_back(FromQ(List(d)->item(i)->text()));
  return out;
}

// Clicks the centre of the row's rectangle inside the list's viewport, where a real click on that
// row lands.
void ClickEntry(QDialog& d, int row) {
  QListWidget* list = List(d);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// A missing or hidden button fails the test here instead of being clicked, since several tests
// depend on the chooser hiding buttons.
void Click(QDialog& d, const char* name) {
  QPushButton* b = Button(d, name);
  ASSERT_NE(b, nullptr) << name;
  ASSERT_TRUE(b->isVisible()) << name;
  QTest::mouseClick(b, Qt::LeftButton);
}

class FileChooser : public ::testing::Test {
 protected:
  // Each test gets a fresh DataFolder holding an empty Archivi subfolder; Touch and Files work
  // only inside it.
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    fs::CreateDirectory(tmp_.File("Archivi"));
  }
  void Touch(const std::string& name) { test::WriteBytes(tmp_.File("Archivi/" + name), "x"); }
  // Names as stored on disk, letter case included, so tests can check that no file was created or
  // renamed.
  std::vector<std::string> Files() { return fs::ListFiles(tmp_.File("Archivi")); }
  test::TempFolder tmp_;
};

TEST_F(FileChooser, SaveModeTurnsTheTypedNameIntoAFileName) {
  Touch("Esistente.pnl");
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Salva lista");
    EXPECT_TRUE(test::Child<QGroupBox>(&d, "GroupBox2")->isVisible());
    EXPECT_FALSE(test::Child<QLabel>(&d, "Label1")->isVisible());
    EXPECT_FALSE(Button(d, "Button_Load")->isVisible()) << "only when opening";
    EXPECT_EQ(Button(d, "BitBtn1")->text(), QString("Memorizza"));
    EXPECT_EQ(FromQ(Edit(d, "Edit1")->text()), "Cucina Rossi");  // the default name's base, title-cased
    EXPECT_EQ(d.focusWidget(), Edit(d, "Edit1"));
    EXPECT_EQ(Shown(d), std::vector<std::string>{"Esistente"});
    Edit(d, "Edit1")->clear();
    EXPECT_FALSE(Button(d, "BitBtn1")->isVisible()) << "nothing to save under";
    QTest::keyClicks(Edit(d, "Edit1"), "via del corso 5/a!");
    QTest::keyClick(Edit(d, "Edit1"), Qt::Key_Return);
  });
  // Save mode with a default name whose folder is ignored: only its base name, CUCINA ROSSI, fills
  // the edit.
  ASSERT_TRUE(ChooseFileDialog("Salva lista", "", "/altrove/CUCINA ROSSI.pnl", true, "", "", "pnl", ".Archivi"));
  // The slash and the exclamation mark are dropped and each word is capitalised except "del", so
  // "via del corso 5/a!" becomes "Via del Corso 5a", placed in the chooser's folder with the pnl
  // extension.
  EXPECT_EQ(gSceltaFile.LastChosenFile, tmp_.File("Archivi/Via del Corso 5a.pnl"));
}

TEST_F(FileChooser, SavingOverAFileKeepsItsNameOnDisk) {
  Touch("VIA DEL CORSO.pnl");
  // OnNextDialog serves one dialog, so the typing is queued again before each call.
  const auto typeName = [] {
    test::OnNextDialog([](QDialog& d) {
      EXPECT_EQ(Shown(d), std::vector<std::string>{"Via del Corso"});
      QTest::keyClicks(Edit(d, "Edit1"), "via del corso");
      Click(d, "BitBtn1");
    });
  };
  // The file is replaced only once the person agrees.
  ui::Scripted().Clear();
  ui::Scripted().QueueAnswer(ui::kNo);
  typeName();
  // Answering No to the overwrite question makes the whole call return an empty name.
  EXPECT_EQ(ChooseFileName("", "", ".Archivi", false, true, "", "", "pnl"), "");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion),
            std::vector<std::string>{"Confermi riscrittura " + tmp_.File("Archivi/VIA DEL CORSO.pnl") + "?"});
  ui::Scripted().QueueAnswer(ui::kYes);
  typeName();
  // With Yes the result keeps the file's own upper-case name, not the title-cased one typed.
  EXPECT_EQ(ChooseFileName("", "", ".Archivi", false, true, "", "", "pnl"), tmp_.File("Archivi/VIA DEL CORSO.pnl"));

  // A name with nothing a file name can hold names no file.
  test::OnNextDialog([](QDialog& d) {
    QTest::keyClicks(Edit(d, "Edit1"), "///");
    Click(d, "BitBtn1");
  });
  EXPECT_EQ(ChooseFileName("", "", ".Archivi", false, true, "", "", "pnl"), "");
  // No file was created, and the existing one keeps its upper-case name.
  EXPECT_EQ(Files(), std::vector<std::string>{"VIA DEL CORSO.pnl"});
}

// The name typed with the list's extension, in another letter case, is the
// file of the list: the one question about replacing it, and its name on disk.
TEST_F(FileChooser, ANameTypedWithTheExtensionIsTheFileOfTheList) {
  Touch("Setcm.poc");
  Touch("Altro.poc");
  test::OnNextDialog([](QDialog& d) {
    Edit(d, "Edit1")->clear();
    QTest::keyClicks(Edit(d, "Edit1"), "SETCM.POC");
    Click(d, "BitBtn1");
  });
  ui::Scripted().Clear();
  ui::Scripted().QueueAnswer(ui::kYes);
  // SETCM.POC is matched to Setcm.poc without a second extension being added, and the result takes
  // the name on disk.
  EXPECT_EQ(ChooseFileName("Salva parametri programma", "", ".Archivi", false, true, "", "", "poc"),
            tmp_.File("Archivi/Setcm.poc"));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion),
            std::vector<std::string>{"Confermi riscrittura " + tmp_.File("Archivi/Setcm.poc") + "?"});
  // No SETCM.POC file appears beside the two that were there.
  EXPECT_EQ(Files(), (std::vector<std::string>{"Altro.poc", "Setcm.poc"}));
}

// The settings folder of a program folder with "Dati" holds the program's
// own files only: a name chosen there is refused, and nothing is asked.
TEST_F(FileChooser, ANameInTheSettingsFolderIsRefused) {
  gFolders.ProgramFolder = tmp_.Path();
  // DataFolder is the Dati folder inside the program folder, with SysFolder inside it.
  gFolders.DataFolder = tmp_.File("Dati/");
  gFolders.SysFolder = tmp_.File("Dati/Sys/");
  ASSERT_TRUE(fs::CreateDirectories(gFolders.SysFolder));
  test::OnNextDialog([](QDialog& d) {
    QTest::keyClicks(Edit(d, "Edit1"), "lista");
    Click(d, "BitBtn1");
  });
  ui::Scripted().Clear();
  EXPECT_EQ(ChooseFileName("", "", gFolders.SysFolder, false, true, "", "", "pnl"), "");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            std::vector<std::string>{"ERRORE: File riservato al programma, non scritto: " +
                                     tmp_.File("Dati/Sys/Lista.pnl")});
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());
}

// A plan is three files: the name chosen to save under is refused when any
// of its companions is a link (symbolic or hard) to a program's file, in the
// program's chooser and in the standard dialog alike, before anything is asked.
TEST_F(FileChooser, ANameWhoseCompanionIsALinkToAProgramsFileIsRefused) {
  gFolders.ArchiveFolder = ".Archivi";  // where the users file lies
  const std::string users = tmp_.File("Archivi/QelPkey.dat");
  test::WriteBytes(users, "utenti");
  // Across the four cases each companion, each link kind and each dialog appears at least once.
  struct Case {
    const char* companion;
    bool hard;
    bool standardDialog;
  };
  const std::vector<Case> cases = {{"pdp", false, false}, {"pdo", true, false}, {"pdp", true, true},
                                   {"pdo", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.companion) + (c.hard ? " hard" : " symbolic") + (c.standardDialog ? " standard" : ""));
    const std::string planted = tmp_.File("Archivi/Trap.") + c.companion;
    // ::link makes a hard link and ::symlink a symbolic one; both fail when the name already
    // exists, which is why each case unlinks it at the end.
    ASSERT_EQ(c.hard ? ::link(users.c_str(), planted.c_str()) : ::symlink(users.c_str(), planted.c_str()), 0);
    gGlobal.UseWindowsFileDialogs = c.standardDialog;
    test::OnNextDialog([this, c](QDialog& d) {
      if (c.standardDialog) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(fd, nullptr);
        // The full path without an extension, matching the bare "Trap" typed in the program's
        // chooser.
        fd->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(tmp_.File("Archivi/Trap")));
        d.accept();
        return;
      }
      QTest::keyClicks(Edit(d, "Edit1"), "Trap");
      Click(d, "BitBtn1");
    });
    ui::Scripted().Clear();
    gMessages.HasLastError = false;  // the same error again is shown again
    // Save mode with companions pdp and pdo and default extension pdt: "Trap" names Trap.pdt,
    // Trap.pdp and Trap.pdo.
    EXPECT_FALSE(ChooseFileDialog("Salva Piano di Taglio Attivo", "", "", true, "pdp|pdo", "", "pdt", ".Archivi"));
    EXPECT_EQ(gSceltaFile.LastChosenFile, "");
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
              std::vector<std::string>{"ERRORE: File riservato al programma, non scritto: " + planted});
    EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());
    // The file the link points to keeps its contents.
    EXPECT_EQ(test::ReadBytes(users), "utenti");
    ::unlink(planted.c_str());
  }
  // Without the link the name is taken.
  gGlobal.UseWindowsFileDialogs = false;
  test::OnNextDialog([](QDialog& d) {
    QTest::keyClicks(Edit(d, "Edit1"), "Trap");
    Click(d, "BitBtn1");
  });
  EXPECT_TRUE(ChooseFileDialog("Salva Piano di Taglio Attivo", "", "", true, "pdp|pdo", "", "pdt", ".Archivi"));
  // With the link removed, the same name is accepted and gets the pdt extension.
  EXPECT_EQ(gSceltaFile.LastChosenFile, tmp_.File("Archivi/Trap.pdt"));
}

TEST_F(FileChooser, OpenModeWithOneFilePreselectsIt) {
  Touch("ARMADIO ANTA.ord");
  // Only .ord files are listed, so altro.pnl is left out and a single entry remains.
  Touch("altro.pnl");
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Gestione configurazioni");
    EXPECT_EQ(Shown(d), std::vector<std::string>{"Armadio Anta"});
    EXPECT_EQ(List(d)->currentRow(), 0);
    EXPECT_TRUE(List(d)->item(0)->isSelected());
    EXPECT_EQ(LabelText(d), "Armadio Anta");
    EXPECT_FALSE(test::Child<QGroupBox>(&d, "GroupBox2")->isVisible());
    EXPECT_FALSE(Edit(d, "Edit2")->isVisible()) << "no search for a single file";
    EXPECT_TRUE(Button(d, "Button_Load")->isVisible());
    EXPECT_EQ(Button(d, "BitBtn1")->text(), QString("Seleziona"));
    EXPECT_EQ(d.focusWidget(), Button(d, "BitBtn1"));
    EXPECT_EQ(FromQ(test::Child<QGroupBox>(&d, "GroupBox1")->title()),
              " Elenco  (1) ");  // the padded word, then the count
    Click(d, "BitBtn1");
  });
  ASSERT_TRUE(ChooseFileDialog("", "", "", false, "", "", "ord", ".Archivi"));
  // The result is the name on disk, ARMADIO ANTA.ord, not the shown "Armadio Anta".
  EXPECT_EQ(gSceltaFile.LastChosenFile, tmp_.File("Archivi/ARMADIO ANTA.ord"));
}

TEST_F(FileChooser, OpenModeWithSeveralFilesWaitsForAPick) {
  for (const char* f : {"cucina.ord", "Armadio.ORD", "bagno.ord"}) Touch(f);
  test::OnNextDialog([](QDialog& d) {
    // Armadio.ORD is listed, so the extension matches in any letter case, and entries sort
    // alphabetically whatever their case on disk.
    EXPECT_EQ(Shown(d), (std::vector<std::string>{"Armadio", "Bagno", "Cucina"}));
    // With several entries nothing is preselected, so the select and delete buttons stay hidden
    // until a pick.
    EXPECT_FALSE(Button(d, "BitBtn1")->isVisible());
    EXPECT_FALSE(Button(d, "BitBtn_Canc")->isVisible());
    EXPECT_EQ(d.focusWidget(), Edit(d, "Edit2"));
    QTest::keyClicks(Edit(d, "Edit2"), "ar");
    EXPECT_EQ(Shown(d), std::vector<std::string>{"Armadio"});
    EXPECT_TRUE(Edit(d, "Edit2")->isVisible()) << "kept while a search is set";
    // Clearing the search restores all three entries.
    Click(d, "Button_AzzeraCerca");
    EXPECT_EQ(Shown(d).size(), 3u);
    ClickEntry(d, 0);
    EXPECT_EQ(LabelText(d), "Armadio");
    EXPECT_TRUE(Button(d, "BitBtn1")->isVisible());
    QListWidget* list = List(d);
    // A double click on the entry chooses it, and the result is Armadio.ORD as named on disk.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  });
  EXPECT_EQ(ChooseFileName("Apri commessa", "", ".Archivi", true, false, "", "", "ord"),
            tmp_.File("Archivi/Armadio.ORD"));

  test::OnNextDialog([](QDialog& d) {
    ClickEntry(d, 2);
    // BitBtn2 leaves without a choice, and LastChosenFile is reset to empty.
    Click(d, "BitBtn2");
  });
  EXPECT_FALSE(ChooseFileDialog("Apri", "", "", false, "", "", "ord", ".Archivi"));
  EXPECT_EQ(gSceltaFile.LastChosenFile, "");
}

TEST_F(FileChooser, DeletingTheFirstEntriesTakesTheirCompanions) {
  // The entries are the pdt files A to D; the lrd and lnl files, in any letter case, are their
  // companions.
  for (const char* f : {"A.pdt", "a.lrd", "A.lnl", "B.pdt", "B.LRD", "C.pdt", "c.lnl", "D.pdt", "D.lrd", "D.lnl"})
    Touch(f);
  test::OnNextDialog([](QDialog& d) {
    ClickEntry(d, 2);
    EXPECT_TRUE(Check(d, "CheckBox1")->isVisible());
    EXPECT_FALSE(Check(d, "CheckBox2")->isVisible()) << "only without a confirmation for each";
    EXPECT_EQ(FromQ(Button(d, "BitBtn_Canc")->toolTip()), "Cancella la riga evidenziata");
    // Checking CheckBox1 reveals CheckBox2; with both checked, the delete button's tooltip and
    // action reach every row above the highlighted one.
    QTest::mouseClick(Check(d, "CheckBox1"), Qt::LeftButton);
    ASSERT_TRUE(Check(d, "CheckBox2")->isVisible());
    QTest::mouseClick(Check(d, "CheckBox2"), Qt::LeftButton);
    EXPECT_EQ(FromQ(Button(d, "BitBtn_Canc")->toolTip()),
              "Cancella la riga evidenziata e tutte le righe che la precedono nella lista");
    ui::Scripted().QueueAnswer(ui::kYes);
    // One question covers the three rows A, B and C, and D is left as the current row.
    Click(d, "BitBtn_Canc");
    EXPECT_EQ(Shown(d), std::vector<std::string>{"D"});
    EXPECT_EQ(List(d)->currentRow(), 0);
    Click(d, "BitBtn2");
  });
  EXPECT_FALSE(ChooseFileDialog("Apri piano", "", "", false, "lrd|lnl|", "", "pdt", ".Archivi"));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion),
            std::vector<std::string>{"Confermi la cancellazione dei primi 3 elementi?"});
  // Only D's three files remain: a.lrd, A.lnl, B.LRD and c.lnl went with their entries, whatever
  // their case.
  EXPECT_EQ(Files(), (std::vector<std::string>{"D.lnl", "D.lrd", "D.pdt"}));
}

TEST_F(FileChooser, DeletingOneEntryAsksFirst) {
  // B has the companion b.lrd; A and C have none.
  for (const char* f : {"A.pdt", "B.pdt", "b.lrd", "C.pdt"}) Touch(f);
  test::OnNextDialog([](QDialog& d) {
    ClickEntry(d, 1);
    ui::Scripted().QueueAnswer(ui::kNo);
    Click(d, "BitBtn_Canc");
    // Answering No keeps all three entries, and the second click asks the same question again.
    EXPECT_EQ(Shown(d).size(), 3u);
    ui::Scripted().QueueAnswer(ui::kYes);
    Click(d, "BitBtn_Canc");
    EXPECT_EQ(Shown(d), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(List(d)->currentRow(), 1) << "the same position again";
    EXPECT_EQ(LabelText(d), "C");
    Click(d, "BitBtn1");
  });
  EXPECT_EQ(ChooseFileName("", "", ".Archivi", false, false, "lrd|", "", "pdt"), tmp_.File("Archivi/C.pdt"));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion),
            (std::vector<std::string>{"Confermi cancellazione \"B\"?", "Confermi cancellazione \"B\"?"}));
  // b.lrd was deleted together with B.pdt.
  EXPECT_EQ(Files(), (std::vector<std::string>{"A.pdt", "C.pdt"}));
}

// The materials window's "Importa Tabella" lists the tables of the archive,
// the one in force among them: "Cancella" takes an exported table, never
// the one in force.
TEST_F(FileChooser, DeletingTheMaterialsTableInForceIsRefused) {
  Touch("Materiali.TdM");
  Touch("Copia.TdM");
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(Shown(d), (std::vector<std::string>{"Copia", "Materiali"}));
    ClickEntry(d, 1);
    Click(d, "BitBtn_Canc");
    EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty()) << "refused before it is asked";
    EXPECT_EQ(Shown(d), (std::vector<std::string>{"Copia", "Materiali"}));
    ClickEntry(d, 0);
    ui::Scripted().QueueAnswer(ui::kYes);
    Click(d, "BitBtn_Canc");
    EXPECT_EQ(Shown(d), std::vector<std::string>{"Materiali"});
    Click(d, "BitBtn2");
  });
  ui::Scripted().Clear();
  EXPECT_FALSE(ChooseFileDialog("File tabella Materiali da Importare", "", "", false, "",
                                "File tabella Materiali|*.TdM", "TdM", ".Archivi"));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            std::vector<std::string>{"ERRORE: File riservato al programma, non cancellato: " +
                                     tmp_.File("Archivi/Materiali.TdM")});
  // Only Copia.TdM was deleted; the refusal came as a message, not a question.
  EXPECT_EQ(Files(), std::vector<std::string>{"Materiali.TdM"});
}

TEST_F(FileChooser, TheStandardDialogTakesOverInOpenMode) {
  Touch("uno.ord");
  Touch("ordine");
  test::OnNextDialog([](QDialog& d) { Click(d, "Button_Load"); });
  QString seenTitle;
  // Handlers are served in queue order: the first clicks Button_Load in the chooser, and this one
  // serves the standard dialog opened from it.
  test::OnNextDialog([this, &seenTitle](QDialog& d) {
    auto* fd = qobject_cast<QFileDialog*>(&d);
    ASSERT_NE(fd, nullptr);
    EXPECT_TRUE(fd->testOption(QFileDialog::ReadOnly)) << "the dialog deletes and renames nothing";
    seenTitle = fd->windowTitle();
    fd->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(tmp_.File("Archivi/ordine")));
    d.accept();
  });
  ASSERT_TRUE(ChooseFileDialog("Apri commessa", "", "", false, "", "", "ord", ".Archivi"));
  // The ord extension is added even though a file named "ordine" exists without one.
  EXPECT_EQ(gSceltaFile.LastChosenFile, tmp_.File("Archivi/ordine.ord"));
  EXPECT_EQ(seenTitle, QString("Apri commessa"));
}

TEST_F(FileChooser, TheFontSizeStaysWithin6And32) {
  gGlinou.FileChooserFontSize = 40;  // out of range: the default 9
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(gGlinou.FileChooserFontSize, 9);
    // From 9, three clicks reach 6; the two extra clicks leave it there.
    for (int i = 0; i < 5; ++i) Click(d, "Button_Meno");
    EXPECT_EQ(gGlinou.FileChooserFontSize, 6);
    EXPECT_EQ(List(d)->font().pointSize(), 6);
    EXPECT_EQ(FromQ(Button(d, "Button_Meno")->toolTip()), "Riduce le scritte (6)");
    // Thirty clicks from 6 would pass 32, but the size stops there; it is kept in gGlinou and
    // applied to the list and the name field.
    for (int i = 0; i < 30; ++i) Click(d, "Button_Piu");
    EXPECT_EQ(gGlinou.FileChooserFontSize, 32);
    EXPECT_EQ(Edit(d, "Edit1")->font().pointSize(), 32);
    EXPECT_EQ(FromQ(Button(d, "Button_Piu")->toolTip()), "Ingrandisce le scritte (32)");
  });
  // No button chose a file, so the call returns an empty name.
  EXPECT_EQ(ChooseFileName("", "", ".Archivi", false, true, "", "", "pnl"), "");
}

// The name typed in save mode shows whole, at the default size, the
// smallest and the largest, with the window's own "+" too.
TEST_F(FileChooser, TheNameFieldIsHighEnoughForItsFont) {
  // The default and both ends of the range; at 32 the "+" leaves the size unchanged, and the field
  // must still fit.
  for (const int size : {6, 9, 32}) {
    SCOPED_TRACE(size);
    gGlinou.FileChooserFontSize = size;
    test::OnNextDialog([](QDialog& d) {
      QLineEdit* name = Edit(d, "Edit1");
      ASSERT_NE(name, nullptr);
      const auto fits = [name] {
        // Events are pumped first so the layout has applied the new font before the height is
        // compared with the field's minimum.
        test::PumpEvents();
        return name->height() >= name->minimumSizeHint().height();
      };
      EXPECT_TRUE(fits()) << name->height() << " < " << name->minimumSizeHint().height();
      Click(d, "Button_Piu");
      EXPECT_TRUE(fits()) << name->height() << " < " << name->minimumSizeHint().height();
    });
    EXPECT_EQ(ChooseFileName("Salva Piano di Taglio Attivo", "Prova", ".Archivi", false, true, "", "", "pdt"), "");
  }
}

TEST_F(FileChooser, TheFirstAndLastButtonsServeLongLists) {
  for (const char* f : {"a.pnl", "b.pnl", "c.pnl", "d.pnl", "e.pnl"}) Touch(f);
  test::OnNextDialog([this](QDialog& d) {
    // Five entries keep Button_Fine hidden; once f.pnl is added and the list refilled, the sixth
    // entry shows it.
    EXPECT_FALSE(Button(d, "Button_Fine")->isVisible()) << "five entries";
    Touch("f.pnl");
    Edit(d, "Edit2")->setText("P");  // fills the list again
    ASSERT_TRUE(Button(d, "Button_Fine")->isVisible());
    Click(d, "Button_Fine");
    // Button_Fine highlights the last entry, F; Button_Inizio then returns to the first, so a.pnl
    // is chosen.
    EXPECT_EQ(LabelText(d), "F");
    Click(d, "Button_Inizio");
    Click(d, "BitBtn1");
  });
  EXPECT_EQ(ChooseFileName("", "", ".Archivi", false, false, "", "", "pnl"), tmp_.File("Archivi/a.pnl"));
}

}  // namespace
}  // namespace talvem
