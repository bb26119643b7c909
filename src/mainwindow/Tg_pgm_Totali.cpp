/*
 * Turns the summary figures held in gSummary into the texts the printouts use: a one-line totals
 * text for the plan printout, a three-column grid for the summary printout, and the notes printed
 * under the totals table. Every builder reads the same figures and the two left-out counts, which
 * choose the phrase saying what the figures omit: the last plan first, else the last offcut, with
 * " di ogni materiale" when more than one was left out. ClearSummaryFigures empties figures and
 * counts. The builders read whatever is current, so they need the totals refreshed before them.
 */
#include "mainwindow/Tg_pgm_Totali.h"

#include "core/MainWindowState.h"
#include "core/TgDatiCommessa.h"
#include "core/TgGlobal_Columns.h"
#include "core/TgGlobal_Params.h"
#include "core/TgGlobal_Units.h"
#include "core/TgInterp.h"
#include "core/TgLibrer_Text.h"
#include "core/TgOtzVal.h"

namespace talvem {
namespace {

// Column widths of the notes lines: caption 30, first figure 12, second figure 9.
constexpr int kCaptionWidth = 30;
constexpr int kFirstWidth = 12;
constexpr int kSecondWidth = 9;
// The rows FillSummaryGrid writes without the trims row (three blanks around the figures, a blank
// before the phrase and the phrase); with trims it needs 12, and SetRow adds the missing row.
constexpr int kSummaryRows = 11;
constexpr const char* kRule = "_______________";

// Gives the translated name, then the first figure unless it is null or plans are left out, then
// the second figure, closed by ";   "; with plans left out only the percentages remain, e.g. name
// + " " + second + ";   ".
std::string PrintPart(const char* name, const std::string* first, const std::string& second, bool leftOut) {
  std::string part = Translate(name);
  if (first && !leftOut) part += " " + *first;
  return part + " " + second + ";   ";
}

// Grows the grid three rows at a time until row exists, so writing never falls past the end, then
// moves row to the next line.
void SetRow(GridData& grid, int& row, const std::string& a, const std::string& b, const std::string& c) {
  while (row >= grid.RowCount()) grid.SetRowCount(grid.RowCount() + 3);
  grid.SetCell(0, row, a);
  grid.SetCell(1, row, b);
  grid.SetCell(2, row, c);
  ++row;
}

// With each value fitting its width a line is 30 + 12 + 9 = 51 characters: the caption padded
// left, both figures right-aligned.
std::string TableLine(const std::string& caption, const std::string& first, const std::string& second) {
  return AlignLeft(caption, kCaptionWidth) + AlignRight(first, kFirstWidth) + AlignRight(second, kSecondWidth);
}

}  // namespace

std::string SummaryRowCaption(TSummaryRow row) {
  switch (row) {
    case TSummaryRow::UsedStock:
      // The plural stock word, followed by the ending that ChoosePluralArticle picks from its two
      // forms.
      return gColumns.PanelWordPlural + ChoosePluralArticle(Translate(" utilizzati"), " utilizzate");
    case TSummaryRow::Pieces: return Translate("Pezzi prodotti");
    case TSummaryRow::Cuts: return Translate("Tagli");
    case TSummaryRow::Remnants: return Translate("Resti utilizzabili");
    case TSummaryRow::Scrap: return Translate("Sfridi");
    case TSummaryRow::Trims: return Translate("Rifili");
    case TSummaryRow::Total: return Translate("Totale");
  }
  // Reached only for a value outside the enum, which gets an empty caption.
  return {};
}

// The texts say what the figures did: ShowOtzTotals counts the plans left out.
bool SummaryLeavesLastOut() { return gSummary.PlansLeftOut > 0; }

namespace {

// Left out of several plans: the last of each material was.
std::string OfEachMaterial(std::int64_t leftOut) {
  // A count of 1 adds nothing; 2 or more add the phrase.
  return leftOut > 1 ? " " + Translate("di ogni materiale") : std::string();
}

}  // namespace

std::string LastItemPhrase() {
  return ChooseSingularArticle(Translate("senza l'ultimo "), "senza l'ultima ") + gColumns.PanelWord +
         OfEachMaterial(gSummary.PlansLeftOut);
}

std::string LeftOutPhrase(std::int64_t plans, std::int64_t remnants) {
  // Plans take precedence: the offcut phrase appears only when no plan was left out.
  if (plans > 0) return Translate("tranne l'ultimo") + OfEachMaterial(plans);
  if (remnants > 0) return Translate("tranne l'ultimo resto") + OfEachMaterial(remnants);
  return {};
}

std::string LeftOutPhrase() { return LeftOutPhrase(gSummary.PlansLeftOut, gSummary.RemnantsLeftOut); }

void ClearSummaryFigures() {
  auto& s = gSummary;
  for (std::string* figure : {&s.UsedStock, &s.PiecesQty, &s.PiecesArea, &s.CutsA, &s.CutsB, &s.RemnantsA,
                              &s.RemnantsB, &s.ScrapA, &s.ScrapB, &s.TrimsA, &s.TrimsB, &s.TotalA, &s.TotalB,
                              &s.TableTotals})
    figure->clear();
  // Trims are hidden and both counts are zeroed, so the next texts carry no left-out phrase until
  // ComputeSolutionTotals sets them again.
  s.TrimsVisible = false;
  s.PlansLeftOut = 0;
  s.RemnantsLeftOut = 0;
  gTotalsTexts.PlanPrintUsedText.clear();
}

void BuildTotalsPrintText() {
  const auto& s = gSummary;
  // Without the last plans only the percentages are printed.
  const bool leftOut = SummaryLeavesLastOut();
  const std::string phrase = LeftOutPhrase();
  std::string text = Translate("Totali: ");
  if (!phrase.empty()) text += "(" + phrase + ") ";
  // The cuts in both modes: without them the parts would not add up to the
  // stock used, and the total would count waste that no part shows.
  text += PrintPart("Tagli", &s.CutsA, s.CutsB, leftOut);
  text += PrintPart("Resti", &s.RemnantsA, s.RemnantsB, leftOut);
  text += PrintPart("Sfridi", &s.ScrapA, s.ScrapB, leftOut);
  if (s.TrimsVisible) text += PrintPart("Rifili", &s.TrimsA, s.TrimsB, leftOut);
  // Null first figure: "Totale" always prints only its second figure, left-out or not.
  text += PrintPart("Totale", nullptr, s.TotalB, leftOut);
  // The kerf text is appended after the last part.
  gTotalsTexts.PlanPrintTotalsText = text + FormatKerf();
}

void FillSummaryGrid(GridData& grid) {
  const auto& s = gSummary;
  if (grid.ColCount() < 3) grid.SetColCount(3);
  if (grid.RowCount() < kSummaryRows) grid.SetRowCount(kSummaryRows);
  // Every existing cell is emptied, including rows past those rewritten below, so a longer grid
  // from before shows nothing stale.
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c) grid.CellRef(c, r).clear();
  grid.Changed();
  int row = 0;
  SetRow(grid, row, "", "", "");
  SetRow(grid, row, SummaryRowCaption(TSummaryRow::UsedStock), s.UsedStock, "");
  SetRow(grid, row, SummaryRowCaption(TSummaryRow::Pieces), s.PiecesQty, s.PiecesArea);
  SetRow(grid, row, "", "", "");
  SetRow(grid, row, SummaryRowCaption(TSummaryRow::Cuts), s.CutsA, s.CutsB);
  SetRow(grid, row, SummaryRowCaption(TSummaryRow::Remnants), s.RemnantsA, s.RemnantsB);
  SetRow(grid, row, SummaryRowCaption(TSummaryRow::Scrap), s.ScrapA, s.ScrapB);
  if (s.TrimsVisible) SetRow(grid, row, SummaryRowCaption(TSummaryRow::Trims), s.TrimsA, s.TrimsB);
  SetRow(grid, row, "", "", "");
  SetRow(grid, row, Translate("Totale scarti"), s.TotalA, s.TotalB);
  SetRow(grid, row, "", "", "");
  // Default phrase when nothing is left out; a left-out plan beats a left-out offcut.
  std::string phrase = Translate("considerando tutti ") + gColumns.PanelWordPluralArt;
  if (SummaryLeavesLastOut())
    phrase = LastItemPhrase();
  else if (s.RemnantsLeftOut > 0)
    phrase = LeftOutPhrase();
  SetRow(grid, row, "(" + phrase + ")", "", "");
}

std::string SummaryPrintTitle() { return Translate(TrimText(gSummary.BoxCaption)) + BuildOrderHeading(); }

std::string BuildSummaryNotes() {
  const auto& s = gSummary;
  // Each MakeField closes one line; the notes open with the totals-table text and a blank line.
  std::string notes = MakeField(s.TableTotals) + MakeField(" ");
  std::string heading = Translate(TrimText(s.BoxCaption));
  // With plans left out the heading ends at the parenthesis, with no order heading; otherwise the
  // order heading follows.
  if (SummaryLeavesLastOut())
    heading += " (" +
               ChooseSingularArticle(Translate("senza considerare l'ultimo "), "senza considerare l'ultima ") +
               gColumns.PanelWord + OfEachMaterial(s.PlansLeftOut) + ")";
  else if (s.RemnantsLeftOut > 0)
    heading += " (" + LeftOutPhrase() + ") " + BuildOrderHeading();
  else
    heading += " " + BuildOrderHeading();
  notes += MakeField(heading);
  // Used stock has only the first figure column, so 42 characters.
  notes += MakeField(AlignLeft(SummaryRowCaption(TSummaryRow::UsedStock), kCaptionWidth) +
                     AlignRight(s.UsedStock, kFirstWidth));
  notes += MakeField(TableLine(SummaryRowCaption(TSummaryRow::Pieces), s.PiecesQty, s.PiecesArea));
  notes += MakeField(" ");
  notes += MakeField(TableLine(SummaryRowCaption(TSummaryRow::Cuts), s.CutsA, s.CutsB));
  notes += MakeField(TableLine(SummaryRowCaption(TSummaryRow::Remnants), s.RemnantsA, s.RemnantsB));
  notes += MakeField(TableLine(SummaryRowCaption(TSummaryRow::Scrap), s.ScrapA, s.ScrapB));
  if (s.TrimsVisible) notes += MakeField(TableLine(SummaryRowCaption(TSummaryRow::Trims), s.TrimsA, s.TrimsB));
  // A rule of 15 underscores under each figure column, right-aligned like the figures, before the
  // total.
  notes += MakeField(TableLine(" ", kRule, kRule));
  notes += MakeField(TableLine(Translate("Totale scarti"), s.TotalA, s.TotalB));
  return notes;
}

std::string RemnantsViewCaption(bool single) {
  return single ? Translate("Resti utilizzabili") : gColumns.PanelWordPlural + Translate(" Rimanenti");
}

}  // namespace talvem
