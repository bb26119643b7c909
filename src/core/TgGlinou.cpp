#include "core/TgGlinou.h"

#include <optional>

#include "core/TgComuni.h"
#include "core/TgGlinou_Lines.h"

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgMessag.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProgramHome.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

// The mode named by a yes-letter line of the unattended-import files.
void TakeModeLine(const std::string& line) {
  auto& g = gGlobal;
  g.LinearMode = IsYes(line);
  g.PanelMode = !g.LinearMode;
  g.ModeChoice = g.PanelMode ? 1 : 0;
}

std::string LineAt(const std::vector<std::string>& lines, std::size_t index) {
  return index < lines.size() ? lines[index] : std::string();
}

}  // namespace

// --- Folders

void SetupWorkFolders() {
  auto& f = gFolders;
  f.ProgramFolder = AddTrailingBackslash(ResolveProgramFolder());
  f.RootFolder = f.ProgramFolder;
  f.AltriFolder = f.RootFolder + "Altri/";
  f.TmpFolder = f.AltriFolder + "Tmp/";
  f.DataFolder = f.RootFolder + "Dati/";
  f.SysFolder = f.DataFolder + "Sys/";
  if (fs::DirectoryExists(f.DataFolder)) {
    EnsureFolder(f.SysFolder);
    EnsureFolder(f.AltriFolder);
    EnsureFolder(f.TmpFolder);
  } else {
    // An installation without "Dati" keeps everything in the program folder.
    f.DataFolder = f.RootFolder;
    f.SysFolder = f.RootFolder;
    f.AltriFolder = f.RootFolder;
    f.TmpFolder = f.RootFolder;
  }
  f.ArchiveFolder = ".Archivi";
  f.PdfFolder = ".Archivi\\Pdf";
  f.DxfFolder = ".Archivi\\Dxf";
  f.ExportFolder = ".Archivi\\Export";
  SetImageAndHistoryFolders(true);
}


// --- Start-up and shutdown

bool IsAutoImportArgument(const std::string& firstArgument) { return UpperText(firstArgument) == "AUTOIMPORT"; }

void LoadStartupSettings(const std::string& firstArgument) {
  gAutoImport.AutoImportStart = IsAutoImportArgument(firstArgument);
  gAutoImport.DamagedSettingsFiles.clear();
  SetupWorkFolders();
  const auto& f = gFolders;
  EnsureFolder(f.AltriFolder);
  EnsureFolder(f.TmpFolder);
  EnsureFolder(f.SysFolder);
  ChangeToDataFolder();
  // Today's date is the default of every date read from here on.
  TodayCompact();
  // The yes letter of the language decides how the settings lines read, and
  // the mode which stock words, columns and parameters file apply.
  LoadLanguageSetting();
  ReadDirLavoro();
  if (gAutoImport.AutoImportStart) ReadAutoImport();
  SetPanelWords();
  SetGridColumnLayout();
  ReadSystemParams(GetSystemParamsPath(false));
  ReadSessionState();
}

void SaveShutdownSettings() {
  KeepStoredAccessPolicy();
  WriteSessionState();
  FreeWaitWindow();
}

// --- Unattended import

void ReadAutoImport() {
  auto& a = gAutoImport;
  a.AutoImportStockFile.clear();
  a.AutoImportOrderFile.clear();
  a.AutoImportPath.clear();
  a.AutoImportLines.clear();
  std::string folder = gFolders.DataFolder;
  auto lines = ReadTextLines(GetDataFilePath(kAutoImportName));
  if (!lines) {
    folder = gFolders.ProgramFolder;
    lines = ReadTextLines(GetProgramFilePath(kAutoImportName));
  }
  if (!lines) return;
  TakeModeLine(LineAt(*lines, 1));
  // The names are taken in the folder of the file as they stand.
  a.AutoImportStockFile = folder + LineAt(*lines, 2);
  a.AutoImportOrderFile = folder + LineAt(*lines, 3);
  a.AutoImportPath = JoinPathPlain(folder, kAutoImportName);
  a.AutoImportLines = std::move(*lines);
}

bool AutoImportStillAsRead() {
  auto& a = gAutoImport;
  if (!a.AutoImportPath.empty() &&
      ReadTextLines(a.AutoImportPath) == std::optional<std::vector<std::string>>(a.AutoImportLines))
    return true;
  a.AutoImportStockFile.clear();
  a.AutoImportOrderFile.clear();
  return false;
}

bool TakeAutoImport() {
  auto& a = gAutoImport;
  if (a.AutoImportPath.empty()) return false;
  const bool asRead = AutoImportStillAsRead();
  const std::string path = a.AutoImportPath;
  a.AutoImportPath.clear();
  // Read once: the other program writes a new one for the next start.
  if (asRead) fs::DeleteFile(path);
  return asRead;
}

namespace {

// ParamAuto.dat where the start looks for it, the data folder first; nullopt
// when neither folder holds one, or when its first line is not "4" (the
// layout the program reads).
struct TParamAutoFile {
  std::string Path;
  std::vector<std::string> Lines;
  std::string Line(std::size_t index) const { return TrimText(LineAt(Lines, index)); }
};

constexpr std::size_t kParamAutoSetLine = 4;
constexpr std::size_t kParamAutoKerfLine = 5;

std::optional<TParamAutoFile> FindParamAuto() {
  TParamAutoFile file{GetDataFilePath(kAutoParamsName), {}};
  auto lines = ReadTextLines(file.Path);
  if (!lines) {
    file.Path = GetProgramFilePath(kAutoParamsName);
    lines = ReadTextLines(file.Path);
  }
  if (!lines) return std::nullopt;
  file.Lines = std::move(*lines);
  if (file.Line(0) != "4") return std::nullopt;
  return file;
}

// The blade line as a whole number of the parameters' units, at most limit
// (the thickest the parameters take); nullopt for a text that is none ("4.4",
// "-3", digits beyond the 64-bit range) or a blade above it.
std::optional<std::int64_t> ParamAutoKerf(const std::string& text, std::int64_t limit) {
  if (!IsAllDigits(text)) return std::nullopt;
  bool bad = false;
  const std::int64_t value = ParseIntFlag(text, bad);
  if (bad || value > limit) return std::nullopt;
  return value;
}

}  // namespace

void ReadParamAuto() {
  auto& a = gAutoImport;
  a.AutoImportStockFile.clear();
  a.AutoImportOrderFile.clear();
  const auto file = FindParamAuto();
  if (!file) return;
  TakeModeLine(file->Line(1));
  if (const std::string stock = file->Line(2); !stock.empty()) gGlinou.ImportParamsStock = stock;
  if (const std::string order = file->Line(3); !order.empty()) gGlinou.ImportParamsOrder = order;
  if (const std::string set = file->Line(kParamAutoSetLine); !set.empty() && fs::FileExists(set))
    ReadSystemParams(ChosenPath(set));
  // In the units of the parameters just read: with one decimal "10" is 1,0.
  if (const std::string kerf = file->Line(kParamAutoKerfLine); !kerf.empty())
    if (const auto value = ParamAutoKerf(kerf, GetKerfLimit())) gSysParams.Kerf = *value;
}

bool CheckParamAutoForJob() {
  const auto file = FindParamAuto();
  if (!file) return true;
  const auto where = [&file](std::size_t index) {
    return " (" + file->Path + ", " + Translate("riga") + " " + std::to_string(index + 1) + ")";
  };
  // The job's mode is the one the file gives (line 2), whatever AutoImport.dat said.
  const bool bars = IsYes(file->Line(1));
  bool good = true;
  std::int64_t kerfLimit = 0;
  if (const std::string set = file->Line(kParamAutoSetLine); !set.empty()) {
    const auto setForBars = ParamSetIsForBars(set);
    // A set that is not there reads as the defaults.
    const TSystemParamsCheck check = CheckSystemParamsFile(ChosenPath(set), bars);
    kerfLimit = check.KerfLimit;
    if (!fs::FileExists(set)) {
      ShowError(Translate("Lavoro automatico non eseguito, file di impostazioni mancante:") + " " + set +
                where(kParamAutoSetLine));
      good = false;
    } else if (setForBars && *setForBars != bars) {
      // Sets keep their mode's layout of the trims and margins: a bar set
      // would cut panels with no top or bottom trim.
      ShowError(Translate("Lavoro automatico non eseguito, file di impostazioni per l'altro tipo di ottimizzazione:") +
                " " + set + where(kParamAutoSetLine));
      good = false;
    } else if (!check.Readable()) {
      const std::string line =
          check.BadLine > 0 ? ", " + Translate("riga") + " " + std::to_string(check.BadLine) : std::string();
      ShowError(Translate("Lavoro automatico non eseguito, file di impostazioni danneggiato:") + " " + set + line +
                where(kParamAutoSetLine));
      good = false;
    }
  } else {
    // The blade counts in the units of the mode's own parameters.
    kerfLimit = CheckSystemParamsFile(SystemParamsPathOfMode(bars), bars).KerfLimit;
  }
  if (const std::string kerf = file->Line(kParamAutoKerfLine); !kerf.empty() && !ParamAutoKerf(kerf, kerfLimit)) {
    ShowError(Translate("Lavoro automatico non eseguito, spessore della lama non valido:") + " \"" + kerf + "\"" +
              where(kParamAutoKerfLine));
    good = false;
  }
  return good;
}

// --- Files

bool CopyFileChecked(const FilePath& source, const FilePath& target) {
  const std::string& from = source.Path();
  const std::string& to = target.Path();
  if (UpperText(TrimText(from)) == UpperText(TrimText(to)) || !fs::FileExists(from)) return false;
  // Two spellings of one file: copying would empty the source.
  if (fs::SameFile(from, to) || fs::CanonicalPath(from) == fs::CanonicalPath(to)) return false;
  const auto bytes = ReadBinaryFile(source);
  if (!bytes) {
    ShowErrorTrDetail("Nell'apertura del file: ", from + LinkRefusalNote());
    return false;
  }
  // The target is replaced only by a complete copy.
  if (!WriteFileAtomic(target, *bytes)) {
    ShowErrorTrDetail("Nella copia sul file: ", to + LinkRefusalNote());
    return false;
  }
  return true;
}

void CreateEmptyFile(const std::string& name) { WriteFileAtomic(name, ""); }


}  // namespace talvem
