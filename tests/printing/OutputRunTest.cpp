// The wait window of the long outputs: the pages (or plans) counted on it,
// Stop at a given update, and what a stopped output leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TgLibrer_Folders.h"
#include "core/TgMessag.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/Ui.h"
#include "printing/PrintingServices.h"
#include "printing/TgAStGrf.h"
#include "printing/TgOutputRun.h"
#include "printing/TgStEtic.h"
#include "support/RecordingWaitView.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

// PDF documents whose save is only recorded, kept past the output.
struct PdfSaves {
  std::vector<std::string> paths;
};
class LoggedPdf : public RecordingPdfDocument {
 public:
  LoggedPdf(double unitsPerPoint, PdfSaves& log) : RecordingPdfDocument(unitsPerPoint), log_(log) {}
  bool SaveToFile(const FilePath& path) override {
    log_.paths.push_back(path.Path());
    return true;
  }

 private:
  PdfSaves& log_;
};
class LoggedTargets : public RecordingDrawTargets {
 public:
  std::unique_ptr<PdfDocument> NewPdfDocument(double unitsPerPoint) override {
    return std::make_unique<LoggedPdf>(unitsPerPoint, saves);
  }
  PdfSaves saves;
};

// counts labels of one reference each, 24 to a sheet.
void SetLabelRows(int count) {
  GridData source(8, count + 1);
  source.SetRowTexts(0, {"Codice", "Riferimento", "Materiale", "N.pz", "Largh.", "Alt.", "Pannello", "Note"});
  for (int i = 1; i <= count; ++i)
    source.SetRowTexts(i, {std::to_string(i), "R" + std::to_string(i), "MDF", "1", "100", "50", "1", ""});
  FillLabelDataGrid(source);
  gStEtic.Layout.FieldSlots[2] = {"Arial", 30, 0, 8, 0, 2, 5, 0, 0, 0, 0, 0, false, false, "", ""};
}

// A table of rows rows: enough for several pages.
TTabularDialog TableOf(int rows) {
  TTabularDialog d;
  d.Grid = GridData(2, rows + 2);
  d.Grid.SetRowTexts(0, {"0", "1"});
  d.Grid.SetRowTexts(1, {"N.", "Descrizione"});
  for (int r = 1; r <= rows; ++r) d.Grid.SetRowTexts(r + 1, {std::to_string(r), "Pannello " + std::to_string(r)});
  d.LastRow = rows;
  d.Selection = "SS";
  d.Title = "Elenco";
  return d;
}

class OutputRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetWaitWindowView(&view_);
    SetDrawTargets(&targets_);
    gFolders.ArchiveFolder = gFolders.TmpFolder = gFolders.DataFolder = tmp_.Path();
  }
  void TearDown() override {
    SetWaitWindowView(nullptr);
    SetDrawTargets(nullptr);
  }
  static std::vector<std::string> Messages() { return ui::Scripted().Texts(ui::Shown::kMessage); }
  RecordingPrinter& Printer() { return targets_.printer; }

  test::RecordingWaitView view_;
  LoggedTargets targets_;
  test::TempFolder tmp_;
};

TEST_F(OutputRunTest, TheLabelPrintCountsItsPagesOnTheWaitWindowWithStop) {
  SetLabelRows(24 * 3 + 1);  // four sheets
  ASSERT_TRUE(PrintLabels(false));
  EXPECT_EQ(Printer().pages.size(), 4u);
  ASSERT_FALSE(view_.messages.empty());
  EXPECT_EQ(view_.messages.front(), "Stampa Etichette\nPag. 0 / 4");
  EXPECT_EQ(view_.messages.back(), "Stampa Etichette\nPag. 3 / 4");
  EXPECT_EQ(view_.positions.back(), 75);
  EXPECT_TRUE(std::is_sorted(view_.positions.begin(), view_.positions.end()));
  EXPECT_FALSE(view_.shown) << "closed at the end";
  EXPECT_FALSE(view_.stopVisible);
  EXPECT_FALSE(gMessag.BusyCursor);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(OutputRunTest, AStoppedLabelOutputSendsAndShowsNothing) {
  struct Case {
    bool preview;
    int stopAt;
  };
  for (const Case c : {Case{false, 1}, Case{false, 3}, Case{true, 1}, Case{true, 2}}) {
    SCOPED_TRACE(testing::Message() << "preview " << c.preview << ", stop at " << c.stopAt);
    ResetAllUnits();
    ui::Scripted().shown.clear();
    gFolders.ArchiveFolder = gFolders.TmpFolder = tmp_.Path();
    Printer() = RecordingPrinter{};
    SetLabelRows(24 * 4);
    RecordingPreviewPages pages;
    gStEtic.Preview = &pages;
    gMessag.StopAtUpdate = c.stopAt;
    EXPECT_FALSE(PrintLabels(c.preview));
    if (c.preview) {
      EXPECT_TRUE(Printer().events.empty());
      EXPECT_EQ(Messages(), std::vector<std::string>{"Anteprima interrotta"});
    } else {
      // The job is abandoned after the pages begun, never ended.
      ASSERT_FALSE(Printer().events.empty());
      EXPECT_EQ(Printer().events.back(), "Abort");
      EXPECT_EQ(std::count(Printer().events.begin(), Printer().events.end(), "EndDoc"), 0);
      EXPECT_EQ(Printer().pages.size(), static_cast<std::size_t>(c.stopAt));
      EXPECT_EQ(Messages(), std::vector<std::string>{"Stampa interrotta"});
    }
    EXPECT_FALSE(gMessag.Shown);
    EXPECT_EQ(gOutputRun.Depth, 0);
  }
}

TEST_F(OutputRunTest, AStoppedTableWritesNoPdfPrintsNothingAndShowsNoPreview) {
  struct Case {
    TTabularAction action;
    const char* message;
  };
  for (const Case c : {Case{TTabularAction::Pdf, "Creazione del PDF interrotta: nessun file scritto"},
                       Case{TTabularAction::Print, "Stampa interrotta"},
                       Case{TTabularAction::Preview, "Anteprima interrotta"}}) {
    SCOPED_TRACE(c.message);
    ResetAllUnits();
    ui::Scripted().shown.clear();
    gFolders.ArchiveFolder = gFolders.DataFolder = tmp_.Path();
    Printer() = RecordingPrinter{};
    // A sheet in points: the recording texts as high as on the PDF page.
    Printer().portraitWidth = 595;
    Printer().portraitHeight = 842;
    Printer().dpi = 72;
    TTabularDialog d = TableOf(200);
    RecordingPreviewPages pages;
    gPrintingServices.LastPdfFile = tmp_.File("Elenco.pdf");
    gMessag.StopAtUpdate = 2;
    EXPECT_FALSE(RunTabularPrint(d, c.action, pages));
    EXPECT_TRUE(targets_.saves.paths.empty());
    if (c.action == TTabularAction::Print) {
      ASSERT_FALSE(Printer().events.empty());
      EXPECT_EQ(Printer().events.back(), "Abort");
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_FALSE(gMessag.Shown);
  }
}

TEST_F(OutputRunTest, ATableNotStoppedCountsItsPagesAndIsWritten) {
  TTabularDialog d = TableOf(200);
  RecordingPreviewPages pages;
  gPrintingServices.LastPdfFile = tmp_.File("Elenco.pdf");
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Pdf, pages));
  EXPECT_EQ(targets_.saves.paths, std::vector<std::string>{gPrintingServices.LastPdfFile});
  ASSERT_GE(view_.messages.size(), 3u) << "a table of several pages";
  // Pages not known before: counted without a total.
  EXPECT_EQ(view_.messages.back(), "Crea PDF\nPag. " + std::to_string(view_.messages.size() - 1));

  // The preview counts them first, then draws them against their number.
  view_.messages.clear();
  ASSERT_TRUE(RunTabularPrint(d, TTabularAction::Preview, pages));
  const std::string last = "Anteprima\nPag. " + std::to_string(pages.PageCount() - 1) + " / " +
                           std::to_string(pages.PageCount());
  EXPECT_EQ(view_.messages.back(), last);
  EXPECT_TRUE(view_.barVisible);
  EXPECT_TRUE(Messages().empty());
}

// Stop is taken at the first step after it was pressed, also a step that
// changes nothing on the window (Stop pressed while a box of the run waited
// for its answer, when no update was due).
TEST_F(OutputRunTest, AStopIsTakenAtTheNextStep) {
  OutputRun run("Stampa Etichette", "Pag.", 1000);
  ASSERT_TRUE(run.Step());
  const std::size_t updates = view_.messages.size();
  RequestWaitStop();
  EXPECT_FALSE(run.Step());
  EXPECT_EQ(view_.messages.size(), updates) << "a step with nothing new to show";
  EXPECT_TRUE(run.Stopped());
}

// A Stop that comes with the last page (plan) done stops nothing: the output
// is whole and is made as usual.
TEST_F(OutputRunTest, AStopWithEveryPageDoneStopsNothing) {
  {
    OutputRun run("Crea PDF", "Piano di taglio", 3);
    ASSERT_TRUE(run.Step());
    ASSERT_TRUE(run.Step());
    RequestWaitStop();
    EXPECT_TRUE(run.Step());
    EXPECT_FALSE(run.Stopped());
    EXPECT_TRUE(OutputRunGoesOn());
  }
  EXPECT_FALSE(OutputRunWasStopped());
  EXPECT_FALSE(gMessag.Shown);
}

// A print job that fails says what on: the file the job went to and the
// system's reason, as the printer tells them.
TEST_F(OutputRunTest, AFailedPrintNamesTheFileAndTheReason) {
  const std::string failure = "/dischi/pieno/Piani.pdf (No space left on device)";
  struct Case {
    const char* message;
    std::function<bool()> print;
  };
  const Case cases[] = {
      {"ERRORE: Errore durante la stampa 2: ",
       [] {
         SetLabelRows(24 * 2);
         return PrintLabels(false);
       }},
      {"ERRORE: Durante la stampa 3: ",
       [] {
         TTabularDialog d = TableOf(20);
         RecordingPreviewPages pages;
         return RunTabularPrint(d, TTabularAction::Print, pages);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ResetAllUnits();
    ui::Scripted().shown.clear();
    gFolders.ArchiveFolder = gFolders.TmpFolder = gFolders.DataFolder = tmp_.Path();
    Printer() = RecordingPrinter{};
    Printer().failEnd = true;
    Printer().failureText = failure;
    EXPECT_FALSE(c.print());
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message + failure});
  }
}

}  // namespace
}  // namespace talvem
