// Forward engineering of the fixture project after a reverse run: a class new in the model is
// written into its unit, which keeps every other byte and gets a backup.

#include <gtest/gtest.h>

#include "delphi/Unit.h"
#include "rose/RoseUtilities.h"
#include "tests/symbols/ShapesFixture.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

class FixtureForwardTest : public TUnitTest {
 protected:
  void SetUp() override {
    TUnitTest::SetUp();
    OpenProject(FixtureFiles(), "Fixture.dpr");
    BuildTree().ReverseEngineerSymbol();
  }
};

TEST_F(FixtureForwardTest, ANewModelClassIsWrittenIntoItsUnitAndEveryOtherByteStays) {
  rose::Category shapes = Find("Shapes").As<rose::Category>();
  rose::Class square = shapes.AddClass("TSquare");
  square.AddAssignedModule(rose::theRoseUtilities->FindModule(Model().RootSubsystem(), "Shapes"));
  square.AddInheritRel("", "Logical View::Shapes::TShape");
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(display.lines);
  EXPECT_EQ(FileBytes("Shapes.pas~"), kShapesUnit);
  std::string code = FileBytes("Shapes.pas");
  const std::string added = "\ntype TSquare = class (TShape)\npublic\nend;\n";
  const std::size_t at = code.find(added);
  ASSERT_NE(at, std::string::npos) << code;
  code.erase(at, added.size());
  EXPECT_EQ(code, kShapesUnit);
  EXPECT_EQ(FileBytes("Lib/Util/Utils.pas"), kUtilsUnit);
}

}  // namespace
}  // namespace tw::test
