// The engineering jobs on a unit holding a type of every kind that carries values or names one
// other type: what reverse engineering puts into the model, as the dump shows it, and a forward
// run of that model that leaves every byte of the code as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/host/HostProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/symbols/TypeKindsFixture.h"

namespace tw::test {
namespace {

class TypeKindsJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [name, bytes] : KindsFiles()) folder.Write(name, bytes);
  }
  TChildResult Run(const std::string& job, std::vector<std::string> args) {
    return TarnwickJob(job, std::move(args), folder.Path(), registry.Path());
  }

  TempFolder folder;
  TempFolder registry;
};

TEST_F(TypeKindsJobTest, ReverseShowsEachKindsCarrierAndAnUnchangedForwardKeepsEveryByte) {
  const TChildResult reverse = Run("reverse", {"P.dpr", "model.json"});
  ASSERT_EQ(reverse.ExitCode, 0) << reverse.Err;
  const TChildResult dump = Run("dump", {"model.json"});
  ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
  // Each class with what follows it in the dump, module lines left out.
  for (const char* part : {
           "Class \"TShapeKind\" <<Enum>> PublicAccess\n        doc \"The kinds of shape.\"\n"
           "        module \"Component View::Kinds\"\n"
           "        Attribute \"skCircle\" : \"\" PrivateAccess\n        Attribute \"skSquare\" : \"\" PrivateAccess\n"
           "        Attribute \"skLine\" : \"\" PrivateAccess\n",
           "Class \"TShapes\" <<Set>> PublicAccess\n        module \"Component View::Kinds\"\n"
           "        ClassDependency \"ofType\" -> \"Logical View::Kinds::TShapeKind\"\n",
           "Class \"TBytes\" <<Set>> PublicAccess\n        module \"Component View::Kinds\"\n"
           "        Attribute \"ofType\" : \"Byte\" PrivateAccess\n      Class",
           "Class \"TSmall\" <<Range>> PublicAccess\n        module \"Component View::Kinds\"\n"
           "        Attribute \"Low\" : \"\" = \"1\" PrivateAccess\n        Attribute \"High\" : \"\" = \"10\" PrivateAccess\n",
           "Attribute \"Low\" : \"\" = \"'A'\" PrivateAccess\n        Attribute \"High\" : \"\" = \"'Z'\" PrivateAccess\n",
           "Attribute \"High\" : \"\" = \"Max - 1\" PrivateAccess\n",
           "Class \"TMyFoo\" <<TypeId>> PublicAccess\n        module \"Component View::Kinds\"\n"
           "        InheritRelation \"ofType\" -> \"Logical View::Kinds::TFoo\"\n      Class",
           "Class \"TNewFoo\" <<NewTypeId>> PublicAccess\n        module \"Component View::Kinds\"\n"
           "        InheritRelation \"ofType\" -> \"Logical View::Kinds::TFoo\"\n      Class",
           "Class \"TLog\" <<File>> PublicAccess\n        module \"Component View::Kinds\"\n      Class",
           "Class \"TPoint\" <<Record>> PublicAccess\n        module \"Component View::Kinds\"\n"
           "        Attribute \"X\" : \"Integer\" PublicAccess\n        Attribute \"Y\" : \"Integer\" PublicAccess\n",
           // The record's field of a class type.
           "  Association \"\"\n    Role1 \"Owner\" -> \"Logical View::Kinds::TFoo\" PublicAccess navigable\n"
           "    Role2 \"\" -> \"Logical View::Kinds::TPoint\" PublicAccess\n",
       }) {
    EXPECT_NE(dump.Out.find(part), std::string::npos) << part << "\nin\n" << dump.Out;
  }

  const TChildResult forward = Run("forward", {"P.dpr", "model.json"});
  ASSERT_EQ(forward.ExitCode, 0) << forward.Err;
  EXPECT_EQ(forward.Err.find("warning"), std::string::npos) << forward.Err;
  EXPECT_EQ(TempFolder::Read(folder.Path() / "Kinds.pas"), kKindsUnit);
  EXPECT_EQ(TempFolder::Read(folder.Path() / "Extra.pas"), kExtraUnit);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Kinds.pas~"));
}

}  // namespace
}  // namespace tw::test
