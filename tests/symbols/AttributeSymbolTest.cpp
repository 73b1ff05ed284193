// Attribute symbols: fields of a class reverse-engineered into model attributes with type and
// visibility, new model attributes written as fields, attributes of interfaces moved out of the
// model, and a forward run of the unchanged model that keeps every byte.

#include <gtest/gtest.h>

#include "delphi/Unit.h"
#include "rose/RoseUtilities.h"
#include "symbols/AttributeSymbol.h"
#include "symbols/ClassSymbol.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

using symbols::TAttributeSymbol;

constexpr char kProject[] = "program P;\nuses Kinds;\nbegin\nend.\n";

constexpr char kKindsUnit[] =
    "unit Kinds;\n\ninterface\n\ntype\n"
    "  TColorKind = (ckRed, ckBlue);\n\n"
    "  IThing = interface\n    procedure Draw;\n  end;\n\n"
    "  TShape = class\n"
    "  private\n"
    "    { The width in pixels. }\n"
    "    FWidth: Integer;\n"
    "    FLeft, FTop: Integer;\n"
    "  protected\n"
    "    FColor: TColorKind;\n"
    "    FKinds: set of TColorKind;\n"
    "    FOwner: TShape;\n"
    "  public\n"
    "    FName: string;\n"
    "  published\n"
    "    FTag: Integer;\n"
    "  end;\n\n"
    "implementation\n\nend.\n";

class AttributeSymbolTest : public TUnitTest {
 protected:
  void SetUp() override {
    TUnitTest::SetUp();
    OpenProject({{"P.dpr", kProject}, {"Kinds.pas", kKindsUnit}}, "P.dpr");
    BuildTree().ReverseEngineerSymbol();
  }
  rose::Attribute Attribute(const std::string& path) const { return Find(path).As<rose::Attribute>(); }
  std::string Kinds() const { return FileBytes("Kinds.pas"); }
};

struct TReversedField {
  const char* name;
  const char* type;
  const char* exportControl;
  core::TDelphiVisibility visibility;
};

TEST_F(AttributeSymbolTest, ReverseGivesEachPlainFieldAnAttributeWithTypeAndVisibility) {
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  const TReversedField cases[] = {
      {"FWidth", "Integer", "PrivateAccess", core::TDelphiVisibility::Private},
      {"FLeft", "Integer", "PrivateAccess", core::TDelphiVisibility::Private},
      {"FTop", "Integer", "PrivateAccess", core::TDelphiVisibility::Private},
      {"FColor", "TColorKind", "ProtectedAccess", core::TDelphiVisibility::Protected},
      {"FKinds", "set of TColorKind", "ProtectedAccess", core::TDelphiVisibility::Protected},
      {"FName", "string", "PublicAccess", core::TDelphiVisibility::Public},
      {"FTag", "Integer", "PublicAccess", core::TDelphiVisibility::Published},
  };
  for (const TReversedField& field : cases) {
    SCOPED_TRACE(field.name);
    const rose::Attribute attribute = Attribute(std::string("Kinds::TShape::") + field.name);
    ASSERT_TRUE(attribute);
    EXPECT_EQ(attribute.Type(), field.type);
    EXPECT_EQ(attribute.ExportControl().Name(), field.exportControl);
    EXPECT_EQ(rose::theRoseUtilities->GetVisibility(attribute, attribute.ExportControl()), field.visibility);
  }
  EXPECT_EQ(Attribute("Kinds::TShape::FWidth").Documentation(), "The width in pixels.");
  // A field typed with a class is no attribute.
  EXPECT_FALSE(Find("Kinds::TShape::FOwner"));
  // The symbols are paired and agree with their code.
  auto* shape = symbols::SymbolAs<symbols::TClassSymbol>(
      UnitNamed("Kinds")->FindChild("TShape", symbols::TTypeSymbol::Class()));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->Attributes.Count(), 7);
  for (symbols::TSourceSymbol* attribute : shape->Attributes) {
    EXPECT_TRUE(TAttributeSymbol::Class().IsExactInstance(attribute));
    EXPECT_FALSE(attribute->GetDiffers()) << attribute->Name();
  }
}

TEST_F(AttributeSymbolTest, TheUnchangedModelForwardKeepsEveryByte) {
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  // Nothing of the class's members is reported (the enumeration has its own note).
  for (const std::string& line : Logged("warning")) EXPECT_EQ(line.find("TShape"), std::string::npos) << line;
  EXPECT_EQ(Kinds(), kKindsUnit);
}

TEST_F(AttributeSymbolTest, ANewModelAttributeIsWrittenAsAField) {
  rose::Attribute depth = Find("Kinds::TShape").As<rose::Class>().AddAttribute("FDepth", "Double", "");
  rose::theRoseUtilities->SetVisibility(depth, depth.ExportControl(), core::TDelphiVisibility::Protected);
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  std::string code = Kinds();
  const std::string added = "\n    FDepth : Double;";
  const std::size_t at = code.find(added);
  ASSERT_NE(at, std::string::npos) << code;
  EXPECT_LT(code.find("  protected\n"), at);
  EXPECT_GT(code.find("  public\n"), at);
  code.erase(at, added.size());
  EXPECT_EQ(code, kKindsUnit);
}

struct TTypeChange {
  const char* attribute;
  const char* type;
  const char* before;  // the text replaced in the unit
  const char* after;
};

class AttributeTypeChangeTest : public AttributeSymbolTest, public testing::WithParamInterface<TTypeChange> {};

TEST_P(AttributeTypeChangeTest, ARetypedAttributeChangesOnlyItsOwnDeclaration) {
  const TTypeChange& change = GetParam();
  Attribute(std::string("Kinds::TShape::") + change.attribute).SetType(change.type);
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  std::string expected = kKindsUnit;
  if (std::string(change.before) != change.after) {
    const std::size_t at = expected.find(change.before);
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, std::string(change.before).size(), change.after);
  }
  EXPECT_EQ(Kinds(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AttributeTypeChangeTest,
    testing::Values(TTypeChange{"FWidth", "Cardinal", "FWidth: Integer;", "FWidth: Cardinal;"},
                    // Case alone is no change.
                    TTypeChange{"FName", "STRING", "", ""},
                    // The second of two names sharing a declaration gets one of its own.
                    TTypeChange{"FTop", "Word", "FLeft, FTop: Integer;", "FLeft: Integer;\n    FTop : Word;"}));

TEST_F(AttributeSymbolTest, UnnamedAndUntypedModelAttributesGetDefaults) {
  rose::Class shape = Find("Kinds::TShape").As<rose::Class>();
  shape.AddAttribute("", "", "");
  shape.AddAttribute("", "Byte", "");
  BuildTree().ForwardEngineerSymbol();
  const std::string code = Kinds();
  EXPECT_NE(code.find("theAttribute : UnknownType;"), std::string::npos) << code;
  EXPECT_NE(code.find("theAttribute2 : Byte;"), std::string::npos) << code;
  EXPECT_EQ(code.find("temp"), std::string::npos) << code;
  EXPECT_FALSE(Logged("warning").empty());
}

TEST_F(AttributeSymbolTest, AnAttributeOfAnInterfaceIsAnErrorAndLeavesTheModel) {
  Find("Kinds::IThing").As<rose::Class>().AddAttribute("FCount", "Integer", "");
  BuildTree().ForwardEngineerSymbol();
  EXPECT_EQ(Logged("error"), std::vector<std::string>{"interfaces cannot have fields: Kinds.IThing.FCount"});
  EXPECT_FALSE(Find("Kinds::IThing::FCount"));
  EXPECT_TRUE(Find("Deleted Items::Kinds::IThing::FCount"));
  EXPECT_EQ(Kinds(), kKindsUnit);
  // The next run has nothing left to complain about.
  BuildTree().ForwardEngineerSymbol();
  EXPECT_EQ(Logged("error").size(), 1u);
}

}  // namespace
}  // namespace tw::test
