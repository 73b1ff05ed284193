#pragma once
// Tests of code that reads or writes source files derive from TSourceFileStackTest: besides the
// core library of TCoreLibraryTest, the stack of current source files exists for each test, as it
// does while the add-in is started. A test that leaves a file on the stack fails in TearDown.

#include "tests/support/CoreLibraryFixture.h"

namespace tw::test {

class TSourceFileStackTest : public TCoreLibraryTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace tw::test
