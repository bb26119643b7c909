/*
 * Connects the grid widget to the data-level grid look and column sizing, passing the widget's
 * GridData plus a text-width function measured in the grid's own font. The sizing wrappers build a
 * new measurer on each call. The rest moves settings between check lists, check boxes, radio
 * groups, progress bars and plain texts.
 */
#include "core/ui/TgGriglie_Look.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <memory>

#include "core/TgLibrer_Text.h"
#include "platform/base/Ui.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"

namespace talvem {
namespace {

// A canvas kept only for measuring, in the font the grid paints with.
struct Measurer {
  // Member order matters: the painter is built on this image and the canvas on this painter, and
  // members are constructed in declaration order.
  QImage image{1, 1, QImage::Format_ARGB32};
  QPainter painter{&image};
  // Fixed at 96 dpi on both axes, so widths match what the grid paints rather than the screen's
  // real density.
  QtCanvas canvas{painter, 96, 96};
};

// Walks every item of the list, so flags shorter or longer than the list never change the item
// count. The strict flag only picks which yes-test reads each character.
void SetChecks(QListWidget& list, const std::string& flags, bool strict) {
  for (int i = 0; i < list.count(); ++i) {
    const bool on = strict ? IsYesCharAtStrict(flags, i) : IsYesCharAt(flags, i);
    list.item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
}

}  // namespace

// The measurer sits behind a shared pointer because a QPainter cannot be copied while the returned
// function may be. Every copy of the function shares one measurer, which lives while any copy
// does. Font name and size are read once, so a later font change needs a new function.
TextWidthFn GridTextWidth(const TStringGrid& grid) {
  auto m = std::make_shared<Measurer>();
  m->canvas.Font.Name = grid.Data().FontName;
  m->canvas.Font.Size = grid.Data().FontSize;
  return [m](const std::string& text) { return m->canvas.TextWidth(text); };
}

void ApplyGridStyle(TStringGrid& grid) {
  // The widget follows the data's change notice.
  ApplyGridStyle(grid.Data());
}

void SetStandardGridPainter(TStringGrid& grid, TColor background, TColor fontColour) {
  // The grid is captured by reference, so this painter must not outlive the grid it is installed
  // on.
  grid.OnDrawCell = [&grid, background, fontColour](Canvas& canvas, int col, int row, const TRect& rect,
                                                     GridCellState) {
    // Row 0 and column 0 are passed as the fixed cells, which DrawGridCell paints as captions and
    // row codes.
    DrawGridCell(canvas, grid.Data(), col, row, row == 0 || col == 0, false, rect, background, fontColour, -1);
  };
}

void AutoSizeGridColumns(TStringGrid& grid, int firstCol, int lastCol, bool stretch, int maxChars, int stretchCol,
                         int lastRow, int firstRow) {
  // A new measurer is built for each call, so the current font of the grid is always used.
  AutoSizeGridColumns(grid.Data(), GridTextWidth(grid), firstCol, lastCol, stretch, maxChars, stretchCol, lastRow,
                      firstRow);
}

void AutoSizeAllGridColumns(TStringGrid& grid) { AutoSizeAllGridColumns(grid.Data(), GridTextWidth(grid)); }

void FitGridColumnsToText(TStringGrid& grid, int firstCol, int lastCol, int maxChars, int lastRow, int firstRow) {
  FitGridColumnsToText(grid.Data(), GridTextWidth(grid), firstCol, lastCol, maxChars, lastRow, firstRow);
}

// --- Settings in controls

void SetCheckListFromFlags(QListWidget& list, const std::string& flags) { SetChecks(list, flags, false); }

void SetCheckListFromFlagsStrict(QListWidget& list, const std::string& flags) { SetChecks(list, flags, true); }

std::string GetCheckListFlags(const QListWidget& list) {
  std::string flags;
  // A checked item adds gText.YesLetter and an unchecked one adds "N", so the result has as many
  // letters as the list has items.
  for (int i = 0; i < list.count(); ++i) flags += list.item(i)->checkState() == Qt::Checked ? gText.YesLetter : "N";
  return flags;
}

void SetCheckListAll(QListWidget& list, bool checked) {
  for (int i = 0; i < list.count(); ++i) list.item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// isHidden looks only at the box's own hidden flag, so a box on a hidden parent still counts if
// checked.
bool IsCheckBoxOn(const QCheckBox& box) { return !box.isHidden() && box.isChecked(); }

std::string GetRadioGroupText(const QGroupBox& group) {
  std::string text = FromQ(group.title());
  // findChildren searches the whole subtree, in child order, so nested radio buttons are included
  // too.
  for (const QRadioButton* b : group.findChildren<QRadioButton*>()) {
    const std::string item = FromQ(b->text());
    if (item.size() > 3) text += " > " + item;
  }
  return text;
}

void StepProgressBar(QProgressBar& bar, int position) {
  bar.setValue(position);
  ui::ProcessEvents();
}

}  // namespace talvem
