#pragma once
// The window side of the result views: the "Totali" and "Tagli" widgets
// show what the result views (mainwindow/Tg_pgm_Risult.h) and the totals
// (gSummary, gTotalsTexts) hold, through the callbacks those units call.
namespace talvem {

class TForm1;

// Sets the result views' callbacks (FitGridColumns, ViewChanged,
// TotalsChanged) and the form's hook of the totals options.
void ConnectResultWidgets(TForm1& form);

// The options of the "Totali" tab into the model before the views are asked
// for: "Raggruppa", "x Pannello", the remaining-panels choice, the material
// item, "Non considerare l'ultimo pannello", "Non considerare l'ultimo
// resto", "Calcolo % sui pezzi prodotti".
void ReadResultOptions(TForm1& form);
// The view chosen, its options, captions and commands, and the totals line.
void ShowResultViewWidgets(TForm1& form);
// The figures of " Riepilogo " and the previous result.
void ShowTotalsWidgets(TForm1& form);
// The options read, the "Totali" table filled again in its view and the
// figures shown.
void RefreshResultViews(TForm1& form);
// After the window's texts and the grids' headings were set anew (a language
// or a parameters change): a result on show gets back its captions, headings
// and figures, in the words now in use.
void RefreshShownResults(TForm1& form);

}  // namespace talvem
