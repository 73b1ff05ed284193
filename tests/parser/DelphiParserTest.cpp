/*
 * Checks the parser from its tables up: loading the scanner and parse tables, refusing bad ones,
 * binding actions to productions, and then parsing type texts and constant expressions. The tables
 * belong to TDelphiParser as a whole and not to an object, so a load or a free in one test affects
 * the calls that follow. The parsing tests load nothing themselves and need the tables in place
 * before their bodies start. Load failures arrive as exceptions, while invalid source text yields
 * an unknown type or false and a message that Errors() returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "delphi/CompoundTypes.h"
#include "delphi/SourceFile.h"
#include "delphi/TypeExpressions.h"
#include "parser/DelphiGrammarActions.h"
#include "parser/DelphiParseTable.h"
#include "parser/DelphiParser.h"
#include "tests/parser/ParserDriverSupport.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

using parser::TDelphiParser;
using parser::TDelphiParseTable;

// Turns a failed load into its message so that tests can compare it; an empty result means that
// the tables were loaded. Exceptions of other types pass through and fail the test.
std::string LoadError(const std::string& folder) {
  try {
    TDelphiParser::LoadTables(folder);
  } catch (const tw::Exception& error) {
    return error.Message();
  }
  return "";
}

// A folder holding the real scanner table and the given parse table bytes.
std::filesystem::path TablesWith(TempFolder& folder, const std::string& parseTable) {
  // The scanner table is the real one, so a refused load can only be due to the parse table under
  // test.
  folder.Write("delphi.dfa", TempFolder::Read(std::filesystem::path(TW_PARSER_TABLES_DIR) / "delphi.dfa"));
  folder.Write("delphi.llr", parseTable);
  return folder.Path();
}

TEST_F(TParserDriverTest, AMissingParseTableIsAnInternalError) {
  TempFolder folder;
  folder.Write("delphi.dfa", TempFolder::Read(std::filesystem::path(TW_PARSER_TABLES_DIR) / "delphi.dfa"));
  const std::string path = (folder.Path() / "delphi.llr").string();
  EXPECT_EQ(LoadError(folder.Path().string()), "Internal Error: parse table not found: " + path);
  // Both tables are missing here, yet the message names the scanner table, so that one is looked
  // for first.
  TempFolder empty;
  EXPECT_EQ(LoadError(empty.Path().string()),
            "Internal Error: lex table not found: " + (empty.Path() / "delphi.dfa").string());
}

// The bad tables are an empty file, one cut short by a byte, one with a changed bit, one with a
// line end too many and a short text with a plausible heading. They all have to give the same
// message.
TEST_F(TParserDriverTest, ADamagedOrForeignParseTableIsRefusedAndTheLoadedOneStays) {
  const std::string real = TempFolder::Read(std::filesystem::path(TW_PARSER_TABLES_DIR) / "delphi.llr");
  std::string flipped = real;
  // Flipping the lowest bit keeps the length and can leave readable text, as when the digit 0
  // becomes 1, so neither the size nor the syntax alone would show the damage.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x01);
  for (const std::string& bytes : {std::string(), real.substr(0, real.size() - 1), flipped, real + "\n",
                                   std::string("Tarnwick LALR(1) tables 1\nfinal 1\n")}) {
    TempFolder folder;
    const std::filesystem::path tables = TablesWith(folder, bytes);
    EXPECT_EQ(LoadError(tables.string()),
              "Internal Error: parse table damaged or foreign: " + (tables / "delphi.llr").string());
  }
  // A refused load must not have cleared or replaced the tables in use; parsing an expression
  // shows that they still work.
  EXPECT_TRUE(TDelphiParser::TablesLoaded());
  EXPECT_TRUE(TDelphiParser::IsConstantExpression("1"));
}

TEST_F(TParserDriverTest, TheTextReaderRefusesTablesThatPointOutsideThemselves) {
  const std::string real = TempFolder::Read(std::filesystem::path(TW_PARSER_TABLES_DIR) / "delphi.llr");
  parser::TDelphiLalrTables tables;
  // The unedited text has to be accepted first, or the refusals below would prove nothing about
  // the edits.
  ASSERT_TRUE(TDelphiParseTable::ParseText(real, tables));
  // A goto state beyond the states, a production count that does not match the arrays.
  std::string badState = real;
  const std::size_t defgoto = badState.find("\ndefgoto ");
  // Moves past the rest of the defgoto heading to the first number on the line after it. That
  // number alone is replaced, so a line such as "12 5 7" would become "99999 5 7".
  const std::size_t firstNumber = badState.find('\n', defgoto + 1) + 1;
  badState.replace(firstNumber, badState.find_first_of(" \n", firstNumber) - firstNumber, "99999");
  EXPECT_FALSE(TDelphiParseTable::ParseText(badState, tables));
  std::string badRules = real;
  // Puts a 1 in place of the space's successor position, directly before the count: "rules 250"
  // would become "rules 1250", while the arrays keep their length.
  badRules.replace(badRules.find("\nrules "), 7, "\nrules 1");
  EXPECT_FALSE(TDelphiParseTable::ParseText(badRules, tables));
}

// The tables are still missing when this test ends, so a test that runs after it needs them loaded
// again before it parses.
TEST_F(TParserDriverTest, WithoutTablesTheParseOperationsFailAsInternalErrors) {
  TDelphiParser::FreeTables();
  EXPECT_FALSE(TDelphiParser::TablesLoaded());
  for (const auto& call : std::vector<std::function<void()>>{
           [] { TDelphiParser::ParseTypeText("Integer"); }, [] { TDelphiParser::IsConstantExpression("1"); }}) {
    try {
      call();
      // Returning normally is a failure too; without this line a call that raised nothing would
      // pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const tw::Exception& error) {
      EXPECT_EQ(error.Message(), "Internal Error: parser tables not set!");
    }
  }
}

TEST_F(TParserDriverTest, EveryActionNamesAProductionOfTheGrammar) {
  const parser::TDelphiLalrTables& tables = TDelphiParseTable::Tables();
  // This checks one direction, that no action is bound to a tag the grammar lacks. The loop below
  // checks the other, that no production is left without an action.
  EXPECT_EQ(parser::UnknownActionTags(tables), std::vector<std::string>{});
  EXPECT_GT(tables.BoundActions, 200);
  // Production 0 is none and 1 accepts the goal: neither has an action.
  EXPECT_EQ(tables.Actions[0], nullptr);
  EXPECT_EQ(tables.Actions[1], nullptr);
  for (std::size_t production = 2; production < tables.Actions.size(); ++production) {
    EXPECT_NE(tables.Actions[production], nullptr) << tables.Tags[production];
  }
}

// A type text, the class of the type expression it parses into, and its text without comments.
struct TTypeCase {
  std::string Text;
  std::string ClassName;
  std::string Normalized;
};

// GoogleTest finds this function by its name and prints the type text for a failed case; otherwise
// it would show the bytes of the structure.
void PrintTo(const TTypeCase& c, std::ostream* os) { *os << c.Text; }

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ParseTypeText : public TParserDriverTest, public ::testing::WithParamInterface<TTypeCase> {};

TEST_P(ParseTypeText, BuildsTheTypeExpressionAndKeepsEveryCharacter) {
  const TTypeCase& c = GetParam();
  std::unique_ptr<delphi::TDelphiType> type = TDelphiParser::ParseTypeText(c.Text);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  // The texts are asked for while a source file with the very text that was parsed is the current
  // one. The file is declared before the object that makes it current and so outlives it.
  delphi::TDelphiSourceFile file;
  file.LoadFromText(c.Text);
  delphi::TCurrentSourceFile current(file);
  EXPECT_STREQ(type->ClassName(), c.ClassName.c_str());
  // The source text keeps comments and spacing, while GetText below gives the normalized form.
  EXPECT_EQ(type->GetSourceText(), c.Text);
  EXPECT_EQ(type->GetText(), c.Normalized);
}

// Normalizing removes comments and shortens or drops runs of white space: "System . Integer"
// becomes "System.Integer", and a line break after packed becomes one space. It adds no spaces, so
// "Green,Blue" stays as it is. The enumeration with a value, "(A = 1, B)", gives an unknown type
// but, unlike invalid text, reports no error.
INSTANTIATE_TEST_SUITE_P(
    Types, ParseTypeText,
    ::testing::Values(
        TTypeCase{"Integer", "TDelphiTypeId", "Integer"},
        TTypeCase{"System . Integer", "TDelphiTypeId", "System.Integer"},
        TTypeCase{"string[20]", "TDelphiIndexedType", "string[20]"},
        TTypeCase{"type  TColor", "TDelphiDistinctType", "type TColor"},
        TTypeCase{"-1..High(Word) - 1", "TDelphiSubrangeType", "-1..High(Word) - 1"},
        TTypeCase{"'a'..'z'", "TDelphiSubrangeType", "'a'..'z'"},
        TTypeCase{"0..(N + 1) div 2", "TDelphiSubrangeType", "0..(N + 1) div 2"},
        TTypeCase{"(Red, Green,Blue)", "TDelphiEnumType", "(Red, Green,Blue)"},
        TTypeCase{"(A = 1, B)", "TDelphiUnknownType", "(A = 1, B)"},
        TTypeCase{"record X, Y: Integer; end", "TDelphiRecType", "record X, Y: Integer; end"},
        TTypeCase{"procedure(Sender: TObject) of object", "TDelphiProcedureType", "procedure(Sender: TObject) of object"},
        TTypeCase{"function: Boolean", "TDelphiProcedureType", "function: Boolean"},
        TTypeCase{"set of (* letters *) Char", "TDelphiSetType", "set of Char"},
        TTypeCase{"file", "TDelphiFileType", "file"},
        TTypeCase{"file of TRecord", "TDelphiFileType", "file of TRecord"},
        TTypeCase{"^TNode", "TDelphiPointerType", "^TNode"},
        TTypeCase{"class of TComponent", "TDelphiClassRefType", "class of TComponent"},
        TTypeCase{"array[1..2] of Integer", "TDelphiArrayType", "array[1..2] of Integer"},
        TTypeCase{"array [Byte, 0..9] of array of string", "TDelphiArrayType", "array [Byte, 0..9] of array of string"},
        TTypeCase{"array of const", "TDelphiArrayType", "array of const"},
        TTypeCase{"packed array[0..3] of Byte", "TDelphiArrayType", "packed array[0..3] of Byte"},
        TTypeCase{"packed\n  set of Byte { bits }", "TDelphiSetType", "packed set of Byte"}));

TEST_F(TParserDriverTest, TheElementTypesOfAnArrayAreStructured) {
  std::unique_ptr<delphi::TDelphiType> type = TDelphiParser::ParseTypeText("array[1..2] of set of Byte");
  delphi::TDelphiSourceFile file;
  file.LoadFromText("array[1..2] of set of Byte");
  delphi::TCurrentSourceFile current(file);
  // The cast pointer still belongs to type, which has to stay alive while array is used.
  auto* array = dynamic_cast<delphi::TDelphiArrayType*>(type.get());
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->GetIndexText(), "1..2");
  ASSERT_NE(dynamic_cast<delphi::TDelphiSetType*>(array->GetOfType()), nullptr);
  // ElementType looks through the set to Byte, whereas GetOfType gives the set itself.
  EXPECT_EQ(array->ElementType()->GetText(), "Byte");
}

TEST_F(TParserDriverTest, AnEmptyTypeTextIsNoneAndAnInvalidOneAnUnknownTypeWithItsReason) {
  EXPECT_EQ(TDelphiParser::ParseTypeText(""), nullptr);
  std::unique_ptr<delphi::TDelphiType> type = TDelphiParser::ParseTypeText("not a type ;;");
  ASSERT_NE(type, nullptr);
  EXPECT_STREQ(type->ClassName(), "TDelphiUnknownType");
  EXPECT_EQ(type->GetText(), "not a type ;;");
  // The list holds one message, so the empty text parsed first was not reported as an error.
  EXPECT_EQ(Errors(), std::vector<std::string>{"invalid type: not a type ;;|reason: Parse error at line 1, column 1, "
                                               "near token: not"});
}

TEST_F(TParserDriverTest, ConstantExpressions) {
  EXPECT_TRUE(TDelphiParser::IsConstantExpression("2 * MaxItems"));
  EXPECT_TRUE(TDelphiParser::IsConstantExpression("(A + B) shl 2 - SizeOf(TRec)"));
  EXPECT_TRUE(TDelphiParser::IsConstantExpression("['a'..'z', #0]"));
  // A single name is a constant expression too.
  for (const char* name : {"False", "nil", "MaxInt", "Low(Integer)", "-1"}) EXPECT_TRUE(TDelphiParser::IsConstantExpression(name)) << name;
  // Checked before the invalid texts, because the messages add up during the test.
  EXPECT_EQ(Errors(), std::vector<std::string>{});
  // An empty text is no expression, but it is not reported either: the list at the end holds
  // messages for the other two texts only.
  EXPECT_FALSE(TDelphiParser::IsConstantExpression(""));
  EXPECT_FALSE(TDelphiParser::IsConstantExpression("a :="));
  EXPECT_FALSE(TDelphiParser::IsConstantExpression("x\r\n)"));
  // Columns count from 1, so the := in "a :=" is at column 3.
  EXPECT_EQ(Errors(), (std::vector<std::string>{
                          "invalid expression: a :=|reason: Parse error at line 1, column 3, near token: :=",
                          "invalid expression: x|)|reason: Parse error at line 3, column 1, near token: )"}));
}

}  // namespace
}  // namespace tw::test
