#pragma once
// Reading the registered classes (inside the shared library; the writing side is
// RegisterClassEntry/UnregisterClassEntry of AutomationShared.h).

#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/AutomationShared.h"

namespace tw::plat {

// A programmatic identifier names one registry key: not empty, at most 255 bytes, no key
// separator ("\") and no control characters.
bool IsWellFormedProgId(std::string_view progId);

// The library registered for the class; none when the class is not registered. May throw
// tw::Exception for a malformed hive.
std::optional<std::string> RegisteredLibraryOf(const CLSID& clsid);
// The class of a programmatic identifier; none when not registered.
std::optional<CLSID> RegisteredClassOf(std::string_view progId);

}  // namespace tw::plat
