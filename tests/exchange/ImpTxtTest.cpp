/*
 * Tests the text import that fills an order or stock grid from a delimited or fixed-width file,
 * following a TImportParams set. Single fields come from ExtractImportField or the quoted-field
 * splitters, and whole files from ImportTextRecords, which cleans sizes, reads rotation and
 * banding, grows the grid and reports through ui::Scripted messages. The same sets are saved to
 * and read back from parameter files, and the helpers behind the import window are checked too.
 * Many calls read globals (gImpTxt for the record and the target, gSysParams, gFormat, gColumns),
 * so the fixture sets them and a test that needs another value sets it first. Every test works in
 * a temporary data folder, against which relative file names are resolved.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "core/TgMessag.h"
#include "exchange/TgImpTxt.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "support/RecordingWaitView.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class ImpTxt : public ::testing::Test {
 protected:
  // Each test starts in panel mode without edge banding, which gives an order set 8 field rows;
  // SetGridColumnLayout fixes the gColumns indexes the tests use.
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gSysParams.EdgeBanding = false;
    SetGridColumnLayout();
    SetPanelWords();
  }

  // An order grid of the panel mode with rows empty rows.
  static GridData OrderGrid(int rows = 20) {
    // Row 0 is the header and each row below is numbered in column 0, so OrderGrid() has rows 1 to
    // 19 to import into.
    GridData g(gColumns.OrdColCount, rows);
    g.Tag = 2;
    for (int r = 1; r < rows; ++r) g.SetCell(0, r, std::to_string(r));
    return g;
  }

  // A set for the order whose fields 1..k are read at positions 1..k.
  static TImportParams OrderSet(int delimiter, int fieldsRead) {
    // Clearing ImportIntoStock makes each run import into the order unless the test sets it again.
    gImpTxt.ImportIntoStock = false;
    TImportParams p = DefaultImportParams(false);
    p.Delimiter = delimiter;
    for (int r = 1; r < p.Fields.RowCount(); ++r)
      p.Fields.SetCell(kImpColPos, r, r <= fieldsRead ? std::to_string(r) : "");
    return p;
  }

  std::string Write(const std::string& name, const std::vector<std::string>& lines) {
    EXPECT_TRUE(WriteTextLines(tmp_.File(name), lines));
    // Only the bare name is returned, because the import resolves relative names against the data
    // folder.
    return name;
  }

  // Field row 1 extracted from the record with the position cell and value.
  static std::string Extract(const std::string& record, const std::string& pos, const std::string& value,
                             int length = 10) {
    // Only field 1 is set up, on a set that otherwise reads nothing; PrepareImportRun has to run
    // before extraction, and the record reaches ExtractImportField through the global
    // gImpTxt.ImportRecord.
    TImportParams p = OrderSet(3, 0);
    p.Fields.SetCell(kImpColPos, 1, pos);
    p.Fields.SetCell(kImpColLen, 1, std::to_string(length));
    p.Fields.SetCell(kImpColValue, 1, value);
    PrepareImportRun(p);
    gImpTxt.ImportRecord = record;
    return ExtractImportField(p, 1, true);
  }

  test::TempFolder tmp_;
};

// --- Fields of a record

TEST_F(ImpTxt, JoinedPositionsTakeTheSeparatorFromTheValue) {
  const std::string record = "a;bb;ccccccccccccccc;d;eeeee";
  // Trace: position 3 gives fifteen c, cut to the length of 10; the spaced plus puts the value
  // between spaces, " x ", and position 5 adds "eeeee". The length applies to each part, since the
  // result has 18 characters. A spaced plus with an empty value leaves one space, and a plus
  // without spaces puts the value as it is.
  EXPECT_EQ(Extract(record, "3 + 5", "x"), "cccccccccc x eeeee");
  EXPECT_EQ(Extract(record, "3+5", ""), "cccccccccceeeee");
  EXPECT_EQ(Extract(record, "3+5", "-"), "cccccccccc-eeeee");
  EXPECT_EQ(Extract(record, "3 + 5", ""), "cccccccccc eeeee");
  EXPECT_EQ(Extract(record, "0+2", ""), "bb") << "parts not above 0 are skipped";
}

// The text separator groups a field as spreadsheets write it: a delimiter
// between the separators stays in the field, a doubled separator is one,
// and a separator elsewhere in a field is part of its text.
TEST_F(ImpTxt, TextSeparatorsGroupAFieldAsSpreadsheetsWriteIt) {
  using Fields = std::vector<std::string>;
  // As the cases show, qualifier 1 groups with single quotes, 2 with double quotes, 3 with either
  // and 0 with none.
  struct Case {
    const char* line;
    int qualifier;
    const char* delimiter;
    Fields fields;
  } cases[] = {
      {"\"Ripiano, interno\",Truciolare 18,6,564.5,300,S", 2, ",",
       {"Ripiano, interno", "Truciolare 18", "6", "564.5", "300", "S"}},
      {"\"Cassetto \"\"grande\"\"\";MDF;2", 2, ";", {"Cassetto \"grande\"", "MDF", "2"}},
      {"'Anta; sx';'l''anta';\"x;y\"", 1, ";", {"Anta; sx", "l'anta", "\"x", "y\""}},
      {"'Anta; sx';\"x;y\"", 3, ";", {"Anta; sx", "x;y"}},
      {"Anta dell'armadio;Fianco 18\";2", 3, ";", {"Anta dell'armadio", "Fianco 18\"", "2"}},
      {"a; \"b;c\" ;d", 2, ";", {"a", "b;c ", "d"}},
      {"\"a\tb\"\tc", 2, "\t", {"a\tb", "c"}},
      {"\"senza fine;x", 2, ";", {"senza fine;x"}},
      {"\"a;b\";c", 0, ";", {"\"a", "b\"", "c"}},
      {"a;;b;", 2, ";", {"a", "", "b", ""}},
      {"\"Anta; sx\"", 2, "", {"Anta; sx"}},
  };
  // Sixth case: the space before the opening quote is dropped and the one after the closing quote
  // stays. An unclosed quote runs to the end of the line, a trailing delimiter adds an empty
  // field, and an empty delimiter leaves the whole line as one field.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(SplitQuotedFields(c.line, c.delimiter, c.qualifier, 150), c.fields);
    // The extra pass of the inner loop asks for the field after the last one, which must be empty.
    for (std::size_t k = 0; k <= c.fields.size(); ++k)
      EXPECT_EQ(QuotedField(c.line, c.delimiter, c.qualifier, static_cast<int>(k) + 1),
                k < c.fields.size() ? c.fields[k] : "");
  }
  // The qualifier picks which quotes are removed: 1 the single ones, 3 both kinds, 0 none.
  EXPECT_EQ(RemoveImportQualifiers("'a' \"b\"", 1), "a \"b\"");
  EXPECT_EQ(RemoveImportQualifiers("'a' \"b\"", 3), "a b");
  EXPECT_EQ(RemoveImportQualifiers("'a' \"b\"", 0), "'a' \"b\"");
}

// A quoted field holding the delimiter reaches the grid whole, in the run,
// the preview and the positions list alike.
TEST_F(ImpTxt, AQuotedFieldHoldingTheDelimiterStaysWhole) {
  TImportParams p = OrderSet(1, 6);  // ", virgola"
  p.Qualifier = 2;                   // "virgolette"
  // An "S" in the rotation field, field 6 here, gives a rotated piece.
  p.RtzText = "S";
  const std::vector<std::string> lines = {"\"Ripiano, interno\",Truciolare 18,6,564,300,S",
                                          "\"Cassetto \"\"grande\"\"\",MDF,2,400,200,"};
  p.TextFile = Write("virgole.csv", lines);
  GridData g = OrderGrid();
  // The material column is upper-cased, so "Truciolare 18" arrives as "TRUCIOLARE 18", and the
  // doubled quotes of row 2 become one.
  EXPECT_EQ(ImportTextRecords(g, p, nullptr), 2);
  EXPECT_EQ(g.RowTexts(1),
            (std::vector<std::string>{"1", "Ripiano, interno", "TRUCIOLARE 18", "6", "564", "300", "S", "", ""}));
  EXPECT_EQ(g.Cell(1, 2), "Cassetto \"grande\"");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"Operazione Terminata. Importati 2 articoli"}));

  GridData out;
  // The preview and SplitImportLine split the same way, so the quoted comma adds no field.
  BuildImportPreviewGrid(lines, p, false, out);
  EXPECT_EQ(out.Cell(1, 1), "Ripiano, interno");
  EXPECT_EQ(out.Cell(3, 1), "6");
  EXPECT_EQ(SplitImportLine(lines[0], p, 150).size(), 6u);

  p.NamesOnFirstLine = true;
  // With names on the first line, the preview's header comes from that line, quote handling
  // included.
  BuildImportPreviewGrid({"\"Rif, pezzo\",Mat"}, p, false, out);
  EXPECT_EQ(out.Cell(1, 0), "Rif, pezzo");
}

TEST_F(ImpTxt, FixedWidthTakesTheCharactersFromThePosition) {
  TImportParams p = OrderSet(0, 0);
  // Layout 1 reads fixed-width records.
  p.Layout = 1;
  p.Fields.SetCell(kImpColPos, 1, "4");
  p.Fields.SetCell(kImpColLen, 1, "5");
  PrepareImportRun(p);
  gImpTxt.ImportRecord = "001ANTA SX  MDF";
  // Positions start at 1, so position 4 with length 5 takes "ANTA " out of "001ANTA SX  MDF", and
  // the trailing space is trimmed.
  EXPECT_EQ(ExtractImportField(p, 1, true), "ANTA");
}

// --- The run

TEST_F(ImpTxt, EnterDelimitedRecordsTakeTheirLinesPerRecord) {
  TImportParams p = OrderSet(kDelimEnter, 3);
  // With Enter as the delimiter each line is one field, and 3 lines make a record: nine lines give
  // three records.
  p.LinesPerRecord = 3;
  p.TextFile = Write("invio.txt", {"Anta", "MDF", "2", "Fianco", "Truciolare", "4", "Ripiano", "MDF", "6"});
  GridData g = OrderGrid();
  EXPECT_EQ(ImportTextRecords(g, p, nullptr), 3);
  EXPECT_EQ(g.RowTexts(1), (std::vector<std::string>{"1", "Anta", "MDF", "2", "", "", "", "", ""}));
  EXPECT_EQ(g.Cell(1, 2), "Fianco");
  EXPECT_EQ(g.Cell(2, 2), "TRUCIOLARE") << "the material column is upper-cased";
  EXPECT_EQ(g.Cell(3, 3), "6");
}

TEST_F(ImpTxt, NoLinesPerRecordStillReachesTheEndOfTheFile) {
  TImportParams p = OrderSet(kDelimEnter, 1);
  // Zero lines per record is read as one, so each line is a record and the run still ends.
  p.LinesPerRecord = 0;
  p.TextFile = Write("zero.txt", {"A", "B"});
  GridData g = OrderGrid();
  EXPECT_EQ(ImportTextRecords(g, p, nullptr), 2);
  EXPECT_EQ(ImportLinesPerRecord(p), 1);
}

TEST_F(ImpTxt, RotationIsTheYesLetterWhenTheRtzTextOccurs) {
  TImportParams p = OrderSet(3, 0);
  const int rot = gColumns.OrdColRot;
  p.Fields.SetCell(kImpColPos, 1, "1");
  p.Fields.SetCell(kImpColPos, rot, "2");
  p.Fields.SetCell(kImpColInit, rot, "S");
  p.Fields.SetCell(kImpColValue, rot, "S");
  p.RtzText = "S";
  // "SI" holds the Rtz text "S" and gives "S"; "NO" gives " ".
  p.TextFile = Write("rtz.txt", {"A;SI", "B;NO", "C;"});
  GridData g = OrderGrid();
  ImportTextRecords(g, p, nullptr);
  EXPECT_EQ(g.Cell(rot, 1), "S");
  EXPECT_EQ(g.Cell(rot, 2), " ");
  EXPECT_EQ(g.Cell(rot, 3), " ") << "the mapped blank keeps the default out";
}

// Whatever the set's "Rtz" text, a rotation field holding the yes letter the
// grid shows (or "S", a yes in every language) is never read as no.
TEST_F(ImpTxt, TheShownYesLetterAloneIsARotationInAnyLanguage) {
  struct Case {
    const char *yes, *rtz, *field, *want;
  } cases[] = {
      {"Y", "S", "Y", "Y"},  {"Y", "S", "y", "Y"},  {"Y", "S", " Y ", "Y"}, {"Y", "S", "S", "Y"},
      {"Y", "S", "N", " "},  {"Y", "S", "NO", " "}, {"Y", "S", "", " "},    {"Y", "X", "Y", "Y"},
      {"Y", "X", "X", "Y"},  {"Y", "X", "N", " "},  {"Y", "", "Y", "Y"},    {"Y", "Y", "YES", "Y"},
      {"S", "S", "S", "S"},  {"S", "S", "Y", " "},  {"S", "", "S", "S"},    {"O", "S", "O", "O"},
      {"J", "S", "J", "J"},  {"J", "S", "N", " "},  {"Y", "S", "YN", " "},
  };
  const int rot = gColumns.OrdColRot;
  // The field is trimmed and compared without regard to case. The Rtz text counts wherever it
  // occurs in the field ("YES" with "Y"), while the shown yes letter or "S" counts only alone, so
  // "YN" is a no. Every case expects the shown yes letter or " ".
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.yes) + " rtz \"" + c.rtz + "\" field \"" + c.field + "\"");
    gText.YesLetter = c.yes;
    TImportParams p = OrderSet(3, 0);
    p.Fields.SetCell(kImpColPos, 1, "1");
    p.Fields.SetCell(kImpColPos, rot, "2");
    p.RtzText = c.rtz;
    p.TextFile = Write("rot.txt", {std::string("Anta;") + c.field});
    GridData g = OrderGrid();
    ASSERT_EQ(ImportTextRecords(g, p, nullptr), 1);
    EXPECT_EQ(g.Cell(rot, 1), c.want);
  }
}

TEST_F(ImpTxt, BandingCodesFromTheFourSides) {
  struct Case {
    const char *top, *bottom, *right, *left, *want;
  } cases[] = {
      {"X", "", "X", "", "A12 #LH"},
      {"X", "X", "X", "X", "A12"},
      {"", "", "", "", "A12 #N"},
      {"", "X", "", "X", "A12 #lh"},
  };
  // MakeBandingReference takes top, bottom, the banding text, left and right, and a side equal to
  // the text is banded. The reference's own "#" suffix is replaced: top and right give "#LH",
  // bottom and left "#lh", no side "#N", and all four no suffix.
  for (const Case& c : cases)
    EXPECT_EQ(MakeBandingReference("A12 #hl", c.top, c.bottom, "X", c.left, c.right), c.want) << c.want;
  // With an empty banding text no side matches, so "#N" follows.
  EXPECT_EQ(MakeBandingReference("A12", "X", "", "", "", ""), "A12 #N") << "no banding text: no side";
}

TEST_F(ImpTxt, BandingFieldsOfAnImportMakeTheReference) {
  gSysParams.EdgeBanding = true;
  TImportParams p = OrderSet(3, 3);
  // With banding on, an order set has 12 field rows, the last four being the sides.
  ASSERT_EQ(p.Fields.RowCount() - 1, 12);
  // Fields 9 to 12 read positions 4 to 7, that is r - 5.
  for (int r = 9; r <= 12; ++r) p.Fields.SetCell(kImpColPos, r, std::to_string(r - 5));
  p.BandingText = "X";
  // Sup, Inf, Dx, Sx at fields 4..7.
  p.TextFile = Write("bordi.txt", {"A12;MDF;1;X;;X;", "B7;MDF;1;X;X;X;X"});
  GridData g = OrderGrid();
  ImportTextRecords(g, p, nullptr);
  // The first line bands top and right, as in the first case of the test above, so the reference
  // ends in "#LH"; the second bands all four sides and stays "B7".
  EXPECT_EQ(g.Cell(1, 1), "A12 #LH");
  EXPECT_EQ(g.Cell(1, 2), "B7");
  EXPECT_EQ(g.Cell(4, 1), "") << "the banding fields are not written to the grid";
}

TEST_F(ImpTxt, SizesAreCleanedAndMultiplied) {
  gFormat.ThousandsSeparator = 2;  // sizes shown without grouping
  TImportParams p = OrderSet(3, 5);
  p.DimFactor = "10";
  PrepareImportRun(p);
  // Field 4 is a size: 12,5 × 10 = 125.
  EXPECT_EQ(CleanImportNumber(p, 4, "12,5"), "125");
  EXPECT_EQ(CleanImportNumber(p, 1, "12,5"), "12,5") << "the reference is no number";
  p.DimFactor = "";
  p.ThousandsDot = true;
  PrepareImportRun(p);
  // With the thousands dot, "1.250" reads as 1250.
  EXPECT_EQ(CleanImportNumber(p, 5, "1.250"), "1250");
  p.ThousandsDot = false;
  p.NumbersOnly = true;
  // NumbersOnly keeps only the digits of "n 12 pz".
  EXPECT_EQ(CleanImportNumber(p, 3, "n 12 pz"), "12");
}

// An imported size shows what the plans, the exports and the saw files will
// use: what the order grid shows for the same text typed and confirmed.
TEST_F(ImpTxt, SizesShowAsTheProgramWillUseThem) {
  struct Case {
    const char* factor;
    const char* text;
    const char* shown;  // without thousands grouping
  } cases[] = {{"", "564,5", "565"}, {"", "564.5", "565"}, {"", "2 000", "2000"},
               {"", "2150,5", "2151"}, {"", "600", "600"}, {"", "0", ""},
               {"", "", ""}, {"", "circa 600", "circa 600"}, {"1000", "0,5645", "565"},
               {"1000", "2,1505", "2151"}};
  // The global order grid is used to compare the import with the grid's own check of a typed cell.
  GridData& typed = gMainGrids.StringGrid_ord;
  typed.SetSize(gColumns.OrdColCount, 3);
  typed.Tag = 2;
  // With separator 2 the table's shown column is checked as well; with 1 only the agreement with
  // the grid is.
  for (const int separator : {2, 1}) {
    gFormat.ThousandsSeparator = separator;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.text) + " x " + c.factor + ", separator " + std::to_string(separator));
      TImportParams p = OrderSet(3, 5);
      p.DimFactor = c.factor;
      PrepareImportRun(p);
      // "564,5" and "564.5" round to 565 and "2150,5" to 2151, "0" gives an empty cell, and "circa
      // 600" stays as typed; with a factor of 1000, 0,5645 becomes 564.5 and rounds to 565.
      if (separator == 2) EXPECT_EQ(CleanImportNumber(p, 4, c.text), c.shown);
      // The grid's check applies no factor, so the cases with a factor stop here.
      if (c.factor[0]) continue;
      // The grid's own check of the same text typed.
      typed.SetRowTexts(1, {"1", "Anta", "MDF", "1", c.text, c.text});
      // ValidateOrderCell rewrites the typed cell, and the import's result must equal it.
      ValidateOrderCell(4, 1);
      ValidateOrderCell(gColumns.OrdColH, 1);
      EXPECT_EQ(CleanImportNumber(p, 4, c.text), typed.Cell(4, 1));
      EXPECT_EQ(CleanImportNumber(p, gColumns.OrdColH, c.text), typed.Cell(gColumns.OrdColH, 1));
    }
  }
  gFormat.ThousandsSeparator = 2;
  TImportParams p = OrderSet(3, 5);
  p.TextFile = Write("mezzi.csv", {"Anta;MDF;2;564,5;2 000"});
  GridData g = OrderGrid();
  ImportTextRecords(g, p, nullptr);
  // The full run gives the same values as cleaning alone, and the preview agrees.
  EXPECT_EQ(g.RowTexts(1), (std::vector<std::string>{"1", "Anta", "MDF", "2", "565", "2000", "", "", ""}));
  GridData out;
  BuildImportPreviewGrid({"Anta;MDF;2;564,5;2 000"}, p, false, out);
  EXPECT_EQ(out.Cell(4, 1), "565") << "the preview as the grid";
}

TEST_F(ImpTxt, AZeroQuantityRowIsReusedByTheNextRecord) {
  TImportParams p = OrderSet(3, 5);
  p.NonZeroOnly = true;
  p.TextFile = Write("zero.csv", {"A;MDF;0;100;200", "B;MDF;2;300;400", "C;MDF;1;0;400"});
  GridData g = OrderGrid();
  // "A" has quantity 0 and "C" a size of 0, so only "B" stays, taking row 1 from A.
  EXPECT_EQ(ImportTextRecords(g, p, nullptr), 1);
  EXPECT_EQ(g.RowTexts(1), (std::vector<std::string>{"1", "B", "MDF", "2", "300", "400", "", "", ""}));
  EXPECT_EQ(g.Cell(1, 2), "");
}

TEST_F(ImpTxt, TheGridGrowsInStepsOf300) {
  TImportParams p = OrderSet(3, 3);
  std::vector<std::string> lines;
  for (int i = 1; i <= 500; ++i) lines.push_back("P" + std::to_string(i) + ";MDF;1");
  p.TextFile = Write("many.csv", lines);
  GridData g = OrderGrid(100);
  EXPECT_EQ(ImportTextRecords(g, p, nullptr), 500);
  // 500 records need rows up to 500, so the 100-row grid grows twice by 300: 100, 400, 700.
  EXPECT_EQ(g.RowCount(), 700);
  EXPECT_EQ(g.Cell(1, 500), "P500");
  // Rows added by growth are numbered in column 0 as well.
  EXPECT_EQ(g.Cell(0, 650), "650");
}

TEST_F(ImpTxt, NewRowsFollowTheLastRowWithAQuantity) {
  TImportParams p = OrderSet(3, 3);
  p.TextFile = Write("add.csv", {"N;MDF;1"});
  GridData g = OrderGrid();
  g.SetRowTexts(1, {"1", "Old", "MDF", "4"});
  g.SetRowTexts(2, {"2", "Old2", "MDF", "5"});
  ImportTextRecords(g, p, nullptr);
  EXPECT_EQ(g.Cell(1, 1), "Old");
  // Rows 1 and 2 hold quantities, so the new record goes to row 3, after them.
  EXPECT_EQ(g.Cell(1, 3), "N");
}

TEST_F(ImpTxt, SkippedLinesAndTheLineRange) {
  TImportParams p = OrderSet(3, 1);
  p.SkipFirst = true;
  p.SkipLines = 1;
  p.RangeOn = true;
  p.RangeFrom = 2;
  p.RangeTo = 3;
  p.TextFile = Write("range.csv", {"Head", "A", "B", "C", "D"});
  GridData g = OrderGrid();
  // SkipLines drops "Head", and the range counts the lines left, so 2 to 3 takes B and C.
  EXPECT_EQ(ImportTextRecords(g, p, nullptr), 2);
  EXPECT_EQ(g.Cell(1, 1), "B");
  EXPECT_EQ(g.Cell(1, 2), "C");
}

TEST_F(ImpTxt, AMissingFileImportsNothingAndSaysSo) {
  TImportParams p = OrderSet(3, 1);
  p.TextFile = "manca.csv";
  GridData g = OrderGrid();
  EXPECT_EQ(ImportTextRecords(g, p, nullptr), 0);
  const auto texts = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(texts.size(), 1u);
  // The missing file gives one message naming it, and no count.
  EXPECT_NE(texts[0].find("Nell'apertura del file manca.csv"), std::string::npos);
}

// The users file and the access log are read by access control alone: an
// import named at either (directly, through a symbolic link or as a second
// name of it, the stock and the materials as the order) reads nothing of it
// and says so; the grid keeps its rows.
TEST_F(ImpTxt, AccessControlsFilesAreNotImportedHoweverNamed) {
  const test::TempFolder elsewhere;
  for (const char* own : {"QelPkey.dat", "QelLog.dat"}) {
    const std::string file = Write(own, {"Inizio: AMMINISTRATORE;1;2"});
    const std::string soft = elsewhere.File("righe.csv");
    const std::string hard = elsewhere.File("copia.csv");
    // A symbolic link and a second name of the file, both outside the data folder.
    ASSERT_EQ(::symlink(tmp_.File(file).c_str(), soft.c_str()), 0);
    ASSERT_EQ(::link(tmp_.File(file).c_str(), hard.c_str()), 0);
    // Each file is named four ways (relative name, full path, symbolic link, hard link), and each
    // way is imported into the order and into the stock.
    for (const std::string& name : {file, tmp_.File(file), soft, hard}) {
      for (bool stock : {false, true}) {
        SCOPED_TRACE(name + (stock ? " into the stock" : " into the order"));
        TImportParams p = OrderSet(3, 3);
        gImpTxt.ImportIntoStock = stock;
        p.TextFile = name;
        GridData g = OrderGrid();
        g.SetCell(1, 1, "Anta");
        ui::Scripted().Clear();
        // Clearing HasLastError lets the same error be shown again on every pass.
        gMessages.HasLastError = false;
        EXPECT_EQ(ImportTextRecords(g, p, nullptr), 0);
        // A relative name is reported with the data folder before it; the other names are reported
        // as given.
        const std::string path = name == file ? tmp_.File(file) : name;
        EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
                  std::vector<std::string>{"ERRORE: File riservato al programma, non aperto: " + path});
        // The row set before the run stays, and nothing is added below it.
        EXPECT_EQ(g.Cell(1, 1), "Anta");
        EXPECT_EQ(g.Cell(1, 2), "");
      }
    }
    ::unlink(soft.c_str());
    ::unlink(hard.c_str());
  }
  gImpTxt.ImportIntoStock = false;
}

// What is no text file to import (a program, a folder) is refused as a
// missing file is, and the grid keeps its rows; a spreadsheet's "Unicode
// text" (UTF-16 with its mark) is read as the text it is.
TEST_F(ImpTxt, AFileThatIsNoTextIsRefusedAndUnicodeTextIsRead) {
  std::string program = "\x7F" "ELF\x02\x01\x01";
  program += std::string(3, '\0') + "Anta;MDF;2\r\n" + std::string(40, '\0') + "\x90\xE8;;\r\n";
  // Bytes with runs of NULs around an ordinary CSV line, and a folder with a .csv name, are both
  // refused with the open failure that a missing file gives.
  test::WriteBytes(tmp_.File("programma.csv"), program);
  ASSERT_TRUE(fs::CreateDirectories(tmp_.File("cartella.csv")));
  for (const char* name : {"programma.csv", "cartella.csv"}) {
    SCOPED_TRACE(name);
    ui::Scripted().Clear();
    TImportParams p = OrderSet(3, 3);
    p.TextFile = name;
    GridData g = OrderGrid();
    g.SetRowTexts(1, {"1", "Vecchio", "MDF", "4"});
    EXPECT_EQ(ImportTextRecords(g, p, nullptr), 0);
    const auto texts = ui::Scripted().Texts(ui::Shown::kMessage);
    ASSERT_EQ(texts.size(), 1u) << "no count of articles";
    EXPECT_NE(texts[0].find(std::string("Nell'apertura del file ") + name), std::string::npos) << texts[0];
    EXPECT_EQ(g.Cell(1, 1), "Vecchio");
    EXPECT_EQ(g.Cell(1, 2), "");
  }

  // "Citta;MDF;2" with its accent and "Anta EUR;MDF;1" with the euro sign
  // (U+20AC), little-endian after the mark.
  std::string utf16 = "\xFF\xFE";
  for (const char* line : {"Citt\xE0;MDF;2\r\n", "Anta \x80;MDF;1\r\n"})
    for (const char* c = line; *c; ++c) utf16 += *c == '\x80' ? std::string("\xAC\x20") : std::string(1, *c) + '\0';
  test::WriteBytes(tmp_.File("unicode.txt"), utf16);
  ui::Scripted().Clear();
  TImportParams p = OrderSet(3, 3);
  p.TextFile = "unicode.txt";
  GridData g = OrderGrid();
  EXPECT_EQ(ImportTextRecords(g, p, nullptr), 2);
  // The grid holds the text in CP1252 again: the accented a, and 0x80 for the euro.
  EXPECT_EQ(g.RowTexts(1), (std::vector<std::string>{"1", "Citt\xE0", "MDF", "2", "", "", "", "", ""}));
  EXPECT_EQ(g.Cell(1, 2), "Anta \x80");
}

TEST_F(ImpTxt, TheRunEndsWithTheCountOfArticles) {
  TImportParams p = OrderSet(3, 1);
  p.TextFile = Write("one.csv", {"A"});
  GridData g = OrderGrid();
  ImportTextRecords(g, p, nullptr);
  // The first run counts with the singular message; the blank line of two.csv adds no article, so
  // the second counts 2.
  p.TextFile = Write("two.csv", {"B", "", "C"});
  ImportTextRecords(g, p, nullptr);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"Operazione Terminata. Importato un articolo",
                                      "Operazione Terminata. Importati 2 articoli"}));
}

// A line whose quantity is there but is no number (the header of the file,
// say) adds no piece: it is named among the faults, which come before the
// closing message, and that message counts the rows added and the lines
// refused. A line without a quantity is still a row, as before.
TEST_F(ImpTxt, ALineWhoseQuantityIsNoNumberAddsNoPieceAndIsNamed) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int added;
    std::vector<std::string> references;
    std::vector<std::string> shown;
  } cases[] = {
      {"header alone",
       {"Reference\tMaterial\tQty\tL\tW"},
       0,
       {""},
       {"ERRORE: Dati numerici errati: job.txt\nriga 1, colonna \"Numero\" = \"Qty\"",
        "Operazione Terminata. Importati 0 articoli, scartata una riga"}},
      {"header, rows, a bad row",
       {"Reference\tMaterial\tQty\tL\tW", "Door\tMDF\t6\t700\t400", "Side\tMDF\tsix\t720\t560",
        "Top\tMDF\t\t900\t600", "Shelf\tMDF\t2\t500\t300"},
       3,
       {"Door", "Top", "Shelf", ""},
       {"ERRORE: Dati numerici errati: job.txt\nriga 1, colonna \"Numero\" = \"Qty\"\n"
        "riga 3, colonna \"Numero\" = \"six\"",
        "Operazione Terminata. Importati 3 articoli, scartate 2 righe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Scripted().Clear();
    // Tab-delimited with five fields; the quantity is field 3 and has to be a number when it is
    // present.
    TImportParams p = OrderSet(kDelimTab, 5);
    p.TextFile = Write("job.txt", c.lines);
    GridData g = OrderGrid();
    // In the second case "six" is refused, while "Top", with no quantity, takes row 2, so the rows
    // read Door, Top, Shelf.
    EXPECT_EQ(ImportTextRecords(g, p, nullptr), c.added);
    for (std::size_t i = 0; i < c.references.size(); ++i)
      EXPECT_EQ(g.Cell(1, static_cast<int>(i) + 1), c.references[i]);
    EXPECT_EQ(g.Cell(3, 1), c.added > 0 ? "6" : "");
    std::vector<std::string> shown;
    // Every shown text, in order, so the faults are checked to come before the closing count.
    for (const ui::Shown& s : ui::Scripted().shown) shown.push_back(s.text);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(ImpTxt, ABadLengthAsksWhetherToGoOnAndNoStops) {
  TImportParams p = OrderSet(3, 2);
  // The length "abc" of field 2 is no number, which makes the run ask whether to go on.
  p.Fields.SetCell(kImpColLen, 2, "abc");
  p.TextFile = Write("bad.csv", {"A;MDF", "B;MDF"});
  GridData g = OrderGrid();
  ui::Scripted().QueueAnswer(0);  // No
  ImportTextRecords(g, p, nullptr);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kConfirm),
            (std::vector<std::string>{"Errore nei dati numerici, continuo?"}));
  EXPECT_EQ(g.Cell(1, 1), "A") << "the fields before the stop stay";
  EXPECT_EQ(g.Cell(1, 2), "") << "the run stopped";
}

TEST_F(ImpTxt, AnUnattendedRunLogsItsQuestionAndAnswersNo) {
  // Unattended, the question is not shown; its text and the answer No go to the error log.
  gImpTxt.ImportUnattended = true;
  TImportParams p = OrderSet(3, 2);
  p.Fields.SetCell(kImpColLen, 2, "abc");
  p.ConfirmEach = true;
  p.TextFile = Write("bad.csv", {"A;MDF", "B;MDF"});
  GridData g = OrderGrid();
  ImportTextRecords(g, p, nullptr);
  EXPECT_TRUE(ui::Scripted().shown.empty()) << "nothing waits for a person";
  EXPECT_EQ(ui::Scripted().unanswered, 0);
  EXPECT_EQ(g.Cell(1, 2), "");
  const std::string log = test::ReadBytes(GetErrorLogPath());
  EXPECT_NE(log.find("Errore nei dati numerici, continuo? - No"), std::string::npos) << log;
}

TEST_F(ImpTxt, ConfirmationAppendsSkipsOrStops) {
  TImportParams p = OrderSet(3, 2);
  p.ConfirmEach = true;
  p.TextFile = Write("ask.csv", {"A;MDF", "B;MDF", "C;MDF", "D;MDF"});
  GridData g = OrderGrid();
  // Yes appends A, No skips B and Cancel stops the run before D, so there are three questions and
  // only A is in the grid.
  for (int a : {ui::kYes, ui::kNo, ui::kCancel}) ui::Scripted().QueueAnswer(a);
  ImportTextRecords(g, p, nullptr);
  const auto asked = ui::Scripted().Texts(ui::Shown::kQuestion);
  ASSERT_EQ(asked.size(), 3u);
  // The question names the record's reference and material.
  EXPECT_EQ(asked[0], "A - MDF, confermi?");
  EXPECT_EQ(g.Cell(1, 1), "A");
  EXPECT_EQ(g.Cell(1, 2), "");
}

// --- Parameter files

TEST_F(ImpTxt, ASavedSetReadsBack) {
  TImportParams p = OrderSet(3, 5);
  // The file name is saved trimmed.
  p.TextFile = "  distinta.csv ";
  p.Qualifier = 3;
  p.SkipFirst = true;
  p.SkipLines = 2;
  p.RtzText = "S";
  p.DimFactor = "2,5";
  p.Fields.SetCell(kImpColValue, 2, "MDF");
  // For the order in panel mode, the set's path is in the data folder with the .fpi extension.
  const std::string path = ImportParamsPath("Distinta");
  EXPECT_EQ(path, tmp_.File("Distinta.fpi"));
  ASSERT_TRUE(SaveImportParams(path, p));
  const auto lines = ReadTextLines(path);
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[0], "VersQEL_27.09_2013");
  // After the version line come the field row count, 8, and the column count, 6, then the text
  // file; the end marker is at index 50.
  EXPECT_EQ((*lines)[1], "8");
  EXPECT_EQ((*lines)[2], "6");
  EXPECT_EQ((*lines)[3], "distinta.csv");
  EXPECT_EQ((*lines)[50], "##FineDatiParImp##");
  EXPECT_EQ(lines->size(), 51u + 8 * 5 + 31);
  // Lines end in CR/LF.
  EXPECT_EQ(test::ReadBytes(path).substr(0, 20), "VersQEL_27.09_2013\r\n");

  TImportParams q = DefaultImportParams(false);
  ASSERT_TRUE(LoadImportParams(path, q));
  EXPECT_EQ(q.TextFile, "distinta.csv");
  EXPECT_EQ(q.Qualifier, 3);
  EXPECT_TRUE(q.SkipFirst);
  EXPECT_EQ(q.SkipLines, 2);
  EXPECT_EQ(q.DimFactor, "2,5");
  EXPECT_EQ(q.Fields.Cell(kImpColValue, 2), "MDF");
  EXPECT_EQ(q.Fields.Cell(kImpColPos, 5), "5");
  EXPECT_EQ(q.Fields.Cell(kImpColName, 1), "Riferimento") << "names belong to the target";
}

TEST_F(ImpTxt, IndexesWrapYesNoLinesAndTheReservedBlockMayVary) {
  std::vector<std::string> lines = {"VersQEL_23.09_2008", "1", "6", "f.txt", "5", "3", "14", "0", "1",
                                    "2", "0", "-1", "1", "0", "", "0", "", "0", "0", ""};
  lines.insert(lines.end(), 12, "0");  // a shorter reserved block
  lines.push_back("##FineDatiParImp##");
  // After the marker come the field cells of the one row the set declares.
  for (const char* cell : {"7", "20", "N", "S", "x"}) lines.push_back(cell);
  TImportParams p = DefaultImportParams(false);
  bool bad = false;
  // ReadImportParamsLines sets bad only on a fault, and there is none here.
  ReadImportParamsLines(lines, p, bad);
  EXPECT_FALSE(bad);
  EXPECT_EQ(p.Qualifier, 1);
  EXPECT_EQ(p.Layout, 1);
  EXPECT_EQ(p.Delimiter, kDelimTab);
  EXPECT_TRUE(p.ConfirmEach) << "2 reads as yes";
  EXPECT_FALSE(p.Preview) << "-1 reads as no";
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 1), "7");
  EXPECT_EQ(p.Fields.Cell(kImpColValue, 1), "x");
  EXPECT_EQ(p.Fields.Cell(kImpColLen, 2), "") << "columns 2 to 6 emptied first";
}

TEST_F(ImpTxt, ATwelveRowSetFillsTheEightRowsThatExist) {
  gSysParams.EdgeBanding = true;
  TImportParams banding = OrderSet(3, 12);
  // With banding the order set has 12 field rows, 13 with the header.
  ASSERT_EQ(banding.Fields.RowCount(), 13);
  const std::string path = ImportParamsPath("Bordi");
  ASSERT_TRUE(SaveImportParams(path, banding));
  gSysParams.EdgeBanding = false;
  TImportParams p = DefaultImportParams(false);
  ASSERT_EQ(p.Fields.RowCount(), 9);
  // Loading into the 8-row set keeps its size and fills rows 1 to 8; the extra rows are dropped
  // without a message.
  ASSERT_TRUE(LoadImportParams(path, p));
  EXPECT_EQ(p.Fields.RowCount(), 9);
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 8), "8");
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

TEST_F(ImpTxt, AShortOrMissingFile) {
  TImportParams p = DefaultImportParams(true);
  p.TextFile = "kept.txt";
  // A missing set returns false, with a warning that names the path.
  EXPECT_FALSE(LoadImportParams(ImportParamsPath("Manca"), p));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"Attenzione! Parametri d'importazione non trovati (" +
                                      tmp_.File("Manca.fpi") + ")"}));
  // "zz" as the field row count is no number, and the file ends before the text file name; the
  // load still returns true after the message, and TextFile keeps "kept.txt".
  ASSERT_TRUE(WriteTextLines(tmp_.File("Corto.fpi"), {"VersQEL_27.09_2013", "zz", "6"}));
  ui::Scripted().Clear();
  EXPECT_TRUE(LoadImportParams(ImportParamsPath("Corto"), p));
  EXPECT_EQ(p.TextFile, "kept.txt");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), (std::vector<std::string>{"Dati numerici errati"}));
}

TEST_F(ImpTxt, AFailedWriteIsReportedAndTheOldSetKept) {
  TImportParams p = DefaultImportParams(true);
  p.TextFile = "old.txt";
  const std::string path = ImportParamsPath("Set");
  // A folder stands where the set goes: the new set cannot replace it.
  ASSERT_TRUE(fs::CreateDirectory(path));
  // The save fails, the folder is still there, and no file with ".tmp~" in its name is left
  // behind.
  EXPECT_FALSE(SaveImportParams(path, p));
  EXPECT_TRUE(fs::DirectoryExists(path));
  for (const std::string& name : fs::ListFiles(tmp_.Path()))
    EXPECT_EQ(name.find(".tmp~"), std::string::npos) << "no temporary copy is left: " << name;
  const auto texts = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(texts.size(), 1u);
  // The message names the path that could not be written.
  EXPECT_NE(texts[0].find("Nel salvataggio dei parametri d'importazione (" + path + ")"), std::string::npos);
}

// --- Window helpers

TEST_F(ImpTxt, RecordsToReadCountsRecordsAfterTheSkippedLines) {
  TImportParams p = OrderSet(kDelimEnter, 0);
  p.SkipFirst = true;
  p.SkipLines = 1;
  p.LinesPerRecord = 3;
  // 10 lines less the 1 skipped leaves 9, and 9 lines at 3 per record gives 3.
  EXPECT_EQ(RecordsToReadText(10, p), "Pezzi da leggere 3");
  p.LinesPerRecord = 0;
  // Zero lines per record gives no text.
  EXPECT_EQ(RecordsToReadText(10, p), "");
  p.Delimiter = 3;
  // With a delimiter other than Enter each line is a record: 9.
  EXPECT_EQ(RecordsToReadText(10, p), "Pezzi da leggere 9");
  // A line count of -1 gives no text.
  EXPECT_EQ(RecordsToReadText(-1, p), "");
}

TEST_F(ImpTxt, HeaderNamesGiveThePositions) {
  TImportParams p = OrderSet(3, 0);
  // "Descrizione articolo" at position 2 goes to field 1, "Materiale" to field 2, and "Larghezza"
  // and "Altezza" to fields 4 and 5; "Codice" matches nothing.
  MapImportFieldsByName(p.Fields, false,
                        {"Codice", "Descrizione articolo", "Materiale", "Qta totale", "Larghezza", "Altezza"});
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 1), "2");
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 2), "3");
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 3), "") << "Qta holds no QUANTIT";
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 4), "5");
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 5), "6");
  // A second mapping overwrites the positions: "Quantità" at 1 goes to field 3, and "Riferimento"
  // at 2 to field 1.
  MapImportFieldsByName(p.Fields, false, {"Quantità"_cp, "Riferimento"});
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 3), "1");
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 1), "2");
  // The name of field 1, followed by the header it matched in angle brackets.
  EXPECT_EQ(ImportFieldNameWithPositions(p.Fields, false, 1, {"Quantità"_cp, "Riferimento"}),
            "Riferimento - <Riferimento>");

  TImportParams s = DefaultImportParams(true);
  // For the stock set, "Descrizione" maps to field 1.
  MapImportFieldsByName(s.Fields, true, {"Descrizione"});
  EXPECT_EQ(s.Fields.Cell(kImpColPos, 1), "1");
}

TEST_F(ImpTxt, ThePreviewShowsTheRowsAsTheyWouldBeImported) {
  TImportParams p = OrderSet(3, 5);
  p.NamesOnFirstLine = true;
  p.SkipFirst = true;
  p.SkipLines = 1;
  p.NonZeroOnly = true;
  GridData out;
  // The skipped line is the header, whose names fill row 0 after the "N" column; "B" has quantity
  // 0, so "C" takes its row.
  BuildImportPreviewGrid({"Rif;Mat;Qta;L;H", "A;mdf;2;100;5", "B;mdf;0;100;5", "C;mdf;1;300;5"}, p, false, out);
  EXPECT_EQ(out.RowCount(), 4);
  EXPECT_EQ(out.ColCount(), 9);
  EXPECT_EQ(out.RowTexts(0), (std::vector<std::string>{"N", "Rif", "Mat", "Qta", "L", "H", "", "", ""}));
  EXPECT_EQ(out.Cell(1, 1), "A");
  EXPECT_EQ(out.Cell(1, 2), "C") << "the zero row is reused";
  p.NamesOnFirstLine = false;
  BuildImportPreviewGrid({"A;mdf;2;100;5"}, p, false, out);
  // Without names on the first line, the header comes from the field names, and columns past the
  // named fields read "Cp-" with their number.
  EXPECT_EQ(out.Cell(1, 0), "Riferimento");
  EXPECT_EQ(out.Cell(6, 0), "Cp-6");
}

TEST_F(ImpTxt, FieldRowsFollowTheGridColumns) {
  // The stock has 7 fields, and the order 8 without banding.
  EXPECT_EQ(ImportFieldCount(true), 7);
  EXPECT_EQ(ImportFieldName(true, gColumns.PanColPr), "Pr.");
  EXPECT_EQ(ImportFieldName(true, gColumns.PanColNote), "Note");
  gSysParams.EdgeBanding = false;
  EXPECT_EQ(ImportFieldCount(false), 8);
  EXPECT_EQ(ImportFieldName(false, gColumns.OrdColRot), "Rot");
  EXPECT_EQ(ImportFieldName(false, gColumns.OrdColColour), "Colore");
  // Linear mode changes the layout and needs SetGridColumnLayout again: 6 order fields, column 4
  // named "Lunghezza", and sets ending in .fpL.
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  SetGridColumnLayout();
  EXPECT_EQ(ImportFieldCount(false), 6);
  EXPECT_EQ(ImportFieldName(false, gColumns.OrdColNote), "Note");
  EXPECT_EQ(ImportFieldName(false, 4), "Lunghezza");
  EXPECT_EQ(ImportParamsPath("x"), tmp_.File("x.fpL"));
}

// The field-row and column counts of a set are believed only as far as its
// lines go: a set asking for a billion rows of no columns, or of more
// columns than it has lines, reads what it has and stops.
TEST_F(ImpTxt, FieldCountsBeyondTheFileStopAtItsEnd) {
  struct Case {
    const char* rows;
    const char* columns;
    const char* firstPosition;
  } cases[] = {{"1000000000", "0", ""}, {"1000000000", "1", ""}, {"1000000000", "6", "7"}, {"1", "1000000000", "7"}};
  // A declared count is believed only as far as the lines go. With 0 or 1 columns the first
  // position is cleared and nothing is read; with 6 columns, or one row of a billion columns, the
  // cells after the marker still give "7".
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rows) + " x " + c.columns);
    std::vector<std::string> lines = {"VersQEL_27.09_2013", c.rows, c.columns, "f.txt"};
    lines.insert(lines.end(), 16, "0");
    lines.push_back("##FineDatiParImp##");
    for (const char* cell : {"7", "20", "N", "S", "x"}) lines.push_back(cell);
    TImportParams p = DefaultImportParams(false);
    p.Fields.SetCell(kImpColPos, 1, "3");
    bool bad = false;
    ReadImportParamsLines(lines, p, bad);
    EXPECT_FALSE(bad);
    EXPECT_EQ(p.Fields.Cell(kImpColPos, 1), c.firstPosition);
    // The set keeps its 9 rows whatever the file declares.
    EXPECT_EQ(p.Fields.RowCount(), 9);
  }
}

// A long file shows how far its import is in the wait window, which closes
// at the end; a short one opens no window.
TEST_F(ImpTxt, ALongImportShowsItsProgress) {
  // The view records each show, hide, bar position and message of the wait window.
  test::RecordingWaitView window;
  SetWaitWindowView(&window);
  TImportParams p = OrderSet(3, 3);
  p.TextFile = Write("corto.csv", {"A;MDF;1", "B;MDF;2"});
  GridData g = OrderGrid();
  EXPECT_EQ(ImportTextRecords(g, p, nullptr), 2);
  // Two lines open no window.
  EXPECT_EQ(window.shows, 0);

  std::vector<std::string> lines;
  for (int i = 1; i <= 20000; ++i) lines.push_back("P" + std::to_string(i) + ";MDF;1");
  p.TextFile = Write("lungo.csv", lines);
  g = OrderGrid();
  EXPECT_EQ(ImportTextRecords(g, p, nullptr), 20000);
  // The view is detached before the checks, so nothing more is recorded into it.
  SetWaitWindowView(nullptr);
  EXPECT_EQ(window.shows, 1);
  EXPECT_EQ(window.hides, 1);
  EXPECT_FALSE(gMessag.Shown);
  EXPECT_TRUE(window.barVisible);
  ASSERT_GE(window.positions.size(), 10u);
  EXPECT_TRUE(std::is_sorted(window.positions.begin(), window.positions.end()));
  EXPECT_GE(window.positions.back(), 95);
  ASSERT_FALSE(window.messages.empty());
  EXPECT_EQ(window.messages[window.messages.size() / 2].find("Importa dati commessa\nLette N. di righe: "), 0u)
      << window.messages[window.messages.size() / 2];
  // The total in the messages uses the thousands dot: 20.000.
  EXPECT_NE(window.messages.back().find("/ 20.000"), std::string::npos) << window.messages.back();
}

// Each growth of the grid during an import takes half its rows again, so
// that a long file is read in time in step with its length.
TEST_F(ImpTxt, TheGridGrowsByHalfItsRowsOnceLarge) {
  // Each growth adds the larger of the step and half the rows, capped at the largest int: 100 +
  // 300 = 400, 1000 + 500 = 1500, and 2147483000 stops at 2147483647.
  EXPECT_EQ(GrownRowCount(100, 300), 400);
  EXPECT_EQ(GrownRowCount(1000, 300), 1500);
  EXPECT_EQ(GrownRowCount(2147483000, 300), 2147483647);
  TImportParams p = OrderSet(3, 3);
  std::vector<std::string> lines;
  for (int i = 1; i <= 5000; ++i) lines.push_back("P" + std::to_string(i) + ";MDF;1");
  p.TextFile = Write("many.csv", lines);
  // From 700 rows on, half the rows is more than 300, so each growth adds half, rounded down: 1575
  // / 2 gives 787, hence 2362.
  GridData g = OrderGrid(100);
  EXPECT_EQ(ImportTextRecords(g, p, nullptr), 5000);
  EXPECT_EQ(g.RowCount(), 5314);  // 100, 400, 700, 1050, 1575, 2362, 3543, 5314
  EXPECT_EQ(g.Cell(1, 5000), "P5000");
  // Row 5001, past the records, is numbered too.
  EXPECT_EQ(g.Cell(0, 5001), "5001");
}

}  // namespace
}  // namespace talvem
