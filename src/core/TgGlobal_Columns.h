#pragma once
// The columns of the stock, order and result grids, which change with the
// work mode, and the word for a stock item with its articles. Every caller
// reads the column variables and the stock words set here; none writes a
// column number that depends on the mode.
#include <string>

#include "platform/base/UnitState.h"

namespace talvem {

// Columns 0 to 4 are the same in every grid and mode: the row code, the
// description or reference, "Materiale", "Numero" and the first size.
struct TgColumnsState {
  // Stock grid StringGrid_pan. In bar mode PanColH is the length column.
  int PanColH = 0;
  int PanColPr = 0;
  int PanColNote = 0;
  int PanColCount = 0;
  // Order grid StringGrid_ord. In bar mode OrdColH is the length column and
  // OrdColRot, which has no column of its own, names the colour column.
  int OrdColH = 0;
  int OrdColRot = 0;
  int OrdColNote = 0;
  int OrdColColour = 0;
  int OrdColCount = 0;  // without the edge-banding columns
  // Result grids StringGrid_TgRis and StringGrid_RisTot.
  int RisColH = 0;
  int RisColMisure = 0;
  int RisColPanel = 0;
  int RisColPanelDesc = 0;
  int RisColNote = 0;
  // Only with ShowExtraColumns; otherwise they keep the values of the last
  // layout that had them and must not be used. In bar mode RisColPlacedH is
  // RisColPlacedL.
  int RisColX = 0;
  int RisColY = 0;
  int RisColPlacedL = 0;
  int RisColPlacedH = 0;
  int RisColCount = 0;

  // Stock words.
  std::string PanelWordSg;         // base singular
  std::string PanelWordPl;         // base plural
  std::string PanelWordPlArt;      // "i " + base plural
  std::string PanelWordPlOf;       // "dei " + base plural
  std::string PanelWord;           // singular as shown
  std::string PanelWordPlural;     // plural as shown
  std::string PanelWordArt;        // "del " + singular
  std::string PanelWordPluralArt;  // "i " + plural
  std::string PanelWordPluralOf;   // "dei " + plural
};
TALVEM_UNIT_STATE(TgColumnsState, gColumns);

// From LinearMode and ShowExtraColumns.
void SetGridColumnLayout();
// From the mode, the user's words and their gender, and the interface language.
void SetPanelWords();
// The feminine text only for a user's word in the Italian interface marked feminine.
std::string ChooseSingularArticle(const std::string& masculine, const std::string& feminine);
std::string ChoosePluralArticle(const std::string& masculine, const std::string& feminine);

std::string GetFirstDimCaption();
std::string GetFirstDimCaptionTr();
std::string GetSecondDimCaption();
std::string GetSecondDimCaptionTr();

// Columns 3, 4 and the grid's second size; never a column outside 0..255.
bool IsPanNumericColumn(int col);
bool IsOrdNumericColumn(int col);
bool IsResultNumericColumn(int col);

// "Ordina x " + the name, cut to maxLength - 1 characters and "." when longer.
std::string GetSortMenuCaption(const std::string& columnName, int maxLength);
std::string GetSortHint(const std::string& columnName);

}  // namespace talvem
