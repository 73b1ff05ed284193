/*
 * Turns file names written with either separator and in any letter case into native paths, and
 * reads whole regular files into memory. ResolvePath converts the separators first and walks the
 * folders on disk when the name does not exist as written. Reading takes its path as it stands, so
 * a name whose case may differ has to be resolved before. Failures travel as a TReadResult made
 * from errno or the file's status, which ReadFileBytes turns into an exception.
 */
#include "platform/files/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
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
  // i is one past the character tested, so the unsigned index stops at zero. In "a\b/c.txt" the
  // separator at index 3 gives i = 4 and the name "c.txt"; a path that ends in a separator gives
  // an empty name. The view points into the caller's text.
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
  // The order of a directory listing is unspecified, so sorting makes the choice repeatable: of
  // "Readme" and "README" the second wins, as 'E' sorts before 'e'.
  std::sort(matches.begin(), matches.end());
  return folder / matches.front();
}

// A link counts as existing even when its target is gone; a status that cannot be read counts as
// absent.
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
      // One part without a match ends the lookups, and the native path is returned rather than a
      // half-corrected one.
      matching = false;
      resolved /= part;
    }
  }
  return matching ? resolved : native;
}

bool PathExists(std::string_view path) { return !path.empty() && Exists(ResolvePath(path)); }

namespace {

TReadResult Problem(TReadProblem problem, std::string reason) {
  TReadResult result;
  result.Problem = problem;
  result.Reason = std::move(reason);
  return result;
}

TReadResult FromErrno(int error) {
  return Problem(error == ENOENT || error == ENOTDIR ? TReadProblem::Missing : TReadProblem::Unreadable,
                 error == ENOENT || error == ENOTDIR ? "no such file" : std::strerror(error));
}

// The problem of a file whose status is known.
TReadResult Kind(const struct stat& status) {
  if (S_ISDIR(status.st_mode)) return Problem(TReadProblem::Directory, "it is a directory");
  if (!S_ISREG(status.st_mode)) return Problem(TReadProblem::NotRegular, "it is not a regular file");
  return {};
}

}  // namespace

TReadResult TryReadFileBytes(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return FromErrno(errno);
  if (TReadResult kind = Kind(status); !kind) return kind;
  // O_NONBLOCK: a file swapped for a pipe after the check above still never blocks the open.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FromErrno(errno);
  TReadResult result;
  // The status is taken again from the descriptor, because the name may have come to mean another
  // file since the first check.
  if (::fstat(fd, &status) != 0) {
    result = FromErrno(errno);
  } else if (TReadResult kind = Kind(status); !kind) {
    result = std::move(kind);
  } else {
    // The size only sets the first allocation. The loop reads up to the end of the file, so one
    // that has grown meanwhile is still read whole.
    result.Bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        result = FromErrno(errno);
        break;
      }
      result.Bytes.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return result;
}

std::string NotReadableReason(const fs::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return FromErrno(errno).Reason;
  if (TReadResult kind = Kind(status); !kind) return kind.Reason;
  if (::access(file.c_str(), R_OK) != 0) return std::strerror(errno);
  return {};
}

std::string ReadFileBytes(const fs::path& file) {
  TReadResult read = TryReadFileBytes(file);
  if (!read) throw tw::Exception("Cannot read file " + file.string() + ": " + read.Reason);
  return std::move(read.Bytes);
}

}  // namespace tw::plat
