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

// Why a file cannot be read as a regular file.
enum class TReadProblem { None, Missing, Directory, NotRegular, Unreadable };

struct TReadResult {
  TReadProblem Problem = TReadProblem::None;
  // What the user reads: "no such file", "it is a directory", "it is not a regular file", or the
  // system's reason ("Permission denied", ...); empty when the file was read.
  std::string Reason;
  std::string Bytes;
  explicit operator bool() const { return Problem == TReadProblem::None; }
};

// Reads the whole file, never blocking on a device or a pipe: only a regular file is read (symbolic
// links followed).
TReadResult TryReadFileBytes(const std::filesystem::path& file);

// The reason the path is no regular file that can be opened for reading; empty when it is one.
std::string NotReadableReason(const std::filesystem::path& file);

// The whole contents of a file, as bytes. Raises tw::Exception "Cannot read file <file>: <reason>"
// when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

}  // namespace tw::plat
