// Dependent types and subranges: the relation or "ofType" attribute that reverse engineering gives
// each kind, the bounds of subranges, and forward engineering from the model: a relation, an
// attribute or neither, several relations, new declarations of each kind, bounds missing in the
// model and bounds that are expressions, and the unchanged model keeping every byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "delphi/Unit.h"
#include "parser/DelphiParser.h"
#include "rose/RoseUtilities.h"
#include "symbols/DependentTypeKinds.h"
#include "symbols/RangeSymbol.h"
#include "tests/symbols/TypeKindsFixture.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

using symbols::TTypeSymbol;

class DependentTypeSymbolTest : public TUnitTest {
 public:
  void SetUp() override {
    TUnitTest::SetUp();
    OpenProject(KindsFiles(), "P.dpr");
    BuildTree().ReverseEngineerSymbol();
  }
  rose::Class Cls(const std::string& name) const { return Find("Kinds::" + name).As<rose::Class>(); }
  TTypeSymbol* Type(const std::string& name) const {
    return symbols::SymbolAs<TTypeSymbol>(UnitNamed("Kinds")->FindChild(name, TTypeSymbol::Class()));
  }
  std::string Kinds() const { return FileBytes("Kinds.pas"); }
  // The unit's text with one piece replaced.
  static std::string KindsWith(const std::string& before, const std::string& after) {
    std::string text = kKindsUnit;
    const std::size_t at = text.find(before);
    if (at == std::string::npos) return "<" + before + " not in the unit>";
    text.replace(at, before.size(), after);
    return text;
  }
  // A new class of the unit with the stereotype.
  rose::Class NewClass(const std::string& name, const std::string& stereotype) {
    rose::Class cls = Find("Kinds").As<rose::Category>().AddClass(name);
    cls.SetStereotype(stereotype);
    cls.AddAssignedModule(rose::theRoseUtilities->FindModule(Model().RootSubsystem(), "Kinds"));
    return cls;
  }
  std::vector<std::string> WarningsAbout(const std::string& name) const {
    std::vector<std::string> found;
    for (const std::string& line : Logged("warning"))
      if (line.find(name) != std::string::npos) found.push_back(line);
    return found;
  }
};

// How the model carries a type's referenced type after reverse engineering.
struct TCarried {
  const char* type;
  const char* symbolClass;
  const char* stereotype;
  const char* dependency;  // the supplier of the one dependency "ofType", or ""
  const char* inherit;     // the supplier of the one inherit relation "ofType", or ""
  const char* ofType;      // the type of the attribute "ofType", or "" for none
};

TEST_F(DependentTypeSymbolTest, ReverseCarriesTheReferencedTypeByOneRelationOrByTheOfTypeAttribute) {
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  const TCarried cases[] = {
      {"TShapes", "TSetTypeSymbol", "Set", "TShapeKind", "", ""},
      {"TBytes", "TSetTypeSymbol", "Set", "", "", "Byte"},
      {"TDigits", "TSetTypeSymbol", "Set", "", "", "0..9"},
      {"TMyFoo", "TTypeIdSymbol", "TypeId", "", "TFoo", ""},
      {"TNewFoo", "TNewTypeIdSymbol", "NewTypeId", "", "TFoo", ""},
      {"TFooClass", "TClassRefSymbol", "ClassRef", "TFoo", "", ""},
      {"PShapeKind", "TPointerSymbol", "Pointer", "TShapeKind", "", ""},
      {"TLog", "TFileTypeSymbol", "File", "", "", ""},
      {"TKindFile", "TFileTypeSymbol", "File", "TShapeKind", "", ""},
      {"TCorners", "TArraySymbol", "Array", "TShapeKind", "", ""},
  };
  for (const TCarried& c : cases) {
    SCOPED_TRACE(c.type);
    const rose::Class cls = Cls(c.type);
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls.Stereotype(), c.stereotype);
    ASSERT_NE(Type(c.type), nullptr);
    EXPECT_STREQ(Type(c.type)->ClassName(), c.symbolClass);
    EXPECT_FALSE(Type(c.type)->GetDiffers());
    const auto dependencies = cls.GetClassDependencies();
    ASSERT_EQ(dependencies.Count(), *c.dependency != '\0' ? 1 : 0);
    if (*c.dependency != '\0') {
      EXPECT_EQ(dependencies.GetAt(1).Name(), "ofType");
      EXPECT_EQ(dependencies.GetAt(1).GetSupplierClass().Name(), c.dependency);
    }
    const auto inherits = cls.GetInheritRelations();
    ASSERT_EQ(inherits.Count(), *c.inherit != '\0' ? 1 : 0);
    if (*c.inherit != '\0') {
      EXPECT_EQ(inherits.GetAt(1).Name(), "ofType");
      EXPECT_EQ(inherits.GetAt(1).GetSupplierClass().Name(), c.inherit);
    }
    const rose::Attribute ofType = cls.Attributes().GetFirst("ofType");
    EXPECT_EQ(cls.Attributes().Count(), *c.ofType != '\0' ? 1 : 0);
    if (*c.ofType != '\0') {
      ASSERT_TRUE(ofType);
      EXPECT_EQ(ofType.Type(), c.ofType);
    }
  }
}

struct TBounds {
  const char* type;
  const char* low;
  const char* high;
};

TEST_F(DependentTypeSymbolTest, ReverseGivesASubrangeItsBoundsAsInitialValuesOfLowAndHigh) {
  const TBounds cases[] = {{"TSmall", "1", "10"}, {"TLetters", "'A'", "'Z'"}, {"TIndex", "0", "Max - 1"}};
  for (const TBounds& c : cases) {
    SCOPED_TRACE(c.type);
    const rose::Class cls = Cls(c.type);
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls.Stereotype(), "Range");
    EXPECT_STREQ(Type(c.type)->ClassName(), "TRangeSymbol");
    ASSERT_EQ(cls.Attributes().Count(), 2);
    EXPECT_EQ(cls.Attributes().GetAt(1).Name(), "Low");
    EXPECT_EQ(cls.Attributes().GetAt(1).InitValue(), c.low);
    EXPECT_EQ(cls.Attributes().GetAt(1).Type(), "");
    EXPECT_EQ(cls.Attributes().GetAt(2).Name(), "High");
    EXPECT_EQ(cls.Attributes().GetAt(2).InitValue(), c.high);
    EXPECT_FALSE(Type(c.type)->GetDiffers());
  }
}

TEST_F(DependentTypeSymbolTest, AModelThatGainedTheOtherCarrierLosesItAgainOnTheNextReverse) {
  // An untyped file holds neither; an alias of a class keeps only its relation.
  Cls("TLog").AddAttribute("ofType", "Byte", "");
  Cls("TLog").AddClassDependency("ofType", "Logical View::Kinds::TFoo");
  Cls("TMyFoo").AddAttribute("ofType", "Integer", "");
  BuildTree().ReverseEngineerSymbol();
  EXPECT_EQ(Cls("TLog").Attributes().Count(), 0);
  EXPECT_EQ(Cls("TLog").GetClassDependencies().Count(), 0);
  EXPECT_EQ(Cls("TMyFoo").Attributes().Count(), 0);
  EXPECT_EQ(Cls("TMyFoo").GetInheritRelations().Count(), 1);
}

TEST_F(DependentTypeSymbolTest, TheUnchangedModelForwardKeepsEveryByte) {
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  EXPECT_TRUE(Logged("warning").empty()) << testing::PrintToString(Logged("warning"));
  EXPECT_EQ(Kinds(), kKindsUnit);
  EXPECT_FALSE(std::filesystem::exists(FilePath("Kinds.pas~")));
}

TEST_F(DependentTypeSymbolTest, ARelationReplacingTheAttributeWritesTheClassAndUsesItsUnit) {
  rose::Class bytes = Cls("TBytes");
  bytes.DeleteAttribute(bytes.Attributes().GetFirst("ofType"));
  bytes.AddClassDependency("ofType", "Logical View::Extra::TExtraKind");
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  // The unit goes into the uses clause of the interface, where the set is declared.
  std::string expected = KindsWith("TBytes = set of Byte;", "TBytes = set of TExtraKind;");
  expected.replace(expected.find("interface\n\n") + 11, 0, "uses\n   Extra;\n\n");
  EXPECT_EQ(Kinds(), expected);
}

// One change of the model, the declaration it gives and the warnings about the type.
struct TForwardCase {
  const char* name;
  std::function<void(DependentTypeSymbolTest&)> change;
  const char* before;
  const char* after;
  std::vector<std::string> warnings;
};

class DependentTypeForwardTest : public DependentTypeSymbolTest, public testing::WithParamInterface<TForwardCase> {};

TEST_P(DependentTypeForwardTest, TheModelsChangeGivesTheDeclarationAndWarnings) {
  const TForwardCase& c = GetParam();
  c.change(*this);
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  EXPECT_EQ(Logged("warning"), c.warnings);
  EXPECT_EQ(Kinds(), KindsWith(c.before, c.after));
  // What was written reads again.
  EXPECT_TRUE(parser::TDelphiParser::ParseFile(FilePath("Kinds.pas").string()));
}

rose::Attribute AttributeOf(DependentTypeSymbolTest& test, const std::string& type, const std::string& name);

INSTANTIATE_TEST_SUITE_P(
    Changes, DependentTypeForwardTest,
    testing::Values(
        TForwardCase{"HighWithoutInitialValue",
                     [](DependentTypeSymbolTest& t) { AttributeOf(t, "TSmall", "High").SetInitValue(" "); },
                     "TSmall = 1..10;", "TSmall = 1..2;",
                     {"Highattribute in subrange class \"TSmall\" is missing init value.  Cannot determine upper "
                      "value of delphi range, using \"2\""}},
        TForwardCase{"LowMissing",
                     [](DependentTypeSymbolTest& t) {
                       t.Cls("TIndex").DeleteAttribute(AttributeOf(t, "TIndex", "Low"));
                     },
                     "TIndex = 0..Max - 1;", "TIndex = 1..Max - 1;",
                     {"Low attribute is missing from subrange class: TIndex|Cannot determine lower value of delphi "
                      "range, using \"1\""}},
        TForwardCase{"NegativeLow", [](DependentTypeSymbolTest& t) { AttributeOf(t, "TSmall", "Low").SetInitValue("-5"); },
                     "TSmall = 1..10;", "TSmall = -5..10;", {}},
        // Case alone changes nothing.
        TForwardCase{"BoundInOtherCase",
                     [](DependentTypeSymbolTest& t) { AttributeOf(t, "TIndex", "High").SetInitValue("MAX - 1"); },
                     "", "", {}},
        // A brace from the model opens no comment; inside a literal it stays.
        TForwardCase{"BracesInBounds",
                     [](DependentTypeSymbolTest& t) {
                       AttributeOf(t, "TSmall", "High").SetInitValue(" Max{} ");
                       AttributeOf(t, "TLetters", "High").SetInitValue("'}'");
                     },
                     "TSmall = 1..10;\n  TLetters = 'A'..'Z';", "TSmall = 1..MaxXX;\n  TLetters = 'A'..'}';", {}},
        TForwardCase{"AliasWithNeitherRelationNorAttribute",
                     [](DependentTypeSymbolTest& t) {
                       t.Cls("TMyFoo").DeleteInheritRel(t.Cls("TMyFoo").GetInheritRelations().GetAt(1));
                     },
                     "TMyFoo = TFoo;", "TMyFoo = TUnknownType;",
                     {"Cannot determine a source type for the type: TMyFoo|Model should use an attribute named: "
                      "ofType or a relationship.  Going to use TUnknownType."}},
        // A file left without either stays as it is.
        TForwardCase{"FileWithNeither",
                     [](DependentTypeSymbolTest& t) {
                       t.Cls("TKindFile").DeleteClassDependency(t.Cls("TKindFile").GetClassDependencies().GetAt(1));
                     },
                     "", "", {}},
        // The first of two relations wins; the warning comes with every read (the refresh, the
        // update and the comparison after it).
        TForwardCase{"TwoDependencies",
                     [](DependentTypeSymbolTest& t) {
                       t.Cls("TShapes").AddClassDependency("ofType", "Logical View::Kinds::TFoo");
                     },
                     "", "",
                     {"Delphi type \"TShapes\" should only have one dependency relationship",
                      "Delphi type \"TShapes\" should only have one dependency relationship",
                      "Delphi type \"TShapes\" should only have one dependency relationship"}},
        TForwardCase{"AttributeTypeChanged",
                     [](DependentTypeSymbolTest& t) { AttributeOf(t, "TDigits", "ofType").SetType(" 1..8 "); },
                     "TDigits = set of 0..9;", "TDigits = set of 1..8;", {}},
        TForwardCase{"RelationMovedToAnotherClass",
                     [](DependentTypeSymbolTest& t) {
                       rose::Class pointer = t.Cls("PShapeKind");
                       pointer.DeleteClassDependency(pointer.GetClassDependencies().GetAt(1));
                       pointer.AddClassDependency("ofType", "Logical View::Kinds::TPoint");
                     },
                     "PShapeKind = ^TShapeKind;", "PShapeKind = ^TPoint;", {}},
        // The index part of an array is never changed.
        TForwardCase{"ArrayOfAnotherType",
                     [](DependentTypeSymbolTest& t) {
                       rose::Class corners = t.Cls("TCorners");
                       corners.DeleteClassDependency(corners.GetClassDependencies().GetAt(1));
                       corners.AddAttribute("ofType", "Word", "");
                     },
                     "TCorners = array [1..4] of TShapeKind;", "TCorners = array [1..4] of Word;", {}}),
    [](const testing::TestParamInfo<TForwardCase>& info) { return std::string(info.param.name); });

rose::Attribute AttributeOf(DependentTypeSymbolTest& test, const std::string& type, const std::string& name) {
  return test.Cls(type).Attributes().GetFirst(name);
}

// A new class of each kind, with the carrier it is given, and the declaration it gets.
struct TNewDeclaration {
  const char* stereotype;
  const char* dependency;  // supplier of a dependency, or ""
  const char* inherit;     // supplier of an inherit relation, or ""
  const char* ofType;      // type of an "ofType" attribute, or ""
  const char* declaration;
};

TEST_F(DependentTypeSymbolTest, NewClassesOfEachKindGetTheirDeclarations) {
  const TNewDeclaration cases[] = {
      {"Array", "TShapeKind", "", "", "TNew1 = array of TShapeKind;"},
      {"Set", "", "", "Byte", "TNew2 = set of Byte;"},
      {"File", "", "", "", "TNew3 = file;"},
      {"Pointer", "TPoint", "", "", "TNew4 = ^ TPoint;"},
      {"ClassRef", "TFoo", "", "", "TNew5 = class of TFoo;"},
      {"TypeId", "", "TFoo", "", "TNew6 = TFoo;"},
      {"NewTypeId", "", "", "Integer", "TNew7 = type Integer;"},
  };
  int number = 0;
  for (const TNewDeclaration& c : cases) {
    rose::Class cls = NewClass("TNew" + std::to_string(++number), c.stereotype);
    if (*c.dependency != '\0') cls.AddClassDependency("ofType", std::string("Logical View::Kinds::") + c.dependency);
    if (*c.inherit != '\0') cls.AddInheritRel("ofType", std::string("Logical View::Kinds::") + c.inherit);
    if (*c.ofType != '\0') cls.AddAttribute("ofType", c.ofType, "");
  }
  rose::Class range = NewClass("TNew8", "Range");
  range.AddAttribute("Low", "", "'a'");
  range.AddAttribute("High", "", "'z'");
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  EXPECT_TRUE(Logged("warning").empty()) << testing::PrintToString(Logged("warning"));
  const std::string code = Kinds();
  for (const TNewDeclaration& c : cases) EXPECT_NE(code.find(c.declaration), std::string::npos) << c.declaration << "\n" << code;
  EXPECT_NE(code.find("TNew8 = 'a'..'z';"), std::string::npos) << code;
  EXPECT_EQ(code.find("temp"), std::string::npos) << code;
  EXPECT_TRUE(parser::TDelphiParser::ParseFile(FilePath("Kinds.pas").string()));
  // A second run has nothing more to write.
  const std::string written = Kinds();
  BuildTree().ForwardEngineerSymbol();
  EXPECT_EQ(Kinds(), written);
}

// A relation whose supplier is gone gives no name: an existing declaration stays as it is, and a
// new one is not left without its referenced type.
TEST_F(DependentTypeSymbolTest, ARelationToAMissingSupplierLeavesTheDeclarationAndCompletesANewOne) {
  Cls("TShapes").AddClassDependency("ofType", "Logical View::Nowhere::TGone");
  Cls("TShapes").DeleteClassDependency(Cls("TShapes").GetClassDependencies().GetAt(1));
  NewClass("TNewSet", "Set").AddClassDependency("ofType", "Logical View::Nowhere::TGone");
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  EXPECT_EQ(WarningsAbout("TShapes"), std::vector<std::string>{});
  EXPECT_EQ(WarningsAbout("TNewSet"),
            std::vector<std::string>{"Cannot determine a source type for the type: TNewSet|Model should use an "
                                     "attribute named: ofType or a relationship.  Going to use TUnknownType."});
  const std::string code = Kinds();
  EXPECT_NE(code.find("TShapes = set of TShapeKind;"), std::string::npos) << code;
  EXPECT_NE(code.find("TNewSet = set of TUnknownType;"), std::string::npos) << code;
  EXPECT_TRUE(parser::TDelphiParser::ParseFile(FilePath("Kinds.pas").string()));
}

// A declaration of neither shape is a broken invariant (the kind checks keep the two in step):
// the operations log their errors and change nothing.
TEST_F(DependentTypeSymbolTest, ADeclarationOfNeitherShapeIsLoggedAndLeftAlone) {
  auto* alias = symbols::SymbolAs<symbols::TDependentTypeSymbol>(Type("TMyFoo"));
  ASSERT_NE(alias, nullptr);
  delphi::TDelphiTypeDecl* own = alias->GetTypeDecl();
  alias->SetTypeDecl(Type("TSmall")->GetTypeDecl());
  display.lines.clear();
  EXPECT_EQ(alias->TypeRefText(), "");
  EXPECT_EQ(alias->GetTypeId(), nullptr);
  alias->SetTypeRefText("TFoo");
  alias->SetTypeDecl(own);
  const std::string invalid = "Type: TMyFoo does not have a valid type ref";
  const std::string internal =
      "Internal error: the delphiObject of TDependentTypeSymbol is not a DelphiCompoundTypeOfType of a DelphiTypeId";
  EXPECT_EQ(Logged("error"), (std::vector<std::string>{invalid, internal, internal, invalid}));
  BuildTree().ForwardEngineerSymbol();
  EXPECT_EQ(Kinds(), kKindsUnit);
}

}  // namespace
}  // namespace tw::test
