#include "tests/support/SourceFileStackFixture.h"

#include "delphi/SourceFile.h"

namespace tw::test {

void TSourceFileStackTest::SetUp() {
  TCoreLibraryTest::SetUp();
  delphi::TDelphiSourceFile::Initialize();
}

void TSourceFileStackTest::TearDown() {
  EXPECT_NO_THROW(delphi::TDelphiSourceFile::Finalize()) << "a source file was left on the stack";
  TCoreLibraryTest::TearDown();
}

}  // namespace tw::test
