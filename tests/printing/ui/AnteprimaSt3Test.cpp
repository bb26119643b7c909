// The page preview of the text print: pages of the printer's sheet, the scale
// modes, printing the pages, and the editor's "Anteprima" and "Stampa".
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgPosiz.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/UnitState.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Rtf.h"
#include "printing/ui/TgAnteprimaSt.h"
#include "printing/ui/TgAnteprimaSt3.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Builds n lines numbered from 1, so the last one contains "Riga n della stampa", which the editor
// test searches for.
std::vector<std::string> Lines(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("Riga " + std::to_string(i) + " della stampa di prova");
  return lines;
}

// A fixed-pitch font at size 10 and one paragraph per line, so the page count depends only on the
// number of lines and the margins.
void FillDocument(QTextDocument& doc, int lines) {
  doc.setDefaultFont(QFont(MapFontFamily("Courier New"), 10));
  QStringList q;
  for (const auto& l : Lines(lines)) q << ToQ(l);
  doc.setPlainText(q.join('\n'));
}

// Paper size of an A4 sheet in points. TextPageMargins with empty device margins gives the
// half-inch minimum on every side.
TTextPageGeometry A4() {
  TTextPageGeometry g;
  g.Paper = QSizeF(595.276, 841.89);
  g.Margins = TextPageMargins({});
  return g;
}

// Lays out the given number of lines on the geometry and returns how many pages they take.
int PagesOf(int lines, const TTextPageGeometry& g = A4()) {
  QTextDocument doc;
  FillDocument(doc, lines);
  TTextPages pages;
  pages.Build(doc, g);
  return pages.PageCount();
}

// Screenshots are taken only when TALVEM_SCREENSHOTS names a folder. The widget is shown and
// events are pumped first, so the grab holds a painted window.
void Shot(QWidget& w, const char* name) {
  const char* dir = std::getenv("TALVEM_SCREENSHOTS");
  if (!dir) return;
  w.show();
  test::PumpEvents();
  w.grab().save(QString::fromUtf8(dir) + "/" + name);
}

class TextPagePreview : public ::testing::Test {
 protected:
  // Every folder points at the temp folder, so the preview file and the .pos placement file are
  // written there and disappear with it.
  void SetUp() override {
    SetDrawTargets(nullptr);
    auto& f = gFolders;
    f.ProgramFolder = f.DataFolder = f.AltriFolder = f.SysFolder = f.TmpFolder = tmp_.Path();
    f.ArchiveFolder = f.PdfFolder = tmp_.Path();
  }
  // Handlers that were queued but not used are dropped. The printer's range goes back to all pages
  // because a test sets a page range through the print dialog.
  void TearDown() override {
    ui::ClearModalHandlers();
    ProgramPrinter().Printer().setPrintRange(QPrinter::AllPages);
    ResetAllUnits();
  }
  // Saves the lines as testo.rtf, the name that shows in the preview's title.
  std::string RtfOf(int lines) {
    QTextDocument doc;
    FillDocument(doc, lines);
    const std::string path = tmp_.File("testo.rtf");
    EXPECT_TRUE(SaveRtfFile(path, doc));
    return path;
  }
  RecordingPrinter& Printer() { return RecordingTargets().printer; }

  test::TempFolder tmp_;
};

TEST(TextPageGeometry, MarginsAreAtLeastHalfAnInchAndKeepALargerDeviceMargin) {
  // Each side is the larger of the device margin and 36 points (half an inch): 50 stays, 10 and 0
  // become 36, and 72 stays.
  const QMarginsF m = TextPageMargins(QMarginsF(50, 10, 0, 72));
  EXPECT_DOUBLE_EQ(m.left(), 50);
  EXPECT_DOUBLE_EQ(m.top(), 36);
  EXPECT_DOUBLE_EQ(m.right(), 36);
  EXPECT_DOUBLE_EQ(m.bottom(), 72);
}

// At the minimum margins, 10 lines fit on one page and 100 take two. Top and bottom margins of 200
// leave less height, so 400 lines need more pages than the 5 to 8 they take at the minimum.
TEST(TextPageGeometry, ALongTextTakesMorePagesAndWiderMarginsMoreStill) {
  EXPECT_EQ(PagesOf(10), 1);
  EXPECT_EQ(PagesOf(100), 2);
  const int longText = PagesOf(400);
  EXPECT_GE(longText, 5);
  EXPECT_LE(longText, 8);
  TTextPageGeometry narrow = A4();
  narrow.Margins = TextPageMargins(QMarginsF(36, 200, 36, 200));
  EXPECT_GT(PagesOf(400, narrow), longText);
}

TEST_F(TextPagePreview, TwoPagesShowPag2AndTheScaleModesChangeThePageShown) {
  const std::string path = RtfOf(100);
  QString pageLabel, title;
  bool columnBoxesInWidth = true, columnBoxesInPages = false, zoomBoxInZoom = false;
  QSize width, height, zoom100, zoom200;
  int sideBySide = 0;
  // The handler plays the user inside the modal preview. The values it records are checked only
  // after ShowRtfPreview returns.
  test::OnNextDialog([&](QDialog& d) {
    auto& f = dynamic_cast<TFormAnteprimaSt3&>(d);
    f.resize(900, 680);
    f.show();
    test::PumpEvents();
    title = f.windowTitle();
    pageLabel = f.Label_Pag->text();
    // The preview opens on the last of its two pages, index 1, labelled "Pag. 2".
    EXPECT_EQ(f.PageControl1->currentIndex(), 1);
    EXPECT_EQ(f.ComboBox_Vis->currentIndex(), 1) << "starts in \"Larghezza\"";
    EXPECT_FALSE(f.BitBtn_Stampante->isVisible());
    width = f.JvPreviewDoc1->ShownPageSize();
    columnBoxesInWidth = f.SpinEdit_Col->isVisible() || f.SpinEdit_Righe->isVisible();
    Shot(d, "TFormAnteprimaSt3.png");

    // activated is emitted directly because QComboBox emits it only on user interaction, not on
    // setCurrentIndex. Index 0 is "Altezza", 1 "Larghezza", 2 "Zoom" and 3 "Più pagine".
    f.ComboBox_Vis->activated(0);  // "Altezza"
    height = f.JvPreviewDoc1->ShownPageSize();
    f.ComboBox_Vis->setCurrentIndex(2);
    f.ComboBox_Vis->activated(2);  // "Zoom", from the scale shown so far
    zoomBoxInZoom = f.SpinEdit_Zoom->isVisible();
    f.SpinEdit_Zoom->setValue(100);
    zoom100 = f.JvPreviewDoc1->ShownPageSize();
    f.SpinEdit_Zoom->setValue(200);
    zoom200 = f.JvPreviewDoc1->ShownPageSize();
    f.SpinEdit_Zoom->setValue(900);  // the control takes at most 500
    EXPECT_EQ(f.SpinEdit_Zoom->value(), 500);

    // The columns box is set before switching to "Più pagine", so the switch shows 2 pages side by
    // side.
    f.SpinEdit_Col->setValue(2);
    f.ComboBox_Vis->setCurrentIndex(3);
    f.ComboBox_Vis->activated(3);  // "Più pagine", 2 x 1
    columnBoxesInPages = f.SpinEdit_Col->isVisible() && f.SpinEdit_Righe->isVisible();
    sideBySide = f.JvPreviewDoc1->ShownColumns();
    f.ComboBox_Vis->activated(1);
    columnBoxesInWidth = columnBoxesInWidth || f.SpinEdit_Col->isVisible();
    f.BitBtn_Esci->click();
  });
  ShowRtfPreview(path);

  EXPECT_EQ(title, QString("Anteprima di stampa - testo.rtf"));
  EXPECT_EQ(pageLabel, QString("Pag. 2"));
  EXPECT_FALSE(columnBoxesInWidth);
  EXPECT_TRUE(columnBoxesInPages);
  EXPECT_TRUE(zoomBoxInZoom);
  EXPECT_EQ(sideBySide, 2);
  // "Larghezza" fills the width, "Altezza" the height: the sheet is taller than wide.
  EXPECT_GT(width.width(), height.width());
  // At zoom 200 the page is twice as wide as at zoom 100, within 2 pixels. At 100 its
  // height-to-width ratio matches the printer's paper within 0.005.
  EXPECT_NEAR(zoom200.width(), 2 * zoom100.width(), 2);
  const QSizeF paper = PrinterPageGeometry().Paper;
  EXPECT_NEAR(static_cast<double>(zoom100.height()) / zoom100.width(), paper.height() / paper.width(), 0.005);
}

TEST_F(TextPagePreview, StampaOffersThePagesAndPrintsThemOnThePrinter) {
  const std::string path = RtfOf(100);
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  test::OnNextDialog([&](QDialog& d) {
    auto& f = dynamic_cast<TFormAnteprimaSt3&>(d);
    // The inner handler answers the print dialog opened by "Stampa". Before accepting, it records
    // the page range the dialog offers.
    test::OnNextDialog([&](QDialog& p) {
      auto& print = dynamic_cast<QPrintDialog&>(p);
      minPage = print.minPage();
      maxPage = print.maxPage();
      from = print.fromPage();
      to = print.toPage();
      p.done(QDialog::Accepted);
    });
    f.BitBtn_Stampa->click();
    // A range of one page.
    test::OnNextDialog([&](QDialog& p) {
      auto& print = dynamic_cast<QPrintDialog&>(p);
      print.printer()->setPrintRange(QPrinter::PageRange);
      print.printer()->setFromTo(2, 2);
      p.done(QDialog::Accepted);
    });
    f.BitBtn_Stampa->click();
    f.BitBtn_Esci->click();
  });
  ShowRtfPreview(path);

  // The dialog offers pages 1 to 2 and preselects all of them.
  EXPECT_EQ(minPage, 1);
  EXPECT_EQ(maxPage, 2);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 2);
  // The second job (one page) is the one the printer keeps.
  const std::vector<std::string> expected = {"BeginDoc:Anteprima di stampa - testo.rtf", "NewPage", "EndDoc",
                                             "BeginDoc:Anteprima di stampa - testo.rtf", "EndDoc"};
  EXPECT_EQ(Printer().events, expected);
  ASSERT_EQ(Printer().pages.size(), 1u);
  ASSERT_EQ(Printer().pages[0]->ops.size(), 1u);
  // Each page is sent as one bitmap. Its width must be within a twentieth of the printer's page
  // width.
  EXPECT_EQ(Printer().pages[0]->ops[0].Kind, "Bitmap");
  // The whole sheet, on the printer's page.
  EXPECT_NEAR(Printer().pages[0]->ops[0].Rect.Width(), Printer().PageWidth(), Printer().PageWidth() / 20);
}

TEST_F(TextPagePreview, APrinterThatRefusesTheJobIsReported) {
  QTextDocument doc;
  FillDocument(doc, 10);
  TTextPages pages;
  pages.Build(doc, A4());
  // A printer that fails at the start of the job makes the print return false.
  Printer().failBegin = true;
  EXPECT_FALSE(PrintTextPages(pages, Printer(), "x", 1, 0));
  Printer().failBegin = false;
  // The 10 lines fill one page, so a range from page 3 has nothing to print. The call still
  // returns true and sends no event.
  EXPECT_TRUE(PrintTextPages(pages, Printer(), "x", 3, 0)) << "a range past the end prints nothing";
  EXPECT_TRUE(Printer().events.empty());
}

TEST_F(TextPagePreview, PagesDrawTheirOwnLinesOnAQtPainter) {
  QTextDocument doc;
  FillDocument(doc, 100);
  TTextPages pages;
  pages.Build(doc, A4());
  ASSERT_EQ(pages.PageCount(), 2);
  // Counts the pixels darker than mid-grey, as the amount of text drawn on a page image.
  auto ink = [](const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
  };
  // Both pages are drawn at 300. The first is full and the second holds only the lines that spill
  // over.
  const QImage first = pages.PageImage(0, 300), second = pages.PageImage(1, 300);
  EXPECT_GT(ink(first), ink(second)) << "the second page holds only the last lines";
  EXPECT_GT(ink(second), 0);
  // Index 5 is past the two pages, so the image has no ink.
  EXPECT_EQ(ink(pages.PageImage(5, 300)), 0) << "no page 6";
}

// ---- The editor's commands

TEST_F(TextPagePreview, EditorAnteprimaWritesThePreviewFileAndOpensIt) {
  // Clicking "Anteprima" writes Anteprima.rtf into the temp folder and opens the preview on it.
  // The handler checks that all 100 lines reached the preview's text.
  TFormAnteprimaSt editor;
  editor.SetLines(Lines(100), 10);
  QString title, pages;
  test::OnNextDialog([&](QDialog& d) {
    auto& f = dynamic_cast<TFormAnteprimaSt3&>(d);
    title = f.windowTitle();
    pages = f.Label_Pag->text();
    EXPECT_NE(f.RichEdit1->toPlainText().indexOf("Riga 100 della stampa"), -1);
  });
  editor.BitBtn_Anteprima->click();
  EXPECT_TRUE(fs::FileExists(tmp_.File("Anteprima.rtf")));
  EXPECT_EQ(title, QString("Anteprima di stampa - Anteprima.rtf"));
  EXPECT_EQ(pages, QString("Pag. 2"));
  // Every dialog opened during the test was met by a queued handler.
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

TEST_F(TextPagePreview, EditorStampaPrintsItsPagesAsAJobNamedAfterTheDocument) {
  // An editor whose document has no name uses SenzaNome in its title and as its print job name.
  TFormAnteprimaSt editor;
  editor.SetLines(Lines(100), 10);
  EXPECT_EQ(editor.windowTitle(), QString("Anteprima di stampa - SenzaNome"));
  test::OnNextDialog([](QDialog& p) { p.done(QDialog::Accepted); });
  editor.BitBtn_Stampa->click();
  const std::vector<std::string> expected = {"BeginDoc:SenzaNome", "NewPage", "EndDoc"};
  EXPECT_EQ(Printer().events, expected);
  // The accepted dialog prints the 100 lines as two pages, one job with one NewPage.
  ASSERT_EQ(Printer().pages.size(), 2u);

  // Cancelling the print dialog prints nothing.
  Printer().events.clear();
  test::OnNextDialog([](QDialog& p) { p.reject(); });
  // The Print1 menu action goes through the same print dialog, and a rejected dialog sends nothing
  // to the printer.
  editor.Print1->trigger();
  EXPECT_TRUE(Printer().events.empty());
}

// ---- The editor of a text print

TEST_F(TextPagePreview, EditorMenusHoldTheirCommands) {
  TFormAnteprimaSt editor;
  struct Item {
    const char* action;
    const char* caption;
    const char* menu;
  };
  const Item expected[] = {
      {"Open1", "Apri", "File"},
      {"Save1", "Salva", "File"},
      {"Saveas1", "Salva con nome", "File"},
      {"Print1", "Stampa", "File"},
      {"Printersetup1", "Imposta stampante", "File"},
      {"Exit1", "Esci", "File"},
      {"Cut1", "Taglia", "Modifica"},
      {"Copy1", "Copia", "Modifica"},
      {"Paste1", "Incolla", "Modifica"},
      {"Delete1", "Cancella", "Modifica"},
      {"Selectall1", "Seleziona tutto", "Modifica"},
      {"Parametri1", "Parametri", "Utilit\xE0"},
      {"Font1", "Font...", "Caratteri"},
  };
  // Each action is looked up by object name. It must exist, carry its caption, and sit in the menu
  // with the given title.
  for (const Item& i : expected) {
    auto* a = editor.findChild<QAction*>(i.action);
    ASSERT_NE(a, nullptr) << i.action;
    EXPECT_EQ(a->text(), ToQ(i.caption)) << i.action;
    auto* menu = qobject_cast<QMenu*>(a->parent());
    EXPECT_EQ(menu ? menu->title() : QString(), ToQ(i.menu)) << i.action;
  }
}

// The editor is kept for the whole run but opens where the user left it, in
// this run or an earlier one, and keeps the place it is given.
TEST_F(TextPagePreview, TextPrintEditorTakesItsPlacementAndKeepsTheNewOne) {
  // The .pos file holds width, height, y and x, in that order. So {700, 500, 40, 30} opens the
  // editor at x 30, y 40, size 700x500. After the move to (50, 60) and the resize to 720x510, the
  // file reads {720, 510, 60, 50}.
  gGlobal.WindowPlacementMode = kPlaceFree;
  const std::string pos = tmp_.File(std::string(kTextEditorFormName) + ".pos");
  WriteTextLines(pos, {"700", "500", "40", "30"});
  GridData grid(3, 3);
  grid.SetRowTexts(0, {"N.", "Descrizione", "Q.t\xE0"});
  grid.SetRowTexts(1, {"1", "Fianco", "2"});
  grid.SetRowTexts(2, {"2", "Ripiano", "4"});
  // One selection character per column, from FirstCol 0 to LastCol 2.
  std::string selection = "SSS";
  TTextPrintJob job;
  job.Grid = &grid;
  job.FirstCol = 0;
  job.LastCol = 2;
  job.LastRow = 2;
  job.Selection = &selection;
  job.Title = "Elenco";
  // Reads the position and size as separate values, to compare them with the placement file.
  auto geometry = [](const QWidget& w) { return QRect(w.x(), w.y(), w.width(), w.height()); };

  QRect shown;
  bool text = false;
  test::OnNextDialog([&](QDialog& d) {
    auto& editor = dynamic_cast<TFormAnteprimaSt&>(d);
    text = editor.Editor->toPlainText().contains(QStringLiteral("Ripiano"));
    shown = geometry(d);
    d.move(50, 60);
    d.resize(720, 510);
    editor.BitBtn_Esci->click();
  });
  RunTextPrint(job);
  EXPECT_TRUE(text);
  EXPECT_EQ(shown, QRect(30, 40, 700, 500));
  EXPECT_EQ(ReadTextLines(pos).value_or(std::vector<std::string>{}),
            (std::vector<std::string>{"720", "510", "60", "50"}));

  // The next text print opens it where it was left.
  test::OnNextDialog([&](QDialog& d) {
    shown = geometry(d);
    dynamic_cast<TFormAnteprimaSt&>(d).BitBtn_Esci->click();
  });
  // The second run opens the editor at the place and size the first run left in the file.
  RunTextPrint(job);
  EXPECT_EQ(shown, QRect(50, 60, 720, 510));
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
}

}  // namespace
}  // namespace talvem
