/*
 * Runs nm through a pipe and collects the third field of its output lines in a set.
 */
#include "tests/support/LibrarySymbols.h"

#include <cstdio>
#include <sstream>

namespace tw::test {

std::set<std::string> DefinedDynamicSymbols(const std::string& file) {
  std::set<std::string> names;
  FILE* pipe = ::popen(("nm -D --defined-only '" + file + "' 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return names;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::istringstream fields(line);
    std::string address, type, name;
    // A line counts only with all three fields; a shorter one is skipped.
    if (fields >> address >> type >> name) names.insert(name);
  }
  ::pclose(pipe);
  return names;
}

}  // namespace tw::test
