#include "exchange/TgImpVpr.h"

#include <algorithm>
#include <cstdint>

#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgTabMat.h"
#include "exchange/TgImpTxt.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"

namespace talvem {
namespace {

const char* const kPlanExts[] = {"pdt", "pdp", "pdo", "Ldt", "Ldp", "Ldo", "dtc"};
const char* const kGroupLogs[kPrevGroupCount] = {"- Tabella Materiali", "- Pannelli", "- Commesse", "- Etichette",
                                                 "- Altri"};

std::string InFolder(const std::string& folder, const std::string& name) {
  return JoinPathPlain(folder, name);
}

bool IsSep(char c) { return c == '/' || c == '\\'; }

// A file name with a backslash reads as a folder and a name once joined to its
// folder, so it could never be copied: such files are neither listed nor copied.
bool Copyable(const std::string& name) { return name.find('\\') == std::string::npos; }

}  // namespace

std::string PreviousVersionWindowsFolder(int version) {
  switch (version) {
    case 1: return "C:\\Programmi\\VEXO\\Talvem";
    case 2: return "C:\\VEXO\\Talvem2";
    case 3: return "C:\\VEXO\\Talvem3\\Archivi";
    default: return "C:\\VEXO\\Talvem4\\Archivi";
  }
}

std::vector<std::string> ListPreviousVersionPlans(const std::string& folder) {
  std::vector<std::string> plans;
  if (IsBlank(folder) || !fs::DirectoryExists(folder)) return plans;
  for (const std::string& name : fs::ListFiles(folder))
    if (Copyable(name) && fs::MatchesMask(name, "*.pdt")) plans.push_back(TitleCaseKeepRoman(StripFileExt(name)));
  std::sort(plans.begin(), plans.end());
  return plans;
}

std::string StripArchiviFolder(const std::string& folder) {
  std::string f = folder;
  while (!f.empty() && IsSep(f.back())) f.pop_back();
  const std::string part = "ARCHIVI";
  if (f.size() > part.size() && IsSep(f[f.size() - part.size() - 1]) &&
      UpperText(f.substr(f.size() - part.size())) == part)
    return f.substr(0, f.size() - part.size() - 1);
  return folder;
}

std::vector<std::string> FilesWithExtensions(const std::string& folder, const std::vector<std::string>& extensions) {
  std::vector<std::string> files;
  if (IsBlank(folder) || !fs::DirectoryExists(folder)) return files;
  for (const std::string& name : fs::ListFiles(folder)) {
    if (!Copyable(name)) continue;
    const std::string ext = UpperText(GetExtNoDot(name));
    for (const std::string& e : extensions)
      if (ext == UpperText(e)) {
        files.push_back(name);
        break;
      }
  }
  return files;
}

int PreviousVersionSteps(const TPrevVersionCopy& copy) {
  int total = static_cast<int>(copy.Plans.size());
  for (bool g : copy.Groups) total += g ? 1 : 0;
  return total;
}

namespace {

// The kinds of file the copy reads before it copies one, each with the
// reader the program uses for it.
enum class FileKind { kText, kGrid, kSystemParams, kLabelLayout, kDocTemplate, kImportSet };

FileKind KindOf(const std::string& name) {
  const std::string ext = UpperText(GetExtNoDot(name));
  for (const char* grid : {"TDM", "TDB", "PNL", "LNL", "ORD", "LRD", "PDP", "PDO", "LDP", "LDO"})
    if (ext == grid) return FileKind::kGrid;
  // The parameter sets have the layout of the system parameters.
  if (UpperText(name) == "TG_SYS.DAT" || ext == "POC" || ext == "POL") return FileKind::kSystemParams;
  if (ext == "ETC" || ext == "ETL") return FileKind::kLabelLayout;
  if (ext == "MSR" || ext == "MSL") return FileKind::kDocTemplate;
  if (ext == "FPI" || ext == "FPL") return FileKind::kImportSet;
  // Value tables (".tab") read any text, two lines an entry.
  return FileKind::kText;
}

bool IsReadableImportSet(const std::string& path) {
  const auto lines = ReadTextLines(path);
  if (!lines) return false;
  TImportParams params;
  bool bad = false;
  ReadImportParamsLines(*lines, params, bad);
  return !bad;
}

bool Reads(const std::function<bool(const std::string&)>& reader, const std::string& path) {
  return reader && reader(path);
}

}  // namespace

bool IsReadablePreviousVersionFile(const std::string& name, const std::string& path) {
  const auto bytes = ReadBinaryFile(path);
  if (!bytes || bytes->empty() || bytes->find('\0') != std::string::npos) return false;
  switch (KindOf(name)) {
    case FileKind::kGrid: return IsReadableGridFile(path);
    case FileKind::kSystemParams: return IsReadableSystemParamsFile(path);
    case FileKind::kLabelLayout: return Reads(gPrevVersionReaders.LabelLayout, path);
    case FileKind::kDocTemplate: return Reads(gPrevVersionReaders.DocTemplate, path);
    case FileKind::kImportSet: return IsReadableImportSet(path);
    default: return ReadTextLines(path).has_value();
  }
}

bool IsReadableGridFile(const std::string& path) {
  const auto lines = ReadTextLines(path);
  if (!lines || lines->size() < 3) return false;
  bool bad = false;
  const std::int64_t rows = ParseIntFlag((*lines)[1], bad);
  const std::int64_t cols = ParseIntFlag((*lines)[2], bad);
  if (bad || rows < 0 || cols < 0 || rows > kGridFileMaxRows || cols > kGridFileMaxCols) return false;
  const std::size_t head = (*lines)[0] == "21" ? 7 : 3;
  return lines->size() >= head + static_cast<std::size_t>(rows * cols);
}

std::string PreviousVersionParamsTarget() {
  return ChooseFileToOpen(false, GetSysFilePath(kSystemParamsName), GetDataFilePath(kSystemParamsName));
}

bool ReadImportedSettingsAgain(const TPrevVersionResult& result) {
  const auto imported = [&result](const std::string& path) {
    return std::any_of(result.ImportedFiles.begin(), result.ImportedFiles.end(),
                       [&path](const std::string& file) { return fs::SameFile(file, path); });
  };
  if (imported(GetArchiveFilePath("Materiali." + GetMaterialsTableExt()))) {
    LoadMaterialsTable({});
    gTabMat.MatTableInGrid = false;
  }
  const std::string params = GetSystemParamsPath(false);
  if (!imported(params)) return false;
  ReadSystemParams(params);
  return true;
}

TPrevVersionResult CopyPreviousVersionFiles(const TPrevVersionCopy& copy, const TPrevVersionView& view) {
  const auto log = [&view](const std::string& line) {
    if (view.Log) view.Log(line);
  };
  TPrevVersionResult result;
  if (IsBlank(copy.Source) || !fs::DirectoryExists(copy.Source)) {
    result.SourceMissing = true;
    return result;
  }
  if (IsBlank(copy.Target) || (!fs::DirectoryExists(copy.Target) && !fs::CreateDirectories(copy.Target))) {
    result.TargetMissing = true;
    return result;
  }
  const int total = PreviousVersionSteps(copy);
  int done = 0;
  int copied = 0;
  const auto step = [&] {
    ++done;
    if (view.Step) view.Step(done, total);
  };
  // The working files a copy replaces are kept in one folder beside them,
  // named when it is made.
  const std::string asideName = AddTimeStamp("Sostituiti ");
  std::vector<std::string> asideMade;
  const auto keepAside = [&](const std::string& folder, const std::string& name) {
    const std::string aside = AddTrailingBackslash(InFolder(folder, asideName));
    if (std::find(asideMade.begin(), asideMade.end(), aside) == asideMade.end()) {
      if (!fs::DirectoryExists(aside) && !fs::CreateDirectories(aside)) return false;
      asideMade.push_back(aside);
      log(Translate("I file sostituiti sono conservati in:") + " " + aside);
    }
    return CopyFileChecked(InFolder(folder, name), InFolder(aside, name));
  };
  // A missing source file is skipped without a word: not every plan has
  // every file, nor every installation every list.
  const auto copyOne = [&](const std::string& from, const std::string& fromName, const std::string& to,
                           const std::string& toName, bool logIt) {
    const std::string source = InFolder(from, fromName);
    if (!fs::FileExists(source)) return;
    const std::string target = InFolder(to, toName);
    const auto refuse = [&](const char* why) {
      ++result.NotImported;
      log(Translate(why) + " " + source);
    };
    // Read first, also where no working copy is there yet: the next start or
    // command would find a file it cannot read.
    if (!IsReadablePreviousVersionFile(toName, source)) return refuse("File non leggibile, non importato:");
    if (fs::FileExists(target) && !keepAside(to, toName))
      return refuse("Copia di sicurezza non riuscita, non importato:");
    if (!CopyFileChecked(source, target)) return refuse("Copia non riuscita:");
    ++result.Imported;
    result.ImportedFiles.push_back(target);
    if (!logIt) return;
    ++copied;
    log(std::to_string(copied) + " - " + StripFileExt(toName));
  };
  const auto copyByExt = [&](const std::string& from, const std::string& to, const std::vector<std::string>& exts) {
    for (const std::string& name : FilesWithExtensions(from, exts)) copyOne(from, name, to, name, true);
  };

  log(Translate(" > > > > > > Inizio Importazione"));
  log(Translate("- Importazione Piani di Taglio"));
  for (const std::string& plan : copy.Plans) {
    for (const char* ext : kPlanExts) copyOne(copy.Source, plan + "." + ext, copy.Target, plan + "." + ext, false);
    step();
    log(std::to_string(done) + " - " + plan);
  }
  for (int g = 0; g < kPrevGroupCount; ++g) {
    if (!copy.Groups[g]) continue;
    log(Translate(kGroupLogs[g]));
    switch (g) {
      case kPrevMaterials:
        if (copy.Version <= 2) {
          copyOne(copy.Source, "Materiali.Dat", copy.Target, "Materiali.TdM", true);
        } else {
          copyOne(copy.Source, "Materiali.TdM", copy.Target, "Materiali.TdM", true);
          copyOne(copy.Source, "Materiali.TdB", copy.Target, "Materiali.TdB", true);
        }
        break;
      case kPrevStock: copyByExt(copy.Source, copy.Target, {"pnl", "Lnl"}); break;
      case kPrevOrders: copyByExt(copy.Source, copy.Target, {"ord", "Lrd", "dtc"}); break;
      case kPrevLabels: copyByExt(copy.Source, copy.Target, {"etc", "etL"}); break;
      case kPrevOthers: {
        copyByExt(copy.Source, copy.Target, {"Dat", "Poc", "tab", "MsR", "MsL"});
        const std::string root = StripArchiviFolder(copy.Source);
        if (view.ShowFolders) view.ShowFolders(root, copy.DataFolder);
        copyByExt(root, copy.DataFolder, {"fpi", "fpL", "csv", "txt"});
        // Where the program reads its parameters, so that they are the ones in force.
        const std::string params =
            IsBlank(copy.SystemParamsFile) ? InFolder(copy.DataFolder, "Tg_Sys.Dat") : copy.SystemParamsFile;
        copyOne(root, "Tg_Sys.Dat", GetFileDir(params), GetFileNamePart(params), true);
        if (view.ShowFolders) view.ShowFolders("", "");
        break;
      }
      default: break;
    }
    step();
  }
  log(Translate(" > > > > > >   F i n e   < < < < < <"));
  return result;
}

}  // namespace talvem
