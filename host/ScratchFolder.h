#pragma once
// A temporary folder for the copies a job writes, under $TMPDIR (else /tmp), removed with its files
// when the job ends, and also when the program is interrupted (SIGINT, SIGTERM, SIGHUP): the signal's
// handler removes every folder still open, then ends the program with that signal as before.

#include <filesystem>

namespace tw::host {

class TScratchFolder {
 public:
  TScratchFolder();
  ~TScratchFolder();
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  int slot_ = -1;
};

}  // namespace tw::host
