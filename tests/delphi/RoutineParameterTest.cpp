// Parameter lists: adding, deleting and counting parameters, the ";" between declarations, the
// alignment of wrapped parameters and the indentation of their declarations.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "delphi/Documentation.h"
#include "delphi/ParameterList.h"
#include "delphi/Property.h"
#include "delphi/RoutineBody.h"
#include "delphi/RoutineHeading.h"
#include "tests/delphi/RoutineTestSupport.h"

namespace tw::test {
namespace {

using namespace tw::delphi;
using core::TDelphiRoutineKind;
using Mode = TRoutineReader::TMode;

TEST(FreshParameters, AreAddedAndAlignedOnePerLine) {
  TDelphiRoutineHeading heading(TDelphiRoutineKind::Procedure, "X", "");
  TDelphiParameterList& list = heading.GetParameters();
  // The arguments are the modifier, the name, the type and the default value; an empty one leaves
  // no trace in the text.
  list.AddParameter("", "p1", "Integer", "");
  EXPECT_EQ(heading.GetSourceText(), "procedure X (p1 : Integer);");
  list.AddParameter("", "p2", "Integer", "");
  // Adding lays nothing out: the next declaration follows the ";" directly, without even a blank.
  // Line breaks come with AlignParameters.
  EXPECT_EQ(heading.GetSourceText(), "procedure X (p1 : Integer;p2 : Integer);");
  list.AlignParameters();
  // The open bracket goes to a new line, three columns in from the owner, and later declarations
  // go one column further, so that they stand under the first name.
  EXPECT_EQ(heading.GetSourceText(), "procedure X\n   (p1 : Integer;\n    p2 : Integer);");
  EXPECT_EQ(heading.GetSignature(), "X (Integer; Integer)");
}

TEST(FreshParameters, TakeModifierAndDefaultValue) {
  TDelphiRoutineHeading heading(TDelphiRoutineKind::Function, "F", "Boolean");
  heading.GetParameters().AddParameter("const", "S", "string", "''");
  // Without a type no colon is written either, which makes N an untyped parameter.
  heading.GetParameters().AddParameter("var", "N", "", "");
  EXPECT_EQ(heading.GetSourceText(), "function F (const S : string = '';var N) : Boolean;");
}

TEST(FreshParameters, AnIndexParameterOfAPropertyIsBracketed) {
  TDelphiProperty property("Items", "TItem");
  property.GetParameters().AddParameter("", "Index", "Integer", "");
  // The brackets come from the list, not from the caller: a property's list is of a class of its
  // own and writes square ones. Adding works as it does for a routine.
  EXPECT_EQ(property.GetSourceText(), "property Items [Index : Integer] : TItem;");
  EXPECT_STREQ(property.GetParameters().ClassName(), "TDelphiPropertyParameterList");
}

TEST_F(TRoutineTest, AlignsParsedParametersUnderTheOwner) {
  ParseMembers("procedure X(p1: Integer; p2: Integer);\n  procedure Y(A: Integer;\n B, C: string);");
  Heading(1).GetParameters().AlignParameters();
  Heading(2).GetParameters().AlignParameters();
  // Columns are counted from the owner's indentation: X at 0 has its bracket at 3 and its names at
  // 4, Y at 2 has them at 5 and 6. A break is made per declaration and not per name, so "B, C:
  // string" stays together.
  EXPECT_EQ(Written(),
            "procedure X\n   (p1: Integer;\n    p2: Integer);\n"
            "  procedure Y\n     (A: Integer;\n      B, C: string);");
}

TEST_F(TRoutineTest, AlignmentLeavesASingleDeclarationAlone) {
  // A and B share one declaration, so there is nothing to line up, and even the blanks inside the
  // brackets stay.
  const std::string text = "procedure X(  A, B: Integer  );";
  ParseHeading(text).GetParameters().AlignParameters();
  EXPECT_EQ(Written(), text);
}

TEST_F(TRoutineTest, AlignmentKeepsTheCommentsOfTheParameters) {
  ParseMembers("procedure X(p1: Integer; // the first\n  {the second} p2: Integer);");
  Heading().GetParameters().AlignParameters();
  TDelphiParameterList& list = Heading().GetParameters();
  // The comment behind the ";" belongs to p1 although it stands after the separator, and the one
  // in front of p2 belongs to p2. Alignment must not hand either of them to the other parameter.
  EXPECT_EQ(list.GetParameter(1)->GetDocumentationText(), "the first");
  EXPECT_EQ(list.GetParameter(2)->GetDocumentationText(), "the second");
  // The leading comment of a later parameter gets the blank line in front of it that new comments
  // get.
  EXPECT_EQ(Written(), "procedure X\n   (p1: Integer; // the first\n\n    {the second}\n    p2: Integer);");
}

TEST_F(TRoutineTest, CountsAndFindsNamesAcrossDeclarations) {
  TDelphiParameterList& list =
      ParseHeading("procedure P(A, B: Integer; var C; const D: string = 'x');").GetParameters();
  // Count gives the declarations and GetParameterCount the names. "A, B: Integer" is one
  // declaration with two names, hence three against four.
  ASSERT_EQ(list.Count(), 3);
  ASSERT_EQ(list.GetParameterCount(), 4);
  const char* const names[] = {"A", "B", "C", "D"};
  for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(list.GetParameter(i)->GetName(), names[i - 1]);
  // Parameters are numbered from 1, and a number on either side of the range gives null, not an
  // error.
  EXPECT_EQ(list.GetParameter(0), nullptr);
  EXPECT_EQ(list.GetParameter(5), nullptr);
  EXPECT_EQ(list.GetParameter(4)->GetModifier(), "const");
  EXPECT_EQ(list.GetParameter(4)->GetValue(), "'x'");
  // Every declaration but the last carries its ";".
  EXPECT_NE(list.DeclarationAt(2)->GetTerminator(), nullptr);
  EXPECT_EQ(list.DeclarationAt(3)->GetTerminator(), nullptr);
}

struct DeleteCase {
  const char* name;
  const char* text;
  // The number of the name, not of its declaration: in "A, B: Integer" 2 means B.
  int32_t index;
  const char* expected;
};

// Removing the last declaration also takes the ";" from the one before it, which is now the last.
// In a group the name goes with its comma and the shared type stays. When no name is left, the
// brackets go too.
const DeleteCase kDeleteCases[] = {
    {"LastDeclarationDropsTheSemicolon", "procedure P(A: Integer; B: string);", 2, "procedure P(A: Integer);"},
    {"MiddleDeclaration", "procedure P(A: Integer; B: string; var C: Char);", 2, "procedure P(A: Integer; var C: Char);"},
    {"LastNameOfAGroup", "procedure P(A, B: Integer);", 2, "procedure P(A: Integer);"},
    {"OnlyNameRemovesTheList", "procedure P(A: Integer);", 1, "procedure P;"},
    {"OutOfRangeChangesNothing", "procedure P(A: Integer);", 2, "procedure P(A: Integer);"},
};

class DeleteParameterTest : public TRoutineTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteParameterTest, RemovesTheName) {
  ParseHeading(GetParam().text).GetParameters().DeleteParameter(GetParam().index);
  EXPECT_EQ(Written(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Deletes, DeleteParameterTest, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TRoutineTest, AddingToAParsedListSeparatesTheDeclarations) {
  ParseMembers("procedure P(A: Integer);\nprocedure Q();");
  // The parsed part keeps its spacing and the new one has the fresh style, hence "A: Integer;B :
  // string". The empty brackets of Q are filled, not written a second time.
  Heading(1).GetParameters().AddParameter("", "B", "string", "");
  Heading(2).GetParameters().AddParameter("", "C", "Char", "");
  EXPECT_EQ(Written(), "procedure P(A: Integer;B : string);\nprocedure Q(C : Char);");
}

TEST_F(TRoutineTest, ExtractAndRemoveKeepTheSemicolonsRight) {
  TDelphiParameterList& list = ParseHeading("procedure P(A: Integer; B: string);").GetParameters();
  // Extract takes a position and hands the declaration over to the caller, with its section
  // cleared. As it is no longer in the list, Remove then returns null for it and changes nothing,
  // whereas an item still in the list is handed over. With the last one gone, the brackets
  // disappear.
  std::unique_ptr<TDelphiDefinition> last = list.Extract(2);
  EXPECT_EQ(Written(), "procedure P(A: Integer);");
  EXPECT_EQ(last->GetSection(), nullptr);
  EXPECT_EQ(list.Remove(last.get()), nullptr);
  std::unique_ptr<TDelphiDefinition> first = list.Remove(list.GetItem(1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Written(), "procedure P;");
}

TEST_F(TRoutineTest, ANameGivenItsOwnTypeBecomesADeclarationLinedUpInTheList) {
  TDelphiParameterList& list = ParseHeading("procedure Paint(A, B: Integer);").GetParameters();
  // B cannot change a type it shares with A, so it leaves the group and becomes a declaration
  // behind it. A's declaration now needs a ";", and B, being the last, has none. The new line
  // begins with 16 blanks, the width of "procedure Paint(".
  list.GetParameter(2)->SetTypeText("Int64");
  EXPECT_EQ(Written(), "procedure Paint(A: Integer;\n                B : Int64);");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_STREQ(list.GetItem(2)->ClassName(), "TDelphiParameterDeclaration");
  EXPECT_EQ(list.DeclarationAt(2)->GetTerminator(), nullptr);
}

TEST_F(TRoutineTest, AnEmptiedListKeepsItsBracketsWhenDetached) {
  TDelphiRoutineHeading& heading = ParseHeading("procedure P(A: Integer);");
  heading.GetParameters().DeleteParameter(1);
  // The list is already empty here. Once the file's text is replaced by '#' characters, whatever
  // still read from it would show in the heading, so the brackets have to be held by the list
  // itself. B then goes between them without the blank that a fresh list puts in front of "(".
  parsed->DetachFromFile();
  file.LoadFromText(std::string(40, '#'));
  heading.GetParameters().AddParameter("", "B", "Char", "");
  EXPECT_EQ(heading.GetText(), "procedure P(B : Char);");
}

// ---- Indentation

struct IndentCase {
  const char* name;
  const char* text;
  Mode mode;
  std::size_t blanks;  // the width of the text from the start of the line through the open bracket
};

// The width takes in the indentation, the kind words, the name with its class and the bracket. For
// "  class procedure Foo(" that is 2 + 5 + 1 + 9 + 1 + 3 + 1 = 22.
const IndentCase kIndentCases[] = {
    {"Heading", "  function Foo(A: Integer): Integer;", Mode::Headings, 15},
    {"ClassMethod", "\n  class procedure Foo(A: Integer);", Mode::Headings, 22},
    {"QualifiedBody", "procedure TFoo.Bar(A: Integer); begin end;", Mode::Bodies, 19},
    {"Property", "    property Items[I: Integer]: TItem read GetItem;", Mode::Headings, 19},
};

class ParameterIndentTest : public TRoutineTest, public ::testing::WithParamInterface<IndentCase> {};

TEST_P(ParameterIndentTest, LinesUpAfterTheOpenBracket) {
  ParseMembers(GetParam().text, GetParam().mode);
  auto& owner = dynamic_cast<TDelphiParameterizedItem&>(Member(1));
  // The indent begins with the line break, so that it can be put in front of a declaration as it
  // is. The line break before the owner in the ClassMethod row adds nothing to the width.
  const std::string expected = std::string("\n") + std::string(GetParam().blanks, ' ');
  EXPECT_EQ(owner.GetParameterIndent(), expected);
  // A declaration that does not begin a line is indented as the parameters line up.
  EXPECT_EQ(owner.GetParameters().DeclarationAt(1)->GetIndent(), expected);
}

INSTANTIATE_TEST_SUITE_P(Owners, ParameterIndentTest, ::testing::ValuesIn(kIndentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TRoutineTest, ParameterIndentKeepsTabs) {
  ParseHeading("\tprocedure P(A: Integer;\n\t\tB: Integer);");
  // The owner's tab is taken over and not turned into blanks; "procedure P(" behind it adds 12
  // blanks.
  EXPECT_EQ(Heading().GetParameterIndent(), std::string("\n\t") + std::string(12, ' '));
  // A declaration on a line of its own has the indentation of its line.
  EXPECT_EQ(Heading().GetParameters().DeclarationAt(2)->GetIndent(), "\n\t\t");
}

TEST(ParameterDeclaration, IndentWithoutListOrOwnerFailsTheItemCheck) {
  std::unique_ptr<TDelphiParameterDeclaration> loose = TDelphiParameterDeclaration::Create("", "A", "Integer", "");
  // A declaration made on its own has no list to ask for its indent. It reports this as an error
  // with a message and does not fall back to an empty indent.
  EXPECT_EQ(MessageOf([&] { loose->GetIndent(); }),
            "Internal Error: TDelphiParameterDeclaration: GetIndent: nil parameter list");
  // A list made on its own has no owner. The declaration now finds its list, so the lookup gets
  // one step further and fails on the missing design item instead.
  TDelphiFormalParameterList list;
  list.AddParameter("", "A", "Integer", "");
  EXPECT_EQ(MessageOf([&] { list.DeclarationAt(1)->GetIndent(); }),
            "Internal Error: TDelphiParameterDeclaration: GetIndent: nil design item");
}

TEST(ParameterList, TakesOnlyParameterDeclarations) {
  TDelphiFormalParameterList list;
  // The type is checked before the item is taken in, so a refused item leaves the list empty.
  EXPECT_EQ(MessageOf([&] { list.Insert(1, std::make_unique<TDelphiValueBinding>()); }),
            "Invalid class typecast");
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace tw::test
