#pragma once
// Shared by the tests of the settings files: a program folder with "Dati" and
// "Dati/Sys", file helpers and a clock that lets every error through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/TgLibrer_Folders.h"
#include "platform/base/Clock.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"
#include "platform/base/UnitState.h"
#include "support/TestEnv.h"

namespace talvem::test {

// Five seconds pass between two looks at the clock, so an error repeated by
// the code is shown again instead of being swallowed as a repeat.
class SteppingClock final : public Clock {
 public:
  std::int64_t MonotonicMs() override { return ms_ += 5000; }
  DateTime Now() override { return {2026, 3, 14, 9, 0, 0, 0}; }
  std::uint64_t Ticks() override { return static_cast<std::uint64_t>(ms_) * 1000; }

 private:
  std::int64_t ms_ = 1000000;
};

class SettingsFolders {
 public:
  SettingsFolders() { Fresh(); }
  // Every unit back to its start values, the folders pointed at the temporary ones.
  void Fresh() const {
    ResetAllUnits();
    auto& f = gFolders;
    f.ProgramFolder = f.RootFolder = tmp_.Path();
    f.DataFolder = tmp_.Path() + "Dati/";
    f.SysFolder = f.DataFolder + "Sys/";
    f.AltriFolder = tmp_.Path() + "Altri/";
    f.TmpFolder = f.AltriFolder + "Tmp/";
    fs::CreateDirectories(f.SysFolder);
    fs::CreateDirectories(f.TmpFolder);
  }
  std::string Sys(const std::string& name) const { return tmp_.Path() + "Dati/Sys/" + name; }
  std::string Data(const std::string& name) const { return tmp_.Path() + "Dati/" + name; }
  const std::string& Root() const { return tmp_.Path(); }

 private:
  TempFolder tmp_;
};

inline std::vector<std::string> FileLines(const std::string& path) {
  return ReadTextLines(path).value_or(std::vector<std::string>{});
}

// A file of tests/data/core.
inline std::vector<std::string> GoldenLines(const std::string& name) {
  auto lines = ReadTextLines(DataDir() + "core/" + name);
  if (!lines) ADD_FAILURE() << "missing test data " << name;
  return lines.value_or(std::vector<std::string>{});
}

inline std::vector<std::string> ErrorBoxes() { return ui::Scripted().Texts(ui::Shown::kMessage); }

}  // namespace talvem::test
