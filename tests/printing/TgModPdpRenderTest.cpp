/*
 * Tests printing, preview and PDF output of document templates on recording targets. It covers
 * pagination with a continuation line and a page count, translated renderer words, copy counts,
 * the choice of PDF twin templates and error reporting. It also covers placeholders, multi-column
 * detail, description splitting, automatic shrinking, empty prefixed values, barcode encoding and
 * drawing with the report of uncoded values, and clamping of far coordinates and huge sheets. The
 * DocRender fixture saves the fixture template as "Offerta" in a temp archive folder and sets a
 * client name. Tests change template_, call Save again, then call PrintDocTemplate and read drawn
 * text back from the printer pages or the preview canvas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "settings/TgDatSys.h"
#include "printing/DocFixture.h"
#include "printing/PrintingServices.h"
#include "printing/TgCode128.h"
#include "printing/TgModPdp.h"
#include "printing/TgModPdp_Render.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using Op = RecordingCanvas::Op;

// All text-drawing ops recorded on a canvas, in drawing order.
std::vector<const Op*> Texts(const RecordingCanvas& c) { return c.OfKind("TextRect"); }

// Returns the first text op whose whole text equals the string, or null; a partial match does not
// count.
const Op* FindText(const RecordingCanvas& c, const std::string& text) {
  for (const Op* op : Texts(c))
    if (op->Text == text) return op;
  return nullptr;
}

// The preview bitmap is a RecordingImage in these tests, so its canvas holds the preview's drawing
// ops; it exists only once a preview or a fixture has created it.
RecordingCanvas& PreviewCanvas() {
  return static_cast<RecordingImage&>(*gModPdpRender.DocPreviewBitmap).canvas;
}

std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

class DocRender : public ::testing::Test {
 protected:
  void SetUp() override {
    // Templates are saved to and looked up in the archive folder, so the folder must be set before
    // the first Save.
    gFolders.ArchiveFolder = tmp_.Path();
    template_ = test::QuoteTemplate();
    Save();
    gModPdpRender.DocHeaderValues.DocHdrClientName = "Rossi Srl";
  }
  // A test's changes to template_ reach PrintDocTemplate only after this writes the file again.
  void Save(const std::string& name = "Offerta") { test::SaveTemplateAs(template_, name); }

  test::TempFolder tmp_;
  TDocTemplate template_;
};

// With 25 rows, page 1 ends at A10 and A25 lands on the third printed page. Only pages followed by
// another carry the continuation line, the page count appears on the last page only, the header
// value repeats on every page, and the job is opened with BeginDoc under its title.
TEST_F(DocRender, TwentyFiveRowsGiveThreePrinterPagesWithSegueAndThePageCount) {
  test::SetQuoteRows(25);
  ASSERT_TRUE(PrintDocTemplate("Offerta", false, false, true));
  const RecordingPrinter& p = RecordingTargets().printer;
  ASSERT_EQ(p.pages.size(), 3u);
  EXPECT_NE(FindText(*p.pages[0], "* * * SEGUE * * *"), nullptr);
  EXPECT_NE(FindText(*p.pages[1], "* * * SEGUE * * *"), nullptr);
  EXPECT_EQ(FindText(*p.pages[2], "* * * SEGUE * * *"), nullptr);
  EXPECT_NE(FindText(*p.pages[0], "A10"), nullptr);
  EXPECT_EQ(FindText(*p.pages[0], "A11"), nullptr);
  EXPECT_NE(FindText(*p.pages[2], "A25"), nullptr);
  EXPECT_EQ(FindText(*p.pages[0], "Pagine 3"), nullptr);
  EXPECT_NE(FindText(*p.pages[2], "Pagine 3"), nullptr);
  for (const auto& page : p.pages) EXPECT_NE(FindText(*page, "Rossi Srl"), nullptr);
  EXPECT_EQ(FindText(*p.pages[2], "Totale"), nullptr);  // the caller's totals line is not a row
  EXPECT_EQ(p.events.front(), "BeginDoc:Stampa Documento");
}

// With 20 rows the printer needs two pages, while the preview counts three. The preview caption,
// its page text and its continuation line all follow that count.
TEST_F(DocRender, TwentyRowsPrintTwoPagesWhilePreviewCountsThree) {
  test::SetQuoteRows(20);
  ASSERT_TRUE(PrintDocTemplate("Offerta", false, false, true));
  EXPECT_EQ(RecordingTargets().printer.pages.size(), 2u);
  test::SetQuoteRows(20);
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, true));
  EXPECT_EQ(gModPdpRender.DocPreviewPages, 3);
  EXPECT_EQ(GetPreviewPagesCaption(), "Anteprima di Stampa (Totale Pagine 3)");
  EXPECT_NE(FindText(PreviewCanvas(), "Pagine 3"), nullptr);
  EXPECT_NE(FindText(PreviewCanvas(), "* * * SEGUE * * *"), nullptr);
}

// The words the renderer writes itself follow the language of the user.
TEST_F(DocRender, AnEnglishPageThatContinuesSaysSoInEnglish) {
  // Copies the dictionary into the temp folder, writes a language file selecting 2, points the
  // data, system and other folders there and selects English.
  ASSERT_TRUE(fs::CopyFile(test::SourceDir() + "/share/Dizionario.dat", tmp_.File("Dizionario.dat")));
  test::WriteBytes(tmp_.File("Lingua.dat"), "2\r\n");
  auto& f = gFolders;
  f.DataFolder = f.SysFolder = f.AltriFolder = tmp_.Path();
  gInterp.LanguageIndex = kEnglish;
  test::SetQuoteRows(25);
  ASSERT_TRUE(PrintDocTemplate("Offerta", false, false, true));
  const RecordingPrinter& p = RecordingTargets().printer;
  ASSERT_EQ(p.pages.size(), 3u);
  EXPECT_NE(FindText(*p.pages[0], "* * * CONTINUED * * *"), nullptr);
  // No text on the first page keeps the Italian word.
  for (const Op* op : Texts(*p.pages[0])) EXPECT_EQ(op->Text.find("SEGUE"), std::string::npos);
}

// A one-page preview still prints its page count but leaves the caption empty.
TEST_F(DocRender, OnePageDocumentShowsOnePageAndNoCaption) {
  test::SetQuoteRows(4);
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, true));
  EXPECT_NE(FindText(PreviewCanvas(), "Pagine 1"), nullptr);
  EXPECT_EQ(GetPreviewPagesCaption(), "");
}

// A copy count of 0 is treated as 1 and written back. With 2 copies each copy is its own job, so
// the events total 1 + 2 = 3.
TEST_F(DocRender, ZeroCopiesPrintsOneAndBecomesOne) {
  test::SetQuoteRows(2);
  gGlinou.QuoteCopies = 0;
  ASSERT_TRUE(PrintDocTemplate("Offerta", false, false, true));
  EXPECT_EQ(gGlinou.QuoteCopies, 1);
  const auto& ev = RecordingTargets().printer.events;
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "BeginDoc:Stampa Documento"), 1);
  gGlinou.QuoteCopies = 2;
  ASSERT_TRUE(PrintDocTemplate("Offerta", false, false, true));
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "BeginDoc:Stampa Documento"), 3);
}

// A huge copy count is capped at kDocMaxCopies jobs.
TEST_F(DocRender, CopiesBeyondTheLargestPrintMakeThatManyJobs) {
  test::SetQuoteRows(1);
  gGlinou.QuoteCopies = 2147483647;
  ASSERT_TRUE(PrintDocTemplate("Offerta", false, false, true));
  const auto& ev = RecordingTargets().printer.events;
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "BeginDoc:Stampa Documento"), kDocMaxCopies);
}

// For PDF, the twin with the _pdf suffix is tried first in any letter case, then the one with the
// PDF suffix, then the base template. A twin whose sheet width is 0 is passed over.
TEST_F(DocRender, PdfUsesTheUnderscoreTwinThenThePdfTwinThenItself) {
  test::SetQuoteRows(2);
  gPrintingServices.LastPdfFile = tmp_.File("out.pdf");
  template_.TemplateNotes = "twin1";
  Save("offerta_pdf");  // any letter case
  template_.TemplateNotes = "twin2";
  Save("OffertaPDF");
  ASSERT_TRUE(PrintDocTemplate("Offerta", false, true, true));
  EXPECT_EQ(gModPdp.Template.TemplateNotes, "twin1");
  ASSERT_TRUE(fs::DeleteFile(DocTemplateFile("offerta_pdf")));
  ASSERT_TRUE(PrintDocTemplate("Offerta", false, true, true));
  EXPECT_EQ(gModPdp.Template.TemplateNotes, "twin2");
  template_.SheetWidth = 0;
  Save("OffertaPDF");
  ASSERT_TRUE(PrintDocTemplate("Offerta", false, true, true));
  EXPECT_EQ(gModPdp.Template.TemplateNotes, "base");
  // The printer and the preview never take a twin.
  template_.SheetWidth = 210;
  Save("OffertaPDF");
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, true));
  EXPECT_EQ(gModPdp.Template.TemplateNotes, "base");
}

// A blank name and a name without a file both return false. With the messages flag false nothing
// is shown; with it true, each failure shows one message.
TEST_F(DocRender, BlankNameAndUndefinedSheetAreReportedOnlyWithMessages) {
  EXPECT_FALSE(PrintDocTemplate(" ", true, false, false));
  EXPECT_FALSE(PrintDocTemplate("Manca", true, false, false));
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(PrintDocTemplate(" ", true, false, true));
  EXPECT_FALSE(PrintDocTemplate("Manca", true, false, true));
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_NE(Messages()[0].find("File parametri documento non definito"), std::string::npos);
  EXPECT_NE(Messages()[1].find("Parametri foglio non definiti (Manca)"), std::string::npos);
}

// [TS1] takes the client name, and [RigaInd2] takes CompanyHeaderLines[1] while [RigaInd9] stays
// as written. The constant at index 100 with a detail placeholder prints once per detail row, on
// that row's line.
TEST_F(DocRender, PlaceholdersInConstants) {
  template_.ConstantFields[0] = test::TextField(10, 40, 80);
  template_.ConstantTexts[0] = "Cliente: [TS1]";
  template_.ConstantFields[1] = test::TextField(10, 50, 80);
  template_.ConstantTexts[1] = "Materiale [DT3]";
  template_.ConstantFields[100] = test::TextField(160, 0, 40);
  template_.ConstantTexts[100] = "Mat [dt3]";
  template_.ConstantFields[2] = test::TextField(10, 60, 80);
  template_.ConstantTexts[2] = "Tel. [RigaInd2] [RigaInd9]";
  Save();
  gCompanyHeader.CompanyHeaderLines[1] = "0123 456";
  test::SetQuoteRows(2);
  const bool ok = PrintDocTemplate("Offerta", true, false, true);
  ASSERT_TRUE(ok);
  const RecordingCanvas& c = PreviewCanvas();
  EXPECT_NE(FindText(c, "Cliente: Rossi Srl"), nullptr);
  // Constant 1 combines a detail placeholder with a y outside the rows and is not printed at all.
  for (const Op* op : Texts(c)) EXPECT_EQ(op->Text.find("Materiale"), std::string::npos) << op->Text;
  const Op* m1 = FindText(c, "Mat M1");
  const Op* a1 = FindText(c, "A1");
  ASSERT_NE(m1, nullptr);
  ASSERT_NE(a1, nullptr);
  EXPECT_EQ(m1->Rect.Top, a1->Rect.Top);  // on the row's line
  EXPECT_NE(FindText(c, "Mat M2"), nullptr);
  EXPECT_NE(FindText(c, "Tel. 0123 456 [RigaInd9]"), nullptr);
}

// Placeholder names ignore case and values are trimmed. [TS21] becomes nothing, while [TS0] and an
// unclosed bracket stay as written. A detail placeholder with no current detail row blanks the
// whole text.
TEST_F(DocRender, PlaceholderRules) {
  gModPdpRender.DocHeaderValues.DocHdrCity = "  Bari ";
  EXPECT_EQ(ReplaceDocPlaceholders("a [TS3] b"), "a Bari b");
  EXPECT_EQ(ReplaceDocPlaceholders("[ts1]-[TS3]"), "Rossi Srl-Bari");
  EXPECT_EQ(ReplaceDocPlaceholders("x [TS21] y"), "x  y");  // totals are not placeholders
  EXPECT_EQ(ReplaceDocPlaceholders("[TS0] z"), "[TS0] z");
  EXPECT_EQ(ReplaceDocPlaceholders("n [DT2]"), "");  // no detail row
  EXPECT_EQ(ReplaceDocPlaceholders("[TS1"), "[TS1");
}

// Three 60 mm columns put rows 1 to 3 on one line at x 10, 70 and 130. Row 4 wraps to the next
// line, back in the first column, and the left offset stays 0.
TEST_F(DocRender, ThreeColumnsShareOneLine) {
  template_.MultiColumn = true;
  template_.ColumnCount = 3;
  template_.ColumnWidth = 60;
  Save();
  test::SetQuoteRows(4);
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, true));
  const RecordingCanvas& c = PreviewCanvas();
  const Op* r[4] = {FindText(c, "A1"), FindText(c, "A2"), FindText(c, "A3"), FindText(c, "A4")};
  for (const Op* op : r) ASSERT_NE(op, nullptr);
  EXPECT_EQ(r[0]->Rect.Top, r[1]->Rect.Top);
  EXPECT_EQ(r[0]->Rect.Top, r[2]->Rect.Top);
  EXPECT_GT(r[3]->Rect.Top, r[0]->Rect.Top);
  EXPECT_EQ(r[0]->Rect.Left, DocX(10 - 0));
  EXPECT_EQ(r[1]->Rect.Left, DocX(70));
  EXPECT_EQ(r[2]->Rect.Left, DocX(130));
  EXPECT_EQ(r[3]->Rect.Left, r[0]->Rect.Left);
  EXPECT_EQ(gModPdp.DocLeftOffset, 0);
}

TEST_F(DocRender, LongDescriptionSplitsAtTheLastBlankThatFits) {
  // Preview: about 4.48 pixels a millimetre, 6 pixels a character at 10
  // points on the recording canvas: 30 mm hold 22 characters.
  template_.DetailFields[1].Lung1 = 30;
  Save();
  // A grid of 4 columns and 3 rows: row 1 holds a description too long for 30 mm, and row 2 holds
  // a short one.
  GridData g(4, 3);
  g.SetCell(0, 1, "A1");
  g.SetCell(1, 1, "Lavorazione speciale del bordo curvo");
  g.SetCell(1, 2, "Breve");
  // The renderer receives a copy, so the later change to g does not reach it.
  SetDocumentDetailRows(GridData(g));
  g.SetCell(1, 3, "");
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, true));
  const GridData& d = gModPdpRender.DetailGrid;
  ASSERT_EQ(d.RowCount(), 3);  // row 2 ("Breve") was the last filled: left out as totals
  // The 24 characters up to "del" do not fit in 22, so the split falls at the blank after
  // character 20. The first part stays with the article code, and the rest moves to a new row with
  // an empty code.
  EXPECT_EQ(d.Cell(1, 1), "Lavorazione speciale");
  EXPECT_EQ(d.Cell(0, 1), "A1");
  EXPECT_EQ(d.Cell(1, 2), "del bordo curvo");
  EXPECT_EQ(d.Cell(0, 2), "");
}

// A field 1 mm long cannot hold the name at 10 points, so AutoShrink lowers the font to the
// 3-point floor; with AutoShrink off it stays at 10.
TEST_F(DocRender, TooWideTextShrinksButNotBelowThreePoints) {
  template_.DataFields[0] = test::TextField(10, 20, 1);
  Save();
  test::SetQuoteRows(1);
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, true));
  const Op* op = FindText(PreviewCanvas(), "Rossi Srl");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->Font.Size, 3);
  template_.AutoShrink = false;
  Save();
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, true));
  op = FindText(PreviewCanvas(), "Rossi Srl");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->Font.Size, 10);
}

// While its value is empty, a data field prints neither its prefix nor its name. Once the address
// is set, prefix, field name and value print as one text.
TEST_F(DocRender, EmptyValuePrintsNeitherNameNorPrefix) {
  template_.DataFields[1] = test::TextField(10, 30, 80);
  template_.DataFields[1].Alln1 = 101;
  template_.DataFields[1].Prefisso = "Via";
  Save();
  test::SetQuoteRows(1);
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, true));
  for (const Op* op : Texts(PreviewCanvas())) EXPECT_EQ(op->Text.find("Via"), std::string::npos);
  gModPdpRender.DocHeaderValues.DocHdrAddress = "Roma 1";
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, true));
  EXPECT_NE(FindText(PreviewCanvas(), "Via Indirizzo Cliente Roma 1"), nullptr);
}

TEST(DocBarcode, Gs1CheckValueOfAb1Is30) {
  // Code 128 set B values are the character code minus 32, so A, B and 1 give 33, 34 and 17. The
  // expected 30 is (104 + 102 + 2×33 + 3×34 + 4×17) mod 103 = 442 mod 103, with the start B and
  // FNC1 values counted ahead of the data.
  EXPECT_EQ(Code128Values("AB1"), (std::vector<int>{33, 34, 17}));
  EXPECT_EQ(Code128CheckValue(Code128Values("AB1")), 30);
}

// 7 or 12 digits get their check digit; 8 or 13 are taken with the right
// one only; no other value is an EAN.
TEST(DocBarcode, EanDigitsAndModules) {
  const std::pair<const char*, const char*> cases[] = {
      {"9638507", "96385074"},           {"96385074", "96385074"},
      {"96385075", ""},                  {"96385070", ""},
      {"400638133393", "4006381333931"}, {"4006381333931", "4006381333931"},
      {"4006381333932", ""},             {"036000291452", "0360002914522"},
      {"123456", ""},                    {"963850741", ""},
      {"40063813339310", ""},            {"9638507a", ""},
      {"", ""}};
  // The check digit is the mod-10 sum with weights 3 and 1 from the right: for 9638507 the sum is
  // 9×3 + 6 + 3×3 + 8 + 5×3 + 0 + 7×3 = 86, giving 4.
  for (const auto& [code, digits] : cases) EXPECT_EQ(EanDigits(code), digits) << code;
  // EAN-13 has 95 modules. The EAN-8 pattern of 67 modules, from the start guard to the end guard
  // at 64, is padded with 13 zeros to 80.
  EXPECT_EQ(EanModules("4006381333931").size(), 95u);
  const std::string e8 = EanModules("96385074");
  EXPECT_EQ(e8.size(), 80u);
  EXPECT_EQ(e8.substr(0, 3), "101");
  EXPECT_EQ(e8.substr(64, 3), "101");
  EXPECT_EQ(e8.substr(67), std::string(13, '0'));
  // First digit 4: parity ABAABB.
  EXPECT_EQ(EanModules("4006381333931").substr(3, 14), std::string("0001101") + "0100111");
}

class DocBarcodeDraw : public ::testing::Test {
 protected:
  // Sets up a preview target with a 1000 × 1400 recording bitmap at 10 canvas units a millimetre
  // on a 210 mm sheet, so barcode drawing can be checked without a template.
  void SetUp() override {
    gModPdp.Template.SheetWidth = 210;
    gModPdpRender.Target = kDocPreview;
    gModPdpRender.DocPreviewBitmap = std::make_unique<RecordingImage>(1000, 1400);
    gModPdpRender.DocScaleX = gModPdpRender.DocScaleY = 10;
  }
  RecordingCanvas& C() { return PreviewCanvas(); }
};

// A value the symbol cannot hold is named, never drawn as another code.
TEST_F(DocBarcodeDraw, CodesTheSymbolCannotHoldDrawNothingAndAreNamed) {
  // Each value that cannot be encoded is appended to this list in call order; a blank Code 128
  // text is skipped without being listed.
  gModPdpRender.UncodedValues.clear();
  DrawDocEanBarcode("123456", false, 0, 0.3, 10, 5, 5);
  DrawDocEanBarcode("12345a78", false, 0, 0.3, 10, 5, 5);
  DrawDocEanBarcode("96385075", false, 0, 0.3, 10, 5, 5);
  DrawDocEanBarcode("4006381333932", true, 0, 0.3, 10, 5, 5);
  DrawDocCode128("  ", 0, 0.3, 10, 5, 5);
  DrawDocCode128("CITT\x80", 0, 0.3, 10, 5, 5);
  EXPECT_TRUE(C().OfKind("Polygon").empty());
  EXPECT_TRUE(C().OfKind("TextRect").empty());
  EXPECT_EQ(gModPdpRender.UncodedValues,
            (std::vector<std::string>{"123456", "12345a78", "96385075", "4006381333932", "CITT\x80"}));
  // An encodable text, and a 12-digit EAN-13 body that gets its check digit, draw bars and add
  // nothing to the list.
  DrawDocCode128("CITT\xC0", 0, 0.3, 10, 5, 5);
  DrawDocEanBarcode("400638133393", false, 0, 0.3, 10, 5, 5);
  EXPECT_EQ(gModPdpRender.UncodedValues.size(), 5u);
  EXPECT_FALSE(C().OfKind("Polygon").empty());
  // The list is global, so it is cleared for later tests.
  gModPdpRender.UncodedValues.clear();
}

TEST_F(DocBarcodeDraw, GuardBarsReachHalfADigitLower) {
  // Without digits, every bar ends at y 5 + 10 = 15 mm.
  DrawDocEanBarcode("96385074", false, 0, 0.3, 10, 5, 5);
  auto bars = C().OfKind("Polygon");
  ASSERT_FALSE(bars.empty());
  for (const Op* b : bars) EXPECT_EQ(b->Points[2].second, DocY(15));
  C().ops.clear();
  // With digits printed, the guard bars reach lower than the data bars, and eight digit texts are
  // drawn for EAN-8.
  DrawDocEanBarcode("96385074", true, 0, 0.3, 10, 5, 5);
  bars = C().OfKind("Polygon");
  ASSERT_FALSE(bars.empty());
  const int guard = bars.front()->Points[2].second, data = bars[2]->Points[2].second;
  EXPECT_GT(guard, data);
  EXPECT_EQ(C().OfKind("TextRect").size(), 8u);
}

TEST_F(DocBarcodeDraw, ReductionNarrowsEveryBar) {
  DrawDocCode128("AB1", 0, 0.3, 10, 5, 5);
  const auto wide = C().OfKind("Polygon");
  const int w0 = wide[0]->Points[1].first - wide[0]->Points[0].first;
  C().ops.clear();
  // A reduction of 30 is a percentage of the 0.3 mm module and takes one canvas unit off each bar
  // without changing the number of bars.
  DrawDocCode128("AB1", 30, 0.3, 10, 5, 5);
  const auto narrow = C().OfKind("Polygon");
  ASSERT_EQ(narrow.size(), wide.size());
  EXPECT_EQ(w0 - (narrow[0]->Points[1].first - narrow[0]->Points[0].first), 1);  // 0.09 mm at 10 px/mm
}

// The detail rows whose article code is no EAN, and the field barcodes no
// Code 128 can hold, are named in one warning after the document, when the
// caller asks for messages.
TEST_F(DocRender, BarcodesNotMadeAreNamedInOneWarning) {
  // Detail barcodes are made from the article code in column 0. Data field 20 carries a barcode of
  // its own value, and the total pieces value set below cannot be encoded.
  template_.DetailBarcodeOn = true;
  template_.DetailBarcodeHeight = 8;
  template_.DetailBarcodeModule = 0.3;
  template_.DetailBarcodeX = 120;
  template_.DataFields[20] = test::TextField(10, 250, 90);
  template_.DataFields[20].hCodBar = 10;
  template_.DataFields[20].sCodBar = 0.3;
  template_.DataFields[20].yCodBar = 260;
  template_.DataFields[20].xCodBar = 10;
  Save();
  GridData g(4, 6);
  // Only the first word of a code is tried, so row 2 is reported as 96385075. An empty code is not
  // reported, and the 12-digit code gets its check digit.
  const char* const codes[] = {"96385074", "96385075 anta", "", "400638133393"};
  for (int k = 1; k <= 4; ++k) {
    g.SetCell(0, k, codes[k - 1]);
    g.SetCell(1, k, "Riga " + std::to_string(k));
  }
  g.SetCell(1, 5, "Totale");
  SetDocumentDetailRows(g);
  gModPdpRender.DocHeaderValues = {};
  gModPdpRender.DocHeaderValues.DocHdrTotalPieces = "12 \x80";
  ui::Scripted().Clear();
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, false));
  EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kNotice).empty()) << "no messages asked for";
  // With messages asked for, one notice lists the failed detail rows by number and then the field
  // values, and UncodedValues is emptied afterwards.
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, true));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kNotice),
            std::vector<std::string>{"Attenzione: Codice a barre non creato per i valori:\nriga 2: 96385075\n12 \x80"});
  EXPECT_TRUE(gModPdpRender.UncodedValues.empty());
}

// A far coordinate (from a template written by another program, or a scale
// of a tiny sheet) stays far on the canvas without overflowing.
TEST_F(DocRender, FarCoordinatesAreHeldWithinTheCanvas) {
  gModPdpRender.DocScaleX = 1;
  gModPdpRender.DocScaleY = 1;
  gModPdpRender.DocOriginOffset = 3;
  // Any value past kCanvasCoordLimit clamps to the limit before the origin offset of 3 is added.
  // Widths and heights clamp the same way, and negative values clamp to minus the limit.
  for (const double v : {1e300, 3e9, 2147483646.0}) {
    EXPECT_EQ(DocX(v), kCanvasCoordLimit + 3);
    EXPECT_EQ(DocY(v), kCanvasCoordLimit + 3);
    EXPECT_EQ(DocW(v), kCanvasCoordLimit + 3);
    EXPECT_EQ(DocH(v), kCanvasCoordLimit + 3);
    EXPECT_EQ(DocX(-v), -kCanvasCoordLimit + 3);
  }
  // In range, x 100 at scale 1 maps to 100 + 3.
  EXPECT_EQ(DocX(100), 103);
}

// A blank sheet height is derived from the width in the 297:210 proportion: 8,000,000 × 297 / 210
// = 11,314,285.7, which gives 11,314,286.
TEST_F(DocRender, BlankSheetHeightOfAVeryWideSheetTakesTheA4Proportion) {
  gModPdp.Template = template_;
  gModPdp.Template.SheetWidth = 8000000;
  gModPdp.Template.SheetHeight = 0;
  gModPdpRender.Target = kDocPrinter;
  SetupDocumentScale();
  EXPECT_EQ(gModPdpRender.UsedHeight, 11314286);
}

// A shape far off the sheet is drawn clamped, and a sheet many screens wide
// gets a preview picture of a size one can make.
TEST_F(DocRender, FarShapesAndHugeSheetsPreviewWithinBounds) {
  // A 100000 mm square sheet with a shape from -100000 to 100000 must give a preview whose sides
  // stay within kMaxPreviewSide and rectangles whose edges stay within kCanvasCoordLimit.
  template_.SheetWidth = 100000;
  template_.SheetHeight = 100000;
  template_.Shapes[0] = {1, 0, 0, 1, -100000, 100000, -100000, 100000};
  Save();
  test::SetQuoteRows(2);
  ASSERT_TRUE(PrintDocTemplate("Offerta", true, false, true));
  const auto& image = static_cast<RecordingImage&>(*gModPdpRender.DocPreviewBitmap);
  EXPECT_LE(image.Width(), kMaxPreviewSide);
  EXPECT_LE(image.Height(), kMaxPreviewSide);
  for (const Op* op : PreviewCanvas().OfKind("Rectangle")) {
    EXPECT_LE(std::abs(op->Rect.Left), kCanvasCoordLimit);
    EXPECT_LE(std::abs(op->Rect.Right), kCanvasCoordLimit);
  }
}

}  // namespace
}  // namespace talvem
