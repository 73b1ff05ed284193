#pragma once
// Tests that read Delphi text through the scanner derive from TScannedTextTest: for each test it loads
// the core library, the scanner's table and the source-file stack, and frees them in reverse.

#include "tests/support/CoreLibraryFixture.h"

namespace tw::test {

class TScannedTextTest : public TCoreLibraryTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace tw::test
