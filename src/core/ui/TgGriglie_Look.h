#pragma once
// The grid look and column sizing on the grid widget, and the small helpers
// that move settings between check lists, check boxes, radio groups and
// texts.
#include <string>

#include "core/TgGriglie_Look.h"
#include "platform/qt/StringGrid.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QProgressBar;

namespace talvem {

// Text widths in the grid's font, measured as the grid paints (96 dpi).
TextWidthFn GridTextWidth(const TStringGrid& grid);

void ApplyGridStyle(TStringGrid& grid);
// Paints every cell through DrawGridCell: captions and row codes centred,
// the other cells left-aligned on the background given.
void SetStandardGridPainter(TStringGrid& grid, TColor background = clWhite, TColor fontColour = clBlack);

void AutoSizeGridColumns(TStringGrid& grid, int firstCol, int lastCol, bool stretch, int maxChars, int stretchCol,
                         int lastRow, int firstRow);
void AutoSizeAllGridColumns(TStringGrid& grid);
void FitGridColumnsToText(TStringGrid& grid, int firstCol, int lastCol, int maxChars, int lastRow, int firstRow);

// --- Settings in controls. A check list is a list of checkable items.

// Item i checked when character i of the flags is the yes letter; an empty
// text checks every item.
void SetCheckListFromFlags(QListWidget& list, const std::string& flags);
// The same, but an empty text unchecks every item.
void SetCheckListFromFlagsStrict(QListWidget& list, const std::string& flags);
// One letter per item: the yes letter when checked, "N" when not.
std::string GetCheckListFlags(const QListWidget& list);
void SetCheckListAll(QListWidget& list, bool checked);
// A hidden option counts as off.
bool IsCheckBoxOn(const QCheckBox& box);
// The caption, then " > " and the text of every choice longer than 3
// characters (the parameters window searches in these texts).
std::string GetRadioGroupText(const QGroupBox& group);
// Moves the bar and lets the window repaint during a long loop.
void StepProgressBar(QProgressBar& bar, int position);

}  // namespace talvem
