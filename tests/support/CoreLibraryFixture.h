#pragma once
// Tests that need the objects living from library load to unload derive from TCoreLibraryTest: it
// loads the core library (event log, language tables) for each test, with a recording display
// installed and the log's clock fixed at 09:05:07.

#include <gtest/gtest.h>

#include <memory>

#include "core/CoreLibrary.h"
#include "tests/support/RecordingDisplay.h"

namespace tw::test {

class TCoreLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<core::TCoreLibrary> library;
  RecordingDisplay display;
};

}  // namespace tw::test
