/*
 * Decides what a link clicked in a document may open and resolves shell targets against the
 * program folder. ClassifyLink sorts a link into a web page, a mail address, a local path or a
 * refusal. Local paths are percent-decoded, stripped of any "#" fragment and made absolute against
 * the given folder. They are then refused when they are neither an existing folder nor an existing
 * non-program file.
 */
#include "settings/TgAcqPgm.h"

#include <sys/stat.h>

#include <cstdlib>

#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Cp1252.h"
#include "platform/base/FileSystem.h"

namespace talvem {
namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  // Case is ignored by upper-casing both sides.
  return text.size() >= prefix.size() && UpperText(text.substr(0, prefix.size())) == UpperText(prefix);
}

// Percent escapes of a file link ("%20").
std::string Unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Two characters must follow the "%". If they do not, or they are not two hex digits, the "%"
    // is copied as it is. For example, "a%20b" becomes "a b".
    if (s[i] == '%' && i + 2 < s.size()) {
      const std::string hex = s.substr(i + 1, 2);
      char* end = nullptr;
      const long v = std::strtol(hex.c_str(), &end, 16);
      if (end == hex.c_str() + 2) {
        out.push_back(static_cast<char>(v));
        i += 2;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

}  // namespace

std::string ShellTargetPath(const std::string& fileName) {
  const std::string name = TrimText(fileName);
  if (name.empty()) return {};
  // Absolute names only get their slashes rewritten. Relative ones are placed under ProgramFolder.
  if (fs::IsAbsolutePath(name)) return ReplaceChar(name, '\\', '/');
  return ReplaceChar(AddTrailingBackslash(gFolders.ProgramFolder) + name, '\\', '/');
}

bool IsProgramFile(const std::string& path) {
  static const char* const kProgramExts[] = {"EXE", "COM", "BAT", "CMD", "MSI", "SCR", "PIF", "VBS", "VBE",
                                             "JS",  "JSE", "WSF", "WSH", "PS1", "LNK", "REG", "CPL", "HTA",
                                             "JAR", "SH",  "RUN", "BIN", "APPIMAGE", "DESKTOP", "PY", "PL"};
  const std::string ext = UpperText(GetExtNoDot(path));
  for (const char* e : kProgramExts)
    if (ext == e) return true;
  struct stat st {};
  const std::string os = fs::OsPath(path);
  // Besides the extension list, a regular file with any execute bit set counts as a program, even
  // without an extension.
  if (::stat(os.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)))
    return true;
  return false;
}

bool MayOpenLocalTarget(const std::string& path) {
  if (path.empty()) return false;
  // Folders are allowed. Files must exist and must not be programs.
  if (fs::DirectoryExists(path)) return true;
  return fs::FileExists(path) && !IsProgramFile(path);
}

TLinkKind ClassifyLink(const std::string& link, const std::string& baseFolder, std::string& target) {
  target.clear();
  const std::string l = TrimText(link);
  if (l.empty()) return TLinkKind::kRefused;
  if (StartsWithNoCase(l, "https://")) {
    target = l;
    return TLinkKind::kWebPage;
  }
  if (StartsWithNoCase(l, "www.")) {
    target = "https://" + l;
    return TLinkKind::kWebPage;
  }
  if (StartsWithNoCase(l, "mailto:")) {
    // "mailto:" has 7 characters, so a link with no address after it is refused.
    if (l.size() <= 7) return TLinkKind::kRefused;
    target = l;
    return TLinkKind::kMail;
  }
  std::string path;
  if (StartsWithNoCase(l, "file://")) {
    path = Unescape(l.substr(7));
  } else {
    // Any other scheme (http, ftp, javascript, a shell: link ...) is refused.
    const std::size_t colon = l.find(':');
    const bool driveLetter = colon == 1;
    if (colon != std::string::npos && !driveLetter) return TLinkKind::kRefused;
    path = Unescape(l);
  }
  const std::size_t hash = path.find('#');
  // "pagina.html#sez" is checked and opened as "pagina.html".
  if (hash != std::string::npos) path.erase(hash);
  if (path.empty()) return TLinkKind::kRefused;
  if (!fs::IsAbsolutePath(path)) path = AddTrailingBackslash(baseFolder) + path;
  path = ReplaceChar(path, '\\', '/');
  if (!MayOpenLocalTarget(path)) return TLinkKind::kRefused;
  const std::string canonical = fs::CanonicalPath(path);
  // Falls back to the joined path when no canonical form comes back.
  target = canonical.empty() ? path : canonical;
  return TLinkKind::kLocal;
}

}  // namespace talvem
