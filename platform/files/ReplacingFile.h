#pragma once
// Writes a file so that a failure never leaves it truncated: the bytes go to a temporary file in the
// same folder, which replaces the file only on Commit (keeping the file's permissions). A symbolic
// link is written through: the file it names is replaced, the link stays. Without Commit the
// temporary file is removed and the file stays as it was.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sysutils/Exception.h"

namespace tw::plat {

// A failed create, write or replace: the message names what failed and the file; Reason() is the
// system's reason alone ("No space left on device", "Permission denied", ...).
class EReplacingFileError : public tw::Exception {
 public:
  EReplacingFileError(const std::string& message, std::string reason)
      : tw::Exception(message), reason_(std::move(reason)) {}
  const std::string& Reason() const noexcept { return reason_; }

 private:
  std::string reason_;
};

class TReplacingFile {
 public:
  // Creates the temporary file; raises EReplacingFileError when it cannot be created.
  explicit TReplacingFile(const std::filesystem::path& file);
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  void Write(std::string_view bytes);
  // Flushes and puts the new contents in the file's place; raises EReplacingFileError on failure.
  void Commit();

  // The file that Commit replaces (the target of a symbolic link).
  const std::filesystem::path& Target() const { return target_; }

 private:
  void Flush();
  [[noreturn]] void Fail(const std::string& what, int error);

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::string buffer_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace tw::plat
