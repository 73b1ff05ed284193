/*
 * Serves the fuzz targets with objects made on first use and kept for the whole process, so
 * repeated inputs share one core and one scratch path. Differs ends the process through abort,
 * which skips the folder's removal.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "core/CoreLibrary.h"

namespace tw::fuzz {
namespace {

std::string MakeScratchFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp writes the folder's real name over the X characters,
  // so it needs this writable string.
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tarnwick-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  return pattern;
}

struct TScratch {
  std::string folder = MakeScratchFolder();
  // Members are initialised in the order they are declared, so folder must stay above file.
  std::string file = folder + "/copy.pas";
  ~TScratch() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

}  // namespace

void StartCore() {
  static const std::unique_ptr<core::TCoreLibrary> library = std::make_unique<core::TCoreLibrary>();
  static_cast<void>(library);
}

const std::string& ScratchFile() {
  static const TScratch scratch;
  return scratch.file;
}

std::string ReadBack(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Differs(std::string_view what, std::string_view input, std::string_view copy) {
  // Counts the equal leading bytes: "abc" against "abcd" gives 3, the shorter length.
  std::size_t at = 0;
  while (at < input.size() && at < copy.size() && input[at] == copy[at]) ++at;
  std::fprintf(stderr, "%.*s: the copy differs from the input at byte %zu (input %zu bytes, copy %zu bytes)\n",
               static_cast<int>(what.size()), what.data(), at, input.size(), copy.size());
  std::abort();
}

}  // namespace tw::fuzz
