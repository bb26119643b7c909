// The label layouts and quote templates that a new program folder receives
// (share/Archivi, with the English quote templates in share/Archivi_en). This
// file is also their generator: the layouts are built here and written by the
// program's own writers; with TALVEM_WRITE_SEED=1 the test writes them into
// share/Archivi and share/Archivi_en instead of comparing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgGlinou.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProgramHome.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "printing/TgModPdp.h"
#include "printing/TgStEtic.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

bool Regenerate() {
  const char* v = std::getenv("TALVEM_WRITE_SEED");
  return v && *v == '1';
}

std::string KeptArchive() { return test::SourceDir() + "/share/Archivi/"; }
std::string KeptEnglishArchive() { return test::SourceDir() + "/share/Archivi_en/"; }

std::vector<std::string> Errors() { return ui::Scripted().Texts(ui::Shown::kMessage); }

// --- The label layout: a sheet of 3 x 8 labels of 70 x 37 mm on A4.

RecParEtc2 LabelText(double x, double y, int length, int size, int style, int alignment) {
  RecParEtc2 s;
  s.Cart1 = "Arial";
  s.Lung1 = length;
  s.Styl1 = style;
  s.Size1 = size;
  s.x1 = x;
  s.y1 = y;
  s.Alln1 = alignment;
  return s;
}

TLabelLayout SeedLabelLayout(bool bars) {
  TLabelLayout t;
  t.PageWidth = 210;
  t.PageHeight = 297;
  t.PageTopOffset = 0.5;  // 8 rows of 37 mm leave 1 mm of the sheet, half above
  t.LabelColumns = 3;
  t.LabelRows = 8;
  t.LabelWidth = 70;
  t.LabelHeight = 37;
  t.FirstTopMargin = 2;
  t.NextTopMargin = 2;
  t.FirstLeftMargin = 3;
  t.NextLeftMargin = 3;
  // One label for every piece, numbered "3/10" in field 5.
  t.CopiesPerPiece = true;
  t.LabelModule = 0.25;
  // A longer reference would run its barcode past the label.
  t.BarcodeMaxChars = 18;

  // Field n shows column n - 1 of the label data: 3 reference, 4 material,
  // 5 the piece's number in its row; sizes and notes by mode.
  RecParEtc2 reference = LabelText(0, 3, 46, 11, 1, 1);
  reference.xCodBar = 1;  // a quiet zone beside the label edge
  reference.yCodBar = 6;
  reference.hCodBar = 9;
  reference.sCodBar = 0.25;
  t.FieldSlots[3 - 1] = reference;
  t.FieldSlots[5 - 1] = LabelText(46, 3, 18, 9, 0, 3);
  // The texts of the left column end 3 mm before the label barcode, whose EAN
  // needs about that much white before its bars.
  t.FieldSlots[(bars ? 6 : 15) - 1] = LabelText(0, 19.5, 31, 12, 1, 1);  // length, or "L x A"
  t.FieldSlots[4 - 1] = LabelText(0, 25.5, 31, 9, 0, 1);
  t.FieldSlots[(bars ? 10 : 11) - 1] = LabelText(0, 30.5, 64, 7, 0, 1);  // first part of the note

  // The label barcode, when it is ticked in the window, below the Code 128
  // and beside the texts: the generator's QR code a square of its height, the
  // EAN-13 95 modules of 0,25 mm (23,75 mm) with its digits before and under
  // it. No bar may share a line with the pictogram, whose frame would be read
  // as bars: in panel mode the pictogram stands right of the EAN with 2 mm of
  // white between, in bar mode the cut strip lies above it.
  t.BarcodeBoxX = 34;
  t.BarcodeBoxY = bars ? 20 : 17;
  t.BarcodeBoxHeight = bars ? 9 : 10;

  // The edge-banding pictogram of the reference (the 45-degree cuts in bar mode).
  TLabelImage& pictogram = t.Images[0];
  pictogram.X1 = bars ? 48 : 60;
  pictogram.X2 = bars ? 63 : 66;
  pictogram.Y1 = 16;
  pictogram.Insert = true;
  pictogram.FromEdgeCode = true;
  return t;
}

// --- The quote template: A4 in millimetres.

RecParDoc2 DocText(double x, double y, double length, int size, int style, int alignment) {
  RecParDoc2 f;
  f.Cart1 = "Arial";
  f.Lung1 = length;
  f.x1 = x;
  f.y1 = y;
  f.Size1 = size;
  f.Styl1t = style;
  f.Alln1 = alignment;
  return f;
}

constexpr int kLeft = 1, kCentre = 2, kRight = 3, kWithName = 100, kBold = 1;

TSchemaShape Shape(int kind, double x1, double x2, double y1, double y2, int fill = 0) {
  TSchemaShape s;
  s.Kind = kind;
  s.X1 = x1;
  s.X2 = x2;
  s.Y1 = y1;
  s.Y2 = y2;
  s.FillColour = fill;
  return s;
}

// The printed words of the quote template, Italian and English.
struct QuoteWords {
  const char *notes, *notesBars, *title, *toClient;
  const char *reference, *material, *pieces, *length, *width, *height, *unitPrice, *amount;
};
constexpr QuoteWords kItalianQuote{"Preventivo A4", "Preventivo A4 (barre)", "PREVENTIVO", "Spett.le",
                                   "Riferimento", "Materiale", "N.pz", "Lunghezza", "Larghezza", "Altezza",
                                   "Prezzo U", "Importo"};
constexpr QuoteWords kEnglishQuote{"Quotation A4", "Quotation A4 (bars)", "QUOTATION", "To:",
                                   "Reference", "Material", "Qty", "Length", "Width", "Height",
                                   "Unit price", "Amount"};

TDocTemplate SeedQuoteTemplate(bool bars, bool english = false) {
  const QuoteWords& w = english ? kEnglishQuote : kItalianQuote;
  TDocTemplate t;
  t.TemplateNotes = bars ? w.notesBars : w.notes;
  t.SheetWidth = 210;
  t.SheetHeight = 297;
  t.DetailTop = 80;
  t.DetailBottom = 236;
  t.DetailPitch = 6;
  t.SeparatorOn = true;
  t.SeparatorX1 = 15;
  t.SeparatorX2 = 195;
  t.SeparatorColour = 0xC8C8C8;

  // The company heading lines of the parameters window.
  auto& c = t.ConstantFields;
  auto& text = t.ConstantTexts;
  c[0] = DocText(15, 14, 95, 12, kBold, kLeft);
  for (int k = 1; k < 4; ++k) c[k] = DocText(15, 15 + 5 * k, 95, 9, 0, kLeft);
  for (int k = 0; k < 4; ++k) text[k] = "[RigaInd" + std::to_string(k + 1) + "]";
  c[4] = DocText(120, 14, 75, 16, kBold, kLeft);
  text[4] = w.title;
  c[5] = DocText(113, 40, 40, 8, 0, kLeft);
  text[5] = w.toClient;

  // Client and document data.
  auto& d = t.DataFields;
  d[1 - 1] = DocText(113, 46, 80, 11, kBold, kLeft);            // client name
  d[2 - 1] = DocText(113, 52, 80, 10, 0, kLeft);                // address
  d[3 - 1] = DocText(113, 58, 80, 10, 0, kLeft);                // city
  for (int k = 0; k < 3; ++k) d[3 + k] = DocText(15, 46 + 6 * k, 90, 9, 0, kLeft);  // notes 1-3
  d[7 - 1] = DocText(120, 27, 75, 10, 0, kWithName + kLeft);    // "Riferimento"
  d[8 - 1] = DocText(120, 21, 75, 10, 0, kWithName + kLeft);    // "Data"
  d[13 - 1] = DocText(120, 288, 75, 8, 0, kWithName + kRight);  // "Numero Pagina"
  d[14 - 1] = DocText(60, 240, 90, 9, kBold, kCentre);         // "* * * SEGUE * * *"

  // Totals and VAT, on the last page.
  d[21 - 1] = DocText(15, 246, 80, 10, 0, kWithName + kLeft);   // pieces
  d[22 - 1] = DocText(105, 246, 90, 10, 0, kWithName + kRight);  // taxable
  d[25 - 1] = DocText(105, 252, 90, 10, 0, kWithName + kRight);  // VAT rate
  d[25 - 1].Suffisso = "%";
  d[23 - 1] = DocText(105, 258, 90, 10, 0, kWithName + kRight);  // tax
  d[24 - 1] = DocText(105, 265, 90, 11, kBold, kWithName + kRight);  // quote total
  d[27 - 1] = DocText(105, 272, 90, 10, 0, kWithName + kRight);      // discount
  d[28 - 1] = DocText(105, 279, 90, 11, kBold, kWithName + kRight);  // net to pay

  // Detail rows: field i shows column i - 1 of the quote's pieces grid.
  auto& r = t.DetailFields;
  r[2 - 1] = DocText(17, 0, 61, 9, 0, kLeft);    // reference
  r[3 - 1] = DocText(80, 0, 28, 9, 0, kLeft);    // material
  r[4 - 1] = DocText(108, 0, 14, 9, 0, kRight);  // pieces
  if (bars) {
    r[5 - 1] = DocText(124, 0, 38, 9, 0, kRight);  // length
  } else {
    r[5 - 1] = DocText(124, 0, 19, 9, 0, kRight);
    r[6 - 1] = DocText(143, 0, 19, 9, 0, kRight);
  }
  r[8 - 1] = DocText(162, 0, 16, 9, 0, kRight);   // unit price
  r[9 - 1] = DocText(178, 0, 17, 9, 0, kRight);   // amount

  // Column headings over the detail band.
  const auto heading = [&](int k, double x, double length, int alignment, const char* caption) {
    c[k] = DocText(x, 74, length, 8, kBold, alignment);
    text[k] = caption;
  };
  heading(6, 17, 61, kLeft, w.reference);
  heading(7, 80, 28, kLeft, w.material);
  heading(8, 108, 14, kRight, w.pieces);
  if (bars) {
    heading(9, 124, 38, kRight, w.length);
  } else {
    heading(9, 124, 19, kRight, w.width);
    heading(10, 143, 19, kRight, w.height);
  }
  heading(11, 162, 16, kRight, w.unitPrice);
  heading(12, 178, 17, kRight, w.amount);

  // The client box, the heading band and the line over the totals.
  t.Shapes[0] = Shape(1, 110, 195, 35, 63);
  t.Shapes[1] = Shape(5, 15, 195, 70, 78, 0xE6E6E6);
  t.Shapes[2] = Shape(2, 15, 195, 242, 242);
  t.Shapes[3] = Shape(2, 15, 195, 33, 33);
  return t;
}

// --- Writing and comparing

struct Mode {
  bool bars;
  const char* label;     // the label layout file
  const char* document;  // the quote template file
};
constexpr Mode kModes[] = {{false, "Articoli.etc", "Mod_001.MsR"}, {true, "Articoli.etL", "Mod_001.MsL"}};

class SeedFiles : public ::testing::Test {
 protected:
  void SetUp() override { gFolders.ArchiveFolder = out_.Path(); }
  // Where a kept file is written: share/Archivi when regenerating, else a
  // temporary folder.
  std::string Target() const { return Regenerate() ? KeptArchive() : out_.Path(); }
  test::TempFolder out_;
};

TEST_F(SeedFiles, KeptFilesAreWhatTheGeneratorWrites) {
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.label);
    gGlobal.LinearMode = m.bars;
    gFolders.ArchiveFolder = Target();
    gStEtic.Layout = SeedLabelLayout(m.bars);
    ASSERT_TRUE(SaveLabelLayout(kDefaultLabelLayoutName));
    gModPdp.Template = SeedQuoteTemplate(m.bars);
    ASSERT_TRUE(SaveDocTemplate(Target() + m.document));
    const std::string englishTarget = Regenerate() ? KeptEnglishArchive() : out_.File("en/");
    ASSERT_TRUE(fs::CreateDirectories(englishTarget));
    gModPdp.Template = SeedQuoteTemplate(m.bars, true);
    ASSERT_TRUE(SaveDocTemplate(englishTarget + m.document));
    if (Regenerate()) continue;
    EXPECT_EQ(test::ReadBytes(out_.File(m.label)), test::ReadBytes(KeptArchive() + m.label));
    EXPECT_EQ(test::ReadBytes(out_.File(m.document)), test::ReadBytes(KeptArchive() + m.document));
    EXPECT_EQ(test::ReadBytes(englishTarget + m.document), test::ReadBytes(KeptEnglishArchive() + m.document));
  }
}

TEST_F(SeedFiles, EachKeptFileReadsAndWritesBackByteForByte) {
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.label);
    gGlobal.LinearMode = m.bars;
    const std::string keptLabel = KeptArchive() + m.label;
    const std::string keptDocument = KeptArchive() + m.document;
    ASSERT_FALSE(test::ReadBytes(keptLabel).empty());
    ASSERT_FALSE(test::ReadBytes(keptDocument).empty());

    ASSERT_TRUE(LoadLabelLayout(keptLabel));
    ASSERT_TRUE(SaveLabelLayout(kDefaultLabelLayoutName));
    EXPECT_EQ(test::ReadBytes(out_.File(m.label)), test::ReadBytes(keptLabel));

    for (const std::string& document : {keptDocument, KeptEnglishArchive() + m.document}) {
      ASSERT_TRUE(LoadDocTemplate(document));
      ASSERT_TRUE(SaveDocTemplate(out_.File(m.document)));
      EXPECT_EQ(test::ReadBytes(out_.File(m.document)), test::ReadBytes(document));
    }
  }
  EXPECT_TRUE(Errors().empty());
}

// What the label print and the quote print check before they draw anything.
TEST_F(SeedFiles, KeptFilesAreUsableLayouts) {
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.label);
    gGlobal.LinearMode = m.bars;
    ASSERT_TRUE(LoadLabelLayout(KeptArchive() + m.label));
    const TLabelLayout& l = gStEtic.Layout;
    EXPECT_EQ(l.LabelColumns * l.LabelWidth, 210.0);
    EXPECT_LE(l.PageTopOffset + l.LabelRows * l.LabelHeight, 297.0);
    EXPECT_GT(l.FieldSlots[3 - 1].hCodBar, 0) << "the reference carries its Code 128";
    EXPECT_TRUE(l.Images[0].Insert && l.Images[0].FromEdgeCode);

    ASSERT_TRUE(LoadDocTemplate(KeptArchive() + m.document));
    const TDocTemplate& d = gModPdp.Template;
    EXPECT_GT(d.SheetWidth, 0);
    EXPECT_LT(d.DetailTop, d.DetailBottom);
    EXPECT_GT(d.DetailPitch, 0);
    EXPECT_GT(d.DataFields[24 - 1].Lung1, 0) << "the quote total";
    EXPECT_GT(d.DataFields[23 - 1].Lung1, 0) << "the VAT";
  }
  EXPECT_TRUE(Errors().empty());
}

// A new program folder, seeded as the program does at start, opens the
// layout and the template of either mode by their default names, with no
// message; files the user already has are kept.
TEST(SeededFolder, FirstLabelsAndQuoteFindTheirFilesAndTheUsersFilesStay) {
  test::ScopedHome home;
  const std::string cwd = fs::CurrentDirectory();
  fs::CreateDirectories(home.File("Archivi"));
  test::WriteBytes(home.File("Archivi/Mod_001.MsL"), "mine\r\n");
  ASSERT_TRUE(SeedProgramFolder(test::SourceDir() + "/share", home.Path()));
  SetupWorkFolders();
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.label);
    gGlobal.LinearMode = m.bars;
    EXPECT_TRUE(LoadLabelLayout(kDefaultLabelLayoutName));
    EXPECT_EQ(gStEtic.Layout, [&] {
      TLabelLayout l = SeedLabelLayout(m.bars);
      l.ActionsStored = true;
      return l;
    }());
    EXPECT_TRUE(fs::FileExists(DocTemplateFile("Mod_001"))) << DocTemplateFile("Mod_001");
  }
  EXPECT_EQ(test::ReadBytes(home.File("Archivi/Mod_001.MsL")), "mine\r\n");
  gGlobal.LinearMode = false;
  ASSERT_TRUE(LoadDocTemplate(DocTemplateFile("Mod_001")));
  EXPECT_EQ(gModPdp.Template, SeedQuoteTemplate(false));
  EXPECT_TRUE(Errors().empty());
  fs::SetCurrentDirectory(cwd);
}

// What a template puts on paper of its own: its constant texts and the
// prefixes and suffixes of its fields (the field names come from the
// dictionary), and its notes, which the template list and editor show.
std::vector<std::string> OwnTexts(const TDocTemplate& t) {
  std::vector<std::string> texts{t.TemplateNotes};
  for (const std::string& c : t.ConstantTexts) texts.push_back(c);
  for (const auto* block : {&t.DataFields, &t.ConstantFields})
    for (const RecParDoc2& f : *block) texts.insert(texts.end(), {f.Prefisso, f.Suffisso});
  for (const RecParDoc2& f : t.DetailFields) texts.insert(texts.end(), {f.Prefisso, f.Suffisso});
  std::erase_if(texts, [](const std::string& x) { return x.empty(); });
  return texts;
}

// The program folder is seeded before the first start asks the language. Once
// English is chosen, the seeded quote templates and the editor's pick lists
// print English; a template the user changed stays his, and a return to
// Italian brings the Italian files back.
TEST(SeededFolder, AnEnglishFolderPrintsEnglishAndKeepsWhatTheUserChanged) {
  test::ScopedHome home;
  const std::string cwd = fs::CurrentDirectory();
  const std::string shipped = test::SourceDir() + "/share";
  fs::CreateDirectories(home.File("Archivi"));
  test::WriteBytes(home.File("Archivi/Mod_001.MsL"), "mine\r\n");
  ASSERT_TRUE(SeedProgramFolder(shipped, home.Path()));
  test::WriteBytes(home.File("Lingua.dat"), "2\r\n");
  ASSERT_TRUE(SeedArchiveLanguage(shipped, home.Path(), true));
  SetupWorkFolders();
  LoadDictionary(false);
  ASSERT_EQ(gInterp.LanguageIndex, kEnglish);
  ASSERT_EQ(Translate("Riferimento"), "Reference");

  // No text that the dictionary or the Italian template knows as Italian.
  // (Signs, units and the heading placeholders are the same in both.)
  const auto isItalian = [](const std::string& text) {
    const bool word = std::any_of(text.begin(), text.end(), [](char ch) { return std::isalpha(ch & 0xFF); });
    if (!word || text.find('[') != std::string::npos) return false;
    for (bool bars : {false, true})
      for (const std::string& italian : OwnTexts(SeedQuoteTemplate(bars)))
        if (text == italian) return true;
    return UpperText(Translate(text)) != UpperText(text);  // "m" reads "M"
  };
  gGlobal.LinearMode = false;
  ASSERT_TRUE(LoadDocTemplate(DocTemplateFile("Mod_001")));
  EXPECT_FALSE(OwnTexts(gModPdp.Template).empty());
  for (const std::string& text : OwnTexts(gModPdp.Template)) EXPECT_FALSE(isItalian(text)) << text;
  const std::string english = KeptEnglishArchive();
  const std::vector<std::string> twins = fs::ListFiles(english);
  ASSERT_GE(twins.size(), 5u);
  for (const std::string& name : twins) {
    if (GetExtOrDefault(name, "") != "tab") continue;
    const auto lines = ReadTextLines(english + name);
    ASSERT_TRUE(lines) << name;
    for (const std::string& line : *lines) EXPECT_FALSE(isItalian(TrimText(line))) << name << ": " << line;
  }
  for (const std::string& name : twins)
    EXPECT_EQ(test::ReadBytes(home.File("Archivi/" + name)),
              name == "Mod_001.MsL" ? "mine\r\n" : test::ReadBytes(english + name))
        << name;

  ASSERT_TRUE(SeedArchiveLanguage(shipped, home.Path(), false));
  for (const std::string& name : twins)
    EXPECT_EQ(test::ReadBytes(home.File("Archivi/" + name)),
              name == "Mod_001.MsL" ? "mine\r\n" : test::ReadBytes(KeptArchive() + name))
        << name;
  EXPECT_TRUE(Errors().empty());
  fs::SetCurrentDirectory(cwd);
}

// A missing layout is named, the default one too (its defaults print labels
// without a field), in a notice: no error, a work folder just made holds
// no layout.
TEST_F(SeedFiles, AMissingLayoutIsNamedTheDefaultOneToo) {
  for (const char* name : {kDefaultLabelLayoutName, "Scaffali"}) {
    SCOPED_TRACE(name);
    ui::Scripted().Clear();
    EXPECT_FALSE(LoadLabelLayout(name));
    EXPECT_EQ(gStEtic.Layout, TLabelLayout{});
    EXPECT_TRUE(Errors().empty());
    const std::vector<std::string> notices = ui::Scripted().Texts(ui::Shown::kNotice);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(std::string(name) + ".etc"), std::string::npos) << notices[0];
  }
}

}  // namespace
}  // namespace talvem
