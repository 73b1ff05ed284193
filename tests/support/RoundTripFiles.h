#pragma once
// The Delphi source files (.pas, .pp, .dpr) below the folder TW_ROUNDTRIP_DIR names, for the tests
// that read real code when one is given; none when the variable is not set.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tw::test {

inline std::vector<std::filesystem::path> RoundTripSourceFiles() {
  std::vector<std::filesystem::path> files;
  const char* folder = std::getenv("TW_ROUNDTRIP_DIR");
  if (folder == nullptr) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".pas" || extension == ".pp" || extension == ".dpr")) {
      files.push_back(entry.path());
    }
  }
  return files;
}

}  // namespace tw::test
