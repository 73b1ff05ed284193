#pragma once
// Texts at the automation boundary are wide strings (UTF-16). The system's own texts are byte
// strings, UTF-8 or Windows-1252; these functions convert between the forms.

#include <string>
#include <string_view>

namespace tw::plat {

using WideString = std::u16string;

// Ill-formed UTF-8 sequences become U+FFFD, one per offending byte.
WideString Utf8ToWide(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string WideToUtf8(std::u16string_view wide);

// Windows-1252: every byte maps to one character (the five unassigned bytes map to the control
// characters of the same value).
WideString AnsiToWide(std::string_view ansi);
// Characters outside Windows-1252 become '?'; lossless (when given) tells whether none did.
std::string WideToAnsi(std::u16string_view wide, bool* lossless = nullptr);

// Wide form of an ASCII literal, for member names: Wide("Name").
WideString Wide(std::string_view ascii);

// Compares ASCII letters without case, every other unit exactly.
bool WideSameText(std::u16string_view a, std::u16string_view b);

}  // namespace tw::plat
