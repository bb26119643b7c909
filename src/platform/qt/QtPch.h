// Precompiled for the window libraries and window tests.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
