// Type references between code and model: a Delphi type name to its model class, a model class
// to the Delphi name written in a unit with the uses entry it needs, and type texts of the model
// checked for the code.

#include <gtest/gtest.h>

#include "delphi/Unit.h"
#include "platform/rosehost/HostTesting.h"
#include "rose/RoseUtilities.h"
#include "symbols/TypeReferences.h"
#include "symbols/TypeSymbol.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

namespace host = plat::rosehost;
using symbols::TUnitSymbol;

// The program lists all three units, so they belong to one project, although B alone names another
// unit in a uses clause of its own.
constexpr char kProject[] = "program P;\nuses A, B, C;\nbegin\nend.\n";
// A declares TItem, TOnlyA and TAEble; B has a TItem of its own; C has none and declares one type
// in each section.
constexpr char kUnitA[] =
    "unit A;\n\ninterface\n\ntype\n  TItem = class\n  end;\n\n  TOnlyA = class\n  end;\n\n"
    "  TAEble = class\n  end;\n\nimplementation\n\nend.\n";
// Inside B the short name TItem means B's own class, so A's class of that name can be reached only
// as A.TItem. TOnlyA needs no prefix here, as B uses A and declares no such type itself.
constexpr char kUnitB[] = "unit B;\n\ninterface\n\nuses\n  A;\n\ntype\n  TItem = class\n  end;\n\nimplementation\n\nend.\n";
// C starts without a uses clause, so each entry a test finds there was put in by the code under
// test.
constexpr char kUnitC[] =
    "unit C;\n\ninterface\n\ntype\n  TPublic = class\n  end;\n\nimplementation\n\ntype\n  TPrivate = class\n  end;\n\nend.\n";

class TypeReferenceTest : public TUnitTest {
 protected:
  // The tree is built but nothing is engineered yet, so the model holds no classes for the types
  // of A, B and C. Tests that need those classes call Reverse first.
  void SetUp() override {
    TUnitTest::SetUp();
    OpenProject({{"P.dpr", kProject}, {"A.pas", kUnitA}, {"B.pas", kUnitB}, {"C.pas", kUnitC}}, "P.dpr");
    BuildTree();
  }
  // The tree is built again after the run so that its symbols start from the filled model. Look
  // symbols up after this call, not before it.
  void Reverse() {
    BuildTree().ReverseEngineerSymbol();
    BuildTree();
  }
  TSourceSymbol* Type(const std::string& unit, const std::string& name) const {
    return UnitNamed(unit)->FindChild(name, symbols::TTypeSymbol::Class());
  }
  // Gives the names of one uses clause in their written order. The unit's file is made current for
  // the scope because the names are read from its source, and the clause's entries are counted
  // from 1. A section without uses entries gives an empty list.
  std::vector<std::string> Uses(const std::string& unitName, bool implementation) const {
    delphi::TDelphiUnit* unit = UnitNamed(unitName)->GetDelphiUnit();
    delphi::TCurrentSourceFile current(*unit);
    const delphi::TDelphiUsesClause* clause = implementation ? unit->GetImplementationSection()->GetUsesClause()
                                                             : unit->GetInterfaceSection()->GetUsesClause();
    std::vector<std::string> names;
    for (int32_t i = 1; i <= clause->GetUnitCount(); ++i) names.push_back(clause->GetUnit(i)->GetName());
    return names;
  }
  // Turns a null name into "(none)", so that a missing name can be compared as text and shows up
  // readably in a failure.
  std::string NameText(const std::unique_ptr<delphi::TDelphiQualifiedName>& name) const {
    return name ? name->GetText() : std::string("(none)");
  }
};

TEST_F(TypeReferenceTest, AnUnknownNameBecomesAnUnresolvedClassOnceAndAPredefinedNameNone) {
  TSourceSymbol& c = *UnitNamed("C");
  const auto strings = delphi::TDelphiQualifiedName::CreateFromText("TStrings");
  const rose::Class first = symbols::ResolveRoseType(c, strings.get(), false);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first.Is(Find("Unresolved References::TStrings")));
  // Taken after the first call has made the class, so any further write to the model by the later
  // lookups would raise the count.
  const int changes = host::testing::ChangeCount(HostModel());
  EXPECT_TRUE(symbols::ResolveRoseType(c, strings.get(), false).Is(first));
  EXPECT_EQ(host::testing::ChangeCount(HostModel()), changes);
  EXPECT_TRUE(symbols::RoseClassForTypeName(c, strings.get()).Is(first));

  // A predefined type gets no class, not even under Unresolved References, and asking for it
  // leaves the model unchanged.
  const auto integer = delphi::TDelphiQualifiedName::CreateFromText("Integer");
  EXPECT_FALSE(symbols::ResolveRoseType(c, integer.get(), false));
  EXPECT_EQ(host::testing::ChangeCount(HostModel()), changes);
}

TEST_F(TypeReferenceTest, ATypeWithoutAModelClassIsReverseEngineeredFirst) {
  const auto name = delphi::TDelphiQualifiedName::CreateFromText("TOnlyA");
  // The plain lookup only reports what the model already has, so it finds nothing before
  // ResolveRoseType has brought TOnlyA in.
  EXPECT_FALSE(symbols::RoseClassForTypeName(*UnitNamed("B"), name.get()));
  const rose::Class cls = symbols::ResolveRoseType(*UnitNamed("B"), name.get(), true);
  ASSERT_TRUE(cls);
  EXPECT_TRUE(cls.Is(Find("A::TOnlyA"))) << Dump();
  // TOnlyA is declared as a plain class, so this stereotype goes with the true passed to
  // ResolveRoseType, not with the declaration.
  EXPECT_EQ(cls.Stereotype(), "Interface");
  EXPECT_TRUE(symbols::RoseClassForTypeName(*UnitNamed("B"), name.get()).Is(cls));
}

TEST_F(TypeReferenceTest, AClassOfAnotherUnitIsWrittenWithItsUnitWhenTheShortNameMeansAnotherType) {
  Reverse();
  const rose::Class item = Find("A::TItem").As<rose::Class>();
  ASSERT_TRUE(item);
  // The same class gets a different name depending on where it is written: B has its own TItem and
  // needs the prefix, while C and A do not.
  EXPECT_EQ(NameText(symbols::DelphiNameForRoseClass(*Type("B", "TItem"), item)), "A.TItem");
  EXPECT_EQ(NameText(symbols::DelphiNameForRoseClass(*Type("C", "TPublic"), item)), "TItem");
  EXPECT_EQ(NameText(symbols::DelphiNameForRoseClass(*Type("A", "TOnlyA"), item)), "TItem");
  EXPECT_EQ(NameText(symbols::DelphiNameForRoseClass(*Type("C", "TPublic"), rose::Class())), "(none)");
  // With no class given, the model path decides: a path that leads to no type gives no name, and
  // one that leads to A's TOnlyA gives its short name.
  EXPECT_EQ(NameText(symbols::DelphiTypeForRoseItem(*Type("C", "TPublic"), rose::Class(), "Logical View::Missing::TGone")), "(none)");
  EXPECT_EQ(NameText(symbols::DelphiTypeForRoseItem(*Type("C", "TPublic"), rose::Class(), "Logical View::A::TOnlyA")), "TOnlyA");
}

TEST_F(TypeReferenceTest, TheUsedUnitGoesIntoTheUsesClauseOfTheDeclarationsSection) {
  Reverse();
  EXPECT_EQ(symbols::UsesSectionFor(*Type("C", "TPublic")), core::TDelphiVisibility::Public);
  EXPECT_EQ(symbols::UsesSectionFor(*Type("C", "TPrivate")), core::TDelphiVisibility::Private);
  // A unit symbol lies in neither section itself and counts as public, so its entries belong to
  // the interface.
  EXPECT_EQ(symbols::UsesSectionFor(*UnitNamed("C")), core::TDelphiVisibility::Public);
  symbols::AddUsesFor(*Type("C", "TPrivate"), Type("A", "TItem"), false);
  EXPECT_EQ(Uses("C", false), std::vector<std::string>{});
  EXPECT_EQ(Uses("C", true), std::vector<std::string>{"A"});
  // The interface now needs A as well, so the entry moves up from the implementation clause.
  // Delphi does not accept one unit in both clauses, and the interface entry serves the
  // implementation too.
  symbols::AddUsesFor(*Type("C", "TPublic"), Type("A", "TItem"), false);
  EXPECT_EQ(Uses("C", false), std::vector<std::string>{"A"});
  EXPECT_EQ(Uses("C", true), std::vector<std::string>{});
  symbols::AddUsesFor(*Type("A", "TItem"), Type("A", "TOnlyA"), false);
  EXPECT_EQ(Uses("A", false), std::vector<std::string>{}) << "a type of the same unit needs no entry";
}

TEST_F(TypeReferenceTest, ABlankTypeIsMissingExceptWhereItMayBeEmpty) {
  TSourceSymbol& type = *Type("C", "TPublic");
  EXPECT_EQ(symbols::CheckTypeText(type, "  ", false), "UnknownType");
  EXPECT_EQ(Logged("warning"), std::vector<std::string>{"Required type is missing. \"UnknownType\" will be used "
                                                        "instead.|while processing C.TPublic"});
  // Drops the first warning, so that the empty log below speaks for the second call alone.
  display.lines.clear();
  EXPECT_EQ(symbols::CheckTypeText(type, "  ", true), "");
  EXPECT_TRUE(Logged("warning").empty());
}

struct TypeTextCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only characters
  // GoogleTest accepts there.
  const char* name;
  const char* text;      // as the model holds it (UTF-8)
  const char* result;    // what the code gets
  // True just where result differs from text.
  bool warned;
};

class TypeTextTest : public TypeReferenceTest, public ::testing::WithParamInterface<TypeTextCase> {};

TEST_P(TypeTextTest, InvalidCharactersAreReplacedOutsideQuotedLiterals) {
  TSourceSymbol& type = *Type("C", "TPublic");
  EXPECT_EQ(symbols::CheckTypeText(type, GetParam().text, false), GetParam().result);
  const std::vector<std::string> warnings = Logged("warning");
  if (GetParam().warned) {
    // The warning quotes the text as the model holds it and the replacement, and names the symbol
    // being processed.
    EXPECT_EQ(warnings, std::vector<std::string>{std::string("Invalid characters in type: \"") + GetParam().text +
                                                 "\". Replaced with: \"" + GetParam().result +
                                                 "\"|while processing C.TPublic"});
  } else {
    EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
  }
}

// The literal in Ligature is split after \x86 because the b of "ble" is a hex digit and would be
// read as part of the escape. In Unclosed the apostrophe has no partner, so it opens no literal
// and becomes X, giving "set of Xa".
INSTANTIATE_TEST_SUITE_P(
    Texts, TypeTextTest,
    ::testing::Values(TypeTextCase{"Plain", "TItem", "TItem", false},
                      TypeTextCase{"Accented", "T\xC3\xA9t\xC3\xA9", "Tete", true},
                      TypeTextCase{"Ligature", "T\xC3\x86" "ble", "TAEble", true},
                      TypeTextCase{"QuotedRange", "set of 'a'..'z'", "set of 'a'..'z'", false},
                      TypeTextCase{"AccentInLiteral", "set of '\xC3\xA9'..'z'", "set of '\xC3\xA9'..'z'", false},
                      TypeTextCase{"DoubledApostrophe", "set of 'it''s'", "set of 'it''s'", false},
                      TypeTextCase{"Unclosed", "set of 'a", "set of Xa", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypeReferenceTest, TheUsesLookupReadsTheTextThatWasParsed) {
  Reverse();
  // «A.TÆble» becomes «A.TAEble», A's type; its unit gets into C's interface uses clause.
  EXPECT_EQ(symbols::CheckTypeText(*Type("C", "TPublic"), "A.T\xC3\x86" "ble", false), "A.TAEble");
  // A declares TAEble and nothing spelled with the ligature, so this entry can only come from a
  // lookup of the replaced text.
  EXPECT_EQ(Uses("C", false), std::vector<std::string>{"A"});
}

TEST_F(TypeReferenceTest, ATextThatDoesNotParseAddsNoUsesEntry) {
  Reverse();
  // Each character is allowed, so the text comes back as it was, but the dangling plus keeps it
  // from being parsed and TItem is not looked up.
  EXPECT_EQ(symbols::CheckTypeText(*Type("C", "TPublic"), "TItem +", false), "TItem +");
  EXPECT_EQ(Uses("C", false), std::vector<std::string>{});
  EXPECT_EQ(Uses("C", true), std::vector<std::string>{});
}

}  // namespace
}  // namespace tw::test
