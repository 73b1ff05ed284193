#pragma once
// Tests of the parser layer: the core library is loaded (event log with a recording display) and the
// scanner's table is loaded from the parser-tables folder of the build for each test.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/CoreLibraryFixture.h"

namespace tw::test {

// One scanned token, copied out of the scanner's text.
struct TScanned {
  int32_t Token;
  std::string Text;
  int32_t Line;
  int32_t Column;
};

class TParserTest : public TCoreLibraryTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Every token of a text up to the end, dropped directives left out.
  static std::vector<TScanned> Scan(std::string_view text);
  // The warning lines logged so far, each with its continuation lines joined by "|".
  std::vector<std::string> Warnings() const;
};

}  // namespace tw::test
