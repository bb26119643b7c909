/*
 * Tests for writing and reading the label layout file and the label window configuration file.
 * Each layout test fills gStEtic.Layout, often from Sample(), and then does one of three things:
 * saves it with SaveLabelLayout and compares the bytes, loads it back with LoadLabelLayout, or
 * checks single positions in the line list that LabelLayoutLines builds. Damaged files are made by
 * editing or truncating that line list and writing it with WriteTextLines. Shown texts are
 * captured by the scripted UI, so each test can check which errors and notices appeared. The
 * fixture points the archive folder at a fresh temporary folder, so bare names resolve there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/TgLibrer_Messages.h"

#include <string>
#include <vector>

#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "printing/TgStEtic.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// Returns only the texts the scripted UI showed as messages (kMessage); notices are collected
// apart under kNotice, so an empty result means no error was shown.
std::vector<std::string> Errors() { return ui::Scripted().Texts(ui::Shown::kMessage); }

// A layout with a value in every kind of line, so that the file shows where
// each one goes.
TLabelLayout Sample() {
  TLabelLayout t;
  t.PageHeight = 287.5;
  t.PageWidth = 199;
  t.PageTopOffset = 1.25;
  t.PageLeftOffset = 2;
  t.LabelColumns = 2;
  t.LabelRows = 7;
  t.LabelWidth = 105;
  t.LabelHeight = 42.3;
  t.CopyCount = 3;
  t.BarcodeKind = 1;
  t.BarcodeBoxWidth = 25;
  t.BarcodeOn = true;
  t.BarcodeFromFormula = true;
  t.BarcodeFormula = "[CP3]<i>[AG1]";
  t.BarcodeBoxX = 40;
  t.LabelModule = 0.33;
  t.LabelInkReduction = 15;
  // Index 2 is the third field slot; the line test finds its 60 and "Arial" at indexes 63 and 64,
  // the number written before the font name.
  t.FieldSlots[2] = {"Arial", 60, 1, 12, 255, 3, 8.5, 2, 20, 15, 10, 0.4, false, true, "Rif.", "cm"};
  // Slot 89 and constant text 89 sit far from slot 0, so the golden file shows where high-index
  // slots are written.
  t.FieldSlots[89] = {"Courier New", 20, 4, 8, -1, 1, 2, 0, 0, 0, 0, 0, true, false, "", "fine"};
  t.ConstantSlots[0] = {"Arial", 30, 2, 9, 0, 5, 5, 0, 0, 3, 0, 0, false, false, "", ""};
  t.ConstantTexts[0] = "Ditta Rossi";
  t.ConstantTexts[89] = "ultima";
  t.Images[0] = {10, 50, 5, 0, "logo.bmp", true, false, true, false};
  // The last flag is set here and reads back as FromNote; the file name holds a byte above 127.
  t.Images[3] = {1, 2, 3, 4, "Citt\xE0.png", false, false, false, true};
  // Written inverted: false becomes "1" at index 1759.
  t.BarcodeDigits = false;
  t.BarcodeMaxChars = 12;
  t.SkipDuplicates = true;
  t.ActGroupCodes = true;
  t.ActDeleteNull = true;
  t.FilterText = "rovere";
  t.DivideCopies = true;
  // Numbers are written with a comma as decimal separator, so this becomes "2,4" at index 2862.
  t.CopyDivisor = 2.4;
  t.DivideRoundUp = true;
  t.BarcodeOther = true;
  return t;
}

// Fixture shared by the layout tests and, through LabelWindowConfig, by the window configuration
// tests.
class LabelLayoutFile : public ::testing::Test {
 protected:
  // Every test gets its own empty folder, so files saved by one test are never seen by another.
  void SetUp() override { gFolders.ArchiveFolder = tmp_.Path(); }
  std::string Path(const std::string& name) { return tmp_.File(name); }
  test::TempFolder tmp_;
};

TEST_F(LabelLayoutFile, SampleIsWrittenByteForByteAsTheGoldenFile) {
  gStEtic.Layout = Sample();
  ASSERT_TRUE(SaveLabelLayout("Campione"));
  EXPECT_EQ(test::ReadBytes(Path("Campione.etc")), test::ReadBytes(test::DataDir() + "/printing/Campione.etc"));
  // A successful save also marks the layout in memory as having its actions stored.
  EXPECT_TRUE(gStEtic.Layout.ActionsStored);
}

TEST_F(LabelLayoutFile, GoldenFileReadsBackAsTheSampleWithActionsStored) {
  // The trailing slash matters because the load joins this folder directly with the name.
  gFolders.ArchiveFolder = test::DataDir() + "/printing/";
  ASSERT_TRUE(LoadLabelLayout("Campione"));
  TLabelLayout expected = Sample();
  // Sample leaves ActionsStored at its default, but the golden file holds "1" on that line, so the
  // expected value is set by hand.
  expected.ActionsStored = true;
  EXPECT_EQ(gStEtic.Layout, expected);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LabelLayoutFile, LinesSitWhereTheFileLayoutPutsThem) {
  gStEtic.Layout = Sample();
  // Builds the 2866 lines the save would write, without touching the disk.
  const std::vector<std::string> l = LabelLayoutLines(gStEtic.Layout);
  ASSERT_EQ(l.size(), 2866u);
  EXPECT_EQ(l[0], "File etichette per Ruv win");
  EXPECT_EQ(l[1], "287,5");
  EXPECT_EQ(l[8], "42,3");
  EXPECT_EQ(l[19], "[CP3]<i>[AG1]");
  // Field slot 3 is the third group of 19 lines from line 26.
  EXPECT_EQ(l[25 + 2 * 19], "60");
  EXPECT_EQ(l[25 + 2 * 19 + 1], "Arial");
  // Index 25 + 18 is the last of the first group of 19 lines, and it holds constant text 0.
  EXPECT_EQ(l[25 + 18], "Ditta Rossi");
  EXPECT_EQ(l[1739], "logo.bmp");
  EXPECT_EQ(l[1759], "1");  // digits off, written inverted
  EXPECT_EQ(l[1760], "12");
  // Field slot prefixes lie in pairs of lines from index 2661, so slot 2 starts at 2661 + 4.
  EXPECT_EQ(l[2661 + 2 * 2], "Rif.");
  // Reads "1" even though Sample does not set ActionsStored; writing puts it there.
  EXPECT_EQ(l[2854], "1");  // actions stored
  EXPECT_EQ(l[2860], "rovere");
  EXPECT_EQ(l[2862], "2,4");
  // The last of the 2866 lines carries BarcodeOther.
  EXPECT_EQ(l[2865], "1");
}

TEST_F(LabelLayoutFile, FileEndingAtLine2854LeavesTheActionsAndTheOtherBarcodeOff) {
  gStEtic.Layout = Sample();
  std::vector<std::string> l = LabelLayoutLines(gStEtic.Layout);
  // Keeps indexes 0 to 2853, so the actions line and everything after it are missing.
  l.resize(2854);
  ASSERT_TRUE(WriteTextLines(Path("Corto.etc"), l));
  ASSERT_TRUE(LoadLabelLayout("Corto"));
  const TLabelLayout& t = gStEtic.Layout;
  EXPECT_FALSE(t.ActionsStored);
  EXPECT_FALSE(t.ActGroupCodes);
  EXPECT_FALSE(t.ActDeleteNull);
  EXPECT_FALSE(t.DivideCopies);
  EXPECT_FALSE(t.BarcodeOther);
  EXPECT_TRUE(t.FilterText.empty());
  // What the file holds is read.
  EXPECT_EQ(t.LabelColumns, 2);
  EXPECT_EQ(t.Images[3].FromNote, true);
  EXPECT_EQ(t.FieldSlots[2].Prefisso, "Rif.");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LabelLayoutFile, MissingOrEmptyInvertedLineReadsDigitsOnWhileOtherFlagsReadOff) {
  // With keep 1759 the inverted digits line is dropped; with keep 1760 it is kept but emptied.
  // Both must give the same result.
  for (const std::size_t keep : {1759u, 1760u}) {
    gStEtic.Layout = Sample();
    std::vector<std::string> l = LabelLayoutLines(gStEtic.Layout);
    if (keep == 1760u) l[1759] = "";
    l.resize(keep);
    ASSERT_TRUE(WriteTextLines(Path("Tronco.etc"), l));
    ASSERT_TRUE(LoadLabelLayout("Tronco"));
    EXPECT_TRUE(gStEtic.Layout.BarcodeDigits) << keep;
    // SkipDuplicates comes after the digits line, so it is missing in both files and reads false.
    EXPECT_FALSE(gStEtic.Layout.SkipDuplicates) << keep;
  }
}

// A file that is not there is no fault (a new work folder holds none): a
// notice names it and says that the defaults stand. One that is there but
// damaged is an error.
TEST_F(LabelLayoutFile, AMissingFileIsNotedADamagedOneIsAnErrorBothLeaveTheDefaults) {
  gStEtic.Layout = Sample();
  EXPECT_FALSE(LoadLabelLayout("Nessuno"));
  // A failed load replaces Sample with plain defaults rather than leaving the old layout.
  EXPECT_EQ(gStEtic.Layout, TLabelLayout{});
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kNotice),
            std::vector<std::string>{"File parametri " + Path("Nessuno.etc") +
                                     " non trovato\nSi usano i valori predefiniti"});

  ui::Scripted().Clear();
  // The first line differs from the expected header, so the file counts as damaged and not as
  // missing.
  ASSERT_TRUE(WriteTextLines(Path("Altro.etc"), {"File etichette per altro", "100"}));
  gStEtic.Layout = Sample();
  EXPECT_FALSE(LoadLabelLayout("Altro"));
  EXPECT_EQ(gStEtic.Layout, TLabelLayout{});
  EXPECT_EQ(Errors(), std::vector<std::string>{"ERRORE: File parametri errato"});
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kNotice), std::vector<std::string>{});
}

TEST_F(LabelLayoutFile, BlankNameKeepsTheDefaultsWithoutMessage) {
  gStEtic.Layout = Sample();
  // A name of spaces counts as success and resets to the defaults without looking for a file.
  EXPECT_TRUE(LoadLabelLayout("  "));
  EXPECT_EQ(gStEtic.Layout, TLabelLayout{});
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LabelLayoutFile, BadNumbersReadAsZeroAndAreReportedOnce) {
  // Starts from default lines so that untouched values show the defaults. Index 1 is PageHeight
  // and index 5 is LabelColumns.
  std::vector<std::string> l = LabelLayoutLines(TLabelLayout{});
  l[1] = "alto";
  l[5] = "tre";
  ASSERT_TRUE(WriteTextLines(Path("Errato.etc"), l));
  ASSERT_TRUE(LoadLabelLayout("Errato"));
  EXPECT_EQ(gStEtic.Layout.PageHeight, 0);
  EXPECT_EQ(gStEtic.Layout.LabelColumns, 0);
  // 8 is the default written on the untouched rows line; a bad line does not stop the lines after
  // it being read.
  EXPECT_EQ(gStEtic.Layout.LabelRows, 8);
  // Two bad lines give a single message.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Dati numerici errati"), std::string::npos);
}

// The save and the load agree on one file: a name is the archive's, a name
// with a folder (a USB disk's) is that folder's; what is saved under a name
// is read back under it, and nothing is written anywhere else.
TEST_F(LabelLayoutFile, ALayoutIsWrittenWhereItsNameSaysAndReadBackFromThere) {
  test::TempFolder usb;
  struct Case {
    std::string name;
    std::string file;  // where it lands
  };
  // Cases: a bare name, a bare name that already ends in .etc, a name with a folder, and a folder
  // name whose other extension is replaced by .etc.
  const std::vector<Case> cases = {
      {"Etichette QR", Path("Etichette QR.etc")},
      {"Etichette QR.etc", Path("Etichette QR.etc")},
      {usb.File("Etichette QR"), usb.File("Etichette QR.etc")},
      {usb.File("Ante.txt"), usb.File("Ante.etc")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(c.file.c_str());
    const auto archive = fs::ListFiles(tmp_.Path());
    const auto onUsb = fs::ListFiles(usb.Path());
    gStEtic.Layout = Sample();
    ASSERT_TRUE(SaveLabelLayout(c.name));
    EXPECT_EQ(LabelLayoutPath(c.name), c.file);
    EXPECT_EQ(test::ReadBytes(c.file), test::CrLf(LabelLayoutLines(Sample())));
    // rfind at position 0 is a prefix test: the file is in the archive exactly when its path
    // starts with the temporary folder's path.
    const bool inArchive = c.file.rfind(tmp_.Path(), 0) == 0;
    EXPECT_EQ(fs::ListFiles(inArchive ? usb.Path() : tmp_.Path()), inArchive ? onUsb : archive)
        << "nothing written elsewhere";
    // Clears the layout, so the values checked after the load can only have come from the file.
    ResetLabelLayout();
    ASSERT_TRUE(LoadLabelLayout(c.name));
    EXPECT_EQ(gStEtic.Layout.LabelColumns, 2);
    EXPECT_EQ(gStEtic.Layout.ConstantTexts[0], "Ditta Rossi");
  }
  EXPECT_TRUE(Errors().empty());
}

// A folder that is not there (the USB disk taken out) is reported with the
// file, and nothing is written in the archive in its place; a name that is a
// link to a program's file is refused.
TEST_F(LabelLayoutFile, ALayoutNamedInAMissingFolderOrOverAProgramsFileIsNotWritten) {
  test::TempFolder usb;
  gStEtic.Layout = Sample();
  gStEtic.Layout.ActionsStored = false;
  const std::string missing = usb.File("manca/Etichette QR");
  EXPECT_FALSE(SaveLabelLayout(missing));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find(missing + ".etc"), std::string::npos) << Errors()[0];
  // The archive is still empty, so a missing folder does not fall back to the archive.
  EXPECT_TRUE(fs::ListFiles(tmp_.Path()).empty());
  // A failed save leaves ActionsStored as it was.
  EXPECT_FALSE(gStEtic.Layout.ActionsStored);

  const std::string users = Path("QelPkey.dat");
  test::WriteBytes(users, "utenti");
  // The .etc name in the other folder is a link to a file in the archive; the save must refuse it
  // and leave that file's bytes unchanged.
  ASSERT_EQ(::symlink(users.c_str(), usb.File("Trappola.etc").c_str()), 0);
  ui::Scripted().Clear();
  EXPECT_FALSE(SaveLabelLayout(usb.File("Trappola")));
  EXPECT_EQ(Errors(), std::vector<std::string>{"ERRORE: File riservato al programma, non scritto: " +
                                               usb.File("Trappola.etc")});
  EXPECT_EQ(test::ReadBytes(users), "utenti");
}

TEST_F(LabelLayoutFile, BarModeUsesTheBarExtension) {
  // Linear mode without panel mode switches the extension to ".etL".
  gGlobal.LinearMode = true;
  gGlobal.PanelMode = false;
  ASSERT_TRUE(SaveLabelLayout("Barre"));
  EXPECT_FALSE(test::ReadBytes(Path("Barre.etL")).empty());
}

TEST_F(LabelLayoutFile, ALayoutThatCannotBeWrittenIsReported) {
  // The archive folder names a subfolder that does not exist, so the file cannot be created.
  gFolders.ArchiveFolder = tmp_.Path() + "manca/";
  gStEtic.Layout = Sample();
  gStEtic.Layout.ActionsStored = false;
  EXPECT_FALSE(SaveLabelLayout("Campione"));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Campione.etc"), std::string::npos);
  EXPECT_FALSE(gStEtic.Layout.ActionsStored);
}

// ---- Window configuration

class LabelWindowConfig : public LabelLayoutFile {};

TEST_F(LabelWindowConfig, TwentyNineLinesWithTheDivisorRoundedAndTheMarker) {
  TLabelPrintOptions& o = gStEtic.Options;
  o.LayoutName = "Campione";
  o.FirstSheetPartUsed = true;
  o.ShowLabelCuts = false;
  o.UsedLabels = 5;
  o.PauseSheets = 12;
  o.TruncateData = true;
  gStEtic.Layout.CopyCount = 4;
  gStEtic.Layout.DivideCopies = true;
  gStEtic.Layout.CopyDivisor = 2.4;
  // The window configuration gets ".~01" added to the given path.
  ASSERT_TRUE(SaveLabelWindowConfig(Path("Serie")));
  // The copy divisor 2,4 appears here as "2", while the layout file below keeps "2,4"; the last
  // line is a fixed marker.
  const std::vector<std::string> expected = {"Campione", "1", "0", "0", "1", "0", "0", "0", "1", "0", "4", "5",
                                             "12",       "1", "1", "2", "0", "0", "",  "",  "",  "",  "",  "",
                                             "",         "",  "",  "",  "ScNfilVx9Ukj"};
  // CrLf joins the lines with CR LF, the line ending the save writes.
  EXPECT_EQ(test::ReadBytes(Path("Serie.~01")), test::CrLf(expected));
  // The layout file keeps the divisor as it is.
  ASSERT_TRUE(SaveLabelLayout("Campione"));
  EXPECT_EQ(LabelLayoutLines(gStEtic.Layout)[2862], "2,4");
  const auto lines = ReadTextLines(Path("Campione.etc"));
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[2862], "2,4");
}

TEST_F(LabelWindowConfig, EmptyNameWritesNothing) {
  EXPECT_FALSE(SaveLabelWindowConfig(""));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LabelWindowConfig, MissingBooleanLinesReadTrue) {
  // A file holding one empty line: the layout name is empty and every later line is missing.
  ASSERT_TRUE(WriteTextLines(Path("Corta.~01"), {""}));
  gStEtic.Options = TLabelPrintOptions{};
  // Set false first, so reading true shows the missing line's default was applied.
  gStEtic.Options.ShowLabelCuts = false;
  ASSERT_TRUE(LoadLabelWindowConfig(Path("Corta.~01")));
  const TLabelPrintOptions& o = gStEtic.Options;
  EXPECT_TRUE(o.FirstSheetPartUsed);
  EXPECT_TRUE(o.ShowDataSpace);
  EXPECT_TRUE(o.ShowLabelCuts);
  EXPECT_TRUE(o.ShowPageSize);
  EXPECT_TRUE(o.PauseOn);
  EXPECT_TRUE(o.GuidesOnPrinter);
  EXPECT_TRUE(o.CloseAfterPrint);
  EXPECT_TRUE(o.TruncateData);
  EXPECT_TRUE(gStEtic.Layout.DivideCopies);
  EXPECT_TRUE(gStEtic.Layout.DivideRoundUp);
  EXPECT_TRUE(gStEtic.Layout.DivideOnlyIfGreater);
  EXPECT_EQ(o.UsedLabels, 0);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LabelWindowConfig, TheNamedLayoutIsLoadedAndShownBeforeTheOptionsReplaceItsDivideSettings) {
  TLabelLayout t = Sample();  // divides by 2,4 rounding up
  gStEtic.Layout = t;
  ASSERT_TRUE(SaveLabelLayout("Campione"));
  gStEtic.Layout = TLabelLayout{};
  // Index 10 is the copy count, 11 the used labels, 12 the pause sheets (here not a number), and
  // 15 the copy divisor.
  std::vector<std::string> lines = {"Campione", "0", "0", "1", "1", "0", "0", "0", "0", "1", "7", "3", "tre",
                                    "0",        "1", "3", "0", "0"};
  ASSERT_TRUE(WriteTextLines(Path("Serie.~01"), lines));
  double divisorWhenShown = -1;
  // Records the divisor at the moment the layout is shown, before the options overwrite it.
  gStEtic.ShowLayoutInWindow = [&] { divisorWhenShown = gStEtic.Layout.CopyDivisor; };
  ASSERT_TRUE(LoadLabelWindowConfig(Path("Serie.~01")));
  EXPECT_DOUBLE_EQ(divisorWhenShown, 2.4);
  const TLabelLayout& l = gStEtic.Layout;
  EXPECT_DOUBLE_EQ(l.CopyDivisor, 3);
  EXPECT_FALSE(l.DivideRoundUp);
  EXPECT_TRUE(l.CopiesPerPiece);
  EXPECT_EQ(l.CopyCount, 7);
  EXPECT_EQ(l.LabelColumns, 2);  // the rest comes from the layout
  EXPECT_EQ(gStEtic.Options.UsedLabels, 3);
  // The bad "tre" reads as 0 and is reported once.
  EXPECT_EQ(gStEtic.Options.PauseSheets, 0);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Dati numerici errati"), std::string::npos);
}

TEST_F(LabelWindowConfig, MissingFileDoesNothing) {
  gStEtic.Layout = Sample();
  // Unlike a missing layout file, a missing configuration file shows nothing and leaves the layout
  // as it was.
  EXPECT_FALSE(LoadLabelWindowConfig(Path("Nessuna.~01")));
  EXPECT_EQ(gStEtic.Layout, Sample());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LabelWindowConfig, AConfigurationThatCannotBeWrittenIsReported) {
  EXPECT_FALSE(SaveLabelWindowConfig(tmp_.Path() + "manca/Serie"));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Serie.~01"), std::string::npos);
}

// Values no sheet of labels reaches are bad numbers: the default stays, the
// lines after read on, and one message is shown.
TEST_F(LabelLayoutFile, ValuesBeyondAnySheetAreBadNumbersAndKeepTheDefaults) {
  // A 1 followed by 300 zeros: a double can hold it, but no sheet reaches it.
  const std::string huge = "1" + std::string(300, '0');
  struct Case {
    std::size_t line;
    std::string text;
  } cases[] = {{2, huge}, {5, "2147483647"}, {6, "1000000"}, {7, "-" + huge}, {13, "1000000000"}, {25 + 3, "99999"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> l = LabelLayoutLines(TLabelLayout{});
    l[c.line] = c.text;
    // Setting BarcodeOther on the last line shows that reading goes on past the bad value.
    l.back() = "1";
    ASSERT_TRUE(WriteTextLines(Path("Enorme.etc"), l));
    ASSERT_TRUE(LoadLabelLayout("Enorme"));
    const TLabelLayout& t = gStEtic.Layout;
    const TLabelLayout d;
    EXPECT_EQ(t.PageWidth, d.PageWidth);
    EXPECT_EQ(t.LabelColumns, d.LabelColumns);
    EXPECT_EQ(t.LabelRows, d.LabelRows);
    EXPECT_EQ(t.LabelWidth, d.LabelWidth);
    EXPECT_EQ(t.CopyCount, d.CopyCount);
    EXPECT_EQ(t.FieldSlots[0].Size1, d.FieldSlots[0].Size1);
    EXPECT_TRUE(t.BarcodeOther);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Dati numerici errati"), std::string::npos);
    ui::Scripted().Clear();
    gMessages.HasLastError = false;  // the same error is otherwise not repeated at once
  }
}

}  // namespace
}  // namespace talvem
