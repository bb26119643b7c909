#include "platform/base/OwnNames.h"

#include <string>

#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"

namespace talvem {
namespace {

using K = TOwnFileKind;
using P = OwnNamePlace;
using T = TypedOwnName;

// The names are the program's wherever they lie: a folder may become the
// work folder or the settings folder later, and nobody exports under them.
constexpr OwnName kOwnNames[] = {
    // Access control's: read by access control alone.
    {"QelPkey.dat", P::kAnyFolder, K::kUsers, T::kRefusedToRead, true},
    {"QelLog.dat", P::kAnyFolder, K::kAccessLog, T::kRefusedToRead, true},
    // The settings, and the dictionary with the ten backups its window keeps.
    {"DirLavoro.DAT", P::kAnyFolder, K::kSettings, T::kRefused, true},
    {"TgUltima.dat", P::kAnyFolder, K::kSettings, T::kRefused, true},
    {"Lingua.dat", P::kAnyFolder, K::kSettings, T::kRefused, true},
    {"Tg_Sys.dat", P::kAnyFolder, K::kSettings, T::kRefused, true},
    {"Tg_SysL.dat", P::kAnyFolder, K::kSettings, T::kRefused, true},
    {"Dizionario.dat", P::kAnyFolder, K::kSettings, T::kRefused, true},
    {"Dizionario.Sv?", P::kAnyFolder, K::kSettings, T::kRefused, true},
    {"RigheInd.dat", P::kAnyFolder, K::kParameters, T::kRefused, true},
    // The table of versions 1 and 2, and the backups the materials window keeps.
    {"Materiali.Dat", P::kAnyFolder, K::kMaterials, T::kRefused, true},
    {"Materiali.Sm?", P::kAnyFolder, K::kMaterials, T::kRefused, true},
    {"Materiali.Sb?", P::kAnyFolder, K::kMaterials, T::kRefused, true},
    // The unattended route's, the running copy's lock and the error log.
    {"AutoImport.dat", P::kAnyFolder, K::kRunControl, T::kRefused, true},
    {"ParamAuto.dat", P::kAnyFolder, K::kRunControl, T::kRefused, true},
    {"StopAuto.txt", P::kAnyFolder, K::kRunControl, T::kRefused, true},
    {"Talvem.lck", P::kAnyFolder, K::kRunControl, T::kRefused, true},
    {"ErrorNumGlobal.tmp", P::kAnyFolder, K::kRunControl, T::kRefused, true},

    // The kinds of file of the program, whatever their name. A parameter set
    // and a cost file are a material's under its name, which is anybody's
    // text: each is the program's own however named. A materials table or a
    // cost configuration a person names is his, reached through its link.
    {"poc", P::kExtension, K::kParameters, T::kRefused, true},  // parameter sets, panels
    {"poL", P::kExtension, K::kParameters, T::kRefused, true},  // parameter sets, bars
    {"~04", P::kExtension, K::kMaterials, T::kRefused, true},   // the cost parameters of a material
    {"TdM", P::kExtension, K::kMaterials, T::kRefused, false},  // materials tables, panels
    {"TdB", P::kExtension, K::kMaterials, T::kRefused, false},  // materials tables, bars
    {"~03", P::kExtension, K::kMaterials, T::kRefused, false},  // cost configurations

    // By the folder the program makes for them.
    {"*", P::kSettings, K::kSettings, T::kRefused, false},  // every file of "Dati/Sys"
    {"Ultimo", P::kArchive, K::kNone, T::kAsked, false},    // the plan of the last job,
    {"Ultimo.*", P::kArchive, K::kNone, T::kAsked, false},  // with any extension
    {"*", P::kHistory, K::kNone, T::kAsked, false},         // the history copies of the plans
    {"*.jpg", P::kPictures, K::kNone, T::kAsked, false},    // the materials' photos
    {"*", P::kScratch, K::kNone, T::kAsked, false},         // scratch files, the labels' "Tmp.bmp"
    {"Anteprima.rtf", P::kData, K::kNone, T::kAsked, false},  // the text print's page preview

    // What the first start delivers (the folder "share" beside the program),
    // under the names it delivers them by: the person changes them, but a
    // link at one of these names is no copy of his, and nothing is read or
    // written through it. His sets and layouts of other names are his own
    // choice, reached through their links.
    {"ImpDtOrd.fpi", P::kDelivered, K::kNone, T::kAsked, true},  // the import sets
    {"ImpDtOrd.fpL", P::kDelivered, K::kNone, T::kAsked, true},
    {"ImpDtPan.fpi", P::kDelivered, K::kNone, T::kAsked, true},
    {"ImpDtPan.fpL", P::kDelivered, K::kNone, T::kAsked, true},
    {"Articoli.etc", P::kDelivered, K::kNone, T::kAsked, true},  // the label layouts
    {"Articoli.etL", P::kDelivered, K::kNone, T::kAsked, true},
    {"Mod_001.MsR", P::kDelivered, K::kNone, T::kAsked, true},  // the document templates
    {"Mod_001.MsL", P::kDelivered, K::kNone, T::kAsked, true},
    {"DescPdP.tab", P::kDelivered, K::kNone, T::kAsked, true},  // the templates' pick lists
    {"TabPdpPrefisso.tab", P::kDelivered, K::kNone, T::kAsked, true},
    {"TabPdpSuffisso.tab", P::kDelivered, K::kNone, T::kAsked, true},
    {"TpFigura.tab", P::kDelivered, K::kNone, T::kAsked, true},
    {"LEGGIMI.txt", P::kDelivered, K::kNone, T::kAsked, true},  // the documents of the program folder
    {"TgAggior.rtf", P::kDelivered, K::kNone, T::kAsked, true},
    {"TgAggior_en.rtf", P::kDelivered, K::kNone, T::kAsked, true},
};

std::string_view NamePart(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::span<const OwnName> OwnNames() { return kOwnNames; }

bool OwnNameMatches(const OwnName& entry, std::string_view path) {
  const std::string_view name = NamePart(path);
  if (name.empty()) return false;
  if (entry.Place != P::kExtension) return fs::MatchesMask(name, entry.Mask);
  const std::size_t dot = name.rfind('.');
  return dot != std::string_view::npos && dot + 1 < name.size() &&
         UpperText(std::string(name.substr(dot + 1))) == UpperText(entry.Mask);
}

const OwnName* OwnNameAnywhere(std::string_view path) {
  for (const P place : {P::kAnyFolder, P::kExtension, P::kDelivered})
    for (const OwnName& entry : kOwnNames)
      if (entry.Place == place && OwnNameMatches(entry, path)) return &entry;
  return nullptr;
}

bool WrittenAsItselfByName(std::string_view path) {
  const OwnName* entry = OwnNameAnywhere(path);
  return entry && entry->AsItselfHoweverNamed;
}

}  // namespace talvem
