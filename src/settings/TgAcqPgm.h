#pragma once
// What the shell may be asked to open. Documents, folders and web pages are
// opened; a program never is, whatever the name or the link says, so that a
// document or a settings text cannot start anything.
#include <string>

namespace talvem {

// The maker's pages and addresses.
inline constexpr const char* kMakerWebSite = "https://www.talvem.it";
inline constexpr const char* kMakerMail = "info@talvem.it";
inline constexpr const char* kMakerPhone = "Tel. +39 0461 000000";
inline constexpr const char* kUpdatesInstallerPage = "https://www.talvem.it/aggiornamenti";
inline constexpr const char* kDownloadPage = "https://www.talvem.it/download";
inline constexpr const char* kVideoCoursesPage = "https://www.youtube.com/@talvem/playlists";

// A name of the program folder (a relative name is taken there); "\" and "/"
// both separate.
std::string ShellTargetPath(const std::string& fileName);
// True for a file that would run as a program: an executable's or script's
// extension, or a regular file with an execute permission.
bool IsProgramFile(const std::string& path);
// True when the path names an existing folder or a document that is not a program.
bool MayOpenLocalTarget(const std::string& path);

// What a link of a document asks: a web page (https only), a mail address
// (mailto), a local document or folder; anything else is refused.
enum class TLinkKind { kRefused, kWebPage, kMail, kLocal };
// The kind of the link and, for a local target, its path (a relative link is
// taken in baseFolder).
TLinkKind ClassifyLink(const std::string& link, const std::string& baseFolder, std::string& target);

}  // namespace talvem
