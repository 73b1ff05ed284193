/*
 * Builds and reads name lists on top of the separated collection, which holds the parts and is
 * given the separator by each constructor. Text enters a qualified name either cut at its dots or
 * whole as a single part, and every part goes in through AddItem. The reading methods fetch parts
 * by 1-based index and compare them, or the whole text, with a given name.
 */
#include "delphi/Names.h"

#include "core/DelphiUtilities.h"
#include "delphi/ItemCast.h"
#include "platform/text/AsciiText.h"

namespace tw::delphi {

// ---- TDelphiSimpleNameList

TDelphiSimpleNameList::TDelphiSimpleNameList(std::unique_ptr<TDelphiSimpleName> firstName) : TDelphiSimpleNameList() {
  Add(std::move(firstName));
}

TDelphiSimpleName* TDelphiSimpleNameList::NameAt(int32_t index) const {
  return ItemAs<TDelphiSimpleName>(ItemAt(index));
}

// ---- TDelphiQualifiedName

TDelphiQualifiedName::TDelphiQualifiedName(std::unique_ptr<TDelphiSimpleName> firstName) : TDelphiQualifiedName() {
  AddPartToken(std::move(firstName));
}

std::unique_ptr<TDelphiQualifiedName> TDelphiQualifiedName::CreateFromText(std::string_view text) {
  auto name = std::make_unique<TDelphiQualifiedName>();
  std::size_t start = 0;
  // For "A.B" the loop adds "A" and moves start to 2; no dot follows, so the rest, "B", is added
  // below. An empty text gives a name without parts.
  for (std::size_t dot = text.find('.'); dot != std::string_view::npos; dot = text.find('.', start)) {
    name->AddPart(text.substr(start, dot - start));
    start = dot + 1;
  }
  if (start < text.size()) name->AddPart(text.substr(start));
  return name;
}

std::unique_ptr<TDelphiQualifiedName> TDelphiQualifiedName::CreateFromIdentifier(std::string_view text) {
  auto name = std::make_unique<TDelphiQualifiedName>();
  name->AddPart(text);
  return name;
}

void TDelphiQualifiedName::AddPart(std::string_view text) { AddItem(std::make_unique<TDelphiSimpleName>(text)); }

void TDelphiQualifiedName::AddPartToken(std::unique_ptr<TDelphiSimpleName> name) { AddItem(std::move(name)); }

TDelphiSimpleName* TDelphiQualifiedName::PartAt(int32_t index) const {
  return ItemAs<TDelphiSimpleName>(ItemAt(index));
}

// The index must name an existing part, because the result of PartAt is used without a null check.
bool TDelphiQualifiedName::PartIs(int32_t index, std::string_view text) const { return PartAt(index)->ImageIs(text); }

bool TDelphiQualifiedName::SameName(const TDelphiQualifiedName* other) const {
  if (other == this) return true;
  return other != nullptr && plat::AsciiSameText(GetText(), other->GetText());
}

bool TDelphiQualifiedName::IsPredefinedType() const {
  const core::TDelphiUtilities utilities;
  // The count is tested before a part is fetched, so an empty name gives false, as does one of
  // three or more parts.
  const int32_t parts = ItemCount();
  if (parts == 1) return utilities.IsPredefinedType(PartAt(1)->GetText());
  return parts == 2 && PartIs(1, "System") && utilities.IsPredefinedType(PartAt(2)->GetText());
}

void TDelphiQualifiedName::ReplaceWithIdentifier(std::string_view text) {
  // The new part takes the outer whitespace from the old tokens before Clear drops them. In a name
  // of one part both ends are the same token; an empty name has no whitespace to give.
  auto part = std::make_unique<TDelphiSimpleName>(text);
  if (TDelphiSourceToken* first = FirstTokenOf()) part->TakeLeading(*first);
  if (TDelphiSourceToken* last = LastTokenOf()) part->TakeTrailing(*last);
  Clear();
  Add(std::move(part));
}

// ---- TDelphiQualifiedNameList

TDelphiQualifiedNameList::TDelphiQualifiedNameList(std::unique_ptr<TDelphiQualifiedName> firstName)
    : TDelphiQualifiedNameList() {
  Add(std::move(firstName));
}

TDelphiQualifiedName* TDelphiQualifiedNameList::NameAt(int32_t index) const {
  return ItemAs<TDelphiQualifiedName>(ItemAt(index));
}

}  // namespace tw::delphi
