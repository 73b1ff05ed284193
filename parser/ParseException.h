#pragma once
// The parser's own failure: a text that cannot be scanned or parsed. Its code tells the kind, as the
// parse operations report it; every other exception during a parse is a fault of the program.

#include <string>

#include "platform/sysutils/Exception.h"

namespace tw::parser {

class EDelphiParseError : public tw::Exception {
 public:
  static constexpr int InvalidTokenCode = 9;
  static constexpr int ParseErrorCode = 15;

  EDelphiParseError(int code, const std::string& message) : tw::Exception(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

}  // namespace tw::parser
