/*
 * Builds and searches a flat list of tokens in which a semicolon, a directive and its argument are
 * separate neighbouring entries. Lookups find a word's position and read the token behind it. The
 * adders append in text order, with the separating blank in each word's leading whitespace.
 */
#include "delphi/Tokens.h"

#include "core/DelphiUtilities.h"
#include "delphi/ItemCast.h"

namespace tw::delphi {

TDelphiTokens::TDelphiTokens(std::unique_ptr<TDelphiSourceToken> firstToken) { AddToken(std::move(firstToken)); }

void TDelphiTokens::AddToken(std::unique_ptr<TDelphiSourceToken> token) { Add(std::move(token)); }

void TDelphiTokens::AddWord(std::string_view word) { AddToken(std::make_unique<TDelphiSourceToken>(" ", word)); }

TDelphiSourceToken* TDelphiTokens::TokenAt(int32_t index) const { return ItemAs<TDelphiSourceToken>(GetItem(index)); }

bool TDelphiDirectives::HasDirective(std::string_view word) const { return IndexOfWord(word) > 0; }

std::string TDelphiDirectives::DirectiveValue(std::string_view word) const {
  const int32_t index = IndexOfWord(word);
  // Positions count from 1: in "; message 5" the word is token 2 of 3, so token 3 is the value,
  // while a word at Count() has no successor.
  if (index < 0 || index >= Count()) return {};
  return TokenAt(index + 1)->GetText();
}

void TDelphiDirectives::AddDirective(std::string_view word, bool present) {
  if (word.empty() || !present) return;
  AddToken(std::make_unique<TDelphiSourceToken>(";"));
  AddWord(word);
}

void TDelphiDirectives::AddDirectiveValue(std::string_view word, std::string_view value) {
  const std::string_view trimmed = core::TrimText(value);
  // Tested before anything is added, so a blank value cannot leave a directive without its
  // argument.
  if (word.empty() || trimmed.empty()) return;
  AddDirective(word, true);
  AddWord(trimmed);
}

void TDelphiDirectives::AddSpecifier(std::string_view word, bool present) {
  if (!word.empty() && present) AddWord(word);
}

void TDelphiDirectives::AddSpecifierValue(std::string_view word, std::string_view value) {
  const std::string_view trimmed = core::TrimText(value);
  if (word.empty() || trimmed.empty()) return;
  AddSpecifier(word, true);
  AddWord(trimmed);
}

}  // namespace tw::delphi
