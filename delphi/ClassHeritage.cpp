/*
 * Puts brackets around a qualified name list while keeping the two bracket tokens outside the
 * items the base list manages. The text, source text, output and end-token queries first test
 * whether the list holds a name, so the brackets of an emptied list stay stored but silent and
 * show again with the next name. Detaching makes no such test.
 */
#include "delphi/ClassHeritage.h"

namespace tw::delphi {

TDelphiHeritage::TDelphiHeritage(std::unique_ptr<TDelphiSourceToken> openBracket,
                                 std::unique_ptr<TDelphiSourceToken> closeBracket,
                                 std::unique_ptr<TDelphiQualifiedNameList> nameList)
    : OpenBracket_(std::move(openBracket)), CloseBracket_(std::move(closeBracket)) {
  // The names and the parser's separators change owner as they are.
  if (nameList) TakeAll(*nameList);
}

TDelphiHeritage::~TDelphiHeritage() = default;

std::unique_ptr<TDelphiHeritage> TDelphiHeritage::Create() {
  // The blank belongs to the opening bracket, so it vanishes with the brackets while the list is
  // empty.
  return std::make_unique<TDelphiHeritage>(std::make_unique<TDelphiSourceToken>(" ", "("),
                                           std::make_unique<TDelphiSourceToken>(")"), nullptr);
}

TDelphiSourceToken* TDelphiHeritage::FirstTokenOf() const {
  if (ItemCount() == 0) return nullptr;
  // A heritage built without brackets falls back to the first name's own token.
  return OpenBracket_ ? OpenBracket_.get() : TDelphiQualifiedNameList::FirstTokenOf();
}

TDelphiSourceToken* TDelphiHeritage::LastTokenOf() const {
  if (ItemCount() == 0) return nullptr;
  return CloseBracket_ ? CloseBracket_.get() : TDelphiQualifiedNameList::LastTokenOf();
}

std::string TDelphiHeritage::GetText() const {
  if (ItemCount() == 0) return {};
  std::string text = TextOf(OpenBracket_.get());
  // One blank where the source had whitespace, as everywhere in the normalised text.
  if (!text.empty() && TDelphiQualifiedNameList::FirstTokenOf() != nullptr &&
      TDelphiQualifiedNameList::FirstTokenOf()->HasLeadingSpace()) {
    text.push_back(' ');
  }
  text += TDelphiQualifiedNameList::GetText();
  // Any whitespace before ")" shrinks to one blank here; GetSourceText makes no such reduction.
  if (CloseBracket_ && CloseBracket_->HasLeadingSpace()) text.push_back(' ');
  return text + TextOf(CloseBracket_.get());
}

std::string TDelphiHeritage::GetSourceText() const {
  if (ItemCount() == 0) return {};
  return SourceTextOf(OpenBracket_.get()) + TDelphiQualifiedNameList::GetSourceText() + SourceTextOf(CloseBracket_.get());
}

void TDelphiHeritage::WriteSource() const {
  if (ItemCount() == 0) return;
  if (OpenBracket_) OpenBracket_->WriteSource();
  TDelphiQualifiedNameList::WriteSource();
  if (CloseBracket_) CloseBracket_->WriteSource();
}

// Runs for an empty list too, because the stored brackets can still be shown later.
void TDelphiHeritage::DetachFromFile() {
  if (OpenBracket_) OpenBracket_->DetachFromFile();
  TDelphiQualifiedNameList::DetachFromFile();
  if (CloseBracket_) CloseBracket_->DetachFromFile();
}

}  // namespace tw::delphi
