/*
 * Converts text between Windows-1252 bytes and UTF-8, and maps letter case within Windows-1252.
 * Only bytes 0x80..0x9F need the kHigh table; every other byte is its own code point. Incoming
 * text becomes Windows-1252 only when it has high bytes and decodes as UTF-8 throughout. Bytes
 * that do not decode are kept as they stand, so text in either encoding can be read.
 */
#include "platform/base/Cp1252.h"

#include <array>

namespace talvem {
namespace {

// 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes one code point as 1 to 4 bytes, chosen by its size; 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when malformed.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& u) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    u = b0;
    return 1;
  }
  std::size_t len;
  char32_t min;
  // The lead byte fixes the length and the smallest code point that length may carry, so an
  // overlong form such as 0xC0 0x80 decodes to 0, below 0x80, and is rejected below.
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, u = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, u = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, u = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text counts as malformed.
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    u = (u << 6) | (b & 0x3F);
  }
  if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char c) {
  if (c >= 0x80 && c <= 0x9F) return kHigh[c - 0x80];
  return c;
}

char UnicodeToCp1252(char32_t u) {
  // Code points below 0x80 and from 0xA0 to 0xFF keep their value. Others are looked up in kHigh
  // and become 0x80 plus their index, and anything not found becomes '?'.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
  for (std::size_t k = 0; k < kHigh.size(); ++k)
    if (kHigh[k] == u) return static_cast<char>(0x80 + k);
  return '?';
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    char32_t u;
    const std::size_t n = DecodeUtf8(s, i, u);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool HasHighBytes(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t u;
    std::size_t n = DecodeUtf8(utf8, i, u);
    if (n == 0) {  // a stray byte is kept as it stands
      out += utf8[i];
      ++i;
      continue;
    }
    out += UnicodeToCp1252(u);
    i += n;
  }
  return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  // This leaves room for a quarter more. Each high byte grows to two or three bytes, so the size
  // is only a first guess.
  out.reserve(cp1252.size() + cp1252.size() / 4);
  for (char c : cp1252) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string DecodeExternalText(std::string_view bytes) {
  // Text of ASCII bytes alone is the same in both encodings and comes back untouched.
  if (HasHighBytes(bytes) && IsValidUtf8(bytes)) return Utf8ToCp1252(bytes);
  return std::string(bytes);
}

char UpperChar(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  switch (b) {
    case 0x9A: return static_cast<char>(0x8A);  // š
    case 0x9C: return static_cast<char>(0x8C);  // œ
    case 0x9E: return static_cast<char>(0x8E);  // ž
    case 0xFF: return static_cast<char>(0x9F);  // ÿ
    default: break;
  }
  // Bytes 0xE0 to 0xFE, except 0xF7, move down by 32; 0xDF lies below the range and is left as it
  // is.
  if (b >= 0xE0 && b != 0xF7) return static_cast<char>(b - 32);
  return c;
}

char LowerChar(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  switch (b) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: break;
  }
  // The reverse of UpperChar: 0xC0 to 0xDE, except 0xD7, move up by 32.
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
  return c;
}

std::string UpperText(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = UpperChar(c);
  return r;
}

std::string LowerText(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = LowerChar(c);
  return r;
}

bool SameTextCI(std::string_view a, std::string_view b) {
  // Case mapping keeps one byte for each byte, so texts of different length never match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  return true;
}

}  // namespace talvem
