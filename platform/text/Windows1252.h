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

// The encoding of a source file's bytes.
enum class TextEncoding { Utf8, Windows1252 };

// UTF-8 when the bytes begin with the UTF-8 byte-order mark or are all well-formed UTF-8; else the
// ANSI code page Windows-1252.
TextEncoding DetectEncoding(std::string_view bytes) noexcept;

// Text in the encoding made UTF-8, as the modelling host keeps it. A malformed sequence in text
// taken as UTF-8 becomes U+FFFD, so broken bytes never reach the model.
std::string EncodedToUtf8(std::string_view text, TextEncoding encoding);

// UTF-8 text made the encoding: for Windows-1252 one byte a character, '?' for a character the code
// page lacks; UTF-8 stays as it is.
std::string Utf8ToEncoded(std::string_view utf8, TextEncoding encoding);

}  // namespace tw::plat
