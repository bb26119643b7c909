#pragma once
// The dialogs of the PDF output of the plans: the PDF file name and the offer
// to open the file written.

namespace talvem {

// Makes the standard dialogs those of WritePlansPdf (the main form calls it).
void InstallPlanPdfDialogs();

}  // namespace talvem
