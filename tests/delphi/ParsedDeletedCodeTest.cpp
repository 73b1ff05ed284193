// Code commented out as deleted in parsed units, through the real parser: the wrapper never crosses a
// conditional directive, leaves the comment that documents the next declaration outside, and an
// enumeration keeps one value.
#include <gtest/gtest.h>

#include <string>

#include "delphi/EnumType.h"
#include "delphi/TypeDecl.h"
#include "delphi/ValueName.h"
#include "tests/delphi/ParsedEditFixture.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

class ParsedDeletedCodeTest : public TParsedEditTest {};

std::string UnitWith(const std::string& declarations) {
  return "unit U;\n\ninterface\n" + declarations + "\nimplementation\n\nend.\n";
}

TEST_F(ParsedDeletedCodeTest, EnumerationValuesAreMarkedWithOneCommaBetweenTheValuesLeft) {
  struct Case {
    const char* values;
    std::vector<int> deleted;  // in this order
    const char* expected;
  } const cases[] = {
      // The only value stays as it is.
      {"(A)", {1}, "(A)"},
      {"(A, B, C)", {2, 3}, "(A{$IFDEF DELETED}, {$IFDEF DELETED}B,{$ENDIF} C{$ENDIF})"},
      {"(A, B, C)", {3, 2}, "(A{$IFDEF DELETED}, B{$ENDIF}{$IFDEF DELETED}, C{$ENDIF})"},
      {"(A, B, C)", {3, 1}, "({$IFDEF DELETED}A,{$ENDIF} B{$IFDEF DELETED}, C{$ENDIF})"},
      // The last value left unmarked stays, and a value is marked once.
      {"(A, B, C)", {1, 2, 3, 2}, "({$IFDEF DELETED}A,{$ENDIF} {$IFDEF DELETED}B,{$ENDIF} C)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.values);
    Parse(UnitWith("\ntype\n  TE = " + std::string(c.values) + ";\n"));
    const std::size_t logged = LogLines().size();
    TDelphiEnumType& type = Nth<TDelphiEnumType>();
    for (const int index : c.deleted) type.ValueAt(index)->MarkDeleted();
    EXPECT_EQ(LogLines().size(), logged);
    EXPECT_EQ(WrittenAndParsed(), UnitWith("\ntype\n  TE = " + std::string(c.expected) + ";\n"));
  }
}

// Several names of one declaration or section commented out one after the other: each takes the
// comma that keeps the names left a list, and the last name left takes its declaration or section.
TEST_F(ParsedDeletedCodeTest, NamesDeletedOneAfterTheOtherLeaveCodeThatStillParses) {
  struct Case {
    const char* declarations;
    std::vector<const char*> deleted;  // in this order
    const char* expected;
  } const cases[] = {
      {"\nvar\n  A, B, C: Integer;\n  D: Integer;\n", {"B", "C"},
       "\nvar\n  A{$IFDEF DELETED}, {$IFDEF DELETED}B,{$ENDIF} C{$ENDIF}: Integer;\n  D: Integer;\n"},
      {"\nvar\n  A, B, C: Integer;\n  D: Integer;\n", {"C", "B"},
       "\nvar\n  A{$IFDEF DELETED}, B{$ENDIF}{$IFDEF DELETED}, C{$ENDIF}: Integer;\n  D: Integer;\n"},
      {"\nvar\n  A, B, C: Integer;\n  D: Integer;\n", {"C", "A"},
       "\nvar\n  {$IFDEF DELETED}A,{$ENDIF} B{$IFDEF DELETED}, C{$ENDIF}: Integer;\n  D: Integer;\n"},
      // The last name left goes with its declaration; a name is commented out once.
      {"\nvar\n  A, B: Integer;\n  D: Integer;\n", {"A", "B", "A"},
       "\nvar\n{$IFDEF DELETED}\n  {$IFDEF DELETED}A,{$ENDIF} B: Integer;\n{$ENDIF}\n  D: Integer;\n"},
      {"\nvar\n  A, B: Integer;\n  D: Integer;\n", {"B", "A"},
       "\nvar\n{$IFDEF DELETED}\n  A{$IFDEF DELETED}, B{$ENDIF}: Integer;\n{$ENDIF}\n  D: Integer;\n"},
      // The last declaration left goes with its section and keyword.
      {"\nvar\n  A: Integer;\n  B: Integer;\n", {"A", "B"},
       "\n{$IFDEF DELETED}\nvar\n{$IFDEF DELETED}\n  A: Integer;\n{$ENDIF}\n  B: Integer;\n{$ENDIF}\n"},
      {"\nvar\n  A, B: Integer;\n", {"A", "B"},
       "\n{$IFDEF DELETED}\nvar\n  {$IFDEF DELETED}A,{$ENDIF} B: Integer;\n{$ENDIF}\n"},
      // In a class only the declaration goes.
      {"\ntype\n  TC = class\n  private\n    FX, FY: Integer;\n  end;\n", {"FX", "FY"},
       "\ntype\n  TC = class\n  private\n{$IFDEF DELETED}\n    {$IFDEF DELETED}FX,{$ENDIF} FY: Integer;\n{$ENDIF}\n  end;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.declarations) + " minus " + testing::PrintToString(c.deleted));
    Parse(UnitWith(c.declarations));
    for (const char* name : c.deleted) Named<TDelphiValueName>(name).MarkDeleted();
    EXPECT_EQ(WrittenAndParsed(), UnitWith(c.expected));
  }
}

// A name of a list inside a conditional block is wrapped piece by piece between the directives.
TEST_F(ParsedDeletedCodeTest, ANameAfterAConditionalEndIsWrappedPieceByPiece) {
  struct Case {
    const char* text;
    const char* name;
    const char* expected;
  } const cases[] = {
      {"\ntype\n  TE = (A, {$IFDEF X} B1, {$ELSE} B2, {$ENDIF} C);\n", "C",
       "\ntype\n  TE = (A, {$IFDEF X} B1, {$ELSE} B2{$IFDEF DELETED},{$ENDIF} {$ENDIF} {$IFDEF DELETED}C{$ENDIF});\n"},
      {"\ntype\n  TE = (A, {$IFDEF X} B1, {$ELSE} B2, {$ENDIF} C);\n", "B2",
       "\ntype\n  TE = (A, {$IFDEF X} B1, {$ELSE} {$IFDEF DELETED}B2,{$ENDIF} {$ENDIF} C);\n"},
      {"\nvar\n  {$IFDEF X} A1, {$ELSE} A2, {$ENDIF} B: Integer;\n", "B",
       "\nvar\n  {$IFDEF X} A1, {$ELSE} A2{$IFDEF DELETED},{$ENDIF} {$ENDIF} {$IFDEF DELETED}B{$ENDIF}: Integer;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " minus " + c.name);
    Parse(UnitWith(c.text));
    if (std::string(c.text).find("TE") != std::string::npos) {
      Named<TDelphiEnumValue>(c.name).MarkDeleted();
    } else {
      Named<TDelphiValueName>(c.name).MarkDeleted();
    }
    EXPECT_EQ(WrittenAndParsed(), UnitWith(c.expected));
  }
}

// A declaration written in two conditional versions is wrapped with the whole conditional block.
TEST_F(ParsedDeletedCodeTest, ADeclarationInTwoConditionalVersionsIsWrappedWithItsWholeBlock) {
  Parse(UnitWith("\nvar\n{$IFDEF X}\n  A: Integer;\n{$ELSE}\n  A: Int64;\n{$ENDIF}\n"));
  Named<TDelphiValueName>("A").MarkDeleted();
  EXPECT_EQ(WrittenAndParsed(),
            UnitWith("\n{$IFDEF DELETED}\nvar\n{$IFDEF X}\n  A: Integer;\n{$ELSE}\n  A: Int64;\n{$ENDIF}\n{$ENDIF}\n"));

  const std::string text = UnitWith(
      "\ntype\n{$IFDEF X}\n  TA = class(TBase)\n{$ELSE}\n  TA = class(TObject)\n{$ENDIF}\n    procedure P;\n  end;\n"
      "  TB = Integer;\n");
  Parse(text);
  TDelphiSourceItem::WrapDeletedBlock(&Named<TDelphiTypeDecl>("TA"));
  EXPECT_EQ(WrittenAndParsed(),
            UnitWith("\ntype\n{$IFDEF DELETED}\n{$IFDEF X}\n  TA = class(TBase)\n{$ELSE}\n  TA = class(TObject)\n{$ENDIF}\n"
                     "    procedure P;\n  end;\n{$ENDIF}\n  TB = Integer;\n"));
}

// A value that holds the rest of a conditional block («{$ELSE}63{$ENDIF} * 1024», one token) is
// wrapped whole: a cut before it would leave its "{$ENDIF}" closing the wrapper.
TEST_F(ParsedDeletedCodeTest, AValueEndingAConditionalBlockIsWrappedWhole) {
  Parse(UnitWith("\nconst\n  A = 1;\n  B = {$IFDEF X}256{$ELSE}63{$ENDIF} * 1024;   {size}\n"));
  Named<TDelphiValueName>("B").MarkDeleted();
  EXPECT_EQ(WrittenAndParsed(),
            UnitWith("\nconst\n  A = 1;\n{$IFDEF DELETED}\n  B = {$IFDEF X}256{$ELSE}63{$ENDIF} * 1024;   {size}\n{$ENDIF}\n"));
}

TEST_F(ParsedDeletedCodeTest, TheCommentAboveTheNextDeclarationStaysOutside) {
  Parse(UnitWith("\nvar\n  A: Integer;\n  // Documents B.\n  B: Integer;\n"));
  Named<TDelphiValueName>("A").MarkDeleted();
  const std::string written = WrittenAndParsed();
  EXPECT_EQ(written, UnitWith("\nvar\n{$IFDEF DELETED}\n  A: Integer;\n{$ENDIF}\n  // Documents B.\n  B: Integer;\n"));
  Parse(written);
  EXPECT_EQ(Named<TDelphiValueName>("B").GetDocumentationText(), "Documents B.");

  // A comment on the declaration's own line, or one followed by a blank line, is the declaration's.
  Parse(UnitWith("\nvar\n  A: Integer; // Documents A.\n  B: Integer;\n"));
  Named<TDelphiValueName>("A").MarkDeleted();
  EXPECT_EQ(WrittenAndParsed(), UnitWith("\nvar\n{$IFDEF DELETED}\n  A: Integer; // Documents A.\n{$ENDIF}\n  B: Integer;\n"));
  Parse(UnitWith("\nvar\n  A: Integer;\n  // Documents A.\n\n  B: Integer;\n"));
  Named<TDelphiValueName>("A").MarkDeleted();
  EXPECT_EQ(WrittenAndParsed(),
            UnitWith("\nvar\n{$IFDEF DELETED}\n  A: Integer;\n  // Documents A.\n{$ENDIF}\n\n  B: Integer;\n"));
}

}  // namespace
}  // namespace tw::test
