// Test main of the logic test programs: every test starts from the state of a
// fresh program (unit variables, scripted answers, clock, random seed).
#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"

namespace {
class FreshState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    talvem::ResetAllUnits();
    talvem::ui::SetBackend(nullptr);
    talvem::ui::Scripted().Clear();
    talvem::SetClock(nullptr);
    talvem::ClearFixedRandomSeed();
  }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
  return RUN_ALL_TESTS();
}
