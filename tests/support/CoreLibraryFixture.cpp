/*
 * Creates the core library before each test and destroys it afterwards, with the log using the
 * fixture's display in between.
 */
#include "tests/support/CoreLibraryFixture.h"

#include "core/EventLogger.h"

namespace tw::test {

void TCoreLibraryTest::SetUp() {
  library = std::make_unique<core::TCoreLibrary>();
  core::theEventLog->SetDisplay(&display);
  core::theEventLog->SetClock([] { return core::TTimeOfDay{9, 5, 7}; });
}

void TCoreLibraryTest::TearDown() {
  // The log must let go of display, which is a member of this fixture.
  if (core::theEventLog != nullptr) core::theEventLog->SetDisplay(nullptr);
  library.reset();
}

}  // namespace tw::test
