#pragma once
// A small subset of RTF, read into and written from a QTextDocument: the font
// and colour tables, bold, italic, underline, font size, font, colour,
// paragraphs, line breaks, tabs, "\'hh" characters (Windows-1252) and "\uN"
// Unicode characters. Groups this reader does not know as text (style
// sheets, pictures, document information, "\*" destinations) are skipped, so
// any file opens; one that is not RTF at all is shown as plain text.
#include <QTextDocument>
#include <string>
#include <string_view>

#include "platform/base/FilePath.h"

namespace talvem {

// Replaces the document's content with the RTF (or plain-text) bytes.
void RtfToDocument(std::string_view bytes, QTextDocument& doc);
// The document as RTF: ASCII, other characters as "\'hh" when Windows-1252
// has them, else as "\uN?".
std::string DocumentToRtf(const QTextDocument& doc);

// A file into the document; false (document untouched) when it cannot be read.
bool LoadRtfFile(const FilePath& path, QTextDocument& doc);
// Written through a temporary file; false when the write failed.
bool SaveRtfFile(const FilePath& path, const QTextDocument& doc);

}  // namespace talvem
