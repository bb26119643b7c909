// Test main of the window test programs: offscreen Qt, modal dialogs handled
// by queued handlers (a dialog nobody handles is rejected and fails the test),
// and a fresh program state for every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/Shell.h"

namespace {
class FreshState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    talvem::ResetAllUnits();
    talvem::ui::SetBackend(nullptr);
    talvem::ui::Scripted().Clear();
    talvem::ui::ClearModalHandlers();
    talvem::SetClock(nullptr);
    talvem::ClearFixedRandomSeed();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    EXPECT_EQ(talvem::ui::UnhandledModalCount(), 0) << "a modal dialog opened with no handler queued";
    talvem::ui::ClearModalHandlers();
    QApplication::processEvents();
  }
};
}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Talvem");
  talvem::ui::SetModalTestMode(true);
  talvem::shell::SetRecordOnly(true);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
  return RUN_ALL_TESTS();
}
