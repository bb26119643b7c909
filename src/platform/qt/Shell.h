#pragma once
// Opening documents, folders and web pages with the desktop's programs, and
// the clipboard text. Texts are Windows-1252.
#include <string>

namespace talvem::shell {

// Opens an existing local file or folder with its associated program; false
// (and nothing started) when it does not exist or the desktop refuses.
bool OpenDocument(const std::string& path);
// Opens an https address in the browser; any other scheme is refused.
bool OpenWebPage(const std::string& url);
// A new message to a "mailto:" address in the mail program; any other text is refused.
bool OpenMailAddress(const std::string& mailto);

std::string ClipboardText();
void SetClipboardText(const std::string& text);

// Tests: record the requests instead of opening anything; each recorded
// request then gives the answer set here (true, unless a test stands for a
// desktop with no program to open it).
void SetRecordOnly(bool on);
void SetRecordedAnswer(bool opened);
const std::string& LastOpened();
void ClearLastOpened();

}  // namespace talvem::shell
