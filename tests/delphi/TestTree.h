#pragma once
// Small helpers for the tests of the syntax tree: a node with any children, and a token splitter
// that builds tokens with their leading whitespace from spans of the current file, as the parser's
// terminal reduction does.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "delphi/SourceFile.h"
#include "delphi/SourceItem.h"
#include "delphi/SourceToken.h"
#include "tests/support/ExceptionMessage.h"
#include "tests/support/SourceFileStackFixture.h"

namespace tw::test {

// A node whose children are given (an entry may be none).
class TTestNode : public delphi::TDelphiSourceItem {
 public:
  TTestNode() = default;
  explicit TTestNode(std::vector<std::unique_ptr<delphi::TDelphiSourceItem>> children);
  const char* ClassName() const override { return "TTestNode"; }
  delphi::TDelphiChildren Children() const override;
  void AddChild(std::unique_ptr<delphi::TDelphiSourceItem> child) { children_.push_back(std::move(child)); }
  delphi::TDelphiSourceItem* Child(std::size_t i) const { return children_[i].get(); }

 private:
  std::vector<std::unique_ptr<delphi::TDelphiSourceItem>> children_;
};

using TTokenList = std::vector<std::unique_ptr<delphi::TDelphiSourceToken>>;

// The tokens of the file's text: identifiers, numbers, strings ('' inside), ":=", single characters,
// and (for multi-line tokens) a text between two backquotes. Blanks, line breaks and the three kinds
// of comment lie between tokens; the last token carries the rest of the file as trailing whitespace.
TTokenList SplitIntoTokens(delphi::TDelphiSourceFile& file);

// A node holding the tokens of a text loaded into file (which must be current while it is read).
std::unique_ptr<TTestNode> NodeOfText(delphi::TDelphiSourceFile& file, const std::string& text);

// The source text of all tokens, in order.
std::string SourceTextOf(const TTokenList& tokens);

// The message of the tw::Exception the action raises; "(no exception)" when it raises none.

// A test with an in-memory source file made current for its whole run.
class TCurrentFileTest : public TSourceFileStackTest {
 protected:
  void SetUp() override {
    TSourceFileStackTest::SetUp();
    file_.SetCurrent();
  }
  void TearDown() override {
    file_.RestoreCurrent();
    TSourceFileStackTest::TearDown();
  }
  delphi::TDelphiSourceFile file_;
};

}  // namespace tw::test
