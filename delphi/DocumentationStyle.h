#pragma once
// The comment styles a documentation comment can be written in.

#include <cstdint>

namespace tw::delphi {

enum class TDelphiDocumentationStyle : uint8_t {
  LineComments = 0,  // "// " before every line
  Braces = 1,        // "{" ... "}"
  ParenStar = 2,     // "(* " ... " *)"
  None = 3           // no comment
};

}  // namespace tw::delphi
