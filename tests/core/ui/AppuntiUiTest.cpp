/*
 * Tests the Qt routines for the clipboard, file and colour dialogs, created files and help texts
 * against a scripted UI. Each dialog is answered by a callback queued with test::OnNextDialog
 * before the call that opens it. Each message or question goes to ui::Scripted(), which records
 * its text and returns answers queued with QueueAnswer, so a test queues the answer first and
 * reads the record afterwards. Settings in gGlobal, gFolders and gInterp are set directly by each
 * test, and shell::LastOpened reports the file the shell was last asked to open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QTextCursor>

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgSceltaFile.h"
#include "core/ui/TgApriDoc.h"
#include "core/ui/TgAppunti.h"
#include "core/ui/TgSceltaFile.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/Shell.h"
#include "platform/qt/StringGrid.h"
#include "printing/PrintingServices.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Only the texts recorded as messages, not those recorded as questions.
std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

// --- Clipboard

TEST(GridClipboard, PastingThreeLinesFillsTheGridShown) {
  TStringGrid grid(nullptr, "StringGrid_ord");
  GridData& d = grid.Data();
  // Nine columns by five rows, addressed as Cell(column, row): row 0 holds the headings and column
  // 0 the row number, so pasted fields start at column 1 of row 1.
  d.SetSize(9, 5);
  d.SetRowTexts(0, {"", "Riferimento", "Materiale", "Numero", "Lungh.", "Altezza", "Rot", "Note", ""});
  d.SetCell(0, 1, "1");
  d.SetCell(3, 1, "vecchio");
  // The lines end in \r\n and hold a non-ASCII letter: each line must become one row, each tab
  // must start the next column, and "Città" must survive the UTF-8 round trip.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("Anta\tMDF\r\nFianco\tTRU\r\nRipiano\tCittà\r\n"));
  PasteGridFromClipboard(d, false);

  // The count is checked against 0 + 3 + 101 rather than the five rows set above, so the paste
  // resizes the grid from the number of lines pasted.
  EXPECT_EQ(d.RowCount(), 0 + 3 + 101);
  EXPECT_EQ(grid.model()->rowCount(), d.RowCount() - 1);  // the view follows the data
  EXPECT_EQ(grid.model()->data(grid.IndexOf(1, 1)).toString(), QString("Anta"));
  EXPECT_EQ(grid.model()->data(grid.IndexOf(2, 3)).toString(), QString::fromUtf8("Città"));
  EXPECT_EQ(d.RowTexts(2), (std::vector<std::string>{"", "Fianco", "TRU", "", "", "", "", "", ""}));
  EXPECT_EQ(d.Cell(3, 1), "");  // the column after the last field is emptied
  // Column 0 is outside the pasted fields, so the row number set above survives.
  EXPECT_EQ(d.Cell(0, 1), "1");

  // Appended after the last row with data.
  QGuiApplication::clipboard()->setText("Zoccolo\tMDF\n");
  // Rows 1 to 3 hold the first paste, so the appended line lands in row 4 and row 1 keeps "Anta".
  PasteGridFromClipboard(d, true);
  EXPECT_EQ(d.Cell(1, 4), "Zoccolo");
  EXPECT_EQ(d.Cell(1, 1), "Anta");

  // An empty clipboard changes nothing.
  QGuiApplication::clipboard()->clear();
  PasteGridFromClipboard(d, false);
  EXPECT_EQ(d.Cell(1, 1), "Anta");
}

TEST(GridClipboard, PastingOneColumn) {
  GridData d(4, 3);
  QGuiApplication::clipboard()->setText("700\tx\n560\n");
  // Only the first field of each line is taken ("x" after the tab is dropped), written down column
  // 3 from row 1.
  PasteGridColumnFromClipboard(d, 1, 3);
  EXPECT_EQ(d.Cell(3, 1), "700");
  EXPECT_EQ(d.Cell(3, 2), "560");
}

TEST(GridClipboard, CopiesSayWhereTheTableWent) {
  GridData d(3, 2);
  d.SetRowTexts(0, {"Cod", "Desc", "Numero"});
  d.SetRowTexts(1, {"1", "Anta", "1.234,5"});

  QListWidget columns;
  for (const char* name : {"Cod", "Desc", "Numero"}) {
    auto* item = new QListWidgetItem(name, &columns);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  // Unchecking "Desc" drops that column from the copy, and this copy also rewrites "1.234,5" as
  // "1234.5".
  columns.item(1)->setCheckState(Qt::Unchecked);
  CopyGridToClipboard(d, &columns, 2, false);
  EXPECT_EQ(Clipboard(), QString("Cod\tNumero\n1\t1234.5\n"));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Tabella copiata negli appunti"});

  // The selection copy keeps all three columns and writes 1234,5 with a comma until
  // gGlobal.ExpDecimalPoint is set.
  CopyGridSelectionToClipboard(d);
  EXPECT_EQ(Clipboard(), QString("Cod\tDesc\tNumero\n1\tAnta\t1234,5\n"));
  gGlobal.ExpDecimalPoint = true;
  CopyGridSelectionToClipboard(d);
  EXPECT_EQ(Clipboard(), QString("Cod\tDesc\tNumero\n1\tAnta\t1234.5\n"));

  // The range copy takes the cells of row 1 as stored, thousands point and comma included.
  CopyGridRangeToClipboard(d, 1, 2, 1, 1);
  EXPECT_EQ(Clipboard(), QString("Anta\t1.234,5\n"));
  // Each of the four copies recorded one message.
  EXPECT_EQ(Messages().size(), 4u);
}

// --- File dialogs

class FileChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.ProgramFolder = gFolders.DataFolder = tmp_.Path();
    // The PDF folder is given with a leading dot and a backslash, and the tests expect it to
    // resolve to Archivi/Pdf under the data folder, which is therefore created here.
    gFolders.PdfFolder = ".Archivi\\Pdf";
    gGlobal.UseWindowsFileDialogs = true;
    fs::CreateDirectories(tmp_.File("Archivi/Pdf"));
  }
  test::TempFolder tmp_;
};

// The next file dialog gets the name typed and confirmed; what it showed is kept.
struct SeenDialog {
  QString title, directory, selected;
  QStringList filters;
  bool save = false;
  // Starts true, so a test sees false only when the dialog carried DontConfirmOverwrite.
  bool confirmOverwrite = true;
};

// Records what the dialog showed, then types the name and accepts, or rejects when typed is empty.
// It must be called before the call that opens the dialog, and seen is captured by reference, so
// it must outlive that call.
void TypeNameOnNextDialog(SeenDialog& seen, const QString& typed) {
  test::OnNextDialog([&seen, typed](QDialog& d) {
    auto* fd = qobject_cast<QFileDialog*>(&d);
    ASSERT_NE(fd, nullptr);
    seen.title = fd->windowTitle();
    seen.directory = fd->directory().absolutePath();
    seen.filters = fd->nameFilters();
    seen.save = fd->acceptMode() == QFileDialog::AcceptSave;
    seen.confirmOverwrite = !fd->testOption(QFileDialog::DontConfirmOverwrite);
    // Qt's own file dialog names its name field fileNameEdit. The test relies on
    // UseWindowsFileDialogs, set in SetUp, making that field available.
    auto* edit = fd->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    seen.selected = edit->text();
    if (typed.isEmpty()) {
      d.reject();
    } else {
      edit->setText(typed);
      d.accept();
    }
  });
}

TEST_F(FileChoice, SaveModeSetsTheExtension) {
  SeenDialog seen;
  const QString typed = QString::fromStdString(tmp_.File("Archivi/cucina.txt"));
  TypeNameOnNextDialog(seen, typed);
  // The name is typed as cucina.txt, but save mode replaces the extension with pnl.
  ASSERT_TRUE(ChooseFileDialog("Salva lista", "Salva", "cucina", true, "", "", "pnl", ".Archivi"));
  EXPECT_EQ(gSceltaFile.LastChosenFile, tmp_.File("Archivi/cucina.pnl"));
  EXPECT_EQ(seen.title, QString("Salva lista"));
  // A slash is appended on both sides so that a trailing slash on one side does not decide the
  // comparison.
  EXPECT_EQ(seen.directory + "/", QString::fromStdString(tmp_.File("Archivi")) + "/");
  EXPECT_EQ(seen.filters, QStringList{"File (*.pnl)"});
  EXPECT_EQ(seen.selected, QString("cucina"));
  EXPECT_TRUE(seen.save);
  // The dialog itself asks nothing about overwriting. That question is tested below.
  EXPECT_FALSE(seen.confirmOverwrite);
}

TEST_F(FileChoice, OpenModeAddsAMissingExtensionAndCancelLeavesNothing) {
  test::WriteBytes(tmp_.File("ordine"), "x");
  SeenDialog seen;
  TypeNameOnNextDialog(seen, QString::fromStdString(tmp_.File("ordine")));
  // Each name|pattern pair of the filter string becomes one "name (pattern)" filter. The typed
  // name has no extension, so ord is added.
  ASSERT_TRUE(ChooseFileDialog("Apri", "", "", false, "", "Ordini|*.ord|Tutti|*.*", "ord", ""));
  EXPECT_EQ(gSceltaFile.LastChosenFile, tmp_.File("ordine.ord"));
  EXPECT_EQ(seen.filters, (QStringList{"Ordini (*.ord)", "Tutti (*.*)"}));
  EXPECT_FALSE(seen.save);
  EXPECT_EQ(seen.directory + "/", QString::fromStdString(tmp_.Path()));  // blank folder: the data folder

  TypeNameOnNextDialog(seen, "");
  // Cancelling returns false and clears the last chosen file.
  EXPECT_FALSE(ChooseFileDialog("Apri", "", "", false, "", "", "ord", ""));
  EXPECT_EQ(gSceltaFile.LastChosenFile, "");
}

TEST_F(FileChoice, PdfNameInThePdfFolder) {
  SeenDialog seen;
  TypeNameOnNextDialog(seen, QString::fromStdString(tmp_.File("Archivi/Pdf/piano")));
  EXPECT_EQ(ChoosePdfFileName("Piano 7/15.b"), tmp_.File("Archivi/Pdf/piano.pdf"));
  // The proposed name loses its "/" and "." characters: "Piano 7/15.b" is offered as "Piano 715b".
  EXPECT_EQ(seen.selected, QString("Piano 715b"));
  EXPECT_EQ(seen.title, QString("Nome da dare al documento in Pdf"));
  EXPECT_EQ(seen.filters, QStringList{"File pdf (*.pdf)"});
  EXPECT_EQ(seen.directory + "/", QString::fromStdString(tmp_.File("Archivi/Pdf/")));

  TypeNameOnNextDialog(seen, "");
  EXPECT_EQ(ChoosePdfFileName("x"), "");
}

TEST_F(FileChoice, PdfNameOfAnUnnamedDocumentHasNoBlankBeforeTheExtension) {
  // The print title of an order without a file ends with its colon.
  struct Case {
    const char* defaultName;
    const char* typed;  // empty: the proposed name is taken as it stands
    const char* proposed;
    const char* file;
  } const cases[] = {
      {"Work order: ", "", "Work order", "Work order.pdf"},
      {"  Piano 3  ", "", "Piano 3", "Piano 3.pdf"},
      {"x", "piano  ", "x", "piano.pdf"},
  };
  for (const auto& c : cases) {
    QString proposed;
    // When no name is to be typed, the dialog is accepted with the proposed name as it stands.
    const QString typed = *c.typed ? QString::fromStdString(tmp_.File(std::string("Archivi/Pdf/") + c.typed)) : QString();
    test::OnNextDialog([&proposed, typed](QDialog& d) {
      auto* edit = d.findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(edit, nullptr);
      proposed = edit->text();
      if (!typed.isEmpty()) edit->setText(typed);
      d.accept();
    });
    EXPECT_EQ(ChoosePdfFileName(c.defaultName), tmp_.File(std::string("Archivi/Pdf/") + c.file)) << c.defaultName;
    EXPECT_EQ(proposed, QString(c.proposed)) << c.defaultName;
  }
}

// A name chosen to save under that is an existing file, once its extension
// is added, is asked about once before anything replaces it: "No" chooses
// nothing; "Si" chooses it, and the caller's own question is not asked again.
TEST_F(FileChoice, AnExistingFileIsReplacedOnlyAfterOneQuestion) {
  const std::string plans = tmp_.File("Archivi/Pdf/Cucina Rossi.pdf");
  const std::string list = tmp_.File("Archivi/cucina.pnl");
  test::WriteBytes(plans, "11 pages");
  test::WriteBytes(list, "x");
  struct Case {
    const char* what;
    std::function<std::string()> choose;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"a PDF", [] { return ChoosePdfFileName("Cucina Rossi"); }, plans},
      {"a list",
       [] {
         if (!ChooseFileDialog("Salva lista", "", "cucina", true, "", "", "pnl", ".Archivi")) return std::string();
         return ConfirmOverwrite(gSceltaFile.LastChosenFile) ? gSceltaFile.LastChosenFile : std::string();
       },
       list},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The name is typed without its extension, so it matches the existing file only once the
    // extension is added.
    const QString typed = QString::fromStdString(c.file.substr(0, c.file.rfind('.')));  // without its extension
    SeenDialog seen;
    ui::Scripted().Clear();
    // The answer is queued before the dialog opens, because the question comes right after the
    // name is accepted.
    ui::Scripted().QueueAnswer(ui::kNo);
    TypeNameOnNextDialog(seen, typed);
    EXPECT_EQ(c.choose(), "");
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion),
              std::vector<std::string>{"Confermi riscrittura " + c.file + "?"});

    ui::Scripted().Clear();
    ui::Scripted().QueueAnswer(ui::kYes);
    TypeNameOnNextDialog(seen, typed);
    EXPECT_EQ(c.choose(), c.file);
    // Only one question with "Si", so for the list ConfirmOverwrite asked nothing further.
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u);
  }
  // A new name asks nothing.
  ui::Scripted().Clear();
  SeenDialog seen;
  TypeNameOnNextDialog(seen, QString::fromStdString(tmp_.File("Archivi/Pdf/Preventivo Rossi")));
  EXPECT_EQ(ChoosePdfFileName("Cucina Rossi"), tmp_.File("Archivi/Pdf/Preventivo Rossi.pdf"));
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());
  // Choosing a name writes nothing: the existing PDF keeps its content.
  EXPECT_EQ(test::ReadBytes(plans), "11 pages");
}

TEST(ColourChoice, ChosenOrKept) {
  QColor shown;
  test::OnNextDialog([&shown](QDialog& d) {
    auto* cd = qobject_cast<QColorDialog*>(&d);
    ASSERT_NE(cd, nullptr);
    shown = cd->currentColor();
    cd->setCurrentColor(QColor(1, 2, 3));
    d.accept();
  });
  // A colour is passed with red in the low byte, so 0x0000FF opens the dialog on red, and the
  // chosen (1, 2, 3) comes back as 0x030201.
  EXPECT_EQ(ChooseColour(0x0000FF), 0x030201);  // Windows colours: red in the low byte
  EXPECT_EQ(shown, QColor(255, 0, 0));

  test::OnNextDialog([&shown](QDialog& d) {
    shown = qobject_cast<QColorDialog*>(&d)->currentColor();
    d.reject();
  });
  // On cancel the value given is returned unchanged, and -1 opens the dialog on black.
  EXPECT_EQ(ChooseColour(-1), -1);
  EXPECT_EQ(shown, QColor(0, 0, 0));
}

// --- Created files and help texts

TEST(CreatedFile, OfferedAsTheSettingsSay) {
  test::TempFolder tmp;
  const std::string pdf = tmp.File("piano.pdf");
  shell::SetRecordOnly(true);
  // Openings are compared with the state at this point rather than with an empty value.
  const std::string before = shell::LastOpened();

  gPrintingServices.LastPdfFile = pdf;  // not written: nothing to offer
  OfferToOpenCreatedFile("");
  EXPECT_TRUE(ui::Scripted().shown.empty());

  test::WriteBytes(pdf, "%PDF");
  // No text is given, so the default question naming the file is asked. "No" leaves the last
  // opened file unchanged.
  ui::Scripted().QueueAnswer(ui::kNo);
  OfferToOpenCreatedFile("");
  ASSERT_EQ(ui::Scripted().shown.size(), 1u);
  EXPECT_EQ(ui::Scripted().shown[0].text, "File " + pdf + " creato. Lo visualizzo?");
  EXPECT_EQ(shell::LastOpened(), before);

  ui::Scripted().QueueAnswer(ui::kYes);
  // A text that is given replaces the default question.
  OfferToOpenCreatedFile("Apro il documento?");
  EXPECT_EQ(ui::Scripted().shown.back().text, "Apro il documento?");
  EXPECT_EQ(shell::LastOpened(), pdf);

  gPrintingServices.LastPdfFile = tmp.File("secondo.pdf");
  test::WriteBytes(gPrintingServices.LastPdfFile, "%PDF");
  // With OpenPdfAfterCreate set, the file opens and nothing is added to the record, which still
  // holds the two earlier questions.
  gGlobal.OpenPdfAfterCreate = true;
  OfferToOpenCreatedFile("");
  EXPECT_EQ(ui::Scripted().shown.size(), 2u);  // opened without asking
  EXPECT_EQ(shell::LastOpened(), tmp.File("secondo.pdf"));
}

TEST(CreatedFile, ShellOpensFromTheProgramFolder) {
  test::TempFolder tmp;
  gFolders.ProgramFolder = tmp.Path();
  test::WriteBytes(tmp.File("Leggimi.txt"), "x");
  // A relative name is looked up in the program folder, and a missing file gives false.
  EXPECT_TRUE(OpenFileWithShell("Leggimi.txt"));
  EXPECT_EQ(shell::LastOpened(), tmp.File("Leggimi.txt"));
  EXPECT_FALSE(OpenFileWithShell("Manca.txt"));
}

TEST(HelpText, RtfShownWithItsStyles) {
  test::TempFolder tmp;
  gFolders.ProgramFolder = gFolders.AltriFolder = tmp.Path();
  gInterp.LanguageIndex = 1;
  fs::CreateDirectories(tmp.File("Help"));
  test::WriteBytes(tmp.File("Help/Form_pan03.rtf"),
                   "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}"
                   "{\\colortbl ;\\red192\\green0\\blue0;}\r\n"
                   "\\fs20 Il {\\b Numero} dei pannelli {\\cf1 in rosso} e la citt\\'e0.\\par}");
  QTextBrowser box;
  box.setPlainText("vecchio");
  std::string path;
  // The number is written with two digits, so 3 reads Help/Form_pan03.rtf, and the path found is
  // returned.
  ASSERT_TRUE(LoadHelpRtfEx("Form_pan", 3, box, path));
  EXPECT_EQ(path, tmp.File("Help/Form_pan03.rtf"));
  // The RTF codes are read as formatting, not text, and the \'e0 escape must come out as the "à"
  // of the expected text.
  EXPECT_EQ(box.toPlainText(), QString::fromUtf8("Il Numero dei pannelli in rosso e la città.\n"));

  QTextCursor c(box.document());
  c.setPosition(4);  // inside "Numero"
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
  c.setPosition(25);  // inside "in rosso"
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(192, 0, 0));
  EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);
  EXPECT_TRUE(box.toHtml().contains(QString::fromUtf8("città")));

  // A help file that does not exist returns false and leaves the box empty rather than holding the
  // old text.
  EXPECT_FALSE(LoadHelpRtf("Form_pan", 4, box));
  EXPECT_TRUE(box.toPlainText().isEmpty());
}

}  // namespace
}  // namespace talvem
