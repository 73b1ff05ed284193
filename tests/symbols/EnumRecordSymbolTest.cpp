// Enumerations and records: values reverse-engineered into attributes without types, record
// fields into attributes and associations, new model values and fields written into the code, values whose
// attributes are gone commented out one by one or with their whole declaration, and the file read
// again after such a run.

#include <gtest/gtest.h>

#include <map>

#include "delphi/DefinitionVisitor.h"
#include "delphi/EnumType.h"
#include "delphi/UnitSection.h"
#include "delphi/Unit.h"
#include "parser/DelphiParser.h"
#include "rose/RoseUtilities.h"
#include "symbols/EnumSymbol.h"
#include "symbols/EnumValueSymbol.h"
#include "symbols/RecordSymbol.h"
#include "tests/symbols/TypeKindsFixture.h"
#include "tests/symbols/UnitTestSupport.h"

namespace tw::test {
namespace {

using symbols::TTypeSymbol;

// Each test starts from a model already filled by a reverse run over the kinds project, so code
// and model agree before anything is changed. A test then alters the model or the source, runs a
// freshly built tree and checks the outcome. Forward tests compare the whole of Kinds.pas with the
// original text after small substitutions, so an unexpected change to any byte fails. The deletion
// suite also checks the warnings and parses the written file again.
class EnumRecordSymbolTest : public TUnitTest {
 protected:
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
  // Replaces the first occurrence only. If the fragment is absent, the returned marker cannot
  // equal a real unit, so the comparison fails and shows which fragment was missing.
  static std::string KindsWith(const std::string& before, const std::string& after) {
    std::string text = kKindsUnit;
    const std::size_t at = text.find(before);
    if (at == std::string::npos) return "<" + before + " not in the unit>";
    text.replace(at, before.size(), after);
    return text;
  }
  // Keeps the order and repeats of the log, so comparing the result with a list also checks the
  // sequence of the warnings.
  std::vector<std::string> WarningsAbout(const std::string& name) const {
    std::vector<std::string> found;
    for (const std::string& line : Logged("warning"))
      if (line.find(name) != std::string::npos) found.push_back(line);
    return found;
  }
  // Changes the model only; the code keeps the values until a forward run.
  void DeleteValues(const std::vector<std::string>& names) {
    rose::Class kind = Cls("TShapeKind");
    for (const std::string& name : names) kind.DeleteAttribute(kind.Attributes().GetFirst(name));
  }
  // The unit as written, parsed again: the values of its enumeration TShapeKind.
  std::vector<std::string> ValuesReadAgain() const {
    // Parses from disk into a separate unit, so the result reflects the written bytes and not the
    // project's state in memory. The names are copied out as strings before this unit is
    // destroyed.
    std::unique_ptr<delphi::TDelphiCompilationUnit> parsed = parser::TDelphiParser::ParseFile(FilePath("Kinds.pas").string());
    auto* unit = dynamic_cast<delphi::TDelphiUnit*>(parsed.get());
    if (unit == nullptr) return {"<does not parse>"};
    delphi::TCurrentSourceFile current(*unit);
    TEnumValues visitor;
    unit->GetInterfaceSection()->ForEach(visitor);
    // The flag tells a missing declaration from an enumeration that was found but has no values.
    return visitor.found ? visitor.values : std::vector<std::string>{"<no enumeration>"};
  }
  // Receives the interface section's items through ForEach and skips whatever is not the
  // declaration of TShapeKind as an enumeration. A non-null type implies a non-null decl, which
  // makes the name check after it valid.
  struct TEnumValues : delphi::TDelphiDesignItemVisitor {
    void VisitDesignItem(delphi::TDelphiDesignItem* item) override {
      auto* decl = dynamic_cast<delphi::TDelphiTypeDecl*>(item);
      auto* type = decl != nullptr ? dynamic_cast<delphi::TDelphiEnumType*>(decl->GetTypeDef()) : nullptr;
      if (type == nullptr || decl->GetName() != "TShapeKind") return;
      found = true;
      // Values are numbered from 1, so the bound is inclusive.
      for (int32_t i = 1; i <= type->ValueCount(); ++i) values.push_back(type->ValueAt(i)->GetName());
    }
    bool found = false;
    std::vector<std::string> values;
  };
};

TEST_F(EnumRecordSymbolTest, ReverseGivesValuesAndFieldsAttributesOfTheirClasses) {
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  const rose::Class kind = Cls("TShapeKind");
  EXPECT_EQ(kind.Stereotype(), "Enum");
  EXPECT_EQ(kind.Documentation(), "The kinds of shape.");
  std::vector<std::string> values;
  for (const rose::Attribute& attribute : kind.Attributes()) {
    values.push_back(attribute.Name());
    EXPECT_EQ(attribute.Type(), "") << attribute.Name();
    EXPECT_EQ(attribute.InitValue(), "") << attribute.Name();
  }
  EXPECT_EQ(values, (std::vector<std::string>{"skCircle", "skSquare", "skLine"}));
  auto* enumeration = symbols::SymbolAs<symbols::TEnumSymbol>(Type("TShapeKind"));
  ASSERT_NE(enumeration, nullptr);
  EXPECT_EQ(enumeration->Values.Count(), 3);
  EXPECT_FALSE(enumeration->GetDiffers());
  for (symbols::TSourceSymbol* value : enumeration->Values) EXPECT_FALSE(value->GetDiffers()) << value->Name();

  const rose::Class point = Cls("TPoint");
  EXPECT_EQ(point.Stereotype(), "Record");
  for (const char* name : {"X", "Y"}) {
    const rose::Attribute field = point.Attributes().GetFirst(name);
    ASSERT_TRUE(field) << name;
    EXPECT_EQ(field.Type(), "Integer");
    EXPECT_EQ(field.ExportControl().Name(), "PublicAccess");
  }
  auto* record = symbols::SymbolAs<symbols::TRecordSymbol>(Type("TPoint"));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Attributes.Count(), 2);
  // A field typed with a class is the role of an association at the class's end.
  EXPECT_FALSE(point.Attributes().GetFirst("Owner"));
  ASSERT_EQ(point.GetAssociations().Count(), 1);
  // The association is seen from the record, so the other role is the one at TFoo's end, and it
  // carries the field's name.
  const rose::Role owner = point.GetAssociations().GetAt(1).GetOtherRole(point);
  EXPECT_EQ(owner.Name(), "Owner");
  EXPECT_EQ(owner.GetClass().GetQualifiedName(), "Logical View::Kinds::TFoo");
  EXPECT_EQ(record->Associations.Count(), 1);
  EXPECT_FALSE(record->GetDiffers());
  for (symbols::TSourceSymbol* member : record->Associations) EXPECT_FALSE(member->GetDiffers()) << member->Name();
}

TEST_F(EnumRecordSymbolTest, NewModelValuesAndFieldsAreAppended) {
  Cls("TShapeKind").AddAttribute("skArc", "", "");
  // An attribute without a name is not skipped: the forward run names it theValue in both the code
  // and the model.
  Cls("TShapeKind").AddAttribute("", "", "");
  Cls("TPoint").AddAttribute("Z", "Double", "");
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  std::string expected = KindsWith("(skCircle, skSquare, skLine)", "(skCircle, skSquare, skLine,skArc,theValue)");
  // The searched line is 17 characters long including its line break, so the new field lands
  // directly after Owner. Added text has its own spacing, a blank before the colon here and none
  // after the commas above.
  expected.replace(expected.find("    Owner: TFoo;\n") + 17, 0, "    Z : Double;\n");
  EXPECT_EQ(Kinds(), expected);
  // Three original values and skArc come first, which puts the formerly nameless attribute at
  // position 5.
  EXPECT_EQ(Cls("TShapeKind").Attributes().GetAt(5).Name(), "theValue");
}

TEST_F(EnumRecordSymbolTest, AValueGoneFromTheCodeTakesItsAttributeToDeletedItems) {
  // SetUp has already reversed the unit with three values, so the model holds an attribute for
  // skSquare. Tree and project are dropped and reopened on changed source, and the second reverse
  // run finds that attribute without a value in the code.
  tree.reset();
  project.reset();
  std::map<std::string, std::string> files = KindsFiles();
  files["Kinds.pas"] = KindsWith("(skCircle, skSquare, skLine)", "(skCircle, skLine)");
  OpenProject(files, "P.dpr");
  BuildTree().ReverseEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  EXPECT_FALSE(Find("Kinds::TShapeKind::skSquare"));
  EXPECT_TRUE(Find("Deleted Items::Kinds::TShapeKind::skSquare"));
  EXPECT_EQ(Cls("TShapeKind").Attributes().Count(), 2);
}

// The names in deleted are in code order, which is also the order of the expected warnings. The
// before and after texts are a substitution on the original unit, so everything outside them must
// stay unchanged.
struct TValueDeletion {
  std::vector<std::string> deleted;
  const char* before;
  const char* after;
  std::vector<std::string> remaining;  // the values the written file reads back
};

class EnumValueDeletionTest : public EnumRecordSymbolTest, public testing::WithParamInterface<TValueDeletion> {};

TEST_P(EnumValueDeletionTest, ValuesWhoseAttributesAreGoneAreWrappedAndTheFileReadsAgain) {
  const TValueDeletion& c = GetParam();
  DeleteValues(c.deleted);
  BuildTree().ForwardEngineerSymbol();
  EXPECT_TRUE(Logged("error").empty()) << testing::PrintToString(Logged("error"));
  // The last value still in the code reports its declaration before itself.
  std::vector<std::string> expectedWarnings;
  for (const std::string& name : c.deleted) {
    // Three is the number of values in TShapeKind, so this holds only when all are deleted, and
    // the address comparison picks the last name. That row expects four warnings: skCircle,
    // skSquare, the declaration TShapeKind, then skLine.
    if (c.deleted.size() == 3 && &name == &c.deleted.back())
      expectedWarnings.push_back("Delphi item commented out: Kinds.TShapeKind");
    expectedWarnings.push_back("Delphi item commented out: Kinds.TShapeKind." + name);
  }
  EXPECT_EQ(WarningsAbout("commented out"), expectedWarnings);
  EXPECT_EQ(Kinds(), KindsWith(c.before, c.after));
  EXPECT_EQ(ValuesReadAgain(), c.remaining);
}

// A wrapped value must take one comma with it or the remaining list would not parse. A value with
// a live one after it takes its own trailing comma: without skSquare, skCircle keeps its comma and
// skLine follows. A value at the end takes the preceding comma instead. When skSquare is already
// wrapped, the wrapper for skLine starts right after skCircle and encloses the earlier one, so the
// directives nest and the parser skips both.
INSTANTIATE_TEST_SUITE_P(
    Values, EnumValueDeletionTest,
    testing::Values(
        TValueDeletion{{"skSquare"}, "(skCircle, skSquare, skLine)",
                       "(skCircle, {$IFDEF DELETED}skSquare,{$ENDIF} skLine)", {"skCircle", "skLine"}},
        TValueDeletion{{"skLine"}, "(skCircle, skSquare, skLine)",
                       "(skCircle, skSquare{$IFDEF DELETED}, skLine{$ENDIF})", {"skCircle", "skSquare"}},
        // Two in one run: the second takes the comma of the value before it that is still there.
        TValueDeletion{{"skSquare", "skLine"},
                       "(skCircle, skSquare, skLine)",
                       "(skCircle{$IFDEF DELETED}, {$IFDEF DELETED}skSquare,{$ENDIF} skLine{$ENDIF})",
                       {"skCircle"}},
        TValueDeletion{{"skCircle", "skSquare"},
                       "(skCircle, skSquare, skLine)",
                       "({$IFDEF DELETED}skCircle,{$ENDIF} {$IFDEF DELETED}skSquare,{$ENDIF} skLine)",
                       {"skLine"}},
        // The last value still in the code takes the whole declaration, the values wrapped before
        // it inside.
        TValueDeletion{{"skCircle", "skSquare", "skLine"},
                       "  { The kinds of shape. }\n  TShapeKind = (skCircle, skSquare, skLine);\n",
                       "{$IFDEF DELETED}\n  { The kinds of shape. }\n"
                       "  TShapeKind = ({$IFDEF DELETED}skCircle,{$ENDIF} {$IFDEF DELETED}skSquare,{$ENDIF} skLine);\n"
                       "{$ENDIF}\n",
                       {"<no enumeration>"}}));

}  // namespace
}  // namespace tw::test
