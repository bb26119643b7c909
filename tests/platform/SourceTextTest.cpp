// The sources and tests speak as this program's own code: they point at the
// code they depend on, never at the design notes they were written from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestEnv.h"

namespace talvem {
namespace {

namespace stdfs = std::filesystem;

std::vector<std::string> DocumentReferences() {
  // A design section named by its number or quoted as an authority, in
  // prose or in a test name, and the design files' own names. The letters
  // in brackets keep this file from matching itself.
  static const std::regex pattern(R"([a-z,] P[a]rts? [a-z0-9]|P[a]rts? \d+\.\d+|P[a]rtSays|p[i]ece-0\d|s[p]ec/)");
  std::vector<std::string> found;
  const stdfs::path root(test::SourceDir());
  for (const char* folder : {"src", "tests", "app", "bench"}) {
    if (!stdfs::exists(root / folder)) continue;
    for (const auto& entry : stdfs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      if (entry.path().filename() == "SourceTextTest.cpp") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::string line;
      for (int n = 1; std::getline(in, line); ++n)
        if (std::regex_search(line, pattern))
          found.push_back(stdfs::relative(entry.path(), root).generic_string() + ":" + std::to_string(n));
    }
  }
  return found;
}

TEST(SourceText, NoCommentOrTestNamePointsAtTheDesignDocuments) {
  EXPECT_EQ(DocumentReferences(), std::vector<std::string>{});
}

}  // namespace
}  // namespace talvem
