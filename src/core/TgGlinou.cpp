#include "core/TgGlinou.h"

#include "core/TgComuni.h"

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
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

bool TakeAutoImport() {
  auto& a = gAutoImport;
  if (a.AutoImportPath.empty()) return false;
  const std::string path = a.AutoImportPath;
  a.AutoImportPath.clear();
  if (ReadTextLines(path) == std::optional<std::vector<std::string>>(a.AutoImportLines)) {
    // Read once: the other program writes a new one for the next start.
    fs::DeleteFile(path);
    return true;
  }
  a.AutoImportStockFile.clear();
  a.AutoImportOrderFile.clear();
  return false;
}

void ReadParamAuto() {
  auto& a = gAutoImport;
  a.AutoImportStockFile.clear();
  a.AutoImportOrderFile.clear();
  auto lines = ReadTextLines(GetDataFilePath(kAutoParamsName));
  if (!lines) lines = ReadTextLines(GetProgramFilePath(kAutoParamsName));
  if (!lines) return;
  auto line = [&](std::size_t i) { return TrimText(LineAt(*lines, i)); };
  if (line(0) != "4") return;
  TakeModeLine(line(1));
  if (const std::string stock = line(2); !stock.empty()) gGlinou.ImportParamsStock = stock;
  if (const std::string order = line(3); !order.empty()) gGlinou.ImportParamsOrder = order;
  if (const std::string set = line(4); !set.empty() && fs::FileExists(set)) ReadSystemParams(ChosenPath(set));
  if (const std::string kerf = line(5); !kerf.empty() && IsAllDigits(kerf)) {
    // Digits beyond the 64-bit range are no kerf: the one held stays.
    bool bad = false;
    const std::int64_t value = ParseIntFlag(kerf, bad);
    if (!bad) gSysParams.Kerf = value;
  }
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
