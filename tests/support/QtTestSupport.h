#pragma once
// Helpers of the window tests.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/qt/QtUi.h"

namespace talvem {
class TStringGrid;
}

namespace talvem::test {

void PumpEvents(int times = 3);

// Finds a child by object name and type; fails the calling test when absent.
template <typename T>
T* Child(QObject* parent, const char* name) {
  return parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// The next modal dialog is handled by fn (see ui::QueueModalHandler).
inline void OnNextDialog(std::function<void(QDialog&)> fn) { ui::QueueModalHandler(std::move(fn)); }

// Types into the current cell of a grid and ends with the given key: the
// first key opens the cell's editor, which takes the others.
void TypeInCell(TStringGrid* grid, const std::string& text, Qt::Key end = Qt::Key_Return);

// The outcome of an external program run by RunTool.
struct ToolRun {
  bool started = false;
  int exitCode = -1;
  QString out;
};

// Runs an external program with its arguments, never through a shell, and
// waits up to 20 s for it.
ToolRun RunTool(const QString& program, const QStringList& args);

}  // namespace talvem::test
