/*
 * Gives a login index's user name: the administrator's translated name, a slot from 1 to 100, or
 * empty.
 */
#include "core/TgDatPwo_Users.h"

#include <cstddef>

#include "core/TgInterp.h"

namespace talvem {

std::string UserNameByIndex(int index) {
  if (index == kAdminUserIndex) return Translate("Amministratore");
  if (index < 1 || index > kAccessUserCount) return {};
  return gDatPwo.Users[static_cast<std::size_t>(index - 1)].UserName;
}

}  // namespace talvem
