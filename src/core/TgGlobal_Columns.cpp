/*
 * Sets the grid column numbers and the shown word for a stock item, both from the work mode and
 * the settings. SetGridColumnLayout must run before the numeric-column checks, because they read
 * the second-size columns it sets. SetPanelWords builds the base words first, then applies the
 * user's words, and forms the articles last from the final words. The caption and sort helpers
 * only build interface texts, translated where they call Translate.
 */
#include "core/TgGlobal_Columns.h"

#include "core/TgGlobal_Params.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Text.h"

namespace talvem {
namespace {

bool IsItalian() { return gInterp.LanguageIndex == 1; }

// In bar mode the second-size column is 4, so only 3 and 4 count.
bool IsNumericIn(int col, int secondSizeCol) {
  if (col < 0 || col > 255) return false;
  return col == 3 || col == 4 || col == secondSizeCol;  // quantity, first size, second size
}

}  // namespace

void SetGridColumnLayout() {
  auto& c = gColumns;
  const bool bar = gGlobal.LinearMode;
  // Bar mode has no second size, so every column after the first size moves back by one.
  c.PanColH = bar ? 4 : 5;
  c.PanColPr = bar ? 5 : 6;
  c.PanColNote = bar ? 6 : 7;
  c.PanColCount = bar ? 7 : 8;

  c.OrdColH = bar ? 4 : 5;
  // Fixed at 6, which in bar mode is also the colour column.
  c.OrdColRot = 6;
  c.OrdColNote = bar ? 5 : 7;
  c.OrdColColour = bar ? 6 : 8;
  c.OrdColCount = bar ? 7 : 9;

  c.RisColH = bar ? 4 : 5;
  c.RisColMisure = bar ? 5 : 6;
  c.RisColPanel = bar ? 6 : 7;
  c.RisColPanelDesc = bar ? 7 : 8;
  c.RisColNote = bar ? 8 : 9;
  if (gGlobal.ShowExtraColumns) {
    c.RisColX = bar ? 9 : 10;
    c.RisColY = bar ? 10 : 11;
    c.RisColPlacedL = bar ? 11 : 12;
    // In bar mode one placed-size column serves both.
    c.RisColPlacedH = bar ? 11 : 13;
    c.RisColCount = bar ? 12 : 14;
  } else {
    c.RisColCount = bar ? 9 : 10;
  }
}

std::string ChooseSingularArticle(const std::string& masculine, const std::string& feminine) {
  return IsNotBlank(gSysParams.PanelWordUserSg) && IsItalian() && gSysParams.PanelWordFeminine ? feminine
                                                                                                : masculine;
}

std::string ChoosePluralArticle(const std::string& masculine, const std::string& feminine) {
  return IsNotBlank(gSysParams.PanelWordUserPl) && IsItalian() && gSysParams.PanelWordFeminine ? feminine
                                                                                                : masculine;
}

void SetPanelWords() {
  auto& w = gColumns;
  const std::string& userSg = gSysParams.PanelWordUserSg;
  const std::string& userPl = gSysParams.PanelWordUserPl;

  w.PanelWordSg = gGlobal.LinearMode ? "Profilo" : "Pannello";
  w.PanelWordPl = gGlobal.LinearMode ? "Profili" : "Pannelli";
  w.PanelWordPlArt = "i " + w.PanelWordPl;
  w.PanelWordPlOf = "dei " + w.PanelWordPl;

  if (IsNotBlank(userSg)) {
    w.PanelWord = userSg;
    // In another language the user's word replaces only the shown word, and the base word stays
    // the program's own.
    if (IsItalian()) w.PanelWordSg = userSg;
  } else {
    w.PanelWord = Translate(w.PanelWordSg);
  }

  if (IsNotBlank(userPl)) {
    w.PanelWordPlural = userPl;
    if (IsItalian()) {
      w.PanelWordPl = userPl;
      // Both plural articles are rebuilt only here. Outside Italian they keep "i " and "dei " with
      // the base plural.
      w.PanelWordPlArt = ChoosePluralArticle("i ", "le ") + userPl;
      w.PanelWordPlOf = ChoosePluralArticle("dei ", "delle ") + userPl;
    }
  } else {
    w.PanelWordPlural = Translate(w.PanelWordPl);
  }

  // The Italian feminine article is used untranslated. It is chosen only when the interface is
  // Italian.
  w.PanelWordArt = ChooseSingularArticle(Translate("del "), "della ") + w.PanelWord;
  w.PanelWordPluralArt = ChoosePluralArticle(Translate("i "), "le ") + w.PanelWordPlural;
  w.PanelWordPluralOf = ChoosePluralArticle(Translate("dei "), "delle ") + w.PanelWordPlural;
}

std::string GetFirstDimCaption() {
  if (gGlobal.LinearMode) return "Lunghezza";
  const bool grain = gSysParams.GrainOnWidth;
  // "(V)" marks the grain on the width.
  if (gGlobal.SwapLHColumns) return grain ? "Altezza (V)" : "Altezza";
  return grain ? "Largh.(V)" : "Larghezza";
}

std::string GetFirstDimCaptionTr() { return Translate(GetFirstDimCaption()); }

std::string GetSecondDimCaption() {
  if (gGlobal.LinearMode) return {};
  return gGlobal.SwapLHColumns ? "Larghezza" : "Altezza";
}

std::string GetSecondDimCaptionTr() {
  const std::string caption = GetSecondDimCaption();
  // Bar mode's empty caption is not passed to Translate.
  return caption.empty() ? caption : Translate(caption);
}

bool IsPanNumericColumn(int col) { return IsNumericIn(col, gColumns.PanColH); }
bool IsOrdNumericColumn(int col) { return IsNumericIn(col, gColumns.OrdColH); }
bool IsResultNumericColumn(int col) { return IsNumericIn(col, gColumns.RisColH); }

std::string GetSortMenuCaption(const std::string& columnName, int maxLength) {
  std::string name = columnName;
  // Example: "Descrizione" with maxLength 5 gives "Desc.". A maxLength of 1 or less leaves just
  // ".".
  if (static_cast<int>(name.size()) > maxLength) name = name.substr(0, maxLength > 1 ? maxLength - 1 : 0) + ".";
  return Translate("Ordina") + " x " + name;
}

std::string GetSortHint(const std::string& columnName) {
  return Translate("Ordina rispetto alla colonna ") + "\"" + columnName + "\"";
}

}  // namespace talvem
