// The text import window and the window of the earlier versions' data,
// driven as the user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "core/TgTabMat.h"
#include "core/ui/TgLegNum.h"
#include "exchange/ExchangeServices.h"
#include "exchange/TgImpTxt.h"
#include "exchange/ui/TgImpTxt.h"
#include "exchange/ui/TgImpVpr.h"
#include "materials/ui/TgTabMat.h"
#include "optimisation/TgSoluz.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"
#include "settings/TgDatPwo.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Saves a picture of the window when TALVEM_SCREENSHOT_DIR names a folder.
void Screenshot(QWidget& w, const char* name) {
  // The grab and the null check run on every call; only the save depends on the variable, so a
  // broken render fails the test even when no pictures are wanted.
  const QImage image = w.grab().toImage();
  EXPECT_FALSE(image.isNull());
  if (const char* dir = std::getenv("TALVEM_SCREENSHOT_DIR"))
    image.save(QDir(QString::fromUtf8(dir)).filePath(QString::fromLatin1(name)));
}

// Each test gets a fresh temporary folder, and SetUp points the program's folders at it, so every
// window reads and writes only there.
class ImpTxtUi : public ::testing::Test {
 protected:
  // The folders, language and column layout are globals; they are set before any window is built,
  // because OrderWindow and ImportFromTextFile construct their forms after SetUp.
  void SetUp() override {
    auto& f = gFolders;
    // Every folder shares the temporary path, so a file written with tmp_.File is the one a window
    // finds by its bare name, such as "dati.csv" typed into Edit1.
    f.ProgramFolder = f.RootFolder = f.DataFolder = f.SysFolder = f.AltriFolder = f.TmpFolder = tmp_.Path();
    // The archive subfolder is not created here; tests that write materials or copy data into it
    // create it first.
    f.ArchiveFolder = tmp_.Path() + "Archivi/";
    // The language is fixed and the dictionary is not loaded, so the window texts compared below
    // as fixed strings stay the same on every run.
    gInterp.LanguageIndex = 1;
    gInterp.DictNeedsLoading = false;
    gSysParams.EdgeBanding = false;
    SetGridColumnLayout();
    SetPanelWords();
  }

  // The window of an order import set up on a text file.
  std::unique_ptr<TFormImpTxt> OrderWindow(const std::vector<std::string>& lines, int delimiter) {
    // The file lands in the temporary folder, which is also DataFolder, so the bare name set in
    // Edit1 resolves to it.
    EXPECT_TRUE(WriteTextLines(tmp_.File("dati.csv"), lines));
    auto form = std::make_unique<TFormImpTxt>(false);
    // The window is set up first, then the name and the delimiter are filled in, and Edit1Exit is
    // called last to read the file as leaving the field would; the preview and field checks in the
    // tests rely on that read.
    form->SetUpImportWindow();
    form->Edit1->setText("dati.csv");
    form->RadioGroup4->SetItemIndex(delimiter);
    form->Edit1Exit();
    return form;
  }

  // The per-test folder holds every file the windows read or write, and it is used as the program
  // folder too.
  test::TempFolder tmp_;
};

TEST_F(ImpTxtUi, FixedWidthHidesTheDelimiterAndNamesThePositionColumn) {
  // Two short lines read with delimiter index 3: the delimiter choice and the position panel show,
  // and the position column is titled "Posiz.".
  auto form = OrderWindow({"Anta;MDF;2", "Fianco;MDF;4"}, 3);
  EXPECT_TRUE(form->RadioGroup4->isVisibleTo(form.get()));
  EXPECT_TRUE(form->PositionsShown());
  EXPECT_TRUE(form->Panel4_Posiz->isVisibleTo(form->TabSheet2));
  EXPECT_EQ(form->Params().Fields.Cell(kImpColPos, 0), "Posiz.");
  // Clicking item 1 of RadioGroup3 hides the delimiter choice, the position panel and SpinEdit2,
  // and retitles the position column "Da car.".
  form->RadioGroup3->Item(1)->click();
  EXPECT_FALSE(form->RadioGroup4->isVisibleTo(form.get()));
  EXPECT_FALSE(form->Panel4_Posiz->isVisibleTo(form->TabSheet2));
  EXPECT_FALSE(form->SpinEdit2->isVisibleTo(form.get()));
  EXPECT_EQ(form->Params().Fields.Cell(kImpColPos, 0), "Da car.");
  EXPECT_EQ(FromQ(form->windowTitle()), "Importa dati commessa");
  // Edit4 stays visible after the switch; Edit_Bordi stays hidden.
  EXPECT_TRUE(form->Edit4->isVisibleTo(form.get())) << "the Rtz text of a panel-mode order";
  EXPECT_FALSE(form->Edit_Bordi->isVisibleTo(form.get()));
}

TEST_F(ImpTxtUi, EnterWithThreeLinesPerRecordCountsThePieces) {
  // Ten one-character lines: with one line skipped, nine are left to count.
  std::vector<std::string> lines(10, "x");
  auto form = OrderWindow(lines, kDelimEnter);
  // The skip box and a skip of one line; UpdateImportWindow then applies them before SpinEdit2's
  // visibility is read.
  form->CheckBox3->setChecked(true);
  form->SpinEdit1->setValue(1);
  form->UpdateImportWindow();
  EXPECT_TRUE(form->SpinEdit2->isVisibleTo(form.get()));
  // With three lines per piece, the nine remaining lines give 9 / 3 = 3 pieces. The label already
  // carries that count but stays hidden under delimiter kDelimEnter.
  form->SpinEdit2->setValue(3);
  EXPECT_EQ(FromQ(form->Label_Pezzi->text()), "Pezzi da leggere 3");
  EXPECT_FALSE(form->Label_Pezzi->isVisibleTo(form.get()));
  // Switching to delimiter item 3 shows the label and counts one piece per line, so the nine lines
  // give 9.
  form->RadioGroup4->Item(3)->click();
  EXPECT_TRUE(form->Label_Pezzi->isVisibleTo(form.get()));
  EXPECT_EQ(FromQ(form->Label_Pezzi->text()), "Pezzi da leggere 9");
}

TEST_F(ImpTxtUi, RicavaPosFindsThePositionsFromTheHeaderLine) {
  // Six header names and one data line; Button2 matches field names against the header fields.
  auto form = OrderWindow({"Codice;Descrizione articolo;Materiale;Qta totale;Larghezza;Altezza", "1;Anta;MDF;2;6;4"},
                          3);
  // Opening TabSheet2 lists the header line one field per row of StringGrid2, so the second field
  // is on row 2, and SpinEdit1_T starts at 1.
  form->PageControl1->setCurrentWidget(form->TabSheet2);
  EXPECT_EQ(form->SpinEdit1_T->value(), 1);
  EXPECT_EQ(form->StringGrid2->Data().Cell(1, 2), "Descrizione articolo");
  // After the match, field row 1 takes position 2 ("Descrizione articolo"), row 3 finds no header
  // field and stays empty, and row 1's name gets the matched header in angle brackets.
  form->Button2->click();
  const GridData& f = form->Params().Fields;
  EXPECT_EQ(f.Cell(kImpColPos, 1), "2");
  EXPECT_EQ(f.Cell(kImpColPos, 2), "3");
  EXPECT_EQ(f.Cell(kImpColPos, 3), "");
  EXPECT_EQ(f.Cell(kImpColPos, 4), "5");
  EXPECT_EQ(f.Cell(kImpColPos, 5), "6");
  EXPECT_EQ(f.Cell(kImpColName, 1), "Riferimento - <Descrizione articolo>");
}

TEST_F(ImpTxtUi, ThePreviewShowsTheRowsAndTheDataTabFollowsTheText) {
  std::vector<std::string> lines;
  // Thirty-one lines of five fields each, "P1" through "P31".
  for (int i = 1; i <= 31; ++i) lines.push_back("P" + std::to_string(i) + ";mdf;1;100;200");
  auto form = OrderWindow(lines, 3);
  // The data tab is shown only when the file has lines; the empty file at the end hides it.
  EXPECT_TRUE(form->PageControl1->isTabVisible(form->PageControl1->indexOf(form->TabSheet3)));
  GridData& f = form->Params().Fields;
  // Field rows 1 to 5 read file columns 1 to 5 in order, so the preview mirrors the file.
  for (int r = 1; r <= 5; ++r) f.SetCell(kImpColPos, r, std::to_string(r));
  form->JvXPButton1->click();
  const GridData& out = form->StringGrid3->Data();
  EXPECT_EQ(out.RowCount(), 32);
  EXPECT_EQ(out.Cell(1, 31), "P31");
  EXPECT_EQ(out.Cell(2, 1), "mdf");
  EXPECT_EQ(out.Cell(1, 0), "Riferimento");
  // SpinEdit4 takes the number of lines read, 31; SpinEdit3 shows only once CheckBox9 is ticked.
  EXPECT_EQ(form->SpinEdit4->value(), 31);
  EXPECT_FALSE(form->SpinEdit3->isVisibleTo(form->TabSheet3));
  form->CheckBox9->setChecked(true);
  EXPECT_TRUE(form->SpinEdit3->isVisibleTo(form->TabSheet3));

  auto empty = OrderWindow({}, 3);
  EXPECT_FALSE(empty->PageControl1->isTabVisible(empty->PageControl1->indexOf(empty->TabSheet3)));
}

TEST_F(ImpTxtUi, FieldTableEditing) {
  auto form = OrderWindow({"a;b"}, 3);
  // Edits go through StringGrid1CellEdited, as the grid's cell editor would send them.
  form->StringGrid1CellEdited(kImpColPos, 1, "3");
  form->StringGrid1CellEdited(kImpColPos, 2, "+");
  form->StringGrid1CellEdited(kImpColRead, 2, " n ");
  form->StringGrid1CellEdited(kImpColLen, 2, "12,0");
  const GridData& f = form->Params().Fields;
  // The "+" typed in row 2 comes out as "3", the position written in row 1. The read flag " n " is
  // trimmed and uppercased to "N", and the length "12,0" is stored as "12".
  EXPECT_EQ(f.Cell(kImpColPos, 2), "3");
  EXPECT_EQ(f.Cell(kImpColRead, 2), "N");
  EXPECT_EQ(f.Cell(kImpColLen, 2), "12");
}

TEST_F(ImpTxtUi, DoubleClickOnTheMaterialRowAssignsTheChosenMaterial) {
  // A materials table of two rows (file head, then one line per cell).
  std::vector<std::string> table = {"21", "2", "15", "", "", "", ""};
  for (const auto& [n, mat, desc] : {std::tuple{"1", "MDF", "Mdf"}, std::tuple{"2", "TRU", "Truciolare"}}) {
    table.insert(table.end(), {n, mat, desc});
    // After its three values, each row gets twelve empty cells.
    table.resize(table.size() + 12);
  }
  // The archive folder is created here because the fixture only names it.
  ASSERT_TRUE(fs::CreateDirectories(gFolders.ArchiveFolder));
  test::WriteBytes(gFolders.ArchiveFolder + "Materiali.TdM", test::CrLf(table));

  auto form = OrderWindow({"Anta;2"}, 3);
  form->PageControl1->setCurrentWidget(form->TabSheet2);
  // The window is shown and events are pumped so the grid has its real geometry; CellRect then
  // gives the point the double click really hits.
  form->show();
  test::PumpEvents();
  TStringGrid* grid = form->StringGrid1;
  const GridData& f = form->Params().Fields;
  // Precondition: the material row starts with its read flag "S", so the changes below are the
  // choice's doing.
  ASSERT_EQ(f.Cell(kImpColRead, kImpRowMaterial), "S");
  // The double click goes to the centre of the name cell of the given row, on the viewport, as a
  // mouse would.
  auto doubleClick = [grid](int row) {
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(kImpColName, row).center());
  };

  // Another row opens nothing.
  doubleClick(kImpRowCount);
  EXPECT_EQ(ui::UnhandledModalCount(), 0);

  // Leaving the table without a choice changes nothing.
  std::string title;
  bool editable = true;
  // The handler records the title and whether the materials grid is editable while the dialog is
  // open, then rejects it.
  test::OnNextDialog([&](QDialog& d) {
    title = FromQ(d.windowTitle());
    editable = gTabMat.StringGrid1.Editable;
    d.reject();
  });
  doubleClick(kImpRowMaterial);
  EXPECT_EQ(title, "Materiale");
  EXPECT_FALSE(editable) << "a choice, not an edit";
  // After the rejection, the value stays empty and the read flag stays "S".
  EXPECT_EQ(f.Cell(kImpColValue, kImpRowMaterial), "");
  EXPECT_EQ(f.Cell(kImpColRead, kImpRowMaterial), "S");

  // Picks row 2 of the materials grid (TRU), sends the click the grid would, then presses OK.
  test::OnNextDialog([](QDialog& d) {
    auto& w = dynamic_cast<TFormTabMat&>(d);
    gTabMat.StringGrid1.SetCurrent(1, 2);
    w.StringGrid1Click();
    w.BitBtn1_Ok->click();
  });
  doubleClick(kImpRowMaterial);
  // The chosen code fills the value, the read flag is cleared, and the init column gets "S"; the
  // count row is untouched.
  EXPECT_EQ(f.Cell(kImpColValue, kImpRowMaterial), "TRU");
  EXPECT_EQ(f.Cell(kImpColRead, kImpRowMaterial), "");
  EXPECT_EQ(f.Cell(kImpColInit, kImpRowMaterial), "S");
  EXPECT_EQ(f.Cell(kImpColValue, kImpRowCount), "") << "only the material row";
  Screenshot(*form, "import-material-row.png");
  // Maps Button3's top-right corner into Panel4_Posiz coordinates; an x beyond the panel's width
  // means the button is cut off.
  EXPECT_LE(form->Button3->mapTo(form->Panel4_Posiz, QPoint(form->Button3->width(), 0)).x(),
            form->Panel4_Posiz->width())
      << "\"Rileggi\" whole in its panel";
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
  // Handlers left over from this test would otherwise answer dialogs in later tests.
  ui::ClearModalHandlers();
  form->hide();  // closed before it goes, as the import closes it
}

TEST_F(ImpTxtUi, SalvaAndLeggiKeepTheSet) {
  auto form = OrderWindow({"a;b"}, 3);
  // The save button stays hidden until Edit2 has a set name.
  EXPECT_FALSE(form->BitBtn4->isVisibleTo(form.get())) << "no set name";
  form->Edit2->setText("Distinta");
  EXPECT_TRUE(form->BitBtn4->isVisibleTo(form.get()));
  form->Params().Fields.SetCell(kImpColPos, 1, "2");
  form->CheckBox7->setChecked(true);
  // Saving writes "Distinta.fpi" into the temporary folder, beside dati.csv.
  form->BitBtn4->click();
  ASSERT_TRUE(fs::FileExists(tmp_.File("Distinta.fpi")));

  // A second window built from scratch loads the set by its name and must get back the file, the
  // delimiter, CheckBox7 and the position; dati.csv has one line, so the count is 1.
  auto other = std::make_unique<TFormImpTxt>(false);
  other->SetUpImportWindow();
  other->Edit2->setText("Distinta");
  ASSERT_TRUE(other->LoadImportParamsFromEdit());
  EXPECT_EQ(FromQ(other->Edit1->text()), "dati.csv");
  EXPECT_EQ(other->RadioGroup4->ItemIndex(), 3);
  EXPECT_TRUE(other->CheckBox7->isChecked());
  EXPECT_EQ(other->Params().Fields.Cell(kImpColPos, 1), "2");
  EXPECT_EQ(other->ImportTextLineCount(), 1);
}

// A file typed into "Archivio da importare" is kept however the window is
// closed, in the set named in "Nome File Parametri", as "Importa" keeps it:
// the next import window, of this run or of the next start, shows it. A
// window closed unchanged writes nothing.
TEST_F(ImpTxtUi, TheTypedFileOutlivesEveryWayOfClosingTheWindow) {
  // Each case closes the window in one way; the same three rounds run for every case.
  struct Case {
    const char* name;
    std::function<void(TFormImpTxt&)> close;
  } cases[] = {
      {"Chiudi", [](TFormImpTxt& f) { f.BitBtn1->click(); }},
      {"Esc", [](TFormImpTxt& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
      {"the title bar", [](TFormImpTxt& f) { f.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The default set name comes from a fresh TgGlinouState; its file is deleted so a name stored
    // by the previous case cannot hide a failure.
    const std::string set = TgGlinouState().ImportParamsOrder;  // the set of a new program folder
    fs::DeleteFile(ImportParamsPath(set));
    GridData order(9, 10);
    order.Tag = 2;
    std::string name = set;
    test::OnNextDialog([&c](QDialog& d) {
      auto& form = dynamic_cast<TFormImpTxt&>(d);
      c.close(form);
    });
    // Round one: opened and closed unchanged, it returns false and no set file appears.
    EXPECT_FALSE(ImportFromTextFile(order, name, false));
    EXPECT_FALSE(fs::FileExists(ImportParamsPath(set))) << "closed unchanged: nothing written";

    // Round two: the name is typed key by key into the focused Edit1, as a user would, before
    // closing; the set name passed in comes back unchanged.
    test::OnNextDialog([&c](QDialog& d) {
      auto& form = dynamic_cast<TFormImpTxt&>(d);
      form.Edit1->setFocus();
      QTest::keyClicks(form.Edit1, "ordini.csv");
      c.close(form);
    });
    EXPECT_FALSE(ImportFromTextFile(order, name, false));
    EXPECT_EQ(name, set);
    std::string shown;
    // Round three: the new window shows the typed name, so it was stored; closing again adds no
    // row to the order.
    test::OnNextDialog([&shown](QDialog& d) {
      shown = FromQ(dynamic_cast<TFormImpTxt&>(d).Edit1->text());
      dynamic_cast<TFormImpTxt&>(d).BitBtn1->click();
    });
    EXPECT_FALSE(ImportFromTextFile(order, name, false));
    EXPECT_EQ(shown, "ordini.csv");
    EXPECT_EQ(order.Cell(1, 1), "") << "closing imports nothing";
  }
}

TEST_F(ImpTxtUi, TheStartUpOptionsAndTheirSettings) {
  test::WriteBytes(tmp_.File("dati.csv"), test::CrLf({"Anta;MDF;2"}));
  // AutoOptimise starts on and AutoImportOrder off, so the boxes below show what the window does
  // with each of them.
  gGlinou.AutoOptimise = true;
  gGlinou.AutoImportOrder = false;
  GridData order(9, 10);
  order.Tag = 2;
  std::string name;
  test::OnNextDialog([](QDialog& d) {
    auto& form = dynamic_cast<TFormImpTxt&>(d);
    // Without help text or a file, the window opens on the parameters tab.
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet1) << "no help text, no file: the parameters";
    // CheckBox6_Opt shows only after CheckBox6 is ticked, and then it is ticked, following
    // AutoOptimise; CheckBox8 stays hidden.
    EXPECT_FALSE(form.CheckBox6_Opt->isVisibleTo(&form));
    form.CheckBox6->setChecked(true);
    EXPECT_TRUE(form.CheckBox6_Opt->isVisibleTo(&form));
    EXPECT_TRUE(form.CheckBox6_Opt->isChecked());
    EXPECT_FALSE(form.CheckBox8->isVisibleTo(&form));
    form.CheckBox6_Exit->setChecked(true);
    form.Edit2->setText("Auto");
    form.Edit1->setText("dati.csv");
    form.Edit1Exit();
    // BitBtn2 imports: it stores AutoImportOrder and AutoCloseAfterRun, saves "Auto.fpi" and
    // returns the set name through name; with no positions, no row is added and the call returns
    // false.
    form.BitBtn2->click();
  });
  EXPECT_FALSE(ImportFromTextFile(order, name, false)) << "no positions were given: no row added";
  EXPECT_EQ(name, "Auto");
  EXPECT_TRUE(gGlinou.AutoImportOrder);
  EXPECT_TRUE(gGlinou.AutoCloseAfterRun);
  EXPECT_TRUE(fs::FileExists(tmp_.File("Auto.fpi"))) << "Importa saves the named set";
  EXPECT_EQ(order.Cell(1, 1), "");  // no positions were given
}

// The start-up boxes are settings of the whole program folder: a user
// without the right of the parameters window is told so when he changes
// them, and they stay as they were; the import itself and his own options go
// on. With the right they are stored.
TEST_F(ImpTxtUi, TheStartUpBoxesAskTheRightOfTheParameters) {
  // The access policy is on and the current user is user 0, so the rights string set in each pass
  // decides.
  gAccess.AccessStartPolicy = true;
  gAccess.CurrentUserName = "MARIO";
  gDatPwo.Users[0].UserName = "MARIO";
  // Per the test, "LBLL" refuses the parameters right and "LLLL" grants it.
  for (const std::string rights : {"LBLL", "LLLL"}) {
    SCOPED_TRACE(rights);
    gDatPwo.Users[0].Rights = rights;
    const bool allowed = rights == "LLLL";
    // Each pass starts with the three start-up flags off and AutoFindStock on, so both passes
    // change all of them.
    gGlinou.AutoImportOrder = false;
    gGlinou.AutoOptimise = false;
    gGlinou.AutoCloseAfterRun = false;
    gGlinou.AutoFindStock = true;
    ui::Scripted().Clear();
    GridData order(9, 10);
    order.Tag = 2;
    std::string name;
    test::OnNextDialog([](QDialog& d) {
      auto& form = dynamic_cast<TFormImpTxt&>(d);
      form.CheckBox6->setChecked(true);
      form.CheckBox6_Opt->setChecked(true);
      form.CheckBox6_Exit->setChecked(true);
      // CheckBox10 is unticked in both passes and must clear AutoFindStock whatever the rights
      // are.
      form.CheckBox10->setChecked(false);
      form.Edit2->setText("Auto");
      form.BitBtn1->click();
    });
    ImportFromTextFile(order, name, false);
    EXPECT_EQ(gGlinou.AutoImportOrder, allowed);
    EXPECT_EQ(gGlinou.AutoOptimise, allowed);
    EXPECT_EQ(gGlinou.AutoCloseAfterRun, allowed);
    // The set name comes back only when the start-up settings were stored.
    EXPECT_EQ(name, allowed ? "Auto" : "");
    EXPECT_FALSE(gGlinou.AutoFindStock) << "his own option";
    // A refusal shows exactly one message; a grant shows none.
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
              allowed ? std::vector<std::string>{}
                      : std::vector<std::string>{
                            "Utente non autorizzato all'utilizzo del modulo \"Parametri del Programma\""});
  }
  // Unchanged, they ask nothing.
  gDatPwo.Users[0].Rights = "LBLL";
  // With AutoImportOrder already on and the window closed untouched, the refused rights trigger no
  // message.
  gGlinou.AutoImportOrder = true;
  ui::Scripted().Clear();
  GridData order(9, 10);
  order.Tag = 2;
  std::string name;
  test::OnNextDialog([](QDialog& d) { dynamic_cast<TFormImpTxt&>(d).BitBtn1->click(); });
  ImportFromTextFile(order, name, false);
  EXPECT_TRUE(gGlinou.AutoImportOrder);
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty());
}

TEST_F(ImpTxtUi, TheWindowOpensOnItsHelpWhenTheTextExists) {
  // Copying the help text into the program folder's Help folder makes the window open on its help
  // tab.
  ASSERT_TRUE(fs::CreateDirectories(tmp_.File("Help")));
  ASSERT_TRUE(fs::CopyFile(test::SourceDir() + "/share/Help/FormImpTxt02.rtf",
                           tmp_.File("Help/FormImpTxt02.rtf")));
  test::WriteBytes(tmp_.File("dati.csv"), test::CrLf({"Anta;MDF;2;600;400", "Fianco;MDF;4;700;500"}));
  gImpTxt.ImportIntoStock = false;
  // The stored set "Ord" reads five fields from file columns 1 to 5 with delimiter 3, so the
  // window needs only "Importa".
  TImportParams p = DefaultImportParams(false);
  p.Delimiter = 3;
  p.TextFile = "dati.csv";
  for (int r = 1; r <= 5; ++r) p.Fields.SetCell(kImpColPos, r, std::to_string(r));
  ASSERT_TRUE(SaveImportParams(ImportParamsPath("Ord"), p));
  GridData order(9, 10);
  order.Tag = 2;
  std::string name = "Ord";
  test::OnNextDialog([](QDialog& d) {
    auto& form = dynamic_cast<TFormImpTxt&>(d);
    EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet_help);
    EXPECT_FALSE(form.RichEdit_help->toPlainText().isEmpty());
    // A fixed size keeps the screenshots comparable between runs.
    form.resize(1000, 700);
    form.PageControl1->setCurrentWidget(form.TabSheet2);
    test::PumpEvents();
    Screenshot(form, "import-text.png");
    form.PageControl1->setCurrentWidget(form.TabSheet1);
    Screenshot(form, "import-text-parameters.png");
    form.BitBtn2->click();
  });
  // Two lines are imported; the second, "Fianco", lands on row 2.
  EXPECT_TRUE(ImportFromTextFile(order, name, false));
  EXPECT_EQ(order.Cell(1, 2), "Fianco");
}

// The import reports rows added, in the window and at start-up alike: a
// missing or empty file, one whose only line is dropped as data, a program
// or a folder adds nothing, so that the caller gives its list back.
TEST_F(ImpTxtUi, TheImportReportsWhetherItAddedRows) {
  // Binary bytes for the "a program" case. NUL bytes cannot sit inside a char literal's text, so
  // the content is built as std::string pieces with explicit lengths.
  const std::string program = std::string("\x7F" "ELF\x02\x01\x01", 7) + std::string(9, '\0') +
                              "Anta;MDF;\r\n\x90\xE8\x01;;;\r\n" + std::string(30, '\0');
  struct Case {
    const char* name;
    const char* file;  // nullptr: missing
    bool added;
    bool folder = false;
  } cases[] = {{"missing file", nullptr, false},
               {"empty file", "", false},
               {"a header line with no quantity", "Riferimento;Materiale;Numero;Larghezza;Altezza\r\n", false},
               {"a program", program.c_str(), false},
               {"a folder", nullptr, false, true},
               {"a piece", "Anta;MDF;2;600;400\r\n", true}};
  // Every case runs once through the window and once as the start-up import, which opens no
  // window.
  for (const bool automatic : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (automatic ? ", start-up" : ", window"));
      // Both a file and a folder named "dati.csv" left by the previous case are removed.
      fs::DeleteFile(tmp_.File("dati.csv"));
      fs::RemoveDirectory(tmp_.File("dati.csv"));
      // The program case is found by pointer so the whole std::string, NULs included, is written;
      // passing c.file would stop at the first NUL.
      if (c.file) test::WriteBytes(tmp_.File("dati.csv"), c.file == program.c_str() ? program : c.file);
      if (c.folder) {
        ASSERT_TRUE(fs::CreateDirectories(tmp_.File("dati.csv")));
      }
      gImpTxt.ImportIntoStock = false;
      TImportParams p = DefaultImportParams(false);
      p.Delimiter = 3;
      p.TextFile = "dati.csv";
      // With only non-zero quantities kept, the header line's text quantity drops it as data, so
      // that case adds nothing.
      p.NonZeroOnly = true;  // "Importare solo le quantità diverse da zero"
      for (int r = 1; r <= 5; ++r) p.Fields.SetCell(kImpColPos, r, std::to_string(r));
      ASSERT_TRUE(SaveImportParams(ImportParamsPath("Ord"), p));
      GridData order(9, 10);
      order.Tag = 2;
      // An existing row 1 must survive every case; a new piece is appended on row 2.
      order.SetRowTexts(1, {"1", "Vecchio", "MDF", "1", "100", "100"});
      std::string name = "Ord";
      // Only the window mode needs a handler to press "Importa"; at start-up no dialog opens.
      if (!automatic) test::OnNextDialog([](QDialog& d) { dynamic_cast<TFormImpTxt&>(d).BitBtn2->click(); });
      EXPECT_EQ(ImportFromTextFile(order, name, automatic), c.added);
      EXPECT_EQ(order.Cell(1, 1), "Vecchio");
      EXPECT_EQ(order.Cell(1, 2), c.added ? "Anta" : "");
    }
  }
}

TEST_F(ImpTxtUi, TheStartUpHelpButtonOpensItsDocument) {
  ASSERT_TRUE(fs::CreateDirectories(tmp_.File("Help")));
  ASSERT_TRUE(fs::CopyFile(test::SourceDir() + "/share/Help/HelpParamAuto.rtf",
                           tmp_.File("Help/HelpParamAuto.rtf")));
  auto form = OrderWindow({"Anta;MDF;2"}, 3);
  // The help button of the start-up options shows only when CheckBox6 is ticked.
  form->CheckBox6->setChecked(true);
  ASSERT_TRUE(form->Button6_Help->isVisibleTo(form.get()));
  QString title, text;
  // The handler reads the help dialog's title and the text of its RichEdit1 browser, then rejects
  // it.
  test::OnNextDialog([&](QDialog& d) {
    title = d.windowTitle();
    text = test::Child<QTextBrowser>(&d, "RichEdit1")->toPlainText();
    d.reject();
  });
  form->Button6_Help->click();
  EXPECT_EQ(title, QStringLiteral("Help"));
  EXPECT_FALSE(text.isEmpty());
  // An empty message list means the delivered document was found.
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty()) << "the delivered document is found";
}

// A stored set comes back into the window as it was saved, however many
// lines it skips: closing the window leaves its file byte for byte, and
// "Importa" reads the file with the skip, the factor and the "Rtz" text.
TEST_F(ImpTxtUi, AStoredSetComesBackWholeAndClosingKeepsItsFile) {
  test::WriteBytes(tmp_.File("metri.csv"),
                   test::CrLf({"Riferimento;Materiale;Numero;Lunghezza;Larghezza;Rot", "Anta;MDF;2;0,72;0,56;S"}));
  gImpTxt.ImportIntoStock = false;
  TImportParams p = DefaultImportParams(false);
  p.Delimiter = 3;
  p.TextFile = "metri.csv";
  p.SkipFirst = true;
  p.SkipLines = 1;
  // A factor of 1000 turns "0,72" into "720" and "0,56" into "560".
  p.DimFactor = "1000";
  p.RtzText = "S";
  p.AutoLoad = true;
  for (int r = 1; r <= 6; ++r) p.Fields.SetCell(kImpColPos, r, std::to_string(r));
  ASSERT_TRUE(SaveImportParams(ImportParamsPath("Metri"), p));
  // The stored bytes are kept to be compared byte for byte after each close and after the import.
  const std::string stored = test::ReadBytes(ImportParamsPath("Metri"));
  ASSERT_EQ(ImportParamsLines(p)[10], "1") << "\"Salta le prime\" on line 11";

  GridData order(9, 10);
  order.Tag = 2;
  std::string name = "Metri";
  const struct {
    const char* name;
    std::function<void(TFormImpTxt&)> close;
  } closes[] = {{"Chiudi", [](TFormImpTxt& f) { f.BitBtn1->click(); }},
                {"the title bar", [](TFormImpTxt& f) { f.close(); }}};
  for (const auto& c : closes) {
    SCOPED_TRACE(c.name);
    test::OnNextDialog([&c](QDialog& d) {
      auto& form = dynamic_cast<TFormImpTxt&>(d);
      // The window shows the skip box, one skipped line, the factor and the Rtz text; the two
      // lines minus the skipped header leave one piece.
      EXPECT_TRUE(form.CheckBox3->isChecked());
      EXPECT_EQ(form.SpinEdit1->value(), 1);
      EXPECT_EQ(FromQ(form.Edit5->text()), "1000");
      EXPECT_EQ(FromQ(form.Edit4->text()), "S");
      EXPECT_EQ(FromQ(form.Label_Pezzi->text()), "Pezzi da leggere 1");
      c.close(form);
    });
    // Closing returns false and leaves the set's file as it was stored.
    EXPECT_FALSE(ImportFromTextFile(order, name, false));
    EXPECT_EQ(test::ReadBytes(ImportParamsPath("Metri")), stored) << "opened and closed: the set as it was";
  }

  test::OnNextDialog([](QDialog& d) { dynamic_cast<TFormImpTxt&>(d).BitBtn2->click(); });
  EXPECT_TRUE(ImportFromTextFile(order, name, false));
  // Each checked column of row 1 carries the text, the count, the scaled sizes and the Rtz value.
  for (const auto& [col, text] : {std::pair{1, "Anta"}, {3, "2"}, {4, "720"}, {5, "560"}, {6, "S"}})
    EXPECT_EQ(order.Cell(col, 1), text) << "column " << col;
  EXPECT_EQ(order.Cell(1, 2), "") << "the header line skipped";
  EXPECT_EQ(test::ReadBytes(ImportParamsPath("Metri")), stored) << "Importa stores the same set";
}

// --- The earlier versions

class ImpVprUi : public ImpTxtUi {
 protected:
  // The earlier version's archive folder, inside the temporary folder.
  std::string Src() const { return tmp_.File("Old/Archivi/"); }
  // A grid file of one row naming the file, readable as a list or a table;
  // a plan's solution as the program writes one.
  void Put(const std::string& name) {
    // The extension is uppercased, so ".pdt" and ".PDT" both get a solution file; any other name
    // gets the small grid file.
    if (UpperText(GetExtNoDot(name)) == "PDT") {
      ASSERT_TRUE(WriteSolutions(Src() + name));
      return;
    }
    // The grid file's one row holds the file's own name.
    test::WriteBytes(Src() + name, "21\r\n1\r\n2\r\n\r\n\r\n0\r\n\r\n" + name + "\r\n1\r\n");
  }
};

TEST_F(ImpVprUi, ImportaWaitsForAFolderAndTheTicksExcludeEachOther) {
  ASSERT_TRUE(fs::CreateDirectories(Src()));
  ASSERT_TRUE(fs::CreateDirectories(gFolders.ArchiveFolder));
  for (const char* f : {"Uno.pdt", "Due.pdt", "Tre.pdt", "Materiali.TdM", "x.ord"}) Put(f);
  TForm_ImpVersPr form;
  form.Prepare();
  // The destination defaults to the archive folder; with no source chosen, Importa is disabled.
  EXPECT_EQ(FromQ(form.Edit_Dest->text()), gFolders.ArchiveFolder);
  EXPECT_FALSE(form.BitBtn2->isEnabled());
  // Before a folder is chosen, the plan list holds one entry, "< Tutti >".
  EXPECT_EQ(form.CheckListBox1_PdT->count(), 1);
  EXPECT_EQ(FromQ(form.CheckListBox2_Altri->item(2)->text()), "Pannelli");
  EXPECT_FALSE(form.ProgressBar1->isVisibleTo(&form));

  // The handler points the folder dialog at the source folder, selects it and accepts.
  test::OnNextDialog([this](QDialog& d) {
    auto& dialog = dynamic_cast<QFileDialog&>(d);
    dialog.setDirectory(QString::fromStdString(Src()));
    dialog.selectFile(QString::fromStdString(Src()));
    static_cast<QDialog&>(dialog).accept();
  });
  form.Button_Sel1->click();
  EXPECT_EQ(FromQ(form.Edit_Orig->text()), Src());
  // After the choice, the plan list holds "< Tutti >" plus the three plans: 1 + 3 = 4.
  ASSERT_EQ(form.CheckListBox1_PdT->count(), 4);
  EXPECT_TRUE(form.BitBtn2->isEnabled());

  QListWidget* plans = form.CheckListBox1_PdT;
  // Plan ticks and "< Tutti >" exclude each other: ticking either side clears the other.
  plans->item(1)->setCheckState(Qt::Checked);
  EXPECT_EQ(plans->item(0)->checkState(), Qt::Unchecked) << "a plan clears < Tutti >";
  plans->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(plans->item(1)->checkState(), Qt::Unchecked) << "< Tutti > clears the others";
  plans->item(0)->setCheckState(Qt::Unchecked);
  QListWidget* groups = form.CheckListBox2_Altri;
  // Item 0 of the groups list was ticked by default; clearing it leaves nothing ticked, which
  // disables Importa.
  groups->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(form.BitBtn2->isEnabled()) << "nothing ticked";
  // Items 2 and 3 are Tre and Uno; with the groups ticked, four files are copied: the two plans,
  // Materiali.TdM and x.ord. Due.pdt stays behind.
  plans->item(2)->setCheckState(Qt::Checked);
  plans->item(3)->setCheckState(Qt::Checked);
  groups->item(1)->setCheckState(Qt::Checked);
  groups->item(3)->setCheckState(Qt::Checked);
  groups->item(5)->setCheckState(Qt::Checked);
  EXPECT_TRUE(form.BitBtn2->isEnabled());

  form.BitBtn2->click();
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"Importazione terminata.\nFile importati: 4\nFile non importati: 0"}));
  EXPECT_TRUE(fs::FileExists(gFolders.ArchiveFolder + "Tre.pdt"));
  EXPECT_FALSE(fs::FileExists(gFolders.ArchiveFolder + "Due.pdt"));
  EXPECT_TRUE(fs::FileExists(gFolders.ArchiveFolder + "Materiali.TdM"));
  EXPECT_TRUE(fs::FileExists(gFolders.ArchiveFolder + "x.ord"));
  EXPECT_EQ(FromQ(form.Edit_Orig->text()), Src()) << "the folder chosen before the import";
  EXPECT_EQ(FromQ(form.Edit_Dest->text()), gFolders.ArchiveFolder);
  EXPECT_FALSE(form.ProgressBar1->isVisibleTo(&form));
  EXPECT_TRUE(form.BitBtn2->isVisibleTo(&form));
  // The log numbers the plans in import order and names the group of the order file.
  const std::string log = FromQ(form.RichEdit1->toPlainText());
  EXPECT_NE(log.find("1 - Tre"), std::string::npos) << log;
  EXPECT_NE(log.find("2 - Uno"), std::string::npos) << log;
  EXPECT_NE(log.find("- Commesse"), std::string::npos) << log;
}

TEST_F(ImpVprUi, TheVersionNamesTheSourceBoxAndKeepsTheFolder) {
  // The help text in the Help folder fills RichEdit1 when the window is prepared.
  ASSERT_TRUE(fs::CreateDirectories(tmp_.File("Help")));
  ASSERT_TRUE(fs::CopyFile(test::SourceDir() + "/share/Help/ImpVersPrec.rtf",
                           tmp_.File("Help/ImpVersPrec.rtf")));
  ASSERT_TRUE(fs::CreateDirectories(Src()));
  Put("Cucina.pdt");
  TForm_ImpVersPr form;
  form.Prepare();
  EXPECT_NE(FromQ(form.RichEdit1->toPlainText()).find("versione precedente"), std::string::npos);
  // Edit_OrigExit reads the folder as leaving the field would: "< Tutti >" plus Cucina gives two
  // entries.
  form.Edit_Orig->setText(QString::fromStdString(Src()));
  form.Edit_OrigExit();
  // Choosing the second version renames the source box, keeps the folder and reports version 2.
  form.RadioGroup1->Item(1)->click();
  EXPECT_EQ(FromQ(form.GroupBox1->title()), " Cartella da dove leggere i dati della versione 2 ");
  EXPECT_EQ(FromQ(form.Edit_Orig->text()), Src());
  EXPECT_EQ(form.CheckListBox1_PdT->count(), 2);
  EXPECT_EQ(form.Version(), 2);
  EXPECT_EQ(FromQ(form.GroupBox2->title()), " Cartella dove salvare i dati per Talvem 5.0 ") << "this version";
  // A folder that is not there is named, and nothing is said to be imported.
  form.Edit_Orig->setText(QString::fromStdString(tmp_.File("Manca/")));
  form.Edit_OrigExit();
  ui::Scripted().Clear();
  form.BitBtn2->click();
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"ERRORE: Cartella non trovata: " + tmp_.File("Manca/")}));
  // The existing source is set back before the window is shown for its screenshot.
  form.Edit_Orig->setText(QString::fromStdString(Src()));
  form.Edit_OrigExit();
  form.show();
  test::PumpEvents();
  Screenshot(form, "import-previous-version.png");
}

// The end of an import says what it did: nothing imported is said so, with
// the counts; the bar reads its end only when files were gone through.
TEST_F(ImpVprUi, TheEndSaysWhatWasImportedAndTheBarFollows) {
  ASSERT_TRUE(fs::CreateDirectories(Src()));
  ASSERT_TRUE(fs::CreateDirectories(gFolders.ArchiveFolder));
  TForm_ImpVersPr form;
  form.Prepare();
  // Each run sets the folder, reads it, clears the shown texts and presses "Importa", so each
  // check sees only that run's texts.
  const auto importFrom = [&form](const std::string& folder) {
    form.Edit_Orig->setText(QString::fromStdString(folder));
    form.Edit_OrigExit();
    ui::Scripted().Clear();
    form.BitBtn2->click();
  };

  // A missing folder gives the error, and the bar stays at 0.
  importFrom(tmp_.File("Manca/"));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"ERRORE: Cartella non trovata: " + tmp_.File("Manca/")}));
  EXPECT_EQ(form.ProgressBar1->value(), 0);

  // An empty folder gives a notice, not a message, and the bar stays at 0.
  importFrom(Src());
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kNotice),
            (std::vector<std::string>{"Attenzione: Nella cartella non ci sono dati da importare: " + Src()}));
  EXPECT_EQ(form.ProgressBar1->value(), 0) << "nothing was there to go through";

  // An "Articoli.etc" already in the archive makes the source copy count as not imported, and the
  // archive file keeps its bytes.
  test::WriteBytes(Src() + "Articoli.etc", "x");
  test::WriteBytes(gFolders.ArchiveFolder + "Articoli.etc", "File etichette per Ruv win\r\n");
  importFrom(Src());
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty()) << "no \"Importazione terminata\"";
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kNotice),
            (std::vector<std::string>{"Attenzione: Nessun file importato.\nFile importati: 0\nFile non importati: 1"}));
  EXPECT_EQ(test::ReadBytes(gFolders.ArchiveFolder + "Articoli.etc"), "File etichette per Ruv win\r\n");

  // One order file copies and the other file is still refused: 1 and 1. With files gone through,
  // the bar reaches its maximum.
  Put("Cucina.ord");
  importFrom(Src());
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"Importazione terminata.\nFile importati: 1\nFile non importati: 1"}));
  EXPECT_EQ(form.ProgressBar1->value(), form.ProgressBar1->maximum());
}

}  // namespace
}  // namespace talvem
