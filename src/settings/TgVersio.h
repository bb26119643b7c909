#pragma once
// The program's version texts and the news document shown once per program
// file.
#include <string>

namespace talvem {

inline constexpr const char* kProgramName = "Talvem";
inline constexpr const char* kProgramVersion = "5.0";
inline constexpr const char* kNewsDocumentName = "TgAggior.rtf";
inline constexpr const char* kNewsDocumentNameEnglish = "TgAggior_en.rtf";

// The date (short date format) of a file's time stamp; empty when missing.
std::string FileDateText(const std::string& path);

// The news document of the interface language, in the program folder:
// "TgAggior.rtf" in Italian, else the English "TgAggior_en.rtf" (as the help
// documents go by language).
std::string NewsDocumentPath();

// The news document is due at start-up when the program file's date differs
// from LastNewsVersion and the news document of the language exists; date and
// path are set in any case. NewsShown records the date.
bool NewsDue(std::string& date, std::string& path);
void NewsShown(const std::string& date);

}  // namespace talvem
