// Property symbols: properties of a class reverse-engineered into "Property" operations with their
// specifiers and index parameters, model operations of that stereotype written as properties,
// the unchanged model that keeps every byte, properties gone on either side, the type test of the
// item editor, and a property whose owner is no class.

#include <gtest/gtest.h>

#include <string>

#include "delphi/Property.h"
#include "rose/DelphiModelProperties.h"
#include "rose/RoseUtilities.h"
#include "symbols/ClassSymbol.h"
#include "symbols/PropertySymbol.h"
#include "tests/symbols/UnitTestSupport.h"
#include "tests/support/DumpBlock.h"

namespace tw::test {
namespace {

namespace props = rose::DelphiModelProperties;
using symbols::TClassSymbol;
using symbols::TPropertySymbol;

// Lists is named without an "in" path, so the unit has to be found by its name alone, as the
// Lists.pas that each test passes to OpenProject beside P.dpr.
constexpr char kProject[] = "program P;\nuses Lists;\nbegin\nend.\n";

// Each property stands for one case: a doc comment with a default value, an index with the default
// directive, a class as type, a published property with stored and nodefault, and a redeclaration
// without type. SetCount, GetItem, SetItem and FOwner are named but not declared, and the reverse
// run must still log no error. Tests compare or cut this text byte for byte, so a change here has
// to be repeated in their fragments.
constexpr char kListsUnit[] =
    "unit Lists;\n\ninterface\n\ntype\n"
    "  TCounter = class\n"
    "  private\n"
    "    FCount: Integer;\n"
    "  public\n"
    "    { The number of items. }\n"
    "    property Count: Integer read FCount write SetCount default 10;\n"
    "    property Items[Index: Integer]: string read GetItem write SetItem; default;\n"
    "    property Owner: TCounter read FOwner;\n"
    "  published\n"
    "    property Tag: Integer read FCount stored False nodefault;\n"
    "  end;\n\n"
    "  TRow = class(TCounter)\n"
    "  public\n"
    "    property Count;\n"
    "  end;\n\n"
    "implementation\n\nend.\n";

class PropertySymbolTest : public TUnitTest {
 protected:
  // A test starts with the project open but nothing reverse-engineered, so it has to call Reverse
  // before it looks for an operation in the model.
  void SetUp() override {
    TUnitTest::SetUp();
    OpenProject({{"P.dpr", kProject}, {"Lists.pas", kListsUnit}}, "P.dpr");
  }
  // Both runs call BuildTree first, so model edits made between Reverse and Forward are in place
  // before the symbols for the forward run are built.
  void Reverse() { BuildTree().ReverseEngineerSymbol(); }
  void Forward() { BuildTree().ForwardEngineerSymbol(); }
  rose::Class RoseClass(const std::string& name) const { return Find("Lists::" + name).As<rose::Class>(); }
  // A name that is not there gives an item that tests false; the test of a property gone from the
  // code relies on this.
  rose::Operation Operation(const std::string& className, const std::string& name) const {
    return RoseClass(className).Operations().GetFirst(name);
  }
  // Needs a built tree that holds Lists, because the unit symbol is dereferenced directly.
  TClassSymbol* ClassNamed(const std::string& name) const {
    return symbols::SymbolAs<TClassSymbol>(UnitNamed("Lists")->FindChild(name, TClassSymbol::Class()));
  }
  // Null when either the class or the property has no symbol, so one check by the caller covers
  // both.
  TPropertySymbol* PropertyNamed(const std::string& className, const std::string& name) const {
    TClassSymbol* owner = ClassNamed(className);
    return owner != nullptr ? symbols::SymbolAs<TPropertySymbol>(owner->FindChild(name, TPropertySymbol::Class()))
                            : nullptr;
  }
  std::string Lists() const { return FileBytes("Lists.pas"); }
};

TEST_F(PropertySymbolTest, ReverseGivesEachPropertyAPropertyOperation) {
  Reverse();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  const std::string counter = DumpBlock(Dump(), "Class \"TCounter\"");
  // "default 10" is split into two model properties, the specifier "default" and the value "10".
  // The match is one unbroken text, so the order and indentation of the dump lines count too.
  EXPECT_NE(counter.find("        Operation \"Count\" <<Property>> : \"Integer\" PublicAccess\n"
                         "          property Delphi.Property_Read = \"FCount\"\n"
                         "          property Delphi.Property_Write = \"SetCount\"\n"
                         "          property Delphi.Property_DefaultSpecifier = \"default\"\n"
                         "          property Delphi.Property_DefaultValue = \"10\"\n"
                         "          doc \"The number of items.\"\n"),
            std::string::npos)
      << counter;
  // The "default;" after the closing semicolon marks the default array property and becomes the
  // flag IsDefaultProperty. It is kept apart from the DefaultSpecifier that Count gets from
  // "default 10".
  EXPECT_NE(counter.find("        Operation \"Items\" <<Property>> : \"string\" PublicAccess\n"
                         "          property Delphi.Property_Read = \"GetItem\"\n"
                         "          property Delphi.Property_Write = \"SetItem\"\n"
                         "          property Delphi.Property_IsDefaultProperty = \"True\"\n"
                         "          Parameter \"Index\" : \"Integer\"\n"),
            std::string::npos)
      << counter;
  // A property typed with a class is a property all the same; its type is not resolved.
  EXPECT_NE(counter.find("        Operation \"Owner\" <<Property>> : \"TCounter\" PublicAccess\n"), std::string::npos)
      << counter;
  const rose::Operation tag = Operation("TCounter", "Tag");
  EXPECT_EQ(rose::theRoseUtilities->GetVisibility(tag, tag.ExportControl()), core::TDelphiVisibility::Published);
  EXPECT_EQ(props::GetToolProperty(tag, props::kPropertyStored), "False");
  // nodefault shares one model property with default, so an operation can carry only one of the
  // two.
  EXPECT_EQ(props::GetToolProperty(tag, props::kPropertyDefaultSpecifier), "nodefault");
  // A redeclaration without type keeps an empty return type.
  EXPECT_EQ(Operation("TRow", "Count").ReturnType(), "");
  EXPECT_EQ(Operation("TRow", "Count").Stereotype(), "Property");

  // Read again, every property agrees with its code.
  BuildTree();
  // The first pair spells out its type so that the list's element type can be deduced; the bare
  // braces after it then convert to that type.
  for (const auto& [owner, name] : {std::pair{"TCounter", "Count"}, {"TCounter", "Items"}, {"TCounter", "Owner"},
                                    {"TCounter", "Tag"}, {"TRow", "Count"}}) {
    TPropertySymbol* property = PropertyNamed(owner, name);
    ASSERT_NE(property, nullptr) << owner << "." << name;
    EXPECT_FALSE(property->GetDiffers()) << owner << "." << name;
  }
  EXPECT_EQ(PropertyNamed("TCounter", "Items")->Parameters.Count(), 1);
}

TEST_F(PropertySymbolTest, TheUnchangedModelForwardKeepsEveryByte) {
  Reverse();
  // Drops the messages of the reverse run, so that the checks below judge the forward run alone.
  display.lines.clear();
  Forward();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  EXPECT_TRUE(Logged("warning").empty()) << testing::PrintToString(Logged("warning"));
  EXPECT_EQ(Lists(), kListsUnit);
}

TEST_F(PropertySymbolTest, AModelOperationOfThePropertyStereotypeIsWrittenAsAProperty) {
  Reverse();
  rose::Class counter = RoseClass("TCounter");
  rose::Operation size = counter.AddOperation("Size", "Cardinal");
  size.SetStereotype("property");  // any letter case
  rose::theRoseUtilities->SetVisibility(size, size.ExportControl(), core::TDelphiVisibility::Public);
  // Write is set before read on purpose of the check below: the code must still come out as "read
  // GetSize write SetSize", whatever the order of setting.
  props::SetToolProperty(size, props::kPropertyWrite, "SetSize");
  props::SetToolProperty(size, props::kPropertyRead, "GetSize");
  props::SetToolProperty(size, props::kPropertyDefaultSpecifier, "default");  // no value: no specifier
  rose::Operation cells = counter.AddOperation("Cells", "");
  cells.SetStereotype("Property");
  cells.AddParameter("Col", "Integer", "", 1);
  // Name and type are both empty, so this one parameter calls for both replacements, "Arg" and
  // "UnknownType", and for both warnings.
  cells.AddParameter("", "", "", 2);
  props::SetToolProperty(cells, props::kPropertyRead, "GetCell");
  Forward();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  const std::string code = Lists();
  EXPECT_NE(code.find("    property Size : Cardinal read GetSize write SetSize;\n"), std::string::npos) << code;
  // An index parameter without type gets "UnknownType"; an empty return type, no type at all.
  EXPECT_NE(code.find("    property Cells\n       [Col : Integer;\n        Arg : UnknownType] read GetCell;\n"),
            std::string::npos)
      << code;
  // The unnamed parameter is named in the model too.
  EXPECT_EQ(Logged("warning"),
            (std::vector<std::string>{
                "Parameter name \"\" is invalid. \"Arg\" used instead. Model fixed.|while processing Logical "
                "View::Lists::TCounter::Cells::Arg",
                "Required type is missing. \"UnknownType\" will be used instead.|while processing Lists.TCounter.Cells"}));
  // The class ends with a published section: the new public properties get a section of their own.
  EXPECT_NE(code.find("  published\n    property Tag: Integer read FCount stored False nodefault;\n  public\n"
                      "    property Size"),
            std::string::npos)
      << code;
}

TEST_F(PropertySymbolTest, ChangedSpecifiersAreWrittenInTheTablesOrder) {
  Reverse();
  rose::Operation count = Operation("TCounter", "Count");
  props::SetToolProperty(count, props::kPropertyStored, "IsStored");
  props::SetToolProperty(count, props::kPropertyIndex, "1");
  // Only the value is emptied and the specifier stays "default" in the model; without a value the
  // whole "default 10" must vanish from the code.
  props::SetToolProperty(count, props::kPropertyDefaultValue, "");
  rose::Operation items = Operation("TCounter", "Items");
  props::SetToolProperty(items, props::kPropertyIsDefaultProperty, "False");
  Forward();
  std::string expected = kListsUnit;
  // A failed ASSERT_NE leaves only this lambda, not the test, but it does keep npos from reaching
  // std::string::replace, which would throw.
  auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t at = expected.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    expected.replace(at, from.size(), to);
  };
  // Index was set after stored, yet it is written first, ahead of read, while stored comes last.
  replace("read FCount write SetCount default 10;", "index 1 read FCount write SetCount stored IsStored;");
  replace("read GetItem write SetItem; default;", "read GetItem write SetItem;");
  EXPECT_EQ(Lists(), expected);
}

TEST_F(PropertySymbolTest, APropertyGoneFromTheModelIsWrappedAsDeletedCode) {
  Reverse();
  RoseClass("TCounter").DeleteOperation(Operation("TCounter", "Owner"));
  display.lines.clear();
  Forward();
  EXPECT_EQ(Logged("warning"), std::vector<std::string>{"Delphi item commented out: Lists.TCounter.Owner"});
  std::string expected = kListsUnit;
  // The text includes its line break, so the two directives end up on lines of their own around
  // the untouched declaration.
  const std::string owner = "    property Owner: TCounter read FOwner;\n";
  expected.replace(expected.find(owner), owner.size(), "{$IFDEF DELETED}\n" + owner + "{$ENDIF}\n");
  EXPECT_EQ(Lists(), expected);
}

TEST_F(PropertySymbolTest, APropertyGoneFromTheCodeMovesToDeletedItems) {
  Reverse();
  std::string unit = kListsUnit;
  const std::string tag = "    property Tag: Integer read FCount stored False nodefault;\n";
  unit.erase(unit.find(tag), tag.size());
  // The old tree goes before the files are replaced, so that no symbols built over the former unit
  // outlive it.
  tree.reset();
  OpenProject({{"P.dpr", kProject}, {"Lists.pas", unit}}, "P.dpr");
  Reverse();
  EXPECT_FALSE(Operation("TCounter", "Tag"));
  // The operation is kept rather than lost: it moves to a class under "Deleted Items" that repeats
  // the path Lists::TCounter.
  const rose::Class mirror = Find("Deleted Items::Lists::TCounter").As<rose::Class>();
  ASSERT_TRUE(mirror);
  EXPECT_TRUE(mirror.Operations().GetFirst("Tag"));
  EXPECT_TRUE(Operation("TCounter", "Count"));
}

TEST_F(PropertySymbolTest, HasTypeEquatesQualifiedAndShortNamesOfOneType) {
  Reverse();
  BuildTree();
  TPropertySymbol* owner = PropertyNamed("TCounter", "Owner");
  ASSERT_NE(owner, nullptr);
  // Stays alive to the end of the test, so it is in place for all the HasType calls below.
  delphi::TCurrentSourceFile current(*UnitNamed("Lists")->GetDelphiUnit());
  EXPECT_TRUE(owner->HasType("TCounter"));
  EXPECT_TRUE(owner->HasType("Lists.TCounter"));
  EXPECT_TRUE(owner->HasType("tcounter"));
  // TRow descends from TCounter, but the test is for the same type, not for a compatible one.
  EXPECT_FALSE(owner->HasType("TRow"));
  EXPECT_FALSE(owner->HasType("Lists.TRow"));
  // Predefined type names are compared by their text only.
  TPropertySymbol* count = PropertyNamed("TCounter", "Count");
  EXPECT_TRUE(count->HasType("integer"));
  EXPECT_FALSE(count->HasType("System.Integer"));
  EXPECT_FALSE(count->HasType("Cardinal"));
}

TEST_F(PropertySymbolTest, ADifferingIndexCountOrVisibilityMarksTheSymbol) {
  Reverse();
  // The model's Items now has two index parameters against one in the code.
  Operation("TCounter", "Items").AddParameter("Extra", "Integer", "", 2);
  rose::Operation tag = Operation("TCounter", "Tag");
  // The code declares Tag as published, so public in the model is enough to make the sides differ.
  rose::theRoseUtilities->SetVisibility(tag, tag.ExportControl(), core::TDelphiVisibility::Public);
  BuildTree();
  EXPECT_TRUE(PropertyNamed("TCounter", "Items")->GetDiffers());
  EXPECT_TRUE(PropertyNamed("TCounter", "Tag")->GetDiffers());
  // Count was left alone and shows that a difference in one property does not spread to its
  // neighbours.
  EXPECT_FALSE(PropertyNamed("TCounter", "Count")->GetDiffers());
}

TEST_F(PropertySymbolTest, APropertyOfAnInterfaceRoundTripsWithoutWarnings) {
  const std::string unit =
      "unit Lists;\n\ninterface\n\ntype\n  IItems = interface\n    function GetCount: Integer;\n"
      "    property Count: Integer read GetCount;\n  end;\n\nimplementation\n\nend.\n";
  // Replaces the project that SetUp opened; the helpers still work because the unit is again
  // called Lists.
  OpenProject({{"P.dpr", kProject}, {"Lists.pas", unit}}, "P.dpr");
  Reverse();
  // An interface has no visibility sections, so its property is taken as public.
  EXPECT_EQ(Operation("IItems", "Count").ExportControl().Name(), "PublicAccess");
  display.lines.clear();
  Forward();
  EXPECT_TRUE(Logged("warning").empty()) << testing::PrintToString(Logged("warning"));
  EXPECT_EQ(Lists(), unit);
}

TEST_F(PropertySymbolTest, APropertyOutsideAClassIsAnError) {
  Reverse();
  BuildTree();
  symbols::TUnitSymbol* unit = UnitNamed("Lists");
  // The symbol is made by hand directly under the unit, in its Types list, to get a property whose
  // parent is no class.
  auto* loose = symbols::SymbolAs<TPropertySymbol>(TPropertySymbol::Class().CreateChild("Loose", *unit, unit->Types));
  // A valid property operation is bound to it, which leaves the wrong owner as the only reason to
  // fail.
  loose->AssignRoseItem(Operation("TCounter", "Count"));
  loose->CreateDelphiItem();
  EXPECT_EQ(Logged("error"), std::vector<std::string>{"Properties can only be defined in a class: Lists.Loose"});
  // The refusal is reported through the log, and the symbol stays without a code side.
  EXPECT_EQ(loose->GetDelphiItem(), nullptr);
}

}  // namespace
}  // namespace tw::test
