// The three settings files: defaults byte for byte, every line's variable,
// and the round trip of a whole file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GlinouTestSupport.h"
#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgPosiz.h"
#include "core/TgGlobal_Units.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Format.h"
#include "core/TgLibrer_Messages.h"
#include "settings/SettingsServices.h"

namespace talvem {
namespace {

// One or more variables changed from their defaults, the lines of the file
// that then differ from the defaults file, and what those lines hold.
struct LineCase {
  std::vector<int> lines;
  std::vector<std::string> texts;
  std::function<void()> set;
};

template <class T, class V>
LineCase Set(int line, T* field, V value, const std::string& text) {
  return {{line}, {text}, [field, value] { *field = value; }};
}

// The 1-based lines in which two files differ.
std::vector<int> DifferingLines(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<int> out;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "<missing>";
    const std::string y = i < b.size() ? b[i] : "<missing>";
    if (x != y) out.push_back(static_cast<int>(i) + 1);
  }
  return out;
}

std::string CaseName(const LineCase& c) {
  std::string name = "line";
  for (int line : c.lines) name += " " + std::to_string(line);
  return name;
}

void SetMode(bool linear) {
  gGlobal.LinearMode = linear;
  gGlobal.PanelMode = !linear;
}

// How one file is handled by the tests below.
struct FileOps {
  std::string path;                  // where the writer puts it
  std::function<void()> defaults;    // fresh units and the file's defaults
  std::function<bool()> write;
  std::function<void()> read;        // fresh units, then the reader
  // The same without the file: its lines from the variables, and fresh units
  // read from lines.
  std::function<std::vector<std::string>()> toLines;
  std::function<void(std::vector<std::string>)> fromLines;
  // What a reading does to a file that the writer gave (normalisations).
  std::function<std::vector<std::string>(std::vector<std::string>)> afterRead = [](auto lines) { return lines; };
};

// Each case alone: the writer puts its variables on its lines and nowhere
// else, and the reader takes them back (writing again gives the same file).
void CheckLineCases(const FileOps& ops, const std::vector<std::string>& golden, const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    SCOPED_TRACE(CaseName(c));
    ops.defaults();
    c.set();
    const auto written = ops.toLines();
    EXPECT_EQ(DifferingLines(written, golden), c.lines);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      if (c.lines[i] <= static_cast<int>(written.size())) {
        EXPECT_EQ(written[c.lines[i] - 1], c.texts[i]);
      }
    }
    ops.fromLines(written);
    EXPECT_EQ(ops.toLines(), ops.afterRead(written));
  }
}

// Every case at once: every line but the reserved ones leaves its default,
// and reading the file back restores all of it.
void CheckAllCases(const FileOps& ops, const std::vector<std::string>& golden, const std::vector<LineCase>& cases,
                   const std::set<int>& reserved) {
  ops.defaults();
  for (const LineCase& c : cases) c.set();
  ASSERT_TRUE(ops.write());
  const auto written = test::FileLines(ops.path);
  std::vector<int> expected;
  for (int line = 1; line <= static_cast<int>(golden.size()); ++line)
    if (!reserved.count(line)) expected.push_back(line);
  EXPECT_EQ(DifferingLines(written, golden), expected);
  ops.read();
  ASSERT_TRUE(ops.write());
  EXPECT_EQ(test::FileLines(ops.path), ops.afterRead(written));
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override { fs::CreateDirectories(home_.Data("Archivi")); }

  FileOps DirLavoro() const {
    FileOps ops;
    ops.path = home_.Sys("DirLavoro.DAT");
    ops.defaults = [this] {
      home_.Fresh();
      fs::DeleteFile(home_.Sys("DirLavoro.DAT"));
      ReadDirLavoro();
    };
    ops.write = [] { return WriteDirLavoro(); };
    ops.read = [this] {
      home_.Fresh();
      ReadDirLavoro();
    };
    ops.toLines = [] { return WriteDirLavoroLines(); };
    ops.fromLines = [this](std::vector<std::string> lines) {
      home_.Fresh();
      ReadDirLavoroLines(std::move(lines));
    };
    return ops;
  }

  FileOps SysParams() const {
    FileOps ops;
    ops.path = home_.Sys("Tg_Sys.dat");
    ops.defaults = [this] {
      home_.Fresh();
      SetSystemParamsDefaults();
    };
    ops.write = [this] { return WriteSystemParams(home_.Sys("Tg_Sys.dat")); };
    ops.read = [this] {
      home_.Fresh();
      ReadSystemParams(home_.Sys("Tg_Sys.dat"));
    };
    ops.toLines = [] { return WriteSystemParamsLines(); };
    ops.fromLines = [this](std::vector<std::string> lines) {
      home_.Fresh();
      ReadSystemParamsLines(std::move(lines));
    };
    return ops;
  }

  FileOps SessionState() const {
    FileOps ops;
    ops.path = home_.Sys("TgUltima.dat");
    ops.defaults = [this] {
      home_.Fresh();
      SetSessionStateDefaults();
    };
    ops.write = [] { return WriteSessionState(); };
    ops.read = [this] {
      home_.Fresh();
      ReadSessionState();
    };
    ops.toLines = [] { return WriteSessionStateLines(); };
    ops.fromLines = [this](std::vector<std::string> lines) {
      home_.Fresh();
      ReadSessionStateLines(std::move(lines));
    };
    // Column choices of lines 51 to 62 without a yes letter mean every column.
    ops.afterRead = [](std::vector<std::string> lines) {
      const int counts[] = {5, 6, 8, 9, 5, 6, 5, 6, 5, 6, 5, 6};
      if (lines.size() < 62) lines.resize(62);
      for (int i = 0; i < 12; ++i) {
        std::string& line = lines[50 + i];
        if (line.find('S') == std::string::npos) line = std::string(counts[i], 'S');
      }
      return lines;
    };
    return ops;
  }

  test::SettingsFolders home_;
};

// --- Defaults, byte for byte

struct GoldenCase {
  const char* golden;
  bool linear;
};

TEST_F(SettingsFiles, DefaultsOfTheWorkFolderSettingsAreWrittenByteForByte) {
  for (const GoldenCase& c : {GoldenCase{"DirLavoro_panel.DAT", false}, GoldenCase{"DirLavoro_bar.DAT", true}}) {
    SCOPED_TRACE(c.golden);
    DirLavoro().defaults();
    SetMode(c.linear);
    ASSERT_TRUE(WriteDirLavoro());
    EXPECT_EQ(test::ReadBytes(home_.Sys("DirLavoro.DAT")), test::ReadBytes(test::DataDir() + "core/" + c.golden));
  }
}

TEST_F(SettingsFiles, DefaultsOfTheSystemParametersAreWrittenByteForByte) {
  for (const GoldenCase& c : {GoldenCase{"Tg_Sys_panel.dat", false}, GoldenCase{"Tg_Sys_bar.dat", true}}) {
    SCOPED_TRACE(c.golden);
    home_.Fresh();
    SetMode(c.linear);
    SetSystemParamsDefaults();
    ASSERT_TRUE(WriteSystemParams(home_.Sys("Out.dat")));
    EXPECT_EQ(test::ReadBytes(home_.Sys("Out.dat")), test::ReadBytes(test::DataDir() + "core/" + c.golden));
  }
}

TEST_F(SettingsFiles, DefaultsOfTheSessionStateAreWrittenByteForByte) {
  for (const GoldenCase& c : {GoldenCase{"TgUltima_panel.dat", false}, GoldenCase{"TgUltima_bar.dat", true}}) {
    SCOPED_TRACE(c.golden);
    home_.Fresh();
    SetMode(c.linear);
    SetSessionStateDefaults();
    ASSERT_TRUE(WriteSessionState());
    EXPECT_EQ(test::ReadBytes(home_.Sys("TgUltima.dat")), test::ReadBytes(test::DataDir() + "core/" + c.golden));
  }
}

TEST_F(SettingsFiles, DefaultsFilesReadBackAsTheDefaults) {
  // Grouping and the yes letter both move away from their start values.
  test::WriteBytes(home_.Sys("Tg_Sys.dat"), test::ReadBytes(test::DataDir() + "core/Tg_Sys_bar.dat"));
  home_.Fresh();
  SetMode(true);
  ReadSystemParams(home_.Sys("Tg_Sys.dat"));
  EXPECT_EQ(gSysParams.SelectedOtzKind, 2);
  EXPECT_EQ(gFormat.ThousandsSeparator, 0);
  EXPECT_DOUBLE_EQ(gUnits.UnitsPerMetreCustom, 3937.007874);
  EXPECT_TRUE(gSysParams.GroupEqualPlansPrint);
  EXPECT_FALSE(gSysParams.GroupEqualPlansDxf);
  ASSERT_TRUE(WriteSystemParams(home_.Sys("Again.dat")));
  // Read in bar mode, the settings only panels have take the bar mode's
  // values: the remnant height, the cut height, the remnant area and side.
  EXPECT_EQ(DifferingLines(test::FileLines(home_.Sys("Again.dat")), test::GoldenLines("Tg_Sys_bar.dat")),
            (std::vector<int>{8, 10, 94, 95}));
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

// --- Work-folder settings

std::vector<LineCase> DirLavoroCases() {
  auto& g = gGlobal;
  auto& f = gFolders;
  return {
      Set(1, &f.ArchiveFolder, std::string(".Archivi2"), ".Archivi2"),
      {{2, 6}, {"S", "S"}, [] { gGlobal.ShowFullPaths = gGlobal.UseWindowsFileDialogs = true; }},
      Set(3, &g.LinearMode, true, "S"),
      Set(4, &f.PdfFolder, std::string("C:\\Documenti\\Pdf"), "C:\\Documenti\\Pdf"),
      Set(5, &g.OpenPdfAfterCreate, true, "S"),
      Set(6, &g.UseWindowsFileDialogs, true, "S"),
      Set(7, &f.DxfFolder, std::string("/srv/dxf"), "/srv/dxf"),
      Set(8, &g.SwapLHColumns, true, "S"),
      Set(9, &g.ReadMatParams, true, "S"),
      Set(10, &g.PdfScaleFactor, 2.5, "2,5"),
      Set(11, &g.MaterialPhotos, false, "N"),
      Set(12, &g.WasteByProduced, true, "S"),
      Set(13, &g.AutoHistory, false, "1"),
      Set(14, &g.GlobalOption14, false, "1"),
      Set(15, &g.ShowExtraColumns, true, "S"),
      Set(16, &g.RemnantsToMaterials, true, "S"),
      Set(17, &g.SaveOnExit, true, "S"),
      Set(18, &g.PrintLeftMargin, 15, "15"),
      Set(19, &g.BarcodeHeight, 45, "45"),
      Set(20, &g.BarcodeInkReduction, 12, "12"),
      Set(21, &g.BarcodeModule, 0.35, "0,35"),
      Set(22, &g.GridRowHighlight, false, "1"),
      Set(23, &g.GridBoldHeaders, true, "S"),
      Set(24, &g.GridRowHeight, 22, "22"),
      Set(25, &g.GridMarginLeft, 3, "3"),
      Set(26, &g.GridMarginRight, 4, "4"),
      Set(27, &g.GridFontDelta, -2, "-2"),
      Set(28, &g.GridCurCellColour, 255, "255"),
      Set(29, &g.GridCurRowColour, 65280, "65280"),
      Set(30, &g.GridHeaderColour, 12632256, "12632256"),
      Set(31, &g.CutSequenceMode, 2, "2"),
      Set(32, &g.FormScalePercent, 125, "125"),
      Set(33, &g.FormScaleOn, true, "S"),
      Set(34, &g.AutoPdf, true, "S"),
      Set(35, &g.PdfNameWithDate, true, "S"),
      // Written cleaned: blanks at the ends and control characters go.
      Set(36, &g.AutoPdfName, std::string("  Piano\t 7 "), "Piano 7"),
      Set(37, &g.GroupEqualRows, false, "1"),
      Set(38, &g.LabelPrintMode, 3, "3"),
  };
}

// The mode the work-folder settings hold, read alone: the file of the system
// folder, else the one of the data folder; panels when none tells (no file,
// a file that ends before the mode line). The session is left as it is and
// nothing is reported.
TEST_F(SettingsFiles, TheStoredModeIsReadAloneAsTheStartReadsIt) {
  using Lines = std::vector<std::string>;
  const struct {
    Lines sys, data;
    bool linear;
  } cases[] = {
      {{".Archivi", "N", "S"}, {}, true},
      {{".Archivi", "N", "N"}, {".Archivi", "N", "S"}, false},
      {{}, {".Archivi", "N", "S"}, true},
      {{}, {}, false},
      {{".Archivi", "N"}, {}, false},
      {{"", "", "s", "1"}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test::CrLf(c.sys) + "|" + test::CrLf(c.data));
    home_.Fresh();
    fs::DeleteFile(home_.Sys(kWorkFolderSettingsName));
    fs::DeleteFile(home_.Data(kWorkFolderSettingsName));
    if (!c.sys.empty()) test::WriteBytes(home_.Sys(kWorkFolderSettingsName), test::CrLf(c.sys));
    if (!c.data.empty()) test::WriteBytes(home_.Data(kWorkFolderSettingsName), test::CrLf(c.data));
    SetMode(!c.linear);
    gFolders.ArchiveFolder = "Lavori";
    EXPECT_EQ(ReadStoredLinearMode(), c.linear);
    EXPECT_EQ(gGlobal.LinearMode, !c.linear);
    EXPECT_EQ(gGlobal.PanelMode, c.linear);
    EXPECT_EQ(gFolders.ArchiveFolder, "Lavori");
  }
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

// The windows that store the general options or the work folders write the
// session's settings with the mode the file holds, so that a session in bars
// for a job under settings of panels leaves the next start in panels; the
// mode command writes the session's mode.
TEST_F(SettingsFiles, TheWindowsKeepTheStoredModeAndTheModeCommandWritesItsOwn) {
  for (const bool stored : {false, true}) {
    for (const bool session : {false, true}) {
      SCOPED_TRACE(std::to_string(stored) + " " + std::to_string(session));
      DirLavoro().defaults();
      SetMode(stored);
      ASSERT_TRUE(WriteDirLavoro());
      SetMode(session);
      gGlobal.GridFontDelta = 3;
      gFolders.PdfFolder = ".Archivi\\Documenti";
      ASSERT_TRUE(WriteDirLavoroKeepingMode());
      EXPECT_EQ(gGlobal.LinearMode, session);
      EXPECT_EQ(test::FileLines(home_.Sys(kWorkFolderSettingsName)), WriteDirLavoroLines(stored));
      EXPECT_EQ(ReadStoredLinearMode(), stored);
      ASSERT_TRUE(WriteDirLavoro());
      EXPECT_EQ(ReadStoredLinearMode(), session);
      ReadDirLavoro();
      EXPECT_EQ(gGlobal.GridFontDelta, 3);
      EXPECT_EQ(gFolders.PdfFolder, ".Archivi\\Documenti");
    }
  }
  // No file yet: the start would read panels, and so it stays.
  DirLavoro().defaults();
  SetMode(true);
  ASSERT_TRUE(WriteDirLavoroKeepingMode());
  EXPECT_FALSE(ReadStoredLinearMode());
}

// Two copies on one folder, or the work folder set by hand on the first
// line: whichever command writes the settings, a line this copy has not
// changed since it read or wrote the file keeps what the file holds now, also
// at its next write; a line it changed takes its value, over the other's too.
TEST_F(SettingsFiles, AWriteKeepsTheLinesThisCopyDidNotChangeAsTheFileHoldsThem) {
  const std::string file = home_.Sys(kWorkFolderSettingsName);
  constexpr std::size_t kFolder = 0, kPdf = 3, kRowHeight = 23, kFontDelta = 26;
  const struct {
    const char* name;
    bool (*write)();
  } writers[] = {{"mode command", WriteDirLavoro}, {"windows", WriteDirLavoroKeepingMode}};
  for (const auto& w : writers) {
    SCOPED_TRACE(w.name);
    DirLavoro().defaults();
    ASSERT_TRUE(WriteDirLavoro());
    ReadDirLavoro();
    std::vector<std::string> theirs = test::FileLines(file);
    theirs[kFolder] = "/srv/lavori/";
    theirs[kFontDelta] = "2";
    theirs[kPdf] = ".Loro\\Pdf";
    test::WriteBytes(file, test::CrLf(theirs));
    gFolders.PdfFolder = ".Archivi\\Documenti";
    gGlobal.GridRowHeight = 30;

    ASSERT_TRUE(w.write());
    std::vector<std::string> lines = test::FileLines(file);
    ASSERT_EQ(lines.size(), theirs.size());
    EXPECT_EQ(lines[kFolder], "/srv/lavori/");
    EXPECT_EQ(lines[kFontDelta], "2");
    EXPECT_EQ(lines[kPdf], ".Archivi\\Documenti");
    EXPECT_EQ(lines[kRowHeight], "30");
    EXPECT_EQ(gFolders.ArchiveFolder, ".Archivi") << "the session keeps its folder until the next start";
    gGlobal.GridRowHeight = 31;
    ASSERT_TRUE(w.write());
    lines = test::FileLines(file);
    EXPECT_EQ(lines[kFolder], "/srv/lavori/");
    EXPECT_EQ(lines[kFontDelta], "2");
    EXPECT_EQ(lines[kRowHeight], "31");
  }
}

// A file cut short, written by hand as its first line alone, emptied, stopped
// inside a line or holding a line that does not read while a copy runs: a
// line it does not hold is nobody's value, so the next write puts this
// copy's there, never a default; the lines it holds stay as it holds them.
TEST_F(SettingsFiles, ALineTheFileDoesNotHoldTakesThisCopysValue) {
  struct Format {
    const char* name;
    std::string file;
    std::function<void()> session;  // read, with values none of them a default
    std::function<bool()> write;
    std::size_t numberLine;  // a line of a number
    std::string firstLine;   // another value for the first line
  };
  const Format formats[] = {
      {"DirLavoro.DAT", home_.Sys(kWorkFolderSettingsName),
       [this] {
         DirLavoro().defaults();
         auto& g = gGlobal;
         g.GridRowHeight = 30;
         gFolders.PdfFolder = ".Archivi\\Documenti";
         gFolders.DxfFolder = ".Archivi\\Disegni";
         g.LabelPrintMode = 2;
         g.SaveOnExit = true;
         g.AutoPdfName = "Piano";
         ASSERT_TRUE(WriteDirLavoro());
         ReadDirLavoro();
       },
       [] { return WriteDirLavoro(); }, 23, "/srv/lavori/"},
      {"Tg_Sys.dat", home_.Sys(kSystemParamsName),
       [this] {
         SysParams().defaults();
         auto& p = gSysParams;
         p.ShowFieldHelp = true;
         p.Kerf = 4;
         p.Coverage = 87.5;
         p.RemnantMinArea = 1000;
         p.SumRounding = 2;
         ASSERT_TRUE(WriteSystemParams(home_.Sys(kSystemParamsName)));
         ReadSystemParams(GetSystemParamsPath(false));
       },
       [] { return WriteSystemParamsInForce() == TSysParamsWrite::kWritten; }, 8, "0"},
  };
  using Lines = std::vector<std::string>;
  // The file on disk made from the whole one, and the lines the write leaves.
  const struct {
    const char* name;
    std::function<std::pair<std::string, Lines>(const Lines&, const Format&)> shape;
  } shapes[] = {
      {"cut to 10 lines", [](const Lines& l, const Format&) { return std::pair{test::CrLf({l.begin(), l.begin() + 10}), l}; }},
      {"its first line alone, set by hand",
       [](Lines l, const Format& f) {
         l[0] = f.firstLine;
         return std::pair{test::CrLf({f.firstLine}), l};
       }},
      {"emptied", [](const Lines& l, const Format&) { return std::pair{std::string(), l}; }},
      {"stopped inside a line",
       [](const Lines& l, const Format&) { return std::pair{test::CrLf({l.begin(), l.begin() + 20}) + "12", l}; }},
      {"a number line that does not read",
       [](const Lines& l, const Format& f) {
         Lines garbled = l;
         garbled[f.numberLine] = "abc";
         return std::pair{test::CrLf(garbled), l};
       }},
  };
  for (const Format& f : formats) {
    for (const auto& shape : shapes) {
      SCOPED_TRACE(std::string(f.name) + ", " + shape.name);
      SetMode(false);
      f.session();
      const Lines whole = test::FileLines(f.file);
      ASSERT_GT(whole.size(), 30u);
      const auto [disk, expected] = shape.shape(whole, f);
      test::WriteBytes(f.file, disk);
      ASSERT_TRUE(f.write());
      EXPECT_EQ(test::FileLines(f.file), expected);
    }
  }
}

// Two copies on one folder: copy B stores its choice of optimisation (and the
// kerf) while copy A, which read the parameters earlier, has another line
// changed. Each writer of A puts in only the lines it stands for and keeps
// B's as the file holds them, at its next write too.
TEST_F(SettingsFiles, TheParametersOfTwoCopiesKeepTheLinesTheOtherChanged) {
  constexpr std::size_t kKerf = 8, kKind = 12, kCoverage = 14, kVat = 114, kRounding = 148;
  const struct {
    const char* name;
    std::function<bool()> write;
    bool writesTheSession;  // every line the session changed, or its own line alone
  } writers[] = {
      {"parameters in force", [] { return WriteSystemParamsInForce() == TSysParamsWrite::kWritten; }, true},
      {"one line", [] { return WriteSystemParamsLineInForce(kVat); }, false},
  };
  for (const bool bars : {false, true}) {
    for (const auto& w : writers) {
      SCOPED_TRACE(std::string(w.name) + (bars ? ", bars" : ", panels"));
      const std::string file = home_.Sys(bars ? kSystemParamsNameL : kSystemParamsName);
      home_.Fresh();
      SetMode(bars);
      SetSystemParamsDefaults();
      gSysParams.Kerf = 3;
      ASSERT_TRUE(WriteSystemParams(file));
      ReadSystemParams(GetSystemParamsPath(false));  // copy A
      const std::vector<std::string> read = test::FileLines(file);
      ASSERT_NE(read[kKind], "0");
      const std::int64_t kind = gSysParams.SelectedOtzKind;
      std::vector<std::string> theirs = read;  // copy B
      theirs[kKind] = "0";
      theirs[kKerf] = "5";
      test::WriteBytes(file, test::CrLf(theirs));
      gSysParams.Coverage = 87.5;
      gSysParams.QuoteVatIncluded = true;

      ASSERT_TRUE(w.write());
      std::vector<std::string> lines = test::FileLines(file);
      ASSERT_EQ(lines.size(), read.size());
      EXPECT_EQ(lines[kKind], "0");
      EXPECT_EQ(lines[kKerf], "5");
      EXPECT_EQ(lines[kVat], "1");
      EXPECT_EQ(lines[kCoverage], w.writesTheSession ? "87,5" : read[kCoverage]);
      EXPECT_EQ(gSysParams.SelectedOtzKind, kind) << "the session keeps its own until it reads the file";
      EXPECT_EQ(gSysParams.Kerf, 3);

      gSysParams.SumRounding = 2;
      gSysParams.QuoteVatIncluded = false;
      ASSERT_TRUE(w.write());
      lines = test::FileLines(file);
      EXPECT_EQ(lines[kKind], "0");
      EXPECT_EQ(lines[kKerf], "5");
      EXPECT_EQ(lines[kVat], "0");
      EXPECT_EQ(lines[kRounding], w.writesTheSession ? "2" : read[kRounding]);
    }
  }
}

// A parameters file holding values the parameters window would not keep (a
// length, the blade or a choice outside its limits, a number that does not
// read, in bar mode a setting only panels have) reads with their defaults
// and a message. The window shows those values, and its save ("OK anche per
// i nuovi P.T.", also after "Default") writes them on those lines: the next
// reading is silent. A line another copy changed meanwhile is still kept.
TEST_F(SettingsFiles, TheParametersWindowsSaveMendsTheLinesItWouldNotKeep) {
  constexpr std::size_t kCoverage = 14;
  const struct {
    const char* name;
    bool bars;
    std::vector<std::pair<int, std::string>> damage;  // line (from 1), text
  } cases[] = {
      {"panels: a blade of 400", false, {{9, "400"}}},
      {"panels: a cut width of -1, a blade of 400, sheet 7", false, {{11, "-1"}, {9, "400"}, {25, "7"}}},
      {"panels: a trim that does not read, 3 decimals", false, {{3, "abc"}, {23, "3"}}},
      {"bars: a trim of -1, a blade of 400, kind 9", true, {{3, "-1"}, {9, "400"}, {13, "9"}}},
      {"bars: a cut height of 100, a remnant height that does not read", true, {{10, "100"}, {8, "x"}}},
  };
  const struct {
    const char* name;
    std::function<void()> beforeOk;
  } saves[] = {
      {"OK", [] {}},
      {"Default, then OK",
       [] {
         SetSystemParamsDefaults();
         if (gGlobal.LinearMode) ApplyBarModeFixedValues();
       }},
  };
  // Every message of each reading is shown, none swallowed as a repeat.
  test::SteppingClock clock;
  SetClock(&clock);
  for (const auto& c : cases) {
    for (const auto& save : saves) {
      SCOPED_TRACE(std::string(c.name) + ", " + save.name);
      const std::string file = home_.Sys(c.bars ? kSystemParamsNameL : kSystemParamsName);
      SysParams().defaults();
      SetMode(c.bars);
      SetSystemParamsDefaults();
      gSysParams.Kerf = 3;
      ASSERT_TRUE(WriteSystemParams(file));
      std::vector<std::string> damaged = test::FileLines(file);
      for (const auto& [line, text] : c.damage) damaged[line - 1] = text;
      test::WriteBytes(file, test::CrLf(damaged));
      ui::Scripted().Clear();
      ReadSystemParams(GetSystemParamsPath(false));
      ASSERT_EQ(test::ErrorBoxes().size(), 1u) << "the start names the file";
      // Another copy stores its coverage meanwhile.
      damaged[kCoverage] = "90";
      test::WriteBytes(file, test::CrLf(damaged));

      save.beforeOk();
      const std::vector<std::string> shown = WriteSystemParamsLines();
      ASSERT_EQ(WriteSystemParamsInForce(), TSysParamsWrite::kWritten);
      const std::vector<std::string> written = test::FileLines(file);
      ASSERT_EQ(written.size(), shown.size());
      for (const auto& [line, text] : c.damage) EXPECT_EQ(written[line - 1], shown[line - 1]) << "line " << line;
      EXPECT_EQ(written[kCoverage], "90");

      ui::Scripted().Clear();
      gAutoImport.DamagedSettingsFiles.clear();
      ReadSystemParams(GetSystemParamsPath(false));
      EXPECT_TRUE(test::ErrorBoxes().empty());
      EXPECT_TRUE(gAutoImport.DamagedSettingsFiles.empty());
      EXPECT_TRUE(CheckSystemParamsFile(file, c.bars).Readable());
      EXPECT_EQ(gSysParams.Coverage, 90);
    }
  }
  SetClock(nullptr);
}

// A change of the units converts every length: written over a file another
// copy changed since it was read (any line, or its units), the lines of two
// scales would meet. The question of a file changed by another copy comes
// first: Si writes this copy's parameters whole, No reads the file again and
// writes nothing, Annulla writes nothing. Without another copy's change no
// question is asked.
TEST_F(SettingsFiles, AChangeOfUnitsOverAFileChangedMeanwhileAsksFirst) {
  constexpr std::size_t kKerf = 8, kKind = 12, kDecimals = 22;
  const std::string file = home_.Sys(kSystemParamsName);
  const struct {
    const char* name;
    bool otherCopyChanges;  // line 13
    bool thisCopysUnits;    // else the other copy's
  } changes[] = {{"this copy's units", true, true}, {"the other copy's units", true, false}, {"alone", false, true}};
  const struct {
    int answer;
    TSysParamsWrite outcome;
  } answers[] = {{ui::kYes, TSysParamsWrite::kWritten},
                 {ui::kNo, TSysParamsWrite::kKeptTheirs},
                 {ui::kCancel, TSysParamsWrite::kCancelled}};
  for (const auto& change : changes) {
    for (const auto& answer : answers) {
      SCOPED_TRACE(std::string(change.name) + " " + std::to_string(answer.answer));
      SetMode(false);
      SysParams().defaults();
      gSysParams.Kerf = 4;
      ASSERT_TRUE(WriteSystemParams(file));
      ReadSystemParams(GetSystemParamsPath(false));
      std::vector<std::string> theirs = test::FileLines(file);
      if (change.otherCopyChanges) theirs[kKind] = "0";
      if (!change.thisCopysUnits) {
        theirs[kDecimals] = "1";
        theirs[kKerf] = "40";
      }
      test::WriteBytes(file, test::CrLf(theirs));
      if (change.thisCopysUnits) {
        SetDecimals(1);
        gSysParams.Kerf = 40;
      } else {
        gSysParams.Coverage = 87.5;
      }
      const std::vector<std::string> mine = WriteSystemParamsLines();
      ui::Scripted().Clear();
      if (change.otherCopyChanges) ui::Scripted().QueueAnswer(answer.answer);

      const TSysParamsWrite outcome = WriteSystemParamsInForce();
      if (!change.otherCopyChanges) {
        EXPECT_EQ(outcome, TSysParamsWrite::kWritten);
        EXPECT_TRUE(ui::Scripted().shown.empty());
        EXPECT_EQ(test::FileLines(file), mine);
        continue;
      }
      EXPECT_EQ(outcome, answer.outcome);
      ASSERT_EQ(ui::Scripted().shown.size(), 1u);
      EXPECT_NE(ui::Scripted().shown[0].text.find(file), std::string::npos);
      switch (answer.answer) {
        case ui::kYes:
          EXPECT_EQ(test::FileLines(file), mine);
          ui::Scripted().Clear();
          EXPECT_EQ(WriteSystemParamsInForce(), TSysParamsWrite::kWritten) << "asked once";
          EXPECT_TRUE(ui::Scripted().shown.empty());
          break;
        case ui::kNo:
          EXPECT_EQ(test::FileLines(file), theirs);
          EXPECT_EQ(gSysParams.SelectedOtzKind, 0);
          EXPECT_EQ(gSysParams.Kerf, change.thisCopysUnits ? 4 : 40);
          EXPECT_EQ(gUnits.Decimals, change.thisCopysUnits ? 0 : 1);
          break;
        default:
          EXPECT_EQ(test::FileLines(file), theirs);
          EXPECT_EQ(gSysParams.Kerf, change.thisCopysUnits ? 40 : 4);
          EXPECT_EQ(gUnits.Decimals, change.thisCopysUnits ? 1 : 0);
      }
    }
  }
}

TEST_F(SettingsFiles, EveryWorkFolderSettingHasItsLine) {
  fs::CreateDirectories(home_.Data("Archivi2"));
  CheckLineCases(DirLavoro(), test::GoldenLines("DirLavoro_panel.DAT"), DirLavoroCases());
}

TEST_F(SettingsFiles, WorkFolderSettingsReadBackWhole) {
  fs::CreateDirectories(home_.Data("Archivi2"));
  CheckAllCases(DirLavoro(), test::GoldenLines("DirLavoro_panel.DAT"), DirLavoroCases(), {});
  EXPECT_TRUE(gGlobal.LinearMode);
  EXPECT_FALSE(gGlobal.PanelMode);
  EXPECT_EQ(gFolders.ImageFolder, home_.Data("Archivi2/Img"));
  EXPECT_TRUE(fs::DirectoryExists(home_.Data("Archivi2/Storico")));
}

// --- System parameters

std::vector<LineCase> SysParamsCases() {
  auto& p = gSysParams;
  auto& u = gUnits;
  // The trims survive a reading only with four different sides.
  auto trim = [](int line, TDim* field, TDim value) {
    return LineCase{{std::min(line, 96), std::max(line, 96)},
                    line < 96 ? std::vector<std::string>{std::to_string(value), "1"}
                              : std::vector<std::string>{"1", std::to_string(value)},
                    [field, value] {
                      *field = value;
                      gSysParams.FourSideTrims = true;
                    }};
  };
  return {
      Set(2, &p.DefaultMaterial, std::string("Rovere"), "Rovere"),
      trim(3, &p.StockTrimRight, 10),
      trim(4, &p.StockTrimBottom, 11),
      Set(5, &p.ProductMarginL, TDim{2}, "2"),
      Set(6, &p.ProductMarginH, TDim{3}, "3"),
      Set(7, &p.RemnantMinW, TDim{150}, "150"),
      Set(8, &p.RemnantMinH, TDim{160}, "160"),
      Set(9, &p.Kerf, TDim{4}, "4"),
      Set(10, &p.MaxCutHeight, TDim{1200}, "1200"),
      Set(11, &p.MaxCutWidth, TDim{2500}, "2500"),
      Set(12, &p.DescMaxChars, std::int64_t{20}, "20"),
      Set(13, &p.SelectedOtzKind, std::int64_t{1}, "1"),
      Set(14, &p.MarkRemnantsPrint, true, "1"),
      Set(15, &p.Coverage, 87.5, "87,5"),
      Set(16, &p.MaxMinutes, 2.25, "2,25"),
      Set(17, &p.DefaultRotation, true, "1"),
      Set(18, &p.MaxTrials, 12500.0, "12500"),
      Set(19, &p.FixMaxTrials, true, "1"),
      Set(20, &p.RandomPieceOrder, false, "0"),
      Set(21, &p.AutoUpdateMaterials, false, "0"),
      Set(22, &p.PrinterFontDelta, std::int64_t{-1}, "-1"),
      {{23}, {"2"}, [] { SetDecimals(2); }},
      Set(24, &p.GroupEqualPlansPrint, false, "0"),
      Set(25, &p.PrintSheetOrientation, 2, "2"),
      Set(26, &p.GroupByPosition, true, "1"),
      Set(27, &p.PlansPerSheet, std::int64_t{4}, "4"),
      Set(28, &p.ParamLine28, 0.125, "0,125"),
      Set(29, &p.PlanFontSize, std::int64_t{9}, "9"),
      Set(31, &p.RandomPanelUse, false, "0"),
      Set(32, &p.EqualPlansPriority, true, "1"),
      Set(33, &p.PlanPrtOnlyPlanAll, true, "1"),
      Set(34, &p.PlanPrtSeparatorAll, false, "1"),
      Set(35, &p.CostUseMaterial, false, "1"),
      Set(36, &p.CostUseMinimum, true, "1"),
      Set(37, &p.CostUseMarkup, true, "1"),
      Set(38, &p.CostUseCutPerM, true, "1"),
      Set(39, &p.CostUseCutFixed, true, "1"),
      Set(40, &p.CostAddCutArea, true, "1"),
      Set(41, &p.CostUseCutCost, true, "1"),
      Set(42, &p.CostWasteAll, true, "1"),
      Set(43, &p.CostWasteEqual, true, "1"),
      Set(44, &p.CostWastePct, std::string("12,5"), "12,5"),
      Set(45, &p.CostCutFixed, std::string("3"), "3"),
      Set(46, &p.CostCutPerM, std::string("0,8"), "0,8"),
      Set(47, &p.CostMarkup1, std::string("20"), "20"),
      Set(48, &p.CostMinimum, std::string("50"), "50"),
      Set(49, &p.PriceFormat, 0, "999"),
      Set(50, &p.GroupByReference, true, "1"),
      Set(51, &p.BarcodeInReference, false, "1"),
      Set(53, &p.HeadOrderTitle, false, "0"),
      Set(54, &p.HeadOrderDate, false, "0"),
      Set(55, &p.HeadOperator, false, "0"),
      Set(56, &p.HeadNotes, false, "0"),
      Set(57, &u.MeasureUnit, 3, "3"),
      Set(58, &p.MinimiseWhileRunning, true, "1"),
      Set(59, &p.PanelsNeededMode, true, "1"),
      Set(60, &p.CalcRollLength, true, "1"),
      Set(61, &p.CutPriority, 2, "2"),
      Set(62, &p.PrintSizesOnSides, false, "1"),
      Set(63, &p.AutoMaterialColours, false, "1"),
      Set(64, &p.StandardIfManyPieces, false, "1"),
      Set(65, &p.RemnantPriority, true, "1"),
      Set(66, &p.GrainOnWidth, true, "1"),
      Set(67, &p.CostUseEdging, true, "1"),
      Set(68, &p.CostEdgingPerM, std::string("0,45"), "0,45"),
      Set(69, &p.MarkRemnantsPdf, true, "1"),
      Set(70, &p.MarkPiecesPrint, true, "1"),
      Set(71, &p.MarkPiecesPdf, true, "1"),
      Set(72, &p.MarkColoursPrint, true, "1"),
      Set(73, &p.MarkColoursPdf, true, "1"),
      Set(74, &p.PlanPrtCodesAll, true, "1"),
      Set(75, &p.EdgeBanding, false, "1"),
      Set(76, &p.CostOtherLines1, std::string("Trasporto|30|"), "Trasporto|30|"),
      Set(77, &p.DxfPanel, false, "1"),
      Set(78, &p.DxfPieces, true, "1"),
      Set(79, &p.DxfCutAxes, false, "1"),
      Set(80, &p.DxfCutEdges, true, "1"),
      Set(81, &p.DxfReferences, false, "1"),
      Set(82, &p.DxfMeasures, false, "1"),
      Set(83, &p.DxfLayers, false, "1"),
      Set(84, &p.DxfRemnants, true, "1"),
      Set(85, &p.DxfHatch, true, "1"),
      Set(86, &p.MarginOnCarryBack, true, "1"),
      Set(87, &p.PrintSwapLH, true, "1"),
      Set(88, &p.DrawVertical, true, "1"),
      Set(89, &p.RemnantWeightPct, 12.5, "12,5"),
      Set(90, &p.CostUseVat, true, "1"),
      Set(91, &p.CostVatPct, std::string("22"), "22"),
      Set(92, &p.ParamLine92, -0.5, "-0,5"),
      Set(93, &p.RemnantAreaRule, true, "1"),
      Set(94, &p.RemnantMinArea, TDim{40000}, "40000"),
      Set(95, &p.RemnantMinSide, TDim{100}, "100"),
      Set(96, &p.FourSideTrims, true, "1"),
      trim(97, &p.StockTrimLeft, 12),
      trim(98, &p.StockTrimTop, 13),
      Set(99, &p.RotatedOriginalSizes, true, "1"),
      Set(100, &p.CostOtherLines2, std::string("Imballo|5|"), "Imballo|5|"),
      Set(101, &p.SubtractEdgeThick, true, "1"),
      Set(102, &p.EdgeThickL1, TDim{1}, "1"),
      Set(103, &p.EdgeThickH1, TDim{2}, "2"),
      Set(104, &p.EdgeThickL2, TDim{3}, "3"),
      Set(105, &p.EdgeThickH2, TDim{4}, "4"),
      Set(106, &p.CostWasteWholePanel, true, "1"),
      Set(107, &p.SimpleParams, false, "0"),
      Set(108, &p.CoverageLevel, 2, "2"),
      Set(109, &p.PrintPieceSummary, false, "1"),
      Set(110, &p.SummaryNewPage, false, "1"),
      Set(111, &p.Qty2Format, 0, "999"),
      Set(112, &p.WeightFormat, 23, "23"),
      Set(113, &u.AreaFormat, 0, "999"),
      Set(114, &u.LengthFormat, 12, "12"),
      Set(115, &p.QuoteVatIncluded, true, "1"),
      Set(116, &p.CostMarkup2, std::string("10"), "10"),
      Set(117, &p.LastRemnantMinW, TDim{300}, "300"),
      Set(118, &p.LastRemnantMinH, TDim{400}, "400"),
      Set(119, &p.PanelWordUserSg, std::string("Lastra"), "Lastra"),
      Set(120, &p.PanelWordUserPl, std::string("Lastre"), "Lastre"),
      Set(121, &p.PanelWordFeminine, true, "1"),
      Set(122, &p.GroupEqualPlansDxf, true, "0"),
      Set(123, &p.PieceSizesShown, 2, "2"),
      Set(124, &gFormat.ThousandsSeparator, 1, "1"),
      Set(125, &p.SummaryCompact, false, "1"),
      Set(126, &p.PlanPrtNotesAll, true, "1"),
      Set(127, &p.PlanPrtRefsAll, false, "1"),
      Set(128, &p.PlanPrtBarcodeAll, true, "1"),
      Set(129, &p.DxfAxesCorner, true, "1"),
      Set(130, &u.UnitNameArea, std::string("m2"), "m2"),
      Set(131, &u.UnitNameLength, std::string("ml"), "ml"),
      Set(132, &u.UnitNameCustom, std::string("in"), "in"),
      Set(133, &u.UnitsPerMetreCustom, 39.370079, "39,370079"),
      Set(134, &p.PlanPrtBarcodeOne, true, "1"),
      Set(135, &p.PlanPrtCodesOne, true, "1"),
      Set(136, &p.PlanPrtNotesOne, true, "1"),
      Set(137, &p.PlanPrtRefsOne, false, "1"),
      Set(138, &p.PlanPrtOnlyPlanOne, true, "1"),
      Set(139, &p.PlanPrtSeparatorOne, false, "1"),
      Set(140, &p.SplitBigPieces, 2, "2"),
      Set(141, &p.SplitOverlap, TDim{25}, "25"),
      Set(142, &p.UseRolls, true, "1"),
      Set(143, &p.DxfTextSize, -3, "-3"),
      Set(144, &p.TolEnabled, true, "1"),
      Set(145, &p.TolPercent, std::int64_t{5}, "5"),
      Set(146, &p.SumMinPlansDefault, 3, "3"),
      Set(147, &p.TolProduceMin, true, "1"),
      Set(148, &p.SumMultipleDefault, 4, "4"),
      Set(149, &p.SumRounding, 2, "2"),
  };
}

TEST_F(SettingsFiles, EverySystemParameterHasItsLine) {
  CheckLineCases(SysParams(), test::GoldenLines("Tg_Sys_panel.dat"), SysParamsCases());
}

TEST_F(SettingsFiles, SystemParametersReadBackWhole) {
  CheckAllCases(SysParams(), test::GoldenLines("Tg_Sys_panel.dat"), SysParamsCases(), {1, 30, 52});
  const auto& p = gSysParams;
  EXPECT_EQ(gUnits.Decimals, 2);
  EXPECT_EQ(gUnits.UnitsFactor, 100);
  EXPECT_EQ(p.SumMinPlans, 3);
  EXPECT_EQ(p.SumMultiple, 4);
  EXPECT_EQ(p.StockTrimLeft, 12);
  EXPECT_EQ(p.StockTrimTop, 13);
  EXPECT_DOUBLE_EQ(p.MaxTrials, 12500);
  EXPECT_EQ(p.PriceFormat, 0);
  EXPECT_EQ(gUnits.AreaFormat, 0);
}

TEST_F(SettingsFiles, FieldHelpIsOnAfterEveryReading) {
  auto ops = SysParams();
  ops.defaults();
  gSysParams.ShowFieldHelp = false;
  ASSERT_TRUE(ops.write());
  EXPECT_EQ(test::FileLines(ops.path)[0], "0");
  ops.read();
  EXPECT_TRUE(gSysParams.ShowFieldHelp);
}

// --- State of the last use

std::vector<LineCase> SessionCases() {
  auto& s = gGlinou;
  auto& u = gUnits;
  // The bar-mode layout 1 is copied from the panel-mode one unless it is set.
  auto withBarLayout = [](LineCase c) {
    c.lines.push_back(67);
    c.texts.push_back("NS");
    auto set = c.set;
    c.set = [set] {
      set();
      gGlinou.ExpCheckedL[0] = "NS";
    };
    if (c.lines.front() > 67) {
      std::swap(c.lines.front(), c.lines.back());
      std::swap(c.texts.front(), c.texts.back());
    }
    return c;
  };
  return {
      Set(1, &s.TxtPrintLineSpacing, std::int64_t{2}, "2"),
      Set(2, &s.TxtPrintFontSize, std::int64_t{11}, "11"),
      Set(3, &s.TxtPrintWidthPortrait, std::int64_t{280}, "280"),
      Set(4, &s.TxtPrintWidthLandscape, std::int64_t{200}, "200"),
      Set(5, &s.TxtPrintExtraLines, std::int64_t{3}, "3"),
      Set(6, &s.TxtPrintHSeparator, true, "1"),
      Set(7, &s.TxtPrintTruncate, true, "1"),
      Set(8, &s.TxtPrintVSeparator, true, "1"),
      Set(9, &s.TxtPrintMinWidth, true, "1"),
      Set(10, &s.StockFileName, std::string("Pannelli.pnl"), "Pannelli.pnl"),
      Set(11, &s.OrderFileName, std::string("Commessa 12.ord"), "Commessa 12.ord"),
      Set(12, &s.LastPlanView, std::int64_t{2}, "2"),
      Set(13, &s.LastResultView, std::int64_t{4}, "4"),
      Set(14, &s.LabelLayoutR, std::string("Etichette"), "Etichette"),
      Set(15, &u.LastPlanFileR, std::string("Cucina.pdt"), "Cucina.pdt"),
      Set(16, &s.DrawColours, false, "0"),
      Set(17, &s.DrawPieces, false, "1"),
      Set(18, &s.DrawRemnants, false, "1"),
      Set(19, &s.DrawTexts, false, "1"),
      Set(20, &s.DrawCuts, false, "1"),
      Set(21, &s.TotalsWithoutLast, false, "1"),
      Set(22, &s.DrawPanelHeight, std::int64_t{200}, "200"),
      Set(23, &s.UltimaLine23, std::string("vecchia riga"), "vecchia riga"),
      Set(24, &s.CalcScientific, true, "1"),
      Set(25, &s.ShowAboutAtStart, false, "1"),
      Set(26, &s.ImportParamsStock, std::string("ImpMio"), "ImpMio"),
      Set(27, &s.ImportParamsOrder, std::string("ImpOrd2"), "ImpOrd2"),
      Set(28, &s.LastNewsVersion, std::string("14/03/2026"), "14/03/2026"),
      withBarLayout([] {
        LineCase c = {{29}, {"SSN"}, [] { gGlinou.ExpCheckedR[0] = "SSN"; }};
        return c;
      }()),
      Set(30, &s.ExpFixedWidth, true, "1"),
      Set(31, &s.ExpFieldNames, true, "1"),
      Set(32, &s.ExpDelimiter, std::int64_t{5}, "5"),
      Set(33, &s.ExpQualifier, std::int64_t{2}, "2"),
      Set(34, &s.AutoImportStock, true, "1"),
      Set(35, &s.AutoImportOrder, true, "1"),
      Set(36, &s.ExportEveryRun, true, "1"),
      Set(37, &gFolders.ExportFolder, std::string("D:\\Export"), "D:\\Export"),
      Set(38, &s.PrintModeChars, std::string("SNS"), "SNS"),
      Set(39, &gAccess.CurrentUserName, std::string("Mario"), "Mario"),
      Set(40, &s.AccessPolicyCopy, true, "1"),
      Set(41, &s.UltimaLine41, std::int64_t{-7}, "-7"),
      withBarLayout({{42}, {"10|20|"}, [] { gGlinou.ExpWidthsR[0] = "10|20|"; }}),
      Set(43, &u.LastPlanFileL, std::string("Telai.Ldt"), "Telai.Ldt"),
      Set(44, &s.RemainingFilter, 2, "2"),
      Set(45, &u.RecentPlansR, std::string("A.pdt|B.pdt|"), "A.pdt|B.pdt|"),
      Set(46, &u.RecentPlansL, std::string("C.Ldt|"), "C.Ldt|"),
      Set(47, &s.FileChooserFontSize, 12, "12"),
      Set(48, &s.LabelLayoutL, std::string("Profili"), "Profili"),
      Set(49, &s.CalcDecimalsIndex, 4, "4"),
      Set(50, &s.AutoFindStock, false, "0"),
      Set(51, &s.PrintTitleMaterialsL, std::string("SNSSN"), "SNSSN"),
      Set(52, &s.PrintTitleMaterialsR, std::string("NSSSSS"), "NSSSSS"),
      Set(53, &s.PrintTitleQuoteL, std::string("SSSSSSSN"), "SSSSSSSN"),
      Set(54, &s.PrintTitleQuoteR, std::string("NSSSSSSSS"), "NSSSSSSSS"),
      Set(55, &s.PrintTitleStockL, std::string("SNNNN"), "SNNNN"),
      Set(56, &s.PrintTitleStockR, std::string("NNNNS"), "NNNNS"),
      Set(57, &s.PrintTitleOrderL, std::string("SSNSS"), "SSNSS"),
      Set(58, &s.PrintTitleOrderR, std::string("SSSSSN"), "SSSSSN"),
      Set(59, &s.PrintTitleResultsL, std::string("NSNSN"), "NSNSN"),
      Set(60, &s.PrintTitleResultsR, std::string("SNSNSN"), "SNSNSN"),
      Set(61, &s.PrintTitleTotalsL, std::string("SSNNS"), "SSNNS"),
      Set(62, &s.PrintTitleTotalsR, std::string("NNSSNN"), "NNSSNN"),
      Set(63, &s.PrintTitleSummaryL, std::string("NNN"), "NNN"),
      Set(64, &s.PrintTitleSummaryR, std::string("NSN"), "NSN"),
      Set(65, &s.ExportExtraColumn, true, "1"),
      Set(66, &s.ExpOrderR[0], std::string("1|3|2|"), "1|3|2|"),
      Set(67, &s.ExpCheckedL[0], std::string("NSN"), "NSN"),
      withBarLayout({{68}, {"5|"}, [] { gGlinou.ExpWidthsL[0] = "5|"; }}),
      Set(69, &s.ExpOrderL[0], std::string("2|1|"), "2|1|"),
      Set(70, &s.ExpProgressive, true, "1"),
      Set(71, &s.ExpDecimalPoint, true, "1"),
      Set(72, &s.PhotoFitWindow, true, "1"),
      Set(73, &s.MatFormShownCols, std::int64_t{9}, "9"),
      Set(74, &s.QuoteCopies, 3, "3"),
      Set(75, &s.QuoteModelPanel, std::string("Preventivo"), "Preventivo"),
      Set(76, &s.QuoteModelLinear, std::string("PreventivoL"), "PreventivoL"),
      Set(77, &s.ExportExtraText, std::string("Lotto 5"), "Lotto 5"),
      Set(78, &s.CostFormShownCols, std::int64_t{7}, "7"),
      Set(79, &s.PhotoPanelWidthPan, std::int64_t{180}, "180"),
      Set(80, &s.PhotoPanelWidthOrd, std::int64_t{190}, "190"),
      Set(81, &s.DrawPhoto, false, "0"),
      Set(82, &s.WastePctByProduced, true, "1"),
      Set(83, &s.SumPiecesR, false, "0"),
      Set(84, &s.SumScrapsR, true, "1"),
      Set(85, &s.SumRemnantsR, true, "1"),
      Set(86, &s.SumPiecesL, false, "0"),
      Set(87, &s.SumScrapsL, true, "1"),
      Set(88, &s.SumRemnantsL, true, "1"),
      Set(89, &s.UltimaLine89, std::string("riga 89"), "riga 89"),
      Set(90, &s.SumPanelSizesR, std::int64_t{1}, "1"),
      Set(91, &s.SumPieceSizesR, std::int64_t{2}, "2"),
      Set(92, &s.SumPanelSizesL, std::int64_t{2}, "2"),
      Set(93, &s.SumPieceSizesL, std::int64_t{1}, "1"),
      Set(94, &s.WindowPlacementMode, 3, "3"),
      Set(95, &s.StockTableUpdate, 0, "0"),
      Set(96, &s.QuotePrintSummary, false, "0"),
      Set(97, &s.SawExportFolder, std::string("/srv/sega"), "/srv/sega"),
      Set(98, &s.SawExportOption, 1, "1"),
      Set(99, &s.SawExportValue1, 4.0, "4"),
      Set(100, &s.SawExportValue2, 1500.5, "1500,5"),
      Set(101, &s.SawExportValue3, 2800.0, "2800"),
      Set(102, &s.SawMonitorOn, true, "1"),
      Set(103, &s.UltimaLine103, false, "1"),
      Set(104, &s.UltimaLine104, 8, "8"),
      Set(105, &s.LabelAutoSort, true, "1"),
      Set(106, &s.PrintTitleCostMatL, std::string("nsn"), "nsn"),
      Set(107, &s.PrintTitleCostMatR, std::string("SSN"), "SSN"),
      Set(108, &s.UltimaLine108, 6, "6"),
      Set(109, &s.AutoOptimise, true, "1"),
      Set(110, &s.BarcodeCounter, 40000008.0, "40000008"),
      Set(111, &s.AutoCloseAfterRun, true, "1"),
      Set(112, &s.AutoReadParamAuto, true, "1"),
      Set(113, &s.SumKeepOrderR, true, "1"),
      Set(114, &s.SumKeepOrderL, true, "1"),
      Set(115, &s.SumGroupPiecesR, true, "0"),
      Set(116, &s.SumGroupPiecesL, true, "0"),
      Set(117, &s.SumShowDescR, true, "1"),
      Set(118, &s.SumShowDescL, true, "1"),
      Set(119, &s.SumSortPiecesR, false, "1"),
      Set(120, &s.SumSortPiecesL, false, "1"),
      Set(121, &s.PrintTitleSumOrderL, std::string("SN"), "SN"),
      Set(122, &s.PrintTitleSumOrderR, std::string("NS"), "NS"),
      Set(123, &s.SumSortDiffR, false, "1"),
      Set(124, &s.SumSortDiffL, false, "1"),
      Set(125, &s.SumSortNumR, false, "1"),
      Set(126, &s.SumSortNumL, false, "1"),
      Set(127, &s.SumAutoGroupR, true, "1"),
      Set(128, &s.SumAutoGroupL, true, "1"),
      Set(129, &s.SumSeparatorR, std::int64_t{1}, "1"),
      Set(130, &s.SumSeparatorL, std::int64_t{2}, "2"),
      Set(131, &s.UltimaLine131, 5, "5"),
      Set(132, &gGlobal.ExpExtension, std::int64_t{1}, "1"),
      Set(133, &s.ExpCheckedR[1], std::string("S"), "S"),
      Set(134, &s.ExpCheckedL[1], std::string("N"), "N"),
      Set(135, &s.ExpWidthsR[1], std::string("4|"), "4|"),
      Set(136, &s.ExpWidthsL[1], std::string("6|"), "6|"),
      Set(137, &s.ExpOrderR[1], std::string("1|"), "1|"),
      Set(138, &s.ExpOrderL[1], std::string("2|"), "2|"),
      Set(139, &s.ExpCheckedR[2], std::string("SS"), "SS"),
      Set(140, &s.ExpCheckedL[2], std::string("NN"), "NN"),
      Set(141, &s.ExpWidthsR[2], std::string("7|"), "7|"),
      Set(142, &s.ExpWidthsL[2], std::string("8|"), "8|"),
      Set(143, &s.ExpOrderR[2], std::string("3|"), "3|"),
      Set(144, &s.ExpOrderL[2], std::string("4|"), "4|"),
      Set(145, &s.LabelAutoActions, true, "1"),
      Set(146, &s.LabelLastTab, true, "1"),
      Set(147, &s.XSmartFolder, std::string("/srv/barre"), "/srv/barre"),
      Set(148, &s.XSmartSpeedLine, true, "1"),
      Set(149, &s.XSmartCarriageSpeed, 2.5, "2,5"),
      Set(150, &s.XSmartBladeSpeed, 65.0, "65"),
  };
}

TEST_F(SettingsFiles, EveryStateVariableHasItsLine) {
  CheckLineCases(SessionState(), test::GoldenLines("TgUltima_panel.dat"), SessionCases());
}

TEST_F(SettingsFiles, SessionStateReadsBackWhole) {
  CheckAllCases(SessionState(), test::GoldenLines("TgUltima_panel.dat"), SessionCases(), {});
  EXPECT_EQ(gGlinou.ExpCheckedL[0], "NS");
  EXPECT_EQ(gGlinou.ExpWidthsL[0], "5|");
  EXPECT_EQ(gAccess.CurrentUserName, "Mario");
  EXPECT_DOUBLE_EQ(gGlinou.BarcodeCounter, 40000008);
}

// --- Save, load, save

// Any line spoiled (blanks and control characters, a number the writer cannot
// write back, a number beyond 32 bits): what one reading gives, written and
// read again, is written the same.
TEST_F(SettingsFiles, WhatAReadingGivesIsWrittenAndReadBackTheSame) {
  for (const FileOps& ops : {DirLavoro(), SysParams(), SessionState()}) {
    SCOPED_TRACE(ops.path);
    ops.defaults();
    const std::vector<std::string> base = ops.toLines();
    for (const char* spoiled : {"   ", " \x01\t ", "1e24", "-1E30", "5000000000", "9223372036854775000"}) {
      for (std::size_t i = 0; i < base.size(); ++i) {
        std::vector<std::string> lines = base;
        lines[i] = spoiled;
        ops.fromLines(lines);
        const std::vector<std::string> once = ops.toLines();
        ops.fromLines(once);
        EXPECT_EQ(DifferingLines(ops.toLines(), once), std::vector<int>{}) << "line " << i + 1 << " " << spoiled;
      }
    }
  }
}

// A real too large to be written back (line 16, the minutes of a run) is a
// bad number: the value held stays and the file is reported.
TEST_F(SettingsFiles, ARealTheWriterCannotWriteIsRefusedWhenRead) {
  SysParams().defaults();
  std::vector<std::string> lines = WriteSystemParamsLines();
  const double minutes = gSysParams.MaxMinutes;
  lines[15] = "1e24";
  ReadSystemParamsLines(lines);
  EXPECT_EQ(gSysParams.MaxMinutes, minutes);
  EXPECT_EQ(test::ErrorBoxes(), std::vector<std::string>{"ERRORE: Dati numerici errati"});
  lines[15] = "1e22";
  ReadSystemParamsLines(lines);
  EXPECT_EQ(gSysParams.MaxMinutes, 1e22);
  EXPECT_NE(WriteSystemParamsLines()[15], FormatErrorText());
}

// A line of blanks is an empty text as soon as it is read, so the repairs of
// an empty setting take place on that reading, not the next one.
TEST_F(SettingsFiles, ALineOfBlanksIsAnEmptyTextWhenRead) {
  const FileOps ops = SessionState();
  ops.defaults();
  SetMode(true);
  std::vector<std::string> lines = ops.toLines();
  lines[28] = "SSNNS";  // the panel-mode export columns
  lines[66] = "   ";    // the bar-mode ones
  ops.fromLines(lines);
  EXPECT_EQ(gGlinou.ExpCheckedR[0], "SSNNS");
  EXPECT_EQ(gGlinou.ExpCheckedL[0], "SSNNS");
}

// The settings files are the program's own: a link someone put at one's name
// (another user sharing the folder) never leads a write to the file it points
// at; the write is refused and the file elsewhere keeps its bytes.
// A settings file whose name is a link (to somebody's file, or a second name
// of it) is neither written nor read: the file elsewhere keeps its bytes and
// gives none, the name stays as planted, and the link is named once, with
// the rule, in the language of the program.
TEST_F(SettingsFiles, ASettingsFileAtALinkIsNeitherWrittenNorReadAndTheLinkIsNamed) {
  struct Case {
    const char* name;
    std::function<void()> write;
    std::function<void()> read;
  };
  const std::vector<Case> cases = {
      {"DirLavoro.DAT", [] { WriteDirLavoro(); }, [] { ReadDirLavoro(); }},
      {"TgUltima.dat", [] { WriteSessionState(); }, [] { ReadSessionState(); }},
      {"Tg_Sys.dat", [] { WriteSystemParamsLineInForce(12); }, [] { ReadSystemParams(GetSystemParamsPath(false)); }},
      {"Lingua.dat", [] { WriteLanguageFile(); }, [] { LoadLanguageSetting(); }},
      {"Form1.pos", [] { WriteFormPosFile("Form1", 800, 600, 1.0, 1.0, 10, 10); },
       [] {
         TFormPlace place;
         ReadFormPosFile("Form1", place);
       }},
  };
  struct Plant {
    const char* what;
    bool hard;
    bool english;
  };
  const Plant plants[] = {{"a link", false, false}, {"a second name", true, false}, {"a link, in English", false, true}};
  const auto rule = [](const Plant& p, const std::string& file) {
    // The language file refused leaves the language unknown: Italian.
    if (p.english && file != "Lingua.dat")
      return std::string(" is a link, and the program does not write or read its own files through a link");
    return std::string(p.hard ? " ha pi\xF9 di un nome, come un collegamento," : " \xE8 un collegamento,") +
           " e il programma non scrive n\xE9 legge i suoi file attraverso un collegamento";
  };
  test::TempFolder elsewhere;
  test::SteppingClock clock;
  SetClock(&clock);
  for (const Case& c : cases) {
    for (const Plant& p : plants) {
      for (const bool writing : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + ", " + p.what + (writing ? ", written" : ", read"));
        home_.Fresh();
        if (p.english) {
          test::WriteBytes(home_.Data("Dizionario.dat"), test::ReadBytes(test::SourceDir() + "/share/Dizionario.dat"));
          test::WriteBytes(home_.Sys("Lingua.dat"), test::CrLf({std::to_string(kEnglish)}));
          LoadLanguageSetting();
        }
        SetMode(false);
        SetSystemParamsDefaults();
        const std::string name = home_.Sys(c.name);
        const std::string victim = elsewhere.File(std::string(c.name) + ".own");
        test::WriteBytes(victim, "somebody's file\r\n");
        fs::DeleteFile(name);
        ASSERT_EQ(p.hard ? ::link(victim.c_str(), name.c_str()) : ::symlink(victim.c_str(), name.c_str()), 0);
        ui::Scripted().Clear();
        (writing ? c.write : c.read)();
        SayRefusedLinks();
        EXPECT_EQ(test::ReadBytes(victim), "somebody's file\r\n");
        struct stat st;
        ASSERT_EQ(::lstat(name.c_str(), &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), !p.hard) << "the name stays as planted";
        // Named by the reader or the writer that met it (a write that keeps
        // the other copy's lines reads the file first), else once afterwards.
        const std::vector<std::string> boxes = test::ErrorBoxes();
        EXPECT_FALSE(boxes.empty());
        for (const std::string& box : boxes)
          EXPECT_NE(box.find(name + rule(p, c.name)), std::string::npos) << box;
        ::unlink(name.c_str());
      }
    }
  }
  SetClock(nullptr);
}

}  // namespace
}  // namespace talvem
