// The dictionary delivered with the program: a new program folder gets it,
// and an English user sees every text of the main window in English.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Messages.h"
#include "core/ui/CoreUi.h"
#include "core/TgInterp.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "core/TgLibrer_Text.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_OtzWindow.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProgramHome.h"
#include "platform/base/TextFile.h"
#include "platform/qt/QtText.h"
#include "printing/TgAStGrf.h"
#include "printing/TgStEtic.h"
#include "printing/ui/TgModPdpForm.h"
#include "settings/TgDatPwo.h"
#include "platform/base/Ui.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

const std::string kShipped = test::SourceDir() + "/share/";

class ShippedDictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SeedProgramFolder(kShipped, home.Path()));
    for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export"})
      ASSERT_TRUE(fs::CreateDirectories(home.File(sub)));
    test::WriteBytes(home.File("Lingua.dat"), "2\r\n");
  }
  test::ScopedHome home;
};

// Six columns a line, each closed by "|": the Italian text, its English, and
// the four languages not translated yet, empty.
TEST_F(ShippedDictionary, EveryEntryHasItsEnglishAndNothingElse) {
  ASSERT_TRUE(fs::FileExists(home.File(kDictionaryFileName)));
  const auto lines = ReadTextLines(kShipped + kDictionaryFileName);
  ASSERT_TRUE(lines);
  ASSERT_GT(lines->size(), 500u);
  EXPECT_LE(lines->size(), static_cast<std::size_t>(kDictCapacity));
  for (const std::string& line : *lines) {
    std::vector<std::string> columns;
    std::string rest = line;
    while (!rest.empty()) columns.push_back(TakeToken(rest, "|"));
    ASSERT_EQ(columns.size(), 6u) << line;
    EXPECT_FALSE(IsBlank(columns[0])) << line;
    EXPECT_FALSE(IsBlank(columns[1])) << line;
    for (std::size_t c = 2; c < columns.size(); ++c) EXPECT_TRUE(columns[c].empty()) << line;
  }
}

// Built in English with the collect mode on, the main window adds to the
// dictionary every text it translates and does not find there: none.
TEST_F(ShippedDictionary, TheMainWindowInEnglishFindsEveryText) {
  gInterp.DeveloperSwitch = true;
  std::unique_ptr<TForm1> form = CreateMainForm({});
  ASSERT_EQ(gInterp.LanguageIndex, kEnglish);
  ASSERT_TRUE(gInterp.CollectMode);
  const auto lines = ReadTextLines(kShipped + kDictionaryFileName);
  ASSERT_TRUE(lines);
  form->ApplyMainFormTexts();
  std::vector<std::string> missing(gInterp.DictItalian.begin() + static_cast<std::ptrdiff_t>(lines->size()),
                                   gInterp.DictItalian.end());
  EXPECT_EQ(missing, std::vector<std::string>{});
  EXPECT_EQ(Translate("Apri"), "Open");
  EXPECT_EQ(FromQ(form->Item("Esci1")->text()), "Exit");
  form.reset();
}

// What an English user prints, is asked and reads, as the program builds it
// from the shipped dictionary: the page of a printed table, the counter of the
// label sheets, a heading, the questions of the program, the totals title.
TEST_F(ShippedDictionary, TheEnglishTextsReadRight) {
  std::unique_ptr<TForm1> form = CreateMainForm({});
  ASSERT_EQ(gInterp.LanguageIndex, kEnglish);
  gAStGrf.PageNumber = 1;
  gAStGrf.PageCount = 0;
  EXPECT_EQ(TabularPageLabel(), "   Page 1");
  EXPECT_EQ(Translate("Pag.") + " 3", "Page 3");  // the preview's page counter
  EXPECT_EQ(Translate("Etic. x pag.= ") + "24", "Labels per page = 24");
  EXPECT_EQ(Translate("Cod."), "Code");
  EXPECT_EQ("File a.pdf" + Translate(" creato") + Translate(". Lo visualizzo?"), "File a.pdf created. Shall I show it?");
  // The questions as the code writes them: the mark after the Italian text
  // stays after its translation, once.
  for (const char* question : {"Vuoi salvare le modifiche fatte sulla commessa?",
                               "Vuoi salvare le modifiche fatte sul piano di taglio attivo?",
                               "Vuoi effettuare lo stesso l'ottimizzazione?"}) {
    const std::string english = Translate(question);
    EXPECT_TRUE(english.rfind("Do you want to ", 0) == 0 && english.back() == '?') << english;
    EXPECT_EQ(english.find("??"), std::string::npos) << english;
  }
  // The save questions before an import or a new list name each thing as
  // the main window's menus do.
  const struct {
    std::string question, english;
  } saves[] = {
      {"Vuoi salvare le modifiche fatte sul piano di taglio attivo?", "the active cutting plan"},
      {"Vuoi salvare le modifiche fatte alla tabella dei Pannelli?", "the Panels"},
      {"Vuoi salvare le modifiche fatte alla tabella dei Profili?", "the Bars"},
      {"Vuoi salvare le modifiche fatte sulla commessa?", "the order"},
  };
  for (const auto& k : saves)
    EXPECT_EQ(Translate(k.question), "Do you want to save the changes made to " + k.english + "?");
  // Questions whose Italian ends with its mark: the English has one too.
  const struct {
    std::string question, english;
  } marked[] = {
      {"Confermi azzeramento Tabella dei Materiali?", "Clear the Materials Table?"},
      {" Continuo?", " Continue?"},
      {"L'ordinamento pu\xF2 richiedere alcuni minuti. Continuo?", "Sorting may take a few minutes. Go on?"},
      {"Confermi cancellazione frase duplicata?", "Delete the duplicate phrase?"},
      // The carry-back of the remaining panels, one question a view.
      {"Vuoi sostituire il contenuto della tabella dei Pannelli con tutte le rimanenze: i Pannelli senza tagli e i "
       "Resti?",
       "Do you want to replace the contents of the table of Panels with all the remaining stock: the uncut Panels "
       "and the offcuts?"},
      {"Vuoi sostituire il contenuto della tabella dei Pannelli con solo i Pannelli senza tagli, lasciando fuori i "
       "Resti?",
       "Do you want to replace the contents of the table of Panels with the uncut Panels only, leaving out the "
       "offcuts?"},
      {"Vuoi sostituire il contenuto della tabella dei Profili con solo i Resti, lasciando fuori i Profili senza "
       "tagli?",
       "Do you want to replace the contents of the table of Bars with the offcuts only, leaving out the uncut Bars?"},
  };
  for (const auto& k : marked) EXPECT_EQ(Translate(k.question), k.english);
  // What the mode chooser and the stock menus of either mode say.
  const struct {
    std::string italian, english;
  } captions[] = {
      {"per : - profili", "for: - profiles"},
      {"- barre", "- bars"},
      {"per : - pannelli ", "for: - panels "},
      {"Carica e Salva i P. rimanenti", "Load and save the remaining stock"},
      {"Carica P. nella Tabella Materiali", "Load the stock into the Materials Table"},
  };
  for (const auto& k : captions) EXPECT_EQ(Translate(k.italian), k.english);
  // The command deletes the row; the warning of a stock too small reads as a sentence.
  EXPECT_EQ(Translate("Cancella riga"), "Delete row");
  EXPECT_EQ(Translate("Cancella il contenuto della riga attiva"), "Delete the active row");
  EXPECT_EQ(Translate("Il risultato prevede un numero di ") + gColumns.PanelWordPlural +
                Translate(" occorrenti MAGGIORE di quelli disponibili."),
            "The result needs more Panels than are available.");
  // A yes/no question answers with "Yes" and "No".
  InstallCoreUi();
  QStringList buttons;
  test::OnNextDialog([&buttons](QDialog& d) {
    for (const char* name : {"Button1_si", "Button2_no"})
      if (auto* b = test::Child<QPushButton>(&d, name); b && b->isVisible()) buttons << b->text();
    QTest::mouseClick(test::Child<QPushButton>(&d, "Button1_si"), Qt::LeftButton);
  });
  EXPECT_TRUE(ConfirmOkTr("Vuoi effettuare lo stesso l'ottimizzazione?"));
  EXPECT_EQ(buttons, (QStringList{"Yes", "No"}));
  ui::SetBackend(nullptr);
  // A combined run shows the code of the strategy whose plan won.
  gOtzVal.OtzKindShort = GetOtzStrategyCode(3);
  ShowResultLabels(*form);
  EXPECT_EQ(FromQ(form->Label29->text()), "Results of the Optimisation STD :");
  form.reset();
}

// The texts of the last windows an English user meets: the order's sort
// window, the document template editor's tabs (each translated once), the
// clipboard texts, which name no other system, and the close questions.
TEST_F(ShippedDictionary, TheLastWindowsReadInEnglish) {
  std::unique_ptr<TForm1> form = CreateMainForm({});
  ASSERT_EQ(gInterp.LanguageIndex, kEnglish);
  std::string title, subtitle;
  test::OnNextDialog([&](QDialog& d) {
    title = FromQ(d.windowTitle());
    subtitle = FromQ(test::Child<QLabel>(&d, "Label1")->text());
    d.reject();
  });
  ASSERT_TRUE(form->RunHandler("Ordina_ord3Click"));
  EXPECT_EQ(title, "Sort Order");
  EXPECT_EQ(subtitle, "Order");

  TFormModPdP editor;
  std::vector<std::string> tabs;
  for (int i = 0; i < editor.PageControl1->count(); ++i) tabs.push_back(FromQ(editor.PageControl1->tabText(i)));
  std::vector<std::string> once;
  for (const char* caption : {"Dimensioni", "Dati", " Dettaglio ", "Costanti ", " Schema ", "Immagini", "Preferenze"})
    once.push_back(Translate(caption));
  EXPECT_EQ(tabs, once);
  EXPECT_EQ(tabs[1], "Data");

  EXPECT_EQ(FromQ(form->Item("CopiaidatinegliappuntidiWindows1")->text()), "Copy the data to the clipboard");
  EXPECT_EQ(Translate("Tabella copiata negli appunti"), "Table copied to the clipboard");
  EXPECT_EQ(Translate("Vuoi salvare le modifiche fatte alla tabella?"),
            "Do you want to save the changes made to the table?");
  EXPECT_EQ(Translate("Vuoi salvare le modifiche fatte al dizionario?"),
            "Do you want to save the changes made to the dictionary?");
  form.reset();
}

// A label layout the work folder does not hold: the notice in English.
TEST_F(ShippedDictionary, AMissingLabelLayoutIsNotedInEnglish) {
  std::unique_ptr<TForm1> form = CreateMainForm({});
  ASSERT_EQ(gInterp.LanguageIndex, kEnglish);
  ui::Scripted().Clear();
  EXPECT_FALSE(LoadLabelLayout("Scaffali"));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kNotice),
            std::vector<std::string>{"Parameter file " + LabelLayoutPath("Scaffali") +
                                     " not found\nThe default values are used"});
  form.reset();
}

// A refused login, and a refused administrator password, told in English.
TEST_F(ShippedDictionary, TheAccessControlRefusalsReadInEnglish) {
  std::unique_ptr<TForm1> form = CreateMainForm({});
  ASSERT_EQ(gInterp.LanguageIndex, kEnglish);
  gDatPwo.LowHashLimits = true;
  TAccessUser& user = gDatPwo.Users[0];
  user.UserName = "MARIO";
  user.Password = *MakeStoredPassword("ROSSO");
  user.Active = false;
  EXPECT_FALSE(CheckLogin("NESSUNO", "", true));
  EXPECT_FALSE(CheckLogin("MARIO", "ROSSO", true));
  user.Active = true;
  EXPECT_FALSE(CheckLogin("MARIO", "VERDE", true));
  GridData users;
  FillAccessUsersGrid(users);
  TAccessDialogValues values = MakeAccessDialogValues();
  values.ChangeAdminPassword = true;
  values.OldAdminPassword = gAccess.AdminDefaultPassword;
  EXPECT_FALSE(StoreAccessDialog(users, values));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"ERROR: Unknown user name", "ERROR: User not authorised", "ERROR: Wrong password",
                                      "ERROR: The new password cannot be empty"}));
  form.reset();
}

// The wait window of a run, the import window and the cost grid in English.
TEST_F(ShippedDictionary, TheRunTheImportAndTheCostTextsReadInEnglish) {
  std::unique_ptr<TForm1> form = CreateMainForm({});
  ASSERT_EQ(gInterp.LanguageIndex, kEnglish);
  gSysParams.Coverage = 97;
  gSysParams.FixMaxTrials = true;
  gSysParams.MaxTrials = 4806;
  gSysParams.SimpleParams = false;
  gOtzVal.RunOtzKind = 1;
  BuildOtzStatusLine();
  const std::string& status = gOtzVal.OtzStatusLine;
  for (const char* english : {"Time ", "   Cov. 97%", "   Iter. 4.806", "   Opt. Elaborate"})
    EXPECT_NE(status.find(english), std::string::npos) << status;
  EXPECT_EQ(Translate("Elb") + ": ", "Elb: ");  // the short name of "Elaborate" too
  EXPECT_EQ(Translate("Il campo \"Rtz\" \xE8 vero se contiene:"), "The field \"Rot\" is true when it holds:");
  EXPECT_EQ(Translate("Pz"), "Pcs");
  form.reset();
}

// The write-back question and the log of a job whose stock rows were not read.
TEST_F(ShippedDictionary, TheStockTextsOfTheMaterialsTableAndTheLogReadInEnglish) {
  std::unique_ptr<TForm1> form = CreateMainForm({});
  ASSERT_EQ(gInterp.LanguageIndex, kEnglish);
  EXPECT_EQ(Translate("La Tabella dei Materiali non contiene tutto lo stock su cui \xE8 stato calcolato il piano di "
                      "taglio"),
            "The Materials Table does not hold all the stock the cutting plan was calculated on");
  EXPECT_EQ(Translate("Ottimizzazione automatica incompleta, righe non lette"),
            "Automatic optimisation incomplete, rows not read");
  form.reset();
}

}  // namespace
}  // namespace talvem
