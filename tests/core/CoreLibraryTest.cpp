/*
 * Checks that the two global objects live exactly as long as one TCoreLibrary: null before the
 * scope, set by its constructor, left in place when a second construction throws, and null again
 * after the scope ends.
 */
#include <gtest/gtest.h>

#include "core/CoreLibrary.h"
#include "core/DelphiUtilities.h"
#include "core/EventLogger.h"

namespace tw::test {
namespace {

TEST(CoreLibraryTest, MakesAndFreesTheLoadToUnloadObjects) {
  ASSERT_EQ(core::theEventLog, nullptr);
  ASSERT_EQ(core::theDelphiUtilities, nullptr);
  {
    core::TCoreLibrary library;
    ASSERT_NE(core::theEventLog, nullptr);
    ASSERT_NE(core::theDelphiUtilities, nullptr);
    EXPECT_TRUE(core::theEventLog->LogErrors);
    EXPECT_THROW(core::TCoreLibrary second, tw::Exception);
    EXPECT_NE(core::theEventLog, nullptr) << "a refused second load leaves the first intact";
  }
  EXPECT_EQ(core::theEventLog, nullptr);
  EXPECT_EQ(core::theDelphiUtilities, nullptr);
}

}  // namespace
}  // namespace tw::test
