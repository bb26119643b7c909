#include "exchange/TgImpVpr.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>

#include "core/TgDatPwo_Users.h"
#include "core/TgDatiCommessa.h"
#include "core/TgGlinou.h"
#include "core/TgGlinou_Lines.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGrFile.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_OwnFiles.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgTabMat.h"
#include "exchange/TgImpTxt.h"
#include "optimisation/TgSoluz.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"
#include "platform/base/OwnFolder.h"
#include "platform/base/TextFile.h"
#include "settings/SettingsServices.h"
#include "settings/TgDatPwo.h"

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
enum class FileKind {
  kText,
  kGrid,
  kSolutions,
  kOrderData,
  kUsers,
  kSystemParams,
  kLabelLayout,
  kDocTemplate,
  kImportSet
};

// The kinds of file the import reads with a reader of their own: a whole
// name (in capitals) or "*." and an extension, the first that fits; anything
// else is read as text. Who may replace each is the program's own list.
struct TImportedKind {
  const char* Name;
  FileKind Kind;
};
constexpr TImportedKind kImportedKinds[] = {
    {"QELPKEY.DAT", FileKind::kUsers},
    // The parameter sets have the layout of the system parameters.
    {"TG_SYS.DAT", FileKind::kSystemParams},
    {"TG_SYSL.DAT", FileKind::kSystemParams},
    {"*.POC", FileKind::kSystemParams},
    {"*.POL", FileKind::kSystemParams},
    // "Materiali.Dat" is the materials table of versions 1 and 2.
    {"MATERIALI.DAT", FileKind::kGrid},
    {"*.TDM", FileKind::kGrid},
    {"*.TDB", FileKind::kGrid},
    // Plans: the solution, the two grids; the order data of older versions.
    {"*.PDT", FileKind::kSolutions},
    {"*.LDT", FileKind::kSolutions},
    {"*.PDP", FileKind::kGrid},
    {"*.PDO", FileKind::kGrid},
    {"*.LDP", FileKind::kGrid},
    {"*.LDO", FileKind::kGrid},
    {"*.DTC", FileKind::kOrderData},
    // Stock lists and orders.
    {"*.PNL", FileKind::kGrid},
    {"*.LNL", FileKind::kGrid},
    {"*.ORD", FileKind::kGrid},
    {"*.LRD", FileKind::kGrid},
    {"*.ETC", FileKind::kLabelLayout},
    {"*.ETL", FileKind::kLabelLayout},
    {"*.MSR", FileKind::kDocTemplate},
    {"*.MSL", FileKind::kDocTemplate},
    {"*.FPI", FileKind::kImportSet},
    {"*.FPL", FileKind::kImportSet},
    // Value tables (".tab") read any text, two lines an entry; so do the
    // ".csv" and ".txt" files and the other ".Dat" files.
};

const TImportedKind& ImportedKindOf(const std::string& name) {
  static constexpr TImportedKind kOther{"*", FileKind::kText};
  const std::string upper = UpperText(name);
  const std::string ext = "*." + UpperText(GetExtNoDot(name));
  for (const TImportedKind& k : kImportedKinds)
    if (upper == k.Name || ext == k.Name) return k;
  return kOther;
}

bool IsReadableImportSet(const FilePath& path) {
  const auto lines = ReadTextLines(path);
  if (!lines) return false;
  TImportParams params;
  bool bad = false;
  ReadImportParamsLines(*lines, params, bad);
  return !bad;
}

bool Reads(const std::function<bool(const FilePath&)>& reader, const FilePath& path) {
  return reader && reader(path);
}

}  // namespace

TPrevVersionRight PrevVersionRightOf(const std::string& name) {
  switch (ProgramOwnFileKind(name)) {
    case TOwnFileKind::kUsers:
    case TOwnFileKind::kAccessLog: return TPrevVersionRight::kAccessControl;
    case TOwnFileKind::kSettings: return TPrevVersionRight::kAdministrator;
    case TOwnFileKind::kParameters: return TPrevVersionRight::kParameters;
    case TOwnFileKind::kMaterials: return TPrevVersionRight::kMaterialsTable;
    case TOwnFileKind::kRunControl: return TPrevVersionRight::kNever;
    default: return TPrevVersionRight::kAnyUser;
  }
}

bool HoldsPrevVersionRight(TPrevVersionRight right) {
  switch (right) {
    case TPrevVersionRight::kParameters: return CheckModuleAccess(2, true, false);
    // As the materials window: the prices first, then the table.
    case TPrevVersionRight::kMaterialsTable:
      return CheckModuleAccess(4, true, false) && CheckModuleAccess(3, true, false);
    case TPrevVersionRight::kAccessControl: return !IsAccessControlOn();
    case TPrevVersionRight::kAdministrator: return !IsAccessControlOn() || gAccess.AdminLoggedIn || AskAdministrator();
    case TPrevVersionRight::kNever: return false;
    default: return true;
  }
}

bool IsReadablePreviousVersionFile(const std::string& name, const FilePath& path) {
  const auto bytes = ReadBinaryFile(path);
  if (!bytes || bytes->empty() || bytes->find('\0') != std::string::npos) return false;
  switch (ImportedKindOf(name).Kind) {
    case FileKind::kGrid: return IsReadableGridFile(path);
    case FileKind::kSolutions: return IsReadableSolutionsFile(path);
    case FileKind::kOrderData: return IsReadableOrderDataFile(path);
    case FileKind::kUsers: return IsWholeUsersFile(path);
    case FileKind::kSystemParams: return IsReadableSystemParamsFile(path);
    case FileKind::kLabelLayout: return Reads(gPrevVersionReaders.LabelLayout, path);
    case FileKind::kDocTemplate: return Reads(gPrevVersionReaders.DocTemplate, path);
    case FileKind::kImportSet: return IsReadableImportSet(path);
    default: return ReadTextLines(path).has_value();
  }
}

bool IsReadableGridFile(const FilePath& path) {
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

namespace {

// A file the import brings: where it is read, the folder and name it takes.
struct TImportedFile {
  std::string Source;
  std::string Folder;
  std::string Name;
  bool Logged = true;  // named with its number once copied
};

// How a source is read: as a name the person chose, through its links, but
// an earlier installation's users file or access log (brought only with
// access control off) as access control reads its own, as itself, never
// through a link or another name of the file.
FilePath SourcePath(const std::string& source) {
  const TOwnFileKind kind = ProgramOwnFileKind(source);
  if (kind == TOwnFileKind::kUsers || kind == TOwnFileKind::kAccessLog) return FilePath(source);
  return ChosenPath(source);
}

// The files of a plan of one mode: a working one the import does not bring
// with the others goes away with them.
const std::vector<std::vector<std::string>> kPlanModeExts = {{"pdt", "pdp", "pdo"}, {"Ldt", "Ldp", "Ldo"}};

}  // namespace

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
  // Each right is asked once, the first time a file needs it.
  std::vector<std::pair<TPrevVersionRight, bool>> granted;
  if (copy.ParametersRightAsked) granted.emplace_back(TPrevVersionRight::kParameters, true);
  const auto holds = [&granted](TPrevVersionRight right) {
    for (const auto& [r, held] : granted)
      if (r == right) return held;
    const bool held = HoldsPrevVersionRight(right);
    granted.emplace_back(right, held);
    return held;
  };
  // The working files a copy replaces are kept in one folder beside them,
  // made new when the first is kept (under another name when one stands
  // there) and reached through what was made, never by its name again: a
  // folder swapped for a link meanwhile takes no copy.
  const std::string asideName = AddTimeStamp("Sostituiti ");
  std::list<std::pair<std::string, OwnFolder>> asideMade;  // by working folder
  const auto asideOf = [&](const std::string& folder) -> const OwnFolder* {
    for (const auto& [working, aside] : asideMade)
      if (working == folder) return &aside;
    const OwnFolder working(folder);
    if (!working.Ok()) return nullptr;
    for (int n = 1; n <= 100; ++n) {
      const std::string name = n == 1 ? asideName : asideName + " (" + std::to_string(n) + ")";
      OwnFolder aside = working.Sub(name, OwnFolder::Make::kNew);
      if (aside.Ok()) {
        log(Translate("I file sostituiti sono conservati in:") + " " + AddTrailingBackslash(InFolder(folder, name)));
        asideMade.emplace_back(folder, std::move(aside));
        return &asideMade.back().second;
      }
      if (LastFileErrno() != EEXIST && LastFileErrno() != ELOOP) return nullptr;
    }
    return nullptr;
  };
  const auto keepAside = [&](const std::string& folder, const std::string& name) {
    const OwnFolder* aside = asideOf(folder);
    if (!aside) return false;
    const std::optional<std::string> bytes = ReadBinaryFile(InFolder(folder, name));
    return bytes && aside->Write(name, *bytes);
  };
  // A working file back from the copy kept of it.
  const auto putBack = [&](const std::string& folder, const std::string& name) {
    const OwnFolder* aside = asideOf(folder);
    const std::optional<std::string> bytes = aside ? aside->Read(name) : std::nullopt;
    return bytes && WriteFileAtomic(InFolder(folder, name), *bytes);
  };
  // Why the file may not come, or nothing. Read first, also where no working
  // copy is there yet: the next start or command would find a file it
  // cannot read.
  const auto notHeld = [&holds](TPrevVersionRight right) -> const char* {
    if (holds(right)) return nullptr;
    if (right == TPrevVersionRight::kNever) return "File del programma, non importato:";
    return right == TPrevVersionRight::kAccessControl ? "Controllo accessi attivo, non importato:"
                                                      : "Utente non autorizzato, non importato:";
  };
  // The source is judged by what it is as well as by the name its copy
  // gets: where its links lead, its other names, the file itself.
  const auto refusal = [&notHeld](const TImportedFile& file) -> const char* {
    if (const char* why = notHeld(PrevVersionRightOf(InFolder(file.Folder, file.Name)))) return why;
    if (const char* why = notHeld(PrevVersionRightOf(file.Source))) return why;
    if (!IsReadablePreviousVersionFile(file.Name, SourcePath(file.Source))) return "File non leggibile, non importato:";
    return nullptr;
  };
  // Brings the files together, or none of them: each one checked, each
  // copied beside its target, the working files kept aside, and only then
  // all put in place; the working files of `away` go with them. The first
  // failure leaves every working file as it was. True when brought.
  const auto bring = [&](const std::vector<TImportedFile>& files, const std::vector<TImportedFile>& away) {
    bool refused = false;
    for (const TImportedFile& file : files)
      if (const char* why = refusal(file)) {
        log(Translate(why) + " " + file.Source);
        refused = true;
      }
    // A working file that goes away with them needs the right of its own.
    for (const TImportedFile& file : away)
      if (const char* why = notHeld(PrevVersionRightOf(InFolder(file.Folder, file.Name)))) {
        log(Translate(why) + " " + InFolder(file.Folder, file.Name));
        refused = true;
      }
    if (refused) return false;
    // Each copy is staged in a temporary made new beside its file by the
    // platform's one way (a working file of the program: never through a
    // link at its name); a staged copy dropped leaves nothing.
    std::vector<std::unique_ptr<NewFileBeside>> staged;
    const auto dropStaged = [&staged] { staged.clear(); };
    for (const TImportedFile& file : files) {
      const std::optional<std::string> bytes = ReadBinaryFile(SourcePath(file.Source));
      auto temp = std::make_unique<NewFileBeside>(InFolder(file.Folder, file.Name));
      if (!bytes || !temp->Made() || !temp->Write(*bytes)) {
        log(Translate("Copia non riuscita:") + " " + file.Source);
        dropStaged();
        return false;
      }
      staged.push_back(std::move(temp));
    }
    std::vector<bool> working;
    for (const std::vector<TImportedFile>* list : {&files, &away})
      for (const TImportedFile& file : *list) {
        const bool there = fs::FileExists(InFolder(file.Folder, file.Name));
        if (list == &files) working.push_back(there);
        if (there && !keepAside(file.Folder, file.Name)) {
          const std::string named = list == &files ? file.Source : InFolder(file.Folder, file.Name);
          log(Translate("Copia di sicurezza non riuscita, non importato:") + " " + named);
          dropStaged();
          return false;
        }
      }
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (staged[i]->Place()) continue;
      log(Translate("Copia non riuscita:") + " " + files[i].Source);
      // Back as it was: the working files from their copies, no new ones.
      for (std::size_t j = 0; j < i; ++j) {
        const std::string target = InFolder(files[j].Folder, files[j].Name);
        if (working[j])
          putBack(files[j].Folder, files[j].Name);
        else
          fs::DeleteFile(target);
      }
      staged.erase(staged.begin(), staged.begin() + static_cast<std::ptrdiff_t>(i));
      dropStaged();
      return false;
    }
    for (const TImportedFile& file : away) fs::DeleteFile(InFolder(file.Folder, file.Name));
    return true;
  };
  const auto count = [&](const std::vector<TImportedFile>& files, bool brought) {
    if (!brought) {
      result.NotImported += static_cast<int>(files.size());
      return;
    }
    for (const TImportedFile& file : files) {
      ++result.Imported;
      result.ImportedFiles.push_back(InFolder(file.Folder, file.Name));
      if (!file.Logged) continue;
      ++copied;
      log(std::to_string(copied) + " - " + StripFileExt(file.Name));
    }
  };
  // A missing source file is skipped without a word: not every plan has
  // every file, nor every installation every list.
  const auto copyOne = [&](const std::string& from, const std::string& fromName, const std::string& to,
                           const std::string& toName) {
    const TImportedFile file{InFolder(from, fromName), to, toName};
    if (!fs::FileExists(file.Source)) return;
    count({file}, bring({file}, {}));
  };
  const auto copyByExt = [&](const std::string& from, const std::string& to, const std::vector<std::string>& exts) {
    for (const std::string& name : FilesWithExtensions(from, exts)) copyOne(from, name, to, name);
  };
  // A plan comes whole or not at all: its solution with the grids it was
  // made from.
  const auto copyPlan = [&](const std::string& plan) {
    std::vector<TImportedFile> files;
    for (const char* ext : kPlanExts) {
      const std::string name = plan + "." + ext;
      if (fs::FileExists(InFolder(copy.Source, name)))
        files.push_back({InFolder(copy.Source, name), copy.Target, name, false});
    }
    if (files.empty()) return;
    std::vector<TImportedFile> away;
    for (const std::vector<std::string>& mode : kPlanModeExts) {
      const auto brings = [&files, &plan](const std::string& ext) {
        return std::any_of(files.begin(), files.end(),
                           [&](const TImportedFile& f) { return UpperText(f.Name) == UpperText(plan + "." + ext); });
      };
      if (std::none_of(mode.begin(), mode.end(), brings)) continue;
      for (const std::string& ext : mode)
        if (!brings(ext) && fs::FileExists(InFolder(copy.Target, plan + "." + ext)))
          away.push_back({"", copy.Target, plan + "." + ext, false});
    }
    const bool brought = bring(files, away);
    if (!brought) log(Translate("Piano di taglio non importato:") + " " + plan);
    count(files, brought);
  };

  log(Translate(" > > > > > > Inizio Importazione"));
  log(Translate("- Importazione Piani di Taglio"));
  for (const std::string& plan : copy.Plans) {
    copyPlan(plan);
    step();
    log(std::to_string(done) + " - " + plan);
  }
  for (int g = 0; g < kPrevGroupCount; ++g) {
    if (!copy.Groups[g]) continue;
    log(Translate(kGroupLogs[g]));
    switch (g) {
      case kPrevMaterials:
        if (copy.Version <= 2) {
          copyOne(copy.Source, "Materiali.Dat", copy.Target, "Materiali.TdM");
        } else {
          copyOne(copy.Source, "Materiali.TdM", copy.Target, "Materiali.TdM");
          copyOne(copy.Source, "Materiali.TdB", copy.Target, "Materiali.TdB");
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
        copyOne(root, "Tg_Sys.Dat", GetFileDir(params), GetFileNamePart(params));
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
