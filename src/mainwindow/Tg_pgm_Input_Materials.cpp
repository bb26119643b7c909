#include <string>
#include <vector>

#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGriglie.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgTabMat.h"
#include "mainwindow/Tg_pgm_Input.h"
#include "materials/TgTabMat_Edit.h"

namespace talvem {
namespace {

std::string AddedText(int n) {
  if (n == 0) return {};
  if (n == 1) return Translate("Inserito un nuovo materiale");
  return Translate("Inseriti ") + std::to_string(n) + Translate(" nuovi materiali");
}

std::string UpdatedText(int n) {
  if (n == 0) return {};
  if (n == 1) return Translate("Aggiornato un precedente");
  return Translate("Aggiornati ") + std::to_string(n) + Translate(" precedenti materiali");
}

// The stock grid's rows up to the last one with a "Numero", deactivated
// rows included.
std::vector<TStockRowText> StockRowTexts(const GridData& grid) {
  const int h = gColumns.PanColH;
  std::vector<TStockRowText> rows;
  const int last = GetGridLastFilledRowCol3(grid);
  for (int r = 1; r <= last; ++r)
    rows.push_back({grid.Cell(2, r), grid.Cell(1, r), grid.Cell(3, r), grid.Cell(4, r), grid.Cell(h, r)});
  return rows;
}

}  // namespace

bool AddNewMaterialsFromStock(const GridData& grid, bool withMessage) {
  if (!withMessage && !gSysParams.AutoUpdateMaterials) return true;
  // The command asks the right of the materials window. The program's own
  // addition (a list read, a run) is left, without a word, to someone free
  // to change the table.
  if (withMessage ? !CheckMaterialsTableRight() : !MaterialsTableFree()) return true;
  bool saved = true;
  const int added = AddMaterialIfMissing(StockRowTexts(grid), &saved);
  // A table not written was named by its save: nothing was added.
  if (!withMessage || !saved) return saved;
  const std::string count = added == 0 ? Translate("Non sono stati trovati nuovi materiali.") : AddedText(added);
  ShowMsg(Translate("Aggiornamento effettuato. ") + count);
  return true;
}

void LoadStockIntoMaterialsTable(const GridData& grid) {
  const std::vector<TStockRowText> rows = StockRowTexts(grid);
  if (rows.empty()) return;
  int added = 0;
  int updated = 0;
  // A table not written was named by its save: nothing was loaded.
  if (!UpdateMaterialStock(rows, added, updated)) return;
  ShowMsg(Translate("Aggiornamento effettuato. ") + AddedText(added) + " - " + UpdatedText(updated));
}

}  // namespace talvem
