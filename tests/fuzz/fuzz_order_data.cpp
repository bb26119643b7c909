// The order-data file (".dtc") of older versions and the heading made of it.
#include "FuzzHarness.h"
#include "core/MainWindowState.h"
#include "core/TgDatiCommessa.h"
#include "core/TgGlobal_Params.h"

namespace talvem::fuzz {

int OrderData(const std::uint8_t* data, std::size_t size) {
  const std::string path = PutInput("Commessa.dtc", data, size);
  gCurrentFiles.OrderFileName = path.substr(0, path.size() - 4) + ".ord";
  ReadOrderDataFile();
  gSysParams.HeadOrderTitle = gSysParams.HeadOrderDate = gSysParams.HeadOperator = gSysParams.HeadNotes = true;
  BuildOrderHeading();
  OrderTitleForFileName();
  return 0;
}

}  // namespace talvem::fuzz

TALVEM_FUZZ_ENTRY(OrderData)
