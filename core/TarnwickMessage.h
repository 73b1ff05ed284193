#pragma once
// The modal warning box shown when the symbol tree no longer matches the model or the source files.

#include <string>

namespace tw::core {

inline constexpr const char* kWarningBoxCaption = "Tarnwick: Warning";

// A warning box with the text, the caption "Tarnwick: Warning" and a single OK button, shown modally.
void ShowWarningBox(const std::string& text);

}  // namespace tw::core
