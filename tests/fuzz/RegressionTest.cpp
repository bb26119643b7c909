// Every reader's harness on its seeds and on each input that once found a
// fault (tests/fuzz/regressions/<harness>/): a fault back makes the harness
// stop the program, or the sanitizers of the test build report it.
#include <gtest/gtest.h>

#include "platform/base/FileSystem.h"
#include "support/TestEnv.h"
#include "FuzzHarness.h"
#include "FuzzInputs.h"

namespace talvem::fuzz {
namespace {

struct Harness {
  const char* name;
  Entry entry;
};

void PrintTo(const Harness& h, std::ostream* os) { *os << h.name; }

class FuzzHarness : public ::testing::TestWithParam<Harness> {};

void RunAll(const Harness& h, const std::vector<Input>& inputs) {
  for (const Input& in : inputs) {
    SCOPED_TRACE(in.origin);
    h.entry(reinterpret_cast<const std::uint8_t*>(in.bytes.data()), in.bytes.size());
  }
}

TEST_P(FuzzHarness, SeedsPass) {
  const auto seeds = SeedInputs(test::SourceDir(), GetParam().name);
  EXPECT_FALSE(seeds.empty());
  RunAll(GetParam(), seeds);
}

TEST_P(FuzzHarness, InputsThatFoundFaultsPass) { RunAll(GetParam(), RegressionInputs(test::SourceDir(), GetParam().name)); }

// A harness keeps every file it makes, temporary ones included, in its own
// folder: the folder it was started from stays empty.
TEST_P(FuzzHarness, LeavesTheCurrentFolderAlone) {
  test::TempFolder started;
  const std::string before = fs::CurrentDirectory();
  ASSERT_TRUE(fs::SetCurrentDirectory(started.Path()));
  RunAll(GetParam(), SeedInputs(test::SourceDir(), GetParam().name));
  ASSERT_TRUE(fs::SetCurrentDirectory(before));
  EXPECT_EQ(fs::ListFiles(started.Path()), std::vector<std::string>{});
  EXPECT_EQ(fs::ListFolders(started.Path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzHarness,
                         ::testing::Values(Harness{"numbers", Numbers}, Harness{"expressions", Expressions},
                                           Harness{"dates", Dates}, Harness{"order_data", OrderData},
                                           Harness{"grid_file", GridFile}, Harness{"solution", Solution},
                                           Harness{"sys_params", SysParams}, Harness{"work_folders", WorkFolders},
                                           Harness{"session_state", SessionState}, Harness{"materials", Materials},
                                           Harness{"users", Users}, Harness{"value_table", ValueTable},
                                           Harness{"doc_template", DocTemplate}, Harness{"label_layout", LabelLayout},
                                           Harness{"import_params", ImportParams},
                                           Harness{"tabular_print", TabularPrint}, Harness{"quote_file", QuoteFile},
                                           Harness{"catalogue", Catalogue}, Harness{"help_index", HelpIndex},
                                           Harness{"journal", Journal}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvem::fuzz
