// Declaration sections, value bindings and fields: splitting a name off its declaration, commenting
// names out, moving declarations between sections, values and modifiers, and the fresh texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "delphi/DeclSection.h"
#include "delphi/Documentation.h"
#include "delphi/Field.h"
#include "delphi/ValueBinding.h"
#include "delphi/ValueName.h"
#include "tests/delphi/DeclTestSupport.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

// ---- Split

struct SplitCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // characters that GoogleTest accepts there.
  const char* name;
  const char* text;
  int32_t nameIndex;  // the name of the first declaration of the first section that gets a new type
  const char* expected;
};

// Names in front of the changed one stay together in the parsed declaration, and each name behind
// it gets a declaration of its own. In "Last" A and B still share one, while in "First" B and C
// are both split off. Split-off declarations are written afresh, hence "B : Int64" beside the
// parsed "A: Integer".
const SplitCase kSplitCases[] = {
    {"Middle", "var\n  A, B, C: Integer;\n", 2, "var\n  A: Integer;\n  B : Int64;\n  C : Integer;\n"},
    {"Last", "var\n  A, B, C: Integer;\n", 3, "var\n  A, B: Integer;\n  C : Int64;\n"},
    {"First", "var\n  A, B, C: Integer;\n", 1, "var\n  A: Int64;\n  B : Integer;\n  C : Integer;\n"},
    // A comment behind the declaration now follows the last one.
    {"CommentBehind", "var\n  A, B: Integer; // both\n  D: Char;\n", 1,
     "var\n  A: Int64;\n  B : Integer; // both\n  D: Char;\n"},
    {"TabIndented", "var\n\tA, B: Integer = 1;\n", 2, "var\n\tA: Integer = 1;\n\tB : Int64 = 1;\n"},
    {"Structural", "private\n    FA, FB: string;\n", 1, "private\n    FA: Int64;\n    FB : string;\n"},
    // The name's own comment goes with it, in its place, and is not duplicated.
    {"CommentAboveTheName", "var\n  A,\n  // the b\n  B: Integer;\n", 2,
     "var\n  A: Integer;\n  // the b\n  B : Int64;\n"},
    {"CommentBehindTheName", "var\n  A, B {the b}: Integer;\n", 2, "var\n  A: Integer;\n  B : Int64; {the b}\n"},
};

class SplitTest : public TDeclTest, public ::testing::WithParamInterface<SplitCase> {};

// Name takes the section, the declaration in it and the name in that declaration, all counted from
// 1.
TEST_P(SplitTest, GivesTheNameADeclarationOfItsOwn) {
  // The part ends as a unit part does, so the declarations do not hold the rest of the file.
  Parse(std::string(GetParam().text) + "end.\n");
  // The type is set on the name, not on the declaration: the names beside it must keep Integer, so
  // the declaration has to be divided.
  Name(1, 1, GetParam().nameIndex).SetTypeText("Int64");
  EXPECT_EQ(Written(), std::string(GetParam().expected) + "end.\n");
}

INSTANTIATE_TEST_SUITE_P(Names, SplitTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TDeclTest, SplitDeclarationsAreFieldsInSourceOrder) {
  Parse("var\n  A, B, C: Integer;\n");
  Name(1, 1, 2).SetTypeText("Int64");
  ASSERT_EQ(Section(1).Count(), 3);
  // The split moves the indexes: B was name 2 of declaration 1 and is now name 1 of declaration 2.
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_STREQ(Binding(1, i).ClassName(), "TDelphiField");
    EXPECT_EQ(Binding(1, i).Count(), 1);
    // A name's section is the declaration that holds it, not the var section, so a split has to
    // point the moved names at their new owner.
    EXPECT_EQ(Name(1, i, 1).GetSection(), &Binding(1, i));
  }
  EXPECT_EQ(Name(1, 1, 1).GetName(), "A");
  EXPECT_EQ(Name(1, 2, 1).GetTypeText(), "Int64");
  EXPECT_EQ(Name(1, 3, 1).GetName(), "C");
}

// Setting what a name already has must leave the shared declaration whole. Types are compared
// without regard to case, and the source keeps its own spelling: Integer is not rewritten as
// INTEGER.
TEST_F(TDeclTest, CaseOnlyChangesDoNotSplit) {
  Parse("var\n  A, B: Integer = 5;\nconst\n  C: string = 'x';\n");
  Name(1, 1, 2).SetTypeText("INTEGER");
  Name(1, 1, 2).SetValue("5");
  Name(1, 1, 2).SetModifier("");
  EXPECT_EQ(Section(1).Count(), 1);
  EXPECT_EQ(Written(), "var\n  A, B: Integer = 5;\nconst\n  C: string = 'x';\n");
}

// Declarations without terminator: the last parameter group, the last field before "end".
TEST_F(TDeclTest, SplitOfAnUnterminatedDeclarationSeparatesBothWithASemicolon) {
  // Item 1 is the group of X, item 2 the group of A and B.
  TTestEnclosedSection& list = ParseParameters("(var X: Byte; A, B: Integer)");
  dynamic_cast<TDelphiValueBinding*>(list.GetItem(2))->NameAt(1)->SetTypeText("Int64");
  // The new group starts on a line of its own and repeats the single blank that stood before A.
  EXPECT_EQ(Written(), "(var X: Byte; A: Int64;\n B : Integer)");
  ASSERT_EQ(list.Count(), 3);
  // A's group is no longer the last, so it gains a semicolon to separate it from B's. B's group
  // now ends the list and has none, as a Delphi parameter list requires.
  EXPECT_NE(dynamic_cast<TDelphiValueBinding*>(list.GetItem(2))->GetTerminator(), nullptr);
  EXPECT_EQ(dynamic_cast<TDelphiValueBinding*>(list.GetItem(3))->GetTerminator(), nullptr);
}

TEST_F(TDeclTest, SplitKeepsTheModifierAndTheTerminatorText) {
  TTestEnclosedSection& list = ParseParameters("(const A, B: string; C: Byte)");
  dynamic_cast<TDelphiValueBinding*>(list.GetItem(1))->NameAt(2)->SetValue("''");
  // The const is repeated for B, since otherwise B would become a value parameter. The semicolon
  // that stood before C stays there, and C is not moved to a new line.
  EXPECT_EQ(Written(), "(const A: string;\nconst B : string = ''; C: Byte)");
}

// ---- MarkDeleted

struct DeleteCase {
  const char* name;
  const char* text;
  // All three count from 1: {2, 1, 1} is the first name of the first declaration in the second
  // section.
  int32_t section, binding, nameIndex;
  const char* expected;
};

// What is left outside the marks must still be a well-formed list. A middle name takes the comma
// behind it, leaving "A, C", and a last name takes the comma before it, leaving "A, B". A lone
// name takes its whole declaration, with the marks on lines of their own. If that was the
// section's only declaration, the var goes too, as it cannot stand without one; private stays,
// because a visibility section may be empty.
const DeleteCase kDeleteCases[] = {
    {"MiddleName", "var\n  A, B, C: Integer;\n", 1, 1, 2, "var\n  A, {$IFDEF DELETED}B,{$ENDIF} C: Integer;\n"},
    {"LastName", "var\n  A, B, C: Integer;\n", 1, 1, 3, "var\n  A, B{$IFDEF DELETED}, C{$ENDIF}: Integer;\n"},
    {"OnlyNameOfOnlyDeclaration", "const\n  K = 1;\nvar\n  A: Integer;\n", 2, 1, 1,
     "const\n  K = 1;\n{$IFDEF DELETED}\nvar\n  A: Integer;\n{$ENDIF}\n"},
    {"OnlyNameOfOneOfTwo", "var\n  A: Integer;\n  B: Word;\n", 1, 1, 1,
     "var\n{$IFDEF DELETED}\n  A: Integer;\n{$ENDIF}\n  B: Word;\n"},
    {"MiddleNameInStructuralSection", "private\n    FA, FB, FC: Integer;\n", 1, 1, 2,
     "private\n    FA, {$IFDEF DELETED}FB,{$ENDIF} FC: Integer;\n"},
    {"LastNameInStructuralSection", "private\n    FA, FB: Integer;\n", 1, 1, 2,
     "private\n    FA{$IFDEF DELETED}, FB{$ENDIF}: Integer;\n"},
    {"OnlyNameInStructuralSection", "private\n    FA: Integer;\npublic\n    FB: Integer;\n", 1, 1, 1,
     "private\n{$IFDEF DELETED}\n    FA: Integer;\n{$ENDIF}\npublic\n    FB: Integer;\n"},
};

class MarkDeletedTest : public TDeclTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(MarkDeletedTest, CommentsTheNameOut) {
  const DeleteCase& c = GetParam();
  Parse(std::string(c.text) + "end.\n");
  Name(c.section, c.binding, c.nameIndex).MarkDeleted();
  EXPECT_EQ(Written(), std::string(c.expected) + "end.\n");
  // The marked name stays in the model and is still found under the same indexes.
  EXPECT_TRUE(Name(c.section, c.binding, c.nameIndex).HasDeletedMark());
}

INSTANTIATE_TEST_SUITE_P(Names, MarkDeletedTest, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TDeclTest, TheLastUnmarkedDeclarationOfASectionIsCountedAsItsOnlyOne) {
  Parse("var\n  A: Integer;\n  B: Word;\n  C: Char;\nend.\n");
  Name(1, 1, 1).MarkDeleted();
  Name(1, 3, 1).MarkDeleted();
  // Count includes the marked declarations, UnmarkedCount does not.
  EXPECT_EQ(Section(1).Count(), 3);
  EXPECT_EQ(Section(1).UnmarkedCount(), 1);
  // The argument is a declaration to leave out of the count. Without B nothing unmarked remains,
  // so the result is 0; A is marked already, so leaving it out still gives 1.
  EXPECT_EQ(Section(1).UnmarkedCount(Name(1, 2, 1).Binding()), 0);
  EXPECT_EQ(Section(1).UnmarkedCount(Name(1, 1, 1).Binding()), 1);
}

// ---- MoveItem

TEST_F(TDeclTest, MoveItemLeavesCommentsThatAreNotDocumentationBehind) {
  Parse("var\n  A: Integer;\n  // a note\n\n  B: Word;\nvar\n  C: Char;\nend.\n");
  // Item 2 is B. The pointer stays good across the move, because the declaration itself changes
  // its section and no copy is made.
  TDelphiDefinition* moved = Section(1).GetItem(3 - 1);
  Section(2).MoveItem(2, moved);
  EXPECT_EQ(Written(), "var\n  A: Integer;\n  // a note\n\nvar\n  C: Char;\n  B: Word;\nend.\n");
  EXPECT_EQ(moved->GetSection(), &Section(2));
  EXPECT_EQ(Section(1).Count(), 2);  // A and the placeholder holding the comment
  EXPECT_STREQ(Section(1).GetItem(2)->ClassName(), "TDelphiUnknownDef");
}

// A field shows its comment through its name, not as its own documentation: the comment line stays.
TEST_F(TDeclTest, MoveItemOfAFieldLeavesTheCommentLineBehind) {
  Parse("private\n    A: Integer;\n    // the b\n    B: Word;\npublic\n    C: Char;\n    D: Byte;\nend.\n");
  // Place 2 of the target lies between C and D, so D becomes item 3.
  Section(2).MoveItem(2, Section(1).GetItem(2));
  EXPECT_EQ(Written(), "private\n    A: Integer;\n    // the b\npublic\n    C: Char;\n    B: Word;\n    D: Byte;\nend.\n");
}

// Unlike a field, a type declaration holds the comment above it as its own documentation, so the
// comment leaves with it. At the new place it is written with an empty line above, because B is
// not the first declaration there.
TEST_F(TDeclTest, MoveItemRewritesTheDocumentationAtTheNewPlace) {
  Parse("type\n  A = Integer;\n  // the b\n  B = Word;\ntype\n  C = Char;\n  D = Byte;\nend.\n");
  TDelphiDefinition* moved = Section(1).GetItem(2);
  Section(2).MoveItem(2, moved);
  EXPECT_EQ(moved->GetDocumentationText(), "the b");
  EXPECT_EQ(Written(), "type\n  A = Integer;\ntype\n  C = Char;\n\n  // the b\n  B = Word;\n  D = Byte;\nend.\n");
}

// Not even the white space may change when the item already stands at the place asked for.
TEST_F(TDeclTest, MoveItemToItsOwnPlaceDoesNothing) {
  Parse("var\n  A: Integer;\n  B: Word;\n");
  Section(1).MoveItem(2, Section(1).GetItem(2));
  EXPECT_EQ(Written(), "var\n  A: Integer;\n  B: Word;\n");
}

// ---- Values and modifiers

TEST_F(TDeclTest, ValuesAreSetAndCleared) {
  Parse("const\n  C: Integer = 5;\n  D: Integer;\n  E = 3 * 4;\n");
  // A value is the source text of the expression, so it is not computed to 12.
  EXPECT_EQ(Binding(1, 3).GetValue(), "3 * 4");
  Binding(1, 1).SetValue("");
  Binding(1, 2).SetValue("7");
  Binding(1, 3).SetValue("12");
  // Clearing takes the equals sign away with the value; left behind, it would make the declaration
  // invalid.
  EXPECT_EQ(Binding(1, 1).GetEquals(), nullptr);
  EXPECT_EQ(Written(), "const\n  C: Integer;\n  D: Integer = 7;\n  E = 12;\n");
}

TEST_F(TDeclTest, ModifiersAreSetAndCleared) {
  // The groups cover a modifier removed, added and replaced, and one removed from the start of a
  // line with uneven blanks.
  TTestEnclosedSection& list = ParseParameters("(var A: Integer; B: Byte; const C: string;\n   var  D: Char)");
  // The cast gives null for an item that is not a value binding, and the calls below use the
  // result unchecked.
  auto group = [&](int32_t i) { return dynamic_cast<TDelphiValueBinding*>(list.GetItem(i)); };
  group(1)->SetModifier("");
  group(2)->SetModifier("out");
  group(3)->SetModifier("var");
  // The first name takes over the leading whitespace of the modifier it loses.
  group(4)->SetModifier("");
  EXPECT_EQ(Written(), "(A: Integer; out B: Byte; var C: string;\n   D: Char)");
  EXPECT_EQ(group(4)->GetModifierToken(), nullptr);
  EXPECT_EQ(group(2)->NameAt(1)->GetHeadingText(), "out B: Byte");
}

// ---- Names, fields and sections

TEST_F(TDeclTest, ExtractingTheLastNameDropsTheComma) {
  Parse("var\n  A, B: Integer;\n");
  // Extract hands the name over to the caller, so the name must no longer point at the declaration
  // it came from.
  std::unique_ptr<TDelphiDefinition> extracted = Binding(1, 1).Extract(2);
  EXPECT_EQ(extracted->GetSection(), nullptr);
  EXPECT_EQ(Written(), "var\n  A: Integer;\n");
}

// A name holds no type or value itself but goes to its declaration for both, so reading and
// writing fail alike without one.
TEST_F(TDeclTest, NameOutsideABindingHasNoParent) {
  TDelphiValueName name("X");
  EXPECT_EQ(MessageOf([&] { name.GetTypeText(); }), "Internal Error: TDelphiValueName: parent not defined");
  EXPECT_EQ(MessageOf([&] { name.SetValue("1"); }), "Internal Error: TDelphiValueName: parent not defined");
}

// Fresh text has blanks on both sides of the colon. A field ends with its semicolon, while a plain
// binding leaves it to the list it goes into. Without a type the colon is left out as well.
TEST(FreshDeclarationTest, TextsOfFreshBindingsAndSections) {
  EXPECT_EQ(TDelphiField::Create("Count", "Integer", "")->GetSourceText(), "Count : Integer;");
  EXPECT_EQ(TDelphiField::Create("Count", "Integer", "5")->GetSourceText(), "Count : Integer = 5;");
  EXPECT_EQ(TDelphiValueBinding::Create("var", "A", "Integer", "")->GetSourceText(), "var A : Integer");
  EXPECT_EQ(TDelphiValueBinding::Create("", "A", "", "")->GetSourceText(), "A");
  EXPECT_EQ(TDelphiVarSection(1).GetSourceText(), "var");
  EXPECT_EQ(TDelphiConstSection(1).GetSourceText(), "const");
  EXPECT_EQ(TDelphiTypeSection(1).GetSourceText(), "\n\ntype");
  // A field section has no keyword to write, so it stays empty until it holds fields.
  EXPECT_EQ(TDelphiFieldSection(2).GetSourceText(), "");
  // The virtual constructor makes a section of the same class.
  std::unique_ptr<TDelphiDeclSection> made = TDelphiVarSection(1).NewSection(2);
  EXPECT_STREQ(made->ClassName(), "TDelphiVarSection");
  EXPECT_EQ(made->GetLevel(), 2);
}

// The classes with a section type of their own are const, var and type, and these are also the
// ones that can have documentation, hence i <= 3. The other two share the base class and are told
// apart by their header, but their declarations are still read as bindings.
TEST_F(TDeclTest, SectionsOfOtherKeywordsArePlainDeclarationSections) {
  Parse("const\n  K = 1;\nvar\n  V: Byte;\ntype\n  T = Byte;\nresourcestring\n  S = 'x';\nthreadvar\n  N: Integer;\n");
  const char* const classes[] = {"TDelphiConstSection", "TDelphiVarSection", "TDelphiTypeSection", "TDelphiDeclSection",
                                 "TDelphiDeclSection"};
  const char* const keywords[] = {"const", "var", "type", "resourcestring", "threadvar"};
  for (int32_t i = 1; i <= 5; ++i) {
    EXPECT_STREQ(Section(i).ClassName(), classes[i - 1]);
    EXPECT_EQ(Section(i).GetHeader()->GetText(), keywords[i - 1]);
    EXPECT_EQ(Section(i).CanHaveDocumentation(), i <= 3);
  }
  EXPECT_EQ(Binding(4, 1).GetValue(), "'x'");
  EXPECT_EQ(Binding(5, 1).GetTypeText(), "Integer");
}

TEST_F(TDeclTest, FreshFieldAppendedWithLayout) {
  Parse("var\n  A: Integer;\nend.\n");
  // The new field gets a line of its own with the section's two-blank indentation, in front of
  // "end.".
  Section(1).AddWithLayout(TDelphiField::Create("B", "Word", ""));
  EXPECT_EQ(Written(), "var\n  A: Integer;\n  B : Word;\nend.\n");
}

// The items change owner and are not copied: B keeps its address and points at its new section.
// The emptied section itself remains.
TEST_F(TDeclTest, TakeAllFromMovesTheItems) {
  Parse("var\n  A: Integer;\nvar\n  B: Word;\n");
  TDelphiDefinition* b = Section(2).GetItem(1);
  Section(1).TakeAllFrom(&Section(2));
  EXPECT_EQ(Section(2).Count(), 0);
  EXPECT_EQ(Section(1).GetItem(2), b);
  EXPECT_EQ(b->GetSection(), &Section(1));
}

// ---- Documentation of names

TEST_F(TDeclTest, NamesShowTheCommentOfTheirDeclaration) {
  // The declarations differ in where the comment stands: on the line above, between name and
  // colon, nowhere, behind the semicolon, and above the section keyword.
  Parse("var\n  // the count\n  Count: Integer;\n  X {the x}: Byte;\n  A, B: Word;\nvar V: Char; // v\n"
        "// the type\ntype TFoo = Integer;\n\n{ the constant }\nconst C = 1;\nend.\n");
  EXPECT_EQ(Name(1, 1, 1).GetDocumentationText(), "the count");
  EXPECT_EQ(Name(1, 2, 1).GetDocumentationText(), "the x");
  EXPECT_EQ(Name(1, 3, 2).GetDocumentationText(), "");
  EXPECT_EQ(Name(2, 1, 1).GetDocumentationText(), "v");
  EXPECT_EQ(Section(3).GetItem(1)->GetDocumentationText(), "the type");
  // A lone declaration on the keyword's line shows the section's comment.
  EXPECT_EQ(Name(4, 1, 1).GetDocumentationText(), "the constant");
}

// The comment inside the list belongs to B alone, so after the split it must be found from B's new
// declaration and not from A's.
TEST_F(TDeclTest, SplitNameKeepsReadingItsComment) {
  Parse("var\n  A,\n  // the b\n  B: Integer;\nend.\n");
  Name(1, 1, 2).SetTypeText("Int64");
  EXPECT_EQ(Name(1, 2, 1).GetDocumentationText(), "the b");
  EXPECT_EQ(Name(1, 1, 1).GetDocumentationText(), "");
}

TEST_F(TDeclTest, DocumentingOneNameOfSeveralSplitsItOff) {
  Parse("var\n  A, B: Word;\nend.\n");
  // A comment above the shared declaration would speak for A as well, so B first gets a
  // declaration of its own.
  Name(1, 1, 2).SetDocumentationText("the b");
  // The new comment gets an empty line (holding the indentation) above it, as a comment written
  // above a declaration that is not the first of its section does.
  EXPECT_EQ(Written(), "var\n  A: Word;\n\n  // the b\n  B : Word;\nend.\n");
}

TEST_F(TDeclTest, DeclarationTextOfALoneFieldShowsItsSection) {
  Parse("var\n  A: Integer;\nvar\n  B, C: Word;\n  D: Char;\nend.\n");
  // The only declaration of its section is shown with the keyword.
  EXPECT_EQ(Name(1, 1, 1).GetDeclarationText(), "var\n  A: Integer;");
  // One name of several is shown alone, with the blank before it and without the shared type.
  EXPECT_EQ(Name(2, 1, 2).GetDeclarationText(), " C");
  // The section holds another declaration, so D is shown without the keyword but with the line
  // break before it.
  EXPECT_EQ(Name(2, 2, 1).GetDeclarationText(), "\n  D: Char;");
}

}  // namespace
}  // namespace tw::test
