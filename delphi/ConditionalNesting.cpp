/*
 * Tells whether an item of the source tree stands inside a conditional block by rebuilding the
 * text in front of it and counting directives there. AppendUntil walks the tree depth first and
 * stops at the target; Scan then runs over that text and raises or lowers Depth. The counters are
 * never reset by Scan, so a second call on the same object continues from the first.
 */
#include "delphi/ConditionalNesting.h"

#include <cctype>

#include "delphi/SourceItemCollection.h"
#include "delphi/SourceToken.h"

namespace tw::delphi {

namespace {

// The cast matters: passing a negative char to isalnum is undefined behaviour.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The directive's name in upper case: the letters after "{$" or "(*$" at position at.
std::string DirectiveName(std::string_view text, std::size_t at) {
  std::string name;
  // Stops at the first character outside a name, so "{$ifdef X}" gives "IFDEF" and "{$IF
  // Defined(X)}" gives "IF".
  for (std::size_t i = at; i < text.size() && IsNameChar(text[i]); ++i) {
    name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))));
  }
  return name;
}

// Appends the source text of item up to target (the whitespace before target's first token
// included); answers whether target was met.
bool AppendUntil(const TDelphiSourceItem* item, const TDelphiSourceItem& target, std::string& text) {
  if (item == nullptr) return false;
  // Tested before the token case, so a target that is itself a token adds only its leading
  // whitespace, not its image.
  if (item == &target) {
    if (const TDelphiSourceToken* first = target.FirstTokenOf()) {
      if (const TDelphiWhiteSpace* leading = first->Leading()) text += leading->GetSourceText();
    }
    return true;
  }
  if (dynamic_cast<const TDelphiRawToken*>(item) != nullptr) {
    text += item->GetSourceText();
    return false;
  }
  if (const auto* collection = dynamic_cast<const TDelphiSourceItemCollection*>(item)) {
    for (const TDelphiSourceItem* entry : *collection) {
      if (AppendUntil(entry, target, text)) return true;
    }
    return false;
  }
  for (const TDelphiSourceItem* child : item->Children()) {
    if (AppendUntil(child, target, text)) return true;
  }
  return false;
}

}  // namespace

void TDelphiConditionalNesting::Scan(std::string_view text) {
  std::size_t i = 0;
  const auto directive = [&](std::size_t nameAt) {
    const std::string name = DirectiveName(text, nameAt);
    if (name == "IF" || name == "IFDEF" || name == "IFNDEF" || name == "IFOPT") {
      ++Depth;
    } else if (name == "ENDIF" || name == "IFEND") {
      // Depth never goes below zero: "{$ENDIF}{$IFDEF A}" ends with Depth 1 and UnopenedEnds 1, so
      // the stray end does not cancel the later opening.
      if (Depth == 0) {
        Unbalanced = true;
        ++UnopenedEnds;
      } else {
        --Depth;
      }
    }
  };
  while (i < text.size()) {
    const char c = text[i];
    if (c == '{') {
      const std::size_t end = text.find('}', i + 1);
      if (i + 1 < text.size() && text[i + 1] == '$') directive(i + 2);
      // An unclosed comment swallows the rest of the text, though its directive has already been
      // counted.
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '(' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*)", i + 2);
      if (i + 2 < text.size() && text[i + 2] == '$') directive(i + 3);
      i = end == std::string_view::npos ? text.size() : end + 2;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      const std::size_t end = text.find('\n', i + 2);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '\'') {
      // A string of code (skipped code holds them too): to its closing quote or the end of the line.
      std::size_t end = i + 1;
      while (end < text.size() && text[end] != '\'' && text[end] != '\n') ++end;
      // May land one past the size, which the loop condition handles. A doubled quote simply reads
      // as two adjacent strings.
      i = end + 1;
    } else {
      ++i;
    }
  }
}

std::string TDelphiConditionalNesting::TextBefore(const TDelphiSourceItem& root, const TDelphiSourceItem& item) {
  std::string text;
  AppendUntil(&root, item, text);
  return text;
}

bool TDelphiConditionalNesting::InConditionalBlock(const TDelphiSourceItem& root, const TDelphiSourceItem& item) {
  TDelphiConditionalNesting nesting;
  // The whitespace before item is part of the text, so an {$IFDEF} directly in front of it counts.
  nesting.Scan(TextBefore(root, item));
  return nesting.Depth > 0;
}

}  // namespace tw::delphi
