#pragma once
// Documentation comments. A declaration's documentation is the comment written directly before it
// (a leading documentation, its first child) or, when there is none, the comment written after it (a
// trailing documentation, its last child). The comment is taken out of the surrounding whitespace into
// a token of its own, whose image is the comment exactly as in the source; its plain text is read
// without delimiters and common indentation, and written back in the style the source already uses.
// With the feature DOCUMENTATION off no comment is found, read or written.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "delphi/DocumentationStyle.h"
#include "delphi/SourceToken.h"

namespace tw::delphi {

class TDelphiDefinition;

class TDelphiDocumentation : public TDelphiSourceToken {
 public:
  TDelphiDocumentation() = default;

  const char* ClassName() const override { return "TDelphiDocumentation"; }

  // Comments never enter the tokens' text of their definition.
  std::string GetText() const override { return {}; }
  // The comment as plain text, lines joined with CR LF; empty for style none or with DOCUMENTATION
  // off.
  void GetText(std::string& text) const;
  // Rewrites the comment from the text; nothing with DOCUMENTATION off.
  void SetText(std::string_view text, TDelphiDefinition* definition);
  TDelphiDocumentationStyle GetStyle() const { return Style_; }

  // An empty documentation of the same class, style none.
  virtual std::unique_ptr<TDelphiDocumentation> Create() const;
  // The line break and indentation that lines of the comment get.
  virtual std::string GetCommentIndent(TDelphiDefinition* definition);
  // Places a rewritten comment of lineCount lines; 0 removes the whitespace between comment and
  // definition. The base does nothing.
  virtual void Layout(TDelphiDefinition* definition, int32_t lineCount);

  // The documentation of a definition found in its surroundings: a leading one when a comment stands
  // before it, else a trailing one when a comment stands after it, else a leading one of style none.
  // toMode chooses where the leading scan ends (0: at the last character that is not a blank, tab or
  // line feed; 1: the whole whitespace; 2: like 0, but before a final line break followed only by
  // blanks and tabs); trailingFlag 0 skips blank lines at the start of the trailing scan.
  static std::unique_ptr<TDelphiDocumentation> CreateLeadingOrTrailing(TDelphiSourceItem* definition,
                                                                       int32_t toMode, int32_t trailingFlag);
  // A new documentation of the same class and style holding the whole of the other's image (as a span
  // when it is one); it takes over the other's leading and trailing whitespace.
  static std::unique_ptr<TDelphiDocumentation> CloneDocumentation(TDelphiDocumentation& documentation);

  // Whether the feature DOCUMENTATION is on. Without feature switches (outside a started add-in) every
  // feature counts as on.
  static bool DocumentationEnabled();

 protected:
  TDelphiDocumentationStyle Style_ = TDelphiDocumentationStyle::None;

  friend class TDelphiDocumentationMaker;
};

// Stands before the definition's first token: its leading whitespace is what stood before the comment,
// its trailing whitespace what stood between the comment and the definition.
class TDelphiLeadingDocumentation : public TDelphiDocumentation {
 public:
  const char* ClassName() const override { return "TDelphiLeadingDocumentation"; }
  std::unique_ptr<TDelphiDocumentation> Create() const override;
  std::string GetCommentIndent(TDelphiDefinition* definition) override;
  void Layout(TDelphiDefinition* definition, int32_t lineCount) override;

  // The comment found before the definition, or an empty one of style none.
  static std::unique_ptr<TDelphiLeadingDocumentation> Create(TDelphiSourceItem* definition);
};

// Stands after the definition: its leading whitespace is what stood between the definition and the
// comment, which was taken from the leading whitespace of the token that follows the definition.
class TDelphiTrailingDocumentation : public TDelphiDocumentation {
 public:
  const char* ClassName() const override { return "TDelphiTrailingDocumentation"; }
  std::unique_ptr<TDelphiDocumentation> Create() const override;
  std::string GetCommentIndent(TDelphiDefinition* definition) override;
  void Layout(TDelphiDefinition* definition, int32_t lineCount) override;

  // The comment found after the definition, or an empty one of style none.
  static std::unique_ptr<TDelphiTrailingDocumentation> Create(TDelphiSourceItem* definition, int32_t trailingFlag);
};

}  // namespace tw::delphi
