/*
 * Finds the manual's pages on disk, reads the index file into nodes and keeps the topic-to-page
 * table and the last shown page in gHelpHtml. ReadHelpIndex and then FillHelpTopics must run
 * before HelpTopicPage gives anything but empty texts. ResolveHelpPage turns a page name into a
 * path through HelpPagePath, logging missing pages and falling back to the introduction.
 */
#include "settings/HelpHtml.h"

#include <cstdio>

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"

namespace talvem {

std::string HelpManualFolder() {
  // For example, LinearMode on with a LanguageIndex of 2 gives "Manuale_L_en".
  std::string folder = gGlobal.LinearMode ? "Manuale_L" : "Manuale";
  if (gInterp.LanguageIndex != 1) folder += "_en";
  return folder;
}

std::string HelpPagePath(const std::string& name) {
  const std::string relative = HelpManualFolder() + "/" + ReplaceChar(name, '\\', '/');
  // The copy under AltriFolder wins over the program folder's copy. Slashes are rewritten after
  // joining because the folder texts may hold backslashes.
  const std::string inAltri = ReplaceChar(gFolders.AltriFolder + relative, '\\', '/');
  if (fs::FileExists(inAltri)) return inAltri;
  return ReplaceChar(gFolders.ProgramFolder + relative, '\\', '/');
}

std::string HelpIntroPage() { return gGlobal.LinearMode ? "Introduzione_L.html" : "Introduzione.html"; }

std::string HelpTopicFileName(const std::string& topic) {
  return topic.find('.') == std::string::npos ? topic + ".html" : topic;
}

std::vector<THelpIndexNode> ReadHelpIndex(const std::string& path) {
  std::vector<THelpIndexNode> nodes;
  if (!fs::FileExists(path)) return nodes;
  const auto lines = ReadTextLines(path);
  if (!lines) return nodes;
  for (const std::string& line : *lines) {
    std::size_t depth = 0;
    while (depth < line.size() && (line[depth] == ' ' || line[depth] == '\t')) ++depth;
    std::string text = line.substr(depth);
    if (text.empty()) continue;
    THelpIndexNode node;
    node.Depth = static_cast<int>(depth);
    // The first field becomes the topic number and the second the caption. What is left of the
    // line after both are taken is the page.
    node.Topic = ParseIntQuiet(TakeField(text));
    node.Caption = TakeField(text);
    node.Page = text;
    nodes.push_back(std::move(node));
  }
  return nodes;
}

void FillHelpTopics(const std::vector<THelpIndexNode>& nodes) {
  auto& pages = gHelpHtml.TopicPages;
  // Cleared first so that topics absent from a newly read index do not keep pages from an earlier
  // one.
  for (auto& page : pages) page.clear();
  for (const THelpIndexNode& node : nodes)
    if (node.Topic >= 1 && node.Topic <= kHelpTopicCount) pages[static_cast<std::size_t>(node.Topic)] = node.Page;
}

std::string HelpTopicPage(std::int64_t topic) {
  // For example, topic 0 gives ">>Err:0", which IsOpenableHelpPage rejects.
  if (topic < 1 || topic > kHelpTopicCount) return ">>Err:" + std::to_string(topic);
  return gHelpHtml.TopicPages[static_cast<std::size_t>(topic)];
}

bool IsOpenableHelpPage(const std::string& page) {
  return page != kHelpHeadingPage && !IsBlank(page) && page.find(">>Err:") == std::string::npos;
}

void AppendMissingHelpLog(const std::string& page) {
  const DateTime t = GetClock().Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d/%02d/%04d %02d:%02d:%02d", t.Day, t.Month, t.Year, t.Hour, t.Minute,
                t.Second);
  AppendTextLine(GetDataFilePath(kMissingHelpLogName), std::string(stamp) + " -> " + page);
}

std::string ResolveHelpPage(const std::string& page) {
  std::string path = HelpPagePath(page);
  // The introduction's path is returned without checking that it exists.
  if (!fs::FileExists(path)) {
    AppendMissingHelpLog(page);
    path = HelpPagePath(HelpIntroPage());
  }
  gHelpHtml.CurrentHelpPage = path;
  return path;
}

}  // namespace talvem
