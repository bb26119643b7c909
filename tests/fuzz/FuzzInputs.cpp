/*
 * Builds the inputs a named harness is tested on from the source tree. SeedInputs reads
 * tests/fuzz/seeds.txt and keeps the lines whose first field is the harness. It loads each named
 * file either whole or, when the third field is "lines", as one input per line. RegressionInputs
 * loads every regular file in the harness's regressions folder. Both read through Bytes, which
 * keeps the file's raw bytes.
 */
#include "FuzzInputs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace talvem::fuzz {
namespace {

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

std::vector<Input> SeedInputs(const std::string& sourceDir, const std::string& harness) {
  std::vector<Input> out;
  std::istringstream list(Bytes(std::filesystem::path(sourceDir) / "tests/fuzz/seeds.txt"));
  std::string line;
  while (std::getline(list, line)) {
    std::istringstream fields(line);
    std::string name, file, split;
    fields >> name >> file >> split;
    // Blank lines, lines starting with '#', and lines for other harnesses are all skipped.
    if (name.empty() || name[0] == '#' || name != harness) continue;
    const std::string bytes = Bytes(std::filesystem::path(sourceDir) / file);
    // Any third field other than "lines", including none, keeps the file as one input whose origin
    // is just the file name.
    if (split != "lines") {
      out.push_back({file, bytes});
      continue;
    }
    std::istringstream text(bytes);
    std::string l;
    // Numbering starts at 1, and a trailing CR is dropped so CRLF and LF seed files give the same
    // inputs: "a\r\nb" gives "a" from "f:1" and "b" from "f:2".
    for (int n = 1; std::getline(text, l); ++n) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      out.push_back({file + ":" + std::to_string(n), l});
    }
  }
  return out;
}

std::vector<Input> RegressionInputs(const std::string& sourceDir, const std::string& harness) {
  std::vector<Input> out;
  const std::filesystem::path dir = std::filesystem::path(sourceDir) / "tests/fuzz/regressions" / harness;
  // With an error code, a missing folder throws nothing; the loop runs zero times and the harness
  // gets no regression inputs.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file()) out.push_back({e.path().string(), Bytes(e.path())});
  // Directory order is unspecified, so sorting by path keeps the run order, and the traces of a
  // failure, stable.
  std::sort(out.begin(), out.end(), [](const Input& a, const Input& b) { return a.origin < b.origin; });
  return out;
}

}  // namespace talvem::fuzz
