/*
 * Converts single characters between UTF-8 bytes, code points and Windows-1252 bytes. DecodeUtf8At
 * reports failure by a length of 0, so a loop over text must itself choose how far to step on;
 * EscapedForDisplay steps one byte.
 */
#include "platform/text/Unicode.h"

#include <array>

namespace tw::plat {
namespace {

// Indexed by byte minus 0x80 and read in both directions: Windows1252CodePoint indexes it,
// Windows1252ByteOf searches it.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

// The index i must be below s.size(), since the first byte is read unchecked. After an answer of
// 0, cp may hold a partial value and must not be used.
std::size_t DecodeUtf8At(std::string_view s, std::size_t i, char32_t& cp) noexcept {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t n = 0;
  // The smallest code point that needs this length; a lower result is an overlong form. The bytes
  // C0 80 decode to 0, below 0x80, and are rejected.
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    n = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Expects a valid code point and does not check for surrogates or values beyond U+10FFFF. For
// example, 0xE9 takes two bytes: 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

char32_t Windows1252CodePoint(unsigned char byte) noexcept {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : static_cast<char32_t>(byte);
}

int Windows1252ByteOf(char32_t cp) noexcept {
  // Code points 0x80 to 0x9F are left to the table search, because only those the table contains
  // have a byte: 0x81 is found at index 1, while 0x80 is not found and gives -1.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t k = 0; k < kHighControls.size(); ++k) {
    if (kHighControls[k] == cp) return static_cast<int>(0x80 + k);
  }
  return -1;
}

std::string EscapedForDisplay(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8At(s, i, cp);
    if (n > 0 && cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) {
      out.append(s.substr(i, n));
      i += n;
      continue;
    }
    // A valid control character is escaped whole, so U+0085 becomes "\xC2\x85". After a malformed
    // lead only one byte is taken, so decoding can resume at the very next byte.
    const std::size_t bytes = n > 0 ? n : 1;
    for (std::size_t k = 0; k < bytes; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      out.append("\\x").append(1, kHex[b >> 4]).append(1, kHex[b & 15]);
    }
    i += bytes;
  }
  return out;
}

}  // namespace tw::plat
