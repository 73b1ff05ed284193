#pragma once
// Case folding of identifiers and names: ASCII letters only, safe for every byte value.

#include <string>
#include <string_view>

namespace tw::plat {

// The lower-case form of an ASCII letter; every other byte (including bytes above 127) unchanged.
constexpr char AsciiLower(char c) noexcept {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char AsciiUpper(char c) noexcept {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// a and b are equal when A-Z and a-z are compared without regard to case; all other bytes must match.
bool AsciiSameText(std::string_view a, std::string_view b) noexcept;

// Three-way comparison under the same folding (negative, zero, positive), for ordered lookups.
int AsciiCompareText(std::string_view a, std::string_view b) noexcept;

std::string AsciiLowerCase(std::string_view s);
std::string AsciiUpperCase(std::string_view s);

}  // namespace tw::plat
