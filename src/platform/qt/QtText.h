#pragma once
// The boundary between the program's Windows-1252 texts and Qt's strings.
#include <QString>
#include <string>
#include <string_view>

namespace talvem {

QString ToQ(std::string_view cp1252);
// A character Windows-1252 lacks becomes "?".
std::string FromQ(const QString& s);

}  // namespace talvem
