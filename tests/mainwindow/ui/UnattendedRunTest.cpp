// "talvem AUTOIMPORT" with the unattended optimisation and the close after the
// run: the program as it starts, with every output of a run switched on, in
// both modes. Nobody is in front of the screen, so no message box, question or
// window may wait for an answer; what the run would show is in the error log.
// A job that cannot run ends all the same, with the reason in the log and an
// exit status that says which.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgListe.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgOtzVal.h"
#include "core/MainWindowState.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Instance.h"
#include "mainwindow/Tg_pgm_Plans.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Files.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtUi.h"
#include "settings/TgVersio.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

struct Job {
  const char* name;
  const char* mode;  // line 2 of AutoImport.dat
  const char* stock;
  const char* order;
};

// The state of the last use that the folder of each job was set up with.
std::string& SeededState() {
  static std::string state;
  return state;
}

class UnattendedStart : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export", "Sega"})
      ASSERT_TRUE(fs::CreateDirectories(home.File(sub)));
    test::WriteBytes(home.File("Lingua.dat"), "1\r\n");
    // Set up for the jobs: the state of the last use is there (the boxes are
    // ticked once it is read).
    SetSessionStateDefaults();
    SeededState() = test::CrLf(WriteSessionStateLines());
    test::WriteBytes(home.File(kSessionStateName), SeededState());
    // The plans are drawn into the PDF as the program draws them.
    InstallQtDrawTargets();
  }
  void TearDown() override {
    form.reset();
    ResetAllUnits();  // frees the PDF document while Qt is up
    SetDrawTargets(nullptr);
  }

  static std::vector<std::string> Files(const std::string& folder) {
    return fs::DirectoryExists(folder) ? fs::ListFiles(folder) : std::vector<std::string>{};
  }

  void WriteJob(const std::string& mode, const std::string& stock, const std::string& order) {
    test::WriteBytes(home.File("AutoImport.dat"), test::CrLf({"Talvem", mode, "stock.txt", "order.txt"}));
    test::WriteBytes(home.File("stock.txt"), stock + "\r\n");
    test::WriteBytes(home.File("order.txt"), order + "\r\n");
  }

  // "talvem AUTOIMPORT" with the three start-up boxes ticked and every output
  // of a run on; true when the program closed by itself within a minute,
  // with nothing shown to nobody.
  bool RunJob(const std::function<void()>& beforeShow = {}) {
    form = CreateMainForm({"AUTOIMPORT"});
    auto& g = gGlinou;
    g.AutoImportOrder = true;
    g.AutoOptimise = true;
    g.AutoCloseAfterRun = true;
    g.ShowAboutAtStart = false;
    g.ExportEveryRun = true;
    g.StockTableUpdate = 3;
    g.XSmartFolder = home.File("Sega");
    gGlobal.AutoPdf = true;
    gGlobal.AutoHistory = true;
    gGlobal.SaveOnExit = true;
    if (beforeShow) beforeShow();

    form->show();
    for (int i = 0; i < 1200 && form->isVisible(); ++i) QTest::qWait(50);
    EXPECT_EQ(ui::UnhandledModalCount(), 0) << "a window waited for an answer";
    for (const ui::Shown& s : ui::Scripted().shown) ADD_FAILURE() << "shown to nobody: " << s.text;
    return !form->isVisible();
  }

  test::ScopedHome home;
  std::unique_ptr<TForm1> form;
};

class UnattendedRun : public UnattendedStart, public ::testing::WithParamInterface<Job> {};

TEST_P(UnattendedRun, WritesEveryOutputAndClosesWithoutWaitingForAnyone) {
  const Job& job = GetParam();
  WriteJob(job.mode, job.stock, job.order);
  // The news of a new program version waits for a start with a reader.
  test::WriteBytes(home.File(kNewsDocumentName), "{\\rtf1 Novit\\'e0}");
  // The main window's place as the user left it last time.
  const std::string place = test::CrLf({"1590", "960", "-20", "-1"});
  test::WriteBytes(home.File("Form1.pos"), place);
  // And the sizes of its drawing and photo panels, lines 22, 79 and 80 of
  // the state of the last use.
  const std::vector<std::pair<std::size_t, std::string>> sizes = {{22, "12"}, {79, "150"}, {80, "160"}};
  std::vector<std::string> state = WriteSessionStateLines();
  for (const auto& [line, size] : sizes) state[line - 1] = size;
  test::WriteBytes(home.File(kSessionStateName), test::CrLf(state));
  EXPECT_TRUE(RunJob([] { gGlobal.MaterialPhotos = true; })) << "the program did not close by itself";
  EXPECT_EQ(test::ReadBytes(home.File("Form1.pos")), place) << "the place of a window nobody saw";
  const auto stored = ReadTextLines(home.File(kSessionStateName));
  ASSERT_TRUE(stored);
  for (const auto& [line, size] : sizes)
    EXPECT_EQ(stored->at(line - 1), size) << "line " << line << ": the size of a panel nobody saw";
  EXPECT_EQ(gStart.ExitStatus, kExitNormal);
  EXPECT_EQ(gGlinou.LastNewsVersion, "");

  // The outputs of the run.
  EXPECT_FALSE(Files(ResolveFolder(gFolders.PdfFolder)).empty()) << "PDF of the plans";
  EXPECT_FALSE(Files(ResolveFolder(gFolders.HistoryFolder)).empty()) << "history copy of the plan";
  EXPECT_FALSE(Files(ResolveFolder(gFolders.ExportFolder)).empty()) << "exports of the results";
  EXPECT_TRUE(fs::FileExists(ResolveArchiveFilePath(SetFileExt("Ultimo", GetCutPlanExt()))));
  if (std::string(job.mode) == "S") {
    // Three bars of one stock row: one file each, the later ones numbered
    // as a matter of course, with no notice of it; and the list of them.
    const std::vector<std::string> saw = Files(home.File("Sega"));
    EXPECT_EQ(saw, (std::vector<std::string>{"BARRA 6000.CSV", "BARRA 6000_2.CSV", "BARRA 6000_3.CSV",
                                             "Talvem XSMART.lst"}));
    const std::string log = test::ReadBytes(GetErrorLogPath());
    EXPECT_EQ(log.find("Barre con lo stesso nome di file"), std::string::npos) << log;
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothModes, UnattendedRun,
    ::testing::Values(Job{"Pannelli", "N", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t30\t0.7\t0.4"},
                      // Two pieces of 2500 a bar of 6000: five pieces need three bars.
                      Job{"Barre", "S", "Barra 6000\tALU\t5\t6", "Asta\tALU\t5\t2.5"}),
    [](const ::testing::TestParamInfo<Job>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvem

namespace talvem {
namespace {

// The files of the last job, which a job that optimised nothing leaves as
// they were: its plans' PDF, an export, a history plan and "Ultimo".
const std::vector<std::pair<std::string, std::string>>& LastJobFiles() {
  static const std::vector<std::pair<std::string, std::string>> files = {
      {"Archivi/Pdf/PT.pdf", "%PDF the last job's plans"},
      {"Archivi/Export/Pezzi Prodotti.txt", "the last job's pieces"},
      {"Archivi/Storico/PT_last.pdt", "the last job's plan"},
      {"Archivi/Ultimo.pdt", "the last job's plan"},
      {"Archivi/Ultimo.pdp", "the last job's stock"},
      {"Archivi/Ultimo.pdo", "the last job's order"}};
  return files;
}

void WriteLastJobFiles(const test::ScopedHome& h) {
  for (const auto& [file, text] : LastJobFiles()) {
    ASSERT_TRUE(fs::CreateDirectories(GetFileDir(h.File(file))));
    test::WriteBytes(h.File(file), text);
  }
}

// A job that optimised nothing adds none of its stock's materials to the
// materials table (the folder of each job starts without one): neither the
// table nor its backups are written.
void NoTableWritten(const test::ScopedHome& h) {
  for (const std::string& file : fs::ListFiles(h.File("Archivi")))
    EXPECT_NE(file.rfind("Materiali.", 0), 0u) << file << ": the stock's materials were added to the table";
}

void LastJobFilesKept(const test::ScopedHome& h) {
  for (const char* folder : {"Archivi/Pdf", "Archivi/Export", "Archivi/Storico"})
    EXPECT_EQ(fs::ListFiles(h.File(folder)).size(), 1u) << folder << " holds a file of the job";
  for (const auto& [file, text] : LastJobFiles()) EXPECT_EQ(test::ReadBytes(h.File(file)), text) << file;
  NoTableWritten(h);
}

// "Ultimo" of the last job, saved when it closed.
void WriteLastUltimo(const test::ScopedHome& h) {
  for (const auto& [file, text] : LastJobFiles())
    if (file.find("Ultimo") != std::string::npos) test::WriteBytes(h.File(file), text);
}

// A job that did not run leaves "Ultimo", and the state of the last use that
// names it, the last job's, and adds none of its stock's materials to the
// materials table.
void NothingOfTheJobKept(const test::ScopedHome& h) {
  for (const auto& [file, text] : LastJobFiles())
    if (file.find("Ultimo") != std::string::npos) EXPECT_EQ(test::ReadBytes(h.File(file)), text) << file;
  EXPECT_EQ(test::ReadBytes(h.File(kSessionStateName)), SeededState()) << "the state of the last use was replaced";
  EXPECT_FALSE(fs::FileExists(GetArchiveFilePath("Materiali." + GetMaterialsTableExt())))
      << "the stock's materials were added to the table";
}

// A job that cannot run: the program still closes by itself, names the reason
// in the error log, ends with the status of that reason and does nothing of
// the job.
struct Refusal {
  const char* name;
  // Done to the program folder before the start.
  std::function<void(const test::ScopedHome& home)> before;
  // Settings changed once they are loaded.
  std::function<void()> settings;
  int status;
  std::function<std::string(const test::ScopedHome& home)> logged;
  // What the program folder holds afterwards, where it matters.
  std::function<void(const test::ScopedHome& home)> after = {};
};

// A settings file cut short after its second line.
constexpr const char* kDamagedSettings = "1\r\nx\r\n";

class UnattendedJobEnds : public UnattendedStart, public ::testing::WithParamInterface<Refusal> {};

// ParamAuto.dat naming a parameter set in a folder of its own and a blade;
// the set's text, or nullopt when it is not there. The job is of panels
// unless the file names bars.
constexpr const char* kParamSet = "Insiemi/Lavoro.poc";

void WriteParamAuto(const test::ScopedHome& h, const std::optional<std::string>& set, const std::string& blade,
                    const std::string& mode = "N", const std::string& setName = kParamSet) {
  WriteLastUltimo(h);
  ASSERT_TRUE(fs::CreateDirectories(h.File("Insiemi")));
  if (set) test::WriteBytes(h.File(setName), *set);
  test::WriteBytes(h.File("ParamAuto.dat"),
                   test::CrLf({"4", mode, "", "", setName.empty() ? "" : h.File(setName), blade}));
  if (mode == "S")
    test::WriteBytes(h.File("AutoImport.dat"), test::CrLf({"Talvem", "S", "stock.txt", "order.txt"}));
}

// A whole set as the parameters window saves one, with one line changed, or
// cut after a number of lines and inside the next.
std::string ParamSetText(std::size_t line = 0, const std::string& text = "") {
  std::vector<std::string> lines = WriteSystemParamsLines();
  if (line > 0) lines[line - 1] = text;
  return test::CrLf(lines);
}

std::string ParamSetCutAfter(std::size_t lines) {
  std::vector<std::string> kept = WriteSystemParamsLines();
  kept.resize(lines);
  return test::CrLf(kept) + "1";
}

std::string ParamAutoWhere(const test::ScopedHome& h, int line) {
  return " (" + h.File("ParamAuto.dat") + ", riga " + std::to_string(line) + ")";
}

// The job took nothing from its files: its AutoImport.dat stays for the next
// try, and the set is as it was.
std::function<void(const test::ScopedHome&)> NothingOfTheJobDone(std::optional<std::string> set,
                                                                  const std::string& setName = kParamSet) {
  return [set, setName](const test::ScopedHome& h) {
    NothingOfTheJobKept(h);
    for (const char* folder : {"Archivi/Export", "Archivi/Storico"})
      EXPECT_TRUE(!fs::DirectoryExists(h.File(folder)) || fs::ListFiles(h.File(folder)).empty())
          << folder << " holds a file of the job";
    EXPECT_TRUE(fs::FileExists(h.File("AutoImport.dat")));
    if (set) EXPECT_EQ(test::ReadBytes(h.File(setName)), *set);
  };
}

// What ParamAuto.dat asks that the job cannot be run on: status 6, the file
// and its line in the log (and the set's own line where it holds a value
// that does not read or is outside the window's limits), nothing of the job
// done. The job is of the mode given, its set of the name given.
Refusal ParamAutoRefusal(const char* name, std::optional<std::string> set, const std::string& blade,
                         const std::string& logged, int line, int setLine = 0, const std::string& mode = "N",
                         const std::string& setName = kParamSet) {
  return Refusal{name,
                 [set, blade, mode, setName](const test::ScopedHome& h) { WriteParamAuto(h, set, blade, mode, setName); },
                 [] { gGlinou.AutoReadParamAuto = true; }, kExitSettingsUnreadable,
                 [logged, line, setLine, setName](const test::ScopedHome& h) {
                   const std::string ofSet = setLine > 0 ? ", riga " + std::to_string(setLine) : "";
                   const std::string what = logged.back() == ' ' ? logged + h.File(setName) + ofSet : logged;
                   return "Lavoro automatico non eseguito, " + what + ParamAutoWhere(h, line);
                 },
                 NothingOfTheJobDone(set, setName)};
}

// The mode's own parameters file with one line changed: the job is refused
// with the file and the line named, and nothing of it is done.
Refusal OwnParamsRefusal(const char* name, bool bars, std::size_t line, const std::string& text) {
  const std::string file = bars ? "Tg_SysL.dat" : "Tg_Sys.dat";
  const auto params = std::make_shared<std::string>();
  return Refusal{name,
                 [bars, line, text, file, params](const test::ScopedHome& h) {
                   WriteLastUltimo(h);
                   *params = ParamSetText(line, text);
                   test::WriteBytes(h.File(file), *params);
                   if (bars)
                     test::WriteBytes(h.File("AutoImport.dat"), test::CrLf({"Talvem", "S", "stock.txt", "order.txt"}));
                 },
                 {}, kExitSettingsUnreadable,
                 [file, line](const test::ScopedHome& h) {
                   return "Lavoro automatico non eseguito, file di impostazioni danneggiato: " + h.File(file) +
                          ", riga " + std::to_string(line);
                 },
                 [file, params](const test::ScopedHome& h) {
                   NothingOfTheJobDone(std::nullopt)(h);
                   EXPECT_EQ(test::ReadBytes(h.File(file)), *params);
                 }};
}

// The materials table the run looks up is a link: refused, the job is not
// run and writes nothing, and its AutoImport.dat and "Ultimo" stay byte for byte.
Refusal TableLinkRefusal() {
  return Refusal{"MaterialsTableRefusedAtALink",
                 [](const test::ScopedHome& h) {
                   WriteLastUltimo(h);
                   test::WriteBytes(h.File("altrove.txt"), "di qualcun altro");
                   ASSERT_EQ(::symlink(h.File("altrove.txt").c_str(), h.File("Archivi/Materiali.TdM").c_str()), 0);
                 },
                 {}, kExitSettingsUnreadable,
                 [](const test::ScopedHome& h) {
                   return "Lavoro automatico non eseguito, collegamento rifiutato: " + h.File("Archivi/Materiali.TdM");
                 },
                 [](const test::ScopedHome& h) {
                   for (const auto& [file, text] : LastJobFiles())
                     if (file.find("Ultimo") != std::string::npos) EXPECT_EQ(test::ReadBytes(h.File(file)), text) << file;
                   EXPECT_EQ(test::ReadBytes(h.File(kSessionStateName)), SeededState());
                   EXPECT_EQ(test::ReadBytes(h.File("AutoImport.dat")),
                             test::CrLf({"Talvem", "N", "stock.txt", "order.txt"}));
                   EXPECT_EQ(test::ReadBytes(h.File("altrove.txt")), "di qualcun altro");
                   EXPECT_EQ(fs::ListFiles(h.File("Archivi")),
                             (std::vector<std::string>{"Materiali.TdM", "Ultimo.pdo", "Ultimo.pdp", "Ultimo.pdt"}));
                 }};
}

// A check that leaves the job for the next start: AutoImport.dat stays as it
// was, and so does the state of the last use.
void JobLeftForTheNextStart(const test::ScopedHome& h) {
  EXPECT_EQ(test::ReadBytes(h.File("AutoImport.dat")), test::CrLf({"Talvem", "N", "stock.txt", "order.txt"}));
  EXPECT_EQ(test::ReadBytes(h.File(kSessionStateName)), SeededState()) << "the refused start wrote its state";
}

TEST_P(UnattendedJobEnds, EndsByItselfWithTheReasonInTheLog) {
  const Refusal& c = GetParam();
  WriteJob("N", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t30\t0.7\t0.4");
  if (c.before) c.before(home);
  EXPECT_TRUE(RunJob(c.settings)) << "the program did not close by itself";
  EXPECT_EQ(gStart.ExitStatus, c.status);
  const std::string expected = c.logged(home);
  const std::string log = test::ReadBytes(GetErrorLogPath());
  EXPECT_NE(log.find(expected), std::string::npos) << "expected in the log: " << expected << "\nlog:\n" << log;
  EXPECT_TRUE(Files(ResolveFolder(gFolders.PdfFolder)).empty()) << "the job ran";
  EXPECT_TRUE(Files(home.File("Sega")).empty()) << "the job ran";
  if (c.after) c.after(home);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, UnattendedJobEnds,
    ::testing::Values(
        Refusal{"OrderFileMissing",
                [](const test::ScopedHome& h) {
                  WriteLastUltimo(h);
                  fs::DeleteFile(h.File("order.txt"));
                },
                {}, kExitJobUnreadable,
                [](const test::ScopedHome& h) { return "Nell'apertura del file: " + h.File("order.txt"); },
                NothingOfTheJobKept},
        Refusal{"JobFileMissing", [](const test::ScopedHome& h) { fs::DeleteFile(h.File("AutoImport.dat")); }, {},
                kExitJobUnreadable,
                [](const test::ScopedHome& h) { return "Nell'apertura del file: " + h.File("AutoImport.dat"); }},
        // A job file that names no file, or the stock alone: the job file
        // is named, and not even the stock it names is loaded.
        Refusal{"JobFileEmpty",
                [](const test::ScopedHome& h) {
                  WriteLastUltimo(h);
                  test::WriteBytes(h.File("AutoImport.dat"), "");
                },
                {}, kExitJobUnreadable,
                [](const test::ScopedHome& h) { return "Nell'apertura del file: " + h.File("AutoImport.dat"); },
                NothingOfTheJobKept},
        Refusal{"JobFileWithoutTheOrder",
                [](const test::ScopedHome& h) {
                  WriteLastUltimo(h);
                  test::WriteBytes(h.File("AutoImport.dat"), test::CrLf({"Talvem", "N", "stock.txt"}));
                },
                {}, kExitJobUnreadable,
                [](const test::ScopedHome& h) { return "Nell'apertura del file: " + h.File("AutoImport.dat"); },
                NothingOfTheJobKept},
        Refusal{"ExportFolderMissing",
                [](const test::ScopedHome& h) { fs::RemoveDirectory(h.File("Archivi/Export")); }, {},
                kExitWorkFolderMissing,
                [](const test::ScopedHome& h) {
                  return "Cartella di lavoro non trovata [" + h.File("Archivi/Export") + "]";
                },
                JobLeftForTheNextStart},
        Refusal{"LoginNeeded", {}, [] { gGlinou.AccessPolicyCopy = true; }, kExitLoginNeeded,
                [](const test::ScopedHome&) {
                  return std::string("il controllo accessi chiede nome utente e password");
                },
                JobLeftForTheNextStart},
        Refusal{"OrderEmpty",
                [](const test::ScopedHome& h) {
                  WriteLastUltimo(h);
                  test::WriteBytes(h.File("order.txt"), "");
                },
                {}, kExitJobEmpty,
                [](const test::ScopedHome&) {
                  return std::string("Ottimizzazione automatica non eseguita, tabella vuota: Commessa");
                },
                NothingOfTheJobKept},
        // Settings nobody chose: the defaults that stand in for a damaged file.
        Refusal{"SystemParamsDamaged",
                [](const test::ScopedHome& h) { test::WriteBytes(h.File("Tg_Sys.dat"), kDamagedSettings); }, {},
                kExitSettingsUnreadable,
                [](const test::ScopedHome& h) {
                  return "Lavoro automatico non eseguito, file di impostazioni danneggiato: " + h.File("Tg_Sys.dat");
                },
                [](const test::ScopedHome& h) {
                  EXPECT_EQ(test::ReadBytes(h.File("Tg_Sys.dat")), kDamagedSettings);
                  EXPECT_EQ(test::ReadBytes(h.File(kSessionStateName)), SeededState())
                      << "the refused start wrote its state";
                }},
        // The boxes of the import window are lost with the damage: nobody
        // can tell that a person is there.
        Refusal{"SessionStateDamaged",
                [](const test::ScopedHome& h) { test::WriteBytes(h.File(kSessionStateName), kDamagedSettings); },
                [] { gGlinou.AutoImportOrder = gGlinou.AutoOptimise = gGlinou.AutoCloseAfterRun = false; },
                kExitSettingsUnreadable,
                [](const test::ScopedHome& h) { return "File incompleto o danneggiato: " + h.File(kSessionStateName); },
                [](const test::ScopedHome& h) {
                  EXPECT_EQ(test::ReadBytes(h.File(kSessionStateName)), kDamagedSettings);
                }},
        // The windows of a first start cannot be answered.
        Refusal{"LanguageNeverChosen", [](const test::ScopedHome& h) { fs::DeleteFile(h.File("Lingua.dat")); }, {},
                kExitSettingsUnreadable,
                [](const test::ScopedHome& h) { return "Nell'apertura del file: " + h.File("Lingua.dat"); }},
        // Without the state of the last use the boxes are unticked and the
        // about box is on: nothing tells that a person is there. The job is
        // not taken: AutoImport.dat stays for the next try.
        Refusal{"SessionStateMissing",
                [](const test::ScopedHome& h) { fs::DeleteFile(h.File(kSessionStateName)); },
                [] {
                  gGlinou = TgGlinouState{};
                  gGlinou.ShowAboutAtStart = true;
                },
                kExitSettingsUnreadable,
                [](const test::ScopedHome& h) {
                  return "Lavoro automatico non eseguito, file di impostazioni mancante: " + h.File(kSessionStateName);
                },
                [](const test::ScopedHome& h) {
                  EXPECT_FALSE(fs::FileExists(h.File(kSessionStateName))) << "the refused start wrote its state";
                  EXPECT_TRUE(fs::FileExists(h.File("AutoImport.dat")));
                }},
        // A folder never set up: neither the language window nor the about
        // box waits for anyone.
        Refusal{"FolderNeverSetUp",
                [](const test::ScopedHome& h) {
                  fs::DeleteFile(h.File(kSessionStateName));
                  fs::DeleteFile(h.File("Lingua.dat"));
                },
                [] {
                  gGlinou = TgGlinouState{};
                  gGlinou.ShowAboutAtStart = true;
                },
                kExitSettingsUnreadable,
                [](const test::ScopedHome& h) { return "Nell'apertura del file: " + h.File("Lingua.dat"); },
                [](const test::ScopedHome& h) {
                  EXPECT_NE(test::ReadBytes(GetErrorLogPath()).find("file di impostazioni mancante: " +
                                                                    h.File(kSessionStateName)),
                            std::string::npos);
                  EXPECT_TRUE(fs::FileExists(h.File("AutoImport.dat")));
                }},
        // Another copy at work on the folder: the job is not taken, and runs
        // when started again.
        Refusal{"FolderInUse",
                [](const test::ScopedHome& h) {
                  test::WriteBytes(h.File(kInstanceLockName),
                                   FormatInstanceLine({"officina-2", 4321, "boot", "14/12/2026 08:00:00"}) + "\r\n");
                },
                {}, kExitFolderInUse,
                [](const test::ScopedHome&) {
                  return std::string("la cartella del programma \xE8 in uso da un'altra copia del programma");
                },
                [](const test::ScopedHome& h) { EXPECT_TRUE(fs::FileExists(h.File("AutoImport.dat"))); }},
        // ParamAuto.dat: a set that is not there, one with a line that is no
        // number, one cut short inside a line, and a blade of a fraction of
        // the unit.
        ParamAutoRefusal("ParamSetMissing", std::nullopt, "", "file di impostazioni mancante: ", 5),
        ParamAutoRefusal("ParamSetDamaged", ParamSetText(9, "x"), "4", "file di impostazioni danneggiato: ", 5, 9),
        ParamAutoRefusal("ParamSetCutShort", ParamSetCutAfter(60), "", "file di impostazioni danneggiato: ", 5),
        ParamAutoRefusal("BladeNotWhole", ParamSetText(), "4.4", "spessore della lama non valido: \"4.4\"", 6),
        // Values the parameters window could not have saved, in a set of
        // panels and of bars, through ParamAuto.dat and in the mode's own file.
        ParamAutoRefusal("SetTrimOnTheRight", ParamSetText(3, "-10"), "", "file di impostazioni danneggiato: ", 5, 3),
        ParamAutoRefusal("SetTrimAtTheBottom", ParamSetText(4, "-10"), "4", "file di impostazioni danneggiato: ", 5,
                         4),
        ParamAutoRefusal("SetBladeOf100000", ParamSetText(9, "100000"), "", "file di impostazioni danneggiato: ", 5,
                         9),
        ParamAutoRefusal("SetBladeOfMinus5", ParamSetText(9, "-5"), "", "file di impostazioni danneggiato: ", 5, 9),
        ParamAutoRefusal("SetChoiceOutside", ParamSetText(57, "7"), "", "file di impostazioni danneggiato: ", 5, 57),
        ParamAutoRefusal("BladeOf400", ParamSetText(), "400", "spessore della lama non valido: \"400\"", 6),
        ParamAutoRefusal("BladeOf301WithoutASet", std::nullopt, "301", "spessore della lama non valido: \"301\"", 6, 0,
                         "N", ""),
        ParamAutoRefusal("BarSetTrimAtTheEnd", ParamSetText(3, "-30"), "", "file di impostazioni danneggiato: ", 5, 3,
                         "S", "Insiemi/Lavoro.poL"),
        ParamAutoRefusal("BarBladeOf400", ParamSetText(), "400", "spessore della lama non valido: \"400\"", 6, 0, "S",
                         "Insiemi/Lavoro.poL"),
        OwnParamsRefusal("OwnTrimOnTheRight", false, 3, "-10"),
        OwnParamsRefusal("OwnBladeOf400", false, 9, "400"),
        OwnParamsRefusal("OwnBarTrimAtTheEnd", true, 3, "-30"),
        // A set of the other mode, whatever the case of its extension.
        ParamAutoRefusal("BarSetForPanels", ParamSetText(), "",
                         "file di impostazioni per l'altro tipo di ottimizzazione: ", 5, 0, "N", "Insiemi/Setl.poL"),
        ParamAutoRefusal("BarSetInCapitalsForPanels", ParamSetText(), "4",
                         "file di impostazioni per l'altro tipo di ottimizzazione: ", 5, 0, "N", "Insiemi/SETL.POL"),
        ParamAutoRefusal("PanelSetForBars", ParamSetText(), "",
                         "file di impostazioni per l'altro tipo di ottimizzazione: ", 5, 0, "S", "Insiemi/Set.poc"),
        ParamAutoRefusal("PanelFileOfTheModeForBars", ParamSetText(), "",
                         "file di impostazioni per l'altro tipo di ottimizzazione: ", 5, 0, "S", "Insiemi/Tg_Sys.dat"),
        TableLinkRefusal()),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvem

namespace talvem {
namespace {

// A job that ran, but not to the end: the program closes by itself all the
// same, and only a job of which every piece was placed ends with status 0.
// The log names the reason and, for pieces left out, their rows.
struct Outcome {
  const char* name;
  const char* stock;
  const char* order;
  std::function<void(const test::ScopedHome& home)> before;
  std::function<void()> settings;
  int status;
  std::vector<std::string> logged;
  // The PDF of the plans was written (nullopt: not looked at).
  std::optional<bool> pdf;
  // What the program folder holds afterwards, where it matters.
  std::function<void(const test::ScopedHome& home)> after = {};
};

class UnattendedJobOutcome : public UnattendedStart, public ::testing::WithParamInterface<Outcome> {};

TEST_P(UnattendedJobOutcome, EndsByItselfWithTheStatusOfWhatItDid) {
  const Outcome& c = GetParam();
  WriteJob("N", c.stock, c.order);
  if (c.before) c.before(home);
  EXPECT_TRUE(RunJob(c.settings)) << "the program did not close by itself";
  EXPECT_EQ(gStart.ExitStatus, c.status);
  const std::string log = fs::FileExists(GetErrorLogPath()) ? test::ReadBytes(GetErrorLogPath()) : std::string();
  for (const std::string& expected : c.logged)
    EXPECT_NE(log.find(expected), std::string::npos) << "expected in the log: " << expected << "\nlog:\n" << log;
  EXPECT_EQ(log.find("Salva Piano di Taglio Attivo"), std::string::npos) << log;
  if (c.pdf) {
    EXPECT_EQ(!Files(ResolveFolder(gFolders.PdfFolder)).empty(), *c.pdf);
  }
  if (c.after) c.after(home);
}

// The state's import at the start, its stock looked up in the materials
// table: grids that the start filled itself, replaced by the job's files.
void ImportAndLookUpStock() {
  auto& g = gGlinou;
  g.AutoFindStock = true;
  gTabMat.MatTableInGrid = true;
  gTabMat.StringGrid1.SetSize(gTabMat.MatColCount, 2);
  gTabMat.StringGrid1.SetRowTexts(1, {"1", "MDF", "MDF 18", "3", "2800", "2070"});
  gStartHooks.ImportGrid = [](GridData& grid, std::string&) {
    grid.SetRowTexts(1, {"1", "Fianco", "MDF", "2", "720", "560", "", "", ""});
    gCurrentFiles.OrderModified = true;
    return true;
  };
}

// 150 rows of MDF, each piece of a size of its own, then two pieces of TRU.
const std::string kTwoMaterials = [] {
  std::string rows;
  for (int r = 0; r < 150; ++r)
    rows += "Anta " + std::to_string(r) + "\tMDF\t1\t0." + std::to_string(200 + r) + "\t0." + std::to_string(150 + r % 40) + "\r\n";
  return rows + "Cassetto\tTRU\t2\t0.4\t0.3";
}();

// The order and the history copy of the plan, as the job left them, hold
// every row of the order file, the one not read with the quantity it shows.
std::function<void(const test::ScopedHome&)> HistoryHoldsTheRowNotRead(std::string quantity) {
  return [quantity](const test::ScopedHome&) {
    std::vector<std::string> copies;
    for (const std::string& f : fs::ListFiles(ResolveFolder(gFolders.HistoryFolder)))
      if (GetExtOrDefault(f, "") == GetCutPlanOrderExt()) copies.push_back(f);
    ASSERT_EQ(copies.size(), 1u);
    for (const std::string& path : {JoinPath(ResolveFolder(gFolders.HistoryFolder), copies[0]),
                                    ResolveArchiveFilePath(SetFileExt("Ultimo", GetCutPlanOrderExt()))}) {
      const std::string text = test::ReadBytes(path);
      for (const std::string& cell : {std::string("Quadro"), quantity, std::string("Fianco")})
        EXPECT_NE(text.find("\r\n" + cell + "\r\n"), std::string::npos) << cell << " in " << path;
    }
  };
}


// The row of quantity 0 is in the grid and in the plan kept of the job, with
// its 0, and the log names no row.
void ZeroRowKept(const test::ScopedHome&) {
  const GridData& order = gMainGrids.StringGrid_ord;
  bool found = false;
  for (int r = 1; r < order.RowCount(); ++r)
    if (order.Cell(1, r) == "Zero") {
      found = true;
      EXPECT_EQ(order.Cell(3, r), "0");
    }
  EXPECT_TRUE(found);
  const std::string log = fs::FileExists(GetErrorLogPath()) ? test::ReadBytes(GetErrorLogPath()) : std::string();
  EXPECT_EQ(log.find("Dati numerici errati"), std::string::npos) << log;
  EXPECT_EQ(log.find("riga"), std::string::npos) << log;
  const std::string text = test::ReadBytes(ResolveArchiveFilePath(SetFileExt("Ultimo", GetCutPlanOrderExt())));
  EXPECT_NE(text.find("\r\nZero\r\n"), std::string::npos) << text;
}

// Two materials, the stock of BBB short of its pieces, in either order.
constexpr const char* kTwoStocks = "S1\tAAA\t10\t2.8\t2.07\r\nS2\tBBB\t1\t2.8\t2.07";
constexpr const char* kAaaFirst = "A1\tAAA\t4\t0.8\t0.6\r\nB1\tBBB\t4\t1.5\t1.2\tS";
constexpr const char* kBbbFirst = "B1\tBBB\t4\t1.5\t1.2\tS\r\nA1\tAAA\t4\t0.8\t0.6";

// A file of the run that cannot be written where the settings put it.
void HistoryFolderUnderAFile() {
  const std::string file = JoinPath(ResolveFolder(gFolders.ArchiveFolder), "Storico.txt");
  test::WriteBytes(file, "a file, no folder");
  gFolders.HistoryFolder = JoinPath(file, "Storico");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, UnattendedJobOutcome,
    ::testing::Values(
        Outcome{"PiecesLargerThanEverySheet", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t3\t3\t2.5", {}, {},
                kExitJobNotOptimised,
                {"Non esiste un Pannello di grandezza sufficiente a produrre il pezzo a riga 1 della commessa",
                 "Vuoi effettuare lo stesso l'ottimizzazione? - No",
                 "Ottimizzazione automatica non eseguita: nulla \xE8 stato ottimizzato"},
                false, NoTableWritten},
        // Enough area, but one sheet holds one of the two squares: a partial plan.
        Outcome{"PiecesLeftOut", "Lastra\tMDF\t1\t2.8\t2.07", "Fianco\tMDF\t4\t0.5\t0.3\r\nQuadro\tMDF\t2\t1.5\t1.5",
                {}, {}, kExitPiecesNotProduced,
                {"Attenzione. Ci sono pezzi non prodotti",
                 "Ottimizzazione automatica incompleta, pezzi non prodotti: 1", "Riga 2: Quadro, MDF, 1, 1 500 x 1 500"},
                true},
        // A quantity that is no number: the row is kept, not run, and named.
        Outcome{"OrderRowNotRead", "Lastra\tMDF\t5\t2.8\t2.07", "Fianco\tMDF\t4\t0.5\t0.3\r\nQuadro\tMDF\tdue\t0.5\t0.4",
                {}, {}, kExitPiecesNotProduced,
                {"riga 2: \"due\"", "Ottimizzazione automatica incompleta, righe della commessa non lette: 1",
                 "Riga 2: Quadro, MDF, due, 500 x 400"},
                true, HistoryHoldsTheRowNotRead("due")},
        // A stock row whose quantity is no number: the job runs on the other
        // rows, names it, and does not claim the whole job done on its stock;
        // the table gets the material from the row that reads.
        Outcome{"StockRowNotRead", "Lastra\tMDF\tdue\t2.8\t2.07\r\nLastra\tMDF\t5\t2.8\t2.07",
                "Anta\tMDF\t6\t0.7\t0.4", {}, {}, kExitPiecesNotProduced,
                {"riga 1: \"due\"", "Ottimizzazione automatica incompleta, righe non lette (Pannelli): 1",
                 "Riga 1: Lastra, MDF, due, 2 800 x 2 070"},
                true,
                [](const test::ScopedHome&) {
                  const std::string table =
                      test::ReadBytes(GetArchiveFilePath("Materiali." + GetMaterialsTableExt()));
                  // The five sheets of the row that reads, less the one the job used.
                  EXPECT_NE(table.find("\r\nMDF\r\nLastra\r\n4\r\n"), std::string::npos) << table;
                  EXPECT_EQ(table.find("due"), std::string::npos) << table;
                }},
        // Nothing of the stock read: nothing optimised, the row named all the same.
        Outcome{"EveryStockRowNotRead", "Lastra\tMDF\tdue\t2.8\t2.07", "Anta\tMDF\t6\t0.7\t0.4", {}, {},
                kExitJobNotOptimised,
                {"Ottimizzazione automatica non eseguita: nulla \xE8 stato ottimizzato",
                 "Ottimizzazione automatica incompleta, righe non lette (Pannelli): 1",
                 "Riga 1: Lastra, MDF, due, 2 800 x 2 070"},
                false, NoTableWritten},
        // No quantity, or a fraction of a piece: rows not read as well.
        Outcome{"OrderRowWithoutAQuantity", "Lastra\tMDF\t5\t2.8\t2.07",
                "Fianco\tMDF\t4\t0.5\t0.3\r\nQuadro\tMDF\t\t0.5\t0.4", {}, {}, kExitPiecesNotProduced,
                {"riga 2: \"\"", "Ottimizzazione automatica incompleta, righe della commessa non lette: 1",
                 "Riga 2: Quadro, MDF, ?, 500 x 400"},
                true, HistoryHoldsTheRowNotRead("?")},
        Outcome{"OrderQuantityWithAFraction", "Lastra\tMDF\t5\t2.8\t2.07",
                "Fianco\tMDF\t4\t0.5\t0.3\r\nQuadro\tMDF\t2.5\t0.5\t0.4", {}, {}, kExitPiecesNotProduced,
                {"riga 2: \"2.5\"", "Riga 2: Quadro, MDF, 2.5, 500 x 400"}, true,
                // stored as the number it reads as, the same under every separator setting
                HistoryHoldsTheRowNotRead("2,5")},
        // A blank line is no row, wherever it is.
        Outcome{"BlankLineInTheMiddle", "Lastra\tMDF\t5\t2.8\t2.07\r\n\r\nLastra\tMDF\t1\t2.8\t2.07",
                "Fianco\tMDF\t4\t0.5\t0.3\r\n\r\nQuadro\tMDF\t2\t0.5\t0.4\r\n", {}, {}, kExitNormal, {}, true},
        // A quantity of 0 is a row of no pieces wherever it stands: it needs
        // no stock of its material, no sheet large enough, no size.
        Outcome{"ZeroQuantityRowFirst", "Lastra\tMDF\t5\t2.8\t2.07",
                "Zero\tPINO\t0\t0.5\t0.3\r\nFianco\tMDF\t4\t0.5\t0.3\r\nQuadro\tMDF\t2\t0.5\t0.4", {}, {},
                kExitNormal, {}, true, ZeroRowKept},
        Outcome{"ZeroQuantityRowInTheMiddle", "Lastra\tMDF\t5\t2.8\t2.07",
                "Fianco\tMDF\t4\t0.5\t0.3\r\nZero\tMDF\t0\t3\t2.5\r\nQuadro\tMDF\t2\t0.5\t0.4", {}, {},
                kExitNormal, {}, true, ZeroRowKept},
        Outcome{"ZeroQuantityRowLast", "Lastra\tMDF\t5\t2.8\t2.07",
                "Fianco\tMDF\t4\t0.5\t0.3\r\nQuadro\tMDF\t2\t0.5\t0.4\r\nZero\t\t0", {}, {}, kExitNormal, {},
                true, ZeroRowKept},
        // Nothing read, nothing optimised: the rows are named all the same.
        Outcome{"EveryOrderRowNotRead", "Lastra\tMDF\t5\t2.8\t2.07", "Quadro\tMDF\tdue\t0.5\t0.4", {}, {},
                kExitJobNotOptimised,
                {"Ottimizzazione automatica non eseguita: nulla \xE8 stato ottimizzato",
                 "Ottimizzazione automatica incompleta, righe della commessa non lette: 1",
                 "Riga 1: Quadro, MDF, due, 500 x 400"},
                std::nullopt, NoTableWritten},
        Outcome{"NegativeQuantity", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t-2\t0.7\t0.4", WriteLastJobFiles, {},
                kExitJobNotOptimised,
                {"Attenzione. Vi \xE8 un pezzo della commessa con quantit\xE0 negativa (riga 1). Continuo? - No",
                 "Ottimizzazione automatica non eseguita: nulla \xE8 stato ottimizzato"},
                std::nullopt, LastJobFilesKept},
        // Files of the run that the settings ask for and that cannot be written.
        Outcome{"HistoryPlanNotWritten", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t6\t0.7\t0.4", {},
                HistoryFolderUnderAFile, kExitOutputNotWritten, {"Salvataggio Soluzioni:", "Storico.txt/Storico/PT_"},
                true},
        Outcome{"MaterialsTableNotWritten", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t6\t0.7\t0.4", {},
                [] { ASSERT_TRUE(fs::CreateDirectories(GetArchiveFilePath("Materiali." + GetMaterialsTableExt()))); }, kExitOutputNotWritten,
                {"Salvataggio:", "Materiali"}, true},
        // The time limit reached while MDF runs: TRU is never optimised.
        Outcome{"TimeLimitBeforeTheLastMaterial", "Lastra\tMDF\t50\t2.8\t2.07\r\nLastra\tTRU\t5\t2.8\t2.07",
                kTwoMaterials.c_str(), {},
                [] {
                  gSysParams.SimpleParams = false;
                  gSysParams.MaxMinutes = 0.01;
                  ASSERT_TRUE(WriteSystemParams(GetSystemParamsPath(true)));
                  // Each check of the run's clock counts a second.
                  SetDeterministicRun(true, 1);
                },
                kExitPiecesNotProduced,
                {"Ottimizzazione automatica incompleta, pezzi non prodotti:", "Riga 151: Cassetto, TRU, 2, 400 x 300"},
                true},
        Outcome{"MaterialWithoutStock", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tPINO\t2\t0.7\t0.4", {}, {},
                kExitJobNotOptimised,
                {"Vuoi effettuare lo stesso l'ottimizzazione? - No",
                 "Ottimizzazione automatica non eseguita: nulla \xE8 stato ottimizzato"},
                false, NoTableWritten},
        Outcome{"StockShortage", "Lastra\tMDF\t1\t2.8\t2.07", "Anta\tMDF\t30\t0.7\t0.4", WriteLastJobFiles, {},
                kExitJobNotOptimised,
                {"non sono sufficienti per evadere la commessa del materiale MDF. Continuo? - No",
                 "Ottimizzazione automatica non eseguita: nulla \xE8 stato ottimizzato"},
                std::nullopt, LastJobFilesKept},
        // The stock of another material holds none of the pieces.
        Outcome{"StockShortBesideAnotherMaterialsStock", "Lastra\tMDF\t1\t2.8\t2.07\r\nCompensato\tPLY\t5\t2.8\t2.07",
                "Anta\tMDF\t10\t1\t1", WriteLastJobFiles, {}, kExitJobNotOptimised,
                {"I Pannelli a disposizione non sono sufficienti per evadere la commessa del materiale MDF. Continuo? - "
                 "No",
                 "Ottimizzazione automatica non eseguita: nulla \xE8 stato ottimizzato"},
                std::nullopt, LastJobFilesKept},
        // The answer No stops the whole job, whichever material's row comes first.
        Outcome{"StockShortForTheSecondMaterial", kTwoStocks, kAaaFirst, WriteLastJobFiles, {}, kExitJobNotOptimised,
                {"non sono sufficienti per evadere la commessa del materiale BBB. Continuo? - No",
                 "Ottimizzazione automatica non eseguita: nulla \xE8 stato ottimizzato"},
                std::nullopt, LastJobFilesKept},
        Outcome{"StockShortForTheFirstMaterial", kTwoStocks, kBbbFirst, WriteLastJobFiles, {}, kExitJobNotOptimised,
                {"non sono sufficienti per evadere la commessa del materiale BBB. Continuo? - No",
                 "Ottimizzazione automatica non eseguita: nulla \xE8 stato ottimizzato"},
                std::nullopt, LastJobFilesKept},
        // A material of the stock that the job adds to the materials table.
        Outcome{"NewMaterialNotWrittenToTheTable", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t6\t0.7\t0.4", {},
                [] {
                  gGlinou.StockTableUpdate = 0;
                  ASSERT_TRUE(fs::CreateDirectories(GetArchiveFilePath("Materiali." + GetMaterialsTableExt())));
                },
                kExitOutputNotWritten, {"Salvataggio:", "Materiali"}, true},
        // "A scelta": the kind window, which nobody can answer.
        Outcome{"KindChosenInAWindow", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t6\t0.7\t0.4", {},
                [] {
                  gSysParams.SelectedOtzKind = 5;
                  ASSERT_TRUE(WriteSystemParams(GetSystemParamsPath(true)));
                },
                kExitJobNotOptimised,
                {"Tipo ottimizzazione - Annulla", "Ottimizzazione automatica non eseguita: nulla \xE8 stato ottimizzato"},
                std::nullopt, NoTableWritten},
        Outcome{"LastPlanNotSaved", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t6\t0.7\t0.4",
                [](const test::ScopedHome& h) { ASSERT_TRUE(fs::CreateDirectories(h.File("Archivi/Ultimo.pdt"))); },
                {}, kExitOutputNotWritten, {"Salvataggio Soluzioni:"}, true},
        Outcome{"StartImportWithStockInTheTable", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t6\t0.7\t0.4", {},
                [] {
                  gGlinou.AutoImportOrder = true;
                  ImportAndLookUpStock();
                },
                kExitNormal, {}, true}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvem

namespace talvem {
namespace {

// Another user of a program folder shared with group write plants a link
// at a name the program makes itself, leading to a file of somebody's that
// he cannot read, or to a name not there yet. The job reads and writes none
// of it: it ends 6 when the link stands where the start reads (the job then
// does not run), 9 when it stands where the run writes; the log names the
// link and says the rule, the file elsewhere keeps its bytes (nothing is
// made there) and no file of the program folder holds them.
struct Planted {
  const char* name;
  const char* at;  // in the program folder
  enum Kind { kLink, kDangling, kSecondName, kFolder } kind;
  int status;
  std::function<void(const test::ScopedHome& home)> before = {};  // the folder as the job finds it
};

class UnattendedLinks : public UnattendedStart, public ::testing::WithParamInterface<Planted> {};

// Every file under the folder that holds the text, the planted name apart.
std::vector<std::string> FilesHolding(const std::string& folder, const std::string& text, const std::string& planted) {
  std::vector<std::string> found;
  for (const std::string& f : fs::ListFiles(folder))
    if (folder + f != planted && test::ReadBytes(folder + f).find(text) != std::string::npos)
      found.push_back(folder + f);
  for (const std::string& d : fs::ListFolders(folder))
    if (folder + d != planted)
      for (const std::string& f : FilesHolding(folder + d + "/", text, planted)) found.push_back(f);
  return found;
}

TEST_P(UnattendedLinks, NothingOutsideIsReadOrWrittenAndTheLinkIsNamed) {
  const Planted& c = GetParam();
  WriteJob("N", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t30\t0.7\t0.4");
  test::TempFolder elsewhere;
  const std::string victim = elsewhere.File("segreto");
  const std::string secret = "testo di qualcun altro";
  if (c.kind != Planted::kDangling) test::WriteBytes(victim, secret);
  const std::string at = home.File(c.at);
  if (c.before) c.before(home);
  fs::RemoveTree(at);
  switch (c.kind) {
    case Planted::kSecondName: ASSERT_EQ(::link(victim.c_str(), at.c_str()), 0); break;
    case Planted::kFolder: ASSERT_EQ(::symlink(elsewhere.Path().c_str(), at.c_str()), 0); break;
    default: ASSERT_EQ(::symlink(victim.c_str(), at.c_str()), 0); break;
  }
  EXPECT_TRUE(RunJob()) << "the program did not close by itself";
  EXPECT_EQ(gStart.ExitStatus, c.status);
  const std::string log = fs::FileExists(GetErrorLogPath()) ? test::ReadBytes(GetErrorLogPath()) : std::string();
  const std::string rule = c.kind == Planted::kSecondName ? " ha pi\xF9 di un nome, come un collegamento,"
                                                          : " \xE8 un collegamento,";
  EXPECT_NE(log.find(at + rule + " e il programma non scrive n\xE9 legge i suoi file attraverso un collegamento"),
            std::string::npos)
      << log;
  if (c.kind == Planted::kDangling) {
    EXPECT_TRUE(Files(elsewhere.Path()).empty()) << "a file made through the link";
  } else {
    EXPECT_EQ(Files(elsewhere.Path()), std::vector<std::string>{"segreto"});
    EXPECT_EQ(test::ReadBytes(victim), secret);
    EXPECT_EQ(FilesHolding(home.Path(), secret, at), std::vector<std::string>{}) << "somebody's text copied in";
  }
}

// The work folder a person moved to another disk and linked back: followed as
// set, with the folders the program makes in it, and the job done there.
TEST_F(UnattendedStart, AWorkFolderLinkedToAnotherDiskWorksAsBefore) {
  WriteJob("N", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t30\t0.7\t0.4");
  test::TempFolder disk;
  ASSERT_EQ(::rename(home.File("Archivi").c_str(), disk.File("Archivi").c_str()), 0);
  ASSERT_EQ(::symlink(disk.File("Archivi").c_str(), home.File("Archivi").c_str()), 0);
  EXPECT_TRUE(RunJob()) << "the program did not close by itself";
  EXPECT_EQ(gStart.ExitStatus, kExitNormal);
  for (const char* folder : {"Pdf", "Storico", "Export"})
    EXPECT_FALSE(Files(disk.File("Archivi/") + folder).empty()) << folder;
  EXPECT_TRUE(fs::FileExists(disk.File("Archivi/Ultimo.pdt")));
  EXPECT_TRUE(fs::FileExists(disk.File("Archivi/Materiali.TdM")));
}

// A table of materials in force that the job's stock adds a material to.
void TableInForce(const test::ScopedHome& home) {
  std::vector<std::string> lines = {"21", "1", "15", "", "", "0", "", "1", "TRU", "Lastra", "5", "2800", "2070"};
  lines.resize(7 + 15);
  test::WriteBytes(home.File("Archivi/Materiali.TdM"), test::CrLf(lines));
}

INSTANTIATE_TEST_SUITE_P(
    SharedFolder, UnattendedLinks,
    ::testing::Values(Planted{"MaterialsTable", "Archivi/Materiali.TdM", Planted::kLink, kExitSettingsUnreadable},
                      Planted{"MaterialsTableSecondName", "Archivi/Materiali.TdM", Planted::kSecondName,
                              kExitSettingsUnreadable},
                      Planted{"StateOfTheLastUse", "TgUltima.dat", Planted::kLink, kExitSettingsUnreadable},
                      Planted{"HistoryFolder", "Archivi/Storico", Planted::kFolder, kExitSettingsUnreadable},
                      Planted{"TableBackup", "Archivi/Materiali.O_M", Planted::kLink, kExitOutputNotWritten,
                              TableInForce},
                      Planted{"LastJob", "Archivi/Ultimo.pdp", Planted::kLink, kExitOutputNotWritten},
                      Planted{"RunPdf", "Archivi/Pdf/PT.pdf", Planted::kDangling, kExitOutputNotWritten},
                      Planted{"Export", "Archivi/Export/Tagli.txt", Planted::kLink, kExitOutputNotWritten},
                      Planted{"ExportSecondName", "Archivi/Export/Tagli.txt", Planted::kSecondName,
                              kExitOutputNotWritten}),
    [](const ::testing::TestParamInfo<Planted>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvem

namespace talvem {
namespace {

// Whether a row of the grid holds the text in a cell.
bool GridHolds(const GridData& grid, const std::string& text) {
  for (int r = 1; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c)
      if (grid.Cell(c, r) == text) return true;
  return false;
}

// A full disk at the close: "Ultimo" cannot be saved and the job ends 9. The
// "Ultimo" that is there stays the last job, byte for byte, the state of the
// last use names it as before, and the next start reopens it.
TEST_F(UnattendedStart, AnUltimoNotSavedAtTheCloseIsTheOneTheNextStartReopens) {
  WriteJob("N", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t6\t0.7\t0.4");
  ASSERT_TRUE(RunJob());
  ASSERT_EQ(gStart.ExitStatus, kExitNormal);
  const std::string ultimo = home.File("Archivi/Ultimo.pdt");
  const std::string saved = test::ReadBytes(ultimo);
  const auto named = ReadTextLines(home.File(kSessionStateName));
  ASSERT_TRUE(named);

  form.reset();
  ResetAllUnits();
  InstallQtDrawTargets();
  WriteJob("N", "Lastra\tMDF\t5\t2.8\t2.07", "Fianco\tMDF\t4\t0.72\t0.56");
  EXPECT_TRUE(RunJob([] {
    gStartHooks.SavePlan = [save = gStartHooks.SavePlan](const std::string& name) {
      const test::FullDisk full;
      return save(name);
    };
  }));
  EXPECT_EQ(gStart.ExitStatus, kExitOutputNotWritten);
  EXPECT_EQ(test::ReadBytes(ultimo), saved);
  const auto state = ReadTextLines(home.File(kSessionStateName));
  ASSERT_TRUE(state);
  for (const std::size_t line : {10, 11, 15}) EXPECT_EQ(state->at(line - 1), named->at(line - 1)) << "line " << line;

  // The next start, by hand, shows the last job saved.
  form.reset();
  ResetAllUnits();
  InstallQtDrawTargets();
  form = CreateMainForm({});
  gGlinou.AutoImportOrder = gGlinou.AutoOptimise = gGlinou.AutoCloseAfterRun = false;
  gGlinou.ShowAboutAtStart = false;
  form->show();
  QTest::qWait(200);
  EXPECT_EQ(ui::UnhandledModalCount(), 0);
  EXPECT_EQ(GetFileNamePart(GetCurrentCutPlanFile()), "Ultimo.pdt");
  EXPECT_TRUE(GridHolds(gMainGrids.StringGrid_ord, "Anta"));
  EXPECT_FALSE(GridHolds(gMainGrids.StringGrid_ord, "Fianco"));
}

// Every file and folder below root (folders end with "/"), with its bytes.
std::map<std::string, std::string> FolderTree(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = std::filesystem::relative(entry.path(), root).string();
    if (entry.is_directory())
      tree[name + "/"] = "";
    else
      tree[name] = test::ReadBytes(entry.path().string());
  }
  return tree;
}

// A job whose run would take the parameter set of its order's material
// ("Leggere i parametri del materiale ad ogni ottimizzazione") holding a
// value outside the limits of the parameters window (a blade of 400): the
// job is not run on it and ends with the status of settings nobody chose,
// the set and its line in the log; the program folder is as it was but for
// the log.
struct MaterialSetCase {
  const char* name;
  const char* mode;
  const char* stock;
  const char* order;
  const char* set;
};

class UnattendedMaterialSet : public UnattendedStart, public ::testing::WithParamInterface<MaterialSetCase> {};

TEST_P(UnattendedMaterialSet, TheJobIsNotRunOnASetOutsideTheLimits) {
  const MaterialSetCase& c = GetParam();
  WriteJob(c.mode, c.stock, c.order);
  WriteLastUltimo(home);
  // The folders every start makes, there since the first one.
  for (const char* folder : {"Archivi/Img", "Archivi/Storico"}) ASSERT_TRUE(fs::CreateDirectories(home.File(folder)));
  const std::string set = home.File(c.set);
  test::WriteBytes(set, ParamSetText(9, "400"));
  const auto before = FolderTree(home.Path());
  EXPECT_TRUE(RunJob([] { gGlobal.ReadMatParams = true; })) << "the program did not close by itself";
  EXPECT_EQ(gStart.ExitStatus, kExitSettingsUnreadable);
  const std::string expected = "Lavoro automatico non eseguito, file di impostazioni danneggiato: " + set + ", riga 9\r\n";
  const std::string log = test::ReadBytes(GetErrorLogPath());
  EXPECT_NE(log.find(expected), std::string::npos) << log;
  auto after = FolderTree(home.Path());
  EXPECT_EQ(after.erase(kErrorLogName), 1u);
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, UnattendedMaterialSet,
    ::testing::Values(MaterialSetCase{"Panels", "N", "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t30\t0.7\t0.4",
                                      "Archivi/MDF.poc"},
                      MaterialSetCase{"Bars", "S", "Barra 6000\tALU\t5\t6", "Asta\tALU\t5\t2.5", "Archivi/ALU.poL"}),
    [](const ::testing::TestParamInfo<MaterialSetCase>& info) { return std::string(info.param.name); });

// Nobody is in front to name a file: a save that needs one is not made, no
// window opens, and the log says which choice was given up.
TEST_F(UnattendedStart, ASaveThatNeedsANameIsNotMadeAndIsLogged) {
  form = CreateMainForm({"AUTOIMPORT"});
  InstallFileChoiceDialog();
  gMessages.ToErrorLog = true;
  gMainGrids.StringGrid_ord.SetCell(1, 1, "Anta");
  gCurrentFiles.OrderModified = true;
  EXPECT_FALSE(SaveCurrentCutPlan());
  EXPECT_EQ(ui::UnhandledModalCount(), 0) << "a file dialog waited for an answer";
  const std::string log = fs::FileExists(GetErrorLogPath()) ? test::ReadBytes(GetErrorLogPath()) : std::string();
  EXPECT_NE(log.find("Salva Piano di Taglio Attivo - Annulla"), std::string::npos) << log;
  EXPECT_TRUE(gCurrentFiles.OrderModified);
}

}  // namespace
}  // namespace talvem

namespace talvem {
namespace {

// "ParamAuto.dat" of a job that "AUTOIMPORT" runs: its parameter set (line 5,
// named by its full path, in a folder of its own) and its blade (line 6) are
// the run's, however many new plans the start makes after reading them. The
// folder's own parameters are the defaults: blade 5, no trims.
struct ParamAutoCase {
  const char* name;
  const char* mode;        // "N" panels, "S" bars: line 2 of ParamAuto.dat
  const char* folderMode;  // line 2 of AutoImport.dat, the mode the start reads first
  bool english;
  bool set;           // line 5 names the set: blade 3, trims 15 at the ends, 10 at the sides
  const char* blade;  // line 6
  TDim kerf;          // the run's blade
};

class UnattendedParamAuto : public UnattendedStart, public ::testing::WithParamInterface<ParamAutoCase> {};

TEST_P(UnattendedParamAuto, TheJobIsCutWithTheSetAndTheBladeOfTheFile) {
  const ParamAutoCase& c = GetParam();
  const bool bars = std::string(c.mode) == "S";
  if (c.english) test::WriteBytes(home.File("Lingua.dat"), "2\r\n");
  if (bars)
    WriteJob(c.folderMode, "Barra 6000\tALU\t5\t6", "Asta\tALU\t5\t2.5");
  else
    WriteJob(c.folderMode, "Lastra\tMDF\t5\t2.8\t2.07", "Anta\tMDF\t30\t0.7\t0.4");
  const bool setInBars = std::string(c.folderMode) == "S";
  const std::string set = home.File(setInBars ? "Insiemi/Lavoro.poL" : "Insiemi/Lavoro.poc");
  test::WriteBytes(home.File("ParamAuto.dat"), test::CrLf({"4", c.mode, "", "", c.set ? set : "", c.blade}));
  const bool ran = RunJob([&] {
    gGlinou.AutoReadParamAuto = true;
    // The set, as the parameters window saves one in the mode read first.
    ASSERT_TRUE(fs::CreateDirectories(home.File("Insiemi")));
    const TgSysParamsState folder = gSysParams;
    auto& p = gSysParams;
    p.Kerf = 3;
    p.FourSideTrims = true;
    p.StockTrimLeft = p.StockTrimRight = 15;
    p.StockTrimTop = p.StockTrimBottom = 10;
    ASSERT_EQ(set, home.File("Insiemi/Lavoro." + GetParamSetExt()));
    ASSERT_TRUE(WriteSystemParams(set));
    gSysParams = folder;
  });
  EXPECT_TRUE(ran) << "the program did not close by itself";
  EXPECT_EQ(gStart.ExitStatus, kExitNormal);
  EXPECT_EQ(gGlobal.LinearMode, bars);
  EXPECT_EQ(gInterp.LanguageIndex, c.english ? kEnglish : kItalian);

  const TDim trim = c.set ? 15 : 0, side = c.set && !bars ? 10 : 0;
  EXPECT_EQ(gSysParams.Kerf, c.kerf);
  // Every plan's stock holds one blade and lies inside its trims.
  ASSERT_NE(gListe.UsedPanelList, nullptr);
  for (const TPlanNode* n = gListe.UsedPanelList; n; n = n->Next) {
    EXPECT_EQ(n->L, (bars ? 6000 : 2800) - 2 * trim + c.kerf);
    if (!bars) EXPECT_EQ(n->W, 2070 - 2 * side + c.kerf);
  }
  // The cuts of the export are one blade wide, on the trimmed stock.
  const std::string net = bars ? std::to_string(6000 - 2 * trim)
                               : std::to_string(2800 - 2 * trim) + "x" + std::to_string(2070 - 2 * side);
  const auto cuts = ReadTextLines(ResolveFolder(gFolders.ExportFolder) + "/Tagli.txt");
  ASSERT_TRUE(cuts);
  int rows = 0;
  for (const std::string& line : *cuts) {
    if (line.empty()) continue;
    ++rows;
    std::vector<std::string> f;
    for (std::size_t from = 0;;) {
      const std::size_t tab = line.find('\t', from);
      f.push_back(line.substr(from, tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    ASSERT_GT(f.size(), 6u) << line;
    const std::string kerf = std::to_string(c.kerf);
    if (bars) {
      EXPECT_EQ(f[4], kerf) << line;
      EXPECT_EQ(f[5], net) << line;
    } else {
      EXPECT_TRUE(f[4] == kerf || f[5] == kerf) << line;
      EXPECT_EQ(f[6], net) << line;
    }
  }
  EXPECT_GT(rows, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnattendedParamAuto,
    ::testing::Values(ParamAutoCase{"BladeOnlyPanels", "N", "N", false, false, "4", 4},
                      ParamAutoCase{"SetOnlyPanels", "N", "N", false, true, "", 3},
                      ParamAutoCase{"BothPanels", "N", "N", false, true, "4", 4},
                      ParamAutoCase{"BothPanelsEnglish", "N", "N", true, true, "4", 4},
                      ParamAutoCase{"BladeOnlyBars", "S", "S", false, false, "4", 4},
                      ParamAutoCase{"SetOnlyBars", "S", "S", false, true, "", 3},
                      ParamAutoCase{"BothBars", "S", "S", false, true, "4", 4},
                      ParamAutoCase{"BothBarsEnglish", "S", "S", true, true, "4", 4},
                      // The file switches the mode of the job: the mode's own
                      // parameters, then the file's blade.
                      ParamAutoCase{"BladeSwitchingToBars", "S", "N", false, false, "4", 4},
                      ParamAutoCase{"BladeSwitchingToPanelsEnglish", "N", "S", true, false, "4", 4}),
    [](const ::testing::TestParamInfo<ParamAutoCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvem
