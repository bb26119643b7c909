#pragma once
// What the text-file viewer and editor does with its lines: writes them back
// with the runs of blanks collapsed, and prints them one per line. The window
// is settings/ui/TgVisAgg.
#include <string>
#include <vector>

namespace talvem {

// Writes every line with each run of blanks reduced to one blank. A failed
// write is reported and leaves the old file.
bool SaveEditedTextLines(const std::string& fileName, const std::vector<std::string>& lines);
// Prints the lines one per line in the font at 10 points, going on to a new
// page when one is full. False when the printer refused the job.
bool PrintTextLines(const std::string& title, const std::vector<std::string>& lines, const std::string& fontName);

}  // namespace talvem
