#include "core/TgModCol.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/TgComuni.h"
#include "core/TgGlinou.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgGriglie.h"
#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Parse.h"
#include "core/TgLibrer_Text.h"
#include "core/TgTabMat.h"

namespace talvem {
namespace {

QuickEditDialog gDialog;

bool IsOrderTextColumn(int col) {
  const auto& c = gColumns;
  return col == c.OrdColRot || col == c.OrdColColour || col == c.OrdColNote;
}

bool IsStockTextColumn(int col) { return col == gColumns.PanColPr || col == gColumns.PanColNote; }

// "Numero", the quantity of the stock, order and materials grids alike. A
// quantity of 0 is a row of no pieces and shows as "0", as when typed; a
// blank would be a quantity nobody gave. Other numbers of 0 show blank.
bool ZeroShowsBlank(int col) { return col != 3; }

// "Modifica da .. a" compares texts where a number would make no sense. On the
// materials grid the stock grid's columns would pick the price and rotation
// columns and leave the notes to be read as numbers, so there the grid's own
// numeric columns decide.
bool ComparesAsText(const GridData& grid, int col) {
  if (grid.Tag == 5) return !IsMaterialNumericColumn(col);
  if (col == 1 || col == 2) return true;
  return grid.Tag == 2 ? IsOrderTextColumn(col) : IsStockTextColumn(col);
}

// Decimal digits of n, zeros in front up to the minimum length.
std::string ProgressiveNumber(std::int64_t n, std::int64_t minLength) {
  std::string digits = std::to_string(n);
  const bool negative = digits[0] == '-';
  if (negative) digits.erase(0, 1);
  const std::int64_t width = std::min<std::int64_t>(minLength, 30);
  if (static_cast<std::int64_t>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

std::string NextBarcodeText() {
  double& counter = gGlinou.BarcodeCounter;
  if (!AdvanceToValidEan(counter)) return {};
  return FormatRounded(counter);
}

// A cell that is no number is left as it is (and reported at the end):
// counting it as 0 would put a number in place of the user's text.
std::optional<double> ReadCell(const std::string& cell, TNumFormatCode code, bool& bad) {
  double value = 0;
  if (TryParseNum(cell, value, code)) return value;
  bad = true;
  return std::nullopt;
}

double Combine(double x) {
  const auto& g = gModCol;
  switch (g.QuickEditOperation) {
    case kQuickEditPercent:
    case kQuickEditMultiply: return x * g.QuickEditOperand;
    case kQuickEditDivide: return SafeDiv(x, g.QuickEditOperand);
    case kQuickEditAdd: return x + g.QuickEditOperand;
    case kQuickEditSubtract: return x - g.QuickEditOperand;
    default: return x;
  }
}

}  // namespace

void SetQuickEditDialog(QuickEditDialog dialog) { gDialog = std::move(dialog); }

int GetQuickEditColumnKind(const GridData& grid, int col) {
  if (grid.Tag == 5) return IsMaterialNumericColumn(col) ? kNumericColumn : kTextColumn;
  if (col == 0 || col == 1 || col == 2) return kTextColumn;
  const bool text = grid.Tag == 2 ? IsOrderTextColumn(col) : IsStockTextColumn(col);
  return text ? kTextColumn : kNumericColumn;
}

TNumFormatCode GetMatGridColumnFormat(const GridData& grid) {
  const int col = grid.Col();
  const auto& c = gTabMat;
  if (col == 3 || col == c.MatColPr) return 1;
  if (col == c.MatColPrice || col == c.MatColPrice2) return gSysParams.PriceFormat;
  if (col == c.MatColFactor) return 26;
  return static_cast<TNumFormatCode>(gUnits.DimFormat);
}

bool IsQuickEditKindOffered(int kind, int columnKind) {
  if (kind == kQuickEditArithmetic) return columnKind == kNumericColumn;
  if (kind == kQuickEditBarcode) return CanBeEanNumber(gGlinou.BarcodeCounter);
  return kind >= 1 && kind <= kQuickEditKindCount;
}

int PreselectedQuickEditKind(int columnKind) {
  const int last = gModCol.QuickEditKind;
  return IsQuickEditKindOffered(last, columnKind) ? last : kQuickEditReplace;
}

bool SetQuickEditArithmetic(const std::string& numberText, const std::string& listEntry) {
  auto& g = gModCol;
  bool bad = false;
  const double number = ParseNumFlag(numberText, bad, 26);
  if (bad) {
    ShowErrorTr("Valore % errato");
    return false;
  }
  const char op = listEntry.empty() ? '\0' : listEntry[0];
  switch (op) {
    case '%':
      g.QuickEditOperation = kQuickEditPercent;
      g.QuickEditOperand = 1 + number / 100;
      return true;
    case '*':
      if (IsZeroFloat(number) &&
          !ConfirmOkTr("Attenzione: moltiplicatore uguale a zero. Confermi variazione prezzi?"))
        return false;
      g.QuickEditOperation = kQuickEditMultiply;
      break;
    case '+': g.QuickEditOperation = kQuickEditAdd; break;
    case '-': g.QuickEditOperation = kQuickEditSubtract; break;
    case '/':
      if (IsZeroFloat(number)) {
        ShowErrorTr("Divisione per zero");
        return false;
      }
      g.QuickEditOperation = kQuickEditDivide;
      break;
    default: ShowErrorTr("Operazione non valida"); return false;
  }
  g.QuickEditOperand = number;
  return true;
}

bool AskColumnQuickEdit(const std::string& caption, const std::string& value, int columnKind, int lastRow) {
  gModCol.QuickEditConfirmed = false;
  if (!gDialog) return false;
  gModCol.QuickEditConfirmed = gDialog(caption, value, columnKind, lastRow);
  return gModCol.QuickEditConfirmed;
}

bool ApplyQuickEdit(GridData& grid, int col, int firstRow, int lastRow, TNumFormatCode f) {
  const auto& g = gModCol;
  bool bad = false;

  // "Modifica da .. a" on numbers: the two values must read before anything changes.
  const bool fromToNumbers = g.QuickEditKind == kQuickEditFromTo && !ComparesAsText(grid, col);
  double oldValue = 0, newValue = 0;
  if (fromToNumbers) {
    bool badValue = false;
    // With "qualsiasi" the old value is hidden and not used.
    if (!g.QuickEditAnyValue) oldValue = ParseNumFlag(g.QuickEditFromText, badValue, f);
    newValue = ParseNumFlag(g.QuickEditToText, badValue, f);
    if (badValue) {
      ShowErrorTr("Valori da..a errati");
      return false;
    }
  }

  const bool blankIfZero = ZeroShowsBlank(col);
  for (int row = firstRow; row <= lastRow; ++row) {
    const std::string cell = grid.Cell(col, row);
    std::string result = cell;
    switch (g.QuickEditKind) {
      case kQuickEditFromTo:
        if (fromToNumbers) {
          if (g.QuickEditAnyValue || ReadCell(cell, f, bad) == oldValue) result = FormatNum(f, blankIfZero, newValue);
        } else if (g.QuickEditAnyValue || TrimText(cell) == TrimText(g.QuickEditFromText)) {
          result = g.QuickEditToText;
        }
        break;
      case kQuickEditArithmetic:
        if (IsNotBlank(cell)) {
          if (const std::optional<double> value = ReadCell(cell, 26, bad)) {
            double x = RoundByFormatDir(f, g.QuickEditRounding, Combine(*value));
            result = RoundAndFormatNum(x, blankIfZero, f);
          }
        }
        break;
      case kQuickEditReplace: result = ReplaceRepeatedly(cell, g.QuickEditFromText, g.QuickEditToText); break;
      case kQuickEditPrefix: result = g.QuickEditToText + cell; break;
      case kQuickEditSuffix: result = cell + g.QuickEditToText; break;
      case kQuickEditAssign: result = g.QuickEditToText; break;
      case kQuickEditProgressive: {
        const std::string n =
            ProgressiveNumber(g.QuickEditStart + (row - firstRow) * g.QuickEditStep, g.QuickEditMinLength);
        if (g.QuickEditReplace)
          result = n;
        else if (g.QuickEditPrefix)
          result = n + g.QuickEditFromText + cell;
        else
          result = cell + g.QuickEditFromText + n;
        break;
      }
      case kQuickEditBarcode: {
        const std::string n = NextBarcodeText();
        if (n.empty())
          result = cell;  // no number left: the cell is not emptied
        else if (g.QuickEditReplace)
          result = n;
        else if (g.QuickEditPrefix)
          result = n + " " + cell;
        else
          result = cell + " " + n;
        break;
      }
      default: break;
    }
    if (result != cell) grid.SetCell(col, row, result);
  }
  ReportBadNumbers(bad);
  return true;
}

bool QuickEditGridColumn(GridData& grid, TNumFormatCode f) {
  const int col = grid.Col();
  const int last = GetGridLastFilledRowOf2(grid, 3, 2);
  if (!AskColumnQuickEdit(grid.Cell(col, 0), grid.Cell(col, grid.Row()), GetQuickEditColumnKind(grid, col), last))
    return false;

  const auto& g = gModCol;
  int first = 1;
  int to = last;
  if (!g.QuickEditAllRows) {
    first = g.QuickEditFromRow > 0 ? g.QuickEditFromRow : 1;
    to = std::min(last, g.QuickEditToRow);
  }
  return ApplyQuickEdit(grid, col, first, to, f);
}

}  // namespace talvem
