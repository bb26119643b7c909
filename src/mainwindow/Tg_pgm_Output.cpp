#include "mainwindow/Tg_pgm_Output.h"

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOtzVal.h"
#include "exchange/TgEspDxf.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "platform/base/FileWrite.h"
#include "printing/PrintingServices.h"
#include "printing/TgGrafic.h"
#include "printing/TgOutputRun.h"

namespace talvem {
namespace {

struct PlanOutputHooks {
  OutputAllPlansFn allPlans;
  DrawCutPlanFn onePlan;
  ChoosePdfNameFn chooseName;
  OfferToOpenFn offerToOpen;
};

PlanOutputHooks& Hooks() {
  static PlanOutputHooks hooks;
  return hooks;
}

// The options a PDF run changes, put back however it ends.
class SavedPdfOptions {
 public:
  SavedPdfOptions()
      : pieceSummary_(gSysParams.PrintPieceSummary),
        offsetY_(gGlobal.PlanPageOffsetY),
        topMargin_(gGlobal.PlanPageTopMargin) {}
  ~SavedPdfOptions() {
    gSysParams.PrintPieceSummary = pieceSummary_;
    gGlobal.PlanPageOffsetY = offsetY_;
    gGlobal.PlanPageTopMargin = topMargin_;
  }
  SavedPdfOptions(const SavedPdfOptions&) = delete;
  SavedPdfOptions& operator=(const SavedPdfOptions&) = delete;

 private:
  bool pieceSummary_;
  std::int64_t offsetY_;
  std::int64_t topMargin_;
};

// The document is freed however the drawing ends.
class PlanPdfDocument {
 public:
  PlanPdfDocument() { CreatePlanPdfDoc(); }
  ~PlanPdfDocument() { FreePlanPdfDoc(); }
  PlanPdfDocument(const PlanPdfDocument&) = delete;
  PlanPdfDocument& operator=(const PlanPdfDocument&) = delete;
};

// The run's PDF without its extension: named after the setting or the
// order, in the PDF folder, with the date when that option is on.
std::string AutomaticPdfBase() {
  std::string name = GetFileBaseName(gCurrentFiles.OrderFileName);
  if (IsNotBlank(gGlobal.AutoPdfName)) name = GetFileBaseName(gGlobal.AutoPdfName);
  if (IsBlank(name)) name = "PT";
  return JoinPath(gFolders.PdfFolder, gGlobal.PdfNameWithDate ? name + AddTimeStamp("_") : name);
}

// Saves the run's PDF, drawn, under the name in file. The one without the
// date replaces the file of its name at each run. Each run's PDF with the
// date is a file of its own, put only where nothing stands: a name another
// run's file (or anything else) has taken since it was picked, in the same
// second on this computer or another sharing the folder, is left to it and
// the next free name taken (" (2)", " (3)"...), in file.
bool SaveRunPdf(const std::string& base, std::string& file) {
  if (!gGlobal.PdfNameWithDate) return SavePlanPdfDoc(FilePath(file));
  constexpr int kNameTries = 100;
  for (int tries = 0; tries < kNameTries; ++tries) {
    if (tries > 0) file = FreeDocumentName(base, {"pdf"}) + ".pdf";
    if (SavePlanPdfDoc(FilePath(file).AsNew())) return true;
    if (LastFileErrno() != kNameTaken) return false;
  }
  return false;
}

}  // namespace

void SetPlanOutput(OutputAllPlansFn allPlans, DrawCutPlanFn onePlan) {
  Hooks().allPlans = std::move(allPlans);
  Hooks().onePlan = std::move(onePlan);
}

bool PlanOutputInstalled() { return Hooks().allPlans && Hooks().onePlan; }

void SetPlanPdfDialogs(ChoosePdfNameFn chooseName, OfferToOpenFn offerToOpen) {
  Hooks().chooseName = std::move(chooseName);
  Hooks().offerToOpen = std::move(offerToOpen);
}

std::string PlanPdfNamePart(const std::string& shownPlanTitle) {
  return " " + GetFileBaseName(PlanTitleForFileName(shownPlanTitle));
}

void PreparePrintedPieceLists(bool allPlans) {
  auto& g = gGrafic;
  g.ProducedTotalsText.clear();
  g.UnproducedRows.clear();
  g.UnproducedTotalsText.clear();
  if (!allPlans) return;
  PrintedPieceView(kViewProducedPieces, g.ProducedTotalsText);
  const GridData rows = PrintedPieceView(kViewUnproducedPieces, g.UnproducedTotalsText);
  const auto& c = gColumns;
  const int last = ResultGridLastRow(rows);
  for (int r = 1; r <= last; ++r) {
    bool empty = true;
    for (int col = 0; col <= 4 && empty; ++col) empty = IsBlank(rows.Cell(col, r));
    if (empty) continue;
    g.UnproducedRows.push_back({rows.Cell(0, r), rows.Cell(1, r), rows.Cell(2, r), rows.Cell(3, r), rows.Cell(4, r),
                                gGlobal.PanelMode ? rows.Cell(c.RisColH, r) : std::string(),
                                rows.Cell(c.RisColNote, r)});
  }
  if (g.UnproducedRows.empty()) g.UnproducedTotalsText.clear();
}

void PreparePlanPages(bool allPlans) {
  PreparePrintedPieceLists(allPlans);
  if (allPlans) {
    LoadRunOptions();
  } else {
    ResetRunOptions();
  }
  gGlobal.PlanPageOffsetY = 0;
  gGlobal.PlanPageTopMargin = 0;
}

bool ExportPlansToPdf(bool allPlans, bool materialFilter, bool automatic, const std::string& shownPlanTitle) {
  PreparePlanPages(allPlans);
  const bool written = WritePlansPdf(allPlans, materialFilter, automatic, shownPlanTitle);
  ResetRunOptions();
  return written;
}

bool WritePlansPdf(bool allPlans, bool materialFilter, bool automatic, const std::string& shownPlanTitle) {
  if (!PlanOutputInstalled()) return false;
  gGlobal.PlanPrintSeq = 0;
  const SavedPdfOptions saved;
  const std::string namePart = allPlans ? std::string() : PlanPdfNamePart(shownPlanTitle);
  // The piece summary belongs to the printed plans, not to this document.
  gSysParams.PrintPieceSummary = false;
  if (!allPlans || gOtzVal.PlanCount < 2) gGlobal.PrintPieceSummaryNow = false;

  std::string& file = gPrintingServices.LastPdfFile;
  // The run's own PDF is named by the program; any other by the person.
  const bool runPdf = allPlans && automatic && gGlobal.AutoPdf;
  std::string runBase;
  if (runPdf) {
    runBase = AutomaticPdfBase();
    // Each run a file of its own: one of a run in the same second is left as it is.
    file = (gGlobal.PdfNameWithDate ? FreeDocumentName(runBase, {"pdf"}) : runBase) + ".pdf";
  } else {
    const std::string name = GetFileBaseName(gCurrentFiles.OrderFileName) + namePart;
    file = Hooks().chooseName ? Hooks().chooseName(name) : std::string();
  }
  if (file.empty() || RefusedAsProgramFile(file)) return false;

  bool written = false;
  {
    const PlanPdfDocument document;
    gGrafic.PlanPdfFailed = false;
    if (allPlans) {
      Hooks().allPlans(true, false, materialFilter);
    } else {
      Hooks().onePlan(shownPlanTitle, false, true, gOtzVal.ShownPlanKey, 0, true, true, false);
    }
    // A drawing that failed has been reported by the renderer, a stopped one
    // by the plan output.
    if (!gGrafic.PlanPdfFailed && !(allPlans && OutputRunWasStopped())) {
      written = runPdf ? SaveRunPdf(runBase, file) : SavePlanPdfDoc(FilePath(ChosenPath(file)));
      if (!written) ShowErrorTrDetail("Nella scrittura del file: ", file + LinkRefusalNote());
    }
  }
  // Only a file just written is offered, never an older one of the same name.
  if (written && !automatic && Hooks().offerToOpen) Hooks().offerToOpen("");
  return written;
}

void ExportPlansDxf(bool allPlans, bool materialFilter, const std::string& shownPlanTitle) {
  if (!PlanOutputInstalled()) return;
  gEspDxf.DxfFileCount = 0;
  gEspDxf.DxfFailure.clear();
  gGlobal.PlanPrintSeq = 0;
  if (allPlans) {
    Hooks().allPlans(true, true, materialFilter);
  } else {
    Hooks().onePlan(shownPlanTitle, false, true, gOtzVal.ShownPlanKey, 0, true, true, true);
  }
  const std::int64_t count = gEspDxf.DxfFileCount;
  // One message, after the wait window: the file that stopped the export,
  // or the Stop, with the whole files written before it.
  const std::string written = Translate("Esportazione DXF interrotta: file scritti") + " " + std::to_string(count);
  if (!gEspDxf.DxfFailure.empty()) {
    const std::string failure = gEspDxf.DxfFailure;
    gEspDxf.DxfFailure.clear();
    ShowError(allPlans ? failure + "\n" + written : failure);
  } else if (allPlans && OutputRunWasStopped()) {
    ShowMsg(written);
  } else if (count == 1) {
    ShowMsgTrDetail("Creato il file DXF ", gEspDxf.DxfFileName);
  } else if (count == 0) {
    ShowMsgTr("Nessun file DXF creato");
  } else {
    ShowMsg(gEspDxf.DxfFileName + Translate(" ...   sono stati creati ") + std::to_string(count) +
            Translate(" file DXF"));
  }
}

}  // namespace talvem
