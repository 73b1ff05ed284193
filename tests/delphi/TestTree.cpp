/*
 * Turns a text into tokens that carry the blanks and comments around them, so that tests can build
 * small trees without a parser. SplitIntoTokens moves one index through the text, asking GapAt and
 * TokenLengthAt in turn; each gap goes to the token behind it as leading whitespace, and the last
 * token also takes the gap after it. NodeOfText has to load the text before it splits, and then
 * passes the tokens to a TTestNode, which owns them.
 */
#include "tests/delphi/TestTree.h"

#include <cctype>

namespace tw::test {

using namespace tw::delphi;

TTestNode::TTestNode(std::vector<std::unique_ptr<TDelphiSourceItem>> children) : children_(std::move(children)) {}

// Gives out raw pointers while the node keeps ownership; an entry without a node is passed on as
// null.
TDelphiChildren TTestNode::Children() const {
  std::vector<TDelphiSourceItem*> items;
  for (const auto& child : children_) items.push_back(child.get());
  return MakeChildren(std::span<TDelphiSourceItem* const>(items.data(), items.size()));
}

namespace {

// The cast is needed because the ctype functions are undefined for negative char values.
bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Length of the gap (blanks and comments) at i, 0 when a token starts there.
std::size_t GapAt(const std::string& s, std::size_t i) {
  const std::size_t start = i;
  while (i < s.size()) {
    const char c = s[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r') {
      ++i;
    } else if (c == '{') {
      const std::size_t end = s.find('}', i);
      i = end == std::string::npos ? s.size() : end + 1;
    } else if (c == '(' && i + 1 < s.size() && s[i + 1] == '*') {
      // The search starts behind the opening pair, so the star in "(*)" doesn't count as part of
      // the end.
      const std::size_t end = s.find("*)", i + 2);
      i = end == std::string::npos ? s.size() : end + 2;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      const std::size_t end = s.find('\n', i);
      i = end == std::string::npos ? s.size() : end;
    } else {
      break;
    }
  }
  return i - start;
}

// Needs i inside the text. The result is at least 1, which keeps the loop of SplitIntoTokens
// moving.
std::size_t TokenLengthAt(const std::string& s, std::size_t i) {
  std::size_t j = i;
  const char c = s[i];
  if (IsWordStart(c)) {
    while (j < s.size() && IsWordChar(s[j])) ++j;
  } else if (std::isdigit(static_cast<unsigned char>(c))) {
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
  } else if (c == '\'') {
    ++j;
    while (j < s.size()) {
      // A doubled quote stays inside the string: 'it''s' is one token of 7 characters.
      if (s[j] == '\'' && j + 1 < s.size() && s[j + 1] == '\'') {
        j += 2;
      } else if (s[j] == '\'') {
        ++j;
        break;
      } else {
        ++j;
      }
    }
  } else if (c == '`') {
    const std::size_t end = s.find('`', i + 1);
    j = end == std::string::npos ? s.size() : end + 1;
  } else if (c == ':' && i + 1 < s.size() && s[i + 1] == '=') {
    j += 2;
  } else {
    ++j;
  }
  return j - i;
}

}  // namespace

TTokenList SplitIntoTokens(TDelphiSourceFile& file) {
  const std::string& text = file.Text();
  TTokenList tokens;
  TDelphiSourcePosition lastEnd;
  std::size_t i = GapAt(text, 0);
  while (i < text.size()) {
    const std::size_t length = TokenLengthAt(text, i);
    auto token = std::make_unique<TDelphiSourceToken>(file.PositionAt(i, static_cast<int32_t>(length)));
    // A token that holds a line break takes its end from its last character, which can be on a
    // later line than its start.
    if (text.find('\n', i) < i + length) token->SetEndPosition(file.PositionAt(i + length - 1, 1));
    token->SetLeading(TDelphiRawToken::WhiteSpaceBetween(lastEnd, token->GetStartPosition()));
    lastEnd = token->GetEndPosition();
    tokens.push_back(std::move(token));
    i += length;
    i += GapAt(text, i);
  }
  if (!tokens.empty()) {
    tokens.back()->SetTrailing(TDelphiRawToken::WhiteSpaceBetween(lastEnd, file.PositionAt(text.size(), 0)));
  }
  return tokens;
}

std::unique_ptr<TTestNode> NodeOfText(TDelphiSourceFile& file, const std::string& text) {
  file.LoadFromText(text);
  auto node = std::make_unique<TTestNode>();
  for (auto& token : SplitIntoTokens(file)) node->AddChild(std::move(token));
  return node;
}

std::string SourceTextOf(const TTokenList& tokens) {
  std::string text;
  for (const auto& token : tokens) text += token->GetSourceText();
  return text;
}

}  // namespace tw::test

