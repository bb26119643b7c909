#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/TgComuni.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Process.h"
#include "platform/base/Ui.h"
#include "printing/TgAStGrf.h"
#include "printing/TgCode128.h"
#include "printing/TgModPdp_Render.h"
#include "printing/TgStEtic.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

std::vector<std::string> Errors() { return ui::Scripted().Texts(ui::Shown::kMessage); }

bool SquareReader(const std::string&, const char*, Bitmap& picture) {
  picture.Width = picture.Height = 84;
  picture.Pixels.assign(84 * 84, 0xFF000000u);
  return true;
}

// The dark runs of a module string as (first module, width) pairs.
std::vector<std::pair<int, int>> Runs(const std::string& modules) {
  std::vector<std::pair<int, int>> runs;
  for (std::size_t i = 0; i < modules.size();) {
    if (modules[i] != '1') {
      ++i;
      continue;
    }
    std::size_t n = 0;
    while (i + n < modules.size() && modules[i + n] == '1') ++n;
    runs.emplace_back(static_cast<int>(i), static_cast<int>(n));
    i += n;
  }
  return runs;
}

class ScopedPath {
 public:
  explicit ScopedPath(const std::string& path) {
    const char* old = std::getenv("PATH");
    old_ = old ? old : "";
    setenv("PATH", path.c_str(), 1);
  }
  ~ScopedPath() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

class LabelBarcode : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.ArchiveFolder = tmp_.Path();
    gFolders.TmpFolder = tmp_.Path();
    GridData source(8, 3);
    source.SetRowTexts(0, {"Codice", "Riferimento", "Materiale", "N.pz", "Largh.", "Alt.", "Pannello", "Note"});
    source.SetRowTexts(1, {"7", "036000291452 anta", "MDF", "2", "100", "50", "1", ""});
    source.SetRowTexts(2, {"8", "B7", "MDF", "1", "100", "50", "1", ""});
    FillLabelDataGrid(source);
    auto& s = gStEtic;
    s.Target = &canvas_;
    s.LabelPreviewMode = true;
    s.LabelScaleX = s.LabelScaleY = 10;
    s.LabelCurrentRow = 1;
    s.LabelRightEdge = 200;
    s.LabelBottomEdge = 100;
    SetImageReader(&SquareReader);
  }
  void TearDown() override {
    path_.reset();
    SetImageReader(nullptr);
  }

  std::vector<const RecordingCanvas::Op*> Bars() const { return canvas_.OfKind("Polygon"); }

  // The generator on the PATH, a script, and a layout whose label barcode
  // it makes, of the label's material.
  void UseGenerator(const std::string& script) {
    test::WriteBytes(bin_.File("zint"), script);
    ASSERT_EQ(chmod(bin_.File("zint").c_str(), 0755), 0);
    path_ = std::make_unique<ScopedPath>(bin_.Path());
    TLabelLayout& t = gStEtic.Layout;
    t.BarcodeOn = true;
    t.BarcodeOther = true;
    t.BarcodeFromFormula = true;
    t.BarcodeFormula = "[CP3]";
    t.BarcodeBoxHeight = 20;
  }

  test::TempFolder tmp_;
  RecordingCanvas canvas_;
  test::TempFolder bin_;
  std::unique_ptr<ScopedPath> path_;
};

TEST_F(LabelBarcode, SlotCode128OfA1CarriesCheckValue14) {
  RecParEtc2 slot;
  slot.hCodBar = 10;
  slot.sCodBar = 1;
  slot.yCodBar = 2;
  DrawSlotCode128(slot, "A1");
  std::string expected = Code128PatternModules(kCode128StartB) + Code128PatternModules(kCode128Fnc1) +
                         Code128PatternModules(kCode128Patterns[33]) + Code128PatternModules(kCode128Patterns[17]) +
                         Code128PatternModules(kCode128Patterns[14]) + Code128PatternModules(kCode128Stop);
  const auto runs = Runs(expected);
  const auto bars = Bars();
  ASSERT_EQ(bars.size(), runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto& p = bars[i]->Points;
    EXPECT_EQ(p[0], (std::pair<int, int>{runs[i].first * 10, 20}));
    EXPECT_EQ(p[2], (std::pair<int, int>{(runs[i].first + runs[i].second) * 10 - 1, 120}));
  }
  EXPECT_EQ(bars[0]->Brush.Color, clBlack);
  // Afterwards: a transparent brush, an empty font cache and black text.
  EXPECT_EQ(canvas_.Brush.Style, BrushStyle::Clear);
  EXPECT_TRUE(gStEtic.CacheFontName.empty());
  EXPECT_EQ(canvas_.Font.Color, clBlack);
}

TEST_F(LabelBarcode, SlotBarcodeOptions) {
  RecParEtc2 slot;
  slot.hCodBar = 10;
  DrawSlotCode128(slot, "A1");  // module of the layout, 0,3
  ASSERT_FALSE(Bars().empty());
  EXPECT_EQ(Bars()[0]->Points[1].first, 6 - 1);
  const std::size_t one = Bars().size();

  canvas_.ops.clear();
  gStEtic.Layout.BarcodeMaxChars = 2;
  DrawSlotCode128(slot, "A123");  // not cut to "A1": named instead
  EXPECT_TRUE(Bars().empty());
  DrawSlotCode128(slot, "A1");
  EXPECT_EQ(Bars().size(), one);

  canvas_.ops.clear();
  slot.DisCodBarOk = true;
  DrawSlotCode128(slot, "A1");
  slot.DisCodBarOk = false;
  slot.hCodBar = 0;
  DrawSlotCode128(slot, "A1");
  EXPECT_TRUE(Bars().empty());
}

TEST_F(LabelBarcode, InkReductionNarrowsEveryBarByItsShareOfAModuleAndAPixel) {
  gStEtic.LabelScaleX = gStEtic.LabelScaleY = 1000;
  DrawLabelCode128("A1", 15, 0.3, 10, 0, 0);
  ASSERT_FALSE(Bars().empty());
  // The start symbol begins with a bar of two modules: 600 units less 45, less one.
  EXPECT_EQ(Bars()[0]->Points[0].first, 0);
  EXPECT_EQ(Bars()[0]->Points[1].first, 600 - 45 - 1);
}

// A slot text Code 128 carries (an accented letter through FNC4) is drawn; one
// it cannot (the euro sign) draws nothing and names its label, once for the
// copies of the row, beside any other value of the row not coded.
TEST_F(LabelBarcode, ASlotTextCode128CannotHoldIsNamedNotDrawn) {
  RecParEtc2 slot;
  slot.hCodBar = 10;
  slot.sCodBar = 1;
  gStEtic.UncodedLabels.clear();
  DrawSlotCode128(slot, "CITT\xC0");
  EXPECT_EQ(Runs(Code128Modules("CITT\xC0")).size(), Bars().size());
  EXPECT_TRUE(gStEtic.UncodedLabels.empty());

  canvas_.ops.clear();
  DrawSlotCode128(slot, "CITT\x80");
  DrawSlotCode128(slot, "CITT\x80");  // a second copy of the row
  EXPECT_TRUE(Bars().empty());
  gStEtic.Layout.LabelModule = 1;
  gStEtic.Layout.BarcodeBoxHeight = 10;
  DrawLabelEanBarcode("CITT\x80");
  EXPECT_EQ(gStEtic.UncodedLabels,
            (std::vector<std::string>{"riga 1 (036000291452 anta): CITT\x80"}));
  DrawLabelEanBarcode("96385075");
  gStEtic.LabelCurrentRow = 2;
  DrawSlotCode128(slot, "\x80");
  EXPECT_EQ(gStEtic.UncodedLabels,
            (std::vector<std::string>{"riga 1 (036000291452 anta): CITT\x80",
                                      "riga 1 (036000291452 anta): 96385075", "riga 2 (B7): \x80"}));
}

// A slot's Code 128 is drawn whole on its own label or not at all: a text
// longer than the layout's barcode length (cut, it would scan as another
// reference) or a symbol past an edge of its label (it would lie on the next
// one) draws nothing and names the label and why.
TEST_F(LabelBarcode, ASlotCodeCutOrPastItsLabelIsNamedNotDrawn) {
  TLabelLayout& t = gStEtic.Layout;
  t.LabelColumns = 3;
  t.LabelRows = 8;
  t.LabelWidth = 70;
  t.LabelHeight = 37;
  t.FirstLeftMargin = 3;
  t.NextLeftMargin = 5;
  t.FirstTopMargin = t.NextTopMargin = 2;
  t.BarcodeMaxChars = 18;
  const std::string eighteen = "ABCDEFGHIJKLMNOPQR", long22 = "ABCDEFGHIJKLMNOPQRSTUV";
  const double wide = static_cast<double>(Code128Modules(eighteen).size()) * 0.25;  // 61 mm
  const std::string tooLong = "Lunghezza max in caratteri del codice a barre 18", off = "non entra nell'etichetta";
  struct Case {
    int cell;  // 1: first column, 2: second (other left margin)
    std::string text;
    double x, y;
    std::string why;  // empty: drawn
  };
  const Case cases[] = {
      {1, eighteen, 1, 6, ""},
      {1, long22, 1, 6, tooLong},
      {1, eighteen, 67 - wide, 6, ""},  // up to the right edge of the label
      {1, eighteen, 67 - wide + 0.25, 6, off},
      {2, eighteen, 65 - wide, 6, ""},
      {2, eighteen, 67 - wide, 6, off},  // the second column's margin is wider
      {1, "A1", -3, 6, ""},
      {1, "A1", -3.25, 6, off},
      {1, "A1", 1, -2.25, off},
      {1, "A1", 1, 26, ""},  // 9 mm high, down to the bottom edge at 35
      {1, "A1", 1, 26.25, off},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.x) + ", " + std::to_string(c.y) + " in cell " +
                 std::to_string(c.cell));
    SetLabelOrigin(c.cell);
    RecParEtc2 slot;
    slot.hCodBar = 9;
    slot.sCodBar = 0.25;
    slot.xCodBar = c.x;
    slot.yCodBar = c.y;
    canvas_.ops.clear();
    gStEtic.UncodedLabels.clear();
    DrawSlotCode128(slot, c.text);
    if (c.why.empty()) {
      EXPECT_EQ(Bars().size(), Runs(Code128Modules(c.text)).size());
      EXPECT_TRUE(gStEtic.UncodedLabels.empty());
    } else {
      EXPECT_TRUE(Bars().empty());
      EXPECT_EQ(gStEtic.UncodedLabels,
                std::vector<std::string>{"riga 1 (036000291452 anta): " + c.text + " (" + c.why + ")"});
    }
  }
}

// 7 or 12 digits lack only their check digit, which is computed; 8 or 13 must
// carry the right one.
TEST_F(LabelBarcode, EanModulesOfEachLength) {
  struct Case {
    const char* value;
    const char* digits;  // of the symbol; empty: no symbol
  };
  const Case cases[] = {{"9638507", "96385074"},         {"96385074", "96385074"},
                        {"96385075", ""},                 {"400638133393", "4006381333931"},
                        {"4006381333931", "4006381333931"}, {"4006381333932", ""},
                        {"036000291452", "0360002914522"}, {"123456", ""},
                        {"12345a78", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string m = LabelEanModules(c.value);
    if (!*c.digits) {
      EXPECT_EQ(m, "");
      continue;
    }
    const std::string full = c.digits;
    ASSERT_EQ(m.size(), full.size() == 13 ? 95u : 67u);
    EXPECT_EQ(m, EanModules(full).substr(0, m.size()));
  }
  // The right-hand code of the computed check digit closes the symbol: 4 of 9638507.
  EXPECT_EQ(LabelEanModules("9638507").substr(57, 7), "1011100");
}

// An EAN holds 7 or 8, or 12 or 13 digits, the 8 or 13 with their right check
// digit: any other value would be drawn as another number or not at all, so
// it is not drawn and the label is named.
TEST_F(LabelBarcode, AValueNoEanCanHoldIsNamedNotDrawn) {
  gStEtic.Layout.LabelModule = 1;
  gStEtic.Layout.BarcodeBoxHeight = 10;
  struct Case {
    const char* value;
    bool drawn;
  };
  const Case cases[] = {{"7351353", true},        {"73513537", true},       {"73513538", false},
                        {"036000291452", true},   {"4006381333931", true},  {"4006381333932", false},
                        {"123456", false},        {"735135381", false},     {"73513538123", false},
                        {"40063813339310", false}, {"CITT\xC0", false},     {"12345a78", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    canvas_.ops.clear();
    gStEtic.UncodedLabels.clear();
    DrawLabelEanBarcode(c.value);
    EXPECT_EQ(!Bars().empty(), c.drawn);
    EXPECT_EQ(gStEtic.UncodedLabels.size(), c.drawn ? 0u : 1u);
  }
  // A blank value is no code to make.
  gStEtic.UncodedLabels.clear();
  DrawLabelEanBarcode(" ");
  EXPECT_TRUE(gStEtic.UncodedLabels.empty());
}

TEST_F(LabelBarcode, EanWithDigitsHasLongerGuardBarsAndThirteenDigits) {
  TLabelLayout& t = gStEtic.Layout;
  t.BarcodeOn = true;
  t.LabelModule = 1;
  t.BarcodeBoxX = 10;
  t.BarcodeBoxY = 2;
  t.BarcodeBoxHeight = 20;
  DrawLabelEanBarcode("036000291452");
  const auto texts = canvas_.OfKind("Text");
  ASSERT_EQ(texts.size(), 13u);
  EXPECT_EQ(texts[0]->Text, "0");
  EXPECT_EQ(texts[12]->Text, "2");
  const auto bars = Bars();
  ASSERT_FALSE(bars.empty());
  const int guardBottom = bars.front()->Points[2].second;
  const int dataBottom = bars[2]->Points[2].second;  // the first bar of digit 2
  EXPECT_GT(guardBottom, dataBottom);
  EXPECT_LE(guardBottom, LabelY(22));
  // The digits' band ends at the bottom of the box: 24 pixels high.
  EXPECT_EQ(texts[1]->Rect.Top, LabelY(22) - 24);

  canvas_.ops.clear();
  t.BarcodeDigits = false;
  DrawLabelEanBarcode("036000291452");
  EXPECT_TRUE(canvas_.OfKind("Text").empty());
  EXPECT_EQ(Bars().front()->Points[2].second, LabelY(22));
  EXPECT_EQ(Bars()[2]->Points[2].second, LabelY(22));
}

TEST_F(LabelBarcode, LabelValueIsTheFirstWordOfTheReferenceOrTheFormula) {
  EXPECT_EQ(GetLabelBarcodeValue(1), "036000291452");
  gStEtic.Layout.BarcodeFromFormula = true;
  gStEtic.Layout.BarcodeFormula = "X[CP1]";
  gStEtic.LabelCurrentRow = 2;
  EXPECT_EQ(GetLabelBarcodeValue(2), "X2");
}

// The window's help, in both languages, says what the barcode holds without
// a formula: the first word of the reference (its article code), not the
// whole reference.
TEST(LabelHelp, TheBarcodeIsSaidToHoldTheFirstWordOfTheReference) {
  const struct {
    const char* file;
    const char* said;
    const char* wrong;
  } cases[] = {
      {"/share/Help/FormStEtic_Opt.rtf", "riporta la prima parola del Riferimento del pezzo",
       "riporta il Riferimento del pezzo"},
      {"/share/Help_en/FormStEtic_Opt.rtf", "holds the first word of the Reference of the piece",
       "holds the Reference of the piece"},
  };
  for (const auto& c : cases) {
    const std::string help = test::ReadBytes(test::SourceDir() + c.file);
    ASSERT_FALSE(help.empty()) << c.file;
    EXPECT_NE(help.find(c.said), std::string::npos) << c.file;
    EXPECT_EQ(help.find(c.wrong), std::string::npos) << c.file;
  }
}

TEST_F(LabelBarcode, WithoutTheGeneratorTheLabelGetsItsEan) {
  test::TempFolder empty;
  ScopedPath path(empty.Path());
  TLabelLayout& t = gStEtic.Layout;
  t.BarcodeOn = true;
  t.BarcodeOther = true;
  t.LabelModule = 1;
  int runs = 0;
  gStEtic.RunProgram = [&](auto&&...) {
    ++runs;
    return ProcessResult{true, true, 0};
  };
  EXPECT_FALSE(LabelGeneratorPresent());
  DrawLabel(1, 1);
  EXPECT_FALSE(Bars().empty());
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(ExpandLabelPlaceholders("[AG6]"), "EAN 8 - EAN 13");
}

class LabelGenerator : public LabelBarcode {
 protected:
  void SetUp() override {
    LabelBarcode::SetUp();
    UseGenerator("#!/bin/sh\nexit 0\n");
    gStEtic.RunProgram = [this](const std::string& program, const std::vector<std::string>& args,
                                const std::string& dir, double timeout) {
      calls.push_back({program, args, dir});
      if (std::find(args.begin(), args.end(), "--batch") != args.end()) {
        // One picture per line of the data, numbered by the line, but for a value refused.
        batchData = test::ReadBytes(dir + "Dati.txt");
        std::string rest = batchData;
        for (int line = 1; !rest.empty(); ++line) {
          const std::string value = rest.substr(0, rest.find('\n'));
          rest.erase(0, std::min(rest.size(), value.size() + 1));
          char name[32];
          std::snprintf(name, sizeof name, "Q%06d.bmp", line);
          if (value != refused) test::WriteBytes(dir + name, "BM");
        }
        return ProcessResult{true, true, refused.empty() ? 0 : 6};
      }
      staleSeen = staleSeen || fs::FileExists(dir + "ImgQRC.bmp");
      struct stat st {};
      folderModes.push_back(::stat(dir.c_str(), &st) == 0 ? st.st_mode & 07777 : 0);
      data.push_back(test::ReadBytes(dir + "DatiQRC.txt"));
      EXPECT_LE(timeout, 6.1);
      if (makePicture && exitCode == 0) test::WriteBytes(dir + "ImgQRC.bmp", "BM");
      return ProcessResult{true, true, exitCode};
    };
  }
  struct Call {
    std::string program;
    std::vector<std::string> args;
    std::string dir;
  };
  std::vector<Call> calls;
  std::vector<std::string> data;
  std::vector<mode_t> folderModes;  // of the folder of each call for one value
  bool staleSeen = false;
  bool makePicture = true;
  int exitCode = 0;  // the generator's exit status; not 0: no picture
  std::string batchData;  // the data of the last call for a whole run
  std::string refused;    // the value a call for a whole run makes no picture of
};

TEST_F(LabelGenerator, RunsOncePerValueWithItsArgumentsInTheTemporaryFolder) {
  ASSERT_TRUE(LabelGeneratorPresent());
  DrawLabel(1, 1);
  DrawLabel(1, 2);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].program, bin_.File("zint"));
  EXPECT_EQ(calls[0].args,
            (std::vector<std::string>{"-o", "ImgQRC.bmp", "-b", "58", "--scale=4", "-i", "./DatiQRC.txt"}));
  EXPECT_EQ(data[0], "036000291452 anta");
  EXPECT_EQ(canvas_.OfKind("Bitmap").size(), 2u);
  EXPECT_TRUE(Bars().empty());
  EXPECT_EQ(ExpandLabelPlaceholders("[AG6]"), "QR-Code - Quick Response code");

  // A new value: the generator starts in a folder of its own again, where
  // no old picture can stand.
  gStEtic.Layout.BarcodeKind = 1;
  DrawLabel(2, 1);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(staleSeen);
  EXPECT_EQ(calls[1].args[3], "71");
  EXPECT_TRUE(Errors().empty());
  // Each call's folder was made new for it, this user's alone, away from the
  // shared temporary folder, and went once its picture was read.
  EXPECT_NE(calls[0].dir, calls[1].dir);
  EXPECT_EQ(folderModes, (std::vector<mode_t>{0700, 0700}));
  for (const Call& call : calls) {
    EXPECT_NE(call.dir.rfind(fs::TempDirectory() + "/", 0), std::string::npos) << call.dir;
    EXPECT_NE(call.dir.rfind(tmp_.Path(), 0), 0u) << call.dir;
    EXPECT_FALSE(fs::NameTaken(call.dir)) << call.dir;
  }
  EXPECT_TRUE(fs::ListFiles(tmp_.Path()).empty());
}

// A run of labels has the pictures of all its values made in one call; a
// value that call did not make is made as usual when its label is drawn.
// The pictures of the run go with it.
TEST_F(LabelGenerator, ARunHasThePicturesOfItsValuesMadeInOneCall) {
  gStEtic.Layout.CopiesPerPiece = true;  // two labels of row 1, one of row 2
  for (const std::string refuse : {"", "B7"}) {
    SCOPED_TRACE(refuse);
    calls.clear();
    gStEtic.LastBarcodeValue.clear();
    refused = refuse;
    RecordingPreviewPages pages;
    gStEtic.Preview = &pages;
    ASSERT_TRUE(PrintLabels(true));
    gStEtic.Preview = nullptr;
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(std::find(calls[0].args.begin(), calls[0].args.end(), "--batch"), calls[0].args.end());
    EXPECT_EQ(batchData, "036000291452 anta\nB7\n");
    EXPECT_EQ(calls.size(), refuse.empty() ? 1u : 2u);
    std::size_t pictures = 0;
    for (const auto& page : pages.pages) pictures += page->OfKind("Bitmap").size();
    EXPECT_EQ(pictures, 3u);
    EXPECT_NE(calls[0].dir.rfind(tmp_.Path(), 0), 0u) << calls[0].dir;
    EXPECT_FALSE(fs::NameTaken(calls[0].dir)) << "the run's folder goes with it";
  }
}

// The generator opens the files it is given by their names itself. What
// another user plants in the shared temporary folder under the names it
// worked with there (a link to a file of someone else, one leading nowhere,
// a hard link) is neither given to it nor changed, and the barcodes still come
// out, of one value and of a whole run. The generator here is a program that
// writes its pictures where it is started, as the real one does, through any
// link standing there.
TEST_F(LabelBarcode, NothingPlantedInTheSharedTemporaryFolderReachesTheGenerator) {
  test::TempFolder outside;
  const std::string log = bin_.File("chiamate.txt");
  UseGenerator("#!/bin/sh\n"
               "echo \"$(pwd -P)\" >> '" + log + "'\n"
               "while [ $# -gt 0 ]; do\n"
               "  case \"$1\" in -o) out=$2; shift ;; -i) in=$2; shift ;; --batch) batch=1 ;; esac\n"
               "  shift\n"
               "done\n"
               "if [ -z \"$batch\" ]; then cat \"$in\" > \"$out\"; exit 0; fi\n"
               "n=0\n"
               "while IFS= read -r line; do\n"
               "  n=$((n + 1)); printf '%s' \"$line\" > \"$(printf 'Q%06d.bmp' \"$n\")\"\n"
               "done < \"$in\"\n");
  gStEtic.Layout.CopiesPerPiece = true;  // a run: two labels of row 1, one of row 2

  enum class Plant { kLink, kDanglingLink, kHardLink };
  const std::string victim = outside.File("vittima");
  const char* const names[] = {"ImgQRC.bmp", "DatiQRC.txt", "QrcBatch", "QrcBatch/Dati.txt", "QrcBatch/Q000001.bmp",
                               "QrcBatch/Q000002.bmp"};
  for (const Plant plant : {Plant::kLink, Plant::kDanglingLink, Plant::kHardLink}) {
    for (const std::string name : names) {
      SCOPED_TRACE(name + (plant == Plant::kLink ? " link" : plant == Plant::kDanglingLink ? " dangling" : " hard"));
      for (const char* top : {"ImgQRC.bmp", "DatiQRC.txt", "QrcBatch"}) fs::RemoveTree(tmp_.File(top));
      ::unlink(victim.c_str());
      ::unlink(log.c_str());
      if (plant != Plant::kDanglingLink) test::WriteBytes(victim, "dell'utente");
      if (name.find('/') != std::string::npos) {
        ASSERT_TRUE(fs::CreateDirectory(tmp_.File("QrcBatch")));
      }
      const std::string planted = tmp_.File(name);
      ASSERT_EQ(plant == Plant::kHardLink ? ::link(victim.c_str(), planted.c_str())
                                          : ::symlink(victim.c_str(), planted.c_str()),
                0);
      const auto shared = fs::ListFiles(tmp_.Path());

      auto& st = gStEtic;
      st.LastBarcodeValue.clear();
      st.Target = &canvas_;  // the run below leaves its own page
      st.LabelPreviewMode = true;
      st.LabelScaleX = st.LabelScaleY = 10;
      canvas_.ops.clear();
      DrawLabel(1, 1);
      EXPECT_EQ(canvas_.OfKind("Bitmap").size(), 1u) << "one value";
      RecordingPreviewPages pages;
      gStEtic.Preview = &pages;
      ASSERT_TRUE(PrintLabels(true));
      gStEtic.Preview = nullptr;
      std::size_t pictures = 0;
      for (const auto& page : pages.pages) pictures += page->OfKind("Bitmap").size();
      EXPECT_EQ(pictures, 3u) << "a run";

      if (plant == Plant::kDanglingLink)
        EXPECT_FALSE(fs::NameTaken(victim)) << "made through the link";
      else
        EXPECT_EQ(test::ReadBytes(victim), "dell'utente");
      EXPECT_EQ(fs::ListFiles(outside.Path()), plant == Plant::kDanglingLink ? std::vector<std::string>{}
                                                                             : std::vector<std::string>{"vittima"});
      EXPECT_TRUE(fs::NameTaken(planted)) << "left to whoever planted it";
      EXPECT_EQ(fs::ListFiles(tmp_.Path()), shared);
      // The generator ran twice (the value, then the run's two values in one
      // call), each time in a folder of its own that is gone.
      std::string folders = test::ReadBytes(log);
      int runs = 0;
      for (std::string folder; !folders.empty(); ++runs) {
        folder = folders.substr(0, folders.find('\n'));
        folders.erase(0, folder.size() + 1);
        EXPECT_NE(folder.rfind(fs::CanonicalPath(tmp_.File(".")), 0), 0u) << folder;
        EXPECT_FALSE(fs::NameTaken(folder)) << folder;
      }
      EXPECT_EQ(runs, 2);
    }
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LabelGenerator, ItalicMarksSplitTheDataIntoLines) {
  gStEtic.Layout.BarcodeFormula = "[CP3]<i>[CP4]";
  DrawLabel(2, 1);
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ(data[0], "B7\r\nMDF");
}

TEST_F(LabelGenerator, ARunWithoutAPictureIsNotRemembered) {
  makePicture = false;
  DrawLabel(1, 1);
  DrawLabel(1, 2);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_TRUE(canvas_.OfKind("Bitmap").empty());
  EXPECT_TRUE(Errors().empty());
}

// The generator is given UTF-8; the kinds that can mark it as UTF-8 (ECI 26)
// do so when the value holds other than ASCII, so that a scanner reads the
// accented letters as they are.
TEST_F(LabelGenerator, AccentedValuesGoAsUtf8MarkedWhereTheKindCanSayIt) {
  gStEtic.Layout.BarcodeFormula = "Citt\xE0 \x80";
  struct Case {
    TBarcodeKind kind;
    bool marked;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{9, true}, Case{12, true}, Case{3, false}, Case{4, false}}) {
    SCOPED_TRACE(c.kind);
    calls.clear();
    data.clear();
    gStEtic.Layout.BarcodeKind = c.kind;
    DrawLabel(1, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(data[0], "Citt\xC3\xA0 \xE2\x82\xAC");
    const auto& a = calls[0].args;
    EXPECT_EQ(std::count(a.begin(), a.end(), "--eci=26"), c.marked ? 1 : 0);
    EXPECT_EQ(std::count(a.begin(), a.end(), "--binary"), 0);
  }
  // Plain ASCII goes without the mark, which older scanners would show.
  calls.clear();
  gStEtic.Layout.BarcodeKind = 0;
  gStEtic.Layout.BarcodeFormula = "Door";
  DrawLabel(1, 1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(std::count(calls[0].args.begin(), calls[0].args.end(), "--eci=26"), 0);
}

// A value the generator refuses (exit status not 0) is named once per row,
// and its further copies do not run the generator again; the message lists
// every such label of the run in one warning.
TEST_F(LabelGenerator, RefusedValuesAreNamedInOneMessage) {
  exitCode = 6;
  DrawLabel(1, 1);
  DrawLabel(1, 2);
  DrawLabel(2, 1);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_TRUE(canvas_.OfKind("Bitmap").empty());
  ASSERT_EQ(gStEtic.UncodedLabels, (std::vector<std::string>{"riga 1: 036000291452 anta", "riga 2: B7"}));
  const auto notices = [] { return ui::Scripted().Texts(ui::Shown::kNotice); };
  EXPECT_TRUE(notices().empty()) << "nothing said while drawing";
  ReportUncodedLabels();
  EXPECT_EQ(notices(), (std::vector<std::string>{
                           "Attenzione: Codice a barre non creato per le etichette:\nriga 1: 036000291452 anta\nriga 2: B7"}));
  EXPECT_TRUE(gStEtic.UncodedLabels.empty());
  ReportUncodedLabels();
  EXPECT_EQ(notices().size(), 1u) << "said once";

  // A value the generator takes again after a refusal is drawn.
  exitCode = 0;
  gStEtic.Layout.BarcodeFormula = "[CP4]";
  DrawLabel(1, 1);
  EXPECT_EQ(canvas_.OfKind("Bitmap").size(), 1u);
  EXPECT_TRUE(gStEtic.UncodedLabels.empty());
}

// A value of nothing but line breaks (and blanks) has nothing to code: the
// generator is not run and no label is named.
TEST_F(LabelGenerator, LineBreaksAloneGiveNoCode) {
  for (const char* formula : {"<i>", "<i><i>", " <i> <i>"}) {
    SCOPED_TRACE(formula);
    gStEtic.Layout.BarcodeFormula = formula;
    DrawLabel(1, 1);
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(canvas_.OfKind("Bitmap").empty());
  EXPECT_TRUE(gStEtic.UncodedLabels.empty());
}

TEST_F(LabelGenerator, QrCodeBoxIsSquareOnItsHeight) {
  TLabelLayout& t = gStEtic.Layout;
  t.BarcodeBoxWidth = 30;
  t.BarcodeBoxHeight = 20;
  t.BarcodeBoxX = 3;
  t.BarcodeBoxY = 3;
  DrawLabel(1, 1);
  EXPECT_EQ(t.BarcodeBoxWidth, 20);
  const auto bitmaps = canvas_.OfKind("Bitmap");
  ASSERT_EQ(bitmaps.size(), 1u);
  EXPECT_EQ(bitmaps[0]->Rect, (TRect{30, 30, 230, 230}));
}

TEST_F(LabelGenerator, AnEmptyPictureIsReported) {
  SetImageReader(nullptr);  // nothing can be read
  DrawLabel(1, 1);
  ASSERT_FALSE(Errors().empty());
  EXPECT_NE(Errors().back().find("Attenzione immagine QR Code vuota"), std::string::npos);
  EXPECT_TRUE(canvas_.OfKind("Bitmap").empty());
}

// ---- The process runner

TEST(ProgramRunner, RunsInTheGivenFolderWithoutAShellAndWaits) {
  test::TempFolder dir;
  const ProcessResult r = RunProgramAndWait("/usr/bin/touch", {"fatto; rm -rf x"}, dir.Path(), 5);
  EXPECT_TRUE(r.Started);
  EXPECT_TRUE(r.Finished);
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_TRUE(fs::FileExists(dir.File("fatto; rm -rf x")));
}

TEST(ProgramRunner, AChildThatTakesTooLongIsStopped) {
  const auto start = std::chrono::steady_clock::now();
  const ProcessResult r = RunProgramAndWait("/bin/sleep", {"20"}, "", 0.2);
  EXPECT_TRUE(r.Started);
  EXPECT_FALSE(r.Finished);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(ProgramRunner, AMissingProgramDoesNotStart) {
  EXPECT_FALSE(RunProgramAndWait("/nessuna/cartella/zint", {}, "", 1).Started);
}

}  // namespace
}  // namespace talvem
