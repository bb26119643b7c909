// The RTF harness on its seeds and on each input that once found a fault.
#include <gtest/gtest.h>

#include "support/TestEnv.h"
#include "FuzzHarness.h"
#include "FuzzInputs.h"

namespace talvem::fuzz {
namespace {

TEST(FuzzHarnessRtf, SeedsAndInputsThatFoundFaultsPass) {
  auto inputs = SeedInputs(test::SourceDir(), "rtf");
  EXPECT_FALSE(inputs.empty());
  for (Input& in : RegressionInputs(test::SourceDir(), "rtf")) inputs.push_back(std::move(in));
  for (const Input& in : inputs) {
    SCOPED_TRACE(in.origin);
    Rtf(reinterpret_cast<const std::uint8_t*>(in.bytes.data()), in.bytes.size());
  }
}

}  // namespace
}  // namespace talvem::fuzz
