// The engineering jobs on a unit of procedural types and properties: reverse gives "ProcType"
// classes with their signature operation and "Property" operations with their specifiers, and the
// unchanged model forward leaves the unit byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/host/HostProgram.h"
#include "tests/support/DumpBlock.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

// The quoted file name is relative to the project, so it must match the name under which SetUp
// writes the unit.
constexpr char kProject[] = "program Events;\n\nuses\n  Lists in 'Lists.pas';\n\nbegin\nend.\n";

// The word default stands here with two meanings: after Count it gives the value 10, while after
// the semicolon of Items it makes that array property the default one. The test expects the two
// under different model properties.
constexpr char kListsUnit[] =
    "unit Lists;\n\ninterface\n\ntype\n"
    "  TCheckEvent = function(Code: Integer): Boolean of object;\n\n"
    "  TCounter = class\n"
    "  private\n"
    "    FCount: Integer;\n"
    "    FOnCheck: TCheckEvent;\n"
    "  public\n"
    "    property Count: Integer read FCount write SetCount default 10;\n"
    "    property Items[Index: Integer]: string read GetItem write SetItem; default;\n"
    "    property OnCheck: TCheckEvent read FOnCheck write FOnCheck;\n"
    "  end;\n\n"
    "implementation\n\nend.\n";

// The jobs of a test share nothing but the files in its project folder and its registry folder.
// Reverse writes model.json, which dump and forward then read, so reverse has to run first.
class PropertyJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("Events.dpr", kProject);
    folder.Write("Lists.pas", kListsUnit);
  }
  TChildResult Run(const std::string& job, std::vector<std::string> args) {
    return TarnwickJob(job, std::move(args), folder.Path(), registry.Path());
  }
  // The exit code is checked with EXPECT because ASSERT cannot be used in a function that returns
  // a value. After a failure the caller still gets whatever the job printed.
  std::string Dump() {
    const TChildResult dump = Run("dump", {"model.json"});
    EXPECT_EQ(dump.ExitCode, 0) << dump.Err;
    return dump.Out;
  }

  TempFolder folder;
  TempFolder registry;
};

TEST_F(PropertyJobsTest, ReverseDumpsProcTypesAndPropertiesAndForwardKeepsTheUnit) {
  const TChildResult reverse = Run("reverse", {"Events.dpr", "model.json"});
  ASSERT_EQ(reverse.ExitCode, 0) << reverse.Err;
  const std::string dump = Dump();
  // The whole block is compared, so an extra line fails too. The function's result type becomes
  // the type of the signature operation, and "of object" becomes a property of the class.
  EXPECT_EQ(DumpBlock(dump, "Class \"TCheckEvent\""),
            "      Class \"TCheckEvent\" <<ProcType>> PublicAccess\n"
            "        property Delphi.ProcedureType_ofObject = \"True\"\n"
            "        module \"Component View::Lists\"\n"
            "        Operation \"signature\" : \"Boolean\" PublicAccess\n"
            "          Parameter \"Code\" : \"Integer\"\n");
  const std::string counter = DumpBlock(dump, "Class \"TCounter\"");
  // The lines form one search string, so their order is checked, and so is that nothing stands
  // between them.
  EXPECT_NE(counter.find("        Operation \"Count\" <<Property>> : \"Integer\" PublicAccess\n"
                         "          property Delphi.Property_Read = \"FCount\"\n"
                         "          property Delphi.Property_Write = \"SetCount\"\n"
                         "          property Delphi.Property_DefaultSpecifier = \"default\"\n"
                         "          property Delphi.Property_DefaultValue = \"10\"\n"),
            std::string::npos)
      << counter;
  // The index of the array property becomes a parameter, listed after the properties of the
  // operation.
  EXPECT_NE(counter.find("        Operation \"Items\" <<Property>> : \"string\" PublicAccess\n"
                         "          property Delphi.Property_Read = \"GetItem\"\n"
                         "          property Delphi.Property_Write = \"SetItem\"\n"
                         "          property Delphi.Property_IsDefaultProperty = \"True\"\n"
                         "          Parameter \"Index\" : \"Integer\"\n"),
            std::string::npos)
      << counter;
  // A field typed by a name that is no predefined type, a procedural type too, is a role.
  EXPECT_NE(dump.find("  Association \"\"\n"
                      "    Role1 \"FOnCheck\" -> \"Logical View::Lists::TCheckEvent\" PrivateAccess navigable\n"
                      "    Role2 \"\" -> \"Logical View::Lists::TCounter\" PublicAccess\n"),
            std::string::npos)
      << dump;

  const TChildResult forward = Run("forward", {"Events.dpr", "model.json"});
  ASSERT_EQ(forward.ExitCode, 0) << forward.Err;
  EXPECT_EQ(TempFolder::Read(folder.Path() / "Lists.pas"), kListsUnit);
  // Equal bytes would also fit a unit rewritten with the same text, so the test checks as well
  // that no Lists.pas~ was left beside it.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Lists.pas~"));
}

}  // namespace
}  // namespace tw::test
