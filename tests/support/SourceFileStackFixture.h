#pragma once
// The stack of current source files for a test, as it exists while the add-in is started.
// TSourceFileStack makes it and frees it; fixtures whose base is another fixture hold one.
// Tests of code that reads or writes source files derive from TSourceFileStackTest: besides the
// core library of TCoreLibraryTest, the stack exists for each test. A test that leaves a file on the
// stack fails in TearDown.

#include <vector>

#include "tests/support/CoreLibraryFixture.h"

namespace tw::delphi {
class TDelphiSourceFile;
}

namespace tw::test {

class TSourceFileStack {
 public:
  TSourceFileStack();
  // Frees the stack when Finish did not.
  ~TSourceFileStack();
  TSourceFileStack(const TSourceFileStack&) = delete;
  TSourceFileStack& operator=(const TSourceFileStack&) = delete;

  // Frees the stack; a test failure when a file was left on it.
  void Finish();
  // The files on the stack, bottom first: compare before and after to see it left as it was found.
  static std::vector<delphi::TDelphiSourceFile*> Entries();

 private:
  bool finished_ = false;
};

class TSourceFileStackTest : public TCoreLibraryTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::unique_ptr<TSourceFileStack> stack_;
};

}  // namespace tw::test
