#pragma once
// The boundary between the program's Windows-1252 texts and Qt's strings.
#include <QString>
#include <string>
#include <string_view>

namespace talvem {

QString ToQ(std::string_view cp1252);
// A character Windows-1252 lacks becomes "?".
std::string FromQ(const QString& s);
// True when every character has a Windows-1252 code: FromQ keeps the text
// exactly as it stands. A text that must be stored as typed (a password)
// is refused when this is false.
bool FitsCp1252(const QString& s);
// The capitals of the characters Windows-1252 holds (UpperChar); any other
// character is left as it stands, never turned into "?".
QString UpperCp1252(const QString& s);

}  // namespace talvem
