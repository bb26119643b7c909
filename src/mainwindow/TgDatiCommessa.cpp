#include "mainwindow/TgDatiCommessa.h"

namespace talvem {

// The current order file is not kept yet, so there is no order-data file to
// find beside it: the order data stay as they are.
void ReadOrderDataFile() {}

}  // namespace talvem
