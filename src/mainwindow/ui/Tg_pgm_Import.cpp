#include "mainwindow/ui/Tg_pgm_Import.h"

#include <string>

#include "exchange/ExchangeServices.h"
#include "mainwindow/Tg_pgm_CmdInput.h"
#include "mainwindow/ui/Tg_pgm.h"

namespace talvem {
namespace {

bool ImportWithWindow(GridData& grid, std::string& importParamsFile) {
  return ImportFromTextFile(grid, importParamsFile, false);
}

}  // namespace

void BindImportCommands(TForm1& form) {
  form.BindHandler("Importa_pan1Click", [] { ImportStockList(&ImportWithWindow, false); });
  form.BindHandler("Importaeaggiungi_pan1Click", [] { ImportStockList(&ImportWithWindow, true); });
  form.BindHandler("Importa_ord1Click", [] { ImportOrderList(&ImportWithWindow, false); });
  form.BindHandler("Importaedaggiungi_ord1Click", [] { ImportOrderList(&ImportWithWindow, true); });
  form.BindHandler("ImportaDatidallaVersionePrecedente1Click", [] { ImportPreviousVersionData(); });
}

}  // namespace talvem
