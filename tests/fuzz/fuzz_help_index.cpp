// The help index: read, and its topics taken into the topic table.
#include "FuzzHarness.h"
#include "settings/HelpHtml.h"

namespace talvem::fuzz {

int HelpIndex(const std::uint8_t* data, std::size_t size) {
  if (size > 60000) return 0;
  const std::string path = PutInput("Indice.txt", data, size);
  const std::vector<THelpIndexNode> nodes = ReadHelpIndex(path);
  FillHelpTopics(nodes);
  for (const THelpIndexNode& n : nodes) IsOpenableHelpPage(n.Page);
  HelpTopicPage(1);
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(HelpIndex)
