#include "support/QtTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>

namespace talvem::test {

void PumpEvents(int times) {
  for (int i = 0; i < times; ++i) QApplication::processEvents();
}

}  // namespace talvem::test
