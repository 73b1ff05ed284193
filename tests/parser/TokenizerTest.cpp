/*
 * Pins down what the tokenizer makes of a text: the number and text of each token, its line and
 * column, the warnings for directives it drops, and the error for input it cannot scan. Tables of
 * cases feed the parameterized tests, which run the fixture's Scan and compare its result with the
 * expected lists; Warnings then reads what that scan logged. Token numbers are written out as
 * literals in the scan cases, so renumbering the tokens means changing these tables too.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "parser/DelphiTokenizer.h"
#include "parser/DelphiTokens.h"
#include "parser/ParseException.h"
#include "tests/parser/ParserTestSupport.h"

namespace tw::test {
namespace {

using namespace parser;

struct TExpected {
  int32_t Token;
  std::string Text;
};

// Name becomes part of the test's name, so it must be unique in its table and hold only letters,
// digits or underscores.
struct TScanCase {
  const char* Name;
  std::string Input;
  std::vector<TExpected> Tokens;
};

class TokenizerTokens : public TParserTest, public ::testing::WithParamInterface<TScanCase> {};

TEST_P(TokenizerTokens, ScansTokenNumbersAndTexts) {
  const TScanCase& c = GetParam();
  const std::vector<TScanned> scanned = Scan(c.Input);
  std::vector<TExpected> got;
  for (const TScanned& s : scanned) got.push_back({s.Token, s.Text});
  // Stops here on a different count, since the loop below indexes both lists with the same i.
  ASSERT_EQ(got.size(), c.Tokens.size()) << c.Input;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].Token, c.Tokens[i].Token) << "token " << i << " of " << c.Input;
    EXPECT_EQ(got[i].Text, c.Tokens[i].Text) << "token " << i << " of " << c.Input;
  }
  // No input in this table may log a warning; directives that do belong in the directive table.
  EXPECT_TRUE(Warnings().empty());
}

// Less obvious rules in these cases: in "1..2" the number stops before "..", so it is not read as
// "1." and a point. Adjacent quoted parts and character codes form one string token, as in
// 'it''s'#13#10'x'. An escaped name keeps its "&" and is an identifier even for a reserved word. A
// comment separates tokens, so "e(**)f" is two names. An "end" inside a comment or string does not
// close an asm block. Scanning stops after "end" followed directly by ".", but "end; ." goes on.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenizerTokens,
    ::testing::Values(
        TScanCase{"Assignment", "Foo := $1F + 12.5e-3 * 7;",
                  {{52, "Foo"}, {77, ":="}, {53, "$1F"}, {55, "+"}, {54, "12.5e-3"}, {57, "*"}, {54, "7"}, {69, ";"}}},
        TScanCase{"RangeAfterNumber", "a[1..2]", {{52, "a"}, {63, "["}, {54, "1"}, {78, ".."}, {54, "2"}, {64, "]"}}},
        TScanCase{"Strings", "s := 'it''s'#13#10'x' + #$41'';",
                  {{52, "s"}, {77, ":="}, {209, "'it''s'#13#10'x'"}, {55, "+"}, {209, "#$41''"}, {69, ";"}}},
        TScanCase{"EscapedNamesAndOtherBases", "&begin &17 %101 Gr\xC3\xB6\xC3\x9F" "e",
                  {{52, "&begin"}, {54, "&17"}, {54, "%101"}, {52, "Gr\xC3\xB6\xC3\x9F" "e"}}},
        TScanCase{"Operators", "<><=>=(. .)^@#$-/=<>,:",
                  {{62, "<>"}, {75, "<="}, {76, ">="}, {79, "(."}, {80, ".)"}, {71, "^"}, {72, "@"}, {74, "#"},
                   {73, "$"}, {56, "-"}, {58, "/"}, {59, "="}, {62, "<>"}, {67, ","}, {68, ":"}}},
        TScanCase{"CommentsOfThreeForms", "a { b } (* c * ) *) // d end.\ne(**)f{}g",
                  {{52, "a"}, {52, "e"}, {52, "f"}, {52, "g"}}},
        TScanCase{"SwitchesAndOtherDirectivesAreComments", "{$I+}{$I-}{$IOCHECKS ON}{$R-}{$DEFINE X}{$ENDIF}{$ELSE}x",
                  {{52, "x"}}},
        TScanCase{"DirectiveWordsAsNames", "read Write NAME index message",
                  {{175, "read"}, {184, "Write"}, {165, "NAME"}, {163, "index"}, {164, "message"}}},
        TScanCase{"AsmBlockIsOneToken",
                  "asm\n  mov eax, 1 // end\n  { end } 'end' \"end\" (* end *)\n@@end: movl %eax, 4(%ebx)\nend; x",
                  {{193, "asm\n  mov eax, 1 // end\n  { end } 'end' \"end\" (* end *)\n@@end: movl %eax, 4(%ebx)\nend"},
                   {69, ";"}, {52, "x"}}},
        TScanCase{"AsmBlockWithAnUnclosedCommentRunsToTheEnd", "x asm mov { end (* end",
                  {{52, "x"}, {193, "asm mov { end (* end"}}},
        TScanCase{"AsmBlockWithAnUnclosedParenStarCommentRunsToTheEnd", "asm (* end { } end",
                  {{193, "asm (* end { } end"}}},
        TScanCase{"TextAfterTheFinalEnd", "end.\nnot Pascal: } ' \x01 ?",
                  {{97, "end"}, {70, "."}}},
        TScanCase{"EndFollowedByOtherTokensGoesOn", "end; . end x.y", {{97, "end"}, {69, ";"}, {70, "."}, {97, "end"},
                                                                       {52, "x"}, {70, "."}, {52, "y"}}},
        TScanCase{"ControlCharactersAreBlanks", "a\t\f\x01" "b", {{52, "a"}, {52, "b"}}}),
    [](const ::testing::TestParamInfo<TScanCase>& info) { return std::string(info.param.Name); });

TEST_F(TParserTest, EveryReservedWordAndDirectiveScansAsTheTokenOfItsName) {
  // The words come from TokenName itself, so a word added within this range is covered without a
  // change here.
  for (int32_t number = token::FirstReservedWord; number <= token::LastDirective; ++number) {
    const std::string name = TokenName(number);
    std::string upper = name;
    // The cast to unsigned char matters because toupper is undefined for negative values.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const std::string& word : {name, upper}) {
      // One scan checks both the word and its longer form: "end endx" must give the reserved word
      // and then a plain identifier.
      const std::vector<TScanned> scanned = Scan(word + " " + word + "x");
      ASSERT_EQ(scanned.size(), 2u) << word;
      EXPECT_EQ(scanned[0].Token, number) << word;
      EXPECT_EQ(scanned[1].Token, token::Identifier) << word;  // a longer word is a name
    }
  }
}

// Plain TEST without the fixture: the names are available with no table loaded. The numbers chosen
// sit mostly at the edges of the named ranges, such as 185 "writeonly" and 186 "Token Not Found",
// so a shifted range shows up.
TEST(TokenName, AnswersTheNamesOfTheTableAndTokenNotFoundElsewhere) {
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {-3, "Token Not Found"}, {-2, "%error"}, {-1, "eof"}, {0, "Token Not Found"}, {51, "Token Not Found"},
      {52, "Identifier"}, {53, "HexLiteral"}, {54, "firstDigit"}, {55, "+"}, {62, "<>"}, {74, "#"}, {80, ".)"},
      {81, "and"}, {97, "end"}, {138, "String"}, {150, "xor"}, {151, "absolute"}, {185, "writeonly"},
      {186, "Token Not Found"}, {188, "Token Not Found"}, {189, "Include_ComplierDirective"},
      {190, "If_CompilerDirective1"}, {191, "If_CompilerDirective2"}, {192, "SingleStringStart"}, {193, "asm"},
      {194, "Token Not Found"}, {195, "digit"}, {196, "exponent"}, {197, "point"}, {198, "rangeAfterNumber"},
      {199, "Token Not Found"}, {208, "Token Not Found"}, {209, "SingleStringEnd"}, {210, "Token Not Found"},
      {222, "asmEnd"}, {223, "Token Not Found"}, {247, "Token Not Found"}, {248, "blockEnd"},
      {249, "Token Not Found"}};
  for (const auto& [number, name] : cases) EXPECT_EQ(TokenName(number), name) << number;
}

TEST_F(TParserTest, PositionsCountEveryKindOfLineBreakAsOneAndLfCrAsTwo) {
  // Line 1 has the true column; "\n\r" is two breaks, so "gh" is on line 5.
  const std::vector<TScanned> scanned = Scan("  ab\n  cd\r\nef\n\rgh\rij\r\n\r\nkl");
  const std::vector<std::tuple<std::string, int32_t, int32_t>> expected = {
      {"ab", 1, 3}, {"cd", 2, 3}, {"ef", 3, 1}, {"gh", 5, 1}, {"ij", 6, 1}, {"kl", 8, 1}};
  ASSERT_EQ(scanned.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(scanned[i].Text, std::get<0>(expected[i]));
    EXPECT_EQ(scanned[i].Line, std::get<1>(expected[i])) << scanned[i].Text;
    EXPECT_EQ(scanned[i].Column, std::get<2>(expected[i])) << scanned[i].Text;
  }
}

struct TDirectiveCase {
  const char* Name;
  std::string Input;
  std::vector<std::string> Tokens;    // texts of the tokens passed on
  std::vector<std::string> Warnings;  // as TParserTest::Warnings joins them
};

class TokenizerDirectives : public TParserTest, public ::testing::WithParamInterface<TDirectiveCase> {};

// The warnings are logged while Scan runs, so they can be compared only after the loop. An empty
// expected list also proves that nothing was logged.
TEST_P(TokenizerDirectives, DropsSkippedDirectivesWithTheirWarnings) {
  const TDirectiveCase& c = GetParam();
  std::vector<std::string> texts;
  for (const TScanned& s : Scan(c.Input)) texts.push_back(s.Text);
  EXPECT_EQ(texts, c.Tokens);
  EXPECT_EQ(Warnings(), c.Warnings);
}

// An expected warning is one of these prefixes, the position of the directive, and the dropped
// text, with "|" before it and in place of each line break inside it.
const std::string kFalse = "conditional directive assumed to be false at ";
const std::string kInclude = "include directive ignored at ";

// Conditions count as false: the text up to the matching {$ELSE} or end directive is dropped as
// one piece, and an {$ELSE} part is scanned. In "{$IFDEF A} a {$ELSE} b {$ENDIF} c" the piece ends
// with {$ELSE}, leaving b and c, and the remaining {$ENDIF} is a mere comment. Nested blocks are
// matched first, so an inner {$ELSE} does not end the skipping, nor does {$ELSEIF}. Directives
// inside strings and comments are passed over, while the unpaired quote in "don't" does not hide
// the {$ENDIF} on the next line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenizerDirectives,
    ::testing::Values(
        TDirectiveCase{"IfdefToEndif", "a {$IFDEF X} b {$ENDIF} c", {"a", "c"},
                       {kFalse + "line 1, column 3: |{$IFDEF X} b {$ENDIF}"}},
        TDirectiveCase{"NestedBlocksAreOneToken", "{$IFDEF A}{$IFNDEF B} x {$ENDIF} y {$ENDIF} z", {"z"},
                       {kFalse + "line 1, column 1: |{$IFDEF A}{$IFNDEF B} x {$ENDIF} y {$ENDIF}"}},
        TDirectiveCase{"ElseEndsTheSkippedPartAndItsEndifIsAComment", "{$IFDEF A} a {$ELSE} b {$ENDIF} c",
                       {"b", "c"}, {kFalse + "line 1, column 1: |{$IFDEF A} a {$ELSE}"}},
        TDirectiveCase{"ElseInsideANestedBlockKeepsSkipping",
                       "{$IF A}{$IFDEF B} x {$ELSE} y {$ENDIF} z {$ELSE} w {$IFEND} v", {"w", "v"},
                       {kFalse + "line 1, column 1: |{$IF A}{$IFDEF B} x {$ELSE} y {$ENDIF} z {$ELSE}"}},
        TDirectiveCase{"ElseifKeepsSkipping", "{$IF A} a {$ELSEIF B} b {$ELSE} c {$IFEND}", {"c"},
                       {kFalse + "line 1, column 1: |{$IF A} a {$ELSEIF B} b {$ELSE}"}},
        TDirectiveCase{"CommentsAndStringsInsideAreSkipped",
                       "{$IFDEF A} '{$ENDIF}' { (*$ENDIF*) } // {$ENDIF}\n(* {$ENDIF} *) don't\n{$ENDIF} y", {"y"},
                       {kFalse + "line 1, column 1: |{$IFDEF A} '{$ENDIF}' { (*$ENDIF*) } // {$ENDIF}|"
                                 "(* {$ENDIF} *) don't|{$ENDIF}"}},
        TDirectiveCase{"ParenStarFormAndIfopt", "(*$IFDEF A*) a (*$ENDIF*) {$ifopt R+} b {$endif} c", {"c"},
                       {kFalse + "line 1, column 1: |(*$IFDEF A*) a (*$ENDIF*)",
                        kFalse + "line 1, column 27: |{$ifopt R+} b {$endif}"}},
        TDirectiveCase{"UnterminatedBlockRunsToTheEnd", "a\n{$IFDEF X}\nb", {"a"},
                       {kFalse + "line 2, column 1: |{$IFDEF X}|b"}},
        TDirectiveCase{"UnclosedCommentInABlockRunsToTheEnd", "a {$IFDEF X} { (*$ENDIF*) b", {"a"},
                       {kFalse + "line 1, column 3: |{$IFDEF X} { (*$ENDIF*) b"}},
        TDirectiveCase{"UnclosedParenStarInABlockRunsToTheEnd", "a {$IFDEF X} (* {$ENDIF} b", {"a"},
                       {kFalse + "line 1, column 3: |{$IFDEF X} (* {$ENDIF} b"}},
        TDirectiveCase{"NotAConditional", "{$IFDEFX} {$IFEND} a", {"a"}, {}},
        TDirectiveCase{"IncludeAtLine3Column1", "unit U;\n\n{$I foo.inc}\ninterface", {"unit", "U", ";", "interface"},
                       {kInclude + "line 3, column 1: |{$I foo.inc}"}},
        TDirectiveCase{"IncludeForms", "{$INCLUDE 'a b.inc'} (*$i x.inc*) {$I+} x", {"x"},
                       {kInclude + "line 1, column 1: |{$INCLUDE 'a b.inc'}",
                        kInclude + "line 1, column 22: |(*$i x.inc*)"}},
        TDirectiveCase{"NothingAfterTheFinalEnd", "end. {$I x.inc} {$IFDEF A}", {"end", "."}, {}}),
    [](const ::testing::TestParamInfo<TDirectiveCase>& info) { return std::string(info.param.Name); });

// The error points at the opening mark and quotes only that: a string broken by a line end reports
// "'", an unclosed comment "{" or "(*". In "(*) *" the star of the opening does not also serve the
// closing, so the comment stays open.
TEST_F(TParserTest, InvalidTokenRaisesTheParseErrorWithPositionAndText) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a ? b", "Invalid token at line 1, column 3: ?"},
      {"x\n  'abc\ny'", "Invalid token at line 2, column 3: '"},
      {"x := 1; { never closed", "Invalid token at line 1, column 9: {"},
      {"x := 1; (* never closed", "Invalid token at line 1, column 9: (*"},
      {"x\n (*) *", "Invalid token at line 2, column 2: (*"},
      {"a (* b *) (*(*(*(*", "Invalid token at line 1, column 11: (*"},
      {"a { b } {{{{", "Invalid token at line 1, column 9: {"},
      {"a }", "Invalid token at line 1, column 3: }"}};
  for (const auto& [input, message] : cases) {
    try {
      Scan(input);
      // Reached only if Scan did not throw. It records the failure without leaving the loop, so
      // the remaining inputs are still tried.
      ADD_FAILURE() << "no error for " << input;
    } catch (const EDelphiParseError& error) {
      EXPECT_EQ(error.Code(), EDelphiParseError::InvalidTokenCode);
      EXPECT_EQ(error.Message(), message);
    }
  }
}

TEST_F(TParserTest, LexemesHaveNoFixedLengthLimit) {
  const std::string body(3'000'000, 'x');
  // Puts three million characters into each of a dropped block, a comment, an asm block and a
  // name. The first two yield no token, which leaves "a", the asm block and the name.
  const std::vector<TScanned> scanned =
      Scan("a {$IFDEF DELETED}\n" + body + "\n{$ENDIF} { " + body + " } asm " + body + " end " + body);
  ASSERT_EQ(scanned.size(), 3u);
  EXPECT_EQ(scanned[0].Text, "a");
  // The 8 extra characters are "asm " and " end".
  EXPECT_EQ(scanned[1].Text.size(), body.size() + 8);
  EXPECT_EQ(scanned[2].Text, body);
  // The one warning is for the dropped {$IFDEF} block; the long comment logs nothing.
  EXPECT_EQ(Warnings().size(), 1u);
}

}  // namespace
}  // namespace tw::test
