#pragma once
// What the core, the optimisation and the main window use of the settings
// subsystem: access control, the parameters and work-folder windows, the
// viewers, the about box and the shell helpers. Each is defined with its own
// unit: the access checks, the access log and ExeFileDate with the logic, the
// windows, viewers and shell helpers with their windows (settings/ui), which
// only windows call.
#include <cstdint>
#include <string>

#include "core/TgDatPwo_Users.h"
#include "platform/base/UnitState.h"

namespace talvem {

// The access-control values other subsystems read (gAccess) are in
// core/TgDatPwo_Users.h.

// --- Access control

// True at once when access control is off and it is not a pause; else up to
// five login attempts, each logged; the user becomes CurrentUserName. With
// access control on, a users file missing from the archive folder or damaged
// is shown and logged, and false comes back without a prompt: nobody gets in.
bool AccessLogin(bool pause);
// Appends date, time, " - " and the text to the access log in the archive folder.
void AppendAccessLog(const std::string& text);
// Modules: 1 "Avvia Ottimizzazione", 2 "Parametri del Programma",
// 3 "Tabella dei Materiali", 4 "Prezzi e Analisi Costi". A refusal with
// showMessage names the module.
bool CheckModuleAccess(int module, bool editing, bool showMessage);
// The module is free to this login without asking anything (no password,
// no message): access control off, the administrator, or the right "L".
bool ModuleFree(int module);
// The access-control window; afterwards AccessStartPolicy holds its setting.
void EditAccessControl();

// --- Windows

// Page 1 "Programma", 2 "Generali", 3 "Utente", 4 the measuring units; does
// nothing without the right to module 2.
void ShowParametersWindow(int page);
// True when OK was pressed and the work, PDF or DXF folder changed. The work
// folder holds the users file: the window asks the right to module 2, as the
// parameters window does, and does nothing without it; while access control
// is on, only the administrator changes the work folder, and only to one
// that holds a users file that reads whole.
bool ShowWorkFolders();
// True when the user pressed "Test Automatico".
bool ShowAboutBox();

// --- Documents, help and shell

// An RTF or plain-text file with zoom and, with print, a print button; a
// missing file is reported as its name followed by " non trovato".
void ShowDocument(const std::string& caption, const std::string& fileName, bool print);
// The document viewer titled "Help", with printing; nothing for an empty name.
void ShowHelpFile(const std::string& fileName);
void ShowHelpIndex();
// The help viewer on one page of the manual ("vendite/calcolatrice.html");
// a blank topic opens the index, a topic without "." gets ".html".
void ShowHelpTopic(const std::string& topic);
// Information document n, or notFoundMessage when it is missing; caption and
// text may be empty; linksPanel adds the "Informazioni su:" links.
void ShowInfoDocument(int documentNumber, const std::string& notFoundMessage, const std::string& caption,
                      bool linksPanel, const std::string& text);
void OpenVideoCourses();
// The maker's update page (the download page in a store installation).
void OpenUpdatesPage();
// The help viewer titled caption, with the tree of the index file and the page.
void ShowHelpViewer(const std::string& caption, const std::string& indexName, const std::string& page);
// Makes the program folder current and opens the file with its associated program.
void ShellOpenFile(const std::string& fileName);
// The date of the program file as a short date text; empty when not found.
std::string ExeFileDate();

// --- Calculator

// The calculator "Calcolatrice", modal. With returnResult the expression
// starts as startText, is evaluated at once and "Riporta" is offered; the
// result is the calculator's result text when "Riporta" closed the window,
// and startText unchanged in every other case.
std::string ShowCalculator(const std::string& startText, bool returnResult);

}  // namespace talvem
