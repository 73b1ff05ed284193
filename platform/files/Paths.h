#pragma once
// File names as the system's texts write them: "\" and "/" both separate folders, and a name that
// does not exist as written is matched without regard to case, as on the system's home platform.

#include <filesystem>
#include <string>
#include <string_view>

namespace tw::plat {

constexpr bool IsPathSeparator(char c) noexcept { return c == '/' || c == '\\'; }

// The path with every "\" made the native separator "/".
std::string NativePath(std::string_view path);

// The name after the last separator of either kind (the whole path when it has none).
std::string_view FileNamePart(std::string_view path) noexcept;

// The path up to and including its last separator; empty when it has none.
std::string_view FolderPart(std::string_view path) noexcept;

// The native path of an existing file or folder: the path as written when it exists, else the one
// whose every part matches it without regard to case (the first such name in sorted order), else the
// native path unchanged. Symbolic links are not resolved.
std::filesystem::path ResolvePath(std::string_view path);

// The file (or folder) exists, as written or without regard to case.
bool PathExists(std::string_view path);

// The whole contents of a file, as bytes. Raises tw::Exception when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

}  // namespace tw::plat
