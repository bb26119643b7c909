// The program's own start puts the guard of its own files on every print to
// a file: "Aiuto > Manuale > Stampa" to the users file leaves it as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "core/TgGlinou.h"
#include "mainwindow/ui/Tg_pgm.h"
#include "mainwindow/ui/Tg_pgm_Start.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtDrawTargets.h"
#include "platform/qt/QtText.h"
#include "support/QtTestSupport.h"
#include "support/TestEnv.h"

namespace talvem {
namespace {

TEST(PrintFileAtStart, TheHelpsStampaToTheUsersFileLeavesItAsItWas) {
  test::ScopedHome home;
  test::WriteBytes(home.File("Lingua.dat"), "1\r\n");
  for (const char* sub : {"Archivi/Pdf", "Archivi/Dxf", "Archivi/Export", "Manuale"})
    ASSERT_TRUE(fs::CreateDirectories(home.File(sub)));
  test::WriteBytes(home.File("Manuale/Introduzione.html"), "<html><body><p>Pagina del manuale</p></body></html>");
  // The test programs set the check once for all tests: here the program's
  // own start must set it.
  gPrintFileHooks = {};
  std::unique_ptr<TForm1> form = CreateMainForm({});
  gGlinou.ShowAboutAtStart = false;
  const std::string users = home.File("Archivi/QelPkey.dat");
  test::WriteBytes(users, "utenti\r\n");
  ui::Scripted().Clear();

  bool printed = false;
  test::OnNextDialog([&](QDialog& help) {
    test::OnNextDialog([&](QDialog& d) {
      dynamic_cast<QPrintDialog&>(d).printer()->setOutputFileName(ToQ(users));
      d.done(QDialog::Accepted);
    });
    test::Child<QPushButton>(&help, "JvXPButton_st")->click();
    printed = true;
  });
  ASSERT_NE(form->Item("Manuale1"), nullptr);
  form->Item("Manuale1")->trigger();
  form.reset();
  ProgramPrinter().Printer().setOutputFileName(QString());

  EXPECT_TRUE(printed);
  EXPECT_EQ(test::ReadBytes(users), "utenti\r\n");
  EXPECT_EQ(ui::Scripted().Texts(ui::Shown::kMessage),
            std::vector<std::string>{"ERRORE: File riservato al programma, non scritto: " + users});
}

}  // namespace
}  // namespace talvem
