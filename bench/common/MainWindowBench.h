#pragma once
// The program's main window for the benchmarks that time work done through
// it: a new program folder, the services the program installs at its start,
// no dialog that waits for a user, and the window shown (offscreen unless a
// platform is set) in panel or bar mode.
#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/TgGlobal_Params.h"
#include "core/ui/CoreUi.h"
#include "mainwindow/Tg_pgm_Mode.h"
#include "mainwindow/Tg_pgm_Tagli.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Output.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextFile.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/Shell.h"

namespace talvem::bench {

// Before the application: TALVEM_HOME on a new temporary folder (named after
// the benchmark) with its export folders and the Italian interface.
inline std::string PrepareBenchHome(const char* name) {
  const std::string home = fs::MakeTempDirectory(name);
  ::setenv("TALVEM_HOME", home.c_str(), 1);
  for (const char* sub : {"/Archivi/Pdf", "/Archivi/Dxf", "/Archivi/Export"}) fs::CreateDirectories(home + sub);
  WriteFileAtomic(home + "/Lingua.dat", "1\r\n");
  return home;
}

// Once the application exists: what the program installs at its start (the
// wait window, the event pump, the plan output), as RunTalvem does, and the
// main window shown, in bar mode when asked.
inline std::unique_ptr<TForm1> OpenBenchMainWindow(bool bar) {
  QApplication::setApplicationName("Talvem");
  // No dialog may wait for a user: one that opens is dismissed at once.
  ui::SetModalTestMode(true);
  shell::SetRecordOnly(true);
  InstallCoreUi();
  InstallQtDrawTargets();
  InstallPlanPdfDialogs();
  InstallTagliPlanOutput();
  std::unique_ptr<TForm1> form = CreateMainForm({});
  form->resize(1366, 768);
  form->show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  if (bar) {
    gGlobal.ModeChoice = 0;  // as the user switches to bars
    SwitchWorkMode();
  }
  return form;
}

}  // namespace talvem::bench
