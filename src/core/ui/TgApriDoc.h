#pragma once
// Documents handed to the desktop: a file opened with its associated program,
// the offer to open a PDF that was just written, and the RTF help texts shown
// in help boxes.
#include <QTextEdit>
#include <cstdint>
#include <string>

namespace talvem {

// Opens the file (a relative name from the program folder) with its
// associated program; false when it does not exist or nothing could open it.
bool OpenFileWithShell(const std::string& fileName);

// The desktop asked to open a web page, a document, a folder or a new mail;
// when it cannot (no browser, a file missing, no program for it), a message
// says so with the address. True when opened.
bool OpenWebPageOrSay(const std::string& url);
bool OpenDocumentOrSay(const std::string& path);
bool OpenFolderOrSay(const std::string& folder);
bool OpenMailOrSay(const std::string& mailto);

// When the PDF written last (LastPdfFile) exists: opens it at once when
// "Visualizzare i documenti in Pdf dopo la loro creazione" is on, else asks
// (an empty message asks "File <name> creato. Lo visualizzo?").
void OfferToOpenCreatedFile(const std::string& message);

// The help text prefix + number (two digits below 10) + ".rtf" of the help
// folder of the interface language into the box; when it is missing the box
// is emptied and the result is false. path is the file looked for.
bool LoadHelpRtfEx(const std::string& prefix, std::int64_t number, QTextEdit& box, std::string& path);
bool LoadHelpRtf(const std::string& prefix, std::int64_t number, QTextEdit& box);

}  // namespace talvem
