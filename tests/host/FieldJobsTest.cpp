// Fields through the real program: reverse engineering a project makes attributes of plain fields and
// navigable roles of class-typed ones, a second reverse run leaves the model file as it was, and a
// forward run of the unchanged model leaves every source byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/host/HostProgram.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

constexpr char kProject[] = "program Figures;\n\nuses\n  Shapes in 'Shapes.pas';\n\nbegin\nend.\n";

constexpr char kShapes[] =
    "unit Shapes;\n"
    "\n"
    "interface\n"
    "\n"
    "type\n"
    "  TDrawing = class;\n"
    "\n"
    "  TShape = class\n"
    "  private\n"
    "    FWidth: Integer;\n"
    "    FOwner: TDrawing;\n"
    "    FItems: array of TShape;\n"
    "    FKinds: set of Char;\n"
    "  published\n"
    "    FHeight: Integer;\n"
    "  end;\n"
    "\n"
    "  TDrawing = class\n"
    "  end;\n"
    "\n"
    "implementation\n"
    "\n"
    "end.\n";

class FieldJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("Figures.dpr", kProject);
    folder.Write("Shapes.pas", kShapes);
  }
  TChildResult Run(const std::string& job, std::vector<std::string> args) {
    return TarnwickJob(job, std::move(args), folder.Path(), registry.Path());
  }
  std::string Bytes(const std::string& name) const { return TempFolder::Read(folder.Path() / name); }

  TempFolder folder;
  TempFolder registry;
};

TEST_F(FieldJobsTest, ReverseMakesAttributesAndRolesAndTheRoundTripChangesNothing) {
  const TChildResult reverse = Run("reverse", {"Figures.dpr", "model.json"});
  ASSERT_EQ(reverse.ExitCode, 0) << reverse.Err;
  const TChildResult dump = Run("dump", {"model.json"});
  ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
  const char* const lines[] = {
      "        Attribute \"FWidth\" : \"Integer\" PrivateAccess\n",
      "        Attribute \"FKinds\" : \"set of Char\" PrivateAccess\n",
      "        Attribute \"FHeight\" : \"Integer\" PublicAccess\n"
      "          property Delphi.Published = \"True\"\n",
      // The roles at the supplier's end are navigable, with the field's visibility; the owner's ends
      // are not navigable.
      "  Association \"\"\n"
      "    Role1 \"FOwner\" -> \"Logical View::Shapes::TDrawing\" PrivateAccess navigable\n"
      "    Role2 \"\" -> \"Logical View::Shapes::TShape\" PublicAccess\n",
      "  Association \"\"\n"
      "    Role1 \"FItems\" -> \"Logical View::Shapes::TShape\" PrivateAccess navigable cardinality \"0..*\"\n"
      "    Role2 \"\" -> \"Logical View::Shapes::TShape\" PublicAccess\n",
  };
  for (const char* line : lines) EXPECT_NE(dump.Out.find(line), std::string::npos) << line << "\n" << dump.Out;
  EXPECT_EQ(dump.Out.find("Attribute \"FOwner\""), std::string::npos) << dump.Out;
  EXPECT_EQ(dump.Out.find("Attribute \"FItems\""), std::string::npos) << dump.Out;

  const std::string model = Bytes("model.json");
  const TChildResult again = Run("reverse", {"Figures.dpr", "model.json", "-o", "again.json"});
  ASSERT_EQ(again.ExitCode, 0) << again.Err;
  EXPECT_EQ(Bytes("again.json"), model);

  const TChildResult forward = Run("forward", {"Figures.dpr", "model.json"});
  ASSERT_EQ(forward.ExitCode, 0) << forward.Err;
  EXPECT_EQ(forward.Err.find("warning"), std::string::npos) << forward.Err;
  EXPECT_EQ(Bytes("Shapes.pas"), kShapes);
  EXPECT_EQ(Bytes("Figures.dpr"), kProject);
  EXPECT_EQ(Bytes("model.json"), model);
}

}  // namespace
}  // namespace tw::test
