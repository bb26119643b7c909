/*
 * Works out the date text of the running program file and decides from it whether the news
 * document is due, by comparing that date with gGlinou.LastNewsVersion. NewsDue is meant to come
 * before the document is shown, and NewsShown after it, so that the same program file does not
 * show the news again.
 */
#include "settings/TgVersio.h"

#include <ctime>

#include "core/TgGlinou.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Folders.h"
#include "platform/base/FileSystem.h"
#include "settings/SettingsServices.h"

namespace talvem {

std::string FileDateText(const std::string& path) {
  if (path.empty()) return {};
  const auto seconds = fs::FileModifiedTime(path);
  if (!seconds) return {};
  const std::time_t t = static_cast<std::time_t>(*seconds);
  std::tm local{};
  // localtime_r turns the time stamp into local calendar fields. tm_mon counts from 0 and tm_year
  // counts from 1900, hence the +1 and +1900 below.
  if (!::localtime_r(&t, &local)) return {};
  return CompactDateToText64(EncodeCompactDate(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900));
}

std::string ExeFileDate() {
  // "/proc/self/exe" is the link the system keeps to the running executable, so the date is that
  // of the program file itself.
  const std::string exe = fs::FromOsPath(fs::CanonicalPath("/proc/self/exe"));
  return FileDateText(exe);
}

std::string NewsDocumentPath() {
  return GetProgramFilePath(gInterp.LanguageIndex > kItalian ? kNewsDocumentNameEnglish : kNewsDocumentName);
}

bool NewsDue(std::string& date, std::string& path) {
  date = ExeFileDate();
  path = NewsDocumentPath();
  return date != gGlinou.LastNewsVersion && fs::FileExists(path);
}

void NewsShown(const std::string& date) { gGlinou.LastNewsVersion = date; }

}  // namespace talvem
