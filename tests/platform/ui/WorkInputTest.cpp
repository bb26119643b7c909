// The user's input while long work pumps the window's events: the work
// window, the controls given as taken during work and the boxes opened while
// it runs take it; every other window, one opened before the work among them,
// takes nothing.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/QtUi.h"

namespace talvem {
namespace {

TEST(WorkInput, OnlyTheWorkItsTakenControlsAndItsBoxesTakeInput) {
  std::vector<std::string> clicked;
  const auto button = [&clicked](QWidget* parent, const char* name) {
    auto* b = new QPushButton(QString::fromLatin1(name), parent);
    QObject::connect(b, &QPushButton::clicked, [&clicked, name] { clicked.push_back(name); });
    return b;
  };
  QWidget main;
  QPushButton* command = button(&main, "command");
  QPushButton* stop = button(&main, "stop");
  stop->move(0, 40);
  ui::TakeDuringWork(stop);
  QWidget before;  // a window opened before the work
  QPushButton* beforeButton = button(&before, "before");
  QWidget work;
  QPushButton* workStop = button(&work, "work window");
  ui::SetWorkWindow(&work);
  for (QWidget* w : {&main, &before, &work}) w->show();

  ui::QtBackend qt;
  bool pumped = false;
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(ui::WorkPumping());
    for (QPushButton* b : {command, beforeButton, stop, workStop}) QTest::mouseClick(b, Qt::LeftButton);
    // A box that the work opens meanwhile, answered.
    QDialog box;
    QPushButton* ok = button(&box, "box");
    ui::QueueModalHandler([ok](QDialog&) { QTest::mouseClick(ok, Qt::LeftButton); });
    ui::ExecModal(box);
    pumped = true;
  });
  qt.ProcessEvents();
  ui::SetWorkWindow(nullptr);
  ASSERT_TRUE(pumped);
  EXPECT_FALSE(ui::WorkPumping());
  EXPECT_EQ(clicked, (std::vector<std::string>{"stop", "work window", "box"}));

  // Outside work everything takes its clicks again.
  clicked.clear();
  for (QPushButton* b : {command, beforeButton}) QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_EQ(clicked, (std::vector<std::string>{"command", "before"}));
}

}  // namespace
}  // namespace talvem
