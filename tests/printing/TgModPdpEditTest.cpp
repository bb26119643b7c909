/*
 * Exercises the template editor helpers: template and twin paths, conversion of a TDocTemplate to
 * and from the four editing grids, clipboard copy and paste of grid rows, row duplication and
 * deletion, coordinate transforms, hit-testing a point, cell post-editing, font tools and schema
 * extents. The fixture points the archive and temp folders at a fresh temp folder for each test
 * and clears the scripted UI log first. It resets all units afterwards so that global editor state
 * does not carry into the next test. Refused row moves are observed through Warnings, which counts
 * the notices about the last row.
 */
#include <gtest/gtest.h>

#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "printing/DocFixture.h"
#include "printing/TgModPdp.h"
#include "printing/TgModPdp_Edit.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class DocTemplateEdit : public ::testing::Test {
 protected:
  // The tests compare paths against files in tmp_, so the template folder and the clipboard folder
  // must both point at it before anything builds a path.
  void SetUp() override {
    gFolders.ArchiveFolder = tmp_.Path();
    gFolders.TmpFolder = tmp_.Path();
    // Cleared so that Warnings and the message checks see only what this test shows.
    ui::Scripted().Clear();
  }
  // Global template and editor state is reset so that the next test starts from defaults.
  void TearDown() override { ResetAllUnits(); }
  // Counts the shown notices containing the last-row phrase; a refused duplicate or paste is
  // expected to add exactly one.
  static int Warnings() {
    int n = 0;
    for (const auto& t : ui::Scripted().Texts(ui::Shown::kNotice))
      if (t.find("ultima riga") != std::string::npos) ++n;
    return n;
  }
  // A constants grid whose rows 1..n hold "C<k>" and some numbers.
  static GridData ConstGrid(int filledFrom, int filledTo) {
    // Only the name and X1 cells are set, so ConstGrid(1, 3) fills rows 1 to 3 and IsGridRowFilled
    // reads false from row 4 on.
    GridData g;
    PrepareDocEditGrid(g, kEdConstGrid);
    for (int r = filledFrom; r <= filledTo; ++r) {
      g.SetCell(kFcName, r, "C" + std::to_string(r));
      g.SetCell(kFcX1, r, std::to_string(r));
    }
    return g;
  }
  // Holds this test's template files and clipboard files and is removed with the fixture.
  test::TempFolder tmp_;
};

// A plain name gets a twin with "_Pdf" inserted before the extension. A name that already ends in
// the twin suffix, here in upper case, is taken as its own twin, so both paths are equal.
TEST_F(DocTemplateEdit, TwinPathOfPlainNameAndOfTwinItself) {
  SetDocTemplatePaths("Offerta", "MsR");
  EXPECT_EQ(gModPdpEdit.TemplatePath, tmp_.File("Offerta.MsR"));
  EXPECT_EQ(gModPdpEdit.TwinPath, tmp_.File("Offerta_Pdf.MsR"));
  SetDocTemplatePaths("Offerta_PDF", "MsR");
  EXPECT_EQ(gModPdpEdit.TemplatePath, tmp_.File("Offerta_PDF.MsR"));
  EXPECT_EQ(gModPdpEdit.TwinPath, gModPdpEdit.TemplatePath);
}

// Fills all four grids from a template carrying non-default values of each kind and checks the
// grid sizes and display formats. It then reads the grids back into a template whose tables were
// emptied and expects the original again. A non-numeric coordinate sets the bad flag and reads as
// zero.
TEST_F(DocTemplateEdit, GridsGiveBackTheTemplateTheyShow) {
  TDocTemplate t = test::QuoteTemplate();
  t.DataFields[0].Alln1 = 103;
  t.DataFields[0].DisCodBarOk = true;
  t.DataFields[0].Prefisso = "Spett.le ";
  t.DataFields[0].x2 = 12.5;
  t.DetailFields[1].Size2 = 7;
  t.ConstantFields[104] = test::TextField(20, 30.25, 40, 12);
  t.ConstantTexts[104] = "Totale | finale";
  t.Shapes[3] = TSchemaShape{2, 255, 0, 0, 10, 10, 50, 90};
  t.ShapeNotes[3] = "Linea verticale";
  t.ShapeNotes[5] = "solo nota";
  GridData data, detail, consts, shapes;
  FillFieldGrid(data, kEdDataGrid, t);
  FillFieldGrid(detail, kEdDetailGrid, t);
  FillFieldGrid(consts, kEdConstGrid, t);
  FillShapeGrid(shapes, t);
  // Row 0 is the heading row, so 121 data rows hold 120 fields, 31 detail rows hold 30 and 91
  // shape rows hold 90 shapes.
  EXPECT_EQ(data.RowCount(), 121);
  EXPECT_EQ(detail.RowCount(), 31);
  EXPECT_EQ(shapes.RowCount(), 91);
  EXPECT_EQ(data.ColCount(), 26);
  // Column 0 labels each row with its number, with a different run of asterisks in front for rows
  // 105 and 115.
  EXPECT_EQ(consts.Cell(0, 105), "*105");
  EXPECT_EQ(consts.Cell(0, 115), "**115");
  EXPECT_EQ(detail.Cell(kFcY1, 0), "S1");
  // Decimals are shown with a comma, so 12.5 displays as "12,5".
  EXPECT_EQ(data.Cell(kFcX2, 1), "12,5");
  // A true flag is shown as the yes letter of the current language.
  EXPECT_EQ(data.Cell(kFcOffCb, 1), gText.YesLetter);
  EXPECT_EQ(data.Cell(kFcStyle1, 1), "");  // zero shows blank
  // Row 4 holds Shapes[3], because grid rows are the index plus one; the kind shows as its number
  // followed by a name.
  EXPECT_EQ(shapes.Cell(kScKind, 4), "2-Linea");
  EXPECT_EQ(shapes.Cell(kScThick, 1), "");  // an unused shape is an empty row
  // Starts from a copy so that the scalar settings already match, and clears only the tables the
  // grid readers must refill.
  TDocTemplate back = t;
  back.DataFields = {};
  back.DetailFields = {};
  back.ConstantFields = {};
  back.ConstantTexts = {};
  back.Shapes = {};
  back.ShapeNotes = {};
  // One flag collects the conversion failures of all four reads.
  bool bad = false;
  ReadFieldGrid(data, kEdDataGrid, back, bad);
  ReadFieldGrid(detail, kEdDetailGrid, back, bad);
  ReadFieldGrid(consts, kEdConstGrid, back, bad);
  ReadShapeGrid(shapes, back, bad);
  EXPECT_FALSE(bad);
  EXPECT_EQ(back, t);
  // Row 3 of the constants grid is ConstantFields[2], so its non-numeric X1 reads as 0 and flags
  // the read.
  consts.SetCell(kFcX1, 3, "dieci");
  ReadFieldGrid(consts, kEdConstGrid, back, bad);
  EXPECT_TRUE(bad);
  EXPECT_EQ(back.ConstantFields[2].x1, 0);
}

// Rows 2 and 3 go to the data clipboard as two lines of cells joined by "|". Pasting at row 5 then
// overwrites rows 5 and 6 with the copied values but keeps the names those rows already had.
TEST_F(DocTemplateEdit, PastingTwoLinesAtDataRowFiveFillsFiveAndSix) {
  GridData g;
  PrepareDocEditGrid(g, kEdDataGrid);
  g.SetCell(kFcL1, 2, "40");
  g.SetCell(kFcX1, 2, "10");
  g.SetCell(kFcFont1, 2, "Arial");
  g.SetCell(kFcL1, 3, "20");
  g.SetCell(kFcPrefix, 3, "Pag.|");
  g.SetCell(kFcName, 2, "Indirizzo");
  g.SetCell(kFcName, 3, "Citt\xE0");
  ASSERT_TRUE(CopyRowToClipboard(g, kEdDataGrid, 2, false));
  // The second copy passes true, and the clipboard then holds both rows, in copy order.
  ASSERT_TRUE(CopyRowToClipboard(g, kEdDataGrid, 3, true));
  // The data grid's clipboard is AppModPdp.tmp in the temp folder, one line per copied row.
  const auto lines = ReadTextLines(tmp_.File("AppModPdp.tmp"));
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 2u);
  // Cells follow in column order, starting with the name; an empty cell gives two bars in a row.
  EXPECT_EQ((*lines)[0].substr(0, 19), "Indirizzo|40|10||Ar");
  EXPECT_NE((*lines)[1].find("|Pag. |"), std::string::npos);  // a "|" in a cell becomes a blank
  g.SetCell(kFcName, 5, "Annotazione 2");
  ASSERT_TRUE(PasteClipboardRows(g, kEdDataGrid, 5));
  EXPECT_EQ(g.Cell(kFcName, 5), "Annotazione 2");  // names stay
  EXPECT_EQ(g.Cell(kFcL1, 5), "40");
  EXPECT_EQ(g.Cell(kFcFont1, 5), "Arial");
  EXPECT_EQ(g.Cell(kFcL1, 6), "20");
  EXPECT_EQ(g.Cell(kFcPrefix, 6), "Pag. ");
  // Only two lines were on the clipboard, so row 7 stays empty.
  EXPECT_FALSE(IsGridRowFilled(g, 7));
  // The schema grid has a clipboard of its own.
  EXPECT_EQ(TemplateClipboardFile(kEdSchemaGrid), tmp_.File("AppModPdpSch.tmp"));
}

// Pasting one row into filled row 2 first shifts rows 2 and 3 down one place. C2 therefore lands
// in row 3 and C3 in row 4, while row 2 takes the copied C3.
TEST_F(DocTemplateEdit, PasteIntoConstantsMovesFilledRowsDown) {
  GridData g = ConstGrid(1, 3);
  ASSERT_TRUE(CopyRowToClipboard(g, kEdConstGrid, 3, false));
  ASSERT_TRUE(PasteClipboardRows(g, kEdConstGrid, 2));
  EXPECT_EQ(g.Cell(kFcName, 1), "C1");
  EXPECT_EQ(g.Cell(kFcName, 2), "C3");
  EXPECT_EQ(g.Cell(kFcName, 3), "C2");
  EXPECT_EQ(g.Cell(kFcName, 4), "C3");
  EXPECT_EQ(g.Cell(0, 4), "4");  // numbers stay with the rows
}

// In the constants grid, duplicating inserts a copy below the row and shifts later rows down, and
// deleting shifts them back up. In the data grid each row keeps its name: only the other cells are
// copied or cleared.
TEST_F(DocTemplateEdit, DuplicateAndDeleteRows) {
  GridData g = ConstGrid(1, 3);
  ASSERT_TRUE(DuplicateGridRow(g, kEdConstGrid, 2));
  EXPECT_EQ(g.Cell(kFcName, 2), "C2");
  EXPECT_EQ(g.Cell(kFcName, 3), "C2");
  EXPECT_EQ(g.Cell(kFcName, 4), "C3");
  DeleteGridRow(g, kEdConstGrid, 1);
  // Rows C1, C2, C2, C3 lose row 1 and read C2, C2, C3, leaving row 4 empty.
  EXPECT_EQ(g.Cell(kFcName, 1), "C2");
  EXPECT_EQ(g.Cell(kFcName, 3), "C3");
  EXPECT_FALSE(IsGridRowFilled(g, 4));
  GridData d;
  PrepareDocEditGrid(d, kEdDataGrid);
  d.SetCell(kFcName, 1, "Nome Cliente");
  d.SetCell(kFcName, 2, "Indirizzo Cliente");
  d.SetCell(kFcX1, 1, "10");
  // The duplicate carries X1 = 10 into row 2, but row 2 keeps its own name.
  ASSERT_TRUE(DuplicateGridRow(d, kEdDataGrid, 1));
  EXPECT_EQ(d.Cell(kFcX1, 2), "10");
  EXPECT_EQ(d.Cell(kFcName, 2), "Indirizzo Cliente");
  // Deleting a data row clears its values in place: row 1 keeps its name and its X1 is empty
  // rather than taking row 2's 10.
  DeleteGridRow(d, kEdDataGrid, 1);
  EXPECT_EQ(d.Cell(kFcX1, 1), "");
  EXPECT_EQ(d.Cell(kFcName, 1), "Nome Cliente");
}

// A move that would push the filled last row out of the grid is refused.
TEST_F(DocTemplateEdit, DuplicateRefusesToPushTheLastFilledRowOut) {
  // Rows 118 to 120 are filled, so duplicating 118 would push row 120 past the last row; the grid
  // must stay unchanged and one warning must be shown.
  GridData g = ConstGrid(118, 120);
  const GridData before = g;
  EXPECT_FALSE(DuplicateGridRow(g, kEdConstGrid, 118));
  EXPECT_EQ(Warnings(), 1);
  // Whole rows around the attempted move are compared, so even a partial shift would be caught.
  for (int r = 110; r <= 120; ++r) EXPECT_EQ(g.RowTexts(r), before.RowTexts(r)) << r;
  // With an empty last row the move is done.
  DeleteGridRow(g, kEdConstGrid, 120);
  // Row 120 is now empty, so the shift fits: C119 moves to 120 and the copy of C118 takes row 119.
  EXPECT_TRUE(DuplicateGridRow(g, kEdConstGrid, 118));
  EXPECT_EQ(g.Cell(kFcName, 120), "C119");
}

// The schema grid ends at row 90. With row 90 filled, pasting into filled row 89 would push it
// out, so the paste is refused with one warning and nothing moves.
TEST_F(DocTemplateEdit, PasteRefusesToPushTheLastFilledShapeOut) {
  GridData g;
  PrepareDocEditGrid(g, kEdSchemaGrid);
  g.SetCell(kScNote, 90, "ultima");
  g.SetCell(kScNote, 89, "penultima");
  g.SetCell(kScNote, 1, "prima");
  ASSERT_TRUE(CopyRowToClipboard(g, kEdSchemaGrid, 1, false));
  const GridData before = g;
  EXPECT_FALSE(PasteClipboardRows(g, kEdSchemaGrid, 89));
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(g.Cell(kScNote, 89), "penultima");
  EXPECT_EQ(g.Cell(kScNote, 90), "ultima");
  // Into an empty row nothing moves, so nothing is refused.
  g.SetCell(kScNote, 89, "");
  EXPECT_TRUE(PasteClipboardRows(g, kEdSchemaGrid, 89));
  EXPECT_EQ(g.Cell(kScNote, 89), "prima");
  EXPECT_EQ(g.Cell(kScNote, 90), "ultima");
}

// Scale mode with amount 10 over ranges that cover everything reduces positions and lengths by
// 10%: x 10 becomes 9, y 20 becomes 18 and length 90 becomes 81. Font sizes scale by the square
// root of the factor. The sheet, detail area, offsets and image corners scale and round to
// integers, and a completion message is shown.
TEST_F(DocTemplateEdit, ScaleByTenPercentShrinksCoordinatesSheetAndFonts) {
  TDocTemplate t = test::QuoteTemplate();  // client name at (10, 20), 90 long, 10 pt
  t.Images[0] = TTemplateImage{true, "Logo1.bmp", 10, 100, 20, 40, true, true};
  t.Shapes[0] = TSchemaShape{1, 0, 0, 1, 5, 205, 70, 190};
  t.DataFields[0].xCodBar = 30;
  t.DataFields[0].yCodBar = 50;
  t.DataFields[0].hCodBar = 10;
  // The page offsets are passed by reference and scaled too: top 4 becomes 3.6 and left 10 becomes
  // 9.
  int top = 4, left = 10;
  TCoordTool tool;
  // An amount of 10 in scale mode means a factor of 0.9, as every expectation below shows.
  tool.Mode = kCoordScale;
  tool.FromX = 0;
  tool.ToX = 999;
  tool.FromY = 0;
  tool.ToY = 999;
  tool.AmountX = 10;
  tool.X = tool.Y = true;
  ASSERT_TRUE(TransformTemplateCoords(t, top, left, tool));
  const auto& f = t.DataFields[0];
  EXPECT_DOUBLE_EQ(f.x1, 9);
  EXPECT_DOUBLE_EQ(f.y1, 18);
  EXPECT_DOUBLE_EQ(f.Lung1, 81);
  EXPECT_EQ(f.Size1, 9);  // Round(10 * sqrt(0.9)) = Round(9.487)
  EXPECT_DOUBLE_EQ(f.xCodBar, 27);
  EXPECT_DOUBLE_EQ(f.yCodBar, 45);
  // The barcode's position scales with the field, but its height stays 10.
  EXPECT_DOUBLE_EQ(f.hCodBar, 10);
  EXPECT_DOUBLE_EQ(t.DetailFields[1].x1, 49.5);
  EXPECT_DOUBLE_EQ(t.DetailFields[1].y1, 0);  // zero stays
  EXPECT_DOUBLE_EQ(t.Shapes[0].X2, 184.5);
  EXPECT_DOUBLE_EQ(t.Shapes[0].Y2, 171);
  // Sheet sizes are integers: 210 × 0.9 = 189, and the height's 267.3 becomes 267.
  EXPECT_EQ(t.SheetWidth, 189);
  EXPECT_EQ(t.SheetHeight, 267);  // 267.3
  EXPECT_EQ(t.DetailTop, 72);
  EXPECT_EQ(t.DetailPitch, 9);
  EXPECT_EQ(left, 9);
  EXPECT_EQ(top, 4);  // 3.6 rounds to 4
  // Image corners are integers as well: 100 becomes 90 and 40 becomes 36.
  EXPECT_EQ(t.Images[0].X2, 90);
  EXPECT_EQ(t.Images[0].Y2, 36);
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage).back(), "Operazione terminata");
}

// With Mode left at its default, the tool shifts coordinates by the amounts only when x lies in
// 1..100 and y in 1..50. The client name at (10, 20) moves to (15, 18), while a field at y 195
// stays where it is. Clear mode over the same ranges resets the matching fields to defaults and
// empties their constant texts.
TEST_F(DocTemplateEdit, MoveAndClearWorkOnlyInsideTheRanges) {
  TDocTemplate t = test::QuoteTemplate();
  t.ConstantFields[0] = test::TextField(60, 10, 90);
  t.ConstantTexts[0] = "PREVENTIVO";
  int top = 0, left = 0;
  TCoordTool move;
  move.FromX = 1;
  move.ToX = 100;
  move.FromY = 1;
  move.ToY = 50;
  move.AmountX = 5;
  move.AmountY = -2;
  move.X = move.Y = true;
  ASSERT_TRUE(TransformTemplateCoords(t, top, left, move));
  EXPECT_DOUBLE_EQ(t.DataFields[0].x1, 15);
  EXPECT_DOUBLE_EQ(t.DataFields[0].y1, 18);
  EXPECT_DOUBLE_EQ(t.ConstantFields[0].x1, 65);
  EXPECT_DOUBLE_EQ(t.DataFields[13].y1, 195);  // outside the Y range
  // The move leaves the sheet size alone; only scaling changes it.
  EXPECT_EQ(t.SheetWidth, 210);
  TCoordTool clear = move;
  clear.Mode = kCoordClear;
  clear.AmountX = clear.AmountY = 0;
  ASSERT_TRUE(TransformTemplateCoords(t, top, left, clear));
  // The whole field record is reset, not just its coordinates.
  EXPECT_EQ(t.DataFields[0], RecParDoc2{});
  EXPECT_EQ(t.ConstantTexts[0], "");
  // DataFields[13] was outside the Y range in both passes, so it keeps x 60.
  EXPECT_DOUBLE_EQ(t.DataFields[13].x1, 60);
}

// Both calls return false and leave the template as it was: the first asks for X with an amount of
// zero, and the second has FromX 200 above ToX 100. The first message shown reports the wrong
// settings.
TEST_F(DocTemplateEdit, InconsistentRangesChangeNothing) {
  const TDocTemplate t0 = test::QuoteTemplate();
  TDocTemplate t = t0;
  int top = 0, left = 0;
  TCoordTool tool;
  tool.ToX = 100;
  tool.ToY = 100;
  tool.X = true;  // no amount
  EXPECT_FALSE(TransformTemplateCoords(t, top, left, tool));
  tool.AmountX = 3;
  tool.FromX = 200;  // end below start
  EXPECT_FALSE(TransformTemplateCoords(t, top, left, tool));
  EXPECT_EQ(t, t0);
  const auto errors = ui::Scripted().Texts(ui::Shown::kMessage);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("Valori impostati non corretti"), std::string::npos);
}

// FindDocElementAt returns the grid and row of the element under a point, where the row is the
// field or shape index plus one. Shapes are hit near their outline, 0.5 mm off in the cases here,
// and a field whose DisParamOk is set is skipped.
TEST_F(DocTemplateEdit, ElementUnderAPoint) {
  TDocTemplate t = test::QuoteTemplate();
  t.Shapes[2] = TSchemaShape{1, 0, 0, 1, 5, 205, 70, 190};
  t.Shapes[4] = TSchemaShape{2, 0, 0, 1, 100, 100, 200, 260};
  EXPECT_EQ(FindDocElementAt(t, 50, 21).Grid, kEdDataGrid);  // client name, |21 - 20| <= 10 / 5
  EXPECT_EQ(FindDocElementAt(t, 50, 21).Row, 1);
  EXPECT_EQ(FindDocElementAt(t, 50, 23).Grid, kEdNoGrid);
  // At x 60 and y 85 the point lies in the description field of the first detail row.
  // DetailFields[1] sits in grid row 2.
  const TDocEditHit d = FindDocElementAt(t, 60, 85);  // first detail row, description
  EXPECT_EQ(d.Grid, kEdDetailGrid);
  EXPECT_EQ(d.Row, 2);
  // Shapes[2] is the frame whose left edge is at x 5, so it is reported as row 3.
  EXPECT_EQ(FindDocElementAt(t, 5.5, 120).Row, 3);  // on the left edge of the frame
  // Shapes[4] is the vertical line at x 100 from y 200 to 260, reported as row 5.
  EXPECT_EQ(FindDocElementAt(t, 100.5, 230).Row, 5);
  t.DataFields[0].DisParamOk = true;  // switched off: not found
  EXPECT_NE(FindDocElementAt(t, 50, 21).Grid, kEdDataGrid);
}

TEST_F(DocTemplateEdit, CellPostEditAndFontTools) {
  GridData g;
  PrepareDocEditGrid(g, kEdDataGrid);
  g.SetCell(kFcX1, 1, "12.5");
  // A point decimal typed into a numeric cell is rewritten with a comma.
  PostEditDocCell(g, kEdDataGrid, kFcX1, 1, true);
  EXPECT_EQ(g.Cell(kFcX1, 1), "12,5");
  g.SetCell(kFcX1, 2, "+");
  // A "+" takes the value of the same column in the row above.
  PostEditDocCell(g, kEdDataGrid, kFcX1, 2, false);
  EXPECT_EQ(g.Cell(kFcX1, 2), "12,5");
  // Blanks and tabs around the letter are ignored, and the flag is stored as the yes letter.
  g.SetCell(kFcOff, 2, " s\t");
  PostEditDocCell(g, kEdDataGrid, kFcOff, 2, false);
  EXPECT_EQ(g.Cell(kFcOff, 2), gText.YesLetter);
  g.SetCell(kFcSize1, 1, "10");
  g.SetCell(kFcSize2, 3, "20");
  g.SetCell(kFcFont1, 1, "Arial");
  // Shrinking by 10% rounds each non-empty size: 10 becomes 9 and 20 becomes 18, while empty size
  // cells stay empty.
  ASSERT_TRUE(ResizeFieldFonts({&g}, 10, true));
  EXPECT_EQ(g.Cell(kFcSize1, 1), "9");
  EXPECT_EQ(g.Cell(kFcSize2, 3), "18");
  EXPECT_EQ(g.Cell(kFcSize1, 2), "");
  // Enlarging by 10% is applied to the current value, not undone: 18 × 1.1 = 19.8, which rounds to
  // 20.
  ASSERT_TRUE(ResizeFieldFonts({&g}, 10, false));
  EXPECT_EQ(g.Cell(kFcSize2, 3), "20");  // 19.8
  // A percentage of zero is refused.
  EXPECT_FALSE(ResizeFieldFonts({&g}, 0, true));
  // The font name 1 of row 1 changes, while the empty font 2 of row 3 stays empty.
  AssignFieldFont({&g}, "Verdana");
  EXPECT_EQ(g.Cell(kFcFont1, 1), "Verdana");
  EXPECT_EQ(g.Cell(kFcFont2, 3), "");
  GridData s;
  PrepareDocEditGrid(s, kEdSchemaGrid);
  s.SetCell(kScNote, 1, "Linea verticale");
  s.SetCell(kScX1, 1, "40");
  // On this row, noted as a vertical line, the new X1 is copied to X2.
  PostEditDocCell(s, kEdSchemaGrid, kScX1, 1, true);
  EXPECT_EQ(s.Cell(kScX2, 1), "40");
  s.SetCell(kScY1, 1, "7");
  // Y1 is not copied to Y2 on the same row.
  PostEditDocCell(s, kEdSchemaGrid, kScY1, 1, true);
  EXPECT_EQ(s.Cell(kScY2, 1), "");
}

// ComputeSchemaExtent spans both the fields and the drawn shapes, so the frame from x 5 to 205
// sets the X limits. A shape with zero thickness is not counted. ComputeShapeExtent is checked
// against the unchanged fixture template.
TEST_F(DocTemplateEdit, SchemaExtentCoversTextsAndDrawnShapes) {
  TDocTemplate t = test::QuoteTemplate();
  t.Shapes[0] = TSchemaShape{1, 0, 0, 1, 5, 205, 70, 190};
  t.Shapes[1] = TSchemaShape{1, 0, 0, 0, 1, 209, 1, 296};  // no thickness: left out
  const TSchemaExtent e = ComputeSchemaExtent(t);
  EXPECT_DOUBLE_EQ(e.MinX, 5);
  EXPECT_DOUBLE_EQ(e.MaxX, 205);
  EXPECT_DOUBLE_EQ(e.MinY, 0);  // the detail fields sit at Y 0 of their row
  EXPECT_DOUBLE_EQ(e.MaxY, 280);
  const TSchemaExtent s = ComputeShapeExtent(test::QuoteTemplate());
  EXPECT_DOUBLE_EQ(s.MinX, 3);
  EXPECT_DOUBLE_EQ(s.MaxX, 204);
  EXPECT_DOUBLE_EQ(s.MaxY, 291);
}

}  // namespace
}  // namespace talvem
