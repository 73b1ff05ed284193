// The fixture project reverse-engineered into an empty model and forward-engineered back.

#include <gtest/gtest.h>

#include "platform/rosehost/HostTesting.h"
#include "symbols/SymbolProgress.h"
#include "tests/symbols/ShapesFixture.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

namespace host = plat::rosehost;

class FixtureProjectTest : public TUnitTest {
 protected:
  void SetUp() override {
    TUnitTest::SetUp();
    OpenProject(FixtureFiles(), "Fixture.dpr");
  }
  void Reverse() {
    BuildTree();
    tree->ReverseEngineerSymbol();
  }
};

TEST_F(FixtureProjectTest, ReverseIntoAnEmptyModel) {
  Reverse();
  std::cout << Dump() << "\n";
  for (auto& l : display.lines) std::cout << l << "\n";
}

}  // namespace
}  // namespace tw::test
