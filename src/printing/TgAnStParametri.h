#pragma once
// The text print of a grid: the grid laid out as a fixed-width Courier table
// (columns measured, the widest narrowed to fit the line, long cells wrapped
// over extra lines), written line by line into the text-print editor.
//
// Everything here is plain: the lines go to EditorLines, the window shows them.
#include <string>
#include <vector>

#include "platform/base/GridData.h"
#include "platform/base/UnitState.h"
#include "printing/PrintingServices.h"

namespace talvem {

inline constexpr int kTextPrintMaxCol = 100;
inline constexpr int kTextPrintMaxExtraLines = 10;

// The arguments of one grid printout, as the text print takes them.
struct TTextPrintJob {
  GridData* Grid = nullptr;
  int PrintKind = 1;
  int FirstCol = 0, LastCol = 0;
  int FirstRow = 0, LastRow = 0;
  int SeparatorRow = 0;
  TColumnSet LeftCols, RightCols, CentredCols;
  bool AlignSwitch = false;
  std::string* Selection = nullptr;  // in and out
  std::string Title;
  std::string Notes;  // the final notes record ("|"-closed lines)
};

struct TgAnStParametriState {
  // Layout of the run.
  int CharsPerLine0 = 0;  // C0 before the separators are taken off
  int LineLength = 0;     // n
  std::string RuleLow, RuleDash;  // n times "_" and n times "-"
  std::vector<int> Widths = std::vector<int>(kTextPrintMaxCol + 1, 1);
  std::vector<bool> Narrowable = std::vector<bool>(kTextPrintMaxCol + 1, true);
  int FirstCol = 0, LastCol = 0;  // the columns laid out
  char Separator = ' ';
  std::string LineUnderway = " ";
  bool Wrap = false;
  std::string StatusText;
  bool StatusRed = false;
  // The editor's lines as the run writes them.
  std::vector<std::string> EditorLines;
};
TALVEM_UNIT_STATE(TgAnStParametriState, gAnStParametri);

// Puts the text settings back in range (font size, spacing, sheet widths).
void CheckTextPrintSettings();
// Characters of one line at the current sheet width and font size.
int TextPrintCharsPerLine();
// Appends text to the line under way and adds the line to the editor.
void AddTextPrintLine(const std::string& text);
// The column of the selection is printed (yes letter or "S").
bool IsTextColumnSelected(const std::string& selection, int col);
void LayoutTextColumns(const TTextPrintJob& job);
void WriteTextRows(const TTextPrintJob& job);
// The whole text: title, empty line, the table and the final notes from the
// notes file (when notes were given); the editor's lines start empty.
void BuildTextPrint(const TTextPrintJob& job);

}  // namespace talvem
