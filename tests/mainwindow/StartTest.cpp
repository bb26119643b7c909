// The start and the close of the program without windows: the sequence of
// the main form's creation, first showing and close with recording hooks.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <csignal>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgOtzVal.h"
#include "exchange/TgImpTxt.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Instance.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/Tg_pgm_Update.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/InstanceLock.h"
#include "platform/base/ProgramHome.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "settings/SettingsServices.h"
#include "settings/TgVersio.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

class StartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLanguageDialog([this](bool) {
      log.push_back("language window");
      gInterp.LanguageIndex = kItalian;
      WriteLanguageFile();
      return true;
    });
    Record();
  }
  void TearDown() override { SetLanguageDialog(nullptr); }

  // The language window of a first start answers with the language.
  static void AnswerLanguage(int language) {
    SetLanguageDialog([language](bool) {
      gInterp.LanguageIndex = language;
      WriteLanguageFile();
      return true;
    });
  }

  // Every hook writes its call into the log.
  void Record() {
    auto& h = gStartHooks;
    h.OpenPlan = [this](const std::string& f) {
      log.push_back("open " + f);
      return true;
    };
    h.NewPlan = [this] {
      log.push_back("new plan");
      return true;
    };
    h.ImportGrid = [this](GridData& grid, std::string& params) {
      log.push_back("import " + grid.Name + " " + params);
      return true;
    };
    h.RunOptimise = [this](bool quick, std::int64_t kind) {
      log.push_back("optimise " + std::to_string(quick) + " " + std::to_string(kind));
    };
    h.AskLanguage = [this] { log.push_back("language command"); };
    h.AskMode = [this] { log.push_back("mode command"); };
    h.AppendAccessLog = [this](const std::string& text) { log.push_back("log " + text); };
    h.SavePlan = [this](const std::string& name) {
      log.push_back("save " + name);
      // As the plan files do: the saved plan becomes the current one.
      SetCurrentPlanName(name);
      EXPECT_TRUE(fs::CreateDirectories(ResolveFolder(gFolders.ArchiveFolder)));
      test::WriteBytes(ResolveArchiveFilePath(name), "plan");
      return true;
    };
    gStartForm.Close = [this] { log.push_back("close"); };
  }

  // The windows "Versione" and "Ultimi aggiornamenti" write their opening
  // into the log.
  void RecordAboutAndNews() {
    gStartHooks.ShowAbout = [this] {
      log.push_back("about");
      return false;
    };
    gStartHooks.ShowNews = [this] { log.push_back("news"); };
  }

  // A job of another program, started, that ends by itself on settings it
  // cannot take: it closes, opens no window, and gives why in the error log.
  std::string EndsOnSettingsItCannotTake() {
    EXPECT_FALSE(RunFormShow());
    RunFormClose();
    EXPECT_EQ(log, std::vector<std::string>{"close"});
    EXPECT_TRUE(ui::Scripted().shown.empty()) << ui::Scripted().shown.front().text;
    EXPECT_EQ(gStart.ExitStatus, kExitSettingsUnreadable);
    return test::ReadBytes(GetErrorLogPath());
  }

  // The plans opened, made and saved as the plan commands do.
  static void UseRealPlans() {
    auto& h = gStartHooks;
    h.OpenPlan = [](const std::string& name) { return LoadCutPlan(name); };
    h.NewPlan = [] { return NewCutPlan(); };
    h.SavePlan = [](const std::string& name) { return SaveCutPlanUnderName(name); };
  }

  // A new run of the program: the state of the last one gone, its files kept.
  void Restart() {
    ResetAllUnits();
    ui::Scripted().Clear();
    log.clear();
    SetUp();
  }

  // A start by hand with small grids, the import at start-up as given, and
  // the job kept at close.
  void StartByHand(bool importAtStart) {
    StartFormCreate({});
    gMainGrids.StringGrid_ord.SetSize(gColumns.OrdColCount, 5);
    gMainGrids.StringGrid_pan.SetSize(gColumns.PanColCount, 5);
    gGlinou.AutoImportOrder = importAtStart;
    gGlobal.SaveOnExit = true;
    ASSERT_TRUE(RunFormShow());
  }

  // Folders of a working installation, with the language chosen.
  void Install() {
    for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export"})
      ASSERT_TRUE(fs::CreateDirectories(home.File(sub)));
    test::WriteBytes(home.File("Lingua.dat"), "1\r\n");
  }

  // The job of another program, in a folder set up for it: the state of the
  // last use is there (the test ticks its boxes once it is read).
  void WriteAutoImport(const std::string& stockLine, const std::string& orderLine) {
    if (!fs::FileExists(home.File(kSessionStateName))) {
      SetSessionStateDefaults();
      test::WriteBytes(home.File(kSessionStateName), test::CrLf(WriteSessionStateLines()));
    }
    test::WriteBytes(home.File("AutoImport.dat"), test::CrLf({"Talvem", "N", "stock.txt", "order.txt"}));
    test::WriteBytes(home.File("stock.txt"), stockLine + "\r\n");
    test::WriteBytes(home.File("order.txt"), orderLine + "\r\n");
  }

  std::size_t Index(const std::string& entry) const {
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i] == entry) return i;
    ADD_FAILURE() << "not called: " << entry;
    return log.size();
  }
  bool Called(const std::string& prefix) const {
    for (const auto& e : log)
      if (e.rfind(prefix, 0) == 0) return true;
    return false;
  }

  test::ScopedHome home;
  std::vector<std::string> log;
};

TEST_F(StartTest, FirstStartAsksLanguageAndModeAndCreatesFolders) {
  StartFormCreate({});
  ASSERT_TRUE(RunFormShow());
  EXPECT_EQ(log, (std::vector<std::string>{"language window", "mode command"}));
  for (const auto* folder : {&gFolders.ImageFolder, &gFolders.HistoryFolder, &gFolders.PdfFolder, &gFolders.DxfFolder,
                             &gFolders.ExportFolder})
    EXPECT_TRUE(fs::DirectoryExists(ExpandDotFolder(*folder))) << *folder;
  EXPECT_TRUE(fs::FileExists(home.File("Lingua.dat")));
  // Nothing to report and nothing to confirm.
  EXPECT_TRUE(ui::Scripted().shown.empty()) << ui::Scripted().shown.front().text;

  // The next start asks neither.
  RunFormClose();
  Restart();
  StartFormCreate({});
  ASSERT_TRUE(RunFormShow());
  EXPECT_FALSE(Called("language")) << log.front();
  EXPECT_FALSE(Called("mode"));
}

// The delivered files reach the new folder before the language is asked; the
// language chosen then decides the language of its seeded quote templates and
// the name of the sample plan it proposes. A name the state file keeps stays,
// whatever the language later.
TEST_F(StartTest, FirstStartGivesTheSeededTemplatesAndTheSamplePlanInTheLanguageChosen) {
  const std::string shipped = test::SourceDir() + "/share/";
  for (const int language : {kItalian, kEnglish}) {
    SCOPED_TRACE(language);
    test::ScopedHome fresh;
    Restart();
    AnswerLanguage(language);
    ASSERT_TRUE(SeedProgramFolder(shipped, fresh.Path()));
    gStart.ShippedFolder = shipped;
    StartFormCreate({});
    ASSERT_TRUE(RunFormShow());
    for (const char* name : {"Mod_001.MsR", "Mod_001.MsL"})
      EXPECT_EQ(test::ReadBytes(fresh.File(std::string("Archivi/") + name)),
                test::ReadBytes(shipped + (language == kEnglish ? "Archivi_en/" : "Archivi/") + name))
          << name;
    const std::string sample = language == kEnglish ? "Example.pdt" : "Esempio.pdt";
    EXPECT_EQ(GetCurrentCutPlanFile(), sample);
    RunFormClose();

    Restart();
    test::WriteBytes(fresh.File("Lingua.dat"), std::to_string(kItalian + kEnglish - language) + "\r\n");
    StartFormCreate({});
    ASSERT_TRUE(RunFormShow());
    EXPECT_EQ(GetCurrentCutPlanFile(), sample);
    RunFormClose();
  }
}

// A first start sets up a program folder with a "Dati" folder as one
// without: the work folders made, the delivered archive, import sets and
// dictionary where the program reads them (the archive in the language
// chosen), nothing to ask and nothing reported.
TEST_F(StartTest, FirstStartSetsUpTheProgramFolderWithOrWithoutDati) {
  const std::string shipped = test::SourceDir() + "/share/";
  const struct {
    bool dati;
    int language;
  } cases[] = {{false, kItalian}, {true, kItalian}, {true, kEnglish}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dati ? "Dati " : "") + std::to_string(c.language));
    test::ScopedHome fresh;
    Restart();
    AnswerLanguage(c.language);
    if (c.dati) {
      ASSERT_TRUE(fs::CreateDirectory(fresh.File("Dati")));
    }
    ASSERT_TRUE(SeedProgramFolder(shipped, fresh.Path()));
    gStart.ShippedFolder = shipped;
    StartFormCreate({});
    ASSERT_TRUE(RunFormShow());
    EXPECT_TRUE(ui::Scripted().shown.empty()) << ui::Scripted().shown.front().text;
    EXPECT_EQ(fs::SameFile(gFolders.DataFolder, fresh.File(c.dati ? "Dati" : "")), true) << gFolders.DataFolder;
    for (const auto* folder : {&gFolders.ImageFolder, &gFolders.HistoryFolder, &gFolders.PdfFolder,
                               &gFolders.DxfFolder, &gFolders.ExportFolder})
      EXPECT_TRUE(fs::DirectoryExists(ExpandDotFolder(*folder))) << *folder;
    EXPECT_EQ(fs::DirectoryExists(fresh.File("Archivi")), !c.dati) << "no second archive beside Dati";
    for (const std::string name : {"Articoli.etc", "DescPdP.tab", "Mod_001.MsR", "TpFigura.tab"}) {
      const bool twin = c.language == kEnglish && fs::FileExists(shipped + "Archivi_en/" + name);
      EXPECT_EQ(test::ReadBytes(GetArchiveFilePath(name)), test::ReadBytes(shipped + (twin ? "Archivi_en/" : "Archivi/") + name))
          << name;
    }
    for (const char* set : {"ImpDtOrd", "ImpDtPan"}) {
      const std::string path = ImportParamsPath(set);
      EXPECT_TRUE(fs::FileExists(path)) << path;
      // The sets speak the language chosen.
      EXPECT_EQ(test::ReadBytes(path) == test::ReadBytes(shipped + set + ".fpi"), c.language == kItalian) << path;
    }
    EXPECT_TRUE(fs::FileExists(GetDictionaryPath(false)));
    EXPECT_TRUE(fs::FileExists(GetHelpRtfPath("FormDatSys", 0)));
    RunFormClose();
  }
}

// A link that another user sharing the folder planted at the name of a
// delivered file (the dictionary, a help page) is no file of the user's: the
// start names it, in the language chosen, in a message and in the error log,
// and the file it points at stays as it was.
TEST_F(StartTest, AStartNamesALinkAtTheNameOfADeliveredFile) {
  const std::string shipped = test::SourceDir() + "/share/";
  const struct {
    const char* name;
    int language;
    const char* said;
  } cases[] = {
      {"Dizionario.dat", kItalian,
       "ERRORE: File consegnato non messo al suo posto: il suo nome \xE8 un collegamento, e il programma non scrive "
       "n\xE9 legge i suoi file attraverso un collegamento: "},
      {"TgAggior.rtf", kEnglish,
       "ERROR: Delivered file not put in place: its name is a link, and the program does not write or read its own "
       "files through a link: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedHome fresh;
    test::TempFolder outside;
    Restart();
    AnswerLanguage(c.language);
    test::WriteBytes(outside.File("vittima"), "di un altro");
    ASSERT_EQ(::symlink(outside.File("vittima").c_str(), fresh.File(c.name).c_str()), 0);
    EXPECT_FALSE(SeedProgramFolder(shipped, fresh.Path()));
    gStart.ShippedFolder = shipped;
    StartFormCreate({});
    const std::string said = c.said + fresh.File(c.name);
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), std::vector<std::string>{said});
    EXPECT_NE(test::ReadBytes(GetErrorLogPath()).find(said.substr(said.find(": ") + 2)), std::string::npos);
    EXPECT_EQ(test::ReadBytes(outside.File("vittima")), "di un altro");
    ASSERT_TRUE(RunFormShow());
    RunFormClose();
  }
}

TEST_F(StartTest, LanguageStillMissingAtShowRunsTheLanguageCommand) {
  Install();
  fs::DeleteFile(home.File("Lingua.dat"));
  SetLanguageDialog([this](bool) {
    log.push_back("language window");
    return false;  // cancelled: no language yet
  });
  StartFormCreate({});
  ASSERT_TRUE(RunFormShow());
  EXPECT_EQ(log, (std::vector<std::string>{"language window", "language command", "mode command"}));
}

TEST_F(StartTest, SecondStartReopensTheLastPlan) {
  Install();
  StartFormCreate({});
  ASSERT_TRUE(RunFormShow());
  gGlobal.SaveOnExit = true;
  gMainGrids.StringGrid_ord.SetSize(gColumns.OrdColCount, 3);
  gMainGrids.StringGrid_ord.SetRowTexts(1, {"1", "Fianco", "MDF", "2", "720", "560", "", "", ""});
  RunFormClose();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "save Ultimo.pdt");

  Restart();
  StartFormCreate({});
  ASSERT_TRUE(RunFormShow());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "open Ultimo.pdt");
}

TEST_F(StartTest, MissingLastPlanFallsBackToTheListFiles) {
  Install();
  StartFormCreate({});
  SetCurrentCutPlanFile("Gone.pdt");
  gGlinou.OrderFileName = "Lavoro.ord";
  ASSERT_TRUE(RunFormShow());
  EXPECT_FALSE(Called("open"));
  EXPECT_EQ(gCurrentFiles.OrderFileName, "Lavoro.ord");
}

TEST_F(StartTest, TheListFilesOfTheLastJobGetTheirTotalsOnceAtTheEnd) {
  Install();
  StartFormCreate({});
  gGlinou.StockFileName = "Pannelli.pan";
  gGlinou.OrderFileName = "Lavoro.ord";
  gPgmFilesHooks.RefreshStockTotalsAndPhoto = [this] { log.push_back("stock totals"); };
  gPgmFilesHooks.RefreshOrderTotalsAndPhoto = [this] { log.push_back("order totals"); };
  gStartForm.ShowFinish = [this] { log.push_back("all totals"); };
  ASSERT_TRUE(RunFormShow());
  EXPECT_FALSE(Called("stock totals"));
  EXPECT_FALSE(Called("order totals"));
  EXPECT_TRUE(Called("all totals"));
}

TEST_F(StartTest, FileArgumentBecomesTheCurrentFileByItsExtension) {
  Install();
  StartFormCreate({"/tmp/Cliente.ord"});
  ASSERT_TRUE(RunFormShow());
  EXPECT_EQ(gCurrentFiles.OrderFileName, "/tmp/Cliente.ord");

  // Extensions are compared exactly, and a mode word is no file.
  Restart();
  StartFormCreate({"/tmp/Cliente.ORD"});
  ASSERT_TRUE(RunFormShow());
  EXPECT_EQ(gCurrentFiles.OrderFileName, "");
}

TEST_F(StartTest, AutoImportWithUnattendedOptimiseImportsRunsAndCloses) {
  Install();
  WriteAutoImport("Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t4\t0.5\t0.3");
  StartFormCreate({"autoimport"});
  EXPECT_TRUE(fs::FileExists(home.File("AutoImport.dat"))) << "deleted before the folder was this copy's";
  auto& g = gGlinou;
  g.AutoImportOrder = true;
  g.AutoOptimise = true;
  g.AutoCloseAfterRun = true;
  gSysParams.SelectedOtzKind = 4;
  ASSERT_TRUE(RunFormShow());
  // Taken only once every check before the run has passed.
  EXPECT_TRUE(fs::FileExists(home.File("AutoImport.dat")));
  EXPECT_TRUE(RunUnattendedOptimise());
  EXPECT_FALSE(fs::FileExists(home.File("AutoImport.dat")));
  EXPECT_EQ(log, (std::vector<std::string>{"new plan", "import StringGrid_ord ImpDtOrd", "new plan", "optimise 0 4",
                                           "close"}));
  EXPECT_EQ(gMainGrids.StringGrid_pan.Cell(2, 1), "MDF");
  EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "Anta");
}

TEST_F(StartTest, StopMarkerSuppressesTheUnattendedWorkButNotAutoImport) {
  Install();
  WriteAutoImport("Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t4\t0.5\t0.3");
  test::WriteBytes(home.File(kStopAutoMarker), "");
  StartFormCreate({"AUTOIMPORT"});
  auto& g = gGlinou;
  g.AutoImportStock = g.AutoImportOrder = g.AutoOptimise = g.AutoCloseAfterRun = true;
  ASSERT_TRUE(RunFormShow());
  EXPECT_FALSE(RunUnattendedOptimise());
  EXPECT_EQ(log, (std::vector<std::string>{"new plan"}));
  EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "Anta");
}

TEST_F(StartTest, ParamAutoKeepsTheAutoImportFiles) {
  Install();
  WriteAutoImport("Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t4\t0.5\t0.3");
  test::WriteBytes(home.File("ParamAuto.dat"), test::CrLf({"4", "N", "", "MieOrd"}));
  StartFormCreate({"AUTOIMPORT"});
  gGlinou.AutoImportOrder = true;
  gGlinou.AutoReadParamAuto = true;
  ASSERT_TRUE(RunFormShow());
  EXPECT_EQ(Index("import StringGrid_ord MieOrd"), 1u);
  EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "Anta");
}

// "AUTOIMPORT" without the close after the run has a person in front. The
// start's new plan before the job's files asks about the grids that the
// state's import filled: Cancel, or a save that fails (no name given), keeps
// them, and the start then replaces and optimises nothing; No lets the job in.
TEST_F(StartTest, APersonWhoKeepsTheGridsAtTheStartKeepsThemAndNothingRuns) {
  struct Case {
    const char* name;
    int answer;
    bool kept;
  };
  for (const Case& c : {Case{"Annulla", ui::kCancel, true}, Case{"Si, but no name to save under", ui::kYes, true},
                        Case{"No", ui::kNo, false}}) {
    SCOPED_TRACE(c.name);
    Restart();
    Install();
    WriteAutoImport("Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t4\t0.5\t0.3");
    auto& h = gStartHooks;
    h.NewPlan = [] { return NewCutPlan(); };
    h.ImportGrid = [](GridData& grid, std::string&) {
      grid.SetRowTexts(1, {"1", "Fianco", "MDF", "2", "720", "560", "", "", ""});
      gCurrentFiles.OrderModified = true;
      return true;
    };
    StartFormCreate({"AUTOIMPORT"});
    gMainGrids.StringGrid_ord.SetSize(gColumns.OrdColCount, 3);
    gMainGrids.StringGrid_pan.SetSize(gColumns.PanColCount, 3);
    auto& g = gGlinou;
    g.AutoImportOrder = g.AutoOptimise = true;
    ui::Scripted().QueueAnswer(c.answer);
    ASSERT_TRUE(RunFormShow());
    EXPECT_FALSE(RunUnattendedOptimise());
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u);
    EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), c.kept ? "Fianco" : "Anta");
    EXPECT_EQ(Called("optimise"), !c.kept);
  }
}

// An order row of the job's file whose quantity cannot be read stays in the
// grid as the file gave it, and is named. Nobody in front: the run leaves it
// out (starred) and the job ends with the status of pieces not produced, the
// row in the log. A person in front gets it unstarred, to mend or to be asked
// about at the run.
TEST_F(StartTest, AnOrderRowOfTheJobThatCannotBeReadIsKeptAndNotCountedAsMade) {
  for (const bool person : {false, true}) {
    SCOPED_TRACE(person ? "a person in front" : "nobody in front");
    Restart();
    Install();
    WriteAutoImport("Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t4\t0.5\t0.3\r\nQuadro\tMDF\tdue\t0.5\t0.4");
    std::string runRow;
    gStartHooks.RunOptimise = [this, &runRow](bool, std::int64_t) {
      log.push_back("optimise");
      runRow = gMainGrids.StringGrid_ord.Cell(0, 2);
      gOtzDriver.OtzEngineRan = true;  // every piece that reached the run placed
    };
    StartFormCreate({"AUTOIMPORT"});
    gMainGrids.StringGrid_ord.SetSize(gColumns.OrdColCount, 3);
    gMainGrids.StringGrid_pan.SetSize(gColumns.PanColCount, 3);
    auto& g = gGlinou;
    g.AutoImportOrder = g.AutoOptimise = true;
    g.AutoCloseAfterRun = !person;
    ASSERT_TRUE(RunFormShow());
    const GridData& order = gMainGrids.StringGrid_ord;
    EXPECT_EQ(order.Cell(1, 2), "Quadro");
    EXPECT_EQ(order.Cell(3, 2), "due");
    EXPECT_EQ(RunUnattendedOptimise(), !person);
    EXPECT_TRUE(Called("optimise"));
    const std::string named = "Dati numerici errati in: " + home.File("order.txt") + "; riga 2: \"due\"";
    const std::string logged = fs::FileExists(GetErrorLogPath()) ? test::ReadBytes(GetErrorLogPath()) : "";
    if (person) {
      EXPECT_EQ(runRow, "2");
      EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage), std::vector<std::string>{"ERRORE: " + named});
      EXPECT_EQ(gStart.ExitStatus, kExitNormal);
      continue;
    }
    EXPECT_EQ(runRow, "*2");
    EXPECT_TRUE(ui::Scripted().shown.empty());
    EXPECT_EQ(gStart.ExitStatus, kExitPiecesNotProduced);
    for (const std::string& line : {named, std::string("righe della commessa non lette: 1"), std::string("Riga 2: Quadro, MDF, due, 500 x 400")})
      EXPECT_NE(logged.find(line), std::string::npos) << line << "\n" << logged;
  }
}

// The rows of the job's order file that were not read are named in the log
// however the job ends, each by its line in the file (blank lines skipped);
// a row without a quantity is one of them. Every file of the run not
// written gives the status of a file not written, unless the order was not
// all made.
TEST_F(StartTest, AJobNamesItsRowsNotReadAndItsFilesNotWrittenHoweverItEnds) {
  struct Case {
    const char* name;
    const char* order;
    bool engineRan;
    bool fileWritten;
    int status;
    std::vector<std::string> logged;
  };
  const std::vector<Case> cases = {
      {"a blank line in the middle", "Anta\tMDF\t4\t0.5\t0.3\r\n\r\nFianco\tMDF\t2\t0.5\t0.4", true, true,
       kExitNormal, {}},
      {"a row not read after a blank line", "Anta\tMDF\t4\t0.5\t0.3\r\n\r\nQuadro\tMDF\tdue\t0.5\t0.4", true, true,
       kExitPiecesNotProduced,
       {"riga 3: \"due\"", "righe della commessa non lette: 1", "Riga 3: Quadro, MDF, due, 500 x 400"}},
      {"a row without a quantity", "Anta\tMDF\t4\t0.5\t0.3\r\nQuadro\tMDF\t\t0.5\t0.4", true, true,
       kExitPiecesNotProduced,
       {"riga 2: \"\"", "righe della commessa non lette: 1", "Riga 2: Quadro, MDF, ?, 500 x 400"}},
      {"every row not read", "Quadro\tMDF\tdue\t0.5\t0.4\r\nFianco\tMDF\t2.5\t0.5\t0.4", false, true,
       kExitJobNotOptimised,
       {"nulla \xE8 stato ottimizzato", "righe della commessa non lette: 2", "Riga 1: Quadro, MDF, due, 500 x 400",
        "Riga 2: Fianco, MDF, 2.5, 500 x 400"}},
      {"a file of the run not written", "Anta\tMDF\t4\t0.5\t0.3", true, false, kExitOutputNotWritten, {}},
      {"a file not written and a row not read", "Anta\tMDF\t4\t0.5\t0.3\r\nQuadro\tMDF\tdue\t0.5\t0.4", true,
       false, kExitPiecesNotProduced, {"Riga 2: Quadro, MDF, due, 500 x 400"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Install();
    fs::DeleteFile(home.File(kErrorLogName));
    WriteAutoImport("Lastra\tMDF\t5\t2.8\t2.07", c.order);
    gStartHooks.RunOptimise = [this, &c](bool, std::int64_t) {
      log.push_back("optimise");
      gOtzDriver.OtzEngineRan = c.engineRan;  // every piece that reached the run placed
      gOtzDriver.OutputNotWritten = !c.fileWritten;
    };
    StartFormCreate({"AUTOIMPORT"});
    gMainGrids.StringGrid_ord.SetSize(gColumns.OrdColCount, 3);
    gMainGrids.StringGrid_pan.SetSize(gColumns.PanColCount, 3);
    auto& g = gGlinou;
    g.AutoImportOrder = g.AutoOptimise = g.AutoCloseAfterRun = true;
    ASSERT_TRUE(RunFormShow());
    EXPECT_TRUE(RunUnattendedOptimise());
    EXPECT_TRUE(Called("optimise"));
    EXPECT_EQ(gStart.ExitStatus, c.status);
    const std::string logged = fs::FileExists(GetErrorLogPath()) ? test::ReadBytes(GetErrorLogPath()) : "";
    for (const std::string& line : c.logged) EXPECT_NE(logged.find(line), std::string::npos) << line << "\n" << logged;
    if (c.logged.empty()) {
      EXPECT_EQ(logged.find("righe della commessa"), std::string::npos) << logged;
    }
  }
}

// Started by hand with the boxes of the unattended optimise-and-close, a
// person is in front: the run's questions and errors are shown, and the
// program closes by itself only when the job was done (every piece placed)
// and, at the close, saved as "Ultimo". Otherwise the window stays, and the
// exit status says nothing went wrong.
TEST_F(StartTest, StartedByHandTheAutomaticCloseOnlyFollowsAJobDoneAndSaved) {
  struct Case {
    const char* name;
    bool engineRan;
    bool piecesLeft;
    bool ultimoSaved;
    bool closes;
    bool fileWritten = true;
  };
  for (const Case& c : {Case{"stopped by a check", false, false, true, false},
                        Case{"pieces left out", true, true, true, false},
                        Case{"a file of the run not written", true, false, true, false, false},
                        Case{"done, Ultimo not saved", true, false, false, true},
                        Case{"done and saved", true, false, true, true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    Install();
    bool messagesToLog = true;
    gStartHooks.ImportGrid = [](GridData& grid, std::string&) {
      grid.SetRowTexts(1, {"1", "Fianco", "MDF", "2", "720", "560", "", "", ""});
      return true;
    };
    gStartHooks.RunOptimise = [this, &c, &messagesToLog](bool, std::int64_t) {
      log.push_back("optimise");
      messagesToLog = gMessages.ToErrorLog;
      gOtzDriver.OtzEngineRan = c.engineRan;
      gOtzDriver.OutputNotWritten = !c.fileWritten;
      if (c.piecesLeft) gOtzDriver.UnreadableOrderRows = {{"1", "Fianco", "MDF", "due", "720", "560", "", "", ""}};
    };
    gStartHooks.SavePlan = [this, &c](const std::string& name) {
      log.push_back("save " + name);
      return c.ultimoSaved;
    };
    StartFormCreate({});
    gMainGrids.StringGrid_ord.SetSize(gColumns.OrdColCount, 3);
    gMainGrids.StringGrid_pan.SetSize(gColumns.PanColCount, 3);
    gMainGrids.StringGrid_pan.SetRowTexts(1, {"1", "Lastra", "MDF", "5", "2800", "2070", "", ""});
    auto& g = gGlinou;
    g.AutoImportOrder = g.AutoOptimise = g.AutoCloseAfterRun = true;
    gGlobal.SaveOnExit = true;
    ASSERT_TRUE(RunFormShow());
    EXPECT_EQ(RunUnattendedOptimise(), c.closes);
    EXPECT_TRUE(Called("optimise"));
    EXPECT_FALSE(messagesToLog) << "the run spoke to the log, not to the person";
    EXPECT_EQ(Called("close"), c.closes);
    if (c.closes) {
      EXPECT_TRUE(RequestFormClose());
      EXPECT_TRUE(ConfirmFormClose());
      EXPECT_EQ(RunFormClose(), c.ultimoSaved) << "the program stays when Ultimo was not saved";
      EXPECT_TRUE(Called("save Ultimo.pdt"));
    }
    EXPECT_EQ(gStart.ExitStatus, kExitNormal);
    EXPECT_FALSE(gMessages.ToErrorLog);
  }
}

// Settings damaged in a start with "AUTOIMPORT": the error goes to the log
// at once. Nobody in front: the job is not run, and nothing is written at the
// close. A person in front (no close after the run, as the intact state of
// the last use says) gets the error shown once it is known, and goes on.
TEST_F(StartTest, DamagedSettingsOfAnAutoImportStart) {
  for (const bool person : {false, true}) {
    SCOPED_TRACE(person ? "a person in front" : "nobody in front");
    Restart();
    Install();
    WriteAutoImport("Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t4\t0.5\t0.3");
    auto& g = gGlinou;
    g.AutoImportOrder = g.AutoOptimise = true;
    g.AutoCloseAfterRun = !person;
    SetupWorkFolders();
    ASSERT_TRUE(WriteSessionState());
    test::WriteBytes(home.File("Tg_Sys.dat"), "1\r\nx\r\n");
    const std::string state = test::ReadBytes(home.File(kSessionStateName));
    g = TgGlinouState{};
    fs::DeleteFile(home.File(kErrorLogName));

    StartFormCreate({"AUTOIMPORT"});
    const std::string error = "File incompleto o danneggiato: " + home.File("Tg_Sys.dat");
    EXPECT_TRUE(ui::Scripted().shown.empty()) << "shown before anyone knew who is there";
    EXPECT_EQ(RunFormShow(), person);
    EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
              person ? std::vector<std::string>{"ERRORE: " + error} : std::vector<std::string>{});
    const std::string logged = test::ReadBytes(GetErrorLogPath());
    EXPECT_NE(logged.find(error), std::string::npos) << logged;
    EXPECT_EQ(logged.find(error), logged.rfind(error)) << "logged twice: " << logged;
    if (person) {
      EXPECT_TRUE(Called("new plan"));
      continue;
    }
    EXPECT_EQ(gStart.ExitStatus, kExitSettingsUnreadable);
    EXPECT_EQ(log, (std::vector<std::string>{"close"}));
    RunFormClose();
    EXPECT_EQ(test::ReadBytes(home.File(kSessionStateName)), state);
    EXPECT_EQ(test::ReadBytes(home.File("Tg_Sys.dat")), "1\r\nx\r\n");
  }
}

TEST_F(StartTest, FailedLoginClosesWithoutWritingAnything) {
  Install();
  StartFormCreate({});
  SetCurrentCutPlanFile("Ultimo.pdt");
  test::WriteBytes(ResolveArchiveFilePath("Ultimo.pdt"), "plan");
  gAccess.AccessStartPolicy = true;
  gGlobal.SaveOnExit = true;
  gStartHooks.Login = [this] {
    log.push_back("login");
    return false;
  };
  EXPECT_FALSE(RunFormShow());
  RunFormClose();
  EXPECT_EQ(log, (std::vector<std::string>{"login", "close"}));
  EXPECT_FALSE(fs::FileExists(home.File(kSessionStateName)));
  EXPECT_EQ(test::ReadBytes(ResolveArchiveFilePath("Ultimo.pdt")), "plan");
}

TEST_F(StartTest, AccessControlWithoutALoginServiceRefusesTheStart) {
  Install();
  StartFormCreate({});
  gAccess.AccessStartPolicy = true;
  EXPECT_FALSE(RunFormShow());
  EXPECT_TRUE(gStart.LoginFailed);
}

TEST_F(StartTest, DeclinedFolderCheckClosesWithoutReplacingUltimo) {
  Install();
  fs::RemoveDirectory(home.File("Archivi/Pdf"));
  StartFormCreate({});
  gGlobal.SaveOnExit = true;
  ui::Scripted().QueueAnswer(ui::kNo);
  EXPECT_FALSE(RunFormShow());
  RunFormClose();
  EXPECT_FALSE(Called("save"));
  EXPECT_FALSE(Called("log Fine:  ")) << "nobody logged in";
}

// The import at start-up ticked with nothing to import (no file named, as the
// set-up for another program's jobs leaves it): a start by hand keeps the last
// job on screen, as a start without the import does, and the close keeps it
// as "Ultimo". An import that brings rows replaces it.
TEST_F(StartTest, AStartByHandWhoseImportBringsNothingKeepsTheLastJob) {
  Install();
  const auto realPlans = [] { UseRealPlans(); };
  const auto ultimoOrder = [this] { return test::ReadBytes(home.File("Archivi/Ultimo.pdo")); };
  realPlans();
  StartByHand(false);
  gMainGrids.StringGrid_pan.SetRowTexts(1, {"1", "Lastra", "MDF", "5", "2800", "2070", "", ""});
  gMainGrids.StringGrid_ord.SetRowTexts(1, {"1", "Fianco", "MDF", "2", "720", "560", "", "", ""});
  RunFormClose();
  ASSERT_NE(ultimoOrder().find("Fianco"), std::string::npos);

  struct Case {
    const char* name;
    bool importAtStart, brings;
    const char* shown;  // the order's first piece after the start
  };
  for (const Case& c : {Case{"without the import", false, false, "Fianco"},
                        Case{"import of nothing", true, false, "Fianco"},
                        Case{"import of rows", true, true, "Anta"}}) {
    SCOPED_TRACE(c.name);
    Restart();
    realPlans();
    gStartHooks.ImportGrid = [&c](GridData& grid, std::string&) {
      if (!c.brings) return false;
      grid.SetRowTexts(1, {"1", "Anta", "MDF", "4", "500", "300", "", "", ""});
      return true;
    };
    StartByHand(c.importAtStart);
    EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), c.shown);
    if (!c.brings) EXPECT_EQ(gMainGrids.StringGrid_pan.Cell(1, 1), "Lastra");
    EXPECT_EQ(GetCurrentCutPlanFile(), c.brings ? "" : "Ultimo.pdt");
    EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kQuestion).empty());
    RunFormClose();
    EXPECT_NE(ultimoOrder().find(c.shown), std::string::npos) << ultimoOrder();
  }
}

// The automatic test started from the about box of the start replaces the
// job reopened from "Ultimo" with random plans. Those are no job: whether the
// close keeps the job or not, the next start reopens the last one. A job the
// person then makes over the test's plan is kept as any other.
TEST_F(StartTest, ATestStartedFromTheStartLeavesTheLastJobForTheNextStart) {
  Install();
  const auto ultimoOrder = [this] { return test::ReadBytes(home.File("Archivi/Ultimo.pdo")); };
  UseRealPlans();
  StartByHand(false);
  gMainGrids.StringGrid_pan.SetRowTexts(1, {"1", "Lastra", "MDF", "5", "2800", "2070", "", ""});
  gMainGrids.StringGrid_ord.SetRowTexts(1, {"1", "Fianco", "MDF", "2", "720", "560", "", "", ""});
  RunFormClose();
  ASSERT_NE(ultimoOrder().find("Fianco"), std::string::npos);
  std::vector<std::pair<std::string, std::string>> lastJob;
  for (const char* ext : {"pdt", "pdp", "pdo"}) {
    const std::string file = home.File(std::string("Archivi/Ultimo.") + ext);
    lastJob.emplace_back(file, test::ReadBytes(file));
  }

  struct Case {
    const char* name;
    bool saveOnExit;
    const char* typed;  // a piece typed over the test's plan before the close
    const char* shown;  // the order's first piece at the next start
  };
  for (const Case& c : {Case{"kept at the close", true, nullptr, "Fianco"},
                        Case{"not kept at the close", false, nullptr, "Fianco"},
                        Case{"a job typed after the test", true, "Anta", "Anta"}}) {
    SCOPED_TRACE(c.name);
    for (const auto& [file, text] : lastJob) test::WriteBytes(file, text);
    Restart();
    UseRealPlans();
    // "Test Automatico" pressed in the about box; one round, then Stop.
    gStartHooks.ShowAbout = [] { return true; };
    gStartHooks.RunOptimise = [this](bool, std::int64_t) {
      log.push_back("test round");
      gOtzDriver.OtzEngineRan = true;
      gOtzVal.StopRequested = true;
    };
    StartByHand(false);
    ASSERT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "Fianco");
    gGlinou.ShowAboutAtStart = true;
    RunStartAbout();
    ASSERT_TRUE(Called("test round"));
    ASSERT_NE(gMainGrids.StringGrid_ord.Cell(1, 1), "Fianco") << "the test replaced the job";
    if (c.typed) {
      gMainGrids.StringGrid_ord.SetRowTexts(1, {"1", c.typed, "MDF", "4", "500", "300", "", "", ""});
      gCurrentFiles.OrderModified = true;
    }
    gGlobal.SaveOnExit = c.saveOnExit;
    RunFormClose();
    if (!c.typed)
      for (const auto& [file, text] : lastJob) EXPECT_EQ(test::ReadBytes(file), text) << "the test's plan kept as Ultimo";

    Restart();
    UseRealPlans();
    StartByHand(false);
    EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), c.shown);
    EXPECT_EQ(GetCurrentCutPlanFile(), "Ultimo.pdt");
    RunFormClose();
  }
}

// The last plan, which another copy of the program is saving at the start,
// is named once: the start that takes the last job back after an import of
// nothing does not open it a second time.
TEST_F(StartTest, ALastPlanAnotherCopyIsSavingIsNamedOnceAtTheStart) {
  Install();
  UseRealPlans();
  StartByHand(false);
  gMainGrids.StringGrid_ord.SetRowTexts(1, {"1", "Fianco", "MDF", "2", "720", "560", "", "", ""});
  RunFormClose();
  const std::string plan = home.File("Archivi/Ultimo.pdt");
  ASSERT_TRUE(fs::FileExists(plan));

  // A save of it going on in another process: its journal, with its writer.
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    ::pause();
    ::_exit(0);
  }
  const std::optional<std::int64_t> started = ProcessStartTicks(other);
  ASSERT_TRUE(started);
  InstanceHolder writer = ThisInstance("");
  writer.Pid = other;
  writer.ProcessStart = *started;
  const std::string maker = "." + writer.Host + "." + std::to_string(other) + ".";
  test::WriteBytes(plan + maker + "0123456789ab.grp~",
                   test::CrLf({"avanti", "1", "Ultimo.pdt", "Ultimo.pdt" + maker + "0123456789ac.tmp~", "",
                               "- 1:2:3:4:0000000000000005", FormatInstanceLine(writer)}));

  // The person reads each message for a while.
  FakeClock clock;
  SetClock(&clock);
  struct Reader : ui::ScriptedBackend {
    FakeClock* clock = nullptr;
    void MessageBox(const std::string& text) override {
      ui::ScriptedBackend::MessageBox(text);
      clock->Advance(10000);
    }
  } reader;
  reader.clock = &clock;
  for (const bool importAtStart : {false, true}) {
    SCOPED_TRACE(importAtStart ? "an import of nothing" : "without the import");
    Restart();
    UseRealPlans();
    reader.Clear();
    ui::SetBackend(&reader);
    gStartHooks.ImportGrid = [](GridData&, std::string&) { return false; };
    StartByHand(importAtStart);
    ui::SetBackend(nullptr);
    std::size_t told = 0;
    for (const std::string& text : reader.Texts(ui::Shown::kMessage))
      told += text.find("in salvataggio da un'altra copia") != std::string::npos;
    EXPECT_EQ(told, 1u);
    EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "");
  }
  SetClock(nullptr);
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
}

// "ParamAuto.dat" switches the mode of a start by hand whose import at
// start-up brings nothing: the grids that nobody filled replace the last job
// of neither mode, and the state of the last use names the lists of the mode
// the next start is in, which reopens its own last job.
TEST_F(StartTest, AStartSwitchedByParamAutoLosesTheLastJobOfNeitherMode) {
  Install();
  const std::vector<std::string> barRow = {"1", "Traverso", "ABETE", "3", "1200", "", "", "", ""};
  const std::vector<std::string> panelRow = {"1", "Fianco", "MDF", "2", "720", "560", "", "", ""};
  // A session by hand in the stored mode; the import at start-up, when ticked,
  // reads "ParamAuto.dat" and brings nothing.
  const auto session = [this](bool importAtStart) {
    Restart();
    UseRealPlans();
    gStartHooks.ImportGrid = [](GridData&, std::string&) { return false; };
    StartFormCreate({});
    gMainGrids.StringGrid_ord.SetSize(gColumns.OrdColCount, 5);
    gMainGrids.StringGrid_pan.SetSize(gColumns.PanColCount, 5);
    gGlinou.AutoImportOrder = gGlinou.AutoReadParamAuto = importAtStart;
    gGlobal.SaveOnExit = true;
    ASSERT_TRUE(RunFormShow());
  };
  const auto storeMode = [this](bool bars) {
    Restart();
    StartFormCreate({});
    gGlobal.LinearMode = bars;
    gGlobal.PanelMode = !bars;
    gGlobal.ModeChoice = bars ? 0 : 1;
    ASSERT_TRUE(WriteDirLavoro());
  };
  const auto ultimoOrder = [this](bool bars) { return test::ReadBytes(home.File(bars ? "Archivi/Ultimo.Ldo" : "Archivi/Ultimo.pdo")); };

  // The last job of each mode, kept as "Ultimo" by the close.
  for (const bool bars : {true, false}) {
    storeMode(bars);
    session(false);
    gMainGrids.StringGrid_ord.SetRowTexts(1, bars ? barRow : panelRow);
    ASSERT_TRUE(RunFormClose());
    ASSERT_NE(ultimoOrder(bars).find(bars ? "Traverso" : "Fianco"), std::string::npos);
  }

  for (const bool storedBars : {false, true}) {
    SCOPED_TRACE(storedBars ? "stored bars, switched to panels" : "stored panels, switched to bars");
    storeMode(storedBars);
    test::WriteBytes(home.File("ParamAuto.dat"), test::CrLf({"4", storedBars ? "N" : "S"}));
    session(true);
    ASSERT_EQ(gGlobal.LinearMode, !storedBars) << "the parameters switched the mode";
    // Taken whole, with the last job of the mode switched to on screen.
    EXPECT_EQ(gColumns.OrdColCount, storedBars ? 9 : 7);
    EXPECT_EQ(GetCurrentCutPlanFile(), storedBars ? "Ultimo.pdt" : "Ultimo.Ldt");
    EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), storedBars ? "Fianco" : "Traverso");
    const std::string storedLists = gGlinou.StockFileName + "|" + gGlinou.OrderFileName;
    ASSERT_TRUE(RunFormClose());
    EXPECT_NE(ultimoOrder(true).find("Traverso"), std::string::npos) << ultimoOrder(true);
    EXPECT_NE(ultimoOrder(false).find("Fianco"), std::string::npos) << ultimoOrder(false);

    // The next start by hand without the switch takes its own last job back.
    fs::DeleteFile(home.File("ParamAuto.dat"));
    session(false);
    EXPECT_EQ(gGlobal.LinearMode, storedBars);
    EXPECT_EQ(GetCurrentCutPlanFile(), storedBars ? "Ultimo.Ldt" : "Ultimo.pdt");
    EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), storedBars ? "Traverso" : "Fianco");
    EXPECT_EQ(gGlinou.StockFileName + "|" + gGlinou.OrderFileName, storedLists);
    EXPECT_TRUE(ui::Scripted().Texts(ui::Shown::kMessage).empty());
    ASSERT_TRUE(RunFormClose());
    EXPECT_NE(ultimoOrder(storedBars).find(storedBars ? "Traverso" : "Fianco"), std::string::npos);
  }
}

// Only another program's job ("AUTOIMPORT") has nobody at all in front of
// the screen: started by hand with the same boxes ticked, the program still
// asks for the login and about a missing folder, and a No is no failure.
TEST_F(StartTest, StartedByHandTheUnattendedSettingsStillAsk) {
  Install();
  fs::RemoveDirectory(home.File("Archivi/Pdf"));
  StartFormCreate({});
  auto& g = gGlinou;
  g.AutoImportOrder = g.AutoOptimise = g.AutoCloseAfterRun = true;
  gStartHooks.Login = [this] {
    log.push_back("login");
    return true;
  };
  ui::Scripted().QueueAnswer(ui::kNo);
  EXPECT_FALSE(RunFormShow());
  EXPECT_EQ(log, (std::vector<std::string>{"login", "close"}));
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kQuestion).size(), 1u);
  EXPECT_EQ(gStart.ExitStatus, kExitNormal);
}

TEST_F(StartTest, CloseKeepsTheLastPlanStateAndLogAndRemovesTemporaryFiles) {
  Install();
  StartFormCreate({});
  ASSERT_TRUE(RunFormShow());
  gGlobal.SaveOnExit = true;
  gCurrentFiles.OrderModified = true;  // a job to keep
  gAccess.CurrentUserName = "Mario";
  gAccess.LoggedIn = true;
  const std::string tag = gOtzDriver.SessionTag;
  ASSERT_EQ(tag.rfind("Slz_", 0), 0u);
  // The files the run writes are the ones the close removes.
  EXPECT_EQ(GetRunTempSolutionPath(), home.File(tag + "_Tmp.pdt"));
  for (const char* suffix : {"_Tmp.pdt", "_1.pdt", "_6.pdt"}) test::WriteBytes(home.File(tag + suffix), "x");
  test::WriteBytes(home.File("Slz_1_Tmp.pdt"), "another copy of the program");
  // A run of a copy that was killed left its files, one being written.
  const pid_t killed = ::fork();
  ASSERT_GE(killed, 0);
  if (killed == 0) {
    gOtzDriver.SessionTag.clear();
    const std::string left = GetSessionTag() + "_1.pdt";
    const std::string maker = GetSessionTag().substr(GetSessionTag().find('.') + 1);
    test::WriteBytes(home.File(left), "left");
    test::WriteBytes(home.File(left + "." + maker + ".0123456789ab.tmp~"), "left");
    ::_exit(0);
  }
  ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);
  const auto killedRunsFiles = [&] {
    std::vector<std::string> names;
    for (const std::string& name : fs::ListFiles(home.Path()))
      if (name.rfind("Slz_", 0) == 0 && name.find("." + std::to_string(killed) + "_") != std::string::npos)
        names.push_back(name);
    return names;
  };
  ASSERT_EQ(killedRunsFiles().size(), 2u);
  log.clear();

  RunFormClose();
  EXPECT_EQ(log, (std::vector<std::string>{"save Ultimo.pdt", "log Fine:  Mario"}));
  EXPECT_TRUE(fs::FileExists(home.File(kSessionStateName)));
  for (const char* suffix : {"_Tmp.pdt", "_1.pdt", "_6.pdt"}) EXPECT_FALSE(fs::FileExists(home.File(tag + suffix)));
  EXPECT_TRUE(fs::FileExists(home.File("Slz_1_Tmp.pdt")));
  EXPECT_TRUE(killedRunsFiles().empty());

  // The state written is read back by the next start.
  Restart();
  StartFormCreate({});
  // The saved plan made its stock list the current one.
  EXPECT_EQ(gGlinou.StockFileName, "Ultimo.pnl");
  EXPECT_EQ(GetCurrentCutPlanFile(), "Ultimo.pdt");
}

// With "Salvare i dati all'uscita" the close keeps as "Ultimo" the job the
// program holds: rows in a grid, a solution, or a change someone made (the
// rows deleted by hand, say). Grids that nobody filled are no job, and
// "Ultimo" stays the last one.
TEST_F(StartTest, TheCloseKeepsAsUltimoOnlyAJobTheProgramHolds) {
  struct Case {
    const char* name;
    bool stockRow, orderRow, solution, changed, saved;
  };
  for (const Case& c : {Case{"nothing", false, false, false, false, false},
                        Case{"a stock row", true, false, false, false, true},
                        Case{"an order row", false, true, false, false, true},
                        Case{"a solution", false, false, true, false, true},
                        Case{"rows deleted by hand", false, false, false, true, true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    Install();
    StartFormCreate({});
    gMainGrids.StringGrid_pan.SetSize(gColumns.PanColCount, 3);
    gMainGrids.StringGrid_ord.SetSize(gColumns.OrdColCount, 3);
    gGlobal.SaveOnExit = true;
    ASSERT_TRUE(RunFormShow());
    if (c.stockRow) gMainGrids.StringGrid_pan.SetRowTexts(1, {"1", "Lastra", "MDF", "5", "2800", "2070", "", ""});
    if (c.orderRow) gMainGrids.StringGrid_ord.SetRowTexts(1, {"1", "", "", "", "", "", "", "nota", ""});
    if (c.solution) gOtzVal.PlanCount = 1;
    gCurrentFiles.OrderModified = c.changed;
    EXPECT_TRUE(RunFormClose());
    EXPECT_EQ(Called("save Ultimo.pdt"), c.saved);
    EXPECT_TRUE(fs::FileExists(home.File(kSessionStateName)));
  }
}

TEST_F(StartTest, CloseDuringARunWaitsForItsEnd) {
  bool running = true;
  gStartHooks.RunInProgress = [&running] { return running; };
  gStartHooks.StopForClose = [this] { log.push_back("stop"); };
  EXPECT_FALSE(RequestFormClose());
  EXPECT_TRUE(gOtzVal.StopRequested);
  EXPECT_TRUE(gStart.MainFormClosing);
  EXPECT_EQ(log, (std::vector<std::string>{"stop"}));
  running = false;
  EXPECT_TRUE(RequestFormClose());
}

// Who is asked about unsaved work when the window closes: the person at the
// screen, not an unattended close, a refused start or a close that keeps the
// job as "Ultimo". A "no" from the question keeps the program going.
TEST_F(StartTest, TheCloseAsksAboutUnsavedWorkOnlyAPersonWhoseJobIsNotKept) {
  struct Case {
    const char* name;
    bool saveOnExit, unattended, refusedStart, answer;
    bool asked, closes;
  };
  for (const Case& c : {Case{"person, saved or given up", false, false, false, true, true, true},
                        Case{"person, cancelled", false, false, false, false, true, false},
                        Case{"kept as Ultimo", true, false, false, false, false, true},
                        Case{"unattended close", false, true, false, false, false, true},
                        Case{"refused start", false, false, true, false, false, true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    Install();
    if (c.unattended) WriteAutoImport("Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t4\t0.5\t0.3");
    if (c.refusedStart) fs::RemoveDirectory(home.File("Archivi/Pdf"));
    gStartHooks.AskSavePlan = [this, &c] {
      log.push_back("ask");
      return c.answer;
    };
    StartFormCreate(c.unattended ? std::vector<std::string>{"AUTOIMPORT"} : std::vector<std::string>{});
    auto& g = gGlinou;
    g.AutoImportOrder = g.AutoOptimise = g.AutoCloseAfterRun = c.unattended;
    gGlobal.SaveOnExit = c.saveOnExit;
    if (c.refusedStart) ui::Scripted().QueueAnswer(ui::kNo);  // the missing folder is not accepted
    if (RunFormShow()) RunUnattendedOptimise();
    gCurrentFiles.OrderModified = true;
    EXPECT_TRUE(RequestFormClose());
    EXPECT_EQ(ConfirmFormClose(), c.closes);
    EXPECT_EQ(Called("ask"), c.asked);
    EXPECT_EQ(gStart.MainFormClosing, c.closes);
    EXPECT_EQ(gOtzVal.StopRequested, c.closes);
  }
}

TEST_F(StartTest, AboutBoxAtStartOnlyOnceWhenSetAndNotUnattended) {
  int shown = 0;
  gStartHooks.ShowAbout = [&shown] {
    ++shown;
    return false;
  };
  gGlinou.ShowAboutAtStart = true;
  RunStartAbout();
  RunStartAbout();
  EXPECT_EQ(shown, 1);

  ResetAllUnits();
  gStartHooks.ShowAbout = [&shown] {
    ++shown;
    return false;
  };
  gStart.UnattendedClose = true;
  RunStartAbout();
  EXPECT_EQ(shown, 1);
}

// At a start with windows of its own (the first start's language and mode,
// the news after an update) the about box comes among them, before the news:
// the person who closes the last of them and types goes into the grids, and
// nothing opens over them after the showing. An ordinary start shows it
// right after the showing.
TEST_F(StartTest, TheAboutBoxComesBeforeTheLastWindowOfTheStart) {
  struct Case {
    const char* name;
    bool first;
    bool news;
    std::vector<std::string> log;
  } cases[] = {
      {"first start", true, true, {"language window", "mode command", "about", "news", "shown"}},
      {"after an update", false, true, {"about", "news", "shown"}},
      {"ordinary start", false, false, {"shown", "about"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedHome fresh;
    Restart();
    if (!c.first) {
      for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export"})
        ASSERT_TRUE(fs::CreateDirectories(fresh.File(sub)));
      test::WriteBytes(fresh.File("Lingua.dat"), "1\r\n");
    }
    if (c.news) test::WriteBytes(fresh.File(kNewsDocumentName), "{\\rtf1 }");
    gStartHooks.ShowAbout = [this] {
      log.push_back("about");
      return false;
    };
    gStartHooks.ShowNews = [this] {
      std::string date, path;
      if (!NewsDue(date, path)) return;
      log.push_back("news");
      NewsShown(date);
    };
    StartFormCreate({});
    gGlinou.ShowAboutAtStart = true;
    ASSERT_TRUE(RunFormShow());
    EXPECT_FALSE(RunUnattendedOptimise());
    log.push_back("shown");
    RunStartAbout();
    EXPECT_EQ(log, c.log);
    RunFormClose();
  }
}

TEST_F(StartTest, SessionTagsOfDifferentTimesDiffer) {
  FakeClock clock;
  SetClock(&clock);
  clock.SetNow({2026, 1, 15, 12, 0, 0, 0});
  StartFormCreate({});
  const std::string noon = GetSessionTag();
  clock.SetNow({2026, 1, 15, 12, 0, 1, 0});
  StartFormCreate({});
  const std::string later = GetSessionTag();
  SetClock(nullptr);
  // Half a day x 9999999, rounded half to even, with this computer and process.
  EXPECT_EQ(noon, ProcessFileTag("Slz_5000000"));
  EXPECT_NE(noon, later);
}

// Another copy of the program at work on the folder (on another machine,
// which cannot be checked from here): the start names it and the person
// chooses. Quitting writes nothing and leaves the other copy's line alone;
// going on enters this copy too, until its close.
TEST_F(StartTest, AnotherCopyOnTheFolderIsNamedAndThePersonChoosesToGoOnOrQuit) {
  const InstanceHolder other{"officina-2", 4321, "boot", "14/12/2026 08:00:00"};
  for (const bool goOn : {false, true}) {
    SCOPED_TRACE(goOn);
    Restart();
    Install();
    StartFormCreate({});
    const std::string lock = GetSysFilePath(kInstanceLockName);
    test::WriteBytes(lock, FormatInstanceLine(other) + "\r\n");
    ui::Scripted().QueueAnswer(goOn ? ui::kYes : ui::kNo);

    EXPECT_EQ(RunFormShow(), goOn);
    const auto questions = ui::Scripted().Texts(ui::Shown::kQuestion);
    ASSERT_EQ(questions.size(), 1u);
    for (const char* part : {"gi\xE0 in uso da un'altra copia", "computer officina-2, processo 4321",
                             "avviato il 14/12/2026 08:00:00", "Vuoi continuare lo stesso"})
      EXPECT_NE(questions[0].find(part), std::string::npos) << part << " in " << questions[0];
    const auto lines = ReadTextLines(lock).value_or(std::vector<std::string>{});
    EXPECT_EQ(lines.size(), goOn ? 2u : 1u);
    EXPECT_EQ(lines.front(), FormatInstanceLine(other));

    RunFormClose();
    EXPECT_EQ(ReadTextLines(lock).value_or(std::vector<std::string>{}),
              std::vector<std::string>{FormatInstanceLine(other)});
    EXPECT_EQ(fs::FileExists(home.File(kSessionStateName)), goOn) << "a start that quit writes nothing";
    EXPECT_EQ(Called("close"), !goOn);
  }
}

// A copy that ended without its close (a crash, a power cut) left its line:
// it does not hold the folder, and nobody is asked.
TEST_F(StartTest, ACopyThatIsGoneDoesNotHoldTheFolder) {
  Install();
  StartFormCreate({});
  const std::string lock = GetSysFilePath(kInstanceLockName);
  InstanceHolder gone = ThisInstance("14/12/2026 07:00:00");
  gone.Pid += 1;
  test::WriteBytes(lock, FormatInstanceLine(gone) + "\r\n");
  gInstance.ProcessAlive = [](std::int64_t) { return false; };

  ASSERT_TRUE(RunFormShow());
  EXPECT_TRUE(ui::Scripted().shown.empty()) << ui::Scripted().shown.front().text;
  const auto lines = ReadTextLines(lock).value_or(std::vector<std::string>{});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(ParseInstanceLine(lines[0])->Pid, ThisInstance("").Pid);
  RunFormClose();
  EXPECT_FALSE(fs::FileExists(lock));
}

// Another program's job has nobody to ask: it does not run over a folder in
// use, says why in the error log and ends with its own exit status.
TEST_F(StartTest, AnUnattendedJobDoesNotRunOverAFolderInUse) {
  Install();
  WriteAutoImport("Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t4\t0.5\t0.3");
  StartFormCreate({"AUTOIMPORT"});
  auto& g = gGlinou;
  g.AutoImportOrder = g.AutoOptimise = g.AutoCloseAfterRun = true;
  const std::string lock = GetSysFilePath(kInstanceLockName);
  const InstanceHolder other{"officina-2", 4321, "boot", "14/12/2026 08:00:00"};
  test::WriteBytes(lock, FormatInstanceLine(other) + "\r\n");

  EXPECT_FALSE(RunFormShow());
  RunFormClose();
  EXPECT_EQ(log, (std::vector<std::string>{"close"}));
  EXPECT_EQ(gStart.ExitStatus, kExitFolderInUse);
  EXPECT_TRUE(ui::Scripted().shown.empty());
  const std::string errors = test::ReadBytes(GetErrorLogPath());
  EXPECT_NE(errors.find("Lavoro automatico non eseguito: la cartella del programma \xE8 in uso da un'altra copia del "
                        "programma: computer officina-2, processo 4321, avviato il 14/12/2026 08:00:00\r\n"),
            std::string::npos)
      << errors;
  EXPECT_EQ(ReadTextLines(lock).value_or(std::vector<std::string>{}),
            std::vector<std::string>{FormatInstanceLine(other)});
  // Its job is left as it was, and runs once the other copy has gone.
  ASSERT_EQ(test::ReadBytes(home.File("AutoImport.dat")), test::CrLf({"Talvem", "N", "stock.txt", "order.txt"}));
  fs::DeleteFile(lock);
  Restart();
  StartFormCreate({"AUTOIMPORT"});
  g.AutoImportOrder = g.AutoOptimise = g.AutoCloseAfterRun = true;
  ASSERT_TRUE(RunFormShow());
  EXPECT_TRUE(RunUnattendedOptimise());
  EXPECT_TRUE(Called("optimise"));
  EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), "Anta");
  EXPECT_FALSE(fs::FileExists(home.File("AutoImport.dat")));
}

// Another program's job in a folder without the state of the last use (never
// set up, a mistyped TALVEM_HOME, the file lost) cannot tell whether anybody
// is in front: it opens no window (the language, the mode, the about box),
// logs why and ends with the status of settings nobody chose. It claims and
// writes nothing: its AutoImport.dat stays for the next try.
TEST_F(StartTest, AnAutoImportStartWithoutTheStateOfTheLastUseEndsWithoutAWindow) {
  struct Case {
    const char* name;
    bool languageChosen;
    std::vector<std::string> logged;
  };
  const Case cases[] = {
      {"the state lost", true, {"Lavoro automatico non eseguito, file di impostazioni mancante: "}},
      {"a folder never set up",
       false,
       {"Lavoro automatico non eseguito, file di impostazioni mancante: ", "Nell'apertura del file: "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedHome fresh;
    Restart();
    if (c.languageChosen) test::WriteBytes(fresh.File("Lingua.dat"), "1\r\n");
    const std::string job = test::CrLf({"Talvem", "N", "stock.txt", "order.txt"});
    test::WriteBytes(fresh.File("AutoImport.dat"), job);
    RecordAboutAndNews();
    StartFormCreate({"AUTOIMPORT"});
    const std::string errors = EndsOnSettingsItCannotTake();
    EXPECT_NE(errors.find(c.logged[0] + fresh.File(kSessionStateName) + "\r\n"), std::string::npos) << errors;
    if (!c.languageChosen) {
      EXPECT_NE(errors.find(c.logged[1] + fresh.File("Lingua.dat") + "\r\n"), std::string::npos) << errors;
    }
    EXPECT_EQ(test::ReadBytes(fresh.File("AutoImport.dat")), job);
    for (const char* written : {kSessionStateName, kInstanceLockName, "Lingua.dat"})
      EXPECT_EQ(fs::FileExists(fresh.File(written)), c.languageChosen && std::string(written) == "Lingua.dat")
          << written;
  }
}

// Another program's job whose program folder cannot be made (the home folder
// of its user cannot be, say) ends with the status of a missing work folder;
// the error log cannot be written there either, and standard error says why.
TEST_F(StartTest, AnAutoImportStartWhoseFolderCannotBeMadeEndsWithTheStatusOfAMissingFolder) {
  test::WriteBytes(home.File("blocked"), "a file where a folder should be made");
  const std::string folder = home.File("blocked/talvem");
  ASSERT_EQ(::setenv("TALVEM_HOME", folder.c_str(), 1), 0);
  ::testing::internal::CaptureStderr();
  StartFormCreate({"AUTOIMPORT"});
  const bool shown = RunFormShow();
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(::setenv("TALVEM_HOME", home.Path().c_str(), 1), 0);
  EXPECT_FALSE(shown);
  EXPECT_EQ(log, std::vector<std::string>{"close"});
  EXPECT_TRUE(ui::Scripted().shown.empty()) << ui::Scripted().shown.front().text;
  EXPECT_EQ(gStart.ExitStatus, kExitWorkFolderMissing);
  EXPECT_NE(said.find("Cartella di lavoro non trovata [" + folder + "/]\n"), std::string::npos) << said;
}

// Another program's job opens no window: the questions of a first start
// (the language, the mode), due when the start's one reading of the language
// found none, have nobody to answer them. The job ends with the status of
// settings nobody chose and the reason in the log, and stays for the next
// start.
TEST_F(StartTest, AJobNobodyWatchesEndsOnTheQuestionsOfAFirstStartWithoutAWindow) {
  struct Case {
    const char* name;
    const char* language;  // Lingua.dat, nullptr: none
    bool firstStart;       // a first start's questions due all the same
  };
  const Case cases[] = {
      {"no language file", nullptr, false},
      {"no language in the file", "0\r\n", false},
      {"the questions of a first start due", "1\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Install();
    WriteAutoImport("Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t4\t0.5\t0.3");
    const std::string job = test::ReadBytes(home.File("AutoImport.dat"));
    if (c.language)
      test::WriteBytes(home.File("Lingua.dat"), c.language);
    else
      fs::DeleteFile(home.File("Lingua.dat"));
    RecordAboutAndNews();
    StartFormCreate({"AUTOIMPORT"});
    if (c.firstStart) gStart.FirstStart = true;
    auto& g = gGlinou;
    g.AutoImportOrder = g.AutoOptimise = g.AutoCloseAfterRun = true;
    const std::string errors = EndsOnSettingsItCannotTake();
    EXPECT_NE(errors.find("Nell'apertura del file: " + home.File("Lingua.dat") + "\r\n"), std::string::npos) << errors;
    EXPECT_EQ(test::ReadBytes(home.File("AutoImport.dat")), job);
  }
}

// A job whose run would take the parameter set of its order's material
// ("Leggere i parametri del materiale ad ogni ottimizzazione") that does not
// read whole, or holds a value outside the limits of the parameters window,
// is not run on it: it ends with the status of settings nobody chose, the
// set and its line in the log, and writes nothing ("Ultimo", the state of
// the last use). Found before the job is taken, its AutoImport.dat stays for
// the next try.
TEST_F(StartTest, AJobNobodyWatchesDoesNotRunOnAMaterialsSetItCannotTake) {
  struct Case {
    const char* name;
    bool bars;
    bool damaged;          // the set holds a blade of 400
    bool refusedAtTheRun;  // the run itself refused it (the set changed meanwhile)
  };
  const Case cases[] = {
      {"panels, a blade of 400", false, true, false},
      {"bars, a blade of 400", true, true, false},
      {"refused by the run itself", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Install();
    fs::DeleteFile(home.File(kErrorLogName));
    WriteAutoImport(c.bars ? "Barra\tALU\t5\t6" : "Lastra\tMDF\t5\t2.8\t2.07",
                    c.bars ? "Asta\tALU\t5\t2.5" : "Anta\tMDF\t4\t0.5\t0.3");
    if (c.bars) test::WriteBytes(home.File("AutoImport.dat"), test::CrLf({"Talvem", "S", "stock.txt", "order.txt"}));
    std::vector<std::string> lines = WriteSystemParamsLines();
    if (c.damaged) lines[8] = "400";
    const std::string set = home.File(c.bars ? "Archivi/ALU.poL" : "Archivi/MDF.poc");
    test::WriteBytes(set, test::CrLf(lines));
    const std::string state = test::ReadBytes(home.File(kSessionStateName));
    gStartHooks.RunOptimise = [this, &c](bool, std::int64_t) {
      log.push_back("optimise");
      gOtzDriver.OtzEngineRan = !c.refusedAtTheRun;
      gOtzDriver.MatParamsRefused = c.refusedAtTheRun;
    };
    StartFormCreate({"AUTOIMPORT"});
    auto& g = gGlinou;
    g.AutoImportOrder = g.AutoOptimise = g.AutoCloseAfterRun = true;
    gGlobal.ReadMatParams = true;
    gGlobal.SaveOnExit = true;
    ASSERT_TRUE(RunFormShow());
    EXPECT_TRUE(RunUnattendedOptimise());
    EXPECT_EQ(Called("optimise"), c.refusedAtTheRun);
    EXPECT_EQ(gStart.ExitStatus, kExitSettingsUnreadable);
    RunFormClose();
    EXPECT_FALSE(Called("save"));
    EXPECT_EQ(test::ReadBytes(home.File(kSessionStateName)), state);
    EXPECT_EQ(fs::FileExists(home.File("AutoImport.dat")), !c.refusedAtTheRun);
    EXPECT_TRUE(ui::Scripted().shown.empty()) << ui::Scripted().shown.front().text;
    if (c.damaged) {
      const std::string errors = test::ReadBytes(GetErrorLogPath());
      EXPECT_NE(errors.find("Lavoro automatico non eseguito, file di impostazioni danneggiato: " + set + ", riga 9\r\n"),
                std::string::npos)
          << errors;
    }
  }
}

// A job nobody watches leaves the next start by hand what the state of the
// last use named for it: the plan of each mode and the lists, whether the job
// was of the mode kept for that start or of the other, unless its close
// saved the job as "Ultimo". The state then names "Ultimo" for the job's
// mode, which a start in that mode reopens.
TEST_F(StartTest, AJobNobodyWatchesLeavesTheNextStartByHandItsPlanAndLists) {
  Install();
  UseRealPlans();
  // The person's plan, open when the program closed.
  StartByHand(false);
  gMainGrids.StringGrid_pan.SetRowTexts(1, {"1", "Lastra", "MDF", "5", "2800", "2070", "", ""});
  gMainGrids.StringGrid_ord.SetRowTexts(1, {"1", "Fianco", "MDF", "2", "720", "560", "", "", ""});
  ASSERT_TRUE(SaveCutPlanUnderName(std::string("Cucina Rossi")));
  gGlobal.SaveOnExit = false;
  ASSERT_TRUE(RunFormClose());
  const std::string state = test::ReadBytes(home.File(kSessionStateName));
  const auto named = ReadTextLines(home.File(kSessionStateName));
  ASSERT_TRUE(named);
  ASSERT_EQ(named->at(14), "Cucina Rossi.pdt");

  struct Case {
    const char* name;
    bool bars;        // the job's mode: the other one
    bool saveOnExit;  // "Salvare i dati all'uscita del programma"
    const char* plan;     // what the next start by hand opens
    const char* shown;    // the order's first piece then
    const char* barPlan;  // the plan the state names for bars
  };
  const Case cases[] = {
      {"the same mode, not saved", false, false, "Cucina Rossi.pdt", "Fianco", ""},
      {"the same mode, saved as Ultimo", false, true, "Ultimo.pdt", "Anta", ""},
      {"the other mode, not saved", true, false, "Cucina Rossi.pdt", "Fianco", ""},
      {"the other mode, saved as Ultimo", true, true, "Cucina Rossi.pdt", "Fianco", "Ultimo.Ldt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteBytes(home.File(kSessionStateName), state);
    for (const char* ext : {"pdt", "pdp", "pdo", "Ldt", "Ldp", "Ldo"})
      fs::DeleteFile(home.File(std::string("Archivi/Ultimo.") + ext));
    Restart();
    UseRealPlans();
    gStartHooks.RunOptimise = [this](bool, std::int64_t) {
      log.push_back("optimise");
      gOtzDriver.OtzEngineRan = true;
    };
    WriteAutoImport(c.bars ? "Barra\tALU\t5\t6" : "Lastra\tMDF\t5\t2.8\t2.07",
                    c.bars ? "Asta\tALU\t5\t2.5" : "Anta\tMDF\t4\t0.5\t0.3");
    if (c.bars) test::WriteBytes(home.File("AutoImport.dat"), test::CrLf({"Talvem", "S", "stock.txt", "order.txt"}));
    StartFormCreate({"AUTOIMPORT"});
    auto& g = gGlinou;
    g.AutoImportOrder = g.AutoOptimise = g.AutoCloseAfterRun = true;
    gGlobal.SaveOnExit = c.saveOnExit;
    ASSERT_TRUE(RunFormShow());
    EXPECT_TRUE(RunUnattendedOptimise());
    EXPECT_TRUE(Called("optimise"));
    EXPECT_EQ(gStart.ExitStatus, kExitNormal);
    ASSERT_TRUE(RunFormClose());
    const auto after = ReadTextLines(home.File(kSessionStateName));
    ASSERT_TRUE(after);
    const bool ultimoHere = c.saveOnExit && !c.bars;
    for (const std::size_t line : {10, 11, 15})
      EXPECT_EQ(after->at(line - 1) == named->at(line - 1), !ultimoHere) << "line " << line << ": " << after->at(line - 1);

    // The next start, by hand.
    Restart();
    UseRealPlans();
    StartByHand(false);
    EXPECT_EQ(GetCurrentCutPlanFile(), c.plan);
    EXPECT_EQ(gMainGrids.StringGrid_ord.Cell(1, 1), c.shown);
    EXPECT_EQ(gUnits.LastPlanFileL, c.barPlan);
    gGlobal.SaveOnExit = false;
    ASSERT_TRUE(RunFormClose());
  }
}

}  // namespace
}  // namespace talvem
