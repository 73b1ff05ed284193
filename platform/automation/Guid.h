/*
 * Converts identifiers between text and a comparable struct, with parsing usable at compile time.
 * StringToGuid reduces both accepted forms to 36 characters and reads each group at a fixed
 * position; MakeGuid runs the same parser for constants. GuidToString writes a form that
 * StringToGuid reads back to an equal value.
 */
#pragma once
// Globally unique identifiers of interfaces, classes and type libraries, written as
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hexadecimal digits, either case on input).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw::plat {

// The first three groups are held as numbers, the last two as bytes in text order: two, then six.
struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::array<std::uint8_t, 8> Data4{};

  friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;

inline constexpr GUID GUID_NULL{};

namespace guid_detail {
constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// The caller must keep pos + count within s, as no bound is checked here, and count at most 8, the
// digits that fit 32 bits. For example, "1F" gives 1, then 1 * 16 + 15 = 31.
constexpr bool Hex(std::string_view s, std::size_t pos, std::size_t count, std::uint32_t& out) {
  out = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int d = HexDigit(s[pos + i]);
    if (d < 0) return false;
    out = out * 16 + static_cast<std::uint32_t>(d);
  }
  return true;
}
}  // namespace guid_detail

// Parses "{...}" (the braces are optional); none when the text is not a well-formed identifier.
constexpr std::optional<GUID> StringToGuid(std::string_view text) {
  if (text.size() == 38) {
    if (text.front() != '{' || text.back() != '}') return std::nullopt;
    text = text.substr(1, 36);
  }
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
    return std::nullopt;
  }
  GUID g;
  std::uint32_t v = 0;
  if (!guid_detail::Hex(text, 0, 8, v)) return std::nullopt;
  g.Data1 = v;
  if (!guid_detail::Hex(text, 9, 4, v)) return std::nullopt;
  g.Data2 = static_cast<std::uint16_t>(v);
  if (!guid_detail::Hex(text, 14, 4, v)) return std::nullopt;
  g.Data3 = static_cast<std::uint16_t>(v);
  // Where each byte's two digits start; the step from 21 to 24 passes the dash at 23.
  constexpr std::size_t kBytePos[8] = {19, 21, 24, 26, 28, 30, 32, 34};
  for (std::size_t i = 0; i < 8; ++i) {
    if (!guid_detail::Hex(text, kBytePos[i], 2, v)) return std::nullopt;
    g.Data4[i] = static_cast<std::uint8_t>(v);
  }
  return g;
}

// For constants: MakeGuid("{...}") refuses to compile when the text is malformed.
consteval GUID MakeGuid(std::string_view text) {
  const std::optional<GUID> g = StringToGuid(text);
  // A throw cannot be part of a constant expression, so reaching it stops the compilation.
  if (!g) throw "malformed GUID text";
  return *g;
}

// Upper-case digits with braces.
inline std::string GuidToString(const GUID& g) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string s = "{";
  auto put = [&](std::uint32_t value, int digits) {
    // Highest digit first, keeping leading zeros: put(0x2A, 4) shifts by 12, 8, 4 and 0 and
    // appends "002A".
    for (int i = digits - 1; i >= 0; --i) s.push_back(kDigits[(value >> (4 * i)) & 0xF]);
  };
  put(g.Data1, 8);
  s.push_back('-');
  put(g.Data2, 4);
  s.push_back('-');
  put(g.Data3, 4);
  s.push_back('-');
  put(g.Data4[0], 2);
  put(g.Data4[1], 2);
  s.push_back('-');
  for (int i = 2; i < 8; ++i) put(g.Data4[i], 2);
  s.push_back('}');
  return s;
}

}  // namespace tw::plat
