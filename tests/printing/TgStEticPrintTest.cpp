/*
 * Tests for the label print run: how copies are divided, copies per piece, used labels on a first
 * sheet, pauses between sheets, preview pages and guides, the counter text, error reporting, and
 * limits on coordinates and copies. SetRows builds a grid of pieces and passes it to
 * FillLabelDataGrid, then gives field slot 2 a place so that every label draws its reference.
 * PrintLabels(false) draws to a recording printer and PrintLabels(true) draws to a
 * RecordingPreviewPages set in gStEtic.Preview. Tests count the recorded drawing operations and
 * the texts the scripted UI showed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/TgComuni.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgMessag.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/Ui.h"
#include "printing/TgAStGrf.h"
#include "printing/TgStEtic.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Only the texts shown as messages; notices are read separately where a test needs them.
std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

// Counts exact matches, so a text with an added prefix is not counted.
int CountOf(const std::string& text) {
  const auto m = Messages();
  return static_cast<int>(std::count(m.begin(), m.end(), text));
}

// rows references R1.. with the given counts; field 3 (the reference) is
// printed at 2 mm, 5 mm of every label.
void SetRows(const std::vector<std::string>& counts) {
  // One header row plus one row per count, with 8 columns.
  GridData source(8, static_cast<int>(counts.size()) + 1);
  source.SetRowTexts(0, {"Codice", "Riferimento", "Materiale", "N.pz", "Largh.", "Alt.", "Pannello", "Note"});
  for (std::size_t i = 0; i < counts.size(); ++i)
    source.SetRowTexts(static_cast<int>(i) + 1,
                       {std::to_string(i + 1), "R" + std::to_string(i + 1), "MDF", counts[i], "100", "50", "1", ""});
  FillLabelDataGrid(source);
  // Field slot 2 prints the reference, so each label yields a TextRect holding "R" and its row
  // number.
  gStEtic.Layout.FieldSlots[2] = {"Arial", 30, 0, 8, 0, 2, 5, 0, 0, 0, 0, 0, false, false, "", ""};
}

std::vector<std::string> Ones(int n) { return std::vector<std::string>(static_cast<std::size_t>(n), "1"); }

// The tests count one TextRect per label, from the reference drawn by field slot 2.
std::vector<const RecordingCanvas::Op*> Labels(const RecordingCanvas& c) { return c.OfKind("TextRect"); }

// Throws on any image read, to reach the drawing-error path of a run.
bool ThrowingReader(const std::string&, const char*, Bitmap&) { throw std::runtime_error("guasto"); }

class LabelRun : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.ArchiveFolder = tmp_.Path();
    // The temporary folder is also used for work files, so a run writes nothing outside it.
    gFolders.TmpFolder = tmp_.Path();
  }
  // Restores the default image reader, so a throwing one set by a test does not reach later tests.
  void TearDown() override { SetImageReader(nullptr); }
  RecordingPrinter& Printer() { return RecordingTargets().printer; }
  test::TempFolder tmp_;
};

TEST_F(LabelRun, DividingTheCopies) {
  TLabelLayout& t = gStEtic.Layout;
  // With division off the count is returned unchanged.
  EXPECT_EQ(DivideLabelCopies(10), 10);
  t.DivideCopies = true;
  t.CopyDivisor = 4;
  // Without rounding up, halves go to the even neighbour: 10/4 = 2,5 gives 2, 14/4 = 3,5 gives 4,
  // and 3/4 = 0,75 gives 1.
  EXPECT_EQ(DivideLabelCopies(10), 2);  // 2,5 to the even neighbour
  EXPECT_EQ(DivideLabelCopies(3), 1);
  EXPECT_EQ(DivideLabelCopies(14), 4);  // 3,5
  t.DivideRoundUp = true;
  // Rounding up: 10/4 gives 3, while 8/4 = 2 is exact and stays 2.
  EXPECT_EQ(DivideLabelCopies(10), 3);
  EXPECT_EQ(DivideLabelCopies(3), 1);
  EXPECT_EQ(DivideLabelCopies(8), 2);
  t.DivideOnlyIfGreater = true;
  // 3 is not greater than the divisor 4, so it is left undivided.
  EXPECT_EQ(DivideLabelCopies(3), 3);
  t.CopyDivisor = 0;
  t.DivideOnlyIfGreater = false;
  // A divisor of 0 gives 0 copies.
  EXPECT_EQ(DivideLabelCopies(3), 0);
}

TEST_F(LabelRun, CopiesPerPieceTenAndThreeByFour) {
  struct Case {
    bool roundUp, onlyIfGreater;
    int labels;
  };
  // Rows of 10 and 3 pieces divided by 4: to the even neighbour 2 + 1 = 3; rounding up 3 + 1 = 4;
  // dividing only counts above 4 gives 2 + 3 = 5.
  for (const Case c : {Case{false, false, 2 + 1}, Case{true, false, 3 + 1}, Case{false, true, 2 + 3}}) {
    ResetAllUnits();
    // ResetAllUnits also resets the folders, so they are set again on each pass.
    gFolders.ArchiveFolder = gFolders.TmpFolder = tmp_.Path();
    SetRows({"10", "3"});
    TLabelLayout& t = gStEtic.Layout;
    t.CopiesPerPiece = true;
    t.DivideCopies = true;
    t.CopyDivisor = 4;
    t.DivideRoundUp = c.roundUp;
    t.DivideOnlyIfGreater = c.onlyIfGreater;
    ASSERT_TRUE(PrintLabels(false));
    ASSERT_EQ(Printer().pages.size(), 1u);
    EXPECT_EQ(Labels(*Printer().pages[0]).size(), static_cast<std::size_t>(c.labels)) << c.roundUp;
  }
}

TEST_F(LabelRun, CopiesPerPieceNumberTheCopiesOfARow) {
  SetRows({"3"});
  gStEtic.Layout.CopiesPerPiece = true;
  // Slot 4 draws the copy number, which the test picks out by its "/".
  gStEtic.Layout.FieldSlots[4] = {"Arial", 30, 0, 8, 0, 2, 10, 0, 0, 0, 0, 0, false, false, "", ""};
  ASSERT_TRUE(PrintLabels(false));
  std::vector<std::string> counts;
  for (const auto* op : Labels(*Printer().pages[0]))
    if (op->Text.find('/') != std::string::npos) counts.push_back(op->Text);
  EXPECT_EQ(counts, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
}

TEST_F(LabelRun, SkippingDuplicatesGroupsSizesFirstAndGivesOneLabelPerRow) {
  SetRows({"3", "4"});
  gStEtic.Layout.CopiesPerPiece = true;
  gStEtic.Layout.SkipDuplicates = true;
  // The two rows share material and sizes and come out as a single label, even with copies per
  // piece on.
  ASSERT_TRUE(PrintLabels(false));
  EXPECT_EQ(Labels(*Printer().pages[0]).size(), 1u);
  EXPECT_TRUE(gStEtic.LabelDataGrouped);
}

TEST_F(LabelRun, FirstLabelAfterFiveUsedAndANewPageAfterCell24) {
  SetRows(Ones(30));
  gStEtic.Options.FirstSheetPartUsed = true;
  gStEtic.Options.UsedLabels = 5;
  // The default sheet holds 24 labels, so 5 used leave 19 on the first sheet and the other 11 of
  // 30 go to a second.
  ASSERT_TRUE(PrintLabels(false));
  EXPECT_EQ(Printer().events,
            (std::vector<std::string>{"BeginDoc:Stampa Etichetta", "NewPage", "EndDoc"}));
  ASSERT_EQ(Printer().pages.size(), 2u);
  const auto first = Labels(*Printer().pages[0]);
  const auto second = Labels(*Printer().pages[1]);
  ASSERT_EQ(first.size(), 19u);
  ASSERT_EQ(second.size(), 11u);
  // 24,8 pixels per mm across; cell 6 is the third column of the second row.
  EXPECT_EQ(first[0]->Text, "R1");
  EXPECT_EQ(first[0]->Rect.Left, 3596);  // (2 + 2 x 70 + 3) x 24,8
  // 7016 pixels down a page of 288 mm give about 24,36 per mm: 45 x 24,36 = 1096,2, which rounds
  // to 1096.
  EXPECT_EQ(first[0]->Rect.Top + first[0]->Rect.Height() / 2, 1096);  // (5 + 37 + 3) x 7016 / 288
  EXPECT_EQ(second[0]->Text, "R20");
  EXPECT_EQ(second[0]->Rect.Left, 149);  // (2 + 4) x 24,8
  // The unused option counts nothing.
  ResetAllUnits();
  gFolders.ArchiveFolder = gFolders.TmpFolder = tmp_.Path();
  SetRows(Ones(30));
  gStEtic.Options.UsedLabels = 5;
  ASSERT_TRUE(PrintLabels(false));
  EXPECT_EQ(Labels(*Printer().pages[0]).size(), 24u);
}

TEST_F(LabelRun, PausesWhenTheEleventhAndTheTwentyFirstSheetsStart) {
  // With one label per sheet, a pause comes as sheets 11 and 21 start, so 10 sheets give none and
  // 21 give two.
  for (const auto& [sheets, pauses] : std::vector<std::pair<int, int>>{{10, 0}, {11, 1}, {20, 1}, {21, 2}}) {
    ResetAllUnits();
    ui::Scripted().Clear();
    gFolders.ArchiveFolder = gFolders.TmpFolder = tmp_.Path();
    SetRows(Ones(sheets));
    gStEtic.Layout.LabelColumns = 1;
    gStEtic.Layout.LabelRows = 1;
    gStEtic.Options.PauseOn = true;
    ASSERT_TRUE(PrintLabels(false));
    EXPECT_EQ(Printer().pages.size(), static_cast<std::size_t>(sheets));
    EXPECT_EQ(CountOf("Pausa inserimento fogli"), pauses) << sheets;
  }
}

// Stop pressed while the pause box waits ends the print there: the sheet
// begun for the pause gets nothing, the job is abandoned and the user told.
TEST_F(LabelRun, StopPressedDuringThePauseEndsThePrintThere) {
  // A backend that presses Stop as soon as the pause box is shown.
  struct StopAtPause : ui::ScriptedBackend {
    void MessageBox(const std::string& text) override {
      ui::ScriptedBackend::MessageBox(text);
      if (text == "Pausa inserimento fogli") RequestWaitStop();
    }
  } backend;
  ui::SetBackend(&backend);
  // Puts the default backend back when the scope ends, even if an assertion returns early.
  const struct Restore {
    ~Restore() { ui::SetBackend(nullptr); }
  } restore;
  SetRows(Ones(30));
  gStEtic.Layout.LabelColumns = 1;
  gStEtic.Layout.LabelRows = 1;
  gStEtic.Options.PauseOn = true;
  EXPECT_FALSE(PrintLabels(false));
  EXPECT_EQ(backend.Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"Pausa inserimento fogli", "Stampa interrotta"}));
  // Ten sheets printed plus the eleventh, begun for the pause and left empty.
  ASSERT_EQ(Printer().pages.size(), 11u);
  EXPECT_TRUE(Labels(*Printer().pages[10]).empty()) << "nothing printed after the Stop";
  ASSERT_FALSE(Printer().events.empty());
  EXPECT_EQ(Printer().events.back(), "Abort");
}

TEST_F(LabelRun, GuidesOnThePreviewAndOnPaperOnlyWhenAsked) {
  SetRows(Ones(1));
  RecordingPreviewPages pages;
  gStEtic.Preview = &pages;
  ASSERT_TRUE(PrintLabels(true));
  ASSERT_EQ(pages.pages.size(), 1u);
  // The preview page is 915 by 1318 pixels.
  EXPECT_EQ(pages.Width(), 915);
  EXPECT_EQ(pages.PageHeight(), 1318);
  const RecordingCanvas& c = *pages.pages[0];
  std::size_t green = 0;
  for (const auto* op : c.OfKind("Line")) green += op->Pen.Color == clGreen;
  // 3 columns and 8 rows give 4 vertical and 9 horizontal cut lines.
  EXPECT_EQ(green, 4u + 9u);
  ASSERT_FALSE(c.OfKind("Rectangle").empty());
  EXPECT_EQ(c.OfKind("Rectangle")[0]->Pen.Color, clGray);
  // The page border is a gray rectangle, and two filled rectangles draw its shadow.
  EXPECT_EQ(c.OfKind("FillRect").size(), 2u);  // the shadow

  ASSERT_TRUE(PrintLabels(false));
  // On paper no guides are drawn unless GuidesOnPrinter is set.
  EXPECT_TRUE(Printer().pages[0]->OfKind("Line").empty());
  EXPECT_TRUE(Printer().pages[0]->OfKind("Rectangle").empty());
  gStEtic.Options.GuidesOnPrinter = true;
  ASSERT_TRUE(PrintLabels(false));
  EXPECT_EQ(Printer().pages.back()->OfKind("Line").size(), 13u);
}

// 53 labels of 24 a sheet: the preview has the three sheets of the print,
// each with its guides, and a label on the last sheet whose barcode cannot be
// made is named with the others.
TEST_F(LabelRun, PreviewDrawsEverySheetOfTheRun) {
  SetRows(Ones(53));
  gStEtic.StringGrid3.SetCell(kLabelColReference, 50, "R50LONG");
  // Slot 2 now draws a barcode, and the reference of row 50 is longer than BarcodeMaxChars.
  gStEtic.Layout.FieldSlots[2].hCodBar = 5;
  gStEtic.Layout.BarcodeMaxChars = 4;
  RecordingPreviewPages pages;
  gStEtic.Preview = &pages;
  ASSERT_TRUE(PrintLabels(true));
  ASSERT_EQ(pages.pages.size(), 3u);
  // One preview is created for all three sheets.
  EXPECT_EQ(pages.creates, 1);
  const std::size_t perSheet[] = {24, 24, 5};
  for (std::size_t p = 0; p < 3; ++p) {
    EXPECT_EQ(Labels(*pages.pages[p]).size(), perSheet[p]) << p;
    std::size_t green = 0;
    for (const auto* op : pages.pages[p]->OfKind("Line")) green += op->Pen.Color == clGreen;
    EXPECT_EQ(green, 4u + 9u) << p;
  }
  EXPECT_EQ(Labels(*pages.pages[2]).back()->Text, "R53");
  // A preview never touches the printer.
  EXPECT_TRUE(Printer().events.empty());
  const auto warnings = ui::Scripted().Texts(ui::Shown::kNotice);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("riga 50: R50LONG"), std::string::npos) << warnings[0];
  UpdateLabelCounter();
  // 53 labels at 24 per sheet need 3 pages.
  EXPECT_EQ(gStEtic.CounterText, "Pagine 3    (Etichette = 53  /  Etic. x pag.= 24)");
}

// The used labels of a first sheet count in the preview's sheets as in the
// print: 5 used and 20 labels fill the first sheet, 30 used start on the next.
TEST_F(LabelRun, PreviewSheetsFollowTheUsedLabels) {
  const struct {
    int used, labels;
    std::size_t sheets;
  } cases[] = {{5, 19, 1}, {5, 20, 2}, {30, 1, 2}, {0, 0, 1}};
  for (const auto& c : cases) {
    ResetAllUnits();
    SetRows(Ones(c.labels));
    gStEtic.Options.FirstSheetPartUsed = true;
    gStEtic.Options.UsedLabels = c.used;
    RecordingPreviewPages pages;
    gStEtic.Preview = &pages;
    ASSERT_TRUE(PrintLabels(true));
    EXPECT_EQ(pages.pages.size(), c.sheets) << c.used << " " << c.labels;
    ASSERT_TRUE(PrintLabels(false));
    EXPECT_EQ(Printer().pages.size(), c.sheets) << c.used << " " << c.labels;
    gStEtic.Preview = nullptr;
  }
}

// A run of more sheets than a preview shows: the preview shows as many as it
// can and says how many the print has.
TEST_F(LabelRun, APreviewLongerThanItShowsSaysSo) {
  SetRows(Ones(1));
  TLabelLayout& t = gStEtic.Layout;
  t.LabelColumns = t.LabelRows = 1;
  // One label per sheet with copies 7 past the preview's page limit.
  t.CopyCount = kLabelMaxPreviewPages + 7;
  RecordingPreviewPages pages;
  gStEtic.Preview = &pages;
  ASSERT_TRUE(PrintLabels(true));
  EXPECT_EQ(pages.pages.size(), static_cast<std::size_t>(kLabelMaxPreviewPages));
  EXPECT_EQ(Labels(*pages.pages.back()).size(), 1u);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kNotice),
            std::vector<std::string>{"Attenzione: L'anteprima mostra solo le prime pagine: " +
                                     std::to_string(kLabelMaxPreviewPages) + " / " +
                                     std::to_string(kLabelMaxPreviewPages + 7)});
  gStEtic.Preview = nullptr;
}

// A layout that places no label, or places labels off the page, is named and
// neither previewed nor printed.
TEST_F(LabelRun, ALayoutThatLeavesLabelsOutIsNamedAndNothingIsDrawn) {
  const struct {
    const char* what;
    std::function<void(TLabelLayout&)> edit;
    const char* message;
  } cases[] = {
      {"no rows", [](TLabelLayout& t) { t.LabelRows = 0; },
       "Nessuna etichetta sulla pagina: indicare almeno una riga di etichette"},
      {"margins past the page",
       [](TLabelLayout& t) {
         t.FirstLeftMargin = 250;
         t.FirstTopMargin = 300;
       },
       "Etichette fuori dalla pagina, per margini o misure maggiori della pagina:\nColonne 1\nRighe 1"},
      {"labels wider than the page", [](TLabelLayout& t) { t.LabelWidth = 150; },
       "Etichette fuori dalla pagina, per margini o misure maggiori della pagina:\nColonne 3"},
      {"more rows than the page", [](TLabelLayout& t) { t.LabelRows = 12; },
       "Etichette fuori dalla pagina, per margini o misure maggiori della pagina:\nRighe 9-12"},
  };
  // Each bad layout is tried for preview and for print, and neither may draw.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetAllUnits();
    ui::Scripted().Clear();
    SetRows(Ones(53));
    c.edit(gStEtic.Layout);
    RecordingPreviewPages pages;
    gStEtic.Preview = &pages;
    EXPECT_FALSE(PrintLabels(true));
    EXPECT_TRUE(pages.pages.empty());
    EXPECT_FALSE(PrintLabels(false));
    EXPECT_TRUE(Printer().events.empty());
    // Named once at least, and nothing else (an error repeated at once is shown once).
    const auto messages = Messages();
    ASSERT_FALSE(messages.empty());
    // Every message shown must be the expected one.
    for (const std::string& m : messages) EXPECT_EQ(m, std::string("ERRORE: ") + c.message);
    gStEtic.Preview = nullptr;
  }
}

TEST_F(LabelRun, CounterOfExactCopiesCountsRowsWithoutPiecesToo) {
  // The empty count is counted too: 5 rows x 2 copies = 10 labels on one page of 24.
  SetRows({"1", "2", "", "4", "5"});
  gStEtic.Layout.CopyCount = 2;
  UpdateLabelCounter();
  EXPECT_EQ(gStEtic.CounterText, "Pagine 1    (Etichette = 10  /  Etic. x pag.= 24)");
  ASSERT_TRUE(PrintLabels(false));
  EXPECT_EQ(Labels(*Printer().pages[0]).size(), 10u);
  gStEtic.Layout.LabelColumns = 1;
  gStEtic.Layout.LabelRows = 1;
  UpdateLabelCounter();
  // With one label per page the counter shows only the label count.
  EXPECT_EQ(gStEtic.CounterText, "Etichette 10");
}

TEST_F(LabelRun, CounterOfASheetWithoutRowsTakesOneLabelPerPage) {
  SetRows({"1", "2"});
  // With no rows the counter treats the sheet as holding one label per page.
  gStEtic.Layout.LabelRows = 0;
  UpdateLabelCounter();
  EXPECT_EQ(gStEtic.CounterText, "Etichette 2");
}

TEST_F(LabelRun, CancelledPrintDialogPrintsNothing) {
  SetRows(Ones(2));
  // A cancelled printer choice ends the run without a message.
  gStEtic.ChoosePrinter = [] { return false; };
  EXPECT_FALSE(PrintLabels(false));
  EXPECT_TRUE(Printer().events.empty());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(LabelRun, APrinterThatRefusesTheJobIsReported) {
  SetRows(Ones(2));
  Printer().failBegin = true;
  EXPECT_FALSE(PrintLabels(false));
  // The printer that refused it is named.
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Errore durante la stampa 2: " + Printer().failureText});
}

TEST_F(LabelRun, ADrawingErrorAbortsTheJobAndIsReported) {
  SetRows(Ones(2));
  // The image file has to exist so that the reader is called and throws.
  test::WriteBytes(tmp_.File("foto.bmp"), "x");
  gStEtic.Layout.Images[0] = {1, 20, 1, 0, "foto.bmp", true, false, false, false};
  SetImageReader(&ThrowingReader);
  EXPECT_FALSE(PrintLabels(false));
  ASSERT_FALSE(Printer().events.empty());
  EXPECT_EQ(Printer().events.back(), "Abort");
  EXPECT_EQ(std::count(Printer().events.begin(), Printer().events.end(), "EndDoc"), 0);
  // The error is shown once, with or without the "ERRORE: " prefix.
  EXPECT_EQ(CountOf("ERRORE: Errore durante la stampa 2") + CountOf("Errore durante la stampa 2"), 1);
}

TEST_F(LabelRun, APictureErrorIsShownOncePerRun) {
  SetRows(Ones(3));
  // A missing picture on each of 3 labels must be named only once.
  gStEtic.Layout.Images[0] = {1, 20, 1, 0, "manca.bmp", true, false, false, false};
  ASSERT_TRUE(PrintLabels(false));
  int shown = 0;
  for (const std::string& m : Messages()) shown += m.find("manca.bmp") != std::string::npos;
  EXPECT_EQ(shown, 1);
}

// Counts and sizes that no sheet holds (a layout of another program, or a
// width typed in mm): the cut lines stop at the page and stay on it.
TEST_F(LabelRun, CutLinesStayOnThePageWhateverTheCountsAndSizes) {
  struct Case {
    int columns, rows;
    double width, height;
  } cases[] = {{2147483647, 2147483647, 70, 37}, {3, 8, 1e12, 1e12}, {2147483647, 8, 1e-9, 37},
               {3, -2147483647, -70, 1e300}};
  for (const Case& k : cases) {
    ResetAllUnits();
    SetRows(Ones(1));
    TLabelLayout& t = gStEtic.Layout;
    t.LabelColumns = k.columns;
    t.LabelRows = k.rows;
    t.LabelWidth = k.width;
    t.LabelHeight = k.height;
    // Such layouts are refused by a run; the guides are drawn all the same.
    RecordingPreviewPages pages;
    // The guides are drawn directly on one preview page, without a run.
    pages.Create(915, 1318, 1);
    gStEtic.Preview = &pages;
    gStEtic.LabelPreviewMode = true;
    gStEtic.Target = pages.PageCanvas(0);
    // The scale must be set before drawing and measuring, since LabelLengthX and LabelLengthY use
    // it.
    SetLabelScale();
    DrawLabelGuides();
    const RecordingCanvas& c = *pages.pages[0];
    const int pageW = LabelLengthX(t.PageWidth), pageH = LabelLengthY(t.PageHeight);
    std::size_t green = 0;
    for (const auto* op : c.OfKind("Line")) {
      if (op->Pen.Color != clGreen) continue;
      ++green;
      for (const auto& [x, y] : op->Points) {
        EXPECT_TRUE(x >= 0 && x <= pageW) << x;
        EXPECT_TRUE(y >= 0 && y <= pageH) << y;
      }
    }
    // At most kLabelMaxPerSide + 1 cut lines each way, however large the counts.
    EXPECT_LE(green, 2u * (kLabelMaxPerSide + 1));
    gStEtic.Preview = nullptr;
  }
}

TEST_F(LabelRun, CopiesStayWithinWhatARunPrints) {
  TLabelLayout& t = gStEtic.Layout;
  t.DivideCopies = true;
  t.CopyDivisor = 1e-300;
  // A tiny divisor gives a huge quotient, which is capped at kLabelMaxCopies with its sign kept.
  EXPECT_EQ(DivideLabelCopies(10), kLabelMaxCopies);
  t.CopyDivisor = -1e-300;
  EXPECT_EQ(DivideLabelCopies(10), -kLabelMaxCopies);
  gStEtic.LabelOriginY = 1e300;
  gStEtic.LabelScaleY = 1;
  gStEtic.LabelPixelOffset = 3;
  // An origin of 1e300 is limited to kCanvasCoordLimit before the pixel offset 3 is added.
  EXPECT_EQ(LabelY(0), kCanvasCoordLimit + 3);
  EXPECT_EQ(LabelLengthY(-1e300), -kCanvasCoordLimit);
}

}  // namespace
}  // namespace talvem
