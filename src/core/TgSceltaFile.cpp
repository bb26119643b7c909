/*
 * Turns the program's "|"-separated filter strings into the form file dialogs take, gives a
 * default filter for one extension, and settles the extension of a confirmed name.
 */
#include "core/TgSceltaFile.h"

#include <vector>

#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"

namespace talvem {
namespace {

// Empty parts are kept: "a||b" gives "a", "" and "b". A text without the separator gives one part,
// the whole text.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t p; (p = text.find(separator, start)) != std::string::npos; start = p + 1)
    parts.push_back(text.substr(start, p - start));
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

std::string FileDialogFilter(const std::string& filter, const std::string& extension) {
  if (!filter.empty()) return filter;
  return Translate("File  ") + "|*." + extension;
}

std::string ToDialogFilter(const std::string& filter) {
  const std::vector<std::string> parts = Split(filter, '|');
  std::string out;
  // Parts are read in pairs, and an odd last part is a description without patterns. For example,
  // "Tutti||Pnl|*.pnl; *.PNL" gives "Tutti (*);;Pnl (*.pnl *.PNL)".
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    const std::string description = TrimText(parts[i]);
    const std::string patterns = i + 1 < parts.size() ? parts[i + 1] : std::string();
    std::string list;
    for (const std::string& p : Split(patterns, ';')) {
      const std::string one = TrimText(p);
      if (!one.empty()) list += (list.empty() ? "" : " ") + one;
    }
    if (description.empty() && list.empty()) continue;
    if (list.empty()) list.push_back('*');
    if (!out.empty()) out += ";;";
    // Without a description, the pattern list stands in for it, as in "*.pnl (*.pnl)".
    out += (description.empty() ? list : description) + " (" + list + ")";
  }
  return out;
}

std::string ChosenFileName(const std::string& name, const std::string& extension, bool saveMode) {
  return saveMode ? SetFileExt(name, extension) : AddExtIfMissing(name, extension);
}

}  // namespace talvem
