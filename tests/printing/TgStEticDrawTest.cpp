/*
 * Tests how labels are placed, scaled and drawn onto a RecordingCanvas, which records each drawing
 * call so a test can count and inspect them by kind. The LabelDraw fixture builds a one-row data
 * table, points gStEtic at the canvas in preview mode at 10 pixels per millimetre with a zero
 * origin, and installs FakeReader so that every picture file reads as a bitmap of a size the test
 * controls. Tests cover cell origins, scales, text fitting, alignment, style and outline, field
 * values and placeholders, pictogram names, the picture-file lookup, and image drawing with its
 * error messages. They check results through recorded ops and through the messages the scripted UI
 * has shown.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/TgComuni.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgTabMat.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "printing/TgAStGrf.h"
#include "printing/TgStEtic.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Reads every message the scripted UI has shown, so a test can count how many times an error was
// reported.
std::vector<std::string> Errors() { return ui::Scripted().Texts(ui::Shown::kMessage); }

// Pictures of the tests: every file reads as a picture of this size.
int gPictureWidth = 200, gPictureHeight = 100;
// Ignores the file name and format and always succeeds. max(0, ...) turns a zero or negative size
// into an empty pixel buffer, which the empty-picture test relies on.
bool FakeReader(const std::string&, const char*, Bitmap& picture) {
  picture.Width = gPictureWidth;
  picture.Height = gPictureHeight;
  picture.Pixels.assign(static_cast<std::size_t>(std::max(0, gPictureWidth * gPictureHeight)), 0xFF000000u);
  return true;
}

// One row of the data table: code 7, reference "A12", material "MDF",
// 10 pieces of 100 x 50; on a recording canvas at 10 pixels per millimetre.
class LabelDraw : public ::testing::Test {
 protected:
  // The archive and scratch folders point at the test's temporary folder, so relative picture
  // names such as "logo.bmp" resolve inside it. The note "foto.bmp##b" puts "foto.bmp" in the
  // first note column, where FromNote reads it.
  void SetUp() override {
    gFolders.ArchiveFolder = tmp_.Path();
    gFolders.TmpFolder = tmp_.Path();
    GridData source(8, 2);
    source.SetRowTexts(0, {"Codice", "Riferimento", "Materiale", "N.pz", "Largh.", "Alt.", "Pannello", "Note"});
    source.SetRowTexts(1, {"7", "A12", "MDF", "10", "100", "50", "1", "foto.bmp##b"});
    FillLabelDataGrid(source);
    auto& s = gStEtic;
    s.Target = &canvas_;
    s.LabelPreviewMode = true;
    s.LabelScaleX = s.LabelScaleY = 10;
    s.LabelPixelOffset = 0;
    s.LabelOriginX = s.LabelOriginY = 0;
    s.LabelCurrentRow = 1;
    ClearLabelFontCache();
    // The picture size is reset here because some tests change it.
    gPictureWidth = 200;
    gPictureHeight = 100;
    SetImageReader(&FakeReader);
  }
  // Removes the fake reader so it does not stay installed after this fixture.
  void TearDown() override { SetImageReader(nullptr); }

  std::vector<const RecordingCanvas::Op*> Texts() const { return canvas_.OfKind("TextRect"); }

  test::TempFolder tmp_;
  RecordingCanvas canvas_;
};

TEST_F(LabelDraw, CellsCountRowByRowFromTheMargins) {
  // Traced: with 3 columns, cell 6 lies on the second row (index 1) and in the third column (index
  // 2), giving X = 2 * 70 + 3 and Y = 37 + 3.
  SetLabelOrigin(6);  // 3 x 8: second row, third column
  EXPECT_DOUBLE_EQ(gStEtic.LabelOriginX, 2 * 70 + 3);
  EXPECT_DOUBLE_EQ(gStEtic.LabelOriginY, 37 + 3);
  SetLabelOrigin(25);  // one past the last cell is the first
  EXPECT_DOUBLE_EQ(gStEtic.LabelOriginX, 4);
  EXPECT_DOUBLE_EQ(gStEtic.LabelOriginY, 4);
  gStEtic.Layout.PageLeftOffset = 1.5;
  // A column count of 0 is raised to 1. Cell 2 then starts the second row, and its X takes the 1.5
  // page offset.
  gStEtic.Layout.LabelColumns = 0;
  SetLabelOrigin(2);
  EXPECT_EQ(gStEtic.Layout.LabelColumns, 1);
  EXPECT_DOUBLE_EQ(gStEtic.LabelOriginX, 1.5 + 4);
  EXPECT_DOUBLE_EQ(gStEtic.LabelOriginY, 37 + 3);
}

TEST_F(LabelDraw, PositionsRoundHalvesToEvenAndAddTheOffset) {
  gStEtic.LabelScaleX = 1;
  gStEtic.LabelPixelOffset = 3;
  // Traced at scale 1: 2.5 rounds to 2 and 3.5 rounds to 4, and then the 3-pixel offset is added;
  // LabelLengthX rounds the same way but adds no offset.
  EXPECT_EQ(LabelX(2.5), 2 + 3);
  EXPECT_EQ(LabelX(3.5), 4 + 3);
  EXPECT_EQ(LabelLengthX(2.5), 2);
}

TEST_F(LabelDraw, ScalesOfPreviewAndPrinter) {
  RecordingPreviewPages pages;
  pages.Create(915, 1318, 1);
  gStEtic.Preview = &pages;
  // In preview the scale comes from the page's pixel width (915 * 0.98 / 200), with a 3-pixel
  // offset. On the printer it comes from the fixed sizes checked below, with no offset. With a
  // single label row, Y uses the X scale.
  SetLabelScale();
  EXPECT_DOUBLE_EQ(gStEtic.LabelScaleX, 915 * 0.98 / 200);
  EXPECT_EQ(gStEtic.LabelPixelOffset, 3);
  gStEtic.LabelPreviewMode = false;
  SetLabelScale();
  EXPECT_DOUBLE_EQ(gStEtic.LabelScaleX, 4960.0 / 200);
  EXPECT_DOUBLE_EQ(gStEtic.LabelScaleY, 7016.0 / 288);
  EXPECT_EQ(gStEtic.LabelPixelOffset, 0);
  gStEtic.Layout.LabelRows = 1;
  SetLabelScale();
  EXPECT_DOUBLE_EQ(gStEtic.LabelScaleY, gStEtic.LabelScaleX);
}

TEST_F(LabelDraw, TooWideTextsShrinkToHalfTheirSizeAtLeastOrAreCut) {
  struct Case {
    int size;
    double length;
    bool truncate;
    int drawnSize;
  };
  // Ten characters are 6 pixels per point wide on the recording canvas.
  for (const Case c : {Case{20, 5, false, 10}, Case{5, 2, false, 4}, Case{20, 5, true, 20}, Case{12, 20, false, 12}}) {
    canvas_.ops.clear();
    ClearLabelFontCache();
    gStEtic.Options.TruncateData = c.truncate;
    DrawLabelText("ABCDEFGHIJ", 0, "Arial", 0, c.size, 0, c.length, 5, 1);
    ASSERT_EQ(Texts().size(), 1u) << c.size;
    EXPECT_EQ(Texts()[0]->Font.Size, c.drawnSize) << c.size << " " << c.truncate;
    EXPECT_EQ(Texts()[0]->Rect.Right, 10 + static_cast<int>(c.length * 10));
  }
}

TEST_F(LabelDraw, AlignedTextsKeepTheirDistanceFromTheBoxEnds) {
  // "AB" at 10 points is 12 pixels; the box is 22.
  DrawLabelText("AB", 3, "Arial", 0, 10, 0, 2.2, 5, 1);
  DrawLabelText("AB", 1, "Arial", 0, 10, 0, 2.2, 5, 1);
  DrawLabelText("AB", 2, "Arial", 0, 10, 0, 2.2, 5, 1);
  DrawLabelText("AB", 3, "Arial", 0, 10, 0, 1.4, 5, 1);  // only 2 pixels to spare
  ASSERT_EQ(Texts().size(), 4u);
  // Align 3 ends the text 3 pixels before the box end (32). Align 1 starts it 2 pixels after the
  // box start (10). Align 2 centres it, (22 - 12) / 2 = 5. In the 14-pixel box only 2 pixels are
  // spare, so the right gap shrinks to 2.
  EXPECT_EQ(Texts()[0]->Points[0].first + 12, 32 - 3);
  EXPECT_EQ(Texts()[1]->Points[0].first, 10 + 2);
  EXPECT_EQ(Texts()[2]->Points[0].first, 10 + 5);
  EXPECT_EQ(Texts()[3]->Points[0].first + 12, 24 - 2);
  // Centred on its line: 15 pixels high about y 50.
  EXPECT_EQ(Texts()[0]->Rect.Top, 50 - 7);
  EXPECT_EQ(Texts()[0]->Rect.Bottom, 50 - 7 + 15);
}

TEST_F(LabelDraw, NothingForBlankTextsShortBoxesOrALineAboveOneMillimetre) {
  // The three cases are: a text that is blank once trimmed, a 0.5 mm box, and a line set at 0.5
  // mm, above the first millimetre.
  DrawLabelText("  ", 0, "Arial", 0, 10, 0, 20, 5, 1);
  DrawLabelText("A", 0, "Arial", 0, 10, 0, 0.5, 5, 1);
  DrawLabelText("A", 0, "Arial", 0, 10, 0, 20, 0.5, 1);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(LabelDraw, StyleColourAndTheDataSpaceOutline) {
  gStEtic.Options.ShowDataSpace = true;
  // Style 3 gives bold and italic, and 7 acts as 4, underline. A negative colour falls back to
  // black and an empty font name to Arial. Each text gets an outline rectangle while ShowDataSpace
  // is on in preview.
  DrawLabelText("A", 0, "Courier New", 255, 10, 3, 20, 5, 1);
  DrawLabelText("B", 0, "", -5, 10, 7, 20, 5, 1);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_TRUE(Texts()[0]->Font.Bold && Texts()[0]->Font.Italic);
  EXPECT_EQ(Texts()[0]->Font.Color, 255u);
  EXPECT_EQ(Texts()[0]->Font.Name, "Courier New");
  EXPECT_TRUE(Texts()[1]->Font.Underline);  // styles above 4 act as 4
  EXPECT_EQ(Texts()[1]->Font.Color, clBlack);
  EXPECT_EQ(Texts()[1]->Font.Name, "Arial");
  EXPECT_EQ(canvas_.OfKind("Rectangle").size(), 2u);
  gStEtic.LabelPreviewMode = false;  // on paper only with "anche in stampa"
  DrawLabelText("C", 0, "Arial", 0, 10, 0, 20, 5, 1);
  EXPECT_EQ(canvas_.OfKind("Rectangle").size(), 2u);
}

TEST_F(LabelDraw, FieldValuesAndComputedFields) {
  gStEtic.LabelCopyNumber = 3;
  // Field 1 is the row number, 3 the reference and 5 the pieces. Field 15 joins the two sizes as
  // "100 x 50", and an unknown field such as 60 gives "".
  EXPECT_EQ(GetLabelFieldValue(1), "1");
  EXPECT_EQ(GetLabelFieldValue(3), "A12");
  EXPECT_EQ(GetLabelFieldValue(5), "10");
  EXPECT_EQ(GetLabelFieldValue(15), "100 x 50");
  EXPECT_EQ(GetLabelFieldValue(60), "");
  gStEtic.Layout.CopiesPerPiece = true;
  // CopiesPerPiece shows the count as copy/pieces; SkipDuplicates brings back the plain count.
  EXPECT_EQ(GetLabelFieldValue(5), "3/10");
  gStEtic.Layout.SkipDuplicates = true;
  EXPECT_EQ(GetLabelFieldValue(5), "10");
}

TEST_F(LabelDraw, PlaceholdersTakeFieldsAndCounters) {
  auto& s = gStEtic;
  s.LabelCopyNumber = 2;
  s.LabelRowCopies = 10;
  // [CPn] takes field n, in either case and as often as it appears. [CP0] and [CPx] are left as
  // they are. The outer spaces of the whole text are trimmed.
  EXPECT_EQ(ExpandLabelPlaceholders("[CP3]/[AG1]"), "A12/2");
  EXPECT_EQ(ExpandLabelPlaceholders(" [cp4] [cp3] [CP4] "), "MDF A12 MDF");
  EXPECT_EQ(ExpandLabelPlaceholders("[CP0] [CP3]"), "[CP0] [CP3]");
  EXPECT_EQ(ExpandLabelPlaceholders("[CPx] [CP3] [AG2]"), "[CPx] [CP3] 10");
  // Traced: [AG3] is 1 and [AG4] is 10. [AG5] is empty until DivideCopies is on, and then it
  // writes the divisor with a decimal comma. [AG9] gives "".
  EXPECT_EQ(ExpandLabelPlaceholders("[AG3]-[AG4]-[AG5]-[AG9]"), "1-10--");
  s.Layout.DivideCopies = true;
  s.Layout.CopyDivisor = 2.4;
  EXPECT_EQ(ExpandLabelPlaceholders("[AG5]"), "2,4");
  EXPECT_EQ(ExpandLabelPlaceholders("[AG6]"), "EAN 8 - EAN 13");
  EXPECT_EQ(ExpandLabelPlaceholders("   "), "");
}

TEST_F(LabelDraw, PrefixAndSuffixOnlyAroundAValue) {
  // The value is trimmed before the prefix and suffix are added, each with a space. A blank value
  // gives "" with no prefix or suffix, and placeholders in the prefix are expanded.
  EXPECT_EQ(ComposeLabelText(" A12 ", "Rif.", "cm"), "Rif. A12 cm");
  EXPECT_EQ(ComposeLabelText("  ", "Rif.", "cm"), "");
  EXPECT_EQ(ComposeLabelText("5", "[CP3]", ""), "A12 5");
}

TEST_F(LabelDraw, EdgeAndCutPictogramNames) {
  // Traced, uppercase only: after "#", the first L is 0 and the second is 2, while the first H is
  // 1 and the second is 3; the digits are written in order, so HLH gives 013. With no code the
  // name is 0123, N gives Nes, and five letters give "".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"PZ #LH", "Help\\Bordo-01.jpg"}, {"PZ #HH", "Help\\Bordo-13.jpg"},   {"PZ", "Help\\Bordo-0123.jpg"},
      {"PZ #N", "Help\\Bordo-Nes.jpg"}, {"PZ #LLHH", "Help\\Bordo-0123.jpg"}, {"PZ #HLH", "Help\\Bordo-013.jpg"},
      {"PZ #LHL", "Help\\Bordo-012.jpg"}, {"PZ #LHLHX", ""},                  {"PZ #l altro", "Help\\Bordo-2.jpg"}};
  for (const auto& [reference, name] : cases) EXPECT_EQ(LabelPictogramName(reference), name) << reference;
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  EXPECT_EQ(LabelPictogramName("BARRA"), "Help\\Taglio-.jpg");
}

TEST_F(LabelDraw, EveryPanelPictogramIsShipped) {
  // Each Bordo and Taglio picture listed here must be present under share/Help in the source tree.
  const std::string help = test::SourceDir() + "/share/Help/";
  for (const char* name : {"0", "1", "2", "3", "01", "02", "03", "12", "13", "23", "012", "013", "023", "123", "0123",
                           "Nes"})
    EXPECT_TRUE(fs::FileExists(help + "Bordo-" + name + ".jpg")) << name;
  for (const char* name : {"-", "-Sx", "-Dx", "-SxDx"})
    EXPECT_TRUE(fs::FileExists(help + "Taglio" + name + ".jpg")) << name;
}

TEST_F(LabelDraw, PictogramsComeFromTheHelpFolderOrTheProgramFolder) {
  test::TempFolder altri, program;
  gFolders.AltriFolder = altri.Path();
  gFolders.ProgramFolder = program.Path();
  gStEtic.StringGrid3.SetCell(kLabelColReference, 1, "PZ #LH");
  gStEtic.Layout.Images[0].FromEdgeCode = true;
  // Help/ under AltriFolder is tried first, and the program folder is used when the file is not
  // there; the backslash in the pictogram name becomes "/". With EdgeBanding off, no file is
  // given.
  EXPECT_EQ(LabelImageFile(1, 1).Path(), program.Path() + "Help/Bordo-01.jpg");
  ASSERT_TRUE(fs::CreateDirectory(altri.Path() + "Help"));
  test::WriteBytes(altri.Path() + "Help/Bordo-01.jpg", "x");
  EXPECT_EQ(LabelImageFile(1, 1).Path(), altri.Path() + "Help/Bordo-01.jpg");
  gSysParams.EdgeBanding = false;
  EXPECT_EQ(LabelImageFile(1, 1).Path(), "");
}

TEST_F(LabelDraw, ImageSourcesNoteFileAndPictureColumn) {
  TLabelImage& im = gStEtic.Layout.Images[1];
  im.FileName = "logo.bmp";
  // A plain file name resolves in the temporary folder. FromNote replaces it with the note's first
  // part, "foto.bmp".
  EXPECT_EQ(LabelImageFile(2, 1).Path(), tmp_.Path() + "logo.bmp");
  im.FromNote = true;
  EXPECT_EQ(LabelImageFile(2, 1).Path(), tmp_.Path() + "foto.bmp");
  gStEtic.Layout.Images[3].FileName = "quarta.bmp";
  gGlobal.MaterialPhotos = false;
  // With material photos off, image 4 uses its own file name unless the row's picture column holds
  // a path, which is then taken as it stands.
  EXPECT_EQ(LabelImageFile(4, 1).Path(), tmp_.Path() + "quarta.bmp");
  gStEtic.StringGrid3.SetCell(gStEtic.LabelImageCol, 1, "/altrove/riga.png");
  EXPECT_EQ(LabelImageFile(4, 1).Path(), "/altrove/riga.png");
}

TEST_F(LabelDraw, AutoHeightKeepsThePictureProportions) {
  test::WriteBytes(tmp_.File("foto.bmp"), "x");
  // The box spans 100 to 500 pixels, so it is 400 pixels wide, and the top is at 50. A 200 x 100
  // picture keeps its 2:1 shape at 400 x 200, so the bottom is 250.
  gStEtic.Layout.Images[0] = {10, 50, 5, 0, "foto.bmp", true, false, false, false};
  DrawLabelImage(1, 1);
  const auto bitmaps = canvas_.OfKind("Bitmap");
  ASSERT_EQ(bitmaps.size(), 1u);
  EXPECT_EQ(bitmaps[0]->Rect, (TRect{100, 50, 500, 250}));  // ends at y 25 mm
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LabelDraw, MissingPictureIsReportedOnceWhileTheMarkIsSet) {
  gStEtic.Layout.Images[0] = {10, 50, 5, 0, "manca.bmp", true, false, false, false};
  // While DrawErrorMark is set, the second draw of the same missing file adds no second message.
  gStEtic.DrawErrorMark = true;
  DrawLabelImage(1, 1);
  DrawLabelImage(1, 1);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("File immagine \"" + tmp_.Path() + "manca.bmp\" non trovato"), std::string::npos);
  EXPECT_TRUE(canvas_.OfKind("Bitmap").empty());
}

TEST_F(LabelDraw, AnEmptyPictureIsReportedAndNotDrawn) {
  test::WriteBytes(tmp_.File("foto.bmp"), "x");
  // A zero width makes FakeReader return an empty bitmap, which is reported and not drawn.
  gPictureWidth = 0;
  gStEtic.Layout.Images[0] = {10, 50, 5, 0, "foto.bmp", true, false, false, false};
  gStEtic.DrawErrorMark = true;
  DrawLabelImage(1, 1);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Attenzione immagine vuota"), std::string::npos);
  EXPECT_TRUE(canvas_.OfKind("Bitmap").empty());
}

// The material's photo is the program's own file, as for the plan and the
// materials window: a link at its name is refused and named, nothing of the
// file it leads to is drawn or copied into the scratch bitmap. A picture a
// person names in the row is read through its link.
TEST_F(LabelDraw, TheMaterialsPhotoIsReadAsItselfAndAPictureARowNamesThroughItsLink) {
  const test::TempFolder elsewhere;
  const std::string outside = elsewhere.File("altrui.jpg");
  test::WriteBytes(outside, "foto altrui");
  gFolders.ImageFolder = tmp_.File("Img/");
  ASSERT_TRUE(fs::CreateDirectories(gFolders.ImageFolder));
  gGlobal.MaterialPhotos = true;
  const std::string photo = MaterialPhotoPath("MDF");
  const std::string bitmap = tmp_.File("Tmp.bmp");
  struct Case {
    const char* what;
    int image;      // 2: from the photo; 4: the row's cell, else the photo
    bool link;      // the photo's name a link to the file outside
    std::string cell;
    bool drawn;
  } cases[] = {
      {"the photo itself", 2, false, "", true},
      {"a link at the photo, image 2", 2, true, "", false},
      {"a link at the photo, image 4", 4, true, "", false},
      {"a link the row names", 4, true, elsewhere.File("riga.jpg"), true},
  };
  // riga.jpg is a link to the outside file, made once and named by the last case's row cell.
  ASSERT_EQ(::symlink(outside.c_str(), elsewhere.File("riga.jpg").c_str()), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(photo.c_str());
    ::unlink(bitmap.c_str());
    if (c.link)
      ASSERT_EQ(::symlink(outside.c_str(), photo.c_str()), 0);
    else
      test::WriteBytes(photo, "foto");
    gStEtic.StringGrid3.SetCell(gStEtic.LabelImageCol, 1, c.cell);
    // Each case clears the messages and the canvas. The photo's name is made either a plain file
    // or a link to the outside file, so each case reads only its own result.
    gStEtic.Layout.Images[c.image - 1] = {10, 50, 5, 0, "", true, c.image == 2, false, false};
    ui::Scripted().Clear();
    gMessages.HasLastError = false;  // the same error again is shown again
    canvas_.ops.clear();
    DrawLabelImage(c.image, 1);
    EXPECT_EQ(canvas_.OfKind("Bitmap").size(), c.drawn ? 1u : 0u);
    // The scratch bitmap Tmp.bmp is written only when the picture is drawn.
    EXPECT_EQ(fs::FileExists(bitmap), c.drawn);
    if (c.drawn) {
      EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
    } else {
      ASSERT_EQ(Errors().size(), 1u);
      EXPECT_NE(Errors()[0].find(photo), std::string::npos) << Errors()[0];
      EXPECT_NE(Errors()[0].find("collegamento"), std::string::npos) << Errors()[0];
    }
    // The outside file keeps its bytes in every case.
    EXPECT_EQ(test::ReadBytes(outside), "foto altrui");
  }
}

TEST_F(LabelDraw, ALabelDrawsConstantsFieldsAndComputedFields) {
  TLabelLayout& t = gStEtic.Layout;
  t.ConstantSlots[0] = {"Arial", 30, 0, 8, 0, 2, 3, 0, 0, 0, 0, 0, false, false, "", ""};
  t.ConstantTexts[0] = "Copia [AG1]";
  t.FieldSlots[2] = {"Arial", 30, 0, 8, 0, 2, 6, 0, 0, 0, 0, 0, false, false, "Rif.", ""};
  t.FieldSlots[14] = {"Arial", 30, 0, 8, 0, 2, 9, 0, 0, 0, 0, 0, false, false, "", "mm"};
  t.FieldSlots[3] = {"Arial", 30, 0, 8, 0, 2, 12, 0, 0, 0, 0, 0, false, true, "", ""};  // text off
  // Drawn for copy 2, so [AG1] in the constant becomes "2". Constants are drawn before fields, and
  // fields come in slot order. Slot 3 is skipped because its text is switched off.
  DrawLabel(1, 2);
  std::vector<std::string> drawn;
  for (const auto* op : Texts()) drawn.push_back(op->Text);
  EXPECT_EQ(drawn, (std::vector<std::string>{"Copia 2", "Rif. A12", "100 x 50 mm"}));
}

}  // namespace
}  // namespace talvem
