/*
 * Converts between Windows-1252 byte strings and QString one UTF-16 unit at a time through the
 * Cp1252 tables. FitsCp1252 and UpperCp1252 test or change only those characters the code page can
 * hold.
 */
#include "platform/qt/QtText.h"

#include "platform/base/Cp1252.h"

namespace talvem {

QString ToQ(std::string_view cp1252) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp1252.size()));
  for (char c : cp1252) out += QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(c))));
  return out;
}

std::string FromQ(const QString& s) {
  std::string out;
  out.reserve(static_cast<std::size_t>(s.size()));
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar ch = s.at(i);
    // A surrogate pair is one character outside the code page, so both of its units are consumed
    // and only a single "?" is written for them.
    if (ch.isHighSurrogate() && i + 1 < s.size()) {  // outside the BMP: never in the code page
      ++i;
      out += '?';
      continue;
    }
    out += UnicodeToCp1252(ch.unicode());
  }
  return out;
}

namespace {

// The code page has the character: it is kept as it is, never made "?".
bool HasCp1252Code(QChar ch) {
  if (ch.isSurrogate()) return false;
  // "?" is also what UnicodeToCp1252 returns for a missing code, so a real question mark has to be
  // told apart by this separate test.
  return ch == QLatin1Char('?') || UnicodeToCp1252(ch.unicode()) != '?';
}

}  // namespace

bool FitsCp1252(const QString& s) {
  for (const QChar ch : s)
    if (!HasCp1252Code(ch)) return false;
  return true;
}

QString UpperCp1252(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (const QChar ch : s) {
    if (!HasCp1252Code(ch)) {
      out += ch;
      continue;
    }
    // The character goes to its byte, is upper-cased there, and comes back through the table, so
    // its capital is always a character the code page holds.
    const char upper = UpperChar(UnicodeToCp1252(ch.unicode()));
    out += QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(upper))));
  }
  return out;
}

}  // namespace talvem
