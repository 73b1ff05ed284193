#pragma once
// Tests of the parser driver: the core library is loaded, both parser tables are loaded from the
// parser-tables folder of the build, and the source-file stack exists, for each test.

#include <string>
#include <vector>

#include "tests/support/CoreLibraryFixture.h"

namespace tw::test {

class TParserDriverTest : public TCoreLibraryTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The lines logged at a level ("error", "warning", "inform"), each with its continuation lines
  // joined by "|".
  std::vector<std::string> Logged(const std::string& level) const;
  std::vector<std::string> Errors() const { return Logged("error"); }
};

}  // namespace tw::test
