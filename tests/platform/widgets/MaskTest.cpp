/*
 * Checks file-name masks from two sides: what a valid mask matches, and how an invalid one is
 * reported. The valid ones are rows of a table, and each row runs as a test of its own that builds
 * a mask and compares its answer with the expected one. The invalid ones are tried in a loop,
 * where the constructor itself must throw. No state is shared, so rows can be added at will.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/sysutils/Exception.h"
#include "platform/widgets/Mask.h"

namespace tw::test {
namespace {

using plat::TMask;

struct MaskCase {
  const char* mask;
  const char* text;
  bool matches;
};

// The test framework finds this function by the argument's type, so it must stay in the same
// namespace as MaskCase. Failures then show the mask and text instead of raw bytes.
void PrintTo(const MaskCase& c, std::ostream* out) {
  *out << "mask \"" << c.mask << "\" on \"" << c.text << "\"";
}

class MaskMatchTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskMatchTest, MatchesAsAFileNameMaskWithoutCase) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(TMask(c.mask).Matches(c.text), c.matches) << "mask " << c.mask << " on " << c.text;
}

// A star may match nothing, so "**r" fits "r". A question mark needs exactly one character, so
// "T[a-z]?*" needs at least three: "Tx" fails and "Txy" passes. Inside brackets a star stands for
// itself.
INSTANTIATE_TEST_SUITE_P(Table, MaskMatchTest, ::testing::Values(
    MaskCase{"*", "", true},
    MaskCase{"*", "TCustomer", true},
    MaskCase{"", "", true},
    MaskCase{"", "A", false},
    MaskCase{"TCust*", "tcustomer", true},
    MaskCase{"*er", "TCustomER", true},
    MaskCase{"*er", "TCustomers", false},
    MaskCase{"T*o*r", "TCustomer", true},
    MaskCase{"**r", "r", true},
    MaskCase{"?", "", false},
    MaskCase{"?", "a", true},
    MaskCase{"?", "ab", false},
    MaskCase{"T??", "Tab", true},
    MaskCase{"T??", "Ta", false},
    MaskCase{"?", "\xC3\xA9", true},                 // one character of two bytes
    MaskCase{"Caf?", "Caf\xC3\xA9", true},
    MaskCase{"[abc]x", "Bx", true},
    MaskCase{"[abc]x", "dx", false},
    MaskCase{"[a-f]*", "Delta", true},
    MaskCase{"[a-f]*", "Gamma", false},
    MaskCase{"[!a-f]*", "Gamma", true},
    MaskCase{"[!a-f]*", "alpha", false},
    MaskCase{"[0-9a-c]", "7", true},
    MaskCase{"[0-9a-c]", "C", true},
    MaskCase{"[0-9a-c]", "d", false},
    MaskCase{"[*]", "*", true},
    MaskCase{"[*]", "a", false},
    MaskCase{"T[a-z]?*", "Tx", false},
    MaskCase{"T[a-z]?*", "Txy", true},
    MaskCase{"*.pas", "Unit1.PAS", true},
    MaskCase{"*.pas", "Unit1.pas~", false}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return "Case" + std::to_string(info.index); });

TEST(MaskTest, MalformedMasksRaiseTheGeneralException) {
  struct Bad {
    const char* mask;
    const char* message;
  };
  // Positions count from 1. A set that is never closed is reported at its opening bracket, as in
  // "T[" at 2. A missing member or range end is reported where it was expected, so "[a-" gives 4,
  // one past its end.
  const Bad cases[] = {
      {"[abc", "'[abc' is an invalid mask at (1)"},
      {"T[", "'T[' is an invalid mask at (2)"},
      {"[]", "'[]' is an invalid mask at (2)"},
      {"[!]", "'[!]' is an invalid mask at (3)"},
      {"[a-]", "'[a-]' is an invalid mask at (4)"},
      {"[a-", "'[a-' is an invalid mask at (4)"},
  };
  for (const Bad& bad : cases) {
    try {
      TMask mask(bad.mask);
      // Records the failure without leaving the loop, so the remaining masks are still tried.
      ADD_FAILURE() << "accepted " << bad.mask;
    } catch (const tw::Exception& error) {
      EXPECT_EQ(error.Message(), bad.message);
    }
  }
}

}  // namespace
}  // namespace tw::test
