/*
 * Drives the label printing window TFormStEtic through ShowLabelPrinting over a small result grid.
 * The LabelWindow fixture points every program folder at one temporary folder, and WriteLayout
 * puts layout files into its archive folder. Show queues a modal handler that checks or drives the
 * window's controls while it is open. Messages, notices and questions go to the scripted ui
 * record, whose texts the tests read afterwards and whose queued answers reply to questions.
 * Nested choosers are answered with test::OnNextDialog queued before the click that opens them.
 * What the window stored is read back from the globals gStEtic and gGlinou and from the layout
 * files.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/StringGrid.h"
#include "printing/PrintingServices.h"
#include "printing/TgStEtic.h"
#include "printing/ui/TgLeggiPdp.h"
#include "printing/ui/TgStEtic.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Saves a picture of the window when TALVEM_SCREENSHOT_DIR names a folder.
void Screenshot(QWidget& w, const char* name) {
  // grab renders the widget even when no folder is named, so every run still checks that the
  // window painted an image.
  const QImage image = w.grab().toImage();
  EXPECT_FALSE(image.isNull());
  // Without the variable nothing is written, so normal runs leave no files behind.
  if (const char* dir = std::getenv("TALVEM_SCREENSHOT_DIR"))
    image.save(QDir(QString::fromUtf8(dir)).filePath(QString::fromLatin1(name)));
}

// PATH for the time of a test: a folder with or without a "zint" program.
class PathGuard {
 public:
  // Remembers the current PATH so the destructor can put it back after the test.
  explicit PathGuard(const std::string& dir) {
    if (const char* p = std::getenv("PATH")) old_ = p;
    // PATH becomes this one folder, so a program looked up by name is found only if it lies there.
    setenv("PATH", dir.c_str(), 1);
  }
  ~PathGuard() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

// The label window over a three-row result grid (code, reference,
// material, count, two sizes, notes) in a temporary program folder.
class LabelWindow : public ::testing::Test {
 protected:
  // Runs before each test, so every test starts from its own temporary folder and an empty
  // scripted record.
  void SetUp() override {
    auto& f = gFolders;
    // Every folder is the same temporary one, so help files and layouts a test writes are where
    // the window looks for them.
    f.ProgramFolder = f.RootFolder = f.DataFolder = f.SysFolder = f.AltriFolder = f.TmpFolder = tmp_.Path();
    // Layout files are written here as "<name>.etc", as the tests that delete or check such files
    // rely on.
    f.ArchiveFolder = tmp_.Path() + "Archivi/";
    fs::CreateDirectory(f.ArchiveFolder);
    // Global modes set before the window opens; the tab list and field names expected below are
    // taken under these settings.
    gInterp.LanguageIndex = 1;
    gInterp.DictNeedsLoading = false;
    gGlobal.LinearMode = false;
    gGlobal.PanelMode = true;
    // Seven columns by five rows for four filled ones; the last row stays empty and does not count
    // in the totals.
    source_.SetSize(7, 5);
    // Counts 2 + 3 + 1 give the "Totale Pezzi 6 - Distinti 3" the tests expect; the "a##b" note is
    // split at "##" in the data table.
    const char* rows[][7] = {{"N.", "Riferimento", "Materiale", "Numero", "Lunghezza", "Larghezza", "Note"},
                             {"1", "Anta", "LAMINATO", "2", "600", "400", "a##b"},
                             {"2", "Fianco", "LAMINATO", "3", "700", "500", ""},
                             {"3", "Ripiano", "MDF", "1", "900", "300", ""}};
    // SetCell takes the column first, then the row.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 7; ++c) source_.SetCell(c, r, rows[r][c]);
    // Clears the record of shown texts so each test sees only its own messages and notices.
    ui::Scripted().Clear();
  }

  // A layout file in the archive folder, made from the defaults and edit.
  static void WriteLayout(const std::string& name, const std::function<void(TLabelLayout&)>& edit) {
    ResetLabelLayout();
    edit(gStEtic.Layout);
    ASSERT_TRUE(SaveLabelLayout(name));
    ResetLabelLayout();
  }

  // The handler is queued first because the window is modal and ShowLabelPrinting returns only
  // when it closes. ran proves that a TFormStEtic was shown and handed to the handler.
  void Show(const std::function<void(TFormStEtic&)>& handler) {
    bool ran = false;
    ui::QueueModalHandler([&](QDialog& d) {
      auto* form = dynamic_cast<TFormStEtic*>(&d);
      ASSERT_NE(form, nullptr);
      ran = true;
      handler(*form);
    });
    ShowLabelPrinting(source_, true);
    EXPECT_TRUE(ran);
  }

  // Texts shown as messages, in the order they appeared; an error shows here as "ERRORE: ...".
  static std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }
  // Texts shown as notices, which report missing files without counting as errors.
  static std::vector<std::string> Notices() { return ui::Scripted().Texts(ui::Shown::kNotice); }

  test::TempFolder tmp_;
  GridData source_;
};

TEST_F(LabelWindow, ShowsItsTabsGridsAndHelp) {
  // Copying the help file into the temporary Help folder is what makes the Help tab appear;
  // HelpTabHiddenWithoutItsFile opens without it.
  fs::CreateDirectory(tmp_.Path() + "Help");
  ASSERT_TRUE(fs::CopyFile(test::SourceDir() + "/share/Help/FormStEtic_Opt.rtf", tmp_.Path() + "Help/FormStEtic_Opt.rtf"));
  WriteLayout("Articoli", [](TLabelLayout&) {});
  Show([](TFormStEtic& f) {
    std::vector<std::string> tabs;
    // Only visible tabs are collected, since tabs can be hidden while still counted by count().
    for (int i = 0; i < f.PageControl1->count(); ++i)
      if (f.PageControl1->isTabVisible(i)) tabs.push_back(FromQ(f.PageControl1->tabText(i)));
    EXPECT_EQ(tabs, (std::vector<std::string>{"Stampa", "Campi", "Costanti", "Codice a Barre", "Dimensioni",
                                              "Immagini", "Dati", "Help"}));
    EXPECT_EQ(FromQ(f.windowTitle()), "Stampa Etichette");
    const GridData& campi = f.StringGrid_Campi->Data();
    // 18 columns; 91 rows are a header plus 90 slots, so slot 89 of the layout is grid row 90.
    ASSERT_EQ(campi.ColCount(), 18);
    EXPECT_EQ(campi.RowCount(), 91);
    EXPECT_EQ(campi.RowTexts(0),
              (std::vector<std::string>{"N.", "Campo", "Lung", "X", "Y", "Carattere", "Stile", "Dim", "Colore",
                                        "Allinea", "Disattiva", "H cb", "X cb", "Y cb", "S cb", "Dis cb",
                                        "Prefisso", "Suffisso"}));
    // Field n is named after data column n - 1, computed fields by their names.
    EXPECT_EQ(campi.Cell(1, 3), "Riferimento");
    EXPECT_EQ(campi.Cell(1, 5), "Numero");
    EXPECT_EQ(campi.Cell(1, 15), "Larghezza x Altezza");
    EXPECT_EQ(campi.Cell(1, 19), "Descrizione del Materiale");
    const GridData& cost = f.StringGrid_Cost->Data();
    ASSERT_EQ(cost.ColCount(), 16);
    EXPECT_EQ(cost.RowCount(), 91);
    // The constants grid has 16 columns with its own header in row 0.
    EXPECT_EQ(cost.Cell(1, 0), "Valore costante");
    EXPECT_EQ(cost.Cell(15, 0), "Dis cb");
    EXPECT_NE(FromQ(f.RichEdit_Help->toPlainText()).find("Stampa Etichette"), std::string::npos);
    // Print mode: "Stampa" and the closing option shown, no import.
    EXPECT_FALSE(f.BitBtn_Stampa->isHidden());
    EXPECT_FALSE(f.CheckBox_Chiudi->isHidden());
    EXPECT_TRUE(f.CheckBox_Chiudi->isChecked());
    EXPECT_TRUE(f.Button_Importa->isHidden());
    // The data table: the notes split at "##", the counter of the defaults.
    const GridData& data = f.StringGrid3->Data();
    EXPECT_EQ(data.Cell(2, 1), "Anta");
    EXPECT_EQ(data.Cell(7, 1) + "|" + data.Cell(8, 1) + "|" + data.Cell(9, 1), "a|b|");
    // One label per row gives 3 labels. 24 per page matches the default three columns by eight
    // rows, so 3 labels fit on 1 page.
    EXPECT_EQ(FromQ(f.Label_Contatore->text()), "Pagine 1    (Etichette = 3  /  Etic. x pag.= 24)");
    EXPECT_EQ(FromQ(f.Label_Totali->text()), "Totale Pezzi 6 - Distinti 3");
    // Size and show only matter for the screenshot; PumpEvents lets the window lay out and paint
    // first.
    f.resize(1040, 700);
    f.show();
    f.PageControl1->setCurrentWidget(f.TabSheet_Stampa);
    test::PumpEvents();
    Screenshot(f, "stampa-etichette.png");
  });
  // Opening with a valid layout and help file shows no message.
  EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(LabelWindow, HelpTabHiddenWithoutItsFile) {
  WriteLayout("Articoli", [](TLabelLayout&) {});
  // No help file was copied here, so the Help tab stays hidden.
  Show([](TFormStEtic& f) { EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet_Help))); });
}

TEST_F(LabelWindow, SlotRowCommandsAlignCopyAndPaste) {
  WriteLayout("Articoli", [](TLabelLayout& t) {
    // Slot 89 appears as grid row 90, the last one.
    RecParEtc2& s = t.FieldSlots[89];
    s = RecParEtc2{"Arial", 40, 1, 12, 255, 2.5, 10, 2, 3, 4, 8, 0.4, true, false, "Rif.", "mm"};
    t.ConstantSlots[89] = RecParEtc2{"Courier New", 30, 2, 9, 0, 1, 20, 3, 0, 0, 0, 0, false, true, "", ""};
    t.ConstantTexts[89] = "Ditta";
  });
  Show([](TFormStEtic& f) {
    f.PageControl1->setCurrentWidget(f.TabSheet_Campi);
    GridData& campi = f.StringGrid_Campi->Data();
    // Decimals show with a comma (2.5 as "2,5"), a true flag as "S" and a false one as a single
    // space; this slot has no field name.
    EXPECT_EQ(campi.RowTexts(90),
              (std::vector<std::string>{"90", "", "40", "2,5", "10", "Arial", "1", "12", "255", "2", " ", "8", "3",
                                        "4", "0,4", "S", "Rif.", "mm"}));
    // "Allinea" with the cursor in the suffix column changes the alignment only.
    campi.SetCurrent(kFcSuffix, 90);
    // Refreshes which slot buttons are enabled for the new current cell; Incolla stays off because
    // nothing has been copied yet.
    f.UpdateSlotButtons();
    EXPECT_TRUE(f.Button_Allinea->isEnabled());
    EXPECT_FALSE(f.Button_Incolla->isEnabled());
    // The alignment chooser opens on the row's alignment 2, and the handler picks 3.
    test::OnNextDialog([](QDialog& d) {
      auto* a = dynamic_cast<TFormScAllineam*>(&d);
      ASSERT_NE(a, nullptr);
      EXPECT_EQ(a->Chosen(), 2);
      a->Buttons->button(3)->setChecked(true);
      d.accept();
    });
    f.Button_Allinea->click();
    EXPECT_EQ(campi.Cell(kFcAlign, 90), "3");
    EXPECT_EQ(campi.Cell(kFcSuffix, 90), "mm");

    // "Copia" on row 90 and "Incolla" on row 1: every value but the name.
    campi.SetCell(kFcName, 90, "Nome 90");
    f.Button_Copia->click();
    EXPECT_TRUE(f.Button_Incolla->isEnabled());
    campi.SetCurrent(kFcX, 1);
    const std::string name1 = campi.Cell(kFcName, 1);
    f.Button_Incolla->click();
    std::vector<std::string> row1 = campi.RowTexts(1), row90 = campi.RowTexts(90);
    EXPECT_EQ(row1[kFcName], name1);
    // Drops "N." and "Campo" before comparing, since those two columns are not pasted.
    row1.erase(row1.begin(), row1.begin() + 2);
    row90.erase(row90.begin(), row90.begin() + 2);
    EXPECT_EQ(row1, row90);

    // In "Costanti" the constant text goes along; "Cancella riga" empties the row.
    f.PageControl1->setCurrentWidget(f.TabSheet_Cost);
    GridData& cost = f.StringGrid_Cost->Data();
    cost.SetCurrent(kCcText, 90);
    f.Button_Copia->click();
    cost.SetCurrent(kCcText, 1);
    f.Button_Incolla->click();
    row1 = cost.RowTexts(1);
    row90 = cost.RowTexts(90);
    EXPECT_EQ(row1[kCcText], "Ditta");
    // Column 0 holds the row number, so every other column is compared.
    EXPECT_EQ(std::vector<std::string>(row1.begin() + 1, row1.end()),
              std::vector<std::string>(row90.begin() + 1, row90.end()));
    f.Button_CancRiga->click();
    // Cancella riga clears columns 1 to 15 but keeps the row number.
    for (int c = 1; c < 16; ++c) EXPECT_EQ(cost.Cell(c, 1), "") << c;
    EXPECT_EQ(cost.Cell(0, 1), "1");

    // The slot buttons are for the slot tabs only.
    f.PageControl1->setCurrentWidget(f.TabSheet_Dati);
    // On the data tab the slot buttons hide and Ordina shows.
    EXPECT_TRUE(f.Button_Allinea->isHidden());
    EXPECT_FALSE(f.Button_Ordina->isHidden());
    // Salva stores the grids into the layout file and closes the window, so Show returns.
    f.BitBtn_Salva->click();
  });
  // The store takes the grids back into the layout file.
  ASSERT_TRUE(LoadLabelLayout("Articoli"));
  const TLabelLayout& t = gStEtic.Layout;
  // Alignment 3 comes from the chooser; slot 0 (row 1) got row 90's values by the paste.
  EXPECT_EQ(t.FieldSlots[89].Alln1, 3);
  EXPECT_EQ(t.FieldSlots[0].Cart1, "Arial");
  EXPECT_EQ(t.FieldSlots[0].x1, 2.5);
  EXPECT_EQ(t.FieldSlots[0].Prefisso, "Rif.");
  EXPECT_TRUE(t.FieldSlots[0].DisCodBarOk);
  // Row 1 of Costanti was emptied by Cancella riga after the paste, so its text is empty.
  EXPECT_EQ(t.ConstantTexts[0], "");
  EXPECT_EQ(t.ConstantTexts[89], "Ditta");
  EXPECT_TRUE(t.ConstantSlots[89].DisParamOk);
  // Saving also records the layout name as the one last used.
  EXPECT_EQ(gGlinou.LabelLayoutR, "Articoli");
}

TEST_F(LabelWindow, ADeletedLayoutOpensTheWindowOnArticoli) {
  WriteLayout("Articoli", [](TLabelLayout& t) { t.LabelColumns = 2; });
  WriteLayout("Scaffali", [](TLabelLayout& t) { t.LabelColumns = 4; });
  // The window opens on the layout named as last used.
  gGlinou.LabelLayoutR = "Scaffali";
  Show([](TFormStEtic& f) {
    EXPECT_EQ(FromQ(f.Edit_NomeFile->text()), "Scaffali");
    EXPECT_EQ(f.SpinEdit_Col->value(), 4);
  });
  // With the last used file gone, the next opening falls back to Articoli and only shows a notice,
  // without an error message.
  ASSERT_TRUE(fs::DeleteFile(gFolders.ArchiveFolder + "Scaffali.etc"));
  Show([](TFormStEtic& f) {
    EXPECT_EQ(FromQ(f.Edit_NomeFile->text()), "Articoli");
    EXPECT_EQ(f.SpinEdit_Col->value(), 2);
  });
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(Notices(), std::vector<std::string>{"File parametri " + gFolders.ArchiveFolder + "Scaffali.etc non trovato"});
}

// A work folder just made (or the archive moved away) holds no layout: no
// error, but the window opens on its defaults and says so, naming the file,
// and keeps the name, so that a layout saved from it goes where the program
// looks for it. The layout last used of another folder leads to the same
// single notice. A layout that is there but damaged stays an error.
TEST_F(LabelWindow, AMissingArticoliOpensTheDefaultsWithANoticeADamagedOneIsAnError) {
  const std::string notice =
      "File parametri " + gFolders.ArchiveFolder + "Articoli.etc non trovato\nSi usano i valori predefiniti";
  // No stored name, Articoli itself, and a name with no file in this folder all lead to the same
  // defaults and notice.
  for (const char* stored : {"", "Articoli", "Scaffali"}) {
    SCOPED_TRACE(stored);
    ui::Scripted().Clear();
    gGlinou.LabelLayoutR = stored;
    Show([](TFormStEtic& f) {
      EXPECT_EQ(FromQ(f.Edit_NomeFile->text()), "Articoli");
      EXPECT_EQ(f.SpinEdit_Col->value(), TLabelLayout{}.LabelColumns);
    });
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_EQ(Notices(), std::vector<std::string>{notice});
  }

  ui::Scripted().Clear();
  gGlinou.LabelLayoutR = "Articoli";
  // A file that exists but is not a layout keeps the defaults and gives an error, not a notice.
  test::WriteBytes(gFolders.ArchiveFolder + "Articoli.etc", "File di un altro programma\r\n3\r\n");
  Show([](TFormStEtic& f) { EXPECT_EQ(f.SpinEdit_Col->value(), TLabelLayout{}.LabelColumns); });
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: File parametri errato"});
  EXPECT_EQ(Notices(), std::vector<std::string>{});
}

TEST_F(LabelWindow, WithoutTheGeneratorOnlyEanIsOffered) {
  WriteLayout("Articoli", [](TLabelLayout& t) {
    t.BarcodeOn = true;
    t.BarcodeOther = true;
    t.BarcodeKind = 3;
  });
  {
    // An empty folder as PATH means no "zint" program can be found. The folder is declared before
    // the guard, so PATH is restored before the folder is removed.
    test::TempFolder bin;
    const PathGuard path(bin.Path());
    Show([](TFormStEtic& f) {
      EXPECT_FALSE(f.GeneratorPresent);
      f.PageControl1->setCurrentWidget(f.TabSheet_CodBar);
      // Without the generator the kind group hides and EAN is forced, although the kind list still
      // has its 13 entries.
      EXPECT_TRUE(f.GroupBox_Tipo->isHidden());
      EXPECT_TRUE(f.RadioButton_Ean->isChecked());
      EXPECT_FALSE(f.Edit_Modulo->isHidden());
      EXPECT_EQ(f.ComboBox_Tipo->count(), 13);
      // Saving here writes BarcodeOther as false, as the load below shows.
      f.BitBtn_Salva->click();
    });
  }
  ASSERT_TRUE(LoadLabelLayout("Articoli"));
  EXPECT_FALSE(gStEtic.Layout.BarcodeOther);

  // With a generator on the PATH the layout's kind comes back.
  WriteLayout("Articoli", [](TLabelLayout& t) {
    t.BarcodeOn = true;
    t.BarcodeOther = true;
    t.BarcodeKind = 3;
  });
  test::TempFolder bin;
  // A script that only exits 0, executable by its owner, counts as the generator.
  test::WriteBytes(bin.Path() + "zint", "#!/bin/sh\nexit 0\n");
  ASSERT_TRUE(QFile::setPermissions(ToQ(bin.Path() + "zint"), QFile::ReadOwner | QFile::ExeOwner));
  const PathGuard path(bin.Path());
  Show([](TFormStEtic& f) {
    EXPECT_TRUE(f.GeneratorPresent);
    EXPECT_FALSE(f.GroupBox_Tipo->isHidden());
    EXPECT_TRUE(f.RadioButton_Altro->isChecked());
    // The layout's kind 3 is shown again, and the module field hides for a kind other than EAN.
    EXPECT_EQ(f.ComboBox_Tipo->currentIndex(), 3);
    EXPECT_TRUE(f.Edit_Modulo->isHidden());
  });
}

TEST_F(LabelWindow, VisibilityFollowsTheOptions) {
  WriteLayout("Articoli", [](TLabelLayout& t) { t.LabelRows = 1; });
  Show([](TFormStEtic& f) {
    EXPECT_FALSE(f.SpinEdit_Copie->isHidden());
    EXPECT_TRUE(f.CheckBox_NoDupl->isHidden());
    // With one label per piece there are 6 labels; one row of three columns gives 3 per page, so 2
    // pages.
    f.RadioButton_NPz->click();
    EXPECT_TRUE(f.SpinEdit_Copie->isHidden());
    EXPECT_FALSE(f.CheckBox_NoDupl->isHidden());
    EXPECT_EQ(FromQ(f.Label_Contatore->text()), "Pagine 2    (Etichette = 6  /  Etic. x pag.= 3)");
    EXPECT_TRUE(f.SpinEdit_Usate->isHidden());
    f.CheckBox_PrimoFoglio->click();
    // The used-labels count shows only when the first sheet is partly used.
    EXPECT_FALSE(f.SpinEdit_Usate->isHidden());
    EXPECT_TRUE(f.Edit_Divisore->isHidden());
    f.CheckBox_Dividi->click();
    EXPECT_FALSE(f.Edit_Divisore->isHidden());
    // One row of labels: no margin for the next rows.
    EXPECT_TRUE(f.Edit_MargSupN->isHidden());
    EXPECT_FALSE(f.Edit_MargSinN->isHidden());
    // With three rows of labels, the margin for the next rows shows again.
    f.SpinEdit_Righe->setValue(3);
    EXPECT_FALSE(f.Edit_MargSupN->isHidden());
    // Image controls only with "Inserire"; the file name only with "Immagine da file".
    TLabelImageControls& img = f.Img[0];
    EXPECT_TRUE(img.X1->isHidden());
    img.Insert->click();
    EXPECT_FALSE(img.X1->isHidden());
    EXPECT_FALSE(img.Name->isHidden());
    img.FromNote->click();
    EXPECT_TRUE(img.Name->isHidden());
    // "Elimina le righe nulle" only while the automatic deletion is off.
    EXPECT_FALSE(f.Button_ElimNulle->isHidden());
    f.CheckBox_ActNulle->click();
    // Turning on automatic deletion hides the manual button.
    EXPECT_TRUE(f.Button_ElimNulle->isHidden());
  });
}

TEST_F(LabelWindow, DimensionFieldsAreReformattedAndFillThePitch) {
  WriteLayout("Articoli", [](TLabelLayout&) {});
  Show([](TFormStEtic& f) {
    f.Edit_LarEtic->setText("");
    f.Edit_LarPag->setText("210");
    // Emitting editingFinished runs the same handling as leaving the field; 70 matches 210 split
    // over the default three columns.
    emit f.Edit_LarPag->editingFinished();
    EXPECT_EQ(FromQ(f.Edit_LarEtic->text()), "70");
    f.Edit_SpazioIniz->setText("dieci");
    // A word is left as typed, and one error message is shown.
    emit f.Edit_SpazioIniz->editingFinished();
    EXPECT_EQ(FromQ(f.Edit_SpazioIniz->text()), "dieci");
  });
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Dati numerici errati"});
}

TEST_F(LabelWindow, ALengthBeyondAnySheetIsNamedAndNotTaken) {
  WriteLayout("Articoli", [](TLabelLayout&) {});
  Show([](TFormStEtic& f) {
    // The first call copies the loaded controls into gStEtic.Layout, so width keeps the valid
    // value.
    f.ControlsToLayout();
    const double width = gStEtic.Layout.LabelWidth;
    f.Edit_LarEtic->setText("99999999999");
    f.Edit_AltEtic->setText("45");
    // The oversized width is refused, yet the valid height is taken in the same pass; the message
    // names the refused field.
    f.ControlsToLayout();
    EXPECT_EQ(gStEtic.Layout.LabelWidth, width);
    EXPECT_EQ(gStEtic.Layout.LabelHeight, 45);
  });
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Dati numerici errati in: Larghezza etichette"});
}

TEST_F(LabelWindow, DataActionsWorkOnTheTableShown) {
  WriteLayout("Articoli", [](TLabelLayout&) {});
  Show([](TFormStEtic& f) {
    f.PageControl1->setCurrentWidget(f.TabSheet_Dati);
    const GridData& d = f.StringGrid3->Data();
    // No two rows are alike, so grouping leaves the totals unchanged.
    f.Button_RaggrMis->click();  // no two rows alike
    EXPECT_EQ(FromQ(f.Label_Totali->text()), "Totale Pezzi 6 - Distinti 3");
    f.Edit_Filtro->setText("mdf");
    // The lowercase filter still matches "MDF". Rows that do not match get an empty count (column
    // 4), leaving 1 piece in 1 row.
    f.Button_Applica->click();
    EXPECT_EQ(d.Cell(4, 1), "");
    EXPECT_EQ(d.Cell(4, 3), "1");
    EXPECT_EQ(FromQ(f.Label_Totali->text()), "Totale Pezzi 1 - Distinti 1");
    // Removes the rows with an empty count, so Ripiano moves up to row 1.
    f.Button_ElimNulle->click();
    EXPECT_EQ(d.Cell(2, 1), "Ripiano");
    // Ripristina brings back the table as it opened, with its totals.
    f.Button_Ripristina->click();
    EXPECT_EQ(d.Cell(2, 1), "Anta");
    EXPECT_EQ(FromQ(f.Label_Totali->text()), "Totale Pezzi 6 - Distinti 3");
  });
}

TEST_F(LabelWindow, ALayoutThatCannotBeWrittenIsReported) {
  WriteLayout("Articoli", [](TLabelLayout&) {});
  gGlinou.LabelLayoutR = "Articoli";
  Show([&](TFormStEtic& f) {
    f.Edit_NomeFile->setText("Nuovo");
    // The archive folder is gone: the store cannot write the layout.
    fs::CreateDirectory(gFolders.ArchiveFolder + "Nuovo.etc");
    f.BitBtn_Salva->click();
    // After the failed save the window stays open.
    EXPECT_FALSE(f.isHidden());
  });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Nuovo.etc"), std::string::npos);
  // The name of a layout that was not written is not kept.
  EXPECT_EQ(gGlinou.LabelLayoutR, "Articoli");
}

TEST_F(LabelWindow, AConfigurationKeepsTheOptionsAndItsLayout) {
  WriteLayout("Articoli", [](TLabelLayout&) {});
  WriteLayout("Cassetti", [](TLabelLayout& t) { t.LabelColumns = 2; });
  // The file chooser: the name typed, then confirmed.
  const auto choose = [](const char* name) {
    test::OnNextDialog([name](QDialog& d) {
      d.findChild<QLineEdit*>("Edit1")->setText(name);
      d.findChild<QPushButton*>("BitBtn1")->click();
    });
  };
  Show([&](TFormStEtic& f) {
    f.Edit_NomeFile->setText("Cassetti");
    // Loads Cassetti into the controls, so the configuration is saved with its two columns.
    f.ShowLabelLayoutInEditor("Cassetti");
    f.CheckBox_Pausa->setChecked(true);
    f.SpinEdit_Fogli->setValue(7);
    f.CheckBox_Dividi->setChecked(true);
    f.Edit_Divisore->setText("2,4");
    choose("Mia");
    // Saves the layout name and the options under "Mia".
    f.BitBtn_MemConf->click();
    // Another layout and other options, then the configuration again.
    f.Edit_NomeFile->setText("Articoli");
    f.ShowLabelLayoutInEditor("Articoli");
    f.CheckBox_Pausa->setChecked(false);
    f.SpinEdit_Fogli->setValue(3);
    // Articoli carries the default three columns, so the reload below must bring back Cassetti's
    // two.
    EXPECT_EQ(f.SpinEdit_Col->value(), 3);
    choose("Mia");
    f.BitBtn_CarConf->click();
    EXPECT_EQ(FromQ(f.Edit_NomeFile->text()), "Cassetti");
    EXPECT_EQ(f.SpinEdit_Col->value(), 2);
    EXPECT_TRUE(f.CheckBox_Pausa->isChecked());
    EXPECT_EQ(f.SpinEdit_Fogli->value(), 7);
    EXPECT_TRUE(f.CheckBox_Dividi->isChecked());
    // The configuration keeps the divisor as a whole number.
    EXPECT_EQ(FromQ(f.Edit_Divisore->text()), "2");
    // Its layout gone (another work folder): the defaults, said once.
    ASSERT_TRUE(fs::DeleteFile(gFolders.ArchiveFolder + "Cassetti.etc"));
    ui::Scripted().Clear();
    choose("Mia");
    f.BitBtn_CarConf->click();
    EXPECT_EQ(FromQ(f.Edit_NomeFile->text()), "Cassetti");
    EXPECT_EQ(f.SpinEdit_Col->value(), TLabelLayout{}.LabelColumns);
    // The missing layout gives one notice, not one per step.
    EXPECT_EQ(Notices().size(), 1u);
  });
  // Every modal dialog that opened had a queued handler.
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

TEST_F(LabelWindow, APlusCellTakesTheCellAbove) {
  WriteLayout("Articoli", [](TLabelLayout&) {});
  Show([](TFormStEtic& f) {
    f.PageControl1->setCurrentWidget(f.TabSheet_Campi);
    GridData& campi = f.StringGrid_Campi->Data();
    campi.SetCell(kFcX, 4, "12,5");
    campi.SetCell(kFcX, 5, "+");
    campi.SetCurrent(kFcX, 5);
    int key = Qt::Key_Return;
    // OnKeyDown takes the key by reference, so it needs a variable rather than a literal.
    f.StringGrid_Campi->OnKeyDown(key, Qt::NoModifier);
    EXPECT_EQ(campi.Cell(kFcX, 5), "12,5");
    // Row 1 has no row above to copy.
    campi.SetCell(kFcX, 1, "+");
    campi.SetCurrent(kFcX, 1);
    key = Qt::Key_Tab;
    f.StringGrid_Campi->OnKeyDown(key, Qt::NoModifier);
    EXPECT_EQ(campi.Cell(kFcX, 1), "+");
    // The data table too.
    GridData& data = f.StringGrid3->Data();
    data.SetCell(3, 2, "+");
    data.SetCurrent(3, 2);
    key = Qt::Key_Return;
    f.StringGrid3->OnKeyDown(key, Qt::NoModifier);
    // Row 2 column 3 takes Anta's material from row 1.
    EXPECT_EQ(data.Cell(3, 2), "LAMINATO");
  });
}

// A cell typed into and left by a click on another row: "Numero" counts in
// the totals, "+" takes the cell above, as Enter would; Esc drops what was
// typed.
TEST_F(LabelWindow, ACellLeftByAClickIsTakenAsEnterTakesIt) {
  WriteLayout("Articoli", [](TLabelLayout&) {});
  // Each case names the cell typed into, what is typed, and the cell and totals expected once the
  // click moves away.
  const struct {
    const char* name;
    bool slotGrid;  // the "Campi" grid, else the data table
    int col, row;
    const char* typed;
    bool escape;
    const char* cell;    // the cell afterwards
    const char* totals;  // the totals afterwards (data table)
  } cases[] = {
      {"count", false, kLabelColPieces, 1, "5", false, "5", "Totale Pezzi 9 - Distinti 3"},
      {"plus in the data", false, kLabelColMaterial, 2, "+", false, "LAMINATO", "Totale Pezzi 6 - Distinti 3"},
      {"plus in a slot", true, kFcX, 5, "+", false, "12,5", nullptr},
      {"Esc", false, kLabelColPieces, 1, "7", true, "2", "Totale Pezzi 6 - Distinti 3"},
  };
  // Each case opens a fresh window, so no edit carries over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Show([&](TFormStEtic& f) {
      f.resize(1040, 700);
      f.PageControl1->setCurrentWidget(c.slotGrid ? f.TabSheet_Campi : f.TabSheet_Dati);
      test::PumpEvents();
      TStringGrid* grid = c.slotGrid ? f.StringGrid_Campi : f.StringGrid3;
      GridData& d = grid->Data();
      // Row 4 is seeded so that "+" in row 5 has a value to copy.
      if (c.slotGrid) d.SetCell(kFcX, 4, "12,5");
      d.SetCurrent(c.col, c.row);
      test::PumpEvents();
      grid->setFocus();
      // Typing into the focused grid opens its cell editor.
      QTest::keyClicks(grid, ToQ(c.typed));
      ASSERT_TRUE(grid->EditorMode());
      // Esc goes to the editor, which has the focus while typing.
      if (c.escape) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      // The click goes to row 3, or to row 2 when the case's own row is 3, so it always leaves for
      // another row.
      const QRect other = grid->CellRect(c.col, 3 - (c.row == 3 ? 1 : 0));
      ASSERT_TRUE(other.isValid());
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, other.center());
      test::PumpEvents();
      EXPECT_FALSE(grid->EditorMode());
      EXPECT_EQ(d.Cell(c.col, c.row), c.cell);
      // For "count", 5 replaces Anta's 2, giving 5 + 3 + 1 = 9 pieces.
      if (c.totals) EXPECT_EQ(FromQ(f.Label_Totali->text()), c.totals);
    });
  }
}

TEST_F(LabelWindow, ChangeLoadsTheChosenLayout) {
  WriteLayout("Articoli", [](TLabelLayout&) {});
  WriteLayout("Scaffali", [](TLabelLayout& t) { t.LabelColumns = 4; });
  Show([](TFormStEtic& f) {
    // Articoli has the default three columns.
    EXPECT_EQ(f.SpinEdit_Col->value(), 3);
    test::OnNextDialog([](QDialog& d) {
      d.findChild<QLineEdit*>("Edit1")->setText("Scaffali");
      d.findChild<QPushButton*>("BitBtn1")->click();
    });
    f.Button_Cambia->click();
    EXPECT_EQ(FromQ(f.Edit_NomeFile->text()), "Scaffali");
    EXPECT_EQ(f.SpinEdit_Col->value(), 4);
    // Choosing another layout marks the window's layout as changed.
    EXPECT_TRUE(f.LayoutChanged);
    f.BitBtn_Salva->click();
  });
  // Saving keeps the chosen layout as the one last used.
  EXPECT_EQ(gGlinou.LabelLayoutR, "Scaffali");
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

// Chiudi with the layout edited asks: Annulla keeps the window, No leaves
// the file as it was, Si saves it (and it becomes the mode's layout); a
// window left as it opened closes without a word.
TEST_F(LabelWindow, ClosingWithAnEditedLayoutAsks) {
  struct Case {
    const char* how;
    int answer;
    int columnsOnDisk;
  };
  // No leaves the file at 3 columns; Si writes the 5 set in the window.
  for (const Case& c : {Case{"No", ui::kNo, 3}, Case{"Si", ui::kYes, 5}}) {
    SCOPED_TRACE(c.how);
    WriteLayout("Articoli", [](TLabelLayout& t) { t.LabelColumns = 3; });
    ui::Scripted().Clear();
    // With no stored name the window opens on Articoli.
    gGlinou.LabelLayoutR = "";
    bool stayed = false;
    Show([&](TFormStEtic& f) {
      f.SpinEdit_Col->setValue(5);
      // Annulla is answered first, so the window must stay open.
      ui::Scripted().QueueAnswer(ui::kCancel);
      f.BitBtn_Chiudi->click();
      stayed = f.isVisible();
      ui::Scripted().QueueAnswer(c.answer);
      f.BitBtn_Chiudi->click();
      EXPECT_FALSE(f.isVisible());
    });
    EXPECT_TRUE(stayed);
    const std::vector<std::string> questions = ui::Scripted().Texts(ui::Shown::kQuestion);
    // One question for the cancelled close and one for the answered close.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], "Salvare le modifiche " + gFolders.ArchiveFolder + "Articoli.etc?");
    // Resetting before the load makes the columns come from the file alone.
    ResetLabelLayout();
    ASSERT_TRUE(LoadLabelLayout("Articoli"));
    EXPECT_EQ(gStEtic.Layout.LabelColumns, c.columnsOnDisk);
  }
  ui::Scripted().Clear();
  Show([](TFormStEtic& f) {
    f.PageControl1->setCurrentWidget(f.TabSheet_Dati);
    // Only the tab changed, so closing asks nothing.
    f.BitBtn_Chiudi->click();
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());
}

// The layout in use deleted in the list of "Cambia": the window shows the
// layout that remains, and the next opening finds its layout.
TEST_F(LabelWindow, DeletingTheLayoutInUseShowsTheOneThatRemains) {
  WriteLayout("Articoli", [](TLabelLayout& t) { t.LabelColumns = 2; });
  WriteLayout("Scaffali", [](TLabelLayout& t) { t.LabelColumns = 4; });
  gGlinou.LabelLayoutR = "Scaffali";
  Show([](TFormStEtic& f) {
    EXPECT_EQ(FromQ(f.Edit_NomeFile->text()), "Scaffali");
    test::OnNextDialog([](QDialog& d) {
      QListWidget* list = d.findChild<QListWidget*>("ListBox1");
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->count(), 2);
      // Row 1 of the list is Scaffali, the layout in use.
      list->setCurrentRow(1);  // Scaffali
      // Yes is queued before the click, so the delete confirmation is answered.
      ui::Scripted().QueueAnswer(ui::kYes);
      d.findChild<QPushButton*>("BitBtn_Canc")->click();
      ASSERT_EQ(list->count(), 1);
      // Closes the list after the deletion.
      d.findChild<QPushButton*>("BitBtn2")->click();
    });
    f.Button_Cambia->click();
    EXPECT_EQ(FromQ(f.Edit_NomeFile->text()), "Articoli");
    EXPECT_EQ(f.SpinEdit_Col->value(), 2);
    f.BitBtn_Chiudi->click();
    // The switch to the remaining layout does not count as an edit.
    EXPECT_FALSE(f.isVisible()) << "nothing edited";
  });
  EXPECT_FALSE(fs::FileExists(gFolders.ArchiveFolder + "Scaffali.etc"));
  ui::Scripted().Clear();
  // The next opening finds Articoli without an error message.
  Show([](TFormStEtic& f) { EXPECT_EQ(FromQ(f.Edit_NomeFile->text()), "Articoli"); });
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace talvem
