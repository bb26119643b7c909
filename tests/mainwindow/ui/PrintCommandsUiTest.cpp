/*
 * Drives the print commands of the main form end to end. Each modal dialog is answered by a
 * handler queued with test::OnNextDialog, and handlers are consumed in the order the dialogs open,
 * so a test queues one per expected dialog, including the nested file, printer and parameter
 * dialogs. The fixture fills the panel grid, binds the print commands and replaces the preview
 * with a counter. Tests then trigger a menu item, a handler or PrintGrid and check the PDF text,
 * the recording printer's pages, the saved mode string and column choices, the notes temp file and
 * the reused text editor. PrintToPrinter also fills the result grids and prints through the
 * recording printer.
 */
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QTextCursor>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgLibrer_Text.h"
#include "core/TgTabell2.h"
#include "core/ui/TgPrintPreview.h"
#include "core/ui/TgTabell2.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "mainwindow/ui/MainFormFixture.h"
#include "mainwindow/ui/Tg_pgm_Print.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtDrawTargets.h"
#include "printing/TgAStGrfDialog.h"
#include "printing/ui/TgAntStGrfForm.h"
#include "printing/ui/TgAnteprimaSt.h"
#include "settings/TgDatSys.h"

namespace talvem {
namespace {

// Samples every second pixel on every second row and returns at the first one that is not pure
// white. An image with no pixels gives false.
bool HasInk(const QImage& image) {
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

// Saves a picture of the window under docs/screenshots when asked to.
void Shot(QWidget& w, const char* name) {
  // Without the variable nothing is shown or saved, so ordinary runs stay headless.
  const char* dir = std::getenv("TALVEM_SCREENSHOTS");
  if (!dir) return;
  // The widget is shown and events are pumped so it is laid out before grab() paints it.
  w.show();
  test::PumpEvents();
  w.grab().save(QString::fromUtf8(dir) + "/" + name);
}

// A failed ASSERT here returns from Click only. The failure is still recorded, and the caller's
// handler goes on.
void Click(QDialog& d, const char* name) {
  auto* b = d.findChild<QAbstractButton*>(name);
  ASSERT_NE(b, nullptr) << name;
  ASSERT_TRUE(b->isEnabled()) << name;
  b->click();
}

// Queues a handler for the next dialog, which must be a QFileDialog. It types the path into the
// dialog's line edit and accepts, as a user would. The path is captured by value because the
// handler runs after this function has returned.
void TypeFileName(const std::string& path) {
  test::OnNextDialog([path](QDialog& d) {
    auto* fd = qobject_cast<QFileDialog*>(&d);
    ASSERT_NE(fd, nullptr);
    auto* edit = fd->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromStdString(path));
    d.accept();
  });
}

class PrintCommandsUi : public test::MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    InstallQtDrawTargets();
    ResetPrintPreviewBitmap();
    gFolders.PdfFolder = tmp_.Path();
    gGlobal.UseWindowsFileDialogs = true;
    Make(false);
    GridData& s = gMainGrids.StringGrid_pan;
    // Column count first, then row count: eight columns and ten rows. Row 0 holds the headings,
    // rows 1 to 3 hold data and the rest stay empty.
    s.SetSize(8, 10);
    s.SetRowTexts(0, {"N.", "Descrizione", "Materiale", "Q.t\xE0", "L", "H", "Pr.", "Note"});
    s.SetRowTexts(1, {"1", "Truciolare", "TRU", "2", "2800", "2070", "", "nota A"});
    s.SetRowTexts(2, {"2", "Mdf", "MDF", "1", "3000", "1500", "", ""});
    s.SetRowTexts(3, {"3", "Multistrato", "MUL", "3", "2000", "1000", "", ""});
    BindPrintCommands(Form());
    Form().UpdateStockCommands(true);
    // Counts the preview calls and records, at that moment, whether the first preview page has any
    // non-white pixel.
    gPrintGrid.ShowPreview = [this](const std::string&) {
      ++previews_;
      previewInk_ = !PrintPreviewBitmap().Empty() && HasInk(PrintPreviewBitmap().Page(0));
    };
  }
  void TearDown() override {
    // Drops handlers a test queued but never used, so they cannot answer a dialog in the next
    // test.
    ui::ClearModalHandlers();
    SetDrawTargets(nullptr);
    MainFormTest::TearDown();
    ResetAllUnits();
  }
  // A dialog of any other type makes dynamic_cast throw std::bad_cast, which fails the test.
  static TFormAntStGrf& Tabular(QDialog& d) { return dynamic_cast<TFormAntStGrf&>(d); }
  // The next tabular dialog prints once on the printer, then closes.
  void PrintOnceAndClose() {
    // The three handlers run in order. The tabular dialog clicks BitBtn2, the next dialog is
    // accepted, and then the tabular dialog is expected to open again so it can be closed.
    test::OnNextDialog([](QDialog& d) { Click(d, "BitBtn2"); });
    test::OnNextDialog([](QDialog& p) { p.done(QDialog::Accepted); });
    test::OnNextDialog([](QDialog& d) { Click(d, "BitBtn_Chiudi"); });
  }
  // Every text the recording printer received, one per line.
  static std::string Printed() {
    // Entries without text are skipped, so only the printed words remain, each page in order.
    std::string all;
    for (const auto& page : RecordingTargets().printer.pages)
      for (const auto& op : page->ops)
        if (!op.Text.empty()) all += op.Text + "\n";
    return all;
  }
  // The notes temp file of print kind '2'. Tests expect it to exist while the dialog is open and
  // to be gone afterwards.
  std::string NotesFile() const { return GetPrintNotesTempPath('2'); }

  int previews_ = 0;
  bool previewInk_ = false;
};

// The first dialog checks the notes file and asks for a preview, the second asks for a PDF, the
// file dialog gets the path and the last one clicks Button4 and closes. The PDF must contain the
// descriptions, and the settings file Ds_03.Dst must be written.
TEST_F(PrintCommandsUi, StockPrintPreviewsWritesThePdfAndSavesTheDefaults) {
  ASSERT_TRUE(Enabled("Stampa_pan1"));
  const std::string pdf = tmp_.File("Elenco.pdf");
  bool notesDuringPrint = false;
  test::OnNextDialog([&](QDialog& d) {
    notesDuringPrint = fs::FileExists(NotesFile());
    Shot(d, "TFormAntStGrf.png");
    Click(d, "BitBtn1_Ant");
  });
  test::OnNextDialog([](QDialog& d) { Click(d, "BitBtn_Pdf"); });
  TypeFileName(pdf);
  test::OnNextDialog([](QDialog& d) {
    Click(d, "Button4");
    Click(d, "BitBtn_Chiudi");
  });
  Form().Item("Stampa_pan1")->trigger();

  EXPECT_TRUE(notesDuringPrint);
  EXPECT_EQ(previews_, 1);
  EXPECT_TRUE(previewInk_);
  // pdftotext with "-" writes the extracted text to standard output. This test needs the tool and
  // has no skip.
  const test::ToolRun text = test::RunTool("pdftotext", {QString::fromStdString(pdf), "-"});
  ASSERT_EQ(text.exitCode, 0);
  EXPECT_TRUE(text.out.contains("Truciolare")) << text.out.toStdString();
  EXPECT_TRUE(text.out.contains("Multistrato")) << text.out.toStdString();
  EXPECT_TRUE(fs::FileExists(tmp_.File("Ds_03.Dst")));
  EXPECT_FALSE(fs::FileExists(NotesFile()));
  // The mode string has one letter per print kind up to the kind used. This is kind 3, printed
  // tabular, so the string is three 'S'.
  EXPECT_EQ(gGlinou.PrintModeChars, "SSS");
}

// Column 1 (the description) is unchecked, then the print switches to text. The editor text holds
// the material "TRU" but not "Truciolare". The parameters dialog and the tabular dialog it
// switches back to must still show column 1 unchecked. Because the print ended tabular, the mode
// string stays "SSS". The saved column choice starts "SN".
TEST_F(PrintCommandsUi, TextPrintKeepsTheSelectionAndSwitchesBack) {
  std::string editorText;
  bool paramsUnchecked = false, tabularUnchecked = false;
  test::OnNextDialog([](QDialog& d) {
    Tabular(d).CheckListBox_Dati->item(1)->setCheckState(Qt::Unchecked);
    Click(d, "RadioButton_Testo");
  });
  test::OnNextDialog([&](QDialog& d) {
    auto& editor = dynamic_cast<TFormAnteprimaSt&>(d);
    editorText = editor.Editor->toPlainText().toStdString();
    Shot(d, "TFormAnteprimaSt.png");
    editor.Parametri1->trigger();
  });
  test::OnNextDialog([&](QDialog& d) {
    auto& params = dynamic_cast<TFormAnStParametri&>(d);
    paramsUnchecked = params.CheckListBox1->item(1)->checkState() == Qt::Unchecked;
    Shot(d, "TFormAnStParametri.png");
    Click(d, "RadioButton_Tab");
  });
  test::OnNextDialog([&](QDialog& d) {
    tabularUnchecked = Tabular(d).CheckListBox_Dati->item(1)->checkState() == Qt::Unchecked;
    Click(d, "BitBtn_Chiudi");
  });
  Form().Item("Stampa_pan1")->trigger();

  EXPECT_NE(editorText.find("TRU"), std::string::npos) << editorText;
  EXPECT_EQ(editorText.find("Truciolare"), std::string::npos) << editorText;
  EXPECT_TRUE(paramsUnchecked);
  EXPECT_TRUE(tabularUnchecked);
  EXPECT_EQ(gGlinou.PrintModeChars, "SSS");
  EXPECT_EQ(gGlinou.PrintTitleStockR.substr(0, 2), "SN");
  EXPECT_FALSE(fs::FileExists(NotesFile()));
}

// Kind 7 printed as text extends the mode string to "SSSSSSN", with 'N' in the seventh place for
// text.
TEST_F(PrintCommandsUi, TextPrintOfANewKindIsRemembered) {
  test::OnNextDialog([](QDialog& d) { Click(d, "RadioButton_Testo"); });
  test::OnNextDialog([](QDialog& d) { dynamic_cast<TFormAnteprimaSt&>(d).Exit1->trigger(); });
  std::string selection;
  PrintGrid(gMainGrids.StringGrid_pan, 7, 0, 7, 0, 3, 0, {}, {}, {}, false, selection, "Titolo", "uno|due|");
  EXPECT_EQ(gGlinou.PrintModeChars, "SSSSSSN");
  EXPECT_FALSE(fs::FileExists(NotesFile()));
}

// In a nine-row grid with rows 1 to 5 filled, the dialog must report 5 as its last row. The notes
// "prima|seconda|" arrive split at '|' into two lines, and the trailing '|' adds no empty line.
TEST_F(PrintCommandsUi, NotesReachTheDialogAndALastRowOfZeroIsFound) {
  int lastRow = -1;
  std::string notes;
  test::OnNextDialog([&](QDialog& d) {
    lastRow = Tabular(d).D.LastRow;
    notes = Tabular(d).Memo_Note->toPlainText().toStdString();
    Click(d, "BitBtn_Chiudi");
  });
  GridData grid(3, 9);
  for (int r = 1; r <= 5; ++r) grid.SetRowTexts(r, {std::to_string(r), "x", "1"});
  std::string selection;
  PrintGrid(grid, 8, 0, 2, 0, 0, 0, {}, {}, {}, false, selection, "T", "prima|seconda|");
  EXPECT_EQ(lastRow, 5);
  EXPECT_EQ(notes, "prima\nseconda");
  // The grid has three columns, so the selection holds three "yes" letters.
  EXPECT_EQ(selection, RepeatYesLetter(3));  // one letter per column of the grid
}

// ---- The other grids on the printer

class PrintToPrinter : public PrintCommandsUi {
 protected:
  // Switches back to the recording printer after the base SetUp installed the Qt targets. Each
  // result grid is made wide enough for the largest of its result-column indices, and rows 1 to 3
  // are filled with "Fianco1".."Fianco3" and quantities 2, 4 and 6.
  void SetUp() override {
    PrintCommandsUi::SetUp();
    SetDrawTargets(nullptr);  // the recording printer
    const auto& c = gColumns;
    for (GridData* g : {&gMainGrids.StringGrid_TgRis, &gMainGrids.StringGrid_RisTot}) {
      g->SetSize(std::max({c.RisColPanel, c.RisColMisure, c.RisColNote, c.RisColH}) + 2, 6);
      g->SetCell(1, 0, "Descrizione");
      g->SetCell(kQty, 0, "Q.t\xE0");
      for (int r = 1; r <= 3; ++r) {
        g->SetCell(0, r, std::to_string(r));
        g->SetCell(1, r, "Fianco" + std::to_string(r));
        g->SetCell(kQty, r, std::to_string(r * 2));
      }
    }
  }
  RecordingPrinter& Printer() { return RecordingTargets().printer; }
  static constexpr int kQty = 3;
};

TEST_F(PrintToPrinter, TheResultTablesPrintTheirRows) {
  // The events and pages are cleared on each pass, so every check sees only one handler's
  // document: a "BeginDoc:" event, "EndDoc" last, and the first and last rows printed with no
  // dialog left unanswered.
  for (const char* handler : {"ToolButton33Click", "ToolButton37Click", "ToolButton16Click"}) {
    SCOPED_TRACE(handler);
    Printer().events.clear();
    Printer().pages.clear();
    PrintOnceAndClose();
    ASSERT_TRUE(Form().RunHandler(handler));
    ASSERT_FALSE(Printer().events.empty());
    // rfind(prefix, 0) == 0 is a starts-with test.
    EXPECT_TRUE(std::any_of(Printer().events.begin(), Printer().events.end(),
                            [](const std::string& e) { return e.rfind("BeginDoc:", 0) == 0; }));
    EXPECT_EQ(Printer().events.back(), "EndDoc");
    const std::string text = Printed();
    EXPECT_NE(text.find("Fianco1"), std::string::npos) << text;
    EXPECT_NE(text.find("Fianco3"), std::string::npos) << text;
    EXPECT_EQ(ui::UnhandledModalCount(), 0);
  }
  EXPECT_EQ(gGlinou.PrintModeChars, "SSSSSSS");
}

// The totals come from gSummary, and the printed text must contain the pieces quantity.
TEST_F(PrintToPrinter, TheTotalsFiguresPrintFromButton1) {
  gSummary.PiecesQty = "345";
  gSummary.UsedStock = "12";
  ASSERT_NE(Form().Button1, nullptr);
  ASSERT_TRUE(Form().Button1->isEnabled());
  PrintOnceAndClose();
  Form().Button1->click();
  ASSERT_FALSE(Printer().events.empty());
  EXPECT_EQ(Printer().events.back(), "EndDoc");
  const std::string text = Printed();
  EXPECT_NE(text.find("345"), std::string::npos) << text;
  EXPECT_EQ(gGlinou.PrintModeChars.size(), 9u) << "print kind 9";
}

// The picker's handler clicks its own Stampa button and queues the tabular, printer and closing
// handlers just before doing so. They are queued there because these dialogs only open once that
// button is clicked. The table file alternates name and comment lines. With column 1 unchecked,
// the names print and "turno 2" does not. The choice is kept as "SN" under settings "Ds_10", and
// the mode string grows to ten letters.
TEST_F(PrintToPrinter, TheValueTablePrintsAsKind10AndKeepsItsColumnChoice) {
  ASSERT_TRUE(fs::CreateDirectories(tmp_.File("Archivi")));
  WriteTextLines(tmp_.File("Archivi/TabNomeOp.tab"), {"Rossi", "capo", "Bianchi", "turno 2"});
  std::string settings;
  test::OnNextDialog([&](QDialog& d) {
    auto* stampa = d.findChild<QPushButton*>("BitBtn_Stampa");
    ASSERT_NE(stampa, nullptr);
    ASSERT_TRUE(stampa->isEnabled());
    test::OnNextDialog([&](QDialog& t) {
      settings = gPrintGrid.SettingsName;
      Tabular(t).CheckListBox_Dati->item(1)->setCheckState(Qt::Unchecked);
      Click(t, "BitBtn2");
    });
    test::OnNextDialog([](QDialog& p) { p.done(QDialog::Accepted); });
    test::OnNextDialog([](QDialog& t) { Click(t, "BitBtn_Chiudi"); });
    stampa->click();
    Click(d, "BitBtn_Annulla");
  });
  PickFromValueTable(" Operatori", "TabNomeOp.tab", "", true, true);
  EXPECT_EQ(settings, "Ds_10");
  const std::string text = Printed();
  EXPECT_NE(text.find("Rossi"), std::string::npos) << text;
  EXPECT_NE(text.find("Bianchi"), std::string::npos) << text;
  EXPECT_EQ(text.find("turno 2"), std::string::npos) << "the comments were left out: " << text;
  EXPECT_EQ(gTabell2.PrintColumnChoice.substr(0, 2), "SN");
  EXPECT_EQ(gGlinou.PrintModeChars, "SSSSSSSSSS");
}

// ---- The heading lines of the company

TEST_F(PrintCommandsUi, InsIntestazionePutsTheCompanyLinesAboveTheHeadingOnce) {
  // Eight header lines, of which the empty ones must be dropped. Only the two non-empty lines are
  // put above the user's own line, the heading is switched on for printing, and the insert button
  // disables itself. A second click leaves the text unchanged.
  gCompanyHeader.CompanyHeaderLines = {"Falegnameria Rossi", "", "Via Roma 1", "", "", "", "", ""};
  std::string first, second;
  bool printHeading = false, enabledAfter = true;
  test::OnNextDialog([&](QDialog& d) {
    auto& t = Tabular(d);
    t.Memo_Int->setPlainText("Riga mia");
    Click(d, "JvXPButton1");
    first = FromQ(t.Memo_Int->toPlainText());
    printHeading = t.CheckBox_StInt->isChecked();
    enabledAfter = t.JvXPButton1->isEnabled();
    Click(d, "JvXPButton2");  // the lines are there already
    second = FromQ(t.Memo_Int->toPlainText());
    Click(d, "BitBtn_Chiudi");
  });
  Form().Item("Stampa_pan1")->trigger();
  EXPECT_EQ(first, "Falegnameria Rossi\nVia Roma 1\nRiga mia");
  EXPECT_EQ(second, first);
  EXPECT_TRUE(printHeading);
  EXPECT_FALSE(enabledAfter);
}

// ---- The dialog grid

TEST_F(PrintCommandsUi, TheDialogGridShowsThePrintedColumnsInColour) {
  // Column 1 is unchecked first, so column 2 shows the printed look and column 1 the unprinted
  // one. Rows 3 and 2 show the odd and even backgrounds, and row 1 the heading.
  test::OnNextDialog([&](QDialog& d) {
    auto& t = Tabular(d);
    t.CheckListBox_Dati->item(1)->setCheckState(Qt::Unchecked);
    const TColor tip = FromQColor(t.palette().color(QPalette::ToolTipBase));
    // Column 2 printed: light red, the data in dark red; column 1 left out: white / tooltip.
    const TTabularCellLook odd = TabularDialogCellLook(t.D, 2, 3, tip);
    const TTabularCellLook even = TabularDialogCellLook(t.D, 2, 2, tip);
    EXPECT_EQ(odd.Background, 0xF2F2FFu);
    EXPECT_EQ(even.Background, 0xE1E1FFu);
    EXPECT_EQ(odd.Font, 0x000080u);
    EXPECT_EQ(TabularDialogCellLook(t.D, 1, 3, tip).Background, clWhite);
    EXPECT_EQ(TabularDialogCellLook(t.D, 1, 2, tip).Background, tip);
    EXPECT_EQ(TabularDialogCellLook(t.D, 1, 3, tip).Font, clBlack);
    // Headings darker, centred.
    const TTabularCellLook head = TabularDialogCellLook(t.D, 2, 1, tip);
    EXPECT_EQ(head.Background, static_cast<TColor>(AdjustColour(0xF2F2FF, -15)));
    EXPECT_TRUE(head.Centre);
    // The grid's columns are sized to their texts: "Multistrato" is wider than "N.".
    EXPECT_GT(t.D.Grid.ColWidth(1), t.D.Grid.ColWidth(0));
    // The second page is shown before the screenshot so the picture captures the data grid.
    t.PageControl1->setCurrentIndex(1);
    Shot(d, "TFormAntStGrf_Dati.png");
    Click(d, "BitBtn_Chiudi");
  });
  Form().Item("Stampa_pan1")->trigger();
}

// ---- The editor

TEST_F(PrintCommandsUi, EditorSaveAsksANameOnceThenOverwritesAndANewPrintAsksAgain) {
  // The first Save asks for a name through the file dialog. The second Save opens no dialog and
  // overwrites the file. A new editor starts with no name and asks again, leaving the first file
  // unchanged.
  const std::string doc = tmp_.File("Stampa.rtf");
  {
    TFormAnteprimaSt editor;
    editor.SetLines({"prima versione"}, 9);
    TypeFileName(doc);
    editor.Save1->trigger();
    ASSERT_TRUE(fs::FileExists(doc));
    editor.Save1->trigger();  // no dialog queued: the document has its name
    EXPECT_EQ(ui::UnhandledModalCount(), 0);
  }
  // A new text print is a document without a name: its Salva never lands on
  // the file the editor saved before.
  const std::string other = tmp_.File("Altro.rtf");
  TFormAnteprimaSt next;
  next.SetLines({"seconda versione"}, 9);
  TypeFileName(other);
  next.Save1->trigger();
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
  // ReadBinaryFile returns an empty optional when the file cannot be read.
  const auto bytes = ReadBinaryFile(doc);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_NE(bytes->find("prima versione"), std::string::npos);
  EXPECT_EQ(bytes->find("seconda versione"), std::string::npos);
  const auto second = ReadBinaryFile(other);
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(second->find("seconda versione"), std::string::npos);
}

// Kind 7 starts as text, so PrintGrid opens the editor directly. The file dialog handler queued
// after the first editor's handler answers "Salva con nome" from inside it. The second print must
// get the same editor object with the font changed by the first print, a title without the saved
// file name, and no parameters chosen.
TEST_F(PrintCommandsUi, TwoTextPrintsReuseOneEditorThatKeepsItsFontNotItsFile) {
  gGlinou.PrintModeChars = "SSSSSSN";  // kind 7 starts as a text print
  const std::string doc = tmp_.File("Elenco.rtf");
  QDialog* first = nullptr;
  test::OnNextDialog([&](QDialog& d) {
    first = &d;
    auto& editor = dynamic_cast<TFormAnteprimaSt&>(d);
    QFont font = editor.FontStampa->font();
    font.setFamily("DejaVu Sans Mono");
    editor.FontStampa->setFont(font);
    editor.Saveas1->trigger();
    editor.Exit1->trigger();
  });
  TypeFileName(doc);  // "Salva con nome" in the first print
  QDialog* second = nullptr;
  std::string family, title;
  bool askedParams = true;
  test::OnNextDialog([&](QDialog& d) {
    second = &d;
    auto& editor = dynamic_cast<TFormAnteprimaSt&>(d);
    family = editor.Editor->document()->defaultFont().family().toStdString();
    title = d.windowTitle().toStdString();
    askedParams = editor.ParamsChosen;
    editor.Exit1->trigger();
  });
  std::string selection;
  PrintGrid(gMainGrids.StringGrid_pan, 7, 0, 7, 0, 3, 0, {}, {}, {}, false, selection, "Titolo", "");
  PrintGrid(gMainGrids.StringGrid_pan, 7, 0, 7, 0, 3, 0, {}, {}, {}, false, selection, "Titolo", "");

  EXPECT_EQ(ui::UnhandledModalCount(), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(TFormAnteprimaSt::ExistingInstance(), first);
  EXPECT_EQ(family, "DejaVu Sans Mono");
  EXPECT_EQ(title.find("Elenco.rtf"), std::string::npos) << title;  // each print starts without a name
  EXPECT_FALSE(askedParams);
  EXPECT_TRUE(fs::FileExists(doc));

  // A fresh program has no editor yet.
  ResetAllUnits();
  EXPECT_EQ(TFormAnteprimaSt::ExistingInstance(), nullptr);
}

// Tries all four combinations of clipboard text and selection, in both the main Edit menu and the
// popup menu. Each action starts in the opposite state, so a missing update on aboutToShow fails
// the check.
TEST_F(PrintCommandsUi, EditCommandsFollowTheClipboardAndTheSelection) {
  TFormAnteprimaSt& editor = TFormAnteprimaSt::Instance();
  editor.SetLines({"alfa beta"}, 9);
  struct Case {
    bool clipboardText, selection;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    if (c.clipboardText)
      QApplication::clipboard()->setText("incollami");
    else
      QApplication::clipboard()->clear();
    QTextCursor cursor = editor.Editor->textCursor();
    cursor.movePosition(QTextCursor::Start);
    // NextWord with KeepAnchor selects "alfa " together with its trailing space, which is why
    // "beta" alone remains after the delete below.
    if (c.selection) cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    editor.Editor->setTextCursor(cursor);
    for (QMenu* menu : {editor.Edit1, editor.PopupMenu1}) {
      SCOPED_TRACE(menu->objectName().toStdString() + " clipboard " + std::to_string(c.clipboardText) +
                   " selection " + std::to_string(c.selection));
      // Start every command in the state opposite to the one expected.
      for (QAction* a : {editor.Paste1, editor.Paste2}) a->setEnabled(!c.clipboardText);
      for (QAction* a : {editor.Cut1, editor.Copy1, editor.Delete1, editor.Cut2, editor.Copy2})
        a->setEnabled(!c.selection);
      emit menu->aboutToShow();
      EXPECT_EQ(editor.Paste1->isEnabled(), c.clipboardText);
      EXPECT_EQ(editor.Paste2->isEnabled(), c.clipboardText);
      for (QAction* a : {editor.Cut1, editor.Copy1, editor.Delete1, editor.Cut2, editor.Copy2})
        EXPECT_EQ(a->isEnabled(), c.selection) << a->objectName().toStdString();
    }
  }
  // "Cancella" removes the selection only, and leaves the clipboard alone.
  editor.Delete1->trigger();
  EXPECT_EQ(editor.Editor->toPlainText().toStdString(), "beta");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "incollami");
  EXPECT_EQ(editor.Delete1->text().toStdString(), "Cancella");
  // Marks the shared editor unmodified so a later close of the same instance does not ask to save.
  editor.Editor->document()->setModified(false);
}

// Closing with unsaved typing asks one question. "Yes" tries to save into a folder that does not
// exist, and the failed save keeps the window open and the text modified. "No" then closes it.
TEST_F(PrintCommandsUi, ClosingAfterTypingAsksAndAFailedSaveKeepsTheWindow) {
  TFormAnteprimaSt editor;
  editor.SetLines({"riga"}, 9);
  editor.show();
  editor.Editor->insertPlainText("modifica");
  // The folder in this path does not exist, so the save answered "Yes" fails.
  gAnteprimaSt.TextPrintDocument = tmp_.File("manca/cartella/x.rtf");
  ui::Scripted().QueueAnswer(ui::kYes);
  editor.reject();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_TRUE(editor.Editor->document()->isModified());
  const auto questions = ui::Scripted().Texts(ui::Shown::kQuestion);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("Salvare le modifiche"), std::string::npos);

  ui::Scripted().QueueAnswer(ui::kNo);
  editor.reject();
  EXPECT_FALSE(editor.isVisible());
}

}  // namespace
}  // namespace talvem
