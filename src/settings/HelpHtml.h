#pragma once
// The manual's pages and its tree of topics: which folder the pages are in,
// the index file "IndiceHelp.txt" read into nodes, the table of the topics'
// pages and the log of pages asked for but not found. The window is
// settings/ui/HelpHtml.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/UnitState.h"

namespace talvem {

inline constexpr const char* kHelpIndexName = "IndiceHelp.txt";
inline constexpr const char* kMissingHelpLogName = "Arg_Help.dat";
inline constexpr int kHelpTopicCount = 500;
// The page text of a heading in the index.
inline constexpr const char* kHelpHeadingPage = "  ...  ";

struct TgHelpHtmlState {
  // The page of each topic 1..500 (index 0 unused), filled from the index.
  std::array<std::string, kHelpTopicCount + 1> TopicPages;
  // The full path of the page last asked of the browser.
  std::string CurrentHelpPage;
};
TALVEM_UNIT_STATE(TgHelpHtmlState, gHelpHtml);

// One line of the index: its depth (leading blanks and tabs), its topic
// number, the caption shown and what follows the caption (the page).
struct THelpIndexNode {
  int Depth = 0;
  std::int64_t Topic = 0;
  std::string Caption;
  std::string Page;
};

// "Manuale" (panels) or "Manuale_L" (bars), with "_en" unless Italian.
std::string HelpManualFolder();
// The page in the manual folder of AltriFolder when it is there, else in the
// one of the program folder.
std::string HelpPagePath(const std::string& name);
// "Introduzione.html" or "Introduzione_L.html".
std::string HelpIntroPage();
// A topic without "." gets ".html".
std::string HelpTopicFileName(const std::string& topic);

// The nodes of an index file in file order; none when it cannot be read.
// Blank lines are skipped.
std::vector<THelpIndexNode> ReadHelpIndex(const std::string& path);
// Empties the topic table and fills it from the nodes: a node numbered 1 to
// 500 gives its topic's page, a later one replacing an earlier one.
void FillHelpTopics(const std::vector<THelpIndexNode>& nodes);
// The page of a topic number; ">>Err:" and the number outside 1..500.
std::string HelpTopicPage(std::int64_t topic);
// True for a page a click on its node opens: not a heading, not blank, not
// an error text.
bool IsOpenableHelpPage(const std::string& page);

// Appends "<date time> -> <page>" to "Arg_Help.dat" in DataFolder; nothing
// (and no message) when the file can be neither appended to nor created.
void AppendMissingHelpLog(const std::string& page);
// The path to show for a page: the page itself when it exists, else (after
// a line in the missing-page log) the introduction. Sets CurrentHelpPage.
std::string ResolveHelpPage(const std::string& page);

}  // namespace talvem
