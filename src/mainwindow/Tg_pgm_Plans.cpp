#include "mainwindow/Tg_pgm_Plans.h"

#include <algorithm>
#include <vector>

#include "core/MainWindowState.h"
#include "core/SaveConflict.h"
#include "core/TgComuni.h"
#include "core/TgDatiCommessa.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Text.h"
#include "core/TgListe.h"
#include "core/TgListe_Query.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "core/TgPrezzo_Quote.h"
#include "core/TgSceltaFile.h"
#include "mainwindow/Tg_pgm_Checks.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Input.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Start.h"
#include "mainwindow/Tg_pgm_Totali.h"
#include "optimisation/TgSoluz.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"

namespace talvem {

namespace {

void RunHook(const std::function<void()>& hook) {
  if (hook) hook();
}

void EnableResultCommands(bool enabled) {
  if (gPlanFilesHooks.EnableResultCommands) gPlanFilesHooks.EnableResultCommands(enabled);
}

std::string PlanFilter() { return Translate("Piani di Taglio") + " |*." + GetCutPlanExt(); }
std::string PlanCompanions() { return GetCutPlanStockExt() + "|" + GetCutPlanOrderExt(); }

// The shared file choice; a choice without a name counts as none.
bool ChoosePlanFile(const std::string& title, const std::string& defaultName, bool saveMode,
                    const std::string& folder) {
  gSceltaFile.LastChosenFile.clear();
  const FileChoiceFn& choose = gPgmFilesHooks.ChooseFile;
  if (!choose) return false;
  return choose(title, "", defaultName, saveMode, PlanCompanions(), PlanFilter(), GetCutPlanExt(), folder) &&
         !gSceltaFile.LastChosenFile.empty();
}

// The plan's three files on disk: solution, stock grid, order grid.
std::vector<std::string> PlanFilePaths(const std::string& base) {
  return {ResolveArchiveFilePath(SetFileExt(base, GetCutPlanExt())),
          ResolveArchiveFilePath(SetFileExt(base, GetCutPlanStockExt())),
          ResolveArchiveFilePath(SetFileExt(base, GetCutPlanOrderExt()))};
}

// Each of the three files is judged as the file it reaches, whatever the
// name came from: a name chosen, the current one, a link planted since.
bool PlanFilesRefused(const std::string& base) {
  for (const std::string& file : PlanFilePaths(base))
    if (RefusedAsProgramFile(file)) return true;
  return false;
}

// A plan another copy of the program is saving, refused to an opening or a save.
constexpr const char* kPlanBeingSaved =
    "Il piano di taglio \xE8 in salvataggio da un'altra copia del programma, riprovare tra poco: ";

// Set while the quote is saved with the grids its solution was made from in
// place of those on screen, which then stay unsaved.
bool gSolutionGridsSave = false;

// How writing a plan's files went.
enum class TPlanWrite {
  kWritten,
  kFailed,     // reported
  kNameTaken,  // a new plan's name was taken meanwhile: nothing written, nothing reported
  // Another copy's save of the plan ended while this one wrote: its files
  // stay, nothing reported; WritePlanFiles's last argument names the file
  // where the two met.
  kSavedMeanwhile,
};

// The solution and the two grids under the base name, written as one: when
// any of them cannot be written, the plan's files on disk stay as they were,
// the one that failed is reported and no flag changes. The flags, when given,
// are cleared once all three are written. A new plan (asNew) is written only
// under names where nothing stands.
TPlanWrite WritePlanFiles(const FilePath& plan, bool asNew, bool* planFlag, bool* stockFlag, bool* orderFlag,
                          std::string* metAt = nullptr) {
  const std::string& base = plan.Path();
  if (PlanFilesRefused(base)) return TPlanWrite::kFailed;
  const bool apart = gSolutionGridsSave && gPlanFiles.SolutionGridsKept;
  if (apart) stockFlag = orderFlag = nullptr;
  RunHook(gPlanFilesHooks.StoreImprovementList);
  const std::string solutionName = SetFileExt(base, GetCutPlanExt());
  const std::string stockName = SetFileExt(base, GetCutPlanStockExt());
  const std::string orderName = SetFileExt(base, GetCutPlanOrderExt());
  TextFileWriter solution(plan.With(ResolveArchiveFilePath(solutionName)));
  TextFileWriter stock(plan.With(ResolveArchiveFilePath(stockName)));
  TextFileWriter order(plan.With(ResolveArchiveFilePath(orderName)));
  WriteSolutionsTo(solution);
  WriteGridFileTo(stock, apart ? gPlanFiles.SolutionStock : gMainGrids.StringGrid_pan, 3);
  WriteGridFileTo(order, apart ? gPlanFiles.SolutionOrder : gMainGrids.StringGrid_ord, 3);
  const std::vector<TextFileWriter*> group = {&solution, &stock, &order};
  const int failed = asNew ? CommitAsNew(group) : CommitTogether(group);
  if (failed >= 0 && LastFileErrno() == kSavedByAnotherCopy) {
    ShowErrorTrDetail(kPlanBeingSaved, ResolveArchiveFilePath(solutionName));
    return TPlanWrite::kFailed;
  }
  if (failed >= 0 && asNew && LastFileErrno() == kNameTaken) return TPlanWrite::kNameTaken;
  if (failed >= 0 && !asNew && LastFileErrno() == kSavedMeanwhile) {
    if (metAt) *metAt = group[static_cast<std::size_t>(failed)]->Path();
    return TPlanWrite::kSavedMeanwhile;
  }
  switch (failed) {
    case -1: break;
    case 0: ReportSolutionsNotSaved(solutionName); return TPlanWrite::kFailed;
    case 1: ReportGridFileNotSaved(stockName); return TPlanWrite::kFailed;
    default: ReportGridFileNotSaved(orderName); return TPlanWrite::kFailed;
  }
  RememberFiles(PlanFilePaths(base));
  for (bool* flag : {planFlag, stockFlag, orderFlag})
    if (flag) *flag = false;
  return TPlanWrite::kWritten;
}

// The rows without a quantity of the grids a save writes from the screen.
bool ConfirmScreenRowsWithoutQuantity() {
  if (gSolutionGridsSave && gPlanFiles.SolutionGridsKept) return true;
  return ConfirmStockRowsWithoutQuantity() && ConfirmOrderRowsWithoutQuantity();
}

// The rows a grid file keeps (those with a quantity), cell by cell.
bool SameListRows(const GridData& a, const GridData& b) {
  std::vector<int> rowsA, rowsB;
  for (int r = 1; r <= GetGridLastFilledRow(a, 3); ++r)
    if (IsNotBlank(a.Cell(3, r))) rowsA.push_back(r);
  for (int r = 1; r <= GetGridLastFilledRow(b, 3); ++r)
    if (IsNotBlank(b.Cell(3, r))) rowsB.push_back(r);
  if (rowsA.size() != rowsB.size()) return false;
  const int cols = std::max(a.ColCount(), b.ColCount());
  const auto cell = [](const GridData& g, int c, int r) { return c < g.ColCount() ? g.Cell(c, r) : std::string(); };
  for (std::size_t i = 0; i < rowsA.size(); ++i)
    for (int c = 0; c < cols; ++c)
      if (cell(a, c, rowsA[i]) != cell(b, c, rowsB[i])) return false;
  return true;
}

// The plan read in, replacing the current one; declared here for the save
// that keeps the plan another copy wrote.
bool ReadCutPlan(const FilePath& plan);

void ClearInputGrid(GridData& grid) {
  ClearGridFrom(grid, 1, 1);
  RenumberGridRows(grid, true);
}

void LoadPlanGrid(GridData& grid, const FilePath& fileName, const TGroupFileRead& file, bool withOrderData) {
  LoadGridFileBytes(grid, fileName, file, false, 3, withOrderData);
  RenumberGridRows(grid, false);
}

// A grid file of a plan that is missing, or can be read whole, read into a
// grid of its own with the columns of the grid it is meant for; a damaged
// one is named.
bool PlanGridReadable(const GridData& grid, int cols, const FilePath& fileName, const TGroupFileRead& file) {
  GridData read(cols, 1);
  read.Tag = grid.Tag;
  return LoadGridFileBytes(read, fileName, file, false, 3, false);
}

}  // namespace

// ---- Saving

bool SaveCutPlan(const FilePath& plan) {
  const std::string& baseName = plan.Path();
  if (IsBlank(baseName) || PlanFilesRefused(baseName)) return false;
  // Another copy of the program may have saved this plan since it was read here.
  TSaveConflict conflict = AskSaveConflict(PlanFilePaths(baseName));
  for (;;) {
    switch (conflict) {
      case TSaveConflict::kKeepTheirs:
        // The work here is dropped for their plan; until that plan has been
        // read, the work stays and counts as unsaved.
        if (gStart.MainFormClosing) {
          gCurrentFiles.StockModified = gCurrentFiles.OrderModified = gCurrentFiles.PlanModified = false;
          return true;
        }
        RunHook(gPlanFilesHooks.ResetPlanZoom);
        return ReadCutPlan(plan.With(SetFileExt(baseName, GetCutPlanExt())));
      case TSaveConflict::kCancel:
        return false;
      default:
        break;
    }
    SetCurrentPlanName(baseName);
    gPlanFiles.SessionPlanFile = GetCurrentCutPlanFile();
    auto& f = gCurrentFiles;
    std::string metAt;
    const TPlanWrite written = WritePlanFiles(plan.With(GetCurrentCutPlanFile()), false, &f.PlanModified,
                                              &f.StockModified, &f.OrderModified, &metAt);
    if (written != TPlanWrite::kSavedMeanwhile) {
      // The recent menu shows only plans on disk: this one exists only now.
      UpdateRecentPlansMenu();
      return written == TPlanWrite::kWritten;
    }
    // Another copy saved the plan while this one wrote it: its plan is one
    // saved since this one was read, and the same question decides.
    conflict = AskReplaceChangedFiles({metAt});
  }
}

bool SaveCurrentCutPlan() {
  StoreDrawingOptions();
  const std::string current = GetCurrentCutPlanFile();
  if (IsBlank(current) || current != gPlanFiles.SessionPlanFile) return SaveCutPlanAs();
  if (!ConfirmScreenRowsWithoutQuantity()) return false;
  return SaveCutPlan(KeptDocumentPath(current));
}

bool SaveQuoteWithCutPlan() {
  if (GridsMatchSolution()) return SaveCurrentCutPlan();
  gSolutionGridsSave = true;
  const bool saved = SaveCurrentCutPlan();
  gSolutionGridsSave = false;
  if (saved)
    ShowMsgTr(
        "Il preventivo \xE8 stato salvato nel piano di taglio con le tabelle da cui la soluzione \xE8 stata "
        "calcolata. Le modifiche fatte alle tabelle dopo il calcolo non sono salvate nel piano: per salvarle "
        "ottimizzare di nuovo, o salvarle come elenchi.");
  return saved;
}

void KeepSolutionGrids() {
  auto& p = gPlanFiles;
  p.SolutionStock = GridCopyApart(gMainGrids.StringGrid_pan);
  p.SolutionOrder = GridCopyApart(gMainGrids.StringGrid_ord);
  p.SolutionGridsKept = true;
}

bool GridsMatchSolution() {
  const auto& p = gPlanFiles;
  return !p.SolutionGridsKept || (SameListRows(p.SolutionStock, gMainGrids.StringGrid_pan) &&
                                  SameListRows(p.SolutionOrder, gMainGrids.StringGrid_ord));
}

namespace {

// What naming the plan changes: the current and recent plans, the plan of
// this run, the current lists with their captions and change flags.
struct TPlanNaming {
  std::string PlanR, PlanL, RecentR, RecentL, SessionPlan;
  TgCurrentFilesState Files;
};

TPlanNaming CurrentPlanNaming() {
  const auto& u = gUnits;
  return {u.LastPlanFileR, u.LastPlanFileL, u.RecentPlansR, u.RecentPlansL, gPlanFiles.SessionPlanFile, gCurrentFiles};
}

void RestorePlanNaming(const TPlanNaming& n) {
  auto& u = gUnits;
  u.LastPlanFileR = n.PlanR;
  u.LastPlanFileL = n.PlanL;
  u.RecentPlansR = n.RecentR;
  u.RecentPlansL = n.RecentL;
  gPlanFiles.SessionPlanFile = n.SessionPlan;
  gCurrentFiles = n.Files;
  RunHook(gPgmFilesHooks.ShowCurrentFiles);
  UpdateRecentPlansMenu();
}

}  // namespace

// A plan that could not be written under a new name keeps the name it had:
// its files under that name hold what they held.
bool SaveCutPlanUnderName(const FilePath& baseName) {
  const TPlanNaming before = CurrentPlanNaming();
  if (SaveCutPlan(baseName)) return true;
  RestorePlanNaming(before);
  return false;
}

bool SaveCutPlanAs() {
  if (!ConfirmScreenRowsWithoutQuantity()) return false;
  if (!ChoosePlanFile("Salva Piano di Taglio Attivo", GetCurrentCutPlanFile(), true, gFolders.ArchiveFolder))
    return false;
  const std::string chosen = gSceltaFile.LastChosenFile;
  const std::string folder = GetFileDir(ResolveArchiveFilePath(chosen));
  if (IsNotBlank(folder) && !fs::DirectoryExists(folder)) {
    ShowErrorTrDetail("Cartella non trovata: ", folder);
    return false;
  }
  if (!ConfirmOverwrite(chosen)) return false;
  if (!SaveCutPlanUnderName(KeptDocumentPath(chosen))) return false;
  EnableResultCommands(true);
  return true;
}

bool SaveLastPlanOnExit() {
  if (!gGlobal.SaveOnExit) return false;
  return SaveCutPlanUnderName(SetFileExt(kLastPlanBaseName, GetCutPlanExt()));
}

bool SaveHistoryPlan() {
  StoreDrawingOptions();
  // Runs that end in the same second each keep their copy: a name already
  // in the history is left to its plan, and of two runs that pick the same
  // free name (two copies sharing the archive) the one whose files are put
  // there first has it, the other takes the next free one.
  const std::string stamped = GetHistoryFilePath(AddTimeStamp(kHistoryPlanPrefix));
  const std::vector<std::string> extensions = {GetCutPlanExt(), GetCutPlanStockExt(), GetCutPlanOrderExt()};
  constexpr int kNameTries = 100;
  TPlanWrite written = TPlanWrite::kNameTaken;
  std::string base;
  for (int tries = 0; tries < kNameTries && written == TPlanWrite::kNameTaken; ++tries) {
    base = FreeDocumentName(stamped, extensions);
    written = WritePlanFiles(base, true, nullptr, nullptr, nullptr);
  }
  if (written == TPlanWrite::kNameTaken) ReportSolutionsNotSaved(SetFileExt(base, GetCutPlanExt()));
  const bool saved = written == TPlanWrite::kWritten;
  // What copies killed while they saved a history copy left there goes.
  RemoveStaleFilesIn(gFolders.HistoryFolder, kHistoryPlanPrefix);
  return saved;
}

// ---- The question

namespace {

enum class TSaveAnswer { kGoOn, kGivenUp, kStop };

TSaveAnswer AskSavePlanQuestion() {
  auto& f = gCurrentFiles;
  if (!f.StockModified && !f.OrderModified && !f.PlanModified) return TSaveAnswer::kGoOn;
  switch (AskSaveChangesQuestion("Vuoi salvare le modifiche fatte sul piano di taglio attivo?")) {
    case ui::kYes:
      // The save clears the flags once the whole plan is written; a save
      // that did not happen keeps the work in place.
      return SaveCurrentCutPlan() ? TSaveAnswer::kGoOn : TSaveAnswer::kStop;
    case ui::kNo:
      f.StockModified = f.OrderModified = f.PlanModified = false;
      return TSaveAnswer::kGivenUp;
    default:
      return TSaveAnswer::kStop;
  }
}

}  // namespace

bool AskSaveCutPlan() { return AskSavePlanQuestion() != TSaveAnswer::kStop; }


// ---- Opening

bool LoadCutPlan(const FilePath& fileName) {
  if (IsBlank(fileName.Path())) return false;
  RunHook(gPlanFilesHooks.ResetPlanZoom);
  auto& f = gCurrentFiles;
  const bool stock = f.StockModified, order = f.OrderModified, plan = f.PlanModified;
  const TSaveAnswer answer = AskSavePlanQuestion();
  if (answer == TSaveAnswer::kStop) return false;
  if (ReadCutPlan(fileName)) return true;
  // The plan could not be read and the work stays on screen: given up for
  // that plan, it is as unsaved as before the question.
  if (answer == TSaveAnswer::kGivenUp) {
    f.StockModified = stock;
    f.OrderModified = order;
    f.PlanModified = plan;
  }
  return false;
}

namespace {

// The wait window of a plan being opened, which takes seconds for a large
// job: shown from the first file read, its bar moved at every step (the
// main window is painted meanwhile), closed at the end however the opening
// ends. A work that shows the window already keeps it as it is.
class PlanOpeningProgress {
 public:
  static constexpr int kSteps = 8;
  PlanOpeningProgress() : own_(!gMessag.Shown) { Next(); }
  ~PlanOpeningProgress() {
    if (own_) CloseWaitWindow();
  }
  PlanOpeningProgress(const PlanOpeningProgress&) = delete;
  PlanOpeningProgress& operator=(const PlanOpeningProgress&) = delete;
  void Next() {
    if (!own_) return;
    step_ = std::min(step_ + 1, kSteps);
    const std::string text = Translate("Apertura del piano di taglio");
    if (!gMessag.Shown) ShowWaitWindow(text, true);
    UpdateWaitProgress(text, step_, kSteps);
  }

 private:
  bool own_;
  int step_ = 0;
};

// What a person is told of a plan that a save stopped half-way left not
// whole: which save each file holds, the files of that save beside them, and
// what may be done.
std::string StoppedSaveText(const std::vector<TStoppedSaveFile>& stopped) {
  const auto version = [](TSavedVersion v) {
    switch (v) {
      case TSavedVersion::kEarlier: return Translate("salvataggio precedente");
      case TSavedVersion::kStopped: return Translate("salvataggio interrotto");
      default: return Translate("salvataggio precedente o interrotto");
    }
  };
  // The files lie in the plan's folder, named at the head of the message.
  std::string text;
  const auto name = [](const std::string& path) { return GetFileNamePart(fs::FromOsPath(path)); };
  for (const TStoppedSaveFile& f : stopped) {
    text += "\n" + name(f.Target) + ": " + (f.Exists ? version(f.Holds) : Translate("mancante"));
    for (const auto& [file, holds] : f.Beside) text += "\n    " + name(file) + ": " + version(holds);
  }
  return text + "\n\n" +
         Translate("Per aprire il piano rinominare i file accanto in modo che i suoi tre file siano dello stesso "
                   "salvataggio, oppure aprire una copia dallo Storico. Salvando con questo nome il piano sullo "
                   "schermo, i tre file sono sostituiti insieme.");
}

// Opens the plan without the question; the change flags are cleared only
// once its solution has been read.
bool ReadCutPlan(const FilePath& plan) {
  const std::string& fileName = plan.Path();
  // A save of this plan stopped between its files (the program killed, the
  // computer off) is finished first, or its old files put back; the three
  // files are then read at once, and taken only as one save left them.
  const std::vector<std::string> paths = PlanFilePaths(fileName);
  std::vector<FilePath> files;
  for (const std::string& path : paths) files.push_back(plan.With(path));
  const TGroupRead read = ReadGroupAsOne(files);
  switch (read.Recovery) {
    case TGroupRecovery::kNotWhole: {
      // With the folder and the reason when a step could not be done there.
      std::string detail = ResolveArchiveFilePath(fileName);
      if (LastFileErrno() != 0) detail += " (" + LastFileError() + ")";
      ShowErrorTrDetail("Piano di taglio non integro, un salvataggio si \xE8 interrotto tra i suoi file: ",
                        detail + StoppedSaveText(read.Stopped));
      return false;
    }
    case TGroupRecovery::kBeingSaved:
      ShowErrorTrDetail(kPlanBeingSaved, ResolveArchiveFilePath(fileName));
      return false;
    case TGroupRecovery::kJournalUnread:
      ShowWarningTrDetail("Impossibile leggere: ", LastFileError());
      break;
    case TGroupRecovery::kOlderKept:
      ShowWarningTrDetail("Un salvataggio del piano di taglio si \xE8 interrotto: il piano \xE8 aperto com'era prima: ",
                          ResolveArchiveFilePath(fileName));
      break;
    default:
      break;
  }
  const TGroupFileRead& solutionFile = read.Files[0];
  const TGroupFileRead& stockFile = read.Files[1];
  const TGroupFileRead& orderFile = read.Files[2];
  PlanOpeningProgress progress;
  // Parsed before anything is replaced: a plan whose solution or grids
  // cannot be read whole must not leave half of it, nor the old results
  // under the new plan's name. A grid file that is not there is an empty grid.
  const FilePath stockName = plan.With(SetFileExt(fileName, GetCutPlanStockExt()));
  const FilePath orderName = plan.With(SetFileExt(fileName, GetCutPlanOrderExt()));
  if (!PlanGridReadable(gMainGrids.StringGrid_pan, gColumns.PanColCount, stockName, stockFile)) return false;
  progress.Next();
  if (!PlanGridReadable(gMainGrids.StringGrid_ord, gMainGrids.StringGrid_ord.ColCount(), orderName, orderFile))
    return false;
  progress.Next();
  const std::optional<std::string> solution =
      solutionFile.Bytes ? std::optional<std::string>(DecodeTextBytes(*solutionFile.Bytes)) : std::nullopt;
  if (!ReadSolutionsText(SetFileExt(fileName, GetCutPlanExt()), solution,
                         RefusedLinkNote(solutionFile.RefusedLink, solutionFile.SeveralNames)))
    return false;
  progress.Next();
  SetCurrentPlanName(fileName);
  gPlanFiles.SessionPlanFile = GetCurrentCutPlanFile();

  RunHook(gPlanFilesHooks.LoadImprovementList);
  ApplyCustomPanelWords();
  SetSizeColumnHeaders();
  SetStockGridHeaders();

  GridData& stock = gMainGrids.StringGrid_pan;
  LoadPlanGrid(stock, stockName, stockFile, false);
  AddNewMaterialsFromStock(stock, false);
  progress.Next();
  LoadPlanGrid(gMainGrids.StringGrid_ord, orderName, orderFile, true);
  progress.Next();
  // As read: a save of another copy since then is one this copy has not seen.
  for (std::size_t i = 0; i < paths.size(); ++i) RememberFileAs(paths[i], StampOfBytes(read.Files[i].Bytes));
  // The rows the run could not read are listed again with the pieces not produced.
  gOtzDriver.UnreadableOrderRows = CollectUnreadableOrderRows(gMainGrids.StringGrid_ord);
  auto& f = gCurrentFiles;
  f.StockModified = f.OrderModified = f.PlanModified = false;
  KeepSolutionGrids();

  gOtzVal.ShownPlanIndex = -1;
  ShowOtzResults();
  // The window that showing the results closed comes back for the rest.
  progress.Next();
  RunHook(gPlanFilesHooks.ShowResults);
  progress.Next();
  RefreshGridTotals();
  SetReferenceColumnHeader();
  RestoreDrawingOptions();
  RunHook(gGridsView.FitAllGridColumns);
  RunHook(gPlanFilesHooks.UpdateMenusFromSettings);
  if (gPlanFilesHooks.SetPreviousResultText) gPlanFilesHooks.SetPreviousResultText(false);
  return true;
}

}  // namespace

bool ChooseAndLoadCutPlan(const std::string& folder) {
  if (!ChoosePlanFile("Piano di Taglio da caricare", "", false, folder)) return false;
  return LoadCutPlan(KeptDocumentPath(gSceltaFile.LastChosenFile));
}

bool OpenCutPlanFromArchive() { return ChooseAndLoadCutPlan(gFolders.ArchiveFolder); }

bool OpenCutPlanFromHistory() { return ChooseAndLoadCutPlan(gFolders.HistoryFolder); }

bool OpenRecentCutPlan(int item) {
  const auto& items = gCurrentFiles.RecentPlanItems;
  if (item < 0 || item >= static_cast<int>(items.size())) return false;
  // Copied: opening a plan refills the items.
  const std::string name = items[static_cast<std::size_t>(item)];
  return LoadCutPlan(KeptDocumentPath(name));
}

bool NewCutPlan() {
  if (!AskSaveCutPlan()) return false;
  SetCurrentPlanName("");
  ClearSummaryFigures();
  if (gPlanFilesHooks.SetPreviousResultText) gPlanFilesHooks.SetPreviousResultText(true);
  ClearInputGrid(gMainGrids.StringGrid_pan);
  ClearInputGrid(gMainGrids.StringGrid_ord);
  FreeSolutionLists(true);
  gPlanFiles.SolutionGridsKept = false;
  gOtzDriver.UnreadableOrderRows.clear();
  gOtzVal.PlanCount = 0;
  EnableResultCommands(false);
  ClearOrderData();
  RunHook(gPlanFilesHooks.ActivateDataTab);

  // A new plan starts from the saved default parameters of the mode.
  ReadSystemParams(GetSystemParamsPath(false));

  ApplyCustomPanelWords();
  RefreshGridTotals();
  RunHook(gPlanFilesHooks.ShowCutParamsStatus);
  gQuote.QuoteState = 1;
  gGrids.Totals.OrderTotalPieces = 0;
  SetReferenceColumnHeader();
  RunHook(gPlanFilesHooks.UpdateMenusFromSettings);
  RunHook(gPlanFilesHooks.ResetPlanZoom);
  return true;
}

bool OpenSeveralOrders() {
  if (!gPlanFilesHooks.ChooseSeveralFiles) return false;
  const std::vector<std::string> files = gPlanFilesHooks.ChooseSeveralFiles(
      "Commesse di lavorazione...", Translate("Commesse") + " |*." + GetOrderListExt(),
      ResolveFolder(gFolders.ArchiveFolder));
  if (files.empty()) return false;
  // One file that does not read whole leaves the order as it was.
  GridData& order = gMainGrids.StringGrid_ord;
  const GridData kept = GridCopyApart(order);
  const TgDatiCommessaState orderData = gDatiCommessa;
  const TgCurrentFilesState names = gCurrentFiles;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (LoadOrderFile(ChosenPath(files[i]), i > 0)) continue;
    PutGridCells(order, kept);
    gDatiCommessa = orderData;
    gCurrentFiles = names;
    RunHook(gPgmFilesHooks.ShowCurrentFiles);
    RunHook(gPgmFilesHooks.RefreshOrderTotalsAndPhoto);
    return false;
  }
  gCurrentFiles.OrderModified = true;
  RunHook(gPgmFilesHooks.FitOrderGridColumns);
  return true;
}

// ---- Showing a solution

void ShowOtzResults() {
  const auto& h = gPlanFilesHooks;
  gOtzVal.PlanCount = CountNodes(gListe.UsedPanelList);
  RunHook(h.FillResultMaterialFilter);
  RunHook(h.SelectResultViews);
  EnableResultCommands(true);
  MarkDuplicatePieces();
  if (h.ShowCutPlanByIndex) h.ShowCutPlanByIndex(true, 1);
  CloseWaitWindow();
  const bool cutsShown = h.ActivateCutsTab && h.ActivateCutsTab();
  if (!cutsShown && gOtzVal.PlanCount > 0) {
    // Plans exist but nothing was placed on them.
    ShowErrorOncePerRun(
        Translate("Non \xE8 possibile produrre i pezzi con " + gColumns.PanelWordPlArt + " disponibili"));
  }
  RunHook(h.ShowCutParamsStatus);
  RunHook(h.ShowResultHeaders);
}

void ApplyCustomPanelWords() {
  auto& saved = gPlanFiles;
  const auto& p = gSysParams;
  if (p.PanelWordUserSg == saved.PanelWordSavedSg && p.PanelWordUserPl == saved.PanelWordSavedPl) return;
  saved.PanelWordSavedSg = p.PanelWordUserSg;
  saved.PanelWordSavedPl = p.PanelWordUserPl;
  SetPanelWords();
  RunHook(gPlanFilesHooks.ApplyMainFormTexts);
  const int col = gColumns.RisColPanel;
  if (col <= 0) return;
  for (GridData* grid : {&gMainGrids.StringGrid_TgRis, &gMainGrids.StringGrid_RisTot}) {
    if (col < grid->ColCount() && grid->RowCount() > 0) grid->SetCell(col, 0, gColumns.PanelWord);
  }
}

void StoreDrawingOptions() { RunHook(gPlanFilesHooks.StoreDrawingOptions); }

void RestoreDrawingOptions() { RunHook(gPlanFilesHooks.RestoreDrawingOptions); }

}  // namespace talvem
