#pragma once
// The work of the sort dialog "Ordinamento Dati": which rows and columns it
// sorts, how it reads a column (text, number, date or automatic) and the sort
// itself, which reports its progress on the dialog or, without one, in the
// wait window. The dialog is core/ui/TgTabOrd.
#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"

namespace talvem {

// A sort at or beyond this last row asks first.
inline constexpr int kLongSortRows = 1500;
// Without the dialog, a sort beyond this last row shows the wait window.
inline constexpr int kWaitWindowSortRows = 299;

struct TgTabOrdState {
  int SortFirstRow = 1;
  int SortLastRow = 0;
  int SortRowCount = 1;       // SortLastRow - SortFirstRow + 1, at least 1
  int SortFirstMovedCol = 0;  // the columns before it stay in place
  bool SortAtOnce = false;    // sorted without showing the dialog
  bool SortDone = false;      // the sort was carried out
};
TALVEM_UNIT_STATE(TgTabOrdState, gTabOrd);

// The items of " Tipo colonna ..." and of " Ordinamento della colonna ...".
enum TSortTypeItem { kSortText = 0, kSortNumber, kSortDate, kSortAutoType };
enum TSortDirectionItem { kSortDescending = 0, kSortAscending, kSortAutoDirection };

// The dialog's rows and columns: the first moved column clamped to the grid's
// columns, the first row at least 1, the last row the grid's last when the one
// given is above it is not; the row count at least 1. Clears the done flag.
void PrepareSortRange(const GridData& grid, int firstMovedCol, int firstRow, int lastRow, bool atOnce);
// The type item for the kinds (1 forced, 2 automatic, 0 not): "Data" for date
// kind 1, else "Numerica" for number kind 1, else "Auto" when either is 2.
int SortTypeItemOf(int dateKind, int numberKind);
void SortKindsOfTypeItem(int item, int& dateKind, int& numberKind);

// Some cell of the rows is not blank and every non-blank one holds only
// digits, blanks, ",", "-" and ".".
bool IsColumnNumericText(const GridData& grid, int col, int firstRow, int lastRow);
// Some cell of the rows is not blank and every non-blank one is digits with
// two "/" at least and reads as a date.
bool IsColumnDateText(const GridData& grid, int col, int firstRow, int lastRow);

// The progress bar of the dialog while it sorts.
class SortProgressView {
 public:
  virtual ~SortProgressView() = default;
  // The bar runs from 0 to rowCount and becomes visible.
  virtual void Start(int rowCount) = 0;
  // After every pass, with the top row reached; pumps the window events.
  virtual void Pass(int top) = 0;
  virtual void Finish() = 0;
};

// Sorts rows firstRow .. lastRow on the column, moving the cells from the
// first moved column on, and sets SortDone. Dates and numbers forced (kind 1)
// or found in the column (kind 2); dates compare by day and keep their texts.
// Direction: a TSortDirectionItem, "Auto" sorting numbers and dates descending
// and texts ascending. Nothing when the column is before the first moved
// column or outside the grid, with one row or none, or when the user does not
// confirm a sort of kLongSortRows rows or more. Without a view, a sort beyond
// kWaitWindowSortRows rows shows "Ordino Tabella" in the wait window.
bool SortGridColumnRows(GridData& grid, int col, int firstMovedCol, SortProgressView* view, int dateKind,
                        int numberKind, int direction, int lastRow, int firstRow);

}  // namespace talvem
