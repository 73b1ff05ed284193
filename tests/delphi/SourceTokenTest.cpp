// Source items, tokens and whitespace: text, spacing, children, indentation, gaps and wrapping.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "delphi/SourceFile.h"
#include "delphi/SourceItemCollection.h"
#include "delphi/SourceToken.h"
#include "tests/delphi/TestTree.h"
#include "tests/support/SourceFileStackFixture.h"
#include "tests/support/TempFolder.h"

namespace tw::test {
namespace {

using namespace tw::delphi;

using SourceTokenTest = TCurrentFileTest;

// ---- GetText spacing

struct SpacingCase {
  const char* text;
  const char* expected;
};

class GetTextSpacing : public SourceTokenTest, public ::testing::WithParamInterface<SpacingCase> {};

// GetText drops the whitespace before the first token and after the last. GetSourceText joins the
// same tokens with their whitespace as it stands.
TEST_P(GetTextSpacing, WhitespaceOfAnyKindBecomesOneBlankAndNoneStaysNone) {
  const auto node = NodeOfText(file_, GetParam().text);
  EXPECT_EQ(node->GetText(), GetParam().expected);
  EXPECT_EQ(node->GetSourceText(), GetParam().text) << "the source text keeps every character";
}

// In the fourth case two comments and a line break form one gap, hence one blank. In X:Integer the
// tokens touch, and no blank is made up between them.
INSTANTIATE_TEST_SUITE_P(Cases, GetTextSpacing,
                         ::testing::Values(SpacingCase{"X: Integer", "X: Integer"},
                                           SpacingCase{"X:{comment}Integer", "X: Integer"},
                                           SpacingCase{"X :\n\t  Integer", "X : Integer"},
                                           SpacingCase{"X:(* a *)// b\nInteger", "X: Integer"},
                                           SpacingCase{"  X:Integer;  ", "X:Integer;"},
                                           SpacingCase{"\n\nA.B", "A.B"}));

TEST_F(SourceTokenTest, FreshTokensCarryTheirBlankInTheLeadingWhitespace) {
  TTestNode node;
  node.AddChild(std::make_unique<TDelphiSourceToken>("Name"));
  // The two-argument constructor takes the leading whitespace first, then the image. Without that
  // blank, Name and the colon would run together.
  node.AddChild(std::make_unique<TDelphiSourceToken>(" ", ":"));
  node.AddChild(std::make_unique<TDelphiSourceToken>(" ", "Type"));
  EXPECT_EQ(node.GetText(), "Name : Type");
  EXPECT_EQ(node.GetSourceText(), "Name : Type");
}

// ---- missing children and the children limit

TEST_F(SourceTokenTest, AMissingChildContributesNothing) {
  std::vector<std::unique_ptr<TDelphiSourceItem>> children;
  children.push_back(nullptr);
  children.push_back(std::make_unique<TDelphiSourceToken>("A"));
  children.push_back(nullptr);
  children.push_back(std::make_unique<TDelphiSourceToken>(" ", "B"));
  children.push_back(nullptr);
  TTestNode node(std::move(children));
  EXPECT_EQ(node.GetText(), "A B");
  EXPECT_EQ(node.GetSourceText(), "A B");
  // Indexes count the null entries too, so A is child 1 and B is child 3. The search for the first
  // and last token has to step over the nulls at both ends.
  EXPECT_EQ(node.FirstTokenOf(), node.Child(1));
  EXPECT_EQ(node.LastTokenOf(), node.Child(3));
  EXPECT_NO_THROW(node.DetachFromFile());

  TempFolder folder;
  TDelphiSourceFile out;
  out.SetFileName((folder.Path() / "out.pas").string());
  // WriteSource writes to whichever file is current, so out goes on the stack above file_ for the
  // write.
  TCurrentSourceFile current(out);
  out.OpenOutput();
  node.WriteSource();
  out.CloseOutput();
  EXPECT_EQ(TempFolder::Read(folder.Path() / "out.pas"), "A B");
}

TEST_F(SourceTokenTest, SixteenChildrenWorkSeventeenRaiseWithTheNumberGiven) {
  TTestNode node;
  for (int i = 0; i < 16; ++i) node.AddChild(std::make_unique<TDelphiSourceToken>(" ", "x"));
  EXPECT_EQ(node.Children().Count, 16);
  // AddChild takes the seventeenth child without complaint; the limit of 16 is met when Children
  // gathers them.
  node.AddChild(std::make_unique<TDelphiSourceToken>(" ", "x"));
  EXPECT_EQ(MessageOf([&] { node.Children(); }), "Internal Error: TTestNode: Children: too many children: 17");

  TDelphiChildren ten;
  // Ten children are already counted, so six more reach 16 and pass, while seven would exceed the
  // limit. The message then gives the number handed in, 7, not the total.
  ten.Count = 10;
  EXPECT_EQ(MessageOf([&] { node.AppendChildren(ten, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}); }),
            "(no exception)");
  EXPECT_EQ(
      MessageOf([&] { node.AppendChildren(ten, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}); }),
      "Internal Error: TTestNode: Children: too many children: 7");
}

TEST_F(SourceTokenTest, MisusedOperationsRaiseWithTheClassName) {
  TDelphiSourceToken token("x");
  TDelphiRawToken raw("x");
  TDelphiWhiteSpace space(" ");
  TDelphiSourceItem item;
  // The messages name the class of the object called, while ItemCheckOn with a null item leaves
  // the class out. The plain item fails in GetText because that asks for Children, which the base
  // class does not define.
  EXPECT_EQ(MessageOf([&] { token.Children(); }), "Internal Error: TDelphiSourceToken: Children should not be called");
  EXPECT_EQ(MessageOf([&] { raw.FirstTokenOf(); }),
            "Internal Error: TDelphiRawToken: FirstTokenOf should not be called");
  EXPECT_EQ(MessageOf([&] { space.LastTokenOf(); }),
            "Internal Error: TDelphiWhiteSpace: LastTokenOf should not be called");
  EXPECT_EQ(MessageOf([&] { item.GetText(); }), "Internal Error: TDelphiSourceItem: Children not defined");
  EXPECT_EQ(MessageOf([] { TDelphiSourceItem::ItemCheckOn(nullptr, false, "text"); }), "Internal Error: text");
}

TEST_F(SourceTokenTest, AnEmptyImageLeavesNoContent) {
  TDelphiSourceToken token("", "x");
  // The whitespace object exists after this call. HasLeadingSpace goes by its text, not by its
  // presence.
  token.GetLeading().SetImage("");
  EXPECT_FALSE(token.HasLeadingSpace());
  token.SetImage("");
  EXPECT_FALSE(token.HasContent());
  EXPECT_EQ(token.GetSourceText(), "");
  TDelphiSourceToken spaced(" ", "x");
  EXPECT_TRUE(spaced.HasLeadingSpace());
}

// ---- indentation

struct IndentCase {
  const char* leading;
  const char* expected;
};

class GetIndentOfItem : public SourceTokenTest, public ::testing::WithParamInterface<IndentCase> {};

TEST_P(GetIndentOfItem, ScansTheLeadingWhitespaceBackToTheLineBreak) {
  TDelphiSourceToken token(GetParam().leading, "X");
  // The qualified name picks the base class's version, even where a derived class brings its own.
  EXPECT_EQ(token.TDelphiSourceItem::GetIndent(), GetParam().expected);
}

// In the first case the indent is the tab, two blanks and three more for the width of {c}, so five
// blanks in all. Where the whitespace has no break, a line feed is put in front of what there is:
// one blank gives a line feed and a blank.
INSTANTIATE_TEST_SUITE_P(Cases, GetIndentOfItem,
                         ::testing::Values(IndentCase{"\n\t  {c}", "\n\t     "},  // a comment counts as blanks
                                           IndentCase{" ", "\n "},            // after a token on the same line
                                           IndentCase{"", "\n"},
                                           IndentCase{"\n\n   ", "\n   "},
                                           IndentCase{"  \f\t ", "\n\t "},     // a form feed ends the line too
                                           IndentCase{"(* x *)\n  // y\n    ", "\n    "}));

TEST_F(SourceTokenTest, GetIndentOfAnItemWithoutTokensIsEmpty) {
  TTestNode node;
  EXPECT_EQ(node.GetIndent(), "");
}

TEST_F(SourceTokenTest, GetIndentOfWhiteSpaceIsTheRunAfterTheLastLineBreak) {
  EXPECT_EQ(TDelphiWhiteSpace("\n   ").GetIndent(), "\n   ");
  EXPECT_EQ(TDelphiWhiteSpace("  \n").GetIndent(), "\n");
  // The result is the tab and blank in front of {c}, and the two blanks after it are left out. The
  // item version tested above counts a comment as blanks instead.
  EXPECT_EQ(TDelphiWhiteSpace("\n\t {c}\n  ").GetIndent(), "\n\t ");  // a comment ends the scan
}

TEST_F(SourceTokenTest, IndentBeforeGoesBackIntoEarlierItemsUntilALineBreak) {
  TDelphiSourceToken a("\n  ", "procedure");
  TDelphiSourceToken b(" ", "P(");
  TDelphiSourceItem* items[] = {&a, nullptr, &b};
  // Two blanks of indent, nine characters of procedure, one blank and the two of P( make 14
  // columns, the place where text after the bracket starts. The null entry adds nothing.
  EXPECT_EQ(TDelphiSourceItem::IndentBefore(items), "\n" + std::string(2 + 9 + 1 + 2, ' '));
}

// ---- whitespace between tokens

TEST_F(SourceTokenTest, WhiteSpaceBetweenTouchingTokensIsNone) {
  file_.LoadFromText("ab  c\nd");
  // The arguments are the positions of two tokens, and the gap runs from the column after the
  // first to the column before the second. Between columns 1 and 4 that is columns 2 and 3. The
  // function goes by position alone, so here the gap holds the letter b.
  EXPECT_EQ(TDelphiRawToken::WhiteSpaceBetween({1, 1, 1}, {1, 2, 1}), nullptr);
  const auto gap = TDelphiRawToken::WhiteSpaceBetween({1, 1, 1}, {1, 4, 1});
  ASSERT_NE(gap, nullptr);
  EXPECT_EQ(gap->GetStartPosition(), (TDelphiSourcePosition{1, 2, 1}));
  EXPECT_EQ(gap->GetEndPosition(), (TDelphiSourcePosition{1, 3, 1}));
  EXPECT_EQ(gap->GetImage(), "b ");
  // Over a line break to a token at column 1: the end is column 0 and reads as nothing.
  const auto lineBreak = TDelphiRawToken::WhiteSpaceBetween({1, 5, 1}, {2, 1, 1});
  ASSERT_NE(lineBreak, nullptr);
  EXPECT_EQ(lineBreak->GetEndPosition(), (TDelphiSourcePosition{2, 0, 1}));
  EXPECT_EQ(lineBreak->GetImage(), "\n");
}

TEST_F(SourceTokenTest, SplitTokensCoverEveryCharacter) {
  const std::string text = "\n  unit A; {x}\n\n(* y *) uses B,C ;// z\n`multi\nline` end.\n\n";
  file_.LoadFromText(text);
  const TTokenList tokens = SplitIntoTokens(file_);
  EXPECT_EQ(SourceTextOf(tokens), text);
  EXPECT_EQ(tokens.front()->GetLeading().GetImage(), "\n  ");
  // The tokens before it are unit, A, a semicolon, uses, B, a comma, C and a semicolon, indexes 0
  // to 7. Comments take no index, as they belong to the gaps.
  EXPECT_EQ(tokens[8]->GetImage(), "`multi\nline`");
  EXPECT_EQ(tokens[9]->GetLeading().GetImage(), " ") << "the gap after a multi-line token";
}

// ---- editing tokens

TEST_F(SourceTokenTest, EditingAReferenceMakesItAnImage) {
  file_.LoadFromText("alpha beta");
  TDelphiSourceToken token(TDelphiSourcePosition{1, 1, 5});
  EXPECT_TRUE(token.IsReference());
  token.Append("!");
  EXPECT_FALSE(token.IsReference());
  EXPECT_EQ(token.GetImage(), "alpha!");
  // Two blanks in front of alpha! make eight characters; dropping three leaves lpha!, and dropping
  // two at the end leaves lph.
  token.PrependBlanks(2);
  token.TrimStart(3);
  token.TrimEnd(2);
  EXPECT_EQ(token.GetImage(), "lph");
  // On an image these setters add text instead of moving a span. The two characters at column 7
  // are be and go in front of lph; column 10 is an a and goes behind it.
  token.SetStartPosition({1, 7, 2});
  token.SetEndPosition({1, 10, 1});
  EXPECT_EQ(token.GetImage(), "belpha");
}

TEST_F(SourceTokenTest, TrimmingAReferenceKeepsItAReference) {
  file_.LoadFromText("ab\ncdef\n");
  TDelphiSourceToken token(TDelphiSourcePosition{1, 1, 7});
  // Trimming moves the ends of the span, over a line break if need be. The seven characters lose
  // the a in front and then the ef at the end.
  token.TrimStart(1);
  token.TrimEnd(2);
  EXPECT_TRUE(token.IsReference());
  EXPECT_EQ(token.GetImage(), "b\ncd");
  TDelphiRawToken part;
  // SetToPart counts from 1 and includes both ends. Characters 2 to 3 of the trimmed token are the
  // break and the c; characters 3 to 5 of { doc } are the word.
  part.SetToPart(token, 2, 3);
  EXPECT_TRUE(part.IsReference());
  EXPECT_EQ(part.GetImage(), "\nc");
  part.SetToPart(TDelphiRawToken("{ doc }"), 3, 5);
  EXPECT_EQ(part.GetImage(), "doc");
}

TEST_F(SourceTokenTest, WhiteSpaceOfReferencesStaysAReferenceWhenJoined) {
  file_.LoadFromText("a {x}  b");
  // This whitespace covers columns 2 to 5, and the one set first covers columns 6 and 7. The two
  // spans touch, so they can be joined into one span without copying text.
  auto leading = std::make_unique<TDelphiWhiteSpace>(TDelphiSourcePosition{1, 2, 1});
  leading->SetEndPosition({1, 5, 1});
  TDelphiSourceToken token(TDelphiSourcePosition{1, 8, 1});
  token.SetLeading(std::make_unique<TDelphiWhiteSpace>(TDelphiSourcePosition{1, 6, 2}));
  token.SetLeading(std::move(leading));  // the old leading whitespace goes behind the new one
  EXPECT_TRUE(token.GetLeading().IsReference());
  EXPECT_EQ(token.GetSourceText(), " {x}  b");

  token.SetLeadingText("\n");  // a text goes in front
  EXPECT_FALSE(token.GetLeading().IsReference());
  EXPECT_EQ(token.GetSourceText(), "\n {x}  b");

  token.SetTrailing(std::make_unique<TDelphiWhiteSpace>(" // end"));
  token.SetTrailing(std::make_unique<TDelphiWhiteSpace>(";"));  // the old trailing whitespace goes in front
  EXPECT_EQ(token.GetTrailing().GetImage(), " // end;");
}

// Every pair of start and end positions reads back exactly as it was set, however the token keeps
// it: the common forms in the token itself, columns and lengths out of the common range elsewhere.
struct ReferenceCase {
  TDelphiSourcePosition start;
  TDelphiSourcePosition end;
};

class ReferencePositions : public SourceTokenTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferencePositions, ReadBackAsSetThroughEditsAndCopies) {
  file_.LoadFromText("alpha beta\ngamma\n");
  const ReferenceCase c = GetParam();
  // Given a start alone, the token covers just that position, so its end equals its start.
  auto token = std::make_unique<TDelphiSourceToken>(c.start);
  EXPECT_EQ(token->GetEndPosition(), c.start);
  token->SetEndPosition(c.end);
  EXPECT_TRUE(token->IsReference());
  EXPECT_EQ(token->GetStartPosition(), c.start);
  EXPECT_EQ(token->GetEndPosition(), c.end);

  const std::unique_ptr<TDelphiSourceToken> copy = token->AsToken();
  EXPECT_EQ(copy->GetStartPosition(), c.start);
  EXPECT_EQ(copy->GetEndPosition(), c.end);

  // Moving the start keeps the end, whatever form the pair needs then.
  token->SetStartPosition({1, 2, 1});
  EXPECT_EQ(token->GetStartPosition(), (TDelphiSourcePosition{1, 2, 1}));
  EXPECT_EQ(token->GetEndPosition(), c.end);
  token->SetStartPosition(c.start);
  EXPECT_EQ(token->GetStartPosition(), c.start);
  EXPECT_EQ(token->GetEndPosition(), c.end);

  // joined begins where token begins and takes over its end, so the join has to work for pairs in
  // every form listed below.
  TDelphiWhiteSpace joined(c.start);
  joined.AppendFrom(token.get());
  EXPECT_EQ(joined.GetEndPosition(), c.end);
  // Once the text is the token's own, it no longer points into the file, and its start goes back
  // to the default value.
  token->Append("!");
  EXPECT_FALSE(token->IsReference());
  EXPECT_EQ(token->GetStartPosition(), TDelphiSourcePosition{});
}

// The text has two lines of ten and five characters, so several pairs point outside it: positions
// are kept as given, not checked against the file. Lengths 510 and 511 and columns 2097151 and
// 2097152 lie on either side of the limits of the form kept in the token, and crossing a limit
// must not show from outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferencePositions,
    ::testing::Values(ReferenceCase{{1, 1, 5}, {1, 1, 5}},                // a token as scanned
                      ReferenceCase{{1, 6, 1}, {1, 6, 1}},                // one blank
                      ReferenceCase{{1, 11, 1}, {2, 0, 1}},               // a gap up to a token at column 1
                      ReferenceCase{{1, 7, 4}, {2, 5, 1}},                // a token over a line break
                      ReferenceCase{{2, 1, 3}, {2, 1, 0}},                // an empty end
                      ReferenceCase{{1, 1, 5}, {2, 2, 3}},                // merged tokens: another end length
                      ReferenceCase{{1, 1, 1}, {2, 1, 510}},              // the longest end kept in place
                      ReferenceCase{{1, 1, 1}, {2, 1, 511}},              // longer ends
                      ReferenceCase{{1, 1, 70000}, {1, 1, 70000}},        // a long token as scanned
                      ReferenceCase{{1, 1, 0}, {1, (1 << 21) - 1, 1}},    // the widest column kept in place
                      ReferenceCase{{1, 1, 1}, {1, 1 << 21, 1}},          // columns beyond it
                      ReferenceCase{{3, 2000000000, 7}, {40000, 2000000001, 2000000000}},
                      ReferenceCase{{1, 1, 1}, {1, -1, 1}},               // values no scan makes
                      ReferenceCase{{1, 1, 1}, {1, 1, -1}}));

// A token keeps its leading and trailing whitespace apart, whichever is set, taken or freed first.
TEST_F(SourceTokenTest, LeadingAndTrailingWhiteSpaceAreKeptApart) {
  TDelphiSourceToken token(" ", "x");
  token.SetTrailing(std::make_unique<TDelphiWhiteSpace>("\n"));
  EXPECT_EQ(token.GetSourceText(), " x\n");
  token.FreeLeading();
  // Leading() and Trailing() give null where there is no whitespace, while GetLeading() and
  // GetTrailing() return a reference and so make an empty one. Absence has to be tested with the
  // first pair, since the second changes the token.
  EXPECT_EQ(token.Leading(), nullptr);
  EXPECT_EQ(token.GetSourceText(), "x\n");
  token.SetLeadingText("\t");
  EXPECT_EQ(token.GetSourceText(), "\tx\n");

  TDelphiSourceToken other("y");
  // Moves the whitespace object over and leaves null behind. A token that gives up one side must
  // keep the other, which the following checks look at from both tokens.
  other.TakeTrailing(token);
  EXPECT_EQ(token.Trailing(), nullptr);
  EXPECT_EQ(token.GetSourceText(), "\tx") << "the leading whitespace stays when the trailing one goes";
  EXPECT_EQ(other.GetSourceText(), "y\n");
  EXPECT_EQ(other.Leading(), nullptr);

  other.TakeLeading(token);
  EXPECT_EQ(other.GetSourceText(), "\ty\n");
  // The caller owns the extracted whitespace from here on, and the token reads as if it had none.
  const std::unique_ptr<TDelphiWhiteSpace> trailing = other.ExtractTrailing();
  ASSERT_NE(trailing, nullptr);
  EXPECT_EQ(trailing->GetImage(), "\n");
  EXPECT_EQ(other.GetSourceText(), "\ty");
  EXPECT_FALSE(other.HasTrailingSpace());
  TDelphiWhiteSpace* made = &other.GetTrailing();
  EXPECT_EQ(made, other.Trailing()) << "an empty trailing whitespace on first use";
  EXPECT_EQ(other.GetLeading().GetImage(), "\t");
  const std::unique_ptr<TDelphiWhiteSpace> leading = other.ExtractLeading();
  EXPECT_EQ(leading->GetImage(), "\t");
  EXPECT_EQ(other.Leading(), nullptr);
  // This is the empty whitespace that GetTrailing made above. Extracting the leading one must not
  // take it along.
  EXPECT_NE(other.Trailing(), nullptr);
  EXPECT_EQ(other.GetSourceText(), "y");
}

TEST_F(SourceTokenTest, CreateSpanningTakesTheOuterWhitespace) {
  const auto node = NodeOfText(file_, "  begin x := 1 end;");
  auto* first = node->FirstTokenOf();
  auto* last = node->LastTokenOf();
  last->SetTrailing(std::make_unique<TDelphiWhiteSpace>(" "));
  // The merged token runs from begin through the semicolon, so the blanks between become part of
  // its image. The outer whitespace is moved, not copied: the two end tokens lose theirs, and the
  // old node reads without it.
  const std::unique_ptr<TDelphiSourceToken> merged = node->AsToken();
  EXPECT_EQ(merged->GetImage(), "begin x := 1 end;");
  EXPECT_EQ(merged->GetSourceText(), "  begin x := 1 end; ");
  EXPECT_FALSE(first->HasLeadingSpace());
  EXPECT_FALSE(last->HasTrailingSpace());
}

TEST_F(SourceTokenTest, DetachedTokensReadWithoutTheirFile) {
  const auto node = NodeOfText(file_, "A  B");
  node->DetachFromFile();
  auto* b = static_cast<TDelphiSourceToken*>(node->Child(1));
  // Detaching gives the tokens their text but leaves the whitespace pointing into the file.
  EXPECT_FALSE(b->IsReference());
  EXPECT_TRUE(b->GetLeading().IsReference()) << "the whitespace stays a span";
  file_.RestoreCurrent();
  // GetText puts one blank for the gap without reading it, so it works with no current file.
  // GetSourceText needs the gap's real characters and raises.
  EXPECT_EQ(node->GetText(), "A B");
  EXPECT_EQ(MessageOf([&] { node->GetSourceText(); }), "Internal Error: CurrentSourceFile: result = nil!");
  // Balances the RestoreCurrent above, so the stack is again as the fixture set it up.
  file_.SetCurrent();
}

TEST_F(SourceTokenTest, TakeWhiteSpaceAndFreeKeepsTheLayoutOfTheReplacedNode) {
  auto old = std::make_unique<TTestNode>();
  old->AddChild(std::make_unique<TDelphiSourceToken>("\n   ", "Old"));
  static_cast<TDelphiSourceToken*>(old->Child(0))->GetTrailing().SetImage(" ");
  TTestNode replacement;
  replacement.AddChild(std::make_unique<TDelphiSourceToken>("New"));
  replacement.AddChild(std::make_unique<TDelphiSourceToken>(" ", "Node"));
  // The whitespace before the first old token goes to New, and the whitespace after the last one
  // goes to Node. The blank between New and Node is inside the replacement and stays.
  replacement.TakeWhiteSpaceAndFree(std::move(old));
  EXPECT_EQ(replacement.GetSourceText(), "\n   New Node ");
}

// ---- wrapping deleted code

// A node over two tokens of another node, as a declaration is over its tokens.
class TRange : public TDelphiSourceItem {
 public:
  // The pointers are borrowed, so the node that owns the tokens must outlive the range. The two
  // ends suffice as children for wrapping, since the directives go before the first token and
  // after the last.
  TRange(TDelphiSourceItem* first, TDelphiSourceItem* last) : first_(first), last_(last) {}
  TDelphiChildren Children() const override { return MakeChildren({first_, last_}); }

 private:
  TDelphiSourceItem* first_;
  TDelphiSourceItem* last_;
};

TEST_F(SourceTokenTest, WrapDeletedBlockPutsTheDirectivesOnLinesOfTheirOwn) {
  const std::string text = "var\n   X: Integer;\n   Y: Integer;";
  const auto node = NodeOfText(file_, text);
  TRange declaration(node->Child(1), node->Child(4));  // X to the semicolon
  // The opening directive goes between the line break and the indent, so X keeps its three blanks.
  // The closing one follows the semicolon after an added break, and the break already in front of
  // Y ends its line.
  TDelphiSourceItem::WrapDeletedBlock(&declaration);
  EXPECT_EQ(node->GetSourceText(), "var\n{$IFDEF DELETED}\n   X: Integer;\n{$ENDIF}\n   Y: Integer;");
}

TEST_F(SourceTokenTest, WrapDeletedRangeAddsNoLineBreaks) {
  const auto node = NodeOfText(file_, "var\n   X: Integer;");
  // The opening directive goes behind the indent, right at the name, and the colon stays on the
  // same line as live code.
  TDelphiSourceItem::WrapDeletedRange(node->Child(1), node->Child(1));
  EXPECT_EQ(node->GetSourceText(), "var\n   {$IFDEF DELETED}X{$ENDIF}: Integer;");
}

TEST_F(SourceTokenTest, WrapDeletedBlockWithoutLeadingWhitespace) {
  TDelphiSourceToken token("X");
  // There is no line to finish in front of X, so the text starts with the directive itself instead
  // of a line break. Null is accepted by both calls below.
  TDelphiSourceItem::WrapDeletedBlock(&token);
  EXPECT_EQ(token.GetSourceText(), "{$IFDEF DELETED}\nX\n{$ENDIF}");
  TDelphiSourceItem::WrapDeletedBlock(nullptr);
  TDelphiSourceItem::WrapDeletedItem(nullptr);
}

TEST_F(SourceTokenTest, WrappingAsDeletedMarksTheWrappedItemOnly) {
  const auto node = NodeOfText(file_, "A, B, C, D");
  TDelphiSourceItem::WrapDeletedItem(node->Child(0));
  TDelphiSourceItem::WrapDeletedBlock(node->Child(2));
  TDelphiSourceItem::WrapDeletedRange(node->Child(4), node->Child(4));
  std::string marks;
  // The names A to D are at the even places, with commas between. A and B were wrapped as items
  // and read 1; C, at place 4, was wrapped as a range and reads 0.
  for (std::size_t index = 0; index < 7; ++index) marks += node->Child(index)->HasDeletedMark() ? '1' : '0';
  // A range is the caller's to mark: the name and value wrappers mark what they stand for.
  EXPECT_EQ(marks, "1010000");
  EXPECT_FALSE(node->HasDeletedMark());
  EXPECT_FALSE(TDelphiSourceItem::IsMarkedDeleted(nullptr));
}

TEST_F(SourceTokenTest, WrapDeletedItemOnTheMiddleNameKeepsTheCommaOutside) {
  const auto node = NodeOfText(file_, "A, B, C");
  // Child 2 is B, as the comma after A is a child of its own. The blank before B stays outside the
  // directive.
  TDelphiSourceItem::WrapDeletedItem(node->Child(2));
  EXPECT_EQ(node->GetSourceText(), "A, {$IFDEF DELETED}B{$ENDIF}, C");
}

TEST_F(SourceTokenTest, WrapDeletedRangeEndingInALineCommentPutsEndifOnANewLine) {
  // The documentation comment taken out of the whitespace is the last token of the range.
  auto comment = std::make_unique<TDelphiSourceToken>(" ", "// the B field");
  // Ownership moves into range below, so this plain pointer is valid for as long as range lives.
  TDelphiSourceToken* commentToken = comment.get();
  TTestNode range;
  range.AddChild(std::make_unique<TDelphiSourceToken>("B"));
  range.AddChild(std::move(comment));
  // On the same line the closing directive would be swallowed by the // comment, and the
  // conditional block would stay open.
  TDelphiSourceItem::WrapDeletedItem(&range);
  EXPECT_EQ(range.GetSourceText(), "{$IFDEF DELETED}B // the B field\n{$ENDIF}");
  // A "//" inside a string or a brace comment is no line comment.
  commentToken->SetImage("'//'");
  // The first wrap left its line break and {$ENDIF} in this whitespace, and they would show up
  // again in the second result. Its opening directive sits at B, so the blank in front of this
  // token is unchanged.
  commentToken->FreeTrailing();
  TDelphiSourceItem::WrapDeletedItem(commentToken);
  EXPECT_EQ(commentToken->GetSourceText(), " {$IFDEF DELETED}'//'{$ENDIF}");
}

// Tree nodes come from the item pool: nodes of every size, freed and made again in any order, never
// share memory, and their contents survive the freeing of their neighbours.
TEST(ItemPool, NodesOfMixedSizesNeverShareMemory) {
  std::vector<std::unique_ptr<TDelphiSourceItem>> nodes;
  for (int i = 0; i < 3000; ++i) {
    if (i % 3 == 0) {
      nodes.push_back(std::make_unique<TDelphiSourceToken>(" ", "t" + std::to_string(i)));
    } else if (i % 3 == 1) {
      nodes.push_back(std::make_unique<TDelphiWhiteSpace>("w" + std::to_string(i)));
    } else {
      nodes.push_back(std::make_unique<TDelphiSourceItemCollection>());
    }
  }
  // Steps of 2 over kinds that repeat every 3 free some of each kind: 0 was a token, 2 a
  // collection, 4 a whitespace. The refill uses tokens alone, so memory given back by one kind may
  // be asked for by another.
  for (std::size_t i = 0; i < nodes.size(); i += 2) nodes[i].reset();
  for (std::size_t i = 0; i < nodes.size(); i += 2) nodes[i] = std::make_unique<TDelphiSourceToken>("n" + std::to_string(i));
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // Even places hold the refilled tokens. Odd places were not freed: 1 still reads w1, 3 keeps
    // its blank and 5 is an empty collection. Memory handed out twice would show as changed
    // contents.
    if (i % 2 == 0) {
      EXPECT_EQ(static_cast<TDelphiRawToken*>(nodes[i].get())->GetImage(), "n" + std::to_string(i));
    } else if (i % 3 == 1) {
      EXPECT_EQ(static_cast<TDelphiRawToken*>(nodes[i].get())->GetImage(), "w" + std::to_string(i));
    } else if (i % 3 == 0) {
      EXPECT_EQ(static_cast<TDelphiSourceToken*>(nodes[i].get())->Leading()->GetImage(), " ");
    } else {
      EXPECT_EQ(static_cast<TDelphiSourceItemCollection*>(nodes[i].get())->Count(), 0);
    }
  }
}

// Once every node of a thread is gone the pool starts over from its first memory; nodes made after
// that, and nodes still alive when a node of the thread is freed on another thread, keep their text.
TEST(ItemPool, StartingOverNeverReusesALiveNode) {
  // A new thread starts without tree nodes of its own, so clearing first really leaves none alive.
  // On the main thread, nodes held elsewhere could prevent that.
  std::thread([] {
    const auto makeTokens = [](std::vector<std::unique_ptr<TDelphiSourceToken>>& tokens, const std::string& prefix) {
      for (int i = 0; i < 2000; ++i) tokens.push_back(std::make_unique<TDelphiSourceToken>(prefix + std::to_string(i)));
    };
    const auto expectTokens = [](const std::vector<std::unique_ptr<TDelphiSourceToken>>& tokens, const std::string& prefix) {
      for (std::size_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(tokens[i]->GetImage(), prefix + std::to_string(i));
    };
    std::vector<std::unique_ptr<TDelphiSourceToken>> first;
    makeTokens(first, "a");
    first.clear();  // every node of the thread is back: the pool starts over
    std::vector<std::unique_ptr<TDelphiSourceToken>> kept;
    makeTokens(kept, "k");
    // A node freed on another thread counts as back in neither: that thread's own live node stays.
    std::unique_ptr<TDelphiSourceToken> foreign = std::move(kept.back());
    // The move left a null at the back, and expectTokens reads through each entry, so the empty
    // place has to go.
    kept.pop_back();
    // own is the one live node of this thread. If freeing foreign were counted here, the count
    // would fall to 0, the pool would start over and next would land on own. The join keeps the
    // captured foreign valid until the thread is done.
    std::thread([&foreign] {
      auto own = std::make_unique<TDelphiSourceToken>("own");
      foreign.reset();
      auto next = std::make_unique<TDelphiSourceToken>("next");
      EXPECT_NE(own.get(), next.get());
      EXPECT_EQ(own->GetImage(), "own");
    }).join();
    // These nodes come and go while kept is alive, so clearing them must not count as every node
    // being gone. later may reuse their memory but not that of kept, which is why both are read
    // back.
    std::vector<std::unique_ptr<TDelphiSourceToken>> transient;
    makeTokens(transient, "t");
    transient.clear();
    std::vector<std::unique_ptr<TDelphiSourceToken>> later;
    makeTokens(later, "l");
    expectTokens(kept, "k");
    expectTokens(later, "l");
    kept.clear();
    later.clear();
  }).join();
}

}  // namespace
}  // namespace tw::test
