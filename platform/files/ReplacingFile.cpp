/*
 * Collects written bytes in a buffer, passes them to a temporary file and renames that file over
 * the target on Commit. The state is held by fd_, which is -1 once the file is closed, temporary_,
 * and committed_, which tells the destructor whether the temporary file still has to be removed.
 */
#include "platform/files/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/sysutils/Exception.h"

namespace tw::plat {

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kFlushSize = 1 << 16;

// The permissions a new file gets: everything the process's umask allows of rw-rw-rw-.
mode_t NewFileMode() {
  // The mask can be read only by setting it, so it is set to 0 and put back at once. A mask of 022
  // gives 0666 & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}
}  // namespace

TReplacingFile::TReplacingFile(const fs::path& file) : target_(file) {
  if (file.empty()) throw tw::Exception("Cannot create file: the file name is empty");
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(file, ec))) {
    const fs::path linked = fs::weakly_canonical(file, ec);
    if (!ec) target_ = linked;
  }
  // The temporary file has to be in the target's folder, since rename cannot cross file systems. A
  // bare file name has no parent and uses ".".
  const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  std::string name(1, '.');
  name.append(target_.filename().string()).append(".tmp-XXXXXX");
  std::string pattern = (folder / name).string();
  // mkstemp writes the chosen name into pattern and creates the file for its owner alone, hence
  // the later fchmod.
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) Fail("Cannot create file", errno);
  temporary_ = pattern;
  struct stat old {};
  const mode_t mode = ::stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
  ::fchmod(fd_, mode);
}

TReplacingFile::~TReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void TReplacingFile::Fail(const std::string& what, int error) {
  const std::string reason = std::strerror(error);
  throw EReplacingFileError(what + " " + target_.string() + ": " + reason, reason);
}

void TReplacingFile::Write(std::string_view bytes) {
  if (fd_ < 0) throw EReplacingFileError("Cannot write file " + target_.string() + ": the file is closed", "the file is closed");
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushSize) Flush();
}

void TReplacingFile::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot write file", errno);
    }
    // write may take fewer bytes than asked, so the loop goes on from the first byte not yet
    // written.
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
}

void TReplacingFile::Commit() {
  if (committed_) return;
  Flush();
  // The data reaches the disk before the rename, so a crash cannot leave the target's name on
  // contents that were never stored.
  if (::fsync(fd_) != 0) Fail("Cannot write file", errno);
  const int fd = fd_;
  // Cleared before close, so that the destructor does not close the descriptor a second time when
  // close reports an error.
  fd_ = -1;
  if (::close(fd) != 0) Fail("Cannot write file", errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail("Cannot replace file", errno);
  committed_ = true;
}

}  // namespace tw::plat
