/*
 * Tests the graphic tabular print: page metrics, tagged text drawing and wrapping, and the logo.
 * They also cover the print table with totals and style tags, column layout, the preview, printer
 * and PDF passes, and the settings and configuration files. Everything runs on the global gAStGrf
 * state. A test points Dialog, Preview and Target at the fixture's recording pages or the
 * recording printer and starts a pass before calling the drawing primitives. It then reads the
 * recorded operations back from RecordingCanvas pages. Messages shown to the user come from the
 * scripted UI, and the data and archive folders point at a temporary folder.
 */
#include "printing/TgAStGrf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/TgComuni.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using Op = RecordingCanvas::Op;

// The dialog of a small table: row number, description and an amount, three
// data rows; the amount column is summed.
TTabularDialog FixtureDialog() {
  // Row 0 holds the grid column indices, row 1 the headings, and rows 2 to 4 the three data rows
  // counted by LastRow. Only grid column 2 is flagged for totals. Its cells are a number with a
  // thousands point and decimal comma, a word and an empty text, so tests see how non-numbers are
  // summed. The totals label is expected in grid column 1.
  TTabularDialog d;
  d.Grid = GridData(3, 5);
  const std::vector<std::vector<std::string>> rows = {
      {"0", "1", "2"}, {"N.", "Descrizione", "Importo"}, {"1", "Pannello", "1.234,50"}, {"2", "Fianco", "abc"},
      {"3", "Ripiano", ""}};
  for (int r = 0; r < 5; ++r) d.Grid.SetRowTexts(r, rows[static_cast<std::size_t>(r)]);
  d.LastRow = 3;
  d.Selection = "SSS";
  d.PrintTotals = true;
  d.TotalsFlags = "NNS";
  d.TotalsColumn = 1;
  d.RoundingCodes = "0|0|11|";
  d.LeftCols.set(1);
  d.Title = "Elenco";
  return d;
}

// Texts of every drawn TextRect, in drawing order, for membership and count checks.
std::vector<std::string> Texts(const RecordingCanvas& c) {
  std::vector<std::string> t;
  for (const Op* op : c.OfKind("TextRect")) t.push_back(op->Text);
  return t;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class TabularPrint : public ::testing::Test {
 protected:
  // Settings files and logos are looked up and written in the temporary folder.
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gFolders.ArchiveFolder = tmp_.Path();
  }
  // Logo tests install fake image readers; clearing the reader keeps one from reaching the next
  // test.
  void TearDown() override { SetImageReader(nullptr); }

  // A preview page of 10 device units per millimetre for the primitives.
  void PreviewAtTenPerMm(TTabularDialog& d) {
    // 2100 x 2970 device units on a 210 x 297 mm sheet give 10 units per millimetre, so
    // TabularDevX and TabularDevY results are easy to check. Dialog, target and device size are
    // set before StartTabularPass starts the pass from them.
    gAStGrf.Dialog = &d;
    gAStGrf.Preview = &pages_;
    gAStGrf.Target = kTabPreview;
    gAStGrf.PageNumber = 1;
    pages_.Create(2100, 2970, 1);
    gAStGrf.DeviceWidth = 2100;
    gAStGrf.DeviceHeight = 2970;
    StartTabularPass();
  }
  RecordingCanvas& Page(int i) { return *pages_.pages[static_cast<std::size_t>(i)]; }
  // Messages the code showed to the user, as recorded by the scripted UI; tests clear them with
  // ui::Scripted().Clear() before expecting new ones.
  static std::vector<std::string> Errors() { return ui::Scripted().Texts(ui::Shown::kMessage); }

  test::TempFolder tmp_;
  RecordingPreviewPages pages_;
};

// ---- Page model

TEST_F(TabularPrint, SheetAndUsableAreaFollowTheOrientation) {
  // Portrait 210 x 297 mm leaves 195 x 271 usable, and landscape 297 x 210 leaves 282 x 184: 15 mm
  // of width and 26 of height go in both. The dry run still sizes the preview: 0.92 * 1024 =
  // 942.08 rounds to 942.
  struct Case {
    int orientation, sheetW, sheetH, usableW, usableH;
  } cases[] = {{0, 210, 297, 195, 271}, {1, 297, 210, 282, 184}};
  for (const auto& c : cases) {
    TTabularDialog d;
    gAStGrf.Dialog = &d;
    gAStGrf.Preview = &pages_;
    gAStGrf.Orientation = c.orientation;
    gAStGrf.Target = kTabDryRun;
    SetTabularPageMetrics();
    StartTabularPass();
    EXPECT_EQ(gAStGrf.SheetWidth, c.sheetW);
    EXPECT_EQ(gAStGrf.SheetHeight, c.sheetH);
    EXPECT_EQ(gAStGrf.UsableWidth, c.usableW);
    EXPECT_EQ(gAStGrf.UsableHeight, c.usableH);
    // The preview is 0.92 of the screen (at most 1024) wide, its height in the sheet's proportion.
    EXPECT_EQ(gAStGrf.DeviceWidth, 942);
    EXPECT_EQ(gAStGrf.DeviceHeight, static_cast<int>(std::nearbyint(942.0 * c.sheetH / c.sheetW)));
  }
}

TEST_F(TabularPrint, PreviewZoomWidensThePreviewUpToTwiceAndPagesAreTwoPercentLarger) {
  // With zoom 10 on an 800-wide screen the width is 1472, twice 0.92 * 800 = 736. Each page bitmap
  // is 2% larger than that in both directions, its height first taken in the proportion 297 / 210.
  TTabularDialog d;
  d.PreviewZoom = 10;
  gAStGrf.Dialog = &d;
  gAStGrf.Preview = &pages_;
  pages_.screenWidth = 800;
  EXPECT_EQ(TabularPreviewWidth(), 1472);
  CreatePrintPreviewBitmap(3);
  EXPECT_EQ(pages_.PageCount(), 3);
  EXPECT_EQ(pages_.Width(), static_cast<int>(std::nearbyint(1.02 * 1472)));
  EXPECT_EQ(pages_.PageHeight(), static_cast<int>(std::nearbyint(1.02 * std::nearbyint(1472.0 * 297 / 210))));
}

TEST_F(TabularPrint, PdfScaleFactorBelowOneHundredthIsTakenAsTheDefaultAndKept) {
  // A stored factor of 0 is replaced by the PDF page's own 1.332 and written back to the global.
  // The device size is then 595 x 842 points times that factor.
  TTabularDialog d = FixtureDialog();
  gGlobal.PdfScaleFactor = 0;
  RecordingPdfPage page(1.332);
  gAStGrf.Dialog = &d;
  gAStGrf.PdfPageNow = &page;
  gAStGrf.Target = kTabPdf;
  SetTabularPageMetrics();
  EXPECT_DOUBLE_EQ(gGlobal.PdfScaleFactor, 1.332);
  EXPECT_EQ(gAStGrf.DeviceWidth, static_cast<int>(std::nearbyint(595 * 1.332)));
  EXPECT_EQ(gAStGrf.DeviceHeight, static_cast<int>(std::nearbyint(842 * 1.332)));
  gAStGrf.PdfPageNow = nullptr;
}

// ---- Texts

TEST_F(TabularPrint, TagsStyleOnlyTheirTextAndAreNotPrinted) {
  // Tags are stripped from the printed text and style only the call they appear in: the second
  // call is red but not bold. With base size 9, the "<Size3>" text is expected at 12, and a
  // font-name tag overrides the caller's font. Afterwards the canvas is back at the caller's name,
  // size and colour.
  TTabularDialog d;
  PreviewAtTenPerMm(d);
  DrawTaggedText("<ColRed><Bold>12,5", 1, "Arial", 0, 9, 0, 30, 10, 0);
  DrawTaggedText("<ColRed>both<ColBlue>", 0, "Arial", 0, 9, 0, 30, 20, 0);
  DrawTaggedText("<ColBlue><Size3>big", 0, "Arial", 0, 9, 0, 30, 30, 0);
  DrawTaggedText("<CarArial>plain", 0, "Courier New", 0, 9, 0, 30, 40, 0);
  const auto ops = Page(0).OfKind("TextRect");
  ASSERT_EQ(ops.size(), 4u);
  EXPECT_EQ(ops[0]->Text, "12,5");
  EXPECT_TRUE(ops[0]->Font.Bold);
  EXPECT_EQ(ops[0]->Font.Color, clRed);
  EXPECT_EQ(ops[1]->Text, "both");
  EXPECT_EQ(ops[1]->Font.Color, clRed);
  EXPECT_FALSE(ops[1]->Font.Bold);  // the next text is again in the caller's style
  EXPECT_EQ(ops[2]->Text, "big");
  EXPECT_EQ(ops[2]->Font.Color, clBlue);
  EXPECT_EQ(ops[2]->Font.Size, 12);
  EXPECT_EQ(ops[3]->Font.Name, "Arial");
  // After the call the target is back at the caller's font.
  EXPECT_EQ(Page(0).Font.Name, "Courier New");
  EXPECT_EQ(Page(0).Font.Size, 9);
  EXPECT_EQ(Page(0).Font.Color, clBlack);
}

TEST_F(TabularPrint, TooWideTextShrinksToHalfItsSizeUnlessDataAreTruncated) {
  // The 1 mm box, 10 units, never fits the text. Without truncation the size drops from 9, 5 and
  // 12 to 4, 3 and 6; with TruncateData it stays. Either way the drawn rectangle is clipped to the
  // box width.
  struct Case {
    bool truncate;
    int size, drawnSize;
  } cases[] = {{false, 9, 4}, {true, 9, 9}, {false, 5, 3}, {false, 12, 6}};
  for (const auto& c : cases) {
    TTabularDialog d;
    d.TruncateData = c.truncate;
    PreviewAtTenPerMm(d);
    DrawTaggedText("a text that never fits", 0, "Arial", 0, c.size, 0, 1, 10, 0);
    const auto ops = Page(0).OfKind("TextRect");
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0]->Font.Size, c.drawnSize) << c.size << " " << c.truncate;
    EXPECT_EQ(ops[0]->Rect.Width(), 10);  // clipped to the box either way
  }
}

// A text wrapped in its box never breaks a figure: the blanks that group its
// thousands are no place to break, and a word longer than the line is cut
// before the figure it would cut. With the thousands grouped by a point a
// blank is a blank.
TEST_F(TabularPrint, AWrappedTextNeverBreaksAFigure) {
  // Font size 10: 6 units a character; a box of 7.3 mm holds 12 characters.
  struct Case {
    // At size 10 a character is 6 units, so 7.3 mm (73 units) holds 12 characters. In the third
    // case the word "Sfridi:2=1" is too long and is cut before the figure "1 018x199" rather than
    // through it. In the fourth, the leading tag is repeated so every line keeps its style.
    int separator;  // ThousandsSeparator: 0 blank, 1 point
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {0, "(Sfridi) 2=1 018x199 4=2 500x600 1=3 000x400",
       {"(Sfridi)", "2=1 018x199", "4=2 500x600", "1=3 000x400"}},
      {1, "(Sfridi) 2=1 018x199 4=2 500x600 1=3 000x400",
       {"(Sfridi) 2=1", "018x199 4=2", "500x600 1=3", "000x400"}},
      {0, "Sfridi:2=1 018x199 1=12 345", {"Sfridi:2=", "1 018x199", "1=12 345"}},
      {0, "<Bold>(Sfridi) 2=1 018x199 4=2 500x600", {"<Bold>(Sfridi)", "<Bold>2=1 018x199", "<Bold>4=2 500x600"}},
  };
  for (const Case& c : cases) {
    gFormat.ThousandsSeparator = c.separator;
    TTabularDialog d;
    PreviewAtTenPerMm(d);
    EXPECT_EQ(TaggedTextLines(c.text, "Arial", 10, 0, 7.3), c.lines) << c.text;
  }
  // TearDown does not restore gFormat, so the separator is set back to the point here.
  gFormat.ThousandsSeparator = 1;
}

TEST_F(TabularPrint, TextSitsTwoUnitsInFromTheLeftOrThreeFromTheRight) {
  // Font size 10: 6 units a character in the recording canvas; "12" is 12 wide.
  struct Case {
    // Alignment 0 is left, 1 right and 2 centred. A 10 mm box is 100 units and "12" is 12 wide, so
    // right-aligned text starts 100 - 12 - 3 = 85 in. In 13- and 14-unit boxes the gap shrinks to
    // the slack: right-aligned text starts at the left edge, left-aligned text 1 unit in.
    int alignment;
    double boxMm;
    int expectedFromLeft;
  } cases[] = {
      {1, 10, 100 - 12 - 3},  // right: 3 units of gap
      {1, 1.3, 13 - 12 - 1},  // right in a box only 1 unit wider
      {1, 1.4, 14 - 12 - 2},  // 2 units wider
      {0, 10, 2},             // left: 2 units in
      {2, 10, (100 - 12) / 2},
      {0, 1.3, 1},
  };
  for (const auto& c : cases) {
    TTabularDialog d;
    PreviewAtTenPerMm(d);
    DrawTaggedText("12", c.alignment, "Arial", 0, 10, 0, c.boxMm, 10, 3);
    const auto ops = Page(0).OfKind("TextRect");
    ASSERT_EQ(ops.size(), 1u);
    // The last argument of DrawTaggedText is the box's left edge in millimetres, converted here to
    // compare device offsets.
    const int left = TabularDevX(3);
    EXPECT_EQ(ops[0]->Points[0].first - left, c.expectedFromLeft) << c.alignment << " " << c.boxMm;
  }
}

TEST_F(TabularPrint, BlankTextsAndTheDryRunDrawNothing) {
  // Nothing is drawn for a blank text or for a box 0.05 mm wide or high, half a device unit here.
  // In a dry run no primitive draws, boxes and lines included.
  TTabularDialog d;
  PreviewAtTenPerMm(d);
  DrawTaggedText("   ", 0, "Arial", 0, 9, 0, 30, 10, 0);
  DrawTaggedText("x", 0, "Arial", 0, 9, 0, 0.05, 10, 0);
  DrawTaggedText("x", 0, "Arial", 0, 9, 0, 30, 0.05, 0);
  gAStGrf.Target = kTabDryRun;
  DrawTaggedText("x", 0, "Arial", 0, 9, 0, 30, 10, 0);
  DrawTabularBox(1, 1, 10, 10);
  DrawTabularLine(1, 1, 10, 10);
  EXPECT_TRUE(Page(0).ops.empty());
}

TEST_F(TabularPrint, FontSettersRepeatNothing) {
  // Size 0 falls back to 8, an empty name to Arial and a negative colour to black; style 99 turns
  // on bold, italic, underline and strike-out. Asking for 8 again leaves the 99 written straight
  // to the canvas, so a repeated value never reaches the target.
  TTabularDialog d;
  PreviewAtTenPerMm(d);
  SetTabularFontSize(0);
  EXPECT_EQ(Page(0).Font.Size, 8);
  Page(0).Font.Size = 99;  // a setter asked again for the same value leaves the target alone
  SetTabularFontSize(8);
  EXPECT_EQ(Page(0).Font.Size, 99);
  SetTabularFontName("");
  EXPECT_EQ(Page(0).Font.Name, "Arial");
  SetTabularFontColour(-5);
  EXPECT_EQ(Page(0).Font.Color, clBlack);
  SetTabularFontStyle(99);
  EXPECT_TRUE(Page(0).Font.Bold && Page(0).Font.Italic && Page(0).Font.Underline && Page(0).Font.StrikeOut);
}

// ---- Logo

bool FakePicture200x100(const std::string&, const char*, Bitmap& picture) {
  // Ignores path and format and yields a 200 x 100 opaque black picture, a 2:1 shape.
  picture.Width = 200;
  picture.Height = 100;
  picture.Pixels.assign(200u * 100u, 0xFF000000u);
  return true;
}

// Reports success with an empty bitmap: a file that exists but yields no picture.
bool FakeEmptyPicture(const std::string&, const char*, Bitmap& picture) {
  picture = Bitmap{};
  return true;
}

TEST_F(TabularPrint, AutomaticLogoBoxKeepsThePictureProportions) {
  // The file is written because a missing file is reported instead of read; its bytes do not
  // matter to the fake reader.
  test::WriteBytes(tmp_.File("Logo1.bmp"), "BM");
  SetImageReader(&FakePicture200x100);
  TTabularDialog d;
  d.LogoFile = "Logo1.bmp";
  d.LogoX1 = 10;
  d.LogoY1 = 5;
  PreviewAtTenPerMm(d);
  // Given only the top-left corner, the box is expected at 30 x 15 mm, the picture's 2:1. The
  // bottom is stored back in the dialog, while LogoX2 stays 0.
  DrawTabularLogo(0, 0);
  EXPECT_EQ(d.LogoY2, 20);  // written back into the dialog
  EXPECT_EQ(d.LogoX2, 0);
  const auto ops = Page(0).OfKind("Bitmap");
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0]->Rect, (TRect{TabularDevX(10), TabularDevY(5), TabularDevX(40), TabularDevY(20)}));
}

TEST_F(TabularPrint, CentredLogoKeepsItsShapeInsideAWiderBox) {
  // The 2:1 picture in a 100 x 20 mm box is drawn 40 x 20. LogoCentreX shifts it right by half the
  // 60 mm left over, to 30 to 70 mm.
  test::WriteBytes(tmp_.File("Logo1.bmp"), "BM");
  SetImageReader(&FakePicture200x100);
  TTabularDialog d;
  d.LogoFile = "Logo1.bmp";
  d.LogoX1 = 0;
  d.LogoX2 = 100;
  d.LogoY1 = 0;
  d.LogoY2 = 20;
  d.LogoCentreX = true;
  PreviewAtTenPerMm(d);
  DrawTabularLogo(0, 0);
  const auto ops = Page(0).OfKind("Bitmap");
  ASSERT_EQ(ops.size(), 1u);
  // 40 x 20 mm, moved right by half of the 60 mm left over.
  EXPECT_EQ(ops[0]->Rect, (TRect{TabularDevX(30), TabularDevY(0), TabularDevX(70), TabularDevY(20)}));
}

TEST_F(TabularPrint, MissingOrEmptyLogoIsReportedAndNotDrawn) {
  // A missing file and a file giving an empty picture each produce one "not found" message naming
  // the file, and no bitmap is drawn.
  TTabularDialog d;
  d.LogoFile = "Manca.bmp";
  PreviewAtTenPerMm(d);
  DrawTabularLogo(0, 0);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("File immagine \"Manca.bmp\" non trovato"), std::string::npos);

  ui::Scripted().Clear();
  test::WriteBytes(tmp_.File("Vuoto.bmp"), "BM");
  SetImageReader(&FakeEmptyPicture);
  d.LogoFile = "Vuoto.bmp";
  DrawTabularLogo(0, 0);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("non trovato"), std::string::npos);
  EXPECT_TRUE(Page(0).OfKind("Bitmap").empty());
}

// ---- Print table

TEST_F(TabularPrint, TotalsRowSumsNumbersWithThousandsPointsAndCountsWordsAsZero) {
  // "1.234,50" is read with its thousands point and decimal comma, and "abc" and the empty cell
  // count as zero, so the total is 1.234,5. The totals row takes grid row 5 with "#" in column 0,
  // and LastRow goes from 3 to 4. The print table, whose row 0 is the headings, carries it as row
  // 4.
  TTabularDialog d = FixtureDialog();
  PrepareTabularPrintTable(d);
  EXPECT_EQ(d.LastRow, 4);
  EXPECT_EQ(d.Grid.Cell(0, 5), "#");
  EXPECT_EQ(d.Grid.Cell(1, 5), "Totali");
  EXPECT_EQ(d.Grid.Cell(2, 5), "1.234,5");
  EXPECT_EQ(gAStGrf.PrintTable.Cell(2, 4), "1.234,5");
}

TEST_F(TabularPrint, TotalsRowNeedsTwoRowsAndIsNeverAddedTwice) {
  {
    TTabularDialog d = FixtureDialog();
    d.LastRow = 1;
    PrepareTabularPrintTable(d);
    EXPECT_EQ(d.LastRow, 1);
    EXPECT_NE(d.Grid.Cell(0, 2), "#");
  }
  TTabularDialog d = FixtureDialog();
  d.Grid.SetRowCount(6);
  d.Grid.SetRowTexts(5, {"4", "Anta", "10"});
  d.LastRow = 4;
  PrepareTabularPrintTable(d);
  EXPECT_EQ(d.LastRow, 5);
  EXPECT_EQ(d.Grid.Cell(0, 6), "#");
  EXPECT_EQ(d.Grid.Cell(2, 6), "1.244,5");  // rows 1 to 4
  PrepareTabularPrintTable(d);
  EXPECT_EQ(d.LastRow, 5);
  EXPECT_EQ(d.Grid.RowCount(), 7);
  EXPECT_EQ(d.Grid.Cell(2, 6), "1.244,5");
  // Without totals the earlier totals row goes.
  d.PrintTotals = false;
  PrepareTabularPrintTable(d);
  EXPECT_EQ(d.LastRow, 4);
  EXPECT_EQ(d.Grid.Cell(2, 6), "");
}

TEST_F(TabularPrint, PrintTableCarriesStyleTagsAndAlignmentOfTheGridColumn) {
  TTabularDialog d = FixtureDialog();
  d.PrintTotals = false;
  // Column 2 shown first: its choices follow it.
  for (int r = 0; r < d.Grid.RowCount(); ++r) {
    const std::string c0 = d.Grid.Cell(0, r), c2 = d.Grid.Cell(2, r);
    d.Grid.SetCell(0, r, c2);
    d.Grid.SetCell(2, r, c0);
  }
  d.Selection = "NSS";  // grid column 0 (now displayed last) is left out
  d.BoldFlags = "NNS";
  d.RedFlags = "NNS";
  d.BlueFlags = "NSS";
  PrepareTabularPrintTable(d);
  ASSERT_EQ(gAStGrf.PrintedCols, (std::vector<int>{0, 1}));
  EXPECT_EQ(gAStGrf.PrintTable.Cell(0, 0), "<ColRed><Bold>Importo");
  EXPECT_EQ(gAStGrf.PrintTable.Cell(1, 1), "<ColBlue>Pannello");
  EXPECT_EQ(gAStGrf.Align, (std::vector<int>{1, 0}));
  d.AlignSwitch = true;
  d.RightCols.set(1);
  d.CentredCols.set(2);
  PrepareTabularPrintTable(d);
  EXPECT_EQ(gAStGrf.Align, (std::vector<int>{2, 1}));
}

// ---- Column edges

TEST_F(TabularPrint, ColumnsSpacedAsInTheDialogGrid) {
  // With SpaceAsTable the grid widths 50, 100 and 150 set the proportions, taken as 165, 330 and
  // 495. The edges start 1 mm in and end 0.3 mm short of the 195 mm usable width, and the 193.7 mm
  // between are split in those proportions.
  TTabularDialog d = FixtureDialog();
  d.PrintTotals = false;
  d.SpaceAsTable = true;
  d.Grid.SetColWidth(0, 50);
  d.Grid.SetColWidth(1, 100);
  d.Grid.SetColWidth(2, 150);
  PrepareTabularPrintTable(d);
  PreviewAtTenPerMm(d);
  LayoutTabularColumns();
  const auto& D = gAStGrf.ColumnEdges;
  ASSERT_EQ(D.size(), 4u);
  const double A = 195 - 1.3, W = 165 + 330 + 495;  // Round(51 / 303 * 1000) ...
  EXPECT_DOUBLE_EQ(D[0], 1);
  EXPECT_NEAR(D[1] - D[0], 165 * A / W, 1e-9);
  EXPECT_NEAR(D[2] - D[1], 330 * A / W, 1e-9);
  EXPECT_DOUBLE_EQ(D[3], 195 - 0.3);
}

TEST_F(TabularPrint, DatesCountAsNumbersForMeanColumns) {
  // The note column's 200-character texts are far wider than the page, yet the date column keeps
  // the width of its widest date. That is 10 characters at 0.6 * 40 = 24 units each, 240 units,
  // plus 3 of gap. LastRow 3 counts the three date rows.
  TTabularDialog d;
  d.Grid = GridData(2, 5);
  d.Grid.SetRowTexts(0, {"0", "1"});
  d.Grid.SetRowTexts(1, {"Data", "Note"});
  const std::string longText(200, 'x');
  d.Grid.SetRowTexts(2, {"02/01/2024", longText});
  d.Grid.SetRowTexts(3, {"15/12/2023", longText});
  d.Grid.SetRowTexts(4, {"01/03/2024", longText});
  d.LastRow = 3;
  d.Selection = "SS";
  d.MeanColumns = true;
  d.LeftCols.set(1);
  d.TableFont.Size = 40;
  PrepareTabularPrintTable(d);
  PreviewAtTenPerMm(d);
  LayoutTabularColumns();
  // The text column is far too wide: the date column keeps its own widest text.
  const double dateWidth = 10 * 40 * 60 / 100 + 3;
  EXPECT_NEAR(gAStGrf.ColumnEdges[1], 1 + TabularPxToMm(dateWidth), 1e-9);
}

// ---- Passes

TEST_F(TabularPrint, PreviewOfTwoPagesCountsItsPagesAndPaperDoesNot) {
  // 120 rows do not fit one page. The preview titles each page "page/pages", while the printer
  // pass title carries only the page number.
  TTabularDialog d = FixtureDialog();
  d.PrintTotals = false;
  const int rows = 120;
  d.Grid.SetRowCount(rows + 2);
  for (int r = 1; r <= rows; ++r) d.Grid.SetRowTexts(r + 1, {std::to_string(r), "Pezzo " + std::to_string(r), "1"});
  d.LastRow = rows;
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Preview, pages_));
  ASSERT_EQ(pages_.PageCount(), 2);
  EXPECT_TRUE(Has(Texts(Page(0)), "E l e n c o    Pag. 1/2"));
  EXPECT_TRUE(Has(Texts(Page(1)), "E l e n c o    Pag. 2/2"));
  // Rows go on after the break, under the title and headings drawn again.
  EXPECT_TRUE(Has(Texts(Page(1)), "Descrizione"));
  EXPECT_TRUE(Has(Texts(Page(1)), "Pezzo 120"));

  d.Copies = 1;
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Print, pages_));
  const RecordingPrinter& printer = RecordingTargets().printer;
  ASSERT_GE(printer.pages.size(), 1u);
  EXPECT_TRUE(Has(Texts(*printer.pages[0]), "E l e n c o    Pag. 1"));
}

TEST_F(TabularPrint, EveryCopyIsAPrinterJobOfItsOwn) {
  // Each copy is a document of its own, opened, set to landscape and closed; 0 copies count as
  // one.
  TTabularDialog d = FixtureDialog();
  d.Copies = 2;
  d.Orientation = 1;
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Print, pages_));
  const auto& ev = RecordingTargets().printer.events;
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "BeginDoc:Elenco"), 2);
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "EndDoc"), 2);
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "Landscape:1"), 2);
  d.Copies = 0;  // counts as one
  RecordingTargets().printer.events.clear();
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Print, pages_));
  const auto& again = RecordingTargets().printer.events;
  EXPECT_EQ(std::count(again.begin(), again.end(), "EndDoc"), 1);
}

TEST_F(TabularPrint, ARefusedPrinterJobStopsTheCopies) {
  // When the printer refuses to begin a document the run returns false with a single message, and
  // no further copy is tried.
  TTabularDialog d = FixtureDialog();
  d.Copies = 3;
  RecordingTargets().printer.failBegin = true;
  EXPECT_FALSE(RunTabularPrint(d, TTabularAction::Print, pages_));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Durante la stampa 3"), std::string::npos);
}

TEST_F(TabularPrint, SecondPreviewKeepsOneTotalsRow) {
  // A second run on the same dialog keeps a single totals row: one "Totali", one sum, and LastRow
  // still 4.
  TTabularDialog d = FixtureDialog();
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Preview, pages_));
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Preview, pages_));
  const auto texts = Texts(Page(0));
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Totali"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "1.234,5"), 1);
  EXPECT_EQ(d.LastRow, 4);
}

TEST_F(TabularPrint, BlockOfThreeRowsIsFramedFromTheCurrentLineOverFiveAndAHalfPitches) {
  // The first rectangle is the sheet outline. The block border starts at y 0 and is 5.5 pitches
  // tall, a pitch being the row height times the line spacing.
  TTabularDialog d = FixtureDialog();
  d.PrintTotals = false;
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Preview, pages_));
  const auto boxes = Page(0).OfKind("Rectangle");
  ASSERT_EQ(boxes.size(), 2u);  // the sheet outline and the block's border
  const double pitch = gAStGrf.RowHeight * gAStGrf.LineSpacing;
  EXPECT_EQ(boxes[1]->Rect.Top, TabularDevY(0));
  EXPECT_EQ(boxes[1]->Rect.Bottom, TabularDevY(5.5 * pitch));
  EXPECT_EQ(boxes[1]->Rect.Left, TabularDevX(1));
  EXPECT_EQ(boxes[1]->Rect.Right, TabularDevX(gAStGrf.UsableWidth));
}

// A cell far too long for its column, as a plan's pieces in the summary, and
// a final note far too long for the page: every word is printed, on as many
// lines as it takes, each line within its box, and the next row comes below.
TEST_F(TabularPrint, TextTooLongForItsBoxGoesOnOverMoreLinesAndTheRowGrows) {
  // The pieces fill the description cell and, in parentheses, the final notes. Each drawn text
  // must fit its rectangle, measured with a canvas set to the same font. Every piece must appear
  // twice among the words, and the "Fianco" row must start below the cell's last line.
  TTabularDialog d = FixtureDialog();
  d.PrintTotals = false;
  d.PrintNotes = true;
  std::string pieces;
  for (int i = 1; i <= 60; ++i) pieces += std::to_string(i) + "=930x47 + ";
  d.Grid.SetCell(1, 2, pieces);
  d.NotesLines = {"(" + pieces + ")"};
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Preview, pages_));
  ASSERT_EQ(pages_.PageCount(), 1);
  std::vector<std::string> words;
  int lastPieceLine = 0, nextRow = 0;
  // Cell text in the description column starts half a millimetre right of its edge, which tells
  // the cell's lines from the notes.
  const int descriptionLeft = TabularDevX(gAStGrf.ColumnEdges[1] + 0.5);
  for (const Op* op : Page(0).OfKind("TextRect")) {
    RecordingCanvas metrics;
    metrics.Font = op->Font;
    EXPECT_LE(metrics.TextWidth(op->Text), op->Rect.Width()) << op->Text;
    if (op->Text.find("=930x47") != std::string::npos && op->Rect.Left == descriptionLeft)
      lastPieceLine = std::max(lastPieceLine, op->Rect.Top);
    if (op->Text == "Fianco") nextRow = op->Rect.Top;
    // Splits on blanks; a word is kept only when it has characters, so consecutive blanks add no
    // empty words.
    for (std::size_t at = 0; at < op->Text.size();) {
      const std::size_t blank = std::min(op->Text.find(' ', at), op->Text.size());
      if (blank > at) words.push_back(op->Text.substr(at, blank - at));
      at = blank + 1;
    }
  }
  for (int i = 1; i <= 60; ++i) {
    const std::string piece = std::to_string(i) + "=930x47";
    EXPECT_EQ(std::count(words.begin(), words.end(), piece) + std::count(words.begin(), words.end(), "(" + piece),
              2)
        << piece;
  }
  EXPECT_GT(nextRow, lastPieceLine);
}

TEST_F(TabularPrint, LongCellsEndInDotsWhenCut) {
  // With Cut on and MaxChars 12, a longer cell ends in "..." and is at most 12 + 3 = 15
  // characters.
  TTabularDialog d = FixtureDialog();
  d.PrintTotals = false;
  d.Cut = true;
  d.MaxChars = 12;
  d.Grid.SetCell(1, 2, "Pannello truciolare nobilitato bianco");
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Preview, pages_));
  bool found = false;
  for (const auto& t : Texts(Page(0)))
    if (t.rfind("Pannello", 0) == 0) {
      found = true;
      EXPECT_EQ(t.substr(t.size() - 3), "...");
      EXPECT_LE(t.size(), 15u);
    }
  EXPECT_TRUE(found);
}

TEST_F(TabularPrint, TitleIsSpacedUpToOneHundredTwentyCharacters) {
  // Each character is followed by a blank, so 60 characters give 120. At 61 the result would
  // exceed 120, and the title is returned as it is.
  EXPECT_EQ(SpacedTabularTitle("Elenco"), "E l e n c o ");
  const std::string sixty(60, 'A'), sixtyOne(61, 'A');
  EXPECT_EQ(SpacedTabularTitle(sixty).size(), 120u);
  EXPECT_EQ(SpacedTabularTitle(sixtyOne), sixtyOne);
}

TEST_F(TabularPrint, SelectionWithoutYesPrintsHeadingAndNotesOnly) {
  // An all-"N" selection prints no table, not even its headings, while heading and notes still
  // print.
  TTabularDialog d = FixtureDialog();
  d.Selection = "NNN";
  d.PrintHeading = true;
  d.HeadingLines = {"Ditta Rossi"};
  d.PrintNotes = true;
  d.NotesLines = {"Grazie"};
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Preview, pages_));
  const auto texts = Texts(Page(0));
  EXPECT_TRUE(Has(texts, "Ditta Rossi"));
  EXPECT_TRUE(Has(texts, "Grazie"));
  EXPECT_FALSE(Has(texts, "Descrizione"));
}

TEST_F(TabularPrint, HeadingRepeatedOnEveryPage) {
  // 150 rows run past the first page; with HeadingEveryPage the heading lines appear on each page.
  TTabularDialog d = FixtureDialog();
  d.PrintTotals = false;
  d.PrintHeading = true;
  d.HeadingEveryPage = true;
  d.HeadingLines = {"Ditta Rossi"};
  d.Grid.SetRowCount(152);
  for (int r = 1; r <= 150; ++r) d.Grid.SetRowTexts(r + 1, {std::to_string(r), "Pezzo", "1"});
  d.LastRow = 150;
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Preview, pages_));
  ASSERT_GE(pages_.PageCount(), 2);
  for (int p = 0; p < pages_.PageCount(); ++p) EXPECT_TRUE(Has(Texts(Page(p)), "Ditta Rossi")) << p;
}

TEST_F(TabularPrint, LongFinalNotesGoOnOverPagesEachPartFramed) {
  // 150 note lines run over at least three pages. Each line appears once, each page has a border
  // besides the sheet outline, NotesData ends up on the last page, and no error is shown.
  TTabularDialog d = FixtureDialog();
  d.PrintNotes = true;
  d.NotesBorder = true;
  for (int i = 1; i <= 150; ++i) d.NotesLines.push_back("Nota " + std::to_string(i));
  d.NotesData = {"Ultima"};
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Preview, pages_));
  ASSERT_GE(pages_.PageCount(), 3);
  std::vector<std::string> all;
  for (int p = 0; p < pages_.PageCount(); ++p) {
    const auto t = Texts(Page(p));
    all.insert(all.end(), t.begin(), t.end());
    EXPECT_GE(Page(p).OfKind("Rectangle").size(), 2u) << p;  // the sheet and the notes' border
  }
  for (int i = 1; i <= 150; ++i) EXPECT_EQ(std::count(all.begin(), all.end(), "Nota " + std::to_string(i)), 1) << i;
  EXPECT_TRUE(Has(Texts(Page(pages_.PageCount() - 1)), "Ultima"));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TabularPrint, HeadingThatLeavesNoRoomForARowEndsThePassWithAnError) {
  // Sixty 12-point heading lines repeated on every page fill a screen-resolution printer page, so
  // no row ever fits. The pass must fail with one message and abort after a few events rather than
  // add pages endlessly. HasLastError is cleared because the same message shown again at once
  // would be held back.
  TTabularDialog d = FixtureDialog();
  d.PrintHeading = true;
  d.HeadingEveryPage = true;
  d.HeadingLines.assign(60, "Intestazione");
  d.HeadingFont.Size = 12;
  d.Copies = 1;
  // A printer page of screen resolution, where a line of 12 points is about 6 mm.
  RecordingTargets().printer.portraitWidth = 794;
  RecordingTargets().printer.portraitHeight = 1123;
  EXPECT_FALSE(RunTabularPrint(d, TTabularAction::Print, pages_));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Durante la stampa 3"), std::string::npos);
  const auto& ev = RecordingTargets().printer.events;
  EXPECT_EQ(ev.back(), "Abort");
  EXPECT_LT(ev.size(), 10u);  // a page or two, not pages for ever

  ui::Scripted().Clear();
  gMessages.HasLastError = false;  // the same error again at once would be held back
  EXPECT_FALSE(RunTabularPrint(d, TTabularAction::Preview, pages_));
  ASSERT_EQ(Errors().size(), 1u);
}

TEST_F(TabularPrint, TableEndingAtTheFootOfAPageAddsNoEmptyPage) {
  // Scans for a row count whose table, ending 2.5 pitches below its last row, fits the usable
  // height with less than the block spacing to spare. Such a table must not add an empty page, and
  // the test is skipped when no count qualifies.
  TTabularDialog d = FixtureDialog();
  d.PrintTotals = false;
  // Find a row count whose block ends within the block spacing of the page's foot.
  for (int rows = 20; rows < 120; ++rows) {
    d.Grid.SetRowCount(rows + 2);
    for (int r = 1; r <= rows; ++r) d.Grid.SetRowTexts(r + 1, {std::to_string(r), "Pezzo", "1"});
    d.LastRow = rows;
    ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Preview, pages_));
    const double pitch = gAStGrf.RowHeight * gAStGrf.LineSpacing;
    const double end = (rows + 2.5) * pitch;
    if (end <= gAStGrf.UsableHeight && end + gAStGrf.BlockSpacing > gAStGrf.UsableHeight) {
      EXPECT_EQ(pages_.PageCount(), 1) << rows;
      return;
    }
  }
  GTEST_SKIP() << "no row count ends at the foot of the page with these metrics";
}

// ---- PDF

class FailingSaveTargets : public RecordingDrawTargets {
 public:
  // Hands out PDF documents whose save fails.
  std::unique_ptr<PdfDocument> NewPdfDocument(double unitsPerPoint) override {
    auto doc = std::make_unique<RecordingPdfDocument>(unitsPerPoint);
    doc->saveResult = false;
    return doc;
  }
};

// ChooseName returns gChosenName, an empty name standing for a cancelled choice, and CountOffer
// counts how often the written PDF is offered.
int gOffers = 0;
std::string gChosenName;
std::string ChooseName(const std::string&) { return gChosenName; }
void CountOffer(const std::string&) { ++gOffers; }

TEST_F(TabularPrint, PdfThatCannotBeSavedIsReportedAndNotOffered) {
  FailingSaveTargets targets;
  // The failing targets are removed before the assertions, so an early-returning ASSERT cannot
  // leave them in place.
  SetDrawTargets(&targets);
  gOffers = 0;
  gChosenName = tmp_.File("Tabella.pdf");
  TTabularDialog d = FixtureDialog();
  EXPECT_FALSE(PrintTabularToPdf(d, pages_, &ChooseName, &CountOffer));
  SetDrawTargets(nullptr);
  EXPECT_EQ(gOffers, 0);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Tabella.pdf"), std::string::npos);
}

TEST_F(TabularPrint, PdfIsWrittenToTheChosenNameAndOffered) {
  // On success the name is recorded as the last PDF and offered once; a cancelled choice returns
  // false and offers nothing.
  gOffers = 0;
  gChosenName = tmp_.File("Tabella.pdf");
  TTabularDialog d = FixtureDialog();
  EXPECT_TRUE(PrintTabularToPdf(d, pages_, &ChooseName, &CountOffer));
  EXPECT_EQ(gPrintingServices.LastPdfFile, gChosenName);
  EXPECT_EQ(gOffers, 1);
  gChosenName.clear();  // cancelled: nothing is written or offered
  EXPECT_FALSE(PrintTabularToPdf(d, pages_, &ChooseName, &CountOffer));
  EXPECT_EQ(gOffers, 1);
}

// ---- Settings files

std::string Golden() { return test::ReadBytes(test::DataDir() + "/printing/Ds_03.Dst"); }

// The row-0 order "0", "2", "1" matches the ColumnOrder the golden file is expected to load.
TTabularDialog GoldenGridDialog() {
  TTabularDialog d;
  d.Grid = GridData(3, 2);
  d.Grid.SetRowTexts(0, {"0", "2", "1"});
  return d;
}

TEST_F(TabularPrint, SettingsFileNameOfAPrintKind) {
  // Kind n gives "Ds_" and two digits, and kind 0 gives "Default". Paths go to the data folder
  // with ".Dst", and an empty name gives the default file.
  EXPECT_EQ(TabularSettingsName(3), "Ds_03");
  EXPECT_EQ(TabularSettingsName(12), "Ds_12");
  EXPECT_EQ(TabularSettingsName(0), "Default");
  EXPECT_EQ(TabularSettingsPath(""), tmp_.File("Default.Dst"));
  EXPECT_EQ(TabularSettingsPath("Ds_03"), tmp_.File("Ds_03.Dst"));
}

TEST_F(TabularPrint, SettingsFileReadAndWrittenBackByteForByte) {
  // Values load into both the global state and the dialog, and saving the dialog must reproduce
  // the golden bytes exactly; "\xE0" and "\xEC" are single bytes as the file holds them.
  const std::string golden = Golden();
  ASSERT_FALSE(golden.empty());
  test::WriteBytes(tmp_.File("Ds_03.Dst"), golden);
  TTabularDialog d = GoldenGridDialog();
  LoadTabularPrintSettings(tmp_.File("Ds_03.Dst"), d);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(gAStGrf.LeftMargin, 10);
  EXPECT_EQ(gAStGrf.Copies, 2);
  EXPECT_EQ(gAStGrf.Orientation, 1);
  EXPECT_DOUBLE_EQ(gAStGrf.LineSpacing, 1.5);
  EXPECT_EQ(d.Copies, 2);
  EXPECT_EQ(d.HeadingFont, (TTabularFont{"Times New Roman", 1, 12, 255}));
  EXPECT_EQ(d.NotesFont.Colour, 0xFF0000);
  EXPECT_TRUE(d.PrintHeading && d.HeadingBorder && d.PrintGridLines && d.Cut && d.KeepColumnOrder);
  EXPECT_FALSE(d.HeadingEveryPage || d.MeanColumns || d.TruncateData);
  EXPECT_EQ(d.PreviewZoom, 3);
  EXPECT_EQ(d.MaxChars, 40);
  EXPECT_EQ(d.ColumnOrder, "0|2|1|");
  EXPECT_EQ(d.TotalsLabel, "Totale generale");
  EXPECT_EQ(d.Selection, "SNS");
  EXPECT_EQ(d.Title, "Elenco pezzi");  // the kept title, "Salva" of the title being set
  EXPECT_TRUE(d.SpaceAsTable);         // empty line 59
  EXPECT_EQ(d.LogoX1, 10);
  EXPECT_EQ(d.LogoFile, "Logo1.bmp");
  EXPECT_EQ(d.HeadingLines, (std::vector<std::string>{"Falegnameria Rossi", "Via Roma 1 - Citt\xE0"}));
  EXPECT_EQ(d.NotesLines, (std::vector<std::string>{"Consegna entro venerd\xEC"}));
  EXPECT_EQ(d.HeadingData, (std::vector<std::string>{"Cliente: Bianchi"}));
  EXPECT_TRUE(d.NotesData.empty());

  ASSERT_TRUE(SaveTabularPrintSettings(tmp_.File("Copia.Dst"), d));
  EXPECT_EQ(test::ReadBytes(tmp_.File("Copia.Dst")), golden);
}

TEST_F(TabularPrint, UnsavedHeadingAndNotesKeepTheMemos) {
  // With the heading and notes save switches off, the dialog's own lines stay, while HeadingData
  // is still read.
  std::string golden = Golden();
  // "Salva Intestazione" and "Salva Note finali" off (lines 35 and 36).
  auto lines = *ReadTextLines(test::DataDir() + "/printing/Ds_03.Dst");
  lines[34] = "";
  lines[35] = "";
  WriteTextLines(tmp_.File("Ds_03.Dst"), lines);
  TTabularDialog d = GoldenGridDialog();
  d.HeadingLines = {"mia"};
  d.NotesLines = {"mie note"};
  LoadTabularPrintSettings(tmp_.File("Ds_03.Dst"), d);
  EXPECT_EQ(d.HeadingLines, (std::vector<std::string>{"mia"}));
  EXPECT_EQ(d.NotesLines, (std::vector<std::string>{"mie note"}));
  EXPECT_EQ(d.HeadingData, (std::vector<std::string>{"Cliente: Bianchi"}));
}

TEST_F(TabularPrint, ShortSettingsFileKeepsTheDialogValuesOfTheLinesItLacks) {
  // Only the first 30 lines are read; every value from a later line keeps what the dialog held,
  // and a short file is no error.
  auto lines = *ReadTextLines(test::DataDir() + "/printing/Ds_03.Dst");
  lines.resize(30);
  WriteTextLines(tmp_.File("Ds_03.Dst"), lines);
  TTabularDialog d = GoldenGridDialog();
  d.MaxChars = 55;
  d.KeptTitle = "";
  d.Title = "Mio titolo";
  d.HeadingLines = {"tenuta"};
  d.LogoFile = "Mio.bmp";
  d.TotalsLabel = "Somma";
  LoadTabularPrintSettings(tmp_.File("Ds_03.Dst"), d);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(gAStGrf.Copies, 2);  // line 6
  EXPECT_TRUE(d.PrintGridLines);  // line 29
  EXPECT_EQ(d.MaxChars, 55);
  EXPECT_EQ(d.Title, "Mio titolo");
  EXPECT_EQ(d.HeadingLines, (std::vector<std::string>{"tenuta"}));
  EXPECT_EQ(d.LogoFile, "Mio.bmp");
  EXPECT_EQ(d.TotalsLabel, "Somma");
}

TEST_F(TabularPrint, RepeatedValueOfZeroTakesTheFirstOne) {
  auto lines = *ReadTextLines(test::DataDir() + "/printing/Ds_03.Dst");
  struct Case {
    std::string line45;
    int copies;
  } cases[] = {{"0", 3}, {"2", 2}, {"", 3}};
  for (const auto& c : cases) {
    lines[5] = "3";
    lines[44] = c.line45;
    lines[51] = "0";  // orientation again: 0 keeps line 11
    WriteTextLines(tmp_.File("Ds_03.Dst"), lines);
    TTabularDialog d = GoldenGridDialog();
    LoadTabularPrintSettings(tmp_.File("Ds_03.Dst"), d);
    EXPECT_EQ(d.Copies, c.copies) << c.line45;
    EXPECT_EQ(d.Orientation, 1);
  }
}

TEST_F(TabularPrint, BadNumbersAreReportedOnceWithTheFileName) {
  // Two bad numbers give a single message naming the file.
  auto lines = *ReadTextLines(test::DataDir() + "/printing/Ds_03.Dst");
  lines[1] = "dieci";
  lines[31] = "tanti";
  WriteTextLines(tmp_.File("Ds_03.Dst"), lines);
  TTabularDialog d = GoldenGridDialog();
  LoadTabularPrintSettings(tmp_.File("Ds_03.Dst"), d);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Dati numerici errati"), std::string::npos);
  EXPECT_NE(Errors()[0].find("Ds_03.Dst"), std::string::npos);
  EXPECT_EQ(gAStGrf.LeftMargin, 0);
}

TEST_F(TabularPrint, BlankMemoBlockReadsEmpty) {
  auto lines = *ReadTextLines(test::DataDir() + "/printing/Ds_03.Dst");
  // The heading block becomes three blank lines.
  lines[193] = "";
  lines[194] = " ";
  lines.insert(lines.begin() + 195, "");
  WriteTextLines(tmp_.File("Ds_03.Dst"), lines);
  TTabularDialog d = GoldenGridDialog();
  d.HeadingLines = {"prima"};
  LoadTabularPrintSettings(tmp_.File("Ds_03.Dst"), d);
  EXPECT_TRUE(d.HeadingLines.empty());
  EXPECT_EQ(d.NotesLines, (std::vector<std::string>{"Consegna entro venerd\xEC"}));
}

TEST_F(TabularPrint, MissingSettingsFileShowsTheCurrentParameters) {
  // Without a file the dialog shows the current global parameters, the line spacing with a decimal
  // comma, "1,50".
  gAStGrf.Copies = 4;
  TTabularDialog d;
  LoadTabularPrintSettings(tmp_.File("Ds_07.Dst"), d);
  EXPECT_EQ(d.Copies, 4);
  EXPECT_EQ(d.LineSpacingText, "1,50");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TabularPrint, SettingsThatCannotBeWrittenAreReportedAndTheOldFileStays) {
  // Saving under a path whose folder is a file fails with a message, and so does a blank
  // configuration name. The existing settings file keeps its bytes.
  test::WriteBytes(tmp_.File("Ds_03.Dst"), Golden());
  test::WriteBytes(tmp_.File("file"), "x");
  TTabularDialog d = GoldenGridDialog();
  EXPECT_FALSE(SaveTabularPrintSettings(tmp_.File("file/Ds_03.Dst"), d));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Salvataggio"), std::string::npos);
  EXPECT_FALSE(SaveTabularPrintConfig("  ", d));
  EXPECT_EQ(test::ReadBytes(tmp_.File("Ds_03.Dst")), Golden());
}

TEST_F(TabularPrint, SpaceAsTableIsInvertedOnlyInTheSettingsFile) {
  TTabularDialog d = GoldenGridDialog();
  d.SpaceAsTable = true;
  const auto settings = TabularPrintSettingsLines(d);
  const auto config = TabularPrintConfigLines(d);
  ASSERT_EQ(settings.size(), 193u + 4u);
  ASSERT_EQ(config.size(), 183u + 4u);
  EXPECT_EQ(settings[58], "");
  EXPECT_EQ(config[48], "1");
  EXPECT_EQ(settings[192], kTabularMemoMarker);
  EXPECT_EQ(config[182], kTabularMemoMarker);
}

TEST_F(TabularPrint, ConfigurationRoundTripAndItsEmptyLists) {
  // Save, load into another dialog and save again must give the same bytes. Then an empty
  // selection line loads as "S" for every column and empty totals flags as none. The "#" row is
  // still added, but no column is summed.
  TTabularDialog d = FixtureDialog();
  d.Title = "Configurato";
  d.NextPrint = 0;
  d.Copies = 3;
  d.LineSpacingText = "2";
  d.SpaceAsTable = true;
  d.SaveHeading = true;
  d.HeadingLines = {"Riga 1", "Riga 2"};
  d.LogoX2 = 40;
  ASSERT_TRUE(SaveTabularPrintConfig(tmp_.File("Mia.~16"), d));
  TTabularDialog e = FixtureDialog();
  LoadTabularPrintConfig(tmp_.File("Mia.~16"), e);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(e.Title, "Configurato");
  EXPECT_EQ(e.NextPrint, 0);
  EXPECT_EQ(e.Copies, 3);
  EXPECT_EQ(e.LineSpacingText, "2");
  EXPECT_TRUE(e.SpaceAsTable);
  EXPECT_EQ(e.HeadingLines, d.HeadingLines);
  EXPECT_EQ(e.LogoX2, 40);
  EXPECT_EQ(e.TotalsFlags, "NNS");
  ASSERT_TRUE(SaveTabularPrintConfig(tmp_.File("Copia.~16"), e));
  EXPECT_EQ(test::ReadBytes(tmp_.File("Copia.~16")), test::ReadBytes(tmp_.File("Mia.~16")));

  // An empty selection (line 9) selects every column; empty totals (line 46) none.
  auto lines = *ReadTextLines(tmp_.File("Mia.~16"));
  lines[8] = "";
  lines[45] = "";
  WriteTextLines(tmp_.File("Vuota.~16"), lines);
  TTabularDialog f = FixtureDialog();
  f.Selection = "NNN";
  LoadTabularPrintConfig(tmp_.File("Vuota.~16"), f);
  EXPECT_EQ(f.Selection, "SSS");
  EXPECT_EQ(f.TotalsFlags, "");
  PrepareTabularPrintTable(f);
  EXPECT_EQ(f.Grid.Cell(0, 5), "#");
  EXPECT_EQ(f.Grid.Cell(2, 5), "");  // no column is summed
}

// Copies, margins and font sizes beyond any print are bad numbers of the
// file (named in the message) and keep the values held; copies typed beyond
// the largest print that many jobs at most.
TEST_F(TabularPrint, CountsAndSizesBeyondAnyPrintAreBoundedWhenReadAndWhenPrinted) {
  // Values no print can use are rejected. Copies read as 1, the left margin and table font size
  // keep their defaults, and one message names the file. A dialog asking for 2147483647 copies
  // prints kTabularMaxCopies documents.
  auto lines = *ReadTextLines(test::DataDir() + "/printing/Ds_03.Dst");
  lines[1] = "2147483647";   // left margin
  lines[5] = "1000000";      // copies
  lines[13] = "-2147483648"; // table font size
  lines[44] = "5000000";     // copies again
  WriteTextLines(tmp_.File("Ds_03.Dst"), lines);
  TTabularDialog d = GoldenGridDialog();
  LoadTabularPrintSettings(tmp_.File("Ds_03.Dst"), d);
  EXPECT_EQ(gAStGrf.Copies, 1);
  EXPECT_EQ(d.Copies, 1);
  EXPECT_EQ(gAStGrf.LeftMargin, TgAStGrfState{}.LeftMargin);
  EXPECT_EQ(d.TableFont.Size, TTabularFont{}.Size);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Dati numerici errati"), std::string::npos);
  EXPECT_NE(Errors()[0].find("Ds_03.Dst"), std::string::npos);

  TTabularDialog p = FixtureDialog();
  p.Copies = 2147483647;
  RecordingTargets().printer.events.clear();
  ASSERT_TRUE(RunTabularPrint(p, TTabularAction::Print, pages_));
  const auto& ev = RecordingTargets().printer.events;
  EXPECT_EQ(std::count_if(ev.begin(), ev.end(), [](const std::string& e) { return e.rfind("BeginDoc", 0) == 0; }),
            kTabularMaxCopies);
}

}  // namespace
}  // namespace talvem
