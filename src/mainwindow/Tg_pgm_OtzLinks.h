#pragma once
// What the driver calls of the optimisation-kind dialog and of the material
// availability, declared as their units give them. Tg_pgm_OtzLinks.cpp
// holds the same entry points until those units are part of the program:
// the dialog answers as cancelled unless one is installed, and the
// availability keeps only what the run needs (the stock items each material
// needs); it shows no window.
#include <functional>
#include <string>

namespace talvem {

// ---- Optimisation-kind dialog

// Opens the dialog; true when a kind was chosen, which is then in RunOtzKind
// with the run parameters stored.
bool ShowScOttzForm();
using ScOttzDialog = std::function<bool()>;
void SetScOttzDialog(ScOttzDialog dialog);
// "Mettere in pausa a fine ottimizzazione" of the last choice.
bool OtzPauseAfterRun();

// ---- Material availability

// The summary emptied for so many input rows.
void InitRiepilGrid(int inputRows);
// One stock row (stock true, with its description) or order row added to
// its material; bad is set when a number does not read.
void AddRiepilRow(const std::string& material, const std::string& description, const std::string& countText,
                  bool& bad, bool stock, const std::string& firstSizeText, const std::string& secondSizeText);
// The summary of all materials in its window.
void ShowRiepil();
// The least number of stock items of the material's average size that the
// order needs (all materials for an empty name), at least 1.
double CalcPanelsNeeded(const std::string& material = {});

}  // namespace talvem
