/*
 * Writes the text viewer's edited lines back to their file and prints them on the program's
 * printer, one line per row, going to a new page by text height.
 */
#include "settings/TgVisAgg.h"

#include <algorithm>

#include "core/TgLibrer_Messages.h"
#include "core/TgLibrer_Text.h"
#include "platform/base/DrawTargets.h"
#include "platform/base/TextFile.h"
#include "platform/base/Ui.h"

namespace talvem {

bool SaveEditedTextLines(const std::string& fileName, const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  // The blanks are collapsed on a copy, so the caller's lines stay as they were.
  for (const std::string& line : lines) out.push_back(CollapseBlanks(line));
  if (WriteTextLines(fileName, out)) return true;
  ShowNotSaved(fileName);
  return false;
}

bool PrintTextLines(const std::string& title, const std::vector<std::string>& lines, const std::string& fontName) {
  PrinterDevice& printer = CurrentDrawTargets().Printer();
  // The busy cursor is turned off again after EndDoc; no path returns early in between.
  ui::Current().SetBusyCursor(true);
  // Every page starts with the default font.
  const auto pageCanvas = [&printer, &fontName]() {
    Canvas* canvas = printer.GetCanvas();
    if (canvas) {
      canvas->Font.Name = fontName;
      canvas->Font.Size = 10;
    }
    return canvas;
  };
  bool ok = printer.BeginDoc(title);
  if (ok) {
    Canvas* canvas = pageCanvas();
    int y = 0;
    for (const std::string& line : lines) {
      // A missing canvas stops the printing, but EndDoc still runs for the document that was
      // begun.
      if (!canvas) break;
      // The height is measured on "Wg", which covers ascenders and descenders. It is at least 1,
      // so y always moves on.
      const int height = std::max(canvas->TextHeight("Wg"), 1);
      // The y > 0 test means the first line of a page is always printed, even when it is taller
      // than the page, so the loop can never keep opening empty pages.
      if (y > 0 && y + height > printer.PageHeight()) {
        printer.NewPage();
        canvas = pageCanvas();
        y = 0;
        if (!canvas) break;
      }
      canvas->TextOut(0, y, line);
      y += height;
    }
    ok = printer.EndDoc();
  }
  ui::Current().SetBusyCursor(false);
  return ok;
}

}  // namespace talvem
