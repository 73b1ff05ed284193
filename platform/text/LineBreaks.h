#pragma once
// The one line-break rule of the system: CR LF, a lone CR and a lone LF each end one line.

#include <string>
#include <string_view>
#include <vector>

namespace tw::plat {

// Length of the line break starting at position i of s (2 for CR LF, 1 for a lone CR or LF), 0 when
// s[i] does not start a line break.
std::size_t LineBreakLengthAt(std::string_view s, std::size_t i) noexcept;

// Every line break becomes one line feed.
std::string NormalizeLineBreaks(std::string_view s);

// The lines of s without their breaks. A break at the very end adds no empty line; an empty text
// gives no line at all.
std::vector<std::string> SplitLines(std::string_view s);

// The kinds of line break a text holds, used to write a file back with the breaks it was read with.
enum class LineBreakStyle { None, Lf, CrLf, Mixed };
LineBreakStyle DetectLineBreakStyle(std::string_view s) noexcept;

// Every line feed of an LF-only text becomes the given break.
std::string ExpandLineFeeds(std::string_view s, std::string_view lineBreak);

}  // namespace tw::plat
