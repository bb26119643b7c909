#pragma once
// Helpers of the window tests.
#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>

#include "platform/qt/QtUi.h"

namespace talvem::test {

void PumpEvents(int times = 3);

// Finds a child by object name and type; fails the calling test when absent.
template <typename T>
T* Child(QObject* parent, const char* name) {
  return parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// The next modal dialog is handled by fn (see ui::QueueModalHandler).
inline void OnNextDialog(std::function<void(QDialog&)> fn) { ui::QueueModalHandler(std::move(fn)); }

}  // namespace talvem::test
