/*
 * Helpers for Qt widget tests: they spin the event loop, type text into a grid cell through its
 * in-place editor, and run an external program to collect its exit code and standard output.
 */
#include "support/QtTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/qt/QtText.h"
#include "platform/qt/StringGrid.h"

namespace talvem::test {

void PumpEvents(int times) {
  for (int i = 0; i < times; ++i) QApplication::processEvents();
}

void TypeInCell(TStringGrid* grid, const std::string& text, Qt::Key end) {
  grid->setFocus();
  // Only the first character goes to the grid, and the asserts require it to move focus to a
  // separate editor widget.
  QTest::keyClicks(grid, ToQ(text.substr(0, 1)));
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor, grid);
  QTest::keyClicks(editor, ToQ(text.substr(1)));
  QTest::keyClick(editor, end);
}

ToolRun RunTool(const QString& program, const QStringList& args) {
  ToolRun r;
  QProcess p;
  p.start(program, args);
  // If the program doesn't start within five seconds, started stays false in the returned result.
  if (!p.waitForStarted(5000)) return r;
  r.started = true;
  // The wait's result is ignored, so exitCode and output are read even after a timeout.
  p.waitForFinished(20000);
  r.exitCode = p.exitCode();
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  return r;
}

}  // namespace talvem::test
