// The unit as a scope and its uses clauses: names sought in the unit, then in the units it uses
// from the last to the first ("System" last); units named in a uses clause; the unit's file name;
// its texts; a unit renamed in the model; units made from files of other kinds.

#include <gtest/gtest.h>

#include <set>

#include "delphi/Unit.h"
#include "rose/RoseUtilities.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

using symbols::TUnitSymbol;

// The program names all five units, so each is part of the project and gets a symbol. System is
// not among them; the fixture adds it by hand.
constexpr char kProject[] = "program P;\nuses U, A, B, C, D;\nbegin\nend.\n";
// Two units in each clause make both the order within a clause and the order between clauses
// visible. The blank lines and indents count too, as the saved file is later compared byte for
// byte.
constexpr char kUsingUnit[] =
    "unit U;\n\ninterface\n\nuses\n  A, B;\n\nimplementation\n\nuses\n  C, D;\n\nend.\n";

std::string EmptyUnit(const std::string& name) { return "unit " + name + ";\ninterface\nimplementation\nend.\n"; }

class UnitScopeTest : public TUnitTest {
 protected:
  void SetUp() override {
    TUnitTest::SetUp();
    OpenProject({{"P.dpr", kProject}, {"U.pas", kUsingUnit}, {"A.pas", EmptyUnit("A")}, {"B.pas", EmptyUnit("B")},
                 {"C.pas", EmptyUnit("C")}, {"D.pas", EmptyUnit("D")}},
                "P.dpr");
    BuildTree();
    // Added after BuildTree, which replaces the whole tree. It has no source file, so it is a unit
    // known by name alone.
    system = symbols::SymbolAs<TUnitSymbol>(TUnitSymbol::Class().CreateChild("System", *tree, tree->Units));
  }
  TUnitSymbol* U() const { return UnitNamed("U"); }
  // The names of a uses clause of U.
  std::vector<std::string> Uses(bool implementation) const {
    // Requires U to have a uses clause in the chosen section, since the clause is used without a
    // null check. The unit is made the current source file while its names are read, and units are
    // counted from 1.
    delphi::TDelphiUnit* unit = U()->GetDelphiUnit();
    delphi::TCurrentSourceFile current(*unit);
    const delphi::TDelphiUsesClause* clause = implementation ? unit->GetImplementationSection()->GetUsesClause()
                                                             : unit->GetInterfaceSection()->GetUsesClause();
    std::vector<std::string> names;
    for (int32_t i = 1; i <= clause->GetUnitCount(); ++i) names.push_back(clause->GetUnit(i)->GetName());
    return names;
  }

  TUnitSymbol* system = nullptr;
};

struct ScopeCase {
  std::set<std::string> holders;  // the units that declare X
  const char* found;              // the unit whose X is found; "" for none
};

class UnitScopeOrderTest : public UnitScopeTest, public ::testing::WithParamInterface<ScopeCase> {};

// A leaf X is put into each holder and then sought from U as "x", which also shows that case is
// ignored. The parent of the leaf found tells which unit won.
TEST_P(UnitScopeOrderTest, NamesAreSoughtInTheUnitThenInTheUsedUnitsFromTheLastToTheFirst) {
  for (const std::string& holder : GetParam().holders) {
    TUnitSymbol* unit = holder == "System" ? system : UnitNamed(holder);
    ASSERT_NE(unit, nullptr) << holder;
    TTestLeaf::Class().CreateChild("X", *unit, unit->Types);
  }
  TSourceSymbol* found = U()->FindInScope("x", TTestLeaf::Class());
  EXPECT_EQ(found != nullptr ? found->GetParent()->Name() : std::string(), GetParam().found);
}

// Removing the winner from case to case uncovers the whole order: U itself, then B, A from the
// interface clause, then D, C from the implementation clause, then System. The interface clause
// thus goes before the implementation clause, although it stands earlier in the file.
INSTANTIATE_TEST_SUITE_P(Units, UnitScopeOrderTest,
                         ::testing::Values(ScopeCase{{"A", "B", "C", "D", "System"}, "B"},
                                           ScopeCase{{"A", "C", "D", "System"}, "A"},
                                           ScopeCase{{"C", "D", "System"}, "D"},
                                           ScopeCase{{"C", "System"}, "C"},
                                           ScopeCase{{"System"}, "System"},
                                           ScopeCase{{"U", "B"}, "U"},
                                           ScopeCase{{}, ""}));

// The scope includes the unit under its own name, but the kind asked for must match as well. Y
// lies in the root's types and stays unfound, so a caller that wants outer names has to search the
// parent itself.
TEST_F(UnitScopeTest, TheUnitIsFoundByItsOwnNameAndTheSearchStopsAtTheUnit) {
  EXPECT_EQ(U()->FindInScope("u", TUnitSymbol::Class()), U());
  EXPECT_EQ(U()->FindChild("U", TTestLeaf::Class()), nullptr) << "the unit is no leaf";
  TTestLeaf::Class().CreateChild("Y", *tree, tree->Types);
  EXPECT_EQ(U()->FindInScope("Y", TTestLeaf::Class()), nullptr) << "the parent is not searched";
}

// X is in System, which a unit with code would reach last. Loose has no uses clauses to go
// through, and then System is not tried either.
TEST_F(UnitScopeTest, AUnitWithoutCodeFindsNothingInUsedUnits) {
  TUnitSymbol* loose = symbols::SymbolAs<TUnitSymbol>(TUnitSymbol::Class().CreateChild("Loose", *tree, tree->Units));
  TTestLeaf::Class().CreateChild("X", *system, system->Types);
  EXPECT_EQ(loose->FindInUsedUnits("X", TTestLeaf::Class()), nullptr);
}

struct UsesCase {
  const char* unit;
  bool inImplementation;
  std::vector<std::string> interfaceUses;
  std::vector<std::string> implementationUses;
};

class AddUsedUnitTest : public UnitScopeTest, public ::testing::WithParamInterface<UsesCase> {};

TEST_P(AddUsedUnitTest, TheUsedUnitGoesIntoTheClauseOfItsSection) {
  // "root" picks the tree's root, a symbol that is not a unit. The cast gives both branches the
  // common base type the conditional needs.
  TSourceSymbol* used = std::string(GetParam().unit) == "root" ? static_cast<TSourceSymbol*>(tree.get())
                                                                : U()->FindUnitByName(GetParam().unit);
  ASSERT_NE(used, nullptr);
  {
    // The inner block ends this current-file entry before Uses makes its own.
    delphi::TCurrentSourceFile current(*U()->GetDelphiUnit());
    U()->AddUsedUnit(used, GetParam().inImplementation);
  }
  EXPECT_EQ(Uses(false), GetParam().interfaceUses);
  EXPECT_EQ(Uses(true), GetParam().implementationUses);
}

// A unit may stand in one of the two clauses only, and the interface one serves both sections. So
// C moves up when the interface needs it, while A is not repeated below. System is implicit in
// Delphi and the root is no unit, so neither is written.
INSTANTIATE_TEST_SUITE_P(
    Units, AddUsedUnitTest,
    ::testing::Values(UsesCase{"C", false, {"A", "B", "C"}, {"D"}},   // moved to the interface
                      UsesCase{"A", true, {"A", "B"}, {"C", "D"}},    // named in the interface already
                      UsesCase{"A", false, {"A", "B"}, {"C", "D"}},   // there already
                      UsesCase{"D", true, {"A", "B"}, {"C", "D"}},    // named in the implementation already
                      UsesCase{"System", false, {"A", "B"}, {"C", "D"}},
                      UsesCase{"root", false, {"A", "B"}, {"C", "D"}}),
    [](const auto& info) { return std::to_string(info.index); });

// D moves from the implementation clause to the interface clause. The new entry gets its own line
// with three spaces, the existing "A, B" keeps its layout, and the separator before D goes with
// it, leaving "C;".
TEST_F(UnitScopeTest, UsedUnitsWrittenKeepTheRestOfTheFile) {
  {
    delphi::TCurrentSourceFile current(*U()->GetDelphiUnit());
    U()->AddUsedUnit(U()->FindUnitByName("D"), false);
  }
  U()->SaveSourceFile();
  EXPECT_EQ(FileBytes("U.pas"), "unit U;\n\ninterface\n\nuses\n  A, B,\n   D;\n\nimplementation\n\nuses\n  C;\n\nend.\n");
}

TEST_F(UnitScopeTest, TextsOfAUnit) {
  EXPECT_EQ(U()->Description(), "unit U");
  EXPECT_EQ(U()->GetQualifiedNameText(), "U");
  EXPECT_EQ(U()->SourceText(), FilePath("U.pas").string());
  // Without a source file the text falls back to the bare file name, while U gives its full path.
  EXPECT_EQ(system->SourceText(), "System.pas");
}

}  // namespace
}  // namespace tw::test
