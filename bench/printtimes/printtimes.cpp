// printtimes: a large job optimised in the main window (offscreen), then the
// long outputs timed one by one: the PDF of all plans, the label preview and
// the labels printed to a PDF file, in pages per second.
//
//   printtimes [--mode panel|bar] [--rows N] [--seed N] [--outputs pdf,preview,labels] [--barcode qr|none]
//              [--keep DIR]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "../common/MainWindowBench.h"
#include "core/MainWindowState.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgOtzVal.h"
#include "core/ui/CoreUi.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Mode.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Tagli.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Output.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Random.h"
#include "platform/base/TextFile.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/Shell.h"
#include "printing/PrintingServices.h"
#include "printing/TgStEtic.h"
#include "printing/ui/TgAStGrfUi.h"

namespace {
using namespace talvem;

// Fills stock row 1 with one item of length 6000 (bar) or 2800 by 2070 (panel). Writes order rows
// 1 to rows from an engine seeded with seed, so the same seed rebuilds the same job.
void FillJob(bool bar, int rows, unsigned seed) {
  std::mt19937 rng(seed);
  GridData& s = gMainGrids.StringGrid_pan;
  GridData& o = gMainGrids.StringGrid_ord;
  s.SetRowCount(std::max(s.RowCount(), 3));
  s.SetCell(0, 1, "1");
  s.SetCell(1, 1, "Pannello");
  s.SetCell(2, 1, "BENCH");
  s.SetCell(3, 1, "99999");
  s.SetCell(4, 1, bar ? "6000" : "2800");
  if (!bar) s.SetCell(gColumns.PanColH, 1, "2070");
  if (o.RowCount() < rows + 2) o.SetRowCount(rows + 2);
  // In bar mode there are 1 to 6 copies of 200 to 3000 each. In panel mode there are 1 to 10
  // copies of 150 to 1400 by 100 to 900.
  std::uniform_int_distribution<int> copies(1, bar ? 6 : 10), len(bar ? 200 : 150, bar ? 3000 : 1400),
      wid(100, 900);
  for (int r = 1; r <= rows; ++r) {
    o.SetCell(0, r, std::to_string(r));
    o.SetCell(1, r, "P" + std::to_string(100000 + r));
    o.SetCell(2, r, "BENCH");
    o.SetCell(3, r, std::to_string(copies(rng)));
    o.SetCell(4, r, std::to_string(len(rng)));
    if (!bar) {
      o.SetCell(gColumns.OrdColH, r, std::to_string(wid(rng)));
      o.SetCell(gColumns.OrdColRot, r, "S");
    }
  }
  // Totals are rebuilt once, after every cell is written, so they match the whole grid.
  RefreshGridTotals();
}

// Counts pages by running pdfinfo and reading its "Pages:" line. For example, "Pages:   42" gives
// 42. If pdfinfo fails to finish within 60 s or prints no such line, the result is -1.
int PdfPages(const std::string& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {ToQ(pdf)});
  if (!p.waitForFinished(60000)) return -1;
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  const int at = out.indexOf(QStringLiteral("Pages:"));
  return at < 0 ? -1 : out.mid(at + 6).split('\n').first().trimmed().toInt();
}

void Report(const char* what, double seconds, int pages) {
  // With zero seconds the rate prints as 0 instead of dividing by zero. For example, 120 pages in
  // 4 s print 30.0 pages/s.
  std::printf("%-22s %8.2f s %6d pages %8.1f pages/s\n", what, seconds, pages, seconds > 0 ? pages / seconds : 0);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // The variable is set before QApplication exists, so Qt picks offscreen; a platform already
  // chosen is kept.
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  bool bar = false;
  int rows = 1500;
  unsigned seed = 1;
  std::string outputs = "pdf,preview,labels", keep, barcode = "qr";
  // Options are read as flag-value pairs. A flag with no value after it is ignored, and an unknown
  // flag skips its value. Any mode but "bar" means panel, and a number atoi cannot read becomes 0.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--mode") bar = v == "bar";
    else if (a == "--rows") rows = std::atoi(v.c_str());
    else if (a == "--seed") seed = static_cast<unsigned>(std::atoi(v.c_str()));
    else if (a == "--outputs") outputs = v;
    else if (a == "--keep") keep = v;
    else if (a == "--barcode") barcode = v;
  }
  const std::string home = bench::PrepareBenchHome("printtimes");
  QApplication app(argc, argv);
  std::unique_ptr<TForm1> form = bench::OpenBenchMainWindow(bar);
  auto& p = gSysParams;
  p.Kerf = 4;
  p.SimpleParams = false;
  p.MaxMinutes = 0.2;
  p.CoverageLevel = 1;
  p.AutoUpdateMaterials = false;
  gGlobal.AutoHistory = false;
  // AutoPdf stays off during the run; the PDF step turns it on only around its own export.
  gGlobal.AutoPdf = false;
  // The same seed drives the program's random numbers and FillJob, so runs repeat.
  SetFixedRandomSeed(seed);
  FillJob(bar, rows, seed);

  QElapsedTimer clock;
  clock.start();
  // The clock is already running, so the timing covers the whole run that trigger() makes. Without
  // an enabled Standard1 the bench exits with 1.
  QAction* action = form->Item("Standard1");
  if (!action || !action->isEnabled()) {
    std::fprintf(stderr, "printtimes: Standard1 is not there to press\n");
    return 1;
  }
  action->trigger();
  std::printf("%s job: %d rows, %lld plans, optimised in %.1f s\n", bar ? "bar" : "panel", rows,
              static_cast<long long>(gOtzVal.PlanCount), clock.elapsed() / 1000.0);
  std::fflush(stdout);

  const std::string out = keep.empty() ? home : keep;
  fs::CreateDirectories(out);
  // Outputs are matched as substrings, so their order in the list does not matter.
  if (outputs.find("pdf") != std::string::npos) {
    gGlobal.AutoPdf = true;
    gGlobal.AutoPdfName = out + "/Piani.pdf";
    gFolders.PdfFolder = out;
    clock.restart();
    OtzHooks().ExportPlansToPdf(true, false, true);
    const double s = clock.elapsed() / 1000.0;
    // Pages are counted in the file the printing services last wrote.
    Report("PDF of all plans", s, PdfPages(gPrintingServices.LastPdfFile));
    gGlobal.AutoPdf = false;
  }
  const bool preview = outputs.find("preview") != std::string::npos;
  const bool labels = outputs.find("labels") != std::string::npos;
  if (preview || labels) {
    // Labels come from the produced-pieces view, ungrouped, with the default layout.
    gResultViews.RadioGroup2Index = kViewProducedPieces;
    SwitchResultView(kViewProducedPieces, -1);
    gStEtic.LabelDataGrouped = false;
    FillLabelDataGrid(gMainGrids.StringGrid_RisTot);
    LoadLabelLayout(kDefaultLabelLayoutName);
    // A label for every piece, with a QR code of its reference made by the
    // external generator (when --barcode qr).
    gStEtic.Layout.CopiesPerPiece = true;
    if (barcode == "qr") {
      gStEtic.Layout.BarcodeOn = true;
      gStEtic.Layout.BarcodeOther = true;
      gStEtic.Layout.BarcodeKind = 0;
    }
    // The counter text is refreshed before it is printed.
    UpdateLabelCounter();
    std::printf("labels: %s, barcode %s kind %d\n", gStEtic.CounterText.c_str(),
                gStEtic.Layout.BarcodeOn ? "on" : "off", static_cast<int>(gStEtic.Layout.BarcodeKind));
    std::fflush(stdout);
    if (preview) {
      PrintPreviewPages pages;
      gStEtic.Preview = &pages;
      clock.restart();
      PrintLabels(true);
      const double s = clock.elapsed() / 1000.0;
      // The pointer is cleared at once because pages is local to this block.
      gStEtic.Preview = nullptr;
      Report("label preview", s, pages.PageCount());
    }
    if (labels) {
      // The program printer is switched to PDF output, so PrintLabels(false) writes a file whose
      // pages pdfinfo can count.
      QPrinter& q = ProgramPrinter().Printer();
      q.setOutputFormat(QPrinter::PdfFormat);
      const std::string pdf = out + "/Etichette.pdf";
      q.setOutputFileName(ToQ(pdf));
      clock.restart();
      PrintLabels(false);
      const double s = clock.elapsed() / 1000.0;
      Report("labels to PDF", s, PdfPages(pdf));
    }
  }
  form.reset();
  ui::SetBackend(nullptr);
  // With --keep the outputs go to that folder, and the bench home is left in place too.
  if (keep.empty()) fs::RemoveTree(home);
  return 0;
}
