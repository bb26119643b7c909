#include "support/QtTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace talvem::test {

void PumpEvents(int times) {
  for (int i = 0; i < times; ++i) QApplication::processEvents();
}

ToolRun RunTool(const QString& program, const QStringList& args) {
  ToolRun r;
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(5000)) return r;
  r.started = true;
  p.waitForFinished(20000);
  r.exitCode = p.exitCode();
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  return r;
}

}  // namespace talvem::test
