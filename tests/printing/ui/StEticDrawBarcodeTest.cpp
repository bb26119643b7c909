#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "core/TgGlinou.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/ui/TgComuni_Qt.h"
#include "core/ui/TgPrintPreview.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProgramHome.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "printing/TgStEtic.h"
#include "printing/ui/TgAStGrfUi.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

using test::RunTool;

bool OnPath(const char* program) { return !QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty(); }

// Labels drawn into the program's preview picture and read back by a barcode
// reader: one label of the row "036000291452" / "A12" on a sheet without guides.
class LabelPreviewBarcodes : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallImageReader();
    gFolders.ArchiveFolder = tmp_.Path();
    gFolders.TmpFolder = tmp_.Path();
    GridData source(8, 2);
    source.SetRowTexts(0, {"Codice", "Riferimento", "Materiale", "N.pz", "Largh.", "Alt.", "Pannello", "Note"});
    source.SetRowTexts(1, {"7", "036000291452", "MDF", "1", "100", "50", "1", ""});
    FillLabelDataGrid(source);
    TLabelLayout& t = gStEtic.Layout;
    t.LabelColumns = 1;
    t.LabelRows = 1;
    t.LabelWidth = 200;
    t.LabelHeight = 280;
    gStEtic.Options.ShowLabelCuts = false;
    gStEtic.Options.ShowPageSize = false;
    gStEtic.Preview = &pages_;
  }
  void TearDown() override {
    pages_.Finish();
    SetImageReader(nullptr);
    ResetPrintPreviewBitmap();
  }

  // zbarimg's "TYPE:data" lines for the preview page.
  QString Scan() {
    const QString png = ToQ(tmp_.File("anteprima.png"));
    EXPECT_TRUE(PrintPreviewBitmap().Page(0).save(png, "PNG"));
    return RunTool("zbarimg", {"-q", png}).out;
  }

  // The label barcode of the kind in a 40 mm box (square for a QR code) on the
  // preview, as zbarimg --raw reads it: the bytes of each symbol (UTF-8) and
  // a line feed.
  std::string PreviewRead(bool other, TBarcodeKind kind) {
    TLabelLayout& t = gStEtic.Layout;
    t.BarcodeOn = true;
    t.BarcodeOther = other;
    t.BarcodeKind = kind;
    t.BarcodeBoxX = 10;
    t.BarcodeBoxY = 20;
    t.BarcodeBoxWidth = kind == 0 ? 0 : 150;
    t.BarcodeBoxHeight = 40;
    EXPECT_TRUE(PrintLabels(true));
    const QString png = ToQ(tmp_.File("anteprima.png"));
    EXPECT_TRUE(PrintPreviewBitmap().Page(0).save(png, "PNG"));
    const std::string read = RunTool("zbarimg", {"-q", "--raw", png}).out.toUtf8().toStdString();
    pages_.Finish();
    return read;
  }

  test::TempFolder tmp_;
  PrintPreviewPages pages_;
};

TEST_F(LabelPreviewBarcodes, SlotCode128AndTheEan13OfATwelveDigitReference) {
  if (!OnPath("zbarimg")) GTEST_SKIP() << "zbarimg not on the PATH";
  TLabelLayout& t = gStEtic.Layout;
  t.BarcodeOn = true;
  t.LabelModule = 1;
  t.BarcodeBoxX = 15;
  t.BarcodeBoxY = 5;
  t.BarcodeBoxHeight = 30;
  t.ConstantSlots[0] = {"Arial", 20, 0, 10, 0, 150, 120, 0, 20, 60, 20, 1, false, false, "", ""};
  t.ConstantTexts[0] = "A1";
  ASSERT_TRUE(PrintLabels(true));
  ASSERT_FALSE(PrintPreviewBitmap().Empty());
  const QString found = Scan();
  EXPECT_TRUE(found.contains(QStringLiteral("CODE-128:A1"))) << found.toStdString();
  // Twelve digits are the body of an EAN-13: its check digit (2) is added.
  EXPECT_TRUE(found.contains(QStringLiteral("EAN-13:0360002914522"))) << found.toStdString();
}

TEST_F(LabelPreviewBarcodes, QrCodeOfTheGeneratorFromAPlaceholderFormula) {
  if (!OnPath("zbarimg") || !LabelGeneratorPresent()) GTEST_SKIP() << "zbarimg or zint not on the PATH";
  TLabelLayout& t = gStEtic.Layout;
  t.BarcodeOn = true;
  t.BarcodeOther = true;
  t.BarcodeKind = 0;
  t.BarcodeFromFormula = true;
  t.BarcodeFormula = "[CP3]";
  t.BarcodeBoxX = 20;
  t.BarcodeBoxY = 20;
  t.BarcodeBoxHeight = 40;
  ASSERT_TRUE(PrintLabels(true));
  const QString found = Scan();
  EXPECT_TRUE(found.contains(QStringLiteral("QR-Code:036000291452"))) << found.toStdString();
  EXPECT_EQ(gStEtic.LastBarcodeValue, "036000291452");
}

// The generated barcode holds the value alone, as a scanner must type it: the
// lines of a value cut at "<i>" joined by CR LF, nothing after the last.
// zbarimg --raw prints each symbol's bytes followed by one line feed.
TEST_F(LabelPreviewBarcodes, GeneratedBarcodesHoldTheExactValue) {
  if (!OnPath("zbarimg") || !LabelGeneratorPresent()) GTEST_SKIP() << "zbarimg or zint not on the PATH";
  struct Case {
    TBarcodeKind kind;  // the kinds a barcode reader decodes
    const char* formula;
    const char* read;
  };
  const Case cases[] = {{0, "Door", "Door"},        {0, "Door<i>[CP3]", "Door\r\n036000291452"}, {3, "Door", "Door"},
                        {3, "Door<i>A1", "Door\r\nA1"}, {7, "Door", "Door"},          {11, "Door", "Door"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.formula);
    gStEtic.Layout.BarcodeFromFormula = true;
    gStEtic.Layout.BarcodeFormula = c.formula;
    EXPECT_EQ(PreviewRead(true, c.kind), std::string(c.read) + "\n");
  }
}

// A value with an accented letter: the QR code holds it so that a scanner
// reads the same text (UTF-8 from zbarimg); Code 39 and EAN cannot hold it,
// and the preview names the label in one message instead of printing it
// without a word.
TEST_F(LabelPreviewBarcodes, AccentedValueReadsBackOrItsLabelIsNamed) {
  if (!OnPath("zbarimg") || !LabelGeneratorPresent()) GTEST_SKIP() << "zbarimg or zint not on the PATH";
  GridData source(8, 2);
  source.SetRowTexts(0, {"Codice", "Riferimento", "Materiale", "N.pz", "Largh.", "Alt.", "Pannello", "Note"});
  source.SetRowTexts(1, {"7", "CITT\xC0", "MDF", "1", "100", "50", "1", ""});
  FillLabelDataGrid(source);
  struct Case {
    bool other;
    TBarcodeKind kind;
    const char* read;  // what zbarimg --raw gives; empty: the label is named
  };
  const Case cases[] = {{true, 0, "CITT\xC3\x80\n"}, {true, 4, ""}, {true, 7, ""}, {false, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.other) + " " + std::to_string(c.kind));
    ui::Scripted().Clear();
    gStEtic.Layout.LabelModule = 1;
    EXPECT_EQ(PreviewRead(c.other, c.kind), c.read);
    const std::vector<std::string> shown = ui::Scripted().Texts(ui::Shown::kNotice);
    if (*c.read)
      EXPECT_TRUE(shown.empty());
    else
      EXPECT_EQ(shown, std::vector<std::string>{"Attenzione: Codice a barre non creato per le etichette:\nriga 1: CITT\xC0"});
  }
}

// The label EAN of a value: 7 or 12 digits read back with their check digit
// added, 8 or 13 as they are when their check digit is right; a wrong check
// digit draws nothing and the label is named.
TEST_F(LabelPreviewBarcodes, EanValuesReadBackAsTheFullNumberOrAreNamed) {
  if (!OnPath("zbarimg")) GTEST_SKIP() << "zbarimg not on the PATH";
  struct Case {
    const char* value;
    const char* read;  // what zbarimg --raw gives; empty: the label is named
  };
  const Case cases[] = {{"9638507", "96385074"},           {"96385074", "96385074"},
                        {"96385075", ""},                   {"400638133393", "4006381333931"},
                        {"4006381333931", "4006381333931"}, {"4006381333932", ""}};
  TLabelLayout& t = gStEtic.Layout;
  t.BarcodeFromFormula = true;
  t.LabelModule = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ui::Scripted().Clear();
    t.BarcodeFormula = c.value;
    EXPECT_EQ(PreviewRead(false, 0), *c.read ? std::string(c.read) + "\n" : std::string());
    const std::vector<std::string> shown = ui::Scripted().Texts(ui::Shown::kNotice);
    if (*c.read)
      EXPECT_TRUE(shown.empty());
    else
      EXPECT_EQ(shown, std::vector<std::string>{"Attenzione: Codice a barre non creato per le etichette:\nriga 1 "
                                                "(036000291452): " + std::string(c.value)});
  }
}

// The layout a new program folder receives, with "Stampare un codice a barre
// sull'etichetta" ticked and the generator's QR code chosen, printed as a
// full sheet to PDF and rendered at 300 dpi: the Code 128 of every label (the
// reference, cut to the layout's length) and its QR code (the reference's
// first word) must both decode, so neither may lie over the other or over a
// text, and the QR code must be large enough for the resolution.
// Page 1 of a label sheet printed to a PDF, rendered at 300 dpi and cut along
// the cells of its first `count` labels, one picture each.
QStringList CutLabels(const std::string& pdf, const std::string& folder, const std::string& name, int count) {
  const TLabelLayout& t = gStEtic.Layout;
  const QString prefix = ToQ(folder + "/" + name);
  EXPECT_EQ(RunTool("pdftoppm", {"-r", "300", "-gray", "-f", "1", "-l", "1", ToQ(pdf), prefix}).exitCode, 0);
  const QStringList images = QDir(ToQ(folder)).entryList({ToQ(name) + "*.pgm"});
  if (images.size() != 1) return {};
  const QImage page(ToQ(folder) + "/" + images[0]);
  if (page.isNull()) return {};
  const double pixelsPerMm = page.width() / t.PageWidth;
  QStringList crops;
  for (int k = 0; k < count; ++k) {
    const int c = k % t.LabelColumns, r = k / t.LabelColumns;
    const QRect cell(static_cast<int>((t.PageLeftOffset + c * t.LabelWidth) * pixelsPerMm),
                     static_cast<int>((t.PageTopOffset + r * t.LabelHeight) * pixelsPerMm),
                     static_cast<int>(t.LabelWidth * pixelsPerMm), static_cast<int>(t.LabelHeight * pixelsPerMm));
    crops << ToQ(folder + "/" + name + "-" + std::to_string(k) + ".pgm");
    EXPECT_TRUE(page.copy(cell).save(crops.back(), "PGM"));
  }
  return crops;
}

// "TYPE:data" of every symbol zbarimg reads in each picture, all read by one
// run, whose XML names the picture of every symbol.
std::vector<std::set<std::string>> ZbarRead(const QStringList& pictures, const std::string& name) {
  const QString xml = RunTool("zbarimg", QStringList{"-q", "--xml"} + pictures).out;
  std::vector<std::set<std::string>> read(static_cast<std::size_t>(pictures.size()));
  const auto all = QRegularExpression::DotMatchesEverythingOption;
  const QRegularExpression picture(
      QStringLiteral("<source href='[^']*") + ToQ(name) + QStringLiteral("-(\\d+)\\.pgm'>(.*?)</source>"), all);
  static const QRegularExpression symbol(
      QStringLiteral("<symbol type='([^']+)'[^>]*><data><!\\[CDATA\\[(.*?)\\]\\]></data>"), all);
  for (auto s = picture.globalMatch(xml); s.hasNext();) {
    const auto m = s.next();
    const std::size_t k = m.captured(1).toUInt();
    if (k >= read.size()) continue;
    for (auto y = symbol.globalMatch(m.captured(2)); y.hasNext();) {
      const auto d = y.next();
      read[k].insert(FromQ(d.captured(1) + ':' + d.captured(2)));
    }
  }
  return read;
}

class SeededLabelSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd_ = fs::CurrentDirectory();
    InstallQtDrawTargets();
    InstallImageReader();
  }
  void TearDown() override {
    ProgramPrinter().Printer().setOutputFileName(QString());
    SetImageReader(nullptr);
    gGlobal.LinearMode = false;
    ResetAllUnits();
    SetDrawTargets(nullptr);
    // Whatever the print changed, the next test starts where this one did.
    fs::SetCurrentDirectory(cwd_);
  }
  std::string cwd_;
};

TEST_F(SeededLabelSheet, EveryLabelsCode128AndQrCodeDecodeAt300Dpi) {
  if (!OnPath("zbarimg") || !OnPath("pdftoppm") || !LabelGeneratorPresent())
    GTEST_SKIP() << "zbarimg, pdftoppm or zint not on the PATH";
  // References of every length a label meets, with and without an edge or cut
  // code; five are longer than the layout's 18 characters of Code 128.
  const std::vector<std::string> references = {"A1", "Anta #LLHH", "Fianco-sx #LH", "Fianco-dx #LH",
                                                "Ripiano-1 #L", "Ripiano-2", "Schienale #N", "Cielo #LLH",
                                                "Fondo #LLH", "Zoccolo-45", "Cassetto-frontale-superiore #L",
                                                "Cassetto-fondo", "Anta-vetro-12 #LLHH", "Mensola-600 #L",
                                                "Divisorio #H", "Top-cucina-3000", "Alzatina",
                                                "Pannello-laterale-sinistro", "R-19", "Tavolo-120x80 #LLHH",
                                                "Sportello #LH", "Coperchio", "Base-forno #L",
                                                "Cornice-superiore #LL"};
  test::ScopedHome home;
  ASSERT_TRUE(SeedProgramFolder(test::SourceDir() + "/share", home.Path()));
  SetupWorkFolders();
  for (const bool bars : {false, true}) {
    SCOPED_TRACE(bars ? "bar mode" : "panel mode");
    gGlobal.LinearMode = bars;
    ASSERT_TRUE(LoadLabelLayout(kDefaultLabelLayoutName));
    TLabelLayout& t = gStEtic.Layout;
    t.BarcodeOn = true;
    t.BarcodeOther = true;
    t.BarcodeKind = 0;
    // The note is the last column, field 11 in panel mode and 10 in bar mode.
    const int cols = bars ? 9 : 10;
    GridData source(cols, static_cast<int>(references.size()) + 1);
    for (int c = 0; c < cols; ++c) source.SetCell(c, 0, "C" + std::to_string(c));
    for (std::size_t i = 0; i < references.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      source.SetRowTexts(row, {std::to_string(row), references[i], "Truciolare-18", "1", "2500", "1200"});
      source.SetCell(cols - 1, row, "Consegna entro venerdi");
    }
    FillLabelDataGrid(source);

    QPrinter& printer = ProgramPrinter().Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = home.File(bars ? "barre.pdf" : "pannelli.pdf");
    printer.setOutputFileName(ToQ(pdf));
    ui::Scripted().Clear();
    ASSERT_TRUE(PrintLabels(false));
    const std::vector<std::string> shown = ui::Scripted().Texts(ui::Shown::kNotice);
    const std::string warning = shown.empty() ? std::string() : shown.front();

    const int labels = t.LabelColumns * t.LabelRows;
    ASSERT_EQ(labels, static_cast<int>(references.size()));
    const std::string name = bars ? "barre" : "pannelli";
    const QStringList crops = CutLabels(pdf, home.Path(), name, labels);
    ASSERT_EQ(crops.size(), labels);
    const std::vector<std::set<std::string>> read = ZbarRead(crops, name);
    // The QR code holds the value alone. A reference longer than the
    // layout's barcode length has no Code 128 (cut, it would scan as another
    // reference): its label is named in the warning, and why.
    int code128 = 0, qr = 0, named = 0;
    for (int k = 0; k < labels; ++k) {
      const std::string& reference = references[static_cast<std::size_t>(k)];
      const std::set<std::string>& got = read[static_cast<std::size_t>(k)];
      const bool tooLong = reference.size() > static_cast<std::size_t>(t.BarcodeMaxChars);
      bool bar = got.count("CODE-128:" + reference) == 1;
      if (tooLong) {
        const std::string line = "\nriga " + std::to_string(k + 1) + ": " + reference +
                                 " (Lunghezza max in caratteri del codice a barre 18)";
        bar = std::none_of(got.begin(), got.end(), [](const std::string& g) { return g.rfind("CODE-128:", 0) == 0; }) &&
              warning.find(line) != std::string::npos;
        named += bar;
      }
      const bool square = got.count("QR-Code:" + reference.substr(0, reference.find(' '))) == 1;
      std::string symbols;
      for (const std::string& g : got) symbols += "\n  " + g;
      EXPECT_TRUE(bar && square) << "label " << k + 1 << " \"" << reference << "\" reads:" << symbols;
      code128 += bar;
      qr += square;
    }
    EXPECT_EQ(code128, labels) << "Code 128 symbols read or named";
    EXPECT_EQ(named, 5) << warning;
    EXPECT_EQ(qr, labels) << "QR codes read";
  }
}

std::optional<std::vector<std::set<std::string>>> ZxingRead(const QStringList& pictures);

// The layouts a new program folder receives, with "Stampare un codice a
// barre sull'etichetta" ticked as EAN, printed to PDF at 300 dpi: on every
// label the EAN-13 of the reference's twelve digits, its Code 128 and the
// edge or cut pictogram beside them lie clear of each other, so both codes
// decode.
TEST_F(SeededLabelSheet, EveryLabelsEanAndCode128DecodeBesideItsPictogram) {
  if (!OnPath("zbarimg") || !OnPath("pdftoppm")) GTEST_SKIP() << "zbarimg or pdftoppm not on the PATH";
  struct Label {
    const char* reference;
    const char* ean;  // with its check digit
  };
  const Label labels[] = {{"400638133393 #LLHH", "4006381333931"}, {"400638133393", "4006381333931"},
                          {"590123412345 #L", "5901234123457"},    {"978020137962 #LH", "9780201379624"},
                          {"501234567890 #N", "5012345678900"},    {"400638133393 #H", "4006381333931"}};
  const int count = static_cast<int>(std::size(labels));
  test::ScopedHome home;
  ASSERT_TRUE(SeedProgramFolder(test::SourceDir() + "/share", home.Path()));
  SetupWorkFolders();
  for (const bool bars : {false, true}) {
    SCOPED_TRACE(bars ? "bar mode" : "panel mode");
    gGlobal.LinearMode = bars;
    ASSERT_TRUE(LoadLabelLayout(kDefaultLabelLayoutName));
    TLabelLayout& t = gStEtic.Layout;
    t.BarcodeOn = true;
    t.BarcodeOther = false;
    const int cols = bars ? 9 : 10;
    GridData source(cols, count + 1);
    for (int c = 0; c < cols; ++c) source.SetCell(c, 0, "C" + std::to_string(c));
    for (int k = 0; k < count; ++k) {
      source.SetRowTexts(k + 1, {std::to_string(k + 1), labels[k].reference, "Truciolare-18", "1", "2500", "1200"});
      source.SetCell(cols - 1, k + 1, "Consegna entro venerdi");
    }
    FillLabelDataGrid(source);
    QPrinter& printer = ProgramPrinter().Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string name = bars ? "ean-barre" : "ean-pannelli";
    const std::string pdf = home.File(name + ".pdf");
    printer.setOutputFileName(ToQ(pdf));
    ui::Scripted().Clear();
    ASSERT_TRUE(PrintLabels(false));
    EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kNotice).empty());
    const QStringList crops = CutLabels(pdf, home.Path(), name, count);
    ASSERT_EQ(crops.size(), count);
    const std::vector<std::set<std::string>> read = ZbarRead(crops, name);
    for (int k = 0; k < count; ++k) {
      const std::set<std::string> expected = {std::string("EAN-13:") + labels[k].ean,
                                              std::string("CODE-128:") + labels[k].reference};
      EXPECT_EQ(read[static_cast<std::size_t>(k)], expected) << "label " << k + 1;
    }
    // zxing-cpp is stricter about a frame beside the bars.
    const auto strict = ZxingRead(crops);
    if (!strict) continue;
    for (int k = 0; k < count; ++k) {
      const std::set<std::string> expected = {std::string("EAN13:") + labels[k].ean,
                                              std::string("Code128:") + labels[k].reference};
      EXPECT_EQ((*strict)[static_cast<std::size_t>(k)], expected) << "label " << k + 1;
    }
  }
}

// The symbols zxing-cpp reads in each picture, "FORMAT:text" in UTF-8 (a
// Code 128 FNC4 letter as its Latin-1 character, which zbar does not
// decode); none when /usr/bin/python3 or its zxingcpp is not installed.
std::optional<std::vector<std::set<std::string>>> ZxingRead(const QStringList& pictures) {
  const QString python = QStringLiteral("/usr/bin/python3");
  if (!QFileInfo::exists(python)) return std::nullopt;
  const QString script = ToQ(test::SourceDir() + "/tests/printing/zxing_read.py");
  const test::ToolRun run = RunTool(python, QStringList{script} + pictures);
  if (run.exitCode == 3) return std::nullopt;
  EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
  std::vector<std::set<std::string>> read(static_cast<std::size_t>(pictures.size()));
  for (const QString& line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    const std::size_t k = line.left(blank).toUInt();
    if (k < read.size()) read[k].insert(line.mid(blank + 1).toUtf8().toStdString());
  }
  return read;
}

// The seeded layout prints the Code 128 of each reference: one with accented
// capitals reads back as written (FNC4 letters), one with the euro sign,
// which Code 128 cannot hold, has no barcode and its label is named.
TEST_F(SeededLabelSheet, AccentedReferencesReadBackAndOthersAreNamed) {
  if (!OnPath("pdftoppm") || !OnPath("zbarimg")) GTEST_SKIP() << "pdftoppm or zbarimg not on the PATH";
  const std::vector<std::string> references = {"CITT\xC0", "PER\xD2-2", "Citt\xE0 #L", "CITT\x80", "Anta-1",
                                                "\xC8 Fianco"};
  test::ScopedHome home;
  ASSERT_TRUE(SeedProgramFolder(test::SourceDir() + "/share", home.Path()));
  SetupWorkFolders();
  ASSERT_TRUE(LoadLabelLayout(kDefaultLabelLayoutName));
  TLabelLayout& t = gStEtic.Layout;
  t.BarcodeOn = false;
  GridData source(10, static_cast<int>(references.size()) + 1);
  for (int c = 0; c < 10; ++c) source.SetCell(c, 0, "C" + std::to_string(c));
  for (std::size_t i = 0; i < references.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    source.SetRowTexts(row, {std::to_string(row), references[i], "Truciolare-18", "1", "2500", "1200"});
  }
  FillLabelDataGrid(source);
  ui::Scripted().Clear();
  QPrinter& printer = ProgramPrinter().Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  const std::string pdf = home.File("citta.pdf");
  printer.setOutputFileName(ToQ(pdf));
  ASSERT_TRUE(PrintLabels(false));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kNotice),
            std::vector<std::string>{"Attenzione: Codice a barre non creato per le etichette:\nriga 4: CITT\x80"});

  const QString prefix = ToQ(home.File("citta"));
  ASSERT_EQ(RunTool("pdftoppm", {"-r", "300", "-gray", "-f", "1", "-l", "1", ToQ(pdf), prefix}).exitCode, 0);
  const QStringList images = QDir(ToQ(home.Path())).entryList({QFileInfo(prefix).fileName() + "*.pgm"});
  ASSERT_EQ(images.size(), 1);
  const QImage page(ToQ(home.Path()) + images[0]);
  ASSERT_FALSE(page.isNull());
  const double pixelsPerMm = page.width() / t.PageWidth;
  QStringList crops;
  for (std::size_t k = 0; k < references.size(); ++k) {
    const int c = static_cast<int>(k) % t.LabelColumns, r = static_cast<int>(k) / t.LabelColumns;
    const QRect cell(static_cast<int>((t.PageLeftOffset + c * t.LabelWidth) * pixelsPerMm),
                     static_cast<int>((t.PageTopOffset + r * t.LabelHeight) * pixelsPerMm),
                     static_cast<int>(t.LabelWidth * pixelsPerMm), static_cast<int>(t.LabelHeight * pixelsPerMm));
    crops << ToQ(home.File("citta-" + std::to_string(k) + ".pgm"));
    ASSERT_TRUE(page.copy(cell).save(crops.back(), "PGM"));
  }
  // zbar decodes every symbol drawn (its check value is right), though it
  // drops FNC4; zxing-cpp gives the text back.
  for (std::size_t k = 0; k < references.size(); ++k) {
    const QString zbar = RunTool("zbarimg", {"-q", crops[static_cast<int>(k)]}).out;
    EXPECT_EQ(zbar.count(QStringLiteral("CODE-128:")), k == 3 ? 0 : 1) << references[k] << ": " << zbar.toStdString();
  }
  const auto read = ZxingRead(crops);
  if (!read) GTEST_SKIP() << "/usr/bin/python3 with zxingcpp is not installed";
  for (std::size_t k = 0; k < references.size(); ++k) {
    const std::string reference = references[k].substr(0, static_cast<std::size_t>(t.BarcodeMaxChars));
    const std::set<std::string> expected =
        k == 3 ? std::set<std::string>{} : std::set<std::string>{"Code128:" + Cp1252ToUtf8(reference)};
    EXPECT_EQ((*read)[k], expected) << "label " << k + 1;
  }
}

}  // namespace
}  // namespace talvem
