#include "host/ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/sysutils/Exception.h"

namespace tw::host {
namespace {

// The folders the handler removes: fixed slots, so the handler reads them without allocating.
constexpr int kSlots = 8;
constexpr std::size_t kPathSize = 4096;
char theFolders[kSlots][kPathSize];
std::atomic<bool> theUsed[kSlots];

// Removes the files of a folder (the copies: the folder holds no folders) and the folder, with
// async-signal-safe calls only.
void RemoveFlatFolder(const char* folder) {
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) {
    alignas(8) char buffer[4096];
    for (;;) {
      const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) ::unlinkat(fd, name, 0);
        at += entry->d_reclen;
      }
    }
    ::close(fd);
  }
  ::rmdir(folder);
}

extern "C" void RemoveScratchFoldersAndStop(int signal) {
  for (int i = 0; i < kSlots; ++i) {
    if (theUsed[i].load()) RemoveFlatFolder(theFolders[i]);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void InstallHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = &RemoveScratchFoldersAndStop;
  // One handler at a time: the others wait until it has removed the folders.
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction previous {};
    // A signal the caller ignores (nohup, a background job) stays ignored.
    if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

std::string TemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

}  // namespace

TScratchFolder::TScratchFolder() {
  InstallHandlers();
  std::string pattern = TemporaryFolder() + "/tarnwick-XXXXXX";
  if (pattern.size() >= kPathSize) throw tw::Exception("cannot create a temporary folder: the name is too long");
  for (int i = 0; i < kSlots; ++i) {
    if (!theUsed[i].load()) {
      slot_ = i;
      break;
    }
  }
  if (slot_ < 0) throw tw::Exception("cannot create a temporary folder: too many at once");
  // The slot is claimed before the folder exists, so a signal never leaves a folder unknown to it.
  std::memcpy(theFolders[slot_], pattern.c_str(), pattern.size() + 1);
  theUsed[slot_].store(true);
  if (::mkdtemp(theFolders[slot_]) == nullptr) {
    const int error = errno;
    theUsed[slot_].store(false);
    throw tw::Exception("cannot create a temporary folder in " + TemporaryFolder() + ": " + std::strerror(error));
  }
  path_ = theFolders[slot_];
}

TScratchFolder::~TScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  theUsed[slot_].store(false);
}

}  // namespace tw::host
