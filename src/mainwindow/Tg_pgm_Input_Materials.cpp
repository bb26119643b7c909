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

}  // namespace

bool AddNewMaterialsFromStock(const GridData& grid, bool withMessage) {
  if (!withMessage && !gSysParams.AutoUpdateMaterials) return true;
  // The command asks the right of the materials window. The program's own
  // addition (a list read, a run) is left, without a word, to someone free
  // to change the table.
  if (withMessage ? !CheckMaterialsTableRight() : !MaterialsTableFree()) return true;
  const int h = gColumns.PanColH;
  int added = 0;
  bool allSaved = true;
  const int last = GetGridLastFilledRowCol3(grid);
  for (int r = 1; r <= last; ++r) {
    bool saved = true;
    if (AddMaterialIfMissing(grid.Cell(2, r), grid.Cell(1, r), grid.Cell(3, r), grid.Cell(h, r), grid.Cell(4, r),
                             &saved))
      ++added;
    allSaved = allSaved && saved;
  }
  if (!withMessage) return allSaved;
  const std::string count = added == 0 ? Translate("Non sono stati trovati nuovi materiali.") : AddedText(added);
  ShowMsg(Translate("Aggiornamento effettuato. ") + count);
  return allSaved;
}

void LoadStockIntoMaterialsTable(const GridData& grid) {
  const int last = GetGridLastFilledRowCol3(grid);
  if (last == 0) return;
  const int h = gColumns.PanColH;
  int added = 0;
  int updated = 0;
  for (int r = 1; r <= last; ++r) {
    UpdateMaterialStock(grid.Cell(2, r), grid.Cell(1, r), grid.Cell(3, r), added, updated, grid.Cell(h, r),
                        grid.Cell(4, r));
  }
  ShowMsg(Translate("Aggiornamento effettuato. ") + AddedText(added) + " - " + UpdatedText(updated));
}

}  // namespace talvem
