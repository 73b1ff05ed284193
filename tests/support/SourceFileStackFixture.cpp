/*
 * Ties the stack of source files to a test's lifetime; Finish reports a leftover file, while the
 * destructor only cleans up.
 */
#include "tests/support/SourceFileStackFixture.h"

#include "delphi/SourceFile.h"

namespace tw::test {

TSourceFileStack::TSourceFileStack() { delphi::TDelphiSourceFile::Initialize(); }

TSourceFileStack::~TSourceFileStack() {
  if (finished_) return;
  try {
    delphi::TDelphiSourceFile::Finalize();
  } catch (...) {
    // Reported by Finish, when the test got there.
  }
}

void TSourceFileStack::Finish() {
  // Set before Finalize, so that the destructor does not call it again after a throw.
  finished_ = true;
  EXPECT_NO_THROW(delphi::TDelphiSourceFile::Finalize()) << "a source file was left on the stack";
}

std::vector<delphi::TDelphiSourceFile*> TSourceFileStack::Entries() {
  std::vector<delphi::TDelphiSourceFile*> entries;
  if (!delphi::theSourceFileStack) return entries;
  // Items count from 1; the entries are borrowed.
  for (int32_t i = 1; i <= delphi::theSourceFileStack->Count(); ++i) entries.push_back(delphi::theSourceFileStack->GetItem(i));
  return entries;
}

void TSourceFileStackTest::SetUp() {
  TCoreLibraryTest::SetUp();
  stack_ = std::make_unique<TSourceFileStack>();
}

void TSourceFileStackTest::TearDown() {
  // Finish comes before reset, because the destructor would swallow the failure.
  stack_->Finish();
  stack_.reset();
  TCoreLibraryTest::TearDown();
}

}  // namespace tw::test
