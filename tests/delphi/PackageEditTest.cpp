// Package files through the real parser: a parsed package is written back as it was read, whatever
// its clauses; only a package that the system makes gets the default "requires" clause.

#include <gtest/gtest.h>

#include <string>

#include "delphi/Package.h"
#include "tests/delphi/ParsedUnitFixture.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

using PackageEditTest = TParsedUnitTest;

TEST_F(PackageEditTest, AParsedPackageIsWrittenBackAsItWasRead) {
  const char* const packages[] = {
      "package Pack;\n\ncontains\n  A in 'A.pas';\n\nend.\n",
      "package Pack;\n\nend.\n",
      // With the clause in a conditional block a default clause would give Delphi two.
      "package Pack;\n\n{$IFDEF D7}\nrequires\n  vcl;\n{$ENDIF}\n\ncontains\n  A in 'A.pas';\n\nend.\n",
      "package Pack;\n\nrequires\n  rtl, vcl;\n\ncontains\n  A in 'A.pas';\n\nend.\n",
  };
  for (const char* text : packages) {
    SCOPED_TRACE(text);
    std::unique_ptr<TDelphiCompilationUnit> unit = Parse(text, "Pack.dpk");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(Written(*unit), text);
    // A unit added to the contains clause leaves the requires clause as it was.
    auto& package = dynamic_cast<TDelphiPackage&>(*unit);
    TCurrentSourceFile current(package);
    package.GetContainsClause()->AddUnitWithFile("B", "B.pas");
    const std::string written = package.GetSourceText();
    EXPECT_EQ(written.find("vcl40"), std::string::npos) << written;
    EXPECT_TRUE(Parses(written, "Again.dpk")) << written;
  }
}

TEST_F(PackageEditTest, APackageTheSystemMakesRequiresTheComponentPackage) {
  TDelphiPackage fresh("Pack");
  const std::string written = fresh.GetSourceText();
  EXPECT_EQ(written, "package Pack;\n\nrequires\n   vcl40;\n\nend.");
  EXPECT_TRUE(Parses(written, "Fresh.dpk"));
}

}  // namespace
}  // namespace tw::test
