#pragma once
// Lists of loose tokens: the directives of a routine heading, the specifiers of a property.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "delphi/SourceItemCollection.h"
#include "delphi/SourceToken.h"

namespace tw::delphi {

class TDelphiTokens : public TDelphiSourceItemCollection {
 public:
  TDelphiTokens() = default;
  explicit TDelphiTokens(std::unique_ptr<TDelphiSourceToken> firstToken);

  const char* ClassName() const override { return "TDelphiTokens"; }

  void AddToken(std::unique_ptr<TDelphiSourceToken> token);
  // A new token holding the word with one leading blank.
  void AddWord(std::string_view word);
  TDelphiSourceToken* TokenAt(int32_t index) const;
  int32_t IndexOfWord(std::string_view word) const { return IndexOfText(word); }
};

// Each entry a directive (or specifier); a directive's argument is the token after it.
class TDelphiDirectives : public TDelphiTokens {
 public:
  using TDelphiTokens::TDelphiTokens;

  const char* ClassName() const override { return "TDelphiDirectives"; }

  bool HasDirective(std::string_view word) const;
  // The text of the token after the first one equal to word; empty when word is absent or last.
  std::string DirectiveValue(std::string_view word) const;
  // "; word" (a semicolon without whitespace, then the word with one blank).
  void AddDirective(std::string_view word, bool present);
  // "; word value", for a value that is not blank.
  void AddDirectiveValue(std::string_view word, std::string_view value);
  // " word", no semicolon.
  void AddSpecifier(std::string_view word, bool present);
  // " word value", for a value that is not blank.
  void AddSpecifierValue(std::string_view word, std::string_view value);
};

}  // namespace tw::delphi
