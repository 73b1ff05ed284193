#pragma once
// One item of a model dump with everything below it.

#include <string>

namespace tw::test {

// The lines of the dump from the one that begins with head (after its indent) through the last
// line indented deeper than it; empty when no line begins so.
inline std::string DumpBlock(const std::string& dump, const std::string& head) {
  std::size_t at = dump.find(head);
  if (at == std::string::npos) return "";
  at = dump.rfind('\n', at) + 1;
  const std::size_t indent = dump.find_first_not_of(' ', at) - at;
  std::size_t end = dump.find('\n', at) + 1;
  while (end < dump.size() && dump.find_first_not_of(' ', end) - end > indent) end = dump.find('\n', end) + 1;
  return dump.substr(at, end - at);
}

}  // namespace tw::test
