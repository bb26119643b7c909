#pragma once
// Widgets made in code carry their component's name as their object name, so
// that saved placements, column widths and tests find them.
#include <QString>

namespace talvem {

template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

}  // namespace talvem
