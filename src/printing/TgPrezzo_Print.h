#pragma once
// What the quote's prints take from the cost analysis: the summary of the
// cost parameters printed under the tabular print, its title and column
// sets, the document header values and the template file of the quote.
#include <string>

#include "printing/PrintingServices.h"

namespace talvem {

// The captions of the parameter controls as the window shows them.
struct TQuoteNoteCaptions {
  std::string Group;     // " Parametri per l'analisi dei Costi "
  std::string Mat;       // "Costo del Materiale"
  std::string WasteNone; // "nessuno"
  std::string WasteAll;  // "tutto"
  std::string WholePanel;  // "intero " + stock word
  std::string WasteEqual;  // "pari al"
  std::string Cut;       // "Costo del Taglio"
  std::string CutPerM;   // "parte a " + length unit
  std::string CutArea;   // "+ area del taglio"
  std::string CutFixed;  // "parte fissa"
  std::string Edging;    // "Costo della Bordatura"
  std::string EdgingPer; // "costo al" + length unit
  std::string Markup;    // "Ricarico"
  std::string Minimum;   // "Minimo fatturabile"
  std::string Vat;       // "Aliquota IVA"
};

// The captions the window gives its parameter controls in the current mode.
TQuoteNoteCaptions DefaultQuoteNoteCaptions();

// The final notes of the tabular print ("|"-closed lines): empty unless
// CheckBox1_StPar is ticked; cutAreaShown tells whether "+ area del taglio"
// is shown.
std::string BuildQuoteParamNotes(const TQuoteNoteCaptions& captions, bool cutAreaShown);

// The caption + " " + the order heading, or "Commessa: " + the order file's
// display name when the heading is blank.
std::string QuoteTableTitle(const std::string& caption);

// The column sets of the tabular print of the pieces grid (left, right,
// centred), by the column numbers of the mode.
void QuoteTableColumnSets(TColumnSet& left, TColumnSet& right, TColumnSet& centred);
void QuoteMaterialsColumnSets(TColumnSet& left, TColumnSet& right, TColumnSet& centred);

// The document header values from the controls, as shown.
void FillQuoteDocHeader();

// Edit12 with the template extension of the mode.
std::string GetQuoteTemplatePath();

// The name first proposed for the quote's PDF: the order title in file-name
// characters, else the client name, else "StPreventivo".
std::string QuotePdfDefaultName();

}  // namespace talvem
