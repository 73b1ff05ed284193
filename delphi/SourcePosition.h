#pragma once
// A span of a source file's text: Length characters from Line:Column (both 1-based). A span that runs
// past the end of its line goes on at column 1 of the next line, each line break counting as one
// character. Column 0 names the (empty) place before a line's first character.

#include <cstdint>
#include <string>

namespace tw::delphi {

struct TDelphiSourcePosition {
  int32_t Line = 1;
  int32_t Column = 1;
  int32_t Length = 0;

  friend bool operator==(const TDelphiSourcePosition&, const TDelphiSourcePosition&) = default;
};

}  // namespace tw::delphi
