/*
 * Turns file names into full or folder-relative ones by working on the path text. "." and ".." are
 * folded lexically, so the named files need not exist and symbolic links are not followed.
 */
#include "delphi/ProjectPaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/files/Paths.h"

namespace tw::delphi {

namespace fs = std::filesystem;

namespace {

fs::path CurrentFolder() {
  std::error_code ec;
  fs::path current = fs::current_path(ec);
  // When the current directory cannot be read, the root takes its place and the expansion goes on
  // without an exception.
  return ec ? fs::path("/") : current;
}

fs::path AbsoluteFolder(std::string_view folder) {
  const fs::path path(plat::NativePath(folder));
  if (path.is_absolute()) return path;
  return CurrentFolder() / path;
}

}  // namespace

std::string ExpandFileNameIn(std::string_view name, std::string_view folder) {
  const fs::path path(plat::NativePath(name));
  if (path.is_absolute()) return path.lexically_normal().string();
  return (AbsoluteFolder(folder) / path).lexically_normal().string();
}

std::string RelativeFileName(std::string_view fileName, std::string_view folder) {
  if (folder.empty()) return std::string(fileName);
  const fs::path file = fs::path(plat::NativePath(fileName)).lexically_normal();
  const fs::path base = fs::path(plat::NativePath(folder)).lexically_normal();
  const fs::path relative = file.lexically_relative(base);
  // The result is empty when, for example, one path is absolute and the other relative; equal
  // paths give "." instead.
  if (relative.empty()) return std::string(fileName);
  return BackslashPath(relative.string());
}

std::string BackslashPath(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

}  // namespace tw::delphi
