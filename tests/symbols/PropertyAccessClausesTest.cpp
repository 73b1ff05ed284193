// The specifiers of a property exchanged with the "Property_" model properties of its operation:
// what the code gives the model, the specifier list the model gives the code in the table's order,
// and unchanged specifiers that keep their layout, comments and hints.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "delphi/ClassDecl.h"
#include "delphi/DefinitionVisitor.h"
#include "delphi/Property.h"
#include "rose/DelphiModelProperties.h"
#include "symbols/ClassSymbol.h"
#include "symbols/PropertyAccessClauses.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

namespace props = rose::DelphiModelProperties;
using symbols::TClassSymbol;

// The tests call the two exchange routines directly on one parsed property and one model
// operation, without a reverse or forward pass over the unit. The routine names take the model's
// side: WritePropertySpecifiers fills the operation's rows from the code, and
// ReadPropertySpecifiers rewrites the code from the rows. Open has to come first, as it sets the
// property, owner and operation that both routines take. Rows then shows the result on the model
// side and PropertyText the result on the code side. Tables of cases cover each direction and the
// round trip, and single tests cover a value row left alone and a hint that survives a change.
constexpr char kProject[] = "program P;\nuses Kinds;\nbegin\nend.\n";

// The class's properties in source order.
class TPropertyCollector : public delphi::TDelphiDesignItemVisitor {
 public:
  void VisitDesignItem(delphi::TDelphiDesignItem* item) override {
    // Members of other kinds fail the cast and are passed over.
    if (auto* property = dynamic_cast<delphi::TDelphiProperty*>(item)) Found.push_back(property);
  }
  // Plain pointers into the parsed unit, usable only as long as that unit exists.
  std::vector<delphi::TDelphiProperty*> Found;
};

// The property names and texts of the "Property_" rows, in the table's order.
const char* const kRows[] = {props::kPropertyIndex,       props::kPropertyRead,         props::kPropertyReadOnly,
                             props::kPropertyWrite,       props::kPropertyWriteOnly,    props::kPropertyStored,
                             props::kPropertyDefaultSpecifier, props::kPropertyDefaultValue, props::kDispid,
                             props::kPropertyImplements,  props::kPropertyIsDefaultProperty};

// Holds one property and one operation per test. The property belongs to the parsed unit and is
// not owned here.
class PropertyAccessClausesTest : public TUnitTest {
 protected:
  // A unit whose class TShape holds the one property declared by the text.
  void Open(const std::string& propertyText) {
    // The text is placed after an indent of four spaces, so a property of several lines has to
    // bring the indents of its later lines itself.
    unitText = "unit Kinds;\n\ninterface\n\ntype\n  TShape = class\n  public\n    " + propertyText +
               "\n  end;\n\nimplementation\n\nend.\n";
    OpenProject({{"P.dpr", kProject}, {"Kinds.pas", unitText}}, "P.dpr");
    BuildTree();
    // The class is reached through the unit's symbol, because the exchange routines need a symbol
    // as owner besides the parsed property.
    auto* shape = symbols::SymbolAs<TClassSymbol>(UnitNamed("Kinds")->FindChild("TShape", TClassSymbol::Class()));
    ASSERT_NE(shape, nullptr);
    // The unit stays the current source file for the rest of the test, since the property's text
    // is read and rewritten after Open has returned.
    current = std::make_unique<delphi::TCurrentSourceFile>(*UnitNamed("Kinds")->GetDelphiUnit());
    TPropertyCollector collector;
    shape->GetClassType()->ForEachMember(collector);
    // Exactly one property is required, so a text that parses into none or into two stops here and
    // does not test the wrong one.
    ASSERT_EQ(collector.Found.size(), 1u);
    property = collector.Found.front();
    owner = shape;
    // A model class of its own, so the operation is no member the tree knows.
    operation = Model().RootCategory().AddClass("THolder").AddOperation("P", "");
  }
  void TearDown() override {
    // The current file refers to the unit held by the tree, so it has to go before the base class
    // tears the project down.
    current.reset();
    TUnitTest::TearDown();
  }
  // The rows that differ from the host's defaults ("" and "False").
  std::map<std::string, std::string> Rows() const {
    std::map<std::string, std::string> rows;
    for (const char* row : kRows) {
      const std::string value = props::GetToolProperty(operation, row);
      // A row set to "False" looks the same as one never set. A case can therefore not tell
      // whether a missing readonly was written as "False" or left out.
      if (!value.empty() && value != "False") rows[row] = value;
    }
    return rows;
  }
  // The property's text from "property" through its ";" (the line break and indent before it left out).
  std::string PropertyText() const {
    const std::string text = property->GetSourceText();
    // The source text begins with the line break and indent in front of the property. If it held
    // nothing else, the search would return npos and substr would throw; the limit to the text's
    // size gives an empty string instead.
    return text.substr(std::min(text.find_first_not_of(" \n"), text.size()));
  }

  std::string unitText;
  std::unique_ptr<delphi::TCurrentSourceFile> current;
  delphi::TDelphiProperty* property = nullptr;
  TSourceSymbol* owner = nullptr;
  rose::Operation operation;
};

// The rows are the complete expected result: the maps are compared as a whole, so a row filled by
// mistake fails the case just as a missing one does.
struct TWriteCase {
  const char* name;
  const char* property;
  std::map<std::string, std::string> rows;
};

class AccessClausesToModelTest : public PropertyAccessClausesTest, public testing::WithParamInterface<TWriteCase> {};

TEST_P(AccessClausesToModelTest, EachSpecifierGoesToItsRow) {
  Open(GetParam().property);
  // The operation is new and has no specifiers of its own, so whatever Rows returns was put there
  // by this call.
  symbols::PropertySymbol::WritePropertySpecifiers(*owner, operation, *property);
  EXPECT_EQ(Rows(), GetParam().rows);
}

// Specifiers with a value store its text, as "index 3" gives "3", while bare words such as
// readonly store "True". The default takes two rows: "default 10" fills the specifier and the
// value, "nodefault" only the specifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessClausesToModelTest,
    testing::Values(
        TWriteCase{"ReadWriteDefault",
                   "property Size: Integer read FSize write SetSize default 10;",
                   {{"Property_Read", "FSize"},
                    {"Property_Write", "SetSize"},
                    {"Property_DefaultSpecifier", "default"},
                    {"Property_DefaultValue", "10"}}},
        // The mark «; default» is no default specifier.
        TWriteCase{"DefaultArrayProperty",
                   "property Items[Index: Integer]: string read GetItem; default;",
                   {{"Property_Read", "GetItem"}, {"Property_IsDefaultProperty", "True"}}},
        TWriteCase{"EveryOtherRow",
                   "property Color: Integer index 3 read GetColor write SetColor stored IsStored nodefault;",
                   {{"Property_Index", "3"},
                    {"Property_Read", "GetColor"},
                    {"Property_Write", "SetColor"},
                    {"Property_Stored", "IsStored"},
                    {"Property_DefaultSpecifier", "nodefault"}}},
        TWriteCase{"Dispatch", "property Name: WideString readonly dispid 201;",
                   {{"Property_ReadOnly", "True"}, {"Dispid", "201"}}},
        TWriteCase{"Implements", "property Drawer: IDrawer read FDrawer implements IDrawer;",
                   {{"Property_Read", "FDrawer"}, {"Property_Implements", "IDrawer"}}},
        // A value of several tokens is one text.
        TWriteCase{"NegativeDefault", "property Offset: Integer read FOffset default -1;",
                   {{"Property_Read", "FOffset"},
                    {"Property_DefaultSpecifier", "default"},
                    {"Property_DefaultValue", "-1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyAccessClausesTest, TheDefaultValueRowIsLeftAloneWithoutADefaultSpecifier) {
  Open("property Size: Integer read FSize;");
  // The value is in the row before the call. A property without a default must neither clear it
  // nor fill the specifier row, or a value entered in the model would be lost on the next
  // exchange.
  props::SetToolProperty(operation, props::kPropertyDefaultValue, "7");
  symbols::PropertySymbol::WritePropertySpecifiers(*owner, operation, *property);
  EXPECT_EQ(props::GetToolProperty(operation, props::kPropertyDefaultValue), "7");
  EXPECT_EQ(props::GetToolProperty(operation, props::kPropertyDefaultSpecifier), "");
}

struct TReadCase {
  const char* name;
  std::map<std::string, std::string> rows;
  const char* property;  // the text the property is given
};

class AccessClausesFromModelTest : public PropertyAccessClausesTest, public testing::WithParamInterface<TReadCase> {};

TEST_P(AccessClausesFromModelTest, TheSpecifiersStandInTheTablesOrder) {
  // The property starts without specifiers, so each one in the result comes from a row.
  Open("property Size: Integer;");
  // The map hands out its rows sorted by name, with "Dispid" first and "Property_Index" after the
  // default rows. The order expected in the code, index before read before write, can thus not
  // come from the order of setting.
  for (const auto& [row, value] : GetParam().rows) props::SetToolProperty(operation, row, value);
  symbols::PropertySymbol::ReadPropertySpecifiers(*owner, operation, *property);
  EXPECT_EQ(PropertyText(), GetParam().property);
}

// In AllRows the flags count whether written "True" or "true", and " 10 " loses its blanks. The
// "False" of the stored row is a value to be written and does not switch the specifier off. With
// "nodefault" the value 3 is ignored, and a value of blanks counts as empty. The default property
// mark goes behind the semicolon, apart from the other specifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessClausesFromModelTest,
    testing::Values(
        TReadCase{"AllRows",
                  {{"Property_Implements", "IDrawer"},
                   {"Dispid", "12"},
                   {"Property_DefaultSpecifier", "default"},
                   {"Property_DefaultValue", " 10 "},
                   {"Property_Stored", "False"},
                   {"Property_WriteOnly", "true"},
                   {"Property_Write", "SetSize"},
                   {"Property_ReadOnly", "True"},
                   {"Property_Read", "FSize"},
                   {"Property_Index", "2"}},
                  "property Size: Integer index 2 read FSize readOnly write SetSize writeOnly stored False default 10 "
                  "dispid 12 implements IDrawer;"},
        // "default" without a value writes no default specifier at all.
        TReadCase{"DefaultWithoutValue",
                  {{"Property_Read", "FSize"}, {"Property_DefaultSpecifier", "default"}},
                  "property Size: Integer read FSize;"},
        TReadCase{"NoDefault",
                  {{"Property_DefaultSpecifier", "nodefault"}, {"Property_DefaultValue", "3"}},
                  "property Size: Integer nodefault;"},
        TReadCase{"BlankValues", {{"Property_Read", "  "}, {"Property_Write", "SetSize"}},
                  "property Size: Integer write SetSize;"},
        TReadCase{"DefaultProperty", {{"Property_IsDefaultProperty", "True"}}, "property Size: Integer; default;"}),
    [](const auto& info) { return std::string(info.param.name); });

// Code to model and back again changes no byte.
class AccessClausesRoundTripTest : public PropertyAccessClausesTest, public testing::WithParamInterface<const char*> {};

TEST_P(AccessClausesRoundTripTest, UnchangedSpecifiersKeepTheirText) {
  Open(GetParam());
  // This fills the rows from the code, so the call after it finds nothing to change.
  symbols::PropertySymbol::WritePropertySpecifiers(*owner, operation, *property);
  symbols::PropertySymbol::ReadPropertySpecifiers(*owner, operation, *property);
  // The parameter is both the input and the expected text, so a moved space, a lost comment or a
  // keyword in other letter case fails the test.
  EXPECT_EQ(PropertyText(), GetParam());
}

// The texts hold what a rewritten list would lose: line breaks, a comment between specifiers, a
// double space after write, capitals in keywords, and a space before the semicolon with none after
// it. "property Name;" has neither type nor specifiers and must not gain any.
INSTANTIATE_TEST_SUITE_P(Texts, AccessClausesRoundTripTest,
                         testing::Values("property Size: Integer read FSize write SetSize default 10;",
                                         "property Items[Index: Integer]: string read GetItem; default;",
                                         "property Size: Integer\n      read FSize { the field }\n      write  SetSize;",
                                         "property Size: Integer read FSize; deprecated;",
                                         "property Size: Integer read FSize ;deprecated 'use Extent';",
                                         "property Name;",
                                         "Property Size : Integer Read FSize WRITE SetSize;",
                                         "property Size: Integer index 2 read GetSize stored False nodefault;"));

TEST_F(PropertyAccessClausesTest, AChangedListKeepsItsHint) {
  Open("property Size: Integer read FSize; deprecated 'use Extent';");
  // The rows take over the code's specifiers first. Without this the read row would be empty and
  // "read FSize" would be dropped along with the intended change.
  symbols::PropertySymbol::WritePropertySpecifiers(*owner, operation, *property);
  // Only this row now differs from the code, which is enough to have the specifier list rewritten.
  props::SetToolProperty(operation, props::kPropertyWrite, "SetSize");
  symbols::PropertySymbol::ReadPropertySpecifiers(*owner, operation, *property);
  // The new specifier goes in before the first semicolon, and the hint with its message stays
  // behind it.
  EXPECT_EQ(PropertyText(), "property Size: Integer read FSize write SetSize; deprecated 'use Extent';");
}

}  // namespace
}  // namespace tw::test
