#pragma once
// The settings files of the program and the loading at start-up.
//
// Three files keep the settings, one value per line in a fixed order and
// without keys, Windows-1252 with CR LF:
//   "DirLavoro.DAT"               work folders, mode and general options (gGlobal, gFolders)
//   "Tg_Sys.dat" / "Tg_SysL.dat"  system parameters of panel / bar mode (gSysParams, gUnits,
//                                 gFormat); parameter sets ("poc" / "poL") share the layout
//   "TgUltima.dat"                state of the last use (gGlinou, gUnits, gFolders, gGlobal)
// They are read from SysFolder, else from DataFolder (older installations),
// and written to SysFolder. Readers start from the defaults; a value a short file lacks or a number
// that does not read keeps its default, and a damaged file is reported once, by name (TgGlinou_Lines.h).
// Reals are written without thousands grouping, so a file reads back the same under any separator
// setting. Writers replace the file only when the whole write succeeded
// and report a failure.
#include <array>
#include <cstdint>
#include <string>

#include "platform/base/FilePath.h"
#include "platform/base/UnitState.h"

namespace talvem {

inline constexpr const char* kWorkFolderSettingsName = "DirLavoro.DAT";
inline constexpr const char* kSystemParamsName = "Tg_Sys.dat";
inline constexpr const char* kSystemParamsNameL = "Tg_SysL.dat";
inline constexpr const char* kSessionStateName = "TgUltima.dat";
inline constexpr const char* kAutoImportName = "AutoImport.dat";
inline constexpr const char* kAutoParamsName = "ParamAuto.dat";

inline constexpr int kWorkFolderSettingsLines = 38;
inline constexpr int kSystemParamsLines = 149;
inline constexpr int kSessionStateLines = 146;

// Variables of the state file, grouped by what they serve; its other lines
// live in gUnits, gFolders, gGlobal and gAccess. Names ending in R belong to
// panel mode, in L to bar mode. SetSessionStateDefaults puts every field back
// to its value here.
struct TgGlinouState {
  // Text print.
  std::int64_t TxtPrintLineSpacing = 1;
  std::int64_t TxtPrintFontSize = 9;
  std::int64_t TxtPrintWidthPortrait = 210;
  std::int64_t TxtPrintWidthLandscape = 290;
  std::int64_t TxtPrintExtraLines = 1;
  bool TxtPrintHSeparator = false;
  bool TxtPrintTruncate = false;
  bool TxtPrintVSeparator = false;
  bool TxtPrintMinWidth = false;

  std::string StockFileName;  // current stock list
  std::string OrderFileName;  // current order
  std::int64_t LastPlanView = 0;
  std::int64_t LastResultView = 1;  // 0 to 5
  std::string LabelLayoutR = "Articoli";
  std::string LabelLayoutL = "Articoli";

  // Plan drawing.
  bool DrawColours = true;
  bool DrawPieces = true;
  bool DrawRemnants = true;
  bool DrawTexts = true;
  bool DrawCuts = true;
  bool DrawPhoto = true;
  bool TotalsWithoutLast = true;  // totals "senza l'ultimo"
  std::int64_t DrawPanelHeight = 126;

  bool CalcScientific = false;  // calculator shows its scientific keys
  std::int32_t CalcDecimalsIndex = 2;
  bool ShowAboutAtStart = true;
  std::string ImportParamsStock = "ImpDtPan";  // import parameter sets last used
  std::string ImportParamsOrder = "ImpDtOrd";
  std::string LastNewsVersion;  // program file date when the news were last shown

  // Grid export: three layouts (index 0 to 2; the third is the summary's),
  // each as exported columns (yes letters), field widths ("|"-closed) and
  // field order, for panel and for bar mode.
  std::array<std::string, 3> ExpCheckedR;
  std::array<std::string, 3> ExpCheckedL;
  std::array<std::string, 3> ExpWidthsR;
  std::array<std::string, 3> ExpWidthsL;
  std::array<std::string, 3> ExpOrderR;
  std::array<std::string, 3> ExpOrderL;
  bool ExpFixedWidth = false;
  bool ExpFieldNames = false;      // "Esportare anche i nomi dei campi"
  std::int64_t ExpDelimiter = 2;   // 0 to 11
  std::int64_t ExpQualifier = 0;   // none, "'", double quote
  bool ExpProgressive = false;     // "Numero progressivo iniziale"
  bool ExpDecimalPoint = false;    // "Decimali con il punto"
  bool ExportExtraColumn = false;
  std::string ExportExtraText;
  bool ExportEveryRun = false;

  // Unattended work at start.
  bool AutoImportStock = false;
  bool AutoImportOrder = false;
  bool AutoOptimise = false;
  bool AutoCloseAfterRun = false;
  bool AutoReadParamAuto = false;

  std::string PrintModeChars;  // per grid print kind: "S" tabular, else text print
  bool AccessPolicyCopy = false;
  // AccessPolicyCopy as this copy last read it from the state file or wrote
  // it there (not a line of the file): a copy that holds another value has
  // changed the setting since.
  bool AccessPolicyRead = false;
  std::int32_t RemainingFilter = 0;  // 0 all, 1 remnants only, 2 panels only
  std::int32_t FileChooserFontSize = 0;
  bool AutoFindStock = true;  // "Ricerca Pannelli disponibili" after an order import

  // Column choices of the grid prints (one yes letter or "N" per column).
  std::string PrintTitleMaterialsL;
  std::string PrintTitleMaterialsR;
  std::string PrintTitleQuoteL;
  std::string PrintTitleQuoteR;
  std::string PrintTitleStockL;
  std::string PrintTitleStockR;
  std::string PrintTitleOrderL;
  std::string PrintTitleOrderR;
  std::string PrintTitleResultsL;
  std::string PrintTitleResultsR;
  std::string PrintTitleTotalsL;
  std::string PrintTitleTotalsR;
  std::string PrintTitleSummaryL;
  std::string PrintTitleSummaryR;
  std::string PrintTitleCostMatL;
  std::string PrintTitleCostMatR;
  std::string PrintTitleSumOrderL;
  std::string PrintTitleSumOrderR;

  bool PhotoFitWindow = false;
  std::int64_t MatFormShownCols = 0;
  std::int64_t CostFormShownCols = 0;
  std::int64_t PhotoPanelWidthPan = 0;
  std::int64_t PhotoPanelWidthOrd = 0;
  std::int32_t QuoteCopies = 1;
  std::string QuoteModelPanel;
  std::string QuoteModelLinear;
  bool QuotePrintSummary = true;
  bool WastePctByProduced = false;  // the main window's waste check box

  // Result summary, per mode.
  bool SumPiecesR = true;
  bool SumScrapsR = false;
  bool SumRemnantsR = false;
  bool SumPiecesL = true;
  bool SumScrapsL = false;
  bool SumRemnantsL = false;
  std::int64_t SumPanelSizesR = 0;  // 0 "con margini", 1 "senza margini", 2 "entrambi"
  std::int64_t SumPieceSizesR = 0;
  std::int64_t SumPanelSizesL = 0;
  std::int64_t SumPieceSizesL = 0;
  bool SumKeepOrderR = false;
  bool SumKeepOrderL = false;
  bool SumGroupPiecesR = false;
  bool SumGroupPiecesL = false;
  bool SumShowDescR = false;
  bool SumShowDescL = false;
  bool SumSortPiecesR = true;
  bool SumSortPiecesL = true;
  bool SumSortDiffR = true;
  bool SumSortDiffL = true;
  bool SumSortNumR = true;
  bool SumSortNumL = true;
  bool SumAutoGroupR = false;
  bool SumAutoGroupL = false;
  std::int64_t SumSeparatorR = 0;  // 0 "+", 1 "|", 2 "-"
  std::int64_t SumSeparatorL = 0;

  std::int32_t WindowPlacementMode = 0;  // 0 " nello schermo principale " and four others
  std::int32_t StockTableUpdate = 1;     // remnants back to the materials table: 0..3

  // Saw exports: the profile saw's folder and values.
  std::string SawExportFolder;
  std::int32_t SawExportOption = 0;
  double SawExportValue1 = 0;
  double SawExportValue2 = 0;
  double SawExportValue3 = 0;
  bool SawMonitorOn = false;  // "Attiva Monitor"
  // The bar saw's own, apart from the profile saw's above.
  std::string XSmartFolder;
  bool XSmartSpeedLine = false;  // "Inserisci prima riga"
  double XSmartCarriageSpeed = 0;
  double XSmartBladeSpeed = 0;

  // Labels.
  bool LabelAutoSort = false;
  bool LabelAutoActions = false;
  bool LabelLastTab = false;
  double BarcodeCounter = 21000001;  // next barcode number put into references

  // Lines of other versions, carried through or stored and reloaded only.
  std::string UltimaLine23;
  std::int64_t UltimaLine41 = 0;
  std::string UltimaLine89;
  bool UltimaLine103 = true;
  std::int32_t UltimaLine104 = 0;
  std::int32_t UltimaLine108 = 0;
  std::int32_t UltimaLine131 = 0;
};
TALVEM_UNIT_STATE(TgGlinouState, gGlinou);

// Unattended import driven by another program.
struct TgAutoImportState {
  bool AutoImportStart = false;     // the program was started with "AUTOIMPORT"
  std::string AutoImportStockFile;  // the two data files named in "AutoImport.dat"
  std::string AutoImportOrderFile;
  // The settings files found damaged (cut short, or a number that does not
  // read) since the start began loading them, each once; whether the state
  // of the last use is one of them.
  std::vector<std::string> DamagedSettingsFiles;
  bool SessionStateDamaged = false;
  // No state of the last use could be read (a folder never set up, the file
  // lost): nobody can tell whether the boxes of the unattended work are ticked.
  bool SessionStateMissing = false;
  // AutoImport.dat as the start read it, and where; empty when none was
  // found. It stays in place until the start takes the job (TakeAutoImport).
  std::string AutoImportPath;
  std::vector<std::string> AutoImportLines;
};
TALVEM_UNIT_STATE(TgAutoImportState, gAutoImport);

// --- Work-folder settings

// Defaults, then the file; sets (and creates) the image and history folders
// in every case. Only the start reads the file into the session: from then
// on the session's folders and mode change only through the commands that
// change them, and a file changed on disk waits for the next start.
void ReadDirLavoro();
// The session's settings, mode included, written over the file as it is on
// disk now: a line whose value this copy has not changed since it last read
// or wrote the file keeps what the file holds (another copy's save, a folder
// set by hand), a line it changed takes the session's value. True when the
// file was written; a failure is reported. The mode command stores the mode so.
bool WriteDirLavoro();
// The mode the file holds (panels when no file tells), read without a
// message and without touching the session.
bool ReadStoredLinearMode();
// As WriteDirLavoro, with the mode the file holds: what the windows that
// store the general options or the work folders write. A session started
// for a job of the other mode (AUTOIMPORT, ParamAuto.dat) does not make its
// mode the one of the next start.
bool WriteDirLavoroKeepingMode();

// --- System parameters and parameter sets

// "Tg_Sys.dat" or "Tg_SysL.dat" by the mode: in SysFolder when writing or
// when it exists there, else in DataFolder.
std::string GetSystemParamsPath(bool forWriting);
// Extension of parameter sets, without the dot: "poc", in bar mode "poL".
std::string GetParamSetExt();
void SetSystemParamsDefaults();
// Defaults, then the file (a missing one leaves the defaults). Every reading
// of a set takes it as the parameters window keeps it: a value outside the
// window's limits keeps its default (the set is damaged, see
// ReadSystemParamsLines), and in bar mode the settings only panels have take
// the values the window gives them there (ApplyBarModeFixedValues). Reading
// the parameters file of either mode, this copy knows it as it holds them now.
void ReadSystemParams(const FilePath& fileName);
// The settings only panels have, as bar mode holds them: no top or bottom
// trim, margin or edge thickness, no cut height limit (100000000), remnants
// of any height, area and side (1), no cut priority and no rolls.
void ApplyBarModeFixedValues();
// The whole file from the session: a parameter set, the trial's backup.
bool WriteSystemParams(const FilePath& fileName);

// What a write of the parameters in force came to.
enum class TSysParamsWrite {
  kWritten,
  kFailed,      // reported; the file is as it was
  kKeptTheirs,  // the user kept the file, which the session read again
  kCancelled,   // the user chose to save nothing
};
// The session's parameters written over the parameters file of the mode
// (GetSystemParamsPath) as another copy may have left it: each line this copy
// changed since it last read or wrote the file and each line the file does
// not hold; every other line as the file holds it now. A change of the units
// converts every length, so a file in other units than the session's that
// changed since this copy read it is written only after the question of a
// file changed by another copy: replaced whole, read again, or left.
TSysParamsWrite WriteSystemParamsInForce();
// As WriteSystemParamsInForce for one line alone (index from 0), without a
// question: a setting stored at once on its own.
bool WriteSystemParamsLineInForce(std::size_t index);

// --- State of the last use

void SetSessionStateDefaults();
void ReadSessionState();
bool WriteSessionState();
// Two copies of the program may share the folder: AccessPolicyCopy becomes
// what the state file holds now, unless this copy changed the setting since
// it read it and the file still holds what it read. So a close never puts
// back a setting it did not change, nor one another copy stored after it
// read the file (that later save wins). The access-control window takes the
// setting so before it shows it.
void KeepStoredAccessPolicy();
// The access-control window's setting: AccessPolicyCopy, and its line of the
// state file at once, every other line as the file holds it. A file without
// the line takes it at the close (false then, and on a failure, reported).
bool StoreAccessPolicy(bool on);

// --- Start-up and shutdown

// Folders, language, work-folder settings, the unattended-import file when
// the argument is "AUTOIMPORT" (any case), stock words and columns of the
// mode, system parameters, state of the last use.
void LoadStartupSettings(const std::string& firstArgument);
// The first argument asks for the job of another program: "AUTOIMPORT" in any case.
bool IsAutoImportArgument(const std::string& firstArgument);
// The state file at the close (with KeepStoredAccessPolicy first).
void SaveShutdownSettings();
// The folder variables; with a "Dati" folder beside the program the system,
// other and temporary folders are created where missing.
void SetupWorkFolders();
// "AutoImport.dat" from DataFolder, else ProgramFolder: the mode and the two
// data files (taken in the folder where the file was found). The file stays:
// a start refused before it takes the job leaves it for the next start.
void ReadAutoImport();
// The job of "AutoImport.dat" taken by the start that runs it, once the
// program folder is this copy's: the file read at the start is deleted
// (another program writes a new one for the next job). True when there was
// one and it is still as read; when it is gone meanwhile (another copy took
// it) or was written anew, the start has no job (the two data files are
// forgotten) and a new file stays for the next start.
bool TakeAutoImport();
// Whether "AutoImport.dat" is still as the start read it; when not, the
// start has no job, as for TakeAutoImport. The file stays in place: a job
// nobody watches takes it only once every check that leaves it for the next
// start has passed.
bool AutoImportStillAsRead();
// "ParamAuto.dat" from DataFolder, else ProgramFolder; kept. Line 5 names a
// parameter set, which is read when it exists; line 6 is the blade, taken
// when it is a whole number, in the units of the parameters then in force
// (those of the set, or of the mode's parameters file).
void ReadParamAuto();
// For a job nobody watches: false when "ParamAuto.dat" names a parameter set
// that is missing or cannot be read whole, or holds a blade that is neither
// empty nor a whole number; each fault is told with the file and its line.
// No file, or one of another layout, asks nothing of the job.
bool CheckParamAutoForJob();
// False, without a message, for the same file (by name or on disk) or a
// missing source; the target is replaced only by a complete copy.
bool CopyFileChecked(const FilePath& source, const FilePath& target);
// Creates the file or empties it; a failure is ignored.
void CreateEmptyFile(const std::string& name);


}  // namespace talvem
