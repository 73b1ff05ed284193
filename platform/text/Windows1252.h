#pragma once
// Conversion between UTF-8 and the ANSI code page Windows-1252, the form in which identifiers are
// made from model names and in which non-UTF-8 source files are kept.

#include <string>
#include <string_view>

namespace tw::plat {

// The byte for a character of UTF-8 text; a character that Windows-1252 lacks, or a malformed
// sequence, becomes '?'.
std::string Utf8ToWindows1252(std::string_view utf8);

std::string Windows1252ToUtf8(std::string_view ansi);

// Whether every byte sequence of s is well-formed UTF-8.
bool IsValidUtf8(std::string_view s) noexcept;

}  // namespace tw::plat
