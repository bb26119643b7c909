/*
 * Checks that the main form, once shown, carries the object name Form1 and the program's Italian
 * caption.
 */
#include <gtest/gtest.h>

#include "mainwindow/ui/Tg_pgm.h"
#include "platform/qt/QtText.h"

namespace talvem {
namespace {

TEST(MainWindow, ShowsTheProgramCaption) {
  TForm1 form;
  form.show();
  EXPECT_EQ(form.objectName(), QString("Form1"));
  EXPECT_EQ(FromQ(form.windowTitle()), "Talvem - Ottimizzazione del Taglio");
}

}  // namespace
}  // namespace talvem
