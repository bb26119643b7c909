// Test main of the window test programs: offscreen Qt, modal dialogs handled
// by queued handlers (a dialog nobody handles is rejected and fails the test),
// and a fresh program state for every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/TgInterp.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/Shell.h"

namespace {

// With TALVEM_COLLECT_TEXTS naming a file, every test runs in the collect
// mode of the translation, and the texts it showed are appended to that file
// (one a line, Windows-1252): the raw list for the shipped dictionary.
const char* CollectFile() {
  const char* file = std::getenv("TALVEM_COLLECT_TEXTS");
  return file && *file ? file : nullptr;
}

class FreshState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    talvem::ResetAllUnits();
    talvem::ui::SetBackend(nullptr);
    talvem::ui::Scripted().Clear();
    talvem::ui::ClearModalHandlers();
    talvem::SetClock(nullptr);
    talvem::ClearFixedRandomSeed();
    if (CollectFile()) {
      talvem::gInterp.DeveloperSwitch = true;
      talvem::gInterp.CollectMode = true;
    }
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    EXPECT_EQ(talvem::ui::UnhandledModalCount(), 0) << "a modal dialog opened with no handler queued";
    talvem::ui::ClearModalHandlers();
    QApplication::processEvents();
    if (const char* file = CollectFile()) {
      std::ofstream out(file, std::ios::binary | std::ios::app);
      for (const std::string& text : talvem::gInterp.DictItalian) out << text << "\n";
    }
  }
};
}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Talvem");
  talvem::ui::SetModalTestMode(true);
  talvem::shell::SetRecordOnly(true);
  // The windows the lower units open, as the program's start sets them.
  talvem::InstallGlobalWindowHooks();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
  return RUN_ALL_TESTS();
}
