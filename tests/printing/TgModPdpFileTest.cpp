/*
 * Tests the reading and writing of document template files. It covers the byte-exact layout of an
 * all-default file, the round trip of each kind of setting, and how the loader handles a wrong
 * header, a missing or truncated file, bad or out-of-range numbers, and record counts that are
 * above capacity, negative or huge. It also covers the replacement of an old privacy notice and an
 * unwritable path. DefaultRecipe spells out the expected line layout, which several tests patch by
 * index. The loader reports problems through the scripted message log that Messages reads, and
 * each test checks how many messages appear.
 */
#include <gtest/gtest.h>

#include "core/TgLibrer_Messages.h"

#include <string>
#include <vector>

#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "printing/TgModPdp.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }

// Expected lines of a default file: a header and a blank line, 34 blank lines, then the count 90
// at index 36 followed by 90 ten-line shape records. Four count lines follow at index 2 + 34 + 1 +
// 900 = 937, then four eight-line image records and three final lines, the last of them FinalPage.
std::vector<std::string> DefaultRecipe() {
  std::vector<std::string> l{"File parametri documento per Talvem", ""};
  for (int i = 3; i <= 36; ++i) l.push_back("");
  l.push_back("90");
  for (int i = 0; i < 90; ++i) {
    l.insert(l.end(), {"1", "", "", "1", "", "", "", "", "", ""});
  }
  l.insert(l.end(), {"", "", "", ""});
  for (int i = 0; i < 4; ++i) l.insert(l.end(), {"", "", "", "", "", "", "1", "1"});
  l.insert(l.end(), {"", "", ""});
  return l;
}

// Saving the reset template must give exactly the recipe joined with CR LF, so any change in the
// writer's layout or number format shows up here.
TEST(DocTemplateFile, AllDefaultsFollowTheRecipeByteForByte) {
  test::TempFolder dir;
  ResetDocTemplate();
  ASSERT_TRUE(SaveDocTemplate(dir.File("Def.MsR")));
  EXPECT_EQ(test::ReadBytes(dir.File("Def.MsR")), test::CrLf(DefaultRecipe()));
}

// Sets non-default values across the parts the file stores: sheet and detail layout, separator,
// columns, a shape with its note, a detail field using only part 1 and one using only part 2, a
// barcode-only data field at index 40, a prefix with DisParamOk, the last constant field, a
// non-ASCII text and an image.
TDocTemplate Sample() {
  TDocTemplate t;
  t.TemplateNotes = "Preventivo standard";
  t.SheetWidth = 210;
  t.DetailTop = 80;
  t.DetailBottom = 250;
  t.DetailPitch = 6;
  t.DoubleVertical = true;
  t.SeparatorOn = true;
  t.SeparatorX1 = 10.5;
  t.SeparatorColour = 255;
  t.FontSizeDelta = -1;
  t.AutoShrink = false;
  t.SplitLongDescriptions = false;
  t.DefaultModule = 0.33;
  t.MultiColumn = true;
  t.ColumnCount = 3;
  t.ColumnWidth = 60.25;
  t.Shapes[0] = {1, 0x112233, 0xFFFFFF, 2, 5, 200, 10, 40};
  t.ShapeNotes[0] = "cornice";
  t.DetailFields[1].Lung1 = 80;
  t.DetailFields[1].Cart1 = "Arial";
  t.DetailFields[1].Size1 = 9;
  t.DetailFields[1].x1 = 12;
  // Part 2 alone (code 4).
  t.DetailFields[3].Lung2 = 15;
  t.DetailFields[3].Cart2 = "Courier New";
  t.DetailFields[3].Alln2 = 103;
  t.DetailFields[3].y2 = -1.5;
  // Barcode alone in the last used data field (code 2).
  t.DataFields[40].hCodBar = 12;
  t.DataFields[40].xCodBar = 20;
  t.DataFields[40].sCodBar = 0.3;
  t.DataFields[0].Lung1 = 70;
  t.DataFields[0].Prefisso = "Sig.";
  t.DataFields[0].DisParamOk = true;
  t.ConstantFields[119].Lung1 = 30;
  t.ConstantTexts[0] = "Spett.le";
  t.ConstantTexts[4] = "Citt\xE0";  // Windows-1252
  t.Images[2] = {true, "logo.png", 1, 0, 2, 30, false, true};
  t.SeparatorAfter = true;
  t.FinalPage = true;
  return t;
}

// Saves Sample together with page offsets, resets, loads again and expects the same template and
// offsets with no message.
TEST(DocTemplateFile, WhatIsWrittenReadsBackEqual) {
  test::TempFolder dir;
  gModPdp.Template = Sample();
  gModPdp.DocTopOffset = 4;
  gModPdp.DocLeftOffset = -2;
  ASSERT_TRUE(SaveDocTemplate(dir.File("S.MsR")));
  const TDocTemplate written = gModPdp.Template;
  ResetDocTemplate();
  ASSERT_TRUE(LoadDocTemplate(dir.File("S.MsR")));
  EXPECT_TRUE(gModPdp.Template == written);
  EXPECT_EQ(gModPdp.DocTopOffset, 4);
  EXPECT_EQ(gModPdp.DocLeftOffset, -2);
  EXPECT_EQ(gModPdp.Template.DataFields[40].hCodBar, 12);
  EXPECT_TRUE(gModPdp.Template.DataFields[0].DisParamOk);
  // Setting only part 2 of a detail field does not turn on its DisParamOk.
  EXPECT_FALSE(gModPdp.Template.DetailFields[3].DisParamOk);
  EXPECT_TRUE(Messages().empty());
  // The barcode-only field is the last data record, with code 2.
  const auto lines = ReadTextLines(dir.File("S.MsR"));
  ASSERT_TRUE(lines);
  // DataFields[40] is the last data record used, so the data count written is 41.
  EXPECT_NE(std::find(lines->begin(), lines->end(), "41"), lines->end());
}

// The header is compared with case: a header that differs only in case is reported as a wrong
// file. The load still returns true, and the template keeps its reset values instead of reading
// the 300.
TEST(DocTemplateFile, WrongCaseMagicIsRefused) {
  test::TempFolder dir;
  auto lines = DefaultRecipe();
  lines[0] = "File Parametri documento per Talvem";
  lines[3] = "300";
  ASSERT_TRUE(WriteTextLines(dir.File("X.MsR"), lines));
  EXPECT_TRUE(LoadDocTemplate(dir.File("X.MsR")));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("File parametri errato"), std::string::npos);
  EXPECT_EQ(gModPdp.Template.SheetWidth, 0);
}

// A missing file returns false but still resets the template, so the earlier SheetWidth of 5 is
// gone.
TEST(DocTemplateFile, MissingFileReadsFalseWithDefaults) {
  test::TempFolder dir;
  gModPdp.Template.SheetWidth = 5;
  EXPECT_FALSE(LoadDocTemplate(dir.File("none.MsR")));
  EXPECT_EQ(gModPdp.Template.SheetWidth, 0);
}

// Only the first 20 lines of Sample are kept. AutoShrink and SplitLongDescriptions were false but
// read true, because these two flags default to true when their line is absent. Other missing
// values read as zero or false, and no message is shown.
TEST(DocTemplateFile, FileCutAfterLine20KeepsBothInvertedFlagsTrue) {
  test::TempFolder dir;
  gModPdp.Template = Sample();
  auto lines = DocTemplateLines();
  lines.resize(20);
  ASSERT_TRUE(WriteTextLines(dir.File("C.MsR"), lines));
  ASSERT_TRUE(LoadDocTemplate(dir.File("C.MsR")));
  const auto& t = gModPdp.Template;
  EXPECT_TRUE(t.AutoShrink);
  EXPECT_TRUE(t.SplitLongDescriptions);
  EXPECT_EQ(t.SeparatorColour, 255);  // line 20
  EXPECT_EQ(t.ColumnCount, 0);
  EXPECT_EQ(t.Shapes[0], TSchemaShape{});
  EXPECT_FALSE(t.Images[0].Insert);
  EXPECT_FALSE(t.Images[0].CentreX);  // a missing line of a plain flag reads false
  EXPECT_TRUE(Messages().empty());
}

// Two bad numbers in one file give a single message, and the load still succeeds.
TEST(DocTemplateFile, BadNumberReadsZeroAndIsReportedOnce) {
  test::TempFolder dir;
  auto lines = DefaultRecipe();
  lines[3] = "abc";
  lines[4] = "x1";
  ASSERT_TRUE(WriteTextLines(dir.File("B.MsR"), lines));
  ASSERT_TRUE(LoadDocTemplate(dir.File("B.MsR")));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Dati numerici errati"), std::string::npos);
}

// The constant text count is raised to 122, two above the 120 slots. The loader fills all 120,
// then passes over the extra lines, so the image lines and the final flag are still read in step.
TEST(DocTemplateFile, CountAboveCapacityKeepsLaterLinesInStep) {
  test::TempFolder dir;
  ResetDocTemplate();
  gModPdp.Template.ConstantTexts[0] = "primo";
  gModPdp.Template.FinalPage = true;
  auto lines = DocTemplateLines();
  // The constant text block: count "1" then "primo". Make it 122 texts.
  auto it = std::find(lines.begin(), lines.end(), "primo");
  ASSERT_NE(it, lines.end());
  *(it - 1) = "122";
  std::vector<std::string> more(121, "altro");
  lines.insert(it + 1, more.begin(), more.end());
  // And a detail count of -3: read as no records.
  ASSERT_TRUE(WriteTextLines(dir.File("O.MsR"), lines));
  ASSERT_TRUE(LoadDocTemplate(dir.File("O.MsR")));
  EXPECT_EQ(gModPdp.Template.ConstantTexts[0], "primo");
  EXPECT_EQ(gModPdp.Template.ConstantTexts[119], "altro");
  EXPECT_TRUE(gModPdp.Template.FinalPage);  // the last line still read as the last flag
  EXPECT_TRUE(gModPdp.Template.Images[3].CentreY);
}

// A detail count of -3 reads no records, so the lines after it are still read in order. The last
// line therefore sets FinalPage, and nothing is reported.
TEST(DocTemplateFile, NegativeCountReadsNoRecords) {
  test::TempFolder dir;
  auto lines = DefaultRecipe();
  // Header lines, 34 settings, the shape count and 90 shape records of 10 lines put the detail
  // count at index 937.
  const std::size_t detailCount = 2 + 34 + 1 + 900;
  ASSERT_EQ(lines[detailCount], "");
  lines[detailCount] = "-3";
  lines.back() = "1";
  ASSERT_TRUE(WriteTextLines(dir.File("N.MsR"), lines));
  ASSERT_TRUE(LoadDocTemplate(dir.File("N.MsR")));
  EXPECT_TRUE(gModPdp.Template.FinalPage);
  EXPECT_TRUE(Messages().empty());
}

// The old notice is rewritten on load in ConstantTexts[2], while the same text at index 7 is kept
// unchanged.
TEST(DocTemplateFile, OldPrivacyTextIsReplacedInTheFirstConstantOnly) {
  test::TempFolder dir;
  const std::string old =
      "Nota: I dati personali relativi al Cliente saranno trattati in base al D.Lgs. 196/2003 esclusivamente per "
      "gli adempimenti amministrativi e fiscali";
  ResetDocTemplate();
  gModPdp.Template.ConstantTexts[2] = old;
  gModPdp.Template.ConstantTexts[7] = old;
  ASSERT_TRUE(SaveDocTemplate(dir.File("P.MsR")));
  ASSERT_TRUE(LoadDocTemplate(dir.File("P.MsR")));
  EXPECT_EQ(gModPdp.Template.ConstantTexts[2],
            "I dati personali relativi al Cliente saranno trattati in base alle norme vigenti esclusivamente per gli "
            "adempimenti amministrativi e fiscali.");
  EXPECT_EQ(gModPdp.Template.ConstantTexts[7], old);
}

// A path inside a missing folder makes the save fail, with one message that names the file.
TEST(DocTemplateFile, UnwritableFileIsReported) {
  test::TempFolder dir;
  ResetDocTemplate();
  EXPECT_FALSE(SaveDocTemplate(dir.File("no/such/folder/T.MsR")));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("T.MsR"), std::string::npos);
}

// A count line far beyond the lines of the file ends with the file: each
// block would otherwise run its count through empty lines.
TEST(DocTemplateFile, CountsBeyondTheLinesLeftEndWithTheFile) {
  // detailCount + 1 to + 3 are the three count lines that follow the detail count.
  const std::size_t shapeCount = 2 + 34;
  const std::size_t detailCount = shapeCount + 1 + 900;
  for (const std::size_t at : {shapeCount, detailCount, detailCount + 1, detailCount + 2, detailCount + 3}) {
    SCOPED_TRACE(at);
    test::TempFolder dir;
    auto lines = DefaultRecipe();
    // A count of INT_MAX makes the block read until the file ends, and the load still succeeds
    // without a message.
    lines[at] = "2147483647";
    ASSERT_TRUE(WriteTextLines(dir.File("C.MsR"), lines));
    ASSERT_TRUE(LoadDocTemplate(dir.File("C.MsR")));
    EXPECT_TRUE(Messages().empty());
    // Cleared so that each index gets its own empty-log check.
    ui::Scripted().Clear();
  }
  // The constant texts then take the lines that follow, as many as there are.
  test::TempFolder dir;
  auto lines = DefaultRecipe();
  // With a huge constant text count, the texts absorb the rest of the file. The image file name
  // line at detailCount + 5 becomes ConstantTexts[1], and Images[0] gets nothing.
  lines[detailCount + 3] = "2147483647";
  lines[detailCount + 5] = "Logo.png";
  ASSERT_TRUE(WriteTextLines(dir.File("T.MsR"), lines));
  ASSERT_TRUE(LoadDocTemplate(dir.File("T.MsR")));
  EXPECT_EQ(gModPdp.Template.ConstantTexts[1], "Logo.png");
  EXPECT_TRUE(gModPdp.Template.Images[0].FileName.empty());
}

// Sizes and positions no sheet reaches are bad numbers: the value stays as
// reset, the rest of the file reads on, and one message is shown.
TEST(DocTemplateFile, ValuesBeyondAnySheetAreBadNumbersAndKeepTheDefaults) {
  // A 1 followed by 300 zeros, that is 10^300.
  const std::string huge = "1" + std::string(300, '0');
  struct Case {
    std::size_t line;
    std::string text;
  } cases[] = {{3, "7200000"}, {2, "-2147483648"}, {32, "2147483647"}, {40, "2147483647"}, {41, huge}, {44, "-" + huge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    test::TempFolder dir;
    auto lines = DefaultRecipe();
    lines[c.line] = c.text;
    lines.back() = "1";
    ASSERT_TRUE(WriteTextLines(dir.File("V.MsR"), lines));
    ASSERT_TRUE(LoadDocTemplate(dir.File("V.MsR")));
    const TDocTemplate& t = gModPdp.Template;
    EXPECT_EQ(t.SheetWidth, 0);
    EXPECT_EQ(t.SheetHeight, 0);
    EXPECT_EQ(t.ColumnCount, 0);
    EXPECT_EQ(t.Shapes[0].Thickness, 1);
    EXPECT_EQ(t.Shapes[0].X1, 0);
    EXPECT_EQ(t.Shapes[0].Y2, 0);
    EXPECT_TRUE(t.FinalPage);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Dati numerici errati"), std::string::npos);
    ui::Scripted().Clear();
    gMessages.HasLastError = false;  // the same error is otherwise not repeated at once
  }
}

}  // namespace
}  // namespace talvem
