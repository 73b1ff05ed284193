// Uses clauses: fresh clauses and their edits, parsed clauses read and edited in place.
#include <gtest/gtest.h>

#include "delphi/Package.h"
#include "delphi/Unit.h"
#include "tests/delphi/UnitTestSupport.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

// Checks how a uses clause writes its list of units, first for a clause built in memory, then for
// clauses parsed out of a unit or a package. Edits go through the clause, and the written text is
// compared as a whole, so a stray comma, blank or line break fails the test. A parsed clause is
// reached through its compilation unit, which is kept alive while a TCurrentSourceFile for it is
// in scope.
class UsesClauseTest : public TUnitTest {
 protected:
  // The source text of a fresh clause (fresh tokens need no current file).
  static std::string Text(const TDelphiUsesClause& clause) { return clause.GetSourceText(); }
};

TEST_F(UsesClauseTest, FreshClauseWritesNothingUntilItHasUnits) {
  TDelphiUsesClause clause;
  EXPECT_EQ(Text(clause), "");
  clause.AddUnit("Classes");
  EXPECT_EQ(Text(clause), "\n\nuses\n   Classes;");
  // Names are compared without regard to case, so this adds nothing and the first spelling stays.
  clause.AddUnit("classes");
  EXPECT_EQ(Text(clause), "\n\nuses\n   Classes;");
  clause.AddUnitWithFile("Foo", "Sub\\Foo.pas");
  EXPECT_EQ(Text(clause), "\n\nuses\n   Classes,\n   Foo in 'Sub\\Foo.pas';");
  EXPECT_TRUE(clause.ContainsUnit("FOO"));
  // Units are counted from 1: Classes is 1, Foo is 2.
  EXPECT_EQ(clause.GetUnit(2)->GetFileName(), "Sub\\Foo.pas");
  clause.RemoveUnit("CLASSES");
  EXPECT_EQ(Text(clause), "\n\nuses\n   Foo in 'Sub\\Foo.pas';");
  clause.RemoveUnit("Absent");
  EXPECT_EQ(clause.GetUnitCount(), 1);
  // With its last unit gone the clause drops its keyword and line breaks too, yet it can be filled
  // again, as the next lines do.
  clause.RemoveUnit("foo");
  EXPECT_EQ(Text(clause), "");
  clause.SetKeyword("contains");
  clause.AddUnit("A");
  EXPECT_EQ(Text(clause), "\n\ncontains\n   A;");
}

TEST_F(UsesClauseTest, ParsedReferencesGiveNamesAndFiles) {
  std::unique_ptr<TDelphiCompilationUnit> unit =
      ParseText("unit U;\ninterface\nuses Foo in 'Sub\\Foo.pas', Bar, Baz in 'x';\nimplementation\nend.");
  TCurrentSourceFile current(*unit);
  TDelphiUsesClause* clause = unit->GetSection()->GetUsesClause();
  ASSERT_EQ(clause->GetUnitCount(), 3);
  struct {
    const char* name;
    const char* file;
  } const expected[] = {{"Foo", "Sub\\Foo.pas"}, {"Bar", ""}, {"Baz", "x"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(clause->GetUnit(i + 1)->GetName(), expected[i].name);
    EXPECT_EQ(clause->GetUnit(i + 1)->GetFileName(), expected[i].file);
  }
  EXPECT_EQ(clause->GetKeyword(), "uses");
}

// Removing and adding units in a parsed clause keeps the rest of the text as it was.
TEST_F(UsesClauseTest, EditsOfParsedClauses) {
  struct Case {
    const char* edit;
    const char* name;
    const char* expected;
  } const cases[] = {
      {"remove", "A", "uses\n  B,\n  C;"},
      {"remove", "b", "uses\n  A,\n  C;"},
      {"remove", "C", "uses\n  A,\n  B;"},
      {"remove", "D", "uses\n  A,\n  B,\n  C;"},
      {"add", "D", "uses\n  A,\n  B,\n  C,\n   D;"},
      {"add", "a", "uses\n  A,\n  B,\n  C;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.name);
    // Parsed anew for each case, so that no edit builds on the one before.
    std::unique_ptr<TDelphiCompilationUnit> unit = ParseText("unit U;\ninterface\nuses\n  A,\n  B,\n  C;\nimplementation\nend.");
    TCurrentSourceFile current(*unit);
    TDelphiUsesClause* clause = unit->GetSection()->GetUsesClause();
    if (std::string(c.edit) == "remove") {
      clause->RemoveUnit(c.name);
    } else {
      clause->AddUnit(c.name);
    }
    // An added unit brings the three-blank indentation of fresh text, while the parsed ones keep
    // their two: "C,\n   D;".
    EXPECT_EQ(unit->GetSourceText(), std::string("unit U;\ninterface\n") + c.expected + "\nimplementation\nend.");
  }
}

// A requires clause read as a plain name list keeps its separators; its names become references.
TEST_F(UsesClauseTest, NameListClauseKeepsItsSeparators) {
  const std::string text = "package P;\n\nrequires\n  vcl ,rtl,\n  dbrtl;\n\nend.";
  std::unique_ptr<TDelphiCompilationUnit> unit = ParseText(text, "P.dpk");
  auto* package = dynamic_cast<TDelphiPackage*>(unit.get());
  ASSERT_NE(package, nullptr);
  TCurrentSourceFile current(*unit);
  TDelphiUsesClause* requiresClause = package->GetRequiresClause();
  ASSERT_EQ(requiresClause->GetUnitCount(), 3);
  EXPECT_EQ(requiresClause->GetUnit(2)->GetName(), "rtl");
  EXPECT_EQ(requiresClause->GetUnit(3)->GetFileName(), "");
  // Reading the names as references must not reformat the uneven "vcl ,rtl".
  EXPECT_EQ(unit->GetSourceText(), text);
  // Of "vcl ,rtl,\n  dbrtl" the part " ,rtl" is cut; the comma and line break behind it now follow
  // vcl.
  requiresClause->RemoveUnit("rtl");
  // The separator before the name goes with it.
  EXPECT_EQ(unit->GetSourceText(), "package P;\n\nrequires\n  vcl,\n  dbrtl;\n\nend.");
}

}  // namespace
}  // namespace tw::test
