// The user's input while long work runs, during its passes over the window's
// events and between them: the work window, the controls given as taken
// during work and the boxes opened while it runs take it; every other window,
// one opened before the work among them, takes nothing, neither then nor once
// the work is over and the input is still queued.
#include <gtest/gtest.h>

#include <QCoreApplication>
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
  ASSERT_TRUE(pumped);
  EXPECT_FALSE(ui::WorkPumping());
  EXPECT_EQ(clicked, (std::vector<std::string>{"stop", "work window", "box"}));

  // Between the pumps the work goes on: a click now, and one still queued
  // when the work returns to the program's loop, reach only Stop.
  clicked.clear();
  QTest::mouseClick(command, Qt::LeftButton);
  QMetaObject::invokeMethod(
      &main, [&] { for (QPushButton* b : {command, beforeButton, stop}) QTest::mouseClick(b, Qt::LeftButton); },
      Qt::QueuedConnection);
  ui::SetWorkWindow(nullptr);
  work.hide();
  EXPECT_TRUE(ui::InWork());
  QCoreApplication::processEvents();
  EXPECT_FALSE(ui::InWork());
  EXPECT_EQ(clicked, std::vector<std::string>{"stop"});

  // Outside work everything takes its clicks again.
  clicked.clear();
  for (QPushButton* b : {command, beforeButton}) QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_EQ(clicked, (std::vector<std::string>{"command", "before"}));
}

// Work that makes no pass over the events (a window being built) and then
// shows a modal window: what the user gave meanwhile reaches neither that
// window nor the others; the window takes what comes once it is up.
TEST(WorkInput, AWindowShownAfterTheWorkTakesOnlyTheInputGivenOnceItIsUp) {
  std::vector<std::string> clicked;
  QWidget main;
  auto* command = new QPushButton(QStringLiteral("command"), &main);
  QObject::connect(command, &QPushButton::clicked, [&clicked] { clicked.push_back("command"); });
  main.show();
  QDialog after;
  auto* ok = new QPushButton(QStringLiteral("ok"), &after);
  QObject::connect(ok, &QPushButton::clicked, [&clicked] { clicked.push_back("ok"); });

  ui::QtBackend qt;
  qt.BeginWork();
  QMetaObject::invokeMethod(
      &main, [command] { QTest::mouseClick(command, Qt::LeftButton); }, Qt::QueuedConnection);
  ui::QueueModalHandler([ok](QDialog&) { QTest::mouseClick(ok, Qt::LeftButton); });
  ui::ExecModal(after);
  EXPECT_FALSE(ui::InWork());
  EXPECT_EQ(clicked, std::vector<std::string>{"ok"});
}

}  // namespace
}  // namespace talvem
