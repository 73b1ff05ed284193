#include "platform/files/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/sysutils/Exception.h"
#include "platform/text/AsciiText.h"

namespace tw::plat {

namespace fs = std::filesystem;

std::string NativePath(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

std::string_view FileNamePart(std::string_view path) noexcept {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1])) return path.substr(i);
  }
  return path;
}

std::string_view FolderPart(std::string_view path) noexcept {
  return path.substr(0, path.size() - FileNamePart(path).size());
}

namespace {

// The entry of folder whose name equals name without regard to case; the first in sorted order.
std::optional<fs::path> FindWithoutCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> matches;
  for (const fs::directory_entry& entry : it) {
    const std::string candidate = entry.path().filename().string();
    if (AsciiSameText(candidate, name)) matches.push_back(candidate);
  }
  if (matches.empty()) return std::nullopt;
  std::sort(matches.begin(), matches.end());
  return folder / matches.front();
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

fs::path ResolvePath(std::string_view path) {
  const fs::path native(NativePath(path));
  if (native.empty() || Exists(native)) return native;
  fs::path resolved = native.root_path();
  bool matching = true;
  for (const fs::path& part : native.relative_path()) {
    const std::string name = part.string();
    if (!matching || name.empty() || name == "." || name == "..") {
      resolved /= part;
      continue;
    }
    if (Exists(resolved / part)) {
      resolved /= part;
    } else if (std::optional<fs::path> found = FindWithoutCase(resolved, name)) {
      resolved = *found;
    } else {
      matching = false;
      resolved /= part;
    }
  }
  return matching ? resolved : native;
}

bool PathExists(std::string_view path) { return !path.empty() && Exists(ResolvePath(path)); }

std::string ReadFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw tw::Exception("Cannot open file " + file.string() + ": " + std::strerror(errno));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw tw::Exception("Cannot read file " + file.string());
  return bytes.str();
}

}  // namespace tw::plat
