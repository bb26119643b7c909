#pragma once
// The inputs the GoogleTest build runs through a harness: its seeds (listed in
// tests/fuzz/seeds.txt) and the inputs kept in tests/fuzz/regressions/<name>/.
#include <string>
#include <vector>

namespace talvem::fuzz {

struct Input {
  std::string origin;  // file, and line for a seed taken from one line
  std::string bytes;
};

std::vector<Input> SeedInputs(const std::string& sourceDir, const std::string& harness);
std::vector<Input> RegressionInputs(const std::string& sourceDir, const std::string& harness);

}  // namespace talvem::fuzz
