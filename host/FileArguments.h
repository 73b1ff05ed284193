#pragma once
// File names given on the command line: only a regular file is read. A folder, a device, a pipe or
// a missing file is an error that says which, before any job reads from it (a device such as
// /dev/zero would otherwise be read for ever).

#include <optional>
#include <string>

namespace tw::host {

// The file is matched without regard to case where the exact name does not exist.
// "<file>: no such file", "<file>: it is a directory", "<file>: it is not a regular file" or
// "<file>: <the system's reason>"; none when the file is a regular file that can be opened.
std::optional<std::string> FileArgumentProblem(const std::string& file);

// The path as the report shows it: relative to the current folder when it lies below it, as given
// otherwise. Pure path arithmetic: symbolic links are shown as the user named them, never resolved.
std::string ShownPath(const std::string& path);

}  // namespace tw::host
