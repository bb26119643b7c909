#pragma once
// Three small services of the main window: the online update, the logo of a
// distributor shown on the "Help" tab, and the marker file that stops the
// unattended start-up actions.
//
// On this platform the online update only opens the page where the
// program's updates are published: no updater is started and nothing is
// downloaded or run, so no parameter file for an updater is written either.
#include <cstdint>
#include <string>

namespace talvem {

// In ProgramFolder: with it the program starts on the "Help" tab, showing
// the logo, with the kind "Automatica" chosen.
inline constexpr const char* kDistributorLogoFile = "ImgDistrib.png";
// In DataFolder: only its presence counts.
inline constexpr const char* kStopAutoMarker = "StopAuto.txt";
// Where the program's updates are published.
inline constexpr const char* kUpdatesPageUrl = "https://www.talvem.it/aggiornamenti";

// The main window's tabs as the start-up and ShownTab number them.
inline constexpr int kDataTab = 1;
inline constexpr int kHelpTab = 4;
// "Automatica", the kind a distributor's installation starts with.
inline constexpr std::int64_t kAutomaticOtzKind = 3;

std::string GetDistributorLogoPath();
bool HasDistributorLogo();
// Start-up after the logo was looked for: with it loaded, SelectedOtzKind and
// RunOtzKind become "Automatica". Returns the tab to start on: "Help" with
// the logo, else "Dati".
int ApplyDistributorLogo(bool logoLoaded);

std::string GetStopAutoMarkerPath();
// True without the marker: the start-up may run the unattended import and
// the unattended optimise-and-close.
bool AutoRunAllowed();

// The page the update command opens, in a store installation as in any other.
std::string OnlineUpdateAddress();

}  // namespace talvem
