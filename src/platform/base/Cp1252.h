#pragma once
// Texts of the program are Windows-1252 bytes in std::string, exactly as its
// files hold them, so that every length, position and padding counts characters.
// These routines convert at the edges: UTF-8 files and literals, Qt strings.
#include <cstdint>
#include <string>
#include <string_view>

namespace talvem {

// Unicode code point of a Windows-1252 byte. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value.
char32_t Cp1252ToUnicode(unsigned char c);

// Windows-1252 byte of a code point, or '?' when the code page lacks it.
char UnicodeToCp1252(char32_t u);

// True when the bytes are well-formed UTF-8 (overlongs, surrogates and values
// above U+10FFFF rejected).
bool IsValidUtf8(std::string_view s);

// True when some byte is 0x80 or above.
bool HasHighBytes(std::string_view s);

std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view cp1252);

// A text read from outside: valid UTF-8 holding a non-ASCII byte is converted,
// anything else is taken as Windows-1252 already.
std::string DecodeExternalText(std::string_view bytes);

// Upper and lower case of one Windows-1252 character (accented letters included,
// never changing the length of a text).
char UpperChar(char c);
char LowerChar(char c);
std::string UpperText(std::string_view s);
std::string LowerText(std::string_view s);

// Case-insensitive equality under UpperChar.
bool SameTextCI(std::string_view a, std::string_view b);

inline namespace literals {
// "Città"_cp: a UTF-8 source literal as the program's Windows-1252 text.
inline std::string operator""_cp(const char* s, std::size_t n) { return Utf8ToCp1252(std::string_view(s, n)); }
}  // namespace literals

}  // namespace talvem
