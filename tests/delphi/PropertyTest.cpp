// Properties: the fresh text, the default-property mark, the specifier queries, the type, and round
// trips of parsed property declarations.

#include <gtest/gtest.h>

#include <string>

#include "delphi/Property.h"
#include "tests/delphi/RoutineTestSupport.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
using core::TDelphiPropertyDefault;

// A second SetDefaultProperty(true) must leave one mark, and SetDefaultProperty(false) must take
// the mark's own semicolon away with the word, so the text ends up exactly as it started. A fresh
// property is written with a blank on both sides of the colon, while parsed properties keep the
// spacing they came with.
TEST(FreshProperty, TakesAndDropsTheDefaultMark) {
  TDelphiProperty property("Count", "Integer");
  EXPECT_EQ(property.GetSourceText(), "property Count : Integer;");
  property.SetDefaultProperty(true);
  EXPECT_EQ(property.GetSourceText(), "property Count : Integer; default;");
  EXPECT_TRUE(property.IsDefaultProperty());
  property.SetDefaultProperty(true);
  EXPECT_EQ(property.GetSourceText(), "property Count : Integer; default;");
  // The mark is no "default" specifier.
  EXPECT_EQ(property.GetDefaultSpecifier(), TDelphiPropertyDefault::None);
  property.SetDefaultProperty(false);
  EXPECT_EQ(property.GetSourceText(), "property Count : Integer;");
}

// Specifiers are written in the order they were added, between the type and the closing semicolon,
// so adding "nodefault" last puts it last. AddSpecifierValue writes a word and its argument,
// AddSpecifier the word alone. The getters then read the same directives back: "write" gives
// "SetTag" and "nodefault" gives NoDefault.
TEST(FreshProperty, WritesItsSpecifiers) {
  TDelphiProperty property("Tag", "Integer");
  property.GetDirectives().AddSpecifierValue("read", "FTag");
  property.GetDirectives().AddSpecifierValue("write", "SetTag");
  property.GetDirectives().AddSpecifier("nodefault", true);
  EXPECT_EQ(property.GetSourceText(), "property Tag : Integer read FTag write SetTag nodefault;");
  EXPECT_EQ(property.GetWriteSpecifier(), "SetTag");
  EXPECT_EQ(property.GetDefaultSpecifier(), TDelphiPropertyDefault::NoDefault);
}

// One declaration and what each query must answer. An empty string means the specifier is absent;
// an empty typeName also means that no colon token may exist.
struct QueryCase {
  const char* name;
  const char* text;
  const char* typeName;
  const char* read;
  const char* write;
  TDelphiPropertyDefault defaultSpecifier;
  const char* defaultValue;
  // This is the mark after the declaration's semicolon and does not depend on defaultSpecifier:
  // "default 0;" gives Default with false here, while "; default;" gives None with true.
  bool isDefaultProperty;
  // The six answers are joined by five bars even when all are empty, so a value in the wrong place
  // fails the comparison. For example "3|IsStored||||" is index 3 and stored IsStored, with the
  // rest absent.
  const char* others;  // index, stored, implements, dispid, readOnly, writeOnly
};

// Builds the string compared with QueryCase::others; the order of the parts here must match the
// order in the table. The two flags are written as "ro" and "wo", or as nothing when false.
std::string OthersOf(const TDelphiProperty& property) {
  return property.GetIndexSpecifier() + "|" + property.GetStoredSpecifier() + "|" + property.GetImplements() + "|" +
         property.GetDispId() + "|" + (property.IsReadOnly() ? "ro" : "") + "|" + (property.IsWriteOnly() ? "wo" : "");
}

// The later rows guard the parsing of arguments: a specifier word directly after "read" or "write"
// is that specifier's argument, so "read Default write Stored default 3" yields the fields Default
// and Stored and the value 3. An argument may also be a whole expression, such as "SizeOf(Integer)
// * 2", and keeps its inner blanks.
const QueryCase kQueryCases[] = {
    {"ReadOnly", "property Count: Integer read FCount;", "Integer", "FCount", "", TDelphiPropertyDefault::None, "",
     false, "|||||"},
    {"DefaultValue", "property Tag: Integer read FTag write FTag default 0;", "Integer", "FTag", "FTag",
     TDelphiPropertyDefault::Default, "0", false, "|||||"},
    {"ArrayDefaultProperty", "property Items[I: Integer]: TItem read GetItem write SetItem; default;", "TItem",
     "GetItem", "SetItem", TDelphiPropertyDefault::None, "", true, "|||||"},
    {"Redeclaration", "property Name;", "", "", "", TDelphiPropertyDefault::None, "", false, "|||||"},
    {"RedeclaredDefault", "property Tag default 5;", "", "", "", TDelphiPropertyDefault::Default, "5", false,
     "|||||"},
    {"IndexStoredNoDefault", "property Flag: Boolean index 3 read GetFlag stored IsStored nodefault;", "Boolean",
     "GetFlag", "", TDelphiPropertyDefault::NoDefault, "", false, "3|IsStored||||"},
    {"Implements", "property Intf: IFoo read FIntf implements IFoo;", "IFoo", "FIntf", "", TDelphiPropertyDefault::None,
     "", false, "||IFoo|||"},
    {"DispInterface", "property Id: Integer readonly dispid 203;", "Integer", "", "", TDelphiPropertyDefault::None, "",
     false, "|||203|ro|"},
    {"WordsIgnoringCase", "property X: Integer READ FX WRITEONLY WRITE SetX;", "Integer", "FX", "SetX",
     TDelphiPropertyDefault::None, "", false, "|||||wo"},
    {"ExpressionArgument", "property Size: Integer read FSize default SizeOf(Integer) * 2;", "Integer", "FSize", "",
     TDelphiPropertyDefault::Default, "SizeOf(Integer) * 2", false, "|||||"},
    {"FieldsNamedLikeSpecifiers", "property P: Integer read Default write Stored default 3;", "Integer", "Default",
     "Stored", TDelphiPropertyDefault::Default, "3", false, "|||||"},
    {"FieldNamedIndex", "property Q: Integer read Index write FQ nodefault;", "Integer", "Index", "FQ",
     TDelphiPropertyDefault::NoDefault, "", false, "|||||"},
};

class PropertyQueryTest : public TRoutineTest, public ::testing::WithParamInterface<QueryCase> {};

// The declaration is set between an indent and a closing "end;", as it would stand in a class. The
// round trip is compared before the queries, so a failure there points at parsing or writing
// rather than at a getter.
TEST_P(PropertyQueryTest, ReadsTheSpecifiers) {
  const QueryCase& c = GetParam();
  const std::string text = std::string("  ") + c.text + "\nend;";
  const TDelphiProperty& property = ParseProperty(text);
  EXPECT_EQ(Written(), text);
  EXPECT_EQ(property.GetTypeName(), c.typeName);
  // Colon and type come and go together: a redeclaration such as "property Name;" has neither, and
  // its missing colon is reported as null.
  EXPECT_EQ(property.GetColonToken() != nullptr, c.typeName[0] != '\0');
  EXPECT_EQ(property.GetReadSpecifier(), c.read);
  EXPECT_EQ(property.GetWriteSpecifier(), c.write);
  EXPECT_EQ(property.GetDefaultSpecifier(), c.defaultSpecifier);
  EXPECT_EQ(property.GetDefaultValue(), c.defaultValue);
  EXPECT_EQ(property.IsDefaultProperty(), c.isDefaultProperty);
  EXPECT_EQ(OthersOf(property), c.others);
}

INSTANTIATE_TEST_SUITE_P(Properties, PropertyQueryTest, ::testing::ValuesIn(kQueryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One parsed declaration, up to two edits and the full text expected afterwards.
struct EditCase {
  const char* name;
  const char* text;
  // Null and "" differ: null skips SetTypeName, while "" calls it and removes the type along with
  // its colon.
  const char* typeName;  // none: the type is left alone
  int defaultProperty;   // -1: left alone; else the new mark
  const char* expected;
};

// Edits leave the spacing around them alone. "integer" for "Integer" counts as the same type, so
// the old spelling stays. A type added to "property Count;" has no colon to reuse and gets the
// fresh layout " : Integer". Setting a mark that is already there keeps even the odd blanks of " ;
// default ;".
const EditCase kEditCases[] = {
    {"TypeCaseOnly", "property Count: Integer read FCount;", "integer", -1, "property Count: Integer read FCount;"},
    {"NewType", "property Count: Integer read FCount;", "Int64", -1, "property Count: Int64 read FCount;"},
    {"TypeRemoved", "property Count: Integer read FCount;", "", -1, "property Count read FCount;"},
    {"TypeAddedToARedeclaration", "property Count;", "Integer", -1, "property Count : Integer;"},
    {"MarkRemoved", "property Items[I: Integer]: TItem read GetItem; default;", nullptr, 0,
     "property Items[I: Integer]: TItem read GetItem;"},
    {"MarkAdded", "property Items[I: Integer]: TItem read GetItem;", nullptr, 1,
     "property Items[I: Integer]: TItem read GetItem; default;"},
    {"MarkKept", "property Items[I: Integer]: TItem read GetItem ;  default ;", nullptr, 1,
     "property Items[I: Integer]: TItem read GetItem ;  default ;"},
};

class PropertyEditTest : public TRoutineTest, public ::testing::WithParamInterface<EditCase> {};

// Comparing the whole text, not just the edited part, is what shows that the rest of the
// declaration was left alone.
TEST_P(PropertyEditTest, ChangesOnlyWhatIsAsked) {
  const EditCase& c = GetParam();
  TDelphiProperty& property = ParseProperty(c.text);
  if (c.typeName != nullptr) property.SetTypeName(c.typeName);
  // The value -1 must be filtered out first, since the comparison with 1 would otherwise turn it
  // into a request to remove the mark.
  if (c.defaultProperty >= 0) property.SetDefaultProperty(c.defaultProperty == 1);
  EXPECT_EQ(Written(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Edits, PropertyEditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

// GetParameters can be used even when the source has no brackets. The first parameter brings the
// brackets and a blank before them, in the fresh layout "[I : Integer]", while the parsed ":
// Integer" after it keeps its own spacing. The empty first and last arguments add nothing to the
// text.
TEST_F(TRoutineTest, APropertyWithoutBracketsGetsAnEmptyIndexList) {
  TDelphiProperty& property = ParseProperty("property Count: Integer;");
  EXPECT_STREQ(property.GetParameters().ClassName(), "TDelphiPropertyParameterList");
  property.GetParameters().AddParameter("", "I", "Integer", "");
  EXPECT_EQ(Written(), "property Count [I : Integer]: Integer;");
}

// The "default;" after the property's semicolon must be read as part of the property; taken as a
// member of its own, it would shift the function away from position 2. Members are counted from 1.
// The leading comment belongs to the property alone, and reading both documentations must not
// change the text.
TEST_F(TRoutineTest, PropertiesAndRoutinesShareAClassSection) {
  const std::string text =
      "\n    // The items.\n    property Items[Index: Integer]: TItem\n      read GetItem; default;\n"
      "    function GetItem(Index: Integer): TItem; virtual;\n  end;";
  ParseMembers(text);
  EXPECT_EQ(Member(1).GetDocumentationText(), "The items.");
  EXPECT_EQ(Member(2).GetDocumentationText(), "");
  EXPECT_EQ(Written(), text);
}

}  // namespace
}  // namespace tw::test
