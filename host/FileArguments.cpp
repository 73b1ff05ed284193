/*
 * Turns an unreadable file argument into a message that starts with its name, and shortens paths
 * for reports by comparing them with the current folder.
 */
#include "host/FileArguments.h"

#include <filesystem>
#include <system_error>

#include "platform/files/Paths.h"

namespace tw::host {

std::optional<std::string> FileArgumentProblem(const std::string& file) {
  const std::string reason = plat::NotReadableReason(plat::ResolvePath(file));
  if (reason.empty()) return std::nullopt;
  return file + ": " + reason;
}

std::string ShownPath(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path current = fs::current_path(ec);
  const fs::path given(path);
  if (ec || !given.is_absolute()) return path;
  const fs::path relative = given.lexically_normal().lexically_relative(current.lexically_normal());
  // With /a/b current, /a/b/c.pas gives c.pas, but /a/x.pas gives ../x.pas and so stays as given.
  if (relative.empty() || *relative.begin() == "..") return path;
  return relative.string();
}

}  // namespace tw::host
