/*
 * Moves grid text between grids and the system clipboard. The text is built or parsed by
 * PasteGridText, GridCopyText and GridRangeCopyText, and every copy ends in CopyDone, which fills
 * the clipboard and tells the user.
 */
#include "core/ui/TgAppunti.h"

#include <vector>

#include "core/TgAppunti.h"
#include "core/TgGlobal_Params.h"
#include "core/TgLibrer_Messages.h"
#include "platform/qt/Shell.h"

namespace talvem {
namespace {

void CopyDone(const std::string& text) {
  shell::SetClipboardText(text);
  ShowMsgTr("Tabella copiata negli appunti");
}

}  // namespace

void PasteGridFromClipboard(GridData& grid, bool append) { PasteGridText(grid, shell::ClipboardText(), append); }

void PasteGridColumnFromClipboard(GridData& grid, int firstRow, int col) {
  PasteGridColumnText(grid, shell::ClipboardText(), firstRow, col);
}

void CopyGridToClipboard(const GridData& grid, const QListWidget* columnList, int numberMode, bool allColumns) {
  std::vector<bool> checked;
  // One flag per list item, in list order; without a list the flags stay empty.
  if (columnList)
    for (int i = 0; i < columnList->count(); ++i) checked.push_back(columnList->item(i)->checkState() == Qt::Checked);
  CopyDone(GridCopyText(grid, checked, numberMode, allColumns));
}

void CopyGridSelectionToClipboard(const GridData& grid) {
  // Number mode 2 when the export uses a decimal point, else 1.
  CopyDone(GridCopyText(grid, {}, gGlobal.ExpDecimalPoint ? 2 : 1, true));
}

void CopyGridRangeToClipboard(const GridData& grid, int firstCol, int lastCol, int lastRow, int firstRow) {
  // lastRow comes before firstRow and is passed on in that same order.
  CopyDone(GridRangeCopyText(grid, firstCol, lastCol, lastRow, firstRow));
}

}  // namespace talvem
