#include "mainwindow/Tg_pgm_Start.h"

#include <algorithm>

#include "core/MainWindowState.h"
#include "core/TgComuni.h"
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
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgMessag.h"
#include "core/TgOtzVal.h"
#include "core/TgPosiz.h"
#include "core/TgTabMat.h"
#include "exchange/TgImpTxt.h"
#include "mainwindow/Tg_pgm_AutoTest.h"
#include "mainwindow/Tg_pgm_Files.h"
#include "mainwindow/Tg_pgm_Grids.h"
#include "mainwindow/Tg_pgm_Input.h"
#include "mainwindow/Tg_pgm_Instance.h"
#include "mainwindow/Tg_pgm_Mode.h"
#include "mainwindow/Tg_pgm_Otz.h"
#include "mainwindow/Tg_pgm_Risult.h"
#include "mainwindow/Tg_pgm_Update.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProgramHome.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatPwo.h"
#include "settings/TgDatSys.h"
#include "settings/TgVersio.h"

namespace talvem {
namespace {

void Run(const std::function<void()>& step) {
  if (step) step();
}

// Asks the main window to close; FormShow has nothing more to do then.
void CloseMainForm() { Run(gStartForm.Close); }

// A new installation gets the archive's output folders, so that its first
// start does not ask about each missing one.
// The default ".Archivi" lies in the data folder: the program folder, or its
// "Dati" folder when there is one.
void CreateDefaultWorkFolders(const std::string& root) {
  const std::string data = ProgramDataFolder(root);
  for (const char* folder : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export"}) fs::CreateDirectories(data + folder);
}

std::string ShippedFolder() {
  return gStart.ShippedFolder.empty() ? ShippedFilesFolder() : gStart.ShippedFolder;
}

// A delivered file the seeding did not put in place because a link stood at
// its name (another user sharing the folder may have planted it) is named,
// once the language of the messages is known.
void NameLinksAtSeededNames(const std::string& root) {
  for (const std::string& link : LinksAtSeededNames(ShippedFolder(), root)) {
    // Named here once: a help page refused later at the same link is not
    // named again.
    std::vector<std::string>& named = gMessages.LinksNamed;
    if (std::find(named.begin(), named.end(), link) == named.end()) named.push_back(link);
    ShowError(Translate("File consegnato non messo al suo posto: il suo nome \xE8 un collegamento, e il programma non "
                        "scrive n\xE9 legge i suoi file attraverso un collegamento:") +
              " " + link);
  }
}

// A single argument naming a stock, order or plan file of the mode.
void TakeFileArgument() {
  const auto& args = gStart.Arguments;
  if (args.size() != 1 || args[0] == "2") return;
  const std::string& name = args[0];
  const std::string ext = GetExtOrDefault(name, "");
  if (ext.empty()) return;
  if (ext == GetCutPlanExt())
    SetCurrentPlanName(name);
  else if (ext == GetOrderListExt())
    SetOrderFileName(name);
  else if (ext == GetStockListExt())
    SetStockFileName(name);
}

void ReopenLastJob() {
  const std::string plan = GetCurrentCutPlanFile();
  if (IsNotBlank(plan) && gStartHooks.OpenPlan) {
    // Opened under its own name, which stays the current plan's: the
    // opening finds a bare name in the archive folder itself. A plan the
    // start could not open (another copy saving it, its files not whole)
    // is not opened again when the start takes the last job back: its
    // message was shown once.
    if (fs::FileExists(ResolveArchiveFilePath(plan))) {
      if (gStart.LastPlanRefused != plan && !gStartHooks.OpenPlan(plan)) gStart.LastPlanRefused = plan;
      return;
    }
  }
  // The totals and photos are computed once, by the last step of the start.
  if (IsNotBlank(gCurrentFiles.StockFileName))
    LoadStockFile(KeptDocumentPath(gCurrentFiles.StockFileName), false, false);
  if (IsNotBlank(gCurrentFiles.OrderFileName))
    LoadOrderFile(KeptDocumentPath(gCurrentFiles.OrderFileName), false, false);
}

// True when the import added rows to the grid.
bool ImportGrid(GridData& grid, std::string& params) {
  return gStartHooks.ImportGrid && gStartHooks.ImportGrid(grid, params);
}

// The last job as the start reopened it, taken back when the import at
// start-up of a start by hand brought nothing.
struct TReopenedJob {
  std::string Plan, StockFile, OrderFile;
  TgSysParamsState Params;
  bool LinearMode = false;
};

TReopenedJob ReopenedJob() {
  return {GetCurrentCutPlanFile(), gCurrentFiles.StockFileName, gCurrentFiles.OrderFileName, gSysParams,
          gGlobal.LinearMode};
}

// The start goes on as one without the import: the last job opened again
// under its names and parameters, so that its work is on screen and is what
// the close keeps as "Ultimo".
void TakeBackReopenedJob(const TReopenedJob& job) {
  gCurrentFiles.StockModified = false;
  gCurrentFiles.OrderModified = false;
  Run(gStartHooks.ClearPlanModified);
  gSysParams = job.Params;
  SetStockFileName(job.StockFile);
  SetOrderFileName(job.OrderFile);
  SetCurrentCutPlanFile(job.Plan);
  ReopenLastJob();
}

// A new plan made by the start itself, before it fills the grids. With
// nobody in front everything in them came from files this start read (the
// last job, an import): there is nothing to ask about, and no save that
// would need a name. A person is asked; Cancel, or a save that failed,
// keeps the grids as they are, and the start then replaces nothing.
bool StartNewPlan() {
  auto& s = gStart;
  if (s.JobKept) return false;
  if (gMessages.ToErrorLog) {
    gCurrentFiles.StockModified = false;
    gCurrentFiles.OrderModified = false;
    Run(gStartHooks.ClearPlanModified);
  }
  if (!gStartHooks.NewPlan || gStartHooks.NewPlan()) return true;
  s.JobKept = true;
  return false;
}

// "ParamAuto.dat" read over the parameters of a new plan. It must not drop
// the data files named by "AUTOIMPORT", which are loaded after it.
void ReadParamAutoKeepingJobFiles() {
  auto& a = gAutoImport;
  const std::string stock = a.AutoImportStockFile;
  const std::string order = a.AutoImportOrderFile;
  ReadParamAuto();
  if (a.AutoImportStart) {
    a.AutoImportStockFile = stock;
    a.AutoImportOrderFile = order;
  }
}

// "ParamAuto.dat" switched the mode after the last job was reopened: the
// session takes the mode whole, as the mode command does without storing it
// (a new plan in it reads its system parameters; the file is read again for
// its parameter set and kerf over them). Nothing replaced the other mode's
// job: its plan stays that mode's current one, for the next start in it. The
// job the start takes back when the import brings nothing becomes this
// mode's last one.
void TakeSwitchedMode(TReopenedJob& job) {
  (job.LinearMode ? gUnits.LastPlanFileL : gUnits.LastPlanFileR) = job.Plan;
  const std::string plan = GetCurrentCutPlanFile();
  LayOutWorkMode();
  if (gStartHooks.NewPlan) gStartHooks.NewPlan();
  ReadParamAutoKeepingJobFiles();
  ShowWorkModeViews();
  job = {plan, "", "", gSysParams, gGlobal.LinearMode};
}

// The import at start that the state file asks for, not stopped by the marker.
bool UnattendedImportSet() {
  const auto& g = gGlinou;
  return (g.AutoImportStock || g.AutoImportOrder) && AutoRunAllowed();
}

// The import another program asks for in the state file; true when it read
// "ParamAuto.dat".
bool RunUnattendedImport() {
  const auto& g = gGlinou;
  if (!UnattendedImportSet()) return false;
  // Another program's job replaces the grids next anyway; a start by hand
  // whose import brings nothing keeps the last job.
  const bool byHand = !gAutoImport.AutoImportStart;
  TReopenedJob reopened = ReopenedJob();
  if (!StartNewPlan()) return false;
  if (g.AutoReadParamAuto) {
    ReadParamAutoKeepingJobFiles();
    if (gGlobal.LinearMode != reopened.LinearMode) TakeSwitchedMode(reopened);
  }
  bool brought = false;
  if (g.AutoImportStock) brought = ImportGrid(gMainGrids.StringGrid_pan, gGlinou.ImportParamsStock);
  if (g.AutoImportOrder) {
    brought = ImportGrid(gMainGrids.StringGrid_ord, gGlinou.ImportParamsOrder) || brought;
    if (g.AutoFindStock) FillStockFromMaterialsAfterImport();
  }
  if (byHand && !brought) TakeBackReopenedJob(reopened);
  return g.AutoReadParamAuto;
}

// The rows of a job's file that could not be read stay in the grid with the
// file's texts (the reader named them). A person mends them, or is asked at
// the run; a job nobody watches leaves them out of its run, starred, and its
// outcome counts them among the rows not produced.
void SetAsideUnreadRows(GridData& grid) {
  if (!gStart.UnattendedJob) return;
  for (const int row : gGrFile.UnreadImportRows) grid.SetCell(0, row, AddStar(grid.Cell(0, row)));
}

// The rows of the grid that its job file just read could not read, as the
// grid holds them, each named by its line in the file (which blank lines may
// set apart from its row); set aside for a job nobody watches.
std::vector<std::vector<std::string>> TakeUnreadRows(GridData& grid) {
  std::vector<std::vector<std::string>> unread;
  const auto& rows = gGrFile.UnreadImportRows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    unread.push_back(grid.RowTexts(rows[i]));
    if (i < gGrFile.UnreadImportLines.size() && !unread.back().empty())
      unread.back().front() = std::to_string(gGrFile.UnreadImportLines[i]);
  }
  SetAsideUnreadRows(grid);
  return unread;
}

// paramAuto: the start read "ParamAuto.dat"; the new plan made here, which
// starts from the mode's saved parameters, takes its parameter set and blade
// again, so that they are the job's.
void LoadAutoImportFiles(bool paramAuto) {
  const auto& a = gAutoImport;
  if (!a.AutoImportStart || !StartNewPlan()) return;
  if (paramAuto) ReadParamAutoKeepingJobFiles();
  // Without AutoImport.dat, or with one that does not name both files (empty,
  // cut short), there is no job: the file is named, and neither grid is
  // loaded with half of one.
  const auto named = [&a](std::size_t line) {
    return line < a.AutoImportLines.size() && IsNotBlank(a.AutoImportLines[line]);
  };
  if (IsBlank(a.AutoImportStockFile) || IsBlank(a.AutoImportOrderFile) || !named(2) || !named(3)) {
    ShowErrorTrDetail("Nell'apertura del file: ", GetDataFilePath(kAutoImportName));
    gStart.JobUnreadable = true;
    return;
  }
  // A job nobody watches adds the stock's new materials to the table when it
  // runs, not for a job that then cannot run.
  const bool stock = LoadAutoImportStock(!gStart.UnattendedJob);
  gStart.UnreadStockRows = TakeUnreadRows(gMainGrids.StringGrid_pan);
  const bool order = LoadAutoImportOrder();
  gStart.UnreadOrderRows = TakeUnreadRows(gMainGrids.StringGrid_ord);
  if (!stock || !order) gStart.JobUnreadable = true;
}

// The language and the mode are due at the first start of the program, the
// language also whenever it is still missing.
bool FirstStartQuestionsDue() { return gInterp.LanguageIndex <= 0 || gStart.FirstStart; }

// The questions of a first start due in a start that nobody can answer them
// in: the reason goes to the log.
bool FirstStartQuestionsUnanswered() {
  if (!FirstStartQuestionsDue()) return false;
  ShowErrorTrDetail("Nell'apertura del file: ", GetLanguageFilePath());
  return true;
}

// The questions of the first start (the language only when it is still
// missing); true when they were asked. A start nobody watches never comes
// here with them due: it ended on them.
bool AskFirstStartQuestions() {
  if (!FirstStartQuestionsDue()) return false;
  if (gInterp.LanguageIndex <= 0) Run(gStartHooks.AskLanguage ? gStartHooks.AskLanguage : gStartForm.AskLanguage);
  Run(gStartHooks.AskMode ? gStartHooks.AskMode : gStartForm.AskMode);
  if (gInterp.LanguageIndex == kEnglish && gStartHooks.ShowParameters) gStartHooks.ShowParameters(4);
  return true;
}

// The about box of the start, once, when the setting asks and the window
// stays; its "Test Automatico" is kept for after the showing.
void ShowStartAbout() {
  auto& s = gStart;
  if (s.StartAboutDone) return;
  s.StartAboutDone = true;
  // A start that closes by itself must not wait on the about box.
  if (s.LoginFailed || s.UnattendedClose || !gGlinou.ShowAboutAtStart || !gStartHooks.ShowAbout) return;
  s.StartTestAsked = gStartHooks.ShowAbout();
}

bool UnattendedRunSet() {
  return gGlinou.AutoImportOrder && gGlinou.AutoOptimise && AutoRunAllowed();
}

// The login at start. Another program's job cannot type a name and a
// password: with access control on it is refused, never run without them.
bool LogIn() {
  if (!gStart.UnattendedJob) return gStartHooks.Login ? gStartHooks.Login() : !gAccess.AccessStartPolicy;
  LoadAccessUsers();
  if (!IsAccessControlOn()) return true;
  ShowErrorTr("Lavoro automatico non eseguito: il controllo accessi chiede nome utente e password");
  gStart.ExitStatus = kExitLoginNeeded;
  return false;
}

// A job nobody watches works in folders the start made: the program folder
// and its data, system, other and temporary folders (a home folder that
// cannot be made, a program folder on a disk that is not there). Otherwise
// the first one missing goes to the log.
bool StartFoldersMade() {
  const auto& f = gFolders;
  for (const std::string* folder : {&f.ProgramFolder, &f.DataFolder, &f.SysFolder, &f.AltriFolder, &f.TmpFolder}) {
    if (fs::DirectoryExists(*folder)) continue;
    ShowError(Translate("Cartella di lavoro non trovata") + " [" + *folder + "]");
    return false;
  }
  return true;
}

// The settings of a job nobody watches are the ones someone chose: none of
// the files read at the start damaged or missing, and a language chosen (the
// windows of a first start cannot be answered). Otherwise each reason goes to
// the log.
// A job nobody watches does not run on files the start could not read: one
// of the program's own refused at a link is named, and so is the job not run.
bool NoReadRefused() {
  const std::vector<std::string> refused = SayRefusedLinks().Reads;
  if (refused.empty()) return true;
  std::string links;
  for (const std::string& link : refused) links += (links.empty() ? "" : ", ") + link;
  ShowError(Translate("Lavoro automatico non eseguito, collegamento rifiutato:") + " " + links);
  return false;
}

bool JobSettingsReadable() {
  bool readable = NoReadRefused();
  const auto& damaged = gAutoImport.DamagedSettingsFiles;
  if (!damaged.empty()) {
    std::string files;
    for (const std::string& file : damaged) files += (files.empty() ? "" : ", ") + file;
    ShowError(Translate("Lavoro automatico non eseguito, file di impostazioni danneggiato:") + " " + files);
    readable = false;
  }
  // Without the state of the last use nobody knows what the job was set up
  // to do (a folder never set up, a mistyped TALVEM_HOME, the file lost).
  if (gAutoImport.SessionStateMissing) {
    ShowError(Translate("Lavoro automatico non eseguito, file di impostazioni mancante:") + " " +
              GetSysFilePath(kSessionStateName));
    readable = false;
  }
  // The windows of a first start (the language, the mode) have nobody to
  // answer them.
  if (FirstStartQuestionsUnanswered()) readable = false;
  // The parameter set and blade the import at start would take from
  // ParamAuto.dat: a set that is not there or not whole, or a blade that is
  // no whole number, would leave the job on the mode's own parameters.
  if (gGlinou.AutoReadParamAuto && UnattendedImportSet() && !CheckParamAutoForJob()) readable = false;
  return readable;
}

// What of the order the run did not make, counted against the order as its
// file gave it: the order rows of the pieces not produced as the view "Pezzi
// NON Prodotti" lists them (the rows the run could not read and the materials
// it did not reach included), with how many pieces they hold, and the rows of
// the job's order file that were not read at all; and the rows of its stock
// file not read, which the run went without.
struct RunShortfall {
  std::vector<std::string> unproduced;
  std::int64_t pieces = 0;
  std::vector<std::string> unread;
  std::vector<std::string> unreadStock;

  bool Empty() const { return unproduced.empty() && unread.empty() && unreadStock.empty(); }
};

std::string RowLine(const std::string& code, const std::string& reference, const std::string& material,
                    const std::string& qty, const std::string& first, const std::string& second) {
  std::string row = Translate("Riga") + " " + TrimText(code) + ": " + TrimText(reference) + ", " +
                    TrimText(material) + ", " + TrimText(qty) + ", " + TrimText(first);
  if (gGlobal.PanelMode) row += " x " + TrimText(second);
  return row;
}

// The rows of a job's file that were not read, one line each; secondSize is
// the column of the second size in their grid.
std::vector<std::string> UnreadRowLines(const std::vector<std::vector<std::string>>& rows, int secondSize) {
  std::vector<std::string> lines;
  for (const std::vector<std::string>& cells : rows) {
    const auto cell = [&cells](int col) {
      return col >= 0 && col < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(col)] : std::string();
    };
    lines.push_back(RowLine(cell(0), cell(1), cell(2), cell(3), cell(4), cell(secondSize)));
  }
  return lines;
}

std::vector<std::string> UnreadOrderRowLines() { return UnreadRowLines(gStart.UnreadOrderRows, gColumns.OrdColH); }
std::vector<std::string> UnreadStockRowLines() { return UnreadRowLines(gStart.UnreadStockRows, gColumns.PanColH); }

RunShortfall FindRunShortfall() {
  RunShortfall left;
  GridData view(1, 1);
  FillResultGrid(view, gListe.OrderPieceList, true, kViewUnproducedPieces, -1, false, false, true, false, false, false,
                 true);
  const auto& c = gColumns;
  for (int r = 1; r < view.RowCount(); ++r) {
    if (IsBlank(view.Cell(0, r)) && IsBlank(view.Cell(1, r))) continue;
    left.pieces += ParseIntQuiet(view.Cell(3, r));
    left.unproduced.push_back(RowLine(view.Cell(0, r), view.Cell(1, r), view.Cell(2, r), view.Cell(3, r),
                                      view.Cell(4, r), view.Cell(c.RisColH, r)));
  }
  left.unread = UnreadOrderRowLines();
  left.unreadStock = UnreadStockRowLines();
  return left;
}

void ReportUnreadRows(const std::vector<std::string>& orderRows, const std::vector<std::string>& stockRows) {
  if (!orderRows.empty()) {
    ShowError(Translate("Ottimizzazione automatica incompleta, righe della commessa non lette:") + " " +
              std::to_string(orderRows.size()));
    for (const std::string& row : orderRows) AppendErrorLog(row);
  }
  if (!stockRows.empty()) {
    ShowError(Translate("Ottimizzazione automatica incompleta, righe non lette") + " (" + gColumns.PanelWordPlural +
              "): " + std::to_string(stockRows.size()));
    for (const std::string& row : stockRows) AppendErrorLog(row);
  }
}

// What an optimisation that closes by itself did, for the exit status: status
// 0 only when every row of the stock and order files was read, every piece of
// the order placed and every file the settings ask of a run written. The log
// names the reason, each row not made or not read, and each file not written
// (its writer named it).
void ReportRunOutcome() {
  auto& s = gStart;
  // The material's parameter set was refused at the run (named in the log):
  // nothing ran on it.
  if (gOtzDriver.MatParamsRefused) {
    s.ExitStatus = kExitSettingsUnreadable;
    return;
  }
  if (!gOtzDriver.OtzEngineRan) {
    // Why is in the log before this line: a check's message and its question
    // answered No, or the kind window that nobody could answer.
    ShowErrorTr("Ottimizzazione automatica non eseguita: nulla \xE8 stato ottimizzato");
    ReportUnreadRows(UnreadOrderRowLines(), UnreadStockRowLines());
    s.ExitStatus = kExitJobNotOptimised;
    return;
  }
  const RunShortfall left = FindRunShortfall();
  if (!left.unproduced.empty()) {
    ShowError(Translate("Ottimizzazione automatica incompleta, pezzi non prodotti:") + " " +
              std::to_string(left.pieces));
    for (const std::string& row : left.unproduced) AppendErrorLog(row);
  }
  ReportUnreadRows(left.unread, left.unreadStock);
  // A file of the run refused at a link (a backup of the table, say) is one
  // not written, even where the run went on without it.
  const TRefusedLinks refused = SayRefusedLinks();
  if (!left.Empty())
    s.ExitStatus = kExitPiecesNotProduced;
  else if (gOtzDriver.OutputNotWritten || !refused.Writes.empty() || !refused.Reads.empty())
    s.ExitStatus = kExitOutputNotWritten;
}

// A start by hand that closes after its run: only once the run reached the
// engines, placed every piece and wrote every file it had to; otherwise the
// person sees what was left.
bool JobDone() {
  return gOtzDriver.OtzEngineRan && !gOtzDriver.OutputNotWritten && FindRunShortfall().Empty();
}

// An unattended job that cannot run still ends, with the reason in the log.
void EndUnattendedJob(bool stockRows, bool orderRows) {
  auto& s = gStart;
  if (s.JobUnreadable || s.JobKept) {
    // The file was named in the log when it was read.
    s.ExitStatus = kExitJobUnreadable;
  } else {
    std::string empty;
    if (!stockRows) empty = gColumns.PanelWordPlural;
    if (!orderRows) empty += (empty.empty() ? "" : ", ") + Translate("Commessa");
    ShowError(Translate("Ottimizzazione automatica non eseguita, tabella vuota:") + " " + empty);
    s.ExitStatus = kExitJobEmpty;
  }
  ReportUnreadRows(UnreadOrderRowLines(), UnreadStockRowLines());
  CloseMainForm();
}

// A start that a check refused before its run: the login or the claim of
// the folder refused, settings nobody chose, or a job nobody watches that
// did not run (its files unreadable or empty, a work folder missing, access
// control on, its settings or the materials table refused, the folder in
// use, nothing optimised). Its close writes nothing: no "Ultimo", no state
// of the last use, no table; "Ultimo", and the state that names it, stay the
// last job's.
bool RefusedBeforeRun() {
  const auto& s = gStart;
  if (s.LoginFailed || s.SettingsUnreadable) return true;
  if (!s.UnattendedClose) return false;
  switch (s.ExitStatus) {
    case kExitJobUnreadable:
    case kExitWorkFolderMissing:
    case kExitLoginNeeded:
    case kExitJobEmpty:
    case kExitSettingsUnreadable:
    case kExitJobNotOptimised:
    case kExitFolderInUse:
      return true;
    default:
      return false;
  }
}

// What the close may keep as "Ultimo": a job on screen, or one someone
// changed (emptied by hand, say). Grids that nobody filled and no solution
// are no job: written over "Ultimo" they would lose the last one.
bool JobHeld() {
  const auto& f = gCurrentFiles;
  const auto filled = [](const GridData& g) { return !IsGridEmptyUpTo(g, g.RowCount()); };
  return f.StockModified || f.OrderModified || f.PlanModified || gOtzVal.PlanCount > 0 ||
         filled(gMainGrids.StringGrid_pan) || filled(gMainGrids.StringGrid_ord);
}

// The current plan of each mode as the start read it, but for the mode of
// the session when it names ultimo (empty: none).
void TakeBackPlansRead(const std::string& ultimo) {
  gUnits.LastPlanFileR = gStart.LastPlanFileRRead;
  gUnits.LastPlanFileL = gStart.LastPlanFileLRead;
  if (!ultimo.empty()) SetCurrentCutPlanFile(ultimo);
}

}  // namespace

void StartFormCreate(const std::vector<std::string>& arguments) {
  auto& s = gStart;
  s.Arguments = arguments;
  gMessages.ConfirmationsOff = false;
  const std::string first = FirstArgument();
  // Another program's job may have nobody in front: from the first setting
  // read every message goes to the log. Who is there is known only once the
  // state of the last use has been read; until then the errors are also held
  // for a person who may be there after all.
  const bool autoImport = IsAutoImportArgument(first);
  gMessages.ToErrorLog = autoImport;
  gMessages.HoldLoggedErrors = autoImport;
  gMessages.HeldErrors.clear();
  gPosiz.SecondScreenLayout = !arguments.empty() && first == "2";
  gPosiz.PlacementResetArg = first == "0";
  MakeSessionTag();
  const std::string root = AddTrailingBackslash(ResolveProgramFolder());
  gInterp.LanguageIndexAtStart.reset();
  LoadStartupSettings(first);
  // The first start is the one whose reading of the language found none:
  // the same reading that the settings, and the questions, go by. A start
  // for another program's job makes no folder for it: such a start cannot
  // answer the first start's questions, and ends on them.
  s.FirstStart = gInterp.LanguageIndexAtStart.value_or(-1) <= 0;
  s.LastPlanFileRRead = gUnits.LastPlanFileR;
  s.LastPlanFileLRead = gUnits.LastPlanFileL;
  if (s.FirstStart && !autoImport) CreateDefaultWorkFolders(root);
  NameLinksAtSeededNames(root);
  ReadCompanyHeaderLines();
}

std::string FirstArgument() { return gStart.Arguments.empty() ? std::string() : gStart.Arguments.front(); }

bool RunFormShow() {
  auto& s = gStart;
  gCurrentFiles.StockModified = false;
  gCurrentFiles.OrderModified = false;
  Run(gStartHooks.ClearPlanModified);
  TodayCompact();
  Run(gStartForm.ShowLayout);
  gPosiz.SecondScreenLayout = !s.Arguments.empty() && FirstArgument() == "2";

  // A start that optimises and closes by itself has nobody to answer: from
  // the loading of the job to the close, what it would show goes to the
  // error log. Another program's job has nobody even for the login and the
  // folder check.
  // Only another program's job counts as nobody's: started by hand with the
  // same boxes a person is in front, is asked and shown what happens, and
  // the program closes after the run only when the job was done.
  s.UnattendedClose = UnattendedRunSet() && gGlinou.AutoCloseAfterRun && gAutoImport.AutoImportStart;
  s.CloseWhenDone = UnattendedRunSet() && gGlinou.AutoCloseAfterRun && !gAutoImport.AutoImportStart;
  s.UnattendedJob = s.UnattendedClose;
  // A damaged or missing state of the last use may have lost the very boxes
  // that make the start unattended: another program's job then counts as
  // nobody's.
  const auto& a = gAutoImport;
  const bool nobody = s.UnattendedJob || (a.AutoImportStart && (a.SessionStateDamaged || a.SessionStateMissing));
  gMessages.ToErrorLog = nobody;
  gMessages.HoldLoggedErrors = false;
  if (nobody)
    gMessages.HeldErrors.clear();
  else
    ShowHeldErrors();
  // Nothing is read, written or claimed by a job refused here: its
  // AutoImport.dat stays for the next start.
  if (nobody && !StartFoldersMade()) {
    s.LoginFailed = true;
    s.ExitStatus = kExitWorkFolderMissing;
    CloseMainForm();
    return false;
  }
  if (nobody && !JobSettingsReadable()) {
    s.SettingsUnreadable = true;
    s.ExitStatus = kExitSettingsUnreadable;
    CloseMainForm();
    return false;
  }

  // Another copy at work on this folder is told before anything is read or
  // written; a start that ends here writes nothing at its close either.
  if (!ClaimProgramFolder(nobody)) {
    if (nobody) s.ExitStatus = kExitFolderInUse;
    s.LoginFailed = true;
    CloseMainForm();
    return false;
  }

  // The login and the folder check come before anything is loaded or
  // written, so that a refused start changes no file.
  if (gStartForm.EnableMainMenus) gStartForm.EnableMainMenus(false);
  if (!LogIn()) {
    s.LoginFailed = true;
    CloseMainForm();
    return false;
  }
  if (!CheckWorkFolders()) {
    if (s.UnattendedJob) s.ExitStatus = kExitWorkFolderMissing;
    CloseMainForm();
    return false;
  }
  if (gStartForm.EnableMainMenus) gStartForm.EnableMainMenus(true);
  gMessages.ToErrorLog = s.UnattendedClose;
  // The folder is this copy's and the start goes on: the job of
  // AutoImport.dat is this start's to run. A job nobody watches takes it
  // once its last check that leaves it for the next start, that of the
  // materials table, has passed (RunUnattendedOptimise).
  if (a.AutoImportStart && s.UnattendedJob)
    AutoImportStillAsRead();
  else if (a.AutoImportStart)
    TakeAutoImport();

  // The current files of the last use.
  if (IsNotBlank(gGlinou.StockFileName)) SetStockFileName(gGlinou.StockFileName);
  if (IsNotBlank(gGlinou.OrderFileName)) SetOrderFileName(gGlinou.OrderFileName);
  TakeFileArgument();
  gOtzVal.RunOtzKind = gSysParams.SelectedOtzKind;
  ReopenLastJob();
  s.JobLoaded = true;
  LoadAutoImportFiles(RunUnattendedImport());

  Run(gStartForm.ShowOptions);
  // A reading of the language since the start's (the dictionary's) may have
  // found none: a job nobody watches ends rather than ask, as at its start.
  if (s.UnattendedJob && FirstStartQuestionsUnanswered()) {
    s.SettingsUnreadable = true;
    s.ExitStatus = kExitSettingsUnreadable;
    CloseMainForm();
    return false;
  }
  const bool asked = AskFirstStartQuestions();
  const std::string shipped = ShippedFolder();
  // The import sets just delivered speak the language chosen.
  if (s.FirstStart) LocaliseSeededImportSets(shipped, gFolders.ProgramFolder);
  // The program folder was seeded before the language was known: its
  // untouched templates and pick lists now take the language chosen.
  SeedArchiveLanguage(shipped, gFolders.ProgramFolder, gInterp.LanguageIndex > kItalian);
  Run(gStartForm.ShowFinish);
  // The news would wait for a reader; it stays due for the next start.
  if (s.UnattendedClose) return true;
  // A file of the program's refused at a link is named to the person, once.
  SayRefusedLinks();
  // A start with windows of its own (the first start's questions, the news)
  // shows the about box among them, before the news: once the last of them
  // is closed the person types into the grids, and nothing may open over
  // them any more. A start that optimises by itself keeps it for after the run.
  std::string newsDate, newsPath;
  if ((asked || NewsDue(newsDate, newsPath)) && !UnattendedRunSet()) ShowStartAbout();
  Run(gStartHooks.ShowNews);
  return true;
}

bool RunUnattendedOptimise() {
  // Rows of quantity 0 ask for nothing: a grid of them alone is empty.
  const bool stockRows = HasRowWithQuantity(gMainGrids.StringGrid_pan);
  const bool orderRows = HasRowWithQuantity(gMainGrids.StringGrid_ord);
  bool run = gStart.JobLoaded && !gStart.JobUnreadable && !gStart.JobKept && UnattendedRunSet() &&
             gStartHooks.RunOptimise && stockRows && orderRows;
  if (gStart.UnattendedJob) {
    // The table of materials the run looks up is read before it, as the
    // settings were: one refused at a link stops the job, which stays for
    // the next start. So does a parameter set of the order's material that
    // the run would not take.
    if (run) {
      EnsureMaterialsTableLoaded();
      if (!NoReadRefused() || (gGlobal.ReadMatParams && !MaterialParamSetUsable())) {
        gStart.ExitStatus = kExitSettingsUnreadable;
        CloseMainForm();
        return true;
      }
    }
    // Past every check of the start: the job is taken, run or not.
    if (gAutoImport.AutoImportStart) TakeAutoImport();
  }
  if (run) {
    // Set only by a run that reached the engines, and by a file it could not write.
    gOtzDriver.OtzEngineRan = false;
    gOtzDriver.OutputNotWritten = false;
    gStartHooks.RunOptimise(false, gSysParams.SelectedOtzKind);
    if (gStart.UnattendedClose) ReportRunOutcome();
  }
  if (run && (gStart.UnattendedClose || (gStart.CloseWhenDone && JobDone()))) {
    CloseMainForm();
    return true;
  }
  if (!run && gStart.JobLoaded && gStart.UnattendedJob) {
    EndUnattendedJob(stockRows, orderRows);
    return true;
  }
  // The window stays: from now on a person answers.
  gMessages.ToErrorLog = false;
  gStart.UnattendedClose = false;
  return false;
}

void RunStartAbout() {
  ShowStartAbout();
  if (!gStart.StartTestAsked) return;
  gStart.StartTestAsked = false;
  RunAutoTest(false);
}

bool RequestFormClose() {
  gStart.MainFormClosing = true;
  gOtzVal.StopRequested = true;
  if (gStartHooks.RunInProgress && gStartHooks.RunInProgress()) {
    Run(gStartHooks.StopForClose);
    return false;
  }
  // A close that waited for the run is taken up now: should its question
  // keep the window, commands start runs again.
  gOtzDriver.ClosePending = false;
  return true;
}

bool ConfirmFormClose() {
  auto& s = gStart;
  // A refused start has loaded nothing; an unattended close has nobody to
  // answer; with the setting the close keeps the job as "Ultimo".
  if (s.CloseConfirmed || s.LoginFailed || !s.JobLoaded || s.UnattendedClose || gMessages.ToErrorLog || gGlobal.SaveOnExit ||
      !gStartHooks.AskSavePlan)
    return true;
  if (gStartHooks.AskSavePlan()) return true;
  // The program goes on as before the close was asked.
  s.MainFormClosing = false;
  gOtzVal.StopRequested = false;
  return false;
}

bool RunFormClose() {
  auto& s = gStart;
  gOtzVal.StopRequested = true;
  if (RefusedBeforeRun()) {
    FreeWaitWindow();
  } else {
    // A start stopped before the job was back must not replace "Ultimo",
    // nor the automatic test's random plan: the job it replaced stays the
    // next start's.
    const bool testPlan = TestPlanShown();
    const std::string lastPlan = SetFileExt(kLastJobPlanName, GetCutPlanExt());
    if (gGlobal.SaveOnExit && s.JobLoaded && !testPlan && JobHeld() && gStartHooks.SavePlan &&
        !gStartHooks.SavePlan(lastPlan)) {
      // The save told why. A person keeps the program, and the job, open;
      // a close nobody watches goes on, its exit status telling the failure.
      if (!s.UnattendedClose) {
        s.MainFormClosing = false;
        s.CloseConfirmed = false;
        gOtzVal.StopRequested = false;
        return false;
      }
      if (s.ExitStatus == kExitNormal) s.ExitStatus = kExitOutputNotWritten;
      // The "Ultimo" that is there, untouched, stays the last job: the state
      // of the last use names it, and the next start reopens it.
      if (fs::FileExists(ResolveArchiveFilePath(lastPlan))) SetCurrentPlanName(lastPlan);
    }
    Run(gStartForm.KeepFormState);
    if (testPlan) GiveBackJobReplacedByTest();
    // A job nobody watched leaves the next start by hand the plans that the
    // start read, but for the "Ultimo" its close kept (or found there when
    // it could not save it), which its mode then names.
    const bool keptAsUltimo = GetCurrentCutPlanFile() == lastPlan;
    if (s.UnattendedJob) TakeBackPlansRead(keptAsUltimo ? lastPlan : std::string());
    // The lists named for the next start are those of its mode: a session
    // in the other mode (a job's AutoImport.dat or ParamAuto.dat switched
    // it) keeps the names that the start read, and so does a job nobody
    // watched unless it was kept as "Ultimo".
    if ((!s.UnattendedJob || keptAsUltimo) && gGlobal.LinearMode == ReadStoredLinearMode()) {
      gGlinou.StockFileName = gCurrentFiles.StockFileName;
      gGlinou.OrderFileName = gCurrentFiles.OrderFileName;
    }
    SaveShutdownSettings();
    // The log names only who logged in: with access control off, or a job
    // nobody watches, the name kept from the last use is nobody's close.
    if (gAccess.LoggedIn && gStartHooks.AppendAccessLog)
      gStartHooks.AppendAccessLog("Fine:  " + gAccess.CurrentUserName);
    // A file the close could not write at a link (the state of the last use,
    // a window's place) is named; a close nobody watches says it failed.
    const TRefusedLinks refused = SayRefusedLinks();
    if (s.UnattendedClose && !refused.Writes.empty() && s.ExitStatus == kExitNormal)
      s.ExitStatus = kExitOutputNotWritten;
  }
  DeleteTempSolutionFiles();
  ReleaseProgramFolder();
  return true;
}

}  // namespace talvem
