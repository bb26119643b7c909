#pragma once
// The cutting plans of the current solution written as one PDF document (all
// plans, or the plan on screen) and as DXF drawings, one file per plan: the
// names and folders of the files, the print options around them and the
// messages. The plans themselves are drawn by the plan output of the "Tagli"
// tab (all plans with identical ones grouped, or one plan), which the main
// window installs (InstallTagliPlanOutput); without it nothing is written
// (PlanOutputInstalled).
#include <cstdint>
#include <functional>
#include <string>

namespace talvem {

// All plans, drawn on the current PDF page or written as DXF; with the
// material filter only the plans of the material chosen in the results.
using OutputAllPlansFn = std::function<void(bool toPdf, bool toDxf, bool materialFilter)>;
// One plan: drawn on the screen, the current PDF page or the printer, or
// written as DXF; copies is the number of identical plans it stands for.
using DrawCutPlanFn = std::function<void(const std::string& title, bool onScreen, bool toPdf, std::int64_t planKey,
                                         std::int64_t copies, bool firstOfDocument, bool lastOfDocument, bool toDxf)>;
void SetPlanOutput(OutputAllPlansFn allPlans, DrawCutPlanFn onePlan);
bool PlanOutputInstalled();

// The dialogs of the PDF output: the choice of the file name (empty when
// cancelled) and the offer to open the file written (LastPdfFile). Without
// them no name is chosen and nothing is offered.
using ChoosePdfNameFn = std::function<std::string(const std::string& defaultName)>;
using OfferToOpenFn = std::function<void(const std::string& message)>;
void SetPlanPdfDialogs(ChoosePdfNameFn chooseName, OfferToOpenFn offerToOpen);

// The name part of the PDF of one plan: a blank and the plan title made safe
// for a file name.
std::string PlanPdfNamePart(const std::string& shownPlanTitle);

// The PDF of all plans or of the plan on screen (its title is the caption
// of the plan shown), with the print options of the case; the options are
// set back to those of one plan afterwards. True when the file was written.
bool ExportPlansToPdf(bool allPlans, bool materialFilter, bool automatic, const std::string& shownPlanTitle);
// The options of plan pages before an output: those of the run for all plans
// (the shown plan's otherwise), pages from the top without offset; for all
// plans also the lists printed after them (PreparePrintedPieceLists).
void PreparePlanPages(bool allPlans);
// For a document of all plans: the totals line of the pieces produced and
// the pieces not produced with their totals, as the result views give them
// (gGrafic); for one plan none.
void PreparePrintedPieceLists(bool allPlans);
// The document itself: in automatic mode (all plans, "Crea PDF del Piano di
// Taglio ad ogni ottimizzazione in modo automatico" on) named after the
// automatic name or the order file in PdfFolder, else under the name the
// user chooses. True when the file was written.
bool WritePlansPdf(bool allPlans, bool materialFilter, bool automatic, const std::string& shownPlanTitle);

// DXF files of all plans or of the plan on screen, and the message that
// tells how many were written. The first file that cannot be written ends
// the export, as Stop does: the one message then names that file and its
// reason, or says the export was stopped, with the files written before.
void ExportPlansDxf(bool allPlans, bool materialFilter, const std::string& shownPlanTitle);

}  // namespace talvem
