/*
 * Tests the language window. The fixture builds a program folder tree under a scoped home, writes
 * a three-entry dictionary with six language columns, and installs the language and ask-text
 * dialogs. Each ShowLanguageDialog or LoadLanguageSetting call then opens the window, which a
 * handler queued with test::OnNextDialog drives. The tests cover choosing a language at first
 * start and later, captions that follow the checked radio button, editing, sorting and saving
 * translations, the question asked before dropping unsaved edits, the memo page, and the
 * developer-only pages. Results are read back from the language file, the dictionary file,
 * Translate and the texts recorded by ui::Scripted, and a last test checks Qt's own translations.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "core/TgInterp.h"
#include "core/TgInterp_Window.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "core/ui/TgInterp.h"
#include "core/ui/TgLegTxt.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Shell.h"
#include "platform/qt/StringGrid.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Columns are Italian, English, Spanish, French, German and custom. Only "Salva" has a German
// text, and "Chiudi" has English alone.
const std::vector<std::string> kDictionary = {
    "Salva|Save|Guardar||Speichern||",
    "Apri|Open|Abrir|",
    "Chiudi|Close|",
};

QPushButton* Button(QDialog& d, const char* name) { return test::Child<QPushButton>(&d, name); }
TStringGrid* Grid(QDialog& d, const char* name) { return test::Child<TStringGrid>(&d, name); }
// Radio buttons are named by language number; RadioButton2 is English, the language written as
// "2".
QRadioButton* Radio(QDialog& d, int language) {
  return test::Child<QRadioButton>(&d, ("RadioButton" + std::to_string(language)).c_str());
}

void Click(QDialog& d, const char* name) {
  QPushButton* b = Button(d, name);
  ASSERT_NE(b, nullptr) << name;
  // The button must be visible and enabled, so a click on a button of a hidden page fails the
  // test.
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
  QTest::mouseClick(b, Qt::LeftButton);
}

// The captions of the visible pages, in order.
std::vector<std::string> VisiblePages(QDialog& d) {
  auto* tabs = test::Child<QTabWidget>(&d, "PageControl1");
  std::vector<std::string> pages;
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->isTabVisible(i)) pages.push_back(FromQ(tabs->tabText(i)));
  return pages;
}
std::string CurrentPage(QDialog& d) { return FromQ(test::Child<QTabWidget>(&d, "PageControl1")->currentWidget()->objectName()); }

// Types into the given cell of the grid and ends with Enter.
void TypeInCell(TStringGrid* g, int col, int row, const std::string& text) {
  // Sets the current cell first, because test::TypeInCell types into whichever cell is current.
  g->Data().SetCurrent(col, row);
  test::TypeInCell(g, text);
}

class LanguageWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string root = home_.Path();
    gFolders.ProgramFolder = root;
    gFolders.DataFolder = root + "Dati/";
    gFolders.SysFolder = root + "Dati/Sys/";
    gFolders.AltriFolder = root + "Altri/";
    // The system and other folders must exist before the language and dictionary files are written
    // into them.
    fs::CreateDirectories(gFolders.SysFolder);
    fs::CreateDirectories(gFolders.AltriFolder);
    test::WriteBytes(DictionaryFile(), test::CrLf(kDictionary));
    InstallLanguageDialog();
    InstallAskTextDialog();
  }
  void TearDown() override { SetLanguageDialog(nullptr); }

  std::string DictionaryFile() const { return gFolders.AltriFolder + "Dizionario.dat"; }
  std::string LanguageFile() const { return gFolders.SysFolder + "Lingua.dat"; }
  void UseLanguage(int language) {
    test::WriteBytes(LanguageFile(), test::CrLf({std::to_string(language)}));
    LoadLanguageSetting();
  }
  // The message texts recorded by the scripted UI since it was last cleared.
  std::vector<std::string> Messages() const { return ui::Scripted().Texts(ui::Shown::kMessage); }

  test::ScopedHome home_;
};

TEST_F(LanguageWindow, FirstStartAsksTheLanguageAndEnglishTakesEffect) {
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(VisiblePages(d), std::vector<std::string>{"Lingua"});
    EXPECT_TRUE(Radio(d, kItalian)->isChecked());
    EXPECT_EQ(FromQ(d.windowTitle()), "Personalizza Programma");
    EXPECT_EQ(d.size(), QSize(798, 528));
    // Clicking a radio button switches the window's captions at once, before OK.
    QTest::mouseClick(Radio(d, kEnglish), Qt::LeftButton);
    EXPECT_EQ(FromQ(d.windowTitle()), "Personalize Program");
    EXPECT_EQ(FromQ(Radio(d, kFrench)->text()), "French");
    EXPECT_EQ(FromQ(Button(d, "BitBtn_Annulla")->text()), "Cancel");
    Click(d, "BitBtn_OK");
  });
  LoadLanguageSetting();  // no language file: the window asks
  EXPECT_EQ(gInterp.LanguageIndex, kEnglish);
  // Language 2 is saved as one CRLF-ended line.
  EXPECT_EQ(test::ReadBytes(LanguageFile()), "2\r\n");
  EXPECT_EQ(gText.YesLetter, "Y");
  EXPECT_EQ(Translate("&Apri ..."), "Open ...");
  EXPECT_EQ(Translate("chiudi"), "Close");  // found by its key
  EXPECT_TRUE(Messages().empty()) << "no restart from an unset language";
  // The window's position file is not written at first start.
  EXPECT_FALSE(fs::FileExists(gFolders.SysFolder + "FormInterprete.pos"));
}

TEST_F(LanguageWindow, CancelAtFirstStartLeavesTheLanguageUnset) {
  test::OnNextDialog([](QDialog& d) {
    QTest::mouseClick(Radio(d, kGerman), Qt::LeftButton);
    Click(d, "BitBtn_Annulla");
  });
  // Cancel returns false: the index stays -1, no language file is written, and Translate gives
  // back the Italian.
  EXPECT_FALSE(ShowLanguageDialog(false));
  EXPECT_EQ(gInterp.LanguageIndex, -1);
  EXPECT_FALSE(fs::FileExists(LanguageFile()));
  EXPECT_EQ(Translate("Salva"), "Salva");
}

TEST_F(LanguageWindow, AFlagPictureChoosesAtOnceAndAChangeFromEnglishAsksForARestart) {
  UseLanguage(kEnglish);
  test::OnNextDialog([](QDialog& d) {
    EXPECT_TRUE(Radio(d, kEnglish)->isChecked());
    EXPECT_EQ(FromQ(d.windowTitle()), "Personalize Program");
    // A click on a flag picture chooses that language and closes the window with no OK click.
    QTest::mouseClick(test::Child<QLabel>(&d, "Image5"), Qt::LeftButton);
  });
  EXPECT_TRUE(ShowLanguageDialog(false));
  EXPECT_EQ(test::ReadBytes(LanguageFile()), "5\r\n");
  EXPECT_EQ(Translate("Salva"), "Speichern");
  // Changing from a language already set asks for a restart, unlike the first start.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Uscire e rientrare nel programma per consentire la traduzione dei "
                                                 "componenti."});
}

TEST_F(LanguageWindow, CaptionsFollowTheCheckedLanguage) {
  UseLanguage(kSpanish);
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(FromQ(d.windowTitle()), "Personaliza Programa");
    EXPECT_EQ(FromQ(Radio(d, kSpanish)->text()), "Espa\xF1ol");
    EXPECT_EQ(VisiblePages(d), std::vector<std::string>{"Idioma"});
    QTest::mouseClick(Radio(d, kGerman), Qt::LeftButton);
    EXPECT_EQ(FromQ(Radio(d, kFrench)->text()), "Franz\xF6sisch");
    // The captions now follow German, the checked language.
    EXPECT_EQ(FromQ(Button(d, "BitBtn_Annulla")->text()), "Bricht");
    QTest::mouseClick(Radio(d, kCustomLanguage), Qt::LeftButton);
    // The custom language shows the Italian title.
    EXPECT_EQ(FromQ(d.windowTitle()), "Personalizza Programma");
    Click(d, "BitBtn_Annulla");
  });
  EXPECT_FALSE(ShowLanguageDialog(false));
  // Cancel keeps the Spanish that was set before.
  EXPECT_EQ(gInterp.LanguageIndex, kSpanish);
}

TEST_F(LanguageWindow, AnEditedTranslationIsSavedToTheDictionaryFile) {
  UseLanguage(kEnglish);
  test::OnNextDialog([](QDialog& d) {
    EXPECT_EQ(VisiblePages(d), (std::vector<std::string>{"Personalizza", "Memo"}));
    EXPECT_EQ(CurrentPage(d), "TabSheet_Pers");
    TStringGrid* g = Grid(d, "StringGrid2");
    // StringGrid2 rows show the row number, the Italian text and the current language's text.
    EXPECT_EQ(g->Data().RowTexts(1), (std::vector<std::string>{"1", "Salva", "Save"}));
    EXPECT_EQ(g->Data().RowTexts(3), (std::vector<std::string>{"3", "Chiudi", "Close"}));
    // The '|' typed here is saved as a space, since '|' separates the columns in the file.
    TypeInCell(g, 2, 2, "Open up|now");
    TypeInCell(g, 2, 4, "orphan");  // a row without an Italian text is not saved
    EXPECT_EQ(g->Data().Cell(2, 2), "Open up|now");
    EXPECT_FALSE(test::Child<QCheckBox>(&d, "CheckBox_Ordina")->isChecked());
    Click(d, "Button_SalvaPers");
    // Saving leaves the window open.
    EXPECT_TRUE(Button(d, "Button_SalvaPers")->isVisible());
    d.reject();  // the close box: "Annulla" is on the hidden language page
  });
  EXPECT_FALSE(ShowLanguageDialog(true));
  // Each line is written with all six columns, empty ones included, so shorter lines gain trailing
  // separators.
  EXPECT_EQ(test::ReadBytes(DictionaryFile()),
            "Salva|Save|Guardar||Speichern||\r\n"
            "Apri|Open up now|Abrir||||\r\n"
            "Chiudi|Close|||||\r\n");
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());  // saved: nothing to ask
  // The file is used from the next load on.
  LoadDictionary(false);
  EXPECT_EQ(Translate("Apri"), "Open up now");
}

// A translation typed and the window closed without "Salva" (Esc, the close
// box): the question; Annulla keeps the window and the typing, No leaves the
// file as it was, Si saves it.
TEST_F(LanguageWindow, AnEditedTranslationIsNotDroppedWithoutAQuestion) {
  UseLanguage(kEnglish);
  const std::string before = test::ReadBytes(DictionaryFile());
  // Runs the same edit twice: the first time answered No, the second time Si.
  for (const int answer : {ui::kNo, ui::kYes}) {
    SCOPED_TRACE(answer == ui::kYes ? "Si" : "No");
    ui::Scripted().Clear();
    bool stayed = false;
    test::OnNextDialog([&](QDialog& d) {
      TStringGrid* g = Grid(d, "StringGrid2");
      g->Data().SetCurrent(2, 2);
      g->setFocus();
      // The first key opens the cell editor. The rest go to the widget with focus, which is that
      // editor, so the text is still uncommitted.
      QTest::keyClicks(g, "O");
      QTest::keyClicks(QApplication::focusWidget(), "pen up");  // left in its editor
      // Answers the question that Esc raises. Cancel keeps the window open.
      ui::Scripted().QueueAnswer(ui::kCancel);
      QTest::keyClick(&d, Qt::Key_Escape);
      stayed = d.isVisible();
      // The pending typing reached the cell when the question was asked.
      EXPECT_EQ(g->Data().Cell(2, 2), "Open up");
      ui::Scripted().QueueAnswer(answer);
      d.reject();  // the close box
      EXPECT_FALSE(d.isVisible());
    });
    ShowLanguageDialog(true);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion),
              std::vector<std::string>(2, "Vuoi salvare le modifiche fatte al dizionario?"));
    if (answer == ui::kNo) {
      EXPECT_EQ(test::ReadBytes(DictionaryFile()), before);
    } else {
      EXPECT_EQ(test::ReadBytes(DictionaryFile()),
                "Salva|Save|Guardar||Speichern||\r\n"
                "Apri|Open up|Abrir||||\r\n"
                "Chiudi|Close|||||\r\n");
    }
  }
  // Looked at only: no question.
  ui::Scripted().Clear();
  // Closing with no edit asks nothing.
  test::OnNextDialog([](QDialog& d) { d.reject(); });
  ShowLanguageDialog(true);
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());
}

TEST_F(LanguageWindow, SortedSaveFromTheCustomisingPage) {
  UseLanguage(kGerman);
  test::OnNextDialog([](QDialog& d) {
    TStringGrid* g = Grid(d, "StringGrid2");
    // The language column's header names German in Italian.
    EXPECT_EQ(g->Data().Cell(2, 0), "Tedesco");
    test::Child<QCheckBox>(&d, "CheckBox_Ordina")->setChecked(true);
    TypeInCell(g, 2, 3, "Schliessen");
    Click(d, "Button_SalvaPers");
    d.reject();
  });
  ShowLanguageDialog(true);
  // With CheckBox_Ordina checked, the lines are saved sorted by their Italian text.
  EXPECT_EQ(test::ReadBytes(DictionaryFile()),
            "Apri|Open|Abrir||||\r\n"
            "Chiudi|Close|||Schliessen||\r\n"
            "Salva|Save|Guardar||Speichern||\r\n");
}

TEST_F(LanguageWindow, TheMemoPageHandsABlockOfTextsOutAndTakesItBack) {
  UseLanguage(kEnglish);
  test::OnNextDialog([](QDialog& d) {
    auto* tabs = test::Child<QTabWidget>(&d, "PageControl1");
    tabs->setCurrentWidget(test::Child<QWidget>(&d, "TabSheet_Memo"));
    auto* from = test::Child<QSpinBox>(&d, "SpinEdit_Da");
    auto* to = test::Child<QSpinBox>(&d, "SpinEdit_A");
    // Rows 1 to 2 go to Memo1 as one Italian text per line.
    from->setValue(1);
    to->setValue(2);
    Click(d, "Button_Importa");
    auto* memo1 = test::Child<QPlainTextEdit>(&d, "Memo1");
    auto* memo2 = test::Child<QPlainTextEdit>(&d, "Memo2");
    EXPECT_EQ(FromQ(memo1->toPlainText()), "Salva\nApri");
    // Each memo's group title counts its lines.
    EXPECT_EQ(FromQ(test::Child<QGroupBox>(&d, "GroupBox_T1")->title()), " Testo 1 (2) ");
    Click(d, "Button_CopiaT1");
    memo2->setPlainText("Store\nOpen it\nextra");
    EXPECT_EQ(FromQ(test::Child<QGroupBox>(&d, "GroupBox_T2")->title()), " Testo 2 (3) ");
    // Esporta writes Memo2's lines back into the language column from row 1 on, within the range.
    // The third line finds no row in range, and row 3 keeps "Close".
    Click(d, "Button_Esporta");
    const GridData& g = Grid(d, "StringGrid2")->Data();
    EXPECT_EQ(g.Cell(2, 1), "Store");
    EXPECT_EQ(g.Cell(2, 2), "Open it");
    EXPECT_EQ(g.Cell(2, 3), "Close");
    // Succ moves the range forward by its own length: 1..2 becomes 3..4.
    Click(d, "Button_Succ");
    EXPECT_EQ(from->value(), 3);
    EXPECT_EQ(to->value(), 4);
    ui::Scripted().QueueAnswer(ui::kNo);  // the texts taken back are not kept
    d.reject();
  });
  ShowLanguageDialog(true);
  // CopiaT1 put Memo1's text on the clipboard.
  EXPECT_EQ(shell::ClipboardText(), "Salva\nApri");
}

TEST_F(LanguageWindow, TheDeveloperPagesShowOnlyWithTheDeveloperSwitch) {
  UseLanguage(kEnglish);
  gInterp.DeveloperSwitch = true;
  test::OnNextDialog([](QDialog& d) {
    // The developer switch adds the dictionary and miscellaneous pages and opens on the dictionary
    // page.
    EXPECT_EQ(VisiblePages(d), (std::vector<std::string>{"Dizionario", "Personalizza", "Memo", "Varie"}));
    EXPECT_EQ(CurrentPage(d), "TabSheet_Diz");
    TStringGrid* g = Grid(d, "StringGrid1");
    EXPECT_EQ(g->Data().RowTexts(0), (std::vector<std::string>{"N.", "Italiano", "Inglese", "Spagnolo", "Francese",
                                                                "Tedesco", "Personalizzata"}));
    // The grid has 4201 rows, though the dictionary holds three entries.
    EXPECT_EQ(g->Data().RowCount(), 4201);
    EXPECT_EQ(g->Data().Cell(5, 1), "Speichern");
    // The merge and copy buttons wait for CheckBox_Dev.
    EXPECT_FALSE(Button(d, "Button_Merge12")->isEnabled());
    test::Child<QCheckBox>(&d, "CheckBox_Dev")->setChecked(true);
    EXPECT_TRUE(Button(d, "Button_Merge12")->isEnabled());
    EXPECT_TRUE(Button(d, "Button_Copy21")->isEnabled());

    // The phrase is asked, found in the Italian column and remembered.
    ui::QueueModalHandler([](QDialog& ask) {
      test::Child<QLineEdit>(&ask, "LabeledEdit1")->setText("chiu");
      ask.accept();
    });
    Click(d, "Button_Trova");
    // "chiu" matches "Chiudi" in row 3, Italian column 1, regardless of case.
    EXPECT_EQ(g->Data().Row(), 3);
    EXPECT_EQ(g->Data().Col(), 1);
    EXPECT_TRUE(Button(d, "Button_TrovaSucc")->isEnabled());
    // Collect mode is on with the developer switch: the texts of the phrase question were added.
    EXPECT_EQ(FromQ(test::Child<QLabel>(&d, "Label_Riga1")->text()), "Riga 3 / " + std::to_string(gInterp.DictCount));

    // Cancella empties the current cell.
    Click(d, "Button_Cancella");
    EXPECT_EQ(g->Data().Cell(1, 3), "");
    // " Salva " counts as a duplicate of row 1 despite its spaces, and Duplicati empties it.
    g->Data().SetCell(1, 3, " Salva ");
    Click(d, "Button_Duplicati");
    EXPECT_EQ(g->Data().Cell(1, 3), "");
    Click(d, "Button_Salva");
    d.reject();
  });
  ShowLanguageDialog(true);
  // The message reports how many duplicates were removed.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Eliminati 1 duplicati"});
  // Rows with an empty Italian text are not written, so the file loses the Chiudi row.
  EXPECT_EQ(test::ReadBytes(DictionaryFile()), "Salva|Save|Guardar||Speichern||\r\nApri|Open|Abrir||||\r\n");
}

}  // namespace
}  // namespace talvem

namespace talvem {
namespace {

// The standard dialogs speak the language of the program: Qt's own texts
// come from its translations for Italian, and stay English for English.
TEST(QtTranslations, FollowTheInterfaceLanguage) {
  // Each language maps to Qt's code, and the custom language has none.
  EXPECT_EQ(QtLanguageCode(kItalian), "it");
  EXPECT_EQ(QtLanguageCode(kGerman), "de");
  EXPECT_EQ(QtLanguageCode(kCustomLanguage), "");
  gInterp.LanguageIndex = kItalian;
  // ApplyQtTranslations returns whether a translation was loaded. For Italian one is, and Qt's
  // texts follow it.
  EXPECT_TRUE(ApplyQtTranslations());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
  gInterp.LanguageIndex = kEnglish;
  // English loads none, so Qt's own English text shows.
  EXPECT_FALSE(ApplyQtTranslations());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

}  // namespace
}  // namespace talvem
