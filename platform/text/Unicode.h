#pragma once
// Code points: UTF-8 sequences and the characters of the code page Windows-1252. The converters of
// the text layer and of the automation boundary are built on these.

#include <string>
#include <string_view>

namespace tw::plat {

// Decodes the UTF-8 sequence at position i of s into cp; answers its length, 0 when it is malformed
// (a bad lead or continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut off).
std::size_t DecodeUtf8At(std::string_view s, std::size_t i, char32_t& cp) noexcept;

void AppendUtf8(std::string& out, char32_t cp);

// Text from outside (a file's names, a parser's message) made safe to show: valid UTF-8 stays, every
// byte of a malformed sequence and every control character becomes "\xNN".
std::string EscapedForDisplay(std::string_view s);

// The character of a Windows-1252 byte; the five bytes the code page leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) keep their C1 control code point.
char32_t Windows1252CodePoint(unsigned char byte) noexcept;

// The Windows-1252 byte of a character, or -1 when the code page lacks it.
int Windows1252ByteOf(char32_t cp) noexcept;

}  // namespace tw::plat
