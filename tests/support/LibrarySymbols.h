#pragma once
// What a shared library exports: the names `nm -D --defined-only` lists for it.

#include <set>
#include <string>

namespace tw::test {

// Empty when nm cannot be run or the file is not a library.
std::set<std::string> DefinedDynamicSymbols(const std::string& file);

}  // namespace tw::test
