#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgListe.h"
#include "core/TgMessag.h"
#include "core/TgLibrer_Folders.h"
#include "exchange/TgEspDxf.h"
#include "mainwindow/PlanOutputFixture.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Output.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Tagli.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "platform/base/Clock.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/FileSystem.h"
#include "platform/base/FileWrite.h"
#include "platform/base/Ui.h"
#include "printing/PlanFixture.h"
#include "printing/PrintingServices.h"
#include "printing/TgGrafic.h"
#include "support/Processes.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// What happened to the PDF documents: made, saved (where), pages when freed.
struct PdfLog {
  int created = 0;
  std::vector<std::string> saved;
  std::vector<int> pages;
  bool failSave = false;
  std::vector<std::string> texts;  // every text written, page after page
  // When set, each save writes these bytes through the write layer, as the
  // program's document does, and answers as the write went.
  std::string writes;
};

class LoggedPdf : public RecordingPdfDocument {
 public:
  LoggedPdf(double unitsPerPoint, PdfLog& log) : RecordingPdfDocument(unitsPerPoint), log_(log) {}
  ~LoggedPdf() override {
    log_.pages.push_back(PageCount());
    for (const auto& page : pages)
      for (const auto* op : page->canvas.OfKind("TextRect")) log_.texts.push_back(op->Text);
  }
  bool SaveToFile(const FilePath& path) override {
    log_.saved.push_back(path.Path());
    if (!log_.writes.empty()) return WriteFileAtomic(path, log_.writes);
    return !log_.failSave;
  }

 private:
  PdfLog& log_;
};

class LoggedTargets : public RecordingDrawTargets {
 public:
  std::unique_ptr<PdfDocument> NewPdfDocument(double unitsPerPoint) override {
    ++log.created;
    return std::make_unique<LoggedPdf>(unitsPerPoint, log);
  }
  PdfLog log;
};

// Two plans of PlanFixture.h (keys 1 and 2, the second on screen) of the
// order "Cucina Rossi", with the PDF and DXF folders of a temporary data folder.
class PlanOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDrawTargets(&targets_);
    test::PlanFixture::Prepare();
    gFolders.DataFolder = tmp_.Path();
    gFolders.PdfFolder = ".Archivi\\Pdf";
    gFolders.DxfFolder = ".Archivi\\Dxf";
    ASSERT_TRUE(fs::CreateDirectories(tmp_.File("Archivi/Pdf")));
    ASSERT_TRUE(fs::CreateDirectories(tmp_.File("Archivi/Dxf")));
    gCurrentFiles.OrderFileName = tmp_.File("Ordini/Cucina Rossi.ord");
    f_.BuildPanelPlan(1);
    f_.BuildPanelPlan(2);
    gOtzVal.ShownPlanKey = 2;
    SetPlanPdfDialogs(
        [this](const std::string& name) {
          chooserAsked_.push_back(name);
          return chooserAnswer_;
        },
        [this](const std::string& message) { offers_.push_back(message); });
  }
  void TearDown() override {
    ResetAllUnits();
    SetDrawTargets(nullptr);
    SetClock(nullptr);
  }

  std::string PdfFolder() const { return tmp_.File("Archivi/Pdf/"); }
  // A run ending on 15/1/2026 at 10:30:00 that writes its PDF with the date
  // (no order, no name of its own): that PDF's name without its extension.
  std::string DatedRunPdf(FakeClock& clock) {
    clock.SetNow({2026, 1, 15, 10, 30, 0, 0});
    SetClock(&clock);
    gCurrentFiles.OrderFileName.clear();
    gGlobal.AutoPdf = true;
    gGlobal.AutoPdfName.clear();
    gGlobal.PdfNameWithDate = true;
    return PdfFolder() + "PT_13050 del 15-01-2026 ore 10-30-00";
  }
  std::vector<std::string> Messages() const { return ui::Scripted().Texts(ui::Shown::kMessage); }

  LoggedTargets targets_;
  test::TempFolder tmp_;
  test::PlanFixture f_;
  test::ScopedTestPlanOutput output_;
  std::string chooserAnswer_;
  std::vector<std::string> chooserAsked_;
  std::vector<std::string> offers_;
};

TEST_F(PlanOutput, AutomaticPdfIsNamedAfterTheSettingOrTheOrderInThePdfFolder) {
  FakeClock clock;
  clock.SetNow({2026, 1, 15, 10, 30, 0, 0});
  SetClock(&clock);
  const struct {
    std::string order, autoName;
    bool withDate;
    std::string file;
  } cases[] = {
      {"Ordini/Cucina Rossi.ord", "", false, "Cucina Rossi.pdf"},
      {"", "", false, "PT.pdf"},
      {"Ordini/Cucina Rossi.ord", "/altrove/Piano auto.pdf", false, "Piano auto.pdf"},
      // 15/1/2026 is 2026 x 500 + 35 + 15 = 1013050 as a compact date.
      {"", "", true, "PT_13050 del 15-01-2026 ore 10-30-00.pdf"},
      {"Ordini/Cucina Rossi.ord", "", true, "Cucina Rossi_13050 del 15-01-2026 ore 10-30-00.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    targets_.log = {};
    gCurrentFiles.OrderFileName = c.order.empty() ? "" : tmp_.File(c.order);
    gGlobal.AutoPdf = true;
    gGlobal.AutoPdfName = c.autoName;
    gGlobal.PdfNameWithDate = c.withDate;
    EXPECT_TRUE(WritePlansPdf(true, false, true, "2/2"));
    EXPECT_EQ(gPrintingServices.LastPdfFile, PdfFolder() + c.file);
    EXPECT_EQ(targets_.log.saved, std::vector<std::string>{PdfFolder() + c.file});
    ASSERT_EQ(targets_.log.pages.size(), 1u);
    EXPECT_GE(targets_.log.pages[0], 2) << "one page per plan";
  }
  EXPECT_TRUE(chooserAsked_.empty());
  EXPECT_TRUE(offers_.empty());
}

// A run with pieces not produced: the PDF of all plans says so, after the
// last plan, with or without the summary of the pieces produced, and every
// totals line counts what is listed above it, never the order.
TEST_F(PlanOutput, ThePdfOfAllPlansListsThePiecesNotProducedAndTotalsWhatItLists) {
  const std::int64_t mat = GetMaterialId("LAMINATO");
  AddItemRecord(gListe.PieceItemList, "Zoccolo", "LAMINATO", "", "", "", 105, 2805, 1, 1, 3);
  AddNode(gListe.OrderPieceList, kSortNone, 2805, 105, 3, 1, 0, 0, 0, mat, 0, 0, 0);
  SetGridColumnLayout();
  const auto& c = gColumns;
  std::vector<std::string> unread(static_cast<std::size_t>(c.OrdColCount));
  unread[0] = "9", unread[1] = "Vuoto", unread[2] = "LAMINATO", unread[3] = "2", unread[4] = "400";
  gOtzDriver.UnreadableOrderRows = {unread};
  gGridTotals.PlanPrintOrderText = "Totale: 9 Pz      3,560 mq";  // the order's line
  gGlobal.AutoPdf = true;
  for (const bool summary : {true, false}) {
    SCOPED_TRACE(summary ? "with the summary" : "without it");
    targets_.log = {};
    gSysParams.PrintPieceSummary = summary;
    EXPECT_TRUE(ExportPlansToPdf(true, false, true, "2/2"));
    const std::vector<std::string>& texts = targets_.log.texts;
    const auto at = [&texts](const std::string& start) {
      for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i].rfind(start, 0) == 0) return static_cast<int>(i);
      return -1;
    };
    const int title = at("Pezzi NON Prodotti");
    ASSERT_GE(title, 0) << testing::PrintToString(texts);
    EXPECT_GT(at("Zoccolo"), title);
    EXPECT_GT(at("Vuoto"), title);
    EXPECT_GT(at("Totale: 3 Pz      0,280 mq"), at("Vuoto"));
    EXPECT_LT(at("Totale: 9 Pz"), 0) << "the order's totals are not those of a list";
    // The summary: the four pieces of the two plans and their own totals.
    EXPECT_EQ(at("Totale: 4 Pz      2,400 mq") >= 0, summary);
  }
}

// The program's output of all plans takes each plan's pieces, cuts,
// remnants and scraps from lists walked once for all the plans: its pages
// hold what the plans drawn one by one from the lists hold, the summary too.
TEST_F(PlanOutput, ThePlansOfTheIndexedOutputHoldWhatTheyHoldDrawnOneByOne) {
  gGlobal.AutoPdf = true;
  // The two plans made different, so that neither output groups them.
  for (TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next)
    if (n->PlanKey == 2) {
      n->L -= 100;
      n->NetL -= 100;
      break;
    }
  for (const bool summary : {false, true}) {
    SCOPED_TRACE(summary ? "with the summary" : "without it");
    std::vector<std::vector<std::string>> texts;
    for (const bool indexed : {false, true}) {
      if (indexed)
        SetPlanOutput([](bool toPdf, bool toDxf, bool filter) {
          OutputAllPlansWith(&test::DrawTestPlan, toPdf, toDxf, filter);
        }, &test::DrawTestPlan);
      else
        SetPlanOutput(&test::OutputTestPlans, &test::DrawTestPlan);
      targets_.log = {};
      gSysParams.PrintPieceSummary = summary;
      ASSERT_TRUE(ExportPlansToPdf(true, false, true, ""));
      texts.push_back(targets_.log.texts);
    }
    ASSERT_GT(texts[0].size(), 10u);
    EXPECT_EQ(texts[1], texts[0]);
  }
}

// "Non considerare l'ultimo pannello" leaves the newest plan of each
// material out of the figures: the PDF of the same plans gives the figures
// the screen shows, and both say what they leave out.
TEST_F(PlanOutput, ThePdfGivesTheFiguresOfTheScreenAndSaysWhatTheyLeaveOut) {
  // Plans 1 and 2 of LAMINATO, 3 of MDF: 4,500 mq each.
  f_.AddPanel(3005, 1505, "MDF", 3, 2);
  test::PlanFixture::Node(gListe.PlacedPieceList, 1005, 605, 1, 3, 0, 0, f_.mat);
  gGlobal.AutoPdf = true;
  gSysParams.PrintPieceSummary = true;
  const struct {
    bool leaveOut;
    std::string caption, used, totals;
  } cases[] = {
      {false, "Pannelli utilizzati (3)", "Pannelli utilizzati: 3   -   13,500 mq", "Totali: Tagli "},
      // Plan 2, the newest of LAMINATO, and plan 3, the only one of MDF.
      {true, "Pannelli utilizzati (1, tranne l'ultimo di ogni materiale)",
       "Pannelli utilizzati: 1   -   4,500 mq   (tranne l'ultimo di ogni materiale)",
       "Totali: (tranne l'ultimo di ogni materiale) Tagli "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leaveOut ? "the last left out" : "every plan");
    targets_.log = {};
    gSummary.NoLastChecked = c.leaveOut;
    ShowOtzTotals(c.leaveOut);
    EXPECT_EQ(gTotalsTexts.UsedStockCountCaption, c.caption);
    EXPECT_EQ(gSummary.UsedStock, c.leaveOut ? "4,500 mq" : "13,500 mq");
    ASSERT_TRUE(ExportPlansToPdf(true, false, true, "3/3"));
    const std::vector<std::string>& texts = targets_.log.texts;
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.used), texts.end()) << testing::PrintToString(texts);
    const auto totals = std::find_if(texts.begin(), texts.end(),
                                     [](const std::string& t) { return t.rfind("Totali: ", 0) == 0; });
    ASSERT_NE(totals, texts.end());
    EXPECT_EQ(totals->rfind(c.totals, 0), 0u) << *totals;
  }
}

// A PDF with the date of a run that ended in the same second as an earlier
// one leaves that one's file as it is.
TEST_F(PlanOutput, AnAutomaticPdfWithTheDateNeverTakesTheNameOfAnother) {
  FakeClock clock;
  const std::string stamped = DatedRunPdf(clock);
  test::WriteBytes(stamped + ".pdf", "%PDF earlier run");
  test::WriteBytes(stamped + " (2).PDF", "%PDF earlier run");
  EXPECT_TRUE(WritePlansPdf(true, false, true, "2/2"));
  EXPECT_EQ(targets_.log.saved, std::vector<std::string>{stamped + " (3).pdf"});
  EXPECT_EQ(gPrintingServices.LastPdfFile, stamped + " (3).pdf");
}

// Each run's PDF with the date is a file of its own: whatever has taken its
// name while the run drew its plans (another run's PDF, in the same second
// on a copy sharing the folder, a link to a file of another user's or to no
// file, a folder) is left as it stands, and the PDF goes whole to the next
// free name. The PDF without the date replaces the file of its name at each
// run.
TEST_F(PlanOutput, ARunsPdfWithTheDateGoesOnlyWhereNothingStandsWhenItIsWritten) {
  FakeClock clock;
  const std::string stamped = DatedRunPdf(clock);
  test::TempFolder elsewhere;
  const std::string theirs = elsewhere.File("Suo.pdf");
  enum class Taken { kNothing, kAnotherRunsPdf, kLink, kLinkToNothing, kFolder };
  const struct {
    const char* what;
    bool withDate;
    Taken taken;  // what is put at the name while the plans are drawn
    std::string file;
  } cases[] = {
      {"nothing there", true, Taken::kNothing, stamped + ".pdf"},
      {"another run's PDF", true, Taken::kAnotherRunsPdf, stamped + " (2).pdf"},
      {"a link to another user's file", true, Taken::kLink, stamped + " (2).pdf"},
      {"a link to no file", true, Taken::kLinkToNothing, stamped + " (2).pdf"},
      {"a folder", true, Taken::kFolder, stamped + " (2).pdf"},
      {"without the date, the last run's PDF", false, Taken::kAnotherRunsPdf, PdfFolder() + "PT.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::RemoveTree(PdfFolder());
    ASSERT_TRUE(fs::CreateDirectories(PdfFolder()));
    ::unlink(theirs.c_str());
    if (c.taken == Taken::kLink) test::WriteBytes(theirs, "dell'utente");
    gGlobal.PdfNameWithDate = c.withDate;
    targets_.log = {};
    targets_.log.writes = "%PDF di questa esecuzione";
    std::string picked;
    SetPlanOutput(
        [&](bool toPdf, bool toDxf, bool filter) {
          picked = gPrintingServices.LastPdfFile;
          switch (c.taken) {
            case Taken::kNothing: break;
            case Taken::kAnotherRunsPdf: test::WriteBytes(picked, "%PDF dell'altra"); break;
            case Taken::kLink:
            case Taken::kLinkToNothing: ASSERT_EQ(::symlink(theirs.c_str(), picked.c_str()), 0); break;
            case Taken::kFolder: ASSERT_TRUE(fs::CreateDirectory(picked)); break;
          }
          test::OutputTestPlans(toPdf, toDxf, filter);
        },
        &test::DrawTestPlan);
    EXPECT_TRUE(WritePlansPdf(true, false, true, "2/2")) << LastFileError();
    EXPECT_EQ(gPrintingServices.LastPdfFile, c.file);
    EXPECT_EQ(test::ReadBytes(c.file), "%PDF di questa esecuzione");
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    if (c.file == picked) continue;
    struct stat st;
    ASSERT_EQ(::lstat(picked.c_str(), &st), 0) << "what took the name stays";
    switch (c.taken) {
      case Taken::kAnotherRunsPdf: EXPECT_EQ(test::ReadBytes(picked), "%PDF dell'altra"); break;
      case Taken::kLink: EXPECT_TRUE(S_ISLNK(st.st_mode)); EXPECT_EQ(test::ReadBytes(theirs), "dell'utente"); break;
      case Taken::kLinkToNothing: EXPECT_FALSE(fs::FileExists(theirs)) << "nothing made through the link"; break;
      case Taken::kFolder: EXPECT_TRUE(S_ISDIR(st.st_mode)); break;
      case Taken::kNothing: break;
    }
  }
}

// A stress run by hand (--gtest_also_run_disabled_tests): two copies sharing
// the PDF folder end run after run in the same second, each writing its PDF
// with the date. Every run's PDF is whole under a name of its own.
TEST_F(PlanOutput, DISABLED_TwoCopiesWritingDatedPdfsInTheSameSecondOverAndOver) {
  FakeClock clock;  // the same second for every run
  DatedRunPdf(clock);
  constexpr int kRuns = 500;
  const std::vector<int> failed = test::RunInProcesses(2, [this](int copy) {
    int failures = 0;
    for (int run = 0; run < kRuns; ++run) {
      targets_.log.writes = "%PDF copia " + std::to_string(copy) + " esecuzione " + std::to_string(run);
      failures += WritePlansPdf(true, false, true, "2/2") ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
  });
  EXPECT_EQ(failed, (std::vector<int>{0, 0}));
  std::vector<std::string> runs;
  for (const std::string& name : fs::ListFiles(PdfFolder())) runs.push_back(test::ReadBytes(PdfFolder() + name));
  EXPECT_EQ(runs.size(), 2u * kRuns) << "one file a run, no temporary left";
  std::sort(runs.begin(), runs.end());
  EXPECT_EQ(std::unique(runs.begin(), runs.end()) - runs.begin(), 2 * kRuns) << "each run's PDF whole, once";
}

TEST_F(PlanOutput, WithoutTheAutomaticSettingTheUserChoosesTheName) {
  chooserAnswer_ = tmp_.File("Scelto.pdf");
  EXPECT_TRUE(WritePlansPdf(true, false, true, "2/2"));
  EXPECT_EQ(chooserAsked_, std::vector<std::string>{"Cucina Rossi"});
  EXPECT_EQ(targets_.log.saved, std::vector<std::string>{chooserAnswer_});
  EXPECT_TRUE(offers_.empty()) << "automatic: nothing offered";
}

// The plan's title never splits the name into folders.
TEST_F(PlanOutput, PdfOfTheShownPlanProposesTheOrderAndTheTitle) {
  const struct {
    const char* title;
    const char* proposed;
  } cases[] = {{"3/12", "Cucina Rossi 3-12"}, {"7\\15", "Cucina Rossi 7-15"}, {"Piano 2/5", "Cucina Rossi Piano 2-5"}};
  chooserAnswer_ = tmp_.File("Scelto.pdf");
  for (const auto& c : cases) {
    chooserAsked_.clear();
    test::PlanOutputCalls().clear();
    EXPECT_TRUE(WritePlansPdf(false, false, false, c.title));
    EXPECT_EQ(chooserAsked_, std::vector<std::string>{c.proposed});
    ASSERT_EQ(test::PlanOutputCalls().size(), 1u);
    const auto& call = test::PlanOutputCalls()[0];
    EXPECT_EQ(call.title, c.title);
    EXPECT_EQ(call.planKey, 2);
    EXPECT_TRUE(call.toPdf);
    EXPECT_FALSE(call.toDxf);
  }
  EXPECT_EQ(offers_, std::vector<std::string>(3, ""));
}

TEST_F(PlanOutput, CancelledChoiceDrawsNothingAndRestoresTheOptions) {
  gSysParams.PrintPieceSummary = true;
  gGlobal.PlanPageOffsetY = 77;
  gGlobal.PlanPageTopMargin = 5;
  EXPECT_FALSE(WritePlansPdf(false, false, false, "1/2"));
  EXPECT_EQ(targets_.log.created, 0);
  EXPECT_TRUE(test::PlanOutputCalls().empty());
  EXPECT_TRUE(offers_.empty());
  EXPECT_TRUE(gSysParams.PrintPieceSummary);
  EXPECT_EQ(gGlobal.PlanPageOffsetY, 77);
  EXPECT_EQ(gGlobal.PlanPageTopMargin, 5);
}

TEST_F(PlanOutput, FailedDrawingOrSaveOffersNoFile) {
  chooserAnswer_ = tmp_.File("Scelto.pdf");
  // An older file of the same name must not be offered as the new one.
  test::WriteBytes(chooserAnswer_, "%PDF-1.4 vecchio");
  SetPlanOutput(&test::OutputTestPlans, [](const std::string&, bool, bool, std::int64_t, std::int64_t, bool, bool,
                                           bool) { gGrafic.PlanPdfFailed = true; });
  EXPECT_FALSE(WritePlansPdf(false, false, false, "1/2"));
  EXPECT_TRUE(targets_.log.saved.empty());
  EXPECT_EQ(targets_.log.pages.size(), 1u) << "the document is freed";
  EXPECT_TRUE(Messages().empty()) << "the renderer has reported the failure";

  SetPlanOutput(&test::OutputTestPlans, &test::DrawTestPlan);
  targets_.log.failSave = true;
  EXPECT_FALSE(WritePlansPdf(false, false, false, "1/2"));
  EXPECT_EQ(targets_.log.saved, std::vector<std::string>{chooserAnswer_});
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Nella scrittura del file: " + chooserAnswer_});
  EXPECT_TRUE(offers_.empty());
}

// The options of all plans or of one plan while drawing; those of one plan afterwards.
TEST_F(PlanOutput, PrintOptionsOfTheCaseWhileDrawing) {
  struct Seen {
    bool codes, pieceSummary, pieceSummaryNow;
    std::int64_t offsetY;
  };
  std::vector<Seen> seen;
  const auto record = [&] {
    seen.push_back({gGlobal.PlanPrtCodes, gSysParams.PrintPieceSummary, gGlobal.PrintPieceSummaryNow,
                    gGlobal.PlanPageOffsetY});
    gGlobal.PlanPageOffsetY = 999;  // as a renderer leaves it
  };
  SetPlanOutput([&](bool, bool, bool) { record(); },
                [&](const std::string&, bool, bool, std::int64_t, std::int64_t, bool, bool, bool) { record(); });
  gGlobal.AutoPdf = true;
  chooserAnswer_ = tmp_.File("Scelto.pdf");
  const struct {
    bool all;
    std::int64_t plans;
    bool codes, summaryNow;
  } cases[] = {{true, 2, true, true}, {true, 1, true, false}, {false, 2, false, false}};
  for (const auto& c : cases) {
    seen.clear();
    gOtzVal.PlanCount = c.plans;
    gSysParams.PlanPrtCodesAll = true;
    gSysParams.PlanPrtCodesOne = false;
    gSysParams.PrintPieceSummary = true;
    gGlobal.PlanPrtCodes = !c.codes;
    gGlobal.PlanPageOffsetY = 50;
    ExportPlansToPdf(c.all, false, true, "1/2");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].codes, c.codes);
    EXPECT_FALSE(seen[0].pieceSummary);
    EXPECT_EQ(seen[0].pieceSummaryNow, c.summaryNow);
    EXPECT_EQ(seen[0].offsetY, 0);
    EXPECT_FALSE(gGlobal.PlanPrtCodes) << "one plan's options afterwards";
    EXPECT_TRUE(gSysParams.PrintPieceSummary);
    EXPECT_EQ(gGlobal.PlanPageOffsetY, 0);
  }
}

TEST_F(PlanOutput, DxfOfAllPlansReportsTheCountAndTheLastName) {
  ExportPlansDxf(true, true, "2/2");
  EXPECT_EQ(fs::ListFiles(tmp_.File("Archivi/Dxf")),
            (std::vector<std::string>{"LAMINATO_3000x1500_1-2.dxf", "LAMINATO_3000x1500_2-2.dxf"}));
  EXPECT_EQ(Messages(), std::vector<std::string>{"LAMINATO_3000x1500_2-2.dxf ...   sono stati creati 2 file DXF"});
  ASSERT_FALSE(test::PlanOutputCalls().empty());
  const auto& all = test::PlanOutputCalls()[0];
  EXPECT_TRUE(all.toPdf && all.toDxf && all.materialFilter);

  // The count starts again with each command.
  ui::Scripted().Clear();
  ExportPlansDxf(false, false, "7/15");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Creato il file DXF LAMINATO_3000x1500_7-15.dxf"});
  EXPECT_EQ(test::PlanOutputCalls().back().planKey, 2);
  EXPECT_TRUE(fs::FileExists(tmp_.File("Archivi/Dxf/LAMINATO_3000x1500_7-15.dxf")));
}

// The DXF of all plans through the loop of the "Tagli" tab, on two plans
// made different so that it draws both.
class PlanOutputDxf : public PlanOutput {
 protected:
  void SetUp() override {
    PlanOutput::SetUp();
    for (TPlanNode* n = gListe.PlacedPieceList; n; n = n->Next)
      if (n->PlanKey == 2) {
        n->L -= 100;
        n->NetL -= 100;
        break;
      }
    SetPlanOutput([](bool toPdf, bool toDxf, bool filter) { OutputAllPlansWith(&test::DrawTestPlan, toPdf, toDxf, filter); },
                  &test::DrawTestPlan);
  }
  std::string Dxf(const std::string& name) const { return tmp_.File("Archivi/Dxf/" + name); }
  std::size_t DxfDrawn() const {
    const auto& calls = test::PlanOutputCalls();
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.toDxf && !c.title.empty(); }));
  }
};

// The first file that cannot be written ends the export: one error names it
// with the system's reason and counts the whole files written before it; no
// plan after it is tried.
TEST_F(PlanOutputDxf, TheFirstFileThatCannotBeWrittenEndsTheExportWithOneMessage) {
  const struct {
    std::string folder, blocked, failed;
    std::size_t drawn;
    std::string written;
  } cases[] = {
      {".Archivi\\Manca", "", "Archivi/Manca/LAMINATO_3000x1500_1-2.dxf (No such file or directory)", 1, "0"},
      {".Archivi\\Dxf", "LAMINATO_3000x1500_2-2.dxf", "Archivi/Dxf/LAMINATO_3000x1500_2-2.dxf (Is a directory)", 2, "1"},
      {".Archivi\\Dxf", "LAMINATO_3000x1500_1-2.dxf", "Archivi/Dxf/LAMINATO_3000x1500_1-2.dxf (Is a directory)", 1, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failed);
    ui::Scripted().Clear();
    test::PlanOutputCalls().clear();
    for (const std::string& f : fs::ListFiles(tmp_.File("Archivi/Dxf"))) fs::DeleteFile(Dxf(f));
    for (const std::string& f : fs::ListFolders(tmp_.File("Archivi/Dxf"))) fs::RemoveDirectory(Dxf(f));
    gFolders.DxfFolder = c.folder;
    if (!c.blocked.empty()) fs::CreateDirectories(Dxf(c.blocked));
    ExportPlansDxf(true, false, "2/2");
    EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Impossibile scrivere il file: " + tmp_.File(c.failed) +
                                                   "\nEsportazione DXF interrotta: file scritti " + c.written});
    EXPECT_EQ(DxfDrawn(), c.drawn);
    EXPECT_EQ(fs::ListFiles(tmp_.File("Archivi/Dxf")).size(), c.written == "1" ? 1u : 0u);
    EXPECT_TRUE(gEspDxf.DxfFailure.empty()) << "reported once";
  }
  // The plan on screen alone: the file and its reason.
  ui::Scripted().Clear();
  gFolders.DxfFolder = ".Archivi\\Manca";
  ExportPlansDxf(false, false, "7/15");
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: Impossibile scrivere il file: " +
                                                 tmp_.File("Archivi/Manca/LAMINATO_3000x1500_7-15.dxf") +
                                                 " (No such file or directory)"});
}

// Every drawing's file is judged before the first plan is drawn: the
// program's settings folder as the DXF folder gets one error and no plan.
TEST_F(PlanOutputDxf, TheProgramsOwnFilesAreRefusedBeforeAnyPlanIsDrawn) {
  gFolders.SysFolder = tmp_.File("Sys/");
  ASSERT_TRUE(fs::CreateDirectories(gFolders.SysFolder));
  gFolders.DxfFolder = tmp_.File("Sys");
  ExportPlansDxf(true, false, "2/2");
  EXPECT_EQ(Messages(), std::vector<std::string>{"ERRORE: File riservato al programma, non scritto: " +
                                                 tmp_.File("Sys/LAMINATO_3000x1500_1-2.dxf") +
                                                 "\nEsportazione DXF interrotta: file scritti 0"});
  EXPECT_EQ(DxfDrawn(), 0u);
  EXPECT_TRUE(fs::ListFiles(gFolders.SysFolder).empty());
  EXPECT_TRUE(gEspDxf.DxfFailure.empty()) << "reported once";
}

// Stop ends the export after the file of the plan it was pressed on: the
// message says it was stopped and how many whole files were written.
TEST_F(PlanOutputDxf, AStoppedExportSaysSoWithTheFilesWritten) {
  gMessag.StopAtUpdate = 1;
  ExportPlansDxf(true, false, "2/2");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Esportazione DXF interrotta: file scritti 1"});
  EXPECT_EQ(fs::ListFiles(tmp_.File("Archivi/Dxf")), std::vector<std::string>{"LAMINATO_3000x1500_1-2.dxf"});
  EXPECT_EQ(DxfDrawn(), 1u);
  EXPECT_FALSE(gMessag.Shown);

  // The next export, not stopped, says what it wrote.
  ui::Scripted().Clear();
  gMessag.StopAtUpdate = 0;
  ExportPlansDxf(true, false, "2/2");
  EXPECT_EQ(Messages(), std::vector<std::string>{"LAMINATO_3000x1500_2-2.dxf ...   sono stati creati 2 file DXF"});
  // Nor is the one plan on screen taken for stopped afterwards.
  ui::Scripted().Clear();
  gMessag.StopAtUpdate = 1;
  ExportPlansDxf(true, false, "2/2");
  ui::Scripted().Clear();
  ExportPlansDxf(false, false, "7/15");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Creato il file DXF LAMINATO_3000x1500_7-15.dxf"});
}

TEST_F(PlanOutput, WithoutThePlanOutputNothingIsWrittenOrSaid) {
  SetPlanOutput({}, {});
  EXPECT_FALSE(PlanOutputInstalled());
  gGlobal.AutoPdf = true;
  EXPECT_FALSE(WritePlansPdf(true, false, true, ""));
  ExportPlansDxf(true, false, "");
  EXPECT_EQ(targets_.log.created, 0);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(fs::ListFiles(tmp_.File("Archivi/Dxf")).empty());
}

}  // namespace
}  // namespace talvem
