/*
 * Gives tests scratch files in a folder of their own, and for a while points the registry variable
 * at such a folder.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tw::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so the buffer must be writable and holds the real
  // path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal does not throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::Write(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  return file;
}

std::string TempFolder::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

RegistrySandbox::RegistrySandbox() {
  // Copied before setenv can invalidate the pointer; an empty optional means the variable was
  // unset.
  if (const char* old = std::getenv("TARNWICK_REGISTRY_DIR")) previous_ = old;
  ::setenv("TARNWICK_REGISTRY_DIR", folder_.Path().c_str(), 1);
}

RegistrySandbox::~RegistrySandbox() {
  if (previous_) {
    ::setenv("TARNWICK_REGISTRY_DIR", previous_->c_str(), 1);
  } else {
    ::unsetenv("TARNWICK_REGISTRY_DIR");
  }
}

}  // namespace tw::test
