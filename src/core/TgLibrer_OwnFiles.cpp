#include "core/TgLibrer_OwnFiles.h"

#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"

namespace talvem {
namespace {

struct TOwnName {
  const char* Mask;  // a name, or a name with "?" for one character
  TOwnFileKind Kind;
};

// The names the program gives its own files, wherever they lie: a folder
// may become the work folder or the settings folder later, and nobody exports
// under these names.
constexpr TOwnName kOwnNames[] = {
    {"QelPkey.dat", TOwnFileKind::kUsers},
    {"QelLog.dat", TOwnFileKind::kAccessLog},
    {"DirLavoro.DAT", TOwnFileKind::kSettings},
    {"TgUltima.dat", TOwnFileKind::kSettings},
    {"Lingua.dat", TOwnFileKind::kSettings},
    {"Tg_Sys.dat", TOwnFileKind::kSettings},
    {"Tg_SysL.dat", TOwnFileKind::kSettings},
    {"RigheInd.dat", TOwnFileKind::kParameters},
    // The table of versions 1 and 2, and the backups the materials window keeps.
    {"Materiali.Dat", TOwnFileKind::kMaterials},
    {"Materiali.Sm?", TOwnFileKind::kMaterials},
    {"Materiali.Sb?", TOwnFileKind::kMaterials},
    {"AutoImport.dat", TOwnFileKind::kRunControl},
    {"ParamAuto.dat", TOwnFileKind::kRunControl},
    {"StopAuto.txt", TOwnFileKind::kRunControl},
    {"Talvem.lck", TOwnFileKind::kRunControl},
    {"ErrorNumGlobal.tmp", TOwnFileKind::kRunControl},
};

// The extensions of the program's own kinds of file, whatever their name.
constexpr TOwnName kOwnExtensions[] = {
    {"poc", TOwnFileKind::kParameters},  // parameter sets, panels
    {"poL", TOwnFileKind::kParameters},  // parameter sets, bars
    {"TdM", TOwnFileKind::kMaterials},   // materials tables, panels
    {"TdB", TOwnFileKind::kMaterials},   // materials tables, bars
    {"~03", TOwnFileKind::kMaterials},   // cost configurations
    {"~04", TOwnFileKind::kMaterials},   // the cost parameters of a material
};

TOwnFileKind KindOfName(const std::string& name) {
  for (const TOwnName& own : kOwnNames)
    if (fs::MatchesMask(name, own.Mask)) return own.Kind;
  return TOwnFileKind::kNone;
}

TOwnFileKind KindOfExtension(const std::string& name) {
  const std::string ext = UpperText(GetExtNoDot(name));
  if (ext.empty()) return TOwnFileKind::kNone;
  for (const TOwnName& own : kOwnExtensions)
    if (ext == UpperText(own.Mask)) return own.Kind;
  return TOwnFileKind::kNone;
}

std::string WithoutTrailingSeparators(std::string folder) {
  while (folder.size() > 1 && fs::IsSeparator(folder.back())) folder.pop_back();
  return folder;
}

bool SameFolder(const std::string& a, const std::string& b) {
  if (IsBlank(a) || IsBlank(b)) return false;
  if (fs::SameFile(a, b)) return true;
  return UpperText(fs::CanonicalPath(WithoutTrailingSeparators(a))) ==
         UpperText(fs::CanonicalPath(WithoutTrailingSeparators(b)));
}

// "Dati/Sys": the settings folder, when it is not the program or data folder.
bool InSettingsFolder(const std::string& path) {
  const std::string& sys = gFolders.SysFolder;
  if (IsBlank(sys) || SameFolder(sys, gFolders.DataFolder) || SameFolder(sys, gFolders.ProgramFolder)) return false;
  const std::string folder = GetFileDir(path);
  return !IsBlank(folder) && SameFolder(folder, sys);
}

}  // namespace

TOwnFileKind ProgramOwnFileKind(const std::string& path) {
  const std::string name = GetFileNamePart(path);
  if (IsBlank(name)) return TOwnFileKind::kNone;
  if (const TOwnFileKind kind = KindOfName(name); kind != TOwnFileKind::kNone) return kind;
  if (const TOwnFileKind kind = KindOfExtension(name); kind != TOwnFileKind::kNone) return kind;
  return InSettingsFolder(path) ? TOwnFileKind::kSettings : TOwnFileKind::kNone;
}

bool RefusedAsProgramFile(const std::string& path, const std::string& ownedExtension) {
  if (!IsProgramOwnFile(path)) return false;
  const std::string name = GetFileNamePart(path);
  if (!ownedExtension.empty() && UpperText(GetExtNoDot(name)) == UpperText(ownedExtension) &&
      KindOfName(name) == TOwnFileKind::kNone && !InSettingsFolder(path))
    return false;
  ShowErrorTrDetail("File riservato al programma, non scritto: ", path);
  return true;
}

bool MayWriteChosenFile(const std::string& path, bool askReplace, const std::string& ownedExtension) {
  if (RefusedAsProgramFile(path, ownedExtension)) return false;
  return !askReplace || ConfirmOverwrite(path);
}

}  // namespace talvem
