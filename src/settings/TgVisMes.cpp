/*
 * Maps an information-document kind number to that document's path in the help folder, built
 * through GetHelpFilePath from its file name.
 */
#include "settings/TgVisMes.h"

#include "core/TgLibrer_Folders.h"

namespace talvem {

std::string InfoFilePath(int kind) {
  switch (kind) {
    case 3:
      return GetHelpFilePath(std::string("InfoTalvem_") + "Asst" + ".rtf");
    case 7:
      return GetHelpFilePath("InfoDisinstallaSoftware.rtf");
    case 8:
      return GetHelpFilePath(std::string("InfoTalvem_") + "Portable" + ".rtf");
    default:
      return {};
  }
}

}  // namespace talvem
