#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "exchange/TgImpTxt.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class ImpTxt : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders.DataFolder = tmp_.Path();
    gSysParams.EdgeBanding = false;
    SetGridColumnLayout();
    SetPanelWords();
  }

  // An order grid of the panel mode with rows empty rows.
  static GridData OrderGrid(int rows = 20) {
    GridData g(gColumns.OrdColCount, rows);
    g.Tag = 2;
    for (int r = 1; r < rows; ++r) g.SetCell(0, r, std::to_string(r));
    return g;
  }

  // A set for the order whose fields 1..k are read at positions 1..k.
  static TImportParams OrderSet(int delimiter, int fieldsRead) {
    gImpTxt.ImportIntoStock = false;
    TImportParams p = DefaultImportParams(false);
    p.Delimiter = delimiter;
    for (int r = 1; r < p.Fields.RowCount(); ++r)
      p.Fields.SetCell(kImpColPos, r, r <= fieldsRead ? std::to_string(r) : "");
    return p;
  }

  std::string Write(const std::string& name, const std::vector<std::string>& lines) {
    EXPECT_TRUE(WriteTextLines(tmp_.File(name), lines));
    return name;
  }

  // Field row 1 extracted from the record with the position cell and value.
  static std::string Extract(const std::string& record, const std::string& pos, const std::string& value,
                             int length = 10) {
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
  EXPECT_EQ(Extract(record, "3 + 5", "x"), "cccccccccc x eeeee");
  EXPECT_EQ(Extract(record, "3+5", ""), "cccccccccceeeee");
  EXPECT_EQ(Extract(record, "3+5", "-"), "cccccccccc-eeeee");
  EXPECT_EQ(Extract(record, "3 + 5", ""), "cccccccccc eeeee");
  EXPECT_EQ(Extract(record, "0+2", ""), "bb") << "parts not above 0 are skipped";
}

TEST_F(ImpTxt, QuotesAreRemovedBeforeSplittingSoAQuotedDelimiterSplits) {
  const std::string record = RemoveImportQualifiers("\"Anta; sinistra\";MDF;2", 2);
  EXPECT_EQ(record, "Anta; sinistra;MDF;2");
  EXPECT_EQ(DelimitedField(record, ";", 1), "Anta");
  EXPECT_EQ(DelimitedField(record, ";", 2), " sinistra");
  EXPECT_EQ(RemoveImportQualifiers("'a' \"b\"", 1), "a \"b\"");
  EXPECT_EQ(RemoveImportQualifiers("'a' \"b\"", 3), "a b");
  EXPECT_EQ(RemoveImportQualifiers("'a' \"b\"", 0), "'a' \"b\"");
}

TEST_F(ImpTxt, FixedWidthTakesTheCharactersFromThePosition) {
  TImportParams p = OrderSet(0, 0);
  p.Layout = 1;
  p.Fields.SetCell(kImpColPos, 1, "4");
  p.Fields.SetCell(kImpColLen, 1, "5");
  PrepareImportRun(p);
  gImpTxt.ImportRecord = "001ANTA SX  MDF";
  EXPECT_EQ(ExtractImportField(p, 1, true), "ANTA");
}

// --- The run

TEST_F(ImpTxt, EnterDelimitedRecordsTakeTheirLinesPerRecord) {
  TImportParams p = OrderSet(kDelimEnter, 3);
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
  for (const Case& c : cases)
    EXPECT_EQ(MakeBandingReference("A12 #hl", c.top, c.bottom, "X", c.left, c.right), c.want) << c.want;
  EXPECT_EQ(MakeBandingReference("A12", "X", "", "", "", ""), "A12 #N") << "no banding text: no side";
}

TEST_F(ImpTxt, BandingFieldsOfAnImportMakeTheReference) {
  gSysParams.EdgeBanding = true;
  TImportParams p = OrderSet(3, 3);
  ASSERT_EQ(p.Fields.RowCount() - 1, 12);
  for (int r = 9; r <= 12; ++r) p.Fields.SetCell(kImpColPos, r, std::to_string(r - 5));
  p.BandingText = "X";
  // Sup, Inf, Dx, Sx at fields 4..7.
  p.TextFile = Write("bordi.txt", {"A12;MDF;1;X;;X;", "B7;MDF;1;X;X;X;X"});
  GridData g = OrderGrid();
  ImportTextRecords(g, p, nullptr);
  EXPECT_EQ(g.Cell(1, 1), "A12 #LH");
  EXPECT_EQ(g.Cell(1, 2), "B7");
  EXPECT_EQ(g.Cell(4, 1), "") << "the banding fields are not written to the grid";
}

TEST_F(ImpTxt, SizesAreCleanedAndMultiplied) {
  TImportParams p = OrderSet(3, 5);
  p.DimFactor = "10";
  PrepareImportRun(p);
  EXPECT_EQ(CleanImportNumber(p, 4, "12,5"), "125");
  EXPECT_EQ(CleanImportNumber(p, 1, "12,5"), "12,5") << "the reference is no number";
  p.DimFactor = "";
  p.ThousandsDot = true;
  PrepareImportRun(p);
  EXPECT_EQ(CleanImportNumber(p, 5, "1.250"), "1250");
  p.ThousandsDot = false;
  p.NumbersOnly = true;
  EXPECT_EQ(CleanImportNumber(p, 3, "n 12 pz"), "12");
}

TEST_F(ImpTxt, AZeroQuantityRowIsReusedByTheNextRecord) {
  TImportParams p = OrderSet(3, 5);
  p.NonZeroOnly = true;
  p.TextFile = Write("zero.csv", {"A;MDF;0;100;200", "B;MDF;2;300;400", "C;MDF;1;0;400"});
  GridData g = OrderGrid();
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
  EXPECT_EQ(g.RowCount(), 700);
  EXPECT_EQ(g.Cell(1, 500), "P500");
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
  EXPECT_NE(texts[0].find("Nell'apertura del file manca.csv"), std::string::npos);
}

TEST_F(ImpTxt, TheRunEndsWithTheCountOfArticles) {
  TImportParams p = OrderSet(3, 1);
  p.TextFile = Write("one.csv", {"A"});
  GridData g = OrderGrid();
  ImportTextRecords(g, p, nullptr);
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
    TImportParams p = OrderSet(kDelimTab, 5);
    p.TextFile = Write("job.txt", c.lines);
    GridData g = OrderGrid();
    EXPECT_EQ(ImportTextRecords(g, p, nullptr), c.added);
    for (std::size_t i = 0; i < c.references.size(); ++i)
      EXPECT_EQ(g.Cell(1, static_cast<int>(i) + 1), c.references[i]);
    EXPECT_EQ(g.Cell(3, 1), c.added > 0 ? "6" : "");
    std::vector<std::string> shown;
    for (const ui::Shown& s : ui::Scripted().shown) shown.push_back(s.text);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(ImpTxt, ABadLengthAsksWhetherToGoOnAndNoStops) {
  TImportParams p = OrderSet(3, 2);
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
  for (int a : {ui::kYes, ui::kNo, ui::kCancel}) ui::Scripted().QueueAnswer(a);
  ImportTextRecords(g, p, nullptr);
  const auto asked = ui::Scripted().Texts(ui::Shown::kQuestion);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], "A - MDF, confermi?");
  EXPECT_EQ(g.Cell(1, 1), "A");
  EXPECT_EQ(g.Cell(1, 2), "");
}

// --- Parameter files

TEST_F(ImpTxt, ASavedSetReadsBack) {
  TImportParams p = OrderSet(3, 5);
  p.TextFile = "  distinta.csv ";
  p.Qualifier = 3;
  p.SkipFirst = true;
  p.SkipLines = 2;
  p.RtzText = "S";
  p.DimFactor = "2,5";
  p.Fields.SetCell(kImpColValue, 2, "MDF");
  const std::string path = ImportParamsPath("Distinta");
  EXPECT_EQ(path, tmp_.File("Distinta.fpi"));
  ASSERT_TRUE(SaveImportParams(path, p));
  const auto lines = ReadTextLines(path);
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[0], "VersQEL_27.09_2013");
  EXPECT_EQ((*lines)[1], "8");
  EXPECT_EQ((*lines)[2], "6");
  EXPECT_EQ((*lines)[3], "distinta.csv");
  EXPECT_EQ((*lines)[50], "##FineDatiParImp##");
  EXPECT_EQ(lines->size(), 51u + 8 * 5 + 31);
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
  for (const char* cell : {"7", "20", "N", "S", "x"}) lines.push_back(cell);
  TImportParams p = DefaultImportParams(false);
  bool bad = false;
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
  ASSERT_EQ(banding.Fields.RowCount(), 13);
  const std::string path = ImportParamsPath("Bordi");
  ASSERT_TRUE(SaveImportParams(path, banding));
  gSysParams.EdgeBanding = false;
  TImportParams p = DefaultImportParams(false);
  ASSERT_EQ(p.Fields.RowCount(), 9);
  ASSERT_TRUE(LoadImportParams(path, p));
  EXPECT_EQ(p.Fields.RowCount(), 9);
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 8), "8");
  EXPECT_TRUE(ui::Scripted().shown.empty());
}

TEST_F(ImpTxt, AShortOrMissingFile) {
  TImportParams p = DefaultImportParams(true);
  p.TextFile = "kept.txt";
  EXPECT_FALSE(LoadImportParams(ImportParamsPath("Manca"), p));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            (std::vector<std::string>{"Attenzione! Parametri d'importazione non trovati (" +
                                      tmp_.File("Manca.fpi") + ")"}));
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
  EXPECT_FALSE(SaveImportParams(path, p));
  EXPECT_TRUE(fs::DirectoryExists(path));
  for (const std::string& name : fs::ListFiles(tmp_.Path()))
    EXPECT_EQ(name.find(".tmp~"), std::string::npos) << "no temporary copy is left: " << name;
  const auto texts = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("Nel salvataggio dei parametri d'importazione (" + path + ")"), std::string::npos);
}

// --- Window helpers

TEST_F(ImpTxt, RecordsToReadCountsRecordsAfterTheSkippedLines) {
  TImportParams p = OrderSet(kDelimEnter, 0);
  p.SkipFirst = true;
  p.SkipLines = 1;
  p.LinesPerRecord = 3;
  EXPECT_EQ(RecordsToReadText(10, p), "Pezzi da leggere 3");
  p.LinesPerRecord = 0;
  EXPECT_EQ(RecordsToReadText(10, p), "");
  p.Delimiter = 3;
  EXPECT_EQ(RecordsToReadText(10, p), "Pezzi da leggere 9");
  EXPECT_EQ(RecordsToReadText(-1, p), "");
}

TEST_F(ImpTxt, HeaderNamesGiveThePositions) {
  TImportParams p = OrderSet(3, 0);
  MapImportFieldsByName(p.Fields, false,
                        {"Codice", "Descrizione articolo", "Materiale", "Qta totale", "Larghezza", "Altezza"});
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 1), "2");
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 2), "3");
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 3), "") << "Qta holds no QUANTIT";
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 4), "5");
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 5), "6");
  MapImportFieldsByName(p.Fields, false, {"Quantità"_cp, "Riferimento"});
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 3), "1");
  EXPECT_EQ(p.Fields.Cell(kImpColPos, 1), "2");
  EXPECT_EQ(ImportFieldNameWithPositions(p.Fields, false, 1, {"Quantità"_cp, "Riferimento"}),
            "Riferimento - <Riferimento>");

  TImportParams s = DefaultImportParams(true);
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
  BuildImportPreviewGrid({"Rif;Mat;Qta;L;H", "A;mdf;2;100;5", "B;mdf;0;100;5", "C;mdf;1;300;5"}, p, false, out);
  EXPECT_EQ(out.RowCount(), 4);
  EXPECT_EQ(out.ColCount(), 9);
  EXPECT_EQ(out.RowTexts(0), (std::vector<std::string>{"N", "Rif", "Mat", "Qta", "L", "H", "", "", ""}));
  EXPECT_EQ(out.Cell(1, 1), "A");
  EXPECT_EQ(out.Cell(1, 2), "C") << "the zero row is reused";
  p.NamesOnFirstLine = false;
  BuildImportPreviewGrid({"A;mdf;2;100;5"}, p, false, out);
  EXPECT_EQ(out.Cell(1, 0), "Riferimento");
  EXPECT_EQ(out.Cell(6, 0), "Cp-6");
}

TEST_F(ImpTxt, FieldRowsFollowTheGridColumns) {
  EXPECT_EQ(ImportFieldCount(true), 7);
  EXPECT_EQ(ImportFieldName(true, gColumns.PanColPr), "Pr.");
  EXPECT_EQ(ImportFieldName(true, gColumns.PanColNote), "Note");
  gSysParams.EdgeBanding = false;
  EXPECT_EQ(ImportFieldCount(false), 8);
  EXPECT_EQ(ImportFieldName(false, gColumns.OrdColRot), "Rot");
  EXPECT_EQ(ImportFieldName(false, gColumns.OrdColColour), "Colore");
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
    EXPECT_EQ(p.Fields.RowCount(), 9);
  }
}

// Each growth of the grid during an import takes half its rows again, so
// that a long file is read in time in step with its length.
TEST_F(ImpTxt, TheGridGrowsByHalfItsRowsOnceLarge) {
  EXPECT_EQ(GrownRowCount(100, 300), 400);
  EXPECT_EQ(GrownRowCount(1000, 300), 1500);
  EXPECT_EQ(GrownRowCount(2147483000, 300), 2147483647);
  TImportParams p = OrderSet(3, 3);
  std::vector<std::string> lines;
  for (int i = 1; i <= 5000; ++i) lines.push_back("P" + std::to_string(i) + ";MDF;1");
  p.TextFile = Write("many.csv", lines);
  GridData g = OrderGrid(100);
  EXPECT_EQ(ImportTextRecords(g, p, nullptr), 5000);
  EXPECT_EQ(g.RowCount(), 5314);  // 100, 400, 700, 1050, 1575, 2362, 3543, 5314
  EXPECT_EQ(g.Cell(1, 5000), "P5000");
  EXPECT_EQ(g.Cell(0, 5001), "5001");
}

}  // namespace
}  // namespace talvem
