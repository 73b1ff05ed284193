// Attribute symbols: fields of a class reverse-engineered into model attributes with type and
// visibility, new model attributes written as fields, attributes of interfaces moved out of the
// model, and a forward run of the unchanged model that keeps every byte.

#include <gtest/gtest.h>

#include <algorithm>

#include "delphi/Unit.h"
#include "rose/RoseUtilities.h"
#include "symbols/AttributeSymbol.h"
#include "symbols/ClassSymbol.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

using symbols::TAttributeSymbol;

constexpr char kProject[] = "program P;\nuses Kinds;\nbegin\nend.\n";

// The fields cover a shared declaration, all four visibilities, a set, and types declared in this
// unit. The unit also has an interface and a variable outside any class. Tests compare the whole
// text, so its spacing counts.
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
    "var\n  GCount: Integer;\n\n"
    "implementation\n\nend.\n";

// Each test begins with a model reverse-engineered from the unit, so whatever a forward run writes
// comes from the test's own change.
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

// One expected attribute. Export control and visibility are separate because FName and FTag share
// "PublicAccess" and differ only in the second.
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
  // A field typed with a class, or with another type the project declares, is an association.
  EXPECT_FALSE(Find("Kinds::TShape::FOwner"));
  EXPECT_FALSE(Find("Kinds::TShape::FColor"));
  // The symbols are paired and agree with their code.
  auto* shape = symbols::SymbolAs<symbols::TClassSymbol>(
      UnitNamed("Kinds")->FindChild("TShape", symbols::TTypeSymbol::Class()));
  ASSERT_NE(shape, nullptr);
  // The six are the rows of the table. The two associations are FColor and FOwner; FKinds stays an
  // attribute although its element type is the same as FColor's.
  EXPECT_EQ(shape->Attributes.Count(), 6);
  EXPECT_EQ(shape->Associations.Count(), 2);
  // A variable of the unit is an attribute of the unit's own model class.
  symbols::TUnitSymbol* unit = UnitNamed("Kinds");
  // Asserted before the first element is read, since an empty list has none.
  ASSERT_EQ(unit->Attributes.Count(), 1);
  symbols::TSourceSymbol* count = *unit->Attributes.begin();
  EXPECT_EQ(count->GetRoseItem().As<rose::Attribute>().Type(), "Integer");
  EXPECT_EQ(count->GetRoseItem().As<rose::Attribute>().ExportControl().Name(), "PublicAccess");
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
  // TShape already has a protected section, so the field must go there and not into a new one.
  rose::theRoseUtilities->SetVisibility(depth, depth.ExportControl(), core::TDelphiVisibility::Protected);
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  std::string code = Kinds();
  // Starts with the line break before the field and leaves out the one after it, so that cutting
  // exactly this text restores the original unit.
  const std::string added = "\n    FDepth : Double;";
  const std::size_t at = code.find(added);
  ASSERT_NE(at, std::string::npos) << code;
  // The field must stand between the two headings, which is the protected section.
  EXPECT_LT(code.find("  protected\n"), at);
  EXPECT_GT(code.find("  public\n"), at);
  code.erase(at, added.size());
  EXPECT_EQ(code, kKindsUnit);
}

// One retyping and the edit it should make in the unit. When before and after are equal, the unit
// is expected to stay as it is.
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
  // The empty pair skips the search, as no text is to be replaced.
  if (std::string(change.before) != change.after) {
    const std::size_t at = expected.find(change.before);
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, std::string(change.before).size(), change.after);
  }
  EXPECT_EQ(Kinds(), expected);
}

// Three outcomes: a type replaced in place, a type that differs only in case and leaves "string"
// as written, and a split. In the split, FTop leaves "FLeft, FTop: Integer;", FLeft keeps the old
// type, and FTop follows on a line of its own with the new one.
INSTANTIATE_TEST_SUITE_P(
    Changes, AttributeTypeChangeTest,
    testing::Values(TTypeChange{"FWidth", "Cardinal", "FWidth: Integer;", "FWidth: Cardinal;"},
                    // Case alone is no change.
                    TTypeChange{"FName", "STRING", "", ""},
                    // The second of two names sharing a declaration gets one of its own.
                    TTypeChange{"FTop", "Word", "FLeft, FTop: Integer;", "FLeft: Integer;\n    FTop : Word;"}));

TEST_F(AttributeSymbolTest, UnnamedAndUntypedModelAttributesGetDefaults) {
  rose::Class shape = Find("Kinds::TShape").As<rose::Class>();
  // Neither name nor type: both are filled in, giving "theAttribute : UnknownType". The second
  // attribute has a type but wants the same default name, so it gets the number 2.
  shape.AddAttribute("", "", "");
  shape.AddAttribute("", "Byte", "");
  BuildTree().ForwardEngineerSymbol();
  const std::string code = Kinds();
  EXPECT_NE(code.find("theAttribute : UnknownType;"), std::string::npos) << code;
  EXPECT_NE(code.find("theAttribute2 : Byte;"), std::string::npos) << code;
  EXPECT_EQ(code.find("temp"), std::string::npos) << code;
  const std::vector<std::string> warnings = Logged("warning");
  // Looked for among the warnings, not compared with the whole list, since other parts of the unit
  // can add their own.
  EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                      "Required type is missing. \"UnknownType\" will be used instead.|"
                      "while processing Kinds.TShape.theAttribute"),
            warnings.end())
      << testing::PrintToString(warnings);
}

TEST_F(AttributeSymbolTest, AFieldWhoseAttributeIsGoneIsCommentedOut) {
  rose::Class shape = Find("Kinds::TShape").As<rose::Class>();
  // FWidth is alone in its declaration and FTop is the second name of a shared one, so each needs
  // a different form of commenting out.
  shape.DeleteAttribute(Attribute("Kinds::TShape::FWidth"));
  shape.DeleteAttribute(Attribute("Kinds::TShape::FTop"));
  BuildTree().ForwardEngineerSymbol();
  std::vector<std::string> warnings;
  // Keeps only the messages about TShape, because the enumeration has a warning of its own.
  for (const std::string& line : Logged("warning"))
    if (line.find("TShape") != std::string::npos) warnings.push_back(line);
  EXPECT_EQ(warnings, (std::vector<std::string>{"Delphi item commented out: Kinds.TShape.FWidth",
                                                "Delphi item commented out: Kinds.TShape.FTop"}));
  std::string expected = kKindsUnit;
  // A lone field is enclosed with its comment and full lines. For FTop the conditional starts
  // before the comma, so that without it "FLeft: Integer;" remains as valid code.
  for (const auto& [before, after] : std::vector<std::pair<std::string, std::string>>{
           {"    { The width in pixels. }\n    FWidth: Integer;\n",
            "{$IFDEF DELETED}\n    { The width in pixels. }\n    FWidth: Integer;\n{$ENDIF}\n"},
           {"FLeft, FTop: Integer;", "FLeft{$IFDEF DELETED}, FTop{$ENDIF}: Integer;"}}) {
    expected.replace(expected.find(before), before.size(), after);
  }
  EXPECT_EQ(Kinds(), expected);
}

TEST_F(AttributeSymbolTest, AnAttributeOfAnInterfaceIsAnErrorAndLeavesTheModel) {
  Find("Kinds::IThing").As<rose::Class>().AddAttribute("FCount", "Integer", "");
  BuildTree().ForwardEngineerSymbol();
  // Compared as a whole list: exactly one error, naming the attribute by its full path.
  EXPECT_EQ(Logged("error"), std::vector<std::string>{"interfaces cannot have fields: Kinds.IThing.FCount"});
  EXPECT_FALSE(Find("Kinds::IThing::FCount"));
  // The attribute is kept under the same path below "Deleted Items", so it can still be found
  // after leaving the interface.
  EXPECT_TRUE(Find("Deleted Items::Kinds::IThing::FCount"));
  EXPECT_EQ(Kinds(), kKindsUnit);
  // The next run has nothing left to complain about.
  BuildTree().ForwardEngineerSymbol();
  // The display was not cleared, so the error of the first run is still counted; a size of 1 means
  // that the second added none.
  EXPECT_EQ(Logged("error").size(), 1u);
}

}  // namespace
}  // namespace tw::test
