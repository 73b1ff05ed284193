// Documentation comments: which comment belongs to which declaration, its plain text, and rewriting it.

#include <gtest/gtest.h>

#include <string>

#include "core/EventLogger.h"
#include "delphi/CommentScan.h"
#include "delphi/Documentation.h"
#include "delphi/UnknownDef.h"
#include "tests/delphi/DefinitionTestSupport.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

// ---- Reading

struct ReadCase {
  const char* name;
  const char* text;
  int32_t item;          // the declaration whose documentation is asked for (first and only)
  const char* expected;  // its plain text
};

// Items count from 1, so item 2 is B. An empty expected text means that B has no comment of its
// own: an empty line, a line of blanks or a compiler directive between comment and declaration
// cuts the tie, and "{ $DEFINE X}" with its blank counts as a directive too. The sources break
// lines with LF, but the lines of a comment come back joined with CR LF.
const ReadCase kReadCases[] = {
    {"LineCommentAbove", "var\n  A: Integer;\n  // the b\n  B: Integer;\nend", 2, "the b"},
    {"EmptyLineBetween", "var\n  A: Integer;\n  // the b\n\n  B: Integer;\nend", 2, ""},
    {"BlankLineWithBlanksBetween", "var\n  A: Integer;\n  // the b\n   \n  B: Integer;\nend", 2, ""},
    {"BraceOnPreviousLine", "var\n  A: Integer; { the a }\n  B: Integer;\nend", 2, ""},
    {"BraceOnPreviousLineIsItsTrailing", "var\n  A: Integer; { the a }\n  B: Integer;\nend", 1, "the a"},
    {"FirstInSectionTakesCommentAfterKeyword", "var { the a }\n  A: Integer;\nend", 1, "the a"},
    {"DirectiveBetween", "var\n  A: Integer;\n  // the b\n  {$HINTS OFF}\n  B: Integer;\nend", 2, ""},
    {"DirectiveWithBlankBetween", "var\n  A: Integer;\n  (* the b *)\n  { $DEFINE X}\n  B: Integer;\nend", 2, ""},
    {"CommentAfterDirective", "var\n  A: Integer;\n  {$HINTS OFF}\n  // the b\n  B: Integer;\nend", 2, "the b"},
    {"TwoLineComments", "var\n  A: Integer;\n  // one\n  // two\n  B: Integer;\nend", 2, "one\r\ntwo"},
    {"OnlyTheBlockNextToTheDeclaration", "var\n  A: Integer;\n  // old\n\n  // new\n  B: Integer;\nend", 2, "new"},
    {"MultiLineBrace", "var\n  A: Integer;\n  { This is\n    the doc }\n  B: Integer;\nend", 2, "This is\r\nthe doc"},
    {"MultiLineBraceAtColumnOne", "{ This is\n  the doc }\nA: Integer;", 1, "This is\r\nthe doc"},
    {"ClosingBraceOnItsOwnLine", "{ Line one\n    line two\n}\nA: Integer;", 1, " Line one\r\n    line two"},
    {"ParenStar", "var\n  A: Integer;\n  (* first\n     second *)\n  B: Integer;\nend", 2, "first\r\nsecond"},
    {"TrailingLineCommentOnItsLine", "var\n  A: Integer; // the a\n  B: Integer;\nend", 1, "the a"},
    {"ContinuedLineComment",
     "var\n  A: Integer; // first\n              // second\n  B: Integer;\nend", 1, "first\r\nsecond"},
    {"TrailingCommentBeforeEnd", "var\n  A: Integer; // the a\nend", 1, "the a"},
};

// The TEST_F tests below share this class with the table. They run without a parameter, so
// GetParam may be called in the TEST_P body alone.
class DocumentationReadTest : public TSourceSectionTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(DocumentationReadTest, FindsTheCommentOfTheDeclaration) {
  const ReadCase& c = GetParam();
  Load(c.text);
  // Saved before the first question, because asking for the documentation is what takes the
  // comment into the declaration.
  const std::string before = section->GetSourceText();
  EXPECT_EQ(Item(c.item).GetDocumentationText(), c.expected);
  // Taking the comment into the declaration moves text, never changes it.
  EXPECT_EQ(section->GetSourceText(), before);
  // No case here is ambiguous. Where item 1 is asked, its comment begins on its own line or stands
  // before it, so no second declaration competes for it.
  EXPECT_TRUE(Warnings().empty());
}

// The case name becomes part of the test name, so it must be unique in its table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DocumentationReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentationReadTest, NothingIsReadWithDocumentationOff) {
  SwitchDocumentationOff();
  Load("var\n  A: Integer;\n  // the b\n  B: Integer;\nend");
  EXPECT_EQ(Item(2).GetDocumentationText(), "");
  // Off means not attached rather than removed: the field has no style after the read, and the
  // comment is still in the source text.
  EXPECT_EQ(TDelphiDefinition::DocumentationStyleOf(Item(2).GetDocumentationField()), TDelphiDocumentationStyle::None);
  EXPECT_EQ(section->GetSourceText(), "var\n  A: Integer;\n  // the b\n  B: Integer;\nend");
}

// ---- A comment between two declarations

constexpr const char* kShared = "var\n  A: Integer;\n  // shared\n  B: Integer;\nend";

// The comment stands under A and directly above B with no empty line on either side, so it fits
// both. The first one asked gets it: A takes it as trailing documentation, and B then finds
// nothing left.
TEST_F(DocumentationReadTest, TheEarlierDeclarationAskingFirstTakesASharedCommentWithAWarning) {
  Load(kShared);
  EXPECT_EQ(Item(1).GetDocumentationText(), "shared");
  EXPECT_NE(Item(1).GetDocumentationField(), nullptr);
  EXPECT_EQ(Item(1).GetDocumentationField()->ClassName(), std::string("TDelphiTrailingDocumentation"));
  EXPECT_EQ(Item(2).GetDocumentationText(), "");
  // An ASSERT, since the next line reads element 0 and must not run on an empty list.
  ASSERT_EQ(Warnings().size(), 1u);
  // Line and column count from 1: "// shared" is on the third line of kShared, behind two blanks.
  // The text matches only when the log's clock gives exactly this time.
  EXPECT_EQ(Warnings()[0], "09:05:07 warning: Ambiguous comment at line 3 column 3. Assumed to be for previous item.");
  EXPECT_EQ(section->GetSourceText(), kShared);
}

// The same text with the questions in the other order. A comment directly above a declaration is
// its normal place, so B takes it without a warning and A is left with none.
TEST_F(DocumentationReadTest, TheLaterDeclarationAskingFirstTakesASharedCommentSilently) {
  Load(kShared);
  EXPECT_EQ(Item(2).GetDocumentationText(), "shared");
  EXPECT_EQ(Item(1).GetDocumentationText(), "");
  EXPECT_TRUE(Warnings().empty());
  EXPECT_EQ(section->GetSourceText(), kShared);
}

// The later declaration's comment was taken first; the earlier one then takes its own comment from
// what is left before that comment, which spans several lines.
TEST_F(DocumentationReadTest, TheEarlierDeclarationTakesItsCommentFromBeforeTheLatersComment) {
  const char* text = "var\n  A: Integer; { the a\n    goes on }\n\n  // the b\n  B: Integer;\nend";
  Load(text);
  EXPECT_EQ(Item(2).GetDocumentationText(), "the b");
  // The brace opens at column 15, so its text begins at column 17. The second line has only four
  // blanks in front, fewer than that, and loses them all.
  EXPECT_EQ(Item(1).GetDocumentationText(), "the a\r\ngoes on");
  EXPECT_EQ(section->GetSourceText(), text);
}

// Standing on A's line normally settles that a comment is A's, but not when B begins on that line
// too. A still gets it, with a warning.
TEST_F(DocumentationReadTest, ACommentBetweenTwoDeclarationsOnOneLineIsAmbiguous) {
  Load("var\n  A: Integer; { a } B: Integer;\nend");
  EXPECT_EQ(Item(1).GetDocumentationText(), "a");
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_EQ(Warnings()[0], "09:05:07 warning: Ambiguous comment at line 2 column 15. Assumed to be for previous item.");
}

// The comment has a line to itself under A, as in kShared, but "end" follows instead of a
// declaration, so nothing else could claim it.
TEST_F(DocumentationReadTest, ACommentBeforeTheClosingTokenIsNotAmbiguous) {
  Load("var\n  A: Integer;\n  // the a\nend");
  EXPECT_EQ(Item(1).GetDocumentationText(), "the a");
  EXPECT_TRUE(Warnings().empty());
}

TEST(CommentScanTest, AMissingClosingDelimiterEndsAtTheEndOfTheText) {
  TDelphiCommentScan scan;
  std::vector<std::string> lines;
  scan.ScanComments("\n{ open\n  more", &lines);
  EXPECT_EQ(scan.Style, TDelphiDocumentationStyle::Braces);
  // Positions count from 1 and include both ends: the line break is 1 and the brace 2. With no
  // closing brace the end is 14, the last character of the text.
  EXPECT_EQ(scan.CommentStart, 2);
  EXPECT_EQ(scan.CommentEnd, 14);
  // The lines come without the opening brace but with their leading blanks.
  EXPECT_EQ(lines, (std::vector<std::string>{" open", "  more"}));
}

TEST_F(DocumentationReadTest, LeadingAndTrailingCreateAlwaysMakeTheirKind) {
  Load("var\n  A: Integer; { a }\n  // the b\n\n  B: Integer;\n  C: Integer;\nend");
  // The leading scan ends at the last comment: the empty line after it does not count.
  Item(2).GetOrCreateLeadingDocumentation();
  EXPECT_STREQ(Item(2).GetDocumentationField()->ClassName(), "TDelphiLeadingDocumentation");
  EXPECT_EQ(Item(2).GetDocumentationText(), "the b");
  // Nothing follows B before C: an empty trailing documentation.
  Item(3).GetOrCreateTrailingDocumentation();
  EXPECT_STREQ(Item(3).GetDocumentationField()->ClassName(), "TDelphiTrailingDocumentation");
  // Item 3 is C, with only a line break between it and "end". The object exists all the same, with
  // an empty text, and adds nothing to the source.
  EXPECT_EQ(Item(3).GetDocumentationText(), "");
  EXPECT_EQ(section->GetSourceText(), "var\n  A: Integer; { a }\n  // the b\n\n  B: Integer;\n  C: Integer;\nend");

  Load("{ at the start }\nA: Integer;");
  // No token stands before this comment, so the scan has to work from the very start of the
  // section.
  Item(1).GetOrCreateLeadingDocumentation();
  EXPECT_EQ(Item(1).GetDocumentationText(), "at the start");
}

// ---- Argument checks

TEST_F(DocumentationReadTest, ArgumentsAreChecked) {
  // EXPECT_THROW checks only the type of the exception. The inner catch compares the message and
  // then rethrows, so that the outer check still sees the exception.
  EXPECT_THROW(
      {
        try {
          TDelphiDocumentation::CreateLeadingOrTrailing(nullptr, 1, 1);
        } catch (const tw::Exception& e) {
          EXPECT_STREQ(e.what(), "Internal Error: TDelphiDocumentation: not a definition: <nil>");
          throw;
        }
      },
      tw::Exception);
  // A token is a source item but no definition; the message quotes its text, where a null pointer
  // gives <nil>.
  TDelphiSourceToken token("x");
  EXPECT_THROW(
      {
        try {
          TDelphiLeadingDocumentation::Create(&token);
        } catch (const tw::Exception& e) {
          EXPECT_STREQ(e.what(), "Internal Error: TDelphiDocumentation: not a definition: <x>");
          throw;
        }
      },
      tw::Exception);
  // A section passes the check for a definition, but this one has no tokens, so the next check is
  // the one that fails.
  TTestSection empty(1);
  EXPECT_THROW(
      {
        try {
          TDelphiTrailingDocumentation::Create(&empty, 1);
        } catch (const tw::Exception& e) {
          EXPECT_STREQ(e.what(), "Internal Error: TDelphiDocumentation.CreateLeadingOrTrailing: no first token");
          throw;
        }
      },
      tw::Exception);
}

// ---- Writing

struct WriteCase {
  const char* name;
  const char* text;
  int32_t item;
  const char* documentation;  // the model's text
  const char* expected;       // the section's source text afterwards
  // Needed where reading cannot restore the blanks: " $10" is written as "(*  $10 *)", and the
  // reader drops both the writer's blank and the text's own.
  const char* readBack = nullptr;  // the text read from it again; none: the model's text
};

// A comment written above B gets an empty line before it when A precedes, and one moved under A
// gets an empty line after it; otherwise either neighbour could claim it, as with kShared. After
// "var" none is needed. Further lines of a block align with the first: at an indentation of 2, "{"
// gives 3 blanks and "(* " gives 5. Setting the text that is already there leaves the layout
// alone, without even the empty line.
const WriteCase kWriteCases[] = {
    {"LineComments", "var\n  A: Integer;\n  // old\n  B: Integer;\nend", 2, "new one\r\nnew two",
     "var\n  A: Integer;\n\n  // new one\n  // new two\n  B: Integer;\nend"},
    {"Braces", "var\n  A: Integer;\n\n  { old }\n  B: Integer;\nend", 2, "new one\r\nnew two",
     "var\n  A: Integer;\n\n  {new one\n   new two}\n  B: Integer;\nend"},
    {"ParenStar", "var\n  A: Integer;\n\n  (* old *)\n  B: Integer;\nend", 2, "new one\r\nnew two",
     "var\n  A: Integer;\n\n  (* new one\n     new two *)\n  B: Integer;\nend"},
    {"NewCommentAbove", "var\n  A: Integer;\n  B: Integer;\nend", 2, "the b",
     "var\n  A: Integer;\n\n  // the b\n  B: Integer;\nend"},
    {"NewCommentAboveFirst", "var\n  A: Integer;\nend", 1, "the a", "var\n  // the a\n  A: Integer;\nend"},
    {"TrailingOnItsLineKeepsItsPlace", "var\n  A: Integer; { old }\n  B: Integer;\nend", 1, "new",
     "var\n  A: Integer; {new}\n  B: Integer;\nend"},
    {"TrailingTwoLinesMovesUnderTheDeclaration", "var\n  A: Integer; // old\n  B: Integer;\nend", 1, "one\r\ntwo",
     "var\n  A: Integer;\n  // one\n  // two\n\n  B: Integer;\nend"},
    {"ToEmpty", "var\n  A: Integer;\n\n  // old\n  B: Integer;\nend", 2, "", "var\n  A: Integer;\n\n  B: Integer;\nend"},
    {"TrailingToEmpty", "var\n  A: Integer; // old\n  B: Integer;\nend", 1, "", "var\n  A: Integer;\n  B: Integer;\nend"},
    {"UnchangedText", "var\n  A: Integer;\n  { This is\n    the doc }\n  B: Integer;\nend", 2, "This is\r\nthe doc",
     "var\n  A: Integer;\n  { This is\n    the doc }\n  B: Integer;\nend"},
    // A closing delimiter in the text would end the comment early: the other block style takes it, or
    // line comments when both delimiters occur.
    {"BraceInBraces", "var\n  A: Integer;\n\n  { old }\n  B: Integer;\nend", 2, "a } b",
     "var\n  A: Integer;\n\n  (* a } b *)\n  B: Integer;\nend"},
    {"BothDelimitersInBraces", "var\n  A: Integer;\n\n  { old }\n  B: Integer;\nend", 2, "a } b *) c",
     "var\n  A: Integer;\n\n  // a } b *) c\n  B: Integer;\nend"},
    {"StarParenInParenStar", "var\n  A: Integer;\n\n  (* old *)\n  B: Integer;\nend", 2, "f(*) *)",
     "var\n  A: Integer;\n\n  {f(*) *)}\n  B: Integer;\nend"},
    // A written form that begins like a compiler directive would be read as one.
    {"DollarInBraces", "var\n  A: Integer;\n\n  { old }\n  B: Integer;\nend", 2, "$10 a piece",
     "var\n  A: Integer;\n\n  // $10 a piece\n  B: Integer;\nend"},
    {"BlankDollarInBraces", "var\n  A: Integer;\n\n  { old }\n  B: Integer;\nend", 2, " $10",
     "var\n  A: Integer;\n\n  (*  $10 *)\n  B: Integer;\nend", "$10"},
    {"DollarInParenStar", "var\n  A: Integer;\n\n  (* old *)\n  B: Integer;\nend", 2, "$R+",
     "var\n  A: Integer;\n\n  // $R+\n  B: Integer;\nend"},
    // A line comment on the declaration's line must not comment out the code after it.
    {"LineCommentOnTheLineOfMoreCode", "var\n  A: Integer; { a } B: Integer;\nend", 1, "a } b *) c",
     "var\n  A: Integer; // a } b *) c\n   B: Integer;\nend"},
};

class DocumentationWriteTest : public TSourceSectionTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(DocumentationWriteTest, RewritesTheComment) {
  const WriteCase& c = GetParam();
  Load(c.text);
  Item(c.item).SetDocumentationText(c.documentation);
  EXPECT_EQ(section->GetSourceText(), c.expected);
  // Read again from the written text, the comment gives the model's text back.
  const std::string written = section->GetSourceText();
  // The old section already holds the comment as an object. Dropping it makes sure that the text
  // below comes from reading the written source.
  section.reset();
  Load(written);
  EXPECT_EQ(Item(c.item).GetDocumentationText(), c.readBack != nullptr ? c.readBack : c.documentation);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentationWriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentationWriteTest, ANewTrailingLineCommentIsFollowedByALineBreak) {
  Load("var\n  A: Integer; B: Integer;\nend");
  // Without this call a new comment would go above A, as in NewCommentAboveFirst. Creating the
  // trailing documentation first chooses the other side.
  Item(1).GetOrCreateTrailingDocumentation();
  Item(1).SetDocumentationText("the a");
  // B would become part of the line comment without the break. Its three blanks are the
  // indentation of 2 and the one blank that stood before it.
  EXPECT_EQ(section->GetSourceText(), "var\n  A: Integer; // the a\n   B: Integer;\nend");
}

TEST_F(DocumentationWriteTest, ANewTrailingLineCommentUnderTheLastDeclarationIsFollowedByALineBreak) {
  Load("var\n  A: Integer; end");
  Item(1).GetOrCreateTrailingDocumentation();
  Item(1).SetDocumentationText("one\r\ntwo");
  // Two lines do not fit behind the declaration, so they go under it. No empty line follows,
  // unlike in TrailingTwoLinesMovesUnderTheDeclaration, because "end" is no declaration that could
  // claim them.
  EXPECT_EQ(section->GetSourceText(), "var\n  A: Integer;\n  // one\n  // two\n   end");
}

TEST_F(DocumentationWriteTest, NothingIsWrittenWithDocumentationOff) {
  SwitchDocumentationOff();
  const char* text = "var\n  A: Integer;\n  // old\n  B: Integer;\nend";
  Load(text);
  // Replacing a comment and clearing one are both tried, as neither may reach the source.
  Item(2).SetDocumentationText("new");
  Item(1).SetDocumentationText("");
  EXPECT_EQ(section->GetSourceText(), text);
}

TEST_F(DocumentationWriteTest, CloneTakesTheCommentAndItsWhiteSpace) {
  Load("var\n  A: Integer;\n  // the b\n  B: Integer;\nend");
  TDelphiDocumentation* documentation = Item(2).Documentation();
  const std::string before = documentation->GetSourceText();
  std::unique_ptr<TDelphiDocumentation> clone = TDelphiDocumentation::CloneDocumentation(*documentation);
  EXPECT_STREQ(clone->ClassName(), "TDelphiLeadingDocumentation");
  EXPECT_EQ(clone->GetStyle(), TDelphiDocumentationStyle::LineComments);
  EXPECT_TRUE(clone->IsReference());
  EXPECT_EQ(clone->GetSourceText(), before);
  // Asked after cloning, so it also shows that the original kept its comment. The text excludes
  // the indentation before it and the line break after it.
  EXPECT_EQ(documentation->GetSourceText(), "// the b");
  std::string text;
  clone->GetText(text);
  EXPECT_EQ(text, "the b");
}

}  // namespace
}  // namespace tw::test
